// The pet info commands of the local game server over real HTTP: a held stat point spent, the
// salon upgrade to the next kind of a line with its price, and a rename kept as typed.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TempAnswerServer.h"
#include "server/CommandReply.h"

using testserver::CafeSnapshot;
using testserver::XmlRecord;

namespace {

// Starts a server on a small set of answer files and a pet kind table written for these tests,
// then spends stat points, upgrades and renames pets over HTTP. Replies are checked by their
// Result code, while most effects are read straight from the cafe state the server holds. The rows
// of a case table run against one cafe without a reset, so each row starts from what the rows
// before it left. Reordering them changes the expected values.
constexpr std::int64_t kClock = 1700000000;

// 21 holds two stat points at level 5; 22 none at level 2; 23 a grade-1 pet at the end of its
// line; 24 a pet whose upgrade is paid in cash, 25 one that is free.
const std::string kPets = R"(<RSLT Result="1" timestamp="{{timestamp}}"><CharacterMgr>
<PI PID="21" X="6" Y="9" K="611" PN="TWltaQ==" L="5" SL="1" GL="2" CL="3" BS="2" />
<PI PID="22" X="7" Y="9" K="611" PN="Qm8=" L="2" SL="1" GL="1" CL="1" BS="0" />
<PI PID="23" X="8" Y="9" K="612" PN="S2l0" L="9" BS="0" />
<PI PID="24" X="9" Y="9" K="711" PN="Q2FzaA==" L="5" BS="0" />
<PI PID="25" X="10" Y="9" K="811" PN="RnJlZQ==" L="1" BS="0" />
</CharacterMgr></RSLT>)";

const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" G="500" C="50" /></User></RSLT>)";

// Lines 611-612 (gold), 711-712 (cash), 811-812 (free).
const std::string kKinds = "Kind,isRare,BasicLoyal,ClassCost,CostKind\n"
                           "611,0,5,100,2\n"
                           "612,1,8,300,2\n"
                           "711,0,5,30,1\n"
                           "712,1,8,0,1\n"
                           "811,0,1,999,0\n"
                           "812,1,1,0,0\n";

// The code is compared as text, so a reply without the element gives "none" and fails the check
// without a conversion error.
std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

class CafePetInfoTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/pet/get_pets.xml", kPets},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", "name,type,subtype,spriteframe\n"},
                     {"PetData.csv", kKinds}},
                    kClock);
        // The path is the PetData.csv handed to startServer just above, so this has to follow that
        // call. The upgrade tests take their levels and prices from this table.
        server->setDataTable("PetData.csv", m_root / "PetData.csv");
    }
    // The status is expected to be 200 for refusals too, since they are told apart by Result
    // alone.
    std::string body(const std::string& key, const std::string& p)
    {
        const auto reply = send(key, p);
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
    // Reads the held state, not the pet list. The snapshot is a local because the record pointer
    // points into it, and a pet that is not held gives "no pet" where a null would crash.
    std::string petAttr(std::int64_t pid, const char* name)
    {
        const CafeSnapshot s = held();
        const XmlRecord* p = s.pet(pid);
        return p ? p->text(name) : "no pet";
    }
};

TEST_F(CafePetInfoTest, AStatPointRaisesItsStatUntilNoneIsHeld)
{
    // Pet 21 starts with SL 1, CL 3 and two points. The first row leaves SL 2 and one point, the
    // second CL 4 and none, which the refusals after the loop rely on.
    struct Case {
        int kind;
        const char* level;
        const char* after;
        const char* points;
    } cases[] = {{1, "SL", "2", "1"}, {3, "CL", "4", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(resultOf(body("pet/apply_pet_stat", "1001,21," + std::to_string(c.kind))), "1");
        EXPECT_EQ(petAttr(21, c.level), c.after);
        EXPECT_EQ(petAttr(21, "BS"), c.points);
    }
    // No point left, a pet that never had one, a stat kind outside 1-3, a pet not held.
    for (const char* p : {"1001,21,2", "1001,22,1", "1001,21,0", "1001,21,4", "1001,99,1"})
        EXPECT_EQ(resultOf(body("pet/apply_pet_stat", p)), "-1") << p;
    // The refused request for kind 2 came when the points had run out, so this stat keeps its
    // starting value.
    EXPECT_EQ(petAttr(21, "GL"), "2");
    EXPECT_NE(body("pet/get_pets", "1001").find(R"(SL="2" GL="2" CL="4" BS="0")"), std::string::npos);
}

TEST_F(CafePetInfoTest, TheSalonUpgradeMovesToTheNextKindAndTakesItsPrice)
{
    // Level and price come from the row of the kind being left. Pet 21 at level 5 meets the 5 of
    // 611, not the 8 of 612, and pays 500 - 100 = 400 gold. Pet 24 pays 50 - 30 = 20 cash. Pet 25
    // pays nothing although its row says 999, because its CostKind is 0. Gold and cash are running
    // balances, so each row also shows that the other currency was left alone.
    struct Case {
        const char* what;
        int pid;
        const char* kind;
        const char* gold;
        const char* cash;
    } cases[] = {
        {"gold", 21, "612", "400", "50"},
        {"cash", 24, "712", "400", "20"},
        {"free", 25, "812", "400", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = body("pet_salon/upgrade_pet_at_salon", "1001," + std::to_string(c.pid));
        EXPECT_EQ(resultOf(answer), "1");
        EXPECT_NE(answer.find(std::string("<UgradePet Kind=\"") + c.kind + "\" />"), std::string::npos) << answer;
        EXPECT_EQ(petAttr(c.pid, "K"), c.kind);
        EXPECT_EQ(held().player.text("G"), c.gold);
        EXPECT_EQ(held().player.text("C"), c.cash);
    }
}

TEST_F(CafePetInfoTest, AnUpgradeBelowTheLevelAtTheLineEndOrShortOfMoneyChangesNothing)
{
    // Pet 22 is level 2 where 611 asks for 5. Pet 23 has level 9, enough for the 8 of 612, so it
    // is refused only because no kind follows; the 711 row after it belongs to another line.
    struct Case {
        const char* what;
        std::string p;
        const char* result;
    } cases[] = {
        {"below BasicLoyal", "1001,22", "-1"},
        {"no next kind", "1001,23", "-1"},
        {"not held", "1001,99", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("pet_salon/upgrade_pet_at_salon", c.p)), c.result);
    }
    EXPECT_EQ(petAttr(22, "K"), "611");
    EXPECT_EQ(petAttr(23, "K"), "612");
    // Cash 20 does not pay 30.
    server->seedCafe(1001);
    // The snapshot is a copy: the change reaches the server only through setCafeState, which takes
    // the whole cafe back.
    CafeSnapshot s = held();
    s.player.set("C", std::int64_t{20});
    server->setCafeState(1001, s);
    // Pet 24 meets the level of 711, so money is the only obstacle, and it has its own code, -2.
    // Neither the kind nor the cash may change.
    EXPECT_EQ(resultOf(body("pet_salon/upgrade_pet_at_salon", "1001,24")), "-2");
    EXPECT_EQ(petAttr(24, "K"), "711");
    EXPECT_EQ(held().player.text("C"), "20");
}

TEST_F(CafePetInfoTest, ANameIsKeptAsTypedUnlessItHoldsABadWordOrAnotherPetHasIt)
{
    // The name is everything after the fourth comma, so a comma inside it belongs to the name. A
    // refused row expects the name of the last accepted one, which shows that the refusal wrote
    // nothing.
    struct Case {
        const char* name;
        const char* result;
        std::string kept;
    } cases[] = {
        {"a&L=x", "1", testserver::base64("a&L=x")},
        {"Mo,mo <b>", "1", testserver::base64("Mo,mo <b>")},
        {"mybadword", "-20020", testserver::base64("Mo,mo <b>")},
        {"Bo", "-20019", testserver::base64("Mo,mo <b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultOf(body("pet/update_pet_name", std::string("1001,21,6,9,") + c.name)), c.result);
        EXPECT_EQ(petAttr(21, "PN"), c.kept);
    }
    // Its own name again is no clash.
    EXPECT_EQ(resultOf(body("pet/update_pet_name", "1001,22,7,9,Bo")), "1");
    // A pet that is not held gets the general -1, not one of the two name codes.
    EXPECT_EQ(resultOf(body("pet/update_pet_name", "1001,99,7,9,Zed")), "-1");
}

} // namespace
