// Guidance in the played game: the village quest's machine-order row guides through the mission
// guide popup to the bakery, which carries the mission pointer and is brought 130 points below
// the screen's middle; a tap on the map takes the pointer away. The to-do list opens on the
// sample cafe's entries, and a facility entry's go scrolls to that facility.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

using HostGuidanceTest = hostplay::HostPlayTest;

TEST_F(HostGuidanceTest, TheQuestGuidePointsAtTheBakeryUntilTheMapIsTapped)
{
    // The bread collected ends the first sub-quest: the first guide button is the order row's.
    const std::string script = std::string(hostplay::kToPlay) +
                               "at 200 press product-icon\n"
                               "at 220 open quest 1\n"
                               "at 230 press quest-guide\n"
                               "at 240 press guide-go\n"
                               "at 320 tap 400 300\n";
    GameRunOptions o = options(script, 340);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("village quest window: index=267 popup_quest quest=1-1 progress=1/1,0/1"));
    EXPECT_TRUE(printedLine("> press quest-guide (tap"));
    EXPECT_TRUE(printedLine("> press guide-go (tap"));
    // The bakery machine is object 7022 of the sample cafe.
    EXPECT_TRUE(printedLine("guidance: 1 pointer(s), the first on object 7022 rests at (400, 110)"));
    EXPECT_TRUE(printedLine("view: object 7022 rests 130 points below the middle"));
    EXPECT_TRUE(printedLine("guidance: none"));
}

TEST_F(HostGuidanceTest, TheToDoListOpensOnTheSampleAndAFacilityEntryScrollsToIt)
{
    // The landmark's check loads the landmark window, whose reward list comes up over the list;
    // a tap on it puts it away.
    const std::string script = std::string(hostplay::kToPlay) +
                               "at 200 open todo\n"
                               "at 220 tap 400 240\n"
                               // The facility row is the list's fifth, below its view: a drag brings it up.
                               "at 224 drag 250 80 250 180 6\n"
                               "at 240 press todo-open\n";
    GameRunOptions o = options(script, 320);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    // The sample cafe's entries: a table to buy (its expansion step allows one more), the landmark,
    // the salon, the mystery store's second exchange entry (its one card of NPC 1 is held), the
    // expansion, the sell stand's sold bread to collect, the event hall of the running cafe event
    // and the magic cafe to open.
    EXPECT_TRUE(printedLine("guidance: to-do list:index=248 popup_todolist entries=1:10/1/0 3:0/0/1 4:0/8/0 5:0/1/0 7:0/0/1 "
                            "10:42/8/0 11:42/12/0 12:42/5/0"));
    EXPECT_TRUE(printedLine("> press todo-open (tap"));
    // The magic cafe is the fixed object -1005.
    EXPECT_TRUE(printedLine("view: object -1005 rests 130 points below the middle"));
}

} // namespace
