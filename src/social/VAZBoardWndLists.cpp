// The board window's shared lists: board/get_board_list and get_bs_board_list page by page,
// board/delete_board and delete_bs_board, and the notices (board/get_notice_list).
#include "social/VAZBoardWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "net/CurlApi.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

constexpr const char* kCategory = "board";
constexpr const char* kBoardList = "get_board_list";
constexpr const char* kTradeList = "get_bs_board_list";
constexpr const char* kListGate = "SNGBBSWnd:2734";
constexpr const char* kBoardDelete = "delete_board";
constexpr const char* kTradeDelete = "delete_bs_board";
constexpr const char* kDeleteGate = "SNGBBSWnd:1803";
constexpr const char* kNoticeList = "get_notice_list";
constexpr const char* kTag = "get_posts";
// Result 0 ends the paging but its posts are still read; result -1 leaves the list without new
// posts.
constexpr int kEndOfList = 0;
constexpr int kRefused = -1;

void enableList(SNGBBSWnd* page)
{
    if (page && page->list())
        page->list()->setIsEnable(true);
}

} // namespace

// --- board/get_board_list, board/get_bs_board_list ------------------------------------------

void VAZBoardWnd::fnGetBoardList(uint32_t lastId)
{
    if (!cafereq::passGate(kListGate))
        return;
    // The notices have no post list, so they count as 0 posts here; the tab test below then stops
    // the request.
    std::vector<tagBOARDMESSAGE>* list = currentList();
    if (!board::wantsPage(m_paging, lastId, list ? list->size() : 0)) {
        enableList(m_boardPage);
        return;
    }
    if (m_tab != BOARD_TAP_BOARD && m_tab != BOARD_TAP_TRADE) {
        enableList(m_boardPage);
        return;
    }
    // Noted for the answer, which picks its list from this rather than from the tab showing when
    // it arrives.
    m_pageAsked = m_tab;
    const int language = board::languageId(appApi().CZQGameLayer.getLanguage());
    cafereq::send(kCategory, m_tab == BOARD_TAP_BOARD ? kBoardList : kTradeList,
                  RequestParams(cafereq::playerCafeId()).add(lastId).add(language), this,
                  httpresponse_selector(&VAZBoardWnd::recive_board_list), kTag);
}

void VAZBoardWnd::recive_board_list(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<eBOARD_TAP> asked = m_pageAsked;
    m_pageAsked.reset();
    const CurlAnswer reply(response);
    // Without a noted tab there is no target list, and the posts in the answer are not read.
    std::vector<tagBOARDMESSAGE>* list =
        asked == BOARD_TAP_BOARD ? &m_board : asked == BOARD_TAP_TRADE ? &m_trade : nullptr;
    if (reply.passed() && list) {
        // A fresh load replaces the list and a later page is added behind it: 20 held posts and 10
        // new ones give 10 when fresh, otherwise 30.
        if (m_paging.fresh)
            list->clear();
        const int result = static_cast<int>(reply.result());
        if (result == kEndOfList)
            m_paging.end = true;
        if (result != kRefused) {
            AnswerDocument doc;
            // An answer that cannot be parsed is passed on as a null node.
            board::appendPage(doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr, *list);
        }
    }
    // A fresh load opens the board page through fnBBS; a later page keeps it open and redraws
    // further down, as long as the end has not been reached.
    if (m_paging.fresh)
        fnBBS();
    else if (!m_paging.end && m_boardPage)
        m_boardPage->fnScrollUpdate();
    enableList(m_boardPage);
}

// --- board/delete_board, board/delete_bs_board ----------------------------------------------

void VAZBoardWnd::fnDeleteBoard(const tagBOARDMESSAGE* post)
{
    // One delete runs at a time, and only for the player's own post.
    if (!post || m_boardDeleteAsked || post->writer != playerCafe())
        return;
    if (m_tab != BOARD_TAP_BOARD && m_tab != BOARD_TAP_TRADE)
        return;
    // The id is copied because a reload replaces the records the row's pointer refers to. The tab
    // goes with it, so the answer removes the post from the list it came from.
    m_boardDeleteAsked = std::make_pair(m_tab, post->id);
    if (!cafereq::post(kDeleteGate, kCategory, m_tab == BOARD_TAP_BOARD ? kBoardDelete : kTradeDelete,
                       RequestParams().add(post->id), this,
                       httpresponse_selector(&VAZBoardWnd::recive_delete_board), kTag))
        m_boardDeleteAsked.reset();
}

void VAZBoardWnd::recive_delete_board(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = m_boardDeleteAsked;
    m_boardDeleteAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    // If the player has moved from the board to the forum meanwhile, the post still leaves
    // m_board, but the page now showing the forum is not redrawn.
    dropId(asked->first == BOARD_TAP_BOARD ? m_board : m_trade, asked->second);
    if (m_boardPage && m_tab == asked->first)
        m_boardPage->setShow(true);
}

// --- board/get_notice_list ------------------------------------------------------------------

// Not gated: the notices tab loads whatever else is in flight.
void VAZBoardWnd::fnGetNoticelist(bool)
{
    const int language = board::languageId(appApi().CZQGameLayer.getLanguage());
    cafereq::send(kCategory, kNoticeList, RequestParams().add(language), this,
                  httpresponse_selector(&VAZBoardWnd::recive_notice_list), kTag);
}

void VAZBoardWnd::recive_notice_list(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.passed()) {
        if (m_paging.fresh)
            m_notices.clear();
        if (reply.succeeded()) {
            // The mark goes out first and comes back only if readNotices reports true for this
            // answer.
            setShown(kNoticeMark, false);
            AnswerDocument doc;
            if (board::readNotices(doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr, m_notices))
                setShown(kNoticeMark, true);
        }
    }
    // An answer arriving after the player has picked another tab does not cover that tab's page,
    // except in a chained opening, where the notices show whatever the tab.
    if (m_chained || m_tab == BOARD_TAP_NOTICE)
        fnNotipyBBS();
}
