// Rearranging the sample cafe with a finger, in a run against the local game server: a finger
// resting on a table lifts it into redesign, a drag carries it, and a tap commits it. Dropped on
// the counter the outline turns red and nothing goes to the server. An outside object moved the
// same way leaves nothing picked: the next finger picks the next one at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Where the first zoom frames the sample cafe (the view at (300, 250), scale 0.4): the window
// point over the middle of table 7001 on (10, 5); a tile on in x is (12.8, -6.4) points there,
// a tile on in y (-12.8, -6.4). The finger three tiles on in y, and four back in x and two on in
// y, where the table's footprint takes the counter's tiles (the counter stands on (5, 6)).
constexpr const char* kTable = "288 138";
constexpr const char* kThreeTilesOn = "249.6 119.2";
constexpr const char* kCounter = "211.2 151.2";
constexpr const char* kPanToOutside = "60 40 560 40";
constexpr const char* kWindmill = "483 330";
constexpr const char* kWindmillFourOn = "431.8 298";
constexpr const char* kSmithy = "590 420";
constexpr const char* kBareFloor = "700 100";

class HostEditTest : public hostplay::HostPlayTest {
protected:
    // The run of a hold on the table, a drag to `target` and two taps there, with the scene dump.
    HostExit play(const std::string& target)
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 250 hold " + kTable +
                                       " 100\n"
                                       "at 380 drag " + kTable + " " + target + " 12\n"
                                       "at 420 tap " + target + "\n"
                                       "at 440 tap " + target + "\n",
                                   480);
        o.dump = true;
        o.log = true;  // the request lines come from the game's log
        // The pets walk where chance takes them; hidden, none stands under the finger as it goes
        // down on the table.
        o.print = [this](const std::string& line) {
            printed.push_back(line);
            if (line.find("playing: cafe") == std::string::npos)
                return;
            if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
                for (engine::Node* child : view->getChildren())
                    if (child && child->kindName() == "CZQPet")
                        child->setVisible(false);
        };
        GameRun run(o);
        const HostExit exit = run.run();
        for (const auto& e : run.timeline()->entries())
            if (e.id == "redesign" || e.id == "outline")
                lines.push_back(e);
        return exit;
    }

    bool printedLine(const std::string& text) const
    {
        return std::any_of(printed.begin(), printed.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // The table's line of the scene dump (printed as one text of many lines).
    std::string tableLine() const
    {
        for (const std::string& text : printed)
            for (std::size_t at = text.find(" id=7001 "); at != std::string::npos; at = text.find(" id=7001 ", at + 1)) {
                const std::size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
                const std::string line = text.substr(begin, text.find('\n', at) - begin);
                if (line.find("CSNGCatInnerTableObj") != std::string::npos)
                    return line;
            }
        return {};
    }
    std::vector<testserver::RecordedRequest> moves() const
    {
        std::vector<testserver::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.key == "incafe_objs/update_incafe_obj")
                out.push_back(r);
        return out;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& e : lines)
            out.push_back(e.text);
        return out;
    }

    std::vector<Timeline::Entry> lines;
};

TEST_F(HostEditTest, AHeldTableIsDraggedAndTheTapCommitsItToTheServer)
{
    ASSERT_EQ(play(kThreeTilesOn), HostExit::Playing);
    const std::vector<std::string> seen = texts();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "redesign on");
    EXPECT_EQ(seen.back(), "outline green") << "the drag ends on a free spot";
    // The finger rested from frame 250; the lift comes at the second tick of the long press.
    EXPECT_GE(lines.front().frame, 250 + 70);
    EXPECT_LE(lines.front().frame, 250 + 90);

    // The server's answer is not seen by a host whose server runs apart; a refused move would put
    // the table back on (10, 5).
    EXPECT_TRUE(printedLine("> incafe_objs/update_incafe_obj 200"));
    const auto sent = moves();
    ASSERT_EQ(sent.size(), 1u) << "the second tap finds nothing to commit";
    ASSERT_GE(sent[0].pFields.size(), 4u);
    EXPECT_EQ(sent[0].pFields[1], "7001");
    const std::string tile = "tile=(" + std::to_string(std::stoi(sent[0].pFields[2])) + "," +
                             std::to_string(std::stoi(sent[0].pFields[3])) + ")";
    EXPECT_NE(tile, "tile=(10,5)");
    // The table stands on the tile it was sent with; no copy or outline is left.
    EXPECT_NE(tableLine().find(tile), std::string::npos) << tableLine();
    EXPECT_FALSE(printedLine(" tag=3000 ")) << "moving copy";
    EXPECT_FALSE(printedLine(" tag=1050 ")) << "outline";
}

TEST_F(HostEditTest, DroppedOnTheCounterTheOutlineIsRedAndNothingIsSent)
{
    ASSERT_EQ(play(kCounter), HostExit::Playing);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text, "redesign on");
    // The tint the drag ended with, before the taps at frame 420 (the second tap picks the table
    // up again, green, where it stands).
    std::string beforeTaps;
    for (const auto& e : lines)
        if (e.frame < 420)
            beforeTaps = e.text;
    EXPECT_EQ(beforeTaps, "outline red");
    EXPECT_TRUE(moves().empty());
    EXPECT_NE(tableLine().find("tile=(10,5)"), std::string::npos) << "back on its own tile: " << tableLine();
}

// The windmill is held up, dragged four tiles on and put down by a tap beside it; the next finger
// on the smithy picks that at once. The server holds the windmill's new tile. It starts once the
// camera is back from the pet that welcomed the first guest (in at frame 343, 3 s of glide).
TEST_F(HostEditTest, AMovedOutsideObjectIsPutDownAndTheNextIsPickedAtOnce)
{
    const std::string at = std::string(hostplay::kToPlay) + "at 480 drag " + kPanToOutside + " 20\n" +
                           "at 530 hold " + kWindmill + " 80\n" +
                           "at 630 drag " + kWindmill + " " + kWindmillFourOn + " 12\n" +
                           "at 670 tap " + kBareFloor + "\n" +
                           "at 710 down " + kSmithy + "\n" +
                           "at 730 up " + kSmithy + "\n";
    GameRunOptions o = options(at, 770);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    for (const auto& l : printed) fprintf(stderr, "P %s\n", l.c_str());
    std::vector<Timeline::Entry> seen;
    for (const auto& e : run.timeline()->entries())
        if (e.id == "redesign" || e.id == "outline")
            seen.push_back(e);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().text, "redesign on");
    EXPECT_GE(seen.front().frame, 530 + 60) << "after the resting finger's 1.6 s";
    // The smithy's outline, drawn by the finger at frame 710.
    EXPECT_EQ(seen.back().text, "outline green");
    EXPECT_EQ(seen.back().frame, 710);

    const auto sent = server.requestsFor("outcafe_objs/update_outcafe_obj");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,8003,-26.000000,16.000000,63,1,0,0");
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    const testserver::XmlRecord* windmill = held->outsideObject(8003);
    ASSERT_NE(windmill, nullptr);
    EXPECT_EQ(windmill->number("X"), -26);
    EXPECT_EQ(windmill->number("Y"), 16);
    EXPECT_TRUE(printedLine("CSNGCatOut_WindmillObj tag=-1")) << "the windmill is back in the view, untagged";
    EXPECT_TRUE(printedLine("id=8003 T=63 S=1 F=0 tile=(-26,16)"));
    EXPECT_TRUE(printedLine("RenderTexture tag=1050")) << "the smithy's outline";
}

} // namespace
