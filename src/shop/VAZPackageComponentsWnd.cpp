/*
 * Fills one popup with either a sale package or an event box and hands a press on a buy button
 * back to the window that opened it. Both show methods store the callback pair, set one record
 * pointer, null the other and then refresh the goods list. The rows hold no data of their own:
 * they look the popup up through shared() and read whichever record is set, so the pointers must
 * be in place before the list is refreshed. EventPro queues the callback first and closes
 * afterwards.
 */
#include "shop/VAZPackageComponentsWnd.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/InstantActions.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/VAZTimeSaleWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr std::size_t kTextBuffer = 256;
constexpr int kTimedEventType = 1;
constexpr int kLimitedBuyType = 2;
constexpr const char* kPackagePictures = "premium_img_package.spr";
// An event box's currency icon: gold frame 2, cash frame 0; real money shows none.
constexpr int kSellGold = 0;
constexpr int kSellCash = 1;
constexpr unsigned kGoldFrame = 2;
constexpr unsigned kCashFrame = 0;
// The buy call's datum: set, so the callee can tell the popup's buy from other calls.
void* const kFromPopup = reinterpret_cast<void*>(1);

// A non-zero bought flag is enough on its own. Otherwise BuyType 0 means no count limit, and any
// other type compares the counts: with BuyCount 3, boughtCount 2 is still for sale and 3 is sold
// out.
bool soldOut(const tagPACKAGEINFO& p) { return p.bought != 0 || (p.BuyType != 0 && p.boughtCount >= p.BuyCount); }

std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

} // namespace

// --- the goods rows ---------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZPackageComponentsItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZPackageComponentsItemWnd::setItemWnd(int row)
{
    // The package is looked at first, so a box's goods show only while the package pointer is
    // null. With no popup or no record the count is 0 and the row hides.
    const VAZPackageComponentsWnd* popup = VAZPackageComponentsWnd::shared();
    const tagPACKAGEINFO* package = popup ? popup->getPackageData() : nullptr;
    const tagEVENTGACHALIST* entry = popup ? popup->getEventGachaList() : nullptr;
    const int goods = package ? static_cast<int>(package->cells.size())
                              : entry ? static_cast<int>(entry->contents.size()) : 0;
    // With 3 goods, rows 0 to 2 are filled while -1 and 3 are hidden. This path skips the base
    // class's setItemWnd, so the index is stored by hand.
    if (row < 0 || row >= goods) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon));
    auto* name = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kName));
    auto* count = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kCount));
    // Emptied first, so a label that the fill below leaves alone cannot keep the text of a good
    // this row showed earlier.
    putText(name, "");
    putText(count, "");
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    if (package) {
        buffs->fnSettingImgAndName(&package->cells[static_cast<std::size_t>(row)], &icon, &name, false, &count);
        return;
    }
    const tagEVENTGACHADATA& good = entry->contents[static_cast<std::size_t>(row)];
    const tagPACKAGECELL& c = good.cell;
    buffs->setWndImgGtype(icon, c.kind, c.value, c.subtype, c.frame, true, 0);
    putText(name, buffs->setWndLBGtype(c.kind, c.value, c.subtype, c.frame, false));
    // A fixed count shows as one number and a range as two: 5 and 5 give "5", 1 and 3 give "1 ~
    // 3".
    putText(count, good.minCount == good.maxCount
                       ? std::to_string(good.minCount)
                       : std::to_string(good.minCount) + " ~ " + std::to_string(good.maxCount));
}

// --- the popup --------------------------------------------------------------------------------

VAZPackageComponentsWnd* VAZPackageComponentsWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPackageComponentsWnd>(WndSlot::PackageComponents) : nullptr;
}

CZQBaseSpriteWnd* VAZPackageComponentsWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        // The row class depends on the template's index. Any other scroll item gets the plain base
        // class, which knows nothing of the goods.
        CZQBaseSpriteWnd* row =
            index == kGoodsRow ? static_cast<CZQBaseSpriteWnd*>(new VAZPackageComponentsItemWnd()) : new CZQScrollItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZPackageComponentsWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// The queued buy call runs a step later and by then finds both record getters null, so the opener
// has to remember for itself what is being bought.
void VAZPackageComponentsWnd::close()
{
    setVisible(false);
    m_PackageData = nullptr;
    m_EventGachaList = nullptr;
}

void VAZPackageComponentsWnd::setShow(bool show, tagPACKAGEINFO* package, engine::Ref* target,
                                      engine::SEL_CallFuncND buy)
{
    // A window that is not loaded yet may read its layout inside this call; the lookups by index
    // below need those controls to exist.
    if (!getPreLoad())
        setVisible(false);
    if (!show || !package) {
        close();
        return;
    }
    // The counted reference keeps the target alive until the next show replaces it. A null target
    // or call is accepted: the buy buttons then only close the popup.
    m_target = engine::RefPtr<engine::Ref>(target);
    m_buy = buy;
    m_PackageData = package;
    m_EventGachaList = nullptr;
    setVisible(true);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    putText(WndAtIndex(kName), buffs->fnGetPackageName(package->ItemType));
    // A box shown before put its own picture in the window.
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && package->Coupling >= 1) {
        picture->setWndImage(kPackagePictures, 0, false);
        // Coupling counts from 1 and frames from 0, so Coupling 3 picks frame 2. A number past the
        // sheet's last frame keeps the picture loaded above, and Coupling 0 skips the whole block.
        if (package->Coupling - 1 < picture->getTotalCount())
            picture->ChangeFrame(static_cast<unsigned>(package->Coupling - 1));
    }
    putText(WndAtIndex(kExplain), text(package->ExplainIndex));
    // The layouts share one window, so whatever an earlier show may have switched on goes off
    // here, and the branches below switch on just what this package needs.
    for (int hidden : {kDiscountBuy, kTimedBuy, kEventBuy, kDiscountMark, kEventMark, kEventCurrency, kEventPrice})
        showWnd(WndAtIndex(hidden), false);
    putText(WndAtIndex(kNote), "");
    // Start 0 shows the no-period note. With a start set, the note appears for BuyType 2 alone and
    // stays hidden and empty for other types.
    if (package->Start != 0) {
        const bool limited = package->BuyType == kLimitedBuyType;
        showWnd(WndAtIndex(kNote), limited);
        if (limited)
            putText(WndAtIndex(kNote), text(kTextLimited));
    } else {
        showWnd(WndAtIndex(kNote), true);
        putText(WndAtIndex(kNote), text(kTextNoPeriod));
    }
    if (package->EventType == kTimedEventType) {
        showWnd(WndAtIndex(kTimedBuy), true);
        // The mark needs both a passing event time check and something left to buy: BuyType 2 with
        // BuyCount 1 and boughtCount 1 shows none, even during the event.
        showWnd(WndAtIndex(kEventMark), buffs->fnPackageEventTimeCheck(package) && !soldOut(*package));
        const std::string timed = text(kTextTimed) + " " + text(kTextEventRuns);
        putText(WndAtIndex(kTimedText), timed);
        putText(WndAtIndex(kTimedText2), timed);
        putText(WndAtIndex(kTimedPrice), price(package->PriceKey));
    } else {
        showWnd(WndAtIndex(kDiscountBuy), true);
        putText(WndAtIndex(kOriginal), price(package->OliginalPriceKey));
        putText(WndAtIndex(kSale), price(package->PriceKey));
        // Without an original price there is no discount to show.
        const std::optional<int> discount = VAZTimeSaleWnd::discountOf(*package);
        showWnd(WndAtIndex(kDiscountMark), discount.has_value());
        // A text that cannot be formatted with the number ends as an empty label too, instead of
        // showing a raw pattern.
        putText(WndAtIndex(kDiscount),
                discount ? formatChecked(text(kTextDiscount), kTextBuffer, "package discount", *discount).value_or("")
                         : std::string());
    }
    if (auto* goods = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kGoods))) {
        // The count goes in before the refresh, so the list is laid out for this package and not
        // for the one shown before.
        goods->settotalItemCount(static_cast<unsigned>(package->cells.size()));
        goods->updateScrollWnd(true, 0);
    }
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Follows the same order as setShow. Nulling the package matters here, because the rows prefer a
// package and would otherwise list its goods instead of the box's.
void VAZPackageComponentsWnd::setShow_EventGacha(bool show, tagEVENTGACHALIST* entry, engine::Ref* target,
                                                 engine::SEL_CallFuncND buy)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show || !entry) {
        close();
        return;
    }
    m_target = engine::RefPtr<engine::Ref>(target);
    m_buy = buy;
    m_PackageData = nullptr;
    m_EventGachaList = entry;
    setVisible(true);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    putText(WndAtIndex(kName), buffs->setWndLBGtype(entry->gtype, entry->kind, 0, 0, false));
    if (auto* picture = dynamic_cast<CZQImageWnd*>(WndAtIndex(kPicture))) {
        buffs->setWndImgGtype(picture, entry->gtype, entry->kind, 0, 0, true, 0);
        // Anchoring the sprite at its middle and placing it at half the control's size centres a
        // picture of any size: a 100 by 60 control puts it at 50, 30.
        if (CZQBaseSprite* sprite = picture->getWndSprite()) {
            const engine::Size size = picture->getContentSize();
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition({size.width / 2, size.height / 2});
        }
    }
    putText(WndAtIndex(kExplain), text(entry->explainIndex2));
    for (int hidden : {kEventMark, kDiscountBuy, kTimedBuy, kDiscountMark})
        showWnd(WndAtIndex(hidden), false);
    // The package layouts' prices name no box.
    for (int cleared : {kOriginal, kSale, kDiscount, kTimedText, kTimedText2, kTimedPrice})
        putText(WndAtIndex(cleared), "");
    showWnd(WndAtIndex(kNote), true);
    showWnd(WndAtIndex(kEventBuy), true);
    CZQBaseSpriteWnd* currency = WndAtIndex(kEventCurrency);
    // Sell types 0 and 1 are paid in game and show the record's own price: type 0 with price 500
    // gives the gold icon and "500". Any other type hides the icon and shows the store's price for
    // priceKey.
    const bool inGame = entry->sellType == kSellGold || entry->sellType == kSellCash;
    showWnd(currency, inGame);
    if (currency && inGame)
        currency->ChangeFrame(entry->sellType == kSellGold ? kGoldFrame : kCashFrame);
    showWnd(WndAtIndex(kEventPrice), true);
    putText(WndAtIndex(kEventPrice), inGame ? std::to_string(entry->price) : price(entry->priceKey));
    putText(WndAtIndex(kNote), text(kTextEventBox));
    if (auto* goods = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kGoods))) {
        goods->settotalItemCount(static_cast<unsigned>(entry->contents.size()));
        goods->updateScrollWnd(true, 0);
    }
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

int VAZPackageComponentsWnd::EventPro(stWndEventPrc event)
{
    // Only a finished touch acts; earlier touch messages are reported as handled and change
    // nothing.
    if (event.message != WND_MSG_ENDED)
        return 1;
    const bool buyButton = event.index == kDiscountBuy || event.index == kTimedBuy || event.index == kEventBuy;
    if (buyButton && m_target && m_buy)
        // The call runs on the next action step, after this touch.
        runAction(engine::CallFuncND::create(m_target.get(), m_buy, kFromPopup));
    // Reached for every finished touch, whichever control it came from, so a buy button without a
    // callback acts as a plain close.
    close();
    return 1;
}
