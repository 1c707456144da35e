// The guidance finders on a small cafe: pointers on objects and pets, the view brought to rest
// 130 points below the screen's middle, the finders' messages, the pet state the errand finder
// moves on, and pointers that outlive the node they marked.
#include "world/PetGroundFixture.h"

#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "player/CSNGStorageMgr.h"
#include "quests/CSNGIndicatorMgr.h"
#include "shop/ShopApi.h"

namespace {

using pettest_world::PetGroundTest;

class GuidanceFinderTest : public PetGroundTest {
protected:
    void SetUp() override
    {
        PetGroundTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGIndicatorMgr::destroyInstance();
        // Walks and plays wait 600 s after the last.
        manager->setfnPetPlayTime({600, 600});
    }
    void TearDown() override
    {
        CSNGIndicatorMgr::destroyInstance();
        PetGroundTest::TearDown();
    }
    CSNGIndicatorMgr* marks() const { return CSNGIndicatorMgr::getInstance(); }
    static uint32_t now() { return CZQTimer::getShareLocalizaion()->ServerTime; }
    std::string box(int title, int body) const
    {
        return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(title) + "/" +
               CZQLocalizaion::getShareLocalizaion()->getLocalizationText(body);
    }
    // The pointers that stand on a node.
    int pointersOn(const engine::Node* node) const
    {
        int n = 0;
        for (const auto& p : marks()->getPointers())
            n += p->getParent() == node ? 1 : 0;
        return n;
    }
    // Where a point of the view shows once the scroll has ended.
    engine::Point restingPointOf(engine::Point inView)
    {
        for (int i = 0; i < 60; ++i)
            engine::Director::instance().mainLoop(0.025f);
        return cafe->convertToWorldSpace(inView);
    }
};

TEST_F(GuidanceFinderTest, AnObjectIsPointedAtAndBroughtBelowTheMiddle)
{
    CSNGCatInnerObj* machine = put(29, 1, 0, {6, 6}, 5001);
    ASSERT_NE(machine, nullptr);
    settle();
    const engine::Size screen = engine::Director::instance().getWinSize();
    ASSERT_EQ(screen.width, 800);
    ASSERT_EQ(screen.height, 480);

    EXPECT_EQ(marks()->Serch_Object(machine->getObjData()), 1);
    ASSERT_EQ(marks()->getPointers().size(), 1u);
    EXPECT_EQ(pointersOn(machine), 1);
    EXPECT_EQ(marks()->getPointers()[0]->getTag(), 10002);
    const engine::Point rest = restingPointOf(machine->getPosition());
    EXPECT_NEAR(rest.x, 400, 1);
    EXPECT_NEAR(rest.y, 240 - 130, 1);

    // A row with no object on the map finds nothing; a tap's clear takes the pointer.
    const ObjData* oven = table->FindObjData(8, 1, 0);
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(marks()->Serch_Object(oven), 0);
    EXPECT_EQ(marks()->getPointers().size(), 1u);
    marks()->Clear_Indicator();
    EXPECT_TRUE(marks()->getPointers().empty());
    EXPECT_EQ(machine->getChildByTag(10002), nullptr);
}

TEST_F(GuidanceFinderTest, APointerOutlivesTheNodeItMarked)
{
    // A pointer on a node that goes before the next touch (a guest leaving, a row rebuilt).
    auto* node = new CZQBaseSprite();
    ASSERT_TRUE(node->init());
    CZQBaseSprite* pointer = marks()->Add_Indicator(node, {10, 10});
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getParent(), node);
    node->release();  // the node is gone, and with the frame's end nothing else holds the pointer
    engine::AutoreleasePool::instance().drain();
    marks()->Clear_Indicator();  // must not touch a freed sprite
    EXPECT_TRUE(marks()->getPointers().empty());
}

TEST_F(GuidanceFinderTest, AMachineBookmarkOnlyPointsAtAPlacedMachine)
{
    // Bread (goods index 4) is made by the bakery machine; the sample go.csv leads there.
    std::vector<std::string> shop;
    shopApi().CSNGShopWnd.SetShow.link([&shop](bool) { shop.push_back("shop"); });
    CSNGCatInnerObj* machine = put(29, 1, 0, {6, 6}, 5001);
    ASSERT_NE(machine, nullptr);
    settle();
    ASSERT_EQ(marks()->getBookMarkType_At_Index(4), 2);
    marks()->Make_BookMark_At_Index(4);
    EXPECT_EQ(pointersOn(machine), 1);
    EXPECT_TRUE(shop.empty()) << "a placed machine needs no shop";
    const engine::Point rest = restingPointOf(machine->getPosition());
    EXPECT_NEAR(rest.x, 400, 1);
    EXPECT_NEAR(rest.y, 110, 1);
}

TEST_F(GuidanceFinderTest, WithoutABillboardTheViewGoesToItsOrigin)
{
    const engine::Point before = cafe->convertToWorldSpace({0, 0});
    marks()->Serch_Object_InCafe_StandPopObjs_NonStandPop();
    EXPECT_TRUE(marks()->getPointers().empty());
    // The origin is the map's corner: the view goes as far as its edge allows, the corner at the
    // screen's corner.
    const engine::Point rest = restingPointOf({0, 0});
    EXPECT_NE(rest, before);
    EXPECT_NEAR(rest.x, 0, 1);
    EXPECT_NEAR(rest.y, 0, 1);
}

TEST_F(GuidanceFinderTest, WalkingNeedsACoolTimePassedAndTenHp)
{
    CZQPet* a = mapPet(pettest_world::kCatA, {4, 4}, 1);
    CZQPet* b = mapPet(pettest_world::kCatB, {5, 5}, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* what;
        int64_t walkedAgo;  // seconds since each pet's last walk
        int hpA, hpB;
        int result;
        int markedA, markedB;
        int title, body;  // the message, 0 none
    };
    const Case cases[] = {
        {.what = "cool time not passed", .walkedAgo = 100, .hpA = 50, .hpB = 50, .result = 0, .markedA = 0,
         .markedB = 0, .title = 2687, .body = 853},
        {.what = "every eligible pet below 10 HP", .walkedAgo = 700, .hpA = 9, .hpB = 3, .result = 0, .markedA = 0,
         .markedB = 0, .title = 2687, .body = 858},
        {.what = "one pet strong enough", .walkedAgo = 700, .hpA = 10, .hpB = 9, .result = 1, .markedA = 1,
         .markedB = 0, .title = 0, .body = 0},
        // A last walk stamped ahead of the clock is not a walk long ago.
        {.what = "a walk time ahead of the clock", .walkedAgo = -100, .hpA = 50, .hpB = 50, .result = 0,
         .markedA = 0, .markedB = 0, .title = 2687, .body = 853},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        marks()->Clear_Indicator();
        for (CZQPet* p : {a, b})
            p->getPetInfo()->setWT(static_cast<int32_t>(static_cast<int64_t>(now()) - c.walkedAgo));
        a->getPetInfo()->setHP_Current(c.hpA);
        b->getPetInfo()->setHP_Current(c.hpB);
        EXPECT_EQ(marks()->Serch_Pet_IsAble_Walking(), c.result);
        EXPECT_EQ(pointersOn(a), c.markedA);
        EXPECT_EQ(pointersOn(b), c.markedB);
        if (c.title)
            EXPECT_EQ(boxes, (std::vector<std::string>{box(c.title, c.body)}));
        else
            EXPECT_TRUE(boxes.empty());
    }
    EXPECT_NE(box(2687, 858), box(2687, 853)) << "the two messages are told apart";
}

TEST_F(GuidanceFinderTest, AnErrandOfNoLengthIsReadyAtOnce)
{
    CZQPet* pet = mapPet(pettest_world::kCatA, {4, 4}, 1);
    ASSERT_NE(pet, nullptr);
    PetData* kind = pet->getPetData();
    ASSERT_NE(kind, nullptr);
    pet->getPetInfo()->setPetState(1);
    pet->getPetInfo()->setErrandTime(now());
    // Still digesting: an hour's errand just begun.
    kind->setChargeTime(3600);
    EXPECT_EQ(marks()->Serch_Pet_IsAble_Errand(false), 0);
    EXPECT_EQ(pet->getPetInfo()->getPetState(), 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{box(2777, 852)}));
    // No length at all: ready, and pointed at.
    boxes.clear();
    kind->setChargeTime(0);
    EXPECT_EQ(marks()->Serch_Pet_IsAble_Errand(false), 1);
    EXPECT_EQ(pet->getPetInfo()->getPetState(), 2);
    EXPECT_EQ(pointersOn(pet), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GuidanceFinderTest, APetSearchAlwaysScrollsToTheCafesMiddle)
{
    CZQPet* pet = mapPet(pettest_world::kCatA, {4, 4}, 1);
    ASSERT_NE(pet, nullptr);
    // A pet record that is not on the map: nothing marked, the view still goes inside.
    engine::RefPtr<PetInfo> stranger(new PetInfo());
    stranger->release();
    stranger->setIndex(99);
    CZQPet* other = CZQPetCreator::getInstance()->PetCreate(pettest_world::kCatA, stranger.get());
    ASSERT_NE(other, nullptr);
    made.emplace_back(other);
    marks()->Serch_Pet(other);
    EXPECT_TRUE(marks()->getPointers().empty());
    const engine::Point rest = restingPointOf(CSNGIndicatorMgr::kInsideCentre);
    EXPECT_NEAR(rest.x, 400, 1);
    EXPECT_NEAR(rest.y, 110, 1);
    marks()->Serch_Pet(pet);
    EXPECT_EQ(pointersOn(pet), 1);
}

TEST_F(GuidanceFinderTest, ASpecialItemThatIsAlsoOrderedCountsItsStockOnce)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ASSERT_NE(storage, nullptr);
    ObjData* bread = table->FindObjData(9, 4, 0);
    ObjData* cake = table->FindObjData(9, 4, 1);
    ASSERT_NE(bread, nullptr);
    ASSERT_NE(cake, nullptr);
    storage->AddStorage_Obj(bread, 3, false);
    storage->AddStorage_Obj(cake, 5, false);
    struct Case {
        const char* what;
        int item;     // the ordered good, two of it
        int special;  // the special good, two of it
        bool servable;
    };
    const Case cases[] = {
        {.what = "bread ordered and special: 2 + 2 of 3", .item = bread->getIndex(), .special = bread->getIndex(),
         .servable = false},
        {.what = "bread ordered, cake special", .item = bread->getIndex(), .special = cake->getIndex(), .servable = true},
        {.what = "cake ordered and special: 2 + 2 of 5", .item = cake->getIndex(), .special = cake->getIndex(),
         .servable = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ODER_INFO order;
        order.items[0] = static_cast<int16_t>(c.item);
        order.count = 2;
        order.specialItem = c.special;
        order.specialCount = 2;
        order.guestIndex = 20;
        EXPECT_EQ(CSNGIndicatorMgr::isServable(order), c.servable);
    }
    storage->SubStorage_Obj(bread, 3);
    storage->SubStorage_Obj(cake, 5);
}

} // namespace
