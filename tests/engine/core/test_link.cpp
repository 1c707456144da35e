// Links: a call answers its absent default until linked, reports that once per unlink, and a
// table lists exactly what is still unlinked.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Link.h"
#include "support/EngineFixture.h"

namespace {

// Declares a small table of two link groups and tests it from the caller's side. A call on a link
// goes to the function linked to it, or else to its absent default, with a log line the first
// time. Unlinking brings back the default and lets the line be logged again. The table knows its
// links by group and name, so it can list those still unlinked.
struct FarmApi : engine::LinkTable {
    FarmApi() : LinkTable("farm") {}

    struct Barn : engine::LinkGroup {
        // The default gets the call's arguments, so it can answer by them: -1 for kind 2 and 7 for
        // others.
        engine::Link<int(int kind)> count{this, "count", [](int kind) { return kind == 2 ? -1 : 7; }};
        // Links declared without a default answer with an empty value of their return type: false
        // here, an empty string for label, and nothing done for bump.
        engine::Link<bool()> open{this, "open"};
        engine::Link<std::string(const std::string&)> label{this, "label"};
        engine::Link<void(int&)> bump{this, "bump"};
    } CBarn{{this, "CBarn"}};

    struct Silo : engine::LinkGroup {
        engine::Link<void()> fill{this, "fill"};
    } CSilo{{this, "CSilo"}};
};

std::size_t countLines(const testsupport::LogCapture& log, const std::string& fragment)
{
    std::size_t n = 0;
    for (const std::string& line : log.lines())
        n += line.find(fragment) != std::string::npos;
    return n;
}

TEST(Link, AbsentDefaultsAnswerUntilLinked)
{
    FarmApi api;
    EXPECT_EQ(api.CBarn.count(1), 7);
    EXPECT_EQ(api.CBarn.count(2), -1);
    EXPECT_FALSE(api.CBarn.open());
    EXPECT_EQ(api.CBarn.label("x"), "");
    int n = 3;
    api.CBarn.bump(n);
    EXPECT_EQ(n, 3);

    api.CBarn.count.link([](int kind) { return kind * 10; });
    api.CBarn.open.link([] { return true; });
    api.CBarn.label.link([](const std::string& s) { return s + "!"; });
    api.CBarn.bump.link([](int& v) { ++v; });
    EXPECT_EQ(api.CBarn.count(2), 20);
    // The default can still be asked for directly while a function is linked.
    EXPECT_EQ(api.CBarn.count.absent(2), -1);
    EXPECT_TRUE(api.CBarn.open());
    EXPECT_EQ(api.CBarn.label("x"), "x!");
    api.CBarn.bump(n);
    EXPECT_EQ(n, 4);
}

// The report is kept per link: two calls of fill give one line, and count gives its own. The
// capture gathers lines for the whole test, so the call after unlinkAll() brings the total for
// fill to 2.
TEST(Link, AnAbsentCallIsLoggedOnceUntilUnlinked)
{
    FarmApi api;
    testsupport::LogCapture log;
    api.CSilo.fill();
    api.CSilo.fill();
    api.CBarn.count(1);
    EXPECT_EQ(countLines(log, "Link farm CSilo::fill is not set"), 1u);
    EXPECT_EQ(countLines(log, "Link farm CBarn::count is not set"), 1u);

    api.CSilo.fill.link([] {});
    api.CSilo.fill();
    api.unlinkAll();
    api.CSilo.fill();
    EXPECT_EQ(countLines(log, "Link farm CSilo::fill is not set"), 2u);
}

// A plain object for links to call, separate from the link group of the same name inside FarmApi.
struct Barn {
    int hens = 0;
    int henCount() const { return hens; }
    void addHens(int n) { hens += n; }
};

TEST(Link, AMemberLinkAsksTheObjectFoundOnEachCallAndIsAbsentWithoutOne)
{
    FarmApi api;
    Barn barn;
    Barn* shown = nullptr;
    // The finder runs on each call, so setting the pointer later takes effect without linking
    // again. With 4 hens and kind 2 the answer is 6.
    api.CBarn.count.linkMember([&] { return shown; }, [](Barn* b, int kind) { return b->henCount() + kind; });
    api.CBarn.open.linkMember([&] { return shown; }, &Barn::henCount);
    api.CBarn.bump.linkMember([&] { return shown; }, [](Barn* b, int& n) { b->addHens(n); });

    int n = 4;
    api.CBarn.bump(n);
    // With no object found the function is not run at all, so the hens stay at 0.
    EXPECT_EQ(barn.hens, 0);
    EXPECT_EQ(api.CBarn.count(2), -1) << "no barn: the absent default";
    EXPECT_FALSE(api.CBarn.open());

    shown = &barn;
    api.CBarn.bump(n);
    EXPECT_EQ(barn.hens, 4);
    EXPECT_EQ(api.CBarn.count(2), 6);
    EXPECT_TRUE(api.CBarn.open()) << "a count of 4 answers as true";
    barn.hens = 0;
    EXPECT_FALSE(api.CBarn.open());
}

TEST(Link, TheTableListsWhatIsUnlinkedInDeclarationOrder)
{
    FarmApi api;
    ASSERT_EQ(api.links().size(), 5u);
    api.CBarn.open.link([] { return true; });
    api.CSilo.fill.link([] {});
    std::vector<std::string> names;
    for (const engine::LinkBase* link : api.unlinked()) {
        EXPECT_STREQ(link->subsystem(), "farm");
        names.push_back(link->name());
    }
    // The order is that of the declarations, whatever order links were set in; open and the whole
    // of CSilo drop out.
    EXPECT_EQ(names, (std::vector<std::string>{"CBarn::count", "CBarn::label", "CBarn::bump"}));
    api.unlinkAll();
    EXPECT_EQ(api.unlinked().size(), 5u);
}

} // namespace
