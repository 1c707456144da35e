// The offer popups' rows of the window table and the links they answer.
#include "shop/ShopApi.h"
#include "shop/ShopWindowRows.h"

#include "shop/CSNGInAppBonusWnd.h"
#include "shop/CSNGPackage_CosWnd.h"
#include "shop/VAZPackageLandMarkBuffWnd.h"
#include "shop/VAZPackagePandentBWnd.h"
#include "shop/VAZHiddenOfferPopups.h"
#include "shop/VAZPackageWnd.h"
#include "shop/VAZPendantUpgradeWnd.h"
#include "ui/CZQWndTable.h"

namespace {

// The same row shape as for the card windows: a Wnd without kLayout, kIndex or a default
// constructor does not compile. No hook runs after creation, as afterCreate is null.
template <class Wnd>
void offerRow(WndSlot slot, int step)
{
    CZQWndTable::install({.slot = slot, .layout = Wnd::kLayout, .index = Wnd::kIndex, .batch = WndBatch::Game,
                          .step = step, .make = [] { return static_cast<CZQBaseSpriteWnd*>(new Wnd()); },
                          .afterCreate = nullptr});
}

} // namespace

void installOfferWindows()
{
    // Steps 150 to 160 are each used once in this list, and the card rows take over at 161, so a
    // row added here needs a number outside both ranges.
    offerRow<VAZPackageWnd>(WndSlot::PackageWnd, 150);
    offerRow<CSNGPackage_CosWnd>(WndSlot::Package_CosWnd, 151);
    offerRow<VAZPackageLandMarkBuffWnd>(WndSlot::PackageLandMarkBuffWnd, 152);
    // The slot, the class and the api member spell this window's name differently.
    // VAZPackagePandentBWnd is also a different class from VAZPackagePandentWnd, which has its own
    // slot at step 159.
    offerRow<VAZPackagePandentBWnd>(WndSlot::PendentBWnd, 153);
    offerRow<VAZPendantUpgradeWnd>(WndSlot::PendatnUpgradeWnd, 154);
    offerRow<CSNGInAppBonusWnd>(WndSlot::InAppBonusWnd, 155);
    // This row and the four after it get a table entry only; the links below cover the six windows
    // above.
    offerRow<VAZNewItemPopupWnd>(WndSlot::NewItemPopupWnd, 156);
    offerRow<VAZSystemUpdateSalongWnd>(WndSlot::SystemUpdateSalongWnd, 157);
    offerRow<VAZPopupEventShopWnd>(WndSlot::PopupEventShop, 158);
    offerRow<VAZPackagePandentWnd>(WndSlot::PackagePandent, 159);
    offerRow<VAZPackageCostumGachaWnd>(WndSlot::PackageCostumeGachaWnd, 160);

    ShopApi& api = shopApi();
    // A window that sells takes three links: one to show it, one to read its pending purchase and
    // one to hand it the billing result. The api's getPendingPurchase is answered by the member
    // pendingPurchase, here and in the three groups like it.
    auto& package = api.VAZPackageWnd;
    package.fnPackageShow.linkMember(&VAZPackageWnd::shared, &VAZPackageWnd::fnPackageShow);
    package.getPendingPurchase.linkMember(&VAZPackageWnd::shared, &VAZPackageWnd::pendingPurchase);
    package.fnBillingResult.linkMember(&VAZPackageWnd::shared, &VAZPackageWnd::fnBillingResult);

    // The same three links as the package window, bound to this window's own shared function, so
    // each pending purchase is read from the window that holds it.
    auto& costume = api.CSNGPackage_CosWnd;
    costume.fnPackage_CosShow.linkMember(&CSNGPackage_CosWnd::shared, &CSNGPackage_CosWnd::fnPackage_CosShow);
    costume.getPendingPurchase.linkMember(&CSNGPackage_CosWnd::shared, &CSNGPackage_CosWnd::pendingPurchase);
    costume.fnBillingResult.linkMember(&CSNGPackage_CosWnd::shared, &CSNGPackage_CosWnd::fnBillingResult);

    // This popup has its show call linked and neither of the purchase links.
    api.VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow.linkMember(
        &VAZPackageLandMarkBuffWnd::shared, &VAZPackageLandMarkBuffWnd::fnPackageLandMarkBuffShow);

    auto& pendants = api.VAZPackagePandentBWnd;
    pendants.fnPackagePandentB_Show.linkMember(&VAZPackagePandentBWnd::shared,
                                               &VAZPackagePandentBWnd::fnPackagePandentB_Show);
    pendants.getPendingPurchase.linkMember(&VAZPackagePandentBWnd::shared, &VAZPackagePandentBWnd::pendingPurchase);
    pendants.fnBillingResult.linkMember(&VAZPackagePandentBWnd::shared, &VAZPackagePandentBWnd::fnBillingResult);

    auto& upgrade = api.VAZPendantUpgradeWnd;
    upgrade.fnPendantUpgradeShow.linkMember(&VAZPendantUpgradeWnd::shared, &VAZPendantUpgradeWnd::fnPendantUpgradeShow);
    upgrade.getPendingPurchase.linkMember(&VAZPendantUpgradeWnd::shared, &VAZPendantUpgradeWnd::pendingPurchase);
    upgrade.fnBillingResult.linkMember(&VAZPendantUpgradeWnd::shared, &VAZPendantUpgradeWnd::fnBillingResult);

    // The bonus window links state and a server request instead of a purchase. Its getEndTime is
    // answered by getInAppBonusEndTime; the other names match.
    auto& bonus = api.CSNGInAppBonusWnd;
    bonus.getEndTime.linkMember(&CSNGInAppBonusWnd::shared, &CSNGInAppBonusWnd::getInAppBonusEndTime);
    bonus.getUIShow.linkMember(&CSNGInAppBonusWnd::shared, &CSNGInAppBonusWnd::getUIShow);
    bonus.setShow_InAppBonus.linkMember(&CSNGInAppBonusWnd::shared, &CSNGInAppBonusWnd::setShow_InAppBonus);
    bonus.setIsLogin.linkMember(&CSNGInAppBonusWnd::shared, &CSNGInAppBonusWnd::setIsLogin);
    bonus.sendserver_get_inapp_bonus_info.linkMember(&CSNGInAppBonusWnd::shared,
                                                     &CSNGInAppBonusWnd::sendserver_get_inapp_bonus_info);
}
