/*
 * Dresses one stand cell from a listing and a slot state, and turns a finished touch into the
 * action that fits it. setSlot chooses one look and sets part visibility for it, since a cell can
 * be dressed again with another listing. EventPro checks the slot-buying button first, then
 * decides from the held listing, its flags and whose map is open. Purchases with and without a
 * lock code meet in buyNow, which sends m_typedCode, so both paths clear that string before they
 * start.
 */
#include "trade/CSlot.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "guests/CZQAvataPhoto.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/SellStandItemInfo.h"
#include "trade/TradeApi.h"
#include "trade/VAZCalculator.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Each part's index in the left cell's design and in the right one's.
constexpr int kIds[CSlot::kParts][2] = {
    {3, 10}, {4, 11}, {5, 12}, {6, 13}, {7, 14}, {8, 15}, {9, 16}, {17, 21},
    {18, 22}, {19, 23}, {20, 24}, {25, 28}, {27, 30}, {31, 32}, {33, 34}, {35, 36},
};
// The buyer's avatar in its frame: the frame's width is 86 avatar points.
constexpr float kAvatarWidth = 86;
constexpr float kAvatarShift = 5;
constexpr float kAvatarRaise = -85;

// Whatever is not a friend's map counts as the own one.
bool ownMap() { return !appApi().CZQGameLayer.getisFriendMap(); }

std::string countText(int n) { return std::to_string(n) + " x"; }

} // namespace

CSlot::CSlot() = default;
CSlot::~CSlot() = default;

void CSlot::initWnd()
{
    // m_found is set even when a lookup finds nothing, so the first call has to come after the
    // child controls exist. Later calls do not search again.
    if (m_found)
        return;
    m_found = true;
    for (int p = 0; p < kParts; ++p) {
        // The left index is tried first, then the right: the price is child 7, or child 14 where
        // there is no 7. After this the class works with a Part and need not know its side of the
        // row.
        CZQBaseSpriteWnd* w = WndAtIndex(kIds[p][0]);
        m_parts[p] = w ? w : WndAtIndex(kIds[p][1]);
    }
    // Taps are matched against the background's index in EventPro, so the icon must not take them
    // itself.
    if (CZQBaseSpriteWnd* icon = m_parts[kPartIcon])
        icon->setIsEnable(false);
    m_priceLabel = dynamic_cast<CZQLabelTTFWnd*>(m_parts[kPartPrice]);
}

CZQBaseSpriteWnd* CSlot::part(Part p)
{
    initWnd();
    return p >= 0 && p < kParts ? m_parts[p] : nullptr;
}

bool CSlot::partShown(Part p)
{
    CZQBaseSpriteWnd* w = part(p);
    return isVisible() && w && w->isVisible();
}

void CSlot::grey(bool cell, bool background)
{
    m_grey = cell;
    m_backGrey = cell || background;
    // The background is set after the whole cell so that its own value is the last one applied.
    // With (false, true), as for a slot for sale, the cell is ungreyed and then the background
    // alone is greyed.
    setGray(cell, true);
    if (CZQBaseSpriteWnd* back = part(kPartBackground))
        back->setGray(m_backGrey, false);
}

void CSlot::show(Part p, bool on)
{
    if (CZQBaseSpriteWnd* w = part(p))
        w->setVisible(on);
}

void CSlot::text(Part p, const std::string& s)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(part(p)))
        l->setString(s.c_str());
}

void CSlot::dressBuyer(const SellStandItemInfo& l)
{
    CZQBaseSpriteWnd* frame = part(kPartBuyerFrame);
    if (!frame)
        return;
    frame->setVisible(true);
    frame->setWndImagePNG(kAvatarBack, true);
    const engine::Size size = frame->getContentSize();
    // The portrait is built on the first sale shown and reused afterwards. Once it is added,
    // release gives up the creating reference and the frame owns it, so m_portrait is just a plain
    // pointer.
    if (!m_portrait) {
        m_portrait = new CZQAvataPhoto();
        frame->addChild(m_portrait, 10, WND_TAG_NOT_WINDOW + 1);
        m_portrait->release();
    }
    // Scale fits 86 avatar points to the frame's width. A frame 43 wide gives 0.5, so the portrait
    // sits at x 21.5 + 5 = 26.5 and y -42.5. Clipping is divided by the scale because it is given
    // in avatar points: 43 / 0.5 = 86.
    const float scale = size.width / kAvatarWidth;
    m_portrait->setScale(scale);
    m_portrait->setPosition({size.width / 2 + kAvatarShift, kAvatarRaise * scale});
    m_portrait->fnSetClipping(0, 0, static_cast<int>(size.width / scale), static_cast<int>(size.height / scale));
    for (int i = 0; i < SellStandItemInfo::kLooks; ++i)
        m_portrait->ChangeLooks(static_cast<uint16_t>(l.lookKinds[static_cast<std::size_t>(i)]),
                                static_cast<uint16_t>(l.lookValues[static_cast<std::size_t>(i)]), false);
    m_portrait->fnZSort();
}

void CSlot::setSlot(SellStandItemInfo* listing, unsigned char state)
{
    initWnd();
    // The cell holds its own reference from here on; a null listing clears the one shown before.
    m_listing.reset(listing);
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    // The parts are left as they were, since the hidden cell covers them all and the next visible
    // state sets them anew.
    if (state == CSNGSellStandWnd::kNoSlot) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // Clears the grey of the previous look; the branches below put it back where they need it.
    grey(false, false);
    if (state == CSNGSellStandWnd::kSlotForSale) {
        for (Part p : {kPartBuyer, kPartIcon, kPartListing, kPartCount, kPartAdMark, kPartLevelLock, kPartLockMark,
                       kPartSoldMark, kPartPrice, kPartPriceIcon})
            show(p, false);
        show(kPartBuySlot, true);
        show(kPartBuySlotPrice, true);
        text(kPartBuySlotPrice, std::to_string(stand ? stand->getSlotPrice() : 0));
        grey(false, true);
        return;
    }
    show(kPartBuySlot, false);
    show(kPartLockMark, false);
    if (!listing) {
        // A cell that showed a sale before keeps none of its marks.
        for (Part p : {kPartBuyer, kPartIcon, kPartListing, kPartCount, kPartAdMark, kPartLevelLock, kPartSoldMark,
                       kPartPrice, kPartPriceIcon})
            show(p, false);
        return;
    }
    show(kPartListing, true);
    show(kPartLockMark, listing->isLocked());
    // With no user the level counts as 0, and a listing without an item needs level 0, so it is
    // not locked.
    const UserData* own = appApi().CZQGameLayer.getUser() ? appApi().CZQGameLayer.getUser()->getUserData() : nullptr;
    const int level = own ? own->getLevel() : 0;
    const int needed = listing->item ? listing->item->getReqLevel() : 0;
    // Shows or hides the level label and reports the result. At level 12 a good that needs 15 is
    // locked; at 15 it is not, as the comparison is strict.
    auto levelRule = [&] {
        const bool locked = level < needed;
        show(kPartLevelLock, locked);
        if (locked)
            if (const auto t = formatChecked(::text(kTextLevel), 64, "stand level lock", needed))
                text(kPartLevelLock, *t);
        return locked;
    };
    auto showGood = [&] {
        show(kPartCount, true);
        text(kPartCount, countText(listing->count));
        show(kPartIcon, true);
        CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
        if (CZQBaseSpriteWnd* icon = part(kPartIcon); icon && info && listing->item) {
            const std::string file = info->getFilename(listing->item->getType(), listing->item->getSubtype());
            if (!file.empty())
                icon->setWndImage(file.c_str(), listing->item->getSpriteframe(), true);
        }
    };
    auto showPrice = [&](bool on) {
        show(kPartPriceIcon, on);
        show(kPartPrice, on);
        if (on)
            text(kPartPrice, std::to_string(listing->price));
    };
    // A sale on the own stand shows who bought the good and the price to collect. The good itself
    // is hidden, and its level does not matter any more.
    if (listing->isSold() && ownMap()) {
        show(kPartBuyer, true);
        text(kPartBuyerName, listing->getBuyerName());
        std::string photo = listing->getBuyerPhoto();
        if (listing->getBuyerName() == kComputerBuyerShown)
            photo = kDefaultPicture;
        // A picture the game holds shows as it is; an address (or none) shows the avatar.
        const bool picture = !photo.empty() && photo.rfind("http", 0) != 0;
        CZQBaseSpriteWnd* photoWnd = part(kPartBuyerPhoto);
        // If the layout has no photo control, even a usable picture falls through to the avatar.
        // One of the two is hidden whenever the other is dressed, so they do not overlap.
        if (picture && photoWnd) {
            photoWnd->setVisible(true);
            photoWnd->setWndImagePNG(photo.c_str(), true);
            show(kPartBuyerFrame, false);
        } else {
            show(kPartBuyerPhoto, false);
            dressBuyer(*listing);
        }
        for (Part p : {kPartLevelLock, kPartAdMark, kPartCount, kPartIcon, kPartSoldMark})
            show(p, false);
        showPrice(true);
        return;
    }
    show(kPartBuyer, false);
    if (listing->isSold()) {
        // A sold listing on a friend's stand is greyed at any level, so the result is ignored
        // here; the call is made for the level label alone.
        levelRule();
        showGood();
        show(kPartSoldMark, true);
        show(kPartAdMark, false);
        showPrice(false);
        grey(true, true);
        return;
    }
    show(kPartAdMark, listing->advertised && ownMap());
    if (levelRule()) {
        grey(true, true);
        // Hiding the listing group covers count and icon together, which is why showGood is
        // skipped. The next dressing with a listing shows the group again.
        show(kPartListing, false);
        show(kPartSoldMark, false);
        showPrice(false);
        return;
    }
    showGood();
    show(kPartSoldMark, false);
    showPrice(true);
}

int CSlot::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    initWnd();
    const CZQBaseSpriteWnd* buySlot = m_parts[kPartBuySlot];
    const CZQBaseSpriteWnd* back = m_parts[kPartBackground];
    // The button has to be visible as well as match, because its index stays valid while the cell
    // shows a listing.
    if (buySlot && event.index == buySlot->getIndex() && buySlot->isVisible()) {
        CZQWndControler::messageBox(kTextBuySlotTitle, kTextBuySlotBody, this,
                                    engine::callfuncND_selector(&CSlot::fnAddSlotPopup), MSGBOX_YESNO);
        return 1;
    }
    if (!back || event.index != back->getIndex())
        return 1;
    SellStandItemInfo* l = m_listing.get();
    // An empty slot opens the listing window on the own map alone. Position 0 is the initial
    // value, meaning that no row has placed the cell yet.
    if (!l) {
        if (ownMap() && m_position > 0)
            tradeApi().CZQWndControler.setShow_AddSellStandWnd(true, m_position);
        return 1;
    }
    // Tested before everything else about the listing, so a pending one can be neither collected,
    // edited nor bought by a tap.
    if (l->pending)
        return 1;
    if (l->isSold()) {
        if (ownMap())
            fnEarn();
        return 1;
    }
    if (ownMap()) {
        tradeApi().CZQWndControler.setShow_Popup_SellStand(l, &m_priceLabel);
        return 1;
    }
    // The keypad receives the address of m_typedCode and calls setting_LockNumber, which reads the
    // string. Clearing it first keeps a code typed for an earlier listing from going out with this
    // one.
    if (l->isLocked()) {
        m_typedCode.clear();
        if (VAZCalculator* keypad = VAZCalculator::shared())
            keypad->fnSetShow_BuyFriend(&m_typedCode, true, this,
                                        engine::callfunc_selector(&CSlot::setting_LockNumber), 0, nullptr);
        return 1;
    }
    // The question is asked only if the price could be put into the text; otherwise the tap does
    // nothing.
    if (const auto body = formatChecked(::text(kTextBuyBody), 256, "stand buy question", l->price))
        CZQWndControler::messageBoxText(::text(kTextBuyTitle), *body, this,
                                        engine::callfuncND_selector(&CSlot::fnBuy), MSGBOX_YESNO);
    return 1;
}

void CSlot::fnAddSlotPopup(engine::Node*, void*)
{
    if (CSNGUser* user = appApi().CZQGameLayer.getUser())
        user->add_sell_stand_slot();
}

void CSlot::fnEarn()
{
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    if (!stand || !m_listing)
        return;
    // The gold flies from the icon's centre when the server agrees (the stand keeps the point).
    engine::Point from = convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
    if (CZQBaseSpriteWnd* icon = part(kPartIcon))
        from = icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
    stand->setEarnPoint(from);
    // The extra reference keeps the listing alive until the call returns, even if the cell is
    // given another one meanwhile.
    engine::RefPtr<SellStandItemInfo> kept(m_listing);
    stand->SubSellStandObj(kept.get(), false);
}

void CSlot::buyNow()
{
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    if (!stand || !m_listing)
        return;
    engine::RefPtr<SellStandItemInfo> kept(m_listing);
    CZQBaseSpriteWnd* icon = part(kPartIcon);
    // The start point is taken before the purchase is sent, while the cell still shows the good.
    // It is the icon's centre, or the cell's centre when there is no icon.
    const engine::Point from =
        icon ? icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2})
             : convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
    // Any result but 1 means no flight is prepared.
    if (stand->buy_sell_stand_obj(kept.get(), m_typedCode) != 1)
        return;
    // The good's flight waits for the server too: the stand plays it on the answer.
    stand->setBuyFlight(from, icon ? icon->getWndSprite() : nullptr);
}

void CSlot::fnBuy(engine::Node*, void*)
{
    // This path is for listings without a lock, so an empty code is sent.
    m_typedCode.clear();
    buyNow();
}

void CSlot::setting_LockNumber()
{
    // The code is never compared here: the server holds it and refuses a wrong one.
    if (m_typedCode.size() != 4)
        return;
    buyNow();
}
