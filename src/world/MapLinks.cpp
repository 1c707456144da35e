/*
 * Creates the one shared set of links on first use.
 */
#include "world/MapLinks.h"

MapLinks& MapLinks::instance()
{
    static MapLinks links;
    return links;
}
