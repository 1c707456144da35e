/*
 * Runs one attempt to charm a guest with a pet, from the request to the result picture. Opening
 * stores the guest index and the pet, sends the request, builds the staged copies and starts tick.
 * The result waits for two things: CB_go_cute_pet has to set m_endAble, and tick has to count past
 * the earliest time. The callback also books the stamina, the quests and m_succese, which
 * playResult reads to pick the picture. The end of the picture's actions and a tap both lead to
 * endEffect, which opens the order window before close() clears the state.
 */
#include "petcare/CSNGSpecialResultWnd.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/render/LabelTTF.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "pets/PetStates.h"
#include "pets/PetWalk.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"

namespace {

// The guest copy takes the real guest's looks of these parts, in this order.
constexpr uint16_t kCopiedParts[] = {0, 1, 2, 3, 4, 9, 5, 7, 8, 13};
constexpr int kGuestMotion = 3;
constexpr float kCopyScale = 1.6f;
constexpr float kGuestX = 250, kGuestY = 40;
constexpr float kPetX = 120, kPetY = -10;
constexpr const char* kBalloon = "baloon_special_a.spr";
constexpr float kBalloonDx = 100, kBalloonDy = 130;
constexpr float kTextX = 116, kTextY = 52;
constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
constexpr float kFontSize = 12;
constexpr int kTalkType = 4;
// The pet copy plays one of three motions, held (mode 10 is none the state knows).
constexpr uint16_t kPetMotions[] = {13, 14, 15};
constexpr intptr_t kHoldMode = 10;
constexpr unsigned char kFacing = 3;
// Scenario quest line 0 with demand 11 marks the request as the tutorial's.
constexpr int kTutorialDemand = 11;
constexpr int kRisingKind = 14;
// Daily missions: stamina spent, pets sent to charm.
constexpr int kDailyStamina = 14;
constexpr int kDailyCharm = 11;
// Village quest kinds.
constexpr int kVillageVipCharmed = 56, kVillageVipServed = 55, kVillageSubSpeciesA = 77, kVillageCharm = 78,
              kVillageSubSpeciesB = 59, kVillageSpecial = 15;
// The result pictures' moves.
constexpr float kPulseScale = 0.9f, kPulseHalf = 0.5f, kEndWait = 1.0f;
// With these numbers the success picture takes 4 x (0.5 + 0.5) + 1 = 5 s and the failure picture 6
// x (0.2 + 0.2) + 0.3 + 1 = 3.7 s before the window ends by itself.
constexpr int kPulses = 4, kShakes = 6;
constexpr float kShake = 5, kShakeHalf = 0.2f, kDrop = 100, kDropTime = 0.3f;

// Just the kind and the value differ between this window's reports; the other six arguments are 0.
void village(int kind, int value)
{
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, value, 0, 0, 0, 0, 0, 0);
}

} // namespace

CSNGSpecialResultWnd::CSNGSpecialResultWnd() = default;
CSNGSpecialResultWnd::~CSNGSpecialResultWnd() = default;

// Null while there is no window controller, so the result has to be checked before use.
CSNGSpecialResultWnd* CSNGSpecialResultWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSpecialResultWnd>(WndSlot::SpecialResultWnd) : nullptr;
}

bool CSNGSpecialResultWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The result pictures go back here before each play.
    if (const CZQBaseSpriteWnd* picture = WndAtIndex(kSuccess))
        m_successHome = {picture->getPosition(), picture->getAnchorPoint()};
    // The failure run ends 100 below where it began; without this saved home a second run would
    // start from the dropped place.
    if (const CZQBaseSpriteWnd* picture = WndAtIndex(kFailure))
        m_failureHome = {picture->getPosition(), picture->getAnchorPoint()};
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening and closing ----------------------------------------------------------------------

void CSNGSpecialResultWnd::setShow_SpecialResultWnd(bool show, int guestIndex, CZQPet* pet, int orderNumber)
{
    (void)orderNumber;  // recomputed when the request is built
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    // Hiding and opening without a pet share the full close, so copies and ticking from an earlier
    // opening go too.
    if (!show || !pet) {
        close();
        return;
    }
    m_guestIndex = guestIndex;
    m_pet = pet;
    m_elapsed = 0;
    // Reset at every opening: a failed or refused answer must not replay the last success.
    m_succese = false;
    // A refusal comes before anything is sent or staged; close() also takes back the pet and the
    // guest index stored just above.
    if (!cafereq::passGate(kGateTag)) {
        close();
        return;
    }
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    CZQGuest* guest = guests ? guests->SerchGuest_atGuestIndex(guestIndex) : nullptr;
    const PetInfo* info = pet->getPetInfo();
    // This call has sent, staged and shown nothing yet, so forgetting the pet is the clean-up it
    // does.
    if (!guest || !info) {
        m_pet = nullptr;
        return;
    }
    auto& quests = questsApi().CSNGNew_QuestMgr;
    const bool tutorial = quests.getCurrentQuest(0) && quests.getCurrentQuestType(0) == 0 &&
                          quests.getCurrentQuestDemandType(0) == kTutorialDemand;
    // Raised before the request leaves and lowered as the first step of CB_go_cute_pet, so the
    // flag spans the wait for the answer.
    appApi().CZQGameLayer.setCreateSpecialOrderCheck(true);
    RequestParams p(cafereq::playerCafeId());
    // The values go in without names, so their order is the format: pet index, guest index,
    // tutorial mark (1 or 0), then the order number of this guest and pet.
    p.add(info->getIndex())
        .add(guestIndex)
        .add(tutorial ? 1 : 0)
        .add(guests->getGoCutePetOrderNumber(guestIndex, info->getIndex()));
    cafereq::send("pet", "go_cute_pet", p, this, httpresponse_selector(&CSNGSpecialResultWnd::CB_go_cute_pet),
                  "go_cute_pet");

    // Runs from index 3 to 9, so it takes in both result pictures and the unused images 4 to 8
    // between them. EventPro reads a visible picture as a result being played, so none may stay on
    // from the last run.
    for (int i = kSuccess; i <= kFailure; ++i)
        setShown(i, false);
    setShown(kResultButton, false);
    stage(*guest);
    // Holds the result back: tick plays nothing until the answer, good or bad, sets this again.
    m_endAble = false;
    // Reopening while the window still ticks must not schedule a second time. m_ticking has to
    // change together with every schedule and unschedule.
    if (!m_ticking) {
        schedule(engine::schedule_selector(&CSNGSpecialResultWnd::tick));
        m_ticking = true;
    }
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kCloseTarget, WND_MSG_ENDED);
    // tick unschedules itself when it finds the window hidden, so the window must be visible
    // before the first tick arrives.
    setVisible(true);
}

// Puts the window back to its idle state and can run when nothing was opened, since the copies and
// the ticking are tested first. Clearing the pet also disarms a late answer: CB_go_cute_pet then
// finds no pet and books neither stamina nor quest reports.
void CSNGSpecialResultWnd::close()
{
    m_pet = nullptr;
    m_guestIndex = 0;
    dropCopies();
    m_elapsed = 0;
    if (m_ticking) {
        unschedule(engine::schedule_selector(&CSNGSpecialResultWnd::tick));
        m_ticking = false;
    }
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
    setVisible(false);
}

// --- the staged copies ------------------------------------------------------------------------

void CSNGSpecialResultWnd::dropCopies()
{
    // Ends the reaction that tick starts after a success, while the copy is still at hand.
    if (m_guestCopy)
        m_guestCopy->PetToy_Match_Animation_Reaction(false);
    // Goes from the inside out: the text leaves the balloon, the balloon leaves the guest, then
    // both copies leave the stage. The members still hold the nodes after removal, until they are
    // set to null below.
    for (engine::Node* n : {static_cast<engine::Node*>(m_balloonText.get()), static_cast<engine::Node*>(m_balloon.get()),
                            static_cast<engine::Node*>(m_guestCopy.get()), static_cast<engine::Node*>(m_petCopy.get())})
        if (n)
            n->removeFromParent();
    // The pet copy's animation tick has to be stopped here, because the pointer is gone a few
    // lines further on.
    if (m_petCopy)
        m_petCopy->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
    m_balloonText = nullptr;
    m_balloon = nullptr;
    m_guestCopy = nullptr;
    m_petCopy = nullptr;
}

// Builds look-alikes and takes from the real guest and pet just their looks, colours and names, so
// scaling and posing leave the real ones alone. The guest copy is made first and stays even when
// the balloon or the pet copy cannot be made.
void CSNGSpecialResultWnd::stage(CZQGuest& guest)
{
    dropCopies();
    CZQBaseSpriteWnd* stageImage = WndAtIndex(kStage);

    engine::RefPtr<CZQGuest> copy(new CZQGuest());
    // Gives up the reference that the new object starts with, which leaves the RefPtr as its
    // owner. The pet record below follows the same pattern.
    copy->release();
    // A look of 0 is not copied, so the new guest keeps what it has for that part.
    for (uint16_t part : kCopiedParts)
        if (const uint16_t look = guest.GetLooks(part); look != 0)
            copy->SetLooks(part, look);
    copy->setCurMotion(kGuestMotion);
    copy->setScale(kCopyScale);
    copy->Create(false);
    copy->setVipNumber(guest.getVipNumber());
    if (stageImage)
        stageImage->addChild(copy.get(), 0);
    copy->setPosition(kGuestX, kGuestY);
    m_guestCopy = copy;

    if (CZQBaseSprite* balloon = CZQBaseSprite::create(kBalloon)) {
        m_balloon = balloon;
        copy->addChild(balloon);
        // The balloon is a child of the guest copy and inherits its scale of 1.6; 1 / 1.6 = 0.625
        // cancels that, and the balloon shows at its normal size.
        balloon->setScale(1.0f / kCopyScale);
        // Measured in the guest copy's scaled space: the offset (100, 130) comes out as (160, 208)
        // on the stage. It adds to the position the sprite already has.
        balloon->setPosition(balloon->getPosition() + engine::Point(kBalloonDx, kBalloonDy));
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const int talk = guests ? guests->getTalkText_Rand(guest.getVipNumber(), kTalkType, 0, false) : 0;
        // Chinese differs in three ways: the text skips fnPersianNumberChange, the NotoSans-Bold
        // file is not used, and the text box is 189 wide where other languages get 165.
        const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
        const std::string said = chinese ? text(talk) : appApi().CZQGameLayer.fnPersianNumberChange(text(talk));
        const engine::Size box = chinese ? engine::Size{189, 94} : engine::Size{165, 94};
        if (engine::LabelTTF* label = engine::LabelTTF::create(said, chinese ? std::string() : std::string(kFont),
                                                                kFontSize, box, engine::TextHAlignment::Center,
                                                                engine::TextVAlignment::Center)) {
            label->setColor(engine::Color3B{80, 30, 30});
            label->setPosition(kTextX, kTextY);
            balloon->addChild(label);
            m_balloonText = label;
        }
    }

    if (!m_pet)
        return;
    const PetInfo* shown = m_pet->getPetInfo();
    // A skin, when the pet has one, decides the kind of the copy; otherwise the pet's own data
    // does.
    const PetData* look = m_pet->getSkinPetData() ? m_pet->getSkinPetData() : m_pet->getPetData();
    // The copy gets a record of its own with the three colours, so changes made through the copy
    // do not reach the real pet's stamina or counts.
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    if (shown) {
        record->setType_1_Color(shown->getType_1_Color());
        record->setType_2_Color(shown->getType_2_Color());
        record->setType_3_Color(shown->getType_3_Color());
    }
    CZQPet* pet = look ? CZQPetCreator::getInstance()->PetCreate(look->getKind(), record.get()) : nullptr;
    // The request is already on its way, so this return skips the pet copy but not the result: the
    // guest copy stays and tick goes on.
    if (!pet) {
        cafereq::messageBox(kTextNoPetTitle, kTextNoPet);
        return;
    }
    m_petCopy = pet;
    // The copy's own record was given colours but no name, so the label takes the name from the
    // real record.
    if (engine::LabelTTF* name = pet->getPetNameLabel(); name && shown)
        name->setString(shown->getUserName());
    // lrand48 is never negative, so the remainder is 0, 1 or 2 and picks motion 13, 14 or 15. The
    // divisor has to match the length of kPetMotions.
    const uint16_t motion = kPetMotions[lrand48() % 3];
    pet->ChangeDirection(kFacing);
    if (fsm::StateMachine<CZQPet>* machine = pet->getStateMachine()) {
        machine->sendMsg(PET_FS_CHANGEMOTION, {motion, kHoldMode});
        changePetState(pet, PET_FS_CHANGEMOTION);
    }
    pet->setScale(kCopyScale);
    pet->SetMatchEffect(0);
    if (stageImage)
        stageImage->addChild(pet, 0);
    pet->setPosition(kPetX, kPetY);
}

// --- the answer -------------------------------------------------------------------------------

int CSNGSpecialResultWnd::spentStamina(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* cute = root ? root->first_node("CUTE") : nullptr;
    const int php = cute ? attributeAs<int32_t>(cute, "PHP") : 0;
    // A negative value counts as 0, so subtracting the result cannot raise the stamina: PHP 30
    // gives 30, PHP -5 gives 0.
    return php > 0 ? php : 0;
}

// Works in two parts. The first runs for any answer, even a failed or late one: it lowers the
// order flag, checks the tutorial demand and sets m_endAble so that tick can move on. The second
// needs a pet and one of the three known results. m_succese was cleared at opening, so each early
// return leaves the failure picture to play.
void CSNGSpecialResultWnd::CB_go_cute_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setCreateSpecialOrderCheck(false);
    const CurlAnswer reply(response);
    // INT_MIN marks an answer that did not pass and equals none of the known codes. 0 would not
    // do, as it means the guest was not charmed.
    const int result = reply.passed() ? static_cast<int>(reply.result()) : INT_MIN;
    const bool known = result == kResultCharmed || result == kResultNotCharmed || result == kResultTired;
    const int php = known ? spentStamina(reply.text().c_str()) : 0;
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kTutorialDemand);
    m_endAble = true;
    PetInfo* info = m_pet ? m_pet->getPetInfo() : nullptr;
    if (!info || !known)
        return;
    // A tired pet loses its remaining stamina on the client, and the attempt counts for no daily
    // mission or village quest.
    if (result == kResultTired) {
        info->setHP_Current(0);
        cafereq::messageBox(kTextTiredTitle, kTextTired);
        return;
    }
    // Never below 0, whatever the server spent.
    info->setHP_Current(std::max(0, info->getHP_Current() - php));
    // Shows the full amount spent even where the record stopped at 0: with 5 left and 30 spent,
    // the record becomes 0 and the effect gets -30.
    if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
        fx->SetEffectAction_UpAni(m_pet, kRisingKind, 0, 0, -php, nullptr, 0);
    CZQOrvaneLog::instance().SendLog("pet", "go_cute_pet", "");
    auto& daily = questsApi().VAZDailyMissionWnd;
    // Both daily counts rise whether or not the guest was charmed; the tired and unknown results
    // have returned by now.
    daily.fnDailyMissionUpdate(kDailyStamina, php);
    daily.fnDailyMissionUpdate(kDailyCharm, 1);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // 0 means no VIP and leaves out the VIP reports below.
    const int vip = guests && m_guestIndex != 0 ? guests->getVipIndex_At_GuestIndex(m_guestIndex) : 0;
    const int subSpecies = m_pet->getPetData() ? m_pet->getPetData()->getSubSpecies() : 0;
    if (result == kResultCharmed) {
        info->setSOrder_Count(info->getSOrder_Count() + 1);
        if (vip != 0) {
            village(kVillageVipCharmed, vip);
            village(kVillageVipServed, vip);
        }
        village(kVillageSubSpeciesA, subSpecies);
        village(kVillageCharm, 0);
        village(kVillageSubSpeciesB, subSpecies);
        village(kVillageSpecial, 0);
        m_succese = true;
        if (guests)
            guests->createSpeacialOrder(m_guestIndex, m_pet);
        return;
    }
    // A failed attempt still reports kinds 56 (for a VIP), 59 and 15, while 55, 77 and 78 need a
    // success.
    if (vip != 0)
        village(kVillageVipCharmed, vip);
    village(kVillageSubSpeciesB, subSpecies);
    village(kVillageSpecial, 0);
    m_succese = false;
}

// --- the result -------------------------------------------------------------------------------

void CSNGSpecialResultWnd::tick(float dt)
{
    // Covers a window hidden by other means than close(). Clearing m_ticking lets the next opening
    // schedule again.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGSpecialResultWnd::tick));
        m_ticking = false;
        return;
    }
    m_elapsed += dt;
    // Both conditions must hold. An answer after 0.5 s waits until the count passes 2 s; one after
    // 5 s plays its result at the next tick.
    if (!m_endAble || m_elapsed <= kEarliestResult)
        return;
    if (m_succese && m_guestCopy)
        m_guestCopy->PetToy_Match_Animation_Reaction(true);
    // Stopped before the result starts, otherwise the next tick would start it again.
    unschedule(engine::schedule_selector(&CSNGSpecialResultWnd::tick));
    m_ticking = false;
    playResult();
}

void CSNGSpecialResultWnd::playResult()
{
    setShown(kResultButton, true);
    // close() does not stop the picture's actions, so this call can come after the window has
    // gone. Without the test it would open the order window for guest index 0, which close()
    // leaves behind.
    auto end = [this] {
        if (isVisible())
            endEffect();
    };
    if (m_succese) {
        CZQBaseSpriteWnd* picture = WndAtIndex(kSuccess);
        if (!picture)
            return;
        // Anchored at its centre and moved by the anchor's shift (half its width right, half its
        // height down from a top-left anchor), so that it stays in place while it pulses.
        const engine::Size size = picture->getContentSize();
        // For a top-left anchor (0, 1) and a picture of 200 x 100 the shift is (0.5 x 200, -0.5 x
        // 100) = (100, -50).
        const engine::Point shift((0.5f - m_successHome.anchor.x) * size.width,
                                  (0.5f - m_successHome.anchor.y) * size.height);
        picture->setAnchorPoint({0.5f, 0.5f});
        // A tap can stop an earlier pulse anywhere between 0.9 and 1, so the scale starts afresh.
        picture->setScale(1.0f);
        picture->setPosition(m_successHome.position + shift);
        picture->setVisible(true);
        engine::FiniteTimeAction* pulse = engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulseScale),
                                                         engine::ScaleTo::create(kPulseHalf, 1.0f));
        picture->runAction(engine::Sequence::create(engine::Repeat::create(pulse, kPulses),
                                                    engine::DelayTime::create(kEndWait),
                                                    engine::CallFunc::create(end)));
        return;
    }
    CZQBaseSpriteWnd* picture = WndAtIndex(kFailure);
    if (!picture)
        return;
    const engine::Point at = m_failureHome.position;
    picture->setAnchorPoint(m_failureHome.anchor);
    picture->setPosition(at);
    picture->setVisible(true);
    // The targets are fixed points 5 left and 5 right of home, not steps from the current place,
    // so six repeats cannot drift. The drop is measured from home as well.
    engine::FiniteTimeAction* shake = engine::Sequence::create(engine::MoveTo::create(kShakeHalf, at + engine::Point(-kShake, 0)),
                                                     engine::MoveTo::create(kShakeHalf, at + engine::Point(kShake, 0)));
    picture->runAction(engine::Sequence::create(engine::Repeat::create(shake, kShakes),
                                                engine::MoveTo::create(kDropTime, at + engine::Point(0, -kDrop)),
                                                engine::DelayTime::create(kEndWait), engine::CallFunc::create(end)));
}

void CSNGSpecialResultWnd::endEffect()
{
    m_endAble = true;
    const bool success = m_succese;
    const int guest = m_guestIndex;
    // Must come before close(), which sets the guest index to 0.
    tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, guest, success, !success);
    // After a tap the picture's actions are still under way; stopping them drops the end call
    // waiting at their tail.
    for (int index : {static_cast<int>(kSuccess), static_cast<int>(kFailure)})
        if (CZQBaseSpriteWnd* picture = WndAtIndex(index); picture && picture->isVisible())
            picture->stopAllActions();
    close();
}

// A tap counts only while a result picture is showing, so it cannot cut short the wait for the
// answer. The return value is 1 either way.
int CSNGSpecialResultWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const CZQBaseSpriteWnd* success = WndAtIndex(kSuccess);
    const CZQBaseSpriteWnd* failure = WndAtIndex(kFailure);
    const bool resultShown = (success && success->isVisible()) || (failure && failure->isVisible());
    if (resultShown && m_endAble)
        endEffect();
    return 1;
}
