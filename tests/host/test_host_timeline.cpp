// The timeline's reading of the game's log lines: the configuration attempts and their count
// after the quit dialog's retry, and the lines the login stage and its blocking requests write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Timeline.h"
#include "app/CZQConfig.h"
#include "support/DataFixture.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:9/conf/check_config.html";

struct Feed {
    const char* name;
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
    for (const std::string& line : GetParam().lines)
        timeline.logLine(line);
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
             {"login stage started", "sent auth/pre_login HTTP 200", "sent auth/login HTTP 500"}}),
    [](const ::testing::TestParamInfo<Feed>& p) {
        std::string name = p.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

} // namespace
