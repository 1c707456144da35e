/*
 * Checks the four favour lists of the shared manager, from the table that lays them out to the
 * loads that refresh them. The table fixes the entries of each kind, a server answer rewrites
 * their values, and the checks, names and counts are then read from them. An entry's state is 0
 * without a request, 1 while one is open, and otherwise the cafe of the friend who did the favour.
 * The fixture's place and target values must be set before the answer or check that depends on
 * them. Loading takes a blocking road, or an asynchronous one that passes a gate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FavourFixture.h"
#include "support/AnswerWait.h"

namespace {

using favourtest::FavourTest;
using favourtest::kOwnCafe;

// Reduces a list to its types in order, so one comparison checks the size, the order and the
// repeats of a list together.
std::vector<int> typesOf(const std::vector<tagFAVORINFOCELL>& list)
{
    std::vector<int> out;
    for (const tagFAVORINFOCELL& c : list)
        out.push_back(c.type);
    return out;
}

TEST_F(FavourTest, TableGivesOneEntryPerTypeAndThreePerBuildingType)
{
    EXPECT_EQ(typesOf(favours().list(0)), (std::vector<int>{6, 8, 29, 30}));
    EXPECT_EQ(typesOf(favours().list(1)), (std::vector<int>{12, 12, 12, 62, 62, 62, 63, 63, 63, 68, 68, 68}));
    EXPECT_EQ(typesOf(favours().list(2)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(typesOf(favours().list(3)), (std::vector<int>{2, 6, 8}));
    EXPECT_TRUE(favours().fnCheckGetFavor(0, 8));
    EXPECT_FALSE(favours().fnCheckGetFavor(0, 7));
    EXPECT_TRUE(favours().fnCheckGetFavor(3, 6));
    EXPECT_FALSE(favours().fnCheckGetFavor(4, 6)) << "no fifth kind";
}

TEST_F(FavourTest, TableRefusesKindsOutsideTheFour)
{
    // Replaces the table by one with the kinds 4 and -1, just outside 0 to 3. Their rows are
    // dropped, while the valid row of kind 3 after them is still read.
    writeResource("Data/favor.xml", cafetest::enciphered("<FavorData><List Index=\"4\" Type=\"1\"/>"
                                                         "<List Index=\"-1\" Type=\"2\"/><List Index=\"3\" Type=\"9\"/>"
                                                         "</FavorData>"));
    // The table is read when a new manager is made, so the old one must go before the new file can
    // count.
    CZQFavorInfoAdmin::destroyShared();
    EXPECT_TRUE(favours().list(0).empty());
    EXPECT_EQ(typesOf(favours().list(3)), (std::vector<int>{9}));
}

TEST_F(FavourTest, AnswerFillsEntriesByKindFieldAndType)
{
    friendMap = false;
    favours().fnGetFavorFromServer_XML(
        answer("OC12_2=\"1003\" OO12_2=\"8123\" OT12_2=\"55\" OI12_2=\"7\" OC12_1=\"1\" IC8=\"1002\" IO8=\"9001\"",
               "<UserId C=\"1003\" U=\"acc3\" N=\"Hana\" AI=\"3015\"/><UserId C=\"1002\" U=\"acc2\" N=\"Jun\"/>")
            .c_str());
    const auto& buildings = favours().list(1);
    ASSERT_EQ(buildings.size(), 12u);
    EXPECT_EQ(buildings[0].state, 1u);
    EXPECT_EQ(buildings[1].state, 1003u);
    EXPECT_EQ(buildings[1].objectId, 8123u);
    EXPECT_EQ(buildings[1].time, 55u);
    EXPECT_EQ(buildings[1].amount, 7u);
    EXPECT_EQ(buildings[1].name, "Hana");
    EXPECT_EQ(buildings[1].looks[2], 15u) << "look code 3015 is look 15 of part 22";
    EXPECT_EQ(buildings[1].partIds[2], 22u);
    EXPECT_EQ(buildings[1].looks[0], 4u) << "parts not named keep their defaults";
    EXPECT_EQ(buildings[2].state, 0u);
    EXPECT_EQ(favours().fnGetFavorName(1, 8123), "Hana");
    EXPECT_EQ(favours().fnGetFavorAccountID(1, 8123), "acc3");
    EXPECT_EQ(favours().fnGetFavorName(0, 9001), "Jun");
    EXPECT_EQ(favours().fnGetFavorName(1, 9999), "");
    // Just OC12_1 is an open request. The states 1003 and 1002 are favours already done and do not
    // count.
    EXPECT_EQ(favours().fnFavorReqCount(), 1);
    EXPECT_EQ(faved, (std::vector<unsigned>{1002, 1003})) << "at home each favouring friend joins the help-me list, in list order";

    // A second answer rewrites every value, the lists keep their size.
    faved.clear();
    friendMap = true;
    favours().fnGetFavorFromServer_XML(answer("IC8=\"1\"", "<UserId C=\"1003\" U=\"acc3\" N=\"Hana\"/>").c_str());
    EXPECT_EQ(favours().list(1).size(), 12u);
    // The second answer does not name this entry, so its 1003 must fall back to 0 instead of
    // staying from the first.
    EXPECT_EQ(favours().list(1)[1].state, 0u);
    EXPECT_TRUE(faved.empty()) << "not in a friend's cafe";
}

TEST_F(FavourTest, CheckAnswersByPlaceEntryAndTarget)
{
    const struct {
        const char* what;
        bool friendMap;
        const char* favor;  // FAVOR attributes
        int kind;
        unsigned id;
        int durability = 0;
        uint8_t petState = 0;
        bool petOnMap = true;
        unsigned expected;
    } cases[] = {
        {.what = "home, open request", .friendMap = false, .favor = "IC8=\"1\"", .kind = 0, .id = 0, .expected = 0},
        {.what = "friend, open request", .friendMap = true, .favor = "IC8=\"1\"", .kind = 0, .id = 0, .expected = 1},
        {.what = "home, favour waits", .friendMap = false, .favor = "IC8=\"1003\"", .kind = 0, .id = 0, .expected = 1003},
        {.what = "friend, favour done", .friendMap = true, .favor = "IC8=\"1003\"", .kind = 0, .id = 0, .expected = 1003},
        {.what = "friend, durability 9", .friendMap = true, .favor = "", .kind = 0, .id = 0, .durability = 9, .expected = 0},
        {.what = "friend, durability 10", .friendMap = true, .favor = "", .kind = 0, .id = 0, .durability = 10, .expected = 1},
        {.what = "home, worn machine", .friendMap = false, .favor = "", .kind = 0, .id = 0, .durability = 10, .expected = 0},
        {.what = "friend, NPC VIP 2", .friendMap = true, .favor = "", .kind = 2, .id = 2, .expected = 0},
        {.what = "friend, NPC VIP 2 asked", .friendMap = true, .favor = "NC2=\"1\"", .kind = 2, .id = 2, .expected = 1},
        {.what = "friend, pet state 5", .friendMap = true, .favor = "", .kind = 3, .id = 7, .petState = 5, .expected = 0},
        {.what = "friend, pet state 5 asked", .friendMap = true, .favor = "PC8=\"1\"", .kind = 3, .id = 7, .petState = 5, .expected = 1},
        {.what = "friend, pet state 5 done", .friendMap = true, .favor = "PC8=\"1004\"", .kind = 3, .id = 7, .petState = 5, .expected = 1004},
        {.what = "friend, pet state 0", .friendMap = true, .favor = "", .kind = 3, .id = 7, .expected = 1},
        {.what = "friend, pet not on map", .friendMap = true, .favor = "PC8=\"1\"", .kind = 3, .id = 7, .petOnMap = false, .expected = 0},
        {.what = "friend, building without object", .friendMap = true, .favor = "", .kind = 1, .id = 5, .expected = 0},
        {.what = "friend, fifth kind", .friendMap = true, .favor = "IC8=\"1\"", .kind = 4, .id = 0, .expected = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The place is set before the answer is read, because filling the lists depends on it too.
        friendMap = c.friendMap;
        durability = c.durability;
        petOnMap = c.petOnMap;
        pet->getPetInfo()->setPetState(c.petState);
        favours().fnGetFavorFromServer_XML(answer(c.favor).c_str());
        EXPECT_EQ(check(c.kind, c.id, static_cast<int>(c.id)), c.expected);
    }
}

TEST_F(FavourTest, LoadingReportsWhatHappened)
{
    auto& link = socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer;
    // The built-in friend cafe has no favours: cleared, nothing sent.
    favours().fnGetFavorFromServer_XML(answer("IC8=\"1\"").c_str());
    // The answer before it left one open request, so the count of 0 shows that the lists were
    // really cleared.
    EXPECT_EQ(link(1, 0), 1);
    EXPECT_EQ(favours().fnFavorReqCount(), 0);
    EXPECT_EQ(sent(), 0u);

    // A friend's cafe the friend manager does not know: cleared and marked, nothing sent.
    favours().fnGetFavorFromServer_XML(answer("IC8=\"1\"").c_str());
    EXPECT_EQ(link(1009, 2), 1);
    EXPECT_TRUE(friendMap);
    EXPECT_EQ(favours().fnFavorReqCount(), 0);
    EXPECT_EQ(sent(), 0u);

    // Blocking: a result other than 1 is a failure and leaves the lists.
    friendMap = false;
    favours().fnGetFavorFromServer_XML(answer("IC8=\"1\"").c_str());
    // The refused answer names IC6. That entry must stay 0, and the earlier request of type 8 must
    // stay 1, so nothing of a failed answer gets into the lists.
    server.queueAnswer("friend/get_favors", "<RSLT Result=\"-1\" timestamp=\"1700000000\"><FAVOR IC6=\"1\"/></RSLT>");
    EXPECT_EQ(link(kOwnCafe, 0), 0);
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(server.requestsFor("friend/get_favors")[0].P, "1001");
    EXPECT_EQ(favours().list(0)[1].state, 1u);
    EXPECT_EQ(favours().list(0)[0].state, 0u);

    server.queueAnswer("friend/get_favors", answer("IC6=\"1\" NC3=\"1\""));
    EXPECT_EQ(link(1002, 2), 1);
    EXPECT_EQ(server.requestsFor("friend/get_favors").back().P, "1002");
    EXPECT_EQ(favours().fnFavorReqCount(), 2);
    EXPECT_TRUE(gates.empty()) << "the blocking road passes no gate";

    // Asynchronous: a refused gate sends nothing, clears the refresh mark and says so.
    gateOpen = false;
    // The mark is set first, so that finding it cleared afterwards shows the work of the refused
    // gate.
    favours().setRefreshMark(true);
    EXPECT_EQ(link(kOwnCafe, 1), 0);
    EXPECT_FALSE(favours().getRefreshMark());
    EXPECT_EQ(gates, (std::vector<std::string>{"CZQFavorInfoAdmin:203"}));
    EXPECT_EQ(sent(), 2u);
}

TEST_F(FavourTest, AsynchronousAnswerRemarksTargetsOnlyWhenAsked)
{
    int remarks = 0;
    // Counts the calls that mark the targets on the map again. A call must come just when the
    // answer succeeded and the refresh mark was set.
    cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor.link([&](bool) { ++remarks; });
    const struct {
        const char* what;
        const char* result;
        bool refresh;
        int requests;  // open requests after the answer
        int remarks;
    } cases[] = {
        {"refused, marked", "-2", true, 0, 0},
        {"lost, marked", nullptr, true, 0, 0},
        {"done, marked", "1", true, 1, 1},
        {"done, unmarked", "1", false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists start empty in each case, so a count of 1 can come from this answer's NC1
        // alone and a failed load shows 0.
        favours().fnDataInit();
        remarks = 0;
        favours().setRefreshMark(c.refresh);
        if (c.result)
            server.queueAnswer("friend/get_favors", std::string("<RSLT Result=\"") + c.result +
                                                        "\" timestamp=\"1700000000\"><FAVOR NC1=\"1\"/></RSLT>");
        else
            server.setFault("friend/get_favors", testserver::Fault::closedWithoutAnswer());
        // The server's log grows over the cases, so the wait is for one request more than were
        // there before.
        const std::size_t before = sent();
        ASSERT_EQ(socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(kOwnCafe, 1), 1);
        ASSERT_TRUE(answerwait::answered(server, "friend/get_favors", before + 1));
        EXPECT_EQ(favours().fnFavorReqCount(), c.requests);
        EXPECT_EQ(remarks, c.remarks);
        EXPECT_FALSE(favours().getRefreshMark()) << "cleared after every answer";
    }
}

} // namespace
