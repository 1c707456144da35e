#pragma once
// The small help popup of five panels: the tooltip of a monthly mission with a way to where it is
// done, the paged help texts of "Data/HelpData.csv" that several features open by page, the
// ranking help, the point magnification help and the NPC billboard tooltip. Built hidden at game
// start; every show registers its close control for the back key.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CsvReader;
struct tagMONTHEVENTMISSION;
struct tagMONTHLYEVENTMISSION2SERVERDATAP;

// One picture and text of a help page.
struct tagHELPBASICDATA {
    uint16_t frame = 0;
    int text = 0;
    std::string sprite;
};

// One help page (a row of "Data/HelpData.csv").
struct tagHELPDATA {
    uint16_t index = 0;
    uint16_t prevPage = 0;
    uint16_t nextPage = 0;
    int title = 0;
    std::vector<tagHELPBASICDATA> elements;  // at most three are shown
    int prevText = 0;
    int nextText = 0;
    int buttonType = 0;  // 1 one button, 2 two buttons, else none
    int prevAction = 0;  // with no page: 0 closes, 4 opens the pet hotel and its collection
    int nextAction = 0;
};

class VAZMonthlyEventMissionHelp : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Event3_tooltip.UI".
    enum Ctrl {
        kTitle = 10,        // label: the title
        kClose = 11,        // button: hides
        kPanelHelp = 5,     // image: mission tooltip and help panel
        kPicture1 = 12,     // image: first of three pictures (12 to 14)
        kPicture3 = 14,
        kText1 = 15,        // label: first of three texts (15 to 17)
        kText3 = 17,
        kLeft = 18,         // button: help prev step, tooltip left button; label 19
        kLeftLabel = 19,
        kRight = 20,        // button: help next step, tooltip right button; label 21
        kRightLabel = 21,
        kPanelRank = 22,    // image: ranking help panel
        kMileage = 29,      // button: with the ranking help, the event window's mileage tab
        kCloseRank = 31,    // button: hides
        kPanelGarden = 33,  // image: secret garden auto-play panel
        kGardenShop = 40,   // button: the premium shop's package tab
        kGardenAd = 42,     // button: a video for more auto-play; grey when none can show
        kGardenText = 43,   // label: text 3652
        kCloseStack = 44,   // button: hides; the back key presses it
        kCloseOther = 49,   // button: hides
        kSingle = 50,       // button: help prev step; label 51
        kSingleLabel = 51,
        kPanelBillboard = 52,  // image: NPC billboard panel
        kBillboardText = 56,   // label: text 3660
        kBillboardPic1 = 57,   // image: billboard frame 0
        kBillboardShop = 59,   // button: hides and runs the billboard callback
        kCloseBillboard = 61,  // button: hides
        kBillboardPic2 = 66,   // image: billboard frame 1
        kBillboardPic3 = 67,   // image: billboard frame 2
        kPanelBuff = 69,       // image: magnification buff panel
        kBuffText = 73,        // label: text 3688 or 3689
        kBuffShop = 76,        // button: the premium shop of the buff
        kCloseBuff = 78,       // button: hides
    };
    static constexpr const char* kLayout = "Data/UI/Event3_tooltip.UI";
    static constexpr const char* kHelpTable = "Data/HelpData.csv";
    static constexpr int kIndex = 274;

    VAZMonthlyEventMissionHelp();
    ~VAZMonthlyEventMissionHelp() override;

    static VAZMonthlyEventMissionHelp* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow_HelpData(bool show, int page);
    void setMonthlyEventMissionHelpShow(bool show, tagMONTHEVENTMISSION* mission);
    void setMonthlyEventType2MissionHelpShow(bool show, tagMONTHLYEVENTMISSION2SERVERDATAP* slot);
    // State 0 offers the shop and a video, state 1 only the close button.
    void setShow_SecretGarden_AutoPlay(bool show, int state);
    void setMonthlyEventRankHelpShow(bool show);
    void setMonthlyEventMagnificationBuffShow(bool show);
    void setShow_BillboardShow(bool show, int npc, engine::Ref* target, engine::SEL_CallFunc callback);
    bool fnSettingUI(int page);

    // The help pages of a parsed table, replacing the ones read.
    void readHelpRows(const CsvReader& csv);
    const std::vector<std::unique_ptr<tagHELPDATA>>& pages() const { return m_pages; }
    const tagHELPDATA* currentPage() const { return m_page; }

    std::string_view kindName() const override { return "VAZMonthlyEventMissionHelp"; }

private:
    void ensureLayout();
    void showPanel(int panel);
    void registerClose();
    void step(uint16_t page, int action);
    void tooltipButton(bool right);
    void gardenAd();
    void showTooltip(int kind);

    std::vector<std::unique_ptr<tagHELPDATA>> m_pages;
    const tagHELPDATA* m_page = nullptr;
    tagMONTHEVENTMISSION* m_mission = nullptr;
    tagMONTHLYEVENTMISSION2SERVERDATAP* m_slot = nullptr;
    bool m_rankHelp = false;
    engine::Ref* m_billboardTarget = nullptr;
    engine::SEL_CallFunc m_billboardCallback = nullptr;
};
