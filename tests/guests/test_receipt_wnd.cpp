// The order bill: its amounts, the reveal and the reset.
#include "ReceiptFixture.h"

namespace receipttest {
namespace {

// Opens bills for a range of orders and compares what their elements show, either at once or after
// letting the reveal run for a known time. Amounts are checked as label text, while the reveal is
// followed through opacity, visibility and star scale. Event rate, landmark buff and player level
// are read from shared state, so each case sets them before opening. The last tests cover an
// opening that is refused and a closing that must leave nothing of the bill behind.
TEST_F(ReceiptTest, TheGoldLinesComposeFromTheOrderTheEventAndTheLandmarkBuff)
{
    struct Case {
        const char* name;
        int gold;
        bool ad;
        int specialGold;
        std::optional<float> rate;
        int buff;  // landmark gold value; 0 none
        std::string normalGold, subtotal, bonus, finalGold;
    };
    // Both bonuses are taken from the subtotal, goods plus special gold: with 70 + 30, a rate of
    // 0.5 gives 50 and a buff of 10 gives 10, so +60 and 160 in all. The ad doubles only the
    // goods: 30 becomes 60, and the special 5 stays 5. Rounding goes to the nearest unit with
    // halves up: 0.5 becomes 1, 1.5 becomes 2, 0.4 becomes 0.
    const std::vector<Case> cases = {
        {"ad doubles the goods' gold", 30, true, 5, std::nullopt, 0, "60", "65", "+0", "65"},
        {"no event, no buff", 70, false, 30, std::nullopt, 0, "70", "100", "+0", "100"},
        {"event at rate 0 adds nothing", 70, false, 30, 0.0f, 0, "70", "100", "+0", "100"},
        {"event 0.5 and buff 10", 70, false, 30, 0.5f, 10, "70", "100", "+60", "160"},
        {"buff alone", 100, false, 0, std::nullopt, 10, "100", "100", "+10", "110"},
        {"a half rounds up", 5, false, 0, 0.1f, 0, "5", "5", "+1", "6"},
        {"another half rounds up", 15, false, 0, 0.1f, 0, "15", "15", "+2", "17"},
        {"below a half rounds down", 4, false, 0, 0.1f, 0, "4", "4", "+0", "4"},
        {"doubled above 16 bits", 40000, true, 0, std::nullopt, 0, "80000", "80000", "+0", "80000"},
        // A single-precision product would lose the last unit here.
        {"exact above float precision", 16777217, false, 0, std::nullopt, 0, "16777217", "16777217", "+0",
         "16777217"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eventRate = c.rate;
        // A case without a buff has to clear the landmark explicitly, or the one set by the case
        // before would still count.
        if (c.buff > 0)
            landmarkBuff({{W::kBuffGold, static_cast<int16_t>(c.buff)}});
        else
            player()->setLMI(0);
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        // Grade 1 earns a bonus of its own, but that one flies out on completion and is not part
        // of the gold lines compared here.
        ASSERT_TRUE(open(guest, order(c.gold, c.specialGold, 12, 0, c.ad), 1));
        EXPECT_EQ(labelText(W::kNormalGold), c.normalGold);
        EXPECT_EQ(labelText(W::kGoldSubtotal), c.subtotal);
        EXPECT_EQ(labelText(W::kGoldBonus), c.bonus);
        EXPECT_EQ(labelText(W::kFinalGold), c.finalGold);
        // The event and the buff of these cases act on gold, so the exp lines stay at 12 with no
        // bonus.
        EXPECT_EQ(labelText(W::kExpBonus), "+0");
        EXPECT_EQ(labelText(W::kExpTotal), "12");
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
        ZQBuffData::deleteShareGameBuffData();
    }
}

// 65536 has its low 16 bits all zero, so a narrower field anywhere on the way would turn the item
// into none. The stored value and the visible section are both checked, which covers the copy as
// well as the decision made from it.
TEST_F(ReceiptTest, ASpecialItemAbove16BitsKeepsTheFriendlinessSection)
{
    CZQGuest* guest = seated(kVipGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    ODER_INFO o = order(10, 5, 1, 1);
    o.specialItem = 65536;  // cut to 16 bits it would read as none
    ASSERT_TRUE(open(guest, o, 1, 2));
    ASSERT_NE(bill()->getReceiptInfo(), nullptr);
    EXPECT_EQ(bill()->getReceiptInfo()->specialItem, 65536);
    EXPECT_TRUE(shown(W::kDummyHolder));
    EXPECT_NE(bill()->getDummyGuest(), nullptr);
}

// Levels 6 and 7 are the two sides of the limit. Both sets of lines share the layout and are told
// apart by opacity, so the lines not meant for the player must stay at 0 after the reveal has run.
TEST_F(ReceiptTest, PlayersBelowLevel7SeeTheLevelHintInPlaceOfTheSpecialLines)
{
    struct Case {
        int level;
        std::vector<int> revealed;
        std::vector<int> transparent;
    };
    const std::vector<Case> cases = {
        {6, {W::kDecorLevelHint, W::kLevelHint7}, {W::kSpecialExp, W::kSpecialGold}},
        {7, {W::kSpecialExp, W::kSpecialGold}, {W::kDecorLevelHint, W::kLevelHint7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player()->setLevel(static_cast<uint16_t>(c.level));
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        // The first case leaves the hints fully opaque and the second wants them transparent, so
        // the lines have to be put back before the next reveal.
        bill()->fnBillInit();
        ASSERT_TRUE(open(guest, order(20, 0, 5), 2));
        // Long enough for the reveal to reach the final gold, whose opacity is checked as well; a
        // line still at 0 by then was left out and is not just late.
        seconds(2);
        for (int index : c.revealed)
            EXPECT_EQ(opacity(index), 255) << index;
        for (int index : c.transparent)
            EXPECT_EQ(opacity(index), 0) << index;
        EXPECT_EQ(opacity(W::kFinalGold), 255);
        EXPECT_EQ(labelText(W::kLevelHint7), "Lv.7");
        EXPECT_EQ(labelText(W::kLevelHint11), "Lv.11");
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

// Star i drops at 0.56 + 0.4 i seconds, so at 0.56, 0.96 and 1.36. A grade outside 0 to 3, such as
// 5, shows an empty text and no star.
TEST_F(ReceiptTest, TheGradeShowsItsTextAndAsManyStarsEachFourTenthsOfASecondAfterTheLast)
{
    struct Case {
        int grade;
        std::string text;
        int stars;
    };
    const std::vector<Case> cases = {{0, "Poor", 0}, {1, "Good", 1}, {2, "Great", 2}, {3, "Excellent", 3}, {5, "", 0}};
    const int starOrder[3] = {W::kStar1, W::kStar2, W::kStar3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(open(guest, order(20, 0, 5), c.grade));
        EXPECT_EQ(labelText(W::kGradeText), c.text);
        // Every line before the stars is in the sample layout: the first star drops at 0.56 s.
        seconds(0.45);
        for (int star : starOrder)
            EXPECT_FALSE(shown(star)) << star;
        // The looks fall at about 0.875, 1.275 and 1.675 s, each between two drops. After step i a
        // star j must be there exactly when its turn has come and the grade reaches it: with grade
        // 2 the third star stays hidden at the last look too.
        for (int i = 0; i < 3; ++i) {
            seconds(0.4);  // 0.475 + 0.4 (i + 1): past star i's drop, before the next one's
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(shown(starOrder[j]), j <= i && j < c.stars) << "after step " << i << ", star " << j;
        }
        // Gives the last star time to shrink to its resting scale of 0.6.
        seconds(0.2);
        for (int j = 0; j < c.stars; ++j)
            EXPECT_FLOAT_EQ(control(starOrder[j])->getScale(), 0.6f);
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

// The marker depends on the guest alone, the card picture on a VIP guest with special gold. An
// ordinary guest with special gold gets neither.
TEST_F(ReceiptTest, AVipBillShowsItsMarkerGainAndCardOnlyForSpecialEarnings)
{
    struct Case {
        const char* name;
        int guest;
        int specialGold;
        bool marker;
        bool card;
    };
    const std::vector<Case> cases = {
        {"VIP with special gold", kVipGuest, 8, true, true},
        {"VIP with only normal earnings", kVipGuest, 0, true, false},
        {"ordinary guest", kPlainGuest, 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = seated(c.guest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(open(guest, order(20, c.specialGold, 5), 1, 4));
        EXPECT_EQ(shown(W::kVipMarker), c.marker);
        EXPECT_EQ(shown(W::kNpcCardPicture), c.card);
        // Gain and picture are read only with the marker shown, since they mean nothing on an
        // ordinary guest's bill. Frames count from 0, so VIP number 1 is frame 0.
        if (c.marker) {
            EXPECT_EQ(labelText(W::kFriendGain), "+4");
            EXPECT_EQ(control(W::kVipPicture)->getWndSprite()->getCurFrame(), 0);  // VIP number 1
        }
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        // Closing has to hide the marker itself; otherwise the next ordinary guest's bill could
        // open with it.
        EXPECT_FALSE(shown(W::kVipMarker));
        guest->LeaveCafe();
    }
}

// An event counts as in force only when its rate adds something, so a running event at rate 0
// looks the same as no event. The bonus marker shows when at least one of the two icons does.
TEST_F(ReceiptTest, TheEventAndBuffMarkersShowWhatIsInForce)
{
    struct Case {
        const char* name;
        std::optional<float> rate;
        int buff;
        bool eventIcon, buffIcon, marker;
    };
    const std::vector<Case> cases = {
        {"nothing", std::nullopt, 0, false, false, false},
        {"event only", 0.5f, 0, true, false, true},
        {"buff only", std::nullopt, 10, false, true, true},
        {"event running at rate 0", 0.0f, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eventRate = c.rate;
        if (c.buff > 0)
            landmarkBuff({{W::kBuffGold, static_cast<int16_t>(c.buff)}});
        else
            player()->setLMI(0);
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        bill()->fnBillInit();  // as the guest manager does before every bill
        ASSERT_TRUE(open(guest, order(20), 1));
        seconds(1.5);
        EXPECT_EQ(shown(W::kEventIcon), c.eventIcon);
        EXPECT_EQ(shown(W::kBuffIcon), c.buffIcon);
        EXPECT_EQ(shown(W::kBonusMarker), c.marker);
        // The caption is judged by opacity and not by visibility, because the reveal fades it in.
        EXPECT_EQ(opacity(W::kEventCaption), c.eventIcon ? 255 : 0);
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
        ZQBuffData::deleteShareGameBuffData();
    }
}

// The order is valid and only the guest is missing. The refusal must also leave no entry on the
// close stack, or the back key would try to close a bill that never opened.
TEST_F(ReceiptTest, OpeningWithoutAGuestOnlyHidesTheBill)
{
    const ODER_INFO o = order(20);
    EXPECT_FALSE(bill()->fnSetShow(true, nullptr, &o, 1, 0, 0, 0));
    EXPECT_FALSE(bill()->isVisible());
    EXPECT_TRUE(ctrl->getCloseStack().empty());
}

TEST_F(ReceiptTest, ClosingForgetsTheBillAndOffersTheKeptPackageOnce)
{
    std::vector<bool> offers;
    shopApi().VAZTimeSaleWnd.fnPetToyPackage.link([&](bool show, tagPACKAGEINFO*) { offers.push_back(show); });
    CZQGuest* guest = seated(kVipGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    ODER_INFO o = order(20, 5, 1, 1);
    o.specialItem = 7;
    // Set before the opening and kept through it: the offer waits until the bill closes.
    bill()->setOpenPackage(true);
    ASSERT_TRUE(open(guest, o, 2, 3));
    EXPECT_TRUE(ctrl->getCloseUILock());
    ASSERT_EQ(ctrl->getCloseStack().size(), 1u);
    bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
    // The second close meets a bill that is already empty. The flag was used up by the first, so
    // the package must not be offered again.
    bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
    // The linked lambda refers to the local list, so it is taken off as soon as the closes are
    // done.
    shopApi().VAZTimeSaleWnd.fnPetToyPackage.unlink();
    EXPECT_EQ(offers, std::vector<bool>{true});
    EXPECT_FALSE(bill()->getOpenPackage());
    EXPECT_FALSE(bill()->isVisible());
    EXPECT_EQ(bill()->getReceiptInfo(), nullptr);
    EXPECT_EQ(bill()->getGuest(), nullptr);
    EXPECT_EQ(bill()->getDummyGuest(), nullptr);
    EXPECT_EQ(control(W::kDummyHolder)->getChildByTag(W::kTagMade), nullptr);
    EXPECT_FALSE(bill()->isTickScheduled());
    EXPECT_TRUE(ctrl->getCloseStack().empty());
    // The stars and the totals stop where the reveal left them.
    EXPECT_EQ(control(W::kFinalGold)->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(control(W::kStar1)->getScale(), 0.6f);
}

} // namespace
} // namespace receipttest
