// The item shop in the host's run against the local game server over real HTTP: `open shop`
// reads the inventory and the shop shows; the held wall clock comes out of tab 21 onto the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "engine/render/SceneDump.h"

namespace {

using hostplay::kToPlay;

// Each test drives a whole game run from a script of frame-stamped commands, joined to the shared
// lead-in that brings the game to play, and then checks three sides of it: the requests the local
// server received, the cafe state it holds afterwards, and the lines the run printed. With the
// dump option on, those lines include the scene as it stands when the run ends, so the last frame
// decides which window or box a test can see.
class HostShopTest : public hostplay::HostPlayTest {};

TEST_F(HostShopTest, OpenShopReadsTheInventoryAndShowsTheShop)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 200 open shop\n", 240);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    // The count covers the whole run, so the login must not read the inventory through this
    // request either.
    EXPECT_EQ(server.requestsFor("inven_objs/get_inven_objs").size(), 1u);
    EXPECT_TRUE(printedLine("recive_get_inven_objs 200")) << "the answer reached the shop";
    bool shown = false;
    // The dump also lists hidden nodes, so finding the name is not enough: one line must name the
    // window and lack the hidden mark. The space after the name keeps longer names from matching.
    for (const std::string& line : printedLines())
        shown = shown || (line.find("CSNGShopWnd ") != std::string::npos && line.find(" hidden") == std::string::npos);
    EXPECT_TRUE(shown) << "the shop in the scene dump, visible";
}

TEST_F(HostShopTest, TheHeldWallClockIsTakenOutOfTabTwentyOneAndPut)
{
    // The sample inventory holds one wall clock (15, 2, 0), of category 3/1: tab 21.
    GameRunOptions o = options(std::string(kToPlay) + "at 200 open shop\n"
                                                      "at 230 press shop-tab-21\n"
                                                      "at 240 press shop-row-1\n"
                                                      "at 250 press shop-row-1-take-out\n"
                                                      "at 270 put\n",
                               320);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    // The "(tap" ending matters: without it, the text for shop-row-1 would also match the press of
    // shop-row-1-take-out.
    for (const char* press : {"> press shop-tab-21 (tap", "> press shop-row-1 (tap", "> press shop-row-1-take-out (tap"})
        EXPECT_TRUE(printedLine(press)) << press;
    const auto taken = server.requestsFor("inven_objs/delete_inven_obj");
    ASSERT_EQ(taken.size(), 1u) << "the put confirms the placement";
    // Stops the test before fields 2 to 4 are read from a shorter request.
    ASSERT_GE(taken[0].pFields.size(), 5u);
    EXPECT_EQ((std::vector<std::string>{taken[0].pFields[2], taken[0].pFields[3], taken[0].pFields[4]}),
              (std::vector<std::string>{"15", "2", "0"}));
}

TEST_F(HostShopTest, TheHeldWallClockIsSoldAndTheNextReadHasNoneOfIt)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 200 open shop\n"
                                                      "at 230 press shop-tab-21\n"
                                                      "at 240 press shop-row-1\n"
                                                      "at 250 press shop-row-1-sell\n"
                                                      "at 260 press box-yes\n",
                               300);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto sold = server.requestsFor("inven_objs/sell_inven_obj");
    ASSERT_EQ(sold.size(), 1u);
    ASSERT_EQ(sold[0].pFields.size(), 3u);
    EXPECT_EQ(sold[0].pFields[1], "1150200") << "the held clock's inventory id";
    EXPECT_TRUE(printedLine("> inven_objs/sell_inven_obj 200"));
    // The cafe is taken from the request's own first field. An empty field becomes 0 because
    // std::stoll throws on an empty string, which would end the test with an exception in place of
    // a failed check.
    const auto state = server.cafeState(sold[0].pFields[0].empty() ? 0 : std::stoll(sold[0].pFields[0]));
    ASSERT_TRUE(state.has_value());
    // Looks for the key itself: an entry left behind with a quantity of zero would still count as
    // 1 and fail.
    EXPECT_EQ(state->inventory.count({15, 2, 0}), 0u) << "gone on the next read";
}

// The sample cafe's 4 tables stand; the first row of tab 19, the wooden table (10, 1, 0, 300 gold),
// is bought and put: the placed table sends the purchase, the server charges it and holds one
// table more. That is the fifth of the 5 the cafe allows: the row now asks to change the look of
// one instead, and the yes goes to edit mode without a purchase.
TEST_F(HostShopTest, ATableIsBoughtFromTabNineteenAndPutAndAtTheLimitItsRowOffersTheDesignChange)
{
    // Both runs below share this script. It ends with the second row press at frame 360, so the
    // second run can append its answer to the box at 380 and keep the commands in frame order.
    const std::string buy = std::string(kToPlay) + "at 200 open shop\n"
                                                   "at 230 press shop-tab-19\n"
                                                   "at 240 press shop-row-1\n"
                                                   "at 260 put\n"
                                                   "at 280 edit-close\n"
                                                   "at 320 open shop\n"
                                                   "at 350 press shop-tab-19\n"
                                                   "at 360 press shop-row-1\n";
    // Counts the cafe's object records with T equal to 10, read afresh from the server at each
    // call. A missing cafe gives -1, which cannot be mistaken for a cafe without tables.
    const auto tables = [this] {
        const auto state = server.cafeState(1001);
        return state ? std::count_if(state->objects.begin(), state->objects.end(),
                                     [](const auto& r) { return r.number("T") == 10; })
                     : -1;
    };
    {
        // Frame 370 falls after the row press at 360 with no answer given, so the closing dump
        // still holds the limit box.
        GameRunOptions o = options(buy, 370);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        const auto bought = server.requestsFor("incafe_objs/create_incafe_obj");
        ASSERT_EQ(bought.size(), 1u) << "the put sends the purchase";
        ASSERT_GE(bought[0].pFields.size(), 6u);
        // Only the item triple is pinned; the fields before it are left out of the comparison.
        EXPECT_EQ((std::vector<std::string>{bought[0].pFields[3], bought[0].pFields[4], bought[0].pFields[5]}),
                  (std::vector<std::string>{"10", "1", "0"}));
        EXPECT_EQ(tables(), 5) << "the sample cafe's 4 and the new one";
        const auto state = server.cafeState(1001);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->player.number("G"), 12500 - 300) << "gold charged";
        EXPECT_TRUE(printedLine("hud: level 14, gold 12200")) << "the answer's record reaches the HUD";
        EXPECT_TRUE(printedLine("text=\"5 of 5 tables or chairs stand: change the look of one instead?\""))
            << "the limit box";
    }
    // The second run needs the sample's 4 tables again, or its first row press would already meet
    // the limit. The printed lines are dropped too, but the server's request log is kept, which is
    // why the purchase count below is 2.
    server.resetCafes();
    printed.clear();
    {
        GameRun run(options(buy + "at 380 press box-yes\n", 400));
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_EQ(server.requestsFor("incafe_objs/create_incafe_obj").size(), 2u) << "one purchase in each run";
        const auto lines = observerLines(run, "edit-bars");
        ASSERT_FALSE(lines.empty());
        // The put at 260 comes before this in the same script, so the frame check ties the last
        // bar line to the yes at 380.
        EXPECT_GE(lines.back().frame, 380);
        EXPECT_EQ(lines.back().text, "edit bars: icon bar shown (mode frame 0), placement bar hidden, hud hidden")
            << "edit mode to change a look, no placement";
        const auto modes = observerTexts(run, "map-mode");
        ASSERT_FALSE(modes.empty());
        EXPECT_EQ(modes.back(), "map mode 3");
    }
}

// The sample player (level 14, 12500 gold) has 4 trucks; the sample truck (tab 121) costs 1000
// gold, each truck held adding 500 to the shown price, one more every 3 levels from level 1, at
// most 6: the row shows 4 x 500 + 1000 and 4 of 5. Bought, the fleet and the next row grow and
// the row greys at 5 of 5.
TEST_F(HostShopTest, ATruckIsBoughtFromItsRowAndTheRowGreysAtTheLimit)
{
    // The limit follows from the level: 1 + (14 - 1) / 3, rounded down, gives 5, below the cap of
    // 6. One purchase therefore takes the 4 trucks to the limit, and the shop is opened again at
    // 300 to show the row afterwards.
    GameRunOptions o = options(std::string(kToPlay) + "at 200 open shop\n"
                                                      "at 230 press shop-tab-21\n"
                                                      "at 240 press shop-tab-121\n"
                                                      "at 250 press shop-row-1\n"
                                                      "at 260 press box-yes\n"
                                                      "at 300 open shop\n"
                                                      "at 330 press shop-tab-21\n"
                                                      "at 340 press shop-tab-121\n",
                               360);
    o.dump = true;
    std::vector<std::string> before;
    // The closing dump shows only the row after the purchase, so the scene is also captured when
    // the first row press is printed, ahead of the yes at 260. That capture goes to its own list,
    // not to the printed lines, so old and new prices cannot mix. Every line must still be pushed
    // to the printed list, which the later checks search.
    o.print = [&](const std::string& line) {
        printed.push_back(line);
        if (line.find("> press shop-row-1 (tap") != std::string::npos && before.empty())
            before = hostplay::linesOf({engine::SceneDump::running()});
    };
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // The quotes are part of the match, so a longer number containing 3000 does not pass.
    EXPECT_TRUE(has(before, "text=\"3000\" color=(60,40,20)")) << "4 x 500 + 1000";
    EXPECT_TRUE(has(before, "text=\"4/5\"")) << "4 of 5, white";
    const auto bought = server.requestsFor("incafe_objs/create_incafe_obj");
    ASSERT_EQ(bought.size(), 1u);
    // The whole request is pinned here. Fields 3 to 5 carry the item triple, as in the table's
    // purchase.
    EXPECT_EQ(bought[0].pFields, (std::vector<std::string>{"1001", "0.000000", "0.000000", "39", "1", "0", "0", "0"}));
    EXPECT_TRUE(printedLine("> incafe_objs/create_incafe_obj 200"));
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->player.number("TC"), 5);
    // 12500 - 1000 = 11500; a charge of the shown 3000 would leave 9500, so the two prices cannot
    // be confused.
    EXPECT_EQ(state->player.number("G"), 11500) << "the server charged the base price";
    const auto after = printedLines();
    // At the limit the row still works out the next price, and in the same colour as before; the
    // grey is checked on the count alone.
    EXPECT_TRUE(has(after, "text=\"3500\" color=(60,40,20)")) << "5 x 500 + 1000";
    EXPECT_TRUE(has(after, "text=\"5/5\" color=(160,160,160)")) << "the count greys at the limit";
}

} // namespace
