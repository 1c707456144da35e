// The premium shop's landmark buff rows and the buff effects popup: each row's note, price and
// in-use marks, the player's run-out buff falling back by level, the refusal while another buff
// runs, the popup with and without a buy button, its time-left line, and a buff bought in the
// store.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/VAZComponentsWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZInAppUINew_Package.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

using Row = VAZInAppUINew_Package;
using Popup = VAZComponentsWnd;

constexpr long kCafe = 4646;
constexpr long kDay = 86400;

// Buffs for sale: 2 (30 days, two effects), 7 (until level 20), 3 (until its own time), 5 (no end);
// 1 is the starter buff, not sold.
constexpr const char* kBuffTable =
    "nIndex,NameIndex,Text,Image,frame,Price,PriceKey,DiscountPrice,DubleDiscountPrice,Able,PopupDiaImgFrame,"
    "PopupDiaAmount,PopupBuffSpriteFrame,UpgradeBuffIndex,Condition_1,Condition_value_1,Condition_2,"
    "Condition_value_2,Condition_3,Condition_value_3,BuffType_1,BuffValue_1,BuffType_2,BuffValue_2,BuffType_3,"
    "BuffValue_3,BuffType_4,BuffValue_4,BuffType_5,BuffValue_5,BuffType_6,BuffValue_6,BuffType_7,BuffValue_7,"
    "BuffType_8,BuffValue_8,BuffType_9,BuffValue_9,BuffType_10,BuffValue_10,EndType_1,EndValue_1,EndType_2,"
    "EndValue_2\n"
    "1,1111,1121,,0,0,,,,1,1,0,1,0,0,0,0,0,0,0,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,12,0,0\n"
    "2,2685,1122,,3,900,buff_two,,,1,2,90,2,0,0,0,0,0,0,0,2,5,3,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,30,0,0\n"
    "7,50,1123,,1,500,buff_seven,,,1,2,90,2,0,0,0,0,0,0,0,5,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,20,0,0\n"
    "3,1113,1124,,2,300,buff_three,,,1,2,90,2,0,0,0,0,0,0,0,9,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0\n"
    "5,1112,1125,,2,200,buff_five,,,1,2,90,2,0,0,0,0,0,0,0,9,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";

// Each test runs on the table above. running() gives the player a buff, openPackages() fills the
// rows, and the popup is reached by a touch on a row or directly through its link. Purchases are
// judged by the recorded store codes and by the pending state that the shop keeps.
class PremiumBuffTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The file is written before the shared data is dropped, so that the next
        // getShareGameBuffData() works from these rows and not from a table loaded earlier.
        writeEnciphered("Data/LandMarkBuffData.csv", kBuffTable);
        ZQBuffData::deleteShareGameBuffData();
        ZQBuffData::getShareGameBuffData()->fnClearEventGachaList();
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::InAppUINew, "Data/UI/premiumshop.UI", 255));
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::ComponentWnd, "Data/UI/popup_buff.UI", 244))
            << "no window table row for the buff effects popup";
        user = playAs({.cafe = kCafe, .account = 81, .level = 14, .gold = 100, .cash = 100});
        // The quest link answers -1 whatever it is asked, so what the shop shows here does not
        // hang on quest progress.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return -1; });
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        // This is the one product given a store price. The row test relies on "buff_seven" having
        // none.
        layer->fnInAppData("buff_two", "$8.99");
        java->clearCalls();
    }
    void TearDown() override
    {
        // Data built from this test's table must not outlive it.
        ZQBuffData::deleteShareGameBuffData();
        user = nullptr;
        LoginTest::TearDown();
    }

    VAZInAppUINew* shop() const { return VAZInAppUINew::shared(); }
    Popup* popup() const { return Popup::shared(); }
    UserData* record() const { return user->getUserData(); }
    // The player's landmark buff `index`, started `ago` seconds before now.
    void running(int index, long ago)
    {
        record()->setLMI(static_cast<int16_t>(index));
        record()->setLMET(static_cast<uint32_t>(static_cast<long>(logintest::kNow) - ago));
    }
    void openPackages()
    {
        // Tab 4 is the one holding the buff rows. The frames after it let the list fill before
        // buffRow() looks through the slots.
        shopApi().VAZInAppUINew.fnShowInApp(true, 4, true);
        frames(2);
    }
    Row* buffRow(int index) const
    {
        CZQScrollWnd_Optimization* list = shop()->getPackageScroll();
        if (!list)
            return nullptr;
        // A row is found by the index of its buff and not by its place in the list. Hidden rows
        // and rows that carry no buff are passed over; null means the buff is not in view.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<Row*>(slot); r && r->isVisible() && r->getBuff() && r->getBuff()->nIndex == index)
                return r;
        return nullptr;
    }
    // Each recorded SendShopCode call adds one entry, so the size of the result tells how often
    // the store was asked.
    std::vector<std::string> shopCodes() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }

    engine::RefPtr<CSNGUser> user;
};

TEST_F(PremiumBuffTest, EachBuffRowShowsItsNotePriceAndWhetherItIsThePlayersRunningBuff)
{
    // Buff 2 started a day ago out of 30, so it is still running and is the one row that may carry
    // the in-use marks.
    running(2, kDay);
    openPackages();
    const struct {
        int index;
        std::string note;
        bool inUse;
    } cases[] = {
        {.index = 2, .note = text(1116), .inUse = true},
        {.index = 7, .note = text(1115), .inUse = false},
        {.index = 3, .note = text(14528), .inUse = false},
        {.index = 5, .note = " ", .inUse = false},
    };
    // The expected note follows the EndType_1 column: 2 for buff 2 gives text 1116, 1 for buff 7
    // gives 1115, 3 for buff 3 gives 14528, and 0 for buff 5 gives a single space, not an empty
    // label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Row* r = buffRow(c.index);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(windowground::shownIn(r, Row::kBuffPanel));
        EXPECT_EQ(windowground::labelOf(r, Row::kBuffNote), c.note);
        EXPECT_EQ(windowground::shownIn(r, Row::kBuffInUse), c.inUse);
        EXPECT_EQ(windowground::shownIn(r, Row::kBuffInUse2), c.inUse);
        EXPECT_EQ(windowground::labelOf(r, Row::kBuffCaption), text(1109));
    }
    // The label is the store's string and not the 900 of the Price column. Without a store price
    // it stays empty, so the 500 of buff 7 does not appear either.
    EXPECT_EQ(windowground::labelOf(buffRow(2), Row::kBuffPrice), "$8.99");
    EXPECT_EQ(windowground::labelOf(buffRow(7), Row::kBuffPrice), "") << "a product the store never named";
    EXPECT_EQ(record()->getLMI(), 2) << "a running buff stays";
}

TEST_F(PremiumBuffTest, ABuffThatRanOutFallsBackToTheStarterBuffUpToLevel12)
{
    const struct {
        const char* what;
        int level;
        int lmi;
        long ago;
        int after;
    } cases[] = {
        {.what = "ran out at level 12", .level = 12, .lmi = 2, .ago = 31 * kDay, .after = 1},
        {.what = "ran out at level 13", .level = 13, .lmi = 2, .ago = 31 * kDay, .after = 0},
        {.what = "the starter ran out at level 13", .level = 13, .lmi = 1, .ago = 0, .after = 0},
        {.what = "still running", .level = 13, .lmi = 2, .ago = 29 * kDay, .after = 2},
        {.what = "no buff", .level = 12, .lmi = 0, .ago = 0, .after = 0},
    };
    // Buff 2 lasts 30 days, so a start 31 days ago has run out and one 29 days ago has not. The
    // starter buff ends by level, with 12 as its end value: at level 13 it is gone even though it
    // has just begun, and nothing replaces it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and buff are written before the shop opens, and the record is read right after.
        // The fallback has to happen during the opening, since the test makes no other call that
        // could cause it.
        record()->setLevel(static_cast<uint16_t>(c.level));
        running(c.lmi, c.ago);
        openPackages();
        // Finding a row proves that the list was filled, so the check below is not made on a shop
        // that failed to open.
        ASSERT_NE(buffRow(2), nullptr);
        EXPECT_EQ(record()->getLMI(), c.after);
        // Closed so that the next case gets an opening of its own, with its own look at the
        // record.
        shopApi().VAZInAppUINew.fnShowInApp(false, 0, false);
    }
}

TEST_F(PremiumBuffTest, ATouchedBuffRowOpensItsEffectsWithABuyButtonThatBuysInTheStore)
{
    openPackages();
    Row* r = buffRow(2);
    ASSERT_NE(r, nullptr);
    // The end of a touch is handed straight to the row, with the control it ended on.
    r->EventPro(windowground::ended(Row::kBuffPicture));
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    // Compares pointers: the popup must work on the very record the row shows, not on another with
    // the same values.
    EXPECT_EQ(popup()->getBuffData(), r->getBuff());
    EXPECT_TRUE(windowground::shownIn(popup(), Popup::kBuy));
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kClose));
    EXPECT_EQ(windowground::labelOf(popup(), Popup::kPrice), "$8.99");
    auto* effects = dynamic_cast<CZQScrollWnd_Optimization*>(popup()->WndAtIndex(Popup::kEffects));
    ASSERT_NE(effects, nullptr);
    // Buff 2 fills two of its ten effect pairs, type 2 with value 5 and type 3 with value 30. The
    // pairs left at 0 must not become rows.
    EXPECT_EQ(effects->gettotalItemCount(), 2u) << "buff 2 has two effects";

    // A touch elsewhere closes it without buying.
    tapControl(popup(), Popup::kName);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(shopCodes().empty());

    r->EventPro(windowground::ended(Row::kBuffPicture));
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    tapControl(popup(), Popup::kBuy);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"buff_two"}));
    // A pending purchase leaves its marks in the shop: the flag, and the item's name taken from
    // NameIndex 2685 of the table.
    EXPECT_TRUE(shop()->getisInApp());
    EXPECT_EQ(shop()->getInAppItemName(), text(2685));
    EXPECT_EQ(shop()->getBuyPackage(), nullptr) << "a buff is no package";
    EXPECT_TRUE(layer->getSleepModeTimeCal());

    // One purchase at a time.
    r->EventPro(windowground::ended(Row::kBuffPicture));
    frames(1);
    // The buy event goes directly to the popup, so the count can stay at one only if a pending
    // purchase blocks another.
    popup()->EventPro(windowground::ended(Popup::kBuy));
    frames(2);
    EXPECT_EQ(shopCodes().size(), 1u);
}

TEST_F(PremiumBuffTest, TheContentsButtonAndAnotherRunningBuffNeverBuy)
{
    openPackages();
    Row* r = buffRow(7);
    ASSERT_NE(r, nullptr);
    // The contents button opens the same popup for looking only: the close button takes the place
    // of the price and the buy button.
    r->EventPro(windowground::ended(Row::kContents));
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kBuy));
    EXPECT_TRUE(windowground::shownIn(popup(), Popup::kClose));
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kPrice));
    // Sends the buy event although that button is hidden. It may close the popup but must not
    // reach the store.
    popup()->EventPro(windowground::ended(Popup::kBuy));
    frames(2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(shopCodes().empty());

    // Another buff running: refused with a box. The starter buff refuses nothing.
    running(2, kDay);
    // The touched row is buff 7 while buff 2 is running. Text 2685 in the box is the name of buff
    // 2, so the box tells the player which buff is in the way.
    r->EventPro(windowground::ended(Row::kBuffPicture));
    frames(1);
    EXPECT_TRUE(windowground::boxShows(ctrl, 2685, 400));
    EXPECT_FALSE(popup()->isVisible());
    // The box is answered before the next touch, which needs to reach the row with nothing left
    // open.
    answerBox(true);
    running(1, 0);
    r->EventPro(windowground::ended(Row::kBuffPicture));
    frames(1);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(windowground::shownIn(popup(), Popup::kBuy));
}

TEST_F(PremiumBuffTest, TheTimeLeftLineFollowsTheBuffsFirstEndCondition)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    running(2, kDay);
    const std::string caption = text(50) + " : ";
    std::string untilLevel = text(337);
    // The 20 is the level in the EndValue_1 column of buff 7, put into the "%d" of text 337.
    untilLevel.replace(untilLevel.find("%d"), 2, "20");
    const struct {
        const char* what;
        int index;
        std::string shown; // empty: the running countdown
    } cases[] = {
        {.what = "until a level", .index = 7, .shown = untilLevel},
        {.what = "no end", .index = 5, .shown = ""},
        {.what = "timed, not the player's", .index = 3, .shown = text(2783)},
        {.what = "timed, the player's", .index = 2, .shown = {}},
    };
    // The player's own buff has to stay last, because the checks after the loop go on with the
    // popup it leaves open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagBUFFITEMDATA* buff = buffs->fnGetBuffData_At_Index(c.index);
        ASSERT_NE(buff, nullptr);
        // Called again without closing in between, so each case also checks that the line of the
        // previous buff is replaced.
        shopApi().VAZComponentsWnd.setShow(true, buff, nullptr, nullptr);
        frames(1);
        ASSERT_TRUE(popup()->isVisible());
        const std::string line = windowground::labelOf(popup(), Popup::kTimeLeft);
        // The running countdown is checked in parts, the caption at the very start and then the
        // number of days, so the test does not depend on how the rest of the time is written.
        if (c.index != 2) {
            EXPECT_EQ(line, c.shown);
            continue;
        }
        // 29 days left of 30.
        ASSERT_EQ(line.rfind(caption, 0), 0u) << line;
        EXPECT_NE(line.find("29"), std::string::npos) << line;
    }
    // The player's buff counts down while the popup shows.
    const std::string before = windowground::labelOf(popup(), Popup::kTimeLeft);
    // The clock moves on two days while the buff began one day before kNow, so 3 of the 30 days
    // are gone and 27 remain. Nothing reopens the popup; a single frame has to refresh the line.
    CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow + 2 * kDay));
    frames(1);
    const std::string later = windowground::labelOf(popup(), Popup::kTimeLeft);
    EXPECT_NE(later, before);
    EXPECT_NE(later.find("27"), std::string::npos) << later;
    // Opened from the HUD (no callback): only the close button.
    EXPECT_TRUE(windowground::shownIn(popup(), Popup::kClose));
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kBuy));
    popup()->EventPro(windowground::ended(Popup::kClose));
    frames(1);
    EXPECT_FALSE(popup()->isVisible());
    // Closing also lets go of the buff record, so the hidden popup holds no pointer into the
    // shared table.
    EXPECT_EQ(popup()->getBuffData(), nullptr);
}

} // namespace
