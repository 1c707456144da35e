// The --links report: only unlinked calls, grouped by the subsystem that answers them, tables
// with nothing open left out, and totals that count every call.
#include <gtest/gtest.h>

#include "LinkReport.h"
#include "engine/core/Link.h"

namespace {

// Two groups with three calls in all, so the expected text can show that groups and their calls
// are listed in declaration order, each call under its group's name.
struct OrchardApi : engine::LinkTable {
    OrchardApi() : LinkTable("orchard") {}
    struct Tree : engine::LinkGroup {
        engine::Link<int()> fruit{this, "fruit"};
        engine::Link<void(int)> water{this, "water"};
    } CTree{{this, "CTree"}};
    struct Gate : engine::LinkGroup {
        engine::Link<bool()> exists{this, "exists"};
    } CGate{{this, "CGate"}};
};

struct PondApi : engine::LinkTable {
    PondApi() : LinkTable("pond") {}
    struct Fish : engine::LinkGroup {
        engine::Link<int()> count{this, "count"};
    } CFish{{this, "CFish"}};
};

TEST(LinkReport, ListsOnlyUnlinkedCallsByTheSubsystemThatAnswersThem)
{
    OrchardApi orchard;
    PondApi pond;
    orchard.CTree.water.link([](int) {});
    pond.CFish.count.link([] { return 3; });

    // fruit and exists are open out of orchard's three. Pond's one call is linked, so pond gets no
    // section, yet that call still counts in the closing 2 of 4.
    EXPECT_EQ(unlinkedCallsReport({&orchard, &pond}),
              "orchard: 2 of 3 calls unlinked\n"
              "  CTree::fruit\n"
              "  CGate::exists\n"
              "2 of 4 calls unlinked\n");

    orchard.unlinkAll();
    pond.unlinkAll();
    // Sections follow the order of the argument list, so pond now comes first. With the links
    // dropped, its 1 call and orchard's 3 make 4 of 4.
    EXPECT_EQ(unlinkedCallsReport({&pond, &orchard}),
              "pond: 1 of 1 calls unlinked\n"
              "  CFish::count\n"
              "orchard: 3 of 3 calls unlinked\n"
              "  CTree::fruit\n"
              "  CTree::water\n"
              "  CGate::exists\n"
              "4 of 4 calls unlinked\n");
}

} // namespace
