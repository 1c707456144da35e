// The server's inventory read: what the shop's inventory page sees after copies went in and out.
#include <gtest/gtest.h>

#include <string>

#include "TempAnswerServer.h"

namespace {

// Puts items into a cafe's inventory, takes them out and compares the inventory read with the
// expected XML. One fixture starts with an empty inventory, the other with an inventory file whose
// records are partly unusable. Most reads are compared as whole bodies, so attribute order, row
// order and the timestamp taken from kClock all count.
constexpr std::int64_t kClock = 1700000000;
const std::string kTable = "name,type,subtype,spriteframe,sellable,BuildTime,BasicQueue,MaxQueue,category,subcategory\n"
                           "shelf,16,1,0,1,0,0,0,1,1\n"
                           "crate,16,3,0,1,0,0,0,1,1\n";

class CafeInventoryTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override { startServer({{"ObjectData.csv", kTable}}, kClock); }
};

TEST_F(CafeInventoryTest, TheReadListsEachItemHeldWithItsCountUnderAnIdThatStays)
{
    EXPECT_EQ(send("inven_objs/get_inven_objs", "1001").body,
              R"(<RSLT Result="1" timestamp="1700000000"><InvenMgr></InvenMgr></RSLT>)")
        << "a new cafe holds nothing";
    // Fields three to five are type, subtype and look: two shelves (16,1,0) and one crate
    // (16,3,0). Status 200 only shows that the request was answered; the counts in the next read
    // show that the copies arrived.
    for (const char* p : {"1001,0,16,1,0", "1001,0,16,1,0", "1001,0,16,3,0"})
        ASSERT_EQ(send("inven_objs/create_inven_obj", p).status, 200);
    // Equal copies share one row with a count. Both ids fit 1000000 + type * 10000 + subtype * 100
    // + look: 1000000 + 160000 + 100 + 0 is 1160100 for the shelf.
    const std::string both = R"(<RSLT Result="1" timestamp="1700000000"><InvenMgr>)"
                             R"(<OBI CL="0" OID="1160100" C="2" T="16" S="1" F="0" IIT="0" />)"
                             R"(<OBI CL="0" OID="1160300" C="1" T="16" S="3" F="0" IIT="0" />)"
                             R"(</InvenMgr></RSLT>)";
    EXPECT_EQ(send("inven_objs/get_inven_objs", "1001").body, both);

    // The last crate comes out: it leaves the list, the shelves keep their id.
    ASSERT_NE(send("inven_objs/delete_inven_obj", "1001,0,16,3,0,0,5.000000,6.000000,1160300").body.find("Result=\"1\""),
              std::string::npos);
    // The crate's count went from 1 to 0, and its row is gone rather than shown with C="0".
    EXPECT_EQ(send("inven_objs/get_inven_objs", "1001").body,
              R"(<RSLT Result="1" timestamp="1700000000"><InvenMgr>)"
              R"(<OBI CL="0" OID="1160100" C="2" T="16" S="1" F="0" IIT="0" />)"
              R"(</InvenMgr></RSLT>)");
    EXPECT_EQ(send("inven_objs/get_inven_objs", "x").body, R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)")
        << "a cafe field that is no number";
}

// The inventory file seeds the copies; records with no copies or a look out of range give none.
class CafeInventorySeedTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        // Of the four records only the first gives copies: the second has a count of 0, the third
        // a negative type, and the look 99999999999 of the fourth is beyond a 32-bit integer (at
        // most 2147483647).
        startServer({{"ObjectData.csv", kTable},
                     {"answers/inven_objs/get_inven_objs.xml",
                      R"(<RSLT Result="1" timestamp="{{timestamp}}"><InvenMgr>)"
                      R"(<OBI CL="0" OID="1" C="2" T="16" S="1" F="0" IIT="0" />)"
                      R"(<OBI CL="0" OID="2" C="0" T="16" S="3" F="0" IIT="0" />)"
                      R"(<OBI CL="0" OID="3" C="1" T="-16" S="3" F="0" IIT="0" />)"
                      R"(<OBI CL="0" OID="4" C="1" T="16" S="3" F="99999999999" IIT="0" />)"
                      R"(</InvenMgr></RSLT>)"}},
                    kClock);
    }
};

TEST_F(CafeInventorySeedTest, TheFileGivesTheCopiesItNamesAndTheReadAnswersFromThem)
{
    // The file's OID 1 does not come back: the answer has 1160100, the same id a created shelf
    // gets in the test above.
    EXPECT_EQ(send("inven_objs/get_inven_objs", "1001").body,
              R"(<RSLT Result="1" timestamp="1700000000"><InvenMgr>)"
              R"(<OBI CL="0" OID="1160100" C="2" T="16" S="1" F="0" IIT="0" />)"
              R"(</InvenMgr></RSLT>)");
    // The last field is the id from the read, not the file's. One of the two seeded shelves goes,
    // so the row stays with a count of 1.
    ASSERT_NE(send("inven_objs/delete_inven_obj", "1001,0,16,1,0,0,5.000000,6.000000,1160100").body.find("Result=\"1\""),
              std::string::npos);
    EXPECT_NE(send("inven_objs/get_inven_objs", "1001").body.find(R"(C="1" T="16" S="1")"), std::string::npos)
        << "a copy taken out leaves one";
}

} // namespace
