#include "guests/GuestsApi.h"

#include "guests/CSNGAvataNameWnd.h"
#include "guests/GuestsWindowRows.h"

void installGuestsApi()
{
    GuestsApi& api = guestsApi();
    installGuestsWindowRows();
    // The name window is found through the window controller on every call.
    api.CSNGAvataNameWnd.setShow_AvataNameWnd.link([](bool show, int mode, int attendance) {
        if (CSNGAvataNameWnd* window = CSNGAvataNameWnd::shared())
            window->setShow_AvataNameWnd(show, mode, attendance != 0);
    });
}
