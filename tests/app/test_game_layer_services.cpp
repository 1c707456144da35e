// The game layer's services to features: local and server pushes (also the game's four local
// pushes from stamina, products, sleeping pets and trucks), the device push id, the
// daily attendance, the review reward, random visitors and the start-up sign-in choice. Requests
// go to the local game server, which records what arrived.
#include "GameLayerFixture.h"

#include <cstdlib>
#include <ctime>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/SettingsStore.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "guests/GuestsApi.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"
#include "data/CZQObjectData.h"
#include "data/TableFixture.h"
#include "guests/GuestsApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGDeliveryMgr.h"

namespace gltest {
namespace {

using Fields = std::vector<std::string>;
using testserver::RecordedRequest;

// Runs the layer's services against two recorders: the Java side, whose calls are read back as
// text, and the local game server, whose requests are read back by command. Feature objects the
// layer asks for, such as guests and pets, are replaced through their links. Asynchronous requests
// need frames to deliver their answers, and the gate refuses a new one while another is open, so
// tests wait for delivery between sends. Recorded calls and requests pile up until a test clears
// them, which matters wherever a count is checked.
class ServicesTest : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        layer->setCafeId(4321);
    }

    // Gives the first argument of each call in the order the calls came. It must be a string, as
    // std::get throws for another type; a call without arguments yields an empty string.
    std::vector<std::string> javaTexts(const char* method) const
    {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo(kEngineHelperClass, method))
            out.push_back(call.args.empty() ? std::string() : std::get<std::string>(call.args[0]));
        return out;
    }
    // The one request that reached the server for a command, after waiting for it.
    RecordedRequest only(const std::string& key)
    {
        // The wait ends at the first request, so the count below is what catches a second one
        // already there. These are non-fatal expectations, hence the empty request returned when
        // nothing came: the caller's own comparison then fails instead of reading from an empty
        // list.
        EXPECT_TRUE(server.waitForRequests(key, 1, std::chrono::seconds(3))) << key;
        const auto list = server.requestsFor(key);
        EXPECT_EQ(list.size(), 1u) << key;
        return list.empty() ? RecordedRequest{} : list.front();
    }
    // Lets every answer of the asynchronous road reach its callback.
    bool answersDelivered() { return framesUntil([&] { return inFlight() == 0; }); }

    // A player object with its record, handed to the layer.
    CSNGUser* givePlayer()
    {
        CSNGUser* user = CSNGUser::create();
        UserData* record = new UserData();
        user->setUserData(record);
        // Drops the reference held since new. The user has to hold the record by now, because
        // callers keep working with it through the user.
        record->release();
        layer->setUser(user);
        return user;
    }
    // A level-1 player whose avatar stands on the map, so the record's stamina has a maximum
    // (60); the avatar link is dropped by the caller.
    UserData* givePlayerOnTheMap()
    {
        // The member keeps the node alive for as long as the link hands out its bare pointer. The
        // link also captures this fixture, which is why callers must drop it before the test ends.
        m_avatar = engine::Node::create();
        guestsApi().CZQGuestMgr.getAvata.link([this] { return m_avatar.get(); });
        UserData* record = givePlayer()->getUserData();
        record->setLevel(1);
        record->setUserHealthStat(4);
        record->setUserHealthLevel(0);
        return record;
    }
    static std::string text(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }
    engine::RefPtr<engine::Node> m_avatar;

    // One local push the Java side got: its delay from now (within a second) and its text.
    struct LocalPush {
        // The defaults of -1 are values that no expected push has, so an unfilled entry stands
        // out.
        long delay = -1;
        int channel = -1;
        std::string text;
    };
    std::vector<LocalPush> localPushes() const
    {
        // The alarm is an absolute time, while the delay is measured from the moment of this call.
        // A second may pass between registering and reading, so tests compare delays with a
        // tolerance of 1.
        const long now = static_cast<long>(std::time(nullptr));
        std::vector<LocalPush> out;
        for (const std::string& p : javaTexts("SetLocalPush")) {
            const std::size_t first = p.find(':');
            // Only the first two colons separate fields, so the text may hold more of them. If
            // there is no colon at all, first + 1 wraps to 0, the second search fails too and the
            // entry is skipped.
            const std::size_t second = p.find(':', first + 1);
            if (second == std::string::npos)
                continue;
            out.push_back({std::atol(p.substr(0, first).c_str()) - now, std::atoi(p.substr(first + 1).c_str()),
                           p.substr(second + 1)});
        }
        return out;
    }
};

// Each kind is tried with its switch absent, then on, then off. Several kinds share a switch: 5, 6
// and 8 all follow pushPet, so turning that one off silences the three together.
TEST_F(ServicesTest, PushSwitchesGateTheirKindsAndUntouchedSwitchesAreOn)
{
    struct Case {
        int kind;
        const char* key;  // its switch, null when it has none
    };
    const Case cases[] = {
        {2, "pushChar"}, {3, "pushObj"}, {4, "pushTruck"}, {5, "pushPet"}, {6, "pushPet"}, {8, "pushPet"},
        {9, "pushSocial"}, {10, "pushSocial"}, {11, "pushBus"}, {13, "pushBus"}, {20, "pushBus"},
        {14, "pushKiosk"}, {7, nullptr}, {15, nullptr}, {19, nullptr}, {0, nullptr}, {25, nullptr},
    };
    const char* const switches[] = {"pushChar", "pushObj", "pushTruck", "pushPet", "pushSocial", "pushBus", "pushKiosk"};
    auto& store = engine::SettingsStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // Removing the keys, rather than setting them to true, is what shows that a missing
        // setting counts as on. It also undoes what the previous row switched off.
        for (const char* k : switches)
            store.remove(k);
        EXPECT_TRUE(CZQGameLayer::fnCheckPush(c.kind)) << "a switch never touched is on";
        for (const char* k : switches)
            store.setBool(k, true);
        EXPECT_TRUE(CZQGameLayer::fnCheckPush(c.kind));
        if (c.key) {
            // The other switches are still on, so the refusal can only come from this one.
            store.setBool(c.key, false);
            EXPECT_FALSE(CZQGameLayer::fnCheckPush(c.kind));
        } else {
            // Every switch goes off at once, so a kind wrongly tied to any of them would be
            // refused here.
            for (const char* k : switches)
                store.setBool(k, false);
            EXPECT_TRUE(CZQGameLayer::fnCheckPush(c.kind)) << "a kind without a switch is always on";
        }
    }
}

TEST_F(ServicesTest, LocalPushHandsAlarmChannelAndTextToJava)
{
    struct Case {
        int kind;
        int channel;
    };
    // Kinds and channels are not one to one: 2 and 4 share channel 2, 5 and 10 share channel 3, 14
    // and 23 share channel 5, and both 1 and 26 go to channel 0.
    const Case cases[] = {{1, 0}, {2, 2}, {4, 2}, {5, 3}, {10, 3}, {11, 4}, {14, 5}, {15, 6},
                          {19, 10}, {20, 11}, {22, 12}, {23, 5}, {25, 13}, {26, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        java->clearCalls();
        // The clock is read on both sides of the call because the alarm is the current time plus
        // 600. If the second turns over in between, either value is right, and the range before +
        // 600 to after + 600 accepts both.
        const long before = static_cast<long>(std::time(nullptr));
        layer->fnSetLocalPushWin(c.kind, 600, "Your cafe: 100%");
        const long after = static_cast<long>(std::time(nullptr));
        const auto pushes = javaTexts("SetLocalPush");
        ASSERT_EQ(pushes.size(), 1u);
        const std::string& p = pushes[0];
        const std::size_t first = p.find(':');
        const std::size_t second = p.find(':', first + 1);
        ASSERT_NE(second, std::string::npos) << p;
        const long alarm = std::atol(p.substr(0, first).c_str());
        EXPECT_GE(alarm, before + 600);
        EXPECT_LE(alarm, after + 600);
        EXPECT_EQ(p.substr(first + 1, second - first - 1), std::to_string(c.channel));
        EXPECT_EQ(p.substr(second + 1), "Your cafe: 100%") << "the text is an argument, never a format";
    }
}

TEST_F(ServicesTest, LocalPushRegistersNothingWhenOffEmptyOrKindZero)
{
    // Each of the three calls is stopped for a different reason: its switch is off, its text is
    // empty, its kind is 0. The last is not the switches' doing, as fnCheckPush accepts kind 0.
    engine::SettingsStore::instance().setBool("pushPet", false);
    layer->fnSetLocalPushWin(8, 60, "pet is awake");
    layer->fnSetLocalPushWin(3, 60, "");
    layer->fnSetLocalPushWin(0, 60, "kind zero");
    EXPECT_EQ(javaCalls("SetLocalPush"), 0u);
    // The same pushes through the link the clock and the player object use.
    appApi().CZQGameLayer.fnSetLocalPushWin(8, 60, "pet is awake");
    EXPECT_EQ(javaCalls("SetLocalPush"), 0u);
    // Kind 7 has no switch, so this push gets through and shows that the link really reaches the
    // layer; without it the count of 0 above would prove little.
    appApi().CZQGameLayer.fnSetLocalPushWin(7, 60, "always on");
    EXPECT_EQ(javaCalls("SetLocalPush"), 1u);
}

// The delay is (missing points / charge + 1) * 60 with integer division. At 50 of 60 points and a
// charge of 3 that is 10 / 3 = 3, plus 1, so 240 seconds; at 59 with a charge of 1 it is 120.
TEST_F(ServicesTest, StaminaPushWaitsForTheMissingPointsOnce)
{
    UserData* record = givePlayerOnTheMap();
    ASSERT_EQ(layer->getUser()->getUserHpMax(), 60);

    struct Case {
        int hp, charge;
        long delay;  // -1: nothing registered
    };
    // The rows depend on their order. The second one registers nothing only because the first left
    // 50 as the last pushed value, and the layer is kept across the loop.
    const Case cases[] = {
        {50, 3, (10 / 3 + 1) * 60},  // integer division of the missing points
        {50, 3, -1},                 // the same stamina again registers nothing
        {59, 1, 120},
        {60, 1, -1},                 // full
        {70, 1, -1},                 // above the maximum
        {20, 0, -1},                 // no charge rate: no moment of being full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.charge));
        java->clearCalls();
        record->setUserHp(static_cast<int16_t>(c.hp));
        record->setChargeHp(static_cast<int16_t>(c.charge));
        layer->fnAvataHPPushRegist();
        const auto pushes = localPushes();
        if (c.delay < 0) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_NEAR(pushes[0].delay, c.delay, 1);
        EXPECT_EQ(pushes[0].text, text(9101));
        // This remembered value is what suppresses a second push for the same stamina.
        EXPECT_EQ(layer->getLastHpPushValue(), c.hp);
    }
    // The link's lambda captures the fixture, so it must not stay behind for a later test.
    guestsApi().CZQGuestMgr.getAvata.unlink();
}

TEST_F(ServicesTest, ProductPushOnlyForALaterCompletion)
{
    // The first call registers, the second is equal and the third is earlier, so both of those are
    // dropped. The layer compares with the last registered time, not with the number of calls.
    layer->fnProductCompletedPushRegist(600);
    layer->fnProductCompletedPushRegist(600);
    layer->fnProductCompletedPushRegist(300);
    auto pushes = localPushes();
    ASSERT_EQ(pushes.size(), 1u) << "a time not later than the last one registers nothing";
    EXPECT_NEAR(pushes[0].delay, 600, 1);
    EXPECT_EQ(pushes[0].channel, 2);
    EXPECT_EQ(pushes[0].text, "Your dishes are ready");
    // One second later than 600 is already enough. The calls were not cleared, so the new push is
    // the second entry.
    layer->fnProductCompletedPushRegist(601);
    pushes = localPushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_NEAR(pushes[1].delay, 601, 1);
}

TEST_F(ServicesTest, FeaturesReachTheLayerServicesThroughTheirLinks)
{
    // What the machines, the avatar, the review prompt and the world view ask of the layer.
    auto& links = appApi().CZQGameLayer;

    // The links must lead to the same state as direct calls: the 600 registered here is what makes
    // the 300 below too early.
    links.fnProductCompletedPushRegist(600);
    auto pushes = localPushes();
    ASSERT_EQ(pushes.size(), 1u) << "product complete";
    EXPECT_NEAR(pushes[0].delay, 600, 1);
    EXPECT_EQ(pushes[0].channel, 2);
    links.fnProductCompletedPushRegist(300);
    EXPECT_EQ(localPushes().size(), 1u) << "an earlier completion than the last one registers nothing";

    // Removes the product push, so that the stamina push is the only entry to be counted and read
    // at index 0.
    java->clearCalls();
    UserData* record = givePlayerOnTheMap();
    ASSERT_EQ(layer->getUser()->getUserHpMax(), 60);
    record->setUserHp(50);
    record->setChargeHp(3);
    links.fnAvataHPPushRegist();
    pushes = localPushes();
    ASSERT_EQ(pushes.size(), 1u) << "stamina full";
    EXPECT_NEAR(pushes[0].delay, (10 / 3 + 1) * 60, 1);
    EXPECT_EQ(pushes[0].text, text(9101));

    // The server fills in {{timestamp}} when it answers. Result 1 is the value that makes the
    // layer count the review.
    server.setAnswer("auth/review_cafe", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    links.SenReview();
    EXPECT_EQ(only("auth/review_cafe").pFields, Fields{"4321"});
    EXPECT_EQ(record->getReviewCount(), 1);

    // The device check the layer made at its construction, not the absent answer.
    for (bool enough : {false, true}) {
        // Both values are tried, so a link that gives a constant answer fails one of the two
        // rounds.
        layer->setMemorySizeCheck(enough);
        EXPECT_EQ(links.getMemorySizeCheck(), enough);
    }
    guestsApi().CZQGuestMgr.getAvata.unlink();
}

// A pet wakes at its first number plus the product of the other two: 900 + 3 * 60 = 1080 and 990 +
// 2 * 30 = 1050. The later one counts, giving 1080 - 1000 = 80 seconds. The pet from 500 woke at
// 560, which is past, so nothing is registered.
TEST_F(ServicesTest, PetSleepPushWaitsForTheLatestWakeUp)
{
    // Wake-up times are measured on this clock, but the alarm given to Java is on the device's
    // own. Only the difference carries over, which is why the small numbers here work.
    CZQTimer::getShareLocalizaion()->ServerTime = 1000;
    struct Case {
        std::optional<PetToySleep> bed8, bed9;
        long delay;  // -1: nothing registered
    };
    const Case cases[] = {
        {PetToySleep{900, 3, 60}, PetToySleep{990, 2, 30}, 80},  // 1080 - 1000 beats 1050 - 1000
        {std::nullopt, PetToySleep{1000, 4, 15}, 60},
        {PetToySleep{500, 1, 60}, std::nullopt, -1},  // woke up long ago
        {std::nullopt, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        java->clearCalls();
        std::vector<int> asked;
        // Linked anew in each round because the lambda refers to that round's row and list.
        // Recording the kinds shows that both beds are asked once, 8 before 9, even when the first
        // has an answer.
        petsApi().CZQPetMgr.fnSearchPlayPettoyPet.link([&](int kind) {
            asked.push_back(kind);
            return kind == 8 ? c.bed8 : kind == 9 ? c.bed9 : std::nullopt;
        });
        layer->fnPetSleepCompleteTime();
        EXPECT_EQ(asked, (std::vector<int>{8, 9}));
        const auto pushes = localPushes();
        if (c.delay < 0) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_NEAR(pushes[0].delay, c.delay, 1);
        EXPECT_EQ(pushes[0].channel, 3);
        EXPECT_EQ(pushes[0].text, "Your pet woke up");
    }
}

// The push time is the seconds left plus 1: a UT of -12 gives 13 and -1 gives 2. A truck without
// goods gives 0 although it still has 30 seconds to drive. At the top of the int range the value
// stays at 2147483647, so the extra second must not wrap it to a negative number.
TEST_F(ServicesTest, TruckPushFollowsTheLongestLoadedMove)
{
    // One market good (type 9), so that a truck on the road can carry something.
    writeResource("Data/ObjectData.csv",
                  tabletest::encipher(tabletest::crlf("groupname,type,index,subtype,spriteframe,name\n"
                                                      "Goods,9,1,1,0,cookie\n")));
    CZQObjectData products;
    ASSERT_TRUE(products.ReadScriptInfo("Data/ObjectData.csv"));
    CSNGUser* user = givePlayer();
    // The same id as the Cid in the orders built below.
    user->getUserData()->setCafeId(4321);
    struct Case {
        const char* ut;    // minus the seconds left of the truck's drive
        const char* load;  // its goods
        int pushTime;
    };
    // A drive of 2^31 seconds (and one of -1e30) is the longest an int holds, and so is the push time.
    const Case cases[] = {{"-12", "S1=\"1\"", 13},
                          {"-1", "S1=\"1\"", 2},
                          {"-30", "", 0},
                          {"-2147483648", "S1=\"1\"", 2147483647},
                          {"-1e30", "S1=\"1\"", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ut);
        java->clearCalls();
        // The manager is shared, so a truck left from the previous row could win as the longest
        // move. It has to be emptied before the new order is read.
        CSNGDeliveryMgr::resetDeleiveryMgr();
        ASSERT_TRUE(CSNGDeliveryMgr::getDeleiveryMgr()->setArray_Turck_Order(
            (std::string("<RSLT Result=\"1\" timestamp=\"1\"><TruckOrder Cid=\"4321\" Oid=\"5\" UT=\"") + c.ut +
             "\" " + c.load + "/></RSLT>")
                .c_str()));
        // 99 is no row's result. A row that expects 0 thus proves that the layer wrote the 0 and
        // did not merely leave the field alone.
        layer->setTruckPushTime(99);
        layer->fnTruckOrderPushRegist();
        EXPECT_EQ(layer->getTruckPushTime(), c.pushTime);
        const auto pushes = localPushes();
        // A push time of 0 means no truck is worth waiting for, so no push goes out. The two
        // longest drives do register one, but only their count is checked.
        ASSERT_EQ(pushes.size(), c.pushTime > 0 ? 1u : 0u);
        // The push carries its alarm as 32-bit epoch seconds, which a drive that long overruns.
        if (c.pushTime > 0 && c.pushTime < 2147483647) {
            EXPECT_NEAR(pushes[0].delay, c.pushTime, 1);
            EXPECT_EQ(pushes[0].channel, 2);
            EXPECT_EQ(pushes[0].text, "Your truck is back");
        }
    }
    // Without the delivery manager nothing is loaded.
    CSNGDeliveryMgr::resetDeleiveryMgr();
    // Set again to 99 so that the 0 below has to come from this last call.
    layer->setTruckPushTime(99);
    layer->fnTruckOrderPushRegist();
    EXPECT_EQ(layer->getTruckPushTime(), 0);
}

TEST_F(ServicesTest, SetRidSendsTheDeviceIdOrEmptyRid)
{
    // The plus sign is the point of this id: sent unencoded in a form field, it would be decoded
    // as a space.
    layer->setRID("dev-rid+1");
    layer->fnSetRID(true);
    RecordedRequest r = only("auth/set_rid");
    EXPECT_EQ(r.pFields, (Fields{"4321", "dev-rid+1"})) << "the id travels encoded and arrives whole";
    // The answer must be in before the next call, or the gate would refuse that call while this
    // request is still open.
    ASSERT_TRUE(answersDelivered());

    server.clearRequests();
    // With false the stored id is still set but is not sent; the server gets the text Empty_RID in
    // its place.
    layer->fnSetRID(false);
    r = only("auth/set_rid");
    EXPECT_EQ(r.pFields, (Fields{"4321", "Empty_RID"}));
    ASSERT_TRUE(answersDelivered());

    server.clearRequests();
    // With true there must be a real id to send. An empty one, or the placeholder itself, makes no
    // request at all.
    for (const char* rid : {"", "Empty_RID"}) {
        layer->setRID(rid);
        layer->fnSetRID(true);
    }
    frames(3);
    EXPECT_TRUE(server.requestsFor("auth/set_rid").empty());
}

TEST_F(ServicesTest, EveryAsynchronousAnswerHidesTheSpinner)
{
    // Stands in for the guests' placement, which the random friend row sets off when its answer
    // arrives.
    guestsApi().CZQGuestMgr.fnRandomFriendSetting.link([] {});
    layer->setRID("dev-rid");
    struct Case {
        const char* label;
        const char* key;
        const char* answer;  // null: the server fails the request
        std::function<void()> send;
    };
    // The rows cover an accepted, a refused and a failed answer on different commands, since each
    // has its own handler that must hide the spinner.
    const Case cases[] = {
        {"set_rid accepted", "auth/set_rid", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>",
         [this] { layer->fnSetRID(true); }},
        {"set_rid refused", "auth/set_rid", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>",
         [this] { layer->fnSetRID(false); }},
        {"set_rid lost", "auth/set_rid", nullptr, [this] { layer->fnSetRID(true); }},
        {"get_rid refused", "auth/get_rid", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>",
         [this] { layer->fnGetRID(88, 9, 9201); }},
        {"random friend found", "friend/find_random_friend", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>",
         [this] { layer->fnFind_Random_Friend(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.clearRequests();
        // A fault set by one row would otherwise stay for the rows after it, so it is dropped
        // before the next answer or fault is chosen.
        server.clearFaults();
        if (c.answer)
            server.setAnswer(c.key, c.answer);
        else
            server.setFault(c.key, testserver::Fault::httpStatus(500));
        java->clearCalls();
        c.send();
        only(c.key);
        ASSERT_TRUE(answersDelivered());
        frames(1);
        EXPECT_EQ(javaCalls("fnStartProgress"), 0u);
        // Hidden though no spinner was shown; a failed answer is hidden by the client's error
        // report as well, and still reaches its handler.
        EXPECT_EQ(javaCalls("fnStopProgress"), c.answer ? 1u : 2u);
        EXPECT_FALSE(layer->getProgressShown());
    }
    guestsApi().CZQGuestMgr.fnRandomFriendSetting.unlink();
}

TEST_F(ServicesTest, RequestsRefusedByTheGateAreNotSent)
{
    layer->setRID("dev-rid");
    // Keeps one request open, so that each of the three calls below meets a busy gate.
    sendSlow(300);
    layer->fnSetRID(true);
    layer->fnFind_Random_Friend(false);
    layer->fnGetRID(77, 9, 9201);
    ASSERT_TRUE(answersDelivered());
    EXPECT_TRUE(server.requestsFor("auth/set_rid").empty());
    EXPECT_TRUE(server.requestsFor("friend/find_random_friend").empty());
    EXPECT_TRUE(server.requestsFor("auth/get_rid").empty());
    // The busy flag may be raised only once the request is really sent. Raised by a refused call,
    // it would have no answer to lower it and would block later requests.
    EXPECT_FALSE(layer->getRandomFriendBusy());
}

// The first lookup for a friend asks the server, stores id, account type and language, and then
// pushes. A later push for the same friend takes all three from that entry, even with another kind
// and text.
TEST_F(ServicesTest, ServerPushFetchesTheFriendsIdOnceThenUsesTheCache)
{
    givePlayer()->getUserData()->setName("Mina");
    // The server replaces {{P0}} with the first P field, so asking for cafe 77 brings back r-77.
    // AT 1 is the account type that sends the push through Java.
    server.setAnswer("auth/get_rid",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ACCOUNT RID=\"r-{{P0}}\" AT=\"1\" L=\"Language_es\"/></RSLT>");

    testsupport::LogCapture logged;
    layer->fnGetRID(77, 9, 9201);
    EXPECT_EQ(only("auth/get_rid").pFields, Fields{"77"});
    ASSERT_TRUE(answersDelivered());
    EXPECT_TRUE(logged.contains("### fnGetRID_FromServer = OK ###"));
    EXPECT_FALSE(logged.contains("r-77")) << "a push id never reaches the log";
    ASSERT_EQ(text(9203), "%s sent you a gift, 100% free!");
    // The fields are kind, sender's name, text, push id and account type. The %s in the text goes
    // out as it stands, without being filled in. Spanish moves the text id by 2, from 9201 to
    // 9203.
    const std::string expected = "9:Mina:%s sent you a gift, 100% free!:r-77:1";
    EXPECT_EQ(javaTexts("SetServerPush"), Fields{expected});
    ASSERT_EQ(layer->getRidCache().size(), 1u);
    EXPECT_EQ(layer->getRidCache()[0].language, "Language_es");

    layer->fnGetRID(77, 10, 9300);
    frames(3);
    EXPECT_EQ(server.requestsFor("auth/get_rid").size(), 1u) << "the second push comes from the cache";
    ASSERT_FALSE(javaTexts("SetServerPush").empty());
    EXPECT_EQ(javaTexts("SetServerPush").back(), "10:Mina:%d friends visited your cafe:r-77:1");

    layer->fnGetRID(1, 9, 9201);
    frames(3);
    EXPECT_EQ(server.requestsFor("auth/get_rid").size(), 1u) << "cafe 1 never gets a push";
    // The total is still the two pushes from before, so cafe 1 was dropped altogether and not
    // merely answered from the cache.
    EXPECT_EQ(javaCalls("SetServerPush"), 2u);
}

TEST_F(ServicesTest, ServerPushKeepsItsFieldsWhenTheNameHoldsColons)
{
    // The Java side splits the push at ':'; a colon of the name must not add fields.
    for (const char* name : {"Mi:na", ":Mina:", "a::b"}) {
        SCOPED_TRACE(name);
        java->clearCalls();
        givePlayer()->getUserData()->setName(name);
        layer->fnSetServerPushWin(9, 9201, "r-77", 1, "Language_es");
        const auto pushes = javaTexts("SetServerPush");
        ASSERT_EQ(pushes.size(), 1u);
        Fields fields;
        std::size_t from = 0;
        // Splits at every colon as the receiver does and keeps empty parts, so an extra colon
        // changes the count. The part after the last colon is added below the loop.
        for (std::size_t at; (at = pushes[0].find(':', from)) != std::string::npos; from = at + 1)
            fields.push_back(pushes[0].substr(from, at - from));
        fields.push_back(pushes[0].substr(from));
        ASSERT_EQ(fields.size(), 5u) << pushes[0];
        EXPECT_EQ(fields[0], "9");
        std::string shown = name;
        // The replacement is three bytes of UTF-8, none of which is an ASCII colon, so the search
        // runs out and the loop ends.
        for (std::size_t at; (at = shown.find(':')) != std::string::npos;)
            shown.replace(at, 1, "\xef\xbc\x9a");  // the full-width colon reads the same
        EXPECT_EQ(fields[1], shown);
        EXPECT_EQ(fields[2], text(9203));
        EXPECT_EQ(fields[3], "r-77");
        EXPECT_EQ(fields[4], "1");
    }
}

// The account type picks the road: 0 goes through the game server, 1 through Java, and 5 is
// neither and is dropped.
TEST_F(ServicesTest, ServerPushForServerAccountsGoesThroughSendPushPns)
{
    struct Case {
        const char* language;
        int textId;  // 9100 + the language's offset
    };
    // Korean has offset 0 and zt has 8. French and an empty language both end at 9101, so offset 1
    // serves as the fallback for a language without texts of its own.
    const Case cases[] = {{"Language_ko", 9100}, {"Language_zt", 9108}, {"Language_fr", 9101}, {"", 9101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_FALSE(text(c.textId).empty());
        server.clearRequests();
        layer->fnSetServerPushWin(4, 9100, "ios-rid", 0, c.language);
        // The id and the text share one P field, with a comma between them, so the whole field is
        // compared here and not its parts.
        EXPECT_EQ(only("push/send_push_pns").P, "ios-rid," + text(c.textId));
        ASSERT_TRUE(answersDelivered());
    }
    EXPECT_EQ(javaCalls("SetServerPush"), 0u);
    server.clearRequests();
    layer->fnSetServerPushWin(4, 9100, "rid", 5, "Language_ko");
    frames(3);
    EXPECT_EQ(javaCalls("SetServerPush"), 0u);
    EXPECT_TRUE(server.requestsFor("push/send_push_pns").empty()) << "an unknown account type sends nothing";
}

TEST_F(ServicesTest, FailedRidLookupLeavesTheCacheAndSendsNoPush)
{
    server.setAnswer("auth/get_rid", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    layer->fnGetRID(88, 9, 9201);
    only("auth/get_rid");
    ASSERT_TRUE(answersDelivered());
    // A refused lookup must not be remembered, or later pushes to this friend would be built from
    // an entry without an id.
    EXPECT_TRUE(layer->getRidCache().empty());
    EXPECT_EQ(javaCalls("SetServerPush"), 0u);
    EXPECT_EQ(server.requestsFor("push/send_push_pns").size(), 0u);
}

// Two requests follow each other: set_attention reports the visit, and only its Result 1 leads to
// get_attention, whose KD and ID become kind 3 and index 5. The values are read without running a
// frame, so both answers are handled inside the call.
TEST_F(ServicesTest, AttendanceStoresKindAndIndexFromGetAttention)
{
    server.setAnswer("cafe/set_attention", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    server.setAnswer("cafe/get_attention", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><DA KD=\"3\" ID=\"5\"/></RSLT>");
    layer->setAttentionInfo();
    EXPECT_EQ(only("cafe/set_attention").pFields, Fields{"4321"});
    EXPECT_EQ(only("cafe/get_attention").pFields, Fields{"4321"});
    EXPECT_EQ(layer->getAttendanceKind(), 3);
    EXPECT_EQ(layer->getAttendanceIndex(), 5);
    EXPECT_TRUE(layer->getShowDaily());
    EXPECT_EQ(layer->getAttendanceLog(), "K:3; I:5;");
    // Reads the settings afresh, so that the two checks below concern what was saved and not just
    // what the layer holds.
    engine::SettingsStore::instance().reload();
    EXPECT_EQ(readSetting(settings_keys::kAttendanceKind), 3);
    EXPECT_EQ(readSetting(settings_keys::kAttendanceIndex), 5);
}

// There are two ways to miss the server's values: set_attention answers 2 and the second request
// is not made, or it answers 1 and get_attention then refuses. Both end with the stored 2 and 6.
TEST_F(ServicesTest, AttendanceFallsBackToStoredValues)
{
    struct Case {
        const char* setAnswer;
        const char* getAnswer;  // null: get_attention must not be asked
    };
    const Case cases[] = {
        {"<RSLT Result=\"2\" timestamp=\"{{timestamp}}\"> </RSLT>", nullptr},
        {"<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setAnswer);
        server.clearRequests();
        writeSetting(settings_keys::kAttendanceKind, 2);
        writeSetting(settings_keys::kAttendanceIndex, 6);
        // The layer starts from 0 and the store from 2 and 6, so finding 2 and 6 in the layer
        // shows that they were loaded.
        layer->setAttendanceKind(0);
        layer->setAttendanceIndex(0);
        server.setAnswer("cafe/set_attention", c.setAnswer);
        if (c.getAnswer)
            server.setAnswer("cafe/get_attention", c.getAnswer);
        layer->setAttentionInfo();
        // Counted directly, because the helper for a single request would fail the row in which
        // none is expected.
        EXPECT_EQ(server.requestsFor("cafe/get_attention").size(), c.getAnswer ? 1u : 0u);
        EXPECT_EQ(layer->getAttendanceKind(), 2);
        EXPECT_EQ(layer->getAttendanceIndex(), 6);
        EXPECT_FALSE(layer->getShowDaily());
    }
}

TEST_F(ServicesTest, ReviewRewardFollowsOnlyAnAcceptedReview)
{
    CSNGUser* user = givePlayer();
    struct Case {
        int result;
        bool rewarded;
    };
    // Any other Result means the server gave no reward (already reviewed, refused).
    const Case cases[] = {{0, false}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Result " + std::to_string(c.result));
        java->clearCalls();
        server.clearRequests();
        // Every value a reward changes is put back before each row. ShowDaily starts as true
        // because the review switches it off whatever the result is.
        user->getUserData()->setReviewCount(0);
        layer->setSleepModeTimeCal(false);
        layer->setShowDaily(true);
        server.setAnswer("auth/review_cafe",
                         "<RSLT Result=\"" + std::to_string(c.result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        layer->SenReview();
        EXPECT_EQ(only("auth/review_cafe").pFields, Fields{"4321"});
        EXPECT_FALSE(layer->getShowDaily());
        // The sleep mode flag, the review count and the opened page go together: all three follow
        // Result 1 and none of them follows 0 or 2.
        EXPECT_EQ(layer->getSleepModeTimeCal(), c.rewarded);
        EXPECT_EQ(user->getUserData()->getReviewCount(), c.rewarded ? 1 : 0);
        EXPECT_EQ(javaCalls("goUrlPageReview"), c.rewarded ? 1u : 0u);
    }

    // No answer at all: no reward.
    java->clearCalls();
    user->getUserData()->setReviewCount(0);
    layer->setSleepModeTimeCal(false);
    // The connection closes with no answer, so there is no Result to read, and this must not pass
    // for an accepted review.
    server.setFault("auth/review_cafe", testserver::Fault::closedWithoutAnswer());
    layer->SenReview();
    EXPECT_EQ(user->getUserData()->getReviewCount(), 0);
    EXPECT_FALSE(layer->getSleepModeTimeCal());
    EXPECT_EQ(javaCalls("goUrlPageReview"), 0u);
}

// The busy flag spans the time from sending to the answer. The answer lowers it and places the
// visitors once, and a second placement follows later without another request.
TEST_F(ServicesTest, RandomFriendRequestIsSentOnceUntilItsAnswerArrives)
{
    int placements = 0;
    guestsApi().CZQGuestMgr.fnRandomFriendSetting.link([&] { ++placements; });
    server.setFault("friend/find_random_friend", testserver::Fault::delayed(std::chrono::milliseconds(150)));

    layer->fnFind_Random_Friend(false);
    EXPECT_TRUE(layer->getRandomFriendBusy());
    const RecordedRequest r = only("friend/find_random_friend");
    EXPECT_EQ(r.pFields, Fields{"4321"});
    EXPECT_EQ(r.fieldOrder, (Fields{"P", "L", "S"}));
    EXPECT_EQ(r.S, "A");

    ASSERT_TRUE(answersDelivered());
    EXPECT_FALSE(layer->getRandomFriendBusy());
    EXPECT_EQ(placements, 1);
    // Turns ten seconds into frames of length kDt. The 2 extra frames make up for the fraction the
    // cast cuts off and for rounding in the summed time.
    frames(static_cast<int>(10.0f / kDt) + 2);
    EXPECT_EQ(placements, 2) << "the second placement follows ten seconds later";

    // While one is in flight the flag refuses another even when the gate would pass.
    layer->setRandomFriendBusy(true);
    // Without this the request from the first half would still be on record and the check for none
    // would fail.
    server.clearRequests();
    layer->fnFind_Random_Friend(false);
    frames(3);
    EXPECT_TRUE(server.requestsFor("friend/find_random_friend").empty());
}

TEST_F(ServicesTest, RandomFriendsFromTheLoginAnswerArePlacedWithoutARequest)
{
    int placements = 0;
    guestsApi().CZQGuestMgr.fnRandomFriendSetting.link([&] { ++placements; });
    // A raised flag does not stop the road that uses the login answer; the call goes on and lowers
    // it, even when there is no kept answer to use.
    layer->setRandomFriendBusy(true);
    layer->fnFind_Random_Friend(true);
    EXPECT_EQ(placements, 0) << "no kept answer, nobody placed";
    EXPECT_FALSE(layer->getRandomFriendBusy());

    layer->setget_friend_login_info("<RSLT Result=\"1\"><FR2/></RSLT>");
    layer->fnFind_Random_Friend(true);
    // Counted before any frame has run, so the first placement happens within the call.
    EXPECT_EQ(placements, 1);
    frames(3);
    EXPECT_TRUE(server.requestsFor("friend/find_random_friend").empty());
}

// Without a stored login the buttons are shown and both services are ignored, even if their own
// settings are on. With one, each service signs in according to its own setting, and none at all
// gives no call.
TEST_F(ServicesTest, LoginChoiceFollowsTheStoredSignIns)
{
    struct Case {
        bool isLogin, google, facebook;
        const char* expectCalls;  // which Java calls follow: B buttons, G Google, F Facebook
    };
    const Case cases[] = {
        {false, true, true, "B"}, {true, false, false, ""}, {true, true, false, "G"},
        {true, false, true, "F"}, {true, true, true, "GF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectCalls);
        java->clearCalls();
        layer->setIsGoogleLogin(false);
        layer->setIsGoogleLoginStart(false);
        // Set to the opposite of the expected value, so the comparison further down holds only if
        // the layer wrote the flag.
        layer->setisFacebookLogin(!c.facebook);
        writeSetting(settings_keys::kIsLogin, c.isLogin);
        writeSetting(settings_keys::kIsLogin_GooglePlay, c.google);
        writeSetting(settings_keys::kIsFacebook_Login, c.facebook);
        // The configuration reaches it through its link, as after the notice check.
        appApi().CZQGameLayer.IsShowFacebookLoginPage();

        // The letters are added in a fixed order, so GF says that both calls were made but not
        // which came first.
        std::string calls;
        if (javaCalls("FaceBookLoginButtonShow"))
            calls += "B";
        if (javaCalls("GooglesignIn_Login"))
            calls += "G";
        if (javaCalls("FaceBookLogin"))
            calls += "F";
        EXPECT_EQ(calls, c.expectCalls);
        EXPECT_EQ(layer->getIsGoogleLogin(), !c.isLogin);
        EXPECT_EQ(layer->getIsGoogleLoginStart(), c.isLogin && c.google);
        // For a player without a login only the Google flags are checked; this one is left open.
        if (c.isLogin) {
            EXPECT_EQ(layer->getisFacebookLogin(), c.facebook);
        }
    }
}

TEST_F(ServicesTest, ConfigurationLinksFollowTheLayer)
{
    layer->setBuildType(3);
    EXPECT_EQ(appApi().CZQGameLayer.getBuildType(), 3);
    // Ending the layer has to drop its links as well. The interface then answers with its default
    // of 0, not with the 3 set before, and a call without a result does nothing.
    endLayer();
    EXPECT_EQ(appApi().CZQGameLayer.getBuildType(), 0) << "a gone layer must not be reached";
    java->clearCalls();
    appApi().CZQGameLayer.IsShowFacebookLoginPage();  // nothing left to answer
    EXPECT_EQ(javaCalls("FaceBookLoginButtonShow"), 0u);
}

} // namespace
} // namespace gltest
