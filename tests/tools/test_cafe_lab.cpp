// The laboratory as the local game server keeps it per cafe: the buffs and coupons of the mystery
// store's login answer, changed by the two start commands and read back over real HTTP.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::filled;
using servertest::resultOf;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kStore = "mystery_store/get_mystery_store_info_for_login";
const std::string kCoupon = "mystery_store/reset_lab_buff_coupon";
const std::string kCard = "mystery_store/reset_lab_buff_card";

// Other nodes of the store's answer must come through a changed answer as they stand.
const std::string kStoreFile = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <Gacha G1="5" />
  <MysStore MS1_1="1700003600" MS1_2="2" MS2_1="1699999000" MS2_2="1" MS3_2="0" MS5_2="1" />
</RSLT>)";

class CafeLabTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/mystery_store/get_mystery_store_info_for_login.xml", kStoreFile}}, kClock); }
    XmlRecord store() { return element(body(kStore, "1001,1"), "MysStore"); }
};

TEST_F(CafeLabTest, TheStoreAnswerIsItsFileUntilABuffStarts)
{
    EXPECT_EQ(body(kStore, "1001,1"), filled(kStoreFile, kClock));
    const std::string started = body(kCoupon, "1001,2");
    EXPECT_EQ(resultOf(started), "1");
    const std::string after = body(kStore, "1001,1");
    EXPECT_EQ(element(after, "Gacha").number("G1"), 5) << after;
    const XmlRecord lab = element(after, "MysStore");
    EXPECT_EQ(lab.number("MS2_1"), kClock + 7200);
    EXPECT_EQ(lab.number("MS2_2"), 0);
    EXPECT_EQ(lab.number("MS1_1"), 1700003600);
    EXPECT_EQ(held().lab.number("MS2_2"), 0);
}

TEST_F(CafeLabTest, StartsAnswerByKindCouponsAndRunningBuffs)
{
    struct Case {
        const std::string* command;
        const char* p;
        const char* result;
    } cases[] = {
        {&kCoupon, "1001,1", "-6"}, // runs for another hour
        {&kCard, "1001,1", "-6"},
        {&kCoupon, "1001,3", "-3"}, // no coupon
        {&kCoupon, "1001,4", "-3"}, // none written at all
        {&kCard, "1001,6", "-4"},   // the kind without card needs
        {&kCoupon, "1001,0", "-2"},
        {&kCard, "1001,7", "-2"},
        {&kCoupon, "1001", "-1"},   // malformed
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultOf(body(*c.command, c.p)), c.result) << *c.command << " " << c.p;
    EXPECT_EQ(store().number("MS3_2"), 0);
    EXPECT_EQ(held().lab.number("MS1_2"), 2) << "refusals change nothing";

    // Cards start a kind without coupons; the end is the kind's running time from now.
    EXPECT_EQ(resultOf(body(kCard, "1001,3")), "1");
    EXPECT_EQ(store().number("MS3_1"), kClock + 10800);
    EXPECT_EQ(resultOf(body(kCard, "1001,3")), "-6");
}

TEST_F(CafeLabTest, TheSpeedyKindAnswersItsUseTime)
{
    const std::string coupon = body(kCoupon, "1001,5");
    EXPECT_EQ(resultOf(coupon), "1");
    EXPECT_EQ(element(coupon, "Lab").number("UT"), kClock);
    EXPECT_EQ(store().number("MS5_1"), kClock + 1800);
    EXPECT_EQ(store().number("MS5_2"), 0);
    EXPECT_TRUE(testserver::readElements(body(kCard, "1001,4"), "Lab").empty());
}

TEST_F(CafeLabTest, AnEndedBuffStartsAgainAfterItsEnd)
{
    server->setClock(kClock + 3601);
    EXPECT_EQ(resultOf(body(kCoupon, "1001,1")), "1");
    const XmlRecord lab = store();
    EXPECT_EQ(lab.number("MS1_1"), kClock + 3601 + 3600);
    EXPECT_EQ(lab.number("MS1_2"), 1);
}

class CafeLabWithoutFileTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({}, kClock); }
};

TEST_F(CafeLabWithoutFileTest, ACafeWithoutAStoreFileHoldsOnlyWhatItStarted)
{
    EXPECT_EQ(resultOf(body(kCoupon, "1001,2")), "-3");
    EXPECT_EQ(resultOf(body(kCard, "1001,2")), "1");
    const std::string read = body(kStore, "1001,1");
    EXPECT_EQ(resultOf(read), "1");
    EXPECT_EQ(element(read, "MysStore").number("MS2_1"), kClock + 7200);
}

} // namespace
