// The board window's guest book: post/get_posts (or the login's kept answer), post/notice_post,
// post/delete_post, and friend/reqeust_friend to a writer from a guest-book or board row.
#include "social/VAZBoardWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "net/CurlApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/CZQMiniMapAdmin.h"

namespace {

constexpr const char* kPostCategory = "post";
constexpr const char* kGetPosts = "get_posts";
constexpr const char* kGetPostsGate = "SNGBBSWnd:2461";
constexpr const char* kNoticePost = "notice_post";
constexpr const char* kNoticeGate = "VAZGuestBoardWnd::fnNoticePost:929";
constexpr const char* kDeletePost = "delete_post";
constexpr const char* kDeleteGate = "VAZGuestBoardWnd::fnDeletePost:850";
constexpr const char* kPostTag = "get_posts";
constexpr const char* kFriendCategory = "friend";
constexpr const char* kFriendCommand = "reqeust_friend";
constexpr const char* kFriendTag = "CSNGNewFriendWnd::create_friend";
// The NPC friend takes no friend requests.
constexpr uint32_t kNpcFriend = 1;
// A player keeps at most 99 friends; a request needs room for one more.
constexpr int kMostFriendsBeforeRequest = 98;
constexpr int kPushFriendKind = 20;
constexpr int kHookFriendRequest = 84;
constexpr int kFriendHeld = -2;
constexpr int kFriendsFull = -3;

CSNGFriendMgr* friendMgr()
{
    // Null when there is no player, so callers test the result.
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

void setMiniMapPost(bool on)
{
    if (CZQMiniMapAdmin* m = CZQMiniMapAdmin::getShareLocalizaion())
        m->setPost(on);
}

} // namespace

// --- post/get_posts -------------------------------------------------------------------------

void VAZBoardWnd::fnGetPosts(unsigned int cafeId, int ownBook, bool fromLogin)
{
    if (fromLogin) {
        m_guest.clear();
        // The login path sends no request: it reads the answer kept from login, and an empty one
        // simply shows an empty book.
        const std::string kept = appApi().CZQGameLayer.getget_post_login_info();
        if (!kept.empty()) {
            AnswerDocument doc;
            AnswerDocument::Node* root = doc.parseFromFirstTag(kept) ? doc.top() : nullptr;
            // In the kept login answer the guest book sits under the PT2 node, while a get_posts
            // answer has it directly under the top node.
            readGuestBook(root ? root->first_node("PT2") : nullptr);
        }
        fnShoeGuestBook();
        return;
    }
    cafereq::post(kGetPostsGate, kPostCategory, kGetPosts,
                  RequestParams().add(static_cast<long long>(cafeId)).add(ownBook), this,
                  httpresponse_selector(&VAZBoardWnd::recive_get_posts), kPostTag);
}

void VAZBoardWnd::recive_get_posts(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the answer is judged, so a failed load leaves no old notice text behind.
    m_notice.clear();
    const CurlAnswer reply(response);
    if (reply.passed()) {
        // Success replaces the posts and result 0 empties the book; with other results the posts
        // already held stay.
        if (reply.succeeded()) {
            m_guest.clear();
            AnswerDocument doc;
            readGuestBook(doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr);
        } else if (reply.result() == 0) {
            m_guest.clear();
        }
    }
    // Runs after failures too, because fnMoveTap hid the pages before asking.
    fnShoeGuestBook();
}

void VAZBoardWnd::readGuestBook(AnswerDocument::Node* parent)
{
    setMiniMapPost(false);
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    board::GuestBookRead read = board::readGuestBook(parent, friendMap, playerCafe());
    // newPosts has three states: absent leaves the badge as it is, false hides it, and true shows
    // it and turns the minimap's post sign on again.
    if (read.newPosts) {
        setShown(kGuestBadge, *read.newPosts);
        if (*read.newPosts)
            setMiniMapPost(true);
    }
    // Posts are added to what m_guest holds, so callers clear it first to avoid duplicates.
    for (tagBOARDMESSAGE& p : read.posts)
        m_guest.push_back(std::move(p));
    m_notice = std::move(read.notice);
}

// --- post/notice_post -----------------------------------------------------------------------

void VAZBoardWnd::fnNoticePost(const tagBOARDMESSAGE* post, bool clear)
{
    // Refused while another notice request waits, without a post unless clearing, and on a
    // friend's map.
    if (m_noticeAsked || (!clear && !post) || appApi().CZQGameLayer.getisFriendMap())
        return;
    if (!clear && post->writer != playerCafe())
        return;
    NoticeAsked asked;
    // The whole post is copied because the answer needs its text, and a reload may have replaced
    // the row's record by then.
    if (!clear)
        asked.post = *post;
    // Id 0 asks the server to clear the notice; setting post 57 sends 57.
    const uint32_t id = clear ? 0 : post->id;
    m_noticeAsked = asked;
    if (!cafereq::post(kNoticeGate, kPostCategory, kNoticePost,
                       RequestParams().add(static_cast<long long>(playerCafe())).add(id), this,
                       httpresponse_selector(&VAZBoardWnd::recive_notice_post), kPostTag))
        m_noticeAsked.reset();
}

void VAZBoardWnd::recive_notice_post(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<NoticeAsked> asked = std::move(m_noticeAsked);
    // Moving from an optional leaves it holding a value, so without this reset the guard in
    // fnNoticePost would refuse later requests.
    m_noticeAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    m_notice = asked->post ? asked->post->text : std::string();
    if (m_guestPage)
        m_guestPage->fnGuestBoardAction(asked->post.has_value());
}

// --- post/delete_post -----------------------------------------------------------------------

void VAZBoardWnd::fnDeletePost(const tagBOARDMESSAGE* post)
{
    if (!post || m_deleteAsked)
        return;
    // On a friend's map the player may delete only their own posts; at home, anyone's post in the
    // book.
    if (appApi().CZQGameLayer.getisFriendMap() && post->writer != playerCafe())
        return;
    m_deleteAsked = post->id;
    // The request carries the writer's id, not that of the book's owner.
    if (!cafereq::post(kDeleteGate, kPostCategory, kDeletePost,
                       RequestParams().add(static_cast<long long>(post->writer)).add(post->id), this,
                       httpresponse_selector(&VAZBoardWnd::recive_delete_post), kPostTag))
        m_deleteAsked.reset();
}

void VAZBoardWnd::recive_delete_post(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<uint32_t> asked = m_deleteAsked;
    m_deleteAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    // The post must leave m_guest before the recount, which counts the rows from that list.
    fnDeleteGuestBoardInfo(*asked);
    if (m_guestPage)
        m_guestPage->recount();
}

// --- friend/reqeust_friend ------------------------------------------------------------------

bool VAZBoardWnd::mayRequestFriend(uint32_t writer)
{
    const CSNGFriendMgr* friends = friendMgr();
    const auto id = static_cast<int32_t>(writer);
    // A missing friend manager does not hide the button here, but fnRequestFriend sends nothing
    // without one.
    return writer != playerCafe() && writer != kNpcFriend && writer != 0 &&
           !(friends && friends->isFriendOrAsked(id));
}

void VAZBoardWnd::fnRequestFriend(const tagBOARDMESSAGE* post, const char* gate)
{
    const CSNGFriendMgr* friends = friendMgr();
    // The null test on post comes first because the next conditions read its writer. With 98
    // friends the request goes out; with 99 it does not.
    if (!post || m_friendAsked || !mayRequestFriend(post->writer) || !friends ||
        friends->getTotalFriends() > kMostFriendsBeforeRequest)
        return;
    m_friendAsked = post->writer;
    if (!cafereq::post(gate, kFriendCategory, kFriendCommand,
                       RequestParams().add(static_cast<long long>(playerCafe())).add(post->writer), this,
                       httpresponse_selector(&VAZBoardWnd::recive_create_friend), kFriendTag))
        m_friendAsked.reset();
}

void VAZBoardWnd::hideFriendButtons(uint32_t writer)
{
    // rowKind is passed as a null pointer just for its type: decltype turns it into the cast
    // target, so one lambda serves both kinds of row.
    const auto hideIn = [writer](CZQScrollWnd_Optimization* list, auto rowKind, int button) {
        if (!list)
            return;
        for (CZQBaseSpriteWnd* slot : list->getSlots()) {
            auto* row = dynamic_cast<decltype(rowKind)>(slot);
            // Slots of another row type, or rows showing no post such as the notice row, are
            // skipped.
            const tagBOARDMESSAGE* p = row ? row->shownPost() : nullptr;
            if (p && p->writer == writer)
                if (CZQBaseSpriteWnd* b = row->WndAtIndex(button))
                    b->setVisible(false);
        }
    };
    // Only layout B has a friend button; layout A shows the book owner's posts.
    if (m_guestPage)
        hideIn(m_guestPage->list(), static_cast<VAZGuestBoardItemWnd*>(nullptr), VAZGuestBoardItemWnd::kFriendB);
    if (m_boardPage)
        hideIn(m_boardPage->list(), static_cast<SNGBBSItemWnd*>(nullptr), SNGBBSItemWnd::kFriend);
}

void VAZBoardWnd::recive_create_friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<uint32_t> asked = m_friendAsked;
    m_friendAsked.reset();
    const CurlAnswer reply(response);
    // Tests passed rather than succeeded, since the refusals -2 and -3 must still be read to tell
    // the player why.
    if (!reply.passed() || !asked)
        return;
    const int result = static_cast<int>(reply.result());
    if (result == 1) {
        appApi().CZQGameLayer.fnGetRID(*asked, kPushFriendKind, kTextPushFriend);
        // Recorded before the rows are redrawn below, so that mayRequestFriend can find the writer
        // among those asked.
        if (CSNGFriendMgr* friends = friendMgr())
            friends->fnFriendReqAdd_Array(static_cast<int32_t>(*asked));
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookFriendRequest, 0, 0, 0, 0, 0, 0, 0);
    } else if (result == kFriendHeld || result == kFriendsFull) {
        CZQWndControler::messageBox(kTextFriendTitle, result == kFriendHeld ? kTextFriendHeld : kTextFriendsFull);
        // The writer's buttons hide, and stay hidden until the rows are filled anew.
        hideFriendButtons(*asked);
        // Skips the redraw below: a refused writer is not recorded as asked, so refilling the rows
        // could bring the button back.
        return;
    } else {
        return;
    }
    // Every shown row re-reads its button: the writer is asked now (or refused for good).
    if (m_guestPage)
        m_guestPage->recount();
    if (m_boardPage && m_boardPage->isVisible())
        m_boardPage->fnScrollUpdate();
}
