// Small services the game layer offers to features: local and server pushes (with the game's
// four local pushes), the device push id, the daily attendance, the review reward, random
// visitors and the start-up sign-in choice.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "app/GameLayerAnswer.h"
#include "data/CellConvert.h"
#include "net/JavaCalls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "net/AsyncHttpClient.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"
#include "guests/GuestsApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriendMgr.h"

namespace {

// The device has no push id yet, or the player turned pushes off.
constexpr const char* kEmptyRid = "Empty_RID";

// Message texts and the present of the review reward.
enum ReviewText {
    kReviewTitleText = 3120,
    kReviewBodyText = 922,
};
constexpr int kReviewBoxType = 2;
constexpr int kReviewPresentKind = 5;
constexpr int kReviewPresentToken = 50;

// Seconds between the two rounds of fnRandomFriendSetting that placeRandomFriends starts.
constexpr float kSecondRandomFriendDelay = 10.0f;

// The local pushes of the game: kind and text of each.
enum LocalPush {
    // A kind is both the player's on/off key in fnCheckPush and the index for fnPushChannel. Kinds
    // 2, 3 and 4 here come out as channel 2, kind 8 as channel 3.
    kAvatarHpPushKind = 2,
    kAvatarHpPushText = 9101,
    kProductPushKind = 3,
    kProductPushText = 9102,
    kTruckPushKind = 4,
    kTruckPushText = 9103,
    kPetSleepPushKind = 8,
    kPetSleepPushText = 9105,
};
// The pet-toy kinds a pet sleeps on.
constexpr int kPetToyKinds[] = {8, 9};

using Answer = GameLayerAnswer;

// Offset of a friend's language among the push text variants; unknown languages get English.
int pushTextOffset(const std::string& language)
{
    // The position in this list is the offset itself, so the order must match the order of the
    // text variants behind each base text id. Reordering or inserting an entry would send friends
    // a text in another language.
    static constexpr const char* kOrder[] = {"Language_ko", "Language_en", "Language_es", "Language_in", "Language_ja",
                                             "Language_tw", "Language_vi", "Language_zh", "Language_zt"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
        if (language == kOrder[i])
            return i;
    }
    // 1 is the position of "Language_en" above and has to move with it.
    return 1;
}

// Every asynchronous answer hides the Java spinner, shown or not, as the client does for dropped ones.
void hideSpinnerAfterAnswer(CZQGameLayer& layer)
{
    layer.setProgressShown(false);
    fnShowProgressJNI(false);
}

// The Java side splits a server push at ':'; a name's colon becomes the full-width one, which reads
// the same and adds no field.
std::string pushFieldName(std::string name)
{
    // The search resumes at the replaced spot. None of the three bytes put in is a ':', so the
    // loop moves on and ends; "a:b" grows from three bytes to five.
    for (std::size_t at = name.find(':'); at != std::string::npos; at = name.find(':', at))
        name.replace(at, 1, "\xef\xbc\x9a");
    return name;
}

// Common path of the requests whose answer comes back later to a member of the layer. The release
// gives up this function's own reference once the client has the request, so the request must not
// be touched after it.
void sendAsync(const char* category, const char* command, const RequestParams& params, CZQGameLayer* target,
               SEL_HttpResponse callback, const char* tag)
{
    AsyncHttpRequest* request = CurlApi::makeGameRequest(category, command, params, target, callback, tag);
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

} // namespace

// --- pushes --------------------------------------------------------------------------------

bool CZQGameLayer::fnCheckPush(int kind)
{
    return settings_keys::isPushKindAllowed(kind);
}

// Turns a push kind into the channel number that goes into the local push string. Kinds outside
// the table give 0 rather than reading past it.
int CZQGameLayer::fnPushChannel(int kind)
{
    // Entry 0 belongs to kind 2, so the 24 entries cover kinds 2 to 25: kind 11 reads entry 9 and
    // gives 4, kind 25 reads the last and gives 13. A new kind goes at the end, or all later kinds
    // shift.
    static constexpr int kChannels[] = {2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 6, 7, 8, 9, 10, 11, 12, 12, 5, 5, 13};
    constexpr int kFirstKind = 2;
    if (kind < kFirstKind || kind >= kFirstKind + static_cast<int>(std::size(kChannels)))
        return 0;
    return kChannels[kind - kFirstKind];
}

// Takes a delay, not a moment, and adds it to the device clock. With the clock at 1000, 60 seconds
// and kind 8, the string is "1060:3:" followed by the text. A kind the player switched off stops
// at the first check; an empty text is logged but not registered.
void CZQGameLayer::fnSetLocalPushWin(int kind, unsigned seconds, const std::string& text)
{
    if (!fnCheckPush(kind))
        return;
    const long alarmAt = static_cast<long>(std::time(nullptr)) + static_cast<long>(seconds);
    const std::string push =
        engine::formatString("%d:%d:%s", static_cast<int>(alarmAt), fnPushChannel(kind), text.c_str());
    engine::logf("__resistration_Push_Alarm 2 :: = %s", push.c_str());
    if (!text.empty() && kind > 0)
        SetLocalPush(push.c_str());
}

// Plans the push for the moment the avatar's HP is full again. It does nothing when the HP is
// already full or is the same value as at the last registration, so repeated calls without a
// change don't register again.
void CZQGameLayer::fnAvataHPPushRegist()
{
    const UserData* record = m_User ? m_User->getUserData() : nullptr;
    if (!record)
        return;
    const int maximum = m_User->getUserHpMax();
    const int now = record->getUserHp();
    const int perPoint = record->getChargeHp();
    // A record without a charge rate has no moment of being full.
    if (now >= maximum || now == m_LastHpPushValue || perPoint <= 0)
        return;
    m_LastHpPushValue = now;
    // The charge rate counts as points per minute, and the added 1 covers the part of a minute
    // that the integer division drops. With a maximum of 100, 40 now and a rate of 7, 60 / 7 gives
    // 8, so the push is due after 9 minutes, 540 seconds.
    const int seconds = ((maximum - now) / perPoint + 1) * 60;
    fnSetLocalPushWin(kAvatarHpPushKind, static_cast<unsigned>(seconds), text(kAvatarHpPushText));
}

// Lets through only a time longer than the longest one registered so far: after 300, a call with
// 200 changes nothing, while 400 registers again.
void CZQGameLayer::fnProductCompletedPushRegist(int seconds)
{
    if (seconds <= m_LastProductPushTime)
        return;
    m_LastProductPushTime = seconds;
    fnSetLocalPushWin(kProductPushKind, static_cast<unsigned>(seconds), text(kProductPushText));
}

// One push for both toy kinds, timed to the pet that wakes last. The time left is measured on the
// server's clock, and only this duration is passed on, so a device clock that differs from the
// server's doesn't shift the push.
void CZQGameLayer::fnPetSleepCompleteTime()
{
    const long now = static_cast<long>(serverNow());
    long latest = 0;
    for (int kind : kPetToyKinds) {
        const std::optional<PetToySleep> sleep = petsApi().CZQPetMgr.fnSearchPlayPettoyPet(kind);
        if (!sleep)
            continue;
        // Start plus queue length times sleep time is the end of the sleep. Start 1000, queue 2,
        // sleep time 300 and now 1200 leave 400 seconds. A sleep that is already over gives a
        // negative value, which cannot win against the initial 0.
        const long left = static_cast<long>(sleep->playStartTime) +
                          static_cast<long>(sleep->basicQueue) * static_cast<long>(sleep->sleepTime) - now;
        latest = std::max(latest, left);
    }
    if (latest > 0)
        fnSetLocalPushWin(kPetSleepPushKind, static_cast<unsigned>(latest), text(kPetSleepPushText));
}

void CZQGameLayer::fnTruckOrderPushRegist()
{
    // Cleared first, so that without a moving truck the member reads 0 and no push is set, instead
    // of keeping the time of an earlier truck.
    m_TruckPushTime = 0;
    const std::optional<float> left =
        CSNGDeliveryMgr::exists() ? CSNGDeliveryMgr::getDeleiveryMgr()->fnLoadedTruckMoveLeft() : std::nullopt;
    // The added second keeps the push from coming before the truck: 12.3 seconds left become 13,
    // not 12. A negative rest ends as 0 and sets no push.
    if (left)
        m_TruckPushTime = std::max(0, clampTo<int>(*left + 1.0f));
    if (m_TruckPushTime > 0)
        fnSetLocalPushWin(kTruckPushKind, static_cast<unsigned>(m_TruckPushTime), text(kTruckPushText));
}

// Sends a push to a friend, for which the friend's push id, account type and language are needed.
// A friend already in m_RidCache gets the push at once; otherwise the server is asked and
// fnGetRID_FromServer sends it. Cafe id 1 gets none.
void CZQGameLayer::fnGetRID(unsigned friendCafeId, int kind, int textId)
{
    if (friendCafeId == 1)
        return;
    for (const RidCacheInfo& r : m_RidCache) {
        if (r.cafeId == static_cast<long>(friendCafeId)) {
            engine::logf("### fnGetRID_FromServer = Same ###");
            fnSetServerPushWin(kind, textId, r.rid, r.accountType, r.language);
            return;
        }
    }
    if (!fnNetworkCountCheck("CZQGameLayer::fnGetRID:4845", false, false, false))
        return;
    // The callback receives just the server's answer, so what to send and to whom waits in these
    // members. They have to be set before the request goes out.
    m_RidPushKind = static_cast<uint32_t>(kind);
    m_RidPushText = static_cast<uint32_t>(textId);
    m_RidPushCafeId = friendCafeId;
    sendAsync("auth", "get_rid", RequestParams(static_cast<long>(friendCafeId)), this,
              httpresponse_selector(&CZQGameLayer::fnGetRID_FromServer), "getRID");
}

void CZQGameLayer::fnGetRID_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    hideSpinnerAfterAnswer(*this);
    const CurlAnswer reply(response);
    // The answer carries the friend's push id, which never goes to the log.
    engine::logf("### fnGetRID_FromServer = %s ###", reply.passed() ? ("Result " + std::to_string(clampTo<int>(reply.result()))).c_str() : "failed");
    if (!reply.succeeded())
        return;
    engine::logf("### fnGetRID_FromServer = OK ###");
    // The account node lies inside the document that `answer` holds, so `answer` must stay alive
    // until the last attribute is read.
    Answer answer(reply.text());
    rapidxml::xml_node<char>* account = answer.child("ACCOUNT");
    if (!account)
        return;
    RidCacheInfo record;
    record.cafeId = static_cast<long>(m_RidPushCafeId);
    record.rid = Answer::attr(account, "RID");
    record.accountType = static_cast<uint16_t>(Answer::attrInt(account, "AT"));
    record.language = Answer::attr(account, "L");
    // Kept even when the push id is empty, so the next push to this cafe is answered from the
    // cache without a request.
    m_RidCache.push_back(record);
    engine::logf("### get_rid = %s ###", record.rid.empty() ? "empty" : "kept");
    fnSetServerPushWin(static_cast<int>(m_RidPushKind), static_cast<int>(m_RidPushText), record.rid,
                       record.accountType, record.language);
}

// Chooses the route by the friend's account type: 1 goes through the Java side as one string with
// fields split by ':', 0 goes to the game server through fniOSPush, and other values send nothing.
void CZQGameLayer::fnSetServerPushWin(int kind, int textId, const std::string& rid, int accountType,
                                      const std::string& language)
{
    // The text id is the base of a block with one variant per language: base 9200 and
    // "Language_ja" give 9204. The local name hides the text() function, which is why the lookups
    // below need the leading "::".
    const int text = textId + pushTextOffset(language);
    if (accountType == 1) {
        const UserData* record = m_User ? m_User->getUserData() : nullptr;
        const std::string name = pushFieldName(record ? record->getName() : std::string());
        const std::string push = engine::formatString("%d:%s:%s:%s:%d", kind, name.c_str(), ::text(text).c_str(),
                                                      rid.c_str(), 1);
        // The same string as the push, with "*" in place of the friend's push id, so that the id
        // stays out of the log.
        engine::logf("### fnSetServerPushWin = %s ###",
                     engine::formatString("%d:%s:%s:%s:%d", kind, name.c_str(), ::text(text).c_str(), "*", 1).c_str());
        SetServerPushJNI(push.c_str());
    } else if (accountType == 0) {
        fniOSPush(rid.c_str(), text);
    }
}

// Expects a text id that already includes the language offset, as fnSetServerPushWin passes it;
// the server receives the finished text, not the id.
void CZQGameLayer::fniOSPush(const char* rid, int textId)
{
    if (!fnNetworkCountCheck("CZQGameLayer:4997", false, false, false))
        return;
    RequestParams params;
    params.add(rid).add(text(textId));
    sendAsync("push", "send_push_pns", params, this, httpresponse_selector(&CZQGameLayer::CBCheckOnly),
              "ServerPostGiveFavor");
}

// With `send` true the server gets this device's push id, unless there is none yet. With false it
// gets the placeholder instead, which replaces the id stored for this cafe.
void CZQGameLayer::fnSetRID(bool send)
{
    if (send && (m_RID.empty() || m_RID == kEmptyRid))
        return;
    if (!fnNetworkCountCheck("CZQGameLayer:5509", false, false, false))
        return;
    RequestParams params(m_CafeId);
    params.add(send ? m_RID : std::string(kEmptyRid));
    sendAsync("auth", "set_rid", params, this, httpresponse_selector(&CZQGameLayer::CBCheckOnly), "setRID");
}

void CZQGameLayer::CBCheckOnly(AsyncHttpClient*, AsyncHttpResponse* response)
{
    hideSpinnerAfterAnswer(*this);
    const CurlAnswer checked(response);
}

// --- attendance and review -----------------------------------------------------------------

void CZQGameLayer::setAttentionInfo()
{
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    clock->fnTimeSaleUserDefault();
    // Stays false unless both requests below succeed, so the daily window is not announced with
    // old or missing values.
    m_ShowDaily = false;

    // Falls back to the kind and index that the last successful get_attention stored. Both are
    // held as char, so they have to fit its range.
    const auto loadStored = [this] {
        m_AttendanceKind = static_cast<char>(readSetting(settings_keys::kAttendanceKind));
        m_AttendanceIndex = static_cast<char>(readSetting(settings_keys::kAttendanceIndex));
    };

    CurlApi set;
    // Result 1 means the attendance was taken just now, and get_attention then tells which one.
    // After a failed request or another result, except 2, the kind and index members keep their
    // values.
    const bool setPassed =
        set.easyCmdCurlByPost("cafe", "set_attention", RequestParams(m_CafeId).text(), false);
    if (setPassed && set.getResult() == 1) {
        clock->fnTimeSaleServerData(set.getResponseXml().c_str());
        m_ShowDaily = true;
        CurlApi get;
        RequestParams params;
        params.add(static_cast<int>(m_CafeId));
        if (get.easyCmdCurlByPost("cafe", "get_attention", params.text(), false) && get.getResult() == 1) {
            Answer answer(get.getResponseXml());
            rapidxml::xml_node<char>* da = answer.child("DA");
            m_AttendanceKind = static_cast<char>(Answer::attrInt(da, "KD"));
            m_AttendanceIndex = static_cast<char>(Answer::attrInt(da, "ID"));
            writeSetting(settings_keys::kAttendanceKind, m_AttendanceKind);
            writeSetting(settings_keys::kAttendanceIndex, m_AttendanceIndex);
            m_AttendanceLog = engine::formatString("K:%d; I:%d;", m_AttendanceKind, m_AttendanceIndex);
        } else {
            m_ShowDaily = false;
            // The attendance was taken but its details could not be read, so the flag set above is
            // withdrawn and the stored values stand in.
            clock->setisFront(false);
            loadStored();
        }
    } else if (setPassed && set.getResult() == 2) {
        loadStored();  // today's attendance is already taken
    }
    // Reached on every path, whether or not the server answered.
    clock->fnRegistPush();
}

// Reports the review and, if the server accepts it, opens the review page, gives the present and
// shows the message. The daily flag is cleared whatever the answer is.
void CZQGameLayer::SenReview()
{
    CurlApi api;
    const bool passed = api.easyCmdCurlByPost("auth", "review_cafe", RequestParams(m_CafeId).text(), false);
    m_ShowDaily = false;
    // Only an accepted review earns the reward; other Results mean it was already given or refused.
    if (!passed || api.getResult() != 1)
        return;
    if (UserData* record = m_User ? m_User->getUserData() : nullptr)
        record->setReviewCount(1);
    m_SleepModeTimeCal = true;
    goUrlPageReview(CZQConfig::instance().getUseGamePage().c_str());
    if (CZQWndControler* ui = CZQWndControler::sharedUIController()) {
        ui->fnSetPresent(kReviewPresentKind, 0, 0, kReviewPresentToken, 0, 1);
        // The texts live in locals so that the pointers handed to the message box stay valid
        // during the call.
        const std::string title = text(kReviewTitleText);
        const std::string body = text(kReviewBodyText);
        ui->VAZMessageBox(title.c_str(), body.c_str(), kReviewBoxType, nullptr, nullptr, 0, 0, nullptr, nullptr,
                          nullptr);
    }
}

// --- random visitors -----------------------------------------------------------------------

void CZQGameLayer::placeRandomFriends()
{
    // The first round runs at once and the second after the delay, as an action of this layer.
    guestsApi().CZQGuestMgr.fnRandomFriendSetting();
    runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(kSecondRandomFriendDelay),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQGameLayer::fnNextRandomFriendSetting))));
}

void CZQGameLayer::fnNextRandomFriendSetting()
{
    guestsApi().CZQGuestMgr.fnRandomFriendSetting();
}

// From the login, the answer kept in m_get_friend_login_info is used and no request is made; an
// empty one places nobody. Otherwise the server is asked, one search at a time.
void CZQGameLayer::fnFind_Random_Friend(bool fromLogin)
{
    if (fromLogin) {
        const std::string& kept = m_get_friend_login_info;
        if (!kept.empty()) {
            if (m_User && m_User->getFriendMgr())
                m_User->getFriendMgr()->fnFind_Random_Friend_Answer(kept);
            placeRandomFriends();
        }
        m_RandomFriendBusy = false;
        return;
    }
    if (!fnNetworkCountCheck("CZQGameLayer:5657", false, false, false) || m_RandomFriendBusy)
        return;
    // Set before sending, so a second call is turned away until the answer arrives.
    m_RandomFriendBusy = true;
    sendAsync("friend", "find_random_friend", RequestParams(m_CafeId), this,
              httpresponse_selector(&CZQGameLayer::CBFInd_Random_Friend_FromServer), "CSNGFriendMgr::fnFind_Random_Friend");
}

void CZQGameLayer::CBFInd_Random_Friend_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    hideSpinnerAfterAnswer(*this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The friend manager takes in the answer first, because the guests are placed right after
        // it.
        if (m_User && m_User->getFriendMgr())
            m_User->getFriendMgr()->fnFind_Random_Friend_Answer(reply.text());
        placeRandomFriends();
    }
    // Cleared after a failed answer too; otherwise no later search could start.
    m_RandomFriendBusy = false;
}

// --- sign-in choice ------------------------------------------------------------------------

void CZQGameLayer::IsShowFacebookLoginPage()
{
    // Without a stored login, the player gets the login buttons and neither sign-in below is
    // started.
    if (!readSetting(settings_keys::kIsLogin)) {
        m_IsGoogleLogin = true;
        FaceBookLoginButtonShowJNI();
        return;
    }
    if (readSetting(settings_keys::kIsLogin_GooglePlay)) {
        m_IsGoogleLoginStart = true;
        GooglesignIn_Login();
    }
    // Checked independently of Google Play, so a player with both settings stored is signed in to
    // both.
    if (readSetting(settings_keys::kIsFacebook_Login)) {
        FaceBookLoginJNI();
        m_isFacebookLogin = true;
    } else {
        m_isFacebookLogin = false;
    }
}
