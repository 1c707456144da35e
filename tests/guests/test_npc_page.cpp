// The NPC page of the profile window over real HTTP: what a row shows for an opened and a closed
// NPC, opening an NPC (npc/open_npc) and claiming a friendliness reward (npc/reward_npc) from a
// row, the level-up effect and its end, the billboard tooltip's way to the premium shop, failed
// answers, and answers that arrive after the list recycled the row that asked.
#include "NpcPageFixture.h"

#include <variant>

#include "engine/platform/RecordingJavaSide.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "net/JavaCalls.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"

namespace npcpagetest {
namespace {

using Row = CSNGAvataItemWnd;


// Builds the attribute that marks a VIP's NPC as opened in an npc/get_npc answer: opened(3) gives
// NO3="1". Callers join several such attributes with spaces, and an NPC left out of the string
// stays closed.
std::string opened(int vip) { return "NO" + std::to_string(vip) + "=\"1\""; }

// Each test starts from records(), which rebuilds the NPC records from an attribute string, so one
// pass of a case loop does not inherit opened flags or reward levels from the pass before it.
class NpcPageRows : public NpcPageTest {
protected:
    // Reads an npc/get_npc answer into the records and rebinds the rows.
    void records(const std::string& attrs)
    {
        wnd->ReadServerData_NpcData(npctest::npcAnswer(attrs).c_str());
        refresh();
    }

    // Collects the first argument of each recorded setAddGoogleAchive call, in call order. If the
    // Java side is not the recording one the cast gives null and the result is empty, which looks
    // the same as no achievement sent.
    std::vector<int> achievements()
    {
        std::vector<int> steps;
        if (auto* java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide()))
            for (const auto& call : java->callsTo(kEngineHelperClass, "setAddGoogleAchive"))
                steps.push_back(std::get<int>(call.args.at(0)));
        return steps;
    }
    // Drops the recorded Java calls, so that a later achievements() sees just the steps sent after
    // this point. Without it the steps of one case would be counted again in the next.
    void forgetJava()
    {
        if (auto* java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide()))
            java->clearCalls();
    }
};

// --- what a row shows --------------------------------------------------------------------------

TEST_F(NpcPageRows, TheListHasOneRowPerRecordAndAnEmptyListHides)
{
    refresh();
    CZQScrollWnd_Optimization* list = wnd->getScrollWnd();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->gettotalItemCount(), 8u);
    // The item count covers all eight records, while this loop checks the first six positions,
    // each of which must have a row bound to the record at the same index.
    for (int position = 0; position < 6; ++position) {
        Row* row = rowAt(position);
        ASSERT_NE(row, nullptr) << position;
        EXPECT_EQ(row->getNpcInfo(), wnd->getVector_NpcInfos_atIndex(position));
        EXPECT_EQ(labelOf(row, Row::kName), wnd->getVector_NpcInfos_atIndex(position)->name);
    }

    // A window whose records were never built hides its list.
    engine::RefPtr<CSNGAvataWnd> bare(new CSNGAvataWnd());
    // The RefPtr holds its own reference, so the one that came with new is given back here.
    // Without this call the window would outlive the test.
    bare->release();
    ASSERT_TRUE(bare->ReadScriptInfo(CSNGAvataWnd::kLayout));
    bare->setting_Wnds();
    ASSERT_NE(bare->getScrollWnd(), nullptr);
    EXPECT_FALSE(bare->getScrollWnd()->isVisible());
}

TEST_F(NpcPageRows, AnAskedVipIsClearedOnlyOnceTheDataWasFetched)
{
    // Three stages: the asked VIP 3 survives a refresh while nothing is fetched, is reset to 0 by
    // the first refresh after the fetch flag is set, and VIP 9 stays asked because the eight
    // records hold no page for it.
    wnd->setRequestedVip(3);
    refresh();
    EXPECT_EQ(wnd->getRequestedVip(), 3) << "nothing was fetched since the opening";
    wnd->setNpcFetched(1);
    refresh();
    EXPECT_EQ(wnd->getRequestedVip(), 0);
    wnd->setRequestedVip(9);
    refresh();
    EXPECT_EQ(wnd->getRequestedVip(), 9) << "a VIP without a page keeps waiting";
}

TEST_F(NpcPageRows, AnOpenedRowShowsItsFriendlinessAndAWaitingReward)
{
    // Sample friendliness steps: 100, 250, 500, 900 experience for levels 1 to 4.
    struct Case {
        // The gauge counts within the current level. 150 experience is level 1, 150 - 100 = 50 of
        // the 250 - 100 = 150 up to level 2, a third. 600 is level 3, 600 - 500 = 100 of 900 - 500
        // = 400, so 25 percent. Level 1 brings no reward, so level 3 has two to give: with NR1 at
        // 1 one still waits, with 2 none does.
        const char* what;
        std::string attrs;
        std::string gauge;
        float percent;
        std::string level;
        bool mark;
    } cases[] = {
        {"level 1: no reward yet", "NE1=\"150\"", "50 / 150", 100.0f / 3, "1", false},
        {"level 3, one taken: a reward waits", "NE1=\"600\" NR1=\"1\"", "100 / 400", 25, "3", true},
        {"level 3, both taken", "NE1=\"600\" NR1=\"2\"", "100 / 400", 25, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records(opened(1) + " " + c.attrs);
        Row* row = rowOf(1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(labelOf(row, Row::kGaugeText), c.gauge);
        ASSERT_NE(row->getGage(), nullptr);
        ASSERT_NE(row->getGage()->getProgressTimer(), nullptr);
        EXPECT_NEAR(row->getGage()->getProgressTimer()->getPercentage(), c.percent, 0.01);
        EXPECT_EQ(labelOf(row, Row::kLevel), c.level);
        EXPECT_EQ(labelOf(row, Row::kState), "Friends with Rosa");
        EXPECT_EQ(labelOf(row, Row::kExplain), "Effect");
        EXPECT_EQ(labelOf(row, Row::kEffectCaption), "Bonus");
        // Below the cap the bonus equals the level, so level 3 reads "+3%". The cap has its own
        // test with levels beyond the sample steps.
        EXPECT_EQ(labelOf(row, Row::kEffectValue), "+" + c.level + "%");
        EXPECT_EQ(shown(row, Row::kRewardMarkA), c.mark);
        EXPECT_EQ(shown(row, Row::kRewardMarkB), c.mark);
        // The no-reward mark is the exact opposite of the two reward marks. An opened row shows
        // one kind or the other, never both and never neither.
        EXPECT_EQ(shown(row, Row::kNoRewardMark), !c.mark);
        for (int on : {Row::kOpenedBack, Row::kOpenedDecor, Row::kGaugeText, Row::kLevel, Row::kEffectValue})
            EXPECT_TRUE(shown(row, on)) << on;
        for (int off : {Row::kRequiredPortrait, Row::kRequiredLevel, Row::kBillboardTip, Row::kTouchA, Row::kTouchB})
            EXPECT_FALSE(shown(row, off)) << off;
    }
}

TEST_F(NpcPageRows, TheEffectValueStopsGrowingAtThirtyPercent)
{
    // The first element names std::pair so that the bare braces after it can take its type. Levels
    // 30 and 35 sit on and above the cap, and both must read "+30%".
    for (auto [level, effect] : {std::pair{2, "+2%"}, {30, "+30%"}, {35, "+30%"}}) {
        SCOPED_TRACE(level);
        records(opened(1));
        // The sample steps end at level 4, so higher levels are written straight into the record.
        // This has to come after records(), which would overwrite them, and before refresh(),
        // which draws them.
        npc(1).friendlyLevel = static_cast<uint8_t>(level);
        npc(1).rewardLevel = static_cast<uint16_t>(level);
        refresh();
        EXPECT_EQ(labelOf(rowOf(1), Row::kEffectValue), effect);
    }
}

TEST_F(NpcPageRows, EachVipShowsItsOwnIconCardAndPortrait)
{
    // The icon is chosen by letter and the card and portrait by a three-digit number, all from the
    // VIP: VIP 4 gives icon d, card 004 and portrait 004. First, middle and last VIP are sampled.
    struct Case {
        int vip;
        const char* icon;
        const char* card;
        const char* portrait;
    } cases[] = {
        {1, "icon_npc_a.spr", "npc_card001.spr", "NPC001.spr"},
        {4, "icon_npc_d.spr", "npc_card004.spr", "NPC004.spr"},
        {8, "icon_npc_h.spr", "npc_card008.spr", "NPC008.spr"},
    };
    refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        Row* row = rowOf(c.vip);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->getNpcImage(), nullptr);
        EXPECT_EQ(row->getNpcImage()->getSprFileName(), c.icon);
        ASSERT_NE(row->getObjectImage(), nullptr);
        EXPECT_EQ(row->getObjectImage()->getSprFileName(), c.card);
        EXPECT_FLOAT_EQ(row->getObjectImage()->getRotation(), 20);
        EXPECT_EQ(row->getObjectImage()->getAnchorPoint(), engine::Point(0, 0.8f));

        // The portrait has no place in the row itself, so the level-up effect is started directly
        // and the sprite found at depth 10001 is compared.
        wnd->fnVIPLevelUpRewardEffect(c.vip, -1, 0, 0, 0, 3);
        EXPECT_EQ(effectScriptsAt(10001), std::vector<std::string>{c.portrait});
        // Ends the effect before the next VIP. The check above expects exactly one portrait at its
        // depth, so one left over from this pass would break it.
        wnd->EndEffectAction(nullptr, nullptr);
    }
}

TEST_F(NpcPageRows, AClosedRowShowsWhatItRequires)
{
    // VIP 2 requires VIP 1 at the level of 15 experience (0) and VIP 8 at that of 330 (2).
    const engine::Color3B layoutColour{80, 50, 30};
    // 300 experience lies between the steps 250 and 500, which is level 2 and just meets what VIP
    // 2 asks of VIP 8; 0 experience is level 0 and does not. The requirement on VIP 1 is level 0,
    // so it is met in both cases and the colour depends on VIP 8 alone.
    struct Case {
        const char* what;
        std::string attrs;
        engine::Color3B colour;
    } cases[] = {
        {"VIP 8 below level 2", "NE8=\"0\"", {230, 0, 0}},
        {"VIP 8 at level 2", "NE8=\"300\"", layoutColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records(c.attrs);
        Row* row = rowOf(2);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(labelOf(row, Row::kState), "Hale waits; open Hale");
        EXPECT_EQ(labelOf(row, Row::kExplain), "Unlock Hale");
        EXPECT_TRUE(shown(row, Row::kRequiredLevel));
        EXPECT_EQ(labelOf(row, Row::kRequiredLevel), "Lv.2");
        auto* required = row->getNpcFriendlnessLevelLB();
        ASSERT_NE(required, nullptr);
        ASSERT_NE(required->getLabelTTF(), nullptr);
        EXPECT_EQ(required->getLabelTTF()->getColor(), c.colour);
        ASSERT_TRUE(shown(row, Row::kRequiredPortrait));
        const CZQBaseSprite* portrait = row->WndAtIndex(Row::kRequiredPortrait)->getWndSprite();
        ASSERT_NE(portrait, nullptr);
        // The portrait sheet is indexed from zero, so a VIP's frame is its number less one: VIP 8
        // gives 7.
        EXPECT_EQ(portrait->getCurFrame(), 7) << "VIP 8's frame";
        ASSERT_NE(row->getNpcImage()->getWndSprite(), nullptr);
        // For a closed NPC the row's own icon stands on frame 1.
        EXPECT_EQ(row->getNpcImage()->getWndSprite()->getCurFrame(), 1);
        EXPECT_TRUE(shown(row, Row::kBillboardTip));
        for (int off : {Row::kOpenedBack, Row::kNoRewardMark, Row::kRewardMarkA, Row::kRewardMarkB, Row::kOpenedDecor,
                        Row::kLevel, Row::kGaugeText, Row::kEffectCaption, Row::kEffectValue, Row::kTouchA,
                        Row::kTouchB})
            EXPECT_FALSE(shown(row, off)) << off;
        EXPECT_FALSE(row->getGage()->isVisible());
    }

    // VIP 1 requires nobody: there is no NPC to point at.
    Row* rosa = rowOf(1);
    // The last records() call opened nobody, so VIP 1 is closed here too and goes through the same
    // closed layout, just without a required NPC.
    ASSERT_NE(rosa, nullptr);
    EXPECT_FALSE(shown(rosa, Row::kRequiredPortrait));
    EXPECT_FALSE(shown(rosa, Row::kRequiredLevel));

    // A state text that asks for other arguments is shown as it stands, never formatted.
    useTexts(std::string(kTexts) + "3258,%s owes %d\n");
    refresh();
    EXPECT_EQ(labelOf(rowOf(2), Row::kState), "%s owes %d");
}

// --- opening -------------------------------------------------------------------------------------

TEST_F(NpcPageRows, ABillboardOwnerPulsesAndOpensOnTouch)
{
    // An achievement step is sent when two things hold: the player is logged in with Google and
    // the VIP has a step. The cases switch off one condition at a time, so a step appears in the
    // first case alone.
    struct Case {
        int vip;
        bool google;
        std::vector<int> steps;
    } cases[] = {
        {2, true, {15}},
        {5, true, {}},   // VIP 5 has no achievement
        {2, false, {}},
    };
    // A running total over all passes. forgetCalls() does not reset the count of requests the
    // server saw, so each pass waits for one answer more than the last.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "VIP " << c.vip << (c.google ? " google" : ""));
        // Its friendliness requirements are unmet and the appeal is 0: only the billboard counts.
        records("NB" + std::to_string(c.vip) + "_1=\"1\"");
        appApi().CZQGameLayer.getIsGoogleLogin.link([g = c.google] { return g; });
        // The server's own rules would refuse a second opening; the answer is scripted.
        server.setAnswer(kOpenNpc, npctest::rslt("1"));
        forgetCalls();
        forgetJava();
        // The opened VIP is added to this list, and the check below expects it to hold that one
        // VIP and nothing from an earlier pass.
        mgr->calledVips().clear();
        Row* row = rowOf(c.vip);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(wnd->fnBillBoardMountCheck(c.vip), NPC_CAN_OPEN);
        EXPECT_TRUE(shown(row, Row::kTouchA));
        EXPECT_TRUE(shown(row, Row::kTouchB));
        EXPECT_GT(row->getNpcImage()->numberOfRunningActions(), 0u) << "the portrait pulses";
        EXPECT_EQ(row->getNpcImage()->getAnchorPoint(), engine::Point(0.5f, 0));

        // Opening and claiming use different touch phases: a claim goes out when the finger lands,
        // an opening when it lifts. This first half must therefore leave the request count as it
        // was.
        touch(row, Row::kCard, WND_MSG_BEGAN);
        EXPECT_EQ(sent(kOpenNpc), asked) << "opening waits for the finger to lift";
        touch(row, Row::kCard, WND_MSG_ENDED);
        ASSERT_TRUE(answered(kOpenNpc, ++asked));
        EXPECT_EQ(gates, std::vector<std::string>{"CSNGAvataItemWnd:1206"});
        // The middle part of the parameter differs by VIP. The whole string is "1001,60,1,1,2" for
        // VIP 2 and "1001,60,3,0,5" for VIP 5, with the NPC's VIP last.
        const std::string lock = c.vip == 2 ? "60,1,1" : "60,3,0";
        EXPECT_EQ(lastP(kOpenNpc), "1001," + lock + "," + std::to_string(c.vip));

        const std::string name = npc(c.vip).name;
        EXPECT_EQ(npc(c.vip).opened, 1);
        EXPECT_EQ(messageShown(), "Notice | " + name + " opened for " + name + " and " + name);
        EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{32, c.vip}}));
        EXPECT_EQ(achievements(), c.steps);
        EXPECT_EQ(mgr->calledVips(), std::vector<int32_t>{c.vip}) << "the NPC joins the VIP guests";
        // The opened VIP was the one NPC with a billboard in these records, so after the answer
        // nothing can be opened and the pulse is switched off exactly once.
        EXPECT_EQ(pulses, std::vector<bool>{false}) << "no NPC is left to open";
        // The row shows the opened NPC now.
        EXPECT_TRUE(shown(row, Row::kOpenedBack));
        EXPECT_FALSE(shown(row, Row::kBillboardTip));
        EXPECT_FALSE(shown(row, Row::kTouchA));
        // The message box would otherwise still be up when the next pass touches its row.
        ctrl->getMessageBox()->setVisible(false);
    }
}

TEST_F(NpcPageRows, AnOpeningTextWithOtherArgumentsIsNotFormatted)
{
    // The answer must take effect even when its message cannot be formatted: the NPC ends up
    // opened, and the text is shown with its placeholders untouched.
    useTexts(std::string(kTexts) + "3674,%s got %d\n");
    records("NB2_1=\"1\"");
    touch(rowOf(2), Row::kCard, WND_MSG_ENDED);
    ASSERT_TRUE(answered(kOpenNpc, 1));
    EXPECT_EQ(npc(2).opened, 1);
    EXPECT_EQ(messageShown(), "Notice | %s got %d");
}

// --- rewards -------------------------------------------------------------------------------------

TEST_F(NpcPageRows, ARewardIsClaimedWhenTheFingerLandsAndPlaysTheEffect)
{
    // 600 experience is level 3 with two rewards to give, and NR1 says one is taken. The claim
    // below moves the reward level from 1 to 2, which uses up the last one and so removes the
    // mark.
    records(opened(1) + " NE1=\"600\" NR1=\"1\"");
    forgetCalls();
    forgetJava();
    Row* row = rowOf(1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(shown(row, Row::kRewardMarkA));

    // The tooltip button lies in the same row as the card but belongs to the billboard. The empty
    // gate list shows that the touch did not even try to send, which a request count alone could
    // not tell.
    touch(row, Row::kBillboardTip, WND_MSG_BEGAN);
    EXPECT_TRUE(gates.empty()) << "the tooltip button claims nothing";
    // 500 gold, drawn as frame 0 of the drop icon.
    server.setAnswer(kRewardNpc, rewardAnswer("<NPCRWD D=\"2,0,0,0,500\" />"));
    touch(row, Row::kCard, WND_MSG_BEGAN);
    ASSERT_TRUE(answered(kRewardNpc, 1));
    EXPECT_EQ(gates, std::vector<std::string>{"CSNGAvataItemWnd:732"});
    EXPECT_EQ(lastP(kRewardNpc), "1001,1");
    EXPECT_EQ(row->getRewardVip(), 1);
    EXPECT_EQ(npc(1).rewardLevel, 2);
    EXPECT_FALSE(shown(row, Row::kRewardMarkA)) << "the row was refreshed";
    EXPECT_TRUE(shown(row, Row::kNoRewardMark));

    EXPECT_TRUE(wnd->isRewardEffectShown());
    EXPECT_TRUE(ctrl->getNPCReward());
    // Each layer of the effect is found by its depth, from the dark backdrop at 10000 up to the
    // reward icon at 10003. The lists are compared whole, so an extra or doubled sprite fails as
    // well.
    EXPECT_EQ(effectScriptsAt(10000), std::vector<std::string>{"itemlist_black_a.spr"});
    EXPECT_EQ(effectScriptsAt(10001), std::vector<std::string>{"NPC001.spr"});
    EXPECT_EQ(effectScriptsAt(10002), (std::vector<std::string>{"baloon_npclevelup.spr", "giftbox_a.spr", "light_5gon_b.spr"}));
    EXPECT_EQ(effectScriptsAt(10003), std::vector<std::string>{"drop_icon.spr"});

    // Lifting the finger after a claim does nothing more.
    touch(row, Row::kCard, WND_MSG_ENDED);
    EXPECT_EQ(sent(kRewardNpc), 1u);
    EXPECT_EQ(sent(kOpenNpc), 0u);
}

TEST_F(NpcPageRows, WhileTheEffectShowsNoRewardIsSentAndATouchEndsIt)
{
    // Without NR attributes no reward is taken yet, so VIP 1 and VIP 3 both have rewards waiting.
    // The second claim is then held back by the running effect and not by a lack of rewards.
    records(opened(1) + " NE1=\"600\" " + opened(3) + " NE3=\"600\"");
    server.setAnswer(kRewardNpc, rewardAnswer("<NPCRWD D=\"1,9,1,0,5\" />"));
    touch(rowOf(1), Row::kCard, WND_MSG_BEGAN);
    ASSERT_TRUE(answered(kRewardNpc, 1));
    ASSERT_TRUE(ctrl->getNPCReward());

    ASSERT_TRUE(wnd->Check_Inspect(3));
    touch(rowOf(3), Row::kCard, WND_MSG_BEGAN);
    EXPECT_EQ(sent(kRewardNpc), 1u) << "VIP 3's reward waits until the effect ends";

    // The point lies outside the screen, so the touch cannot land on a row. It goes through the
    // controller, which takes any touch during the effect as the sign to end it.
    controllerTouch({-50, -50});
    EXPECT_FALSE(ctrl->getNPCReward());
    EXPECT_FALSE(wnd->isRewardEffectShown());
    for (int z : {10000, 10001, 10002, 10003})
        EXPECT_TRUE(effectScriptsAt(z).empty()) << z;
    // Touch input has to be back on the controller after the effect, or the page would stay dead
    // to the player.
    EXPECT_TRUE(ctrl->isTouchEnabled());
    EXPECT_EQ(sent(kRewardNpc), 1u) << "the touch only ended the effect";

    touch(rowOf(3), Row::kCard, WND_MSG_BEGAN);
    ASSERT_TRUE(answered(kRewardNpc, 2));
    EXPECT_EQ(lastP(kRewardNpc), "1001,3");
}

TEST_F(NpcPageRows, ARewardAnswerWithoutAnItemStillCounts)
{
    // The reward level goes up with the answer's result, whatever the reward node holds. The node
    // decides about the effect alone: none without NPCRWD, and with an NPCRWD that has no D the
    // portrait at 10001 but no item icon at 10003.
    struct Case {
        const char* what;
        std::string node;
        bool effect;
    } cases[] = {
        {"no NPCRWD: no effect", "<Other />", false},
        {"NPCRWD without D: the level without an item", "<NPCRWD />", true},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records(opened(1) + " NE1=\"600\" NR1=\"1\"");
        server.setAnswer(kRewardNpc, rewardAnswer(c.node));
        touch(rowOf(1), Row::kCard, WND_MSG_BEGAN);
        ASSERT_TRUE(answered(kRewardNpc, ++asked));
        EXPECT_EQ(npc(1).rewardLevel, 2);
        EXPECT_FALSE(shown(rowOf(1), Row::kRewardMarkA));
        EXPECT_EQ(wnd->isRewardEffectShown(), c.effect);
        EXPECT_EQ(ctrl->getNPCReward(), c.effect) << "only an effect waits for a touch";
        EXPECT_EQ(effectScriptsAt(10001).size(), c.effect ? 1u : 0u);
        EXPECT_TRUE(effectScriptsAt(10003).empty());
        // Ends the effect if there is one, since a running effect would block the next claim. With
        // no effect the touch hits nothing.
        controllerTouch({-50, -50});
    }
}

// --- failed answers ------------------------------------------------------------------------------

TEST_F(NpcPageRows, AFailedAnswerChangesNothingAndTheNextRequestWorks)
{
    // One set of records serves both requests: VIP 1 has a reward waiting, and VIP 2 is closed but
    // can be opened through its billboard. No failure may alter them, so they are built once,
    // outside the loop.
    records(opened(1) + " NE1=\"600\" NR1=\"1\" NB2_1=\"1\"");
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // The failed answer still carries a full reward node. A page that read the node without
        // looking at the result would play the effect or raise the reward level, and the checks
        // below would catch it.
        server.setAnswer(kRewardNpc, rewardAnswer("<NPCRWD D=\"1,9,1,0,5\" />", c.result));
        server.setAnswer(kOpenNpc, npctest::rslt(c.result));
        if (c.drop) {
            server.setFault(kRewardNpc, testserver::Fault::closedWithoutAnswer());
            server.setFault(kOpenNpc, testserver::Fault::closedWithoutAnswer());
        }
        forgetCalls();
        // A failed or dropped request counts as answered too, so both totals go up by one per case
        // and a single counter serves for the two requests.
        ++asked;
        touch(rowOf(1), Row::kCard, WND_MSG_BEGAN);
        ASSERT_TRUE(answered(kRewardNpc, asked));
        touch(rowOf(2), Row::kCard, WND_MSG_ENDED);
        ASSERT_TRUE(answered(kOpenNpc, asked));
        // A fault stays set until it is cleared, and would otherwise spill over into the next case
        // or the final requests.
        server.clearFaults();
        EXPECT_EQ(npc(1).rewardLevel, 1);
        EXPECT_FALSE(wnd->isRewardEffectShown());
        EXPECT_FALSE(ctrl->getNPCReward());
        EXPECT_TRUE(shown(rowOf(1), Row::kRewardMarkA));
        EXPECT_EQ(npc(2).opened, 0);
        EXPECT_TRUE(villages.empty());
        EXPECT_TRUE(pulses.empty());
        EXPECT_TRUE(shown(rowOf(2), Row::kBillboardTip));
    }
    // The same two touches now succeed. This shows that no failure left a request marked as
    // pending, which would silently swallow the next one.
    server.setAnswer(kRewardNpc, rewardAnswer("<NPCRWD D=\"1,9,1,0,5\" />"));
    server.setAnswer(kOpenNpc, npctest::rslt("1"));
    touch(rowOf(1), Row::kCard, WND_MSG_BEGAN);
    ASSERT_TRUE(answered(kRewardNpc, ++asked));
    EXPECT_EQ(npc(1).rewardLevel, 2);
    // The successful claim started an effect that waits for a touch. It is ended here so that the
    // next touch reaches VIP 2's row.
    controllerTouch({-50, -50});
    touch(rowOf(2), Row::kCard, WND_MSG_ENDED);
    ASSERT_TRUE(answered(kOpenNpc, asked));
    EXPECT_EQ(npc(2).opened, 1);
}

TEST_F(NpcPageRows, AClosedGateSendsNothing)
{
    records(opened(1) + " NE1=\"600\" NB2_1=\"1\"");
    gateOpen = false;
    Row* rosa = rowOf(1);
    Row* hale = rowOf(2);
    // The two direct calls check the return value, and the two touches check the way through the
    // row. Each of the four must ask the gate, which is why four entries are expected at the end.
    EXPECT_FALSE(rosa->send_reward_npc(1));
    EXPECT_FALSE(hale->send_open_npc());
    touch(rosa, Row::kCard, WND_MSG_BEGAN);
    touch(hale, Row::kCard, WND_MSG_ENDED);
    // Ten frames of 0.025 s, a quarter of a second, give a wrongly queued request time to leave
    // before the counts are read.
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kRewardNpc), 0u);
    EXPECT_EQ(sent(kOpenNpc), 0u);
    EXPECT_EQ(gates.size(), 4u);
}

// --- answers after the row was recycled ------------------------------------------------------------

TEST_F(NpcPageRows, AnAnswerGoesToTheNpcItWasAskedForNotToTheRowsNewNpc)
{
    // VIP 1 and VIP 3 are given the same state, level 3 with one reward taken, so a claim booked
    // on the wrong NPC would show at once as a 2 on VIP 3.
    records(opened(1) + " NE1=\"600\" NR1=\"1\" " + opened(3) + " NE3=\"600\" NR3=\"1\" NB2_1=\"1\"");
    // A reward answer without an NPCRWD node plays no effect, so nothing stands in the way of the
    // second half's touch.
    server.setAnswer(kRewardNpc, rewardAnswer("<Other />"));
    server.setAnswer(kOpenNpc, npctest::rslt("1"));

    // The list rebinds the row to VIP 3 before the reward answer is back.
    Row* row = rowOf(1);
    touch(row, Row::kCard, WND_MSG_BEGAN);
    // Rebinding takes a list position and not a VIP. It must happen between the touch and the wait
    // for the answer, since the wait is what lets the answer come in.
    row->setItemWnd(positionOf(3));
    ASSERT_TRUE(answered(kRewardNpc, 1));
    EXPECT_EQ(npc(1).rewardLevel, 2);
    EXPECT_EQ(npc(3).rewardLevel, 1);
    EXPECT_EQ(row->getNpcInfo(), &npc(3));
    EXPECT_EQ(labelOf(row, Row::kName), npc(3).name);
    EXPECT_TRUE(shown(row, Row::kRewardMarkA)) << "VIP 3's reward still waits";

    // The same for an opening: the row now shows VIP 1, the answer opens VIP 2.
    Row* other = rowOf(2);
    touch(other, Row::kCard, WND_MSG_ENDED);
    // VIP 5 is closed and has no billboard in these records, so an answer applied to the row's
    // current NPC would show up in its opened flag or on the row.
    other->setItemWnd(positionOf(5));
    ASSERT_TRUE(answered(kOpenNpc, 1));
    EXPECT_EQ(npc(2).opened, 1);
    EXPECT_EQ(npc(5).opened, 0);
    EXPECT_EQ(labelOf(other, Row::kName), npc(5).name);
    EXPECT_TRUE(shown(other, Row::kBillboardTip)) << "VIP 5 is still closed";
    EXPECT_EQ(messageShown(), "Notice | Hale opened for Hale and Hale");
}

// --- the billboard tooltip ---------------------------------------------------------------------

TEST_F(NpcPageRows, TheBillboardButtonShowsTheTooltipWhoseShopButtonOpensThePremiumShop)
{
    // The shop's buff list: twelve rows, one in view, so that every page can be shown.
    engine::RefPtr<CZQBaseSpriteWnd> shopWnd(new CZQBaseSpriteWnd());
    shopWnd->release();
    ASSERT_TRUE(shopWnd->ReadScriptInfo("Data/UI/npc_list_probe.UI"));
    auto* buffs = dynamic_cast<CZQScrollWnd_Optimization*>(shopWnd->WndAtIndex(CSNGAvataWnd::kNpcList));
    ASSERT_NE(buffs, nullptr);
    // The list has to be part of the running scene, because its scrolling advances with the frames
    // the main loop runs below.
    scene->addChild(shopWnd.get());
    buffs->settotalItemCount(12);
    buffs->updateScrollWnd(true, 0);
    shopApi().VAZInAppUINew.getBuffScroll.link([buffs]() -> engine::Node* { return buffs; });

    refresh();
    ASSERT_TRUE(wnd->isVisible());
    Row* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    touch(row, Row::kBillboardTip, WND_MSG_ENDED);
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_TRUE(tooltips[0].show);
    EXPECT_EQ(tooltips[0].vip, 2);
    ASSERT_EQ(tooltips[0].target, row);
    EXPECT_EQ(sent(kOpenNpc), 0u);

    (tooltips[0].target->*tooltips[0].shop)();
    EXPECT_EQ(shops, (std::vector<std::vector<int>>{{1, 3, 1}}));
    EXPECT_FALSE(wnd->isVisible()) << "the profile window closes";
    // 160 frames of 0.025 s are 4 seconds, enough for the list to finish its way to the page. The
    // target is the NPC start page plus the VIP's own page, 4 + 2 = 6, which exists because twelve
    // rows with one in view give twelve pages.
    for (int i = 0; i < 160; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(buffs->getCurrentPageNum(), 6) << "VIP 2 is on page 2; the NPC buffs start at page 4";
    // Takes the list out of the shared scene and drops the scene's reference, so the window goes
    // away with the local RefPtr.
    shopWnd->removeFromParentAndCleanup(true);
}

} // namespace
} // namespace npcpagetest
