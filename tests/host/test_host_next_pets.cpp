// The upcoming pets list in a run of the sample cafe: the HUD's next-pet button opens it with the
// sample book's three pets in guidance order, and its close button shuts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostNextPetsTest : public hostplay::HostPlayTest {};

TEST_F(HostNextPetsTest, TheHudButtonOpensTheListAndItsCloseButtonShutsIt)
{
    GameRun run(options(std::string(hostplay::kToPlay) + "at 200 open next-pets\nat 210 press next-pets-close\n", 220));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("> press next-pets-close (tap")) << "the list showed its close button";
    const std::vector<std::string> lines = observerTexts(run, "next-pets");
    ASSERT_EQ(lines.size(), 2u);
    // The sample player has reached the levels of all three (0, 4, 5): no row is marked.
    EXPECT_EQ(lines[0], "next pets: Cat A album Lv.0, Cat B album Lv.4, Dog A album Lv.5");
    EXPECT_EQ(lines[1], "next pets closed");
}

} // namespace
