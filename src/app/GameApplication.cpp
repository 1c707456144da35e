/*
 * Drives the application's life cycle and passes what the Java side reports on to the game layer,
 * the windows and the settings store. Launch sets up the director and runs the first scene only if
 * the configuration check passes; otherwise fnCheckConfigResume repeats the check and starts the
 * scene. Entering the background stamps the wall time on the game layer, and the return to the
 * foreground reads that stamp to move the server clock forward and decide on a restart. Platform
 * results may find no game layer or window controller, so those pointers are tested before use and
 * the part that needs them is left out.
 */
#include "app/GameApplication.h"

#include <optional>
#include <string>
#include <vector>

#include "app/SubsystemWiring.h"

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "app/WrenfieldScene.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Director.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderTexture.h"
#include "net/CZQOrvaneLog.h"
#include "ui/CZQWndControler.h"
#include "app/AppApi.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "player/CSNGDeliveryMgr.h"
#include "shop/ShopApi.h"
#include "shop/ZQAd.h"

namespace {

constexpr const char* kPushAlertText = "Please accept reconnection to push compensation.";
constexpr const char* kPushAlertTitle = "Push Alram";

// May be null, so callers test it before use.
CZQGameLayer* gameLayer() { return CZQGameLayer::_sm_SharedGameLayer; }
CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

uint32_t wallSeconds() { return static_cast<uint32_t>(engine::Clock::nowSeconds()); }

// The value is only queued for writing by flushLater; applicationDidEnterBackground forces pending
// writes out.
void storeBool(const char* key, bool value)
{
    auto& store = engine::SettingsStore::instance();
    store.setBool(key, value);
    store.flushLater();
}

void storeString(const char* key, const std::string& value)
{
    auto& store = engine::SettingsStore::instance();
    store.setString(key, value);
    store.flushLater();
}

// The settings window's music switch; none without a settings window.
std::optional<bool> musicSwitch()
{
    // Empty means unknown, which differs from off: going to the background then leaves the music
    // alone, and so does coming back.
    CSNGOptionWnd* option = CSNGOptionWnd::shared();
    return option ? std::optional<bool>(option->getIsBgm()) : std::nullopt;
}

} // namespace

// Wiring at construction puts it ahead of any callback on this object.
GameApplication::GameApplication()
{
    wireSubsystems();
}

GameApplication::~GameApplication() { engine::AudioEngine::instance().end(); }

// Returns true even when the configuration check fails. The director is then set up but has no
// scene from here, and fnCheckConfigResume has to supply it.
bool GameApplication::applicationDidFinishLaunching()
{
    engine::logf("applicationDidFinishLaunching");
    engine::logf("### Loading Time Check 01 ###");
    CZQConfig::instance().fnLoadingTimeCheck(CZQConfig::kSectionStart, 0);

    auto& director = engine::Director::instance();
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    const engine::Size frame = director.getFrameSize();
    engine::logf("Screen Size Check = %f , %f", static_cast<double>(frame.width), static_cast<double>(frame.height));
    director.setContentScaleFactor(1.0f);
    director.setDisplayStats(false);
    // 0.025 seconds a frame gives 40 frames a second.
    director.setAnimationInterval(kFrameInterval);

    if (CZQConfig::instance().fnCheckConfigCall()) {
        CZQConfig::instance().fnLoadingTimeCheck(1, 0);
        engine::logf("applicationDidFinishLaunching config ok, run scene");
        runFirstScene();
    }
    engine::logf("### Loading Time Check 02 ###");
    return true;
}

void GameApplication::runFirstScene()
{
    if (WrenfieldScene* scene = WrenfieldScene::create())
        engine::Director::instance().runWithScene(scene);
    else
        engine::logf("WrenfieldScene create failed");
}

// The retry count goes back to zero before the check, so this attempt does not inherit the count
// of earlier ones. Another failure is only logged and leaves things as they were.
void GameApplication::fnCheckConfigResume()
{
    CZQConfig::instance().setRetryCount(0);
    if (CZQConfig::instance().fnCheckConfigCall()) {
        engine::logf("fnCheckConfigResume config ok, run scene");
        runFirstScene();
    } else {
        engine::logf("fnCheckConfigResume config failed");
    }
}

void GameApplication::applicationDidEnterBackground()
{
    engine::logf("applicationDidEnterBackground");
    CZQGameLayer* layer = gameLayer();
    if (controller() && layer && musicSwitch().value_or(false))
        engine::AudioEngine::instance().pauseBackgroundMusic();

    auto& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();

    if (layer) {
        // This stamp is the start of the absence that applicationWillEnterForeground measures.
        layer->setBackGrountEnterTime(wallSeconds());
        // A store purchase leaves the app with the premium shop open; that return is no absence.
        if (controller() && shopApi().VAZInAppUINew.isVisible())
            layer->setSleepModeTimeCal(true);
    }
    // The system may end a paused app without another frame.
    engine::SettingsStore::flushAllPending();
}

void GameApplication::applicationWillEnterForeground()
{
    if (CZQGameLayer* layer = gameLayer()) {
        const uint32_t entered = layer->getBackGrountEnterTime();
        // Signed arithmetic lets a device clock that was set back give a negative absence instead
        // of a huge one. Entered at 1000 and back at 1130 gives 130: the server time moves on by
        // 130, and since 130 is above 120 the game restarts. Exactly 120 does not restart it.
        const long away = static_cast<long>(wallSeconds()) - static_cast<long>(entered);
        CZQTimer* timer = CZQTimer::getShareLocalizaion();
        // Done for a purchase return too, as the server clock must catch up whatever the reason
        // for the absence.
        timer->fnSetServerTime(static_cast<unsigned>(static_cast<long>(timer->ServerTime) + away));
        if (layer->getIsGoogleLogin())
            C_JavaControlType(2);
        layer->setNotify(false);
        if (!layer->getSleepModeTimeCal()) {
            // The exists test comes first, so the manager is asked for only when there is one.
            if (layer->getbInitEnd() && CSNGDeliveryMgr::exists())
                CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(false, nullptr);
            engine::logf("applicationWillEnterForeground entered %u away %ld", entered, away);
            if (away > kRestartAfterSeconds)
                layer->QuitApp_For_Network(nullptr, nullptr);
        }
        // Resets the bookkeeping for the next pause. A purchase mark left set would keep later
        // long absences from restarting the game.
        layer->setBackGrountEnterTime(0);
        layer->setForeGrountEnterTime(0);
        layer->setSpendTime(0);
        layer->setSleepModeTimeCal(false);
    }

    // Undoes the pause and stopAnimation of the background step, and must run without a game layer
    // too, since the background step stops the director in that case as well.
    auto& director = engine::Director::instance();
    director.resume();
    director.startAnimation();

    if (controller()) {
        if (const std::optional<bool> on = musicSwitch()) {
            if (*on)
                engine::AudioEngine::instance().resumeBackgroundMusic();
            else
                engine::AudioEngine::instance().pauseBackgroundMusic();
        }
    }
}

// Without a controller there is no window to close, so the key leaves the app.
void GameApplication::fnBackKey()
{
    if (CZQWndControler* ui = controller())
        ui->fnDeleteCloseUIInfo_ForBackSpace();
    else
        fnAppExit(0);
}

// A null address keeps the one received earlier.
void GameApplication::andoirdMacAddress(const char* address)
{
    if (address)
        MacAddress = address;
}

void GameApplication::GetPhoneNumber(const char* number) { (void)number; }

void GameApplication::fnSetProductData(const char* code, const char* data)
{
    // The shop windows read prices from the game layer's list.
    if (code && data && gameLayer())
        gameLayer()->fnInAppData(code, data);
}

void GameApplication::onCafeSdkWidgetScreenshotClick()
{
    auto& director = engine::Director::instance();
    const engine::Size win = director.getWinSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target)
        return;
    // Drawing has to sit between begin and end, and the file is saved after end. With no running
    // scene the target is still saved, just with nothing drawn into it.
    target->begin();
    if (engine::Scene* scene = director.getRunningScene())
        target->render(scene);
    target->end();
    if (!target->saveToFile(kScreenshotFile)) {
        engine::logf("onCafeSdkWidgetScreenshotClick: %s not written", kScreenshotFile);
        return;
    }
    // Reached only once the file is written, because this call passes on its name and no picture
    // data.
    startImageWrite(-1, "", "", kScreenshotFile);
}

void GameApplication::fnNetworkLog(const char* category, const char* action, const char* detail)
{
    CZQOrvaneLog::instance().SendLog(category ? category : "", action ? action : "", detail ? detail : "");
}

void GameApplication::fnADTimer(int network, int value) { CZQConfig::instance().fnADLoadingTimeCheck(network, value); }

// The stored flag is set even without a game layer, while the id, name and address texts are then
// dropped. Null texts become empty ones.
void GameApplication::getFacebookUserInfo(const char* id, const char* name, const char* url)
{
    if (CZQGameLayer* layer = gameLayer()) {
        if (UserFacebookData* data = layer->getFacebookUserData()) {
            data->setFacebookId(id ? id : "");
            data->setFacebookName(name ? name : "");
            data->setFacebookUrl(url ? url : "");
        }
        layer->setisFacebookLogin(true);
    }
    storeBool("IsFacebook_Login", true);
    if (controller())
        if (CSNGOptionWnd* option = CSNGOptionWnd::shared())
            option->setFacebook_Login_Out(true);
}

void GameApplication::getFacebookFriendInfo(const char* id, const char* name, const char* url)
{
    CZQGameLayer* layer = gameLayer();
    if (!layer)
        return;
    // A null id becomes the empty key, so friends reported without an id share one record: the
    // second such report updates the first.
    const std::string key = id ? id : "";
    engine::RefArray<engine::Ref>& friends = layer->getFacebookFriendInfo();
    UserFacebookData* record = nullptr;
    for (engine::Ref* entry : friends) {
        // The list holds plain Ref entries; one of another type casts to null and is passed over.
        auto* known = dynamic_cast<UserFacebookData*>(entry);
        if (known && known->getFacebookId() == key) {
            record = known;
            break;
        }
    }
    // A friend reported again keeps its place; only the texts given change.
    const bool added = record == nullptr;
    if (added) {
        record = new UserFacebookData();
        record->setFacebookId(key);
    }
    if (name)
        record->setFacebookName(name);
    if (url)
        record->setFacebookUrl(url);
    if (added) {
        // The list must take the record before the release below, or giving up the creating
        // reference could delete it first.
        friends.push_back(record);
        record->release();  // the list holds it
    }
}

void GameApplication::setGameFriendFacebookURL(const char* a, const char* b)
{
    (void)a;
    (void)b;
}

void GameApplication::fnLogOut(bool flag) { (void)flag; }

void GameApplication::fnOneDayNotyClose()
{
    // No flush: the banner may show again after a crash, which is harmless.
    engine::SettingsStore::instance().setDouble("onedayclose",
                                                static_cast<double>(CZQTimer::getShareLocalizaion()->ServerTime));
}

void GameApplication::ShowPushDoGet()
{
    if (CZQWndControler* ui = controller())
        ui->ShowMent_GetPushAlram();
    else
        engine::AlertBox::show(kPushAlertText, kPushAlertTitle);
}

// With a game layer this only raises a flag there and shows nothing.
void GameApplication::PushCreateFriend()
{
    if (CZQGameLayer* layer = gameLayer())
        layer->setFriendFollow(true);
    else
        engine::AlertBox::show(kPushAlertText, kPushAlertTitle);
}

void GameApplication::fnUnityAdsResult(int result)
{
    ZQAd::getShareLocalizaion()->UnityAdsResult(result);
}

// The stored flag is written even without a game layer. The login-start mark is cleared because
// the attempt has ended.
void GameApplication::getGoogleUserInfo(const char* id, const char* a, const char* b)
{
    engine::logf("getGoogleUserInfo %s %s", a ? a : "NULL", b ? b : "NULL");
    if (CZQGameLayer* layer = gameLayer()) {
        layer->setGoogleId(id ? id : "");
        layer->setIsGoogleLogin(true);
        layer->setIsGoogleLoginStart(false);
    }
    if (controller())
        if (CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared())
            start->LoginOk(true);
    storeBool("IsLogin_GooglePlay", true);
}

void GameApplication::setUUID(const char* value)
{
    if (CZQGameLayer* layer = gameLayer())
        layer->setUUID(value ? value : "");
}

// Null leaves the earlier value in place, unlike setUUID, which turns null into empty text. Texts
// shorter than two characters are replaced: "" and "0" both become "Empty_RID", while "ab" is
// kept.
void GameApplication::setRID(const char* value)
{
    CZQGameLayer* layer = gameLayer();
    if (!layer) {
        engine::logf("### g_GAMELAYER == NULL ###");
        return;
    }
    if (!value) {
        engine::logf("### czRID == NULL ###");
        return;
    }
    layer->setRID(std::string_view(value).size() > 1 ? std::string(value) : std::string("Empty_RID"));
}

// Changes only the game layer's flag; the stored "IsFacebook_Login" keeps its value.
void GameApplication::setFacebookStateChange(bool flag)
{
    if (CZQGameLayer* layer = gameLayer())
        layer->setisFacebookLogin(flag);
}

// Takes back both Google marks and the stored Google flag, then reports LoginOk as
// getGoogleUserInfo does. The Facebook state is not touched.
void GameApplication::FacebookLogin_Guest()
{
    if (CZQGameLayer* layer = gameLayer()) {
        layer->setLoginType(1);
        layer->setIsGoogleLogin(false);
        layer->setIsGoogleLoginStart(false);
    }
    storeBool("IsLogin_GooglePlay", false);
    if (controller())
        if (CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared())
            start->LoginOk(true);
}

void GameApplication::ShowLoginBtn()
{
    if (CZQGameLayer* layer = gameLayer())
        layer->setisFacebookLogin(false);
    if (controller())
        if (CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared())
            start->LoginOk(true);
}

// The language is stored only while none is set, so an existing choice survives later calls,
// whereas the country is overwritten on each call. With nothing stored, "ko" gives "Language_ko";
// null, "" or "k" gives "Language_en".
void GameApplication::SetLocale(const char* country, const char* language)
{
    auto& store = engine::SettingsStore::instance();
    if (store.getString("InGameLanguage").empty()) {
        // The null test must come first, since a string_view cannot be built from a null pointer.
        const bool known = language && std::string_view(language).size() > 1;
        storeString("InGameLanguage", known ? std::string("Language_") + language : std::string("Language_en"));
    }
    storeString("InGameCountry", country ? country : "");
}
