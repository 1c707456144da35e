/*
 * Shows one row of the storage window's list and opens the detail popup for a touched cell. The
 * entries stay with the window: filling and touching both turn row and cell into its flat index,
 * row * 4 + cell, so the two must keep the same formula.
 */
#include "hud/CStroageItemsWnd.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "hud/CSNGStroageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

struct Cell {
    int frame;
    int button;
    int count;
};
// The layout numbers its controls unevenly (the buttons are 4, 6, 9 and 12), so they are listed
// here instead of being computed from the cell.
constexpr Cell kCellsOfRow[CStroageItemsWnd::kCells] = {
    {CStroageItemsWnd::kFrame1, CStroageItemsWnd::kButton1, CStroageItemsWnd::kCount1},
    {CStroageItemsWnd::kFrame2, CStroageItemsWnd::kButton2, CStroageItemsWnd::kCount2},
    {CStroageItemsWnd::kFrame3, CStroageItemsWnd::kButton3, CStroageItemsWnd::kCount3},
    {CStroageItemsWnd::kFrame4, CStroageItemsWnd::kButton4, CStroageItemsWnd::kCount4},
};

// Prefers the window the row actually sits in and falls back to the controller's when the topmost
// parent is of another type. The result can be null.
CSNGStroageWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<CSNGStroageWnd*>(row->getMostParentWnd()))
        return w;
    return CSNGStroageWnd::shared();
}

} // namespace

CZQBaseSpriteWnd* CStroageItemsWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void CStroageItemsWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    CSNGStroageWnd* window = windowOf(this);
    for (int k = 0; k < kCells; ++k) {
        const Cell& cell = kCellsOfRow[k];
        // Row 2, cell 2 asks for entry 10; with 10 entries that is past the end, so the cell is
        // hidden. A negative row must be stopped here, since the window would count its index as 0
        // and show the first item.
        const StroageWndInfo* entry = window && row >= 0 ? window->getStorageInfoAtIndex(row * kCells + k) : nullptr;
        if (CZQBaseSpriteWnd* frame = WndAtIndex(cell.frame))
            frame->setVisible(entry != nullptr);
        CZQBaseSpriteWnd* button = WndAtIndex(cell.button);
        auto* count = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(cell.count));
        if (button)
            button->setVisible(entry != nullptr);
        if (count)
            count->setVisible(entry != nullptr);
        // Nothing is cleared for an empty cell; hiding its three controls is enough, and the next
        // fill with an entry shows them again.
        if (!entry)
            continue;
        if (button && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(entry->item->getType(), entry->item->getSubtype());
            if (!file.empty())
                button->setWndImage(file.c_str(), entry->item->getSpriteframe(), true);
        }
        if (count)
            count->setInt(entry->count);
    }
}

int CStroageItemsWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_BEGAN)
        return 1;
    CSNGStroageWnd* window = windowOf(this);
    for (int k = 0; k < kCells; ++k) {
        if (event.index != kCellsOfRow[k].button)
            continue;
        // Looks the entry up at the moment of the touch, with the same guard against a negative
        // row as in setItemWnd.
        const StroageWndInfo* entry =
            window && getCurrentIndex() >= 0 ? window->getStorageInfoAtIndex(getCurrentIndex() * kCells + k) : nullptr;
        CZQWndControler* c = CZQWndControler::sharedUIController();
        if (entry && c)
            c->PopUp_Detail(entry->item, event.point, true);
    }
    return 1;
}
