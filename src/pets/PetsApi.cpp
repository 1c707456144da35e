/*
 * Holds the one shared PetsApi table, built on first use.
 */
#include "pets/PetsApi.h"

PetsApi& petsApi()
{
    static PetsApi api;
    return api;
}
