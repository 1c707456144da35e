#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installServerLinks(PetsApi& api) { (void)api; }
