// The loading-end flag and the window framework's question that reads it.
#include <gtest/gtest.h>

#include "ui/Updata_User_Info.h"
#include "ui/UiLinks.h"

namespace {

TEST(LoadingEnd, TheFrameworkSeesTheFlagOfTheOneInstance)
{
    const UiLinks& links = UiLinks::instance();
    ASSERT_TRUE(links.gameLoadingEnded);

    Updata_User_Info* info = Updata_User_Info::GetInstance();
    ASSERT_EQ(info, Updata_User_Info::GetInstance());
    EXPECT_FALSE(info->getGameLodingEnd());
    EXPECT_FALSE(links.gameLoadingEnded());

    info->setGameLodingEnd(true);  // the loading chain ended
    EXPECT_TRUE(links.gameLoadingEnded());
    info->setGameLodingEnd(false);  // a friend's cafe starts to load
    EXPECT_FALSE(links.gameLoadingEnded());
}

TEST(LoadingEnd, RelinkingAfterAFrameworkResetRestoresTheQuestion)
{
    UiLinks::reset();
    EXPECT_FALSE(UiLinks::instance().gameLoadingEnded);
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    Updata_User_Info::linkUi();
    ASSERT_TRUE(UiLinks::instance().gameLoadingEnded);
    EXPECT_TRUE(UiLinks::instance().gameLoadingEnded());
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
}

} // namespace
