/*
 * Decides whether to show the rating prompt, picks its in-app or store-page face and handles its
 * two buttons. fnSetShow(true) either shows the window or falls through to fnSetShow(false), which
 * hides it and runs the checks that were waiting. EventPro ends through that same closing path for
 * both buttons. The configuration is read again at each step, and the settings remember the last
 * day asked or that the store page was chosen.
 */
#include "ui/VAZReviewPopupWnd.h"

#include <ctime>

#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "engine/platform/Log.h"
#include "net/SettingsKeys.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"

CZQBaseSpriteWnd* VAZReviewPopupWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // Other kinds are not part of the prompt.
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZReviewPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The type is set only after the base class has read the layout successfully.
    setType(WND_TYPE_POPUP);
    return true;
}

bool VAZReviewPopupWnd::inAppReview() { return CZQConfig::instance().getIsShow_Android_Review(); }

int VAZReviewPopupWnd::dayOfMonth(uint32_t serverTime)
{
    const std::time_t t = static_cast<std::time_t>(serverTime);
    std::tm parts{};
    // Uses UTC, so the device's time zone does not matter: 86400 seconds is 2 January 1970 and
    // gives 2.
    gmtime_r(&t, &parts);
    return parts.tm_mday;
}

bool VAZReviewPopupWnd::askInApp(int previousReviewCount)
{
    // At most once a day: a player who was never asked is asked at once, any other on the
    // first run of a new day.
    const int today = dayOfMonth(CZQTimer::getShareLocalizaion()->ServerTime);
    // The stored day must be read before today's replaces it. With a count of 1, stored 14 and
    // today 15 it asks; a second call that day compares 15 with 15 and does not.
    const int stored = readSetting(settings_keys::kInt_ReviewDay);
    writeSetting(settings_keys::kInt_ReviewDay, today);
    return previousReviewCount == 0 || stored != today;
}

void VAZReviewPopupWnd::fnSetShow(bool show)
{
    if (!show) {
        setVisible(false);
        // The level is read only when the user record exists.
        const PlayerApi::UserDataLinks& record = playerApi().UserData;
        if (record.exists() && record.getLevel() == kMonthlyEventLevel)
            eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(false, 0);
        questsApi().CSNGNew_QuestMgr.updateQuest();
        questsApi().CSNGStoryMgr.updateStory();
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
        return;
    }
    // Read before the next line overwrites it with 1; askInApp needs the old value to recognise a
    // player with count 0.
    const int previousCount = playerApi().UserData.getReviewCount();
    playerApi().UserData.setReviewCount(1);
    bool ask = false;
    if (inAppReview()) {
        ask = askInApp(previousCount);
        if (ask) {
            setVisible(true);  // the first show reads the layout script
            setShown(kInAppText, true);
            setShown(kInAppImage, true);
            setShown(kStoreImage, false);
        }
    } else {
        ask = !readSetting(settings_keys::kisReview);
        if (ask) {
            // Shown before the faces are switched, because the controls come from the layout read
            // on the first show.
            setVisible(true);
            setShown(kStoreImage, true);
            setShown(kInAppText, false);
            setShown(kInAppImage, false);
        }
    }
    // Also covers a window that stayed hidden after setVisible(true), so the waiting checks run
    // even when no prompt appears. The nested call takes the closing branch and goes no deeper.
    if (!ask || !isVisible()) {
        fnSetShow(false);
        return;
    }
    // Registers the close button's ended event, the one EventPro answers with fnSetShow(false).
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

int VAZReviewPopupWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kClose) {
        fnSetShow(false);
    } else if (event.index == kGoReview) {
        if (inAppReview()) {
            appApi().CZQGameLayer.SenReview();
            fnSetShow(false);
            return 1;
        }
        // Stops later prompts in store mode. The close button does not set it, so a player who
        // only closes the prompt can be asked again.
        writeSetting(settings_keys::kisReview, true);
        fnSetShow(false);
        appApi().CZQGameLayer.setSleepModeTimeCal(true);
        const std::string& url = CZQConfig::instance().getUseGamePage();
        if (url.empty())
            engine::logLine("VAZReviewPopupWnd: no store page configured");
        else
            goUrlPageReview(url.c_str());
    }
    return 1;
}
