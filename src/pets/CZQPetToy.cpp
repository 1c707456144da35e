#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installToyLinks(PetsApi& api) { (void)api; }
