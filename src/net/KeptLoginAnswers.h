#pragma once
// The map, object, pet and landmark answers of the login and of a friend visit, kept as texts
// until the world view and its map layers read them. The settings window object holds this store.
#include <optional>
#include <string>

class KeptLoginAnswers {
public:
    using Text = std::optional<std::string>;

    // Storing: each keeps its own copy of the text (null stores none), dropping the one before.
    void setMapScript(const char* text) { m_ServerMap = copy(text); }
    void setObjectScript(const char* text) { m_ServerObject = copy(text); }
    void setOutObjectScript(const char* text) { m_ServerOutObject = copy(text); }
    void setLightObjectScript(const char* text) { m_ServerLightObject = copy(text); }
    // Two independent copies: the products of the system objects and the outside ones.
    void setObject_ProductScript(const char* text)
    {
        m_ServerObject_Products = copy(text);
        m_OutObjProducts = copy(text);
    }
    void setPetScript(const char* text) { m_ServerPet = copy(text); }
    void setFriendScript(const char* text) { m_ServerFriend = copy(text); }
    void setPetCosinfo(const char* text) { m_ServerPetCosInfo = copy(text); }
    void setPetVillainfo(const char* text) { m_ServerPetVillaInfo = copy(text); }
    void setLandMarkInfo(const char* text) { m_ServerLandmarkInfo = copy(text); }

    // Reading: the kept text itself, null when none; valid until the field changes.
#define KEPT_ANSWER(field)                                                        \
    const char* get##field() const { return m_##field ? m_##field->c_str() : nullptr; } \
    void set##field(Text text) { m_##field = std::move(text); }                   \
    Text take##field() { Text t = std::move(m_##field); m_##field.reset(); return t; }
    KEPT_ANSWER(ServerMap)
    KEPT_ANSWER(ServerObject)
    KEPT_ANSWER(ServerOutObject)
    KEPT_ANSWER(ServerLightObject)
    KEPT_ANSWER(ServerObject_Products)
    KEPT_ANSWER(OutObjProducts)
    KEPT_ANSWER(ServerPet)
    KEPT_ANSWER(ServerFriend)
    KEPT_ANSWER(ServerPetCosInfo)
    KEPT_ANSWER(ServerPetVillaInfo)
    KEPT_ANSWER(ServerLandmarkInfo)
#undef KEPT_ANSWER

private:
    static Text copy(const char* text) { return text ? Text(std::string(text)) : std::nullopt; }

    Text m_ServerMap;
    Text m_ServerObject;
    Text m_ServerOutObject;
    Text m_ServerLightObject;
    Text m_ServerObject_Products;
    Text m_OutObjProducts;
    Text m_ServerPet;
    Text m_ServerFriend;
    Text m_ServerPetCosInfo;
    Text m_ServerPetVillaInfo;
    Text m_ServerLandmarkInfo;
};
