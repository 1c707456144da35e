// The guest manager's VIP side: the queue of opened NPCs, the VIP names and numbers, and the
// seated VIP who can take a special order.
#include "NpcRecordsFixture.h"

#include "cafe/CSNGCatInnerTableObj.h"
#include "guests/CZQGuest.h"

namespace npctest {
namespace {

using VipCalls = NpcTest;

TEST_F(VipCalls, AnOpenedNpcJoinsTheQueueOnce)
{
    // The queue is emptied first so that the expected list holds just the numbers opened here.
    mgr->calledVips().clear();
    // The list mixes repeats with numbers on both sides of the range: 0, 9 and -1 are refused, the
    // later 3s are dropped, and 8 and 1 are taken as its ends. What remains keeps the order of
    // opening: 3, 5, 8, 1.
    for (int vip : {3, 3, 0, 9, -1, 5, 3, 8, 1})
        mgr->fnOpenNPCVip(vip);
    EXPECT_EQ(mgr->calledVips(), (std::vector<int32_t>{3, 5, 8, 1}));
    ASSERT_FALSE(mgr->calledVips().empty());
    EXPECT_EQ(mgr->calledVips().back(), 1) << "the pick takes the newest first";
}

TEST_F(VipCalls, GoodsKindsNameTheirVips)
{
    // The kinds do not follow the VIP numbers, so each pair is written out. 16 and 25 lie just
    // outside the range and give 0, and -21 gives 0 too, so the sign is not dropped.
    const std::vector<std::pair<int, int>> kinds = {{17, 4}, {18, 2}, {19, 6}, {20, 5}, {21, 3}, {22, 1},
                                                    {23, 7}, {24, 8}, {16, 0}, {25, 0}, {0, 0}, {-21, 0}};
    for (const auto& [kind, vip] : kinds)
        EXPECT_EQ(CZQGuestMgr::fnGetVIPNum(kind), vip) << "kind " << kind;
}

TEST_F(VipCalls, VipNamesComeFromTheirTexts)
{
    // VIPs 1 to 7 use text 13110 plus their number, but VIP 8 uses 13126. The texts "before" and
    // "after" sit where the plain sum would lead for 0 and 8, so a wrong range would show up as
    // one of them.
    useTexts("13110,before\n13111,V1\n13112,V2\n13113,V3\n13114,V4\n13115,V5\n13116,V6\n13117,V7\n13118,after\n"
             "13126,V8\n");
    std::vector<std::string> names;
    for (int vip = 0; vip <= 9; ++vip)
        names.push_back(mgr->fnGetVIPName(vip));
    EXPECT_EQ(names, (std::vector<std::string>{"", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", ""}));
}

class VipMatch : public NpcTest {
protected:
    void SetUp() override
    {
        NpcTest::SetUp();
        if (HasFatalFailure())
            return;
        table = engine::RefPtr<CSNGCatInnerTableObj>(new CSNGCatInnerTableObj());
        // The RefPtr holds a reference of its own, so the one from `new` is given up and the table
        // is freed when the pointer is cleared.
        table->release();
        chairs[0]->setdependencyTable(table.get());
        chairs[1]->setdependencyTable(table.get());
    }
    void TearDown() override
    {
        // The chairs are still missing if the base SetUp failed. Otherwise they let go of the
        // table before it is freed, so none is left pointing at it.
        if (!chairs.empty()) {
            chairs[0]->setdependencyTable(nullptr);
            chairs[1]->setdependencyTable(nullptr);
        }
        table = nullptr;
        NpcTest::TearDown();
    }

    engine::RefPtr<CSNGCatInnerTableObj> table;
};

TEST_F(VipMatch, ASeatedVipWithAPlainOrderAtAFreeTableCanTakeASpecialOrder)
{
    using Order = std::map<std::string, std::string>;
    const Order plain = {{"npc_idx", std::to_string(guestmgrtest::kVipRosa)}, {"idx_1", "4"}, {"cnt_n", "1"}};
    Order special = plain;
    // The special order differs from the plain one by its idx_5 entry alone, so that entry is what
    // rules the guest out.
    special["idx_5"] = "5";
    // This order names guest 3 as its owner, so the last case fails on the kind of guest and not
    // on a missing order.
    const Order ordinary = {{"npc_idx", "3"}, {"idx_1", "4"}, {"cnt_n", "1"}};
    struct Case {
        const char* what;
        int guest;          // the pooled guest seated
        uint8_t state;
        Order order;        // slot 1; empty: none
        bool tableMatching;
        bool chairTable;
        int found;
    } cases[] = {
        {"seated", guestmgrtest::kVipRosa, GUEST_SEATED, plain, false, true, guestmgrtest::kVipRosa},
        {"eating", guestmgrtest::kVipRosa, GUEST_EATING, plain, false, true, guestmgrtest::kVipRosa},
        {"still walking", guestmgrtest::kVipRosa, GUEST_TO_CHAIR, plain, false, true, 0},
        {"no order", guestmgrtest::kVipRosa, GUEST_SEATED, {}, false, true, 0},
        {"a special order already", guestmgrtest::kVipRosa, GUEST_SEATED, special, false, true, 0},
        {"the table is matching", guestmgrtest::kVipRosa, GUEST_SEATED, plain, true, true, 0},
        {"a chair without a table", guestmgrtest::kVipRosa, GUEST_SEATED, plain, false, false, 0},
        {"an ordinary guest", 3, GUEST_SEATED, ordinary, false, true, 0},
    };
    // Each case that finds nobody changes one condition of the "seated" case, so a 0 can be traced
    // to that condition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, Order> slots;
        if (!c.order.empty())
            slots[1] = c.order;
        holdOrders(slots);
        CZQGuest* guest = seat(c.guest, 0);
        ASSERT_NE(guest, nullptr);
        guest->setState(c.state);
        table->setMatching(c.tableMatching);
        chairs[0]->setdependencyTable(c.chairTable ? table.get() : nullptr);
        EXPECT_EQ(mgr->findGuest_AbleVipMatchGuest(), c.found);
        // Guest and chair serve every case, so both are freed here; otherwise the next seating
        // would meet a taken chair. The table needs no reset, as each pass sets its matching state
        // and its link to the chair.
        guest->setState(GUEST_IDLE);
        guest->setSitChair(nullptr);
        chairs[0]->setUsed(false);
    }
}

} // namespace
} // namespace npctest
