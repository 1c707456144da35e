#pragma once
// The mystery store window: seven pages (the shop of objects and NPC billboards, three card
// exchange lists, the NPC card trade, the gacha boxes, the hat draw), the my-cards panel and the
// shop's buy popup. The store's state lives in MagicStoreState.
//
// File map: CSNGNewMagicShopWnd.cpp (layout, opening, pages, touches),
// CSNGNewMagicShopWndShop.cpp (the buy popup and mystery_store/buy_mystery_store_item),
// CSNGNewMagicShopWndGacha.cpp (box draws and the card reveal),
// CSNGNewMagicShopWndExchange.cpp (exchange entries bought with cards).
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "shop/MagicGachaGoods.h"

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
class CZQRadioButtonWnd;
class CZQScrollWnd_Optimization;
class CSNGCatOutObj;
class CZQBaseSprite;
struct MagicShopItemData;
struct tagMAGICGACHADATA;
struct MagicShopData;

// The store's pages.
enum MAGIC_SHOP_TAP : int {
    MAGIC_SHOP_TAP_SHOP = 0,
    MAGIC_SHOP_TAP_EXCHANGE = 1,
    MAGIC_SHOP_TAP_CARD_TRADE = 2,
    MAGIC_SHOP_TAP_GACHA = 3,
    MAGIC_SHOP_TAP_HAT = 4,
    MAGIC_SHOP_TAP_EXCHANGE_5 = 5,
    MAGIC_SHOP_TAP_EXCHANGE_6 = 6,
};

class CSNGNewMagicShopWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Magicshop_new02.UI".
    enum Ctrl {
        kRevealShade = 1,       // image: shown while a reveal runs
        kHatBoard = 2,          // image: the hat page's board, hidden while a reveal runs
        kCardFirst = 3,         // images 3..6: the four reveal cards
        kCardLast = 6,
        kStoreBoard = 10,       // image: the store's board, hidden while a reveal runs
        kHat = 34,              // image: the hat the cards drop into
        kNpcImage = 36,         // image: the store's NPC, back when a reveal ends
        kShopFrame = 93,        // image: the shop page's frame
        kShopList = 96,         // scroll list: the shop's goods
        kBuyPopup = 111,        // image: the buy popup
        kBuyPicture = 113,      // image: the popup's good
        kBuyCount = 114,        // label: the chosen count
        kBuyMinus = 115,        // button: one piece less
        kBuyPlus = 116,         // button: one piece more
        kBuyPriceIcon = 118,    // image: the currency, frame price type + 1
        kBuyCost = 119,         // label: count x price
        kBuyClose = 121,        // button: hides the popup (the back key presses it)
        kBuySend = 123,         // button: buys, then hides the popup
        kExchangeFrame = 302,   // image: the exchange and card trade frame
        kExchangeList = 304,    // scroll list: exchange entries
        kExchangeTitle = 306,   // label and touch: the exchange tab's title, green when chosen
        kTradeTitle = 307,      // label and touch: the card trade tab's title, green when chosen
        kCardTrade = 308,       // panel: the NPC card trade
        kGachaFrame = 309,      // image: the gacha page's frame
        kGachaList = 311,       // scroll list: gacha boxes
        kNotice = 313,          // any: the store-state notice
        kPages = 316,           // radio window: the page group; a scroll list of the same index is my cards
        kRadioShop = 317,       // radio: page 0
        kRadioExchange = 319,   // radio: page 1, or the card trade while the state is 0 or 3
        kRadioExchange5 = 321,  // radio: page 5
        kClose = 323,           // button: closes (the back key presses it)
        kGoldShop = 324,        // button: the premium shop's gold tab
        kGoldLabel = 325,       // label: the player's gold
        kCashShop = 326,        // button: the premium shop's cash tab
        kCashLabel = 327,       // label: the player's cash
        kChangeTime = 328,      // label: the exchange notice
        kMyCards = 331,         // image: the my-cards panel; a tap slides it open
        kGoldShop2 = 333,       // button: as kGoldShop
        kCashShop2 = 334,       // button: as kCashShop
        kHiddenOnPage = 335,    // any: hidden whenever a page is set
        kHiddenOnOpen = 338,    // button: shown while a reveal runs, a tap ends it; hidden on pages and opening
        kNewExchange = 337,     // image: new mark of page 5
        kNewPetMatching = 360,  // image: a pet matching good can be bought
        kRadioExchange6 = 361,  // radio: page 6
        kRadioGacha = 362,      // radio: page 3
        kNewGacha = 364,        // image: new mark of page 3
        kNewMatching = 365,     // image: new mark of page 6
    };
    // Row templates of the lists.
    enum Row {
        kShopRow = 300,
        kExchangeRow = 3,
        kGachaRow = 2,
        kMyCardRow = 4,
    };
    enum Text {
        kTextChangeTime = 309,
        kTextUsesTitle = 769,   // a use-count box below its need
        kTextUses = 768,
        kTextUseAskTitle = 712, // a use-count box's draw question
        kTextUseAsk = 708,
        kTextDrawAskTitle = 2878, // a priced box's draw question
        kTextDrawAsk = 114,
        kTextLimitTitle = 386,  // an entry at its buy limit, also result -10
        kTextLimit = 387,
        kTextCannotPay = 214,   // result -100
        kTextCardRefused = 218, // result -101
        kTextStorageFull = 270,
        kTextMaterialsFull = 271,
        kTextProductsFull = 272,
        kTextRefused = 214,  // purchase answered -100
    };
    static constexpr const char* kLayout = "Data/UI/Magicshop_new02.UI";
    static constexpr int kIndex = 201;
    // Billboards are bought 1 to 10 at a time; objects up to 100, a step past it gives 99.
    static constexpr int kMaxBillboards = 10;
    static constexpr int kMaxObjects = 100;
    static constexpr unsigned kAllRevealCards = 0xF;
    // The my-cards panel slides up this far when it opens.
    static constexpr float kMyCardsSlide = 320.0f;

    CSNGNewMagicShopWnd();
    ~CSNGNewMagicShopWnd() override;

    // The store of the running controller, or null.
    static CSNGNewMagicShopWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening and pages (CSNGNewMagicShopWnd.cpp) ---
    void setshow_MagicShop(bool show);
    void setPage(int page);
    void fnNewMarkingCheck();
    // Slides the my-cards panel back; whether it was open.
    bool fnMyCardUIReset();
    void setShowPage(int page) { m_showPage = page; }
    int getShowPage() const { return m_showPage; }
    void setJumpItem(int gtype, int type, int subtype, int frame);
    void setOutSlot(engine::Node* building);
    int getCurrentTap() const { return m_currentTap; }
    bool isMyCardOpen() const { return m_openMyCard; }

    // --- the shop's purchase (CSNGNewMagicShopWndShop.cpp) ---
    void setting_BuyShopItem(const MagicShopItemData* item);
    void setting_BuyShopItem_Count(int delta);
    void sendserver_buy_mystery_store_item();
    void recive_buy_mystery_store_item(AsyncHttpClient* client, AsyncHttpResponse* response);
    const MagicShopItemData* getBuyItem() const { return m_buyItem; }
    int getBuyCount() const { return m_buyCount; }
    bool getisBuyNomalItem() const { return m_isBuyNomalItem; }

    // --- gacha boxes and the reveal (CSNGNewMagicShopWndGacha.cpp) ---
    void fnGacha_mystery_store_item(const tagMAGICGACHADATA* box);
    void recive_gacha_mystery_store_item(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Start_CardAction(MAGIC_GACHA_G_TYPE gtype, int type, int subtype, int frame);
    // The mailbox's coupon draw: the reveal in a store opened for it, which closes at the end.
    void fnGachaAniStartAtGachaBox(MAGIC_GACHA_G_TYPE gtype, int type, int subtype, int frame, int count);
    void Card_InThe_Hat(engine::Node* card);
    void End_UpAction();
    void End_Animation();
    // Stops the reveal's actions and effects and puts the cards back.
    void fnCardEffInit();
    // Every row of the gacha list shows its box again.
    void refreshGachaRows();
    bool isRevealing() const { return m_revealing; }
    bool getContinueAfterReveal() const { return m_continueAfterReveal; }
    const tagMAGICGACHADATA* getDrawAsked() const { return m_drawAsked; }
    CZQBaseSprite* getRevealSprite() const { return m_revealSprite.get(); }

    // --- exchange entries (CSNGNewMagicShopWndExchange.cpp) ---
    void fnBuy_Mystery_store_item_with_card(MagicShopData* entry);
    void recive_buy_mystery_store_item_with_card(AsyncHttpClient* client, AsyncHttpResponse* response);
    void refreshExchangeRows();
    void refreshMyCards();
    // The reveal's four cards show an entry's needs.
    void showNeedCards(const MagicShopData& entry);
    const MagicShopData* getExchangeAsked() const { return m_exchangeAsked; }

    std::string_view kindName() const override { return "CSNGNewMagicShopWnd"; }

private:
    void buildRevealEffects();
    void showGoldCash(bool parents);
    void selectRadio(int page);
    void showBuyLabels();
    void hideBuyPopup();

    CZQBaseSpriteWnd* m_radio = nullptr;
    CZQRadioButtonWnd* m_radioHead = nullptr;  // the group's first radio (page 0)
    CZQScrollWnd_Optimization* m_shopList = nullptr;
    CZQScrollWnd_Optimization* m_exchangeList = nullptr;
    CZQScrollWnd_Optimization* m_gachaList = nullptr;
    CZQScrollWnd_Optimization* m_myCardList = nullptr;
    engine::Point m_myCardsPlace;  // the panel's layout position
    int m_showPage = -1;
    int m_currentTap = MAGIC_SHOP_TAP_SHOP;
    int m_jumpGtype = -1, m_jumpType = 0, m_jumpSubtype = 0, m_jumpFrame = 0;
    engine::Node* m_outSlot = nullptr;  // a map building, not owned
    bool m_openMyCard = false;
    bool m_isBuyNomalItem = false;
    const MagicShopItemData* m_buyItem = nullptr;  // a table record, not owned
    int m_buyCount = 1;
    // The purchase in flight: its good and count.
    const MagicShopItemData* m_buyAsked = nullptr;
    int m_buyAskedCount = 0;
    // The box whose draw is in flight (a table record, not owned).
    const tagMAGICGACHADATA* m_drawAsked = nullptr;
    bool m_continueAfterReveal = true;
    bool m_revealing = false;
    // The reveal cards that fly, one bit each from card 3; an exchange hides those without a need.
    unsigned m_revealCards = kAllRevealCards;
    engine::RefPtr<CZQBaseSprite> m_revealSprite;
    // The reveal's effect sprites, built with the layout; null where a sprite is missing.
    std::array<engine::RefPtr<CZQBaseSprite>, 9> m_effects;
    std::array<engine::Point, 4> m_cardPlaces{};
    std::array<engine::Point, 4> m_cardAnchors{};
    // The exchange entry whose purchase is in flight (a store record, not owned).
    MagicShopData* m_exchangeAsked = nullptr;
};
