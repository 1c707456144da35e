/*
 * Holds the single link table, built on the first call; installers fill the same object that
 * callers use.
 */
#include "quests/QuestsApi.h"

QuestsApi& questsApi()
{
    static QuestsApi api;
    return api;
}
