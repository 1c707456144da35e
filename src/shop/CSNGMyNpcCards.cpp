/*
 * Paints the player's common cards, one slot for each NPC, and opens the single-card purchase from
 * a slot's button. kSlots and the exchange window's kNpcOrder are read with the same index k, so
 * slot k must stay matched to NPC k in both painting and touch handling. Counts come from
 * MagicStoreState, so UpdateCardCount has to run again after they change.
 */
#include "shop/CSNGMyNpcCards.h"

#include <string>

#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "shop/CSNGNPCCardExchangeWnd.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr const char* kCardFile = "npc_card%03d.spr";
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr int kCommonFrame = 3;
constexpr int kClosedFrame = 4;
constexpr float kCoverScale = 0.5f;
constexpr float kOpenScale = 0.75f;
// The single-card purchase opens on the common card, up to this many.
constexpr int kPurchaseMax = 100;

// A check result of 0 means open. Without the guest window the NPC counts as closed.
bool npcOpen(int npc)
{
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    return npcs && npcs->fnBillBoardMountCheck(npc) == 0;
}

} // namespace

CZQBaseSpriteWnd* CSNGMyNpcCardItem::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGMyNpcCardItem::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    UpdateCardCount();
}

void CSNGMyNpcCardItem::UpdateCardCount()
{
    for (std::size_t k = 0; k < std::size(kSlots); ++k) {
        const int npc = CSNGNPCCardExchangeWnd::kNpcOrder[k];
        const Slot& s = kSlots[k];
        const bool open = npcOpen(npc);
        if (CZQBaseSpriteWnd* card = WndAtIndex(s.card)) {
            // NPC 7 gives npc_card007.spr. The card image is set for a closed NPC too, and
            // fnBlindImg then puts the question mark over it.
            card->setWndImage(engine::formatString(kCardFile, npc).c_str(), kCommonFrame, false);
            if (open)
                card->fnBlindImg("", kCommonFrame, kOpenScale);
            else
                card->fnBlindImg(kQuestionMark, kClosedFrame, kCoverScale);
        }
        showWnd(WndAtIndex(s.marker), open);
        // NPC numbers start at 1 and the store's card counts at 0, hence npc - 1. The count is
        // shown for closed NPCs as well.
        putText(WndAtIndex(s.count), std::to_string(MagicStoreState::shared().fnGetCardCount(npc - 1, MagicStoreState::kCommonKind)));
    }
}

int CSNGMyNpcCardItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    for (std::size_t k = 0; k < std::size(kSlots); ++k)
        if (event.index == kSlots[k].button) {
            shopApi().VAZMagicCardPurchase.fnSetShow(true, CSNGNPCCardExchangeWnd::kNpcOrder[k], 0, kPurchaseMax);
            return 1;
        }
    // A touch that ends on no slot button is passed to the store, which puts its my-cards panel
    // back.
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared())
        store->fnMyCardUIReset();
    return 1;
}
