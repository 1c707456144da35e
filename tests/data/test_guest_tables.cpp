// The guests' sample tables as they lie in the packed data tree: the guest list, the guest
// settings, the two talk tables and the balloon texts. The guest code and its tests count on these
// rows; every look must be a look of the part scheme and every text id a text of the language file.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CLoadData.h"
#include "data/CZQLocalizaion.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "TableFixture.h"

namespace {

// The look columns in file order and the body part each dresses.
const std::pair<const char*, int> kLookColumns[] = {
    {"Pants_Looks", 0}, {"Shirt_Looks", 1}, {"Face_Looks", 2}, {"Eye_Looks", 3}, {"Hair_Looks", 4},
    {"Ear_Looks", 9},   {"Cap_Looks", 5},   {"Tail_Looks", 7}, {"Head_Looks", 8}, {"Ani_Looks", 13},
};

// The tests read the guests' CSV and XML files through the game's own table readers and compare
// them with rows written out here. Text ids met on the way are gathered in a set and looked up
// together at the end by expectTexts, through the shared localization object. An id of 0 means no
// text and has to be kept out of that set.
class GuestTables : public tabletest::TableTest {
protected:
    static std::string textOf(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }
    // Every id a table names must show something; a missing text is an empty balloon.
    static void expectTexts(const std::set<int>& ids)
    {
        // EXPECT and not ASSERT, so one run names every missing text instead of stopping at the
        // first.
        for (int id : ids)
            EXPECT_FALSE(textOf(id).empty()) << "text " << id;
    }
};

TEST_F(GuestTables, TheGuestListDressesEveryGuestInLooksOfThePartScheme)
{
    std::optional<CsvReader> list = ReadCsvTable("Data/GuestList.csv", {"Index", "IsVip", "ReqLv"});
    ASSERT_TRUE(list) << "GuestList.csv is missing or not enciphered";
    // The looks stand in the order of kLookColumns, not by part number. In guest 1 the seventh
    // value, 1, is Cap_Looks for part 5, and the ninth, 6, is Head_Looks for part 8.
    struct Row {
        int index, sex, vip;
        int looks[10];
        int reqLv, name;
    };
    const Row rows[] = {
        {1, 0, 0, {1, 1, 1, 0, 1, 0, 1, 0, 6, 0}, 1, 0},
        {2, 1, 0, {2, 2, 2, 0, 2, 0, 0, 0, 7, 0}, 1, 0},
        {3, 0, 0, {1, 2, 1, 0, 2, 0, 0, 0, 6, 0}, 1, 0},
        {4, 1, 0, {2, 1, 2, 0, 1, 0, 1, 0, 7, 0}, 5, 0},
        {5, 0, 0, {1, 1, 2, 0, 2, 0, 0, 0, 6, 0}, 20, 0},
        {6, 1, 0, {2, 2, 1, 0, 1, 0, 0, 0, 7, 0}, 1, 0},
        {0, 0, 0, {1, 1, 1, 0, 1, 0, 0, 0, 6, 0}, 1, 0},  // dropped by its reader
        {21, 1, 1, {3, 3, 3, 0, 3, 0, 0, 0, 8, 0}, 1, 7601},
        {22, 0, 2, {3, 3, 3, 0, 3, 0, 1, 0, 8, 0}, 10, 7602},
        {25, 0, 0, {1, 1, 1, 0, 1, 0, 0, 0, 6, 0}, 1, 0},  // built, never comes
    };
    // Row 0 holds the headings, so ten guests make eleven rows. This must stop the test on a
    // mismatch, because the loop below indexes rows by r - 1 and would run past its end.
    ASSERT_EQ(list->getRowCount(), static_cast<int>(std::size(rows)) + 1);
    // Eye_Looks, Ear_Looks, Tail_Looks and Ani_Looks are 0 for every guest. An absent column also
    // reads as 0, so without this check a renamed heading would pass unnoticed.
    for (const auto& [column, part] : kLookColumns)
        EXPECT_GE(list->columnIndex(column), 0) << column;
    ASSERT_GE(list->columnIndex("NameIndex"), 0);

    // The scheme is used straight after construction; no load call is needed before its looks can
    // be read.
    CLoadData scheme;
    for (int r = 1; r < list->getRowCount(); ++r) {
        const Row& want = rows[r - 1];
        SCOPED_TRACE(testing::Message() << "guest " << want.index);
        EXPECT_EQ(list->getDataInt(r, "Index"), want.index);
        EXPECT_EQ(list->getDataInt(r, "Sex"), want.sex);
        EXPECT_EQ(list->getDataInt(r, "IsVip"), want.vip);
        EXPECT_EQ(list->getDataInt(r, "ReqLv"), want.reqLv);
        EXPECT_EQ(list->getDataInt(r, "NameIndex"), want.name);
        for (std::size_t c = 0; c < std::size(kLookColumns); ++c) {
            const auto& [column, part] = kLookColumns[c];
            const int look = list->getDataInt(r, column);
            EXPECT_EQ(look, want.looks[c]) << column;
            // A worn look is one the part offers (counted from 1), drawn from the guests' sheet.
            if (look > 0) {
                auto range = scheme.m_mmLookSpr.equal_range(static_cast<uint16_t>(part));
                // The bound has to hold before the iterator moves: advancing past the part's last
                // look would be undefined behaviour, so a failure ends the test here.
                ASSERT_LE(static_cast<std::size_t>(look), scheme.m_mmLookSpr.count(static_cast<uint16_t>(part)))
                    << column;
                // Looks count from 1, so look 6 lies five steps after the part's first entry. A
                // look's number is therefore its place among the entries of its part, and
                // reordering them changes what guests wear.
                std::advance(range.first, look - 1);
                EXPECT_EQ(range.first->second.plist, "npc_guest") << column;
            }
        }
    }
    // The two VIP rows are the only ones with a name id; the others hold 0 in NameIndex.
    EXPECT_EQ(textOf(7601), "Rosa");
    EXPECT_EQ(textOf(7602), "Hale");
}

TEST_F(GuestTables, TheGuestSettingsKeepTheirTimetableWaitsAndRewards)
{
    // The nodes used below point into the document this object owns, so it has to stay alive until
    // the last attribute is read.
    std::unique_ptr<XmlTable> file = XmlTable::read("Data/GuestData.xml");
    ASSERT_TRUE(file) << "GuestData.xml is missing or not enciphered";
    rapidxml::xml_node<char>* root = file->root("GuestReward");
    ASSERT_NE(root, nullptr);

    auto* enter = root->first_node("EnterTimes");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(attributeAs<int>(enter, "normal"), 6);
    EXPECT_EQ(attributeAs<int>(enter, "counter"), 1);
    EXPECT_EQ(attributeAs<int>(enter, "snack"), 1);
    std::vector<int> seconds;
    for (auto* guest = enter->first_node("guest"); guest; guest = guest->next_sibling("guest"))
        seconds.push_back(attributeAs<int>(guest, "sec"));
    // The order counts as well as the values: the waits are not sorted, 9 coming after 20, so a
    // reader must not take the last one for the longest.
    EXPECT_EQ(seconds, (std::vector<int>{5, 12, 20, 9}));

    struct Attr {
        const char* element;
        const char* name;
        double value;
    };
    const Attr attrs[] = {
        {"WaitTime", "RatingWait", 10}, {"WaitTime", "drinkWait", 15}, {"WaitTime", "matchWait", 20},
        {"WaitTime", "snackWait", 20},  {"TableReward", "gold", 30},   {"TableReward", "exp", 5},
        {"SnackReward", "gold", 20},    {"SnackReward", "exp", 3},
    };
    for (const Attr& a : attrs) {
        auto* node = root->first_node(a.element);
        ASSERT_NE(node, nullptr) << a.element;
        EXPECT_EQ(first_attributeVal(node, a.name), a.value) << a.element << " " << a.name;
    }

    // index -> {gold, exp}; the VIP table carries one reward past the three indices.
    using Rewards = std::map<int, std::pair<int, double>>;
    // A missing element is reported and gives an empty map. ASSERT cannot be used here, since it
    // returns without a value and this lambda returns one.
    auto rewardsOf = [&](const char* element) {
        Rewards out;
        auto* node = root->first_node(element);
        EXPECT_NE(node, nullptr) << element;
        for (auto* r = node ? node->first_node("Reward") : nullptr; r; r = r->next_sibling("Reward")) {
            const int index = attributeAs<int>(r, "index");
            const int gold = attributeAs<int>(r, "gold");
            // emplace keeps the first reward of an index and reports false for a repeat, so a
            // doubled index fails the test instead of silently replacing a reward.
            EXPECT_TRUE(out.emplace(index, std::make_pair(gold, first_attributeVal(r, "exp"))).second) << index;
        }
        return out;
    };
    // Comparing doubles exactly is sound here, as 2.5, 5 and 10 have exact binary forms.
    EXPECT_EQ(rewardsOf("Matching"), (Rewards{{0, {10, 2.5}}, {1, {20, 5}}, {2, {40, 10}}}));
    const Rewards vip = rewardsOf("MatchingVIP");
    // The first three VIP rewards are three times the plain ones: 10 gold and 2.5 exp become 30
    // and 7.5. For the extra index 3 only its presence is checked, not its values.
    EXPECT_EQ(vip.size(), 4u);
    EXPECT_EQ(vip.at(0), (std::pair<int, double>{30, 7.5}));
    EXPECT_EQ(vip.at(1), (std::pair<int, double>{60, 15}));
    EXPECT_EQ(vip.at(2), (std::pair<int, double>{120, 30}));
    EXPECT_EQ(vip.count(3), 1u);
}

TEST_F(GuestTables, TheTalkTablesPairEveryGuestLineWithTexts)
{
    // Both talk tables are read as they stand.
    std::optional<CsvReader> talk = ReadCsvTable("Data/TalkText.csv", {"VipIndex"}, false);
    ASSERT_TRUE(talk) << "TalkText.csv is missing or enciphered";
    const char* const talkColumns[] = {"OrderText1", "OrderText2", "OrderBoardText", "PettoyText", "CuteText"};
    // A 0 marks a line the row does not have: the second row has no PettoyText, and the third has
    // neither that nor CuteText.
    const std::vector<std::vector<int>> talkRows = {
        {0, 7611, 7612, 7613, 7614, 7615}, {0, 7616, 7617, 7618, 0, 7619}, {0, 7620, 7621, 7622, 0, 0},
        {1, 7631, 7632, 7633, 7634, 7635}, {2, 7641, 7642, 7643, 7644, 7645},
    };
    // Guards talkRows[r - 1] in the loop below; the extra row is the heading.
    ASSERT_EQ(talk->getRowCount(), static_cast<int>(talkRows.size()) + 1);
    std::set<int> ids;
    for (int r = 1; r < talk->getRowCount(); ++r) {
        std::vector<int> row = {talk->getDataInt(r, "VipIndex")};
        for (const char* column : talkColumns)
            row.push_back(talk->getDataInt(r, column));
        EXPECT_EQ(row, talkRows[r - 1]) << "row " << r;
        // Skips the first value, which is the VipIndex and not a text. Taken along, 1 and 2 would
        // be looked up as texts.
        ids.insert(row.begin() + 1, row.end());
    }

    std::optional<CsvReader> manager = ReadCsvTable("Data/TalkTextManager.csv", {"OrderText1_Guest0"}, false);
    ASSERT_TRUE(manager) << "TalkTextManager.csv is missing or enciphered";
    const char* const managerColumns[] = {"OrderText1_Guest0", "OrderText2_Guest0", "OrderText1_Guest1",
                                          "OrderText2_Guest1"};
    const std::vector<std::vector<int>> managerRows = {
        {7651, 7652, 7661, 7662}, {7653, 7654, 7663, 7664}, {7655, 0, 7665, 0}};
    ASSERT_EQ(manager->getRowCount(), static_cast<int>(managerRows.size()) + 1);
    for (int r = 1; r < manager->getRowCount(); ++r) {
        std::vector<int> row;
        for (const char* column : managerColumns)
            row.push_back(manager->getDataInt(r, column));
        EXPECT_EQ(row, managerRows[r - 1]) << "row " << r;
        // Here the whole row goes in, since the manager's table has no leading index column.
        ids.insert(row.begin(), row.end());
    }
    // The guest list's highest VIP number is 2, yet the manager has no answers for it: those read 0.
    EXPECT_EQ(manager->columnIndex("OrderText1_Guest2"), -1);
    EXPECT_EQ(manager->columnIndex("OrderText2_Guest2"), -1);
    // The gaps in both tables put 0 into the set; left there, expectTexts would demand a text for
    // it.
    ids.erase(0);
    expectTexts(ids);
}

TEST_F(GuestTables, EveryBalloonTypeAndConversationHasTexts)
{
    std::unique_ptr<XmlTable> file = XmlTable::read("Data/GuestText.xml");
    ASSERT_TRUE(file) << "GuestText.xml is missing or not enciphered";
    rapidxml::xml_node<char>* root = file->root("GuestText");
    ASSERT_NE(root, nullptr);

    // Declared outside the loops, so the check for repeats spans all the balloon lists and not
    // just one.
    std::set<int> ids;
    // The balloon lists in type order, with the kinds of their entries in file order.
    const std::pair<const char*, std::vector<int>> lists[] = {
        {"Order", {0, 1}},      {"Rating", {0, 1}},        {"DrinkBad", {1}},          {"Greeting", {0, 1}},
        {"Manager", {0, 1}},    {"GuestMaxBad", {1}},      {"ActionPetBad", {1}},      {"SnackBad", {1}},
        {"SnackPetBad", {1}},   {"TableMatchSuccess", {1}}, {"CounterMatchFail", {1}},
    };
    for (const auto& [name, kinds] : lists) {
        SCOPED_TRACE(name);
        auto* list = root->first_node(name);
        ASSERT_NE(list, nullptr);
        std::vector<int> seen;
        for (auto* data = list->first_node("data"); data; data = data->next_sibling("data")) {
            seen.push_back(attributeAs<int>(data, "kind"));
            const int id = attributeAs<int>(data, "text");
            EXPECT_GE(id, 7701);
            EXPECT_LE(id, 7799);
            // insert reports false when the id is already known, so no two balloon entries may
            // share a text.
            EXPECT_TRUE(ids.insert(id).second) << "text " << id << " twice";
        }
        // Comparing whole vectors checks the number of entries and their order along with the
        // kinds; an empty list fails too.
        EXPECT_EQ(seen, kinds);
    }

    auto* talks = root->first_node("Conversation");
    ASSERT_NE(talks, nullptr);
    for (const char* name : {"Hello", "COrder", "CDrinkBad", "CSnackBad", "CSnackPetBad"}) {
        SCOPED_TRACE(name);
        auto* list = talks->first_node(name);
        ASSERT_NE(list, nullptr);
        int count = 0;
        for (auto* data = list->first_node("data"); data; data = data->next_sibling("data"), ++count) {
            EXPECT_NE(attributeAs<int>(data, "Guest_kind"), 0);
            // Conversation texts are gathered without the check for repeats, so an exchange may
            // reuse a text that is already in the set.
            ids.insert(attributeAs<int>(data, "Guest_Text"));
            // The pet complaint has no answer; the other exchanges end with the manager's line.
            const int answer = attributeAs<int>(data, "Manager_Text");
            if (std::string(name) == "CSnackPetBad") {
                // This 0 is not put into the set, so nothing has to be erased before the texts are
                // looked up, unlike in the talk tables.
                EXPECT_EQ(answer, 0);
            } else {
                EXPECT_GE(answer, 7751);
                EXPECT_LE(answer, 7799);
                ids.insert(answer);
            }
        }
        // Each conversation holds exactly one exchange. Without the count an empty list would
        // pass, as the checks in the loop would never run.
        EXPECT_EQ(count, 1);
    }
    expectTexts(ids);
}

} // namespace
