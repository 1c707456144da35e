#pragma once
// What other subsystems may call on shops and purchases (so far the rewarded-video ads and the gift
// balloon). Each call names the class and method that answer it and the absent default: what the
// game does before this subsystem holds state.
#include "engine/core/Link.h"

struct ShopApi : engine::LinkTable {
    ShopApi() : LinkTable("shop") {}
};

ShopApi& shopApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installShopApi();
