/*
 * Sends game commands to the server and turns each reply into game state. The blocking road,
 * easyCmdCurlByPost, and the asynchronous one, makeGameRequest followed by handleCurlData2, meet
 * in checkAnswerText, which parses the XML, sets the clock and hands the common nodes to their
 * subsystems. Both roads store the player's current figures before the reply is applied, so later
 * code can compare old with new. The login key is shared by all objects, while reply, result and
 * error log belong to one CurlApi. Plain page and file downloads bypass the answer check, and the
 * Base64 helpers stand apart.
 */
#include "net/CurlApi.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <openssl/evp.h>
#include <rapidxml/rapidxml.hpp>

#include "net/AnswerGate.h"
#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "data/XmlAttr.h"
#include "engine/core/Node.h"
#include "engine/platform/XmlDepth.h"
#include "engine/platform/Log.h"
#include "net/AsyncHttpClient.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlTransfer.h"
#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "pets/PetsApi.h"
#include "player/PlayerApi.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"
#include "shop/ShopApi.h"

namespace {

// One key for the whole process, sent with every game command. A second setLoginKey is ignored
// while a key is held, so LoginKeyInit must run before a new session's key can take effect.
std::string s_loginKey;

constexpr const char* kPageUserAgent = "Mozilla/4.0(compatible;MSIE7.0;WindowsNT5.1)";
constexpr const char* kFormContentType = "Content-Type: application/x-www-form-urlencoded";
// A stalled patch download counts as failed after a minute below 1 byte/s.
constexpr long kDownloadStallSeconds = 60;

// The blocking requests' kept connections: the login's run of requests shares one.
CurlConnectionPool& blockingRoad()
{
    // Built on first use and never deleted, so no destructor can run at process exit while a
    // transfer still holds one of its handles.
    static CurlConnectionPool* pool = new CurlConnectionPool(); // lives to the end of the process
    return *pool;
}

bool gameLayerExists()
{
    return appApi().CZQGameLayer.exists();
}

void restartBox(int title, int body)
{
    appApi().CZQGameLayer.QuitApp_For_Network(title, body);
}

// `Result` by the plain attribute lookup, as a decimal integer saturated at the int range: the
// callers switch on it as an int, and 4294967297 must not come out as 1.
long plainIntAttribute(rapidxml::xml_node<char>* node, const char* name)
{
    rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    // A missing attribute gives 0, and so does text without leading digits, so callers cannot tell
    // either from a real 0.
    if (!a)
        return 0;
    // The copy ends at value_size, so strtol cannot read past the attribute.
    std::string value(a->value(), a->value_size());
    return std::clamp(std::strtol(value.c_str(), nullptr, 10), long{INT_MIN}, long{INT_MAX});
}

unsigned toSeconds(double v)
{
    return clampTo<unsigned>(v);
}

// Used by base64_decode to find where its input ends. Neither "=" nor a line break is in it, so
// wrapped text is decoded only up to its first break.
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// OpenSSL's block calls take an int length: big inputs go in slices of whole groups.
constexpr std::size_t kBase64SliceGroups = std::size_t{1} << 20;

} // namespace

CurlApi::CurlApi() = default;

CurlApi::CurlApi(std::string category, std::string command, std::string parameters)
    : m_class(std::move(category)), m_method(std::move(command)), m_params(std::move(parameters))
{
}

const std::string& CurlApi::getLoginKey()
{
    return s_loginKey;
}

void CurlApi::setLoginKey(const std::string& key)
{
    if (s_loginKey.empty())
        s_loginKey = key;
}

void CurlApi::LoginKeyInit()
{
    s_loginKey.clear();
}

std::string CurlApi::decryptAES(const std::string& text)
{
    const auto lt = text.find('<');
    // Anything ahead of the first "<" is dropped, such as a byte order mark or blank lines. A
    // reply like "error" has no "<" and gives an empty string, which checkAnswerText refuses.
    return lt == std::string::npos ? std::string() : text.substr(lt);
}

std::string CurlApi::buildUrl(const std::string& category, const std::string& command)
{
    // No slash is put between the server base and the category, so one of them must bring it.
    // Nothing is escaped here either.
    return CZQConfig::instance().getUseServerUrl() + category + "/" + command + ".php";
}

std::string CurlApi::getUrl(const std::string& category, const std::string& command)
{
    if (getNetWorkState() == 0)
        restartBox(kTextNoNetworkTitle, kTextNoNetworkBody);
    return buildUrl(category, command);
}

std::vector<std::string> CurlApi::gameRequestHeaders()
{
    return {kFormContentType};
}

AsyncHttpRequest* CurlApi::makeGameRequest(const std::string& category, const std::string& command,
                                           const RequestParams& params, engine::Ref* target,
                                           SEL_HttpResponse callback, const std::string& tag)
{
    auto* request = new AsyncHttpRequest();
    request->setRequestType(AsyncHttpRequest::Type::POST);
    request->setUrl(getUrl(category, command));
    // The parameters come first here, while easyCmdCurlByPost sends the key first; the two orders
    // are not interchangeable by accident, so keep each with its road.
    request->setRequestData(
        buildGameRequestBody(GameFieldOrder::ParamsFirst, encryptAES(params.text()), encryptAES(getLoginKey())));
    request->setHeaders(gameRequestHeaders());
    request->setResponseCallback(target, callback);
    request->setTag("POST " + tag);
    return request;
}

// Must run before checkAnswerText, because the User node can change the record. With level 4
// stored here and a reply raising it to 5, the layer still holds 4 to compare with.
void CurlApi::takeBeforeAnswerSnapshot()
{
    const PlayerApi::UserDataLinks& record = playerApi().UserData;
    if (!record.exists())
        return;
    const int fruit = static_cast<int>(record.getFruiteCount());
    const int petBox = static_cast<int>(record.getPetBoxCount());
    const int exp = static_cast<int>(record.getEXP());
    const int level = record.getLevel();
    const int favorStamp = static_cast<int>(record.getStampCnt());
    const int avataHP = static_cast<int>(record.getUserHp());
    // These three are handed over even when no game layer exists; fruit, pet boxes and favor
    // stamps follow only when it does.
    appApi().CZQGameLayer.setBeforeServerExp(exp);
    appApi().CZQGameLayer.setBeforeServerLv(level);
    appApi().CZQGameLayer.setBeforeServerAvataHP(avataHP);
    // The level-up and fly-out checks compare against these.
    if (!appApi().CZQGameLayer.exists())
        return;
    appApi().CZQGameLayer.setBeforeServerFruite(fruit);
    appApi().CZQGameLayer.setBeforeServerPetBox(petBox);
    appApi().CZQGameLayer.setBeforFavorStamp(favorStamp);
}

bool CurlApi::easyCmdCurlByPost(const std::string& category, const std::string& command,
                                const std::string& parameters, bool)
{
    // The values stay in the object, so a later call without arguments repeats this command. The
    // unnamed bool has no effect.
    setClass(category);
    setMethod(command);
    setParams(parameters);
    return easyCmdCurlByPost();
}

bool CurlApi::easyCmdCurlByPost()
{
    // An asynchronous answer must never land in the middle of a blocking exchange.
    AsyncHttpClient* client = AsyncHttpClient::existingInstance();
    // No client yet means nothing is in flight. On this and the other early returns nothing is
    // sent and the reply and result of an earlier call stay in place, so test the return value
    // before reading them.
    if (client && client->getRequestsInFlight() > 0) {
        appApi().CZQGameLayer.fnShowProgress_On();
        return false;
    }
    if (getNetWorkState() == 0) {
        restartBox(kTextNoNetworkTitle, kTextNoNetworkBody);
        return false;
    }
    // This command leaves the previous snapshot standing.
    if (m_method != "get_cafe_appeal")
        takeBeforeAnswerSnapshot();

    // buildUrl instead of getUrl, since the network was tested above and getUrl would test it
    // again and could open the box a second time.
    const std::string url = buildUrl(m_class, m_method);
    const std::string body =
        buildGameRequestBody(GameFieldOrder::KeyFirst, encryptAES(m_params), encryptAES(getLoginKey()));

    CurlTransfer t(&blockingRoad());
    if (!t.valid())
        return false;
    CURL* c = t.handle();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // libcurl keeps this pointer without copying the data, so body must stay alive and unchanged
    // until perform returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(c, CURLOPT_HEADER, 0L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    // The 30 seconds cover the whole exchange including the connect: one that takes 8 seconds
    // leaves 22 for the rest. The calling thread is blocked for that time.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    t.collectBody();
    // If a kept connection dies after the POST went out, CurlTransfer refuses to send it again and
    // reports CURLE_GOT_NOTHING. The command is thus not repeated behind the caller's back and
    // ends in the failure branch below.
    const CURLcode code = t.perform();
    const long status = t.status();
    // Copied because the error text belongs to t, which ends with this call.
    std::snprintf(m_errorText, sizeof m_errorText, "%s", t.errorText());
    engine::logf("easyCmdCurlByPost %s/%s HTTP %ld", m_class.c_str(), m_method.c_str(), status);

    CZQConfig& config = CZQConfig::instance();
    // The status is -1 when no answer came. An empty body is a failure even with status 200, as
    // there would be nothing to check.
    if (code != CURLE_OK || status > 399 || t.body().empty()) {
        m_errorLog = engine::formatString("CCurlApi::Error::CURL-CODE=%d::HTTP-CODE=%ld::outputBuffer=",
                                          static_cast<int>(code), status) +
                     t.body();
        // The config hears of a failure only in IP mode and, further down, of a success only
        // outside it.
        if (config.getIPMode())
            config.fnDNSorIP_Change(true, "");
        return false;
    }
    if (!config.getIPMode()) {
        char* ip = nullptr;
        // The address string belongs to the handle, so it must be used while t lives. It is passed
        // on before the text check, so a reply refused there has still reported its address.
        if (curl_easy_getinfo(c, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip)
            config.fnDNSorIP_Change(false, ip);
    }
    return checkAnswerText(t.body());
}

bool CurlApi::handleCurlData2(AsyncHttpResponse* response)
{
    // Both steps run even for a null or failed response, so the network timer is reset whatever
    // the outcome.
    if (gameLayerExists()) {
        appApi().CZQGameLayer.setNetworkTimer(0);
        takeBeforeAnswerSnapshot();
    }
    if (!response)
        return false;
    const AsyncHttpRequest* request = response->getHttpRequest();
    engine::logf("HTTP Status Code: %d, tag = %s", response->getResponseCode(),
                 request ? request->getTag().c_str() : "");
    // Unlike the blocking road, which only returns false, a failed transfer here also opens the
    // connection popup when the window controller exists.
    if (!response->isSucceed()) {
        if (uiApi().CZQWndControler.exists())
            uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        return false;
    }
    const auto& data = response->getResponseData();
    return checkAnswerText(std::string(data.begin(), data.end()));
}

bool CurlApi::checkAnswerText(const std::string& body)
{
    std::string text = decryptAES(body);
    if (text.empty())
        return false;
    // Copied before the parse, which writes terminators and expanded entities into text itself.
    // The copy is kept even if the reply is refused further down.
    m_reply = text;
    m_replySize = static_cast<uint32_t>(m_reply.size());

    // Nested too deeply for the parse below, not well-formed, or without the root's attribute and child.
    if (!answerPassesGate(text))
        return false;

    // The nodes point into text instead of owning their strings, so text must outlive doc, and no
    // handler below may keep a node or value pointer after this function returns.
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(text.data());
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    rapidxml::xml_node<char>* root = doc.first_node("RSLT");
    if (!root)
        return false;

    // All refusals lie above this line: a refused reply changes neither the clock nor the game's
    // data.
    const long result = plainIntAttribute(root, "Result");
    const unsigned timestamp = toSeconds(first_attributeVal(root, "timestamp"));
    const unsigned estamp = toSeconds(first_attributeVal(root, "estamp"));

    if (gameLayerExists()) {
        // Strictly greater: 1001 against a timestamp of 1000 opens the box, 1000 against 1000 does
        // not. The rest of the reply is processed either way.
        if (estamp > timestamp) {
            if (engine::Node* backdrop = uiApi().CZQWndControler.getMessageBG())
                backdrop->setVisible(true);
            restartBox(kTextSessionEndTitle, kTextSessionEndBody);
        }
        // Set before the nodes are handled, so their handlers already find the new time. Without a
        // game layer the clock is left as it was.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(timestamp);
    }

    // Only the first of a repeated node counts.
    if (auto* n = root->first_node("User"))
        setUserUpdate(n, timestamp);
    if (auto* n = root->first_node("ADI"))
        shopApi().ZQAd.fnSettingAdmobFullScreanCoolTime(n, false);
    // Keep this after the User node: setUserAppeal compares cafe ids with the record that node may
    // just have changed.
    if (auto* n = root->first_node("UserAppeal"))
        setUserAppeal(n);
    if (auto* n = root->first_node("DailyAttention"))
        setAttention_info(n);
    if (auto* n = root->first_node("CafeMapInfo"))
        setMapExapand(n);
    if (auto* n = root->first_node("RareItem"))
        setRareItem(n);
    if (auto* n = root->first_node("RR"))
        eventsApi().CZQMonthEventAdmin.fnMonthlyRankRewardShow(n);
    if (auto* n = root->first_node("PETCOL"))
        petsApi().CSNGPetCollectionMgr.fnPetColsAdd(n);

    // These codes still count as a passed answer: the nodes above were applied and true is
    // returned, so callers must look at getResult as well.
    if (result == -20031)
        restartBox(kTextBlockedTitle, kTextBlockedBody);
    else if (result == -20032 || result == -20033 || result == -20034)
        restartBox(kTextForcedOutTitle, kTextForcedOutBody);

    // A double holds every int exactly, so comparing the result with 1 or a negative code is
    // reliable.
    m_result = static_cast<double>(result);
    return true;
}

void CurlApi::setUserUpdate(XmlNode* user, unsigned)
{
    if (!user)
        return;
    // Until the game layer reports its init done the node is dropped, not kept for later.
    if (!appApi().CZQGameLayer.getbInitEnd())
        return;
    const PlayerApi::UserDataLinks& r = playerApi().UserData;
    if (!r.exists())
        return;
    if (playerApi().CSNGUser.fnApplyUserNode(user)) {
        // Read back from the record after the node was applied, so the log shows the outcome and
        // not the raw attributes.
        engine::logf(" $$$ UserUpDate Result = %d,%d,%d,%d,%d,%d,%d $$$", r.getCafeId(), r.getLevel(),
                     static_cast<int>(r.getGold()), static_cast<int>(r.getCash()), static_cast<int>(r.getEXP()),
                     static_cast<int>(r.getREXP()), clampTo<int>(r.getCafeAppeal()));
    }
}

void CurlApi::setUserAppeal(XmlNode* node)
{
    if (!node)
        return;
    const PlayerApi::UserDataLinks& record = playerApi().UserData;
    if (!record.exists())
        return;
    const long cafeId = attributeAs<int32_t>(node, "CafeId");
    const double appeal = first_attributeVal(node, "Appeal");
    // An appeal for another cafe is ignored: with cafe 7 in the record, a node for cafe 9 changes
    // nothing.
    if (cafeId != record.getCafeId())
        return;
    record.setCafeAppeal(appeal);
    playerApi().CSNGUser.setUserCafeAppealUpdate();
}

void CurlApi::setAttention_info(XmlNode* node)
{
    if (!node)
        return;
    const double count = first_attributeVal(node, "CheckCount");
    const double status = first_attributeVal(node, "CheckStatus");
    playerApi().UserData.setAttentionCnt(count);
    // Only a CheckStatus of 0 passes true; 1 or any other number passes false.
    appApi().CZQGameLayer.setShowDaily(status == 0);
}

void CurlApi::setMapExapand(XmlNode* node)
{
    if (!node)
        return;
    const int width = attributeAs<int>(node, "CurrentMapWidth");
    const int height = attributeAs<int>(node, "CurrentMapHeight");
    worldApi().VAZPanZoomLayer.SetMapResize(width, height);
}

void CurlApi::setRareItem(XmlNode* node)
{
    if (!node)
        return;
    const int type = attributeAs<int>(node, "T");
    const int subtype = attributeAs<int>(node, "ST");
    const int frame = attributeAs<int>(node, "F");
    playerApi().CSNGRareItemDrop.setRareItems(type, subtype, frame);
}

std::string CurlApi::easyCmdCurl(const std::string& url, int attempt)
{
    CurlTransfer t(&blockingRoad());
    if (!t.valid())
        return {};
    CURL* c = t.handle();
    // Attempt 1 gets 10 seconds, attempt 2 gets 15, and every other number, 0 included, gets 20.
    const long timeout = attempt == 1 ? 10L : attempt == 2 ? 15L : 20L;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_USERAGENT, kPageUserAgent);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    t.collectBody();
    const CURLcode code = t.perform();
    std::snprintf(m_errorText, sizeof m_errorText, "%s", t.errorText());
    const long status = t.status();
    engine::logf("easyCmdCurl %s HTTP %ld", url.c_str(), status);
    if (code != CURLE_OK || status > 399 || t.body().empty())
        return {};
    // t ends with this return, so its body is moved out instead of copied.
    return std::move(t.body());
}

namespace {

// One GET of `url` into the file at `path`; `transfer` sets what the road adds and performs it.
// True when the transfer ended with a status below 400 and the file was written whole.
template <class Transfer>
bool getIntoFile(const char* url, const char* path, long& status, Transfer transfer)
{
    // Stays -1 if no answer status is ever received, including null arguments and a file that
    // cannot be opened; downloadPatchFromServer then logs nothing.
    status = -1;
    if (!url || !path)
        return false;
    // An existing file is emptied here, before the request goes out. After a false return the path
    // may hold nothing or only part of the body.
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    // No pool is passed, so each download uses a handle and connection of its own.
    CurlTransfer t;
    bool ok = false;
    if (t.valid()) {
        CURL* c = t.handle();
        curl_easy_setopt(c, CURLOPT_URL, url);
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        const CURLcode code = transfer(t, file);
        status = t.status();
        ok = code == CURLE_OK && status > 0 && status < 400;
    }
    // fclose writes out what is still buffered, so a full disk may show only here and turn a
    // complete transfer into a failure.
    if (std::fclose(file) != 0)
        ok = false;
    return ok;
}

} // namespace

bool CurlApi::downloadPatchFromServer(const char* url, const char* path)
{
    long status = -1;
    const bool ok = getIntoFile(url, path, status, [](CurlTransfer& t, std::FILE* file) {
        // Limits a stall and not the total time, so a large patch on a slow line may take as long
        // as it needs while bytes keep coming.
        curl_easy_setopt(t.handle(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(t.handle(), CURLOPT_LOW_SPEED_TIME, kDownloadStallSeconds);
        t.writeBodyTo(file);
        return t.perform();
    });
    if (url && path && status != -1) {
        // A query may carry a token: the log gets the address without it.
        const std::string shown(url, std::strcspn(url, "?#"));
        engine::logf("downloadPatchFromServer %s HTTP %ld", shown.c_str(), status);
    }
    return ok;
}

bool CurlApi::downloadLimitedFromServer(const char* url, const char* path, const DownloadLimits& limits,
                                        const std::atomic<bool>& stop)
{
    long status = -1;
    // Capturing by reference works because getIntoFile runs the lambda before it returns.
    return getIntoFile(url, path, status, [&limits, &stop](CurlTransfer& t, std::FILE* file) {
        curl_easy_setopt(t.handle(), CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        curl_easy_setopt(t.handle(), CURLOPT_TIMEOUT, limits.totalSeconds);
        // The cap counts bytes as written to the file, after gzip or deflate is undone, so a small
        // compressed body that unpacks beyond maxBytes is refused too.
        t.writeBodyTo(file, limits.maxBytes);
        // The flag is looked at between waits of at most 50 ms. If it is set beforehand, no
        // request is sent and the result is false.
        return t.perform(stop);
    });
}

std::string CurlApi::base64_encode(const std::string& bytes)
{
    std::string out;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size();) {
        // A full slice is 3145728 bytes and gives 4194304 characters. Being a multiple of 3 it
        // needs no padding, so "=" can appear only at the very end.
        const std::size_t n = std::min(bytes.size() - at, kBase64SliceGroups * 3);
        const std::size_t was = out.size();
        // For 4 bytes this is (4 + 2) / 3 * 4 + 1 = 9: eight characters and the terminator, which
        // the next resize cuts off again.
        out.resize(was + (n + 2) / 3 * 4 + 1);  // room for the terminator the call writes
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[was]), b + at, static_cast<int>(n));
        out.resize(was + static_cast<std::size_t>(written));
        at += n;
    }
    return out;
}

int CurlApi::base64_encode(const unsigned char* bytes, unsigned length, char** out)
{
    if (!out)
        return 0;
    // Null bytes count as empty input whatever the length: the caller still gets a one-byte buffer
    // to free and a return of 1, which keeps 0 for failure.
    const std::string encoded =
        base64_encode(std::string(reinterpret_cast<const char*>(bytes ? bytes : reinterpret_cast<const unsigned char*>("")),
                                  bytes ? length : 0));
    *out = static_cast<char*>(std::malloc(encoded.size() + 1));
    if (!*out)
        return 0;
    std::memcpy(*out, encoded.c_str(), encoded.size() + 1);
    return static_cast<int>(encoded.size() + 1);
}

std::string CurlApi::base64_decode(const std::string& text)
{
    // Only the run of alphabet characters counts; "=" or anything else ends it. OpenSSL
    // takes whole groups only, so a short last group is filled with zero sextets and just the
    // bytes its own characters carry are kept (2 characters: 1 byte, 3: 2, 1: none).
    const std::size_t length = std::min(text.find_first_not_of(kBase64Alphabet), text.size());
    std::string out;
    for (std::size_t at = 0; at < length;) {
        // Full slices are multiples of 4 characters, so only the last one can have a rest.
        const std::size_t n = std::min(length - at, kBase64SliceGroups * 4);
        std::string group = text.substr(at, n);
        const std::size_t rest = n % 4;
        if (rest)
            group.append(4 - rest, 'A');
        const std::size_t was = out.size();
        out.resize(was + group.size() / 4 * 3);
        const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&out[was]),
                                            reinterpret_cast<const unsigned char*>(group.data()),
                                            static_cast<int>(group.size()));
        if (written < 0) {  // cannot happen for alphabet characters; keep what was decoded
            out.resize(was);
            break;
        }
        // "QUI=" has a run of 3 characters, filled up to "QUIA" and decoded to 3 bytes. With n = 3
        // and rest = 3 this keeps 0 + 2 bytes, "AB", and drops the zero byte the filler made.
        out.resize(was + n / 4 * 3 + (rest > 1 ? rest - 1 : 0));
        at += n;
    }
    return out;
}
