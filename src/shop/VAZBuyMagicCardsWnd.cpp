/*
 * Lists the NPC cards a player is short of, lets the count of each be changed and buys them in one
 * request. Rows come either from a kept exchange entry or star-stone step, or one by one from
 * outside through the pet hotel calls. Both ways end in m_rows and m_panels, two lists of equal
 * length that must be filled and cleared together. The touch code changes the counts in m_rows,
 * the request copies them to m_asked, and the answer credits that copy to the store and closes the
 * window.
 */
#include "shop/VAZBuyMagicCardsWnd.h"

#include <algorithm>
#include <cstdint>

#include "cafe/CafeRequest.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "shop/VAZMagicCard.h"
#include "shop/VAZMagicCardPurchase.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "bill";
constexpr const char* kCommand = "buy_card_with_cash";
constexpr const char* kGate = "VAZBuyMagicCardsWnd:505";
constexpr const char* kRequestTag = "VAZBuyMagicCardsWnd::CBBuy_card_with_cash__multiple_FromServer";
constexpr float kRepeatSeconds = 0.3f;
// Equal to the number of control sets in kRows.
constexpr std::size_t kMaxRows = 4;
// Card kinds of an entry's needs are 1 to 4.
constexpr int kFirstKind = 1, kLastKind = 4;

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

} // namespace

VAZBuyMagicCardsWnd* VAZBuyMagicCardsWnd::shared()
{
    CZQWndControler* c = controller();
    // Null without a controller, so callers check the result.
    return c ? c->getWndAs<VAZBuyMagicCardsWnd>(WndSlot::BuyMagicCardsWnd) : nullptr;
}

// --- layout ---

CZQBaseSpriteWnd* VAZBuyMagicCardsWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZBuyMagicCardsWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ---

void VAZBuyMagicCardsWnd::openShown()
{
    // The texts and icon are set on each opening, since they are not kept anywhere else.
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon))
        icon->setWndImage(kIconFile, 0, false);
    setLabel(kTitle, static_cast<int>(kTextTitle));
    setLabel(kSubTitle, static_cast<int>(kTextSubTitle));
    setVisible(true);
    // Registers the close button with the controller, so the back key ends in the same EventPro
    // case as a touch on it.
    if (CZQWndControler* c = controller())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Hides the panels only; callers clear m_rows and m_panels themselves.
void VAZBuyMagicCardsWnd::hideRows()
{
    for (const RowCtrls& r : kRows)
        setShown(r.panel, false);
}

void VAZBuyMagicCardsWnd::fnBuyMagicCardShow(bool show, const MagicShopData* entry, const tagBUYSTARSTONEINFO* starStone)
{
    // Closing drops both sources and ends a held button's repeat before the window is hidden. The
    // other functions here close through this branch.
    if (!show || (!entry && !starStone)) {
        m_entry = nullptr;
        m_starStone = nullptr;
        stopRepeat();
        setVisible(false);
        return;
    }
    // The first show reads the layout script.
    if (!getPreLoad()) {
        // Showing and hiding at once forces the load, so the row controls exist before they are
        // filled below.
        setVisible(true);
        setVisible(false);
    }
    m_entry = entry;
    m_starStone = starStone;
    m_rows.clear();
    m_panels.clear();
    // This call also fills the rows. With nothing missing the window closes again, which drops the
    // sources just kept.
    if (fnShortMagicCardKindCount() == 0) {
        fnBuyMagicCardShow(false, nullptr, nullptr);
        return;
    }
    openShown();
}

// Rebuilds rows, panels and total from the kept source and returns the number of rows made, at
// most four. An exchange entry wins over a star stone.
int VAZBuyMagicCardsWnd::fnShortMagicCardKindCount()
{
    hideRows();
    m_rows.clear();
    m_panels.clear();
    std::vector<tagMAGICCARDNEED> needs;
    if (m_entry) {
        needs.assign(m_entry->needs.begin(), m_entry->needs.end());
    } else if (m_starStone) {
        // The store's extra count is added to each star-stone need: a need of 2 with an extra of 3
        // becomes 5. A negative extra counts as 0, and the sum stops at 65535 because count is 16
        // bits wide.
        const int extra = std::max(0, MagicStoreState::shared().getAddStarStoneNeedCardCount());
        for (tagMAGICCARDNEED need : m_starStone->needs) {
            need.count = static_cast<uint16_t>(std::min(0xFFFF, need.count + extra));
            needs.push_back(need);
        }
    }
    for (const tagMAGICCARDNEED& need : needs) {
        // Cards and kinds count from 1 in the needs. Values outside their ranges are dropped here,
        // before they are turned into indices.
        if (need.vip < 1 || need.vip > npc_cards::kLastCard || need.kind < kFirstKind || need.kind > kLastKind)
            continue;
        const int kind = need.kind - 1;
        // The store counts from 0, so card 3 of kind 1 is asked for as 2 and 0.
        const int owned = shopApi().CSNGNewMagicShopWnd.fnGetCardCount(need.vip - 1, kind);
        // A row needs a real shortage, an NPC that is open and a free panel; needs beyond the
        // fourth row are passed over.
        if (owned >= need.count || !npc_cards::npcOpen(need.vip) || m_rows.size() >= kMaxRows)
            continue;
        // The next free panel. A need that gets no row leaves the number unchanged, so the shown
        // panels have no gaps.
        const int panel = static_cast<int>(m_rows.size());
        if (fnSetSlotWnd(panel, need.vip, owned, need.count))
            addRow(panel, {.card = need.vip, .kind = kind, .owned = owned, .needed = need.count,
                           .toBuy = need.count - owned});
    }
    fnNeedCashCount();
    return static_cast<int>(m_rows.size());
}

bool VAZBuyMagicCardsWnd::fnSetSlotWnd(int row, int card, int owned, int needed)
{
    // Refuses a row outside kRows, a card without a price, and a positive need that is met
    // exactly.
    if (row < 0 || row >= static_cast<int>(kRows.size()) || !npc_cards::price(card) || (needed > 0 && needed == owned))
        return false;
    const RowCtrls& r = kRows[static_cast<std::size_t>(row)];
    setShown(r.panel, true);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(r.picture))
        picture->setWndImage(npc_cards::pictureFile(card).c_str(), npc_cards::pictureFrame(card), false);
    setLabel(r.owned, std::to_string(owned));
    setLabel(r.needed, std::to_string(needed));
    const int toBuy = needed - owned;
    // Owning more than needed hides the count instead of showing a negative number; addRow then
    // stores 0.
    setShown(r.count, toBuy >= 0);
    if (toBuy >= 0)
        setLabel(r.count, std::to_string(toBuy));
    return true;
}

// The one place that appends to m_rows and m_panels, which keeps them in step.
void VAZBuyMagicCardsWnd::addRow(int panelRow, const Row& row)
{
    m_rows.push_back(row);
    m_rows.back().toBuy = std::max(0, row.toBuy);
    m_panels.push_back(panelRow);
}

void VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardShow(bool show)
{
    if (!show) {
        fnBuyMagicCardShow(false, nullptr, nullptr);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Without a source the rows depend on the caller, who clears with the Init call and then makes
    // one Setting call per card.
    m_entry = nullptr;
    m_starStone = nullptr;
    m_rows.clear();
    m_panels.clear();
    openShown();
}

void VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardInit()
{
    hideRows();
    m_rows.clear();
    m_panels.clear();
    fnNeedCashCount();
}

void VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardSetting(int row, int card, int owned, int needed)
{
    // A card outside the price table would be priced from beyond it: it makes no row.
    if (!npc_cards::price(card))
        return;
    // These rows name no kind: they are counted under the list's kind.
    if (fnSetSlotWnd(row, card, owned, needed))
        addRow(row, {.card = card, .kind = npc_cards::kListKind, .owned = owned, .needed = needed,
                     .toBuy = needed - owned});
    // The total is brought up to date after each row, so no closing call is needed.
    fnNeedCashCount();
}

// Counts of 3 and 1 at prices of 10 and 20 give 50. The sum is 64 bits wide and the label shows it
// whole, while the returned value stops at INT32_MAX.
int VAZBuyMagicCardsWnd::fnNeedCashCount()
{
    long long total = 0;
    for (const Row& r : m_rows)
        total += static_cast<long long>(r.toBuy) * npc_cards::price(r.card).value_or(0);
    setLabel(kTotal, std::to_string(total));
    return static_cast<int>(std::min<long long>(total, INT32_MAX));
}

void VAZBuyMagicCardsWnd::refreshRow(std::size_t n)
{
    // A row from the pet hotel calls may sit on a panel other than its place in m_rows, so the
    // panel comes from m_panels.
    if (n >= m_rows.size() || m_panels[n] < 0 || m_panels[n] >= static_cast<int>(kRows.size()))
        return;
    const RowCtrls& r = kRows[static_cast<std::size_t>(m_panels[n])];
    setShown(r.count, true);
    setLabel(r.count, std::to_string(m_rows[n].toBuy));
    fnNeedCashCount();
}

// --- touches ---

void VAZBuyMagicCardsWnd::stopRepeat()
{
    // Clearing m_held as well keeps a late timer call from stepping.
    m_held = 0;
    unschedule(engine::schedule_selector(&VAZBuyMagicCardsWnd::fnAddCount));
}

// One step of a row's minus or plus; a count reaching its bound ends the repeat.
void VAZBuyMagicCardsWnd::step(int control)
{
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        const RowCtrls& r = kRows[static_cast<std::size_t>(std::clamp(m_panels[n], 0, 3))];
        Row& row = m_rows[n];
        // The count stays between 0 and the shortage. With 5 needed and 2 owned the limit is 3: a
        // plus at 2 sets 3 and ends the repeat.
        const int most = std::max(0, row.needed - row.owned);
        if (control == r.minus) {
            if (row.toBuy - 1 < 0) {
                row.toBuy = 0;
                stopRepeat();
            } else {
                --row.toBuy;
            }
        } else if (control == r.plus) {
            if (row.toBuy + 1 >= most) {
                row.toBuy = most;
                stopRepeat();
            } else {
                ++row.toBuy;
            }
        } else {
            continue;
        }
        refreshRow(n);
        // A control belongs to one row, so the search ends at the first match.
        return;
    }
}

void VAZBuyMagicCardsWnd::fnAddCount(float)
{
    // The window can be hidden while a button is held; the timer then ends itself.
    if (!isVisible()) {
        stopRepeat();
        return;
    }
    if (m_held != 0)
        step(m_held);
}

// Pressing a minus or plus steps at once and then on every timer call until release. Buying and
// closing act on release. Every message is answered with 1.
int VAZBuyMagicCardsWnd::EventPro(stWndEventPrc event)
{
    const auto isStep = [this](int index) {
        for (std::size_t n = 0; n < m_rows.size(); ++n) {
            const RowCtrls& r = kRows[static_cast<std::size_t>(std::clamp(m_panels[n], 0, 3))];
            if (index == r.minus || index == r.plus)
                return true;
        }
        return false;
    };
    if (event.message == WND_MSG_BEGAN) {
        if (isStep(event.index)) {
            // Must come before m_held is set, because it clears m_held.
            stopRepeat();
            m_held = event.index;
            schedule(engine::schedule_selector(&VAZBuyMagicCardsWnd::fnAddCount), kRepeatSeconds);
            // Runs after schedule on purpose: if this first step reaches the bound, its stopRepeat
            // has to cancel the timer just started.
            step(event.index);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (isStep(event.index)) {
        stopRepeat();
        return 1;
    }
    switch (event.index) {
    case kBuy: fnBuy_card_with_cash_multiple(); break;
    case kClose: fnBuyMagicCardShow(false, nullptr, nullptr); break;
    default: break;
    }
    return 1;
}

// --- bill/buy_card_with_cash ---

std::string VAZBuyMagicCardsWnd::items() const
{
    std::string out;
    for (const Row& r : m_rows) {
        if (!out.empty())
            out += "^";
        out += std::to_string(r.card) + "#" + std::to_string(r.toBuy);
    }
    return out;
}

void VAZBuyMagicCardsWnd::fnBuy_card_with_cash_multiple()
{
    // Rows are checked first, so an empty list does not reach the gate.
    if (m_rows.empty() || !cafereq::passGate(kGate))
        return;
    // The answer must credit what was sent, and m_rows can change or be cleared before it arrives.
    m_asked = m_rows;
    RequestParams params(cafereq::playerCafeId());
    params.add(items());
    cafereq::send(kCategory, kCommand, params, this,
                  httpresponse_selector(&VAZBuyMagicCardsWnd::CBBuy_card_with_cash__multiple_FromServer), kRequestTag);
}

void VAZBuyMagicCardsWnd::CBBuy_card_with_cash__multiple_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out at once, so one purchase is credited at most once; the clear gives the moved-from
    // list a definite state.
    const std::vector<Row> asked = std::move(m_asked);
    m_asked.clear();
    const CurlAnswer reply(response);
    if (reply.succeeded() && !asked.empty()) {
        auto& store = shopApi().CSNGNewMagicShopWnd;
        std::string detail;
        for (const Row& r : asked) {
            // The special card has a counter of its own. The others go back to the store's
            // zero-based card index, while kind is already zero-based.
            if (r.card == npc_cards::kSpecialCard)
                store.setHansCardCount(store.getHansCardCount() + r.toBuy);
            else
                store.fnCalculCardCount(r.card - 1, r.kind, r.toBuy);
            if (!detail.empty())
                detail += "^";
            detail += std::to_string(r.card) + "#" + std::to_string(r.toBuy);
        }
        // The counts are credited by now, so the windows refreshed from here on show the new
        // numbers.
        if (VAZMagicCard* list = VAZMagicCard::shared(); list && list->isVisible())
            list->fnScrollUpdate(false);
        petcareApi().CSNGPetHotelGachaWnd.fnBuyCardPetGachaUpdate();
        auto& upgrade = outsideApi().VAZUpgradeNewWnd;
        if (upgrade.isVisible())
            if (const tagLABORATORYDATA* entry = upgrade.getLabData())
                upgrade.fnLabUIBtnSetting(entry);
        if (CSNGNewMagicShopWnd* shop = CSNGNewMagicShopWnd::shared(); shop && shop->isVisible()) {
            store.fnSettingExChangeItem();
            shopApi().CSNGMagicGachaItemWnd.fnUpdate();
        }
        CZQOrvaneLog::instance().SendLog(kCategory, kCommand, detail);
    }
    // Every answer closes the window, a refusal with the counts unchanged.
    fnBuyMagicCardShow(false, nullptr, nullptr);
}
