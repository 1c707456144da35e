// The manager profile window over the local game server: what each opening asks for and which
// page it shows, page 0's labels and buttons, wearing a costume from the list with
// cafe/change_avata_item, and the buttons that lead to the other avatar windows.
#include "ProfileFixture.h"

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/render/LabelTTF.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CSNGAvataNameWnd.h"
#include "guests/CSNGAvataTitleWnd.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "hud/HudApi.h"
#include "quests/QuestsApi.h"
#include "ui/CSNGImageMessageBox.h"

namespace profiletest {
namespace {

// A missing control or sprite counts as not gray, so a caller that expects false has to check the
// control itself for null.
bool isGray(CZQBaseSpriteWnd* w) { return w && w->getWndSprite() && w->getWndSprite()->isGray(); }

// The fallback 1, 2, 3 stands for a label that is not there. It differs from the 255, 0, 0
// expected of a red label, so a missing one cannot pass for it.
engine::Color3B colourOf(CZQLabelTTFWnd* l)
{
    return l && l->getLabelTTF() ? l->getLabelTTF()->getColor() : engine::Color3B{1, 2, 3};
}

// Reads the colour from the label's layout record, not from the drawn text. It is the colour a
// stat label keeps while its stat can still be trained.
engine::Color3B layoutColourOf(CZQLabelTTFWnd* l)
{
    const stWndInfo* info = l ? l->getWindInfo() : nullptr;
    return info ? engine::Color3B{info->ColorR, info->ColorG, info->ColorB} : engine::Color3B{1, 2, 3};
}

TEST_F(ProfileTest, EachOpeningAsksEachPageOnceOnItsFirstVisit)
{
    // An ASSERT inside a helper leaves just that helper. The macro passes the failure on, so the
    // test stops here and does not go on with a window that never opened.
    ASSERT_NO_FATAL_FAILURE(openProfile());
    EXPECT_EQ(sent(kGetNpc), 0u);
    EXPECT_TRUE(shown(W::kProfileBack));
    // The top entry of the close stack names the window and the button that closes it, so a
    // general close action ends at this window's own close button.
    const auto stack = ctrl->getCloseStack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back().wnd, wnd());
    EXPECT_EQ(stack.back().index, W::kClose);
    EXPECT_FALSE(shown(W::kNpcList));

    wnd()->ControllPage(1);
    ASSERT_TRUE(answered(kGetNpc, 1));
    EXPECT_FALSE(shown(W::kProfileBack));
    EXPECT_TRUE(shown(W::kNpcList));
    EXPECT_TRUE(shown(W::kBillboard));

    // Back and forth within one opening asks nothing more.
    wnd()->ControllPage(0);
    wnd()->ControllPage(1);
    // Settling gives a wrongly sent request time to reach the server. Without it the counts below
    // could be read too early and miss one.
    settle();
    EXPECT_EQ(sent(kGetInven), 1u);
    EXPECT_EQ(sent(kGetNpc), 1u);

    // A new opening asks again, once per page.
    press(W::kClose);
    EXPECT_FALSE(wnd()->isVisible());
    ASSERT_NO_FATAL_FAILURE(openProfile());
    EXPECT_EQ(sent(kGetInven), 2u);
    // The inventory was asked on opening and the NPCs on this page change, so both counts end at 2
    // after two openings.
    wnd()->ControllPage(1);
    ASSERT_TRUE(answered(kGetNpc, 2));
    EXPECT_EQ(sent(kGetInven), 2u);
}

TEST_F(ProfileTest, ARefusedGateLeavesTheInventoryToBeAskedOnTheNextVisit)
{
    const std::string invenGate = "CSNGAvataItemWnd:3723";
    bool refuse = true;
    std::vector<std::string> asked;
    // The stub refuses just the inventory's tag and lets other tags through. It holds refuse by
    // reference, so setting the variable to false below opens the gate without linking again.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&](const std::string& tag, bool, bool, bool) {
        asked.push_back(tag);
        return !(refuse && tag == invenGate);
    });
    wnd()->setshow_AvataWnd(true, 0, 0);
    settle();
    EXPECT_EQ(asked, std::vector<std::string>{invenGate});
    EXPECT_EQ(sent(kGetInven), 0u);
    // The fetched flag has to stay 0 when the gate refuses. If it were set before the gate had
    // agreed, the inventory would not be asked for again during this opening.
    EXPECT_EQ(wnd()->getInvenFetched(), 0);

    refuse = false;
    // Visiting page 0 again is enough to repeat the request; the window does not have to be closed
    // and opened.
    wnd()->ControllPage(0);
    ASSERT_TRUE(answered(kGetInven, 1));
    EXPECT_EQ(wnd()->getInvenFetched(), 1);
}

TEST_F(ProfileTest, TheCostumeListLeavesOutOnlyTheWornLook)
{
    struct Case {
        const char* what;
        std::string inven;
        int part;
        std::vector<int> looks;  // rows, in inventory order
    } cases[] = {
        {"the worn look is owned: one row fewer than owned", defaultInven(), 24, {2, 7, 3}},
        {"the worn look is not owned: every owned look is a row", rslt("1", "<AVI T=\"5000\" L2=\"1\" L7=\"1\" />"),
         24, {2, 7}},
        {"only the worn look owned: no list", rslt("1", "<AVI T=\"5000\" L1=\"1\" />"), 24, {}},
        {"another part's tab lists that part", defaultInven(), 21, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is changed before the window opens, because opening is what fetches the
        // inventory. Closing at the end of the pass makes the next opening ask again.
        server.setAnswer(kGetInven, c.inven);
        ASSERT_NO_FATAL_FAILURE(openProfile());
        press(c.part == 24 ? W::kTabPart24 : W::kTabPart21);
        EXPECT_EQ(wnd()->getCurrentParts(), c.part);
        EXPECT_EQ(listedLooks(), c.looks);
        // The mark of a part's tab has the control index part + 78, so part 24 has 102 and part 21
        // has 99. The line after counts from the mark of part 20 instead, where + 1 is part 21 and
        // + 4 is part 24.
        EXPECT_TRUE(shown(c.part + 78)) << "the tab's mark";
        EXPECT_FALSE(shown(c.part == 24 ? W::kPartMark20 + 1 : W::kPartMark20 + 4)) << "another tab's mark";
        EXPECT_EQ(wnd()->getSelectedCos(), nullptr);
        press(W::kClose);
    }
}

// The inventory answer rebuilds the shown part's list: a tab tapped while the answer was on its
// way, and a reload while the window is shown (as a purchase does).
TEST_F(ProfileTest, TheInventoryAnswerRebuildsTheListOfTheShownPart)
{
    const std::size_t before = sent(kGetInven);
    // The window is opened without settling, so the inventory answer is still outstanding when the
    // tab is pressed and the list is empty at that moment.
    wnd()->setshow_AvataWnd(true, 0, 0);
    press(W::kTabPart24);
    EXPECT_TRUE(listedLooks().empty()) << "nothing owned is known yet";
    ASSERT_TRUE(answered(kGetInven, before + 1));
    EXPECT_EQ(listedLooks(), (std::vector<int>{2, 7, 3}));

    // The second inventory no longer has looks 1 and 3. Look 3 leaves the list, while look 1,
    // which is worn, was not a row before either. The shown part stays 24 through the rebuild.
    server.setAnswer(kGetInven, rslt("1", "<AVI T=\"5000\" L2=\"1\" L7=\"1\" />"));
    ASSERT_TRUE(wnd()->Sendserver_get_avata_inven(false));
    ASSERT_TRUE(answered(kGetInven, before + 2));
    EXPECT_EQ(listedLooks(), (std::vector<int>{2, 7}));
    EXPECT_EQ(wnd()->getCurrentParts(), 24);
}

// A failed inventory answer changes nothing and leaves the inventory to be asked on the next visit
// of page 0.
TEST_F(ProfileTest, AFailedInventoryAnswerIsAskedAgainOnTheNextVisit)
{
    server.setAnswer(kGetInven, rslt("-1"));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // The request did go out, but its answer carried Result -1. The flag therefore follows a
    // successful answer and not the sending, which is what lets the next visit ask again.
    EXPECT_EQ(wnd()->getInvenFetched(), 0);
    EXPECT_TRUE(wnd()->getAvataInven().empty());

    server.setAnswer(kGetInven, defaultInven());
    wnd()->ControllPage(0);
    ASSERT_TRUE(answered(kGetInven, 2));
    EXPECT_EQ(wnd()->getInvenFetched(), 1);
    press(W::kTabPart24);
    EXPECT_EQ(listedLooks(), (std::vector<int>{2, 7, 3}));
}

TEST_F(ProfileTest, WearingChecksLevelAndWornLookAndSendsTheCostumeCode)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    // The send method is called directly with the costume data. The worn look 1 is not a row of
    // the list, so that case could not be reached by choosing a row.
    struct Case {
        const char* what;
        int look;
        // This is the running total of wear requests, not the number sent by the row: 0 after the
        // first, still 0 after the second, 1 after the third.
        std::size_t sentAfter;
        bool levelBox;
    } cases[] = {
        {"above the player's level: the box, nothing sent", 3, 0, true},
        {"the look already worn: nothing sent", 1, 0, false},
        {"an owned look: part 24 look 7 travels as 5007", 7, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wnd()->Sendserver_change_avata_item(costumes->getAvataCosData(24, c.look));
        settle();
        EXPECT_EQ(sent(kWear), c.sentAfter);
        EXPECT_EQ(box()->isVisible(), c.levelBox);
        if (c.levelBox) {
            EXPECT_TRUE(boxShows(text(641)));
            closeBox();
        }
    }
    // The second value is the costume code, the 5000 of part 24 plus look 7. The inventory answer
    // uses the same 5000 as the T of that part.
    EXPECT_EQ(lastP(kWear), "4242,5007");
}

// The window shows a dummy avatar of its own next to the player's, and both have to change
// together. The dress happens when the answer arrives, not when the button is pressed.
TEST_F(ProfileTest, AWornCostumeDressesBothAvatarsAndRebuildsTheList)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    ASSERT_NE(wnd()->getDumyAvata(), nullptr);
    CZQBaseSpriteWnd* tab = wnd()->WndAtIndex(W::kTabPart24);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getSprFileName(), "av_a_icon.spr") << "the worn look's icon";
    press(W::kTabPart24);
    ASSERT_TRUE(choose(2));
    EXPECT_EQ(wnd()->getSettingParts(), 24);
    EXPECT_EQ(wnd()->getSettingLooks(), 2);
    press(W::kWear);
    ASSERT_TRUE(answered(kWear, 1));
    EXPECT_EQ(lastP(kWear), "4242,5002");
    EXPECT_EQ(avatar()->getLooks(24), 2);
    EXPECT_EQ(wnd()->getDumyAvata()->getLooks(24), 2);
    // Look 1 is no longer worn and comes back as a row, while look 2 drops out. The list keeps the
    // inventory order, so look 1 stands first and not at the end.
    EXPECT_EQ(listedLooks(), (std::vector<int>{1, 7, 3}));
    // The rebuild clears the selection. The chosen look is now the worn one and has no row that a
    // selection could belong to.
    EXPECT_EQ(wnd()->getSelectedCos(), nullptr);
    EXPECT_EQ(photoRebuilds, 1);
    EXPECT_EQ(tab->getSprFileName(), "av_b_icon.spr");
}

TEST_F(ProfileTest, TheAnswerDressesTheCostumeAskedForNotTheOneChosenSince)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    ASSERT_TRUE(choose(2));
    // The request for part 24 look 2 is sent here, but its answer is not handled before the wait
    // further down. What is chosen in between must not change what that answer dresses.
    press(W::kWear);
    // Before the answer is handled the player moves on to another part and chooses there.
    press(W::kTabPart21);
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(answered(kWear, 1));
    EXPECT_EQ(avatar()->getLooks(24), 2);
    // Part 21 also had look 2 chosen, but it was not sent, so both avatars keep look 1 there. An
    // answer that dressed the current selection would change part 21 and leave part 24 as it was.
    EXPECT_EQ(avatar()->getLooks(21), 1);
    EXPECT_EQ(wnd()->getDumyAvata()->getLooks(21), 1);
    // Part 21 still wears look 1, so look 2 is its one row. The list follows the shown part,
    // although the answer was about part 24.
    EXPECT_EQ(listedLooks(), std::vector<int>{2}) << "the shown part's list is rebuilt";
}

TEST_F(ProfileTest, AFailedWearChangesNothingAndTheNextOneWorks)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        server.setAnswer(kWear, rslt(c.result));
        // The fault applies to this one answer and is cleared after it. Left in place, it would
        // also drop the answers of the later passes and of the good request at the end.
        if (c.drop)
            server.setFault(kWear, testserver::Fault::closedWithoutAnswer());
        ASSERT_TRUE(choose(2));
        press(W::kWear);
        ASSERT_TRUE(answered(kWear, ++asked));
        server.clearFaults();
        // Not each failure needs to raise a box, so it is closed when there is one. An open box
        // would otherwise stay over the window while the next pass presses its buttons.
        if (box()->isVisible())
            closeBox();
        EXPECT_EQ(avatar()->getLooks(24), 1);
        EXPECT_EQ(wnd()->getDumyAvata()->getLooks(24), 1);
        EXPECT_EQ(listedLooks(), (std::vector<int>{2, 7, 3}));
        EXPECT_EQ(photoRebuilds, 0);
    }
    // After the failures the same choice is made again and has to work, which shows that no failed
    // request leaves the window waiting for its answer.
    server.setAnswer(kWear, rslt("1"));
    ASSERT_TRUE(choose(2));
    press(W::kWear);
    ASSERT_TRUE(answered(kWear, ++asked));
    EXPECT_EQ(lastP(kWear), "4242,5002");
    EXPECT_EQ(avatar()->getLooks(24), 2);
    EXPECT_EQ(listedLooks(), (std::vector<int>{1, 7, 3}));
}

TEST_F(ProfileTest, StatLabelsAndUpgradeButtonsFollowTheLevels)
{
    struct Case {
        const char* what;
        int health, skill, kindness;
        // A stat cannot be trained past the player's level. The flag is true where the two are
        // equal, in the order health, skill, kindness.
        bool gray[3];
    } cases[] = {
        {"only the stat at the player's level is gray", 3, kLevel, 5, {false, true, false}},
        {"all at the player's level: all gray and red", kLevel, kLevel, kLevel, {true, true, true}},
    };
    const int buttons[] = {W::kTrainHealth, W::kTrainSkill, W::kTrainKindness};
    const int levels[] = {W::kHealthLevel, W::kSkillLevel, W::kKindnessLevel};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The levels are written before the window opens, because opening is when the labels and
        // buttons are filled.
        record()->setUserHealthLevel(static_cast<uint8_t>(c.health));
        record()->setUserSkillLevel(static_cast<uint8_t>(c.skill));
        record()->setUserKindnessLevel(static_cast<uint8_t>(c.kindness));
        ASSERT_NO_FATAL_FAILURE(openProfile());
        const int stat[] = {c.health, c.skill, c.kindness};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CZQBaseSpriteWnd* button = wnd()->WndAtIndex(buttons[i]);
            CZQLabelTTFWnd* label = wnd()->label(levels[i]);
            // The label reads stat level, slash, player's level, so a health of 3 shows "3/"
            // followed by kLevel.
            EXPECT_EQ(labelText(levels[i]), std::to_string(stat[i]) + "/" + std::to_string(kLevel));
            EXPECT_EQ(isGray(button), c.gray[i]);
            EXPECT_EQ(colourOf(label), (c.gray[i] ? engine::Color3B{255, 0, 0} : layoutColourOf(label)));
            ASSERT_NE(button, nullptr);
            // Gray and pulse exclude each other: a button at the limit is gray and still, one
            // below it is coloured and moves. The check needs the button itself, hence the null
            // assertion before it.
            EXPECT_EQ(button->numberOfRunningActions() > 0, !c.gray[i]) << "a trainable stat pulses";
        }
        press(W::kClose);
    }
    EXPECT_EQ(labelText(W::kLevelLabel), "Lv." + std::to_string(kLevel));
    EXPECT_EQ(labelText(W::kHealthStat), std::to_string(user->getUser_HealthStat()));
    // The skill bonus is a third of the skill stat, while the kindness bonus on the next line
    // shows its stat undivided.
    EXPECT_EQ(labelText(W::kSkillBuff1), std::to_string(user->getUser_SkillStat() / 3) + "%");
    EXPECT_EQ(labelText(W::kKindnessBuff1), std::to_string(user->getUser_KindnessStat()) + "%");
}

TEST_F(ProfileTest, BelowLevelTenTheStatButtonsTellWhenTrainingOpens)
{
    // Level 9 is the last level without training. A health level of 1 is well below it, so the
    // level rule alone would make the button pulse, and its stillness comes from the lock below
    // level 10.
    record()->setLevel(9);
    record()->setUserHealthLevel(1);
    ASSERT_NO_FATAL_FAILURE(openProfile());
    CZQBaseSpriteWnd* health = wnd()->WndAtIndex(W::kTrainHealth);
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(isGray(health));
    EXPECT_EQ(health->numberOfRunningActions(), 0u) << "no pulse below level 10";
    // The three buttons share one message, so text 2987 and the opening level are expected for
    // each of them.
    for (int button : {W::kTrainHealth, W::kTrainSkill, W::kTrainKindness}) {
        SCOPED_TRACE(button);
        press(button);
        frames(1);
        EXPECT_TRUE(boxShows(text(2987)));
        EXPECT_TRUE(boxShows("Opens at level 10"));
        closeBox();
        // Pressing a locked button must not start the pulse as a side effect, so the count is
        // taken again after the box is closed.
        EXPECT_EQ(health->numberOfRunningActions(), 0u);
    }
}

TEST_F(ProfileTest, TapsOnATabARowAndTheWearButtonSendTheCostume)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // Taps go through the touch handling, where a window drawn above could catch them first. The
    // high order puts the profile on top.
    ctrl->reorderChild(wnd(), 100000);
    tapControl(wnd(), W::kTabPart24);
    EXPECT_EQ(wnd()->getCurrentParts(), 24);
    CZQScrollWnd_Optimization* list = wnd()->getCosScrollWnd();
    ASSERT_NE(list, nullptr);
    CSNGAvataCosItemWnd* second = nullptr;
    // The row is looked up by its look and not by its place. A slot need not show a row, and
    // shownRow gives null for such a one, which is tested before the costume is read.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = shownRow(slot); row && row->getCosData()->getItemLooks() == 7)
            second = row;
    ASSERT_NE(second, nullptr);
    tap(second);
    EXPECT_EQ(wnd()->getSettingLooks(), 7);
    // The tap has to leave a visible mark on the row as well as the selection in the window.
    ASSERT_NE(second->getSelectImage(), nullptr);
    EXPECT_TRUE(second->getSelectImage()->isVisible());
    tapControl(wnd(), W::kWear);
    ASSERT_TRUE(answered(kWear, 1));
    EXPECT_EQ(lastP(kWear), "4242,5007");
}

TEST_F(ProfileTest, TouchesOnTheTipControlsAskForTheirDetailTexts)
{
    std::vector<std::string> tips;
    // The stub stands in for the pop-up and keeps the caption. The tips are plain explanations, so
    // no item is passed and the explain flag is set.
    hudApi().CSNGPopUp_Detail.setDelayPopUp.link([&](engine::Node*, float, ObjData* item, engine::Point, bool explain,
                                                     const std::string& caption, const std::string&, int, short) {
        EXPECT_EQ(item, nullptr);
        EXPECT_TRUE(explain);
        tips.push_back(caption);
    });
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // Five controls are touched and four captions expected, since the wear button has no tip. The
    // braces turn the enumerators into int, because the list needs one element type and
    // kStatTipFirst + 3 is already an int.
    for (int control : {int{W::kAppealTip}, int{W::kStatTipFirst}, W::kStatTipFirst + 3, int{W::kStatTipLast}, int{W::kWear}}) {
        stWndEventPrc touch;
        touch.message = WND_MSG_BEGAN;
        touch.index = control;
        wnd()->EventPro(touch);
    }
    // Missing texts could make captions equal, and then the comparison below would pass for the
    // wrong tip. The stat tips count up from 1401 with the control's distance from the first, so +
    // 3 gives 1404 and the last, 1408, is 7 further.
    ASSERT_NE(text(3110), text(1401)) << "the texts tell the tips apart";
    EXPECT_EQ(tips, (std::vector<std::string>{text(3110), text(1401), text(1404), text(1408)}));
}

TEST_F(ProfileTest, TheShopButtonOpensTheShopOnlyWhenItIsOpenElsePointsToItAndCloses)
{
    CZQBaseSpriteWnd* shop = installFromTable(WndSlot::AvataCosShopWnd);
    ASSERT_NE(shop, nullptr);
    showCafe();
    // The flight to the shop moves the current world view. If another view were current, the
    // action count below would be read from the wrong one.
    ASSERT_EQ(VAZPanZoomLayer::current(), view);
    struct Case {
        const char* what;
        // The value is compared with 1 and not tested for being nonzero; the row with 2 would open
        // the shop otherwise.
        int dressShop;
        bool opens;  // else the box and the flight to the shop
    } cases[] = {
        {"open (exactly 1): the shop", 1, true},
        {"not open yet (0): the box and the flight", 0, false},
        {"any other value (2): the box and the flight", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flight of an earlier pass may still be running, and the check below counts running
        // actions. Stopping them first makes the count belong to this press.
        view->stopAllActions();
        ASSERT_NO_FATAL_FAILURE(openProfile());
        record()->setDressShopTime(c.dressShop);
        press(W::kCosShop);
        EXPECT_FALSE(wnd()->isVisible()) << "the profile closes either way";
        EXPECT_EQ(shop->isVisible(), c.opens);
        EXPECT_EQ(box()->isVisible(), !c.opens);
        EXPECT_EQ(view->numberOfRunningActions() > 0, !c.opens) << "the world view flies to the shop";
        // The box carries two texts, 840 and 7010, and both are looked for. It is closed so that
        // it does not cover the next opening.
        if (!c.opens) {
            EXPECT_TRUE(boxShows(text(840)));
            EXPECT_TRUE(boxShows(text(7010)));
            closeBox();
        }
        // The shop is hidden by hand, so that the next case does not find it visible from this
        // one.
        shop->setVisible(false);
    }
}

TEST_F(ProfileTest, TheUserKeyIsNeverShownAndOnlyItOffersTheRename)
{
    struct Case {
        const char* what;
        std::string name;
        bool rename;
        std::string label;
    } cases[] = {
        {"a chosen name shows, no rename", "Mina", false, "Mina"},
        {"the user key stands for the name: rename, an empty label", kUserKey, true, ""},
    };
    auto* names = static_cast<CSNGAvataNameWnd*>(ctrl->getWnd(WndSlot::AvataNameWnd));
    ASSERT_NE(names, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name window was last used by the level-up window (attendance) and then for a
        // withdrawal, so only a fresh rename opening puts both back.
        names->setShow_AvataNameWnd(true, CSNGAvataNameWnd::kModeRename, true);
        names->setShow_AvataNameWnd(true, CSNGAvataNameWnd::kModeWithdraw, false);
        // The qualified call runs the base class version and skips an override in the window. The
        // window is hidden without its own closing code, so the mode set just above is kept.
        names->engine::Node::setVisible(false);
        record()->setName(c.name);
        ASSERT_NO_FATAL_FAILURE(openProfile());
        EXPECT_EQ(shown(W::kRename), c.rename);
        EXPECT_EQ(labelText(W::kNameLabel), c.label);
        // The whole running scene is searched, not just the name label, so the key may not turn up
        // in any other text either.
        EXPECT_EQ(engine::SceneDump::running().find(kUserKey), std::string::npos);
        // The rename button opens the name window only for an unnamed cafe.
        press(W::kRename);
        EXPECT_EQ(names->isVisible(), c.rename);
        EXPECT_EQ(wnd()->isVisible(), !c.rename);
        // For a named cafe the mode is still the withdrawal set before, which shows that the press
        // did not reach the name window at all. For the unnamed one the press has replaced it with
        // the rename mode.
        EXPECT_EQ(names->getMode(), c.rename ? CSNGAvataNameWnd::kModeRename : CSNGAvataNameWnd::kModeWithdraw);
        if (c.rename) {
            EXPECT_FALSE(names->getisAttendance());
        }
        names->engine::Node::setVisible(false);
        press(W::kClose);
    }
}

TEST_F(ProfileTest, PaletteButtonsTintTheShownPartAndTheOtherTwoDoNot)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    // The colour is remembered as it is and not written down as a fixed value, so the check holds
    // whatever tint the avatar starts with.
    const engine::Color3B before = avatar()->getPartColour(24);
    // These two share the window with the palette but must not be taken for colours. The photo is
    // not rebuilt for them either.
    for (int button : {W::kMissionHelp, W::kBillboard}) {
        press(button);
        EXPECT_EQ(avatar()->getPartColour(24), before) << button;
    }
    EXPECT_EQ(photoRebuilds, 0);
    // The sixth palette button carries 143, 183, 123. It tints the shown part on both avatars and
    // rebuilds the photo once, as wearing a costume does.
    press(W::kPaletteFirst + 5);
    EXPECT_EQ(avatar()->getPartColour(24), (engine::Color3B{143, 183, 123}));
    EXPECT_EQ(wnd()->getDumyAvata()->getPartColour(24), (engine::Color3B{143, 183, 123}));
    EXPECT_EQ(photoRebuilds, 1);
}

TEST_F(ProfileTest, AnNpcWaitingForThePlayerOpensTheNpcPageWhileTheMailboxIsHidden)
{
    enum Mailbox { kNoMailbox, kMailHidden, kMailShown };
    enum Waiting { kNone, kCanOpen, kReward };
    struct Case {
        const char* what;
        Mailbox mailbox;
        Waiting waiting;
        int page;
    } cases[] = {
        {"an NPC can be opened: the NPC page", kMailHidden, kCanOpen, 1},
        {"a friendliness reward waits: the NPC page", kMailHidden, kReward, 1},
        {"nothing waits: the page asked for", kMailHidden, kNone, 0},
        {"the mailbox shows: the page asked for", kMailShown, kCanOpen, 0},
        {"no mailbox window: the page asked for", kNoMailbox, kCanOpen, 0},
    };
    // The records as the end of loading builds them.
    wnd()->setting_NpcInfo();
    ASSERT_EQ(wnd()->getNpcList().size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mailbox of the pass before is taken out of its slot before it is removed from its
        // parent, so the controller does not keep a pointer to a window that is gone.
        if (CZQBaseSpriteWnd* old = ctrl->getWnd(WndSlot::MailBoxWnd)) {
            ctrl->setWnd(WndSlot::MailBoxWnd, nullptr);
            old->removeFromParentAndCleanup(true);
        }
        if (c.mailbox != kNoMailbox) {
            // The mailbox is another subsystem's window; any window in its slot stands for it.
            CZQBaseSpriteWnd* mail = windowground::install(ctrl, new CZQBaseSpriteWnd(), WndSlot::MailBoxWnd, "", 0, 5);
            tableSlots.push_back(WndSlot::MailBoxWnd);
            mail->engine::Node::setVisible(c.mailbox == kMailShown);
        }
        // Every NPC opened and paid out, then the one that waits.
        for (const auto& npc : wnd()->getNpcList()) {
            // Level 2 with one reward taken is a lag of one, which is not enough for a waiting
            // reward, and an opened NPC cannot be opened again. So nothing waits until the case
            // changes VIP 3.
            npc->opened = 1;
            npc->friendlyLevel = 2;
            npc->rewardLevel = 1;
            npc->billboard->count.fill(0);
        }
        NpcInfo* three = wnd()->getVector_NpcInfo_AtVipIndex(3);
        ASSERT_NE(three, nullptr);
        if (c.waiting == kCanOpen) {
            // One owned billboard makes a closed NPC openable whatever the appeal and the
            // friendliness are, so the case does not depend on the player's values.
            three->opened = 0;
            three->billboard->count[0] = 1;
        } else if (c.waiting == kReward) {
            // Level 3 against one taken reward is a lag of two, the smallest that counts as
            // waiting.
            three->friendlyLevel = 3;
        }
        const std::size_t npcBefore = sent(kGetNpc);
        const std::size_t invenBefore = sent(kGetInven);
        // Page 0 is asked for in each case. Where an NPC waits behind a hidden mailbox, the window
        // replaces it with page 1.
        wnd()->setshow_AvataWnd(true, 0, 0);
        // The page is checked before settling, so it is chosen from the records already held and
        // does not wait for an answer.
        EXPECT_EQ(shown(W::kNpcList), c.page == 1);
        EXPECT_EQ(shown(W::kProfileBack), c.page == 0);
        settle();
        // The server's counts run on over the cases, so differences are compared. Just the shown
        // page's request goes out: on the redirect to page 1 the inventory is not asked for.
        EXPECT_EQ(sent(kGetNpc) - npcBefore, c.page == 1 ? 1u : 0u);
        EXPECT_EQ(sent(kGetInven) - invenBefore, c.page == 0 ? 1u : 0u);
        press(W::kClose);
    }
}

TEST_F(ProfileTest, TheBillboardButtonOpensTheStandFromItsLevelAndElseTellsWhy)
{
    auto* billboards = static_cast<SNGNPCBillBoardWnd*>(installFromTable(WndSlot::NPCBillBoardWnd));
    ASSERT_NE(billboards, nullptr);
    CSNGImageMessageBox* picture = ctrl->getImageMessageBox();
    ASSERT_NE(picture, nullptr);
    int quest = 0;
    // Only the tutorial line (kind 0) counts.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&](int kind) { return kind == 0 ? quest : 50; });
    // The notice is a plain label on the controller, found by its overlay tag and its cyan colour.
    // An empty string means that there is none, which is what the outcomes other than kNotice
    // expect.
    auto notice = [this]() -> std::string {
        for (engine::Node* child : ctrl->getChildren())
            if (auto* l = dynamic_cast<engine::LabelTTF*>(child);
                l && child->getTag() == CZQWndControler::kOverlayTag && l->getColor() == engine::Color3B{0, 255, 255})
                return l->getString();
        return std::string();
    };
    enum Outcome { kNothing, kPictureBox, kNotice, kBillboardWnd };
    struct Case {
        const char* what;
        int standId;
        int levelsShort;  // the player's level below the stand's
        int quest;
        Outcome outcome;
        int handled;
    } cases[] = {
        {"no stand with the profile's id: nothing", -1018, 0, 0, kNothing, 1},
        {"below the stand's level, no tutorial quest: the picture box", -1017, 1, 0, kPictureBox, 1},
        {"below the stand's level during a tutorial quest: the notice, not handled", -1017, 1, 1, kNotice, 0},
        {"at the stand's level: the billboard window on that stand", -1017, 0, 1, kBillboardWnd, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* stand = placeStand(c.standId);
        ASSERT_NE(stand, nullptr);
        ASSERT_NE(stand->getObjData(), nullptr);
        const int required = stand->getObjData()->getReqLevel();
        // The cases go one level below the requirement, so it has to be above 1 for the player to
        // end up at level 1 or higher.
        ASSERT_GT(required, 1);
        record()->setLevel(required - c.levelsShort);
        quest = c.quest;
        wnd()->setshow_AvataWnd(true, 1, 0);
        settle();
        // The return value tells whether the press was used up. It is 0 for the notice alone; the
        // case in which nothing happens still reports 1.
        EXPECT_EQ(press(W::kBillboard), c.handled);
        EXPECT_EQ(picture->isVisible(), c.outcome == kPictureBox);
        if (c.outcome == kPictureBox) {
            EXPECT_EQ(windowground::labelOf(picture, CSNGImageMessageBox::kText), text(709));
        }
        EXPECT_EQ(notice(), c.outcome == kNotice ? text(85) : "");
        EXPECT_EQ(billboards->isVisible(), c.outcome == kBillboardWnd);
        // The billboard window has to hold the very stand that was placed, since it works on that
        // object. In the other cases it must hold none.
        EXPECT_EQ(billboards->getStand(), c.outcome == kBillboardWnd ? stand : nullptr);
        // The picture box puts the other windows away itself; the billboard window takes the
        // profile's place.
        EXPECT_EQ(wnd()->isVisible(), c.outcome == kNothing || c.outcome == kNotice);

        // The things a case may have left open are put away whatever the outcome was. The stand
        // goes last, after the billboard window has been closed and no longer shows it.
        picture->engine::Node::setVisible(false);
        ctrl->EndActionLabel_Fade();
        billboards->setShow_StandPopWnd(false, nullptr);
        if (wnd()->isVisible())
            press(W::kClose);
        cafe_layers::shown(0)->removeObject(c.standId);
    }
}

TEST_F(ProfileTest, FromLevelTenEachStatButtonOpensTrainingForItsStat)
{
    auto* training = static_cast<CSNGAvataTrainningWnd*>(installFromTable(WndSlot::AvataTrainningWnd));
    ASSERT_NE(training, nullptr);
    // Level 10 is the first level with training, so a limit that is off by one would bring up the
    // message box here.
    record()->setLevel(10);
    ASSERT_NO_FATAL_FAILURE(openProfile());
    const struct {
        int button;
        int kind;
    } cases[] = {{W::kTrainHealth, 1}, {W::kTrainSkill, 2}, {W::kTrainKindness, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_TRUE(training->isVisible());
        // The kind passed on is 1 for health, 2 for skill and 3 for kindness, and it decides which
        // stat the training window works on.
        EXPECT_EQ(training->getKind(), c.kind);
        EXPECT_FALSE(box()->isVisible()) << "no level message from level 10";
        EXPECT_TRUE(wnd()->isVisible());
        // Closing it between the presses makes the next visibility check depend on its own button,
        // not on a window left open.
        training->setShow_TrainningWnd(false, 0);
    }
}

TEST_F(ProfileTest, TheTitleButtonOpensTheTitleWindowOverTheProfile)
{
    CZQBaseSpriteWnd* titles = installFromTable(WndSlot::AvataTitleWnd);
    ASSERT_NE(titles, nullptr);
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // The window must start hidden, or the check after the press would pass even if the button did
    // nothing.
    EXPECT_FALSE(titles->isVisible());
    press(W::kTitleButton);
    EXPECT_TRUE(titles->isVisible());
    EXPECT_TRUE(wnd()->isVisible());
}

} // namespace
} // namespace profiletest
