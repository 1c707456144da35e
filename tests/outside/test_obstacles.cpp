// Obstacles of the outside grounds: the layout grid and the clearing table, the server's presence
// text over real HTTP, the obstacles built from them, the touch, the answers of both clearing
// commands and the clearing animation on fixed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "engine/platform/AlertBox.h"
#include "hud/HudApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "player/CSNGFriend.h"
#include "player/CSNGStorageMgr.h"
#include "player/FriendInfo.h"
#include "quests/QuestsApi.h"
#include "server/LocalGameServer.h"
#include "world/CZQPathFinder.h"

namespace {

using outsidetest::rslt;

// The keys are folder and command joined by a slash. The local server files answers, faults and
// request counts under them, so the command literals passed to send() have to agree with the part
// after the slash.
constexpr const char* kRead = "outcafe_objs/get_clearing_objs";
constexpr const char* kClear = "outcafe_objs/update_clearing_obj";
constexpr const char* kRibbon = "outcafe_objs/update_clearing_obj_with_ribbon";
constexpr const char* kStorage = "order/get_product_storage";
// The analytics ids of the two clearing records, as the record's JSON carries them.
constexpr const char* kClearLog = "I_LogId%22%3A5%2C%22I_LogDetailId%22%3A3%2C";
// Percent-decoded, this reads I_LogId":5,"I_LogDetailId":4, and differs from the plain clearing's
// text in the detail id alone. The closing comma keeps 4 from also matching a longer number such
// as 40.
constexpr const char* kRibbonLog = "I_LogId%22%3A5%2C%22I_LogDetailId%22%3A4%2C";

// A presence text of 320 characters with these obstacles cleared.
std::string objs(const std::vector<int>& cleared)
{
    // Clearing indexes count from 1 and characters from 0, so index i sits at position i - 1:
    // objs({3}) starts with "0010". Indexes must lie within 1 to 320, because the write below is
    // not range checked.
    std::string text(320, '0');
    for (int i : cleared)
        text[static_cast<std::size_t>(i - 1)] = '1';
    return text;
}
// Wraps the text in an answer whose Result is 1, the shape a successful presence read has.
std::string presence(const std::string& text) { return rslt("1", "<ClearingInfo OBJS=\"" + text + "\" />"); }

// A layout grid of 127 columns with the given cells (data row, column, text).
struct Cell {
    int row;
    int column;
    std::string value;
};
// Writes a header line and then the data rows 1 to rows. Cells not listed hold 0, and a listed
// cell beyond the last row is dropped without a message, so rows must reach the largest row used.
// If two cells name the same place, the later one wins.
std::string grid(const std::vector<Cell>& cells, int rows)
{
    std::string out = "Row";
    for (int j = 1; j <= 127; ++j)
        out += "," + std::to_string(j);
    // Column 128 is written as well, so that a test can put a value there and show that the reader
    // ignores it.
    out += ",128\n";
    for (int r = 1; r <= rows; ++r) {
        out += std::to_string(r);
        for (int j = 1; j <= 128; ++j) {
            std::string v = "0";
            for (const Cell& c : cells)
                if (c.row == r && c.column == j)
                    v = c.value;
            out += "," + v;
        }
        out += "\n";
    }
    return out;
}

// Fixture for the obstacle tests. It replaces the quest, mission and popup calls with recorders,
// so a test sees which calls an answer caused and in what order. Most tests call tables() for a
// manager with fresh entries, build an obstacle from one entry with obstacle(), then touch it,
// send a clearing for it or play its animation.
class ObstacleTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function. Without this check the
        // lines below would run on a ground that was not fully built.
        if (HasFatalFailure())
            return;
        // The storage, the alerts and the path finder are reached through static calls and outlive
        // a fixture. They are emptied here so that tools, messages or blocked tiles of an earlier
        // test cannot change this one.
        CSNGStorageMgr::deleteDelivery();
        engine::AlertBox::clear();
        CZQPathFinder::getInstance()->clear();
        auto& quests = questsApi();
        // The quest, village and daily calls write into one shared list as short texts. Comparing
        // the whole list therefore checks the order between the three managers as well as the
        // values.
        quests.CSNGNew_QuestMgr.checkCompletQuest.link([this](int kind) { hooks.push_back("quest " + std::to_string(kind)); });
        // Of the eight arguments the kind and the fifth are kept, so a call with kind 43 and a
        // fifth argument of 10 is noted as "village 43,10".
        quests.CSNGVillageQuestMgr.CheckVillageQuest.link([this](int kind, int, int, int, int d, int, int, int) {
            hooks.push_back("village " + std::to_string(kind) + "," + std::to_string(d));
        });
        quests.VAZDailyMissionWnd.fnDailyMissionUpdate.link(
            [this](int kind, int n) { hooks.push_back("daily " + std::to_string(kind) + "," + std::to_string(n)); });
        hudApi().CSNGPopUp_Lake.fnDummyObjDeleteRepairitem.link([this](engine::Node* o, ObjData* tool) {
            shortage.push_back({o, tool});
        });
        // The popup is played by two flags. setShow writes popupShown, which isVisible reads back,
        // so a second touch finds the popup in the state the first one left.
        auto& popup = outsideApi().CSNGDummyObjectWnd;
        popup.exists.link([this] { return popupExists; });
        popup.isVisible.link([this] { return popupShown; });
        popup.setShow.link([this](bool show, engine::Node* o) {
            popupShown = show;
            popupCalls.push_back({show, o});
        });
        // Answers null until visitFriend() has made a friend.
        appApi().CZQGameLayer.getFriend.link([this] { return static_cast<engine::Node*>(shownFriend.get()); });
        user->setClearingCount(0);
        // Stamina starts at 50, well above the 10 a plain clearing takes, so a test can tell 40
        // (charged) from 50 (untouched).
        record()->setUserHp(50);
        // The server keeps this cafe's storage empty: the refresh read after a clearing adds
        // nothing, so it reports no storage change of its own.
        server.seedCafe(outsidetest::kCafe);
        // The state is changed here and takes effect through setCafeState below. The ASSERT guards
        // the dereferences in between.
        auto state = server.cafeState(outsidetest::kCafe);
        ASSERT_TRUE(state);
        state->materials.clear();
        state->products.clear();
        server.setCafeState(outsidetest::kCafe, *state);
    }
    void TearDown() override
    {
        // Members are destroyed after TearDown has finished. Clearing the list here drops the
        // obstacles' references before the base class takes its ground apart.
        made.clear();
        CSNGStorageMgr::deleteDelivery();
        OutsideTest::TearDown();
    }

    // The first layer's manager with the tables read again (as the packed sample data holds them
    // unless the test wrote its own).
    CSNGCatOutObjMgr* tables()
    {
        // showCafe() comes first because it supplies the manager, and the first layer is used
        // right after it. Tests may call tables() repeatedly, so the layer is added to the view
        // just when it has no parent yet.
        CSNGCatOutObjMgr* mgr = showCafe();
        // The layer runs in the scene, so that the obstacles' actions play.
        if (!firstLayer()->getParent())
            view->addChild(firstLayer());
        // The layout must be read before the clearing table: the first read makes the entries, and
        // the second writes subtype, tool and amount into them. In the opposite order the kinds
        // would have no entries to go to.
        mgr->ReadScript_DummyObject();
        mgr->ReadScript_ClearingObject();
        return mgr;
    }
    // Gives the first entry with that index in file order, or null. Several grid cells may carry
    // the same index, and the first one is the entry that the clearing table and the presence text
    // act on. The manager keeps ownership.
    DummyObj_Info* entry(CSNGCatOutObjMgr* mgr, int index)
    {
        for (const auto& e : mgr->getDummyEntries())
            if (e->clearingIndex == index)
                return e.get();
        return nullptr;
    }
    // Gives all entries with that index in file order, for the tests that need the later twins
    // too.
    std::vector<DummyObj_Info*> entries(CSNGCatOutObjMgr* mgr, int index)
    {
        std::vector<DummyObj_Info*> out;
        for (const auto& e : mgr->getDummyEntries())
            if (e->clearingIndex == index)
                out.push_back(e.get());
        return out;
    }

    // An obstacle of the layout entry built by hand on the first layer, its footprint blocked.
    CSNGCatOut_DummyObj* obstacle(DummyObj_Info* e)
    {
        // A null entry is passed through as a null obstacle, so a test can nest
        // obstacle(entry(...)) and check the result once.
        if (!e)
            return nullptr;
        // The sprite file is found by type 57 and the entry's subtype. An entry without a
        // description has subtype 0.
        const ObjCategory* kind = kinds->getObjInfo(57, e->hurdleSubtype);
        if (!kind)
            return nullptr;
        // The built sprite hands the creator's reference to the pool.
        engine::RefPtr<CSNGCatOut_DummyObj> o(new CSNGCatOut_DummyObj());
        o->init();
        if (o->AddSpriteScriptInfo(kind->getFileName().c_str()) != 1) {
            // On this path the creator's reference has not been handed to the pool, so it is
            // released by hand. The RefPtr gives up its own on return.
            o->release();
            return nullptr;
        }
        // The RefPtr takes a reference of its own, so releasing the creator's one at once leaves
        // the RefPtr as the holder until the obstacle takes the info.
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        // Obstacles built by hand all get the same first id, whereas the manager's own builder
        // adds the entry's position to it. Do not file two of them in the manager at the same
        // time.
        info->setObjsId(CSNGCatOut_DummyObj::kFirstId);
        info->setMapPos(e->tile);
        info->setObjType(57);
        info->setObjSubType(e->hurdleSubtype);
        o->setVazObjInfo(info.get());
        // The row may be null; the footprint is then not blocked further down, since its size
        // comes from the row.
        ObjData* row = rows->FindObjData(57, e->hurdleSubtype, 0);
        o->setVazObjData(row);
        o->setDummy_Info(e);
        // Tools are rows of type 9, subtype 31, told apart by their sprite frame 0 to 3. An entry
        // with a larger tool number gets no tool row.
        if (e->toolSubtype <= 3)
            o->setNeedRemoveObj(rows->FindObjData(9, 31, e->toolSubtype));
        o->Create();
        firstLayer()->addChild(o.get());
        // Blocks the obstacle's footprint on the path map. The removal test relies on this: it
        // first checks that the tile is blocked and later that it is free.
        if (row)
            CZQPathFinder::getInstance()->setMapDisAble_OutMap(static_cast<int>(e->tile.x), static_cast<int>(e->tile.y),
                                                              row->getWorkspaceX(), row->getWorkspaceY(), 0, 1, 57);
        // Keeps the obstacle alive after it has removed itself from its parent, so that tests can
        // still ask the returned pointer for its parent and its running actions.
        made.push_back(o);
        return o.get();
    }
    // Posts the cafe id and the clearing index, "1001,3" for obstacle 3, and routes the answer to
    // the obstacle's own handler. The command text and the ribbon flag are separate arguments and
    // have to agree, or the answer of one command would reach the handler of the other.
    void send(const char* command, CSNGCatOut_DummyObj* o, bool ribbon)
    {
        RequestParams p(outsidetest::kCafe);
        p.add(o->getDummy_Info()->clearingIndex);
        cafereq::send("outcafe_objs", command, p, o,
                      ribbon ? httpresponse_selector(&CSNGCatOut_DummyObj::Recive_update_clearing_obj_with_ribbon)
                             : httpresponse_selector(&CSNGCatOut_DummyObj::Recive_update_clearing_obj),
                      ribbon ? "CSNGCatOut_DummyObj::Recive_update_clearing_obj_with_ribbon"
                             : "CSNGCatOut_DummyObj::Recive_update_clearing_obj");
    }
    // Adds the tool to the local storage, which is what the shortage check compares with the
    // needed amount. A count of 0 adds nothing.
    void ownTools(int toolSubtype, int count)
    {
        if (count > 0)
            CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(rows->FindObjData(9, 31, toolSubtype), count, true);
    }
    // Sets both things a visit consists of here: the layer's friend flag and the friend whose cafe
    // id the presence read should send.
    void visitFriend(int32_t cafe)
    {
        layer->setisFriendMap(true);
        auto* info = new FriendInfo();
        info->setCafeId(cafe);
        shownFriend = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(info));
    }
    // Picks the clearing records out of all log records by their ObjIndex text, so that records of
    // other actions do not disturb the counts.
    std::vector<std::string> clearingLogs() const
    {
        std::vector<std::string> out;
        for (const std::string& r : logRecords())
            if (r.find("ObjIndex") != std::string::npos)
                out.push_back(r);
        return out;
    }
    // The obstacle's effect sprite made from that script.
    static CZQBaseSprite* effect(engine::Node* o, const std::string& script)
    {
        for (engine::Node* child : o->getChildren())
            if (auto* s = dynamic_cast<CZQBaseSprite*>(child))
                if (s->getSpriteInfo() && s->getSpriteInfo()->scriptName.find(script) != std::string::npos)
                    return s;
        return nullptr;
    }

    // Quest, daily and village calls in the order in which they came.
    std::vector<std::string> hooks;
    // The obstacle and the tool row passed with each call for the shortage popup.
    std::vector<std::pair<engine::Node*, ObjData*>> shortage;
    bool popupExists = true;
    // Tests set this to true to act as an open popup. The linked setShow overwrites it.
    bool popupShown = false;
    std::vector<std::pair<bool, engine::Node*>> popupCalls;
    engine::RefPtr<CSNGFriend> shownFriend;
    // The obstacles built by hand, held until TearDown.
    std::vector<engine::RefPtr<CSNGCatOut_DummyObj>> made;
};

// --- the tables ---------------------------------------------------------------------------------

TEST_F(ObstacleTest, TheGridPutsEachCellOnItsTileAndReadsOnly127Columns)
{
    // The tile is the data row minus 68 and the column minus 53: row 1, column 1 gives (-67, -52),
    // row 68, column 53 gives (0, 0), and row 2, column 127 gives (-66, 74). Values are cut
    // towards zero, so "7.9" becomes index 7 and "-0.5" becomes 0, which makes no entry.
    writeResource("Data/DummyObject.csv",
                  grid({{1, 1, "5"}, {68, 53, "6"}, {2, 127, "7.9"}, {3, 128, "8"}, {4, 10, "-0.5"}}, 68));
    CSNGCatOutObjMgr* mgr = tables();
    const auto& all = mgr->getDummyEntries();
    ASSERT_EQ(all.size(), 3u) << "column \"128\" and a value cut to 0 add nothing";
    struct Expect {
        int index;
        engine::Point tile;
    };
    for (const Expect& e : {Expect{5, {-67, -52}}, Expect{7, {-66, 74}}, Expect{6, {0, 0}}}) {
        const DummyObj_Info* d = entry(mgr, e.index);
        ASSERT_NE(d, nullptr) << e.index;
        EXPECT_EQ(d->tile, e.tile) << e.index;
        EXPECT_EQ(d->present, 1);
    }
    // The order of the list matters beyond this test, since an obstacle's id is built from its
    // entry's position in it.
    EXPECT_EQ(all[0]->clearingIndex, 5) << "file order: row by row";
    EXPECT_EQ(all[2]->clearingIndex, 6);
}

TEST_F(ObstacleTest, TheClearingTableFillsTheFirstEntryOfEachIndex)
{
    CSNGCatOutObjMgr* mgr = tables();
    // In the sample grid two cells carry index 10. The description goes to the first of them, and
    // the second keeps subtype 0, which later makes no obstacle.
    const std::vector<DummyObj_Info*> twins = entries(mgr, 10);
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0]->tile, engine::Point(-54, -6)) << "the earlier row of the file";
    EXPECT_EQ(twins[0]->hurdleSubtype, 3);
    EXPECT_EQ(twins[0]->needToolAmount, 1);
    EXPECT_EQ(twins[1]->hurdleSubtype, 0) << "the later cell stays no obstacle";
    // Index 99 stands in the grid but has no description, so its entry exists with subtype 0.
    const DummyObj_Info* undescribed = entry(mgr, 99);
    ASSERT_NE(undescribed, nullptr);
    EXPECT_EQ(undescribed->hurdleSubtype, 0);
    const DummyObj_Info* rock = entry(mgr, 4);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->hurdleSubtype, 10);
    EXPECT_EQ(rock->toolSubtype, 1);
    EXPECT_EQ(rock->needToolAmount, 3);
}

TEST_F(ObstacleTest, MissingAndBrokenTablesLeaveNoObstacles)
{
    // With the build tree left out of the search, the tables are not found at all. This differs
    // from the next step, where the file exists but has no content.
    setSearchBuildTree(false);
    CSNGCatOutObjMgr* mgr = tables();
    EXPECT_TRUE(mgr->getDummyEntries().empty());
    EXPECT_TRUE(engine::AlertBox::shown().empty()) << "a missing table shows nothing";

    // The file holds nothing but a UTF-8 byte order mark. It can be opened but yields no table,
    // and that case raises an alert.
    writeResource("Data/DummyObject.csv", "\xEF\xBB\xBF");
    mgr->ReadScript_DummyObject();
    EXPECT_TRUE(mgr->getDummyEntries().empty());
    ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
    EXPECT_EQ(engine::AlertBox::shown()[0],
              (engine::AlertBox::Alert{" --DummyObject CSV Read Fail--", "CSV Read Fail"}));

    // A single cell with index 4, so whatever the entry ends up with must have come from the
    // fourth data row of the clearing table.
    writeResource("Data/DummyObject.csv", grid({{30, 49, "4"}}, 30));
    // The index is the position of the row and not a column of it. Rows 2 and 3 hold a tool of 7
    // and a subtype of 300; they must still be counted, or the fourth row "9,1,1" would not land
    // on obstacle 4.
    writeEnciphered("Data/ClearingObject.csv", "HuddleObjSubType,ToolSubType,NeedToolAmount\n"
                                               "3,0,1\n9,7,2\n300,1,1\n9,1,1\n");
    mgr->ReadScript_DummyObject();
    mgr->ReadScript_ClearingObject();
    ASSERT_EQ(mgr->getDummyEntries().size(), 1u);
    EXPECT_EQ(mgr->getDummyEntries()[0]->hurdleSubtype, 9) << "row 4 describes obstacle 4";
    EXPECT_EQ(mgr->getDummyEntries()[0]->toolSubtype, 1);
}

// --- presence ------------------------------------------------------------------------------------

TEST_F(ObstacleTest, ThePresenceTextMarksTheFirstEntryOfEachIndex)
{
    struct Case {
        const char* what;
        std::string answer;
        std::vector<int> gone;     // clearing indexes whose first entry is cleared
        int count;
    };
    const std::vector<Case> cases = {
        {"obstacle 1 cleared", presence(objs({1})), {1}, 1},
        {"the twin index", presence(objs({10, 99})), {10, 99}, 2},
        {"an index no entry carries", presence(objs({200})), {}, 0},
        {"no ClearingInfo", rslt("1"), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatOutObjMgr* mgr = tables();
        mgr->ReadScript_get_clearing_objs(c.answer.c_str());
        for (const auto& e : mgr->getDummyEntries()) {
            // Just the first entry of an index follows the text. For index 10 the later twin must
            // therefore stay present although its character is '1'.
            const bool first = entry(mgr, e->clearingIndex) == e.get();
            const bool gone = first && std::find(c.gone.begin(), c.gone.end(), e->clearingIndex) != c.gone.end();
            EXPECT_EQ(e->present, gone ? 0 : 1) << e->clearingIndex;
        }
        // The count is taken from the entries that were marked and not from the characters: a '1'
        // at index 200, which no entry carries, leaves it at 0.
        EXPECT_EQ(user->getClearingCount(), c.count);
    }
}

TEST_F(ObstacleTest, AShortTextLeavesTheEntriesPastItsEnd)
{
    CSNGCatOutObjMgr* mgr = tables();
    // The first text covers all indexes and clears 3, 8 and 12. The second has four characters and
    // so speaks for the indexes 1 to 4.
    mgr->ReadScript_get_clearing_objs(presence(objs({3, 8, 12})).c_str());
    mgr->ReadScript_get_clearing_objs(presence("0010").c_str());
    EXPECT_EQ(entry(mgr, 3)->present, 0);
    EXPECT_EQ(entry(mgr, 8)->present, 0) << "past the end: as it was";
    EXPECT_EQ(entry(mgr, 12)->present, 0);
    EXPECT_EQ(entry(mgr, 1)->present, 1);
    // Three entries are cleared by now, yet the count is 1, because it is set from the latest text
    // alone.
    EXPECT_EQ(user->getClearingCount(), 1) << "what the text says";

    // The text would clear obstacle 1. The Result has to be looked at before the text for the
    // entry to stay present.
    mgr->ReadScript_get_clearing_objs(rslt("-1", "<ClearingInfo OBJS=\"1\" />").c_str());
    EXPECT_EQ(entry(mgr, 1)->present, 1) << "Result -1 changes nothing";
    EXPECT_EQ(user->getClearingCount(), 1);
}

TEST_F(ObstacleTest, TheReadAsksForTheShownCafeAndAFailedReadKeepsThePresence)
{
    CSNGCatOutObjMgr* mgr = tables();
    // The call returns once the answer has been taken in, so the entries can be checked right
    // away.
    ASSERT_TRUE(mgr->get_clearing_objs());
    EXPECT_EQ(lastP(kRead), "1001");
    EXPECT_EQ(entry(mgr, 2)->present, 0) << "the sample answer clears 2 and 7";
    EXPECT_EQ(entry(mgr, 7)->present, 0);
    EXPECT_EQ(entry(mgr, 1)->present, 1);
    EXPECT_EQ(user->getClearingCount(), 2);

    struct Failure {
        const char* what;
        std::string answer;
        bool drop;
    };
    // Two of the answers carry a text of zeros, which would bring obstacles 2 and 7 back if it
    // were read. The failed reads must leave both cleared.
    for (const Failure& f : {Failure{"Result 0", rslt("0", "<ClearingInfo OBJS=\"" + objs({}) + "\" />"), false},
                             Failure{"Result -1", rslt("-1"), false},
                             Failure{"a dropped transfer", presence(objs({})), true}}) {
        SCOPED_TRACE(f.what);
        server.setAnswer(kRead, f.answer);
        if (f.drop)
            server.setFault(kRead, testserver::Fault::closedWithoutAnswer());
        EXPECT_FALSE(mgr->get_clearing_objs());
        // Takes the fault away, so that a dropped transfer does not also hit the reads that
        // follow.
        server.clearFaults();
        EXPECT_EQ(entry(mgr, 2)->present, 0) << "a cleared obstacle does not come back";
        EXPECT_EQ(user->getClearingCount(), 2);
    }
    // Unlike a failed read, a successful one does bring an obstacle back: the new text has '0' for
    // index 2, so its entry is present again.
    server.setAnswer(kRead, presence(objs({1})));
    EXPECT_TRUE(mgr->get_clearing_objs());
    EXPECT_EQ(entry(mgr, 1)->present, 0);
    EXPECT_EQ(entry(mgr, 2)->present, 1);
    EXPECT_EQ(user->getClearingCount(), 1);

    visitFriend(2002);
    server.setAnswer(kRead, presence(objs({5, 6, 9})));
    EXPECT_TRUE(mgr->get_clearing_objs());
    EXPECT_EQ(lastP(kRead), "2002") << "the friend's cafe on a friend's map";
    EXPECT_EQ(entry(mgr, 5)->present, 0);
    // The friend's text clears three entries, but the count belongs to the player and keeps the 1
    // from the read before.
    EXPECT_EQ(user->getClearingCount(), 1) << "the player's count stays";
}

// Needs the manager's CreateObject (the manager's own file) to build the obstacles.
TEST_F(ObstacleTest, ThePresentDescribedEntriesBecomeObstacles)
{
    CSNGCatOutObjMgr* mgr = tables();
    mgr->Create_OutMap_Dummy();
    const auto& all = mgr->getDummyEntries();
    int expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The id follows the position in the entry list, including the entries that make no
        // obstacle. Ids can thus have gaps, and a missing obstacle does not shift the ids of the
        // later ones.
        CSNGCatOutObj* o = mgr->getObject(CSNGCatOut_DummyObj::kFirstId + static_cast<int>(i));
        const bool wanted = all[i]->hurdleSubtype != 0 && all[i]->present;
        expected += wanted ? 1 : 0;
        SCOPED_TRACE(all[i]->clearingIndex);
        if (!wanted) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        auto* d = dynamic_cast<CSNGCatOut_DummyObj*>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getDummy_Info(), all[i].get());
        EXPECT_EQ(d->getVazObjInfo()->getMapPos(), all[i]->tile);
        EXPECT_EQ(d->getVazObjInfo()->getObjSubType(), all[i]->hurdleSubtype);
        ASSERT_NE(d->getNeedRemoveObj(), nullptr);
        EXPECT_EQ(d->getNeedRemoveObj()->getSpriteframe(), all[i]->toolSubtype);
    }
    EXPECT_EQ(expected, 10) << "12 described, 2 and 7 cleared";
    // Nothing but the obstacles may be in the manager, so entries that were passed over cannot
    // have slipped in under another id.
    EXPECT_EQ(static_cast<int>(mgr->getObjects().size()), expected);
}

// --- the obstacle ------------------------------------------------------------------------------

TEST_F(ObstacleTest, TheKindFollowsTheSubtype)
{
    struct Case {
        int subtype;
        CSNGCatOut_DummyObj::Kind kind;
    };
    // The cases sit at the edges: 3 and 6 are trees while 2 and 7 beside them are ponds, and 12 is
    // still a rock while 13 is a pond again.
    for (const Case& c : {Case{2, CSNGCatOut_DummyObj::kPond}, Case{3, CSNGCatOut_DummyObj::kTree},
                          Case{6, CSNGCatOut_DummyObj::kTree}, Case{7, CSNGCatOut_DummyObj::kPond},
                          Case{9, CSNGCatOut_DummyObj::kRock}, Case{12, CSNGCatOut_DummyObj::kRock},
                          Case{13, CSNGCatOut_DummyObj::kPond}})
        EXPECT_EQ(CSNGCatOut_DummyObj::kindOf(c.subtype), c.kind) << c.subtype;
    CSNGCatOutObjMgr* mgr = tables();
    CSNGCatOut_DummyObj* tree = obstacle(entry(mgr, 1));
    CSNGCatOut_DummyObj* rock = obstacle(entry(mgr, 4));
    ASSERT_TRUE(tree && rock);
    EXPECT_EQ(tree->getDummyType(), CSNGCatOut_DummyObj::kTree);
    EXPECT_EQ(rock->getDummyType(), CSNGCatOut_DummyObj::kRock);
}

// Needs the overlay effects (the object's effect file) for the shadow.
TEST_F(ObstacleTest, ATreeStandsWithItsShadow)
{
    CSNGCatOut_DummyObj* tree = obstacle(entry(tables(), 1));
    ASSERT_NE(tree, nullptr);
    // The shadow is already set once the obstacle has been created; no action has been played.
    EXPECT_EQ(tree->getEffectType(), kOutEffectTreeShadow);
}

// Needs the base object's touch handling (the object's own file).
TEST_F(ObstacleTest, TheTouchWantsLevel10)
{
    CSNGCatOut_DummyObj* o = obstacle(entry(tables(), 3));
    ASSERT_NE(o, nullptr);
    record()->setLevel(9);
    // Below level 10 the way depends on the quests. Without a running one the message box opens
    // and the touch counts as handled (1).
    EXPECT_EQ(o->IsTouchedEvent(view, {}), 1);
    EXPECT_TRUE(boxShows(text(633))) << "level 9 without a quest: the level message";
    EXPECT_TRUE(popupCalls.empty());
    // The box is hidden by hand, so that the check after the next touch can show that the quest
    // way leaves it closed.
    box()->setVisible(false);

    // With a quest running the touch answers 0 and the notice goes straight into the scene, hence
    // the search in the scene dump instead of the box.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 3; });
    EXPECT_EQ(o->IsTouchedEvent(view, {}), 0) << "a running quest: the fading notice";
    EXPECT_NE(engine::SceneDump::running().find(text(85)), std::string::npos);
    EXPECT_FALSE(box()->isVisible());

    // The first touch finds the popup closed and opens it. The recorder then reports it as open,
    // so the second touch closes it.
    record()->setLevel(10);
    EXPECT_EQ(o->IsTouchedEvent(view, {}), 1);
    EXPECT_EQ(o->IsTouchedEvent(view, {}), 1);
    ASSERT_EQ(popupCalls.size(), 2u);
    EXPECT_EQ(popupCalls[0], (std::pair<bool, engine::Node*>{true, o}));
    EXPECT_EQ(popupCalls[1], (std::pair<bool, engine::Node*>{false, o}));

    // The flag is checked before the popup is reached: the touch is still answered with 1, but no
    // third call is made.
    o->setIsDeleteAction(true);
    EXPECT_EQ(o->IsTouchedEvent(view, {}), 1);
    EXPECT_EQ(popupCalls.size(), 2u) << "an obstacle being cleared opens nothing";
}

// --- the answers --------------------------------------------------------------------------------

TEST_F(ObstacleTest, AClearingCostsStaminaAndCountsOnce)
{
    CSNGCatOutObjMgr* mgr = tables();
    CSNGCatOut_DummyObj* o = obstacle(entry(mgr, 3));
    ASSERT_NE(o, nullptr);
    // The popup has to count as open for the answer to close it, and that closing is the one call
    // expected below.
    popupShown = true;
    send("update_clearing_obj", o, false);
    ASSERT_TRUE(answered(kClear, 1));
    EXPECT_EQ(lastP(kClear), "1001,3");
    EXPECT_TRUE(o->getIsDeleteAction());
    EXPECT_EQ(user->getClearingCount(), 1);
    EXPECT_EQ(record()->getUserHp(), 40);
    ASSERT_EQ(popupCalls.size(), 1u);
    EXPECT_EQ(popupCalls[0], (std::pair<bool, engine::Node*>{false, o}));
    // The order is part of the check: the daily mission and the quest come before the two village
    // calls.
    EXPECT_EQ(hooks, (std::vector<std::string>{"daily 8,10", "quest 27", "village 43,10", "village 40,0"}));
    const auto logs = clearingLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(kClearLog), std::string::npos) << logs[0];
    // Percent-decoded this is "ObjIndex:3; T:57; S:9", the clearing index followed by type and
    // subtype of the obstacle's row.
    EXPECT_NE(logs[0].find("ObjIndex%3A3%3B%20T%3A57%3B%20S%3A9"), std::string::npos) << "index and the row";
    EXPECT_TRUE(answered(kStorage, 1)) << "storage refreshed";

    // A second success of the same obstacle: low stamina does not go below 0.
    record()->setUserHp(4);
    // A set answer gives Result 1 again, whatever the server holds for obstacle 3 by now.
    server.setAnswer(kClear, rslt("1", "<ClearingReward Index=\"3\" />"));
    send("update_clearing_obj", o, false);
    ASSERT_TRUE(answered(kClear, 2));
    // The clearing takes 10 from a stamina of 4, which is held at 0 instead of going to -6.
    EXPECT_EQ(record()->getUserHp(), 0);
    EXPECT_EQ(user->getClearingCount(), 2);
}

TEST_F(ObstacleTest, TheRibbonClearingCostsNoStamina)
{
    CSNGCatOut_DummyObj* o = obstacle(entry(tables(), 5));
    ASSERT_NE(o, nullptr);
    // Shown as open on purpose: the ribbon answer must not close it, unlike the plain answer.
    popupShown = true;
    send("update_clearing_obj_with_ribbon", o, true);
    ASSERT_TRUE(answered(kRibbon, 1));
    EXPECT_TRUE(o->getIsDeleteAction());
    EXPECT_EQ(user->getClearingCount(), 1);
    EXPECT_EQ(record()->getUserHp(), 50);
    EXPECT_TRUE(popupCalls.empty()) << "the popup is left alone";
    // Neither "daily 8,10" nor "quest 27" appears here. The ribbon way reports to the village
    // quests alone.
    EXPECT_EQ(hooks, (std::vector<std::string>{"village 43,10", "village 40,0"}));
    const auto logs = clearingLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(kRibbonLog), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("ObjIndex%3A5%3B"), std::string::npos);
    EXPECT_TRUE(answered(kStorage, 1));
}

TEST_F(ObstacleTest, ToolsShortOpenTheShortagePopup)
{
    struct Case {
        const char* what;
        bool ribbon;
        const char* result;
        int owned;   // axes owned; obstacle 2 needs 2
        bool popup;
    };
    // The server's refusal is not enough for the popup; the tools owned locally decide. Obstacle 2
    // needs two axes, so one axe opens it after -6, while two axes do not.
    const std::vector<Case> cases = {
        {"-6 with one axe", false, "-6", 1, true},
        {"-6 with two axes", false, "-6", 2, false},
        {"-4 with none", true, "-4", 0, true},
        {"-4 with three", true, "-4", 3, false},
    };
    CSNGCatOutObjMgr* mgr = tables();
    // The server counts answers per command over the whole test, so the two commands have running
    // totals of their own.
    std::size_t asked[2] = {0, 0};
    std::size_t refreshed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the storage before each case, or the axes would add up from case to case.
        CSNGStorageMgr::deleteDelivery();
        ownTools(0, c.owned);
        shortage.clear();
        CSNGCatOut_DummyObj* o = obstacle(entry(mgr, 2));
        ASSERT_NE(o, nullptr);
        const char* key = c.ribbon ? kRibbon : kClear;
        server.setAnswer(key, rslt(c.result));
        send(c.ribbon ? "update_clearing_obj_with_ribbon" : "update_clearing_obj", o, c.ribbon);
        ASSERT_TRUE(answered(key, ++asked[c.ribbon ? 1 : 0]));
        EXPECT_FALSE(o->getIsDeleteAction());
        EXPECT_EQ(user->getClearingCount(), 0);
        EXPECT_EQ(record()->getUserHp(), 50);
        if (c.popup) {
            ASSERT_EQ(shortage.size(), 1u);
            EXPECT_EQ(shortage[0].first, o);
            // The popup is told which tool is lacking: frame 0, the axe.
            EXPECT_EQ(shortage[0].second, rows->FindObjData(9, 31, 0));
        } else {
            EXPECT_TRUE(shortage.empty());
            ++refreshed;
        }
        // Lets late requests come in first, so that a refresh sent by mistake in a popup case
        // would be seen in the exact count.
        settle();
        EXPECT_EQ(sent(kStorage), refreshed) << "the popup road stops before the refresh";
    }
}

TEST_F(ObstacleTest, AFailedClearingChangesNothingAndTheNextOneWorks)
{
    CSNGCatOutObjMgr* mgr = tables();
    CSNGCatOut_DummyObj* o = obstacle(entry(mgr, 9));
    ASSERT_NE(o, nullptr);
    struct Failure {
        const char* what;
        const char* result;
        bool drop;
    };
    std::size_t asked[2] = {0, 0};
    for (const bool ribbon : {false, true}) {
        const char* key = ribbon ? kRibbon : kClear;
        for (const Failure& f : {Failure{"Result 0", "0", false}, Failure{"Result -1", "-1", false},
                                 Failure{"a dropped transfer", "1", true}}) {
            SCOPED_TRACE(std::string(f.what) + (ribbon ? " with ribbons" : ""));
            // Each answer carries a ClearingReward, and the dropped one even Result 1. A handler
            // that skipped the Result or took a broken transfer for an answer would clear the
            // obstacle.
            server.setAnswer(key, rslt(f.result, "<ClearingReward />"));
            if (f.drop)
                server.setFault(key, testserver::Fault::closedWithoutAnswer());
            // The refresh of the round before has to be through before the count is taken, or it
            // would be added to this round.
            settle();
            const std::size_t before = sent(kStorage);
            send(ribbon ? "update_clearing_obj_with_ribbon" : "update_clearing_obj", o, ribbon);
            ASSERT_TRUE(answered(key, ++asked[ribbon ? 1 : 0]));
            server.clearFaults();
            EXPECT_FALSE(o->getIsDeleteAction());
            EXPECT_EQ(user->getClearingCount(), 0);
            EXPECT_EQ(record()->getUserHp(), 50);
            EXPECT_TRUE(hooks.empty());
            EXPECT_TRUE(clearingLogs().empty());
            EXPECT_TRUE(shortage.empty());
            settle();
            EXPECT_EQ(sent(kStorage), before + 1) << "storage refreshed";
        }
    }
    // The same obstacle is used again after six failures. It clears normally, so no failure leaves
    // a state behind that blocks the next try.
    server.setAnswer(kClear, rslt("1", "<ClearingReward />"));
    send("update_clearing_obj", o, false);
    ASSERT_TRUE(answered(kClear, ++asked[0]));
    EXPECT_TRUE(o->getIsDeleteAction());
    EXPECT_EQ(user->getClearingCount(), 1);
}

// --- the animation -----------------------------------------------------------------------------

TEST_F(ObstacleTest, ARockOfSubtype10PlaysLeftWithALargerDust)
{
    CSNGCatOutObjMgr* mgr = tables();
    struct Case {
        int index;
        float shift;
        float dust;
    };
    // Obstacle 4 has subtype 10 and obstacle 3 subtype 9, so the two cases set the shifted rock
    // beside an ordinary one.
    for (const Case& c : {Case{4, -50, 4.5f}, Case{3, 0, 3.5f}}) {
        SCOPED_TRACE(c.index);
        CSNGCatOut_DummyObj* o = obstacle(entry(mgr, c.index));
        ASSERT_NE(o, nullptr);
        o->PlayDeleteAction();
        // The effects are placed from the middle of the obstacle. With a width of 200 and a shift
        // of -50 the stone would stand at 100 - 50 = 50 and the dust at 100 - 20 - 50 = 30.
        const float w = o->getContentSize().width;
        CZQBaseSprite* stone = effect(o, "hurdle_rock_stone");
        CZQBaseSprite* dust = effect(o, "hurdle_rock_dust");
        ASSERT_TRUE(stone && dust);
        EXPECT_FLOAT_EQ(stone->getPositionX(), w / 2 + c.shift);
        EXPECT_FLOAT_EQ(dust->getPositionX(), w / 2 - 20 + c.shift);
        EXPECT_FLOAT_EQ(dust->getPositionY(), -80);
        EXPECT_FALSE(stone->isVisible());
        // A frame is 0.025 s. These 2 and the 10 below make 0.3 s, which lies between the start of
        // the dust and the start of the stone.
        frames(2);
        EXPECT_FLOAT_EQ(dust->getScale(), c.dust);
        frames(10); // 0.3 s
        EXPECT_TRUE(dust->isVisible()) << "the dust shows after 0.2 s";
        EXPECT_FALSE(stone->isVisible()) << "the stone after 0.6 s";
    }
}

TEST_F(ObstacleTest, TheObstacleLeavesTheMapAtTheEndOfItsAnimation)
{
    CSNGCatOutObjMgr* mgr = tables();
    struct Case {
        const char* what;
        int index;
        int before; // frames of 0.025 s at which it still stands
        int after;  // and at which it is gone
    };
    // A rock: the dust's whole seconds (0) + 0.1 - 0.4 clamped to 0, then the 0.5 s fade; a pond
    // waits 0.14 s before its fade; a tree goes after the whole part of 1 + 0.6 + 0.4 seconds.
    for (const Case& c : {Case{"rock", 3, 18, 22}, Case{"pond", 5, 24, 28}, Case{"tree", 1, 78, 82}}) {
        SCOPED_TRACE(c.what);
        CSNGCatOut_DummyObj* o = obstacle(entry(mgr, c.index));
        ASSERT_NE(o, nullptr);
        const engine::Point tile = o->getDummy_Info()->tile;
        const auto x = static_cast<int>(tile.x);
        const auto y = static_cast<int>(tile.y);
        // Without this the later check for a free tile would also pass for an obstacle that never
        // blocked anything.
        ASSERT_EQ(CZQPathFinder::getInstance()->getTileState_OutMap(x, y), CZQPathFinder::kBlocked);
        o->PlayDeleteAction();
        frames(c.before);
        EXPECT_EQ(o->getParent(), firstLayer());
        frames(c.after - c.before);
        EXPECT_EQ(o->getParent(), nullptr);
        EXPECT_EQ(CZQPathFinder::getInstance()->getTileState_OutMap(x, y), CZQPathFinder::kFree) << "its tiles are free";
        // An action still running on a removed obstacle could act on it a second time.
        EXPECT_EQ(o->numberOfRunningActions(), 0u);
    }
}


// The world view holds the shown cafe's obstacles; a cleared one leaves the layer's list wherever
// it stands, so a later tap on its id finds nothing.
TEST_F(ObstacleTest, AClearedObstacleLeavesItsManagerUnderTheLayerOrTheView)
{
    CSNGCatOutObjMgr* mgr = tables();
    for (const bool underView : {false, true}) {
        SCOPED_TRACE(underView ? "under the world view" : "under its layer");
        CSNGCatOut_DummyObj* o = obstacle(entry(mgr, 3));
        ASSERT_NE(o, nullptr);
        // Hand-built obstacles are not filed in the manager by obstacle(), so it is done here. The
        // second round uses the same id again after the first obstacle has gone.
        mgr->AddObject(o);
        ASSERT_EQ(mgr->getObject(CSNGCatOut_DummyObj::kFirstId), o);
        if (underView) {
            // Leaving the layer drops the layer's reference; this one holds the obstacle until the
            // view has taken it.
            engine::RefPtr<CSNGCatOut_DummyObj> keep(o);
            o->removeFromParent();
            view->addChild(o);
        }
        o->PlayDeleteAction();
        // 30 frames are 0.75 s, past the 0.5 s that a rock needs.
        frames(30);
        EXPECT_EQ(o->getParent(), nullptr);
        EXPECT_EQ(mgr->getObject(CSNGCatOut_DummyObj::kFirstId), nullptr) << "the manager forgot it";
    }
}
} // namespace

namespace {

// Without its effect scripts a tree is not left half-cleared on the map.
TEST_F(ObstacleTest, ATreeWithoutItsEffectScriptsStillLeaves)
{
    CSNGCatOutObjMgr* mgr = tables();
    // The obstacle is built while the packs are still complete, since obstacle() fails without the
    // obstacle's own sprite script.
    CSNGCatOut_DummyObj* o = obstacle(entry(mgr, 1));
    ASSERT_NE(o, nullptr);
    // The effect pack's records are read again from a pack that holds none.
    writeResource("Data/Pack/Effect.Pack", "");
    // Records already read would otherwise still answer for the effect scripts. After the clearing
    // the object pack alone is read back.
    CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", true);
    o->PlayDeleteAction();
    EXPECT_EQ(effect(o, "hurdle_tree_axe"), nullptr) << "the effect pack is gone";
    EXPECT_TRUE(o->getIsDeleteAction());
    // Three frames are 0.075 s, against the 2 s of the full tree animation: with nothing to wait
    // for, the tree leaves almost at once.
    frames(3);
    EXPECT_EQ(o->getParent(), nullptr);
}

} // namespace
