/*
 * Fills the one shared OutsideApi with its links by handing the same object to one installer per
 * topic, the outside objects first.
 */
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"

void installOutsideApi()
{
    OutsideApi& api = outsideApi();
    installOutsideObjectLinks(api);
    installUpgradeLinks(api);
    installLabLinks(api);
    installLandmarkLinks(api);
    installExpansionPopupLinks(api);
    installCafeExpansionLinks(api);
    installClearingPopupLinks(api);
    installLandmarkWindowLinks(api);
    installOutsideFactoryLinks(api);
    installUpgradeWindowLinks(api);
    installPetHouseLinks(api);
}
