// What a paid order does besides the bill: the HP its pet order takes, the NPC card its special part
// credits, the goods (the special item among them) that leave storage and the progress hooks it
// counts; and what a special order's answer does to the pet that was brought.
#include "GuestOrderFixture.h"
#include "GuestWindowsFixture.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"

namespace ordertest {
namespace {

// Pays orders and reads special-order answers through the order manager with a pet, storage and
// windows in place, then looks at what changed around the slots. A test puts an order in a slot,
// calls pay or the special-order reader, and compares the pet record, the storage counts and the
// calls recorded from replaced hooks. The pet, its record and the stock are shared by all rows of
// a test, so each loop sets back what its checks depend on. SetUp builds these parts in order of
// dependence, and TearDown detaches the pet manager from the view before letting them go.
constexpr int kPetIndex = 301;
constexpr int kCatA = 101;       // sample pet table: sub-species 8
// SetUp checks this against the loaded table, so a change to the sample data fails there and not
// in a quest count.
constexpr int kCatASubSpecies = 8;
constexpr int kRosa = guestmgrtest::kVipRosa;  // VIP 1

// Village quests and daily missions a paid order counts, as the order rules number them.
constexpr int kVillageOrder = 10, kVillageOrderRated = 11, kVillageOrderAny = 68, kVillageVip = 72,
              kVillageVipOrder = 54, kVillageFriendLevel = 31, kVillageSpecial = 85, kVillagePetOrder = 13,
              kVillagePetKind = 57;
// The pet HP mission is counted with an amount of HP, the other two with 1.
constexpr int kDailyPetOrder = 12, kDailyPetHp = 14, kDailySpecial = 4;

using Village = std::tuple<int, int, int>;  // kind, first and second argument

// The order manager with the windows a paid VIP reaches, the sample pet table, the shown world
// view's pet manager holding one cat, and recorders for the village quests with both arguments and
// for the NPC cards credited.
class PayEffectsTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // code below would run on a half-built scene.
        if (HasFatalFailure())
            return;
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        ASSERT_NE(windows->npcs(), nullptr);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
        petMgr = std::make_shared<CZQPetMgr>(view);
        // The manager has to be the one that CZQPetMgr::shown() returns, since the payment is
        // given no pet and must find it by index.
        view->setPetMgr(petMgr);
        ASSERT_EQ(CZQPetMgr::shown(), petMgr.get());

        record = engine::RefPtr<PetInfo>(new PetInfo());
        // The RefPtr holds a reference of its own; release gives back the one that came with new,
        // so the record is freed when the last holder lets go. The pet below is handled alike.
        record->release();
        // The index names this one pet, and is what an order's pet text asks for; the kind below
        // picks its row in the pet table.
        record->setIndex(kPetIndex);
        record->setKind(kCatA);
        record->setLevel(5);
        record->setHP_Current(30);
        pet = engine::RefPtr<CZQPet>(new CZQPet(false));
        pet->release();
        pet->setPetInfo(record.get());
        // The row comes from petTable, which is why TearDown lets the pet go before it resets the
        // table.
        pet->setPetData(petTable->getPetData(kCatA));
        ASSERT_NE(pet->getPetData(), nullptr);
        ASSERT_EQ(pet->getPetData()->getSubSpecies(), kCatASubSpecies);
        view->addChild(pet.get());
        petMgr->AddObject(pet.get());

        // The hook passes eight arguments, and only the kind and the first two values are kept for
        // comparison.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int a, int b, int, int, int, int, int) { village3.push_back({kind, a, b}); });
        shopApi().CSNGNewMagicShopWnd.fnCalculCardCount.link(
            [this](int card, int mode, int count) { cards.push_back({card, mode, count}); });
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Ten of each goods give payments something to take, and tests work out what is left from
        // that ten.
        storage->AddStorage_Obj(goods(kBread), 10, false);
        storage->AddStorage_Obj(goods(kCake), 10, false);
    }

    void TearDown() override
    {
        // SetUp may have stopped early, so view and pet are tested before use. The view drops its
        // manager first, so that it does not hold on to one being torn down.
        if (view)
            view->setPetMgr(nullptr);
        petMgr.reset();
        if (pet)
            pet->removeFromParentAndCleanup(true);
        pet = nullptr;
        record = nullptr;
        windows.reset();
        petTable.reset();
        OrderTest::TearDown();
    }

    // Pays the guest's order with an answer's nodes, as the order windows hand it over.
    bool pay(int guest, const std::string& nodes)
    {
        // Emptying the recorders at the start makes each payment stand alone, and also discards
        // quests counted while stock was added.
        village3.clear();
        dailies.clear();
        cards.clear();
        const bool paid =
            mgr->ComplateOrderList_AtGuestIndex(rslt("1", nodes).c_str(), guest, "order", "complete_cafe_order");
        // The bill's own completion counts further quests; only the payment's are kept.
        const std::vector<Village> paidVillages = village3;
        if (VAZReceiptWnd* bill = windows->bill())
            bill->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        village3 = paidVillages;
        return paid;
    }
    // The count is read from the shared storage at each call, so it shows the goods taken by
    // payments so far.
    int stored(int id) const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(goods(id)); }
    std::vector<int> villageKinds() const
    {
        // Order and repeats are kept, so callers can check that a kind was counted exactly once.
        std::vector<int> kinds;
        for (const auto& [kind, a, b] : village3)
            kinds.push_back(kind);
        return kinds;
    }
    bool dailyWith(int kind, int n) const
    {
        // True when the pair was recorded at least once; it does not tell one call from two.
        return std::find(dailies.begin(), dailies.end(), std::pair<int, int>{kind, n}) != dailies.end();
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    std::unique_ptr<CZQPetData> petTable;
    std::shared_ptr<CZQPetMgr> petMgr;
    engine::RefPtr<PetInfo> record;
    engine::RefPtr<CZQPet> pet;
    std::vector<Village> village3;
    std::vector<std::tuple<int, int, int>> cards;
};

// --- the pet order --------------------------------------------------------------------------------

TEST_F(PayEffectsTest, APetOrderInForceTakesTheServersHpFromItsPetAndCountsIt)
{
    // Only the first two rows are in force: 30 - 12 leaves 18, and 5 - 12 stops at 0 instead of
    // going negative. The others each miss one condition (the pass, an HP need above 0, or the pet
    // on the map being the one asked for), and then the server's 12 is not taken either.
    struct Case {
        const char* what;
        std::string petOrder;  // index#stat kind#stat needed#HP needed
        bool pass;
        int hpBefore, php;
        int hpAfter;
        bool counted;
    } cases[] = {
        {"in force", "301#1#2#10", true, 30, 12, 18, true},
        {"more taken than the pet has: none left", "301#1#2#10", true, 5, 12, 0, true},
        {"not in force", "301#1#2#10", false, 30, 12, 30, false},
        {"no HP asked", "301#1#2#0", true, 30, 12, 30, false},
        {"another pet asked for", "302#1#2#10", true, 30, 12, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->setHP_Current(c.hpBefore);
        auto order = std::map<std::string, std::string>{
            {"npc_idx", std::to_string(kGuest)}, {"idx_1", "4"}, {"cnt_n", "1"}, {"pord", c.petOrder}};
        holdOrders({{1, order}});
        // The pass is stored in the guest's slot, so the order has to be held first.
        mgr->fnPetOrderPassSave(kGuest, c.pass);
        ASSERT_TRUE(pay(kGuest, "<STF CNT=\"2\" PHP=\"" + std::to_string(c.php) + "\"/>"));
        EXPECT_EQ(record->getHP_Current(), c.hpAfter);
        const std::vector<int> kinds = villageKinds();
        const bool petQuest = std::count(kinds.begin(), kinds.end(), kVillagePetOrder) == 1;
        EXPECT_EQ(petQuest, c.counted);
        // The pet-kind quest carries the sub-species, 8 for this pet, and not its table kind 101
        // or its index 301.
        EXPECT_EQ(std::count(village3.begin(), village3.end(), Village{kVillagePetKind, kCatASubSpecies, 0}),
                  c.counted ? 1 : 0);
        EXPECT_EQ(dailyWith(kDailyPetOrder, 1), c.counted);
        // The HP the order asked for, not the HP the server took.
        EXPECT_EQ(dailyWith(kDailyPetHp, 10), c.counted);
    }
}

// --- the goods -----------------------------------------------------------------------------------

TEST_F(PayEffectsTest, EveryItemLeavesStorageByTheCountAndTheSpecialItemByItsOwnCount)
{
    // The ordinary count applies to each goods and the special count to the special item alone: 2
    // of bread leaves 8 while 3 special cakes leave 7. Either an item of 0 or a count of 0
    // switches the special part off, so the cake stays at 10.
    struct Case {
        const char* what;
        std::map<std::string, std::string> order;
        int bread, cake;  // left of 10 each
    } cases[] = {
        {"two goods, two of each", {{"idx_1", "4"}, {"idx_2", "5"}, {"cnt_n", "2"}}, 8, 8},
        {"a special cake beside the bread", {{"idx_1", "4"}, {"cnt_n", "2"}, {"idx_5", "5"}, {"cnt_s", "3"}}, 8, 7},
        {"a special item of none", {{"idx_1", "4"}, {"cnt_n", "1"}, {"idx_5", "0"}, {"cnt_s", "3"}}, 9, 10},
        {"a special count of none", {{"idx_1", "4"}, {"cnt_n", "1"}, {"idx_5", "5"}, {"cnt_s", "0"}}, 9, 10},
    };
    // The reference is not const because the guest number is written into the row's order below.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Payments really take goods, so each row adds back what is missing, such as 2 after a row
        // that left 8.
        storage->AddStorage_Obj(goods(kBread), 10 - stored(kBread), false);
        storage->AddStorage_Obj(goods(kCake), 10 - stored(kCake), false);
        ASSERT_EQ(stored(kBread), 10);
        ASSERT_EQ(stored(kCake), 10);
        c.order["npc_idx"] = std::to_string(kGuest);
        holdOrders({{1, c.order}});
        ASSERT_TRUE(pay(kGuest, "<STF CNT=\"1\"/>"));
        EXPECT_EQ(stored(kBread), c.bread);
        EXPECT_EQ(stored(kCake), c.cake);
    }
}

// --- the VIP's hooks and card ------------------------------------------------------------------------

TEST_F(PayEffectsTest, APaidVipSpecialOrderCountsItsVillageQuestsInOrderWithTheVipAndItsNewLevel)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    ASSERT_NE(tables, nullptr);
    // The level limits come from the game's table, so the test follows it if the experience steps
    // change.
    const int e2 = tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(2);
    const int e3 = tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(3);
    // The guest starts exactly at level 2, and the answer's NF brings the experience for level 3.
    // The friend-level quest must therefore report 3, the level after payment.
    windows->npc(1).friendlyExp = static_cast<uint32_t>(e2);
    windows->npc(1).friendlyLevel = 2;
    ASSERT_NE(seat(kRosa, 0), nullptr);
    holdOrders({{1, {{"npc_idx", std::to_string(kRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}, {"idx_5", "5"},
                     {"cnt_s", "1"}, {"gold_s", "20"}, {"exp_s", "3"}}}});
    ASSERT_TRUE(pay(kRosa, "<CafeOrder CN=\"2\" CC=\"3\"/><STF CNT=\"1\" NF=\"" + std::to_string(e3) + "\"/>"));
    // Each entry holds the quest kind, the VIP number 1 and a second value, which only the
    // friend-level quest uses here. The sequence is part of the expectation.
    const std::vector<Village> expected = {
        {kVillageOrder, 1, 0},  {kVillageOrderRated, 1, 0}, {kVillageOrderAny, 1, 0},
        {kVillageVip, 1, 0},    {kVillageVipOrder, 1, 0},   {kVillageFriendLevel, 1, 3},
        {kVillageSpecial, 1, 0},
    };
    // Storage counts quests of its own as the goods leave; only the order's kinds are compared.
    std::vector<Village> ordered;
    // Filtering goes by kind alone, so a repeated call or one with wrong arguments stays in the
    // list and fails the comparison.
    for (const Village& v : village3)
        if (std::any_of(expected.begin(), expected.end(), [&](const Village& e) { return std::get<0>(e) == std::get<0>(v); }))
            ordered.push_back(v);
    EXPECT_EQ(ordered, expected);
    EXPECT_TRUE(dailyWith(kDailySpecial, 1)) << "special experience was paid";
    // VIP 1 and card kind 2, counted from 0, with the answer's count.
    EXPECT_EQ(cards, (std::vector<std::tuple<int, int, int>>{{0, 1, 3}}));
}

TEST_F(PayEffectsTest, OnlyASpecialOrderOfAVipWithACardKindCreditsACard)
{
    // Gold or experience alone is enough to make the order special. The card needs more: a VIP
    // guest and a card kind above 0. An ordinary guest's special part therefore still counts its
    // quest but credits nothing.
    struct Case {
        const char* what;
        int guest;
        std::string cardKind;
        std::string specialGold, specialExp;
        bool special;  // village quest 85
        bool credited;
    } cases[] = {
        {"special gold, card kind 2", kRosa, "2", "20", "0", true, true},
        {"special experience only", kRosa, "2", "0", "3", true, true},
        {"card kind 0", kRosa, "0", "20", "3", true, false},
        {"a negative card kind", kRosa, "-1", "20", "3", true, false},
        {"no special part", kRosa, "2", "0", "0", false, false},
        {"an ordinary guest's special part", kGuest, "2", "20", "3", true, false},
    };
    ASSERT_NE(seat(kRosa, 0), nullptr);
    ASSERT_NE(seat(kGuest, 1), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdOrders({{1, {{"npc_idx", std::to_string(c.guest)}, {"idx_1", "4"}, {"cnt_n", "1"},
                         {"gold_s", c.specialGold}, {"exp_s", c.specialExp}}}});
        ASSERT_TRUE(pay(c.guest, "<CafeOrder CN=\"" + c.cardKind + "\" CC=\"3\"/><STF CNT=\"2\"/>"));
        const std::vector<int> kinds = villageKinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kVillageSpecial), c.special ? 1 : 0);
        EXPECT_EQ(cards.size(), c.credited ? 1u : 0u);
        // Card and mode are counted from 0 while the answer counts from 1, so a kind of 0 or -1
        // that slipped through would show up here as a negative number.
        for (const auto& [card, mode, count] : cards) {
            EXPECT_GE(card, 0);
            EXPECT_GE(mode, 0);
        }
    }
}

// --- the special order's pet --------------------------------------------------------------------------

// The rising numbers and texts the answer puts on the pet, and whether each is showing yet.
struct Pops {
    int numbers = 0, shownNumbers = 0, texts = 0;
};

TEST_F(PayEffectsTest, ASpecialOrdersAnswerRaisesThePetsNumbersAndPopsItsExperience)
{
    // A known text for id 644 lets the counter below recognise the label by its string.
    useTexts("644,no experience\n");
    // Experience above ten is split: 15 shows 10 at once and a second number for the remaining 5
    // later, so two exist from the start but only one is visible. A PLv of 0 or 4 does not lower a
    // pet at level 5, while 6 raises it.
    struct Case {
        const char* what;
        int pexp, level;
        int plv;
        int levelAfter;
        Pops atOnce;       // right after the answer
        Pops afterASecond; // 0.9 s on
    } cases[] = {
        {"no experience: a zero and the text", 0, 5, 0, 5, {1, 1, 1}, {1, 1, 1}},
        {"no experience at level 100: no text", 0, 100, 0, 100, {1, 1, 0}, {1, 1, 0}},
        {"within ten: one number", 7, 5, 5, 5, {1, 1, 0}, {1, 1, 0}},
        {"above ten: ten, then the rest", 15, 5, 6, 6, {2, 1, 0}, {2, 2, 0}},
        {"a lower level stays", 3, 5, 4, 5, {1, 1, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers and labels are children of the pet, so those of the row before must go or they
        // would be counted again.
        pet->removeAllChildrenWithCleanup(true);
        record->setLevel(c.level);
        record->setBonusStat(0);
        // The order sits in slot 2 because the answer names slot_idx 2 for its special part.
        holdOrders({{2, {{"npc_idx", std::to_string(kRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}}}});
        const std::string answer =
            rslt("1", "<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" slot_idx=\"2\"/><CafeOrder PExp=\"" +
                          std::to_string(c.pexp) + "\" PRate=\"40\" BS=\"7\" PLv=\"" + std::to_string(c.plv) + "\"/>");
        ASSERT_TRUE(mgr->readserverscript_createSpeacialOrder(answer.c_str(), pet.get()));
        EXPECT_EQ(slot(2).specialItem, 6);
        EXPECT_EQ(record->getBonusStat(), 7);
        EXPECT_EQ(record->getLevel(), c.levelAfter);

        // Each call moves the clock on before it counts, so the calls add up: 0.1 s, then 0.8 s
        // more for 0.9 s in all. Swapping them would change what is seen.
        const auto count = [&](double after) {
            Pops pops;
            engine::Director::instance().mainLoop(static_cast<float>(after));
            for (engine::Node* child : pet->getChildren()) {
                if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                    if (label->getString() == "no experience")
                        ++pops.texts;
                } else if (dynamic_cast<CZQBaseSprite*>(child) && child->getTag() != 0 && child->numberOfRunningActions() > 0) {
                    // A number still waiting for its turn is counted here as long as its actions
                    // run, and visibility is counted apart from it.
                    ++pops.numbers;
                    if (child->isVisible())
                        ++pops.shownNumbers;
                }
            }
            return pops;
        };
        const Pops first = count(0.1);
        EXPECT_EQ(first.numbers, c.atOnce.numbers);
        EXPECT_EQ(first.shownNumbers, c.atOnce.shownNumbers);
        EXPECT_EQ(first.texts, c.atOnce.texts);
        const Pops later = count(0.8);
        EXPECT_EQ(later.numbers, c.afterASecond.numbers);
        EXPECT_EQ(later.shownNumbers, c.afterASecond.shownNumbers);
        EXPECT_EQ(later.texts, c.afterASecond.texts);
    }
}

TEST_F(PayEffectsTest, ASpecialOrderAnswerWithoutThePetsNodeWritesOnlyTheSpecialPart)
{
    record->setLevel(5);
    // Neither 2 nor level 5 is a default the reader might write by itself, so keeping both shows
    // that the pet was left alone.
    record->setBonusStat(2);
    holdOrders({{2, {{"npc_idx", std::to_string(kRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}}}});
    // The pet is passed in, but this answer has no CafeOrder node to take its values from.
    const std::string answer = rslt("1", "<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" slot_idx=\"2\"/>");
    ASSERT_TRUE(mgr->readserverscript_createSpeacialOrder(answer.c_str(), pet.get()));
    EXPECT_EQ(slot(2).specialItem, 6);
    EXPECT_EQ(record->getBonusStat(), 2);
    EXPECT_EQ(record->getLevel(), 5);
    // Without its special node the answer writes nothing at all.
    holdOrders({{2, {{"npc_idx", std::to_string(kRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}}}});
    EXPECT_FALSE(mgr->readserverscript_createSpeacialOrder(rslt("1", "<CafeOrder BS=\"9\" PLv=\"8\"/>").c_str(),
                                                           pet.get()));
    EXPECT_EQ(slot(2).specialItem, 0);
    EXPECT_EQ(record->getBonusStat(), 2);
    EXPECT_EQ(record->getLevel(), 5);
}

} // namespace
} // namespace ordertest

namespace ordertest {
namespace {

// The pet's gauge rate is a number the server sends: one that is no number is read as no rate (the
// gauge and the pet's rate stay), one beyond the gauge fills it, and the rest of the answer counts.
TEST_F(PayEffectsTest, ASpecialOrdersGaugeRateThatIsNoNumberIsNoRate)
{
    // The value nan and the hugely negative rate keep the 10 set before, 1e300 ends at 255, the
    // top of the gauge, and 40 shows that an ordinary rate still gets through.
    struct Case {
        const char* rate;
        int after;  // the pet's rate, 10 before
    } cases[] = {{"nan", 10}, {"-1e300", 10}, {"1e300", 255}, {"40", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        record->setBonusStat(0);
        // Starting from 10 tells a rate left alone apart from one overwritten with 0.
        record->setRate(10);
        holdOrders({{2, {{"npc_idx", std::to_string(kRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}}}});
        const std::string answer = rslt("1", std::string("<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" slot_idx=\"2\"/>"
                                                         "<CafeOrder PExp=\"3\" BS=\"7\" PRate=\"") +
                                                 c.rate + "\"/>");
        ASSERT_TRUE(mgr->readserverscript_createSpeacialOrder(answer.c_str(), pet.get()));
        EXPECT_EQ(slot(2).specialItem, 6);
        // The bonus stat comes from the same node as the bad rate, so 7 here shows that the rate
        // did not stop the node from being read.
        EXPECT_EQ(record->getBonusStat(), 7);
        EXPECT_EQ(record->getRate(), c.after);
    }
}

} // namespace
} // namespace ordertest
