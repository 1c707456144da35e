#pragma once
// The pet matching house (outside type 79): once built it asks the server for a pet of one kind,
// shows the wanted pet's face in a balloon over it, delivers on a tap and rests for its cool time
// before it asks again; it can wear a skin. Its order lives in its outside record: DV the pet
// kind, SL the state (0 open, 1 matched, 2 failed), CT the cool time's start, F the skin.
#include <cstdint>
#include <optional>
#include <string>

#include "outside/CSNGCatOutObj.h"
#include "petcare/PetcareApi.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQBaseSprite;

class VAZCatOut_PetMatchingHouse : public CSNGCatOutObj {
public:
    // Seconds of idle before the first order, and the least time between two order requests.
    static constexpr float kIdleBeforeOrder = 5.0f;
    static constexpr int64_t kOrderThrottle = 120;
    // The stored count of failed matchings; the tenth points to the pet hotel.
    static constexpr const char* kFailKey = "m_nPetMatchingSuccess";
    // Language texts.
    enum Text {
        kTextHotelLevel = 300,   // "%s": the hotel's required level
        kTextHotelLocked = 2296,
        kTextFailed = 3697,      // rises over the house after a failure
    };

    VAZCatOut_PetMatchingHouse();
    ~VAZCatOut_PetMatchingHouse() override;

    void Create() override;
    int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point) override;
    void setMirrorEffrct(int mirror) override;
    void Update(float delta);

    void fnPetMatchingHouseInit();
    void fnPetMatchingHouseSkin();
    void fnQuestPetImg();
    void fnQuestPetImg_after();
    void fnPetBallonPositionSetting();
    bool fnGetPetMatchingCheck() const;
    // Seconds left of the cool time (0 or less once over), signed.
    int64_t fnCoolTime() const;
    bool fnPetMatchingEffectTouch(engine::Point point) const;
    static std::string setInt(long long value);

    // --- pet_order ---
    void create_pet_order();
    void create_pet_order_XML(const std::string& text);
    void Recive_create_pet_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void create_pet_order_with_coupon();
    void Recive_create_pet_order_with_coupon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void reward_pet_order();
    void reward_pet_order_XML(const std::string& text);
    void Recive_reward_pet_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void create_pet_house_outcafe_obj();
    void Recive_create_pet_house_outcafe_obj(AsyncHttpClient* client, AsyncHttpResponse* response);
    void delete_pet_house_inven_obj();
    void Recive_delete_pet_house_inven_obj(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getPetKind() const { return m_petKind; }
    uint32_t getCoolStart() const { return m_coolStart; }
    int16_t getOrderState() const { return m_state; }
    uint32_t getLastOrderAsk() const { return m_lastOrderAsk; }
    CZQBaseSprite* getBalloon() const { return m_balloon; }
    CZQBaseSprite* getPetFace() const { return m_petFace; }
    CZQBaseSprite* getSkinSprite() const { return m_skin; }
    bool getResetPending() const { return m_resetPending; }
    // The skin number, 0 counting as 1.
    int skinNumber() const;

    std::string_view kindName() const override { return "VAZCatOut_PetMatchingHouse"; }

private:
    void removeSprite(CZQBaseSprite*& sprite);
    void applySkinAnswer(const char* action, int newSkin);
    void endSkinChange();
    void failureCount();
    void flyReward(const PetMatchingReward& reward);

    int32_t m_petKind = 0;
    uint32_t m_coolStart = 0;
    int16_t m_state = 0;
    uint32_t m_lastOrderAsk = 0;
    CZQBaseSprite* m_balloon = nullptr;  // children of the house, or none
    CZQBaseSprite* m_petFace = nullptr;
    CZQBaseSprite* m_skin = nullptr;
    float m_idle = 0;
    bool m_resetPending = false;
    bool m_scheduled = false;
    // The skin item being applied, for the answer.
    int m_skinType = 0, m_skinSubtype = 0, m_skinFrame = 0;
    // The reward of the match being answered, for the effect window.
    std::optional<PetMatchingReward> m_reward;
};
