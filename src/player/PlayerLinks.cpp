/*
 * Builds the process's links on the first playerLinks() call and returns that same object from
 * then on, so an entry an owner assigns later is seen by all callers. The window entries look the
 * controller up at each call and hold no pointer to it.
 */
#include "player/PlayerLinks.h"

#include "player/CSNGRareItemDrop.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "ui/CZQWndControler.h"

namespace {

PlayerLinks makeLinks()
{
    PlayerLinks links;
    links.messageBox = [](const std::string& title, const std::string& body) {
        if (CZQWndControler* wnd = CZQWndControler::sharedUIController())
            wnd->VAZMessageBox(title.c_str(), body.c_str(), 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    };
    links.checkCashGold = [](int currency, int need) {
        CZQWndControler* wnd = CZQWndControler::sharedUIController();
        return wnd && wnd->fnCheckCashGold(currency, need);
    };
    CSNGRareItemDrop::linkNeighbours(links);
    CSNGStandPopBuffMgr::linkNeighbours(links);
    return links;
}

} // namespace

PlayerLinks& playerLinks()
{
    static PlayerLinks links = makeLinks();
    return links;
}
