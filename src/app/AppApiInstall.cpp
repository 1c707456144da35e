#include "app/AppApi.h"

#include "app/AppWindowRows.h"
#include "app/CZQGameLayer.h"
#include "app/GameApplication.h"
#include "app/JniEntryPoints.h"
#include "app/WrenfieldScene.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQWndControler.h"

namespace {

// The shared game layer; null before it is made and after it went.
CZQGameLayer* layer() { return CZQGameLayer::_sm_SharedGameLayer; }

// What the windows and managers below the game layer ask of it besides the session states.
void linkLayerServices(AppApi::GameLayer& g)
{
    g.setNetworkCheckAD.link([](bool v) {
        if (layer())
            layer()->setNetworkCheckAD(v);
    });
    g.getNetworkCheckAD.link([] { return layer() && layer()->getNetworkCheckAD(); });
    g.setMonthlyMagnificationBuff.link([](int v) {
        if (layer())
            layer()->setMonthlyMagnificationBuff(v);
    });
    g.setisPresent.link([](bool v) {
        if (layer())
            layer()->setisPresent(v);
    });
    g.setRewardCheck.link([](bool v) {
        if (layer())
            layer()->setRewardCheck(v);
    });
    g.fnPersianNumberChange.link([](const std::string& text) {
        return layer() ? layer()->fnPersianNumberChange(text) : appApi().CZQGameLayer.fnPersianNumberChange.absent(text);
    });
    g.AppUpdate.link([] {
        if (layer())
            layer()->AppUpdate(nullptr, nullptr);
    });
    g.getUKey.link([] { return layer() ? layer()->getUKey() : std::string(); });
    g.getLanguage.link([] { return layer() ? layer()->getLanguage() : std::string(); });
    g.getGoogleId.link([] { return layer() ? layer()->getGoogleId() : std::string(); });
    g.setIsGoogleLogin.link([](bool v) {
        if (layer())
            layer()->setIsGoogleLogin(v);
    });
    g.getisFacebookLogin.link([] { return layer() && layer()->getisFacebookLogin(); });
    g.setisFacebookLogin.link([](bool v) {
        if (layer())
            layer()->setisFacebookLogin(v);
    });
    g.fnSetRID.link([](bool send) {
        if (layer())
            layer()->fnSetRID(send);
    });
    g.SaveAllScriptInfo.link([] { return layer() && layer()->SaveAllScriptInfo(); });
    g._sm_SharedGameLayer.link([]() -> engine::Node* { return layer(); });
    g.getVersionLabel.link([]() -> engine::Node* { return layer() ? layer()->getVersionLabel() : nullptr; });
    g.newGameLayer.link([](bool fullLogout) {
        if (layer())
            layer()->newGameLayer(fullLogout);
    });
    g.newGameLayer_Delete_obj_pet_Data.link([] {
        if (layer())
            layer()->newGameLayer_Delete_obj_pet_Data();
    });
    g.getWrenfieldScene.link([]() -> engine::Node* { return layer() ? layer()->getWrenfieldScene() : nullptr; });
    g.Logininit.link([](engine::Node* scene) {
        if (layer())
            layer()->Logininit(dynamic_cast<WrenfieldScene*>(scene));
    });
}

// What the player object, the analytics log, the clock and the player's managers ask of the
// game layer: its player, the before-answer snapshot, the gate, the session states and pushes.
void linkPlayerAnswers(AppApi::GameLayer& g)
{
    g.getUser.link([]() -> CSNGUser* { return layer() ? layer()->getUser() : nullptr; });
    g.getCafeId.link([] { return layer() ? layer()->getCafeId() : 0L; });
    g.getIsGoogleLogin.link([] { return layer() && layer()->getIsGoogleLogin(); });
    g.getIsReset.link([] { return layer() && layer()->getIsReset(); });
    // Without a layer the snapshot is kept by the absent defaults, as before any layer existed.
    g.getBeforeServerExp.link(
        [] { return layer() ? layer()->getBeforeServerExp() : appApi().CZQGameLayer.getBeforeServerExp.absent(); });
    g.setBeforeServerExp.link([](int v) {
        if (layer())
            layer()->setBeforeServerExp(v);
        else
            appApi().CZQGameLayer.setBeforeServerExp.absent(v);
    });
    g.getBeforeServerLv.link(
        [] { return layer() ? layer()->getBeforeServerLv() : appApi().CZQGameLayer.getBeforeServerLv.absent(); });
    g.setBeforeServerLv.link([](int v) {
        if (layer())
            layer()->setBeforeServerLv(v);
        else
            appApi().CZQGameLayer.setBeforeServerLv.absent(v);
    });
    g.getBeforeServerAvataHP.link([] {
        return layer() ? layer()->getBeforeServerAvataHP() : appApi().CZQGameLayer.getBeforeServerAvataHP.absent();
    });
    g.setBeforeServerAvataHP.link([](int v) {
        if (layer())
            layer()->setBeforeServerAvataHP(v);
        else
            appApi().CZQGameLayer.setBeforeServerAvataHP.absent(v);
    });
    g.fnSetLocalPushWin.link([](int kind, long seconds, const std::string& text) {
        if (layer() && seconds >= 0)
            layer()->fnSetLocalPushWin(kind, static_cast<unsigned>(seconds), text);
    });
    g.fnNetworkCountCheck.link([](const std::string& tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet) {
        return !layer() || layer()->fnNetworkCountCheck(tag, ignoreTruckOrder, ignoreSysObjOrder, quiet);
    });
    g.getIsLoging.link([] { return layer() && layer()->getIsLoging(); });
    g.setisFriendMap.link([](bool v) {
        if (layer())
            layer()->setisFriendMap(v);
    });
    g.getbMulty.link([] { return layer() && layer()->getbMulty(); });
    g.fnShowProgress.link([](bool show) {
        if (layer())
            layer()->fnShowProgress(show);
    });
    g.setFriend.link([](engine::Node* node) {
        if (layer())
            layer()->setFriend(node);
    });
    g.FindKakaoFriend.link([](const std::string& id) { return layer() && layer()->FindKakaoFriend(id); });
    g.getFacebookFriendInfo.link(
        []() -> engine::RefArray<engine::Ref>* { return layer() ? &layer()->getFacebookFriendInfo() : nullptr; });
    g.fnFind_Random_Friend.link([](bool fromLogin) {
        if (layer())
            layer()->fnFind_Random_Friend(fromLogin);
    });
    g.fnTruckOrderPushRegist.link([] {
        if (layer())
            layer()->fnTruckOrderPushRegist();
    });
    g.setStock_truck_order_Check.link([](bool v) {
        if (layer())
            layer()->setStock_truck_order_Check(v);
    });
    g.setStock_sys_obj_order.link([](bool v) {
        if (layer())
            layer()->setStock_sys_obj_order(v);
    });
    g.setStock_sys_obj_order_obj_type.link([](int type) {
        if (layer())
            layer()->setStock_sys_obj_order_obj_type(type);
    });
    g.getFocusIndex.link([] { return layer() ? static_cast<int>(layer()->getFocusIndex()) : 0; });
    g.setFocusIndex.link([](int index) {
        if (layer())
            layer()->setFocusIndex(static_cast<char>(index));
    });
    g.setLogOutCafeID.link([](int cafeId) {
        if (layer())
            layer()->setLogOutCafeID(cafeId);
    });
    g.getCurrentMap.link([]() -> engine::Node* { return layer() ? layer()->getCurrentMap() : nullptr; });
    g.addChild.link([](engine::Node* child, int z) {
        if (layer())
            layer()->addChild(child, z);
    });
}

// The profile the platform sign-in left on the game layer.
void linkSocialProfile(AppApi::UserFacebookDataLinks& p)
{
    auto profile = []() -> UserFacebookData* { return layer() ? layer()->getFacebookUserData() : nullptr; };
    p.getFacebookId.link([profile] { return profile() ? profile()->getFacebookId() : std::string(); });
    p.getFacebookName.link([profile] { return profile() ? profile()->getFacebookName() : std::string(); });
    p.getFacebookUrl.link([profile] { return profile() ? profile()->getFacebookUrl() : std::string(); });
}

} // namespace

void installAppApi()
{
    AppApi& api = appApi();
    installAppWindowRows();

    // Each call finds the shared game layer anew; a gone layer answers the absent default.
    AppApi::GameLayer& g = api.CZQGameLayer;
    g.exists.link([] { return layer() != nullptr; });
    g.getCountDownExpentTime.link([] { return layer() ? layer()->getCountDownExpentTime() : 0; });
    g.setNetworkTimer.link([](unsigned seconds) {
        if (layer())
            layer()->setNetworkTimer(seconds);
    });
    g.setBeforeServerFruite.link([](int count) {
        if (layer())
            layer()->setBeforeServerFruite(count);
    });
    g.setBeforeServerPetBox.link([](int count) {
        if (layer())
            layer()->setBeforeServerPetBox(count);
    });
    g.setBeforFavorStamp.link([](int count) {
        if (layer())
            layer()->setBeforFavorStamp(count);
    });
    g.fnShowProgress_On.link([] {
        if (layer())
            layer()->fnShowProgress_On();
    });
    g.getbInitEnd.link([] { return layer() && layer()->getbInitEnd(); });
    g.setShowDaily.link([](bool show) {
        if (layer())
            layer()->setShowDaily(show);
    });
    g.QuitApp_For_Network.link([](int titleText, int bodyText) {
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        if (!layer() || !ui)
            return;
        CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        const std::string title = texts ? texts->getLocalizationText(titleText) : std::string();
        const std::string body = texts ? texts->getLocalizationText(bodyText) : std::string();
        ui->VAZMessageBox(title.c_str(), body.c_str(), 0, layer(),
                          engine::callfuncND_selector(&CZQGameLayer::QuitApp_For_Network), 0, 0, nullptr, nullptr,
                          nullptr);
    });
    g.getisFriendMap.link([] { return layer() && layer()->getisFriendMap(); });
    g.getSleepModeTimeCal.link([] { return layer() && layer()->getSleepModeTimeCal(); });
    g.setSleepModeTimeCal.link([](bool on) {
        if (layer())
            layer()->setSleepModeTimeCal(on);
    });
    g.getStartIntro.link([] { return layer() && layer()->getStartIntro(); });
    g.setCountry.link([](const std::string& country) {
        if (layer())
            layer()->setCountry(country);
    });
    g.setLanguage.link([](const std::string& language) {
        if (layer())
            layer()->setLanguage(language);
    });
    g.IsShowFacebookLoginPage.link([] {
        if (layer())
            layer()->IsShowFacebookLoginPage();
    });
    g.getBuildType.link([] { return layer() ? layer()->getBuildType() : 0; });

    api.GameApplication.fnNetworkLog.link(
        [](const std::string& category, const std::string& action, const std::string& detail) {
            if (GameApplication* app = sharedGameApplication())
                app->fnNetworkLog(category.c_str(), action.c_str(), detail.c_str());
        });

    linkLayerServices(api.CZQGameLayer);
    linkPlayerAnswers(api.CZQGameLayer);
    linkSocialProfile(api.UserFacebookData);
}
