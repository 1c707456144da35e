// Other cafes on the starter folder: the reads of a visit answer the asked cafe's own record, map,
// objects and pets under its id, a cafe without a folder of its own reads the shared files, and
// what the server holds is kept per cafe. Over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/LocalGameServer.h"
#include "server/XmlRecords.h"
#include "tools/HttpProbe.h"

using testserver::LocalGameServer;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;

class ServerCafes : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_server.setClock(kClock);
    }
    std::string ask(const std::string& command, const std::string& p)
    {
        const auto reply = probe::post(m_server.baseUrl() + command + ".php", probe::body(p, "key"));
        EXPECT_EQ(reply.status, 200) << command;
        return reply.body;
    }
    std::vector<XmlRecord> elements(const std::string& command, const std::string& p, const std::string& name)
    {
        return testserver::readElements(ask(command, p), name);
    }

    LocalGameServer m_server{CAFE_SERVER_ANSWERS};
};

// What a visit reads, cafe by cafe: how many of an element come, and one attribute of the first.
TEST_F(ServerCafes, EachVisitReadAnswersTheAskedCafesOwnFile)
{
    struct Case {
        const char* command;
        const char* cafe;
        const char* element;
        std::size_t count;
        const char* attribute;
        const char* value;
    };
    const Case cases[] = {
        {"friend/get_friend_info", "1002", "FI", 1, "CID", "1002"},
        {"friend/get_friend_info", "1003", "FI", 1, "FN", "SGFuYQ=="},
        // A cafe with no folder of its own has no record: its visit is refused.
        {"friend/get_friend_info", "1005", "FI", 0, "", ""},
        {"cafe/get_cafe_map", "1002", "BaseMapInfo", 1, "CafeId", "1002"},
        {"cafe/get_cafe_map", "1002", "BaseMapInfo", 1, "Width", "18"},
        {"cafe/get_cafe_map", "1003", "BaseMapInfo", 1, "FloorSub", "3"},
        {"cafe/get_cafe_map", "1001", "BaseMapInfo", 1, "CafeId", "1001"},
        // The starter inventory: one wall clock to take out.
        {"inven_objs/get_inven_objs", "1001", "OBI", 1, "T", "15"},
        {"inven_objs/get_inven_objs", "1001", "OBI", 1, "C", "1"},
        {"pet/get_pets", "1002", "PI", 1, "PID", "401"},
        {"pet/get_pets", "1003", "PI", 0, "", ""},
        {"pet/get_pets", "1001", "PI", 6, "PID", "301"},
        // Six pieces and the built bus stop.
        {"incafe_objs/get_incafe_objs", "1002", "OBI", 7, "OID", "9201"},
        {"incafe_objs/get_incafe_objs", "1003", "OBI", 3, "OID", "9301"},
        // With the ranking board.
        {"incafe_objs/get_incafe_objs", "1001", "OBI", 30, "OID", "7001"},
        // The ground tile and the landmark a visitor favours.
        {"incafe_objs/get_landmark_objs", "1002", "LDO", 2, "T1", "75"},
        {"incafe_objs/get_landmark_objs", "1003", "LDO", 0, "", ""},
        {"incafe_objs/get_landmark_objs", "1001", "LDO", 6, "T1", "75"},
        {"outcafe_objs/get_outcafe_objs", "1002", "ObjectInfo", 1, "OID", "9251"},
        {"outcafe_objs/get_outcafe_objs", "1003", "ObjectInfo", 0, "", ""},
        {"outcafe_objs/get_outcafe_objs", "1001", "ObjectInfo", 6, "OID", "8001"},
        {"cafe/get_tile_wall", "1002", "TileWall", 1, "cafe_map_floorsub", "2"},
        {"cafe/get_tile_wall", "1001", "TileWall", 1, "cafe_map_floorsub", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " of " + c.cafe);
        const auto found = elements(c.command, c.cafe, c.element);
        ASSERT_EQ(found.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(found.front().text(c.attribute), c.value);
        }
    }
}

TEST_F(ServerCafes, ACommandTheCafeHasNoFileForFallsBackToTheSharedFile)
{
    const std::string shared = ask("cafe/get_avata", "1001");
    ASSERT_EQ(testserver::readElements(shared, "Avata").size(), 1u);
    EXPECT_EQ(ask("cafe/get_avata", "1002"), shared);
}

// The visited cafe is met from its own folder, and a change to it leaves the player's cafe as it
// was; both names of the object list answer the same held list.
TEST_F(ServerCafes, TheStateOfAnotherCafeIsSeededFromItsFolderAndKeptApart)
{
    // The counter 9205 of cafe 1002 moves one tile on and turns.
    const std::string moved = ask("incafe_objs/update_incafe_obj", "1002,9205,6,12,4,1,0,1,0,0,0,0,0");
    EXPECT_NE(moved.find("Result=\"1\""), std::string::npos) << moved;

    const auto held = m_server.cafeState(1002);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->objects.size(), 7u) << "six pieces and the built bus stop";
    EXPECT_EQ(held->object(7001), nullptr) << "none of cafe 1001's objects";
    ASSERT_NE(held->object(9205), nullptr);
    EXPECT_EQ(held->object(9205)->text("X"), "6");
    ASSERT_EQ(held->pets.size(), 1u);
    EXPECT_EQ(held->pets.front().text("PID"), "401");
    EXPECT_FALSE(m_server.cafeState(1001).has_value()) << "the player's cafe was not touched";

    for (const char* list : {"incafe_objs/get_incafe_objs", "incafe_objs/get_incafe_objs_with_compress"}) {
        SCOPED_TRACE(list);
        const auto objects = elements(list, "1002", "OBI");
        ASSERT_EQ(objects.size(), 7u);
        bool counterMoved = false;
        for (const XmlRecord& o : objects)
            counterMoved = counterMoved || (o.text("OID") == "9205" && o.text("X") == "6" && o.text("M") == "1");
        EXPECT_TRUE(counterMoved);
    }
    const auto own = elements("incafe_objs/get_incafe_objs", "1001", "OBI");
    ASSERT_EQ(own.size(), 30u);
    EXPECT_EQ(own.front().text("OID"), "7001");
}

} // namespace
