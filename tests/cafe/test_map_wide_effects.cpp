// The manager's map-wide operations: effects and opacity for the edit modes, the expansion edge,
// time away, the navigation arrow, the NPC billboards, favour marks and the look change.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MapObjectsFixture.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGInvenMgr.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"

namespace {

using cafetest::MapObjectsTest;

// The effect whose overlay is a plain mark (the finished build).
constexpr int kMarkEffect = 20;

// Each call makes a new sprite and keeps no reference to it, so a test that needs one past a call
// that may not parent it has to hold it in a RefPtr.
CZQBaseSprite* arrowSprite()
{
    return CZQBaseSprite::create("object_complete.spr");
}

TEST_F(MapObjectsTest, OffAllEffectFollowsItsModeAndSparesTheMailboxAndTheEventHall)
{
    // Captured by reference in the linked answer, so the assignment at the top of each row changes
    // what the manager is told without linking again.
    bool toggle = true;
    appApi().CZQGameLayer.getFavorToggle.link([&] { return toggle; });
    const struct {
        const char* what;
        bool show;
        int mode;
        int favorId;
        bool arrow;
        bool toggle;
        // Rows that expect a change start from the opposite visibility. The row with the toggle
        // off starts visible without an arrow, the same setup whose effect is dropped when the
        // toggle is on.
        bool before;         // the effect's visibility before the call
        bool effectLeft;     // the effect sprite is still there
        bool effectVisible;  // and shows
    } cases[] = {
        {"mode 0 hides", false, 0, 0, true, true, true, true, false},
        {"mode 0 shows", true, 0, 0, true, true, false, true, true},
        {"mode 1 hides without a favour, whatever show", true, 1, 0, true, true, true, true, false},
        {"mode 1 keeps an object with a favour", true, 1, 7, true, true, false, true, false},
        {"mode 2 with an arrow shows", true, 2, 0, true, true, false, true, true},
        {"mode 2 without an arrow drops the effect", true, 2, 0, false, true, true, false, false},
        {"mode 2 with the toggle off leaves it", true, 2, 0, false, false, true, true, true},
        {"mode 2 keeps an object with a favour", false, 2, 7, true, true, true, true, true},
        {"mode 2 hides", false, 2, 0, true, true, true, true, false},
    };
    // Incremented before each use, so the nine rows take ids 101 to 109 and the three kept kinds
    // after them 110 to 112. No id is used twice in the test.
    unsigned id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toggle = c.toggle;
        CSNGCatInnerObj* o = put(10, 1, 0, {3, 3}, ++id);
        ASSERT_NE(o, nullptr);
        o->getObjInfo()->setFavorId(c.favorId);
        o->SetObjEffect(kMarkEffect);
        ASSERT_NE(o->getEffect(), nullptr);
        o->getEffect()->setVisible(c.before);
        CZQBaseSprite* arrow = nullptr;
        if (c.arrow) {
            arrow = arrowSprite();
            o->addChild(arrow, 10, CSNGCatInnerObj::kTagGuideArrow);
            // The arrow starts opposite to show, so the check after the call fails if the manager
            // leaves the arrow alone.
            arrow->setVisible(!c.show);
        }
        mgr->OffAllEffect(c.show, c.mode);
        ASSERT_EQ(o->getEffect() != nullptr, c.effectLeft);
        // In the row that drops the effect getEffect is null, so visibility may be read only when
        // the row says the sprite is left.
        if (c.effectLeft) {
            EXPECT_EQ(o->getEffect()->isVisible(), c.effectVisible);
        }
        if (arrow) {
            EXPECT_EQ(arrow->isVisible(), c.show) << "the guide arrow follows show in every mode";
        }
        // The next row places its object on the same tile, so this one goes first and the next
        // call works on a single object.
        mgr->removeObject(static_cast<int>(id));
    }

    // The mailbox, the album and the event hall keep their effects.
    for (const auto& kind : {std::pair{20, 1}, std::pair{52, 1}, std::pair{42, 12}}) {
        CSNGCatInnerObj* o = put(kind.first, kind.second, 0, {4, 4}, ++id);
        ASSERT_NE(o, nullptr);
        o->SetObjEffect(kMarkEffect);
        ASSERT_NE(o->getEffect(), nullptr);
        o->getEffect()->setVisible(true);
        // These arguments are the ones that hid the effect in the first row of the table, so an
        // effect still visible here is kept because of the object's kind and not because of the
        // mode.
        mgr->OffAllEffect(false, 0);
        EXPECT_TRUE(o->getEffect()->isVisible()) << kind.first << "/" << kind.second;
    }
}

TEST_F(MapObjectsTest, OpacityKeepsTimedToysOfTheKeptTypeAndTheFixedKinds)
{
    CSNGCatInnerObj* toy = put(2, 21, 0, {2, 2}, 1);       // charge time 600
    CSNGCatInnerObj* sofa = put(2, 24, 0, {4, 2}, 2);      // charge time 0
    CSNGCatInnerObj* desk = put(10, 1, 0, {6, 2}, 3);
    CSNGCatInnerObj* wall = put(12, 1, 0, {0, 2}, 4);
    CSNGCatInnerObj* bed = put(55, 1, 0, {9, 9}, 5);
    ASSERT_TRUE(toy && sofa && desk && wall && bed);

    // 40 is neither the requested 100 nor full 255, so the result tells three outcomes apart: left
    // alone, dimmed like the rest, or raised to full. The call below raises this toy, because it
    // has a charge time and its type 2 is the kept type.
    toy->setObjOpacity(40, true);
    mgr->SetObjectAllOpacity(100, 2);
    EXPECT_EQ(toy->getOpacity(), 255);
    EXPECT_EQ(sofa->getOpacity(), 100);
    EXPECT_EQ(desk->getOpacity(), 100);
    EXPECT_EQ(wall->getOpacity(), 255) << "walls are left alone";

    toy->setObjOpacity(40, true);
    // With 255 as the opacity the kept toy is skipped instead of raised: it stays at 40 while the
    // sofa goes from 100 back to 255.
    mgr->SetObjectAllOpacity(255, 2);
    EXPECT_EQ(toy->getOpacity(), 40) << "restoring leaves the timed toy untouched";
    EXPECT_EQ(sofa->getOpacity(), 255);

    // Another kept type: the timed toy is dimmed like the rest.
    mgr->SetObjectAllOpacity(90, 10);
    EXPECT_EQ(toy->getOpacity(), 90);
    // The desk is of the kept type 10 here and is still dimmed, so a matching type alone does not
    // spare an object.
    EXPECT_EQ(desk->getOpacity(), 90);

    sofa->SetObjEffect(kMarkEffect);
    ASSERT_NE(sofa->getEffect(), nullptr);
    // Starting at 10 shows that the call raises the bed to 255 instead of merely skipping it.
    // Walls, which SetObjectAllOpacity left alone, do take the 70 here.
    bed->setObjOpacity(10, true);
    mgr->SetObjectAllVisible(70);
    EXPECT_EQ(bed->getOpacity(), 255);
    EXPECT_EQ(sofa->getOpacity(), 70);
    EXPECT_EQ(sofa->getEffect(), nullptr) << "pet toys lose their status effect";
    EXPECT_EQ(wall->getOpacity(), 70);
}

TEST_F(MapObjectsTest, TheFirstEdgeCallListsThePiecesAndLaterCallsDimThem)
{
    // The fixture's cafe expands along its width: the columns 19 and 18 of a 20 x 20 map.
    CSNGCatInnerObj* floorEdge = put(13, 1, 0, {19, 5}, 11);
    CSNGCatInnerObj* wallEdge = put(12, 1, 0, {18, 7}, 12);
    CSNGCatInnerObj* inner = put(13, 1, 0, {5, 5}, 13);
    // Stands on edge column 19 but is neither floor nor wall, so it must stay out of the list and
    // keep its opacity.
    CSNGCatInnerObj* desk = put(10, 1, 0, {19, 9}, 14);
    ASSERT_TRUE(floorEdge && wallEdge && inner && desk);
    for (CSNGCatInnerObj* o : {floorEdge, wallEdge, inner, desk})
        ASSERT_TRUE(drawOverTile(o));

    // The edge list is still empty, so this call only fills it. The opacity 150 takes effect when
    // the same call is made again with the list in place.
    mgr->getInnerObjOpacity(20, 20, 150, false);
    std::vector<CSNGCatInnerObj*> listed;
    // Copied to raw pointers so that one comparison checks both the members and their order: the
    // piece at (19,5) comes before the one at (18,7).
    for (const auto& o : mgr->getEdgeTiles())
        listed.push_back(o.get());
    EXPECT_EQ(listed, (std::vector<CSNGCatInnerObj*>{floorEdge, wallEdge})) << "column 19 first, top row down";
    for (CSNGCatInnerObj* o : {floorEdge, wallEdge, inner})
        EXPECT_EQ(o->getOpacity(), 255) << "the first call changes no opacity";

    mgr->getInnerObjOpacity(20, 20, 150, false);
    EXPECT_EQ(floorEdge->getOpacity(), 150);
    EXPECT_EQ(wallEdge->getOpacity(), 150);
    EXPECT_EQ(inner->getOpacity(), 255);
    EXPECT_EQ(desk->getOpacity(), 255);

    // The last argument singles out the walls: they return to 255 even though 150 is passed, and
    // the floor pieces keep the 150.
    mgr->getInnerObjOpacity(20, 20, 150, true);
    EXPECT_EQ(wallEdge->getOpacity(), 255) << "walls come back";
    EXPECT_EQ(floorEdge->getOpacity(), 150);

    mgr->fnTileEffectStart();
    EXPECT_TRUE(mgr->getEdgeTiles().empty());
}

TEST_F(MapObjectsTest, TimeAwayGoesToTimedToysAndKitchenOrders)
{
    CSNGCatInnerObj* toy = put(2, 21, 0, {2, 2}, 1);
    CSNGCatInnerObj* sofa = put(2, 24, 0, {4, 2}, 2);
    CSNGCatInnerObj* oven = put(8, 1, 0, {6, 6}, 3);
    CSNGCatInnerObj* fridge = put(5, 1, 0, {9, 6}, 4);  // no order
    ASSERT_TRUE(toy && sofa && oven && fridge);
    toy->getObjInfo()->setDurationTime(100);
    sofa->getObjInfo()->setDurationTime(100);
    auto* raw = new CSNGCatInnerOrderObj();
    // The creator's reference goes to the pool and the RefPtr takes one for the test, so the order
    // can still be read at the end whatever the oven does with its child.
    raw->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerOrderObj> order(raw);
    ASSERT_TRUE(order->init());
    order->ElapsedTime = 10.25;
    oven->addChild(order.get(), 1, 2);

    // The toy goes from 100 to 130.5 with the fraction kept, while the order goes from 10.25 to
    // 40.75 and is cut to 40. The sofa has no charge time and stays at 100, and the fridge shows
    // that a kitchen object without an order is passed over.
    mgr->setSpendTime_addObj(30.5f);
    EXPECT_DOUBLE_EQ(toy->getObjInfo()->getDurationTime(), 130.5);
    EXPECT_DOUBLE_EQ(sofa->getObjInfo()->getDurationTime(), 100);
    EXPECT_DOUBLE_EQ(order->ElapsedTime, 40) << "the order's time is cut to whole seconds";
}

TEST_F(MapObjectsTest, TheNavigationArrowGoesOnTheFirstPlacedBuildingOfTheKind)
{
    CZQBaseSprite* arrow = arrowSprite();
    ASSERT_NE(arrow, nullptr);
    // The refused call below gives the arrow no parent, so this reference is what keeps it valid
    // until it is hung on the salon.
    engine::RefPtr<CZQBaseSprite> keep(arrow);
    EXPECT_FALSE(mgr->setSystemNavi(42, 0, arrow)) << "no building yet";
    EXPECT_EQ(arrow->getParent(), nullptr);

    // Added before the other buildings of type 42, so a search that ignored the x 0 rule would
    // stop here instead of at the salon.
    put(42, 13, 0, {0, 8}, 1);                              // at x 0: not placed
    CSNGCatInnerObj* salon = put(42, 7, 0, {12, 3}, 2, 1);  // mirrored
    CSNGCatInnerObj* hall = put(42, 9, 0, {14, 3}, 3);
    CSNGCatInnerObj* garden = put(56, 1, 0, {14, 9}, 4);
    CSNGCatInnerObj* box = put(20, 1, 0, {3, 9}, 5);
    ASSERT_TRUE(salon && hall && garden && box);
    salon->addChild(engine::Node::create(), 0, CSNGCatInnerObj::kTagGuideArrow);

    // Set so that the call has to reset it: the arrow must end up unflipped vertically, and
    // flipped horizontally only because the salon is mirrored.
    arrow->setFlipY(true);
    ASSERT_TRUE(mgr->setSystemNavi(42, 0, arrow)) << "subtype 0 takes any system building";
    EXPECT_EQ(arrow->getParent(), salon);
    EXPECT_EQ(salon->getChildByTag(CSNGCatInnerObj::kTagGuideArrow), arrow) << "the old arrow went";
    EXPECT_EQ(arrow->getZOrder(), 10);
    EXPECT_FALSE(arrow->isFlipY());
    EXPECT_TRUE(arrow->isFlipX()) << "mirrored with its building";
    EXPECT_EQ(arrow->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(arrow->getPosition(), engine::Point(salon->getContentSize().width / 2, 430));

    const struct {
        int type, subtype;
        CSNGCatInnerObj* object;
        // The height depends on the building: 145 for subtype 9, 450 for type 56, and the object's
        // own content height for the box of type 20. The horizontal place is half the object's
        // width in all of them.
        float y;
    } cases[] = {
        {42, 9, hall, 145},
        {56, 0, garden, 450},
        {20, 1, box, box->getContentSize().height},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh arrow for each row, since the one from the row before already hangs on its
        // building.
        CZQBaseSprite* next = arrowSprite();
        ASSERT_TRUE(mgr->setSystemNavi(c.type, c.subtype, next));
        EXPECT_EQ(next->getParent(), c.object);
        EXPECT_EQ(next->getPosition(), engine::Point(c.object->getContentSize().width / 2, c.y));
        EXPECT_FALSE(next->isFlipX());
    }
    EXPECT_FALSE(mgr->setSystemNavi(42, 13, arrowSprite())) << "the only dress shop stands at x 0";
}

TEST_F(MapObjectsTest, TheExpansionSignAndTheFlowerBedsAnswerTheirSwitches)
{
    std::vector<int> indicators;
    // Records which indicator types are asked for and answers false, so the calls below show up as
    // list entries without any quest being reported.
    questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType.link([&](int type) {
        indicators.push_back(type);
        return false;
    });
    mgr->setExtend_Show(true);  // nothing registered: nothing happens
    mgr->setTourBusIcon_Show(true);
    EXPECT_TRUE(indicators.empty());

    // The sign is registered under a negative id stored as unsigned; with 32 bits, -1011 becomes
    // 4294966285.
    CSNGCatInnerObj* sign = put(42, 10, 0, {34, 1}, static_cast<unsigned>(-1011));
    ASSERT_NE(sign, nullptr);
    mgr->setExtend_Show(true);
    EXPECT_EQ(indicators, std::vector<int>{5});
    // Switching off asks nothing, so the list still holds the single 5 from switching on.
    mgr->setExtend_Show(false);
    EXPECT_EQ(indicators, std::vector<int>{5});
    EXPECT_EQ(sign->numberOfRunningActions(), 0u);

    CSNGCatInnerObj* bed = put(55, 1, 0, {8, 8}, 7);
    ASSERT_NE(bed, nullptr);
    mgr->fnFindLandMark(false);
    EXPECT_FALSE(bed->isScheduled(engine::schedule_selector(&CSNGCatInnerObj::fnLandMarkGrowTick)));
    mgr->fnFindLandMark(true);
    EXPECT_TRUE(bed->isScheduled(engine::schedule_selector(&CSNGCatInnerObj::fnLandMarkGrowTick)));
}

TEST_F(MapObjectsTest, OtherSubsystemsReachTheMainLayersObjects)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {3, 3}, 8);
    ASSERT_NE(desk, nullptr);
    auto& api = cafeApi().CSNGCatInnerObjMgr;
    // These calls go through the API table instead of through mgr, and the checks on desk prove
    // that they end at the same objects. Effect 0 removes the sprite, while OffAllEffect only
    // hides it.
    api.setObjEffect(8, kMarkEffect);
    ASSERT_NE(desk->getEffect(), nullptr);
    api.OffAllEffect(false, 0);
    EXPECT_FALSE(desk->getEffect()->isVisible());
    api.setObjEffect(8, 0);
    EXPECT_EQ(desk->getEffect(), nullptr);
    api.setObjEffect(99, kMarkEffect);  // no such object: nothing happens

    CSNGCatInnerObj* board = put(70, 1, 0, {27, 2}, 1017);
    ASSERT_NE(board, nullptr);
    // A width of 30 lies in the range where the column is fixed, so the billboard goes to column
    // 38 and not to 30 + 7.
    mapSize = {30, 30};
    api.fnExpendCafeMapWithNPCBillBoardMove();
    EXPECT_EQ(board->getObjInfo()->getMapPos(), engine::Point(38, 2));
}

// Shared setup for the billboard tests: index k stands on row 2 + 3k with id 1017 + k, so
// boards[1] is on row 5 and boards[2] on row 8.
class BillboardTest : public MapObjectsTest {
protected:
    // Billboards on rows 2, 5 and 8 of column 27.
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        for (int k = 0; k < 3; ++k) {
            boards[k] = put(70, 1, 0, {27, static_cast<float>(2 + 3 * k)}, static_cast<unsigned>(1017 + k));
            // A fatal failure during SetUp makes gtest skip the test body, so the tests can use
            // the three pointers without checking them again.
            ASSERT_NE(boards[k], nullptr);
        }
    }
    CSNGCatInnerObj* boards[3] = {};
};

TEST_F(BillboardTest, AVipMayBeMountedOnlyWhereItDoesNotShowElsewhere)
{
    // The arguments of getNPCBillBoard_Able are the VIP, the tile and the frame. A mount is
    // refused if the VIP shows on another row, if the row shows another VIP, or if the same VIP
    // and frame are already there.
    const engine::Point row5{27, 5};
    EXPECT_TRUE(mgr->getNPCBillBoard_Able(3, row5, 2)) << "empty billboards do not count";

    boards[0]->fnNPCBillBoardEffect(3, 1);  // VIP 3 on row 2
    ASSERT_EQ(boards[0]->getNPCBillBoardVIPNum(), 3);
    EXPECT_FALSE(mgr->getNPCBillBoard_Able(3, row5, 2)) << "VIP 3 shows on another row";
    EXPECT_TRUE(mgr->getNPCBillBoard_Able(3, {27, 2}, 2)) << "its own row with another frame";
    EXPECT_FALSE(mgr->getNPCBillBoard_Able(3, {27, 2}, 1)) << "the same frame again";
    EXPECT_FALSE(mgr->getNPCBillBoard_Able(4, {27, 2}, 1)) << "the row shows another VIP";
    EXPECT_TRUE(mgr->getNPCBillBoard_Able(4, row5, 0)) << "nothing on row 5";

    // The row is found by y alone.
    mgr->fnNPCBillBoardLogin(5, {3, 8}, 2);
    // The login above gave x 3 although the billboards stand in column 27; y 8 alone picked
    // boards[2], and the billboard on row 5 stays empty.
    EXPECT_EQ(boards[2]->getNPCBillBoardVIPNum(), 5);
    EXPECT_EQ(boards[2]->getNPCBillBoardFrame(), 2);
    EXPECT_EQ(boards[1]->getNPCBillBoardVIPNum(), 0);

    mgr->fnDeleteBillboardEffect(5);
    mgr->fnDeleteBillboardEffect(9);  // shown nowhere: nothing happens
    EXPECT_NE(boards[2]->getNPCBillBoardEffect(), nullptr);
}

TEST_F(BillboardTest, AMountedBillboardIsFoundByItsVipAndFrame)
{
    // An empty billboard reports VIP number 0, so asking for VIP 0 must not be taken for a match.
    EXPECT_FALSE(mgr->fnMountBillBoard(0, 0)) << "an empty billboard mounts nothing";
    boards[1]->fnNPCBillBoardEffect(3, 1);
    ASSERT_EQ(boards[1]->getNPCBillBoardVIPNum(), 3);
    EXPECT_TRUE(mgr->fnMountBillBoard(3, 1));
    EXPECT_FALSE(mgr->fnMountBillBoard(3, 0)) << "another frame";
    EXPECT_FALSE(mgr->fnMountBillBoard(4, 1)) << "another VIP";
}

TEST_F(BillboardTest, TheColumnFollowsTheMapWidth)
{
    const struct {
        float width;
        float column;  // -1: the billboards stay
    } cases[] = {{10, -1}, {11, 18}, {20, 27}, {27, 34}, {28, 38}, {40, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        for (CSNGCatInnerObj* b : boards)
            b->getObjInfo()->setMapPos({27, b->getObjInfo()->getMapPos().y});
        mapSize = {c.width, 20};
        mgr->fnExpendCafeMapWithNPCBillBoardMove();
        const float want = c.column < 0 ? 27 : c.column;
        for (CSNGCatInnerObj* b : boards) {
            EXPECT_EQ(b->getObjInfo()->getMapPos().x, want);
            // The reset above writes only the map position and not the node's, so the node's
            // position is compared only in rows where the call moves the billboard and sets both.
            if (c.column >= 0) {
                EXPECT_EQ(b->getPosition(), engine::Point(want * kTilePoints, b->getObjInfo()->getMapPos().y * kTilePoints));
            }
        }
    }
    EXPECT_EQ(boards[1]->getObjInfo()->getMapPos().y, 5) << "rows stay";
}

TEST_F(BillboardTest, ShownCafesMountTheirRecordedBillboards)
{
    // Each record holds a tile, a VIP and a frame. Recorded frames are one higher than those of
    // the billboard, because 0 stands for an empty one: 2 mounts frame 1, and 3 mounts frame 2.
    guestsApi().CSNGAvataWnd.getNPCBillBoardInfo.link([] {
        return std::vector<NpcBillBoardRecord>{{{27, 2}, 2, 2}, {{27, 5}, 6, 0}};
    });
    guestsApi().CSNGAvataWnd.getFriendNPCBillBoardInfo.link([] {
        return std::vector<NpcBillBoardRecord>{{{27, 5}, 7, 3}};
    });
    mgr->fnVisitFriendMapGetFavor(false);
    EXPECT_EQ(boards[0]->getNPCBillBoardVIPNum(), 2);
    EXPECT_EQ(boards[0]->getNPCBillBoardFrame(), 1) << "frames count from 1";
    EXPECT_EQ(boards[1]->getNPCBillBoardVIPNum(), 0) << "frame 0 is an empty billboard";

    // This call reads the friend's records instead. Row 5 was still empty after the first call, so
    // VIP 7 can only have come from that list.
    mgr->fnVisitNotFriendMap();
    EXPECT_EQ(boards[1]->getNPCBillBoardVIPNum(), 7);
    EXPECT_EQ(boards[1]->getNPCBillBoardFrame(), 2);
}

class FavorMarkTest : public MapObjectsTest {
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        auto& favors = socialApi().CZQFavorInfoAdmin;
        // Accepts type 10 alone. The chair of type 11 is therefore left out even though its answer
        // below is 2.
        favors.fnCheckGetFavor.link([](int, int rowType) { return rowType == 10; });
        // Reads the map when it is called, so a test can change answers after SetUp. An id missing
        // from the map gets 0, which means no favour.
        favors.fnFavorCheck.link([this](int, int id, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return answers[id]; });
        favors.fnGetFavorAccountID.link([](int, int id) { return "acc" + std::to_string(id); });
        favors.fnGetFavorName.link([](int, int id) { return "name" + std::to_string(id); });
        for (unsigned id = 1; id <= 3; ++id) {
            tables[id - 1] = put(10, 1, 0, {static_cast<float>(2 * id), 4}, id);
            ASSERT_NE(tables[id - 1], nullptr);
            tables[id - 1]->getObjInfo()->setBuildCnk(1);
            // Every object starts with a mark, so a null effect after a visit means that the call
            // removed it.
            tables[id - 1]->SetObjEffect(kMarkEffect);
        }
        chair = put(11, 1, 0, {9, 9}, 9);
        ASSERT_NE(chair, nullptr);
        chair->getObjInfo()->setBuildCnk(1);
        chair->SetObjEffect(kMarkEffect);
        // Keyed by object id: 0 is no favour, 1 a favour that can be given, 2 a favour waiting to
        // be taken.
        answers = {{1, 0}, {2, 1}, {3, 2}, {9, 2}};
    }

    // Makes the given cafe the one being visited. The count and the time of the last favour
    // together decide whether the daily limit is reached, so both are set on each visit.
    void visit(int cafeId, int favours, uint32_t lastFavour)
    {
        auto* record = new FriendInfo();
        record->setCafeId(cafeId);
        record->setFVC(favours);
        record->setFVT(static_cast<int32_t>(lastFavour));
        user->getFriendMgr()->setVisitFriend(CSNGFriend::Create(record));
    }

    std::map<int, int> answers;
    CSNGCatInnerObj* tables[3] = {};
    CSNGCatInnerObj* chair = nullptr;
};

TEST_F(FavorMarkTest, TheOwnCafeShowsTheFavoursWaitingFromFriends)
{
    mgr->fnVisitFriendMapGetFavor(false);
    EXPECT_EQ(tables[0]->getEffect(), nullptr) << "no favour: effect 0";
    EXPECT_NE(tables[1]->getEffect(), nullptr) << "a favour to give is nothing on the own cafe";
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorName(), "name3");
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorFacebookId(), "acc3");
    EXPECT_NE(tables[2]->getEffect(), nullptr) << "the received-favour effect";
    EXPECT_EQ(chair->getObjInfo()->getFavorName(), "") << "the favour manager does not take chairs";
}

TEST_F(FavorMarkTest, AFriendsDailyLimitClearsEveryMark)
{
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    clock->setMidNightTime(3600);
    // Read once, so that both visit times are measured from the same moment: now - 600 has to
    // count as today, and now - 86400, a full day earlier, as another day.
    const uint32_t now = clock->ServerTime;
    visit(2002, 5, now - 600);
    mgr->fnVisitFriendMapGetFavor(true);
    for (CSNGCatInnerObj* t : tables)
        EXPECT_EQ(t->getEffect(), nullptr);
    // The answer for this table is still 2, so a name would appear if the favour check had run.
    // With five favours today it is never reached.
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorName(), "") << "the limit comes before the favour check";
    EXPECT_NE(chair->getEffect(), nullptr);

    // Four favours today leave room for another.
    for (CSNGCatInnerObj* t : tables)
        t->SetObjEffect(kMarkEffect);
    visit(2002, 4, now - 600);
    mgr->fnVisitFriendMapGetFavor(true);
    EXPECT_EQ(tables[0]->getEffect(), nullptr);
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorName(), "name3");

    // Five favours yesterday do not count today.
    for (CSNGCatInnerObj* t : tables)
        t->SetObjEffect(kMarkEffect);
    // The visit before filled in this name, and without clearing it the last check would pass on
    // the old value.
    tables[2]->getObjInfo()->setFavorName("");
    visit(2002, 5, now - 86400);
    mgr->fnVisitFriendMapGetFavor(true);
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorName(), "name3");
}

TEST_F(FavorMarkTest, TheNpcFriendsCafeMarksEveryObjectAsOpenForAFavour)
{
    // All three tables would have a waiting favour if the manager were asked, so the names staying
    // empty prove that cafe id 1 takes another path.
    answers = {{1, 2}, {2, 2}, {3, 2}};
    visit(1, 0, 0);
    mgr->fnVisitFriendMapGetFavor(true);
    for (CSNGCatInnerObj* t : tables) {
        EXPECT_EQ(t->getEffect(), nullptr) << "the old mark made way for the favour colour";
        EXPECT_EQ(t->getObjInfo()->getFavorName(), "") << "no waiting favour is taken";
    }

    // Another friend's cafe asks the favour manager.
    for (CSNGCatInnerObj* t : tables)
        t->SetObjEffect(kMarkEffect);
    answers = {{1, 0}, {2, 1}, {3, 2}};
    visit(2002, 0, 0);
    mgr->fnVisitFriendMapGetFavor(true);
    // The same answer 1 left the old mark in place on the own cafe; here it replaces the mark.
    EXPECT_EQ(tables[1]->getEffect(), nullptr) << "a favour to give shows on a friend's cafe";
    EXPECT_EQ(tables[2]->getObjInfo()->getFavorName(), "name3");
}

class ObjectLookChangeTest : public MapObjectsTest {
protected:
    engine::RefPtr<CSNGObjectInfo> look(int type, int subtype, int frame)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // Creation gives one reference and the RefPtr adds a second; dropping the first leaves the
        // RefPtr as the only owner. The tests rely on this when they expect a count of 2 while the
        // manager holds the look and 1 after it lets go.
        info->release();
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setFileName("obj_table.spr");
        return info;
    }
};

TEST_F(ObjectLookChangeTest, CandidatesAreTheOtherLooksOfTheType)
{
    int closed = 0;
    // Counts only the calls that hide the view, so the 1 expected at the end means it was closed
    // exactly once.
    hudApi().CSNGRedsignIconsWnd.fnChoiseObjView.link([&](bool show, int, int, int) { closed += show ? 0 : 1; });
    CSNGCatInnerObj* wooden = put(10, 1, 0, {3, 3}, 1);
    CSNGCatInnerObj* round = put(10, 1, 1, {6, 3}, 2);
    put(11, 1, 0, {9, 3}, 3);
    ASSERT_TRUE(wooden && round);
    // The arguments are type, subtype and frame. The round table already has frame 1 and the chair
    // is of another type, which leaves the wooden table as the only candidate.
    mgr->fnObjindicator(10, 1, 1, false);
    ASSERT_EQ(mgr->getIndicatedObjects().size(), 1u);
    EXPECT_EQ(mgr->getIndicatedObjects().front(), wooden);
    EXPECT_NE(wooden->getRedesignEffect(), nullptr);

    engine::RefPtr<CSNGObjectInfo> chosen = look(10, 1, 1);
    mgr->setChangeObjInfo(chosen.get());
    EXPECT_EQ(chosen->referenceCount(), 2u);
    // With the last argument true the call ends the whole change: candidates, marks and chosen
    // look all go, whatever the other arguments are.
    mgr->fnObjindicator(0, 0, 0, true);
    EXPECT_TRUE(mgr->getIndicatedObjects().empty());
    EXPECT_EQ(wooden->getRedesignEffect(), nullptr) << "the mark went";
    EXPECT_EQ(mgr->getChangeObjInfo(), nullptr);
    EXPECT_EQ(chosen->referenceCount(), 1u) << "the manager let its reference go, once";
    EXPECT_EQ(closed, 1);
}

TEST_F(ObjectLookChangeTest, TheTappedObjectMustBeACandidateOfTheChosenType)
{
    // Captured by reference, so the test can take the world view away later and give it back.
    engine::Node* view = scene;
    worldApi().VAZPanZoomLayer.current.link([&] { return view; });
    CSNGCatInnerObj* wooden = put(10, 1, 0, {3, 3}, 1);
    CSNGCatInnerObj* round = put(10, 1, 1, {6, 3}, 2);
    CSNGCatInnerObj* chair = put(11, 1, 0, {9, 3}, 3);
    ASSERT_TRUE(wooden && round && chair);

    EXPECT_FALSE(mgr->fnChangeObjStart(wooden)) << "no look chosen";

    engine::RefPtr<CSNGObjectInfo> chosen = look(10, 1, 1);
    mgr->setChangeObjInfo(chosen.get());
    mgr->fnObjindicator(10, 1, 1, false);
    // A refusal for the wrong type leaves the change running, so the player can tap again. Without
    // a world view, or on an object that already has the look, the refusal also drops the chosen
    // look.
    EXPECT_FALSE(mgr->fnChangeObjStart(chair)) << "another type";
    EXPECT_EQ(mgr->getChangeObjInfo(), chosen.get()) << "and the change goes on";
    EXPECT_TRUE(mgr->fnChangeObjStart(wooden));
    EXPECT_EQ(mgr->getChangeObj(), wooden);

    view = nullptr;
    EXPECT_FALSE(mgr->fnChangeObjStart(wooden)) << "no world view";
    EXPECT_EQ(mgr->getChangeObjInfo(), nullptr);
    EXPECT_EQ(mgr->getChangeObj(), nullptr);
    EXPECT_EQ(chosen->referenceCount(), 1u);

    view = scene;
    // The refusal before ended the change, so the look has to be chosen and the candidates listed
    // again before the next tap.
    mgr->setChangeObjInfo(chosen.get());
    mgr->fnObjindicator(10, 1, 1, false);
    EXPECT_FALSE(mgr->fnChangeObjStart(round)) << "already of that look";
    EXPECT_EQ(mgr->getChangeObjInfo(), nullptr);
    EXPECT_FALSE(mgr->fnChangeObjStart(nullptr));
}

TEST_F(ObjectLookChangeTest, TheChangeKeepsIdAndTileAndTakesOneFromTheInventoryDownToZero)
{
    std::vector<std::string> depth;
    engine::Node* view = scene;
    worldApi().VAZPanZoomLayer.current.link([&] { return view; });
    worldApi().VAZPanZoomLayer.InsertZNode.link([&](engine::Node*, engine::Point tile, engine::Size size, bool, uint8_t mirror,
                                                     int kind, bool) {
        // Puts the tile, size, mirror and kind of each insertion into one string, so a single
        // comparison checks them all and the length of the list counts the insertions.
        depth.push_back(std::to_string(int(tile.x)) + "," + std::to_string(int(tile.y)) + " " + std::to_string(int(size.width)) +
                        "x" + std::to_string(int(size.height)) + " m" + std::to_string(mirror) + " k" + std::to_string(kind));
    });
    engine::RefPtr<CSNGObjectInfo> stock = look(10, 1, 1);
    // One in stock for two changes: the first takes it from 1 to 0 and the second has to leave it
    // at 0, since the count is unsigned and would wrap below zero.
    stock->setCount(1);
    user->getInvenMgr()->AddObject(stock.get());

    CSNGCatInnerObj* first = put(10, 1, 0, {3, 4}, 41, 1);
    CSNGCatInnerObj* second = put(10, 1, 0, {7, 4}, 42);
    ASSERT_TRUE(first && second);
    first->getObjInfo()->setLitterStatus(1);
    first->removeFromParent();
    // The depth 77, opacity 120, litter status 1 and mirror 1 are chosen to be recognisable, so
    // their presence on the new object shows that they were carried over.
    scene->addChild(first, 77);
    first->setObjOpacity(120, true);

    engine::RefPtr<CSNGObjectInfo> chosen = look(10, 1, 1);
    mgr->setChangeObjInfo(chosen.get());
    mgr->fnObjindicator(10, 1, 1, false);
    ASSERT_TRUE(mgr->fnChangeObjStart(first));
    // Taken before the change, because the old object is replaced by it. While this reference
    // lives, the new object cannot get the same address, and the parent of the old one can still
    // be read.
    engine::RefPtr<CSNGCatInnerObj> old(first);
    mgr->fnChangeObj();

    CSNGCatInnerObj* made = mgr->getInnerObj_atId(41);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old.get());
    const CSNGObjectInfo* r = made->getObjInfo();
    EXPECT_EQ(r->getObjSpriteFrame(), 1) << "the chosen look";
    EXPECT_EQ(r->getMapPos(), engine::Point(3, 4));
    EXPECT_EQ(r->getMirror(), 1);
    EXPECT_EQ(r->getLitterStatus(), 1);
    EXPECT_NE(dynamic_cast<CSNGCatInnerTableObj*>(made), nullptr) << "a table stays a table";
    EXPECT_EQ(made->getParent(), scene);
    EXPECT_EQ(made->getZOrder(), 77);
    EXPECT_EQ(made->getOpacity(), 120);
    EXPECT_EQ(made->getPosition(), engine::Point(300, 400));
    EXPECT_EQ(old->getParent(), nullptr) << "the old look left the view";
    EXPECT_EQ(mgr->getChangeObj(), nullptr);
    EXPECT_EQ(mgr->getChangeObjInfo(), chosen.get()) << "the next object may take the same look";
    EXPECT_EQ(depth, (std::vector<std::string>{"3,4 2x2 m1 k1"}));
    EXPECT_EQ(stock->getCount(), 0u);
    // The changed object now has the chosen look and is no longer a candidate, which leaves only
    // the second table.
    ASSERT_EQ(mgr->getIndicatedObjects().size(), 1u);
    EXPECT_EQ(mgr->getIndicatedObjects().front(), second);

    ASSERT_TRUE(mgr->fnChangeObjStart(second));
    mgr->fnChangeObj();
    EXPECT_EQ(stock->getCount(), 0u) << "an empty stock does not wrap";
    // The change still goes through with an empty stock; only the count is held at zero.
    EXPECT_EQ(mgr->getInnerObj_atId(42)->getObjInfo()->getObjSpriteFrame(), 1);
    EXPECT_TRUE(mgr->getIndicatedObjects().empty());

    mgr->fnChangeObj();  // nothing picked: nothing happens
    // Two changes made two insertions, so the call without a picked object added none.
    EXPECT_EQ(depth.size(), 2u);
}

} // namespace
