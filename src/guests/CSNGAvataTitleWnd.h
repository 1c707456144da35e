#pragma once
// The title window: the cafe titles in three tabs, the chosen title's badge, name, explanation
// and buff lines, and the button that wears an earned title.
#include "guests/TitleBadge.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;

class CSNGAvataTitleWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/avata_title.UI".
    enum Ctrl {
        kTitleList = 1,      // optimised list of the titles, row 0 wears none
        kTitleRow = 2,       // row template of list 1 (CSNGAvataTitleListItemWnd)
        kBadgeHost = 4,      // image: host of the title badge
        kExplain = 5,        // label: what the title gives
        kName = 8,           // label: the title's name
        kBuffList = 10,      // optimised list of the chosen title's buff lines
        kClose = 14,         // button: closes (the back key presses it too)
        kWear = 16,          // button: wears the chosen title
        kBuffRow = 18,       // row template of list 10 (CSNGAvataTitleInfoItemWnd)
        kTabGroup = 19,      // radio group of the tabs
        kTab0 = 20,          // radio: titles of category 0
        kTab1 = 21,          // radio: categories 1 and 2
        kTab3 = 22,          // radio: category 3
        kClose2 = 24,        // button: closes
    };
    // Language texts.
    enum Text {
        kTextNoTitleRow = 12500,     // row 0
        kTextNoTitleExplain = 11987, // label 5 without a title
        kTextNoTitleName = 11988,    // label 8 without a title
    };
    static constexpr const char* kLayout = "Data/UI/avata_title.UI";
    static constexpr int kIndex = 233;
    // A title has at most this many buff lines.
    static constexpr int kMaxBuffLines = 3;

    CSNGAvataTitleWnd();
    ~CSNGAvataTitleWnd() override;

    // The window of the running controller, or null.
    static CSNGAvataTitleWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow_AvataTitle(bool show);
    // Refills the title list of the current tab and shows the chosen title.
    void setting_TitleList();
    // Shows a title (0: none) and makes it the chosen one.
    void setting_Explain(int titleIndex);
    void setting_TitleImage(engine::Node* host);
    void setTitleImage_VisibleControll(bool visible);
    // Hides the selection marks of every bound title row.
    void setting_TitleListScroll_SelectImageOff();

    // The text of a title row: its name with the target text filled in, through the checked
    // formatter; empty when the name is not a fitting format.
    static std::string titleRowText(int titleIndex);

    int getCurrentTap() const { return m_currentTap; }
    void setCurrentTap(int tab) { m_currentTap = tab; }
    int getSelectTitleIndex() const { return m_selectTitleIndex; }
    void setSelectTitleIndex(int title) { m_selectTitleIndex = title; }
    CZQScrollWnd_Optimization* getTitleList() const { return m_titleList; }
    void setTitleList(CZQScrollWnd_Optimization* list) { m_titleList = list; }
    CZQScrollWnd_Optimization* getInfoList() const { return m_infoList; }
    void setInfoList(CZQScrollWnd_Optimization* list) { m_infoList = list; }
    CZQImageWnd* getTitleImage() const { return m_titleImage; }
    void setTitleImage(CZQImageWnd* image) { m_titleImage = image; }
    CZQLabelTTFWnd* getTitleNameLB() const { return m_titleNameLB; }
    void setTitleNameLB(CZQLabelTTFWnd* label) { m_titleNameLB = label; }
    CZQLabelTTFWnd* getTitleMainExplainLB() const { return m_titleMainExplainLB; }
    void setTitleMainExplainLB(CZQLabelTTFWnd* label) { m_titleMainExplainLB = label; }
    const TitleBadge& getBadge() const { return m_badge; }

    std::string_view kindName() const override { return "CSNGAvataTitleWnd"; }

private:
    void setTab(int tab);

    int m_currentTap = 0;
    int m_selectTitleIndex = 0;
    // Children of the window.
    CZQScrollWnd_Optimization* m_titleList = nullptr;
    CZQScrollWnd_Optimization* m_infoList = nullptr;
    CZQImageWnd* m_titleImage = nullptr;
    CZQLabelTTFWnd* m_titleNameLB = nullptr;
    CZQLabelTTFWnd* m_titleMainExplainLB = nullptr;
    TitleBadge m_badge;
};
