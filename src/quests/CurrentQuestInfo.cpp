// One quest type's running quest: entering a quest (skipping those already met), its steps,
// rollback, completion and the (possibly delayed) move to the next quest.
#include "quests/CurrentQuestInfo.h"

#include <set>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/PlayerServices.h"
#include "quests/CSNGNew_QuestData.h"
#include "quests/CSNGNew_QuestMgr.h"
#include "quests/CSNGSubScenario_Indicate.h"
#include "ui/CZQWndControler.h"
#include "data/CZQLocalizaion.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

constexpr const char* kIndicator = "Indicator.spr";
// The tutorial quest that names the first pet, with this name.
constexpr int kNamingQuest = 2;
constexpr const char* kUnnamed = "0000";
// The speedy-delivery chain; its first quest shows its NPC and pet and moves the camera tour.
constexpr int kSpeedyType = 2;
constexpr int kSpeedyFocusFrom = 11;
constexpr int kSpeedyFocus = 10;
// A friend's cafe still loading: the delayed start waits this long and looks again.
constexpr float kFriendLoadingWait = 1.0f;

// Tutorial steps whose gesture is a drag: (quest, step, hint sprite).
struct DragStep {
    int quest;
    int step;
    const char* file;
};
// Rows are matched against the step's own number, not its position in the list, and only for the
// tutorial type. Tutorial quest 7 at step 4 gets the yogurt hint; quest 7 at step 3 matches no row
// and gets the arrow.
constexpr DragStep kDragSteps[] = {
    {4, 4, "indicator_milk.spr"},    {51, 3, "indicator_coffee.spr"}, {7, 4, "indicator_yogurt.spr"},
    {45, 3, "indicator_yogurt.spr"}, {43, 4, "hand_drag.spr"},
};

// Where a new tutorial NPC or pet first stands on the map.
const engine::Point kStandInTile{9, 9};
// The tutorial pet's resting motion.
constexpr unsigned short kStandInPetMotion = 9;
constexpr int kStandInZ = 100;
// The tutorial quest whose first step shows the errand window's hungry dummy pet.
constexpr int kHungryQuest = 57;

// The built-in NPC looks, by part: 101 to 103 the tutorial's guests, 104 the grandfather's.
struct StandInLook {
    int npc;
    // Pairs of (part, look), handed to ChangeLooks in this order.
    uint16_t looks[4][2];
};
constexpr StandInLook kStandInLooks[] = {
    {101, {{0, 2}, {1, 3}, {4, 5}, {8, 101}}},
    {102, {{0, 4}, {1, 6}, {4, 8}, {8, 102}}},
    {103, {{0, 6}, {1, 9}, {4, 11}, {8, 103}}},
    {104, {{0, 13}, {1, 15}, {4, 21}, {8, 315}}},
};

// Puts a stand-in on the world view at its first tile once.
void standOnMap(engine::Node* figure, int kind)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // A figure that already has a parent keeps its position and is not entered in the z-order a
    // second time, so callers may repeat the call freely.
    if (!view || figure->getParent())
        return;
    view->addChild(figure, kStandInZ);
    figure->setPosition(view->getLocationFromTilePos(kStandInTile));
    view->InsertZNode(figure, kStandInTile, engine::Size(1, 1), false, 0, kind, false);
}

bool levelUpShown()
{
    CSNGCongratulationWnd_LevelUp* w = CSNGCongratulationWnd_LevelUp::shared();
    return w && w->isVisible();
}

void touches(bool on)
{
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setTouchEnabled(on);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->setTouchEnabled(on);
}

// Leaves the tree without cleanup, so a sprite or NPC still held by a RefPtr can be added again
// later.
void detach(engine::Node* n)
{
    if (n && n->getParent())
        n->removeFromParentAndCleanup(false);
}

// A stand-in that goes for good stops its ticks and actions with it.
void dropForGood(engine::Node* n)
{
    if (!n)
        return;
    if (n->getParent())
        n->removeFromParentAndCleanup(true);
    else
        n->cleanup();
}

} // namespace

CurrentQuestInfo* CurrentQuestInfo::create(int type)
{
    auto* record = new CurrentQuestInfo();
    record->m_type = type;
    // The caller gets an autoreleased record and must take its own reference to keep it.
    record->autorelease();
    return record;
}

CurrentQuestInfo::~CurrentQuestInfo()
{
    detach(m_indicator.get());
    detach(m_dragHint.get());
    dropForGood(m_sdNpc.get());
    dropForGood(m_sdPet.get());
}

bool CurrentQuestInfo::owns(const engine::Node* marker) const
{
    // The null test comes first because an unmade sprite is null too, and a null marker would
    // otherwise match it.
    return marker && (marker == m_indicator.get() || marker == m_dragHint.get());
}

bool CurrentQuestInfo::reached(const CSNGQuestData* quest) const
{
    // A null quest counts as not reached. Callers rely on this: once levelReached() is true,
    // m_quest may be used without another check.
    return quest && playersvc::playerLevel() >= quest->getReqLevel();
}

bool CurrentQuestInfo::levelReached() const { return reached(m_quest.get()); }

// Zero-based place of the current step in the quest's list, or -1 without a quest or step. It is
// separate from the step's getNumber(), which rollback and the hint table compare.
int CurrentQuestInfo::stepPosition() const
{
    if (!m_quest || !m_step)
        return -1;
    return static_cast<int>(m_quest->getSteps().indexOf(m_step.get()));
}

// Enters a quest, or re-enters the current one: an index of 0 or less, or the index already
// running, keeps the quest and its step and shows that step again. A new index drops the step, so
// the quest starts from its first one.
void CurrentQuestInfo::setQuest(int index)
{
    if (index > 0 && (!m_quest || m_quest->getQuestIndex() != index)) {
        m_quest = CSNGNew_QuestData::getInstance()->getQuestData(m_type, index);
        m_step = nullptr;
        // An index without data is remembered, so that setNextQuest can ask for it again while no
        // quest is set.
        if (!m_quest)
            m_nextIndex = index;
    }
    // Before the player's start-up has ended the quest is only recorded; a later call has to start
    // it.
    if (!playersvc::initEnded())
        return;
    if (m_type != CSNGNew_QuestMgr::kTutorial && playersvc::onFriendMap())
        return;
    // Skipping comes before the save and the tutorial set-up, so both work with the quest the
    // chain settled on and not with one already met.
    checkQuestSkip();
    CSNGNew_QuestMgr::getInstance()->SaveQuestIndex(m_type);
    setTutorial();
    if (m_quest && levelReached()) {
        // A step kept from before is resumed; only a quest without a step begins at the front.
        if (!m_step && !m_quest->getSteps().empty())
            m_step = m_quest->getSteps().front();
        if (m_step)
            m_step->Direct_Scenario();
        checkSkip();
        return;
    }
    // The level is too low or no quest is left: guidance goes away and the step is dropped, so the
    // quest begins at its first step once the level is reached.
    initIndecator();
    detach(m_sdNpc.get());
    m_step = nullptr;
}

void CurrentQuestInfo::checkQuestSkip()
{
    // A chain whose satisfied quests lead back to one already passed would skip for ever.
    std::set<int> seen;
    // Walks the chain to the first quest that still has to be done. With 5 leading to 6 and 6 to
    // 7, and 5 and 6 already met, it ends on 7 with m_nextIndex holding 7's successor. It also
    // ends at a quest above the player's level, or with m_quest null when the next index has no
    // data.
    while (m_quest && levelReached()) {
        if (!seen.insert(m_quest->getQuestIndex()).second)
            return;
        m_nextIndex = m_quest->getNextQuestIndex();
        if (!m_quest->isCompletQuest(true))
            return;
        m_quest = CSNGNew_QuestData::getInstance()->getQuestData(m_type, m_nextIndex);
        // The old step belongs to the quest just left and would not be found in the new one's
        // list.
        m_step = nullptr;
    }
}

// Moves on by at most one step, when the current step is already complete and the next one agrees
// to it. Both must be indicate steps that point into different windows.
void CurrentQuestInfo::checkSkip()
{
    if (!levelReached() || !m_step)
        return;
    // Asked without counting: entering a step is not a touch on its target.
    if (!m_step->isComplet())
        return;
    const int at = stepPosition();
    const auto& steps = m_quest->getSteps();
    // The last step has no successor; finishing the quest is left to runStep and
    // checkCompletQuest.
    if (at < 0 || static_cast<std::size_t>(at + 1) >= steps.size())
        return;
    CSNGSubScenario_Base* next = steps[static_cast<std::size_t>(at + 1)];
    auto* a = dynamic_cast<CSNGSubScenario_Indicate*>(m_step.get());
    auto* b = dynamic_cast<CSNGSubScenario_Indicate*>(next);
    if (!a || !b || a->getUIName() == b->getUIName() || !next->checkSkip())
        return;
    m_step = next;
    m_step->Direct_Scenario();
}

void CurrentQuestInfo::setTutorial()
{
    // On a friend's map the pets and the NPC are left as they are.
    if (playersvc::onFriendMap())
        return;
    const int quest = m_quest ? m_quest->getQuestIndex() : 0;
    if (m_type == CSNGNew_QuestMgr::kTutorial) {
        CZQPetMgr* pets = CZQPetMgr::shown();
        if (!pets)
            return;
        pets->setTouchPet(true);
        // The first pet is named before anything else: touches on pets wait for it.
        if (quest == kNamingQuest && !pets->getPets().empty()) {
            petcareApi().CSNGPetNameingWnd.setShow(pets->getPets().begin()->second, kUnnamed, false, nullptr);
            pets->setTouchPet(false);
        }
        return;
    }
    if (m_type != kSpeedyType)
        return;
    engine::Node* grandfather = guestsApi().CZQGuestMgr.getGrandFar();
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* speedy = pets ? pets->getSpeedy() : nullptr;
    // Only the first quest of this chain hides the two while the level is missing; with a later
    // quest, or none, they are shown.
    const bool waiting = quest == 1 && !levelReached();
    // Either figure may be absent, so each is tested by itself.
    for (engine::Node* n : {grandfather, static_cast<engine::Node*>(speedy)})
        if (n)
            n->setVisible(!waiting);
    // A tour index of 11 or more is set back to 10; 10 or less stays as it is.
    if (quest == 1 && !waiting && appApi().CZQGameLayer.getFocusIndex() >= kSpeedyFocusFrom)
        appApi().CZQGameLayer.setFocusIndex(kSpeedyFocus);
}

void CurrentQuestInfo::NextScenario()
{
    // A callback that arrives when the current step is no talk step changes nothing.
    if (!m_quest || !levelReached() || !m_step || m_step->getKind() != CSNGSubScenario_Base::kTalk)
        return;
    runStep();
}

void CurrentQuestInfo::NextScenario(CZQBaseSprite* marker)
{
    // A marker belonging to another quest type's record must not advance this one.
    if (!owns(marker))
        return;
    if (!m_quest || !levelReached() || !m_step || m_step->getKind() != CSNGSubScenario_Base::kPointer)
        return;
    runStep();
}

// Finishes the current step and goes to the next, or to the next quest after the last step. Both
// callers have already checked that quest and step exist and that the level is reached.
void CurrentQuestInfo::runStep()
{
    // A pointer step that must be repeated counts this touch and waits.
    if (!m_step->checkComplet())
        return;
    m_step->setDone(true);
    // The old marker goes before the next step is directed, because that step may place the same
    // sprite anew.
    initIndecator();
    const int at = stepPosition();
    const auto& steps = m_quest->getSteps();
    // After the last step the quest's own demand decides: if met, the next quest follows; if not,
    // the last step is shown again.
    if (at < 0 || static_cast<std::size_t>(at + 1) >= steps.size()) {
        if (m_quest->isCompletQuest(false))
            setNextQuest();
        else
            m_step->Direct_Scenario();
        return;
    }
    m_step = steps[static_cast<std::size_t>(at + 1)];
    m_step->Direct_Scenario();
    checkSkip();
}

void CurrentQuestInfo::rollbackScenario()
{
    if (!levelReached() || !m_step)
        return;
    // A demand met in the meantime leads forward, even though a step back was asked for.
    if (m_quest->isCompletQuest(false)) {
        setNextQuest();
        return;
    }
    const int at = stepPosition();
    const int back = m_step->getRBindex();
    // Only a step before the current one can be returned to; anything else re-runs this step.
    if (back < 1 || back >= m_step->getNumber() || at < 0) {
        m_step->Direct_Scenario();
        return;
    }
    initIndecator();
    const auto& steps = m_quest->getSteps();
    int i = at - 1;
    // Walks back, resetting each step it passes, until a number not above the target. With steps
    // numbered 1, 2, 3, 5, 6 and a return from 6 to 4, it resets 5 and 3 and resumes at 3. If no
    // number is low enough, it ends on the first step.
    for (; i >= 0; --i) {
        m_step = steps[static_cast<std::size_t>(i)];
        m_step->initSN();
        if (m_step->getNumber() <= back)
            break;
    }
    m_step->Direct_Scenario();
    checkSkip();
}

void CurrentQuestInfo::checkCompletQuest(int demand)
{
    // Only an event of the same demand type as the running quest's is looked at; a quest without a
    // demand is not advanced here.
    if (!m_quest || !m_quest->getDemand() || m_quest->getDemand()->getDemandType() != demand)
        return;
    if (!m_quest->isCompletQuest(false) || !levelReached())
        return;
    initIndecator();
    setNextQuest();
}

void CurrentQuestInfo::setNextQuest()
{
    // The tagged action means a move is already waiting, so a second completion during the delay
    // does not schedule another.
    if (getActionByTag(kDelayTag))
        return;
    if (m_quest && m_quest->getNextDelay() > 0) {
        // The wait is an action of this node, so the record joins the manager's tree for it;
        // collback_Delay_Quest takes it off again.
        if (!getParent())
            CSNGNew_QuestMgr::getInstance()->addChild(this);
        // Touches stay off for the whole wait and return in collback_Delay_Quest.
        touches(false);
        engine::Action* wait = engine::Sequence::create(
            engine::DelayTime::create(m_quest->getNextDelay()),
            engine::CallFunc::create(this, engine::callfunc_selector(&CurrentQuestInfo::collback_Delay_Quest)));
        wait->setTag(kDelayTag);
        runAction(wait);
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->setOff_UI();
        return;
    }
    // The level-up window's closing re-enters the quests.
    if (levelUpShown())
        return;
    // Without a quest the remembered index is tried again.
    setQuest(m_quest ? m_quest->getNextQuestIndex() : m_nextIndex);
}

void CurrentQuestInfo::collback_Delay_Quest()
{
    if (appApi().CZQGameLayer.getbFriendLoding()) {
        engine::Action* again = engine::Sequence::create(
            engine::DelayTime::create(kFriendLoadingWait),
            engine::CallFunc::create(this, engine::callfunc_selector(&CurrentQuestInfo::collback_Delay_Quest)));
        // The same tag keeps setNextQuest from starting a second wait while this one repeats.
        // Touches remain off meanwhile.
        again->setTag(kDelayTag);
        runAction(again);
        return;
    }
    // Off the tree without cleanup: this runs inside the action that is ending.
    if (getParent())
        removeFromParentAndCleanup(false);
    // Done before the level-up test, so that the player can touch again even when the quest is not
    // entered here.
    touches(true);
    if (!levelUpShown())
        setQuest(m_quest ? m_quest->getNextQuestIndex() : m_nextIndex);
}

bool CurrentQuestInfo::CurrentQuestCompletCheck() const
{
    if (!levelReached() || !m_step || m_step->getKind() != CSNGSubScenario_Base::kPointer)
        return false;
    const int at = stepPosition();
    // True only on the final step: in a quest of four steps that is position 3, as 3 + 1 equals 4.
    return m_step->checkComplet() && static_cast<std::size_t>(at + 1) == m_quest->getSteps().size();
}

void CurrentQuestInfo::initIndecator()
{
    for (CZQBaseSprite* s : {m_indicator.get(), m_dragHint.get()}) {
        // The window's z order is restored before the removal below, since the sprite's parent is
        // the only way to find that window.
        if (!s || !s->getParent())
            continue;
        // A window that carried the arrow goes back to its layout's z order.
        if (auto* wnd = dynamic_cast<CZQBaseSpriteWnd*>(s->getParent()); wnd && wnd->getWindInfo())
            if (engine::Node* holder = wnd->getParent())
                holder->reorderChild(wnd, wnd->getWindInfo()->Index);
        // No cleanup, because Create_Indicator uses the same arrow again.
        s->removeFromParentAndCleanup(false);
    }
    // An empty text clears what the NPC was saying.
    if (m_sdNpc)
        m_sdNpc->setBalloon_continue(0, std::string());
}

CZQBaseSprite* CurrentQuestInfo::makeDragHint(const char* file)
{
    // The old hint must leave the tree first: replacing the pointer alone would leave it on
    // screen, held by its parent.
    detach(m_dragHint.get());
    m_dragHint = CZQBaseSprite::create(file);
    if (m_dragHint) {
        m_dragHint->setAnchorPoint({0.5f, 0});
        m_dragHint->setOpacity(255);
    }
    return m_dragHint.get();
}

CZQBaseSprite* CurrentQuestInfo::Create_Indicator()
{
    // Without a quest or step both numbers are 0, which matches neither a drag row nor a special
    // case below.
    const int quest = m_quest ? m_quest->getQuestIndex() : 0;
    const int step = m_step ? m_step->getNumber() : 0;
    if (m_type == CSNGNew_QuestMgr::kTutorial)
        for (const DragStep& d : kDragSteps)
            if (d.quest == quest && d.step == step)
                return makeDragHint(d.file);
    // One arrow serves step after step, so its animation, parent, opacity and rotation are all
    // reset before it is handed out.
    if (m_indicator) {
        m_indicator->StopAnimation();
        detach(m_indicator.get());
    } else {
        m_indicator = CZQBaseSprite::create(kIndicator);
        if (!m_indicator)
            return nullptr;
        m_indicator->setAnchorPoint({0.5f, 0});
    }
    detach(m_dragHint.get());
    m_dragHint = nullptr;
    m_indicator->setOpacity(255);
    const bool turned = m_type == CSNGNew_QuestMgr::kTutorial && ((quest == 3 && step == 6) || (quest == 20 && step == 3));
    // Set in both cases, or a turn from an earlier step would carry over.
    m_indicator->setRotation(turned ? 90.0f : 0.0f);
    // The arrow is invisible here but still returned, so the caller can place it and owns()
    // recognises it.
    if (m_type == CSNGNew_QuestMgr::kTutorial && ((quest == 16 && step == 5) || (quest == kHungryQuest && step == 1)))
        m_indicator->setOpacity(0);
    if (m_type == CSNGNew_QuestMgr::kTutorial && quest == kHungryQuest && step == 1)
        petcareApi().VAZPetErrandEffectWnd.fnDummyPetHungryEffectStart();
    return m_indicator.get();
}

CZQGuest* CurrentQuestInfo::getSDNpc(int npc)
{
    if (npc == 0)
        return m_sdNpc.get();
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // One NPC is made and then dressed again for each look asked for, so a change of npc keeps the
    // same node.
    if (!m_sdNpc) {
        if (!guests)
            return nullptr;
        m_sdNpc = guests->CreateSDNpc(npc);
        if (!m_sdNpc)
            return nullptr;
    }
    bool builtIn = false;
    for (const StandInLook& l : kStandInLooks)
        if (l.npc == npc) {
            for (const auto& [part, look] : l.looks)
                m_sdNpc->ChangeLooks(part, look);
            builtIn = true;
        }
    // Other numbers come from the guest list. A negative look means the part is left alone; cast
    // to 16 bits, -1 would become look 65535.
    if (!builtIn && guests)
        if (const GUEST_LIST* entry = guests->getGuest_List(npc))
            for (std::size_t i = 0; i < GUEST_LIST::kLooks; ++i)
                if (entry->looks[i] >= 0)
                    m_sdNpc->ChangeLooks(GUEST_LIST::kLookParts[i], static_cast<uint16_t>(entry->looks[i]));
    // Only an NPC off the tree is put on the first tile; one already standing keeps the place
    // standIn gave it.
    if (!m_sdNpc->getParent()) {
        m_sdNpc->setMapPos(kStandInTile);
        standOnMap(m_sdNpc.get(), ZSortData::kGuest);
        m_sdNpc->Guest_reorder(m_sdNpc->getCurMotion());
    }
    return m_sdNpc.get();
}

CZQPet* CurrentQuestInfo::fnCreatePet(int skin)
{
    if (skin == 0)
        return m_sdPet.get();
    // Unlike the NPC, a pet cannot change skin here: another skin drops the old pet and builds a
    // new one.
    if (m_sdPet && m_sdPetSkin != skin) {
        dropForGood(m_sdPet.get());
        m_sdPet = nullptr;
    }
    if (!m_sdPet) {
        engine::RefPtr<PetInfo> record(new PetInfo());
        // The RefPtr took its own reference, so the one from new is given back; otherwise the
        // record would leak.
        record->release();
        record->setKind(static_cast<int16_t>(skin));
        m_sdPet = CZQPetCreator::getInstance()->PetCreateStandard_Light(skin, record.get());
        if (!m_sdPet)
            return nullptr;
        // Noted only after the pet exists; a failed creation leaves m_sdPet null and the next call
        // tries again.
        m_sdPetSkin = skin;
        m_sdPet->hideNameLabel();
        m_sdPet->ChangeMotion(kStandInPetMotion);
    }
    // Runs for a kept pet as well, which puts it back on the map if it has left the tree.
    standOnMap(m_sdPet.get(), ZSortData::kPet);
    return m_sdPet.get();
}

void CurrentQuestInfo::hideStandIns()
{
    if (m_sdNpc)
        m_sdNpc->setVisible(false);
    if (m_sdPet)
        m_sdPet->setVisible(false);
}

void CurrentQuestInfo::standIn(int npc, int pet, engine::Point at, int textId, bool shown)
{
    // A text id of 0 or less gives an empty text, which is still passed on and so replaces an
    // earlier balloon.
    const std::string said = textId > 0 ? text(textId) : std::string();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    auto place = [&](engine::Node* figure) {
        // The point is converted into the view's space, which only fits a figure that is a direct
        // child of the view.
        if (view && figure->getParent() == view)
            figure->setPosition(view->convertToNodeSpace(at));
        figure->setVisible(shown);
    };
    // Below 1 the figure is hidden, not destroyed, and a later step can show it again.
    if (npc < 1) {
        if (m_sdNpc)
            m_sdNpc->setVisible(false);
    } else if (CZQGuest* figure = getSDNpc(npc)) {
        place(figure);
        figure->setBalloon_continue(0, said);
    }
    if (pet < 1) {
        if (m_sdPet)
            m_sdPet->setVisible(false);
    } else if (CZQPet* figure = fnCreatePet(pet)) {
        place(figure);
        figure->setTutorialBalloon(said.c_str());
    }
}
