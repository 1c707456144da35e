/*
 * Runs the friendliness section of an open bill and completes its payment. fnDummyGuest sets up
 * the guest's small copy and starts a timer; fnProgressTick fills the bar point by point and then
 * turns the card, and fnNPCCardMoveEnd leaves it floating. The touch lock's end calls
 * fnisTouchCheckChange, after which EventPro accepts a touch, pays through fnNPCAction and closes
 * the window. fnNPCAction sends the guest off, counts the event missions and starts the fly-outs.
 * It works on m_guest and m_record, which closing clears, so it has to run before the close, and
 * m_paid holds it to one payment per bill.
 */
#include "guests/VAZReceiptWnd.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/Log.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/FSG_Drink.h"
#include "guests/GuestStates.h"
#include "hud/HudApi.h"
#include "pets/CZQPet.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The looks the small copy of a VIP guest wears, in the order they are copied.
constexpr std::array<uint16_t, 10> kDummyParts = {0, 1, 2, 3, 4, 9, 5, 7, 8, 13};
constexpr float kDummyScale = 1.6f;
constexpr float kSlideTime = 0.7f;
constexpr unsigned kRevealCardFrame = 3;
// Main-line quests during which the bill shows the guidance pointer.
constexpr int kGuideQuests[] = {14, 34};
constexpr int kQuestHookBill = 12;
constexpr int kQuestLineMain = 0;
constexpr float kFlyTime = 0.3f;
constexpr int kGreen[3] = {71, 200, 62};
constexpr int kRed[3] = {255, 0, 0};

const UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// The share of an amount a satisfaction grade adds, in percent.
int gradeBonusPercent(int grade)
{
    switch (grade) {
    case 1: return 20;
    case 2: return 40;
    case 3: return 60;
    default: return 100;
    }
}

// Rounds hundredths half away from zero.
int64_t roundHundredths(int64_t scaled)
{
    // 1250 hundredths give 13 and -1250 give -13. The sign is taken out first because integer
    // division cuts toward zero and adding 50 to a negative value would round it the wrong way.
    return scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
}

int clampInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The bar's share of a friendliness experience: what was reached within its level over the span
// of that level. A level without a next one (span 0) shows full.
float friendlinessPercent(int64_t exp)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    if (!tables)
        return 0;
    // The table lookups get an int, so the experience is raised to at least 0 and held at the int
    // limit first.
    const int value = clampInt(std::max<int64_t>(exp, 0));
    const int span = tables->getUserInfo_ChangeFriendlyNextExp(value);
    if (span <= 0)
        return 100;
    // With 50 reached in a level that spans 200, the bar stands at 25.
    const int reached = tables->getUserInfo_ChangeFriendlyNowExp(value);
    return std::clamp(static_cast<float>(reached) * 100.0f / static_cast<float>(span), 0.0f, 100.0f);
}

// Null for a guest who is no VIP, without the avatar window, or when that window has no record;
// callers test for it.
NpcInfo* npcRecord(int vip)
{
    CSNGAvataWnd* avata = vip > 0 ? CSNGAvataWnd::shared() : nullptr;
    return avata ? avata->getVector_NpcInfos(vip) : nullptr;
}

// In the node's own coordinates, which is what a child's setPosition expects: glow and twinkle are
// placed on the middle of the card with it.
engine::Point centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

} // namespace

// Takes the reference itself, so the member is null afterwards and a second call does nothing.
// Stopping the actions first also keeps the card's pending callback into this window from firing
// after the card is gone.
void VAZReceiptWnd::dropNode(engine::RefPtr<CZQBaseSprite>& node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParentAndCleanup(true);
    }
    node = nullptr;
}

void VAZReceiptWnd::clearDummyGuest()
{
    if (m_dummyGuest) {
        m_dummyGuest->stopAllActions();
        m_dummyGuest->removeFromParentAndCleanup(true);
    }
    m_dummyGuest = nullptr;
}

bool VAZReceiptWnd::isTickScheduled() const
{
    return isScheduled(engine::schedule_selector(&VAZReceiptWnd::fnProgressTick));
}

void VAZReceiptWnd::unscheduleTick()
{
    unschedule(engine::schedule_selector(&VAZReceiptWnd::fnProgressTick));
}

CZQBaseSprite* VAZReceiptWnd::makeCardPicture(int vip, unsigned frame) const
{
    if (vip <= 0)
        return nullptr;
    const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(kCardGoodsType, vip - 1, 0, 0);
    CZQBaseSprite* card = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
    if (card)
        card->ChangeFrame(frame);
    return card;
}

// Both starts and clears the section. It needs the visiting VIP from the guest manager and a
// record with a special item; when one of them is missing, as with fnBillInit's 0, the section is
// hidden, the copy removed and the timer stopped.
void VAZReceiptWnd::fnDummyGuest(int vip)
{
    CZQGuestMgr* mgr = CZQGuestMgr::shared();
    CZQGuest* visiting = vip != 0 && mgr ? mgr->fnFindVIPIndex(vip) : nullptr;
    // The card's glow and twinkle are its children and go with it.
    dropNode(m_npcCard);
    m_cardGlow = nullptr;
    m_cardTwinkle = nullptr;

    if (!visiting || visiting->getVipNumber() == 0 || !m_record || m_record->specialItem == 0) {
        for (int index : {kDummyHolder, kFriendSection, kFriendSectionB})
            setShown(index, false);
        clearDummyGuest();
        unscheduleTick();
        return;
    }
    for (int index : {kDummyHolder, kFriendSection, kFriendSectionB})
        setShown(index, true);

    clearDummyGuest();
    // Falls back to the visiting guest when no bill guest is set, so the copy has looks to take in
    // both cases.
    const CZQGuest* looks = m_guest ? m_guest.get() : visiting;
    auto* dummy = new CZQGuest();
    for (uint16_t part : kDummyParts)
        dummy->SetLooks(part, looks->GetLooks(part));
    dummy->setCurMotion(CZQGuest::kMotionStandFront);
    dummy->setScale(kDummyScale);
    dummy->Create(false);
    dummy->setVipNumber(static_cast<uint8_t>(vip));
    dummy->setPosition(100, 0);
    dummy->ChangeDirection(1);
    dummy->ChangeMotion(CZQGuest::kMotionPetToy);
    m_dummyGuest = dummy;
    // Gives up the reference from new. m_dummyGuest took its own in the line before, so the copy
    // lives until clearDummyGuest; releasing before that assignment would destroy it.
    dummy->release();
    if (CZQBaseSpriteWnd* holder = WndAtIndex(kDummyHolder)) {
        holder->addChild(dummy, 0, kTagMade);
        // Slides to the saved home, not to the current position: a bill opened while the last
        // slide is still running would otherwise take a halfway point as its target.
        const engine::Point home = m_homes.count(kDummyHolder) ? m_homes[kDummyHolder].position : holder->getPosition();
        holder->stopAllActions();
        holder->setPosition(0, home.y);
        holder->runAction(engine::MoveTo::create(kSlideTime, home));
    }

    // The stored experience already includes this bill's gain. The level label shows it as it
    // stands, while the bar starts at the value before: 130 stored with a gain of 5 starts the bar
    // at 125.
    if (const NpcInfo* record = npcRecord(vip)) {
        const int64_t exp = record->friendlyExp;
        if (CZQObjectTables* tables = CZQObjectTables::getObjTables())
            if (CZQLabelTTFWnd* level = label(kFriendLevel))
                level->setInt(tables->getUserInfo_ChangeFriendlyLevel(clampInt(exp)));
        // Before the gain; an experience below the gain reads as none.
        if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kFriendBar)))
            bar->setProgressPercent(friendlinessPercent(std::max<int64_t>(exp - m_friendlinessGain, 0)));
    }
    if (CZQBaseSpriteWnd* pointer = WndAtIndex(kFriendPointer)) {
        const engine::Point home = m_homes.count(kFriendPointer) ? m_homes[kFriendPointer].position : pointer->getPosition();
        pointer->stopAllActions();
        pointer->setPosition(home.x, 0);
        pointer->runAction(engine::MoveTo::create(kSlideTime, home));
    }
    // Counts the points the bar has yet to show. A gain of zero or less gives 0, and the first
    // tick then goes straight to the card.
    m_friendlinessLeft = std::max(m_friendlinessGain, 0);
    unscheduleTick();
    schedule(engine::schedule_selector(&VAZReceiptWnd::fnProgressTick), kTickInterval);
}

// Shows the stored experience minus the points left, then takes one point off. With a gain of 3
// the ticks show exp - 3, exp - 2, exp - 1 and exp, so the bar is complete on the fourth tick,
// after about 0.8 s, and that same tick starts the card.
void VAZReceiptWnd::fnProgressTick(float)
{
    if (!m_guest || !isVisible()) {
        unscheduleTick();
        return;
    }
    const int vip = m_guest->getVipNumber();
    const NpcInfo* record = npcRecord(vip);
    // The timer keeps running here, so the bar carries on once a record can be found.
    if (!record)
        return;
    const int64_t before = std::max<int64_t>(int64_t{record->friendlyExp} - m_friendlinessLeft, 0);
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kFriendBar)))
        bar->setProgressPercent(friendlinessPercent(before));
    if (m_friendlinessLeft > 0) {
        --m_friendlinessLeft;
        return;
    }
    // Stopped before the card is made; another tick would build the card anew and restart its
    // turn.
    unscheduleTick();
    if (vip == 0)
        return;

    CZQBaseSpriteWnd* back = WndAtIndex(kCardBack);
    CZQBaseSprite* card = makeCardPicture(vip, kRevealCardFrame);
    if (!back || !card)
        return;
    dropNode(m_npcCard);
    card->setPosition(85, 240);
    card->setAnchorPoint({0.5f, 0.5f});
    back->addChild(card, 0, kTagMade);
    m_npcCard = card;

    // Anchored at its centre, so the back turns on the spot instead of swinging around its layout
    // anchor.
    recentre(kCardBack, 1.0f);
    back->stopAllActions();
    back->setRotation(180);
    back->runAction(engine::RotateBy::create(1.5f, 180));

    // The card is a child of the turning back and turns the opposite way at the same speed, so it
    // stays upright on screen: after 0.75 s the back is at 270 and the card at 90 degrees,
    // together 360. Changing one duration or angle means changing the other.
    card->setRotation(180);
    card->setOpacity(0);
    card->setScale(0.3f);
    card->runAction(engine::FadeIn::create(0.75f));
    card->runAction(engine::RotateBy::create(1.5f, -180));
    // The card flips four times, growing, then settles.
    static constexpr float kFlip[][2] = {{0.015f, 0.3f}, {0.3f, 0.3f}, {0.03f, 0.6f}, {0.6f, 0.6f}, {0.04f, 0.8f},
                                         {0.8f, 0.8f},   {0.05f, 1.0f}, {1.0f, 1.0f}, {0.05f, 1.0f}, {1.0f, 1.0f}};
    // Ten steps of 0.15 s last 1.5 s, as long as the turn. The very small x scales show the card
    // edge-on, and the full ones that follow show its face at 0.3, 0.6, 0.8 and 1.0. After one
    // more second of rest fnNPCCardMoveEnd is called, 2.5 s after the start.
    std::vector<engine::FiniteTimeAction*> flip;
    for (const auto& s : kFlip)
        flip.push_back(engine::ScaleTo::create(0.15f, s[0], s[1]));
    flip.push_back(engine::DelayTime::create(1.0f));
    flip.push_back(engine::CallFunc::create([this] { fnNPCCardMoveEnd(); }));
    card->runAction(engine::Sequence::createWithList(flip));

    if (CZQBaseSprite* glow = CZQBaseSprite::create(kGlowFile)) {
        glow->setAnchorPoint({0.5f, 0.5f});
        glow->setPosition(centreOf(card));
        glow->setVisible(false);
        card->addChild(glow, 1, kTagMade);
        m_cardGlow = glow;
        // Appears at 1.5 s, when the flips end, and has faded out at 2.3 s, shortly before
        // fnNPCCardMoveEnd removes it.
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::Show::create(),
                                                 engine::DelayTime::create(0.3f), engine::FadeOut::create(0.5f)));
    }
}

void VAZReceiptWnd::fnNPCCardMoveEnd()
{
    if (!isVisible() || !m_npcCard)
        return;
    CZQBaseSprite* card = m_npcCard.get();
    // The three moves of +10, -20 and +10 add up to 0, so the endless float does not carry the
    // card away from its place.
    card->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.25f, {0, 10}), engine::MoveBy::create(0.5f, {0, -20}),
        engine::MoveBy::create(0.25f, {0, 10}))));
    dropNode(m_cardGlow);
    dropNode(m_cardTwinkle);
    if (CZQBaseSprite* twinkle = CZQBaseSprite::create(kTwinkleFile)) {
        twinkle->setAnchorPoint({0.5f, 0.5f});
        twinkle->setPosition(centreOf(card));
        // The negative order draws the twinkle behind the card, while the glow was in front with
        // order 1.
        card->addChild(twinkle, -1, kTagMade);
        m_cardTwinkle = twinkle;
        twinkle->StartAnimation();
        twinkle->setAniScale(2);
    }
}

// The flags are cleared before the popup opens, so one level-up set by the guest manager shows one
// popup, whichever of the two closing paths gets here first.
void VAZReceiptWnd::levelUpPopup()
{
    if (!m_isLevelUp)
        return;
    m_isLevelUp = false;
    m_isOrder = false;
    const UserData* player = playerRecord();
    hudApi().CSNGCongratulationWnd_LevelUp.setShow(player ? player->getLevel() : 0);
}

// End of the touch lock's delay. For a visible bill it allows the touch and, during the listed
// quests, shows the guidance pointer; for a hidden one it finishes what the touch would have done.
void VAZReceiptWnd::fnisTouchCheckChange()
{
    m_touchAllowed = true;
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->setCloseUILock(false);
    const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kQuestLineMain);
    if (std::find(std::begin(kGuideQuests), std::end(kGuideQuests), quest) != std::end(kGuideQuests))
        if (CZQBaseSpriteWnd* guide = WndAtIndex(kGuide))
            if (engine::Node* pointer = guide->getChildByTag(kTagGuidePointer)) {
                if (auto* sprite = dynamic_cast<CZQBaseSprite*>(pointer))
                    sprite->StartAnimation();
                pointer->setVisible(true);
            }
    if (isVisible())
        return;
    // Closed by other means before the touch was allowed: the payment completes now.
    fnNPCAction();
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kQuestHookBill);
    // Taken back, so a touch reaching the hidden window is not accepted.
    m_touchAllowed = false;
    levelUpPopup();
}

// Messages other than the end of a touch return 1 without effect, and a touch during the lock
// returns 0.
int VAZReceiptWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (!m_touchAllowed)
        return 0;
    // Payment comes before closing, because close() drops the guest and the record it reads. The
    // level popup follows the close, so it opens once the bill is gone.
    fnNPCAction();
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kQuestHookBill);
    fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
    levelUpPopup();
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
    return 1;
}

// Completes the order in a fixed sequence: the guest's motion and leaving, event missions, pet
// loss, fly-outs, then the report to the guest manager. m_guest holds a reference throughout, so
// the plain pointer used below stays valid.
void VAZReceiptWnd::fnNPCAction()
{
    // Once per bill: a second touch or the late lock release pays nothing more.
    if (!m_guest || !m_record || m_paid)
        return;
    // Set before any other call, so a call that leads back here during the payment finds it
    // already done.
    m_paid = true;
    CZQGuest* guest = m_guest.get();
    engine::logf("VAZReceiptWnd: the bill of guest %d is paid out", int{guest->getGuestIndex()});
    const tagRECEIPTINFO& bill = *m_record;
    guest->setCompletOrder(true);
    if (m_grade > 0)
        guest->fnSatisfactionStarView(m_grade);

    CSNGCatInnerChairObj* chair = guest->getSitChair();
    CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
    const uint16_t motion = guest->getCurMotion();
    const bool seatedFront = motion == CZQGuest::kMotionSitFront || motion == CZQGuest::kMotionEatFront;
    const bool seatedBack = motion == CZQGuest::kMotionSitBack || motion == CZQGuest::kMotionEatBack;
    // A guest still sitting or eating plays the paying motion facing the same way, and the drink
    // state gets the present time as its leave time. A guest in another motion is taken off the
    // seat, loses its order effects and is sent to the door at once, provided there is one.
    if (seatedFront || seatedBack) {
        guest->ChangeMotion(seatedFront ? CZQGuest::kMotionPayFront : CZQGuest::kMotionPayBack);
        if (guest->getStateMachine())
            if (auto* drink = dynamic_cast<FSG_Drink*>(guest->getStateMachine()->getState(FSG_DRINK)))
                drink->setLeaveTime(guest_states::nowMs());
        if (table)
            table->showNpcObject(false, 1);
    } else {
        if (table)
            table->showNpcObject(false, 0);
        guest->Sit(0, true);
        if (CZQBaseSprite* effect = guest->getOrderCompleteEff())
            effect->setVisible(false);
        if (CZQBaseSprite* effect = guest->getSpecialOrderEff())
            effect->setVisible(false);
        if (guest_states::door()) {
            guest_states::placeAt(guest, guest_states::freeTileAround(guest->getMapPos()));
            guest_states::leaveByDoor(guest);
        }
    }

    const int vip = guest->getVipNumber();
    const int index = guest->getGuestIndex();
    // Tests the special exp alone: a VIP bill with special gold but no special exp is counted in
    // the plain VIP branch, although flyOuts still sends its card.
    const bool special = vip != 0 && bill.specialExp != 0;
    auto& month = eventsApi().CZQMonthEventAdmin;
    // One payment may count for several missions: a special VIP bill raises 3, 2 and 1 through the
    // first call and 3 and 1 through the second, a plain VIP bill 2 and 1, then 1, and another
    // guest's bill raises 1 through both.
    if (special) {
        for (int mission : {3, 2, 1})
            month.fnType2CurrentMissionCountUp(mission, 1, index);
        for (int mission : {3, 1})
            month.fnCurrentMissionCountUp(mission, 1, index, 0, 0, 0, 0);
    } else if (vip != 0) {
        for (int mission : {2, 1})
            month.fnType2CurrentMissionCountUp(mission, 1, index);
        month.fnCurrentMissionCountUp(1, 1, index, 0, 0, 0, 0);
    } else {
        month.fnType2CurrentMissionCountUp(1, 1, index);
        month.fnCurrentMissionCountUp(1, 1, index, 0, 0, 0, 0);
    }
    // The guest's position is relative to its parent, so it is converted to world space for the
    // effects; without a parent the raw position is used.
    const engine::Point from =
        guest->getParent() ? guest->getParent()->convertToWorldSpace(guest->getPosition()) : guest->getPosition();
    month.fnPointFromAction(vip != 0 ? 1 : 0, from, m_eventValue, m_grade, special);

    // The cost is passed negated, as a loss of pet HP.
    if (m_pet && m_petCost > 0)
        CZQEffectAction::GetInstance()->SetEffectAction_UpAni(m_pet.get(), kKindPetHp, 0, 0, -m_petCost, nullptr, 0);

    flyOuts(from, vip);

    if (CZQGuestMgr* mgr = CZQGuestMgr::shared())
        mgr->Complete_Order_Avata_serving(index);
    guest->set_friendlinessGage_Action(4, 10);
}

// Plays the rewards in waves, with delays in seconds. The goods' exp and gold leave at once,
// special earnings and their card at 1. With special earnings the grade bonus comes at 2, the
// event at 3 and the buff at 4; without them at 1, 2 and 3. When the grade is 0 too, the event
// comes at 1 and the buff at 2.
void VAZReceiptWnd::flyOuts(engine::Point from, int vip)
{
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    const tagRECEIPTINFO& bill = *m_record;
    // Card kinds count from 1 and frames from 0: kind 3 shows frame 2, and a kind below 1 shows
    // frame 0.
    const unsigned cardFrame = m_npcCardKind >= 1 ? static_cast<unsigned>(m_npcCardKind - 1) : 0;
    const auto rise = [&](int kind, float delay, int textId, int64_t amount, const int (&colour)[3]) {
        fx->SetEffect_TextIcon_Ani(nullptr, from, kind, kFlyTime, delay, text(textId).c_str(), clampInt(amount),
                                   colour[0], colour[1], colour[2]);
    };
    const auto cardToStorage = [&](float delay, const char* caption, const int (&colour)[3]) {
        if (CZQBaseSprite* card = makeCardPicture(vip, cardFrame))
            fx->SetEffectActionUI_withStorage(card, from, kKindStorage, kFlyTime, delay, m_npcCardCount, 0, false,
                                              1.0f, caption, colour[0], colour[1], colour[2]);
    };

    if (bill.normalExp != 0)
        fx->SetEffectActionUI(from, kKindExp, kFlyTime, 0, bill.normalExp);
    if (bill.normalGold != 0)
        fx->SetEffectActionUI(from, kKindGold, kFlyTime, 0, bill.normalGold);
    int d = 0;
    if (bill.specialExp != 0)
        rise(kKindExp, 1, kTextSpecialReward, bill.specialExp, kGreen);
    if (bill.specialGold != 0)
        rise(kKindGold, 1, kTextSpecialReward, bill.specialGold, kGreen);
    if (bill.specialExp != 0 || bill.specialGold != 0) {
        cardToStorage(1, nullptr, kGreen);
        // d is the delay of the last wave used so far, and the waves below build on it.
        d = 1;
    }
    const bool eventRuns = m_eventRate.has_value();
    const int64_t gold = bill.goldSubtotal();
    if (m_grade > 0) {
        const int percent = gradeBonusPercent(m_grade);
        // The whole part of both shares together, exact in integers.
        const int64_t expBonus = bill.expSubtotal() * percent / 100;
        const int64_t goldBonus = gold * percent / 100;
        ++d;
        if (expBonus > 0)
            rise(kKindExp, static_cast<float>(d), kTextGradeBonus, expBonus, kGreen);
        if (goldBonus > 0)
            rise(kKindGold, static_cast<float>(d), kTextGradeBonus, goldBonus, kGreen);
        if (eventRuns)
            rise(kKindGold, static_cast<float>(d + 1), kTextEventBonus, goldBonus, kGreen);
    }
    if (eventRuns && gold != 0)
        rise(kKindGold, static_cast<float>(d + 1), kTextEventBonus, gold, kGreen);

    const UserData* player = playerRecord();
    const tagBUFFITEMDATA* buff =
        player ? ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(player->getLMI()) : nullptr;
    // Without a landmark buff the waves end here.
    if (!buff)
        return;
    bool cardBonus = false;
    for (const tagBUFFCELL& cell : buff->buffs) {
        // A buff value of 5 on a subtotal of 250 gives 1250 hundredths, shown as 13. Each gold
        // cell starts its own fly-out, while several card cells still lead to a single extra card.
        if (cell.type == kBuffGold)
            rise(kKindGold, static_cast<float>(d + 2), kTextBuffBonus, roundHundredths(gold * cell.value), kRed);
        else if (cell.type == kBuffCard)
            cardBonus = true;
    }
    // The extra card depends on special gold; special exp alone does not bring it.
    if (cardBonus && bill.specialGold != 0)
        cardToStorage(static_cast<float>(d + 2), text(kTextBuffBonus).c_str(), kRed);
}
