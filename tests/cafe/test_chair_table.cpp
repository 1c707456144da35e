// Guest chairs and tables: which table a chair serves (the way from the door, the table ahead,
// two chairs a table), the chair's four looks, the table's order display as guests eat and
// leave, and taps on a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../data/SpriteBytes.h"
#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AlertBox.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/PngFile.h"
#include "hud/HudApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

using cafetest::CafeTest;

// Places chairs, tables, a counter and a door through the object manager and checks how they bind,
// look and react. A fixture writes a small object table, category index, sprite pack and text
// file, so the sprites and words the tests compare against are their own. Most binding tests
// follow one order: put the objects down, hand the path finder a grid of blocked tiles, then run
// the map-wide check, which reads both and sets each chair's table, lock and text. Two further
// fixtures build on this one, for the order display over a table and for taps that clear a
// littered table.
constexpr int kDoor = 14;
constexpr int kTable = 10;
constexpr int kChair = 11;

// The table, chair and door rows of the sample, with sprite names the chair and table split on,
// and the pack the chair halves, the order display and the wait gauge are drawn from.
class ChairTableTest : public CafeTest {
protected:
    void SetUp() override
    {
        // The base comes first because the steps below replace the tables it holds and write into
        // its resource directory. The sprite reader, alert box and path finder are shared by the
        // whole process, so what an earlier test left in them is emptied here.
        CafeTest::SetUp();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQPathFinder::getInstance()->clear();

        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        csv += cafetest::csvRow({"Door", kDoor, 1, 1, 0});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed before the new one is built, so two never exist at once. The
        // category table below is treated the same way.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));

        // The index names a file for each listed type, but just the table, chair and door files
        // are written here, each with one 1 x 1 kind under index 1. That is why put() gives
        // subtype 1 to whatever it makes.
        std::string index = "<Object>";
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 42, 43, 45, 56, 70, 78, 81}) {
            const std::string t = std::to_string(type);
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
        }
        writeResource("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
        const std::map<int, std::string> names{{kTable, "table.spr"}, {kChair, "chair_front.spr"}, {kDoor, "door.spr"}};
        for (const auto& [type, name] : names)
            writeResource("Data/Obj_" + std::to_string(type) + ".xml",
                          cafetest::enciphered("<Object><Object_Info Index=\"1\" ObJectFile=\"" + name +
                                               "\" sx=\"1\" sy=\"1\"/></Object>"));
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));

        // Four frames give the order display the left-over frame 2 and three others to serve.
        writePack(4);
        const std::string lock = (resourceDir() / "Data/images/effect/chair_lock0001.png").string();
        std::filesystem::create_directories(resourceDir() / "Data/images/effect");
        ASSERT_TRUE(engine::png::writePlain(lock, 20, 20, engine::Color4B{255, 255, 255, 255}));
        // The tests compare a lock's text with these words, so the four reasons must stay
        // distinct. The shared text table is dropped right after, so that the next lookup reads
        // this file.
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered("Index,Text\r\n3465,no table\r\n3466,no way in\r\n3467,no chair\r\n3469,no way to the counter\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();
        mgr = cafe_layers::of(ownLayer, true);
        ASSERT_NE(mgr, nullptr);
    }

    void TearDown() override
    {
        // The grid's views hold a bare pointer to m_block, which goes away with the fixture, so
        // the path finder is emptied while that record still exists.
        CZQPathFinder::getInstance()->clear();
        // Gives up the reference that came with new in SetUp; the member is a plain pointer and
        // would not do it by itself.
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        CafeTest::TearDown();
    }

    // The object pack; the order display has `displayFrames` frames.
    void writePack(unsigned displayFrames)
    {
        const std::string png = (resourceDir() / "sheet.png").string();
        ASSERT_TRUE(engine::png::writePlain(png, 64, 32, engine::Color4B{255, 255, 255, 255}));
        // Lists which cell of the sheet each frame shows: 4 frames give 0, 1, 2, 3, and 0 frames
        // give an empty list, a display that exists but has nothing to draw.
        std::vector<unsigned> display;
        for (unsigned i = 0; i < displayFrames; ++i)
            display.push_back(i % 4);
        writeResource("Data/Pack/Object.Pack", packOf({{"NPC_table_ob.spr", gridRecord(png, display)},
                                                       {"chair_back.spr", gridRecord(png)},
                                                       {"chair_front.spr", gridRecord(png)},
                                                       {"guagebar_frame.spr", gridRecord(png, {0, 1})},
                                                       {"guagebar_text.spr", gridRecord(png, std::vector<unsigned>(15, 0))},
                                                       {"table.spr", gridRecord(png)}})
                                                   .str());
    }

    CSNGCatInnerObj* put(unsigned id, int type, float x, float y, int mirror = 0, int litter = 0)
    {
        // The RefPtr adds a reference to the one that came with new; release() drops the latter,
        // so the record is freed on return unless the manager kept it.
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(1);
        info->setMapPos(engine::Point(x, y));
        info->setMirror(static_cast<uint8_t>(mirror));
        info->setLitterStatus(static_cast<uint8_t>(litter));
        EXPECT_TRUE(mgr->CreateObject(info.get())) << id;
        // A failed creation is only noted by the EXPECT above, and the lookup still runs, so
        // callers that go on to use the result check it for null.
        return mgr->getInnerObj_atId(static_cast<int>(id));
    }
    // The cast gives null when the id belongs to an object of another class, so a test can tell a
    // wrong kind from a wrong state.
    CSNGCatInnerChairObj* chair(unsigned id) { return dynamic_cast<CSNGCatInnerChairObj*>(mgr->getInnerObj_atId(static_cast<int>(id))); }
    CSNGCatInnerTableObj* tableAt(unsigned id) { return dynamic_cast<CSNGCatInnerTableObj*>(mgr->getInnerObj_atId(static_cast<int>(id))); }

    // The path grid of the 20 x 20 cafe: the listed tiles block.
    void blockTiles(const std::vector<std::pair<int, int>>& tiles)
    {
        // One record serves all the blocked tiles: a 1 x 1 object whose single workspace bit is
        // set, so a view blocks just its own tile. It is a member because the views store only its
        // address. A second call replaces the grid, which lets a test open a way and check again.
        m_block = engine::RefPtr<ObjData>(new ObjData());
        m_block->release();
        m_block->setType(4);
        m_block->setWorkspaceX(1);
        m_block->setWorkspaceY(1);
        std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
        masks[0] = 1;
        m_block->setWorkspace(masks);
        std::vector<MapObjectView> views;
        for (const auto& [x, y] : tiles) {
            MapObjectView v;
            v.type = 4;
            v.mapPos = engine::Point(static_cast<float>(x), static_cast<float>(y));
            v.data = m_block.get();
            views.push_back(v);
        }
        CZQPathFinder::getInstance()->SetMapData(views, 20, 20, 64, 32);
    }

    static std::string shownText(CSNGCatInnerObj* o)
    {
        // A missing label and an empty one both read as an empty string, so expecting "" means
        // that no words are shown, not that the label is gone.
        auto* label = dynamic_cast<engine::LabelTTF*>(o->getChildByTag(CSNGCatInnerObj::kTagDisableText));
        return label ? label->getString() : std::string();
    }

    CSNGCatInnerObjMgr* mgr = nullptr;

private:
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    engine::RefPtr<ObjData> m_block;
};

// Facing and litter default to 0, so a row may stop after its tile.
struct Placed {
    unsigned id;
    int type;
    float x, y;
    int mirror = 0;
    int litter = 0;
};

// The ring of tiles around the 2 x 2 square whose front corner is (x, y): no way reaches inside.
std::vector<std::pair<int, int>> ringAround(int x, int y)
{
    // For (10, 10) both loops run from 8 to 11. Of these 16 tiles the four in the middle, 9 to 10
    // each way, are left out, and the 12 on the border block.
    std::vector<std::pair<int, int>> ring;
    for (int i = x - 2; i <= x + 1; ++i)
        for (int j = y - 2; j <= y + 1; ++j)
            if (i == x - 2 || i == x + 1 || j == y - 2 || j == y + 1)
                ring.push_back({i, j});
    return ring;
}

// The facing picks the tile that must hold the table, two steps away: 0 is y + 2, 1 is x - 2, 2 is
// y - 2, 3 is x + 2. So a chair at (7, 5) facing 1 looks at (5, 5). In the three-chair case all of
// them look at (8, 8), and the one with the highest id goes without. A missing way from the door
// wins over the table ahead: that chair shows "no way in" although a table stands at (10, 12).
TEST_F(ChairTableTest, AChairBindsToTheTableItFacesAndAtMostTwoATable)
{
    const struct {
        const char* what;
        std::vector<Placed> objects;
        std::vector<std::pair<int, int>> blocked;
        // chair id -> bound table id (0: refused), and the text it shows
        std::map<unsigned, std::pair<unsigned, std::string>> want;
    } cases[] = {
        {"facing 0: the table two tiles down y", {{1, kTable, 5, 7}, {2, kChair, 5, 5, 0}}, {}, {{2, {1, ""}}}},
        {"facing 1: two tiles back along x", {{1, kTable, 5, 5}, {2, kChair, 7, 5, 1}}, {}, {{2, {1, ""}}}},
        {"facing 2: two tiles back along y", {{1, kTable, 5, 5}, {2, kChair, 5, 7, 2}}, {}, {{2, {1, ""}}}},
        {"facing 3: two tiles on along x", {{1, kTable, 7, 5}, {2, kChair, 5, 5, 3}}, {}, {{2, {1, ""}}}},
        {"no table ahead", {{1, kTable, 7, 5}, {2, kChair, 5, 5, 0}}, {}, {{2, {0, "no table"}}}},
        {"a table beside the tile ahead is not ahead", {{1, kTable, 6, 7}, {2, kChair, 5, 5, 0}}, {}, {{2, {0, "no table"}}}},
        {"a third chair is refused while the two stay bound",
         {{1, kTable, 8, 8}, {2, kChair, 8, 10, 2}, {3, kChair, 6, 8, 3}, {4, kChair, 8, 6, 0}},
         {},
         {{2, {1, ""}}, {3, {1, ""}}, {4, {0, "no table"}}}},
        {"a chair facing away from a table does not count against it",
         {{1, kTable, 8, 8}, {2, kChair, 8, 10, 0}, {3, kChair, 6, 8, 3}, {4, kChair, 8, 6, 0}},
         {},
         {{2, {0, "no table"}}, {3, {1, ""}}, {4, {1, ""}}}},
        {"walled off from the door, a table ahead or not",
         {{1, kTable, 10, 12}, {2, kChair, 10, 10, 0}, {3, kDoor, 15, 15}},
         ringAround(10, 10),
         {{2, {0, "no way in"}}}},
        {"one way in through the ring is enough",
         {{1, kTable, 10, 12}, {2, kChair, 10, 10, 0}, {3, kDoor, 15, 15}},
         [] {
             auto ring = ringAround(10, 10);
             // (8, 9) is a side tile of the ring, next to the inner tile (9, 9). A corner such as
             // (8, 8) would touch the inside only diagonally.
             ring.erase(std::find(ring.begin(), ring.end(), std::pair<int, int>{8, 9}));
             return ring;
         }(),
         {{2, {1, ""}}}},
        {"no door: the way in is not asked", {{1, kTable, 10, 12}, {2, kChair, 10, 10, 0}}, ringAround(10, 10), {{2, {1, ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed placement ends the test here, before a missing object could pass for a refused
        // chair.
        for (const Placed& p : c.objects)
            ASSERT_NE(put(p.id, p.type, p.x, p.y, p.mirror, p.litter), nullptr);
        blockTiles(c.blocked);
        // The binding is done by this call, so the objects and the grid must both be in place
        // before it. True asks for the texts as well as the locks.
        worldApi().CSNGBaseMapMgr.CheckPossbleObject(true);
        for (const auto& [id, w] : c.want) {
            SCOPED_TRACE(id);
            CSNGCatInnerChairObj* ch = chair(id);
            ASSERT_NE(ch, nullptr);
            ASSERT_NE(ch->getLock(), nullptr);
            // Table id 0 stands for a refused chair, so the one flag settles the table pointer,
            // the disabled state and the lock, which must agree.
            const bool bound = w.first != 0;
            EXPECT_EQ(ch->getdependencyTable(), bound ? tableAt(w.first) : nullptr);
            EXPECT_EQ(ch->getDisable(), !bound);
            EXPECT_EQ(ch->getLock()->isVisible(), !bound);
            EXPECT_EQ(shownText(ch), w.second);
        }
        // A table some chair serves shows no lock; with the texts asked, one no chair serves says so.
        CSNGCatInnerTableObj* t = tableAt(1);
        ASSERT_NE(t, nullptr);
        // Worked out from the expected chairs rather than read from the table, so the table's lock
        // is checked against the same facts as theirs.
        const bool served = std::any_of(c.want.begin(), c.want.end(), [](const auto& w) { return w.second.first == 1; });
        EXPECT_EQ(t->getLock()->isVisible(), !served);
        EXPECT_EQ(shownText(t), served ? "" : "no chair");
        // The cases reuse ids 1 to 4, so each one clears its own objects before the next places
        // them again.
        for (const Placed& p : c.objects)
            mgr->removeObject(static_cast<int>(p.id));
    }
}

// Litter disables a chair but does not unbind it. Both chairs look at (5, 7), one from (5, 5)
// facing 0 and one from (7, 7) facing 1; they keep their table, show no lock and are passed over
// by the seat search.
TEST_F(ChairTableTest, ALitteredTableDisablesItsChairsWithoutALockUntilCleared)
{
    put(1, kTable, 5, 7, 0, 1);
    put(2, kChair, 5, 5, 0);
    put(3, kChair, 7, 7, 1);
    blockTiles({});
    CSNGCatInnerTableObj* t = tableAt(1);
    // The litter status in the record is enough to disable the table at creation, before a check
    // has run.
    ASSERT_TRUE(t->getDisable());
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
    for (unsigned id : {2u, 3u}) {
        EXPECT_EQ(chair(id)->getdependencyTable(), t) << id;
        EXPECT_TRUE(chair(id)->getDisable()) << id;
        EXPECT_FALSE(chair(id)->getLock()->isVisible()) << id;
    }
    // The seat search skips them.
    EXPECT_EQ(own->getEnableChair(), nullptr);

    // Clearing resets the record's litter status and enables the bound chairs by itself: no second
    // check is run before the expectations below.
    t->clearTrashToTabel();
    EXPECT_FALSE(t->getDisable());
    EXPECT_EQ(t->getObjInfo()->getLitterStatus(), 0);
    for (unsigned id : {2u, 3u}) {
        EXPECT_FALSE(chair(id)->getDisable()) << id;
        EXPECT_EQ(chair(id)->getdependencyTable(), t) << id;
    }
    EXPECT_NE(own->getEnableChair(), nullptr);
}

TEST_F(ChairTableTest, PickingUpAChairOrTableHidesItsLock)
{
    put(1, kTable, 5, 7, 0, 1);
    put(2, kChair, 5, 5, 0);
    CSNGCatInnerChairObj* ch = chair(2);
    CSNGCatInnerTableObj* t = tableAt(1);
    ASSERT_TRUE(ch->getLock()->isVisible()) << "a new chair is locked until checked";
    // For a chair this call drops the disabled state along with the lock, which the getDisable
    // check below pins down.
    ch->setDisableLock(false);
    EXPECT_FALSE(ch->getLock()->isVisible());
    EXPECT_FALSE(ch->getDisable());
    // A littered table shows no lock even when asked; a clean one does.
    t->setDisableLock(true);
    EXPECT_FALSE(t->getLock()->isVisible());
    // Written straight into the record: the table looks at the litter status when it is asked for
    // the lock, so the same request now has the other result.
    t->getObjInfo()->setLitterStatus(0);
    t->setDisableLock(true);
    EXPECT_TRUE(t->getLock()->isVisible());
    t->setDisableLock(false);
    EXPECT_FALSE(t->getLock()->isVisible());
}

// The chair is drawn from two halves. Facing 1 or 2 shows the back half and makes the chair's own
// picture transparent instead of hiding the node; facing 0 or 3 shows its own picture alone. The
// flip goes with directions 1 and 3.
TEST_F(ChairTableTest, RotatingAChairFourTimesComesBackToItsFirstLook)
{
    CSNGCatInnerChairObj* ch = dynamic_cast<CSNGCatInnerChairObj*>(put(2, kChair, 5, 5, 0));
    ASSERT_NE(ch, nullptr);
    ASSERT_NE(ch->getBackHalf(), nullptr);
    struct Look {
        int direction;
        bool backShown, backFlipped, ownFlipped;
        int ownOpacity;
        bool operator==(const Look&) const = default;
    };
    // Reads the stored direction together with what is drawn, so a look that changed without its
    // record, or the reverse, fails the comparison.
    const auto look = [&] {
        return Look{ch->getObjInfo()->getMirror(), ch->getBackHalf()->isVisible(), ch->getBackHalf()->isFlipX(),
                    ch->isFlipX(), ch->getOpacity()};
    };
    const Look want[] = {{1, true, true, true, 0}, {2, true, false, false, 0}, {3, false, false, true, 255},
                         {0, false, false, false, 255}};
    const Look first = look();
    EXPECT_EQ(first, (Look{0, false, false, false, 255}));
    for (const Look& w : want) {
        SCOPED_TRACE(w.direction);
        // -1 means the next direction and stores it, so the four steps run 1, 2, 3 and back to 0.
        ch->setMirrorEffrct(-1);
        EXPECT_TRUE(look() == w);
    }
    // A direction given as a value sets its look without storing it.
    ch->setMirrorEffrct(2);
    EXPECT_TRUE(ch->getBackHalf()->isVisible());
    EXPECT_EQ(ch->getOpacity(), 0);
    EXPECT_EQ(ch->getObjInfo()->getMirror(), 0);
    // The record still faces 0: the chair's own picture is the half shown.
    ch->setObjOpacity(static_cast<unsigned char>(90));
    EXPECT_EQ(ch->getOpacity(), 90);
    EXPECT_EQ(ch->getBackHalf()->getOpacity(), 255);
}

// checkChairCount() counts the other chairs bound to the table ahead and leaves the asking chair
// out. Chairs 2 and 3 hold table 1, so chair 2 sees one other and may stay, while chair 4 sees two
// and may not. With no table ahead, or a facing outside 0 to 3 such as 7, there is nothing to
// count and the answer is true.
TEST_F(ChairTableTest, WhilePlacedAChairMayJoinATableOnlyBelowTheLimit)
{
    put(1, kTable, 8, 8);
    put(2, kChair, 8, 10, 2);
    put(3, kChair, 6, 8, 3);
    put(4, kChair, 8, 6, 0);
    put(5, kChair, 12, 12, 0);
    blockTiles({});
    // All three chairs already face the table, but what counts is the binding, which only the
    // check below makes.
    EXPECT_TRUE(chair(4)->checkChairCount()) << "nothing bound yet";
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
    EXPECT_TRUE(chair(2)->checkChairCount()) << "one other chair bound";
    EXPECT_FALSE(chair(4)->checkChairCount()) << "two others bound";
    EXPECT_TRUE(chair(5)->checkChairCount()) << "no table ahead";
    chair(4)->getObjInfo()->setMirror(7);
    EXPECT_TRUE(chair(4)->checkChairCount()) << "no direction";
}

// Here the look comes from the direction stored in the record at creation, without a turn, and
// must match the one reached by turning.
TEST_F(ChairTableTest, AChairBuiltFacingAwayShowsOnlyItsBackHalf)
{
    const struct {
        int direction;
        bool back, backFlipped, ownFlipped;
    } cases[] = {{0, false, false, false}, {1, true, true, true}, {2, true, false, false}, {3, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // The ids run from 20 to 23, so each chair is an object of its own although all stand on
        // (5, 5).
        CSNGCatInnerChairObj* ch = dynamic_cast<CSNGCatInnerChairObj*>(put(20 + c.direction, kChair, 5, 5, c.direction));
        ASSERT_NE(ch, nullptr);
        ASSERT_NE(ch->getBackHalf(), nullptr);
        EXPECT_EQ(ch->getBackHalf()->isVisible(), c.back);
        EXPECT_EQ(ch->getBackHalf()->isFlipX(), c.backFlipped);
        EXPECT_EQ(ch->isFlipX(), c.ownFlipped);
        EXPECT_EQ(ch->getOpacity(), c.back ? 0 : 255);
        // Sets the back half's opacity by the facing: full when the chair faces away, 0 otherwise.
        ch->setPutSelectOpacity();
        EXPECT_EQ(ch->getBackHalf()->getOpacity(), c.back ? 255 : 0);
    }
}

// Unlike the chair's lock, which stays a child and is hidden, the counter's lock is there only
// while no way reaches it, so the test looks for the child by its tag.
TEST_F(ChairTableTest, ACounterNoWayReachesIsLockedUntilOneDoes)
{
    CSNGCatInnerObj* counter = put(1, 4, 10, 10);
    put(2, kDoor, 15, 15);
    ASSERT_NE(counter, nullptr);
    std::vector<std::pair<int, int>> ring;
    // The eight neighbours of (10, 10), diagonals included, shut the counter in.
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y)
            if (x != 10 || y != 10)
                ring.push_back({x, y});
    blockTiles(ring);
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(true);
    EXPECT_TRUE(counter->getUseAttr());
    EXPECT_NE(counter->getChildByTag(CSNGCatInnerObj::kTagLock), nullptr);
    EXPECT_EQ(shownText(counter), "no way to the counter");
    // Opens one straight neighbour. The grid is handed over again and the check repeated, since
    // editing this list alone changes neither.
    ring.erase(std::find(ring.begin(), ring.end(), std::pair<int, int>{11, 10}));
    blockTiles(ring);
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
    EXPECT_FALSE(counter->getUseAttr());
    EXPECT_EQ(counter->getChildByTag(CSNGCatInnerObj::kTagLock), nullptr);
}

// The chair at (12, 12) looks at the empty tile (12, 14); the one at (5, 5) looks at the table. A
// chair facing no table enables the button whether or not it is selected, a bound one only while
// it is the selected object, and with the bar hidden neither does.
TEST_F(ChairTableTest, AChairEnablesTheShownBarsConfirmWhenItFacesNoTableOrIsTheSelectedOne)
{
    bool barShown = true;
    engine::Node* selected = nullptr;
    int asked = 0;
    hudApi().CZQWndControler.getPutObjectWnd.link([&] { return barShown; });
    // Enabling adds 1 and disabling adds 100, so a wanted 1 means exactly one enabling call and a
    // wanted 0 means no call of either sort.
    hudApi().CSNGPutObjectWnd.setCheckBtn.link([&](bool enable) { asked += enable ? 1 : 100; });
    worldApi().VAZPanZoomLayer.getSelectObject.link([&] { return selected; });
    put(1, kTable, 5, 7);
    CSNGCatInnerChairObj* lone = dynamic_cast<CSNGCatInnerChairObj*>(put(2, kChair, 12, 12, 0));
    CSNGCatInnerChairObj* seated = dynamic_cast<CSNGCatInnerChairObj*>(put(3, kChair, 5, 5, 0));
    blockTiles({});
    const struct {
        const char* what;
        CSNGCatInnerChairObj* chair;
        bool selectIt, bar;
        int want;
    } cases[] = {
        {"no table ahead, the bar shown", lone, false, true, 1},
        {"no table ahead, no bar", lone, false, false, 0},
        {"bound but not the selected object", seated, false, true, 0},
        {"bound and selected", seated, true, true, 1},
        {"bound and selected, no bar", seated, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked = 0;
        barShown = c.bar;
        selected = c.selectIt ? c.chair : nullptr;
        c.chair->checkAttachAble(false);
        EXPECT_EQ(asked, c.want);
    }
}

// The copy faces a real table at (5, 7), where an ordinary chair would bind. It must stay unbound,
// without text, and must answer true to the count.
TEST_F(ChairTableTest, TheGhostCopyNeitherChecksNorMovesItself)
{
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjType(kChair);
    info->setObjSubType(1);
    // The copy is built without the manager, so the record is given its sprite name by hand.
    info->setFileName("chair_front.spr");
    info->setMapPos({5, 5});
    put(1, kTable, 5, 7);  // reads the pack
    engine::RefPtr<CSNGCatInnerChairObj> copy(new CSNGCatInnerChairObj());
    // Hands the creation reference to the pool, so that the RefPtr alone keeps the copy once the
    // pool is emptied.
    copy->handCreatorReferenceToPool();
    ASSERT_TRUE(copy->init());
    ASSERT_TRUE(copy->CreateInnerObj(info.get()));
    copy->CreateCopy();
    ASSERT_TRUE(copy->isCopy());
    ASSERT_NE(copy->getBackHalf(), nullptr);
    EXPECT_EQ(copy->getBackHalf()->getOpacity(), 150);
    ASSERT_NE(copy->getLock(), nullptr);
    EXPECT_FALSE(copy->getLock()->isVisible());
    EXPECT_EQ(copy->getOpacity(), 150) << "facing 0, drawn faint";
    blockTiles({});
    copy->checkAttachAble(true);
    EXPECT_EQ(copy->getdependencyTable(), nullptr);
    EXPECT_EQ(shownText(copy.get()), "");
    EXPECT_TRUE(copy->checkChairCount());
    // Turning must leave this position alone while still storing the next direction, 0 to 1.
    copy->setPosition({7, 7});
    copy->setMirrorEffrct(-1);
    EXPECT_EQ(copy->getPosition(), engine::Point(7, 7));
    EXPECT_EQ(copy->getObjInfo()->getMirror(), 1);
}

// Works on one table and its order display. The first argument of showNpcObject() says whether a
// guest sits down or leaves; the second, on leaving, whether the left-over frame stays behind.
class TableDisplayTest : public ChairTableTest {
protected:
    CSNGCatInnerTableObj* made()
    {
        auto* t = dynamic_cast<CSNGCatInnerTableObj*>(put(1, kTable, 5, 5));
        EXPECT_NE(t, nullptr);
        EXPECT_NE(t ? t->getOrderDisplay() : nullptr, nullptr);
        return t;
    }
    static unsigned frame(CSNGCatInnerTableObj* t) { return t->getOrderDisplay()->getCurFrame(); }
    static bool shown(CSNGCatInnerTableObj* t) { return t->getOrderDisplay()->isVisible(); }
};

// Only the first guest picks an item. The display is taken down when the count falls to 0, so with
// two guests the first to leave changes the count from 2 to 1 and nothing else.
TEST_F(TableDisplayTest, TwoGuestsKeepTheFirstItemAndTheLastToLeaveHidesIt)
{
    CSNGCatInnerTableObj* t = made();
    ASSERT_FALSE(shown(t));
    t->showNpcObject(true, 0);
    const unsigned first = frame(t);
    t->showNpcObject(true, 0);
    EXPECT_TRUE(shown(t));
    EXPECT_EQ(frame(t), first) << "the second guest keeps the item drawn";
    EXPECT_EQ(t->getsitDownCount(), 2);
    t->showNpcObject(false, 0);
    EXPECT_EQ(t->getsitDownCount(), 1);
    EXPECT_TRUE(shown(t));
    EXPECT_NE(frame(t), CSNGCatInnerTableObj::kLeftOverFrame);
    t->showNpcObject(false, 0);
    EXPECT_FALSE(shown(t));
    EXPECT_EQ(t->getsitDownCount(), 0);
}

TEST_F(TableDisplayTest, AServedItemIsNeverTheLeftOverFrame)
{
    CSNGCatInnerTableObj* t = made();
    std::set<unsigned> drawn;
    // A fixed seed makes the random picks repeat from run to run. Each round starts and ends with
    // an empty table, since a second guest would keep the item already drawn, and 200 rounds are
    // ample to meet all three frames allowed.
    srand48(7);
    for (int i = 0; i < 200; ++i) {
        t->showNpcObject(true, 0);
        drawn.insert(frame(t));
        t->showNpcObject(false, 0);
    }
    EXPECT_EQ(drawn, (std::set<unsigned>{0, 1, 3}));
}

// Leaving this way does not lower the count: one guest still counts as 1 and two as 2, and only
// the reset brings it to 0.
TEST_F(TableDisplayTest, LeavingTheLeftOverWayLeavesFrameTwoUntilTheReset)
{
    const struct {
        int guests;
    } cases[] = {{1}, {2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guests);
        CSNGCatInnerTableObj* t = made();
        for (int i = 0; i < c.guests; ++i)
            t->showNpcObject(true, 0);
        t->showNpcObject(false, 1);
        EXPECT_TRUE(shown(t));
        EXPECT_EQ(frame(t), CSNGCatInnerTableObj::kLeftOverFrame);
        EXPECT_EQ(t->getsitDownCount(), c.guests);
        // The map layer's bulk reset clears it; the littered reset leaves it.
        own->updateObject(true);
        EXPECT_TRUE(shown(t));
        own->updateObject(false);
        EXPECT_FALSE(shown(t));
        EXPECT_EQ(t->getsitDownCount(), 0);
        mgr->removeObject(1);
    }
}

// A match hides the display but not the counting, so with two guests seated meanwhile the display
// appears as soon as the match ends.
TEST_F(TableDisplayTest, AMatchingTableHidesItsDisplayUntilTheMatchEnds)
{
    CSNGCatInnerTableObj* t = made();
    t->setMatching(true);
    t->showNpcObject(true, 0);
    t->showNpcObject(true, 0);
    EXPECT_FALSE(shown(t));
    EXPECT_EQ(t->getsitDownCount(), 2);
    t->setMatching(false);
    EXPECT_TRUE(shown(t));
    t->setMatching(true);
    // The reset also ends the match, so the setMatching(false) that follows is called on a table
    // no longer matching and still shows the display.
    t->reset(false);
    EXPECT_FALSE(t->getMatching());
    t->setMatching(false);
    EXPECT_TRUE(shown(t)) << "whatever the count";
}

TEST_F(TableDisplayTest, ADisplayWithoutFramesStillCountsTheGuests)
{
    // Must come before the first put(), which reads the pack; the table then gets a display with
    // an empty frame list.
    writePack(0);
    CSNGCatInnerTableObj* t = dynamic_cast<CSNGCatInnerTableObj*>(put(1, kTable, 5, 5));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getOrderDisplay(), nullptr);
    ASSERT_EQ(t->getOrderDisplay()->getAniFrames().size(), 0u);
    t->showNpcObject(true, 0);
    t->showNpcObject(true, 0);
    // Two guests in and one out leaves 1. With no frame to choose from, the count and the
    // visibility must still be kept.
    t->showNpcObject(false, 0);
    EXPECT_EQ(t->getsitDownCount(), 1);
    EXPECT_TRUE(shown(t));
}

class TableTapTest : public ChairTableTest {
protected:
    void SetUp() override
    {
        // The base must be ready first, since the links and the scene are added on top of it. Both
        // links read members at the time of the call, so a test can change friendMap between taps.
        ChairTableTest::SetUp();
        // The clear request asks the gate under its tag; refused, nothing goes out.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            clears.push_back(tag);
            return false;
        });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    // The table on a running scene, so that the gauge runs.
    CSNGCatInnerTableObj* onScene(int litter)
    {
        auto* t = dynamic_cast<CSNGCatInnerTableObj*>(put(1, kTable, 5, 5, 0, litter));
        EXPECT_NE(t, nullptr);
        // Holds the table while it belongs to neither parent. It leaves the layer without cleanup,
        // so its actions and timers are kept for the scene.
        engine::RefPtr<CSNGCatInnerTableObj> keep(t);
        t->removeFromParentAndCleanup(false);
        scene->addChild(t);
        return t;
    }
    static bool gauged(engine::Node* n)
    {
        // The gauge counts as present only with its frame, fill and caption together.
        return n->getChildByTag(ZQSeverLodingBar::kTagFrame) && n->getChildByTag(ZQSeverLodingBar::kTagFill) &&
               n->getChildByTag(ZQSeverLodingBar::kTagCaption);
    }
    std::vector<std::string> clears;
    bool friendMap = false;
    engine::Scene* scene = nullptr;
};

// The tap itself only puts up the gauge. The three frames after it, 0.075 s in all, let the gauge
// finish, and then the request goes to the gate, which notes the tag and refuses.
TEST_F(TableTapTest, OnlyALitteredTableOfTheOwnCafeStartsClearing)
{
    const struct {
        const char* what;
        int litter;
        bool friendsCafe;
        bool clears;
    } cases[] = {
        {"a clean table", 0, false, false},
        {"a littered table in a friend's cafe", 1, true, false},
        {"a littered table of the own cafe", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clears.clear();
        friendMap = c.friendsCafe;
        CSNGCatInnerTableObj* t = onScene(c.litter);
        EXPECT_TRUE(t->IsTouchedEvent(nullptr, engine::Point(0, 0))) << "every tap is handled";
        EXPECT_EQ(gauged(t), c.clears);
        for (int i = 0; i < 3; ++i)
            engine::Director::instance().mainLoop(0.025f);
        EXPECT_EQ(clears, c.clears ? std::vector<std::string>{"CSNGCatInnerObj:6536"} : std::vector<std::string>{});
        EXPECT_FALSE(t->getChildByTag(ZQSeverLodingBar::kTagFill)) << "the refused request takes the gauge down";
        mgr->removeObject(1);
    }
}

} // namespace
