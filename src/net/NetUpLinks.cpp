#include "net/NetUpLinks.h"

#include "player/CSNGRareItemDrop.h"

namespace {

// Owners that exist from the start fill their entries here.
NetUpLinks makeLinks()
{
    NetUpLinks links;
    CSNGRareItemDrop::linkNeighbours(links);
    return links;
}

} // namespace

NetUpLinks& netUpLinks()
{
    static NetUpLinks links = makeLinks();
    return links;
}
