#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installTalkLinks(PetsApi& api) { (void)api; }
