/*
 * Fills one row with an SNS friend and links that friend's cafe on request. setItemWnd keeps the
 * entry in m_shown, a tap on the button makes create_sns_friend_API send that entry's SNS id, and
 * the answer hides the button. m_asking spans the time from a sent request to its answer, so a
 * second tap in between sends nothing.
 */
#include "social/CSNGNewFriendFacebookWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "player/UserFacebookData.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "friend";
constexpr const char* kCommand = "create_sns_friend";
constexpr const char* kGate = "CSNGNewFriendWnd:3910";
constexpr const char* kRequestTag = "CSNGNewFriendWnd::create_friend";
// Push notice to the linked cafe: kind 20, "linked you as an SNS friend".
constexpr int kPushKind = 20;
constexpr int kPushText = 9110;

} // namespace

CSNGNewFriendFacebookWnd::CSNGNewFriendFacebookWnd() = default;
CSNGNewFriendFacebookWnd::~CSNGNewFriendFacebookWnd() = default;

void CSNGNewFriendFacebookWnd::setItemWnd(int index)
{
    engine::RefArray<engine::Ref>* friends = appApi().CZQGameLayer.getFacebookFriendInfo();
    if (!friends || index < 0 || static_cast<std::size_t>(index) >= friends->size())
        return;
    // An entry of another type gives null here, and the row then keeps what it showed before.
    auto* entry = dynamic_cast<UserFacebookData*>((*friends)[static_cast<std::size_t>(index)]);
    if (!entry)
        return;
    m_shown.reset(entry);
    setLabel(kName, entry->getFacebookName());
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        picture->setWndImagePNG(kPicturePath, false);
    // The row may have hidden its button for an earlier entry, so each fill shows it again.
    setShown(kLink, true);
    m_linked = false;
    CZQScrollItemWnd::setItemWnd(index);
}

int CSNGNewFriendFacebookWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kLink)
        create_sns_friend_API();
    return 1;
}

// --- friend/create_sns_friend ---------------------------------------------------------------

void CSNGNewFriendFacebookWnd::create_sns_friend_API()
{
    if (!m_shown || m_asking)
        return;
    const std::string id = m_shown->getFacebookId();
    // The server splits the fields at commas: such an id would name another cafe.
    if (id.find(',') != std::string::npos) {
        CZQWndControler::messageBox(kTextBadTitle, kTextComma);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(id);
    // m_asking takes the result of post, so a request that was not sent does not block the next
    // tap.
    m_asking = cafereq::post(kGate, kCategory, kCommand, params, this,
                             httpresponse_selector(&CSNGNewFriendFacebookWnd::create_sns_friend_FromServer), kRequestTag);
}

void CSNGNewFriendFacebookWnd::create_sns_friend_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the answer is judged, so the player can try again after a failure.
    m_asking = false;
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    AnswerDocument doc;
    rapidxml::xml_node<char>* sns = doc.parseFromFirstTag(reply.text()) && doc.top() ? doc.top()->first_node("SNS") : nullptr;
    // Without an SNS node the id stays 0, and only the push notice is skipped.
    const double cafe = sns ? first_attributeVal(sns, "CID") : 0;
    if (cafe > 0)
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(cafe), kPushKind, kPushText);
    m_linked = true;
    setShown(kLink, false);
}
