// The store purchase steps of GameApplication: the Java side runs a real-money purchase in the
// platform store and reports each step here; the game server registers, verifies, consumes or
// cancels the transaction, and its verdict goes back to the Java side.
#include "app/GameApplication.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/CZQGameLayer.h"
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/platform/SettingsStore.h"
#include "guests/CSNGAvataWnd.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "ui/CZQWndControler.h"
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

// The purchase result box: titles and bodies (the bodies of the purchase windows name the item).
enum BillingText {
    kBillingSuccessTitle = 12028,
    kBillingFailureTitle = 12098,
    kItemShopSuccess = 12030,
    kItemShopFailure = 12029,
    kWindowSuccess = 12032,
    kWindowFailure = 12031,
};
constexpr std::size_t kBillingBodyBuffer = 512;
// The push a friend gets when ribbons were bought on the friend's map for them.
constexpr int kGiftPushKind = 12;
constexpr int kGiftPushText = 9117;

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

// The server splits the parameters at commas: a store value holding one would shift every field
// after it, so such a step is refused before anything is sent.
bool fitsOneField(std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (v && std::strchr(v, ',') != nullptr)
            return false;
    return true;
}

std::string attributeText(AnswerDocument::Node* node, const char* name)
{
    return node ? orEmpty(first_attributeChar(node, name)) : std::string();
}

} // namespace

// --- the billing result ------------------------------------------------------------------------

void GameApplication::responseBilling(int code)
{
    if (code != 0 && code != 1)
        return;
    const bool success = code == 1;
    ShopApi& shop = shopApi();
    // The purchase windows in order: a later pending one names the body.
    std::string body;
    if (shop.CSNGShopWnd.isVisible())
        body = text(success ? kItemShopSuccess : kItemShopFailure);
    const std::optional<std::string> pending[] = {
        shop.VAZInAppUINew.getPendingPurchase(), shop.VAZTimeSaleWnd.getPendingPurchase(),
        shop.VAZPackagePandentBWnd.getPendingPurchase(), shop.VAZPackageWnd.getPendingPurchase(),
        shop.CSNGPackage_CosWnd.getPendingPurchase(), shop.VAZPendantUpgradeWnd.getPendingPurchase()};
    for (const std::optional<std::string>& name : pending)
        if (name)
            body = formatChecked(text(success ? kWindowSuccess : kWindowFailure), kBillingBodyBuffer,
                                 "billing body", name->c_str())
                       .value_or(std::string());
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (ui && (success || !body.empty()))
        ui->VAZMessageBox(text(success ? kBillingSuccessTitle : kBillingFailureTitle).c_str(), body.c_str(), 0,
                          nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    shop.VAZInAppUINew.fnBillingResult(success);
    if (success) {
        const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
        hudApi().CZQHudInfoLayer.setScaleAction_OnOff(npcs && npcs->get_Do_OpenNpc());
        CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer;
        if (layer && layer->getisFriendMap()) {
            const auto* visited = dynamic_cast<CSNGFriend*>(layer->getFriend());
            if (const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr)
                appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(info->getCafeId()), kGiftPushKind, kGiftPushText);
        }
        auto& store = engine::SettingsStore::instance();
        store.setBool("isBuyInapp", true);
        store.flushLater();
        // Before a game layer there is no time sale to start again.
        if (ui)
            CZQTimer::getShareLocalizaion()->fnTimeSaleInfoInit();
    }
    // The costume offer first: the package window's close opens it as the next offer.
    shop.CSNGPackage_CosWnd.fnBillingResult(success);
    shop.VAZPackageWnd.fnBillingResult(success);
    shop.VAZTimeSaleWnd.fnBillingResult(success);
    shop.VAZPackagePandentBWnd.fnBillingResult(success);
    shop.VAZPendantUpgradeWnd.fnBillingResult(success);
}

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
    // A registration that fails answers on the verification's channel, and the purchase ends
    // there: the shop windows are unlocked, since no later step will come for it.
    if (!fitsOneField({a, b, c, d, e, f})) {
        SendVerify(kRefused);
        responseBilling(0);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(c).add(kStoreName).add(b).add(kPlatform).add(a).add(d).add(e).add(f).add(kRegistTail).add(giftTarget());
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kRegist, params);
    if (!result) {
        SendVerify(kNoAnswer);
        responseBilling(0);
        return;
    }
    const AnswerDocument answer(api.getResponseXml());
    AnswerDocument::Node* root = answer.top();
    AnswerDocument::Node* registration = root ? root->first_node("RegistResult") : nullptr;
    const std::string transaction = attributeText(registration, "TID");
    // Without a transaction id there is nothing to verify: a refusal like any other.
    if (*result != 1 || transaction.empty()) {
        SendVerify(kRefused);
        responseBilling(0);
        return;
    }
    m_billTransactionId = transaction;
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
    if (!fitsOneField({a, d, g})) {
        SendVerify(kRefused);
        m_billAccountId.clear();
        m_billProductCode.clear();
        responseBilling(0);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(a).add(m_billAccountId).add(g).add(d).add(m_billTransactionId).add(CurlApi::base64_encode(orEmpty(f)));
    CurlApi api;
    const std::optional<int> result = sendBlocking(api, kVerify, params);
    // The consume or cancel below may forget the transaction.
    const std::string transaction = m_billTransactionId;
    const std::string product = m_billProductCode;
    if (!result) {
        // The store settles it with a cancel later; the windows are not held until then.
        SendVerify(kNoAnswer);
        responseBilling(0);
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
    if (!fitsOneField({a})) {
        SendConsume(kRefused);
        cancelTransactionCall(a, b);
        return;
    }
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
    if (!fitsOneField({token.c_str(), transaction.c_str()})) {
        SendCnacel(kRefused);
        responseBilling(0);
        forgetBillTransaction();
        return;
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
