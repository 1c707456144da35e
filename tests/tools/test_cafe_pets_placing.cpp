// The local game server's pet taken out of the inventory onto the map and the tutorial progress
// a pet tap saves, over real HTTP: what the cafe holds afterwards, what the reads show, and the
// malformed requests that change nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/CommandReply.h"
#include "server/LocalGameServer.h"

using testserver::CafeSnapshot;
using testserver::XmlRecord;

namespace {

// The fixed clock lets replies be compared as whole strings: the timestamp and the CT of a placed
// pet both come out as this number.
constexpr std::int64_t kClock = 1700000000;
const char* const kInsert = "pet/insert_incafe_pet_from_inven";
const char* const kReset = "cafe/reset_tutorial";

// Two pets with a gap between PID 11 and 14. The placing test expects 15 next, so the index
// follows the highest one held and does not fill 12 or 13.
const std::string kPets = R"(<RSLT Result="1" timestamp="{{timestamp}}"><CharacterMgr>
<PI PID="11" X="6" Y="9" K="101" PN="TW9tbw==" L="2" S="2" />
<PI PID="14" X="3" Y="8" K="102" PN="S2l0" L="4" S="2" />
</CharacterMgr></RSLT>)";
// TQI starts at 14 so that a saved 24 is visibly a change. None of the other fields the tutorial
// test writes are here, so a value found in them later comes from the request.
const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" G="500" TQI="14" /></User></RSLT>)";

// Gives the Result as text, sign included, and "none" when the body has no such element, so a
// broken reply cannot pass for a refusal with "-1".
std::string resultOf(const std::string& body)
{
    std::smatch m;
    // The raw string needs its own delimiter because the pattern itself contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// The 17 fields: cafe, looks mark, kind, tile, name, kind again, level, EXP, breed time, errand,
// character, skill, grace, charming, loyalty, bonus points.
std::string insertP(const std::string& mark, const std::string& kind, const std::string& name,
                    const std::string& kindAgain, const std::string& level = "3")
{
    // The name is joined in unescaped, so a comma inside it adds a field; one of the malformed
    // cases relies on that. The fixed values return in the placing test: tile 12,8 as X and Y, 40
    // as E, 5 as SB and the last 1 as BS.
    return "1001," + mark + "," + kind + ",12,8," + name + "," + kindAgain + "," + level + ",40,600,0,7,5,6,7,20,1";
}

class CafePetsPlacingTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/pet/get_pets.xml", kPets}, {"answers/cafe/get_cafe.xml", kPlayer}, {"ObjectData.csv", "name,type,subtype,spriteframe\n"}},
                    kClock);
    }
    std::string body(const std::string& key, const std::string& p)
    {
        // A refused command still answers HTTP 200 and carries its refusal in Result. The check is
        // an EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        const auto reply = send(key, p);
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
};

TEST_F(CafePetsPlacingTest, AnInventoryPetJoinsTheCafeUnderTheNextIndexAndShowsInTheList)
{
    const std::string answer = body(kInsert, insertP("3", "201", "Bo Bi", "201"));
    EXPECT_EQ(answer, testserver::reply(1, kClock, R"(<PetInfo PetId="15" CT="1700000000" />)"));
    const CafeSnapshot s = held();
    ASSERT_EQ(s.pets.size(), 3u);
    const XmlRecord* pet = s.pet(15);
    // Fatal, since the lines below dereference the pointer.
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->text("X"), "12");
    EXPECT_EQ(pet->text("Y"), "8");
    EXPECT_EQ(pet->text("K"), "201");
    // The request carries the name as plain text, while the record holds it in base64.
    EXPECT_EQ(pet->text("PN"), testserver::base64("Bo Bi"));
    EXPECT_EQ(pet->text("L"), "3");
    EXPECT_EQ(pet->text("E"), "40");
    EXPECT_EQ(pet->text("SB"), "5");
    EXPECT_EQ(pet->text("BS"), "1");
    EXPECT_EQ(pet->text("LX"), "1111") << "mark 3: the pet's own looks";
    EXPECT_NE(body("pet/get_pets", "1001").find(R"(PID="15")"), std::string::npos);

    // A baby with random looks takes the index after that.
    ASSERT_EQ(body(kInsert, insertP("1", "101", "Mo", "101", "0")),
              testserver::reply(1, kClock, R"(<PetInfo PetId="16" CT="1700000000" />)"));
    const CafeSnapshot after = held();
    const XmlRecord* baby = after.pet(16);
    ASSERT_NE(baby, nullptr);
    // S is not among the fields sent; for this level 0 pet the server is expected to set it to 5.
    // Mark 1 gives LX 0000, against 1111 for mark 3 above.
    EXPECT_EQ(baby->text("S"), "5");
    EXPECT_EQ(baby->text("LX"), "0000");
}

TEST_F(CafePetsPlacingTest, MalformedInventoryPlacementsAreRefusedAndChangeNothing)
{
    // Seeding first means the expected count of 2 does not depend on a refused request having
    // created the cafe.
    server->seedCafe(1001);
    // Each case departs from a valid request in one way. "Mo,Bo" makes 18 fields and puts "Bo"
    // where the second kind belongs; the last case stops before the bonus points.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a looks mark other than 1 or 3", insertP("2", "101", "Mo", "101")},
        {"two different kinds", insertP("1", "101", "Mo", "102")},
        {"a negative level", insertP("1", "101", "Mo", "101", "-1")},
        {"a comma in the name shifts the fields", insertP("1", "101", "Mo,Bo", "101")},
        {"a field that is no number", insertP("1", "cat", "Mo", "101")},
        {"sixteen fields", "1001,1,101,12,8,Mo,101,3,40,600,0,7,5,6,7,20"},
    };
    for (const auto& [name, p] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resultOf(body(kInsert, p)), "-1");
        EXPECT_EQ(held().pets.size(), 2u);
    }
}

TEST_F(CafePetsPlacingTest, TheTutorialResetKeepsEachLinesQuestInThePlayerRecord)
{
    const std::string answer = body(kReset, "1001,0,24");
    EXPECT_EQ(resultOf(answer), "1");
    EXPECT_NE(answer.find(R"(TQI="24")"), std::string::npos) << "the answer brings the record";
    EXPECT_EQ(held().player.text("TQI"), "24");
    EXPECT_NE(body("cafe/get_cafe", "1001").find(R"(TQI="24")"), std::string::npos);

    // Every other line has its field, but type 9; a later get_cafe shows them.
    const struct {
        const char* type;
        const char* field;
    } lines[] = {{"1", "SLQI"}, {"2", "SPQI"}, {"3", "BQI"},  {"4", "MQI"},  {"5", "EQI"},  {"6", "SGQI"}, {"7", "DSQI"},
                 {"8", "VC"},   {"10", "AUT"}, {"11", "SHT"}, {"12", "USQI"}, {"13", "HTQI"}};
    // Each line is saved and then checked twice, in the held state and in a fresh read, so a value
    // that is stored but not shown would fail too.
    for (const auto& line : lines) {
        SCOPED_TRACE(line.field);
        EXPECT_EQ(resultOf(body(kReset, std::string("1001,") + line.type + ",5")), "1");
        EXPECT_EQ(held().player.text(line.field), "5");
        EXPECT_NE(body("cafe/get_cafe", "1001").find(std::string(line.field) + "=\"5\""), std::string::npos);
    }
    // Types 9 and 14 are accepted with Result 1 although the table above has no field for them,
    // and TQI must stay at 24.
    EXPECT_EQ(resultOf(body(kReset, "1001,9,5")), "1");
    EXPECT_EQ(resultOf(body(kReset, "1001,14,5")), "1");
    EXPECT_EQ(held().player.text("TQI"), "24");
    // A negative index and a short request are refused.
    EXPECT_EQ(resultOf(body(kReset, "1001,0,-2")), "-1");
    EXPECT_EQ(resultOf(body(kReset, "1001,0")), "-1");
    EXPECT_EQ(held().player.text("TQI"), "24");
}

} // namespace
