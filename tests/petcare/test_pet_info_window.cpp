// The pet info window against the local game server: the sample kitten's stats and perks as
// shown, a stat point spent and given back on a failed answer (also once the window closed), the
// salon upgrade with its grade-up popup, and the rename through the naming window.
#include "PetInfoFixture.h"

#include "data/FormatCheck.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/ZQSeverLodingBar.h"

namespace petinfotest {
namespace {

using I = CSNGNew_PetInfo;
using N = CSNGPetNameingWnd;

std::string withInt(int id, int v) { return formatChecked(::text(id), 256, "test", v).value_or("?"); }

TEST_F(PetInfoTest, TheKittenShowsItsStatsPerksAndHp)
{
    // The levels are picked so that each stat earns a bonus: 3 / 3 gives + 1, 5 / 5 gives + 1 and
    // 2 / 2 x 30 gives 30 s. They are set before the window opens, since the opening fills the
    // labels.
    record().setSkill_Level(3);
    record().setGrace_Level(5);
    record().setCharming_Level(2);
    openInfo(kitten.get());
    EXPECT_EQ(labelText(info(), I::kSkill), "3");
    EXPECT_EQ(labelText(info(), I::kSkillBonus), "+ 1");
    EXPECT_EQ(labelText(info(), I::kGraceBonus), "+ 1");
    EXPECT_EQ(labelText(info(), I::kCharmBonus), "- 30s");
    // Grade 0: no perks at all, badge frame 0.
    for (int index : {I::kTierSlots, I::kTierText, I::kBonusTier, I::kBonusValue})
        EXPECT_EQ(labelText(info(), index), text(11988)) << index;
    EXPECT_EQ(labelText(info(), I::kKindName), text(70020));
    EXPECT_EQ(labelText(info(), I::kPoints), withInt(823, 2));
    EXPECT_EQ(labelText(info(), I::kRateText), "40%");
    // Kind HP 100 and the first grade row's growth 10.
    EXPECT_EQ(labelText(info(), I::kHpText), "50/ 110");
    // 50 of 110 HP fills about 45.45 percent; the bar is a float, so it is compared with a
    // tolerance.
    EXPECT_NEAR(percentOf(info(), I::kHpBar), 50.0f / 110.0f * 100.0f, 0.01f);
    ASSERT_NE(info()->getNameInput(), nullptr);
    EXPECT_EQ(info()->getNameInput()->getString(), "Mimi");
    ASSERT_NE(info()->getDummyPet(), nullptr);
    EXPECT_EQ(info()->getDummyPet()->getParent(), info());
    // At its BasicLoyal level the class-up button shows and pulses.
    ASSERT_NE(info()->WndAtIndex(I::kClassUp), nullptr);
    EXPECT_TRUE(info()->WndAtIndex(I::kClassUp)->isVisible());
    EXPECT_GT(info()->WndAtIndex(I::kClassUp)->numberOfRunningActions(), 0u);
}

TEST_F(PetInfoTest, LevelsAroundTheUpgradeLevelAndTheLastLevels)
{
    // The button shows at levels up to 97 but pulses only from the upgrade level 5. At 98 it is
    // hidden and both level labels read text 3739; an empty levelCap means the labels are not
    // checked.
    struct Case {
        int level;
        bool classUp;
        bool pulses;
        std::string levelCap;
    } cases[] = {
        {4, true, false, ""},  // below BasicLoyal 5
        {97, true, true, ""},
        {98, false, false, text(3739)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record().setLevel(c.level);
        openInfo(kitten.get());
        CZQBaseSpriteWnd* classUp = info()->WndAtIndex(I::kClassUp);
        ASSERT_NE(classUp, nullptr);
        EXPECT_EQ(classUp->isVisible(), c.classUp);
        EXPECT_EQ(classUp->numberOfRunningActions() > 0, c.pulses);
        if (!c.levelCap.empty()) {
            EXPECT_EQ(labelText(info(), I::kLevelCap), c.levelCap);
            EXPECT_EQ(labelText(info(), I::kLevel), c.levelCap);
        }
        info()->setShow(nullptr);
    }
}

TEST_F(PetInfoTest, AnHpMaximumOfZeroShowsAnEmptyBar)
{
    // A kind HP that the first grade's growth of 10 brings to 0.
    ASSERT_NE(kitten->getPetData(), nullptr);
    // -10 from the kind plus 10 from the grade makes a maximum of 0. Dividing 50 by it would give
    // no usable fill, so the bar must read exactly 0 while the text still shows 50/ 0.
    kitten->getPetData()->setHP(-10);
    openInfo(kitten.get());
    EXPECT_EQ(percentOf(info(), I::kHpBar), 0.0f);
    EXPECT_EQ(labelText(info(), I::kHpText), "50/ 0");
}

TEST_F(PetInfoTest, AStatPointIsSpentOnTheServer)
{
    openInfo(kitten.get());
    spendPoint(I::kSkillUp);
    // The record drops from 2 points to 1 at the tap, before the answer; the same 1 checked after
    // the answer shows that the point is not taken a second time.
    EXPECT_EQ(record().getBonusStat(), 1) << "taken at once";
    ASSERT_TRUE(answered("pet/apply_pet_stat"));
    const auto asked = server.requestsFor("pet/apply_pet_stat");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].P, "1001,306,1");
    EXPECT_EQ(record().getSkill_Level(), 2);
    EXPECT_EQ(record().getBonusStat(), 1);
    EXPECT_EQ(labelText(info(), I::kSkill), "2");
    EXPECT_EQ(labelText(info(), I::kPoints), withInt(823, 1));
    // The server's own record is read as well, since the labels alone could be right while nothing
    // was stored.
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(kKitten), nullptr);
    EXPECT_EQ(held->pet(kKitten)->text("SL"), "2");
    EXPECT_EQ(held->pet(kKitten)->text("BS"), "1");
}

TEST_F(PetInfoTest, AFailedStatAnswerGivesThePointBackAlsoOnceTheWindowClosed)
{
    // Result 0 and -1 are both refusals. With the window closed the answer has to find the pet's
    // record without it, and must still return the point there.
    struct Case {
        const char* what;
        bool closeFirst;
        int result;
    } cases[] = {{"refused, open", false, 0}, {"refused, closed", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().setBonusStat(2);
        record().setGrace_Level(1);
        answerWith("pet/apply_pet_stat", c.result);
        // Held back a while, so the point is seen spent before the refusal gives it back.
        server.setFault("pet/apply_pet_stat", testserver::Fault::delayed(std::chrono::milliseconds(300)));
        openInfo(kitten.get());
        const std::size_t before = server.requestsFor("pet/apply_pet_stat").size();
        spendPoint(I::kGraceUp);
        EXPECT_EQ(record().getBonusStat(), 1);
        if (c.closeFirst)
            info()->setShow(nullptr);
        ASSERT_TRUE(answered("pet/apply_pet_stat", before + 1));
        EXPECT_EQ(record().getBonusStat(), 2);
        EXPECT_EQ(record().getGrace_Level(), 1);
        // Holds in both rounds: a refused answer closes the window if it is still open.
        EXPECT_FALSE(info()->isVisible());
        if (box()->isVisible())
            answerBox(true);
    }
}

TEST_F(PetInfoTest, AStatAnswerAfterTheWindowClosedStillRaisesTheStat)
{
    openInfo(kitten.get());
    spendPoint(I::kCharmUp);
    // Closed while the request is under way. The raise goes into the pet's record, so it does not
    // depend on the window.
    info()->setShow(nullptr);
    ASSERT_TRUE(answered("pet/apply_pet_stat"));
    EXPECT_EQ(record().getCharming_Level(), 2);
    EXPECT_EQ(record().getBonusStat(), 1);
}

TEST_F(PetInfoTest, NoPointsGreyTheStatButtonsAndReleasesSendNothing)
{
    // With no point to spend, the tap must show no box and send nothing; the five frames give a
    // mistaken request time to arrive.
    record().setBonusStat(0);
    openInfo(kitten.get());
    tapControl(info(), I::kSkillUp);
    EXPECT_FALSE(box()->isVisible());
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet/apply_pet_stat").empty());
}

TEST_F(PetInfoTest, TheSalonUpgradeTurnsTheKittenIntoTheNextGradeAndShowsTheGradeUp)
{
    openInfo(kitten.get());
    petcareApi().CSNGNew_PetInfo.upgrade_pet_at_salon();
    ASSERT_TRUE(answered("pet_salon/upgrade_pet_at_salon"));
    frames(3);
    EXPECT_EQ(server.requestsFor("pet_salon/upgrade_pet_at_salon")[0].P, "1001,306");
    ASSERT_NE(kitten->getPetData(), nullptr);
    // The pet stays the same object and its kind changes to 612, of grade 1, which brings the
    // first skill string; the second waits until grade 6.
    EXPECT_EQ(kitten->getPetData()->getKind(), 612);
    EXPECT_EQ(record().getstrSkill_1(), "113210320000000000000000000");
    EXPECT_TRUE(record().getstrSkill_2().empty());
    ASSERT_NE(gradeUp(), nullptr);
    EXPECT_TRUE(gradeUp()->isVisible());
    EXPECT_EQ(gradeUp()->getBeforeGrade(), 0);
    EXPECT_EQ(gradeUp()->getNowGrade(), 1);
    // Grade rows 1 and 2: stat caps 50 and 70, HP 100 + 10 and 100 + 15.
    EXPECT_EQ(labelText(gradeUp(), CSNGGradeUpWnd::kBeforeStat), "50");
    EXPECT_EQ(labelText(gradeUp(), CSNGGradeUpWnd::kNowStat), "70");
    EXPECT_EQ(labelText(gradeUp(), CSNGGradeUpWnd::kBeforeHP), "110");
    EXPECT_EQ(labelText(gradeUp(), CSNGGradeUpWnd::kNowHP), "115");
    // The window keeps the new grade for the package it may offer on closing; grade 1 itself has
    // none.
    EXPECT_EQ(info()->getClosePackageGrade(), 1);
    EXPECT_EQ(labelText(info(), I::kTierSlots), withInt(3272, 1));
}

TEST_F(PetInfoTest, TheUpgradeFollowsTheAnswersKind)
{
    // setAnswer replaces the server's own reply, here with a kind other than the 612 the kitten
    // would normally turn into. The window must take the kind from the answer's UgradePet element,
    // spelled as it stands, and not work out the next grade itself.
    server.setAnswer("pet_salon/upgrade_pet_at_salon",
                     R"(<RSLT Result="1" timestamp="1700000000"><UgradePet Kind="102" /></RSLT>)");
    openInfo(kitten.get());
    petcareApi().CSNGNew_PetInfo.upgrade_pet_at_salon();
    ASSERT_TRUE(answered("pet_salon/upgrade_pet_at_salon"));
    ASSERT_NE(kitten->getPetData(), nullptr);
    EXPECT_EQ(kitten->getPetData()->getKind(), 102);
    // Kind 102 is grade 6: skills 1 and 2, and no package on close.
    EXPECT_FALSE(record().getstrSkill_2().empty());
    info()->setShow(nullptr);
    EXPECT_EQ(info()->getClosePackageGrade(), 0);
}

TEST_F(PetInfoTest, AnUpgradeBelowTheLevelSendsNothing)
{
    // One level below the 5 the upgrade needs, so the window refuses by itself and names that
    // level in text 335.
    record().setLevel(4);
    openInfo(kitten.get());
    petcareApi().CSNGNew_PetInfo.upgrade_pet_at_salon();
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet_salon/upgrade_pet_at_salon").empty());
    EXPECT_TRUE(boxShows(withInt(335, 5)));
}

TEST_F(PetInfoTest, TheSaleAsksFirstAndSellsOnYes)
{
    // On the map, where the sale's wait gauge runs.
    scene->addChild(kitten.get());
    openInfo(kitten.get());
    tapControl(info(), I::kSell);
    // The same box serves both rounds, so the pointer is taken once and used again after the
    // window is reopened.
    CSNGImageMessageBox* ask = ctrl->getImageMessageBox();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(ask->isVisible());
    EXPECT_EQ(labelText(ask, CSNGImageMessageBox::kText), formatChecked(text(56), 256, "test", "Mimi").value_or("?"));
    tapControl(ask, CSNGImageMessageBox::kAnswerNo);
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet/delete_pet").empty());

    openInfo(kitten.get());
    tapControl(info(), I::kSell);
    ASSERT_TRUE(ask->isVisible());
    tapControl(ask, CSNGImageMessageBox::kAnswerYes);
    // The wait gauge stands over the pet while the sale is asked, and its answer ends it.
    EXPECT_NE(kitten->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr);
    EXPECT_NE(kitten->getChildByTag(ZQSeverLodingBar::kTagFrame), nullptr);
    ASSERT_TRUE(answered("pet/delete_pet"));
    EXPECT_EQ(server.requestsFor("pet/delete_pet")[0].P, "1001,306");
    EXPECT_EQ(kitten->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr);
}

TEST_F(PetInfoTest, AnUpgradeAnswerAfterTheWindowClosedStillTurnsThePet)
{
    openInfo(kitten.get());
    petcareApi().CSNGNew_PetInfo.upgrade_pet_at_salon();
    // The window is closed before the answer arrives, so the upgrade has to be applied to the pet
    // itself, without bringing the window back.
    info()->setShow(nullptr);
    ASSERT_TRUE(answered("pet_salon/upgrade_pet_at_salon"));
    ASSERT_NE(kitten->getPetData(), nullptr);
    EXPECT_EQ(kitten->getPetData()->getKind(), 612);
    EXPECT_FALSE(info()->isVisible()) << "a closed window stays closed";
}

TEST_F(PetInfoTest, TheRenameFromTheInfoWindowKeepsTheTypedNameAndReturnsThere)
{
    openInfo(kitten.get());
    tapControl(info(), I::kRename);
    ASSERT_NE(naming(), nullptr);
    ASSERT_TRUE(naming()->isVisible());
    // The name carries & and =, which separate fields in web form data. They must arrive as typed,
    // and the same five characters must end up in the record and in the info window's name box.
    typeName("a&L=x");
    tapControl(naming(), N::kConfirm);
    // The list is read straight after the tap, with no wait: the answer has already been handled
    // when the checks below run.
    const auto asked = server.requestsFor("pet/update_pet_name");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].P, "1001,306,9,16,a&L=x");
    EXPECT_EQ(record().getUserName(), "a&L=x");
    EXPECT_FALSE(naming()->isVisible());
    EXPECT_TRUE(info()->isVisible());
    EXPECT_EQ(info()->getNameInput()->getString(), "a&L=x");
}

TEST_F(PetInfoTest, ServerRefusalsOfANameReopenTheKeyboard)
{
    // Each server result has its own message: -20020 shows text 12107 and -20019 text 12108. After
    // either, the naming window stays open and the pet keeps the name Mimi.
    struct Case {
        int result;
        int body;
    } cases[] = {{-20020, 12107}, {-20019, 12108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        answerWith("pet/update_pet_name", c.result);
        naming()->setShow(kitten.get(), "0000", false, nullptr);
        frames(10);
        typeName("Taken");
        tapControl(naming(), N::kConfirm);
        EXPECT_TRUE(boxShows(text(c.body)));
        EXPECT_TRUE(naming()->isVisible());
        EXPECT_EQ(record().getUserName(), "Mimi");
        answerBox(true);
        // Answering the box gives the keyboard back to the name field, so another name can be
        // typed at once.
        EXPECT_TRUE(naming()->getNameInput()->isAttachedWithIME());
    }
}

TEST_F(PetInfoTest, ANameRefusedByTheRuleIsNotSent)
{
    naming()->setShow(kitten.get(), "0000", false, nullptr);
    frames(10);
    // The blank is caught by the name rule with text 12114 before a request is made, so no server
    // answer is prepared here.
    typeName("Mo mo");
    tapControl(naming(), N::kConfirm);
    EXPECT_TRUE(boxShows(text(12114)));
    EXPECT_TRUE(server.requestsFor("pet/update_pet_name").empty());
    answerBox(true);
    EXPECT_TRUE(naming()->getNameInput()->isAttachedWithIME());
}

} // namespace
} // namespace petinfotest
