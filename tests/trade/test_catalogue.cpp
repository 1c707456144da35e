// The sell-stand catalogue: its list asked at most once per 120 s by the signed server clock, the
// answer's entries and offer, the offer's one price (shown and paid), and its units coming into
// storage only with the server's yes.
#include <gtest/gtest.h>

#include <string>

#include "TradeFixture.h"
#include "data/ObjData.h"
#include "net/CZQTimer.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "support/AnswerWait.h"
#include "trade/CSNGCatalogueWnd.h"
#include "trade/Catalogue_ProductItem.h"
#include "trade/Catalogue_ProductItem_Sale.h"
#include "trade/Catalogue_Scroll_ItemWnd.h"
#include "net/AnswerDocument.h"
#include "quests/QuestsApi.h"
#include "guests/GuestWindowGround.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using cafetest::row;
using C = CSNGCatalogueWnd;

// A fixed clock value, so the waits in the cases below are exact differences and don't depend on
// when the test runs.
constexpr uint32_t kNow = testsupport::kServedClock;
constexpr const char* kList = "sell_stand/get_sell_stand_catalog";

// Every test starts with two goods in the table, the catalogue window in its slot and one ready
// answer holding an offer and two listings. Nothing is requested until a test opens the window.
class CatalogueTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's own SetUp, so the failure has to be
        // checked here before anything is built on that ground.
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Milk (9/1/1) and cream (9/5/2, 5 ribbons a unit).
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "2"}, {"subtype", "1"}, {"spriteframe", "1"},
                      {"inven", "2"}, {"gold", "30"}}) +
                 row({{"type", "9"}, {"index", "24"}, {"subtype", "5"}, {"spriteframe", "2"}, {"inven", "2"},
                      {"NeedRibon", "5"}}));
        useTexts("2888,Buy\r\n114,Buy it?\r\n");
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        catalogue = install<C>(WndSlot::CatalogueWnd);
        // The offer is good 9/5/2 and the first listing 9/1/1, both in the table above. The second
        // listing names 9/9/9, which has no row, so a correct reading leaves one entry out of two.
        server.setAnswer(kList, "<RSLT Result=\"1\"><CatalogAD T=\"9\" ST=\"5\" F=\"2\" I=\"1\" A=\"3\" D=\"30\" />"
                                "<Catalog T=\"9\" S=\"1\" F=\"1\" Cid=\"1002\" CNT=\"3\" PRICE=\"60\" Name=\"SnVu\" FVRC=\"1\" />"
                                "<Catalog T=\"9\" S=\"9\" F=\"9\" Cid=\"1003\" CNT=\"1\" PRICE=\"5\" Name=\"\" FVRC=\"0\" />"
                                "</RSLT>");
    }
    // Counts from the start of the test, so the expected values are running totals and not
    // requests per opening.
    std::size_t asked() const { return server.requestsFor(kList).size(); }
    // The total is compared only after handBack, and the callers read the entries right after it,
    // so the answer has to be handled by then.
    void openAndWait(std::size_t expected)
    {
        catalogue->setShow(true);
        answerwait::handBack();
        EXPECT_EQ(asked(), expected);
    }

    C* catalogue = nullptr;
};

// Three openings after the first one probe the waiting time: at its limit, one second past it, and
// with a clock that went backwards.
TEST_F(CatalogueTest, TheListIsAskedAtMostOncePerTwoMinutesBySignedTime)
{
    openAndWait(1);
    ASSERT_EQ(catalogue->getEntryCount(), 1u) << "the good missing from the table is skipped";
    const Catalogue_ItemInfo* e = catalogue->getCatalogueInfo(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 1002);
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->price, 60);
    EXPECT_EQ(e->sellerName, "Jun");
    EXPECT_TRUE(e->favour);
    ASSERT_NE(catalogue->getOffer(), nullptr);
    EXPECT_EQ(catalogue->getOffer()->discount, 30);

    // `clock` is an offset from the last request that was really sent, and `requests` is the total
    // expected after the case. The cases build on each other, so their order matters.
    const struct {
        const char* what;
        int64_t clock; // seconds after the first request
        std::size_t requests;
    } cases[] = {
        {"120 s later: held back", 120, 1},
        {"121 s later: asked", 121, 2},
        {"the clock set back before the last request: asked", -1000, 3},
    };
    uint32_t last = kNow;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sum is made in signed 64 bits so that the offset of -1000 subtracts, and is only
        // then narrowed to the clock's own type.
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(static_cast<int64_t>(last) + c.clock);
        const std::size_t before = asked();
        // Hidden first, so that each case is a new opening of the window.
        catalogue->setShow(false);
        openAndWait(c.requests);
        // Moves on only when a request went out. The case at 120 s is held back, so the 121 s of
        // the next one still count from kNow, while the -1000 counts from kNow + 121.
        if (asked() > before)
            last = CZQTimer::getShareLocalizaion()->ServerTime;
    }
}

// Follows one offer from its price through the cash check to a refused and then an accepted
// purchase. The refusal must leave the offer in place, because the second purchase uses it again.
TEST_F(CatalogueTest, TheOfferShowsAndChecksOnePriceAndItsUnitsComeWithTheServersYes)
{
    openAndWait(1);
    const Catalogue_ItemInfo* offer = catalogue->getOffer();
    ASSERT_NE(offer, nullptr);
    // Three creams of 5 ribbons at 30 % off: 15, and 10.5 rounded up.
    EXPECT_EQ(C::fullPrice(*offer), 15);
    EXPECT_EQ(C::offerPrice(*offer), 11);

    // With 10 cash the shown 11 cannot be paid: the charge prompt asks for the one missing.
    std::vector<int> charged;
    // Kind and amount are packed into one number: kind 2 with 1 short becomes 2 * 1000 + 1 = 2001.
    // They stay readable apart as long as the amount is below 1000.
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charged.push_back(kind * 1000 + amount); });
    // Both cash values are set alike, so the result is the same whichever of them the check reads.
    user->getUserData()->setCash(10);
    user->getUserData()->setRealCash(10);
    catalogue->BuyOffer();
    EXPECT_EQ(charged, (std::vector<int>{2001})) << "cash (kind 2), 1 short";
    // Exactly the price: equality has to be enough, so no second prompt may join the one already
    // recorded.
    user->getUserData()->setCash(11);
    user->getUserData()->setRealCash(11);
    catalogue->BuyOffer();
    EXPECT_EQ(charged.size(), 1u) << "11 cash pays the shown price";
    // The linked function holds a reference to the local `charged`, so it must be gone before this
    // test returns.
    shopApi().VAZCharge.fnChargeShow.unlink();

    // Looked up by type, subtype and sprite frame, the same three numbers the offer node carries,
    // and not by the row's index 24.
    ObjData* cream = table->FindObjData(9, 5, 2);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // A refused purchase adds nothing.
    server.setAnswer("sell_stand/buy_sell_stand_ad_obj", "<RSLT Result=\"-1\"> </RSLT>");
    // The popup's callback is called directly, so the purchase goes out without a box having to be
    // tapped.
    catalogue->fnBuy_sell_stand_ad_obj_Popup(nullptr, nullptr);
    // Read before the answer is awaited: units credited at the tap and taken back on a refusal
    // would show up here, but not in the check after the wait.
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 0) << "not at the tap";
    ASSERT_TRUE(answerwait::answered(server, "sell_stand/buy_sell_stand_ad_obj", 1));
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 0);
    EXPECT_NE(catalogue->getOffer(), nullptr);

    server.setAnswer("sell_stand/buy_sell_stand_ad_obj", "<RSLT Result=\"1\"> </RSLT>");
    catalogue->fnBuy_sell_stand_ad_obj_Popup(nullptr, nullptr);
    ASSERT_TRUE(answerwait::answered(server, "sell_stand/buy_sell_stand_ad_obj", 2));
    // Element 1 is the second, accepted purchase. Neither the request nor the answer carries the
    // count, so the three units checked next come from the offer the window holds.
    EXPECT_EQ(server.requestsFor("sell_stand/buy_sell_stand_ad_obj")[1].P, "1001,1");
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 3);
    EXPECT_EQ(catalogue->getOffer(), nullptr);
}

} // namespace

namespace {

// The catalogue's pages as its list binds them.
class CataloguePageTest : public CatalogueTest {
protected:
    // `entries` milk entries from cafes 2001 on, and the offer when asked.
    void fill(int entries, bool offer)
    {
        // The nodes go straight into readCatalogue, so no request is made and the 120 s wait plays
        // no part in the page tests.
        std::string nodes = offer ? "<CatalogAD T=\"9\" ST=\"5\" F=\"2\" I=\"1\" A=\"3\" D=\"30\" />" : "";
        // The cafe number rises with the position, so entry i can be recognised in any cell as
        // 2001 + i.
        for (int i = 0; i < entries; ++i)
            nodes += "<Catalog T=\"9\" S=\"1\" F=\"1\" Cid=\"" + std::to_string(2001 + i) +
                     "\" CNT=\"3\" PRICE=\"60\" Name=\"SnVu\" FVRC=\"0\" />";
        // The document ends with this function while the tests read the entries later, so the
        // entries must not point into it.
        AnswerDocument doc("<RSLT Result=\"1\">" + nodes + "</RSLT>");
        catalogue->readCatalogue(doc.top());
        // Made visible directly, because setShow would ask the server and its answer could replace
        // the entries just filled in.
        catalogue->setVisible(true);
        catalogue->setScroll(false);
    }
    // Finds the slot by the row it is bound to, since a slot's place in the list says nothing
    // about its row. Null when there is no list or no slot shows the row.
    Catalogue_Scroll_ItemWnd* page(int r)
    {
        CZQScrollWnd_Optimization* list = catalogue->getList();
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* p = dynamic_cast<Catalogue_Scroll_ItemWnd*>(slot); p && p->getCurrentIndex() == r)
                return p;
        return nullptr;
    }
    // The seller cafe each of a page's eight cells shows, 0 for an empty cell.
    std::vector<long> sellers(int r)
    {
        // Without a page the result is an empty vector, which differs from the eight zeros of a
        // page whose cells are all empty.
        std::vector<long> out;
        Catalogue_Scroll_ItemWnd* p = page(r);
        // Cells are numbered from 1, so entry 0 of the page sits in cell 1.
        for (int k = 1; p && k <= 8; ++k) {
            const Catalogue_ItemInfo* e = p->cell(k) ? p->cell(k)->getEntry() : nullptr;
            out.push_back(e ? e->id : 0);
        }
        return out;
    }
    // A cell or label that can't be found gives "(none)", so a failed comparison tells it apart
    // from a label that is there but blank.
    static std::string labelIn(CZQBaseSpriteWnd* cell, const char* name)
    {
        auto* l = cell ? dynamic_cast<CZQLabelTTFWnd*>(cell->WndAtName(name)) : nullptr;
        return l ? l->getString() : std::string("(none)");
    }
};

// The window is filled again and again without being rebuilt, so each step also checks that
// nothing of the previous filling is left. Rows are the entries divided by eight, rounded up: 3
// and 8 give 1, 9 gives 2, 0 gives 0.
TEST_F(CataloguePageTest, EightEntriesAPageAndTheOfferInItsOwnCell)
{
    ASSERT_NE(catalogue->getList(), nullptr);
    // 3 entries and the offer: one page, cells 4 to 8 empty, the offer beside them.
    fill(3, true);
    EXPECT_EQ(catalogue->getRowCount(), 1);
    EXPECT_EQ(sellers(0), (std::vector<long>{2001, 2002, 2003, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(page(0) && page(0)->offerCell());
    CZQBaseSpriteWnd* offer = page(0)->offerCell();
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(labelIn(offer, "num_dia01"), "15") << "5 ribbons x 3";
    EXPECT_EQ(labelIn(offer, "num_dia02"), "11") << "30 % off 15, 10.5 rounded up";
    EXPECT_EQ(labelIn(offer, "num_sale"), "-30%");
    EXPECT_EQ(labelIn(page(0)->cell(1), "num"), "3X");
    EXPECT_FALSE(page(0)->cell(4)->WndAtName("name")->isVisible()) << "an empty cell";

    // 8 entries and the offer: the eighth entry keeps its cell.
    fill(8, true);
    EXPECT_EQ(sellers(0), (std::vector<long>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008}));
    EXPECT_TRUE(page(0)->offerCell()->isVisible());

    // 9 entries: two pages, the second holding the ninth.
    fill(9, false);
    EXPECT_EQ(catalogue->getRowCount(), 2);
    EXPECT_EQ(sellers(0).back(), 2008);
    // The filling before had an offer and this one has none, so reading a new list must also drop
    // the old offer.
    EXPECT_FALSE(page(0)->offerCell()->isVisible());
    // The list stands at its first page, so there is a way forward and none back.
    EXPECT_TRUE(catalogue->WndAtIndex(C::kNext)->isVisible());
    EXPECT_FALSE(catalogue->WndAtIndex(C::kPrevious)->isVisible());

    // Nothing at all: the empty label, no page buttons.
    fill(0, false);
    EXPECT_EQ(catalogue->getRowCount(), 0);
    EXPECT_TRUE(catalogue->WndAtIndex(C::kEmpty)->isVisible());
    EXPECT_FALSE(catalogue->WndAtIndex(C::kNext)->isVisible());
    EXPECT_FALSE(catalogue->WndAtIndex(C::kPrevious)->isVisible());
}

TEST_F(CataloguePageTest, TheCellsNameTheListingAndTheOfferTheyShowInTheSceneDump)
{
    fill(1, true);
    ASSERT_TRUE(page(0) && page(0)->offerCell());
    const auto describe = [](const CZQBaseSpriteWnd* w) {
        std::string out;
        w->describe(out);
        return out;
    };
    const std::string entry = describe(page(0)->cell(1));
    EXPECT_NE(entry.find("listing cafe=2001 goods=9/1/1 count=3 price=60 seller=\"Jun\""), std::string::npos) << entry;
    EXPECT_EQ(entry.find("visited"), std::string::npos) << entry;
    const std::string empty = describe(page(0)->cell(2));
    EXPECT_EQ(empty.find("listing"), std::string::npos) << empty;
    EXPECT_NE(empty.find("empty"), std::string::npos) << empty;
    const std::string offer = describe(page(0)->offerCell());
    EXPECT_NE(offer.find("offer id=1 goods=9/5/2 count=3 discount=30 ribbons=15/11"), std::string::npos) << offer;

    // A visited entry says so once its row is filled again.
    catalogue->getCatalogueInfo(0)->visited = true;
    // Binds the rows again from the entries. The page is looked up anew afterwards, since the row
    // need not be in the same slot.
    catalogue->setScroll(true);
    ASSERT_TRUE(page(0));
    const std::string visited = describe(page(0)->cell(1));
    EXPECT_NE(visited.find("cafe=2001"), std::string::npos) << visited;
    EXPECT_NE(visited.find(" visited"), std::string::npos) << visited;
}

TEST_F(CataloguePageTest, ATapDuringAScenarioQuestExplainsAndDoesNotVisit)
{
    CSNGMessageBox* box = windowground::installMessageBox(controller);
    ASSERT_NE(box, nullptr);
    useTexts("86,T86\r\n112,T112\r\n");
    // Any index asked for gives quest 3, which counts as a running scenario quest for the tap.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 3; });
    fill(2, false);
    ASSERT_TRUE(page(0));
    // A finished tap on cell 1, which holds entry 0; that entry's visited flag is checked at the
    // end.
    page(0)->EventPro({WND_KIND_IMAGE, WND_MSG_ENDED, 1, {}});
    // Unlinked ahead of the fatal assertion, so a failure there can't leave the quest running for
    // later tests.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kTitle), "T86");
    EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kBody), "T112");
    EXPECT_TRUE(catalogue->isVisible()) << "no visit: the catalogue stays";
    EXPECT_FALSE(catalogue->getCatalogueInfo(0)->visited);
}

} // namespace
