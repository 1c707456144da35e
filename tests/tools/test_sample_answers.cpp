// The starter folder's pet list and pet match, served as the client reads them, checked against
// the sample data they lean on: the pet kinds of the pet table and the tiles the cafe's interior
// objects cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "server/LocalGameServer.h"
#include "server/XmlRecords.h"
#include "tools/HttpProbe.h"

namespace fs = std::filesystem;
using testserver::LocalGameServer;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;

const fs::path kAnswers = CAFE_SERVER_ANSWERS;
const fs::path kData = kAnswers.parent_path().parent_path().parent_path() / "data";

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A CSV line split at commas outside double quotes.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// The rows of a plain CSV source as column -> cell maps.
std::vector<std::map<std::string, std::string>> csvRows(const fs::path& file)
{
    std::istringstream in(slurp(file));
    std::string line;
    std::getline(in, line);
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
    const std::vector<std::string> header = cells(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r")
            continue;
        std::vector<std::string> c = cells(line);
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size() && i < c.size(); ++i)
            row[header[i]] = c[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string fromBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        if (c == '=')
            break;
        std::size_t at = alphabet.find(c);
        if (at == std::string::npos)
            return "<not base64>";
        value = (value << 6) | static_cast<int>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

int number(const XmlRecord& r, const char* name)
{
    return std::stoi(r.text(name).empty() ? "0" : r.text(name));
}

class SampleAnswers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_server.setClock(kClock);
    }
    std::string ask(const std::string& command, const std::string& p)
    {
        const auto reply = probe::post(m_server.baseUrl() + command + ".php", probe::body(p, ""));
        EXPECT_EQ(reply.status, 200) << command;
        return reply.body;
    }

    LocalGameServer m_server{kAnswers};
};

} // namespace

TEST_F(SampleAnswers, PetListHoldsTheSamplePetsOnFreeTilesOfTheCafe)
{
    const std::string body = ask("pet/get_pets", "1001");
    ASSERT_NE(body.find(R"(<RSLT Result="1" timestamp="1700000000")"), std::string::npos) << body;
    ASSERT_NE(body.find("<CharacterMgr>"), std::string::npos);
    const std::vector<XmlRecord> pets = testserver::readElements(body, "PI");
    ASSERT_EQ(pets.size(), 6u);

    std::map<int, std::map<std::string, std::string>> kinds;
    for (const auto& row : csvRows(kData / "PetData.csv"))
        if (row.at("Species") != "0")
            kinds[std::stoi(row.at("Kind"))] = row;

    // Every tile an interior object stands on, but floors: X and Y are the front corner, the
    // footprint reaches back from it.
    std::map<std::tuple<int, int, int>, std::pair<int, int>> footprints;
    for (const auto& row : csvRows(kData / "ObjectData.csv"))
        if (!row.at("type").empty() && row.count("workspacex"))
            footprints[{std::stoi(row.at("type")), std::stoi(row.at("subtype")), std::stoi(row.at("spriteframe"))}] = {
                std::stoi(row.at("workspacex")), std::stoi(row.at("workspacey"))};
    std::set<std::pair<int, int>> covered;
    const std::string objects = slurp(kAnswers / "incafe_objs" / "get_incafe_objs_with_compress.xml");
    for (const XmlRecord& o : testserver::readElements(objects, "OBI")) {
        if (number(o, "T") == 13)
            continue;
        auto size = footprints.find({number(o, "T"), number(o, "S"), number(o, "F")});
        ASSERT_NE(size, footprints.end()) << o.text("OID");
        for (int x = number(o, "X") - size->second.first + 1; x <= number(o, "X"); ++x)
            for (int y = number(o, "Y") - size->second.second + 1; y <= number(o, "Y"); ++y)
                covered.insert({x, y});
    }
    ASSERT_GT(covered.size(), 20u);

    struct Expected {
        int pid, kind, level, state, ivi;
    } expected[] = {{301, 101, 5, 2, 0}, {302, 201, 0, 5, 0}, {303, 102, 3, 2, 0}, {304, 101, 2, 2, 1},
                    {305, 102, 4, 0, 0}, {306, 611, 5, 2, 0}};
    std::set<std::pair<int, int>> placed;
    for (std::size_t i = 0; i < pets.size(); ++i) {
        const XmlRecord& pet = pets[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.pid);
        EXPECT_EQ(std::vector<int>({number(pet, "PID"), number(pet, "K"), number(pet, "L"), number(pet, "S"),
                                    number(pet, "IVI")}),
                  std::vector<int>({e.pid, e.kind, e.level, e.state, e.ivi}));
        EXPECT_EQ(kinds.count(e.kind), 1u);
        const std::string name = fromBase64(pet.text("PN"));
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos)
            << name;
        if (e.ivi != 0)
            continue;
        const std::pair<int, int> tile{number(pet, "X"), number(pet, "Y")};
        // Inside the 20 x 20 cafe, off the walls' edge, on nobody's tile.
        EXPECT_TRUE(tile.first >= 2 && tile.first <= 19 && tile.second >= 2 && tile.second <= 19);
        EXPECT_EQ(covered.count(tile), 0u) << tile.first << "," << tile.second;
        EXPECT_TRUE(placed.insert(tile).second);
    }
    // The baby has done step 1 of its kind's steps (the care text is read from its end), and its
    // care started before the clock.
    EXPECT_EQ(pets[1].text("CC"), "10");
    EXPECT_EQ(kinds.at(201).at("Number"), "3");
    EXPECT_LT(std::stoll(pets[1].text("BT")), kClock);
    EXPECT_EQ(number(pets[2], "FavoredFriendId"), 5);
    EXPECT_NE(pets[2].text("FavoredFriendUrl").find(".png"), std::string::npos);
    EXPECT_FALSE(fromBase64(pets[2].text("FavoredFriendName")).empty());
    // The kitten stands at its kind's upgrade level with points to spend, and its line goes on
    // one grade up.
    const auto& kitten = kinds.at(611);
    EXPECT_EQ(number(pets[5], "L"), std::stoi(kitten.at("BasicLoyal")));
    EXPECT_GT(number(pets[5], "BS"), 0);
    ASSERT_EQ(kinds.count(612), 1u);
    EXPECT_EQ(std::stoi(kinds.at(612).at("isRare")), std::stoi(kitten.at("isRare")) + 1);
    EXPECT_EQ(kinds.at(612).at("Species"), kitten.at("Species"));
}

TEST_F(SampleAnswers, PetMatchAnswersSuccessAndChangesNoCafeState)
{
    const std::string before = ask("incafe_objs/get_incafe_objs_with_compress", "1001");
    EXPECT_EQ(ask("cafe/matching_guest", "1001,2,2#201"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- A pet matched with a guest (cafe/matching_guest): the answer carries nothing but Result. -->
<RSLT Result="1" timestamp="1700000000"> </RSLT>
)");
    EXPECT_EQ(ask("incafe_objs/get_incafe_objs_with_compress", "1001"), before);
    ASSERT_EQ(m_server.requestsFor("cafe/matching_guest").size(), 1u);
}

namespace {

// "T/S/F:C" of each row named `row` in an answer.
std::vector<std::string> goodsRows(const std::string& answer, const char* row)
{
    std::vector<std::string> out;
    for (const XmlRecord& r : testserver::readElements(answer, row))
        out.push_back(r.text("T") + "/" + r.text("S") + "/" + r.text("F") + ":" + r.text("C"));
    return out;
}

} // namespace

// The login's truck (order 4401, 300 s to go, goods 1 and 2) is the server's too: it is listed on
// the road until it is due, and its collection then puts its goods at the stand.
TEST_F(SampleAnswers, TheLoginsTruckOnTheRoadIsCollectedOnceItIsDue)
{
    const auto road = testserver::readElements(ask("order/get_truck_order", "1001"), "TruckOrder");
    ASSERT_EQ(road.size(), 1u);
    EXPECT_EQ(road[0].number("Oid"), 4401);
    EXPECT_EQ(road[0].number("UT"), -300);
    EXPECT_NE(ask("order/delievery_truck_order", "1001").find("Result=\"0\""), std::string::npos) << "not due yet";
    m_server.setClock(kClock + 300);
    const std::string collected = ask("order/delievery_truck_order", "1001");
    EXPECT_NE(collected.find("Result=\"1\""), std::string::npos) << collected;
    // Goods 1 and 2 are 9/1/0 and 9/1/1; the stand held 2 of 9/4/0 and 3 of 9/5/0 already.
    EXPECT_EQ(goodsRows(collected, "TS"), (std::vector<std::string>{"9/1/0:1", "9/1/1:1", "9/4/0:2", "9/5/0:3"}));
    EXPECT_TRUE(testserver::readElements(ask("order/get_truck_order", "1001"), "TruckOrder").empty());
}

// The sample cafe's goods off the trucks wait at the stand: moving the butter puts it into the
// fridge's storage, and the stand keeps the rest; more butter than waits is refused.
TEST_F(SampleAnswers, TheSampleStandsButterMovesIntoTheMaterialStorage)
{
    EXPECT_EQ(goodsRows(ask("order/get_storage_for_login", "1001"), "TS"),
              (std::vector<std::string>{"9/4/0:2", "9/5/0:3"}));
    const std::string moved = ask("order/stock_truck_order", "1001,9#5#0#3");
    EXPECT_NE(moved.find("Result=\"1\""), std::string::npos) << moved;
    EXPECT_EQ(goodsRows(moved, "TS"), (std::vector<std::string>{"9/4/0:2"}));
    const auto materials = goodsRows(ask("order/get_material_storage", "1001"), "MT");
    EXPECT_EQ(materials, (std::vector<std::string>{"9/1/0:12", "9/1/1:5", "9/5/0:3"}));
    EXPECT_NE(ask("order/stock_truck_order", "1001,9#5#0#1").find("Result=\"-1\""), std::string::npos);
    EXPECT_EQ(goodsRows(ask("order/get_storage_for_login", "1001"), "TS"), (std::vector<std::string>{"9/4/0:2"}));
}

// An event is known by its start: the definitions (event/get_monthly_event_info) and the cafe's
// state (event/get_cafe_monthly_event) must give the same start even when they are answered in
// different seconds, or the game finds no running event.
TEST(SampleMonthlyEvent, DefinitionsAndStateGiveOneStartWhateverSecondEachIsAnsweredIn)
{
    const std::vector<std::string> accounts = {"", "monthly", "monthlytwo"};
    std::vector<std::unique_ptr<LocalGameServer>> servers;
    std::vector<std::string> defined;
    for (const std::string& account : accounts) {
        auto& server = servers.emplace_back(std::make_unique<LocalGameServer>(kAnswers));
        ASSERT_TRUE(server->start());
        if (!account.empty()) {
            ASSERT_TRUE(server->setAccount(account));
        }
        const auto reply = probe::post(server->baseUrl() + "event/get_monthly_event_info.php", probe::body("1001", ""));
        const auto rows = testserver::readElements(reply.body, "MP");
        ASSERT_FALSE(rows.empty()) << reply.body;
        const std::string d = rows.front().text("D");
        defined.push_back(d.substr(0, d.find(',')));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        SCOPED_TRACE(accounts[i].empty() ? "default" : accounts[i]);
        const auto reply = probe::post(servers[i]->baseUrl() + "event/get_cafe_monthly_event.php", probe::body("1001", ""));
        const auto state = testserver::readElements(reply.body, "DEvent");
        ASSERT_EQ(state.size(), 1u) << reply.body;
        EXPECT_EQ(state.front().text("CTS"), defined[i]);
    }
}
