/*
 * Shows one village quest in a popup and turns its presses into requests to the quest manager.
 * Opening it stores the quest with its sub-quests and reward, then refills two scroll lists, whose
 * rows look the data up again by their index through the window that holds them. Each sub-quest
 * row settles its own check mark from the progress counter, and the window reads those marks back
 * to decide whether the complete button pulses and whether a press is sent. The data therefore has
 * to be in place before the lists are refilled, and the lists before completeness is asked.
 */
#include "quests/CSNGVillageQuestWnd.h"

#include <algorithm>
#include <cstdio>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CSNGQuestIconItem.h"
#include "hud/CZQHudInfoLayer.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGTitleMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/CSNGVillageQuestData.h"
#include "quests/CSNGVillageQuestMgr.h"
#include "quests/QuestsApi.h"
#include "quests/VillageQuestIcons.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// The complete button's pulse: up by this much over the first step, back over the second, a pause.
constexpr float kPulseGrow = 0.2f;
// Two steps and the pause make one cycle: 0.2 + 0.2 + 1.0 = 1.4 seconds.
constexpr float kPulseStepSeconds = 0.2f;
constexpr float kPulsePauseSeconds = 1.0f;
// The guide button's call for attention while its sub-quest is open.
constexpr float kGuideScale = 1.1f;
constexpr float kGuideSeconds = 0.5f;
// Tag of the mark on a quest's row in the HUD list; opening that quest here hides it.
constexpr int kNewMarkTag = 10010;
constexpr int kHintReady = 1;
constexpr std::size_t kTextBuffer = 256;
constexpr const char* kNoData = "No_Data";
// Kinds by what their description names.
constexpr int kObjectKinds[] = {1, 3, 5, 6, 26, 45, 51, 53, 74, 83, 90, 95, 100, 117};
// For these kinds the sub-quest's Type is a guest VIP index, and the guest's name fills the text.
constexpr int kVipKinds[] = {29, 30, 31, 32, 54, 55, 56};
// For these kinds Type is a pet subspecies, and a pet's name fills the text.
constexpr int kPetKinds[] = {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 77, 93, 97};
constexpr int kTruckMaxKind = 94;

template <std::size_t N>
bool listed(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Fills a language text through the checked formatter. When that yields no value the result is an
// empty string, so a text that does not fit its arguments leaves the label blank.
template <class... Args>
std::string formatted(int textId, Args... args)
{
    return formatChecked(text(textId), kTextBuffer, "village sub-quest text", args...).value_or(std::string());
}

// A null parent, a missing index or a control that is not a label is passed over, so callers need
// not test the layout first.
void putLabel(CZQBaseSpriteWnd* parent, int index, const std::string& value)
{
    if (auto* label = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr)
        label->setString(value.c_str());
}

void showControl(CZQBaseSpriteWnd* parent, int index, bool on)
{
    if (CZQBaseSpriteWnd* w = parent ? parent->WndAtIndex(index) : nullptr)
        w->setVisible(on);
}

// A row first looks for its window at the root of its own parent chain; the shared window is the
// fallback when the root is of another class. The result can still be null when there is no
// controller.
CSNGVillageQuestWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<CSNGVillageQuestWnd*>(row->getMostParentWnd()))
        return w;
    return CSNGVillageQuestWnd::shared();
}

std::string objectName(const VQuestData& sub)
{
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* object = objects ? objects->FindObjData(sub.Type, sub.SubType, sub.Frame) : nullptr;
    return object ? object->getName() : std::string();
}

// The description of a sub-quest: its format text filled by what its kind names.
std::string description(const VQuestData& sub)
{
    // The kind decides what the numbers in Type, SubType and the Target fields mean, so the branch
    // must pass arguments that match the conversions in the language text. Branches that find no
    // name mostly return an empty string rather than a half-filled sentence.
    const int f = sub.QuestTitleText;
    const int kind = sub.Kind;
    if (listed(kObjectKinds, kind)) {
        const std::string name = objectName(sub);
        return name.empty() ? std::string() : formatted(f, name.c_str());
    }
    if (kind == 10 || kind == 11)
        return formatted(f, int{sub.Type});
    // The first Target field that is not zero picks the stat's text: TargetType 0 with
    // TargetSubType 5 gives text 332, whatever TargetFrame holds. With all three at zero there is
    // no stat to name and the description stays empty.
    if (kind == 22) {
        const int stat = sub.TargetType ? 331 : sub.TargetSubType ? 332 : sub.TargetFrame ? 333 : 0;
        return stat ? formatted(f, text(stat).c_str(), sub.Count) : std::string();
    }
    if (listed(kVipKinds, kind)) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const std::string* name = guests ? guests->getName_At_GuestVipIndex(sub.Type) : nullptr;
        return name && !name->empty() ? formatted(f, name->c_str()) : std::string();
    }
    // Same choice by first nonzero field as for kind 22, but with other texts and without the
    // count, since this format takes the name alone.
    if (kind == 42) {
        const int stat = sub.TargetType ? 2734 : sub.TargetSubType ? 2915 : sub.TargetFrame ? 2739 : 0;
        return stat ? formatted(f, text(stat).c_str()) : std::string();
    }
    if (listed(kPetKinds, kind)) {
        CZQPetData* table = CZQPetData::_sm_SharedPetData;
        const PetData* petKind = table ? table->getPetData_SubSpecies(sub.Type) : nullptr;
        if (!petKind)
            return {};
        // The name the player gave to an owned pet of this subspecies wins; without such a pet, or
        // without its info, the table's species name is used.
        CZQPetMgr* pets = CZQPetMgr::shown();
        const CZQPet* own = pets ? pets->getSearch_AtSubSpecies(sub.Type) : nullptr;
        const std::string name = own && own->getPetInfo() ? own->getPetInfo()->getUserName() : petKind->getName();
        return formatted(f, name.c_str());
    }
    if (kind == 101 || kind == 102) {
        CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
        const auto* title = titles->SerchTitleData_At_TitleIndex(sub.Type);
        if (!title)
            return {};
        // Filled in two stages: the title's name is itself a format that takes its target's
        // explanation, and the finished name then goes into the quest's text.
        const std::string named = formatChecked(text(title->TitleNameIndex), kTextBuffer, "title name",
                                                text(titles->getTargetExplainIndex_At_TitleIndex(sub.Type)).c_str())
                                      .value_or(std::string());
        return formatted(f, named.c_str());
    }
    if (kind == 112) {
        const std::string name = objectName(sub);
        return formatted(f, name.c_str(), sub.Count);
    }
    // A description without a conversion reads as it stands; one with a "%s" takes "No_Data".
    if (std::string plain = text(f); formatMatches(plain, ""))
        return plain;
    return formatted(f, kNoData);
}

} // namespace

CSNGVillageQuestWnd::CSNGVillageQuestWnd() = default;
CSNGVillageQuestWnd::~CSNGVillageQuestWnd() = default;

CSNGVillageQuestWnd* CSNGVillageQuestWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGVillageQuestWnd>(WndSlot::VillageQuestWnd) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGVillageQuestWnd::getReadChildWnd(int kind, int index)
{
    // Row templates are told apart by their layout index, so that the lists get rows of the
    // classes that know how to fill themselves. Any other scroll row becomes a plain window.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kSubRow      ? static_cast<CZQBaseSpriteWnd*>(new CSNGVillageQuestItemWnd())
                                : index == kRewardRow ? static_cast<CZQBaseSpriteWnd*>(new CSNGVillageQuestRewardItemWnd())
                                                      : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        // The two lists are remembered as they are created, because the rest of the window reaches
        // them through these members and not by index. Both stay null until the layout has been
        // read.
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kSubList)
            m_subList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kRewardList)
            m_rewardList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGVillageQuestWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call hides the node itself and bypasses any override of setVisible, so reading
    // the layout does not run the window's own show and hide handling.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ---------------------------------------------------------------------------------

void CSNGVillageQuestWnd::setShow_VillageQuestWnd(bool show, const VQuestData* quest)
{
    if (!show || !quest) {
        setVisible(false);
        return;
    }
    // The first show reads the layout; the lists exist only after that.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Only pointers to the quest, its sub-quests and its reward are kept, and rows read them again
    // later, so the quest data must outlive its display here.
    m_quest = quest;
    m_questCompleteSaveData = nullptr;
    CSNGVillageQuestData* data = CSNGVillageQuestData::getInstance();
    m_subQuests = data->getVectorQuestSubData(quest->QuestMainType, quest->QuestIndex);
    m_reward = data->getQuestRewardData(quest->QuestMainType, quest->QuestIndex);
    // Must follow the three assignments above: the rows fetch their sub-quest and reward from this
    // window, and would otherwise show the previous quest.
    setting_MainPage();
    auto& hints = questsApi().CSNGCheckQuestMgr;
    if (hints.getCheckQuest_State(kHint) == kHintReady)
        hints.startTutorial(kHint);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // The HUD row is matched by the quest's address, not by its numbers, so the caller has to pass
    // the same object that the HUD list holds.
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        if (CZQScrollWnd_Optimization* list = hud->getQuestScrollWnd())
            for (CZQBaseSpriteWnd* slot : list->getSlots())
                if (auto* row = dynamic_cast<CSNGQuestIconItem*>(slot); row && row->getQuestMainData() == quest)
                    if (engine::Node* mark = row->getChildByTag(kNewMarkTag); mark && mark->isVisible())
                        mark->setVisible(false);
    setVisible(true);
    // The controller keeps this window at z 10; the backdrop goes back beneath it.
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->isMessageType_Visible();
}

void CSNGVillageQuestWnd::setting_MainPage()
{
    if (!m_quest)
        return;
    // A ShowNpc of 0 leaves both pictures as they were. Otherwise the number picks the figure: 7
    // gives "NPC007.spr", 42 gives "NPC042.spr", and from 100 on the last two digits name a pet,
    // so 103 gives "pet003_01.spr".
    if (const int n = m_quest->ShowNpc; n != 0) {
        char figure[32];
        if (n < 10)
            std::snprintf(figure, sizeof figure, "NPC00%d.spr", n);
        else if (n < 100)
            std::snprintf(figure, sizeof figure, "NPC0%d.spr", n);
        else
            std::snprintf(figure, sizeof figure, "pet00%d_01.spr", n % 100);
        if (CZQBaseSpriteWnd* character = WndAtIndex(kCharacter))
            character->setWndImage(figure, 0, true);
        char portrait[32];
        // The portrait uses the whole number, without the padding or the remainder: 103 gives
        // "quest_npc103.spr".
        std::snprintf(portrait, sizeof portrait, "quest_npc%d.spr", n);
        if (CZQBaseSpriteWnd* face = WndAtIndex(kPortrait))
            face->setWndImage(portrait, 0, true);
    }
    putLabel(this, kTitle, text(m_quest->QuestTitleText));
    // Rows of the quest shown before are deleted first, then the new count is set and the list is
    // updated from the top.
    if (m_subList) {
        if (m_subList->gettotalItemCount() > 0)
            m_subList->deleteAll();
        m_subList->settotalItemCount(static_cast<unsigned>(m_subQuests.size()));
        m_subList->updateScrollWnd(true, 0);
    }
    if (m_rewardList) {
        if (m_reward) {
            if (m_rewardList->gettotalItemCount() > 0)
                m_rewardList->deleteAll();
            // One row more than the filled rewards, because row 0 shows the experience: two filled
            // rewards make three rows.
            m_rewardList->settotalItemCount(static_cast<unsigned>(1 + filledRewards(*m_reward).size()));
            m_rewardList->updateScrollWnd(true, 0);
            m_rewardList->setVisible(true);
        } else {
            m_rewardList->setVisible(false);
        }
    }
    // Comes last because completeness is read from the check marks of the rows filled above.
    pulseComplete(isQuestComplete());
}

// Judges by the rows on display, not by the counters, so it answers for the state at the last
// refill. One visible row with a hidden check mark is enough for false; without a list, or with no
// row that counts, the answer is true.
bool CSNGVillageQuestWnd::isQuestComplete() const
{
    if (!m_subList)
        return true;
    int questOfRows = -1;
    for (CZQBaseSpriteWnd* slot : m_subList->getSlots()) {
        auto* row = dynamic_cast<CSNGVillageQuestItemWnd*>(slot);
        // The list's slots can include rows that are hidden, not attached to its moving window or
        // without a sub-quest. Their check marks say nothing about this quest and are skipped.
        if (!row || !row->isVisible() || row->getParent() != m_subList->getMoveWnd() || !row->getSubQuest())
            continue;
        const VQuestData* sub = row->getSubQuest();
        // The first row that counts sets the sub type to compare with, -1 meaning none yet; rows
        // of another sub type or another line are left out.
        if (questOfRows < 0)
            questOfRows = sub->QuestSubType;
        if (sub->QuestMainType != m_quest->QuestMainType || sub->QuestSubType != questOfRows)
            continue;
        const CZQBaseSpriteWnd* check = row->WndAtIndex(CSNGVillageQuestItemWnd::kCheck);
        if (check && !check->isVisible())
            return false;
    }
    return true;
}

// Puts the button back to its layout state before deciding on the pulse, so it can be called
// repeatedly without the scale or the position drifting.
void CSNGVillageQuestWnd::pulseComplete(bool complete)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kComplete);
    if (!button)
        return;
    button->setGray(!complete, false);
    // The old pulse has to stop before the scale is restored, or it would go on changing it and a
    // second pulse would run beside it.
    button->stopAllActions();
    const stWndInfo* info = button->getWindInfo();
    const float scaleX = info ? info->ScaleX : 1.0f;
    const float scaleY = info ? info->ScaleY : 1.0f;
    button->setAnchorPoint({0, 1});
    if (info)
        button->setPosition(info->PosX, info->PosY);
    button->setScaleX(scaleX);
    button->setScaleY(scaleY);
    if (!complete)
        return;
    const engine::Size size = button->getContentSize();
    button->setAnchorPoint({0.5f, 0.5f});
    // Scaling works around the anchor, so the anchor moves from the top left corner to the middle
    // and the position moves with it by half the scaled size. A button 200 by 80 at scale 1 placed
    // at (100, 300) goes to (200, 260) and covers the same area.
    button->setPosition(button->getPositionX() + size.width * scaleX / 2, button->getPositionY() - size.height * scaleY / 2);
    using namespace engine;
    button->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseStepSeconds, scaleX + kPulseGrow, scaleY + kPulseGrow),
                                                             ScaleTo::create(kPulseStepSeconds, scaleX, scaleY),
                                                             DelayTime::create(kPulsePauseSeconds))));
}

void CSNGVillageQuestWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " popup_quest";
    if (!m_quest)
        return;
    out += " quest=" + std::to_string(int{m_quest->QuestMainType}) + "-" + std::to_string(int{m_quest->QuestIndex});
    out += " progress=";
    // Progress is worked out afresh from the sub-quests, not read from the rows, and comes out
    // like "1/3,5/5".
    for (std::size_t i = 0; i < m_subQuests.size(); ++i)
        out += (i ? "," : "") + std::to_string(CSNGVillageQuestItemWnd::shownProgress(*m_subQuests[i], static_cast<int>(i))) +
               "/" + std::to_string(m_subQuests[i]->Count);
    const CZQBaseSpriteWnd* button = const_cast<CSNGVillageQuestWnd*>(this)->WndAtIndex(kComplete);
    out += button && button->numberOfRunningActions() > 0 ? " complete=pulsing" : " complete=waiting";
}

void CSNGVillageQuestWnd::Play_CompleteQuest()
{
    // The hook only asks whether a completion waits and whether other windows stand over it.
}

// --- touches ---------------------------------------------------------------------------------

int CSNGVillageQuestWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: setVisible(false); break;
    case kComplete:
        // The rows are asked again at the press, so a press while a sub-quest is still open sends
        // nothing and leaves the window up.
        if (!isQuestComplete())
            break;
        CSNGVillageQuestMgr::getInstance()->sendserver_complete_quest(m_quest);
        setVisible(false);
        break;
    default: break;
    }
    return 1;
}

// --- a sub-quest row -------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGVillageQuestItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
}

int CSNGVillageQuestItemWnd::shownProgress(const VQuestData& sub, int position)
{
    const int line = sub.QuestMainType;
    CSNGVillageQuestMgr* manager = CSNGVillageQuestMgr::getInstance();
    int have = position <= 2 && line >= 1 && line <= CSNGVillageQuestMgr::kLines ? manager->getQuestCount(line, position) : 0;
    if (sub.Kind == kTruckMaxKind) {
        const UserData* record = playersvc::record();
        const int trucks = record ? int{record->getMaxTruckCount()} : 0;
        // The truck maximum replaces the counter only once it reaches the target. With a target of
        // 5, a maximum of 7 is shown as 5/5 after the cap below, while a maximum of 3 leaves the
        // counter's value.
        if (trucks >= sub.Count)
            have = trucks;
    }
    return std::min(have, sub.Count);
}

void CSNGVillageQuestItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGVillageQuestWnd* window = windowOf(this);
    // The second arm is a temporary, so the whole expression yields a copy of the vector, kept
    // alive by the reference. The pointers in it still lead to the same sub-quests.
    const auto& subs = window ? window->getSubQuests() : std::vector<const VQuestData*>{};
    // An index outside the list clears the sub-quest, which also makes the row ignore presses and
    // drop out of the completeness test.
    m_sub = index >= 0 && static_cast<std::size_t>(index) < subs.size() ? subs[static_cast<std::size_t>(index)] : nullptr;
    m_position = index;
    if (!m_sub)
        return;
    const int have = shownProgress(*m_sub, index);
    char progress[32];
    std::snprintf(progress, sizeof progress, "%d/%d", have, m_sub->Count);
    putLabel(this, kProgress, progress);
    // The check mark and the pay and guide controls exclude each other: 2/3 offers payment and
    // guide, 3/3 shows only the mark.
    const bool open = have < m_sub->Count;
    showControl(this, kCheck, !open);
    showControl(this, kPay, open);
    showControl(this, kGuide, open);
    if (CZQBaseSpriteWnd* guide = WndAtIndex(kGuide)) {
        // A row can be filled more than once; without this stop each refill would add another
        // endless action to the button.
        guide->stopAllActions();
        if (open) {
            using namespace engine;
            guide->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kGuideSeconds, kGuideScale),
                                                                    ScaleTo::create(kGuideSeconds, 1.0f))));
        }
    }
    if (open)
        putLabel(this, kPrice, std::to_string(int{m_sub->PassCash}));
    putLabel(this, kText, description(*m_sub));
    village_icons::setSubQuestIcon(WndAtIndex(kIcon), *m_sub);
}

int CSNGVillageQuestItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || !m_sub)
        return 1;
    switch (event.index) {
    case kPay: {
        const UserData* record = playersvc::record();
        // Without a player record the balance counts as 0, so a pass with a positive price is not
        // sent.
        const int ribbons = record ? static_cast<int>(record->getCash()) : 0;
        if (ribbons < m_sub->PassCash) {
            if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                ctrl->fnCheckCashGold(18, m_sub->PassCash);
            break;
        }
        // Positions count from 0 in the list but from 1 in the request: the second row, at
        // position 1, sends 2. The window stays open here, unlike after the guide.
        CSNGVillageQuestMgr::getInstance()->sendserver_complete_quest_with_ribbon(m_sub, m_position + 1, m_sub->PassCash);
        break;
    }
    case kGuide:
        questsApi().CSNGDaily_GuideWnd.setShow_QuestGuide(true, m_sub);
        if (CSNGVillageQuestWnd* window = windowOf(this))
            window->setVisible(false);
        break;
    default: break;
    }
    return 1;
}

// --- a reward row ----------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGVillageQuestRewardItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CSNGVillageQuestRewardItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGVillageQuestWnd* window = windowOf(this);
    const VQuestRewardData* reward = window ? window->getReward() : nullptr;
    if (!reward || index < 0)
        return;
    // Row 0 is the experience, which comes from its own field and is not among the filled rewards.
    if (index == 0) {
        village_icons::setExperienceIcon(WndAtIndex(kIcon));
        putLabel(this, kCount, std::to_string(reward->RewardEXP));
        return;
    }
    // The filled rewards in order: a row filling only its second reward still lists it.
    const std::vector<VQuestReward> rewards = filledRewards(*reward);
    // The experience row shifts the rest by one, so row 2 shows rewards[1]. A row past the end
    // returns with its icon and count untouched.
    if (static_cast<std::size_t>(index - 1) >= rewards.size())
        return;
    const VQuestReward& r = rewards[static_cast<std::size_t>(index - 1)];
    village_icons::setRewardIcon(WndAtIndex(kIcon), r, village_icons::MissingRecordText::Korean);
    putLabel(this, kCount, std::to_string(r.count));
}
