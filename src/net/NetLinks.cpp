#include "net/NetLinks.h"

#include "player/CSNGRareItemDrop.h"

namespace {

// Owners that exist from the start fill their entries here.
NetLinks makeLinks()
{
    NetLinks links;
    CSNGRareItemDrop::linkNeighbours(links);
    return links;
}

} // namespace

NetLinks& netLinks()
{
    static NetLinks links = makeLinks();
    return links;
}
