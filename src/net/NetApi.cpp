/*
 * Builds the process's one link table on the first call.
 */
#include "net/NetApi.h"

NetApi& netApi()
{
    static NetApi api;
    return api;
}
