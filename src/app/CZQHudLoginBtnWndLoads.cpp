// The login request and the loads that follow it, each request beside the reader of its answer.
// Both roads (the start window and the account choice) run this part.
#include <cstdlib>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "app/LoginSupport.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "app/VAZAccountChoice.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"
#include "hud/CSNGOptionWnd.h"
#include "social/SocialApi.h"

namespace {

// Login answer codes.
enum LoginResult { kLoginOk = 1, kLoginLeaving = -4, kLoginBusy = -200, kLoginRefused = -201 };
// Message texts of the login answer.
enum LoginText {
    kTextLoginTitle = 132,
    kTextLoginBusy = 136,
    kTextLoginRefused = 131,  // a pattern with the server's text
    kTextPushGiftTitle = 133,
    kTextPushGiftFailed = 134,
};
// A device user key is kept only for login ids outside this length range.
constexpr std::size_t kShortLoginId = 15;
constexpr std::size_t kLongLoginId = 30;
// A notice is new while it is at most this many seconds old (one second less than three days).
constexpr long long kNoticeNewFor = 259199;
constexpr std::size_t kMessageBuffer = 256;

// The player's cafe id: the one of the player record.
long playerCafeId()
{
    // Falls back to 0 while there is no player record, so it is of use only after loadPlayer has
    // set the user.
    CZQGameLayer* layer = login::gameLayer();
    CSNGUser* user = layer ? layer->getUser() : nullptr;
    UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getCafeId() : 0;
}

// One blocking request; true when it passed the transport and the central check.
bool send(CurlApi& api, const char* category, const char* command, RequestParams params)
{
    // params is a by-value copy, so the limit set here does not touch the caller's object. True
    // says nothing about the server's result code; callers that depend on it must still look at
    // api.getResult().
    params.limit(CZQHudLoginBtnWnd::kMaxParams);
    return api.easyCmdCurlByPost(category, command, params.text(), false);
}

bool isPlainResult(double result) { return result == 1 || result == 0; }

// Null until loadPlayer has given the layer a user, and callers skip their reader in that case.
CSNGFriendMgr* playerFriends()
{
    CZQGameLayer* layer = login::gameLayer();
    CSNGUser* user = layer ? layer->getUser() : nullptr;
    return user ? user->getFriendMgr() : nullptr;
}

} // namespace

// --- stops -----------------------------------------------------------------------------------

void CZQHudLoginBtnWnd::loginStop(const Road& road)
{
    if (road.choiceWnd)
        road.choiceWnd->setVisible(true);
    setVisible(true);
    LoginOk(false);
}

// Unlike loginStop, this also clears the option window's login flag. runLogin uses it for a
// refused login.
void CZQHudLoginBtnWnd::markStop(const Road& road)
{
    if (CSNGOptionWnd* option = CSNGOptionWnd::shared())
        option->setIsLogin(false);
    if (road.choiceWnd)
        road.choiceWnd->setVisible(true);
    LoginOk(false);
}

// Takes no road, so a failed load returns to the start window only and does not reopen the account
// choice.
void CZQHudLoginBtnWnd::loadStop()
{
    if (CZQGameLayer* layer = login::gameLayer())
        layer->fnShowProgress(false);
    if (CSNGOptionWnd* option = CSNGOptionWnd::shared())
        option->setIsLogin(false);
    LoginOk(false);
}

// --- the login request -------------------------------------------------------------------------

bool CZQHudLoginBtnWnd::runLogin(const std::string& loginId, const std::string& kind, const Road& road)
{
    // The steps depend on each other: the login answer supplies the cafe id, loadPlayer uses it to
    // fetch the player record, and loadRows uses that record. A step that fails has already put
    // the screen in order through one of the stops or LoginOk, so the caller has nothing to
    // restore on false.
    CZQGameLayer* layer = login::gameLayer();
    if (!layer)
        return false;
    std::string country = readSetting(settings_keys::kInGameCountry);
    if (country.empty())
        country = "KR";
    layer->setCountry(country);
    // The three device fields travel as one parameter, joined by carets: country KR, memory size
    // 512 and phone name X give KR^512^X.
    const std::string device = country + "^" + std::to_string(layer->getMemorySize()) + "^" + layer->getstrPhoneName();
    // Read before the request because a successful login sets the flag further down; the push id
    // and the first-login test both need the old value.
    const bool loggedInBefore = readSetting(settings_keys::kIsLogin);
    // The push id is left empty only when the player has logged in before and the push setting is
    // off. A first login sends it whatever the setting says.
    const std::string pushId = loggedInBefore && !readSetting(settings_keys::kpushSocial) ? std::string() : layer->getRID();
    CZQLocalizaion* loc = CZQLocalizaion::getShareLocalizaion();
    const std::string language = loc ? loc->getLanguageFileName() : std::string();

    RequestParams params;
    params.add(loginId).add(language).add(device).add(kind).add(1).add(1).add(pushId);
    // Must come before the request: ReadServerAcountInfo checks the length of m_loginId, and the
    // leave popup's callback sends it with the cancel.
    setLoginId(loginId);
    engine::logf("### Login Start ###");
    CurlApi api;
    if (!send(api, "auth", "login", params)) {
        loginStop(road);
        return false;
    }
    // The result is a double, so it is brought into int range before it is compared with the
    // codes. Codes without a case of their own end at the start window with no message from here.
    switch (clampTo<int>(api.getResult())) {
    case kLoginOk:
        ReadServerAcountInfo(api.getResponseXml().c_str());
        if (!loggedInBefore)
            writeSetting(settings_keys::kIsLogin, true);
        break;
    case kLoginLeaving:
        fnLeaveCafeDayPopup(api.getResponseXml().c_str());
        loginStop(road);
        return false;
    case kLoginBusy:
        CZQWndControler::messageBox(kTextLoginTitle, kTextLoginBusy);
        loginStop(road);
        return false;
    case kLoginRefused:
        // The same reader serves the refusal: for this code it only shows the server's text and
        // stores no account data.
        ReadServerAcountInfo(api.getResponseXml().c_str());
        layer->fnShowProgress(false);
        markStop(road);
        return false;
    default:
        loginStop(road);
        return false;
    }

    // Row 15: the push gift switch; a failure only switches the push alarm off.
    {
        CurlApi gift;
        if (!send(gift, "bill", "set_push_event_gift", RequestParams(layer->getCafeId()).add(1))) {
            CZQWndControler::messageBox(kTextPushGiftTitle, kTextPushGiftFailed);
            CZQConfig::instance().setPushAlram(false);
        }
        if (road.stamps)
            login::stamp(5);
    }
    // The order matters: loadRows takes its cafe id and friend manager from the user that
    // loadPlayer sets. When loadPlayer fails, the short circuit keeps the rows from being
    // requested at all.
    if (!loadPlayer(road) || !loadRows(road))
        return false;
    handOver(road);
    return true;
}

// Returns true on every path, even for an answer it could not read, so the return value is no
// verdict on the login; runLogin goes by the result code instead.
bool CZQHudLoginBtnWnd::ReadServerAcountInfo(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    CZQGameLayer* layer = login::gameLayer();
    if (!doc.top() || !layer)
        return true;
    const int result = doc.result();
    if (result == kLoginRefused) {
        const std::string body = login::formatWithText(text(kTextLoginRefused), doc.top()->value(), kMessageBuffer);
        CZQWndControler::messageBoxText(text(kTextLoginTitle), body);
        return true;
    }
    if (result != kLoginOk)
        return true;

    // Without this node the layer's flag keeps its earlier value.
    if (login::XmlNode* wake = doc.top()->first_node("WakeUserInfo"))
        layer->setTwoWeeksLogin(first_attributeVal(wake, "WakeUser") != 0);
    long accountId = 0;
    long cafeId = 0;
    // With several ACCOUNTID nodes each pass overwrites the one before, so the last node decides
    // the key, the tokens and both ids.
    for (login::XmlNode* a = doc.top()->first_node("ACCOUNTID"); a; a = a->next_sibling("ACCOUNTID")) {
        accountId = std::strtol(a->value(), nullptr, 10);
        cafeId = attributeAs<int32_t>(a, "CafeId");
        const char* token = first_attributeChar(a, "token");
        const char* secret = first_attributeChar(a, "seckey");
        const char* userKey = first_attributeChar(a, "UKey");
        if (!CurlApi::getLoginKey().empty())
            CurlApi::LoginKeyInit();
        CurlApi::setLoginKey(token ? token : "");
        // Credentials: the protected store only, never a log line.
        writeSetting(settings_keys::kseckey, secret ? secret : "");
        layer->setUKey(userKey ? userKey : "");
        layer->setRewardCheck(first_attributeVal(a, "CR") != 0);
        // Both bounds belong to the excluded range: an id of 14 or 31 characters saves the key,
        // one of 15 or 30 does not. The layer gets the key in either case, for this session.
        if (m_loginId.size() < kShortLoginId || m_loginId.size() > kLongLoginId)
            writeSetting(settings_keys::kSaveUKey, userKey ? userKey : "");
        CZQTimer::getShareLocalizaion()->setMidNightTime(attributeAs<int>(a, "RT"));
    }
    writeSetting(settings_keys::kLoginAccoutId, static_cast<int>(accountId));
    layer->setCafeId(cafeId);
    if (CSNGOptionWnd* option = CSNGOptionWnd::shared())
        option->setAccount(static_cast<uint32_t>(static_cast<int>(accountId)));
    return true;
}

// Returns an id only when the login can go on at once. Empty means the attempt ends here, either
// at the start window or with the account choice open, and preLogin then stops without sending a
// login.
std::string CZQHudLoginBtnWnd::ReadServerAcountSelect(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    login::XmlNode* cafes = doc.top() && doc.result() == 1 ? doc.top()->first_node("PRELOGIN") : nullptr;
    if (!cafes) {
        LoginOk(false);
        return {};
    }
    struct Cafe {
        int id;
        int number;
        std::string title;
        std::string loginId;
    };
    // Reads one cafe from the four attribute names it is given. A missing login id attribute
    // leaves loginId empty rather than a lone space, which the empty() tests below depend on. The
    // title arrives as base64.
    auto read = [&](const char* id, const char* number, const char* title, const char* loginId) {
        Cafe c;
        c.id = attributeAs<int>(cafes, id);
        c.number = attributeAs<int>(cafes, number);
        const char* t = first_attributeChar(cafes, title);
        c.title = CurlApi::base64_decode(t ? t : "");
        if (const char* l = first_attributeChar(cafes, loginId))
            c.loginId = std::string(l) + " ";
        return c;
    };
    // Both cafes sit on the same PRELOGIN node; the device's attributes carry the suffix 2. An id
    // of 0 stands for no cafe.
    const Cafe google = read("CID", "CN", "CL", "LID");
    const Cafe device = read("CID2", "CN2", "CL2", "LID2");
    VAZAccountChoice* choice = VAZAccountChoice::shared();
    // Entries of an earlier attempt would be offered beside these ones: start from none.
    if (choice)
        choice->setShow(false, nullptr);
    if (choice)
        choice->fnSetAccount(ACCOUNT_TYPE_GOOGLE, google.id, google.number, google.title.c_str(), google.loginId.c_str());

    // Only two different cafes need a choice. Ids 5 and 7 open it; 5 and 5 are the same cafe and
    // go on with the Google login id; 0 and 7 go on with the device's.
    if (google.id != 0 && device.id != 0 && google.id != device.id) {
        if (choice) {
            choice->fnSetAccount(ACCOUNT_TYPE_DEVICE, device.id, device.number, device.title.c_str(), device.loginId.c_str());
            choice->setShow(true, "101");
        }
        if (CZQGameLayer* layer = login::gameLayer())
            layer->fnShowProgress(false);
        return {};
    }
    // A single cafe logs in at once; a cafe without a login id cannot.
    if (google.id != 0 && !google.loginId.empty())
        return google.loginId;
    // The device cafe is used only when there is no Google cafe. A Google cafe without a login id
    // does not fall back to the device's; it ends at the start window.
    if (google.id == 0 && device.id != 0 && !device.loginId.empty())
        return device.loginId;
    LoginOk(false);
    return {};
}

// --- the loads ---------------------------------------------------------------------------------

bool CZQHudLoginBtnWnd::loadPlayer(const Road& road)
{
    CZQGameLayer* layer = login::gameLayer();
    CurlApi api;
    // The cafe id is the one ReadServerAcountInfo has just stored in the layer. Result 0 is let
    // through here because it has a meaning of its own below.
    if (!send(api, "cafe", "get_cafe", RequestParams(layer->getCafeId())) || !isPlainResult(api.getResult())) {
        loadStop();
        return false;
    }
    if (api.getResult() == 0) {
        // No cafe yet: the player names one, then presses start again.
        if (CZQWndControler* c = login::controller())
            if (CZQBaseSpriteWnd* create = c->getWnd(WndSlot::ManagerCreateWnd))
                create->setVisible(true);
        setVisible(true);
        LoginOk(false);
        return false;
    }
    // A player object of this cafe stays but reads the new answer (a login after a logout must
    // not show the old gold and level); one of another cafe (a retry with the other cafe of the
    // account choice) is replaced, so no record of the wrong cafe is ever used.
    CSNGUser* current = layer->getUser();
    const bool sameCafe = current && current->getUserData() && current->getUserData()->getCafeId() == layer->getCafeId();
    if (sameCafe) {
        if (!current->ReadServerScriptInfo(api.getResponseXml().c_str())) {
            LoginOk(false);
            return false;
        }
    } else {
        // The new user is read in full before it goes to the layer, so a bad answer leaves the
        // layer's current user in place. This reference ends with the block, so the getUser() call
        // after it relies on the layer holding one of its own.
        engine::RefPtr<CSNGUser> user(CSNGUser::create());
        if (!user || !user->ReadServerScriptInfo(api.getResponseXml().c_str()) || !user->getUserData()) {
            LoginOk(false);
            return false;
        }
        layer->setUser(user.get());
    }
    layer->getUser()->fnLandMarkBuffGiftLog();
    CZQOrvaneLog::instance().SendLog("auth", "login_", "");
    if (road.stamps)
        login::stamp(6);
    return true;
}

// The rows differ in how they take a failure. The map texts, trucks and storage stop the load, the
// friend list stops it after a second try, and the remaining rows are skipped so that the login
// goes on without them.
bool CZQHudLoginBtnWnd::loadRows(const Road& road)
{
    CZQGameLayer* layer = login::gameLayer();
    KeptLoginAnswers& kept = keptLoginAnswers();
    // The two ids have different sources: cafe comes from the player record, loginCafe from the
    // login answer. The friend rows send loginCafe, the others that need an id send cafe.
    const long cafe = playerCafeId();
    const long loginCafe = layer->getCafeId();
    // The stamps continue the count of the earlier steps: runLogin sets 5, loadPlayer 6, and the
    // rows here 7 to 26.
    auto stampAfter = [&](int section) {
        if (road.stamps)
            login::stamp(section);
    };

    // Rows 17 to 23: the map texts, kept as they came whatever their result.
    struct KeptRow {
        const char* category;
        const char* command;
        void (KeptLoginAnswers::*keep)(const char*);
        int stamp;
    };
    // The requests go out in table order, and each stamp follows its own row, so moving a row
    // means renumbering the stamps. A further text needs only a line here and a setter of the same
    // signature.
    static const KeptRow kKeptRows[] = {
        {"cafe", "get_cafe_map", &KeptLoginAnswers::setMapScript, 7},
        {"pet", "get_pets", &KeptLoginAnswers::setPetScript, 8},
        {"incafe_objs", "get_incafe_objs_with_compress", &KeptLoginAnswers::setObjectScript, 9},
        {"incafe_objs", "get_landmark_objs", &KeptLoginAnswers::setLandMarkInfo, 10},
        {"outcafe_objs", "get_outcafe_objs", &KeptLoginAnswers::setOutObjectScript, 11},
        {"cafe", "get_tile_wall", &KeptLoginAnswers::setLightObjectScript, 12},
        {"system_objs", "get_sys_objs_order_for_login", &KeptLoginAnswers::setObject_ProductScript, 13},
    };
    for (const KeptRow& row : kKeptRows) {
        CurlApi api;
        if (!send(api, row.category, row.command, RequestParams(cafe))) {
            loadStop();
            return false;
        }
        (kept.*row.keep)(api.getResponseXml().c_str());
        stampAfter(row.stamp);
    }

    // Row 24: the friend list, sent once more when it fails. The retried answer is read too:
    // dropping it would leave the friend list empty for the whole session.
    {
        // One CurlApi serves both tries, so the reader below gets the answer of whichever try
        // succeeded.
        CurlApi api;
        bool sent = send(api, "friend", "get_friends_for_login", RequestParams(loginCafe));
        if (!sent)
            sent = send(api, "friend", "get_friends_for_login", RequestParams(loginCafe));
        if (!sent) {
            LoginOk(false);
            return false;
        }
        if (CSNGFriendMgr* friends = playerFriends())
            friends->ReadSeverScriptInfo(api.getResponseXml().c_str());
        stampAfter(14);
    }
    // Rows 25 and 26: friend requests and followers.
    {
        CurlApi api;
        // Both follower rows send the same command; the extra 0 asks for friend requests and the 1
        // in the next row for followers, and each answer has its own reader. A failure leaves that
        // list unread.
        if (send(api, "friend", "get_followers", RequestParams(loginCafe).add(0)) && api.getResult() == 1)
            if (CSNGFriendMgr* friends = playerFriends())
                friends->ReadSeverScriptInfo_for_req(api.getResponseXml().c_str());
        stampAfter(15);
    }
    {
        CurlApi api;
        if (send(api, "friend", "get_followers", RequestParams(loginCafe).add(1)) && api.getResult() == 1)
            if (CSNGFriendMgr* friends = playerFriends())
                friends->ReadSeverScriptInfo_for_follow(api.getResponseXml().c_str());
        stampAfter(16);
    }
    // Rows 27 to 30: mail, gifts, purchase gifts, collections.
    {
        CurlApi api;
        // The result code is not tested here because the mail and gift readers reject bad results
        // themselves.
        if (send(api, "post", "get_posts_for_login", RequestParams(cafe)))
            ReadServerPostInfo(api.getResponseXml().c_str());
        stampAfter(17);
    }
    {
        CurlApi api;
        if (send(api, "gift", "get_gifts", RequestParams(cafe)))
            fnReadServerGiftInfo(api.getResponseXml().c_str());
        stampAfter(18);
    }
    {
        CurlApi api;
        if (send(api, "bill", "get_cash_gifts", RequestParams(cafe)))
            ReadServerPresentInfo(api.getResponseXml().c_str());
        stampAfter(19);
    }
    {
        CurlApi api;
        // Neither the outcome nor the answer is used, so a failure here cannot hold up the login.
        send(api, "collection", "get_collections", RequestParams(cafe));
        stampAfter(20);
    }
    // Rows 31 to 33: trucks and storage; a result other than 1 and 0 stops the load.
    {
        CurlApi api;
        if (!send(api, "order", "delievery_truck_order_for_login", RequestParams(cafe)) || !isPlainResult(api.getResult())) {
            loadStop();
            return false;
        }
        stampAfter(21);
    }
    {
        CurlApi api;
        if (!send(api, "order", "get_storage_for_login", RequestParams(cafe)) || !isPlainResult(api.getResult())) {
            loadStop();
            return false;
        }
        // One storage answer feeds two managers: the finished deliveries and the stored goods are
        // both read from it.
        CSNGDeliveryMgr::getDeleiveryMgr()->setArray_Complet_Delivery(api.getResponseXml().c_str());
        CSNGStorageMgr::getStorageMgr()->setStorage(api.getResponseXml().c_str());
        stampAfter(22);
    }
    {
        CurlApi api;
        if (!send(api, "order", "get_truck_order_for_login", RequestParams(cafe)) || !isPlainResult(api.getResult())) {
            loadStop();
            return false;
        }
        CSNGDeliveryMgr::getDeleiveryMgr()->setArray_Turck_Order(api.getResponseXml().c_str());
        stampAfter(23);
    }
    // Row 34: the social profile, only for a player who has one.
    {
        const std::string social = layer->getFacebookUserData() ? layer->getFacebookUserData()->getFacebookId() : "";
        // Without an id no request is sent, but the stamp below is still set, so the numbering has
        // no gap.
        if (!social.empty()) {
            CurlApi api;
            send(api, "auth", "login_facebook", RequestParams(cafe).add(social));
        }
        stampAfter(24);
    }
    // Row 35: notices in the player's language.
    {
        CurlApi api;
        RequestParams params;
        params.add(noticeLanguageCode(layer->getLanguage()));
        if (send(api, "board", "get_notice_list", params) && api.getResult() == 1)
            fnGetNoticelist_XML(api.getResponseXml().c_str());
        stampAfter(25);
    }
    // Row 36: the favour lists.
    socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(cafe, 0);
    stampAfter(26);
    return true;
}

void CZQHudLoginBtnWnd::handOver(const Road& road)
{
    CZQGameLayer* layer = login::gameLayer();
    CZQOrvaneLog::instance().SendLog("start_login", "Login_End", "");
    // After a logout the game layer is started directly with false. Otherwise the start is
    // scheduled with no delay, so it runs from the scheduler after runLogin has returned and not
    // inside this call. The loging flag is cleared last on both ways.
    if (layer->getGameLogoutandAccountout()) {
        login::startGameLayer(false);
    } else if (road.handOver && road.handOverStep) {
        road.handOver->scheduleOnce(road.handOverStep, 0.0f);
    }
    layer->setIsLoging(false);
}

// --- small readers ---------------------------------------------------------------------------

void CZQHudLoginBtnWnd::ReadServerPostInfo(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    CZQGameLayer* layer = login::gameLayer();
    // Only -1 is rejected; a result of 0 is still read. Without a Posts node the mail flag keeps
    // its value.
    if (!doc.top() || !layer || doc.result() == -1)
        return;
    if (login::XmlNode* posts = doc.top()->first_node("Posts"))
        layer->setisMail(first_attributeVal(posts, "NC") != 0);
}

namespace {

// The gift and the purchase-gift readers share one rule.
void readGifts(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    CZQGameLayer* layer = login::gameLayer();
    // Stricter than the mail reader: a result of 0 is rejected too. The flag is only ever raised
    // here, so when the gifts raise it, an empty purchase-gift answer read afterwards does not
    // lower it again.
    if (!doc.top() || !layer || doc.result() < 1)
        return;
    login::XmlNode* inven = doc.top()->first_node("InvenMgr");
    if (inven && inven->first_node("GiftInfo"))
        layer->setisPresent(true);
}

} // namespace

void CZQHudLoginBtnWnd::fnReadServerGiftInfo(const char* answer) { readGifts(answer); }

void CZQHudLoginBtnWnd::ReadServerPresentInfo(const char* answer) { readGifts(answer); }

void CZQHudLoginBtnWnd::fnGetNoticelist_XML(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    CZQGameLayer* layer = login::gameLayer();
    if (!doc.top() || !layer || doc.result() == -1)
        return;
    // The server's own time from the same answer, so the age of a notice does not depend on the
    // device clock.
    const auto now = attributeAs<long long>(doc.top(), "timestamp");
    for (login::XmlNode* nt = doc.top()->first_node("NT"); nt; nt = nt->next_sibling("NT")) {
        const auto posted = attributeAs<long long>(nt, "R");
        // Saturated times lie at the ends of the range, where their difference overflows.
        long long age = 0;
        // With now at 1000000, a notice posted at 740801 is 259199 seconds old and new; one posted
        // at 740800 is not. A time ahead of now gives a negative age and counts as new. When the
        // subtraction overflows, age is meaningless, so the comparison of the two times gives the
        // same verdict by sign.
        if (__builtin_sub_overflow(now, posted, &age) ? now < posted : age <= kNoticeNewFor) {
            layer->setNoty(true);
            // One new notice is enough to raise the flag, so the rest need no look and their order
            // does not matter.
            break;
        }
    }
}

int CZQHudLoginBtnWnd::noticeLanguageCode(const std::string& languageName)
{
    static const std::pair<const char*, int> kCodes[] = {
        {"Language_ko", 6}, {"Language_en", 1}, {"Language_zh", 5}, {"Language_tw", 3},
        {"Language_vi", 4}, {"Language_in", 2}, {"Language_ja", 7},
    };
    // Names must match in full and in case. Language_fa, which the leave popup knows, has no entry
    // and so gets code 1, the same as Language_en.
    for (const auto& [name, code] : kCodes)
        if (languageName == name)
            return code;
    return 1;
}
