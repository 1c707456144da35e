/*
 * Connects the entries of the shared shop API object to the windows, tables, state and ad managers
 * that do the work. One function does the wiring: after three helper installers it goes through
 * the entries group by group, giving each one a getter with a member function, a free function or
 * a small lambda. The lambdas look their target up at call time, so a call reaches whatever object
 * exists then. Where the target can be missing, they skip the call, return a plain false, null or
 * zero, or ask the entry for its own absent answer.
 */
#include "shop/ShopApi.h"

#include "shop/CSNGMedalWnd.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/CSNGShopWnd.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicShopItemData.h"
#include "shop/MagicStoreState.h"
#include "net/ServerTime.h"
#include "shop/SNGADBallonWnd.h"
#include "shop/ShopWindowRows.h"
#include "shop/VAZCharge.h"
#include "shop/VAZComponentsWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZNewsWnd.h"
#include "shop/VAZTimeSaleWnd.h"
#include "shop/VAZPackageComponentsWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "shop/VAZPetHotelGachaResult_10.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"

// None of the lambdas here captures anything. They reach the API through shopApi() and their
// targets through static accessors, so they stay valid after the local references in this function
// are gone. Keep it that way when adding an entry: a captured reference to a local such as shop or
// store would dangle once this function returns.
void installShopApi()
{
    ShopApi& api = shopApi();
    installShopWindowRows();
    installOfferWindows();
    installCardWindows();

    auto& shop = api.CSNGShopWnd;
    // The getter itself is passed, not the window it returns, so this line does not depend on a
    // store window being there during installation.
    shop.SetShow.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::SetShow);
    shop.SetOnly_One_Oject.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::SetOnly_One_Oject);
    shop.ShowRadioBtnWnd.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::ShowRadioBtnWnd);
    shop.hideNewBadges.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::hideNewBadges);
    shop.setIndicateObjData.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setIndicateObjData);
    shop.setisIndicateView.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setisIndicateView);
    shop.ServerGetInvenObjs.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::ServerGetInvenObjs);
    shop.setShopItemInfo_Indicate.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setShopItemInfo_Indicate);
    shop.setExteriorOrInterior.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setExteriorOrInterior);
    shop.fnChangeShop.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::fnChangeShop);
    // A missing window and a hidden one both read as false, so callers cannot tell the two apart
    // here.
    shop.isVisible.link([] {
        const CSNGShopWnd* w = CSNGShopWnd::shared();
        return w && w->isVisible();
    });
    // With no window the question goes to the absent answer of this same entry, with the same
    // argument: getNewItemCount(2) becomes absent(2). This keeps the default in the entry instead
    // of repeating it here. The entry is fetched again through shopApi() because a lambda without
    // captures cannot use the local shop.
    shop.getNewItemCount.link([](int list) {
        CSNGShopWnd* w = CSNGShopWnd::shared();
        return w ? w->getNewItemCount(list) : shopApi().CSNGShopWnd.getNewItemCount.absent(list);
    });
    shop.setNewItemCount.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setNewItemCount);
    // The entry and the member differ in name: calls to setNewFlag end up in setNewItemUnseen.
    // Search for both when tracing a change of the flag.
    shop.setNewFlag.linkMember(&CSNGShopWnd::shared, &CSNGShopWnd::setNewItemUnseen);

    // The goods table and the name rule need no store window: they answer before it exists.
    auto& store = api.CSNGNewMagicShopWnd;
    store.fnMagicShopDataWhere.link(
        [](int shopKind) { return MagicShopItemTable::shared().fnMagicShopDataWhere(shopKind); });
    // These are free functions in magic_goods, so they are linked directly and need neither a
    // getter nor a null check.
    store.fnGachaObjName.link(&magic_goods::fnGachaObjName);
    store.fnGachaObjImgFileName.link(&magic_goods::fnGachaObjImgFileName);
    // The card counts and the exchange lists answer before the store window exists.
    auto state = [] { return &MagicStoreState::shared(); };
    // The state getter returns the address of an object held by reference, so it never yields
    // null. The entries bound through it therefore have a target on every call, unlike those bound
    // through a window getter.
    store.fnGetCardCount.linkMember(state, &MagicStoreState::fnGetCardCount);
    store.fnCalculCardCount.linkMember(state, &MagicStoreState::fnCalculCardCount);
    // The cast fixes the result of the entry as int, whatever integer type the state uses for the
    // count.
    store.getHansCardCount.link([] { return static_cast<int>(MagicStoreState::shared().getHansCardCount()); });
    store.setHansCardCount.linkMember(state, &MagicStoreState::setHansCardCount);
    store.fnGetHistoyBuyCount.linkMember(state, &MagicStoreState::fnGetHistoyBuyCount);
    store.fnExchangeItemEffectFileName.linkMember(state, &MagicStoreState::fnExchangeItemEffectFileName);
    store.fnPetMatchingObjBuyCheck.linkMember(state, &MagicStoreState::fnPetMatchingObjBuyCheck);
    store.fnFindObjectTap.linkMember(state, &MagicStoreState::fnFindObjectTap);
    // The server time is read inside the lambda, on each call. Reading it outside would freeze the
    // exchange setup at the moment of installation.
    store.fnSettingExChangeItem.link([] { MagicStoreState::shared().fnSettingExChangeItem(server_time::serverNow()); });
    store.fnMagicCafeCardExchangeItemCheck.linkMember(state, &MagicStoreState::fnMagicCafeCardExchangeItemCheck);
    // Unlike the state getter above, this one returns a pointer to a window, and the lambdas below
    // test it for null before use.
    auto window = [] { return CSNGNewMagicShopWnd::shared(); };
    store.setshow_MagicShop.linkMember(window, &CSNGNewMagicShopWnd::setshow_MagicShop);
    store.getCurrentTap.linkMember(window, &CSNGNewMagicShopWnd::getCurrentTap);
    store.setJumpItem.linkMember(window, &CSNGNewMagicShopWnd::setJumpItem);
    store.setShowPage.linkMember(window, &CSNGNewMagicShopWnd::setShowPage);
    store.setOutSlot.linkMember(window, &CSNGNewMagicShopWnd::setOutSlot);
    // The API takes the gacha kind as a plain int, and the enum is restored only here. Callers
    // must pass the number of a MAGIC_GACHA_G_TYPE value. Without a window the animation request
    // is dropped.
    store.fnGachaAniStartAtGachaBox.link([](int gtype, int type, int subtype, int frame, int count) {
        if (CSNGNewMagicShopWnd* w = CSNGNewMagicShopWnd::shared())
            w->fnGachaAniStartAtGachaBox(static_cast<MAGIC_GACHA_G_TYPE>(gtype), type, subtype, frame, count);
    });
    // This entry is listed under the item window but is served by the store window, which
    // refreshes its gacha rows. A hidden store window is left alone, so nothing is refreshed until
    // an update comes while it is visible.
    api.CSNGMagicGachaItemWnd.fnUpdate.link([] {
        CSNGNewMagicShopWnd* w = CSNGNewMagicShopWnd::shared();
        if (w && w->isVisible())
            w->refreshGachaRows();
    });
    api.CSNGMedalWnd.get_card_info.linkMember(&CSNGMedalWnd::shared, &CSNGMedalWnd::get_card_info);
    // The state gets a callback instead of calling the medal window by name. A recount asked for
    // while that window is missing does nothing and is not remembered here.
    MagicStoreState::shared().setRecount([] {
        if (CSNGMedalWnd* loader = CSNGMedalWnd::shared())
            loader->askRecount();
    });

    auto& premium = api.VAZInAppUINew;
    premium.isVisible.link([] {
        const VAZInAppUINew* w = VAZInAppUINew::shared();
        return w && w->isVisible();
    });
    // The return type is spelled out so that the lambda yields engine::Node* exactly. Otherwise it
    // would take the pointer type that WndAtIndex declares. Null means there is no premium window,
    // or whatever null means to WndAtIndex itself.
    premium.WndAtIndex.link([](int index) -> engine::Node* {
        VAZInAppUINew* w = VAZInAppUINew::shared();
        return w ? w->WndAtIndex(index) : nullptr;
    });
    premium.fnShowInApp.linkMember(&VAZInAppUINew::shared, &VAZInAppUINew::fnShowInApp);
    premium.getCurrentTap.linkMember(&VAZInAppUINew::shared, &VAZInAppUINew::getCurrentTap);
    premium.fnMovePackagePage.linkMember(&VAZInAppUINew::shared, &VAZInAppUINew::fnMovePackagePage);
    premium.getBuffScroll.link([]() -> engine::Node* {
        VAZInAppUINew* w = VAZInAppUINew::shared();
        return w ? w->getBuffScroll() : nullptr;
    });
    // The entry getPendingPurchase maps to the member pendingPurchase, here and for the time sale
    // window below.
    premium.getPendingPurchase.linkMember(&VAZInAppUINew::shared, &VAZInAppUINew::pendingPurchase);
    premium.fnBillingResult.linkMember(&VAZInAppUINew::shared, &VAZInAppUINew::fnBillingResult);

    auto& sale = api.VAZTimeSaleWnd;
    sale.fnTimeSaleShow.linkMember(&VAZTimeSaleWnd::shared, &VAZTimeSaleWnd::fnTimeSaleShow);
    sale.fnPetToyPackage.linkMember(&VAZTimeSaleWnd::shared, &VAZTimeSaleWnd::fnPetToyPackage);
    sale.getPendingPurchase.linkMember(&VAZTimeSaleWnd::shared, &VAZTimeSaleWnd::pendingPurchase);
    sale.fnBillingResult.linkMember(&VAZTimeSaleWnd::shared, &VAZTimeSaleWnd::fnBillingResult);

    auto& news = api.VAZNewsWnd;
    news.setNewsShow.linkMember(&VAZNewsWnd::shared, &VAZNewsWnd::setNewsShow);
    news.isVisible.link([] {
        VAZNewsWnd* w = VAZNewsWnd::shared();
        return w && w->isVisible();
    });

    api.VAZPackageComponentsWnd.setShow.linkMember(&VAZPackageComponentsWnd::shared, &VAZPackageComponentsWnd::setShow);
    api.VAZPackageComponentsWnd.setShow_EventGacha.linkMember(&VAZPackageComponentsWnd::shared,
                                                              &VAZPackageComponentsWnd::setShow_EventGacha);
    api.VAZComponentsWnd.setShow.linkMember(&VAZComponentsWnd::shared, &VAZComponentsWnd::setShow);

    // The exit check makes the ad manager when it is not there yet.
    api.ZQAd.isAdMobFullscreenView.link(
        [](uint32_t since) { return ZQAd::getShareLocalizaion()->isAdMobFullscreenView(since, 0); });
    // This query uses existing() so that asking about the lock does not create the ad manager. No
    // manager counts as not locked.
    api.ZQAd.getGameInitLock.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad && ad->getGameInitLock();
    });

    // The answer check hands the cool times to the ad manager, made when it is not there yet.
    api.ZQAd.fnSettingAdmobFullScreanCoolTime.link([](rapidxml::xml_node<char>* adi, bool atLogin) {
        ZQAd::getShareLocalizaion()->fnSettingAdmobFullScreanCoolTime(adi, atLogin);
    });
    // The secret garden entries go through the creating accessor, so even a plain read brings the
    // manager into being. Reads and the increment thus work on the same object, whichever comes
    // first.
    api.ZQAd.getSecretGardenTime.link([] { return ZQAd::getShareLocalizaion()->getSecretGardenTime(); });
    api.ZQAd.getSecretGardenCount.link([] { return ZQAd::getShareLocalizaion()->getSecretGardenCount(); });
    api.ZQAd.addSecretGardenCount.link([] { ZQAd::getShareLocalizaion()->addSecretGardenCount(); });
    // The guest manager's order ads read and write the same manager.
    api.ZQAd.fnApplyCafeOrder.link(
        [](rapidxml::xml_node<char>* cafeOrder) { ZQAd::getShareLocalizaion()->fnApplyCafeOrder(cafeOrder); });
    api.ZQAd.getCoolTime.link([] { return ZQAd::getShareLocalizaion()->getCoolTime(); });
    api.ZQAd.getViewCount.link([] { return ZQAd::getShareLocalizaion()->getViewCount(); });
    api.ZQAd.getDailyLimit.link([] { return ZQAd::getShareLocalizaion()->getDailyLimit(); });
    api.ZQAd.setLastOrderAdTime.link([](uint32_t seconds) { ZQAd::getShareLocalizaion()->setLastOrderAdTime(seconds); });
    api.ZQAd.fnUnityAdsSecretGardenInfoInit.link(
        [](int count, int end) { ZQAd::getShareLocalizaion()->fnUnityAdsSecretGardenInfoInit(count, end); });
    api.ZQAd.fnADCheck.link([](bool noRefresh) { return ZQAd::getShareLocalizaion()->fnADCheck(noRefresh); });
    api.ZQAd.fnADShow.link([](engine::Ref* target, engine::SEL_CallFunc callback) {
        ZQAd::getShareLocalizaion()->fnADShow(target, callback);
    });
    // From here the ad queries use existing() again and do not create the manager. Without one,
    // the kind is passed on to the absent answer of the entry.
    api.ZQAd.fnUnityAdsCafeOrderRewardCount.link([](int kind) {
        ZQAd* ad = ZQAd::existing();
        return ad ? ad->fnUnityAdsCafeOrderRewardCount(kind) : shopApi().ZQAd.fnUnityAdsCafeOrderRewardCount.absent(kind);
    });
    api.ZQAd.getLastOrderAdTime.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad ? ad->getLastOrderAdTime() : shopApi().ZQAd.getLastOrderAdTime.absent();
    });
    // The value without a manager is a literal 0 here, while the neighbouring entries take theirs
    // from absent().
    api.ZQAd.getLog.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad ? ad->getLog() : 0;
    });
    api.ZQAd.getMinLevel.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad ? ad->getMinLevel() : shopApi().ZQAd.getMinLevel.absent();
    });
    // The balloon entries are bound through existing(), so none of them asks for a manager to be
    // created. The lambdas among them ignore the call when there is none.
    api.ZQBollonAdMgr.create_baloon_ad.linkMember(&ZQBollonAdMgr::existing, &ZQBollonAdMgr::create_baloon_ad);
    api.ZQBollonAdMgr.setBallonNowShow.linkMember(&ZQBollonAdMgr::existing, &ZQBollonAdMgr::setBallonNowShow);
    api.ZQBollonAdMgr.setDayCount.link([](int count) {
        if (ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing())
            balloon->setDayCount(count);
    });
    api.ZQBollonAdMgr.fnSetBallonObj.link([](engine::Node* object) {
        if (ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing())
            balloon->fnSetBallonObj(object);
    });
    api.SNGADBallonWnd.fnShowADBallon.link([](bool show) {
        if (SNGADBallonWnd* popup = SNGADBallonWnd::shared())
            popup->fnShowADBallon(show);
    });
    api.ZQBollonAdMgr.fnSetBallonObjPos.link([] {
        if (ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing())
            balloon->fnSetBallonObjPos();
    });
    // If there is no prompt, the call ends here and neither yes nor no is invoked from this
    // lambda. A caller that waits for an answer has to allow for none coming.
    api.VAZCharge.fnChargeShow.link([](bool show, int kind, int amount, engine::Ref* target,
                                       engine::SEL_CallFuncND yes, engine::SEL_CallFuncND no) {
        if (VAZCharge* prompt = VAZCharge::shared())
            prompt->fnChargeShow(show, kind, amount, target, yes, no);
    });
    // The cell is handed on as a pointer and not copied here, so it must be valid for the call.
    // The same holds for the result and offer pointers in the next two entries.
    api.VAZNewMagicShopResultWnd.fnResultShow_GType.link([](bool show, const tagPACKAGECELL* cell, bool second) {
        if (VAZNewMagicShopResultWnd* popup = VAZNewMagicShopResultWnd::shared())
            popup->fnResultShow_GType(show, cell, second);
    });
    api.VAZNewMagicShopResultWnd.setShow_HotelGachaResult.link([](bool show, const HotelGachaItemInfo* result) {
        if (VAZNewMagicShopResultWnd* popup = VAZNewMagicShopResultWnd::shared())
            popup->setShow_HotelGachaResult(show, result);
    });
    api.VAZNewMagicShopResultWnd.setShow_HotelCouponBuyResult.link([](bool show, const HotelPetBuyInfo* offer) {
        if (VAZNewMagicShopResultWnd* popup = VAZNewMagicShopResultWnd::shared())
            popup->setShow_HotelCouponBuyResult(show, offer);
    });
    api.VAZPetHotelGachaResult_10.setPopupKind.link([](int kind) {
        if (VAZPetHotelGachaResult_10* popup = VAZPetHotelGachaResult_10::shared())
            popup->setPopupKind(kind);
    });
    // The list is passed by reference and holds pointers to the results, so both the vector and
    // the items must stay alive during the call. An empty list is passed on as it is, with no
    // check here.
    api.VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show.link(
        [](bool show, const std::vector<const HotelGachaItemInfo*>& results) {
            if (VAZPetHotelGachaResult_10* popup = VAZPetHotelGachaResult_10::shared())
                popup->fnPetHotelGachaResult10_Show(show, results);
        });
}
