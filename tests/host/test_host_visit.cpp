// The host's stand-ins for the friends window's visit button and the visit HUD's home button:
// their script lines, and a run against the local game server that visits cafe 1002, goes home
// and visits again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "HostScript.h"

namespace {

TEST(HostVisitLines, VisitTakesACafeIdAndHomeNothing)
{
    struct Case {
        const char* line;
        bool good;
        HostCommand::Kind kind;
        int object;
    };
    const Case cases[] = {
        {"at 300 visit 1002", true, HostCommand::Kind::Visit, 1002},
        {"at 420 home", true, HostCommand::Kind::Home, 0},
        {"at 300 visit", false, {}, 0},
        {"at 300 visit 0", false, {}, 0},
        {"at 300 visit -3", false, {}, 0},
        {"at 300 visit cafe", false, {}, 0},
        {"at 300 visit 1002 1003", false, {}, 0},
        {"at 420 home 1001", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = hostplay::parsedLine(c.line, c.good);
        if (!command)
            continue;
        EXPECT_EQ(command->kind, c.kind);
        EXPECT_EQ(command->object, c.object);
    }
}

class HostVisitTest : public hostplay::HostPlayTest {
protected:
    // The host's notes about the visit buttons, in the order they were printed.
    std::vector<std::string> visitNotes() const
    {
        std::vector<std::string> out;
        for (const std::string& line : printed)
            if (line.rfind("cafe-host: visit", 0) == 0 || line.rfind("cafe-host: home", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(HostVisitTest, AVisitShowsTheFriendsCafeAndHomeBringsTheOwnBackForTheNextVisit)
{
    const std::string script = std::string(hostplay::kToPlay) +
                               "at 300 home\n"      // nothing to leave yet
                               "at 310 visit 1001\n" // the player's own cafe
                               "at 320 visit 1002\n"
                               "at 420 home\n"
                               "at 440 visit 1002\n"
                               "at 540 home\n";
    GameRun run(options(script, 560));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const std::vector<std::string> shownThenBack = {
        "cafe-host: home: the friend's view shown, the own view hidden",
        "cafe-host: home: the own view shown with touches on, the shown one",
    };
    std::vector<std::string> expected = {
        "cafe-host: home: the friend's view missing, the own view shown",
        "cafe-host: home: no friend's cafe to leave",
        "cafe-host: visit 1001: refused",
        "cafe-host: visit 1002: the friend's cafe loads",
    };
    expected.insert(expected.end(), shownThenBack.begin(), shownThenBack.end());
    expected.push_back("cafe-host: visit 1002: the friend's cafe loads");
    expected.insert(expected.end(), shownThenBack.begin(), shownThenBack.end());
    EXPECT_EQ(visitNotes(), expected);

    const auto asked = server.requestsFor("friend/get_friend_info");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const auto& r) { return r.P == "1002"; }));
    const auto objects = server.requestsFor("incafe_objs/get_incafe_objs");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.back().P, "1002");
}

} // namespace

namespace {

// Every pet line of a scene dump that has no body part among its children.
std::vector<std::string> petsWithoutBody(const std::string& dump)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < dump.size();) {
        const std::size_t end = dump.find('\n', at);
        lines.push_back(dump.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? dump.size() : end + 1;
    }
    std::vector<std::string> bare;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t indent = lines[i].find("CZQPet ");
        if (indent == std::string::npos || lines[i].find_first_not_of(' ') != indent)
            continue;
        bool body = false;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].find_first_not_of(' ') > indent; ++j)
            body = body || lines[j].find("_body0") != std::string::npos;
        if (!body)
            bare.push_back(lines[i]);
    }
    return bare;
}

class HostVisitPetsTest : public hostplay::HostPlayTest {};

// A pack's frames are read once: a visit that emptied the sprite caches left the friend's pets,
// and the own ones at their next motion, without their body parts.
TEST_F(HostVisitPetsTest, PetsKeepTheirBodiesOnTheFriendsMapAndBackHome)
{
    for (const char* back : {"", "at 420 home\n"}) {
        SCOPED_TRACE(*back ? "back home" : "on the friend's map");
        printed.clear();
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 320 visit 1002\n" + back, 560);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        std::string dump;
        for (const std::string& line : printed)
            if (line.find("CZQPet ") != std::string::npos)
                dump += line + "\n";
        ASSERT_NE(dump.find("CZQPet "), std::string::npos) << "no pet in the dump";
        EXPECT_EQ(petsWithoutBody(dump), std::vector<std::string>{});
    }
}

} // namespace
