#pragma once
// The one layer of the game scene that owns a play session: the player object, the window
// controller, the world views, the tables of the loading chain and the kept login answers. It
// runs the request gate every feature asks before sending, drives the Java progress spinner and
// watches requests that hang. Every subsystem reaches it through _sm_SharedGameLayer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/GameProperty.h"
#include "ui/CZQBaseLayer.h"
#include "player/UserFacebookData.h"
#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

class CSNGUser;
class CZQWndControler;
class CZQObjectInfo;
class CZQObjectData;
class CZQAvataCosData;
class CZQPetData;
class CZQQuestAlramData;
class CZQCollectionData;
class CZQUnlockListData;
class CZQLoadingSpriteMemMgr;
class ProfilePictureLoader;
class AsyncHttpClient;
class AsyncHttpResponse;
class WrenfieldScene;
class VAZPanZoomLayer;
class CPanZoomInfo;
namespace rapidxml {
template <class Ch>
class xml_node;
}
namespace engine {
class Action;
class LabelTTF;
class Sprite;
}

// One store product the Java side reported.
struct ProductInfo {
    std::string code;
    std::string data;
};

// A friend's push registration id kept after it was fetched.
struct RidCacheInfo {
    long cafeId = 0;
    std::string rid;
    uint16_t accountType = 0;  // AT: 1 the Java push service, 0 the server's own push
    std::string language;      // L: picks the text variant of the push
};

class CZQGameLayer : public CZQBaseLayer {
public:
    // Version label of the layer.
    static constexpr const char* kVersionFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kVersionZ = 1000;
    // The controller sits just above the world view.
    static constexpr int kWndControlerZ = 1;
    // The per-frame Java call comes about every this many seconds.
    static constexpr float kReconnectEvery = 3.0f;
    // A request in flight longer than this opens the network-delay window.
    static constexpr float kNetworkWaitLimit = 5.0f;
    static constexpr float kNetworkGraceSeconds = 10.0f;
    static constexpr int kMemoryLimit = 1800000;

    static CZQGameLayer* _sm_SharedGameLayer;
    // Sums frame times for Update.
    static float _dt_GrowStartTime;

    CZQGameLayer();
    ~CZQGameLayer() override;
    // A new layer handed to the pool (the first scene adds it); null when init fails.
    static CZQGameLayer* create();

    // --- touch and the placement bar's actions (CZQGameLayerTouch.cpp) -------------------
    // A targeted delegate that does not swallow: the window controller, registered later at the
    // same priority, sees each touch first, and the world view's own handlers still get it.
    static constexpr int kTouchPriority = -129;
    // Touches outside the open design area never reach the world.
    static constexpr float kTouchAreaWidth = 800;
    static constexpr float kTouchAreaHeight = 480;
    // A finger that moved less than this many design points between began and ended tapped.
    static constexpr float kTapDistance = 40;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    // Turns, or puts down, the object being placed; nothing when none is.
    void SetObjectRotate();
    void SetObjectPut();

    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    void newGameLayer(bool fullLogout);
    void newGameLayer_Delete_obj_pet_Data();
    bool SaveAllScriptInfo();

    // Creates the window controller at z 1 when there is none; false when it cannot initialise.
    bool fnCreateWndControler();
    // The end of loading schedules the network watchdog through this.
    void fnStartNetworkWatch();

    // The request gate; true when the caller may send now.
    bool fnNetworkCountCheck(std::string tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet);
    void fnShowProgress(bool show);
    void fnShowProgress_On();
    void fnShowProgress_Auto_Cancel(float dt);

    void Update(float dt);
    void tick_for_Network_Connect(float dt);

    void QuitApp_MustOut(engine::Node* node, void* data);
    void QuitApp_For_Network(engine::Node* node, void* data);

    // True when the id is one of the player's social friends.
    bool FindKakaoFriend(const std::string& id) const { return m_SocialFriendIds.count(id) != 0; }
    // The digit conversion of every number label, in the layer's language.
    std::string fnPersianNumberChange(const std::string& text) const;

    // --- services to features -------------------------------------------------------------
    // Push kinds the player switched off stay silent; a kind without a switch is always on.
    static bool fnCheckPush(int kind);
    // The Java side's notification channel of a push kind (0 for kinds outside the table).
    static int fnPushChannel(int kind);
    void fnSetLocalPushWin(int kind, unsigned seconds, const std::string& text);
    // Server push to a friend: from the cache, or after fetching the friend's push id.
    void fnGetRID(unsigned friendCafeId, int kind, int textId);
    void fnGetRID_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnSetServerPushWin(int kind, int textId, const std::string& rid, int accountType, const std::string& language);
    void fniOSPush(const char* rid, int textId);
    // Reports this device's push id (or that pushes are off) to the server.
    void fnSetRID(bool send);
    // The daily attendance on the blocking road, after login.
    void setAttentionInfo();
    // The review reward on the blocking road.
    void SenReview();
    void fnFind_Random_Friend(bool fromLogin);
    void CBFInd_Random_Friend_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnNextRandomFriendSetting();
    // The start-up sign-in choice.
    void IsShowFacebookLoginPage();

    // The four local pushes of the game, registered again after the matching change.
    void fnAvataHPPushRegist();
    void fnProductCompletedPushRegist(int seconds);
    void fnPetSleepCompleteTime();
    void fnTruckOrderPushRegist();

    // End of loading: the package sale state and the notice serial from the kept answers.
    void fnGetCafePackageInfo();
    void fnGetNoty();

    // The store's price list; the first report of a code wins.
    void fnInAppData(const std::string& code, const std::string& data);
    std::string fnFindInAppPrice(const std::string& code) const;
    void fnInAppDataDestroy();

    // The forbidden-word filter.
    bool CheckBadWord(const std::string& text) const;
    void CheckBadWordChange(std::string& text) const;
    void InsertBadWord(const std::string& word);
    std::string CheckChangelength(int limit, const std::string& text) const;

    // The pet talk timer: a talk every PetTalkCoolTime seconds on the own map. The waiting delay
    // runs on the layer under this tag; PetTalkAction points to it only while it runs.
    static constexpr int kPetTalkActionTag = 0x7e1a;
    void fnPetTalkAction();
    void fnPetTalk();

    // The cafe-expansion countdown.
    void fnExpentTimeStart(bool fromLogin);
    void fnExpentTimeTick(float dt);
    void fnExpentComplateEffect();

    // The player's values before an action, for the comparisons after its answer.
    void setBeforeUseInfo();

    // The local file of a profile picture; `name` gets the path once the file is usable. A
    // missing file gives the default picture at once and is fetched in the background; a later
    // call finds it. The file is named by a hash of the URL, never by the caller's name.
    std::string ProfileUrlConvertDownload(const char* url, std::string& name);
    // Profile pictures queued or being fetched.
    std::size_t profilePicturesPending() const;
    // Limits of one picture's transfer: a larger or slower one is abandoned.
    static constexpr std::uint64_t kProfilePictureMaxBytes = 2 * 1024 * 1024;
    static constexpr long kProfilePictureTimeoutSeconds = 5;
    static constexpr long kProfilePictureConnectSeconds = 3;
    // The folder profile pictures live in, under the writable folder.
    static std::string profileFolder();
    static constexpr const char* kDefaultProfilePicture = "Data/images/aUI/profile_default_pic.png";

    // Message-box callback of the update popup: the store's update page.
    void AppUpdate(engine::Node* node, void* data);

    // --- the loading chain ----------------------------------------------------------------
    static constexpr const char* kUiPack = "Data/Pack/UI_NEW2.Pack";
    static constexpr const char* kEffectPack = "Data/Pack/Effect.Pack";
    static constexpr const char* kLoadingTipFile = "Data/Loading_Text.xml";
    static constexpr const char* kBadWordFile = "Data/BadWord.word";
    static constexpr const char* kLoadingTipBackImage = "Data/images/loading_textback.png";
    static constexpr const char* kMainMusic = "Data/Sound/main_bgm001.mp3";
    // The loading tip sits above everything of the layer but the version label's level.
    static constexpr int kLoadingTipZ = 1000;
    static constexpr int kLoadingTipBackZ = 999;
    // The world view sits below the window controller.
    static constexpr int kWorldViewZ = 0;
    // Java control code: the login window exists.
    static constexpr int kJavaControlLoginWnd = 6;
    // The run-up to the end of loading, per frame.
    static constexpr float kRunUpStep = 2.0f;
    // The first look at a cafe, the own at the end of loading and a friend's at the end of a
    // visit: where the camera starts, and the zoom-in after a short pause.
    static constexpr engine::Point kFirstViewPosition{300, 250};
    static engine::FiniteTimeAction* firstZoom();
    // The interior object that shows the notice mark, and its effect.
    static constexpr int kNoticeObjectId = -1026;
    static constexpr int kNoticeEffect = 30;

    // The login stage on the first scene: 1, or 0 when the layer cannot initialise.
    int Logininit(WrenfieldScene* scene);
    // A random loading tip, or an empty one when there are none.
    void fnFristLoding();
    // The login reads and the start of the chain, after a successful login. Returns 1.
    int Gameinit();
    // The eighteen blocking login reads, each answer kept by its own rule.
    void fnNetworkIntiEndData();
    // Steps of the chain: each runs every frame until it unschedules itself.
    void CreateUiSpr(float dt);
    void CreateInitUI(float dt);
    void initObject(float dt);
    void initPetData(float dt);
    void initUser(float dt);
    void initMap(float dt);
    void CreateMapObject(float dt);
    void CreateMapPet(float dt);
    void CreateUI(float dt);
    void initUIWnd(float dt);
    void EndFriendmap_Part2(float dt);
    void initEnd(float dt);
    // The visit's run-up; the visit itself is built elsewhere and takes over from here.
    void EndFriendmap_Part1(float dt);

    // --- the visit of a friend's cafe -------------------------------------------------------
    // The friend's view: its map index, also its tag in the layer.
    static constexpr int kFriendMapIndex = 100;
    static constexpr const char* kFriendLoadingImage = "Data/loading_page_b0001.png";
    // Starts building the visited friend's cafe from the answers the friend manager kept.
    void FriendLoding();
    void ScheduleFrienfLoading(float dt);
    // Puts the shown view to sleep and starts the friend's map.
    void setFriendGameMap();
    void initFriendmap(float dt);
    // The end of a visit's loading, after its run-up.
    void EndFriendmap(float dt);
    void EndFriendmap_Part4(float dt);
    // Back to the own cafe; false (nothing changes) while no friend's cafe is shown or one is
    // still being built.
    bool BackMyMap();
    // The own view, which the map manager keeps during a visit; null before the map was read.
    VAZPanZoomLayer* getMyCurrentmap() const;
    // The friend's world view made from its record; null when it cannot be made.
    virtual VAZPanZoomLayer* makeFriendView(CPanZoomInfo* info);
    // Texts of the box a failed loading step opens: its OK tries the step again, its Cancel
    // closes the game.
    enum LoadingFailText {
        kTextLoadingFailTitle = 9001,
        kTextLoadingFailBody = 9002,
    };
    // A loading step whose data did not read: stops it and asks the player to retry or quit.
    void fnLoadingStepFailed(const char* what, std::function<void()> retry);
    // The failed-step box's buttons.
    void CBRetryLoadingStep(engine::Node* node, void* data);
    void CBQuitLoading(engine::Node* node, void* data);
    bool getLoadingFailed() const { return static_cast<bool>(m_LoadingRetry); }

    // The tip label's settings read from the loading-tip file.
    int getLoadingTipSize() const { return m_LoadingTipSize; }
    engine::Color3B getLoadingTipColor() const { return m_LoadingTipColor; }
    // RRRGGGBBB as one decimal number.
    static engine::Color3B fnLoadingTipColor(long value);

    std::vector<std::string>& getRequestHeaders() { return m_RequestHeaders; }
    std::vector<ProductInfo>& getProductList() { return m_ProductList; }
    std::set<std::string>& getSocialFriendIds() { return m_SocialFriendIds; }
    std::vector<std::string>& getBadWords() { return m_BadWords; }
    engine::RefArray<engine::Ref>& getFacebookFriendInfo() { return m_FacebookFriendInfo; }
    UserFacebookData* getFacebookUserData() const { return m_FacebookUserData; }
    std::vector<int>& getLoadingTipIds() { return m_LoadingTipIds; }
    std::vector<std::string>& getUiSprList() { return m_UiSprList; }
    std::vector<RidCacheInfo>& getRidCache() { return m_RidCache; }
    engine::LabelTTF* getVersionLabel() const { return m_VersionLabel.get(); }

    // Objects the layer deletes itself: it keeps one reference to each besides any parent's.
    virtual CSNGUser* getUser() const { return m_User; }
    virtual void setUser(CSNGUser* user);
    // VAZMapMgr, an engine object holding the world views.
    virtual engine::Ref* getMapMgr() const { return m_MapMgr; }
    virtual void setMapMgr(engine::Ref* mgr);
    virtual CZQLoadingSpriteMemMgr* getSpriteMemMgr() const { return m_SpriteMemMgr; }
    virtual void setSpriteMemMgr(CZQLoadingSpriteMemMgr* mgr);
    virtual engine::Node* getGuestMgr() const { return m_GuestMgr; }
    virtual void setGuestMgr(engine::Node* mgr);

    std::string_view kindName() const override { return "CZQGameLayer"; }

    CZQ_GAME_PROPERTY(float, NetworkWaitTime) = 0;
    CZQ_GAME_PROPERTY(engine::LabelTTF*, LoadingTipLabel) = nullptr;
    CZQ_GAME_PROPERTY(engine::Sprite*, LoadingTipBack) = nullptr;
    CZQ_GAME_PROPERTY(bool, NetworkWatchOn) = true;
    CZQ_GAME_PROPERTY(bool, TwoWeeksLogin) = false;
    CZQ_GAME_PROPERTY(CZQObjectInfo*, ObjectInfo) = nullptr;
    CZQ_GAME_PROPERTY(CZQObjectData*, ObjectData) = nullptr;
    CZQ_GAME_PROPERTY(CZQAvataCosData*, AvataCosData) = nullptr;
    CZQ_GAME_PROPERTY(CZQPetData*, PetData) = nullptr;
    CZQ_GAME_PROPERTY(CZQQuestAlramData*, QuestAlramData) = nullptr;
    CZQ_GAME_PROPERTY(CZQCollectionData*, pCollectionData) = nullptr;
    CZQ_GAME_PROPERTY(bool, GameLogoutandAccountout) = false;
    CZQ_GAME_PROPERTY(bool, GameLogout) = false;
    CZQ_GAME_PROPERTY(bool, bClickLogout) = false;
    CZQ_GAME_PROPERTY(engine::Node*, CurrentMap) = nullptr;
    CZQ_GAME_PROPERTY(int, CurrentMapIndex) = 0;
    CZQ_GAME_PROPERTY(engine::Node*, LoadingMap) = nullptr;
    CZQ_GAME_PROPERTY(engine::Node*, FriendMap) = nullptr;
    CZQ_GAME_PROPERTY(bool, isFriendMap) = false;
    CZQ_GAME_PROPERTY(engine::Node*, Friend) = nullptr;
    CZQ_GAME_PROPERTY(bool, isMail) = false;
    CZQ_GAME_PROPERTY(bool, Noty) = false;
    CZQ_GAME_PROPERTY(bool, isPresent) = false;
    CZQ_GAME_PROPERTY(CZQWndControler*, WndControler) = nullptr;
    CZQ_GAME_PROPERTY(bool, IsReset) = false;
    CZQ_GAME_PROPERTY(int, LogOutCafeID) = 0;
    CZQ_GAME_PROPERTY(int, CreateObjectCnt) = 0;
    CZQ_GAME_PROPERTY(bool, StartLoginBtn) = false;
    CZQ_GAME_PROPERTY(std::string, ServerUrl);
    CZQ_GAME_PROPERTY(std::string, ResourceUrl);
    CZQ_GAME_PROPERTY(std::string, ResourceVersion);
    CZQ_GAME_PROPERTY(engine::Point, TouchPoint);
    CZQ_GAME_PROPERTY(float, LoadingProgress) = 0;
    CZQ_GAME_PROPERTY(float, LoadingStep) = 0;
    CZQ_GAME_PROPERTY(bool, StartIntro) = false;
    CZQ_GAME_PROPERTY(engine::Scene*, WrenfieldScene) = nullptr;
    CZQ_GAME_PROPERTY(int, UiSprCount) = 0;
    CZQ_GAME_PROPERTY(CZQUnlockListData*, UnlockListData) = nullptr;
    CZQ_GAME_PROPERTY(bool, ManagerIconState_Sosial) = false;
    CZQ_GAME_PROPERTY(bool, ManagerIconState_Picnic) = false;
    CZQ_GAME_PROPERTY(bool, FavorToggle) = true;
    CZQ_GAME_PROPERTY(bool, bFriendLoding) = false;
    CZQ_GAME_PROPERTY(bool, MyLoding) = false;
    CZQ_GAME_PROPERTY(long, CafeId) = -1;
    CZQ_GAME_PROPERTY(bool, ShowDaily) = false;
    CZQ_GAME_PROPERTY(bool, bInitEnd) = false;
    CZQ_GAME_PROPERTY(uint32_t, BackGrountEnterTime) = 0;
    CZQ_GAME_PROPERTY(uint32_t, ForeGrountEnterTime) = 0;
    CZQ_GAME_PROPERTY(uint32_t, SpendTime) = 0;
    CZQ_GAME_PROPERTY(int, UseRibbonQuestIndex) = -1;
    CZQ_GAME_PROPERTY(int, BeforeServerFruite) = 0;
    CZQ_GAME_PROPERTY(int, BeforeServerPetBox) = 0;
    CZQ_GAME_PROPERTY(int, BeforeServerExp) = 0;
    CZQ_GAME_PROPERTY(int, BeforFavorStamp) = 0;
    CZQ_GAME_PROPERTY(int, BeforeServerLv) = 0;
    CZQ_GAME_PROPERTY(int, BeforeServerAvataHP) = 0;
    CZQ_GAME_PROPERTY(engine::Size, CSizeBox);
    CZQ_GAME_PROPERTY(bool, SleepModeTimeCal) = false;
    CZQ_GAME_PROPERTY(bool, SleepMode) = false;
    CZQ_GAME_PROPERTY(bool, PushAlram) = false;
    CZQ_GAME_PROPERTY(char, FocusIndex) = 21;
    CZQ_GAME_PROPERTY(bool, bMulty) = false;
    CZQ_GAME_PROPERTY(int, CountDownExpentTime) = 0;
    CZQ_GAME_PROPERTY(int, NeedExpentTime) = 0;
    CZQ_GAME_PROPERTY(bool, IsPettoyRepair) = false;
    CZQ_GAME_PROPERTY(bool, ExpansionOff) = true;
    CZQ_GAME_PROPERTY(bool, MemorySizeCheck) = false;
    CZQ_GAME_PROPERTY(int, MemorySize) = 0;
    CZQ_GAME_PROPERTY(std::string, strPhoneName);
    CZQ_GAME_PROPERTY(std::string, UUID);
    CZQ_GAME_PROPERTY(std::string, UKey);
    CZQ_GAME_PROPERTY(bool, isFacebookLogin) = false;
    CZQ_GAME_PROPERTY(std::string, Language);
    // Country code handed over with the language ("KR", "TW" ...).
    CZQ_GAME_PROPERTY(std::string, Country);
    CZQ_GAME_PROPERTY(char, LoginType) = 0;
    CZQ_GAME_PROPERTY(bool, IsLoging) = false;
    CZQ_GAME_PROPERTY(std::string, RID);
    CZQ_GAME_PROPERTY(int, LastProductPushTime) = 0;
    CZQ_GAME_PROPERTY(int, TruckPushTime) = 0;
    CZQ_GAME_PROPERTY(int, LastHpPushValue) = 0;
    CZQ_GAME_PROPERTY(uint32_t, RidPushKind) = 0;
    CZQ_GAME_PROPERTY(uint32_t, RidPushText) = 0;
    CZQ_GAME_PROPERTY(uint32_t, RidPushCafeId) = 0;
    CZQ_GAME_PROPERTY(bool, Notify) = false;
    CZQ_GAME_PROPERTY(int, NotyVer) = 0;
    CZQ_GAME_PROPERTY(bool, IsGoogleLogin) = false;
    CZQ_GAME_PROPERTY(std::string, GoogleId);
    CZQ_GAME_PROPERTY(bool, CompleteCafeOrder) = false;
    CZQ_GAME_PROPERTY(int, EventTime) = 0;
    CZQ_GAME_PROPERTY(bool, DailyMissionUpdate) = false;
    CZQ_GAME_PROPERTY(bool, FriendHelpMe) = false;
    CZQ_GAME_PROPERTY(bool, FriendFriendReq) = false;
    CZQ_GAME_PROPERTY(bool, FriendFollow) = false;
    CZQ_GAME_PROPERTY(char, AttendanceKind) = 0;
    CZQ_GAME_PROPERTY(char, AttendanceIndex) = 0;
    CZQ_GAME_PROPERTY(std::string, AttendanceLog);
    CZQ_GAME_PROPERTY(bool, CreateID) = false;
    CZQ_GAME_PROPERTY(float, NetworkGrace) = kNetworkGraceSeconds;
    CZQ_GAME_PROPERTY(int, BuildType) = 1;
    CZQ_GAME_PROPERTY(bool, StockTruckOrderCheck) = false;
    CZQ_GAME_PROPERTY(bool, IsGoogleLoginStart) = false;
    CZQ_GAME_PROPERTY(bool, RandomFriendBusy) = false;
    CZQ_GAME_PROPERTY(uint32_t, PetTalkCoolTime) = 60;
    CZQ_GAME_PROPERTY(engine::Action*, PetTalkAction) = nullptr;
    CZQ_GAME_PROPERTY(bool, TileChangeConnectCheck) = false;
    CZQ_GAME_PROPERTY(bool, RewardCheck) = true;
    CZQ_GAME_PROPERTY(bool, InitEndCheck) = false;
    CZQ_GAME_PROPERTY(engine::Sprite*, FriendLoadingImage) = nullptr;
    CZQ_GAME_PROPERTY(int, MonthlyMagnificationBuff) = 0;
    CZQ_GAME_PROPERTY(bool, Stock_truck_order_Check) = false;
    CZQ_GAME_PROPERTY(bool, Stock_sys_obj_order) = false;
    CZQ_GAME_PROPERTY(int, Stock_sys_obj_order_obj_type) = 0;
    CZQ_GAME_PROPERTY(bool, NetworkCheckAD) = false;
    CZQ_GAME_PROPERTY(bool, CreateSpecialOrderCheck) = false;
    CZQ_GAME_PROPERTY(uint32_t, NetworkTimer) = 0;
    CZQ_GAME_PROPERTY(std::string, NetworkLog);
    // The kept login answers, each the whole XML text of one login read.
    CZQ_GAME_PROPERTY(std::string, get_cafe_login_info);
    CZQ_GAME_PROPERTY(std::string, get_event_login_info);
    CZQ_GAME_PROPERTY(std::string, get_event_login_data);
    CZQ_GAME_PROPERTY(std::string, get_friend_login_info);
    CZQ_GAME_PROPERTY(std::string, get_post_login_info);
    CZQ_GAME_PROPERTY(std::string, get_sell_stand_login_info);
    CZQ_GAME_PROPERTY(std::string, get_payment_history);
    CZQ_GAME_PROPERTY(std::string, get_cafe_event);
    CZQ_GAME_PROPERTY(std::string, get_pet_cols);
    CZQ_GAME_PROPERTY(std::string, get_favor_landmark);
    CZQ_GAME_PROPERTY(std::string, get_npc);
    CZQ_GAME_PROPERTY(std::string, get_cafe_order_for_login);
    CZQ_GAME_PROPERTY(std::string, get_bus_order_for_login);
    CZQ_GAME_PROPERTY(std::string, get_pet_hotel_info);
    CZQ_GAME_PROPERTY(std::string, get_quest_speedy);
    CZQ_GAME_PROPERTY(std::string, get_mystery_store_info_for_login);
    CZQ_GAME_PROPERTY(std::string, get_secret_garden_info);
    CZQ_GAME_PROPERTY(std::string, get_sys_objs_info);
    CZQ_GAME_PROPERTY(bool, ProgressShown) = false;

private:
    void createVersionLabel();
    void deleteTables();
    void deleteUser();
    // Answers that only pass the central check.
    void CBCheckOnly(AsyncHttpClient* client, AsyncHttpResponse* response);
    void placeRandomFriends();
    // The server clock's current second.
    static uint32_t serverNow();
    static int requestsInFlight();
    // Loading helpers.
    void readLoadingTips();
    void readBadWords();
    // A table made and read when its field is empty; false (field left empty) when it fails.
    template <class Table>
    bool ensureTable(Table*& field, const char* file)
    {
        if (field)
            return true;
        auto* table = new Table();
        if (!table->Create(file)) {
            delete table;
            return false;
        }
        field = table;
        return true;
    }
    void nextStep(engine::SEL_SCHEDULE current, engine::SEL_SCHEDULE next);
    // A chain step that failed: unscheduled, and scheduled again on retry.
    void failStep(engine::SEL_SCHEDULE step, const char* what);
    // The title screen's tables and start button, after the window controller exists.
    void finishTitleScreen();
    void startBusOrderHelp();
    void startPetTalk();
    void startFirstZoom();
    // The friend's view leaves the layer once; no field keeps pointing to it.
    void dropFriendMap();
    // The own view shows, takes touches and is the shown view again.
    void wakeMyMap(VAZPanZoomLayer* own);

    CSNGUser* m_User = nullptr;
    std::function<void()> m_LoadingRetry;
    engine::Ref* m_MapMgr = nullptr;
    CZQLoadingSpriteMemMgr* m_SpriteMemMgr = nullptr;
    engine::Node* m_GuestMgr = nullptr;
    // Held, so that callers removing every child cannot leave it dangling.
    engine::RefPtr<engine::LabelTTF> m_VersionLabel;
    // The friend's view while its map is being built.
    engine::RefPtr<engine::Node> m_FriendMapHold;
    std::vector<std::string> m_RequestHeaders;
    std::vector<ProductInfo> m_ProductList;
    std::set<std::string> m_SocialFriendIds;
    std::vector<std::string> m_BadWords;
    engine::RefArray<engine::Ref> m_FacebookFriendInfo;
    UserFacebookData* m_FacebookUserData = nullptr;
    std::vector<int> m_LoadingTipIds;
    std::vector<std::string> m_UiSprList;
    std::vector<RidCacheInfo> m_RidCache;
    // Until the loading-tip file says otherwise.
    int m_LoadingTipSize = 20;
    engine::Color3B m_LoadingTipColor{255, 255, 255};
    // Made on the first missing picture; its end stops and joins the transfers, and it holds
    // nothing of the layer, so it may go at any point of the layer's destruction. Shared only so
    // that this header needs no more than the name.
    std::shared_ptr<ProfilePictureLoader> m_ProfilePictures;
};
