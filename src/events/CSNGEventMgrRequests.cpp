// Loading the cafe events: the login's kept answer once, then cafe/get_cafe_event each time an
// event window opens. Only Result 1 replaces the records.
#include "events/CSNGEventMgr.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "events/CSNGEvent2Wnd.h"
#include "events/CSNGEventWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "cafe";
constexpr const char* kCommand = "get_cafe_event";
constexpr const char* kGateTag = "CSNGEventMgr:294";
constexpr const char* kRequestTag = "get_cafe_event";
// The close control both event windows put on the back-key stack.
constexpr int kCloseControl = 14;

void noEventMessage()
{
    if (CZQWndControler* controller = CZQWndControler::sharedUIController())
        controller->VAZImageMessageBox(0, text(CSNGEventMgr::kTextNoEvent).c_str(), nullptr, nullptr);
}

} // namespace

// --- cafe/get_cafe_event ---------------------------------------------------------------------

void CSNGEventMgr::get_cafe_event(bool fromLogin)
{
    // With fromLogin set nothing is sent: the answer kept on the game layer stands in for a reply.
    // An empty one shows the no-event message and returns before the records or the windows are
    // touched.
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_cafe_event();
        if (kept.empty()) {
            noEventMessage();
            return;
        }
        read_server_get_cafe_event(kept.c_str(), false);
        refresh();
        return;
    }
    // The page is drawn when the reply reaches recive_get_cafe_event, not by this call.
    cafereq::post(kGateTag, kCategory, kCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGEventMgr::recive_get_cafe_event), kRequestTag);
}

void CSNGEventMgr::recive_get_cafe_event(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The message is kept for a reply that passed with result 0. Any other reply that did not
    // succeed shows nothing and leaves the windows as they are.
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        read_server_get_cafe_event(reply.text().c_str(), true);
        refresh();
    } else if (reply.passed() && reply.result() == 0) {
        noEventMessage();
    }
}

// Must run after the records are read, since setting_Page draws from them. A hidden window is
// skipped and gets its page on its next opening, which asks again; the HUD picture is updated
// whether or not a window is open.
void CSNGEventMgr::refresh()
{
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    if (CSNGEventWnd* w = CSNGEventWnd::shared(); w && w->isVisible()) {
        w->setting_Page();
        if (isEventCheck && controller)
            controller->fnADDCLoseUIInfo(w, kCloseControl, WND_MSG_ENDED);
    }
    if (CSNGEvent2Wnd* w = CSNGEvent2Wnd::shared(); w && w->isVisible()) {
        w->setting_Page();
        if (isEventCheck2 && controller)
            controller->fnADDCLoseUIInfo(w, kCloseControl, WND_MSG_ENDED);
    }
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->setting_EventImage();
}
