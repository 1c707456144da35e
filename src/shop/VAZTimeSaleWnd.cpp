/*
 * Fills and runs one popup window that shows either of two offers, the time sale or the pet-toy
 * package, by hiding one control group and showing the other. Both paths fill the labels, register
 * a close button, make the window visible and pop the chosen group in. Button releases arrive in
 * EventPro, which closes an offer, starts a purchase or opens the package's contents. Both layouts
 * share m_purchase: while it is pending a close request is refused, so fnBillingResult clears it
 * before closing the window. The time sale's countdown is a one-second schedule, and m_counting
 * keeps it from being added twice.
 */
#include "shop/VAZTimeSaleWnd.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr std::size_t kTextBuffer = 256;
constexpr int kYesNoBox = 1;
constexpr float kCountdownSeconds = 1.0f;
constexpr const char* kPackagePictures = "premium_img_package.spr";
// The pop-in: from half size at the screen centre, a wait, then past full size and back.
const engine::Point kScreenCentre{400, 240};
constexpr float kPopStartScale = 0.5f;
constexpr float kPopDelay = 0.2f;
constexpr float kPopGrow = 0.3f, kPopGrowScale = 1.1f;
constexpr float kPopShrink = 0.1f, kPopShrinkScale = 0.9f;
constexpr float kPopSettle = 0.1f;

std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

// The percent goes into a localised text; when formatChecked gives no result, the label is left
// blank.
std::string discountText(int percent)
{
    return formatChecked(text(VAZTimeSaleWnd::kTextDiscount), kTextBuffer, "time sale discount", percent)
        .value_or(std::string());
}

// The running sale's record while it is live: an index set, its record read and its end ahead.
const TimeSaleInfo* liveSale()
{
    const CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const std::optional<TimeSaleInfo>& sale = clock->getCurrentSale();
    if (clock->getSaleIndex() == 0 || !sale)
        return nullptr;
    // The sum is made in 64 bits, so a late start plus a long sale cannot wrap. With start 1000
    // and time 3600 the end is 4600: at server time 4599 one second is left and the sale is live,
    // at 4600 it is over.
    const int64_t end = int64_t{clock->getSaleStart()} + sale->time;
    return end - int64_t{clock->ServerTime} > 0 ? &*sale : nullptr;
}

} // namespace

// Null without a UI controller, so callers have to check the result.
VAZTimeSaleWnd* VAZTimeSaleWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZTimeSaleWnd>(WndSlot::TimeSaleWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZTimeSaleWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // A kind that yields no control comes back as null, and its type is then not set.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZTimeSaleWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

std::optional<int> VAZTimeSaleWnd::discountOf(const tagPACKAGEINFO& package)
{
    // Without an original price there is nothing to compare the sale price with.
    if (package.OliginalPrice <= 0)
        return std::nullopt;
    // The cast cuts the share down, which rounds the discount up: a sale price of 499 against 999
    // is a share of 49.9, cut to 49, so the discount shown is 51 percent.
    const float share = static_cast<float>(package.SalePrice) / static_cast<float>(package.OliginalPrice) * 100.0f;
    return 100 - static_cast<int>(share);
}

// Picks the text by the largest unit that is not zero and passes that unit with the next smaller
// one. 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, so text 200 gets 1 and 2; 3725
// seconds give text 201 with 1 and 2; 45 seconds give text 210 with 45 alone.
std::string VAZTimeSaleWnd::timeLeftText(int64_t seconds)
{
    // A sale already over counts as zero seconds left, so no negative number reaches the texts.
    const int64_t left = std::max<int64_t>(0, seconds);
    const int days = static_cast<int>(left / 86400);
    const int hours = static_cast<int>(left % 86400 / 3600);
    const int minutes = static_cast<int>(left % 3600 / 60);
    const int secs = static_cast<int>(left % 60);
    int id = kTextSeconds;
    int a = secs;
    int b = 0;
    if (days >= 1) {
        id = kTextDays, a = days, b = hours;
    } else if (hours >= 1) {
        id = kTextHours, a = hours, b = minutes;
    } else if (minutes >= 1) {
        id = kTextMinutes, a = minutes, b = secs;
    }
    if (id == kTextSeconds)
        return formatChecked(text(id), kTextBuffer, "time sale countdown", a).value_or(std::string());
    // For this language the two numbers are passed in reverse, the smaller unit first. The seconds
    // text has one number and has already returned above.
    if (readSetting(settings_keys::kInGameLanguage) == "Language_fa")
        std::swap(a, b);
    return formatChecked(text(id), kTextBuffer, "time sale countdown", a, b).value_or(std::string());
}

void VAZTimeSaleWnd::popIn(int groupIndex)
{
    // Actions of an earlier show are stopped first; otherwise two scale sequences could run on the
    // same group.
    stopAllActions();
    CZQBaseSpriteWnd* group = WndAtIndex(groupIndex);
    if (!group)
        return;
    group->stopAllActions();
    group->setScale(kPopStartScale);
    const engine::Point centred{0.5f, 0.5f};
    // The group scales about its anchor, so the anchor has to be its centre. Moving the anchor
    // would shift the group, so it is placed anew on the screen centre, in its parent's
    // coordinates. On later shows the anchor is already centred and the position is left alone.
    if (group->getAnchorPoint() != centred) {
        group->setAnchorPoint(centred);
        const engine::Node* parent = group->getParent();
        group->setPosition(parent ? parent->convertToNodeSpace(kScreenCentre) : kScreenCentre);
    }
    // The scales are absolute, not factors on the last one: 0.5 is held for 0.2 seconds, then 1.1
    // is reached at 0.5 seconds, 0.9 at 0.6 and full size at 0.7.
    group->runAction(engine::Sequence::create(engine::DelayTime::create(kPopDelay),
                                              engine::ScaleTo::create(kPopGrow, kPopGrowScale),
                                              engine::ScaleTo::create(kPopShrink, kPopShrinkScale),
                                              engine::ScaleTo::create(kPopSettle, 1.0f)));
}

bool VAZTimeSaleWnd::closeRefused() const
{
    return m_purchase.refuseClose();
}

// Can be called at any time: m_counting tells whether the tick is scheduled, so a second call does
// nothing.
void VAZTimeSaleWnd::stopCountdown()
{
    if (m_counting)
        unschedule(engine::schedule_selector(&VAZTimeSaleWnd::fnTimeSaleTick));
    m_counting = false;
}

// --- the time sale ----------------------------------------------------------------------------

void VAZTimeSaleWnd::fnTimeSaleShow(bool show, bool fromOfferChain)
{
    (void)fromOfferChain;
    // The first setVisible may load the layout through ReadScriptInfo. It has to come before the
    // WndAtIndex calls below, which look up the controls that loading creates.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        // A refused close leaves both the window and its countdown running.
        if (closeRefused())
            return;
        stopCountdown();
        setVisible(false);
        return;
    }
    const TimeSaleInfo* sale = liveSale();
    // A show request without a live sale turns into a hide, so an old offer does not stay on
    // screen.
    if (!sale) {
        stopCountdown();
        setVisible(false);
        return;
    }
    const std::string discount = discountText(sale->salevalue);
    putText(WndAtIndex(kSaleDiscount), discount);
    putText(WndAtIndex(kSaleDiscount2), discount);
    putText(WndAtIndex(kSalePrice), price(sale->pricekey));
    putText(WndAtIndex(kSalePrice2), price(sale->pricekey));
    putText(WndAtIndex(kSaleOriginal), price(sale->OriginPricekey));
    putText(WndAtIndex(kSaleOriginal2), price(sale->OriginPricekey));
    putText(WndAtIndex(kSaleName), text(sale->name));
    putText(WndAtIndex(kSaleName2), text(sale->name));
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kSalePicture))
        picture->ChangeFrame(sale->ImgFrame);
    showWnd(WndAtIndex(kSaleGroup), true);
    showWnd(WndAtIndex(kPackageGroup), false);

    const std::string reward = sale->bonusReward < 1 ? std::to_string(sale->reward)
                                                     : std::to_string(sale->reward) + " + " + std::to_string(sale->bonusReward);
    putText(WndAtIndex(kReward), reward);
    putText(WndAtIndex(kReward2), reward);
    CZQBaseSpriteWnd* icon = WndAtIndex(kRewardIcon);
    const CZQBaseSpriteWnd* shadow = WndAtIndex(kReward2);
    if (icon && icon->getWindInfo()) {
        const int glyph = shadow && shadow->getWindInfo() ? shadow->getWindInfo()->FixWidth : 0;
        // Moves the icon right by about a quarter of the text's full width, taking FixWidth as the
        // width of one character. "120 + 30" has 8 characters; at a width of 10 that gives 40, and
        // the icon moves 20 from its layout position. Starting from PosX and not from the current
        // position keeps repeated shows from adding up.
        const int width = static_cast<int>(reward.size()) * glyph / 2;
        icon->setPosition(icon->getWindInfo()->PosX + static_cast<float>((width + 1) / 2), icon->getPosition().y);
    }
    if (!m_counting) {
        m_counting = true;
        schedule(engine::schedule_selector(&VAZTimeSaleWnd::fnTimeSaleTick), kCountdownSeconds);
    }
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kSaleClose, WND_MSG_ENDED);
    setVisible(true);
    // Fills the time label at once instead of a second later. It must follow setVisible(true),
    // because the tick stops the countdown when it finds the window hidden.
    fnTimeSaleTick(0);
    popIn(kSaleGroup);
}

void VAZTimeSaleWnd::fnTimeSaleTick(float)
{
    // The schedule ends itself here when the window was hidden by a path that did not call
    // stopCountdown.
    if (!isVisible()) {
        stopCountdown();
        return;
    }
    const CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const std::optional<TimeSaleInfo>& sale = clock->getCurrentSale();
    const int64_t end = int64_t{clock->getSaleStart()} + (sale ? sale->time : 0);
    putText(WndAtIndex(kSaleTime), timeLeftText(end - int64_t{clock->ServerTime}));
}

void VAZTimeSaleWnd::fnTimeSaleInAppStart()
{
    const CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const std::optional<TimeSaleInfo>& sale = clock->getCurrentSale();
    if (sale)
        m_purchase.start(sale->pricekey, text(sale->name));
}

// --- the pet-toy package ----------------------------------------------------------------------

void VAZTimeSaleWnd::fnPetToyPackage(bool show, tagPACKAGEINFO* package)
{
    // As in fnTimeSaleShow, the layout has to be loaded before the controls are looked up.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        if (closeRefused())
            return;
        setVisible(false);
        return;
    }
    if (!package) {
        setVisible(false);
        return;
    }
    // The pointer is kept, not the record: the buy and contents buttons read it later, so the
    // record must outlive the offer.
    m_PackageInfo = package;
    showWnd(WndAtIndex(kSaleGroup), false);
    showWnd(WndAtIndex(kPackageGroup), true);
    // Coupling counts from 1 and frames from 0, so Coupling 3 shows frame 2. The floor of 0
    // matters because a negative value cast to unsigned would become a huge frame number.
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPackagePicture))
        picture->ChangeFrame(static_cast<unsigned>(std::max(0, package->Coupling - 1)));
    const bool order = package->ItemType == kOrderPackageItemType;
    if (CZQBaseSpriteWnd* kind = WndAtIndex(kPackageKind))
        kind->ChangeFrame(order ? 0 : 1);
    showWnd(WndAtIndex(kPackageExtra), !order);
    const std::string note = text(order ? kTextOrderPackage : kTextPetPackage);
    putText(WndAtIndex(kPackageNote2), note);
    putText(WndAtIndex(kPackageNote), note);
    const std::string name = ZQBuffData::getShareGameBuffData()->fnGetPackageName(package->ItemType);
    putText(WndAtIndex(kPackageName), name);
    putText(WndAtIndex(kPackageName2), name);
    putText(WndAtIndex(kPackagePrice), price(package->PriceKey));
    putText(WndAtIndex(kPackagePrice2), price(package->PriceKey));
    putText(WndAtIndex(kPackageCaption), text(kTextPackageCaption));
    putText(WndAtIndex(kPackageCaption2), text(kTextPackageCaption));
    putText(WndAtIndex(kPackageOffer), text(kTextOffer));
    // A package without an original price has no discount: its two labels are blanked and hidden.
    // They are shown again for the next package that has one, since the controls are reused.
    const std::optional<int> discount = discountOf(*package);
    const std::string shownDiscount = discount ? discountText(*discount) : std::string();
    putText(WndAtIndex(kPackageDiscount), shownDiscount);
    putText(WndAtIndex(kPackageDiscount2), shownDiscount);
    showWnd(WndAtIndex(kPackageDiscount), discount.has_value());
    showWnd(WndAtIndex(kPackageDiscount2), discount.has_value());
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kPackageClose, WND_MSG_ENDED);
    setVisible(true);
    popIn(kPackageGroup);
}

// Runs from the buy button and also as the callback of the contents popup, so neither argument is
// used. A second press while a purchase is under way is ignored.
void VAZTimeSaleWnd::fnBuyPackageStart(engine::Node*, void*)
{
    if (m_PackageInfo && !m_purchase.getisInApp())
        m_purchase.start(m_PackageInfo->PriceKey,
                         ZQBuffData::getShareGameBuffData()->fnGetPackageName(m_PackageInfo->ItemType));
}

void VAZTimeSaleWnd::CB_PetToyPackageCloseWnd(engine::Node*, void*) { fnPetToyPackage(false, nullptr); }

// The player chose to keep the offer open, so its close button is registered again, just as when
// the package was shown.
void VAZTimeSaleWnd::CB_PetToyPackageCloseFailWnd(engine::Node*, void*)
{
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kPackageClose, WND_MSG_ENDED);
}

int VAZTimeSaleWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kSaleClose: fnTimeSaleShow(false, false); break;
    case kSaleBuy: fnTimeSaleInAppStart(); break;
    // Nothing closes yet: the box answers through one of two callbacks, and the first of them
    // makes the real close request, which a pending purchase can still refuse.
    case kPackageClose:
        if (CZQWndControler* ui = CZQWndControler::sharedUIController())
            ui->VAZMessageBox(text(kTextCloseTitle).c_str(), text(kTextCloseBody).c_str(), kYesNoBox, this,
                              engine::callfuncND_selector(&VAZTimeSaleWnd::CB_PetToyPackageCloseWnd), 0, 0,
                              engine::callfuncND_selector(&VAZTimeSaleWnd::CB_PetToyPackageCloseFailWnd), nullptr,
                              nullptr);
        break;
    case kPackageBuy: fnBuyPackageStart(nullptr, nullptr); break;
    case kPackageContents:
        shopApi().VAZPackageComponentsWnd.setShow(true, m_PackageInfo, this,
                                                  engine::callfuncND_selector(&VAZTimeSaleWnd::fnBuyPackageStart));
        break;
    default: break;
    }
    return 1;
}

// --- the billing result -----------------------------------------------------------------------

std::optional<std::string> VAZTimeSaleWnd::pendingPurchase() const
{
    // The visibility is passed in because a purchase counts for this window just while it is on
    // screen.
    return m_purchase.whileShown(isVisible());
}

void VAZTimeSaleWnd::fnBillingResult(bool success)
{
    // The order matters: visibility is read first, then the purchase is cleared, since a pending
    // one would make the close below refuse. The time-sale close serves both layouts, as they
    // share the window. After a failure the offer stays open for another try.
    const bool wasShown = isVisible();
    m_purchase.clear();
    if (success && wasShown)
        fnTimeSaleShow(false, false);
}
