/*
 * Shows the current pendant beside its successor, counts down the time left and sells the
 * successor at an upgrade price. fnPendantUpgradeShow looks up both records, fills the two panels
 * and starts a repeating tick that refreshes the time labels. The panel methods and the purchase
 * rely on m_current and m_next, which are set together on a show and dropped together on a close.
 * A pending purchase blocks a requested close until the billing result clears it. When the window
 * was opened as part of a chain, closing it opens the time sale.
 */
#include "shop/VAZPendantUpgradeWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZPackagePandentBWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextBuffer = 256;

std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

std::string amountText(const tagBUFFITEMDATA& pendant)
{
    // The amount is passed as a C string, so text 3649 needs a string placeholder, not a number
    // one. The temporary string lives until the whole expression ends, and a failed format gives
    // an empty label.
    return formatChecked(text(VAZPendantUpgradeWnd::kTextAmount), kTextBuffer, "pendant amount",
                         std::to_string(pendant.PopupDiaAmount).c_str())
        .value_or(std::string());
}

void frameOf(CZQBaseSpriteWnd* w, unsigned frame)
{
    if (w)
        w->ChangeFrame(frame);
}

} // namespace

VAZPendantUpgradeWnd* VAZPendantUpgradeWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPendantUpgradeWnd>(WndSlot::PendatnUpgradeWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZPendantUpgradeWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZPendantUpgradeWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZPendantUpgradeWnd::stopTick()
{
    // m_ticking mirrors whether the timer is scheduled, which makes repeated calls harmless.
    if (m_ticking)
        unschedule(engine::schedule_selector(&VAZPendantUpgradeWnd::tick));
    m_ticking = false;
}

void VAZPendantUpgradeWnd::fnPendantUpgradeShow(bool show, bool chained)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    // This test has to come before the close steps, because they clear the purchase that it asks
    // about.
    if (!show && m_purchase.refuseClose()) {
        // The tap that asked took the back key's entry; the window stays, so does the entry.
        if (ui && isVisible())
            ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        return;
    }
    // Used for a requested close and for a show that finds nothing to offer. Either way a chained
    // window passes on to the time sale, so the chain doesn't stop here.
    const auto close = [this] {
        m_current = nullptr;
        m_next = nullptr;
        m_purchase.clear();
        setVisible(false);
        stopTick();
        if (m_chained)
            shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, true);
    };
    if (!show) {
        close();
        return;
    }
    // Stored only on a show. A close ignores its own argument and uses the value from the last
    // show, which is why the close button can pass false without breaking the chain.
    m_chained = chained;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const UserData* record = cafereq::playerRecord();
    m_next = buffs->fnBuffEndTimeCheck();
    // Without a player record there is no current pendant, and the offer then closes like one
    // without a successor.
    m_current = record ? buffs->fnGetBuffData_At_Index(record->getLMI()) : nullptr;
    if (!m_next || !m_current) {
        close();
        return;
    }
    putText(WndAtIndex(kTitle), text(kTextTitle));
    putText(WndAtIndex(kTitle2), text(kTextTitle));
    putText(WndAtIndex(kCaption), text(kTextCaption));
    fnCurrentBuffInfo();
    fnNextBuffInfo();
    if (ui)
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // The window must be visible before tick runs, since tick stops the timer when it finds the
    // window hidden.
    setVisible(true);
    // A second show of an open window finds the timer running and doesn't schedule it again.
    if (!m_ticking) {
        m_ticking = true;
        schedule(engine::schedule_selector(&VAZPendantUpgradeWnd::tick), kTickSeconds);
    }
    // Fills the time labels at once instead of leaving them unset or outdated for the first
    // second.
    tick(0);
}

void VAZPendantUpgradeWnd::fnCurrentBuffInfo()
{
    // The next pendant is needed too, because one label of this panel shows its price.
    if (!m_current || !m_next)
        return;
    showWnd(WndAtIndex(kCurrentPanel), true);
    putText(WndAtIndex(kCurrentName), m_current->Name);
    putText(WndAtIndex(kCurrentName2), m_current->Name);
    // This is the price under the next pendant's PriceKey, to be read against the upgrade price in
    // kNextPrice.
    putText(WndAtIndex(kCurrentPrice), price(m_next->PriceKey));
    if (CZQBaseSpriteWnd* image = WndAtIndex(kCurrentImage))
        image->setWndImage(m_current->Image.c_str(), m_current->frame, true);
    frameOf(WndAtIndex(kCurrentAmountIcon), m_current->PopupDiaImgFrame);
    frameOf(WndAtIndex(kCurrentBuffIcon), m_current->PopupBuffSpriteFrame);
    putText(WndAtIndex(kCurrentAmount), amountText(*m_current));
    putText(WndAtIndex(kCurrentAmount2), amountText(*m_current));
}

void VAZPendantUpgradeWnd::fnNextBuffInfo()
{
    // The current pendant is needed too: upgradeProductCode compares both records to choose the
    // price.
    if (!m_current || !m_next)
        return;
    showWnd(WndAtIndex(kNextPanel), true);
    putText(WndAtIndex(kNextName), m_next->Name);
    putText(WndAtIndex(kNextName2), m_next->Name);
    if (CZQBaseSpriteWnd* image = WndAtIndex(kNextImage))
        image->setWndImage(m_next->Image.c_str(), m_next->frame, true);
    frameOf(WndAtIndex(kNextAmountIcon), m_next->PopupDiaImgFrame);
    frameOf(WndAtIndex(kNextBuffIcon), m_next->PopupBuffSpriteFrame);
    putText(WndAtIndex(kNextAmount), amountText(*m_next));
    putText(WndAtIndex(kNextAmount2), amountText(*m_next));
    putText(WndAtIndex(kNextPrice), price(upgradeProductCode()));
}

std::string VAZPendantUpgradeWnd::upgradeProductCode() const
{
    if (!m_current || !m_next)
        return {};
    // Both fields hold product codes, not amounts. If the current and next nIndex are both 5,
    // DubleDiscountPrice is sold; with 5 and 6 it is DiscountPrice.
    return m_next->nIndex == m_current->nIndex ? m_next->DubleDiscountPrice : m_next->DiscountPrice;
}

void VAZPendantUpgradeWnd::tick(float)
{
    // The timer ends itself here if the window was hidden without going through the close steps.
    if (!isVisible() || !m_current) {
        stopTick();
        return;
    }
    const std::string left = ZQBuffData::getShareGameBuffData()->fnGetEndConditionText(m_current, 0, true, true);
    putText(WndAtIndex(kTimeLeft), left);
    putText(WndAtIndex(kTimeLeftBonus), "30 + " + left);
    putText(WndAtIndex(kTimeLeftNote), text(kTextEndsIn) + "\n" + left);
}

void VAZPendantUpgradeWnd::fnBuyPandent()
{
    // The code comes from the same method as the price in kNextPrice, so the product bought is the
    // one displayed.
    if (m_current && m_next)
        m_purchase.start(upgradeProductCode(), m_next->Name);
}

int VAZPendantUpgradeWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnPendantUpgradeShow(false, false); break;
    case kBuy: fnBuyPandent(); break;
    case kCurrentContents: shopApi().VAZComponentsWnd.setShow(true, m_current, nullptr, nullptr); break;
    case kNextContents: shopApi().VAZComponentsWnd.setShow(true, m_next, nullptr, nullptr); break;
    default: break;
    }
    return 1;
}

// --- the billing result -----------------------------------------------------------------------

std::optional<std::string> VAZPendantUpgradeWnd::pendingPurchase() const
{
    return m_purchase.whileShown(isVisible());
}

void VAZPendantUpgradeWnd::fnBillingResult(bool success)
{
    const bool wasShown = isVisible();
    // Cleared before the close, which refuseClose could otherwise stop. After a failure the window
    // stays open and the pendant can be bought again.
    m_purchase.clear();
    if (success && wasShown)
        fnPendantUpgradeShow(false, false);
}
