/*
 * Checks the landmark favours of the favour admin: reading the counts and lists, doing a favour at
 * a friend's cafe and collecting the favours received. Some tests feed answer texts straight to
 * the reader, others go through the local server and wait for its answers. The favours waiting are
 * the received count CS less the collected count CR, and the done list decides whether another
 * favour is possible today. Hooks record the missions counted and the openings of the favour
 * window, so a test can tell a completed action from one that was stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FavourFixture.h"
#include "events/EventsApi.h"
#include "quests/QuestsApi.h"
#include "support/AnswerWait.h"

namespace {

using favourtest::FavourTest;

// Adds recorders for the mission count and the landmark window to the favour fixture, and builds
// the answer texts that the tests feed to the reader.
class LandmarkFavourTest : public FavourTest {
protected:
    void SetUp() override
    {
        FavourTest::SetUp();
        // Packs kind and count into one number, so a single comparison checks both: kind 12
        // counted once is 12 * 100 + 1 = 1201.
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int count, int, int, int, int, int) { missions.push_back(kind * 100 + count); });
        // Only openings count; a call that hides the window adds 0.
        outsideApi().VAZLandMarkFavorWnd.fnSetShow.link([this](bool show) { windowShows += show ? 1 : 0; });
    }
    // An answer of friend/get_favor_landmark with these counts and rows.
    static std::string list(const std::string& counts, const std::string& rows = "")
    {
        // The start of the day is fixed at 1699990000, so the time left depends only on the
        // ServerTime a test sets.
        return "<RSLT Result=\"1\" timestamp=\"1700000000\"><FV CD=\"1699990000\"/><FVD " + counts + "/>" + rows +
               "</RSLT>";
    }
    // The ids run from 2000 upwards and so never meet the sample cafes 1002 to 1004. Rows made
    // here are always other cafes than the visited one.
    static std::string doneRows(int n)
    {
        std::string rows;
        for (int i = 0; i < n; ++i)
            rows += "<FVC CID=\"" + std::to_string(2000 + i) + "\" CL=\"3\" CN=\"x\"/>";
        return rows;
    }
    std::vector<int> doneIds() const
    {
        std::vector<int> ids;
        for (const LandMarkFavorEntry& e : favours().getLandMarkDoneList())
            ids.push_back(e.cafeId);
        return ids;
    }
    // Takes the command without its friend/ prefix and counts the requests since the server
    // started or was last cleared.
    std::size_t sent(const std::string& command) const { return server.requestsFor("friend/" + command).size(); }

    std::vector<int> missions;
    int windowShows = 0;
};

TEST_F(LandmarkFavourTest, ReadingTakesCountsAndBothLists)
{
    CZQTimer::getShareLocalizaion()->ServerTime = 1700000000;
    // FVC rows go to the list of favours done by the player, FVDC rows to the list of favours
    // received. One row of the first and two of the second make a mix-up visible.
    favours().fnGet_favor_landmark_FromServer_XML(
        list("CH=\"2\" CR=\"1\" CS=\"4\"", "<FVC CID=\"1003\" CL=\"22\" CN=\"Hana\"/><FVDC CID=\"1002\" CL=\"9\" CN=\"Jun\"/>"
                                           "<FVDC CID=\"1004\" CL=\"5\" CN=\"Sora\"/>")
            .c_str());
    EXPECT_EQ(favours().getLandMarkFavorHelpers(), 2);
    // 4 received less 1 collected leaves 3 waiting.
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 3);
    EXPECT_EQ(doneIds(), (std::vector<int>{1003}));
    ASSERT_EQ(favours().getLandMarkFavorDoneList().size(), 2u);
    EXPECT_EQ(favours().getLandMarkFavorDoneList()[1].name, "Sora");
    // The day began 10000 s ago: 76400 s are left of it.
    EXPECT_EQ(socialApi().CZQFavorInfoAdmin.fnGetLandMarkInitTime(), std::optional<int64_t>(76400));

    // Counts missing from the next answer stay; the lists are replaced whole.
    favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"3\" CR=\"5\"").c_str());
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 0) << "3 received, 5 collected: nothing to collect, not -2";
    EXPECT_EQ(favours().getLandMarkFavorHelpers(), 2);
    EXPECT_TRUE(doneIds().empty());
}

TEST_F(LandmarkFavourTest, FavourPossibleOncePerFriendAndTenADay)
{
    // Two rules block a favour: ten cafes favoured today, wherever the player stands, or the
    // visited friend already being among them. With nine others the tenth is still open. In the
    // own cafe only the limit of ten applies.
    const struct {
        const char* what;
        int others;        // cafes other than the visited one favoured today
        bool visitedDone;  // the visited friend's landmark too
        bool friendMap;
        bool blocked;
    } cases[] = {
        {"nothing done", 0, false, true, false},
        {"nine others", 9, false, true, false},
        {"ten others", 10, false, true, true},
        {"the visited one", 0, true, true, true},
        {"own cafe, nine others", 9, false, false, false},
        {"own cafe, ten", 10, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the check, which depends on whether a friend's cafe is shown.
        friendMap = c.friendMap;
        std::string rows = doneRows(c.others);
        if (c.visitedDone)
            rows += "<FVC CID=\"1002\" CL=\"9\" CN=\"Jun\"/>";
        favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"0\"", rows).c_str());
        EXPECT_EQ(favours().isLandMarkFavorCheck(), c.blocked);
    }
}

TEST_F(LandmarkFavourTest, DoingTheFavourSendsBothCafesAndListsTheFriend)
{
    friendMap = true;
    user->getUserData()->setStampCnt(13);
    stampsBefore = 10;
    // As used in this file, the first argument makes the read blocking and the second sends it to
    // the server in place of the kept login answer. The list can therefore be checked right after
    // the call.
    favours().fnGetFavorLandMark(true, true);
    ASSERT_EQ(sent("get_favor_landmark"), 1u);
    EXPECT_EQ(server.requestsFor("friend/get_favor_landmark")[0].P, "1001");
    EXPECT_EQ(doneIds(), (std::vector<int>{1003})) << "the sample player favoured Hana today";
    ASSERT_FALSE(favours().isLandMarkFavorCheck());

    socialApi().CZQFavorInfoAdmin.fnDoFavorLandmark();
    ASSERT_TRUE(answerwait::answered(server, "friend/do_favor_landmark", 1));
    // The own cafe comes first, then the visited one.
    EXPECT_EQ(server.requestsFor("friend/do_favor_landmark")[0].P, "1001,1002");
    EXPECT_EQ(gates, (std::vector<std::string>{"CZQFavorInfoAdmin:2259"}));
    // The friend is added behind Hana as soon as the answer is in, without another list read.
    EXPECT_EQ(doneIds(), (std::vector<int>{1003, 1002}));
    EXPECT_TRUE(favours().isLandMarkFavorCheck()) << "once a day per friend";
    EXPECT_EQ(missions, (std::vector<int>{1201}));

    // A second tap sends nothing; the next load from the server lists Jun as done.
    socialApi().CZQFavorInfoAdmin.fnDoFavorLandmark();
    // The done list stops the second tap before a request is made, so the count stays at 1.
    EXPECT_EQ(sent("do_favor_landmark"), 1u);
    favours().fnGetFavorLandMark(true, true);
    EXPECT_EQ(doneIds(), (std::vector<int>{1003, 1002}));
}

TEST_F(LandmarkFavourTest, RefusedOrGatedFavourChangesNothing)
{
    friendMap = true;
    favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"0\"").c_str());
    // A closed gate stops the favour before anything is sent; the refusal further down tests the
    // other way to fail, after sending.
    gateOpen = false;
    favours().fnDoFavorLandmark();
    EXPECT_EQ(sent("do_favor_landmark"), 0u);

    gateOpen = true;
    server.queueAnswer("friend/do_favor_landmark", "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>");
    favours().fnDoFavorLandmark();
    ASSERT_TRUE(answerwait::answered(server, "friend/do_favor_landmark", 1));
    EXPECT_TRUE(doneIds().empty());
    EXPECT_TRUE(missions.empty());
    // A refused favour must not use up the friend's turn for the day.
    EXPECT_FALSE(favours().isLandMarkFavorCheck());
}

TEST_F(LandmarkFavourTest, CollectingTakesEveryWaitingFavour)
{
    // Nothing waits: nothing is sent.
    favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"2\" CR=\"2\"").c_str());
    favours().fnDoneFavorLandmark();
    EXPECT_EQ(sent("done_favor_landmark"), 0u);

    // The sample's own cafe: two favours done, none collected.
    favours().fnGetFavorLandMark(true, true);
    ASSERT_EQ(favours().fnGetDoneFaverCount(), 2);
    socialApi().CZQFavorInfoAdmin.fnDoneFavorLandmark();
    ASSERT_TRUE(answerwait::answered(server, "friend/done_favor_landmark", 1));
    EXPECT_EQ(server.requestsFor("friend/done_favor_landmark")[0].P, "1001");
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 0);
    EXPECT_EQ(windowShows, 1) << "the favour window shows the collection";
    favours().fnGetFavorLandMark(true, true);
    // Read from the server again, so the 0 is not merely the client's own count.
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 0) << "the server kept the collection";
}

TEST_F(LandmarkFavourTest, LoginUsesTheKeptAnswerAndTheAsynchronousLoadOpensTheWindow)
{
    std::string kept;
    // Captures the text by reference, so filling kept later changes what the next call returns.
    appApi().CZQGameLayer.getget_favor_landmark.link([&kept] { return kept; });
    favours().fnGetFavorLandMark(true, false);
    // An empty optional tells that no answer was ever read, which a time of 0 could not.
    EXPECT_FALSE(favours().fnGetLandMarkInitTime().has_value()) << "nothing kept, nothing read";
    kept = list("CS=\"5\" CR=\"1\"");
    favours().fnGetFavorLandMark(true, false);
    // 5 received less 1 collected, from the kept text; the server's own count is 2, so the source
    // can be told apart.
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 4);
    EXPECT_EQ(sent("get_favor_landmark"), 0u);

    favours().fnGetFavorLandMark(false, false);
    ASSERT_TRUE(answerwait::answered(server, "friend/get_favor_landmark", 1));
    EXPECT_EQ(gates, (std::vector<std::string>{"CZQFavorInfoAdmin:2123"}));
    EXPECT_EQ(favours().fnGetDoneFaverCount(), 2);
    // One opening in all: the two reads of the kept answer opened nothing, only the asynchronous
    // load did.
    EXPECT_EQ(windowShows, 1);
}

// Each landmark command lost on the way or refused leaves the counts, the lists and the window as
// they were; the same action tried again goes through.
TEST_F(LandmarkFavourTest, ALostOrRefusedLandmarkCommandChangesNothingAndTheRetryGoesThrough)
{
    // Each command runs as arrange, act, kept, act, done: kept holds after the failed attempt,
    // done after the retry of the very same action.
    struct Case {
        const char* command;
        std::function<void()> arrange, act, kept, done;
    };
    const Case cases[] = {
        {"get_favor_landmark",
         [&] { favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"5\" CR=\"1\"").c_str()); },
         [&] { favours().fnGetFavorLandMark(false, false); },
         [&] {
             // 4 comes from the arranged text and 2 from the server, so an answer wrongly taken
             // over would show at once.
             EXPECT_EQ(favours().fnGetDoneFaverCount(), 4);
             EXPECT_EQ(windowShows, 0);
         },
         [&] {
             EXPECT_EQ(favours().fnGetDoneFaverCount(), 2) << "the sample's own cafe";
             EXPECT_EQ(windowShows, 1);
         }},
        {"do_favor_landmark",
         [&] {
             friendMap = true;
             favours().fnGet_favor_landmark_FromServer_XML(list("CS=\"0\"").c_str());
         },
         [&] { favours().fnDoFavorLandmark(); },
         [&] {
             EXPECT_TRUE(doneIds().empty());
             EXPECT_TRUE(missions.empty());
             EXPECT_FALSE(favours().isLandMarkFavorCheck());
         },
         [&] {
             EXPECT_EQ(doneIds(), std::vector<int>{1002});
             EXPECT_EQ(missions, std::vector<int>{1201});
         }},
        {"done_favor_landmark", [&] { favours().fnGetFavorLandMark(true, true); },
         [&] { favours().fnDoneFavorLandmark(); },
         [&] {
             EXPECT_EQ(favours().fnGetDoneFaverCount(), 2);
             EXPECT_EQ(windowShows, 0);
         },
         [&] {
             EXPECT_EQ(favours().fnGetDoneFaverCount(), 0);
             EXPECT_EQ(windowShows, 1);
         }},
    };
    for (const Case& c : cases) {
        for (const bool lost : {true, false}) {
            SCOPED_TRACE(std::string(c.command) + (lost ? " lost" : " refused"));
            // The retry of the round before has changed the server's cafe, for example by
            // collecting its favours, so each round starts from the seeded state.
            server.seedCafe(favourtest::kOwnCafe);
            // The do case sets this, and the other commands are to run in the own cafe.
            friendMap = false;
            missions.clear();
            windowShows = 0;
            c.arrange();
            const std::string key = std::string("friend/") + c.command;
            const std::size_t before = sent(c.command);
            // The fault and the queued answer are each used up by one request, so the retry below
            // reaches the server's normal answer.
            if (lost)
                server.setFault(key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(key, "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>");
            c.act();
            ASSERT_TRUE(answerwait::answered(server, key, before + 1));
            c.kept();
            c.act();
            ASSERT_TRUE(answerwait::answered(server, key, before + 2));
            c.done();
        }
    }
}

} // namespace
