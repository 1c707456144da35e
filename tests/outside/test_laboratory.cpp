// The laboratory: its table, the buffs and coupons of the mystery store's answer, expiry on the
// 0.3 s tick, the features' questions, the HUD timer, and the two start commands with their
// answers over the local server.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/OutsideApi.h"
#include "server/CafeState.h"
#include "shop/ShopApi.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQLabelTTFWnd.h"
#include "support/PercentDecoded.h"

namespace {

using outsidetest::kCafe;
using outsidetest::rslt;

// Runs the laboratory singleton against a local game server through three layered fixtures, of
// which LaboratoryTest makes a new singleton for each test. Buffs and coupons come in through
// fnRecvServerData or the two start commands, and buffs go out again on the tick. LabHudTest adds
// a group and a label behind the HUD's hooks, and LabStartTest loads the store answer first and
// records what the laboratory calls on the window and the shop. The hooks outlive a test while
// their lambdas point into it, so each link is paired with an unlink. Tests that need exact
// seconds detach CZQTimer and set ServerTime by hand.
constexpr const char* kCoupon = "mystery_store/reset_lab_buff_coupon";
constexpr const char* kCard = "mystery_store/reset_lab_buff_card";
constexpr const char* kStore = "mystery_store/get_mystery_store_info_for_login";
// Narrowed once here because end times and ServerTime are compared as 32-bit seconds; the server's
// own record is checked against the wide logintest::kNow instead.
constexpr uint32_t kNow = static_cast<uint32_t>(logintest::kNow);

std::string decoded(const std::string& text) { return testsupport::percentDecoded(text, false); }

class LaboratoryTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // set-up would go on over a half-built ground.
        if (HasFatalFailure())
            return;
        // The table is read when the singleton is made, so one left from earlier would keep its
        // old rows and buffs.
        CZQLaboratoryData::destroyShared();
        lab = CZQLaboratoryData::getShareLocalizaion();
        ASSERT_NE(lab, nullptr);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the laboratory hangs on the ground's layer, so it goes before
        // the base takes its turn. The pointer is cleared because it would dangle.
        CZQLaboratoryData::destroyShared();
        lab = nullptr;
        OutsideTest::TearDown();
    }

    // The buffs and coupons of the server's mystery-store answer for the cafe.
    void readStore()
    {
        // The answer is read straight after the post, with no frames run in between. The expected
        // state after it is kind 1 running for 3600 s and coupons 2, 1, 0, 3, 1, 0 for kinds 1 to
        // 6.
        CurlApi api;
        ASSERT_TRUE(api.easyCmdCurlByPost("mystery_store", "get_mystery_store_info_for_login", "1001,1", false));
        lab->fnRecvServerData(api.getResponseXml().c_str());
    }
    // A laboratory table of its own; the singleton is made again to read it.
    void useTable(const std::string& csv)
    {
        // The file has to be written before the singleton is asked for again. Row pointers taken
        // earlier through row() belong to the destroyed singleton and must not be used afterwards.
        writeEnciphered("Data/LabData.csv", csv);
        CZQLaboratoryData::destroyShared();
        lab = CZQLaboratoryData::getShareLocalizaion();
    }
    // (kind, end) of every running buff.
    std::vector<std::pair<int, uint32_t>> running() const
    {
        std::vector<std::pair<int, uint32_t>> out;
        for (const auto& b : lab->getRunning())
            out.emplace_back(b->kind, b->endTime);
        return out;
    }
    std::vector<int> coupons() const
    {
        std::vector<int> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(lab->fnLabCouponCount(k));
        return out;
    }
    // Gives null for a kind without a row. The start tests compare these pointers by identity, so
    // they must come from the current singleton.
    const tagLABORATORYDATA* row(int kind) const { return lab->fnGetLabDataAtKind(kind); }
    // The analytics details sent, decoded.
    bool logged(const std::string& part) const
    {
        for (const std::string& r : logRecords())
            if (decoded(r).find(part) != std::string::npos)
                return true;
        return false;
    }
    // Writes the second directly into the shared timer. Unless the timer is detached first, its
    // own tick can move the value on.
    void setClock(uint32_t second) { CZQTimer::getShareLocalizaion()->ServerTime = second; }
    // Fourteen frames: at least one 0.3 s tick.
    void tick() { frames(14); }

    // Not owned by the fixture. Whatever destroys or removes the singleton must also set this
    // again before the next use.
    CZQLaboratoryData* lab = nullptr;
};

// --- the table ---------------------------------------------------------------------------------

TEST_F(LaboratoryTest, TheSampleTableIsReadByColumnWithItsCardNeeds)
{
    ASSERT_EQ(lab->getLabData().size(), 6u);
    const tagLABORATORYDATA* harvest = row(1);
    ASSERT_NE(harvest, nullptr);
    EXPECT_EQ(harvest->Time, 3600u);
    EXPECT_EQ(harvest->ReqLevel, 5);
    EXPECT_EQ(harvest->NameIndex, 10651u);
    EXPECT_EQ(harvest->TextIndex, 10661u);
    // Card ids of 0 add no need, also between others.
    using Needs = std::vector<std::pair<uint16_t, uint32_t>>;
    EXPECT_EQ(harvest->cards, (Needs{{1, 3}, {2, 2}}));
    EXPECT_EQ(row(3)->cards, (Needs{{4, 1}, {5, 2}}));
    EXPECT_EQ(row(4)->cards, (Needs{{6, 4}, {7, 1}, {8, 1}, {2, 1}}));
    EXPECT_TRUE(row(6)->cards.empty());
    EXPECT_EQ(lab->fnGetSearchIndex(4), row(4));
    EXPECT_EQ(lab->fnGetSearchIndex(9), nullptr);
    // A kind that no row has gives a null row, while the name lookup below answers 0 for it, so
    // callers of the two need different checks.
    EXPECT_EQ(lab->fnGetLabDataAtKind(7), nullptr);
    EXPECT_EQ(lab->fnGetLabName(2), 10652);
    EXPECT_EQ(lab->fnGetLabName(0), 0);
    EXPECT_EQ(text(lab->fnGetLabName(1)), "Double harvest");
}

TEST_F(LaboratoryTest, ColumnsAreFoundByNameInAnyOrderAndAnEmptyTableStaysEmpty)
{
    // Values pair with the header by position: in the first row the count 2 stands before card 9,
    // yet the need must come out as card 9, two pieces. The second row has a count of 1 but card
    // id 0, so it must add no need.
    useTable("CardCount0,VIPCard0,TextIndex,NameIndex,SortIndex,ReqLevel,Time,Kind\n"
             "2,9,77,66,3,4,500,2\n"
             "1,0,0,0,7,1,60,5\n");
    ASSERT_EQ(lab->getLabData().size(), 2u);
    const tagLABORATORYDATA* first = lab->getLabData()[0].get();
    EXPECT_EQ(std::tie(first->Kind, first->Time, first->ReqLevel, first->SortIndex, first->NameIndex, first->TextIndex),
              std::make_tuple(2, 500u, uint16_t{4}, int16_t{3}, 66u, 77u));
    EXPECT_EQ(first->cards, (std::vector<std::pair<uint16_t, uint32_t>>{{9, 2}}));
    EXPECT_TRUE(lab->getLabData()[1]->cards.empty());

    // Without even a header line the table has no rows, and the name lookup still answers 0
    // instead of reading a missing row.
    useTable("");
    EXPECT_TRUE(lab->getLabData().empty());
    EXPECT_EQ(lab->fnGetLabName(1), 0);
}

// --- the mystery store's answer, expiry and the questions ---------------------------------------

TEST_F(LaboratoryTest, TheStoreAnswerSetsRunningBuffsAndCouponsAndAPastEndRunsNothing)
{
    readStore();
    // Kind 1 ends in an hour; kind 2's end lies in the past but its coupon still counts.
    EXPECT_EQ(running(), (std::vector<std::pair<int, uint32_t>>{{1, kNow + 3600}}));
    // MSn_2 holds the coupons of kind n and MSn_1 the end second of its buff. The two are taken
    // independently, which is why kind 2 has one coupon here without running.
    EXPECT_EQ(coupons(), (std::vector<int>{2, 1, 0, 3, 1, 0}));
    EXPECT_TRUE(outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(1));
    EXPECT_FALSE(outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(2));

    // An answer without the element changes nothing; a new element replaces every buff.
    lab->fnRecvServerData(rslt("1", "<Other MS3_1=\"1800000000\" />").c_str());
    EXPECT_EQ(running().size(), 1u);
    // Attributes left out count as zero: kind 1 had two coupons and a running buff, and both are
    // gone after this element.
    lab->fnRecvServerData(rslt("1", "<MysStore MS3_1=\"1800000000\" MS6_2=\"4\" />").c_str());
    EXPECT_EQ(running(), (std::vector<std::pair<int, uint32_t>>{{3, 1800000000u}}));
    EXPECT_EQ(coupons(), (std::vector<int>{0, 0, 0, 0, 0, 4}));
    // A null answer must be ignored, not taken as an empty store, so the buff of kind 3 is still
    // there.
    lab->fnRecvServerData(nullptr);
    EXPECT_EQ(running().size(), 1u);
}

TEST_F(LaboratoryTest, ABuffEndsAtTheFirstTickAfterItsEndSecond)
{
    // The server clock stands still: no answer comes, and its own tick is taken away.
    CZQTimer::getShareLocalizaion()->fnDetach();
    setClock(kNow);
    // The end second is inclusive: at kNow + 5 a tick keeps the buff, and at kNow + 6 the next
    // tick drops it. Between ticks the lookup does not compare times itself, so it may still
    // return a buff that is one second over.
    const uint32_t end = kNow + 5;
    lab->fnRecvServerData(rslt("1", "<MysStore MS2_1=\"" + std::to_string(end) + "\" />").c_str());
    setClock(end);
    tick();
    EXPECT_NE(lab->fnGetApplyLabInfo(2), nullptr) << "its end second itself still runs";
    setClock(end + 1);
    EXPECT_NE(lab->fnGetApplyLabInfo(2), nullptr) << "until the tick";
    tick();
    EXPECT_EQ(lab->fnGetApplyLabInfo(2), nullptr);
}

TEST_F(LaboratoryTest, TruckTimeAndSellStandPeriodFollowTheirBuffs)
{
    // The cut is four fifths of the time rounded to the nearest second, also below zero: 7 gives
    // 5.6 and so 6, 2 gives 1.6 and so 2, and -3 gives -2.4 and so -2. Plain truncation would fail
    // on 7 and on 2.
    struct Case {
        int seconds;
        int cut;
    } cases[] = {{3, 2}, {2, 2}, {0, 0}, {10, 8}, {7, 6}, {3600, 2880}, {-3, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(lab->fnCreateTruckOrderTimeCheck(c.seconds), c.seconds) << c.seconds << " without the buff";

    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink has to be back before the test
    // ends. The comparison also demands that nothing else logs between here and the restore.
    const engine::LogSink before = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(lab->fnGetSellStandNpcObjsUpdateTime(), 14400);
    lab->fnRecvServerData(rslt("1", "<MysStore MS2_1=\"1800000000\" MS3_1=\"1800000000\" />").c_str());
    EXPECT_EQ(lab->fnGetSellStandNpcObjsUpdateTime(), 7200);
    engine::setLogSink(before);
    EXPECT_EQ(lines, (std::vector<std::string>{"### fnGetSellStandNpcObjsUpdateTime : 4h ###",
                                               "### fnGetSellStandNpcObjsUpdateTime : 2h ###"}));
    for (const Case& c : cases)
        EXPECT_EQ(lab->fnCreateTruckOrderTimeCheck(c.seconds), c.cut) << c.seconds;
    EXPECT_EQ(outsideApi().CZQLaboratoryData.fnCreateTruckOrderTimeCheck(3), 2);
}

TEST_F(LaboratoryTest, CouponCountsKeepToKindsOneToSix)
{
    // The second argument is a change, not a new total: 2 and then -1 leave 1. Kinds 0 and 7 are
    // dropped without touching a neighbouring count.
    lab->fnUpdateLabCouponCount(3, 2);
    lab->fnUpdateLabCouponCount(3, -1);
    lab->fnUpdateLabCouponCount(7, 1);
    lab->fnUpdateLabCouponCount(0, 1);
    EXPECT_EQ(coupons(), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(lab->fnLabCouponCount(0), 0);
    EXPECT_EQ(lab->fnLabCouponCount(7), 0);
    EXPECT_EQ(lab->fnLabCouponCount(-1), 0);
}

TEST_F(LaboratoryTest, EachTickRefreshesTheTimersOfTheOpenLaboratoryWindows)
{
    // The hooks below capture these locals by reference, so flipping a flag opens or closes a
    // window for the next tick, and the hooks must be unlinked before the locals go.
    bool upgradeOpen = false;
    bool popupOpen = false;
    // Nodes 0 and 1 act as rows of the upgrade window and node 2 as the popup's row, so a refresh
    // sent to the wrong window shows up in the lists.
    std::vector<engine::RefPtr<engine::Node>> nodes{engine::Node::create(), engine::Node::create(),
                                                    engine::Node::create()};
    std::vector<engine::Node*> rowTimers;
    std::vector<engine::Node*> popupTimers;
    int chosen = 0;
    OutsideApi& api = outsideApi();
    api.VAZUpgradeNewWnd.isVisible.link([&] { return upgradeOpen; });
    api.VAZUpgradeNewWnd.getLabScroll.link([&] { return std::vector<engine::Node*>{nodes[0].get(), nodes[1].get()}; });
    api.VAZUpgradeNewWnd.fnChoseTimeShow.link([&] { ++chosen; });
    api.VAZLabScrollItem.fnSetLabTimer.link([&](engine::Node* r) { rowTimers.push_back(r); });
    api.VAZLabPopupWnd.isVisible.link([&] { return popupOpen; });
    api.VAZLabPopupWnd.getScroll.link([&] { return std::vector<engine::Node*>{nodes[2].get()}; });
    api.VAZLabPopupScrollItem.fnSetLabTimer.link([&](engine::Node* r) { popupTimers.push_back(r); });

    tick();
    EXPECT_TRUE(rowTimers.empty());
    EXPECT_TRUE(popupTimers.empty());
    EXPECT_EQ(chosen, 0);
    upgradeOpen = true;
    popupOpen = true;
    rowTimers.clear();
    frames(13); // one 0.3 s tick, not two
    EXPECT_EQ(rowTimers, (std::vector<engine::Node*>{nodes[0].get(), nodes[1].get()}));
    EXPECT_EQ(popupTimers, (std::vector<engine::Node*>{nodes[2].get()}));
    // Once per tick, not once per row: two rows were refreshed and the count is still 1.
    EXPECT_EQ(chosen, 1);

    api.VAZUpgradeNewWnd.isVisible.unlink();
    api.VAZUpgradeNewWnd.getLabScroll.unlink();
    api.VAZUpgradeNewWnd.fnChoseTimeShow.unlink();
    api.VAZLabScrollItem.fnSetLabTimer.unlink();
    api.VAZLabPopupWnd.isVisible.unlink();
    api.VAZLabPopupWnd.getScroll.unlink();
    api.VAZLabPopupScrollItem.fnSetLabTimer.unlink();
}

// --- the singleton -------------------------------------------------------------------------------

TEST_F(LaboratoryTest, TheSingletonHangsOnTheGameLayerAndARemovedOneIsNotReachedAgain)
{
    // The layer is the parent, so taking the node off the layer can end its life without
    // destroyShared being called. The singleton access must notice this.
    EXPECT_EQ(lab->getParent(), layer);
    EXPECT_EQ(CZQLaboratoryData::getShareLocalizaion(), lab);
    lab->fnRecvServerData(rslt("1", "<MysStore MS1_1=\"1800000000\" />").c_str());

    // The layer takes it down with clean-up: the next ask makes a new node on the layer.
    layer->removeChild(lab, true);
    frames(1);
    CZQLaboratoryData* again = CZQLaboratoryData::getShareLocalizaion();
    // From here the test goes through the new pointer, since the removed node may already be
    // freed.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getParent(), layer);
    EXPECT_TRUE(again->getRunning().empty()) << "a fresh node, not the removed one";
    EXPECT_EQ(again->getLabData().size(), 6u);
    EXPECT_FALSE(outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(1));

    // A layer that lets it go without clean-up leaves it behind too.
    again->fnRecvServerData(rslt("1", "<MysStore MS1_1=\"1800000000\" />").c_str());
    layer->removeChild(again, false);
    frames(1);
    CZQLaboratoryData* third = CZQLaboratoryData::getShareLocalizaion();
    EXPECT_EQ(third->getParent(), layer);
    EXPECT_TRUE(third->getRunning().empty());

    third->fnRecvServerData(rslt("1", "<MysStore MS1_1=\"1800000000\" />").c_str());
    CZQLaboratoryData::destroyShared();
    frames(1);
    // The fixture's pointer is renewed because the node it named was removed at the start of this
    // test.
    lab = CZQLaboratoryData::getShareLocalizaion();
    EXPECT_TRUE(lab->getRunning().empty());
    EXPECT_EQ(lab->getParent(), layer);
}

// --- the HUD timer -------------------------------------------------------------------------------

class LabHudTest : public LaboratoryTest {
protected:
    void SetUp() override
    {
        LaboratoryTest::SetUp();
        if (HasFatalFailure())
            return;
        // With the clock held at kNow, a buff ending at kNow + n has exactly n seconds left at
        // every tick, so the texts can be compared to the second.
        CZQTimer::getShareLocalizaion()->fnDetach();
        setClock(kNow);
        group = engine::Node::create();
        // Starts hidden so that a visible group after a tick proves that the tick showed it.
        group->setVisible(false);
        label = new CZQLabelTTFWnd();
        // The new object brings one reference and the RefPtr adds its own; dropping the first
        // leaves the fixture as the holder.
        label->release();
        // The label window draws through its text child.
        engine::LabelTTF* text = engine::LabelTTF::create("", "", 12);
        label->addChild(text, 0, 0);
        label->setLabelTTF(text);
        scene->addChild(group);
        auto& hud = hudApi().CZQHudInfoLayer;
        hud.isVisible.link([this] { return hudShown; });
        hud.getLabGroupImg.link([this] { return group; });
        hud.getLabTimerLB.link([this] { return label.get(); });
    }
    void TearDown() override
    {
        // Unlinked before the group and label go, so no later tick can be handed a dead node.
        auto& hud = hudApi().CZQHudInfoLayer;
        hud.isVisible.unlink();
        hud.getLabGroupImg.unlink();
        hud.getLabTimerLB.unlink();
        // TearDown runs even when SetUp returned early, and then no group was made.
        if (group)
            group->removeFromParentAndCleanup(true);
        label = nullptr;
        LaboratoryTest::TearDown();
    }
    // Builds one store answer with end seconds counted from kNow, so a call replaces all running
    // buffs instead of adding to them. For example {{2, 60}} becomes a single MS2_1 attribute with
    // the value kNow + 60.
    void buffsEnding(const std::vector<std::pair<int, int64_t>>& ends)
    {
        std::string attrs;
        for (const auto& [kind, left] : ends)
            attrs += " MS" + std::to_string(kind) + "_1=\"" + std::to_string(kNow + left) + "\"";
        lab->fnRecvServerData(rslt("1", "<MysStore" + attrs + " />").c_str());
    }

    // Held by the scene after SetUp, whereas the label is not in the scene and lives through its
    // RefPtr.
    engine::Node* group = nullptr;
    engine::RefPtr<CZQLabelTTFWnd> label;
    bool hudShown = true;
};

TEST_F(LabHudTest, TheBuffThatEndsFirstIsShownInTheTextOfItsLargestUnit)
{
    // Each unit takes over at its exact bound with a zero remainder: 86400 is "1 d 0 h" and 86399
    // is "23 h 59 min". What lies below the second unit is cut, not rounded, so the 59 s of the
    // first case vanish.
    struct Case {
        int64_t left;
        const char* shown;
    } cases[] = {
        {2 * 86400 + 3 * 3600 + 59, "2 d 3 h left"},
        {86400, "1 d 0 h left"},
        {86399, "23 h 59 min left"},
        {3600, "1 h 0 min left"},
        {3599, "59 min 59 s left"},
        {60, "1 min 0 s left"},
        {59, "59 s left"},
        {1, "1 s left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A buff ending later does not hide the earlier one.
        buffsEnding({{4, c.left + 7200}, {2, c.left}});
        tick();
        EXPECT_TRUE(group->isVisible());
        EXPECT_EQ(label->getString(), c.shown);
    }
}

TEST_F(LabHudTest, PersianNamesTheSmallerUnitFirst)
{
    // The sample texts stay as they are, so the swap is visible in the numbers alone: 2 days 3
    // hours fills "d" with 3 and "h" with 2.
    layer->setLanguage("Language_fa");
    buffsEnding({{1, 2 * 86400 + 3 * 3600}});
    tick();
    EXPECT_EQ(label->getString(), "3 d 2 h left");
    buffsEnding({{1, 5 * 60 + 7}});
    tick();
    EXPECT_EQ(label->getString(), "7 min 5 s left");
}

TEST_F(LabHudTest, TheGroupHidesWithoutABuffOnAFriendsMapAndStaysAloneWhileTheHudIsHidden)
{
    buffsEnding({{1, 100}});
    tick();
    ASSERT_TRUE(group->isVisible());
    layer->setisFriendMap(true);
    tick();
    EXPECT_FALSE(group->isVisible());
    layer->setisFriendMap(false);
    tick();
    EXPECT_TRUE(group->isVisible());

    // A hidden HUD is left as it is.
    hudShown = false;
    // The buffs are gone now, yet the group stays visible until the HUD is shown again and a tick
    // can hide it.
    lab->fnRecvServerData(rslt("1", "<MysStore />").c_str());
    tick();
    EXPECT_TRUE(group->isVisible());
    hudShown = true;
    tick();
    EXPECT_FALSE(group->isVisible());
}

TEST_F(LabHudTest, ATimeTextThatAsksForOtherArgumentsIsNotFormatted)
{
    // Text 6 serves the seconds and would be given one number, but it asks for a string and a %n,
    // which would read and write through bad pointers. Such a text must leave the label untouched
    // while the group still shows. Text 42 asks for two numbers and is filled as usual.
    writeEnciphered("Data/Language_en.csv", "Index,Text\n6,%s left %n\n42,%d min %d s\n");
    // The texts are held by their own singleton, so it is made again to read the file just
    // written.
    CZQLocalizaion::DeleteShareLocalizaion();
    CZQLocalizaion::getShareLocalizaion();
    label->setString("before");
    buffsEnding({{1, 30}});
    tick();
    EXPECT_TRUE(group->isVisible());
    EXPECT_EQ(label->getString(), "before");
    buffsEnding({{1, 90}});
    tick();
    EXPECT_EQ(label->getString(), "1 min 30 s");
}

// --- the start commands ----------------------------------------------------------------------

class LabStartTest : public LaboratoryTest {
protected:
    void SetUp() override
    {
        LaboratoryTest::SetUp();
        if (HasFatalFailure())
            return;
        // The coupon counts and the running kind 1 from this answer are the starting point for the
        // numbers expected in the start tests.
        readStore();
        auto& wnd = outsideApi().VAZUpgradeNewWnd;
        wnd.isVisible.link([] { return true; });
        wnd.getLabScroll.link([this] { return std::vector<engine::Node*>{rowNode.get()}; });
        wnd.fnLabUIBtnSetting.link([this](const tagLABORATORYDATA* r) { buttonRows.push_back(r); });
        outsideApi().VAZLabScrollItem.fnCouponCountUpdate.link([this](engine::Node*) { ++couponRefreshes; });
        auto& shop = shopApi().CSNGNewMagicShopWnd;
        // The count depends on the card, so the report shows which card was asked for, and any
        // mode other than 3 gives -1 and spoils the expected text.
        shop.fnGetCardCount.link([](int card, int mode) { return mode == 3 ? card + 10 : -1; });
        shop.fnCalculCardCount.link(
            [this](int card, int mode, int count) { spent.push_back({card, mode, count}); });
    }
    void TearDown() override
    {
        auto& wnd = outsideApi().VAZUpgradeNewWnd;
        wnd.isVisible.unlink();
        wnd.getLabScroll.unlink();
        wnd.fnLabUIBtnSetting.unlink();
        outsideApi().VAZLabScrollItem.fnCouponCountUpdate.unlink();
        shopApi().CSNGNewMagicShopWnd.fnGetCardCount.unlink();
        shopApi().CSNGNewMagicShopWnd.fnCalculCardCount.unlink();
        LaboratoryTest::TearDown();
    }
    const testserver::XmlRecord heldLab() const
    {
        // Returns a copy because the cafe state read here ends with the function; an unknown cafe
        // gives an empty record.
        const auto held = server.cafeState(kCafe);
        return held ? held->lab : testserver::XmlRecord{};
    }

    // The one row of the window's list, so each pass over the rows adds exactly one to
    // couponRefreshes.
    engine::RefPtr<engine::Node> rowNode{engine::Node::create()};
    std::vector<const tagLABORATORYDATA*> buttonRows;
    int couponRefreshes = 0;
    std::vector<std::tuple<int, int, int>> spent;
};

TEST_F(LabStartTest, ACouponStartRunsTheBuffAndSpendsOneCoupon)
{
    lab->reset_lab_buff_coupon(row(2));
    // The row is pending as soon as the command is given, before any frame runs, and is cleared
    // when the answer has been handled.
    EXPECT_EQ(lab->getPendingLabData(), row(2));
    ASSERT_TRUE(answered(kCoupon, 1));
    EXPECT_EQ(lastP(kCoupon), "1001,2");
    EXPECT_EQ(lab->getPendingLabData(), nullptr);
    ASSERT_NE(lab->fnGetApplyLabInfo(2), nullptr);
    EXPECT_EQ(lab->fnGetApplyLabInfo(2)->endTime, kNow + 7200);
    EXPECT_EQ(lab->fnLabCouponCount(2), 0);
    // CCB is the count before the start and CCA the count after it: the single coupon of kind 2
    // goes from 1 to 0.
    EXPECT_TRUE(logged("CCB:1 CCA:0 Lab:2"));
    EXPECT_EQ(buttonRows, (std::vector<const tagLABORATORYDATA*>{row(2)}));
    EXPECT_EQ(couponRefreshes, 1);
    // The server keeps the same.
    EXPECT_EQ(heldLab().number("MS2_2"), 0);
    EXPECT_EQ(heldLab().number("MS2_1"), logintest::kNow + 7200);

    // A running kind is not sent again.
    lab->reset_lab_buff_coupon(row(2));
    // Gives a wrongly sent command the time to arrive, so that the unchanged count means
    // something.
    settle();
    EXPECT_EQ(sent(kCoupon), 1u);
    EXPECT_EQ(lab->getPendingLabData(), nullptr);
}

TEST_F(LabStartTest, TheSpeedyKindTakesTheUseTimeOfTheAnswer)
{
    // A value unlike the answer's, so that finding kNow afterwards proves it was written.
    record()->setSpeedyUseTime(5);
    lab->reset_lab_buff_coupon(row(5));
    ASSERT_TRUE(answered(kCoupon, 1));
    EXPECT_EQ(record()->getSpeedyUseTime(), kNow);
    EXPECT_TRUE(logged("CCB:1 CCA:0 Lab:5"));
}

TEST_F(LabStartTest, ACardStartSpendsEveryNeedAndReportsTheCardsHeld)
{
    lab->reset_lab_buff_card(row(4));
    ASSERT_TRUE(answered(kCard, 1));
    EXPECT_EQ(lastP(kCard), "1001,4");
    ASSERT_NE(lab->fnGetApplyLabInfo(4), nullptr);
    EXPECT_EQ(lab->fnGetApplyLabInfo(4)->endTime, kNow + 14400);
    EXPECT_EQ(lab->fnLabCouponCount(4), 3) << "cards leave the coupons alone";
    // The shop takes card numbers from zero and changes as negative counts: the need of four cards
    // number 6 becomes card 5, mode 3, -4. The report keeps the table's number, and its C is the
    // stub's count, here 5 + 10 = 15.
    EXPECT_EQ(spent, (std::vector<std::tuple<int, int, int>>{{5, 3, -4}, {6, 3, -1}, {7, 3, -1}, {1, 3, -1}}));
    EXPECT_TRUE(logged("V:6 Use:4 C:15#V:7 Use:1 C:16#V:8 Use:1 C:17#V:2 Use:1 C:11 Lab:4"));
    EXPECT_EQ(buttonRows.size(), 1u);
    EXPECT_EQ(couponRefreshes, 1);
}

TEST_F(LabStartTest, AFailedStartChangesNothingAndTheNextStartWorks)
{
    struct Case {
        const char* what;
        bool card;
        int kind;
        std::optional<std::string> answer; // none: the server's own refusal
        bool drop;
        int message;                        // 0: no box
    } cases[] = {
        {"Result 0", false, 4, rslt("0"), false, 0},
        {"Result -2", false, 4, rslt("-2"), false, 0},
        {"no coupon (-3, the server's)", false, 3, std::nullopt, false, 3721},
        {"too few cards (-4, the server's)", true, 6, std::nullopt, false, 3722},
        {"already running (-6)", false, 4, rslt("-6"), false, 3723},
        {"a dropped transfer", true, 4, rslt("1"), true, 0},
    };
    // Taken once before all cases, so a change left by any failed start also fails the cases after
    // it.
    const auto before = running();
    const auto held = coupons();
    // Answers are counted per command over the whole test, so coupon and card starts need separate
    // counters.
    std::size_t coupon = 0;
    std::size_t card = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* key = c.card ? kCard : kCoupon;
        // Without a queued answer the server judges the request itself, as for kind 3, which has
        // no coupon.
        if (c.answer)
            server.queueAnswer(key, *c.answer);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        if (c.card)
            lab->reset_lab_buff_card(row(c.kind));
        else
            lab->reset_lab_buff_coupon(row(c.kind));
        ASSERT_TRUE(answered(key, c.card ? ++card : ++coupon));
        // A fault left in place could also break the next case's transfer.
        server.clearFaults();
        frames(2);
        EXPECT_EQ(lab->getPendingLabData(), nullptr);
        EXPECT_EQ(running(), before);
        EXPECT_EQ(coupons(), held);
        EXPECT_TRUE(spent.empty());
        EXPECT_TRUE(buttonRows.empty());
        if (c.message) {
            EXPECT_TRUE(boxShows(text(c.message)));
            EXPECT_TRUE(boxShows(text(133)));
            // The qualified call skips any override in the box's class and just hides the node. A
            // box left visible would fail the next case that expects none.
            box()->engine::Node::setVisible(false);
        } else {
            EXPECT_FALSE(box()->isVisible());
        }
    }
    EXPECT_EQ(couponRefreshes, 0);
    EXPECT_FALSE(logged("Lab:"));

    // Shows that no failure left the start blocked; the three coupons of kind 4 are still whole,
    // and one is spent now.
    lab->reset_lab_buff_coupon(row(4));
    ASSERT_TRUE(answered(kCoupon, ++coupon));
    EXPECT_NE(lab->fnGetApplyLabInfo(4), nullptr);
    EXPECT_EQ(lab->fnLabCouponCount(4), 2);
    EXPECT_TRUE(logged("CCB:3 CCA:2 Lab:4"));
}

TEST_F(LabStartTest, NothingIsSentWithoutARowOrWhileAStartIsInFlight)
{
    lab->reset_lab_buff_coupon(nullptr);
    lab->reset_lab_buff_card(nullptr);
    settle();
    EXPECT_EQ(sent(kCoupon) + sent(kCard), 0u);

    // The gate refuses the second while the first is in flight.
    lab->reset_lab_buff_coupon(row(4));
    // Coupon and card starts share one gate, although they are different commands for different
    // kinds. The refused start is dropped, not kept for later, so kind 5 is still idle after the
    // first answer.
    lab->reset_lab_buff_card(row(5));
    ASSERT_TRUE(answered(kCoupon, 1));
    EXPECT_EQ(sent(kCard), 0u);
    EXPECT_NE(lab->fnGetApplyLabInfo(4), nullptr);
    EXPECT_EQ(lab->fnGetApplyLabInfo(5), nullptr);
}

} // namespace
