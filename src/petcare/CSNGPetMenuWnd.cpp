/*
 * Runs the menu that opens over a chosen pet. setShow_PetMenu stores the pet in m_selectPet,
 * placeOver puts the window above it and shifts the map, and fill sets icons, locks, labels and
 * timers from the pet's state and the player's level. Touches pass through EventPro, which handles
 * tooltips and the tutorial's limits, to dispatch, which starts the action. For many controls the
 * frame set during filling is also the lock that dispatch reads, so a change to one side has to be
 * matched on the other. Closing normally sends the pet back to its own behaviour.
 */
#include "petcare/CSNGPetMenuWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "net/CZQOrvaneLog.h"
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
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The menu stays on screen: its centre is held in this band of the 800 x 480 screen, after a lift
// that puts it above the pet's feet; the map moves by what the band cut off.
constexpr float kLift = 50;
constexpr float kMinX = 250;
constexpr float kMaxX = 550;
constexpr float kMinY = 200;
constexpr float kMaxY = 250;
constexpr float kMapMoveSeconds = 0.5f;
// A baby's gauge tail sits lower, under the baby mark.
constexpr float kBabyTailDrop = 16;

// Player levels that unlock controls.
constexpr int kPlayLevel = 5;    // play, and the dye shortcut's normal frame
constexpr int kSofaLevel = 6;
constexpr int kCuteLevel = 7;    // cute order and heal
constexpr int kWalkLevel = 10;
constexpr int kGardenLevel = 13;

// The tutorial line and the one control each of its quests lets through.
constexpr int kTutorialLine = 0;
struct TutorialGate {
    int quest;
    int control;
};
constexpr TutorialGate kTutorialGates[] = {
    {13, CSNGPetMenuWnd::kCute}, {16, CSNGPetMenuWnd::kErrand}, {26, CSNGPetMenuWnd::kFeed},
    {32, CSNGPetMenuWnd::kHeal}, {40, CSNGPetMenuWnd::kWalk},
};

constexpr int kTextLevel = 3272;     // "Lv.%d"
constexpr const char* kHpFormat = "%d / %d";
constexpr std::size_t kTextCapacity = 128;

// The pet state machine's states and messages the menu uses.
constexpr uint16_t kStandby = 0;
constexpr uint16_t kChangeMotion = 2;
constexpr uint16_t kIdleMotion = 1;

// The salon growth of HP (type 0) at the kind's grade gives the HP maximum the menu shows.
constexpr int kHpGrowth = 0;

// Sofas: a photo zone (type 73), or a pet toy (type 2) without a charge time.
constexpr int kTypeSofaToy = 2;
constexpr int kTypePhotoZone = 73;

// Without a user record the level is 0, which is below each unlock level, so the level-bound
// controls stay locked.
int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getLevel() : 0;
}

int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kTutorialLine); }

PetData* kindOf(const CZQPet* pet) { return pet ? pet->getPetData() : nullptr; }
// A pet without a skin counts as wearing its own kind. The menu takes the food icon from this one,
// but the errand item, HP and garden lock from kindOf, so a skin changes what the pet eats and not
// what it earns.
PetData* skinOf(const CZQPet* pet)
{
    if (!pet)
        return nullptr;
    return pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData();
}

// The object the pet is staged on, looked up in the cafe layer on show. A stage id of 0 or less
// means none, and a missing record or layer also gives null.
CSNGCatInnerObj* stageObject(const CZQPet* pet)
{
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    return info && layer && info->getStageObjId() > 0 ? layer->getInnerObj_atId(info->getStageObjId()) : nullptr;
}

// A type 2 toy with charge time 0 counts, while the same toy with charge time 30 does not. A photo
// zone counts whatever its charge time.
bool onSofa(const CZQPet* pet)
{
    CSNGCatInnerObj* object = stageObject(pet);
    const ObjData* row = object ? object->getObjData() : nullptr;
    return row && (row->getType() == kTypePhotoZone || (row->getType() == kTypeSofaToy && row->getChargeTime() == 0));
}

} // namespace

CSNGPetMenuWnd::CSNGPetMenuWnd() = default;
CSNGPetMenuWnd::~CSNGPetMenuWnd() = default;

CSNGPetMenuWnd* CSNGPetMenuWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetMenuWnd>(WndSlot::PetMenuWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGPetMenuWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (!w)
        return makeControl(kind);
    // Keeps typed pointers to the controls used often. A layout entry of another control type
    // makes the cast give null, which is why the users of these members test them first.
    switch (index) {
    case kGauge: m_progress = dynamic_cast<CZQProgressWnd*>(w); break;
    case kFeed: m_foodBtn = dynamic_cast<CZQButtonWnd*>(w); break;
    case kErrand: m_errandBtn = dynamic_cast<CZQButtonWnd*>(w); break;
    case kCute: m_charmingBtn = dynamic_cast<CZQButtonWnd*>(w); break;
    case kInfo: m_infoBtn = dynamic_cast<CZQButtonWnd*>(w); break;
    case kWalkNow: m_petWalkTimeReduction = dynamic_cast<CZQButtonWnd*>(w); break;
    case kErrandPrice: m_ribbonCntLB = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kTime: m_timeLB = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kGaugeFrame: m_gageImg = dynamic_cast<CZQImageWnd*>(w); break;
    case kExplain: m_explainImg = dynamic_cast<CZQImageWnd*>(w); break;
    default: break;
    }
    return w;
}

bool CSNGPetMenuWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // fill puts the time label and the gauge tail back to these places at each opening, because
    // the baby state moves the tail. Without the kept position the tail would sink by another 16
    // for each baby shown.
    if (CZQBaseSpriteWnd* w = WndAtIndex(kTime))
        m_timePos = w->getPosition();
    if (CZQBaseSpriteWnd* w = WndAtIndex(kGaugeTail))
        m_tailPos = w->getPosition();
    if (CZQBaseSpriteWnd* w = WndAtIndex(kError))
        m_errorPos = w->getPosition();
    // Until this is set the kept positions mean nothing, and fill leaves the controls where they
    // are.
    m_positionsKept = true;
    // The qualified call goes straight to the node and skips any setVisible override, so reading
    // the layout hides the window without running the window's own show and hide steps.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- small control helpers ------------------------------------------------------------------

int CSNGPetMenuWnd::frameOf(int index)
{
    CZQBaseSpriteWnd* w = WndAtIndex(index);
    // A missing control or sprite reads as frame 0, which dispatch takes as unlocked.
    return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : 0;
}

void CSNGPetMenuWnd::setFrame(int index, unsigned frame)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->ChangeFrame(frame);
}

void CSNGPetMenuWnd::shown(int index, bool show)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->setVisible(show);
}

// An item icon: the sprite's frames are two halves, the icon and the same icon greyed. A frame
// is set only when the sprite has it.
void CSNGPetMenuWnd::setIcon(int index, const ObjData* item, bool grey)
{
    CZQBaseSpriteWnd* w = WndAtIndex(index);
    CZQBaseSprite* sprite = w ? w->getWndSprite() : nullptr;
    if (!sprite || !item)
        return;
    const std::size_t count = sprite->getAniFrames().size();
    // With 40 frames, item frame 5 is the coloured icon and 5 + 20 = 25 the grey one. dispatch
    // recognises a grey errand icon by its frame differing from the item's own.
    const std::size_t frame = static_cast<std::size_t>(item->getSpriteframe()) + (grey ? count / 2 : 0);
    if (frame < count)
        w->ChangeFrame(static_cast<unsigned>(frame));
}

bool CSNGPetMenuWnd::onShownCafe(const CZQPet* pet)
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // The pointer is compared as well as the index, so another pet that holds the same index in
    // the shown cafe doesn't pass for this one.
    return pets && info && pets->getSearchPetAtIndex(info->getIndex()) == pet;
}

// --- opening --------------------------------------------------------------------------------

void CSNGPetMenuWnd::returnToBehaviour(CZQPet* pet)
{
    if (!pet || !pet->getStateMachine())
        return;
    const PetInfo* info = pet->getPetInfo();
    const bool asleep = info && info->getSleeping();
    // Only a pet that is awake, not locked for sale and not yet on standby changes state; the
    // others go through StateController, so a sleeping pet isn't forced onto standby.
    if (pet->getState() != kStandby && !asleep && !pet->getSellLock())
        pet->getStateMachine()->changeState(kStandby);
    else
        pet->StateController(0);
}

// The pet must not be null. Take feet at (620, 300): the lift gives y 350, the band cuts the
// centre to (550, 250) and the shift is (-70, -100). Moved by that, the pet's feet come to (550,
// 200), again 50 below the menu's centre.
void CSNGPetMenuWnd::placeOver(CZQPet* pet)
{
    engine::Node* parent = pet->getParent();
    engine::Point p = parent ? parent->convertToWorldSpace(pet->getPosition()) : pet->getPosition();
    p.y += kLift;
    engine::Point shift;
    if (p.y > kMaxY) {
        shift.y = kMaxY - p.y;
        p.y = kMaxY;
    } else if (p.y < kMinY) {
        shift.y = kMinY - p.y;
        p.y = kMinY;
    }
    if (p.x < kMinX) {
        shift.x = kMinX - p.x;
        p.x = kMinX;
    } else if (p.x > kMaxX) {
        shift.x = kMaxX - p.x;
        p.x = kMaxX;
    }
    const engine::Size size = getContentSize();
    // The centre is turned into the top left corner: a 200 x 100 menu centred on (400, 250) is
    // placed at (300, 300).
    setPosition(p.x - size.width / 2, p.y + size.height / 2);
    // Frame 1 marks the info button as closed during a tutorial quest. No gate names this button,
    // so tutorialAllows refuses its tap as well.
    if (m_infoBtn)
        m_infoBtn->ChangeFrame(tutorialQuest() != 0 ? 1 : 0);
    m_mapShift = shift;
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->MoveMap(kMapMoveSeconds, shift);
}

void CSNGPetMenuWnd::setShow_PetMenu(bool show, CZQPet* pet, bool keepState)
{
    if (pet) {
        // Leaves before the selection changes, so a welcome NPC never becomes the menu's pet.
        if (pet->getWelcomNPC())
            return;
        m_selectPet = pet;
    }
    // The world view's touched pet is spent (the manager's own flag lets pets be picked at all).
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setTouchedPetIndex(0);
    // While the recovery popup is up the menu gives way, even when asked to show. The walk and
    // play controls go back to their unlocked look, and the pet resumes its behaviour unless
    // keepState is set.
    if (petcareApi().VAZPopupRecovery.isVisible()) {
        if (!keepState)
            returnToBehaviour(m_selectPet.get());
        shown(kWalkNow, true);
        shown(kPlayNow, true);
        setFrame(kWalk, 0);
        setFrame(kPlay, 0);
        shown(kWalkLock, false);
        shown(kPlayLock, false);
        setVisible(false);
        return;
    }
    // A layout not read yet is read by the first show.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    shown(kWalkPrice, false);
    shown(kWalkGroup, false);
    if (show && pet) {
        const PetInfo* info = pet->getPetInfo();
        // A refused pet gets no menu. The check stands before placeOver, so neither the window nor
        // the map moves for it.
        if (info && info->getPetState() == kRefused)
            return;
        setFrame(kDye, playerLevel() < kPlayLevel ? 1 : 0);
        placeOver(pet);
    }
    // Has to come before fill, which tests isVisible before it gives the pet its idle motion and
    // deals with the other windows.
    setVisible(show);
    if (!show) {
        if (!keepState)
            returnToBehaviour(m_selectPet.get());
        setVisible(false);
        return;
    }
    // A show request without a pet drops the old selection and hides the menu, so it can't open on
    // the pet chosen before.
    if (!pet) {
        m_selectPet = nullptr;
        setVisible(false);
        return;
    }
    fill();
}

void CSNGPetMenuWnd::fill()
{
    CZQPet* pet = m_selectPet.get();
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    // The window is reused from pet to pet, so what an earlier state hid, showed or moved is reset
    // first and the switch below applies only its own differences.
    shown(kError, false);
    if (m_gageImg)
        m_gageImg->setVisible(false);
    if (m_explainImg)
        m_explainImg->setVisible(false);
    if (m_errandBtn)
        m_errandBtn->setVisible(true);
    shown(kBabyMark, false);
    if (m_positionsKept) {
        if (CZQBaseSpriteWnd* w = WndAtIndex(kTime))
            w->setPosition(m_timePos);
        if (CZQBaseSpriteWnd* w = WndAtIndex(kGaugeTail))
            w->setPosition(m_tailPos);
    }
    shown(kErrandNowFirst, true);
    shown(kWalk, true);
    shown(kPlay, true);

    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const PetData* kind = kindOf(pet);
    const PetData* skin = skinOf(pet);
    const ObjData* errandItem = table && kind ? table->FindObjData(9, kind->getErrand()) : nullptr;
    const ObjData* food = table && skin ? table->FindObjData(9, skin->getFeed()) : nullptr;
    // At most one of the two icons is in colour: food for a hungry pet, the errand item in the
    // default case. A digesting pet has both grey, and a baby has grey food and no errand button.
    switch (info->getPetState()) {
    case kHungry:
        setIcon(kErrand, errandItem, true);
        setIcon(kFeed, food, false);
        break;
    case kDigesting:
        setIcon(kErrand, errandItem, true);
        setIcon(kFeed, food, true);
        break;
    case kBaby:
        if (m_errandBtn)
            m_errandBtn->setVisible(false);
        shown(kBabyMark, true);
        if (CZQBaseSpriteWnd* w = WndAtIndex(kGaugeTail))
            w->setPosition(m_tailPos.x, m_tailPos.y - kBabyTailDrop);
        shown(kErrandNowFirst, false);
        // Frame 1 is what makes dispatch refuse walk and play; the lock images only show it.
        setFrame(kWalk, 1);
        setFrame(kPlay, 1);
        shown(kWalkLock, true);
        shown(kPlayLock, true);
        setIcon(kFeed, food, true);
        break;
    default:
        setIcon(kErrand, errandItem, false);
        setIcon(kFeed, food, true);
        break;
    }
    const int level = playerLevel();
    if (m_charmingBtn)
        m_charmingBtn->ChangeFrame(level < kCuteLevel ? 1 : 0);
    shown(kCuteLock, level < kCuteLevel);

    // A pet on a sofa keeps its pose. Another pet goes into the idle motion while the menu is
    // open, and returnToBehaviour takes it out of that state on closing.
    if (isVisible() && !onSofa(pet) && pet->getStateMachine()) {
        pet->getStateMachine()->sendMsg(kChangeMotion, {kIdleMotion, 0});
        pet->getStateMachine()->changeState(kChangeMotion);
    }
    // One record an opening: the tutorial's analytics count openings.
    if (tutorialQuest() > 0)
        CZQOrvaneLog::instance().SendLog("pet", "pet_menu_open", "");

    // Below level 10 the walk controls are locked by hand and no walk timer is started; from level
    // 10 on the timer callback is scheduled instead. Play works the same way with level 5.
    if (level < kWalkLevel) {
        shown(kWalkNow, false);
        shown(kWalkTime, false);
        setFrame(kWalk, 1);
        shown(kWalkLock, true);
    } else {
        schedule(engine::schedule_selector(&CSNGPetMenuWnd::fnPetWalkReTimeTick));
    }
    if (level < kPlayLevel) {
        shown(kPlayNow, false);
        shown(kPlayGroup, false);
        setFrame(kPlay, 1);
        shown(kPlayLock, true);
    } else {
        schedule(engine::schedule_selector(&CSNGPetMenuWnd::fnPetPlayReTimeTick));
    }
    schedule(engine::schedule_selector(&CSNGPetMenuWnd::tick));

    // Base HP plus the salon growth, where the grade is the rarity plus one. A kind with 100 HP
    // and rarity 2 is looked up at grade 3; a growth of 20 there gives 120.
    int hpMax = kind ? kind->getHP() : 0;
    if (kind && CZQPetData::_sm_SharedPetData)
        hpMax += CZQPetData::_sm_SharedPetData->getPetSalonData_Grade(kHpGrowth, kind->getRare() + 1);
    // If the format doesn't yield a text, both labels are blanked and don't keep the previous
    // pet's numbers.
    const std::string hp =
        formatChecked(kHpFormat, kTextCapacity, "pet menu HP", info->getHP_Current(), hpMax).value_or("");
    setLabel(kHpText, hp);
    setLabel(kHpCopy, hp);
    const std::string levelText =
        formatChecked(text(kTextLevel), kTextCapacity, "pet menu level", info->getLevel()).value_or("");
    setLabel(kLevel, levelText);
    setLabel(kLevelCopy, levelText);
    if (auto* rate = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kRate)))
        rate->setProgressPercent(info->getRate());

    // At level 7, a pet that isn't hungry and has 80 of 120 HP gets frame 0 and can be healed; at
    // 120 of 120 it gets frame 1, which dispatch refuses.
    setFrame(kHeal, level < kCuteLevel || info->getPetState() == kHungry || info->getHP_Current() == hpMax ? 1 : 0);
    // Level 13 alone isn't enough: a kind with sub-species 0 or rarity 0 stays locked out of the
    // garden at any level.
    const bool gardenLocked = level < kGardenLevel || !kind || kind->getSubSpecies() == 0 || kind->getRare() == 0;
    setFrame(kGarden, gardenLocked ? 1 : 0);
    shown(kGardenLock, gardenLocked);
    setting_buttonPosition();
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kHpBar)))
        bar->setProgress(static_cast<float>(info->getHP_Current()), static_cast<float>(info->getHP_Max()));
    // This frame tells whether the pet is on a stage object and is not a lock; dispatch tests the
    // player's level for the sofa instead.
    setFrame(kSofa, stageObject(pet) ? 0 : 1);
    if (isVisible())
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
}

// --- touches --------------------------------------------------------------------------------

bool CSNGPetMenuWnd::tutorialAllows(int index) const
{
    // Quest 0 lets each control through, quest 26 only the feed button, and a quest without a gate
    // nothing. A refused tap doesn't even reach the default branch of dispatch that closes the
    // menu.
    const int quest = tutorialQuest();
    if (quest == 0)
        return true;
    for (const TutorialGate& gate : kTutorialGates)
        if (gate.quest == quest)
            return gate.control == index;
    return false;
}

int CSNGPetMenuWnd::EventPro(stWndEventPrc event)
{
    // Tooltips are handled before the tutorial check, so a control the tutorial blocks can still
    // explain itself, and its release still cancels the waiting tooltip.
    if (event.message == WND_MSG_BEGAN && hasTooltip(event.index)) {
        tooltip(event.index, event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // A release ends the hold: a tooltip still waiting for it never shows (the tap may close the
    // menu before its control hears the release).
    if (hasTooltip(event.index))
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->PopUp_Detail_Delay(nullptr, 0, nullptr, event.point);
    if (!tutorialAllows(event.index))
        return 1;
    dispatch(event.index);
    return 1;
}

void CSNGPetMenuWnd::dispatch(int index)
{
    // With no pet or no record this is null, and feeding, errands and baby care are refused below.
    const PetInfo* info = m_selectPet ? m_selectPet->getPetInfo() : nullptr;
    switch (index) {
    // These three neighbouring controls act as one button. The errand, walk and play waits go
    // through the same helper, each with its own price label and its own callback.
    case kErrandNowFirst:
    case kErrandNowFirst + 1:
    case kErrandNowLast:
        endWaitForCoupons(kErrandPrice, engine::callfuncND_selector(&CSNGPetMenuWnd::fnErrandPetTimeReset));
        break;
    case kFeed:
        if (info && info->getPetState() == kHungry)
            feed();
        break;
    case kErrand: {
        const PetData* kind = kindOf(m_selectPet.get());
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* item = table && kind ? table->FindObjData(9, kind->getErrand()) : nullptr;
        CZQBaseSprite* sprite = m_errandBtn ? m_errandBtn->getWndSprite() : nullptr;
        // Without a sprite or an item the icon can't be judged and counts as not grey, so the
        // pet's state alone decides.
        const bool grey = sprite && item && sprite->getCurFrame() != item->getSpriteframe();
        if (info && info->getPetState() == kReady && !grey)
            errand();
        break;
    }
    case kInfo: showInfo(); break;
    case kPlay:
        if (frameOf(kPlay) == 0)
            play();
        break;
    case kCute:
        if (frameOf(kCute) != 1)
            cute();
        break;
    // The gauge frame reacts to a tap only for a baby; in other states the tap does nothing, and
    // the menu stays open.
    case kGaugeFrame:
        if (info && info->getPetState() == kBaby)
            babyCare();
        break;
    case kWalk:
        if (frameOf(kWalk) == 0)
            walk();
        break;
    case kWalkNow:
        endWaitForCoupons(kWalkPrice, engine::callfuncND_selector(&CSNGPetMenuWnd::fnWalkingPetTimeReset));
        break;
    case kPlayNow:
        endWaitForCoupons(kPlayPrice, engine::callfuncND_selector(&CSNGPetMenuWnd::fnPlayPetTimeReset));
        break;
    case kHeal:
        if (frameOf(kHeal) != 1)
            heal();
        break;
    // Swallows the tap: without this case it would reach the default branch and close the menu.
    case kInert: break;
    case kGardenBack:
    case kGarden:
        if (frameOf(kGarden) != 1)
            garden();
        break;
    case kSofa:
        if (playerLevel() >= kSofaLevel)
            sofa();
        break;
    case kDye:
        if (frameOf(kDye) != 1)
            dye();
        break;
    // Any index without a case closes the menu, so a new control needs one even if its tap should
    // do nothing.
    default: closeMenu(); break;
    }
}
