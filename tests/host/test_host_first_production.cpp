// The day's first-entry camera script in a run of the sample cafe against the local game server:
// on a new server day the attendance gift page's close starts it, the camera tours the landmark,
// and the run ends with touches back and none of the script's sprites left on the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostFirstProductionTest : public hostplay::HostPlayTest {
protected:
    static std::string readAnswer(const std::string& file)
    {
        std::ifstream in(HostDefaults::answers() + "/" + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool printedLine(const std::string& text) const
    {
        return std::any_of(printed.begin(), printed.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(HostFirstProductionTest, TheAttendanceCloseRunsTheTourAndGivesTouchesBack)
{
    // Once the camera is back from the pet that welcomed the first guest (in at frame 343, 3 s of
    // glide): a welcome's zoom in the middle of the tour would end it at another scale.
    constexpr int kOpenAt = 480;
    // No pet matching house waits here: a waiting one would end the tour with a 1 s glide to it.
    std::string list = readAnswer("outcafe_objs/get_outcafe_objs.xml");
    const std::size_t house = list.find("<ObjectInfo OID=\"8006\"");
    ASSERT_NE(house, std::string::npos);
    list.erase(house, list.find("/>", house) + 2 - house);
    server.setAnswer("outcafe_objs/get_outcafe_objs", list);
    ASSERT_TRUE(server.setAccount("newday"));
    GameRunOptions o = options(std::string(hostplay::kToPlay) + hostplay::kTouchMascot + "at " + std::to_string(kOpenAt) +
                                   " press attendance-close\n",
                               900);
    o.dump = true;
    o.log = true;  // the landmark glide's line comes from the game's log
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto lines = observerLines(run, "first-production");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "first production: the camera tour starts, touches off");
    EXPECT_GE(lines[0].frame, kOpenAt);
    EXPECT_EQ(lines[1].text, "first production ended, touches on");
    // The sample cafe's landmark is toured: 1.5 s to its glide, 2 s of glide, 2 s of birds.
    EXPECT_GE(lines[1].frame - lines[0].frame, 200);
    EXPECT_TRUE(printedLine("x = 0.600000, y = 0.600000")) << "the glide to the landmark";

    // The last frame's scene: no sunlight, light rays, white cover or birds.
    for (const char* tag : {" tag=8000 ", " tag=8001 ", " tag=8002 ", " tag=8003 ", " tag=8004 ", " tag=8005 "})
        EXPECT_FALSE(printedLine(tag)) << tag;
}

} // namespace
