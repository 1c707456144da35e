// The outside grounds of the sample cafe in a host run against the local game server: the
// obstacles' presence is asked for while the map loads, and the scene dump of the playing cafe
// shows the outside objects of the sample list, the obstacles still standing and the landmark set
// on its plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostOutsideTest : public hostplay::HostPlayTest {
protected:
    // The printed dump as lines.
    std::vector<std::string> dumpLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& text : printed) {
            std::string line;
            for (char ch : text + "\n") {
                if (ch == '\n') {
                    lines.push_back(line);
                    line.clear();
                } else {
                    line += ch;
                }
            }
        }
        return lines;
    }
    static std::size_t indent(const std::string& l) { return l.find_first_not_of(' '); }
    // The first line holding `what`, and the lines one step inside it.
    static std::vector<std::string> nodeWithChildren(const std::vector<std::string>& lines, const std::string& what)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(what) == std::string::npos)
                continue;
            const std::size_t at = indent(lines[i]);
            out.push_back(lines[i].substr(at));
            for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) != std::string::npos && indent(lines[j]) > at;
                 ++j)
                if (indent(lines[j]) == at + 2)
                    out.push_back(lines[j].substr(at + 2));
            break;
        }
        return out;
    }
    static bool anyHolds(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "")
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    }
};

// Once, for the player's own cafe.
TEST_F(HostOutsideTest, TheLoadingAsksWhichObstaclesRemain)
{
    GameRun run(options(hostplay::kToPlay, 400));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto asked = server.requestsFor("outcafe_objs/get_clearing_objs");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().P, "1001");
    // The timeline line of its answer is checked on the real program (host_default_run).
}

// The smithy at its depth with its finished iron, the alchemy works hidden under its working
// scaffold, the windmill with its wing, the mirrored upgrade building, the sign with the cafe's
// name, and the ten obstacles the layout and the server's presence text leave standing.
TEST_F(HostOutsideTest, TheSceneDumpShowsTheOutsideObjectsAndTheObstacles)
{
    GameRunOptions o = options(hostplay::kToPlay, 400);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const std::vector<std::string> lines = dumpLines();

    // Depth by the world view's outside rule: x + y + 142.
    const auto smithy = nodeWithChildren(lines, "CSNGCatOut_ForgeObj ");
    ASSERT_FALSE(smithy.empty());
    EXPECT_NE(smithy[0].find("z=116 opacity=255 id=8001 T=62 S=1 F=0 tile=(-30,4) mirror=0 built=1"), std::string::npos)
        << smithy[0];
    EXPECT_TRUE(anyHolds(smithy, "CSNGCatInnerOrderObj tag=19", "id=9003 T=9 S=24 F=0")) << "the finished iron";
    EXPECT_TRUE(anyHolds(smithy, "eff_ex_smithy_hammer.png")) << "the smithy's parts";

    const auto alchemy = nodeWithChildren(lines, "VAZCatOut_AlchemyObj ");
    ASSERT_FALSE(alchemy.empty());
    EXPECT_NE(alchemy[0].find("opacity=0 id=8002 T=68 S=1 F=0 tile=(-38,4) mirror=0 built=0 effect=2"), std::string::npos)
        << alchemy[0];
    EXPECT_TRUE(anyHolds(alchemy, "building_construct.png"));
    EXPECT_TRUE(anyHolds(alchemy, "tag=20000", "buildeff_a.png")) << "the builder at work";

    EXPECT_TRUE(anyHolds(nodeWithChildren(lines, "CSNGCatOut_WindmillObj "), "eff_ex_windmill.png"));
    EXPECT_TRUE(anyHolds(lines, "CSNGCatOut_UpgradeObj ", "id=8004 T=67 S=1 F=0 tile=(-34,14) mirror=1"));
    const auto sign = nodeWithChildren(lines, "id=8005 T=61 S=31");
    ASSERT_FALSE(sign.empty());
    EXPECT_NE(sign[0].find("effect=8"), std::string::npos) << sign[0];
    EXPECT_TRUE(anyHolds(sign, "LabelTTF", "text=\"Mina's cafe\""));

    // Clearing indexes 1 to 12 in the layout, 2 and 7 cleared; the second cell of index 10 and
    // the cell no clearing row describes stay empty.
    std::vector<std::string> obstacles;
    for (const std::string& l : lines)
        if (l.find("CSNGCatOut_DummyObj ") != std::string::npos)
            obstacles.push_back(l);
    EXPECT_EQ(obstacles.size(), 10u);
    EXPECT_TRUE(anyHolds(obstacles, "T=57 S=3", "effect=1")) << "a tree with its shadow";
}

// The six pieces of the sample landmark answer on their plots; the bear of theme 6 with its parts
// tagged and ordered by the theme's base 12000 plus their slot, hung on the body where they belong,
// and its clock running once the loading has ended.
TEST_F(HostOutsideTest, TheSceneDumpShowsTheLandmarkSetOnItsPlotsWithItsThemeParts)
{
    GameRunOptions o = options(hostplay::kToPlay, 400);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const std::vector<std::string> lines = dumpLines();

    EXPECT_TRUE(anyHolds(lines, "CSNGCatInnerLandMarkTileObj ", "id=-1028 T=75 S=1 F=0 tile=(29,-2)"));
    for (const char* side : {"id=-1029 T=76 S=1 F=0 tile=(34,-20)", "id=-1030 T=76 S=1 F=0 tile=(34,-10)",
                             "id=-1031 T=76 S=1 F=0 tile=(-1,-10)", "id=-1032 T=76 S=1 F=0 tile=(-1,-20)"})
        EXPECT_TRUE(anyHolds(lines, "CSNGCatInnerLandMarkSideObj ", side)) << side;

    const auto landmark = nodeWithChildren(lines, "CSNGCatInnerLandMarkObj ");
    ASSERT_FALSE(landmark.empty());
    EXPECT_NE(landmark[0].find("id=-1027 T=74 S=6 F=0 tile=(22,-10)"), std::string::npos) << landmark[0];
    const std::size_t clock = landmark[0].find(" clock=");
    ASSERT_NE(clock, std::string::npos) << landmark[0];
    EXPECT_GT(std::atof(landmark[0].c_str() + clock + 7), 0.0) << "the clock runs after the loading";

    // Slots 0, 1 and the butterflies 10 to 12 on the landmark, in the order their z-orders give,
    // then the stamp balloon: two friends' favours wait to be collected in the sample.
    std::vector<std::string> direct;
    for (const std::string& l : landmark)
        if (l.rfind("CZQBaseSprite ", 0) == 0)
            direct.push_back(l.substr(0, l.find(' ', l.find("tag="))));
    EXPECT_EQ(direct, (std::vector<std::string>{"CZQBaseSprite tag=12000", "CZQBaseSprite tag=12001",
                                                "CZQBaseSprite tag=12010", "CZQBaseSprite tag=12011",
                                                "CZQBaseSprite tag=12012", "CZQBaseSprite tag=-1"}));
    EXPECT_TRUE(anyHolds(landmark, "tag=-1 ", "landmark_baloon_stamp")) << "the stamp balloon";
    EXPECT_TRUE(anyHolds(landmark, "tag=12000 ", "z=12000")) << "tag and z of a part are the base plus its slot";
    EXPECT_TRUE(anyHolds(landmark, "tag=12001 ", "tebear0101_stone0001.png"));
    // Which of them show depends on how far the clock has run since the loading ended.
    const auto body = nodeWithChildren(lines, "CZQBaseSprite tag=12000 ");
    ASSERT_FALSE(body.empty());
    EXPECT_NE(body[0].find("frame=\"tebear0101_stay04f_a"), std::string::npos) << body[0];
    std::vector<std::string> onBody;
    for (std::size_t i = 1; i < body.size(); ++i)
        onBody.push_back(body[i].substr(0, body[i].find(' ', body[i].find("tag="))));
    EXPECT_EQ(onBody, (std::vector<std::string>{"CZQBaseSprite tag=12002", "CZQBaseSprite tag=12003",
                                                "CZQBaseSprite tag=12004", "CZQBaseSprite tag=12005",
                                                "CZQBaseSprite tag=12008", "CZQBaseSprite tag=12009"}))
        << "the resting animation, the arms, the head and the hearts hang on the body";
}

} // namespace
