#pragma once
// The settings pages popup: the language list and the push-category list, each on its own page
// of one window that the settings window opens on the page it wants.
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;

enum eDEVICE_CHANGE : int {
    DEVICE_CHANGE_NONE = 0,      // hidden
    DEVICE_CHANGE_LANGUAGE = 6,  // the language list
    DEVICE_CHANGE_PUSH = 7,      // the push-category list
};

class VAZDeviceChangeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Game_option_popup.UI".
    enum Ctrl {
        kLanguagePanel = 3,   // image: the language page
        kLanguageList = 6,    // optimised list of the language rows
        kClose = 8,           // button: closes (the back key presses it too)
        kUnusedPanelA = 9,    // image: a page the settings never open, kept hidden
        kUnusedPanelB = 19,   // image: the same
        kUnusedPanelC = 30,   // image: the same
        kPushPanel = 49,      // image: the push page
        kPushList = 54,       // optimised list of the push rows
    };
    // Row templates inside the lists.
    enum RowTemplate {
        kLanguageRow = 2,  // a VAZLanguageScrollItem
        kPushRow = 3,      // a VAZPushScrollItem
    };
    static constexpr const char* kLayout = "Data/UI/Game_option_popup.UI";
    static constexpr int kIndex = 257;
    static constexpr unsigned kLanguageRows = 10;
    // The first six push categories; the seventh keeps its stored value.
    static constexpr unsigned kPushRows = 6;

    VAZDeviceChangeWnd();
    ~VAZDeviceChangeWnd() override;

    // The window of the running controller, or null.
    static VAZDeviceChangeWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Shows a page (6 or 7) or hides the window (show false).
    void SetShow(bool show, eDEVICE_CHANGE page);
    eDEVICE_CHANGE getPage() const { return m_page; }
    CZQScrollWnd_Optimization* getLanguageList() const { return m_languageList; }
    CZQScrollWnd_Optimization* getPushList() const { return m_pushList; }

    std::string_view kindName() const override { return "VAZDeviceChangeWnd"; }

private:
    void showOnly(int panel);

    CZQScrollWnd_Optimization* m_languageList = nullptr;  // children of the window
    CZQScrollWnd_Optimization* m_pushList = nullptr;
    eDEVICE_CHANGE m_page = DEVICE_CHANGE_NONE;
};
