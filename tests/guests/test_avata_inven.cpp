// The costume inventory of the profile window: the AVI reading rules, the start-up copy in the
// cafe's login answer, and cafe/get_avata_inven over real HTTP with its gate and its failures.
#include "NpcRecordsFixture.h"

#include <memory>
#include <tuple>

#include "data/CZQAvataCosData.h"

namespace npctest {
namespace {

using Entry = std::tuple<int, int, int>;  // part, look, count

// Each test runs the profile window of NpcTest against a small costume table written here, so the
// looks that a read may keep are known exactly.
class AvataInvenTest : public NpcTest {
protected:
    void SetUp() override
    {
        NpcTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this check keeps
        // the table from being built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // Parts 20 (looks 1, 2, 31), 22 (looks 1, 4) and 26 (look 1).
        writeTable("Data/AvataDress.csv", "Parts,Looks,ReqLv,IsShopVisible,SortIndex\n"
                                          "20,1,1,1,1\n20,2,1,1,2\n20,31,1,1,3\n22,1,1,1,1\n22,4,1,1,2\n26,1,1,1,1\n");
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
        // The tests never hand the table to the window; the look checks depend on the shared
        // pointer naming this very table.
        ASSERT_EQ(CZQAvataCosData::_sm_SharedGameAvataCosData, costumes.get());
        ASSERT_NE(costumes->getAvataCosData(22, 4), nullptr);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the table goes while the base fixture still
        // stands.
        costumes.reset();
        NpcTest::TearDown();
    }

    // Flattens the entries to tuples, which compare as a whole, so the tests check the order of
    // the inventory as well as its content.
    std::vector<Entry> inven() const
    {
        std::vector<Entry> out;
        for (const AVATA_INVEN_INFO& e : wnd->getAvataInven())
            out.emplace_back(e.part, e.look, e.count);
        return out;
    }

    std::unique_ptr<CZQAvataCosData> costumes;
};

TEST_F(AvataInvenTest, AviNodesAreReadByTheirPartAndKnownLooks)
{
    // The expected parts fit T / 1000 + 19: T 3000 gives part 22 and T 7000 gives 26. T 0 gives 19
    // and T -5000 gives 14, both below the first costume part, while 237000 gives 256, one more
    // than a byte holds.
    struct Case {
        const char* what;
        std::string nodes;
        std::vector<Entry> entries;
    } cases[] = {
        {"T, then looks", "<AVI T=\"3000\" L1=\"2\" L4=\"1\" />", {{22, 1, 2}, {22, 4, 1}}},
        {"looks before T are skipped", "<AVI L1=\"2\" L4=\"1\" T=\"3000\" />", {}},
        {"only the looks after T", "<AVI L2=\"5\" T=\"1000\" L31=\"3\" />", {{20, 31, 3}}},
        {"a look the table does not know", "<AVI T=\"3000\" L2=\"1\" L4=\"1\" />", {{22, 4, 1}}},
        {"a second T moves on to its part", "<AVI T=\"1000\" L1=\"1\" T=\"7000\" L1=\"4\" />", {{20, 1, 1}, {26, 1, 4}}},
        {"any letter names a look", "<AVI T=\"3000\" X4=\"1\" />", {{22, 4, 1}}},
        {"parts below 20 are no costumes", "<AVI T=\"0\" L1=\"1\" /><AVI T=\"-5000\" L1=\"1\" />", {}},
        {"a part past the byte", "<AVI T=\"237000\" L1=\"1\" />", {}},
        {"a count past the byte stops at 255", "<AVI T=\"7000\" L1=\"300\" />", {{26, 1, 255}}},
        {"other nodes are not read", "<AVX T=\"3000\" L1=\"1\" /><AVI T=\"7000\" L1=\"1\" />", {{26, 1, 1}}},
        {"no AVI empties the inventory", "<Other />", {}},
        {"the 8th AVI is ignored",
         "<AVI T=\"1000\" L1=\"1\" /><AVI T=\"1000\" L2=\"1\" /><AVI T=\"1000\" L31=\"1\" /><AVI T=\"3000\" L1=\"1\" />"
         "<AVI T=\"3000\" L4=\"1\" /><AVI T=\"7000\" L1=\"1\" /><AVI T=\"1000\" L1=\"2\" /><AVI T=\"7000\" L1=\"9\" />",
         {{20, 1, 1}, {20, 2, 1}, {20, 31, 1}, {22, 1, 1}, {22, 4, 1}, {26, 1, 1}, {20, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each read replaces what the last one left.
        wnd->Read_get_avata_inven(rslt("1", "<AVI T=\"1000\" L2=\"1\" />").c_str());
        // Without this one entry in place, the cases that expect an empty list would pass even if
        // the second read did nothing.
        ASSERT_EQ(inven().size(), 1u);
        wnd->Read_get_avata_inven(rslt("1", c.nodes).c_str());
        EXPECT_EQ(inven(), c.entries);
    }
}

// The count is of looks and not of pieces: part 20 has looks 1, 2 and 31 from two separate nodes,
// which makes 3, though their counts add up to 5.
TEST_F(AvataInvenTest, EntriesAreCountedPerPart)
{
    wnd->Read_get_avata_inven(
        rslt("1", "<AVI T=\"1000\" L1=\"1\" L2=\"3\" /><AVI T=\"3000\" L4=\"1\" /><AVI T=\"1000\" L31=\"1\" />").c_str());
    EXPECT_EQ(wnd->getCount_InvecCos_At_Parts(20, false), 3);
    EXPECT_EQ(wnd->getCount_InvecCos_At_Parts(20, true), 3);
    EXPECT_EQ(wnd->getCount_InvecCos_At_Parts(22, false), 1);
    EXPECT_EQ(wnd->getCount_InvecCos_At_Parts(26, false), 0);
}

TEST_F(AvataInvenTest, TheLoginCopyIsTheCf6OfTheKeptCafeAnswer)
{
    wnd->Sendserver_get_avata_inven(true);
    EXPECT_TRUE(inven().empty()) << "no kept answer";
    // One AVI lies outside CF6 and one inside, so reading the whole answer would also bring in
    // part 26 with count 5.
    keptCafe = rslt("1", "<AVI T=\"7000\" L1=\"5\" /><CF6><AVI T=\"3000\" L4=\"2\" /></CF6>");
    wnd->Sendserver_get_avata_inven(true);
    EXPECT_EQ(inven(), (std::vector<Entry>{{22, 4, 2}})) << "only what is under CF6";
    // With true as its argument the call is served from the kept answer, so it neither asks the
    // gate nor sends a request.
    EXPECT_TRUE(gates.empty());
    EXPECT_TRUE(server.requestsFor(kGetInven).empty());
}

TEST_F(AvataInvenTest, TheServerRoadPassesTheGateAndReadsTheAnswer)
{
    wnd->Sendserver_get_avata_inven(false);
    ASSERT_TRUE(answered(kGetInven, 1));
    EXPECT_EQ(gates, std::vector<std::string>{"CSNGAvataItemWnd:3723"});
    EXPECT_EQ(lastP(kGetInven), "1001");
    // The starter answer, as far as this test's table knows its looks.
    EXPECT_EQ(inven(), (std::vector<Entry>{{20, 1, 2}, {20, 2, 1}, {20, 31, 1}, {22, 1, 1}, {26, 1, 1}}));

    gateOpen = false;
    wnd->Sendserver_get_avata_inven(false);
    // Ten steps of 0.025 s give a request that slipped past the gate a quarter of a second to
    // reach the server before the count is taken.
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(server.requestsFor(kGetInven).size(), 1u) << "a refused gate sends nothing";
}

TEST_F(AvataInvenTest, AFailedReadKeepsTheInventoryAndTheNextOneWorks)
{
    wnd->Read_get_avata_inven(rslt("1", "<AVI T=\"3000\" L1=\"1\" />").c_str());
    const std::vector<Entry> before = inven();
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
    } cases[] = {
        {"Result 0", rslt("0", "<AVI T=\"7000\" L1=\"1\" />"), false},
        {"a negative Result", rslt("-2", "<AVI T=\"7000\" L1=\"1\" />"), false},
        {"a dropped transfer", rslt("1", "<AVI T=\"7000\" L1=\"1\" />"), true},
    };
    // A running total, since the server's request count is not reset between the cases.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every failing answer carries part 26 while the inventory holds part 22, so an entry read
        // by mistake would show in the comparison.
        server.setAnswer(kGetInven, c.answer);
        if (c.drop)
            server.setFault(kGetInven, testserver::Fault::closedWithoutAnswer());
        wnd->Sendserver_get_avata_inven(false);
        ASSERT_TRUE(answered(kGetInven, ++asked));
        // The fault must not outlive its case, or the request after the loop would be dropped as
        // well.
        server.clearFaults();
        EXPECT_EQ(inven(), before);
    }
    // A good answer after three failures shows that none of them leaves the window stuck waiting.
    server.setAnswer(kGetInven, rslt("1", "<AVI T=\"7000\" L1=\"1\" />"));
    wnd->Sendserver_get_avata_inven(false);
    ASSERT_TRUE(answered(kGetInven, ++asked));
    EXPECT_EQ(inven(), (std::vector<Entry>{{26, 1, 1}}));
}

} // namespace
} // namespace npctest
