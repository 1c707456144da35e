/*
 * Runs a single popup that serves as language page or push page, depending on the value given to
 * SetShow. Reading the layout calls getReadChildWnd, which makes the controls and records the two
 * list pointers. SetShow therefore makes sure the layout was read before it picks a list, then
 * shows one panel, fills the list and registers the close button. A release on that button comes
 * back through EventPro, which hides the window again.
 */
#include "hud/VAZDeviceChangeWnd.h"

#include "hud/VAZLanguageScrollItem.h"
#include "hud/VAZPushScrollItem.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

VAZDeviceChangeWnd::VAZDeviceChangeWnd() = default;
VAZDeviceChangeWnd::~VAZDeviceChangeWnd() = default;

VAZDeviceChangeWnd* VAZDeviceChangeWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZDeviceChangeWnd>(WndSlot::DeviceChangeWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZDeviceChangeWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_BUTTON:
    case WND_KIND_IMAGE:
    case WND_KIND_LABELTTF: return makeControl(kind);
    // The row class depends on the template's index, and an unknown index gets a plain window
    // instead of null. Rows are made directly and not through makeControl, so their kind is set by
    // hand.
    case WND_KIND_SCROLLITEM: {
        CZQBaseSpriteWnd* row = nullptr;
        if (index == kLanguageRow)
            row = new VAZLanguageScrollItem();
        else if (index == kPushRow)
            row = new VAZPushScrollItem();
        else
            row = new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    // The list pointers stay null until the layout has been read, and also when the control is not
    // the expected list class, so SetShow tests them before use.
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kLanguageList)
            m_languageList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kPushList)
            m_pushList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    default: return nullptr;
    }
}

bool VAZDeviceChangeWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Set only after the base read succeeded; a failed read returns before the window becomes a
    // popup.
    setType(WND_TYPE_POPUP);
    return true;
}

// Goes through all five panels and skips those the layout lacks. Passing a panel outside this set
// would hide them all.
void VAZDeviceChangeWnd::showOnly(int panel)
{
    for (int p : {kLanguagePanel, kUnusedPanelA, kUnusedPanelB, kUnusedPanelC, kPushPanel})
        if (CZQBaseSpriteWnd* w = WndAtIndex(p))
            w->setVisible(p == panel);
}

void VAZDeviceChangeWnd::SetShow(bool show, eDEVICE_CHANGE page)
{
    if (!show) {
        m_page = DEVICE_CHANGE_NONE;
        setVisible(false);
        return;
    }
    // A hidden window reads its layout on its first show; the lists exist only after that.
    if (!getPreLoad()) {
        // Showing and hiding in one go triggers the read without leaving the window open, so the
        // panels can be switched before it is really shown.
        setVisible(true);
        setVisible(false);
    }
    CZQScrollWnd_Optimization* list = nullptr;
    unsigned rows = 0;
    if (page == DEVICE_CHANGE_LANGUAGE) {
        showOnly(kLanguagePanel);
        list = m_languageList;
        rows = kLanguageRows;
    } else if (page == DEVICE_CHANGE_PUSH) {
        showOnly(kPushPanel);
        list = m_pushList;
        rows = kPushRows;
    } else {
        // Any other page, DEVICE_CHANGE_NONE included, leaves the visibility, the panels and
        // m_page as they were.
        return;
    }
    m_page = page;
    if (list) {
        // The count is set before the update, which builds on it: 10 rows for languages, 6 for
        // push categories.
        list->settotalItemCount(rows);
        list->updateScrollWnd(true, 0);
    }
    // Registers the close button's release as this window's way to close, so the back key ends in
    // the same EventPro branch as a tap.
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int VAZDeviceChangeWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kClose)
        SetShow(false, DEVICE_CHANGE_NONE);
    return 1;
}
