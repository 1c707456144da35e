// Recovery items and dyes on the local game server with the sample cafe, over real HTTP: wear
// taken back from a machine and a building, the manager's and a pet's HP raised, a pet's colour
// part dyed and dye materials bought; every change shows in a later read.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using testserver::LocalGameServer;

namespace {

constexpr std::int64_t kClock = 1700000000;
// Put in the sample's product storage for each test: two spanners (9/27/2, 30 points), three
// tonics (9/35/1, 10 points), one feast (9/35/2, 250 points) and one dye of frame 3.
const std::string kSpanner = R"(T="9" S="27" F="2")";
// These texts are used as regex fragments by stored(), so the attributes must stand in the order
// T, S, F as the storage list writes them.
const std::string kTonic = R"(T="9" S="35" F="1")";
const std::string kFeast = R"(T="9" S="35" F="2")";

class RecoveryServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // running server.
        ASSERT_TRUE(server.start());
        server.setClock(kClock);
        server.seedCafe(1001);
        // The cafe must be seeded before this. The edits below are made on the local `cafe` and
        // handed back with setCafeState; each key is type, subtype and frame, the value the count
        // held.
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        cafe->products[{9, 27, 2}] = 2;
        cafe->products[{9, 35, 1}] = 3;
        cafe->products[{9, 35, 2}] = 1;
        cafe->products[{9, 39, 3}] = 1;
        server.setCafeState(1001, *cafe);
    }
    void TearDown() override { server.stop(); }

    std::string ask(const std::string& key, const std::string& p)
    {
        // The command key becomes the path, so "cafe/get_cafe" is posted to cafe/get_cafe.php.
        const probe::Reply reply = probe::post(server.baseUrl() + key + ".php", probe::body(p, "key"));
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
    static std::string resultOf(const std::string& body)
    {
        std::smatch m;
        return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
    }
    static std::string attribute(const std::string& text, const std::string& name)
    {
        std::smatch a;
        // The space before the name keeps a short name from matching the end of a longer one:
        // asking for HP does not find CHP="10". The first match wins, and "none" means the
        // attribute is absent.
        return std::regex_search(text, a, std::regex(" " + name + "=\"([^\"]*)\"")) ? a[1].str() : "none";
    }
    // An attribute of the first element of a read that starts with `head`.
    std::string read(const std::string& key, const std::string& head, const std::string& name)
    {
        const std::string list = ask(key, "1001");
        std::smatch m;
        // `head` is itself a regex, and the match runs from it to the end of the tag. Attributes
        // that stand before `head` are therefore not seen. "missing" means no such element, as
        // against "none" for an element without the attribute.
        if (!std::regex_search(list, m, std::regex(head + "[^>]*")))
            return "missing";
        return attribute(m[0].str(), name);
    }
    std::string petAttribute(int index, const std::string& name)
    {
        // The closing quote belongs to the head, so that index 30 would not match pet 305.
        return read("pet/get_pets", "<PI PID=\"" + std::to_string(index) + "\"", name);
    }
    std::string buildingWear(int id)
    {
        // The head starts at OID rather than at the tag, so DV is found only because it comes
        // later in the same element.
        return read("outcafe_objs/get_outcafe_objs", "OID=\"" + std::to_string(id) + "\"", "DV");
    }
    std::string player(const std::string& name) { return read("cafe/get_cafe", "<UD ", name); }
    int stored(const std::string& item)
    {
        const std::string list = ask("order/get_storage_for_login", "1001");
        std::smatch m;
        // Returns 0 both for an item that is not listed and for one listed with a count of 0. The
        // count C must directly follow F.
        return std::regex_search(list, m, std::regex(item + " C=\"(\\d+)\"")) ? std::stoi(m[1].str()) : 0;
    }
    // Wears the bakery machine 7022 (unworn in the sample) by `wear` points.
    void wearMachine(std::int64_t wear)
    {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it; the
        // test's later wear checks would then fail as well.
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        // The loop takes references so that set() changes the records in `cafe`. If no object has
        // this OID, the state is stored back unchanged.
        for (auto& o : cafe->objects)
            if (o.number("OID") == 7022)
                o.set("DRB", wear);
        server.setCafeState(1001, *cafe);
    }
    std::int64_t machineWear()
    {
        const auto cafe = server.cafeState(1001);
        const auto* machine = cafe ? cafe->object(7022) : nullptr;
        // The -1 for a missing cafe or machine cannot be confused with a wear of 0, which is what
        // a full repair leaves.
        return machine ? machine->number("DRB") : -1;
    }

    LocalGameServer server{LocalGameServer::defaultAnswerFolder()};
};

TEST_F(RecoveryServerTest, AnItemTakesBackWearUpToWhatWasWorn)
{
    wearMachine(40);
    // The sample building 8002 is unworn: nothing is taken back, and the spanner is kept.
    const std::string unworn = ask("system_objs/raise_sys_obj_durability", "1001,2,8002,68,1,0,0");
    EXPECT_NE(unworn.find(R"(<Durability NUM="0" />)"), std::string::npos) << unworn;
    // Still two, since a repair that takes back nothing must not cost an item. The two repairs
    // below depend on both spanners being there.
    EXPECT_EQ(stored(kSpanner), 2);
    const std::string machine = ask("system_objs/raise_sys_obj_durability", "1001,2,7022,29,1,0,0");
    // The second field of the request picks the item's frame, 2 for the spanner, and the third
    // names the object. 40 worn less 30 leaves 10.
    EXPECT_NE(machine.find(R"(<Durability NUM="30" />)"), std::string::npos) << machine;
    EXPECT_EQ(machineWear(), 10);
    EXPECT_EQ(stored(kSpanner), 1);

    // The sample building 8001 has worn 12: the spanner's 30 takes back only those.
    const std::string building = ask("system_objs/raise_sys_obj_durability", "1001,2,8001,62,1,0,0");
    // The amount is the smaller of the item's points and the wear, here 12 of 30. The whole
    // spanner is spent and the other 18 points are lost.
    EXPECT_NE(building.find(R"(<Durability NUM="12" />)"), std::string::npos) << building;
    EXPECT_EQ(buildingWear(8001), "0");
    EXPECT_EQ(stored(kSpanner), 0);
}

TEST_F(RecoveryServerTest, RefusedRepairsKeepTheItemAndTheWear)
{
    wearMachine(40);
    // The results tell two refusals apart: -3 for a known item that is not in storage, -1 for an
    // item or object that does not exist.
    const struct {
        const char* what;
        const char* p;
        const char* result;
    } cases[] = {
        {"the oil can is not held", "1001,0,7022,29,1,0,0", "-3"},
        {"no repair item of frame 7", "1001,7,7022,29,1,0,0", "-1"},
        {"no such object", "1001,2,9999,29,1,0,0", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(ask("system_objs/raise_sys_obj_durability", c.p)), c.result);
    }
    // Checked once after the loop, which is enough because any repair or spent spanner among the
    // cases would still show here.
    EXPECT_EQ(machineWear(), 40);
    EXPECT_EQ(stored(kSpanner), 2);
}

TEST_F(RecoveryServerTest, AnAdvertisementRepairsInFull)
{
    wearMachine(40);
    EXPECT_EQ(resultOf(ask("system_objs/raise_sys_obj_durability_with_ad", "1001,7022,29,0")), "1");
    // The wear goes from 40 to 0, where a single spanner would have left 10.
    EXPECT_EQ(machineWear(), 0);
    EXPECT_EQ(resultOf(ask("system_objs/raise_sys_obj_durability_with_ad", "1001,8001,62,0")), "1");
    EXPECT_EQ(buildingWear(8001), "0");
    EXPECT_EQ(stored(kSpanner), 2) << "no item is taken";
    EXPECT_EQ(resultOf(ask("system_objs/raise_sys_obj_durability_with_ad", "1001,9999,62,0")), "-1");
}

TEST_F(RecoveryServerTest, TheManagersHpRisesByTheItemsAmount)
{
    ASSERT_EQ(player("HP"), "40");
    const std::string answer = ask("cafe/charge_cafe_hp", "1001,9,35,1");
    EXPECT_NE(answer.find(R"(<CHP CHP="10" />)"), std::string::npos) << answer;
    EXPECT_EQ(player("HP"), "50");
    EXPECT_EQ(stored(kTonic), 2);
    // The spanner is in storage at this point, so -1 speaks about the kind of item and not about
    // stock. The next line is the opposite case, a fitting item that is not held, with -3.
    EXPECT_EQ(resultOf(ask("cafe/charge_cafe_hp", "1001,9,27,2")), "-1") << "a repair item gives no HP";
    EXPECT_EQ(resultOf(ask("cafe/charge_cafe_hp", "1001,9,35,0")), "-3") << "no elixir held";
    EXPECT_EQ(player("HP"), "50");

    const std::string ad = ask("cafe/charge_cafe_hp_with_ad", "1001");
    EXPECT_EQ(resultOf(ad), "1");
    EXPECT_NE(attribute(ad, "CHP"), "none") << ad;
    // Only a rise above 50 is required; the size of the advertisement's gain is left open. stoi
    // throws if the read found no number, and that fails the test too.
    EXPECT_GT(std::stoi(player("HP")), 50);
}

TEST_F(RecoveryServerTest, APetsHpRisesUpToItsKindsMaximum)
{
    // 305 is a cat_b (kind 102, HP 120) at 70.
    ASSERT_EQ(petAttribute(305, "Hp"), "70");
    // The answer carries the HP after the charge, not the gain: 70 plus 10 gives 80.
    const std::string tonic = ask("pet/charge_pet_hp", "1001,305,9,35,1");
    EXPECT_NE(tonic.find(R"(<PHP HP="80" />)"), std::string::npos) << tonic;
    EXPECT_EQ(petAttribute(305, "Hp"), "80");
    const std::string feast = ask("pet/charge_pet_hp", "1001,305,9,35,2");
    // 80 plus 250 would be 330, but the kind's maximum holds it at 120. The feast is used up all
    // the same.
    EXPECT_NE(feast.find(R"(<PHP HP="120" />)"), std::string::npos) << feast;
    EXPECT_EQ(stored(kTonic), 2);
    EXPECT_EQ(stored(kFeast), 0);
    EXPECT_EQ(resultOf(ask("pet/charge_pet_hp", "1001,305,9,35,2")), "-3") << "the feast is used up";
    EXPECT_EQ(resultOf(ask("pet/charge_pet_hp", "1001,999,9,35,1")), "-1") << "no such pet";
    // The refused charge for pet 999 named a tonic that is in storage, so the unchanged count
    // shows that a refusal costs nothing.
    EXPECT_EQ(stored(kTonic), 2);

    // 301 is a cat_a (kind 101, HP 100) at 80.
    EXPECT_NE(ask("pet/charge_pet_hp_with_ad", "1001,301").find(R"(<PHP HP="100" />)"), std::string::npos);
    EXPECT_EQ(petAttribute(301, "Hp"), "100");
}

TEST_F(RecoveryServerTest, ADyeDrawsAColourOfItsFrameThatThePartDoesNotWear)
{
    // 303 wears colour 5 on part 2; frame 3 gives 3, 4 and 2.
    const std::string dye = ask("pet_salon/dye_pet_part_with_mat", "1001,303,2,9,39,3");
    // IDX is the colour drawn, and the same 3 must then show on part 2 alone, with part 1 still at
    // 0.
    EXPECT_NE(dye.find(R"(<PetDye IDX="3" />)"), std::string::npos) << dye;
    EXPECT_EQ(petAttribute(303, "C2"), "3");
    EXPECT_EQ(petAttribute(303, "C1"), "0");
    EXPECT_EQ(stored(R"(T="9" S="39" F="3")"), 0);
    // The only dye of frame 3 is gone by now. Part 4 and pet 999 still answer -1 and not -3, so
    // those checks take precedence over the stock check. The tonic is held, so its -1 is about not
    // being a dye.
    const struct {
        const char* what;
        const char* p;
        const char* result;
    } refused[] = {
        {"the dye is used up", "1001,303,2,9,39,3", "-3"},
        {"no free dye (DCP 0)", "1001,303,1,9,39,0", "-3"},
        {"part 4", "1001,303,4,9,39,3", "-1"},
        {"not a dye", "1001,303,1,9,35,1", "-1"},
        {"no such pet", "1001,999,1,9,39,3", "-1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(ask("pet_salon/dye_pet_part_with_mat", c.p)), c.result);
    }
    EXPECT_EQ(petAttribute(303, "C2"), "3");
    EXPECT_EQ(petAttribute(303, "C1"), "0");
}

TEST_F(RecoveryServerTest, AFreeDyeSpendsTheFreeCount)
{
    auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe.has_value());
    // Frame 0 is the free dye, paid from the player's DCP count and not from storage. With a count
    // of 0 the same frame was refused with -3 in the test above.
    cafe->player.set("DCP", std::int64_t{1});
    server.setCafeState(1001, *cafe);
    const std::string dye = ask("pet_salon/dye_pet_part_with_mat", "1001,301,1,9,39,0");
    EXPECT_EQ(resultOf(dye), "1") << dye;
    EXPECT_NE(attribute(dye, "DCP"), "none") << "the answer carries the player record: " << dye;
    // One free dye was granted and one used, so the count is back at 0.
    EXPECT_EQ(player("DCP"), "0");
    EXPECT_EQ(petAttribute(301, "C1"), "6");
}

TEST_F(RecoveryServerTest, BuyingDyesPaysGoldAndFillsStorage)
{
    // Frame 3 costs 150 gold, frame 7 350; the sample player holds 12500.
    const std::string bought = ask("pet_salon/buy_pet_dye_mat", "1001,9#39#3#2^9#39#7#1");
    EXPECT_EQ(resultOf(bought), "1") << bought;
    // Entries are separated by ^ and their fields by #: type, subtype, frame, count. Two at 150
    // and one at 350 cost 650, and 12500 less 650 is 11850.
    EXPECT_EQ(player("G"), "11850");
    // The two bought are added to the one SetUp put there.
    EXPECT_EQ(stored(R"(T="9" S="39" F="3")"), 3);
    EXPECT_EQ(stored(R"(T="9" S="39" F="7")"), 1);
    // Malformed entries answer -1 and a lack of gold -2, so the last case must be well formed to
    // reach the price check.
    const struct {
        const char* what;
        const char* items;
        const char* result;
    } refused[] = {
        {"an empty item text", "", "-1"},
        {"a count of 0", "9#39#4#0", "-1"},
        {"not a dye", "9#35#1#1", "-1"},
        {"a broken entry", "9#39#4", "-1"},
        {"more than the gold held", "9#39#10#100", "-2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(ask("pet_salon/buy_pet_dye_mat", std::string("1001,") + c.items)), c.result);
    }
    EXPECT_EQ(player("G"), "11850");
    // Both the entry with a count of 0 and the one without a count name frame 4, so neither may
    // have left a dye behind.
    EXPECT_EQ(stored(R"(T="9" S="39" F="4")"), 0);
}

} // namespace
