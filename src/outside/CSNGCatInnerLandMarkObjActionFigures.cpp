// One cycle of the figure themes: the egg, the bear, the prince and the pumpkin.
#include "outside/CSNGCatInnerLandMarkObj.h"

void CSNGCatInnerLandMarkObj::actionEgg() {}
void CSNGCatInnerLandMarkObj::actionBear() {}
void CSNGCatInnerLandMarkObj::resetHearts() {}
void CSNGCatInnerLandMarkObj::actionPrince() {}
void CSNGCatInnerLandMarkObj::actionPumpkin() {}
