// The NPC card windows' rows of the window table (the card list, the one-card purchase, the
// missing-cards purchase, the draw contents list) and the links they answer.
#include "shop/ShopApi.h"
#include "shop/ShopWindowRows.h"

#include "shop/VAZBuyMagicCardsWnd.h"
#include "shop/VAZGachaListWnd.h"
#include "shop/VAZMagicCard.h"
#include "shop/VAZMagicCardPurchase.h"
#include "ui/CZQWndTable.h"

namespace {

// Fills one game-batch row from the constants of Wnd. The window is constructed inside the make
// lambda, so it is built when make is called and not while the row is being filled in. Wnd must
// have a default constructor and convert to CZQBaseSpriteWnd.
template <class Wnd>
void cardRow(WndSlot slot, int step)
{
    CZQWndTable::install({.slot = slot, .layout = Wnd::kLayout, .index = Wnd::kIndex, .batch = WndBatch::Game,
                          .step = step, .make = [] { return static_cast<CZQBaseSpriteWnd*>(new Wnd()); },
                          .afterCreate = nullptr});
}

} // namespace

void installCardWindows()
{
    // Steps 161 to 164 carry on from the offer rows, which end at 160.
    cardRow<VAZMagicCard>(WndSlot::MagicCard, 161);
    cardRow<VAZMagicCardPurchase>(WndSlot::MagicCardPurchase, 162);
    cardRow<VAZBuyMagicCardsWnd>(WndSlot::BuyMagicCardsWnd, 163);
    cardRow<VAZGachaListWnd>(WndSlot::GachaListWnd, 164);

    ShopApi& api = shopApi();
    // The link gets the shared function and not an instance, so no window has to exist yet.
    api.VAZMagicCard.fnSetShow.linkMember(&VAZMagicCard::shared, &VAZMagicCard::fnSetShow);
    api.VAZMagicCardPurchase.fnSetShow.linkMember(&VAZMagicCardPurchase::shared, &VAZMagicCardPurchase::fnSetShow);
    // This must stay a reference: the lambda below captures it and is called after this function
    // has returned.
    auto& missing = api.VAZBuyMagicCardsWnd;
    missing.fnBuyPetHotelGachaCardShow.linkMember(&VAZBuyMagicCardsWnd::shared,
                                                  &VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardShow);
    missing.fnBuyPetHotelGachaCardInit.linkMember(&VAZBuyMagicCardsWnd::shared,
                                                  &VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardInit);
    missing.fnBuyPetHotelGachaCardSetting.linkMember(&VAZBuyMagicCardsWnd::shared,
                                                     &VAZBuyMagicCardsWnd::fnBuyPetHotelGachaCardSetting);
    // The mystery store's exchange rows ask for an entry's missing cards (no star stone).
    missing.fnBuyMagicCardShow.link([&missing](bool show, const MagicShopData* entry) {
        // Looked up on every call; without a window the link gives its own absent answer.
        VAZBuyMagicCardsWnd* w = VAZBuyMagicCardsWnd::shared();
        if (!w)
            return missing.fnBuyMagicCardShow.absent(show, entry);
        // With no star stone, a null entry makes this call close the window.
        w->fnBuyMagicCardShow(show, entry, nullptr);
    });
    api.VAZGachaListWnd.setMagicGachaItemShow.linkMember(&VAZGachaListWnd::shared,
                                                         &VAZGachaListWnd::setMagicGachaItemShow);
}
