// Placeholder bodies until this file is written.
#include "outside/CSNGCatOut_WindmillObj.h"
#include "engine/render/LabelTTF.h"

CSNGCatOut_WindmillObj::CSNGCatOut_WindmillObj() = default;
CSNGCatOut_WindmillObj::~CSNGCatOut_WindmillObj() = default;
void CSNGCatOut_WindmillObj::Create() { }
int CSNGCatOut_WindmillObj::IsTouchedEvent(VAZPanZoomLayer*, engine::Point) { return 0; }
void CSNGCatOut_WindmillObj::setMirrorEffrct(int) { }
void CSNGCatOut_WindmillObj::Update(float) { }
void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeInit(engine::Node*) { }
void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeTick() { }
void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeDestroy() { }
void CSNGCatOut_WindmillObj::fnMomentStopAction(bool) { }
