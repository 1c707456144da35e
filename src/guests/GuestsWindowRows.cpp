#include "guests/GuestsWindowRows.h"

#include "guests/CSNGAvataCosShopConfirmWnd.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CSNGAvataNameWnd.h"
#include "guests/CSNGAvataTitleWnd.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "guests/VAZReceiptWnd.h"
#include "guests/VAZStandPopStatusWnd.h"
#include "ui/CZQWndTable.h"

void installGuestsWindowRows()
{
    CZQWndTable::install({WndSlot::AvataNameWnd, CSNGAvataNameWnd::kLayout, CSNGAvataNameWnd::kIndex, WndBatch::Login,
                          8, WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataNameWnd()); },
                          nullptr});
    // The profile window keeps the NPC records and the costumes from the start of the game on;
    // its layout is read on first show.
    CZQWndTable::install({WndSlot::AvataWnd, CSNGAvataWnd::kLayout, CSNGAvataWnd::kIndex, WndBatch::Game, 59, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataWnd()); }, nullptr});
    // The order bill; its layout is read on the first bill.
    CZQWndTable::install({WndSlot::ReceiptWnd, VAZReceiptWnd::kLayout, VAZReceiptWnd::kIndex, WndBatch::Game, 74,
                          WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZReceiptWnd()); },
                          nullptr});
    // The title window and the billboard stand's bubble; their layouts are read on first show.
    CZQWndTable::install({WndSlot::AvataTitleWnd, CSNGAvataTitleWnd::kLayout, CSNGAvataTitleWnd::kIndex, WndBatch::Game,
                          65, 0, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataTitleWnd()); }, nullptr});
    // The costume shop and its purchase confirmation; their layouts are read on first show.
    CZQWndTable::install({WndSlot::AvataCosShopWnd, CSNGAvataCosShopWnd::kLayout, CSNGAvataCosShopWnd::kIndex,
                          WndBatch::Game, 64, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataCosShopWnd()); }, nullptr});
    CZQWndTable::install({WndSlot::AvataCosShopConfirmWnd, CSNGAvataCosShopConfirmWnd::kLayout,
                          CSNGAvataCosShopConfirmWnd::kIndex, WndBatch::Game, 67, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataCosShopConfirmWnd()); }, nullptr});
    // The stat training popup; its layout is read on first show.
    CZQWndTable::install({WndSlot::AvataTrainningWnd, CSNGAvataTrainningWnd::kLayout, CSNGAvataTrainningWnd::kIndex,
                          WndBatch::Game, 80, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataTrainningWnd()); }, nullptr});
    // The billboard window of a stand; its layout is read on first show.
    CZQWndTable::install({WndSlot::NPCBillBoardWnd, SNGNPCBillBoardWnd::kLayout, SNGNPCBillBoardWnd::kIndex,
                          WndBatch::Game, 66, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new SNGNPCBillBoardWnd()); }, nullptr});
    CZQWndTable::install({WndSlot::StandPopStatusWnd, VAZStandPopStatusWnd::kLayout, VAZStandPopStatusWnd::kIndex,
                          WndBatch::Game, 70, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZStandPopStatusWnd()); }, nullptr});
}
