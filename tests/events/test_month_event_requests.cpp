// The monthly event's requests against the local game server over real HTTP: the ranking's
// parameters by rank, the point reward that is not sent once every reward is taken, and the
// HUD's state request whose answer replaces the client's copy.
#include "app/LoginFixture.h"

#include <functional>

#include "data/CsvReader.h"
#include "engine/core/Selectors.h"
#include "events/EventsApi.h"

#include "events/CZQMonthEventAdmin.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace {

constexpr long kCafe = 4242;

// Adds a level 10 player with a cafe to the login fixture and lists one event with a single point
// reward and a single mission. The event is known after SetUp but becomes current only through
// applyState, so a test that needs it has to call that first.
class MonthRequestsTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, and the lines below
        // would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(10);
        user->setUserData(record);
        // Gives up the creator's reference, which must come after the user has been handed the
        // record.
        record->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        admin = CZQMonthEventAdmin::getShareLocalizaion();
        const std::string start = std::to_string(kStart), end = std::to_string(kStart + 10000);
        // The end stands in the third place too, so the aggregation time is the same as the
        // event's end.
        const std::string line = start + "," + end + "," + end;
        // The reward line is number 1, threshold 100, event type 2. Being the only one, it makes a
        // received count of 1 mean that every reward is taken.
        admin->get_monthly_event_info_XML(("<RSLT Result=\"1\"><MP D=\"" + line + ",1,100,2,0,0,0,5,1,0,0\" />"
                                           "<MM D=\"" + line + ",1,1,0,3,2,0,0,0,5,5,0,0,0,0,0,0,0\" /></RSLT>")
                                              .c_str());
    }
    // The cafe's state with `received` point rewards taken.
    void applyState(int received)
    {
        // With 500 points the threshold of 100 is well passed, so whether a reward can be asked
        // for depends on the received count alone.
        admin->fnGetCafeMonthlyEvent_XML(("<RSLT Result=\"1\"><DEvent F=\"1\" CTS=\"" + std::to_string(kStart) +
                                          "\" CTE=\"" + std::to_string(kStart + 10000) + "\" SC=\"500\" PRC=\"" +
                                          std::to_string(received) + "\" M1=\"1\" C1=\"0\" /></RSLT>")
                                             .c_str());
        ASSERT_NE(admin->getCurrentEvent(), nullptr);
    }

    // The timestamp in the answers below, 1700000000, is kStart + 10000 and so equals the event's
    // end.
    static constexpr uint32_t kStart = 1699990000;
    CSNGUser* user = nullptr;
    CZQMonthEventAdmin* admin = nullptr;
};

TEST_F(MonthRequestsTest, TheRankingAsksItsPageByRank)
{
    // Up to rank 100 the request has no range. For rank 250 it asks from 250 - 100 = 150 to 250,
    // and type 0 sends zeros whatever the rank is.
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
        // The server keeps earlier requests, so each round waits for one more than the last and
        // then reads the newest.
        ASSERT_TRUE(answered("ranking/get_rank_for_monthly_event", ++n));
        EXPECT_EQ(server.requestsFor("ranking/get_rank_for_monthly_event").back().P, c.p);
    }
}

TEST_F(MonthRequestsTest, APointRewardIsAskedOnlyWhileOneIsLeft)
{
    applyState(1);
    admin->fnRewardCafeMonthlyPevent(nullptr, nullptr);
    // A request that is not sent cannot be waited for, so a number of frames runs to let a wrongly
    // sent one arrive.
    frames(40);
    EXPECT_TRUE(server.requestsFor("event/reward_cafe_monthly_event2").empty()) << "the only reward is taken";

    applyState(0);
    server.setAnswer("event/reward_cafe_monthly_event2", "<RSLT Result=\"1\" timestamp=\"1700000000\"> </RSLT>");
    admin->fnRewardCafeMonthlyPevent(nullptr, nullptr);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event2"));
    // The second parameter is the number of the reward asked for, one more than the 0 already
    // received.
    EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event2")[0].P, std::to_string(kCafe) + ",1");
    // The answer holds no state, so the manager must raise its own count and flag the reward
    // itself.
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
    // The refusal makes the manager ask for the state again, and the mission is judged only after
    // that answer has come.
    ASSERT_TRUE(answered("event/get_cafe_monthly_event"));
    ASSERT_NE(admin->fnGetMissionData(0), nullptr);
    EXPECT_FALSE(admin->fnGetMissionData(0)->rewarded);
}

// A window of the event: counts the callbacks the manager runs once an action went through.
class WindowProbe : public engine::Ref {
public:
    void moveOn() { ++calls; }
    int calls = 0;
};

// Every event command lost on the way or refused keeps the window's callback from running and the
// state as it was; the same action tried again goes through and runs it once.
TEST_F(MonthRequestsTest, ALostOrRefusedEventCommandRunsNoCallbackAndTheRetryGoesThrough)
{
    const std::string kept = std::to_string(kStart + 100);
    // Used both as the server's answer and as direct input in every round. It fills the first slot
    // with a start time, TS1, which the time reset has to set to 0 and a failed reset has to
    // leave.
    const std::string state =
        "<RSLT Result=\"1\" timestamp=\"1700000000\"><DEvent F=\"2\" CTS=\"" + std::to_string(kStart) +
                         "\" CTE=\"" + std::to_string(kStart + 10000) + "\" SC=\"500\" PRC=\"0\" M1=\"1\" C1=\"0\" " +
                         "M21=\"3\" C21=\"1\" TS1=\"" + kept + "\" RC21=\"x_5_0_10\" /></RSLT>";
    server.setAnswer("event/get_cafe_monthly_event", state);
    const std::string done = "<RSLT Result=\"1\" timestamp=\"1700000000\"> </RSLT>";
    bool windowShown = true;
    std::vector<int> opened, ranks;
    auto& window = eventsApi().VAZMonthEventType2Wnd;
    // Reads the local variable by reference, so a case can hide the window just before it acts.
    window.isVisible.link([&] { return windowShown; });
    window.setShow_MonthlyEventType2.link([&](bool, int tab) { opened.push_back(tab); });
    window.fnGetMonthlyEventRank_XML.link([&](int type, const std::string&) { ranks.push_back(type); });
    WindowProbe probe;
    const auto moveOn = engine::callfunc_selector(&WindowProbe::moveOn);
    int mileageResets = 0;
    window.fnResetMileagePoint.link([&] { ++mileageResets; });
    CsvReader mileage;
    // One row with Index 2, the item that the purchase case asks for.
    ASSERT_TRUE(mileage.CSVRead("Index,gType,Type,SubType,Frame,Count,Price,SortIndex,Sprite,Category,SizeFit\n"
                                "2,4,0,0,0,10,100,2,,1,0\n"));
    admin->readMileageTable(mileage);

    // One command: act sends it, kept checks that a failure changed nothing, and done checks the
    // effect of the retry. The reloads flag says that the command is followed by a state request,
    // after failure and success alike.
    struct Case {
        const char* key;
        std::function<void()> act, kept, done;
        bool reloads;
    };
    const Case cases[] = {
        {"event/get_cafe_monthly_event",
         [&] {
             // The window has to start hidden, because the expected effect is that it opens at tab
             // 2. The loop sets it visible again for the next round.
             windowShown = false;
             admin->fnGetCafeMonthlyEvent(false, 2);
         },
         [&] { EXPECT_TRUE(opened.empty()); }, [&] { EXPECT_EQ(opened, std::vector<int>{2}); }, false},
        {"event/reward_cafe_monthly_event", [&] { admin->fnRewardCafeMonthlyEvent(1, &probe, moveOn); },
         [&] { EXPECT_EQ(probe.calls, 0); }, [&] { EXPECT_EQ(probe.calls, 1); }, true},
        {"event/reward_cafe_monthly_normal_event", [&] { admin->fnRewardCafeMonthlyEventType2(1, &probe, moveOn); },
         [&] { EXPECT_EQ(probe.calls, 0); }, [&] { EXPECT_EQ(probe.calls, 1); }, true},
        {"event/reset_monthly_normal_event_with_gold", [&] { admin->fnResetMonthlyNomalEventType2(1, &probe, moveOn); },
         [&] { EXPECT_EQ(probe.calls, 0); }, [&] { EXPECT_EQ(probe.calls, 1); }, true},
        {"event/reset_time_cafe_monthly_normal_event", [&] { admin->fnResetTimeMonthlyEventType2Nomal(1); },
         [&] { EXPECT_EQ(admin->slot(0).start, kStart + 100); }, [&] { EXPECT_EQ(admin->slot(0).start, 0u); }, false},
        {"event/reward_cafe_monthly_event2", [&] { admin->fnRewardCafeMonthlyPevent(&probe, moveOn); },
         [&] {
             // Both the callback and the received count are checked, since the manager changes
             // that count itself without reading the state again.
             EXPECT_EQ(probe.calls, 0);
             EXPECT_EQ(admin->getReceived(), 0u);
         },
         [&] {
             EXPECT_EQ(probe.calls, 1);
             EXPECT_EQ(admin->getReceived(), 1u);
         },
         false},
        {"bill/buy_landmark_with_maileage", [&] { admin->fnBuyLandMarkWithMaileage(2); },
         [&] { EXPECT_EQ(mileageResets, 0); }, [&] { EXPECT_EQ(mileageResets, 1); }, false},
        {"ranking/get_rank_for_monthly_event", [&] { admin->fnGetRankForMonthlyEvent(1, 50); },
         [&] { EXPECT_TRUE(ranks.empty()); }, [&] { EXPECT_EQ(ranks, std::vector<int>{1}); }, false},
    };
    for (const Case& c : cases) {
        // The two ways to fail take different paths: a lost request gets no answer at all, a
        // refused one gets an answer with Result -1.
        for (const bool lost : {true, false}) {
            SCOPED_TRACE(std::string(c.key) + (lost ? " lost" : " refused"));
            // The state the event windows show, read anew by every reload.
            admin->fnGetCafeMonthlyEvent_XML(state.c_str());
            ASSERT_EQ(admin->slot(0).start, kStart + 100);
            probe.calls = 0;
            opened.clear();
            ranks.clear();
            mileageResets = 0;
            windowShown = true;
            // The state request must keep its full answer. The bare one has no DEvent in it, and
            // later reloads depend on getting the event back.
            if (std::string(c.key) != "event/get_cafe_monthly_event")
                server.setAnswer(c.key, done);
            // Requests pile up over all rounds, so the waits below count from here and not from
            // zero.
            const std::size_t before = server.requestsFor(c.key).size();
            const std::size_t reloads = server.requestsFor("event/get_cafe_monthly_event").size();
            // The failure is meant for the next request only. The standing answer set above then
            // serves the retry.
            if (lost)
                server.setFault(c.key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(c.key, "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>");
            c.act();
            ASSERT_TRUE(answered(c.key, before + 1));
            // The reload is awaited before anything is checked; a late one could otherwise arrive
            // during the retry and be taken for its own.
            if (c.reloads) {
                ASSERT_TRUE(answered("event/get_cafe_monthly_event", reloads + 1));
            }
            // A message box is not expected for every command, so it is answered only if one is
            // up, before the retry starts.
            if (box()->isVisible())
                answerBox(true);
            c.kept();

            // The very same action again, with nothing set up anew, which shows that the failure
            // left no pending state that blocks it.
            c.act();
            ASSERT_TRUE(answered(c.key, before + 2));
            if (c.reloads) {
                // Two reloads since the count was taken: one after the failure and one after the
                // success.
                ASSERT_TRUE(answered("event/get_cafe_monthly_event", reloads + 2));
            }
            if (box()->isVisible())
                answerBox(true);
            c.done();
        }
    }
}

} // namespace
