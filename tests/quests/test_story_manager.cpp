// The story manager: the states read from the login record's CF3, the three due passes in their
// order, the demands and what a missing pet, guest or NPC does, and the pet stories' pet.
#include "StoryFixture.h"

#include "app/AppApi.h"

namespace storytest {
namespace {

// Stories 1 to n of type 0, each its own title so the sorted table keeps the numbers' order.
std::vector<Story> numbered(int n, int typeAt7 = 0)
{
    // Only story 7 takes typeAt7, so the argument has no effect when n is below 7. REQLV 99 is far
    // above the level these tests play at, where 10 is reached and 11 is not.
    std::vector<Story> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({.SI = i, .STI = 1000 + i, .ST = i == 7 ? typeAt7 : 0, .REQLV = 99});
    return out;
}

// Each attribute covers 30 stories: bit b of Cn or Rn stands for story (n - 1) * 30 + b + 1. A C
// bit gives state 2 (cleared), an R bit alone state 1 (delivered), and no bit state 0 (unseen),
// except that a type above 4 is cleared from the start. When both bits are set, C wins.
TEST_F(StoryTest, LoginBitsGiveEachStoryItsState)
{
    struct Case {
        const char* what;
        int tableSize;
        int typeAt7;
        std::vector<std::pair<std::string, unsigned long long>> attrs;
        std::vector<std::pair<int, int>> states;  // story, expected state
        std::vector<int> absent;                  // stories the map holds nothing for
    };
    // Worked numbers: C3 bit 0 is 2 * 30 + 0 + 1 = 61, and R10 bit 0 is 9 * 30 + 1 = 271. In the
    // low-bits case C1 bit 30 would land on story 31 if it counted and make it 2; the expected 1
    // comes from R2 bit 0 alone, with R2 bit 32 ignored as well.
    const Case cases[] = {
        {.what = "C3 bit 0 is story 61",
         .tableSize = 70,
         .typeAt7 = 0,
         .attrs = {{"C3", 1}},
         .states = {{61, 2}, {60, 0}, {62, 0}, {1, 0}, {31, 0}},
         .absent = {}},
        {.what = "an R bit alone delivers, with its C bit it clears",
         .tableSize = 10,
         .typeAt7 = 0,
         .attrs = {{"R1", (1u << 4) | (1u << 5)}, {"C1", 1u << 5}},
         .states = {{5, 1}, {6, 2}, {4, 0}},
         .absent = {}},
        {.what = "a type above 4 is cleared without a bit, type 4 is not",
         .tableSize = 8,
         .typeAt7 = 5,
         .attrs = {},
         .states = {{7, 2}, {8, 0}},
         .absent = {}},
        {.what = "type 4 without a bit stays unseen",
         .tableSize = 8,
         .typeAt7 = 4,
         .attrs = {},
         .states = {{7, 0}},
         .absent = {}},
        {.what = "only the low 30 bits count",
         .tableSize = 40,
         .typeAt7 = 0,
         .attrs = {{"C1", 1ull << 30}, {"R2", (1ull << 32) | 1}},
         .states = {{31, 1}, {1, 0}, {30, 0}},
         .absent = {}},
        {.what = "a table shorter than the bits",
         .tableSize = 3,
         .typeAt7 = 0,
         .attrs = {{"C1", (1u << 30) - 1}, {"C2", 7}, {"R10", 1}},
         .states = {{1, 2}, {3, 2}},
         .absent = {4, 30, 31, 271}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table goes in before the states, because states are kept just for stories the table
        // holds: with three stories, the bits for 4, 30, 31 and 271 leave no entry. It must also
        // drop the states of the case before, since a held state is not overwritten by a second
        // read.
        useStories(numbered(c.tableSize, c.typeAt7));
        readStates(c.attrs);
        for (const auto& [story, state] : c.states) {
            SCOPED_TRACE(story);
            // An unseen story has an entry with state 0, which is not the same as having no entry;
            // hasState tells the two apart.
            EXPECT_TRUE(mgr()->hasState(story));
            EXPECT_EQ(mgr()->getState(story), state);
        }
        for (int story : c.absent)
            EXPECT_FALSE(mgr()->hasState(story)) << story;
    }
}

// An entry already in the map wins over the login bits. This holds for state 0 too: the first read
// makes stories 1 to 5 unseen, and that alone stops the later C bits, which would clear all five
// on a fresh read.
TEST_F(StoryTest, StatesAlreadyHeldOutliveASecondRead)
{
    useStories(numbered(5));
    readStates({});
    mgr()->set_story(2, 1);
    readStates({{"C1", 0b11111}});
    EXPECT_EQ(mgr()->getState(2), 1);
    EXPECT_EQ(mgr()->getState(3), 0);
}

TEST_F(StoryTest, EachLoginReadsItsOwnStatesFromTheKeptAnswer)
{
    useStories(numbered(3));
    // C1=1 is bit 0, story 1 cleared; R1=4 is bit 2, story 3 delivered.
    std::string answer = "<RSLT Result=\"1\"><CF3><Story C1=\"1\" R1=\"4\"/></CF3></RSLT>";
    // The function captures answer by reference, so assigning a new record below changes what the
    // next get_story_info reads without linking again.
    appApi().CZQGameLayer.getget_cafe_login_info.link([&] { return answer; });
    mgr()->get_story_info();
    EXPECT_TRUE(mgr()->statesRead());
    EXPECT_EQ(mgr()->getState(1), 2);
    EXPECT_EQ(mgr()->getState(3), 1);
    mgr()->set_story(2, 2);
    // A second login: its own answer, not the first one's states.
    answer = "<RSLT Result=\"1\"><CF3><Story C1=\"2\"/></CF3></RSLT>";
    mgr()->get_story_info();
    EXPECT_EQ(mgr()->getState(1), 0);
    EXPECT_EQ(mgr()->getState(2), 2);
    EXPECT_EQ(mgr()->getState(3), 0);
    // A login without CF3 leaves every story unplayed rather than all unseen.
    answer = "<RSLT Result=\"1\"></RSLT>";
    mgr()->get_story_info();
    // updateStory depends on this flag: while the states are unread nothing is due. Otherwise a
    // record without CF3 would make stories the player has already seen play again.
    EXPECT_FALSE(mgr()->statesRead());
}

TEST_F(StoryTest, NothingIsDueBeforeTheLoginStatesAreRead)
{
    useStories({{.SI = 1, .STI = 10, .STN = "two"}}, {{"two", plainPages(2)}});
    mgr()->updateStory();
    EXPECT_EQ(shown(), 0);
    readStates({});
    mgr()->updateStory();
    EXPECT_EQ(shown(), 1);
}

// Each case: a table, the states, a world; which story the window then shows (0 none) and
// whether the mailbox effect started.
TEST_F(StoryTest, DuePassesPickTheStoryInOrder)
{
    // The passes as the cases show them: first, unseen stories of types 0 to 2 in title order that
    // meet level, prerequisite and demand; then delivered ones, where type 1 lights the mailbox
    // and type 2 plays; last, seen pet stories whose pet is not in the cafe light the mailbox. A
    // delivered pet story ends the search: with title 10 it keeps the delivered type-2 story of
    // title 20 from playing.
    struct Case {
        const char* what;
        std::vector<Story> stories;
        std::vector<std::pair<std::string, unsigned long long>> attrs;
        World world;
        int shows;
        bool mailbox;
    };
    const std::vector<std::pair<std::string, std::vector<Page>>> files = {{"pages", plainPages(2)}};
    const World none{};
    World petLevel3 = none;
    // Each pair is a skin and its level. The level demand asks skin CD1 for at least CD2: against
    // 4, level 3 fails and level 5 passes.
    petLevel3.pets = {{8, 3}};
    World petLevel5 = none;
    petLevel5.pets = {{8, 5}};
    World affinity = none;
    affinity.pets = {{8, 1}};
    // The key pairs skin 8 with NPC 2. The demand compares with at least, so 40 meets CD3 = 40,
    // while an NPC counted as 0 fails even CD3 = 1.
    affinity.affinities = {{{8, 2}, 40}};
    World twoGuestsOneTable = none;
    // Guest to table. Demand 3 wants guests CD1 and CD2 at the same one: 7 and 7 pass, 7 and 8 do
    // not, and with guest 4 gone the demand fails.
    twoGuestsOneTable.guestTable = {{3, 7}, {4, 7}};
    World twoGuestsTwoTables = none;
    twoGuestsTwoTables.guestTable = {{3, 7}, {4, 8}};
    World oneGuest = none;
    oneGuest.guestTable = {{3, 7}};
    World friendNpc = none;
    // NPC 12 has friendliness 4, which meets CD2 = 4 and falls short of 5. NPC 13 is not held, and
    // that counts as unmet.
    friendNpc.npcs = {{12, 4}};
    World catInCafe = none;
    catInCafe.pets = {{8, 1}};
    const Case cases[] = {
        {.what = "the lower title comes first, whatever the index",
         .stories = {{.SI = 1, .STI = 20, .STN = "pages"}, {.SI = 2, .STI = 10, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 2,
         .mailbox = false},
        {.what = "a level not reached waits",
         .stories = {{.SI = 1, .STI = 10, .REQLV = 11, .STN = "pages"}, {.SI = 2, .STI = 20, .REQLV = 10, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 2,
         .mailbox = false},
        {.what = "a prerequisite still unseen holds a story back",
         .stories = {{.SI = 1, .STI = 10, .CI = 3, .STN = "pages"},
                     {.SI = 2, .STI = 20, .STN = "pages"},
                     {.SI = 3, .STI = 30, .REQLV = 50, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 2,
         .mailbox = false},
        {.what = "a prerequisite seen lets it through",
         .stories = {{.SI = 1, .STI = 10, .CI = 3, .STN = "pages"},
                     {.SI = 2, .STI = 20, .STN = "pages"},
                     {.SI = 3, .STI = 30, .REQLV = 50, .STN = "pages"}},
         .attrs = {{"R1", 0b100}},
         .world = none,
         .shows = 1,
         .mailbox = false},
        {.what = "a type-2 story unseen does not wait for pass 2",
         .stories = {{.SI = 1, .STI = 10, .ST = 2, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 1,
         .mailbox = false},
        {.what = "types 3 to 6 are not due in the first pass",
         .stories = {{.SI = 1, .STI = 10, .ST = 3, .STN = "pages"}, {.SI = 2, .STI = 20, .ST = 4, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 0,
         .mailbox = false},
        {.what = "pet level demand: no pet",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 1, .CD1 = 8, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = none,
         .shows = 0,
         .mailbox = false},
        {.what = "pet level demand: below",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 1, .CD1 = 8, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = petLevel3,
         .shows = 0,
         .mailbox = false},
        {.what = "pet level demand: met",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 1, .CD1 = 8, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = petLevel5,
         .shows = 1,
         .mailbox = false},
        {.what = "affinity with NPC 2 met",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 2, .CD1 = 8, .CD2 = 2, .CD3 = 40, .STN = "pages"}},
         .attrs = {},
         .world = affinity,
         .shows = 1,
         .mailbox = false},
        {.what = "affinity with NPC 11 counts 0",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 2, .CD1 = 8, .CD2 = 11, .CD3 = 1, .STN = "pages"}},
         .attrs = {},
         .world = affinity,
         .shows = 0,
         .mailbox = false},
        {.what = "two guests at one table",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 3, .CD1 = 3, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = twoGuestsOneTable,
         .shows = 1,
         .mailbox = false},
        {.what = "two guests at two tables",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 3, .CD1 = 3, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = twoGuestsTwoTables,
         .shows = 0,
         .mailbox = false},
        {.what = "the second guest missing",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 3, .CD1 = 3, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = oneGuest,
         .shows = 0,
         .mailbox = false},
        {.what = "NPC friendliness met",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 4, .CD1 = 12, .CD2 = 4, .STN = "pages"}},
         .attrs = {},
         .world = friendNpc,
         .shows = 1,
         .mailbox = false},
        {.what = "NPC friendliness short",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 4, .CD1 = 12, .CD2 = 5, .STN = "pages"}},
         .attrs = {},
         .world = friendNpc,
         .shows = 0,
         .mailbox = false},
        {.what = "NPC missing",
         .stories = {{.SI = 1, .STI = 10, .DM = 1, .DMT = 4, .CD1 = 13, .CD2 = 1, .STN = "pages"}},
         .attrs = {},
         .world = friendNpc,
         .shows = 0,
         .mailbox = false},
        {.what = "an NPC demand only for types 0 and 2",
         .stories = {{.SI = 1, .STI = 10, .ST = 1, .DM = 1, .DMT = 4, .CD1 = 12, .CD2 = 1, .STN = "pages"}},
         .attrs = {},
         .world = friendNpc,
         .shows = 0,
         .mailbox = true},
        {.what = "a delivered pet story lights the mailbox and plays nothing",
         .stories = {{.SI = 1, .STI = 10, .ST = 1, .CD1 = 8, .STN = "pages"}, {.SI = 2, .STI = 20, .ST = 2, .STN = "pages"}},
         .attrs = {{"R1", 0b11}},
         .world = catInCafe,
         .shows = 0,
         .mailbox = true},
        {.what = "a delivered type-2 story plays in the second pass",
         .stories = {{.SI = 1, .STI = 10, .ST = 2, .STN = "pages"}},
         .attrs = {{"R1", 0b1}},
         .world = none,
         .shows = 1,
         .mailbox = false},
        {.what = "a seen pet story whose pet is missing lights the mailbox",
         .stories = {{.SI = 1, .STI = 10, .ST = 1, .CD1 = 9, .STN = "pages"}},
         .attrs = {{"C1", 1}},
         .world = catInCafe,
         .shows = 0,
         .mailbox = true},
        {.what = "a seen pet story whose pet is in the cafe does not",
         .stories = {{.SI = 1, .STI = 10, .ST = 1, .CD1 = 8, .STN = "pages"}},
         .attrs = {{"C1", 1}},
         .world = catInCafe,
         .shows = 0,
         .mailbox = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useStories(c.stories, files);
        // Closed before the states are read, so that the close plays nothing.
        if (window()->isVisible())
            window()->setShow_Story(false);
        // The world is replaced whole, so mailbox calls recorded by the case before are gone, and
        // it is in place before updateStory asks for pets, guests and NPCs.
        world = c.world;
        readStates(c.attrs);
        mgr()->updateStory();
        EXPECT_EQ(shown(), c.shows);
        // The mailbox list records the effect being switched on and off; one true entry means it
        // started, whatever came after.
        EXPECT_EQ(std::find(world.mailbox.begin(), world.mailbox.end(), true) != world.mailbox.end(), c.mailbox);
    }
}

TEST_F(StoryTest, AGuestsFirstVisitPlaysItsStoryOnce)
{
    // Type 3 is skipped by the first pass of updateStory and comes up through this call instead,
    // with the guest's number in DMT. The guest's presence, the level and the unseen state must
    // all hold.
    useStories({{.SI = 1, .STI = 10, .ST = 3, .REQLV = 5, .DMT = 3, .STN = "pages"},
                {.SI = 2, .STI = 20, .ST = 3, .REQLV = 20, .DMT = 4, .STN = "pages"}},
               {{"pages", plainPages(1)}});
    readStates({});
    EXPECT_FALSE(mgr()->updateStory_forFirstIncafeNPC(3)) << "guest 3 is not in the cafe";
    // Table 0 is a real table: guest 3 sits there and counts as present, so presence must not be
    // tested by a non-zero table number.
    world.guestTable = {{3, 0}, {4, 0}};
    EXPECT_FALSE(mgr()->updateStory_forFirstIncafeNPC(4)) << "level 20 not reached";
    EXPECT_FALSE(mgr()->updateStory_forFirstIncafeNPC(5));
    EXPECT_TRUE(mgr()->updateStory_forFirstIncafeNPC(3));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(world.albumMarks, std::vector<int>{1});
    mgr()->set_story(1, 2);
    window()->setShow_Story(false);
    EXPECT_FALSE(mgr()->updateStory_forFirstIncafeNPC(3));
}

TEST_F(StoryTest, PetStoriesSeenAnswerTheCollectionBySkin)
{
    useStories({{.SI = 1, .STI = 10, .ST = 1, .CD1 = 8}, {.SI = 2, .STI = 20, .ST = 4, .CD1 = 12},
                {.SI = 3, .STI = 30, .ST = 0, .CD1 = 13}});
    // C1 clears stories 2 and 3, R1 delivers story 1. The collection asks by skin, which is
    // matched with CD1: the cleared type-4 story gives true, the delivered type-1 and the cleared
    // type-0 story give false.
    readStates({{"C1", 0b110}, {"R1", 0b001}});
    EXPECT_FALSE(mgr()->fnCheckPetStoryView(8)) << "only delivered";
    EXPECT_TRUE(mgr()->fnCheckPetStoryView(12));
    EXPECT_FALSE(mgr()->fnCheckPetStoryView(13)) << "not a pet story";
    // This one takes a story number, not a skin: 0 names no story and gives null, 2 gives the
    // record whose title is 20. Callers must check for null before reading it.
    EXPECT_EQ(mgr()->fnBeforStoryClearCheck(0), nullptr);
    ASSERT_NE(mgr()->fnBeforStoryClearCheck(2), nullptr);
    EXPECT_EQ(mgr()->fnBeforStoryClearCheck(2)->STI, 20);
}

} // namespace
} // namespace storytest
