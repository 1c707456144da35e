/*
 * Trades NPC cards between neighbouring kinds in three steps: choose an NPC, choose a card kind,
 * trade up or down. fnCurrentStepUI repaints the panel for a step, and fnChoseNPC and fnChoseCard
 * build on it, so an NPC must be chosen before a kind. A trade posts a request, and its answer
 * books the cards in MagicStoreState, refreshes the store's my-cards page and returns to the
 * traded NPC and kind. Kinds run from 0, the rarest, to 3, the common one. The row class at the
 * end feeds the NPC choice into the panel.
 */
#include "shop/CSNGNPCCardExchangeWnd.h"

#include <string>

#include "cafe/CafeRequest.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr const char* kCategory = "mystery_store";
constexpr const char* kTrade = "exchange_mystery_store_item";
constexpr const char* kTradeGate = "CSNGNewMagicShopWnd:6888";
constexpr const char* kTradeTag = "CSNGNPCCardExchangeWnd::recive_exchange_mystery_store_item";
constexpr int kTradeDown = 0;
constexpr int kTradeUp = 1;
// Doubles as the idle value of m_tradeAsked: any other value there means a trade request is on its
// way.
constexpr int kNoTrade = -1;
constexpr int kKinds = 4;
constexpr int kRarest = 0;
constexpr int kCommon = 3;
// A card picture's frame is its kind index; frame 4 is the closed card under the question mark.
constexpr const char* kCardFile = "npc_card%03d.spr";
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr int kClosedFrame = 4;
constexpr float kCoverScale = 0.5f;
constexpr float kOpenScale = 0.75f;
constexpr float kListCoverScale = 0.75f;
constexpr unsigned kUpFrame = 1;
constexpr unsigned kDownFrame = 0;

bool npcOpen(int npc)
{
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    return npcs && npcs->fnBillBoardMountCheck(npc) == 0;
}

// NPC numbers start at 1 here, while the store counts them from 0.
int held(int npc, int kind) { return MagicStoreState::shared().fnGetCardCount(npc - 1, kind); }

// The count a trade from `kind` needs: five up, one down.
int tradeNeed(bool up) { return up ? CSNGNPCCardExchangeWnd::kUpCost : 1; }

} // namespace

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNPCCardExchangeWnd::getReadChildWnd(int kind, int index)
{
    // The NPC list's rows are made here as the panel's own row class; the other kinds go through
    // makeControlOf.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = new CSNGNPCCardExchangeItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON,
                                               WND_KIND_SCROLL_OPT});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// This table and the three after it are indexed by kind, so callers must pass 0 to 3.
int CSNGNPCCardExchangeWnd::cardImage(int kind)
{
    static constexpr int images[kKinds] = {16, 13, 9, 7};
    return images[kind];
}
int CSNGNPCCardExchangeWnd::cardCover(int kind)
{
    static constexpr int markers[kKinds] = {17, 15, 12, 8};
    return markers[kind];
}
int CSNGNPCCardExchangeWnd::countLabel(int kind)
{
    static constexpr int labels[kKinds] = {41, 40, 39, 38};
    return labels[kind];
}
// Indexed by the kind a trade leads to, not the kind given away: trading kind 2 up uses the button
// of kind 1.
int CSNGNPCCardExchangeWnd::tradeButton(int kind)
{
    static constexpr int buttons[kKinds] = {kToRarest, kToKind1, kToKind2, kToCommon};
    return buttons[kind];
}

// --- steps ------------------------------------------------------------------------------------

void CSNGNPCCardExchangeWnd::fnShow()
{
    auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kNpcList));
    if (list) {
        list->settotalItemCount(kNpcs);
        list->updateScrollWnd(true, 0);
    }
    // The first NPC in the order with more than four cards of a rarer-than-common kind is chosen.
    for (int npc : kNpcOrder)
        for (int kind : {1, 2, 3})
            if (held(npc, kind) > 4) {
                // Kinds 1 to 3, common included, are the ones with a rarer kind above them, and
                // more than 4 cards pays for one trade up. The order of the calls matters: the NPC
                // step clears the old choice, and fnChoseCard does nothing until fnChoseNPC has
                // set an NPC.
                fnCurrentStepUI(CARD_TRADE_STEP_NPC);
                fnChoseNPC(npc);
                fnChoseCard(kind, 0);
                return;
            }
    // No NPC has enough cards for a trade up, so the panel waits at the first step.
    fnCurrentStepUI(CARD_TRADE_STEP_NPC);
}

void CSNGNPCCardExchangeWnd::fnCurrentStepUI(eCARD_TRADE_STEP step)
{
    m_step = step;
    for (int image : {static_cast<int>(kStepNpc), static_cast<int>(kStepCard), static_cast<int>(kStepTrade)})
        if (CZQBaseSpriteWnd* w = WndAtIndex(image))
            w->ChangeFrame(0);
    // Everything is hidden first and each step shows what it needs. Covers and trade buttons stay
    // hidden here; fnChoseCard shows them afterwards.
    for (int kind = 0; kind < kKinds; ++kind) {
        showWnd(WndAtIndex(cardImage(kind)), false);
        showWnd(WndAtIndex(cardCover(kind)), false);
        showWnd(WndAtIndex(countLabel(kind)), false);
        showWnd(WndAtIndex(tradeButton(kind)), false);
    }
    const int current = step == CARD_TRADE_STEP_NPC ? kStepNpc : step == CARD_TRADE_STEP_CARD ? kStepCard : kStepTrade;
    if (CZQBaseSpriteWnd* w = WndAtIndex(current))
        w->ChangeFrame(1);
    // The choice is cleared and the painting below skipped, because with m_npc at 0 the card
    // lookups would ask for index -1.
    if (step == CARD_TRADE_STEP_NPC) {
        m_npc = 0;
        m_kind = -1;
        return;
    }
    const bool open = npcOpen(m_npc);
    for (int kind = 0; kind < kKinds; ++kind) {
        const int count = held(m_npc, kind);
        if (CZQBaseSpriteWnd* label = WndAtIndex(countLabel(kind))) {
            putText(label, "X" + std::to_string(count));
            label->setVisible(true);
        }
        CZQBaseSpriteWnd* card = WndAtIndex(cardImage(kind));
        if (!card)
            continue;
        card->setVisible(true);
        card->setWndImage(engine::formatString(kCardFile, m_npc).c_str(), static_cast<unsigned>(kind), false);
        // A closed NPC's cards go under the question mark. An open NPC's cards show their own
        // frame, greyed when none are held.
        if (!open) {
            card->fnBlindImg(kQuestionMark, kClosedFrame, kCoverScale);
        } else {
            card->fnBlindImg("", kind, kOpenScale);
            card->setGray(count < 1, false);
        }
    }
}

// Numbers outside 1 to kNpcs are ignored and leave the panel as it was.
void CSNGNPCCardExchangeWnd::fnChoseNPC(int npc)
{
    if (npc < 1 || npc > kNpcs)
        return;
    m_npc = npc;
    fnCurrentStepUI(CARD_TRADE_STEP_CARD);
}

void CSNGNPCCardExchangeWnd::fnChoseCard(NPC_CARD kind, int)
{
    if (m_npc < 1 || kind < kRarest || kind > kCommon)
        return;
    // Must come before the lines below: it hides all covers and trade buttons, so calling it later
    // would wipe out what they show.
    fnCurrentStepUI(CARD_TRADE_STEP_TRADE);
    m_kind = kind;
    // The held count decides the grey state of both buttons. With 4 cards of kind 2 the button up
    // to kind 1 is grey and the one down to kind 3 is lit; with 5 both are lit. Kind 0 gets no up
    // button and kind 3 no down button.
    m_count = held(m_npc, kind);
    showWnd(WndAtIndex(cardCover(kind)), true);
    // Up to the next rarer kind costs five, down to the next commoner one.
    if (kind >= 1)
        if (CZQBaseSpriteWnd* up = WndAtIndex(tradeButton(kind - 1))) {
            up->setVisible(true);
            up->ChangeFrame(kUpFrame);
            up->setGray(m_count < tradeNeed(true), false);
        }
    if (kind <= 2)
        if (CZQBaseSpriteWnd* down = WndAtIndex(tradeButton(kind + 1))) {
            down->setVisible(true);
            down->ChangeFrame(kDownFrame);
            down->setGray(m_count < tradeNeed(false), false);
        }
}

// --- touches ----------------------------------------------------------------------------------

int CSNGNPCCardExchangeWnd::EventPro(stWndEventPrc event)
{
    // Returns 1 on every path, whether or not the touch did anything.
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared(); store && store->fnMyCardUIReset())
        return 1;
    switch (event.index) {
    // Before an NPC is chosen these four do nothing, since fnChoseCard needs one.
    case kChooseCommon: fnChoseCard(3, 0); break;
    case kChooseKind2: fnChoseCard(2, 0); break;
    case kChooseKind1: fnChoseCard(1, 0); break;
    case kChooseRarest: fnChoseCard(0, 0); break;
    case kToCommon: fnExchange_mystery_store_item(3); break;
    case kToKind2: fnExchange_mystery_store_item(2); break;
    case kToKind1: fnExchange_mystery_store_item(1); break;
    case kToRarest: fnExchange_mystery_store_item(0); break;
    default: break;
    }
    return 1;
}

// --- mystery_store/exchange_mystery_store_item ------------------------------------------------

void CSNGNPCCardExchangeWnd::fnExchange_mystery_store_item(NPC_CARD target)
{
    // One trade runs at a time, and only from the trade step; a second tap before the answer is
    // dropped.
    if (m_tradeAsked != kNoTrade || m_step != CARD_TRADE_STEP_TRADE || m_npc < 1)
        return;
    int mode = kNoTrade;
    // The target must be a direct neighbour of the chosen kind. From kind 2, target 3 is a trade
    // down and target 1 a trade up; target 0 matches neither and sends nothing.
    if (target == m_kind + 1 && m_kind <= 2)
        mode = kTradeDown;
    else if (target == m_kind - 1 && m_kind >= 1)
        mode = kTradeUp;
    if (mode == kNoTrade)
        return;
    // A greyed button sends nothing: the cards it would take are not held.
    if (held(m_npc, m_kind) < tradeNeed(mode == kTradeUp))
        return;
    RequestParams params(cafereq::playerCafeId());
    // The server gets the kind counted from 1, so kind 2 goes out as 3. The NPC number already
    // starts at 1 and is sent as it is.
    params.add(m_npc).add(m_kind + 1).add(mode);
    m_tradeAsked = mode;
    // Copied because the player may choose another NPC or kind while the request runs; the answer
    // must book the cards that were really traded.
    m_tradeNpc = m_npc;
    m_tradeKind = m_kind;
    if (!cafereq::post(kTradeGate, kCategory, kTrade, params, this,
                       httpresponse_selector(&CSNGNPCCardExchangeWnd::recive_exchange_mystery_store_item), kTradeTag))
        m_tradeAsked = kNoTrade;
}

void CSNGNPCCardExchangeWnd::recive_exchange_mystery_store_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the checks below, so a failed answer also frees the panel for another try.
    const int mode = std::exchange(m_tradeAsked, kNoTrade);
    const int npc = m_tradeNpc, chosen = m_tradeKind;
    const CurlAnswer reply(response);
    // A failed answer books nothing, so the held counts stay as they were.
    if (!reply.succeeded() || mode == kNoTrade)
        return;
    const AnswerDocument doc(reply.text());
    AnswerDocument::Node* rslt = doc.top();
    AnswerDocument::Node* card = rslt ? rslt->first_node("ExCard") : nullptr;
    // An answer without an ExCard element counts as nothing received.
    const int got = card ? attributeAs<int>(card, "CNT") : 0;
    MagicStoreState& store = MagicStoreState::shared();
    VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared();
    if (mode == kTradeUp) {
        // The five cards are the price of the try: they go whatever the server gave.
        store.fnCalculCardCount(npc - 1, chosen, -kUpCost);
        if (got < 1) {
            CZQWndControler::messageBox(kTextNothingTitle, kTextNothing);
        } else {
            if (result)
                result->fnMagicShopResult(true, MAGIC_GACHA_G_NPC_CARD, npc - 1, chosen - 1, chosen - 1, got, kCategory,
                                          kTrade);
            store.fnCalculCardCount(npc - 1, chosen - 1, got);
        }
    } else if (got < 1) {
        CZQWndControler::messageBox(kTextNothingTitle, kTextNothing);
    } else {
        if (result)
            result->fnMagicShopResult(true, MAGIC_GACHA_G_NPC_CARD, npc - 1, chosen + 1, chosen + 1, got, kCategory,
                                      kTrade);
        // Unlike a trade up, the card is taken only when the server gave something, so an empty
        // answer leaves the counts alone.
        store.fnCalculCardCount(npc - 1, chosen, -1);
        store.fnCalculCardCount(npc - 1, chosen + 1, got);
    }
    // Called after the booking, so the my-cards page reads the new counts.
    if (CSNGNewMagicShopWnd* shop = CSNGNewMagicShopWnd::shared())
        shop->refreshMyCards();
    // The traded NPC and kind become the choice again, even if the player moved on meanwhile.
    // m_npc is set before the step call because the painting reads it, and fnChoseCard then works
    // out the buttons from the new count.
    m_npc = npc;
    fnCurrentStepUI(CARD_TRADE_STEP_CARD);
    fnChoseCard(chosen, 0);
}

// --- the NPC rows -----------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNPCCardExchangeItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGNPCCardExchangeItemWnd::setItemWnd(int row)
{
    // kNpcOrder is indexed by row just below, so rows outside it hide and leave here.
    if (row < 0 || row >= CSNGNPCCardExchangeWnd::kNpcs) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_npc = CSNGNPCCardExchangeWnd::kNpcOrder[row];
    showWnd(WndAtIndex(kFocus), false);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture)) {
        // The list picture has one frame for each NPC counted from 0, so NPC 3 shows frame 2.
        picture->ChangeFrame(static_cast<unsigned>(m_npc - 1));
        picture->fnBlindImg(npcOpen(m_npc) ? "" : kQuestionMark, m_npc - 1, kListCoverScale);
    }
}

int CSNGNPCCardExchangeItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kPicture)
        return 1;
    CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    if (store && store->fnMyCardUIReset())
        return 1;
    // The row keeps no pointer to the panel; it reaches it as the parent of its list. If that
    // parent is something else, the mark still moves but no NPC is chosen.
    auto* panel = dynamic_cast<CSNGNPCCardExchangeWnd*>(getOwnerList() ? getOwnerList()->getParent() : nullptr);
    // The mark is cleared on all the list's slots before this row sets its own, so one row at a
    // time is marked.
    if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(getOwnerList()))
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            showWnd(slot->WndAtIndex(kFocus), false);
    showWnd(WndAtIndex(kFocus), true);
    if (panel)
        panel->fnChoseNPC(m_npc);
    return 1;
}
