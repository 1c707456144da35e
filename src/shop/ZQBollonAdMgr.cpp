/*
 * Runs the balloon that stands on the player's own map and carries a gift. A round is read from
 * the server or created there, the balloon appears once its wait has run out, and completing it
 * reports the gift and starts the next round. The answers bring the gift as comma text, which
 * fnReadBallonText turns into m_state and m_gift. Completing sets the state back to none, so a new
 * round must be read before the next completion can be sent. Waits share one action tag, and ZQAd
 * decides the minimum level and whether the balloon may be offered.
 */
#include "shop/ZQBollonAdMgr.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/AppApi.h"
#include "shop/ShopApi.h"
#include "net/CZQTimer.h"
#include "data/CellConvert.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/AnswerDocument.h"
#include "shop/SNGADBallonWnd.h"
#include "net/SettingsKeys.h"
#include "shop/ZQAd.h"
#include "player/CSNGUser.h"
#include "events/EventsApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"

namespace {

// Holds the creator's reference from the first access until DeleteShareUpgradeObjectData; null
// outside that time.
ZQBollonAdMgr* s_balloon = nullptr;


UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int playerLevel()
{
    UserData* r = record();
    // Without a user record the level counts as 0, which fails a minimum of 1 or more and so holds
    // requests back.
    return r ? static_cast<int>(r->getLevel()) : 0;
}

long cafeId()
{
    UserData* r = record();
    return r ? static_cast<long>(r->getCafeId()) : appApi().CZQGameLayer.getCafeId();
}

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

void clearAdFlag() { appApi().CZQGameLayer.setNetworkCheckAD(false); }

// No game layer: no request, whatever the gate would answer.
bool gate(const char* trace)
{
    auto& l = appApi().CZQGameLayer;
    return l.exists() && l.fnNetworkCountCheck(trace, false, false, false);
}

uint32_t now() { return CZQTimer::getShareLocalizaion()->ServerTime; }

// The text of an attribute of RSLT/<element>; null when either is missing.
const char* answerAttr(const AnswerDocument& answer, const char* element, const char* name)
{
    if (!answer.top())
        return nullptr;
    rapidxml::xml_node<char>* node = answer.top()->first_node(element);
    rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name) : nullptr;
    // The text belongs to the parsed document, so use or copy it while `answer` is still alive.
    return a ? a->value() : nullptr;
}

// Null or empty text gives no fields at all, but empty places between commas are kept: "N,,5,"
// gives "N", "", "5" and "".
std::vector<std::string> splitFields(const char* text)
{
    std::vector<std::string> fields;
    if (!text || !*text)
        return fields;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == ',') {
            fields.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next field
            // is gathered.
            current.clear();
        } else {
            current += *p;
        }
    }
    fields.push_back(std::move(current));
    return fields;
}

SNGADBallonWnd* popup() { return SNGADBallonWnd::shared(); }

} // namespace

// Each access also moves the node to the current game layer, so waits keep running after the layer
// has been replaced.
ZQBollonAdMgr* ZQBollonAdMgr::getShareUpgradeObjectData()
{
    if (!s_balloon) {
        s_balloon = new ZQBollonAdMgr();  // the singleton keeps the creator's reference
        s_balloon->init();
        s_balloon->setVisible(false);
    }
    s_balloon->ensureAttached();
    return s_balloon;
}

ZQBollonAdMgr* ZQBollonAdMgr::existing() { return s_balloon; }

void ZQBollonAdMgr::DeleteShareUpgradeObjectData()
{
    // The pointer is cleared first, so existing() already answers null during the teardown. The
    // parent's reference goes next and the creator's last.
    ZQBollonAdMgr* mgr = std::exchange(s_balloon, nullptr);
    if (!mgr)
        return;
    mgr->stopAllActions();
    if (mgr->getParent())
        mgr->removeFromParentAndCleanup(true);
    mgr->release();
}

ZQBollonAdMgr::ZQBollonAdMgr() = default;

ZQBollonAdMgr::~ZQBollonAdMgr() = default;

void ZQBollonAdMgr::ensureAttached()
{
    // Waits and effects run as actions, which need a running node: the game layer carries it.
    engine::Node* l = appApi().CZQGameLayer._sm_SharedGameLayer();
    if (l && getParent() != l) {
        // Removal without cleanup is meant to keep a pending wait alive across the move; the
        // creator's reference keeps the node itself alive between the two parents.
        if (getParent())
            removeFromParentAndCleanup(false);
        l->addChild(this);
    }
}

bool ZQBollonAdMgr::levelAllowsRequests() const
{
    // With ZQAd's default minimum of 9, level 8 sends nothing and level 9 does.
    return playerLevel() >= ZQAd::getShareLocalizaion()->getMinLevel();
}

void ZQBollonAdMgr::hideObject()
{
    if (m_object)
        m_object->setVisible(false);
}

void ZQBollonAdMgr::hidePopup()
{
    SNGADBallonWnd* wnd = popup();
    if (wnd && wnd->isVisible())
        wnd->fnShowADBallon(false);
}

void ZQBollonAdMgr::wait(float delay, engine::SEL_CallFunc step)
{
    ensureAttached();
    // One tag means one pending step: the newest wait replaces the older one. Otherwise a create
    // retry and a balloon wait could both fire and run the cycle twice.
    stopActionByTag(kWaitTag);
    auto* seq = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(this, step));
    seq->setTag(kWaitTag);
    runAction(seq);
}

// --- the stand -------------------------------------------------------------------------------------

void ZQBollonAdMgr::fnSetBallonObj(engine::Node* object)
{
    if (!object)
        return;
    // On a friend's map the object is hidden and not kept, so m_object stays as it was.
    if (onFriendMap()) {
        object->setVisible(false);
        return;
    }
    m_object.reset(object);
}

void ZQBollonAdMgr::fnSetBallonObjPos()
{
    if (onFriendMap() || !m_object)
        return;
    const engine::Point at = m_object->getPosition();
    // The lift is added to the current position, so calling this again for the same object raises
    // it again.
    m_object->setPosition(engine::Point(at.x, at.y + kLift));
    m_object->setVisible(false);
    // Starts as a login, so the time already waited since the saved stamp counts.
    if (playerLevel() >= kCycleMinLevel)
        fnCompleteAfterReBallon(true);
}

// --- balloon texts ---------------------------------------------------------------------------------

void ZQBollonAdMgr::fnReadBallonText(const char* text)
{
    // Example: "N,2,5,1,3,10" gives a free round with kind 2, value 5, subtype 1, frame 3 and
    // count 10. Null or empty text changes nothing, and a shorter text leaves the later gift
    // fields at their previous values.
    const std::vector<std::string> fields = splitFields(text);
    if (fields.empty())
        return;
    // Anything but exactly "N" makes it an ad round, an empty first field included.
    m_state = fields[0] == "N" ? kStateFree : kStateAd;
    const auto field = [&](std::size_t i) { return std::atoi(fields[i].c_str()); };
    if (fields.size() > 1)
        m_gift.kind = field(1);
    if (fields.size() > 2)
        m_gift.value = static_cast<int16_t>(field(2));
    if (fields.size() > 3)
        m_gift.subtype = static_cast<int16_t>(field(3));
    if (fields.size() > 4)
        m_gift.frame = static_cast<int16_t>(field(4));
    if (fields.size() > 5)
        m_gift.count = field(5);
}

// --- requests --------------------------------------------------------------------------------------

void ZQBollonAdMgr::get_baloon_ad(bool blocking)
{
    if (!levelAllowsRequests())
        return;
    const RequestParams params(cafeId());
    if (blocking) {
        CurlApi api;
        if (api.easyCmdCurlByPost("event", "get_baloon_ad", params.text(), false))
            readGetAnswer(api.getResponseXml());
        return;
    }
    if (!gate("ZQBollonAdMgr:70"))
        return;
    AsyncHttpRequest* request = CurlApi::makeGameRequest(
        "event", "get_baloon_ad", params, this, httpresponse_selector(&ZQBollonAdMgr::get_baloon_ad_from_server),
        "ZQBollonAdMgr::get_baloon_ad_from_server");
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

void ZQBollonAdMgr::get_baloon_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded())
        readGetAnswer(reply.text());
}

void ZQBollonAdMgr::readGetAnswer(const std::string& text)
{
    const AnswerDocument answer(text);
    if (const char* n = answerAttr(answer, "BAEV", "N"))
        m_dayCount = std::atoi(n);
    const char* ad = answerAttr(answer, "BAEV", "AD");
    const std::vector<std::string> fields = splitFields(ad);
    // A missing AD text, or one that starts with a comma, means the server has no round. One is
    // created with a blocking request, even when the get itself was asynchronous, so the new gift
    // has been read on return.
    if (fields.empty() || fields[0].empty()) {
        create_baloon_ad(true);
        return;
    }
    fnReadBallonText(ad);
}

void ZQBollonAdMgr::create_baloon_ad(bool blocking)
{
    if (!levelAllowsRequests())
        return;
    // The gift behind the visible balloon is about to be replaced, so it must not be taken
    // meanwhile.
    hideObject();
    const RequestParams params(cafeId());
    if (blocking) {
        CurlApi api;
        if (api.easyCmdCurlByPost("event", "create_baloon_ad", params.text(), false))
            readCreateAnswer(api.getResponseXml());
        return;
    }
    if (!gate("ZQBollonAdMgr:153"))
        return;
    AsyncHttpRequest* request = CurlApi::makeGameRequest(
        "event", "create_baloon_ad", params, this, httpresponse_selector(&ZQBollonAdMgr::create_baloon_ad_from_server),
        "ZQBollonAdMgr::create_baloon_ad_from_server");
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

void ZQBollonAdMgr::create_baloon_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A request that did not pass is tried again after the balloon interval; one that passed
    // without succeeding sets no retry here.
    if (!reply.passed()) {
        wait(kBalloonInterval, engine::callfunc_selector(&ZQBollonAdMgr::fnCreateRetry));
        return;
    }
    if (!reply.succeeded())
        return;
    readCreateAnswer(reply.text());
    // Comes after the gift has been read; false stamps the current time and begins a full
    // interval.
    fnCompleteAfterReBallon(false);
}

void ZQBollonAdMgr::readCreateAnswer(const std::string& text)
{
    const AnswerDocument answer(text);
    fnReadBallonText(answerAttr(answer, "BALOON", "RWD"));
}

void ZQBollonAdMgr::complete_baloon_ad(bool blocking, int watched)
{
    // No request means no answer that could clear the ad flag, so it is cleared here; left set, it
    // would keep the gate shut.
    if (!levelAllowsRequests() || m_state == kStateNone) {
        clearAdFlag();
        return;
    }
    hideObject();
    // Kept for runCompletion, which runs when the answer arrives and needs it for the log and the
    // mission count.
    m_watched = watched;
    RequestParams params(cafeId());
    params.add(watched);
    if (blocking) {
        CurlApi api;
        if (api.easyCmdCurlByPost("event", "complete_baloon_ad", params.text(), false))
            runCompletion(api.getResponseXml());
        return;
    }
    // After a watched ad the ad flag keeps the gate shut; this answer is what it waited for.
    const bool adUnderWay = appApi().CZQGameLayer.getNetworkCheckAD();
    if (!adUnderWay && !gate("ZQBollonAdMgr:236"))
        return;
    AsyncHttpRequest* request = CurlApi::makeGameRequest(
        "event", "complete_baloon_ad", params, this,
        httpresponse_selector(&ZQBollonAdMgr::complete_baloon_ad_from_server), "ZQBollonAdMgr::complete_baloon_ad_from_server");
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

void ZQBollonAdMgr::runCompletion(const std::string& text)
{
    const AnswerDocument answer(text);
    const char* rwdText = answerAttr(answer, "BALOON", "RWD");
    const std::string rwd = rwdText ? rwdText : "";
    // Judged by the round just finished, so it must precede fnReadBallonText, which overwrites
    // m_state. An ad round counts whatever m_watched says; a free round counts when m_watched is 1
    // and is otherwise logged as "_no", without mission progress.
    if (m_state == kStateAd || (m_state == kStateFree && m_watched == 1)) {
        CZQOrvaneLog::instance().SendLog("event", "complete_baloon_ad",
                                         "RWD:" + rwd + " AD:" + std::to_string(m_watched));
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthMissionKind, 1, 0, 0, 0, 0, 0);
    } else if (m_state == kStateFree) {
        CZQOrvaneLog::instance().SendLog("event", "complete_baloon_ad_no", "RWD:" + rwd);
    }
    fnReadBallonText(rwd.c_str());
    // Must follow fnReadBallonText, which sets the state to free or ad again. None blocks a second
    // completion of the same round.
    m_state = kStateNone;
    hidePopup();
}

void ZQBollonAdMgr::complete_baloon_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the outcome is looked at, so a failed answer opens the gate as well.
    clearAdFlag();
    const CurlAnswer reply(response);
    // runCompletion has not run on this path, so m_state still holds the round and
    // complete_baloon_ad accepts another try.
    if (!reply.passed()) {
        // The gift is still the server's to give: the balloon comes back to be taken again.
        fnBallonShow();
        return;
    }
    const int result = clampTo<int>(reply.result());
    if (result == 1) {
        runCompletion(reply.text());
        // The result window and the card count are given the gift just won; create_baloon_ad below
        // overwrites m_gift with the next one, so they come first.
        shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, &m_gift, true);
        if (m_gift.kind == kGiftKindCard)
            shopApi().CSNGNewMagicShopWnd.fnCalculCardCount(m_gift.value - 1, 3, m_gift.count);
        create_baloon_ad(true);
        // Result -2 shows and logs no gift, yet moves on to a new round in the same way.
        fnCompleteAfterReBallon(false);
    } else if (result == -2) {
        hidePopup();
        create_baloon_ad(true);
        fnCompleteAfterReBallon(false);
    }
}

// --- the cycle -------------------------------------------------------------------------------------

void ZQBollonAdMgr::fnCompleteAfterReBallon(bool isLogin)
{
    // Applies to free rounds too: with no ad on offer, or on a friend's map, the balloon stays
    // hidden and the question is asked again later. The login flag is stored because the delayed
    // step takes no argument.
    if (!ZQAd::getShareLocalizaion()->fnADCheck(false) || onFriendMap()) {
        m_keptLogin = isLogin;
        hideObject();
        wait(kRecheckDelay, engine::callfunc_selector(&ZQBollonAdMgr::fnCompleteAfterReBallonReCheck));
        return;
    }
    bool waitFirst = true;
    float delay = kBalloonInterval;
    if (isLogin) {
        // Signed arithmetic lets a passed interval go below zero instead of wrapping to a huge
        // wait. If the interval were 300 and the stamp 1000, time 1100 would leave 200 to wait,
        // and time 1300 would leave 0 and show the balloon at once.
        const long left = static_cast<long>(readSetting(settings_keys::kBallonAD)) + kBalloonInterval -
                          static_cast<long>(now());
        waitFirst = left > 0;
        delay = static_cast<float>(left);
    } else {
        // The stamp is stored as a setting, so a later login waits just the remainder of this
        // interval.
        writeSetting(settings_keys::kBallonAD, static_cast<int>(now()));
    }
    // A one-time request to skip the wait; it is used up here.
    if (m_BallonNowShow) {
        m_BallonNowShow = false;
        waitFirst = false;
    }
    if (waitFirst) {
        hideObject();
        wait(delay, engine::callfunc_selector(&ZQBollonAdMgr::fnBallonShow));
        return;
    }
    // A wait still pending would show the balloon a second time.
    stopActionByTag(kWaitTag);
    if (m_object)
        fnBallonShow();
}

// Repeats the call with its first flag, so a login check that was put off does not overwrite the
// stamp or start a full interval.
void ZQBollonAdMgr::fnCompleteAfterReBallonReCheck() { fnCompleteAfterReBallon(m_keptLogin); }

void ZQBollonAdMgr::fnBallonShow()
{
    if (onFriendMap()) {
        if (m_object)
            wait(kFriendMapRetry, engine::callfunc_selector(&ZQBollonAdMgr::fnBallonShow));
        return;
    }
    if (!m_object)
        return;
    fnEffectRemove();

    engine::Node* object = m_object.get();
    const engine::Size size = object->getContentSize();
    if (CZQBaseSprite* effect = CZQBaseSprite::create(kEffectSprite)) {
        m_effect.reset(effect);
        effect->setAnchorPoint(engine::Point(0.5f, 0.5f));
        effect->setPosition(engine::Point(size.width / 2, size.height / 2));
        effect->setOpacity(0);
        effect->setScale(0.5f);
        // Grows from half size to 10 times in 0.5 s and shrinks to normal in 0.2 s. The fade
        // beside it is shorter, so the effect is removed after 0.7 s.
        auto* grow = engine::Sequence::create(engine::ScaleTo::create(0.5f, 10.0f), engine::ScaleTo::create(0.2f, 1.0f));
        effect->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.3f), grow),
            engine::CallFunc::create(this, engine::callfunc_selector(&ZQBollonAdMgr::fnEffectRemove))));
    } else {
        engine::logf("ZQBollonAdMgr: no effect sprite %s", kEffectSprite);
    }

    // Ends the endless bobbing of an earlier show, which would otherwise add to the new one.
    object->stopAllActions();
    object->setVisible(true);
    object->setOpacity(0);
    // The balloon stays transparent for 0.6 s, past the effect's largest moment at 0.5 s, and is
    // fully visible at 1.0 s.
    object->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeIn::create(0.4f)));
    if (m_effect)
        object->addChild(m_effect.get(), kEffectZ);
    // The moves of +5, -10 and +5 add up to zero every 2 s, so the balloon does not drift.
    object->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Point(0, 5)), engine::MoveBy::create(1.0f, engine::Point(0, -10)),
        engine::MoveBy::create(0.5f, engine::Point(0, 5)))));
}

void ZQBollonAdMgr::fnEffectRemove()
{
    // This also runs from the sprite's own action sequence. The local reference keeps the sprite
    // alive through its removal, and m_effect is already null by then.
    engine::RefPtr<CZQBaseSprite> effect = std::exchange(m_effect, engine::RefPtr<CZQBaseSprite>());
    if (effect && effect->getParent())
        effect->removeFromParentAndCleanup(true);
}

void ZQBollonAdMgr::fnLoadReardImg(CZQImageWnd* image)
{
    if (!image)
        return;
    // Draws whatever m_gift holds now, so a get or create answer must have been read before.
    ZQBuffData::getShareGameBuffData()->setWndImgGtype(image, m_gift.kind, m_gift.value, m_gift.subtype, m_gift.frame,
                                                       true, 0);
}
