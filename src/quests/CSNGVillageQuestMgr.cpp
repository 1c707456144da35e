/*
 * Keeps the current quest number of each village line and the sub-quest counters, in memory and in
 * the settings store, and routes reported events to the matching sub-quests. An event enters
 * through CheckVillageQuest, which looks up the active quest rows and hands those of the same kind
 * to CheckVillageQuest_Detail. Quest numbers exist twice, in m_quest and in the player record: the
 * hook reads the first and the recount pass the second, so code that changes one must bring the
 * other along, as Complete_VillageQuest does.
 */
#include "quests/CSNGVillageQuestMgr.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "data/XmlAttr.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/AnswerDocument.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/CSNGVillageQuestData.h"

namespace {

// The game layer owns the manager; without one (a test ground) the manager holds itself.
CSNGVillageQuestMgr* s_manager = nullptr;
bool s_selfHeld = false;

bool validLine(int line) { return line >= 1 && line <= CSNGVillageQuestMgr::kLines; }
bool validSub(int sub) { return sub >= 0 && sub < CSNGVillageQuestMgr::kSubQuests; }

} // namespace

CSNGVillageQuestMgr::CSNGVillageQuestMgr() : m_state(VillageQuestState::live())
{
    for (int line = 1; line <= kLines; ++line)
        m_quest[static_cast<std::size_t>(line - 1)] = getUserQuestIndex(line);
}

// Covers the case where the manager is deleted along with its parent: the shared pointer is
// cleared, so getInstance builds a new one instead of returning a dead object.
CSNGVillageQuestMgr::~CSNGVillageQuestMgr()
{
    if (s_manager == this)
        s_manager = nullptr;
}

CSNGVillageQuestMgr* CSNGVillageQuestMgr::getInstance()
{
    if (!s_manager) {
        auto* manager = new CSNGVillageQuestMgr();
        // Set before the manager is attached and loaded, so a nested getInstance call would get
        // this object rather than build a second one.
        s_manager = manager;
        if (engine::Node* layer = appApi().CZQGameLayer._sm_SharedGameLayer()) {
            layer->addChild(manager);
            // The layer now holds the manager, so the reference from new is given up. Without a
            // layer that reference is kept, and s_selfHeld tells destroyInstance to release it.
            manager->release();
        } else {
            s_selfHeld = true;
        }
        manager->LoadQuestCount();
    }
    return s_manager;
}

CSNGVillageQuestMgr* CSNGVillageQuestMgr::existing() { return s_manager; }

void CSNGVillageQuestMgr::destroyInstance()
{
    if (!s_manager)
        return;
    // Keeps the object alive while it is taken off its parent, which may drop the last other
    // reference; the lines after that still use it.
    engine::RefPtr<CSNGVillageQuestMgr> keep(s_manager);
    s_manager = nullptr;
    if (keep->getParent())
        keep->removeFromParentAndCleanup(true);
    if (s_selfHeld) {
        s_selfHeld = false;
        keep->release();
    }
}

// --- counters --------------------------------------------------------------------------------
// Stored additions ask for the end-of-frame flush, as every settings write does: a run of reports
// in one frame rewrites the file once.

std::string CSNGVillageQuestMgr::countKey(int line, int sub)
{
    char key[32];
    std::snprintf(key, sizeof key, "VSubQuest%d_%d", line - 1, sub);
    return key;
}

void CSNGVillageQuestMgr::LoadQuestCount()
{
    auto& store = engine::SettingsStore::instance();
    for (int line = 1; line <= kLines; ++line)
        for (int sub = 0; sub < kSubQuests; ++sub)
            m_count[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(sub)] = store.getInt(countKey(line, sub), 0);
}

// Changes memory only; callers write the store themselves. A pair out of range is ignored.
void CSNGVillageQuestMgr::setCount(int line, int sub, int value)
{
    if (validLine(line) && validSub(sub))
        m_count[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(sub)] = value;
}

int CSNGVillageQuestMgr::getQuestCount(int line, int sub) const
{
    return validLine(line) && validSub(sub) ? m_count[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(sub)] : 0;
}

// Adds to the current count without a limit: a count of 4 and an amount of 3 store 7. Sub-quests
// from position 3 on have no counter, so reports for them end here.
void CSNGVillageQuestMgr::AddQuestCount(int line, int sub, int amount)
{
    if (!validLine(line) || !validSub(sub))
        return;
    const int value = getQuestCount(line, sub) + amount;
    setCount(line, sub, value);
    auto& store = engine::SettingsStore::instance();
    store.setInt(countKey(line, sub), value);
    store.flushLater();
}

void CSNGVillageQuestMgr::ResetQuestCount(int line)
{
    if (!validLine(line))
        return;
    auto& store = engine::SettingsStore::instance();
    for (int sub = 0; sub < kSubQuests; ++sub) {
        setCount(line, sub, 0);
        store.setInt(countKey(line, sub), 0);
    }
    store.flushLater();
}

// Clears all 21 counters (7 lines of 3) but leaves the quest numbers as they are.
void CSNGVillageQuestMgr::fnQuestCountInit()
{
    auto& store = engine::SettingsStore::instance();
    for (int line = 1; line <= kLines; ++line)
        for (int sub = 0; sub < kSubQuests; ++sub) {
            setCount(line, sub, 0);
            store.setInt(countKey(line, sub), 0);
        }
    store.flushLater();
}

int CSNGVillageQuestMgr::getCurrentQuestIndex(int line) const
{
    return validLine(line) ? m_quest[static_cast<std::size_t>(line - 1)] : 0;
}

int CSNGVillageQuestMgr::getUserQuestIndex(int line)
{
    const UserData* record = playersvc::record();
    return record ? record->getVillageQuestIndex(line) : 0;
}

// --- the hook --------------------------------------------------------------------------------

void CSNGVillageQuestMgr::CheckVillageQuest(int kind, int p1, int p2, int p3, int p4, int p5, int p6, int p7)
{
    if (kind == 0)
        return;
    CSNGVillageQuestData* data = CSNGVillageQuestData::getInstance();
    for (int line = 1; line <= kLines; ++line) {
        // Null when the line's number is 0, has no row, or needs a higher level; the line then
        // counts nothing. The other lines still get the event, so one report can advance several
        // of them.
        const VQuestData* quest = data->getQuestMainData(line, getCurrentQuestIndex(line));
        if (!quest)
            continue;
        const std::vector<const VQuestData*> subs = data->getVectorQuestSubData(line, quest->QuestIndex);
        for (std::size_t i = 0; i < subs.size(); ++i)
            if (subs[i]->Kind == kind)
                CheckVillageQuest_Detail(*subs[i], static_cast<int>(i), kind, p1, p2, p3, p4, p5, p6, p7);
    }
    if (std::any_of(m_quest.begin(), m_quest.end(), [](int q) { return q != 0; }))
        if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
            hud->Autoset_QuestScroll_State();
}

void CSNGVillageQuestMgr::refreshHud() const
{
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->setting_VillageQuestScroll();
}

// --- the recount pass ------------------------------------------------------------------------

void CSNGVillageQuestMgr::UpdateVillageQuest()
{
    CSNGVillageQuestData* data = CSNGVillageQuestData::getInstance();
    for (int line = 1; line <= kLines; ++line) {
        for (const VQuestData* sub : data->getVectorQuestSubData(line, getUserQuestIndex(line))) {
            const int kind = sub->Kind;
            if (std::find(std::begin(kRecountKinds), std::end(kRecountKinds), kind) != std::end(kRecountKinds))
                CheckVillageQuest(kind, 0, 0, 0, 0, 0, 0, 0);
            else if (kind == 52 && !m_state.expansionRunning() && m_state.mapExpanded())
                CheckVillageQuest(52, 0, 0, 0, 0, 0, 0, 0);
        }
    }
}

void CSNGVillageQuestMgr::Complete_VillageQuest(int line, int questIndex)
{
    if (!validLine(line))
        return;
    if (UserData* record = playersvc::record())
        record->setVillageQuestIndex(line, questIndex + 1);
    for (int l = 1; l <= kLines; ++l)
        m_quest[static_cast<std::size_t>(l - 1)] = getUserQuestIndex(l);
    ResetQuestCount(line);
    UpdateVillageQuest();
    refreshHud();
}

// --- the login state -------------------------------------------------------------------------

void CSNGVillageQuestMgr::sendserver_get_quests()
{
    // An empty answer leaves the quest numbers alone, but the HUD refresh and the recount still
    // run.
    const std::string answer = appApi().CZQGameLayer.getget_cafe_login_info();
    if (!answer.empty())
        ReadServer_get_quests_Data(answer);
    refreshHud();
    UpdateVillageQuest();
}

void CSNGVillageQuestMgr::ReadServer_get_quests_Data(const std::string& answer)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    AnswerDocument::Node* cf4 = root ? root->first_node("CF4") : nullptr;
    AnswerDocument::Node* quest = cf4 ? cf4->first_node("Quest") : nullptr;
    // Without a CF4/Quest element nothing is changed. With one, all seven numbers are overwritten
    // from Q1 to Q7, in m_quest even when there is no player record; the counters are not touched.
    if (!quest)
        return;
    UserData* record = playersvc::record();
    for (int line = 1; line <= kLines; ++line) {
        char name[8];
        std::snprintf(name, sizeof name, "Q%d", line);
        const int index = attributeAs<int>(quest, name);
        m_quest[static_cast<std::size_t>(line - 1)] = index;
        if (record)
            record->setVillageQuestIndex(line, index);
    }
}
