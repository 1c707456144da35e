// Whether an interior object may stand where the player puts it, and taking objects off the map.
#include "cafe/CafeApi.h"
#include "world/VAZPanZoomLayer.h"

bool VAZPanZoomLayer::CheckPutObject(bool a, bool b)
{
    (void)a;
    (void)b;
    return false;  // PLACEHOLDER
}

bool VAZPanZoomLayer::CheckPutObject_for_Auto(engine::Node* object, bool a, bool b)
{
    (void)object;
    (void)a;
    (void)b;
    return false;  // PLACEHOLDER
}

bool VAZPanZoomLayer::CheckPutObject(engine::Point tile, engine::Node* object)
{
    (void)tile;
    (void)object;
    return false;  // PLACEHOLDER
}

bool VAZPanZoomLayer::CheckPutDoor() { return false; /* PLACEHOLDER */ }

bool VAZPanZoomLayer::DeleteObject(engine::Node* object)
{
    (void)object;
    return false;  // PLACEHOLDER
}

void VAZPanZoomLayer::AllPetStateChange(bool show, int mode)
{
    (void)show;
    (void)mode;  // PLACEHOLDER
}

void VAZPanZoomLayer::forgetPicks(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
