// The landmark favours as the local game server keeps them per cafe: today's began at CD, Jun and
// Hana did one each (CS 2), one was collected (CR 1); a day after CD they reset.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// Checks the daily landmark favours: the seeded read, the collection, the reset after a day and a
// favour done by a visitor. FVD holds the counters, FVDC lists the cafes that favoured this one,
// and FVC the cafes this one favoured. A collection succeeds while CR is below CS, and a new day
// empties the lists and the counter CS.
constexpr std::int64_t kClock = 1700000000;
constexpr std::int64_t kDay = 86400;
constexpr const char* kRead = "friend/get_favor_landmark";
constexpr const char* kCollect = "friend/done_favor_landmark";

// CD lies 10000 s before kClock, so the seeded day is still running unless a test moves the clock.
// CS 2 against CR 1 leaves one favour to collect.
const std::string kFavours = R"(<RSLT Result="1" timestamp="{{timestamp}}"><FV CD="1699990000" />)"
                             R"(<FVD CH="2" CR="1" CS="2" /><FVC CID="1002" CL="9" CN="Jun" />)"
                             R"(<FVDC CID="1002" CL="9" CN="Jun" /><FVDC CID="1003" CL="22" CN="Hana" /></RSLT>)";

class LandmarkFavorsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/friend/get_favor_landmark.xml", kFavours}}, kClock); }
    // Makes a new read on each call, so the counters are those the server holds after the last
    // command.
    testserver::XmlRecord counters(const std::string& cafe = "1001") { return element(body(kRead, cafe), "FVD"); }
};

TEST_F(LandmarkFavorsTest, TheReadListsTheDaysFavoursAsSeeded)
{
    const std::string read = body(kRead, "1001");
    ASSERT_EQ(resultOf(read), "1");
    EXPECT_EQ(element(read, "FV").number("CD"), 1699990000);
    const testserver::XmlRecord fvd = element(read, "FVD");
    EXPECT_EQ(fvd.number("CH"), 2);
    EXPECT_EQ(fvd.number("CS"), 2);
    EXPECT_EQ(fvd.number("CR"), 1);
    const auto rows = testserver::readElements(read, "FVDC");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].number("CID"), 1003);
    EXPECT_EQ(rows[1].text("CN"), "Hana");
    EXPECT_EQ(testserver::readElements(read, "FVC").size(), 1u);
}

TEST_F(LandmarkFavorsTest, TheCollectionTakesWhatWaitsOnceAndThenRefuses)
{
    const std::string collected = body(kCollect, "1001");
    ASSERT_EQ(resultOf(collected), "1");
    // CR rises from 1 to 2 and now equals CS, which is why the second collection answers -2.
    EXPECT_EQ(element(collected, "FVD").number("CR"), 2);
    EXPECT_EQ(counters().number("CR"), 2) << "a later read agrees";
    EXPECT_EQ(resultOf(body(kCollect, "1001")), "-2") << "nothing waits any more";
    EXPECT_EQ(counters().number("CR"), 2);
    // Cafe 1002 has the same seed but collected nothing, so its CR is still 1.
    EXPECT_EQ(counters("1002").number("CR"), 1) << "each cafe keeps its own";
}

TEST_F(LandmarkFavorsTest, ADayAfterTheStartTheFavoursReset)
{
    // The start moves by whole days, not to the current time. In the last case 3 * 86400 - 5 =
    // 259195 s have passed, which holds two full days, so CD becomes the old start plus 172800.
    // The first two cases mark the edge: 86399 s keep the day, 86400 s end it.
    const struct {
        const char* what;
        std::int64_t clock;
        std::int64_t day;
        std::size_t rows;
    } cases[] = {
        {"a second before the day is over", 1699990000 + kDay - 1, 1699990000, 2},
        {"the day is over", 1699990000 + kDay, 1699990000 + kDay, 0},
        {"three days later the day began two days after", 1699990000 + 3 * kDay - 5, 1699990000 + 2 * kDay, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the cafes hold, so each case counts from the file's CD and not from the day
        // the case before moved to.
        server->resetCafes();
        server->setClock(c.clock);
        const std::string read = body(kRead, "1001");
        EXPECT_EQ(element(read, "FV").number("CD"), c.day);
        EXPECT_EQ(testserver::readElements(read, "FVDC").size(), c.rows);
        if (c.rows == 0) {
            EXPECT_EQ(element(read, "FVD").number("CS"), 0);
            EXPECT_EQ(resultOf(body(kCollect, "1001")), "-2");
        }
    }
}

TEST_F(LandmarkFavorsTest, ARequestWithoutOneCafeFieldIsRefused)
{
    EXPECT_EQ(resultOf(body(kCollect, "1001,1")), "-1");
    EXPECT_EQ(resultOf(body(kRead, "")), "-1");
    // The refused collection took nothing: CR is still the seeded 1.
    EXPECT_EQ(counters().number("CR"), 1);
}

} // namespace

namespace {

TEST_F(LandmarkFavorsTest, AVisitorsFavourCountsOnTheHostOncePerDay)
{
    // The seed has 1001 favour Jun (1002) already; Hana's cafe (1003) is still open to it.
    const struct {
        // The order matters: the second case is refused only because the first succeeded. In the
        // parameters the visitor comes first and the host second.
        const char* what;
        const char* params;
        const char* result;
    } cases[] = {
        {"Hana's landmark", "1001,1003", "1"},
        {"Hana's again", "1001,1003", "-1"},
        {"Jun's, done at the seed", "1001,1002", "-1"},
        {"the own landmark", "1001,1001", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("friend/do_favor_landmark", c.params)), c.result);
    }
    // The favour is kept on both sides: the visitor's FVC grows from one row to two, while the
    // host's CS goes from 2 to 3 and its FVDC gains the visitor as last row.
    const std::string visitor = body(kRead, "1001");
    const auto done = testserver::readElements(visitor, "FVC");
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].number("CID"), 1003);
    EXPECT_EQ(element(visitor, "FVD").number("CS"), 2) << "the visitor's own count stays";
    const std::string host = body(kRead, "1003");
    EXPECT_EQ(element(host, "FVD").number("CS"), 3);
    const auto rows = testserver::readElements(host, "FVDC");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().number("CID"), 1001);
}

} // namespace
