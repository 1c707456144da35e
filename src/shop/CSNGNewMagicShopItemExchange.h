#pragma once
// One row of the mystery store's exchange pages (1, 5 and 6): an entry of the store's list with
// its good, time left, price and up to four NPC card needs; a tap buys it with the cards, and a
// watched ad brings common cards of an open NPC the entry needs.
#include <array>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

struct MagicShopData;
struct tagMAGICCAFEOBJBUFF;
class ObjData;

class CSNGNewMagicShopItemExchange : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kBuy = 27,          // button: buys with the cards and the price
        kPetMatching = 30,  // image: the panel of a buff or of the pet matching reward
        kBuffTarget = 36,   // image: the buffed object's picture
        kScoreMark = 37,    // image: beside the appeal score
        kLimit = 38,        // label: "bought/limit"
        kScore = 39,        // label: the object's appeal
        kPicture = 40,      // image: the good
        kMaxCount = 41,     // label: text 2844 with the object's most placed
        kBuffMark = 42,     // image: beside the buffed object's picture
        kInfo = 43,         // button: the good's information
        kName = 44,         // label: the good's name
        kTimeGroup = 45,    // label: hidden at 91 days or more and once the time is up
        kTime = 46,         // label: the time left
        kPrice = 47,        // label: the gold or cash price
        kFree = 48,         // button: buys an entry without a price
        kPriceIcon = 49,    // image: frame 0 cash, 1 gold
        kAd = 50,           // button: an ad for the missing cards
        kAdMark = 53,       // button: as kAd
        kMatchingIcon = 55, // image: the pet matching reward's gold icon
        kMatchingText = 56, // label: "gold / hours" of the pet matching reward
        kMatchingShade = 57, // label: the same text, its shadow
        kSlotFirst = 60,    // slot k: 60 + 5k the slot, +1 card, +2 check mark, +3 need, +4 held
    };
    enum Text {
        kTextDays = 3,      // days and hours
        kTextHours = 4,     // hours and minutes
        kTextMinutes = 5,   // minutes and seconds
        kTextSeconds = 6,
        kTextMaxCount = 2844,
        kTextBuyTitle = 2854,
        kTextBuy = 399,
        kTextBuffFullTitle = 397,
        kTextBuffFull = 396,
        kTextMeetNpc = 418,  // the closed NPC's name (once or twice)
        kTextMeetNpcTitle = 275,
    };
    static constexpr int kSlots = 4;
    // Shown slots move right by this much for each slot not shown, to stay centred.
    static constexpr float kSlotShift = 41.0f;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "CSNGNewMagicShopItemExchange"; }

    void fnSettingObj();
    void fnSettingAvata();
    void fnSettingGoldCash();
    void fnSettingCard();
    // The ad's reward callback: asks for common cards of the ad list's NPCs.
    void buy_mystery_store_item_with_ad();
    void recive_buy_mystery_store_item_with_ad(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Yes of the buy question.
    void fnBuyYes(engine::Node* node, void* data);

    const MagicShopData* getEntry() const { return m_entry; }
    const std::vector<int>& getAdNpcs() const { return m_adNpcs; }

    // Yes of the question for a closed NPC's cards: the premium shop on that NPC's row.
    void fnGoPremiumShop(engine::Node* node, void* data);

private:
    bool allNeedsMet() const;
    bool buffAtLimit() const;
    void cardPurchaseHelp();
    void fnSettingBuff(const ObjData& object);
    void showInfo();

    MagicShopData* m_entry = nullptr;  // a store record, not owned
    std::vector<int> m_adNpcs;         // open NPCs among the needs
    std::array<engine::Point, kSlots> m_slotPlaces{};
    bool m_placesKept = false;
    // The running buff of the entry's object, or null; a record of the buff table.
    const tagMAGICCAFEOBJBUFF* m_buff = nullptr;
    // The closed NPC whose cards the premium shop question is about.
    int m_premiumNpc = 0;
    // The entry an ad purchase is in flight for.
    const MagicShopData* m_adAsked = nullptr;
};
