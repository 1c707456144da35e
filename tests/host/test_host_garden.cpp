// The secret garden in a run of the "garden" account (level 15, the garden in service and dug
// through): a touch opens the entry, the search button the dig window; a skill dragged onto column
// 0 digs, an opened steel ore is taken, auto-explore sends its digs at once, a reset sends six new
// rows that the server keeps, and the reopened garden shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

// Design points of the dig window: cell (0, 4) and the ore cell (6, 2) of the grid at (180, 127.5),
// 50 x 46.875 a cell; the close button.
constexpr const char* kScript = "at 240 touch 7099\n"
                                "at 250 press garden-enter\n"
                                "at 270 drag garden-skill-1 205 198 10\n"
                                "at 300 tap 505 291\n"
                                "at 320 press garden-auto\n"
                                "at 800 press garden-reset\n"
                                "at 840 tap 765 441\n"
                                "at 860 touch 7099\n"
                                "at 880 press garden-enter\n";

class HostGardenTest : public hostplay::HostPlayTest {};

TEST_F(HostGardenTest, DigTakeAutoExploreAndResetAgainstTheServer)
{
    ASSERT_TRUE(server.setAccount("garden"));
    server.seedCafe(1001);
    const auto before = server.cafeState(1001);
    ASSERT_TRUE(before.has_value());
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 900);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto answers = observerTexts(run, "answer");
    const auto answered = [&](const char* tag) {
        return std::count_if(answers.begin(), answers.end(), [&](const std::string& a) {
            return a.find(std::string("> ") + tag + " 200") != std::string::npos;
        });
    };
    EXPECT_EQ(answered("CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info"), 2) << "both touches";
    EXPECT_EQ(answered("CSNGSecretGardenWnd::Recive_reset_secret_garden_map"), 1);
    EXPECT_EQ(server.requestsFor("secret_garden/get_secret_garden_info").size(), 3u) << "the login read and two touches";

    // The line skill laid on (0, 4): cells 48 to 50, paid by the pet named in the request.
    const auto explore = server.requestsFor("secret_garden/explore_secret_garden");
    ASSERT_EQ(explore.size(), 1u);
    ASSERT_EQ(explore[0].P.rfind("1001,48^49^50^,", 0), 0u) << explore[0].P;
    const int pet = std::stoi(explore[0].P.substr(15));
    EXPECT_EQ(explore[0].P.substr(explore[0].P.size() - 2), ",1") << "skill 1";

    // The opened steel ore at (6, 2) is cell 30.
    const auto take = server.requestsFor("secret_garden/take_secret_garden_item");
    ASSERT_EQ(take.size(), 1u);
    EXPECT_EQ(take[0].P, "1001,1,1,30");

    const auto autoDigs = server.requestsFor("secret_garden/explore_secret_garden_all");
    ASSERT_EQ(autoDigs.size(), 1u);
    const std::string list = autoDigs[0].P;
    ASSERT_EQ(list.rfind("1001,", 0), 0u);
    ASSERT_NE(list.find('#'), std::string::npos) << list;
    EXPECT_GT(std::stoi(list.substr(5)), 0);

    const auto reset = server.requestsFor("secret_garden/reset_secret_garden_map");
    ASSERT_EQ(reset.size(), 1u);
    const std::string p = reset[0].P;
    ASSERT_EQ(p.size(), 5u + 6u * 13u - 1u) << p;
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe.has_value());
    int rocks = 0;
    for (int y = 0; y < 6; ++y) {
        const std::string row = p.substr(5 + static_cast<std::size_t>(y) * 13, 12);
        EXPECT_EQ(cafe->garden.text("S" + std::to_string(y + 1)), row) << "row " << y;
        rocks += static_cast<int>(std::count(row.begin(), row.end(), '1'));
    }
    EXPECT_EQ(rocks, 24);
    ASSERT_NE(cafe->pet(pet), nullptr);
    ASSERT_NE(before->pet(pet), nullptr);
    EXPECT_LE(cafe->pet(pet)->number("Hp"), before->pet(pet)->number("Hp") - 9) << "the skill's HP was paid";

    // The reopened garden draws the new grid: its 24 rocks (the old one held 5).
    const auto lines = hostplay::linesOf(printed);
    const auto rockSprites = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("garden_block_brock") != std::string::npos;
    });
    EXPECT_EQ(rockSprites, 24);
    // Beside the grid, the reopened garden lists its pets in rows.
    const auto petRows = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("CSNGSecretGardenItemWnd tag=") != std::string::npos && l.find(" hidden") == std::string::npos;
    });
    EXPECT_GE(petRows, 1);
}

// The host's own server plays the account; the timeline names each command with its Result.
TEST_F(HostGardenTest, ATouchOnTheGardenReadsItFromTheEmbeddedServer)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 240 touch 7099\n", 260);
    o.serverUrl.clear();
    o.account = "garden";
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = printedLines();
    const auto touched = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("> touch 7099") != std::string::npos; });
    ASSERT_NE(touched, lines.end());
    EXPECT_TRUE(std::any_of(touched, lines.end(), [](const std::string& l) {
        return l.find("> secret_garden/get_secret_garden_info 200 Result=1") != std::string::npos;
    }));
    // The entry's bars: nothing dug today against the level's limits, the notice of no entry yet.
    EXPECT_TRUE(printedLine("text=\"Enter the garden for today.\""));
    EXPECT_TRUE(printedLine("bar percent=0.00"));
}

} // namespace
