#include "hud/HudApi.h"

#include "hud/CSNGOptionWnd.h"
#include "hud/HudWindowRows.h"
#include "net/KeptLoginAnswers.h"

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
}
