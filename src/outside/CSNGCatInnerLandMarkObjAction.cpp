// One cycle of a landmark theme's choreography: the dispatch, the gift boxes of the lamp themes,
// the cape and lamps, and the sweets.
#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"

void CSNGCatInnerLandMarkObj::Make_LandMark_Action()
{
    switch (getThemeSubtype()) {
    case 2:
    case 9: actionGiftBoxes(); break;
    case 3: actionCapeAndLamps(); break;
    case 4: actionSweets(); break;
    case 5: actionEgg(); break;
    case 6: actionBear(); break;
    case 7: actionPrince(); break;
    case 8: actionPumpkin(); break;
    default: break;
    }
}

void CSNGCatInnerLandMarkObj::CBAction(engine::Node*, void*)
{
    switch (getThemeSubtype()) {
    case 3: restartSmallLampChase(); break;
    case 6: resetHearts(); break;
    default: break;
    }
}

void CSNGCatInnerLandMarkObj::actionGiftBoxes() {}
void CSNGCatInnerLandMarkObj::actionCapeAndLamps() {}
void CSNGCatInnerLandMarkObj::restartSmallLampChase() {}
void CSNGCatInnerLandMarkObj::actionSweets() {}
