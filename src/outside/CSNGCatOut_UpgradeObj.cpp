// Placeholder bodies until this file is written.
#include "outside/CSNGCatOut_UpgradeObj.h"

CSNGCatOut_UpgradeObj::CSNGCatOut_UpgradeObj() = default;
CSNGCatOut_UpgradeObj::~CSNGCatOut_UpgradeObj() = default;
int CSNGCatOut_UpgradeObj::IsTouchedEvent(VAZPanZoomLayer*, engine::Point) { return 0; }
void CSNGCatOut_UpgradeObj::Update(float) { }
