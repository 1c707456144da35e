/*
 * Builds the link table on first use; every caller shares that instance.
 */
#include "petcare/PetcareApi.h"

PetcareApi& petcareApi()
{
    static PetcareApi api;
    return api;
}
