#include "petcare/VAZPetErrandEffectWnd.h"

#include <array>
#include <utility>

#include "data/CZQBaseSprite.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "guests/CZQGuest.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "pets/PetStates.h"
#include "pets/PetWalk.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace {

// The delayed step of every scene carries this tag, so a single stopActionByTag cancels whichever
// step is waiting without touching the popup's other actions.
constexpr int kStepTag = 0x3080;
constexpr int kScenarioLine = 0;
constexpr const char* kSweat = "eff_event09_sweat.spr";
constexpr int kErrandItemEffect = 11;
constexpr float kCopyScale = 1.4f, kHungryScale = 1.5f, kNextPetScale = 1.8f;
// The customer copy's looks by part; 0xffff wears nothing there.
constexpr uint16_t kNoLook = 0xffff;
constexpr std::array<std::pair<uint16_t, uint16_t>, 10> kCustomerLooks = {{
    {0, 17}, {1, 19}, {2, kNoLook}, {3, kNoLook}, {4, 25}, {9, kNoLook}, {5, kNoLook}, {7, 423}, {8, 371}, {13, 188},
}};
constexpr uint16_t kCustomerMotion = 3, kCustomerCharmed = 39;
constexpr uint8_t kCustomerVip = 5;
constexpr uint16_t kPetIdle = 1, kPetWalk = 11, kPetCharm = 15, kPetProud = 35, kPetCute = 7;
constexpr uint16_t kHungryEvent = 42;
// The scene's schedule, seconds from the step before.
constexpr float kToGo = 2, kToCharm = 3, kToProud = 4, kToTurn = 4, kToEnd = 3, kCharmedAfter = 1;
constexpr float kHungerLength = 4;
// The first delay equals the 3 second walk in, so the pose starts as the stage arrives. The whole
// preview lasts 3 + 4.8 + 3 = 10.8 seconds.
constexpr float kToCute = 3, kToGetOut = 4.8f, kGetOutLength = 3;

// Moves the anchor to the centre and shifts the position by the same amount, so the node stays
// where it was drawn: anchor (0, 0) with size 100 x 40 moves the position by (50, 20). The shift
// uses the unscaled size, so this has to run before the node is scaled. A second call returns
// early and shifts nothing.
void anchorAtCentre(engine::Node* node)
{
    const engine::Point a = node->getAnchorPoint();
    if (a.x == 0.5f && a.y == 0.5f)
        return;
    const engine::Size size = node->getContentSize();
    node->setPosition(node->getPosition() + engine::Point((0.5f - a.x) * size.width, (0.5f - a.y) * size.height));
    node->setAnchorPoint({0.5f, 0.5f});
}

// Detaches and lets go of an actor; a null pointer is fine. The reference is cleared last, so the
// node is still held while it leaves its parent, and stopping its actions first keeps a delayed
// callback from running on it afterwards.
template <class T>
void drop(engine::RefPtr<T>& node)
{
    if (node) {
        node->stopAllActions();
        if (node->getParent())
            node->removeFromParent();
    }
    node = nullptr;
}

void playMotion(CZQPet* pet, uint16_t motion)
{
    if (pet)
        pet->ChangeMotion(motion);
}

} // namespace

VAZPetErrandEffectWnd::VAZPetErrandEffectWnd() = default;
VAZPetErrandEffectWnd::~VAZPetErrandEffectWnd() = default;

VAZPetErrandEffectWnd* VAZPetErrandEffectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetErrandEffectWnd>(WndSlot::PetErrandEffectWnd) : nullptr;
}

bool VAZPetErrandEffectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Remembers where the layout puts the stage before a scene moves it; later scenes return to
    // this point.
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        m_stageHome = stage->getPosition();
    return true;
}

int VAZPetErrandEffectWnd::EventPro(stWndEventPrc)
{
    return 1;
}

// Colours for a pet built from its kind alone, where no real pet's colours can be copied. A
// subspecies that is not listed, including the 0 used when the kind has no record, gets a default
// Colours.
VAZPetErrandEffectWnd::Colours VAZPetErrandEffectWnd::defaultColours(int subSpecies)
{
    switch (subSpecies) {
    case 2: return {11, 11, 11};
    case 6: return {11, 11, 19};
    case 8: return {18, 18, 18};
    case 11: return {16, 16, 16};
    case 18: return {108, 108, 108};
    case 17: return {17, 17, 15};
    case 4: return {33, 33, 33};
    case 15: return {3, 3, 3};
    case 16: case 25: case 26: case 30: return {12, 12, 12};
    case 12: return {106, 106, 106};
    case 13: case 19: case 41: return {17, 17, 17};
    case 21: case 37: return {96, 96, 96};
    case 29: case 52: case 80: return {73, 73, 73};
    case 47: return {21, 21, 21};
    case 5: case 9: case 28: case 34: case 45: case 50: return {111, 111, 111};
    default: return {};
    }
}

// Runs a parameterless step once after the delay. The action belongs to the popup itself, so
// removeActors can cancel it by tag before the actors go.
void VAZPetErrandEffectWnd::after(float delay, void (VAZPetErrandEffectWnd::*step)())
{
    engine::Action* a = engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::CallFunc::create([this, step] { (this->*step)(); }));
    a->setTag(kStepTag);
    runAction(a);
}

// A balloon pops in: small, then a little past full size.
void VAZPetErrandEffectWnd::balloonIn(int index, float wait)
{
    CZQBaseSpriteWnd* balloon = WndAtIndex(index);
    if (!balloon)
        return;
    // An earlier pop-in may still be waiting, and its Show would bring the balloon up at the wrong
    // time. With a wait of 0.6 the balloon appears at 0.6, is at 1.1 times its size at 0.8 and
    // settles at 0.9 seconds.
    balloon->stopAllActions();
    balloon->setVisible(false);
    anchorAtCentre(balloon);
    balloon->setScale(0.5f);
    balloon->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::Show::create(),
                                                engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
}

// --- the tutorial's own actors -------------------------------------------------------------------

void VAZPetErrandEffectWnd::hideTutorialActors()
{
    engine::Node* npc = questsApi().CSNGNew_QuestMgr.getSDNpc(kScenarioLine, 0);
    engine::Node* pet = questsApi().CSNGNew_QuestMgr.getSDPet(kScenarioLine, 0);
    // A scene opened over another keeps the visibility saved before the first.
    if (!m_tutorialHidden) {
        // An actor that does not exist is saved as not shown.
        m_npcWasShown = npc && npc->isVisible();
        m_petWasShown = pet && pet->isVisible();
        m_tutorialHidden = true;
    }
    if (npc)
        npc->setVisible(false);
    if (pet)
        pet->setVisible(false);
}

void VAZPetErrandEffectWnd::restoreTutorialActors()
{
    if (!m_tutorialHidden)
        return;
    // Cleared first, so the next scene saves the visibility afresh. The actors are looked up again
    // instead of being held from the time they were hidden, and either may be gone by now.
    m_tutorialHidden = false;
    if (engine::Node* npc = questsApi().CSNGNew_QuestMgr.getSDNpc(kScenarioLine, 0))
        npc->setVisible(m_npcWasShown);
    if (engine::Node* pet = questsApi().CSNGNew_QuestMgr.getSDPet(kScenarioLine, 0))
        pet->setVisible(m_petWasShown);
}

// --- copies --------------------------------------------------------------------------------------

bool VAZPetErrandEffectWnd::fnDummyPetCreate(CZQPet* pet)
{
    PetInfo* real = pet ? pet->getPetInfo() : nullptr;
    if (!real)
        return false;
    // A copy of the same pet that is still on a stage is reused as it stands, with its scale,
    // position and motion; the caller sets what it needs. Anything else is dropped and rebuilt.
    if (m_petCopy && m_petCopy->getParent() && m_petCopy->getPetInfo() &&
        m_petCopy->getPetInfo()->getIndex() == real->getIndex())
        return true;
    drop(m_petCopy);
    engine::RefPtr<PetInfo> record(new PetInfo());
    // Gives up the count that new started with, which leaves the RefPtr as the record's owner
    // here.
    record->release();
    record->setSkinKindIndex(real->getSkinKindIndex());
    // The index is what the reuse test above compares on the next call, so it has to be copied
    // along with the kind and colours.
    record->setIndex(real->getIndex());
    record->setType_1_Color(real->getType_1_Color());
    record->setType_2_Color(real->getType_2_Color());
    record->setType_3_Color(real->getType_3_Color());
    CZQPet* copy = CZQPetCreator::getInstance()->PetCreateStandard_Light(real->getSkinKindIndex(), record.get());
    if (!copy)
        return false;
    m_petCopy = copy;
    copy->SetPetEffect(kErrandItemEffect);
    const PetData* data = pet->getPetData();
    const CZQBaseSprite* item = pet->getEffErrandItem();
    // Loads the errand effect to match the real pet: the errand number from its data and the item
    // frame its own sprite shows now, each 0 when missing. Both sprites stay hidden until
    // fnDummyPetDelayTurnAction reveals them.
    copy->fnPetErrandItemEffectLoad(data ? data->getErrand() : 0, item ? static_cast<int>(item->getCurFrame()) : 0);
    if (CZQBaseSprite* e = copy->getEffErrand())
        e->setVisible(false);
    if (CZQBaseSprite* e = copy->getEffErrandItem())
        e->setVisible(false);
    copy->hideNameLabel();
    copy->ChangeDirection(1);
    copy->setScale(kCopyScale);
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        stage->addChild(copy, 0, kTagPetCopy);
    return true;
}

void VAZPetErrandEffectWnd::fnDummyNPCCreate()
{
    // Unlike the pet copy, the customer is rebuilt for each errand scene, so no motion or delayed
    // change carries over from the one before.
    drop(m_customer);
    engine::RefPtr<CZQGuest> guest(new CZQGuest());
    guest->release();
    for (const auto& [part, look] : kCustomerLooks)
        guest->SetLooks(part, look);
    guest->setCurMotion(kCustomerMotion);
    guest->setScale(1.3f);
    guest->Create(false);
    guest->setVipNumber(kCustomerVip);
    guest->setTag(kTagCustomer);
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kCustomerStage))
        stage->addChild(guest.get(), 0, kTagCustomer);
    guest->setPosition(130, -20);
    m_customer = guest;
}

bool VAZPetErrandEffectWnd::fnPetCreatePetKind(int kind)
{
    // The copy is replaced without a reuse test; fnNextPetShow has already dealt with a repeated
    // kind.
    drop(m_petCopy);
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    const PetData* data = table ? table->getPetData(kind) : nullptr;
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setSkinKindIndex(kind);
    const Colours c = defaultColours(data ? data->getSubSpecies() : 0);
    record->setType_1_Color(static_cast<int16_t>(c.c1));
    record->setType_2_Color(static_cast<int16_t>(c.c2));
    record->setType_3_Color(static_cast<int16_t>(c.c3));
    CZQPet* copy = CZQPetCreator::getInstance()->PetCreateStandard_Light(kind, record.get());
    if (!copy)
        return false;
    m_petCopy = copy;
    copy->hideNameLabel();
    copy->ChangeDirection(1);
    copy->setScale(kNextPetScale);
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage)) {
        // A walk from an earlier scene may still be moving the stage and would pull it away from
        // the start point. From (800, 580) fnNextPetShowAction then brings it to (400, 340).
        stage->stopAllActions();
        stage->setPosition(m_stageHome);
        stage->setPosition(800, 580);
        stage->addChild(copy, 0, kTagNextPet);
    }
    return true;
}

void VAZPetErrandEffectWnd::removeActors()
{
    // The waiting step goes first, so it cannot fire once the actors are gone. This is the common
    // end of all three scenes and may be called when nothing is playing: drop accepts null, and
    // restoreTutorialActors returns if nothing was hidden.
    stopActionByTag(kStepTag);
    drop(m_petCopy);
    drop(m_customer);
    drop(m_sweat);
    m_action = kNone;
    restoreTutorialActors();
    setVisible(false);
}

// --- the errand scene ------------------------------------------------------------------------------

void VAZPetErrandEffectWnd::fnErrandEffectShow(bool show, CZQPet* pet)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        // The sell lock is released here, at the end of the scene, whether the chain ran out or a
        // caller closed it early.
        if (m_realPet) {
            m_realPet->setSellLock(false);
            m_realPet = nullptr;
        }
        stopActionByTag(kStepTag);
        drop(m_petCopy);
        if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
            if (engine::Node* pointer = stage->getChildByTag(1))
                questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
        removeActors();
        return;
    }
    // Reopening in mid-scene must start from a still stage at its home point. The walks are
    // relative moves, so a stage left 300 to the right would end this scene's outward walk 600
    // away from home.
    stopActionByTag(kStepTag);
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage)) {
        stage->stopAllActions();
        stage->setPosition(m_stageHome);
    }
    if (!fnDummyPetCreate(pet)) {
        setVisible(false);
        return;
    }
    m_realPet = pet;
    fnDummyPetAction();
    fnDummyNPCCreate();
    setShown(kBoard, true);
    m_action = kErrand;
    hideTutorialActors();
    setVisible(true);
    after(kToGo, &VAZPetErrandEffectWnd::fnDummyPetGoErrand);
}

// Sets the opening pose: the copy stands idle, its balloon pops in after 0.6 seconds, and the
// sweat effect is created hidden, ready for the first walk.
void VAZPetErrandEffectWnd::fnDummyPetAction()
{
    drop(m_sweat);
    if (CZQBaseSprite* sweat = CZQBaseSprite::create(kSweat)) {
        m_sweat = sweat;
        if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
            stage->addChild(sweat, 0, kTagSweat);
        sweat->setAniScale(0.6f);
        sweat->setPosition(25, 90);
        sweat->setVisible(false);
    }
    if (m_petCopy) {
        m_petCopy->setPosition(80, -60);
        playMotion(m_petCopy.get(), kPetIdle);
    }
    balloonIn(kPetBalloon, 0.6f);
    setLabel(kPetText, kTextOffOnErrand);
    setShown(kGuestBalloon, false);
}

void VAZPetErrandEffectWnd::fnDummyPetGoErrand()
{
    playMotion(m_petCopy.get(), kPetWalk);
    if (m_sweat) {
        m_sweat->setVisible(true);
        m_sweat->setFlipX(false);
        m_sweat->StartAnimation();
    }
    // The copy and the sweat are both children of the stage, so moving the stage carries them
    // together. The move takes 3 seconds, the same as kToCharm, so the charm motion starts when
    // the walk ends.
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        stage->runAction(engine::MoveBy::create(3.0f, {300, 0}));
    setShown(kPetBalloon, false);
    after(kToCharm, &VAZPetErrandEffectWnd::fnDummyPetChaming);
}

void VAZPetErrandEffectWnd::fnDummyPetChaming()
{
    playMotion(m_petCopy.get(), kPetCharm);
    balloonIn(kGuestBalloon, 1.0f);
    setLabel(kGuestText, kTextCharmed);
    if (m_sweat)
        m_sweat->setVisible(false);
    if (m_customer) {
        CZQGuest* customer = m_customer.get();
        // The customer changes motion after 1 second, just as the guest balloon appears. The raw
        // pointer in the callback holds because the action runs on the customer itself and drop
        // stops it before letting the customer go.
        customer->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCharmedAfter),
            engine::CallFunc::create([customer] { customer->ChangeMotion(kCustomerCharmed); })));
    }
    after(kToProud, &VAZPetErrandEffectWnd::fnDummyPetDelayTurnAction);
}

void VAZPetErrandEffectWnd::fnDummyPetDelayTurnAction()
{
    if (m_petCopy) {
        // The errand has succeeded by now, so the effect and the item hidden at creation are shown
        // for the proud pose and the walk back.
        if (CZQBaseSprite* e = m_petCopy->getEffErrand())
            e->setVisible(true);
        if (CZQBaseSprite* e = m_petCopy->getEffErrandItem())
            e->setVisible(true);
    }
    playMotion(m_petCopy.get(), kPetProud);
    after(kToTurn, &VAZPetErrandEffectWnd::fnDummyPetTurnAction);
}

void VAZPetErrandEffectWnd::fnDummyPetTurnAction()
{
    if (m_customer)
        m_customer->ChangeMotion(kCustomerMotion);
    if (m_petCopy) {
        playMotion(m_petCopy.get(), kPetWalk);
        m_petCopy->ChangeDirection(2);
    }
    setShown(kGuestBalloon, false);
    if (m_sweat) {
        m_sweat->setVisible(true);
        m_sweat->setFlipX(true);
        // Puts the sweat on the pet's other side for the way back. It started at x 25 with the
        // copy at x 80; adding 110 gives 135, so it is 55 away on either side.
        m_sweat->setPosition(m_sweat->getPosition() + engine::Point(110, 0));
        m_sweat->StartAnimation();
    }
    // Undoes the outward move of 300, bringing the stage back to its home point as kToEnd runs
    // out.
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        stage->runAction(engine::MoveBy::create(3.0f, {-300, 0}));
    after(kToEnd, &VAZPetErrandEffectWnd::fnDummyPetEndAction);
}

void VAZPetErrandEffectWnd::fnDummyPetEndAction()
{
    // The real pet gets its errand effects only when the scene has played out. This has to come
    // before the closing call below, which clears m_realPet.
    if (CZQPet* real = m_realPet.get()) {
        if (CZQBaseSprite* e = real->getEffErrand())
            e->setVisible(true);
        if (CZQBaseSprite* e = real->getEffErrandItem())
            e->setVisible(true);
        if (real->getComeBackPetSofa())
            real->fnComeBackPetSofaPlay();
    }
    fnErrandEffectShow(false, nullptr);
}

// --- the hunger scene ------------------------------------------------------------------------------

void VAZPetErrandEffectWnd::fnHungryEffectShow(bool show, CZQPet* pet)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        m_realPet = nullptr;
        removeActors();
        return;
    }
    stopActionByTag(kStepTag);
    if (!fnDummyPetCreate(pet)) {
        setVisible(false);
        return;
    }
    m_realPet = pet;
    // A customer left from an errand scene would otherwise stand beside the hungry pet.
    if (m_customer)
        m_customer->setVisible(false);
    m_action = kHunger;
    hideTutorialActors();
    // No timer starts here: the popup stays up until fnDummyPetHungryEffectStart is called or the
    // scene is closed.
    setVisible(true);
}

void VAZPetErrandEffectWnd::fnDummyPetHungryEffectStart()
{
    if (CZQPet* copy = m_petCopy.get()) {
        if (fsm::StateMachine<CZQPet>* machine = copy->getStateMachine()) {
            // The message carrying the motion is sent before the change to the state of the same
            // name.
            machine->sendMsg(PET_FS_CHANGEMOTION, {kHungryEvent, 0});
            changePetState(copy, PET_FS_CHANGEMOTION);
        }
        copy->setScale(kHungryScale);
        copy->setPosition(400, 0);
    }
    setShown(kBoard, false);
    // Replaces a timer that is already running, so a repeated call restarts the full length:
    // called at 0 and again at 3 seconds, the scene closes at 7. The closing call takes arguments,
    // which after cannot pass, so the action is built by hand with the same tag.
    stopActionByTag(kStepTag);
    engine::Action* a = engine::Sequence::create(engine::DelayTime::create(kHungerLength),
                                                 engine::CallFunc::create([this] { fnHungryEffectShow(false, nullptr); }));
    a->setTag(kStepTag);
    runAction(a);
}

// --- the next-pet scene ----------------------------------------------------------------------------

void VAZPetErrandEffectWnd::fnNextPetShow(bool show, int kind, bool)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        m_realPet = nullptr;
        removeActors();
        return;
    }
    // The same kind again closes the scene.
    if (m_petCopy && m_petCopy->getParent() && m_petCopy->getPetInfo() &&
        m_petCopy->getPetInfo()->getSkinKindIndex() == kind) {
        fnNextPetShow(false, 0, false);
        return;
    }
    stopActionByTag(kStepTag);
    if (!fnPetCreatePetKind(kind)) {
        // The old copy is already dropped at this point, so a failed build closes the whole scene
        // and brings the tutorial actors back if an earlier scene had hidden them.
        fnNextPetShow(false, 0, false);
        return;
    }
    setShown(kBoard, false);
    setShown(kCustomerStage, false);
    setShown(kGuestBalloon, false);
    if (CZQBaseSpriteWnd* balloon = WndAtIndex(kPetBalloon)) {
        balloon->setVisible(true);
        if (CZQBaseSprite* s = balloon->getWndSprite())
            s->setFlipX(false);
    }
    m_action = kNextPet;
    hideTutorialActors();
    setVisible(true);
    fnNextPetShowAction();
}

void VAZPetErrandEffectWnd::fnNextPetShowAction()
{
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        stage->runAction(engine::MoveTo::create(3.0f, {400, 340}));
    if (m_petCopy) {
        m_petCopy->ChangeDirection(2);
        playMotion(m_petCopy.get(), kPetWalk);
    }
    setShown(kPetBalloon, false);
    after(kToCute, &VAZPetErrandEffectWnd::fnNextPetShowCuteAction);
}

void VAZPetErrandEffectWnd::fnNextPetShowCuteAction()
{
    playMotion(m_petCopy.get(), kPetCute);
    if (CZQBaseSpriteWnd* balloon = WndAtIndex(kPetBalloon)) {
        balloon->setVisible(false);
        balloon->setPosition(balloon->getPosition() + engine::Point(-40, 50));
        const engine::Point a = balloon->getAnchorPoint();
        // Once the anchor is centred here, anchorAtCentre inside balloonIn returns early and adds
        // no shift of its own.
        if (a.x != 0.5f || a.y != 0.5f) {
            const engine::Size size = balloon->getContentSize();
            balloon->setAnchorPoint({0.5f, 0.5f});
            balloon->setPosition(balloon->getPosition() +
                                 engine::Point(size.width * 0.5f - 40, -size.height * 0.5f + 50));
        }
        balloonIn(kPetBalloon, 0.6f);
    }
    setLabel(kPetText, kTextNextPet);
    after(kToGetOut, &VAZPetErrandEffectWnd::fnNextPetShowGetOut);
}

void VAZPetErrandEffectWnd::fnNextPetShowGetOut()
{
    if (CZQBaseSpriteWnd* balloon = WndAtIndex(kPetBalloon)) {
        balloon->stopAllActions();
        balloon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.5f), engine::Hide::create()));
    }
    if (m_petCopy) {
        playMotion(m_petCopy.get(), kPetWalk);
        // The fade begins after 1 second and ends at 2, so the pet is out of sight a second before
        // the stage stops and the scene closes.
        m_petCopy->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)));
    }
    if (CZQBaseSpriteWnd* stage = WndAtIndex(kPetStage))
        stage->runAction(engine::MoveTo::create(kGetOutLength, {-130, -50}));
    // Closes the scene as the 3 second exit ends; the tag lets a new scene cancel this before it
    // tears down the new actors.
    engine::Action* a = engine::Sequence::create(engine::DelayTime::create(kGetOutLength),
                                                 engine::CallFunc::create([this] { fnNextPetShow(false, 0, false); }));
    a->setTag(kStepTag);
    runAction(a);
}
