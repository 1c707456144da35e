// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObjMgr.h"
#include "player/CSNGObjectInfo.h"

void CSNGCatOutObjMgr::fnTouchOutObjAroundOutObjAlpha(CSNGCatOutObj*, engine::Point, bool) { }
void CSNGCatOutObjMgr::fnObjIndecator(eOUTOBJEFFECT, bool, int, int, int) { }
void CSNGCatOutObjMgr::fnVisitFriendMapGetFavor(bool) { }
void CSNGCatOutObjMgr::fnSlotObjTimeOrdering() { }
int CSNGCatOutObjMgr::setSystemNavi(int, int, CZQBaseSprite*, int) { return 0; }
