// The server lists of the interior objects read over the local server: which records of the
// object list are kept and how they are read, the wall list's two back-edge series, and the
// landmark plots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "CafeFixture.h"
#include "app/AppApi.h"

namespace {

using cafetest::CafeTest;

// One expected record, filled by position in the table below. Its ten values run type, subtype,
// frame, x, y, mirror, cropObjId, time, duration, id, so a new field must go at the end or every
// row shifts.
struct Kept {
    int type, subtype, frame;
    float x, y;
    int mirror = 0;
    int cropObjId = 0;
    int time = 0;
    float duration = 0;
    unsigned id = 0;
};

// Pairs the XML elements to serve with the records that must be pending afterwards, in order. An
// empty kept list means every element was filtered out.
struct FilterCase {
    const char* what;
    std::string elements;
    std::vector<Kept> kept;
};

// The attribute text goes in unchanged, so callers must supply the quotes and any escaping
// themselves.
std::string obi(const std::string& attrs) { return "<OBI " + attrs + "/>"; }

class ObjectListTest : public CafeTest {};

// Walls are kept by edge: a mirrored one needs Y 1, an unmirrored one X 1. So (5, 1) with M 1
// stays, while (5, 2) with M 1 and (2, 5) with M 0 go. The floor at (4, 3) is dropped and the one
// at (3, 3) kept.
TEST_F(ObjectListTest, FiltersAndMachineOrdersOfTheObjectList)
{
    // Machine rows can yield two records, the machine and then a type 9 order. COID -1 yields no
    // order, while a missing COID counts as 0 and still yields one. The coordinate check applies
    // to the machine alone, which is why the order of machine 57 survives without it.
    const FilterCase cases[] = {
        {"a mirrored wall off the back edge", obi(R"(OID="1" T="12" S="1" F="0" X="5" Y="2" M="1")"), {}},
        {"a mirrored wall on the back edge", obi(R"(OID="1" T="12" S="1" F="0" X="5" Y="1" M="1")"),
         {{12, 1, 0, 5, 1, 1, 0, 0, 0, 1}}},
        {"an unmirrored wall off the back edge", obi(R"(OID="1" T="12" S="1" F="0" X="2" Y="5" M="0")"), {}},
        {"an unmirrored wall on the back edge", obi(R"(OID="1" T="12" S="1" F="0" X="1" Y="5" M="0")"),
         {{12, 1, 0, 1, 5, 0, 0, 0, 0, 1}}},
        {"a floor on an even tile", obi(R"(OID="2" T="13" S="1" F="0" X="4" Y="3")"), {}},
        {"a floor on odd tiles, its mirror not read", obi(R"(OID="2" T="13" S="1" F="0" X="3" Y="3" M="1")"),
         {{13, 1, 0, 3, 3, 0, 0, 0, 0, 2}}},
        {"a second mixer is dropped, the next element read",
         obi(R"(OID="3" T="6" S="1" F="0" X="5" Y="5" COID="-1")") +
             obi(R"(OID="4" T="6" S="1" F="0" X="6" Y="6" COID="-1")") + obi(R"(OID="5" T="10" S="1" F="0" X="7" Y="7")"),
         {{6, 1, 0, 5, 5, 0, -1, 0, 0, 3}, {10, 1, 0, 7, 7, 0, 0, 0, 0, 5}}},
        {"the snack booth stands at its fixed tile", obi(R"(OID="6" T="7" S="1" F="0" X="1" Y="1" COID="-1")"),
         {{7, 1, 0, 28, -31, 0, -1, 0, 0, 6}}},
        // The machine stays with its running order right after it.
        {"an oven with its running order",
         obi(R"(OID="55" T="8" S="1" F="0" X="9" Y="9" COID="4" ART="1000" LST="400" ST="-30")"),
         {{8, 1, 0, 9, 9, 0, 4, 0, 0, 55}, {9, 4, 4, 0, 0, 0, 55, 30, 600, 0}}},
        {"a fridge without COID reads order frame 0", obi(R"(OID="7" T="5" S="1" F="0" X="3" Y="4")"),
         {{5, 1, 0, 3, 4, 0, 0, 0, 0, 7}, {9, 1, 0, 0, 0, 0, 7, 0, 0, 0}}},
        {"a positive ST leaves the order's time at 0",
         obi(R"(OID="8" T="6" S="1" F="2" X="3" Y="4" COID="2" ART="50" LST="10" ST="20")"),
         {{6, 1, 2, 3, 4, 0, 2, 0, 0, 8}, {9, 2, 2, 0, 0, 0, 8, 0, 40, 0}}},
        {"a machine at X 0 is dropped, its order is read",
         obi(R"(OID="57" T="8" S="1" F="0" X="0" Y="9" COID="1")"), {{9, 4, 1, 0, 0, 0, 57, 0, 0, 0}}},
        {"X of 0", obi(R"(OID="9" T="10" S="1" F="0" X="0" Y="4")"), {}},
        {"Y of 0", obi(R"(OID="9" T="10" S="1" F="0" X="4" Y="0")"), {}},
        {"an element without coordinates", obi(R"(OID="9" T="10" S="1" F="0")"), {}},
    };
    for (const FilterCase& c : cases) {
        // Adds the case's description to any failure below, since the loop index alone would not
        // tell which row failed.
        SCOPED_TRACE(c.what);
        serveAndRead(c.elements);
        CSNGCatInnerObjMgr* m = manager();
        ASSERT_NE(m, nullptr);
        const auto& pending = m->getPendingInfos();
        // Must be an ASSERT: the loop below indexes pending by the expected count, so a shorter
        // list would be read past its end.
        ASSERT_EQ(pending.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            const Kept& k = c.kept[i];
            const CSNGObjectInfo& r = *pending[i];
            EXPECT_EQ(r.getObjType(), k.type) << i;
            // An order's subtype follows from its machine's type: 5 gives 1, 6 gives 2 and 8 gives
            // 4.
            EXPECT_EQ(r.getObjSubType(), k.subtype) << i;
            // For an order, the frame is the machine's COID, as with COID 4 on oven 55.
            EXPECT_EQ(r.getObjSpriteFrame(), k.frame) << i;
            EXPECT_EQ(r.getMapPos(), engine::Point(k.x, k.y)) << i;
            EXPECT_EQ(r.getMirror(), k.mirror) << i;
            // This field has two meanings: on a machine it is the COID, on an order the id of the
            // machine it belongs to, such as 55.
            EXPECT_EQ(r.getCropObjId(), k.cropObjId) << i;
            // An order's time is ST with its sign turned, so -30 gives 30.
            EXPECT_EQ(r.getTime(), k.time) << i;
            // An order's duration is ART minus LST: 1000 - 400 = 600 for the oven, 50 - 10 = 40
            // for the mixer.
            EXPECT_FLOAT_EQ(r.getDurationTime(), k.duration) << i;
            EXPECT_EQ(r.getObjsId(), k.id) << i;
        }
        // The next case starts from an empty list.
        while (m->CreateLoadingObject()) {
        }
    }
}

TEST_F(ObjectListTest, EveryAttributeReachesItsRecordField)
{
    // "Qm9i" is Base64 of "Bob".
    serveAndRead(obi(R"(OID="4000000000" T="2" S="1" F="0" X="3" Y="5" M="257" FavoredFriendId="9" )"
                     R"(FavoredFriendType="2" COID="-1" LS="3" AT="12.75" GAT="5" DRB="-7" FavoredFriendName="Qm9i" )"
                     R"(FavoredFriendChannelId="ch9" FavoredFriendUrl="http://x/pic.txt" CT="1699999000" BC="1" )"
                     R"(CCS="4" SL="2" ART="77")"));
    const auto& pending = manager()->getPendingInfos();
    ASSERT_EQ(pending.size(), 1u);
    const CSNGObjectInfo& r = *pending.front();
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so this fails if the id is
    // parsed or held as a signed int.
    EXPECT_EQ(r.getObjsId(), 4000000000u);
    EXPECT_EQ(r.getMirror(), 1) << "the low 8 bits of 257";
    EXPECT_EQ(r.getFavorId(), 9);
    EXPECT_EQ(r.getFavorFriendType(), 2);
    EXPECT_EQ(r.getLitterStatus(), 3);
    EXPECT_FLOAT_EQ(r.getDurationTime(), 12.75f);
    // AT feeds two fields: the duration keeps the fraction, while the start time is cut to 12, not
    // rounded to 13.
    EXPECT_EQ(r.getStartTime(), 12);
    EXPECT_EQ(r.getGoAttrTime(), 77) << "ART replaces GAT on a pet toy";
    EXPECT_EQ(r.getDRB(), -7);
    EXPECT_EQ(r.getFavorName(), "Bob");
    EXPECT_EQ(r.getFavorFacebookId(), "ch9");
    EXPECT_EQ(r.getFavorFriend_url(), "Data/images/aUI/profile_default_pic.png") << "no picture in the url";
    EXPECT_EQ(r.getBuildTime(), 1699999000u);
    EXPECT_EQ(r.getBuildCnk(), 1);
    EXPECT_EQ(r.getPetToy_UsedCount(), 4);
    EXPECT_EQ(r.getCurrent_Slot(), 2);
}

TEST_F(ObjectListTest, TheLoadingChainIsToldOfEveryRecordPastTheFiltersAndEveryOrder)
{
    // Starting from 3 rather than 0 shows that reading adds to the existing count instead of
    // overwriting it.
    int count = 3;
    appApi().CZQGameLayer.getCreateObjectCnt.link([&] { return count; });
    appApi().CZQGameLayer.setCreateObjectCnt.link([&](int v) { count = v; });
    serveAndRead(obi(R"(OID="55" T="8" S="1" F="0" X="9" Y="9" COID="4")") +    // machine and order: 2
                 obi(R"(OID="56" T="8" S="1" F="0" X="7" Y="9" COID="4")") +    // a second oven: 0
                 obi(R"(OID="2" T="13" S="1" F="0" X="4" Y="3")") +             // an even floor tile: 0
                 obi(R"(OID="9" T="10" S="1" F="0" X="0" Y="4")") +             // dropped later, counted: 1
                 obi(R"(OID="10" T="10" S="1" F="0" X="5" Y="4")"));            // 1
    // The sum is 2 + 0 + 0 + 1 + 1 = 4. The count can exceed the records that end up pending,
    // because the element at X 0 is counted before it is dropped.
    EXPECT_EQ(count, 3 + 4);
}

TEST_F(ObjectListTest, AResultOfZeroReadsNothingAfterTheReset)
{
    serveAndRead(obi(R"(OID="5" T="10" S="1" F="0" X="7" Y="7")"));
    // One object must really exist first, or the emptiness checked after the second answer would
    // prove nothing.
    ASSERT_EQ(loadAll(), 1);
    ASSERT_EQ(manager()->getObjects().size(), 1u);
    serveAndRead(obi(R"(OID="6" T="10" S="1" F="0" X="9" Y="7")"), nullptr, "0");
    EXPECT_TRUE(manager()->getObjects().empty()) << "the objects are emptied before the answer is looked at";
    EXPECT_TRUE(manager()->getPendingInfos().empty());
    EXPECT_EQ(manager()->getTempIdCounter(), 1);
}

// An attribute w_x_y names a tile, and its value becomes the wall's subtype. The series along Y 1
// is read first and gives mirrored walls, then the one along X 1 gives unmirrored walls.
TEST_F(ObjectListTest, TheWallListNamesTheTwoBackEdgesInOrder)
{
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo_Light(
        ownLayer, R"(<RSLT Result="0"><TileWall cafe_map_floorsub="1" cafe_map_frame="0" w_1_41="1" w_31_1="2" )"
                  R"(w_33_1="1" w_2_1="1" w_1_3="9" w_5_1="0" w_1_1="1"/></RSLT>)");
    const auto& pending = manager()->getPendingInfos();
    // (33, 1) lies past the first series, (2, 1) is not a name of it, index 9 has no wall row;
    // Result is not looked at. "w_1_1" names a piece of both series: the first read takes it.
    ASSERT_EQ(pending.size(), 3u);
    // The order is that of the series, not of the attributes: w_1_41 stands first in the XML but
    // comes out last. The value 0 of w_5_1 yields no record.
    const struct {
        float x, y;
        int subtype, mirror;
    } want[] = {{1, 1, 1, 1}, {31, 1, 2, 1}, {1, 41, 1, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pending[i]->getMapPos(), engine::Point(want[i].x, want[i].y)) << i;
        EXPECT_EQ(pending[i]->getObjType(), 12) << i;
        EXPECT_EQ(pending[i]->getObjSubType(), want[i].subtype) << i;
        EXPECT_EQ(pending[i]->getMirror(), want[i].mirror) << i;
    }
}

TEST_F(ObjectListTest, LandmarkPlotsTakeTheirFixedTilesAndTheSeventhATemporaryId)
{
    std::string elements;
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        // Each element carries its own number in its attribute names, such as T3 and S3. The
        // subtype equals that number, and only the second plot is mirrored.
        elements += "<LDO T" + n + "=\"74\" S" + n + "=\"" + n + "\" F" + n + "=\"0\" M" + n + "=\"" + (i == 2 ? "1" : "0") + "\"/>";
    }
    cafeApi().CSNGCatInnerObjMgr.ReadServerScriptInfo_Landmark(ownLayer, "<RSLT Result=\"1\">" + elements + "</RSLT>");
    const auto& pending = manager()->getPendingInfos();
    ASSERT_EQ(pending.size(), 7u);
    EXPECT_EQ(pending[0]->getMapPos(), engine::Point(29, -2));
    // Ids are held unsigned, so the cast is needed to compare with a negative number.
    EXPECT_EQ(static_cast<int>(pending[0]->getObjsId()), -1028);
    EXPECT_EQ(pending[1]->getMirror(), 1);
    EXPECT_EQ(pending[5]->getMapPos(), engine::Point(22, -10));
    EXPECT_EQ(static_cast<int>(pending[5]->getObjsId()), -1027);
    EXPECT_EQ(pending[6]->getObjSubType(), 7);
    EXPECT_EQ(pending[6]->getMapPos(), engine::Point(0, 0));
    // The seventh has no fixed tile or id: while pending it holds (0, 0) and id 0.
    EXPECT_EQ(pending[6]->getObjsId(), 0u);

    // Result 0: no plots.
    cafeApi().CSNGCatInnerObjMgr.ReadServerScriptInfo_Landmark(ownLayer, "<RSLT Result=\"0\">" + elements + "</RSLT>");
    // The count stays at 7, so this answer neither adds plots nor clears those already pending.
    EXPECT_EQ(manager()->getPendingInfos().size(), 7u);
}

TEST_F(ObjectListTest, TheLayoutFileWritesTheObjectsInOrderAndReadsThemBackUnderTemporaryIds)
{
    // COID -1 keeps the machine from bringing an order along, so three elements give exactly three
    // objects.
    serveAndRead(R"(<OBI OID="31" T="10" S="1" F="0" X="7" Y="7"/>)"
                 R"(<OBI OID="32" T="11" S="1" F="0" X="8" Y="6" M="1"/>)"
                 R"(<OBI OID="33" T="8" S="1" F="0" X="4" Y="12" COID="-1"/>)");
    ASSERT_EQ(loadAll(), 3);
    CSNGCatInnerObjMgr* m = manager();
    ASSERT_TRUE(m->WriteScriptInfo("Data/BaseMap0000_000.xml"));
    // The index is the object's place in the list counted from 0, and it matches the Index written
    // to the file.
    EXPECT_EQ(m->getInnerObj_atId(33)->getObjInfo()->getIndex(), 2);

    std::ifstream in(writableDir() / "Data/BaseMap0000_000.xml");
    // Stream buffer iterators keep whitespace, which the exact comparison needs. The extra
    // parentheses stop the line from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // POSTYPE carries the COID value, hence -1 for the machine and 0 for the others.
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ObjectMgr>\n"
                    "    <OBI Index=\"0\" X=\"7\" Y=\"7\" Type=\"10\" SubType=\"1\" Frame=\"0\" Mirror=\"0\" POSTYPE=\"0\" />\n"
                    "    <OBI Index=\"1\" X=\"8\" Y=\"6\" Type=\"11\" SubType=\"1\" Frame=\"0\" Mirror=\"1\" POSTYPE=\"0\" />\n"
                    "    <OBI Index=\"2\" X=\"4\" Y=\"12\" Type=\"8\" SubType=\"1\" Frame=\"0\" Mirror=\"0\" POSTYPE=\"-1\" />\n"
                    "</ObjectMgr>\n");

    // A separate manager is used so that whatever it holds can only have come from the file.
    CSNGCatInnerObjMgr again;
    ASSERT_TRUE(again.ReadScriptInfo("Data/BaseMap0000_000.xml"));
    ASSERT_EQ(again.getObjects().size(), 3u);
    // Temporary ids follow the file order: the second record gets 25101 and the third 25102.
    const CSNGCatInnerObj* chair = again.getInnerObj_atId(25101);
    ASSERT_NE(chair, nullptr) << "the server ids are not in the file";
    EXPECT_EQ(chair->getObjInfo()->getObjType(), 11);
    EXPECT_EQ(chair->getObjInfo()->getMapPos(), engine::Point(8, 6));
    EXPECT_EQ(chair->getObjInfo()->getMirror(), 1);
    EXPECT_EQ(again.getInnerObj_atId(25102)->getObjInfo()->getCropObjId(), -1);
    EXPECT_EQ(again.getTempIdCounter(), 3);

    EXPECT_FALSE(again.ReadScriptInfo("Data/BaseMap0009_000.xml")) << "no such file";
    writeResource("Data/BaseMap0008_000.xml", "");
    EXPECT_FALSE(again.ReadScriptInfo("Data/BaseMap0008_000.xml")) << "an empty file";
    // Both failed reads must leave the objects loaded earlier in place.
    EXPECT_EQ(again.getObjects().size(), 3u);
}

} // namespace
