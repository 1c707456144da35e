#pragma once
// The pet naming window: a preview copy of the pet with its kind name and a name field. A cafe
// pet's new name goes to the server at once on the blocking road; a hotel lodger's name goes to
// the hotel's pet info window.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQImageWnd;
class CZQPet;
class HotelPetInfo;
namespace engine {
class TextField;
}

class CSNGPetNameingWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_naming.UI".
    enum Ctrl {
        kPetImage = 1,  // image: the preview copy stands on it
        kNameBox = 2,   // any: template of the name field; a release opens the keyboard
        kConfirm = 5,   // button: sends the name
        kKindName = 7,  // label: the kind's name
    };
    // Language texts.
    enum Text {
        kTextTitle = 12109,        // title of the rule's refusals
        kTextEmpty = 12110,
        kTextComma = 12111,
        kTextBadWord = 12112,
        kTextBlank = 12114,
        kTextTooLong = 12155,
        kTextServerTitle = 12106,  // title of the server's refusals
        kTextServerBadWord = 12107,  // result -20020
        kTextServerTaken = 12108,    // result -20019
        kTextNoPreviewTitle = 114,
        kTextNoPreview = 12122,
    };
    enum Result { kRenamed = 1, kResultTaken = -20019, kResultBadWord = -20020 };
    static constexpr const char* kLayout = "Data/UI/Pet_naming.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 113;
    // Up to 12 narrow or 6 wide characters.
    static constexpr int kMaxWidth = 12;

    // The width of a UTF-8 name: 1 for a one-byte character, 2 for a longer one; a character cut
    // short by the end of the text counts as one wide character.
    static int nameWidth(std::string_view name);
    // The text id the name rule refuses a name with (the first offending byte decides for a comma
    // or a blank); 0 when the name may be sent.
    static int nameRefusal(std::string_view name);

    CSNGPetNameingWnd();
    ~CSNGPetNameingWnd() override;
    static CSNGPetNameingWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow(CZQPet* pet, const std::string& name, bool fromPetInfo, HotelPetInfo* hotelPet);
    bool checkName(const char* name);
    void Create_DummyPet(CZQPet* pet);
    void OnKeyboard(engine::Node* node, void* data);

    engine::TextField* getNameInput() const { return m_nameInput; }
    CZQPet* getShowPet() const { return m_showPet.get(); }
    CZQPet* getDummyPet() const { return m_dummyPet; }
    bool getFromPetInfo() const { return m_fromPetInfo; }

    std::string_view kindName() const override { return "CSNGPetNameingWnd"; }

private:
    void confirm();
    void finish();
    void refuse(int title, int body);

    engine::RefPtr<CZQPet> m_showPet;
    HotelPetInfo* m_hotelPet = nullptr;
    bool m_fromPetInfo = false;
    engine::TextField* m_nameInput = nullptr;  // a child of this window
    CZQImageWnd* m_petImage = nullptr;
    CZQPet* m_dummyPet = nullptr;              // a child of this window
};
