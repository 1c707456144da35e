#pragma once
// What other subsystems may call on the application shell and the main game layer (application
// object, first scene, game layer, loading chain, login). Each call names the class and method that
// answer it and the absent default: what the game does before this subsystem holds state.
#include <cstdint>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/Link.h"

class CSNGUser;
namespace engine {
class Node;
class Ref;
}

// The before-answer snapshot while no game layer keeps it.
struct KeptBeforeAnswer {
    int exp = 0;
    int lv = 0;
    int hp = 0;
};
inline KeptBeforeAnswer& keptBefore()
{
    static KeptBeforeAnswer kept;
    return kept;
}

struct AppApi : engine::LinkTable {
    AppApi() : LinkTable("app") {}

    // CZQGameLayer: the main game layer (the shared one, while it lives).
    struct CZQGameLayerLinks : engine::LinkGroup {
        // The shared game layer exists. Absent: false.
        engine::Link<bool()> exists{this, "exists"};
        // Seconds left of the running cafe expansion. Absent: 0.
        engine::Link<int()> getCountDownExpentTime{this, "getCountDownExpentTime"};
        // The whole wait of the running cafe expansion, in seconds. Absent: 0.
        engine::Link<int()> getNeedExpentTime{this, "getNeedExpentTime"};
        // Starts the cafe expansion countdown (from the login's record, or a new expansion's
        // full wait). Absent: nothing counts down.
        engine::Link<void(bool fromLogin)> fnExpentTimeStart{this, "fnExpentTimeStart"};
        // Restarts the request time-out. Absent: nothing happens.
        engine::Link<void(unsigned seconds)> setNetworkTimer{this, "setNetworkTimer"};
        // The player's fruit, pet boxes and favour stamps before an answer is applied. Absent:
        // nothing is kept.
        engine::Link<void(int count)> setBeforeServerFruite{this, "setBeforeServerFruite"};
        engine::Link<void(int count)> setBeforeServerPetBox{this, "setBeforeServerPetBox"};
        engine::Link<void(int count)> setBeforFavorStamp{this, "setBeforFavorStamp"};
        // The stamps the player had before the last answer. Absent: 0.
        engine::Link<int()> getBeforFavorStamp{this, "getBeforFavorStamp"};
        // The kept login answer of friend/get_favor_landmark. Absent: empty, none kept.
        engine::Link<std::string()> getget_favor_landmark{this, "getget_favor_landmark"};
        // Shows the busy indicator. Absent: nothing happens.
        engine::Link<void()> fnShowProgress_On{this, "fnShowProgress_On"};
        // The first loading has ended. Absent: false.
        engine::Link<bool()> getbInitEnd{this, "getbInitEnd"};
        // Whether the daily attendance window shows. Absent: nothing happens.
        engine::Link<void(bool show)> setShowDaily{this, "setShowDaily"};
        // The daily attendance is due (the day's first entry opens the board). Absent: false.
        engine::Link<bool()> getShowDaily{this, "getShowDaily"};
        // Opens the box (title and body text ids) whose confirm quits through
        // QuitApp_For_Network; needs the window controller too. Absent: nothing opens.
        engine::Link<void(int titleText, int bodyText)> QuitApp_For_Network{this, "QuitApp_For_Network"};
        // A friend's cafe is shown. Absent: false.
        engine::Link<bool()> getisFriendMap{this, "getisFriendMap"};
        // A friend's cafe is still loading (the world view ignores touches meanwhile). Absent:
        // false, nothing is loading.
        engine::Link<bool()> getbFriendLoding{this, "getbFriendLoding"};
        // The day's attendance kind (2 and 3 enable the HUD's attendance button). Absent: 0.
        engine::Link<int()> getAttendanceKind{this, "getAttendanceKind"};
        // The daily missions changed since the window was last opened. Absent: false.
        engine::Link<bool()> getDailyMissionUpdate{this, "getDailyMissionUpdate"};
        // (called by VAZDailyMissionWnd when it opens) Marks the missions seen. Absent: not kept.
        engine::Link<void(bool on)> setDailyMissionUpdate{this, "setDailyMissionUpdate"};
        // The day's attendance day of the cycle (1 to 7) and its log text "K:%d; I:%d;". Absent: 0
        // and empty.
        engine::Link<int()> getAttendanceIndex{this, "getAttendanceIndex"};
        engine::Link<std::string()> getAttendanceLog{this, "getAttendanceLog"};
        // Schedules the next pet talk after one ended by its time limit. Absent: no further talk
        // is scheduled.
        engine::Link<void()> fnPetTalkAction{this, "fnPetTalkAction"};
        // Seconds between two pet talks, set by the server's talk rewards. Absent: 60, and
        // setting it does nothing.
        engine::Link<uint32_t()> getPetTalkCoolTime{this, "getPetTalkCoolTime", [] { return uint32_t{60}; }};
        engine::Link<void(uint32_t seconds)> setPetTalkCoolTime{this, "setPetTalkCoolTime"};
        // Keeps the player's values before a server action changes them. Absent: nothing kept.
        engine::Link<void()> setBeforeUseInfo{this, "setBeforeUseInfo"};
        // Ends the game after a desynchronised answer (the button of its notice). Absent: the game
        // goes on.
        engine::Link<void()> QuitApp_MustOut{this, "QuitApp_MustOut"};
        // A pet fell asleep: the wake-up push is set again. Absent: nothing happens.
        engine::Link<void()> fnPetSleepCompleteTime{this, "fnPetSleepCompleteTime"};
        // The expansion countdown (1: the expansion is due at once). Absent: nothing happens.
        engine::Link<void(int seconds)> setCountDownExpentTime{this, "setCountDownExpentTime"};
        // The effect of a finished map expansion. Absent: nothing shows.
        engine::Link<void()> fnExpentComplateEffect{this, "fnExpentComplateEffect"};
        // The favour marks toggle of the HUD (on when the game layer is made). Absent: true.
        engine::Link<bool()> getFavorToggle{this, "getFavorToggle", [] { return true; }};
        // The number of objects the loading chain shares its progress between. Absent: 0, and
        // nothing kept.
        engine::Link<int()> getCreateObjectCnt{this, "getCreateObjectCnt"};
        engine::Link<void(int count)> setCreateObjectCnt{this, "setCreateObjectCnt"};
        // The sleep-mode timer runs (the back key waits). Absent: false.
        engine::Link<bool()> getSleepModeTimeCal{this, "getSleepModeTimeCal"};
        engine::Link<void(bool on)> setSleepModeTimeCal{this, "setSleepModeTimeCal"};
        // The display price the platform store reported for a product code. Absent: empty.
        engine::Link<std::string(const std::string& code)> fnFindInAppPrice{this, "fnFindInAppPrice"};
        // The start intro runs (the manager-create window outlives the title). Absent: false.
        engine::Link<bool()> getStartIntro{this, "getStartIntro"};
        // The country and language the window controller starts with. Absent: not kept.
        engine::Link<void(const std::string& country)> setCountry{this, "setCountry"};
        // The player's two-letter country code. Absent: empty.
        engine::Link<std::string()> getCountry{this, "getCountry"};
        engine::Link<void(const std::string& language)> setLanguage{this, "setLanguage"};
        // Opens the in-app review. Absent: nothing happens.
        engine::Link<void()> SenReview{this, "SenReview"};
        // Opens the login choice. Absent: nothing happens.
        engine::Link<void()> IsShowFacebookLoginPage{this, "IsShowFacebookLoginPage"};
        // The build type. Absent: 0.
        engine::Link<int()> getBuildType{this, "getBuildType"};
        // The player object; absent: null (before login).
        engine::Link<CSNGUser*()> getUser{this, "getUser"};
        // The layer's own cafe id, before a player record exists; absent: 0.
        engine::Link<long()> getCafeId{this, "getCafeId"};
        // The collection progress answer kept from the login reads; absent: empty (none kept).
        engine::Link<std::string()> getget_pet_cols{this, "getget_pet_cols"};
        // The kept login answer of the guest orders; empty while none is kept.
        engine::Link<std::string()> getget_cafe_order_for_login{this, "getget_cafe_order_for_login"};
        // The kept login answers of the cafe (the avatar in CF5, the costumes in CF6) and of the
        // NPCs; empty while none is kept.
        engine::Link<std::string()> getget_cafe_login_info{this, "getget_cafe_login_info"};
        // The kept login answer of the events (the day's missions in EV1); empty while none is kept.
        engine::Link<std::string()> getget_event_login_info{this, "getget_event_login_info"};
        // The kept login answer of the cafe events (cafe/get_cafe_event); empty while none is kept.
        engine::Link<std::string()> getget_cafe_event{this, "getget_cafe_event"};
        // The kept login answer of the monthly event definitions (event/get_monthly_event_info);
        // empty while none is kept.
        engine::Link<std::string()> getget_event_login_data{this, "getget_event_login_data"};
        engine::Link<std::string()> getget_npc{this, "getget_npc"};
        // The kept login answer of the system objects' upgrade levels; absent: empty (none kept).
        engine::Link<std::string()> getget_sys_objs_info{this, "getget_sys_objs_info"};
        // The garden's login read (secret_garden/get_secret_garden_info). Absent: empty, nothing kept.
        engine::Link<std::string()> getget_secret_garden_info{this, "getget_secret_garden_info"};
        // (called by the pet hotel) The kept login read of pet_hotel/get_pet_hotel_info. Absent:
        // empty, nothing kept.
        engine::Link<std::string()> getget_pet_hotel_info{this, "getget_pet_hotel_info"};
        // The kept login answers of the tourist bus orders and of the express delivery; absent:
        // empty (none kept).
        engine::Link<std::string()> getget_bus_order_for_login{this, "getget_bus_order_for_login"};
        engine::Link<std::string()> getget_quest_speedy{this, "getget_quest_speedy"};
        // (called by CSNGMedalWnd) The kept login answer of the mystery store; absent: empty.
        engine::Link<std::string()> getget_mystery_store_info_for_login{this, "getget_mystery_store_info_for_login"};
        // The kept login answer of the sell stand (SS1 the own stand, SS3 the catalogue); absent:
        // empty (none kept).
        engine::Link<std::string()> getget_sell_stand_login_info{this, "getget_sell_stand_login_info"};
        // The kept login answer of the payment history (PAYDT, PAY); absent: empty (none kept).
        engine::Link<std::string()> getget_payment_history{this, "getget_payment_history"};
        // Signed in with the Google account; absent: false.
        engine::Link<bool()> getIsGoogleLogin{this, "getIsGoogleLogin"};
        // Reset state: the player record comes from the "Data/Org_" files; absent: false.
        engine::Link<bool()> getIsReset{this, "getIsReset"};
        // The before-answer snapshot the answer check takes and the analytics log reads; absent:
        // kept here, so a snapshot taken without a game layer still reads back.
        engine::Link<int()> getBeforeServerExp{this, "getBeforeServerExp", [] { return keptBefore().exp; }};
        engine::Link<void(int v)> setBeforeServerExp{this, "setBeforeServerExp", [](int v) { keptBefore().exp = v; }};
        engine::Link<int()> getBeforeServerLv{this, "getBeforeServerLv", [] { return keptBefore().lv; }};
        engine::Link<void(int v)> setBeforeServerLv{this, "setBeforeServerLv", [](int v) { keptBefore().lv = v; }};
        engine::Link<int()> getBeforeServerAvataHP{this, "getBeforeServerAvataHP", [] { return keptBefore().hp; }};
        engine::Link<void(int v)> setBeforeServerAvataHP{this, "setBeforeServerAvataHP",
                                                         [](int v) { keptBefore().hp = v; }};
        // A local push of a kind at now + seconds (negative seconds push nothing); absent: nothing.
        engine::Link<void(int kind, long seconds, const std::string& text)> fnSetLocalPushWin{this, "fnSetLocalPushWin"};
        // The request gate every send asks first; absent: passes (no game layer to guard).
        engine::Link<bool(const std::string& tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet)>
            fnNetworkCountCheck{this, "fnNetworkCountCheck",
                                [](const std::string&, bool, bool, bool) { return true; }};
        // Session states; absent: false.
        engine::Link<bool()> getIsLoging{this, "getIsLoging"};
        engine::Link<void(bool v)> setisFriendMap{this, "setisFriendMap"};
        engine::Link<bool()> getbMulty{this, "getbMulty"};
        // A stand load is under way: a visit waits for it; absent: nothing.
        engine::Link<void(bool v)> setbMulty{this, "setbMulty"};
        // Sends a friend the push notice of that kind and text; absent: nothing is sent.
        engine::Link<void(unsigned friendCafeId, int kind, int textId)> fnGetRID{this, "fnGetRID"};
        // The progress spinner; absent: nothing.
        engine::Link<void(bool show)> fnShowProgress{this, "fnShowProgress"};
        // The friend (a CSNGFriend node) whose cafe is shown; absent: null.
        engine::Link<engine::Node*()> getFriend{this, "getFriend"};
        // The friend node whose cafe is shown; absent: nothing.
        engine::Link<void(engine::Node* node)> setFriend{this, "setFriend"};
        // The friend-map build of a visit; absent: nothing.
        engine::Link<void()> FriendLoding{this, "FriendLoding"};
        // The friends window's badges: friends did the player a favour, requests sent, requests
        // received. Absent: false, none shows.
        engine::Link<bool()> getFriendHelpMe{this, "getFriendHelpMe"};
        engine::Link<void(bool v)> setFriendHelpMe{this, "setFriendHelpMe"};
        engine::Link<void(bool v)> setFriendFriendReq{this, "setFriendFriendReq"};
        engine::Link<bool()> getFriendFollow{this, "getFriendFollow"};
        engine::Link<void(bool v)> setFriendFollow{this, "setFriendFollow"};
        // The kept answer of the login's friend/get_friend_login_info. Absent: empty.
        engine::Link<std::string()> getget_friend_login_info{this, "getget_friend_login_info"};
        // The social-network friend id is among the signed-in player's friends; absent: false.
        engine::Link<bool(const std::string& id)> FindKakaoFriend{this, "FindKakaoFriend"};
        // The social-network friends (UserFacebookData); absent: null.
        engine::Link<engine::RefArray<engine::Ref>*()> getFacebookFriendInfo{this, "getFacebookFriendInfo"};
        // Asks the server for random visitors; absent: nothing.
        engine::Link<void(bool fromLogin)> fnFind_Random_Friend{this, "fnFind_Random_Friend"};
        // Registers the truck-arrival push; absent: nothing.
        engine::Link<void()> fnTruckOrderPushRegist{this, "fnTruckOrderPushRegist"};
        // Registers the product-complete push, due in that many seconds (only a later time than
        // the last one registered). Absent: nothing.
        engine::Link<void(int seconds)> fnProductCompletedPushRegist{this, "fnProductCompletedPushRegist"};
        // The stock and truck order flags the gate reads; absent: nothing.
        engine::Link<void(bool v)> setStock_truck_order_Check{this, "setStock_truck_order_Check"};
        engine::Link<void(bool v)> setStock_sys_obj_order{this, "setStock_sys_obj_order"};
        engine::Link<void(int type)> setStock_sys_obj_order_obj_type{this, "setStock_sys_obj_order_obj_type"};
        // The loading chain's focus step; absent: 0 (and setting it does nothing).
        engine::Link<int()> getFocusIndex{this, "getFocusIndex"};
        engine::Link<void(int index)> setFocusIndex{this, "setFocusIndex"};
        // Low memory: false loads the small background set; absent: true (the full set).
        engine::Link<bool()> getMemorySizeCheck{this, "getMemorySizeCheck", [] { return true; }};
        // Registers the avatar-HP push after an HP change; absent: nothing.
        engine::Link<void()> fnAvataHPPushRegist{this, "fnAvataHPPushRegist"};
        // The first-production script's glide to the landmark, on the shown world view; absent:
        // nothing.
        engine::Link<void()> fnToLandMark{this, "fnToLandMark"};
        // The ad flag the gate refuses on while a video runs; absent: nothing.
        engine::Link<void(bool v)> setNetworkCheckAD{this, "setNetworkCheckAD"};
        engine::Link<bool()> getNetworkCheckAD{this, "getNetworkCheckAD"};
        // The order step under way (a complete request sent; the window that takes its answer
        // clears it); the network gate stays closed while it is set. Absent: nothing is kept.
        engine::Link<void(bool v)> setCompleteCafeOrder{this, "setCompleteCafeOrder"};
        engine::Link<bool()> getCompleteCafeOrder{this, "getCompleteCafeOrder"};
        // The special order of a VIP under way. Absent: nothing is kept.
        engine::Link<void(bool v)> setCreateSpecialOrderCheck{this, "setCreateSpecialOrderCheck"};
        // The monthly magnification buff the ad settings carry; absent: nothing.
        engine::Link<void(int v)> setMonthlyMagnificationBuff{this, "setMonthlyMagnificationBuff"};
        // Which monthly point magnification applies (1 or 2, else none). Absent: 0, none.
        engine::Link<int()> getMonthlyMagnificationBuff{this, "getMonthlyMagnificationBuff"};
        // A present waits in the mailbox; absent: nothing.
        engine::Link<void(bool v)> setisPresent{this, "setisPresent"};
        // The new-cafe flag (cleared at level 5). Absent: nothing is kept.
        engine::Link<void(bool on)> setCreateID{this, "setCreateID"};
        // A present waits in the mailbox. Absent: false, as the game layer starts.
        engine::Link<bool()> getisPresent{this, "getisPresent"};
        // Whether the game-update notice was shown this run; absent: true, the notice board
        // opens the board window.
        engine::Link<bool()> getRewardCheck{this, "getRewardCheck", [] { return true; }};
        // The reward-check state of the update popup; absent: nothing.
        engine::Link<void(bool v)> setRewardCheck{this, "setRewardCheck"};
        // A name cut to a length for a balloon; absent: the name as it is.
        engine::Link<std::string(int limit, const std::string& text)> CheckChangelength{
            this, "CheckChangelength", [](int, const std::string& text) { return text; }};
        // The digit conversion of a number text in the layer's language; absent: the text as it is.
        engine::Link<std::string(const std::string& text)> fnPersianNumberChange{
            this, "fnPersianNumberChange", [](const std::string& text) { return text; }};
        // The local picture to show for a profile picture address: a file of the profile folder,
        // fetched when missing, or the default picture; `name` gets the file's path once it is in
        // place. Absent: the default picture (an outside address is never shown as a path).
        engine::Link<std::string(const char* url, std::string& name)> ProfileUrlConvertDownload{
            this, "ProfileUrlConvertDownload",
            [](const char*, std::string&) { return std::string("Data/images/aUI/profile_default_pic.png"); }};
        // The store's update page; absent: nothing.
        engine::Link<void()> AppUpdate{this, "AppUpdate"};
        // The device user key, the language setting and the Google account id; absent: empty.
        engine::Link<std::string()> getUKey{this, "getUKey"};
        // A listed bad word is in the text; absent: false.
        engine::Link<bool(const std::string& text)> CheckBadWord{this, "CheckBadWord"};
        // The first occurrence of each listed bad word in the text becomes "x"; absent: the text
        // stays.
        engine::Link<void(std::string& text)> CheckBadWordChange{this, "CheckBadWordChange"};
        // The new-notice flag; absent: not kept.
        engine::Link<void(bool on)> setNoty{this, "setNoty"};
        // The kept answer of the login's guest-book read (RSLT holding PT2); absent: empty.
        engine::Link<std::string()> getget_post_login_info{this, "getget_post_login_info"};
        engine::Link<std::string()> getLanguage{this, "getLanguage"};
        engine::Link<std::string()> getGoogleId{this, "getGoogleId"};
        // The sign-in marks; absent: false, and setting them does nothing.
        engine::Link<void(bool v)> setIsGoogleLogin{this, "setIsGoogleLogin"};
        engine::Link<bool()> getisFacebookLogin{this, "getisFacebookLogin"};
        engine::Link<void(bool v)> setisFacebookLogin{this, "setisFacebookLogin"};
        // Reports this device's push id (or that pushes are off); absent: nothing.
        engine::Link<void(bool send)> fnSetRID{this, "fnSetRID"};
        // Stores the shown cafe's scripts; absent: false (nothing stored).
        engine::Link<bool()> SaveAllScriptInfo{this, "SaveAllScriptInfo"};
        // The shared layer as a node, for taking its children down; absent: null.
        engine::Link<engine::Node*()> _sm_SharedGameLayer{this, "_sm_SharedGameLayer"};
        // The version label, which the layer's own rebuild removes; absent: null.
        engine::Link<engine::Node*()> getVersionLabel{this, "getVersionLabel"};
        // The session reset before a new login (full: the account goes too); absent: nothing.
        engine::Link<void(bool fullLogout)> newGameLayer{this, "newGameLayer"};
        engine::Link<void()> newGameLayer_Delete_obj_pet_Data{this, "newGameLayer_Delete_obj_pet_Data"};
        // The first scene the layer belongs to; absent: null.
        engine::Link<engine::Node*()> getWrenfieldScene{this, "getWrenfieldScene"};
        // The login stage on the first scene again; absent: nothing happens.
        engine::Link<void(engine::Node* scene)> Logininit{this, "Logininit"};
        // The end of a friend visit's loading, after its run-up. Absent: nothing happens.
        engine::Link<void()> EndFriendmap{this, "EndFriendmap"};
        // Back from a friend's cafe to the own one (the visit HUD's home button); false when no
        // friend's cafe is shown or one is still loading. Absent: false, nothing changes.
        engine::Link<bool()> BackMyMap{this, "BackMyMap"};
        // The player's own world view, also during a visit. Absent: null.
        engine::Link<engine::Node*()> getMyCurrentmap{this, "getMyCurrentmap"};
        // The cafe of the account that logged out; absent: nothing is kept.
        engine::Link<void(int cafeId)> setLogOutCafeID{this, "setLogOutCafeID"};
        // The world view the layer shows; absent: null.
        engine::Link<engine::Node*()> getCurrentMap{this, "getCurrentMap"};
        // Adds a node to the layer at a z order; absent: nothing (no layer to hold it).
        engine::Link<void(engine::Node* child, int z)> addChild{this, "addChild"};
        // A floor, wall or inventory placement request is in flight; absent: false, and setting
        // it does nothing.
        engine::Link<bool()> getTileChangeConnectCheck{this, "getTileChangeConnectCheck"};
        engine::Link<void(bool v)> setTileChangeConnectCheck{this, "setTileChangeConnectCheck"};
        // The placement bar's turn and put-down of the object being placed (the put-object
        // window and the world view's exchange put down too). Absent: nothing happens.
        engine::Link<void()> SetObjectRotate{this, "SetObjectRotate"};
        engine::Link<void()> SetObjectPut{this, "SetObjectPut"};
        // The layer's own touch handling (the world's touch target). Absent: nothing happens.
        engine::Link<void(bool on)> setTouchEnabled{this, "setTouchEnabled"};
    } CZQGameLayer{{this, "CZQGameLayer"}};

    // GameApplication: the application object.
    struct GameApplicationLinks : engine::LinkGroup {
        // Hands one network log record (category, action, detail) to the platform analytics.
        // Absent: nothing is sent.
        engine::Link<void(const std::string& category, const std::string& action, const std::string& detail)>
            fnNetworkLog{this, "fnNetworkLog"};
    } GameApplication{{this, "GameApplication"}};

    // CSNGNetworkDelayWnd: the window shown while a request hangs or after one failed.
    struct CSNGNetworkDelayWndLinks : engine::LinkGroup {
        // Opens the window for a request that failed, held open a moment so that the player
        // sees it. Absent: nothing opens (no game window batch yet).
        engine::Link<void()> fnShowConnectFail{this, "fnShowConnectFail"};
    } CSNGNetworkDelayWnd{{this, "CSNGNetworkDelayWnd"}};

    // UserFacebookData: the player's social-network profile kept by the game layer.
    struct UserFacebookDataLinks : engine::LinkGroup {
        // The profile's id, name and picture address; absent: empty (no social sign-in).
        engine::Link<std::string()> getFacebookId{this, "getFacebookId"};
        engine::Link<std::string()> getFacebookName{this, "getFacebookName"};
        engine::Link<std::string()> getFacebookUrl{this, "getFacebookUrl"};
    } UserFacebookData{{this, "UserFacebookData"}};
};

AppApi& appApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installAppApi();
