/*
 * Pages the machine window's recipes as buttons and turns a drag on one of them into a production
 * order. A touch starts the drag and shows the recipe's details, the machine window follows the
 * moves, and a release ends the drag. The machine window owns the recipe list, so without it a
 * page is filled from an empty one.
 */
#include "trade/CSNGIconBack.h"

#include "data/ObjData.h"
#include "player/PlayerServices.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CZQWndControler.h"

CSNGIconBack::CSNGIconBack() : DragOrderPage(kFireDistance, false) {}

const engine::Node* CSNGIconBack::orderWindow() const { return CSNGMachineWnd::shared(); }

void CSNGIconBack::showUnlockedParts(CZQBaseSpriteWnd* b, bool shown)
{
    for (const char* name : {"slot_market_a", "arrow", "num"})
        if (CZQBaseSpriteWnd* part = b->WndAtName(name))
            part->setVisible(shown);
}

void CSNGIconBack::setIcon(int page)
{
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    fillPage(window ? window->getRecipes() : engine::RefArray<ObjData>{}, page);
}

// Buttons count from 1 and recipes from 0: button 3 on page 2 orders recipe 2 + 2 * kPerPage. If
// Production refuses, the button is put back in its place.
void CSNGIconBack::fire(int k)
{
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    if (window && !window->Production(k - 1 + kPerPage * getPage()))
        placeButton(k);
    stopAllActions();
}

int CSNGIconBack::EventPro(stWndEventPrc event)
{
    const bool recipeButton = event.kind == WND_KIND_BUTTON && event.index >= kRecipeFirst && event.index <= kRecipeLast;
    if (recipeButton && event.message == WND_MSG_BEGAN) {
        resetDrag();
        ObjData* recipe = shownProduct(event.index);
        if (!recipe)
            return 1;
        // The drag starts before the level test, which cancels it again for a locked recipe while
        // its details stay up.
        startDrag(event.index, event.point);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(recipe, event.point, false);
        // A locked recipe shows what it is and is never ordered.
        if (recipe->getReqLevel() > playersvc::playerLevel())
            resetDrag();
        return 1;
    }
    // Moves are followed through the machine window, which sees the finger anywhere.
    if (recipeButton && event.message == WND_MSG_MOVED)
        return 1;
    if (recipeButton && event.message == WND_MSG_ENDED) {
        resetDrag();
        return 1;
    }
    if (event.kind == WND_KIND_BUTTON && event.index == kNextPage) {
        if (event.message == WND_MSG_ENDED)
            setIcon(getPage() + 1);
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}
