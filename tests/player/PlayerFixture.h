#pragma once
// Ground of the player tests: links that hand out the test's player object, a recording Java
// side, a clock at a known time and a fresh analytics log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/CZQTimer.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGUser.h"
#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "engine/core/Node.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "player/PlayerApi.h"
#include "support/DataFixture.h"

namespace playertest {

// What the player object asks of the game layer, the guests and the HUD, answered from these
// fields while linked.
struct Links {
    virtual ~Links() = default;
    CSNGUser* user = nullptr;
    bool google = false;
    bool avatar = false;
    bool reset = false;
    long cafe = 0;
    std::string socialId;
    int countUps = 0;
    bool lastDelayed = false;
    float delayAsked = 0;
    std::vector<int> levelUps;          // congratulations opened, by level
    bool billBusy = false;              // the order bill animates an order
    bool billShown = false;             // the order bill is on screen
    int billLevelUps = 0;               // congratulations left to the bill's close
    int attendanceKind = 0;
    engine::RefPtr<engine::Node> attendanceButton{engine::Node::create()};
    virtual void setLocalPush(int kind, long seconds, const std::string& text)
    {
        (void)kind;
        (void)seconds;
        (void)text;
    }
    // The before-answer snapshot, kept by the game layer's absent defaults.
    void setBeforeServerExp(int v) { appApi().CZQGameLayer.setBeforeServerExp(v); }
    void setBeforeServerLv(int v) { appApi().CZQGameLayer.setBeforeServerLv(v); }
    void setBeforeServerAvataHP(int v) { appApi().CZQGameLayer.setBeforeServerAvataHP(v); }
    int beforeServerExp() const { return appApi().CZQGameLayer.getBeforeServerExp(); }

    void link()
    {
        // The record reads of the server link and the log go through the player's own links.
        installPlayerApi();
        auto& layer = appApi().CZQGameLayer;
        layer.getUser.link([this] { return user; });
        layer.getCafeId.link([this] { return cafe; });
        layer.getIsGoogleLogin.link([this] { return google; });
        layer.getIsReset.link([this] { return reset; });
        layer.fnSetLocalPushWin.link(
            [this](int kind, long seconds, const std::string& text) { setLocalPush(kind, seconds, text); });
        appApi().UserFacebookData.getFacebookId.link([this] { return socialId; });
        m_avatar.reset(engine::Node::create());
        guestsApi().CZQGuestMgr.getAvata.link([this] { return avatar ? m_avatar.get() : nullptr; });
        hudApi().CZQHudInfoLayer.setfDelayTime.link([this](float seconds) { delayAsked = seconds; });
        hudApi().CZQHudInfoLayer.setbAction.link([this](bool on) {
            if (!on)
                return;
            ++countUps;
            lastDelayed = delayAsked >= 2.5f;
            delayAsked = 0;
        });
        hudApi().CSNGCongratulationWnd_LevelUp.setShow.link([this](int level) { levelUps.push_back(level); });
        guestsApi().VAZReceiptWnd.getisOrder.link([this] { return billBusy; });
        guestsApi().VAZReceiptWnd.isVisible.link([this] { return billShown; });
        guestsApi().VAZReceiptWnd.setisLevelUp.link([this](bool on) { billLevelUps += on ? 1 : 0; });
        appApi().CZQGameLayer.getAttendanceKind.link([this] { return attendanceKind; });
        attendanceButton->setVisible(false);
        hudApi().CZQHudInfoLayer.WndAtIndex.link(
            [this](int index) { return index == 144 ? attendanceButton.get() : nullptr; });
    }

private:
    engine::RefPtr<engine::Node> m_avatar;
};

class PlayerTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        auto side = std::make_unique<engine::RecordingJavaSide>();
        java = side.get();
        previousJava = engine::setJavaSide(std::move(side));
        CZQTimer::DeleteShareLocalizaion();
        CZQOrvaneLog::instance().reset();
        user = new CSNGUser();
        links.user = user;
        unwireSubsystems();
        keptBefore() = {};
        links.link();
    }
    void TearDown() override
    {
        unwireSubsystems();
        keptBefore() = {};
        user->release();
        // Records made by the reads were autoreleased; no frame loop drains them here.
        engine::AutoreleasePool::instance().drain();
        CZQTimer::DeleteShareLocalizaion();
        engine::setJavaSide(std::move(previousJava));
        DataTest::TearDown();
    }
    // A login answer at server time 100000 with next midnight 1000 s away (set after the parse).
    bool login(const std::string& udAttributes, const std::string& rslt = "Result=\"1\" timestamp=\"100000\"")
    {
        return user->ReadServerScriptInfo(("<RSLT " + rslt + "><User><UD " + udAttributes + "/></User></RSLT>").c_str());
    }
    UserData& record() { return *user->getUserData(); }

    Links links;
    CSNGUser* user = nullptr;
    engine::RecordingJavaSide* java = nullptr;
    std::unique_ptr<engine::JavaSide> previousJava;
};

} // namespace playertest
