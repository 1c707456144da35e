// Placeholder bodies until this file is written.
#include "outside/CSNGCatOut_ForgeObj.h"

CSNGCatOut_ForgeObj::CSNGCatOut_ForgeObj() = default;
CSNGCatOut_ForgeObj::~CSNGCatOut_ForgeObj() = default;
void CSNGCatOut_ForgeObj::Create() { }
void CSNGCatOut_ForgeObj::setMirrorEffrct(int) { }
void CSNGCatOut_ForgeObj::Update(float) { }
void CSNGCatOut_ForgeObj::set_effect_Animation(bool, bool) { }
void CSNGCatOut_ForgeObj::fnLeftEarAction() { }
void CSNGCatOut_ForgeObj::fnRightEarAction() { }
void CSNGCatOut_ForgeObj::fnMomentStopAction(bool) { }
void CSNGCatOut_ForgeObj::placeParts() { }
