// The laboratory tab of the facility upgrade window against the local game server and a small
// buff table: a coupon before cards, the duration in whole hours, three running buffs greying the
// start, the card container's centring, the card prices by VIP number, and the needs of NPCs not
// open counted as short.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "OutsideGround.h"
#include "guests/GuestsApi.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace outsidetest {
namespace {

using W = VAZUpgradeNewWnd;
constexpr const char* kCoupon = "mystery_store/reset_lab_buff_coupon";
constexpr const char* kCards = "mystery_store/reset_lab_buff_card";

// Kinds 1 to 4 at level 1; kind 1 needs NPCs 1 (3 cards) and 2 (2 cards); kind 2 lasts 90,000 s.
constexpr const char* kTable =
    "Kind,Time,ReqLevel,SortIndex,NameIndex,TextIndex,VIPCard0,CardCount0,VIPCard1,CardCount1,VIPCard2,CardCount2,"
    "VIPCard3,CardCount3\r\n"
    "1,3600,1,1,10651,10661,1,3,2,2,0,0,0,0\r\n"
    "2,90000,1,2,10652,10662,3,2,0,0,0,0,0,0\r\n"
    "3,3600,1,3,10653,10663,4,1,0,0,0,0,0,0\r\n"
    "4,3600,1,4,10654,10664,5,1,0,0,0,0,0,0\r\n";

// A mystery-store node: the end second and the coupons of kinds 1 to 6.
std::string store(const std::array<long long, 6>& ends, const std::array<int, 6>& coupons)
{
    std::string attrs;
    for (int k = 0; k < 6; ++k)
        attrs += " MS" + std::to_string(k + 1) + "_1=\"" + std::to_string(ends[k]) + "\" MS" + std::to_string(k + 1) +
                 "_2=\"" + std::to_string(coupons[k]) + "\"";
    return rslt("1", "<MysStore" + attrs + " />");
}

class LaboratoryWindowTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/LabData.csv", kTable);
        CZQLaboratoryData::destroyShared();
        guestsApi().CSNGAvataWnd.fnBillBoardMountCheck.link([this](int vip) { return open[vip] ? 0 : 1; });
        shopApi().CSNGNewMagicShopWnd.fnGetCardCount.link([this](int card, int) { return held[card + 1]; });
        auto* w = new W();
        w->SetIndex(W::kIndex);
        ctrl->setWnd(WndSlot::UpgradeNewWnd, w);
        ctrl->addChild(w);
        w->release();
        ASSERT_TRUE(w->ReadScriptInfo(W::kLayout));
        window = w;
    }
    void TearDown() override
    {
        settle();
        CZQLaboratoryData::destroyShared();
        OutsideTest::TearDown();
    }
    void openOn(int sortIndex, const std::string& storeAnswer)
    {
        CZQLaboratoryData::getShareLocalizaion()->fnRecvServerData(storeAnswer.c_str());
        window->fnUpgradeAndLabUIShow(false, kLabTab, 0);
        window->fnUpgradeAndLabUIShow(true, kLabTab, sortIndex);
        ASSERT_TRUE(window->isVisible());
        ASSERT_NE(window->getLabData(), nullptr);
    }
    void pressStart()
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = W::kLabStart;
        e.message = WND_MSG_ENDED;
        window->EventPro(e);
        frames(1);
    }
    bool startGrey()
    {
        CZQBaseSpriteWnd* b = window->WndAtIndex(W::kLabStart);
        return b && b->getWndSprite() && b->getWndSprite()->isGray();
    }
    std::string line(int index) { return window->label(index) ? window->label(index)->getString() : "?"; }

    W* window = nullptr;
    std::map<int, bool> open{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    std::map<int, int> held{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    const long long none = 0;
    const long long ahead = logintest::kNow + 600;
};

// A coupon of the kind hides the cards and starts with the coupon, cards held or not.
TEST_F(LaboratoryWindowTest, ACouponGoesBeforeTheCards)
{
    openOn(1, store({none, none, none, none, none, none}, {2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(window->WndAtIndex(W::kCards)->isVisible());
    EXPECT_EQ(line(W::kLabLine), "Laboratory coupons held: 2");
    pressStart();
    ASSERT_TRUE(box()->isVisible());
    answerBox(true);
    ASSERT_TRUE(answered(kCoupon, 1));
    EXPECT_EQ(lastP(kCoupon), "1001,1");
    EXPECT_EQ(sent(kCards), 0u);
}

// 90,000 s shows as 25 hours in the idle line.
TEST_F(LaboratoryWindowTest, DurationShowsInWholeHours)
{
    openOn(2, store({none, none, none, none, none, none}, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(line(W::kLabTime), "Lasts 25 hours");
    EXPECT_FALSE(startGrey());
}

// Three buffs running: the fourth's start is grey, and a release still tells why (133 / 3722).
TEST_F(LaboratoryWindowTest, ThreeRunningGreyTheStartAndRefuseIt)
{
    openOn(4, store({ahead, ahead, ahead, none, none, none}, {0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(startGrey()) << "the fourth buff is idle, but three run";
    pressStart();
    EXPECT_TRUE(boxShows(text(W::kTextThreeRunning)));
    answerBox(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(kCoupon) + sent(kCards), 0u);
}

// Two card needs hide the other two and move the container right by a quarter of its width.
TEST_F(LaboratoryWindowTest, TwoCardNeedsShiftTheContainerByAQuarter)
{
    openOn(1, store({none, none, none, none, none, none}, {0, 0, 0, 0, 0, 0}));
    CZQBaseSpriteWnd* box = window->WndAtIndex(W::kCards);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(window->WndAtIndex(W::kCardBack[1])->isVisible());
    EXPECT_FALSE(window->WndAtIndex(W::kCardBack[2])->isVisible());
    EXPECT_FALSE(window->WndAtIndex(W::kCardBack[3])->isVisible());
    EXPECT_FLOAT_EQ(box->getPositionX(), box->getWindInfo()->PosX + 2 * std::floor(box->getContentSize().width * 0.125f));
}

// One card of VIP number 1 to 8 costs 9, 4, 3, 7, 2, 6, 8, 5; a number from the data outside
// that range has no price instead of reading past the table.
TEST_F(LaboratoryWindowTest, CardPricesByVipNumberStayInsideTheTable)
{
    const struct {
        int vip, missing, price;
    } cases[] = {{1, 2, 18}, {2, 1, 4}, {5, 3, 6}, {8, 1, 5}, {0, 1, 0}, {9, 1, 0}, {-3, 1, 0}, {3, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(W::cardPrice(c.vip, c.missing), c.price) << c.vip << " x" << c.missing;
}

// A need whose NPC is not open counts as short, though its count says enough: with one or both
// closed the premium shop is offered for it; with both open the start question comes and yes
// starts with cards.
TEST_F(LaboratoryWindowTest, ANeedOfAClosedNpcIsShort)
{
    const struct {
        const char* what;
        bool open1, open2;
        int body;  // the box's text, 0 for none
    } cases[] = {{"one closed", true, false, W::kTextGoPremiumTitle},
                 {"both closed", false, false, W::kTextGoPremiumTitle},
                 {"both open", true, true, W::kTextStartQuestion}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open[1] = c.open1;
        open[2] = c.open2;
        openOn(1, store({none, none, none, none, none, none}, {0, 0, 0, 0, 0, 0}));
        pressStart();
        EXPECT_EQ(box()->isVisible(), c.body != 0);
        if (c.body != 0) {
            EXPECT_TRUE(boxShows(text(c.body)));
            answerBox(c.body == W::kTextStartQuestion);
        }
    }
    ASSERT_TRUE(answered(kCards, 1));
    EXPECT_EQ(lastP(kCards), "1001,1");
}

} // namespace
} // namespace outsidetest
