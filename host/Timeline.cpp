/*
 * Turns what the running game logs, answers and shows into a timeline of short, stamped text
 * entries. Log lines and server answers wait in a queue under a mutex until look() drains it,
 * feeds each line to the observers that read the log and then polls those that read live game
 * objects. The observers share one Memory, which holds what was last reported and flags set by
 * earlier steps, so their order in the table matters. What an observer returns goes to add(),
 * which stamps it, prints it, marks the observer as printed and moves the furthest stage on. Call
 * setClock() before look() so that entries carry the right frame.
 */
#include "Timeline.h"

#include "events/CZQMonthEventAdmin.h"
#include "events/MonthEventRows.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"

#include <algorithm>
#include <array>
#include <variant>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ScreenTargets.h"

#include "net/CZQConfig.h"
#include "app/CZQDownLoadingLayer.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "app/WrenfieldScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/CSNGRedsignIconsWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "data/CZQBaseSprite.h"
#include "hud/CZQHudInfoLayer.h"
#include "ui/CZQLabelTTFWnd.h"
#include "shop/VAZMagicCard.h"
#include "events/CSNGEvent2Wnd.h"
#include "events/CSNGEventWnd.h"
#include "social/CSNGMailBoxWnd.h"
#include "social/CZQFavorInfoAdmin.h"
#include "shop/VAZMagicCardPurchase.h"
#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGPopUp_Detail.h"
#include "hud/CSNGPopUp_Lake.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/render/LabelTTF.h"
#include "shop/SNGADBallonWnd.h"
#include "shop/VAZCharge.h"
#include "shop/CSNGInAppBonusWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZPackagePandentBWnd.h"
#include "shop/VAZPendantUpgradeWnd.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "shop/VAZNewsWnd.h"
#include "petcare/CSNGachaEffectWnd.h"
#include "petcare/CSNGSpecialResultWnd.h"
#include "petcare/VAZNextPetInfo.h"
#include "petcare/VAZPetToyPopups.h"
#include "petcare/VAZPopupPetSelect.h"
#include "trade/CSNGBusPageWnd.h"
#include "trade/CSNGBusPopupAfter_Wnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/CSNGSpeedyTalkWnd.h"
#include "trade/CSNGSpeedyWnd.h"
#include "trade/CSNGTourBusScoreWnd.h"
#include "trade/CSNGTouristBusWnd.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/CSNGMessageBox.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "cafe/CSNGCatInnerObj.h"
#include "quests/CSNGAlbum.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "quests/CSNGCheckQuestWnd.h"
#include "quests/CSNGIndicatorMgr.h"
#include "quests/CSNGNpcStoryWnd.h"
#include "cafe/CafeLayers.h"
#include "quests/CSNGTodoListWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "trade/CSNGOrderPageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The next call of the Java side's helper class not looked at yet (from `seen` on) that `wanted`
// takes; null when none is left. A cleared record starts the count again.
template <class Wanted>
const engine::RecordingJavaSide::Call* nextHelperCall(const engine::RecordingJavaSide* java, std::size_t& seen,
                                                      Wanted wanted)
{
    // With no recording Java side there is nothing to watch, and the observers that ask simply
    // stay silent.
    if (!java)
        return nullptr;
    const auto& calls = java->calls();
    // A cursor beyond the end can only mean that the record shrank. With `seen` at 12 and 3 calls
    // left, the search starts again at 0 and looks at those 3 as new.
    if (seen > calls.size())
        seen = 0;
    while (seen < calls.size()) {
        // The cursor moves past calls that are not wanted too, so a later look does not test them
        // again. Observers with different filters therefore need a cursor each; with a shared one,
        // the first would swallow the calls of the second. The pointer handed back points into the
        // Java side's own record, so use it before that record changes.
        const engine::RecordingJavaSide::Call& c = calls[seen++];
        if (c.method.className == kEngineHelperClass && wanted(c))
            return &c;
    }
    return nullptr;
}


using Signals = Timeline::Signals;
using Memory = Timeline::Memory;
using Text = std::optional<std::string>;
using ServerAnswer = Timeline::ServerAnswer;

WrenfieldScene* firstScene()
{
    // The cast gives null both when no scene runs and when the running scene is of another kind,
    // so callers need one null test for both cases.
    return dynamic_cast<WrenfieldScene*>(engine::Director::instance().getRunningScene());
}

bool onScreen(const engine::Node* node) { return ScreenTargets::onScreen(node); }

CZQGameLayer* gameLayer() { return CZQGameLayer::_sm_SharedGameLayer; }

// The first pet of the shown cafe whose value differs from what `seen` kept, which then keeps the
// new one; the text `say` makes of the pet, the old and the new value; nothing when all agree.
template <class Value, class Say>
Text firstPetChange(std::map<int, int>& seen, Value value, Say say)
{
    // No manager for a shown cafe means no news. What `seen` holds is kept, so a pet that comes
    // back with the same value is not reported again.
    const CZQPetMgr* pets = CZQPetMgr::shown();
    if (!pets)
        return std::nullopt;
    for (const auto& [key, pet] : pets->getPets()) {
        (void)key;
        // A pet without an object or without its info is passed over and its kept value stays as
        // it was.
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info)
            continue;
        const int now = value(*pet, *info);
        // A pet met for the first time gets the value 0 here, since the map creates the entry. A
        // pet first met with nothing (0) therefore says nothing, while one first met on object
        // 7026 reports a change from 0 to 7026. The key is the pet's index, not its address, so
        // the value outlives the pet object.
        int& before = seen[info->getIndex()];
        if (now == before)
            continue;
        const int old = before;
        // The new value is stored before the text is returned. look() calls the observer again
        // until it has no news, so the next call passes this pet and finds the next changed one;
        // without the store the same pet would be reported endlessly.
        before = now;
        return say(*info, old, now);
    }
    return std::nullopt;
}

// "pet 301 sits on object 7026 at (7, 3)" when it came to `now`, "pet 301 gets off object 7026"
// when it left `old` (now 0).
std::string onOrOff(const PetInfo& info, int old, int now, const char* on, const char* what)
{
    const std::string pet = "pet " + std::to_string(info.getIndex());
    // Only the value 0 counts as getting off. A pet that goes straight from object 7026 to object
    // 7030 gives the one line for 7030, and the old object is not mentioned.
    if (now == 0)
        return pet + " gets off " + what + " " + std::to_string(old);
    // The tile is the pet's position at the time of the look, cut to whole numbers: (7.9, 3.2)
    // prints as (7, 3).
    return pet + " " + on + " " + what + " " + std::to_string(now) + " at (" + std::to_string(static_cast<int>(info.getMapPos().x)) +
           ", " + std::to_string(static_cast<int>(info.getMapPos().y)) + ")";
}

// The loading chain after the hand-over, in its order.
struct ChainStep {
    // The text printed after "loading: " when this step is the scheduled one.
    const char* name;
    // The member function the scheduler is asked about. It has to be the very function that the
    // layer schedules, or the step is not found.
    void (CZQGameLayer::*step)(float);
};
// The order counts: the loading-step observer walks the table to its end and keeps the last
// scheduled step it meets, so a later step wins over an earlier one when both are scheduled. A new
// step belongs at its place in the chain, and the array size has to grow with it.
constexpr std::array<ChainStep, 10> kChain{{
    {"initObject", &CZQGameLayer::initObject},
    {"initPetData", &CZQGameLayer::initPetData},
    {"initUser", &CZQGameLayer::initUser},
    {"initMap", &CZQGameLayer::initMap},
    {"CreateMapObject", &CZQGameLayer::CreateMapObject},
    {"CreateMapPet", &CZQGameLayer::CreateMapPet},
    {"CreateUI", &CZQGameLayer::CreateUI},
    {"initUIWnd", &CZQGameLayer::initUIWnd},
    {"EndFriendmap_Part2", &CZQGameLayer::EndFriendmap_Part2},
    {"initEnd", &CZQGameLayer::initEnd},
}};

// The answers the game layer keeps from its eighteen login reads.
constexpr std::array<std::string (CZQGameLayer::*)() const, 18> kKeptReads{{
    &CZQGameLayer::getget_cafe_login_info,       &CZQGameLayer::getget_event_login_info,
    &CZQGameLayer::getget_event_login_data,      &CZQGameLayer::getget_friend_login_info,
    &CZQGameLayer::getget_post_login_info,       &CZQGameLayer::getget_sell_stand_login_info,
    &CZQGameLayer::getget_payment_history,       &CZQGameLayer::getget_cafe_event,
    &CZQGameLayer::getget_pet_cols,              &CZQGameLayer::getget_favor_landmark,
    &CZQGameLayer::getget_npc,                   &CZQGameLayer::getget_cafe_order_for_login,
    &CZQGameLayer::getget_bus_order_for_login,   &CZQGameLayer::getget_pet_hotel_info,
    &CZQGameLayer::getget_quest_speedy,          &CZQGameLayer::getget_mystery_store_info_for_login,
    &CZQGameLayer::getget_secret_garden_info,    &CZQGameLayer::getget_sys_objs_info,
}};

// Shortens a stored language value for printing: "Language_en" loses the 9 characters of the
// prefix and gives "en". A value without the prefix comes back unchanged, so an unexpected setting
// still shows in the timeline as it is stored.
std::string languageCode(const std::string& stored)
{
    constexpr std::string_view prefix = "Language_";
    return stored.starts_with(prefix) ? stored.substr(prefix.size()) : stored;
}

// substr cuts the length to what the line has, so a line shorter than the prefix just compares
// unequal and nothing is read past its end.
bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// "<head><first><mid><rest>" as its two parts; nullopt for a line of another shape.
std::optional<std::pair<std::string_view, std::string_view>> splitLine(std::string_view line, std::string_view head,
                                                                       std::string_view mid)
{
    // Example: "easyCmdCurlByPost auth/login HTTP 200" with the head "easyCmdCurlByPost " and the
    // middle " HTTP " gives "auth/login" and "200".
    if (!startsWith(line, head))
        return std::nullopt;
    // The search starts behind the head, so a middle text inside the head cannot match. The first
    // match counts, and what follows it, further matches included, goes into the second part.
    const std::size_t at = line.find(mid, head.size());
    if (at == std::string_view::npos)
        return std::nullopt;
    // Both parts are views into the caller's line. Copy them into strings before that line goes
    // away, as the observers do when they build their text.
    return std::pair{line.substr(head.size(), at - head.size()), line.substr(at + mid.size())};
}

// "easyCmdCurl <url> HTTP <status>": one GET of a page.
bool pageGet(std::string_view line, const std::string& url, int& status)
{
    const std::string head = "easyCmdCurl " + url + " HTTP ";
    // An empty address is refused first: it would otherwise make a head that stands for no page,
    // and lines without a real page could count as attempts at the configuration.
    if (url.empty() || !startsWith(line, head))
        return false;
    // The rest of the view is copied because atoi needs a terminated text. It reads the leading
    // digits and gives 0 when there are none, and the configuration observer words 0 as "no
    // answer".
    status = std::atoi(std::string(line.substr(head.size())).c_str());
    return true;
}

// A game command's key, "category/command"; the configuration page ("conf/check_config.html")
// and the analytics upload ("_village/logging/upload_log") are none.
bool isCommandKey(const std::string& key)
{
    // The key needs exactly one slash with text on both sides. "auth/login" passes; "login",
    // "/login", "auth/" and "_village/logging/upload_log", with its second slash, do not.
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == key.size() || key.find('/', slash + 1) != std::string::npos)
        return false;
    // Only letters, digits, underscore and the slash may appear. This is the test that turns away
    // "conf/check_config.html": it has a single slash, but the dot is not in the set.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return c == '/' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

const char* networkName(int network)
{
    // The argument is a plain int because it does not always come from the enumeration: the
    // ad-result observer passes a negative failure code with its sign turned. A number without a
    // case gives "?" instead of a wrong name.
    switch (network) {
    case eAD_NAME_UNITYADS: return "Unity Ads";
    case eAD_NAME_ADMOB_REWARD_VIDEO: return "AdMob";
    case eAD_NAME_APPLOVIN: return "AppLovin";
    }
    return "?";
}

// The Java helper's ad methods.
struct AdCall {
    // Compared exactly with the name in the recorded call. A helper method whose name is not in
    // the table passes without an entry.
    const char* method;
    // Set for the calls that start a video. Only for those does the observer add whose turn it was
    // in the rotation.
    bool isShow;
};
// The ad-call observer keeps a pointer to one of these rows while it builds its text, which is
// sound because the table lives as long as the program.
constexpr std::array<AdCall, 11> kAdCalls{{
    {"UnityAdsInitJNI", false},         {"AdmobRewardVideoInitJNI", false}, {"AppLovinInitJNI", false},
    {"isUnityAdsJNI", false},           {"isAdmobRewardVideoJNI", false},   {"isAppLovinWatchCheckJNI", false},
    {"UnityAdsShowJNI", true},          {"AdmobRewardVideoShowJNI", true},  {"AppLovinShowJNI", true},
    {"AdmobRewardReloadJNI", false},    {"AppLovinReloadJNI", false},
}};

// The arguments of the next call of a helper method not looked at yet.
std::optional<std::vector<engine::JavaValue>> newCall(const Signals& s, const char* method, std::size_t& seen)
{
    // Without a Java side there are no calls, and `seen` stays as it is.
    if (!s.java)
        return std::nullopt;
    // Counted in place: a copy of every matching call at each look cost more than the look.
    const std::string_view helper(kEngineHelperClass);
    const std::string_view wanted(method);
    std::size_t matching = 0;
    // Here `seen` counts matching calls, not positions in the record as in nextHelperCall(), so
    // one counter belongs to one method name. The walk starts at the front of the record each
    // time.
    for (const engine::RecordingJavaSide::Call& c : s.java->calls()) {
        // The order of the tests matters: `matching` goes up only for a call of the right method
        // and class, since the earlier tests end the condition first. With `seen` at 2, the
        // matching calls numbered 0 and 1 are skipped, the third is returned and `seen` becomes 3.
        if (c.method.name != wanted || c.method.className != helper || matching++ != seen)
            continue;
        ++seen;
        // The arguments are copied out, so the caller may keep them when the record changes
        // afterwards. An empty list is still a call; only nullopt means that there is none.
        return c.args;
    }
    return std::nullopt;
}

// The line as a C text for sscanf when it starts with `prefix`: most lines are not the pets',
// and they are neither copied nor scanned.
std::optional<std::string> lineFrom(std::string_view line, std::string_view prefix)
{
    if (!line.starts_with(prefix))
        return std::nullopt;
    return std::string(line);
}

// Builds the table of observers, each with an id, a stage, whether it repeats, a function for log
// lines and one for polling; an entry fills one of the two functions and leaves the other null.
// look() goes through the table from top to bottom, so an observer that sets a flag in Memory
// stands before those that read it. A polling observer that repeats must store its new state
// before it returns a text, because look() asks it again until it returns nothing.
std::vector<Timeline::Observer> makeObservers()
{
    std::vector<Timeline::Observer> o;

    // The configuration page: every GET is an attempt; the start callback says when it has one.
    o.push_back({"config-attempt-failed", Stage::None, true,
                 [](std::string_view line, const Signals& s, Memory& m) -> Text {
                     // A GET of the page is only counted here and gives no entry. Whether the
                     // attempt failed is known later, from the line that the game logs about the
                     // result, so the count and the status wait in Memory until then.
                     int status = 0;
                     if (pageGet(line, s.configUrl, status)) {
                         ++m.configAttempts;
                         m.lastConfigStatus = status;
                         return std::nullopt;
                     }
                     // The retry from the quit dialog counts its attempts from the first again.
                     if (line == "fnCheckConfig In m_nRetryCount > 3")
                         m.configAttempts = 0;
                     // This line is the game's verdict on the last GET, so the two remembered
                     // values belong to it. Other lines end here without an entry.
                     if (line != "fnCheckConfig In str.empty == true, curle_ok")
                         return std::nullopt;
                     // The status is 0 when the logged text held no number. Two GETs that ended in
                     // 503 followed by the verdict give "configuration attempt 2 failed (HTTP
                     // 503)"; with status 0 the reason reads "no answer".
                     const std::string why = m.lastConfigStatus > 0
                                                 ? "HTTP " + std::to_string(m.lastConfigStatus)
                                                 : std::string("no answer");
                     return "configuration attempt " + std::to_string(m.configAttempts) + " failed (" + why + ")";
                 },
                 nullptr});
    o.push_back({"config-fetched", Stage::ConfigFetched, false,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     // Either line will do: one is logged at launch, the other when the check runs
                     // again on a resume. The observer does not repeat, so whichever comes first
                     // makes the single entry and sets the stage.
                     if (line != "applicationDidFinishLaunching config ok, run scene" &&
                         line != "fnCheckConfigResume config ok, run scene")
                         return std::nullopt;
                     return "configuration fetched (attempt " + std::to_string(m.configAttempts) + ")";
                 },
                 nullptr});
    o.push_back({"quit-dialog", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     // The counter goes up with each dialog taken, so two dialogs opened between
                     // two looks give two entries, in the order of the calls.
                     const auto call = newCall(s, "showDialog_Quit", m.quitDialogsSeen);
                     if (!call)
                         return std::nullopt;
                     const auto& args = *call;
                     // An argument that is missing or is not a string prints as "?", so a call of
                     // another shape still leaves an entry instead of failing.
                     auto arg = [&](std::size_t i) {
                         const auto* t = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
                         return t ? *t : std::string("?");
                     };
                     // The Java method takes the title first.
                     return "quit dialog shown: \"" + arg(0) + "\" / \"" + arg(1) + "\"";
                 }});
    // The game layer parses the kept page when it is built.
    o.push_back({"config-parsed", Stage::None, false, nullptr, [](const Signals&, Memory&) -> Text {
                     const CZQConfig& c = CZQConfig::instance();
                     // An empty server base is read as "not parsed yet". The observer returns
                     // nothing and is polled again at the next look until the address is there.
                     if (c.getUseServerUrl().empty())
                         return std::nullopt;
                     const std::string notice = ", notice type " + std::to_string(c.getInspectType()) +
                                                ", server base " + c.getUseServerUrl();
                     // The update is tested before the connection, so a configuration that has
                     // both set is reported as needing an update. With neither set, the entry says
                     // that the defaults were kept.
                     if (c.getUpdate())
                         return "configuration parsed: an update is required" + notice;
                     if (c.getRealConnect())
                         return "configuration parsed: the app is up to date" + notice;
                     return "configuration parsed: not a valid answer, defaults kept" + notice;
                 }});
    o.push_back({"first-scene", Stage::FirstScene, false, nullptr, [](const Signals&, Memory&) -> Text {
                     if (!firstScene())
                         return std::nullopt;
                     return std::string("first scene: WrenfieldScene");
                 }});
    o.push_back({"language-picker", Stage::None, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     WrenfieldScene* scene = firstScene();
                     CZQDownLoadingLayer* layer = scene ? scene->getDownLoadingLayer() : nullptr;
                     // The layer can exist before its picker does, and a built picker can be off
                     // the screen, so all three tests have to pass before the picker counts as
                     // shown.
                     if (!layer || !layer->isPickerBuilt() || !onScreen(layer))
                         return std::nullopt;
                     // Remembered for the next observer, which uses it to tell a choice made in
                     // the picker from a language that was already stored.
                     m.pickerSeen = true;
                     const int index = layer->getSelectedIndex();
                     const auto& buttons = CZQDownLoadingLayer::languageButtons();
                     // The index is checked against the number of buttons before it is used. With
                     // no valid selection, such as a negative index, the entry says "preselected:
                     // ?".
                     const std::string preselected =
                         index >= 0 && index < CZQDownLoadingLayer::kLanguageCount
                             ? languageCode(buttons[static_cast<std::size_t>(index)].storedLanguage)
                             : std::string("?");
                     return "language picker shown (preselected: " + preselected + ")";
                 }});
    o.push_back({"language-picked", Stage::None, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     // The setting is the only evidence looked at. When it is filled without the
                     // picker having been reported, as on a start with a language kept from
                     // before, the entry reads "language stored: en" instead of "language picked:
                     // en".
                     const std::string stored = engine::SettingsStore::instance().getString("InGameLanguage");
                     if (stored.empty())
                         return std::nullopt;
                     return std::string(m.pickerSeen ? "language picked: " : "language stored: ") + languageCode(stored);
                 }});
    o.push_back({"login-stage", Stage::None, false,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     if (line != "Logininit")
                         return std::nullopt;
                     return std::string("login stage started");
                 },
                 nullptr});
    // The layer joins the scene only once its login stage has passed.
    o.push_back({"game-layer", Stage::None, false, nullptr, [](const Signals&, Memory&) -> Text {
                     WrenfieldScene* scene = firstScene();
                     CZQGameLayer* layer = scene ? scene->getGameLayer() : nullptr;
                     if (!layer || layer->getParent() != scene)
                         return std::nullopt;
                     return std::string("game layer joined the scene");
                 }});
    o.push_back({"login-window", Stage::LoginWindow, false, nullptr, [](const Signals&, Memory&) -> Text {
                     CZQWndControler* ui = CZQWndControler::sharedUIController();
                     CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(WndSlot::LoginBtnWnd) : nullptr;
                     // The slot may hold the window while it is not to be seen, so having it is
                     // not enough; the stage is reached only when it is on the screen.
                     if (!wnd || !onScreen(wnd))
                         return std::nullopt;
                     return std::string("login window shown");
                 }});
    o.push_back({"restart-asked", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     if (!newCall(s, "RestartApp", m.restartsSeen))
                         return std::nullopt;
                     return std::string("the game asked the Java side to restart the app");
                 }});
    o.push_back({"exit-asked", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     const auto args = newCall(s, "fnExitApp", m.exitsSeen);
                     if (!args)
                         return std::nullopt;
                     // The pointer is null when the call had no argument or when its first one is
                     // not an int; the code then prints as "?". It points into `args`, which lives
                     // until the text is built.
                     const int* code = args->empty() ? nullptr : std::get_if<int>(&args->front());
                     return "the game asked the Java side to exit (code " + (code ? std::to_string(*code) : "?") + ")";
                 }});
    o.push_back({"login-started", Stage::LoginStarted, false,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     if (line != "### Login Start ###")
                         return std::nullopt;
                     // Read by the login-done and login-stopped observers, which would otherwise
                     // misread the state before a login. This observer carries a stage, so the
                     // flag is also set when only stages are watched.
                     m.loginStarted = true;
                     return std::string("login started");
                 },
                 nullptr});
    // Every command on the blocking road (the login, the attendance, the login reads) with the
    // HTTP status the game got and the Result the embedded server sent, when it sent one.
    o.push_back({"request", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     // Example: the line "easyCmdCurlByPost auth/login HTTP 200" with a kept
                     // answer whose result is "1" gives "> auth/login 200 Result=1". Without a
                     // kept answer, or with an empty result, the entry ends after the status.
                     const auto parts = splitLine(line, "easyCmdCurlByPost ", " HTTP ");
                     if (!parts)
                         return std::nullopt;
                     const std::string key(parts->first);
                     std::string text = "> " + key + " " + std::string(parts->second);
                     // An older answer of the command reached the game too late: the latest is this one.
                     const ServerAnswer* latest = nullptr;
                     // The loop has no break on purpose of its result: answers are kept in the
                     // order they came, so the last match is the newest one of this command.
                     for (const auto& [k, a] : m.answers)
                         if (k == key)
                             latest = &a;
                     if (latest && !latest->result.empty())
                         text += " Result=" + latest->result;
                     // Drops the older answers of this command together with the one just used.
                     // One left behind could be taken by the answer observer for a reply on the
                     // asynchronous road. `latest` points into this container, so the text has to
                     // be complete before this step.
                     std::erase_if(m.answers, [&](const auto& a) { return a.first == key; });
                     return text;
                 },
                 nullptr});
    // An answer on the asynchronous road, when its callback reads it: "HTTP Status Code: 200,
    // tag = POST ZQBollonAdMgr::complete_baloon_ad_from_server". One thread sends those requests
    // in order, so the oldest answer not taken is the one; the tag's command name settles it
    // when the blocking road left an answer behind.
    o.push_back({"answer", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     const auto parts = splitLine(line, "HTTP Status Code: ", ", tag = ");
                     if (!parts)
                         return std::nullopt;
                     const std::string status(parts->first);
                     std::string_view tag = parts->second;
                     // Removes the five characters of "POST ", so that the tag starts with the
                     // class and method, as in "ZQBollonAdMgr::complete_baloon_ad_from_server".
                     if (startsWith(tag, "POST "))
                         tag.remove_prefix(5);
                     // The first answer in the list becomes the fallback, and a later one replaces
                     // it only when its command name occurs in the tag. For the tag above, an
                     // answer whose key ends in "/complete_baloon_ad_from_server" is taken even
                     // when an older one of another command stands before it.
                     auto pick = m.answers.end();
                     for (auto a = m.answers.begin(); a != m.answers.end(); ++a) {
                         if (pick == m.answers.end())
                             pick = a;
                         // The slash is sure to be there: look() keeps an answer only when
                         // isCommandKey() accepts its key, and that asks for exactly one slash
                         // with a name behind it.
                         const std::size_t slash = a->first.find('/');
                         if (tag.find(a->first.substr(slash + 1)) != std::string_view::npos) {
                             pick = a;
                             break;
                         }
                     }
                     // With no answer waiting, the entry names the request by its tag, so the
                     // reply still shows in the timeline, only without a Result.
                     if (pick == m.answers.end())
                         return "> " + std::string(tag) + " " + status;
                     std::string text = "> " + pick->first + " " + status;
                     if (!pick->second.result.empty())
                         text += " Result=" + pick->second.result;
                     // The entry is taken out so that the next reply cannot use it again. Erasing
                     // ends the life of `pick`, which is why the text is built before. The status
                     // printed is the one that the game logged, not the one kept with the answer.
                     m.answers.erase(pick);
                     return text;
                 },
                 nullptr});
    // What the video-ad manager received from the Java side.
    o.push_back({"ad-result", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     constexpr std::string_view head = "### ZQAd::UnityAdsResult ";
                     if (!startsWith(line, head))
                         return std::nullopt;
                     // Codes from -1 down to kFailAppLovin are failures to load, and the code
                     // without its sign is the number of the network. A code outside the known
                     // cases is printed as a bare number.
                     const int code = std::atoi(std::string(line.substr(head.size())).c_str());
                     std::string what;
                     if (code == ZQAd::kResultRewarded)
                         what = " (rewarded)";
                     else if (code == ZQAd::kResultClosed)
                         what = " (closed)";
                     else if (code < 0 && code >= ZQAd::kFailAppLovin)
                         what = std::string(" (") + networkName(-code) + " failed to load)";
                     return "ad result: " + std::to_string(code) + what;
                 },
                 nullptr});
    // Every call the game makes to the ad networks on the Java side, in order: starts, ready
    // checks, shows and reloads. A show names the network whose turn it was in the server's
    // rotation, so a fallback to another network reads as such.
    o.push_back({"ad-call", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     // Filled by the test below as a side result: nextHelperCall() returns the
                     // call, but the row of the table is needed to know its name and whether it is
                     // a show. The search stops at the first accepted call, so on success this is
                     // the row of that call.
                     const AdCall* ad = nullptr;
                     const auto isAd = [&ad](const engine::RecordingJavaSide::Call& c) {
                         const auto it = std::find_if(kAdCalls.begin(), kAdCalls.end(),
                                                      [&](const AdCall& a) { return c.method.name == a.method; });
                         ad = it == kAdCalls.end() ? nullptr : &*it;
                         return ad != nullptr;
                     };
                     // The cursor for ad calls is separate from the one for store calls further
                     // down, so both observers see the whole record.
                     if (!nextHelperCall(s.java, m.javaCallsSeen, isAd))
                         return std::nullopt;
                     std::string text = std::string("ad: ") + ad->method;
                     const ZQAd* manager = ZQAd::existing();
                     if (ad->isShow && manager && manager->getShowCount() > 0) {
                         // The show count includes the show just made, hence the minus one. With
                         // three networks in the rotation, the fourth show gives (4 - 1) % 3 = 0,
                         // the first network again. An empty rotation would make the remainder
                         // divide by zero, so it is caught before and AdMob stands in.
                         const auto& rotation = manager->getRotation();
                         const eAD_NAME turn =
                             rotation.empty()
                                 ? eAD_NAME_ADMOB_REWARD_VIDEO
                                 : rotation[static_cast<std::size_t>(manager->getShowCount() - 1) % rotation.size()];
                         text += std::string(" (the turn of ") + networkName(turn) + ")";
                     }
                     return text;
                 }});
    // The balloon popup, each time it opens or closes, with the face it opens with.
    o.push_back({"balloon-popup", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     SNGADBallonWnd* popup = SNGADBallonWnd::shared();
                     // The pattern shared by most window observers below: `now` describes what is
                     // on the screen and stays empty when the window is not shown. It is compared
                     // with the text kept in Memory; a difference makes an entry, and an empty
                     // text after a filled one means that the window closed.
                     std::string now;
                     if (popup && onScreen(popup)) {
                         const auto shown = [popup](int index) {
                             const CZQBaseSpriteWnd* w = popup->WndAtIndex(index);
                             return w && w->isVisible();
                         };
                         // The free gift is tested first, so it wins when both faces are visible.
                         // A popup that shows neither gives "?", which keeps the text from being
                         // empty and so from reading as closed.
                         now = shown(SNGADBallonWnd::kTakeGift) ? "free"
                               : shown(SNGADBallonWnd::kAnother) ? "video"
                                                                 : "?";
                         // The gift is part of the compared text, so another gift in an open popup
                         // makes a new entry. Without a manager the text ends after the face.
                         if (const ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing()) {
                             const tagPACKAGECELL& gift = balloon->getGift();
                             now += ", gift " + std::to_string(gift.kind) + "," + std::to_string(gift.value) + " x" +
                                    std::to_string(gift.count);
                         }
                     }
                     if (now == m.balloonShown)
                         return std::nullopt;
                     // Asked before the move on the next line, because the content of `now` cannot
                     // be relied on afterwards. The observers below that move their text do the
                     // same.
                     const bool closed = now.empty();
                     m.balloonShown = std::move(now);
                     if (closed)
                         return std::string("balloon popup closed");
                     return "balloon popup shown: " + m.balloonShown;
                 }});
    // The village quest window and the reward popup, each time one opens, changes or closes.
    o.push_back({"village-quest", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGVillageQuestWnd* window = CSNGVillageQuestWnd::shared();
                     std::string now;
                     if (window && onScreen(window))
                         window->describe(now);
                     if (now == m.questShown)
                         return std::nullopt;
                     m.questShown = now;
                     return now.empty() ? std::string("village quest window closed") : "village quest window: " + now;
                 }});
    // The story window and the album, each time one opens, turns a page or closes.
    o.push_back({"story", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGNpcStoryWnd* window = CSNGNpcStoryWnd::shared();
                     std::string now;
                     if (window && onScreen(window))
                         window->describe(now);
                     if (now == m.storyShown)
                         return std::nullopt;
                     m.storyShown = now;
                     return now.empty() ? std::string("story window closed") : "story window: " + now;
                 }});
    o.push_back({"album", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGAlbum* album = CSNGAlbum::shared();
                     std::string now;
                     if (album && onScreen(album))
                         album->describe(now);
                     if (now == m.albumShown)
                         return std::nullopt;
                     m.albumShown = now;
                     return now.empty() ? std::string("album closed") : "album: " + now;
                 }});
    // The guidance pointers: the first one's owner and where that owner rests on the screen once
    // the view stops, and when they are cleared; the to-do list's entries when it opens.
    o.push_back({"guidance", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     std::string now;
                     CSNGIndicatorMgr* marks = CSNGIndicatorMgr::existing();
                     // Only the first pointer is described, along with the number of pointers. A
                     // pointer whose owner has no parent has no place on the screen that could be
                     // worked out, and it is left out.
                     if (marks && !marks->getPointers().empty()) {
                         engine::Node* owner = marks->getPointers().front()->getParent();
                         if (owner && owner->getParent()) {
                             // The owner's position is given in its parent's space, so it is the
                             // parent that converts it to the screen.
                             const engine::Point at = owner->getParent()->convertToWorldSpace(owner->getPosition());
                             char where[64];
                             // Whole points are printed, so a movement that rounds to the same
                             // numbers does not count as one.
                             std::snprintf(where, sizeof where, " rests at (%.0f, %.0f)", static_cast<double>(at.x),
                                           static_cast<double>(at.y));
                             // An owner that is an interior object is named by its object id; for
                             // another kind of node the cast gives null and the name of its kind
                             // is used.
                             auto* object = dynamic_cast<CSNGCatInnerObj*>(owner);
                             now = std::to_string(marks->getPointers().size()) + " pointer(s), the first on " +
                                   (object ? "object " + std::to_string(object->getObjInfo()->getObjsId()) : std::string(owner->kindName())) +
                                   where;
                         }
                     }
                     // The heading is appended first and the same string is then handed to the
                     // list. With a pointer text already there, "; " parts the two; without one,
                     // the line starts at "to-do list:".
                     if (CSNGTodoListWnd* todo = CSNGTodoListWnd::shared(); todo && todo->isVisible())
                         todo->describe(now += (now.empty() ? "" : "; ") + std::string("to-do list:"));
                     // A scrolling view moves the owner every frame: only a resting place prints.
                     const bool resting = now == m.guidanceSeen;
                     // Stored at each poll, before any return, because the next look compares with
                     // it. A new text is printed at the second look that finds it the same: the
                     // looks A, B, B print B at the third. That holds for the cleared state too.
                     m.guidanceSeen = now;
                     if (!resting || now == m.guidanceShown)
                         return std::nullopt;
                     m.guidanceShown = now;
                     return now.empty() ? std::string("guidance: none") : "guidance: " + now;
                 }});
    // The one-time feature hints: the interior objects whose arrow a hint put there (while some
    // hint's arrow is due), and the hint window's page each time it turns or closes.
    o.push_back({"hint", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     std::string arrows;
                     // Asks the hint types from 1 to kTypes and stops at the first whose arrow is
                     // due. When none is, the walk over the interior objects is skipped and
                     // `arrows` stays empty, so a visible arrow without a due hint is not
                     // reported.
                     bool due = false;
                     if (CSNGCheckQuestMgr* hints = CSNGCheckQuestMgr::existing())
                         for (int type = 1; type <= CSNGCheckQuestMgr::kTypes && !due; ++type)
                             due = hints->getCheckQuest_State(type) == CSNGCheckQuestMgr::kArrowShown;
                     if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0); objects && due)
                         for (const auto& [id, object] : objects->getObjects())
                             if (const engine::Node* arrow = object->getChildByTag(CSNGCatInnerObj::kTagGuideArrow);
                                 arrow && arrow->isVisible())
                                 arrows += (arrows.empty() ? "" : ", ") + std::to_string(id);
                     std::string window;
                     if (CSNGCheckQuestWnd* w = CSNGCheckQuestWnd::shared(); w && onScreen(w)) {
                         // The page is counted from 0 in the window and from 1 in the entry: page
                         // 0 prints as "page 1". The text of the page is part of the compared
                         // state when its label is found.
                         window = "type " + std::to_string(w->getHintType()) + " page " + std::to_string(w->getPage() + 1);
                         if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(CSNGCheckQuestWnd::kText)))
                             window += ": " + label->getString();
                     }
                     std::string text;
                     // The arrow and the window are kept and compared apart, but both changes go
                     // into one entry. A hint that ends by closing both reads "hint arrow: none;
                     // hint window closed".
                     if (arrows != m.hintArrows) {
                         m.hintArrows = arrows;
                         text = arrows.empty() ? "hint arrow: none" : "hint arrow on object " + arrows;
                     }
                     if (window != m.hintShown) {
                         m.hintShown = window;
                         text += (text.empty() ? "" : "; ") + (window.empty() ? std::string("hint window closed") : "hint window: " + window);
                     }
                     if (text.empty())
                         return std::nullopt;
                     return text;
                 }});
    // The interior object that the guidance's centring brought to rest 130 points below the
    // screen's middle (where a guided point ends), once the view has stopped there.
    o.push_back({"centred", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     // Holds the id of the object found at the guided point, or stays empty when
                     // none is there.
                     std::string now;
                     // The objects share a parent: its transform is made once, not once an object.
                     const engine::Node* lastParent = nullptr;
                     engine::AffineTransform toWorld;
                     if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
                         for (const auto& [id, object] : objects->getObjects()) {
                             engine::Node* parent = object->getParent();
                             if (!parent)
                                 continue;
                             // Compared by address with the parent of the object before. The
                             // transform is worked out anew only when that changes, so objects
                             // with one common parent cost one transform in total for each look.
                             if (parent != lastParent) {
                                 lastParent = parent;
                                 toWorld = parent->nodeToWorldTransform();
                             }
                             const engine::Point at = toWorld.apply(object->getPosition());
                             // The target is the point (400, 110): the middle of the screen lies
                             // at height 240, and 240 - 130 = 110. A difference of up to one point
                             // each way is accepted, so x from 399 to 401 and y from 109 to 111
                             // match. The first object that fits ends the search.
                             if (std::fabs(at.x - 400) <= 1 && std::fabs(at.y - 110) <= 1) {
                                 now = std::to_string(id);
                                 break;
                             }
                         }
                     // As with the guidance, an object has to be found at two looks in a row. One
                     // that a scrolling view merely carries through the point for a single look is
                     // not reported.
                     const bool resting = now == m.centredSeen;
                     m.centredSeen = now;
                     if (!resting || now == m.centredShown)
                         return std::nullopt;
                     // The empty state is stored as well, though it makes no entry. That way the
                     // same object is reported again when it is centred a second time after the
                     // view has moved away.
                     m.centredShown = now;
                     if (now.empty())
                         return std::nullopt;
                     return "view: object " + now + " rests 130 points below the middle";
                 }});
    o.push_back({"reward-popup", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGVillageQuestRewardPopupWnd* popup = CSNGVillageQuestRewardPopupWnd::shared();
                     std::string now;
                     if (popup && onScreen(popup))
                         popup->describe(now);
                     if (now == m.rewardShown)
                         return std::nullopt;
                     m.rewardShown = now;
                     return now.empty() ? std::string("reward popup closed") : "reward popup: " + now;
                 }});
    // The charge prompt, each time it opens, changes kind or closes: what is missing or costs,
    // and for missing gold the ribbons that buy it.
    o.push_back({"charge", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZCharge* prompt = VAZCharge::shared();
                     std::string now;
                     if (prompt && onScreen(prompt)) {
                         now = "kind " + std::to_string(prompt->getKind()) + ", amount " +
                               std::to_string(prompt->getAmount());
                         // The ribbon price is looked up only for missing gold; the other kinds
                         // show the kind and the amount. An amount for which no price is found
                         // reads ", no price".
                         if (prompt->getKind() == CHARGE_GOLD) {
                             const auto price = VAZCharge::goldPrice(prompt->getAmount());
                             now += price ? ", price " + std::to_string(*price) + " ribbons" : ", no price";
                         }
                     }
                     if (now == m.chargeShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.chargeShown = std::move(now);
                     if (closed)
                         return std::string("charge prompt closed");
                     return "charge prompt shown: " + m.chargeShown;
                 }});
    // The message box, each time it opens with another title: the title.
    o.push_back({"message-box", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQWndControler* ui = CZQWndControler::sharedUIController();
                     CSNGMessageBox* box = ui ? ui->getMessageBox() : nullptr;
                     std::string now;
                     // A box without a title label is treated like a closed one, since the title
                     // is all that is reported.
                     if (box && onScreen(box) && box->getTitleMsg())
                         now = box->getTitleMsg()->getString();
                     if (now == m.boxShown)
                         return std::nullopt;
                     // Stored before the test for an empty title. The closing makes no entry, but
                     // it clears the memory, so a second box with the same title is reported
                     // again.
                     m.boxShown = now;
                     if (now.empty())
                         return std::nullopt;
                     return "message box: " + now;
                 }});
    // The premium shop, each time it opens, changes tab, starts or ends a store purchase, or
    // closes.
    o.push_back({"premium", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZInAppUINew* shop = VAZInAppUINew::shared();
                     std::string now;
                     if (shop && onScreen(shop)) {
                         now = "tab " + std::to_string(shop->getCurrentTap());
                         // The item being bought is part of the compared text, so the start of a
                         // purchase gives one entry and its end another, with the window open all
                         // the while.
                         if (shop->getisInApp())
                             now += ", buying " + shop->getInAppItemName();
                     }
                     if (now == m.premiumShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.premiumShown = std::move(now);
                     if (closed)
                         return std::string("premium shop closed");
                     return "premium shop shown: " + m.premiumShown;
                 }});
    // The timer gauge, each time it opens over another object or closes: the name, and the time
    // left and price of its first look.
    o.push_back({"gauge", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGBuildGageWnd* gauge = CSNGBuildGageWnd::shared();
                     std::string key;
                     // This reads through `gauge` without a test of its own. It is called only
                     // after the test for null below, or with a filled key, which needs the gauge
                     // to be there.
                     const auto label = [gauge](int index) {
                         CZQLabelTTFWnd* l = gauge->label(index);
                         return l ? l->getString() : std::string();
                     };
                     // The key holds the kind and the name but not the time, so the running clock
                     // does not make a new entry at each tick. The time and the price are read
                     // once, when the key changes.
                     if (gauge && onScreen(gauge))
                         key = std::to_string(static_cast<int>(gauge->getKind())) + " " + label(CSNGBuildGageWnd::kName);
                     if (key == m.gaugeShown)
                         return std::nullopt;
                     m.gaugeShown = key;
                     if (key.empty())
                         return std::string("timer gauge closed");
                     return "timer gauge shown: name \"" + label(CSNGBuildGageWnd::kName) + "\", time \"" +
                            label(CSNGBuildGageWnd::kTime) + "\", price " + std::to_string(gauge->getPrice());
                 }});
    // The guest order window, each time it opens, changes or closes: its guest, each good shown
    // with its held (and whether red) and needed counts, the gold and experience.
    o.push_back({"order", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGCustomerOrderWnd* window = CSNGCustomerOrderWnd::shared();
                     std::string now;
                     if (window && onScreen(window)) {
                         // A copy of the order, taken once, so that the guest and the goods of one
                         // entry belong together.
                         const ODER_INFO order = window->getCustomerOrder();
                         now = "guest " + std::to_string(order.guestIndex) + ": ";
                         CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
                         for (int r = 0; r < CSNGCustomerOrderWnd::kItems; ++r) {
                             const CUSTOM_ORDERINFO& row = window->getItem(r);
                             const int id = CSNGCustomerOrderWnd::itemId(order, r);
                             ObjData* item = table && id > 0 ? table->FindObjData(CSNGCustomerOrderWnd::kGoodsType, id) : nullptr;
                             // A row is left out when its id is not positive, when the object
                             // table does not know the item or when its labels are missing or
                             // hidden. The other rows are still listed.
                             if (!item || !row.held || !row.held->isVisible() || !row.need)
                                 continue;
                             const engine::LabelTTF* held = row.held->getLabelTTF();
                             // The label counts as red when its red part is 255 and its green part
                             // 0; blue is not looked at. The colour is in the text, so a count
                             // that turns from red to normal makes an entry even if the number
                             // stays.
                             const bool red = held && held->getColor().r == 255 && held->getColor().g == 0;
                             now += item->getName() + " held " + row.held->getString() + (red ? " (red)" : "") +
                                    " of " + row.need->getString() + ", ";
                         }
                         const auto text = [&](int index) {
                             const CZQLabelTTFWnd* l = window->label(index);
                             return l ? l->getString() : std::string();
                         };
                         // Each row ends with a comma and a space, so this part can follow
                         // directly. A whole text may read "guest 4: Milk held 2 (red) of 5, gold
                         // 120, exp 8".
                         now += "gold " + text(CSNGCustomerOrderWnd::kGold) + ", exp " + text(CSNGCustomerOrderWnd::kExp);
                     }
                     if (now == m.orderShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.orderShown = std::move(now);
                     if (closed)
                         return std::string("order window closed");
                     return "order window shown: " + m.orderShown;
                 }});
    // The order board, each time it opens, changes or closes: each shown page's slot, guest and
    // frame, the selected slot, and the cool-down time of a selected cool-down.
    o.push_back({"board", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGOrderBoardWnd* board = CSNGOrderBoardWnd::shared();
                     std::string now;
                     if (board && onScreen(board)) {
                         // Each visible page adds slot:guest/frame. "pages 1:12/0 2:15/1, slot 2
                         // selected" means guest 12 in slot 1 with frame 0 and guest 15 in slot 2
                         // with frame 1.
                         now = "pages";
                         for (const CSNGOrderPageWnd* page : board->getPages())
                             if (page && page->isVisible())
                                 now += " " + std::to_string(page->getSlotIndex()) + ":" +
                                        std::to_string(page->getOrder().guestIndex) + "/" + std::to_string(page->getFrame());
                         const CSNGOrderPageWnd* selected = board->getSelectPage();
                         now += selected ? ", slot " + std::to_string(selected->getSlotIndex()) + " selected"
                                         : std::string(", nothing selected");
                         const CZQLabelTTFWnd* cool = board->label(CSNGOrderBoardWnd::kCoolTime);
                         // The time is added only when a page is selected and both the label and
                         // its panel are visible. It is part of the compared text, so each change
                         // of the shown cool-down makes an entry while that page stays selected.
                         if (selected && cool && cool->isVisible() && board->WndAtIndex(CSNGOrderBoardWnd::kCoolPanel) &&
                             board->WndAtIndex(CSNGOrderBoardWnd::kCoolPanel)->isVisible())
                             now += ", cool-down " + cool->getString();
                     }
                     if (now == m.boardShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.boardShown = std::move(now);
                     if (closed)
                         return std::string("order board closed");
                     return "order board shown: " + m.boardShown;
                 }});
    // The tourist bus board (its pages filled and the selection), its waiting, send-off and score
    // popups, and the express talk and picker, each time what shows changes.
    o.push_back({"bus", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     // Several of these windows may show at once. Each adds its own part and the
                     // parts are joined with "; ", so one entry gives the whole picture, and the
                     // closing line comes only when the last of them is gone.
                     std::vector<std::string> parts;
                     if (CSNGTouristBusWnd* bus = CSNGTouristBusWnd::shared(); bus && onScreen(bus)) {
                         int pages = 0, filled = 0;
                         for (int slot = 0; slot < CSNGTouristBusWnd::kSlots; ++slot)
                             if (const CSNGBusPageWnd* page = bus->pageOf(slot)) {
                                 ++pages;
                                 // A slot without a page counts neither as a page nor as filled.
                                 // With five pages of which two are marked complete, the board
                                 // reads "2 of 5 filled".
                                 filled += page->getOrder().compl_ != 0 ? 1 : 0;
                             }
                         const CSNGBusPageWnd* selected = bus->getSelectPage();
                         // The slot is counted from 0 in the page and printed from 1, so slot 0
                         // reads "slot 1 selected".
                         parts.push_back("bus board: " + std::to_string(filled) + " of " + std::to_string(pages) + " filled, " +
                                         (selected ? "slot " + std::to_string(selected->getSlot() + 1) + " selected"
                                                   : std::string("nothing selected")));
                     }
                     if (CSNGBusPopupBefore_Wnd* w = CSNGBusPopupBefore_Wnd::shared(); w && onScreen(w))
                         parts.push_back("bus waiting popup");
                     if (CSNGBusPopupAfter_Wnd* w = CSNGBusPopupAfter_Wnd::shared(); w && onScreen(w))
                         parts.push_back("bus send-off popup");
                     // The counter's present value is in the text, so a counter that runs up gives
                     // an entry at each look that finds another value.
                     if (CSNGTourBusScoreWnd* w = CSNGTourBusScoreWnd::shared(); w && onScreen(w))
                         parts.push_back("bus score " + std::to_string(w->getCounter()));
                     if (CSNGSpeedyTalkWnd* w = CSNGSpeedyTalkWnd::shared(); w && onScreen(w))
                         parts.push_back("express talk, state " + std::to_string(w->getTalkState()));
                     if (CSNGSpeedyWnd* w = CSNGSpeedyWnd::shared(); w && onScreen(w))
                         parts.push_back("express picker, count " + std::to_string(w->getCount()) +
                                         (w->getSelectSpeedyObj() ? ", goods chosen" : ""));
                     std::string now;
                     for (const std::string& part : parts)
                         now += (now.empty() ? "" : "; ") + part;
                     if (now == m.busShown)
                         return std::nullopt;
                     m.busShown = now;
                     return now.empty() ? std::string("bus and express windows closed") : now;
                 }});
    // The friend who asks for help with a bus order: the help record, whether its copy is stored,
    // and where the visiting avatar is, each time one of them changes.
    o.push_back({"bus-help", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     std::string now;
                     const CZQFavorInfoAdmin* favours = CZQFavorInfoAdmin::existing();
                     const auto* help = favours && favours->getBusHelpRecord() ? &*favours->getBusHelpRecord() : nullptr;
                     // A requester of 0 or 1 is not taken for a friend, and the record is then
                     // passed over. A record without a slot yet still names the friend.
                     if (help && help->requester > 1) {
                         now = "bus help: friend " + std::to_string(help->requester) + " asks";
                         if (help->slot > 0)
                             now += " slot " + std::to_string(help->slot) + " (goods " + std::to_string(help->orderItem) +
                                    " x" + std::to_string(help->neededCount) + ")" + (help->completed ? ", helped" : "");
                     }
                     // Three sources feed the text: the record, the stored copy and the avatar.
                     // The one that comes first writes "bus help:" and the later ones join with a
                     // comma, so each can also appear on its own. The stored value itself is not
                     // printed, only that there is one.
                     if (!engine::SettingsStore::instance().getString(CZQFavorInfoAdmin::kBusHelpKey).empty())
                         now += std::string(now.empty() ? "bus help:" : ",") + " stored \"" + CZQFavorInfoAdmin::kBusHelpKey + "\"";
                     const CZQGuestMgr* guests = CZQGuestMgr::shared();
                     if (const CZQAvata* avatar = guests ? guests->getBusOrderHelpFriendAvata() : nullptr;
                         avatar && avatar->isVisible()) {
                         // Only the way in and the way out have states of their own here; a
                         // visible avatar in some other state is described as waiting.
                         const int state = avatar->getStateId();
                         now += std::string(now.empty() ? "bus help:" : ",") +
                                (state == FSA_IN_BUS_ORDER_HELP    ? " its avatar walks in"
                                 : state == FSA_OUT_BUS_ORDER_HELP ? " its avatar leaves"
                                                                   : " its avatar waits");
                     }
                     if (now == m.busHelpShown)
                         return std::nullopt;
                     m.busHelpShown = now;
                     return now.empty() ? std::string("bus help: none") : now;
                 }});
    // The shortage popup, each time it opens, changes or closes: each missing item with its held
    // and needed counts, and the ribbon price.
    o.push_back({"shortage", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
                     std::string now;
                     if (popup && onScreen(popup)) {
                         const auto& items = popup->getMissing();
                         // The three lists belong together by index: item i, what is held of it
                         // and what is needed. They have to be equally long, because the length of
                         // the first drives the loop.
                         for (std::size_t i = 0; i < items.size(); ++i)
                             now += items[i]->getName() + " held " + std::to_string(popup->getHeld()[i]) + " of " +
                                    std::to_string(popup->getNeed()[i]) + ", ";
                         now += "price " + std::to_string(popup->getPrice());
                     }
                     if (now == m.shortageShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     // The price is part of the stored text, so a change of price or of a count
                     // makes an entry while the popup stays open.
                     m.shortageShown = std::move(now);
                     if (closed)
                         return std::string("shortage popup closed");
                     return "shortage popup shown: " + m.shortageShown;
                 }});
    // The item detail, each time it opens over another item or closes: its name line and the
    // owned count.
    o.push_back({"detail", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGPopUp_Detail* popup = CSNGPopUp_Detail::shared();
                     std::string now;
                     if (popup && onScreen(popup)) {
                         const auto label = [popup](int index) {
                             CZQLabelTTFWnd* l = popup->label(index);
                             return l ? l->getString() : std::string();
                         };
                         now = "\"" + label(CSNGPopUp_Detail::kName) + "\", owned " + label(CSNGPopUp_Detail::kOwned);
                     }
                     if (now == m.detailShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.detailShown = std::move(now);
                     if (closed)
                         return std::string("item detail closed");
                     return "item detail shown: " + m.detailShown;
                 }});
    // The result popup of draws and rewards, each time it opens, changes or closes: the section
    // shown and the texts it reads.
    o.push_back({"result", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZNewMagicShopResultWnd* popup = VAZNewMagicShopResultWnd::shared();
                     std::string now;
                     if (popup && onScreen(popup)) {
                         using R = VAZNewMagicShopResultWnd;
                         static constexpr std::pair<int, const char*> kSections[] = {
                             {R::kObjHeader, "object"}, {R::kMoneyHeader, "money"}, {R::kCardHeader, "card"},
                             {R::kCouponHeader, "coupon"}, {R::kPetHeader, "pet"}};
                         const char* section = "none";
                         // The loop runs to its end, so the last visible header in the table's
                         // order names the section if more than one is visible. With none visible
                         // the section reads "none", which still counts as an open popup.
                         for (const auto& [header, name] : kSections)
                             if (CZQBaseSpriteWnd* w = popup->WndAtIndex(header); w && w->isVisible())
                                 section = name;
                         const auto label = [popup](int index) {
                             CZQLabelTTFWnd* l = popup->label(index);
                             return l ? l->getString() : std::string();
                         };
                         now = std::string("section ") + section + ", title \"" + label(R::kTitle) + "\", kind \"" +
                               label(R::kKind) + "\"";
                         // The name and the amount are read only for money; for the other sections
                         // the title and the kind say what was won.
                         if (std::string(section) == "money")
                             now += ", " + label(R::kMoneyName) + " " + label(R::kMoneyAmount);
                     }
                     if (now == m.resultShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.resultShown = std::move(now);
                     if (closed)
                         return std::string("result popup closed");
                     return "result popup shown: " + m.resultShown;
                 }});
    // The steps of a real-money purchase handed to the platform store, with their texts.
    o.push_back({"store-call", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     // The names are matched letter by letter with the recorded Java methods, odd
                     // spellings included, so an entry here can change only together with the
                     // method that the game calls.
                     static constexpr std::array<const char*, 5> kStoreCalls{"SendShopCode", "SendTID", "SendVerify",
                                                                             "SendConsume", "SendCnacel"};
                     // Uses a cursor of its own. Sharing the one for ad calls would let whichever
                     // observer runs first skip the calls meant for the other.
                     const auto* c = nextHelperCall(s.java, m.storeCallsSeen, [](const auto& call) {
                         return std::find(kStoreCalls.begin(), kStoreCalls.end(), call.method.name) != kStoreCalls.end();
                     });
                     if (!c)
                         return std::nullopt;
                     std::string text = "store: " + c->method.name;
                     // Only arguments that are strings are printed; numbers and other kinds are
                     // passed over without a mark.
                     for (const engine::JavaValue& v : c->args)
                         if (const auto* t = std::get_if<std::string>(&v))
                             text += " " + *t;
                     return text;
                 }});
    // The pendant list or the pendant upgrade, each time one opens, starts or ends a store
    // purchase, or closes.
    o.push_back({"pendant", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     std::string now;
                     // The list is asked first, and the upgrade only when the list is not on the
                     // screen. With both open, only the list is reported.
                     if (VAZPackagePandentBWnd* list = VAZPackagePandentBWnd::shared(); list && onScreen(list)) {
                         now = "list";
                         if (list->getisInApp())
                             now += ", buying " + list->getInAppItemName();
                     } else if (VAZPendantUpgradeWnd* up = VAZPendantUpgradeWnd::shared(); up && onScreen(up)) {
                         now = "upgrade";
                         if (up->getisInApp())
                             now += ", buying " + up->getInAppItemName();
                     }
                     if (now == m.pendantShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.pendantShown = std::move(now);
                     if (closed)
                         return std::string("pendant offer closed");
                     return "pendant offer shown: " + m.pendantShown;
                 }});
    // The payment bonus window, each time it opens, its flags or its taken marks change, or it
    // closes: the total paid, the flags of tiers 1 to 3 and the marks shown.
    o.push_back({"bonus", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGInAppBonusWnd* bonus = CSNGInAppBonusWnd::shared();
                     std::string now;
                     if (bonus && onScreen(bonus)) {
                         now = "paid " + std::to_string(bonus->getTotalPaid()) + ", flags";
                         // The flags and the marks are printed side by side: the flags as the
                         // window holds them, the marks as the numbers of the tiers whose mark is
                         // visible. "flags 1 0 0, marks 1" says that the first tier is taken and
                         // shown as taken.
                         for (int t = 1; t <= CSNGInAppBonusWnd::kShownTiers; ++t)
                             now += " " + std::to_string(bonus->getTaken(t));
                         now += ", marks";
                         for (int t = 1; t <= CSNGInAppBonusWnd::kShownTiers; ++t) {
                             // The marks lie one after another from kTakenFirst, and the tiers
                             // count from 1, hence the minus one: tier 1 is at kTakenFirst and
                             // tier 3 at kTakenFirst + 2.
                             const CZQBaseSpriteWnd* mark = bonus->WndAtIndex(CSNGInAppBonusWnd::kTakenFirst + t - 1);
                             if (mark && mark->isVisible())
                                 now += " " + std::to_string(t);
                         }
                     }
                     if (now == m.bonusShown)
                         return std::nullopt;
                     const bool closed = now.empty();
                     m.bonusShown = std::move(now);
                     if (closed)
                         return std::string("payment bonus closed");
                     return "payment bonus shown: " + m.bonusShown;
                 }});
    // The login leaves its logging-in mark set at every stop; only the end clears it.
    o.push_back({"login-done", Stage::LoginDone, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQGameLayer* layer = gameLayer();
                     // The logging-in mark is clear before a login as well, so without the
                     // loginStarted flag this would fire at once. The user has to be there too, or
                     // the entry could come before the player's data.
                     if (!m.loginStarted || !layer || layer->getIsLoging() || !layer->getUser())
                         return std::nullopt;
                     return "login done: cafe " + std::to_string(layer->getCafeId());
                 }});
    // A stop of the login shows the start window again.
    o.push_back({"login-stopped", Stage::None, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQGameLayer* layer = gameLayer();
                     CZQWndControler* ui = CZQWndControler::sharedUIController();
                     CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(WndSlot::LoginBtnWnd) : nullptr;
                     // The same window is on the screen before the first login, hence the
                     // loginStarted flag. The logging-in mark that is still set tells a stopped
                     // login from a finished one.
                     if (!m.loginStarted || !layer || !layer->getIsLoging() || !wnd || !onScreen(wnd))
                         return std::nullopt;
                     return std::string("login stopped: the start window is back");
                 }});
    o.push_back({"hand-over", Stage::Loading, false,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     if (line != "Gameinit()")
                         return std::nullopt;
                     // Opens the loading-step and playing observers, which stay silent until it is
                     // set. As a stage of its own, this observer runs also when only stages are
                     // watched.
                     m.handedOver = true;
                     return std::string("hand-over to loading");
                 },
                 nullptr});
    o.push_back({"login-reads", Stage::None, false,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     // The observers run in look(), not at the moment the line was logged, so the
                     // layer is read in the state it has by then. Without a layer the line is
                     // dropped.
                     CZQGameLayer* layer = gameLayer();
                     if (line != "### Loading Time Check 04 ###" || !layer)
                         return std::nullopt;
                     int kept = 0;
                     // Calls the getters through the table and counts the answers that are not
                     // empty. One empty answer gives "login reads done: 17 of 18 answers kept".
                     for (auto get : kKeptReads)
                         kept += (layer->*get)().empty() ? 0 : 1;
                     return "login reads done: " + std::to_string(kept) + " of " + std::to_string(kKeptReads.size()) +
                            " answers kept";
                 },
                 nullptr});
    // The step of the chain scheduled on the layer, each time it changes: one a frame, the
    // run-up fifty frames, and a step that keeps failing stays the last line.
    o.push_back({"loading-step", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQGameLayer* layer = gameLayer();
                     if (!m.handedOver || !layer)
                         return std::nullopt;
                     const engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
                     std::string now;
                     // There is no break, so the furthest scheduled step in the order of kChain is
                     // the one that counts.
                     for (const ChainStep& c : kChain)
                         if (scheduler.isScheduled(engine::schedule_selector(c.step), layer))
                             now = c.name;
                     // A look that finds no step scheduled leaves the kept one alone. When the
                     // same step turns up again after such a gap, it is not printed twice.
                     if (now.empty() || now == m.loadingStep)
                         return std::nullopt;
                     m.loadingStep = now;
                     return "loading: " + now;
                 }});
    // The settings window's switches while it is on screen, each time they change.
    o.push_back({"settings", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGOptionWnd* settings = CSNGOptionWnd::shared();
                     std::string now;
                     if (settings && onScreen(settings))
                         now = std::string("music ") + (settings->getIsBgm() ? "on" : "off") + ", sound " +
                               (settings->getIsFx() ? "on" : "off");
                     if (now == m.settingsShown)
                         return std::nullopt;
                     m.settingsShown = now;
                     if (now.empty())
                         return std::string("settings window closed");
                     return "settings window: " + now;
                 }});
    // The pets of the list as the pet manager reads them, then as each loading step places one.
    o.push_back({"pet-read", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     int pet = 0, kind = 0, x = 0, y = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPetMgr: ");
                     if (!text)
                         return std::nullopt;
                     // The number of values read tells whether the line has this shape.
                     // "CZQPetMgr: read pet 301 kind 5 tile (7, 3)" fills all four and gives "pet
                     // 301 read: kind 5, tile (7, 3)".
                     if (std::sscanf(text->c_str(), "CZQPetMgr: read pet %d kind %d tile (%d, %d)", &pet, &kind, &x, &y) == 4)
                         return "pet " + std::to_string(pet) + " read: kind " + std::to_string(kind) + ", tile (" +
                                std::to_string(x) + ", " + std::to_string(y) + ")";
                     // A pet that is not placed has no tile, so the first pattern stops after two
                     // values and this one is tried. The ending is checked as well, because pet
                     // and kind alone would also fit a line with a broken tile.
                     if (text->ends_with(", not placed") &&
                         std::sscanf(text->c_str(), "CZQPetMgr: read pet %d kind %d", &pet, &kind) == 2)
                         return "pet " + std::to_string(pet) + " read: kind " + std::to_string(kind) + ", not placed";
                     return std::nullopt;
                 },
                 nullptr});
    o.push_back({"pet-placed", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     int pet = 0, kind = 0, x = 0, y = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPetMgr: ");
                     if (!text)
                         return std::nullopt;
                     // Lines about reading a pet pass the prefix test too, but the word "placed"
                     // does not match them, so no value is read and they end here. Each of the two
                     // observers thus takes its own lines.
                     if (std::sscanf(text->c_str(), "CZQPetMgr: placed pet %d kind %d at tile (%d, %d)", &pet, &kind, &x,
                                     &y) != 4)
                         return std::nullopt;
                     return "pet " + std::to_string(pet) + " placed: kind " + std::to_string(kind) + " at tile (" +
                            std::to_string(x) + ", " + std::to_string(y) + ")";
                 },
                 nullptr});
    // Each pet's first walk only: the pets wander for as long as the run lasts.
    o.push_back({"pet-walk", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     int pet = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPet: pet ");
                     if (!text)
                         return std::nullopt;
                     // The list of pets is searched only when all five values were read, since
                     // `pet` means nothing otherwise. A pet already in the list ends here without
                     // an entry.
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d walks (%d, %d) -> (%d, %d)", &pet, &x0, &y0, &x1,
                                     &y1) != 5 ||
                         std::find(m.petsWalked.begin(), m.petsWalked.end(), pet) != m.petsWalked.end())
                         return std::nullopt;
                     // Once noted, this pet's later walks are ignored. The list only grows, by one
                     // number for each pet that has walked.
                     m.petsWalked.push_back(pet);
                     return "pet " + std::to_string(pet) + " walks: (" + std::to_string(x0) + ", " +
                            std::to_string(y0) + ") to (" + std::to_string(x1) + ", " + std::to_string(y1) + ")";
                 },
                 nullptr});
    o.push_back({"pet-talk", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     int pet = 0, frame = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPet: pet ");
                     if (!text)
                         return std::nullopt;
                     // Both numbers are needed. The other lines about pets share the prefix and
                     // even the pet's number, but they stop at the verb with one value read.
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d talks (icon frame %d)", &pet, &frame) != 2)
                         return std::nullopt;
                     return "pet " + std::to_string(pet) + " talks: bubble with icon frame " + std::to_string(frame);
                 },
                 nullptr});
    // A pet welcomes a guest that comes in.
    o.push_back({"pet-welcome", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     int pet = 0, x = 0, y = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPet: pet ");
                     if (!text)
                         return std::nullopt;
                     // Three values are needed, the pet and the tile, so a line that breaks off
                     // inside the brackets gives no entry.
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d welcomes the guest at (%d, %d)", &pet, &x, &y) != 3)
                         return std::nullopt;
                     return "pet " + std::to_string(pet) + " welcomes the guest at (" + std::to_string(x) + ", " +
                            std::to_string(y) + ")";
                 },
                 nullptr});
    // A pet at a pet toy: its play, and its leaving or stepping off when the play is over.
    o.push_back({"pet-toy", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     int pet = 0, a = 0, b = 0;
                     const std::optional<std::string> text = lineFrom(line, "CZQPet: pet ");
                     if (!text)
                         return std::nullopt;
                     // Three kinds of line are tried in turn, and `a` and `b` change their meaning
                     // with them: object and seconds here, x and y of a tile in the next two. A
                     // try that fails may already have filled `pet`, which does no harm because
                     // the next one writes it again.
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d plays at object %d for %d s", &pet, &a, &b) == 3)
                         return "pet " + std::to_string(pet) + " plays at object " + std::to_string(a) + " for " +
                                std::to_string(b) + " s";
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d leaves its toy at (%d, %d)", &pet, &a, &b) == 3)
                         return "pet " + std::to_string(pet) + " leaves its toy at (" + std::to_string(a) + ", " +
                                std::to_string(b) + ")";
                     if (std::sscanf(text->c_str(), "CZQPet: pet %d steps off to (%d, %d)", &pet, &a, &b) == 3)
                         return "pet " + std::to_string(pet) + " steps off to (" + std::to_string(a) + ", " +
                                std::to_string(b) + ")";
                     return std::nullopt;
                 },
                 nullptr});
    // A pet takes its stage object (a sofa, photo zone or stage) or gets off it.
    o.push_back({"pet-stage", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     // Negative ids are lifted to 0, so "no object" has a single value. Otherwise
                     // a change from 0 to -1 would look like news, and onOrOff() knows only 0 as
                     // getting off.
                     return firstPetChange(
                         m.petStages, [](const CZQPet&, const PetInfo& info) { return std::max(info.getStageObjId(), 0); },
                         [](const PetInfo& info, int old, int now) { return onOrOff(info, old, now, "sits on", "object"); });
                 }});
    // A pet goes onto a guest's table for a match, and off it again.
    o.push_back({"pet-table", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     return firstPetChange(
                         m.petTables,
                         [](const CZQPet& pet, const PetInfo&) {
                             // The table is an interior object in the cases that are reported;
                             // anything else, like no table at all, gives 0 and so reads as being
                             // off the table.
                             const auto* table = dynamic_cast<const CSNGCatInnerObj*>(pet.getMatchTable());
                             return table && table->getObjInfo() ? static_cast<int>(table->getObjInfo()->getObjsId()) : 0;
                         },
                         [](const PetInfo& info, int old, int now) { return onOrOff(info, old, now, "is on", "table"); });
                 }});
    // A guest's heart icon (the table pet match) shows or hides.
    o.push_back({"guest-heart", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const CZQGuestMgr* guests = CZQGuestMgr::shared();
                     std::vector<int> now;
                     // Collects the guests whose heart is visible now. A guest that has left the
                     // cafe's list is missing here, so its heart counts as hidden.
                     if (guests)
                         for (const CZQGuest* guest : guests->getCafeGuests())
                             if (const engine::Sprite* heart = guest ? guest->getMatchCompleteIcon() : nullptr;
                                 heart && heart->isVisible())
                                 now.push_back(guest->getGuestIndex());
                     // First come the hearts that are new, then those that are gone, one change
                     // for each call. look() calls again until both searches find nothing, so
                     // three hearts that appear together give three entries.
                     for (int g : now)
                         if (std::find(m.heartGuests.begin(), m.heartGuests.end(), g) == m.heartGuests.end()) {
                             m.heartGuests.push_back(g);
                             return "guest " + std::to_string(g) + " shows its heart icon";
                         }
                     for (auto it = m.heartGuests.begin(); it != m.heartGuests.end(); ++it)
                         if (std::find(now.begin(), now.end(), *it) == now.end()) {
                             // Copied before the erase, which ends the life of the iterator. The
                             // function returns straight after, so the loop does not go on with
                             // it.
                             const int g = *it;
                             m.heartGuests.erase(it);
                             return "guest " + std::to_string(g) + "'s heart icon hides";
                         }
                     return std::nullopt;
                 }});
    // The guests' visits: entering, turned away, seated, paid, leaving, gone. The guest code
    // logs each step as "CZQGuestMgr: guest N ..." or "CZQGuest: guest N ...".
    o.push_back({"guest", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     // Both logging classes are cut to the same form: "CZQGuestMgr: guest 4
                     // enters" and "CZQGuest: guest 4 enters" would both read "guest 4 enters".
                     // The rest of the line is taken as it stands.
                     for (std::string_view head : {std::string_view("CZQGuestMgr: guest "), std::string_view("CZQGuest: guest ")})
                         if (startsWith(line, head))
                             return "guest " + std::string(line.substr(head.size()));
                     return std::nullopt;
                 },
                 nullptr});
    // The manager's avatar: placed by the door, serving a paid guest, walking where the player
    // tapped, step by step.
    o.push_back({"avatar", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     // Three heads lead to the one word "avatar". What follows the head is kept
                     // without being read, so a new kind of step in the log shows up here without
                     // a change.
                     for (std::string_view head : {std::string_view("FSA_Move: the manager "),
                                                   std::string_view("CZQGuestMgr: the manager's avatar "),
                                                   std::string_view("CZQGuestMgr: the avatar ")})
                         if (startsWith(line, head))
                             return "avatar " + std::string(line.substr(head.size()));
                     return std::nullopt;
                 },
                 nullptr});
    // The order bill: its totals when it opens, and the pay-out when it is closed.
    o.push_back({"bill", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     constexpr std::string_view head = "VAZReceiptWnd: the bill ";
                     if (!startsWith(line, head))
                         return std::nullopt;
                     return "bill " + std::string(line.substr(head.size()));
                 },
                 nullptr});
    // The manager's profile window: a costume worn, a stat trained.
    o.push_back({"profile", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     // The head ends without a space, so a line that goes on with "the manager's"
                     // fits as well. The text is put together again without a space for the same
                     // reason.
                     constexpr std::string_view head = "CSNGAvataWnd: the manager";
                     if (!startsWith(line, head))
                         return std::nullopt;
                     return "profile: the manager" + std::string(line.substr(head.size()));
                 },
                 nullptr});
    // The HUD's level, gold and ribbon labels while it is on screen, each time one changes (the
    // roll-up after an answer shows as a line a tick).
    o.push_back({"hud", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
                     // A hidden HUD leaves the kept text alone, and its hiding makes no entry. If
                     // it comes back with the same numbers, nothing is printed.
                     if (!hud || !onScreen(hud))
                         return std::nullopt;
                     // A label that does not exist prints as "-", which tells it from one that is
                     // there but empty.
                     auto text = [](const CZQLabelTTFWnd* l) { return l ? l->getString() : std::string("-"); };
                     const std::string now = "level " + text(hud->getLabelLV()) + ", gold " +
                                             text(hud->getLabelGold()) + ", ribbons " + text(hud->getLabelCash());
                     if (now == m.hudShown)
                         return std::nullopt;
                     m.hudShown = now;
                     return "hud: " + now;
                 }});
    // The shown world view's map mode, each time it changes.
    o.push_back({"map-mode", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
                     // No world view reads as mode 0, so a view that goes away while in another
                     // mode gives "map mode 0".
                     const int mode = view ? view->getCurrent_MapMode() : 0;
                     if (mode == m.mapMode)
                         return std::nullopt;
                     m.mapMode = mode;
                     return "map mode " + std::to_string(mode);
                 }});
    // The current monthly event as the manager knows it: its start, type, points and each shown
    // mission's id with progress and goal ("-" for an empty position), each time it changes.
    o.push_back({"monthly", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const CZQMonthEventAdmin* admin = CZQMonthEventAdmin::getShareLocalizaion();
                     const tagMONTHEVENTDATA* e = admin->getCurrentEvent();
                     // Without a current event nothing is printed and the kept text stays, so the
                     // same event coming back unchanged does not make a second entry.
                     if (!e)
                         return std::nullopt;
                     std::string now = "event " + std::to_string(e->start) + " type " + std::to_string(e->type) +
                                       ", points " + std::to_string(admin->getPoints()) + ", missions";
                     // Goes through the shown positions, not the stored missions, so that an empty
                     // position keeps its place as "-". "missions 101:2/5 -" is mission 101 at 2
                     // of 5, followed by an empty position.
                     for (int i = 0; i < admin->fnShowMissionCount(); ++i) {
                         const tagMONTHEVENTMISSION* mission = admin->fnGetMissionData(i);
                         now += mission ? " " + std::to_string(mission->id) + ":" + std::to_string(mission->current) + "/" +
                                              std::to_string(mission->goal)
                                        : std::string(" -");
                     }
                     if (now == m.monthlyShown)
                         return std::nullopt;
                     m.monthlyShown = now;
                     return "monthly: " + now;
                 }});
    // The type-1 monthly event window while it shows: its tab, the total mission's text and the
    // mission rows' texts in list order, each time it changes.
    o.push_back({"monthly-window", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZMonthEventWnd* w = VAZMonthEventWnd::shared();
                     std::string now;
                     if (w && w->isVisible()) {
                         // Finds a text label inside a window or a row. A missing parent, a
                         // missing child and a child that is no label all give an empty text, so a
                         // half-built window can be read too.
                         const auto labelOf = [](CZQBaseSpriteWnd* parent, int index) {
                             auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
                             return l ? l->getString() : std::string();
                         };
                         now = "monthly window: tab " + std::to_string(w->getCurrentTab()) + ", total \"" +
                               labelOf(w, VAZMonthEventWnd::kTotalText) + "\", rows";
                         // Pairs the position in the list with the row's text, so that the rows
                         // can be put in order after they are collected.
                         std::vector<std::pair<int, std::string>> rows;
                         // Rows are read only on the missions tab; on another tab the list may
                         // still exist, but the entry then ends after "rows".
                         if (CZQScrollWnd_Optimization* list = w->getMissionScroll(); list && w->getCurrentTab() == kTapMissions)
                             for (CZQBaseSpriteWnd* slot : list->getSlots())
                                 if (auto* row = dynamic_cast<VAZMonthEventMissionScrollItem*>(slot); row && row->isVisible())
                                     rows.emplace_back(row->getCurrentIndex(), labelOf(row, VAZMonthEventMissionScrollItem::kText) +
                                                                                  " " +
                                                                                  labelOf(row, VAZMonthEventMissionScrollItem::kProgress));
                         // The scroll list's slots need not stand in the order of the rows they
                         // show, so they are sorted by row index. Without this, the same list with
                         // its slots in another order would look like a change.
                         std::sort(rows.begin(), rows.end());
                         for (const auto& [index, line] : rows)
                             now += " [" + line + "]";
                     } else if (!m.monthlyWindow.empty()) {
                         // Here the closing text itself is what gets stored, unlike in the
                         // observers that store an empty one. The next looks make the same text
                         // again, and the comparison below keeps it from being printed twice.
                         // Before the window has first been reported the kept text is empty, so
                         // nothing is said.
                         now = "monthly window closed";
                     }
                     if (now == m.monthlyWindow || now.empty())
                         return std::nullopt;
                     m.monthlyWindow = now;
                     return now;
                 }});
    // The type-2 monthly event window while it shows: its tab and the normal slots in order, each
    // its mission text or "waiting", each time it changes.
    o.push_back({"monthly-type2", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared();
                     std::string now;
                     if (w && w->isVisible()) {
                         using Row = VAZMonthEventType2MissionScrollItem;
                         now = "type-2 window: tab " + std::to_string(w->getCurrentTab()) + ", slots";
                         std::vector<std::pair<int, std::string>> rows;
                         if (CZQScrollWnd_Optimization* list = w->getNormalScroll(); list && w->getCurrentTab() == kTapMissions)
                             for (CZQBaseSpriteWnd* slot : list->getSlots())
                                 if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible()) {
                                     // A waiting slot shows another label than a filled one, so
                                     // the label is chosen by the state of the row. The word
                                     // "waiting: " goes before the text of the first kind.
                                     auto* l = dynamic_cast<CZQLabelTTFWnd*>(row->WndAtIndex(row->isWaiting() ? Row::kWaitText : Row::kText));
                                     rows.emplace_back(row->getCurrentIndex(),
                                                       (row->isWaiting() ? "waiting: " : "") + (l ? l->getString() : std::string()));
                                 }
                         // Sorted by row index for the same reason as in the type-1 window: the
                         // order of the slots is not the order of the list.
                         std::sort(rows.begin(), rows.end());
                         for (const auto& [index, line] : rows)
                             now += " [" + line + "]";
                     } else if (!m.monthlyType2.empty()) {
                         now = "type-2 window closed";
                     }
                     if (now == m.monthlyType2 || now.empty())
                         return std::nullopt;
                     m.monthlyType2 = now;
                     return now;
                 }});
    // The HUD's monthly-event button starts or stops pulsing.
    o.push_back({"monthly-button", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
                     const CZQBaseSpriteWnd* button = hud ? hud->WndAtIndex(CZQHudInfoLayer::kMonthly) : nullptr;
                     // A running action of the button, of whatever kind, counts as the pulse.
                     // Without a HUD or a button it counts as still.
                     const bool pulse = button && button->numberOfRunningActions() > 0;
                     if (pulse == m.monthlyPulse)
                         return std::nullopt;
                     m.monthlyPulse = pulse;
                     return std::string(pulse ? "monthly button pulses" : "monthly button still");
                 }});
    // Edit mode: the shown world view enters or leaves redesign.
    o.push_back({"redesign", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
                     // No view counts as not in edit mode, so a view that goes away during
                     // redesign gives "redesign off".
                     const bool on = view && view->getReDesign();
                     if (on == m.redesignOn)
                         return std::nullopt;
                     m.redesignOn = on;
                     return std::string(on ? "redesign on" : "redesign off");
                 }});
    // The edit-mode bars once one has shown: the icon bar with its mode frame, the placement bar
    // and the HUD.
    o.push_back({"edit-bars", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const CZQWndControler* windows = CZQWndControler::sharedUIController();
                     CZQBaseSpriteWnd* icons = windows ? windows->getWnd(WndSlot::RedsignIconsWnd) : nullptr;
                     CZQBaseSpriteWnd* bar = windows ? windows->getWnd(WndSlot::PutObjectWnd) : nullptr;
                     const CZQBaseSpriteWnd* hud = windows ? windows->getWnd(WndSlot::HudInfoLayer) : nullptr;
                     const bool iconsShown = icons && onScreen(icons);
                     const bool barShown = bar && onScreen(bar);
                     // Nothing to say until one of the bars first shows.
                     if (m.editBars.empty() && !iconsShown && !barShown)
                         return std::nullopt;
                     // From the first showing on, the text is never empty, as it names the state
                     // of all three parts. Later changes are therefore reported even when both
                     // bars are hidden again.
                     std::string now = "icon bar ";
                     if (iconsShown) {
                         CZQBaseSpriteWnd* toggle = icons->WndAtIndex(CSNGRedsignIconsWnd::kModeToggle);
                         // Frame 0 stands for a missing button or picture as well as for the real
                         // first frame.
                         const unsigned frame = toggle && toggle->getWndSprite() ? toggle->getWndSprite()->getCurFrame() : 0;
                         now += "shown (mode frame " + std::to_string(frame) + ")";
                     } else {
                         now += "hidden";
                     }
                     now += std::string(", placement bar ") + (barShown ? "shown" : "hidden");
                     now += std::string(", hud ") + (hud && onScreen(hud) ? "shown" : "hidden");
                     if (now == m.editBars)
                         return std::nullopt;
                     m.editBars = now;
                     return "edit bars: " + now;
                 }});
    // The level-up popup: its title, page and rows while it is on screen.
    o.push_back({"level-up", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGCongratulationWnd_LevelUp* popup = CSNGCongratulationWnd_LevelUp::shared();
                     std::string now;
                     if (popup && onScreen(popup)) {
                         CZQScrollWnd_Optimization* list = popup->getList();
                         // A hidden list is counted as 0 rows whatever it holds, so the number is
                         // what the player can see and not what is loaded.
                         now = "page " + std::to_string(popup->getPageNum()) + ", " +
                               std::to_string(list && list->isVisible() ? list->gettotalItemCount() : 0) + " rows";
                     }
                     if (now == m.levelUpShown)
                         return std::nullopt;
                     m.levelUpShown = now;
                     return now.empty() ? std::string("level-up popup closed") : "level-up popup: " + now;
                 }});
    // The level news page: its title while it is on screen.
    o.push_back({"news", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZNewsWnd* page = VAZNewsWnd::shared();
                     std::string now;
                     if (page && onScreen(page)) {
                         CZQLabelTTFWnd* title = page->label(VAZNewsWnd::kMainTitle);
                         // An open page without a title label gives "?", because an empty text
                         // would mean that the page is closed.
                         now = title ? title->getString() : std::string("?");
                     }
                     if (now == m.newsShown)
                         return std::nullopt;
                     const bool wasShown = !m.newsShown.empty();
                     m.newsShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("news page closed") : std::nullopt;
                     return "news page: " + now;
                 }});
    // The upcoming pets list: its shown rows (title, then the level or the note; "*" marks a
    // level not reached yet) while it is on screen.
    o.push_back({"next-pets", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZNextPetInfo* list = VAZNextPetInfo::shared();
                     std::string now;
                     if (list && onScreen(list) && list->getList()) {
                         for (CZQBaseSpriteWnd* slot : list->getList()->getSlots()) {
                             auto* row = dynamic_cast<VAZNextPetInfoItem*>(slot);
                             if (!row || !row->isVisible())
                                 continue;
                             // A hidden label reads as empty. The level and the note are joined
                             // without a space below, so a row that shows one of them prints just
                             // that one.
                             auto labelText = [row](int index) {
                                 auto* l = dynamic_cast<CZQLabelTTFWnd*>(row->WndAtIndex(index));
                                 return l && l->isVisible() ? l->getString() : std::string();
                             };
                             const CZQBaseSpriteWnd* mark = row->WndAtIndex(VAZNextPetInfoItem::kLevelMark);
                             now += (now.empty() ? "" : ", ") + labelText(VAZNextPetInfoItem::kTitle) + " " +
                                    labelText(VAZNextPetInfoItem::kLevel) + labelText(VAZNextPetInfoItem::kNote) +
                                    (mark && mark->isVisible() ? "*" : "");
                         }
                         // An open list without visible rows needs a text of its own; left empty,
                         // it would be reported as closed.
                         if (now.empty())
                             now = "no rows";
                     }
                     if (now == m.nextPetsShown)
                         return std::nullopt;
                     const bool wasShown = !m.nextPetsShown.empty();
                     m.nextPetsShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("next pets closed") : std::nullopt;
                     return "next pets: " + now;
                 }});
    // The item shop's pet-toy purchase popup: the item, the species it serves, whether the toy
    // and a preview pet stand on its stage.
    o.push_back({"pettoy-popup", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZBuyShopPettoyPopup* w = VAZBuyShopPettoyPopup::shared();
                     std::string now;
                     if (w && onScreen(w)) {
                         auto* name = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(VAZBuyShopPettoyPopup::kName));
                         // The toy and the preview pet have to exist and be visible. The text
                         // changes when either appears or goes, so the popup may give several
                         // entries while it fills its stage.
                         now = (name ? name->getString() : std::string()) + " for " + w->getSpeciesText() +
                               (w->getToy() && w->getToy()->isVisible() ? ", toy staged" : ", no toy") +
                               (w->getPreviewPet() && w->getPreviewPet()->isVisible() ? ", preview pet" : "");
                     }
                     if (now == m.petToyShown)
                         return std::nullopt;
                     const bool wasShown = !m.petToyShown.empty();
                     m.petToyShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("pet toy popup closed") : std::nullopt;
                     return "pet toy popup: " + now;
                 }});
    // The toy pet chooser: each shown row's pet name ("*" on the selected mark, "+" with a preview).
    o.push_back({"pet-chooser", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZPopupPetSelect* w = VAZPopupPetSelect::shared();
                     std::string now;
                     if (w && onScreen(w) && w->getScroll()) {
                         for (CZQBaseSpriteWnd* slot : w->getScroll()->getSlots()) {
                             auto* row = dynamic_cast<VAZPopupPetSelectItem*>(slot);
                             if (!row || !row->isVisible())
                                 continue;
                             auto* name = dynamic_cast<CZQLabelTTFWnd*>(row->WndAtIndex(VAZPopupPetSelectItem::kName));
                             // The signs come straight after the name: "Momo+*" is a row with a
                             // preview pet that is also selected, and "Momo" is a row with
                             // neither.
                             now += (now.empty() ? "" : ", ") + (name ? name->getString() : std::string()) +
                                    (row->getDummyPet() ? "+" : "") + (row->getFocusImg() ? "*" : "");
                         }
                         if (now.empty())
                             now = "no rows";
                     }
                     if (now == m.petSelectShown)
                         return std::nullopt;
                     const bool wasShown = !m.petSelectShown.empty();
                     m.petSelectShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("pet chooser closed") : std::nullopt;
                     return "pet chooser: " + now;
                 }});
    // The cute-pet result window: open (waiting for the answer and 2 s), the picture it plays, closed.
    o.push_back({"cute-pet", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGSpecialResultWnd* w = CSNGSpecialResultWnd::shared();
                     std::string now;
                     if (w && onScreen(w)) {
                         auto shown = [w](int index) {
                             const CZQBaseSpriteWnd* c = w->WndAtIndex(index);
                             return c && c->isVisible();
                         };
                         // The success picture is tested first and the failure picture next; with
                         // neither visible, the window is still waiting. The step from waiting to
                         // a picture is a change of text and so makes an entry.
                         now = shown(CSNGSpecialResultWnd::kSuccess)   ? "success picture"
                               : shown(CSNGSpecialResultWnd::kFailure) ? "failure picture"
                                                                       : "waiting";
                         // Added to each of the three states when the window holds no copy of the
                         // pet.
                         if (!w->getPetCopy())
                             now += ", no pet copy";
                     }
                     if (now == m.cutePetShown)
                         return std::nullopt;
                     const bool wasShown = !m.cutePetShown.empty();
                     m.cutePetShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("cute pet closed") : std::nullopt;
                     return "cute pet: " + now;
                 }});
    // The mailbox: the gift section's tab with its gifts (index:count) and the tabs' untaken
    // counts, or the stamp store's stamps label and entries (number:price).
    o.push_back({"mailbox", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGMailBoxWnd* mail = CSNGMailBoxWnd::shared();
                     std::string now;
                     if (mail && onScreen(mail)) {
                         // The two sections are described in different forms, so switching between
                         // them changes the text and makes an entry even when the numbers happen
                         // to agree.
                         if (mail->getSection() == CSNGMailBoxWnd::kSectionGifts) {
                             now = "tab " + std::to_string(mail->getCurrentTab()) + " gifts";
                             // Only the gifts of the open tab are listed, each as index:count,
                             // while the counts that follow cover the tabs 0 to 3. A gift that
                             // arrives in another tab therefore still changes the text.
                             for (const MailItemInfo& g : mail->tabList(mail->getCurrentTab()))
                                 now += " " + std::to_string(g.giftIndex) + ":" + std::to_string(g.count);
                             now += " counts";
                             for (int t = 0; t < 4; ++t)
                                 now += " " + std::to_string(mail->fnPresentNewCount(t));
                         } else {
                             auto* stamps = dynamic_cast<CZQLabelTTFWnd*>(mail->getStempCountLB());
                             now = "store stamps " + (stamps ? stamps->getString() : std::string("?")) + " entries";
                             for (const tagSTAMPSTORE& e : mail->stampEntries())
                                 now += " " + std::to_string(e.number) + ":" + std::to_string(e.price);
                         }
                     }
                     if (now == m.mailShown)
                         return std::nullopt;
                     const bool wasShown = !m.mailShown.empty();
                     m.mailShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("mailbox closed") : std::nullopt;
                     return "mailbox: " + now;
                 }});
    // The cafe event windows: the event type, the tier goals, the shown boxes with their storage
    // counts, the arrow, the progress text, the selection and the shown tier marks.
    for (int which = 0; which < 2; ++which)
        o.push_back({which == 0 ? "cafe-event" : "delivery-event", Stage::None, true, nullptr,
                     [which](const Signals&, Memory& m) -> Text {
                         // `which` is captured by value, as the loop variable is gone by the time
                         // look() runs the function. It picks the window here and the kept text
                         // below, so the two windows do not disturb each other although they share
                         // one body.
                         CSNGEventWnd* w = which == 0 ? CSNGEventWnd::shared() : CSNGEvent2Wnd::shared();
                         std::string now;
                         if (w && onScreen(w))
                             now = w->sceneLine();
                         if (now == m.eventShown[which])
                             return std::nullopt;
                         const bool wasShown = !m.eventShown[which].empty();
                         m.eventShown[which] = now;
                         // The text says only "closed"; which window it was is told by the id of
                         // the entry.
                         if (now.empty())
                             return wasShown ? std::optional<std::string>("closed") : std::nullopt;
                         return now;
                     }});
    // The event gacha reveal: the goods queued, how many are face up, and the grid once laid out.
    o.push_back({"gacha-reveal", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     CSNGachaEffectWnd* w = CSNGachaEffectWnd::shared();
                     std::string now;
                     if (w && onScreen(w)) {
                         std::size_t up = 0;
                         // A queued good may not have its object yet, so that is tested before
                         // asking whether it is visible. Those without one count as still face
                         // down.
                         for (std::size_t i = 0; i < w->getQueue().size(); ++i)
                             up += w->getGood(i) && w->getGood(i)->isVisible() ? 1 : 0;
                         // Phase 2 is the grid laid out; any other phase is described by the
                         // lights. Each good that turns up changes the number and makes an entry,
                         // as long as a look falls between two of them.
                         now = "goods " + std::to_string(w->getQueue().size()) + " face up " + std::to_string(up) +
                               (w->getPhase() == 2 ? " laid out" : " lights");
                     }
                     if (now == m.gachaRevealShown)
                         return std::nullopt;
                     const bool wasShown = !m.gachaRevealShown.empty();
                     m.gachaRevealShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("gacha reveal closed") : std::nullopt;
                     return "gacha reveal: " + now;
                 }});
    // The NPC card list: each card's owned count, in the list's order, and the special card's.
    o.push_back({"cards", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZMagicCard* list = VAZMagicCard::shared();
                     std::string now;
                     if (list && onScreen(list)) {
                         // Walks the list's own order, row by row, and adds card:owned for each.
                         // The special card is not part of that walk and is added at the end. The
                         // whole text is compared, so buying one card prints the full list again.
                         for (const auto& row : VAZMagicCard::kOrder)
                             for (int card : row)
                                 now += std::to_string(card) + ":" + std::to_string(npc_cards::owned(card)) + " ";
                         now += "special:" + std::to_string(npc_cards::owned(npc_cards::kSpecialCard));
                     }
                     if (now == m.cardsShown)
                         return std::nullopt;
                     const bool wasShown = !m.cardsShown.empty();
                     m.cardsShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("card list closed") : std::nullopt;
                     return "card list: " + now;
                 }});
    // The card purchase popup: its card, count and price.
    o.push_back({"card-purchase", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     VAZMagicCardPurchase* popup = VAZMagicCardPurchase::shared();
                     std::string now;
                     if (popup && onScreen(popup)) {
                         CZQLabelTTFWnd* price = popup->label(VAZMagicCardPurchase::kPrice);
                         // The count and the price stand in the same text, so a change of the
                         // count in the open popup gives one entry with both new values.
                         now = "card " + std::to_string(popup->getCard()) + ", " + std::to_string(popup->getCount()) +
                               " for " + (price ? price->getString() : std::string("?"));
                     }
                     if (now == m.cardPurchaseShown)
                         return std::nullopt;
                     const bool wasShown = !m.cardPurchaseShown.empty();
                     m.cardPurchaseShown = now;
                     if (now.empty())
                         return wasShown ? std::optional<std::string>("card purchase closed") : std::nullopt;
                     return "card purchase: " + now;
                 }});
    // The day's first-entry camera script of the shown world view starts and ends; its end says
    // whether the game layer, the window controller and the view take touches again.
    o.push_back({"first-production", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
                     // No view counts as no running script. If the view goes away in the middle of
                     // the tour, the end is reported, and the touches read as "still off".
                     const bool on = view && view->getFirstProduction();
                     if (on == m.firstProductionOn)
                         return std::nullopt;
                     m.firstProductionOn = on;
                     if (on)
                         return std::string("first production: the camera tour starts, touches off");
                     const CZQGameLayer* layer = gameLayer();
                     const CZQWndControler* windows = CZQWndControler::sharedUIController();
                     // The view has to exist and take touches. The game layer and the window
                     // controller are asked only if they exist; a missing one does not hold the
                     // touches back.
                     const bool touches = view && view->isTouchEnabled() && (!layer || layer->isTouchEnabled()) &&
                                          (!windows || windows->isTouchEnabled());
                     return std::string("first production ended, touches ") + (touches ? "on" : "still off");
                 }});
    // The picked object's outline turns green (it may stand there) or red; a new outline of the
    // same tint after none is shown again.
    o.push_back({"outline", Stage::None, true, nullptr, [](const Signals&, Memory& m) -> Text {
                     const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
                     const engine::RenderTexture* outline = view ? view->getCurrentStroke() : nullptr;
                     const engine::Sprite* picture = outline ? outline->getSprite() : nullptr;
                     std::string tint;
                     // An outline that is no longer attached to a parent is not drawn, so it
                     // counts as none.
                     if (picture && outline->getParent()) {
                         const engine::Color3B c = picture->getColor();
                         // Only pure green and pure red are named. Another colour gives an empty
                         // text, which is stored like a missing outline but makes no entry.
                         tint = c == engine::Color3B{0, 255, 0} ? "green" : c == engine::Color3B{255, 0, 0} ? "red" : "";
                     }
                     if (tint == m.outlineTint)
                         return std::nullopt;
                     m.outlineTint = tint;
                     if (tint.empty())
                         return std::nullopt;
                     return "outline " + tint;
                 }});
    o.push_back({"playing", Stage::Playing, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     CZQGameLayer* layer = gameLayer();
                     // The end mark of the loading is believed only after the hand-over has been
                     // seen in the log. Log lines are handled before the polls, so a hand-over and
                     // an end that fall into the same look still give this entry.
                     if (!m.handedOver || !layer || !layer->getbInitEnd())
                         return std::nullopt;
                     return "playing: cafe " + std::to_string(layer->getCafeId()) + " is the player's";
                 }});
    return o;
}

} // namespace

const std::vector<Timeline::Observer>& Timeline::observers()
{
    // Built once, at the first call, and not changed afterwards. The addresses of the observers
    // stay the same for the whole run, and add() depends on that to work out an observer's index.
    static const std::vector<Observer> table = makeObservers();
    return table;
}

// Makes one flag for each observer, in the order of the table, so observer number 5 owns flag
// number 5. The size is fixed here, which fits because the table does not grow later.
Timeline::Timeline(Signals signals) : m_signals(std::move(signals)), m_printed(observers().size(), false) {}

// Sets the time that the entries of the following look() carry. A line logged between two looks
// thus gets the frame of the look that reads it, not the one in which it was written.
void Timeline::setClock(int frame, double seconds)
{
    m_frame = frame;
    m_seconds = seconds;
}

// Copies the line into the queue and does nothing else. The observers read game objects and Memory
// without a lock, so they are left to look(). The mutex allows calls from other threads, and the
// copy lets the caller's buffer go at once.
void Timeline::logLine(std::string_view line)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(Event{false, std::string(line), {}});
}

void Timeline::serverAnswered(const std::string& path, int status, std::string result)
{
    // "/auth/login.php" is the command key "auth/login".
    std::string key = path.starts_with('/') ? path.substr(1) : path;
    // Cuts the four characters of ".php". A path with another ending stays whole, such as
    // "conf/check_config.html", and look() drops it later because it is no command key.
    if (key.ends_with(".php"))
        key.resize(key.size() - 4);
    // The key is made before the lock is taken, so the queue is held only for the insertion.
    // Answers and log lines share one queue and keep their order: an answer queued before the
    // game's line about it is already in Memory when that line is read.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(Event{true, std::move(key), ServerAnswer{status, std::move(result)}});
}

// Tells whether an entry with this id has been recorded. Text that still waits in the queue does
// not count until look() has handled it.
bool Timeline::seen(std::string_view id) const
{
    for (const Entry& e : m_entries)
        if (e.id == id)
            return true;
    return false;
}

void Timeline::add(const Observer& o, std::string text)
{
    // Two more clocks are taken besides the frame and the game's seconds: the steady clock for
    // real time passed and the CPU time of the calling thread. Comparing the two between entries
    // shows how much of a span was work and how much was waiting.
    Entry e{m_frame, m_seconds, o.id, std::move(text), std::chrono::steady_clock::now(), threadCpu()};
    // Printing comes before the entry is moved into the list, since its text is empty or undefined
    // afterwards. Without a printer the entry is still recorded.
    if (m_printer) {
        char stamp[48];
        // With frame 120 at 2.5 seconds the stamp reads "[frame   120  t=   2.500 s] ". The fixed
        // widths keep the texts in one column, and snprintf cuts the stamp rather than write past
        // the buffer.
        std::snprintf(stamp, sizeof stamp, "[frame %5d  t=%8.3f s] ", e.frame, e.seconds);
        m_printer(stamp + e.text);
    }
    m_entries.push_back(std::move(e));
    // The index is the distance of `o` from the start of the table, so `o` has to be a reference
    // to an element of observers(). A copy of an observer would give a meaningless index.
    m_printed[static_cast<std::size_t>(&o - observers().data())] = true;
    // The stage only moves forward. This relies on the enumerators standing in the order of
    // progress; an entry with a lower stage that comes late, or one without a stage, leaves the
    // furthest stage alone.
    if (static_cast<int>(o.stage) > static_cast<int>(m_furthest))
        m_furthest = o.stage;
}

// One round of observation: first the queued events in their order, then the polls. Memory and the
// entries are used here without a lock, so the calls must not overlap.
void Timeline::look()
{
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Takes the whole queue in one step and lets go of the mutex before any observer runs.
        // Other threads are held up only for the swap, and a line logged while the observers work
        // goes into the emptied queue for the next look instead of blocking.
        events.swap(m_queue);
    }
    for (Event& event : events) {
        if (event.fromServer) {
            // Only a command's answer goes with a line of the game.
            if (isCommandKey(event.text))
                m_memory.answers.emplace_back(std::move(event.text), std::move(event.answer));
            continue;
        }
        const std::string& line = event.text;
        if (m_logEcho)
            m_logEcho(line);
        // There is no stop after the first hit, so one line can give entries from several
        // observers, in the order of the table.
        for (const Observer& o : observers()) {
            // Passes over observers that do not read the log, those that speak once and have
            // spoken, and, when only stages are wanted, those without a stage. An observer passed
            // over does not update Memory either.
            if (!o.onLog || (!o.repeats && printed(o)) || (m_stagesOnly && o.stage == Stage::None))
                continue;
            if (Text text = o.onLog(line, m_signals, m_memory))
                add(o, std::move(*text));
        }
    }
    // The polls come after the log lines, so the flags that lines set, such as the start of the
    // login or the hand-over, already hold in the same look.
    for (const Observer& o : observers()) {
        if (!o.onPoll || (!o.repeats && printed(o)) || (m_stagesOnly && o.stage == Stage::None))
            continue;
        // A repeating observer may have several news at once (three dialogs between two looks).
        while (Text text = o.onPoll(m_signals, m_memory)) {
            // Marks the observer as printed, so one that does not repeat is skipped from the next
            // look on; the break below keeps it to one entry within this look. A repeating one is
            // asked again at once and ends the loop by returning nothing, which works because it
            // has stored the state it just reported.
            add(o, std::move(*text));
            if (!o.repeats)
                break;
        }
    }
}

// Asks the table, not the recorded entries, so the answer does not depend on how far the run has
// come. An id that is not in the table gives false, like one without a stage.
bool Timeline::isStage(std::string_view id)
{
    for (const Observer& o : observers())
        if (id == o.id)
            return o.stage != Stage::None;
    return false;
}

std::chrono::nanoseconds Timeline::threadCpu()
{
    // Set to zero first, so a failing clock call gives 0 instead of a random value. The clock
    // counts the processor time of the calling thread alone, so values are comparable only when
    // they come from the same thread.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Adds up both parts in nanoseconds: 1 s and 500 ns give 1,000,000,500 ns.
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

const char* Timeline::stageName(Stage stage)
{
    // Without a default label, compilers can warn when a new stage has no text here. A number
    // outside the enumeration falls through to "?".
    switch (stage) {
    case Stage::None: return "nothing";
    case Stage::ConfigFetched: return "configuration fetched";
    case Stage::FirstScene: return "first scene";
    case Stage::LoginWindow: return "login window shown";
    case Stage::LoginStarted: return "login started";
    case Stage::LoginDone: return "login done";
    case Stage::Loading: return "handed over to loading";
    case Stage::Playing: return "playing";
    }
    return "?";
}
