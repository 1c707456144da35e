/*
 * Turns touches on a page of product buttons into orders for the building shown by the factory
 * window. A press starts the drag and opens the product's detail, the drag page calls fire once
 * the drag goes through, and fire passes the button to fnCreateProduct, which sends the order
 * through the window or opens the shortage popup. m_bDrag carries that fact to the release, where
 * EventPro resets the buttons and clears it. fnSetIcon has to run before any of this, as it
 * supplies the products.
 */
#include "outside/CSNGOutFactoryIcons.h"

#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "hud/HudApi.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "player/PlayerServices.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"

namespace {

// A missing product counts as locked, so callers may pass an empty button's product directly.
bool unlocked(const ObjData* product) { return product && product->getReqLevel() <= playersvc::playerLevel(); }

} // namespace

CSNGOutFactoryIcons::CSNGOutFactoryIcons() : DragOrderPage(kFollowLimit, true) {}

const engine::Node* CSNGOutFactoryIcons::orderWindow() const { return CSNGOutFactoryWnd::shared(); }

// Climbing to the label's parent hides backdrop and count together. When the label sits directly
// on the button, only the label is switched, since hiding its parent would hide the whole button.
void CSNGOutFactoryIcons::showUnlockedParts(CZQBaseSpriteWnd* b, bool shown)
{
    CZQBaseSpriteWnd* num = b->WndAtName("num");
    // The count's backdrop is the label's parent when it has one of its own.
    engine::Node* countBox = num && num->getParent() != b ? num->getParent() : num;
    if (countBox)
        countBox->setVisible(shown);
    if (CZQBaseSpriteWnd* arrow = b->WndAtName("arrow"))
        arrow->setVisible(shown);
}

// Keeps the list so that the next-page button can fill the page again without the window. Button
// numbers start at 1 and the array at 0, so button 3 is stored at entry 2.
void CSNGOutFactoryIcons::fnSetIcon(const engine::RefArray<ObjData>& products)
{
    m_products = products;
    fillPage(m_products, getPage());
    for (int k = kProductFirst; k <= kProductLast; ++k)
        m_items[static_cast<std::size_t>(k - 1)] = {button(k), shownProduct(k)};
}

void CSNGOutFactoryIcons::fire(int k)
{
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    CSNGSlotOutObj* building = window ? window->getOutObj() : nullptr;
    // A full queue keeps the fired drag where it is until the finger lifts.
    if (building && building->fnInputProductCheck() && unlocked(shownProduct(k)))
        fnCreateProduct(k);
}

// m_bDrag is set before the product is looked up, so the release that follows counts as the end of
// a drag even if no order was sent. A product without a table row puts the button back at once;
// missing materials open the shortage popup and send nothing.
void CSNGOutFactoryIcons::fnCreateProduct(int k)
{
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    if (!window || k < kProductFirst || k > kProductLast)
        return;
    m_bDrag = true;
    ObjData* product = shownProduct(k);
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = product && table ? table->FindObjData(product->getType(), product->getSubtype(), product->getSpriteframe())
                                    : nullptr;
    if (!row) {
        fniConInit();
        return;
    }
    if (table->fnMaterialsNeedForProduct(row->getType(), row->getSubtype(), row->getSpriteframe()) > 0) {
        hudApi().CSNGPopUp_Lake.OutObjCheckLake(window->getOutObj(), row);
        shopApi().CSNGNewMagicShopWnd.setOutSlot(window->getOutObj());
        return;
    }
    window->create_sys_objs_order(row, false);
}

int CSNGOutFactoryIcons::EventPro(stWndEventPrc event)
{
    const bool productButton =
        event.kind == WND_KIND_BUTTON && event.index >= kProductFirst && event.index <= kProductLast;
    if (productButton && event.message == WND_MSG_BEGAN) {
        const ObjData* product = shownProduct(event.index);
        if (!product)
            return 1;
        // A locked product cannot be dragged, but its detail still opens.
        if (unlocked(product))
            startDrag(event.index, event.point);
        CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
        CSNGSlotOutObj* building = window ? window->getOutObj() : nullptr;
        const int used = building && building->getVazObjInfo() ? building->getVazObjInfo()->getDRB() : 0;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(const_cast<ObjData*>(product), event.point, false, {}, {}, 0, used,
                            building ? building->getTimeOrdering() : 0);
        return 1;
    }
    // Moves are followed through the window, which sees the finger anywhere.
    if (event.message == WND_MSG_MOVED)
        return 1;
    if (event.message != WND_MSG_ENDED)
        return CZQBaseSpriteWnd::EventPro(event);
    // The flag is copied before it is cleared, because the layout branch below still needs to know
    // whether this release ended a drag.
    fniConInit();
    const bool dragged = m_bDrag;
    m_bDrag = false;
    if (productButton)
        return 1;
    if (event.kind == WND_KIND_BUTTON && event.index == kNextPage) {
        setPage(getPage() + 1);
        fnSetIcon(m_products);
        return 1;
    }
    // Only a release on the background of the layout for five or more products closes the window
    // here, and not when a fired drag happens to end on it.
    if (event.index == CSNGOutFactoryWnd::kLayoutMany && event.index == getIndex()) {
        if (!dragged)
            if (CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared())
                window->fnOutFactoryShow(false, nullptr);
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}
