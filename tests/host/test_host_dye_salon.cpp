// The dye salon in a run of the sample cafe against the local game server: cat_a 301's menu opens
// the salon and a held dye of frame 3 dyes part 1 (the server draws colour 3 of 3, 4, 2); in
// palette mode colour 4 (only frame 3's dye gives it) is bought through the palette popup; with
// the salon building in service a touch on it opens the salon, and the free dye is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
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

// The lines of the dump's subtree under the first line holding `head` and `also` (deeper indented
// lines).
std::vector<std::string> subtree(const std::vector<std::string>& lines, const std::string& head,
                                 const std::string& also = "")
{
    std::vector<std::string> out;
    const auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(head) == std::string::npos || lines[i].find(also) == std::string::npos)
            continue;
        for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) > indent(lines[i]); ++j)
            out.push_back(lines[j]);
        break;
    }
    return out;
}

// The held count ("x%d") a material row of the dump shows beside the material's name.
std::string heldShown(const std::vector<std::string>& lines, const std::string& name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("text=\"" + name + "\"") == std::string::npos)
            continue;
        for (std::size_t j = i; j-- > 0 && j + 6 > i;)
            if (const std::size_t at = lines[j].find("text=\"x"); at != std::string::npos)
                return lines[j].substr(at + 7, lines[j].find('"', at + 7) - at - 7);
    }
    return "(none)";
}

// Palette mode through the screen: the mode switch, a tap on colour 4 (row 0, column 3 of the
// palette), the buy button and the palette popup's buy. The dye of frame 3 is the one material
// that gives colour 4, so it alone is offered, checked. It reaches storage on the server's yes
// only; a refusal leaves none.
TEST_F(HostDyeSalonTest, APaletteColourBuysItsDyeThroughTheScreen)
{
    const char* key = "pet_salon/buy_pet_dye_mat";
    const struct {
        const char* what;
        bool refused;
        int held;
    } cases[] = {{"a refusal", true, 0}, {"the server's yes", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printed.clear();
        server.seedCafe(1001);
        if (c.refused)
            server.queueAnswer(key, "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
        const std::size_t before = server.requestsFor(key).size();
        GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                       "at 240 pet 301\n"
                                       "at 250 press pet-menu-dye\n"
                                       "at 260 press dye-mode\n"
                                       "at 262 tap 477 362\n"
                                       "at 264 press dye-button\n"
                                       "at 266 press palette-buy\n",
                                   320);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_FALSE(printedLine("not on screen"));

        const auto asked = server.requestsFor(key);
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back().P, "1001,9#39#3#1");
        const auto held = server.cafeState(1001);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->products.count({9, 39, 3}) ? held->products.at({9, 39, 3}) : 0, c.held);

        // The salon shows the palette, one preview copy of the pet, and the held count.
        const auto salon = subtree(printedLines(), "CSNGPetColorChangeWnd tag=");
        ASSERT_FALSE(salon.empty());
        EXPECT_TRUE(std::any_of(salon.begin(), salon.end(), [](const std::string& l) {
            return l.find("text=\"Palette colours\"") != std::string::npos;
        }));
        EXPECT_EQ(std::count_if(salon.begin(), salon.end(),
                                [](const std::string& l) { return l.find("CZQPet ") != std::string::npos; }),
                  1);
        EXPECT_EQ(heldShown(salon, "Dye no. 3"), std::to_string(c.held));
    }
}

// The lines of the scene dump's subtree of the map pet with this index (its parts).
std::vector<std::string> mapPetParts(const std::vector<std::string>& lines, int index)
{
    return subtree(lines, "CZQPet tag=-1 rect=", " pet=" + std::to_string(index) + " ");
}

// The "salon" account: the pet salon (-1006) in service and one free dye. A touch on the building
// opens the dye salon at the first pet (cat_a 301); the free dye is sent through the screen's
// controls, the server draws colour 6 of the free dye's rows (107, 73, 208 in the colour table)
// and the pet on the map wears it on its fur.
TEST_F(HostDyeSalonTest, TheSalonInServiceIsTouchedAndAPetIsDyedWithTheFreeDye)
{
    ASSERT_TRUE(server.setAccount("salon"));
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 240 touch -1006\n"
                                   "at 260 press dye-material-1\n"
                                   "at 262 press dye-button\n"
                                   "at 264 press dye-ok\n",
                               330);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("touch -1006: taken"));
    EXPECT_FALSE(printedLine("not on screen"));

    const auto asked = server.requestsFor("pet_salon/dye_pet_part_with_mat");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].P, "1001,301,1,9,39,0") << "part 1 of the first pet with the free dye";
    const auto answers = observerTexts(run, "answer");
    EXPECT_TRUE(std::any_of(answers.begin(), answers.end(), [](const std::string& a) {
        return a.find("> CSNGPetColorChangeWnd::recive_dye_pet 200") != std::string::npos;
    }));
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(301), nullptr);
    EXPECT_EQ(held->pet(301)->text("C1"), "6");
    EXPECT_EQ(held->player.number("DCP"), 0) << "the free dye was spent";

    // The pet had (208, 179, 94) on its fur before.
    const auto parts = mapPetParts(printedLines(), 301);
    ASSERT_FALSE(parts.empty());
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const std::string& l) {
        return l.find("_fur_a") != std::string::npos && l.find("color=(107,73,208)") != std::string::npos;
    }));
}

// The rect of the dump line holding `head`, as x, y, width, height; none without one.
std::optional<std::array<float, 4>> rectOf(const std::vector<std::string>& lines, const std::string& head)
{
    for (const std::string& l : lines) {
        const std::size_t at = l.find("rect=(");
        if (l.find(head) == std::string::npos || at == std::string::npos)
            continue;
        std::array<float, 4> r{};
        if (std::sscanf(l.c_str() + at, "rect=(%f,%f,%f,%f)", &r[0], &r[1], &r[2], &r[3]) == 4)
            return r;
    }
    return std::nullopt;
}

// The salon row's way to the salon building (row 68/1/0, outside object 8002 on the sample's
// grounds): the map glides until the building stands 130 points below the middle of the screen,
// the dye salon closes, and the shop does not open (it would read the inventory first). The way is
// taken once the login's zoom and the pet menu's glide are over: a glide asked during another one
// is dropped.
TEST_F(HostDyeSalonTest, TheSalonRowsWayMovesTheMapToThePlacedSalon)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 400 pet 301\n"
                                   "at 410 press pet-menu-dye\n"
                                   "at 460 press dye-salon-way\n",
                               520);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_FALSE(printedLine("not on screen"));
    EXPECT_TRUE(printedLine("guidance: 1 pointer(s), the first on VAZCatOut_AlchemyObj rests at (400, 110)"));
    const auto lines = printedLines();
    const auto salonBuilding = rectOf(lines, " id=8002 T=68 S=1 F=0");
    ASSERT_TRUE(salonBuilding.has_value());
    EXPECT_NEAR((*salonBuilding)[0] + (*salonBuilding)[2] / 2, 400, 1);
    EXPECT_NEAR((*salonBuilding)[1], 110, 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("CSNGPetColorChangeWnd tag=-1 hidden") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("CSNGShopWnd tag=-1 hidden") != std::string::npos;
    }));
    EXPECT_TRUE(server.requestsFor("inven_objs/get_inven_objs").empty());
}

} // namespace
