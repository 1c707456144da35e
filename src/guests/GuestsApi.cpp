/*
 * Holds the single GuestsApi table, built on the first call and shared by all callers.
 */
#include "guests/GuestsApi.h"

GuestsApi& guestsApi()
{
    static GuestsApi api;
    return api;
}
