#pragma once
// Ground of the costume shop's coupon page: the costume shop ground with costumes, an offer table
// and language texts of the test's own, and the local zone fixed to UTC+9 so that local days
// differ from UTC days.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "CosShopGround.h"
#include "GuestWindowGround.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/AlertBox.h"
#include "guests/AvataCoupon.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/VAZAvataCosShopCouponItemWnd.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace coupontest {

using ordertest::kCafe;

constexpr const char* kTrade = "cafe/buy_avata_item_with_coupon";

// Local (UTC+9) bounds of the two periods of the default table.
constexpr uint32_t kNovFirst = 1698764400;   // 2023-11-01 00:00:00
constexpr uint32_t kNovLast = 1701356399;    // 2023-11-30 23:59:59
constexpr uint32_t kMarchFirst = 1677596400; // 2023-03-01 00:00:00 (still 28 Feb in UTC)
constexpr uint32_t kMarchLast = 1680274799;  // 2023-03-31 23:59:59
constexpr uint32_t kInNovember = kNovFirst + 13 * 86400;

// Offers of November: 7 and 8 trade for costumes on sale at level 1, 10 for one off sale, 11 for
// one above the player's level; 9 is the only offer of March. Rows of equal dates are apart.
inline const char* kOffers =
    "index,Stime,Etime,gType,Type,SubType,Frame,Count,NeedCoupon_1,NeedCoupon_2,NeedCoupon_3,NeedCoupon_4,"
    "NeedCoupon_5,NeedCoupon_6\n"
    "7,20231101,20231130,4,1002,0,0,1,1,2,0,0,0,0\n"
    "9,20230301,20230331,4,5002,0,0,1,0,0,0,2,0,0\n"
    "8,20231101,20231130,4,2002,0,0,1,0,0,3,0,0,0\n"
    "10,20231101,20231130,4,3001,0,0,1,1,0,0,0,0,0\n"
    "11,20231101,20231130,4,5003,0,0,1,1,0,0,0,0,0\n";

// An answer of the trade, its clock the server's.
inline std::string tradeAnswer(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"{{timestamp}}\">" + nodes + "</RSLT>";
}

class CouponTest : public cosshopground::CosShopGround {
protected:
    using Row = VAZAvataCosShopCouponItemWnd;

    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        previousZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "KST-9", 1);
        tzset();
        CosShopGround::SetUp();
        if (HasFatalFailure())
            return;
        recordJavaCalls();
        // The analytics records read the player record through its subsystem.
        installPlayerApi();
        useTexts("15,Until %d.%d\n2876,Cannot buy\n640,Off sale\n641,Level too low\n60202,Blue Top\n"
                 "60212,Red Trousers\n");
        ASSERT_NO_FATAL_FAILURE(readCostumes("Parts,Looks,ReqLv,IsShopVisible,SortIndex,NameIndex\n"
                                             "20,1,1,1,1,60201\n20,2,1,1,2,60202\n21,1,1,1,1,60211\n"
                                             "21,2,1,1,2,60212\n22,1,1,0,1,60221\n24,2,1,1,1,60242\n"
                                             "24,3,30,1,2,60243\n"));
        writeTable("Data/AvataCouponData.csv", kOffers);
        for (int k = 1; k <= 6; ++k)
            player()->setAvataCouponCount(k, static_cast<uint16_t>(k));
        CZQTimer::getShareLocalizaion()->ServerTime = kInNovember;
        server.setClock(kInNovember);

        shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link([this](int goods, int type, int subtype, int) {
            pictureAsks.push_back({goods, type, subtype});
            if (goods == 4 && type == 1)
                return std::string("option_flag.spr");
            return costumePicture;
        });

        ASSERT_NO_FATAL_FAILURE(makeWindows());
    }

    void TearDown() override
    {
        shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.unlink();
        CosShopGround::TearDown();
        if (previousZone)
            setenv("TZ", previousZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    CSNGAvataWnd* avata() const { return windows->npcs(); }

    // The offer numbers of the current period; empty without one.
    std::vector<int> currentOffers() const
    {
        std::vector<int> out;
        for (int n = 0; tagAVATACOUPONCELL* cell = shop()->fnGetCouponData(n); ++n)
            out.push_back(cell->index);
        return out;
    }

    // The rows in the list that show an offer, in row order (slots left out of the list keep theirs).
    std::vector<Row*> rows() const
    {
        std::vector<Row*> out;
        CZQScrollWnd_Optimization* list = shop()->getCouponList();
        if (!list)
            return out;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->getCell() && row->isVisible() && row->getParent())
                out.push_back(row);
        return out;
    }
    Row* rowOf(int offer) const
    {
        for (Row* row : rows())
            if (row->getCell()->index == offer)
                return row;
        ADD_FAILURE() << "no row shows offer " << offer;
        return nullptr;
    }

    // Touches a row, as the list hands it a touch-ended event.
    void touch(int offer)
    {
        if (Row* row = rowOf(offer))
            row->EventPro(ended(0));
    }
    void pressTrade() { shop()->EventPro(ended(W::kCouponTrade)); }

    int chosen() const
    {
        const tagAVATACOUPONCELL* cell = shop()->getChosenCoupon();
        return cell ? cell->index : -1;
    }
    bool shown(int index) const { return windowground::shownIn(shop(), index); }
    bool gray(int index) const
    {
        CZQBaseSpriteWnd* w = shop()->WndAtIndex(index);
        return w && w->getWndSprite() && w->getWndSprite()->isGray();
    }
    std::string labelText(int index) const { return windowground::labelOf(shop(), index); }

    std::vector<std::tuple<int, int, int>> inven() const
    {
        std::vector<std::tuple<int, int, int>> out;
        for (const AVATA_INVEN_INFO& e : avata()->getAvataInven())
            out.emplace_back(e.part, e.look, e.count);
        return out;
    }
    std::vector<int> coupons() const
    {
        std::vector<int> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(player()->getAvataCouponCount(k));
        return out;
    }

    // The analytics records of trades (the records name actions by number; a trade's detail opens
    // with the first coupon kind), as written before their upload encoding.
    std::vector<std::string> tradeLogs() const { return windowground::petLogsWith(*java, "HairCP:1 "); }

    std::optional<std::string> previousZone;
    // What the costume pictures resolve to; a file that is not there makes the picture fail.
    std::string costumePicture = "bill_star.spr";
    std::vector<std::tuple<int, int, int>> pictureAsks;
};

} // namespace coupontest
