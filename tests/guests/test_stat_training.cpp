// The stat training popup over the profile window's ground: its rows per stat, the gold check of
// the train button, the one-second block after a change, cafe/upgrade_skill_level against the
// local server's per-cafe player record, and the answers that leave everything as it was.
#include "ProfileFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectTables.h"
#include "engine/render/LabelTTF.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndTable.h"

namespace profiletest {
namespace {

using T = CSNGAvataTrainningWnd;

constexpr const char* kTrain = "cafe/upgrade_skill_level";
constexpr int kAccount = 77;
constexpr int kPlayerLevel = 10;

class StatTrainingTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        if (HasFatalFailure())
            return;
        // The answers' player records are applied only once the game has loaded.
        layer->setbInitEnd(true);
        // Costs that tell the three columns and the levels apart.
        std::string table = "Level,Popularity,BonusBus,IntimateExp,GardenBlock,GardenLength,GardenItem,RemoveAllow,"
                            "EnduCost,TechCost,SincCost,BuyGold55,BuyGold165,BuyGold550\n";
        for (int level = 1; level <= 12; ++level)
            table += std::to_string(level) + ",10,1,100,4,3,2,0," + std::to_string(100 + level) + "," +
                     std::to_string(200 + level) + "," + std::to_string(300 + level) + ",500,1600,5600\n";
        writeEnciphered("Data/UserInfo.csv", table);
        CZQObjectTables::DeleteObjTables();

        record()->setAccountId(kAccount);
        record()->setLevel(kPlayerLevel);
        record()->setGold(5000);
        setLevels(3, 4, 5);

        // The popup as the window table makes it.
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::AvataTrainningWnd, T::kLayout, T::kIndex, 11))
            << "no window table row for the training popup";
        ASSERT_NE(popup(), nullptr);

        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { villages.push_back(kind); });
        shopApi().VAZCharge.fnChargeShow.link([this](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charges.emplace_back(kind, amount); });
    }

    void TearDown() override
    {
        if (ctrl)
            if (CZQBaseSpriteWnd* w = ctrl->getWnd(WndSlot::AvataTrainningWnd)) {
                ctrl->setWnd(WndSlot::AvataTrainningWnd, nullptr);
                w->removeFromParentAndCleanup(true);
            }
        CZQObjectTables::DeleteObjTables();
        ProfileTest::TearDown();
    }

    // The training levels on the client and in the server's record of the cafe.
    void setLevels(int health, int skill, int kindness)
    {
        record()->setUserHealthLevel(static_cast<uint8_t>(health));
        record()->setUserSkillLevel(static_cast<uint8_t>(skill));
        record()->setUserKindnessLevel(static_cast<uint8_t>(kindness));
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->player.set("AID", std::int64_t{kAccount});
        state->player.set("CID", std::int64_t{kCafe});
        state->player.set("CL", std::int64_t{kPlayerLevel});
        state->player.set("G", std::int64_t{100000});
        state->player.set("HSL", std::int64_t{health});
        state->player.set("SSL", std::int64_t{skill});
        state->player.set("KSL", std::int64_t{kindness});
        server.setCafeState(kCafe, *state);
    }

    T* popup() const { return T::shared(); }
    std::string popupText(int index) const { return windowground::labelOf(popup(), index); }
    bool popupShows(int index) const { return windowground::shownIn(popup(), index); }
    int pressPopup(int index) { return popup()->EventPro(windowground::ended(index, 1)); }
    // The rows of the popup, one string per row: title, now, next, increase, at the cap.
    std::vector<std::string> row(int title, int now, int next, int gain, int cap) const
    {
        return {title ? popupText(title) : "", popupText(now), popupText(next), popupText(gain), popupText(cap)};
    }
    // The training records handed to the log, their objects decoded.
    std::vector<std::string> trainingRecords() const
    {
        std::vector<std::string> out;
        for (const std::string& r : logRecords()) {
            const std::string plain = windowground::percentDecoded(r, false);
            // Category "cafe", action "upgrade_skill_level".
            if (plain.find("\"I_LogId\":3,\"I_LogDetailId\":18,") != std::string::npos)
                out.push_back(plain);
        }
        return out;
    }
    // Trains once through the button and waits for the answer.
    void trainAndWait()
    {
        const std::size_t before = sent(kTrain);
        pressPopup(T::kTrain);
        ASSERT_TRUE(answered(kTrain, before + 1));
    }

    std::vector<int> villages;
    std::vector<std::pair<int, int>> charges;
};

TEST_F(StatTrainingTest, EachStatShowsItsLevelStatAndEffectRows)
{
    // Player level 10 with training levels 3, 4 and 5: health 38 (cap 52), skill 14 (cap 20),
    // kindness 10 (cap 15).
    using Row = std::vector<std::string>;
    struct Case {
        int kind;
        Row level, stat, effect1, effect2;
        std::string cost;
        bool secondRow;
    } cases[] = {
        {T::kKindHealth,
         {"", "Lv.3", "Lv.4", "(+1)", "Lv.10"},
         {text(2734), "38", "40", "(+2)", "52"},
         {text(2735), "162", "168", "(+6)", "204"},
         {text(2736), "13", "13", "(+0)", "15"},
         "104",
         true},
        {T::kKindSkill,
         {"", "Lv.4", "Lv.5", "(+1)", "Lv.10"},
         {text(2915), "14", "15", "(+1)", "20"},
         {text(2737), "4%", "5%", "(+1%)", "6%"},
         {text(2738), "14%", "15%", "(+1%)", "20%"},
         "205",
         true},
        {T::kKindKindness,
         {"", "Lv.5", "Lv.6", "(+1)", "Lv.10"},
         {text(2739), "10", "11", "(+1)", "15"},
         {text(2740), "10%", "11%", "(+1%)", "15%"},
         {"", "", "", "", ""},
         "306",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        popup()->setShow_TrainningWnd(false, 0);
        popup()->setShow_TrainningWnd(true, c.kind);
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(popup()->getKind(), c.kind);
        EXPECT_EQ(popupText(T::kTitle), text(772 + c.kind));
        EXPECT_EQ((Row{popupText(T::kNowHeader), popupText(T::kNextHeader), popupText(T::kGainHeader),
                       popupText(T::kCapHeader)}),
                  (Row{text(770), text(771), text(2731), text(158)}));
        EXPECT_EQ(row(0, T::kLevelNow, T::kLevelNext, T::kLevelGain, T::kLevelCap), c.level);
        EXPECT_EQ(row(T::kStatTitle, T::kStatNow, T::kStatNext, T::kStatGain, T::kStatCap), c.stat);
        EXPECT_EQ(row(T::kEffect1Title, T::kEffect1Now, T::kEffect1Next, T::kEffect1Gain, T::kEffect1Cap), c.effect1);
        EXPECT_EQ(row(T::kEffect2Title, T::kEffect2Now, T::kEffect2Next, T::kEffect2Gain, T::kEffect2Cap), c.effect2);
        EXPECT_EQ(popupShows(T::kSecondRowBack), c.secondRow);
        EXPECT_EQ(popupText(T::kCost), c.cost);
        for (int picture : {T::kKindPicture, T::kKindPicture2}) {
            CZQBaseSpriteWnd* w = popup()->WndAtIndex(picture);
            ASSERT_TRUE(w && w->getWndSprite()) << picture;
            EXPECT_EQ(w->getWndSprite()->getCurFrame(), c.kind - 1) << picture;
        }
        // A fresh opening is not a change: the buttons answer at once.
        EXPECT_EQ(popup()->getAnimating(), 0);
    }
    // The back key closes it through index 81, as the close button does; either forgets the stat.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(popup()->getKind(), 0);
    popup()->setShow_TrainningWnd(true, T::kKindSkill);
    pressPopup(T::kClose);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(popup()->getKind(), 0);
    EXPECT_EQ(sent(kTrain), 0u);
}

TEST_F(StatTrainingTest, TrainingNeedsTheWholeCostInGold)
{
    // Health 3 to 4 costs 104: one gold short opens the charge prompt for the missing gold.
    popup()->setShow_TrainningWnd(true, T::kKindHealth);
    record()->setGold(103);
    pressPopup(T::kTrain);
    settle();
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(sent(kTrain), 0u);

    charges.clear();
    record()->setGold(104);
    trainAndWait();
    EXPECT_TRUE(charges.empty());
    EXPECT_EQ(lastP(kTrain), std::to_string(kCafe) + ",1");
    EXPECT_EQ(record()->getUserHealthLevel(), 4);
}

TEST_F(StatTrainingTest, AnAnswerBelowTheCapRefreshesBothWindowsAndAnimates)
{
    openProfile();
    ASSERT_NE(wnd()->label(W::kHealthLevel), nullptr) << "the profile layout has its stat labels";
    popup()->setShow_TrainningWnd(true, T::kKindHealth);
    trainAndWait();

    EXPECT_EQ(record()->getUserHealthLevel(), 4);
    // The profile window shows the trained stat: health 40, stamina 3 x 40 + 48, recharge 40 / 7 + 8.
    EXPECT_EQ(labelText(W::kLevelLabel), "10");
    EXPECT_EQ(labelText(W::kHealthLevel), "4/10");
    EXPECT_EQ(labelText(W::kSkillLevel), "4/10");
    EXPECT_EQ(labelText(W::kKindnessLevel), "5/10");
    EXPECT_EQ(labelText(W::kHealthStat), "40");
    EXPECT_EQ(labelText(W::kHealthBuff1), "168");
    EXPECT_EQ(labelText(W::kHealthBuff2), "13");
    EXPECT_EQ(labelText(W::kSkillBuff1), "4%");
    EXPECT_EQ(labelText(W::kSkillBuff2), "14%");
    EXPECT_EQ(labelText(W::kKindnessBuff1), "10%");

    // The popup stays on health with the next step, fading in.
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getKind(), T::kKindHealth);
    EXPECT_EQ(popupText(T::kLevelNow), "Lv.4");
    EXPECT_EQ(popupText(T::kStatNow), "40");
    EXPECT_EQ(popupText(T::kCost), "105");
    EXPECT_EQ(popup()->getAnimating(), 1);

    // The record of the levels before and after, and the village quest of a training.
    const std::vector<std::string> records = trainingRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("H:3-4; S:4-4; K:5-5"), std::string::npos) << records[0];
    EXPECT_EQ(villages, std::vector<int>{42});

    // Skill and kindness answers carry no analytics record.
    popup()->setShow_TrainningWnd(false, 0);
    frames(41);  // the change's second runs out
    popup()->setShow_TrainningWnd(true, T::kKindKindness);
    trainAndWait();
    EXPECT_EQ(record()->getUserKindnessLevel(), 6);
    EXPECT_EQ(labelText(W::kKindnessLevel), "6/10");
    EXPECT_EQ(popup()->getKind(), T::kKindKindness);
    EXPECT_EQ(trainingRecords().size(), 1u);
    EXPECT_EQ(villages, (std::vector<int>{42, 42}));
}

TEST_F(StatTrainingTest, ReachingThePlayerLevelClosesThePopup)
{
    setLevels(9, 4, 5);
    popup()->setShow_TrainningWnd(true, T::kKindHealth);
    EXPECT_EQ(popupText(T::kLevelNext), "Lv.10");
    trainAndWait();
    EXPECT_EQ(record()->getUserHealthLevel(), 10);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(popup()->getKind(), 0);
    const std::vector<std::string> records = trainingRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("H:9-10; S:4-4; K:5-5"), std::string::npos) << records[0];
}

TEST_F(StatTrainingTest, ButtonsWaitOneSecondAfterAChange)
{
    popup()->setShow_TrainningWnd(true, T::kKindSkill);
    // Showing it again while it shows is a change.
    popup()->setShow_TrainningWnd(true, T::kKindSkill);
    ASSERT_EQ(popup()->getAnimating(), 1);
    engine::LabelTTF* level = popup()->label(T::kLevelNow)->getLabelTTF();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getOpacity(), 0);

    frames(38);  // 0.95 s
    pressPopup(T::kTrain);
    pressPopup(T::kClose);
    EXPECT_TRUE(popup()->isVisible()) << "close is blocked too";
    frames(3);
    EXPECT_EQ(popup()->getAnimating(), 0);
    EXPECT_EQ(level->getOpacity(), 255);
    settle();
    EXPECT_EQ(sent(kTrain), 0u);

    trainAndWait();
    EXPECT_EQ(record()->getUserSkillLevel(), 5);
}

TEST_F(StatTrainingTest, FailedAnswersChangeNothingAndTheNextTrainingWorks)
{
    popup()->setShow_TrainningWnd(true, T::kKindHealth);
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // A dropped transfer never reaches the cafe's record; a refusal leaves it too.
        if (c.drop)
            server.setFault(kTrain, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kTrain, rslt(c.result));
        trainAndWait();
        server.clearFaults();
        EXPECT_EQ(record()->getUserHealthLevel(), 3);
        EXPECT_TRUE(popup()->isVisible());
        EXPECT_EQ(popup()->getAnimating(), 0);
        EXPECT_EQ(popupText(T::kLevelNow), "Lv.3");
        EXPECT_TRUE(trainingRecords().empty());
        EXPECT_TRUE(villages.empty());
    }
    trainAndWait();
    EXPECT_EQ(record()->getUserHealthLevel(), 4);
    EXPECT_EQ(popupText(T::kLevelNow), "Lv.4");
    EXPECT_EQ(trainingRecords().size(), 1u);
}

TEST_F(StatTrainingTest, TheGateAndAnUnknownKindSendNothing)
{
    std::vector<std::string> tags;
    bool open = false;
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&](const std::string& tag, bool, bool, bool) {
        tags.push_back(tag);
        return open;
    });
    EXPECT_FALSE(wnd()->Sendserver_increase_skill_level(T::kKindHealth));
    EXPECT_EQ(tags, std::vector<std::string>{"CSNGAvataItemWnd:4427"});
    open = true;
    EXPECT_FALSE(wnd()->Sendserver_increase_skill_level(0));

    // No stat past kindness reads an answer, so none is asked for.
    EXPECT_FALSE(wnd()->Sendserver_increase_skill_level(4));
    settle();
    EXPECT_EQ(sent(kTrain), 0u);
    appApi().CZQGameLayer.fnNetworkCountCheck.unlink();
}

} // namespace
} // namespace profiletest
