/*
 * Writes the three texts to the platform log, then passes them to the application's network log.
 */
#include "net/NetworkErrorLog.h"

#include "engine/platform/Log.h"
#include "app/AppApi.h"

void networkErrorLog(const std::string& category, const std::string& action, const std::string& detail)
{
    engine::logf("networkErrorLog %s %s %s", category.c_str(), action.c_str(), detail.c_str());
    appApi().GameApplication.fnNetworkLog(category, action, detail);
}
