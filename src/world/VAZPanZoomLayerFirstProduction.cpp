// The camera tour of the day's first entry into the cafe, and its end.
#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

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
