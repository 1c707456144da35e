#pragma once
// One row of the premium shop's package tab: the landmark buffs on sale first, then the sale
// packages bought with real money. A package row asks the server whether it may still be bought
// (bill/check_cash_package); its contents popup then hands the purchase back to the row.
#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

struct tagBUFFITEMDATA;
struct tagPACKAGEINFO;

class VAZInAppUINew_Package : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kPicture = 1,         // image: "premium_img_package.spr" at Coupling - 1
        kPrice = 5,           // label: the store's price of PriceKey
        kName = 6,            // label: the package's name
        kCellFirst = 9,       // five content cells of (image, label, label): 9-11 .. 21-23
        kCellLast = 23,
        kPlainLayout = 40,    // group: the content cells' layout
        kBadge = 50,          // image: the discount badge
        kDiscount = 51,       // label: the discount text
        kCountdownMark = 53,  // image: shown while fewer than 90 days are left
        kTime = 54,           // label: the time left
        kTimeCaption = 55,    // label: text 403
        kTimeCaption2 = 56,   // label: text 403
        kCouplingLayout = 57, // group: the layout of 1 to 7 billboards
        kCouplingText = 58,   // label: text 1106 (Coupling 5) or 1107 (6)
        kCouplingMark = 59,   // image: frame 0 (Coupling 5) or 1 (6)
        kCouplingText2 = 61,  // label: text 1103
        kCouplingText3 = 62,  // label: text 1105
        kBillboardLayout = 63, // group: the layout of exactly 8 billboards
        kBillboardText4 = 64, // label: text 1108
        kBillboardMark = 65,  // image: frame 2 when it has more than 2 frames
        kBillboardText2 = 67, // label: text 1103
        kBillboardText3 = 68, // label: text 1105
        kBillboardGood1 = 69, // image: the first good that is no billboard
        kBillboardGood2 = 70, // image: the second
        kBillboardText1 = 71, // label: text 1104
        kPackagePanel = 72,   // group: shown on package rows
        kBuffPicture = 101,   // image: the buff's picture at its frame
        kBuffInUse2 = 102,    // image: the buff is the player's running one
        kBuffInUse = 103,     // image: the same
        kBuffPrice = 105,     // label: the store's price of the buff's PriceKey
        kBuffName = 106,      // label: the buff's name
        kBuffEnd = 108,       // label: the buff's end condition
        kContents = 125,      // button: the buff's contents, without buying
        kBuffCaption = 127,   // label: text 1109
        kBuffMark2 = 129,     // image: frame `frame` - 2
        kBuffNote = 131,      // label: texts 1116 (buff 2), 1115 (7), 14528 (3)
        kBuffMark = 137,      // image: frame `frame` - 2
        kBuffPanel = 138,     // group: shown on buff rows
        kSoldOut = 139,       // image: the package is sold out
        kBuffHidden = 140,    // image: hidden on buff rows
        kSaleNote = 144,      // label: texts 1110, 1112, 1113
        kPetLayout = 145,     // group: a package with pets
        kPetClass = 147,      // image: frame pet class - 1
    };
    enum Text {
        kTextNoPeriod = 1110,
        kTextLimited = 1112,
        kTextSoldOut = 1113,
        kTextBillboard1 = 1104,
        kTextBillboard2 = 1103,
        kTextBillboard3 = 1105,
        kTextBillboard4 = 1108,
        kTextCoupling5 = 1106,
        kTextCoupling6 = 1107,
        kTextDiscount = 777,
        kTextEventRuns = 936,
        kTextTimeCaption = 403,
        kTextBuffCaption = 1109,
        kTextPackageTitle = 236,
        kTextPackageGone = 237,   // check_cash_package -1
        kTextPackageBought = 238, // check_cash_package -2
        kTextBuffRunsTitle = 2685,
        kTextBuffRuns = 400,
        kTextBuff2 = 1116,
        kTextBuff7 = 1115,
        kTextBuff3 = 14528,
    };
    // The package tab's packages; 8 billboards take their own layout.
    static constexpr int kPackageTab = 4;
    static constexpr int kAllBillboards = 8;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "VAZInAppUINew_Package"; }

    void fnPanduntView(int row);
    // The package's countdown, every frame.
    void tick(float dt);
    // The end the countdown runs to: `end` for Date 1, else the running event window's end, or
    // `end` without a running window.
    static uint32_t countdownEnd(const tagPACKAGEINFO& package);

    // --- bill/check_cash_package ---
    void fnCheckCashPackage();
    void fnCheckCashPackage_ForServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // --- the store purchase ---
    void CB_fnBuyPackage(engine::Node* node, void* data);
    void CB_fnBuyBuff(engine::Node* node, void* data);

    tagPACKAGEINFO* getPackage() const { return m_package; }
    tagBUFFITEMDATA* getBuff() const { return m_buff; }

private:
    void stopTick();

    tagPACKAGEINFO* m_package = nullptr; // ZQBuffData records, not owned
    tagBUFFITEMDATA* m_buff = nullptr;
    bool m_ticking = false;
};
