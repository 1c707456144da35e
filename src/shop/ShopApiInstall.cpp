#include "shop/ShopApi.h"

#include "shop/SNGADBallonWnd.h"
#include "shop/ShopWindowRows.h"
#include "shop/VAZCharge.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"

void installShopApi()
{
    ShopApi& api = shopApi();
    installShopWindowRows();

    // The exit check makes the ad manager when it is not there yet.
    api.ZQAd.isAdMobFullscreenView.link(
        [](uint32_t since) { return ZQAd::getShareLocalizaion()->isAdMobFullscreenView(since, 0); });
    api.ZQAd.getGameInitLock.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad && ad->getGameInitLock();
    });

    // The answer check hands the cool times to the ad manager, made when it is not there yet.
    api.ZQAd.fnSettingAdmobFullScreanCoolTime.link([](rapidxml::xml_node<char>* adi, bool atLogin) {
        ZQAd::getShareLocalizaion()->fnSettingAdmobFullScreanCoolTime(adi, atLogin);
    });
    api.ZQAd.fnADCheck.link([](bool noRefresh) { return ZQAd::getShareLocalizaion()->fnADCheck(noRefresh); });
    api.ZQAd.fnADShow.link([](engine::Ref* target, engine::SEL_CallFunc callback) {
        ZQAd::getShareLocalizaion()->fnADShow(target, callback);
    });
    api.ZQAd.getLog.link([] {
        ZQAd* ad = ZQAd::existing();
        return ad ? ad->getLog() : 0;
    });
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
    api.VAZCharge.fnChargeShow.link([](bool show, int kind, int amount, engine::Ref* target,
                                       engine::SEL_CallFuncND yes, engine::SEL_CallFuncND no) {
        if (VAZCharge* prompt = VAZCharge::shared())
            prompt->fnChargeShow(show, kind, amount, target, yes, no);
    });
}
