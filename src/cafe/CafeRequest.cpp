#include "cafe/CafeRequest.h"

#include "app/AppApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace cafereq {

long playerCafeId()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    return record ? static_cast<long>(record->getCafeId()) : appApi().CZQGameLayer.getCafeId();
}

bool passGate(const char* trace)
{
    return appApi().CZQGameLayer.fnNetworkCountCheck(trace, false, false, false);
}

void send(const char* category, const char* command, const RequestParams& params, engine::Ref* target,
          SEL_HttpResponse callback, const std::string& requestTag)
{
    AsyncHttpRequest* request = CurlApi::makeGameRequest(category, command, params, target, callback, requestTag);
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

bool post(const char* trace, const char* category, const char* command, const RequestParams& params,
          engine::Ref* target, SEL_HttpResponse callback, const std::string& requestTag)
{
    if (!passGate(trace))
        return false;
    send(category, command, params, target, callback, requestTag);
    return true;
}

}  // namespace cafereq
