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
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using cafetest::row;
using C = CSNGCatalogueWnd;

constexpr uint32_t kNow = testsupport::kServedClock;
constexpr const char* kList = "sell_stand/get_sell_stand_catalog";

class CatalogueTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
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
        server.setAnswer(kList, "<RSLT Result=\"1\"><CatalogAD T=\"9\" ST=\"5\" F=\"2\" I=\"1\" A=\"3\" D=\"30\" />"
                                "<Catalog T=\"9\" S=\"1\" F=\"1\" Cid=\"1002\" CNT=\"3\" PRICE=\"60\" Name=\"SnVu\" FVRC=\"1\" />"
                                "<Catalog T=\"9\" S=\"9\" F=\"9\" Cid=\"1003\" CNT=\"1\" PRICE=\"5\" Name=\"\" FVRC=\"0\" />"
                                "</RSLT>");
    }
    std::size_t asked() const { return server.requestsFor(kList).size(); }
    void openAndWait(std::size_t expected)
    {
        catalogue->setShow(true);
        answerwait::handBack();
        EXPECT_EQ(asked(), expected);
    }

    C* catalogue = nullptr;
};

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
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(static_cast<int64_t>(last) + c.clock);
        const std::size_t before = asked();
        catalogue->setShow(false);
        openAndWait(c.requests);
        if (asked() > before)
            last = CZQTimer::getShareLocalizaion()->ServerTime;
    }
}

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
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charged.push_back(kind * 1000 + amount); });
    user->getUserData()->setCash(10);
    user->getUserData()->setRealCash(10);
    catalogue->BuyOffer();
    EXPECT_EQ(charged, (std::vector<int>{2001})) << "cash (kind 2), 1 short";
    user->getUserData()->setCash(11);
    user->getUserData()->setRealCash(11);
    catalogue->BuyOffer();
    EXPECT_EQ(charged.size(), 1u) << "11 cash pays the shown price";
    shopApi().VAZCharge.fnChargeShow.unlink();

    ObjData* cream = table->FindObjData(9, 5, 2);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // A refused purchase adds nothing.
    server.setAnswer("sell_stand/buy_sell_stand_ad_obj", "<RSLT Result=\"-1\"> </RSLT>");
    catalogue->fnBuy_sell_stand_ad_obj_Popup(nullptr, nullptr);
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 0) << "not at the tap";
    ASSERT_TRUE(answerwait::answered(server, "sell_stand/buy_sell_stand_ad_obj", 1));
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 0);
    EXPECT_NE(catalogue->getOffer(), nullptr);

    server.setAnswer("sell_stand/buy_sell_stand_ad_obj", "<RSLT Result=\"1\"> </RSLT>");
    catalogue->fnBuy_sell_stand_ad_obj_Popup(nullptr, nullptr);
    ASSERT_TRUE(answerwait::answered(server, "sell_stand/buy_sell_stand_ad_obj", 2));
    EXPECT_EQ(server.requestsFor("sell_stand/buy_sell_stand_ad_obj")[1].P, "1001,1");
    EXPECT_EQ(storage->getStorage_Obj_Count(cream), 3);
    EXPECT_EQ(catalogue->getOffer(), nullptr);
}

} // namespace
