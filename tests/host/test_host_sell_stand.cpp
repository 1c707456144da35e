// The sell stand in the host's run against the local game server over real HTTP: a touch on the
// own stand loads its listings, a visit to cafe 1002 with the stand left open shows that stand,
// and home again the own stand shows once more; the catalogue, filled at login, asks its list on
// opening and takes the answer. Through the screen: a listing made in the add-item popup with a
// typed price, a sale collected, a purchase on 1002's stand, and the catalogue listing 1002's
// other advertised milk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HostPlayGround.h"
#include "server/CafeState.h"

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
    // Each touch loads its stand; the stand left open at the visit and at the return shows the
    // stand of the map then shown.
    const auto answers = observerTexts(run, "answer");
    std::vector<std::string> asked;
    for (const auto& r : server.requestsFor("sell_stand/get_sell_stand_objs"))
        asked.push_back(r.P);
    EXPECT_EQ(asked, (std::vector<std::string>{"1001", "1002", "1002", "1001", "1001"}));
    // The seeded stands as the server holds them: 1001's sale to Jun, 1002's milk and its code.
    const auto own = server.cafeState(1001);
    const auto friendCafe = server.cafeState(1002);
    ASSERT_TRUE(own && friendCafe);
    ASSERT_EQ(own->listings.count(2), 1u);
    EXPECT_EQ(own->listings.at(2).buyer, 1002);
    ASSERT_EQ(friendCafe->listings.count(2), 1u);
    EXPECT_EQ(friendCafe->listings.at(2).code, "2468");
    ASSERT_EQ(friendCafe->listings.count(3), 1u) << "four more milks, advertised";
    EXPECT_EQ(friendCafe->listings.at(3).item, (testserver::CafeItem{9, 1, 1}));
    EXPECT_EQ(friendCafe->listings.at(3).count, 4);
    EXPECT_EQ(friendCafe->listings.at(3).price, 90);
    EXPECT_TRUE(friendCafe->listings.at(3).advertised);
    EXPECT_EQ(friendCafe->listings.at(3).buyer, 0);
    // The catalogue's list for the player's cafe: the login's blocking read, then the opening's.
    const auto catalogue = server.requestsFor("sell_stand/get_sell_stand_catalog");
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].P, "1001");
    EXPECT_EQ(catalogue[1].P, "1001");
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> CSNGCatalogueWnd::get_sell_stand_catalog 200"), 1);
}

TEST_F(HostSellStandTest, ListingCollectingBuyingAndTheCatalogueThroughTheScreen)
{
    // 1001 holds flour 12 and milk 5 (the picker's second good), 2 slots; its slot 2 holds the
    // breads Jun bought for 200 gold. 1002 sells three milks for 60 gold and four for 90, both
    // advertised; the run buys the three and ends with the catalogue open.
    const std::string script = std::string(kToPlay) +
                               "at 200 touch -1010\n"
                               "at 300 press stand-slot-1\n"
                               "at 330 press add-good-2\n"
                               "at 350 press add-count-up\n"
                               "at 360 press add-count-up\n"
                               "at 380 press add-price-keypad\n"
                               "at 400 press keypad-0\n"
                               "at 405 press keypad-0\n"
                               "at 410 press keypad-4\n"
                               "at 415 press keypad-5\n"
                               "at 420 press keypad-ok\n"
                               "at 440 press add-list\n"
                               "at 560 press stand-slot-2\n"
                               "at 680 press stand-close\n"
                               "at 700 visit 1002\n"
                               "at 820 touch -1010\n"
                               "at 940 press stand-slot-1\n"
                               "at 960 press box-yes\n"
                               "at 1080 home\n"
                               "at 1200 touch -1009\n";
    const auto before = [&] {
        server.seedCafe(1001);
        return server.cafeState(1001);
    }();
    ASSERT_TRUE(before);
    const std::int64_t goldBefore = before->player.number("G");
    const int milkBefore = before->stored(testserver::CafeItem{9, 1, 1});
    GameRunOptions o = options(script, 1300);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto set = server.requestsFor("sell_stand/set_sell_stand_obj");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].P, "1001,1,9,1,1,3,45,1,") << "milk x3 for the typed 45, advertised";
    const auto earn = server.requestsFor("sell_stand/earn_sell_stand_obj");
    ASSERT_EQ(earn.size(), 1u);
    EXPECT_EQ(earn[0].P, "1001,2,9,4,0,2,1002");
    const auto buy = server.requestsFor("sell_stand/buy_sell_stand_obj");
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0].P, "1001,1,9,1,1,3,1002,");
    const auto answers = observerTexts(run, "answer");
    for (const char* handled : {"> CSNGSellStandWnd::set_sell_stand_obj_From_Server 200",
                                "> CSNGSellStandWnd::earn_sell_stand_obj_obj_From_Server 200",
                                "> CSNGSellStandWnd::buy_sell_stand_obj_From_Server 200",
                                "> CSNGCatalogueWnd::get_sell_stand_catalog 200"})
        EXPECT_NE(std::find(answers.begin(), answers.end(), handled), answers.end()) << handled;

    // The server's books: 3 milks listed and 3 bought back in; 200 gold in, 60 out.
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->stored(testserver::CafeItem{9, 1, 1}), milkBefore - 3 + 3);
    EXPECT_EQ(after->player.number("G"), goldBefore + 200 - 60);
    ASSERT_EQ(after->listings.count(1), 1u);
    EXPECT_EQ(after->listings.at(1).count, 3);
    EXPECT_EQ(after->listings.count(2), 0u) << "collected";
    const auto seller = server.cafeState(1002);
    ASSERT_TRUE(seller && seller->listings.count(1));
    EXPECT_EQ(seller->listings.at(1).buyer, 1001);

    // The catalogue was asked for the player's cafe on opening, after the login's read.
    const auto catalogue = server.requestsFor("sell_stand/get_sell_stand_catalog");
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[1].P, "1001");

    // The open catalogue's shown cells: 1002's four milks for 90; not the three just bought, not
    // its unadvertised sugar.
    const auto lines = printedLines();
    const auto shown = [&](const std::string& kind, const std::string& what) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            const std::size_t at = l.find_first_not_of(' ');
            return at != std::string::npos && l.compare(at, kind.size() + 1, kind + " ") == 0 &&
                   l.find(" hidden") == std::string::npos && l.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(shown("CSNGCatalogueWnd", "index="), 1) << "the catalogue is open";
    EXPECT_EQ(shown("Catalogue_ProductItem", "listing cafe=1002 goods=9/1/1 count=4 price=90 seller=\"Jun\""), 1);
    EXPECT_EQ(shown("Catalogue_ProductItem", "listing cafe=1002 goods=9/1/1 count=3"), 0) << "bought";
    EXPECT_EQ(shown("Catalogue_ProductItem", "goods=9/1/2"), 0) << "not advertised";
    EXPECT_EQ(shown("Catalogue_ProductItem", "listing cafe=1001"), 0) << "the own stand";
}

} // namespace
