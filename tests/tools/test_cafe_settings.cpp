// The cafe setting as the local game server keeps it per cafe: cafe/set_cafe changes the player's
// gold and ribbons, and the player record read later over real HTTP shows the change.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kSet = "cafe/set_cafe";
const std::string kRead = "cafe/get_cafe";
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" G="500" C="12" CL="9" /></User></RSLT>)";

class CafeSettingsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/cafe/get_cafe.xml", kPlayer}}, kClock); }
    testserver::XmlRecord player() { return element(body(kRead, "1001"), "UD"); }
};

TEST_F(CafeSettingsTest, ASettingPaysWithTheHeldRibbonsAndALaterReadShowsIt)
{
    // The slot building's new slot costs 5 ribbons.
    const std::string paid = body(kSet, "1001,0,-5,0");
    EXPECT_EQ(resultOf(paid), "1");
    EXPECT_EQ(element(paid, "UD").number("C"), 7) << "the answer carries the new record";
    EXPECT_EQ(player().number("C"), 7);
    EXPECT_EQ(player().number("G"), 500);
    EXPECT_EQ(player().number("CL"), 9) << "the rest of the record stays";
    // Gold changes the same way, and a cafe's change is its own.
    EXPECT_EQ(resultOf(body(kSet, "1001,-200,0,0")), "1");
    EXPECT_EQ(player().number("G"), 300);
    EXPECT_EQ(held().player.number("G"), 300);
}

TEST_F(CafeSettingsTest, WhatThePlayerCannotPayOrTheServerDoesNotHoldChangesNothing)
{
    struct Case {
        const char* p;
        const char* why;
    };
    const Case cases[] = {
        {"1001,0,-13,0", "one ribbon more than held"},
        {"1001,-501,0,0", "one gold more than held"},
        {"1001,0,0,3", "a third change"},
        {"1001,0,-5", "too few fields"},
        {"1001,0,x,0", "not a number"},
        {"0,0,-5,0", "no cafe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(resultOf(body(kSet, c.p)), "-1");
    }
    EXPECT_EQ(player().number("C"), 12);
    EXPECT_EQ(player().number("G"), 500);
    // Exactly what is held can be paid.
    EXPECT_EQ(resultOf(body(kSet, "1001,0,-12,0")), "1");
    EXPECT_EQ(player().number("C"), 0);
}

} // namespace
