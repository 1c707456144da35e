// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObjMgr.h"
#include "player/CSNGObjectInfo.h"

CSNGCatOutObjMgr::CSNGCatOutObjMgr(engine::Node* layer, int layerIndex) : m_layer(layer), m_layerIndex(layerIndex) {}
CSNGCatOutObjMgr::~CSNGCatOutObjMgr() = default;
int CSNGCatOutObjMgr::ReadSeverScriptInfo(const char*) { return 0; }
bool CSNGCatOutObjMgr::CreateLoadingObject() { return false; }
int CSNGCatOutObjMgr::CreateObject(CSNGOutObjectInfo*, DummyObj_Info*) { return 0; }
void CSNGCatOutObjMgr::AddObject(CSNGCatOutObj*) { }
void CSNGCatOutObjMgr::setReOutObjectKey(CSNGCatOutObj*) { }
void CSNGCatOutObjMgr::removeObject(CSNGCatOutObj*) { }
int CSNGCatOutObjMgr::ReadScriptInfo(const char*) { return 0; }
CSNGCatOutObj* CSNGCatOutObjMgr::getInnerObj(engine::Point) const { return nullptr; }
CSNGCatOutObj* CSNGCatOutObjMgr::fnSearchOutObjInfo(int, int, int) const { return nullptr; }
int CSNGCatOutObjMgr::fnSearchOutObjCount(int, int, int) const { return 0; }
CSNGCatOutObj* CSNGCatOutObjMgr::fnSearchOutObjForType(int, int) const { return nullptr; }
int CSNGCatOutObjMgr::fnSearchOutObjPetHouseSkinCount(int) const { return 0; }
int CSNGCatOutObjMgr::fnSearchOutObjHudle(int) const { return 0; }
CSNGCatOutObj* CSNGCatOutObjMgr::getFindBuildComplateObj() const { return nullptr; }
CSNGCatOutObj* CSNGCatOutObjMgr::fnPetMatchingCheck() const { return nullptr; }
int CSNGCatOutObjMgr::fnCheckDummyObjectAlpha(const CSNGCatOutObj*) const { return 0; }
void CSNGCatOutObjMgr::setChangeOutObjInfo(CSNGObjectInfo*) { }
void CSNGCatOutObjMgr::setProductXML(const char*) { }
