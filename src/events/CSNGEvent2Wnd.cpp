/*
 * Points the inherited event window at the manager's second event: the overridden getters supply
 * that record and its type, and drawTypePage picks the page for the type, drawing nothing for a
 * type outside its lists.
 */
#include "events/CSNGEvent2Wnd.h"

#include "events/CSNGEventMgr.h"
#include "hud/HudApi.h"
#include "ui/CZQWndControler.h"

CSNGEvent2Wnd* CSNGEvent2Wnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGEvent2Wnd>(WndSlot::Evnet2Wnd) : nullptr;
}

const EventDataItem* CSNGEvent2Wnd::eventData() const { return CSNGEventMgr::getInstance()->getEventData2(); }
int CSNGEvent2Wnd::eventType() const { return CSNGEventMgr::getInstance()->getnEventType2(); }

void CSNGEvent2Wnd::setShow_Event(bool show)
{
    CSNGEventWnd::setShow_Event(show);
    // Runs after the base call, so an opened window starts with the reward list hidden; closing
    // leaves it to the base.
    if (show)
        setShown(kRewardList, false);
}

void CSNGEvent2Wnd::drawTypePage(int type, const EventDataItem& item)
{
    // Every bonus type holds its value on the bonus picture here.
    if (type == 1 || type == 2 || type == 10)
        drawBonusPage(item, kBonusImage);
    else if (type == 3 || type == 5)
        drawGaugePage(item);
    else if (type == 4 || type == 6)
        drawRankingPage(kHeader4);
}

void CSNGEvent2Wnd::openRewardList() { hudApi().CSNGRewardListWnd.setShow_RewardList_For_EventRanking(true); }
