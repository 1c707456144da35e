// The sell stand in the host's run against the local game server over real HTTP: a touch on the
// own stand loads its listings, a visit to cafe 1002 loads that stand, and home again the own
// stand loads once more; the catalogue, filled at login, asks its list on opening and takes the
// answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostSellStandTest : public hostplay::HostPlayTest {};

TEST_F(HostSellStandTest, TheOwnAndAFriendsStandLoadTheirListings)
{
    const std::string script = std::string(kToPlay) +
                               "at 200 touch -1010\n"
                               "at 320 visit 1002\n"
                               "at 440 touch -1010\n"
                               "at 580 home\n"
                               "at 700 touch -1010\n"
                               "at 760 touch -1009\n";
    GameRun run(options(script, 820));
    ASSERT_EQ(run.run(), HostExit::Playing);
    // Each of the three touches has its stand answer handled.
    const auto answers = observerTexts(run, "answer");
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> CSNGSellStandWnd::get_sell_stand_objs 200"), 3);
    const auto loads = server.requestsFor("sell_stand/get_sell_stand_objs");
    std::vector<std::string> asked;
    for (const auto& r : loads)
        asked.push_back(r.P);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "1001"), asked.end()) << "the own stand";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "1002"), asked.end()) << "the visited stand";
    // The seeded stands as the server holds them: 1001's sale to Jun, 1002's milk and its code.
    const auto own = server.cafeState(1001);
    const auto friendCafe = server.cafeState(1002);
    ASSERT_TRUE(own && friendCafe);
    ASSERT_EQ(own->listings.count(2), 1u);
    EXPECT_EQ(own->listings.at(2).buyer, 1002);
    ASSERT_EQ(friendCafe->listings.count(2), 1u);
    EXPECT_EQ(friendCafe->listings.at(2).code, "2468");
    // The catalogue's list for the player's cafe: the login's blocking read, then the opening's.
    const auto catalogue = server.requestsFor("sell_stand/get_sell_stand_catalog");
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].P, "1001");
    EXPECT_EQ(catalogue[1].P, "1001");
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> CSNGCatalogueWnd::get_sell_stand_catalog 200"), 1);
}

} // namespace
