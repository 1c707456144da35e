// The self-renewing sparkles and wanderers of the landmark themes.
#include "outside/CSNGCatInnerLandMarkObj.h"

void CSNGCatInnerLandMarkObj::fnSparkle(CZQBaseSprite*, engine::Point, engine::Point, CSNGCatInnerLandMarkObj*) {}
void CSNGCatInnerLandMarkObj::CBSparkle(engine::Node*, void*) {}
void CSNGCatInnerLandMarkObj::fnRandomMove(CZQBaseSprite*, engine::Point, engine::Point, float) {}
void CSNGCatInnerLandMarkObj::CBRandomMove(engine::Node*, void*) {}
