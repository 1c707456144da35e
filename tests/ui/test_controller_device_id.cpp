// The login batch asks the platform for the device id: once per controller, right after the
// settings window is made.
#include <gtest/gtest.h>

#include "support/WiredSubsystems.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

TEST_F(ControllerTest, LoginBatchAsksForTheDeviceIdOnceTheSettingsWindowExists)
{
    // The settings window's row comes from its own subsystem.
    testsupport::WiredSubsystems wired;
    int asked = 0;
    int askedWithoutSettings = 0;
    m_java->setHandler(kEngineHelperClass, "getUUID", [&](std::span<const engine::JavaValue>) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        if (!c || !c->getWnd(WndSlot::OptionWnd))
            ++askedWithoutSettings;
        ++asked;
        return engine::JavaValue{};
    });

    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_NE(ctrl->getWnd(WndSlot::OptionWnd), nullptr);
    EXPECT_EQ(m_java->callCount(kEngineHelperClass, "getUUID"), 1u);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedWithoutSettings, 0);

    // A second batch on the same controller makes nothing and asks nothing.
    ctrl->LoginCreateWnd();
    EXPECT_EQ(asked, 1);

    // A new controller (a new game layer's) asks again.
    m_ctrl->removeFromParentAndCleanup(true);
    m_ctrl = nullptr;
    frames(1);
    ASSERT_EQ(CZQWndControler::sharedUIController(), nullptr);
    ASSERT_NE(makeController(), nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(askedWithoutSettings, 0);
}

} // namespace
} // namespace ctrltest
