#pragma once
// The pet hotel's gacha: one or ten currency draws (one free while the player has never drawn)
// and the card draw paid with NPC cards. The server draws; the answer's values are written into
// the drawn table rows, a reveal plays and the result popups show the rows.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "pets/CZQPet.h"
#include "ui/CZQBaseSpriteWnd.h"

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
    // The reveal's length when nothing ends it sooner.
    static constexpr float kRevealSeconds = 3.0f;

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

    // --- the reveal ---
    bool isAnimating() const { return m_animating; }
    CZQPet* drawnPet() const { return m_drawnPet.get(); }
    void End_GachaAnimation();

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
    void revealEnds(float);
    void refreshNeeds();
    bool hotelFull() const;

    int m_mode = kCurrency;
    bool m_animating = false;
    bool m_asked = false;
    std::optional<int> m_askedMode;
    HotelGachaItemInfo* m_single = nullptr;
    std::vector<const HotelGachaItemInfo*> m_ten;
    engine::RefPtr<CZQPet> m_drawnPet;
};
