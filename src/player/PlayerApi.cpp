/*
 * Holds the shared link table, built on the first playerApi() call.
 */
#include "player/PlayerApi.h"

PlayerApi& playerApi()
{
    static PlayerApi api;
    return api;
}
