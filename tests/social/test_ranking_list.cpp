// The rankings' rules apart from the window: the command of each period and tab, country flags
// and names, the entries of an answer and the player's own row.
#include <gtest/gtest.h>

#include <string>

#include "net/AnswerDocument.h"
#include "social/RankingList.h"

namespace {

// Checks the free functions of the ranking namespace without a window or server. Answers are built
// as XML by answer, parsed by AnswerDocument and read by readRanks, which gets the scope and the
// player's cafe number. That number is the one below: a RANK with this ID is the player's own row.
// Medals, flags and country names are looked up from plain numbers and codes.
constexpr int kPlayer = 1001;

TEST(RankingCommand, ByPeriodAndTab)
{
    struct Case {
        int period;
        int tab;
        const char* command;
    };
    // Tabs 1 and 4 share the command of tab 0 in periods 0 and 2. Period 1 has no command, and
    // numbers outside the table, such as tab 6 or period 3, also give null.
    const Case cases[] = {
        {0, 0, "get_weekly_rank_cafe_exp"},    {0, 1, "get_weekly_rank_cafe_exp"},
        {0, 2, "get_weekly_rank_sell_stand"},  {0, 3, "get_weekly_rank_pet_order"},
        {0, 4, "get_weekly_rank_cafe_exp"},    {0, 5, "get_weekly_rank_favor_count"},
        {2, 0, "get_rank_cafe_level"},         {2, 2, "get_rank_sell_stand"},
        {2, 3, "get_rank_pet_user_exp"},       {2, 4, "get_rank_cafe_level"},
        {2, 5, "get_rank_favor_count"},        {1, 0, nullptr},
        {1, 5, nullptr},                       {0, 6, nullptr},
        {3, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + "/" + std::to_string(c.tab));
        const char* got = ranking::command(c.period, c.tab);
        if (!c.command)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_STREQ(got, c.command);
    }
}

TEST(RankingFlags, FramesOfCodesLanguagesAndStrangers)
{
    struct Case {
        const char* code;
        int frame;
    };
    // Country codes and lower-case language codes share frames: "KR" and "ko" give 29, "US" and
    // "en" give 70. Unknown and empty codes fall back to 29.
    const Case cases[] = {{"GH", 0}, {"KR", 29}, {"US", 70}, {"CN", 180}, {"TH", 210}, {"HK", 244},
                          {"ko", 29}, {"en", 70}, {"cn", 180}, {"th", 210}, {"ZZ", 29}, {"", 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ranking::flagFrame(c.code), c.frame);
    }
    // A sprite with fewer frames than the table shows the fallback for the frames it lacks.
    EXPECT_EQ(ranking::flagFrame("HK", 200), 29);
    // Frame 0 lies below the 200 available frames and stays 0, so it is not mistaken for a missing
    // one.
    EXPECT_EQ(ranking::flagFrame("GH", 200), 0);
    EXPECT_EQ(ranking::countryName(29), "South Korea");
    EXPECT_EQ(ranking::countryName(70), "USA");
    EXPECT_EQ(ranking::countryName(180), "China");
    EXPECT_EQ(ranking::countryName(245), "");
}

std::string answer(const std::string& ranks)
{
    return "<RSLT Result=\"1\" timestamp=\"1700000000\">" + ranks + "</RSLT>";
}

TEST(RankingRead, EntriesNamesAndCountries)
{
    // NM "Jun" and "Hana".
    const std::string xml = answer("<RANKS MR=\"0\" MS=\"0\">"
                                   "<RANK NO=\"1\" ID=\"1002\" CL=\"9\" SC=\"500\" NM=\"SnVu\" LC=\"US\"/>"
                                   "<RANK NO=\"2\" ID=\"1003\" CL=\"22\" SC=\"400\" NM=\"SGFuYQ==\" LC=\"ZZ\"/>"
                                   "<RANK NO=\"3\" ID=\"1004\" CL=\"3\" SC=\"300\" NM=\"SnVu\" LC=\"\"/>"
                                   "</RANKS>");
    struct Case {
        int scope;
        const char* names[3];
    };
    // Scope 0 keeps the decoded player names. Scope 2 puts the country's name in their place: the
    // empty LC has become "KR" and reads "South Korea", while the unknown "ZZ" has no name to
    // offer and keeps "Hana".
    const Case cases[] = {
        {0, {"Jun", "Hana", "Jun"}},
        {2, {"USA", "Hana", "South Korea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        AnswerDocument doc(xml);
        const ranking::RankRead read = ranking::readRanks(doc.top(), c.scope, kPlayer);
        ASSERT_TRUE(read.hasRanks);
        ASSERT_EQ(read.entries.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(read.entries[i].name, c.names[i]) << i;
        EXPECT_EQ(read.entries[0].rank, 1);
        EXPECT_EQ(read.entries[0].cafeId, 1002);
        EXPECT_EQ(read.entries[0].level, 9);
        EXPECT_EQ(read.entries[0].score, 500);
        EXPECT_EQ(read.entries[1].country, "ZZ");
        EXPECT_EQ(read.entries[2].country, "KR");
        // None of the three IDs is 1001, so no entry is taken for the player's own.
        EXPECT_FALSE(read.own.has_value());
    }
}

TEST(RankingRead, TheOwnRowFromItsEntryOrFromMrAndMs)
{
    {
        AnswerDocument doc(answer("<RANKS MR=\"2\" MS=\"150\"><RANK NO=\"1\" ID=\"1002\"/>"
                                  "<RANK NO=\"2\" ID=\"1001\" SC=\"150\"/></RANKS>"));
        const ranking::RankRead read = ranking::readRanks(doc.top(), 0, kPlayer);
        ASSERT_TRUE(read.own.has_value());
        // own is an index into the entries, counted from 0, so the entry with rank 2 is found at
        // 1.
        EXPECT_EQ(*read.own, 1u);
    }
    {
        AnswerDocument doc(answer("<RANKS MR=\"2\" MS=\"150\"><RANK NO=\"1\" ID=\"1002\"/></RANKS>"));
        const ranking::RankRead read = ranking::readRanks(doc.top(), 0, kPlayer);
        // With no entry for cafe 1001, own stays empty and the rank and score come from MR and MS
        // instead.
        EXPECT_FALSE(read.own.has_value());
        EXPECT_EQ(read.myRank, 2);
        EXPECT_EQ(read.myScore, 150);
        EXPECT_EQ(ranking::medalFrame(read.myRank), std::optional<int>(1));
    }
    {
        AnswerDocument doc(answer("<RANKS MR=\"0\" MS=\"0\"/>"));
        const ranking::RankRead read = ranking::readRanks(doc.top(), 0, kPlayer);
        // An empty RANKS element still counts as a ranking that was read. Only an answer without
        // the element, as at the end of this test, leaves hasRanks false.
        EXPECT_TRUE(read.hasRanks);
        EXPECT_EQ(read.myScore, 0);
        EXPECT_TRUE(read.entries.empty());
    }
    AnswerDocument none(answer(""));
    EXPECT_FALSE(ranking::readRanks(none.top(), 0, kPlayer).hasRanks);
}

TEST(RankingRead, MedalsForTheFirstThreeRanks)
{
    // The frame is the rank minus 1, for ranks 1 to 3 only. Rank 0, which an unranked player gets
    // from MR, must not become frame -1.
    EXPECT_EQ(ranking::medalFrame(1), std::optional<int>(0));
    EXPECT_EQ(ranking::medalFrame(3), std::optional<int>(2));
    EXPECT_FALSE(ranking::medalFrame(4).has_value());
    EXPECT_FALSE(ranking::medalFrame(0).has_value());
}

} // namespace
