// The NPC card windows against the local server: the card list's slots (order, covers, buy
// buttons, the special card's object rule), the one-card purchase (prices, counting, held
// buttons, the confirmation and bill/buy_card_with_cash booked on both sides), the missing-cards
// purchase (rows from an exchange entry or from the hotel and laboratory, one request for all
// rows, the bought count in the row's own kind) and the draw contents list.
#include "trade/TradeFixture.h"

#include <set>
#include <string>
#include <vector>

#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/ObjData.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestsApi.h"
#include "player/CSNGObjectInfo.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "shop/VAZBuyMagicCardsWnd.h"
#include "shop/VAZGachaListWnd.h"
#include "shop/VAZMagicCard.h"
#include "shop/VAZMagicCardPurchase.h"
#include "support/AnswerWait.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

using List = VAZMagicCard;
using Row = VAZMagicCardScrollItemWnd;
using Buy = VAZMagicCardPurchase;
using Missing = VAZBuyMagicCardsWnd;
using windowground::ended;
using windowground::labelOf;
using windowground::shownIn;

constexpr const char* kBuyCards = "bill/buy_card_with_cash";
constexpr int kServerCash = 500;
// Store indices start at 0 while an exchange entry counts from 1: the need {3, 4, 5} asks for kind
// 4, which is index 3 here. Cards shift the same way, so card 4 is kept at index 3.
constexpr int kCommon = 3;  // the store's kind index of the list's cards

stWndEventPrc began(int index)
{
    stWndEventPrc e = ended(index);
    e.message = WND_MSG_BEGAN;
    return e;
}

// Each purchase has two sides: MagicStoreState holds the counts the windows show, and the local
// server holds cash and cards of its own. The tests set the two independently, so they can tell a
// count that was booked on one side only.
class NpcCardTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // code below would go on with a half built fixture.
        if (HasFatalFailure())
            return;
        // The store is shared between tests, so counts left by an earlier one would show up as
        // owned cards here.
        MagicStoreState::shared().reset();
        // Sprite records read by an earlier test point at textures the engine reset dropped.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        const std::pair<WndSlot, std::pair<const char*, int>> rows[] = {
            {WndSlot::MagicCard, {"Data/UI/magiccard_new.UI", 271}},
            {WndSlot::MagicCardPurchase, {"Data/UI/popup_cardpurchase.UI", 272}},
            {WndSlot::BuyMagicCardsWnd, {"Data/UI/popup_cardpurchase_b.UI", 273}},
            {WndSlot::GachaListWnd, {"Data/UI/popup_magicitem.UI", 274}},
        };
        for (const auto& [slot, layout] : rows)
            ASSERT_TRUE(windowground::installTableRow(controller, slot, layout.first, layout.second))
                << "no window table row for " << layout.first;
        windowground::installMessageBox(controller);
        // 0 means that the NPC is open, and 5 stands for closed here. The set is read at each
        // call, so a test may still change open after SetUp, as long as it does so before the
        // window is shown.
        guestsApi().CSNGAvataWnd.fnBillBoardMountCheck.link([this](int vip) { return open.count(vip) ? 0 : 5; });
        // The special card's object (the bus stop) on the shown map.
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(
            ownLayer, "<RSLT Result=\"1\"><ObjectMgr><OBI OID=\"-1007\" X=\"4\" Y=\"4\" T=\"42\" S=\"2\" F=\"0\" "
                      "M=\"0\" /></ObjectMgr></RSLT>");
        loadAll();
        server.seedCafe(tradetest::kCafe);
        auto s = server.cafeState(tradetest::kCafe);
        ASSERT_TRUE(s);
        s->player.set("C", std::int64_t{kServerCash});
        server.setCafeState(tradetest::kCafe, *s);
    }
    void TearDown() override
    {
        MagicStoreState::shared().reset();
        TradeTest::TearDown();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    }

    List* list() const { return List::shared(); }
    Buy* popup() const { return Buy::shared(); }
    Missing* missing() const { return Missing::shared(); }
    // Looks the object up by 42, 2 and 0, the same values the script in SetUp gives it. Null when
    // no map is shown or the object isn't on it.
    CSNGObjectInfo* specialObject() const
    {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto object = map ? map->getObject(42, 2, 0) : std::nullopt;
        return object ? object->info : nullptr;
    }
    // The bound rows of the shown list by row index.
    std::vector<Row*> listRows() const
    {
        // The result has two entries in any case, and one stays null when its row isn't bound, so
        // callers check before use.
        std::vector<Row*> out(2, nullptr);
        CZQScrollWnd_Optimization* rows = list()->list();
        if (!rows)
            return out;
        // A slot may be hidden or bound to no row, and its place among the slots says nothing
        // about its row. The index a row reports decides where it goes in the result.
        for (CZQBaseSpriteWnd* slot : rows->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() >= 0 &&
                                                     row->getCurrentIndex() < 2)
                out[static_cast<std::size_t>(row->getCurrentIndex())] = row;
        return out;
    }
    bool covered(CZQBaseSpriteWnd* picture) const
    {
        // The cover is the overlay child the blind image puts on the picture's sprite.
        return picture && picture->getWndSprite() && picture->getWndSprite()->getChildByTag(820);
    }
    int serverCash() const
    {
        const auto s = server.cafeState(tradetest::kCafe);
        return s ? static_cast<int>(s->player.number("C")) : -1;
    }
    int serverCards(const std::string& key) const
    {
        const auto s = server.cafeState(tradetest::kCafe);
        return s ? static_cast<int>(s->lab.number(key)) : -1;
    }
    void openPurchase(int card) { popup()->fnSetShow(true, card, 0, Buy::kDefaultMaximum); }
    // The popup opens at a count of 1, so n taps give n + 1 as long as the maximum allows it.
    void tapPlus(int times)
    {
        for (int i = 0; i < times; ++i)
            popup()->EventPro(ended(Buy::kPlus));
    }
    void pressYes()
    {
        ASSERT_TRUE(windowground::boxOpen(controller));
        controller->getMessageBox()->EventPro(ended(CSNGMessageBox::kYes));
    }

    // Card numbers whose NPC is open by default. The special card 0 isn't listed, because its
    // object decides about it.
    std::set<int> open{1, 3, 4, 5};
};

// --- the list ---

TEST_F(NpcCardTest, TheListShowsTheCardsInTheirOrderAndCoversTheClosedNpcs)
{
    open = {1, 4};
    MagicStoreState::shared().fnSettingCardCount(3, kCommon, 12);  // card 4
    MagicStoreState::shared().fnSettingCardCount(0, 2, 7);        // card 1, another kind: not shown
    MagicStoreState::shared().setHansCardCount(6);
    shopApi().VAZMagicCard.fnSetShow(true);
    ASSERT_TRUE(list()->isVisible());
    const auto rows = listRows();
    ASSERT_TRUE(rows[0] && rows[1]) << "both rows are bound";
    // Slot numbers in the control names start at 0: kBuy1 and kCount1 of rows[1] belong to card 4,
    // and kBuy1 of rows[0] to card 3. Later tests rely on this order.
    const int order[2][4] = {{5, 3, 2, 8}, {6, 4, 7, 1}};
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 4; ++s) {
            const int card = order[r][s];
            SCOPED_TRACE("card " + std::to_string(card));
            const auto i = static_cast<std::size_t>(s);
            EXPECT_EQ(rows[static_cast<std::size_t>(r)]->cardOf(s), card);
            const bool isOpen = card == 1 || card == 4;
            EXPECT_EQ(shownIn(rows[static_cast<std::size_t>(r)], Row::kBuy[i]), isOpen);
            EXPECT_EQ(covered(rows[static_cast<std::size_t>(r)]->WndAtIndex(Row::kPicture[i])), !isOpen);
            EXPECT_EQ(labelOf(rows[static_cast<std::size_t>(r)], Row::kCount[i]), card == 4 ? "12" : "0");
        }
    EXPECT_EQ(labelOf(list(), List::kSpecialCount), "6");
    EXPECT_TRUE(shownIn(list(), List::kSpecialBuy));
    const auto stack = controller->getCloseStack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back().wnd, list());
    EXPECT_EQ(stack.back().index, 24);

    // A bought count shows on the refresh of the rows in view.
    MagicStoreState::shared().fnCalculCardCount(3, kCommon, 5);
    list()->fnScrollUpdate(false);
    EXPECT_EQ(labelOf(rows[1], Row::kCount1), "17");
}

TEST_F(NpcCardTest, TheSpecialCardNeedsItsObjectWithACountAtMostTheLevel)
{
    ASSERT_NE(specialObject(), nullptr);
    struct Case {
        const char* what;
        uint32_t count;
        bool buy;
        bool goTo;
    } cases[] = {
        {"count 1 at level 10", 1, true, true},
        {"count 10 at level 10", 10, true, true},
        {"count 11 at level 10: the level is too low", 11, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        specialObject()->setCount(c.count);
        // The list judges the object when it is shown, so the count is set first and the list is
        // hidden again at the end of each case.
        list()->fnSetShow(true);
        EXPECT_EQ(shownIn(list(), List::kSpecialBuy), c.buy);
        EXPECT_EQ(shownIn(list(), List::kGoTo), c.goTo);
        EXPECT_EQ(covered(list()->WndAtIndex(List::kSpecialPicture)), !c.buy);
        openPurchase(0);
        EXPECT_EQ(popup()->isVisible(), c.buy) << "the purchase opens only for an available special card";
        popup()->fnSetShow(false, 0, 0, 0);
        list()->fnSetShow(false);
    }
}

// --- the one-card purchase ---

TEST_F(NpcCardTest, ThePriceIsTheCountTimesTheCardsPrice)
{
    // Each row gives the price of a single card: 70 / 10 = 7 for card 4, 100 / 10 = 10 for card 0,
    // 9 for card 1, 6 / 3 = 2 for card 5 and 6 / 2 = 3 for card 3. The sums in the later tests
    // build on these.
    struct Case {
        int card;
        int plusTaps;
        const char* count;
        const char* price;
    } cases[] = {
        {4, 9, "10", "70"},
        {0, 9, "10", "100"},
        {1, 0, "1", "9"},
        {5, 2, "3", "6"},
        {3, 1, "2", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card));
        openPurchase(c.card);
        ASSERT_TRUE(popup()->isVisible());
        tapPlus(c.plusTaps);
        EXPECT_EQ(labelOf(popup(), Buy::kCount), c.count);
        EXPECT_EQ(labelOf(popup(), Buy::kPrice), c.price);
        popup()->EventPro(ended(Buy::kClose));
        EXPECT_FALSE(popup()->isVisible());
    }
}

TEST_F(NpcCardTest, TheCountStaysBetweenOneAndTheRoomLeft)
{
    openPurchase(4);
    popup()->EventPro(ended(Buy::kMinus));
    EXPECT_EQ(popup()->getCount(), 1) << "minus stops at 1";
    // The third argument is the number owned: 100 - 95 leaves room for 5, so the ten taps that
    // follow end there.
    popup()->fnSetShow(true, 4, 95, Buy::kDefaultMaximum);
    tapPlus(10);
    EXPECT_EQ(popup()->getCount(), 5) << "plus stops at maximum - owned";
}

TEST_F(NpcCardTest, AClosedNpcsCardNeverOpensThePurchase)
{
    // 2, 6, 7 and 8 belong to NPCs that aren't in open, and 9 and -1 are no cards of the list. 0
    // is left out because its object decides.
    for (int card : {2, 6, 7, 8, 9, -1}) {
        SCOPED_TRACE("card " + std::to_string(card));
        openPurchase(card);
        EXPECT_FALSE(popup()->isVisible());
    }
    // Its slot in the list has no buy button to press either.
    list()->fnSetShow(true);
    const auto rows = listRows();
    ASSERT_TRUE(rows[0]);
    EXPECT_FALSE(shownIn(rows[0], Row::kBuy2)) << "card 2";
    rows[0]->EventPro(ended(Row::kBuy1));  // card 3, open
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getCard(), 3);
}

TEST_F(NpcCardTest, HeldButtonsStepByThreeEveryThreeTenthsOfASecond)
{
    struct Case {
        const char* what;
        int start;
        int held;
        std::vector<int> counts;
    } cases[] = {
        {"plus from 1", 1, Buy::kPlus, {4, 7, 10, 13}},
        {"minus from 5", 5, Buy::kMinus, {2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPurchase(4);
        tapPlus(c.start - 1);
        // Only the start of the press is sent, so the button counts as held. The press itself
        // changes nothing here: the first count seen from 1 is 4, a single step of three.
        popup()->EventPro(began(c.held));
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            // Two frames make 0.32 s, just over one repeat of 0.3 s, so each pass sees one step.
            // Minus goes from 5 to 2 and then stops at 1, since 2 - 3 would fall below it.
            frames(2, 0.16f);
            seen.push_back(popup()->getCount());
        }
        EXPECT_EQ(seen, c.counts);
        popup()->fnSetShow(false, 0, 0, 0);
    }
    // Held plus ends at 100 and the repeat stops there.
    openPurchase(4);
    popup()->EventPro(began(Buy::kPlus));
    // 33 steps of three lead from 1 to 100 and take 9.9 s; 80 frames give 12.8 s, enough to show
    // that the count doesn't run past the limit.
    frames(80, 0.16f);
    EXPECT_EQ(popup()->getCount(), 100);
    // No release was sent, so the popup has let go of the button by itself at the limit.
    EXPECT_EQ(popup()->getHeld(), 0);
    EXPECT_EQ(labelOf(popup(), Buy::kPrice), "700");
}

TEST_F(NpcCardTest, BuyingTenOfCard4BooksThemOnBothSides)
{
    open = {1, 4};
    MagicStoreState::shared().fnSettingCardCount(3, kCommon, 2);
    // The server's own count is taken before the purchase, since the 2 set above are on the
    // client's side. The checks below expect ten more on either side.
    const int before = serverCards("MS4_4");
    list()->fnSetShow(true);
    const auto rows = listRows();
    ASSERT_TRUE(rows[1]);
    rows[1]->EventPro(ended(Row::kBuy1));  // card 4
    ASSERT_TRUE(popup()->isVisible());
    tapPlus(9);
    EXPECT_EQ(labelOf(popup(), Buy::kPrice), "70");
    popup()->EventPro(ended(Buy::kBuy));
    // The buy button only opens the question; the request goes out after yes.
    EXPECT_TRUE(windowground::boxShows(controller, 2888, 114));
    pressYes();
    frames(2);
    EXPECT_FALSE(popup()->isVisible()) << "yes closes the popup";
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, 1));
    const auto sent = server.requestsFor(kBuyCards);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,4#10");
    EXPECT_EQ(serverCash(), kServerCash - 70);
    EXPECT_EQ(serverCards("MS4_4"), before + 10);
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(3, kCommon), 12);
    EXPECT_EQ(labelOf(rows[1], Row::kCount1), "12") << "the list shows the bought cards";
}

TEST_F(NpcCardTest, TheSpecialCardIsBoughtAtTenEach)
{
    // The special card has a counter of its own outside the kinds: 4 + 3 = 7 after the answer.
    MagicStoreState::shared().setHansCardCount(4);
    openPurchase(0);
    tapPlus(2);
    EXPECT_EQ(labelOf(popup(), Buy::kPrice), "30");
    popup()->EventPro(ended(Buy::kBuy));
    pressYes();
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, 1));
    EXPECT_EQ(server.requestsFor(kBuyCards)[0].P, "1001,0#3");
    EXPECT_EQ(serverCash(), kServerCash - 30);
    EXPECT_EQ(MagicStoreState::shared().getHansCardCount(), 7);
}

TEST_F(NpcCardTest, AFailedPurchaseLeavesTheCountsAsTheyWere)
{
    // The wait takes the total of requests so far, and the server keeps its list from case to
    // case, so the number goes up by one each time.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(kBuyCards, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(kBuyCards, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"1700000000\"> </RSLT>");
        openPurchase(4);
        tapPlus(4);
        // Starts the purchase directly, without the buy button and the question.
        popup()->fnBuyCardSuccess(nullptr, nullptr);
        ASSERT_TRUE(answerwait::answered(server, kBuyCards, ++asked));
        EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(3, kCommon), 0);
        // Cleared so that the next case has only its own failure in force, and so that the cash
        // check after the loop gets the answer the server works out itself.
        server.clearFaults();
        server.clearAnswers();
    }
    // Too little cash on the server: refused there, nothing counted here.
    auto s = server.cafeState(tradetest::kCafe);
    // Five of card 4 cost 35, so 20 isn't enough.
    s->player.set("C", std::int64_t{20});
    server.setCafeState(tradetest::kCafe, *s);
    openPurchase(4);
    tapPlus(4);
    popup()->fnBuyCardSuccess(nullptr, nullptr);
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, ++asked));
    EXPECT_EQ(serverCash(), 20);
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(3, kCommon), 0);
}

// --- the missing cards ---

MagicShopData entryNeeding(std::initializer_list<tagMAGICCARDNEED> needs)
{
    // Each need is card, kind and number, in that order. Places beyond the list keep their
    // default; the list must fit into the entry's array, as its length isn't checked here.
    MagicShopData entry;
    std::size_t i = 0;
    for (const tagMAGICCARDNEED& n : needs)
        entry.needs[i++] = n;
    return entry;
}

TEST_F(NpcCardTest, AnEntrysMissingCardsOfOpenNpcsMakeTheRows)
{
    MagicStoreState::shared().fnSettingCardCount(2, kCommon, 2);  // card 3: 2 owned
    MagicStoreState::shared().fnSettingCardCount(4, kCommon, 9);  // card 5: 9 owned
    // A row asks for the shortfall: 5 needed - 2 owned = 3, which at 3 each makes 9. With no row
    // left the window stays closed, as in the last case, where card 5 is covered by the 9 owned
    // and card 8 has a closed NPC.
    struct Case {
        const char* what;
        MagicShopData entry;
        bool shows;
        const char* owned = "";
        const char* needed = "";
        const char* count = "";
        const char* total = "";
    } cases[] = {
        {.what = "5 of card 3, 2 owned", .entry = entryNeeding({{3, 4, 5}}), .shows = true, .owned = "2",
         .needed = "5", .count = "3", .total = "9"},
        {.what = "held enough of card 5", .entry = entryNeeding({{5, 4, 9}}), .shows = false},
        {.what = "only a closed NPC's card (2)", .entry = entryNeeding({{2, 4, 5}}), .shows = false},
        {.what = "a held card and a closed one", .entry = entryNeeding({{5, 4, 3}, {8, 4, 1}}), .shows = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        missing()->fnBuyMagicCardShow(true, &c.entry, nullptr);
        EXPECT_EQ(missing()->isVisible(), c.shows);
        if (c.shows) {
            const auto& r = Missing::kRows[0];
            EXPECT_TRUE(shownIn(missing(), r.panel));
            EXPECT_FALSE(shownIn(missing(), Missing::kRows[1].panel));
            EXPECT_EQ(labelOf(missing(), r.owned), c.owned);
            EXPECT_EQ(labelOf(missing(), r.needed), c.needed);
            EXPECT_EQ(labelOf(missing(), r.count), c.count);
            EXPECT_EQ(labelOf(missing(), Missing::kTotal), c.total);
        }
        missing()->fnBuyMagicCardShow(false, nullptr, nullptr);
    }
}

TEST_F(NpcCardTest, TheHotelsRowsGoOutInOneRequestAndLandInTheCounts)
{
    auto& links = shopApi().VAZBuyMagicCardsWnd;
    // Show and init come before the settings, and each setting then makes one row.
    links.fnBuyPetHotelGachaCardShow(true);
    links.fnBuyPetHotelGachaCardInit();
    // The second argument is the card and the last one the number to buy, so this row goes out as
    // 1#2.
    links.fnBuyPetHotelGachaCardSetting(0, 1, 0, 2);
    links.fnBuyPetHotelGachaCardSetting(1, 5, 0, 3);
    ASSERT_TRUE(missing()->isVisible());
    EXPECT_EQ(missing()->items(), "1#2^5#3");
    // Two of card 1 at 9 and three of card 5 at 2 make 18 + 6.
    EXPECT_EQ(labelOf(missing(), Missing::kTotal), "24");
    missing()->EventPro(ended(Missing::kBuy));
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, 1));
    EXPECT_EQ(server.requestsFor(kBuyCards)[0].P, "1001,1#2^5#3");
    EXPECT_EQ(serverCash(), kServerCash - 24);
    // Rows from the hotel are booked under the common kind, card 1 at index 0 and card 5 at index
    // 4.
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(0, kCommon), 2);
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(4, kCommon), 3);
    EXPECT_FALSE(missing()->isVisible()) << "the answer closes the window";
}

TEST_F(NpcCardTest, ACardOutsideZeroToEightFromTheHotelMakesNoRow)
{
    auto& links = shopApi().VAZBuyMagicCardsWnd;
    for (int card : {9, -1, 12}) {
        SCOPED_TRACE("card " + std::to_string(card));
        links.fnBuyPetHotelGachaCardShow(true);
        links.fnBuyPetHotelGachaCardInit();
        links.fnBuyPetHotelGachaCardSetting(0, card, 0, 4);
        EXPECT_TRUE(missing()->rows().empty());
        EXPECT_FALSE(shownIn(missing(), Missing::kRows[0].panel));
        EXPECT_EQ(labelOf(missing(), Missing::kTotal), "0");
        links.fnBuyPetHotelGachaCardShow(false);
    }
}

TEST_F(NpcCardTest, TheBoughtCountLandsInTheRowsOwnKind)
{
    MagicStoreState::shared().fnSettingCardCount(2, 1, 1);  // card 3, kind 2: 1 owned
    const MagicShopData entry = entryNeeding({{3, 2, 4}});
    missing()->fnBuyMagicCardShow(true, &entry, nullptr);
    ASSERT_TRUE(missing()->isVisible());
    // 4 needed - 1 owned of the same kind leaves 3. With the owned count read from the common
    // kind, which is 0, this would be 3#4.
    EXPECT_EQ(missing()->items(), "3#3");
    missing()->EventPro(ended(Missing::kBuy));
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, 1));
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(2, 1), 4) << "kind 2, where the owned count came from";
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(2, kCommon), 0);
}

TEST_F(NpcCardTest, MissingCountsStopAtZeroAndAtTheShortfall)
{
    const MagicShopData entry = entryNeeding({{4, 4, 6}});
    // The owned count has to be set before the show, which works out the shortfall: 6 - 2 = 4 is
    // both the starting number and the upper limit.
    MagicStoreState::shared().fnSettingCardCount(3, kCommon, 2);
    missing()->fnBuyMagicCardShow(true, &entry, nullptr);
    ASSERT_EQ(missing()->rows().size(), 1u);
    const auto& r = Missing::kRows[0];
    // A press steps once at once; holding repeats every 0.3 s.
    missing()->EventPro(began(r.minus));
    // The press alone takes 4 to 3 before a frame has run, unlike in the one-card popup, which
    // waits for its first repeat.
    EXPECT_EQ(missing()->rows()[0].toBuy, 3);
    // 3.2 s hold time for ten repeats, more than the three cards left to take away, so the count
    // is pushed against 0.
    frames(20, 0.16f);
    EXPECT_EQ(missing()->rows()[0].toBuy, 0);
    missing()->EventPro(ended(r.minus));
    EXPECT_EQ(labelOf(missing(), Missing::kTotal), "0");
    missing()->EventPro(began(r.plus));
    frames(20, 0.16f);
    missing()->EventPro(ended(r.plus));
    EXPECT_EQ(missing()->rows()[0].toBuy, 4) << "needed 6 - owned 2";
    EXPECT_EQ(labelOf(missing(), r.count), "4");
    EXPECT_EQ(labelOf(missing(), Missing::kTotal), "28");
}

TEST_F(NpcCardTest, ARefusedGateKeepsTheWindowAndARefusalClosesIt)
{
    const MagicShopData entry = entryNeeding({{3, 4, 2}});
    missing()->fnBuyMagicCardShow(true, &entry, nullptr);
    // The gate refuses before anything is sent, so the window stays open and buy can be pressed
    // again; a refusal by the server comes as an answer, and that closes it.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return false; });
    missing()->EventPro(ended(Missing::kBuy));
    // Gives a request sent in spite of the gate some frames to reach the server before the list is
    // checked as empty.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kBuyCards).empty());
    EXPECT_TRUE(missing()->isVisible());

    appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return true; });
    server.setAnswer(kBuyCards, "<RSLT Result=\"-100\" timestamp=\"1700000000\"> </RSLT>");
    missing()->EventPro(ended(Missing::kBuy));
    ASSERT_TRUE(answerwait::answered(server, kBuyCards, 1));
    EXPECT_FALSE(missing()->isVisible());
    EXPECT_EQ(MagicStoreState::shared().fnGetCardCount(2, kCommon), 0);
}

// --- the draw contents list ---

class GachaListTest : public NpcCardTest {
protected:
    void SetUp() override
    {
        NpcCardTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The fixture keeps the reference from new and releases it in TearDown.
        boxObject = new ObjData();
        boxObject->setType(71);
        boxObject->setSubtype(1);
        box.box = boxObject;
    }
    void TearDown() override
    {
        // The window keeps the address of box, which leads to boxObject, so it has to let go
        // before the release. TearDown also runs after a failed SetUp, hence the checks for null.
        if (window())
            window()->setMagicGachaItemShow(nullptr);
        if (boxObject)
            boxObject->release();
        NpcCardTest::TearDown();
    }
    VAZGachaListWnd* window() const { return VAZGachaListWnd::shared(); }
    ObjData* boxObject = nullptr;
    tagMAGICGACHADATA box;
};

TEST_F(GachaListTest, TheLineFollowsTheBoxFrame)
{
    box.goods = {{.gtype = 0, .type = 42, .subtype = 1, .frame = 0, .count = 1}};
    const struct {
        uint16_t frame;
        // 0 stands for an empty line: with frame 3 the window still opens and lists its goods.
        int text;
    } cases[] = {{0, 306}, {1, 308}, {2, 307}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        boxObject->setSpriteframe(c.frame);
        window()->setMagicGachaItemShow(&box);
        ASSERT_TRUE(window()->isVisible());
        EXPECT_EQ(labelOf(window(), VAZGachaListWnd::kLine), c.text ? windowground::text(c.text) : std::string());
        EXPECT_EQ(window()->list()->gettotalItemCount(), 1u);
    }
}

TEST_F(GachaListTest, MoneyGoodsShowTheirIconFrameWhateverTheEntrysFrame)
{
    // The entries' own frames 3 and 5 must not reach the icons; gtype 1 gives frame 8 and gtype 2
    // gives frame 0.
    box.goods = {{.gtype = 1, .type = 0, .subtype = 0, .frame = 3, .count = 50},
                 {.gtype = 2, .type = 0, .subtype = 0, .frame = 5, .count = 20}};
    window()->setMagicGachaItemShow(&box);
    ASSERT_TRUE(window()->isVisible());
    // Hidden rows are skipped and the frames are gathered in slot order, so the check expects the
    // slots to follow the order of the goods.
    std::vector<unsigned> frames;
    for (CZQBaseSpriteWnd* slot : window()->list()->getSlots())
        if (auto* row = dynamic_cast<VAZGachaListItemWnd*>(slot); row && row->isVisible())
            frames.push_back(windowground::frameOf(row->WndAtIndex(VAZGachaListItemWnd::kIcon)));
    EXPECT_EQ(frames, (std::vector<unsigned>{8, 0}));
}

TEST_F(GachaListTest, TheBackKeyForgetsTheBox)
{
    box.goods = {{.gtype = 1, .type = 0, .subtype = 0, .frame = 0, .count = 50}};
    window()->setMagicGachaItemShow(&box);
    ASSERT_TRUE(window()->isVisible());
    // Compared by address: the window points at the test's own box and would keep pointing there
    // after closing if it didn't forget it.
    ASSERT_EQ(window()->getBox(), &box);
    controller->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->getBox(), nullptr);
    // A box without its object is not shown.
    box.box = nullptr;
    window()->setMagicGachaItemShow(&box);
    EXPECT_FALSE(window()->isVisible());
}

} // namespace
