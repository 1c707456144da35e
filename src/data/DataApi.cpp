/*
 * Hands out one link table, built on the first call and shared by every caller.
 */
#include "data/DataApi.h"

DataApi& dataApi()
{
    static DataApi api;
    return api;
}
