/*
 * Carries requests to the server: post() asks the gate and calls send() only when it passed;
 * send() builds the request and hands it to the shared client. Calling send() directly skips the
 * gate.
 */
#include "cafe/CafeRequest.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/UiApi.h"

namespace cafereq {

long playerCafeId()
{
    // An existing record wins even if its cafe id is 0; the game layer is asked only when there is
    // no record.
    const UserData* record = playerRecord();
    return record ? static_cast<long>(record->getCafeId()) : appApi().CZQGameLayer.getCafeId();
}

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

void messageBox(int title, int body)
{
    uiApi().CZQWndControler.VAZMessageBox(title > 0 ? text(title) : std::string(), text(body), 0, nullptr, nullptr);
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
    // Gives up this function's own reference, so the request is not to be used after this line.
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
