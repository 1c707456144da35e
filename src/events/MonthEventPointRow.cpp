// A point row of the type-1 window: three point rewards with what they need; rewards are taken
// strictly in order, so a touch claims the next one wherever it lies in the list.
#include "events/MonthEventRows.h"

#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthEventWnd.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

using namespace engine;

namespace {

// Fills rows of three point rewards from the current event and turns touches into claims. A fill
// compares each reward's list index with the manager's received count and its threshold with the
// points, which decides between the received mark and the turning light. A finished touch sends at
// most one claim to the manager with fnClearEffect as the callback. That callback swaps the light
// for the mark, and the end of the mark's animation opens the reward popup through fnNextAction.
// The visibility of light and mark is thus the state that links a fill to the callback.
constexpr int kCurrencyFrame = 20;
constexpr const char* kCurrencyIcon = "drop_icon.spr";
// A reward of this component kind shows one in its row whatever its count.
constexpr int kCountFreeKind = 10;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

const std::vector<std::unique_ptr<tagMONTHEVENTPOINTREWARDDATA>>* rewards()
{
    // The list belongs to the event, so callers fetch it anew on each use and keep no pointer to
    // it. Null means there is no current event.
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    return e ? &e->pointRewards : nullptr;
}

bool shown(CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

} // namespace

CZQBaseSpriteWnd* VAZMonthEventPointScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventPointScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    // Must be set before the fill, which works out the reward indices from it.
    m_row = index;
    fill(false);
}

void VAZMonthEventPointScrollItem::setItemUpdate() { fill(true); }

void VAZMonthEventPointScrollItem::fill(bool amountAlways)
{
    // Hide every slot and link first: the early return and a short last row leave the rest
    // untouched, and rewards of an earlier index would stay on show.
    for (int s = 0; s < kSlots; ++s)
        setShown(kFrame[s], false);
    for (int link : kLinks)
        setShown(link, false);
    const auto* list = rewards();
    if (!list || m_row < 0)
        return;
    const int n = static_cast<int>(list->size());
    const int received = static_cast<int>(admin()->getReceived());
    // Row 2 covers rewards 6, 7 and 8; with 8 rewards the loop ends after 7 and slot 2 stays
    // hidden.
    for (int b = kSlots * m_row; b < kSlots * m_row + kSlots && b < n; ++b) {
        const int s = b - kSlots * m_row;
        const tagMONTHEVENTPOINTREWARDDATA& r = *(*list)[static_cast<std::size_t>(b)];
        setShown(kFrame[s], true);
        auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon[s]));
        if (icon) {
            // A pulse from an earlier fill may still run or have stopped between sizes, so the
            // icon returns to rest before it gets its picture.
            icon->stopAllActions();
            icon->setScale(1.0f);
            if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
                buff->setWndImgGtype(icon, r.rewardKind, r.rewardType, r.rewardSubtype, r.rewardFrame, true, 0);
        }
        if (CZQBaseSpriteWnd* c = WndAtIndex(kCurrency[s]))
            c->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
        // Rewards are taken in order, so the received count alone tells which are done: with 4
        // received, indices 0 to 3 carry the mark.
        setShown(kMark[s], b < received);
        CZQBaseSpriteWnd* light = WndAtIndex(kLight[s]);
        if (light) {
            light->stopAllActions();
            light->setVisible(false);
        }
        // Lights every reward whose points are reached, not just the next one. With 3 received and
        // 500 points, thresholds 400 and 450 at indices 3 and 4 both light up, though index 3 must
        // be claimed first.
        if (b >= received && admin()->getPoints() >= r.threshold && light) {
            light->setVisible(true);
            light->setAnchorPoint({0.5f, 0.5f});
            const Size ls = light->getContentSize();
            // The position is that of the centred anchor: a 40 x 40 light goes to 35, 36. The
            // centre anchor also lets it turn and grow around its middle.
            light->setPosition(ls.width / 2 + 15, ls.height / 2 + 16);
            light->setScale(1.7f);
            constexpr float kTurn = 0.55f;
            // One full turn takes 3 x 0.55 = 1.65 seconds.
            light->runAction(RepeatForever::create(
                Sequence::create(RotateTo::create(kTurn, 120), RotateTo::create(kTurn, 240), RotateTo::create(kTurn, 360))));
            if (icon && icon->isVisible()) {
                constexpr float kPulse = 0.4f;
                icon->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.3f), ScaleTo::create(kPulse, 1.0f))));
            }
        }
        // The condition groups as (amountAlways or another kind). A reward of kind 10 with count 5
        // reads "X 1" after setItemWnd and "X 5" after setItemUpdate.
        const int amount = amountAlways || r.rewardKind != kCountFreeKind ? r.count : 1;
        // From here to the end of the loop body this string hides the helper function of the same
        // name.
        const std::string shown = formatChecked("X %d", 32, "point amount", amount).value_or("");
        setLabel(kAmountA[s], shown);
        setLabel(kAmountB[s], shown);
        setLabel(kNeeded[s], std::to_string(r.threshold));
        // There is one link fewer than slots; index 2 would read past the end of kLinks.
        if (s < kSlots - 1)
            setShown(kLinks[s], true);
    }
}

int VAZMonthEventPointScrollItem::claimedSlot() const
{
    // The cast only allows the control lookup from a const method; nothing is changed through it.
    auto* self = const_cast<VAZMonthEventPointScrollItem*>(this);
    for (int s = 0; s < kSlots; ++s)
        if (shown(self->WndAtIndex(kLight[s])) && !shown(self->WndAtIndex(kMark[s])))
            return s;
    return -1;
}

// --- touches -------------------------------------------------------------------------------------

int VAZMonthEventPointScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const auto* list = rewards();
    if (!list || list->empty())
        return 1;
    const unsigned n = static_cast<unsigned>(list->size());
    // With 7 rewards this holds at 6 received once the last threshold is reached. The check for an
    // empty list above keeps the unsigned n - 1 from wrapping.
    const bool lastIsNext = admin()->getReceived() == n - 1 && admin()->getPoints() >= list->back()->threshold;
    if (!lastIsNext) {
        const VAZMonthEventWnd* w = VAZMonthEventWnd::shared();
        CZQScrollWnd_Optimization* scroll = w ? w->getPointScroll() : nullptr;
        if (!scroll)
            return 1;
        // Each row checks its own three rewards, and the first that sends a claim ends the search,
        // so one touch makes no second request.
        for (CZQBaseSpriteWnd* slot : scroll->getSlots())
            if (auto* row = dynamic_cast<VAZMonthEventPointScrollItem*>(slot); row && row->fnCheckRewatd())
                break;
        return 1;
    }
    // The final reward: its mark waits for the answer (the manager ends it in the window's
    // fnStopAction, which refills the rows).
    admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventPointScrollItem::fnClearEffect));
    return 1;
}

bool VAZMonthEventPointScrollItem::fnCheckRewatd()
{
    const auto* list = rewards();
    if (!list || m_row < 0)
        return false;
    const int received = static_cast<int>(admin()->getReceived());
    for (int b = kSlots * m_row; b < kSlots * m_row + kSlots && b < static_cast<int>(list->size()); ++b) {
        const tagMONTHEVENTPOINTREWARDDATA& r = *(*list)[static_cast<std::size_t>(b)];
        // Only the index equal to the received count may be claimed. With 3 received, index 4 is
        // passed over even when its points are reached. True tells EventPro to stop asking rows.
        if (!r.received && admin()->getPoints() >= r.threshold && b == received) {
            admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventPointScrollItem::fnClearEffect));
            return true;
        }
    }
    return false;
}

void VAZMonthEventPointScrollItem::fnClearEffect()
{
    // Look the slot up before anything is hidden: the search needs the light still visible and the
    // mark still hidden.
    const int s = claimedSlot();
    if (s < 0)
        return;
    setShown(kLight[s], false);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon[s])) {
        icon->stopAllActions();
        icon->setScale(1.0f);
    }
    CZQBaseSpriteWnd* mark = WndAtIndex(kMark[s]);
    if (!mark)
        return;
    mark->setVisible(true);
    mark->setScale(2.0f);
    mark->setAnchorPoint({0.5f, 0.5f});
    constexpr float kStep = 0.2f;
    // The mark shrinks from double size and settles within 0.6 seconds, rests for 0.5, and then
    // fnNextAction runs. The popup hangs on this sequence, so a row without the mark control opens
    // none.
    mark->runAction(Sequence::create(ScaleTo::create(kStep, 0.9f), ScaleTo::create(kStep, 1.2f), ScaleTo::create(kStep, 1.0f),
                                     DelayTime::create(0.5f),
                                     CallFunc::create(this, callfunc_selector(&VAZMonthEventPointScrollItem::fnNextAction))));
}

void VAZMonthEventPointScrollItem::fnNextAction()
{
    // The count less one is the index of the latest received reward: 4 received gives index 3.
    questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventPointRewardWnd(
        true, static_cast<int>(admin()->getReceived()) - 1);
}
