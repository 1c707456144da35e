#include "hud/HudApi.h"

#include "hud/CSNGOptionWnd.h"
#include "hud/HudWindowRows.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "net/KeptLoginAnswers.h"
#include "ui/CZQWndControler.h"

void installHudApi()
{
    HudApi& api = hudApi();
    installHudWindowRows();
    // The settings window is found through the window controller on every call.
    api.CSNGOptionWnd.getKeptAnswers.link([]() -> KeptLoginAnswers* {
        CSNGOptionWnd* option = CSNGOptionWnd::shared();
        return option ? &option->getKeptAnswers() : hudApi().CSNGOptionWnd.getKeptAnswers.absent();
    });
    api.CSNGOptionWnd.getZoom.link([] {
        CSNGOptionWnd* option = CSNGOptionWnd::shared();
        return option ? option->getZoom() : hudApi().CSNGOptionWnd.getZoom.absent();
    });
    api.CSNGOptionWnd.AcountOutGame.linkMember(&CSNGOptionWnd::shared, &CSNGOptionWnd::AcountOutGame);
    // A window that held the touches while a request ran (the arrival window's take-all) gets
    // them back through here.
    api.CZQWndControler.setTouchEnable.link([] {
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->setTouchEnabled(true);
    });
    api.CZQWndControler.fnPopupUpdateInit.link(&VAZPopupUpdateWnd::fnPopupUpdateInit);
}
