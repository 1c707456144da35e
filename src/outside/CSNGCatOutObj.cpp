// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObj.h"

CSNGCatOutObj::CSNGCatOutObj() = default;
CSNGCatOutObj::~CSNGCatOutObj() = default;
CSNGCatOutObj& CSNGCatOutObj::operator=(const CSNGCatOutObj&) { return *this; }
bool CSNGCatOutObj::CreateOutObj(CSNGOutObjectInfo*) { return false; }
bool CSNGCatOutObj::CreateOutObj(const char*, int, int, int, unsigned char, bool) { return false; }
bool CSNGCatOutObj::IsTouch(const engine::Point&) { return false; }
int CSNGCatOutObj::IsTouchedEvent(VAZPanZoomLayer*, engine::Point) { return 0; }
void CSNGCatOutObj::setMirrorEffrct(int) { }
void CSNGCatOutObj::setObjOpacity(uint8_t, bool) { }
void CSNGCatOutObj::fnSetSound() { }
void CSNGCatOutObj::Select_Action() { }
void CSNGCatOutObj::fnSelectAction(eOUTOBJEFFECT) { }
int CSNGCatOutObj::fnCheckBuildTime(bool) { return 0; }
void CSNGCatOutObj::fnCheckBuildEffect(bool) { }
void CSNGCatOutObj::fnBuildTime(float) { }
void CSNGCatOutObj::fnOpenEvent() { }
void CSNGCatOutObj::fnRepairObj() { }
int CSNGCatOutObj::tileX() const { return 0; }
int CSNGCatOutObj::tileY() const { return 0; }
bool CSNGCatOutObj::onFriendMap() { return false; }
void CSNGCatOutObj::describe(std::string&) const { }
