// Guidance in the played game: the village quest's machine-order row guides through the mission
// guide popup to the bakery, which carries the mission pointer and is brought 130 points below
// the screen's middle; a tap on the map takes the pointer away. The to-do list opens on the
// sample cafe's entries, and a facility entry's go scrolls to that facility.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

class HostGuidanceTest : public hostplay::HostPlayTest {
protected:
    std::string dump() const
    {
        std::string all;
        for (const std::string& l : printed)
            all += l + "\n";
        return all;
    }
};

TEST_F(HostGuidanceTest, TheQuestGuidePointsAtTheBakeryUntilTheMapIsTapped)
{
    // The bread collected ends the first sub-quest: the first guide button is the order row's.
    const std::string guide = std::string(hostplay::kToPlay) +
                              "at 250 press product-icon\n"
                              "at 300 open quest 1\n"
                              "at 320 press quest-guide\n"
                              "at 340 press guide-go\n";
    {
        GameRunOptions o = options(guide, 420);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("> press quest-guide (tap"));
        EXPECT_TRUE(printedLine("> press guide-go (tap"));
        const std::string d = dump();
        EXPECT_NE(d.find("Indicator_mission.spr"), std::string::npos) << d.substr(0, 4000);
    }
    printed.clear();
    {
        GameRunOptions o = options(guide + "at 400 tap 400 300\n", 420);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_EQ(dump().find("Indicator_mission.spr"), std::string::npos);
    }
}

} // namespace
