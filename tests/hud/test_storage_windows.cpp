// The storage window, the storage fill gauge and the expansion popup over the order ground, with
// the sample tables (fridge capacities 50, 75, 100, 150 for levels 1 to 4; level 2 takes 3, 2 and
// 1 of the fridge materials and 1500 gold, level 3 takes 5, 4, 2 and 4000) and the local game
// server for the upgrade and landmark commands.
#include "guests/GuestOrderFixture.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestWindowsFixture.h"

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "hud/CSNGStorageGageWnd.h"
#include "hud/CSNGStroageWnd.h"
#include "hud/HudApi.h"
#include "outside/CSNGExtend_ReqObj.h"
#include "outside/CSNGPopUp_Extend.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"
#include "world/CBaseMapInfo.h"

namespace {

using ordertest::kCafe;
using Slot = CSNGExtend_ReqObj;

// Goods of the sample table: flour, milk, sugar (fridge), bread, cake (snack booth), and the
// fridge materials bolt, hinge, panel (9/32/0-2).
constexpr int kFlour = 1;
constexpr int kMilk = 2;
constexpr int kSugar = 3;
constexpr int kBolt = 16;
constexpr int kHinge = 17;
constexpr int kPanel = 18;
// Unlike bolt, hinge and panel, this one is not among the materials the upgrade tests spend. It is
// here for the listing tests, where it sorts last of the fridge's goods.
constexpr int kShelf = 19;

// Counts the close callbacks it is handed.
class CallbackTarget : public engine::Ref {
public:
    void closed() { ++calls; }
    int calls = 0;
};

// Each test gets the three windows, a level 1 fridge on the first map layer and an empty storage.
// The tests drive the windows by handing EventPro a touch release on a control, let time pass with
// frames(), and read results from the labels, the storage manager, the player record and the local
// server.
class StorageWindowsTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it has to be
        // asked for here before anything is built on a half-made ground.
        if (HasFatalFailure())
            return;
        // The storage manager is shared across tests. Without dropping it, goods stored by an
        // earlier test would add to the counts checked here.
        CSNGStorageMgr::deleteDelivery();
        installHudApi();
        installOutsideApi();
        installCafeApi();
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        windowground::installMessageBox(windows->ctrl);
        int made = 0;
        // The windows are built from the game's own table rows instead of by hand, so a changed
        // layout path or index shows up here. Rows for other slots are skipped and do not count
        // towards the three.
        for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game)) {
            if (r.slot == WndSlot::StroageWnd) {
                EXPECT_EQ(r.layout, "Data/UI/Stroage_a.UI");
                EXPECT_EQ(r.index, 173);
            } else if (r.slot == WndSlot::StorageGageWnd) {
                EXPECT_EQ(r.layout, "Data/UI/Gage_stroage.UI");
                EXPECT_EQ(r.index, 169);
            } else if (r.slot == WndSlot::PopUp_Extend) {
                EXPECT_EQ(r.layout, "Data/UI/Popup_extend02.UI");
                EXPECT_EQ(r.index, 177);
            } else {
                continue;
            }
            windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 20 + made++);
        }
        ASSERT_EQ(made, 3) << "a window table row is missing";
        // Level 14 lies above the level 10 limit of the free first step, so tests that don't set a
        // level work with real material counts. The 12500 gold covers the dearer of the two sample
        // prices, 4000.
        record().setLevel(14);
        record().setGold(12500);
        record().setRealGold(12500);
        record().setRefri_UpgradeCount(1);
        // The fridge has to stand on the map before the popup is asked for kind 2, because a kind
        // whose building is absent leaves the popup closed.
        fridge = placed(600, 5, 1);
        ASSERT_NE(fridge, nullptr);
    }
    void TearDown() override
    {
        // The test's own reference goes first, then the layers that hold the object, then the
        // windows, and the base ground last, since the windows hang in the base's scene.
        fridge = nullptr;
        cafe_layers::dropAll();
        windows.reset();
        OrderTest::TearDown();
    }

    UserData& record() { return *user->getUserData(); }
    // An object of the first map layer.
    CSNGCatInnerObj* placed(int id, int type, int subtype)
    {
        auto object = engine::RefPtr<CSNGCatInnerObj>(new CSNGCatInnerObj());
        // The RefPtr has taken its own reference, so the one from new is given back and the RefPtr
        // alone keeps the object alive.
        object->release();
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        if (!object->CreateInnerObj(info.get()))
            return nullptr;
        CSNGCatInnerObjMgr* layer = cafe_layers::of(map->getMapLayer(0), true);
        if (!layer)
            return nullptr;
        layer->AddObject(object.get());
        return object.get();
    }
    static void store(int index, int count) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(goods(index), count, true); }
    static int held(int index) { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(goods(index)); }

    static CSNGStroageWnd* window() { return CSNGStroageWnd::shared(); }
    static CSNGStorageGageWnd* gauge() { return CSNGStorageGageWnd::shared(); }
    static CSNGPopUp_Extend* popup() { return CSNGPopUp_Extend::shared(); }
    static std::string fill() { return windowground::labelOf(window(), CSNGStroageWnd::kFill); }
    // False covers both a coloured control and a missing window, control or sprite. A test that
    // expects false should therefore check in another way that the control is there.
    static bool grey(CZQBaseSpriteWnd* w, int index)
    {
        CZQBaseSpriteWnd* c = w ? w->WndAtIndex(index) : nullptr;
        return c && c->getWndSprite() && c->getWndSprite()->isGray();
    }
    // The slot positions (0 to 3) shown, in order.
    static std::vector<int> shownSlots()
    {
        std::vector<int> out;
        // Missing slots are passed over like hidden ones, so comparing the result with a list such
        // as {1, 2} checks both which positions are used and that the rest are not showing.
        for (int i = 0; i < Slot::kPositions; ++i)
            if (Slot* s = popup()->slotAt(i); s && s->isVisible())
                out.push_back(i);
        return out;
    }
    static std::string partText(int position, Slot::Role role)
    {
        Slot* s = popup()->slotAt(position);
        CZQLabelTTFWnd* l = s ? s->label(role) : nullptr;
        // A missing slot or label gives a text no label is expected to hold, so the comparison
        // fails with a readable message instead of reading through a null pointer.
        return l ? l->getString() : "<none>";
    }
    static bool partShown(int position, Slot::Role role)
    {
        Slot* s = popup()->slotAt(position);
        return s && s->part(role) && s->part(role)->isVisible();
    }
    // Stands for the player's OK in the confirmation that follows the popup's expand button for a
    // storage upgrade. The landmark upgrades don't use it, as they send straight from the button.
    // If no box is visible, the assertion leaves only this helper and the calling test runs on.
    void pressYes()
    {
        CSNGMessageBox* box = windows->ctrl->getMessageBox();
        ASSERT_TRUE(box && box->isVisible()) << "no confirmation";
        box->EventPro(windowground::ended(CSNGMessageBox::kYes));
        // The box answers through an action, on the next frame.
        frames(2, 0.025f);
    }
    // The storage a test's server holds for the player's cafe, beside its seed.
    void serverHolds(std::map<testserver::CafeItem, int> materials)
    {
        // The cafe is seeded first so that there is a state to read. The state is then changed and
        // written back, and each material given here replaces the seeded count of that item
        // instead of adding to it.
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        for (const auto& [item, units] : materials)
            state->materials[item] = units;
        server.setCafeState(kCafe, *state);
    }

    // The popup's open animation runs its course (a hide asked during it is ignored).
    static void settleOpening() { frames(40, 0.025f); }
    // Runs n main loop steps of dt seconds each, so the time that passes is n times dt: 40 steps
    // of 0.025 make the one second of settleOpening. Timers and actions move only while this runs,
    // and server answers are awaited separately through answered().
    static void frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    engine::RefPtr<CSNGCatInnerObj> fridge;
};

// --- the fill gauge -------------------------------------------------------------------------

TEST_F(StorageWindowsTest, TheGaugeTurnsOneDegreeATickTowardTheFill)
{
    ASSERT_NE(gauge(), nullptr);
    // The capacity comes first and the count second. The needle rests at 1800 and a full storage
    // adds 180 degrees, so 30 of 60 gives 1800 + 90 = 1890.
    gauge()->initGage(60, 30);
    EXPECT_EQ(gauge()->getTargetAngle(), 1890) << "half full";
    gauge()->setShow(true);
    // Showing the gauge puts the needle on its target at once. Only later changes are turned tick
    // by tick.
    EXPECT_FLOAT_EQ(gauge()->getNeedleAngle(), 1890.0f);
    EXPECT_EQ(windowground::labelOf(gauge(), CSNGStorageGageWnd::kFill), "30/60");

    // One more item lands: 31 of 60 is 93 degrees past the rest.
    gauge()->addShownCount(1);
    // The added item reaches the target angle and the label by way of this call: 31 / 60 * 180 =
    // 93, hence 1893.
    gauge()->NeedleMoveAction();
    EXPECT_EQ(gauge()->getTargetAngle(), 1893);
    EXPECT_EQ(windowground::labelOf(gauge(), CSNGStorageGageWnd::kFill), "31/60");
    // Three ticks cover the three degrees from 1890 to 1893. The fourth proves that the needle
    // stops there and does not run past the target.
    for (int tick = 1; tick <= 4; ++tick) {
        frames(1, CSNGStorageGageWnd::kTickSeconds);
        EXPECT_FLOAT_EQ(gauge()->getNeedleAngle(), static_cast<float>(1890 + std::min(tick, 3))) << "tick " << tick;
    }
}

TEST_F(StorageWindowsTest, TheGaugeTakesValuesForThreeSecondsAndHidesAtFive)
{
    gauge()->initGage(100, 10);
    gauge()->setShow(true);
    // 13 ticks of 0.3 s: 3.9 s after the show.
    frames(13, CSNGStorageGageWnd::kTickSeconds);
    ASSERT_TRUE(gauge()->isVisible());
    // By now the three seconds for taking values are over, so the gauge is still on screen but
    // already closing. The two calls that follow must leave no trace.
    EXPECT_TRUE(gauge()->getClosing());
    gauge()->initGage(100, 90);
    gauge()->addShownCount(5);
    EXPECT_FLOAT_EQ(gauge()->getCount(), 10.0f) << "ignored while closing";
    // Still the angle of the first values: 10 / 100 * 180 = 18 past the rest at 1800. Had the 90
    // been taken, it would read 1962.
    EXPECT_EQ(gauge()->getTargetAngle(), 1818);
    // 4.8 s: still shown; 5.1 s: gone.
    frames(3, CSNGStorageGageWnd::kTickSeconds);
    EXPECT_TRUE(gauge()->isVisible());
    frames(1, CSNGStorageGageWnd::kTickSeconds);
    EXPECT_FALSE(gauge()->isVisible());
    // The closing mark must be cleared along with the hiding. If it stayed set, the gauge would go
    // on ignoring values at its next show.
    EXPECT_FALSE(gauge()->getClosing());

    // A new show takes values again.
    gauge()->setShow(true);
    gauge()->initGage(100, 90);
    EXPECT_EQ(gauge()->getTargetAngle(), 1962);
}

TEST_F(StorageWindowsTest, AGaugeOfNoCapacityRestsInsteadOfDividingByZero)
{
    // With no capacity there is no fraction to turn by, so the target stays at the rest angle
    // although 7 items are counted. The label still gives both numbers as they are.
    gauge()->initGage(0, 7);
    EXPECT_EQ(gauge()->getTargetAngle(), 1800);
    gauge()->setShow(true);
    gauge()->NeedleMoveAction();
    EXPECT_EQ(gauge()->getTargetAngle(), 1800);
    EXPECT_EQ(windowground::labelOf(gauge(), CSNGStorageGageWnd::kFill), "7/0");
}

// --- the storage window ---------------------------------------------------------------------

TEST_F(StorageWindowsTest, TheFridgeListsItsOwnKindAboveZeroFourToARowByTheirSortIndex)
{
    // Sort indices: flour, milk, sugar 0; shelf board 39, hinge 37, bolt 36. Bread is the snack
    // booth's; the milk is used up.
    for (const auto& [index, count] : std::vector<std::pair<int, int>>{
             {kShelf, 2}, {kHinge, 1}, {kFlour, 6}, {ordertest::kBread, 4}, {kMilk, 0}, {kSugar, 3}, {kBolt, 5}})
        store(index, count);
    // The goods were stored in mixed order, so the list below can only match if the window filters
    // and sorts them itself.
    window()->setShow(fridge.get());
    ASSERT_TRUE(window()->isVisible());
    std::vector<int> listed;
    for (std::size_t i = 0; i < window()->getEntryCount(); ++i)
        listed.push_back(window()->getStorageInfoAtIndex(static_cast<int>(i))->item->getIndex());
    EXPECT_EQ(listed, (std::vector<int>{kFlour, kSugar, kBolt, kHinge, kShelf})) << "equal indices keep the order stored";
    // An index below zero is taken as the first entry, while one past the end gives null. With
    // five entries, 5 is the first index past the end.
    EXPECT_EQ(window()->getStorageInfoAtIndex(-3), window()->getStorageInfoAtIndex(0));
    EXPECT_EQ(window()->getStorageInfoAtIndex(5), nullptr);
    ASSERT_NE(window()->getList(), nullptr);
    // The list counts rows and not goods: five entries at four to a row need two rows, the second
    // holding one.
    EXPECT_EQ(window()->getList()->gettotalItemCount(), 2u);
    // Stored 17 of the fridge's 50 at level 1; the needle turns 17 / 50 of half a turn.
    EXPECT_EQ(fill(), "17/50");
    // The needle of this window starts from 0, unlike the gauge, which rests at 1800: 17 / 50 *
    // 180 = 61.2.
    EXPECT_NEAR(window()->getNeedleAngle(), 61.2f, 0.01f);
    EXPECT_EQ(windowground::labelOf(window(), CSNGStroageWnd::kKindName), windowground::text(3012));
    EXPECT_EQ(windowground::labelOf(window(), CSNGStroageWnd::kCaption), windowground::text(3004));
}

TEST_F(StorageWindowsTest, NineItemsMakeThreeRowsAndAFullStorageStopsTheNeedleAtHalfATurn)
{
    for (int index : {kFlour, kMilk, kSugar, kBolt, kHinge, kPanel, kShelf, 20, 21})
        store(index, 8);
    window()->setShow(fridge.get());
    EXPECT_EQ(window()->getEntryCount(), 9u);
    EXPECT_EQ(window()->getList()->gettotalItemCount(), 3u);
    // Nine goods of 8 make 72. The label shows the overfull count unchanged, while the needle is
    // held at 180 where 72 / 50 would give 259.2.
    EXPECT_EQ(fill(), "72/50");
    EXPECT_FLOAT_EQ(window()->getNeedleAngle(), 180.0f);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getFreeCapacity(2), 0) << "no room, never below none";
    EXPECT_TRUE(CSNGStorageMgr::getStorageMgr()->isFull(2));
}

TEST_F(StorageWindowsTest, AStorageLevelWithoutACapacityReadsFullInsteadOfDividingByZero)
{
    // The sample table ends at level 4, so level 9 has no capacity and reads as 0.
    record().setRefri_UpgradeCount(9);
    window()->setShow(fridge.get());
    EXPECT_EQ(fill(), "0/0");
    // With no capacity the stored count decides: nothing stored leaves the needle at 0, and the
    // three items below send it all the way to 180.
    EXPECT_FLOAT_EQ(window()->getNeedleAngle(), 0.0f);
    store(kFlour, 3);
    // The window is already open, so it has to be refreshed to take in the goods stored since.
    window()->updateWnd();
    EXPECT_EQ(fill(), "3/0");
    EXPECT_FLOAT_EQ(window()->getNeedleAngle(), 180.0f);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getFreeCapacity(2), 0);
}

TEST_F(StorageWindowsTest, StorageIsFullOnceTheStoredCountReachesTheCapacity)
{
    const struct {
        int stored;
        int free;
        bool full;
    } cases[] = {{49, 1, false}, {50, 0, true}, {51, 0, true}, {0, 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from an empty storage. Otherwise the counts would pile up, and the
        // second case would hold 99 instead of 50.
        CSNGStorageMgr::deleteDelivery();
        store(kFlour, c.stored);
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getFreeCapacity(2), c.free);
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->isFull(2), c.full);
    }
}

TEST_F(StorageWindowsTest, TheExpandButtonOpensThePopupOnlyOutsideTheTutorialOrInItsExpansionSteps)
{
    const struct {
        int quest;
        bool opens;
    } cases[] = {{0, true}, {5, false}, {19, true}, {44, true}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        // 0 stands for no tutorial. Steps 19 and 44 let the popup open, while 20, right after an
        // allowed step, shows that single steps are allowed and not everything from 19 on.
        questIndex = c.quest;
        window()->setShow(fridge.get());
        window()->EventPro(windowground::ended(CSNGStroageWnd::kExpand));
        EXPECT_EQ(popup()->isVisible(), c.opens);
        EXPECT_EQ(popup()->getKind(), c.opens ? 2 : 0);
        // Closing the popup also puts its kind back to 0. The next case relies on this, since a
        // popup that stays shut must report kind 0 and not the 2 of the case before.
        popup()->setShow_Lake(0, nullptr, nullptr, false);
    }
    window()->EventPro(windowground::ended(CSNGStroageWnd::kClose));
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(StorageWindowsTest, AGrownCapacityCountsUpOverOneAndAThirdSecondsThenTheWindowReopens)
{
    store(kFlour, 30);
    // Level 2: 75; the count-up goes from 50 to 75.
    record().setRefri_UpgradeCount(2);
    window()->setShow(fridge.get());
    EXPECT_EQ(fill(), "30/75");
    // The window is closed and opened again at level 1 so that it starts from a shown capacity of
    // 50. An open at level 2 shows 75 straight away, without counting up.
    window()->setShow(nullptr);
    record().setRefri_UpgradeCount(1);
    window()->setShow(fridge.get());
    ASSERT_EQ(fill(), "30/50");
    record().setRefri_UpgradeCount(2);
    // The level has already changed in the record when this is called. The window still shows 50
    // and takes the difference to the new capacity as its way to go: 25 items in 1.3 seconds,
    // about 19.2 a second.
    window()->updataGage_Expend();
    EXPECT_NEAR(window()->getRate(), 25.0f / 1.3f, 0.01f);
    // Half-way (0.65 s) the capacity shown is 62, the needle follows 30 of it.
    frames(26, 0.025f);
    EXPECT_NEAR(window()->getShownCapacity(), 62.5f, 0.2f);
    // The running capacity is a fraction, here about 62.5, and the label drops the part after the
    // point.
    EXPECT_EQ(fill(), "30/62");
    EXPECT_NEAR(window()->getNeedleAngle(), 30.0f / window()->getShownCapacity() * 180.0f, 0.5f);
    // 54 frames in all make 1.35 seconds, just past the 1.3 of the count-up. The reopened window
    // then reads its values afresh, with the needle at 30 / 75 * 180 = 72.
    frames(28, 0.025f);
    EXPECT_EQ(fill(), "30/75");
    EXPECT_EQ(window()->getRate(), 0.0f) << "the count-up stops at the new capacity";
    EXPECT_TRUE(window()->isVisible());
    EXPECT_NEAR(window()->getNeedleAngle(), 72.0f, 0.01f);
}

// --- the expansion popup: the storage upgrade -----------------------------------------------

// Level 2 is free at player level 10 or below; at 11 the real counts show. All three
// materials (3, 2, 1) are slots, the gold slot beside them.
TEST_F(StorageWindowsTest, TheFirstStepIsFreeAtLevelTenAndEveryMaterialIsASlot)
{
    // No panel is stored, so at level 11 the third slot is short by one. At level 10 the same
    // storage must still read as 3, 2 and 1 owned.
    store(kBolt, 3);
    store(kHinge, 2);
    const struct {
        int level;
        const char* owned[3];
        bool short_;
    } cases[] = {
        {10, {"3", "2", "1"}, false},
        {11, {"3", "2", "0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        record().setLevel(static_cast<uint16_t>(c.level));
        popup()->setShow_Lake(2, nullptr, nullptr, true);
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(shownSlots(), (std::vector<int>{0, 1, 2, 3}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(partText(i, Slot::kOwned), c.owned[i]) << "slot " << i;
            // The sample level 2 takes 3, 2 and 1, so the requirement of slot i is 3 - i.
            EXPECT_EQ(partText(i, Slot::kRequired), std::to_string(3 - i)) << "slot " << i;
        }
        // A slot shows either the purchase or the check mark, and one short slot is enough to turn
        // the expand button grey.
        EXPECT_EQ(partShown(2, Slot::kBuy), c.short_);
        EXPECT_EQ(partShown(2, Slot::kCheck), !c.short_);
        if (c.short_) {
            EXPECT_EQ(partText(2, Slot::kPrice), "6") << "one panel at 6 ribbons";
        }
        EXPECT_EQ(grey(popup(), CSNGPopUp_Extend::kExpand), c.short_);
        EXPECT_EQ(partText(3, Slot::kRequiredGold), "1500");
        popup()->setShow_Lake(0, nullptr, nullptr, false);
    }
    // The description: text 8 with the fridge's name and 75.
    popup()->setShow_Lake(2, nullptr, nullptr, true);
    const std::string description = windowground::labelOf(popup(), CSNGPopUp_Extend::kDescription);
    const std::string name = windowground::labelOf(popup(), CSNGPopUp_Extend::kName);
    ASSERT_FALSE(name.empty());
    // rfind with position 0 can only match at the very start, so this tests the beginning of the
    // text and leaves the rest of it open.
    EXPECT_EQ(description.rfind(name + " holds up to 75", 0), 0u) << description;
    // The last argument chooses the wording: with false the text leaves out the building's name.
    popup()->setShow_Lake(2, nullptr, nullptr, false);
    const std::string plain = windowground::labelOf(popup(), CSNGPopUp_Extend::kDescription);
    EXPECT_EQ(plain.rfind("Up to 75 items", 0), 0u) << plain;
}

TEST_F(StorageWindowsTest, AShortThirdMaterialRefusesTheUpgradeAndSendsNothing)
{
    record().setLevel(11);
    store(kBolt, 3);
    store(kHinge, 2);
    CallbackTarget target;
    popup()->setShow_Lake(2, &target, engine::callfunc_selector(&CallbackTarget::closed), true);
    settleOpening();
    // Asked directly (a grey button reports no release to a touch), the storage manager refuses.
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    pressYes();
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(target.calls, 0) << "a refused upgrade leaves the callback uncalled";
    // Waiting here gives a wrongly sent command the time to show up. Without it the count of 0
    // would prove little.
    answerwait::settle();
    EXPECT_EQ(sent("system_objs/upgrade_system_obj"), 0u);
    EXPECT_EQ(held(kBolt), 3);
    EXPECT_EQ(record().getRefri_UpgradeCount(), 1);
}

TEST_F(StorageWindowsTest, TheCloseCallbackRunsOncePerOpening)
{
    CallbackTarget target;
    popup()->setShow_Lake(2, &target, engine::callfunc_selector(&CallbackTarget::closed), true);
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kClose));
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(target.calls, 1);
    // Both ways of closing are tried on a popup that is already closed, and neither may run the
    // callback a second time.
    popup()->setVisible(false);
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kClose));
    EXPECT_EQ(target.calls, 1);

    popup()->setShow_Lake(2, &target, engine::callfunc_selector(&CallbackTarget::closed), true);
    popup()->setVisible(false);
    EXPECT_EQ(target.calls, 2) << "hiding closes through the callback too";
    // The target is a local of this test, so the popup must not keep a pointer to it once it has
    // closed.
    EXPECT_FALSE(popup()->hasCallback());
}

TEST_F(StorageWindowsTest, WithoutTheBuildingOnTheMapThePopupStaysClosed)
{
    popup()->setShow_Lake(3, nullptr, nullptr, true);
    EXPECT_FALSE(popup()->isVisible()) << "no snack booth stands";
    popup()->setShow_Lake(4, nullptr, nullptr, true);
    EXPECT_FALSE(popup()->isVisible());
}

// The whole path on the server: a full fridge, expand, OK, the answer raises the level, the
// materials leave and the window counts its capacity up from 100 to 150.
TEST_F(StorageWindowsTest, ExpandAndOkUpgradeOnTheServerAndTheCapacityCountsUp)
{
    // At level 3 the fridge holds 100, and the goods below fill it exactly: 8 + 6 + 4 + 82. The
    // three materials are just what level 4 takes, so all of them leave and 82 remain.
    record().setRefri_UpgradeCount(3);
    store(kBolt, 8);
    store(kHinge, 6);
    store(kPanel, 4);
    store(kFlour, 82);
    serverHolds({{{9, 32, 0}, 8}, {{9, 32, 1}, 6}, {{9, 32, 2}, 4}});
    {
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        // The server keeps its own level for the fridge, and it has to start at the same 3 as the
        // player record, because the test expects both sides to arrive at 4.
        state->player.set("CIG", 3);
        server.setCafeState(kCafe, *state);
    }
    window()->setShow(fridge.get());
    ASSERT_EQ(fill(), "100/100");
    window()->EventPro(windowground::ended(CSNGStroageWnd::kExpand));
    ASSERT_TRUE(popup()->isVisible());
    settleOpening();
    EXPECT_FALSE(grey(popup(), CSNGPopUp_Extend::kExpand));
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    pressYes();
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(record().getRefri_UpgradeCount(), 3) << "the level waits for the answer";
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj", 1));
    EXPECT_EQ(lastP("system_objs/upgrade_system_obj"), "1001,0");
    EXPECT_EQ(record().getRefri_UpgradeCount(), 4);
    EXPECT_EQ(held(kBolt), 0);
    EXPECT_EQ(held(kHinge), 0);
    EXPECT_EQ(held(kPanel), 0);
    // 60 frames make 1.5 seconds, enough for the 1.3 second count-up to end. The count falls from
    // 100 to 82 because the spent materials had taken up room too.
    frames(60, 0.025f);
    EXPECT_EQ(fill(), "82/150");
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->player.number("CIG"), 4);
    EXPECT_EQ(state->stored({9, 32, 0}), 0);
}

TEST_F(StorageWindowsTest, ARefusedUpgradeAnswerKeepsTheLevelAndTheMaterials)
{
    // The local storage holds exactly what level 2 takes, so the client's own check passes and the
    // refusal has to come from the server.
    record().setLevel(11);
    store(kBolt, 3);
    store(kHinge, 2);
    store(kPanel, 1);
    // The server holds none of them: it answers -3.
    popup()->setShow_Lake(2, nullptr, nullptr, true);
    settleOpening();
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    pressYes();
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj", 1));
    EXPECT_EQ(record().getRefri_UpgradeCount(), 1);
    EXPECT_EQ(held(kBolt), 3);
    EXPECT_EQ(held(kPanel), 1);
}

// A refused, failed or dropped upgrade keeps the level and the parts and leaves the popup able to
// send the next one, which the server then takes.
TEST_F(StorageWindowsTest, AFailedUpgradeChangesNothingAndTheNextOneTakes)
{
    record().setRefri_UpgradeCount(3);
    store(kBolt, 8);
    store(kHinge, 6);
    store(kPanel, 4);
    serverHolds({{{9, 32, 0}, 8}, {{9, 32, 1}, 6}, {{9, 32, 2}, 4}});
    {
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        state->player.set("CIG", 3);
        server.setCafeState(kCafe, *state);
    }
    const char* key = "system_objs/upgrade_system_obj";
    std::size_t asked = 0;
    // One full round through the popup. The number of answers awaited grows with each round, as
    // the answers of earlier rounds stay counted. Faults are cleared at the end so that a dropped
    // connection set for one case does not reach the next.
    const auto upgrade = [&] {
        popup()->setShow_Lake(2, nullptr, nullptr, true);
        settleOpening();
        popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
        pressYes();
        ASSERT_TRUE(answered(key, ++asked));
        server.clearFaults();
    };
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(key, ordertest::rslt(c.result));
        upgrade();
        EXPECT_EQ(record().getRefri_UpgradeCount(), 3);
        EXPECT_EQ(held(kBolt), 8);
        EXPECT_EQ(held(kHinge), 6);
        EXPECT_EQ(held(kPanel), 4);
        settleOpening();
    }
    // No fault or answer is prepared this time, so the server handles the command itself. It
    // succeeds only if the failed rounds left the client's and the server's materials untouched.
    upgrade();
    EXPECT_EQ(record().getRefri_UpgradeCount(), 4);
    EXPECT_EQ(held(kBolt), 0);
    EXPECT_EQ(held(kPanel), 0);
}

// --- the expansion popup: the landmark upgrades --------------------------------------------

TEST_F(StorageWindowsTest, LandmarkRequirementsFillTheSlotsByTheirNumber)
{
    const struct {
        int n;
        std::vector<int> shown;
        bool shifted;
    } cases[] = {
        {1, {1}, true},
        {2, {1, 2}, false},
        {3, {0, 1, 2}, true},
        {4, {0, 1, 2, 3}, false},
    };
    // The popup is opened and closed for a storage upgrade first, so the landmark slots are
    // checked on a popup that has already laid out its slots once.
    popup()->setShow_Lake(2, nullptr, nullptr, true);
    popup()->setShow_Lake(0, nullptr, nullptr, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The requirements of the case before are dropped first, as each fnGetItemInfo call adds
        // one more to the list.
        popup()->fnDestroyVector();
        // Only three fridge materials exist at 9/32, so the fourth requirement starts again with
        // the first one.
        for (int r = 0; r < c.n; ++r)
            popup()->fnGetItemInfo(9, 32, r % 3, 1, 0);
        popup()->fnItemShow(true, 1, "beds");
        EXPECT_EQ(shownSlots(), c.shown);
        for (int position : c.shown) {
            Slot* s = popup()->slotAt(position);
            // An odd number of slots is moved 50 to the right of the layout to look centred, an
            // even number stays in place.
            EXPECT_FLOAT_EQ(s->getPositionX(), s->getLayoutPosition().x + (c.shifted ? 50.0f : 0.0f)) << position;
        }
        EXPECT_EQ(popup()->getSomePopup(), 1);
        EXPECT_EQ(windowground::labelOf(popup(), CSNGPopUp_Extend::kTitle), windowground::text(437));
        popup()->fnItemShow(false, 0, {});
    }
}

TEST_F(StorageWindowsTest, TheFlowerBedAnswerTakesTheItemsButNeverTheGold)
{
    store(kBolt, 5);
    popup()->fnDestroyVector();
    popup()->fnGetItemInfo(9, 32, 0, 2, 0);
    // The 19/0/0 entry is the gold requirement. It takes a slot like an item, but its amount is
    // read from the gold label.
    popup()->fnGetItemInfo(19, 0, 0, 500, 0);
    popup()->fnItemShow(true, 1, "beds");
    EXPECT_EQ(shownSlots(), (std::vector<int>{1, 2}));
    EXPECT_EQ(partText(2, Slot::kRequiredGold), "500");
    EXPECT_FALSE(grey(popup(), CSNGPopUp_Extend::kExpand));
    // No confirmation comes in between here: the button closes the popup and sends the command at
    // once.
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered("cafe/expand_landmark_beds", 1));
    EXPECT_EQ(lastP("cafe/expand_landmark_beds"), "1001");
    // The two required bolts leave the five in storage once the answer has arrived.
    EXPECT_EQ(held(kBolt), 3);
    EXPECT_EQ(static_cast<long long>(record().getGold()), 12500) << "gold comes with the player record, not out of storage";
    CBaseMapInfo* info = map->getMapLayer(0)->getMapInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getFlowerpotGrade(), 1);
}

TEST_F(StorageWindowsTest, ARefusedLandmarkAnswerChangesNothing)
{
    store(kBolt, 5);
    server.queueAnswer("cafe/expand_landmark_tree", ordertest::rslt("-1"));
    popup()->fnDestroyVector();
    popup()->fnGetItemInfo(9, 32, 0, 2, 0);
    // The second argument picks the landmark: 1 sends the flower bed command and 2 the tree
    // command.
    popup()->fnItemShow(true, 2, "tree");
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    ASSERT_TRUE(answered("cafe/expand_landmark_tree", 1));
    EXPECT_EQ(held(kBolt), 5);
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getLandMarkGrade(), 0);
}

TEST_F(StorageWindowsTest, AShortTreeItemOffersNoRibbonPurchaseWhileAFlowerBedItemDoes)
{
    store(kBolt, 1);
    // Both kinds get the same shortage, one bolt held of three, so the purchase offer can differ
    // only through the kind. The expand button is grey for both.
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        popup()->fnDestroyVector();
        popup()->fnGetItemInfo(9, 32, 0, 3, 0);
        popup()->fnItemShow(true, kind, "landmark");
        EXPECT_EQ(partText(1, Slot::kOwned), "1");
        EXPECT_EQ(partShown(1, Slot::kBuy), kind == 1);
        if (kind == 1) {
            EXPECT_EQ(partText(1, Slot::kPrice), "6") << "two bolts at 3 ribbons";
        }
        EXPECT_TRUE(grey(popup(), CSNGPopUp_Extend::kExpand));
        popup()->fnItemShow(false, 0, {});
    }
}

// A window beneath the gauge that notes the touches it is offered.
class TouchNote : public CZQBaseSpriteWnd {
public:
    bool MessageProc(int, const engine::Point&) override
    {
        ++touches;
        return true;
    }
    // Claims every point, so the test does not depend on where this window lies or how large it
    // is.
    bool IsTouch(const engine::Point&) override { return true; }
    int touches = 0;
};

// The gauge pops up over the HUD's right-hand buttons for 5 s after an item flies into storage; it
// has no controls, so a tap on it must reach the button beneath.
TEST_F(StorageWindowsTest, ATouchOnTheGaugeGoesOnToTheWindowBeneath)
{
    ASSERT_NE(gauge(), nullptr);
    auto* beneath = new TouchNote();
    beneath->setVisible(true);
    // The order of -1 puts it behind the gauge, so a touch gets here only if the gauge lets it
    // through.
    windows->ctrl->addChild(beneath, -1);
    // The parent now holds the window, so the reference from new is given back. From here on it
    // lives only as long as it stays a child, and its count has to be read before it is removed.
    beneath->release();
    gauge()->initGage(60, 30);
    gauge()->setShow(true);
    ASSERT_TRUE(gauge()->isVisible());
    const engine::Size size = gauge()->getContentSize();
    const engine::Point middle = gauge()->convertToWorldSpace({size.width / 2, size.height / 2});
    windows->ctrl->TouchEventMsg(WND_MSG_BEGAN, middle);
    windows->ctrl->TouchEventMsg(WND_MSG_ENDED, middle);
    // One for the touch beginning and one for its end. A button needs both to react to a tap.
    EXPECT_EQ(beneath->touches, 2);
    beneath->removeFromParent();
}

} // namespace
