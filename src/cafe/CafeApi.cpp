/*
 * Holds the single table of cafe calls, built on first use.
 */
#include "cafe/CafeApi.h"

CafeApi& cafeApi()
{
    static CafeApi api;
    return api;
}
