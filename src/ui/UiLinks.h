#pragma once
// What the window framework asks of subsystems that are built above it (the window controller,
// the main game layer, the open animations, the scroll lists, the quest and indicator managers,
// the reward list window). Each subsystem links its answers here when it exists; until then the
// defaults below answer as if it were not there. This is the one such file of the framework.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Selectors.h"

class CZQBaseSpriteWnd;
struct PutObjectSelection;
namespace engine {
class Node;
}

// What the repair face of the image message box shows of a cafe object.
struct RepairObjectInfo {
    int state = 0;            // the record's build-time value: 0 idle, 1 under repair
    bool repairing = false;   // the object's repair flag
    std::string name;         // the name texts 320 and 321 are formatted with
    std::string titleName;    // the title shown while idle
    int gold = 0;             // price of a repair in gold
    int buildTime = 0;        // seconds a repair takes
    double elapsed = 0;       // seconds repaired so far
};

struct UiLinks {
    // --- window controller ---------------------------------------------------------------
    // The node is the controller's layer (top-level windows are its children). Default: none is.
    std::function<bool(const engine::Node*)> isController;
    // A window whose Name begins with "shine" registers here once, at creation.
    std::function<void(CZQBaseSpriteWnd*)> addShineWnd;
    std::function<void(bool)> shineWndsVisible;
    // Brings a top-level window to the front.
    std::function<void(CZQBaseSpriteWnd*)> reorderChildUI;
    // An ended event of control `index` drops the close-stack entry of (owner, index).
    std::function<void(CZQBaseSpriteWnd*, int)> deleteCloseUIInfo;
    // A window with a layout file was hidden: drop close-stack entries of invisible windows.
    std::function<void()> deleteCloseUiInfoVisibleFalse;
    // The dim backdrop, null when there is none; and whether a modal window wants it shown.
    std::function<CZQBaseSpriteWnd*()> messageBG;
    std::function<bool()> isMessageTypeVisible;
    // The reward list window's setShow_RewardList(show, layout file).
    std::function<void(bool, const std::string&)> showRewardList;

    // --- open animations -----------------------------------------------------------------
    // CZQActionPlay::runAction_UI(window, record index, enabled); it marks the window animating.
    std::function<void(CZQBaseSpriteWnd*, int, bool)> runActionUI;

    // --- scroll lists --------------------------------------------------------------------
    // Factories of the list classes (kinds 7 "SCLORRLWND", 9 "SCLORRLITEMWND", 10
    // "SCLORRLWND_OPT"), each a new window with one reference. Unlinked: a plain window of that
    // kind, so scripts still build and index scopes still hold.
    std::function<CZQBaseSpriteWnd*()> makeScrollWnd;
    std::function<CZQBaseSpriteWnd*()> makeScrollItemWnd;
    std::function<CZQBaseSpriteWnd*()> makeScrollWndOpt;
    // A window built (or copied) under a list of kind 7 or 10 becomes one of its pages.
    std::function<void(CZQBaseSpriteWnd* list, CZQBaseSpriteWnd* page)> addScrollPage;

    // --- main game layer -----------------------------------------------------------------
    // The game layer's current language name ("Language_en" ...). Default: the localisation
    // table's current language.
    std::function<std::string()> currentLanguage;
    // CZQGameLayer::fnPersianNumberChange(text). Default: the pure digit conversion of
    // app/PersianNumber.h with the current language.
    std::function<std::string(const std::string&)> persianNumberChange;

    // --- quests and guidance -------------------------------------------------------------
    // CSNGNew_QuestMgr::setNextScenario / rollbackScenario with the navigation pointer.
    std::function<void(engine::Node*)> questNextScenario;
    std::function<void(engine::Node*)> questRollbackScenario;
    // CSNGIndicatorMgr::Clear_IndicatorEffect(layout file).
    std::function<void(const std::string&)> clearIndicatorEffect;

    // --- neighbours of the window controller (each unset: the default named) ---------------
    // CZQGameLayer::getisFriendMap: a friend's cafe is shown. Default false.
    std::function<bool()> isFriendMap;
    // CZQGameLayer::getSleepModeTimeCal: the back key waits while set. Default false.
    std::function<bool()> sleepModeTimeCal;
    // CZQGameLayer's start-intro flag: the manager-create window outlives the title screen.
    std::function<bool()> gameStartIntro;
    // CZQGameLayer's current country and language, handed over by the controller's init.
    std::function<void(const std::string& country, const std::string& language)> setGameLanguage;
    // The advertisement manager's isAdMobFullscreenView(last exit-ad time, 0). Default false.
    std::function<bool(uint32_t lastExitAdTime)> adFullscreenAtExit;
    // The advertisement manager's getGameInitLock. Default false.
    std::function<bool()> adGameInitLock;
    // Updata_User_Info's GameLodingEnd. Default false.
    std::function<bool()> gameLoadingEnded;
    // The charge prompt's fnChargeShow(true, kind, amount, ...). Default: nothing opens.
    std::function<void(int kind, int amount)> chargeShow;
    // The selected map object's records for the edit-mode bar (CSNGCatInnerObj / CSNGCatOutObj);
    // false when the node is not such an object. Default false.
    std::function<bool(engine::Node* object, bool outside, PutObjectSelection& out)> describePutObject;

    // --- world view ----------------------------------------------------------------------
    // A list that follows a drag tells the world view that this touch is taken, so the map
    // does not pick an object with it (VAZPanZoomLayer's touch-taken flag).
    std::function<void()> setWorldTouchTaken;

    // --- message backdrop ----------------------------------------------------------------
    // A tap on the backdrop first asks the features before it looks for a popup: true ends
    // the tap (the build gauge's UI lock clears, the premium shop closes with fnShowInApp).
    std::function<bool()> backdropTapTaken;
    // Whether the popup may close now (level-up quest update, pet naming during a tutorial,
    // recovery gauge, care popups, tutorial steps 12, 32 to 34, options/friends/board, upgrade
    // windows). Unset: it may.
    std::function<bool(CZQBaseSpriteWnd*)> backdropMayClose;
    // The popup was closed by the backdrop (the village quest completion of some popups).
    std::function<void(CZQBaseSpriteWnd*)> backdropClosed;

    // --- cafe objects under repair (the interior object class) ------------------------------
    // The object's repair state; false when the node is not a cafe object. Default false.
    std::function<bool(engine::Node* object, RepairObjectInfo& out)> describeRepairObject;
    // CSNGCatInnerObj::StartRepair and unlock_cafe_system_with_ribbon (finish at once).
    std::function<void(engine::Node* object)> startRepair;
    std::function<void(engine::Node* object)> finishRepairNow;
    // VAZCharge::fnChargeShow(true, kind, amount, target, callback, none, none): the charge
    // confirmation that calls back with data 1 once paid. Default: nothing opens.
    std::function<void(int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND callback)> chargeConfirm;

    // --- review prompt -------------------------------------------------------------------
    // The checks held back while the prompt could show: CZQMonthEventAdmin's
    // fnGetCafeMonthlyEvent(false, 0) (at level 7 only), CSNGNew_QuestMgr::updateQuest,
    // CSNGStoryMgr::updateStory and VAZPanZoomLayer::ExtendObj_CheckItem.
    std::function<void()> monthlyEventCheck;
    std::function<void()> updateQuest;
    std::function<void()> updateStory;
    std::function<void()> extendObjCheckItem;
    // CZQGameLayer::SenReview (the in-app review) and setSleepModeTimeCal.
    std::function<void()> senReview;
    std::function<void(bool)> setSleepModeTimeCal;

    static UiLinks& instance();
    // Back to the defaults (tests, and the game layer when it goes).
    static void reset();

    // Callers: each answers with the default when its link is unset.
    bool callIsController(const engine::Node* node) const;
    void callAddShineWnd(CZQBaseSpriteWnd* w) const;
    void callShineWndsVisible(bool v) const;
    void callReorderChildUI(CZQBaseSpriteWnd* w) const;
    void callDeleteCloseUIInfo(CZQBaseSpriteWnd* owner, int index) const;
    void callDeleteCloseUiInfoVisibleFalse() const;
    CZQBaseSpriteWnd* callMessageBG() const;
    bool callIsMessageTypeVisible() const;
    void callShowRewardList(bool show, const std::string& file) const;
    void callRunActionUI(CZQBaseSpriteWnd* w, int index, bool enabled) const;
    void callAddScrollPage(CZQBaseSpriteWnd* list, CZQBaseSpriteWnd* page) const;
    std::string callCurrentLanguage() const;
    std::string callPersianNumberChange(const std::string& text) const;
    void callQuestNextScenario(engine::Node* pointer) const;
    void callQuestRollbackScenario(engine::Node* pointer) const;
    void callClearIndicatorEffect(const std::string& file) const;
    void callSetWorldTouchTaken() const;
};
