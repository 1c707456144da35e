#pragma once
// Ground of the settings tests: the login ground (sample data, a running scene, the local game
// server, a recording Java side, the game layer and its window controller with the login batch),
// plus a player record, the game batch of windows read in, and a clean audio engine.
#include "app/LoginFixture.h"

#include <chrono>
#include <functional>

#include "engine/platform/AudioEngine.h"
#include "hud/CSNGCouponPopupWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/HudApi.h"
#include "hud/VAZDeviceChangeWnd.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/VAZPanZoomLayer.h"
#include "data/CZQBaseSprite.h"

namespace optiontest {

constexpr long kCafe = 4242;

class OptionTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        engine::AudioEngine::instance().reset();
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        user->setUserData(record);
        record->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        // The game batch as the loading chain makes it, every layout read.
        makeGameWindows();
        java->clearCalls();
    }
    void TearDown() override
    {
        engine::AudioEngine::instance().reset();
        LoginTest::TearDown();
    }

    CSNGOptionWnd* option() const { return CSNGOptionWnd::shared(); }
    VAZDeviceChangeWnd* pages() const { return VAZDeviceChangeWnd::shared(); }
    CSNGCouponPopupWnd* coupon() const { return CSNGCouponPopupWnd::shared(); }

    void openOption()
    {
        ASSERT_NE(option(), nullptr);
        option()->SetShow(true);
        frames(1);
    }
    // The sprite frame a control shows; -1 when it has none.
    static int frameOf(CZQBaseSpriteWnd* wnd)
    {
        return wnd && wnd->getWndSprite() ? static_cast<int>(wnd->getWndSprite()->getCurFrame()) : -1;
    }
    static int frameOf(CZQBaseSpriteWnd* parent, int index) { return parent ? frameOf(parent->WndAtIndex(index)) : -1; }
    static std::string labelText(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    std::size_t calls(const char* method) const { return java->callCount(kEngineHelperClass, method); }
    // The text argument of every call of a Java method.
    std::vector<std::string> textArgs(const char* method) const
    {
        std::vector<std::string> out;
        for (const auto& c : java->callsTo(kEngineHelperClass, method))
            if (!c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }
    // The engine fixture's wait; this ground stands on the data fixture, so it forwards.
    static bool framesUntil(const std::function<bool()>& done)
    {
        return testsupport::EngineTest::framesUntil(done);
    }
    // Steps frames until the server saw a request for `key` (asynchronous answers take a moment).
    bool framesUntilRequest(const std::string& key)
    {
        if (!framesUntil([&] { return !server.requestsFor(key).empty(); }))
            return false;
        frames(2);
        return true;
    }
    // Answers the shown message box. Without a HUD the controller keeps windows in creation
    // order, so the box is raised above the settings windows first, as the game's controller
    // does once the HUD exists.
    void answerOnTop(bool yes)
    {
        ASSERT_NE(box(), nullptr);
        ctrl->reorderChild(box(), 100000);
        answerBox(yes);
    }
    // The settings as the next start reads them: the store forgets what it holds in memory.
    static void restartStore() { engine::SettingsStore::instance().reload(); }

    CSNGUser* user = nullptr;
};

} // namespace optiontest
