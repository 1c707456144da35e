// A tap on the friend who helps with a bus order: it opens the bus-help window while the friend
// stands in the cafe, is taken but opens nothing while the friend walks in or out, and misses when
// the friend is hidden, beside the tap, or on a friend's map.
#include "StaffFixture.h"

#include <memory>
#include <optional>
#include <vector>

#include "data/CZQObjectData.h"
#include "player/CSNGStorageMgr.h"
#include "social/SocialApi.h"

using namespace stafftest;
using engine::Point;

namespace {

// Avatar states as the avatars number them.
constexpr uint16_t kStandby = 1, kWalkingIn = 14, kWalkingOut = 15;

class BusHelpTapTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (HasFatalFailure())
            return;
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        user->getUserData()->setCafeId(1001);
        user->getUserData()->setLevel(30);
        record.requester = 7007;
        record.looks = {2, 1, 1, 1, 1, 1, 1};
        record.orderItem = 4;  // bread
        record.stayEnd = kNow + 900;
        record.name = "Pim";
        socialApi().CZQFavorInfoAdmin.fnFriendBusOrderHelpLoad.link([this] { return std::optional(record); });
        socialApi().VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow.link([this](bool show) { shown.push_back(show); });
    }

    void TearDown() override
    {
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
        StaffTest::TearDown();
    }

    std::unique_ptr<CZQObjectData> objects;
    tagFRIENDBUSHELPINFO record;
    std::vector<bool> shown;
};

TEST_F(BusHelpTapTest, ATapOnTheStandingHelperOpensTheBusHelpWindow)
{
    build();
    mgr->fnBusOrderHelpAvataFriendCreate();
    CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->isVisible());
    const Point tap = avatarTapPoint(helper);
    ASSERT_FALSE(HasFailure());

    struct Case {
        const char* name;
        Point at;
        uint16_t state;
        bool visible;
        bool onFriendMap;
        bool taken;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"standing", tap, kStandby, true, false, true, true},
        {"walking in", tap, kWalkingIn, true, false, true, false},
        {"walking out", tap, kWalkingOut, true, false, true, false},
        {"hidden", tap, kStandby, false, false, false, false},
        {"beside it", {tap.x + 300, tap.y}, kStandby, true, false, false, false},
        {"on a friend's map", tap, kStandby, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        friendMap = c.onFriendMap;
        helper->setVisible(c.visible);
        helper->setCurrentState(c.state);
        EXPECT_EQ(mgr->isAvataTouch(c.at), c.taken);
        EXPECT_EQ(shown, c.opens ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

} // namespace
