// Committing a picked object: the check once more, the charge or count, the server, and the
// object settled in its layer, its depth and the path grid.
#include "cafe/CafeApi.h"
#include "world/VAZPanZoomLayer.h"

void VAZPanZoomLayer::SetPutObjectPanLayer() { /* PLACEHOLDER */ }
void VAZPanZoomLayer::SetPutOutObjectPanLayer() { /* PLACEHOLDER */ }
void VAZPanZoomLayer::EndRedesignMode() { /* PLACEHOLDER */ }
