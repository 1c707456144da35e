/*
 * Shows how many NPC cards the player owns and leads to buying more. fnSetShow makes the window
 * visible, then fnScrollUpdate(true) builds the two rows and the special card. A row turns its
 * slots into card numbers through kOrder and keeps them in m_cards, which its count refresh and
 * its buy touches read later. Counts and availability are asked from npc_cards at each fill.
 * Purchases go to the VAZMagicCardPurchase popup, which calls fnScrollUpdate(false) after a
 * successful answer to renew the counts alone.
 */
#include "shop/VAZMagicCard.h"

#include "cafe/CafeApi.h"
#include "engine/core/Director.h"
#include "shop/ShopApi.h"
#include "shop/VAZMagicCardPurchase.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kCover = "mark_question_a.spr";
constexpr int kCoverFrame = 4;
constexpr float kCoverScale = 0.5f;
constexpr float kPlainScale = 0.75f;
constexpr int kRows = 2;
// The mystery store's page of NPC cards, opened with no item chosen.
constexpr int kStoreCardPage = 5;
// The go-to button's object (the pet hotel) and how the map comes to it.
constexpr int kHotelType = 42, kHotelSubtype = 6, kHotelFrame = 0;
constexpr float kHotelScale = 0.5f;
constexpr float kHotelMoveSeconds = 1.0f;
constexpr float kHotelLift = 130.0f;

// Both callers set the card's own image first and then call this on the same window. Uncovering
// passes no cover file, only the card's frame and the plain scale.
void cover(CZQBaseSpriteWnd* picture, bool covered, unsigned plainFrame)
{
    if (!picture)
        return;
    if (covered)
        picture->fnBlindImg(kCover, kCoverFrame, kCoverScale);
    else
        picture->fnBlindImg(nullptr, static_cast<int>(plainFrame), kPlainScale);
}

// The owned count is passed as 0, so the popup allows the full kDefaultMaximum of 100 however many
// cards the player holds. The popup checks the card's availability again itself.
void openPurchase(int card)
{
    if (VAZMagicCardPurchase* popup = VAZMagicCardPurchase::shared())
        popup->fnSetShow(true, card, 0, VAZMagicCardPurchase::kDefaultMaximum);
}

} // namespace

// --- a row ---

CZQBaseSpriteWnd* VAZMagicCardScrollItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void VAZMagicCardScrollItemWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    for (int i = 0; i < kSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        // A row outside the table gives card 0, which hides the slot's four controls and makes
        // UpdateWnd and EventPro skip it. Inside it, row 0 slot 0 is card 5 and row 1 slot 3 is
        // card 1.
        const bool inOrder = row >= 0 && row < kRows;
        const int card = inOrder ? VAZMagicCard::kOrder[static_cast<std::size_t>(row)][s] : 0;
        m_cards[s] = card;
        for (int c : {kPicture[s], kBack[s], kCount[s], kBuy[s]})
            setShown(c, card != 0);
        if (card == 0)
            continue;
        CZQBaseSpriteWnd* picture = WndAtIndex(kPicture[s]);
        if (picture)
            picture->setWndImage(npc_cards::pictureFile(card).c_str(), npc_cards::pictureFrame(card), false);
        const bool open = npc_cards::npcOpen(card);
        cover(picture, !open, npc_cards::pictureFrame(card));
        // Must come after the loop that shows all four controls: a closed NPC's card keeps its
        // count but loses the buy button.
        setShown(kBuy[s], open);
    }
    UpdateWnd();
}

void VAZMagicCardScrollItemWnd::UpdateWnd()
{
    for (int i = 0; i < kSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (m_cards[s] != 0)
            setLabel(kCount[s], std::to_string(npc_cards::owned(m_cards[s])));
    }
}

int VAZMagicCardScrollItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The buy buttons' indices are not consecutive (17, then 36 to 38), so the slot is found by
    // searching kBuy rather than by subtraction.
    for (int i = 0; i < kSlots; ++i)
        if (event.index == kBuy[static_cast<std::size_t>(i)] && m_cards[static_cast<std::size_t>(i)] != 0)
            openPurchase(m_cards[static_cast<std::size_t>(i)]);
    return 1;
}

// --- the list ---

VAZMagicCard* VAZMagicCard::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMagicCard>(WndSlot::MagicCard) : nullptr;
}

CZQBaseSpriteWnd* VAZMagicCard::getReadChildWnd(int kind, int index)
{
    // The kRow template gets the row class; another scroll item becomes a plain window, which the
    // cast in fnScrollUpdate passes over.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? static_cast<CZQBaseSpriteWnd*>(new VAZMagicCardScrollItemWnd())
                                              : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControl(kind);
}

bool VAZMagicCard::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQScrollWnd_Optimization* VAZMagicCard::list() { return dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList)); }

void VAZMagicCard::fnSetShow(bool show)
{
    if (!show) {
        setVisible(false);
        return;
    }
    // Shown before the fill, because the first show may be what reads the layout, and
    // fnScrollUpdate finds its controls by index.
    setVisible(true);
    shopApi().CSNGNewMagicShopWnd.fnMagicCafeCardExchangeItemCheck();
    fnScrollUpdate(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZMagicCard::fnScrollUpdate(bool rebuild)
{
    CZQScrollWnd_Optimization* rows = list();
    // The light path rewrites the count labels and leaves the scroll position, covers and buy
    // buttons as the last rebuild set them. A change in availability therefore needs a rebuild.
    if (!rebuild) {
        if (rows)
            for (CZQBaseSpriteWnd* slot : rows->getSlots())
                if (auto* row = dynamic_cast<VAZMagicCardScrollItemWnd*>(slot))
                    row->UpdateWnd();
        setLabel(kSpecialCount, std::to_string(npc_cards::owned(npc_cards::kSpecialCard)));
        return;
    }
    if (rows) {
        rows->deleteAll();
        rows->settotalItemCount(kRows);
        rows->updateScrollWnd(true, 0);
    }
    CZQBaseSpriteWnd* picture = WndAtIndex(kSpecialPicture);
    if (picture)
        picture->setWndImage(npc_cards::pictureFile(npc_cards::kSpecialCard).c_str(),
                             npc_cards::pictureFrame(npc_cards::kSpecialCard), false);
    setShown(kGoTo, true);
    const bool available = npc_cards::specialAvailable();
    cover(picture, !available, npc_cards::pictureFrame(npc_cards::kSpecialCard));
    setShown(kSpecialBuy, available);
    // The object stands but the level is too low: there is nothing to go to yet.
    if (!available && npc_cards::specialObjectExists())
        setShown(kGoTo, false);
    setLabel(kSpecialCount, std::to_string(npc_cards::owned(npc_cards::kSpecialCard)));
    // 0 is also kSpecialCard, so the special buy button, which opens the purchase of m_chosenCard,
    // asks for the special card after a rebuild.
    m_chosenCard = 0;
}

// --- touches ---

void VAZMagicCard::goToHotel()
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<MapObjectView> hotel = map ? map->getObject(kHotelType, kHotelSubtype, kHotelFrame) : std::nullopt;
    if (!hotel || !hotel->node)
        return;
    cafeApi().CSNGCatInnerObj.IsTouchedEvent(hotel->node, engine::Point{0, 0});
    if (!view || !hotel->node->getParent())
        return;
    // The scale is set before the hotel's world position is read, so the distance to the centre is
    // measured at the scale the map will have.
    view->setScale(kHotelScale);
    const engine::Point at = hotel->node->getParent()->convertToWorldSpace(hotel->node->getPosition());
    const engine::Size design = engine::Director::instance().getWinSize();
    // With an 800 x 480 window and the hotel at (500, 200), the point passed is (400 - 500, 240 -
    // 330), that is (-100, -90).
    view->MoveMap(kHotelMoveSeconds, {design.width * 0.5f - at.x, design.height * 0.5f - (at.y + kHotelLift)});
}

int VAZMagicCard::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnSetShow(false); break;
    case kStore: {
        fnSetShow(false);
        auto& store = shopApi().CSNGNewMagicShopWnd;
        store.setShowPage(kStoreCardPage);
        store.setJumpItem(-1, 0, 0, 0);
        shopApi().CSNGMedalWnd.get_card_info(false, true);
        break;
    }
    case kGoTo:
        fnSetShow(false);
        goToHotel();
        break;
    case kSpecialBuy: openPurchase(m_chosenCard); break;
    default: break;
    }
    return 1;
}
