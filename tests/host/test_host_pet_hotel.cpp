// The pet hotel in a run of the "hotel" account (the hotel -1043 in service, one room pack, the
// free draw due, lodgers 11 "Tom" and 12, and a room record without a pet): a touch reads the
// lodgers; the free draw, a paid draw and ten draws go to the server (a touch on the gacha ends
// each reveal and opens its result); a lodger is sold, another
// moved and one swapped with the cafe's first pet, and the server keeps each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kScript = "at 240 touch -1043\n"
                                "at 250 press hotel-gacha\n"
                                "at 256 press gacha-free\n"
                                "at 300 press gacha-close\n"
                                "at 420 press result-close\n"
                                "at 430 press gacha-one\n"
                                "at 434 press box-yes\n"
                                "at 470 press gacha-close\n"
                                "at 600 press result-close\n"
                                "at 610 press gacha-ten\n"
                                "at 614 press box-yes\n"
                                "at 650 press gacha-close\n"
                                "at 790 press box-ok\n"
                                "at 796 press gacha-ten-close\n"
                                "at 806 press gacha-close\n"
                                "at 812 press hotel-room-1\n"
                                "at 816 press info-sell\n"
                                "at 820 press info-sell\n"
                                "at 840 press hotel-room-1\n"
                                "at 844 press info-move\n"
                                "at 848 press hotel-room-2\n"
                                "at 870 press hotel-room-1\n"
                                "at 874 press info-swap\n"
                                "at 878 press swap-ok\n";

// The x of every pet line in the dump's subtree of the first line holding `head`.
std::vector<float> petsUnder(const std::vector<std::string>& lines, const std::string& head)
{
    std::vector<float> xs;
    const auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(head) == std::string::npos)
            continue;
        for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) > indent(lines[i]); ++j) {
            const std::size_t at = lines[j].find("CZQPet tag=0 rect=(");
            if (at != std::string::npos)
                xs.push_back(std::stof(lines[j].substr(at + 19)));
        }
        break;
    }
    return xs;
}

class HostPetHotelTest : public hostplay::HostPlayTest {};

TEST_F(HostPetHotelTest, DrawsSaleMoveAndSwapAgainstTheServer)
{
    ASSERT_TRUE(server.setAccount("hotel"));
    server.seedCafe(1001);
    const auto before = server.cafeState(1001);
    ASSERT_TRUE(before.has_value());
    ASSERT_FALSE(before->pets.empty());
    const std::int64_t firstPet = before->pets.front().number("PID");
    const std::int64_t gold = before->player.number("G");
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 920);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("touch -1043: taken"));
    EXPECT_FALSE(printedLine("not on screen"));

    const auto answers = observerTexts(run, "answer");
    const auto count = [&](const std::string& line) {
        return std::count_if(answers.begin(), answers.end(),
                             [&](const std::string& a) { return a.find(line) != std::string::npos; });
    };
    EXPECT_EQ(count("> CSNGPetHotelWnd::recive_hotel_pet 200"), 2) << "the touch and the ten draws' re-read";
    EXPECT_EQ(server.requestsFor("pet_hotel/get_pet_hotel_info").size(), 3u) << "with the login read";

    // The free draw asks nothing; the paid one charges 25 cash; ten draws 250.
    const auto one = server.requestsFor("pet_hotel/gacha_pet_at_hotel");
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].P, "1001,1");
    EXPECT_EQ(one[1].P, "1001,1");
    ASSERT_EQ(server.requestsFor("pet_hotel/gacha_pets_at_hotel").size(), 1u);
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->player.number("C"), before->player.number("C") - 25 - 250);

    // The sale of room 1 (Tom, a tabby of 1000 gold) paid 200 and the lodger is gone.
    const auto sold = server.requestsFor("pet_hotel/sell_pet_at_hotel");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].P, "1001,11");
    EXPECT_EQ(after->player.number("G"), gold + 200);
    EXPECT_TRUE(std::none_of(after->hotel.begin(), after->hotel.end(),
                             [](const testserver::XmlRecord& r) { return r.number("ID") == 11; }));

    // The rooms as the hotel shows them: the server's records that hold a pet, in order.
    std::vector<const testserver::XmlRecord*> rooms;
    for (const testserver::XmlRecord& r : after->hotel)
        if (r.number("K") != 0)
            rooms.push_back(&r);
    ASSERT_EQ(rooms.size(), 4u) << "two lodgers, the free and the paid draw, ten draws into the last room, less the sale";
    EXPECT_EQ(rooms[0]->text("ID"), "12");

    // The move names rooms 1 and 2 by their ids; the ids stay where they were.
    const auto moved = server.requestsFor("pet_hotel/exchange_pet_info_at_hotel");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].P, "1001," + rooms[0]->text("ID") + "," + rooms[1]->text("ID"));

    // The swap: the first cafe pet takes the lodger of room 1's look on the server.
    const auto swapped = server.requestsFor("pet_hotel/change_pet_at_hotel");
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0].P, "1001," + std::to_string(firstPet) + "," + rooms[0]->text("ID"));
    const testserver::XmlRecord* pet = after->pet(firstPet);
    ASSERT_NE(pet, nullptr);
    EXPECT_NE(pet->number("PSK"), 0) << "the cafe pet wears the lodger's kind";
    EXPECT_EQ(rooms[0]->number("K"), before->pets.front().number("K")) << "the room holds the cafe pet's kind";
    EXPECT_EQ(pet->number("PID"), firstPet) << "the cafe pet keeps its index";
    EXPECT_EQ(count("> CSNGPetHotelPetSelectWnd::recive_change_pet 200"), 1);

    // The dump: page 0 stands the four lodgers in rooms 1 to 4; the swap's result shows the two
    // pets 220 apart, at (100, 20) and (320, 20) of their stand.
    const auto lines = printedLines();
    EXPECT_EQ(petsUnder(lines, "CSNGPetHotelWnd tag="), (std::vector<float>{100, 250, 400, 550}));
    const auto copies = petsUnder(lines, "CSNGPetHotelPetSelectWnd tag=");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FLOAT_EQ(copies[1] - copies[0], 220);
}

} // namespace
