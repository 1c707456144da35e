// The system-object upgrade levels as the local game server keeps them per cafe: seeded from
// system_objs/get_sys_objs_info, raised one stat at a time, read back over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using servertest::element;
using servertest::resultOf;
using testserver::Fault;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;
constexpr const char* kLevels = "system_objs/get_sys_objs_info";
constexpr const char* kUpgrade = "system_objs/upgrade_sys_obj";
constexpr const char* kRibbon = "system_objs/upgrade_sys_obj_with_ribbon";

// Five attributes in all, a count the refusal test relies on. G29 starts at 0, and T69_1 and L69_1
// are missing, so raises can be tried from a zero and from an absent stat.
const std::string kSysInfo = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <!-- the bakery machine and the first smithy -->
  <SysInfo L29="1" T29="2" G29="0" E29="3" L62="2" />
</RSLT>
)";

class CafeUpgradesTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/system_objs/get_sys_objs_info.xml", kSysInfo},
                     {"ObjectData.csv", "type,subtype,spriteframe\n"}},
                    kClock);
    }
    XmlRecord levels(const std::string& cafe = "1001") { return element(body(kLevels, cafe), "SysInfo"); }
};

TEST_F(CafeUpgradesTest, TheLevelsAreTheFileUntilAnUpgradeRaisesOne)
{
    const std::string file = servertest::filled(kSysInfo, kClock);
    EXPECT_EQ(body(kLevels, "1001"), file);
    // The file is compared before and after this look at the cafe's held state, so seeding the
    // levels must not alter a byte of the answer.
    EXPECT_EQ(held().sysInfo.number("E29"), 3);
    EXPECT_EQ(body(kLevels, "1001"), file);

    ASSERT_EQ(resultOf(body(kUpgrade, "1001,29,4")), "1");
    const XmlRecord after = levels();
    EXPECT_EQ(after.number("L29"), 2);
    EXPECT_EQ(after.number("T29"), 2);
    EXPECT_EQ(after.number("E29"), 3);
    EXPECT_EQ(after.number("L62"), 2);
    // Cafe 1001 now has L29 at 2 while cafe 2002 still reads 1, which shows that levels belong to
    // one cafe.
    EXPECT_EQ(body(kLevels, "2002"), file) << "another cafe keeps the file";
}

TEST_F(CafeUpgradesTest, EachStatCodeRaisesItsLetterOfTheKey)
{
    // The rows run in order against one server, so raises add up. Codes 4, 3, 2 and 1 pick the
    // letters L, T, G and E. T69_1 is absent at first and counts as 0, so its two rows give 1 and
    // then 2.
    const struct {
        const char* p;
        const char* attribute;
        std::int64_t level;
    } cases[] = {
        {"1001,29,4", "L29", 2}, {"1001,29,3", "T29", 3}, {"1001,29,2", "G29", 1},
        {"1001,29,1", "E29", 4}, {"1001,62,4", "L62", 3}, {"1001,69_1,3", "T69_1", 1},
        {"1001,69_1,3", "T69_1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        ASSERT_EQ(resultOf(body(kUpgrade, c.p)), "1");
        EXPECT_EQ(levels().number(c.attribute), c.level);
    }
    EXPECT_FALSE(levels().has("L69_1")) << "only the raised stat is written";
}

TEST_F(CafeUpgradesTest, UnknownStatCodesAndMalformedKeysAreRefused)
{
    // The stat code must be 1 to 4. The key must be digits, optionally followed by an underscore
    // and more digits: "69_1" passed above, while "69_", "_1" and "6 9" fail here, as does a
    // request with no code.
    for (const char* p : {"1001,29,0", "1001,29,5", "1001,29,-1", "1001,abc,4", "1001,69_,4", "1001,_1,4",
                          "1001,6 9,4", "1001,,4", "1001,29"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body(kUpgrade, p)), "-1");
    }
    ASSERT_EQ(resultOf(body(kUpgrade, "1001,29,2")), "1");
    const XmlRecord after = levels();
    // The refused requests added no attribute. G29 was already in the file, so raising it from 0
    // to 1 keeps the count at five.
    EXPECT_EQ(after.attributes.size(), 5u);
    EXPECT_EQ(after.number("G29"), 1);
    EXPECT_EQ(after.number("L29"), 1);
}

TEST_F(CafeUpgradesTest, MaterialPurchasesAnswerForTheFourMaterials)
{
    // The second field is a material from 0 to 3 and the third a count of at least 1. The rows sit
    // on both sides of each lower bound and of the upper material bound.
    const struct {
        const char* p;
        const char* result;
    } cases[] = {
        {"1001,0,1", "1"}, {"1001,3,20", "1"}, {"1001,4,1", "-1"},
        {"1001,-1,1", "-1"}, {"1001,1,0", "-1"}, {"1001,1,-3", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultOf(body(kRibbon, c.p)), c.result) << c.p;
    EXPECT_EQ(body(kLevels, "1001"), servertest::filled(kSysInfo, kClock)) << "no level moves";
}

TEST_F(CafeUpgradesTest, FaultsAndScriptedAnswersLeaveTheLevelsAndTheNextUpgradeGoesThrough)
{
    server->setFault(kUpgrade, Fault::closedWithoutAnswer());
    EXPECT_NE(send(kUpgrade, "1001,29,4").code, CURLE_OK);
    server->clearFaults();
    server->queueAnswer(kUpgrade, R"(<RSLT Result="-5" timestamp="{{timestamp}}"> </RSLT>)");
    EXPECT_EQ(resultOf(body(kUpgrade, "1001,29,4")), "-5");
    // Neither the cut connection nor the scripted -5 may raise the level. If either did, L29 would
    // already be 2 here and the real upgrade below would end at 3.
    EXPECT_EQ(levels().number("L29"), 1);

    ASSERT_EQ(resultOf(body(kUpgrade, "1001,29,4")), "1");
    EXPECT_EQ(levels().number("L29"), 2);
}

} // namespace
