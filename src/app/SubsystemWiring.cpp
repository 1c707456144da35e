/*
 * Fills the tables through which subsystems call each other, and empties them again. Wiring runs
 * one installer after another, while unwiring walks the list from subsystemTables and then clears
 * the window rows, so the two sides must be kept in step by hand.
 */
#include "app/SubsystemWiring.h"

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/DataApi.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/NetApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndTable.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"

void wireSubsystems()
{
    installDataApi();
    installNetApi();
    installUiApi();
    installPlayerApi();
    installWorldApi();
    installCafeApi();
    installPetsApi();
    installGuestsApi();
    installOutsideApi();
    installHudApi();
    installTradeProductionApi();
    installTradeApi();
    installQuestsApi();
    installPetcareApi();
    installShopApi();
    installSocialFriendsApi();
    installEventsApi();
    installCafeEventsApi();
    installSocialMailboxApi();
    installSocialVisitorsApi();
    installSocialBoardApi();
    installAppApi();
}

void unwireSubsystems()
{
    // Only tables in this list are unlinked: one that is wired above but not listed there would
    // keep its links after unwiring.
    for (engine::LinkTable* table : subsystemTables())
        table->unlinkAll();
    // The subsystems' window rows go with their links.
    CZQWndTable::clearInstalled();
}

std::vector<engine::LinkTable*> subsystemTables()
{
    // Shorter than the list of installers, 17 tables against 22 calls, so a new installer does not
    // always need a new entry here.
    return {&dataApi(),    &netApi(),     &uiApi(),    &playerApi(),  &worldApi(),   &cafeApi(),
            &petsApi(),    &guestsApi(),  &outsideApi(), &hudApi(),   &tradeApi(),   &questsApi(),
            &petcareApi(), &shopApi(),    &socialApi(), &eventsApi(), &appApi()};
}
