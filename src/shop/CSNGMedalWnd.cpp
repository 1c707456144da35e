/*
 * Keeps the mystery store's state up to date from server answers. get_card_info either reads the
 * text kept from login or posts a request, whose answer comes to recive_get_card_info; both ways
 * end in ReadServerData_MedalData, which writes MagicStoreState. The wish to open the store
 * travels from request to answer in m_openAsked. askRecount lets other code ask for a new read
 * without starting it inside its own answer handling.
 */
#include "shop/CSNGMedalWnd.h"

#include "app/AppApi.h"
#include "engine/core/Selectors.h"
#include "cafe/CafeRequest.h"
#include "data/CZQMagicCafeBuffData.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "mystery_store";
constexpr const char* kCommand = "get_mystery_store_info";
constexpr const char* kGateTag = "CSNGMedalWnd:608";
constexpr const char* kRequestTag = "CSNGMedalWnd::get_card_info";

// Result codes the store keeps for its window; others leave it as it was.
bool isKeptFailure(int result) { return result == 0 || result == 2 || result == 3; }

} // namespace

CSNGMedalWnd::CSNGMedalWnd() = default;
CSNGMedalWnd::~CSNGMedalWnd() = default;

CSNGMedalWnd* CSNGMedalWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGMedalWnd>(WndSlot::MedalWnd) : nullptr;
}

bool CSNGMedalWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

int CSNGMedalWnd::ReadServerData_MedalData(const char* answer)
{
    const AnswerDocument doc(answer);
    AnswerDocument::Node* rslt = doc.top();
    const int result = doc.result(0);
    MagicStoreState& store = MagicStoreState::shared();
    // Result 1 marks the store usable and applies the answer. Results 0, 2 and 3 change just the
    // check value, leaving the rest of the state as it was; an answer without a result code counts
    // as 0.
    if (result == 1) {
        store.setCheckUI(1);
        store.applyAnswer(rslt);
    } else if (isKeptFailure(result)) {
        store.setCheckUI(static_cast<int16_t>(result));
    }
    return result;
}

// --- mystery_store/get_mystery_store_info ---

void CSNGMedalWnd::askRecount()
{
    // Several calls before the scheduled read has run lead to one request, since the selector is
    // not scheduled a second time.
    const engine::SEL_SCHEDULE recount = engine::schedule_selector(&CSNGMedalWnd::fnRecount);
    if (!isScheduled(recount))
        scheduleOnce(recount, 0.0f);
}

void CSNGMedalWnd::fnRecount(float)
{
    // Only the common cards come back; the rarer kinds rely on having been kept at 0.
    get_card_info(false, false);
}

void CSNGMedalWnd::get_card_info(bool fromLogin, bool openStore)
{
    if (fromLogin) {
        // The login chain has handed the same answer to the laboratory already.
        const std::string kept = appApi().CZQGameLayer.getget_mystery_store_info_for_login();
        if (!kept.empty())
            ReadServerData_MedalData(kept.c_str());
        // Login ends here even when nothing was kept: this path sends no request, and openStore
        // has no effect on it.
        return;
    }
    const MagicStoreState& store = MagicStoreState::shared();
    // The server gets 1 when either the store's own data or the shared buff data reports a date
    // change, else 0.
    const bool refresh = store.fnMagicCafeDataDateCheck(server_time::serverNow()) ||
                         CZQMagicCafeBuffData::getShareGameMagicShopBuff()->fnMagicCafeBuffDateCheck();
    RequestParams p(cafereq::playerCafeId());
    p.add(refresh ? 1 : 0);
    // Set before the post so the answer finds it, and taken back if the post is refused.
    m_openAsked = openStore;
    if (!cafereq::post(kGateTag, kCategory, kCommand, p, this,
                       httpresponse_selector(&CSNGMedalWnd::recive_get_card_info), kRequestTag))
        m_openAsked = false;
}

void CSNGMedalWnd::recive_get_card_info(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Read and cleared before any check, so a failed answer cannot leave a wish that opens the
    // store on a later one.
    const bool open = std::exchange(m_openAsked, false);
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    // The laboratory reads the same text, whatever the result code turns out to be.
    outsideApi().CZQLaboratoryData.fnRecvServerData(reply.text());
    if (ReadServerData_MedalData(reply.text().c_str()) != 1)
        return;
    // The store opens after its state has been applied, so it shows the new data.
    if (open)
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
    petcareApi().CSNGPetHotelGachaWnd.fnBuyCardPetGachaUpdate();
}
