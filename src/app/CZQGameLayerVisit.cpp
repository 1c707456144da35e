// The visit of a friend's cafe and the way home. The friend manager has kept the friend's answers;
// the layer builds a second world view from them through the map part of the loading chain, while
// the own view stays in the map manager and in the layer, hidden and asleep. Going home throws the
// friend's view away and wakes the own view again.
#include "app/CZQGameLayer.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "guests/CZQGuestMgr.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"
#include "world/CPanZoomInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// Where the loading picture of a visit stands: the middle of the 800 x 480 design screen.
constexpr engine::Point kLoadingImagePosition{400, 240};
constexpr int kLoadingImageZ = 0;
// The progress the friend's objects share, and where the visit's build starts from.
constexpr float kFriendObjectsShare = 30.0f;
constexpr float kFriendStartProgress = 15.0f;
// The NPC friend: favours on its cafe whether or not it is listed.
constexpr long kNpcFriendCafeId = 1;
// Quest demand of a friend visit, and the village quest step it counts for.
constexpr int kQuestDemandVisit = 17;
constexpr int kVillageQuestVisit = 36;
// The feature hint that follows a pet toy repair.
constexpr int kTutorialPetToyRepair = 11;
// The sell stand's mode on the way home.
constexpr int kSellStandHome = 2;

VAZPanZoomLayer* worldView(engine::Node* node) { return dynamic_cast<VAZPanZoomLayer*>(node); }

// The view's layer 0 (the main layer of a cafe); null without a map.
CSNGBaseMapLayer* firstLayer(VAZPanZoomLayer* view)
{
    CSNGBaseMapMgr* maps = view ? view->getMapMgr() : nullptr;
    return maps ? maps->getMapLayer(0) : nullptr;
}

// The view stops: no camera move (the first zoom would end by giving the sleeping view its
// touches), no touches, no pets, no depth re-sort.
void putToSleep(VAZPanZoomLayer* view)
{
    view->stopAllActions();
    view->setVisible(false);
    view->setTouchEnabled(false);
    if (CZQPetMgr* pets = CZQPetMgr::forView(view))
        pets->stopPet();
    view->setUpdateZSort(false);
    // The depth sort runs on the main thread in this engine: there is no sort worker to wait
    // for before the view sleeps or goes.
}

} // namespace

VAZPanZoomLayer* CZQGameLayer::getMyCurrentmap() const
{
    const auto* maps = dynamic_cast<const VAZMapMgr*>(m_MapMgr);
    return maps ? maps->getMap(m_CurrentMapIndex) : nullptr;
}

VAZPanZoomLayer* CZQGameLayer::makeFriendView(CPanZoomInfo* info)
{
    return VAZPanZoomLayer::create(info);
}

void CZQGameLayer::FriendLoding()
{
    if (m_FriendLoadingImage) {
        m_FriendLoadingImage->removeFromParentAndCleanup(true);
        m_FriendLoadingImage = nullptr;
    }
    if (engine::Sprite* picture = engine::Sprite::create(kFriendLoadingImage)) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(kLoadingImagePosition);
        addChild(picture, kLoadingImageZ);
        m_FriendLoadingImage = picture;
    }
    fnFristLoding();
    if (m_LoadingTipLabel && m_LoadingTipLabel->getParent() == this)
        m_LoadingTipLabel->setString(fnPersianNumberChange(m_LoadingTipLabel->getString()));
    m_bFriendLoding = true;
    schedule(engine::schedule_selector(&CZQGameLayer::ScheduleFrienfLoading));
}

void CZQGameLayer::ScheduleFrienfLoading(float dt)
{
    (void)dt;
    unschedule(engine::schedule_selector(&CZQGameLayer::ScheduleFrienfLoading));
    setFriendGameMap();
    m_LoadingProgress = kFriendStartProgress;
}

void CZQGameLayer::setFriendGameMap()
{
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    if (auto* guests = dynamic_cast<CZQGuestMgr*>(m_GuestMgr)) {
        guests->setShowManager(false);
        guests->reset(true);
    }
    // The view shown so far: the own one, or the friend's of a visit that goes on to another.
    if (VAZPanZoomLayer* shown = worldView(m_CurrentMap)) {
        putToSleep(shown);
        shown->setMapMode(VAZPanZoomLayer::kModeNormal);
    }
    dropFriendMap();
    // Only what nothing holds goes; a frame list whose frames went is read again when a sprite
    // next needs it.
    engine::removeUnusedSpriteFramesAndTextures();
    initFriendmap(0);
}

void CZQGameLayer::initFriendmap(float dt)
{
    (void)dt;
    m_NetworkWatchOn = false;

    engine::RefPtr<CPanZoomInfo> info(CPanZoomInfo::create());
    info->setIndex(kFriendMapIndex);
    const VAZPanZoomLayer* own = getMyCurrentmap();
    if (const CPanZoomInfo* mine = own ? own->getZoomInfo() : nullptr) {
        info->setMapFileName(mine->getMapFileName());
        info->setMapName(mine->getMapName());
        info->setMode(mine->getMode());
        info->setMinScale(mine->getMinScale());
        info->setMaxScale(mine->getMaxScale());
        info->setrubberEffect(mine->getrubberEffect());
    }
    dropFriendMap();

    // A view that cannot be made leaves no friend's view: the chain then builds nothing and the
    // way home stays open.
    VAZPanZoomLayer* view = makeFriendView(info.get());
    m_FriendMap = view;
    m_isFriendMap = true;
    if (view) {
        addChild(view, kWorldViewZ, kFriendMapIndex);
        view->setVisible(false);
    } else {
        engine::logf("initFriendmap: the friend's view could not be made");
    }

    auto* guests = dynamic_cast<CZQGuestMgr*>(m_GuestMgr);
    if (guests) {
        guests->reset(true);
        guests->fnFriendGrandFarRemove();
    }
    m_CurrentMap = view;
    m_LoadingMap = view;
    // Without a count there is nothing to share the progress between.
    m_LoadingStep = m_CreateObjectCnt > 0 ? kFriendObjectsShare / static_cast<float>(m_CreateObjectCnt) : 0.0f;
    m_FriendMapHold = view;

    setTouchEnabled(false);
    if (m_WndControler)
        m_WndControler->setTouchEnabled(false);
    if (view)
        view->setTouchEnabled(false);
    if (guests)
        guests->unschedule(engine::schedule_selector(&CZQGuestMgr::tick));
    schedule(engine::schedule_selector(&CZQGameLayer::CreateMapObject));
    unschedule(engine::schedule_selector(&CZQGameLayer::initMap));
}

void CZQGameLayer::EndFriendmap(float dt)
{
    (void)dt;
    unschedule(engine::schedule_selector(&CZQGameLayer::EndFriendmap));
    socialApi().CSNGFriendvisit.setVisible(true);

    VAZPanZoomLayer* view = worldView(m_FriendMap);
    auto* guests = dynamic_cast<CZQGuestMgr*>(m_GuestMgr);
    if (view) {
        view->setVisible(true);
        if (CSNGBaseMapMgr* maps = view->getMapMgr())
            maps->CheckPossbleObject(false);
        if (guests)
            guests->setShowManager(true);
    }
    m_NetworkWatchOn = true;
    if (m_LoadingTipLabel)
        m_LoadingTipLabel->setVisible(false);
    if (m_LoadingTipBack)
        m_LoadingTipBack->setVisible(false);

    CZQPetMgr* pets = CZQPetMgr::forView(view);
    if (pets)
        pets->set_StageObj_TakeOn();
    m_FriendMapHold = nullptr;
    m_LoadingMap = nullptr;

    if (guests && view) {
        guests->get_cafe_order_for_BackMyMap();
        guests->CreateDefaultGuests();
        const auto tick = engine::schedule_selector(&CZQGuestMgr::tick);
        if (!guests->isScheduled(tick))
            guests->schedule(tick);
    }

    setTouchEnabled(true);
    if (m_WndControler)
        m_WndControler->setTouchEnabled(true);

    const auto* visited = dynamic_cast<CSNGFriend*>(m_Friend);
    const FriendInfo* record = visited ? visited->getFriendInfo() : nullptr;
    const long friendCafe = record ? static_cast<long>(record->getCafeId()) : 0;
    if (view) {
        view->setTouchEnabled(true);
        view->settouches({});
        // A new view starts locked; as at the own cafe's loading end, the lock lifts now, or the
        // first tap on the friend's map would be lost.
        view->setInputLock(false);
        view->setPosition(kFirstViewPosition);
        const engine::Point anchor = view->getAnchorPoint();
        engine::logf("### anc = x = %f, y = %f ###", static_cast<double>(anchor.x), static_cast<double>(anchor.y));
        view->setInitMapScale(false);
        view->runAction(firstZoom());

        outsideApi().ZQUpgradeObjectData.friend_get_sys_objs_info(friendCafe);
        CSNGBaseMapLayer* layer0 = firstLayer(view);
        CSNGCatInnerObjMgr* inner = cafe_layers::of(layer0);
        const CSNGFriendMgr* friends = m_User ? m_User->getFriendMgr() : nullptr;
        const bool listed = friends && friends->fnGetFriendForLogin(static_cast<int32_t>(friendCafe));
        if (listed || friendCafe == kNpcFriendCafeId) {
            if (inner)
                inner->fnVisitFriendMapGetFavor(true);
            if (CSNGCatOutObjMgr* outer = outside_layers::of(layer0))
                outer->fnVisitFriendMapGetFavor(true);
        } else if (inner) {
            inner->fnVisitNotFriendMap();
        }
        socialApi().CZQFavorInfoAdmin.fnGetFavorLandMark(true, true);
        if (pets)
            pets->fnVisitFriendMapGetFavor(true);
        tradeApi().CSNGTouristBusWnd.setShow_BusOrderBoard(false);
        tradeApi().CSNGTouristBusWnd.get_bus_order(true, true);
    }
    uiApi().CZQWndControler.SellStand_visibel();

    m_bFriendLoding = false;
    uiApi().CZQWndControler.ChangeStateObjectInfoWnd(nullptr, 0);
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    engine::removeUnusedSpriteFramesAndTextures();

    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kQuestDemandVisit);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestVisit, 0, 0, 0, 0, 0, 0, 0);
    if (guests)
        guests->setShow_FriendAvata(true);
    fnShowProgress(false);

    if (const CSNGCatInnerObjMgr* inner = cafe_layers::of(firstLayer(view)))
        if (CSNGCatInnerObj* notice = inner->getInnerObj_atId(kNoticeObjectId))
            notice->SetObjEffect(kNoticeEffect);
    if (m_FriendLoadingImage) {
        m_FriendLoadingImage->removeFromParentAndCleanup(true);
        m_FriendLoadingImage = nullptr;
    }
}

void CZQGameLayer::EndFriendmap_Part4(float dt)
{
    (void)dt;
    // The visit's last step has nothing left to do; it only leaves the schedule.
    unschedule(engine::schedule_selector(&CZQGameLayer::EndFriendmap_Part4));
}

void CZQGameLayer::dropFriendMap()
{
    if (!m_FriendMap)
        return;
    // Alive until every field has let go of it.
    const engine::RefPtr<engine::Node> going(m_FriendMap);
    if (VAZPanZoomLayer* view = worldView(m_FriendMap)) {
        view->stopAllActions();
        putToSleep(view);
        view->settouches({});
        view->ChangeBackGround_Parent(nullptr);
        // The effects the view hung on the layer go with it.
        for (engine::Node* effect : {static_cast<engine::Node*>(view->getBreedResult()),
                                     static_cast<engine::Node*>(view->getBackGroundBG())})
            if (effect && effect->getParent() == this)
                removeChild(effect, true);
    }
    // The manager and the avatar stand on the shown view; they outlive it, so they leave it
    // before its removal cleans up everything on it.
    if (auto* guests = dynamic_cast<CZQGuestMgr*>(m_GuestMgr)) {
        guests->fnFriendGrandFarRemove();
        guests->setShowManager(false);
    }
    if (m_FriendMap->getParent())
        m_FriendMap->removeFromParentAndCleanup(true);
    if (m_CurrentMap == m_FriendMap)
        m_CurrentMap = nullptr;
    if (m_LoadingMap == m_FriendMap)
        m_LoadingMap = nullptr;
    m_FriendMap = nullptr;
    m_FriendMapHold = nullptr;
}

void CZQGameLayer::wakeMyMap(VAZPanZoomLayer* own)
{
    // The subsystems answer for the view that entered the scene last: the own view enters again.
    // Leaving the scene drops the view's own selectors (its update comes back by itself), so the
    // stock upload tick is carried over.
    const auto stock = engine::schedule_selector(&VAZPanZoomLayer::tick_for_Stock);
    const bool stocking = own->isScheduled(stock);
    const engine::RefPtr<VAZPanZoomLayer> keep(own);
    if (own->getParent())
        own->removeFromParentAndCleanup(false);
    addChild(own, kWorldViewZ, m_CurrentMapIndex);
    if (stocking)
        own->schedule(stock);
    CSNGBaseMapMgr::setShown(own->getMapMgr());
    // The depth sort's map size is one for all views; the friend's view set its own.
    own->setMapSize(own->getMapWidth(), own->getMapHeight());
}

bool CZQGameLayer::BackMyMap()
{
    if (m_bFriendLoding || (!m_isFriendMap && !m_FriendMap)) {
        engine::logf("BackMyMap: no friend's cafe to leave");
        return false;
    }
    auto* guests = dynamic_cast<CZQGuestMgr*>(m_GuestMgr);
    if (guests) {
        guests->fnFriendGrandFarRemove();
        guests->setShowManager(false);
        guests->reset(true);
    }
    tradeApi().CSNGTouristBusWnd.setisPossible(true);
    dropFriendMap();
    m_CurrentMap = nullptr;
    m_isFriendMap = false;

    // The visited friend belongs to the friend manager, which lets it go; the layer only named it.
    if (CSNGFriendMgr* friends = m_User ? m_User->getFriendMgr() : nullptr)
        friends->setVisitFriend(nullptr);
    m_Friend = nullptr;

    VAZPanZoomLayer* own = getMyCurrentmap();
    m_CurrentMap = own;
    if (own) {
        wakeMyMap(own);
        if (CZQPetMgr* pets = CZQPetMgr::forView(own))
            pets->ResumPet();
        if (guests)
            guests->ResumeGuest();
        own->SetPathFinderAll();
        own->setVisible(true);
        own->setTouchEnabled(true);
        own->settouches({});
        own->setUpdateZSort(true);
    }

    if (guests) {
        guests->setShowManager(true);
        guests->setShow_FriendAvata(false);
        guests->get_cafe_order_for_BackMyMap();
    }
    if (m_User)
        m_User->check_manger_ui_status_with_Sociel();
    const UserData* record = m_User ? m_User->getUserData() : nullptr;
    tradeApi().CSNGSellStandWnd.setItemInfos(record ? static_cast<long>(record->getCafeId()) : m_CafeId, kSellStandHome);

    if (CSNGCatInnerObjMgr* inner = cafe_layers::of(firstLayer(own)))
        inner->setTourBusIcon_Show(false);
    worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    questsApi().CSNGNew_QuestMgr.updateQuest();
    if (socialApi().CSNGMailBoxWnd.isVisible().value_or(false))
        socialApi().CSNGMailBoxWnd.setShowMail(false);
    if (m_IsPettoyRepair)
        questsApi().CSNGCheckQuestMgr.startTutorial(kTutorialPetToyRepair);
    CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(true, nullptr);
    engine::removeUnusedSpriteFramesAndTextures();
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
    return true;
}
