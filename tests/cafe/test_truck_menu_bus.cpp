// The objects that move or change on their own: the delivery truck's legs and waits frame by
// frame, the menu board's memos from the guest orders and storage, and the tourist bus's drives
// and looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerMenuObj.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
#include "cafe/CSNGCatInnerTruckObj.h"
#include "data/BinaryFrameList.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/PngFile.h"
#include "engine/render/TMXTiledMap.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using cafetest::Row;
using Leg = CSNGCatInnerTruckObj::Leg;
using Drive = CSNGCatInnerTourBusObj::Drive;

// At 0.025 s a frame, 40 frames make one second, so the tests turn seconds into frame counts by
// dividing by this value: 2 s is 80 frames.
constexpr float kDt = 0.025f;
constexpr long kCafe = 70;
constexpr uint32_t kNow = testsupport::kServedClock;
// Frames of one five-second leg, with one to spare.
constexpr int kLegFrames = static_cast<int>(CSNGCatInnerTruckObj::kLegSeconds / kDt) + 1;

// Base fixture for the three kinds of moving object. It replaces the neighbouring modules with
// lambdas that read this object's fields, so a test changes what the cafe sees by assigning a
// field between two frames.
class MovingObjectsTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // A fatal assertion ends just the function it stands in, so the caller has to ask whether
        // the step failed before it goes on. Without this the rest would run on a half-built
        // fixture.
        if (HasFatalFailure())
            return;
        addTableRows();
        if (HasFatalFailure())
            return;
        // The extra reference keeps the user alive for the whole test. TearDown gives it back.
        user = CSNGUser::create();
        user->retain();
        // The record starts with the reference from new. Once the user holds it, the release below
        // leaves the user as its owner, and record() reaches it through the user.
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(20);
        record->setMaxTruckCount(2);
        user->setUserData(record);
        record->release();
        // The lambdas capture the fixture and read its fields at call time, so a later change to
        // friendMap or deliveryWindowOpen takes effect on the next frame without linking again.
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        // Counting the questions lets a test tell whether a truck is still trying to start its
        // return, even when nothing visible changes.
        tradeApi().CSNGMarket_Delivery.isVisible.link([this] {
            ++deliveryWindowAsked;
            return deliveryWindowOpen;
        });
        tradeApi().CSNGTouristBusWnd.getisPossible.link([this] { return boardPossible; });
        // The last value and the history are kept apart: boardPossible answers later reads, while
        // boardCalls shows how many times the bus spoke to the board and in which order.
        tradeApi().CSNGTouristBusWnd.setisPossible.link([this](bool possible) {
            boardPossible = possible;
            boardCalls.push_back(possible);
        });
        // The delivery and storage managers are shared by the whole process, so goods and orders
        // of an earlier test would otherwise be counted here. TearDown clears them again.
        CSNGDeliveryMgr::resetDeleiveryMgr();
        CSNGStorageMgr::deleteDelivery();
        // Sound effects are switched on and the engine's record of them is emptied, because
        // played() looks through that record.
        engine::SettingsStore::instance().setBool("IsFX", true);
        engine::AudioEngine::instance().reset();
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);

        // The sprite cache of an earlier test belongs to its registry.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        // The new object starts with one reference and the RefPtr adds its own. The release drops
        // the first, so registry is left as the fixture's single hold on it and resetting it in
        // TearDown lets go.
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);

        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        view->setTileMap(writeTileMap());
        scene->addChild(view);
        // The scene gets one frame to start running before the view is expected to be the current
        // one. The trucks are later looked for as children of this view.
        frames(1);
        ASSERT_EQ(VAZPanZoomLayer::current(), view);
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
    }

    // Undoes SetUp, and must also work when SetUp stopped early, which is why user is tested for
    // null. The user is released last because the linked getUser hands out this raw pointer.
    void TearDown() override
    {
        CSNGDeliveryMgr::resetDeleiveryMgr();
        CSNGStorageMgr::deleteDelivery();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        engine::SettingsStore::instance().setBool("IsFX", false);
        engine::AudioEngine::instance().reset();
        registry.reset();
        CafeTest::TearDown();
        if (user)
            user->release();
    }

    // The fixture's table with the truck (39) and the menu board (44) besides; their sprites are
    // not in the object pack, so they stand without a picture of their own.
    void addTableRows()
    {
        // Starts from the base fixture's rows and adds to them, so objects of the other types can
        // still be created from the rebuilt table.
        std::vector<Row> rows = cafetest::sampleRows();
        rows.push_back({"Truck", 39, 1, 1, 0});
        rows.push_back({"Menu", 44, 1, 1, 0});
        std::string csv = cafetest::kHeader;
        for (const Row& r : rows)
            csv += cafetest::csvRow(r);
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // Their categories join the fixture's, whose files are written already.
        std::string index = "<Object>";
        // The index file is written anew as a whole, so it has to name the fixture's types as well
        // as 39 and 44. A type left out here would have no category entry.
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 39, 42, 43, 44, 45, 56, 70, 78, 81}) {
            const std::string t = std::to_string(type);
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
        }
        // Just the two added types need a category file here.
        for (int type : {39, 44}) {
            const std::string t = std::to_string(type);
            writeResource("Data/Obj_" + t + ".xml", cafetest::enciphered("<Object><Object_Info Index=\"1\" ObJectFile=\"obj_" + t +
                                                                           "_1.spr\" sx=\"1\" sy=\"1\"/></Object>"));
        }
        writeResource("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
        // The old table is destroyed before the new one is constructed. Assigning the new one
        // directly would build it first and run the old destructor afterwards. The categories
        // below are replaced in the same order.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        ASSERT_NE(table->FindObjData(39, 1, 0), nullptr);
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
    }

    // An isometric map of 40 x 40 tiles of 64 x 32 points, as the cafe's.
    engine::TMXTiledMap* writeTileMap()
    {
        std::filesystem::create_directories(resourceDir() / "maps");
        EXPECT_TRUE(engine::png::writePlain((resourceDir() / "maps" / "tile.png").string(), 64, 32, engine::Color4B{}));
        std::string data;
        // Builds 1600 comma-separated zeros, with no comma before the first. Zero means an empty
        // cell in this map format, so the map supplies geometry for tile positions and draws
        // nothing.
        for (int i = 0; i < 40 * 40; ++i)
            data += i ? ",0" : "0";
        const std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<map version=\"1.0\" orientation=\"isometric\" width=\"40\" height=\"40\" tilewidth=\"64\" "
                                "tileheight=\"32\">\n <tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"32\">\n"
                                "  <image source=\"tile.png\" width=\"64\" height=\"32\"/>\n </tileset>\n"
                                " <layer name=\"Layer 0\" width=\"40\" height=\"40\">\n  <data encoding=\"csv\">" +
                                data + "</data>\n </layer>\n</map>\n";
        return engine::TMXTiledMap::create(writeResource("maps/cafe.tmx", tmx).string());
    }

    // Runs the real main loop with a fixed step, so updates and actions advance as they do in the
    // game but by the same amount on every run.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kDt);
    }
    // Frames until the condition holds; how many it took (limit + 1 when it never did).
    int framesUntil(const std::function<bool()>& done, int limit = 2000)
    {
        // A frame runs before the condition is asked, so the smallest result is 1 even if the
        // condition already held on entry. The default limit of 2000 frames is 50 s of game time.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done())
                return i;
        }
        return limit + 1;
    }

    UserData& record() const { return *user->getUserData(); }
    // Compares the end of the recorded path, since the engine may record a file with its folder in
    // front. The size test comes first because the subtraction would wrap for a shorter name.
    // Sounds count from the reset in SetUp onwards.
    bool played(const std::string& sound) const
    {
        for (const std::string& file : engine::AudioEngine::instance().playedEffects())
            if (file.size() >= sound.size() && file.compare(file.size() - sound.size(), sound.size(), sound) == 0)
                return true;
        return false;
    }

    // A delivery the server lists as driving for `seconds`: its truck is made by the manager.
    CSNGCatInnerTruckObj* driveOrder(int orderId, int seconds)
    {
        // The remaining time goes into UT as a negative number: 2 seconds become UT="-2", and the
        // truck then reports a duration of 2.
        const std::string answer = "<RSLT Result=\"1\"><TruckOrder Cid=\"" + std::to_string(kCafe) + "\" Oid=\"" +
                                   std::to_string(orderId) + "\" UT=\"" + std::to_string(-seconds) + "\" S1=\"1\"/></RSLT>";
        EXPECT_TRUE(CSNGDeliveryMgr::getDeleiveryMgr()->setArray_Turck_Order(answer.c_str()));
        DeliveryInfo* order = CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(orderId);
        // Gives null when the order was not listed or its truck is of another type, so callers
        // assert on the result before using it. The pointer carries no reference of its own; a
        // test that lets the truck leave the map must hold one.
        return order ? dynamic_cast<CSNGCatInnerTruckObj*>(order->getTruck()) : nullptr;
    }
    // Counts deliveries that have moved to the arrived list. An order still under way is found
    // with getDeliveryInfo instead.
    int arrivedGoods() const { return CSNGDeliveryMgr::getDeleiveryMgr()->getCompletDelrivery_Count(); }

    CSNGUser* user = nullptr;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    engine::Scene* scene = nullptr;
    VAZPanZoomLayer* view = nullptr;  // owned by the scene
    bool friendMap = false;
    bool deliveryWindowOpen = false;
    int deliveryWindowAsked = 0;
    // Empty until something sets it, which keeps "never told" apart from "told false".
    std::optional<bool> boardPossible;
    std::vector<bool> boardCalls;
};

// --- the delivery truck ----------------------------------------------------------------------

TEST_F(MovingObjectsTest, ATruckWithoutItsRowIsNotMade)
{
    // Rebuilds the table from the plain sample rows, which takes out the truck row that SetUp
    // added. Creation has to answer with null both directly and through the linked function.
    table.reset();
    table = std::make_unique<CZQObjectData>();
    std::string csv = cafetest::kHeader;
    for (const Row& r : cafetest::sampleRows())
        csv += cafetest::csvRow(r);
    writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
    ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
    EXPECT_EQ(CSNGCatInnerTruckObj::create(), nullptr);
    EXPECT_EQ(cafeApi().CSNGCatInnerTruckObj.createTruck(nullptr), nullptr);
}

// Follows one delivery through its whole life, with a wait shorter than the outward leg, so the
// truck turns back without reaching the waiting state.
TEST_F(MovingObjectsTest, ADeliveryGoesOutWaitsHiddenComesBackWithGoodsAndLeavesTheMap)
{
    CSNGCatInnerTruckObj* truck = driveOrder(5, 2);
    ASSERT_NE(truck, nullptr);
    // The truck leaves the map at the end of the return leg. This reference keeps it valid for the
    // checks after that.
    engine::RefPtr<CSNGCatInnerTruckObj> keep(truck);
    EXPECT_EQ(truck->getParent(), view);
    EXPECT_EQ(truck->getTag(), CSNGCatInnerTruckObj::kViewTag);
    EXPECT_TRUE(truck->isVisible()) << "standing at the stand";
    EXPECT_FLOAT_EQ(truck->getDuration(), 2);
    EXPECT_FALSE(truck->getCompleteFlag());

    // Through the linked function with true as the last argument, setting the time also sends the
    // truck off. Until here it was standing with its duration already known.
    cafeApi().CSNGCatInnerTruckObj.setDuration(truck, 2, true);
    EXPECT_EQ(truck->getLeg(), Leg::Outward);
    EXPECT_TRUE(played("Data/Sound/11-01.mp3"));
    frames(1);
    // The parts are looked for after one frame of the leg. The goods part must be missing on the
    // way out and appears with the return leg.
    for (int tag : {13, 14, 15, 17, 18})
        EXPECT_NE(truck->getChildByTag(tag), nullptr) << "part " << tag;
    EXPECT_EQ(truck->getChildByTag(CSNGCatInnerTruckObj::kTagGoods), nullptr);

    // Two seconds of waiting run out before the outward leg ends: the return leg starts at once.
    const int waited = framesUntil([&] { return truck->getLeg() == Leg::Return; });
    // 2 s at 0.025 s a frame are 80 frames, and a difference of two is allowed for the strict time
    // comparison and rounding.
    EXPECT_NEAR(waited, 2.0f / kDt, 2);
    EXPECT_TRUE(truck->getCompleteFlag());
    EXPECT_EQ(arrivedGoods(), 1) << "the goods moved to the arrived list";
    EXPECT_EQ(CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(5), nullptr);
    EXPECT_NE(truck->getChildByTag(CSNGCatInnerTruckObj::kTagGoods), nullptr) << "it comes back loaded";
    EXPECT_TRUE(truck->isVisible());

    // The end of the leg hides it, and it leaves the map.
    const int legFrames = framesUntil([&] { return truck->getLeg() == Leg::Arrived; });
    // This count starts at the beginning of the return leg, so it measures that leg alone.
    EXPECT_NEAR(legFrames, CSNGCatInnerTruckObj::kLegSeconds / kDt, 2);
    EXPECT_FALSE(truck->isVisible());
    EXPECT_EQ(truck->getParent(), nullptr);
    EXPECT_TRUE(played("Data/Sound/10.mp3"));
    // Reaching the end of the leg must not book the goods a second time; they were counted when
    // the return began.
    EXPECT_EQ(arrivedGoods(), 1);
}

TEST_F(MovingObjectsTest, TheEndOfTheReturnLegTakesTheTruckOffTheMapOnlyAfterTheActionStep)
{
    CSNGCatInnerTruckObj* truck = driveOrder(8, 1);
    ASSERT_NE(truck, nullptr);
    engine::RefPtr<CSNGCatInnerTruckObj> keep(truck);
    // The flag marks the delivery as completed, so the call below is taken as the end of a return
    // leg without driving one.
    truck->setCompleteFlag(true);
    // As the leg's last action calls it: the truck must still stand where the action found it.
    truck->EndAnimation(truck, reinterpret_cast<void*>(1));
    EXPECT_EQ(truck->getParent(), view);
    EXPECT_EQ(truck->getChildrenCount(), 0u) << "its parts are gone";
    // Removal is put off to the next frame. Taking the truck out inside its own action would pull
    // the node away while the action step is still using it.
    frames(1);
    EXPECT_EQ(truck->getParent(), nullptr);
}

TEST_F(MovingObjectsTest, ADeliveryOfNoTimeReturnsOnTheSecondFrame)
{
    CSNGCatInnerTruckObj* truck = driveOrder(6, 1);
    ASSERT_NE(truck, nullptr);
    // With a duration of 0 the first frame finds no time beyond it, and the second finds one
    // frame's worth, 0.025 s, which exceeds 0. An inclusive comparison would already turn the
    // truck back on the first frame.
    cafeApi().CSNGCatInnerTruckObj.setDuration(truck, 0, true);
    frames(1);
    EXPECT_EQ(truck->getLeg(), Leg::Outward) << "the elapsed time must exceed the duration";
    EXPECT_FALSE(truck->getCompleteFlag());
    frames(1);
    EXPECT_EQ(truck->getLeg(), Leg::Return);
    EXPECT_EQ(arrivedGoods(), 1);
}

TEST_F(MovingObjectsTest, FinishingAtOnceDuringTheOutwardLegHidesTheTruckAndItReturnsNext)
{
    CSNGCatInnerTruckObj* truck = driveOrder(7, 600);
    ASSERT_NE(truck, nullptr);
    cafeApi().CSNGCatInnerTruckObj.setDuration(truck, 600, true);
    // Ten frames are 0.25 s, far from both the end of the leg and the 600 s of the delivery, so
    // whatever changes next comes from finishing at once.
    frames(10);
    ASSERT_EQ(truck->getLeg(), Leg::Outward);
    EXPECT_FALSE(cafeApi().CSNGCatInnerTruckObj.isTimeOver(truck));

    // Finishing at once ends the time but does not book the goods. That is left to the frame on
    // which the return leg starts, so the count is still 0 just after the call.
    cafeApi().CSNGCatInnerTruckObj.Commit_Delivery(truck);
    EXPECT_FALSE(truck->isVisible());
    EXPECT_EQ(truck->numberOfRunningActions(), 0u) << "the outward leg stopped";
    EXPECT_TRUE(cafeApi().CSNGCatInnerTruckObj.isTimeOver(truck));
    EXPECT_EQ(arrivedGoods(), 0);
    frames(1);
    EXPECT_EQ(truck->getLeg(), Leg::Waiting) << "elapsed equals the duration: one more frame";
    frames(1);
    EXPECT_EQ(truck->getLeg(), Leg::Return);
    EXPECT_TRUE(truck->isVisible());
    EXPECT_EQ(arrivedGoods(), 1);
    // Finishing again once the return began changes nothing.
    cafeApi().CSNGCatInnerTruckObj.Commit_Delivery(truck);
    EXPECT_TRUE(truck->isVisible());
}

TEST_F(MovingObjectsTest, TheReturnWaitsWhileTheArrivedGoodsWindowOrAFriendsCafeIsShown)
{
    // Either condition alone has to hold the truck back, so each row sets one and leaves the other
    // off.
    const struct {
        const char* what;
        bool window, friendCafe;
    } blockers[] = {{"arrived-goods window", true, false}, {"friend's cafe", false, true}};
    int orderId = 20;
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.what);
        // A fresh order id for each row, 21 and then 22, keeps the second delivery apart from the
        // first, whose truck may still be driving.
        CSNGCatInnerTruckObj* truck = driveOrder(++orderId, 1);
        ASSERT_NE(truck, nullptr);
        truck->setDuration(0);
        deliveryWindowOpen = b.window;
        friendMap = b.friendCafe;
        // A free truck of duration 0 turns back on its second frame, so 30 frames show that it is
        // really being held.
        frames(30);
        EXPECT_FALSE(truck->getCompleteFlag());
        EXPECT_NE(truck->getLeg(), Leg::Return);
        EXPECT_NE(CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(orderId), nullptr) << "the goods wait too";
        deliveryWindowOpen = false;
        friendMap = false;
        // The time ran out long ago, so one frame is enough once both obstacles are gone.
        frames(1);
        EXPECT_EQ(truck->getLeg(), Leg::Return) << "goes on the first frame it may";
        EXPECT_EQ(CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(orderId), nullptr);
    }
}

TEST_F(MovingObjectsTest, AnArrivedTruckMadeWhileBlockedRetriesUntilItMayDriveIn)
{
    deliveryWindowOpen = true;
    const std::size_t before = view->getChildrenCount();
    // Makes a truck for goods that have already arrived, with no order behind it. The test
    // therefore finds it through the view's children instead of the manager.
    cafeApi().CSNGCatInnerTruckObj.EndDelivery();
    ASSERT_EQ(view->getChildrenCount(), before + 1);
    CSNGCatInnerTruckObj* truck = nullptr;
    // No order was driven in this test, so the one truck among the children is the one just made.
    for (engine::Node* child : view->getChildren())
        if (auto* t = dynamic_cast<CSNGCatInnerTruckObj*>(child))
            truck = t;
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->isVisible()) << "it stands shown at the stand while it waits";
    frames(5);
    EXPECT_EQ(truck->getLeg(), Leg::Standing);
    deliveryWindowOpen = false;
    frames(1);
    EXPECT_EQ(truck->getLeg(), Leg::Return);
    EXPECT_NE(truck->getChildByTag(CSNGCatInnerTruckObj::kTagGoods), nullptr);
}

TEST_F(MovingObjectsTest, ATruckOffTheWorldViewReportsItsCompletionOnce)
{
    CSNGCatInnerTruckObj* truck = driveOrder(9, 1);
    ASSERT_NE(truck, nullptr);
    truck->setDuration(0);
    engine::RefPtr<CSNGCatInnerTruckObj> keep(truck);
    // Passing false takes the truck off the view without its cleanup, so it goes on being updated
    // under the scene. The reference above keeps it alive while it has no parent.
    truck->removeFromParentAndCleanup(false);
    scene->addChild(truck);
    // Two frames are enough for a duration of 0; the third is spare.
    frames(3);
    EXPECT_TRUE(truck->getCompleteFlag());
    EXPECT_EQ(arrivedGoods(), 1);
    EXPECT_NE(truck->getLeg(), Leg::Return) << "no return leg off the world view";
    // A truck that tries to return first asks whether the arrived-goods window is open. If the
    // count stands still over 20 frames, it has stopped trying.
    const int asked = deliveryWindowAsked;
    frames(20);
    EXPECT_EQ(deliveryWindowAsked, asked) << "the ended delivery is not tried again every frame";
}

TEST_F(MovingObjectsTest, TheTruckFollowsItsTileInTheDepthList)
{
    CSNGCatInnerTruckObj* truck = driveOrder(11, 600);
    ASSERT_NE(truck, nullptr);
    // Copied before the move, because the object info is updated in place and would otherwise be
    // compared with itself.
    const engine::Point standTile = truck->getObjInfo()->getMapPos();
    EXPECT_EQ(truck->getPosition(), view->getLocationFromTilePos(CSNGCatInnerTruckObj::kStandTile, false));
    // The truck is moved by hand to a tile outside the 40 x 40 map, since trucks also drive beyond
    // its edge. The next frame has to bring the info's tile into line with the new position.
    truck->setPosition(view->getLocationFromTilePos({-12, 30}, false));
    frames(1);
    EXPECT_NE(truck->getObjInfo()->getMapPos(), standTile);
    EXPECT_EQ(truck->getObjInfo()->getMapPos(), view->getTilePosFromLocation(truck->getPosition(), true));
    std::string text;
    truck->describe(text);
    EXPECT_NE(text.find("leg=standing"), std::string::npos) << text;
}

// --- the menu board --------------------------------------------------------------------------

class MenuBoardTest : public MovingObjectsTest {
protected:
    // Adds the sources the board reads: guest orders, the check for pending orders, one pet and
    // the time of the last advertisement. They are linked before the board is made, so it never
    // reads unlinked ones.
    void SetUp() override
    {
        MovingObjectsTest::SetUp();
        if (HasFatalFailure())
            return;
        guestsApi().CZQGuestMgr.getOrderList.link([this] { return orders; });
        // Answers false for the pending guest alone. The default 99999 matches no guest used here,
        // so nothing is pending until a test says so.
        guestsApi().CZQGuestMgr.fnTemporaryStorageCheck.link([this](int guest) { return guest != pendingGuest; });
        // Pet 3 is the one that exists, and its values are read at call time, so a test may set
        // them after the board is made.
        petsApi().CZQPetMgr.fnFindPetForDBIndex.link([this](int index) -> std::optional<PetOrderStats> {
            if (index != 3)
                return std::nullopt;
            return pet;
        });
        // 40 s ago is within the 50 s for which the advertisement guest's memo stays, so that memo
        // shows unless a test links another time.
        shopApi().ZQAd.getLastOrderAdTime.link([] { return kNow - 40; });
        board = makeBoard(0);
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 12; ++i)
            ASSERT_NE(board->getMemo(i), nullptr) << "order_memo.spr loads";
    }

    // Creates a board the way the cafe does, from an object info, and looks it up by id. Mirror 0
    // gives id 800 and mirror 1 gives 801, so both can stand in one test.
    CSNGCatInnerMenuObj* makeBoard(int mirror)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(800 + mirror));
        info->setObjType(44);
        info->setObjSubType(1);
        info->setMirror(static_cast<uint8_t>(mirror));
        info->setMapPos({5, 5});
        if (!manager()->CreateObject(info.get()))
            return nullptr;
        return dynamic_cast<CSNGCatInnerMenuObj*>(manager()->getInnerObj_atId(800 + mirror));
    }
    // The number of chairs limits how many orders show a memo. Ids run from 900 and each chair has
    // its own tile in row 10; a second call in one test would use the same ids again.
    void chairs(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
            info->release();
            info->setObjsId(static_cast<uint32_t>(900 + i));
            info->setObjType(11);
            info->setObjSubType(1);
            info->setMapPos({static_cast<float>(i), 10});
            ASSERT_TRUE(manager()->CreateObject(info.get()));
        }
    }
    // Fills just the first item; the special and pet fields keep their defaults until a test sets
    // them. Item 0 makes an entry without a first item.
    static ODER_INFO guest(int guestIndex, int16_t item, uint8_t count = 1)
    {
        ODER_INFO o;
        o.guestIndex = guestIndex;
        o.items[0] = item;
        o.count = count;
        return o;
    }
    // Adds to what is already stored and does not replace it, so repeated calls sum up.
    void store(int goodsIndex, int count)
    {
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(table->FindObjData(9, goodsIndex), count, false);
    }
    // A value of -1 stands for a memo that is not shown; the other values are the picture frames.
    std::vector<int> memoFrames() const
    {
        std::vector<int> out;
        for (int k = 0; k < 12; ++k)
            out.push_back(board->memoFrame(k));
        return out;
    }

    CSNGCatInnerMenuObj* board = nullptr;
    std::vector<std::optional<ODER_INFO>> orders;
    int pendingGuest = 99999;
    PetOrderStats pet;
};

TEST_F(MenuBoardTest, MemosShowEachSlotsOrderAndWhetherStorageServesIt)
{
    // As many chairs as memos, so none of the twelve slots is cut off for want of a chair.
    chairs(12);
    store(1, 2);  // goods 1 and 2 are products of the table; goods 40 is not
    store(2, 1);
    // The pet's 5 meets a need of 5 and misses one of 6, and its 30 just meets the 30 asked for.
    // Exact matches here show that both comparisons include equality.
    pet = {5, 2, 0, 30};
    ODER_INFO timed = guest(ODER_INFO::kTimedEntry, 0);
    timed.time = kNow + 10;
    ODER_INFO timedPast = timed;
    timedPast.time = kNow - 1;
    ODER_INFO petOrder = guest(4, 1);
    petOrder.petOrderPass = 1;
    petOrder.petIndex = 3;
    petOrder.petStatKind = 1;
    petOrder.petStatNeed = 5;
    petOrder.petHpNeed = 30;
    ODER_INFO petShort = petOrder;
    petShort.petStatNeed = 6;
    ODER_INFO special = guest(2, 1);
    special.specialItem = 2;
    special.specialCount = 1;
    ODER_INFO specialShort = special;
    specialShort.specialCount = 2;
    orders = {guest(1, 1, 2),       guest(1, 1, 3),      guest(20, 1),   guest(20, 2, 5), timed,     timedPast,
              guest(ODER_INFO::kAdGuest, 0), guest(3, 0), petOrder, petShort, special, specialShort};
    board->setting_MenuPage(true);
    // With 2 of goods 1 stored, an order for 2 gives frame 1 and one for 3 gives 0. Guest 20 and
    // the special orders use 3 and 2 instead, and the pet orders 7 and 6. The timed entry shows 4
    // until its time passes, then nothing. Orders are checked one by one against the full storage:
    // slot 0 needs both pieces of goods 1, yet slot 2 is ready with the same goods.
    EXPECT_EQ(memoFrames(), (std::vector<int>{1, 0, 3, 2, 4, -1, 10, 9, 7, 6, 3, 2}));

    // A slot without an order keeps its memo; a pending temporary order keeps its state too.
    pendingGuest = 20;
    // This order asks for 5 of goods 2 with 1 in storage, so checking it would give frame 2. The
    // memo staying at 3 shows that it was skipped.
    orders[2] = guest(20, 2, 5);
    orders[0].reset();
    board->setting_MenuPage(true);
    EXPECT_EQ(memoFrames()[0], 1) << "no order in the slot: unchanged";
    EXPECT_EQ(memoFrames()[2], 3) << "a pending temporary order: unchanged";
}

TEST_F(MenuBoardTest, ItemsThatAreNoProductNeverHoldAnOrderBack)
{
    chairs(2);
    // Storage is empty here, so the two orders differ only in whether their item is a product of
    // the table.
    orders = {guest(2, 40), guest(2, 1)};
    board->setting_MenuPage(true);
    EXPECT_EQ(memoFrames()[0], 1) << "goods 40 is not in the table: nothing to check";
    EXPECT_EQ(memoFrames()[1], 0) << "goods 1 is not in storage";
}

TEST_F(MenuBoardTest, OnlyAsManyMemosAsChairsShowCountedOverOrdersWithAFirstItem)
{
    chairs(2);
    store(1, 10);
    ODER_INFO timed = guest(ODER_INFO::kTimedEntry, 0);
    timed.time = kNow + 100;
    // Guest 1 takes the first chair, the timed and empty entries take none, and guest 2 takes the
    // second. Guests 5 and 6 find no chair left, so their memos are hidden although goods 1 is in
    // plenty.
    orders = {guest(1, 1), timed, guest(3, 0), guest(2, 1), guest(5, 1), guest(6, 1)};
    board->setting_MenuPage(true);
    EXPECT_EQ(memoFrames(), (std::vector<int>{1, 4, 9, 1, -1, -1, 0, 0, 0, 0, 0, 0}))
        << "the timed and empty entries use no chair; the memos without orders stay as made";
}

TEST_F(MenuBoardTest, ASpecialItemThatIsAlsoAnItemNeedsBothCountsInStorage)
{
    chairs(12);
    // Two of goods 1 as the item and three more as the special item make five. With 4 stored, each
    // part would pass if checked alone, so this row catches a check that does not add them.
    ODER_INFO o = guest(2, 1, 2);
    o.specialItem = 1;
    o.specialCount = 3;
    orders = {o};
    const struct {
        int stored;
        int frame;
    } cases[] = {{2, 2}, {4, 2}, {5, 3}, {9, 3}};
    int total = 0;
    for (const auto& c : cases) {
        // Storage grows by the difference to the last row: 2, 2, 1 and then 4 pieces bring it to
        // 2, 4, 5 and 9.
        store(1, c.stored - total);
        total = c.stored;
        board->setting_MenuPage(true);
        EXPECT_EQ(board->memoFrame(0), c.frame) << c.stored << " in storage";
    }
}

TEST_F(MenuBoardTest, TheAdGuestsMemoGoesFiftySecondsAfterItsTime)
{
    chairs(1);
    orders = {guest(ODER_INFO::kAdGuest, 0)};
    const struct {
        uint32_t adTime;
        // At exactly 50 s the memo still shows, and at 51 s it is gone. A time 5 s ahead of the
        // clock must show it too, though the unsigned difference from now would wrap to a huge
        // age; this row also proves that a hidden memo can come back.
        int frame;
    } cases[] = {{kNow - 50, 10}, {kNow - 51, -1}, {kNow + 5, 10}};
    for (const auto& c : cases) {
        shopApi().ZQAd.getLastOrderAdTime.link([t = c.adTime] { return t; });
        board->setting_MenuPage(true);
        EXPECT_EQ(board->memoFrame(0), c.frame) << c.adTime;
    }
}

TEST_F(MenuBoardTest, TheHudOrderIconLightsWhenAnyOrderIsReady)
{
    chairs(1);
    store(1, 1);
    engine::RefPtr<engine::Node> list(engine::Node::create());
    engine::RefPtr<engine::Node> icon(engine::Node::create());
    list->addChild(icon.get());
    engine::RefPtr<CZQBaseSprite> picture(CZQBaseSprite::create(CSNGCatInnerMenuObj::kMemoScript));
    ASSERT_NE(picture, nullptr);
    bool carriesQuest = false;
    // Stands in for the quest list of the HUD with a single icon, so the board's effect can be
    // read from one picture.
    hudApi().CZQHudInfoLayer.getQuestScrollWnd.link([&]() -> engine::Node* { return list.get(); });
    hudApi().CSNGQuestIconItem.getQuestMainData.link([&](engine::Node*) { return carriesQuest; });
    hudApi().CSNGQuestIconItem.getNpcImage.link([&](engine::Node* n) -> engine::Node* {
        return n == icon.get() ? picture.get() : nullptr;
    });
    // One piece is stored: an order for one lights the icon with frame 1, and an order for two
    // puts it back to 0.
    orders = {guest(1, 1)};
    board->setting_MenuPage(true);
    EXPECT_EQ(picture->getCurFrame(), 1);
    orders = {guest(1, 1, 2)};
    board->setting_MenuPage(true);
    EXPECT_EQ(picture->getCurFrame(), 0);
    // An icon that carries a quest is left alone, and so is every icon up to level 2.
    orders = {guest(1, 1)};
    // The order is ready again and would light the icon, so the frame staying at 0 shows that the
    // icon was passed over. The level check below works the same way.
    carriesQuest = true;
    board->setting_MenuPage(true);
    EXPECT_EQ(picture->getCurFrame(), 0);
    carriesQuest = false;
    record().setLevel(2);
    board->setting_MenuPage(true);
    EXPECT_EQ(picture->getCurFrame(), 0);
}

TEST_F(MenuBoardTest, AFlippedBoardSlantsItsRowsTheOtherWayAndMirrorsMemosMarkerAndBell)
{
    CSNGCatInnerMenuObj* flipped = makeBoard(1);
    ASSERT_NE(flipped, nullptr);
    // Both boards go through the same checks, with the expected values derived from each memo's
    // own size. A change of the memo picture therefore does not break the test.
    for (CSNGCatInnerMenuObj* b : {board, flipped}) {
        const bool mirrored = b == flipped;
        SCOPED_TRACE(mirrored ? "flipped" : "not flipped");
        const engine::Point origin = mirrored ? CSNGCatInnerMenuObj::kFlippedOrigin : CSNGCatInnerMenuObj::kOrigin;
        const engine::Size memo = b->getMemo(0)->getContentSize();
        EXPECT_EQ(b->getMemo(0)->getPosition(), origin);
        // Memo 1: one column right, the row slanting up unflipped and down flipped.
        const float slant = memo.height / 3 - 1;
        EXPECT_FLOAT_EQ(b->getMemo(1)->getPosition().x, origin.x + memo.width / 2 + 8);
        EXPECT_FLOAT_EQ(b->getMemo(1)->getPosition().y, origin.y + (mirrored ? -slant : slant));
        // Memo 5: second row, second column.
        EXPECT_FLOAT_EQ(b->getMemo(5)->getPosition().y, origin.y - (memo.height / 2 + 8) + (mirrored ? -slant : slant));
        // Memos are mirrored on the unflipped board, the reverse of the touch and shine effects
        // checked below.
        EXPECT_EQ(b->getMemo(0)->isFlipX(), !mirrored);
        ASSERT_NE(b->getTouchEffect(), nullptr);
        ASSERT_NE(b->getShineEffect(), nullptr);
        EXPECT_EQ(b->getTouchEffect()->isFlipX(), mirrored);
        EXPECT_EQ(b->getShineEffect()->isFlipX(), mirrored);
        EXPECT_EQ(b->getShineEffect()->getPosition(), mirrored ? engine::Point(31, 112) : engine::Point(163, 111));
        EXPECT_EQ(b->getTouchEffect()->getPosition(),
                  engine::Point(b->getContentSize().width / 2 + (mirrored ? -50 : 60),
                                b->getContentSize().height + (mirrored ? 75 : 70)));
    }
    // Turning the board lays it out as the flipped one.
    board->setMirrorEffrct(-1);
    EXPECT_EQ(board->getMemo(1)->getPosition(), flipped->getMemo(1)->getPosition());
    EXPECT_EQ(board->getShineEffect()->getPosition(), flipped->getShineEffect()->getPosition());
    EXPECT_FALSE(board->getMemo(1)->isFlipX());
}

TEST_F(MenuBoardTest, TheSceneDumpLineShowsTheMemoFrames)
{
    chairs(1);
    store(1, 1);
    // One chair serves the first order; the second finds none and is hidden, which the line writes
    // as a dash. The ten slots without orders keep their starting 0.
    orders = {guest(1, 1), guest(2, 1)};
    board->setting_MenuPage(true);
    std::string text;
    board->describe(text);
    EXPECT_NE(text.find("memos=1,-,0,0,0,0,0,0,0,0,0,0"), std::string::npos) << text;
}

// --- the tourist bus -------------------------------------------------------------------------

class TourBusTest : public MovingObjectsTest {
protected:
    // Creates the bus through the object manager and then puts it on the world view, since its
    // stops are given as tiles of that view. It starts hidden so that becoming visible is proof of
    // a drive.
    void SetUp() override
    {
        MovingObjectsTest::SetUp();
        if (HasFatalFailure())
            return;
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(CSNGCatInnerTourBusObj::kServerId));
        info->setObjType(45);
        info->setObjSubType(1);
        ASSERT_TRUE(manager()->CreateObject(info.get()));
        bus = dynamic_cast<CSNGCatInnerTourBusObj*>(manager()->getInnerObj_atId(CSNGCatInnerTourBusObj::kServerId));
        ASSERT_NE(bus, nullptr);
        bus->removeFromParentAndCleanup(false);
        view->addChild(bus);
        bus->setVisible(false);
        // Set directly, so boardCalls stays empty. Starting from true makes the bus's later false
        // a visible change.
        boardPossible = true;
    }
    CSNGCatInnerTourBusObj* bus = nullptr;
};

TEST_F(TourBusTest, UpgradingTwiceRebuildsTheLookOnceAndLevelZeroOnANewBusChangesNothing)
{
    ASSERT_NE(bus->getBody(), nullptr);
    ASSERT_NE(bus->getWheel(), nullptr);
    // Holding the old body keeps it readable after its removal. It also keeps its address in use,
    // so the new body cannot turn up at the same one and make the comparison meaningless.
    engine::RefPtr<CZQBaseSprite> body(bus->getBody());
    cafeApi().CSNGCatInnerTourBusObj.UpgradeTouristbus(0);
    EXPECT_EQ(bus->getBody(), body.get());
    EXPECT_EQ(bus->getBusLevel(), 0);

    cafeApi().CSNGCatInnerTourBusObj.UpgradeTouristbus(1);
    ASSERT_NE(bus->getBody(), nullptr);
    CZQBaseSprite* upgraded = bus->getBody();
    EXPECT_NE(upgraded, body.get());
    EXPECT_EQ(body->getParent(), nullptr) << "the old body is removed";
    EXPECT_EQ(bus->getBusLevel(), 1);
    // The same body pointer alone would not show parts added twice; the number of children does.
    const std::size_t children = bus->getChildrenCount();
    cafeApi().CSNGCatInnerTourBusObj.UpgradeTouristbus(1);
    EXPECT_EQ(bus->getBody(), upgraded);
    EXPECT_EQ(bus->getChildrenCount(), children);
    // Levels without a look of their own leave it.
    bus->UpgradeTouristbus(5);
    EXPECT_EQ(bus->getBusLevel(), 1);
    EXPECT_EQ(bus->getBody(), upgraded);
}

TEST_F(TourBusTest, TheBusDrivesOnlyWhenTheShownCafesBusTimeSaysSo)
{
    // The last two rows give the own cafe and the friend's opposite bus times, so a bus that read
    // the wrong record would fail both.
    const struct {
        const char* what;
        bool friendCafe;
        int ownBusTime;
        std::optional<int> friendBusTime;  // none: no friend record at hand
        bool drives;
    } cases[] = {
        {"own cafe, bus time 1", false, 1, std::nullopt, true},
        {"own cafe, bus time 0", false, 0, std::nullopt, false},
        {"own cafe, bus time 2", false, 2, std::nullopt, false},
        {"friend's cafe, no friend record", true, 0, std::nullopt, true},
        {"friend's cafe, friend's bus time 1", true, 0, 1, true},
        {"friend's cafe, friend's bus time 0", true, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bus is shared by all rows, and the previous one may have left it driving. The
        // position (1, 1) serves as a marker that any motion would change.
        bus->stopAllActions();
        bus->setVisible(false);
        bus->setPosition({1, 1});
        boardCalls.clear();
        friendMap = c.friendCafe;
        record().setBusTime(static_cast<uint32_t>(c.ownBusTime));
        if (c.friendBusTime) {
            auto* info = new FriendInfo();
            info->setBusTime(*c.friendBusTime);
            user->getFriendMgr()->setVisitFriend(CSNGFriend::Create(info));
        } else {
            // Clears the friend left by an earlier row. In a friend's cafe without such a record
            // the bus is expected to drive.
            user->getFriendMgr()->setVisitFriend(nullptr);
        }
        bus->setStartDriving(false);
        EXPECT_EQ(bus->isVisible(), c.drives);
        EXPECT_EQ(bus->numberOfRunningActions() > 0, c.drives);
        // No frame has run yet, so the list holds just the call made at the start: the board is
        // closed once, and arrival has not opened it again.
        EXPECT_EQ(boardCalls, c.drives ? std::vector<bool>{false} : std::vector<bool>{});
        // Leaving is asked for in every row. A bus that may not drive has to ignore this as well
        // and stay at the marker position.
        bus->setEndDriving();
        if (c.drives)
            EXPECT_EQ(bus->getDrive(), Drive::Leaving);
        else
            EXPECT_EQ(bus->getPosition(), engine::Point(1, 1)) << "no motion at all";
    }
}

TEST_F(TourBusTest, ArrivingAtTheStopAndLeavingAgainTellTheBoard)
{
    record().setBusTime(1);
    bus->setStartDriving(false);
    // The false passed above asks for the full drive in. Called with true at the end of this test,
    // the same method puts the bus at the stop without any action.
    EXPECT_EQ(bus->getDrive(), Drive::Arriving);
    EXPECT_TRUE(bus->getSmoke()->isVisible());
    EXPECT_EQ(boardPossible, std::optional<bool>(false));
    EXPECT_TRUE(played("Data/Sound/11.mp3"));
    const int arrive = framesUntil([&] { return bus->getDrive() == Drive::AtStop; });
    EXPECT_NEAR(arrive, CSNGCatInnerTourBusObj::kArriveSeconds / kDt, 2);
    // Arrival must end on the exact tile position, not merely near it, because the same point is
    // expected when the bus is put there directly.
    EXPECT_EQ(bus->getPosition(), view->getLocationFromTilePos(CSNGCatInnerTourBusObj::kStopTile, false));
    EXPECT_FALSE(bus->getSmoke()->isVisible());
    EXPECT_EQ(boardPossible, std::optional<bool>(true));
    EXPECT_TRUE(played("Data/Sound/10.mp3"));

    bus->setEndDriving();
    EXPECT_EQ(boardPossible, std::optional<bool>(false));
    const int leave = framesUntil([&] { return bus->getDrive() == Drive::Gone; });
    // Leaving is a pause followed by a drive, so the expected time is the sum of both, and one
    // more frame of tolerance is allowed than for the single drive in.
    EXPECT_NEAR(leave, (CSNGCatInnerTourBusObj::kLeavePause + CSNGCatInnerTourBusObj::kLeaveSeconds) / kDt, 3);
    EXPECT_FALSE(bus->isVisible());
    // The board is closed for the whole way out and opens again when the bus is gone, just as it
    // did on arrival.
    EXPECT_EQ(boardPossible, std::optional<bool>(true));
    std::string text;
    bus->describe(text);
    EXPECT_NE(text.find("bus level=0 gone hidden"), std::string::npos) << text;

    // Straight to the stop: shown there at once, standing.
    bus->setStartDriving(true);
    EXPECT_TRUE(bus->isVisible());
    EXPECT_EQ(bus->getDrive(), Drive::AtStop);
    EXPECT_EQ(bus->numberOfRunningActions(), 0u);
    EXPECT_EQ(bus->getPosition(), view->getLocationFromTilePos(CSNGCatInnerTourBusObj::kStopTile, false));
}

TEST_F(TourBusTest, TheCompletionEffectPlaysOnceAndHides)
{
    CZQBaseSprite* effect = bus->getCompleteEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isVisible());
    bus->StartCompleteAni();
    EXPECT_TRUE(effect->isVisible());
    // If the effect never hid, framesUntil would return 2001 and the limit of 100 frames, 2.5 s,
    // would fail. The effect therefore has to end by itself and not loop.
    const int frames = framesUntil([&] { return !effect->isVisible(); });
    EXPECT_LE(frames, 100);
}

} // namespace
