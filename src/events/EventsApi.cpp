/*
 * Hands every caller the same events link table, built on first use.
 */
#include "events/EventsApi.h"

EventsApi& eventsApi()
{
    static EventsApi api;
    return api;
}
