/*
 * Plays the opening animation of a window. The overload taking an index looks up a record, saves
 * the current position as the rest position and calls the other overload, which moves or shrinks
 * the window to a start state and animates it back. EndAction_UI() then writes the exact rest
 * state from the window's stWndInfo. Input to the window, and to the backdrop for popups and
 * modals, is off in between, so each start has to reach EndAction_UI().
 */
#include "ui/CZQActionPlay.h"

#include <cstdint>

#include "engine/actions/Actions.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"

namespace {

bool showsBackdrop(const CZQBaseSpriteWnd* window)
{
    return window->getType() == WND_TYPE_POPUP || window->getType() == WND_TYPE_MODAL;
}

// Does nothing for other window types, which leaves the backdrop as it is while they animate.
void setBackdropInput(const CZQBaseSpriteWnd* window, bool on)
{
    if (!showsBackdrop(window))
        return;
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    if (CZQBaseSpriteWnd* backdrop = controller ? controller->getMessageBG() : nullptr)
        backdrop->setIsEnable(on);
}

engine::ActionInterval* wrapEase(engine::ActionInterval* action, ActionEaseType ease)
{
    switch (ease) {
    case EASE_IN: return engine::EaseIn::create(action, 10);
    case EASE_OUT: return engine::EaseOut::create(action, 10);
    case EASE_IN_OUT: return engine::EaseInOut::create(action, 10);
    case EASE_EXPONENTIAL_IN: return engine::EaseExponentialIn::create(action);
    case EASE_EXPONENTIAL_OUT: return engine::EaseExponentialOut::create(action);
    case EASE_EXPONENTIAL_IN_OUT: return engine::EaseExponentialInOut::create(action);
    case EASE_SINE_IN: return engine::EaseSineIn::create(action);
    case EASE_SINE_OUT: return engine::EaseSineOut::create(action);
    case EASE_SINE_IN_OUT: return engine::EaseSineInOut::create(action);
    case EASE_ELASTIC_IN: return engine::EaseElasticIn::create(action, 0.3f);
    case EASE_ELASTIC_OUT: return engine::EaseElasticOut::create(action, 0.3f);
    case EASE_ELASTIC_IN_OUT: return engine::EaseElasticInOut::create(action, 0.3f);
    case EASE_BOUNCE_IN: return engine::EaseBounceIn::create(action);
    case EASE_BOUNCE_OUT: return engine::EaseBounceOut::create(action);
    case EASE_BOUNCE_IN_OUT: return engine::EaseBounceInOut::create(action);
    case EASE_BACK_IN: return engine::EaseBackIn::create(action);
    case EASE_BACK_OUT: return engine::EaseBackOut::create(action);
    case EASE_BACK_IN_OUT: return engine::EaseBackInOut::create(action);
    // An unlisted ease plays the bare, linear action.
    default: return action;
    }
}

} // namespace

void CZQActionPlay::runAction_UI(CZQBaseSpriteWnd* window, int index, bool enabled)
{
    // A window that is already visible is left alone, so this has to be called while it is still
    // hidden.
    if (!window || !enabled || window->isVisible())
        return;
    CActionInfos* table = CActionInfos::getShareGameActionInfo();
    ActionInfoData* record = table ? table->ActionInfoAtIndex(index) : nullptr;
    stWndInfo* info = window->getWindInfo();
    if (!record || !info)
        return;
    // The rest position must be saved before the other overload moves the window, since both the
    // distance of the move and the final position come from it.
    info->PosX = window->getPositionX();
    info->PosY = window->getPositionY();
    runAction_UI(window, record->getActionType(), record->getActionEaseType(), record->getActionTime(), true);
}

void CZQActionPlay::runAction_UI(CZQBaseSpriteWnd* window, ActionType type, ActionEaseType ease, float time, bool enabled)
{
    if (!window || !enabled || window->isVisible())
        return;
    const stWndInfo* info = window->getWindInfo();
    if (!info)
        return;
    // Callers that use this overload directly need PosX and PosY to hold the rest position
    // already.
    const float restX = info->PosX, restY = info->PosY;
    const engine::Size size = window->getContentSize();

    engine::ActionInterval* move = nullptr;
    switch (type) {
    case ACTION_SLIDE_LEFT:
        // Starts just outside the left edge. With a width of 300 and a rest x of 100 it goes from
        // -300 by +400 to 100.
        window->setPositionX(-size.width);
        move = engine::MoveBy::create(time, {size.width + restX, 0});
        break;
    case ACTION_SLIDE_RIGHT:
        window->setPositionX(kScreenWidth);
        move = engine::MoveBy::create(time, {-(kScreenWidth - restX), 0});
        break;
    case ACTION_SLIDE_TOP:
        // The anchor is the top left corner, so the start lies one window height above the screen.
        // If kScreenHeight were 480, a height of 200 and a rest y of 400 would give a start of 680
        // and a move of -280.
        window->setPositionY(kScreenHeight + size.height);
        move = engine::MoveBy::create(time, {0, -((kScreenHeight - restY) + size.height)});
        break;
    case ACTION_SLIDE_BOTTOM:
        window->setPositionY(0);
        move = engine::MoveBy::create(time, {0, restY});
        break;
    case ACTION_ZOOM:
        // Scaling should grow from the middle, so the anchor moves to the centre and the position
        // shifts by half the size to match: rest (100, 400) with size 300 by 200 becomes (250,
        // 300). The scale then runs from 0.01 times 100 to 1.
        window->setAnchorPoint({0.5f, 0.5f});
        window->setPosition(restX + size.width / 2, restY - size.height / 2);
        window->setScale(0.01f);
        move = engine::ScaleBy::create(time, 100);
        break;
    default:
        break;
    }

    setBackdropInput(window, false);
    window->setIsEnable(false);
    // EndAction_UI() tests this pointer only for null; the non-null value becomes the true it
    // hands to setAction().
    void* const shown = reinterpret_cast<void*>(static_cast<intptr_t>(1));
    if (!move) {
        // No movement: straight to the rest state.
        window->setAction(true, true);
        EndAction_UI(window, shown);
        return;
    }
    engine::ActionInterval* eased = wrapEase(move, ease);
    // The end step sits in the same sequence, so it runs once the eased move is done. A node that
    // is not a window casts to null, which EndAction_UI() ignores.
    window->runAction(engine::Sequence::create(
        eased, engine::CallFuncND::create(
                   [](engine::Node* node, void* data) { EndAction_UI(dynamic_cast<CZQBaseSpriteWnd*>(node), data); },
                   shown)));
    window->setAction(true, true);
}

void CZQActionPlay::EndAction_UI(CZQBaseSpriteWnd* window, void* data)
{
    if (!window)
        return;
    // Undoes the centre anchor of the zoom and any rounding left by the move. Input returns to the
    // window's own IsEnable setting, so a window configured as disabled stays disabled.
    if (const stWndInfo* info = window->getWindInfo()) {
        window->setScaleX(info->ScaleX);
        window->setScaleY(info->ScaleY);
        window->setAnchorPoint({0, 1});
        window->setPosition(info->PosX, info->PosY);
        window->setIsEnable(info->IsEnable);
    }
    window->setAction(false, data != nullptr);
    setBackdropInput(window, true);
}
