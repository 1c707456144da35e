/*
 * Shows a small popup with two ways out and acts on the button released. setshow_PopupAfter reads
 * the layout on first use, registers the close button for the back key and switches visibility.
 * EventPro turns a release into a cancelled bus order followed by a close, or into a plain close.
 * The cancelling itself is left to CSNGTouristBusWnd.
 */
#include "trade/CSNGBusPopupAfter_Wnd.h"

#include "app/AppApi.h"
#include "trade/CSNGTouristBusWnd.h"
#include "ui/CZQWndControler.h"

namespace {
constexpr const char* kNpcPicture = "NPC050.spr";
}

CSNGBusPopupAfter_Wnd* CSNGBusPopupAfter_Wnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGBusPopupAfter_Wnd>(WndSlot::BusPopupAfterWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGBusPopupAfter_Wnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGBusPopupAfter_Wnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGBusPopupAfter_Wnd::setshow_PopupAfter(bool show)
{
    // On a friend's map a hide is ignored as well as a show.
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    // Set once: when the control already has a sprite, the picture is not loaded again.
    if (CZQBaseSpriteWnd* npc = WndAtIndex(kNpc); npc && !npc->getWndSprite())
        npc->setWndImage(kNpcPicture, 0, false);
    if (show)
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(show);
}

int CSNGBusPopupAfter_Wnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kLeave:
        if (CSNGTouristBusWnd* board = CSNGTouristBusWnd::shared())
            board->cancel_bus_order();
        setshow_PopupAfter(false);
        break;
    case kKeep:
    case kClose: setshow_PopupAfter(false); break;
    default: break;
    }
    return 1;
}
