/*
 * Shows one reward popup for village quests, monthly events, viewed ads and the mailbox take-all.
 * Each setShow_ entry either hides it or records a mode through enter(), stores that mode's data
 * and calls setPage(), which rebuilds the list, the turning light and the texts. The list rows
 * then call back into fillItem(), which reads the stored data, so the data must be in place before
 * setPage(). Quest, reward and rank data are borrowed pointers that have to outlive the display.
 * Confirming hides the popup, starts a fly-out effect for some modes and, after a village quest,
 * opens the next quest of the line.
 */
#include "quests/CSNGVillageQuestRewardPopupWnd.h"

#include <algorithm>

#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CZQGuestMgr.h"
#include "player/ZQBuffData.h"
#include "quests/CSNGVillageQuestData.h"
#include "quests/CSNGVillageQuestMgr.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "quests/VillageQuestIcons.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kLightScale = 2.0f;
// Together with the 90 degrees below this makes a full turn of the light every 6 seconds, since
// the rotation is relative and repeats for ever.
constexpr float kLightTurnSeconds = 1.5f;
constexpr float kLightTurnDegrees = 90.0f;
constexpr float kFlyParameter = 0.3f;
constexpr const char* kDrop = "drop_icon.spr";
constexpr int kPointsFrame = 20;
constexpr std::size_t kTextBuffer = 256;
// Fly-out effects of the confirm.
constexpr int kEffectExperience = 13;
constexpr int kEffectPoints = 24;
// The monthly event types whose missions the popup knows.
constexpr int kEventType1 = 1;
constexpr int kEventType2 = 2;
// Mailbox take-all kinds, in the order the popup lists them.
constexpr int kMailKinds[] = {1, 2, 4, 8, 9};

// A null parent, a missing child or a child that is not a text label is passed over silently, so a
// layout without the label still works.
void putLabel(CZQBaseSpriteWnd* parent, int index, const std::string& value)
{
    if (auto* label = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr)
        label->setString(value.c_str());
}

// When formatChecked gives no value, the title becomes an empty string.
std::string named(int textId, const std::string& name)
{
    return formatChecked(text(textId), kTextBuffer, "reward title", name.c_str()).value_or(std::string());
}

// The icon child must be a CZQImageWnd, because ZQBuffData draws into it; dropIcon accepts any
// sprite window. Without a fitting child the row simply keeps no new icon.
void buffIcon(CZQBaseSpriteWnd* item, int kind, int type, int subtype, int frame)
{
    auto* icon = item ? dynamic_cast<CZQImageWnd*>(item->WndAtIndex(CSNGVillageQuestRewardPopupItemWnd::kIcon)) : nullptr;
    if (icon)
        ZQBuffData::getShareGameBuffData()->setWndImgGtype(icon, kind, type, subtype, frame, true, 0);
}

void dropIcon(CZQBaseSpriteWnd* item, int frame)
{
    if (CZQBaseSpriteWnd* icon = item ? item->WndAtIndex(CSNGVillageQuestRewardPopupItemWnd::kIcon) : nullptr)
        icon->setWndImage(kDrop, static_cast<unsigned>(frame), true);
}

} // namespace

CSNGVillageQuestRewardPopupWnd::CSNGVillageQuestRewardPopupWnd() = default;
CSNGVillageQuestRewardPopupWnd::~CSNGVillageQuestRewardPopupWnd() = default;

CSNGVillageQuestRewardPopupWnd* CSNGVillageQuestRewardPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGVillageQuestRewardPopupWnd>(WndSlot::VillageQuestRewardWnd) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGVillageQuestRewardPopupWnd::getReadChildWnd(int kind, int index)
{
    // Rows with index kItem become the class that fills itself from the popup; rows with another
    // index are plain sprite windows.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kItem ? static_cast<CZQBaseSpriteWnd*>(new CSNGVillageQuestRewardPopupItemWnd())
                                               : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // The list is caught here, while the layout is being built. The pointer stays null when
        // the control is missing or of another class, which is why later uses test it.
        if (index == kList)
            m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGVillageQuestRewardPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the engine node and skips any override in the classes
    // between, so hiding here is only a change of the node's flag.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGVillageQuestRewardPopupWnd::enter(eREWARD_TYPE mode)
{
    // The first show reads the layout; the list exists only after that.
    if (!getPreLoad()) {
        // The popup is hidden again at once, and setPage() makes it visible when its content is
        // ready.
        setVisible(true);
        setVisible(false);
    }
    m_mode = mode;
    // Another mode drops the quest and reward left from an earlier village quest; in quest mode
    // the caller sets both right after this call.
    if (mode != REWARD_VILLAGE_QUEST) {
        m_quest = nullptr;
        m_reward = nullptr;
    }
}

void CSNGVillageQuestRewardPopupWnd::setPage(int items, int subtitle, const std::string& title)
{
    if (m_list) {
        // Old rows are removed before the new count is set, so no row of the previous reward
        // remains. The count is cast to unsigned below; the callers pass 1 or more, or the size of
        // a vector.
        if (m_list->gettotalItemCount() > 0)
            m_list->deleteAll();
        m_list->settotalItemCount(static_cast<unsigned>(items));
        m_list->updateScrollWnd(true, 0);
        m_list->setVisible(true);
        // Centred on the list's own middle.
        const stWndInfo* info = m_list->getWindInfo();
        // The row width is taken from the first slot that has layout info, which is possible only
        // after updateScrollWnd has run. Without such a slot it stays 0.
        float itemWidth = 0;
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (const stWndInfo* row = slot ? slot->getWindInfo() : nullptr) {
                itemWidth = row->RectW;
                break;
            }
        // Moves the list left from its middle by half the width of all rows. With PosX 100, RectW
        // 400 and three rows 100 wide, x becomes 100 + 200 - 150 = 150.
        if (info)
            m_list->setPositionX(info->PosX + info->RectW / 2 - static_cast<float>(items) * itemWidth / 2);
    }
    if (CZQBaseSpriteWnd* light = WndAtIndex(kLight)) {
        // The popup is reused, and without this each further show would put one more endless
        // rotation on the light.
        light->stopAllActions();
        // With the anchor in the middle the light scales and turns about its own centre. The
        // position must then name the centre too: PosX 10, PosY 90 and a size of 40 by 20 give
        // (30, 80).
        light->setAnchorPoint({0.5f, 0.5f});
        light->setScale(kLightScale);
        if (const stWndInfo* info = light->getWindInfo())
            light->setPosition(info->PosX + info->RectW / 2, info->PosY - info->RectH / 2);
        light->setVisible(true);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, kLightTurnDegrees)));
    }
    putLabel(this, kSubtitle, text(subtitle));
    putLabel(this, kTitle, title);
    // Registers the confirm button with the controller's close list, using the same index and
    // message that EventPro answers with confirm().
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kConfirm, WND_MSG_ENDED);
    setVisible(true);
}

// --- the entry points ------------------------------------------------------------------------

void CSNGVillageQuestRewardPopupWnd::setShow_VillageQuestRewardWnd(bool show, const VQuestData* quest,
                                                                   const VQuestRewardData* reward)
{
    // The reward is required but the quest is not: without a quest the title stays empty, and
    // confirm() stops after the effect.
    if (!show || !reward) {
        setVisible(false);
        return;
    }
    enter(REWARD_VILLAGE_QUEST);
    m_quest = quest;
    m_reward = reward;
    // The extra item is the experience row at index 0, so three filled rewards make four rows.
    // fillItem goes through the same filledRewards list, which keeps the indexes in step.
    setPage(1 + static_cast<int>(filledRewards(*reward).size()), kTextQuestSubtitle, quest ? text(quest->QuestTitleText) : "");
}

void CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventMissionRewardWnd(bool show, int missionIndex)
{
    // Valid indexes run from 0 to the mission count minus 1; anything outside hides the popup.
    if (!show || missionIndex < 0 || missionIndex >= eventsApi().CZQMonthEventAdmin.fnShowMissionCount()) {
        setVisible(false);
        return;
    }
    enter(REWARD_MONTHLY_MISSION);
    m_missionIndex = missionIndex;
    const int type = eventsApi().CZQMonthEventAdmin.getCurrentEventType();
    if (type != kEventType1 && type != kEventType2)
        return;
    // Event type 1 shows two rows, the reward item and then the points; type 2 shows the points
    // alone.
    setPage(type == kEventType1 ? 2 : 1, kTextMissionSubtitle, text(kTextMissionTitle));
}

void CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventPointRewardWnd(bool show, int pointIndex)
{
    if (!show) {
        setVisible(false);
        return;
    }
    enter(REWARD_MONTHLY_POINT);
    m_pointIndex = pointIndex;
    std::string title;
    // The title is built from the reward's own name. If there is no reward for this index, the
    // title is empty and fillItem hides the row.
    if (const auto reward = eventsApi().CZQMonthEventAdmin.getPointReward(pointIndex))
        title = named(kTextRewardNamed, ZQBuffData::getShareGameBuffData()->setWndLBGtype(reward->kind, reward->type,
                                                                                           reward->subtype, reward->frame, false));
    setPage(1, kTextPointSubtitle, title);
}

void CSNGVillageQuestRewardPopupWnd::setShow_ADViewReward(bool show, int rewardType, int count)
{
    if (!show) {
        setVisible(false);
        return;
    }
    // Returns before enter(), so a reward of nothing leaves the popup and its mode as they were.
    if (count == 0)
        return;
    enter(REWARD_AD_VIEW);
    m_adType = rewardType;
    m_adCount = count;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // Only reward type 2 depends on the guest manager's check; the other types count as watched,
    // so the unwatched title can appear for type 2 alone.
    const bool watched = (guests && guests->getAdviewCheck()) || rewardType != 2;
    setPage(1, kTextAdSubtitle, text(watched ? kTextAdTitle : kTextAdTitleUnwatched));
}

void CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventType2MissionRewardWnd(bool show, int points)
{
    if (!show) {
        setVisible(false);
        return;
    }
    enter(REWARD_MONTHLY_TYPE2_MISSION);
    m_type2Points = points;
    setPage(1, kTextMissionSubtitle, text(kTextMissionTitle));
}

void CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventRankRewardWnd(bool show, const tagRANKREWARDDATA* rank,
                                                                       int rankNumber)
{
    if (!show || !rank) {
        setVisible(false);
        return;
    }
    enter(REWARD_MONTHLY_RANK);
    m_rank = rank;
    m_rankNumber = rankNumber;
    const std::string title =
        formatChecked(text(kTextRankTitle), kTextBuffer, "rank reward title", rankNumber).value_or(std::string());
    setPage(static_cast<int>(rank->cells.size()), kTextRankSubtitle, title);
}

void CSNGVillageQuestRewardPopupWnd::setShow_send_gifts_to_inven(bool show, int count1, int count2, int count4,
                                                                 int count8, int count9)
{
    if (!show) {
        setVisible(false);
        return;
    }
    enter(REWARD_MAILBOX_ALL);
    m_cells.clear();
    // Runs in step with kMailKinds, so both must keep the same order and length. Counts of 3, 0,
    // 0, 5 and 0 make two rows: kind 1 with 3 and kind 8 with 5.
    const int counts[] = {count1, count2, count4, count8, count9};
    for (std::size_t i = 0; i < std::size(kMailKinds); ++i)
        if (counts[i] > 0)
            m_cells.push_back({.kind = kMailKinds[i], .value = 0, .subtype = 0, .frame = 0, .count = counts[i]});
    // With no count above 0 there is nothing to list, so the popup hides instead of opening on an
    // empty page.
    if (m_cells.empty()) {
        setVisible(false);
        return;
    }
    setPage(static_cast<int>(m_cells.size()), kTextMailSubtitle, text(kTextMailTitle));
}

// --- the items -------------------------------------------------------------------------------

void CSNGVillageQuestRewardPopupWnd::fillItem(CZQScrollItemWnd* item, int index)
{
    // Shown first because some branches below hide a row that has no data, and the same row may be
    // filled again later.
    item->setVisible(true);
    switch (m_mode) {
    case REWARD_VILLAGE_QUEST: {
        if (!m_reward)
            return;
        if (index == 0) {
            village_icons::setExperienceIcon(item->WndAtIndex(CSNGVillageQuestRewardPopupItemWnd::kIcon));
            putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(m_reward->RewardEXP));
            return;
        }
        const std::vector<VQuestReward> rewards = filledRewards(*m_reward);
        // Index 0 is the experience row, so index 1 reads rewards[0]. The bounds test protects the
        // access in case a row is asked for beyond the filled rewards.
        if (index < 1 || static_cast<std::size_t>(index - 1) >= rewards.size())
            return;
        const VQuestReward& r = rewards[static_cast<std::size_t>(index - 1)];
        village_icons::setRewardIcon(item->WndAtIndex(CSNGVillageQuestRewardPopupItemWnd::kIcon), r,
                                     village_icons::MissingRecordText::Plain);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(r.count));
        return;
    }
    case REWARD_MONTHLY_MISSION: {
        const int type = eventsApi().CZQMonthEventAdmin.getCurrentEventType();
        const auto mission = eventsApi().CZQMonthEventAdmin.getMissionReward(m_missionIndex);
        // The event type and the mission are read again for each row instead of being kept from
        // the show call, so the row is hidden if they no longer fit.
        if ((type != kEventType1 && type != kEventType2) || !mission) {
            item->setVisible(false);
            return;
        }
        if (type == kEventType1 && index == 0) {
            const MonthRewardItem& r = mission->item;
            buffIcon(item, r.kind, r.type, r.subtype, r.frame);
            putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(r.count));
            putLabel(this, kTitle, named(kTextRewardNamed, ZQBuffData::getShareGameBuffData()->setWndLBGtype(
                                                                r.kind, r.type, r.subtype, r.frame, false)));
            return;
        }
        dropIcon(item, kPointsFrame);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(mission->points));
        // Remembered for confirm(), which passes the points on to the fly-out effect.
        m_missionPoints = mission->points;
        return;
    }
    case REWARD_MONTHLY_POINT: {
        const auto reward = eventsApi().CZQMonthEventAdmin.getPointReward(m_pointIndex);
        if (!reward) {
            item->setVisible(false);
            return;
        }
        buffIcon(item, reward->kind, reward->type, reward->subtype, reward->frame);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(reward->count));
        return;
    }
    case REWARD_AD_VIEW:
        // The icon frames 8, 18 and 0 for ad types 1, 3 and the rest are the same numbers that
        // confirm() uses for the effect of types 1, 3 and 2, so change them together.
        dropIcon(item, m_adType == 1 ? 8 : m_adType == 3 ? 18 : 0);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(m_adCount));
        return;
    case REWARD_MONTHLY_TYPE2_MISSION:
        dropIcon(item, kPointsFrame);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(m_type2Points));
        return;
    case REWARD_MONTHLY_RANK:
    case REWARD_MAILBOX_ALL: {
        // Both modes list the same kind of cell and differ only in the owner: the rank's cells are
        // borrowed through m_rank, the mailbox cells live in this popup. A missing rank leaves the
        // row unfilled.
        const std::vector<tagPACKAGECELL>* cells = m_mode == REWARD_MONTHLY_RANK ? (m_rank ? &m_rank->cells : nullptr) : &m_cells;
        if (!cells || index < 0 || static_cast<std::size_t>(index) >= cells->size())
            return;
        const tagPACKAGECELL& c = (*cells)[static_cast<std::size_t>(index)];
        buffIcon(item, c.kind, c.value, c.subtype, c.frame);
        putLabel(item, CSNGVillageQuestRewardPopupItemWnd::kCount, std::to_string(c.count));
        return;
    }
    case REWARD_NONE: return;
    }
}

CZQBaseSpriteWnd* CSNGVillageQuestRewardPopupItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// The row holds no reward data; it passes itself and its index to the popup, which knows the mode.
void CSNGVillageQuestRewardPopupItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    // The topmost parent is tried first. If it is not a reward popup, the shared one is used, and
    // without either the row stays unfilled.
    auto* popup = dynamic_cast<CSNGVillageQuestRewardPopupWnd*>(getMostParentWnd());
    if (!popup)
        popup = CSNGVillageQuestRewardPopupWnd::shared();
    if (popup)
        popup->fillItem(this, index);
}

// Appends the mode and the count texts of the visible rows, in list order, to the base
// description. Without a list only the mode is added.
void CSNGVillageQuestRewardPopupWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " popup_reward mode=" + std::to_string(static_cast<int>(m_mode));
    if (!m_list)
        return;
    std::vector<std::pair<int, std::string>> counts;
    for (CZQBaseSpriteWnd* slot : m_list->getSlots()) {
        auto* item = dynamic_cast<CZQScrollItemWnd*>(slot);
        // Slots that are hidden or do not hang directly under the list's moving window are left
        // out, so only rows on show are described.
        if (!item || !item->isVisible() || item->getParent() != m_list->getMoveWnd())
            continue;
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(item->WndAtIndex(CSNGVillageQuestRewardPopupItemWnd::kCount));
        counts.emplace_back(item->getCurrentIndex(), label ? label->getString() : std::string());
    }
    // Pairs compare by index first, so the slot order does not matter: (2, "5"), (0, "100") and
    // (1, "3") come out as items=100,3,5.
    std::sort(counts.begin(), counts.end());
    out += " items=";
    for (std::size_t i = 0; i < counts.size(); ++i)
        out += (i ? "," : "") + counts[i].second;
}

// --- touches ---------------------------------------------------------------------------------

int CSNGVillageQuestRewardPopupWnd::EventPro(stWndEventPrc event)
{
    // Only the end of a touch on the confirm button acts; the return value is 1 for every event.
    if (event.message == WND_MSG_ENDED && event.index == kConfirm)
        confirm();
    return 1;
}

// Mode, quest and reward are left in place when the popup hides, because the effect and the step
// to the next quest below still read them.
void CSNGVillageQuestRewardPopupWnd::confirm()
{
    m_cells.clear();
    setVisible(false);
    // The effect starts from the first existing slot, in world coordinates; without a slot the
    // point keeps its default.
    engine::Point from;
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (slot) {
                from = slot->convertToWorldSpace({0, 0});
                break;
            }
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    // Three modes have an effect here: village quests fly the experience, missions the points, and
    // ads of type 1 to 3 their count. Point, type 2 mission, rank and mailbox rewards start none.
    if (m_mode == REWARD_VILLAGE_QUEST && m_reward)
        effects->SetEffectActionUI(from, kEffectExperience, kFlyParameter, kFlyParameter, m_reward->RewardEXP);
    else if (m_mode == REWARD_MONTHLY_MISSION)
        effects->SetEffectActionUI(from, kEffectPoints, kFlyParameter, kFlyParameter, m_missionPoints);
    else if (m_mode == REWARD_AD_VIEW && m_adType >= 1 && m_adType <= 3)
        effects->SetEffectActionUI(from, m_adType == 1 ? 8 : m_adType == 2 ? 0 : 18, kFlyParameter, kFlyParameter, m_adCount);
    if (m_mode != REWARD_VILLAGE_QUEST || !m_quest)
        return;
    const int line = m_quest->QuestMainType;
    // Read only now, when completing the quest has already moved the line on. A line above kLines
    // uses 0 instead of asking the manager, and if no quest data is found for the number, no quest
    // window opens.
    const int number = line <= CSNGVillageQuestMgr::kLines ? CSNGVillageQuestMgr::getInstance()->getCurrentQuestIndex(line) : 0;
    if (const VQuestData* next = CSNGVillageQuestData::getInstance()->getQuestMainData(line, number))
        if (CSNGVillageQuestWnd* window = CSNGVillageQuestWnd::shared())
            window->setShow_VillageQuestWnd(true, next);
}
