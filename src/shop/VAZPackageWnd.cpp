/*
 * Decides whether a sale package may be offered, shows it in the matching one of two child layouts
 * and starts its store purchase. fnPackageShow both opens and closes: a package that can't be
 * offered is treated like a close, which hides the window and moves on to the costume offer. The
 * layouts send their buy and close taps back here. While m_buyPackage is set a purchase is pending
 * and a close request ends in a refusal notice, so the end of a purchase must clear it before
 * closing.
 */
#include "shop/VAZPackageWnd.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/JavaCalls.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/CSNGPackage_CosWnd.h"
#include "shop/PendingStorePurchase.h"
#include "shop/VAZPackageWndLayout.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

constexpr std::size_t kTextBuffer = 256;
constexpr const char* kProductCode = "package_%d";

std::string packageName(const tagPACKAGEINFO* package)
{
    return package ? ZQBuffData::getShareGameBuffData()->fnGetPackageName(package->ItemType) : std::string();
}

} // namespace

VAZPackageWnd* VAZPackageWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPackageWnd>(WndSlot::PackageWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZPackageWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    // The layouts are kept in members as they are created, so both pointers stay null until the
    // layout script has been read. The index picks the class: 2 gives Type5 and 102 gives Type6,
    // while other base windows come from makeControlOf.
    if (kind == WND_KIND_BASE && index == kThreeCells)
        w = m_type5 = new VAZPackageWnd_Type5();
    else if (kind == WND_KIND_BASE && index == kFourCells)
        w = m_type6 = new VAZPackageWnd_Type6();
    else
        w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZPackageWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// The layouts answer their own controls.
int VAZPackageWnd::EventPro(stWndEventPrc) { return 1; }

std::optional<int> VAZPackageWnd::discountOf(const tagPACKAGEINFO& package)
{
    // Without a regular price there is nothing to compare the sale price with.
    if (package.OliginalPrice <= 0)
        return std::nullopt;
    // A sale price of 3300 against 9900 gives a share of 33.33, cut to 33, so the result is 67.
    // Cutting the share rounds the discount up. The casts come before the division because
    // integers would give 0 here.
    const float share = static_cast<float>(package.SalePrice) / static_cast<float>(package.OliginalPrice) * 100.0f;
    return 100 - static_cast<int>(share);
}

void VAZPackageWnd::handOn()
{
    setVisible(false);
    if (CSNGPackage_CosWnd* costume = CSNGPackage_CosWnd::shared())
        costume->fnPackage_CosShow(true, m_login);
}

void VAZPackageWnd::fnPackageShow(bool show, tagPACKAGEINFO* package, bool loginFlag)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    // Only a close is refused; a request to show goes on even while a purchase is pending.
    if (m_buyPackage && !show) {
        PendingStorePurchase::showRefusal(packageName(m_buyPackage));
        // The tap that asked took the back key's entry; the window stays, so does the entry.
        if (CZQWndControler* ui = CZQWndControler::sharedUIController(); ui && isVisible()) {
            if (m_type5 && m_type5->isVisible())
                ui->fnADDCLoseUIInfo(m_type5, VAZPackageWnd_Type5::kClose, WND_MSG_ENDED);
            else if (m_type6 && m_type6->isVisible())
                ui->fnADDCLoseUIInfo(m_type6, VAZPackageWnd_Type6::kClose, WND_MSG_ENDED);
        }
        return;
    }
    // Stored before the offer test, because handOn passes it to the costume offer.
    m_login = loginFlag;
    const bool offerable = show && package && !package->bought && package->ItemType != kSkippedItemTypeA &&
                           package->ItemType != kSkippedItemTypeB;
    if (!offerable) {
        handOn();
        return;
    }
    m_package = package;
    ZQBuffData::getShareGameBuffData()->fnSettingPush(package);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    // Both layouts are set on each show, so the one used for an earlier package disappears when
    // the next package needs the other.
    wndctl::showWnd(m_type5, package->layoutKind == 1);
    wndctl::showWnd(m_type6, package->layoutKind == 2);
    if (package->layoutKind == 1 && m_type5) {
        m_type5->fnSettingUI(package);
        if (ui)
            ui->fnADDCLoseUIInfo(m_type5, VAZPackageWnd_Type5::kClose, WND_MSG_ENDED);
    } else if (package->layoutKind == 2 && m_type6) {
        m_type6->fnSettingUI(package);
        if (ui)
            ui->fnADDCLoseUIInfo(m_type6, VAZPackageWnd_Type6::kClose, WND_MSG_ENDED);
    }
    setVisible(true);
}

void VAZPackageWnd::fnBuyPackage(tagPACKAGEINFO* package)
{
    if (!package)
        return;
    // The product code carries the sale price: 9900 gives "package_9900". If it can't be
    // formatted, no purchase starts and m_buyPackage keeps its value.
    const std::optional<std::string> code =
        formatChecked(kProductCode, kTextBuffer, "package product", static_cast<int>(package->SalePrice));
    if (!code)
        return;
    // Set before the request goes out, so a close is already refused while the store is working.
    m_buyPackage = package;
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    SendShopCode(code->c_str());
}

// --- the billing result -----------------------------------------------------------------------

std::optional<std::string> VAZPackageWnd::pendingPurchase() const
{
    if (!isVisible() || !m_buyPackage)
        return std::nullopt;
    return packageName(m_buyPackage);
}

void VAZPackageWnd::fnBillingResult(bool success)
{
    // Whatever the outcome the purchase is over, and the offer closes as the purchase ends it.
    (void)success;
    const bool wasShown = isVisible();
    // Cleared before the close below, which fnPackageShow would otherwise refuse. That close also
    // passes false as the login flag, so the costume offer opens with false.
    m_buyPackage = nullptr;
    if (wasShown)
        fnPackageShow(false, nullptr, false);
}
