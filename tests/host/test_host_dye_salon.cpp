// The dye salon in a run of the sample cafe against the local game server: cat_a 301's menu opens
// the salon and a held dye of frame 3 dyes part 1 (the server draws colour 3 of 3, 4, 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostDyeSalonTest : public hostplay::HostPlayTest {
protected:
    void holdDye()
    {
        server.seedCafe(1001);
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        cafe->products[{9, 39, 3}] = 1;
        server.setCafeState(1001, *cafe);
    }
};

TEST_F(HostDyeSalonTest, APetIsDyedWithAHeldDye)
{
    holdDye();
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 240 pet 301\n"
                                   "at 250 press pet-menu-dye\n"
                                   "at 260 press dye-material-3\n"
                                   "at 262 press dye-button\n"
                                   "at 264 press dye-ok\n",
                               320);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto answers = observerTexts(run, "answer");
    ASSERT_EQ(server.requestsFor("pet_salon/dye_pet_part_with_mat").size(), 1u);
    EXPECT_EQ(server.requestsFor("pet_salon/dye_pet_part_with_mat")[0].P, "1001,301,1,9,39,3");
    EXPECT_TRUE(std::any_of(answers.begin(), answers.end(), [](const std::string& a) {
        return a.find("> CSNGPetColorChangeWnd::recive_dye_pet 200") != std::string::npos;
    }));
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(301), nullptr);
    EXPECT_EQ(held->pet(301)->text("C1"), "3");

    // The material was taken on the server.
    EXPECT_EQ(held->products.count({9, 39, 3}) ? held->products.at({9, 39, 3}) : 0, 0);
}

} // namespace
