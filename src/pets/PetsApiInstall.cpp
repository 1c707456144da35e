/*
 * Fetches the PetsApi object once by reference and passes that same object to every topic
 * installer, one after another.
 */
#include "pets/PetsApiInstall.h"

#include "pets/PetsApi.h"

void installPetsApi()
{
    PetsApi& api = petsApi();
    (void)api;
    installEffectLinks(api);
    installActorLinks(api);
    installPetMgrLinks(api);
    installCollectionLinks(api);
    installTickLinks(api);
    installServerLinks(api);
    installGrowthLinks(api);
    installToyLinks(api);
    installTalkLinks(api);
    installTapLinks(api);
    installPlacingLinks(api);
}
