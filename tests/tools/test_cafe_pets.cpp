// The pets the local game server keeps per cafe: seeded from the pet list, changed by the pet
// commands and read back through pet/get_pets, over real HTTP.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using testserver::CafeSnapshot;
using testserver::LocalGameServer;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kRefused = R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)";

// 11 a grown pet short of a level, 12 a baby whose first care step is done, 13 out on an errand
// and out of energy. An attribute the server does not know rides along.
const std::string kPets = R"(<?xml version="1.0" encoding="UTF-8"?>
<RSLT Result="1" timestamp="{{timestamp}}">
  <CharacterMgr>
    <PI PID="11" X="6" Y="9" K="101" PN="TW9tbw==" RE="0" L="2" E="85" PR="30" CK="0" S="2" Hp="50" LY="7" SL="2" GL="3" CL="4" BS="1" AT="0000" Note="a &amp; b" />
    <PI PID="12" X="12" Y="8" K="201" PN="Qm8=" RE="0" L="0" E="0" S="5" Hp="40" LY="2" BS="0" CC="001" BT="1600000000" />
    <PI PID="13" X="3" Y="8" K="101" PN="S2l0" RE="1" L="4" E="98" S="2" Hp="0" LY="9" BS="2" />
  </CharacterMgr>
</RSLT>
)";

// 601 and 604 pet toys, 602 a sofa (a type 2 row without a play time), 603 a table; 601 plays
// until 100 s after the clock.
const std::string kObjects = R"(<RSLT Result="1" timestamp="{{timestamp}}"><ObjectMgr>
<OBI OID="601" X="2" Y="2" T="2" S="1" F="0" GAT="1700000100" />
<OBI OID="602" X="4" Y="2" T="2" S="2" F="0" GAT="0" />
<OBI OID="603" X="6" Y="2" T="10" S="1" F="0" />
<OBI OID="604" X="8" Y="2" T="2" S="1" F="0" GAT="0" />
</ObjectMgr></RSLT>)";

const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" G="500" LLT="1" /></User></RSLT>)";

const std::string kTable = "name,type,subtype,spriteframe,chargetime,BasicQueue\n"
                           "ball,2,1,0,600,3\n"
                           "sofa,2,2,0,0,0\n"
                           "table,10,1,0,0,0\n";

std::string filled(const std::string& text, std::int64_t clock)
{
    return std::regex_replace(text, std::regex(R"(\{\{timestamp\}\})"), std::to_string(clock));
}

std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

bool sameRecords(const std::vector<XmlRecord>& a, const std::vector<XmlRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].attributes != b[i].attributes)
            return false;
    return true;
}

XmlRecord pet(std::vector<std::pair<std::string, std::string>> attributes)
{
    XmlRecord r;
    r.attributes = std::move(attributes);
    return r;
}

class CafePetsTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/pet/get_pets.xml", kPets},
                     {"answers/incafe_objs/get_incafe_objs_with_compress.xml", kObjects},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", kTable}},
                    kClock);
    }
    std::string body(const std::string& key, const std::string& p)
    {
        const auto reply = send(key, p);
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
    // A cafe holding only these pets, the fixture's objects and a player record with this LLT.
    void holdPets(std::vector<XmlRecord> pets, std::int64_t lastTalk = 1)
    {
        server->seedCafe(1001);
        CafeSnapshot s = held();
        s.pets = std::move(pets);
        s.player.set("LLT", lastTalk);
        server->setCafeState(1001, s);
    }
};

TEST_F(CafePetsTest, PetsAreSeededAsWrittenAndTheListIsTheFileUntilAPetChanges)
{
    EXPECT_EQ(body("pet/get_pets", "1001"), filled(kPets, kClock));
    EXPECT_FALSE(server->cafeState(1001).has_value()) << "reading the list meets no cafe";

    // Met by another command, the cafe holds every PI as written; its list is still the file,
    // read as it stands now.
    ASSERT_EQ(resultOf(body("incafe_objs/go_attraction_objs", "1001,603,1,0")), "1");
    const CafeSnapshot s = held();
    ASSERT_EQ(s.pets.size(), 3u);
    ASSERT_NE(s.pet(11), nullptr);
    EXPECT_EQ(s.pet(11)->text("Note"), "a & b");
    EXPECT_EQ(s.pet(11)->attributes.size(), 19u);
    EXPECT_EQ(s.pet(12)->text("CC"), "001");
    EXPECT_EQ(s.pet(99), nullptr);
    write("answers/pet/get_pets.xml", R"(<RSLT Result="1"><CharacterMgr/></RSLT>)");
    EXPECT_EQ(body("pet/get_pets", "1001"), R"(<RSLT Result="1"><CharacterMgr/></RSLT>)");

    // Once a pet moved, the list is the state's, every attribute kept.
    ASSERT_EQ(resultOf(body("pet/update_pet", "1001,12,3,4")), "1");
    const std::string list = body("pet/get_pets", "1001");
    EXPECT_NE(list.find(R"(<RSLT Result="1" timestamp="1700000000">)"), std::string::npos) << list;
    EXPECT_NE(list.find("<CharacterMgr>"), std::string::npos) << list;
    EXPECT_NE(list.find(R"(Hp="50" LY="7" SL="2" GL="3" CL="4" BS="1" AT="0000" Note="a &amp; b" />)"), std::string::npos)
        << list;
    EXPECT_NE(list.find(R"(<PI PID="12" X="3" Y="4" K="201")"), std::string::npos) << list;
    EXPECT_EQ(testserver::readElements(list, "PI").size(), 3u);
}

TEST(CafePetsServedFile, TheServedCafeHoldsThePetsOfItsFile)
{
    LocalGameServer served(LocalGameServer::defaultAnswerFolder());
    ASSERT_TRUE(served.start());
    served.setClock(kClock);
    served.seedCafe(1001);
    std::ifstream in(LocalGameServer::defaultAnswerFolder() / "pet" / "get_pets.xml", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<XmlRecord> written = testserver::readElements(filled(file, kClock), "PI");
    ASSERT_FALSE(written.empty());
    const auto s = served.cafeState(1001);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(sameRecords(s->pets, written));
    for (std::int64_t index : {301, 302, 303, 304, 305})
        EXPECT_NE(s->pet(index), nullptr) << index;
}

TEST_F(CafePetsTest, APetsLifeThroughTheCommandsShowsInTheList)
{
    // Placed: an index above every held one, the name Base64, a grown pet of plain looks.
    const std::string made = body("pet/create_pet", "1001,0,4,5,Momo,101,");
    EXPECT_EQ(made, R"(<RSLT Result="1" timestamp="1700000000"><PetInfo PetId="14" CT="1700000000" CareKind="1" Looks="0000" /></RSLT>)");
    std::string list = body("pet/get_pets", "1001");
    EXPECT_NE(list.find(R"(<PI PID="14" X="4" Y="5" K="101" PN="TW9tbw==" RE="0" L="1" E="0" CK="1" S="2" IVI="0" Hp="100" LY="0" AT="0000" LX="0000" CC="" />)"),
              std::string::npos)
        << list;

    // Moved, then cared for twice: 85 + 10 stays at level 2, + 10 more reaches level 3.
    ASSERT_EQ(resultOf(body("pet/update_pet", "1001,14,8,9")), "1");
    EXPECT_NE(body("pet/care_pet", "1001,11,6,9 ").find(R"(<PetCareInfo CareKind="1" PetLevel="2" />)"), std::string::npos);
    EXPECT_NE(body("pet/care_pet", "1001,11,6,9 ").find(R"(<PetCareInfo CareKind="1" PetLevel="3" />)"), std::string::npos);
    list = body("pet/get_pets", "1001");
    EXPECT_NE(list.find(R"(<PI PID="14" X="8" Y="9")"), std::string::npos) << list;
    EXPECT_NE(list.find(R"(<PI PID="11" X="6" Y="9" K="101" PN="TW9tbw==" RE="0" L="3" E="5" PR="30" CK="1")"), std::string::npos)
        << list;

    // Fed with ribbons: the answer starts its errand clock now.
    EXPECT_NE(body("pet/feed_pet_with_ribbon", "1001,11,6,9,101").find(R"(<Feed utime="1700000000" State="2" />)"),
              std::string::npos);

    // Sold: the list no longer has it, and the next index still goes above the others.
    ASSERT_EQ(resultOf(body("pet/delete_pet", "1001,11")), "1");
    list = body("pet/get_pets", "1001");
    EXPECT_EQ(list.find(R"(PID="11")"), std::string::npos) << list;
    EXPECT_EQ(testserver::readElements(list, "PI").size(), 3u);
    EXPECT_NE(body("pet/create_pet", "1001,1,2,2,A&B <x>,102,0102").find(R"(PetId="15" CT="1700000000" CareKind="1" Looks="0102")"),
              std::string::npos);
    ASSERT_NE(held().pet(15), nullptr);
    EXPECT_EQ(held().pet(15)->text("PN"), "QSZCIDx4Pg==");
    EXPECT_EQ(held().pet(15)->text("LX"), "0102");
    EXPECT_EQ(held().pet(15)->text("AT"), "0000") << "the looks are not the ready flags";
}

struct Step {
    std::string key;
    std::string p;
    std::string result;
};

TEST_F(CafePetsTest, MalformedRequestsAndPetsThatCannotDoItAreRefusedAndChangeNothing)
{
    server->seedCafe(1001);
    const CafeSnapshot before = held();
    const Step cases[] = {
        {"pet/create_pet", "1001,0,4,5,Momo,101", "-1"},       // a field short
        {"pet/create_pet", "1001,0,4,5,Momo,101,,9", "-1"},    // one too many
        {"pet/create_pet", "1001,0,x,5,Momo,101,", "-1"},
        {"pet/create_pet", "1001,0,4,5,Momo,cat,", "-1"},
        {"pet/create_pet", "0,0,4,5,Momo,101,", "-1"},
        {"pet/create_pet", "1001,0,4,5,Momo,101,01a2", "-1"},  // looks are digits
        {"pet/update_pet", "1001,99,1,1", "-1"},
        {"pet/update_pet", "1001,11,1.5,1", "-1"},
        {"pet/update_pet", "1001,11,1", "-1"},
        {"pet/delete_pet", "1001,99", "-1"},
        {"pet/delete_pet", "1001,13", "-6"},                   // on an errand
        {"pet/care_pet", "1001,99,1,1 ", "-1"},
        {"pet/care_pet", "1001,11,a,1 ", "-1"},
        {"pet/care_pet", "-3,11,1,1 ", "-1"},
        {"pet/go_sleeping_pet", "1001,99,0,0", "-1"},
        {"pet/go_sleeping_pet", "1001,11,2,0", "-1"},
        {"pet/go_adult_pet", "1001,11,1,1,101", "-1"},         // grown already
        {"pet/go_adult_pet", "1001,12,1,1", "-1"},
        {"pet/care_baby_pet", "1001,11,1,1,101,0", "-1"},      // no baby
        {"pet/care_baby_pet", "1001,12,1,1,201", "-1"},
        {"pet/care_baby_pet", "1001,99,1,1,201,1", "-1"},
        {"pet/feed_pet_with_ribbon", "1001,99,1,1,101", "-1"},
        {"pet/feed_pet_with_ribbon", "1001,12,1,1,201", "-1"},  // a baby takes baby care
        {"pet/feed_pet_with_ribbon", "1001,11,1,1", "-1"},
        {"pet/complete_errand_pet", "1001,99", "-1"},
        {"pet/complete_errand_pet", "1001,13,0", "-1"},
        {"pet/reward_bubble_for_pet", "1001,x", "-1"},
        {"pet/reward_bubble_for_pet", "1001", "-1"},
        {"pet/reward_bubble_for_pet_with_ad", "1001,99", "-1"},
        {"pettoy/go_pettoy_objs", "1001,99,604,0", "-1"},
        {"pettoy/go_pettoy_objs", "1001,11,999,0", "-1"},
        {"pettoy/go_pettoy_objs", "1001,11,602,0", "-1"},      // a sofa has no play time
        {"pettoy/go_pettoy_objs", "1001,11,603,0", "-1"},      // a table
        {"pettoy/go_pettoy_objs", "1001,11,604", "-1"},
        {"pettoy/go_pettoy_objs", "1001,13,604,0", "-6"},      // no energy left
    };
    for (const Step& c : cases) {
        SCOPED_TRACE(c.key + " [" + c.p + "]");
        const std::string answer = body(c.key, c.p);
        EXPECT_EQ(resultOf(answer), c.result) << answer;
        if (c.result == "-1") {
            EXPECT_EQ(answer, kRefused);
        }
    }
    const CafeSnapshot after = held();
    EXPECT_TRUE(sameRecords(after.pets, before.pets));
    EXPECT_TRUE(sameRecords(after.objects, before.objects));
    EXPECT_EQ(after.player.attributes, before.player.attributes);
    EXPECT_EQ(body("pet/get_pets", "1001"), filled(kPets, kClock)) << "no refusal changed a pet";
    EXPECT_FALSE(server->cafeState(-3).has_value());
}

TEST_F(CafePetsTest, BabyCareSetsTheFirstOpenStepCountedFromTheEnd)
{
    const struct {
        const char* before; // the care text; nullptr for none
        const char* after;
    } cases[] = {
        {nullptr, "1"}, {"", "1"}, {"0", "1"}, {"001", "011"}, {"10", "11"}, {"0101", "0111"}, {"0110", "0111"},
        {"111", "111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "none");
        std::vector<std::pair<std::string, std::string>> baby = {{"PID", "21"}, {"L", "0"}, {"S", "5"}, {"Hp", "30"}, {"LY", "4"}};
        if (c.before)
            baby.emplace_back("CC", c.before);
        holdPets({pet(baby)});
        const std::string answer = body("pet/care_baby_pet", "1001,21,3,3,201,0");
        EXPECT_EQ(answer, std::string(R"(<RSLT Result="1" timestamp="1700000000"><CareBabyPet Rst=")") + c.after +
                              R"(" PLy="5" PHp="30" UT="1700000000" /></RSLT>)");
        ASSERT_NE(held().pet(21), nullptr);
        EXPECT_EQ(held().pet(21)->text("CC"), c.after);
        EXPECT_EQ(held().pet(21)->number("BT"), kClock);
    }
}

TEST_F(CafePetsTest, OnlyABabyGrowsUpAndAGrownPetTakesNoMoreBabyCare)
{
    const struct {
        const char* level;
        const char* state;
        const char* result;
    } cases[] = {{"0", "5", "1"}, {"0", "2", "1"}, {"3", "5", "1"}, {"3", "2", "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + "/" + c.state);
        holdPets({pet({{"PID", "21"}, {"L", c.level}, {"S", c.state}, {"Hp", "35"}})});
        const std::string answer = body("pet/go_adult_pet", "1001,21,3,3,201");
        EXPECT_EQ(resultOf(answer), c.result) << answer;
        if (std::string(c.result) == "1") {
            EXPECT_NE(answer.find(R"(<GoAdultPet State="2" Hp="35" />)"), std::string::npos) << answer;
        }
        EXPECT_EQ(held().pet(21)->number("L"), std::string(c.result) == "1" ? 1 : 3);
    }

    // The sample baby: two steps to go, a step with nothing left open, then grown for good.
    server->resetCafes();
    for (const char* rst : {"011", "111", "111"})
        EXPECT_NE(body("pet/care_baby_pet", "1001,12,12,8,201,1").find(std::string("Rst=\"") + rst + "\""), std::string::npos)
            << rst;
    EXPECT_EQ(held().pet(12)->number("LY"), 5);
    EXPECT_EQ(resultOf(body("pet/go_adult_pet", "1001,12,12,8,201")), "1");
    EXPECT_EQ(held().pet(12)->number("S"), 2);
    EXPECT_EQ(body("pet/care_baby_pet", "1001,12,12,8,201,0"), kRefused);
    EXPECT_EQ(body("pet/go_adult_pet", "1001,12,12,8,201"), kRefused);
    EXPECT_NE(body("pet/get_pets", "1001").find(R"(<PI PID="12" X="12" Y="8" K="201" PN="Qm8=" RE="0" L="1" E="0" S="2" Hp="40" LY="5" BS="0" CC="111" BT="1700000000" />)"),
              std::string::npos);
}

TEST_F(CafePetsTest, AnErrandEndsOnceAndAWokenPetReportsItsEnergy)
{
    // 98 + 5 rises a level; the pet may be sold once back.
    EXPECT_EQ(body("pet/complete_errand_pet", "1001,13"),
              R"(<RSLT Result="1" timestamp="1700000000"><Errand State="2" BS="2" PLv="5" PHp="0" PExp="5" UExp="10" RCount="1" PRate="3" /></RSLT>)");
    EXPECT_EQ(held().pet(13)->number("RE"), 0);
    EXPECT_EQ(resultOf(body("pet/delete_pet", "1001,13")), "1");

    EXPECT_EQ(body("pet/go_sleeping_pet", "1001,11,0,0"),
              R"(<RSLT Result="1" timestamp="1700000000"><Sleeping PHp="50" PUpHp="20" /></RSLT>)");
    EXPECT_EQ(body("pet/go_sleeping_pet", "1001,11,1,0"), R"(<RSLT Result="1" timestamp="1700000000"> </RSLT>)");
    // A bed or toy named by its id is the object's word, whatever the pet.
    EXPECT_EQ(resultOf(body("pet/go_sleeping_pet", "1001,99,1,602")), "1");
    EXPECT_EQ(resultOf(body("pet/go_sleeping_pet", "1001,11,1,999")), "-1");
}

TEST_F(CafePetsTest, APlayingToyTurnsPetsAwayUntilItsTimeEnds)
{
    // Playing until 100 s from now: refused with the end of its play, nothing changed.
    EXPECT_EQ(body("pettoy/go_pettoy_objs", "1001,11,601,0"),
              R"(<RSLT Result="-4" timestamp="1700000000"><PTOY CGT="1700000100" /></RSLT>)");
    EXPECT_EQ(held().pet(11)->number("Hp"), 50);

    // At its end the toy takes the pet: a play of 600 s, 3 points (85 + 3), 10 energy.
    server->setClock(kClock + 100);
    EXPECT_EQ(body("pettoy/go_pettoy_objs", "1001,11,601,1"),
              R"(<RSLT Result="1" timestamp="1700000100"><Pettoy PLv="2" PExp="3" BS="1" CT="1700000700" PRate="88" SK="2" GL="3" CH="4" Loyal="7" /></RSLT>)");
    const CafeSnapshot s = held();
    EXPECT_EQ(s.object(601)->number("GAT"), kClock + 700);
    EXPECT_EQ(s.pet(11)->number("Hp"), 40);
    EXPECT_EQ(s.pet(11)->number("POID"), 601);
    EXPECT_NE(body("incafe_objs/get_incafe_objs_with_compress", "1001").find(R"(<OBI OID="601" X="2" Y="2" T="2" S="1" F="0" GAT="1700000700" />)"),
              std::string::npos);

    // Now playing again. The other toy takes a pet of little energy, which stops at 0, and
    // whose points carry into a level.
    EXPECT_EQ(resultOf(body("pettoy/go_pettoy_objs", "1001,12,601,0")), "-4");
    holdPets({pet({{"PID", "21"}, {"L", "1"}, {"E", "99"}, {"Hp", "4"}})});
    EXPECT_NE(body("pettoy/go_pettoy_objs", "1001,21,604,0").find(R"(<Pettoy PLv="2" PExp="3")"), std::string::npos);
    EXPECT_EQ(held().pet(21)->number("Hp"), 0);
    EXPECT_EQ(held().pet(21)->number("E"), 2);
    EXPECT_EQ(resultOf(body("pettoy/go_pettoy_objs", "1001,21,604,0")), "-4");
    server->setClock(kClock + 100 + 600);
    EXPECT_EQ(resultOf(body("pettoy/go_pettoy_objs", "1001,21,604,0")), "-6") << "no energy left";
    EXPECT_EQ(held().object(604)->number("GAT"), kClock + 700) << "a pet without energy does not start the toy";
}

TEST_F(CafePetsTest, TalkRewardsWaitACoolTimeOfAMinuteOnTheSignedClock)
{
    const struct {
        std::int64_t lastAgo; // seconds before the clock of the last reward
        const char* result;
    } cases[] = {{kClock - 1, "1"}, {60, "1"}, {59, "-3"}, {0, "-3"}, {-3600, "-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastAgo);
        for (const Step& ask : {Step{"pet/reward_bubble_for_pet", "1001,0", c.result},
                                Step{"pet/reward_bubble_for_pet_with_ad", "1001,11", c.result}}) {
            SCOPED_TRACE(ask.key);
            holdPets({pet({{"PID", "11"}, {"L", "4"}, {"BS", "2"}, {"PR", "61"}})}, kClock - c.lastAgo);
            EXPECT_EQ(resultOf(body(ask.key, ask.p)), ask.result);
            EXPECT_EQ(held().player.number("LLT"), ask.result == "1" ? kClock : kClock - c.lastAgo);
        }
    }

    // The reward writes its time into the player record the cafe read shows; the next waits.
    server->resetCafes();
    EXPECT_EQ(body("pet/reward_bubble_for_pet", "1001,0"),
              R"(<RSLT Result="1" timestamp="1700000000"><RBFP RT="G" CNT="50" CT="60" PE="0" PL="0" BS="0" PR="0" /></RSLT>)");
    EXPECT_NE(body("cafe/get_cafe", "1001").find(R"(<UD CID="1001" G="500" LLT="1700000000" />)"), std::string::npos);
    server->setClock(kClock + 59);
    EXPECT_EQ(resultOf(body("pet/reward_bubble_for_pet_with_ad", "1001,11")), "-3");
    server->setClock(kClock + 60);
    EXPECT_EQ(body("pet/reward_bubble_for_pet_with_ad", "1001,11"),
              R"(<RSLT Result="1" timestamp="1700000060"><RBFP CT="60" PE="3" PL="2" BS="1" PR="30" /></RSLT>)");
    EXPECT_EQ(held().player.number("LLT"), kClock + 60);
}

} // namespace
