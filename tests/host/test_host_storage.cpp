// The storage window and the expansion popup in the host's run against the local game server
// over real HTTP: the fridge's second tap (the first clears its seed order) reads the material
// storage and opens the window; its expand button opens the expansion popup. The sample cafe's
// fridge is at level 2 and holds none of level 3's materials: the popup's expand button is grey,
// and a grey button reports no release, so nothing is asked or sent; the close button closes.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

using HostStorageTest = hostplay::HostPlayTest;

TEST_F(HostStorageTest, TheFridgeOpensItsStorageAndAShortUpgradeIsKeptBack)
{
    const std::string script = std::string(kToPlay) +
                               "at 460 touch 7027\n"
                               "at 490 touch 7027\n"
                               "at 530 press storage-expand\n"
                               "at 580 press expand-ok\n"
                               "at 620 press expand-close\n"
                               "at 650 press storage-close\n";
    GameRun run(options(script, 680));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    EXPECT_EQ(server.requestsFor("order/get_material_storage").size(), 1u) << "the second tap reads the storage";
    for (const char* press : {"> press storage-expand (tap ", "> press expand-ok (tap ", "> press expand-close (tap ",
                              "> press storage-close (tap "})
        EXPECT_TRUE(printedLine(press)) << press;
    EXPECT_TRUE(server.requestsFor("system_objs/upgrade_system_obj").empty()) << "short: nothing is sent";
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->player.number("CIG"), 2);
}

} // namespace
