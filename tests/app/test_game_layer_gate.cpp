// The request gate: refusals while a request is in flight or an order step is busy, the trace
// it leaves, and the clearing of busy flags that went stale.
#include "GameLayerFixture.h"
#include "petcare/PetcareApi.h"

namespace gltest {
namespace {

// Drives fnNetworkCountCheck on a real layer and reads back its answer, the trace it wrote and the
// second its timer started. The tests share one clock, CZQTimer's ServerTime, which they move by
// hand, so a refusal ages without waiting. The checks build on each other within a test: a refusal
// starts the timer, later checks measure from it, and a check that finds it too old clears the
// busy flags for the one after.
class Gate : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        // The start second must differ from 0, because a timer of 0 means that no refusal is being
        // timed.
        CZQTimer::getShareLocalizaion()->ServerTime = 5000;
    }
    void setNow(uint32_t s) { CZQTimer::getShareLocalizaion()->ServerTime = s; }
};

TEST_F(Gate, RefusesWhileARequestIsInFlightAndTracesTheLastUrl)
{
    sendSlow(300);
    ASSERT_EQ(inFlight(), 1);
    // Taken before the checks, since the trace quotes the last URL after "#before:".
    const std::string url = AsyncHttpClient::getInstance()->getLastUrl();
    EXPECT_NE(url.find("cafe/slow.php"), std::string::npos);

    EXPECT_FALSE(layer->fnNetworkCountCheck("CSNGCatInnerObj:2203", false, false, false));
    EXPECT_EQ(layer->getNetworkLog(), "@CSNGCatInnerObj:2203 error:1#before:" + url);
    EXPECT_EQ(layer->getNetworkTimer(), 5000u) << "the first refusal starts the timer";
    // A second refusal in the same second appends to the trace and keeps the timer.
    EXPECT_FALSE(layer->fnNetworkCountCheck("VAZPanZoomLayer:3225", false, false, false));
    EXPECT_EQ(layer->getNetworkLog(),
              "@CSNGCatInnerObj:2203 error:1#before:" + url + "@VAZPanZoomLayer:3225 error:1#before:" + url);
    EXPECT_EQ(layer->getNetworkTimer(), 5000u);

    // The answer has to pass through the central check first; that is what puts the timer back to
    // 0, so that the next check can start it anew.
    ASSERT_TRUE(framesUntil([&] { return receiver->checked.size() == 1; }));
    EXPECT_EQ(layer->getNetworkTimer(), 0u) << "the central check resets the timer through the link";
    // A later second tells a restarted timer (5003) from one that kept its old value (5000). A
    // passing check starts the timer as well.
    setNow(5003);
    EXPECT_TRUE(layer->fnNetworkCountCheck("CSNGCatInnerObj:2203", false, false, false));
    EXPECT_EQ(layer->getNetworkLog(), "@CSNGCatInnerObj:2203 true") << "a check with nothing in flight starts a new trace";
    EXPECT_EQ(layer->getNetworkTimer(), 5003u);
}

struct FlagCase {
    const char* label;
    bool sysObj, truck, ad, special;
    // The truck comes first here, in the order of the check's arguments, while the busy flags
    // above start with the stock order. Swapping two of these bools in a row still compiles.
    bool ignoreTruck, ignoreSysObj;
    bool passes;
    const char* trace;
};

class GateFlags : public Gate, public ::testing::WithParamInterface<FlagCase> {};

// The first busy step that is not ignored decides the code: stock 2, truck 3, ad 5, special order
// 6. With stock and truck both busy the trace says error:2; with stock ignored the same flags give
// error:3. The two ignore switches have no effect on the ad and special order steps.
TEST_P(GateFlags, BusyStepsRefuseInOrder)
{
    const FlagCase c = GetParam();
    layer->setStock_sys_obj_order(c.sysObj);
    layer->setStock_truck_order_Check(c.truck);
    layer->setNetworkCheckAD(c.ad);
    layer->setCreateSpecialOrderCheck(c.special);
    EXPECT_EQ(layer->fnNetworkCountCheck("T:1", c.ignoreTruck, c.ignoreSysObj, false), c.passes);
    EXPECT_EQ(layer->getNetworkLog(), std::string("@T:1 ") + c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    BusySteps, GateFlags,
    ::testing::Values(FlagCase{"nothing busy", false, false, false, false, false, false, true, "true"},
                      FlagCase{"stock order", true, false, false, false, false, false, false, "error:2"},
                      FlagCase{"stock order ignored", true, false, false, false, false, true, true, "true"},
                      FlagCase{"stock ignored, truck busy", true, true, false, false, false, true, false, "error:3"},
                      FlagCase{"truck order", false, true, false, false, false, false, false, "error:3"},
                      FlagCase{"truck order ignored", false, true, false, false, true, false, true, "true"},
                      FlagCase{"stock before truck", true, true, false, false, false, false, false, "error:2"},
                      FlagCase{"ad flow", false, false, true, false, true, true, false, "error:5"},
                      FlagCase{"ad before special order", false, false, true, true, false, false, false, "error:5"},
                      FlagCase{"special order", false, false, false, true, true, true, false, "error:6"}),
    [](const ::testing::TestParamInfo<FlagCase>& p) {
        // Test names may hold no spaces or commas, so each such character becomes an underscore:
        // "ad flow" turns into "ad_flow". Labels must stay distinct after this.
        std::string n = p.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The timer starts at 5000. At 5001 its age is 1 and the flags stay; at 5002 the age is 2, which
// is more than 1, so they are cleared.
TEST_F(Gate, StaleBusyFlagsAreClearedOnlyAfterMoreThanOneSecond)
{
    layer->setbInitEnd(true);
    layer->setCreateSpecialOrderCheck(true);
    layer->setStock_sys_obj_order(true);
    layer->setStock_sys_obj_order_obj_type(7);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:1", false, false, false));
    setNow(5001);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:2", false, false, false));
    EXPECT_TRUE(layer->getStock_sys_obj_order()) << "one second is not stale yet";
    EXPECT_EQ(javaCalls("fnStartProgress"), 0u);

    setNow(5002);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:3", false, false, false)) << "the stale check still refuses";
    EXPECT_FALSE(layer->getStock_sys_obj_order());
    EXPECT_EQ(layer->getStock_sys_obj_order_obj_type(), 0);
    EXPECT_FALSE(layer->getCreateSpecialOrderCheck());
    EXPECT_EQ(javaCalls("fnStartProgress"), 1u) << "not quiet: the spinner shows";
    EXPECT_EQ(layer->getNetworkTimer(), 5000u) << "the timer keeps its first value";

    // Passes in the same second as the refusal before it, because only the busy flags stood in the
    // way and that refusal removed them.
    EXPECT_TRUE(layer->fnNetworkCountCheck("T:4", false, false, false));
}

TEST_F(Gate, QuietStaleClearingShowsNoSpinnerAndSecretGardenAutoExploreBlocksEverything)
{
    layer->setbInitEnd(true);
    layer->setNetworkCheckAD(true);
    // With the clock at 5000 this timer is 1000 seconds old, so a single check is enough to reach
    // the clearing.
    layer->setNetworkTimer(4000);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:1", false, false, true));
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_EQ(javaCalls("fnStartProgress"), 0u);

    bool autoExplore = true;
    petcareApi().CSNGSecretGardenWnd.getIsAutoAble.link([&] { return autoExplore; });
    const std::string trace = layer->getNetworkLog();
    // Zero makes a started timer visible: had this refusal been timed, the value would read 5000.
    // The auto-explore refusal leaves both trace and timer untouched.
    layer->setNetworkTimer(0);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:2", false, false, false));
    EXPECT_EQ(layer->getNetworkLog(), trace);
    EXPECT_EQ(layer->getNetworkTimer(), 0u);
    autoExplore = false;
    EXPECT_TRUE(layer->fnNetworkCountCheck("T:3", false, false, false));
}

TEST_F(Gate, StaleClearingSwitchesSecretGardenAutoExploreOff)
{
    // Turns true only if the link is called with false, so a missing call and a call that switches
    // auto-explore on both fail the test.
    bool autoOff = false;
    petcareApi().CSNGSecretGardenWnd.setIsAutoAble.link([&](bool on) { autoOff = !on; });
    layer->setStock_truck_order_Check(true);
    layer->setNetworkTimer(4000);
    EXPECT_FALSE(layer->fnNetworkCountCheck("T:1", false, false, false));
    EXPECT_TRUE(autoOff);
    EXPECT_FALSE(layer->getStock_truck_order_Check());
}

} // namespace
} // namespace gltest
