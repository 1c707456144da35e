// The landmark favours: one a day on each friend's landmark, ten a day in all, and the owner's
// collection of what friends did; the landmark's balloon shows which of the two waits.
#include "social/CZQFavorInfoAdmin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatInnerLandMarkObj.h"
#include "outside/OutsideApi.h"
#include "player/CSNGFriend.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace {

// Keeps the landmark favours in step with the server and draws the landmark's balloon from them.
// An answer's text is parsed into counts, a reset base and two lists, and fnSetLandMarkBalloon
// decides from these, so it has to run after the parse. Doing a favour remembers the asked cafe in
// m_landmarkAsked until the answer arrives; collecting needs no such memory, since it covers
// everything outstanding at once. Both answers change the local state themselves instead of asking
// for the list again, then hide the balloon and fly the stamps gained.
constexpr const char* kCategory = "friend";
constexpr const char* kList = "get_favor_landmark";
constexpr const char* kDo = "do_favor_landmark";
constexpr const char* kDone = "done_favor_landmark";
constexpr const char* kListGate = "CZQFavorInfoAdmin:2123";
constexpr const char* kDoGate = "CZQFavorInfoAdmin:2259";
constexpr const char* kDoneGate = "CZQFavorInfoAdmin:2386";
// All three answers carry the favour manager's one tag.
constexpr const char* kRequestTag = "CZQFavorInfoAdmin::get_favors";

constexpr int kLandmarkType = 74;
constexpr int64_t kDay = 86400;
// The monthly mission counting landmark favours.
constexpr int kLandmarkMission = 12;
constexpr int kVillageLandmarkFavour = 106;
// Stamps fly from the screen's middle, one every 0.3 s.
constexpr float kStampFromX = 400;
constexpr float kStampFromY = 240;
constexpr int kStampEffect = 21;
constexpr float kStampStep = 0.3f;

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// Null when the game layer's friend node is absent or is not a CSNGFriend. It does not look at the
// friend map itself; isLandMarkFavorCheck does that before calling.
const FriendInfo* visitedFriend()
{
    const auto* node = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return node ? node->getFriendInfo() : nullptr;
}

LandMarkFavorEntry entryOf(rapidxml::xml_node<char>* node)
{
    LandMarkFavorEntry e;
    e.cafeId = attributeAs<int32_t>(node, "CID");
    e.level = attributeAs<int32_t>(node, "CL");
    // A missing CN becomes an empty name, because a std::string must not be built from a null
    // pointer.
    const char* name = first_attributeChar(node, "CN");
    e.name = name ? name : "";
    return e;
}

long ownCafe() { return cafereq::playerCafeId(); }

int stampsGained()
{
    // The gain is the record's count less the one noted before the favour: 43 now and 40 before
    // give 3. Without a record the count is 0 and the result can be negative, which flyStamps
    // ignores.
    const UserData* record = cafereq::playerRecord();
    const int now = record ? record->getStampCnt() : 0;
    return now - appApi().CZQGameLayer.getBeforFavorStamp();
}

} // namespace

// --- friend/get_favor_landmark -------------------------------------------------------------------

void CZQFavorInfoAdmin::fnGetFavorLandMark(bool blocking, bool fromServer)
{
    // With both flags the call waits for the server, with blocking alone it parses the text the
    // game layer kept, and otherwise, even with fromServer set, it posts a request and returns
    // before the answer.
    if (blocking && fromServer) {
        CurlApi api;
        api.setClass(kCategory);
        api.setMethod(kList);
        api.setParams(RequestParams(ownCafe()));
        if (!api.easyCmdCurlByPost() || api.getResult() != 1)
            return;
        fnGet_favor_landmark_FromServer_XML(api.getResponseXml().c_str());
        fnSetLandMarkBalloon();
        return;
    }
    if (blocking) {
        // An empty text means nothing was kept, so the present lists and balloon stay as they are.
        const std::string kept = appApi().CZQGameLayer.getget_favor_landmark();
        if (kept.empty())
            return;
        fnGet_favor_landmark_FromServer_XML(kept.c_str());
        fnSetLandMarkBalloon();
        return;
    }
    cafereq::post(kListGate, kCategory, kList, RequestParams(ownCafe()), this,
                  httpresponse_selector(&CZQFavorInfoAdmin::fnGet_favor_landmark_FromServer), kRequestTag);
}

void CZQFavorInfoAdmin::fnGet_favor_landmark_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // The parse comes first, as the balloon is worked out from the fields it fills. Of the three
    // ways to load the list, this one alone also opens the favour window.
    fnGet_favor_landmark_FromServer_XML(reply.text().c_str());
    outsideApi().VAZLandMarkFavorWnd.fnSetShow(true);
    fnSetLandMarkBalloon();
}

void CZQFavorInfoAdmin::fnGet_favor_landmark_FromServer_XML(const char* text)
{
    AnswerDocument doc;
    // Checked before anything is changed, so an unreadable answer leaves the earlier counts and
    // lists standing.
    if (!text || !doc.parseFromFirstTag(text) || !doc.top())
        return;
    AnswerDocument::Node* top = doc.top();
    if (AnswerDocument::Node* fv = top->first_node("FV"))
        m_landmarkResetBase = attributeAs<uint32_t>(fv, "CD");
    if (AnswerDocument::Node* fvd = top->first_node("FVD")) {
        // A count missing from the answer keeps its value.
        auto readCount = [fvd](const char* name, int32_t& count) {
            if (const char* value = first_attributeChar(fvd, name))
                count = clampTo<int32_t>(std::strtod(value, nullptr));
        };
        readCount("CH", m_landmarkHelpers);
        readCount("CR", m_landmarkCollected);
        readCount("CS", m_landmarkFavoured);
    }
    // Unlike the counts, both lists are replaced whole: an answer without FVC or FVDC elements
    // empties them.
    m_landmarkDone.clear();
    m_landmarkReceived.clear();
    for (auto* n = top->first_node("FVC"); n; n = n->next_sibling("FVC"))
        m_landmarkDone.push_back(entryOf(n));
    for (auto* n = top->first_node("FVDC"); n; n = n->next_sibling("FVDC"))
        m_landmarkReceived.push_back(entryOf(n));
}

void CZQFavorInfoAdmin::fnSetLandMarkBalloon()
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    auto* landmark =
        dynamic_cast<CSNGCatInnerLandMarkObj*>(objects ? objects->fnGetObjtForType(kLandmarkType, 0, 0) : nullptr);
    // The cast of a null pointer gives null, so this one test covers a missing object manager, a
    // missing landmark and an object of another class.
    if (!landmark)
        return;
    // On a friend's map the balloon offers a favour that can still be done; at home it shows
    // favours waiting to be collected.
    const bool show = onFriendMap() ? !isLandMarkFavorCheck() : fnGetDoneFaverCount() > 0;
    landmark->fnLandMarkFavorBalloon(show);
}

bool CZQFavorInfoAdmin::isLandMarkFavorCheck() const
{
    // The day's limit is tested before the friend, so a full list answers true on the own map as
    // well.
    if (m_landmarkDone.size() >= static_cast<std::size_t>(kLandmarkFavoursADay))
        return true;
    const FriendInfo* visited = onFriendMap() ? visitedFriend() : nullptr;
    if (!visited)
        return false;
    // The friend counts as served when the list holds the same cafe id; names and levels are not
    // compared.
    return std::any_of(m_landmarkDone.begin(), m_landmarkDone.end(),
                       [&](const LandMarkFavorEntry& e) { return e.cafeId == visited->getCafeId(); });
}

int CZQFavorInfoAdmin::fnGetDoneFaverCount() const
{
    // Seven favours received and four collected leave 3. The two counts can be updated separately,
    // so a collected count above the received one is held at 0.
    return std::max(0, m_landmarkFavoured - m_landmarkCollected);
}

std::optional<int64_t> CZQFavorInfoAdmin::fnGetLandMarkInitTime() const
{
    // Until an answer with an FV element has been parsed there is no base to count from, and the
    // caller gets no time rather than a zero.
    if (!m_landmarkResetBase)
        return std::nullopt;
    return server_time::remaining(CZQTimer::getShareLocalizaion()->ServerTime, *m_landmarkResetBase) + kDay;
}

void CZQFavorInfoAdmin::fnFriendLandMarkFavor(int cafeId, int level, const char* name)
{
    // Appending here makes isLandMarkFavorCheck count the favour at once, without a new list from
    // the server. A null name is stored as empty.
    m_landmarkDone.push_back({cafeId, level, name ? name : ""});
}

void CZQFavorInfoAdmin::flyStamps(int gained, bool oneByOne) const
{
    if (gained < 1)
        return;
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    const engine::Point from(kStampFromX, kStampFromY);
    if (!oneByOne) {
        // One effect carries the whole number.
        fx->SetEffectActionUI(from, kStampEffect, kStampStep, kStampStep, gained);
        return;
    }
    // Counting from 1 gives each stamp its own delay: three stamps start after 0.3, 0.6 and 0.9
    // seconds.
    for (int i = 1; i <= gained; ++i)
        fx->SetEffectActionUI(from, kStampEffect, kStampStep, kStampStep * static_cast<float>(i), 1);
}

// --- friend/do_favor_landmark --------------------------------------------------------------------

void CZQFavorInfoAdmin::fnDoFavorLandmark()
{
    if (!cafereq::passGate(kDoGate) || isLandMarkFavorCheck())
        return;
    const FriendInfo* visited = visitedFriend();
    if (!visited)
        return;
    // Copied now because the player may have moved to another friend, or home, by the time the
    // answer arrives.
    m_landmarkAsked = LandMarkFavorEntry{visited->getCafeId(), visited->getLevel(), visited->getName()};
    RequestParams params(ownCafe());
    params.add(static_cast<long>(visited->getCafeId()));
    cafereq::send(kCategory, kDo, params, this, httpresponse_selector(&CZQFavorInfoAdmin::fnDo_favor_landmark_FromServer),
                  kRequestTag);
}

void CZQFavorInfoAdmin::fnDo_favor_landmark_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<LandMarkFavorEntry> asked = std::move(m_landmarkAsked);
    // Moving from an optional leaves it engaged, so it is emptied explicitly. This precedes the
    // checks, so a failed request leaves no cafe behind either.
    m_landmarkAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kLandmarkMission, 1, 0, 0, 0, 0, 0);
    if (onFriendMap())
        fnFriendLandMarkFavor(asked->cafeId, asked->level, asked->name.c_str());
    // Hidden directly instead of through fnSetLandMarkBalloon, which would decide by the map shown
    // now.
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        if (auto* landmark = dynamic_cast<CSNGCatInnerLandMarkObj*>(objects->fnGetObjtForType(kLandmarkType, 0, 0)))
            landmark->fnLandMarkFavorBalloon(false);
    flyStamps(stampsGained(), true);
    playersvc::log("friend", kDo, "");
    playersvc::villageQuest(kVillageLandmarkFavour);
}

// --- friend/done_favor_landmark ------------------------------------------------------------------

void CZQFavorInfoAdmin::fnDoneFavorLandmark()
{
    // With nothing outstanding no request is sent.
    if (!cafereq::passGate(kDoneGate) || fnGetDoneFaverCount() == 0)
        return;
    cafereq::send(kCategory, kDone, RequestParams(ownCafe()), this,
                  httpresponse_selector(&CZQFavorInfoAdmin::fnDone_favor_landmark_FromServer), kRequestTag);
}

void CZQFavorInfoAdmin::fnDone_favor_landmark_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // Everything received now counts as collected: 7 received and 4 collected become 7 and 7, so
    // fnGetDoneFaverCount gives 0. This is done before the window is shown.
    m_landmarkCollected = m_landmarkFavoured;
    outsideApi().VAZLandMarkFavorWnd.fnSetShow(true);
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        if (auto* landmark = dynamic_cast<CSNGCatInnerLandMarkObj*>(objects->fnGetObjtForType(kLandmarkType, 0, 0)))
            landmark->fnLandMarkFavorBalloon(false);
    flyStamps(stampsGained(), false);
    playersvc::log("friend", kDone, "");
}
