/*
 * Connects the scenario quest, hint and window calls of the shared quests API to the classes that
 * carry them out, and adds four windows to the window table. Callers go through the API's links;
 * each link is a small lambda that fetches the manager or window when it is called, so linking
 * itself creates nothing. On the way the lambdas turn internal quest objects into plain numbers,
 * flags, optionals or base node pointers, with a set answer where there is no current quest. Calls
 * to windows are dropped when the window is not there.
 */
#include "quests/ScenarioQuestLinks.h"

#include "data/CZQBaseSprite.h"
#include "guests/CZQGuest.h"
#include "pets/CZQPet.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "quests/CSNGCheckQuestWnd.h"
#include "quests/CSNGHelpWnd.h"
#include "quests/CSNGIntroWnd.h"
#include "quests/CSNGNew_QuestMgr.h"
#include "quests/CSNGNew_QuestNpcTalkWnd.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndTable.h"

namespace {

// Called inside the lambdas rather than once during linking, so no link holds on to a manager
// pointer.
CSNGNew_QuestMgr* mgr() { return CSNGNew_QuestMgr::getInstance(); }

// Returns null when the kind has no current quest, so each link that reads the quest tests it
// first.
CSNGQuestData* currentQuest(int kind) { return mgr()->getCurrentQuest(kind); }

// Gives null both for a null node and for a node of another class, so the manager methods that
// take a marker can receive null.
CZQBaseSprite* asSprite(engine::Node* n) { return dynamic_cast<CZQBaseSprite*>(n); }

// Links the quest manager. The fallback differs between links, so check each one before relying on
// its value.
void linkScenarioQuests()
{
    auto& q = questsApi().CSNGNew_QuestMgr;
    q.getCurrentQuestIndex.link([](int kind) { return mgr()->getCurrentQuestIndex(kind); });
    // Tells only whether a quest exists; the quest object itself is not handed out.
    q.getCurrentQuest.link([](int kind) { return currentQuest(kind) != nullptr; });
    q.getCurrentQuestType.link([](int kind) {
        const CSNGQuestData* quest = currentQuest(kind);
        // -1 means no current quest, which keeps it apart from a quest type of 0.
        return quest ? static_cast<int>(quest->getQuestType()) : -1;
    });
    q.getCurrentQuestDemandType.link([](int kind) {
        const CSNGQuestData* quest = currentQuest(kind);
        // The same -1 covers two cases, no quest and a quest without a demand, and a caller cannot
        // tell them apart.
        return quest && quest->getDemand() ? static_cast<int>(quest->getDemand()->getDemandType()) : -1;
    });
    q.getCurrentQuestDemandItem.link(
        [](int kind) -> std::optional<QuestsApi::CSNGNew_QuestMgrLinks::DemandItem> {
            const CSNGQuestData* quest = currentQuest(kind);
            const CDemandData* d = quest ? quest->getDemand() : nullptr;
            // Only a truck loading demand yields an item. No quest, no demand and any other demand
            // type all give an empty optional, so an empty result does not mean that there is no
            // quest.
            if (!d || d->getDemandType() != QDT_TRUCK_LOADED)
                return std::nullopt;
            // The values are matched to the struct by position, so their order must follow its
            // fields: item type, sub type, frame.
            return QuestsApi::CSNGNew_QuestMgrLinks::DemandItem{d->getItemType(), d->getItemSubType(), d->getItemFrame()};
        });
    q.isCurrentQuestComplet.link([](int kind) {
        const CSNGQuestData* quest = currentQuest(kind);
        return quest && quest->isCompletQuest(false);
    });
    q.getCurrentQuestNextIndex.link([](int kind) {
        const CSNGQuestData* quest = currentQuest(kind);
        // Here no quest gives 0, not -1 as in the type links above.
        return quest ? static_cast<int>(quest->getNextQuestIndex()) : 0;
    });
    q.setNextScenario.link([](engine::Node* marker) { mgr()->setNextScenario(asSprite(marker)); });
    q.rollbackScenario.link([](engine::Node* marker) { mgr()->rollbackScenario(asSprite(marker)); });
    q.updateQuest.link([] { mgr()->updateQuest(); });
    q.getCurrentQuestInfo.link([](int kind) {
        std::vector<engine::Node*> guides;
        // The list is empty without a record and otherwise has exactly two entries, the indicator
        // first and the drag hint second. Callers may rely on that order, so keep it.
        if (CurrentQuestInfo* record = mgr()->getCurrentQuestInfo(kind)) {
            guides.push_back(record->getIndicator());
            guides.push_back(record->getDragHint());
        }
        return guides;
    });
    q.checkCompletQuest.link([](int demand) { mgr()->checkCompletQuest(demand); });
    // The tutorial counts as running while the index for the kTutorial kind is not 0.
    q.isTutorialQuest.link([] { return mgr()->getCurrentQuestIndex(CSNGNew_QuestMgr::kTutorial) != 0; });
    q.InitTuto.link([] { mgr()->InitTuto(); });
    // Only a result of 1 counts as a successful save; 0 or 2, for example, is passed on as false.
    // The text that comes with the answer is ignored.
    q.SaveQuestIndex_FromServer.link([](int result, const std::string&) { mgr()->onSaveAnswer(result == 1); });
    q.isCurrentQuestComplate.link([](engine::Node* marker) { return mgr()->isCurrentQuestComplate(asSprite(marker)); });
    // The stated return type converts the manager's pointer to the base node, so callers need no
    // guest or pet header. The next three links do the same.
    q.getSDNpc.link([](int kind, int npc) -> engine::Node* { return mgr()->getSDNpc(kind, npc); });
    q.getSDPet.link([](int kind, int skin) -> engine::Node* { return mgr()->getSDPet(kind, skin); });
    q.getIndicator.link([](int kind) -> engine::Node* { return mgr()->getIndicator(kind); });
    q.Create_Indicator.link([](int kind) -> engine::Node* { return mgr()->Create_Indicator(kind); });
}

void linkHints()
{
    auto& h = questsApi().CSNGCheckQuestMgr;
    // Captures nothing, so each link below can keep its own copy, and the instance is fetched anew
    // on every call.
    auto hints = [] { return CSNGCheckQuestMgr::getInstance(); };
    h.CheckQuestIndicator_AtType.link([hints](int type) { return hints()->CheckQuestIndicator_AtType(type); });
    h.getCheckQuest_State.link([hints](int type) { return hints()->getCheckQuest_State(type); });
    h.startTutorial.link([hints](int type) { hints()->startTutorial(type); });
    h.getCheckQuestCount.link([hints] { return hints()->getCheckQuestCount(); });
}

// Each link looks up its window at call time and does nothing if there is none, so a show request
// made too early is lost, not queued.
void linkWindows()
{
    // The layout name goes on as a raw pointer into the caller's string, so it is only sure to be
    // valid during this call.
    questsApi().CSNGHelpWnd.setShow_Help.link([](bool show, const std::string& layout, int pageSet) {
        if (CSNGHelpWnd* w = CSNGHelpWnd::shared())
            w->setShow_Help(show, layout.c_str(), pageSet);
    });
    questsApi().CSNGIntroWnd.setIntroShow.link([](bool show) {
        if (CSNGIntroWnd* w = CSNGIntroWnd::shared())
            w->setIntroShow(show);
    });
    // The link sits in the CZQWndControler group, but the work is done by setTutorialShow of the
    // talk window. All nine arguments are forwarded in order, and nothing here retains the target.
    questsApi().CZQWndControler.setShow_NewQuestTalkWnd.link(
        [](const std::string& npc, int box, const std::string& title, const std::string& text, const std::string& image,
           engine::Ref* target, engine::SEL_CallFunc callback, int skin, int motion) {
            if (CSNGNew_QuestNpcTalkWnd* w = CSNGNew_QuestNpcTalkWnd::shared())
                w->setTutorialShow(npc, box, title, text, image, target, callback, skin, motion);
        });
}

// Adds the four rows at steps 60 to 63, clear of the 40 to 44 used by the village quest, daily
// mission and attendance windows.
void installRows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::New_QuestNpcTalkWnd, .layout = CSNGNew_QuestNpcTalkWnd::kLayout,
                          .index = CSNGNew_QuestNpcTalkWnd::kIndex, .batch = WndBatch::Game, .step = 60,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNew_QuestNpcTalkWnd()); },
                          .afterCreate = nullptr});
    // This window gets a row but no link of its own in linkWindows; the hint links go to
    // CSNGCheckQuestMgr instead.
    CZQWndTable::install({.slot = WndSlot::CheckQuestWnd, .layout = CSNGCheckQuestWnd::kLayout,
                          .index = CSNGCheckQuestWnd::kIndex, .batch = WndBatch::Game, .step = 61,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCheckQuestWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::HelpWnd, .layout = CSNGHelpWnd::kLayout, .index = CSNGHelpWnd::kIndex,
                          .batch = WndBatch::Game, .step = 62,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGHelpWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::IntroWnd, .layout = CSNGIntroWnd::kLayout, .index = CSNGIntroWnd::kIndex,
                          .batch = WndBatch::Game, .step = 63,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGIntroWnd()); },
                          .afterCreate = nullptr});
}

} // namespace

// Called at the start of installQuestsApi. The three link functions fill separate groups and call
// no link, so none of them depends on another having run.
void installScenarioQuestLinks()
{
    linkScenarioQuests();
    linkHints();
    linkWindows();
    installRows();
}
