// The cafe's state in the current event: the copy kept at login, the positions of the shown
// missions, the missions passed before them, and the rank reward the server announced.
#include "MonthEventFixture.h"

#include <rapidxml/rapidxml.hpp>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "player/CSNGObjectInfo.h"
#include "data/CsvReader.h"
#include "events/EventsApi.h"
#include "net/SettingsKeys.h"
#include "quests/QuestsApi.h"

namespace monthtest {
namespace {

// Feeds the event manager hand-written definitions and state strings and checks what it then
// exposes. Definitions go in first, and the state follows, either from the login copy that the
// linked getter returns out of `loginInfo` or through `load` in one go. SetUp also replaces the
// calls that open the event window and the rank popup with recorders, so a test can tell from
// `opened` and `rankPopups` whether a window would have appeared. These links capture the fixture
// itself, so TearDown removes them before the base fixture is torn down.
class MonthStateTest : public MonthEventTest {
protected:
    void SetUp() override
    {
        MonthEventTest::SetUp();
        // The getter reads `loginInfo` when it is called, so a test can fill the string after
        // SetUp as long as it does so before fnGetCafeMonthlyEvent.
        appApi().CZQGameLayer.getget_event_login_info.link([this] { return loginInfo; });
        eventsApi().VAZMonthEventWnd.setShow_MonthlyEvent.link([this](bool, int tab) { opened.push_back(tab); });
        questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventRankRewardWnd.link(
            [this](bool, const tagRANKREWARDDATA* band, int rank) { rankPopups.push_back({band->highRank, rank}); });
    }
    void TearDown() override
    {
        appApi().CZQGameLayer.getget_event_login_info.unlink();
        eventsApi().VAZMonthEventWnd.setShow_MonthlyEvent.unlink();
        questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventRankRewardWnd.unlink();
        MonthEventTest::TearDown();
    }

    // Point rewards 1 and 2 need 100 and 300 points. Mission 10 has the goal 50 and serves as the
    // total mission, while missions 1 to 5 each have the goal 5.
    const std::string definitions = mp(1, 100, 1) + mp(2, 300, 1) + mm(10, 2, "0", 50) + mm(1, 9, "0", 5) +
                                    mm(2, 9, "0", 5) + mm(3, 9, "0", 5) + mm(4, 9, "0", 5) + mm(5, 9, "0", 5);
    // 150 points, one reward taken, two gold resets. M0 is the total mission at progress 7; M1 to
    // M3 show missions 3, 4 and 5, each with its progress C and its rewarded flag R. Mission 5
    // carries no R3 and so reads as not rewarded.
    const std::string state = dEvent(1, "SC=\"150\" PRC=\"1\" GC=\"2\" M0=\"10\" C0=\"7\" M1=\"3\" C1=\"1\" R1=\"0\" "
                                        "M2=\"4\" C2=\"5\" R2=\"1\" M3=\"5\" C3=\"0\"");
    std::string loginInfo;
    std::vector<int> opened;
    std::vector<std::pair<int, int>> rankPopups;  // band's high rank, rank
};

TEST_F(MonthStateTest, TheLoginCopyAppliesWithoutOpeningTheWindow)
{
    admin->get_monthly_event_info_XML(rslt(definitions).c_str());
    // An empty element for another event stands in front, so the state has to be picked out of EV2
    // and not simply from the first child.
    loginInfo = rslt("<EV1 />"
                     "<EV2>" + state + "</EV2>");
    admin->fnGetCafeMonthlyEvent(true, 0);
    ASSERT_NE(admin->getCurrentEvent(), nullptr);
    EXPECT_EQ(admin->getCurrentEvent()->start, kStart);
    EXPECT_EQ(admin->getPoints(), 150);
    EXPECT_EQ(admin->getReceived(), 1u);
    EXPECT_EQ(admin->getGoldResets(), 2);
    // The received count marks rewards from the front: a count of 1 covers index 0 and leaves
    // index 1 open.
    EXPECT_TRUE(admin->getCurrentEvent()->pointRewards[0]->received);
    EXPECT_FALSE(admin->getCurrentEvent()->pointRewards[1]->received);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(admin->fnGetEventState(), 0);
    EXPECT_EQ(admin->fnCurrentEventTimer(), static_cast<int>(kEnd - kNow));
}

TEST_F(MonthStateTest, OnlyTheEventBuildingOfItsOwnKindWearsTheEventOverlay)
{
    struct Case {
        const char* what;
        int type, subtype;
        bool friendMap;
        bool marked;
    } cases[] = {
        {"the event building", 42, 12, false, true},
        {"another system building under that id", 42, 11, false, false},
        {"the event building seen in a friend's cafe", 42, 12, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The RefPtr keeps its own reference, so the one that came with `new` is given back and
        // the object ends with this round.
        engine::RefPtr<CSNGObjectInfo> building(new CSNGObjectInfo());
        building->release();
        building->setObjType(c.type);
        building->setObjSubType(c.subtype);
        std::vector<std::pair<int, int>> effects;
        // These links hold references to this round's locals. Each round links them again before
        // anything is loaded, and they are unlinked after the loop because TearDown does not cover
        // them.
        cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId.link(
            [&](int id) { return id == -1013 ? building.get() : nullptr; });
        cafeApi().CSNGCatInnerObjMgr.setObjEffect.link([&](int id, int effect) { effects.push_back({id, effect}); });
        appApi().CZQGameLayer.getisFriendMap.link([&] { return c.friendMap; });
        admin->get_monthly_event_info_XML(rslt(definitions).c_str());
        loginInfo = rslt("<EV2>" + state + "</EV2>");
        admin->fnGetCafeMonthlyEvent(true, 0);
        using Effects = std::vector<std::pair<int, int>>;
        // Comparing the whole list also catches a second call or an effect set on some other
        // object.
        const Effects expected = c.marked ? Effects{{-1013, 17}} : Effects{};
        EXPECT_EQ(effects, expected);
    }
    cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId.unlink();
    cafeApi().CSNGCatInnerObjMgr.setObjEffect.unlink();
    appApi().CZQGameLayer.getisFriendMap.unlink();
}

TEST_F(MonthStateTest, NothingLoadsAtLevel6)
{
    // The same definitions and login copy produce an event in the login test, so the level alone
    // accounts for the null event here.
    level = 6;
    admin->get_monthly_event_info_XML(rslt(definitions).c_str());
    loginInfo = rslt("<EV2>" + state + "</EV2>");
    admin->fnGetCafeMonthlyEvent(true, 0);
    EXPECT_EQ(admin->getCurrentEvent(), nullptr);
    EXPECT_EQ(admin->fnShowMissionCount(), 0);
}

TEST_F(MonthStateTest, PositionZeroIsTheTotalMissionAndEarlierMissionsCountAsRewarded)
{
    load(definitions, state);
    ASSERT_NE(admin->getTotalMission(), nullptr);
    EXPECT_EQ(admin->getTotalMission()->id, 10);
    EXPECT_EQ(admin->getTotalMission()->current, 7);
    ASSERT_NE(admin->fnGetMissionData(0), nullptr);
    // Row numbers are one behind the server's positions: fnGetMissionData(0) is M1, since M0 is
    // reached through getTotalMission.
    EXPECT_EQ(admin->fnGetMissionData(0)->id, 3);
    EXPECT_EQ(admin->fnGetMissionData(1)->id, 4);
    EXPECT_TRUE(admin->fnGetMissionData(1)->rewarded);
    EXPECT_EQ(admin->fnGetMissionData(2)->id, 5);
    const tagMONTHEVENTDATA& e = *admin->getCurrentEvent();
    // The state never mentions missions 1 and 2. They count as rewarded because they come before
    // mission 3, the first one shown.
    EXPECT_TRUE(e.findMission(1)->rewarded);
    EXPECT_TRUE(e.findMission(2)->rewarded);
    EXPECT_FALSE(e.findMission(3)->rewarded) << "a shown mission keeps the server's flag";
    EXPECT_FALSE(e.findMission(5)->rewarded);
    EXPECT_FALSE(e.findMission(10)->rewarded) << "the total mission is not before the shown ones";
    // Nothing else is due either: missions 3 and 5 stand at 1 and 0 of 5, the total at 7 of 50,
    // and 150 points do not reach the open reward at 300.
    EXPECT_EQ(admin->fnUIOpen(), 0) << "mission 4 is done but rewarded";
}

TEST_F(MonthStateTest, AStateForAnUnknownEventChangesNothing)
{
    load(definitions, state);
    // The start time 42 does not match the loaded event, and the score 999 would show up in
    // getPoints if the state were applied anyway.
    const std::string other = "<DEvent F=\"1\" CTS=\"42\" CTE=\"99\" CTA=\"100\" SC=\"999\" PRC=\"0\" />";
    admin->fnGetCafeMonthlyEvent_XML(rslt(other).c_str());
    EXPECT_EQ(admin->getCurrentEvent()->start, kStart);
    EXPECT_EQ(admin->getPoints(), 150);
}

TEST_F(MonthStateTest, AMissionOverrideReplacesItsDefinition)
{
    // Mission 3 is defined with kind 9 and goal 5. After the leading x, RC1 gives kind 1,
    // condition 24 and goal 6, and its last two fields are the amount 70 and the reward points 15.
    load(definitions, dEvent(1, "SC=\"0\" PRC=\"0\" M1=\"3\" C1=\"0\" RC1=\"x,1,24,6,2,1,2,3,70,15\""));
    const tagMONTHEVENTMISSION* m = admin->fnGetMissionData(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, 1);
    EXPECT_EQ(m->condition, 24);
    EXPECT_EQ(m->goal, 6);
    EXPECT_EQ(m->amount, 70);
    EXPECT_EQ(m->rewardPoint, 15);
}

TEST_F(MonthStateTest, AStoredRankOpensItsBandsPopupOnceAndTheKeyGoesBackTo0)
{
    CsvReader bands;
    ASSERT_TRUE(bands.CSVRead("high_rank,low_rank,reward\n1,1,1#4#0#0#0\n2,10,1#4#0#0#0\n11,50,1#4#0#0#0\n"));
    admin->readRankTable(bands);
    rapidxml::xml_document<char> doc;
    // rapidxml parses in place and its nodes point into the buffer, so the text must be a writable
    // array that outlives the use of the nodes.
    char text[] = "<RR RK=\"12\" />";
    doc.parse<0>(text);
    admin->fnMonthlyRankRewardShow(doc.first_node("RR"));
    EXPECT_EQ(readSetting(settings_keys::kMonthlyRank), 12);
    EXPECT_TRUE(rankPopups.empty()) << "the popup waits for the next state";

    // Rank 12 falls in the band 11 to 50, so the popup gets that band's high rank 11 along with
    // the rank itself. Resetting the key to 0 is what keeps the second check silent.
    admin->rankRewardCheck();
    EXPECT_EQ(rankPopups, (std::vector<std::pair<int, int>>{{11, 12}}));
    EXPECT_EQ(readSetting(settings_keys::kMonthlyRank), 0);
    admin->rankRewardCheck();
    EXPECT_EQ(rankPopups.size(), 1u);

    char outside[] = "<RR RK=\"51\" />";
    doc.parse<0>(outside);
    admin->fnMonthlyRankRewardShow(doc.first_node("RR"));
    EXPECT_EQ(readSetting(settings_keys::kMonthlyRank), 0) << "a rank no band holds is not kept";
}

} // namespace
} // namespace monthtest
