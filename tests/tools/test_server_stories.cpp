// The story states as the local game server keeps them per cafe: seeded from the login record's
// CF3, set by cafe/set_story bit by bit and read back by the next login over real HTTP.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;

// C1 is 5, binary 101, so stories 1 and 3 start out cleared; R1 is 2, so story 2 starts out
// delivered.
const std::string kLogin = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <CF3>
    <Story C1="5" C2="0" C3="0" R1="2" R2="0" R3="0" />
  </CF3>
  <CF4>
    <Quest Q1="1" />
  </CF4>
</RSLT>
)";

class ServerStoriesTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe_login_info.xml", kLogin}, {"ObjectData.csv", "type,subtype,spriteframe\n"}},
                    kClock);
    }
    // Each call makes a fresh login request, so the values checked are those the server sends, not
    // a copy held by the test.
    testserver::XmlRecord stories() { return element(body("cafe/get_cafe_login_info", "1001"), "Story"); }
};

TEST_F(ServerStoriesTest, SetStorySetsTheClearedOrDeliveredBitOfTheStory)
{
    EXPECT_EQ(body("cafe/get_cafe_login_info", "1001"), servertest::filled(kLogin, kClock)) << "the file until a change";

    struct Case {
        const char* what;
        const char* p;
        const char* result;
        const char* attribute;
        std::int64_t value;
    };
    // Each attribute holds 30 stories: story n sits in number (n - 1) / 30 + 1 at bit (n - 1) %
    // 30, so 300 gives C10, bit 29. A last field of 1 picks C, 0 picks R. The rows share one
    // server state and depend on their order: the first turns C1 from 5 into 7, which the later
    // refusals expect to find unchanged.
    const Case cases[] = {
        {"story 2 delivered already, now cleared", "1001,2,1", "1", "C1", 7},
        {"story 61 is bit 0 of C3", "1001,61,1", "1", "C3", 1},
        {"story 30 is bit 29 of R1", "1001,30,0", "1", "R1", 2 + (1 << 29)},
        {"story 31 is bit 0 of R2", "1001,31,0", "1", "R2", 1},
        {"story 300 is bit 29 of C10", "1001,300,1", "1", "C10", 1 << 29},
        {"story 301 is past the bits", "1001,301,1", "-1", "C10", 1 << 29},
        {"story 0 is none", "1001,0,1", "-1", "C1", 7},
        {"a value other than 0 and 1", "1001,3,2", "-1", "C1", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("cafe/set_story", c.p)), c.result);
        EXPECT_EQ(stories().number(c.attribute), c.value);
    }
    // C2 covers clearing stories 31 to 60, which no row does; story 31 was only delivered, in R2.
    EXPECT_EQ(stories().number("C2"), 0);
    EXPECT_EQ(element(body("cafe/get_cafe_login_info", "1001"), "Quest").number("Q1"), 1) << "the rest as written";
}

} // namespace
