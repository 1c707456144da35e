#include "shop/ShopApi.h"

void installShopApi()
{
}
