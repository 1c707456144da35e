// The pet menu in the host's run of the sample cafe against the local game server over real
// HTTP: `pet N` opens the menu over the pet, kept on screen; the hungry cat_b 305 is fed from the
// storage the server holds; the cat 301 plays, rubbed by a drag to the win, which the server
// stamps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostPetMenuOpenTest : public hostplay::HostPlayTest {
protected:
    // The dump's rect of the first line holding `head`: x, y, width, height; false without one.
    bool rectOf(const std::string& head, double (&r)[4]) const
    {
        for (const std::string& line : printedLines()) {
            const std::size_t at = line.find("rect=(");
            if (line.find(head) != std::string::npos && at != std::string::npos)
                return std::sscanf(line.c_str() + at, "rect=(%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]) == 4;
        }
        return false;
    }
    // The fill of the pet menu's errand gauge (control 9) in the dump; -1 without one.
    double errandGaugePercent() const
    {
        bool inMenu = false;
        bool inGauge = false;
        for (const std::string& line : printedLines()) {
            if (line.find("CSNGPetMenuWnd tag=") != std::string::npos)
                inMenu = true;
            else if (inMenu && line.find("CZQProgressWnd ") != std::string::npos)
                inGauge = line.find(" index=9 ") != std::string::npos;
            else if (inGauge && line.find("bar percent=") != std::string::npos)
                return std::stod(line.substr(line.find("bar percent=") + 12));
        }
        return -1;
    }
};

TEST_F(HostPetMenuOpenTest, TheHungryPetsMenuOpensOnScreenAndFeedsItFromStorage)
{
    {
        GameRunOptions o = options(std::string(kToPlay) + "at 240 pet 305\n", 245);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("cafe-host: pet 305: its menu opens"));
        // The menu's centre stays in the band of x 250 to 550 and y 200 to 250.
        double r[4] = {};
        ASSERT_TRUE(rectOf("CSNGPetMenuWnd tag=", r));
        EXPECT_GE(r[0] + r[2] / 2, 250.0);
        EXPECT_LE(r[0] + r[2] / 2, 550.0);
        EXPECT_GE(r[1] + r[3] / 2, 200.0);
        EXPECT_LE(r[1] + r[3] / 2, 250.0);
    }
    printed.clear();
    GameRun run(options(std::string(kToPlay) + "at 240 pet 305\nat 250 press pet-menu-feed\n", 262));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto feeds = server.requestsFor("pet/feed_pet");
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].P.rfind("1001,305,", 0), 0u) << feeds[0].P;
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    const testserver::XmlRecord* pet = own->pet(305);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->number("S"), 1) << "digesting";
    // Its food, good 12, is the tool 9/31/1 of which the sample stores 5.
    EXPECT_EQ(own->stored(testserver::CafeItem{9, 31, 1}), 4);

    // Reopened (the view's first tap after a menu only clears its pet-touch flag), the menu's
    // errand gauge runs: it fills further from one look to the next.
    double fill[2] = {};
    const int ends[2] = {330, 450};
    for (int i = 0; i < 2; ++i) {
        server.resetCafes();
        printed.clear();
        GameRunOptions o = options(std::string(kToPlay) + "at 240 pet 305\nat 250 press pet-menu-feed\n"
                                                          "at 300 pet 305\nat 310 pet 305\n",
                                   ends[i]);
        o.dump = true;
        GameRun again(o);
        ASSERT_EQ(again.run(), HostExit::Playing);
        fill[i] = errandGaugePercent();
    }
    EXPECT_GT(fill[0], 0.0) << "the wait started with the feed";
    EXPECT_GT(fill[1], fill[0]);
}

TEST_F(HostPetMenuOpenTest, AnAdultPlaysARubbingGameToItsWinAndTheServerStampsIt)
{
    // The drawn kind of this run is a rubbing game: a drag over the backdrop rubs for 4 s.
    // Reopened after the game (the view's first tap after a menu only clears its pet-touch flag).
    GameRunOptions o = options(std::string(kToPlay) + "at 300 pet 301\nat 310 press pet-menu-play\n"
                                                      "at 320 drag pet-game-rub 300 260 160\n"
                                                      "at 560 pet 301\nat 570 pet 301\n",
                               575);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto plays = server.requestsFor("pet/play_pet");
    ASSERT_EQ(plays.size(), 1u) << "one report, at the win";
    EXPECT_EQ(plays[0].P.rfind("1001,301,", 0), 0u) << plays[0].P;
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    ASSERT_NE(own->pet(301), nullptr);
    EXPECT_GT(own->pet(301)->number("PT"), 0) << "the play is stamped";
    // The won game closes 2.2 s after its win and puts the pet back on the map.
    EXPECT_TRUE(printedLine("cafe-host: pet 301: its menu opens"));
    // The reopened menu shows play cooling down: its coupon end (30) and the time left of the
    // 10 min play period (47), which only a play in frame 1 shows.
    const std::vector<std::string> lines = printedLines();
    std::string left;
    bool finishShown = false;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].find("CZQButtonWnd ") != std::string::npos && lines[k].find(" index=30") != std::string::npos)
            finishShown = lines[k].find(" hidden") == std::string::npos;
        if (lines[k].find("CZQLabelTTFWnd ") != std::string::npos && lines[k].find(" index=47") != std::string::npos &&
            lines[k].find(" hidden") == std::string::npos) {
            const std::size_t at = lines[k + 1].find("text=\"");
            if (at != std::string::npos)
                left = lines[k + 1].substr(at + 6, lines[k + 1].find('"', at + 6) - at - 6);
        }
    }
    EXPECT_TRUE(finishShown);
    EXPECT_EQ(left.rfind("9 min ", 0), 0u) << left;
}

// The walk: its reward list shows as the game opens, and the walk runs once a tap dismisses it:
// the finish at 3 s reports it, kind 0, and the server stamps WT and takes its HP; the menu's
// walk tooltip, armed by the press, never shows.
TEST_F(HostPetMenuOpenTest, AWalkRunsOnceItsRewardListIsDismissedAndTheServerStampsIt)
{
    const std::string walk = std::string(kToPlay) + "at 300 pet 301\nat 310 press pet-menu-walk\n";
    {
        GameRunOptions o = options(walk, 330);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        bool listShown = false;
        for (const std::string& line : printedLines())
            if (line.find("CSNGRewardListWnd ") != std::string::npos && line.find(" hidden") == std::string::npos)
                listShown = true;
        EXPECT_TRUE(listShown) << "the walk's reward list is up before the walk";
    }
    printed.clear();
    GameRun run(options(walk + "at 340 tap 400 240\n", 800));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_FALSE(printedLine("item detail shown: \"Take the pet for a walk\""));
    const auto plays = server.requestsFor("pet/play_pet");
    ASSERT_EQ(plays.size(), 1u) << "one report, at the walk's finish";
    EXPECT_EQ(plays[0].P, "1001,301,0");
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    ASSERT_NE(own->pet(301), nullptr);
    EXPECT_GT(own->pet(301)->number("WT"), 0) << "the walk is stamped";
    EXPECT_EQ(own->pet(301)->number("Hp"), 70) << "a walk costs 10 of its 80 HP";
}

// The back key only hides the reward list: the walk never starts.
TEST_F(HostPetMenuOpenTest, AWalkWhoseRewardListIsOnlyHiddenNeverStarts)
{
    GameRun run(options(std::string(kToPlay) + "at 300 pet 301\nat 310 press pet-menu-walk\nat 340 back\n", 800));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(server.requestsFor("pet/play_pet").empty());
}

// The baby 302, its rub care due (its care bubble up): a tap takes the bubble and opens the
// touch-care popup, a drag rubs to the care, care_baby_pet goes, and the care window comes back
// with the care just stamped. With the bubble gone a body tap opens the menu, whose gauge frame
// (control 7) opens the care window again.
TEST_F(HostPetMenuOpenTest, TheBabysRubCareReopensItsCareWindowAndItsMenuGaugeOpensItToo)
{
    const std::string care = std::string(kToPlay) + "at 300 pet 302\nat 320 drag care-rub 420 200 100\n";
    // Dump line of a care icon: shown, and its stamp (the next line) shown or hidden.
    auto icon = [this](int index, bool& stamped) {
        const std::vector<std::string> lines = printedLines();
        for (std::size_t k = 0; k + 2 < lines.size(); ++k)
            if (lines[k].find("CareIcon ") != std::string::npos && lines[k].find("index=" + std::to_string(index)) != std::string::npos) {
                stamped = lines[k + 2].find("CZQImageWnd") != std::string::npos && lines[k + 2].find(" hidden") == std::string::npos;
                return lines[k].find(" hidden") == std::string::npos;
            }
        return false;
    };
    auto shown = [this](const std::string& head) {
        for (const std::string& line : printedLines())
            if (line.find(head) != std::string::npos && line.find(" hidden") == std::string::npos)
                return true;
        return false;
    };
    {
        GameRunOptions o = options(care, 400);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("cafe-host: pet 302: tap on its bubble taken"));
        const auto cares = server.requestsFor("pet/care_baby_pet");
        ASSERT_EQ(cares.size(), 1u);
        EXPECT_EQ(cares[0].P.rfind("1001,302,", 0), 0u) << cares[0].P;
        EXPECT_TRUE(shown("CSNGPetBabyCareWnd ")) << "back after the care";
        // Its kind has three cares: the two done stamped, the third still to do.
        bool stamped = false;
        EXPECT_TRUE(icon(32, stamped));
        EXPECT_TRUE(stamped);
        EXPECT_TRUE(icon(33, stamped));
        EXPECT_TRUE(stamped) << "the care just done";
        EXPECT_TRUE(icon(34, stamped));
        EXPECT_FALSE(stamped);
        EXPECT_FALSE(icon(35, stamped));
    }
    printed.clear();
    GameRunOptions o = options(care + "at 480 press baby-care-close\nat 500 pet 302 body\nat 510 press pet-menu-baby\n", 515);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: pet 302: its menu opens"));
    EXPECT_FALSE(shown("CSNGPetMenuWnd ")) << "the gauge frame closes the menu";
    EXPECT_TRUE(shown("CSNGPetBabyCareWnd "));
}

// The kitten 306: its talk bubble takes two taps and its welcome of the first guest (from frame
// 343) holds it; then a tap opens its menu, whose info button (control 3) opens its info window.
TEST_F(HostPetMenuOpenTest, TheMenusInfoButtonOpensThePetsInfoWindow)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 300 pet 306\nat 310 pet 306\nat 700 pet 306\n"
                                                      "at 710 press pet-menu-info\n",
                               720);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: pet 306: its menu opens"));
    EXPECT_FALSE(printedLine("press pet-menu-info: not on screen"));
    bool infoShown = false, menuShown = false;
    for (const std::string& line : printedLines()) {
        if (line.find("CSNGNew_PetInfo ") != std::string::npos)
            infoShown = line.find(" hidden") == std::string::npos;
        if (line.find("CSNGPetMenuWnd ") != std::string::npos)
            menuShown = line.find(" hidden") == std::string::npos;
    }
    EXPECT_TRUE(infoShown);
    EXPECT_FALSE(menuShown);
}

} // namespace
