// The player object's sell-stand purchases: one more stand slot, and the end of the
// advertisement wait. Both change the record only through the answer's User node.
#include "app/AppApi.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "sell_stand";
constexpr const char* kCmdSlot = "add_sell_stand_slot";
constexpr const char* kCmdComputerSlot = "add_sell_stand_npc_slot";
constexpr const char* kCmdAdWait = "update_ad_time_with_ribbon";
// The computer-run stand's cafe, and the stand object the own slot is bought for.
constexpr long kComputerCafe = 1;
constexpr int kStand[3] = {42, 8, 0};
// Time coupons, and the charge prompt's kind that spends them to end a wait.
constexpr int kTimeCoupons = 72;
constexpr int kChargeUseCoupon = 7;

bool visitingComputerStand(const CSNGUser& user)
{
    if (!playersvc::onFriendMap())
        return false;
    const CSNGFriendMgr* friends = user.getFriendMgr();
    const CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr;
    return info && info->getCafeId() == kComputerCafe;
}

} // namespace

void CSNGUser::add_sell_stand_slot()
{
    const bool computer = visitingComputerStand(*this);
    if (m_slotCommand || !playersvc::gate("CSNGUser:add_sell_stand_slot"))
        return;
    RequestParams p(playersvc::cafeId());
    if (!computer)
        p.add(kStand[0]).add(kStand[1]).add(kStand[2]);
    m_slotCommand = computer ? kCmdComputerSlot : kCmdSlot;
    playersvc::sendAsync(kCategory, m_slotCommand, p, this,
                         httpresponse_selector(&CSNGUser::add_sell_stand_slot_From_Server),
                         "CSNGUser::add_sell_stand_slot_From_Server");
}

void CSNGUser::add_sell_stand_slot_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const char* command = m_slotCommand;
    m_slotCommand = nullptr;
    if (!reply.succeeded() || !command)
        return;
    playersvc::log(kCategory, command, "");
    if (engine::Node* stand = tradeApi().CSNGSellStandWnd.getShownStand())
        tradeApi().CZQWndControler.setShow_SellStandWnd(stand);
}

void CSNGUser::update_ad_time_with_ribbon()
{
    const int price = fnReAdvertisingCash();
    if (getSellStand_AD_Remaining_Time() <= 0 || price <= 0)
        return;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (!c || !c->fnCheckCashGold(kTimeCoupons, price))
        return;
    shopApi().VAZCharge.fnChargeShow(true, kChargeUseCoupon, price, this,
                                     engine::callfuncND_selector(&CSNGUser::fnEndAdWait), nullptr);
}

void CSNGUser::fnEndAdWait(engine::Node*, void*)
{
    if (!playersvc::gate("CSNGUser:update_ad_time_with_ribbon"))
        return;
    playersvc::sendAsync(kCategory, kCmdAdWait, RequestParams(playersvc::cafeId()), this,
                         httpresponse_selector(&CSNGUser::update_ad_time_with_ribbon_From_Server),
                         "CSNGUser::update_ad_time_with_ribbon_From_Server");
}

void CSNGUser::update_ad_time_with_ribbon_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    playersvc::log(kCategory, kCmdAdWait, "");
    // The record's new start came with the answer; the open countdown ends with it.
    tradeApi().CZQWndControler.setAdTime(0);
}
