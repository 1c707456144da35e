// The edit-mode moves the local game server keeps per cafe: a placed object moved (and turned),
// two floor or wall pieces trading places, a generated piece turned into a placed one. Sent over
// real HTTP and read back.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using testserver::CafeSnapshot;
using testserver::XmlRecord;

namespace {

// Drives two edit-mode commands, update_incafe_obj and rotate_tile_incafe_obj, against a server
// that starts from the five objects below. Requests are bare comma-separated strings; the Result
// attribute is read from the answer, then the outcome is checked in the snapshot from held() and,
// for accepted moves, in the object list answer as well. The accepting tables reset the cafes
// before each row, so their rows do not depend on one another. The refusal table runs without
// resets and compares the state once at its end.
constexpr std::int64_t kClock = 1700000000;

// The highest id here is 605, so the first object the server files gets 606. The two type 13
// pieces carry no M and the two type 12 pieces carry M="1", which decides whether placeOf gives
// two parts or three.
const std::string kObjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<RSLT Result="1" timestamp="{{timestamp}}">
  <ObjectMgr>
    <OBI OID="601" X="10" Y="5" T="10" S="1" F="0" M="0" COID="-1" SL="0" />
    <OBI OID="602" X="3" Y="3" T="13" S="2" F="0" COID="-1" />
    <OBI OID="603" X="5" Y="3" T="13" S="3" F="0" COID="-1" />
    <OBI OID="604" X="9" Y="1" T="12" S="2" F="0" M="1" COID="-1" />
    <OBI OID="605" X="11" Y="1" T="12" S="3" F="0" M="1" COID="-1" />
  </ObjectMgr>
</RSLT>
)";

// A construction row (category 1/1 with a build time) for the rotate: a turned piece is never one.
const std::string kTable = "name,type,subtype,spriteframe,sellable,BuildTime,BasicQueue,MaxQueue,category,subcategory\n"
                           "table,10,1,0,1,600,0,0,1,1\n"
                           "floor_a,13,2,0,1,0,0,0,0,0\n"
                           "floor_b,13,3,0,1,0,0,0,0,0\n"
                           "wall_a,12,2,0,1,0,0,0,0,0\n"
                           "wall_b,12,3,0,1,0,0,0,0,0\n";

// Returns the code as text, so an answer without a result gives "none" and cannot be mistaken for
// a refusal such as "-1". Result has to be the first attribute of RSLT for the pattern to match.
std::string resultOf(const std::string& body)
{
    std::smatch m;
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain raw string early.
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// "X,Y" or "X,Y,M" of a held object; "gone" when the cafe does not hold it.
std::string placeOf(const CafeSnapshot& s, std::int64_t id)
{
    const XmlRecord* o = s.object(id);
    if (!o)
        return "gone";
    std::string out = o->text("X") + "," + o->text("Y");
    // M is added just when the record has it, so an expected "3,3" also states that the move gave
    // the piece no mirror.
    if (o->has("M"))
        out += "," + o->text("M");
    return out;
}

// The object list answer places the object at "X,Y" (the mirror is not read here).
bool listPlaces(const std::string& list, std::int64_t id, const std::string& place)
{
    const std::size_t comma = place.find(',');
    const std::size_t end = place.find(',', comma + 1);
    const std::string x = place.substr(0, comma);
    // For "13,9,1" the commas are at 2 and 4, so y is one character from position 3, "9". For
    // "5,3" there is no second comma and y runs to the end.
    const std::string y = place.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
    // Matches literal text, so OID, X and Y must follow one another in this order. The closing
    // quote after y keeps a tile 1 from matching 14.
    return list.find("OID=\"" + std::to_string(id) + "\" X=\"" + x + "\" Y=\"" + y + "\"") != std::string::npos;
}

class CafeMovesTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/incafe_objs/get_incafe_objs_with_compress.xml", kObjects}, {"ObjectData.csv", kTable}},
                    kClock);
    }
    std::string body(const std::string& key, const std::string& p) { return send(key, p).body; }
};

struct Move {
    const char* name;
    // Thirteen fields: cafe, object, x, y, type, subtype, frame, mirror, pet index, then the tile
    // the piece came from and the subtype and frame of the piece it trades with. Those last four
    // are zero for a plain move.
    std::string p; // of update_incafe_obj
    // Where objects 601 to 605 stand afterwards.
    std::vector<std::pair<std::int64_t, std::string>> places;
};

TEST_F(CafeMovesTest, AMoveIsWhereTheNextObjectListSaysAndPiecesTradePlaces)
{
    const Move cases[] = {
        {"a table moved and turned", "1001,601,13.000000,9.000000,10,1,0,1,0,0,0,0,0", {{601, "13,9,1"}}},
        {"decimal tiles are cut to whole ones", "1001,601,13.500000,9.900000,10,1,0,0,0,0,0,0,0", {{601, "13,9,0"}}},
        {"the client's pet index is not kept", "1001,601,12.000000,8.000000,10,1,0,0,301,0,0,0,0", {{601, "12,8,0"}}},
        {"a floor piece onto another one: that one goes to the tile the first came from",
         "1001,602,5.000000,3.000000,13,2,0,0,0,3,3,3,0",
         {{602, "5,3"}, {603, "3,3"}}},
        {"a wall piece onto another one, both keeping their side", "1001,604,11.000000,1.000000,12,2,0,1,0,9,1,3,0",
         {{604, "11,1,1"}, {605, "9,1,1"}}},
        {"a piece onto a generated one: only the moved piece is held to change",
         "1001,602,7.000000,3.000000,13,2,0,0,0,3,3,2,0",
         {{602, "7,3"}, {603, "5,3"}}},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the last row would find 602 on 5,3, where the floor trade left it, and
        // not on 3,3 as its request says.
        server->resetCafes();
        EXPECT_EQ(resultOf(body("incafe_objs/update_incafe_obj", c.p)), "1");
        const CafeSnapshot s = held();
        for (const auto& [id, place] : c.places)
            EXPECT_EQ(placeOf(s, id), place) << id;
        // The list the login reads is the held state from now on.
        const std::string list = body("incafe_objs/get_incafe_objs_with_compress", "1001");
        // Checks the answer text as well as the snapshot, so a move that is held but does not
        // reach the list fails here.
        for (const auto& [id, place] : c.places)
            EXPECT_TRUE(listPlaces(list, id, place)) << id << " " << list;
    }
}

TEST_F(CafeMovesTest, RefusedMovesChangeNothing)
{
    // No request has reached this cafe yet, so it is seeded directly; the snapshot taken next must
    // already hold the five objects.
    server->seedCafe(1001);
    const CafeSnapshot before = held();
    // Most rows spoil one thing in an otherwise plausible request. The fifth is the floor trade
    // accepted above, except that it names subtype 2 for the piece on 5,3, where 603 has subtype
    // 3.
    const char* const refused[] = {
        "1001,999,13.000000,9.000000,10,1,0,0,0,0,0,0,0",   // no such object
        "1001,601,13.000000,9.000000,10,2,0,0,0,0,0,0,0",   // not the object's item
        "1001,601,13.000000,9.000000,10,1,0,2,0,0,0,0,0",   // no such mirror
        "1001,601,13.000000,9.000000,10,1,0,0,0,3,3,0,0",   // a table trades with nothing
        "1001,602,5.000000,3.000000,13,2,0,0,0,3,3,2,0",    // the piece on that tile is subtype 3
        "1001,601,13.000000,9.000000,10,1,0,0,0,0,0,0",     // a field short
        "1001,601,13.000000,9.000000,10,1,0,0,0,0,0,0,0,0", // a field too many
        "1001,601,nan,9.000000,10,1,0,0,0,0,0,0,0",
        "1001,601,13.000000,9.000000,ten,1,0,0,0,0,0,0,0",
        "0,601,13.000000,9.000000,10,1,0,0,0,0,0,0,0",
    };
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body("incafe_objs/update_incafe_obj", p)), "-1");
    }
    const CafeSnapshot after = held();
    // Stops the test on a size difference, since the loop below uses one index for both lists.
    ASSERT_EQ(after.objects.size(), before.objects.size());
    for (std::size_t i = 0; i < after.objects.size(); ++i)
        EXPECT_EQ(after.objects[i].attributes, before.objects[i].attributes) << i;
}

struct Rotate {
    const char* name;
    // Seven fields: cafe, x, y, type, subtype, frame, mirror. No object id is sent, so the server
    // has to find a held piece by its tile.
    std::string p; // of rotate_tile_incafe_obj
    std::string result;
    std::function<void(const CafeSnapshot&, const std::string& answer)> check;
};

TEST_F(CafeMovesTest, ATurnedPieceIsFiledUnderAFreshIdThatTheAnswerNames)
{
    const Rotate cases[] = {
        {"a generated piece becomes a placed one",
         "1001,7.000000,1.000000,12,3,0,0",
         "1",
         [](const CafeSnapshot& s, const std::string& answer) {
             EXPECT_NE(answer.find(R"(<ObjectInfo Index="606" />)"), std::string::npos) << answer;
             // A fatal assertion leaves just this lambda, which is enough to keep the lines below
             // from using a null object.
             ASSERT_NE(s.object(606), nullptr);
             EXPECT_EQ(placeOf(s, 606), "7,1,0");
             EXPECT_EQ(s.object(606)->text("T") + "/" + s.object(606)->text("S"), "12/3");
             // Nothing was held on 7,1, so the piece is added to the five seeded ones.
             EXPECT_EQ(s.objects.size(), 6u);
         }},
        {"a generated object is already built", "1001,14.000000,14.000000,10,1,0,1", "1",
         [](const CafeSnapshot& s, const std::string&) {
             ASSERT_NE(s.object(606), nullptr);
             // The table row has a BuildTime of 600, yet the object is filed as built.
             EXPECT_EQ(s.object(606)->number("BC"), 1);
         }},
        {"the held piece there turns and takes the fresh id", "1001,9.000000,1.000000,12,2,0,0", "1",
         [](const CafeSnapshot& s, const std::string& answer) {
             EXPECT_NE(answer.find(R"(Index="606")"), std::string::npos) << answer;
             EXPECT_EQ(placeOf(s, 604), "gone");
             EXPECT_EQ(placeOf(s, 606), "9,1,0");
             // 604 left and 606 came, so the count stays at five.
             EXPECT_EQ(s.objects.size(), 5u);
         }},
        {"a held piece of another look there", "1001,9.000000,1.000000,12,3,0,0", "-1",
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(placeOf(s, 604), "9,1,1"); }},
        {"an item without a row", "1001,7.000000,1.000000,12,9,0,0", "-1",
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(s.objects.size(), 5u); }},
        {"no such mirror", "1001,7.000000,1.000000,12,3,0,5", "-1",
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(s.objects.size(), 5u); }},
    };
    for (const Rotate& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the highest id back to 605, which is why several rows can expect 606.
        server->resetCafes();
        const std::string answer = body("incafe_objs/rotate_tile_incafe_obj", c.p);
        EXPECT_EQ(resultOf(answer), c.result) << answer;
        c.check(held(), answer);
    }
    // Ids stay fresh: a second turn files under the next one, and the list shows both.
    server->resetCafes();
    EXPECT_EQ(resultOf(body("incafe_objs/rotate_tile_incafe_obj", "1001,7.000000,1.000000,12,3,0,0")), "1");
    // The first turn left 606 on 7,1 with mirror 0. This one finds it there, so 607 takes its
    // place with mirror 1 and 606 drops out of the list.
    EXPECT_NE(body("incafe_objs/rotate_tile_incafe_obj", "1001,7.000000,1.000000,12,3,0,1").find(R"(Index="607")"),
              std::string::npos);
    const std::string list = body("incafe_objs/get_incafe_objs_with_compress", "1001");
    EXPECT_NE(list.find(R"(OID="607" X="7" Y="1" T="12" S="3" F="0" M="1")"), std::string::npos) << list;
    EXPECT_EQ(list.find(R"(OID="606")"), std::string::npos) << list;
}

} // namespace
