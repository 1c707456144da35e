#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installGrowthLinks(PetsApi& api) { (void)api; }
