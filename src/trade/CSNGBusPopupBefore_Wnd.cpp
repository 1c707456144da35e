/*
 * Counts down to the bus's return and sells an early return for time coupons. setshow_PopupBefore
 * stores the three goods, draws them and starts a timer; each tick works out the seconds left, the
 * price and both labels, and closes the popup when the time is up. A release on the call-back
 * button leads through the coupon check and the charge prompt to CBCompletedSoon, which asks the
 * server and then moves the stored departure time. The shared state is m_price, written by tick
 * and read by EventPro.
 */
#include "trade/CSNGBusPopupBefore_Wnd.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "trade/CSNGTouristBusWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kNpcPicture = "NPC050.spr";
constexpr float kTickSeconds = 0.8f;
constexpr int kTimeCoupons = 72;
constexpr int kChargeCoupons = 7;
constexpr const char* kCategory = "order";
constexpr const char* kCallBackCommand = "go_restart_time_bus_order";
// The item detail's title.
constexpr const char* kDetailTitle = "아이템 설명";

// Gives 0 when there is no player record, so callers need no null check of their own.
uint32_t departure()
{
    const UserData* record = cafereq::playerRecord();
    return record ? record->getTourBusTime() : 0;
}

} // namespace

CSNGBusPopupBefore_Wnd* CSNGBusPopupBefore_Wnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGBusPopupBefore_Wnd>(WndSlot::BusPopupBeforeWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGBusPopupBefore_Wnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGBusPopupBefore_Wnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    for (int i = kGoodsFirst; i <= kGoodsLast; ++i)
        if (CZQBaseSpriteWnd* goods = WndAtIndex(i))
            goods->setIsEnable(true);
    return true;
}

void CSNGBusPopupBefore_Wnd::setshow_PopupBefore(bool show, ObjData* a, ObjData* b, ObjData* c)
{
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (CZQBaseSpriteWnd* npc = WndAtIndex(kNpc); npc && !npc->getWndSprite())
        npc->setWndImage(kNpcPicture, 0, false);
    if (show) {
        ObjData* goods[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            // Stored before the checks below, so a null good empties its slot and getGoods gives
            // null for it, even when no picture can be drawn.
            m_goods[i] = goods[i];
            CZQBaseSpriteWnd* image = WndAtIndex(kGoodsFirst + i);
            if (!goods[i] || !image || !CZQObjectInfo::_sm_SharedGameObjInfo)
                continue;
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods[i]->getType(), goods[i]->getSubtype());
            if (!file.empty())
                image->setWndImage(file.c_str(), goods[i]->getSpriteframe(), true);
        }
        schedule(engine::schedule_selector(&CSNGBusPopupBefore_Wnd::tick), kTickSeconds);
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        // Shown before the first tick on purpose: tick(0) fills the labels at once, and if the bus
        // is already back it hides the popup again. The other way round, that hide would be undone
        // here.
        setVisible(true);
        tick(0);
        return;
    }
    unschedule(engine::schedule_selector(&CSNGBusPopupBefore_Wnd::tick));
    setVisible(false);
}

void CSNGBusPopupBefore_Wnd::tick(float)
{
    // Seconds until the return, signed. With an away time of 3600, a bus that left 3000 seconds
    // ago has -3000 + 3600 = 600 left; at 0 or below the popup closes itself and the timer stops
    // with it.
    const int64_t s = server_time::remaining(server_time::serverNow(), departure()) + CSNGTouristBusWnd::kAwaySeconds;
    if (s <= 0) {
        setshow_PopupBefore(false, nullptr, nullptr, nullptr);
        return;
    }
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // The price follows the time left, so it is worked out again at each tick; without tables it
    // is 0.
    m_price = tables ? tables->getNeedRibbonAtOrderTime(static_cast<int>(s)) : 0;
    setLabel(kTime, CSNGTouristBusWnd::leaveTimeText(s));
    if (CZQLabelTTFWnd* price = label(kPrice))
        price->setInt(m_price);
}

int CSNGBusPopupBefore_Wnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_BEGAN) {
        // Image 54 gives 0 and image 56 gives 2. Other controls fall outside that range, where
        // getGoods returns null and the press does nothing.
        const int i = event.index - kGoodsFirst;
        if (ObjData* goods = getGoods(i))
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->PopUp_Detail(goods, event.point, false, kDetailTitle);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: setshow_PopupBefore(false, nullptr, nullptr, nullptr); break;
    case kCallBack:
        // The price is kept as a number: the label is only its picture.
        if (CZQWndControler* c = CZQWndControler::sharedUIController(); c && c->fnCheckCashGold(kTimeCoupons, m_price))
            shopApi().VAZCharge.fnChargeShow(true, kChargeCoupons, m_price, this,
                                             engine::callfuncND_selector(&CSNGBusPopupBefore_Wnd::CBCompletedSoon),
                                             nullptr);
        break;
    default: break;
    }
    return 1;
}

void CSNGBusPopupBefore_Wnd::CBCompletedSoon(engine::Node*, void*)
{
    CurlApi api;
    RequestParams params(cafereq::playerCafeId());
    // Without the server's result 1 nothing changes: the bus stays away and the popup stays open.
    if (!api.easyCmdCurlByPost(kCategory, kCallBackCommand, params.text(), false) || api.getResult() != 1)
        return;
    // Backdated by the whole away time, so the sum in tick comes to 0 and the bus counts as back
    // from this moment.
    if (UserData* record = cafereq::playerRecord())
        record->setTourBusTime(server_time::serverNow() - static_cast<uint32_t>(CSNGTouristBusWnd::kAwaySeconds));
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        if (auto* bus = dynamic_cast<CSNGCatInnerTourBusObj*>(objects->getInnerObj_atId(CSNGCatInnerTourBusObj::kServerId)))
            bus->setStartDriving(false);
    setshow_PopupBefore(false, nullptr, nullptr, nullptr);
    CZQOrvaneLog::instance().SendLog(kCategory, kCallBackCommand, "");
}
