/*
 * Fills the shared link table with lambdas that ask the clock and the Java side at call time.
 */
#include "net/NetApi.h"

#include "net/CZQTimer.h"
#include "net/JavaCalls.h"

void installNetApi()
{
    NetApi& api = netApi();

    api.JavaCalls.getLanguage.link([] { return getLanguage(); });
    api.JavaCalls.getContry.link([] { return getContry(); });
    api.CZQTimer.ServerTime.link([] { return static_cast<unsigned>(CZQTimer::getShareLocalizaion()->ServerTime); });
}
