#pragma once
// The pet hotel's gacha: one or ten currency draws (one free while the player has never drawn)
// and the card draw paid with NPC cards. The server draws; the answer's values are written into
// the drawn table rows, a reveal plays and the result popups show the rows. Two decoration pets
// stand beside the buttons; the reveal runs in two phases: the light show, then the drawn pet.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "pets/CZQPet.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
struct HotelGachaItemInfo;

class CSNGPetHotelGachaWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_gacha.UI".
    enum Ctrl {
        kTitle = 5,        // label: text 3547
        kPaidExplain = 9,  // label: text 1015; 3697 in the matching-fail view
        kFreeExplain = 10, // label: text 1009
        kLineup = 11,      // button: what can be drawn
        kLineupLB = 12,    // label: text 1012
        kOne = 13,         // button: one paid currency draw
        kPriceIcon = 15,   // image: frame price type - 1
        kPriceLB = 16,     // label: one draw
        kCloseLB = 17,     // label: text 1011
        kClose = 18,       // button: closes (the back key presses it too)
        kTitleB = 22,      // label: text 11412
        kTen = 32,         // button: ten currency draws
        kTenLB = 35,       // label: ten draws
        kFree = 37,        // button: the free draw
        kFailClose = 41,   // button: matching-fail view: closes
        kFailHotel = 43,   // button: matching-fail view: to the hotel
        kTitleC = 44,      // label: text 11412
        kCardDraw = 45,    // button: the card draw (card mode)
        kNeed3Card = 47,   // images 53, 50, 47: the cards of needs 1, 2, 3
        kNeed3Count = 48,  // labels 54, 51, 48: needed counts "/%d"
        kNeed2Card = 50,
        kNeed2Count = 51,
        kNeed1Card = 53,
        kNeed1Count = 54,
        kNeed3Owned = 56,  // labels 58, 57, 56: owned counts
        kNeed2Owned = 57,
        kNeed1Owned = 58,
        kSaleBadgeA = 60,  // images 60, 61: sale badges
        kSaleBadgeB = 61,
        kSaleB1 = 62,      // labels 64, 65 (badge 60) and 62, 63 (badge 61): "%d%%"
        kSaleB2 = 63,
        kSaleA1 = 64,
        kSaleA2 = 65,
    };
    enum Text {
        kTextTitle = 3547,
        kTextFree = 1009,
        kTextPaid = 1015,
        kTextLineup = 1012,
        kTextClose = 1011,
        kTextGacha = 11412,
        kTextMatchingFail = 3697,
        kTextAskTitle = 2888,
        kTextAsk = 114,
        kTextInfo = 133,
        kTextOneRoom = 3656,
    };
    enum Mode { kCurrency = 1, kCards = 2 };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_gacha.UI";
    static constexpr int kIndex = 365;
    // Decoration pets: mode 2 shows both fixed kinds; mode 1 replaces the left one by an event
    // row's pet when one is on offer.
    static constexpr int kDecoCardKind = 241;
    static constexpr int kDecoDefaultKind = 97;
    // The reveal's second phase, the drawn pet's, lasts this long unless a touch ends it.
    static constexpr float kPetPhaseSeconds = 3.0f;

    ~CSNGPetHotelGachaWnd() override;
    static CSNGPetHotelGachaWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow_HotelGachaWnd(bool show, bool cardMode);
    void fnPetMatchingFailShow(bool show);
    void setting_Page(bool cardMode);
    void fnPetGachaSale();
    bool fnBuyCardGachaCheck() const;
    void fnBuyCardPetGachaUpdate();
    // One draw at the current sale, and ten.
    int onePrice() const;
    int mode() const { return m_mode; }

    // --- pet_hotel/gacha_pet_at_hotel, gacha_pets_at_hotel ---
    void sendserver_hotel_gacha_pet(int requestMode);
    void gacha_pets_at_hotel(int requestMode);

    // --- the decoration pets ---
    void Create_DummyPet_UI();
    CZQPet* leftPet() const { return m_leftPet.get(); }
    CZQPet* rightPet() const { return m_rightPet.get(); }

    // --- the reveal ---
    bool isAnimating() const { return m_animating; }
    // 0 idle, 1 the light show, 2 the drawn pet.
    int revealPhase() const { return m_phase; }
    CZQPet* drawnPet() const { return m_drawnPet.get(); }
    void Create_Ani_Image();
    void setting_Effect_Part1(bool on);
    void GachaAnimation_Change();
    void setting_Effect_Part2(bool on);
    void End_GachaAnimation();
    // The light show's length before the drawn pet: 7 s + 4.5 t + (t - 0.3 s), t half the focus
    // light's animation.
    float lightShowSeconds() const;
    CZQBaseSprite* whiteCover() const { return m_white.get(); }
    CZQBaseSprite* crossLight() const { return m_cross.get(); }

    std::string_view kindName() const override { return "CSNGPetHotelGachaWnd"; }

private:
    void readserver_hotel_gacha_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    void readserver_gacha_pets_at_hotel(AsyncHttpClient*, AsyncHttpResponse* response);
    void askOne(engine::Node*, void*) { sendserver_hotel_gacha_pet(kCurrency); }
    void askCards(engine::Node*, void*) { sendserver_hotel_gacha_pet(kCards); }
    void askTen(engine::Node*, void*) { gacha_pets_at_hotel(kCurrency); }
    void toRooms(engine::Node*, void*);
    void openRooms();
    void drawOne();
    void drawTen();
    void drawCards();
    void startReveal();
    bool Create_DummyPet();
    CZQPet* makeDecoration(int kind, engine::Point at, unsigned char facing);
    void refreshNeeds();
    bool hotelFull() const;

    int m_mode = kCurrency;
    bool m_animating = false;
    bool m_asked = false;
    std::optional<int> m_askedMode;
    HotelGachaItemInfo* m_single = nullptr;
    std::vector<const HotelGachaItemInfo*> m_ten;
    engine::RefPtr<CZQPet> m_drawnPet;
    engine::RefPtr<CZQPet> m_leftPet;
    engine::RefPtr<CZQPet> m_rightPet;
    int m_decoMode = 0;
    int m_phase = 0;
    // The light show's sprites: the ring, the six stacked sprites, hearts, focus light, cross and
    // the two covers; then the drawn pet's: circle, two twinkles, back light, tail and stars.
    engine::RefPtr<CZQBaseSprite> m_ring;
    std::array<engine::RefPtr<CZQBaseSprite>, 6> m_stack;
    engine::RefPtr<CZQBaseSprite> m_hearts;
    engine::RefPtr<CZQBaseSprite> m_focus;
    engine::RefPtr<CZQBaseSprite> m_cross;
    engine::RefPtr<CZQBaseSprite> m_white;
    engine::RefPtr<CZQBaseSprite> m_black;
    engine::RefPtr<CZQBaseSprite> m_circle;
    std::array<engine::RefPtr<CZQBaseSprite>, 2> m_twinkles;
    engine::RefPtr<CZQBaseSprite> m_uiback;
    engine::RefPtr<CZQBaseSprite> m_tail;
    engine::RefPtr<CZQBaseSprite> m_stars;
};
