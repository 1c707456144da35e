#include "player/GameLinks.h"

namespace {
GameLinks g_defaults;
GameLinks* g_links = &g_defaults;
} // namespace

GameLinks& gameLinks()
{
    return *g_links;
}

GameLinks* setGameLinks(GameLinks* links)
{
    GameLinks* previous = g_links == &g_defaults ? nullptr : g_links;
    g_links = links ? links : &g_defaults;
    return previous;
}
