// The guidance finders over seated guests: a VIP target found in an earlier order slot than
// another VIP is the one pointed at and scrolled to; no such VIP gives the mode's message.
#include "guests/GuestMgrFixture.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "quests/CSNGIndicatorMgr.h"
#include "ui/UiApi.h"

namespace {

class GuidanceGuestTest : public guestmgrtest::GuestMgrTest {
protected:
    void SetUp() override
    {
        GuestMgrTest::SetUp();
        if (HasFatalFailure())
            return;
        // The world view as the map builds it: 6000 x 4000 around the window's centre.
        view->setContentSize({VAZPanZoomLayer::kWorldWidth, VAZPanZoomLayer::kWorldHeight});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(engine::Point{400, 240});
        view->setTouchEnabled(true);
        // The pointer's sprite, as the loading reads it.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CSNGIndicatorMgr::destroyInstance();
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "/" + body);
            });
        build();
        ASSERT_EQ(CZQGuestMgr::shared(), mgr.get());
    }
    void TearDown() override
    {
        CSNGIndicatorMgr::destroyInstance();
        GuestMgrTest::TearDown();
    }
    // A guest of the sample list seated with a VIP number and an order in a slot.
    CZQGuest* seat(int guestIndex, int vip, int slot, engine::Point at)
    {
        CZQGuest* guest = mgr->CreateGuest_AtIndex(guestIndex, false);
        EXPECT_NE(guest, nullptr);
        if (!guest)
            return nullptr;
        guest->setState(GUEST_SEATED);
        guest->setVipNumber(static_cast<uint8_t>(vip));
        guest->setPosition(at);
        ODER_INFO order;
        order.guestIndex = guestIndex;
        order.items[0] = 4;
        order.count = 1;
        mgr->insertOrder(order, slot);
        return guest;
    }
    int pointersOn(const engine::Node* node) const
    {
        int n = 0;
        for (const auto& p : CSNGIndicatorMgr::getInstance()->getPointers())
            n += p->getParent() == node ? 1 : 0;
        return n;
    }
    std::vector<std::string> boxes;
};

TEST_F(GuidanceGuestTest, AVipTargetInAnEarlierSlotIsTheOneScrolledTo)
{
    // Sample guests 21 and 22 are VIPs (guest indices above 16).
    // Both near the world's middle, so the scroll is not held at the world's edge.
    CZQGuest* target = seat(21, 1, 1, {2800, 1900});
    CZQGuest* other = seat(22, 2, 2, {3300, 2200});
    ASSERT_NE(target, nullptr);
    ASSERT_NE(other, nullptr);
    CSNGIndicatorMgr::getInstance()->Serch_Guest_IsVip_Target(1, 0);
    EXPECT_EQ(pointersOn(target), 1);
    EXPECT_EQ(pointersOn(other), 0);
    EXPECT_TRUE(boxes.empty());
    for (int i = 0; i < 60; ++i)
        engine::Director::instance().mainLoop(0.025f);
    const engine::Point rest = view->convertToWorldSpace(target->getPosition());
    EXPECT_NEAR(rest.x, 400, 1);
    EXPECT_NEAR(rest.y, 110, 1);
}

TEST_F(GuidanceGuestTest, NoVipTargetGivesTheModesMessage)
{
    ASSERT_NE(seat(21, 1, 1, {200, 100}), nullptr);
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    auto t = [texts](int id) { return texts->getLocalizationText(id); };
    CSNGIndicatorMgr::getInstance()->Serch_Guest_IsVip_Target(7, 0);
    CSNGIndicatorMgr::getInstance()->Serch_Guest_IsVip_Target(7, 2);
    EXPECT_EQ(boxes, (std::vector<std::string>{t(2777) + "/" + t(855)}));
    // Mode 1 names the VIP twice in text 717.
    boxes.clear();
    CSNGIndicatorMgr::getInstance()->Serch_Guest_IsVip_Target(7, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(t(12041) + "/", 0), 0u) << boxes[0];
    EXPECT_TRUE(CSNGIndicatorMgr::getInstance()->getPointers().empty());
}

} // namespace
