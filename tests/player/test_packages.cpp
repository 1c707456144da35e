// Sale packages: the table, the server's purchase state, what can be bought and is offered, the
// countdowns and the content checks.
#include "BuffFixture.h"

#include "app/CZQGameLayer.h"
#include "data/CZQPetData.h"
#include "net/CurlApi.h"
#include "support/EngineFixture.h"

using namespace bufftest;

namespace {

// One package row; times are offsets from the test's now.
struct PackageRow {
    int buyType, eventType, tab, itemType;
    long start, end;
    int salePrice, sortIndex, coupling, buyCount;
    // The text pointers are not copied. Rows pass times(...).c_str() of temporaries, which live
    // until the end of the full expression, so such a row has to be written inside the call to
    // writePackages; kept in a named list it would dangle.
    const char* eventStart;
    const char* eventEnd;
    const char* items;
};

// Records each push request as "kind seconds text", so that one string comparison covers the three
// arguments and the vector's length shows requests that should not have been made.
struct PushLinks : playertest::Links {
    std::vector<std::string> pushes;
    void setLocalPush(int kind, long seconds, const std::string& text) override
    {
        pushes.push_back(std::to_string(kind) + " " + std::to_string(seconds) + " " + text);
    }
};

// A null entry becomes 0 instead of being dropped, so a gap in a list shows up in the comparison
// as a wrong type.
std::vector<int> itemTypes(const std::vector<tagPACKAGEINFO*>& list)
{
    std::vector<int> out;
    for (const tagPACKAGEINFO* p : list)
        out.push_back(p ? p->ItemType : 0);
    return out;
}

} // namespace

class PackageTest : public BuffTest {
protected:
    // Writes and reads a package table; times are offsets from now.
    void writePackages(const std::vector<PackageRow>& rows)
    {
        // The column order here and the order of the values appended below must change together.
        // Columns that no row varies are filled with constants or derived from the item type: type
        // 5 gets PriceKey "key5" and NameIndex 2205.
        std::string csv = "BuyType,EventType,ClaTap,ItemType,Start,end,SalePrice,OliginalPrice,PriceKey,Date,SortIndex,"
                          "NameIndex,ExplainIndex,Coupling,OliginalPriceKey,BuyCount,EventStart,EventEnd,ItemList\n";
        for (const PackageRow& r : rows) {
            auto t = [](long v) { return std::to_string(v); };
            // A start of 0 is a level package, whose end is a level.
            const bool level = r.start == 0;
            // Offsets are turned into absolute times here, except for a level package, whose 0 and
            // level go out unchanged. A timed sale starting exactly now therefore cannot be
            // written, because offset 0 is taken by the level packages.
            csv += t(r.buyType) + "," + t(r.eventType) + "," + t(r.tab) + "," + t(r.itemType) + "," +
                   t(level ? 0 : at(r.start)) + "," + t(level ? r.end : at(r.end)) + "," + t(r.salePrice) + ",999,key" + t(r.itemType) + ",0," + t(r.sortIndex) + "," +
                   t(2200 + r.itemType) + ",0," + t(r.coupling) + ",full," + t(r.buyCount) + "," + r.eventStart + "," +
                   r.eventEnd + "," + r.items + "\n";
        }
        writeTable(ZQBuffData::kPackageFile, csv);
        buffs().fnSetPackageInfo_ForCSV();
    }
    static long at(long offset) { return long(kNow) + offset; }
    // Joins absolute times with "^", the separator of the window columns and of the EST and EET
    // attributes: times({1, 5}) gives now+1^now+5.
    static std::string times(std::initializer_list<long> offsets)
    {
        std::string out;
        for (long o : offsets)
            out += (out.empty() ? "" : "^") + std::to_string(at(o));
        return out;
    }
    // Most callers dereference the result at once, so the item type has to be in the table that
    // was read last.
    tagPACKAGEINFO* pkg(int itemType) { return buffs().getPackageInfo(itemType); }
};

// No table is written first: the one already in place is read, so the types, keys and times
// expected below are tied to its rows.
TEST_F(PackageTest, SampleTableOfPackages)
{
    buffs().fnSetPackageInfo_ForCSV();
    const auto& list = buffs().getPackages();
    // The size is asserted before the per-package checks, which dereference packages by type and
    // would crash on a table of other content.
    ASSERT_EQ(list.size(), 6u);
    std::vector<int> order, layouts;
    for (const auto& p : list) {
        order.push_back(p->ItemType);
        layouts.push_back(p->layoutKind);
    }
    EXPECT_EQ(order, (std::vector<int>{10, 11, 12, 21, 22, 31}));
    // 2 cells, 3 cells, 4 cells, two of one period, and a package of 2 cells.
    EXPECT_EQ(layouts, (std::vector<int>{0, 1, 2, 3, 3, 0}));

    // The two costume packages: timed sales, each once, outside the premium shop's tabs.
    for (int itemType : {10, 11}) {
        SCOPED_TRACE(itemType);
        ASSERT_NE(pkg(itemType), nullptr);
        EXPECT_NE(pkg(itemType)->Start, 0u);
        EXPECT_EQ(pkg(itemType)->BuyType, 1);
        EXPECT_EQ(pkg(itemType)->ClaTap, 0);
        ASSERT_FALSE(pkg(itemType)->cells.empty());
        EXPECT_EQ(pkg(itemType)->cells[0].kind, PACKAGE_COMPONENTS_AVATAR_COSTUME);
    }
    EXPECT_EQ(pkg(10)->PriceKey, "pkg_costume_spring");
    EXPECT_EQ(pkg(11)->OliginalPriceKey, "pkg_costume_winter_full");

    // The coupled pair: the dearer one points at the cheaper, which becomes the discounted twin.
    EXPECT_EQ(pkg(21)->partner, pkg(22));
    // The link runs one way, from 21 to 22. The event types tell the two apart as well: 1 marks
    // the regular package and 2 the discounted twin, which the buy check treats differently.
    EXPECT_EQ(pkg(22)->partner, nullptr);
    EXPECT_EQ(pkg(22)->EventType, 2);
    EXPECT_EQ(pkg(21)->EventType, 1);

    // Two lines for one reward are one cell; the windows pair starts and ends.
    ASSERT_EQ(pkg(22)->cells.size(), 1u);
    EXPECT_EQ(pkg(22)->cells[0].count, 55);
    ASSERT_EQ(pkg(22)->eventWindows.size(), 2u);
    // These are absolute times from the table itself, not offsets from the test's clock.
    EXPECT_EQ(pkg(22)->eventWindows[1].start, 1700500000u);
    EXPECT_EQ(pkg(22)->eventWindows[1].end, 1700600000u);
    const tagPACKAGECELL& pet = pkg(31)->cells[0];
    // Comparing the five fields as one vector prints the whole cell when a single field differs.
    EXPECT_EQ((std::vector<int>{pet.kind, pet.value, pet.subtype, pet.frame, pet.count}),
              (std::vector<int>{10, 1, 0, 0, 1}));
    EXPECT_EQ(pkg(12)->PriceKey, "pkg_grower");
    // Package 12 is a level package, so its end is the level 15 and not a time.
    EXPECT_EQ(pkg(12)->end, 15u);
    EXPECT_EQ(pkg(31)->BuyCount, 2);

    useLanguage("Language_en", {{2205, "Pet pack"}});
    EXPECT_EQ(buffs().fnGetPackageName(31), "Pet pack");
    // An unknown type gives an empty name and a null package, so a caller can ask for the name
    // without looking the package up first.
    EXPECT_EQ(buffs().fnGetPackageName(99), "");
    EXPECT_EQ(buffs().fnGetPackageInfo_ItemType(99), nullptr);
}

TEST_F(PackageTest, TableEdgesAndAMissingTableKeepsTheList)
{
    // An item line starts with its count, followed by the numbers that identify the object. In
    // package 1 the first two lines name the same object and merge to 2 + 3 = 5, while the third
    // differs in its last number and gets a cell of its own. Package 2 has two starts and three
    // ends, so the end at 9 has no partner.
    writePackages({
        {0, 0, 4, 1, 0, 5, 100, 1, 0, 0, "", "", "2#0#1#1#0^3#0#1#1#0^1#0#1#1#1"},
        {0, 0, 4, 2, -10, 10, 100, 1, 0, 0, times({1, 5}).c_str(), times({2, 6, 9}).c_str(), "1#1#0#0#0^x#y"},
        {0, 0, 4, 3, -10, 10, 200, 1, 0, 0, "", "", ""},
        {0, 0, 4, 4, 0, 5, 300, 1, 0, 0, "", "", ""},
        {0, 0, 4, 5, 0, 7, 50, 1, 0, 0, "", "", ""},
    });
    ASSERT_EQ(pkg(1)->cells.size(), 2u);
    EXPECT_EQ(pkg(1)->cells[0].count, 5) << "counts 2 and 3 of one object";
    EXPECT_EQ(pkg(2)->eventWindows.size(), 2u) << "an end without a start is ignored";
    EXPECT_EQ(pkg(2)->cells.size(), 1u) << "a line short of five numbers is skipped";
    // Coupling 0 is no group: different prices do not make twins.
    EXPECT_EQ(pkg(1)->partner, nullptr);
    EXPECT_EQ(pkg(3)->EventType, 0);
    EXPECT_EQ(pkg(5)->EventType, 0);
    // Same start and end share a layout, whatever their size.
    EXPECT_EQ(pkg(1)->layoutKind, 3);
    // Packages 1 and 4 both run from 0 to 5 and take layout 3 although one has two cells and the
    // other none. Package 5 ends at 7, shares its period with no other row and falls back to the
    // layout for its size.
    EXPECT_EQ(pkg(4)->layoutKind, 3);
    EXPECT_EQ(pkg(5)->layoutKind, 0);

    // An empty file stands for the missing table. The read has to notice it before it clears the
    // list, or the shop would lose the packages it already had.
    writeResource(ZQBuffData::kPackageFile, "");
    testsupport::LogCapture log;
    buffs().fnSetPackageInfo_ForCSV();
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/BuyPackageInfo.csv"));
    EXPECT_EQ(buffs().getPackages().size(), 5u) << "the previous list stays";
}

TEST_F(PackageTest, ServerStateFromTheLoginAnswer)
{
    // Packages 21 and 22 are a coupled pair with windows that the server changes. Packages 31 and
    // 32 get no PKGI node, so their start and their limits of 1 and 3 purchases come from the
    // table.
    writePackages({
        {0, 1, 2, 21, -100, 1000, 100, 1, 101, 0, times({10}).c_str(), times({20}).c_str(), "1#1#0#0#0"},
        {0, 0, 2, 22, -100, 1000, 80, 2, 101, 0, times({30, 40}).c_str(), times({35, 45}).c_str(), "1#1#0#0#0"},
        {1, 0, 5, 31, -100, 1000, 300, 3, 0, 1, "", "", "1#6#7#0#0"},
        {1, 0, 5, 32, -100, 1000, 300, 4, 0, 3, "", "", "1#1#0#0#0"},
    });
    // Gachas of kind 7: one sold with packages, one on its own, starting with the package.
    const std::string start = std::to_string(at(-100));
    buffs().fnFromServerEventGachaList((start + ",1,3,7,6,1,100").c_str());
    buffs().fnFromServerEventGachaList((start + ",1,1,8,6,1,100").c_str());

    // PKGI nodes change a package, Package nodes carry purchase counts. The count for 21 has TS
    // now-50, the start its PKGI node sets and not the table's now-100, so it matches only when
    // the PKGI nodes are applied first. Type 99 is in no table row and has to be passed over.
    server.setAnswer("cafe/get_cafe_login_info",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><CF1>"
                     "<PKGI IT=\"21\" BT=\"1\" ET=\"1\" S=\"" + std::to_string(at(-50)) + "\" E=\"" + std::to_string(at(500)) +
                     "\" BC=\"2\" EST=\"" + times({1, 2, 3}) + "\" EET=\"" + times({11, 12}) + "\"/>"
                     "<PKGI IT=\"22\" BT=\"0\" ET=\"2\" S=\"" + std::to_string(at(-100)) + "\" E=\"" +
                     std::to_string(at(1000)) + "\" BC=\"0\" EST=\"" + times({60}) + "\" EET=\"" + times({70}) + "\"/>"
                     "<PKGI IT=\"99\" BT=\"1\"/>"
                     "<Package ID=\"1\" IT=\"21\" C=\"2\" TS=\"" + std::to_string(at(-50)) + "\"/>"
                     "<Package ID=\"2\" IT=\"31\" C=\"1\" TS=\"" + std::to_string(at(-100)) + "\"/>"
                     "<Package ID=\"3\" IT=\"32\" C=\"3\" TS=\"12345\"/>"
                     "</CF1></RSLT>");
    CurlApi api("cafe", "get_cafe_login_info", "70");
    ASSERT_TRUE(api.easyCmdCurlByPost());
    std::vector<char> text(api.getResponseXml().begin(), api.getResponseXml().end());
    // rapidxml parses in place: it needs a writable, zero-terminated buffer, and its nodes point
    // into that buffer. The text must therefore outlive the document and the call that reads cf1.
    text.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(text.data());
    rapidxml::xml_node<char>* cf1 = doc.first_node("RSLT")->first_node("CF1");
    ASSERT_NE(cf1, nullptr);
    buffs().fnSetPackageInfo(cf1);

    const tagPACKAGEINFO* a = pkg(21);
    EXPECT_EQ(a->BuyType, 1);
    EXPECT_EQ(a->Start, static_cast<uint32_t>(at(-50)));
    EXPECT_EQ(a->end, static_cast<uint32_t>(at(500)));
    EXPECT_EQ(a->BuyCount, 2);
    // The table gave one window, the server sends three starts and two ends. The first window is
    // overwritten and two are appended; the third has a start of now+3 but receives no end from
    // the answer.
    ASSERT_EQ(a->eventWindows.size(), 3u) << "a start past the known windows appends one";
    EXPECT_EQ(a->eventWindows[2].start, static_cast<uint32_t>(at(3)));
    EXPECT_EQ(a->eventWindows[1].end, static_cast<uint32_t>(at(12)));
    EXPECT_EQ(a->boughtCount, 2);
    // The limit of 2 comes from BC, since the table's BuyCount for this package is 0.
    EXPECT_TRUE(a->bought) << "limit reached";
    // The table had two windows here and the answer names one, so the list also has to shrink.
    ASSERT_EQ(pkg(22)->eventWindows.size(), 1u) << "the server's windows replace the table's";
    EXPECT_EQ(pkg(22)->eventWindows[0].start, static_cast<uint32_t>(at(60)));
    EXPECT_EQ(pkg(31)->boughtCount, 1);
    EXPECT_TRUE(pkg(31)->bought);
    // Three purchases would reach the limit of 3, but TS 12345 is not this package's start, so the
    // count is dropped and the package can be bought again.
    EXPECT_EQ(pkg(32)->boughtCount, 0) << "a count of another sale period";
    EXPECT_FALSE(pkg(32)->bought);
    // The boxed gacha follows its package's end; the other keeps its own.
    ASSERT_FALSE(buffs().getEventGachas().empty());
    // Package 31 holds the item 1#6#7#0#0, and its 7 appears in the first gacha line too. That
    // gacha takes over the package's end, now+1000.
    EXPECT_EQ(buffs().getEventGachas()[0]->end, static_cast<uint32_t>(at(1000)));
    EXPECT_EQ(buffs().getEventGachas()[1]->end, 1u);
}

TEST_F(PackageTest, BuyCheckOfTimedAndLevelPackages)
{
    writePackages({
        {0, 0, 4, 1, 0, 5, 100, 1, 0, 0, "", "", ""},                       // level package
        {0, 1, 2, 2, -100, 100, 100, 1, 101, 0, times({-10}).c_str(), times({10}).c_str(), ""},
        {0, 0, 2, 3, -100, 100, 80, 1, 101, 0, times({50}).c_str(), times({60}).c_str(), ""},  // its twin
        {0, 0, 4, 4, 100, 300, 100, 1, 0, 0, times({0}).c_str(), times({200}).c_str(), ""},  // starts later
        {0, 0, 4, 5, -100, -1, 100, 1, 0, 0, "", "", ""},                  // over
        {1, 0, 4, 6, -100, 100, 100, 1, 0, 1, "", "", ""},
        {0, 2, 4, 7, -100, 100, 100, 1, 0, 0, "", "", ""},                 // event type 2 alone
    });
    ZQBuffData& b = buffs();
    // Set by hand, without a server answer. Package 6 has a buy type and package 1 has none; both
    // are blocked once bought, as the last check shows.
    pkg(6)->bought = 1;
    struct Case {
        int itemType;
        long clock;
        bool blocked;
    };
    // True means blocked. A regular package is judged by its twin's window: at 30 package 2 is on
    // offer although its own window, -10 to 10, has closed, and at 55 it gives way to package 3,
    // whose window is 50 to 60. Event type 2 sells inside its windows, so package 7, which has
    // none, is blocked during its sale period.
    const Case cases[] = {
        {1, 0, false},
        {4, 50, true},    // not started, even inside its window
        {4, 150, false},  // started: its window is open
        {5, 0, true},
        {6, 0, true},     // bought with a buy type
        {7, 0, true},
        {2, 0, false},    // its own window is open
        {2, 55, true},    // the twin's window is open: the regular one is hidden
        {2, 30, false},
        {3, 55, false},   // the twin sells inside its window
        {3, 30, true},    // and only there
    };
    for (const Case& c : cases) {
        // The check reads the current time, so the clock has to be moved before each case.
        clock(static_cast<unsigned>(at(c.clock)));
        EXPECT_EQ(b.fnPackageBuyCheck(pkg(c.itemType)), c.blocked) << "package " << c.itemType << " at " << c.clock;
    }
    EXPECT_TRUE(b.fnPackageBuyCheck(nullptr));
    pkg(1)->bought = 1;
    EXPECT_TRUE(b.fnPackageBuyCheck(pkg(1)));
}

TEST_F(PackageTest, ShopTabListsSortAndFilter)
{
    writePackages({
        {0, 0, 4, 1, -100, 100, 100, 3, 0, 0, "", "", ""},
        {0, 0, 4, 30, -100, 100, 100, 1, 0, 0, "", "", ""},  // needs level 7
        {0, 0, 4, 2, -100, 100, 100, 2, 0, 0, "", "", ""},
        {0, 0, 4, 3, 100, 200, 100, 0, 0, 0, "", "", ""},    // not on sale yet
        {0, 0, 3, 4, -100, 100, 100, 0, 0, 0, "", "", ""},   // another tab
        {0, 0, 2, 5, -100, 100, 100, 5, 101, 0, "", "", ""},
        {0, 0, 2, 6, -100, 100, 100, 4, 100, 0, "", "", ""},
    });
    ZQBuffData& b = buffs();
    // Walks a tab the way a list view would: one method gives the count, the other the entry at
    // each index. Both have to filter alike; if the count ran ahead, the missing entries would
    // appear as 0.
    auto tab = [&](int t) {
        std::vector<tagPACKAGEINFO*> list;
        for (int n = 0; n < b.fnAvailabilityPackage(t); ++n)
            list.push_back(b.fnGetPackage_to_Index(n, t));
        return itemTypes(list);
    };
    // Package 30 has the lowest sort index of those on sale in tab 4, so it leads the list as soon
    // as level 7 makes it available, and the other two move down one place.
    record().setLevel(6);
    EXPECT_EQ(tab(4), (std::vector<int>{2, 1}));
    record().setLevel(7);
    EXPECT_EQ(tab(4), (std::vector<int>{30, 2, 1}));
    EXPECT_EQ(b.fnGetPackage_to_Index(3, 4), nullptr);
    EXPECT_EQ(b.fnGetPackage_to_Index(-1, 4), nullptr);
    // The cash tab is addressed by coupling group n + 100.
    EXPECT_EQ(tab(2), (std::vector<int>{6, 5}));
    // Index 1 stands for group 101, which is package 5; index 2 would be group 102, which no row
    // has.
    EXPECT_EQ(b.fnGetPackage_to_Index(1, 2)->ItemType, 5);
    EXPECT_EQ(b.fnGetPackage_to_Index(2, 2), nullptr);
}

TEST_F(PackageTest, OfferedPackageByTableOrderAndLevelBracket)
{
    writePackages({
        {0, 0, 4, 1, 0, 15, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 2, 0, 5, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 3, 0, 30, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 4, -10, 100, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 5, -10, 100, 100, 1, 0, 0, "", "", ""},
    });
    ZQBuffData& b = buffs();
    // Given a package, the method looks at its direct successor in the table and goes no further:
    // after package 2 comes level package 3, and the result is null although the timed package 4
    // follows.
    EXPECT_EQ(b.fnGetPackageInfo(pkg(4)), pkg(5)) << "the next one, timed and not bought";
    EXPECT_EQ(b.fnGetPackageInfo(pkg(3)), pkg(4));
    EXPECT_EQ(b.fnGetPackageInfo(pkg(2)), nullptr) << "the next one is a level package";
    EXPECT_EQ(b.fnGetPackageInfo(pkg(5)), nullptr) << "the last one";
    pkg(5)->bought = 1;
    EXPECT_EQ(b.fnGetPackageInfo(pkg(4)), nullptr);

    struct Case {
        int level;
        int offered;
    };
    // Given null, it picks the level package with the highest level the player has reached. The
    // levels stand in the table as 15, 5, 30, so the first match would be wrong: level 14 gets
    // package 2 and level 15 package 1.
    const Case cases[] = {{4, 0}, {5, 2}, {14, 2}, {15, 1}, {29, 1}, {30, 3}, {80, 3}};
    for (const Case& c : cases) {
        record().setLevel(static_cast<uint16_t>(c.level));
        const tagPACKAGEINFO* p = b.fnGetPackageInfo(nullptr);
        EXPECT_EQ(p ? p->ItemType : 0, c.offered) << "level " << c.level;
    }
    pkg(1)->bought = 1;
    record().setLevel(20);
    // Package 2, for level 5, is still unbought, but a lower bracket does not step in.
    EXPECT_EQ(b.fnGetPackageInfo(nullptr), nullptr) << "the bracket's package is bought";

    // The index counts level packages whether bought or not: package 1 was marked bought above and
    // still holds index 0.
    EXPECT_EQ(b.fnGetLevelLimitPackage(0), pkg(1)) << "table order";
    EXPECT_EQ(b.fnGetLevelLimitPackage(2), pkg(3));
    EXPECT_EQ(b.fnGetLevelLimitPackage(3), nullptr);
    EXPECT_TRUE(b.fnBuyCheckLevelPackage());
    // Package 1 is bought already, so now no level package is left to buy.
    pkg(2)->bought = pkg(3)->bought = 1;
    EXPECT_FALSE(b.fnBuyCheckLevelPackage());
    EXPECT_TRUE(b.fnPeriodCheck(pkg(4)));
    EXPECT_FALSE(b.fnPeriodCheck(pkg(1)));
    EXPECT_TRUE(b.fnPeriodCheck(nullptr));

    record().setPackageLevel(20);
    // The player's level is still 20 from above, equal to the package level, and that is enough;
    // 19 is not.
    EXPECT_TRUE(b.fnBeginnerPackageBuyCheck());
    record().setLevel(19);
    EXPECT_FALSE(b.fnBeginnerPackageBuyCheck());
}

TEST_F(PackageTest, CountdownsAndTheSaleEndPush)
{
    const long d = kDay;
    writePackages({
        {0, 0, 4, 1, -10, 5000, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 2, -10, 3000, 100, 1, 0, 0, "", "", ""},
        {0, 0, 4, 3, -10, 91 * d, 100, 1, 0, 0, "", "", ""},   // more than 90 days left
        {0, 0, 4, 4, 100, 2000, 100, 1, 0, 0, "", "", ""},     // not started
        {0, 0, 4, 5, 0, 5, 100, 1, 0, 0, "", "", ""},          // level package
        {0, 1, 2, 6, -10, 9000, 100, 1, 0, 0, times({-5}).c_str(), times({700}).c_str(), ""},
        {0, 1, 2, 7, -10, 9000, 100, 1, 0, 0, times({-5, 800}).c_str(), times({400, 900}).c_str(), ""},
        {0, 1, 3, 8, -10, 9000, 100, 1, 0, 0, times({-5}).c_str(), times({5000}).c_str(), ""},  // other tab
    });
    ZQBuffData& b = buffs();
    EXPECT_EQ(b.fnTimeLimit(pkg(1)), 5000);
    EXPECT_EQ(b.fnTimeLimit(pkg(4)), 0) << "not started";
    EXPECT_EQ(b.fnTimeLimit(pkg(5)), 0) << "level package";
    EXPECT_EQ(b.fnTimeLimit(nullptr), 0);
    // Unlike fnTimeLimit, the shortest time also counts a sale that has yet to start: package 4
    // gives 0 there and 2000 here.
    EXPECT_EQ(b.fnShortTime(), 2000) << "package 4 ends first; package 3 is too far off";
    pkg(4)->bought = 1;
    EXPECT_EQ(b.fnShortTime(), 3000) << "bought packages do not count";
    // Package 6 has 700 left and package 7 has 400 in its first window; its second, from 800, is
    // not open yet. Package 8 would give 5000 but lies in tab 3.
    EXPECT_EQ(b.fnOnePlusOneCheckTime(), 700) << "the longest open window of the cash tab";
    pkg(6)->bought = 1;
    EXPECT_EQ(b.fnOnePlusOneCheckTime(), 400);

    // A second set of links takes over to catch the pushes. The fixture's own links are put back
    // below, before this local object goes away.
    PushLinks push;
    push.user = user;
    push.link();
    useLanguage("Language_en", {{9115, "Sale ends soon"}});
    b.fnSettingPush(pkg(1));
    b.fnSettingPush(pkg(4));   // not started: nothing
    b.fnSettingPush(pkg(5));   // level package: nothing to push
    links.link();
    // Package 1 has 5000 seconds left, and 5000 - 3600 = 1400.
    EXPECT_EQ(push.pushes, (std::vector<std::string>{"21 1400 Sale ends soon"})) << "an hour before the end";
}

TEST_F(PackageTest, BillboardAndPetContents)
{
    // Packages name a pet by its Kind, and this table gives the species: 101 is species 1, 201
    // species 2 and 301 species 3.
    writeTable("Data/PetData.csv", "Species,Kind,SubSpecies,NameIndex\n1,101,1,0\n2,201,2,0\n3,301,3,0\n");
    CZQPetData* pets = new CZQPetData();
    ASSERT_TRUE(pets->ReadScriptInfo("Data/PetData.csv"));
    writePackages({
        {0, 0, 4, 1, -10, 100, 100, 1, 0, 0, "", "", "1#201#0#0#1^1#208#0#0#1^1#209#0#0#1^1#200#0#0#1"},
        {0, 0, 4, 2, 50, 100, 100, 1, 0, 0, "", "", "1#10#201#0#0"},   // pets of species 2, not started
        {0, 0, 4, 3, -10, 100, 100, 1, 0, 0, "", "", "1#10#101#0#0^1#10#101#0#1"},
        {0, 0, 4, 4, -10, 100, 100, 1, 0, 0, "", "", "1#10#301#0#0"},
        {0, 0, 4, 5, -10, 100, 100, 1, 0, 0, "", "", "1#10#101#0#0^1#10#201#0#0"},
    });
    ZQBuffData& b = buffs();
    // Four items, of kinds 201, 208, 209 and 200, give 2: kinds outside the billboard's range are
    // left out of the count.
    EXPECT_EQ(b.fnCheckBillBoard(pkg(1)), 2);
    // The result is a code and not the species: 0 for no pet, 1 for species 2, 2 for species 1, 3
    // for species 3 and 4 for a mix of species 1 and 2. Two pets of one species, as in package 3,
    // still count as that species.
    const std::pair<int, int> pets_[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
    for (const auto& [type, kind] : pets_)
        EXPECT_EQ(b.fnCheckPet(pkg(type)), kind) << "package " << type;
    // The first package with a pet decides, and it has not started.
    EXPECT_FALSE(b.fnPetPackageCheck());
    // The timer passes over package 2, which starts at 50, and takes package 3, while the check
    // above stops at package 2.
    EXPECT_EQ(b.fnPetPackageTimer(), 100) << "the first running one with a pet";
    clock(static_cast<unsigned>(at(60)));
    EXPECT_TRUE(b.fnPetPackageCheck());
    // Package 2 is running now as well, and 100 - 60 = 40 seconds remain.
    EXPECT_EQ(b.fnPetPackageTimer(), 40);
    clock(static_cast<unsigned>(at(100)));
    EXPECT_FALSE(b.fnPetPackageCheck()) << "the end itself is over";
    delete pets;
}
