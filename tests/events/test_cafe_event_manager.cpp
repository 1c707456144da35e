// The cafe event manager reading cafe/get_cafe_event answers as the server words them: the
// required items and reward tiers of the "^"/"#" lists (an empty field keeps its place, a value
// too wide for its field refuses the list), the running flags against the server clock, the
// kept login answer that leaves the clock alone, and the pet-hotel sale and pet-matching checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "events/CSNGEventMgr.h"
#include "events/EventsApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/DataFixture.h"

namespace {

// Feeds hand-written RSLT answers to the cafe event manager and checks what it keeps from them.
// The fixture links in a user with level 10 and 20 delivered, a stored login answer, and two
// recorders standing for the event windows. A test builds nodes with node(), wraps them with
// answer() and hands them over through read(). The manager judges events against ServerTime in
// CZQTimer, and a fresh answer moves that clock to its own timestamp. A test that needs another
// time must therefore set the clock after reading or stamp the answer itself.
constexpr uint32_t kNow = 1700000000;

// The manager and the timer are shared singletons, so TearDown deletes both and no flag, event
// record or clock value reaches the next test.
class CafeEventMgrTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Deleting first makes getInstance build a new manager, whatever ran before in this
        // process.
        CSNGEventMgr::deleteInstance();
        mgr = CSNGEventMgr::getInstance();
        user = engine::RefPtr<CSNGUser>(CSNGUser::create());
        record = new UserData();
        record->setLevel(10);
        record->setEventCount(20);
        user->setUserData(record);
        // The user holds its own share of the record, so the share from `new` is given up here.
        // The raw pointer stays usable while the user lives; the sale test changes the level
        // through it.
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        // The lambda reads `kept` when called, so a test can fill it after SetUp.
        appApi().CZQGameLayer.getget_cafe_event.link([this] { return kept; });
        // The windows are not built here. Their show and hide calls are recorded in order, so a
        // test can check both the value and the number of calls.
        eventsApi().CSNGEventWnd.setShow_Event.link([this](bool show) { windowCalls.push_back(show); });
        eventsApi().CSNGEvent2Wnd.setShow_Event.link([this](bool show) { window2Calls.push_back(show); });
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
    }
    void TearDown() override
    {
        // The links capture the fixture, so they are undone before the manager and the user go
        // away.
        appApi().CZQGameLayer.getUser.unlink();
        appApi().CZQGameLayer.getget_cafe_event.unlink();
        eventsApi().CSNGEventWnd.setShow_Event.unlink();
        eventsApi().CSNGEvent2Wnd.setShow_Event.unlink();
        CSNGEventMgr::deleteInstance();
        CZQTimer::DeleteShareLocalizaion();
        user = nullptr;
        // No director runs here: the pool's share of the created user is let go by hand.
        engine::AutoreleasePool::instance().drain();
        DataTest::TearDown();
    }
    // An event node of a type running from `start` to `end` with more attributes.
    static std::string node(const char* name, int type, int64_t start, int64_t end, const std::string& more)
    {
        return std::string("<") + name + " T=\"" + std::to_string(type) + "\" ST=\"" + std::to_string(start) +
               "\" ET=\"" + std::to_string(end) + "\" " + more + " />";
    }
    static std::string answer(const std::string& body, uint32_t stamp = kNow)
    {
        return "<RSLT Result=\"1\" timestamp=\"" + std::to_string(stamp) + "\">" + body + "</RSLT>";
    }
    // The answer is stamped kNow, so each call also puts the clock back to kNow.
    void read(const std::string& body) { mgr->read_server_get_cafe_event(answer(body).c_str()); }

    CSNGEventMgr* mgr = nullptr;
    engine::RefPtr<CSNGUser> user;
    UserData* record = nullptr;
    std::string kept;
    std::vector<bool> windowCalls, window2Calls;
};

TEST_F(CafeEventMgrTest, ListsKeepEmptyFieldsInPlaceAndRefuseValuesTooWide)
{
    // A CMP entry is type#subtype#frame. An RWD entry is goal#count#lead#type#subtype#frame, so
    // "30#2#0#5#2#4" is two of item 5/2/4 at goal 30.
    read(node("EV", 3, kNow - 10, kNow + 1000, "CMP=\"3#1#0^4#2#1\" RWD=\"10#1#0#5#2#3^30#2#0#5#2#4^50#1#0#7#1#0\""));
    const EventDataItem* e = mgr->getEventData();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->itemCount(), 2);
    EXPECT_EQ(e->CompareItems[0].type, 3);
    EXPECT_EQ(e->CompareItems[0].subtype, 1);
    EXPECT_EQ(e->CompareItems[1].type, 4);
    EXPECT_EQ(e->CompareItems[1].frame, 1);
    // Two items were sent, so the third slot has to stay at zero.
    EXPECT_EQ(e->CompareItems[2].type, 0);
    struct Tier {
        int goal, count, type, subtype, frame;
    } expected[] = {{10, 1, 5, 2, 3}, {30, 2, 5, 2, 4}, {50, 1, 7, 1, 0}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Tier& t = expected[n - 1];
        EXPECT_EQ(e->tier(n).goal, t.goal);
        EXPECT_EQ(e->tier(n).count, t.count);
        EXPECT_EQ(e->tier(n).item.type, t.type);
        EXPECT_EQ(e->tier(n).item.subtype, t.subtype);
        EXPECT_EQ(e->tier(n).item.frame, t.frame);
    }
    // Tier numbers run opposite to the array: tier(1) has goal 10 while Reward[0] has goal 50.
    // Code that indexes Reward directly must allow for this.
    EXPECT_EQ(e->Reward[0].goal, 50) << "the record keeps tier 3 first";

    // The refused values are chosen so that cutting them to size would show. 300 cut to 8 bits is
    // 44, -5 is 251, and 4294967306 is 2^32 + 10, which would pass as the goal 10. A refused list
    // leaves zeros in the whole tier, while an empty field is zero by itself and its neighbours
    // keep their values.
    struct Case {
        const char* what;
        const char* rwd;
        int goal, count, lead, type, subtype, frame;
    } cases[] = {
        {.what = "an empty count", .rwd = "10##0#5#2#3", .goal = 10, .count = 0, .lead = 0, .type = 5, .subtype = 2, .frame = 3},
        {.what = "an empty lead", .rwd = "10#4##5#2#3", .goal = 10, .count = 4, .lead = 0, .type = 5, .subtype = 2, .frame = 3},
        {.what = "a count of 300", .rwd = "10#300#0#5#2#3", .goal = 0, .count = 0, .lead = 0, .type = 0, .subtype = 0, .frame = 0},
        {.what = "a negative type", .rwd = "10#1#0#-5#2#3", .goal = 0, .count = 0, .lead = 0, .type = 0, .subtype = 0, .frame = 0},
        {.what = "a goal past 32 bits", .rwd = "4294967306#1#0#5#2#3", .goal = 0, .count = 0, .lead = 0, .type = 0, .subtype = 0, .frame = 0},
        {.what = "a word", .rwd = "ten#1#0#5#2#3", .goal = 0, .count = 0, .lead = 0, .type = 0, .subtype = 0, .frame = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read(node("EV", 3, kNow - 10, kNow + 1000, std::string("CMP=\"3#1#0\" RWD=\"") + c.rwd + "\""));
        ASSERT_NE(mgr->getEventData(), nullptr);
        const RewardTier& t = mgr->getEventData()->tier(1);
        EXPECT_EQ(t.goal, c.goal);
        EXPECT_EQ(t.count, c.count);
        EXPECT_EQ(t.lead, c.lead);
        EXPECT_EQ(t.item.type, c.type);
        EXPECT_EQ(t.item.subtype, c.subtype);
        EXPECT_EQ(t.item.frame, c.frame);
    }
    // A required item of 256 refuses the item list.
    read(node("EV", 3, kNow - 10, kNow + 1000, "CMP=\"3#256#0^4#2#1\""));
    // 256 cut to 8 bits would be 0 and look valid. The second entry, 4#2#1, is well formed but is
    // dropped with the rest of the list.
    EXPECT_EQ(mgr->getEventData()->itemCount(), 0);
    // A number type reads Compare as a number, not as items.
    read(node("EV", 2, kNow - 10, kNow + 1000, "CMP=\"1.5\""));
    // The event type picks how CMP is read: type 2 takes "1.5" as a number and leaves the item
    // list empty, where type 3 above read items.
    EXPECT_FLOAT_EQ(mgr->getEventData()->fCompare, 1.5f);
    EXPECT_EQ(mgr->getEventData()->itemCount(), 0);
}

TEST_F(CafeEventMgrTest, SpriteNamesFromTheServerArePlainNamesOnly)
{
    // An accepted name gets ".spr" appended. An empty name stays empty and does not become ".spr",
    // and a name with a slash or ".." is dropped to an empty string, so no path can be built from
    // it.
    struct Case {
        const char* npc;
        const char* img;
        const char* npcFile;
        const char* imgFile;
    } cases[] = {
        {"npc_event_a", "event_delivery_a", "npc_event_a.spr", "event_delivery_a.spr"},
        {"npc_event_a", "", "npc_event_a.spr", ""},
        {"../../secret", "sub/dir", "", ""},
        {"..", "a..b", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.npc);
        read(node("EV", 3, kNow - 10, kNow + 1000,
                  std::string("NPC=\"") + c.npc + "\" IMG=\"" + c.img + "\""));
        ASSERT_NE(mgr->getEventData(), nullptr);
        EXPECT_EQ(mgr->getEventData()->Npc, c.npcFile);
        EXPECT_EQ(mgr->getEventData()->Image, c.imgFile);
    }
}

TEST_F(CafeEventMgrTest, RunningFlagsFollowTheClockAndAnEndedCafeEventClosesItsWindow)
{
    // Both events began 10 seconds ago and have 1000 seconds left, which sets both flags before
    // the ending cases below.
    read(node("EV", 3, kNow - 10, kNow + 1000, "") + node("EV2", 3, kNow - 10, kNow + 1000, ""));
    EXPECT_TRUE(mgr->getisEventCheck());
    EXPECT_TRUE(mgr->getisEventCheck2());
    EXPECT_EQ(mgr->getnEventType(), 3);
    EXPECT_EQ(mgr->getnEventCount(), 20) << "the delivered count comes from the player record";
    EXPECT_TRUE(windowCalls.empty());

    // Both end on this second: end minus now is 0, not above it.
    read(node("EV", 3, kNow - 10, kNow, "") + node("EV2", 3, kNow - 10, kNow, ""));
    EXPECT_FALSE(mgr->getisEventCheck());
    EXPECT_FALSE(mgr->getisEventCheck2());
    EXPECT_EQ(mgr->getnEventType(), 0);
    EXPECT_EQ(mgr->getnEventType2(), 0);
    // The vector comparison also proves that the close call came exactly once.
    EXPECT_EQ(windowCalls, std::vector<bool>{false}) << "an ended cafe event closes its window";
    EXPECT_TRUE(window2Calls.empty()) << "an ended second event closes nothing";

    // An event not started yet leaves the flag as it was; one that started sets it.
    mgr->setisEventCheck(false);
    // The type is recorded although the start is still 10 seconds ahead, so a nonzero type alone
    // does not mean that the event is running.
    read(node("EV", 3, kNow + 10, kNow + 1000, ""));
    EXPECT_FALSE(mgr->getisEventCheck());
    EXPECT_EQ(mgr->getnEventType(), 3);
    // An end far behind the clock (its difference would wrap unsigned) has ended.
    read(node("EV", 3, 0, 5, ""));
    EXPECT_FALSE(mgr->getisEventCheck());

    // Without an EV2 node the second event stops; the cafe event record stays.
    read(node("EV", 3, kNow - 10, kNow + 1000, "") + node("EV2", 3, kNow - 10, kNow + 1000, ""));
    // An answer without nodes clears the type number but not the cafe event's flag or record, so
    // type 0 can stand beside a true flag.
    read("");
    EXPECT_FALSE(mgr->getisEventCheck2());
    EXPECT_EQ(mgr->getnEventType(), 0);
    EXPECT_TRUE(mgr->getisEventCheck()) << "a missing EV node leaves the running flag";
    ASSERT_NE(mgr->getEventData(), nullptr);
}

TEST_F(CafeEventMgrTest, TheKeptLoginAnswerLeavesTheClockAloneAFreshAnswerSetsIt)
{
    // The stored answer is an hour old. If its stamp were used as the clock, the start at kNow -
    // 10 would lie in the future and the event would not set its flag.
    kept = answer(node("EV", 3, kNow - 10, kNow + 1000, "CMP=\"3#1#0\""), kNow - 3600);
    mgr->get_cafe_event(true);
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, kNow);
    EXPECT_TRUE(mgr->getisEventCheck()) << "judged against the running clock";

    mgr->read_server_get_cafe_event(answer(node("EV", 3, kNow - 10, kNow + 1000, "CMP=\"3#1#0\""), kNow + 60).c_str());
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, kNow + 60);
    // Result -1: nothing read, the clock not set.
    mgr->read_server_get_cafe_event(("<RSLT Result=\"-1\" timestamp=\"5\">" + node("EV", 0, 0, 0, "") + "</RSLT>").c_str());
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, kNow + 60);
    EXPECT_EQ(mgr->getnEventType(), 3);
    ASSERT_NE(mgr->getEventData(), nullptr);
    EXPECT_EQ(mgr->getEventData()->itemCount(), 1);
}

TEST_F(CafeEventMgrTest, PetHotelSaleAndPetMatchingChecks)
{
    // The sale needs type 13 and at least level 5. CMP is a percentage, so 30 gives 0.3, and 0
    // falls back to 0.5. A result of 0 means no sale.
    struct Case {
        const char* what;
        int type;
        const char* compare;
        int level;
        uint32_t now;  // the clock when asked; the event ends at kNow + 100
        float rate;
    } cases[] = {
        {.what = "30 percent", .type = 13, .compare = "30", .level = 5, .now = kNow, .rate = 0.3f},
        {.what = "no percent", .type = 13, .compare = "0", .level = 5, .now = kNow, .rate = 0.5f},
        {.what = "level 4", .type = 13, .compare = "30", .level = 4, .now = kNow, .rate = 0},
        {.what = "the end second", .type = 13, .compare = "30", .level = 5, .now = kNow + 100, .rate = 0.3f},
        {.what = "a second after", .type = 13, .compare = "30", .level = 5, .now = kNow + 101, .rate = 0},
        {.what = "another type", .type = 12, .compare = "30", .level = 5, .now = kNow, .rate = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->setLevel(static_cast<uint16_t>(c.level));
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        read(node("EV2", c.type, kNow - 10, kNow + 100, std::string("CMP=\"") + c.compare + "\""));
        // The clock moves only after the read, because reading sets it back to kNow. The check
        // itself compares the clock with the end, and the end second still counts: kNow + 100
        // gives 0.3 and kNow + 101 gives 0.
        CZQTimer::getShareLocalizaion()->ServerTime = c.now;
        EXPECT_FLOAT_EQ(mgr->fnPetHotelGachaSaleEventCheck(), c.rate);
    }
    // Read on its end second, the sale is no longer running.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 100;
    // The stamp has to be kNow + 100 here, since read() would turn the clock back. Reading is
    // stricter than the check above: with 0 seconds left the running flag goes off.
    mgr->read_server_get_cafe_event(answer(node("EV2", 13, kNow - 10, kNow + 100, "CMP=\"30\""), kNow + 100).c_str());
    EXPECT_FALSE(mgr->getisEventCheck2());
    CZQTimer::getShareLocalizaion()->ServerTime = kNow;

    // A POD entry is kind^start^end^value. Only value 2 with a nonzero kind inside its period is
    // reported. The period that ends at 1700000000, which is kNow, already counts as over, unlike
    // the end second of the sale.
    struct Matching {
        const char* what;
        const char* pod;
        int value;
    } matching[] = {
        {.what = "value 1", .pod = "101^1699990000^1700010000^1", .value = 0},
        {.what = "value 2 in its period", .pod = "101^1699990000^1700010000^2", .value = 2},
        {.what = "value 2 before its period", .pod = "101^1700000001^1700010000^2", .value = 0},
        {.what = "value 2 after its period", .pod = "101^1699990000^1700000000^2", .value = 0},
        {.what = "no kind", .pod = "0^1699990000^1700010000^2", .value = 0},
    };
    for (const Matching& m : matching) {
        SCOPED_TRACE(m.what);
        read(std::string("<POD EV=\"") + m.pod + "\" />");
        EXPECT_EQ(mgr->fnPetMatchingEventCheck(), m.value);
    }
    // 1700010000 - 1700000000 = 10000, from the entry read last in the loop.
    EXPECT_EQ(mgr->fnPetMatchingEventTimer(), 10000) << "seconds until the last period ends";
}

} // namespace
