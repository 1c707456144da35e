// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObjMgr.h"
#include "player/CSNGObjectInfo.h"

void CSNGCatOutObjMgr::ReadScript_DummyObject() { }
void CSNGCatOutObjMgr::ReadScript_ClearingObject() { }
bool CSNGCatOutObjMgr::get_clearing_objs() { return false; }
void CSNGCatOutObjMgr::ReadScript_get_clearing_objs(const char*) { }
void CSNGCatOutObjMgr::Create_OutMap_Dummy() { }
