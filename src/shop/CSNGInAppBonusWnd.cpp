/*
 * Shows the payment bonus tiers, decides whether the window may open, and turns touches into
 * claims. An opening passes the checks in setShow_InAppBonus(), asks the server for fresh data and
 * shows the tiers already held; the answer then fills the controls through setting_UI(), sets the
 * buttons through Check_Reward_Possible() and starts the countdown. Refused openings and closing
 * touches end in close(), which may hand on to the time sale offer. The tiers, the taken flags and
 * the paid total are the shared state behind the buttons and the banner.
 */
#include "shop/CSNGInAppBonusWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/platform/SettingsStore.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"
#include "shop/OfferCountdown.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextBuffer = 64;
constexpr float kTickSeconds = 0.5f;
constexpr CountdownTexts kCountdown{.days = 200, .hours = 201, .minutes = 202, .seconds = 210};
// R1 at 2: tier 1 is spent in another way; its panel greys and its notes show.
constexpr int kTierOneSpent = 2;
// The opening is refused while a scenario quest of this line runs.
constexpr int kScenarioLine = 0;
constexpr int kTierOneGreyed[] = {CSNGInAppBonusWnd::kTierOnePanel, CSNGInAppBonusWnd::kTierOnePicture,
                                  CSNGInAppBonusWnd::kTierOneIcon, CSNGInAppBonusWnd::kTierOneSecond,
                                  CSNGInAppBonusWnd::kTierOneBadge};

bool endsWith(const std::string& s, const char* tail)
{
    // The length is compared first, because the unsigned subtraction would wrap for a string
    // shorter than the tail.
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

void showGift(CZQBaseSpriteWnd* picture, const tagINAPPBONUSGIFT& gift)
{
    if (!picture)
        return;
    // Shown again first, since an earlier fill may have hidden the control for lack of a gift.
    // Without a picture name the control keeps the image it has.
    picture->setVisible(true);
    if (gift.picture.empty())
        return;
    if (endsWith(gift.picture, ".png"))
        picture->setWndImagePNG(gift.picture.c_str(), true);
    else
        picture->setWndImage(gift.picture.c_str(), static_cast<unsigned>(std::max(0, gift.pictureFrame)), true);
}

// A pet is one piece whatever the count says.
std::string countText(const tagINAPPBONUSGIFT& gift)
{
    const int count = gift.kind == PACKAGE_COMPONENTS_PET ? 1 : gift.count;
    return formatChecked("x%d", kTextBuffer, "bonus gift count", count).value_or(std::string());
}

void grey(CZQBaseSpriteWnd* w, bool on)
{
    if (w)
        w->setGray(on, true);
}

} // namespace

CSNGInAppBonusWnd* CSNGInAppBonusWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGInAppBonusWnd>(WndSlot::InAppBonusWnd) : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGInAppBonusWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGInAppBonusWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Numbers count from 1 while slots count from 0. If an answer names tier 3 alone, the list has
// three slots, the first two still have number 0, and tier(1) gives null.
const tagINAPPBONUSTIER* CSNGInAppBonusWnd::tier(int number) const
{
    if (number < 1 || number > static_cast<int>(m_tiers.size()))
        return nullptr;
    const tagINAPPBONUSTIER& t = m_tiers[static_cast<std::size_t>(number - 1)];
    // A number the answer named without a gift line of its own has nothing to claim.
    return t.number == number ? &t : nullptr;
}

int CSNGInAppBonusWnd::getTaken(int number) const
{
    if (number < 1 || number > kMaxTiers)
        return 0;
    return m_taken[static_cast<std::size_t>(number - 1)];
}

uint32_t CSNGInAppBonusWnd::getInAppBonusEndTime() const { return m_tiers.empty() ? 0 : m_tiers.front().end; }

void CSNGInAppBonusWnd::setting_UI()
{
    if (m_tiers.empty())
        return;
    for (int t = 1; t <= kShownTiers; ++t) {
        // Tier 2 is 10 further on, so its picture is control 15 and its count 16. The taken marks
        // and claim buttons lie side by side instead and are reached with t - 1.
        const int up = (t - 1) * kTierStride;
        const tagINAPPBONUSTIER* shown = tier(t);
        const bool hasFirst = shown && !shown->gifts.empty();
        // The second place is filled for exactly two gifts; with any other number it is hidden and
        // its count blanked.
        const bool hasSecond = shown && shown->gifts.size() == 2;
        if (hasFirst) {
            showGift(WndAtIndex(kTierOnePicture + up), shown->gifts[0]);
            showGift(WndAtIndex(kTierOneIcon + up), shown->gifts[0]);
            putText(WndAtIndex(kTierOneCount + up), countText(shown->gifts[0]));
        } else {
            showWnd(WndAtIndex(kTierOnePicture + up), false);
            showWnd(WndAtIndex(kTierOneIcon + up), false);
            putText(WndAtIndex(kTierOneCount + up), " ");
        }
        if (hasSecond) {
            showGift(WndAtIndex(kTierOneSecond + up), shown->gifts[1]);
            putText(WndAtIndex(kTierOneSecondCount + up), countText(shown->gifts[1]));
        } else {
            showWnd(WndAtIndex(kTierOneSecond + up), false);
            putText(WndAtIndex(kTierOneSecondCount + up), " ");
        }
        // Tier 1's flag can also be 2, which has its own notes, so its mark needs exactly 1. For
        // the other tiers any non-zero flag shows the mark.
        showWnd(WndAtIndex(kTakenFirst + t - 1), t == 1 ? getTaken(1) == 1 : getTaken(t) != 0);
    }
}

bool CSNGInAppBonusWnd::claimable(int number)
{
    // A total equal to the threshold is enough: at a threshold of 100, 99 keeps the tier closed
    // and 100 opens it. The visible mark also blocks the claim, so the marks must be up to date
    // before this is asked.
    const tagINAPPBONUSTIER* t = tier(number);
    const CZQBaseSpriteWnd* mark = WndAtIndex(kTakenFirst + number - 1);
    return t && getTaken(number) == 0 && m_totalPaid >= t->threshold && !(mark && mark->isVisible());
}

void CSNGInAppBonusWnd::Check_Reward_Possible()
{
    for (int t = 1; t <= kShownTiers; ++t) {
        CZQBaseSpriteWnd* button = WndAtIndex(kClaimFirst + t - 1);
        if (!button)
            continue;
        const bool open = claimable(t);
        button->setGray(!open, true);
        button->setScaleAction(open);
    }
    // Applied in both directions on each call, so the grey and the notes go away again when a
    // later answer no longer reports 2.
    const bool spent = getTaken(1) == kTierOneSpent;
    for (int id : kTierOneGreyed)
        grey(WndAtIndex(id), spent);
    for (int id = kTierOneSpentFirst; id <= kTierOneSpentLast; ++id)
        showWnd(WndAtIndex(id), spent);
}

// --- countdown --------------------------------------------------------------------------------

void CSNGInAppBonusWnd::startTick()
{
    // Every answer that fills the window asks for the tick; the flag keeps it from being scheduled
    // again while it runs.
    if (m_ticking)
        return;
    m_ticking = true;
    schedule(engine::schedule_selector(&CSNGInAppBonusWnd::tick), kTickSeconds);
}

void CSNGInAppBonusWnd::tick(float)
{
    // The tick stops itself once the window is hidden or has no tiers. Clearing the flag lets the
    // next answer start it again.
    if (!isVisible() || m_tiers.empty()) {
        unschedule(engine::schedule_selector(&CSNGInAppBonusWnd::tick));
        m_ticking = false;
        return;
    }
    const int64_t left = server_time::remaining(server_time::serverNow(), m_tiers.front().end);
    putText(WndAtIndex(kTimeLeft), offerCountdownText(left, kCountdown));
}

// --- opening ----------------------------------------------------------------------------------

void CSNGInAppBonusWnd::bannerFromFlags()
{
    // Without tiers there is no period to offer, whatever the flags say.
    m_uiShow = !m_tiers.empty() && (getTaken(1) == 0 || getTaken(2) == 0 || getTaken(3) == 0);
    hudApi().CZQHudInfoLayer.Banner_Controll(m_uiShow);
}

void CSNGInAppBonusWnd::close()
{
    // The automatic opening is a step of the offer chain; the HUD's is not.
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    const CZQBaseSpriteWnd* attendance = ui ? ui->getWnd(WndSlot::AttendanceWnd) : nullptr;
    const bool attendanceShows = attendance && attendance->isVisible();
    // Reads m_fromHud before it is reset below. A refused automatic opening comes through here
    // too, so the chain goes on even if this window never showed.
    if (!m_fromHud && !attendanceShows && !CZQTimer::getShareLocalizaion()->getisFront())
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, true);
    m_fromHud = false;
    if (ui)
        ui->fnDeleteCloseUIInfo(this, kClose);
    setVisible(false);
}

// When show is false, fromHud is ignored: close() goes by the value stored at the opening.
void CSNGInAppBonusWnd::setShow_InAppBonus(bool show, bool fromHud)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        close();
        return;
    }
    // Stored before the checks, because a refusal calls close(), which needs to know who asked.
    m_fromHud = fromHud;
    const bool questRuns = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kScenarioLine) != 0;
    const bool notToday = readSetting(settings_keys::kinappbonus);
    // The stored do-not-show choice stops the automatic opening alone; a running quest or a
    // cleared m_uiShow stops the HUD's as well.
    if (questRuns || !m_uiShow || (notToday && !fromHud)) {
        close();
        return;
    }
    if (CZQBaseSpriteWnd* check = WndAtIndex(kCheck))
        check->ChangeFrame(notToday ? 1 : 0);
    // The window opens with the tiers it already holds, and the answer redraws it or closes it.
    sendserver_get_inapp_bonus_info(false);
    if (m_tiers.empty())
        return;
    setVisible(true);
    // close() removes this entry again, so the two calls belong together.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// --- touches ----------------------------------------------------------------------------------

int CSNGInAppBonusWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kCheck:
        // Stores true whatever frame the check shows; a touch here does not take the choice back.
        writeSetting(settings_keys::kinappbonus, true);
        engine::SettingsStore::instance().flush();
        setShow_InAppBonus(false, m_fromHud);
        break;
    case kClaimFirst:
    case kClaimFirst + 1:
    case kClaimFirst + 2: {
        // Button 55 gives tier 2. The claim is checked again below, so a touch on a greyed button
        // sends nothing.
        const int number = event.index - kClaimFirst + 1;
        if (claimable(number))
            sendserver_reward_gift_for_payment(number);
        break;
    }
    // An ended touch with any other index closes the window, kClose included.
    default: setShow_InAppBonus(false, m_fromHud); break;
    }
    return 1;
}
