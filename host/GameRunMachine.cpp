// The `machine` verb: collecting a machine's products, and ordering a recipe as the player does:
// the machine is touched, its window opens, and the recipe is dragged over the window.
#include "GameRun.h"

#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Log.h"
#include "ScreenTargets.h"
#include "player/CSNGObjectInfo.h"
#include "trade/CSNGIconBack.h"
#include "trade/CSNGMachineWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kDragFinger = 1;
// A quarter second from the touch to the drag.
constexpr int kFramesToTheRecipe = 10;
// Far enough past the window's 50 points to order, short of its right edge.
constexpr float kDragSteps[] = {20.0f, 40.0f, 60.0f, 75.0f};

// A finger from `from` (design points) to the right through the steps, then lifted.
void dragRight(const engine::Point& from)
{
    auto& touches = engine::TouchDispatcher::instance();
    auto& director = engine::Director::instance();
    touches.handleTouchesBegan({kDragFinger}, {director.convertToUI(from)});
    engine::Point at = from;
    for (float dx : kDragSteps) {
        at = {from.x + dx, from.y};
        touches.handleTouchesMoved({kDragFinger}, {director.convertToUI(at)});
    }
    touches.handleTouchesEnded({kDragFinger}, {director.convertToUI(at)});
}

} // namespace

void GameRun::machine(const HostCommand& c)
{
    CSNGCatInnerObj* machine = ScreenTargets::productionMachine();
    if (!machine) {
        say("cafe-host: machine " + c.result + ": the cafe has no production machine (yet)");
        return;
    }
    const int id = static_cast<int>(machine->getObjInfo()->getObjsId());
    m_watchMachine = true;
    if (c.result != "order") {
        reportCollect(*machine, machine->Havest());
        return;
    }
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    // A touch collects finished products first; the next one opens the window.
    for (int touch = 0; touch < 2 && window && !(window->isVisible() && window->getSelectObj() == machine); ++touch)
        machine->IsTouchedEvent(VAZPanZoomLayer::current(), machine->getPosition());
    if (!window || !window->isVisible() || window->getSelectObj() != machine) {
        say(engine::formatString("cafe-host: machine %d: order of recipe %d refused: its window did not open", id,
                                 c.recipe));
        return;
    }
    // The finger reaches the recipe once the touch's request is answered.
    m_recipeDrag = c;
    m_recipeDragAt = m_frame + kFramesToTheRecipe;
}

void GameRun::dragRecipe()
{
    m_recipeDragAt = -1;
    const HostCommand& c = m_recipeDrag;
    CSNGCatInnerObj* machine = ScreenTargets::productionMachine();
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    if (!machine || !window || !window->isVisible() || window->getSelectObj() != machine) {
        say(engine::formatString("cafe-host: machine order %d: refused: the machine window closed", c.recipe));
        return;
    }
    const int id = static_cast<int>(machine->getObjInfo()->getObjsId());
    // The recipe is named by its goods index; the window lists it at some position.
    int position = -1;
    const auto& recipes = window->getRecipes();
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (recipes[i]->getIndex() == c.recipe)
            position = static_cast<int>(i);
    CSNGIconBack* layout = window->activeIconBack();
    if (position < 0 || !layout) {
        say(engine::formatString("cafe-host: machine %d: order of recipe %d refused: the window does not list it", id,
                                 c.recipe));
        return;
    }
    layout->setIcon(position / CSNGIconBack::kPerPage);
    CZQBaseSpriteWnd* button = layout->WndAtIndex(position % CSNGIconBack::kPerPage + CSNGIconBack::kRecipeFirst);
    const std::size_t before = machine->getMakingProducts().size();
    if (button && ScreenTargets::onScreen(button)) {
        const engine::Rect box = button->boundingBox();
        dragRight(button->getParent()->convertToWorldSpace(engine::Point(box.midX(), box.midY())));
    }
    const bool started = machine->getMakingProducts().size() > before;
    // The player's next touch away from the window closes it.
    window->setShow(nullptr);
    say(engine::formatString("cafe-host: machine %d: order of recipe %d %s; %zu in work", id, c.recipe,
                             started ? "sent" : "refused", machine->getMakingProducts().size()));
    m_machineFinished = machine->getCompletProducts().size();
}
