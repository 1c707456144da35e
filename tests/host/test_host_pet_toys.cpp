// The pet-toy popups in runs of the sample cafe against the local game server: the toy mouse
// bought from the item shop's toy tab shows its purchase popup (the toy, the species it serves),
// whose continue leads to placement and the purchase; a touch of the ready toy mouse lists the
// cafe pets that may play with their previews, and a chosen one is sent to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostPetToyTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> textsOf(const GameRun& run, const char* observer)
    {
        std::vector<std::string> texts;
        for (const auto& e : observerLines(run, observer))
            texts.push_back(e.text);
        return texts;
    }
};

TEST_F(HostPetToyTest, AToyBoughtInTheShopShowsItsPopupAndContinueLeadsToPlacement)
{
    // Tab 22, sub-tab 26: the pet toys; the toy mouse (2, 22, 0) is its only row with an icon.
    GameRun run(options(std::string(hostplay::kToPlay) + "at 200 open shop\n"
                                                         "at 230 press shop-tab-22\n"
                                                         "at 240 press shop-tab-26\n"
                                                         "at 250 press shop-row-1\n"
                                                         "at 270 press pettoy-continue\n"
                                                         "at 290 put\n",
                        330));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_EQ(textsOf(run, "pettoy-popup"),
              (std::vector<std::string>{"pet toy popup: Toy Mouse for ALL, toy staged", "pet toy popup closed"}))
        << "every species plays on the toy mouse; the sample cafe has no pet of sub-species 25 to preview";
    const auto bought = server.requestsFor("incafe_objs/create_incafe_obj");
    ASSERT_EQ(bought.size(), 1u) << "continue hands the toy to placement, the put buys it";
    ASSERT_GE(bought[0].pFields.size(), 6u);
    EXPECT_EQ((std::vector<std::string>{bought[0].pFields[3], bought[0].pFields[4], bought[0].pFields[5]}),
              (std::vector<std::string>{"2", "22", "0"}));
}

TEST_F(HostPetToyTest, AClosedPopupBuysNothing)
{
    GameRun run(options(std::string(hostplay::kToPlay) + "at 200 open shop\n"
                                                         "at 230 press shop-tab-22\n"
                                                         "at 240 press shop-tab-26\n"
                                                         "at 250 press shop-row-1\n"
                                                         "at 270 press pettoy-close\n"
                                                         "at 290 put\n",
                        330));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: put: nothing is picked"));
    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty());
}

// The sample toy mouse 7025 is ready at the start: its touch opens the chooser with the three pets
// that may play (Momo 301, Nabi 303, Mimi 306), the first marked. Cats 101 and 102 react to the
// toy; the kitten 611 does not, so its row is refused with a box and the chooser stays.
TEST_F(HostPetToyTest, TheTouchedToyMouseListsThePetsWithPreviewsAndSendsTheChosenOne)
{
    GameRun run(options(std::string(hostplay::kToPlay) + "at 200 touch 7025\n"
                                                         "at 220 press petselect-row-3\n"
                                                         "at 230 press petselect-send\n"
                                                         "at 240 press box-ok\n"
                                                         "at 250 press petselect-row-2\n"
                                                         "at 260 press petselect-send\n",
                        320));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto rows = textsOf(run, "pet-chooser");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "pet chooser: Momo+*, Nabi+, Mimi+") << "a preview (+) on every row, the first marked";
    EXPECT_EQ(rows.back(), "pet chooser closed");
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), "pet chooser: Momo+, Nabi+, Mimi+*") != rows.end());
    const auto sent = server.requestsFor("pettoy/go_pettoy_objs");
    ASSERT_EQ(sent.size(), 1u) << "only the cat the toy reacts to is sent";
    ASSERT_GE(sent[0].pFields.size(), 3u);
    EXPECT_EQ(sent[0].pFields[1], "303");
    EXPECT_EQ(sent[0].pFields[2], "7025");
}

} // namespace
