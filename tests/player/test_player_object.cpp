/*
 * Logs a player in with chosen attributes, feeds further user records through fnApplyUserNode and
 * checks three things: the player record, the returned outcome and the calls that reach the linked
 * HUD, order bill and Java side. The record keeps shown and confirmed currencies apart, and the
 * difference between them decides whether a count-up starts. PlayerUpdateTest supplies the
 * logged-in baseline that its updates are measured against. The later tests log in for themselves
 * where they need a record, and cover derived stats, a buff log, the advertisement wait and the
 * pet collection.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"

namespace {

using playertest::PlayerTest;

// The ids of the player that SetUp logs in. An update has to carry both to be applied, so the
// updates that should take effect begin with this text.
constexpr const char* kOwn = "AID=\"7\" CID=\"70\"";

class PlayerUpdateTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        CZQTimer::getShareLocalizaion()->setMidNightTime(1000);
        // The baseline for the tests below: level 5, 100 gold, 10 cash, 2 time coupons. The login
        // makes shown and confirmed currencies equal, so a later difference comes from an update.
        ASSERT_TRUE(login(std::string(kOwn) + " CL=\"5\" G=\"100\" C=\"10\" CP=\"2\" HP=\"20\""));
    }
    UserUpdateOutcome update(const std::string& attributes)
    {
        // The string is parsed in place and has to stay alive until fnApplyUserNode returns. The
        // outcome is handed back by value, so nothing in it hangs on the document.
        std::string xml = "<User><UD " + attributes + "/></User>";
        rapidxml::xml_document<char> doc;
        doc.parse<0>(xml.data());
        return user->fnApplyUserNode(doc.first_node("User"));
    }
};

TEST_F(PlayerUpdateTest, RecordOfAnotherAccountOrCafeIsIgnored)
{
    // The third entry has the right cafe but no account id at all, and a missing id is refused
    // like a wrong one.
    for (const char* who : {"AID=\"7\" CID=\"71\"", "AID=\"8\" CID=\"70\"", "CID=\"70\""}) {
        const UserUpdateOutcome out = update(std::string(who) + " CL=\"9\" G=\"999\"");
        EXPECT_FALSE(out.applied) << who;
        EXPECT_EQ(record().getLevel(), 5) << who;
        EXPECT_EQ(record().getRealGold(), 100u) << who;
    }
}

TEST_F(PlayerUpdateTest, ConfirmedCurrenciesChangeAndShownOnesStay)
{
    UserUpdateOutcome out = update(std::string(kOwn) + " CL=\"5\" G=\"130\" C=\"10\" CP=\"2\" AHP=\"-3\" NM=\"QW5u\"");
    ASSERT_TRUE(out.applied);
    EXPECT_EQ(record().getGold(), 100u);
    EXPECT_EQ(record().getRealGold(), 130u);
    EXPECT_EQ(record().getCash(), 10u);
    // AHP is added to a base of 8. The -3 counts as 0 and leaves 8; the 2 sent further down gives
    // 10.
    EXPECT_EQ(record().getAddChargeHp(), 8);
    EXPECT_EQ(record().getName(), "Ann");
    EXPECT_TRUE(out.countUp);
    EXPECT_TRUE(out.countUpDelayed);
    EXPECT_EQ(links.countUps, 1);
    EXPECT_TRUE(links.lastDelayed);  // the HUD was told 2.5 s before the start
    // The log receives the difference, 130 - 100 = 30, and not the new balance.
    EXPECT_EQ(CZQOrvaneLog::instance().moneyChange(CZQOrvaneLog::kRealGold), 30);

    // Gold spent: counts down at once; nothing differs: no count-up.
    out = update(std::string(kOwn) + " CL=\"5\" G=\"50\" C=\"10\" CP=\"2\"");
    EXPECT_TRUE(out.countUp);
    EXPECT_FALSE(out.countUpDelayed);
    EXPECT_FALSE(links.lastDelayed);
    // Stands in for the finished count-down: the shown gold still was 100, and until it equals the
    // confirmed 50 an identical record would start another count-up.
    record().setGold(50);
    out = update(std::string(kOwn) + " CL=\"5\" G=\"50\" C=\"10\" CP=\"2\" AHP=\"2\" COC=\"4\"");
    EXPECT_FALSE(out.countUp);
    EXPECT_EQ(links.countUps, 2);
    EXPECT_EQ(record().getAddChargeHp(), 10);
    EXPECT_EQ(record().getOrderCombo(), 4);
    // A changed time coupon count alone counts up after the delay.
    out = update(std::string(kOwn) + " CL=\"5\" G=\"50\" C=\"10\" CP=\"5\"");
    EXPECT_TRUE(out.countUpDelayed);
}

// Before the HUD stands nothing rolls the counters up: the record shows the confirmed values.
TEST_F(PlayerUpdateTest, WithoutTheHudTheShownCurrenciesTakeTheConfirmedOnes)
{
    // Unlinking this one call is what makes the HUD count as absent. The outcome still reports a
    // count-up, but no link is called, so the shown values have to be set directly.
    hudApi().CZQHudInfoLayer.setbAction.unlink();
    const UserUpdateOutcome out = update(std::string(kOwn) + " CL=\"5\" G=\"130\" C=\"4\" CP=\"2\"");
    ASSERT_TRUE(out.countUp);
    EXPECT_EQ(record().getGold(), 130u);
    EXPECT_EQ(record().getCash(), 4u);
    EXPECT_EQ(links.countUps, 0);
}

// Both updates send a count of 4 and differ in LFT alone, so the time decides whether the count is
// kept or replaced by 0.
TEST_F(PlayerUpdateTest, FavourCountOfAnotherDayIsZero)
{
    update(std::string(kOwn) + " CL=\"5\" LFT=\"14000\" FC=\"4\"");
    EXPECT_EQ(record().getFavoerCount(), 0);
    update(std::string(kOwn) + " CL=\"5\" LFT=\"99999\" FC=\"4\"");
    EXPECT_EQ(record().getFavoerCount(), 4);
}

TEST_F(PlayerUpdateTest, LevelUpFillsHpAndReportsTheLevel)
{
    // Without an avatar getUserHpMax returns 0, as DerivedStats shows, and there would be no
    // maximum to fill up to.
    links.avatar = true;
    links.google = true;
    const UserUpdateOutcome out = update(std::string(kOwn) + " CL=\"12\" HP=\"3\"");
    ASSERT_TRUE(out.levelUp);
    EXPECT_EQ(out.newLevel, 12);
    // Health 14 + 2 x 11 = 36: 3 x 36 + 48.
    EXPECT_EQ(record().getUserHp(), 156);
    EXPECT_EQ(links.levelUps, (std::vector<int>{12}));
    EXPECT_EQ(out.achievements, (std::vector<int>{1, 2}));
    auto track = java->callsTo(kEngineHelperClass, "sendPartyTrack");
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].args, (std::vector<engine::JavaValue>{0, std::string("12")}));
    // One call for each of the two achievements in the outcome.
    EXPECT_EQ(java->callCount(kEngineHelperClass, "setAddGoogleAchive"), 2u);

    // Same level again: no level-up.
    EXPECT_FALSE(update(std::string(kOwn) + " CL=\"12\"").levelUp);
    EXPECT_EQ(links.levelUps.size(), 1u);
}

// The congratulation opens at once unless the order bill is busy or shown: then the bill opens it
// when it closes. The attendance kind 2 shows the HUD's attendance button on reaching level 8.
TEST_F(PlayerUpdateTest, ALevelUpOpensTheCongratulationOrLeavesItToTheBill)
{
    struct Case {
        bool busy, shown;
        int kind, level;
        bool opened, button;
    };
    // The last row goes from level 5 to 9: the congratulation opens but the button stays hidden,
    // so landing on 8 counts and jumping over it does not.
    const Case cases[] = {
        {false, false, 0, 8, true, false}, {true, false, 0, 8, false, false}, {false, true, 0, 8, false, false},
        {false, false, 2, 8, true, true},  {false, false, 2, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "busy " << c.busy << " shown " << c.shown << " kind " << c.kind
                                        << " level " << c.level);
        // The links are shared by the cases, so lists, counters and the button are reset before
        // each one.
        links.levelUps.clear();
        links.billLevelUps = 0;
        links.billBusy = c.busy;
        links.billShown = c.shown;
        links.attendanceKind = c.kind;
        links.attendanceButton->setVisible(false);
        // Takes the player back to level 5, since the case before left him at 8 or 9 and the next
        // update would otherwise be no level-up.
        update(std::string(kOwn) + " CL=\"5\"");
        ASSERT_TRUE(update(std::string(kOwn) + " CL=\"" + std::to_string(c.level) + "\"").levelUp);
        EXPECT_EQ(links.levelUps, c.opened ? std::vector<int>{c.level} : std::vector<int>{});
        // Each level-up goes exactly one way, to the congratulation or to the bill.
        EXPECT_EQ(links.billLevelUps, c.opened ? 0 : 1);
        EXPECT_EQ(links.attendanceButton->isVisible(), c.button);
    }
}

TEST_F(PlayerUpdateTest, LevelUpToTheTopLevelFillsHpToTheFieldsTop)
{
    links.avatar = true;
    // Health 14 + 2 x 65534 gives a maximum far past the 16-bit hp field.
    ASSERT_TRUE(update(std::string(kOwn) + " CL=\"65535\" HP=\"3\"").levelUp);
    // Health 14 + 2 x 65534 = 131082 and 3 x 131082 + 48 = 393294. The value has to be cut to
    // 32767 before it is stored, or it would wrap.
    EXPECT_EQ(record().getUserHp(), 32767);
}

// The appeal and attendance nodes of any answer: a number past the field's range leaves it.
TEST_F(PlayerUpdateTest, AppealAndAttendancePastTheirRangeAreRefused)
{
    struct Case {
        const char* node;
        float appeal;
        int attendance;
    };
    // The cases build on each other: a refused value leaves what the case before stored, so their
    // order matters. 1e39 is beyond the largest float, about 3.4e38, and 255 is the highest
    // attendance count accepted.
    const Case cases[] = {
        {R"(<UserAppeal CafeId="70" Appeal="12.5"/>)", 12.5f, 4},
        {R"(<UserAppeal CafeId="70" Appeal="1e39"/>)", 12.5f, 4},
        {R"(<UserAppeal CafeId="70" Appeal="-inf"/>)", 12.5f, 4},
        {R"(<DailyAttention CheckCount="255"/>)", 12.5f, 255},
        {R"(<DailyAttention CheckCount="256"/>)", 12.5f, 255},
        {R"(<DailyAttention CheckCount="-1"/>)", 12.5f, 255},
    };
    record().setAttentionCnt(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        std::string xml = c.node;
        rapidxml::xml_document<char> doc;
        doc.parse<0>(xml.data());
        CurlApi api;
        if (doc.first_node("UserAppeal"))
            api.setUserAppeal(doc.first_node());
        else
            api.setAttention_info(doc.first_node());
        EXPECT_FLOAT_EQ(record().getCafeAppeal(), c.appeal);
        EXPECT_EQ(record().getAttentionCnt(), c.attendance);
    }
}

TEST_F(PlayerTest, DerivedStats)
{
    struct Case {
        const char* attributes;
        int health, skill, kindness, chargeHp;
        // The maximum takes the player's level in place of the trained level.
        int healthMax, skillMax, kindnessMax;
    };
    // Health is 14 + 2 x (level - 1) + 2 x trained level. Level 10 with HSL 3 gives 14 + 18 + 6 =
    // 38, and with the level in place of the 3 the maximum is 14 + 18 + 20 = 52. Skill is level
    // plus trained level: 4 + 2 = 6, at most 4 + 4 = 8. Kindness takes half the level, but 1 at
    // level 1: 2 + 1 = 3 for the last row.
    const Case cases[] = {
        {"CL=\"1\"", 14, 1, 1, 8 + 2, 16, 2, 2},
        {"CL=\"10\" HSL=\"3\"", 38, 10, 5, 8 + 5, 52, 20, 15},
        {"CL=\"4\" AHP=\"2\" SSL=\"2\" KSL=\"1\"", 20, 6, 3, 10 + 2, 28, 8, 6},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(login(c.attributes));
        EXPECT_EQ(user->getUser_HealthStat(), c.health) << c.attributes;
        EXPECT_EQ(user->getUser_SkillStat(), c.skill) << c.attributes;
        EXPECT_EQ(user->getUser_KindnessStat(), c.kindness) << c.attributes;
        EXPECT_EQ(record().getChargeHp(), c.chargeHp) << c.attributes;
        EXPECT_EQ(user->getUser_HealthMaxStat(), c.healthMax) << c.attributes;
        EXPECT_EQ(user->getUser_SkillMaxStat(), c.skillMax) << c.attributes;
        EXPECT_EQ(user->getUser_KindnessMaxStat(), c.kindnessMax) << c.attributes;
    }
    ASSERT_TRUE(login("CL=\"1\""));
    EXPECT_EQ(user->getUserHpMax(), 0);
    links.avatar = true;
    // Health is 14 at level 1, so 3 x 14 + 48 = 90.
    EXPECT_EQ(user->getUserHpMax(), 90);
}

TEST_F(PlayerTest, LandmarkBuffChangeIsLoggedOnce)
{
    ASSERT_TRUE(login("CID=\"70\" CL=\"3\" LMI=\"4\" LMUT=\"900\" BLMUT=\"800\""));
    // LMUT 900 differs from BLMUT 800, so the change is logged and BLMUT is brought up to 900. The
    // second call finds them equal and sends nothing.
    user->fnLandMarkBuffGiftLog();
    EXPECT_EQ(record().getBLMUT(), 900u);
    user->fnLandMarkBuffGiftLog();
    auto sent = java->callsTo(kEngineHelperClass, "SendPetLog");
    ASSERT_EQ(sent.size(), 1u);
    const std::string text = std::get<std::string>(sent[0].args[0]);
    EXPECT_NE(text.find("&70&"), std::string::npos);
    // The log text is URL-encoded: %3A is a colon, so this is "BI:4" with the LMI from the login.
    EXPECT_NE(text.find("BI%3A4"), std::string::npos);
}

TEST_F(PlayerTest, SellStandAdvertisementWait)
{
    ASSERT_TRUE(login("AT=\"10000\""));
    struct Case {
        unsigned now;
        int remaining;
    };
    // The wait is 300 seconds from AT: at 10120 there are 10300 - 10120 = 180 left. A clock behind
    // AT gives 300 and not 1300, and past the end the result stays 0 instead of going negative.
    for (const Case& c : {Case{9000, 300}, Case{10000, 300}, Case{10120, 180}, Case{10300, 0}, Case{10301, 0}}) {
        CZQTimer::getShareLocalizaion()->ServerTime = c.now;
        EXPECT_EQ(user->getSellStand_AD_Remaining_Time(), c.remaining) << c.now;
    }
}

TEST_F(PlayerTest, PetCollectionLookup)
{
    EXPECT_EQ(user->getPetCollectedArray(3), nullptr);
    PetCollection* a = PetCollection::create();
    a->setSubSpecies(3);
    PetCollection* b = PetCollection::create();
    b->setSubSpecies(3);
    user->addPetCollection(a);
    user->addPetCollection(b);
    // Two entries share sub-species 3, and the one added first is returned.
    EXPECT_EQ(user->getPetCollectedArray(3), a);
    EXPECT_EQ(user->getPetCollectedArray(4), nullptr);
}

} // namespace
