// The scenario quest table as the file gives it, and the completion rule of one quest against a
// stubbed world: the player's level, outside objects and a machine's durability.
#include "ScenarioQuestFixture.h"

#include "quests/CSNGSubScenario_Indicate.h"
#include "quests/CSNGSubScenario_Talk.h"

namespace scenariotest {
namespace {

// Each test here goes through the real reader: the quest is written as XML, read back from the
// file and then queried, so a wrong attribute name and a wrong rule both show up as a failed case.
class ScenarioQuestDataTest : public ScenarioQuestTest {
protected:
    // The table of a file holding these QuestInfo elements.
    std::unique_ptr<CSNGNew_QuestData> tableOf(const std::string& infos)
    {
        // The elements are pasted in unescaped, so they have to be well-formed XML. One path
        // serves all cases; it is rewritten before each read, and the table must be read after the
        // write.
        writeResource("Data/Case_QuestData.xml", "<QuestData>" + infos + "</QuestData>");
        auto table = std::make_unique<CSNGNew_QuestData>();
        table->ReadScenarioData("Data/Case_QuestData.xml");
        // The caller owns the table. getQuestData hands out a plain pointer, so the tests keep the
        // table in a named local for as long as they use the quest.
        return table;
    }
};

TEST_F(ScenarioQuestDataTest, StepsAreNumberedByElementAndTheLastDemandCounts)
{
    // Three Scenario elements and two Demand elements in one quest. The numbering counts elements,
    // not steps: SNType 1 takes 1, SNType 3 takes 2 and makes nothing, SNType 2 takes 3.
    auto table = tableOf(
        "<QuestInfo QuestType=\"4\" QuestIndex=\"7\" ReqLevel=\"3\" MaxLevel=\"12\" NextQuestIndex=\"8\" EndDelayTime=\"1.5\">"
        "<Scenario SNType=\"1\" TextBox=\"2\" TextIndex=\"11\" Pet=\"25,42\" NPCImgName=\"NPC003.spr\"/>"
        "<Scenario SNType=\"3\"/>"
        "<Scenario SNType=\"2\" Target=\"3\" TgType=\"29\" TgSubType=\"1,4\" RepetCount=\"2\" RBindex=\"1\"/>"
        "<Demand DMType=\"22\"/>"
        "<Demand DMType=\"8\" ItemType=\"9\" ItemSubType=\"4\" ItemFrame=\"-1\" ItemCount=\"3\"/>"
        "</QuestInfo>");
    // The key is the type and the index together. The two lookups that follow each match one half
    // of it, and both must come back null.
    CSNGQuestData* quest = table->getQuestData(4, 7);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(table->getQuestData(4, 8), nullptr);
    EXPECT_EQ(table->getQuestData(5, 7), nullptr);
    EXPECT_EQ(quest->getReqLevel(), 3);
    EXPECT_EQ(quest->getMaxLevel(), 12);
    EXPECT_EQ(quest->getNextQuestIndex(), 8);
    EXPECT_FLOAT_EQ(quest->getNextDelay(), 1.5f);

    ASSERT_EQ(quest->getSteps().size(), 2u) << "SNType 3 makes no step";
    // The steps are held by their base type, so the casts check which class each SNType made. Both
    // are asserted before use, since a failed cast gives null.
    auto* talk = dynamic_cast<CSNGSubScenario_Talk*>(quest->getSteps()[0]);
    auto* pointer = dynamic_cast<CSNGSubScenario_Indicate*>(quest->getSteps()[1]);
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(talk->getNumber(), 1);
    EXPECT_EQ(pointer->getNumber(), 3) << "the skipped element still took number 2";
    EXPECT_EQ(talk->getTextBox(), 2);
    // One attribute carries two numbers: "25,42" splits at the comma into skin 25 and motion 42.
    EXPECT_EQ(talk->getPetSkin(), 25);
    EXPECT_EQ(talk->getPetMotion(), 42);
    EXPECT_EQ(talk->getNPCImgName(), "NPC003.spr");
    EXPECT_EQ(pointer->getTgSubType(), (std::vector<int>{1, 4}));
    EXPECT_EQ(pointer->getRBindex(), 1);
    // The Scenario element has no quest type of its own; the step gets 4 from the QuestInfo around
    // it.
    EXPECT_EQ(pointer->getQuestType(), 4);

    ASSERT_NE(quest->getDemand(), nullptr);
    EXPECT_EQ(quest->getDemand()->getDemandType(), 8) << "the second Demand wins";
    // The -1 must come back as -1, so the frame has to be kept signed.
    EXPECT_EQ(quest->getDemand()->getItemFrame(), -1);
    EXPECT_EQ(quest->getDemand()->getItemCount(), 3);

    // A missing file leaves the table empty.
    auto none = std::make_unique<CSNGNew_QuestData>();
    none->ReadScenarioData("Data/No_QuestData.xml");
    EXPECT_TRUE(none->getQuests().empty());
}

struct RuleCase {
    const char* what;
    // The text continues inside the open QuestInfo tag. It therefore starts with ">" to close the
    // tag, or with a space and another attribute first.
    const char* info;   // the QuestInfo's attributes and children, type 1 quest 1
    int level = 20;
    World world{};
    bool atStep = false;
    bool complete = false;
};

TEST_F(ScenarioQuestDataTest, CompletionRule)
{
    // The neighbouring rows sit on both sides of a limit. Type 28 wants equality (2 of 2 passes, 3
    // of 2 fails), type 21 passes at 48 and fails at 49, and MaxLevel is inclusive: at 10 the
    // demand still decides, at 11 it is skipped.
    const RuleCase cases[] = {
        {.what = "28: two objects of two asked", .info = "><Demand DMType=\"28\" ItemType=\"9\" ItemSubType=\"1\" ItemCount=\"2\"/>",
         .world = {.outsideObjects = 2}, .complete = true},
        {.what = "28: three objects of two asked is not equal", .info = "><Demand DMType=\"28\" ItemType=\"9\" ItemSubType=\"1\" ItemCount=\"2\"/>",
         .world = {.outsideObjects = 3}, .complete = false},
        {.what = "21: durability 48", .info = "><Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\"/>",
         .world = {.durability = 48}, .complete = true},
        {.what = "21: durability 49", .info = "><Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\"/>",
         .world = {.durability = 49}, .complete = false},
        {.what = "21: no such object", .info = "><Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\"/>",
         .world = {}, .complete = false},
        {.what = "MaxLevel 10 at level 11: complete whatever the demand",
         .info = " MaxLevel=\"10\"><Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\"/>", .level = 11,
         .world = {.durability = 49}, .complete = true},
        {.what = "MaxLevel 10 at level 10: the demand decides",
         .info = " MaxLevel=\"10\"><Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\"/>", .level = 10,
         .world = {.durability = 49}, .complete = false},
        {.what = "no demand, after the last step", .info = ">", .atStep = false, .complete = true},
        {.what = "no demand, on entry", .info = ">", .atStep = true, .complete = false},
        {.what = "22 then unmet 28: the second wins",
         .info = "><Demand DMType=\"22\"/><Demand DMType=\"28\" ItemType=\"9\" ItemCount=\"2\"/>", .complete = false},
        {.what = "unmet 28 then 22: the second wins",
         .info = "><Demand DMType=\"28\" ItemType=\"9\" ItemCount=\"2\"/><Demand DMType=\"22\"/>", .complete = true},
        {.what = "a type outside 1 to 34", .info = "><Demand DMType=\"35\"/>", .complete = false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The player and the stubs are set before the rule runs, because isCompletQuest without a
        // state argument takes the level and the world from them.
        user = playAs({.cafe = kCafe, .account = 1, .level = c.level});
        stub(c.world);
        auto table = tableOf(std::string("<QuestInfo QuestType=\"1\" QuestIndex=\"1\"") + c.info + "</QuestInfo>");
        const CSNGQuestData* quest = table->getQuestData(1, 1);
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->isCompletQuest(c.atStep), c.complete);
    }
}

} // namespace
} // namespace scenariotest
