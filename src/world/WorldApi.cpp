/*
 * Builds the single link table on first use and shares it.
 */
#include "world/WorldApi.h"

WorldApi& worldApi()
{
    static WorldApi api;
    return api;
}
