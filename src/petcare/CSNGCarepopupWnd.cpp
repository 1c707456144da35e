/*
 * Takes a pet off the map into a popup, lets the player rub it, and puts it back with a reward or
 * in its idle motion. setShowTouchCare is the way in and out: showing moves the pet node here and
 * schedules tick, hiding returns the node and judges the care by the charge. In between, EventPro
 * turns finger moves into charge, while tick draws the gauge, counts the time and closes the popup
 * once the charge is full. The back key and the time limit both go through giveUp. Charge, time
 * and touch flag are shared by these methods and reset on showing as well as on hiding.
 */
#include "petcare/CSNGCarepopupWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kBathTouch = "care_bath01.spr";
constexpr const char* kBathMove = "care_bath_soap_ani.spr";
constexpr const char* kSleepHand = "care_sleep_hand_ani.spr";
constexpr int kTextBath = 3189;
constexpr int kTextSleep = 3193;
constexpr int kTextGaveUp = 12053;

constexpr float kPetY = 25;
constexpr float kPetScale = 1.5f;
constexpr unsigned short kRubMotion = 24;
constexpr unsigned short kIdleMotion = 1;
constexpr uint16_t kChangeMotion = 2;
constexpr float kFull = 100;
// A care given up within this time shows why; a later one only sends the pet back.
constexpr float kQuickGiveUp = 10;
constexpr float kLostLimit = 1000;

} // namespace

CSNGCarepopupWnd::CSNGCarepopupWnd() = default;
CSNGCarepopupWnd::~CSNGCarepopupWnd() = default;

CSNGCarepopupWnd* CSNGCarepopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCarepopupWnd>(WndSlot::CarepopupWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGCarepopupWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    return w ? w : makeControl(kind);
}

bool CSNGCarepopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The image follows the finger later, so its place in the layout is kept to put it back after
    // a give-up.
    if (CZQBaseSpriteWnd* move = WndAtIndex(kMoveImage))
        m_moveStart = move->getPosition();
    // The qualified call goes past any window override of setVisible, so the popup starts hidden
    // without running one.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Takes the pet from the rub motion to the idle one. The motion is sent to the state first and the
// state entered after, the same order as on showing.
void CSNGCarepopupWnd::backToState2(CZQPet* pet)
{
    if (!pet || !pet->getStateMachine())
        return;
    pet->getStateMachine()->sendMsg(kChangeMotion, {kIdleMotion, 1});
    pet->getStateMachine()->changeState(kChangeMotion);
}

// Showing needs a pet with its info, else nothing is changed for it. Hiding ignores the pet
// argument and works on m_pet, so with no pet under care it only resets the popup.
void CSNGCarepopupWnd::setShowTouchCare(bool show, CZQPet* pet)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    CZQBaseSpriteWnd* touch = WndAtIndex(kTouchImage);
    CZQBaseSpriteWnd* move = WndAtIndex(kMoveImage);
    if (show) {
        if (!pet || !pet->getPetInfo())
            return;
        setVisible(true);
        m_pet = pet;
        pet->setUIPet(true);
        if (pet->getEffCare())
            pet->getEffCare()->setVisible(false);
        // The position on the map, saved before the pet is placed inside the popup; hiding
        // restores it.
        m_petPosition = pet->getPosition();
        if (pet->getStateMachine()) {
            pet->getStateMachine()->sendMsg(kChangeMotion, {kRubMotion, 0});
            pet->getStateMachine()->changeState(kChangeMotion);
        }
        pet->hideNameLabel();
        // Leaving the parent gives up the parent's reference, so one is held across the move. The
        // false asks for no cleanup, since the pet only changes parents.
        const engine::RefPtr<CZQPet> hold(pet);
        pet->removeFromParentAndCleanup(false);
        addChild(pet, 0, 0);
        pet->setPosition(getContentSize().width / 2, kPetY);
        pet->setScale(kPetScale);
        pet->ChangeDirection(0);
        pet->EffectVisible(false);
        pet->setSellLock(true);
        if (move)
            move->setVisible(true);
        // Any sub-care state other than the bath gets the sleep images and text.
        const bool bath = pet->getPetInfo()->getSubCareState() == kBath;
        if (touch)
            touch->setWndImage(bath ? kBathTouch : kSleepHand, 0, false);
        if (move)
            move->setWndImage(bath ? kBathMove : kSleepHand, 0, false);
        setLabel(kText, bath ? kTextBath : kTextSleep);
        if (move && move->getWndSprite())
            move->getWndSprite()->StartAnimation();
        // Hidden until the finger moves. EventPro brings it up for a bath only, so in sleep care
        // it stays hidden.
        if (touch && touch->getWndSprite())
            touch->getWndSprite()->setVisible(false);
        schedule(engine::schedule_selector(&CSNGCarepopupWnd::tick));
        // Puts the popup on the close stack, from where the back key reaches EventPro as kBackKey.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kBackKey, WND_MSG_ENDED);
        m_lostTime = 0;
        m_charge = 0;
        m_touchStart = false;
        setShown(kGaugeFrame, false);
        return;
    }

    // Moving the reference out empties m_pet at once, so a hide called from within the steps below
    // finds no pet to return twice. The local reference keeps the pet alive after it has left the
    // popup.
    const engine::RefPtr<CZQPet> cared = std::move(m_pet);
    if (cared) {
        cared->setSellLock(false);
        cared->setUIPet(false);
        cared->setScale(1.0f);
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        cared->removeFromParentAndCleanup(false);
        if (view) {
            view->addChild(cared.get());
            if (cared->getPetNameLabel())
                cared->setNameVisible(true);
            view->InsertZNode(cared.get(), cared->getPetInfo()->getMapPos(), engine::Size(1, 1), false, 0, 2, false);
            view->ZOrderSorting(true);
        }
        // Set after the pet has joined the view and its depth order, so the saved position is the
        // one that stays.
        cared->setPosition(m_petPosition);
        // Only the charge decides, not the way the popup was closed: the back key with a charge of
        // 100 or more still rewards.
        if (m_charge >= kFull) {
            cared->Reward_BabyCare(false);
        } else {
            if (m_lostTime < kQuickGiveUp) {
                cafereq::messageBox(0, kTextGaveUp);
                if (cared->getEffSubCare())
                    cared->getEffSubCare()->setVisible(false);
                if (cared->getEffCareAni())
                    cared->getEffCareAni()->setVisible(false);
                if (move)
                    move->setPosition(m_moveStart);
            }
            backToState2(cared.get());
        }
    }
    if (touch && touch->getWndSprite() && touch->getWndSprite()->isVisible()) {
        touch->getWndSprite()->setVisible(false);
        touch->getWndSprite()->StopAnimation();
    }
    unschedule(engine::schedule_selector(&CSNGCarepopupWnd::tick));
    m_lostTime = 0;
    m_charge = 0;
    m_touchStart = false;
    setShown(kGaugeFrame, false);
    setVisible(false);
}

// The hide comes last because it empties m_pet, which the steps before it need. The care effect,
// hidden on showing, is turned on again here.
void CSNGCarepopupWnd::giveUp()
{
    cafereq::messageBox(0, kTextGaveUp);
    CZQPet* pet = m_pet.get();
    backToState2(pet);
    if (pet && pet->getEffCare())
        pet->getEffCare()->setVisible(true);
    if (CZQBaseSpriteWnd* move = WndAtIndex(kMoveImage))
        move->setPosition(m_moveStart);
    setShowTouchCare(false, pet);
}

int CSNGCarepopupWnd::EventPro(stWndEventPrc event)
{
    if (event.index == kBackKey && event.message == WND_MSG_ENDED) {
        giveUp();
        return 1;
    }
    if (event.index == kClose)
        return 1;
    CZQBaseSpriteWnd* touch = WndAtIndex(kTouchImage);
    switch (event.message) {
    case WND_MSG_BEGAN:
        // Stays set when the finger lifts, and the charge is kept too, so several strokes add up
        // to one care.
        m_touchStart = true;
        setShown(kGaugeFrame, true);
        break;
    case WND_MSG_MOVED: {
        if (!m_touchStart)
            break;
        const engine::Point at = convertToNodeSpace(event.point);
        CZQBaseSprite* sprite = touch ? touch->getWndSprite() : nullptr;
        if (sprite && !sprite->isVisible() && m_pet && m_pet->getPetInfo()->getSubCareState() == kBath) {
            sprite->setVisible(true);
            sprite->StartAnimation();
        }
        // Counts move events, not distance: 83 of them give 99.6 and the 84th gives 100.8, which
        // tick takes as full.
        m_charge += kPerMove;
        if (CZQBaseSpriteWnd* move = WndAtIndex(kMoveImage)) {
            const engine::Size size = move->getContentSize();
            // Centres the image on the finger, going back half its width and up half its height: a
            // 60 by 40 image with the finger at (100, 200) is set at (70, 220).
            move->setPosition(at.x - size.width / 2, at.y + size.height / 2);
        }
        break;
    }
    case WND_MSG_ENDED:
        if (event.index == kTouchImage) {
            setShown(kMoveImage, true);
            if (CZQBaseSprite* sprite = touch ? touch->getWndSprite() : nullptr; sprite && sprite->isVisible()) {
                sprite->setVisible(false);
                sprite->StopAnimation();
            }
        }
        break;
    default: break;
    }
    return 1;
}

void CSNGCarepopupWnd::tick(float dt)
{
    // Ends the schedule when the popup was hidden by some way other than setShowTouchCare.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGCarepopupWnd::tick));
        return;
    }
    CZQPet* pet = m_pet.get();
    if (!pet || !pet->getPetInfo())
        return;
    // The care state may move on while the popup is open; the popup then closes and judges the
    // charge reached so far.
    if (pet->getPetInfo()->getCareState() > 1) {
        if (pet->getEffSubCare())
            pet->getEffSubCare()->setVisible(false);
        setShowTouchCare(false, pet);
        return;
    }
    pet->EffectVisible(false);
    if (m_touchStart) {
        // Exactly 100 still draws the gauge; only more than that closes the popup.
        if (m_charge <= kFull) {
            if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kGauge)))
                gauge->setProgressPercent(m_charge);
        } else {
            setShowTouchCare(false, pet);
            // The hide has reset the time, so going on would add this tick to the cleared counter.
            return;
        }
    }
    // Time runs from the showing on, whether the pet is being rubbed or not.
    m_lostTime += dt;
    if (m_lostTime > kLostLimit)
        giveUp();
}
