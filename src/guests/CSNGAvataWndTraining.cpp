// Stat training on the profile window: cafe/upgrade_skill_level and its three answers, one per
// stat kind. The central check applies the player record of the answer; the handlers then show
// the new stats on the profile window and keep or close the training popup.
#include "guests/CSNGAvataWnd.h"

#include <cstdio>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The key this sender hands to fnNetworkCountCheck before a training request goes out.
constexpr const char* kTrainGate = "CSNGAvataItemWnd:4427";
// The code handed to the village quest check after a successful answer of whichever stat kind.
constexpr int kVillageTrained = 42;

// A copy of the three trained levels, held by value so that a reading taken before an answer stays
// unchanged when the player record is updated. All zeros stand for no record.
struct TrainingLevels {
    int health = 0, skill = 0, kindness = 0;
};

// Reads the player record afresh on each call, so two calls around an answer give the old and the
// new levels.
TrainingLevels levelsNow()
{
    const UserData* r = cafereq::playerRecord();
    if (!r)
        return {};
    return {r->getUserHealthLevel(), r->getUserSkillLevel(), r->getUserKindnessLevel()};
}

// Picks one stat's level out of a snapshot; a kind outside the three gives 0.
int levelOf(const TrainingLevels& l, int kind)
{
    switch (kind) {
    case CSNGAvataTrainningWnd::kKindHealth: return l.health;
    case CSNGAvataTrainningWnd::kKindSkill: return l.skill;
    case CSNGAvataTrainningWnd::kKindKindness: return l.kindness;
    default: return 0;
    }
}

std::string percent(int n) { return std::to_string(n) + "%"; }

} // namespace

// Returns true once the request has been handed to cafereq::send, which says nothing yet about the
// server's answer. The levels change later, when the handler chosen here runs.
bool CSNGAvataWnd::Sendserver_increase_skill_level(int kind)
{
    // The network check is called first, so it also runs for a kind of 0 or less, which is then
    // refused.
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kTrainGate, false, false, false) || kind <= 0)
        return false;
    // Handler and tag are chosen as a pair: the tag spells the name of the method the handler
    // points to, so a change to one needs the other.
    SEL_HttpResponse handler = nullptr;
    const char* tag = nullptr;
    switch (kind) {
    case CSNGAvataTrainningWnd::kKindHealth:
        handler = httpresponse_selector(&CSNGAvataWnd::Recive_increase_health_level);
        tag = "CSNGAvataWnd::Recive_increase_health_level";
        break;
    case CSNGAvataTrainningWnd::kKindSkill:
        handler = httpresponse_selector(&CSNGAvataWnd::Recive_increase_skill_level);
        tag = "CSNGAvataWnd::Recive_increase_skill_level";
        break;
    case CSNGAvataTrainningWnd::kKindKindness:
        handler = httpresponse_selector(&CSNGAvataWnd::Recive_increase_kindness_level);
        tag = "CSNGAvataWnd::Recive_increase_kindness_level";
        break;
    default:
        // No stat reads the answer of another kind, and the client drops a request without a
        // reader before it goes out.
        return false;
    }
    cafereq::send("cafe", "upgrade_skill_level", RequestParams(cafereq::playerCafeId()).add(kind), this, handler, tag);
    return true;
}

// The three handlers differ only in the kind they pass on, because a handler's arguments do not
// say which stat was asked for.
void CSNGAvataWnd::Recive_increase_health_level(AsyncHttpClient*, AsyncHttpResponse* response)
{
    applyTrainingAnswer(CSNGAvataTrainningWnd::kKindHealth, response);
}

void CSNGAvataWnd::Recive_increase_skill_level(AsyncHttpClient*, AsyncHttpResponse* response)
{
    applyTrainingAnswer(CSNGAvataTrainningWnd::kKindSkill, response);
}

void CSNGAvataWnd::Recive_increase_kindness_level(AsyncHttpClient*, AsyncHttpResponse* response)
{
    applyTrainingAnswer(CSNGAvataTrainningWnd::kKindKindness, response);
}

void CSNGAvataWnd::applyTrainingAnswer(int kind, AsyncHttpResponse* response)
{
    // The central check below applies the answer's record, so the levels before are read first.
    const TrainingLevels before = levelsNow();
    const CurlAnswer reply(response);
    // A failed answer ends here, leaving labels, popup, log and quest as they were.
    if (!reply.succeeded())
        return;
    const TrainingLevels after = levelsNow();
    setTrainedStatLabels();
    // The kind is the index itself, hence the blank entry 0. The range test below keeps the index
    // inside the four entries, so a further name needs a wider test too.
    static constexpr const char* kStatNames[] = {"", "health", "skill", "kindness"};
    if (kind >= 1 && kind <= 3)
        engine::logf("CSNGAvataWnd: the manager's %s is trained to level %d", kStatNames[kind], levelOf(after, kind));

    const UserData* r = cafereq::playerRecord();
    const int playerLevel = r ? r->getLevel() : 0;
    if (CSNGAvataTrainningWnd* popup = CSNGAvataTrainningWnd::shared()) {
        // The player's level is the ceiling for a stat. At player level 10, a stat trained to 9
        // keeps the popup open for another step, and one that reaches 10 closes it. With no record
        // both sides are 0, which closes it as well.
        if (levelOf(after, kind) < playerLevel)
            popup->setShow_TrainningWnd(true, kind);
        else
            popup->setShow_TrainningWnd(false, 0);
    }
    if (kind == CSNGAvataTrainningWnd::kKindHealth) {
        // Six integers of at most 11 characters and 13 fixed characters come to 79, plus the
        // terminator, so the text fits without being cut.
        char detail[96];
        // Each pair is the level before and after: health going from 4 to 5 with skill 3 and
        // kindness 2 reads "H:4-5; S:3-3; K:2-2".
        std::snprintf(detail, sizeof detail, "H:%d-%d; S:%d-%d; K:%d-%d", before.health, after.health, before.skill,
                      after.skill, before.kindness, after.kindness);
        CZQOrvaneLog::instance().SendLog("cafe", "upgrade_skill_level", detail);
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageTrained, 0, 0, 0, 0, 0, 0, 0);
}

// Draws on two sources: the player and trained levels come from the player record, the stat values
// from the game layer's user. Where either is null its numbers show as 0, and a label that is null
// is skipped.
void CSNGAvataWnd::setTrainedStatLabels()
{
    const UserData* r = cafereq::playerRecord();
    const CSNGUser* u = appApi().CZQGameLayer.getUser();
    const int level = r ? r->getLevel() : 0;
    const int health = u ? u->getUser_HealthStat() : 0;
    const int skill = u ? u->getUser_SkillStat() : 0;
    const int kindness = u ? u->getUser_KindnessStat() : 0;
    const TrainingLevels trained = levelsNow();

    if (CZQLabelTTFWnd* l = label(kLevelLabel))
        l->setInt(level);
    const std::pair<int, int> stats[] = {{kHealthStat, health}, {kSkillStat, skill}, {kKindnessStat, kindness}};
    for (const auto& [index, value] : stats)
        if (CZQLabelTTFWnd* l = label(index))
            l->setInt(value);
    // Shown as trained level over player level, for example "5/12".
    const std::pair<int, int> levels[] = {
        {kHealthLevel, trained.health}, {kSkillLevel, trained.skill}, {kKindnessLevel, trained.kindness}};
    for (const auto& [index, value] : levels)
        if (CZQLabelTTFWnd* l = label(index))
            l->setString((std::to_string(value) + "/" + std::to_string(level)).c_str());
    setting_UpGradeButtonAction();
    // The buffs derive from the health stat: 70 gives 70 * 3 + 48 = 258 here and 70 / 7 + 8 = 18
    // below. The division drops the remainder, so the second number moves only once every 7
    // points.
    if (CZQLabelTTFWnd* l = label(kHealthBuff1))
        l->setInt(health * 3 + 48);
    if (CZQLabelTTFWnd* l = label(kHealthBuff2))
        l->setInt(health / 7 + 8);
    // Whole percent, rounded down: a skill of 50 shows 16% here and 50% in the second buff.
    if (CZQLabelTTFWnd* l = label(kSkillBuff1))
        l->setString(percent(skill / 3).c_str());
    if (CZQLabelTTFWnd* l = label(kSkillBuff2))
        l->setString(percent(skill).c_str());
    if (CZQLabelTTFWnd* l = label(kKindnessBuff1))
        l->setString(percent(kindness).c_str());
}
