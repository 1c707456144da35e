// The manager profile window over the local game server: what each opening asks for, page 0's
// labels and buttons, and wearing a costume from the list with cafe/change_avata_item.
#include "ProfileFixture.h"

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"
#include "ui/UiApi.h"

namespace profiletest {
namespace {

bool isGray(CZQBaseSpriteWnd* w) { return w && w->getWndSprite() && w->getWndSprite()->isGray(); }

engine::Color3B colourOf(CZQLabelTTFWnd* l)
{
    return l && l->getLabelTTF() ? l->getLabelTTF()->getColor() : engine::Color3B{1, 2, 3};
}

engine::Color3B layoutColourOf(CZQLabelTTFWnd* l)
{
    const stWndInfo* info = l ? l->getWindInfo() : nullptr;
    return info ? engine::Color3B{info->ColorR, info->ColorG, info->ColorB} : engine::Color3B{1, 2, 3};
}

TEST_F(ProfileTest, EachOpeningAsksEachPageOnceOnItsFirstVisit)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    EXPECT_EQ(sent(kGetNpc), 0u);
    EXPECT_TRUE(shown(W::kProfileBack));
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
    settle();
    EXPECT_EQ(sent(kGetInven), 1u);
    EXPECT_EQ(sent(kGetNpc), 1u);

    // A new opening asks again, once per page.
    press(W::kClose);
    EXPECT_FALSE(wnd()->isVisible());
    ASSERT_NO_FATAL_FAILURE(openProfile());
    EXPECT_EQ(sent(kGetInven), 2u);
    wnd()->ControllPage(1);
    ASSERT_TRUE(answered(kGetNpc, 2));
    EXPECT_EQ(sent(kGetInven), 2u);
}

TEST_F(ProfileTest, ARefusedGateLeavesTheInventoryToBeAskedOnTheNextVisit)
{
    const std::string invenGate = "CSNGAvataItemWnd:3723";
    bool refuse = true;
    std::vector<std::string> asked;
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&](const std::string& tag, bool, bool, bool) {
        asked.push_back(tag);
        return !(refuse && tag == invenGate);
    });
    wnd()->setshow_AvataWnd(true, 0, 0);
    settle();
    EXPECT_EQ(asked, std::vector<std::string>{invenGate});
    EXPECT_EQ(sent(kGetInven), 0u);
    EXPECT_EQ(wnd()->getInvenFetched(), 0);

    refuse = false;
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
        server.setAnswer(kGetInven, c.inven);
        ASSERT_NO_FATAL_FAILURE(openProfile());
        press(c.part == 24 ? W::kTabPart24 : W::kTabPart21);
        EXPECT_EQ(wnd()->getCurrentParts(), c.part);
        EXPECT_EQ(listedLooks(), c.looks);
        EXPECT_TRUE(shown(c.part + 78)) << "the tab's mark";
        EXPECT_FALSE(shown(c.part == 24 ? W::kPartMark20 + 1 : W::kPartMark20 + 4)) << "another tab's mark";
        EXPECT_EQ(wnd()->getSelectedCos(), nullptr);
        press(W::kClose);
    }
}

TEST_F(ProfileTest, WearingChecksLevelAndWornLookAndSendsTheCostumeCode)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    struct Case {
        const char* what;
        int look;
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
    EXPECT_EQ(lastP(kWear), "4242,5007");
}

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
    EXPECT_EQ(listedLooks(), (std::vector<int>{1, 7, 3}));
    EXPECT_EQ(wnd()->getSelectedCos(), nullptr);
    EXPECT_EQ(photoRebuilds, 1);
    EXPECT_EQ(tab->getSprFileName(), "av_b_icon.spr");
}

TEST_F(ProfileTest, TheAnswerDressesTheCostumeAskedForNotTheOneChosenSince)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    ASSERT_TRUE(choose(2));
    press(W::kWear);
    // Before the answer is handled the player moves on to another part and chooses there.
    press(W::kTabPart21);
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(answered(kWear, 1));
    EXPECT_EQ(avatar()->getLooks(24), 2);
    EXPECT_EQ(avatar()->getLooks(21), 1);
    EXPECT_EQ(wnd()->getDumyAvata()->getLooks(21), 1);
    EXPECT_EQ(listedLooks(), std::vector<int>{2}) << "the shown part's list is rebuilt";
}

TEST_F(ProfileTest, AFailedWearChangesNothingAndTheNextOneWorks)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
    } cases[] = {
        {"Result 0", rslt("0"), false},
        {"Result -1", rslt("-1"), false},
        {"a dropped transfer", rslt("1"), true},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setAnswer(kWear, c.answer);
        if (c.drop)
            server.setFault(kWear, testserver::Fault::closedWithoutAnswer());
        ASSERT_TRUE(choose(2));
        press(W::kWear);
        ASSERT_TRUE(answered(kWear, ++asked));
        server.clearFaults();
        if (box()->isVisible())
            closeBox();
        EXPECT_EQ(avatar()->getLooks(24), 1);
        EXPECT_EQ(wnd()->getDumyAvata()->getLooks(24), 1);
        EXPECT_EQ(listedLooks(), (std::vector<int>{2, 7, 3}));
        EXPECT_EQ(photoRebuilds, 0);
    }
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
        bool gray[3];
    } cases[] = {
        {"only the stat at the player's level is gray", 3, kLevel, 5, {false, true, false}},
        {"all at the player's level: all gray and red", kLevel, kLevel, kLevel, {true, true, true}},
    };
    const int buttons[] = {W::kTrainHealth, W::kTrainSkill, W::kTrainKindness};
    const int levels[] = {W::kHealthLevel, W::kSkillLevel, W::kKindnessLevel};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setUserHealthLevel(static_cast<uint8_t>(c.health));
        record()->setUserSkillLevel(static_cast<uint8_t>(c.skill));
        record()->setUserKindnessLevel(static_cast<uint8_t>(c.kindness));
        ASSERT_NO_FATAL_FAILURE(openProfile());
        const int stat[] = {c.health, c.skill, c.kindness};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CZQBaseSpriteWnd* button = wnd()->WndAtIndex(buttons[i]);
            CZQLabelTTFWnd* label = wnd()->label(levels[i]);
            EXPECT_EQ(labelText(levels[i]), std::to_string(stat[i]) + "/" + std::to_string(kLevel));
            EXPECT_EQ(isGray(button), c.gray[i]);
            EXPECT_EQ(colourOf(label), (c.gray[i] ? engine::Color3B{255, 0, 0} : layoutColourOf(label)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->numberOfRunningActions() > 0, !c.gray[i]) << "a trainable stat pulses";
        }
        press(W::kClose);
    }
    EXPECT_EQ(labelText(W::kLevelLabel), "Lv." + std::to_string(kLevel));
    EXPECT_EQ(labelText(W::kHealthStat), std::to_string(user->getUser_HealthStat()));
    EXPECT_EQ(labelText(W::kSkillBuff1), std::to_string(user->getUser_SkillStat() / 3) + "%");
    EXPECT_EQ(labelText(W::kKindnessBuff1), std::to_string(user->getUser_KindnessStat()) + "%");
}

TEST_F(ProfileTest, BelowLevelTenTheStatButtonsTellWhenTrainingOpens)
{
    record()->setLevel(9);
    record()->setUserHealthLevel(1);
    ASSERT_NO_FATAL_FAILURE(openProfile());
    CZQBaseSpriteWnd* health = wnd()->WndAtIndex(W::kTrainHealth);
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(isGray(health));
    EXPECT_EQ(health->numberOfRunningActions(), 0u) << "no pulse below level 10";
    for (int button : {W::kTrainHealth, W::kTrainSkill, W::kTrainKindness}) {
        SCOPED_TRACE(button);
        press(button);
        frames(1);
        EXPECT_TRUE(boxShows(text(2987)));
        EXPECT_TRUE(boxShows("Opens at level 10"));
        closeBox();
        EXPECT_EQ(health->numberOfRunningActions(), 0u);
    }
}

TEST_F(ProfileTest, TapsOnATabARowAndTheWearButtonSendTheCostume)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    ctrl->reorderChild(wnd(), 100000);
    tapControl(wnd(), W::kTabPart24);
    EXPECT_EQ(wnd()->getCurrentParts(), 24);
    CZQScrollWnd_Optimization* list = wnd()->getCosScrollWnd();
    ASSERT_NE(list, nullptr);
    CSNGAvataCosItemWnd* second = nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = shownRow(slot); row && row->getCosData()->getItemLooks() == 7)
            second = row;
    ASSERT_NE(second, nullptr);
    tap(second);
    EXPECT_EQ(wnd()->getSettingLooks(), 7);
    ASSERT_NE(second->getSelectImage(), nullptr);
    EXPECT_TRUE(second->getSelectImage()->isVisible());
    tapControl(wnd(), W::kWear);
    ASSERT_TRUE(answered(kWear, 1));
    EXPECT_EQ(lastP(kWear), "4242,5007");
}

TEST_F(ProfileTest, TouchesOnTheTipControlsAskForTheirDetailTexts)
{
    std::vector<int> tips;
    uiApi().CZQWndControler.PopUp_Detail_Delay.link([&](engine::Node*, int textId, engine::Point) { tips.push_back(textId); });
    ASSERT_NO_FATAL_FAILURE(openProfile());
    for (int control : {int{W::kAppealTip}, int{W::kStatTipFirst}, W::kStatTipFirst + 3, int{W::kStatTipLast}, int{W::kWear}}) {
        stWndEventPrc touch;
        touch.message = WND_MSG_BEGAN;
        touch.index = control;
        wnd()->EventPro(touch);
    }
    EXPECT_EQ(tips, (std::vector<int>{3110, 1401, 1404, 1408}));
}

TEST_F(ProfileTest, TheShopButtonPointsToTheShopUntilItIsOpenAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    record()->setDressShopTime(0);
    press(W::kCosShop);
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_TRUE(boxShows(text(840)));
    EXPECT_TRUE(boxShows(text(7010)));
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setName(c.name);
        ASSERT_NO_FATAL_FAILURE(openProfile());
        EXPECT_EQ(shown(W::kRename), c.rename);
        EXPECT_EQ(labelText(W::kNameLabel), c.label);
        EXPECT_EQ(engine::SceneDump::running().find(kUserKey), std::string::npos);
        // The rename button opens the name window only for an unnamed cafe.
        press(W::kRename);
        CZQBaseSpriteWnd* names = ctrl->getWnd(WndSlot::AvataNameWnd);
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->isVisible(), c.rename);
        EXPECT_EQ(wnd()->isVisible(), !c.rename);
        names->setVisible(false);
        press(W::kClose);
    }
}

TEST_F(ProfileTest, PaletteButtonsTintTheShownPartAndTheOtherTwoDoNot)
{
    ASSERT_NO_FATAL_FAILURE(openProfile());
    press(W::kTabPart24);
    const engine::Color3B before = avatar()->getPartColour(24);
    for (int button : {W::kMissionHelp, W::kBillboard}) {
        press(button);
        EXPECT_EQ(avatar()->getPartColour(24), before) << button;
    }
    EXPECT_EQ(photoRebuilds, 0);
    press(W::kPaletteFirst + 5);
    EXPECT_EQ(avatar()->getPartColour(24), (engine::Color3B{143, 183, 123}));
    EXPECT_EQ(wnd()->getDumyAvata()->getPartColour(24), (engine::Color3B{143, 183, 123}));
    EXPECT_EQ(photoRebuilds, 1);
}

} // namespace
} // namespace profiletest
