// Objects coming onto the map: the cafe's first view once everything stands.
#include "world/VAZPanZoomLayer.h"

bool VAZPanZoomLayer::initPetSetting()
{
    SetPathFinderAll();
    // The pets' loading already stood each cafe pet on its tile with its depth entry.
    ZOrderSorting(true);
    setScale(minPossibleScale());
    recoverPositionAndScale(false);
    setPosition(kFirstViewPosition);
    return true;
}
