#pragma once
// The cafe expansion popup: the cafe map grows in one of two directions, paid on the material tab
// (a player level, gold and up to two materials) or on the cash tab. The window only checks and
// shows; the storage manager sends the requests and its answer starts the countdown.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class ObjData;
struct CafeExpandRow;

class VAZNewCafeExtendWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Popup_extend_cafe.UI".
    enum Ctrl {
        kMaterialTabHit = 1,  // image: selects the material tab
        kDirectionText = 2,   // label: text 12017
        kFrame = 3,           // image: the material panel's frame, moved 45 points per hidden row
        kTitle = 16,          // label: text 106
        kSingle = 17,         // button: hidden; its place takes the one direction left
        kClose = 22,          // button: closes (the back key presses it too)
        kMaterial1Row = 23,   // image: material 1 (9/34/0)
        kMaterial2Row = 24,   // image: material 2 (9/34/1)
        kLevelRow = 25,       // image: the player level needed
        kMaterial1Picture = 28,
        kMaterial2Picture = 29,
        kLevelIcon = 30,      // image: "drop_icon.spr" frame 13
        kMaterial1Owned = 43, // labels: owned and needed counts of material 1 and 2
        kMaterial1Need = 44,
        kMaterial2Owned = 45,
        kMaterial2Need = 46,
        kMaterial1Buy = 54,   // button: buys material 1's shortage with ribbons
        kMaterial1Price = 55, // label: its ribbon price
        kMaterial2Buy = 56,   // button: the same for material 2
        kMaterial2Price = 57,
        kMaterial1Check = 61, // images: the requirement of the row is met
        kMaterial2Check = 62,
        kLevelCheck = 63,
        kGoldRow = 64,        // image: the gold needed
        kGoldIcon = 65,       // image: "drop_icon.spr" frame 0
        kGoldCheck = 71,
        kLeft = 72,           // button: expands in direction 1
        kLeftSize = 73,       // label: "H X W-1", the size after it
        kRight = 74,          // button: expands in direction 0
        kRightSize = 75,      // label: "H-1 X W"
        kGoldOwned = 80,      // label: the player's gold
        kLevelText = 87,      // label: text 74 with the level needed
        kMaterial1Guide = 88, // button, icon, caption: material 1's bookmark
        kMaterial1GuideIcon = 89,
        kMaterial1GuideCaption = 90,
        kMaterial2Guide = 91, // button, icon, caption: material 2's bookmark
        kMaterial2GuideIcon = 92,
        kMaterial2GuideCaption = 93,
        kTabMaterialMark = 94, // image: frame 1 on the material tab, 0 on the cash tab
        kTabMaterial = 95,     // image: frame 1 (of two) on the material tab, 0 on the cash tab
        kMaterialCaption = 96, // label: text 12015
        kCashTabHit = 97,      // image: selects the cash tab
        kCashPanel = 98,       // image: the cash row
        kCashIcon = 99,        // image: "drop_icon.spr" frame 8
        kCashOwned = 101,      // label: the player's cash
        kCashNeed = 102,       // label: the row's Cash
        kCashCheck = 103,
        kCashText = 104,       // label: text 12018
        kTabCashMark = 105,    // image: frame 0 on the material tab, 1 on the cash tab
        kTabCash = 106,        // image: frame 0 on the material tab, 1 (of two) on the cash tab
        kCashCaption = 107,    // label: text 12016
        kTabMaterialOn = 108,  // image: shown on the material tab
        kTabCashOn = 109,      // image: shown on the cash tab
        kGoldNeed = 110,       // label: "/ gold"
        kSteps = 113,          // label: "expansions done / 20"
    };
    enum Text {
        kTextLevel = 74,          // "%d": the player level needed
        kTextConfirmTitle = 133,
        kTextConfirmBody = 105,
        kTextTitle = 106,         // also the title of the running-expansion notice
        kTextBuyTitle = 2888,
        kTextBuyBody = 114,
        kTextMaterials = 12015,
        kTextCash = 12016,
        kTextDirection = 12017,
        kTextCashHint = 12018,
        kTextRunning = 12019,     // an expansion runs or waits to be finished
        kTextFull = 12040,        // the map has its full size
    };
    static constexpr const char* kLayout = "Data/UI/Popup_extend_cafe.UI";
    static constexpr int kIndex = 281;

    // The shown cafe's map terms: W the whole half width, H the half height.
    struct MapTerms {
        int W = 0;
        float H = 0.0f;
        bool full() const { return H > 20.0f && W > 15; }
    };
    static MapTerms mapTerms();

    VAZNewCafeExtendWnd();
    ~VAZNewCafeExtendWnd() override;

    // The window of the running controller, or null.
    static VAZNewCafeExtendWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens with the checks, or closes; every call stores the player's level for the minimap.
    void fnNewCafeExtendShow(bool show);
    void fnLeftSlotSetting();
    void fnRightSlotSetting();
    void fnChoiceTap(bool materialTab);
    void fnBtnSetting();
    // Yes-callbacks of the message boxes.
    void fnExtendItemCharge(engine::Node* node, void* data);
    void fnExtendSuccessLeft(engine::Node* node, void* data);
    void fnExtendSuccessRight(engine::Node* node, void* data);

    // The storage manager's expansion answer: layer 0 waits for the new strip, the countdown
    // starts and the outside objects and background follow.
    static void fnExpendCafeMapComplete();

    bool getMaterialShort() const { return m_materialShort; }
    bool getCashShort() const { return m_cashShort; }
    bool getMaterialTab() const { return m_materialTab; }
    const CafeExpandRow* getRow() const { return m_row; }

    std::string_view kindName() const override { return "VAZNewCafeExtendWnd"; }

private:
    void close();
    void fillMaterial(int k);
    void askBuy(int k);
    void guideJump(int k);
    void expand(int direction);

    const CafeExpandRow* m_row = nullptr;  // a row of the tables, not owned
    bool m_materialShort = false;
    bool m_cashShort = false;
    bool m_materialTab = true;
    // The pending ribbon purchase, cleared once handed on.
    ObjData* m_buyItem = nullptr;
    int m_buyMissing = 0;
};
