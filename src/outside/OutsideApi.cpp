/*
 * Gives all callers the same link table, built on first use.
 */
#include "outside/OutsideApi.h"

OutsideApi& outsideApi()
{
    static OutsideApi api;
    return api;
}
