// The manager profile window: construction and the controller's window. The NPC records and the
// costume inventory it keeps live in CSNGAvataWndNpc.cpp and CSNGAvataWndInven.cpp.
#include "guests/CSNGAvataWnd.h"

#include "ui/CZQWndControler.h"

CSNGAvataWnd::CSNGAvataWnd() = default;

// The three stores go with the window; nothing else holds their records.
CSNGAvataWnd::~CSNGAvataWnd() = default;

CSNGAvataWnd* CSNGAvataWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataWnd>(WndSlot::AvataWnd) : nullptr;
}
