// The landmark set as the interior object manager makes it: the classes by type, the fixed plots,
// the favour balloon, the tick, the way a removed landmark goes, and the set read from the game
// server's answer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cafe/CafeApi.h"
#include "engine/core/Ref.h"
#include "engine/platform/JavaSide.h"
#include "net/CurlApi.h"
#include "outside/LandmarkGround.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"

namespace {

using engine::Point;

// Plot ids are negative while the record keeps its id unsigned. The cast wraps, so -1027 becomes
// 4294966269, and casting that back to int gives -1027 again.
constexpr unsigned idOf(int plotId) { return static_cast<unsigned>(plotId); }

class LandmarkObjectTest : public landmarktest::LandmarkTest {
protected:
    // The balloons among a landmark's children.
    static int balloonsOn(const CSNGCatInnerLandMarkObj* l)
    {
        // Counting by z order also finds a balloon the landmark no longer points to. It relies on
        // no other child using kBalloonZ.
        int n = 0;
        for (const engine::Node* child : l->getChildren())
            n += child->getZOrder() == CSNGCatInnerLandMarkObj::kBalloonZ ? 1 : 0;
        return n;
    }
};

TEST_F(LandmarkObjectTest, TheManagerMakesEachPieceOfTheSetItsClass)
{
    CSNGCatInnerObj* landmarkPiece = put(74, 6, 0, {0, 0}, idOf(-1027));
    CSNGCatInnerObj* tile = put(75, 1, 0, {0, 0}, idOf(-1028));
    CSNGCatInnerObj* side = put(76, 1, 0, {0, 0}, idOf(-1029));
    ASSERT_TRUE(landmarkPiece && tile && side);
    EXPECT_NE(dynamic_cast<CSNGCatInnerLandMarkObj*>(landmarkPiece), nullptr);
    EXPECT_NE(dynamic_cast<CSNGCatInnerLandMarkTileObj*>(tile), nullptr);
    EXPECT_NE(dynamic_cast<CSNGCatInnerLandMarkSideObj*>(side), nullptr);
    EXPECT_EQ(landmarkPiece->getParent(), ownLayer);
    EXPECT_EQ(mgr->fnGetLandMarkPos(), landmarkPiece);
    // The landmark has subtype 6 and is still found with zeros for the other two arguments.
    EXPECT_EQ(mgr->fnGetObjtForType(74, 0, 0), landmarkPiece);
}

TEST_F(LandmarkObjectTest, ALookExchangeMakesALandmarkOfTheChosenTheme)
{
    engine::Node* view = scene;
    worldApi().VAZPanZoomLayer.current.link([&] { return view; });
    CSNGCatInnerObj* plain = put(74, 1, 0, {0, 0}, idOf(-1027));
    ASSERT_NE(plain, nullptr);
    // Holding the old piece keeps it alive past the exchange, so it can be asked for its parent.
    // Its address cannot be reused for the new piece either, which would spoil the comparison with
    // made.
    engine::RefPtr<CSNGCatInnerObj> old(plain);

    engine::RefPtr<CSNGObjectInfo> bear(new CSNGObjectInfo());
    // The RefPtr holds a reference of its own; this gives up the one that came with new, so the
    // record lives no longer than its holders.
    bear->release();
    bear->setObjType(74);
    bear->setObjSubType(6);
    bear->setFileName("landmark_stage.spr");
    mgr->setChangeObjInfo(bear.get());
    mgr->fnObjindicator(74, 6, 0, false);
    // The order matters: the record of the new look and the indicator are set first, then the
    // exchange is started on the old piece, and only a start that succeeds makes fnChangeObj worth
    // testing.
    ASSERT_TRUE(mgr->fnChangeObjStart(plain));
    mgr->fnChangeObj();

    // Looked up by the old piece's id, since the new landmark has to take over the id along with
    // the plot.
    auto* made = dynamic_cast<CSNGCatInnerLandMarkObj*>(mgr->getInnerObj_atId(-1027));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old.get());
    EXPECT_EQ(made->getThemeSubtype(), 6);
    EXPECT_EQ(filledSlots(made).size(), 20u);
    EXPECT_EQ(made->getPosition(), Point(2200 - 20, -1000 - 22)) << "still on its plot";
    EXPECT_TRUE(made->isTickScheduled());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(mgr->fnGetLandMarkPos(), made);
}

// Each piece on its plot: the record moves to the plot's tile, the piece to the tile's point and
// its offset; a piece the plots do not know keeps the tile it came with.
struct PlotCase {
    const char* name;
    int type;
    int subtype;
    int id;
    Point tile;  // the record's, once placed
    Point at;    // the piece's position
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class LandmarkPlot : public LandmarkObjectTest, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(LandmarkPlot, PutsThePieceAndItsRecordOnIt)
{
    const PlotCase& c = GetParam();
    addRows(75, {2}, "Data/Object_LandMarkTile.xml");
    // A fatal failure inside a helper returns only from the helper, so the test has to look for it
    // and stop by itself.
    if (HasFatalFailure())
        return;
    // Each piece comes in on tile (3, 4), which is no plot's tile, so one that stays there can be
    // told from one that was moved.
    CSNGCatInnerObj* piece = put(c.type, c.subtype, 0, {3, 4}, idOf(c.id));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getObjInfo()->getMapPos(), c.tile);
    EXPECT_EQ(piece->getPosition(), c.at);
}

// A tile counts 100 units each way: tile (22, -10) gives (2200, -1000), and the landmark's offset
// of (-20, -22) makes it (2180, -1022). The rows show what picks a plot: a landmark gets its plot
// even with id 77 or subtype 1, a ground tile needs the right subtype, a side piece the right id.
// The two pieces without a plot land on (300, 400), with no offset.
INSTANTIATE_TEST_SUITE_P(
    Plots, LandmarkPlot,
    ::testing::Values(PlotCase{"Landmark", 74, 6, -1027, {22, -10}, {2200 - 20, -1000 - 22}},
                      PlotCase{"LandmarkOfAnyId", 74, 1, 77, {22, -10}, {2200 - 20, -1000 - 22}},
                      PlotCase{"GroundTile", 75, 1, -1028, {29, -2}, {2900 + 15, -200 - 15}},
                      PlotCase{"TileOfAnotherSubtype", 75, 2, -1028, {3, 4}, {300, 400}},
                      PlotCase{"Side1029", 76, 1, -1029, {34, -20}, {3400 - 20, -2000 + 10}},
                      PlotCase{"Side1030", 76, 1, -1030, {34, -10}, {3400 - 24, -1000 + 7}},
                      PlotCase{"Side1031", 76, 1, -1031, {-1, -10}, {-100 + 19, -1000 - 11}},
                      PlotCase{"Side1032", 76, 1, -1032, {-1, -20}, {-100 + 19, -2000 - 11}},
                      PlotCase{"SideOfAnotherId", 76, 1, -1033, {3, 4}, {300, 400}}),
    [](const ::testing::TestParamInfo<PlotCase>& p) { return std::string(p.param.name); });

TEST_F(LandmarkObjectTest, ALandmarkWithoutARecordStillTakesItsPlace)
{
    auto* made = new CSNGCatInnerLandMarkObj();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerLandMarkObj> l(made);
    ASSERT_EQ(l->getObjInfo(), nullptr);
    // No tile can come from a record here, so the landmark has to know its plot by itself. The
    // point is the same as in the plot rows above.
    l->init_Position();
    EXPECT_EQ(l->getPosition(), Point(2200 - 20, -1000 - 22));
}

// The balloon: its script by whose map is shown, its frame by the theme.
struct BalloonCase {
    const char* name;
    bool friendMap;
    int subtype;
    std::string frame;
};

void PrintTo(const BalloonCase& c, std::ostream* os) { *os << c.name; }

class LandmarkBalloon : public LandmarkObjectTest, public ::testing::WithParamInterface<BalloonCase> {};

TEST_P(LandmarkBalloon, ShowsItsScriptAndFrameOverTheCentre)
{
    const BalloonCase& c = GetParam();
    // The NoSubtype case makes a landmark of subtype 0, which needs a row of its own.
    addRows(74, {0}, "Data/Object_LandMark.xml");
    if (HasFatalFailure())
        return;
    // Set before the landmark is made and the balloon shown, because the balloon's script is
    // chosen by whose map it is.
    friendMap = c.friendMap;
    CSNGCatInnerLandMarkObj* l = landmark(c.subtype);
    ASSERT_NE(l, nullptr);
    l->fnLandMarkFavorBalloon(true);
    CZQBaseSprite* balloon = l->getFavorBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getDisplayFrameName(), c.frame);
    EXPECT_EQ(balloon->getParent(), l);
    EXPECT_EQ(balloon->getZOrder(), CSNGCatInnerLandMarkObj::kBalloonZ);
    EXPECT_EQ(balloon->getPosition(), Point(l->getContentSize().width / 2, l->getContentSize().height / 2));
}

// The map picks heart or stamp, and the subtype picks the frame: 0 and 1 get frame 0001, 2 and 6
// get frame 0002. The two choices are independent, so the cases mix them.
INSTANTIATE_TEST_SUITE_P(
    Maps, LandmarkBalloon,
    ::testing::Values(BalloonCase{"FriendsMap", true, 6, "landmark_baloon_heart0002.png"},
                      BalloonCase{"OwnMap", false, 6, "landmark_baloon_stamp0002.png"},
                      BalloonCase{"FirstTheme", false, 2, "landmark_baloon_stamp0002.png"},
                      BalloonCase{"PlainLandmark", true, 1, "landmark_baloon_heart0001.png"},
                      BalloonCase{"NoSubtype", false, 0, "landmark_baloon_stamp0001.png"}),
    [](const ::testing::TestParamInfo<BalloonCase>& p) { return std::string(p.param.name); });

TEST_F(LandmarkObjectTest, TheBalloonSwingsForever)
{
    CSNGCatInnerLandMarkObj* l = landmark(6);
    ASSERT_NE(l, nullptr);
    l->fnLandMarkFavorBalloon(true);
    CZQBaseSprite* balloon = l->getFavorBalloon();
    ASSERT_NE(balloon, nullptr);
    // The swing's first frame sees no time pass.
    step(1);
    // The seconds are steps, not moments: they add up to 0.3, 0.9 and 1.2, then 1.5, 2.1 and 2.4.
    // One swing thus takes 1.2 s, and the second three entries expect the same angles again, which
    // shows that it repeats.
    const std::vector<std::pair<float, float>> swing{{0.3f, 8}, {0.6f, -8}, {0.3f, 0}, {0.3f, 8}, {0.6f, -8}, {0.3f, 0}};
    float at = 0;
    for (const auto& [seconds, rotation] : swing) {
        run(seconds);
        at += seconds;
        EXPECT_NEAR(balloon->getRotation(), rotation, 1e-2f) << "after " << at << " s";
    }
}

TEST_F(LandmarkObjectTest, ShowingTwiceLeavesOneBalloonAndHidingTakesIt)
{
    CSNGCatInnerLandMarkObj* l = landmark(4);
    ASSERT_NE(l, nullptr);
    // The count without a balloon. Hiding has to lead back to it both times, so no child is left
    // over and none is lost.
    const std::size_t bare = l->getChildrenCount();
    l->fnLandMarkFavorBalloon(false);
    EXPECT_EQ(l->getFavorBalloon(), nullptr) << "hiding without a balloon does nothing";
    EXPECT_EQ(l->getChildrenCount(), bare);

    l->fnLandMarkFavorBalloon(true);
    // Keeps the first balloon alive after it is replaced, so that its parent and its actions can
    // still be asked for.
    engine::RefPtr<CZQBaseSprite> first(l->getFavorBalloon());
    ASSERT_TRUE(first);
    // Gets the swing under way, so that there is something to stop when the balloon is replaced.
    run(0.2f);
    l->fnLandMarkFavorBalloon(true);
    ASSERT_NE(l->getFavorBalloon(), nullptr);
    EXPECT_NE(l->getFavorBalloon(), first.get());
    EXPECT_EQ(balloonsOn(l), 1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->numberOfRunningActions(), 0u) << "the old swing stopped";

    l->fnLandMarkFavorBalloon(false);
    EXPECT_EQ(l->getFavorBalloon(), nullptr);
    EXPECT_EQ(balloonsOn(l), 0);
    EXPECT_EQ(l->getChildrenCount(), bare);
}

TEST_F(LandmarkObjectTest, EverySubtypeTicksAndOnlyThemesRunTheClock)
{
    addRows(74, {0, 10}, "Data/Object_LandMark.xml");
    if (HasFatalFailure())
        return;
    std::vector<CSNGCatInnerLandMarkObj*> made;
    for (int subtype = 0; subtype <= 10; ++subtype) {
        // The ids run from -1100 to -1110, one for each subtype, so the eleven landmarks stay
        // apart in the manager.
        CSNGCatInnerLandMarkObj* l = landmark(subtype, idOf(-1100 - subtype));
        ASSERT_NE(l, nullptr) << subtype;
        EXPECT_TRUE(l->isTickScheduled()) << subtype;
        made.push_back(l);
    }
    run(2);
    for (int subtype : {0, 1, 10}) {
        // The vector was filled from subtype 0 upwards, so the index is the subtype.
        const CSNGCatInnerLandMarkObj* l = made[static_cast<std::size_t>(subtype)];
        EXPECT_FLOAT_EQ(l->getChangeTime(), 0) << subtype;
        EXPECT_TRUE(filledSlots(l).empty()) << subtype;
        EXPECT_EQ(dumpOf(l).size(), 1u) << "only its own sprite, subtype " << subtype;
    }
}

TEST_F(LandmarkObjectTest, TheDumpLineCarriesTheThemeClock)
{
    // Subtype 1 has no clock on its line, 2 and 9 stand at 0.00 with a lamp, and 3 stands at 60.00
    // with nothing after it. Comparing the end of the line also catches a lamp field where none
    // belongs.
    const struct {
        int subtype;
        const char* tail;
    } cases[] = {{1, "mirror=0"}, {2, "clock=0.00 lamp=0"}, {3, "clock=60.00"}, {9, "clock=0.00 lamp=0"}};
    for (const auto& c : cases) {
        CSNGCatInnerLandMarkObj* l = landmark(c.subtype, idOf(-1100 - c.subtype));
        ASSERT_NE(l, nullptr) << c.subtype;
        const std::string line = dumpOf(l).front();
        const std::string tail = c.tail;
        // Guards the subtraction below: on a shorter line it would wrap round and substr would
        // throw.
        ASSERT_GE(line.size(), tail.size());
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
}

// A landmark its manager lets go of is freed with what its actions held, and its parts and
// balloon leave their parents (a leak shows under the address sanitizer).
class LandmarkRemoval : public LandmarkObjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(LandmarkRemoval, FreesItAndTakesItsPartsOff)
{
    const int subtype = GetParam();
    CSNGCatInnerLandMarkObj* l = landmark(subtype);
    ASSERT_NE(l, nullptr);
    l->fnLandMarkFavorBalloon(true);
    // These references keep the parts and the balloon alive once the landmark is gone; without
    // them the checks below could read freed sprites.
    std::vector<engine::RefPtr<CZQBaseSprite>> kept;
    for (int slot : filledSlots(l))
        kept.emplace_back(l->getPart(slot));
    ASSERT_FALSE(kept.empty());
    kept.emplace_back(l->getFavorBalloon());
    ASSERT_TRUE(kept.back());
    // The cycle, the sparkles and the wanderers under way.
    run(10.5f);

    ASSERT_TRUE(mgr->removeObject(CSNGCatInnerLandMarkObj::kPlotId));
    // References handed to the autorelease pool last until it is drained. Draining it here lets go
    // of them before the parts are looked at.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(mgr->fnGetLandMarkPos(), nullptr);
    for (const auto& part : kept) {
        EXPECT_EQ(part->getParent(), nullptr) << part->getTag();
        EXPECT_EQ(part->numberOfRunningActions(), 0u) << part->getTag();
    }
    // Nothing left behind ticks or calls back into it (the address sanitizer would tell).
    run(1);
}

INSTANTIATE_TEST_SUITE_P(Themes, LandmarkRemoval, ::testing::Values(2, 3, 4, 5, 6, 7, 8, 9),
                         [](const ::testing::TestParamInfo<int>& p) { return "Subtype" + std::to_string(p.param); });

// The landmark answer fetched from the local game server over HTTP and read into the layer's
// manager, then built one record per loading step.
class LandmarkAnswer : public LandmarkObjectTest {
protected:
    // Serves the answer folder's landmark answer, or this one instead.
    void serveAndReadLandmarks(const std::optional<std::string>& answer = std::nullopt)
    {
        testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
        ASSERT_TRUE(testsupport::serveGame(server));
        std::unique_ptr<engine::JavaSide> previousJava;
        testsupport::installConnectedJavaSide(previousJava);
        if (answer)
            server.setAnswer("incafe_objs/get_landmark_objs", *answer);
        CurlApi api;
        const bool sent = api.easyCmdCurlByPost("incafe_objs", "get_landmark_objs", "1001", false);
        // The Java side and the server are put back before the assertion on sent, because a failed
        // ASSERT returns at once and would leave both in place for the tests that follow.
        engine::setJavaSide(std::move(previousJava));
        testsupport::stopServing(server);
        ASSERT_TRUE(sent);
        // This step only queues the records as pending; the pieces are built later by loadAll.
        cafeApi().CSNGCatInnerObjMgr.ReadServerScriptInfo_Landmark(ownLayer, api.getResponseXml());
    }
};

TEST_F(LandmarkAnswer, BuildsTheSixPiecesOnTheirPlots)
{
    serveAndReadLandmarks();
    ASSERT_EQ(mgr->getPendingInfos().size(), 6u);
    EXPECT_EQ(loadAll(), 6);

    const struct {
        int id;
        int type;
        int subtype;
        Point tile;
    } plots[] = {{-1028, 75, 1, {29, -2}},  {-1029, 76, 1, {34, -20}}, {-1030, 76, 1, {34, -10}},
                 {-1031, 76, 1, {-1, -10}}, {-1032, 76, 1, {-1, -20}}, {-1027, 74, 6, {22, -10}}};
    for (const auto& plot : plots) {
        // Adds the plot's id to the message of a failure inside the loop, which would otherwise
        // not say which piece it was.
        SCOPED_TRACE(plot.id);
        CSNGCatInnerObj* piece = mgr->getInnerObj_atId(plot.id);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getObjInfo()->getObjType(), plot.type);
        EXPECT_EQ(piece->getObjInfo()->getObjSubType(), plot.subtype);
        EXPECT_EQ(piece->getObjInfo()->getMapPos(), plot.tile);
        EXPECT_EQ(piece->getParent(), ownLayer);
    }
    EXPECT_NE(dynamic_cast<CSNGCatInnerLandMarkTileObj*>(mgr->getInnerObj_atId(-1028)), nullptr);
    EXPECT_NE(dynamic_cast<CSNGCatInnerLandMarkSideObj*>(mgr->getInnerObj_atId(-1031)), nullptr);
    EXPECT_EQ(mgr->getInnerObj_atId(-1031)->getPosition(), Point(-100 + 19, -1000 - 11));
    auto* bear = dynamic_cast<CSNGCatInnerLandMarkObj*>(mgr->fnGetLandMarkPos());
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear, mgr->getInnerObj_atId(-1027));
    EXPECT_EQ(bear->getThemeSubtype(), 6);
    EXPECT_EQ(filledSlots(bear).size(), 20u);
    EXPECT_EQ(bear->getPosition(), Point(2200 - 20, -1000 - 22));
}

TEST_F(LandmarkAnswer, PiecesPastTheSixPlotsGetNoPlot)
{
    // The six plots as the sample answer fills them, then two more side pieces.
    const char* const pieces[] = {"75", "76", "76", "76", "76", "74", "76", "76"};
    std::string answer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RSLT Result=\"1\">";
    // The attribute names count from 1 and the array from 0: the seventh piece is written with T7,
    // S7, F7 and M7 and takes its type from pieces[6]. The sixth is the landmark and gets subtype
    // 6.
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        const std::string subtype = i == 6 ? "6" : "1";
        answer += "<LDO T" + n + "=\"" + pieces[i - 1] + "\" S" + n + "=\"" + subtype + "\" F" + n + "=\"0\" M" + n + "=\"0\"/>";
    }
    serveAndReadLandmarks(answer + "</RSLT>");
    ASSERT_EQ(mgr->getPendingInfos().size(), 8u);
    // Both records are held before loadAll so that the same ones can be read afterwards: their id
    // is 0 or a plot's now and a temporary one once the piece is built.
    const engine::RefPtr<CSNGObjectInfo> seventh = mgr->getPendingInfos()[6];
    const engine::RefPtr<CSNGObjectInfo> eighth = mgr->getPendingInfos()[7];
    EXPECT_EQ(seventh->getObjType(), 76);
    EXPECT_EQ(seventh->getObjsId(), 0u) << "no plot id";
    EXPECT_EQ(loadAll(), 8);
    EXPECT_EQ(mgr->getObjects().size(), 8u);

    for (int id = -1032; id <= -1027; ++id)
        EXPECT_NE(mgr->getInnerObj_atId(id), nullptr) << id;
    std::vector<int> temporary;
    for (const engine::RefPtr<CSNGObjectInfo>& info : {seventh, eighth}) {
        const int id = static_cast<int>(info->getObjsId());
        EXPECT_GE(id, CSNGCatInnerObjMgr::kFirstTempId);
        temporary.push_back(id);
        EXPECT_EQ(info->getMapPos(), Point(0, 0));
        CSNGCatInnerObj* piece = mgr->getInnerObj_atId(id);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getPosition(), Point(0, 0)) << "the base's place for tile (0, 0)";
    }
    // Pieces sharing an id could not be told apart by getInnerObj_atId, so each needs a temporary
    // id of its own.
    EXPECT_NE(temporary[0], temporary[1]);
}

TEST_F(LandmarkAnswer, AFailedAnswerBuildsNothing)
{
    // The two pieces are written just like those of a good answer, so the Result of 0 is what must
    // keep them from being queued.
    serveAndReadLandmarks("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RSLT Result=\"0\">"
                          "<LDO T1=\"75\" S1=\"1\" F1=\"0\" M1=\"0\"/><LDO T2=\"74\" S2=\"6\" F2=\"0\" M2=\"0\"/></RSLT>");
    EXPECT_TRUE(mgr->getPendingInfos().empty());
    EXPECT_EQ(loadAll(), 0);
    EXPECT_EQ(mgr->fnGetLandMarkPos(), nullptr);
}

} // namespace
