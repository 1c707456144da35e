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
#include "player/GameLinks.h"
#include "support/DataFixture.h"

namespace playertest {

struct Links : GameLinks {
    CSNGUser* user = nullptr;
    bool google = false;
    bool avatar = false;
    bool reset = false;
    long cafe = 0;
    std::string socialId;
    int countUps = 0;
    bool lastDelayed = false;
    std::vector<int> levelUps;
    int buff2 = 0, buff10 = 0, buffLevel = 0;
    CSNGUser* player() override { return user; }
    long cafeId() override { return cafe; }
    SocialProfile socialProfile() override { return {socialId, {}, {}}; }
    bool isGoogleLogin() override { return google; }
    bool avatarExists() override { return avatar; }
    bool isReset() override { return reset; }
    void hudCountUp(bool delayed) override { ++countUps; lastDelayed = delayed; }
    void showLevelUp(int level) override { levelUps.push_back(level); }
    int landmarkBuffValue(int, int kind) override { return kind == 2 ? buff2 : kind == 10 ? buff10 : 0; }
    int landmarkEndConditionValue(int, int) override { return buffLevel; }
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
        setGameLinks(&links);
    }
    void TearDown() override
    {
        setGameLinks(nullptr);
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
