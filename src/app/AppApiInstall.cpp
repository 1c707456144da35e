/*
 * Fills the application's table of call links, through which other code reaches the game layer,
 * the network-delay window, the application object and the social profile without calling them
 * directly. installAppApi installs the window rows, writes its own links and then hands the table
 * to the helpers, which link further members. The links share one piece of state, the static game
 * layer pointer, and look it up when they are called, not when they are installed. One
 * installation therefore serves whichever layer exists at the time, and a link that needs the
 * layer has to cope with a null one.
 */
#include "app/AppApi.h"

#include "app/AppWindowRows.h"
#include "app/CSNGNetworkDelayWnd.h"
#include "app/CZQGameLayer.h"
#include "app/GameApplication.h"
#include "app/JniEntryPoints.h"
#include "app/WrenfieldScene.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The shared game layer; null before it is made and after it went.
CZQGameLayer* layer() { return CZQGameLayer::_sm_SharedGameLayer; }

// What the windows and managers below the game layer ask of it besides the session states.
void linkLayerServices(AppApi::CZQGameLayerLinks& g)
{
    // The function layer is passed here, not its result. Writing layer() would fix the pointer as
    // it stands during installation, when it may be null, and would keep it after that layer is
    // gone. Where an argument or a result must be converted, a lambda does the work instead.
    g.getget_pet_cols.linkMember(layer, &CZQGameLayer::getget_pet_cols);
    g.getget_cafe_order_for_login.linkMember(layer, &CZQGameLayer::getget_cafe_order_for_login);
    g.getget_cafe_login_info.linkMember(layer, &CZQGameLayer::getget_cafe_login_info);
    g.getget_event_login_info.linkMember(layer, &CZQGameLayer::getget_event_login_info);
    g.getget_cafe_event.linkMember(layer, &CZQGameLayer::getget_cafe_event);
    g.getget_event_login_data.linkMember(layer, &CZQGameLayer::getget_event_login_data);
    g.getget_npc.linkMember(layer, &CZQGameLayer::getget_npc);
    g.getget_sys_objs_info.linkMember(layer, &CZQGameLayer::getget_sys_objs_info);
    g.getget_secret_garden_info.linkMember(layer, &CZQGameLayer::getget_secret_garden_info);
    g.getget_pet_hotel_info.linkMember(layer, &CZQGameLayer::getget_pet_hotel_info);
    g.getget_bus_order_for_login.linkMember(layer, &CZQGameLayer::getget_bus_order_for_login);
    g.getget_quest_speedy.linkMember(layer, &CZQGameLayer::getget_quest_speedy);
    g.getget_mystery_store_info_for_login.linkMember(layer, &CZQGameLayer::getget_mystery_store_info_for_login);
    g.getget_sell_stand_login_info.linkMember(layer, &CZQGameLayer::getget_sell_stand_login_info);
    g.getget_payment_history.linkMember(layer, &CZQGameLayer::getget_payment_history);
    g.setNetworkCheckAD.linkMember(layer, &CZQGameLayer::setNetworkCheckAD);
    g.setCompleteCafeOrder.linkMember(layer, &CZQGameLayer::setCompleteCafeOrder);
    g.getCompleteCafeOrder.linkMember(layer, &CZQGameLayer::getCompleteCafeOrder);
    g.setCreateSpecialOrderCheck.linkMember(layer, &CZQGameLayer::setCreateSpecialOrderCheck);
    g.getNetworkCheckAD.linkMember(layer, &CZQGameLayer::getNetworkCheckAD);
    g.setMonthlyMagnificationBuff.linkMember(layer, &CZQGameLayer::setMonthlyMagnificationBuff);
    g.getMonthlyMagnificationBuff.linkMember(layer, &CZQGameLayer::getMonthlyMagnificationBuff);
    g.setisPresent.linkMember(layer, &CZQGameLayer::setisPresent);
    g.fnFindInAppPrice.linkMember(layer, &CZQGameLayer::fnFindInAppPrice);
    g.setCreateID.linkMember(layer, &CZQGameLayer::setCreateID);
    g.getisPresent.linkMember(layer, &CZQGameLayer::getisPresent);
    g.setRewardCheck.linkMember(layer, &CZQGameLayer::setRewardCheck);
    g.getRewardCheck.linkMember(layer, &CZQGameLayer::getRewardCheck);
    g.getFavorToggle.linkMember(layer, &CZQGameLayer::getFavorToggle);
    g.getPetTalkCoolTime.linkMember(layer, &CZQGameLayer::getPetTalkCoolTime);
    g.setPetTalkCoolTime.linkMember(layer, &CZQGameLayer::setPetTalkCoolTime);
    g.setBeforeUseInfo.linkMember(layer, &CZQGameLayer::setBeforeUseInfo);
    // Without a layer the text goes to the link's own absent handler with the same argument, so
    // the caller gets that handler's answer and need not test for a layer first.
    g.fnPersianNumberChange.link([](const std::string& text) {
        return layer() ? layer()->fnPersianNumberChange(text) : appApi().CZQGameLayer.fnPersianNumberChange.absent(text);
    });
    // The layer's method takes two pointer arguments that callers of this link do not have, so
    // both go in as null. Without a layer nothing happens.
    g.AppUpdate.link([] {
        if (layer())
            layer()->AppUpdate(nullptr, nullptr);
    });
    g.getUKey.linkMember(layer, &CZQGameLayer::getUKey);
    g.CheckBadWord.linkMember(layer, &CZQGameLayer::CheckBadWord);
    g.CheckBadWordChange.linkMember(layer, &CZQGameLayer::CheckBadWordChange);
    g.setNoty.linkMember(layer, &CZQGameLayer::setNoty);
    g.getget_post_login_info.linkMember(layer, &CZQGameLayer::getget_post_login_info);
    // The setter of this pair is linked in installAppApi. Both halves have to reach the same
    // layer, or a language set there would not be the one reported here.
    g.getLanguage.linkMember(layer, &CZQGameLayer::getLanguage);
    g.getGoogleId.linkMember(layer, &CZQGameLayer::getGoogleId);
    g.setIsGoogleLogin.linkMember(layer, &CZQGameLayer::setIsGoogleLogin);
    g.getisFacebookLogin.linkMember(layer, &CZQGameLayer::getisFacebookLogin);
    g.setisFacebookLogin.linkMember(layer, &CZQGameLayer::setisFacebookLogin);
    g.fnSetRID.linkMember(layer, &CZQGameLayer::fnSetRID);
    g.SaveAllScriptInfo.linkMember(layer, &CZQGameLayer::SaveAllScriptInfo);
    g.SenReview.linkMember(layer, &CZQGameLayer::SenReview);
    g.ProfileUrlConvertDownload.linkMember(layer, &CZQGameLayer::ProfileUrlConvertDownload);
    // Handed out as a plain Node, so users of the link need not know the layer's class. The
    // pointer lasts only as long as the layer: ask again for each use instead of storing it.
    g._sm_SharedGameLayer.link([]() -> engine::Node* { return layer(); });
    // Null can mean that there is no layer or that the layer's getter returned null. A caller that
    // must tell the two apart can ask the exists link.
    g.getVersionLabel.link([]() -> engine::Node* { return layer() ? layer()->getVersionLabel() : nullptr; });
    g.newGameLayer.linkMember(layer, &CZQGameLayer::newGameLayer);
    g.newGameLayer_Delete_obj_pet_Data.linkMember(layer, &CZQGameLayer::newGameLayer_Delete_obj_pet_Data);
    g.getWrenfieldScene.link([]() -> engine::Node* { return layer() ? layer()->getWrenfieldScene() : nullptr; });
    // The link takes a base Node while the layer wants the concrete scene, so the type is checked
    // at run time. A null scene or a node of another class reaches Logininit as null; the call is
    // still made.
    g.Logininit.link([](engine::Node* scene) {
        if (layer())
            layer()->Logininit(dynamic_cast<WrenfieldScene*>(scene));
    });
}

// What the player object, the analytics log, the clock and the player's managers ask of the
// game layer: its player, the before-answer snapshot, the gate, the session states and pushes.
void linkPlayerAnswers(AppApi::CZQGameLayerLinks& g)
{
    g.getUser.linkMember(layer, &CZQGameLayer::getUser);
    g.getCafeId.linkMember(layer, &CZQGameLayer::getCafeId);
    g.getIsGoogleLogin.linkMember(layer, &CZQGameLayer::getIsGoogleLogin);
    g.getIsReset.linkMember(layer, &CZQGameLayer::getIsReset);
    // Without a layer the snapshot is kept by the absent defaults, as before any layer existed.
    g.getBeforeServerExp.linkMember(layer, &CZQGameLayer::getBeforeServerExp);
    g.setBeforeServerExp.linkMember(layer, &CZQGameLayer::setBeforeServerExp);
    g.getBeforeServerLv.linkMember(layer, &CZQGameLayer::getBeforeServerLv);
    g.setBeforeServerLv.linkMember(layer, &CZQGameLayer::setBeforeServerLv);
    g.getBeforeServerAvataHP.linkMember(layer, &CZQGameLayer::getBeforeServerAvataHP);
    g.setBeforeServerAvataHP.linkMember(layer, &CZQGameLayer::setBeforeServerAvataHP);
    // The layer takes unsigned seconds, so a negative delay is dropped before the cast: with a
    // 32-bit unsigned, -1 would become 4294967295, a push some 136 years away. Zero is handed on.
    g.fnSetLocalPushWin.link([](int kind, long seconds, const std::string& text) {
        if (layer() && seconds >= 0)
            layer()->fnSetLocalPushWin(kind, static_cast<unsigned>(seconds), text);
    });
    // With no layer the answer is true, unlike BackMyMap and FindKakaoFriend below, which then
    // answer false. With a layer the arguments and the result pass through unchanged.
    g.fnNetworkCountCheck.link([](const std::string& tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet) {
        return !layer() || layer()->fnNetworkCountCheck(tag, ignoreTruckOrder, ignoreSysObjOrder, quiet);
    });
    g.getIsLoging.linkMember(layer, &CZQGameLayer::getIsLoging);
    g.setisFriendMap.linkMember(layer, &CZQGameLayer::setisFriendMap);
    g.getbMulty.linkMember(layer, &CZQGameLayer::getbMulty);
    g.setbMulty.linkMember(layer, &CZQGameLayer::setbMulty);
    g.fnGetRID.linkMember(layer, &CZQGameLayer::fnGetRID);
    g.fnShowProgress.linkMember(layer, &CZQGameLayer::fnShowProgress);
    g.setFriend.linkMember(layer, &CZQGameLayer::setFriend);
    g.getFriend.linkMember(layer, &CZQGameLayer::getFriend);
    // The visit of a friend's cafe.
    g.FriendLoding.linkMember(layer, &CZQGameLayer::FriendLoding);
    g.getbFriendLoding.linkMember(layer, &CZQGameLayer::getbFriendLoding);
    g.getFriendHelpMe.linkMember(layer, &CZQGameLayer::getFriendHelpMe);
    g.setFriendHelpMe.linkMember(layer, &CZQGameLayer::setFriendHelpMe);
    g.setFriendFriendReq.linkMember(layer, &CZQGameLayer::setFriendFriendReq);
    g.getFriendFollow.linkMember(layer, &CZQGameLayer::getFriendFollow);
    g.setFriendFollow.linkMember(layer, &CZQGameLayer::setFriendFollow);
    g.getget_friend_login_info.linkMember(layer, &CZQGameLayer::getget_friend_login_info);
    // The pointer is read once into l, so the test and the call use the same layer.
    g.EndFriendmap.link([] {
        if (CZQGameLayer* l = layer())
            l->EndFriendmap(0);
    });
    g.BackMyMap.link([] { return layer() && layer()->BackMyMap(); });
    g.getMyCurrentmap.link([]() -> engine::Node* { return layer() ? layer()->getMyCurrentmap() : nullptr; });
    // As the notice's button calls it: with an answer.
    g.QuitApp_MustOut.link([] {
        // The callback receives its answer through a pointer. A static int stays valid after this
        // lambda returns, which a local would not; each call hands over the same address.
        static int answered = 1;
        if (CZQGameLayer* l = layer())
            l->QuitApp_MustOut(nullptr, &answered);
    });
    g.fnPetSleepCompleteTime.linkMember(layer, &CZQGameLayer::fnPetSleepCompleteTime);
    g.setCountDownExpentTime.linkMember(layer, &CZQGameLayer::setCountDownExpentTime);
    g.fnExpentComplateEffect.linkMember(layer, &CZQGameLayer::fnExpentComplateEffect);
    g.CheckChangelength.linkMember(layer, &CZQGameLayer::CheckChangelength);
    g.FindKakaoFriend.link([](const std::string& id) { return layer() && layer()->FindKakaoFriend(id); });
    // Gives the address of the list the layer's getter refers to, not a copy, so changes made
    // through it reach that list. Null means that there is no layer, which is different from an
    // empty list.
    g.getFacebookFriendInfo.link(
        []() -> engine::RefArray<engine::Ref>* { return layer() ? &layer()->getFacebookFriendInfo() : nullptr; });
    g.fnFind_Random_Friend.linkMember(layer, &CZQGameLayer::fnFind_Random_Friend);
    g.fnTruckOrderPushRegist.linkMember(layer, &CZQGameLayer::fnTruckOrderPushRegist);
    g.fnProductCompletedPushRegist.linkMember(layer, &CZQGameLayer::fnProductCompletedPushRegist);
    g.fnAvataHPPushRegist.linkMember(layer, &CZQGameLayer::fnAvataHPPushRegist);
    g.fnPetTalkAction.linkMember(layer, &CZQGameLayer::fnPetTalkAction);
    g.getMemorySizeCheck.linkMember(layer, &CZQGameLayer::getMemorySizeCheck);
    g.setStock_truck_order_Check.linkMember(layer, &CZQGameLayer::setStock_truck_order_Check);
    g.setStock_sys_obj_order.linkMember(layer, &CZQGameLayer::setStock_sys_obj_order);
    g.setStock_sys_obj_order_obj_type.linkMember(layer, &CZQGameLayer::setStock_sys_obj_order_obj_type);
    // The layer's value is widened to int for callers. Without a layer the answer is 0, which by
    // itself does not show that a layer is missing.
    g.getFocusIndex.link([] { return layer() ? static_cast<int>(layer()->getFocusIndex()) : 0; });
    // The index has to fit a char or it changes on the way: with eight bits, 300 would arrive as
    // 44.
    g.setFocusIndex.link([](int index) {
        if (layer())
            layer()->setFocusIndex(static_cast<char>(index));
    });
    g.setLogOutCafeID.linkMember(layer, &CZQGameLayer::setLogOutCafeID);
    g.getTileChangeConnectCheck.linkMember(layer, &CZQGameLayer::getTileChangeConnectCheck);
    g.setTileChangeConnectCheck.linkMember(layer, &CZQGameLayer::setTileChangeConnectCheck);
    g.SetObjectRotate.linkMember(layer, &CZQGameLayer::SetObjectRotate);
    g.SetObjectPut.linkMember(layer, &CZQGameLayer::SetObjectPut);
    g.setTouchEnabled.link([](bool on) {
        if (layer())
            layer()->setTouchEnabled(on);
    });
    g.getCurrentMap.link([]() -> engine::Node* { return layer() ? layer()->getCurrentMap() : nullptr; });
    // Without a layer the child is attached to nothing and stays with the caller, so a call to
    // this link is no proof that the node has a parent.
    g.addChild.link([](engine::Node* child, int z) {
        if (layer())
            layer()->addChild(child, z);
    });
}

// The profile the platform sign-in left on the game layer.
void linkSocialProfile(AppApi::UserFacebookDataLinks& p)
{
    // The profile is looked up inside each call, so a sign-in that happens after installation is
    // seen. The links below capture this helper by value because they outlive the function; a
    // reference to the local would dangle.
    auto profile = []() -> UserFacebookData* { return layer() ? layer()->getFacebookUserData() : nullptr; };
    // A missing layer and a missing profile both give an empty string, here and in the two links
    // below, so callers need only one test.
    p.getFacebookId.link([profile] { return profile() ? profile()->getFacebookId() : std::string(); });
    p.getFacebookName.link([profile] { return profile() ? profile()->getFacebookName() : std::string(); });
    p.getFacebookUrl.link([profile] { return profile() ? profile()->getFacebookUrl() : std::string(); });
}

} // namespace

// No game layer has to exist yet: linking stores functions to be called later, so this can run
// before the first layer is made, and a later layer needs no second call.
void installAppApi()
{
    AppApi& api = appApi();
    installAppWindowRows();

    // Each call finds the shared game layer anew; a gone layer answers the absent default.
    AppApi::CZQGameLayerLinks& g = api.CZQGameLayer;
    // Lets a caller tell a real answer from a default one: a false or 0 from another link can look
    // the same whether the layer said it or was missing.
    g.exists.link([] { return layer() != nullptr; });
    g.getCountDownExpentTime.linkMember(layer, &CZQGameLayer::getCountDownExpentTime);
    g.fnExpentTimeStart.linkMember(layer, &CZQGameLayer::fnExpentTimeStart);
    g.getNeedExpentTime.linkMember(layer, &CZQGameLayer::getNeedExpentTime);
    g.setNetworkTimer.linkMember(layer, &CZQGameLayer::setNetworkTimer);
    g.setBeforeServerFruite.linkMember(layer, &CZQGameLayer::setBeforeServerFruite);
    g.setBeforeServerPetBox.linkMember(layer, &CZQGameLayer::setBeforeServerPetBox);
    g.setBeforFavorStamp.linkMember(layer, &CZQGameLayer::setBeforFavorStamp);
    g.getBeforFavorStamp.linkMember(layer, &CZQGameLayer::getBeforFavorStamp);
    g.getget_favor_landmark.linkMember(layer, &CZQGameLayer::getget_favor_landmark);
    g.fnShowProgress_On.linkMember(layer, &CZQGameLayer::fnShowProgress_On);
    g.getbInitEnd.linkMember(layer, &CZQGameLayer::getbInitEnd);
    g.setShowDaily.linkMember(layer, &CZQGameLayer::setShowDaily);
    g.getShowDaily.linkMember(layer, &CZQGameLayer::getShowDaily);
    // The world view's script step, on the view the layer shows.
    g.fnToLandMark.link([] {
        // The view is null in three cases, and all of them end in doing nothing: no layer, a layer
        // without a current map, and a map that is not a VAZPanZoomLayer.
        if (auto* view = layer() ? dynamic_cast<VAZPanZoomLayer*>(layer()->getCurrentMap()) : nullptr)
            view->fnToLandMark(nullptr, nullptr);
    });
    // The arguments are numbers of localized texts, not the texts themselves. The link only puts
    // up the message box; the layer's method of the same name is passed along as the box's
    // callback.
    g.QuitApp_For_Network.link([](int titleText, int bodyText) {
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        // Both are needed: the controller makes the box, and the layer is the target of its
        // callback.
        if (!layer() || !ui)
            return;
        CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        // Without the text table the box still appears, with empty strings. The results are held
        // in named strings because c_str() points into them and must stay valid for the whole call
        // below.
        const std::string title = texts ? texts->getLocalizationText(titleText) : std::string();
        const std::string body = texts ? texts->getLocalizationText(bodyText) : std::string();
        ui->VAZMessageBox(title.c_str(), body.c_str(), 0, layer(),
                          engine::callfuncND_selector(&CZQGameLayer::QuitApp_For_Network), 0, 0, nullptr, nullptr,
                          nullptr);
    });
    g.getisFriendMap.linkMember(layer, &CZQGameLayer::getisFriendMap);
    // The layer's value is cast to int for the link's result. As this is a lambda and not a
    // linkMember line, it has to ask the absent handler for the default itself.
    g.getAttendanceKind.link([] {
        return layer() ? static_cast<int>(layer()->getAttendanceKind()) : appApi().CZQGameLayer.getAttendanceKind.absent();
    });
    g.getDailyMissionUpdate.linkMember(layer, &CZQGameLayer::getDailyMissionUpdate);
    g.setDailyMissionUpdate.linkMember(layer, &CZQGameLayer::setDailyMissionUpdate);
    g.getAttendanceIndex.link([] {
        return layer() ? static_cast<int>(layer()->getAttendanceIndex()) : appApi().CZQGameLayer.getAttendanceIndex.absent();
    });
    g.getAttendanceLog.linkMember(layer, &CZQGameLayer::getAttendanceLog);
    g.getCreateObjectCnt.linkMember(layer, &CZQGameLayer::getCreateObjectCnt);
    g.setCreateObjectCnt.linkMember(layer, &CZQGameLayer::setCreateObjectCnt);
    g.getSleepModeTimeCal.linkMember(layer, &CZQGameLayer::getSleepModeTimeCal);
    g.setSleepModeTimeCal.linkMember(layer, &CZQGameLayer::setSleepModeTimeCal);
    g.getStartIntro.linkMember(layer, &CZQGameLayer::getStartIntro);
    g.setCountry.linkMember(layer, &CZQGameLayer::setCountry);
    g.getCountry.linkMember(layer, &CZQGameLayer::getCountry);
    g.setLanguage.linkMember(layer, &CZQGameLayer::setLanguage);
    g.IsShowFacebookLoginPage.linkMember(layer, &CZQGameLayer::IsShowFacebookLoginPage);
    g.getBuildType.linkMember(layer, &CZQGameLayer::getBuildType);

    api.CSNGNetworkDelayWnd.fnShowConnectFail.link([] {
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        // The window is looked up by its slot at the moment a failure is reported. If the
        // controller or the window is missing, the call ends quietly.
        if (auto* window = ui ? ui->getWndAs<CSNGNetworkDelayWnd>(WndSlot::NetworkDelayWnd) : nullptr)
            window->fnShowConnectFail();
    });

    api.GameApplication.fnNetworkLog.link(
        [](const std::string& category, const std::string& action, const std::string& detail) {
            // The pointers from c_str() hold only while this call runs, so a receiver that keeps a
            // text longer has to copy it. Without an application object the entry is dropped.
            if (GameApplication* app = sharedGameApplication())
                app->fnNetworkLog(category.c_str(), action.c_str(), detail.c_str());
        });

    // The helpers and the lines above link different members, so their order makes no difference.
    // Keep it that way by linking each member in one place only.
    linkLayerServices(api.CZQGameLayer);
    linkPlayerAnswers(api.CZQGameLayer);
    linkSocialProfile(api.UserFacebookData);
}
