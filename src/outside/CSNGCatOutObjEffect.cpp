// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObj.h"

void CSNGCatOutObj::fnSetObjEffect(eOUTOBJEFFECT) { }
void CSNGCatOutObj::fnSetObjEffectStartTag(eOUTOBJEFFECTTAG, bool) { }
void CSNGCatOutObj::CB_ReleaseEffectTag(engine::Node*, void*) { }
