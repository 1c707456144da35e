// Objects coming onto the map: the cafe's first view once everything stands, and the end of
// its first entry.
#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "ui/CZQWndControler.h"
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

void VAZPanZoomLayer::fnFirstProductionEnd()
{
    stopAllActions();
    hudApi().CZQHudInfoLayer.setVisible(true);
    if (CZQWndControler* windows = CZQWndControler::sharedUIController()) {
        windows->setHide(false);
        windows->setTouchEnabled(true);
    }
    appApi().CZQGameLayer.setTouchEnabled(true);
    setTouchEnabled(true);
    // The sprite caches stay: the actors build their part sprites from cached frames at every
    // motion change, so nothing in them is ever unused for good.
    m_FirstProduction = false;
}
