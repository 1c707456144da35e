#pragma once
// The avatar's seven states, registered on its machine in one place, and what the walking states
// share: the millisecond step clock and the world view the avatar walks in.
#include <cstdint>

#include "pets/StateMachine.h"

class CZQAvata;
class VAZPanZoomLayer;

// Registers Standby (1, made current without its OnEnter), Move (2), ChangeMotion (3),
// InLandMark (12), OutLandMark (13), InBusOrderHelp (14) and OutBusOrderHelp (15).
void registerAvatarStates(fsm::StateMachine<CZQAvata>& machine);

namespace avatar_states {

// The wall clock in milliseconds, kept in 32 bits: it wraps about every 49 days, so two marks
// are only ever compared through `msAfter`.
uint32_t nowMs();
// Milliseconds from `mark` to `now`, negative while `now` is before it; right across the wrap.
inline int32_t msAfter(uint32_t now, uint32_t mark) { return static_cast<int32_t>(now - mark); }
// The world view the avatar stands in: its parent when that is one, else the shown one.
VAZPanZoomLayer* view(const CZQAvata* avatar);

} // namespace avatar_states
