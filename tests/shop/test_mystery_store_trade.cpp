// The mystery store's card side against the local server: an exchange entry bought with cards
// (its slots, the cards taken on Result 1, the good booked once), the ad purchase, and the NPC
// card trade with its grey buttons that send nothing.
#include "app/LoginFixture.h"

#include <string>

#include "net/CZQTimer.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestWindowGround.h"
#include "guests/NpcInfo.h"
#include "net/AnswerDocument.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"
#include "shop/CSNGNPCCardExchangeWnd.h"
#include "shop/CSNGNewMagicShopItemExchange.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicShopItemData.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "hud/CSNGPettoyInfoWnd.h"
#include "support/AnswerWait.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

using Store = CSNGNewMagicShopWnd;
using Trade = CSNGNPCCardExchangeWnd;
using Row = CSNGNewMagicShopItemExchange;

// Each request the store sends opens its P field with this number, so a purchase of entry 101 goes
// out as "6568,101".
constexpr long kCafe = 6568;
constexpr const char* kBuy = "mystery_store/buy_mystery_store_item_with_card";
constexpr const char* kAd = "mystery_store/buy_mystery_store_item_with_ad";
constexpr const char* kTrade = "mystery_store/exchange_mystery_store_item";

// Flour (9/1/0) for two common cards of NPC 3 and one kind-2 card of NPC 7, no price, no limit,
// on page 1; index 101.
constexpr const char* kEntry = "20200101,20991231,9,1,0,3,4,2,7,2,1,0,255,0,0,255,0,0,0,0,20991231,0,0,0,0,0,101,0,1";

// The fixture keeps two sides in step: the local server's cafe state and the client's
// MagicStoreState. Card kinds run 1 to 4 in records, answers and requests but 0 to 3 in the
// client, and NPC numbers drop by one on the client too. The key MS3_4 is therefore read back as
// NPC index 2, kind 3, the common card.
class MysteryStoreTradeTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // These are process-wide objects, so what an earlier test left in them must go before this
        // one fills them. TearDown empties them again for the next suite.
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        // Inside the entry's days.
        CZQTimer::getShareLocalizaion()->ServerTime = 1700000000;
        CZQObjectTables::DeleteObjTables();
        // The goods' pictures and the buffed objects' small icons.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", false);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        CSNGStorageMgr::deleteDelivery();
        // Four windows are picked out of the game batch: the store, its result popup, the info
        // popup and the premium shop. They take layout, index and depth from the table's own rows.
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::NewMagicShopWnd || row.slot == WndSlot::NewMagicShopResult ||
                row.slot == WndSlot::Pettoy_InfoWnd || row.slot == WndSlot::InAppUINew)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(store(), nullptr);
        avata = windowground::install(ctrl, new CSNGAvataWnd(), WndSlot::AvataWnd, "", 0, 0);
        avata->setting_NpcInfo();
        // NPCs 3 and 7 are the ones kEntry asks cards from. NPC 2 has to stay closed, since the
        // premium shop test relies on its opened flag being 0.
        for (int npc : {3, 7})
            if (NpcInfo* info = avata->getVector_NpcInfo_AtVipIndex(npc))
                info->opened = 1;
        user = playAs({.cafe = kCafe, .account = 68, .level = 14, .gold = 500, .cash = 40});
        // The server gets the same entry and the same five common cards that the client reads
        // below. With one side missing, a purchase would be judged on different cards than the
        // rows show.
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->storeEntries.set("E1", kEntry);
        state->lab.set("MS3_4", std::int64_t{5});
        server.setCafeState(kCafe, *state);
        const std::string answer = std::string("<RSLT Result=\"1\"><MysStore MS3_4=\"5\" /><MSD E1=\"") + kEntry + "\" /></RSLT>";
        const AnswerDocument doc(answer);
        // The client state is filled through the normal answer parser, so the entry string is
        // split by the same code a real answer goes through.
        MagicStoreState::shared().applyAnswer(doc.top());
        // Index 6 is NPC 7 and kind 1 is the record's kind 2: the one card that kEntry's second
        // need takes. It is set on the client alone.
        MagicStoreState::shared().fnSettingCardCount(6, 1, 1);
    }
    void TearDown() override
    {
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        // The user reference is dropped before the object data and its tables are torn down.
        user = nullptr;
        objects.reset();
        kinds.reset();
        CZQObjectTables::DeleteObjTables();
        CSNGStorageMgr::deleteDelivery();
        LoginTest::TearDown();
    }

    Store* store() const { return Store::shared(); }
    VAZNewMagicShopResultWnd* result() const { return VAZNewMagicShopResultWnd::shared(); }
    // Gives null when the child is absent or of another class, which is why the trade tests assert
    // it before use.
    Trade* trade() const { return dynamic_cast<Trade*>(store()->WndAtIndex(Store::kCardTrade)); }
    // Takes the NPC number counted from 1 but the kind counted from 0: cards(7, 1) reads index 6,
    // kind 1, which a record writes as "7,2".
    int cards(int npc, int kind) const { return MagicStoreState::shared().fnGetCardCount(npc - 1, kind); }
    // Reads the server's own count of common cards, for example MS3_4 for NPC 3. The result is -1
    // when the server holds no such cafe, so a missing state can't pass for a count of zero.
    std::int64_t serverCommon(int npc) const
    {
        const auto state = server.cafeState(kCafe);
        return state ? state->lab.number("MS" + std::to_string(npc) + "_4") : -1;
    }
    // The page has to be set before the window is shown, because the store opens on the remembered
    // page. The assertion ends this helper alone, so callers still check the row or panel they
    // fetch afterwards.
    void openPage(int page)
    {
        shopApi().CSNGNewMagicShopWnd.setShowPage(page);
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
        frames(2);
        ASSERT_TRUE(store()->isVisible());
    }
    // The list holds slot windows that may be hidden or carry no entry, so the first visible row
    // with an entry is taken. Null means that nothing is listed, and callers stop on it.
    Row* entryRow() const
    {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(store()->WndAtIndex(Store::kExchangeList));
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getEntry())
                return row;
        return nullptr;
    }

    // The store's exchange list replaced by one entry, read as the server sends it.
    void onlyEntry(const std::string& entry)
    {
        const std::string answer = "<RSLT Result=\"1\"><MysStore MS3_4=\"5\" /><MSD E1=\"" + entry + "\" /></RSLT>";
        const AnswerDocument doc(answer);
        // Besides the entry, this answer sets NPC 3's common cards to 5 again. The server's cafe
        // state isn't touched and still holds kEntry, so tests built on this helper stop before a
        // purchase is sent.
        MagicStoreState::shared().applyAnswer(doc.top());
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
    CSNGAvataWnd* avata = nullptr;
};

// kEntry's needs "3,4,2" and "7,2,1" fill the first two slots, and the two empty needs "0,255,0"
// leave theirs hidden.
TEST_F(MysteryStoreTradeTest, AnEntryShowsItsTwoNeedsCentredAndNoPrice)
{
    openPage(1);
    Row* row = entryRow();
    ASSERT_NE(row, nullptr);
    const float layoutX = 150.0f;  // slot 0's place in the row's layout
    // Slots lie five control indexes apart, so 60, 65 and 70 are the first three. Within slot 0,
    // 62 is the enough mark, 63 the needed count and 64 the held count.
    EXPECT_TRUE(windowground::shownIn(row, 60));
    EXPECT_TRUE(windowground::shownIn(row, 65));
    EXPECT_FALSE(windowground::shownIn(row, 70)) << "a need without an NPC hides its slot";
    EXPECT_FLOAT_EQ(row->WndAtIndex(60)->getPosition().x, layoutX + 82.0f) << "two slots move right by 82";
    EXPECT_EQ(windowground::labelOf(row, 63), "/ 2 ");
    EXPECT_EQ(windowground::labelOf(row, 64), "5 ");
    EXPECT_TRUE(windowground::shownIn(row, 62)) << "five held of two needed";
    EXPECT_TRUE(windowground::shownIn(row, Row::kFree)) << "no gold and no cash: the free button";
    EXPECT_FALSE(windowground::shownIn(row, Row::kPrice));
    // The NPC numbers keep the order of the needs. The ad request later joins them as "3^7".
    ASSERT_EQ(row->getAdNpcs().size(), 2u);
    EXPECT_EQ(row->getAdNpcs()[0], 3);
    EXPECT_EQ(row->getAdNpcs()[1], 7);
}

TEST_F(MysteryStoreTradeTest, ABoughtEntryTakesItsCardsAndReachesStorageOnce)
{
    openPage(1);
    Row* row = entryRow();
    ASSERT_NE(row, nullptr);
    const ObjData* flour = objects->FindObjData(9, 1, 0);
    ASSERT_NE(flour, nullptr);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Storage may already hold flour, so the test compares against this count and not against a
    // fixed number.
    const int before = storage->getStorage_Obj_Count(flour);
    tapControl(row, Row::kFree);
    answerBox(true);
    // The last argument is the running total of requests to this path since the test began, not
    // the number since the last wait.
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    handedBack();
    frames(2);
    const auto sent = server.requestsFor(kBuy);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",101");
    // Five held less two needed leaves 3, and NPC 7's single card goes down to 0. The server does
    // the same sum on its own copy.
    EXPECT_EQ(cards(3, 3), 3) << "two common cards of NPC 3 taken";
    EXPECT_EQ(cards(7, 1), 0) << "one kind-2 card of NPC 7 taken";
    EXPECT_EQ(serverCommon(3), 3);
    // The pending entry is cleared once the answer has been handled, so no exchange is left
    // waiting.
    EXPECT_EQ(store()->getExchangeAsked(), nullptr);
    // The cards go as soon as the answer arrives, but the good waits for the popup. Booking in
    // both places would give two flours for one purchase, which the check after the close would
    // catch.
    EXPECT_EQ(storage->getStorage_Obj_Count(flour), before) << "not booked before the result is dismissed";

    frames(440);  // the reveal runs out
    ASSERT_TRUE(result()->isVisible());
    tapControl(result(), VAZNewMagicShopResultWnd::kClose);
    EXPECT_EQ(storage->getStorage_Obj_Count(flour), before + 1) << "booked once, by the result popup";
}

TEST_F(MysteryStoreTradeTest, AnAdBringsCommonCardsOfTheNpcTheServerNames)
{
    openPage(1);
    Row* row = entryRow();
    ASSERT_NE(row, nullptr);
    // No ad is ready here: the ad button marks nothing.
    tapControl(row, Row::kAd);
    EXPECT_TRUE(server.requestsFor(kAd).empty());

    // The prepared answer names NPC 7 with two cards and no kind, so the client has to settle the
    // kind itself.
    server.setAnswer(kAd, "<RSLT Result=\"1\" timestamp=\"1700000000\"><MS N=\"7\" C=\"2\" /></RSLT>");
    // Calling the row directly passes over the button, which needs a ready ad before it reacts.
    row->buy_mystery_store_item_with_ad();
    ASSERT_TRUE(answerwait::answered(server, kAd, 1));
    handedBack();
    const auto sent = server.requestsFor(kAd);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",101,3^7");
    // Kind 3 of NPC 7 goes from 0 to 2 while kind 1 keeps its single card, so the reward can't
    // have been added to the kind the entry asks for.
    EXPECT_EQ(cards(7, 3), 2) << "common cards, though the entry needs NPC 7's kind-2 card";
    EXPECT_EQ(cards(7, 1), 1);
}

TEST_F(MysteryStoreTradeTest, TradesGoOnlyToNeighbourKindsAndGreyButtonsSendNothing)
{
    // NPC 3 gets three cards of kind 0, so together with the five common cards from SetUp both
    // chosen kinds are held.
    MagicStoreState::shared().fnSettingCardCount(2, 0, 3);
    openPage(2);
    ASSERT_NE(trade(), nullptr);
    trade()->fnChoseNPC(3);
    // The two ends of the kind range are tested because each has one neighbour: from kind 0 a
    // trade can go to kind 1, from kind 3 to kind 2.
    struct Case {
        const char* what;
        int kind;
        bool up, down;
    } cases[] = {
        {"the rarest kind goes only down", 0, false, true},
        {"the common kind goes only up", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trade()->fnChoseCard(c.kind, 0);
        EXPECT_EQ(trade()->getStep(), 2);
        // Buttons by target kind: 33 to 0, 28 to 1, 23 to 2, 18 to 3.
        const int toButton[] = {33, 28, 23, 18};
        // Kind 0 has nothing rarer above it, so this guard also keeps the index from becoming -1.
        // The next one does the same for kind 3, where the index would be 4.
        if (c.kind >= 1) {
            EXPECT_EQ(windowground::shownIn(trade(), toButton[c.kind - 1]), c.up);
        }
        if (c.kind <= 2) {
            EXPECT_EQ(windowground::shownIn(trade(), toButton[c.kind + 1]), c.down);
        }
        // What remains are the chosen kind itself and the kinds two or three steps away. For kind
        // 3 these are the buttons 18, 28 and 33.
        for (int other = 0; other < 4; ++other)
            if (other != c.kind - 1 && other != c.kind + 1) {
                EXPECT_FALSE(windowground::shownIn(trade(), toButton[other]));
            }
    }
    // Not neighbours: nothing goes out.
    trade()->fnChoseCard(3, 0);
    // The chosen kind is 3 and the target is 0, three steps apart. The call goes past the buttons,
    // so the trade method itself has to turn it down.
    trade()->fnExchange_mystery_store_item(0);
    EXPECT_TRUE(server.requestsFor(kTrade).empty());

    // Four common cards: the up-trade is grey and sends nothing.
    MagicStoreState::shared().fnSettingCardCount(2, 3, 4);
    trade()->fnChoseCard(3, 0);
    tapControl(trade(), Trade::kToKind2);
    // With no request expected there is no answer to wait for, so a few frames pass before the
    // server's list is read.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kTrade).empty());
}

// The four trades share one fixture state, and each starts from the counts the one before it left.
// The order of the steps therefore matters.
TEST_F(MysteryStoreTradeTest, AnUpTradeCostsFiveCardsEvenWhenItYieldsNone)
{
    openPage(2);
    ASSERT_NE(trade(), nullptr);
    trade()->fnChoseNPC(3);
    trade()->fnChoseCard(3, 0);
    tapControl(trade(), Trade::kToKind2);
    ASSERT_TRUE(answerwait::answered(server, kTrade, 1));
    handedBack();
    auto sent = server.requestsFor(kTrade);
    ASSERT_EQ(sent.size(), 1u);
    // The fields after the cafe are NPC 3, kind 4 as the server counts it (kind 3 here) and 1 for
    // a trade upwards.
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",3,4,1");
    EXPECT_EQ(cards(3, 3), 0);
    EXPECT_EQ(cards(3, 2), 1);
    EXPECT_EQ(serverCommon(3), 0);
    // -1 stands for no trade waiting for its answer. It has to be back before another trade is
    // started.
    EXPECT_EQ(trade()->getTradeAsked(), -1);
    EXPECT_EQ(trade()->getChosenKind(), 3) << "the same card is chosen again";
    // The popup of the first trade is put away so that the next tap reaches the trade panel.
    result()->setVisible(false);

    // The cards are refilled on the client only. That is enough because the answer to this trade
    // is prepared and doesn't depend on the server's count, which is 0.
    MagicStoreState::shared().fnSettingCardCount(2, 3, 5);
    server.setAnswer(kTrade, "<RSLT Result=\"1\" timestamp=\"1700000000\"><ExCard CNT=\"0\" /></RSLT>");
    trade()->fnChoseCard(3, 0);
    tapControl(trade(), Trade::kToKind2);
    ASSERT_TRUE(answerwait::answered(server, kTrade, 2));
    handedBack();
    EXPECT_EQ(cards(3, 3), 0) << "CNT 0 still costs five";
    EXPECT_EQ(cards(3, 2), 1);
    EXPECT_TRUE(windowground::boxShows(ctrl, 2866, 2867));
    // The message box would lie over the panel and take the next tap.
    windowground::closeBox(ctrl);
    // Without this the prepared answer would stay in force for the trades that follow.
    server.clearAnswers();

    // A down-trade with nothing given takes nothing.
    server.setAnswer(kTrade, "<RSLT Result=\"1\" timestamp=\"1700000000\"><ExCard CNT=\"0\" /></RSLT>");
    trade()->fnChoseCard(2, 0);
    tapControl(trade(), Trade::kToCommon);
    ASSERT_TRUE(answerwait::answered(server, kTrade, 3));
    handedBack();
    sent = server.requestsFor(kTrade);
    ASSERT_EQ(sent.size(), 3u);
    // Kind 3 on the wire is the client's kind 2, and the closing 0 marks a trade downwards.
    EXPECT_EQ(sent[2].P, std::to_string(kCafe) + ",3,3,0");
    // Unlike the up-trade, an empty result leaves the card in place: one before, one after. The
    // real down-trade below needs that card.
    EXPECT_EQ(cards(3, 2), 1);
    windowground::closeBox(ctrl);
    server.clearAnswers();

    // Down for real: one card for the server's three.
    trade()->fnChoseCard(2, 0);
    tapControl(trade(), Trade::kToCommon);
    ASSERT_TRUE(answerwait::answered(server, kTrade, 4));
    handedBack();
    // Now the server answers by itself. The single kind-2 card goes to 0 and the common cards rise
    // from 0 to 3, on the client and on the server alike.
    EXPECT_EQ(cards(3, 2), 0);
    EXPECT_EQ(cards(3, 3), 3);
    EXPECT_EQ(serverCommon(3), 3);
}

// An exchange entry of page 1: (type, subtype, frame), two common cards of NPC `npc`, a buy limit,
// and the buff its server record gives (kind 0: none) on the round table (10, 1, 1) at 10 %.
std::string exchangeEntry(int type, int subtype, int npc, int limit, int buffKind)
{
    // The layout is kEntry's with one need and three empty ones. A call with (10, 1, 3, 0, 1)
    // offers table 10/1/0 for two common cards of NPC 3, with no limit and buff kind 1; the
    // entry's index is 301.
    return "20200101,20991231," + std::to_string(type) + "," + std::to_string(subtype) + ",0," + std::to_string(npc) +
           ",4,2,0,255,0,0,255,0,0,255,0," + std::to_string(limit) + ",0,0,20301231," + std::to_string(buffKind) +
           ",10,1,1,10,301,0,1";
}

TEST_F(MysteryStoreTradeTest, ObjectEntriesShowTheirBuffOrPetMatchingRewardPanel)
{
    // The pet matching house pays 300 gold every 10 700 s: a charge just short of three hours reads "3h".
    ObjData* house = objects->FindObjData(79, 1, 0);
    ASSERT_NE(house, nullptr);
    // This changes the loaded record itself. It doesn't carry over, since SetUp builds the object
    // data anew for each test. Three hours are 10800 s, so 10700 s shows that the label rounds up.
    house->setChargeTime(10700);
    // The buff and the pet matching reward share one panel. `panel` is its visibility, `target`
    // covers the buff's picture and mark, and `matching` covers the reward's text and icon.
    struct Case {
        const char* what;
        int type, subtype, limit, buff;
        bool panel, target, matching;
    } cases[] = {
        {"a plain table", 10, 1, 0, 0, false, false, false},
        {"a buffed table", 10, 1, 0, 1, true, true, false},
        {"a buffed table under a buy limit keeps the panel without the picture", 10, 1, 2, 1, true, false, false},
        {"a buffed good never shows the panel", 9, 2, 0, 1, false, false, false},
        {"the pet matching house", 79, 1, 0, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onlyEntry(exchangeEntry(c.type, c.subtype, 3, c.limit, c.buff));
        openPage(1);
        Row* row = entryRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(windowground::shownIn(row, Row::kPetMatching), c.panel);
        EXPECT_EQ(windowground::shownIn(row, Row::kBuffTarget), c.target);
        EXPECT_EQ(windowground::shownIn(row, Row::kBuffMark), c.target);
        EXPECT_EQ(windowground::shownIn(row, Row::kMatchingText), c.matching);
        EXPECT_EQ(windowground::shownIn(row, Row::kMatchingIcon), c.matching);
        if (c.matching) {
            EXPECT_EQ(windowground::labelOf(row, Row::kMatchingText), "300 / 3h");
        }
        // Closing the store and letting a frame pass makes the next case open it afresh with its
        // own entry.
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(false);
        frames(1);
    }
}

TEST_F(MysteryStoreTradeTest, ABuffAtItsLimitAsksBeforeTheExchange)
{
    // The table's 10 % buff on the round table counts every placed table.
    struct Case {
        int placed;
        int title, body;
    } cases[] = {
        {4, 2854, 399},  // 40 %: the plain question
        {5, 397, 396},   // 50 %: the buff can grow no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        // The linked count answers for table 10/1 at frame 0 and gives 0 for the rest. The placed
        // count is captured by value, so the hook holds no reference to the loop's case.
        worldApi().CSNGBaseMapMgr.getObjectCount.link(
            [n = c.placed](int type, int subtype, int frame) { return type == 10 && subtype == 1 && frame == 0 ? n : 0; });
        onlyEntry(exchangeEntry(10, 1, 3, 0, 1));
        openPage(1);
        Row* row = entryRow();
        ASSERT_NE(row, nullptr);
        tapControl(row, Row::kFree);
        EXPECT_TRUE(windowground::boxShows(ctrl, c.title, c.body));
        // Answering no closes the question and leaves cards and server untouched for the next
        // case.
        answerBox(false);
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(false);
        frames(1);
    }
    EXPECT_TRUE(server.requestsFor(kBuy).empty()) << "both questions were answered no";
}

TEST_F(MysteryStoreTradeTest, TheInfoButtonOpensTheBuffOrPetMatchingPopup)
{
    CSNGPettoyInfoWnd* info = CSNGPettoyInfoWnd::shared();
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* what;
        int type, subtype, buff;
        bool opens;
    } cases[] = {
        {"a buffed table", 10, 1, 1, true},
        {"the pet matching house", 79, 1, 0, true},
        {"a table without a buff", 10, 1, 0, false},
        {"a buffed good", 9, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup is hidden first, so if it is visible after the tap, this tap opened it.
        info->setVisible(false);
        onlyEntry(exchangeEntry(c.type, c.subtype, 3, 0, c.buff));
        openPage(1);
        Row* row = entryRow();
        ASSERT_NE(row, nullptr);
        tapControl(row, Row::kInfo);
        EXPECT_EQ(info->isVisible(), c.opens);
        info->setVisible(false);
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(false);
        frames(1);
    }
}

TEST_F(MysteryStoreTradeTest, ShortCardsOfAClosedNpcAskToGoToItsPremiumShopRow)
{
    // NPC 2 is not open: its cards are sold in the premium shop only.
    NpcInfo* npc = avata->getVector_NpcInfo_AtVipIndex(2);
    ASSERT_NE(npc, nullptr);
    ASSERT_EQ(npc->opened, 0);
    // Past the tutorial: the premium shop opens.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return -1; });
    // The entry asks two common cards of NPC 2. The fixture gives that NPC none, so the exchange
    // is short from the start.
    onlyEntry(exchangeEntry(10, 1, 2, 0, 0));
    openPage(1);
    Row* row = entryRow();
    ASSERT_NE(row, nullptr);
    tapControl(row, Row::kFree);
    ASSERT_TRUE(box()->isVisible());
    EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(275), npc->name)) << "the question names the NPC";
    answerBox(true);
    frames(2);
    // Saying yes swaps the windows: the store goes away, the premium shop comes up, and no
    // purchase is sent.
    EXPECT_FALSE(store()->isVisible());
    VAZInAppUINew* premium = VAZInAppUINew::shared();
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->isVisible());
    EXPECT_EQ(premium->getCurrentTap(), 3) << "the special tab";
    EXPECT_TRUE(server.requestsFor(kBuy).empty());
}

TEST_F(MysteryStoreTradeTest, ABoughtEntryShowsItsNeedsOnTheRevealCardsAndAFailureRereadsStorage)
{
    openPage(1);
    Row* row = entryRow();
    ASSERT_NE(row, nullptr);
    tapControl(row, Row::kFree);
    answerBox(true);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    handedBack();
    // Needs: two of NPC 3 kind 4, one of NPC 7 kind 2, then two empty slots.
    for (int card = Store::kCardFirst; card <= Store::kCardLast; ++card) {
        SCOPED_TRACE(card);
        CZQBaseSpriteWnd* picture = store()->WndAtIndex(card);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->isVisible(), card < Store::kCardFirst + 2);
    }
    frames(440);
    tapControl(result(), VAZNewMagicShopResultWnd::kClose);

    // A refusal other than the three the store names reads the storage again.
    const std::size_t storageReads = server.requestsFor("order/get_product_storage").size();
    answerWith(kBuy, -3);
    // The first purchase left three common cards of NPC 3 and none of NPC 7. Both are refilled
    // because a short entry wouldn't be sent, and the refusal under test would never come.
    MagicStoreState::shared().fnSettingCardCount(2, 3, 5);
    MagicStoreState::shared().fnSettingCardCount(6, 1, 1);
    openPage(1);
    row = entryRow();
    ASSERT_NE(row, nullptr);
    tapControl(row, Row::kFree);
    answerBox(true);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 2));
    handedBack();
    frames(2);
    EXPECT_EQ(cards(3, 3), 5) << "nothing taken on a refusal";
    EXPECT_GT(server.requestsFor("order/get_product_storage").size(), storageReads);
}

} // namespace
