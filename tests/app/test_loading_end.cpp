// The loading-end flag and the window framework's question that reads it.
#include <gtest/gtest.h>

#include "ui/Updata_User_Info.h"

namespace {

TEST(LoadingEnd, TheFrameworkSeesTheFlagOfTheOneInstance)
{
    Updata_User_Info* info = Updata_User_Info::GetInstance();
    ASSERT_EQ(info, Updata_User_Info::GetInstance());
    EXPECT_FALSE(info->getGameLodingEnd());
    EXPECT_FALSE(Updata_User_Info::loadingEnded());

    info->setGameLodingEnd(true);  // the loading chain ended
    EXPECT_TRUE(Updata_User_Info::loadingEnded());
    info->setGameLodingEnd(false);  // a friend's cafe starts to load
    EXPECT_FALSE(Updata_User_Info::loadingEnded());
}

} // namespace
