#pragma once
// The facility upgrade window, on its upgrade tab: the list of upgradable machines and outside
// buildings, the shown object's level and four stats (one selected to rise next, the locked ones
// with the level they wait for), the materials and gold of the next step with the buy buttons of
// what is short, and the upgrade with its flight of materials into the object's icon. The upgrade
// data sends the requests; this window reads it and is refreshed by the answers.
//
// Its rows: VAZUpgradeNewScrollItem (VAZUpgradeNewScrollItem.cpp).
#include <array>
#include <string>
#include <vector>

#include "outside/ZQUpgradeObjectData.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;
class ObjData;
class VAZUpgradeNewScrollItem;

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
    // A row was released: its entry becomes the shown one.
    void fnChooseEntry(int index);
    // --- the flight of the materials after an upgrade answer ---
    void fnUpgradeEffect();
    bool getFlying() const { return m_flying; }
    // The seconds of the flight of copy k (0 first) to the icon, its start x and the first's.
    static float flightTime(float targetX, float startX, float firstStartX);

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

    std::string_view kindName() const override { return "VAZUpgradeNewWnd"; }

private:
    void setStatRow(int stat, bool selected);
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
};
