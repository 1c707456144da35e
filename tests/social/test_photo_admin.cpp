// The profile photo manager: the game layer's picture download raises its flag through the link,
// and the manager's one-second tick lowers it again; the records it could hold are freed.
#include <gtest/gtest.h>

#include "social/CZQPhotoAdmin.h"
#include "social/SocialApi.h"
#include "support/EngineFixture.h"
#include "ui/CZQWndTable.h"

namespace {

class PhotoAdminTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CZQPhotoAdmin::destroyShared();
        installSocialVisitorsApi();
    }
    void TearDown() override
    {
        CZQPhotoAdmin::destroyShared();
        socialApi().unlinkAll();
        CZQWndTable::clearAdded();
        EngineTest::TearDown();
    }
};

TEST_F(PhotoAdminTest, TheDownloadFlagIsLoweredByTheNextTickOnly)
{
    socialApi().CZQPhotoAdmin.setFileDownLoad(true);
    CZQPhotoAdmin* admin = CZQPhotoAdmin::getShareLocalizaion();
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->getFileDownLoad());
    // Less than the tick's second: still raised.
    frames(30, 1.0f / 60);
    EXPECT_TRUE(admin->getFileDownLoad());
    frames(40, 1.0f / 60);
    EXPECT_FALSE(admin->getFileDownLoad());
}

TEST_F(PhotoAdminTest, DestroyFreesEveryRecord)
{
    CZQPhotoAdmin* admin = CZQPhotoAdmin::getShareLocalizaion();
    auto* record = new CZQPhotoAdminData();
    record->setUserId(std::string(600, 'a'));
    admin->addRecord(record);
    record->release();
    ASSERT_EQ(admin->getRecords().size(), 1u);
    EXPECT_EQ(admin->getRecords()[0]->getUserId().size(), CZQPhotoAdminData::kMaxUserId);
    admin->fnDestroy();
    EXPECT_TRUE(admin->getRecords().empty());
}

} // namespace
