/*
 * Hosts the storage picker and the price pane and opens or closes both together for one slot
 * position. setShowFor notes the position and calls setShow, which reads the layout if needed,
 * switches the panes and then the popup itself. The panes are created during the layout load, so
 * their getters return null until then and callers have to test them.
 */
#include "trade/CSNGAddSellStandWnd.h"

#include "trade/CSNGAddWnd_Sell.h"
#include "trade/CSNGAddWnd_Stroage.h"
#include "trade/VAZCalculator.h"
#include "ui/CZQWndControler.h"

CSNGAddSellStandWnd* CSNGAddSellStandWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAddSellStandWnd>(WndSlot::AddSellStandWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGAddSellStandWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BASE && index == kStoragePane) {
        m_storage = new CSNGAddWnd_Stroage();
        m_storage->setWindType(WND_KIND_BASE);
        return m_storage;
    }
    if (kind == WND_KIND_BASE && index == kSellPane) {
        m_sell = new CSNGAddWnd_Sell();
        m_sell->setWindType(WND_KIND_BASE);
        return m_sell;
    }
    return makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGAddSellStandWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the engine node and skips any override, so a freshly
    // read popup starts hidden without running show logic.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGAddSellStandWnd::setShowFor(bool show, int position)
{
    // On closing, the position is left to setShow, which clears it once the popup is really
    // hidden.
    if (show)
        m_position = position;
    setShow(show);
}

void CSNGAddSellStandWnd::setShow(bool show)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    // While the keypad is visible the call changes neither the panes, the visibility nor the
    // position. This holds for closing too, so the price pane stays up under an open keypad.
    if (const VAZCalculator* keypad = VAZCalculator::shared(); keypad && keypad->isVisible())
        return;
    if (m_storage)
        m_storage->setWnd(show);
    if (m_sell)
        m_sell->setWnd(show);
    setVisible(show);
    if (show) {
        // Registers the close button with the same index and message that EventPro treats as a
        // close.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    } else {
        m_position = 0;
    }
}

int CSNGAddSellStandWnd::EventPro(stWndEventPrc event)
{
    // Presses and moves are reported as handled without any effect; the buttons act on release.
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kClose) {
        setShow(false);
    } else if (event.index == kHelp) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
    }
    return 1;
}
