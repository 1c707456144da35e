// Tests take the wall clock over and give it back.
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

using engine::Clock;
using engine::ManualClock;

TEST(ClockTest, ManualClocksReplaceTheSourceAndRestoreIt)
{
    const double before = Clock::nowSeconds();
    EXPECT_GT(before, 1.6e9);  // the system clock: some time after 2020
    {
        ManualClock outer(1000.0);
        EXPECT_EQ(Clock::nowSeconds(), 1000.0);
        outer.advance(1.5);
        EXPECT_EQ(Clock::nowMillis(), 1001500);
        {
            ManualClock inner(50.0);
            EXPECT_EQ(Clock::nowSeconds(), 50.0);
        }
        EXPECT_EQ(Clock::nowSeconds(), 1001.5);  // the outer one is back
        outer.set(-0.0005);
        EXPECT_EQ(Clock::nowMillis(), -1);  // rounded down, also before the epoch
    }
    const double after = Clock::nowSeconds();
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, 60.0);
}
