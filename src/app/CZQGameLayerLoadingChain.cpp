// The loading chain after the login reads: tables, the player object, the map and what stands on
// it, the windows, the guest manager, the run-up and the end of loading. One step runs a frame;
// every step that goes on schedules its successor and unschedules itself in the same call.
#include <optional>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "ui/Updata_User_Info.h"
#include "data/CZQCollectionData.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQPetData.h"
#include "data/CZQQuestAlramData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQUnlockListData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "net/CZQOrvaneLog.h"
#include "net/SettingsKeys.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/VAZMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/ZQAd.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"

namespace {

constexpr const char* kLogCategory = "start_login";
// The share of the progress the map objects and the windows fill.
constexpr float kObjectsShare = 15.0f;
// Progress stands at 10 after initUser and 35 after initMap; the objects then add their share of
// 15, up to 50 when the expected count is exact.
constexpr float kMapProgress = 35.0f;
constexpr float kUserProgress = 10.0f;
constexpr float kFullProgress = 100.0f;
// Comes after the balloon-ad checkpoint, 46, that closes the login reads.
constexpr eLOADGING_SECTION kSectionChainEnd = 47;
// Install-attribution events sent when the cafe first shows.
constexpr int kPartyTrackLogin = 1;
constexpr int kPartyTrackLoginAll = 100;
// The first zoom: its pause, length, scale and ease.
constexpr float kZoomDelay = 0.1f;
constexpr float kZoomSeconds = 1.0f;
// An absolute scale for ScaleTo, not a factor on the current one.
constexpr float kZoomScale = 0.4f;
constexpr float kZoomEaseRate = 0.4f;
// The helper avatar asks for the help count this long after the cafe shows.
constexpr float kBusHelpDelay = 30.0f;

// Gives null both for a null node and for a node of another type, so callers need only one test.
VAZPanZoomLayer* worldView(engine::Node* node) { return dynamic_cast<VAZPanZoomLayer*>(node); }

} // namespace

// Starts the chain. A retry runs the whole step, so the effect pack is read again before the table
// is tried once more.
void CZQGameLayer::initObject(float dt)
{
    (void)dt;
    const auto self = engine::schedule_selector(&CZQGameLayer::initObject);
    CZQSprPacker::getPacker()->ReadSprGamePacker(kEffectPack, false);
    if (!ensureTable(m_pCollectionData, "Data/CollectionRewardData.xml")) {
        failStep(self, "Data/CollectionRewardData.xml");
        return;
    }
    nextStep(self, engine::schedule_selector(&CZQGameLayer::initPetData));
}

void CZQGameLayer::initPetData(float dt)
{
    (void)dt;
    const auto self = engine::schedule_selector(&CZQGameLayer::initPetData);
    // The pet table itself was loaded for the title screen; this adds names and salon data to it.
    // Their results are not tested, so only the quest table can fail this step.
    if (m_PetData) {
        m_PetData->ReadPetInitName("Data/PetInitName.xml");
        m_PetData->ReadPetSalonData("Data/SalonGrowth.csv");
    }
    if (!ensureTable(m_QuestAlramData, "Data/QuestAlram.xml")) {
        failStep(self, "Data/QuestAlram.xml");
        return;
    }
    nextStep(self, engine::schedule_selector(&CZQGameLayer::initUser));
}

void CZQGameLayer::initUser(float dt)
{
    (void)dt;
    const auto self = engine::schedule_selector(&CZQGameLayer::initUser);
    // An existing player object is kept as it is unless a reset was asked for. A reset fills the
    // same object again from the Org_UserData file instead of creating another.
    if (m_IsReset || !m_User) {
        CSNGUser* user = m_User ? m_User : CSNGUser::create();
        const char* file = m_IsReset ? "Data/Org_UserData.xml" : "Data/UserData.xml";
        if (!user->Create(file)) {
            // The player is dropped on failure, so a retry finds none and creates a new one.
            deleteUser();
            failStep(self, file);
            return;
        }
        setUser(user);
    }
    m_User->ReadAllMgr();
    // A node can have one parent only, and the player may already be a child from an earlier pass
    // or from a retry after the unlock table failed.
    if (!m_User->getParent())
        addChild(m_User);

    if (!ensureTable(m_UnlockListData, "Data/UnlockItem_ShowList.xml")) {
        failStep(self, "Data/UnlockItem_ShowList.xml");
        return;
    }
    m_LoadingProgress = kUserProgress;
    nextStep(self, engine::schedule_selector(&CZQGameLayer::initMap));
}

// Reads the map definition, attaches the current map's view hidden and works out how much progress
// each map object is worth.
void CZQGameLayer::initMap(float dt)
{
    (void)dt;
    VAZMapMgr* maps = VAZMapMgr::create();
    // Read again only when the player asks: a file that failed does not mend itself by the next frame.
    if (!maps || !maps->Create(VAZMapMgr::kDefinitionFile)) {
        failStep(engine::schedule_selector(&CZQGameLayer::initMap), VAZMapMgr::kDefinitionFile);
        return;
    }
    setMapMgr(maps);

    VAZPanZoomLayer* view = maps->getMap(m_CurrentMapIndex);
    m_CurrentMap = view;
    if (view) {
        // Added only when it is not already this layer's child. The map index doubles as the
        // child's tag.
        if (view->getParent() != this)
            addChild(view, kWorldViewZ, m_CurrentMapIndex);
        // The view stays out of sight and out of reach while it is being filled; initEnd shows it.
        view->setTouchEnabled(false);
        view->setVisible(false);
    }
    m_LoadingProgress = kMapProgress;
    // With no count known there is nothing to share the progress between.
    m_LoadingStep = m_CreateObjectCnt > 0 ? kObjectsShare / static_cast<float>(m_CreateObjectCnt) : 0.0f;
    // The map being filled is held apart from the one on display. The next steps work on it, and
    // initEnd clears it. With 60 expected objects each one is worth 15 / 60 = 0.25.
    m_LoadingMap = m_CurrentMap;
    nextStep(engine::schedule_selector(&CZQGameLayer::initMap), engine::schedule_selector(&CZQGameLayer::CreateMapObject));
    CZQOrvaneLog::instance().SendLog(kLogCategory, "initMap", "");
}

// Fills the map in a fixed order: objects, their products, machines, then the dummies outside the
// map and the pets' first set-up. A loop ends when its call returns false, and a missing map skips
// it.
void CZQGameLayer::CreateMapObject(float dt)
{
    (void)dt;
    VAZPanZoomLayer* loading = worldView(m_LoadingMap);
    // Every object within this frame; a loop rather than a call per object keeps a large cafe
    // off the stack.
    while (loading && loading->CreateMapObject())
        m_LoadingProgress += m_LoadingStep;
    while (loading && loading->Create_Obj_Product())
        m_LoadingProgress += m_LoadingStep;

    // The count is spent: m_LoadingStep was already derived from it in initMap and still serves
    // the pets, and a later initMap without a new count gets a step of 0.
    m_CreateObjectCnt = 0;
    if (loading)
        loading->InitMachine();
    if (VAZPanZoomLayer* current = worldView(m_CurrentMap))
        current->CreateMapObject_OutMap_Dummy();
    if (m_LoadingMap)
        worldApi().VAZPanZoomLayer.initLoadinPet(m_LoadingMap);
    // initUIWnd, further down the chain, sets the guest manager, so this branch serves only passes
    // that find one already there.
    if (m_GuestMgr)
        guestsApi().CZQGuestMgr.fnFriendGrandFarCreate();
    unschedule(engine::schedule_selector(&CZQGameLayer::CreateMapObject));
    // Stays true until CreateMapPet has finished, so it spans the frame between the two steps.
    m_MyLoding = true;
    schedule(engine::schedule_selector(&CZQGameLayer::CreateMapPet));

    std::string detail = "MyCafe";
    if (m_bFriendLoding) {
        auto* friendNode = dynamic_cast<CSNGFriend*>(m_Friend);
        // A friend without data is logged as cafe 0, giving "FriendMap:0" instead of a null
        // access.
        const FriendInfo* info = friendNode ? friendNode->getFriendInfo() : nullptr;
        detail = engine::formatString("FriendMap:%d", info ? static_cast<int>(info->getCafeId()) : 0);
    }
    CZQOrvaneLog::instance().SendLog(kLogCategory, "CreateMapObject", detail);
}

// Adds the pets and then splits the chain: a friend's map goes to EndFriendmap_Part1, while the
// player's own cafe goes on to the windows and the rest of the login.
void CZQGameLayer::CreateMapPet(float dt)
{
    (void)dt;
    VAZPanZoomLayer* loading = worldView(m_LoadingMap);
    while (loading && loading->CreatePet()) {
        engine::logf("PetCreate");
        m_LoadingProgress += m_LoadingStep;
    }
    if (m_LoadingMap)
        worldApi().VAZPanZoomLayer.initPetSetting(m_LoadingMap);
    // Back to zero for both branches: the friend branch counts up from here, and the window share
    // below is taken from the full 100.
    m_LoadingProgress = 0;
    unschedule(engine::schedule_selector(&CZQGameLayer::CreateMapPet));
    m_MyLoding = false;

    if (m_bFriendLoding) {
        schedule(engine::schedule_selector(&CZQGameLayer::EndFriendmap_Part1));
        return;
    }
    std::size_t pending = 0;
    if (m_WndControler) {
        m_WndControler->GameCreateWnd();
        // Counted after GameCreateWnd, so the step size reflects the windows that call has left
        // pending.
        pending = m_WndControler->getLodingUiCount();
    }
    // With 20 windows pending each is worth 100 / 20 = 5. None pending, or no controller, gives 0
    // and avoids a division by zero.
    m_LoadingStep = pending > 0 ? static_cast<float>(static_cast<int>(kFullProgress - m_LoadingProgress)) /
                                      static_cast<float>(pending)
                                : 0.0f;
    m_LoadingProgress += m_LoadingStep;
    schedule(engine::schedule_selector(&CZQGameLayer::CreateUI));
    CZQOrvaneLog::instance().SendLog(kLogCategory, "CreateMapPet", "");
}

// The loop's condition does all the work: each call handles pending windows and returns 0 when
// none is left. A call that kept returning something else would hold this frame for good.
void CZQGameLayer::CreateUI(float dt)
{
    (void)dt;
    // Every pending window within this frame.
    while (m_WndControler && m_WndControler->SetLodingUiList() != 0) {
    }
    nextStep(engine::schedule_selector(&CZQGameLayer::CreateUI), engine::schedule_selector(&CZQGameLayer::initUIWnd));
}

void CZQGameLayer::initUIWnd(float dt)
{
    (void)dt;
    engine::logf("StartinitUIWnd");
    // Without a new guest manager the old one, if there is one, stays in use and the chain goes
    // on.
    if (engine::Node* guests = guestsApi().CZQGuestMgr.create("Data/GuestData.xml")) {
        // The old manager leaves the layer before the new one is stored; afterwards the member
        // would no longer lead to it and both would remain children.
        if (m_GuestMgr && m_GuestMgr->getParent() == this)
            removeChild(m_GuestMgr, true);
        setGuestMgr(guests);
        addChild(guests);
    }
    engine::logf("Guest");
    if (m_WndControler)
        m_WndControler->DeleteLoginWnd();
    engine::logf("Delete");
    // EndFriendmap_Part2 counts up from here, so it must be zero or the run-up would be cut short.
    m_LoadingProgress = 0;
    nextStep(engine::schedule_selector(&CZQGameLayer::initUIWnd),
             engine::schedule_selector(&CZQGameLayer::EndFriendmap_Part2));
    CZQOrvaneLog::instance().SendLog(kLogCategory, "initUIWnd", "");
    fnShowProgress(false);
    engine::logf("initUIWnd");
}

// Lets the progress run up over several frames before the last step. A step of 10 would fill it in
// ten frames and hand over on the eleventh, because the frame that reaches 100 still returns.
void CZQGameLayer::EndFriendmap_Part2(float dt)
{
    (void)dt;
    if (m_LoadingProgress < kFullProgress) {
        m_LoadingProgress += kRunUpStep;
        engine::logf("EndFriendmap_Part2 1");
        return;
    }
    engine::logf("EndFriendmap_Part2 2");
    nextStep(engine::schedule_selector(&CZQGameLayer::EndFriendmap_Part2),
             engine::schedule_selector(&CZQGameLayer::initEnd));
}

// The same run-up for a visit to a friend's map, but it ends in EndFriendmap and not in initEnd,
// so the login requests made there are not sent again.
void CZQGameLayer::EndFriendmap_Part1(float dt)
{
    (void)dt;
    if (m_LoadingProgress < kFullProgress) {
        m_LoadingProgress += kRunUpStep;
        return;
    }
    unschedule(engine::schedule_selector(&CZQGameLayer::EndFriendmap_Part1));
    appApi().CZQGameLayer.EndFriendmap();
}

// Runs the pet talk now or sets a timer for it. With the last time at 1000, a cool time of 300 and
// the clock at 1200, it waits 100 seconds; from just after 1299 it runs at once.
void CZQGameLayer::startPetTalk()
{
    // Without a player record the last time counts as 0, so only the cool time itself is compared
    // with the clock.
    const UserData* record = m_User ? m_User->getUserData() : nullptr;
    const double due = (record ? record->getLastLuckyTime() : 0.0) + m_PetTalkCoolTime;
    const double now = CZQTimer::getShareLocalizaion()->ServerTime;
    if (due < now + 1) {
        fnPetTalk();
        return;
    }
    // A timer left from an earlier start is stopped first, otherwise the talk would fire twice.
    // The tag is what finds it again.
    if (engine::Action* running = getActionByTag(kPetTalkActionTag))
        stopAction(running);
    engine::Action* wait = engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(static_cast<float>(due - now)),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQGameLayer::fnPetTalk)));
    wait->setTag(kPetTalkActionTag);
    m_PetTalkAction = runAction(wait);
}

void CZQGameLayer::startBusOrderHelp()
{
    SocialApi& social = socialApi();
    // A friend value above 1 asks for that order right away. Anything else takes the path through
    // the helper avatar and its delayed request for the count.
    if (social.CZQFavorInfoAdmin.getBusOrderHelpFriend() > 1) {
        social.CZQFavorInfoAdmin.get_bus_order_for_help(true, true);
        return;
    }
    engine::Node* helper = guestsApi().CZQGuestMgr.getHelpAvataWithoutAction();
    if (!helper)
        return;
    social.CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit();
    guestsApi().CZQGuestMgr.setHelpAction();
    // The delay runs on the helper's node and not on the layer, so the request is tied to the
    // avatar that stands for it.
    helper->runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(kBusHelpDelay),
        engine::CallFunc::create([] { socialApi().CZQFavorInfoAdmin.get_bus_order_for_help_count(); })));
}

// Builds the opening zoom without running it, so the caller can append what follows. Pause and
// scaling together take 0.1 + 1.0 = 1.1 seconds.
engine::FiniteTimeAction* CZQGameLayer::firstZoom()
{
    return engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(kZoomDelay),
        engine::EaseOut::create(engine::ScaleTo::create(kZoomSeconds, kZoomScale), kZoomEaseRate));
}

void CZQGameLayer::startFirstZoom()
{
    VAZPanZoomLayer* view = worldView(m_CurrentMap);
    if (!view)
        return;
    // The view is placed before the action begins, as the zoom changes the scale only and leaves
    // the position alone.
    view->setPosition(kFirstViewPosition);
    view->setInitMapScale(false);
    // The callback is part of the view's own action, so the plain pointer it captures is the node
    // that is running it.
    engine::Node* target = view;
    view->runAction(engine::Sequence::create(firstZoom(),
                                              engine::CallFunc::create([target] {
                                                  worldApi().VAZPanZoomLayer.fnFirstProductionEnd(target);
                                              })));
}

// Finishes the login in one call: screen and music, then guests and feature data, then input, and
// last the remaining requests. The view may be null, so each use of it is tested.
void CZQGameLayer::initEnd(float dt)
{
    (void)dt;
    GuestsApi& guests = guestsApi();
    QuestsApi& quests = questsApi();
    HudApi& hud = hudApi();
    VAZPanZoomLayer* view = worldView(m_CurrentMap);

    // Set at the start of this step, whereas m_bInitEnd turns true only after input has been
    // opened.
    m_InitEndCheck = true;
    engine::logf("initEnd1");
    if (m_VersionLabel)
        m_VersionLabel->setVisible(false);
    engine::logf("initEnd2-1");
    engine::logf("initEnd2-2");
    petsApi().CZQPetMgr.set_StageObj_TakeOn();
    engine::logf("initEnd2-3");
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
    engine::logf("initEnd2-4");

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopBackgroundMusic();
    // The music starts before the option is looked at, because the pause further down can only
    // hold back something that is already playing.
    audio.playBackgroundMusic(kMainMusic, true);
    startPetTalk();
    sendPartyTrackJNI(kPartyTrackLogin, m_UKey.c_str());
    sendPartyTrackJNI(kPartyTrackLoginAll, m_UKey.c_str());

    if (m_LoadingTipLabel)
        m_LoadingTipLabel->setVisible(false);
    if (m_LoadingTipBack)
        m_LoadingTipBack->setVisible(false);
    if (m_FriendLoadingImage) {
        m_FriendLoadingImage->removeFromParentAndCleanup(true);
        // The removal may free the image, so the pointer is cleared to keep a later pass from
        // removing it again.
        m_FriendLoadingImage = nullptr;
    }
    // The option window's music switch, shared with the application's pause and resume.
    if (CSNGOptionWnd* option = CSNGOptionWnd::shared(); option && !option->getIsBgm())
        audio.pauseBackgroundMusic();
    // Forgets touches the view had collected, so a finger held down during loading does not count
    // as part of a gesture.
    if (view)
        view->settouches({});
    // The last step has no successor. It must still leave the scheduler here, or the whole login
    // would be repeated on the next frame.
    unschedule(engine::schedule_selector(&CZQGameLayer::initEnd));
    engine::logf("initEnd3");

    // Guests and the features' login data.
    guests.CZQGuestMgr.setShowManager(true);
    guests.CZQGuestMgr.get_cafe_order_for_login();
    guests.CZQGuestMgr.CreateDefaultGuests();
    tradeApi().CSNGTouristBusWnd.get_bus_order_for_login();
    tradeApi().CSNGSpeedyTalkWnd.get_quest_speedy_for_login();
    quests.CSNGStoryMgr.get_story_info();
    quests.VAZDailyMissionWnd.get_cafe_daily_evnet(true);
    tradeApi().CSNGStandPopBuffMgr.getInstance();
    quests.CSNGVillageQuestMgr.sendserver_get_quests();
    guests.CSNGAvataWnd.setting_NpcInfo();
    guests.CSNGAvataWnd.get_npc_info(true);
    hud.CZQHudInfoLayer.fnPetHotelBtnAction(true);
    outsideApi().CZQLaboratoryData.getShareLocalizaion();
    // The running buffs and coupons of the login's mystery-store read.
    outsideApi().CZQLaboratoryData.fnRecvServerData(getget_mystery_store_info_for_login());
    // The search for a random friend goes out only when the guest manager could not create one
    // itself.
    if (!guests.CZQGuestMgr.fnCreateRandOomFriend())
        fnFind_Random_Friend(true);
    guests.CZQGuestMgr.fnBusOrderHelpAvataFriendCreate();
    // Asks the guest manager for the helper avatar, so it comes after the call above, which
    // prepares the friend side of it.
    startBusOrderHelp();

    socialApi().CZQFavorInfoAdmin.fnGetFavorLandMark(true, false);
    fnGetNoty();
    // Loading is over; the steps that use this pointer treat null as no map to fill.
    m_LoadingMap = nullptr;

    hud.CZQHudInfoLayer.setVisible(true);
    cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor(false);
    outsideApi().CSNGCatOutObjMgr.fnVisitFriendMapGetFavor(false);
    petsApi().CZQPetMgr.fnVisitFriendMapGetFavor(false);
    engine::logf("initEnd4");

    CSNGDeliveryMgr::getDeleiveryMgr()->updateBoxObj();
    // The player's record is preferred and the login's cafe id stands in without one, the same
    // rule the login reads follow.
    tradeApi().CSNGSellStandWnd.setItemInfos(
        m_User && m_User->getUserData() ? static_cast<long>(m_User->getUserData()->getCafeId()) : m_CafeId, 1);
    tradeApi().CSNGSellStandWnd.fnGetSellStandNpcObjForLogin();

    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    if (view) {
        view->setOutsideMapMode(0);
        view->setInputLock(false);
    }
    // Reverses the touch lock that Gameinit placed on the layer and the windows.
    setTouchEnabled(true);
    if (m_WndControler)
        m_WndControler->setTouchEnabled(true);
    // Until this is true fnShowProgress_On only clears its flag and returns, and the reconnect
    // callback for the network code reports that loading has not ended.
    m_bInitEnd = true;
    if (view)
        view->setInitMapScale(false);
    quests.CSNGAlbum.fnSetStory();

    // The day's first attendance plays the mascot, whose gift page hands the first entry back at
    // its close; any other login goes on to the first zoom, whose end gives the map's touches.
    if (m_ShowDaily) {
        quests.CSNGAttendanceWnd.setshow_AttendanceWnd(true);
        // The stored setting and the member are cleared together, so the next login without a
        // first attendance reads back the same state.
        writeSetting(settings_keys::kDailyMission, false);
        m_DailyMissionUpdate = false;
    } else {
        startFirstZoom();
        // On an ordinary login the stored setting decides, so a value written in an earlier
        // session carries over.
        m_DailyMissionUpdate = readSetting(settings_keys::kDailyMission);
    }

    petcareApi().CSNGPetHotelWnd.sendserver_hotel_pet(true);
    // Undoes the hiding in initMap. On an ordinary login startFirstZoom has already placed the
    // view, so it first appears at the opening position.
    if (view)
        view->setVisible(true);
    // The avatar is requested only with a player record whose sex is not -1; the inventory request
    // after it goes out either way.
    if (m_User && m_User->getUserData() && m_User->getUserData()->getSex() != -1)
        guests.CZQGuestMgr.Sendserver_get_avata();
    guests.CSNGAvataWnd.Sendserver_get_avata_inven(true);

    eventsApi().CSNGEventMgr.get_cafe_event(true);
    quests.VAZExpertWnd.fnGetRewardExperts(true);
    shopApi().CSNGMedalWnd.get_card_info(true, false);
    outsideApi().ZQUpgradeObjectData.get_sys_objs_info();
    petcareApi().CSNGSecretGardenEnterWnd.SendServer_get_secret_garden_info(false, true);
    CZQMagicCafeBuffData::getShareGameMagicShopBuff();
    petsApi().CSNGPetCollectionWnd.get_pet_cols(true);
    hud.CZQHudInfoLayer.fnChangeMyPhoto();
    CZQMiniMapAdmin::getShareLocalizaion()->fnMinimapInfoSetting();
    shopApi().CSNGInAppBonusWnd.setIsLogin(true);
    shopApi().CSNGInAppBonusWnd.sendserver_get_inapp_bonus_info(true);

    if (view)
        view->ZOrderSorting_OutObject();
    fnGetCafePackageInfo();
    fnExpentTimeStart(true);

    socialApi().CSNGNewFriendWnd.get_favored_history();
    socialApi().CZQFavorInfoAdmin.fnFavedInfo();
    eventsApi().CZQMonthEventAdmin.fnReadCsvFiles();
    // The player and the friend manager are both tested, as either may be absent without stopping
    // the login.
    if (m_User && m_User->getFriendMgr())
        m_User->getFriendMgr()->fnFacebookIDCheck();
    // Without m_Noty the effect passed is 0, so the call is made in both cases and the object gets
    // a definite state.
    cafeApi().CSNGCatInnerObjMgr.setObjEffect(kNoticeObjectId, m_Noty ? kNoticeEffect : 0);
    hud.CZQHudInfoLayer.fnInAppBannerChange();

    // Comes after the login requests above have been made, close to the end of the step.
    fnStartNetworkWatch();
    CZQConfig::instance().fnLoadingTimeCheck(kSectionChainEnd, 0);
    ZQAd::getShareLocalizaion()->fnADFailLog();
    engine::logf("### Loading Time Check 05 ###");
}
