// The pet menu's stand-ins in the host's run against the local game server over real HTTP: a pet
// bound to a seated guest is matched at the guest's table by a tap on its heart icon, which goes
// through the world view's touch; a pet that left its sofa goes back to it after a toy play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostPetMenuTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        hostplay::HostPlayTest::SetUp();
        // This server is not the embedded one, whose answers the timeline shows with their Result.
        server.setRequestLog([this](const testserver::RequestLogLine& line) {
            if (line.path == "/cafe/matching_guest.php") {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_matchResults.push_back(line.result);
            }
        });
    }

    // The Results of the cafe/matching_guest answers sent, in order.
    std::vector<std::string> matchResults()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_matchResults;
    }

    // The table a pet-match line of the host bound the guest at; 0 when there is none.
    int boundTable(int pet, int guest) const
    {
        const std::string head = "cafe-host: pet-match " + std::to_string(pet) + ": bound to guest " + std::to_string(guest);
        for (const std::string& line : printed) {
            int table = 0;
            if (line.rfind(head, 0) == 0 && std::sscanf(line.c_str() + head.size(), " at table %d", &table) == 1)
                return table;
        }
        return 0;
    }

    // The first line of an observer that starts with `head`, at or after a frame.
    static std::optional<Timeline::Entry> first(const GameRun& run, const char* observer, const std::string& head, int from = 0)
    {
        for (const auto& e : observerLines(run, observer))
            if (e.frame >= from && e.text.rfind(head, 0) == 0)
                return e;
        return std::nullopt;
    }

    // Pet 301, bound to guest 3 at one of the tables, went onto that table's tile at the frame,
    // and the guest's heart icon hid at it; the line of the pet on the table.
    std::optional<Timeline::Entry> matchedAt(const GameRun& run, int frame) const;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_matchResults;
};

// The guest tables of the sample cafe and their tiles.
const std::map<int, std::pair<int, int>> kTables{{7001, {10, 5}}, {7012, {16, 5}}, {7015, {10, 12}}, {7018, {16, 12}}};

std::string onTable(int pet, int table)
{
    const auto& [x, y] = kTables.at(table);
    return "pet " + std::to_string(pet) + " is on table " + std::to_string(table) + " at (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

std::optional<Timeline::Entry> HostPetMenuTest::matchedAt(const GameRun& run, int frame) const
{
    const int table = boundTable(301, 3);
    if (!kTables.count(table)) {
        ADD_FAILURE() << "bound at table " << table;
        return std::nullopt;
    }
    const auto on = first(run, "pet-table", onTable(301, table));
    const auto hides = first(run, "guest-heart", "guest 3's heart icon hides");
    if (!on || !hides) {
        ADD_FAILURE() << (on ? "the heart icon never hid" : "the pet never went onto the table");
        return std::nullopt;
    }
    EXPECT_EQ(on->frame, frame);
    EXPECT_EQ(hides->frame, frame);
    return on;
}

// Sample cafe: guest 3, of the login's open order, eats at one of the four tables from the start;
// pet 301 is a cat_a, kind 101.
TEST_F(HostPetMenuTest, ATapOnTheHeartIconMatchesTheBoundPetAtTheGuestsTable)
{
    GameRun run(options(std::string(kToPlay) + "at 300 pet-match 301\nat 310 pet-match 301\nat 320 press heart-icon\n", 1000));
    ASSERT_EQ(run.run(), HostExit::Playing);

    const int table = boundTable(301, 3);
    ASSERT_TRUE(kTables.count(table)) << "bound at table " << table;
    EXPECT_TRUE(printedLine("its heart icon shows"));
    EXPECT_TRUE(printedLine("cafe-host: pet-match 301: bound to guest 3 already"));
    const auto shows = first(run, "guest-heart", "guest 3 shows its heart icon");
    ASSERT_TRUE(shows);
    EXPECT_EQ(shows->frame, 300);
    EXPECT_FALSE(printedLine("press heart-icon: not on screen"));

    // The table match: the player's cafe, the table mode, and "0#" with the pet's kind.
    const auto requests = server.requestsFor("cafe/matching_guest");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].pFields, (std::vector<std::string>{"1001", "0", "0#101"}));
    const auto answered = first(run, "request", "> cafe/matching_guest 200");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->frame, 320);
    EXPECT_EQ(matchResults(), std::vector<std::string>{"1"});

    // The pet stands on the guest's table, on its tile, and the icon is gone.
    const auto on = matchedAt(run, 320);
    ASSERT_TRUE(on);
    // Its greeting holds it there for 8 s, then it leaves the table free.
    const auto off = first(run, "pet-table", "pet 301 gets off table " + std::to_string(table));
    ASSERT_TRUE(off);
    EXPECT_GE(off->seconds - on->seconds, 8.0);
    EXPECT_LT(off->seconds - on->seconds, 9.0);
}

TEST_F(HostPetMenuTest, ARefusedMatchKeepsTheHeartIconAndTheNextTapMatches)
{
    server.queueAnswer("cafe/matching_guest", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    GameRun run(options(std::string(kToPlay) + "at 300 pet-match 301\nat 320 press heart-icon\nat 360 press heart-icon\n", 500));
    ASSERT_EQ(run.run(), HostExit::Playing);

    ASSERT_EQ(server.requestsFor("cafe/matching_guest").size(), 2u);
    EXPECT_EQ(matchResults(), (std::vector<std::string>{"0", "1"}));
    // Refused: the pet stays off the table and the icon stays for another try.
    EXPECT_TRUE(matchedAt(run, 360));
}

// The guests' generator is the process's: a run after another in the same process must seat guest 3
// where a first run does, or scripts that tap at it depend on what ran before.
TEST_F(HostPetMenuTest, ASecondRunInTheSameProcessSeatsTheGuestAtTheSameTable)
{
    const std::string script = std::string(kToPlay) + "at 300 pet-match 301\n";
    std::vector<int> tables;
    for (int i = 0; i < 2; ++i) {
        printed.clear();
        GameRun run(options(script, 320));
        ASSERT_EQ(run.run(), HostExit::Playing);
        tables.push_back(boundTable(301, 3));
    }
    ASSERT_TRUE(kTables.count(tables[0])) << "bound at table " << tables[0];
    EXPECT_EQ(tables[1], tables[0]);
}

// Sample cafe: the photo zone 7026 (a sofa to a pet) on tile (7, 3), the toy mouse 7025 on (6, 12).
TEST_F(HostPetMenuTest, APetThatLeftItsSofaIsBackOnItAfterItsToyPlay)
{
    GameRunOptions o = options(std::string(kToPlay) +
                                   "at 250 pet-sofa 301\n"
                                   "at 300 drop 301 7 3\n"
                                   "at 350 pet-match 301\n"
                                   "at 400 pet-sofa 301\n"
                                   "at 450 drop 301 6 12\n"
                                   "at 500 drop 301 6 12\n",
                               1100);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(printedLine("cafe-host: pet-sofa 301: it sits on no sofa"));
    const auto seated = first(run, "pet-stage", "pet 301 sits on object 7026 at (7, 3)");
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->frame, 300);
    // On its sofa it is bound to no guest.
    EXPECT_TRUE(printedLine("cafe-host: pet-match 301: it is on object 7026"));
    EXPECT_FALSE(first(run, "guest-heart", "guest "));
    EXPECT_TRUE(printedLine("cafe-host: pet-sofa 301: it leaves object 7026 and owes it a return"));
    const auto left = first(run, "pet-stage", "pet 301 gets off object 7026");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->frame, 400);

    // The first drop on the toy starts it with the server, the second plays there.
    EXPECT_EQ(server.requestsFor("pettoy/go_pettoy_objs").size(), 1u);
    const auto plays = first(run, "pet-toy", "pet 301 plays at object 7025 for ");
    const auto done = first(run, "pet-toy", "pet 301 leaves its toy at (6, 12)");
    ASSERT_TRUE(plays);
    ASSERT_TRUE(done);
    EXPECT_EQ(plays->frame, 500);

    // The play over, it is back on its sofa, and stays there.
    const auto back = first(run, "pet-stage", "pet 301 sits on object 7026 at (7, 3)", left->frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame, done->frame);
    EXPECT_FALSE(first(run, "pet-stage", "pet 301 gets off object 7026", back->frame));
    const std::vector<std::string> lines = printedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("CZQPet ") != std::string::npos && l.find("pet=301 ") != std::string::npos &&
               l.find("tile=(7,3) ") != std::string::npos;
    })) << "the scene dump shows pet 301 on the sofa's tile";
}

// The toy mouse 7025 on (6, 12) after a play, its attraction time running: a touch shows its status bubble, whose button opens the tip.
TEST_F(HostPetMenuTest, ATouchedToyInPlayShowsItsStatusAndItsButtonTheTip)
{
    GameRunOptions o = options(std::string(kToPlay) +
                                   "at 450 drop 301 6 12\n"
                                   "at 500 drop 301 6 12\n"
                                   "at 950 touch 7025\n"
                                   "at 990 press status-tip\n",
                               1100);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_TRUE(first(run, "pet-toy", "pet 301 plays at object 7025 for "));
    EXPECT_FALSE(printedLine("press status-tip: not on screen"));
    EXPECT_TRUE(printedLine("> press status-tip (tap "));
    // The scene dump at the end: the tip shown over the toy, the status bubble gone.
    bool tipShown = false, statusHidden = false;
    for (const std::string& l : printedLines()) {
        if (l.find("VAZPetToyTip ") != std::string::npos)
            tipShown = l.find(" hidden ") == std::string::npos;
        if (l.find("VAZPetToyStatus ") != std::string::npos)
            statusHidden = l.find(" hidden ") != std::string::npos;
    }
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(statusHidden);
}

} // namespace
