#include "guests/GuestsWindowRows.h"

#include "guests/CSNGAvataNameWnd.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/VAZReceiptWnd.h"
#include "ui/CZQWndTable.h"

void installGuestsWindowRows()
{
    CZQWndTable::install({WndSlot::AvataNameWnd, CSNGAvataNameWnd::kLayout, CSNGAvataNameWnd::kIndex, WndBatch::Login,
                          8, WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataNameWnd()); },
                          nullptr});
    // The profile window keeps the NPC records and the costumes from the start of the game on;
    // its layout is read on first show.
    CZQWndTable::install({WndSlot::AvataWnd, CSNGAvataWnd::kLayout, CSNGAvataWnd::kIndex, WndBatch::Game, 20, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataWnd()); }, nullptr});
    // The order bill; its layout is read on the first bill.
    CZQWndTable::install({WndSlot::ReceiptWnd, VAZReceiptWnd::kLayout, VAZReceiptWnd::kIndex, WndBatch::Game, 21,
                          WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZReceiptWnd()); },
                          nullptr});
}
