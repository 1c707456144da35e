// The talk tables and balloons of the guest manager: the sample tables as read, the text lookups
// (lists and indices out of range read 0), the random and clamped picks, balloons by balloon type,
// and talk lines of a guest with the manager's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GuestMgrFixture.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"

namespace {

using guestmgrtest::GuestMgrTest;
using guestmgrtest::kVipRosa;

std::string shownText(const CZQGuest* guest)
{
    return guest && guest->getTalkLabel() ? guest->getTalkLabel()->getString() : std::string();
}

// The guest's speech balloon gone, so the next one can show.
void clearBalloon(CZQGuest* guest)
{
    if (CZQBaseSprite* balloon = guest->getTalkBalloon())
        balloon->setVisible(false);
}

TEST_F(GuestMgrTest, GuestTextsAndConversationsAsRead)
{
    build();
    const auto& order = mgr->getGuestTexts(BALLOON_ORDER);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].kind, 0);
    EXPECT_EQ(order[0].textId, 7701);
    EXPECT_EQ(order[1].kind, 1);
    EXPECT_EQ(order[1].text, "I'm so hungry!");
    for (int type = BALLOON_ORDER; type < BALLOON_HELLO; ++type)
        EXPECT_FALSE(mgr->getGuestTexts(type).empty()) << type;
    const auto& hello = mgr->getConversations(BALLOON_HELLO);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].guestTextId, 7721);
    EXPECT_EQ(hello[0].guestText, "Hi there!");
    EXPECT_EQ(hello[0].managerKind, 1);
    EXPECT_FALSE(hello[0].managerText.empty());
    ASSERT_EQ(mgr->getConversations(BALLOON_C_SNACK_PET_BAD).size(), 1u);
    EXPECT_TRUE(mgr->getConversations(BALLOON_C_SNACK_PET_BAD)[0].managerText.empty());
    // Each kind of list answers only for its own types.
    EXPECT_TRUE(mgr->getGuestTexts(BALLOON_HELLO).empty());
    EXPECT_TRUE(mgr->getGuestTexts(-1).empty());
    EXPECT_TRUE(mgr->getConversations(BALLOON_ORDER).empty());
    EXPECT_TRUE(mgr->getConversations(BALLOON_TYPE_COUNT).empty());
}

TEST_F(GuestMgrTest, MissingGuestTextFileEmptiesTheLists)
{
    build();
    testsupport::LogCapture log;
    EXPECT_FALSE(mgr->ReadTextScript("Data/NoGuestText.xml"));
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/NoGuestText.xml"));
    EXPECT_TRUE(mgr->getGuestTexts(BALLOON_ORDER).empty());
    EXPECT_TRUE(mgr->getConversations(BALLOON_HELLO).empty());
    CZQGuest* guest = pooled(3);
    EXPECT_EQ(mgr->addBalloonToGuest(guest, BALLOON_ORDER, -1, 0), -1);
    EXPECT_EQ(guest->getTalkBalloon(), nullptr);
}

TEST_F(GuestMgrTest, TalkTextLookups)
{
    build();
    struct Case {
        int vip, talk, index;
        bool manager;
        int id;
    };
    const Case cases[] = {
        {0, TALK_ORDER_BOARD, 0, false, 7613}, {0, TALK_ORDER1, 1, false, 7616}, {0, TALK_ORDER2, 2, false, 7621},
        {0, TALK_PETTOY, 0, false, 7614},      {0, TALK_PETTOY, 1, false, 0},    {1, TALK_CUTE, 0, false, 7635},
        {2, TALK_ORDER_BOARD, 0, false, 7643},
        // Beyond a list, an empty list, lists that do not exist, bad talk types.
        {0, TALK_ORDER1, 3, false, 0}, {5, TALK_ORDER1, 0, false, 0}, {10, TALK_ORDER1, 0, false, 0},
        {-1, TALK_ORDER1, 0, false, 0}, {0, 5, 0, false, 0}, {0, -1, 0, false, 0}, {0, TALK_ORDER1, -1, false, 0},
        // The manager's answers: talk types 1 and 2 only, one column pair per VIP number.
        {0, TALK_ORDER1, 0, true, 7651}, {0, TALK_ORDER2, 1, true, 7654}, {1, TALK_ORDER1, 2, true, 7665},
        {1, TALK_ORDER2, 2, true, 0}, {0, TALK_ORDER_BOARD, 0, true, 0}, {0, TALK_ORDER1, 3, true, 0},
        // The file has no Guest2 columns: VIP 2's answers read 0; past the nine arrays, 0.
        {2, TALK_ORDER1, 0, true, 0}, {9, TALK_ORDER1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " talk " << c.talk << " index " << c.index
                                        << (c.manager ? " manager" : ""));
        EXPECT_EQ(mgr->getTalkText_AtGuestIndex(c.vip, c.talk, c.index, c.manager), c.id);
        EXPECT_EQ(mgr->getTalkText(c.vip, c.talk, c.index, c.manager), c.id);
    }
}

TEST_F(GuestMgrTest, RandomTalkTextClampsAndDraws)
{
    build();
    // Three order-board texts: 7 is clamped to the last.
    EXPECT_EQ(mgr->getTalkText_Rand(0, TALK_ORDER_BOARD, 7, false), 7622);
    // One pet-toy text among three rows: any index past it reads row 0.
    EXPECT_EQ(mgr->getTalkText_Rand(0, TALK_PETTOY, 2, false), 7614);
    // Index 0 draws among the three.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(mgr->getTalkText_Rand(0, TALK_ORDER_BOARD, 0, false));
    EXPECT_TRUE(std::includes(std::set<int>{7613, 7618, 7622}.begin(), std::set<int>{7613, 7618, 7622}.end(),
                              drawn.begin(), drawn.end()));
    EXPECT_GT(drawn.size(), 1u);
    // An empty list or none at all: 0, no draw.
    EXPECT_EQ(mgr->getTalkText_Rand(5, TALK_ORDER_BOARD, 0, false), 0);
    EXPECT_EQ(mgr->getTalkText_Rand(12, TALK_ORDER_BOARD, 0, false), 0);
    EXPECT_EQ(mgr->getTalkText_Rand(0, 7, 0, false), 0);
}

TEST_F(GuestMgrTest, BalloonByType)
{
    build();
    CZQGuest* guest = pooled(3);
    EXPECT_EQ(mgr->addBalloonToGuest(guest, 16, 0, 0), -1);
    EXPECT_EQ(mgr->addBalloonToGuest(guest, -1, 0, 0), -1);
    EXPECT_EQ(mgr->addBalloonToGuest(guest, BALLOON_DRINK_BAD, 1, 0), -1);  // one entry only
    EXPECT_EQ(guest->getTalkBalloon(), nullptr);

    EXPECT_EQ(mgr->addBalloonToGuest(guest, BALLOON_ORDER, 1, 0), 1);
    EXPECT_EQ(shownText(guest), "I'm so hungry!");
    EXPECT_FLOAT_EQ(guest->getTalkBalloonTime(), 10);  // the rating wait
    clearBalloon(guest);

    // A conversation shows its guest line; a table match lasts the seconds asked for.
    EXPECT_EQ(mgr->addBalloonToGuest(guest, BALLOON_HELLO, 0, 0), 0);
    EXPECT_EQ(shownText(guest), "Hi there!");
    clearBalloon(guest);
    EXPECT_EQ(mgr->addBalloonToGuest(guest, BALLOON_TABLE_MATCH_SUCCESS, 0, 3), 0);
    EXPECT_FLOAT_EQ(guest->getTalkBalloonTime(), 3);
    clearBalloon(guest);

    // A negative index draws within the list.
    for (int i = 0; i < 10; ++i) {
        const int used = mgr->addBalloonToGuest(guest, BALLOON_RATING, -1, 0);
        EXPECT_TRUE(used == 0 || used == 1) << used;
        clearBalloon(guest);
    }
}

TEST_F(GuestMgrTest, GuestLineAndManagerAnswerMatch)
{
    build();
    CZQGuest* guest = pooled(3);
    CZQGuest* manager = mgr->getManager();
    ASSERT_NE(manager, nullptr);
    // Order lines of ordinary guests, with the manager's answer of the same row.
    const std::vector<std::pair<int, int>> exchanges = {{7611, 7651}, {7616, 7653}, {7620, 7655}};
    std::set<int> used;
    for (int i = 0; i < 30; ++i) {
        const int index = mgr->addTalkBalloonToGuest(TALK_ORDER1, 0, 4, guest, -1);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        used.insert(index);
        EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, CZQGuestMgr::kManagerSpeaker, 4, guest, index), index);
        const auto& [line, answer] = exchanges[static_cast<std::size_t>(index)];
        EXPECT_EQ(shownText(guest), text(line));
        EXPECT_EQ(shownText(manager), text(answer));
        EXPECT_FLOAT_EQ(guest->getTalkBalloonTime(), 4);
        clearBalloon(guest);
        clearBalloon(manager);
    }
    EXPECT_GT(used.size(), 1u);

    // The second order line has three guest texts but only two answers: the pick stays below two.
    for (int i = 0; i < 30; ++i) {
        const int index = mgr->addTalkBalloonToGuest(TALK_ORDER2, 0, 4, guest, -1);
        EXPECT_TRUE(index == 0 || index == 1) << index;
        clearBalloon(guest);
    }

    // A VIP's own list and answers.
    CZQGuest* rosa = pooled(kVipRosa);
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, 0, 4, rosa, -1), 0);
    EXPECT_EQ(shownText(rosa), text(7631));
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, CZQGuestMgr::kManagerSpeaker, 4, rosa, 0), 0);
    EXPECT_EQ(shownText(manager), "Welcome back, Rosa!");
}

TEST_F(GuestMgrTest, TalkLinesThatShowNothing)
{
    build();
    CZQGuest* guest = pooled(3);
    // No manager NPC yet: the manager's line shows nothing, and the exchange goes on with its
    // index (the guest's answer to it still shows).
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, CZQGuestMgr::kManagerSpeaker, 4, guest, 0), 0);
    EXPECT_EQ(guest->getTalkBalloon(), nullptr);
    // A VIP number whose list is empty.
    guest->setVipNumber(3);
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER_BOARD, 0, 4, guest, -1), -1);
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, 0, 4, guest, -1), -1);
    guest->setVipNumber(0);
    // An index past the list: nothing to show for it, though the caller keeps its index.
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, 0, 4, guest, 7), 7);
    EXPECT_EQ(guest->getTalkBalloon(), nullptr);

    // During tutorial quest 33 the order lines stay quiet; the others still show.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 33; });
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_ORDER1, 0, 4, guest, -1), -1);
    EXPECT_EQ(guest->getTalkBalloon(), nullptr);
    EXPECT_EQ(mgr->addTalkBalloonToGuest(TALK_PETTOY, 0, 4, guest, -1), 0);
    EXPECT_EQ(shownText(guest), text(7614));
}

TEST_F(GuestMgrTest, UnreadableTalkTablesShowTheirFailureBox)
{
    struct Case {
        const char* file;
        const char* bytes;
        const char* message;
        bool manager;  // the table that stays empty
    };
    const Case cases[] = {
        {"Data/TalkText.csv", "Vip,OrderText1\n0,7611\n", " --TalkText.csv Read Fail--", false},
        {"Data/TalkTextManager.csv", "OrderText1_Guest0,OrderText2_Guest0\n7651", " --TalkTextManager.csv Read Fail--",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::AlertBox::clear();
        writeResource(c.file, c.bytes);  // these two lie plain
        build();
        const auto& shown = engine::AlertBox::shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), engine::AlertBox::Alert{c.message, "CSV Read Fail"}), 1);
        EXPECT_EQ(mgr->getTalkText(0, TALK_ORDER1, 0, c.manager), 0);
        EXPECT_NE(mgr->getTalkText(0, TALK_ORDER1, 0, !c.manager), 0);
        removeResource(c.file);
    }
}

} // namespace
