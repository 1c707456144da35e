/*
 * Applies the server's answer to an order completed by watching an ad. A failure reloads the
 * orders; a success updates the guest, missions and quests first, and then looks for a reward to
 * show and log.
 */
#include "trade/AdOrderAnswer.h"

#include "app/AppApi.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "guests/CZQGuestMgr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"

namespace {
constexpr int kDailyOrder = 1;
constexpr int kMonthType2Order = 1, kMonthType2Ad = 14;
constexpr int kMonthOrder = 1, kMonthAd = 18;
constexpr int kVillageOrderAny = 68;
} // namespace

std::optional<AdOrderReward> takeAdOrderAnswer(const std::string& answer, int guestIndex, bool passed)
{
    // Cleared before the answer is examined, so the flag is reset on failure as well.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    AnswerDocument doc;
    doc.parseFromFirstTag(answer.c_str());
    AnswerDocument::Node* root = doc.top();
    // Success needs all three: the request passed, the answer has a root node, and its result is
    // 1.
    if (!passed || !root || doc.result(0) != 1) {
        if (guests)
            guests->multy_get_cafe_order();
        return std::nullopt;
    }
    if (guests) {
        guests->setADView(true);
        guests->complete_cafe_ad_npc_get_out(guestIndex);
    }
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyOrder, 1);
    auto& month = eventsApi().CZQMonthEventAdmin;
    month.fnType2CurrentMissionCountUp(kMonthType2Order, 1, 0);
    month.fnType2CurrentMissionCountUp(kMonthType2Ad, 1, 0);
    month.fnCurrentMissionCountUp(kMonthOrder, 1, 0, 0, 0, 0, 0);
    month.fnCurrentMissionCountUp(kMonthAd, 1, 0, 0, 0, 0, 0);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageOrderAny, 0, 0, 0, 0, 0, 0, 0);
    // Without the reward node the answer names no reward: the order's gold is no reward kind.
    AnswerDocument::Node* node = root->first_node("CAD");
    // The order is already counted and the guest sent out by now, so an empty return does not by
    // itself mean failure.
    if (!node)
        return std::nullopt;
    AdOrderReward reward;
    reward.kind = attributeAs<int>(node, "T");
    // The answer supplies just the kind; the count is looked up from it on this side.
    reward.count = shopApi().ZQAd.fnUnityAdsCafeOrderRewardCount(reward.kind);
    questsApi().CSNGVillageQuestRewardPopupWnd.setShow_ADViewReward(true, reward.kind, reward.count);
    CZQOrvaneLog::instance().SendLog("order", "complete_cafe_ad",
                                     "ADT:" + std::to_string(reward.kind) + "; ADC:" + std::to_string(reward.count));
    return reward;
}
