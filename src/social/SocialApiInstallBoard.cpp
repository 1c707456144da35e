// Links the board, write-post and rankings windows' calls and adds their rows to the window table.
#include "social/CSNGRankingWnd.h"
#include "social/SocialApi.h"
#include "social/VAZBoardWnd.h"
#include "social/VAZCreatePostWnd.h"
#include "ui/CZQWndTable.h"

// Only records how each window is made and reached. No window is created here: each make lambda
// runs later and returns the new window as the common base type the table expects. The rows share
// the Game batch and take steps 151, 152 and 153.
void installSocialBoardApi()
{
    CZQWndTable::install({.slot = WndSlot::BoardWnd, .layout = VAZBoardWnd::kLayout, .index = VAZBoardWnd::kIndex,
                          .batch = WndBatch::Game, .step = 151,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZBoardWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::CreatePostWnd, .layout = VAZCreatePostWnd::kLayout,
                          .index = VAZCreatePostWnd::kIndex, .batch = WndBatch::Game, .step = 152,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZCreatePostWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::RankingWnd, .layout = CSNGRankingWnd::kLayout,
                          .index = CSNGRankingWnd::kIndex, .batch = WndBatch::Game, .step = 153,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGRankingWnd()); },
                          .afterCreate = nullptr});
    auto& board = socialApi().VAZBoardWnd;
    const auto findBoard = &VAZBoardWnd::shared;
    // Has three answers: true, false, or nullopt when there is no board window, so a caller can
    // tell a hidden board from one that does not exist.
    board.isVisible.link([]() -> std::optional<bool> {
        const VAZBoardWnd* w = VAZBoardWnd::shared();
        return w ? std::optional<bool>(w->isVisible()) : std::nullopt;
    });
    // Takes the finder function itself rather than its result, so no window has to exist while the
    // calls are being linked.
    board.setShow.linkMember(findBoard, &VAZBoardWnd::setShow);
    board.fnGetPosts.linkMember(findBoard, &VAZBoardWnd::fnGetPosts);
    board.setBoardTap.link([](int tab) {
        // The tab arrives as a plain int, so it is range-checked before the cast to the enum. A
        // value below BOARD_TAP_NONE or above BOARD_TAP_NOTICE is dropped and the current tab
        // stays.
        if (VAZBoardWnd* w = VAZBoardWnd::shared(); w && tab >= BOARD_TAP_NONE && tab <= BOARD_TAP_NOTICE)
            w->setBoardTap(static_cast<eBOARD_TAP>(tab));
    });
    socialApi().CSNGRankingWnd.setVisible_Ranking.linkMember(&CSNGRankingWnd::shared,
                                                             &CSNGRankingWnd::setVisible_Ranking);
}
