/*
 * Builds, resets and tears down the layer that carries a play session. The constructor claims the
 * shared pointer if it is free, then hooks the clock and the ad manager to the layer; the
 * destructor lets go of what was taken. Between sessions QuitApp_MustOut removes the children,
 * calls newGameLayer to return the session fields to their starting values, and enters the login
 * stage again through Logininit. Window controller, map and friend pointers are dropped there,
 * while the tables stay until deleteTables or newGameLayer_Delete_obj_pet_Data frees them.
 */
#include "app/CZQGameLayer.h"

#include "app/CSNGNetworkDelayWnd.h"
#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "data/PersianNumber.h"
#include "ui/Updata_User_Info.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQCollectionData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/CZQQuestAlramData.h"
#include "data/CZQUnlockListData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "app/WrenfieldScene.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGUser.h"
#include "shop/ZQAd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

// Taken by a layer only while null and cleared only by the layer it points to, so a second layer
// neither replaces the first nor clears its entry when destroyed.
CZQGameLayer* CZQGameLayer::_sm_SharedGameLayer = nullptr;
float CZQGameLayer::_dt_GrowStartTime = 0.0f;

namespace {

constexpr const char* kFormHeader = "Content-Type: application/x-www-form-urlencoded";

// Replaces a counted pointer, with null allowed on either side. The new value is retained before
// the old one is released, so storing the same object again is harmless: a count of 1 goes to 2
// and back to 1, where the reverse order would destroy it at 0.
template <class T>
void swapHeld(T*& field, T* value)
{
    if (value)
        value->retain();
    if (field)
        field->release();
    field = value;
}

} // namespace

CZQGameLayer* CZQGameLayer::create()
{
    auto* layer = new CZQGameLayer();
    if (!layer->init()) {  // init hands the creator's reference to the pool
        delete layer;
        return nullptr;
    }
    return layer;
}

CZQGameLayer::CZQGameLayer()
{
    schedule(engine::schedule_selector(&CZQGameLayer::Update));
    // The configuration's start check must not reach a layer that is still being built: it
    // would open the login choice on it before its controller exists.
    CZQConfig::instance().ReadCheckVersion();
    if (!_sm_SharedGameLayer)
        _sm_SharedGameLayer = this;
    createVersionLabel();

    m_FacebookUserData = new UserFacebookData();
    m_RequestHeaders.clear();
    m_RequestHeaders.emplace_back(kFormHeader);

    // The clock outlives the layer; it only hangs here while the layer lives.
    CZQTimer::setGameLayer(this);
    CZQTimer::getShareLocalizaion()->fnAttach();
    m_ProductList.clear();
    // The ad manager's tick needs a running parent: a new layer takes it over.
    ZQAd* ad = ZQAd::getShareLocalizaion();
    // A node has one parent at a time, so the ad manager must leave its old parent before it is
    // added here. When it is already a child of this layer, both steps are skipped.
    if (ad->getParent() != this) {
        if (ad->getParent())
            ad->removeFromParentAndCleanup(true);
        addChild(ad);
    }
    ad->fnInit();
    ad->fnAdmobRewardVideoInit(CZQConfig::instance().getAdmobRewardVideoId().c_str());
    ad->UnityAdsInit(CZQConfig::instance().getUnityAdsGameId().c_str());

    m_strPhoneName = getPhoneName();
    m_MemorySize = fnPhoneMemorySizeCheck();
    // The limit itself passes: 1800000 gives true, 1799999 gives false.
    m_MemorySizeCheck = m_MemorySize >= kMemoryLimit;
    engine::logf(m_MemorySizeCheck ? "### memory check return true ###" : "### memory check return false ###");

    m_NetworkWaitTime = 0;
    m_NetworkGrace = kNetworkGraceSeconds;
    m_RewardCheck = true;
    m_BuildType = 1;
    m_PetTalkCoolTime = 60;

}

CZQGameLayer::~CZQGameLayer()
{
    deleteTables();
    swapHeld(m_SpriteMemMgr, static_cast<CZQLoadingSpriteMemMgr*>(nullptr));
    swapHeld(m_MapMgr, static_cast<engine::Ref*>(nullptr));
    deleteUser();
    swapHeld(m_GuestMgr, static_cast<engine::Node*>(nullptr));
    m_ProductList.clear();
    // Made with new in the constructor, so that first reference belongs to the layer and is given
    // back here.
    if (m_FacebookUserData)
        m_FacebookUserData->release();
    CZQTimer::getShareLocalizaion()->fnDetach();
    // The clock would attach itself to this layer again on its next set.
    if (CZQTimer::getGameLayer() == this)
        CZQTimer::setGameLayer(nullptr);
    // A pointer to a destroyed layer would be followed by every subsystem.
    if (_sm_SharedGameLayer == this)
        _sm_SharedGameLayer = nullptr;
}

void CZQGameLayer::createVersionLabel()
{
    const std::string text = fnPersianNumberChange("Ver " + CZQConfig::instance().getBundleVersion());
    m_VersionLabel = engine::LabelTTF::create(text, kVersionFont, 16, engine::Size(200, 20),
                                              engine::TextHAlignment::Center);
    if (!m_VersionLabel)
        return;
    m_VersionLabel->setColor(engine::Color3B{40, 40, 40});
    // The anchor is the middle of the bottom edge, so the position is where the label stands: a
    // box 200 wide and 20 high at (720, 13) starts at x 620 and reaches up to y 33.
    m_VersionLabel->setAnchorPoint(engine::Point(0.5f, 0.0f));
    m_VersionLabel->setPosition(engine::Point(720, 13));
    m_VersionLabel->setVisible(true);
    addChild(m_VersionLabel.get(), kVersionZ);
}

std::string CZQGameLayer::fnPersianNumberChange(const std::string& text) const
{
    // The leading :: selects the free function. Without it the name would find this one-argument
    // member and the call would not compile.
    return ::fnPersianNumberChange(text, m_Language);
}

void CZQGameLayer::setUser(CSNGUser* user) { swapHeld(m_User, user); }
void CZQGameLayer::setMapMgr(engine::Ref* mgr) { swapHeld(m_MapMgr, mgr); }
void CZQGameLayer::setSpriteMemMgr(CZQLoadingSpriteMemMgr* mgr) { swapHeld(m_SpriteMemMgr, mgr); }
void CZQGameLayer::setGuestMgr(engine::Node* mgr) { swapHeld(m_GuestMgr, mgr); }

// Two references may exist, the parent's and the layer's own. The parent's goes first, while the
// layer's still keeps the player object alive through its removal.
void CZQGameLayer::deleteUser()
{
    if (m_User && m_User->getParent())
        m_User->removeFromParentAndCleanup(true);
    swapHeld(m_User, static_cast<CSNGUser*>(nullptr));
}

// Each field is nulled after its delete, so a second call deletes nothing and ensureTable sees an
// empty field instead of a stale address.
void CZQGameLayer::deleteTables()
{
    delete m_ObjectInfo;
    m_ObjectInfo = nullptr;
    delete m_ObjectData;
    m_ObjectData = nullptr;
    delete m_AvataCosData;
    m_AvataCosData = nullptr;
    delete m_PetData;
    m_PetData = nullptr;
    delete m_QuestAlramData;
    m_QuestAlramData = nullptr;
    delete m_pCollectionData;
    m_pCollectionData = nullptr;
    delete m_UnlockListData;
    m_UnlockListData = nullptr;
}

// ensureTable skips a field that is already filled, so emptying these two makes it read both
// tables anew while the other tables are kept.
void CZQGameLayer::newGameLayer_Delete_obj_pet_Data()
{
    delete m_ObjectData;
    m_ObjectData = nullptr;
    delete m_PetData;
    m_PetData = nullptr;
}

void CZQGameLayer::newGameLayer(bool fullLogout)
{
    if (!_sm_SharedGameLayer)
        _sm_SharedGameLayer = this;
    if (m_FriendMap && m_FriendMap->getParent() == this)
        removeChild(m_FriendMap, true);
    CSNGDeliveryMgr::resetDeleiveryMgr();

    swapHeld(m_MapMgr, static_cast<engine::Ref*>(nullptr));
    deleteUser();
    m_CurrentMap = nullptr;
    m_CurrentMapIndex = 0;
    // The layer's child list owns the controller and this field merely points to it. Null here
    // lets fnCreateWndControler build a new one instead of returning early.
    m_WndControler = nullptr;
    swapHeld(m_GuestMgr, static_cast<engine::Node*>(nullptr));
    m_FriendMap = nullptr;
    m_Friend = nullptr;
    m_LoadingMap = nullptr;
    m_IsReset = false;
    m_isFriendMap = false;
    m_CafeId = -1;
    m_NetworkWatchOn = true;
    m_CreateObjectCnt = 0;
    m_LoadingTipLabel = nullptr;
    m_StartIntro = false;
    m_UiSprList.clear();
    m_UiSprCount = 0;
    m_ManagerIconState_Sosial = false;
    m_ManagerIconState_Picnic = false;
    m_FavorToggle = true;
    m_isMail = false;
    m_isPresent = false;
    m_ShowDaily = false;
    m_StartLoginBtn = false;
    m_bInitEnd = false;
    m_SleepModeTimeCal = false;
    m_FriendHelpMe = false;
    m_FriendFriendReq = false;
    m_FriendFollow = false;

    // A false argument leaves both logout flags as they were. In sleep mode the friend lists
    // survive even a full logout, which is why m_SleepMode is cleared only after this block has
    // read it.
    if (fullLogout) {
        m_GameLogoutandAccountout = true;
        m_GameLogout = true;
        if (!m_SleepMode) {
            m_FacebookFriendInfo.clear();
            m_SocialFriendIds.clear();
        }
    }
    m_SleepMode = false;

    Updata_User_Info* loading = Updata_User_Info::GetInstance();
    loading->setUpdateUrl("");
    loading->setGameLodingEnd(false);

    // The old label went with the children the caller removed.
    if (m_VersionLabel && m_VersionLabel->getParent() == this)
        removeChild(m_VersionLabel.get(), true);
    // This overwrites m_VersionLabel, so an old label still on the layer has to be removed
    // beforehand or both would be drawn.
    createVersionLabel();
}

// The cast gives null when no map is shown or the shown node is no VAZPanZoomLayer. The result is
// then false, the same as when LogOut itself fails.
bool CZQGameLayer::SaveAllScriptInfo()
{
    auto* world = dynamic_cast<VAZPanZoomLayer*>(m_CurrentMap);
    return world && world->LogOut();
}

bool CZQGameLayer::fnCreateWndControler()
{
    if (m_WndControler)
        return true;
    auto* controller = new CZQWndControler();
    if (!controller->init()) {  // init hands the creator's reference to the pool
        delete controller;
        return false;
    }
    // The pool gives up its reference later, so the controller must become a child now to stay
    // alive. The field is set only after init has succeeded, so it never points to a half-made
    // controller.
    addChild(controller, kWndControlerZ);
    m_WndControler = controller;
    return true;
}

// Does nothing unless data is non-null and m_bInitEnd is set. newGameLayer clears that flag, so a
// repeated call returns at once until the flag is set again.
void CZQGameLayer::QuitApp_MustOut(engine::Node* node, void* data)
{
    (void)node;
    if (!data || !m_bInitEnd)
        return;
    AsyncHttpClient::destroyInstance();
    CurlApi::LoginKeyInit();
    engine::logf("QuitApp");
    CZQLocalizaion::DeleteShareLocalizaion();
    removeAllChildrenWithCleanup(true);
    cleanup();
    newGameLayer(true);
    Logininit(dynamic_cast<WrenfieldScene*>(m_WrenfieldScene));
}

// Unlike QuitApp_MustOut it checks neither data nor m_bInitEnd and resets nothing on the layer
// itself.
void CZQGameLayer::QuitApp_For_Network(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    engine::logf("QuitApp");
    RestartApp();
}

uint32_t CZQGameLayer::serverNow() { return CZQTimer::getShareLocalizaion()->ServerTime; }

// The client may not exist, for instance after QuitApp_MustOut has destroyed it; that counts as 0
// requests.
int CZQGameLayer::requestsInFlight()
{
    AsyncHttpClient* client = AsyncHttpClient::existingInstance();
    return client ? client->getRequestsInFlight() : 0;
}
