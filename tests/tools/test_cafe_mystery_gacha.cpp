// The server's side of the mystery store's gacha boxes: the price or the use counter by the box
// object's BasicQueue, the good the server picks from the box's rows and where it is booked, and
// the counter and cards read back through the store's own read.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::XmlRecord;

namespace {

// Draws from gacha boxes over HTTP and checks price, use counter, chosen good and where the good
// ends up. A box is found through two tables: its object row gives price and BasicQueue, and its
// MaxQueue names the kind whose goods rows are drawn from. The last test covers a second form of
// the same command, which sends just the cafe id and pays with materials charged beforehand. State
// carries over from one draw to the next within a test, so the expected numbers follow the order
// of calls.
constexpr std::int64_t kClock = 1700000000;
const std::string kDraw = "mystery_store/gacha_mystery_store_item";
const std::string kRead = "mystery_store/get_mystery_store_info";

const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5" CID="1001" G="1000" C="40" /></User></RSLT>
)";
// MSC is the use counter. At 9 it is one short of what the use-count box needs, so a single
// counted draw separates refusal from success.
const std::string kStore = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <MysStore MS3_4="1" MS5_4="2" MSC="9" />
</RSLT>)";
// Boxes: a counted ribbon box at frame 0 and another at frame 1, the use-count box that needs 10,
// a gold box that does not count, and a box whose rows ended.
const std::string kObjects = "name,type,subtype,spriteframe,gold,cash,inven,BasicQueue,MaxQueue\n"
                             "star,71,1,0,0,30,1,0,1001\n"
                             "moon,71,1,1,0,5,1,0,1002\n"
                             "sun,71,1,2,0,10,1,1,1003\n"
                             "cloud,71,1,3,500,0,1,2,1004\n"
                             "old,71,1,4,10,0,1,0,1005\n"
                             "flour,20,1,0,5,0,2,0,0\n"
                             "chair,11,1,0,5,0,1,0,0\n";
// An EndStemp of 0 means no end, as the second and third rows of 1001 are still drawn. The row of
// 1005 ended one second before kClock. Row order matters too, because goods are given in turn.
const std::string kGoods = "kind,StartStemp,EndStemp,gtype,Type,SubType,Frame,Count\n"
                           "1001,0,2147483647,0,11,1,0,2\n"
                           "1001,0,0,5,2,0,3,4\n"
                           "1001,0,0,4,1003,0,0,1\n"
                           "1002,0,2147483647,2,0,0,0,300\n"
                           "1003,0,2147483647,1,0,0,0,20\n"
                           "1004,0,2147483647,0,20,1,0,3\n"
                           "1005,0,1699999999,2,0,0,0,1\n";

class CafeMysteryGachaTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/mystery_store/get_mystery_store_info_for_login.xml", kStore},
                     {"ObjectData.csv", kObjects},
                     {"MagicGachaData.csv", kGoods}},
                    kClock);
        // A fatal failure inside startServer returns from that function only, so without this
        // check SetUp would go on to use a server that may not be there.
        if (HasFatalFailure())
            return;
        // Points the server's goods table at the copy under this test's own root.
        server->setDataTable("MagicGachaData.csv", m_root / "MagicGachaData.csv");
    }
    // Box kind and the box object's (type, subtype, frame, BasicQueue).
    std::string draw(int kind, int frame, int queue)
    {
        return body(kDraw, "1001," + std::to_string(kind) + ",71,1," + std::to_string(frame) + "," + std::to_string(queue));
    }
    XmlRecord store() { return element(body(kRead, "1001,0"), "MysStore"); }
    XmlRecord player() { return element(body("cafe/get_cafe", "1001"), "UD"); }
};

TEST_F(CafeMysteryGachaTest, TheUseCountBoxOpensAtItsNeedAndTakesIt)
{
    EXPECT_EQ(resultOf(draw(1003, 2, 1)), "-5") << "9 uses of 10";
    // The refused draw must leave the counter alone, or the counts below would be off.
    EXPECT_EQ(store().number("MSC"), 9);
    // A priced draw of a frame-0 box counts one use; the frame-1 box does not.
    EXPECT_EQ(resultOf(draw(1002, 1, 0)), "1");
    EXPECT_EQ(store().number("MSC"), 9);
    EXPECT_EQ(resultOf(draw(1001, 0, 0)), "1");
    EXPECT_EQ(store().number("MSC"), 10);
    const std::string opened = draw(1003, 2, 1);
    ASSERT_EQ(resultOf(opened), "1") << opened;
    // The 10 in the box's cash column is a number of uses here, because its BasicQueue is 1; no
    // ribbons are charged for it.
    EXPECT_EQ(store().number("MSC"), 0) << "the draw takes 10";
    const XmlRecord good = element(opened, "Gacha");
    EXPECT_EQ(good.number("GT"), 1);
    EXPECT_EQ(good.number("C"), 20);
    // Comes to 25. The first two boxes use 35 of the 40 ribbons, and the 20 won are added to the 5
    // left.
    EXPECT_EQ(player().number("C"), 40 - 5 - 30 + 20) << "ribbons paid for two boxes, 20 won";
}

TEST_F(CafeMysteryGachaTest, PricedBoxesPayInTheirCurrencyAndRefuseWhatIsShort)
{
    EXPECT_EQ(resultOf(draw(1001, 0, 0)), "1");
    // A row with gold 0 is charged its cash price, so 40 - 30 leaves 10.
    EXPECT_EQ(player().number("C"), 10) << "gold 0, cash 30: paid in ribbons";
    EXPECT_EQ(resultOf(draw(1001, 0, 0)), "-100") << "10 ribbons left";
    EXPECT_EQ(player().number("C"), 10);
    EXPECT_EQ(store().number("MSC"), 10) << "the refused draw counts nothing";

    ASSERT_EQ(resultOf(draw(1004, 3, 2)), "1");
    // This row has a gold price of 500, taken from the 1000 seeded.
    EXPECT_EQ(player().number("G"), 500);
    EXPECT_EQ(store().number("MSC"), 10) << "BasicQueue 2 counts no use";
    EXPECT_EQ(held().stored(testserver::CafeItem{20, 1, 0}), 3) << "goods go to storage";

    struct Case {
        const char* what;
        // Each request is refused for one reason. The ended box is otherwise described correctly,
        // with frame 4 and BasicQueue 0 as in its row.
        std::string p;
    } cases[] = {
        {"the box's rows ended", "1001,1005,71,1,4,0"},
        {"a BasicQueue other than the object's", "1001,1001,71,1,0,1"},
        {"a kind other than the object's", "1001,1002,71,1,0,0"},
        {"not a box object", "1001,1001,11,1,0,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultOf(body(kDraw, c.p)), "-1") << c.what;
    // The ended box costs 10 gold, so charging before checking its rows would show 490 here.
    EXPECT_EQ(player().number("G"), 500);
}

TEST_F(CafeMysteryGachaTest, TheServerGivesTheBoxGoodsInTurnAndBooksThem)
{
    store();
    // The read above has to have created the cafe's state, since the snapshot below is edited and
    // written back.
    ASSERT_TRUE(server->cafeState(1001).has_value());
    testserver::CafeSnapshot rich = held();
    // Four draws at 30 ribbons cost 120, more than the 40 seeded.
    rich.player.set("C", std::int64_t{300});
    server->setCafeState(1001, rich);

    const XmlRecord first = element(draw(1001, 0, 0), "Gacha");
    EXPECT_EQ(first.number("GT"), 0);
    EXPECT_EQ(first.number("T"), 11);
    EXPECT_EQ(first.number("C"), 2);
    EXPECT_EQ(first.number("B"), 0);
    // B was 0, so the good is booked at once and both pieces can be counted in the held state.
    EXPECT_EQ(held().count(testserver::CafeItem{11, 1, 0}), 2);

    const XmlRecord card = element(draw(1001, 0, 0), "Gacha");
    EXPECT_EQ(card.number("GT"), 5);
    // The store was seeded with one such card and the goods row has a Count of 4, which makes 5.
    EXPECT_EQ(store().number("MS3_4"), 1 + 4) << "common cards of NPC index 2 are NPC 3's";

    const XmlRecord costume = element(draw(1001, 0, 0), "Gacha");
    EXPECT_EQ(costume.number("GT"), 4);
    EXPECT_EQ(costume.number("B"), 1) << "a costume waits in the mailbox";

    // Box 1001 has three rows, so the fourth draw wraps round to the first.
    EXPECT_EQ(element(draw(1001, 0, 0), "Gacha").number("GT"), 0) << "then the first good again";
    // Each of the four draws counts one use, whatever kind of good it gave.
    EXPECT_EQ(store().number("MSC"), 9 + 4);
}

} // namespace

namespace {

TEST_F(CafeMysteryGachaTest, TheHatDrawTakesItsFourMaterialsAndTheFinishHandsOverItsPrize)
{
    store();
    testserver::CafeSnapshot rich = held();
    rich.player.set("C", std::int64_t{200});
    server->setCafeState(1001, rich);
    const std::string charge = "mystery_store/charge_materials";
    // The cafe id alone. The shorter parameter is what sets the hat draw apart from the six fields
    // that draw() sends.
    const std::string hat = "1001";

    EXPECT_EQ(resultOf(body(kDraw, hat)), "-5") << "no materials";
    EXPECT_EQ(resultOf(body("mystery_store/finished_gacha_mystery_store", hat)), "-1") << "nothing drawn";
    struct Case {
        const char* p;
        // Order matters, as the ribbons run down from row to row: 200, then 120, 70 and 40 after
        // materials 1 to 3. A second material 1 at 80 is then too dear, while material 4 at 15
        // still fits and leaves 25.
        const char* result;
    } charges[] = {
        {"1001,1,50", "-1"}, // material 1 costs 80
        {"1001,5,15", "-1"},
        {"1001,1,80", "1"},
        {"1001,2,50", "1"},
        {"1001,3,30", "1"},
        {"1001,1,80", "-100"}, // 40 ribbons left
        {"1001,4,15", "1"},
    };
    for (const Case& c : charges)
        EXPECT_EQ(resultOf(body(charge, c.p)), c.result) << c.p;
    EXPECT_EQ(player().number("C"), 200 - 80 - 50 - 30 - 15);

    const std::string drawn = body(kDraw, hat);
    ASSERT_EQ(resultOf(drawn), "1") << drawn;
    EXPECT_EQ(element(drawn, "MysteryStore").number("RC"), 1);
    // The draw used up the single piece of each material, so a second one meets the same refusal
    // as at the start.
    EXPECT_EQ(resultOf(body(kDraw, hat)), "-5") << "one of each was taken";

    const std::string finished = body("mystery_store/finished_gacha_mystery_store", hat);
    ASSERT_EQ(resultOf(finished), "1");
    const XmlRecord prize = element(finished, "MysteryStore");
    // The prize equals the first goods row of box 1001: type 11, count 2. It reaches the held
    // state at the finish.
    EXPECT_EQ(prize.number("T"), 11);
    EXPECT_EQ(prize.number("C"), 2);
    EXPECT_EQ(held().count(testserver::CafeItem{11, 1, 0}), 2);
    EXPECT_EQ(resultOf(body("mystery_store/finished_gacha_mystery_store", hat)), "-1") << "handed over once";
}

} // namespace
