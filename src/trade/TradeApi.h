#pragma once
// What other subsystems may call on production, orders and trade (order, machine, market, truck,
// bus, speedy-delivery and sell-stand windows). Each call names the class and method that answer it
// and the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct TradeApi : engine::LinkTable {
    TradeApi() : LinkTable("trade") {}
};

TradeApi& tradeApi();
