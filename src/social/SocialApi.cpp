/*
 * Holds the one shared link table, built on first use.
 */
#include "social/SocialApi.h"

SocialApi& socialApi()
{
    static SocialApi api;
    return api;
}
