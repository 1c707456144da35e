#pragma once
// What the costume shop's tests stand on: the order tests' stage (local game server over real
// HTTP, the player of cafe 1001 at level 14, the gate recorder) with a bare window controller
// holding the message box, the profile window (the costume inventory) and the shop read from its
// layout, a costume table of the test's own, and a recording Java side for the analytics records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "GuestOrderFixture.h"
#include "GuestWindowGround.h"
#include "GuestWindowsFixture.h"
#include "data/CZQAvataCosData.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/RecordingJavaSide.h"
#include "guests/CSNGAvataCosShopWnd.h"

namespace cosshopground {

class CosShopGround : public ordertest::OrderTest {
protected:
    using W = CSNGAvataCosShopWnd;

    void TearDown() override
    {
        windows.reset();
        ctrl = nullptr;
        costumes.reset();
        if (ownPreviousJava)
            engine::setJavaSide(std::move(ownPreviousJava));
        OrderTest::TearDown();
    }

    void recordJavaCalls() { java = testsupport::installConnectedJavaSide(ownPreviousJava); }
    void readCostumes(const char* table)
    {
        writeTable("Data/AvataDress.csv", table);
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
    }
    // The controller with the message box, the profile window and the shop; the shop reads its
    // layout on its first show.
    void makeWindows()
    {
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        ctrl = windows->ctrl;
        windowground::installMessageBox(ctrl);
        W* made = windowground::install(ctrl, new W(), WndSlot::AvataCosShopWnd, W::kLayout, W::kIndex, 2);
        ASSERT_EQ(shop(), made);
    }

    W* shop() const { return W::shared(); }
    UserData* player() const { return user->getUserData(); }

    // Opens the shop as the game does; its layout (and the offer table) is read on the first one.
    void open()
    {
        shop()->setshow_AvataCosShopWnd(true, 0);
        engine::Director::instance().mainLoop(0.025f);
    }

    static stWndEventPrc ended(int index) { return windowground::ended(index); }
    bool boxShows(int title, int body) const { return windowground::boxShows(ctrl, title, body); }
    void closeBox() { windowground::closeBox(ctrl); }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    CZQWndControler* ctrl = nullptr;
    std::unique_ptr<CZQAvataCosData> costumes;
    engine::RecordingJavaSide* java = nullptr;
    std::unique_ptr<engine::JavaSide> ownPreviousJava;
};

} // namespace cosshopground
