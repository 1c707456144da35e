// The timeline's reading of the game's log lines: the configuration attempts and their count
// after the quit dialog's retry, the lines the login stage and its blocking requests write, the
// Result the embedded server reports for a request on either road, and the video-ad results; and
// its watch of the shown world view's edit mode.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Timeline.h"
#include "engine/render/RenderTexture.h"
#include "net/CZQConfig.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:9/conf/check_config.html";

struct Feed {
    const char* name;
    // Log lines; "<< PATH STATUS RESULT" is an answer the server reported (RESULT may be absent).
    std::vector<std::string> lines;
    std::vector<std::string> texts;  // what the timeline shows, in order
};

class TimelineLines : public testsupport::DataTest, public ::testing::WithParamInterface<Feed> {
protected:
    // No game runs: nothing the observers poll is there, only the lines speak.
    void SetUp() override
    {
        DataTest::SetUp();
        CZQConfig::instance().resetToInitial();
    }
};

TEST_P(TimelineLines, BecomeMilestones)
{
    Timeline timeline(Timeline::Signals{nullptr, kUrl});
    std::vector<std::string> printed;
    timeline.setPrinter([&](const std::string& line) { printed.push_back(line); });
    for (const std::string& line : GetParam().lines) {
        if (line.rfind("<< ", 0) == 0) {
            std::istringstream words(line.substr(3));
            std::string path, result;
            int status = 0;
            words >> path >> status >> result;
            timeline.serverAnswered(path, status, result);
        } else {
            timeline.logLine(line);
        }
    }
    timeline.look();
    std::vector<std::string> texts;
    for (const auto& e : timeline.entries())
        texts.push_back(e.text);
    EXPECT_EQ(texts, GetParam().texts);
    EXPECT_EQ(printed.size(), texts.size());
}

const std::string kGet = std::string("easyCmdCurl ") + kUrl + " HTTP ";
const std::string kEmpty = "fnCheckConfig In str.empty == true, curle_ok";

INSTANTIATE_TEST_SUITE_P(
    Timeline, TimelineLines,
    ::testing::Values(
        Feed{"second attempt",
             {kGet + "503", kEmpty, kGet + "200", "applicationDidFinishLaunching config ok, run scene"},
             {"configuration attempt 1 failed (HTTP 503)", "configuration fetched (attempt 2)"}},
        // Another page's GET is no attempt of the configuration.
        Feed{"other page",
             {"easyCmdCurl http://127.0.0.1:9/other.html HTTP 200", kGet + "200",
              "applicationDidFinishLaunching config ok, run scene"},
             {"configuration fetched (attempt 1)"}},
        Feed{"retry after the dialog",
             {kGet + "-1", kEmpty, kGet + "-1", kEmpty, kGet + "-1", kEmpty, "fnCheckConfig In m_nRetryCount > 3",
              kGet + "200", "fnCheckConfigResume config ok, run scene"},
             {"configuration attempt 1 failed (no answer)", "configuration attempt 2 failed (no answer)",
              "configuration attempt 3 failed (no answer)", "configuration fetched (attempt 1)"}},
        Feed{"login stage and its requests",
             {"Logininit", "easyCmdCurlByPost auth/pre_login HTTP 200", "Logininit",
              "easyCmdCurlByPost auth/login HTTP 500"},
             {"login stage started", "> auth/pre_login 200", "> auth/login 500"}},
        // The server's answer goes with the next request line of its command, and only once.
        Feed{"results from the server",
             {"<< /auth/login.php 200 -4", "### Login Start ###", "easyCmdCurlByPost auth/login HTTP 200",
              "<< /friend/get_followers.php 200 1", "easyCmdCurlByPost friend/get_followers HTTP 200",
              "<< /friend/get_followers.php 200 0", "easyCmdCurlByPost friend/get_followers HTTP 200",
              "easyCmdCurlByPost auth/login HTTP 200"},
             {"login started", "> auth/login 200 Result=-4", "> friend/get_followers 200 Result=1",
              "> friend/get_followers 200 Result=0", "> auth/login 200"}},
        // An answer of another command or without a Result adds nothing; a closed connection
        // that reached the game late is overwritten by the next answer of its command.
        Feed{"answers that do not fit",
             {"<< /cafe/get_cafe.php 200 1", "easyCmdCurlByPost cafe/get_cafe_map HTTP 200",
              "<< /gift/get_gifts.php 500", "easyCmdCurlByPost gift/get_gifts HTTP 500",
              "easyCmdCurlByPost pet/get_pets HTTP 0", "<< /pet/get_pets.php 0", "<< /pet/get_pets.php 200 1",
              "easyCmdCurlByPost pet/get_pets HTTP 200"},
             {"> cafe/get_cafe_map 200", "> gift/get_gifts 500", "> pet/get_pets 0", "> pet/get_pets 200 Result=1"}},
        // The asynchronous road sends one request at a time: its callback reads the oldest
        // answer not taken, past the analytics upload and a blocking request's own answer.
        Feed{"asynchronous answers in order",
             {"<< /event/complete_baloon_ad.php 200 1", "<< /_village/logging/upload_log.php 200",
              "<< /event/create_baloon_ad.php 200 1", "easyCmdCurlByPost event/create_baloon_ad HTTP 200",
              "<< /order/get_cafe_ad_info.php 200 -3",
              "HTTP Status Code: 200, tag = POST Someone::answered",
              "HTTP Status Code: 200, tag = POST Someone::answered",
              "HTTP Status Code: 200, tag = POST Someone::answered"},
             {"> event/create_baloon_ad 200 Result=1", "> event/complete_baloon_ad 200 Result=1",
              "> order/get_cafe_ad_info 200 Result=-3", "> Someone::answered 200"}},
        // An answer the blocking road left behind (its request had given up) does not take the
        // place of the one the callback's tag names.
        Feed{"the tag names its command",
             {"<< /cafe/get_cafe.php 200 1", "<< /event/complete_baloon_ad.php 200 -2",
              "HTTP Status Code: 200, tag = POST ZQBollonAdMgr::complete_baloon_ad_from_server"},
             {"> event/complete_baloon_ad 200 Result=-2"}},
        Feed{"ad results",
             {"### ZQAd::UnityAdsResult 1 ###", "### ZQAd::UnityAdsResult 3 ###", "### ZQAd::UnityAdsResult -1 ###",
              "### ZQAd::UnityAdsResult -3 ###", "### ZQAd::UnityAdsResult -4 ###"},
             {"ad result: 1 (rewarded)", "ad result: 3 (closed)", "ad result: -1 (Unity Ads failed to load)",
              "ad result: -3 (AppLovin failed to load)", "ad result: -4"}},
        Feed{"hand over",
             {"Gameinit()", "easyCmdCurlByPost cafe/get_cafe_login_info HTTP 200", "Gameinit()"},
             {"hand-over to loading", "> cafe/get_cafe_login_info 200"}}),
    [](const ::testing::TestParamInfo<Feed>& p) {
        std::string name = p.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// The shown world view, watched between frames: the redesign flag as it changes, and the pick
// outline's tint as it turns green or red.
class TimelineEditMode : public testsupport::EngineTest {};

TEST_F(TimelineEditMode, ShowsRedesignAndTheOutlinesTintAsTheyChange)
{
    engine::Scene* scene = runScene();
    VAZPanZoomLayer* view = VAZPanZoomLayer::create();
    ASSERT_NE(view, nullptr);
    scene->addChild(view);
    ASSERT_EQ(VAZPanZoomLayer::current(), view);
    // Any sprite with a picture can be outlined.
    engine::RenderTexture* picture = engine::RenderTexture::create(16, 16);
    ASSERT_NE(picture, nullptr);
    view->addChild(picture);
    engine::Sprite* sprite = picture->getSprite();

    Timeline timeline(Timeline::Signals{nullptr, kUrl});
    std::vector<std::string> shown;
    const auto look = [&](const std::function<void()>& change) {
        change();
        timeline.look();
    };
    look([] {});
    look([&] { view->setReDesignFlag(true); });
    look([&] {});
    look([&] {
        ASSERT_NE(view->createStroke(sprite, 4, {255, 255, 255}, 130), nullptr);
    });  // white: not yet told
    look([&] { view->tintStroke(true); });
    look([&] { view->tintStroke(true); });
    look([&] { view->tintStroke(false); });
    look([&] { view->RemoveStroke(); });
    look([&] {
        view->createStroke(sprite, 4, {255, 255, 255}, 130);
        view->tintStroke(false);
    });
    look([&] { view->setReDesignFlag(false); });
    // The view leaves the screen: nothing is shown, so nothing is in redesign.
    look([&] { view->setReDesignFlag(true); });
    look([&] { view->removeFromParent(); });
    look([&] {});
    for (const auto& e : timeline.entries())
        if (e.id == std::string("redesign") || e.id == std::string("outline"))
            shown.push_back(e.id + ": " + e.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"redesign: redesign on", "outline: outline green", "outline: outline red",
                                                "outline: outline red", "redesign: redesign off",
                                                "redesign: redesign on", "redesign: redesign off"}));
}

} // namespace
