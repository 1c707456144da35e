/*
 * Sells one kind of NPC card for cash and holds the card rules that the list shares. fnSetShow
 * checks the card and resets the count, touches and the repeat timer change m_count within room(),
 * and the buy button asks before fnBuyCardSuccess sends the request and closes the popup. What was
 * sent is kept in m_asked, because m_card and m_count may change before the answer arrives. A
 * successful answer first raises the store's counts and then refreshes the windows that show them.
 */
#include "shop/VAZMagicCardPurchase.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cafe/CafeRequest.h"
#include "guests/GuestsApi.h"
#include "guests/NpcInfo.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/UserData.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/ShopApi.h"
#include "shop/VAZMagicCard.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

constexpr const char* kCategory = "bill";
constexpr const char* kCommand = "buy_card_with_cash";
constexpr const char* kGate = "VAZMagicCardPurchase:260";
constexpr const char* kRequestTag = "VAZMagicCardPurchase::CBBuy_card_with_cash_FromServer";

// Cash a card, by card number 0 (the special card) to 8.
constexpr std::array<int, 9> kPrices{10, 9, 4, 3, 7, 2, 6, 8, 5};
// The special card's object in the cafe.
constexpr int kSpecialType = 42, kSpecialSubtype = 2, kSpecialFrame = 0;
constexpr int kNpcCardFrame = 3;
constexpr int kSpecialFrameShown = 0;
constexpr int kCash = 18;
constexpr float kRepeatSeconds = 0.3f;
constexpr int kHeldStep = 3;
// Only card 8 is checked against the player's cash before sending, at this unit price; the others
// leave it to the server.
constexpr int kCheckedCard = 8;
constexpr int kCheckedCardUnit = 5;

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

std::optional<MapObjectView> specialObject()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getObject(kSpecialType, kSpecialSubtype, kSpecialFrame) : std::nullopt;
}

} // namespace

// --- the shared card rules ---

namespace npc_cards {

// The range test guards the table index, so a popup with no card yet (-1) gets nullopt instead of
// a read outside the array. Card 5, for example, costs 2.
std::optional<int> price(int card)
{
    if (card < kSpecialCard || card > kLastCard)
        return std::nullopt;
    return kPrices[static_cast<std::size_t>(card)];
}

bool npcOpen(int card) { return guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(card) == NPC_OPENED; }

bool specialObjectExists() { return specialObject().has_value(); }

bool specialAvailable()
{
    const std::optional<MapObjectView> object = specialObject();
    if (!object)
        return false;
    // Without a player record the level counts as 0, and without object info the object's count
    // does, so such an object still passes. A count of 10 at level 9 fails; at level 10 it passes.
    const UserData* record = cafereq::playerRecord();
    const long long level = record ? record->getLevel() : 0;
    const long long count = object->info ? object->info->getCount() : 0;
    return count <= level;
}

std::string pictureFile(int card)
{
    char name[32];
    // The special card is number 0 but its picture is number 9, just past the NPC cards: card 5
    // gives npc_card005.spr and card 0 gives npc_card009.spr.
    std::snprintf(name, sizeof name, "npc_card%03d.spr", card == kSpecialCard ? 9 : card);
    return name;
}

unsigned pictureFrame(int card) { return card == kSpecialCard ? kSpecialFrameShown : kNpcCardFrame; }

int owned(int card)
{
    if (card == kSpecialCard)
        return shopApi().CSNGNewMagicShopWnd.getHansCardCount();
    // The store numbers these cards from 0, so card 1 is read at index 0 and card 8 at index 7.
    // The purchase answer uses the same shift when it adds cards.
    return shopApi().CSNGNewMagicShopWnd.fnGetCardCount(card - 1, kListKind);
}

} // namespace npc_cards

VAZMagicCardPurchase* VAZMagicCardPurchase::shared()
{
    CZQWndControler* c = controller();
    return c ? c->getWndAs<VAZMagicCardPurchase>(WndSlot::MagicCardPurchase) : nullptr;
}

// --- layout ---

CZQBaseSpriteWnd* VAZMagicCardPurchase::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZMagicCardPurchase::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ---

void VAZMagicCardPurchase::fnSetShow(bool show, int card, int owned, int maximum)
{
    if (!show) {
        stopRepeat();
        setVisible(false);
        return;
    }
    const bool special = card == npc_cards::kSpecialCard;
    // A refused card also closes a popup that is already open. The price test comes first, so
    // npcOpen is asked about cards 1 to 8 only.
    if (!npc_cards::price(card) || (special ? !npc_cards::specialAvailable() : !npc_cards::npcOpen(card))) {
        stopRepeat();
        setVisible(false);
        return;
    }
    // The first show reads the layout script.
    if (!getPreLoad()) {
        // Showing and hiding at once creates the controls, so that the picture and labels set
        // below have something to land on.
        setVisible(true);
        setVisible(false);
    }
    m_card = card;
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        picture->setWndImage(npc_cards::pictureFile(card).c_str(), npc_cards::pictureFrame(card), false);
    m_count = 1;
    m_owned = owned;
    // A maximum of zero or less falls back to 100. Together with the owned count it gives room(),
    // the upper bound for the count.
    m_maximum = maximum > 0 ? maximum : kDefaultMaximum;
    refresh();
    setVisible(true);
    if (CZQWndControler* c = controller())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZMagicCardPurchase::refresh()
{
    setLabel(kCount, std::to_string(m_count));
    // The product is widened before multiplying. Three special cards at 10 each show 30, and a
    // card without a price shows 0.
    setLabel(kPrice, std::to_string(static_cast<long long>(m_count) * npc_cards::price(m_card).value_or(0)));
}

// --- touches ---

void VAZMagicCardPurchase::stopRepeat()
{
    m_held = 0;
    unschedule(engine::schedule_selector(&VAZMagicCardPurchase::fnAddCount));
}

int VAZMagicCardPurchase::EventPro(stWndEventPrc event)
{
    const bool step = event.index == kMinus || event.index == kPlus;
    if (event.message == WND_MSG_BEGAN) {
        if (step) {
            // Any running repeat is ended first, so the timer starts afresh for the newly pressed
            // button.
            stopRepeat();
            m_held = event.index;
            schedule(engine::schedule_selector(&VAZMagicCardPurchase::fnAddCount), kRepeatSeconds);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kMinus:
        // Release always adds its own single step and then ends the repeat. Holding plus from 1
        // through two ticks gives 4 and 7, and letting go makes it 8.
        m_count = std::max(1, m_count - 1);
        refresh();
        stopRepeat();
        break;
    case kPlus:
        m_count = std::min(room(), m_count + 1);
        refresh();
        stopRepeat();
        break;
    case kBuy:
        CZQWndControler::messageBox(kTextAskTitle, kTextAskBody, this,
                                    engine::callfuncND_selector(&VAZMagicCardPurchase::fnBuyCardSuccess), MSGBOX_YESNO);
        break;
    case kClose: fnSetShow(false, 0, 0, 0); break;
    default: break;
    }
    return 1;
}

void VAZMagicCardPurchase::fnAddCount(float)
{
    // Hiding the popup by another path does not stop the timer, so the tick checks for that and
    // ends itself.
    if (!isVisible()) {
        stopRepeat();
        return;
    }
    if (m_held == kMinus) {
        m_count -= kHeldStep;
        // Reaching a limit clamps the count and ends the repeat: minus at 3 gives 0, which becomes
        // 1, and with room for 100, plus at 98 gives 101, which becomes 100.
        if (m_count <= 0) {
            m_count = 1;
            stopRepeat();
        }
    } else if (m_held == kPlus) {
        m_count += kHeldStep;
        if (m_count > room()) {
            m_count = room();
            stopRepeat();
        }
    } else {
        return;
    }
    refresh();
}

// The popup closes after a yes even when fnBuy_card_with_cash returned without sending.
void VAZMagicCardPurchase::fnBuyCardSuccess(engine::Node*, void*)
{
    fnBuy_card_with_cash();
    fnSetShow(false, 0, 0, 0);
}

// --- bill/buy_card_with_cash ---

void VAZMagicCardPurchase::fnBuy_card_with_cash()
{
    if (m_card > npc_cards::kLastCard || m_card < npc_cards::kSpecialCard || m_count <= 0 || m_count > room())
        return;
    if (!cafereq::passGate(kGate))
        return;
    CZQWndControler* c = controller();
    if (m_card == kCheckedCard) {
        if (!npc_cards::npcOpen(m_card) || !c || !c->fnCheckCashGold(kCash, m_count * kCheckedCardUnit))
            return;
    }
    // Availability is asked again here, since it was last checked when the popup opened. Four
    // special cards need 40 cash.
    if (m_card == npc_cards::kSpecialCard) {
        if (!npc_cards::specialAvailable() || !c ||
            !c->fnCheckCashGold(kCash, m_count * npc_cards::price(npc_cards::kSpecialCard).value_or(0)))
            return;
    }
    m_asked = Asked{m_card, m_count};
    RequestParams params(cafereq::playerCafeId());
    // Card and count travel as one parameter: five of card 3 are sent as "3#5".
    params.add(std::to_string(m_card) + "#" + std::to_string(m_count));
    cafereq::send(kCategory, kCommand, params, this,
                  httpresponse_selector(&VAZMagicCardPurchase::CBBuy_card_with_cash_FromServer), kRequestTag);
}

void VAZMagicCardPurchase::CBBuy_card_with_cash_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<Asked> asked = std::move(m_asked);
    // A moved-from optional still holds a value, so the reset is what keeps a later answer from
    // adding the same cards again.
    m_asked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    auto& store = shopApi().CSNGNewMagicShopWnd;
    if (asked->card == npc_cards::kSpecialCard) {
        store.setHansCardCount(store.getHansCardCount() + asked->count);
    } else {
        store.fnCalculCardCount(asked->card - 1, npc_cards::kListKind, asked->count);
        auto& upgrade = outsideApi().VAZUpgradeNewWnd;
        if (upgrade.isVisible())
            if (const tagLABORATORYDATA* entry = upgrade.getLabData())
                upgrade.fnLabUIBtnSetting(entry);
        if (CSNGNewMagicShopWnd* shop = CSNGNewMagicShopWnd::shared(); shop && shop->isVisible()) {
            store.fnSettingExChangeItem();
            shopApi().CSNGMagicGachaItemWnd.fnUpdate();
        }
    }
    // Runs after the store's counts have changed, because the list reads them back through
    // npc_cards::owned.
    if (VAZMagicCard* list = VAZMagicCard::shared(); list && list->isVisible())
        list->fnScrollUpdate(false);
    char detail[64];
    std::snprintf(detail, sizeof detail, "VIP:%d; AC:%d;", asked->card, asked->count);
    CZQOrvaneLog::instance().SendLog(kCategory, kCommand, detail);
}
