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
#include "server/CafeState.h"
#include "support/AnswerWait.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/TradeFixture.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/WorldApi.h"

namespace {

using cafetest::row;
using W = CSNGSellStandWnd;

constexpr uint32_t kNow = testsupport::kServedClock;

// The own and a friend's stand answers: listings made `age` seconds ago.
std::string listing(int slot, int subtype, int frame, uint32_t age, const char* code = "", long buyer = 0,
                    const char* looks = "")
{
    return "<SellStand SL=\"" + std::to_string(slot) + "\" T=\"9\" S=\"" + std::to_string(subtype) + "\" F=\"" +
           std::to_string(frame) + "\" CNT=\"2\" PRICE=\"40\" PW=\"" + code + "\" AD=\"0\" AI=\"" + looks +
           "\" BYN=\"" + (buyer ? "SnVu" : "") + "\" BYU=\"\" CT=\"" + std::to_string(kNow - age) + "\" BY=\"" +
           std::to_string(buyer) + "\" />";
}

class SellStandTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Milk (9/1/1, index 2), sugar (9/1/2, index 3), cake (9/4/1, a product, on the
        // not-for-sale table) and the stand (42/8/0: no base slots, at most 5).
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "2"}, {"subtype", "1"}, {"spriteframe", "1"},
                      {"inven", "2"}, {"gold", "30"}}) +
                 row({{"type", "9"}, {"index", "3"}, {"subtype", "1"}, {"spriteframe", "2"}, {"inven", "2"}, {"gold", "40"}}) +
                 row({{"type", "9"}, {"index", "5"}, {"subtype", "4"}, {"spriteframe", "1"}, {"inven", "3"}, {"gold", "260"}}) +
                 row({{"groupname", "System"}, {"type", "42"}, {"index", "8"}, {"subtype", "8"}, {"spriteframe", "0"},
                      {"MaxQueue", "5"}}));
        writeResource("Data/itemNotSellForFabien.csv", cafetest::enciphered("Type,SubType,Frame\r\n9,4,1\r\n"));
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        stand = install<W>(WndSlot::SellStandWnd);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { questKinds.push_back(kind); });
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.link([this] { ++expansionChecks; });
        java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    }
    void TearDown() override
    {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.unlink();
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.unlink();
        appApi().CZQGameLayer.getisFriendMap.unlink();
        TradeTest::TearDown();
    }
    void read(const std::string& nodes)
    {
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
        ASSERT_TRUE(s);
        s->materials[testserver::CafeItem{9, 1, 1}] = units;
        s->player.set("SSSL", std::int64_t{2});
        s->player.set("G", std::int64_t{100});
        server.setCafeState(1001, *s);
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(milk(), units, false);
    }
    SellStandItemInfo* newListing(int slot, int count)
    {
        SellStandItemInfo* l = SellStandItemInfo::create();
        l->item = milk();
        l->slot = slot;
        l->count = count;
        l->price = 45;
        return l;
    }
    bool answered(const std::string& command, std::size_t n)
    {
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

TEST_F(SellStandTest, TheComputerBuyerTakesADayOldListingWithoutACodeOffTheNotForSaleTable)
{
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
    EXPECT_EQ(stand->fnFabianAutoBuyCheck(9, 4, 1), 0);
    EXPECT_EQ(stand->fnFabianAutoBuyCheck(9, 1, 1), 1);
}

TEST_F(SellStandTest, ListingFieldsLooksAndComputerGoodsComeFromTheAnswer)
{
    // 1005: part 20 look 5; 7012: part 26 look 12; 99999 and 19001 name no part of the seven.
    read(listing(1, 1, 1, 10, "0042", 1002, "1005^99999^19001^7012") + listing(6, 9, 9, 10) +
         "<SellStandNpc SL=\"4\" I1=\"2\" C1=\"5\" P1=\"75\" I2=\"3\" C2=\"0\" P2=\"100\" I3=\"3\" C3=\"5\" P3=\"0\" "
         "I4=\"3\" C4=\"5\" P4=\"100\" UT=\"" + std::to_string(kNow - 60) + "\" />");
    const SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->item, milk());
    EXPECT_EQ(l->count, 2);
    EXPECT_EQ(l->price, 40);
    EXPECT_EQ(l->getLockCode(), "0042");
    EXPECT_EQ(l->getBuyerName(), "Jun") << "Base64 decoded";
    EXPECT_EQ(l->lookValues, (std::array<int, 7>{5, 2, 2, 2, 2, 2, 12}));
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(6), nullptr) << "a good the table lacks";
    // Computer goods 2 and 3 are bought out (count or price 0); 1 and 4 remain.
    EXPECT_NE(stand->getSellStandInfoAtPosNum(4), nullptr);
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2), nullptr);
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(3), nullptr);
    EXPECT_EQ(stand->getNpcUpdateTime(), kNow - 60);
    EXPECT_EQ(stand->getFabianSlotCount(), 4) << "the own map: no slot for sale added";
}

TEST_F(SellStandTest, ListingTakesTheUnitsAndAFailedSetPutsThemBackAndDropsTheListing)
{
    holdMilk(5);
    ASSERT_EQ(stand->AddSellStandObj(newListing(1, 3)), 1);
    EXPECT_EQ(heldMilk(), 2) << "taken at sending";
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    const auto sent = server.requestsFor("sell_stand/set_sell_stand_obj");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,1,9,1,1,3,45,0,");
    EXPECT_EQ(heldMilk(), 2);
    EXPECT_EQ(server.cafeState(1001)->stored(testserver::CafeItem{9, 1, 1}), 2);
    EXPECT_NE(std::find(questKinds.begin(), questKinds.end(), 34), questKinds.end());
    // The listed goods with their display name, and the map's expansion marker checked again.
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(logsWith("T:9; S:1; F:1; count:3; G:45 Name:").size(), 1u);
    EXPECT_EQ(expansionChecks, 1);

    // Slot 1 is taken on the server now: a second set there fails and is undone.
    stand->setShow(nullptr, false);
    ASSERT_TRUE(answerwait::handBack());
    SellStandItemInfo* again = newListing(2, 1);
    server.setAnswer("sell_stand/set_sell_stand_obj", "<RSLT Result=\"-1\"> </RSLT>");
    ASSERT_EQ(stand->AddSellStandObj(again), 1);
    EXPECT_EQ(heldMilk(), 1);
    ASSERT_TRUE(answered("set_sell_stand_obj", 2));
    EXPECT_EQ(heldMilk(), 2) << "the one taken is back";
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2), nullptr);
    EXPECT_EQ(logsWith("count:1; G:45 Name:").size(), 0u) << "a refused set is not reported";
    EXPECT_EQ(expansionChecks, 1);

    // More than is held never goes out.
    EXPECT_EQ(stand->AddSellStandObj(newListing(3, 3)), 0);
    EXPECT_EQ(heldMilk(), 2);
    EXPECT_EQ(server.requestsFor("sell_stand/set_sell_stand_obj").size(), 2u);
}

TEST_F(SellStandTest, AFailedAdvertisementUpdateTakesTheAdBackAndTheNextUpdateGoesThrough)
{
    holdMilk(5);
    ASSERT_EQ(stand->AddSellStandObj(newListing(1, 2)), 1);
    ASSERT_TRUE(answered("set_sell_stand_obj", 1));
    ASSERT_TRUE(answerwait::handBack());
    // The goods of the set's record and of an update's.
    const std::string kListed = "T:9; S:1; F:1; count:2; G:45 Name:";
    UserData* player = user->getUserData();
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
        l->advertised = true;
        player->setAD_StartTime(0);
        stand->update_ad_tiem(l);
        ASSERT_TRUE(answered("update_sell_stand_obj", ++asked));
        server.clearFaults();
        server.clearAnswers();
        ASSERT_TRUE(answerwait::handBack());
        // The ad is taken back and its wait starts now; the stand is read again.
        EXPECT_EQ(player->getAD_StartTime(), static_cast<int32_t>(kNow));
        ASSERT_NE(stand->getSellStandInfoAtPosNum(1), nullptr);
        EXPECT_FALSE(stand->getSellStandInfoAtPosNum(1)->advertised);
        EXPECT_EQ(logsWith(kListed).size(), 1u) << "only the set is reported";
    }
    SellStandItemInfo* l = stand->getSellStandInfoAtPosNum(1);
    ASSERT_NE(l, nullptr);
    l->advertised = true;
    stand->update_ad_tiem(l);
    ASSERT_TRUE(answered("update_sell_stand_obj", ++asked));
    EXPECT_EQ(server.requestsFor("sell_stand/update_sell_stand_obj").back().P, "1001,1,9,1,1,2,45,1");
    EXPECT_TRUE(stand->getSellStandInfoAtPosNum(1) && stand->getSellStandInfoAtPosNum(1)->advertised);
    EXPECT_EQ(logsWith(kListed).size(), 2u) << "the set and the update";
}

TEST_F(SellStandTest, CollectingReportsTheGoldOnlyOnTheServersYes)
{
    holdMilk(0);
    read(listing(2, 1, 1, 600, "", 1002));
    SellStandItemInfo* sold = stand->getSellStandInfoAtPosNum(2);
    ASSERT_NE(sold, nullptr);
    // The server holds no such sale: the earn is refused and nothing is reported.
    ASSERT_EQ(stand->SubSellStandObj(sold, false), 1);
    EXPECT_TRUE(questKinds.empty()) << "not at the tap";
    ASSERT_TRUE(answered("earn_sell_stand_obj", 1));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 35), 0);
    EXPECT_EQ(server.requestsFor("sell_stand/earn_sell_stand_obj")[0].P, "1001,2,9,1,1,2,1002");

    read(listing(2, 1, 1, 600, "", 1002));
    server.setAnswer("sell_stand/earn_sell_stand_obj", "<RSLT Result=\"1\"> </RSLT>");
    ASSERT_EQ(stand->SubSellStandObj(stand->getSellStandInfoAtPosNum(2), false), 1);
    ASSERT_TRUE(answered("earn_sell_stand_obj", 2));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 35), 1);
}

TEST_F(SellStandTest, AFailedBuyClearsTheBuyerShownAndTheTypedCodeGoesToTheServer)
{
    holdMilk(0);
    CSNGFriendMgr* friends = user->getFriendMgr();
    ASSERT_NE(friends, nullptr);
    auto* host = new FriendInfo();
    host->setCafeId(1002);
    host->setSellStandSlot(2);
    friends->setVisitFriend(CSNGFriend::Create(host));
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    user->getUserData()->setName("Mina");
    // 1002's seeded sugar behind 2468, shown to a visitor with a masked code.
    read(listing(2, 1, 2, 100, "****"));
    ASSERT_EQ(stand->buy_sell_stand_obj(stand->getSellStandInfoAtPosNum(2), "1111"), 1);
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2)->getBuyerName(), "Mina") << "shown bought at once";
    ASSERT_TRUE(answered("buy_sell_stand_obj", 1));
    EXPECT_EQ(server.requestsFor("sell_stand/buy_sell_stand_obj")[0].P, "1001,2,9,1,2,2,1002,1111");
    EXPECT_EQ(stand->getSellStandInfoAtPosNum(2)->getBuyerName(), "") << "the wrong code: taken back";
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 33), 0);

    ASSERT_EQ(stand->buy_sell_stand_obj(stand->getSellStandInfoAtPosNum(2), "2468"), 1);
    ASSERT_TRUE(answered("buy_sell_stand_obj", 2));
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 33), 1);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(table->FindObjData(9, 1, 2)), 2);
}

} // namespace

namespace {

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
    void visit(long cafe, int slots)
    {
        auto* host = new FriendInfo();
        host->setCafeId(static_cast<int32_t>(cafe));
        host->setSellStandSlot(slots);
        user->getFriendMgr()->setVisitFriend(CSNGFriend::Create(host));
        appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    }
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
    EXPECT_EQ(states(6), (std::vector<int>{1, 1, 1, 1, 2, 0}));
    user->getUserData()->setSellStandSlot(5);
    EXPECT_EQ(states(7), (std::vector<int>{1, 1, 1, 1, 1, 0, 0})) << "past the stand's most: none offered";

    // A friend's stand of 2 slots: 1 and 2 open, none offered.
    visit(1002, 2);
    EXPECT_EQ(states(4), (std::vector<int>{1, 1, 0, 0}));

    // The computer stand of 8 goods: the ninth is offered above level 5 and below 15 slots.
    visit(W::kComputerCafe, 0);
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
        EXPECT_EQ(stand->getSlotState(c.slots), c.ninth);
        EXPECT_EQ(stand->getSlotState(c.slots - 1), 1);
    }
}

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
            appApi().CZQGameLayer.getisFriendMap.unlink();
            user->getUserData()->setSellStandSlot(c.slots);
        }
        EXPECT_EQ(stand->getSlotPrice(), c.price);
    }
}

TEST_F(SellStandSlotTest, WithoutTheStandOnTheMapNoSlotIsShown)
{
    ASSERT_NE(stand->getSlotState(1), 0);
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(ownLayer, "<RSLT Result=\"1\"><ObjectMgr></ObjectMgr></RSLT>");
    loadAll();
    user->getUserData()->setSellStandSlot(4);
    EXPECT_EQ(states(3), (std::vector<int>{0, 0, 0}));
}

} // namespace

namespace {

TEST_F(SellStandTest, GoldArrivingWhileTheStandIsOpenPulsesTheGoldLabelEightTimesOnce)
{
    stand->setVisible(true);
    UserData* player = user->getUserData();
    player->setGold(100);
    player->setRealGold(160);
    player->setCash(player->getRealCash());
    CZQBaseSpriteWnd* gold = stand->WndAtIndex(W::kGold);
    CZQBaseSpriteWnd* cash = stand->WndAtIndex(W::kDiamonds);
    ASSERT_TRUE(gold && cash && gold->getWindInfo());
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
    EXPECT_TRUE(stand->isPulsing(gold));
    frames(6, 0.05f);
    EXPECT_FALSE(stand->isPulsing(gold));
    EXPECT_EQ(gold->getPosition(), home);
    EXPECT_EQ(gold->numberOfRunningActions(), 0u) << "one pulse only";
}

} // namespace

namespace {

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
        read("<SellStandNpc SL=\"1\" I1=\"2\" C1=\"5\" P1=\"75\" UT=\"" +
             std::to_string(static_cast<int64_t>(kNow) - c.sinceRestock) + "\" />");
        stand->setVisible(true);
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
