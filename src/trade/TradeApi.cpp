/*
 * Holds the one link table, built on the first tradeApi call.
 */
#include "trade/TradeApi.h"

TradeApi& tradeApi()
{
    static TradeApi api;
    return api;
}
