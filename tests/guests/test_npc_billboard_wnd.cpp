// The billboard window of a stand: mounting and taking down, merging, selling, the NPC call and
// its cool-down, the grade rows, and the answers of the three commands over the local server.
#include <functional>
#include <string>
#include <vector>

#include "BillboardWndFixture.h"
#include "guests/CZQGuestMgr.h"
#include "shop/ShopApi.h"
#include "quests/QuestsApi.h"
#include "net/CZQTimer.h"
#include "player/UserData.h"

namespace billboardtest {
namespace {

TEST_F(BillboardWndTest, TakingDownTheShownGradeSendsGradeZeroAndEmptiesTheStand)
{
    // Arrays are indexed from 0, while the server and the record's state count grades from 1:
    // index 1 is the second grade, sent as 2. A state of 0 means that no billboard is mounted.
    board(kVip).count[1] = 2;
    hang(kVip, 1);
    ASSERT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(1), 4);
    open();
    ASSERT_TRUE(wnd()->isVisible());
    ASSERT_EQ(wnd()->getSelectNpcInfo(), &npc(kVip)) << "the stand's NPC is shown first";
    ASSERT_EQ(wnd()->getSelectItemIndex(), 1) << "with the stand's grade";
    EXPECT_EQ(labelOf(W::kMountCaption), "Take down");
    EXPECT_EQ(labelOf(W::kStandCount), "X2");

    press(W::kMount);
    // The second argument of answered is the running total for that command, not the number since
    // the last press; tests with several requests therefore count up.
    ASSERT_TRUE(answered(kChange, 1));
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "SNGNPCBillBoardWnd:742");
    // After the first number come the NPC, the grade and the tile. Taking down sends grade 0 and
    // tile 0,0 in place of the real ones.
    EXPECT_EQ(lastP(kChange), "1001,3,0,0,0");
    EXPECT_EQ(stand->getNPCBillBoardVIPNum(), 0);
    EXPECT_EQ(stand->getNPCBillBoardEffect(), nullptr);
    EXPECT_EQ(board(kVip).state, 0);
    EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(1), 0) << "the stand buff is cleared";
    EXPECT_TRUE(villages.empty()) << "a take-down is no mount for the village quest";
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(wnd()->getStand(), nullptr);
}

TEST_F(BillboardWndTest, MountingSendsTheStandsTileAndHangsTheBillboard)
{
    board(kVip).count[0] = 1;
    open();
    choose(kVip, 0);
    EXPECT_EQ(labelOf(W::kMountCaption), "Hang");
    EXPECT_EQ(frameOf(W::kMount), 0u) << "usable";
    EXPECT_EQ(labelOf(W::kGradeName), "First grade");
    EXPECT_EQ(labelOf(W::kLevelLabel), "Level 30");
    // The buff is 60 in the stand's own unit, seconds, as the active value after mounting shows;
    // the text divides it by 60 and shows 1.
    EXPECT_EQ(labelOf(W::kBuffText), "Guests wait 1 minutes") << "a buff in seconds shows in minutes";

    press(W::kMount);
    ASSERT_TRUE(answered(kChange, 1));
    // Index 0 goes out as grade 1 and is stored as state 1, while the stand's frame stays 0. 27
    // and 2 are the stand's tile, which the record keeps as position.
    EXPECT_EQ(lastP(kChange), "1001,3,1,27,2");
    EXPECT_EQ(stand->getNPCBillBoardVIPNum(), kVip);
    EXPECT_EQ(stand->getNPCBillBoardFrame(), 0);
    EXPECT_EQ(board(kVip).state, 1);
    EXPECT_EQ(board(kVip).position, kStandTile);
    EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(3), 60);
    ASSERT_FALSE(villages.empty());
    EXPECT_EQ(villages.back(), (std::pair<int, int>{W::kQuestMount, kVip}));
    EXPECT_FALSE(wnd()->isVisible());
}

TEST_F(BillboardWndTest, MountRefusalsOpenABoxAndSendNothing)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string title, body;
    } cases[] = {
        {"no billboard of the grade", [] {}, "Refused", "owns none"},
        {"a favour for the NPC is pending",
         [this] {
             board(kVip).count[0] = 1;
             favour = 1;
         },
         "Billboard", "Favour pending"},
        {"the stand shows another NPC",
         [this] {
             // Both NPCs own a billboard, so the refusal can come only from the stand already
             // showing the other one.
             board(kVip).count[0] = 1;
             board(kOther).count[0] = 1;
             hang(kOther, 0);
         },
         "Billboard", "Cannot hang"},
        {"the NPC is being called",
         [this] {
             board(kVip).count[0] = 1;
             mgr->setReservationVipNpc(kVip);
         },
         "Billboard", "On the way"},
        {"the NPC cannot be opened yet",
         [this] {
             // With opened at 0 alone the NPC would count as one that can be opened, and the mount
             // would go through, as a later test shows. The very high score needed makes it one
             // that cannot.
             npc(kVip).opened = 0;
             npc(kVip).needQScore = 1000000;
         },
         "Refused", "Not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board(kVip) = tagNPCBILLBOARDINFO{};
        board(kOther) = tagNPCBILLBOARDINFO{};
        // The records, the stand and the reservation outlive a row, so they are reset before the
        // next condition is arranged. Passing NPC 0 with frame -1 empties the stand.
        stand->fnNPCBillBoardEffect(0, -1);
        npc(kVip).opened = 1;
        favour = 0;
        mgr->setReservationVipNpc(0);
        c.arrange();
        open();
        choose(kVip, 0);
        press(W::kMount);
        EXPECT_TRUE(boxShowsText(c.title, c.body));
        closeAll();
    }
    // Ten frames are 0.25 s. They give a request that a refused mount might start late time to
    // show up, so the count of 0 covers more than the moment of the press.
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kChange), 0u);
}

TEST_F(BillboardWndTest, MergingNeedsFiveAndSixOfTheMountedGrade)
{
    // A merge uses up five billboards of a grade and yields one of the next. One must remain for
    // the stand when the grade is mounted, so five are refused there and six leave 6 - 5 = 1; a
    // grade that is not mounted may drop to 0.
    struct Case {
        const char* what;
        int count;
        bool mounted;
        bool sent;
        std::string title, body;
    } cases[] = {
        {"exactly five of the mounted grade", 5, true, false, "Billboard", "Keep one"},
        {"six of the mounted grade", 6, true, true, "", ""},
        {"four of a grade not mounted", 4, false, false, "Too few", "You have 4"},
        {"five of a grade not mounted", 5, false, true, "", ""},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openOnFirstGrade(c.count, c.mounted);
        // The button's frame follows the number alone: with five mounted billboards it looks
        // usable, and the refusal comes after the question is answered with yes. Four show the
        // disabled frame, yet the press still opens the question.
        EXPECT_EQ(frameOf(W::kUpgrade), c.count >= 5 ? 0u : 1u);
        press(W::kUpgrade);
        ASSERT_TRUE(boxShowsText("Merge", "Merge " + npc(kVip).name + " Billboard?"));
        pressBox(CSNGMessageBox::kYes);
        if (c.sent) {
            ASSERT_TRUE(answered(kUpgrade, ++asked));
            EXPECT_EQ(lastP(kUpgrade), "1001,3,1");
            ASSERT_FALSE(gates.empty());
            EXPECT_EQ(gates.back(), "SNGNPCBillBoardWnd:579");
            EXPECT_EQ(board(kVip).count[0], c.count - 5);
            EXPECT_EQ(board(kVip).count[1], 1);
            EXPECT_EQ(labelOf(W::kCountLabel), std::to_string(c.count - 5));
            EXPECT_EQ(frameOf(W::kUpgrade), 1u) << "too few left to merge again";
            SNGNPCBillBoardItemWnd* row = rowOf(1);
            ASSERT_NE(row, nullptr);
            // A refreshed row writes the count with a small x, while rows built on opening use a
            // capital one, as in X7.
            EXPECT_EQ(row->label(SNGNPCBillBoardItemWnd::kCount)->getString(), "x1") << "rows are refreshed";
        } else {
            EXPECT_TRUE(boxShowsText(c.title, c.body));
            EXPECT_EQ(board(kVip).count[0], c.count);
        }
        closeAll();
    }
    EXPECT_EQ(sent(kUpgrade), asked);
}

TEST_F(BillboardWndTest, TheTopGradeCannotBeMerged)
{
    // Seven would be enough for a merge by number, so the refusal comes from the grade: index 2 is
    // the last of the three the picture has. It comes at the press, before any question.
    board(kVip).count[2] = 7;
    open();
    choose(kVip, 2);
    EXPECT_EQ(frameOf(W::kUpgrade), 1u);
    press(W::kUpgrade);
    EXPECT_TRUE(boxShows(362, 363));
    EXPECT_EQ(sent(kUpgrade), 0u);
}

TEST_F(BillboardWndTest, SellingKeepsTheLastOfTheMountedGrade)
{
    struct Case {
        const char* what;
        int count;
        bool mounted;
        bool sent;
        std::string body;
    } cases[] = {
        {"the last of the mounted grade", 1, true, false, "Cannot hang"},
        {"none of the grade", 0, false, false, "owns none"},
        {"two of the mounted grade", 2, true, true, ""},
        {"the only one of a grade not mounted", 1, false, true, ""},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openOnFirstGrade(c.count, c.mounted);
        // Unlike the merge button, this one also takes the mounted billboard into account: one
        // mounted piece shows the disabled frame, one unmounted piece the usable one. The question
        // opens either way and the refusal follows the yes.
        EXPECT_EQ(frameOf(W::kSell), c.sent ? 0u : 1u);
        press(W::kSell);
        ASSERT_TRUE(boxShowsText("Sell", "Sell " + npc(kVip).name + " Billboard for"));
        pressBox(CSNGMessageBox::kYes);
        if (c.sent) {
            ASSERT_TRUE(answered(kSell, ++asked));
            EXPECT_EQ(lastP(kSell), "1001,3,1");
            ASSERT_FALSE(gates.empty());
            EXPECT_EQ(gates.back(), "SNGNPCBillBoardWnd:434");
            EXPECT_EQ(board(kVip).count[0], c.count - 1);
            EXPECT_EQ(labelOf(W::kCountLabel), std::to_string(c.count - 1));
            EXPECT_EQ(labelOf(W::kStandCount), "X" + std::to_string(c.count - 1));
        } else {
            EXPECT_TRUE(boxShowsText(c.body == "owns none" ? "Refused" : "Billboard", c.body));
            EXPECT_EQ(board(kVip).count[0], c.count);
        }
        closeAll();
    }
    EXPECT_EQ(sent(kSell), asked);
}

// Result 0, Result -1 and a dropped transfer of each command leave the records as they were and
// the window as it was; the next request of the same command goes out and is applied.
TEST_F(BillboardWndTest, FailedAnswersChangeNothingAndTheNextRequestWorks)
{
    struct Command {
        const char* key;
        int button;
        bool confirm;
    } commands[] = {
        {kChange, W::kMount, false},
        {kUpgrade, W::kUpgrade, true},
        {kSell, W::kSell, true},
    };
    for (const Command& cmd : commands) {
        SCOPED_TRACE(cmd.key);
        board(kVip) = tagNPCBILLBOARDINFO{};
        // Six of an unmounted grade satisfy all three commands: a mount needs one, a sale one and
        // a merge five. The same start therefore serves each row.
        board(kVip).count[0] = 6;
        stand->fnNPCBillBoardEffect(0, -1);
        // A command that succeeded in the row before may have left a billboard and its buff on the
        // stand, so both are cleared; otherwise the checks for NPC 0 and buff value 0 would fail.
        CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(kVip, 0);
        open();
        choose(kVip, 0);
        const auto ask = [&] {
            press(cmd.button);
            if (cmd.confirm)
                pressBox(CSNGMessageBox::kYes);
        };
        std::size_t asked = 0;
        for (const auto& o : windowground::kFailedAnswers) {
            SCOPED_TRACE(o.what);
            server.setAnswer(cmd.key, ordertest::rslt(o.result));
            // The fault takes the place of the answer set above. The dropped request still counts
            // in answered, so asked goes up in this case too.
            if (o.drop)
                server.setFault(cmd.key, testserver::Fault::closedWithoutAnswer());
            ask();
            ASSERT_TRUE(answered(cmd.key, ++asked));
            server.clearFaults();
            closeBox();
            EXPECT_EQ(board(kVip).count[0], 6);
            EXPECT_EQ(board(kVip).count[1], 0);
            EXPECT_EQ(board(kVip).state, 0);
            EXPECT_EQ(stand->getNPCBillBoardVIPNum(), 0);
            EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(3), 0);
            EXPECT_TRUE(wnd()->isVisible());
            EXPECT_EQ(wnd()->getChangeNpcVip(), 0) << "the pending change is put back";
        }
        server.setAnswer(cmd.key, ordertest::rslt("1"));
        ask();
        ASSERT_TRUE(answered(cmd.key, ++asked));
        // Each command leaves a different trace: a mount keeps 6 and sets the state to 1, a merge
        // leaves 6 - 5 = 1, a sale 6 - 1 = 5. One expression covers them all.
        const bool applied = board(kVip).count[0] != 6 || board(kVip).state != 0;
        EXPECT_TRUE(applied) << "the request after the failures is applied";
        closeAll();
    }
}

TEST_F(BillboardWndTest, AnAnswerLandsOnTheNpcItWasAskedFor)
{
    board(kVip).count[0] = 6;
    board(kOther).count[0] = 6;
    open();

    // A merge for VIP 3, then the player moves to VIP 5 before the answer comes.
    choose(kVip, 0);
    press(W::kUpgrade);
    pressBox(CSNGMessageBox::kYes);
    // The selection changes while the request is under way. The answer must be booked on the NPC
    // it was asked for: VIP 3 goes from 6 to 1 and gains one of the second grade, while VIP 5
    // keeps its 6.
    choose(kOther, 0);
    ASSERT_TRUE(answered(kUpgrade, 1));
    EXPECT_EQ(board(kVip).count[0], 1);
    EXPECT_EQ(board(kVip).count[1], 1);
    EXPECT_EQ(board(kOther).count[0], 6);
    EXPECT_EQ(board(kOther).count[1], 0);
    EXPECT_EQ(labelOf(W::kCountLabel), "6") << "the window still shows VIP 5";

    // A sale for VIP 5, then back to VIP 3 at another grade.
    press(W::kSell);
    pressBox(CSNGMessageBox::kYes);
    // Index 1 stays selected for VIP 3 after the sale is answered, so the mount that follows asks
    // for its second grade, which the earlier merge produced. That is why the parameters carry
    // grade 2 and the stand shows frame 1.
    choose(kVip, 1);
    ASSERT_TRUE(answered(kSell, 1));
    EXPECT_EQ(board(kOther).count[0], 5);
    EXPECT_EQ(board(kVip).count[0], 1);
    EXPECT_EQ(board(kVip).count[1], 1);

    // A mount for VIP 3, then VIP 5 is shown when the answer comes.
    press(W::kMount);
    choose(kOther, 0);
    ASSERT_TRUE(answered(kChange, 1));
    EXPECT_EQ(lastP(kChange), "1001,3,2,27,2");
    EXPECT_EQ(board(kVip).state, 2);
    EXPECT_EQ(board(kOther).state, 0);
    EXPECT_EQ(stand->getNPCBillBoardVIPNum(), kVip);
    EXPECT_EQ(stand->getNPCBillBoardFrame(), 1);
}

TEST_F(BillboardWndTest, ACallWithinFiveMinutesDoesNothing)
{
    board(kVip).count[0] = 1;
    hang(kVip, 0);
    // 200 s is inside the 300 s cool-down. The press is ignored without a box, and the window
    // stays open for the second attempt.
    lastCallAgo(kVip, 200);
    open();
    press(W::kCall);
    EXPECT_EQ(mgr->getReservationVipNpc(), 0);
    EXPECT_TRUE(wnd()->isVisible());
    EXPECT_FALSE(boxOpen());
    EXPECT_TRUE(villages.empty());

    // Exactly 300 s is enough: the cool-down blocks while less time than that has passed.
    lastCallAgo(kVip, 300);
    press(W::kCall);
    EXPECT_EQ(mgr->getReservationVipNpc(), kVip);
    ASSERT_FALSE(villages.empty());
    EXPECT_EQ(villages.back(), (std::pair<int, int>{W::kQuestCall, kVip}));
    EXPECT_FALSE(wnd()->isVisible()) << "a call closes the window";
}

TEST_F(BillboardWndTest, CallRefusalsOnAnEmptyStandOrWithACallPending)
{
    board(kVip).count[0] = 1;
    open();
    press(W::kCall);
    EXPECT_TRUE(boxShows(3639, 1051));
    closeBox();

    hang(kVip, 0);
    mgr->setReservationVipNpc(kOther);
    open();
    EXPECT_EQ(labelOf(W::kCallCaption), "Call waiting") << "a call for another NPC is pending";
    EXPECT_EQ(frameOf(W::kCall), 1u);
    press(W::kCall);
    EXPECT_TRUE(boxShows(3639, 3640));
    EXPECT_EQ(mgr->getReservationVipNpc(), kOther);
}

TEST_F(BillboardWndTest, TheCoolDownCountsDownAndSwitchesToSecondsAtOneMinute)
{
    board(kVip).count[0] = 1;
    hang(kVip, 0);
    lastCallAgo(kVip, 300 - 62);  // 62 s left
    open();
    ASSERT_TRUE(shown(W::kCoolPicture));
    EXPECT_EQ(labelOf(W::kCoolLabel), "1 min 2 s left");

    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    // Moves the server clock by hand, then runs frames so that the window's update reads the new
    // time. The labels follow the clock, not the frames, which add up to just 0.5 s per step.
    const auto step = [&](int seconds) {
        clock->ServerTime += static_cast<uint32_t>(seconds);
        for (int i = 0; i < 20; ++i)  // 0.5 s of fixed frames
            engine::Director::instance().mainLoop(0.025f);
    };
    step(1);
    EXPECT_EQ(labelOf(W::kCoolLabel), "1 min 1 s left");
    EXPECT_EQ(frameOf(W::kCall), 1u) << "no call while the cool-down runs";
    step(1);
    // The remaining time runs 62, 61, 60, 59, 1, 0 through the steps. At exactly 60 the text
    // already uses the seconds form, so the boundary belongs to seconds. The checks look at the
    // form here, not at the number.
    const std::string atOneMinute = labelOf(W::kCoolLabel);
    EXPECT_EQ(atOneMinute.find("min"), std::string::npos) << atOneMinute << ": one minute left reads in seconds";
    EXPECT_NE(atOneMinute.find(" s left"), std::string::npos) << atOneMinute;
    step(1);
    EXPECT_EQ(labelOf(W::kCoolLabel), "59 s left");
    step(58);
    EXPECT_EQ(labelOf(W::kCoolLabel), "1 s left");
    step(1);
    EXPECT_FALSE(shown(W::kCoolPicture)) << "the cool-down is over";
    EXPECT_EQ(frameOf(W::kCall), 0u) << "the call can be made again";
}

TEST_F(BillboardWndTest, GradeRowsShowOwnedBillboardsInColourAndUnreachedOnesAsQuestions)
{
    board(kVip).count[0] = 7;
    board(kVip).count[1] = 2;
    open();
    choose(kVip, 1);
    ASSERT_EQ(wnd()->getGradeCount(), 3) << "the sample picture has three grades";
    EXPECT_EQ(wnd()->getItemList()->gettotalItemCount(), 3u);

    SNGNPCBillBoardItemWnd* first = rowOf(0);
    SNGNPCBillBoardItemWnd* second = rowOf(1);
    SNGNPCBillBoardItemWnd* third = rowOf(2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->label(SNGNPCBillBoardItemWnd::kTitle)->getString(), "Lv.1");
    EXPECT_EQ(first->label(SNGNPCBillBoardItemWnd::kCount)->getString(), "X7");
    EXPECT_EQ(second->label(SNGNPCBillBoardItemWnd::kCount)->getString(), "X2");
    EXPECT_EQ(third->label(SNGNPCBillBoardItemWnd::kCount)->getString(), "X0");
    // The third grade has a count of 0, so it gets the question picture. The 0003 in the file name
    // is the NPC's number padded to four digits.
    EXPECT_EQ(third->WndAtIndex(SNGNPCBillBoardItemWnd::kSlot1)->getSprFileName(), "npc_question_billboard0003.spr");
    EXPECT_EQ(second->WndAtIndex(SNGNPCBillBoardItemWnd::kSlot1)->getSprFileName(), "npc_billboard0003.spr");
    EXPECT_TRUE(second->WndAtIndex(SNGNPCBillBoardItemWnd::kSelect)->isVisible());
    EXPECT_FALSE(first->WndAtIndex(SNGNPCBillBoardItemWnd::kSelect)->isVisible());
    EXPECT_EQ(labelOf(W::kCountLabel), "2");
    EXPECT_EQ(labelOf(W::kNeedLabel), " / 5");
    EXPECT_EQ(labelOf(W::kNpcName), npc(kVip).name + " Billboard");
    EXPECT_EQ(wnd()->WndAtIndex(W::kPreview)->getSprFileName(), "npc_billboard0003.spr");

    choose(kVip, 2);
    EXPECT_EQ(wnd()->WndAtIndex(W::kPreview)->getSprFileName(), "npc_question_billboard0003.spr");
    EXPECT_FALSE(shown(W::kCall)) << "no call without a billboard of the grade";
}

TEST_F(BillboardWndTest, OpeningShowsTheBoughtNpcOnceAndTheHelpPageWhenAsked)
{
    std::vector<std::string> helps;
    std::vector<int> shopTabs;
    questsApi().CSNGHelpWnd.setShow_Help.link(
        [&helps](bool show, const std::string& file, int) { helps.push_back(show ? file : "-"); });
    shopApi().VAZInAppUINew.fnShowInApp.link([&shopTabs](bool show, int tab, bool) { shopTabs.push_back(show ? tab : -1); });
    board(kOther).count[0] = 1;

    // Both settings are made before the window opens and are used up by that opening. The second
    // opening falls back to the first NPC record and shows no help page.
    wnd()->setBuyNpcBillBoardVIP(kOther);
    wnd()->setIsIndicator(true);
    open();
    EXPECT_EQ(wnd()->getSelectNpcInfo(), &npc(kOther)) << "the NPC another window asked for";
    EXPECT_EQ(wnd()->getBuyNpcBillBoardVIP(), 0) << "asked for one opening only";
    EXPECT_EQ(helps, (std::vector<std::string>{W::kLayout}));
    ASSERT_NE(tabOf(kOther), nullptr);
    EXPECT_TRUE(tabOf(kOther)->WndAtIndex(SNGNPCBillBoardTapWnd::kSelect)->isVisible());
    EXPECT_FALSE(tabOf(kVip)->WndAtIndex(SNGNPCBillBoardTapWnd::kSelect)->isVisible());

    wnd()->setShow_StandPopWnd(false, nullptr);
    open();
    EXPECT_EQ(wnd()->getSelectNpcInfo(), windows->npcs()->getVector_NpcInfos_atIndex(0)) << "then the first record";
    EXPECT_EQ(helps.size(), 1u) << "the help page opens once";

    press(W::kHelp);
    press(W::kPremiumShop);
    EXPECT_EQ(helps.size(), 2u);
    EXPECT_EQ(shopTabs, (std::vector<int>{W::kShopBuffTab}));
}

TEST_F(BillboardWndTest, MountingAnNpcThatCanBeOpenedOffersItsPage)
{
    npc(kVip).opened = 0;
    board(kVip).count[0] = 1;
    ASSERT_EQ(windows->npcs()->fnBillBoardMountCheck(kVip), NPC_CAN_OPEN);
    open();
    choose(kVip, 0);
    press(W::kMount);
    // The mount is sent and applied first; the offer to open the NPC comes with the answer. The
    // pending NPC number is kept for it, whereas a failed request puts it back to 0.
    ASSERT_TRUE(answered(kChange, 1));
    EXPECT_EQ(board(kVip).state, 1);
    EXPECT_TRUE(boxShows(133, 987));
    EXPECT_EQ(wnd()->getChangeNpcVip(), kVip) << "kept for the page the box offers";
}

class BillboardWithoutPicturesTest : public BillboardWndTest {
protected:
    bool withPictures() const override { return false; }
};

TEST_F(BillboardWithoutPicturesTest, AnNpcWhosePictureDoesNotLoadStillShowsThreeGrades)
{
    board(kVip).count[0] = 1;
    open();
    choose(kVip, 0);
    EXPECT_EQ(wnd()->getGradeCount(), W::kFallbackGrades);
    EXPECT_EQ(wnd()->getItemList()->gettotalItemCount(), 3u);
}

TEST_F(BillboardWithoutPicturesTest, APictureWithMoreFramesThanTheRecordKeepsShowsTenGrades)
{
    // Twelve frames of VIP 3's picture, read from a script of the test's own.
    std::string frames;
    for (int i = 0; i < 12; ++i)
        frames += "<Frame FrameNo=\"" + std::to_string(i) +
                  "\" FrameDelay=\"0.1\" OffsetX=\"0\" OffsetY=\"0\" ScaleX=\"1\" ScaleY=\"1\" Rotate=\"0\" Alpha=\"0\" />";
    writeResource("npc_billboard0003.spr",
                  "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/Effect/npc_billboard0003.png\" WidthCount=\"12\" "
                  "TotalCount=\"12\" AnchorType=\"0\" FrameWidth=\"30\" FrameHeight=\"100\" /></Sprite><Frames>" +
                      frames + "</Frames>");
    // Index 9 is the last of the ten grades the record keeps. The picture has twelve frames, so
    // the window has to cut the number of rows to ten or it would ask for counts the record does
    // not have.
    board(kVip).count[9] = 1;
    open();
    choose(kVip, 0);
    EXPECT_EQ(wnd()->getGradeCount(), W::kMaxGrades);
    EXPECT_EQ(wnd()->getItemList()->gettotalItemCount(), 10u);
    // Index 11 is a frame the picture has but a grade the record lacks; the earlier selection of 0
    // stays.
    wnd()->ControllSelectBox_Item(11);
    EXPECT_EQ(wnd()->getSelectItemIndex(), 0) << "a grade past the record is not selected";
}

} // namespace
} // namespace billboardtest
