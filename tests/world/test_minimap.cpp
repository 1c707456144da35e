// The minimap against a cafe served by the local game server: its entries link to the buildings
// standing on layer 0, their conditions light the dot, the new-content mark or the lock, what the
// player has seen is kept in the settings store, and a tap on a slot brings the building into view.
#include "cafe/CafeFixture.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/SettingsKeys.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/VAZMiniMapWnd.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

using C = eMINIMAP_CONDITION;
// The same clock the served game uses. SetUp also writes it to the timer, so build times given as
// offsets from it are exact to the second.
constexpr uint32_t kNow = testsupport::kServedClock;

// The buildings of the sample table the tests place, with their object ids.
enum Oid { kHotel = 6, kSalon = 7, kGarden = 56, kSite = 53, kMailbox = 20, kBus = 45 };
// Both numbers have to match the hotel's row of the sample table, because the bound cases are
// worked out from them.
constexpr int kHotelLevel = 12;     // pet hotel 42/6: reqlevel 12, BuildTime 3600
constexpr int kHotelBuild = 3600;
constexpr int kGardenLevel = 15;    // secret garden 56/1: reqlevel 15

class MiniMapTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be
        // noticed here before its half-made state is used.
        if (HasFatalFailure())
            return;
        // The sample tables: the feature buildings with their levels and build times.
        removeResource("Data/ObjectData.csv");
        // With the fixture's own versions removed, the reads below find the sample tables instead.
        removeResource("Data/Object.xml");
        categories.reset();
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        // Drops the shared tables so that they are read again from the sample data; TearDown does
        // the same for the next test.
        CZQObjectTables::DeleteObjTables();
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;

        user = CSNGUser::create();
        // Keeps the user beyond the autorelease pool. TearDown gives this reference back.
        user->retain();
        auto* record = new UserData();
        record->setCafeId(1001);
        record->setLevel(30);
        user->setUserData(record);
        // The user holds the record from here on, so the creator's reference is dropped and
        // record() fetches it through the user.
        record->release();

        auto& game = appApi().CZQGameLayer;
        // The links capture the fixture and read its members on each call, so a test can change
        // friendMap, ratingUp or saleRate midway.
        game.getUser.link([this] { return user; });
        game.getisFriendMap.link([this] { return friendMap; });
        hudApi().CZQHudInfoLayer.fnMinimapDot.link([this](bool on) { hudDots.push_back(on); });
        socialApi().VAZBoardWnd.fnGetPosts.link([this](long cafe, int page, bool first) {
            postAsks.push_back({cafe, page, first});
        });
        petsApi().CZQPetMgr.fnRatingUpPetCheck.link([this] { return ratingUp; });
        eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck.link([this] { return saleRate; });
        // Records the tapped building and reports the tap as handled, so a test sees what the
        // minimap tapped without the building's own reaction running.
        cafeApi().CSNGCatInnerObj.IsTouchedEvent.link([this](engine::Node* object, engine::Point) {
            tapped.push_back(object);
            return true;
        });

        // The OID values are those of the Oid enum, which is how info() and object() find the
        // buildings.
        serveAndRead(R"(<OBI OID="6" T="42" S="6" F="0" X="2" Y="2" CT="1"/>)"
                     R"(<OBI OID="7" T="42" S="7" F="0" X="6" Y="2" CT="1"/>)"
                     R"(<OBI OID="56" T="56" S="1" F="0" X="10" Y="2" CT="1"/>)"
                     R"(<OBI OID="53" T="53" S="1" F="0" X="14" Y="2" CT="1"/>)"
                     R"(<OBI OID="20" T="20" S="1" F="0" X="2" Y="8" CT="1"/>)"
                     R"(<OBI OID="45" T="45" S="1" F="0" X="6" Y="8" CT="1"/>)");
        loadAll();
        // Every building in service unless a test says otherwise.
        for (int id : {kHotel, kSalon, kGarden, kSite, kMailbox, kBus}) {
            ASSERT_NE(info(id), nullptr) << id;
            // Build time has three meanings in these tests: 0 is not built, 1 is in service, and
            // any larger value is the server time at which building began.
            info(id)->setBuildTime(1);
        }
    }

    void TearDown() override
    {
        // The shared admin goes first, while the window and the buildings its entries are linked
        // to still exist.
        CZQMiniMapAdmin::DeleteShareLocalizaion();
        // The controller and the packs exist only in tests that called standUp(), hence the
        // checks.
        if (ctrl) {
            ctrl->removeFromParentAndCleanup(true);
            ctrl = nullptr;
        }
        if (user)
            user->release();
        CZQObjectTables::DeleteObjTables();
        if (packs) {
            packs->release();
            CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        }
        CafeTest::TearDown();
    }

    CSNGObjectInfo* info(int id) const { return cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId(id); }
    engine::Node* object(int id) const { return cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(id); }
    UserData* record() const { return user->getUserData(); }
    CZQMiniMapAdmin* admin() const { return CZQMiniMapAdmin::getShareLocalizaion(); }

    // Reads a minimap file of these rows ("type,subtype,frame,condition" each).
    void readRows(const std::vector<std::string>& rows)
    {
        // The index column is numbered here in row order, so the row "42,6,0,13#1" given first
        // becomes "0,42,6,0,13#1" and entry(0) finds it.
        std::string csv = "index,type,subtype,frame,condition\r\n";
        int index = 0;
        for (const std::string& row : rows)
            csv += std::to_string(index++) + "," + row + "\r\n";
        writeResource("Data/Minimap.csv", cafetest::enciphered(csv));
        // Replaces the whole list, so tests fetch their entries anew through entry() after each
        // reading.
        admin()->fnMinimapInfoSetting();
    }
    tagMINIMAPINFOMATION* entry(int position) const { return admin()->fnGetInfo(position); }
    // Takes a plain int so that tests can also ask for numbers outside the known kinds, such as 0
    // and 21.
    bool holds(int position, int kind) const { return admin()->fnMinimapConditionCheck(entry(position), static_cast<C>(kind)); }

    // A running scene with the world view and the window controller (the minimap made by its
    // table row), as the game stands once loaded.
    void standUp()
    {
        // Made before the pack is read, and its presence later tells TearDown that the sprite
        // reader needs clearing.
        packs = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        // The size, the middle anchor and the position (400, 240) together decide where the view
        // ends up after a tap, which the view test computes by hand.
        view->setContentSize({VAZPanZoomLayer::kWorldWidth, VAZPanZoomLayer::kWorldHeight});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(engine::Point{400, 240});
        view->setTouchEnabled(true);
        view->setMinScale(0.5f);  // the sample world view definition's Min
        scene->addChild(view);
        ctrl = new CZQWndControler();
        ASSERT_TRUE(ctrl->init());
        scene->addChild(ctrl, 1);
        // Begins the creation of the windows from their table; the loop below repeats the loading
        // step for as long as it answers 1.
        ctrl->GameCreateWnd();
        while (ctrl->SetLodingUiList() == 1) {
        }
        // One frame passes before the minimap window is expected to exist.
        frames(1);
        ASSERT_NE(wnd(), nullptr);
    }
    VAZMiniMapWnd* wnd() const { return VAZMiniMapWnd::shared(); }
    void frames(int n)
    {
        // Each step is 0.025 seconds, so 13 frames make 0.325 seconds and 45 frames 1.125 seconds.
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.025f);
    }
    static bool shown(CZQBaseSpriteWnd* w) { return w && w->isVisible(); }
    // Counts the pointing arrows directly under a building by their tag; each comparison adds 0 or
    // 1.
    static int arrows(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren())
            n += child->getTag() == VAZMiniMapWnd::kArrowTag;
        return n;
    }
    // Sends the released-button event straight to the window, so no touch position or sprite hit
    // is involved. EventPro goes by the message and the control index.
    void click(int control)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.message = WND_MSG_ENDED;
        e.index = control;
        wnd()->EventPro(e);
    }

    struct PostAsk {
        long cafe;
        int page;
        bool first;
    };
    CSNGUser* user = nullptr;
    bool friendMap = false;
    bool ratingUp = false;
    float saleRate = 0;
    std::vector<bool> hudDots;
    std::vector<PostAsk> postAsks;
    std::vector<engine::Node*> tapped;
    CZQLoadingSpriteMemMgr* packs = nullptr;
    engine::Scene* scene = nullptr;
    VAZPanZoomLayer* view = nullptr;
    CZQWndControler* ctrl = nullptr;
};

// --- reading the file ------------------------------------------------------------------------

TEST_F(MiniMapTest, TheShippedFileListsTheBuildingsAtThePositionsTheWindowsUse)
{
    admin()->fnMinimapInfoSetting();
    ASSERT_EQ(admin()->getInfoCount(), 10);
    // Position in the file paired with the building that must be linked there. The windows address
    // entries by position, so a reordered file fails here.
    const std::vector<std::pair<int, int>> linked{{0, kHotel}, {1, kSalon}, {6, kGarden}, {7, kSite}, {8, kMailbox}, {9, kBus}};
    for (const auto& [position, id] : linked)
        EXPECT_EQ(admin()->fnLinkedObject(entry(position)), object(id)) << position;
    // The costume shop, mystery store, lab and bus stop do not stand in this cafe.
    for (int position : {2, 3, 4, 5}) {
        // The entry itself has to exist even though its building does not stand; being unlinked is
        // not the same as being absent.
        ASSERT_NE(entry(position), nullptr);
        EXPECT_EQ(admin()->fnLinkedObject(entry(position)), nullptr) << position;
    }
    EXPECT_TRUE(admin()->fnWantCondition(entry(0), C::eMINIMAP_CONDITION_HOTEL_CARD_GACHA));
    EXPECT_TRUE(admin()->fnWantCondition(entry(3), C::eMINIMAP_CONDITION_PET_MATCHING_OBJ));
    EXPECT_TRUE(admin()->fnWantCondition(entry(9), C::eMINIMAP_CONDITION_BUS_COME));
    // The guest book's first page is asked for with the player's cafe.
    ASSERT_EQ(postAsks.size(), 1u);
    // The cafe number is the one SetUp gave the player's record, passed on unchanged.
    EXPECT_EQ(postAsks[0].cafe, 1001);
    EXPECT_EQ(postAsks[0].page, 1);
    EXPECT_TRUE(postAsks[0].first);
}

// A building taken off the map is no longer its entry's: the entry's pointer is only compared.
TEST_F(MiniMapTest, ABuildingTakenOffTheMapLeavesItsEntryUnlinked)
{
    admin()->fnMinimapInfoSetting();
    uint32_t built = 0;
    ASSERT_EQ(admin()->fnLinkedObject(entry(0)), object(kHotel));
    EXPECT_TRUE(admin()->getBuildTime(entry(0), built));
    cafeApi().CSNGCatInnerObjMgr.removeObject(0, kHotel);
    // Lets go of the removed building, after which the entry may hold a pointer to a destroyed
    // object that must not be followed.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(admin()->fnLinkedObject(entry(0)), nullptr);
    EXPECT_EQ(admin()->fnLinkedRow(entry(0)), nullptr);
    // The object, the table row and the build time are separate questions, and each has to notice
    // that the building is gone.
    EXPECT_FALSE(admin()->getBuildTime(entry(0), built));
    EXPECT_EQ(admin()->fnLinkedObject(entry(1)), object(kSalon)) << "the others stay linked";
}

// A second reading (a later start-up) gives the same list: nothing doubled, nothing lost.
TEST_F(MiniMapTest, ASecondReadingGivesTheSameListAsTheFirst)
{
    // Each entry as its index, building and cells ("kind#mark#value").
    auto listed = [this] {
        std::vector<std::string> out;
        for (int position = 0; position < admin()->getInfoCount(); ++position) {
            const tagMINIMAPINFOMATION* e = entry(position);
            // Puts a marker in the result instead of following a null entry, so a gap shows up as
            // a difference between the lists.
            if (!e) {
                out.push_back("missing");
                continue;
            }
            // The link is part of the text, so a second reading that lost a building would differ
            // even with equal cells.
            std::string line = std::to_string(e->index) + (admin()->fnLinkedObject(e) ? " linked:" : " alone:");
            for (const auto& cell : e->cells)
                line += " " + std::to_string(cell->kind) + "#" + std::to_string(cell->mark) + "#" + std::to_string(cell->value);
            out.push_back(line);
        }
        return out;
    };
    admin()->fnMinimapInfoSetting();
    const std::vector<std::string> first = listed();
    ASSERT_EQ(first.size(), 10u);
    admin()->fnMinimapInfoSetting();
    EXPECT_EQ(admin()->getInfoCount(), 10);
    EXPECT_EQ(listed(), first);
    // Ten entries end at position 9, so 10 is the first one outside.
    EXPECT_EQ(admin()->fnGetInfo(10), nullptr);
}

TEST_F(MiniMapTest, ConditionTextsBecomeCellsAndPositionsOutsideTheListGiveNone)
{
    // Cells are split at ^ and their numbers at #. The first text gives 3#2 with value 0 filled
    // in, 14#0#7, and 7#1#5 with the surplus 9 ignored; the doubled and the trailing ^ add no
    // cell.
    readRows({"42,6,0,3#2^^14#0#7^7#1#5#9^", "42,7,0,", "99,1,0,1#1"});
    // The row of the unknown type 99 is still counted; it merely stays without a link.
    ASSERT_EQ(admin()->getInfoCount(), 3);
    EXPECT_EQ(admin()->fnGetInfo(-1), nullptr);
    EXPECT_EQ(admin()->fnGetInfo(3), nullptr);
    const tagMINIMAPINFOMATION* first = entry(0);
    EXPECT_EQ(first->index, 0);
    ASSERT_EQ(first->cells.size(), 3u) << "empty pieces are skipped";
    const std::vector<std::array<int, 3>> want{{3, 2, 0}, {14, 0, 7}, {7, 1, 5}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(first->cells[i]->kind, want[i][0]) << i;
        EXPECT_EQ(first->cells[i]->mark, want[i][1]) << i;
        EXPECT_EQ(first->cells[i]->value, want[i][2]) << i;
    }
    EXPECT_TRUE(entry(1)->cells.empty());
    EXPECT_EQ(admin()->fnLinkedObject(entry(2)), nullptr) << "no such building on the map";
}

TEST_F(MiniMapTest, AMissingFileLeavesNoEntries)
{
    // Takes the shipped data out of the search, and no Minimap.csv was written by the test, so the
    // reading finds nothing.
    setSearchBuildTree(false);
    admin()->fnMinimapInfoSetting();
    EXPECT_EQ(admin()->getInfoCount(), 0);
    EXPECT_EQ(admin()->fnGetInfo(0), nullptr);
    // Callers may pass on the null they got for an empty slot: it means no mark and no lock.
    EXPECT_EQ(admin()->fnDotAndNewHowShow(nullptr), 0);
    EXPECT_FALSE(admin()->fnLockCheck(nullptr));
    // The guest book is asked for as part of a successful reading, so nothing goes out here.
    EXPECT_TRUE(postAsks.empty());
}

// --- the condition table -----------------------------------------------------------------------

// One case on the pet hotel entry: the player's level, the hotel's build time (an offset from now
// when `relative`), the kind asked and the answer.
struct BuildingCase {
    const char* what;
    int kind;
    int level;
    // Signed and wide, so an offset may be negative, such as -3600 for a build begun an hour ago.
    int64_t buildTime;
    bool relative;
    bool holds;
};

class MiniMapBuildingTest : public MiniMapTest, public ::testing::WithParamInterface<BuildingCase> {};

TEST_P(MiniMapBuildingTest, HoldsExactlyWithinItsBounds)
{
    const BuildingCase& c = GetParam();
    // Kinds 1, 2, 3, 8 and 14 have a cell here. Kinds 0, 4, 5 and 21 have none, which is what
    // their cases rely on.
    readRows({"42,6,0,1#1^2#2^14#0^8#1^3#2#4"});
    record()->setLevel(static_cast<uint16_t>(c.level));
    // A relative case is added to the clock, while 0 and 1 go in as they are, since they stand for
    // states and not times.
    info(kHotel)->setBuildTime(static_cast<uint32_t>(c.relative ? kNow + c.buildTime : c.buildTime));
    EXPECT_EQ(holds(0, c.kind), c.holds) << c.what;
}

// The cases sit on both sides of each bound. A start at kNow - 3600 is finished exactly now and
// holds, one second later it does not; level 12 opens the hotel and 11 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniMapBuildingTest,
    ::testing::Values(
        BuildingCase{"build over exactly now", 1, 30, -kHotelBuild, true, true},
        BuildingCase{"one second of build left", 1, 30, -kHotelBuild + 1, true, false},
        BuildingCase{"a start ahead of the clock is no finished build", 1, 30, 100, true, false},
        BuildingCase{"in service is no build", 1, 30, 1, false, false},
        BuildingCase{"not built is no build", 1, 30, 0, false, false},
        BuildingCase{"in service, level reached, not opened", 2, kHotelLevel, 1, false, true},
        BuildingCase{"in service, level too low", 2, kHotelLevel - 1, 1, false, false},
        BuildingCase{"not built yet", 2, 30, 0, false, false},
        BuildingCase{"still building", 2, 30, -10, true, false},
        BuildingCase{"not built, level reached: may be built", 14, kHotelLevel, 0, false, true},
        BuildingCase{"not built, level too low: locked", 14, kHotelLevel - 1, 0, false, false},
        BuildingCase{"built is no unlock", 14, 30, 1, false, false},
        BuildingCase{"a new content number", 3, kHotelLevel, 1, false, true},
        BuildingCase{"a content number while building", 3, kHotelLevel, 0, false, false},
        BuildingCase{"a kind without a cell of its own", 4, 30, 1, false, false},
        BuildingCase{"never: the costume set", 5, 30, 1, false, false},
        BuildingCase{"upgrades: nobody answers yet", 8, 30, 1, false, false},
        BuildingCase{"kind 0", 0, 30, 1, false, false},
        BuildingCase{"kind 21", 21, 30, 1, false, false}));

TEST_F(MiniMapTest, NewBuildingOfTheGardenWaitsForAPetThatMayRateUp)
{
    readRows({"56,1,0,2#2"});
    // Exactly the garden's required level, so in the first two checks the pet's rating is the one
    // thing that changes.
    record()->setLevel(kGardenLevel);
    ratingUp = false;
    EXPECT_FALSE(holds(0, 2));
    ratingUp = true;
    EXPECT_TRUE(holds(0, 2));
    record()->setLevel(kGardenLevel - 1);
    EXPECT_FALSE(holds(0, 2));
}

TEST_F(MiniMapTest, SnackBoothUpgradeCountsFromTheFourthUpgrade)
{
    // Capacity level 4 asks 8, 6 and 4 of the booth materials (9/33/0-2) and 9000 gold.
    CSNGStorageMgr::deleteDelivery();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ObjData* parts[3] = {table->FindObjData(9, 33, 0), table->FindObjData(9, 33, 1), table->FindObjData(9, 33, 2)};
    for (ObjData* p : parts)
        ASSERT_NE(p, nullptr);
    // The first two materials are given in full and the third one short, 3 of 4, so that a single
    // missing piece has to be noticed.
    storage->AddStorage_Obj(parts[0], 8, true);
    storage->AddStorage_Obj(parts[1], 6, true);
    storage->AddStorage_Obj(parts[2], 3, true);
    record()->setGold(1000000);
    // Enough gold is set already; with n = 3 the answer must be no whatever the storage holds.
    record()->setSnackBooth_UpgradeCount(2);  // n = 3
    EXPECT_FALSE(holds(0, 9));
    record()->setSnackBooth_UpgradeCount(3);  // n = 4
    EXPECT_FALSE(holds(0, 9)) << "the third material short by one";
    storage->AddStorage_Obj(parts[2], 1, true);
    // The price to the coin is enough, and one less, tried below, is not. All three materials are
    // complete by now.
    record()->setGold(9000);
    EXPECT_TRUE(holds(0, 9));
    record()->setGold(8999);
    EXPECT_FALSE(holds(0, 9));
    // The storage is shared, so its contents would otherwise carry over into the next test.
    CSNGStorageMgr::deleteDelivery();
}

TEST_F(MiniMapTest, ExpansionLevelHoldsOnlyWhenTheLevelChangedSinceTheWindowWasOpened)
{
    // A 40 x 40 cafe's next expansion is row 24 of the sample table: level 10.
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size{40, 40}; });
    // Level 10 just meets the next expansion, and no level has been stored yet, so it counts as
    // changed.
    record()->setLevel(10);
    EXPECT_TRUE(holds(0, 11));
    writeSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL, 10);
    EXPECT_FALSE(holds(0, 11)) << "stored level equals the player's";
    // The stored 7 differs from the player's 9, which leaves the level of the next expansion as
    // the only reason for the refusal.
    writeSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL, 7);
    record()->setLevel(9);
    EXPECT_FALSE(holds(0, 11)) << "next expansion's level not reached";
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size{60, 60}; });
    record()->setLevel(30);
    EXPECT_FALSE(holds(0, 11)) << "no next expansion in the table";
}

TEST_F(MiniMapTest, BusComeFollowsTheBusTimeWithSignedDifferences)
{
    // Far enough in the past that moving the clock from 5 seconds before to 57600 seconds after it
    // stays within an unsigned time.
    const uint32_t bus = kNow - 30000;
    record()->setTourBusTime(bus);
    struct At {
        int64_t since;
        bool storedBefore;
        bool holds;
        bool storedAfter;
    };
    // The condition holds strictly between 21600 and 57600 seconds after the bus time, and only
    // while the mark is not stored. With since = -5 an unsigned difference would wrap to a huge
    // number; the signed one changes nothing.
    const std::vector<At> cases{
        {100, true, false, false},     // a new bus on its way clears the mark
        {100, false, false, false},
        {21600, true, false, true},    // the bound itself changes nothing
        {21601, false, true, false},
        {21601, true, false, true},    // its board was looked at
        {57599, false, true, false},
        {57600, false, false, false},
        {0, true, false, true},
        {-5, true, false, true},       // the bus time lies ahead of the clock
    };
    for (const At& a : cases) {
        writeSetting(settings_keys::kBUS_COME, a.storedBefore);
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(bus + a.since);
        // Asking is not free of effects: soon after a new bus time the check itself clears the
        // stored mark, so the store is read after the call.
        EXPECT_EQ(holds(0, 20), a.holds) << a.since;
        EXPECT_EQ(readSetting(settings_keys::kBUS_COME), a.storedAfter) << a.since;
    }
}

TEST_F(MiniMapTest, GardenEndPostsAndRewardsAskTheirSubsystems)
{
    // The sample garden limits stop at level 5; the garden's own level is lowered to match.
    readRows({"56,1,0,10#1"});
    constexpr int kLevel = 5;
    // Writes into the loaded table row through the const pointer. The change ends with this test,
    // because SetUp reads the table anew.
    const_cast<ObjData*>(admin()->fnLinkedRow(entry(0)))->setReqLevel(kLevel);
    record()->setLevel(kLevel);
    auto& garden = petcareApi().CSNGSecretGardenWnd;
    int rewards = 0;
    int blocks = 0;
    petcareApi().CSNGSecretGardenEnterWnd.getRewardCount.link([&] { return rewards; });
    garden.getNowCrashBlock.link([&] { return blocks; });
    // Meter and item count stay at 0, so the number of crashed blocks is the one target that can
    // be met.
    garden.getNowMeter.link([] { return 0; });
    garden.getNowItemGetCount.link([] { return 0; });
    const int limit = CZQObjectTables::getObjTables()->getUserInfo_BlockLimite(kLevel);
    ASSERT_GT(limit, 0);
    ratingUp = true;
    // One block short must not count and the limit itself must, so the comparison includes the
    // bound.
    blocks = limit - 1;
    EXPECT_FALSE(holds(0, 10));
    blocks = limit;
    EXPECT_TRUE(holds(0, 10));
    rewards = CZQMiniMapAdmin::kGardenRewardsAll;
    EXPECT_FALSE(holds(0, 10)) << "every reward taken";
    rewards = 0;
    // A level the table has no limits for meets no target, however little was dug.
    blocks = 0;
    // Here the limit is 0 and so is the block count. A plain "at least the limit" would hold, so a
    // limit of 0 has to be treated as no target.
    record()->setLevel(999);
    const_cast<ObjData*>(admin()->fnLinkedRow(entry(0)))->setReqLevel(1);
    ASSERT_EQ(CZQObjectTables::getObjTables()->getUserInfo_BlockLimite(999), 0);
    EXPECT_FALSE(holds(0, 10));
    record()->setLevel(kLevel);
    const_cast<ObjData*>(admin()->fnLinkedRow(entry(0)))->setReqLevel(kLevel);
    // Level and limits are back to values that held before, leaving the pet's rating as the cause
    // of the refusal.
    ratingUp = false;
    EXPECT_FALSE(holds(0, 10));

    // A waiting post is a flag on the admin, not a fact about a building, which is why it can be
    // asked without an entry.
    EXPECT_FALSE(holds(0, 13));
    admin()->setPost(true);
    EXPECT_TRUE(holds(0, 13));
    EXPECT_TRUE(admin()->fnMinimapConditionCheck(nullptr, C::eMINIMAP_CONDITION_POST)) << "no entry needed";
    // With the total reward ready, the single-reward condition gives way and the total one holds
    // in its place.
    petsApi().CSNGPetCollectionMgr.fnAllCheckImgPetCollectRewardTotal.link([] { return true; });
    EXPECT_FALSE(admin()->fnMinimapConditionCheck(nullptr, C::eMINIMAP_CONDITION_COLLECTION_REWARD));
    EXPECT_TRUE(admin()->fnMinimapConditionCheck(nullptr, C::eMINIMAP_CONDITION_COLLECTION_TOTAL_REWARD));
}

TEST_F(MiniMapTest, NothingHoldsOrIsRecordedWhileAFriendsCafeIsShown)
{
    readRows({"42,6,0,2#2^3#2#4^13#1"});
    admin()->setPost(true);
    // Both conditions are shown to hold first, so the refusals that follow can only come from the
    // friend's cafe.
    ASSERT_TRUE(holds(0, 2));
    ASSERT_TRUE(holds(0, 13));
    friendMap = true;
    for (int kind = 1; kind <= 20; ++kind)
        EXPECT_FALSE(holds(0, kind)) << kind;
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_NEW_BUILDING);
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_NEW_PET);
    friendMap = false;
    // Had one of the two saves gone through, its condition would now count as seen and stay dark.
    EXPECT_TRUE(holds(0, 2));
    EXPECT_TRUE(holds(0, 3));
}

// --- marks and what was seen ---------------------------------------------------------------------

TEST_F(MiniMapTest, TheNewContentMarkWinsOverTheDot)
{
    // A mark of 2 lights the new-content mark and 1 the dot; 0 and 3 light neither. In the first
    // row both conditions hold and the answer is 2, while in the third both hold and the answer is
    // 0.
    readRows({"42,6,0,13#1^3#2#4", "42,6,0,13#1^3#0#4", "42,6,0,13#0^3#3#4", "42,6,0,3#2#4^6#2#9"});
    admin()->setPost(true);
    EXPECT_EQ(admin()->fnDotAndNewHowShow(entry(0)), 2);
    EXPECT_EQ(admin()->fnDotAndNewHowShow(entry(1)), 1) << "a cell without a mark is not counted";
    EXPECT_EQ(admin()->fnDotAndNewHowShow(entry(2)), 0);
    admin()->setPost(false);
    // The pet cell with mark 0 still holds, yet once the post is gone nothing is left to show.
    EXPECT_EQ(admin()->fnDotAndNewHowShow(entry(1)), 0);
    EXPECT_TRUE(admin()->fnNewHowShowCondition(entry(3), C::eMINIMAP_CONDITION_NEW_PET));
    EXPECT_TRUE(admin()->fnNewHowShowCondition(entry(3), C::eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM));
    EXPECT_FALSE(admin()->fnNewHowShowCondition(entry(1), C::eMINIMAP_CONDITION_NEW_PET)) << "mark 0";
    EXPECT_FALSE(admin()->fnNewHowShowCondition(nullptr, C::eMINIMAP_CONDITION_NEW_PET));
}

TEST_F(MiniMapTest, SeeingABuildingOrAContentNumberIsKeptInTheStoreAtOnce)
{
    readRows({"42,6,0,2#2^3#2#4^4#2#6^5#0#8^6#2#9^7#2#11^17#2#13^13#1", "42,7,0,3#2"});
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // Reads the settings file from disk, so the checks show that a value was written out and not
    // merely kept in memory.
    const auto fileText = [&] {
        std::ifstream in(store.filePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::size_t before = store.flushCount();
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_NEW_BUILDING);
    // Exactly one flush per save, with nothing left pending, so a seen mark survives even if the
    // game stops right after.
    EXPECT_EQ(store.flushCount(), before + 1);
    EXPECT_FALSE(store.hasPendingFlush());
    // A seen building is kept as a flag whose key is made of type, subtype and frame: T42S6F0 for
    // the hotel.
    EXPECT_NE(fileText().find("b\tT42S6F0\t1\n"), std::string::npos);
    EXPECT_FALSE(holds(0, 2));

    const std::vector<std::pair<C, const SettingsKey<int>*>> contents{
        {C::eMINIMAP_CONDITION_NEW_PET, &settings_keys::keMINIMAP_CONDITION_NEW_PET},
        {C::eMINIMAP_CONDITION_NEW_COSTUME, &settings_keys::keMINIMAP_CONDITION_NEW_COSTUME},
        {C::eMINIMAP_CONDITION_NEW_COSTUME_SET, &settings_keys::keMINIMAP_CONDITION_NEW_COSTUME_SET},
        {C::eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM, &settings_keys::keMINIMAP_CONDITION_NEW_EXCHANGE_ITEM},
        {C::eMINIMAP_CONDITION_INTERIOR_GACHA, &settings_keys::keMINIMAP_CONDITION_INTERIOR_GACHA},
        {C::eMINIMAP_CONDITION_PET_MATCHING_OBJ, &settings_keys::keMINIMAP_CONDITION_PET_MATCHING_OBJ},
    };
    for (const auto& [kind, key] : contents) {
        const std::size_t flushes = store.flushCount();
        admin()->fnMinimapConditionSaveFile(entry(0), kind);
        EXPECT_EQ(store.flushCount(), flushes + 1) << kind;
        // Turns the kind into its cell's place in the first row: kind 3 is cell 1 and kind 7 is
        // cell 5, both kind - 2, while kind 17 follows directly as cell 6.
        const int value = entry(0)->cells[static_cast<std::size_t>(kind == 17 ? 6 : kind - 2)]->value;
        EXPECT_EQ(readSetting(*key), value) << kind;
        const std::string line = "i\t" + std::string(key->name) + "\t" + std::to_string(value) + "\n";
        EXPECT_NE(fileText().find(line), std::string::npos) << kind;
        // The stored number now equals the cell's, so the content no longer counts as new.
        EXPECT_FALSE(holds(0, kind)) << kind;
    }
    // Other kinds, and a content cell without a number, store nothing.
    const std::size_t flushes = store.flushCount();
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_POST);
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_BUILD_DONE);
    // The second entry's cell has value 0, so the stored number alone could not reveal an unwanted
    // save; the unchanged flush count does.
    writeSetting(settings_keys::keMINIMAP_CONDITION_NEW_PET, 0);
    admin()->fnMinimapConditionSaveFile(entry(1), C::eMINIMAP_CONDITION_NEW_PET);
    admin()->fnMinimapConditionSaveFile(nullptr, C::eMINIMAP_CONDITION_NEW_BUILDING);
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_EQ(readSetting(settings_keys::keMINIMAP_CONDITION_NEW_PET), 0);
    EXPECT_FALSE(holds(1, 3)) << "value 0 never holds";

    // Kept across a restart; a new number in the file lights the mark again.
    store.reload();
    EXPECT_FALSE(holds(0, 2));
    // The hotel's number rises from the saved 4 to 5, and being different from the stored one is
    // enough to count as new.
    readRows({"42,6,0,3#2#5"});
    EXPECT_TRUE(holds(0, 3));
}

TEST_F(MiniMapTest, ContentNumbersAreOnlyRecordedForABuildingInService)
{
    readRows({"42,6,0,3#2#4"});
    // A building that is not built cannot have shown its content, so saving must leave the stored
    // number at 0.
    info(kHotel)->setBuildTime(0);
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_NEW_PET);
    EXPECT_EQ(readSetting(settings_keys::keMINIMAP_CONDITION_NEW_PET), 0);
    info(kHotel)->setBuildTime(1);
    // In service this time, but one level short, which has to block the save just the same.
    record()->setLevel(kHotelLevel - 1);
    admin()->fnMinimapConditionSaveFile(entry(0), C::eMINIMAP_CONDITION_NEW_PET);
    EXPECT_EQ(readSetting(settings_keys::keMINIMAP_CONDITION_NEW_PET), 0);
}

// --- the window ----------------------------------------------------------------------------------

TEST_F(MiniMapTest, TheControllerMakesTheWindowHiddenAndTheReadingBindsItsSlots)
{
    standUp();
    EXPECT_EQ(wnd()->getIndex(), VAZMiniMapWnd::kIndex);
    EXPECT_FALSE(wnd()->isVisible());
    // Reading after the window exists must bind the slots to the new entries without opening the
    // window.
    readRows({"42,6,0,13#1", "42,7,0,13#1"});
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(wnd()->getSlotEntry(0), entry(0));
    EXPECT_EQ(wnd()->getSlotEntry(1), entry(1));
    EXPECT_EQ(wnd()->getSlotEntry(2), nullptr) << "fewer entries than slots";
    // Slot 9 is the last of the ten, so its mark shows that the controls were found up to the end.
    ASSERT_NE(wnd()->getDotMark(9), nullptr);
    ASSERT_NE(wnd()->getSaleBadge(), nullptr);

    // A later reading replaces the list, and the slots follow it.
    readRows({"42,7,0,13#1"});
    EXPECT_EQ(wnd()->getSlotEntry(0), entry(0));
    // The slot was bound to an entry of the previous list and has to be cleared, or it would point
    // into a list that was replaced.
    EXPECT_EQ(wnd()->getSlotEntry(1), nullptr);
    admin()->setPost(true);
    wnd()->fnShowMiniMap(true);
    EXPECT_TRUE(shown(wnd()->getDotMark(0)));
    EXPECT_FALSE(shown(wnd()->getDotMark(1)));
    const auto stack = ctrl->getCloseStack();
    ASSERT_FALSE(stack.empty());
    // Opening puts the window on top of the close stack together with its close control, the same
    // control that is clicked next.
    EXPECT_EQ(stack.back().wnd, wnd());
    EXPECT_EQ(stack.back().index, VAZMiniMapWnd::kClose);
    click(VAZMiniMapWnd::kClose);
    EXPECT_FALSE(wnd()->isVisible());
}

TEST_F(MiniMapTest, OpeningShowsDotNewMarkOrLockAndTheHudCountsTheRightOnes)
{
    standUp();
    // 0: locked hotel with a dot that holds; 1: salon not built but allowed, with a dot;
    // 2: garden with a new-content mark; 3: a building not on the map; 4: salon, nothing holds.
    readRows({"42,6,0,14#0^13#1", "42,7,0,14#0^13#1", "56,1,0,2#2", "42,13,0,13#1", "42,7,0,3#2#4"});
    admin()->setPost(true);
    ratingUp = true;
    // Level 11 falls between the salon's 6 and the hotel's 12, so of the two unbuilt buildings one
    // is locked and the other may be built.
    record()->setLevel(kHotelLevel - 1);  // the salon needs 6, the garden 15
    info(kHotel)->setBuildTime(0);
    info(kSalon)->setBuildTime(0);
    wnd()->fnShowMiniMap(true);
    EXPECT_TRUE(wnd()->isVisible());
    EXPECT_TRUE(shown(wnd()->getLockMark(0)));
    // The post condition holds for the hotel as well, but a locked slot shows the lock alone.
    EXPECT_FALSE(shown(wnd()->getDotMark(0)));
    EXPECT_TRUE(shown(wnd()->getDotMark(1))) << "salon: level 6 reached, not built";
    EXPECT_FALSE(shown(wnd()->getLockMark(1)));
    EXPECT_FALSE(shown(wnd()->getNewMark(2))) << "garden: level 15 not reached";
    for (int slot : {3, 4}) {
        EXPECT_FALSE(shown(wnd()->getDotMark(slot))) << slot;
        EXPECT_FALSE(shown(wnd()->getNewMark(slot))) << slot;
        EXPECT_FALSE(shown(wnd()->getLockMark(slot))) << slot;
    }

    // The HUD: the locked hotel counts with its holding dot, the buildable salon does not.
    hudDots.clear();
    // The HUD state is reported from the running frames, not by opening the window; 0.325 seconds
    // must bring at least one report.
    frames(13);
    ASSERT_FALSE(hudDots.empty());
    EXPECT_TRUE(hudDots.back());
    record()->setLevel(30);  // the hotel is no longer locked: not built, level reached
    info(kHotel)->setBuildTime(0);
    readRows({"42,6,0,14#0^13#1", "42,7,0,14#0^13#1", "42,13,0,13#1"});
    hudDots.clear();
    frames(13);
    ASSERT_FALSE(hudDots.empty());
    // The waiting post still holds for all three rows. Window and HUD differ by design: a building
    // that may be built gets a dot in its slot but does not light the HUD.
    EXPECT_FALSE(hudDots.back()) << "buildable buildings and buildings off the map count for nothing";
    wnd()->fnShowMiniMap(true);
    EXPECT_TRUE(shown(wnd()->getDotMark(0))) << "the window still shows the dot";

    // A friend's cafe: the HUD dot keeps its last state.
    info(kHotel)->setBuildTime(1);
    readRows({"42,6,0,13#1"});
    friendMap = true;
    hudDots.clear();
    frames(13);
    // No report at all is expected, not a report of false, so the dot is left as it was.
    EXPECT_TRUE(hudDots.empty());
    friendMap = false;
    frames(13);
    ASSERT_FALSE(hudDots.empty());
    EXPECT_TRUE(hudDots.back());
}

TEST_F(MiniMapTest, TheBuildingPictureShowsWhetherItIsInService)
{
    standUp();
    readRows({"42,6,0,13#1", "42,7,0,13#1"});
    info(kHotel)->setBuildTime(1);
    // A start five seconds ago is a time stamp and not the in-service value 1, so the salon shows
    // frame 0 and the hotel frame 1.
    info(kSalon)->setBuildTime(kNow - 5);
    wnd()->fnShowMiniMap(true);
    ASSERT_NE(wnd()->WndAtIndex(VAZMiniMapWnd::kSlot0Picture), nullptr);
    ASSERT_NE(wnd()->WndAtIndex(VAZMiniMapWnd::kSlot0Picture)->getWndSprite(), nullptr);
    EXPECT_EQ(wnd()->WndAtIndex(VAZMiniMapWnd::kSlot0Picture)->getWndSprite()->getCurFrame(), 1u);
    EXPECT_EQ(wnd()->WndAtIndex(VAZMiniMapWnd::kSlot1Picture)->getWndSprite()->getCurFrame(), 0u);
}

TEST_F(MiniMapTest, ATapOnAFinishedBuildPointsAtItOnceExceptOnAConstructionSite)
{
    standUp();
    readRows({"42,6,0,1#1", "53,1,0,1#1", "42,7,0,13#1"});
    // The hour of building ends exactly now, which is the earliest moment at which the build
    // counts as finished.
    info(kHotel)->setBuildTime(kNow - kHotelBuild);
    info(kSite)->setBuildTime(kNow - 10);  // the site's row takes no build time
    // A tap closes the window, so it is opened again before each click; two rounds show whether a
    // second arrow is added.
    for (int i = 0; i < 2; ++i) {
        wnd()->fnShowMiniMap(true);
        click(VAZMiniMapWnd::kSlot0Button);
        EXPECT_FALSE(wnd()->isVisible());
        wnd()->fnShowMiniMap(true);
        click(VAZMiniMapWnd::kSlot1Button);
    }
    // Two taps leave a single arrow on the hotel, while the construction site gets a new one each
    // time.
    EXPECT_EQ(arrows(object(kHotel)), 1);
    EXPECT_EQ(arrows(object(kSite)), 2);
    EXPECT_TRUE(tapped.empty()) << "a finished build is pointed at, not tapped";

    // A building in service is tapped on the player's behalf.
    wnd()->fnShowMiniMap(true);
    click(VAZMiniMapWnd::kSlot2Button);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], object(kSalon));
    EXPECT_EQ(arrows(object(kSalon)), 0);
    // Taps on other messages or empty slots do nothing.
    wnd()->fnShowMiniMap(true);
    // A press that has not been released yet must not act; only the ended message does.
    stWndEventPrc began;
    began.message = WND_MSG_BEGAN;
    began.index = VAZMiniMapWnd::kSlot2Button;
    wnd()->EventPro(began);
    // Three rows were read, so slot 5 has no entry. The tap count stays at 1 and the window stays
    // open.
    click(VAZMiniMapWnd::kSlot5Button);
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_TRUE(wnd()->isVisible());
}

TEST_F(MiniMapTest, ATapMovesTheViewToTheBuilding)
{
    standUp();
    readRows({"42,7,0,13#1"});
    engine::Node* salon = object(kSalon);
    salon->setPosition(engine::Point{3100, 1900});
    // The target is worked out at scale 0.5 because the tap zooms out to that scale, and the
    // building's place on the screen depends on it.
    view->setScale(0.5f);
    const engine::Point start = view->getPosition();
    const engine::Point p = view->convertToWorldSpace(salon->getPosition());
    // The view has to shift by the distance between (400, 240) and the point 130 above the
    // building, which brings that point to the middle.
    const engine::Point want{start.x + 400 - p.x, start.y + 240 - (p.y + 130)};
    // Set back to full size, so the check after the click shows that the tap changed the scale.
    view->setScale(1.0f);
    wnd()->fnShowMiniMap(true);
    click(VAZMiniMapWnd::kSlot0Button);
    EXPECT_FLOAT_EQ(view->getScale(), 0.5f);
    EXPECT_FALSE(wnd()->isVisible());
    // The move is spread over frames; 1.125 seconds are given for it to arrive before the position
    // is compared.
    frames(45);
    EXPECT_NEAR(view->getPosition().x, want.x, 0.5f);
    EXPECT_NEAR(view->getPosition().y, want.y, 0.5f);
}

TEST_F(MiniMapTest, TheSaleBadgeShowsTheWholePercentage)
{
    standUp();
    readRows({"42,6,0,13#1"});
    const auto labelText = [&](int index) {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(wnd()->WndAtIndex(index));
        // A control that is not a label gives a text of its own, so it cannot be mistaken for an
        // empty label.
        return l ? l->getString() : std::string("<no label>");
    };
    saleRate = 0.3f;
    // The badge follows the sale rate while frames run, with no call to open the window.
    frames(13);
    EXPECT_TRUE(shown(wnd()->getSaleBadge()));
    EXPECT_EQ(labelText(VAZMiniMapWnd::kSaleLabel1), "30%");
    EXPECT_EQ(labelText(VAZMiniMapWnd::kSaleLabel2), "30%");
    // Half a percent comes to 0 as a whole number, which counts as no sale and hides the badge.
    saleRate = 0.005f;
    frames(13);
    EXPECT_FALSE(shown(wnd()->getSaleBadge()));
    EXPECT_EQ(labelText(VAZMiniMapWnd::kSaleLabel1), "30%") << "the labels keep their text";
}

} // namespace
