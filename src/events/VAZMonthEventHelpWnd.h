#pragma once
// The monthly event's help pages: the current event's help picture, one frame a page, with a main
// and a second text per page. Opens by itself on a new event's first window, and on the event
// windows' help button.
#include "ui/CZQBaseSpriteWnd.h"

class VAZMonthEventHelpWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_event_help.UI".
    enum Ctrl {
        kMainText = 22,    // label: the page's main text
        kPicture = 50,     // image: the help picture, frame = page
        kForwardArrow = 51,  // image: hidden on the last page
        kBackArrow = 52,   // image: hidden on the first page
        kClose = 53,       // button: closes; the back key presses it
        kSecondText = 56,  // label: the page's second text, empty for id 0
        kCounter = 57,     // label: "%d / %d" page and pages
        kForward = 58,     // button: next page
        kBack = 59,        // button: previous page
        kHidden = 60,      // image: hidden by every page
    };
    static constexpr const char* kLayout = "Data/UI/popup_event_help.UI";
    static constexpr int kIndex = 272;

    static VAZMonthEventHelpWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventHelpWnd"; }

    void setShow(bool show);
    void fnSetPage(int step);
    int getPage() const { return m_page; }

private:
    int m_page = 0;
};
