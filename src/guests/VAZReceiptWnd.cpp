/*
 * Turns one guest's order into the bill popup: it copies the order into a record, works out
 * subtotals and final gold, writes them to the labels and fades the lines in. Control enters at
 * fnSetShow, which stores the bill's inputs, starts the touch lock, then runs fnMakeUpReceiptInfo,
 * fnSetUI and fnSetAction in a chain, and last fnDummyGuest, which reads the finished record.
 * ReadScriptInfo has to come first, because it saves the home places the re-anchoring starts from.
 * The event rate and buff value read in fnSetUI stay in members for the reveal. close() drops the
 * guest and the record, so a payment has to be made before it.
 */
#include "guests/VAZReceiptWnd.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/SPRITEINFO.h"
#include "engine/platform/Log.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Tag of the 1 s touch lock's delay on the window.
constexpr int kTouchLockActionTag = 24101;
constexpr float kFadeTime = 0.1f;
constexpr float kStep = 0.04f;
constexpr float kStarScale = 0.6f;
constexpr float kStarStartScale = 4.0f;
constexpr int kSpecialLinesLevel = 7;
constexpr int kHintLevelA = 7;
constexpr int kHintLevelB = 11;
// Frame the buff icon falls back to.
constexpr unsigned kBuffIconFallbackFrame = 3;

// Sums are kept in 64 bits and cut to the int range only here, at the point where a label or a
// record field takes an int. 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative
// number.
int clampInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string plus(int64_t v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "+%d", clampInt(v));
    return buffer;
}

// Without a user or a user record the level reads as 0, so the reveal takes the branch for players
// below level 7.
int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getLevel() : 0;
}

// Gives 0 when the control, its sprite or the sprite's info is missing, so a caller that compares
// a frame with this count before ChangeFrame also covers a picture that did not load.
int frameCount(const CZQBaseSpriteWnd* wnd)
{
    const CZQBaseSprite* sprite = wnd ? wnd->getWndSprite() : nullptr;
    const SPRITEINFO* info = sprite ? sprite->getSpriteInfo() : nullptr;
    return info ? info->totalCount : 0;
}

} // namespace

// Shared by the set-up, the reset and the stop: ReadScriptInfo turns on cascading opacity for
// these controls, fnBillInit makes them transparent and fnStopAction ends their actions. A control
// newly faded in by fnSetAction belongs here too, or its actions outlive the bill. The order of
// entries has no effect on timing, which fnSetAction sets itself. The stars are not in the list
// and are handled beside it.
const int VAZReceiptWnd::kRevealControls[] = {
    kNormalExp, kNormalGold, kSpecialExp, kSpecialGold, kDecorLevelHint, kLevelHint7, kDecorExp, kCaptionSubtotal,
    kExpSubtotal, kGoldSubtotal, kBuffIcon, kEventIcon, kEventCaption, kCaptionBonus, kDecorBonus, kExpBonus,
    kGoldBonus, kDecorTotal, kCaptionTotal, kExpTotal, kFinalGold, kDecorGrade, kGradeText,
};

VAZReceiptWnd::VAZReceiptWnd() = default;

VAZReceiptWnd::~VAZReceiptWnd() = default;

VAZReceiptWnd* VAZReceiptWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZReceiptWnd>(WndSlot::ReceiptWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZReceiptWnd::getReadChildWnd(int kind, int index)
{
    // Elements the bill never shows.
    switch (index) {
    // The kind is tested along with the index, so a control of another kind under the same index
    // is still made by makeControl.
    case 16:
    case 17:
    case 52:
        if (kind == WND_KIND_LABELTTF)
            return nullptr;
        break;
    case 51:
    case 53:
        if (kind == WND_KIND_IMAGE)
            return nullptr;
        break;
    default: break;
    }
    return makeControl(kind);
}

// Runs once the base class has built the controls. The homes are saved before anything moves them,
// since fnDummyGuest and recentre later shift the same controls and need the untouched layout
// values.
bool VAZReceiptWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    for (int index : {kRotatedA, kRotatedB})
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->setRotation(5);
    // With cascading opacity the children of a control fade with it; without it the fade would
    // change the control alone.
    for (int index : kRevealControls)
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->setCascadeOpacityEnabled(true);
    for (int index : {kLevelHint11, kStar1, kStar2, kStar3})
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->setCascadeOpacityEnabled(true);
    // Where the stars and the pulsing totals sit in the layout; their re-anchoring starts from it.
    for (int index : {kStar1, kStar2, kStar3, kExpTotal, kFinalGold, kDummyHolder, kFriendPointer, kCardBack})
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            m_homes[index] = {w->getPosition(), w->getAnchorPoint()};
    if (CZQBaseSpriteWnd* vip = WndAtIndex(kVipMarker))
        vip->engine::Node::setVisible(false);
    // The window's home is the layout position moved by 20 in y. It is stored after the move, so
    // fnBillInit can set it again and again without adding another 20.
    setPosition(getPosition() + engine::Point(0, 20));
    m_layoutPos = getPosition();
    m_layoutRead = true;
    fnBillInit();
    return true;
}

// Starts from the saved home and not from the current position, so repeated calls do not make the
// control drift. Example: a control of 100 x 40 anchored at (0, 0) with scale 0.6 moves by (100 x
// 0.5 x 0.6, 40 x 0.5 x 0.6) = (30, 12), which is the centre of the shrunken picture. A control
// without a saved home stays as it is.
void VAZReceiptWnd::recentre(int index, float scale)
{
    CZQBaseSpriteWnd* w = WndAtIndex(index);
    const auto home = m_homes.find(index);
    if (!w || home == m_homes.end())
        return;
    const engine::Size size = w->getContentSize();
    const engine::Point anchor = home->second.anchor;
    w->setAnchorPoint({0.5f, 0.5f});
    w->setPosition(home->second.position + engine::Point(size.width * (0.5f - anchor.x) * scale,
                                                         size.height * (0.5f - anchor.y) * scale));
}

// Returns true only when a bill was really opened. Closing ignores the other arguments, which is
// why EventPro can pass nulls and zeros.
bool VAZReceiptWnd::fnSetShow(bool show, CZQGuest* guest, const ODER_INFO* order, int grade, int petCost,
                              int friendlinessGain, int eventValue)
{
    if (!show) {
        close();
        return false;
    }
    if (!guest || !order) {
        setVisible(false);
        return false;
    }
    setVisible(true);
    // Leaving here keeps the members of the bill before, since they are first written below.
    if (!getPreLoad())
        return false;
    // These members are set before fnMakeUpReceiptInfo and fnDummyGuest, which read them: the
    // guest for the VIP number and looks, the gain for the "+" label and the start of the
    // friendliness bar.
    m_guest = guest;
    m_petCost = petCost;
    m_grade = grade;
    m_friendlinessGain = friendlinessGain;
    m_eventValue = eventValue;
    m_touchAllowed = false;
    m_paid = false;
    // A delay left over from an earlier bill would otherwise release the touch of this one before
    // its full second has passed.
    stopActionByTag(kTouchLockActionTag);
    auto* lock = engine::Sequence::create(engine::DelayTime::create(kTouchLock),
                                          engine::CallFunc::create([this] { fnisTouchCheckChange(); }));
    lock->setTag(kTouchLockActionTag);
    runAction(lock);
    // The record must exist before fnDummyGuest runs: that method hides the friendliness section
    // when there is no record or its special item is 0.
    fnMakeUpReceiptInfo(*order, grade);
    fnDummyGuest(guest->getVipNumber());
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
        ctrl->fnADDCLoseUIInfo(this, 1, WND_MSG_ENDED);
        // Locked together with m_touchAllowed; fnisTouchCheckChange releases both when the delay
        // ends.
        ctrl->setCloseUILock(true);
    }
    return true;
}

// Ends the reveal first, then lets go of the bill and the nodes made for it. The lock's delay is
// not cancelled here, so fnisTouchCheckChange can still run on a closed bill; with the guest and
// record gone, fnNPCAction then returns at once.
void VAZReceiptWnd::close()
{
    setShown(kVipMarker, false);
    fnStopAction();
    m_record.reset();
    m_guest = nullptr;
    m_petCost = 0;
    m_touchAllowed = false;
    // The flag is cleared after the offer, so one setOpenPackage(true) leads to one offer.
    if (m_openPackage) {
        shopApi().VAZTimeSaleWnd.fnPetToyPackage(
            true, ZQBuffData::getShareGameBuffData()->fnGetPackageInfo_ItemType(kPetToyPackageItem));
        m_openPackage = false;
    }
    clearDummyGuest();
    // Glow and twinkle are children of the card, but their own references keep them valid after
    // the card has been dropped, so dropping them afterwards is in order.
    dropNode(m_npcCard);
    dropNode(m_cardGlow);
    dropNode(m_cardTwinkle);
    if (CZQBaseSpriteWnd* back = WndAtIndex(kCardBack))
        back->stopAllActions();
    unscheduleTick();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnDeleteCloseUIInfo(this, 1);
    setVisible(false);
}

// Copies the order into a fresh record with negative amounts raised to 0, then passes it on to
// fnSetUI. The record replaces the old one as a whole, so nothing of an earlier bill remains in
// it.
void VAZReceiptWnd::fnMakeUpReceiptInfo(const ODER_INFO& order, int grade)
{
    auto record = std::make_unique<tagRECEIPTINFO>();
    // The clamp comes before the cast: an item of -1 becomes 0, where a plain cast to uint16_t
    // would give 65535.
    for (int i = 0; i < ODER_INFO::kItems; ++i)
        record->item[i] = static_cast<uint16_t>(std::max<int16_t>(order.items[i], 0));
    record->specialItem = std::max(order.specialItem, 0);
    record->normalExp = std::max(order.exp, 0);
    // Doubling is done in 64 bits: 1,500,000,000 for a watched ad gives 3,000,000,000, which
    // clampInt then holds at the int limit.
    const int64_t gold = std::max(order.gold, 0);
    record->normalGold = clampInt(order.adWatched ? gold * 2 : gold);
    record->specialExp = std::max(order.specialExp, 0);
    record->specialGold = std::max(order.specialGold, 0);
    record->grade = grade;
    m_record = std::move(record);

    // Reset first, so an order without a pet does not charge the pet of the bill before.
    m_pet = nullptr;
    if (order.petIndex != 0 && order.petOrderPass)
        if (CZQPetMgr* pets = CZQPetMgr::shown())
            m_pet = pets->fnFindPetForDBIndex(static_cast<unsigned>(order.petIndex), true);

    // Grade 2 reads text 682; a grade outside 0 to 3 reads text 0 instead of running into
    // unrelated texts.
    setLabel(kGradeText, grade >= 0 && grade <= 3 ? text(kTextGradeFirst + grade) : text(0));
    fnSetUI(*m_record);
}

// A rate of 0.5 gives 150. A rate of 0 counts like no event, and the fraction of the result is cut
// by the cast.
int VAZReceiptWnd::bonusPercent(std::optional<float> rate)
{
    if (!rate || *rate == 0)
        return 100;
    return static_cast<int>(*rate * 100 + 100);
}

// Event percent and buff are added before the multiplication, so they do not compound. Example:
// 250 gold, percent 150, buff 5 gives 250 x 155 = 38750 hundredths, plus 50 and divided by 100 is
// 388. With percent 100 and buff 0 the subtotal comes back unchanged. The negative branch mirrors
// the sum because integer division cuts toward zero.
int64_t VAZReceiptWnd::finalGold(int64_t goldSubtotal, int percent, int buff)
{
    const int64_t scaled = goldSubtotal * (int64_t{percent} + buff);
    // Half away from zero, on the exact hundredths.
    return scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
}

int VAZReceiptWnd::landmarkGoldBuff()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    if (!record)
        return 0;
    return ZQBuffData::getShareGameBuffData()->fnCheckBuffAndRetunValue(record->getLMI(), kBuffGold);
}

// Writes the amounts first and starts the reveal last, since fnSetAction reads the event rate and
// buff value set here.
void VAZReceiptWnd::fnSetUI(const tagRECEIPTINFO& record)
{
    setShown(kHiddenLabel, false);
    const int vip = m_guest ? m_guest->getVipNumber() : 0;
    if (vip != 0) {
        setShown(kVipMarker, true);
        // VIP numbers start at 1 and frames at 0: VIP 3 needs at least 3 frames and shows frame 2.
        // With fewer frames the picture keeps the one it has.
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kVipPicture); picture && frameCount(picture) >= vip)
            picture->ChangeFrame(static_cast<unsigned>(vip - 1));
        setLabel(kFriendGain, plus(m_friendlinessGain));
    } else {
        setShown(kVipMarker, false);
    }
    if (CZQBaseSpriteWnd* card = WndAtIndex(kNpcCardPicture)) {
        bool shown = false;
        // The card picture needs both a VIP and special earnings, and it stays hidden when the
        // shop gives no file name or the image does not load.
        if (vip != 0 && (record.specialExp != 0 || record.specialGold != 0)) {
            const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(kCardGoodsType, vip - 1, 0, 0);
            shown = !file.empty() && card->setWndImage(file.c_str(), 0, false);
        }
        card->setVisible(shown);
    }
    if (CZQLabelTTFWnd* l = label(kNormalExp))
        l->setInt(record.normalExp);
    if (CZQLabelTTFWnd* l = label(kNormalGold))
        l->setInt(record.normalGold);
    if (CZQLabelTTFWnd* l = label(kSpecialExp))
        l->setInt(record.specialExp);
    if (CZQLabelTTFWnd* l = label(kSpecialGold))
        l->setInt(record.specialGold);
    if (CZQLabelTTFWnd* l = label(kExpSubtotal))
        l->setInt(clampInt(record.expSubtotal()));
    if (CZQLabelTTFWnd* l = label(kGoldSubtotal))
        l->setInt(clampInt(record.goldSubtotal()));
    for (int star : kStars)
        setShown(star, true);

    // Kept in a member, so the icons in fnSetAction and the payment's fly-outs work from the same
    // reading even if the event changes while the bill is open.
    m_eventRate = eventsApi().CSNGEventMgr.fnRunningCafeEventRate();
    const int percent = bonusPercent(m_eventRate);
    m_buffValue = landmarkGoldBuff();
    const int64_t gold = finalGold(record.goldSubtotal(), percent, m_buffValue);
    // Event and buff raise gold alone, so the exp bonus is fixed at +0 and the exp total below
    // equals its subtotal.
    setLabel(kExpBonus, plus(0));
    // For a subtotal of 250 and a final gold of 388 this reads "+138".
    setLabel(kGoldBonus, plus(gold - record.goldSubtotal()));
    if (CZQLabelTTFWnd* l = label(kExpTotal))
        l->setInt(clampInt(record.expSubtotal()));
    if (CZQLabelTTFWnd* l = label(kFinalGold))
        l->setInt(clampInt(gold));
    engine::logf("VAZReceiptWnd: the bill of guest %d opens: exp %lld, gold %lld, grade %d",
                 m_guest ? int{m_guest->getGuestIndex()} : 0, static_cast<long long>(record.expSubtotal()),
                 static_cast<long long>(gold), m_grade);
    fnSetAction(record);
}

// The fade is added to whatever the control is already running; nothing is stopped here.
void VAZReceiptWnd::revealAt(int index, float delay)
{
    CZQBaseSpriteWnd* w = WndAtIndex(index);
    if (!w)
        return;
    w->setOpacity(0);
    w->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFadeTime)));
}

// Builds the whole timetable at once: t is the running delay from now, moved on by each step. With
// the controls present and a level of 7 or more, the goods' exp starts at 0.20 s, the special
// lines at 0.28 and 0.32, the subtotals at 0.40 and 0.44, the icons at 0.48, the first star at
// 0.56, the totals at 0.74 and 0.78 and the grade text at 0.94.
void VAZReceiptWnd::fnSetAction(const tagRECEIPTINFO& record)
{
    setShown(kHiddenLabel, false);
    const auto has = [this](int index) { return WndAtIndex(index) != nullptr; };
    float t = 0.1f;
    if (has(kNormalExp)) {
        t = 0.2f;
        revealAt(kNormalExp, t);
    }
    // A control missing from the layout takes no time, so the later lines close up instead of
    // leaving a gap.
    const auto step = [&](int index, float by) {
        if (!has(index))
            return;
        t += by;
        revealAt(index, t);
    };
    step(kNormalGold, kStep);
    if (playerLevel() >= kSpecialLinesLevel) {
        step(kSpecialExp, kStep);
        step(kSpecialGold, kStep);
    } else {
        step(kDecorLevelHint, kStep);
        step(kLevelHint7, kStep);
    }
    if (has(kDecorExp)) {
        step(kDecorExp, kStep);
        revealAt(kCaptionSubtotal, t);
    }
    step(kExpSubtotal, kStep);
    step(kGoldSubtotal, kStep);

    CZQBaseSpriteWnd* buffIcon = WndAtIndex(kBuffIcon);
    CZQBaseSpriteWnd* eventIcon = WndAtIndex(kEventIcon);
    if (buffIcon && eventIcon) {
        t += kStep;
        const bool eventShown = m_eventRate && *m_eventRate != 0;
        eventIcon->setVisible(eventShown);
        bool buffShown = false;
        CSNGUser* user = appApi().CZQGameLayer.getUser();
        const UserData* player = user ? user->getUserData() : nullptr;
        const tagBUFFITEMDATA* buff =
            player && m_buffValue > 0 ? ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(player->getLMI())
                                      : nullptr;
        // Frames count from 0, so the buff's frame must be below the frame count. Without a
        // matching frame the icon stays hidden, and the fade below changes its opacity but not its
        // visibility.
        if (buff && frameCount(buffIcon) > buff->frame) {
            buffIcon->ChangeFrame(buff->frame);
            buffShown = true;
        } else {
            buffIcon->ChangeFrame(kBuffIconFallbackFrame);
        }
        buffIcon->setVisible(buffShown);
        revealAt(kBuffIcon, t);
        revealAt(kEventIcon, t);
        if (eventShown)
            revealAt(kEventCaption, t);
        setShown(kBonusMarker, buffShown || eventShown);
    }
    if (has(kCaptionBonus) && has(kDecorBonus)) {
        t += kStep;
        revealAt(kCaptionBonus, t);
        revealAt(kDecorBonus, t);
    }

    // The stars drop in from four times their size, 0.4 s apart.
    t += kStep;
    const bool gradeKnown = record.grade >= 0 && record.grade <= 3;
    // With grade 2 the first two stars drop at t and t + 0.4 s and the third stays hidden. The
    // stars do not advance t, so the bonus lines go on fading in while they land.
    for (int i = 0; i < 3; ++i) {
        CZQBaseSpriteWnd* star = WndAtIndex(kStars[i]);
        if (!star)
            continue;
        star->engine::Node::setVisible(false);
        if (!gradeKnown || i >= record.grade)
            continue;
        star->setOpacity(255);
        // Placed for the final scale of 0.6, so the star shrinks from 4.0 around the spot where it
        // comes to rest.
        recentre(kStars[i], kStarScale);
        star->setScale(kStarStartScale);
        star->runAction(engine::Sequence::create(engine::DelayTime::create(t + kStarSpacing * static_cast<float>(i)),
                                                 engine::Show::create(), engine::ScaleTo::create(0.1f, kStarScale)));
    }
    step(kExpBonus, kStep);
    step(kGoldBonus, kStep);
    if (has(kDecorTotal)) {
        step(kDecorTotal, 0.06f);
        revealAt(kCaptionTotal, t);
    }
    for (int index : {kExpTotal, kFinalGold}) {
        CZQBaseSpriteWnd* total = WndAtIndex(index);
        if (!total)
            continue;
        // Centred so the pulse grows evenly to every side. The scale is reset as well, because a
        // stopped pulse may have left it between 1.0 and 1.3.
        recentre(index, 1.0f);
        total->setScale(1.0f);
        step(index, kStep);
        // Runs beside the fade started by step; one pulse takes 0.9 s and repeats until
        // fnStopAction.
        total->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.6f, 1.3f), engine::ScaleTo::create(0.3f, 1.0f))));
    }
    if (has(kDecorGrade)) {
        step(kDecorGrade, 0.08f);
        // step has already moved t on by 0.08, so the text follows its image by another 0.08 s.
        revealAt(kGradeText, t + 0.08f);
    }
}

// Puts the window in its blank state: lines transparent, stars hidden, and the friendliness
// section cleared through the VIP number 0.
void VAZReceiptWnd::fnBillInit()
{
    // Before the first bill the layout is not read and the window has no home yet.
    if (m_layoutRead)
        setPosition(m_layoutPos);
    setAnchorPoint({0, 1});
    setShown(kHiddenLabel, false);
    fnDummyGuest(0);
    for (int index : kRevealControls)
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->setOpacity(0);
    for (int star : kStars)
        if (CZQBaseSpriteWnd* w = WndAtIndex(star))
            w->engine::Node::setVisible(false);
    const std::string hint = text(kTextLevelHint);
    for (auto [index, level] : {std::pair{kLevelHint7, kHintLevelA}, std::pair{kLevelHint11, kHintLevelB}}) {
        CZQLabelTTFWnd* l = label(index);
        if (!l)
            continue;
        // A hint text that is not a single number pattern is left out rather than formatted.
        l->setString(formatSingleInt(hint, level, 64, "bill level hint").value_or("").c_str());
        l->setOpacity(0);
    }
}

// The stars need their own loop, being outside the reveal list. One stopped in mid-drop would keep
// a size between 4.0 and 0.6, so the scale is set to its end value.
void VAZReceiptWnd::fnStopAction()
{
    setShown(kHiddenLabel, false);
    for (int index : kRevealControls)
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->stopAllActions();
    for (int star : kStars)
        if (CZQBaseSpriteWnd* w = WndAtIndex(star)) {
            w->stopAllActions();
            w->setScale(kStarScale);
        }
}
