/*
 * Runs the settings popup: it loads stored switches into members, shows them on the controls and
 * carries out each tap. ReadScriptInfo fills the members, SetShow(true) applies them to the audio
 * engine and the labels, and EventPro flips them and writes them back through storeSwitches.
 * Language changes and leaving the account go through message boxes whose callbacks come back to
 * this window. Their final teardown is put off to the next frame, since it destroys the controller
 * that owns the window. The push switch is compared with its value at opening, so SetShow(true)
 * must come before fnAlarmChange.
 */
#include "hud/CSNGOptionWnd.h"

#include <array>
#include <functional>
#include <string_view>

#include "app/AppApi.h"
#include "guests/GuestsApi.h"
#include "net/CZQConfig.h"
#include "data/CellConvert.h"
#include "quests/QuestsApi.h"
#include "net/JavaCalls.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/LabelTTF.h"
#include "hud/CSNGCouponPopupWnd.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "hud/VAZDeviceChangeWnd.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Flag frame of each stored language; an empty setting shows as Korean.
struct LanguageFlag {
    std::string_view setting;
    unsigned frame;
};
// There are more flags than choices below: a stored "Language_vi" has flag frame 6 but no choice
// image.
constexpr std::array<LanguageFlag, 10> kFlags = {{
    {"Language_ko", 0}, {"Language_en", 1}, {"Language_ja", 2}, {"Language_zh", 3}, {"Language_tw", 4},
    {"Language_in", 5}, {"Language_vi", 6}, {"Language_es", 7}, {"Language_zt", 8}, {"Language_fa", 9},
}};

// The five choice images and the language each stands for.
struct LanguageChoice {
    int control;
    std::string_view setting;
};
constexpr std::array<LanguageChoice, 5> kChoices = {{
    {CSNGOptionWnd::kChoiceKo, "Language_ko"},
    {CSNGOptionWnd::kChoiceEn, "Language_en"},
    {CSNGOptionWnd::kChoiceZh, "Language_zh"},
    {CSNGOptionWnd::kChoiceTw, "Language_tw"},
    {CSNGOptionWnd::kChoiceJa, "Language_ja"},
}};

// The first-start switches: sound, alarm and every push category start on.
const std::array<const SettingsKey<bool>*, 11>& firstStartKeys()
{
    using namespace settings_keys;
    // kisFristLogin is in the list itself, so writing the list also marks the first start as done.
    // Taking it out would switch everything on again at each layout read.
    static const std::array<const SettingsKey<bool>*, 11> keys = {
        &kIsAlarm, &kIsFX, &kIsBGM, &kisFristLogin, &kpushChar, &kpushObj, &kpushTruck, &kpushPet, &kpushSocial,
        &kpushBus, &kpushKiosk,
    };
    return keys;
}

constexpr engine::Color3B kWhite{255, 255, 255};

// Answers to the leave request that get their own handling; leaveCafe reports any other value as a
// failure.
enum LeaveResult { kLeft = 1, kLastChance = -2 };

// A one-shot on the next frame: the language change and the account leave tear down the window
// controller, which must not happen inside the message box's own callback.
class NextFrame : public engine::Ref {
public:
    // The job runs after the caller has returned and perhaps after its window is gone, so it
    // should capture nothing that belongs to the window. Both jobs in this file capture nothing
    // and look up the game layer afresh.
    static void run(std::function<void()> job)
    {
        // The reference from new belongs to the step itself and is given up at the end of step().
        auto* step = new NextFrame(std::move(job));
        engine::Director::instance().getScheduler().schedule(engine::schedule_selector(&NextFrame::step), step, 0.0f,
                                                             0, 0.0f, false);
    }

private:
    explicit NextFrame(std::function<void()> job) : m_job(std::move(job)) {}
    void step(float)
    {
        // Unscheduled before the job runs, because the job may tear down much of the game. The
        // object's own reference keeps it and m_job alive until the autorelease below.
        engine::Director::instance().getScheduler().unschedule(engine::schedule_selector(&NextFrame::step), this);
        if (m_job)
            m_job();
        autorelease();
    }
    std::function<void()> m_job;
};

// Every child of the game layer goes, the version label last: the layer's rebuild still holds
// it and removes it itself, so it must not be freed before.
void removeChildrenButVersionLabel(engine::Node* layer)
{
    engine::Node* version = appApi().CZQGameLayer.getVersionLabel();
    // The children are collected first because removeChild changes the very list the loop walks.
    // With no version label nothing is skipped.
    std::vector<engine::Node*> doomed;
    for (engine::Node* child : layer->getChildren())
        if (child != version)
            doomed.push_back(child);
    for (engine::Node* child : doomed)
        layer->removeChild(child, true);
}

} // namespace

CSNGOptionWnd::CSNGOptionWnd() = default;
CSNGOptionWnd::~CSNGOptionWnd() = default;

CSNGOptionWnd* CSNGOptionWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGOptionWnd>(WndSlot::OptionWnd) : nullptr;
}

// One set of addresses for the whole program, returned by reference: an address replaced at run
// time is used from the next tap on.
OptionPages& CSNGOptionWnd::pages()
{
    static OptionPages p;
    return p;
}

// Makes the control for each layout entry and remembers those the window updates later. An index
// without a member still gets its control, which is then reached by index. A kind not listed gives
// null, and a control of an unexpected class leaves its member null, which the users of these
// members test for.
CZQBaseSpriteWnd* CSNGOptionWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_BUTTON: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kGoogleBtn)
            m_GoogleBtn = dynamic_cast<CZQButtonWnd*>(w);
        return w;
    }
    case WND_KIND_IMAGE: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        auto* image = dynamic_cast<CZQImageWnd*>(w);
        if (index == kMusicSwitch)
            m_OptionOn1Image = image;
        else if (index == kSoundSwitch)
            m_OptionOn2Image = image;
        else if (index == kSocialSwitch)
            m_FacebookImg = image;
        return w;
    }
    case WND_KIND_LABELTTF: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        auto* text = dynamic_cast<CZQLabelTTFWnd*>(w);
        switch (index) {
        case kCurrentVer: m_CurrentVer = text; break;
        case kServerVer: m_ServerVer = text; break;
        case kSocialLabel1: m_Facebook_1_LB = text; break;
        case kSocialLabel2: m_Facebook_2_LB = text; break;
        case kGoogleLabel: m_Google_LB = text; break;
        default: break;
        }
        return w;
    }
    case WND_KIND_RADIO:
    case WND_KIND_RADIOWND: return makeControl(kind);
    // The window has no list of its own: a list element is only a panel.
    case WND_KIND_SCROLL: return makeControl(WND_KIND_BASE);
    default: return nullptr;
    }
}

bool CSNGOptionWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    using namespace settings_keys;
    // Must come before the reads below, so that on a first start the members already load the
    // switched-on values. kIsZoom is not among the keys written.
    if (!readSetting(kisFristLogin)) {
        for (const SettingsKey<bool>* key : firstStartKeys())
            writeSetting(*key, true);
    }
    m_Account = static_cast<uint32_t>(readSetting(kLoginAccoutId));
    m_Id = readSetting(kCafeId);
    m_Pw = readSetting(kLoginPw);
    m_RID = readSetting(ksetRID);
    m_IsBgm = readSetting(kIsBGM);
    m_IsFx = readSetting(kIsFX);
    m_IsAlarm = readSetting(kIsAlarm);
    m_Zoom = readSetting(kIsZoom);
    setType(WND_TYPE_POPUP);
    return true;
}

// With layoutColour true the label takes the colours from its layout entry; with false, or without
// layout info, it turns white. Switches use the layout colour for on and white for off.
void CSNGOptionWnd::setLabelColour(int index, bool layoutColour)
{
    CZQLabelTTFWnd* l = label(index);
    if (!l)
        return;
    const stWndInfo* info = l->getWindInfo();
    if (layoutColour && info)
        l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    else
        l->setLableColor(kWhite.r, kWhite.g, kWhite.b, false);
}

void CSNGOptionWnd::showSwitch(CZQImageWnd* image, int labelIndex, bool on, int onText, int offText)
{
    // Frame 0 is on and frame 1 is off, the reverse of the social and Google images, where frame 1
    // means signed in.
    if (image)
        image->ChangeFrame(on ? 0 : 1);
    setLabel(labelIndex, on ? onText : offText);
    setLabelColour(labelIndex, on);
}

void CSNGOptionWnd::showSocial(bool signedIn)
{
    if (m_FacebookImg)
        m_FacebookImg->ChangeFrame(signedIn ? 1 : 0);
    setLabel(kSocialLabel2, signedIn ? kTextSocialIn : kTextSocialOut);
    setLabelColour(kSocialLabel2, signedIn);
}

// Shows the stored language twice, as the flag and as the marked choice image. For "Language_ja"
// the flag gets frame 2, kChoiceJa gets frame 1 and the other four choices get frame 0.
void CSNGOptionWnd::showLanguage()
{
    std::string stored = readSetting(settings_keys::kInGameLanguage);
    if (stored.empty())
        stored = "Language_ko";
    for (const LanguageFlag& f : kFlags)
        if (f.setting == stored)
            if (CZQBaseSpriteWnd* flag = WndAtIndex(kFlag))
                flag->ChangeFrame(f.frame);
    // A language without a choice image, such as "Language_es", changes the flag only; the choice
    // images keep the frames they had.
    bool known = false;
    for (const LanguageChoice& c : kChoices)
        known = known || c.setting == stored;
    if (!known)
        return;
    for (const LanguageChoice& c : kChoices)
        if (CZQBaseSpriteWnd* choice = WndAtIndex(c.control))
            choice->ChangeFrame(c.setting == stored ? 1 : 0);
}

// Keeps the length and the last four characters: "ABCDEF1234" becomes "******1234", and "AB12"
// becomes "****". An empty key gives an empty string.
std::string CSNGOptionWnd::maskUserKey(const std::string& key)
{
    // A key of a few characters is hidden whole: showing its tail would show all of it.
    if (key.size() <= kUserKeyShown)
        return std::string(key.size(), kMaskChar);
    return std::string(key.size() - kUserKeyShown, kMaskChar) + key.substr(key.size() - kUserKeyShown);
}

void CSNGOptionWnd::showUserKey()
{
    const std::string key = appApi().CZQGameLayer.getUKey();
    // Concatenated, not formatted: the key is outside text.
    const std::string shown = "User Key : " + (m_userKeyRevealed ? key : maskUserKey(key));
    if (CZQLabelTTFWnd* l = label(kUserKey))
        l->setString(shown.c_str());
}

// Showing refreshes every control from the members and the game layer; hiding only puts the quest
// guides back and masks the key again. Both directions run the guide step, which needs the game
// layer to have finished its start.
void CSNGOptionWnd::SetShow(bool show)
{
    setVisible(show);
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    if (layer.getbInitEnd()) {
        const std::vector<engine::Node*> guides = questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo(0);
        // At most two guides are handled, the size of m_guideVisible. Showing remembers each one's
        // visibility and hides it; hiding the window restores it. This relies on shows and hides
        // alternating, since a second show in a row would remember the guides as already hidden.
        for (std::size_t i = 0; i < guides.size() && i < 2; ++i) {
            if (!guides[i])
                continue;
            if (show) {
                m_guideVisible[i] = guides[i]->isVisible();
                guides[i]->setVisible(false);
            } else {
                guides[i]->setVisible(m_guideVisible[i]);
            }
        }
    }
    if (!show) {
        // The key is shown again only after a new deliberate tap.
        m_userKeyRevealed = false;
        return;
    }
    for (int hidden : {kHiddenC, kHiddenD, kHiddenB, kHiddenA})
        if (CZQBaseSpriteWnd* w = WndAtIndex(hidden))
            w->setVisible(false);
    if (m_GoogleBtn)
        m_GoogleBtn->setVisible(true);
    // The Google and social states come from the game layer and not from members of this window,
    // so a sign-in finished elsewhere appears at the next show.
    const bool google = layer.getIsGoogleLogin();
    if (m_GoogleBtn)
        m_GoogleBtn->ChangeFrame(google ? 1 : 0);
    setLabel(kGoogleLabel, google ? kTextGoogleIn : kTextGoogleOut);
    setLabel(kCaption, kTextCaption);
    showSocial(layer.getisFacebookLogin());
    m_userKeyRevealed = false;
    showUserKey();
    showLanguage();

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Applied at every show, so the audio engine agrees with the members even if a setter changed
    // them while the window was closed.
    if (m_IsBgm)
        audio.resumeBackgroundMusic();
    else
        audio.pauseBackgroundMusic();
    if (m_IsFx)
        audio.resumeAllEffects();
    else
        audio.pauseAllEffects();
    showSwitch(m_OptionOn1Image, kMusicLabel, m_IsBgm, kTextMusicOn, kTextMusicOff);
    showSwitch(m_OptionOn2Image, kSoundLabel, m_IsFx, kTextSoundOn, kTextSoundOff);

    // The starting value fnAlarmChange compares with. It is read at each opening because the push
    // switch is stored under its own key and not kept in a member here.
    m_BeforAlarm = readSetting(settings_keys::kpushSocial);
    if (CZQLabelTTFWnd* ver = label(kVersion))
        ver->setString(("ver." + CZQConfig::instance().getBundleVersion()).c_str());
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Writes all four values together. No tap in this window changes the alarm and zoom ones, but
// their setters can, and such a change is stored with the next tap that saves.
void CSNGOptionWnd::storeSwitches()
{
    using namespace settings_keys;
    writeSetting(kIsBGM, m_IsBgm);
    writeSetting(kIsFX, m_IsFx);
    writeSetting(kIsAlarm, m_IsAlarm);
    writeSetting(kIsZoom, m_Zoom);
}

// Compares the stored push switch with the value from opening and calls fnSetRID only if they
// differ: opened with true and now false sends false, while switching off and on again sends
// nothing.
void CSNGOptionWnd::fnAlarmChange()
{
    const bool now = readSetting(settings_keys::kpushSocial);
    if (now == m_BeforAlarm)
        return;
    appApi().CZQGameLayer.fnSetRID(now);
}

void CSNGOptionWnd::openPage(const std::string& address)
{
    if (address.empty())
        return;
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    goUrlPage(address.c_str(), false);
}

// Acts on finished taps only, and returns 1 for every event. Each case does its work and may clear
// store; the switches are written once at the end. A new control that changes nothing stored
// should clear it too.
int CSNGOptionWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    const std::string language = layer.getLanguage();
    const OptionPages& web = pages();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    bool store = true;
    switch (event.index) {
    case kMusicSwitch:
        m_IsBgm = !m_IsBgm;
        if (m_IsBgm)
            audio.resumeBackgroundMusic();
        else
            audio.pauseBackgroundMusic();
        showSwitch(m_OptionOn1Image, kMusicLabel, m_IsBgm, kTextMusicOn, kTextMusicOff);
        break;
    case kSoundSwitch:
        m_IsFx = !m_IsFx;
        if (m_IsFx)
            audio.resumeAllEffects();
        else
            audio.pauseAllEffects();
        showSwitch(m_OptionOn2Image, kSoundLabel, m_IsFx, kTextSoundOn, kTextSoundOff);
        break;
    case kPushPage:
        if (VAZDeviceChangeWnd* pagesWnd = VAZDeviceChangeWnd::shared())
            pagesWnd->SetShow(true, DEVICE_CHANGE_PUSH);
        break;
    case kLanguagePage:
        if (VAZDeviceChangeWnd* pagesWnd = VAZDeviceChangeWnd::shared())
            pagesWnd->SetShow(true, DEVICE_CHANGE_LANGUAGE);
        break;
    case kTermsPage: openPage(language == "Language_ko" ? web.communityNotice : web.termsOfService); break;
    case kClose:
        // The comparison runs on closing because the push page opened from this window may have
        // changed the switch in the meantime.
        fnAlarmChange();
        SetShow(false);
        break;
    case kSocialPage:
        openPage(language == "Language_ja" ? web.socialPageJa
                 : language == "Language_ko" ? web.communityMenu
                                             : web.socialPage);
        break;
    case kPublisherPage: openPage(web.publisherCommunity); break;
    case kCommunityPage:
        openPage(language == "Language_ko" ? web.community
                 : language == "Language_ja" ? web.socialPageJa
                                             : web.socialPage);
        break;
    case kSocialSwitch: socialSwitch(); break;
    case kNameWnd:
        guestsApi().CSNGAvataNameWnd.setShow_AvataNameWnd(true, 1, 0);
        break;
    case kCoupon:
        // The coupon popup takes this window's place, so the window closes first, which also
        // restores the quest guides. This path does not go through fnAlarmChange.
        store = false;
        SetShow(false);
        if (CSNGCouponPopupWnd* coupon = CSNGCouponPopupWnd::shared())
            coupon->SetShow(true);
        break;
    case kGoogleBtn:
        // Only the sign-out stores the switches: the sign-in may restart the app.
        store = layer.getIsGoogleLogin();
        googleSwitch();
        break;
    case kUserKey:
        store = false;
        m_userKeyRevealed = !m_userKeyRevealed;
        showUserKey();
        break;
    case kChoiceKo:
        store = false;
        // The tap only asks. The language is changed by the callback, which the message box gets
        // together with its body text.
        askLanguage(409, engine::callfuncND_selector(&CSNGOptionWnd::setLanguage_ko));
        break;
    case kChoiceEn:
        store = false;
        askLanguage(408, engine::callfuncND_selector(&CSNGOptionWnd::setLanguage_en));
        break;
    case kChoiceZh:
        store = false;
        askLanguage(410, engine::callfuncND_selector(&CSNGOptionWnd::setLanguage_zh));
        break;
    case kChoiceTw:
        store = false;
        askLanguage(411, engine::callfuncND_selector(&CSNGOptionWnd::setLanguage_tw));
        break;
    case kChoiceJa:
        store = false;
        askLanguage(412, engine::callfuncND_selector(&CSNGOptionWnd::setLanguage_ja));
        break;
    default: store = false; break;
    }
    if (store)
        storeSwitches();
    return 1;
}

// Signing out ends the session, clears the stored mark and the layer's flag, then redraws. Signing
// in first passes on a changed push switch and then hands over to the platform's login.
void CSNGOptionWnd::socialSwitch()
{
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    if (layer.getisFacebookLogin()) {
        LogOut();
        setFacebook_Login_Out(false);
        layer.setisFacebookLogin(false);
        showSocial(false);
        return;
    }
    fnAlarmChange();
    FaceBookLoginJNI();
    showSocial(true);
}

void CSNGOptionWnd::googleSwitch()
{
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    if (layer.getIsGoogleLogin()) {
        if (m_GoogleBtn)
            m_GoogleBtn->ChangeFrame(0);
        setLabel(kGoogleLabel, kTextGoogleOut);
        GooglesignOut();
        layer.setIsGoogleLogin(false);
        writeSetting(settings_keys::kIsLogin_GooglePlay, false);
        return;
    }
    // Done before anything else because the sign-in below may restart the app, and the window
    // would then never reach its close button.
    fnAlarmChange();
    if (m_GoogleBtn)
        m_GoogleBtn->ChangeFrame(1);
    setLabel(kGoogleLabel, kTextGoogleIn);
    layer.setIsGoogleLogin(true);
    // Stored before the branch below: after a restart only the setting remains, and the flag in
    // memory is gone.
    writeSetting(settings_keys::kIsLogin_GooglePlay, true);
    // Without an account id the platform signs in at the next start.
    if (layer.getGoogleId().empty())
        RestartApp();
    else
        GooglesignIn();
}

void CSNGOptionWnd::askLanguage(int bodyText, engine::SEL_CallFuncND yes)
{
    CZQWndControler::messageBox(kTextLanguageTitle, bodyText, this, yes, kYesNoBox);
}

// The five callbacks differ only in the code they pass on: "ko" here becomes the stored value
// "Language_ko".
void CSNGOptionWnd::setLanguage_ko(engine::Node*, void*) { changeLanguage("ko"); }
void CSNGOptionWnd::setLanguage_en(engine::Node*, void*) { changeLanguage("en"); }
void CSNGOptionWnd::setLanguage_zh(engine::Node*, void*) { changeLanguage("zh"); }
void CSNGOptionWnd::setLanguage_tw(engine::Node*, void*) { changeLanguage("tw"); }
void CSNGOptionWnd::setLanguage_ja(engine::Node*, void*) { changeLanguage("ja"); }

void CSNGOptionWnd::changeLanguage(const char* code)
{
    const std::string wanted = std::string("Language_") + code;
    // Choosing the current language ends here, without the costly rebuild of the game layer.
    if (readSetting(settings_keys::kInGameLanguage) == wanted)
        return;
    // The push comparison needs this window and its starting value, so it runs now and not in the
    // job below.
    fnAlarmChange();
    writeSetting(settings_keys::kInGameLanguage, wanted);
    // Dropped after the new setting is written, so that texts loaded from here on can follow the
    // new language.
    CZQLocalizaion::DeleteShareLocalizaion();
    // The rebuild drops the controller that owns this window: it runs after this callback.
    NextFrame::run([] {
        AppApi::CZQGameLayerLinks& game = appApi().CZQGameLayer;
        // Looked up when the job runs; without a game layer there is nothing to rebuild. The order
        // matters: the old children go first, then a new layer is made, and the login start comes
        // last.
        engine::Node* layer = game._sm_SharedGameLayer();
        if (!layer)
            return;
        removeChildrenButVersionLabel(layer);
        layer->cleanup();
        game.newGameLayer(true);
        game.newGameLayer_Delete_obj_pet_Data();
        CSNGStorageMgr::deleteDelivery();
        game.Logininit(game.getWrenfieldScene());
    });
}

// The two directions are not mirror images. False only clears the stored mark and sends nothing;
// true posts the player's profile id to the server and writes no setting.
void CSNGOptionWnd::setFacebook_Login_Out(bool login)
{
    if (!login) {
        writeSetting(settings_keys::kIsFacebook_Login, false);
        return;
    }
    // A player record means a game layer, which always holds a social profile.
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    // Without a player record there is no cafe id to send, so the call ends without a request.
    if (!record)
        return;
    RequestParams params(static_cast<long>(record->getCafeId()));
    params.add(appApi().UserFacebookData.getFacebookId());
    CurlApi api;
    api.easyCmdCurlByPost("auth", "login_facebook", params.text(), false);
}

// First confirmation of leaving. Null data does nothing; anything else sends the request with
// firstAsk 1.
void CSNGOptionWnd::AcountOutGame(engine::Node*, void* data)
{
    if (data)
        leaveCafe(1);
}

void CSNGOptionWnd::AcountOutGame_fifteen(engine::Node*, void* data)
{
    if (data)
        leaveCafe(0);
}

// Sends the leave request and waits for the answer. A first request answered with -2 opens the
// last-chance box, whose callback AcountOutGame_fifteen calls this again with 0. A second -2 then
// shows the same texts without a callback, so the questions end there.
void CSNGOptionWnd::leaveCafe(int firstAsk)
{
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    RequestParams params(layer.getCafeId());
    params.add(firstAsk);
    CurlApi api;
    const bool sent = api.easyCmdCurlByPost("auth", "leave_cafe", params.text(), false);
    const int result = clampTo<int>(api.getResult());
    if (sent && result == kLeft) {
        // The restart is planned only if saving the script info succeeds. It waits for the next
        // frame because this code may be running inside a message box callback.
        if (layer.SaveAllScriptInfo()) {
            NextFrame::run([] {
                // The layer may be gone by the time the job runs; the sound is paused and the app
                // restarted all the same.
                if (engine::Node* l = appApi().CZQGameLayer._sm_SharedGameLayer()) {
                    removeChildrenButVersionLabel(l);
                    l->cleanup();
                }
                engine::AudioEngine::instance().pauseAllEffects();
                engine::AudioEngine::instance().pauseBackgroundMusic();
                RestartApp();
            });
        }
        return;
    }
    if (sent && result == kLastChance) {
        if (firstAsk)
            CZQWndControler::messageBox(kTextLeaveLastTitle, kTextLeaveLastBody, this,
                              engine::callfuncND_selector(&CSNGOptionWnd::AcountOutGame_fifteen), kLeaveConfirmBox);
        else
            CZQWndControler::messageBox(kTextLeaveLastTitle, kTextLeaveLastBody);
        return;
    }
    // Reached when the request was not sent or its answer is neither 1 nor -2. The account state
    // here is left as it was.
    CZQWndControler::messageBox(kTextLeaveFailTitle, kTextLeaveFailBody);
}
