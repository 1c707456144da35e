/*
 * Hands all callers one shared link table.
 */
#include "app/AppApi.h"

AppApi& appApi()
{
    // Built on first call, before any link is used.
    static AppApi api;
    return api;
}
