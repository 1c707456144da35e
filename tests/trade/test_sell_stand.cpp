// The sell stand window against the local game server: a stand answer's listings (the computer
// buyer's day, lock codes, the not-for-sale table, buyer looks, computer goods bought out), the
// slot states of the own, a friend's and the computer stand, and the listing, buying and
// collecting commands with what a failed answer puts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cafe/CSNGCatInnerObjMgr.h"
#include "engine/platform/RecordingJavaSide.h"
#include "guests/GuestWindowGround.h"
#include "cafe/CafeApi.h"
#include "data/ObjData.h"
#include "net/AnswerDocument.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "server/CafeState.h"
#include "support/AnswerWait.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/CSellStandItemsWnd.h"
#include "trade/CSlot.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGAddWnd_Sell.h"
#include "trade/CSNGAddWnd_Stroage.h"
#include "trade/CSNGPopUp_SellStandWnd.h"
#include "trade/CSNGCatalogueWnd.h"
#include "trade/VAZCalculator.h"
#include "ui/CSNGMessageBox.h"
#include "ui/UiApi.h"
#include "trade/TradeFixture.h"
#include "guests/CZQAvataPhoto.h"
#include "player/CSNGUser.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "trade/TradeApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/WorldApi.h"

namespace {

using cafetest::row;
using W = CSNGSellStandWnd;

// Every time in the tests is counted from this one clock value, which SetUp also puts into the
// client's ServerTime. That is what makes an edge such as 86399 against 86400 seconds exact: no
// real time passes between building an answer and reading it.
constexpr uint32_t kNow = testsupport::kServedClock;

// The own and a friend's stand answers: listings made `age` seconds ago.
std::string listing(int slot, int subtype, int frame, uint32_t age, const char* code = "", long buyer = 0,
                    const char* looks = "")
{
    // Type 9, count 2 and price 40 are fixed, so expectations such as "2 x" and "40" come from
    // here. A non-zero buyer also fills BYN with SnVu, the Base64 form of "Jun". CT is the moment
    // of listing: age 600 gives kNow - 600.
    return "<SellStand SL=\"" + std::to_string(slot) + "\" T=\"9\" S=\"" + std::to_string(subtype) + "\" F=\"" +
           std::to_string(frame) + "\" CNT=\"2\" PRICE=\"40\" PW=\"" + code + "\" AD=\"0\" AI=\"" + looks +
           "\" BYN=\"" + (buyer ? "SnVu" : "") + "\" BYU=\"\" CT=\"" + std::to_string(kNow - age) + "\" BY=\"" +
           std::to_string(buyer) + "\" />";
}

// Base of the stand tests. It installs the window, pins the clock and records what the window
// reports to the quest, map and Java sides. Tests drive the window in two ways: read() hands it an
// answer directly, while the command helpers go through the local server and wait for its answer.
class SellStandTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one would
        // carry on with a half-built fixture. The derived fixtures repeat the same check for the
        // same reason.
        if (HasFatalFailure())
            return;
        // Milk (9/1/1, index 2), sugar (9/1/2, index 3), cake (9/4/1, a product, on the
        // not-for-sale table) and the stand (42/8/0: no base slots, at most 5).
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "2"}, {"subtype", "1"}, {"spriteframe", "1"},
                      {"inven", "2"}, {"gold", "30"}}) +
                 row({{"type", "9"}, {"index", "3"}, {"subtype", "1"}, {"spriteframe", "2"}, {"inven", "2"}, {"gold", "40"}}) +
                 row({{"type", "9"}, {"index", "5"}, {"subtype", "4"}, {"spriteframe", "1"}, {"inven", "3"}, {"gold", "260"}}) +
                 row({{"type", "9"}, {"index", "6"}, {"subtype", "1"}, {"spriteframe", "3"}, {"inven", "2"}, {"gold", "50"},
                      {"reqlevel", "30"}}) +
                 row({{"type", "9"}, {"index", "7"}, {"subtype", "1"}, {"spriteframe", "4"}, {"inven", "2"}, {"gold", "7"}}) +
                 row({{"type", "9"}, {"index", "8"}, {"subtype", "2"}, {"spriteframe", "1"}, {"inven", "2"}, {"gold", "1000"}}) +
                 row({{"groupname", "System"}, {"type", "5"}, {"index", "1"}, {"subtype", "1"}, {"spriteframe", "0"},
                      {"titlename", "Fridge"}}) +
                 row({{"groupname", "System"}, {"type", "42"}, {"index", "8"}, {"subtype", "8"}, {"spriteframe", "0"},
                      {"MaxQueue", "5"}}));
        // The table names 9/4/1, the cake. It is what keeps the day-old cake in slot 4 of the
        // computer buyer's test unsold, and what makes fnFabianAutoBuyCheck(9, 4, 1) give 0.
        writeResource("Data/itemNotSellForFabien.csv", cafetest::enciphered("Type,SubType,Frame\r\n9,4,1\r\n"));
        // Listing ages, the restock countdown and the advertisement wait are all measured against
        // this value, so it has to equal the kNow that the answers are built from.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        stand = install<W>(WndSlot::SellStandWnd);
        // Of the eight arguments just the first, the quest kind, is kept. The tests look for 33
        // after a buy, 34 after a listing and 35 after collecting a sale.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { questKinds.push_back(kind); });
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.link([this] { ++expansionChecks; });
        // The cast gives null when the engine runs with another Java side. logsWith then returns
        // an empty list, so a test that needs the log asserts on this pointer first.
        java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    }
    void TearDown() override
    {
        // The quest and expansion hooks capture this fixture, so they must be gone before it is
        // destroyed. getisFriendMap is unlinked here as well because visit() and some tests link
        // it and leave it linked.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.unlink();
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.unlink();
        appApi().CZQGameLayer.getisFriendMap.unlink();
        TradeTest::TearDown();
    }
    void read(const std::string& nodes)
    {
        // The nodes go straight to the window and the server is not told. A listing read this way
        // can therefore be unknown to the server, which the collecting test uses to get its earn
        // refused.
        AnswerDocument doc(std::string("<RSLT Result=\"1\">") + nodes + "</RSLT>");
        stand->readStand(doc.top());
    }
    ObjData* milk() const { return table->FindObjData(9, 1, 1); }
    int heldMilk() const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk()); }
    // The server and the client storage hold this much milk for cafe 1001.
    void holdMilk(int units)
    {
        server.seedCafe(1001);
        auto s = server.cafeState(1001);
        // Inside a helper this ASSERT leaves just the helper; the calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(s);
        s->materials[testserver::CafeItem{9, 1, 1}] = units;
        // SSSL is the server's number of bought slots. Tests that compare slot states or buy a
        // slot set the client's own number separately with setSellStandSlot, so the two have to be
        // kept in step by hand.
        s->player.set("SSSL", std::int64_t{2});
        s->player.set("G", std::int64_t{100});
        server.setCafeState(1001, *s);
        // The client's storage is filled apart from the server's, since no answer is read here.
        // With 0 units the call serves to seed cafe 1001 so that commands have a cafe to act on.
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(milk(), units, false);
    }
    SellStandItemInfo* newListing(int slot, int count)
    {
        SellStandItemInfo* l = SellStandItemInfo::create();
        l->item = milk();
        l->slot = slot;
        l->count = count;
        // The price is 45 whatever the count. Tests rely on it in the P strings and in the log
        // text "G:45".
        l->price = 45;
        return l;
    }
    bool answered(const std::string& command, std::size_t n)
    {
        // n is the running number of answers to this command within the test, not the number since
        // the last call: the second set_sell_stand_obj is awaited with 2.
        return answerwait::answered(server, "sell_stand/" + command, n);
    }

    std::vector<std::string> logsWith(const std::string& needle) const
    {
        return java ? windowground::petLogsWith(*java, needle) : std::vector<std::string>{};
    }

    W* stand = nullptr;
    std::vector<int> questKinds;
    int expansionChecks = 0;
    engine::RecordingJavaSide* java = nullptr;
};

// The computer buyer needs four things at once: at least 86400 seconds on the stand, no lock code,
// a good off the not-for-sale table and no buyer yet. The sale is worked out while the answer is
// read, with no command sent.
TEST_F(SellStandTest, TheComputerBuyerTakesADayOldListingWithoutACodeOffTheNotForSaleTable)
{
    // Slot 2 meets the four conditions and each other slot breaks one of them. Slot 1 is a second
    // too young, 3 has a code, 4 is the cake from the table, 5 already has buyer 1002. Slots 3 to
    // 5 are 200000 seconds old, so their age cannot be what stops the sale.
    read(listing(1, 1, 1, 86399) + listing(2, 1, 1, 86400) + listing(3, 1, 2, 200000, "1234") +
         listing(4, 4, 1, 200000) + listing(5, 1, 2, 200000, "", 1002));
    ASSERT_EQ(stand->getListings().size(), 5u);
    const struct {
        const char* what;
        int slot;
        const char* buyer;
        long buyerId;
    } cases[] = {
        {"a second short of a day", 1, "", 0},
        {"a day", 2, "fabian", 1},
        {"a day, with a lock code", 3, "", 0},
        {"a good on the not-for-sale table", 4, "", 0},
        {"bought by a visitor already", 5, "Jun", 1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(c.slot);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getBuyerName(), c.buyer);
        EXPECT_EQ(l->buyer, c.buyerId);
    }
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2)->getBuyerPhoto(), "Data/images/aUI/profile_npc01_pic.png");
    // The check takes type, subtype and frame and looks at the good alone: 0 keeps the computer
    // buyer away, 1 lets it buy.
    EXPECT_EQ(stand->fnFabianAutoBuyCheck(9, 4, 1), 0);
    EXPECT_EQ(stand->fnFabianAutoBuyCheck(9, 1, 1), 1);
}

// One answer mixes a player's listing, a listing of an unknown good and a row of computer goods,
// to show that one bad entry does not disturb the others.
TEST_F(SellStandTest, ListingFieldsLooksAndComputerGoodsComeFromTheAnswer)
{
    // 1005: part 20 look 5; 7012: part 26 look 12; 99999 and 19001 name no part of the seven.
    read(listing(1, 1, 1, 10, "0042", 1002, "1005^99999^19001^7012") + listing(6, 9, 9, 10) +
         "<SellStandNpc SL=\"4\" I1=\"2\" C1=\"5\" P1=\"75\" I2=\"3\" C2=\"0\" P2=\"100\" I3=\"3\" C3=\"5\" P3=\"0\" "
         "I4=\"3\" C4=\"5\" P4=\"100\" UT=\"" + std::to_string(kNow - 60) + "\" />");
    // Slot 1 is named twice, by the player's listing and by computer good 1. The lookup has to
    // give the player's listing, as the code 0042 and the price 40 below confirm.
    const SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->item, milk());
    EXPECT_EQ(l->count, 2);
    EXPECT_EQ(l->price, 40);
    EXPECT_EQ(l->getLockCode(), "0042");
    EXPECT_EQ(l->getBuyerName(), "Jun") << "Base64 decoded";
    // The array holds parts 20 to 26 in order. 1005 puts 5 in the first place and 7012 puts 12 in
    // the last. The five parts that get no value, and the two entries that fit no part, leave the
    // default 2.
    EXPECT_EQ(l->lookValues, (std::array<int, 7>{5, 2, 2, 2, 2, 2, 12}));
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(6), nullptr) << "a good the table lacks";
    // Computer goods 2 and 3 are bought out (count or price 0); 1 and 4 remain.
    EXPECT_NE(stand->getSellStandInfoAtPosNum(4), nullptr);
    // Slot 2 has count C2=0 and slot 3 has price P3=0. Either zero alone is enough for the good to
    // count as sold out, and the position then finds nothing.
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2), nullptr);
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(3), nullptr);
    EXPECT_EQ(stand->getNpcUpdateTime(), kNow - 60);
    EXPECT_EQ(stand->getFabianSlotCount(), 4) << "the own map: no slot for sale added";
}

// Follows the held milk through three attempts. 5 less 3 listed is 2; a refused listing of 1 goes
// 2, 1, 2; a listing of 3 with 2 held is turned down before anything is sent.
TEST_F(SellStandTest, ListingTakesTheUnitsAndAFailedSetPutsThemBackAndDropsTheListing)
{
    holdMilk(5);
    // 1 means the request went out, not that the server agreed. The answer comes later, so the
    // count is checked both before and after it.
    ASSERT_EQ(stand->AddSellStandObj(newListing(1, 3)), 1);
    EXPECT_EQ(heldMilk(), 2) << "taken at sending";
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    const auto sent = server.requestsFor("sell_stand/set_sell_stand_obj");
    ASSERT_EQ(sent.size(), 1u);
    // The fields are cafe, slot, type, subtype, frame, count, price, advertisement and lock code.
    // With no code the last field is empty but its comma stays.
    EXPECT_EQ(sent[0].P, "1001,1,9,1,1,3,45,0,");
    EXPECT_EQ(heldMilk(), 2);
    EXPECT_EQ(server.cafeState(1001)->stored(testserver::CafeItem{9, 1, 1}), 2);
    // The quest step is looked for anywhere in the list, since other kinds may be recorded as
    // well.
    EXPECT_NE(std::find(questKinds.begin(), questKinds.end(), 34), questKinds.end());
    // The listed goods with their display name, and the map's expansion marker checked again.
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(logsWith("T:9; S:1; F:1; count:3; G:45 Name:").size(), 1u);
    EXPECT_EQ(expansionChecks, 1);

    // Slot 1 is taken on the server now: a second set there fails and is undone.
    stand->setShow(nullptr, false);
    ASSERT_TRUE(answerwait::handBack());
    // This listing goes to slot 2, which is free on the client, so the refusal comes from the
    // fixed answer set below and not from a local check.
    SellStandItemInfo* again = newListing(2, 1);
    server.setAnswer("sell_stand/set_sell_stand_obj", "<RSLT Result=\"-1\"> </RSLT>");
    ASSERT_EQ(stand->AddSellStandObj(again), 1);
    // The unit leaves the storage at sending, before the refusal is known. Without this check the
    // later 2 could also mean that nothing had ever been taken.
    EXPECT_EQ(heldMilk(), 1);
    ASSERT_TRUE(answered("set_sell_stand_obj", 2));
    EXPECT_EQ(heldMilk(), 2) << "the one taken is back";
    // The listing is placed on the stand at sending too, so a refusal has to undo two things: the
    // units and the entry in the slot.
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2), nullptr);
    EXPECT_EQ(logsWith("count:1; G:45 Name:").size(), 0u) << "a refused set is not reported";
    EXPECT_EQ(expansionChecks, 1);

    // More than is held never goes out.
    EXPECT_EQ(stand->AddSellStandObj(newListing(3, 3)), 0);
    EXPECT_EQ(heldMilk(), 2);
    // Still the two requests from before: the listing of 3 was stopped by the client's own count
    // and got no answer to undo.
    EXPECT_EQ(server.requestsFor("sell_stand/set_sell_stand_obj").size(), 2u);
}

// Runs the advertisement update through each shared failure and then once for real. The last step
// shows that a failed update leaves nothing behind that would block the next one.
TEST_F(SellStandTest, AFailedAdvertisementUpdateTakesTheAdBackAndTheNextUpdateGoesThrough)
{
    holdMilk(5);
    ASSERT_EQ(stand->AddSellStandObj(newListing(1, 2)), 1);
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    ASSERT_TRUE(answerwait::handBack());
    // The goods of the set's record and of an update's.
    const std::string kListed = "T:9; S:1; F:1; count:2; G:45 Name:";
    UserData* player = user->getUserData();
    // Counts the updates sent over the whole test. It is raised before each wait, because the wait
    // takes a running total.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault("sell_stand/update_sell_stand_obj", testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer("sell_stand/update_sell_stand_obj",
                             std::string("<RSLT Result=\"") + c.result + "\"> </RSLT>");
        SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
        ASSERT_NE(l, nullptr);
        // The caller marks the listing as advertised before asking for the update, so on failure
        // the window has a mark to take back.
        l->advertised = true;
        // Cleared on each pass so that finding kNow afterwards shows this pass wrote it. Otherwise
        // the value from the pass before would satisfy the check.
        player->setAD_StartTime(0);
        stand->update_ad_tiem(l);
        ASSERT_TRUE(answered("update_sell_stand_obj", ++asked));
        // A pass sets either a fault or a fixed answer. Clearing both covers the two cases and
        // lets the reload and the next pass reach the server's normal handling.
        server.clearFaults();
        server.clearAnswers();
        ASSERT_TRUE(answerwait::handBack());
        // The ad is taken back and its wait starts now; the stand is read again.
        EXPECT_EQ(player->getAD_StartTime(), static_cast<int32_t>(kNow));
        // The listing is looked up again and the earlier pointer is not used, because the stand
        // has been read anew since then.
        ASSERT_NE(stand->getSellStandInfoAtPosNum(1), nullptr);
        EXPECT_FALSE(stand->getSellStandInfoAtPosNum(1)->advertised);
        EXPECT_EQ(logsWith(kListed).size(), 1u) << "only the set is reported";
    }
    SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    l->advertised = true;
    stand->update_ad_tiem(l);
    ASSERT_TRUE(answered("update_sell_stand_obj", ++asked));
    // The last field is the advertisement mark, now 1. Unlike the set command, the update sends no
    // lock code.
    EXPECT_EQ(server.requestsFor("sell_stand/update_sell_stand_obj").back().P, "1001,1,9,1,1,2,45,1");
    EXPECT_TRUE(stand->getSellStandInfoAtPosNum(1) && stand->getSellStandInfoAtPosNum(1)->advertised);
    EXPECT_EQ(logsWith(kListed).size(), 2u) << "the set and the update";
}

// The quest step for gold must follow the server's agreement. The same sale is collected twice,
// first refused by the server and then accepted through a fixed answer, and kind 35 may appear
// after the second alone.
TEST_F(SellStandTest, CollectingReportsTheGoldOnlyOnTheServersYes)
{
    holdMilk(0);
    // The sale exists on the client only. The server has cafe 1001 but no such listing, so its
    // ordinary handling refuses the earn without a fixed answer.
    read(listing(2, 1, 1, 600, "", 1002));
    SellStandItemInfo* sold = stand->getSellStandInfoAtPosNum(2);
    ASSERT_NE(sold, nullptr);
    // The server holds no such sale: the earn is refused and nothing is reported.
    ASSERT_EQ(stand->SubSellStandObj(sold, false), 1);
    EXPECT_TRUE(questKinds.empty()) << "not at the tap";
    ASSERT_TRUE(answered("earn_sell_stand_obj", 1));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 35), 0);
    // The fields are cafe, slot, type, subtype, frame, count and the buyer's cafe.
    EXPECT_EQ(server.requestsFor("sell_stand/earn_sell_stand_obj")[0].P, "1001,2,9,1,1,2,1002");

    // The sale is read in again so that the second attempt starts from the same stand, whatever
    // the refusal did to the first entry.
    read(listing(2, 1, 1, 600, "", 1002));
    server.setAnswer("sell_stand/earn_sell_stand_obj", "<RSLT Result=\"1\"> </RSLT>");
    ASSERT_EQ(stand->SubSellStandObj(stand->getSellStandInfoAtPosNum(2), false), 1);
    ASSERT_TRUE(answered("earn_sell_stand_obj", 2));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 35), 1);
}

// A buy shows the player as buyer at once and settles later. The wrong code 1111 must clear that
// name again, and the right code 2468 must then work on the same listing.
TEST_F(SellStandTest, AFailedBuyClearsTheBuyerShownAndTheTypedCodeGoesToTheServer)
{
    holdMilk(0);
    CSNGFriendMgr* friends = user->getFriendMgr();
    ASSERT_NE(friends, nullptr);
    auto* host = new FriendInfo();
    host->setCafeId(1002);
    host->setSellStandSlot(2);
    friends->setVisitFriend(CSNGFriend::Create(host));
    // The window asks this hook whether a friend's map is shown. Together with the visit friend it
    // makes 1002 the seller; TearDown unlinks it.
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    user->getUserData()->setName("Mina");
    // 1002's seeded sugar behind 2468, shown to a visitor with a masked code.
    read(listing(2, 1, 2, 100, "****"));
    // The listing carries a masked code, so the client cannot compare what was typed. It sends the
    // code as it is and the server decides.
    ASSERT_EQ(stand->buy_sell_stand_obj(stand->getSellStandInfoAtPosNum(2), "1111"), 1);
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2)->getBuyerName(), "Mina") << "shown bought at once";
    ASSERT_TRUE(answered("buy_sell_stand_obj", 1));
    // After the count come the seller's cafe, 1002, and the typed code. The first field stays the
    // buyer's own cafe.
    EXPECT_EQ(server.requestsFor("sell_stand/buy_sell_stand_obj")[0].P, "1001,2,9,1,2,2,1002,1111");
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2)->getBuyerName(), "") << "the wrong code: taken back";
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 33), 0);

    ASSERT_EQ(stand->buy_sell_stand_obj(stand->getSellStandInfoAtPosNum(2), "2468"), 1);
    ASSERT_TRUE(answered("buy_sell_stand_obj", 2));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 33), 1);
    // The two sugar are the listing's CNT of 2. None was held before, so the whole count comes
    // from this purchase and the failed try added nothing.
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(table->FindObjData(9, 1, 2)), 2);
}

} // namespace

namespace {

// Adds the stand itself to the shown map. Slot states depend on it: with no stand object on the
// map every position the tests ask for is 0.
class SellStandSlotTest : public SellStandTest {
protected:
    void SetUp() override
    {
        SellStandTest::SetUp();
        if (HasFatalFailure())
            return;
        // The stand on the shown map.
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(
            ownLayer, "<RSLT Result=\"1\"><ObjectMgr><OBI OID=\"-1010\" X=\"4\" Y=\"4\" T=\"42\" S=\"8\" F=\"0\" "
                      "M=\"0\" /></ObjectMgr></RSLT>");
        loadAll();
    }
    // Makes the shown map that of another cafe, a friend's or the computer's. It stays so until
    // getisFriendMap is unlinked, by the test or by TearDown.
    void visit(long cafe, int slots)
    {
        auto* host = new FriendInfo();
        host->setCafeId(static_cast<int32_t>(cafe));
        host->setSellStandSlot(slots);
        user->getFriendMgr()->setVisitFriend(CSNGFriend::Create(host));
        appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    }
    // Collects the states of positions 1 to upTo; positions start at 1. State 0 shows nothing, 1
    // is an open slot and 2 is the slot offered for sale.
    std::vector<int> states(int upTo)
    {
        std::vector<int> out;
        for (int p = 1; p <= upTo; ++p)
            out.push_back(stand->getSlotState(p));
        return out;
    }
};

TEST_F(SellStandSlotTest, OwnFriendsAndComputerSlotsOpenOneMoreAndOfferTheNext)
{
    // Own stand: 4 slots bought, so 5 positions less one: 1 to 4 open, 5 offered (the stand
    // holds 5), 6 none.
    user->getUserData()->setSellStandSlot(4);
    // With 4 bought the fifth position is still within the stand's most of 5, so it is the one on
    // offer. The sixth is beyond both numbers.
    EXPECT_EQ(states(6), (std::vector<int>{1, 1, 1, 1, 2, 0}));
    user->getUserData()->setSellStandSlot(5);
    // The limit comes from MaxQueue 5 in the stand's table row. Once 5 are bought, the next
    // position would be the sixth, so no state 2 appears.
    EXPECT_EQ(states(7), (std::vector<int>{1, 1, 1, 1, 1, 0, 0})) << "past the stand's most: none offered";

    // A friend's stand of 2 slots: 1 and 2 open, none offered.
    visit(1002, 2);
    EXPECT_EQ(states(4), (std::vector<int>{1, 1, 0, 0}));

    // The computer stand of 8 goods: the ninth is offered above level 5 and below 15 slots.
    visit(W::kComputerCafe, 0);
    // On the computer stand the slot count includes the one on offer. A count of 9 means 8 goods
    // and position 9 for sale.
    const struct {
        const char* what;
        int level;
        int slots;
        int ninth;
    } computer[] = {
        {"level 10, 9 slots", 10, 9, 2},
        {"level 5", 5, 9, 0},
        {"15 slots", 10, 15, 0},
    };
    for (const auto& c : computer) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        stand->setFabianSlotCount(c.slots);
        // The last position is the one whose state depends on level and count. Level 5 itself is
        // not enough, nor is a count of 15. In both cases the position is 0 and not open, while
        // the one before it stays 1.
        EXPECT_EQ(stand->getSlotState(c.slots), c.ninth);
        EXPECT_EQ(stand->getSlotState(c.slots - 1), 1);
    }
}

// The own stand pays for the step after the bought slots, so 2 bought means step 3. The computer's
// count already includes the offered slot, so a count of 3 also means step 3, at twice the price:
// 5 becomes 10.
TEST_F(SellStandSlotTest, AComputerStandSlotCostsTwiceTheSameStepOnTheOwnStand)
{
    // The sample's AddQueue.csv: step 3 costs 5 ribbons, step 4 costs 10.
    const struct {
        const char* what;
        long visited; // 0: the own map
        int slots;    // own: bought slots; computer: its slot count
        int price;
    } cases[] = {
        {"own, 2 bought: step 3", 0, 2, 5},
        {"own, 3 bought: step 4", 0, 3, 10},
        {"computer, 3 slots: step 3 doubled", W::kComputerCafe, 3, 10},
        {"computer, 4 slots: step 4 doubled", W::kComputerCafe, 4, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.visited) {
            visit(c.visited, 0);
            stand->setFabianSlotCount(c.slots);
        } else {
            // Sets the own map explicitly, so a row of the table does not depend on whether the
            // row before it was a visit.
            appApi().CZQGameLayer.getisFriendMap.unlink();
            user->getUserData()->setSellStandSlot(c.slots);
        }
        EXPECT_EQ(stand->getSlotPrice(), c.price);
    }
}

TEST_F(SellStandSlotTest, WithoutTheStandOnTheMapNoSlotIsShown)
{
    // Shows that the slot is there while the stand is on the map, so the zeros at the end come
    // from taking the stand away.
    ASSERT_NE(stand->getSlotState(1), 0);
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(ownLayer, "<RSLT Result=\"1\"><ObjectMgr></ObjectMgr></RSLT>");
    loadAll();
    // With the stand on the map 4 bought slots would give 1, 1, 1 for these positions. The number
    // of slots is therefore not what makes them 0.
    user->getUserData()->setSellStandSlot(4);
    EXPECT_EQ(states(3), (std::vector<int>{0, 0, 0}));
}

} // namespace

namespace {

// Two things run side by side here: a counting tick that lasts until the shown gold equals the
// real gold, and a pulse of fixed length on the gold label. The test moves the shown gold by hand
// to check that neither restarts nor stops the other.
TEST_F(SellStandTest, GoldArrivingWhileTheStandIsOpenPulsesTheGoldLabelEightTimesOnce)
{
    stand->setVisible(true);
    UserData* player = user->getUserData();
    player->setGold(100);
    player->setRealGold(160);
    // Shown and real cash are made equal, so the one difference is the gold, 100 against 160, and
    // the diamond label must stay still.
    player->setCash(player->getRealCash());
    CZQBaseSpriteWnd* gold = stand->WndAtIndex(W::kGold);
    CZQBaseSpriteWnd* cash = stand->WndAtIndex(W::kDiamonds);
    ASSERT_TRUE(gold && cash && gold->getWindInfo());
    // The pulse moves the label, so its place is kept to check that it ends exactly where it
    // began. A pulse started on top of another could leave it shifted.
    const engine::Point home = gold->getPosition();
    stand->setGoldAndDiaUpDataAction();
    EXPECT_TRUE(stand->getCounting());
    frames(1, 0.05f);
    EXPECT_TRUE(stand->isPulsing(gold));
    EXPECT_FALSE(stand->isPulsing(cash)) << "the cash did not change";
    EXPECT_EQ(gold->numberOfRunningActions(), 1u);
    // A second change during the pulse starts no other; the counter keeps one tick.
    player->setGold(130);
    stand->setGoldAndDiaUpDataAction();
    frames(3, 0.05f);
    EXPECT_EQ(gold->numberOfRunningActions(), 1u);
    // The shown gold caught up: the tick ends, the pulse runs on.
    player->setGold(160);
    frames(1, 0.05f);
    EXPECT_FALSE(stand->getCounting());
    // Eight beats of 0.2 s: still pulsing at 1.5 s, done by 1.7 s, back in its place.
    frames(25, 0.05f);
    // Since the first call 1 + 3 + 1 + 25 = 30 frames of 0.05 s have passed, 1.5 s, which is short
    // of eight beats of 0.2 s (1.6 s). The six frames that follow bring it to 1.8 s, past the end.
    EXPECT_TRUE(stand->isPulsing(gold));
    frames(6, 0.05f);
    EXPECT_FALSE(stand->isPulsing(gold));
    EXPECT_EQ(gold->getPosition(), home);
    // The second change came while the label was moving. If it had been kept for later, a new
    // action would be running now.
    EXPECT_EQ(gold->numberOfRunningActions(), 0u) << "one pulse only";
}

} // namespace

namespace {

// The time left is 14400 less the seconds since UT. It is shown with text 215 from an hour up, 216
// below an hour and 217 below a minute. When nothing is left the window closes itself.
TEST_F(SellStandSlotTest, TheComputerStandCountsDownToItsRestockAndClosesThen)
{
    useTexts("215,%d h %d min\r\n216,%d min %d s\r\n217,%d s\r\n");
    visit(W::kComputerCafe, 0);
    // The restock 14400 s after UT; a UT ahead of the clock still counts the whole period and more.
    const struct {
        const char* what;
        int64_t sinceRestock;
        const char* shown; // null: the stand closes
    } cases[] = {
        {"just restocked", 0, "4 h 0 min"},
        {"59 min 30 s left", 14400 - 3570, "59 min 30 s"},
        {"45 s left", 14400 - 45, "45 s"},
        {"a UT 60 s ahead of the clock", -60, "4 h 1 min"},
        {"the period over", 14400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative sinceRestock puts UT after the clock. With -60 the time left is 14460 s,
        // which reads 4 h 1 min and is not cut to the period.
        read("<SellStandNpc SL=\"1\" I1=\"2\" C1=\"5\" P1=\"75\" UT=\"" +
             std::to_string(static_cast<int64_t>(kNow) - c.sinceRestock) + "\" />");
        // Made visible on each pass so that a closed window in the last case can be put down to
        // that case's tick.
        stand->setVisible(true);
        // The tick is called directly, so the label is checked against the pinned clock with no
        // frame running in between.
        stand->fnNPCTick(0);
        if (c.shown) {
            ASSERT_TRUE(stand->isVisible());
            ASSERT_NE(stand->label(W::kNotice), nullptr);
            EXPECT_EQ(stand->label(W::kNotice)->getString(), c.shown);
        } else {
            EXPECT_FALSE(stand->isVisible());
        }
    }
}

} // namespace

namespace {

// The stand's rows as the scroll list binds them, row r holding positions 2r + 1 and 2r + 2.
class SellStandCellTest : public SellStandSlotTest {
protected:
    void SetUp() override
    {
        SellStandSlotTest::SetUp();
        if (HasFatalFailure())
            return;
        useTexts("74,Lv. %d\r\n");
        // Level 10 lies below the 30 that good 9/1/3 asks for, which gives the cell tests one
        // locked good, while the milk and sugar they list have no required level in the table.
        user->getUserData()->setLevel(10);
        ASSERT_NE(stand->getKioskScroll(), nullptr);
    }
    // Lets the scroll list bind this many rows and returns them by row index. A row the list did
    // not bind stays null in its place, so callers assert on the entries before using them.
    std::vector<CSellStandItemsWnd*> bindRows(int rows)
    {
        stand->setVisible(true);
        CZQScrollWnd_Optimization* list = stand->getKioskScroll();
        list->settotalItemCount(static_cast<unsigned>(rows));
        list->updateScrollWnd(true, 0);
        std::vector<CSellStandItemsWnd*> out(static_cast<std::size_t>(rows), nullptr);
        // The list's slots are reused windows, so their order says nothing about the row they
        // hold. Each is sorted by its current index, and hidden ones or ones with an index outside
        // the asked range are passed over.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<CSellStandItemsWnd*>(slot); r && r->isVisible() && r->getCurrentIndex() >= 0 &&
                                                                  r->getCurrentIndex() < rows)
                out[static_cast<std::size_t>(r->getCurrentIndex())] = r;
        return out;
    }
    CSlot* anyCell()
    {
        const auto rows = bindRows(1);
        return rows[0] ? rows[0]->cell(CSellStandItemsWnd::kLeft) : nullptr;
    }
    static std::string labelText(CSlot* c, CSlot::Part p)
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(c->part(p));
        // The text "(none)" makes a part that is no label fail the comparison with a readable
        // message, where a null pointer would end the test run.
        return l ? l->getString() : std::string("(none)");
    }
};

// Position follows from row and side: row 1 left is 2 x 1 + 1 = 3. With 2 slots bought the four
// cells show the four possible cases: open and empty, open with a listing, for sale, and hidden.
TEST_F(SellStandCellTest, RowsFillTwoPositionsEachWithTheirListingAndState)
{
    user->getUserData()->setSellStandSlot(2);
    read(listing(2, 1, 1, 10));
    const auto rows = bindRows(2);
    ASSERT_TRUE(rows[0] && rows[1]);
    const struct {
        int row, cell, position;
        bool listed, shown, forSale;
    } cases[] = {
        {0, CSellStandItemsWnd::kLeft, 1, false, true, false},
        {0, CSellStandItemsWnd::kRight, 2, true, true, false},
        {1, CSellStandItemsWnd::kLeft, 3, false, true, true},  // 2 bought: 3 open positions less one, the next for sale
        {1, CSellStandItemsWnd::kRight, 4, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CSlot* cell = rows[static_cast<std::size_t>(c.row)]->cell(c.cell);
        // Getting a cell does not mean it is shown: position 4 has a cell object like the others
        // and is just invisible.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getSlotPosition(), c.position);
        EXPECT_EQ(cell->getListing() != nullptr, c.listed);
        EXPECT_EQ(cell->isVisible(), c.shown);
        EXPECT_EQ(cell->partShown(CSlot::kPartBuySlot), c.forSale);
    }
    // The right cell's design finds its own indices (10 to 36 of the pairs).
    EXPECT_EQ(rows[0]->cell(CSellStandItemsWnd::kRight)->part(CSlot::kPartBackground)->getIndex(), 10);
    EXPECT_EQ(rows[0]->cell(CSellStandItemsWnd::kLeft)->part(CSlot::kPartLockMark)->getIndex(), 35);
}

// One cell is given each kind of content in turn. Because the same object is used again, the
// hidden parts matter as much as the shown ones: they prove that setSlot clears what the case
// before had left.
TEST_F(SellStandCellTest, ACellShowsTheSlotForSaleListingsSalesAndLevelLocks)
{
    user->getUserData()->setSellStandSlot(2); // the next slot is step 3: 5 ribbons
    // The helper writes AD="0", so the six characters of that attribute are replaced to get an
    // advertised listing in slot 1. Slot 5 is 90000 seconds old with no code, past the 86400 after
    // which the computer buyer takes it.
    read(listing(1, 1, 1, 10).replace(listing(1, 1, 1, 10).find("AD=\"0\""), 6, "AD=\"1\"") +
         listing(2, 1, 1, 10, "", 1002, "1005^7012") + listing(3, 1, 3, 10) + listing(4, 1, 2, 10, "1234") +
         listing(5, 1, 1, 90000));
    CSlot* cell = anyCell();
    ASSERT_NE(cell, nullptr);
    using P = CSlot::Part;
    const struct {
        const char* what;
        int position; // 0: no listing
        int state;
        bool friendMap;
        std::vector<P> shown, hidden;
        P priceOrLabel;
        const char* text;
        bool cellGrey;
    } cases[] = {
        {"the slot for sale", 0, 2, false, {P::kPartBuySlot, P::kPartBuySlotPrice},
         {P::kPartListing, P::kPartCount, P::kPartBuyer, P::kPartLockMark, P::kPartLevelLock}, P::kPartBuySlotPrice, "5",
         false},
        {"an open slot", 0, 1, false, {P::kPartBackground},
         {P::kPartBuySlot, P::kPartListing, P::kPartBuyer, P::kPartSoldMark, P::kPartAdMark}, P::kPartCount, nullptr, false},
        {"an advertised listing", 1, 1, false, {P::kPartListing, P::kPartCount, P::kPartIcon, P::kPartAdMark, P::kPartPrice},
         {P::kPartBuyer, P::kPartSoldMark, P::kPartLevelLock, P::kPartLockMark}, P::kPartCount, "2 x", false},
        {"its ad mark only on the own stand", 1, 1, true, {P::kPartListing, P::kPartPrice}, {P::kPartAdMark},
         P::kPartPrice, "40", false},
        {"a sale to collect", 2, 1, false, {P::kPartBuyer, P::kPartBuyerFrame, P::kPartPrice, P::kPartListing},
         {P::kPartCount, P::kPartIcon, P::kPartSoldMark, P::kPartBuyerPhoto}, P::kPartBuyerName, "Jun", false},
        {"a sale seen on a friend's stand", 2, 1, true, {P::kPartSoldMark, P::kPartCount, P::kPartIcon},
         {P::kPartBuyer, P::kPartPrice, P::kPartPriceIcon}, P::kPartCount, "2 x", true},
        {"a good above the player's level", 3, 1, false, {P::kPartLevelLock}, {P::kPartListing, P::kPartPrice},
         P::kPartLevelLock, "Lv. 30", true},
        {"a locked listing", 4, 1, true, {P::kPartLockMark, P::kPartCount}, {P::kPartSoldMark}, P::kPartPrice, "40", false},
        {"the computer buyer's sale", 5, 1, false, {P::kPartBuyer, P::kPartBuyerPhoto}, {P::kPartBuyerFrame},
         P::kPartBuyerName, "fabian", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same listing looks different by map: buyer 1002's sale shows the buyer and the price
        // on the own stand, but a sold mark and grey on a friend's. The hook is therefore set
        // before setSlot.
        if (c.friendMap)
            appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
        else
            appApi().CZQGameLayer.getisFriendMap.unlink();
        cell->setSlot(c.position ? stand->getSellStandInfoAtPosNum(c.position) : nullptr,
                      static_cast<unsigned char>(c.state));
        ASSERT_TRUE(cell->isVisible());
        for (P p : c.shown)
            EXPECT_TRUE(cell->partShown(p)) << "part " << p;
        for (P p : c.hidden)
            EXPECT_FALSE(cell->partShown(p)) << "part " << p;
        // A null text marks a case that has no label to compare, here the empty open slot.
        if (c.text) {
            EXPECT_EQ(labelText(cell, c.priceOrLabel), c.text);
        }
        EXPECT_EQ(cell->isGrey(), c.cellGrey);
        // The slot for sale greys its background while the cell as a whole is not grey. A cell
        // that is grey as a whole has a grey background too.
        EXPECT_EQ(cell->isBackgroundGrey(), c.state == 2 || c.cellGrey);
    }
    // The sale's buyer is dressed in the listing's looks: part 20 look 5, part 26 look 12.
    appApi().CZQGameLayer.getisFriendMap.unlink();
    // The cell still shows the last case of the table, the computer buyer's sale, so the player's
    // sale is set again before its portrait is read.
    cell->setSlot(stand->getSellStandInfoAtPosNum(2), 1);
    ASSERT_NE(cell->getPortrait(), nullptr);
    EXPECT_EQ(cell->getPortrait()->getLooks(20), 5);
    EXPECT_EQ(cell->getPortrait()->getLooks(21), 2);
    // No slot: the cell hides.
    cell->setSlot(nullptr, 0);
    EXPECT_FALSE(cell->isVisible());
}

} // namespace

namespace {

// Runs a slot purchase from the cell to the server and back. The first buy takes 12 ribbons to 7,
// raises the slots to 3 and loads the stand again. The second would cost 10 and is refused, so
// slots and loads stay as they were.
TEST_F(SellStandCellTest, TheBuySlotQuestionBuysTheNextSlotAndTheStandOpensAgain)
{
    holdMilk(0); // the server's cafe: 2 slots bought, the stand at most 5
    auto s = server.cafeState(1001);
    ASSERT_TRUE(s);
    s->player.set("C", std::int64_t{12});
    server.setCafeState(1001, *s);
    // Matches the server's SSSL of 2. The cell works out the offered position and its price from
    // this number.
    user->getUserData()->setSellStandSlot(2);
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto object = map ? map->getObject(W::kStandType, W::kStandSubtype, 0) : std::nullopt;
    ASSERT_TRUE(object && object->node);
    // The window is opened on the map's real stand object, which sends the first
    // get_sell_stand_objs. The reload after a purchase is then recognised as the second.
    stand->setShow(object->node, true);
    ASSERT_TRUE(answered("get_sell_stand_objs", 1));
    ASSERT_TRUE(stand->isVisible());

    // The cell of position 3 offers the slot; its yes buys it for the step's 5 ribbons.
    const auto rows = bindRows(2);
    ASSERT_TRUE(rows[1]);
    CSlot* forSale = rows[1]->cell(CSellStandItemsWnd::kLeft);
    ASSERT_TRUE(forSale && forSale->partShown(CSlot::kPartBuySlot));
    forSale->fnAddSlotPopup(nullptr, nullptr);
    ASSERT_TRUE(answered("add_sell_stand_slot", 1));
    // The command names the stand by type, subtype and frame and carries no price. The server
    // works out the cost itself.
    EXPECT_EQ(server.requestsFor("sell_stand/add_sell_stand_slot")[0].P, "1001,42,8,0");
    EXPECT_EQ(server.cafeState(1001)->player.number("SSSL"), 3);
    EXPECT_EQ(server.cafeState(1001)->player.number("C"), 7) << "the 5 ribbons the cell showed";
    ASSERT_TRUE(answered("get_sell_stand_objs", 2)) << "the stand reloads";

    // With too few ribbons (10 for the next, 7 held) the server refuses and nothing reopens.
    user->getUserData()->setSellStandSlot(3);
    forSale->fnAddSlotPopup(nullptr, nullptr);
    ASSERT_TRUE(answered("add_sell_stand_slot", 2));
    // The client had been set to 3 slots and sent the command; the server's own record of ribbons
    // decided. The count on the server is what shows that no slot was given.
    EXPECT_EQ(server.cafeState(1001)->player.number("SSSL"), 3);
    EXPECT_EQ(server.requestsFor("sell_stand/get_sell_stand_objs").size(), 2u);
}

// A tap on the same background part leads to three different results, chosen by what the cell
// holds: an unsold listing opens its popup, a cell without one opens the add popup, and a sale is
// collected.
TEST_F(SellStandCellTest, TappingACellListsCollectsOrBuysByWhatItHolds)
{
    holdMilk(0);
    // 0 means the hook has not been called and -1 that it was called to hide, so an untouched 0 at
    // the end proves that nothing happened.
    int addOpened = 0;
    SellStandItemInfo* popupFor = nullptr;
    tradeApi().CZQWndControler.setShow_AddSellStandWnd.link([&](bool show, int position) {
        addOpened = show ? position : -1;
    });
    // The listing is noted only when the popup also gets a price label it can write to. A call
    // without one leaves null and fails the check.
    tradeApi().CZQWndControler.setShow_Popup_SellStand.link(
        [&](SellStandItemInfo* l, CZQLabelTTFWnd** price) { popupFor = price && *price ? l : nullptr; });
    user->getUserData()->setSellStandSlot(2);
    read(listing(1, 1, 1, 10) + listing(2, 1, 1, 600, "", 1002));
    const auto rows = bindRows(2);
    ASSERT_TRUE(rows[0] && rows[1]);
    auto tap = [](CSlot* c) {
        // The left and right cells use different indices for the same part, so the message must
        // carry the index of the tapped cell's own background.
        c->EventPro({WND_KIND_IMAGE, WND_MSG_ENDED, c->part(CSlot::kPartBackground)->getIndex(), {}});
    };
    tap(rows[0]->cell(CSellStandItemsWnd::kLeft));
    EXPECT_EQ(popupFor, stand->getSellStandInfoAtPosNum(1)) << "a listing opens its popup with the price label";
    tap(rows[1]->cell(CSellStandItemsWnd::kLeft));
    EXPECT_EQ(addOpened, 3) << "an empty slot opens the add popup for its position";
    // The sale is collected: earn goes out, and the gold's quest step waits for the answer.
    tap(rows[0]->cell(CSellStandItemsWnd::kRight));
    EXPECT_TRUE(questKinds.empty());
    ASSERT_TRUE(answered("earn_sell_stand_obj", 1));
    EXPECT_EQ(server.requestsFor("sell_stand/earn_sell_stand_obj")[0].P, "1001,2,9,1,1,2,1002");

    // On a friend's stand an empty slot does nothing.
    addOpened = 0;
    visit(1002, 2);
    read(listing(2, 1, 2, 100, "****"));
    // The rows are bound again because the visit and the new answer changed the states. Cells kept
    // from the first binding would still describe the own stand.
    const auto visited = bindRows(2);
    tap(visited[1]->cell(CSellStandItemsWnd::kLeft));
    EXPECT_EQ(addOpened, 0);
    // Both hooks refer to local variables of this test, so they are unlinked before those go out
    // of scope.
    tradeApi().CZQWndControler.setShow_AddSellStandWnd.unlink();
    tradeApi().CZQWndControler.setShow_Popup_SellStand.unlink();
}

} // namespace

namespace {

// The add-item popup over the own stand, with the fridge on the map and the keypad installed.
class AddItemPopupTest : public SellStandSlotTest {
protected:
    void SetUp() override
    {
        SellStandSlotTest::SetUp();
        if (HasFatalFailure())
            return;
        // The answer replaces the objects of the map, so the stand is listed again beside the
        // fridge. Without it the slots would be gone.
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(
            ownLayer, "<RSLT Result=\"1\"><ObjectMgr><OBI OID=\"-1010\" X=\"4\" Y=\"4\" T=\"42\" S=\"8\" F=\"0\" M=\"0\" />"
                      "<OBI OID=\"-1011\" X=\"8\" Y=\"4\" T=\"5\" S=\"1\" F=\"0\" M=\"0\" /></ObjectMgr></RSLT>");
        loadAll();
        popup = install<CSNGAddSellStandWnd>(WndSlot::AddSellStandWnd);
        keypad = install<VAZCalculator>(WndSlot::Calculator);
        ASSERT_TRUE(popup->getStoragePane() && popup->getSellPane());
        sell = popup->getSellPane();
        // A start time of 0 is long past the wait, so the advertisement is available unless a test
        // sets another time.
        user->getUserData()->setAD_StartTime(0);
    }
    ObjData* good(int subtype, int frame) const { return table->FindObjData(9, subtype, frame); }
    void hold(ObjData* item, int n) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item, n, false); }
    // Picks the good from the picker's list.
    void pick(ObjData* item)
    {
        CSNGAddWnd_Stroage* picker = popup->getStoragePane();
        // Entries are found by their good and not by place, as the list is ordered by the number
        // held. The entry is handed to the sell page directly, without a tap on the list.
        for (int i = 0; i < static_cast<int>(picker->getEntryCount()); ++i)
            if (AddObjInfo* e = picker->getAddOjbInfoAtIndex(i); e->item == item) {
                sell->setReadyObj(e);
                return;
            }
        // This records a failure but does not stop the test, so the checks that follow run without
        // a newly picked good.
        ADD_FAILURE() << "not in the picker";
    }
    void press(int index, WND_MSG_TYPE m) { sell->EventPro({WND_KIND_BUTTON, m, index, {}}); }
    void release(int index) { press(index, WND_MSG_ENDED); }
    bool greyed(int index) const { return sell->isGreyed(index); }
    std::string shown(int index)
    {
        const CZQLabelTTFWnd* l = sell->label(index);
        return l ? l->getString() : std::string("(none)");
    }

    CSNGAddSellStandWnd* popup = nullptr;
    CSNGAddWnd_Sell* sell = nullptr;
    VAZCalculator* keypad = nullptr;
};

// The picker shows one storage at a time. The fridge is kind 2, as in the inven column of milk and
// sugar, so the cake with inven 3 is left out and 25, 3, 1 remain in falling order.
TEST_F(AddItemPopupTest, ThePickerListsTheHeldGoodsOfOneStorageMostHeldFirst)
{
    hold(milk(), 3);
    hold(good(1, 2), 25);
    hold(good(1, 4), 1);
    hold(good(4, 1), 2); // cake: the snack booth's
    popup->setShowFor(true, 1);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getPosition(), 1);
    CSNGAddWnd_Stroage* picker = popup->getStoragePane();
    EXPECT_EQ(picker->getKind(), 2) << "the fridge at the first opening";
    ASSERT_EQ(picker->getEntryCount(), 3u);
    EXPECT_EQ(picker->getAddOjbInfoAtIndex(0)->held, 25);
    EXPECT_EQ(picker->getAddOjbInfoAtIndex(1)->held, 3);
    EXPECT_EQ(picker->getAddOjbInfoAtIndex(2)->held, 1);
    // An index below 0 gives the first entry, but one past the end gives null, so a loop must stop
    // at getEntryCount().
    EXPECT_EQ(picker->getAddOjbInfoAtIndex(-4), picker->getAddOjbInfoAtIndex(0)) << "below 0 counts as 0";
    EXPECT_EQ(picker->getAddOjbInfoAtIndex(3), nullptr);
    EXPECT_TRUE(picker->getList() && picker->getList()->isVisible());
    // The snack booth is not on this map: the list stays and the selection clears.
    pick(milk());
    picker->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGAddWnd_Stroage::kBoothTab, {}});
    EXPECT_EQ(picker->getKind(), 2);
    // The tab press drops the chosen good even though the storage does not change, so the sell
    // page has nothing ready to list until a good is picked again.
    EXPECT_EQ(sell->getReady(), nullptr);
    // Closing empties it; hiding clears the position.
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGAddSellStandWnd::kClose, {}});
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getPosition(), 0);
    EXPECT_EQ(picker->getEntryCount(), 0u);
}

// Covers the limits of the sell page. The count runs from 1 to the smaller of 10 and the number
// held; the price runs from 1 to the gold value times the count. A button greys when its limit is
// reached.
TEST_F(AddItemPopupTest, CountAndPriceStayWithinTheirBounds)
{
    hold(good(1, 4), 25); // gold value 7
    hold(good(1, 2), 1);
    popup->setShowFor(true, 1);
    pick(good(1, 4));
    EXPECT_EQ(sell->getCount(), 1);
    EXPECT_EQ(sell->getPrice(), 3) << "half of 7, whole";
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kCountDown));
    release(CSNGAddWnd_Sell::kCountUp);
    EXPECT_EQ(sell->getCount(), 2);
    // The half is taken for one unit first and then multiplied: 7 / 2 is 3, times 2 is 6. Halving
    // the total of 14 would give 7.
    EXPECT_EQ(sell->getPrice(), 6);
    EXPECT_EQ(shown(CSNGAddWnd_Sell::kCount), "2x");
    // Twelve steps from 6 would reach 18, so the presses do run into the upper limit of 14. In the
    // same way the twenty steps down from 14 would pass below 1.
    for (int i = 0; i < 12; ++i)
        release(CSNGAddWnd_Sell::kPriceUp);
    EXPECT_EQ(sell->getPrice(), 14) << "at most 7 x 2";
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kPriceUp));
    for (int i = 0; i < 20; ++i)
        release(CSNGAddWnd_Sell::kPriceDown);
    EXPECT_EQ(sell->getPrice(), 1);
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kPriceDown));
    sell->setObjCount(12);
    EXPECT_EQ(sell->getCount(), 10) << "25 held: at most 10";
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kCountUp));

    // One held: both count buttons grey, and the count stays 1.
    pick(good(1, 2));
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kCountDown) && greyed(CSNGAddWnd_Sell::kCountUp));
    release(CSNGAddWnd_Sell::kCountUp);
    EXPECT_EQ(sell->getCount(), 1);

    // The count's keypad is bound by what is held: 3 of 1 is refused, 1 is taken.
    release(CSNGAddWnd_Sell::kCountKeypad);
    ASSERT_TRUE(keypad->isVisible());
    // The keypad gets its bound from the stock, 1 here, so it is tighter than the general limit of
    // 10.
    EXPECT_EQ(keypad->getBound(), 1);
}

// The hold and the release are separate: frames while the button is down repeat with growing
// steps, and the release adds a single step of 1 and ends the repeating.
TEST_F(AddItemPopupTest, HoldingAStepButtonRepeatsWithGrowingSteps)
{
    hold(good(2, 1), 25); // gold value 1000
    popup->setShowFor(true, 1);
    pick(good(2, 1));
    ASSERT_EQ(sell->getPrice(), 500);
    // A repeat every 0.2 s with the step one more each time; after 3 s the step is the value
    // times the count, at most 100.
    press(CSNGAddWnd_Sell::kPriceUp, WND_MSG_BEGAN);
    // Frames of 0.25 s are longer than the repeat interval, so one frame gives one repeat. From
    // 500 the steps 2 and 3 give 502 and 505, nine more from 4 to 12 add 72 for 577. At 3 s the
    // step jumps to 1000 x 1, cut to 100.
    const struct {
        int frames;
        int price;
    } price[] = {{1, 502}, {1, 505}, {9, 577}, {1, 677}, {1, 777}};
    for (const auto& c : price) {
        frames(c.frames, 0.25f);
        EXPECT_EQ(sell->getPrice(), c.price);
    }
    release(CSNGAddWnd_Sell::kPriceUp);
    EXPECT_FALSE(sell->isHolding());
    frames(4, 0.25f);
    // The four frames add up to a second, time enough for several repeats, so 778 shows that the
    // release really stopped them.
    EXPECT_EQ(sell->getPrice(), 778) << "the release's one step, then no more";

    // Down from 10: steps 2, 3, 4 stop at 1 with the down button grey.
    sell->setObjCount(10);
    press(CSNGAddWnd_Sell::kCountDown, WND_MSG_BEGAN);
    frames(1, 0.25f);
    EXPECT_EQ(sell->getCount(), 8);
    frames(1, 0.25f);
    EXPECT_EQ(sell->getCount(), 5);
    frames(1, 0.25f);
    EXPECT_EQ(sell->getCount(), 1);
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kCountDown));
    release(CSNGAddWnd_Sell::kCountDown);
}

// The allowance counts the locked listings already on the stand. With 6 slots bought it is one, so
// the lock button works until a listing with a code is read, and after that it leads to a message
// instead of the keypad.
TEST_F(AddItemPopupTest, ALockCodeIsRefusedPastTheAllowanceAndNeverAdvertised)
{
    CSNGMessageBox* box = windowground::installMessageBox(controller);
    ASSERT_NE(box, nullptr);
    useTexts("388,T388\r\n389,T389\r\n11,T11\r\n");
    hold(milk(), 5);
    user->getUserData()->setSellStandSlot(6); // one lock code for 6 bought slots
    popup->setShowFor(true, 2);
    pick(milk());
    EXPECT_FALSE(greyed(CSNGAddWnd_Sell::kSetLock));
    release(CSNGAddWnd_Sell::kSetLock);
    EXPECT_TRUE(keypad->isVisible()) << "none locked yet";
    // The keypad is closed by hand here. Otherwise it would still be open from the first press and
    // the later check that it stays hidden could not pass.
    keypad->fnSetShow(nullptr, nullptr, false, 0, nullptr, nullptr, 0, nullptr);

    // One listing locked already: the allowance is used, a second lock is refused.
    read(listing(1, 1, 2, 10, "1234"));
    // The stand was read while the page was open, so the lock buttons are worked out again by this
    // call before they are checked.
    sell->setting_LockUI(0);
    EXPECT_TRUE(greyed(CSNGAddWnd_Sell::kSetLock));
    // A grey button still takes the tap. It answers with the message box, which tells the player
    // why no lock can be set.
    release(CSNGAddWnd_Sell::kSetLock);
    EXPECT_FALSE(keypad->isVisible());
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kTitle), "T388");
    EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kBody), "T389");
}

// Two listings in a row show how the first affects the second. The first is advertised and starts
// the wait, so the second goes out without an advertisement. The number 42 from the keypad is sent
// with its leading zeros.
TEST_F(AddItemPopupTest, ListingSendsTheGoodsCountPriceAdAndTheFourDigitCode)
{
    holdMilk(5);
    popup->setShowFor(true, 1);
    pick(milk());
    sell->setObjCount(3);
    // Half of milk's 30 is 15, times 3 is 45.
    EXPECT_EQ(sell->getPrice(), 45);
    EXPECT_TRUE(sell->getAD()) << "no advertisement wait: advertised";
    release(CSNGAddWnd_Sell::kList);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(heldMilk(), 2);
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    EXPECT_EQ(server.requestsFor("sell_stand/set_sell_stand_obj")[0].P, "1001,1,9,1,1,3,45,1,");
    EXPECT_EQ(user->getUserData()->getAD_StartTime(), static_cast<int32_t>(kNow));

    // A second listing in the ad wait, locked with 42: sent as 0042 and not advertised.
    ASSERT_TRUE(answerwait::handBack());
    // Six bought slots allow one lock code, which the second listing needs. The number has to be
    // set before the popup opens on position 2.
    user->getUserData()->setSellStandSlot(6);
    popup->setShowFor(true, 2);
    EXPECT_GT(sell->getAdTime(), 0.0f);
    EXPECT_FALSE(sell->getAD());
    pick(milk());
    sell->setting_LockNumber(); // the keypad's OK after 0042
    release(CSNGAddWnd_Sell::kChangeLock);
    ASSERT_TRUE(keypad->isVisible());
    // The keys are control indices, not digits: 19 is 0, 7 is 4 and 3 is 2, so this types 0042.
    for (int key : {19, 19, 7, 3})
        keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, key, {}});
    keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, VAZCalculator::kOk, {}});
    frames(2);
    EXPECT_EQ(sell->getLockNumber(), 42);
    release(CSNGAddWnd_Sell::kList);
    ASSERT_TRUE(answered("set_sell_stand_obj", 2));
    // The number is kept as 42 but the code is four characters long, hence 0042. One milk at half
    // of 30 makes the price 15, and the 0 before the code is the missing advertisement.
    EXPECT_EQ(server.requestsFor("sell_stand/set_sell_stand_obj")[1].P, "1001,2,9,1,1,1,15,0,0042");
}

// The wait is 300 s. Started 180 s ago, it has 120 s left. While it runs the button to end it
// takes the place of the advertisement switch, and the page changes them over by itself when the
// time is up.
TEST_F(AddItemPopupTest, TheAdvertisementWaitCountsDownAndThenOffersTheAd)
{
    useTexts("11,T11\r\n12,T12\r\n");
    hold(milk(), 2);
    user->getUserData()->setAD_StartTime(static_cast<int32_t>(kNow - 180)); // 120 s left
    popup->setShowFor(true, 1);
    EXPECT_TRUE(sell->WndAtIndex(CSNGAddWnd_Sell::kEndWait)->isVisible());
    EXPECT_FALSE(sell->WndAtIndex(CSNGAddWnd_Sell::kAdToggle)->isVisible());
    pick(milk());
    EXPECT_FALSE(sell->getAD());
    frames(10, 1.0f);
    // Just the start of the text is compared, since the remaining time follows on the next line
    // and changes with each second.
    EXPECT_EQ(shown(CSNGAddWnd_Sell::kAdText).rfind("T12\n", 0), 0u);
    // 10 + 115 = 125 frames of a second, a little more than the 120 s that were left.
    frames(115, 1.0f);
    EXPECT_FALSE(sell->WndAtIndex(CSNGAddWnd_Sell::kEndWait)->isVisible());
    EXPECT_TRUE(sell->WndAtIndex(CSNGAddWnd_Sell::kAdToggle)->isVisible());
    // The advertisement turns itself on when the wait ends, although the good was picked while it
    // was still off.
    EXPECT_TRUE(sell->getAD());
    EXPECT_EQ(shown(CSNGAddWnd_Sell::kAdText), "T11");
}

} // namespace

namespace {

// Ending the advertisement wait with time coupons from the sell page: the charge prompt's yes
// sends it; only the server's yes takes the coupons and ends the wait shown.
TEST_F(AddItemPopupTest, EndingTheAdWaitTakesTheCouponsOnTheServersYesOnly)
{
    useTexts("11,T11\r\n12,T12\r\n");
    hold(milk(), 2);
    // Past the login: the answer's User node refreshes the record (the sample cafe's account).
    appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
    // The account has to match the one in the answer's User node for the record to be refreshed;
    // otherwise the coupons and the wait on the client would keep their old values.
    user->getUserData()->setAccountId(5001);
    // 120 s of the 300 s wait left: 1 time coupon (RibbonInfo's row of 0 to 300 s).
    const auto waitStart = static_cast<int32_t>(kNow - 180);
    server.seedCafe(1001);
    auto seeded = server.cafeState(1001);
    ASSERT_TRUE(seeded);
    // The start time and the three coupons are given to the server and the client alike, so after
    // a failure both sides can be compared with the same starting point.
    seeded->player.set("AT", std::int64_t{waitStart});
    seeded->player.set("CP", std::int64_t{3});
    server.setCafeState(1001, *seeded);
    user->getUserData()->setAD_StartTime(waitStart);
    user->getUserData()->setTimeCoupon(3);
    std::vector<int> prompted;
    // The hook plays the player who says yes: it notes the coupons asked for and calls the yes
    // callback at once. The command is therefore sent during the button's release.
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool show, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND yes, engine::SEL_CallFuncND) {
            prompted.push_back(amount);
            EXPECT_EQ(kind, 7);
            if (show && target && yes)
                (target->*yes)(nullptr, nullptr);
        });
    popup->setShowFor(true, 1);
    ASSERT_TRUE(sell->WndAtIndex(CSNGAddWnd_Sell::kEndWait)->isVisible());
    const char* key = "sell_stand/update_ad_time_with_ribbon";
    std::size_t sent = 0;
    // Presses the button and waits for the next answer, counting across all passes. The two frames
    // afterwards let the window act on the answer before it is checked.
    const auto endWait = [&] {
        release(CSNGAddWnd_Sell::kEndWait);
        ASSERT_TRUE(answerwait::answered(server, key, ++sent));
        frames(2);
    };

    // None of the three failures may change anything on either side. The wait then keeps its
    // length, so the prompt asks for 1 coupon again on the next pass.
    const struct {
        const char* what;
        const char* result;
        bool drop;
    } failures[] = {{"Result 0", "0", false}, {"Result -1", "-1", false}, {"a dropped transfer", "1", true}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(key, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"1700000000\"> </RSLT>");
        endWait();
        server.clearFaults();
        server.clearAnswers();
        EXPECT_EQ(server.cafeState(1001)->player.number("CP"), 3);
        EXPECT_EQ(server.cafeState(1001)->player.number("AT"), waitStart);
        EXPECT_GT(user->getSellStand_AD_Remaining_Time(), 0);
        EXPECT_EQ(user->getUserData()->getTimeCoupon(), 3);
        EXPECT_TRUE(sell->WndAtIndex(CSNGAddWnd_Sell::kEndWait)->isVisible()) << "the wait still shows";
        // A message box left by the failure is hidden, so the next pass starts with the sell page
        // free.
        if (controller->getMessageBox())
            controller->getMessageBox()->setVisible(false);
    }

    endWait();
    EXPECT_EQ(prompted, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(server.requestsFor(key).back().P, "1001");
    // The fourth press reaches the server's own handling and costs one coupon, 3 to 2. The three
    // failed ones cost nothing.
    EXPECT_EQ(server.cafeState(1001)->player.number("CP"), 2);
    // The answer's record ends the wait on this side too, and the sell page offers the ad.
    EXPECT_EQ(user->getSellStand_AD_Remaining_Time(), 0);
    EXPECT_EQ(user->getUserData()->getTimeCoupon(), 2);
    EXPECT_FALSE(sell->WndAtIndex(CSNGAddWnd_Sell::kEndWait)->isVisible());
    EXPECT_TRUE(sell->WndAtIndex(CSNGAddWnd_Sell::kAdToggle)->isVisible());
    // The server's record keeps the wait over.
    EXPECT_LE(server.cafeState(1001)->player.number("AT") + 300, kNow);
    shopApi().VAZCharge.fnChargeShow.unlink();
}

} // namespace

namespace {

// Covers the popup of the player's own listing, where the price is changed by holding a button or
// with the keypad. It builds on the cell fixture and adds the popup and the keypad window.
class ListingPopupTest : public SellStandCellTest {
protected:
    void SetUp() override
    {
        SellStandCellTest::SetUp();
        if (HasFatalFailure())
            return;
        popup = install<CSNGPopUp_SellStandWnd>(WndSlot::PopupSellStandWnd);
        keypad = install<VAZCalculator>(WndSlot::Calculator);
        user->getUserData()->setAD_StartTime(0);
    }
    int shownPrice()
    {
        const CZQLabelTTFWnd* l = popup->label(CSNGPopUp_SellStandWnd::kPrice);
        // -1 stands for a missing label. The price never goes below 1, so it cannot be mistaken
        // for a real one.
        return l ? std::atoi(l->getString().c_str()) : -1;
    }
    bool greyed(int index) const { return popup->isGreyed(index); }
    void type(std::initializer_list<int> keys)
    {
        // The numbers are the keypad's control indices, as in the lock code test: 19 types 0 and 9
        // types 5.
        for (int key : keys)
            keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, key, {}});
    }
    CSNGPopUp_SellStandWnd* popup = nullptr;
    VAZCalculator* keypad = nullptr;
};

// The press itself steps by 1 and each repeat steps further than the one before, up to the limit
// of the good's value times the count. The down button works the same way, towards 1.
TEST_F(ListingPopupTest, HoldingAPriceButtonStepsByAThirdMoreEachTime)
{
    read(listing(1, 1, 3, 10)); // worth 50, 2 listed: at most 100
    SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    // The answer gives the listing a price of 40. Starting from 10 leaves room for several growing
    // steps before the limit of 100.
    l->price = 10;
    popup->setShow(l, nullptr);
    ASSERT_TRUE(popup->isVisible());
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, CSNGPopUp_SellStandWnd::kUp, {}});
    std::vector<int> seen{shownPrice()};
    for (int i = 0; i < 8; ++i) {
        frames(1, 0.31f);
        seen.push_back(shownPrice());
    }
    // From 10 the steps are 1, 2, 5, 8, 11, 16 and 22, which leads to 75. The next one would pass
    // 100, so the price stops there and the last repeat leaves it unchanged.
    EXPECT_EQ(seen, (std::vector<int>{11, 13, 18, 26, 37, 53, 75, 100, 100}));
    EXPECT_TRUE(greyed(CSNGPopUp_SellStandWnd::kUp));
    // The hold has to end before the other button is pressed, or the upward repeat would still be
    // running.
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGPopUp_SellStandWnd::kUp, {}});

    // Down to below 2: it stops at 1 with the down button grey.
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, CSNGPopUp_SellStandWnd::kDown, {}});
    frames(12, 0.31f);
    EXPECT_EQ(popup->getEditedPrice(), 1);
    EXPECT_TRUE(greyed(CSNGPopUp_SellStandWnd::kDown));
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGPopUp_SellStandWnd::kDown, {}});
}

// The new price is sent on OK and the label outside the popup is written once the server agrees.
// Cancel sends nothing, and a refusal gives the listing the price it had when the popup was
// opened.
TEST_F(ListingPopupTest, AKeypadPriceIsSentAndAFailedOnePutsThePriceBack)
{
    holdMilk(5);
    ASSERT_EQ(stand->AddSellStandObj(newListing(1, 2)), 1); // 45 gold
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    ASSERT_TRUE(answerwait::handBack());
    SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    CZQLabelTTFWnd* cellPrice = stand->label(W::kTitle);
    ASSERT_NE(cellPrice, nullptr);
    // The popup is given the address of this local pointer, so the variable has to stay in scope
    // until the last answer has been handled.
    popup->setShow(l, &cellPrice);

    // Cancel leaves the price as it was.
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGPopUp_SellStandWnd::kPriceKeypad, {}});
    ASSERT_TRUE(keypad->isVisible());
    type({1, 2});
    keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, VAZCalculator::kCancel, {}});
    frames(2);
    EXPECT_EQ(l->price, 45);
    EXPECT_TRUE(server.requestsFor("sell_stand/reset_sell_stand_obj_price").empty());

    // 0050, OK: sent, and the cell's label shows it once the server agrees.
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGPopUp_SellStandWnd::kPriceKeypad, {}});
    type({19, 19, 9, 19});
    keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, VAZCalculator::kOk, {}});
    frames(2);
    ASSERT_TRUE(answered("reset_sell_stand_obj_price", 1));
    // Cafe, slot, type, subtype and frame name the listing, and the new price is last. 0050 is
    // sent as a plain 50.
    EXPECT_EQ(server.requestsFor("sell_stand/reset_sell_stand_obj_price")[0].P, "1001,1,9,1,1,50");
    EXPECT_EQ(l->price, 50);
    EXPECT_EQ(popup->getEditedPrice(), 50) << "a later OK keeps it";
    EXPECT_EQ(cellPrice->getString(), "50");

    // Refused: the price at opening is back.
    server.setAnswer("sell_stand/reset_sell_stand_obj_price", "<RSLT Result=\"-1\"> </RSLT>");
    popup->EventPro({WND_KIND_BUTTON, WND_MSG_ENDED, CSNGPopUp_SellStandWnd::kPriceKeypad, {}});
    type({19, 19, 11, 19});
    keypad->EventPro({WND_KIND_BUTTON, WND_MSG_BEGAN, VAZCalculator::kOk, {}});
    frames(2);
    ASSERT_TRUE(answered("reset_sell_stand_obj_price", 2));
    EXPECT_EQ(l->price, 45);
    EXPECT_EQ(cellPrice->getString(), "50") << "the label keeps the last agreed price";
}

} // namespace

namespace {

// The strip depends on the map as well as on the neighbours: the same two neighbours are set
// before the visit and stay hidden until a friend's map is shown and setFriend() runs again.
TEST_F(SellStandSlotTest, TheFriendStripShowsTheVisitedFriendsNeighboursOnlyOnAFriendsStand)
{
    FriendInfo computer;
    computer.setCafeId(static_cast<int32_t>(W::kComputerCafe));
    computer.setName("Fabian");
    FriendInfo ari;
    ari.setCafeId(1003);
    ari.setName("Ari");
    ari.setLevel(7);
    // Setting the neighbours does not draw the strip. setFriend() does, and it has to be called
    // again after each change of neighbour or map.
    stand->setNeighbourFriends(&computer, &ari);
    stand->setFriend();
    EXPECT_FALSE(stand->WndAtIndex(W::kVisitFirst)->isVisible()) << "the own stand has no strip";
    EXPECT_FALSE(stand->WndAtIndex(W::kVisitSecond)->isVisible());

    visit(1002, 2);
    stand->setFriend();
    EXPECT_TRUE(stand->WndAtIndex(W::kVisitFirst)->isVisible());
    EXPECT_TRUE(stand->WndAtIndex(W::kVisitSecond)->isVisible());
    // The computer stand shows its portrait; a player shows the avatar.
    EXPECT_TRUE(stand->WndAtIndex(W::kFirstNpc)->isVisible());
    EXPECT_FALSE(stand->WndAtIndex(W::kFirstAvatar)->isVisible());
    EXPECT_FALSE(stand->WndAtIndex(W::kSecondNpc)->isVisible());
    EXPECT_TRUE(stand->WndAtIndex(W::kSecondAvatar)->isVisible());
    ASSERT_TRUE(stand->label(W::kSecondName) && stand->label(W::kSecondLevel));
    EXPECT_EQ(stand->label(W::kSecondName)->getString(), "Ari");
    EXPECT_EQ(stand->label(W::kSecondLevel)->getString(), "7");

    // Without a second neighbour its button hides.
    stand->setNeighbourFriends(&ari, nullptr);
    stand->setFriend();
    EXPECT_TRUE(stand->WndAtIndex(W::kVisitFirst)->isVisible());
    EXPECT_FALSE(stand->WndAtIndex(W::kVisitSecond)->isVisible());
    // Asked through getFriend(), the entry gives cafe 1003, so the first place now holds Ari
    // instead of the computer.
    ASSERT_NE(stand->getFriend(0), nullptr);
    EXPECT_EQ(stand->getFriend(0)->getCafeId(), 1003) << "a copy, kept past the friend list's changes";
}

// The call depends on the catalogue window being installed. Without it no request is made; with it
// the catalogue is asked for once and filled with the seller's entry.
TEST_F(SellStandTest, AtLoginTheCatalogueIsFilledFromTheKeptLoginAnswer)
{
    // Without the catalogue nothing is asked.
    stand->fnGetSellStandNpcObjForLogin();
    EXPECT_TRUE(server.requestsFor("sell_stand/get_sell_stand_catalog").empty());

    auto* catalogue = install<CSNGCatalogueWnd>(WndSlot::CatalogueWnd);
    // The kept answer holds one Catalog entry, for milk sold by 1002. Its name is in Base64 like
    // the buyer's name of a listing, and must come out as "Jun".
    appApi().CZQGameLayer.getget_sell_stand_login_info.link([] {
        return std::string("<RSLT Result=\"1\"><SS1></SS1><SS3>"
                           "<Catalog T=\"9\" S=\"1\" F=\"1\" Cid=\"1002\" CNT=\"3\" PRICE=\"60\" Name=\"SnVu\" FVRC=\"0\" />"
                           "</SS3></RSLT>");
    });
    stand->fnGetSellStandNpcObjForLogin();
    appApi().CZQGameLayer.getget_sell_stand_login_info.unlink();
    const auto asked = server.requestsFor("sell_stand/get_sell_stand_catalog");
    // The request is counted right after the call with no waiting, which works because the read
    // does not return before it is answered.
    ASSERT_EQ(asked.size(), 1u) << "the blocking read";
    EXPECT_EQ(asked[0].P, "1001");
    ASSERT_EQ(catalogue->getEntryCount(), 1u);
    EXPECT_EQ(catalogue->getCatalogueInfo(0)->id, 1002);
    EXPECT_EQ(catalogue->getCatalogueInfo(0)->sellerName, "Jun");
    EXPECT_EQ(catalogue->getCatalogueInfo(0)->item, milk());
}

} // namespace

namespace {

// When a visit's map is up, a stand or catalogue left open shows the stand of the map now shown;
// with neither open nothing opens.
TEST_F(SellStandSlotTest, AStandOrCatalogueLeftOpenShowsTheShownMapsStandWhenAMapIsUp)
{
    auto* catalogue = install<CSNGCatalogueWnd>(WndSlot::CatalogueWnd);
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto object = map ? map->getObject(W::kStandType, W::kStandSubtype, 0) : std::nullopt;
    ASSERT_TRUE(object && object->node);
    // The stand the window showed before: another cafe's.
    engine::RefPtr<engine::Node> before(engine::Node::create());
    const char* loads = "sell_stand/get_sell_stand_objs";
    const struct {
        const char* what;
        bool standOpen;
        bool catalogueOpen;
    } cases[] = {{"nothing open", false, false}, {"the stand open", true, false}, {"the catalogue open", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both windows are closed at the start of each pass, since the pass before leaves the
        // stand open.
        stand->setShow(nullptr, false);
        catalogue->setShow(false);
        // The server keeps its requests over the whole table, so each pass counts from the number
        // reached so far and not from 0.
        std::size_t asked = server.requestsFor(loads).size();
        if (c.standOpen) {
            stand->setShow(before.get(), true);
            ASSERT_TRUE(answerwait::answered(server, loads, ++asked));
            ASSERT_TRUE(stand->isVisible());
        }
        if (c.catalogueOpen) {
            catalogue->setShow(true);
            ASSERT_TRUE(catalogue->isVisible());
        }

        // This is the call made when a map is up. It closes the catalogue in each case, and opens
        // the stand if either window was open.
        uiApi().CZQWndControler.SellStand_visibel();

        EXPECT_FALSE(catalogue->isVisible());
        if (!c.standOpen && !c.catalogueOpen) {
            // A few frames give a late request time to go out, so that the unchanged number below
            // means none was sent.
            frames(5);
            EXPECT_EQ(server.requestsFor(loads).size(), asked);
            EXPECT_FALSE(stand->isVisible());
            continue;
        }
        ASSERT_TRUE(answerwait::answered(server, loads, asked + 1));
        EXPECT_EQ(server.requestsFor(loads).back().P, "1001");
        // The window must have moved from the earlier node to the stand object of the shown map.
        // In the catalogue's case the stand was not open before and is opened in its place.
        EXPECT_EQ(stand->getShownStand(), object->node);
        EXPECT_TRUE(stand->isVisible());
    }
}

} // namespace
