// Reading the cafe-map answer into layer records, and the object sources each layer reads.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "PathFixture.h"
#include "net/KeptLoginAnswers.h"
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"

namespace {

using worldtest::layerInfo;
using worldtest::mapAnswer;
using worldtest::MapTest;

// The test feeds one layer with each attribute set and reads the record back through its getters.
// The four look attributes carry 3, 2, 4 and 5, so swapping any two of them fails an expectation.
TEST_F(MapTest, EveryAttributeLandsInItsField)
{
    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(
        R"(<BaseMapInfo Index="2" CafeId="1001" X="-4.9" Y="3.7" ObjFile="1" FloorSub="3" Frame="2" WallSub="4" )"
        R"(WallFrame="5" Width="20.9" Height="18" Type="1" UT="4000000000" CT="1700000123" Expand="1" )"
        R"(BExpand="300" TExpand="7"/>)").c_str()));
    CSNGBaseMapLayer* layer = mgr.getMapLayer(2);
    ASSERT_NE(layer, nullptr);
    const CBaseMapInfo* r = layer->getMapInfo();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getIndex(), 2);
    EXPECT_EQ(r->getCafeId(), 1001);
    // Fractions are cut toward zero: -4.9 becomes -4, where rounding down would give -5, and 3.7
    // becomes 3.
    EXPECT_EQ(r->getMapPos(), engine::Point(-4, 3));
    EXPECT_TRUE(r->getIsObjFile());
    EXPECT_EQ(r->getFloorType(), 3);
    EXPECT_EQ(r->getFloorSpriteFrame(), 2);
    EXPECT_EQ(r->getWallSubType(), 4);
    EXPECT_EQ(r->getWallFrameIndex(), 5);
    EXPECT_EQ(r->getWidth(), 20);
    EXPECT_EQ(r->getHeight(), 18);
    EXPECT_EQ(r->getType(), 1);
    // 4000000000 lies above INT_MAX (2147483647), so this time must be parsed and stored unsigned
    // or it would come back wrong.
    EXPECT_EQ(r->getExpansionTime(), 4000000000u);
    EXPECT_EQ(r->getServerTime(), 1700000123u);
    EXPECT_EQ(r->getisExpand(), 1);
    EXPECT_EQ(r->getExpandDirection(), 0);
    // The two grades arrive under the names BExpand and TExpand. Despite those names they have no
    // part in the expansion state, which comes from Expand alone.
    EXPECT_EQ(r->getFlowerpotGrade(), 300);
    EXPECT_EQ(r->getLandMarkGrade(), 7);
}

// Converting a double that doesn't fit the integer type is undefined in C++, so the reader has to
// limit the value before the cast. Each attribute here leaves its range in a different way, apart
// from Height, which is negative but fits.
TEST_F(MapTest, NumbersBeyondTheirTypeAreClampedNotWrapped)
{
    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(R"(<BaseMapInfo Index="1e30" X="1e20" Y="-1e20" Width="1e12" )"
                                                   R"(Height="-7" UT="1e30" CT="-5" Type="nan"/>)")
                                             .c_str()));
    ASSERT_EQ(mgr.getLayers().size(), 1u);
    const CBaseMapInfo* r = mgr.getLayers().begin()->second->getMapInfo();
    EXPECT_EQ(r->getIndex(), INT_MAX);
    // The expected point is cast to float as well, because a float can't hold INT_MAX exactly and
    // rounds it to 2147483648.
    EXPECT_EQ(r->getMapPos(), engine::Point(static_cast<float>(INT_MAX), static_cast<float>(INT_MIN)));
    EXPECT_EQ(r->getWidth(), INT_MAX);
    EXPECT_EQ(r->getHeight(), -7);
    // The unsigned times have their own limits: 1e30 stops at the largest 32-bit value, and -5
    // stops at 0 instead of wrapping to a huge time.
    EXPECT_EQ(r->getExpansionTime(), 0xffffffffu);
    EXPECT_EQ(r->getServerTime(), 0u);
    // NaN is neither above nor below any bound, so it needs a result of its own, which is 0.
    EXPECT_EQ(r->getType(), 0);
}

// Expand packs two facts into one number. 1 means an expansion is running; 2 and 3 mean none is
// running and give direction 0 or 1. For 0 and 1 the direction reads 0.
TEST_F(MapTest, TheExpandValueCarriesTheDirectionOfAnIdleExpansion)
{
    struct Case {
        int expand;
        int isExpand, direction;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 0}, Case{3, 0, 1}}) {
        CSNGBaseMapMgr mgr;
        ASSERT_TRUE(mgr.ReadServerScriptInfo(
            mapAnswer(layerInfo(0, 1, 20, 20, "Expand=\"" + std::to_string(c.expand) + "\"")).c_str()));
        const CBaseMapInfo* r = mgr.getMapLayer(0)->getMapInfo();
        EXPECT_EQ(r->getisExpand(), c.isExpand) << c.expand;
        EXPECT_EQ(r->getExpandDirection(), c.direction) << c.expand;
    }
}

TEST_F(MapTest, AnswersWithoutAMapCreateNoLayer)
{
    // One valid layer serves nearly all the cases, so the text around it decides whether the
    // answer is accepted.
    const std::string layer = layerInfo(0, 1, 20, 20);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a failed result", mapAnswer(layer, "-1")},
        {"no BaseMap", "<RSLT Result=\"1\"><BaseMapInfo Index=\"0\" Type=\"1\" Width=\"20\" Height=\"20\"/></RSLT>"},
        {"no RSLT", "<Other><BaseMap>" + layer + "</BaseMap></Other>"},
        {"not XML", "<RSLT Result=\"1\"><BaseMap>"},
        {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        CSNGBaseMapMgr mgr;
        EXPECT_FALSE(mgr.ReadServerScriptInfo(text.c_str())) << what;
        EXPECT_TRUE(mgr.getLayers().empty()) << what;
    }
    // A null text is refused like an empty one, and the same manager can still read a good answer
    // afterward.
    CSNGBaseMapMgr mgr;
    EXPECT_FALSE(mgr.ReadServerScriptInfo(nullptr));
    // Another failure code still reads; an empty map is a map.
    EXPECT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(layer, "-5").c_str()));
    EXPECT_EQ(mgr.getLayers().size(), 1u);
    CSNGBaseMapMgr empty;
    // The return value tells whether a map was present, not whether it had layers, so callers
    // can't take true to mean that a main layer exists.
    EXPECT_TRUE(empty.ReadServerScriptInfo(mapAnswer("").c_str()));
    EXPECT_TRUE(empty.getLayers().empty());
}

// The answer lists layers 3, 0 and 5 in that order, with layer 0 the only one of type 1. This
// separates document order, lookup by index and the search for the main layer.
TEST_F(MapTest, LayersAreKeyedByIndexAndTheMainOneIsFound)
{
    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(layerInfo(3, 2, 6, 4, "X=\"-10\" Y=\"0\"") +
                                                   layerInfo(0, 1, 20, 20) +
                                                   layerInfo(5, 2, 4, 4, "X=\"20\" Y=\"2\""))
                                             .c_str()));
    ASSERT_EQ(mgr.getLayers().size(), 3u);
    EXPECT_EQ(mgr.getLayers().begin()->first, 3) << "document order";
    EXPECT_EQ(mgr.getMapLayer(1), nullptr);
    // The main layer is found by its type 1, not by its place in the answer, where it comes
    // second.
    EXPECT_EQ(mgr.getChoiceMapOuterLayer(), mgr.getMapLayer(0));

    struct Case {
        engine::Point tile;
        int layer;  // -1: none
    };
    // A layer covers its origin up to, but not including, origin plus size. Layer 3 starts at x =
    // -10 and is 6 wide, so it holds -10 to -5, and -4 is already outside. Layer 5 starts at (20,
    // 2) with 4 by 4 tiles, so (23, 5) is its last one.
    for (const Case& c : {Case{{-10, 0}, 3}, Case{{-5, 3}, 3}, Case{{-4, 3}, -1}, Case{{-11, 0}, -1},
                          Case{{0, 0}, 0}, Case{{19, 19}, 0}, Case{{20, 2}, 5}, Case{{23, 5}, 5},
                          Case{{24, 5}, -1}, Case{{20, 1}, -1}, Case{{20, 6}, -1}}) {
        CSNGBaseMapLayer* expected = c.layer < 0 ? nullptr : mgr.getMapLayer(c.layer);
        EXPECT_EQ(mgr.getChoiceMapLayer(c.tile), expected) << c.tile.x << "," << c.tile.y;
    }

    CSNGBaseMapMgr noMain;
    // Index 0 doesn't make a layer the main one: this one has type 2, so the search finds nothing.
    ASSERT_TRUE(noMain.ReadServerScriptInfo(mapAnswer(layerInfo(0, 2, 6, 6)).c_str()));
    EXPECT_EQ(noMain.getChoiceMapOuterLayer(), nullptr);
}

// The object managers' reads as the layer makes them, in order.
struct Reads {
    std::vector<std::string> calls;
    // The handlers keep a pointer to this object, so it must stay alive and in place for as long
    // as a manager may read. They log calls without parsing the text.
    void link()
    {
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo_Light.link([this](engine::Node* layer, const std::string& t) { add("light", indexOf(layer), t); });
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo.link([this](engine::Node* layer, const std::string& t) { add("objects", indexOf(layer), t); });
        outsideApi().CSNGCatOutObjMgr.ReadSeverScriptInfo.link([this](engine::Node* layer, const std::string& t) { add("outside", indexOf(layer), t); });
        cafeApi().CSNGCatInnerObjMgr.ReadServerScriptInfo_Landmark.link([this](engine::Node* layer, const std::string& t) { add("landmarks", indexOf(layer), t); });
    }
    // The interior readers are handed the layer node itself.
    static int indexOf(engine::Node* layer) { return static_cast<CSNGBaseMapLayer*>(layer)->getIndex(); }
    void add(const char* what, int layer, const std::string& text)
    {
        calls.push_back(std::string(what) + " " + std::to_string(layer) + " " + text);
    }
};

// Texts kept since login are handed to the first layer that is read. Two layers are needed to show
// which texts are used up and which remain for later ones.
TEST_F(MapTest, KeptLoginTextsBecomeTheSourcesAndAreReleasedAfterward)
{
    KeptLoginAnswers kept;
    kept.setObjectScript("<objects/>");
    kept.setOutObjectScript("<outside/>");
    kept.setLightObjectScript("<walls/>");
    kept.setLandMarkInfo("<plots/>");
    kept.setPetScript("<pets/>");
    hudApi().CSNGOptionWnd.getKeptAnswers.link([&] { return &kept; });
    Reads reads;
    reads.link();

    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(layerInfo(0, 1, 20, 20) + layerInfo(1, 2, 6, 6)).c_str()));
    const CBaseMapInfo* r = mgr.getMapLayer(0)->getMapInfo();
    // The record still returns the text although the kept copy is released by now, so it doesn't
    // depend on that copy.
    EXPECT_EQ(r->getMapObjFile(), "<objects/>");
    EXPECT_EQ(r->getMapOutObjFile(), "<outside/>");
    EXPECT_EQ(r->getMapLightObjFile(), "<walls/>");
    EXPECT_EQ(r->getLandMarkFile(), "<plots/>");
    // The order of the four reads is part of the check. Layer 1 makes none of them, even though
    // its record does get the landmark text.
    EXPECT_EQ(reads.calls, (std::vector<std::string>{"light 0 <walls/>", "objects 0 <objects/>", "outside 0 <outside/>",
                                                     "landmarks 0 <plots/>"}));

    // The first layer took the object texts; the landmark and pet texts stay kept.
    EXPECT_EQ(kept.getServerObject(), nullptr);
    EXPECT_EQ(kept.getServerOutObject(), nullptr);
    EXPECT_EQ(kept.getServerLightObject(), nullptr);
    ASSERT_NE(kept.getServerLandmarkInfo(), nullptr);
    EXPECT_STREQ(kept.getServerLandmarkInfo(), "<plots/>");
    EXPECT_STREQ(kept.getServerPet(), "<pets/>");
    const CBaseMapInfo* second = mgr.getMapLayer(1)->getMapInfo();
    EXPECT_EQ(second->getMapObjFile(), "") << "nothing was left for the second layer";
    EXPECT_EQ(second->getLandMarkFile(), "<plots/>");
}

TEST_F(MapTest, WithoutObjectSourcesTheManagersReadNothing)
{
    Reads reads;
    reads.link();
    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(mapAnswer(layerInfo(0, 1, 20, 20)).c_str()));
    // With no object source there isn't even a call with an empty text. In the reset state, by
    // contrast, empty light, outside and landmark texts are still passed on beside the layout
    // file.
    EXPECT_TRUE(reads.calls.empty());
    EXPECT_EQ(mgr.getMapLayer(0)->getMapInfo()->getMapObjFile(), "");
}

TEST_F(MapTest, TheResetStateReadsTheOriginalLayoutFile)
{
    // The manager's number is padded to four digits and the layer index to three.
    EXPECT_EQ(CSNGBaseMapMgr::resetFileName(0, 0), "Data/Org_BaseMap0000_000.xml");
    EXPECT_EQ(CSNGBaseMapMgr::resetFileName(12, 345), "Data/Org_BaseMap0012_345.xml");

    KeptLoginAnswers kept;
    // A kept object text is present on purpose: the reset state must prefer the layout file to it.
    kept.setObjectScript("<objects/>");
    hudApi().CSNGOptionWnd.getKeptAnswers.link([&] { return &kept; });
    appApi().CZQGameLayer.getIsReset.link([] { return true; });
    Reads reads;
    reads.link();
    CSNGBaseMapMgr mgr(3);
    const bool read = mgr.ReadServerScriptInfo(mapAnswer(layerInfo(1, 1, 20, 20)).c_str());
    // The link is undone before the assertion, since a failing ASSERT_TRUE leaves the test at once
    // and would skip the unlink.
    appApi().CZQGameLayer.getIsReset.unlink();
    ASSERT_TRUE(read);

    const CBaseMapInfo* r = mgr.getMapLayer(1)->getMapInfo();
    // The 3 comes from the manager's constructor argument and the 1 from the layer's index.
    EXPECT_EQ(r->getMapObjFile(), "Data/Org_BaseMap0003_001.xml");
    EXPECT_EQ(r->getMapOutObjFile(), "");
    EXPECT_EQ(r->getMapLightObjFile(), "");
    EXPECT_EQ(r->getLandMarkFile(), "");
    EXPECT_EQ(reads.calls, (std::vector<std::string>{"light 1 ", "objects 1 Data/Org_BaseMap0003_001.xml", "outside 1 ",
                                                     "landmarks 1 "}));
}

} // namespace
