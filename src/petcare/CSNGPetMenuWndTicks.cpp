// The three countdowns of the open pet menu: the errand wait of a fed pet (or a baby's period),
// the walk cooldown and the play cooldown. Each stops, and closes the menu, once it is hidden.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "net/ServerTime.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kTextDays = 3;     // days, hours
constexpr int kTextHours = 4;    // hours, minutes
constexpr int kTextMinutes = 5;  // minutes, seconds
constexpr int kTextSeconds = 6;  // seconds
constexpr std::size_t kTextCapacity = 64;
constexpr float kFull = 100;
constexpr int kWalkLevel = 10;
constexpr int kPlayLevel = 5;
constexpr int kTutorialWalkQuest = 40;
constexpr int kDemandPlayChecked = 29;
constexpr int kWalkHp = 10;
constexpr int kGoodsType = 9;

// With no user or no record the level is 0, which is below both unlock levels, so the walk and
// play locks stay on.
int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getLevel() : 0;
}

int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

// The time is clamped because a countdown can run past its end; a negative rest is priced as 0
// seconds. Without the tables the price is 0.
int couponsForOrderTime(int64_t seconds)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables ? tables->getNeedRibbonAtOrderTime(static_cast<int>(std::max<int64_t>(0, seconds))) : 0;
}

int couponsForShopTime(int64_t seconds)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // The clamp must come before the cast: a rest of -1 turned straight into unsigned would ask
    // for the price of 4294967295 seconds.
    return tables ? tables->getShopTime_NeedCount(static_cast<unsigned>(std::max<int64_t>(0, seconds))) : 0;
}

} // namespace

// Shows at most two units, starting with the largest that is not zero, and cuts off the rest.
// 93784 s is 1 day, 2 hours, 3 minutes and 4 seconds, so the days text gets 1 and 2; 3725 s gives
// the hours text 1 and 2 and drops the 5 seconds. Negative input reads as 0 seconds.
std::string CSNGPetMenuWnd::remainingText(int64_t seconds)
{
    const int64_t r = std::max<int64_t>(0, seconds);
    const int days = static_cast<int>(r / kSecondsPerDay);
    const int hours = static_cast<int>((r % kSecondsPerDay) / kSecondsPerHour);
    const int minutes = static_cast<int>((r % kSecondsPerHour) / kSecondsPerMinute);
    const int secs = static_cast<int>(r % kSecondsPerMinute);
    int id = kTextSeconds;
    int first = secs;
    int second = 0;
    if (days != 0) {
        id = kTextDays, first = days, second = hours;
    } else if (hours != 0) {
        id = kTextHours, first = hours, second = minutes;
    } else if (minutes != 0) {
        id = kTextMinutes, first = minutes, second = secs;
    }
    const std::string pattern = text(id);
    // The seconds text takes one number and the other three take two, so each shape needs its own
    // format call. A pattern that fails the check gives an empty label.
    if (id == kTextSeconds)
        return formatChecked(pattern, kTextCapacity, "remaining seconds", first).value_or("");
    // The Persian texts name the larger unit second.
    if (CZQLocalizaion::getCurrentLanguageName() == "Language_fa")
        std::swap(first, second);
    return formatChecked(pattern, kTextCapacity, "remaining time", first, second).value_or("");
}

void CSNGPetMenuWnd::tick(float)
{
    if (!isVisible()) {
        closeMenu();
        unschedule(engine::schedule_selector(&CSNGPetMenuWnd::tick));
        return;
    }
    CZQPet* pet = m_selectPet.get();
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    const PetData* kind = pet->getPetData();
    // Without pet data the charge is 0, which the digesting case treats as a finished wait.
    const int64_t charge = kind ? kind->getChargeTime() : 0;
    const int64_t elapsed = server_time::elapsed(server_time::serverNow(), info->getErrandTime());
    int64_t remaining = charge - elapsed;
    switch (info->getPetState()) {
    // The gauge is the elapsed share of the charge: 900 s of 3600 s fills 25 percent. Elapsed
    // counts as at least 1, so a wait that has just begun never gives an empty or negative gauge.
    case kDigesting: {
        if (m_gageImg)
            m_gageImg->setVisible(true);
        // A kind without a wait is ready at once.
        const float percent = charge > 0 ? static_cast<float>(std::max<int64_t>(elapsed, 1)) / static_cast<float>(charge) * kFull : kFull;
        if (m_progress)
            m_progress->setProgressPercent(std::min(percent, kFull));
        // The wait is over: the errand icon takes the goods item named by the pet data and the
        // state moves to ready. The next tick then reaches the default case, which hides the gauge
        // and ends this countdown. The current tick still goes on to write both labels.
        if (percent >= kFull) {
            CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            const ObjData* item = table && kind ? table->FindObjData(kGoodsType, kind->getErrand()) : nullptr;
            setIcon(kErrand, item, false);
            info->setPetState(kReady);
        }
        break;
    }
    case kBaby: {
        if (m_gageImg)
            m_gageImg->setVisible(true);
        const float period = pet->getBabyCareStep();
        // A period whose whole part is 0 has no modulo: the baby is due at once.
        const int64_t whole = static_cast<int64_t>(period);
        // Returning here skips the labels below, so they keep their last text, and the countdown
        // stays scheduled.
        if (period <= 0 || whole <= 0)
            return;
        // The modulo finds the place inside the current period, however many have gone by. With a
        // period of 3600 and a duration of 4000, 400 s are used, 3200 are left and the gauge shows
        // about 11 percent. At an exact multiple the full period is left again. This rest replaces
        // the one worked out from the errand time.
        const float left = period - static_cast<float>(static_cast<int64_t>(info->getDuration_BabyTime()) % whole);
        remaining = static_cast<int64_t>(left);
        if (m_progress)
            m_progress->setProgressPercent(kFull - left / period * kFull);
        break;
    }
    // Any state other than digesting and baby has nothing to count, so the tick stops itself. The
    // labels are still written this one last time, and a later wait needs the tick scheduled anew.
    default:
        if (m_gageImg)
            m_gageImg->setVisible(false);
        unschedule(engine::schedule_selector(&CSNGPetMenuWnd::tick));
        break;
    }
    if (m_timeLB)
        m_timeLB->setString(remainingText(remaining).c_str());
    if (m_ribbonCntLB)
        m_ribbonCntLB->setString(std::to_string(couponsForOrderTime(remaining)).c_str());
}

void CSNGPetMenuWnd::fnPetWalkReTimeTick(float)
{
    if (!isVisible()) {
        closeMenu();
        unschedule(engine::schedule_selector(&CSNGPetMenuWnd::fnPetWalkReTimeTick));
        return;
    }
    CZQPet* pet = m_selectPet.get();
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    const int quest = tutorialQuest();
    // While a tutorial quest is current, the walk controls are refreshed only for quest 40; index
    // 0 is the normal case. The countdown itself keeps running.
    if (!info || (quest != 0 && quest != kTutorialWalkQuest))
        return;
    // A baby shows no walk cooldown. The early return also leaves the lock, the icon frame and the
    // stored walk time untouched.
    if (info->getPetState() == kBaby) {
        shown(kWalkPrice, false);
        shown(kWalkTime, false);
        shown(kWalkNow, false);
        shown(kWalkGroup, false);
        return;
    }
    shown(kWalk, true);
    const int64_t now = server_time::serverNow();
    CZQPetMgr* pets = CZQPetMgr::shown();
    const int64_t period = pets ? pets->getfnPetPlayTime().WT : 0;
    // A zero walk time means none is recorded. Seeding it one second beyond the period makes the
    // rest exactly -1, thus ready: with a period of 600 the stored time is now - 601, and 600 -
    // 601 is -1.
    if (info->getWT() == 0)
        info->setWT(static_cast<int32_t>(now - period - 1));
    // Without the pet manager the period is unknown; the rest is then 0, which counts as not
    // ready.
    int64_t remaining = pets ? period - (now - static_cast<int64_t>(info->getWT())) : 0;
    shown(kWalkLock, playerLevel() < kWalkLevel);
    // Ready needs a rest below 0, so a rest of exactly 0 still shows the price and a time of 0
    // seconds.
    const bool ready = remaining < 0;
    shown(kWalkPrice, !ready);
    shown(kWalkTime, !ready);
    // Frame 1 marks the cooldown, and the tooltip code reads this frame to decide whether to wait
    // for the hold. Changing the frame numbers means changing both places.
    setFrame(kWalk, ready ? 0 : 1);
    shown(kWalkNow, !ready);
    shown(kWalkGroup, !ready);
    if (ready) {
        remaining = 0;
    } else if (quest == kTutorialWalkQuest) {
        petcareApi().VAZPetWithPlay.setNetworkCheck(true);
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandPlayChecked);
    }
    if (quest == kTutorialWalkQuest && info->getHP_Current() < kWalkHp) {
        petcareApi().VAZPetWithPlay.setNetworkCheck(true);
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandPlayChecked);
    }
    setLabel(kWalkTime, remainingText(remaining));
    setLabel(kWalkPrice, std::to_string(couponsForShopTime(remaining)));
}

void CSNGPetMenuWnd::fnPetPlayReTimeTick(float)
{
    // The play countdown also closes the menu on a friend's map, a test that the walk countdown
    // does not make.
    if (!isVisible() || appApi().CZQGameLayer.getisFriendMap()) {
        closeMenu();
        unschedule(engine::schedule_selector(&CSNGPetMenuWnd::fnPetPlayReTimeTick));
        return;
    }
    CZQPet* pet = m_selectPet.get();
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // Any current tutorial quest halts the play refresh, including quest 40, which the walk
    // countdown lets through.
    if (!info || tutorialQuest() != 0)
        return;
    if (info->getPetState() == kBaby) {
        shown(kPlayPrice, false);
        shown(kPlayTime, false);
        shown(kPlayNow, false);
        shown(kPlayGroup, false);
        return;
    }
    shown(kPlay, true);
    shown(kPlayLock, playerLevel() < kPlayLevel);
    const int64_t now = server_time::serverNow();
    CZQPetMgr* pets = CZQPetMgr::shown();
    const int64_t period = pets ? pets->getfnPetPlayTime().PT : 0;
    if (info->getPT() == 0)
        info->setPT(static_cast<int32_t>(now - period - 1));
    // With a period of 1800, a play 1500 s ago leaves 300, shown as 5 minutes and 0 seconds. After
    // 1801 s the rest is -1 and the pet is ready.
    int64_t remaining = period - (now - static_cast<int64_t>(info->getPT()));
    const bool ready = remaining < 0;
    shown(kPlayPrice, !ready);
    shown(kPlayTime, !ready);
    shown(kPlayNow, !ready);
    setFrame(kPlay, ready ? 0 : 1);
    shown(kPlayGroup, !ready);
    if (ready)
        remaining = 0;
    setLabel(kPlayTime, remainingText(remaining));
    setLabel(kPlayPrice, std::to_string(couponsForShopTime(remaining)));
}
