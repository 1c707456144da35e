/*
 * Picks one of three ad networks, shows its rewarded ad and pays out through the caller's
 * callback. fnADCheck has to come before fnADShow, because it tests level, daily count and
 * readiness and leaves its choice in m_selected. The platform's answers come back through
 * UnityAdsResult for all three networks: a reward code is remembered in m_rewarded, and the close
 * that follows runs the callback. Failures are counted per network, and fnTick retries a load
 * after a wait. Limits, counts and the rotation come from the server through fnApplyCafeOrder.
 */
#include "shop/ZQAd.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/AppApi.h"
#include "net/CZQTimer.h"
#include "data/CellConvert.h"
#include "net/JavaCalls.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/AnswerDocument.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace {

ZQAd* s_ad = nullptr;

UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Without a user record the game layer's own id is used, so a request can be built before the
// player's data is there.
long cafeId()
{
    UserData* r = record();
    return r ? static_cast<long>(r->getCafeId()) : appApi().CZQGameLayer.getCafeId();
}

uint32_t now() { return CZQTimer::getShareLocalizaion()->ServerTime; }

// The server's default rotation when it sends none that we know.
constexpr eAD_NAME kDefaultRotation[] = {eAD_NAME_ADMOB_REWARD_VIDEO, eAD_NAME_UNITYADS, eAD_NAME_ADMOB_REWARD_VIDEO,
                                         eAD_NAME_UNITYADS, eAD_NAME_APPLOVIN};

// Attribute reads that leave the element alone: the same node is read again by other features.
const char* attrText(rapidxml::xml_node<char>* node, const char* name)
{
    rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    return a ? a->value() : nullptr;
}

// A missing attribute and one that is not a number both read as 0. Callers narrow the double with
// clampTo, so an oversized value ends at the limit of the target type.
double attrNumber(rapidxml::xml_node<char>* node, const char* name)
{
    const char* v = attrText(node, name);
    return v ? std::strtod(v, nullptr) : 0.0;
}

} // namespace

ZQAd* ZQAd::getShareLocalizaion()
{
    if (!s_ad) {
        s_ad = new ZQAd();  // the singleton keeps the creator's reference for the run
        s_ad->init();
    }
    return s_ad;
}

// Unlike getShareLocalizaion, this creates nothing: null means no instance exists.
ZQAd* ZQAd::existing() { return s_ad; }

void ZQAd::DeleteShareLocalizaion()
{
    // The pointer is emptied before the teardown, so existing() no longer hands out the dying
    // object and a second call returns at once. The reference from creation is released last,
    // after actions, schedules and the parent have let go.
    ZQAd* ad = std::exchange(s_ad, nullptr);
    if (!ad)
        return;
    ad->stopAllActions();
    ad->unscheduleAllSelectors();
    if (ad->getParent())
        ad->removeFromParentAndCleanup(true);
    ad->release();
}

// --- start-up ----------------------------------------------------------------------------------

void ZQAd::fnInit()
{
    const auto tick = engine::schedule_selector(&ZQAd::fnTick);
    // Removing the tick first keeps one schedule when this is called again.
    unschedule(tick);
    schedule(tick, 1.0f);
}

// The first call wins: later calls, even with another id, do not start the network again.
void ZQAd::fnAdmobRewardVideoInit(const char* id)
{
    if (m_admobStarted)
        return;
    m_admobStarted = true;
    fnAdmobRewardVideoInitJNI(id);
}

void ZQAd::UnityAdsInit(const char* id)
{
    if (m_unityStarted)
        return;
    m_unityStarted = true;
    fnUnityAdsInit(id);
}

void ZQAd::fnAppLovinInit() { fnAppLovinInitJNI(); }

void ZQAd::sendRecord(const char* action, const std::string& detail)
{
    CZQOrvaneLog::instance().SendLog("cafe", action, detail);
}

// Sends one record for each network whose failed flag UnityAdsResult has set. The flag is not
// cleared here, so another call reports the same network again.
void ZQAd::fnADFailLog()
{
    const std::string country = readSetting(settings_keys::kInGameCountry);
    for (eAD_NAME network : {eAD_NAME_UNITYADS, eAD_NAME_ADMOB_REWARD_VIDEO, eAD_NAME_APPLOVIN}) {
        if (!failureOf(network)->failed)
            continue;
        m_Log = network;
        sendRecord("ad_error", country);
    }
}

// --- offering and showing ------------------------------------------------------------------------

bool ZQAd::fnADCheck(bool noRefresh)
{
    if (!noRefresh) {
        // Checks with noRefresh set neither count nor ask the server. The refresh is sent without
        // waiting, so this check still works with the settings held now.
        const int c = m_refreshCounter;
        m_refreshCounter = c + 1;
        // A refused refresh is tried again at the next check: a counter that ran past its window
        // would otherwise never refresh again.
        if (c >= kRefreshAt) {
            if (get_cafe_ad_info(false))
                m_refreshCounter = 0;
            else
                m_refreshCounter = kRefreshAt;
        }
    }
    UserData* r = record();
    // Without a user record the level counts as 0, which is below any positive minimum.
    const int level = r ? static_cast<int>(r->getLevel()) : 0;
    if (level < m_LL)
        return false;
    if (!fnAdViewCountCheck())
        return false;

    const bool unity = UnityAdsViewCheck();
    const bool admob = fnAdmobRewardShowCheck();
    const bool applovin = fnAppLovinWatchCheck();
    if (!unity && !admob && !applovin)
        return false;

    // The rotation proposes a network, and the switch replaces it when it is not ready. At least
    // one of the three is ready here, so the last alternative needs no test: if AdMob is proposed
    // but neither it nor Unity is ready, it must be AppLovin.
    m_selected = fnCurrentADName();
    switch (m_selected) {
    case eAD_NAME_ADMOB_REWARD_VIDEO:
        if (!admob)
            m_selected = unity ? eAD_NAME_UNITYADS : eAD_NAME_APPLOVIN;
        break;
    case eAD_NAME_APPLOVIN:
        if (!applovin)
            m_selected = admob ? eAD_NAME_ADMOB_REWARD_VIDEO : eAD_NAME_UNITYADS;
        break;
    case eAD_NAME_UNITYADS:
        if (!unity)
            m_selected = admob ? eAD_NAME_ADMOB_REWARD_VIDEO : eAD_NAME_APPLOVIN;
        break;
    default:
        break;
    }
    return true;
}

// Also starts the new day: both counts go to zero and m_ADCT moves to now, so the reset happens
// once a day. The two counts share one limit: with a limit of 10, counts of 4 and 6 reach it and
// no more ads are offered.
bool ZQAd::fnAdViewCountCheck()
{
    if (CZQTimer::getShareLocalizaion()->fnTimeStampNextDayCheck(m_ADCT)) {
        m_ADC = 0;
        m_SGC = 0;
        m_ADCT = now();
    }
    return m_SGC + m_ADC < m_LC;
}

eAD_NAME ZQAd::fnCurrentADName() const
{
    if (m_rotation.empty())
        return eAD_NAME_ADMOB_REWARD_VIDEO;
    // The count of shows walks round the list: after 7 shows, a rotation of 5 gives index 2.
    return m_rotation[static_cast<std::size_t>(m_showCount) % m_rotation.size()];
}

bool ZQAd::UnityAdsViewCheck() { return fnIsUnityAds(); }
bool ZQAd::fnAdmobRewardShowCheck() { return fnIsAdmobRewardVideoJNI(); }
bool ZQAd::fnAppLovinWatchCheck() { return fnAppLovinWatchCheckJNI(); }

// Shows what the last fnADCheck selected, so call it after a check that returned true.
void ZQAd::fnADShow(engine::Ref* target, engine::SEL_CallFunc callback)
{
    m_Log = 0;
    switch (m_selected) {
    case eAD_NAME_ADMOB_REWARD_VIDEO:
        m_Log = eAD_NAME_ADMOB_REWARD_VIDEO;
        fnAdmobRewardVideoShow(target, callback);
        break;
    case eAD_NAME_APPLOVIN:
        m_Log = eAD_NAME_APPLOVIN;
        fnAppLovinWatch(target, callback);
        break;
    case eAD_NAME_UNITYADS:
        m_Log = eAD_NAME_UNITYADS;
        UnityAdsShow(target, callback);
        break;
    default:
        break;
    }
    // Counted even when the show ended at once, so the next check proposes the next network in the
    // rotation.
    ++m_showCount;
}

void ZQAd::keepCallback(engine::Ref* target, engine::SEL_CallFunc callback)
{
    m_target.reset(target);
    m_callback = callback;
}

void ZQAd::clearCallback()
{
    m_target.reset();
    m_callback = nullptr;
}

// Everything the answer needs is set before the platform is called, so UnityAdsResult finds the
// callback and the showing network in place. m_rewarded is cleared so that an earlier ad cannot
// pay for this one.
void ZQAd::prepareShow(eAD_NAME network, engine::Ref* target, engine::SEL_CallFunc callback)
{
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    m_GameInitLock = true;
    m_rewarded = false;
    m_showing = network;
    keepCallback(target, callback);
}

void ZQAd::endFailedShow()
{
    clearCallback();
    m_rewarded = false;
    m_GameInitLock = false;
    m_showing = 0;
    // The feature shut the request gate for the ad; no close will open it again.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
}

// A Java side without the show method never answers: the show ends here.
void ZQAd::UnityAdsShow(engine::Ref* target, engine::SEL_CallFunc callback)
{
    prepareShow(eAD_NAME_UNITYADS, target, callback);
    if (!fnUnityAdsShow())
        endFailedShow();
}

void ZQAd::fnAdmobRewardVideoShow(engine::Ref* target, engine::SEL_CallFunc callback)
{
    prepareShow(eAD_NAME_ADMOB_REWARD_VIDEO, target, callback);
    if (!fnAdmobRewardVideoShowJNI())
        endFailedShow();
}

void ZQAd::fnAppLovinWatch(engine::Ref* target, engine::SEL_CallFunc callback)
{
    prepareShow(eAD_NAME_APPLOVIN, target, callback);
    if (!fnAppLovinShowJNI())
        endFailedShow();
}

ZQAd::NetworkFailure* ZQAd::failureOf(eAD_NAME network)
{
    switch (network) {
    case eAD_NAME_UNITYADS: return &m_net[0];
    case eAD_NAME_ADMOB_REWARD_VIDEO: return &m_net[1];
    case eAD_NAME_APPLOVIN: return &m_net[2];
    default: return nullptr;
    }
}

const ZQAd::NetworkFailure* ZQAd::failureOf(eAD_NAME network) const
{
    // Reuses the lookup above so that the mapping exists once; the result is const again, so
    // callers of this overload cannot change the counters.
    return const_cast<ZQAd*>(this)->failureOf(network);
}

int16_t ZQAd::getFailCount(eAD_NAME network) const
{
    const NetworkFailure* f = failureOf(network);
    return f ? f->count : 0;
}

uint32_t ZQAd::getFailTime(eAD_NAME network) const
{
    const NetworkFailure* f = failureOf(network);
    return f ? f->time : 0;
}

void ZQAd::UnityAdsResult(int code)
{
    engine::logf("### ZQAd::UnityAdsResult %d ###", code);
    // Comes before the code is examined, so the game runs on after a failure just as after a
    // close.
    auto& director = engine::Director::instance();
    director.resume();
    director.startAnimation();

    if (code < 0) {
        const std::string country = readSetting(settings_keys::kInGameCountry);
        // A failure code is the network's number negated. Codes below kFailAppLovin belong to no
        // known network and become 0, for which failureOf returns null and nothing is counted.
        const eAD_NAME network = code >= kFailAppLovin ? -code : 0;
        if (NetworkFailure* f = failureOf(network)) {
            f->failed = true;
            ++f->count;
            // The first two failures set a time, which makes fnTick load again after the wait. At
            // kFailReportAt the failure is reported: Unity then starts counting afresh, while the
            // other networks step past the mark, so the next failure is not reported again, and
            // get no further retry.
            if (f->count <= 2) {
                f->time = now();
            } else if (f->count == kFailReportAt) {
                m_Log = network;
                sendRecord("ad_fail_load", country);
                if (network == eAD_NAME_UNITYADS) {
                    f->count = 0;
                } else {
                    ++f->count;
                    f->time = 0;
                }
            } else {
                f->time = 0;
            }
        }
        if (m_LoginCheck) {
            // INT_MIN has no positive counterpart in an int, so negating it would overflow.
            m_Log = code == INT_MIN ? INT_MAX : -code;
            sendRecord("ad_error", country);
        }
        // The failed show brings no close. A load failure of another network does not touch the
        // ad on screen; a code of no known network cannot be told apart from the show's own.
        if (m_showing != 0 && (network == 0 || network == m_showing))
            endFailedShow();
    }

    if (m_target) {
        // The close is where an ad is settled. With a reward noted earlier, the view counts
        // towards the daily limit and the callback is queued; without one, the request gate is
        // opened and a plain close is recorded. The action is created before clearCallback, which
        // drops the target it needs.
        if (code == kResultClosed) {
            m_AD_Result = kResultClosed;
            if (m_rewarded) {
                ++m_ADC;
                if (m_ADC == m_LC)
                    sendRecord("ad_maxcount", readSetting(settings_keys::kInGameCountry));
                // The feature's reward runs on a following frame, after the platform call returns.
                runAction(engine::CallFunc::create(m_target.get(), m_callback));
            } else {
                appApi().CZQGameLayer.setNetworkCheckAD(false);
                sendRecord("ad_close", "");
            }
            clearCallback();
            m_rewarded = false;
            m_GameInitLock = false;
            m_showing = 0;
            return;
        }
        // Nothing is paid yet: the callback stays in place and waits for the close.
        if (code == kResultRewarded) {
            m_rewarded = true;
            return;
        }
    }
    appApi().CZQGameLayer.setNetworkCheckAD(false);
}

// Each stored time gives one retry, because it is set back to 0 afterwards. Unity is retried by a
// fresh init, calling fnUnityAdsInit directly since UnityAdsInit would refuse a second start.
void ZQAd::fnTick(float dt)
{
    (void)dt;
    if (fnADFailOneMinAfterCheck(m_net[0].time)) {
        fnUnityAdsInit(CZQConfig::instance().getUnityAdsGameId().c_str());
        m_net[0].time = 0;
    }
    if (fnADFailOneMinAfterCheck(m_net[1].time)) {
        fnAdmobRewardReLoad();
        m_net[1].time = 0;
    }
    if (fnADFailOneMinAfterCheck(m_net[2].time)) {
        fnAppLovinReLoad();
        m_net[2].time = 0;
    }
}

bool ZQAd::fnADFailOneMinAfterCheck(uint32_t time) const
{
    // Zero means that no retry is waiting.
    if (time < 1)
        return false;
    const uint32_t t = now();
    // The first test guards the unsigned subtraction: if the clock reads 90 and the failure 100,
    // the difference would wrap to a huge number and retry at once.
    return t > time && t - time > kRetryAfterSeconds;
}

// --- server settings -----------------------------------------------------------------------------

bool ZQAd::get_cafe_ad_info(bool blocking)
{
    // The blocking form applies the answer before it returns, and returns true even when the
    // request failed. The other form returns false when no request was sent, which fnADCheck uses
    // to try again at its next check.
    const RequestParams params(cafeId());
    if (blocking) {
        CurlApi api;
        if (api.easyCmdCurlByPost("order", "get_cafe_ad_info", params.text(), false) && api.getResult() == 1) {
            const AnswerDocument answer(api.getResponseXml());
            if (answer.top())
                fnApplyCafeOrder(answer.top()->first_node("CafeOrder"));
        }
        return true;
    }
    // No game layer: no request, whatever the gate would answer.
    auto& l = appApi().CZQGameLayer;
    if (!l.exists() || !l.fnNetworkCountCheck("ZQAd:480", false, false, false))
        return false;
    AsyncHttpRequest* request =
        CurlApi::makeGameRequest("order", "get_cafe_ad_info", params, this,
                                 httpresponse_selector(&ZQAd::get_cafe_ad_info_from_server), "ZQAd::get_cafe_ad_info");
    AsyncHttpClient::getInstance()->send(request);
    request->release();
    return true;
}

void ZQAd::get_cafe_ad_info_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    const AnswerDocument answer(reply.text());
    if (answer.top())
        fnApplyCafeOrder(answer.top()->first_node("CafeOrder"));
}

// A missing node leaves all settings as they are. In a node that is there, a missing attribute
// reads as 0 and replaces the old value, except for the limit and the minimum level, which
// fnUnityAdsInfoInit keeps.
void ZQAd::fnApplyCafeOrder(XmlNode* node)
{
    if (!node)
        return;
    const auto num = [node](const char* name) { return attrNumber(node, name); };
    const int sgc = clampTo<int>(num("SGC"));
    const int sgt = clampTo<int>(num("SGT"));
    fnUnityAdsSecretGardenInfoInit(sgc, sgt);
    const int t = clampTo<int>(num("T"));
    const auto adct = clampTo<uint32_t>(num("ADCT"));
    const auto adut = clampTo<uint32_t>(num("ADUT"));
    const int adc = clampTo<int>(num("ADC"));
    const int lc = clampTo<int>(num("LC"));
    const int ll = clampTo<int>(num("LL"));
    fnUnityAdsInfoInit(t, adct, adut, adc, lc, ll);

    // Each answer carries the whole order: it replaces the last one, or the list would grow with
    // every refresh and drift from the server's order.
    m_rotation.clear();
    if (const char* od = attrText(node, "OD")) {
        // Each digit from 1 to 3 is one place in the rotation and other characters are skipped, so
        // "1,3,3,2" gives 1, 3, 3, 2. Repeats are kept and give a network more turns.
        for (const char* p = od; *p; ++p) {
            if (*p >= '1' && *p <= '3')
                m_rotation.push_back(*p - '0');
        }
    }
    if (m_rotation.empty())
        m_rotation.assign(std::begin(kDefaultRotation), std::end(kDefaultRotation));
}

void ZQAd::fnUnityAdsInfoInit(int coolTime, uint32_t countDay, uint32_t lastOrderAd, int count, int limit, int minLevel)
{
    m_T = coolTime;
    m_ADCT = countDay;
    m_ADUT = lastOrderAd;
    m_ADC = count;
    if (limit > 0)
        m_LC = limit;
    if (minLevel > 0)
        m_LL = minLevel;
}

void ZQAd::fnUnityAdsSecretGardenInfoInit(int count, int time)
{
    m_SGC = count;
    m_SGT = time;
}

// Reads up to three counts separated by commas: "3,5,10" fills all three, while "3,5" leaves the
// third at its old value.
void ZQAd::fnUnityAdsRewardInfoInit(const char* text)
{
    if (!text)
        return;
    const char* p = text;
    for (int i = 0; i < 3 && *p; ++i) {
        const char* comma = std::strchr(p, ',');
        m_rewardCounts[i] = std::atoi(p);
        if (!comma)
            break;
        p = comma + 1;
    }
}

int ZQAd::fnUnityAdsCafeOrderRewardCount(int kind) const
{
    // The range test protects the array, which is indexed by kind - 1.
    if (kind < eUNITYADS_ORDER_REWARD_KIND_1 || kind > eUNITYADS_ORDER_REWARD_KIND_3)
        return 0;
    return m_rewardCounts[kind - 1];
}

// E, F and OF change just when present, so a node without them keeps the earlier values. OF holds
// up to three numbers separated by '#', as in "1#0#1"; a shorter list leaves the rest unchanged.
void ZQAd::fnSettingAdmobFullScreanCoolTime(XmlNode* adi, bool atLogin)
{
    if (!adi)
        return;
    if (attrText(adi, "E"))
        m_E = clampTo<uint32_t>(attrNumber(adi, "E"));
    if (attrText(adi, "F"))
        m_F = clampTo<uint32_t>(attrNumber(adi, "F"));
    if (const char* of = attrText(adi, "OF")) {
        const char* p = of;
        for (int i = 0; i < 3 && *p; ++i) {
            m_OF[i] = static_cast<int16_t>(std::atoi(p));
            const char* hash = std::strchr(p, '#');
            if (!hash)
                break;
            p = hash + 1;
        }
    }
    if (atLogin) {
        appApi().CZQGameLayer.setMonthlyMagnificationBuff(clampTo<int>(attrNumber(adi, "C")));
    }
}

// Tells whether the wait since the given time is over. The first two kinds have their own wait and
// are switched off by a 0 in m_OF; other kinds use a fixed wait. The sum is made in 64 bits so it
// cannot wrap. With since 1000 and m_E 300 the deadline is 1300, and the ad is allowed from 1301
// on.
bool ZQAd::isAdMobFullscreenView(uint32_t since, int kind) const
{
    uint64_t deadline = 0;
    if (kind == 0) {
        if (m_OF[0] == 0)
            return false;
        deadline = static_cast<uint64_t>(since) + m_E;
    } else if (kind == 1) {
        if (m_OF[1] == 0)
            return false;
        deadline = static_cast<uint64_t>(since) + m_F;
    } else {
        deadline = static_cast<uint64_t>(since) + kOtherFullscreenCoolTime;
    }
    if (m_AdMobFullScreenViewCheck == 1)
        return false;
    return deadline < now();
}
