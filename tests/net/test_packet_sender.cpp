/*
 * Drives the shared packet sender against the test server and checks the comma-joined parameter
 * text that arrives under each command's key. The sender keeps its last result and response
 * between sends, so the tests also check when those change: an answered send replaces them, and a
 * refused one leaves the result as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/CZQPacketSender.h"
#include "net/NetFixture.h"

class PacketSender : public NetTest {};

TEST_F(PacketSender, CommandsSendTheirParameterTexts)
{
    CZQPacketSender* s = CZQPacketSender::getPacketSender();
    struct Case {
        std::function<void()> send;
        const char* key;
        const char* P;
    };
    // Floating-point values are written with six decimals, so 3.5f arrives as 3.500000 and
    // rotate's 12 as 12.000000. The two inventory commands put a 0 in the text that the caller did
    // not pass: create_inven_obj(5, 1, 2, 3) sends "5,0,1,2,3". Names arrive with their commas and
    // ampersands unchanged.
    const Case cases[] = {
        {[&] { s->update_incafe_obj(5, 77, 3.5f, 4.0f, 1, 2, 3, 1, 0, 9, 8, 7, 6); }, "incafe_objs/update_incafe_obj",
         "5,77,3.500000,4.000000,1,2,3,1,0,9,8,7,6"},
        {[&] { s->rotate_tile_incafe_obj(5, 12, 7, 1, 2, 3, 0); }, "incafe_objs/rotate_tile_incafe_obj",
         "5,12.000000,7.000000,1,2,3,0"},
        {[&] { s->create_inven_obj(5, 1, 2, 3); }, "inven_objs/create_inven_obj", "5,0,1,2,3"},
        {[&] { s->insert_incafe_obj_to_inven(5, 77, 1, 2, 3); }, "inven_objs/insert_incafe_obj_to_inven", "5,77,0,1,2,3"},
        {[&] { s->get_collections(5); }, "collection/get_collections", "5"},
        {[&] { s->create_cafe(5, "Mint", "M&M=1", 2); }, "cafe/create_cafe", "5,Mint,M&M=1,2"},
        {[&] { s->update_cafe_name(5, "Tea, Cake & More"); }, "cafe/update_cafe_name", "5,Tea, Cake & More"},
        {[&] { s->set_cafe(1, 2, 3, 4); }, "cafe/set_cafe", "1,2,3,4"},
    };
    // set_cafe is the last row, so its answer is the one still held after the loop. Its Result is
    // negative, yet getSucceeded() is true: success means that an answer came back, not that the
    // command was accepted.
    server.setAnswer("cafe/set_cafe", R"(<RSLT Result="-3"><X/></RSLT>)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        server.clearRequests();
        c.send();
        EXPECT_TRUE(s->getSucceeded());
        const auto recorded = server.requestsFor(c.key);
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].P, c.P);
    }
    EXPECT_EQ(s->getResult(), -3);
    EXPECT_EQ(s->getResponseXml(), R"(<RSLT Result="-3"><X/></RSLT>)");
}

// The limit applies to the whole parameter text, cafe id included. "5," and 2000 letters make 2002
// bytes, which are cut down to kMaxParams.
TEST_F(PacketSender, LongNameIsCutToTheBuffer)
{
    CZQPacketSender* s = CZQPacketSender::getPacketSender();
    s->update_cafe_name(5, std::string(2000, 'n'));
    const auto recorded = server.requestsFor("cafe/update_cafe_name");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].P.size(), CZQPacketSender::kMaxParams);
}

TEST_F(PacketSender, RefusedSendKeepsThePreviousResult)
{
    CZQPacketSender* s = CZQPacketSender::getPacketSender();
    server.setAnswer("collection/get_collections", R"(<RSLT Result="1"> </RSLT>)");
    s->get_collections(5);
    ASSERT_TRUE(s->getSucceeded());
    server.setFault("collection/get_collections", testserver::Fault::httpStatus(500));
    s->get_collections(5);
    // After a refused send getResult() still answers the earlier 1, so a caller has to ask
    // getSucceeded() before trusting the result.
    EXPECT_FALSE(s->getSucceeded());
    EXPECT_EQ(s->getResult(), 1);
}
