/*
 * Turns button presses into a count, a whole price, an advertisement choice and a lock code for
 * one picked good, and hands them to the stand as a listing. A pick enters through setReadyObj,
 * which resets the members and then runs the count, price, advertisement and lock rules in that
 * order, so labels and grey states follow the members. Count comes before price because the
 * highest price depends on m_count. Two scheduled callbacks work beside the events: StayBtn
 * repeats a held step button and Update_AD_Time counts the wait down; setWnd(false) stops both.
 */
#include "trade/CSNGAddWnd_Sell.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "net/ServerTime.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/SellStandItemInfo.h"
#include "trade/VAZCalculator.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kTimeCoupons = 72;

CSNGUser* player() { return appApi().CZQGameLayer.getUser(); }
UserData* record()
{
    CSNGUser* u = player();
    return u ? u->getUserData() : nullptr;
}

bool keypadOpen()
{
    const VAZCalculator* k = VAZCalculator::shared();
    return k && k->isVisible();
}

} // namespace

// The three label pointers are kept as members because openKeypad passes on their addresses. The
// cast gives null for other kinds of control, so those match no branch.
CZQBaseSpriteWnd* CSNGAddWnd_Sell::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    auto* l = dynamic_cast<CZQLabelTTFWnd*>(w);
    if (l && index == kCount)
        m_countLabel = l;
    else if (l && index == kPrice)
        m_priceLabel = l;
    else if (l && index == kLock)
        m_lockLabel = l;
    return w;
}

int CSNGAddWnd_Sell::lockAllowance()
{
    // Whole division gives one code per five slots beyond the first: 5 slots give 0, 6 give 1, 11
    // give 2.
    const UserData* r = record();
    return r ? (r->getSellStandSlot() - 1) / 5 : 0;
}

int CSNGAddWnd_Sell::lockedListings()
{
    const CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    const UserData* r = record();
    if (!stand || !r)
        return 0;
    // The range runs to one past the slot number on record: with getSellStandSlot() at 5, listings
    // in slots 1 to 6 are counted.
    const int slots = r->getSellStandSlot() + 1;
    return static_cast<int>(std::count_if(stand->getListings().begin(), stand->getListings().end(), [&](const auto& l) {
        return l->slot >= 1 && l->slot <= slots && l->isLocked();
    }));
}

void CSNGAddWnd_Sell::buttons(int down, int up, bool downGrey, bool upGrey)
{
    greyControl(down, downGrey);
    greyControl(up, upGrey);
}

// Shows either the button that ends the wait or the advertisement toggle, never both. setAD reads
// the toggle's visibility, so this has to run before it.
void CSNGAddWnd_Sell::readAdWait()
{
    const CSNGUser* u = player();
    const int left = u ? u->getSellStand_AD_Remaining_Time() : 0;
    m_adTime = static_cast<float>(left);
    // A wait above zero means the player was found, so u needs no second check in this branch.
    if (left > 0) {
        setShown(kEndWait, true);
        setLabel(kEndWaitPrice, std::to_string(u->fnReAdvertisingCash()));
        setShown(kAdToggle, false);
        schedule(engine::schedule_selector(&CSNGAddWnd_Sell::Update_AD_Time));
    } else {
        setShown(kEndWait, false);
        setShown(kAdToggle, true);
        setLabel(kAdText, static_cast<int>(kTextAdReady));
    }
}

void CSNGAddWnd_Sell::setWnd(bool show)
{
    if (!show) {
        m_adTime = 0;
        stopHold();
        unschedule(engine::schedule_selector(&CSNGAddWnd_Sell::Update_AD_Time));
        m_entry.reset();
        return;
    }
    // The toggle's visibility must be settled first, since setReadyObj ends up in setAD.
    readAdWait();
    setReadyObj(nullptr);
}

void CSNGAddWnd_Sell::setReadyObj(AddObjInfo* entry)
{
    // Picking the same entry again keeps its count and advertisement choice, while null always
    // clears the pane. The price goes back to its starting value either way, because setObjCount
    // below resets it.
    if (entry != m_entry.get() || !entry) {
        m_entry.reset(entry);
        const ObjData* item = entry ? entry->item : nullptr;
        m_count = item ? 1 : 0;
        m_price = item ? item->getGold() / 2 : 0;
        m_ad = true;
        CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
        if (icon)
            icon->setVisible(item != nullptr);
        if (icon && item && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
            if (!file.empty())
                icon->setWndImage(file.c_str(), item->getSpriteframe(), true);
        }
    }
    setObjCount(m_count);
    setAD(m_ad);
    // A new pick also drops the lock code: state 0 sets m_lock to 0.
    setting_LockUI(0);
}

// Stepping the count puts the price back to half the gold value a unit. CBcount and setting_Cancel
// call countRule with false instead, to keep the price.
void CSNGAddWnd_Sell::setObjCount(int n)
{
    countRule(n, true);
}

// Brings n into 1 to min(held, kMostCount) and greys the button that can go no further. With 25
// held, n = 12 becomes 10 and the up button greys; with 4 held, n = 0 becomes 1 and the down
// button greys.
void CSNGAddWnd_Sell::countRule(int n, bool resetPrice)
{
    const int held = m_entry ? m_entry->held : 0;
    const int most = std::min(held, kMostCount);
    if (!m_entry || !m_entry->item) {
        m_count = 0;
        // A single held good is tested before the upper bound, which would otherwise leave the
        // down button live at a count of 1.
        buttons(kCountDown, kCountUp, true, true);
    } else if (held == 1) {
        m_count = 1;
        buttons(kCountDown, kCountUp, true, true);
    } else if (n >= most) {
        m_count = most;
        buttons(kCountDown, kCountUp, false, true);
    } else if (n > 1) {
        m_count = n;
        buttons(kCountDown, kCountUp, false, false);
    } else {
        m_count = 1;
        buttons(kCountDown, kCountUp, true, false);
    }
    setLabel(kCount, std::to_string(m_count) + "x");
    const int unit = m_entry && m_entry->item ? m_entry->item->getGold() : 0;
    // The half is cut to a whole number before it is multiplied: a value of 15 at count 3 starts
    // at 7 x 3 = 21. A kept price goes through setSellGold too, because a smaller count lowers its
    // bound: a price of 50 falls to 40 when two goods of value 20 remain.
    setSellGold(resetPrice ? static_cast<int>(unit * 0.5) * m_count : m_price);
}

void CSNGAddWnd_Sell::setSellGold(int g)
{
    if (!m_entry || !m_entry->item) {
        m_price = 0;
        buttons(kPriceDown, kPriceUp, true, true);
    } else {
        // The upper bound is tested first, so a good of value 0 stays at price 0 instead of being
        // raised to 1. At a bound of 1 or less both buttons grey, as there is nowhere to step.
        // With value 20 and count 3, 75 becomes 60.
        const int most = m_entry->item->getGold() * m_count;
        if (g >= most) {
            m_price = most;
            buttons(kPriceDown, kPriceUp, most <= 1, true);
        } else if (g <= 1) {
            m_price = 1;
            buttons(kPriceDown, kPriceUp, true, false);
        } else {
            m_price = g;
            buttons(kPriceDown, kPriceUp, false, false);
        }
    }
    setLabel(kPrice, std::to_string(m_price));
}

// An advertisement can be on only while its toggle is visible. During a wait or with a lock set
// the toggle is hidden, so asking for true still gives false; callers must show the toggle first.
void CSNGAddWnd_Sell::setAD(bool on)
{
    CZQBaseSpriteWnd* toggle = WndAtIndex(kAdToggle);
    m_ad = on && toggle && toggle->isVisible();
    setShown(kAdCheck, m_ad);
}

// Switches the pane between no lock (0) and lock set (any other value). Which of the two holds is
// read back later from the visibility of kSetLock, so that control must be hidden and shown
// together with the rest.
void CSNGAddWnd_Sell::setting_LockUI(int locked)
{
    if (locked == 0) {
        setShown(kSetLock, true);
        greyControl(kSetLock, lockedListings() >= lockAllowance());
        setShown(kChangeLock, false);
        setShown(kLockCaption, false);
        m_lock = 0;
        setLabel(kLock, "0");
        setShown(kAdText, true);
        return;
    }
    setShown(kSetLock, false);
    setShown(kChangeLock, true);
    setShown(kLockCaption, true);
    char code[16];
    // The clamp keeps the code at four digits; 42 shows as "0042".
    std::snprintf(code, sizeof code, "%04d", std::clamp(m_lock, 0, kMostPrice));
    setLabel(kLock, code);
    setShown(kLock, true);
    setShown(kAdText, false);
    setShown(kAdToggle, false);
    setShown(kEndWait, false);
    // A locked listing is never advertised.
    setAD(false);
}

// Called when the code is confirmed on the keypad; the value is read from m_lock, whose address
// the keypad was given.
void CSNGAddWnd_Sell::setting_LockNumber()
{
    setting_LockUI(1);
}

// Leaves the locked state. readAdWait comes first because setting_LockUI(1) hid both advertisement
// controls and setAD needs the toggle back; countRule with false keeps the chosen price; state 0
// then clears the code.
void CSNGAddWnd_Sell::setting_Cancel()
{
    readAdWait();
    countRule(m_count, false);
    setAD(m_ad);
    setting_LockUI(0);
}

// The keypad gets the addresses of the members, not copies, so the callbacks take no argument and
// work on the members. Without a keypad the call does nothing.
void CSNGAddWnd_Sell::openKeypad(CZQLabelTTFWnd** label, int* value, int bound, engine::SEL_CallFunc ok,
                                 engine::SEL_CallFunc cancel)
{
    if (VAZCalculator* keypad = VAZCalculator::shared())
        keypad->fnSetShow(label, value, true, bound, this, ok, 0, cancel);
}

void CSNGAddWnd_Sell::setObjSelling()
{
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    const int position = popup ? popup->getPosition() : 0;
    // Positions count from 1, and one that already holds a listing is refused.
    if (position <= 0 || !m_entry || !m_entry->item || !stand || stand->getSellStandInfoAtPosNum(position))
        return;
    engine::RefPtr<SellStandItemInfo> l(SellStandItemInfo::create());
    l->item = m_entry->item;
    l->count = m_count;
    l->price = m_price;
    l->slot = position;
    // The hidden set button is the sign of a lock. m_lock alone cannot tell, since 0 is both the
    // cleared value and the valid code 0000.
    const CZQBaseSpriteWnd* setLock = WndAtIndex(kSetLock);
    if (setLock && !setLock->isVisible()) {
        // Always its four digits, leading zeros kept.
        const int v = std::clamp(m_lock, 0, kMostPrice);
        char code[16];
        std::snprintf(code, sizeof code, "%d%d%d%d", v / 1000, v / 100 % 10, v / 10 % 10, v % 10);
        l->setLockCode(code);
    }
    // isLocked reads the listing, so the code has to be set before this line.
    l->advertised = m_ad && !l->isLocked();
    // If the stand does not answer 1, the popup stays open with the pick unchanged and no
    // advertisement start is recorded.
    if (stand->AddSellStandObj(l.get()) != 1)
        return;
    if (l->advertised)
        if (UserData* r = record())
            r->setAD_StartTime(static_cast<int32_t>(server_time::serverNow()));
    popup->setShow(false);
}

// Ends a hold and clears its timers and step. It may be called with nothing held, as EventPro does
// on each press and release it handles.
void CSNGAddWnd_Sell::stopHold()
{
    if (CZQBaseSpriteWnd* b = m_held != 0 ? WndAtIndex(m_held) : nullptr)
        b->setIsBegan(false);
    m_held = 0;
    m_repeatTimer = 0;
    m_holdTime = 0;
    m_step = 0;
    unschedule(engine::schedule_selector(&CSNGAddWnd_Sell::StayBtn));
}

void CSNGAddWnd_Sell::StayBtn(float dt)
{
    const CZQBaseSpriteWnd* b = m_held ? WndAtIndex(m_held) : nullptr;
    // The hold also ends without a release when the button is disabled or the pane is hidden, or
    // the values would go on changing unseen.
    if (!b || !b->getIsEnable() || !isVisible()) {
        stopHold();
        return;
    }
    m_repeatTimer += dt;
    m_holdTime += dt;
    if (m_repeatTimer < kRepeat)
        return;
    m_repeatTimer = 0;
    // The step grows by one at each repeat and starts from 1, so the first repeat already moves by
    // 2. A count of 1 held upwards goes to 3, 6 and 10.
    ++m_step;
    const int unit = m_entry && m_entry->item ? m_entry->item->getGold() : 0;
    switch (m_held) {
    case kCountDown: setObjCount(m_count - m_step); break;
    case kCountUp:
        // From 3 s on the step becomes 10, enough to reach the count's bound at once.
        if (m_holdTime >= kLongHold) {
            m_holdTime = 0;
            m_step = kLongCountStep;
        }
        setObjCount(m_count + m_step);
        break;
    case kPriceDown:
    case kPriceUp:
        // After 3 s the price step jumps to the full value of the chosen count, then is cut to
        // 100: value 30 at count 5 gives 150, so 100. Clearing m_holdTime makes the jump happen
        // again every 3 s.
        if (m_holdTime >= kLongHold) {
            m_holdTime = 0;
            m_step = unit * m_count;
        }
        m_step = std::min(m_step, kMostPriceStep);
        setSellGold(m_held == kPriceUp ? m_price + m_step : m_price - m_step);
        break;
    default: break;
    }
}

void CSNGAddWnd_Sell::Update_AD_Time(float dt)
{
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    // With the popup gone or hidden the countdown drops itself; readAdWait reads the remaining
    // time afresh at the next opening.
    if (!popup || !popup->isVisible()) {
        unschedule(engine::schedule_selector(&CSNGAddWnd_Sell::Update_AD_Time));
        return;
    }
    m_adTime -= dt;
    if (m_adTime > 0) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        setLabel(kAdText, ::text(kTextAdWait) + "\n" + (c ? c->getTimeText(static_cast<int>(m_adTime)) : std::string()));
        // The cost is refreshed during the countdown because EventPro takes the amount to check
        // from this label.
        if (const CSNGUser* u = player())
            setLabel(kEndWaitPrice, std::to_string(u->fnReAdvertisingCash()));
        return;
    }
    // The wait is over. The toggle is shown before setAD(true), which would otherwise leave the
    // advertisement off.
    unschedule(engine::schedule_selector(&CSNGAddWnd_Sell::Update_AD_Time));
    setShown(kEndWait, false);
    setShown(kAdToggle, true);
    setAD(true);
    setLabel(kAdText, static_cast<int>(kTextAdReady));
}

// Input is ignored while the keypad is visible, so the pane cannot change the values being typed.
// A press on a step button only starts the hold; the single step is made at the release.
int CSNGAddWnd_Sell::EventPro(stWndEventPrc event)
{
    if (keypadOpen() || event.kind != WND_KIND_BUTTON)
        return 1;
    const bool step = event.index == kCountDown || event.index == kCountUp || event.index == kPriceDown ||
                      event.index == kPriceUp;
    if (event.message == WND_MSG_BEGAN) {
        if (step) {
            stopHold();
            m_held = event.index;
            m_step = 1;
            schedule(engine::schedule_selector(&CSNGAddWnd_Sell::StayBtn));
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The hold ends before the release is handled, so a release after repeats still adds one last
    // step of 1.
    stopHold();
    switch (event.index) {
    case kCountDown: setObjCount(m_count - 1); break;
    case kCountUp: setObjCount(m_count + 1); break;
    case kPriceDown: setSellGold(m_price - 1); break;
    case kPriceUp: setSellGold(m_price + 1); break;
    case kList: setObjSelling(); break;
    case kAdToggle: setAD(!m_ad); break;
    case kEndWait: {
        const CZQLabelTTFWnd* shown = label(kEndWaitPrice);
        const int price = shown ? std::atoi(shown->getString().c_str()) : 0;
        CZQWndControler* c = CZQWndControler::sharedUIController();
        if (c && c->fnCheckCashGold(kTimeCoupons, price))
            if (CSNGUser* u = player())
                u->update_ad_time_with_ribbon();
        break;
    }
    // CBcount then passes the typed number through countRule, which raises 0 to 1.
    case kCountKeypad:
        // The count is bound by what is held: never more goes out than was taken.
        if (m_entry)
            openKeypad(&m_countLabel, &m_count, m_entry->held < kMostCount + 1 ? m_entry->held : kMostCount,
                       engine::callfunc_selector(&CSNGAddWnd_Sell::CBcount), nullptr);
        break;
    case kPriceKeypad:
        if (m_entry)
            openKeypad(&m_priceLabel, &m_price, kMostPrice, engine::callfunc_selector(&CSNGAddWnd_Sell::CBcaculator),
                       nullptr);
        break;
    case kSetLock:
        // One lock code per five bought slots: with the allowance used, no keypad.
        if (lockedListings() >= lockAllowance()) {
            CZQWndControler::messageBox(kTextLockTitle, kTextLockRefused);
            break;
        }
        [[fallthrough]];
    // Cancel leads to setting_Cancel, so cancelling a change removes a code set earlier as well.
    case kChangeLock:
        openKeypad(&m_lockLabel, &m_lock, kMostPrice, engine::callfunc_selector(&CSNGAddWnd_Sell::setting_LockNumber),
                   engine::callfunc_selector(&CSNGAddWnd_Sell::setting_Cancel));
        break;
    default: break;
    }
    return 1;
}

// The index is recorded even when the control is absent, so isGreyed reports the rule's result and
// not the state of a drawn control.
void CSNGAddWnd_Sell::greyControl(int index, bool grey)
{
    if (grey)
        m_greyed.insert(index);
    else
        m_greyed.erase(index);
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->setGray(grey, true);
}
