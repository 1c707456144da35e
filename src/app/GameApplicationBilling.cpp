// The store purchase steps of GameApplication: the Java side runs a real-money purchase in the
// platform store and reports each step here; the game server registers, verifies, consumes or
// cancels the transaction, and its verdict goes back to the Java side.
#include "app/GameApplication.h"

#include <optional>
#include <string>

#include "app/CZQGameLayer.h"
#include "cafe/CafeRequest.h"
#include "data/CellConvert.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "net/RequestParams.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "shop/ShopApi.h"

namespace {

constexpr const char* kCategory = "bill";
constexpr const char* kRegist = "regist_bill";
constexpr const char* kVerify = "verify_bill";
constexpr const char* kConsume = "consume_bill";
constexpr const char* kCancel = "cancel_bill";

// Fixed fields the server reads around the store's values.
constexpr const char* kStoreName = "Yarrowin";
constexpr const char* kPlatform = "kakao";
constexpr const char* kRegistTail = "ETC";
// A cancel without the store's values names no purchase token.
constexpr const char* kNoToken = "0";

// Verdicts for the Java side.
constexpr const char* kAccepted = "Y";
constexpr const char* kRefused = "N";
constexpr const char* kNoAnswer = "E";

// The premium shop's cash tab: ribbons bought there on a friend's map go to that friend.
constexpr int kCashTab = 2;
// Monthly-event action of a verified purchase, counted at the screen centre.
constexpr int kMonthActionPurchase = 10;
const engine::Point kScreenCentre{400, 240};

// The server books a purchase once: 0, 2 and -2000 say it is already booked or was settled
// before. The store has taken the payment, so these count as verified; refusing them would
// cancel a purchase the player paid for and leave it undelivered.
bool verified(int result) { return result == 0 || result == 1 || result == 2 || result == -2000; }

const char* orEmpty(const char* text) { return text ? text : ""; }

// The Result of a command sent on the blocking road; nullopt when no answer passed the check.
std::optional<int> sendBlocking(CurlApi& api, const char* command, const RequestParams& params)
{
    if (!api.easyCmdCurlByPost(kCategory, command, params.text(), false))
        return std::nullopt;
    return clampTo<int>(api.getResult());
}

// The visited friend's cafe while the premium shop shows its cash tab there, else 0.
long giftTarget()
{
    CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer;
    if (!layer || !layer->getisFriendMap())
        return 0;
    const ShopApi::VAZInAppUINewLinks& shop = shopApi().VAZInAppUINew;
    if (!shop.isVisible() || shop.getCurrentTap() != kCashTab)
        return 0;
    const auto* visited = dynamic_cast<CSNGFriend*>(layer->getFriend());
    const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr;
    return info ? static_cast<long>(info->getCafeId()) : 0;
}

std::string attributeText(AnswerDocument::Node* node, const char* name)
{
    return node ? orEmpty(first_attributeChar(node, name)) : std::string();
}

} // namespace

void GameApplication::forgetBillTransaction()
{
    m_billTransactionId.clear();
    m_billAccountId.clear();
    m_billProductCode.clear();
}

// --- bill/regist_bill ------------------------------------------------------------------------

void GameApplication::registCall(const char* a, const char* b, const char* c, const char* d, const char* e,
                                 const char* f)
{
    RequestParams params(cafereq::playerCafeId());
    params.add(c).add(kStoreName).add(b).add(kPlatform).add(a).add(d).add(e).add(f).add(kRegistTail).add(giftTarget());
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kRegist, params);
    // A registration that failed answers on the verification's channel.
    if (!result) {
        SendVerify(kNoAnswer);
        return;
    }
    if (*result != 1) {
        SendVerify(kRefused);
        return;
    }
    const AnswerDocument answer(api.getResponseXml());
    AnswerDocument::Node* root = answer.top();
    AnswerDocument::Node* registration = root ? root->first_node("RegistResult") : nullptr;
    m_billTransactionId = attributeText(registration, "TID");
    m_billAccountId = attributeText(registration, "AID");
    m_billProductCode = orEmpty(b);
    CZQOrvaneLog::instance().SendLog(kCategory, kRegist, m_billProductCode);
    SendTID(m_billTransactionId.c_str(), b);
}

// --- bill/verify_bill ------------------------------------------------------------------------

void GameApplication::verifyCall(const char* a, const char* b, const char* c, const char* d, const char* e,
                                 const char* f, const char* g)
{
    // The store's values 2, 3 and 5 are not the server's.
    (void)b;
    (void)c;
    (void)e;
    RequestParams params(cafereq::playerCafeId());
    params.add(a).add(m_billAccountId).add(g).add(d).add(m_billTransactionId).add(CurlApi::base64_encode(orEmpty(f)));
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kVerify, params);
    // The consume or cancel below may forget the transaction.
    const std::string transaction = m_billTransactionId;
    const std::string product = m_billProductCode;
    if (!result) {
        SendVerify(kNoAnswer);
    } else if (verified(*result)) {
        const AnswerDocument answer(api.getResponseXml());
        AnswerDocument::Node* root = answer.top();
        AnswerDocument::Node* month = root ? root->first_node("ME") : nullptr;
        std::string detail = product;
        if (month) {
            const int points = attributeAs<int>(month, "P");
            eventsApi().CZQMonthEventAdmin.fnPointFromAction(kMonthActionPurchase, kScreenCentre, points, 0, false);
            detail = "MP:" + std::to_string(points) + "; " + product;
        }
        CZQOrvaneLog::instance().SendLog(kCategory, kVerify, detail);
        SendVerify(kAccepted);
        consumeDataCall(d, transaction.c_str());
    } else {
        SendVerify(kRefused);
        cancelTransactionCall(d, transaction.c_str());
    }
    m_billAccountId.clear();
    m_billProductCode.clear();
}

// --- bill/consume_bill -----------------------------------------------------------------------

void GameApplication::consumeDataCall(const char* a, const char* b)
{
    RequestParams params(cafereq::playerCafeId());
    params.add(kPlatform).add(a).add(CurlApi::base64_encode(orEmpty(b)));
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kConsume, params);
    // Any positive Result is a consumed purchase.
    if (result && *result > 0) {
        CZQOrvaneLog::instance().SendLog(kCategory, kConsume, "");
        SendConsume(kAccepted);
        responseBilling(1);
        return;
    }
    SendConsume(result ? kRefused : kNoAnswer);
    // The texts may be this object's own, which the cancel forgets.
    const std::string token = orEmpty(a);
    const std::string transaction = orEmpty(b);
    cancelTransactionCall(a ? token.c_str() : nullptr, b ? transaction.c_str() : nullptr);
}

// --- bill/cancel_bill ------------------------------------------------------------------------

void GameApplication::cancelTransactionCall(const char* a, const char* b)
{
    std::string token = orEmpty(a);
    std::string transaction = orEmpty(b);
    if (!a || !b) {
        // Nothing registered: nothing to cancel on the server.
        if (m_billTransactionId.empty()) {
            SendCnacel(kAccepted);
            responseBilling(0);
            forgetBillTransaction();
            return;
        }
        token = kNoToken;
        transaction = m_billTransactionId;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(kPlatform).add(token).add(transaction);
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kCancel, params);
    if (result && *result == 1)
        CZQOrvaneLog::instance().SendLog(kCategory, kCancel, "");
    SendCnacel(!result ? kNoAnswer : *result == 1 ? kAccepted : kRefused);
    responseBilling(0);
    forgetBillTransaction();
}
