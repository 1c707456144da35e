// The links of the landmark set: the interior object manager makes its pieces through them.
#include "outside/CSNGCatInnerLandMarkObj.h"
#include "outside/CSNGCatInnerLandMarkSideObj.h"
#include "outside/CSNGCatInnerLandMarkTileObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"

void installLandmarkLinks(OutsideApi& api)
{
    api.CSNGCatInnerLandMarkObj.makeOfType.link([](int type) -> CSNGCatInnerObj* {
        switch (type) {
        case 74: return new CSNGCatInnerLandMarkObj();
        case 75: return new CSNGCatInnerLandMarkTileObj();
        case 76: return new CSNGCatInnerLandMarkSideObj();
        default: return nullptr;
        }
    });
}
