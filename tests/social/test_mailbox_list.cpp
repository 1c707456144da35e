// The mailbox's gift list and stamp store as read from answers: ages, tabs, messages, looks, the
// time-left and countdown texts.
#include <gtest/gtest.h>

#include <string>

#include "social/MailboxGifts.h"
#include "social/StampStoreList.h"

namespace {

// Every built answer carries this as its timestamp, so a gift's age comes out exactly as the test
// wrote it, whatever the machine's clock says.
constexpr long long kNow = 1700000000;

struct Gift {
    int idx = 1;
    // Kind 3 lands in tab 2, which is why the tests that vary only the age look at tabs[2].
    int kind = 3;
    // Seconds before kNow; a negative value puts the gift's time after the answer's clock.
    long long age = 0;
    std::string extra = "";  // further attributes
};

// Builds a one-line answer with one GiftInfo per gift, in the order given. The extra text goes
// into the tag unescaped, so it must already be well-formed attributes with their own quotes.
std::string answer(const std::vector<Gift>& gifts)
{
    std::string xml = "<RSLT Result=\"1\" timestamp=\"" + std::to_string(kNow) + "\"><InvenMgr>";
    for (const Gift& g : gifts)
        xml += "<GiftInfo IDX=\"" + std::to_string(g.idx) + "\" CL=\"" + std::to_string(g.kind) + "\" CT=\"1\" CTM=\"" +
               std::to_string(kNow - g.age) + "\" " + g.extra + " />";
    return xml + "</InvenMgr></RSLT>";
}

// Text source for the reader. Echoing the id in the result lets a test see which text was chosen;
// 1606 alone is a format, so that the insertion of a message can be seen too.
std::string textOf(int id) { return id == 1606 ? "From the cafe: %s" : "text " + std::to_string(id); }

// Reads a built answer with a fixed draw in place of a random one, so that a greeting picked by
// draw is predictable. The XML string ends with this call, so the returned list must not point
// into it.
mailbox::ListRead read(const std::vector<Gift>& gifts, int draw = 0)
{
    const std::string xml = answer(gifts);
    return mailbox::readGiftList(xml.c_str(), textOf, [draw] { return draw; });
}

TEST(MailboxListTest, AgesDecideWhatIsKeptAndTheTimeLeft)
{
    // The cases pin two limits. Time left is 2592000 (30 days) minus the age, but not below zero:
    // 2591999 leaves 1, and -100 leaves 2592100. The gift itself stays listed until its age
    // reaches 2678400 (31 days), so for the last day it is shown with 0 left.
    struct Case {
        const char* what;
        long long age;
        bool kept;
        int remaining;
    } cases[] = {
        {"one second before the end", 2678399, true, 0},
        {"at the end", 2678400, false, 0},
        {"a second of its life left", 2591999, true, 1},
        {"its life used up", 2592000, true, 0},
        {"sent ahead of the answer's clock", -100, true, 2592100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mailbox::ListRead r = read({{.idx = 7, .kind = 3, .age = c.age}});
        ASSERT_TRUE(r.read);
        // A gift that is too old leaves an empty tab while the read still succeeds. This has to be
        // an ASSERT, because the element is indexed just below.
        ASSERT_EQ(r.tabs[2].size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(r.tabs[2][0].remaining, c.remaining);
        }
    }
}

TEST(MailboxListTest, LongestLeftFirstAndAgedOutLast)
{
    // The times left are 0, 2591900, 1 and 2591950 for gifts 1 to 4, so the expected order is 4,
    // 2, 3, 1. The input is in neither rising nor falling order, so keeping or reversing it would
    // fail.
    const mailbox::ListRead r =
        read({{.idx = 1, .age = 2592000}, {.idx = 2, .age = 100}, {.idx = 3, .age = 2591999}, {.idx = 4, .age = 50}});
    ASSERT_EQ(r.tabs[2].size(), 4u);
    EXPECT_EQ(r.tabs[2][0].giftIndex, 4);
    EXPECT_EQ(r.tabs[2][1].giftIndex, 2);
    EXPECT_EQ(r.tabs[2][2].giftIndex, 3);
    EXPECT_EQ(r.tabs[2][3].giftIndex, 1);
    // The oldest age is that of gift 1, which counts although its time left is already 0.
    ASSERT_TRUE(r.oldestAge.has_value());
    EXPECT_EQ(*r.oldestAge, 2592000);
}

TEST(MailboxListTest, KindsLandInTheirTabs)
{
    // Both ends of 300 to 399 are tried for tab 3, and 400 just past them falls back to tab 0, as
    // 203 does.
    struct Case {
        int kind;
        int tab;
    } cases[] = {{0, 0},  {7, 0},  {10, 0}, {11, 0}, {12, 0}, {203, 0}, {400, 0}, {1, 1},   {2, 1},
                 {4, 1},  {8, 1},  {9, 1},  {3, 2},  {5, 2},  {6, 3},   {300, 3}, {399, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(mailbox::tabOfKind(c.kind), c.tab);
    }
    EXPECT_TRUE(mailbox::takesAll(1));
    EXPECT_TRUE(mailbox::takesAll(2));
    EXPECT_FALSE(mailbox::takesAll(0));
    EXPECT_FALSE(mailbox::takesAll(3));
}

TEST(MailboxListTest, BillboardsCouponsAndLooksAreNoNpcCards)
{
    // Being a card is separate from the tab: kind 12 is a card, yet it shares tab 0 with 11 and
    // 400, which are not.
    EXPECT_TRUE(mailbox::isNpcCard(12));
    EXPECT_TRUE(mailbox::isNpcCard(19));
    for (int kind : {201, 203, 208, 305, 400, 11, 0})
        EXPECT_FALSE(mailbox::isNpcCard(kind)) << kind;
}

TEST(MailboxListTest, FirstOpeningLandsOnTheFullestTab)
{
    // On a tie the lowest tab wins, so {2, 2, 5, 5} gives 2 and not 3; with all tabs empty that
    // makes it tab 0.
    EXPECT_EQ(mailbox::fullestTab({2, 2, 5, 5}), 2);
    EXPECT_EQ(mailbox::fullestTab({0, 0, 0, 0}), 0);
    EXPECT_EQ(mailbox::fullestTab({3, 1, 1, 4}), 3);
    EXPECT_EQ(mailbox::fullestTab({1, 4, 4, 0}), 1);
}

TEST(MailboxListTest, Messages)
{
    // "Hi" and "FR" in Base64.
    struct Case {
        const char* what;
        std::string attributes;
        // Matters only for the friend greeting, where the text id is 151 plus the draw: 0 gives
        // 151 and 4 gives 155. The greeting is recognised by the message "FR", since reason 21
        // with "Hi" keeps its message.
        int draw;
        std::string message;
    } cases[] = {
        {"reason 57 quotes the message", "RT=\"57\" MM=\"SGk=\"", 0, "From the cafe: Hi"},
        {"another reason keeps it", "RT=\"21\" MM=\"SGk=\"", 0, "Hi"},
        {"no message: the reason's text", "RT=\"44\"", 0, "text 796"},
        {"no message, unknown reason", "RT=\"99\"", 0, "text 642"},
        {"a friend greeting, first", "RT=\"21\" MM=\"RlI=\"", 0, "text 151"},
        {"a friend greeting, last", "RT=\"21\" MM=\"RlI=\"", 4, "text 155"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mailbox::ListRead r = read({{.idx = 1, .kind = 0, .age = 10, .extra = c.attributes}}, c.draw);
        ASSERT_EQ(r.tabs[0].size(), 1u);
        EXPECT_EQ(r.tabs[0][0].message, c.message);
    }
}

TEST(MailboxListTest, LooksOverrideOnlyTheSevenParts)
{
    const mailbox::ListRead r = read({{.idx = 1, .kind = 0, .age = 10, .extra = "AI=\"3005^9012\""}});
    ASSERT_EQ(r.tabs[0].size(), 1u);
    const auto& looks = r.tabs[0][0].looks;
    const std::pair<int32_t, int32_t> expected[] = {{20, 4}, {21, 2}, {22, 5}, {23, 2}, {24, 2}, {25, 2}, {26, 2}};
    // The loop is bounded by looks, so expected needs a pair for each part, in the same order.
    for (std::size_t k = 0; k < looks.size(); ++k)
        EXPECT_EQ(looks[k], expected[k]) << k;
}

TEST(MailboxListTest, NoListWithoutItsElements)
{
    // This answer is valid XML but has no InvenMgr element, and that counts as not read, unlike a
    // list that is present but has no gifts to show.
    EXPECT_FALSE(mailbox::readGiftList("<RSLT Result=\"1\" timestamp=\"1\"></RSLT>", textOf, [] { return 0; }).read);
    EXPECT_FALSE(mailbox::readGiftList("not xml", textOf, [] { return 0; }).read);
}

TEST(MailboxListTest, GiftTimeLeftTexts)
{
    // The two largest units are shown: 93661 seconds is 1 day, 2 hours and 61 seconds, giving 1
    // and 2. Persian swaps the pair to 2 and 1, while a single value such as 59 seconds stays
    // first.
    struct Case {
        long long seconds;
        bool persian;
        int text;
        int first;
        int second;
    } cases[] = {
        {90061, false, 3, 1, 1},  {93661, false, 3, 1, 2}, {93661, true, 3, 2, 1},
        {3599, false, 5, 59, 59}, {3660, false, 4, 1, 1},  {3720, true, 4, 2, 1},
        {0, false, 6, 0, 0},      {59, true, 6, 59, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const mailbox::TimeText t = mailbox::giftTimeLeft(c.seconds, c.persian);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.first, c.first);
        // With a single value the second number has no meaning, so it is not compared.
        if (t.values == 2) {
            EXPECT_EQ(t.second, c.second);
        }
    }
    EXPECT_EQ(mailbox::formTime("%d d %d h", mailbox::giftTimeLeft(90061, false)), "1 d 1 h");
    // A text that does not take the numbers shows nothing.
    EXPECT_EQ(mailbox::formTime("%s left", mailbox::giftTimeLeft(90061, false)), "");
}

TEST(MailboxListTest, StoreCountdownTexts)
{
    // Unlike the gift texts, the store's countdown has no day unit: 90061 seconds becomes 25 hours
    // and 1 minute. Under an hour it changes to minutes and seconds, and under a minute to seconds
    // alone.
    struct Case {
        long long seconds;
        int text;
        int first;
        int second;
        int values;
    } cases[] = {{90061, 211, 25, 1, 2}, {7260, 211, 2, 1, 2}, {3599, 212, 59, 59, 2}, {59, 217, 59, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const mailbox::TimeText t = mailbox::storeCountdown(c.seconds);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.first, c.first);
        EXPECT_EQ(t.values, c.values);
        if (c.values == 2) {
            EXPECT_EQ(t.second, c.second);
        }
    }
}

TEST(StampStoreListTest, EntriesAreTheDirectChildrenOfTheAnswer)
{
    const auto deal = stampstore::readDeal(
        "<RSLT Result=\"1\"><StampStore SUT=\"1700000000\" TM=\"3600\" />"
        "<S N=\"1\" C=\"2\" T=\"0\" S=\"0\" F=\"0\" A=\"500\" SL=\"10\" /><S N=\"2\" C=\"203\" T=\"0\" S=\"0\" F=\"2\" A=\"1\" SL=\"0\" /></RSLT>");
    ASSERT_TRUE(deal.has_value());
    // SUT and TM give the start and length of the period, so renewal falls at 1700003600; asking
    // at 1700003601 must give a signed -1.
    EXPECT_EQ(deal->renewedAt, 1700000000);
    EXPECT_EQ(deal->interval, 3600);
    ASSERT_EQ(deal->entries.size(), 2u);
    EXPECT_EQ(deal->entries[0].amount, 500);
    EXPECT_EQ(deal->entries[0].price, 10);
    EXPECT_EQ(deal->entries[1].kind, 203);
    EXPECT_EQ(deal->entries[1].frame, 2);
    // Renewal is due a second past the interval, not in 136 years.
    EXPECT_EQ(stampstore::untilRenewal(*deal, 1700003601), -1);

    // Here the S element sits inside StampStore instead of beside it, so it is not taken as an
    // entry; the deal itself is still read.
    const auto inside = stampstore::readDeal(
        "<RSLT Result=\"1\"><StampStore SUT=\"1\" TM=\"2\"><S N=\"1\" C=\"2\" A=\"5\" SL=\"10\" /></StampStore></RSLT>");
    ASSERT_TRUE(inside.has_value());
    EXPECT_TRUE(inside->entries.empty());
}

} // namespace
