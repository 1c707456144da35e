// The pet info road in a run of the sample cafe against the local game server: the info window
// on the kitten (306, in place of the pet menu's info button), a stat point spent, the rename to
// a name with form characters, and the class-up confirm with its grade-up popup from grade 0 to 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "server/CommandReply.h"

namespace {

constexpr const char* kPetInfoRoad = "at 300 petinfo 306\n"
                                     "at 310 press petinfo-skill\n"
                                     "at 320 press box-yes\n"
                                     "at 360 press petinfo-rename\n"
                                     "at 370 press naming-box\n"
                                     "at 375 type \"a&L=x\"\n"
                                     "at 380 press naming-confirm\n"
                                     "at 400 class-up\n";

class HostPetInfoTest : public hostplay::HostPlayTest {
protected:
    // A dump line of a window that is not hidden.
    bool shownLine(const std::string& name) const
    {
        const auto lines = printedLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(name) != std::string::npos && l.find(" hidden") == std::string::npos;
        });
    }
    bool anyLine(const std::string& a, const std::string& b = "") const
    {
        const auto lines = printedLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    }
};

TEST_F(HostPetInfoTest, TheKittensInfoStatRenameAndClassUp)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kPetInfoRoad, 460);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto answers = observerTexts(run, "answer");
    auto count = [&](const char* line) { return std::count(answers.begin(), answers.end(), std::string(line)); };
    // Both on the asynchronous road, named by their request tags.
    EXPECT_EQ(count("> apply_pet_stat 200"), 1);
    EXPECT_EQ(count("> dye_pet_at_salon_FromServer 200"), 1);
    ASSERT_EQ(server.requestsFor("pet/update_pet_name").size(), 1u);
    EXPECT_EQ(server.requestsFor("pet/update_pet_name")[0].P, "1001,306,9,16,a&L=x");

    // The server holds the spent point, the name intact and the next kind.
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    const auto* kitten = held->pet(306);
    ASSERT_NE(kitten, nullptr);
    EXPECT_EQ(kitten->text("SL"), "2");
    EXPECT_EQ(kitten->text("BS"), "1");
    EXPECT_EQ(kitten->text("PN"), testserver::base64("a&L=x"));
    EXPECT_EQ(kitten->text("K"), "612");

    // The map label shows the new name in the colour of grade 1; the info window, refreshed for
    // grade 1, shows the preview copy (a pet of its own record, facing 3) and the grade's tier
    // perk; the grade-up popup is up.
    EXPECT_TRUE(anyLine("LabelTTF", "text=\"a&L=x\" color=(0,255,12)"));
    EXPECT_TRUE(shownLine("CSNGNew_PetInfo "));
    EXPECT_TRUE(anyLine("CZQPet tag=0 ", "pet=1 kind=611"));
    // Text 3098 of the sample language with 3.
    EXPECT_TRUE(anyLine("LabelTTF", "text=\"Skill slots +3\""));
    EXPECT_TRUE(shownLine("CSNGGradeUpWnd "));
}

} // namespace
