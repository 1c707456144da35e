/*
 * Holds the one ShopApi table, built on the first call.
 */
#include "shop/ShopApi.h"

ShopApi& shopApi()
{
    static ShopApi api;
    return api;
}
