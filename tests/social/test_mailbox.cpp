// The mailbox against the local game server: the gift list and its tabs, taking one gift or a
// tab, and the stamp store with its purchase, countdown and early renewal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "data/CZQObjectData.h"
#include "engine/render/LabelTTF.h"
#include "guests/GuestsApi.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "social/CSNGMailBoxWnd.h"
#include "social/CSNGPresentItemWnd.h"
#include "social/VAZStampStoreItemWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The player's cafe, which hold and serverSellsEntry7ForTenStamps seed anew and which leads the
// fields of the take and purchase requests.
constexpr long kCafe = 1001;

// A gift as a test describes it; hold turns it into a server record. The age is in seconds before
// the server's present time, so a smaller age is a newer gift. The default kind 3 is a stamp gift,
// shown on tab 2.
struct Gift {
    int idx = 1;
    int kind = 3;
    int count = 1;
    long long age = 60;
    int type = 0, subtype = 0, frame = 0;
    bool taken = false;
};

// One offer of the stamp store: the number is what a purchase sends, the price is in stamps, and
// amount is how much of the kind is sold.
struct Entry {
    int number = 1;
    int kind = 2;
    int amount = 100;
    int price = 10;
    int type = 0, subtype = 0, frame = 0;
};

// Runs the shared mailbox against the local server. Gifts are put into the server's cafe and so
// really change when taken, while the store's offers come from scripted answers made by deal.
class MailboxTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The object table is filled before the player and the windows are made, and is freed last
        // in TearDown, so it outlives both.
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        // The delivery storage is static and survives a test, so it is dropped both before and
        // after.
        CSNGStorageMgr::deleteDelivery();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10, .gold = 1000, .cash = 10});
        makeGameWindows();
        ASSERT_NE(mail(), nullptr);
    }
    void TearDown() override
    {
        // The test's hold on the user is given up before the base fixture takes the rest down.
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
    }

    CSNGMailBoxWnd* mail() const { return CSNGMailBoxWnd::shared(); }
    UserData& record() const { return *user->getUserData(); }
    // The server's clock, from which gift ages and store times are built, so they agree with the
    // timestamps in its answers.
    long long clock() const { return server.now(); }

    void hold(const std::vector<Gift>& gifts)
    {
        // Seeding first undoes what earlier cases changed in this cafe, stamps and store offers
        // included. Whatever else a test wants in the cafe must be set after this call.
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->gifts.clear();
        for (const Gift& g : gifts) {
            testserver::XmlRecord r;
            r.set("IDX", std::int64_t{g.idx});
            r.set("SID", std::int64_t{1});
            r.set("CL", std::int64_t{g.kind});
            r.set("T", std::int64_t{g.type});
            r.set("ST", std::int64_t{g.subtype});
            r.set("F", std::int64_t{g.frame});
            r.set("CT", std::int64_t{g.count});
            // The time of the gift: an age of 60 puts it one minute before now.
            r.set("CTM", static_cast<std::int64_t>(clock() - g.age));
            r.set("RT", std::int64_t{3});
            // 1 marks a gift already taken, which the server still holds in its list.
            r.set("NC", std::int64_t{g.taken ? 1 : 0});
            state->gifts.push_back(r);
        }
        server.setCafeState(kCafe, *state);
    }
    void open()
    {
        // Counts first, because a test may open the mailbox several times and must wait for the
        // answer of this opening.
        const std::size_t before = server.requestsFor("gift/get_gifts").size();
        mail()->setShowMail(true);
        ASSERT_TRUE(answered("gift/get_gifts", before + 1));
        ASSERT_TRUE(mail()->isVisible());
    }
    // Finds a row by the index it shows, not by its place among the scroll window's slots, and
    // passes over hidden slots. Null means that the index is not on screen, even if the gift is in
    // the list.
    CSNGPresentItemWnd* row(int k) const
    {
        for (CZQBaseSpriteWnd* slot : mail()->getPresentScrollWnd()->getSlots())
            if (auto* r = dynamic_cast<CSNGPresentItemWnd*>(slot); r && r->isVisible() && r->getCurrentIndex() == k)
                return r;
        return nullptr;
    }
    // Taps a row's take button; false when the row does not show.
    bool take(int k)
    {
        CSNGPresentItemWnd* r = row(k);
        if (!r)
            return false;
        tapControl(r, CSNGPresentItemWnd::kTake);
        return true;
    }
    // Reads the tab's list itself and not the drawn rows, so gifts scrolled out of view are
    // included.
    std::vector<int> indices(int tab) const
    {
        std::vector<int> out;
        for (const MailItemInfo& g : mail()->tabList(tab))
            out.push_back(g.giftIndex);
        return out;
    }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    // Null windows and missing or other controls give a text that matches no expected label.
    static std::string label(CZQBaseSpriteWnd* w, int index)
    {
        auto* l = w ? dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    // A missing control counts as not shown, so a false result alone does not prove that the
    // control exists.
    static bool shows(CZQBaseSpriteWnd* w, int index)
    {
        CZQBaseSpriteWnd* c = w ? w->WndAtIndex(index) : nullptr;
        return c && c->isVisible();
    }
    std::string boxBody() const { return label(box(), CSNGMessageBox::kBody); }

    // --- the stamp store ---
    void deal(const std::vector<Entry>& entries, long long sinceRenewal = 100, long long interval = 3600)
    {
        // The renewal falls at SUT + TM. With the defaults it began 100 s ago and lasts 3600 s,
        // which leaves 3500 s. The timestamp in braces is left for the server to fill in.
        std::string xml = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><StampStore SUT=\"" +
                          std::to_string(clock() - sinceRenewal) + "\" TM=\"" + std::to_string(interval) + "\" />";
        for (const Entry& e : entries)
            xml += "<S N=\"" + std::to_string(e.number) + "\" C=\"" + std::to_string(e.kind) + "\" T=\"" +
                   std::to_string(e.type) + "\" S=\"" + std::to_string(e.subtype) + "\" F=\"" + std::to_string(e.frame) +
                   "\" A=\"" + std::to_string(e.amount) + "\" SL=\"" + std::to_string(e.price) + "\" />";
        // This answer stays in place until it is replaced or cleared, so every store read of a
        // test gets the same offers and the same renewal time.
        server.setAnswer("stamp_store/get_stamp_shop_info", xml + "</RSLT>");
    }
    // The server's cafe holds ten stamps and sells entry 7 (500 of kind 2) for ten.
    void serverSellsEntry7ForTenStamps()
    {
        // Replaces the cafe as a whole, so the gifts set before are gone; the purchase that
        // follows needs none.
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        // The server checks the purchase against its own stamps, so these must be set as well as
        // those of the client's record.
        state->player.set("FS", std::int64_t{10});
        state->stampEntries.clear();
        testserver::XmlRecord e;
        for (auto [k, v] : {std::pair{"N", 7}, {"C", 2}, {"T", 0}, {"S", 0}, {"F", 0}, {"A", 500}, {"SL", 10}})
            e.set(k, std::int64_t{v});
        state->stampEntries.push_back(e);
        server.setCafeState(kCafe, *state);
    }
    void openStore()
    {
        // Empties the gift list and seeds the cafe anew, so server-side offers and stamps must be
        // set after this helper, not before.
        hold({});
        open();
        const std::size_t before = sent("stamp_store/get_stamp_shop_info");
        tapControl(mail(), CSNGMailBoxWnd::kStampBtn);
        ASSERT_TRUE(answered("stamp_store/get_stamp_shop_info", before + 1));
        ASSERT_EQ(mail()->getSection(), CSNGMailBoxWnd::kSectionStore);
    }
    // The store's counterpart of row: null when no visible slot shows this index.
    VAZStampStoreItemWnd* storeRow(int k) const
    {
        for (CZQBaseSpriteWnd* slot : mail()->getStampScrollWnd()->getSlots())
            if (auto* r = dynamic_cast<VAZStampStoreItemWnd*>(slot); r && r->isVisible() && r->getCurrentIndex() == k)
                return r;
        return nullptr;
    }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
};

// --- the list and its tabs ---

TEST_F(MailboxTest, OpensOnTheFullestTabWithEachTabsCount)
{
    // Kind 0 goes to tab 0, kinds 1 and 2 to tab 1, kinds 3 and 5 to tab 2. That makes 1, 2 and 3
    // gifts, so tab 2 is the fullest.
    hold({{.idx = 1, .kind = 0}, {.idx = 2, .kind = 2}, {.idx = 3, .kind = 1}, {.idx = 4, .kind = 3},
          {.idx = 5, .kind = 5}, {.idx = 6, .kind = 3}});
    open();
    EXPECT_EQ(mail()->getCurrentTab(), 2);
    EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kCount0), "1");
    EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kCount1), "2");
    EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kCount2), "3");
    // Tab 3 holds nothing, so it has no mark.
    EXPECT_FALSE(shows(mail(), CSNGMailBoxWnd::kNew3));
    EXPECT_TRUE(shows(mail(), CSNGMailBoxWnd::kTakeAll));
    EXPECT_NE(row(2), nullptr);
    ASSERT_NE(mail()->getEmptyLabel(), nullptr);
    EXPECT_FALSE(mail()->getEmptyLabel()->isVisible());

    tapControl(mail(), CSNGMailBoxWnd::kTab0);
    EXPECT_EQ(mail()->getCurrentTab(), 0);
    // Taking everything at once is offered on tabs 1 and 2 only; tab 0 has a gift here and still
    // hides the button.
    EXPECT_FALSE(shows(mail(), CSNGMailBoxWnd::kTakeAll));
    tapControl(mail(), CSNGMailBoxWnd::kTab3);
    EXPECT_FALSE(shows(mail(), CSNGMailBoxWnd::kTakeAll));
    EXPECT_TRUE(mail()->getEmptyLabel()->isVisible());

    // Closed and opened again, it lands on the tab shown last.
    mail()->setShowMail(false);
    open();
    // Tab 2 is still the fullest, so landing on the empty tab 3 shows that the tab shown last wins
    // over the count.
    EXPECT_EQ(mail()->getCurrentTab(), 3);
}

TEST_F(MailboxTest, ATakenStampGiftLeavesTheListAndTheNextOpening)
{
    record().setStampCnt(25);
    hold({{.idx = 11, .kind = 3, .count = 5, .age = 10}, {.idx = 12, .kind = 3, .count = 2, .age = 20}});
    open();
    // The newer gift stands first: age 10 before age 20.
    ASSERT_EQ(indices(2), (std::vector<int>{11, 12}));
    ASSERT_TRUE(take(0));
    ASSERT_TRUE(answered("gift/send_gift_to_inven"));
    // The request names the own cafe and the gift's own index, not its row.
    EXPECT_EQ(server.requestsFor("gift/send_gift_to_inven").front().P, "1001,11");
    EXPECT_EQ(indices(2), (std::vector<int>{12}));
    // 25 stamps and the gift's 5 make 30.
    EXPECT_EQ(record().getStampCnt(), 30);

    mail()->setShowMail(false);
    open();
    // This list was read from the server again, so the gift is gone there too and not only in the
    // window.
    EXPECT_EQ(indices(2), (std::vector<int>{12}));
}

TEST_F(MailboxTest, TheLastOfThreeTakenLeavesTwoShownAtIndexOne)
{
    // Three gifts in rows 0 to 2. Taking row 2 leaves rows 0 and 1, so the remembered row has to
    // move back to 1 to stay inside the list.
    hold({{.idx = 1, .age = 10}, {.idx = 2, .age = 20}, {.idx = 3, .age = 30}});
    open();
    ASSERT_TRUE(take(2));
    ASSERT_TRUE(answered("gift/send_gift_to_inven"));
    EXPECT_EQ(indices(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(mail()->getSavedRow(2), 1);
}

TEST_F(MailboxTest, TakeChecksBeforeSending)
{
    std::vector<int> expansions;
    // Records the storage kind of each request to enlarge, in place of opening the real popup.
    outsideApi().CSNGPopUp_Extend.setShow_Lake.link(
        [&](int kind, engine::Ref*, engine::SEL_CallFunc, bool) { expansions.push_back(kind); });
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ASSERT_NE(table, nullptr);
    ObjData* flour = table->FindObjData(9, 1, 0);
    ASSERT_NE(flour, nullptr);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Fills storage 2 to its limit, so that the flour gift below, the same object 9, 1, 0, finds
    // no room.
    storage->AddStorage_Obj(flour, storage->getStorageMaxCount(2), false);
    ASSERT_TRUE(storage->isFull(2));

    hold({{.idx = 1, .kind = 0, .type = 9, .subtype = 1, .frame = 0}});
    open();
    ASSERT_TRUE(take(0));
    // No request is expected, so there is no answer to wait for; a few frames give a wrongly sent
    // one time to show up.
    frames(5);
    EXPECT_EQ(expansions, std::vector<int>{2});
    // The mailbox gives way to the popup for enlarging.
    EXPECT_FALSE(mail()->isVisible());
    EXPECT_EQ(sent("gift/send_gift_to_inven"), 0u);

    // The lowest level that may take a pet is 5: 4 gets a message and sends nothing, 5 sends.
    struct Case {
        int level;
        bool sends;
    } cases[] = {{4, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record().setLevel(c.level);
        // The index differs by level, 24 and 25, so the two cases never share a gift.
        hold({{.idx = 20 + c.level, .kind = 10, .count = 3, .type = 101}});
        open();
        const std::size_t before = sent("gift/send_gift_to_inven");
        ASSERT_TRUE(take(0));
        if (c.sends) {
            EXPECT_TRUE(answered("gift/send_gift_to_inven", before + 1));
        } else {
            frames(5);
            EXPECT_EQ(sent("gift/send_gift_to_inven"), before);
            EXPECT_EQ(boxBody(), text(3647));
            answerBox(true);
        }
        // A pet shows a count of 1 whatever it counts.
        mail()->setShowMail(false);
    }
}

TEST_F(MailboxTest, TakeAnswersOtherThanDone)
{
    // What a Result other than 1 does with the gift. -13 means a full pet hotel, where the message
    // depends on the room packs: 5 is the most, 4 still leaves one to add. A larger positive
    // Result is an amount of gold paid in place of the gift, so 250 drops it from the list.
    struct Case {
        const char* what;
        int result;
        int roomPacks;
        std::string body;
        bool dropped;
    } cases[] = {
        {"a full hotel that cannot grow", -13, 5, text(1033), false},
        {"a full hotel that can grow", -13, 4, text(14539), false},
        {"paid as gold", 250, 0, "You got 250 gold instead.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Well above the level that pets need, so the request is really sent.
        record().setLevel(10);
        record().setPetHotelSlotCount(static_cast<uint8_t>(c.roomPacks));
        hold({{.idx = 40, .kind = 10, .type = 101}});
        open();
        server.setAnswer("gift/send_gift_to_inven",
                         "<RSLT Result=\"" + std::to_string(c.result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        const std::size_t before = sent("gift/send_gift_to_inven");
        ASSERT_TRUE(take(0));
        ASSERT_TRUE(answered("gift/send_gift_to_inven", before + 1));
        EXPECT_EQ(boxBody(), c.body);
        // Kind 10 lies on tab 0, and each case holds one gift. An empty tab therefore means that
        // it was dropped, while a full hotel must keep it for later.
        EXPECT_EQ(indices(0).empty(), c.dropped);
        // Answered with no, so that a box offering a choice is not accepted on the way to the next
        // case.
        answerBox(false);
        mail()->setShowMail(false);
    }
}

TEST_F(MailboxTest, TakeAllOnTheStampTabCountsWhatItTook)
{
    // The first gift is already taken and its 9 stamps must not count: the box shows 3 + 4 = 7,
    // not 16.
    hold({{.idx = 1, .kind = 3, .count = 9, .age = 5, .taken = true},
          {.idx = 2, .kind = 3, .count = 3, .age = 10},
          {.idx = 3, .kind = 3, .count = 4, .age = 20}});
    open();
    ASSERT_EQ(mail()->getCurrentTab(), 2);
    tapControl(mail(), CSNGMailBoxWnd::kTakeAll);
    ASSERT_TRUE(answered("gift/send_gifts_to_inven"));
    // The second field is the tab and not a gift index; one request covers the whole tab.
    EXPECT_EQ(server.requestsFor("gift/send_gifts_to_inven").front().P, "1001,2");
    EXPECT_EQ(box()->getMailStamp(), 7);
    EXPECT_TRUE(indices(2).empty());
    EXPECT_FALSE(shows(mail(), CSNGMailBoxWnd::kTakeAll));
}

TEST_F(MailboxTest, TakeAllSendsNothingOnTabsZeroAndThree)
{
    hold({{.idx = 1, .kind = 0}, {.idx = 2, .kind = 6}, {.idx = 3, .kind = 305}});
    open();
    for (int tab : {0, 3}) {
        // Calls the function directly because the button is hidden on these tabs, so the function
        // itself must refuse.
        mail()->setPresentItemWnd(tab);
        mail()->fnSend_gifts_to_inven();
    }
    frames(5);
    EXPECT_EQ(sent("gift/send_gifts_to_inven"), 0u);
}

TEST_F(MailboxTest, AListAnswerDuringATakeAllReplacesTheGiftsItNamed)
{
    hold({{.idx = 1, .kind = 2, .count = 100, .age = 10}, {.idx = 2, .kind = 1, .count = 2, .age = 20}});
    open();
    ASSERT_EQ(mail()->getCurrentTab(), 1);
    // Only sent here. The answer is not waited for yet, so the list can be replaced in between.
    mail()->fnSend_gifts_to_inven();
    ASSERT_TRUE(mail()->takeAllPending());
    // The list is read anew while the take-all is out: the records it was sent with are gone.
    const std::string list = "<RSLT Result=\"1\" timestamp=\"" + std::to_string(clock()) +
                             "\"><InvenMgr><GiftInfo IDX=\"1\" CL=\"2\" CT=\"100\" CTM=\"" + std::to_string(clock()) +
                             "\" /><GiftInfo IDX=\"2\" CL=\"1\" CT=\"2\" CTM=\"" + std::to_string(clock()) +
                             "\" /></InvenMgr></RSLT>";
    // Feeds a list with the same two indices but new records. The answer of the take-all must find
    // its gifts by index, since anything pointing to the old records would point to nothing.
    mail()->ReadGiftItem(list.c_str());
    ASSERT_TRUE(answered("gift/send_gifts_to_inven"));
    // Kind 2 adds up as gold and kind 1 as cash, each from its count.
    EXPECT_EQ(box()->getMailGold(), 100);
    EXPECT_EQ(box()->getMailCash(), 2);
    EXPECT_TRUE(indices(1).empty());
}

TEST_F(MailboxTest, BillboardsAndLooksAreNoCards)
{
    std::vector<std::tuple<int, int, int>> billboards;
    std::vector<int> cards, parts;
    // The three hooks separate the effects of a take: billboards, looks and cards. A gift that
    // reached the wrong one would show up in a list it does not belong to.
    guestsApi().CSNGAvataWnd.fnAddNpcBillBoardCount.link(
        [&](int vip, int grade, int add) { billboards.emplace_back(vip, grade, add); });
    guestsApi().CSNGAvataWnd.setCurrentParts_OutSelect.link([&](int part) { parts.push_back(part); });
    shopApi().CSNGNewMagicShopWnd.fnCalculCardCount.link([&](int vip, int, int) { cards.push_back(vip); });

    // One billboard, one look and one NPC card. All three lie on tab 0 and get rising ages, so
    // they are taken in this order.
    hold({{.idx = 1, .kind = 203, .count = 2, .age = 10, .frame = 2},
          {.idx = 2, .kind = 400, .age = 20, .type = 3005},
          {.idx = 3, .kind = 14, .age = 30, .type = 4}});
    open();
    ASSERT_EQ(mail()->getCurrentTab(), 0);
    for (int k = 0; k < 3; ++k) {
        // Taken through the row: the quest hooks of a take may bring a tutorial over the list.
        ASSERT_NE(row(0), nullptr) << k;
        // Row 0 each time: a taken gift leaves the list and the next one moves up.
        row(0)->get_TakeItem();
        // The requests add up over the loop, so round k waits for the answer number k + 1.
        ASSERT_TRUE(answered("gift/send_gift_to_inven", static_cast<std::size_t>(k + 1)));
        if (!mail()->isVisible())
            open();
    }
    // Only the kind 203 gift counts billboards; the two gifts after it leave this list alone.
    EXPECT_EQ(billboards, (std::vector<std::tuple<int, int, int>>{{3, 1, 2}}));
    EXPECT_EQ(parts, std::vector<int>{22});
    // Only the NPC card of kind 14 counts a card, for NPC 4 - 1.
    EXPECT_EQ(cards, std::vector<int>{3});
}

// --- the stamp store ---

TEST_F(MailboxTest, StampsEqualToThePriceBuyAndOneFewerDoNot)
{
    // The price is 10, tried first with 9 stamps and then with exactly 10, so the limit itself is
    // shown to buy.
    deal({{.number = 7, .kind = 2, .amount = 500, .price = 10}});
    record().setStampCnt(9);
    openStore();
    VAZStampStoreItemWnd* r = storeRow(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(label(r, VAZStampStoreItemWnd::kPrice), "10");
    // With too few stamps the touch brings only a message; confirming it must not send the
    // purchase.
    tap(r);
    EXPECT_EQ(boxBody(), text(417));
    answerBox(true);
    EXPECT_EQ(sent("stamp_store/buy_stamp_shop_item"), 0u);

    record().setStampCnt(10);
    // The offers on show came from deal, but the purchase is answered by the server's own cafe. It
    // has to sell the same entry 7 and hold the same ten stamps.
    serverSellsEntry7ForTenStamps();
    tap(r);
    answerBox(true);
    ASSERT_TRUE(answered("stamp_store/buy_stamp_shop_item"));
    EXPECT_EQ(server.requestsFor("stamp_store/buy_stamp_shop_item").front().P, "1001,7");
    // 10 stamps less the price of 10.
    EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kStampCount), "0");
    EXPECT_TRUE(shows(r, VAZStampStoreItemWnd::kSoldOut));
    EXPECT_FALSE(shows(r, VAZStampStoreItemWnd::kForSaleA));
    EXPECT_FALSE(shows(r, VAZStampStoreItemWnd::kPrice));
    // Sold out, a touch does nothing.
    tap(r);
    // The row stays in place and visible, so it is the sold-out state that ignores the touch.
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(MailboxTest, ABoughtPackageOpensTheShopWhenTheMailboxCloses)
{
    std::vector<bool> shop;
    shopApi().CSNGShopWnd.SetShow.link([&](bool show) { shop.push_back(show); });
    deal({{.number = 3, .kind = 0, .amount = 1, .price = 1, .type = 75, .subtype = 1, .frame = 0}});
    // The server's cafe does not sell this entry 3, so the accepted purchase is scripted.
    server.setAnswer("stamp_store/buy_stamp_shop_item", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    record().setStampCnt(5);
    openStore();
    ASSERT_NE(storeRow(0), nullptr);
    tap(storeRow(0));
    answerBox(true);
    ASSERT_TRUE(answered("stamp_store/buy_stamp_shop_item"));
    // The purchase only leaves a note. The shop must not open over the mailbox, and the note is
    // acted on when the mailbox closes.
    EXPECT_TRUE(mail()->getGetLandMarkEventItem());
    EXPECT_TRUE(shop.empty());
    tapControl(mail(), CSNGMailBoxWnd::kClose);
    EXPECT_EQ(shop, std::vector<bool>{true});
}

TEST_F(MailboxTest, CountdownAndOneAskPerExpiry)
{
    // The two largest units are shown. 90061 s is 25 * 3600 + 60 + 1, so 25 h 1 min with the last
    // second left out; 3599 s is 59 * 60 + 59. Below a minute the wording changes.
    struct Case {
        long long left;
        std::string shown;
    } cases[] = {{90061, "25 h 1 min to new goods"}, {3599, "59 min 59 s to new goods"}, {59, "New goods in 59 s"}};
    // Renewed just now for 90061 s, so the time left begins at the first case's value.
    deal({{.number = 1}}, 0, 90061);
    openStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // The renewal lies at clock + 90061, so going back by left leaves exactly that many
        // seconds.
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(clock() + 90061 - c.left);
        mail()->fnStoreCountdown();
        EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kCountdown), c.shown);
    }
    // A second past the renewal: asked again once, however many ticks pass.
    const std::size_t before = sent("stamp_store/get_stamp_shop_info");
    // One second past the renewal.
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(clock() + 90062);
    for (int k = 0; k < 6; ++k)
        mail()->fnStoreCountdown();
    ASSERT_TRUE(answered("stamp_store/get_stamp_shop_info", before + 1));
    // The scripted answer brings the same old renewal time, so the store is still overdue. Without
    // a memory of having asked, each tick from here would send another request.
    for (int k = 0; k < 6; ++k)
        mail()->fnStoreCountdown();
    frames(10);
    EXPECT_EQ(sent("stamp_store/get_stamp_shop_info"), before + 1);
}

TEST_F(MailboxTest, EarlyRenewalGoesThroughTheTimeCouponPrompt)
{
    // Keeps the call of the charge prompt with its target and yes function, so the test can press
    // yes itself.
    struct Prompt {
        int kind, amount;
        engine::Ref* target;
        engine::SEL_CallFuncND yes;
    };
    std::vector<Prompt> prompts;
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND yes, engine::SEL_CallFuncND) {
            prompts.push_back({kind, amount, target, yes});
        });
    // 3100 of 3600 s have passed and 500 s are left; for that the renewal costs one time coupon.
    deal({{.number = 1, .price = 10}}, 3100, 3600);
    record().setTimeCoupon(2);
    openStore();
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(clock());
    // The tick brings the time left and the price up to date before the button is tapped.
    mail()->fnStoreCountdown();
    tapControl(mail(), CSNGMailBoxWnd::kReset);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, 7);
    EXPECT_EQ(prompts[0].amount, 1);
    // The prompt alone sends nothing; the request waits for the yes.
    EXPECT_EQ(sent("stamp_store/reset_stamp_shop_with_ribbon"), 0u);

    // The answer carries the new offers itself, so no separate store read is needed afterwards.
    server.setAnswer("stamp_store/reset_stamp_shop_with_ribbon",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><StampStore SUT=\"{{timestamp}}\" TM=\"3600\" />"
                     "<S N=\"101\" C=\"1\" T=\"0\" S=\"0\" F=\"0\" A=\"5\" SL=\"20\" /><S N=\"102\" C=\"3\" T=\"0\" S=\"0\" "
                     "F=\"0\" A=\"1\" SL=\"2\" /></RSLT>");
    ASSERT_NE(prompts[0].target, nullptr);
    // Both are checked first, because the next line calls through them.
    ASSERT_NE(prompts[0].yes, nullptr);
    (prompts[0].target->*prompts[0].yes)(nullptr, nullptr);
    ASSERT_TRUE(answered("stamp_store/reset_stamp_shop_with_ribbon"));
    ASSERT_EQ(mail()->stampEntries().size(), 2u);
    EXPECT_EQ(mail()->stampEntries()[0].number, 101);

    // Fewer time coupons than the price: the prompt of the charge check only, nothing sent.
    prompts.clear();
    record().setTimeCoupon(0);
    // The renewal just done began a new 3600 s, so 3100 s later again 500 s are left and the price
    // is 1 once more, now against 0 coupons.
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(clock() + 3100);
    mail()->fnStoreCountdown();
    ASSERT_EQ(label(mail(), CSNGMailBoxWnd::kResetPrice), "1");
    tapControl(mail(), CSNGMailBoxWnd::kReset);
    frames(5);
    // Still the one request of the first renewal.
    EXPECT_EQ(sent("stamp_store/reset_stamp_shop_with_ribbon"), 1u);
    // A prompt may appear, but without a target there is nothing that its yes could start.
    for (const Prompt& p : prompts)
        EXPECT_EQ(p.target, nullptr);
}

// --- failed requests ---

// Each mailbox command lost on the way, then refused where a refusal can come, leaves the gifts,
// the stamps and the store as they were; the same action tried again goes through.
TEST_F(MailboxTest, ALostOrRefusedCommandChangesNothingAndTheRetryGoesThrough)
{
    // A taken gift may have left the list or still be there marked as taken; both count as no
    // longer waiting.
    const auto waiting = [this](int idx) {
        const MailItemInfo* g = mail()->findGift(idx);
        return g && !g->taken;
    };
    const auto sellOne = [this] {
        deal({{.number = 7, .kind = 2, .amount = 500, .price = 10}});
        record().setStampCnt(10);
        openStore();
        // After the opening, which seeds the cafe anew.
        serverSellsEntry7ForTenStamps();
    };
    // The order for each command is arrange, act, kept, act, done, with the same act for the
    // failed try and for the retry. Commands that are not refusable run the lost round only.
    struct Case {
        const char* key;
        std::function<void()> arrange, act, kept, done;
        bool refusable;
    };
    const Case cases[] = {
        {"gift/get_gifts", [&] { hold({{.idx = 1}}); }, [&] { mail()->setShowMail(true); },
         [&] { EXPECT_FALSE(mail()->isVisible()); },
         [&] {
             EXPECT_TRUE(mail()->isVisible());
             EXPECT_EQ(indices(2), std::vector<int>{1});
         },
         false},
        {"gift/send_gift_to_inven",
         [&] {
             record().setStampCnt(25);
             hold({{.idx = 11, .kind = 3, .count = 5}});
             open();
             // The mailbox opens on the tab shown last, which may come from an earlier command, so
             // the tab is chosen outright.
             mail()->setPresentItemWnd(2);
         },
         [&] {
             ASSERT_NE(row(0), nullptr);
             row(0)->get_TakeItem();
         },
         [&] {
             // The gift still waits, its row bears no done mark, and the stamps were not paid out
             // ahead of the answer.
             EXPECT_TRUE(waiting(11));
             EXPECT_FALSE(shows(row(0), CSNGPresentItemWnd::kDone));
             EXPECT_EQ(record().getStampCnt(), 25);
         },
         [&] {
             EXPECT_FALSE(waiting(11));
             EXPECT_EQ(record().getStampCnt(), 30);
         },
         true},
        {"mystery_store/gacha_mystery_store_item_with_coupon",
         [&] {
             // A coupon gift of kind 300 lies on tab 3 and has a command of its own in place of
             // the normal take.
             hold({{.idx = 21, .kind = 300}});
             open();
             mail()->setPresentItemWnd(3);
         },
         [&] {
             ASSERT_NE(row(0), nullptr);
             row(0)->fnGachaMysteryStoreItemWithCoupon();
         },
         [&] { EXPECT_TRUE(waiting(21)); }, [&] { EXPECT_FALSE(waiting(21)); }, true},
        {"gift/send_gifts_to_inven",
         [&] {
             hold({{.idx = 2, .kind = 3, .count = 3, .age = 10}, {.idx = 3, .kind = 3, .count = 4, .age = 20}});
             open();
             mail()->setPresentItemWnd(2);
         },
         [&] { mail()->fnSend_gifts_to_inven(); },
         [&] {
             // The pending state has to end with the failure as well, or the mailbox would still
             // count the take-all as on its way.
             EXPECT_FALSE(mail()->takeAllPending());
             EXPECT_EQ(indices(2), (std::vector<int>{2, 3}));
             EXPECT_TRUE(shows(mail(), CSNGMailBoxWnd::kTakeAll));
         },
         [&] {
             EXPECT_TRUE(indices(2).empty());
             EXPECT_EQ(box()->getMailStamp(), 7);
         },
         true},
        {"stamp_store/get_stamp_shop_info",
         [&] {
             deal({{.number = 5}});
             hold({});
             open();
         },
         [&] { tapControl(mail(), CSNGMailBoxWnd::kStampBtn); },
         [&] {
             // A failed store read returns to the gifts, so the player does not stay in a store
             // without offers.
             EXPECT_EQ(mail()->getSection(), CSNGMailBoxWnd::kSectionGifts);
             EXPECT_TRUE(shows(mail(), CSNGMailBoxWnd::kGiftPanel));
         },
         [&] {
             EXPECT_EQ(mail()->getSection(), CSNGMailBoxWnd::kSectionStore);
             ASSERT_EQ(mail()->stampEntries().size(), 1u);
             EXPECT_EQ(mail()->stampEntries()[0].number, 5);
         },
         true},
        {"stamp_store/buy_stamp_shop_item", sellOne,
         [&] {
             ASSERT_NE(storeRow(0), nullptr);
             // Calls the confirmed purchase directly and so skips the tap and the question box.
             storeRow(0)->fnResultBuy(nullptr, nullptr);
         },
         [&] {
             EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kStampCount), "10");
             EXPECT_FALSE(shows(storeRow(0), VAZStampStoreItemWnd::kSoldOut));
             EXPECT_EQ(label(storeRow(0), VAZStampStoreItemWnd::kPrice), "10");
         },
         [&] {
             EXPECT_EQ(label(mail(), CSNGMailBoxWnd::kStampCount), "0");
             EXPECT_TRUE(shows(storeRow(0), VAZStampStoreItemWnd::kSoldOut));
         },
         true},
        {"stamp_store/reset_stamp_shop_with_ribbon",
         [&] {
             // Offer 1 stands for the old goods and 101 for the renewed ones, so the number alone
             // tells whether the renewal took effect.
             deal({{.number = 1}});
             openStore();
             // This answer stays for the retry. The fault or the queued refusal of the first
             // attempt comes before it and is used up by one request.
             server.setAnswer("stamp_store/reset_stamp_shop_with_ribbon",
                              "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><StampStore SUT=\"{{timestamp}}\" "
                              "TM=\"3600\" /><S N=\"101\" C=\"1\" T=\"0\" S=\"0\" F=\"0\" A=\"5\" SL=\"20\" /></RSLT>");
         },
         [&] { mail()->fnResetStampShopWithRibbon(); },
         [&] {
             ASSERT_EQ(mail()->stampEntries().size(), 1u);
             EXPECT_EQ(mail()->stampEntries()[0].number, 1);
         },
         [&] {
             ASSERT_EQ(mail()->stampEntries().size(), 1u);
             EXPECT_EQ(mail()->stampEntries()[0].number, 101);
         },
         true},
    };
    // Actions go through the windows' own calls: a quest hook of a take may bring a tutorial over
    // the list.
    for (const Case& c : cases) {
        for (const bool lost : {true, false}) {
            if (!lost && !c.refusable)
                continue;
            SCOPED_TRACE(std::string(c.key) + (lost ? " lost" : " refused"));
            c.arrange();
            // A fatal assertion inside arrange leaves only the helper it stands in, so the test
            // has to stop itself here.
            if (HasFatalFailure())
                return;
            // Counted after arrange, which may already have sent the same command; the two
            // attempts are then before + 1 and before + 2.
            const std::size_t before = sent(c.key);
            if (lost)
                server.setFault(c.key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(c.key, "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>");
            c.act();
            ASSERT_TRUE(answered(c.key, before + 1));
            // Not every failure brings up a box, but an open one would stand in the way of the
            // retry.
            if (box()->isVisible())
                answerBox(true);
            // Answering may start a request of its own (a tutorial step saved): the retry waits for it.
            handedBack();
            c.kept();

            c.act();
            ASSERT_TRUE(answered(c.key, before + 2));
            c.done();
            // A successful take-all leaves its result box open; it is closed before the next round
            // begins.
            if (box()->isVisible())
                answerBox(true);
            mail()->setShowMail(false);
            // Removes the scripted store answers, so the next command meets the server's own
            // again.
            server.clearAnswers();
        }
    }
}

} // namespace
