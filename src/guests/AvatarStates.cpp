/*
 * Fills an avatar's state machine with one new state object per id, and gives the walking states
 * their time source and the view they walk in.
 */
#include "guests/AvatarStates.h"

#include "engine/platform/Clock.h"
#include "guests/CZQAvata.h"
#include "guests/FSA_InBusOrderHelp.h"
#include "guests/FSA_InLandMark.h"
#include "guests/FSA_Move.h"
#include "guests/FSA_OutBusOrderHelp.h"
#include "guests/FSA_OutLandMark.h"
#include "guests/FSA_Standby.h"
#include "world/VAZPanZoomLayer.h"

void registerAvatarStates(fsm::StateMachine<CZQAvata>& machine)
{
    machine.addState(new FSA_Standby(), FSA_STANDBY, true);
    machine.addState(new FSA_Move(), FSA_MOVE, false);
    machine.addState(new FSA_ChangeMotion(), FSA_CHANGE_MOTION, false);
    machine.addState(new FSA_InLandMark(), FSA_IN_LANDMARK, false);
    machine.addState(new FSA_OutLandMark(), FSA_OUT_LANDMARK, false);
    machine.addState(new FSA_InBusOrderHelp(), FSA_IN_BUS_ORDER_HELP, false);
    machine.addState(new FSA_OutBusOrderHelp(), FSA_OUT_BUS_ORDER_HELP, false);
}

namespace avatar_states {

// The cast drops the high bits, so a later reading can be the smaller number: from 0xFFFFFFF0 to
// 0x10, `msAfter` still yields 32.
uint32_t nowMs() { return static_cast<uint32_t>(engine::Clock::nowMillis()); }

VAZPanZoomLayer* view(const CZQAvata* avatar)
{
    // An avatar without a parent fails the cast and falls back to the current view, as a null
    // avatar does.
    if (avatar)
        if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(avatar->getParent()))
            return parent;
    return VAZPanZoomLayer::current();
}

} // namespace avatar_states
