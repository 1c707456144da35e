#include "guests/GuestsWindowRows.h"

#include "guests/CSNGAvataNameWnd.h"
#include "ui/CZQWndTable.h"

void installGuestsWindowRows()
{
    CZQWndTable::install({WndSlot::AvataNameWnd, CSNGAvataNameWnd::kLayout, CSNGAvataNameWnd::kIndex, WndBatch::Login,
                          8, WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAvataNameWnd()); },
                          nullptr});
}
