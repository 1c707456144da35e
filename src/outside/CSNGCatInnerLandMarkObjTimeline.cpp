// The landmark's per-frame tick: the cycle clock and its restarts, the lamp chase and the frame
// windows keyed to the clock.
#include "outside/CSNGCatInnerLandMarkObj.h"

void CSNGCatInnerLandMarkObj::tick_for_LandMark(float) {}
void CSNGCatInnerLandMarkObj::lampChase() {}
void CSNGCatInnerLandMarkObj::bearRestart() {}
void CSNGCatInnerLandMarkObj::bearTimeline() {}
void CSNGCatInnerLandMarkObj::princeEye() {}
void CSNGCatInnerLandMarkObj::glowPulse() {}
void CSNGCatInnerLandMarkObj::pumpkinTimeline() {}
