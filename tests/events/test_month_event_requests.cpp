// The monthly event's requests against the local game server over real HTTP: the ranking's
// parameters by rank, the point reward that is not sent once every reward is taken, and the
// HUD's state request whose answer replaces the client's copy.
#include "app/LoginFixture.h"

#include "events/CZQMonthEventAdmin.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace {

constexpr long kCafe = 4242;

class MonthRequestsTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(10);
        user->setUserData(record);
        record->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        admin = CZQMonthEventAdmin::getShareLocalizaion();
        const std::string start = std::to_string(kStart), end = std::to_string(kStart + 10000);
        const std::string line = start + "," + end + "," + end;
        admin->get_monthly_event_info_XML(("<RSLT Result=\"1\"><MP D=\"" + line + ",1,100,2,0,0,0,5,1,0,0\" />"
                                           "<MM D=\"" + line + ",1,1,0,3,2,0,0,0,5,5,0,0,0,0,0,0,0\" /></RSLT>")
                                              .c_str());
    }
    // The cafe's state with `received` point rewards taken.
    void applyState(int received)
    {
        admin->fnGetCafeMonthlyEvent_XML(("<RSLT Result=\"1\"><DEvent F=\"1\" CTS=\"" + std::to_string(kStart) +
                                          "\" CTE=\"" + std::to_string(kStart + 10000) + "\" SC=\"500\" PRC=\"" +
                                          std::to_string(received) + "\" M1=\"1\" C1=\"0\" /></RSLT>")
                                             .c_str());
        ASSERT_NE(admin->getCurrentEvent(), nullptr);
    }

    static constexpr uint32_t kStart = 1699990000;
    CSNGUser* user = nullptr;
    CZQMonthEventAdmin* admin = nullptr;
};

TEST_F(MonthRequestsTest, TheRankingAsksItsPageByRank)
{
    struct Case {
        int type;
        int rank;
        std::string p;
    } cases[] = {
        {.type = 1, .rank = 100, .p = std::to_string(kCafe) + ",0,0,0"},
        {.type = 1, .rank = 250, .p = std::to_string(kCafe) + ",150,250,0"},
        {.type = 0, .rank = 250, .p = std::to_string(kCafe) + ",0,0,0"},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        admin->fnGetRankForMonthlyEvent(c.type, c.rank);
        ASSERT_TRUE(answered("ranking/get_rank_for_monthly_event", ++n));
        EXPECT_EQ(server.requestsFor("ranking/get_rank_for_monthly_event").back().P, c.p);
    }
}

TEST_F(MonthRequestsTest, APointRewardIsAskedOnlyWhileOneIsLeft)
{
    applyState(1);
    admin->fnRewardCafeMonthlyPevent(nullptr, nullptr);
    frames(40);
    EXPECT_TRUE(server.requestsFor("event/reward_cafe_monthly_event2").empty()) << "the only reward is taken";

    applyState(0);
    server.setAnswer("event/reward_cafe_monthly_event2", "<RSLT Result=\"1\" timestamp=\"1700000000\"> </RSLT>");
    admin->fnRewardCafeMonthlyPevent(nullptr, nullptr);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event2"));
    EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event2")[0].P, std::to_string(kCafe) + ",1");
    EXPECT_EQ(admin->getReceived(), 1u);
    EXPECT_TRUE(admin->getCurrentEvent()->pointRewards[0]->received);
}

TEST_F(MonthRequestsTest, ARefusedMissionRewardLeavesTheMissionAndReloadsTheState)
{
    applyState(0);
    server.setAnswer("event/reward_cafe_monthly_event", "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>");
    admin->fnRewardCafeMonthlyEvent(1, nullptr, nullptr);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event"));
    EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event")[0].P, std::to_string(kCafe) + ",1");
    ASSERT_TRUE(answered("event/get_cafe_monthly_event"));
    ASSERT_NE(admin->fnGetMissionData(0), nullptr);
    EXPECT_FALSE(admin->fnGetMissionData(0)->rewarded);
}

} // namespace
