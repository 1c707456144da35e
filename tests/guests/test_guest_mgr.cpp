// The guest manager's tables and pool: the sample guest list and settings as read, the pool built
// from them, the reward getters, lookups by guest index and VIP number, and tables that are
// broken or empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GuestMgrFixture.h"

namespace {

using guestmgrtest::GuestMgrTest;
using guestmgrtest::kVipHale;
using guestmgrtest::kVipRosa;

// Builds a guest manager from table files and checks what it holds and answers. Most tests call
// build() on the sample files; those about broken or empty tables first write their own guest
// list, because build() is what reads it. Lookups are then made by guest index or by VIP number,
// two separate numberings that the manager's methods take in turn. The searches also depend on
// each pooled guest's state and chair, which the tests set directly.
constexpr const char* kListHeader =
    "Index,Sex,IsVip,Pants_Looks,Shirt_Looks,Face_Looks,Eye_Looks,Hair_Looks,Ear_Looks,Cap_Looks,Tail_Looks,"
    "Head_Looks,Ani_Looks,ReqLv,NameIndex\n";

TEST_F(GuestMgrTest, SampleListDropsRowZeroAndPoolsAllButTheGuestThatNeverComes)
{
    build();
    // A multiset ignores the list's order but still exposes a row that was read twice.
    std::multiset<int> listed;
    for (const GUEST_LIST& row : mgr->getGuestList())
        listed.insert(row.Index);
    EXPECT_EQ(listed, (std::multiset<int>{1, 2, 3, 4, 5, 6, 21, 22, 25}));
    EXPECT_EQ(mgr->getGuest_List(0), nullptr);
    ASSERT_NE(mgr->getGuest_List(25), nullptr);

    // One actor per row in list order, except guest 25.
    std::vector<int> expected;
    for (const GUEST_LIST& row : mgr->getGuestList())
        if (row.Index != CZQGuestMgr::kNeverComes)
            expected.push_back(row.Index);
    EXPECT_EQ(poolIndices(), expected);
    // The counter matches the number of rows, not of actors: with nine rows and guest 25 left out,
    // it stands at 9 while the pool holds 8.
    EXPECT_EQ(mgr->getPoolIndex(), mgr->getGuestList().size());
    // Pooled guests wait unused and off the map, so none has a parent until it is let in.
    for (const auto& guest : mgr->getGuestPool()) {
        EXPECT_FALSE(guest->getUsed()) << int(guest->getGuestIndex());
        EXPECT_EQ(guest->getParent(), nullptr) << int(guest->getGuestIndex());
    }
}

TEST_F(GuestMgrTest, PooledActorsCarryTheirRows)
{
    build();
    struct Expect {
        int index;
        int vip;
        bool sex;
        int reqLv;
        std::vector<std::pair<uint16_t, uint16_t>> looks;  // part, look
    };
    // Just the parts named here are compared. A part missing from a row, such as 5 for guest 5, is
    // not claimed to be empty.
    const std::vector<Expect> cases = {
        {1, 0, false, 1, {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {8, 6}}},
        {2, 0, true, 1, {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 0}, {8, 7}}},
        {5, 0, false, 20, {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {8, 6}}},
        {kVipRosa, 1, true, 1, {{0, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 0}, {8, 8}}},
        {kVipHale, 2, false, 10, {{0, 3}, {4, 3}, {5, 1}, {8, 8}}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.index);
        CZQGuest* guest = pooled(c.index);
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->getVipNumber(), c.vip);
        EXPECT_EQ(guest->getSex(), c.sex);
        EXPECT_EQ(guest->getReqLv(), c.reqLv);
        for (const auto& [part, look] : c.looks)
            EXPECT_EQ(guest->GetLooks(part), look) << "part " << part;
    }
    // Only VIPs carry a name label; an ordinary guest has none.
    ASSERT_NE(pooled(kVipRosa)->getNameLabel(), nullptr);
    EXPECT_EQ(pooled(1)->getNameLabel(), nullptr);
}

TEST_F(GuestMgrTest, SampleSettingsAndTimetable)
{
    build();
    // The entry times keep the order of the file, which the index below steps through from 0.
    EXPECT_EQ(mgr->getEnterSeconds(), (std::vector<uint8_t>{5, 12, 20, 9}));
    EXPECT_EQ(mgr->getEnterIndex(), 0);
    EXPECT_EQ(mgr->getratingWait(), 10);
    EXPECT_EQ(mgr->getdrinkWait(), 15);
    EXPECT_EQ(mgr->getmatchWait(), 20);
    EXPECT_EQ(mgr->getsnackWait(), 20);
    EXPECT_EQ(mgr->gettableRewardGold(), 30);
    EXPECT_EQ(mgr->gettableRewardExp(), 5);
    EXPECT_EQ(mgr->getsnackRewardGold(), 20);
    EXPECT_EQ(mgr->getsnackRewardExp(), 3);
    EXPECT_TRUE(mgr->getTouchNPC());
    EXPECT_FALSE(mgr->getenterCounterGuest());
    EXPECT_FALSE(mgr->getAlreadyIndicate());
}

TEST_F(GuestMgrTest, RewardGettersByIndexAndTable)
{
    build();
    struct Case {
        int index;
        bool vip;
        int gold;
        int exp;  // the fraction is cut
    };
    // In the filled rows the experience equals a quarter of the gold with the fraction cut: 10
    // gives 2, 30 gives 7. An index outside 0 to 2 yields 0 for both rewards, on the negative side
    // too.
    const Case cases[] = {
        {0, false, 10, 2}, {1, false, 20, 5}, {2, false, 40, 10},
        {0, true, 30, 7},  {1, true, 60, 15}, {2, true, 120, 30},
        // The file's fourth VIP reward has no place: it is ignored, not written past the table.
        {3, true, 0, 0},   {3, false, 0, 0},  {-1, false, 0, 0}, {-1, true, 0, 0}, {200, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.vip ? " vip" : ""));
        EXPECT_EQ(mgr->getRewardGold(c.index, c.vip), c.gold);
        EXPECT_EQ(mgr->getRewardExp(c.index, c.vip), c.exp);
    }
}

TEST_F(GuestMgrTest, LookupsByGuestIndexAndVipNumber)
{
    build();
    EXPECT_EQ(mgr->getGuestName_At_GuestIndex(kVipRosa), "Rosa");
    EXPECT_EQ(mgr->getGuestName_At_GuestIndex(3), "");
    EXPECT_EQ(mgr->getGuestName_At_GuestIndex(99), "");
    EXPECT_EQ(mgr->getGuestFrame_AtIndex(kVipHale), 2);
    // 0 is the answer for a listed guest that is no VIP, while 100 marks an index the list does
    // not hold, so callers can tell the two apart.
    EXPECT_EQ(mgr->getGuestFrame_AtIndex(3), 0);
    EXPECT_EQ(mgr->getGuestFrame_AtIndex(99), 100);
    EXPECT_EQ(mgr->getVipIndex_At_GuestIndex(kVipRosa), 1);
    // An unknown guest gives 0, the same number ordinary guests carry, so 0 does not prove that
    // the guest exists.
    EXPECT_EQ(mgr->getVipIndex_At_GuestIndex(99), 0);
    // This lookup returns a pointer, null for a number nobody has, so it must be checked before it
    // is read; the lookups by guest index return an empty string instead.
    ASSERT_NE(mgr->getName_At_GuestVipIndex(2), nullptr);
    EXPECT_EQ(*mgr->getName_At_GuestVipIndex(2), "Hale");
    EXPECT_EQ(mgr->getName_At_GuestVipIndex(5), nullptr);
    // Despite its name this one goes by VIP number: 1 finds Rosa, who is VIP 1, whereas guest 1 is
    // an ordinary guest.
    EXPECT_EQ(mgr->getNpcName_At_GuestIndex(1), "Rosa");
    EXPECT_EQ(mgr->getNpcName_At_GuestIndex(5), "");
    ASSERT_NE(mgr->fnFindVIPIndex(2), nullptr);
    EXPECT_EQ(mgr->fnFindVIPIndex(2)->getGuestIndex(), kVipHale);
    EXPECT_EQ(mgr->fnFindVIPIndex(7), nullptr);
}

TEST_F(GuestMgrTest, SearchesByStateAndChair)
{
    build();
    CZQGuest* guest = pooled(3);
    ASSERT_NE(guest, nullptr);
    struct Case {
        uint8_t state;
        bool seated;    // SerchGuest_atGuestIndex: state 4 or 5
        bool entering;  // SerchGuestEnter_atGuestIndex: 1, 2, 3, 4 or 11
    };
    // GUEST_SEATED is the one state both searches accept. Once the guest eats it no longer counts
    // as entering, and idle, leaving or gone guests are found by neither.
    const Case cases[] = {
        {GUEST_IDLE, false, false},    {GUEST_ENTERED, false, true},  {GUEST_TO_CHAIR, false, true},
        {GUEST_TO_COUNTER, false, true}, {GUEST_SEATED, true, true},  {GUEST_EATING, true, false},
        {GUEST_TO_DOOR, false, false}, {GUEST_STREET, false, true},   {GUEST_LEFT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        guest->setState(c.state);
        EXPECT_EQ(mgr->SerchGuest_atGuestIndex(3), c.seated ? guest : nullptr);
        EXPECT_EQ(mgr->SerchGuestEnter_atGuestIndex(3, true), c.entering ? guest : nullptr);
    }
    // Holding a chair counts as entering whatever the state; by VIP number the ordinary guest is 0.
    guest->setState(GUEST_LEFT);
    guest->setSitChair(chairs[0].get());
    EXPECT_EQ(mgr->SerchGuestEnter_atGuestIndex(3, true), guest);
    guest->setSitChair(nullptr);
    pooled(kVipHale)->setState(GUEST_TO_CHAIR);
    // The flag picks the numbering. With false, 2 is Hale's VIP number; with true, it is guest 2,
    // who is not on the way in, so nothing is found.
    EXPECT_EQ(mgr->SerchGuestEnter_atGuestIndex(2, false), pooled(kVipHale));
    EXPECT_EQ(mgr->SerchGuestEnter_atGuestIndex(2, true), nullptr);
}

TEST_F(GuestMgrTest, SharedIsTheNewestLiveManager)
{
    EXPECT_EQ(CZQGuestMgr::shared(), nullptr);
    engine::RefPtr<CZQGuestMgr> first(new CZQGuestMgr());
    // The RefPtr holds a reference of its own, so the one from new is given up here. Otherwise
    // clearing the RefPtr below would not destroy the manager.
    first->release();
    EXPECT_EQ(CZQGuestMgr::shared(), first.get());
    build();
    EXPECT_EQ(CZQGuestMgr::shared(), mgr.get());
    // An older one going away leaves the newest in place.
    first = nullptr;
    EXPECT_EQ(CZQGuestMgr::shared(), mgr.get());
    mgr = nullptr;
    EXPECT_EQ(CZQGuestMgr::shared(), nullptr);
}

TEST_F(GuestMgrTest, VipNumberAboveEightDropsTheRow)
{
    // The third column carries the VIP number itself, not just a yes or no. Guest 7 has 9 and is
    // dropped; guest 8 has 8, the highest allowed, and stays.
    writeTable("Data/GuestList.csv", std::string(kListHeader) +
                                         "1,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n"
                                         "7,0,9,1,1,1,0,1,0,0,0,6,0,1,7601\n"
                                         "8,0,8,1,1,1,0,1,0,0,0,6,0,1,7602\n");
    build();
    std::vector<int> listed;
    for (const GUEST_LIST& row : mgr->getGuestList())
        listed.push_back(row.Index);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int>{1, 8}));
    EXPECT_EQ(mgr->fnFindVIPIndex(9), nullptr);
    ASSERT_NE(mgr->fnFindVIPIndex(8), nullptr);
}

TEST_F(GuestMgrTest, ListWithoutRowsBuildsNoGuestAndLetsNoneIn)
{
    writeTable("Data/GuestList.csv", kListHeader);
    build();
    EXPECT_TRUE(mgr->getGuestList().empty());
    EXPECT_TRUE(mgr->getGuestPool().empty());
    mgr->Suffle_GuestList();
    // Each tick of 30 is longer than the largest entry time of the sample timetable, 20, so ten of
    // them would have let a guest in had there been one.
    for (int i = 0; i < 10; ++i)
        mgr->tick(30);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getAbleGuestFromArray(), nullptr);
}

TEST_F(GuestMgrTest, UnreadableListShowsTheFailureBox)
{
    // The header has Number where the Index column belongs, which makes the list unreadable rather
    // than merely empty.
    writeTable("Data/GuestList.csv", "Number,Sex\n1,0\n");
    build();
    EXPECT_TRUE(mgr->getGuestList().empty());
    const auto& shown = engine::AlertBox::shown();
    const engine::AlertBox::Alert failure{" --Guest CSV Read Fail--", "CSV Read Fail"};
    // The count must be exactly 1, so a failure reported twice breaks the test as well as one not
    // reported.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), failure), 1);
}

TEST_F(GuestMgrTest, MissingSettingsLeaveTheTimetableEmpty)
{
    // The capture has to exist before the read whose message it is to catch.
    testsupport::LogCapture log;
    build();
    EXPECT_FALSE(mgr->ReadScriptInfo("Data/NoGuestData.xml"));
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/NoGuestData.xml"));
    // The timetable read before stays.
    EXPECT_EQ(mgr->getEnterSeconds().size(), 4u);
}

} // namespace
