#pragma once
// What the loading chain asks of the subsystems that are built on top of the game layer and are
// not here yet: the pets and guests of the map, the HUD and the feature windows, the ads, the
// events and the quests. Each owner fills its entries when it lands; an empty entry is skipped
// exactly as if that object did not exist, so the chain still runs end to end without them.
#include <functional>

namespace engine {
class Node;
}

struct GameLayerLoadingHooks {
    // --- ads, right after the login reads ---------------------------------------------------
    // ZQBollonAdMgr::get_baloon_ad(true).
    std::function<void()> balloonAdGet;
    // ZQAd: get_cafe_ad_info(true), fnAppLovinInit(), setLoginCheck(true).
    std::function<void()> adCafeAdInfo;
    std::function<void()> adAppLovinInit;
    std::function<void()> adSetLoginCheck;
    // ZQAd::fnADFailLog, the last step of the end of loading.
    std::function<void()> adFailLog;

    // --- pets and map layers of the world view being filled ----------------------------------
    // VAZPanZoomLayer::initLoadinPet / initPetSetting of `map`.
    std::function<void(engine::Node* map)> initLoadinPet;
    std::function<void(engine::Node* map)> initPetSetting;
    // CZQPetMgr::set_StageObj_TakeOn of the shown map's pet manager.
    std::function<void()> petStageObjTakeOn;
    // CSNGBaseMapMgr::CheckPossbleObject(flag) of the shown map.
    std::function<void(bool flag)> baseMapCheckPossbleObject;
    // fnVisitFriendMapGetFavor(on) of the own map's interior, outside and pet managers.
    std::function<void(bool on)> visitFriendMapGetFavor;
    // VAZPanZoomLayer::fnFirstProductionEnd of `map`, the callback after the first zoom-in.
    std::function<void(engine::Node* map)> firstProductionEnd;
    // CSNGCatInnerObj::setObjEffect(effect) of the interior object `id` on layer 0 of the own map.
    std::function<void(int id, int effect)> innerObjectEffect;

    // --- guests (CZQGuestMgr) ----------------------------------------------------------------
    // A new guest manager that has read "Data/GuestData.xml"; the layer keeps and adds it. Null
    // when there is none.
    std::function<engine::Node*(const char* file)> guestMgrCreate;
    // fnFriendGrandFarCreate.
    std::function<void()> guestFriendGrandFarCreate;
    // setShowManager(true), get_cafe_order_for_login, CreateDefaultGuests and the per-frame tick.
    std::function<void()> guestLoginStart;
    // fnCreateRandOomFriend: true when the stored list made random friends.
    std::function<bool()> guestCreateRandomFriend;
    // fnBusOrderHelpAvataFriendCreate.
    std::function<void()> guestBusOrderHelpAvataCreate;
    // The bus-order helper avatar when it has no help action yet; null otherwise.
    std::function<engine::Node*()> guestHelperAvatarWithoutAction;
    // Marks the guest manager's help action as set.
    std::function<void()> guestSetHelpAction;
    // Sendserver_get_avata (only when the player has an avatar).
    std::function<void()> guestGetAvata;

    // --- favours (CSNGFavorMgr) --------------------------------------------------------------
    // Entries of the bus-order help list.
    std::function<int()> favorHelpListCount;
    // get_bus_order_for_help(true, true).
    std::function<void()> favorBusOrderForHelp;
    // fnVisitFriendBusOrderHelpInfoInit.
    std::function<void()> favorVisitHelpInfoInit;
    // The help-count request that follows the helper avatar's 30-second delay.
    std::function<void()> favorHelpCountRequest;
    // fnGetFavorLandMark(request, visit) and fnFavedInfo.
    std::function<void(bool request, bool visit)> favorGetFavorLandMark;
    std::function<void()> favorFavedInfo;

    // --- windows -----------------------------------------------------------------------------
    // CSNGTouristBusWnd: hide the order board, apply get_bus_order_for_login.
    std::function<void()> touristBusLogin;
    // CSNGSpeedyTalkWnd::get_quest_speedy_for_login.
    std::function<void()> speedyTalkLogin;
    // CSNGStoryMgr::get_story_info; CSNGDailyMission::get_cafe_daily_evnet(true).
    std::function<void()> storyGetInfo;
    std::function<void()> dailyMissionGet;
    // CSNGStandPopBuffMgr::getInstance; CSNGVillageQuestMgr::sendserver_get_quests.
    std::function<void()> standPopBuffCreate;
    std::function<void()> villageQuestGet;
    // CSNGAvataWnd: setting_NpcInfo and get_npc_info(true); Sendserver_get_avata_inven(true).
    std::function<void()> avataNpcInfo;
    std::function<void()> avataInvenGet;
    // CZQHudInfoLayer: fnPetHotelBtnAction(true), visibility, fnChangeMyPhoto, fnInAppBannerChange.
    std::function<void()> hudPetHotelBtn;
    std::function<void(bool visible)> hudSetVisible;
    std::function<void()> hudChangeMyPhoto;
    std::function<void()> hudInAppBannerChange;
    // CZQLabData's singleton is made.
    std::function<void()> labDataCreate;
    // CSNGSellStandWnd: setItemInfos(cafe id, 1) and fnGetSellStandNpcObjForLogin.
    std::function<void(long cafeId)> sellStandLogin;
    // CSNGAlbumWnd: hidden, then fnSetStory.
    std::function<void()> albumSetStory;
    // CSNGAttendanceWnd shown.
    std::function<void()> attendanceShow;
    // CSNGPetHotelWnd::sendserver_hotel_pet(true).
    std::function<void()> petHotelGet;
    // The login-time requests of the features, in the order they go out: the event manager's
    // get_cafe_event(true), the expert window's fnGetRewardExperts(true), the medal window's
    // get_card_info(true, false), the upgrade data's get_sys_objs_info(), the secret garden
    // entry's SendServer_get_secret_garden_info(false, true).
    std::function<void()> eventGetCafeEvent;
    std::function<void()> expertGetRewards;
    std::function<void()> medalGetCardInfo;
    std::function<void()> upgradeGetSysObjs;
    std::function<void()> secretGardenGetInfo;
    // Then the pet collection's get_pet_cols(true), the minimap's fnMinimapInfoSetting and the
    // in-app bonus window's setIsLogin(true) with sendserver_get_inapp_bonus_info(true).
    std::function<void()> petCollectionGet;
    std::function<void()> minimapInfoSetting;
    std::function<void()> inAppBonusLogin;
    // The friends window's get_favored_history (when the window exists).
    std::function<void()> friendsFavoredHistory;
    // CZQGameLayer::EndFriendmap: the end of a friend visit's loading, after its run-up.
    std::function<void()> endFriendmap;
    // CSNGMonthlyEventMgr::fnReadCsvFiles.
    std::function<void()> monthlyEventReadCsv;
};
