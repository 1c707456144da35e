#pragma once
// The facility upgrade window, on its upgrade tab: the list of upgradable machines and outside
// buildings, the shown object's level and four stats (one selected to rise next, the locked ones
// with the level they wait for), the materials and gold of the next step with the buy buttons of
// what is short, and the upgrade with its flight of materials into the object's icon. The upgrade
// data sends the requests; this window reads it and is refreshed by the answers.
//
// Its laboratory tab: the buff list, the chosen buff's card needs or coupon, its start
// (VAZUpgradeNewWndLab.cpp).
//
// Its rows: VAZUpgradeNewScrollItem (VAZUpgradeNewScrollItem.cpp), VAZLabScrollItem
// (VAZLabScrollItem.cpp).
#include <array>
#include <string>
#include <vector>

#include "outside/ZQUpgradeObjectData.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;
class ObjData;
class VAZLabScrollItem;
class VAZUpgradeNewScrollItem;
struct tagLABORATORYDATA;

// The window's tabs.
enum eUPGRADE_UI_FLAG : int { kUpgradeTab = 0, kLabTab = 1 };

class VAZUpgradeNewWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/upgrade_a_new03.UI" on the upgrade tab.
    enum Ctrl {
        kUpgradePanel = 2,     // image: the upgrade tab's panel
        kIcon = 6,             // image: the shown object's icon
        kName = 7,             // label: its name
        kList = 88,            // scroll list: the upgradable objects
        kListRow = 89,         // scroll row template (VAZUpgradeNewScrollItem)
        kClose = 87,           // button: closes (not while a box or the effect shows)
        kUpgradeTabButton = 101,  // radio: the upgrade tab
        kTabs = 102,           // radio: tab group (1 upgrade, 2 laboratory)
        kLabTabButton = 103,   // button: the laboratory tab
        kGoldNeeded = 202,     // label: gold of the next step
        kLevel = 257,          // label: the shown level
        kHaveGold = 259,       // label: the player's gold
        kGoldShop = 260,       // button: the premium shop's gold tab
        kHaveCash = 262,       // label: the player's cash
        kCashShop = 263,       // button: the premium shop's cash tab
        kLastStep = 264,       // control: the object took its last step
        kHelp = 265,           // button: the help page
        kMaterials = 267,      // control: the material rows' container
        kUpgrade = 270,        // button: raises the selected stat
        kGoSmithy = 272,       // button: points at the smithy
        kLabPanel = 280,       // image: the laboratory tab's panel
    };
    // Per stat, in eUPGRADE_STAT_KIND order: row (tap selects), selection mark, lock mark, value,
    // required level, information (touch).
    static constexpr std::array<int, 4> kStatRow{227, 235, 243, 251};
    static constexpr std::array<int, 4> kStatMark{221, 229, 237, 245};
    static constexpr std::array<int, 4> kStatLock{224, 232, 240, 248};
    static constexpr std::array<int, 4> kStatValue{226, 234, 242, 250};
    static constexpr std::array<int, 4> kStatNeed{225, 233, 241, 249};
    static constexpr std::array<int, 4> kStatInfo{222, 230, 238, 246};
    // Per material 0 to 3: buy button, icon, flight start, "enough" mark, held, needed, price.
    static constexpr std::array<int, 4> kMatBuy{44, 53, 62, 71};
    static constexpr std::array<int, 4> kMatIcon{38, 47, 56, 65};
    static constexpr std::array<int, 4> kMatStart{39, 48, 57, 66};
    static constexpr std::array<int, 4> kMatEnough{40, 49, 58, 67};
    static constexpr std::array<int, 4> kMatHeld{42, 51, 60, 69};
    static constexpr std::array<int, 4> kMatNeeded{43, 52, 61, 70};
    static constexpr std::array<int, 4> kMatPrice{46, 55, 64, 73};
    // Control indices of the laboratory tab.
    enum LabCtrl {
        kLabIcon = 284,        // image: the chosen buff's icon
        kLabRow = 285,         // scroll row template (VAZLabScrollItem)
        kLabList = 286,        // scroll list: the buffs
        kCards = 287,          // image: the card needs' container
        kLabStart = 328,       // button: starts the chosen buff
        kLabName = 338,        // label: the chosen buff's name
        kLabText = 339,        // label: its description
        kLabTime = 340,        // label: its duration or time left
        kLabLine = 351,        // label: level lock or coupon line
    };
    // Per card need 1 to 4: get button, background, picture, enough mark, held, needed, price.
    static constexpr std::array<int, 4> kCardGet{355, 305, 315, 325};
    static constexpr std::array<int, 4> kCardBack{288, 298, 308, 318};
    static constexpr std::array<int, 4> kCardPicture{290, 300, 310, 320};
    static constexpr std::array<int, 4> kCardEnough{291, 301, 311, 321};
    static constexpr std::array<int, 4> kCardHeld{293, 303, 313, 323};
    static constexpr std::array<int, 4> kCardNeeded{294, 304, 314, 324};
    static constexpr std::array<int, 4> kCardPrice{297, 307, 317, 327};
    // The price of one missing card, by VIP number 1 to 8.
    static constexpr std::array<int, 8> kCardPrices{9, 4, 3, 7, 2, 6, 8, 5};
    // Laboratory texts.
    enum LabText {
        kTextInfo = 133,
        kTextGoPremiumTitle = 275,
        kTextGoPremium = 418,      // "%s": the NPC's name
        kTextRunning = 3708,
        kTextThreeRunning = 3722,
        kTextLevelLocked = 3723,
        kTextDuration = 3727,
        kTextHours = 3729,         // "%d": the duration in whole hours
        kTextStartQuestion = 3732,
        kTextCoupons = 3734,       // "%d": the coupons held
    };
    // At most this many buffs run at once.
    static constexpr int kMaxRunning = 3;

    // Language texts.
    enum Text {
        kTextDurability = 12203,
        kTextTime = 12204,
        kTextEX = 12205,
        kTextAvataHP = 12206,
        kTextDurabilityInfo = 12209,
        kTextTimeLocked = 12210,   // "%s": the level sum the time stat waits for, plus 1
        kTextTimeOpen = 12211,
        kTextEXInfo = 12212,
        kTextAvataHPInfo = 12213,
        kTextConfirmTitle = 12215,
        kTextBuyBody = 12216,
        kTextConfirmBody = 12217,  // "%s": the selected stat's text
    };
    static constexpr const char* kLayout = "Data/UI/upgrade_a_new03.UI";
    static constexpr int kIndex = 295;

    VAZUpgradeNewWnd();
    ~VAZUpgradeNewWnd() override;
    static VAZUpgradeNewWnd* shared();

    // A stat's value as the window shows it ("+%d", "-%d%%" …; a 0 in the plain form).
    static std::string statValueText(int stat, int value);
    // The text id of a stat's name.
    static int statTextId(int stat);
    // The icon file of an object's picture: ".spr" becomes "_icon.spr" unless it holds "_icon".
    static std::string iconFileOf(const std::string& picture);
    // The upgrade entry's type, subtype, frame and name row.
    static const ObjData* rowOf(const tagUPGRADEITEMINFO& entry);
    static int levelSum(const tagUPGRADEITEMINFO& entry);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening ---
    void fnUpgradeAndLabUIShow(bool show, int flag, int index);
    void fnFacilitiesUpgradeShow(int index);
    // --- fills ---
    void fnSettingUI();
    void fnNeedMatInfoSetting();
    void fnNeedMatSettingUI();
    void fnAvilitySettingUI(bool select);
    void fnAvilityChange(int stat);
    void fnScrollInfoUpdate();
    void fnGoldCashUpdate();
    // The delayed detail popup with a stat's two information texts (also the per-object popup's).
    void showStatInfo(const tagUPGRADEITEMINFO& entry, int stat, CZQBaseSpriteWnd* control, engine::Point point);
    // A row was released: its entry becomes the shown one.
    void fnChooseEntry(int index);
    // --- the flight of the materials after an upgrade answer ---
    void fnUpgradeEffect();
    bool getFlying() const { return m_flying; }
    // The seconds of the flight of copy k (0 first) to the icon, its start x and the first's.
    static float flightTime(float targetX, float startX, float firstStartX);

    // --- the laboratory tab (VAZUpgradeNewWndLab.cpp) ---
    void fnLabShow(int sortIndex);
    void fnChoseLabData(const tagLABORATORYDATA* buff);
    void fnLabUIBtnSetting(const tagLABORATORYDATA* buff);
    void fnChoseTimeShow();
    std::vector<VAZLabScrollItem*> labRows() const;
    const tagLABORATORYDATA* getLabData() const { return m_labData; }
    // The price of the missing cards of a VIP number; 0 outside 1 to 8.
    static int cardPrice(int vip, int missing);
    // The laboratory's time texts: the largest unit with the next (40, 41, 42, 6), or the
    // running forms (3, 4, 5, 6).
    static std::string labTimeText(int seconds, bool runningForm);
    void fnBuyLabSuccessCard(engine::Node* sender, void* data);
    void fnBuyLabSuccessCoupon(engine::Node* sender, void* data);
    void CBGoPremiumShop(engine::Node* sender, void* data);

    // --- message-box callbacks ---
    void fnUpgradeYes(engine::Node* sender, void* data);
    void fnBuyMaterialYes(engine::Node* sender, void* data);

    tagUPGRADEITEMINFO* getUpgradeInfo() const { return m_upgradeInfo; }
    void setUpgradeInfo(tagUPGRADEITEMINFO* entry) { m_upgradeInfo = entry; }
    const tagGOODSNEEDFORUPGRADEOBJ* getUpgradeNeedMat() const { return m_upgradeNeedMat; }
    void setUpgradeNeedMat(const tagGOODSNEEDFORUPGRADEOBJ* row) { m_upgradeNeedMat = row; }
    CZQBaseSpriteWnd* getScroll() const;
    engine::Node* getHaveCashLB() { return WndAtIndex(kHaveCash); }
    engine::Node* getHaveGoldLB() { return WndAtIndex(kHaveGold); }
    int getSelectedStat() const { return m_selectedStat; }
    int getFlag() const { return m_flag; }
    const std::string& getIconFile() const { return m_iconFile; }
    std::vector<VAZUpgradeNewScrollItem*> rows() const;
    // The guidance asks for the help page at the window's next opening.
    void setShowHelpAtNextOpen(bool on) { m_showHelpAtNextOpen = on; }
    bool getShowHelpAtNextOpen() const { return m_showHelpAtNextOpen; }

    std::string_view kindName() const override { return "VAZUpgradeNewWnd"; }

private:
    bool m_showHelpAtNextOpen = false;
    void setStatRow(int stat, bool selected);
    int labEvent(const stWndEventPrc& event);
    void labStart();
    void askPremiumShop(int vip);
    int runningCount() const;
    void fnFlightLanded(engine::Node* copy);
    void fnFlightDone();

    tagUPGRADEITEMINFO* m_upgradeInfo = nullptr;  // an entry of the upgrade data's list
    const tagGOODSNEEDFORUPGRADEOBJ* m_upgradeNeedMat = nullptr;
    int m_selectedStat = -1;
    int m_flag = kUpgradeTab;
    std::string m_iconFile;
    int m_buyMaterial = -1;
    int m_buyCount = 0;
    bool m_flying = false;
    int m_flightsLeft = 0;
    const tagLABORATORYDATA* m_labData = nullptr;  // a row of the laboratory data
    int m_premiumVip = 0;
};
