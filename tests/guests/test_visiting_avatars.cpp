// The visiting avatars: the player's own avatar dressed from the kept login answer, the random
// friends (a visit stored, read back after a restart, refused once over, ended by its served order,
// tried again a moment after a friend left), the asked count, the level rules of the random friends
// and of the bus-order help friend, and the visited friend's avatar asked of the local game server.
#include "StaffFixture.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/platform/JavaSide.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "social/SocialApi.h"
#include "support/ServedGame.h"

using namespace stafftest;
using engine::Point;

namespace {

std::vector<uint16_t> costumeLooks(const CZQAvata* avatar)
{
    std::vector<uint16_t> out;
    // Parts are read in rising order, so entry 0 is the top, part 20, and the expected lists in
    // the tests follow the same order.
    for (uint16_t part = 20; part <= 26; ++part)
        out.push_back(avatar->getLooks(part));
    return out;
}

std::string avataAnswer(const std::string& attributes)
{
    return "<RSLT Result=\"1\" timestamp=\"" + std::to_string(kNow) + "\"><CF5><Avata " + attributes +
           " /></CF5></RSLT>";
}

// A stored visit: the friend's cafe, level 12, sex 1, parts 20 to 26 with top 2 and the rest 1,
// title 0, flour (9/1/0) asked 4 times, ending at `end`.
std::string storedVisit(int cafe, uint32_t end, const std::string& name)
{
    // The seven part numbers come first and their seven looks after them in the same order, so the
    // 2 behind 26 belongs to part 20. The game writes the same layout itself, as the test of a new
    // visit shows.
    return std::to_string(cafe) + "^12^1^20^21^22^23^24^25^26^2^1^1^1^1^1^1^0^9^1^0^4^" + std::to_string(end) + "^" +
           name;
}

class VisitingAvatarTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // The steps below use the user made by the base SetUp, so they are skipped if it failed.
        if (HasFatalFailure())
            return;
        // goods() looks things up through the shared object data, so this table must exist before
        // a test stocks anything.
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        user->getUserData()->setCafeId(1001);
        // Both stored places are emptied, so a visit written by an earlier test cannot be restored
        // in this one.
        for (int slot = 0; slot < 2; ++slot)
            writeSetting(settings_keys::RandomFriend(slot), std::string());
        // Two listeners are told when a visit ends; each keeps its own list, so a call that
        // reaches only one of them is noticed.
        socialApi().VAZRandomFriendWnd.fnRandomFriendCheck.link([this](uint32_t id) { windowTold.push_back(id); });
        hudApi().CSNGPopUp_Lake.fnRandomFriendCheck.link([this](uint32_t id) { popupTold.push_back(id); });
    }

    void TearDown() override
    {
        // The storage was filled with goods taken from the object table, so it is dropped before
        // the table.
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
        StaffTest::TearDown();
    }

    // The goods asked for by visitors are in category 9; the tests use index 1, flour, and index
    // 4, bread.
    static ObjData* goods(int index) { return CZQObjectData::_sm_SharedGameObjData->FindObjData(9, index); }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    void stock(int index, int count) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(goods(index), count, true); }

    std::unique_ptr<CZQObjectData> objects;
    std::vector<uint32_t> windowTold;
    std::vector<uint32_t> popupTold;
};

} // namespace

TEST_F(VisitingAvatarTest, TheOwnAvatarIsDressedFromTheKeptLoginAnswer)
{
    struct Case {
        const char* name;
        std::string answer;
        std::vector<uint16_t> looks;
        std::vector<uint16_t> coupons;
    };
    // A costume number holds the part in its thousands and the look in the rest: 2002 is look 2 of
    // the second part, the one change in the second case. Coupon counts are held to 16 bits, so
    // 70000 becomes 0xFFFF, and kinds the answer does not name are 0.
    const std::vector<Case> cases = {
        {"the served login answer", answerFile("cafe/get_cafe_login_info.xml"), {2, 2, 1, 1, 2, 2, 1},
         {1, 2, 3, 4, 5, 6}},
        // Top 5 and face 9 are not in the costume table, 99001 names no costume part, a negative
        // number none at all: those parts keep the construction looks.
        {"unknown costumes", avataAnswer("IDX1=\"1005\" IDX2=\"2002\" IDX5=\"5009\" IDX6=\"99001\" IDX7=\"-7001\" "
                                         "CP2=\"70000\" CP3=\"12\""),
         {1, 2, 1, 1, 1, 1, 1}, {0, 0xFFFF, 12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int photos = 0;
        hudApi().CZQHudInfoLayer.fnChangeMyPhoto.link([&photos] { ++photos; });
        // The kept answer is linked before the request is made, since the avatar is dressed from
        // it rather than from a new answer.
        appApi().CZQGameLayer.getget_cafe_login_info.link([&c] { return c.answer; });
        build();
        mgr->Sendserver_get_avata();
        CZQAvata* avatar = mgr->getAvata();
        EXPECT_EQ(costumeLooks(avatar), c.looks);
        EXPECT_EQ(avatar->getCurMotion(), CZQAvata::kMotionStandFront);
        std::vector<uint16_t> coupons;
        // Coupon kinds count from 1 to 6, so kind 1 is entry 0 of the expected list.
        for (int kind = 1; kind <= 6; ++kind)
            coupons.push_back(user->getUserData()->getAvataCouponCount(kind));
        EXPECT_EQ(coupons, c.coupons);
        // However many parts or coupons change, the photo is refreshed once for the whole answer.
        EXPECT_EQ(photos, 1);
    }
    // Without a kept answer the avatar keeps its looks.
    appApi().CZQGameLayer.getget_cafe_login_info.link([] { return std::string(); });
    // The manager is built again so that the avatar starts from its construction looks, all 1, and
    // not from those of the last case.
    build();
    mgr->Sendserver_get_avata();
    EXPECT_EQ(costumeLooks(mgr->getAvata()), (std::vector<uint16_t>{1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(VisitingAvatarTest, AskedCountIsThirtyPercentOfTheStockFromOneToFive)
{
    // The share is cut to a whole number and then held between 1 and 5: 16 gives 4.8 and so 4, 17
    // gives 5.1 and so 5, 3 gives 0.9 and is raised to 1, 20 gives 6 and is lowered to 5.
    const std::vector<std::pair<int, int>> cases = {{20, 5}, {3, 1}, {0, 1}, {10, 3}, {16, 4}, {17, 5}, {100, 5}};
    for (const auto& [stockCount, asked] : cases)
        EXPECT_EQ(CZQGuestMgr::fnRandomFriendAskedCount(stockCount), asked) << stockCount;
}

TEST_F(VisitingAvatarTest, StoredVisitsComeBackOnTheirPlacesUntilTheyAreOver)
{
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        bool restored;
    };
    // A visit ending exactly at the present time already counts as over. One restored place is
    // enough for the call to return true, as the first case shows.
    const std::vector<Case> cases = {
        {"first slot", storedVisit(5001, kNow + 600, "Mina"), "", true},
        {"both slots", storedVisit(5001, kNow + 600, "Mina"), storedVisit(5002, kNow + 60, "Olli"), true},
        {"over", storedVisit(5001, kNow, "Mina"), "", false},
    };
    const std::array<Point, 2> places = {Point(25, -12), Point(27, -12)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The friend records of the case before are cleared, so what comes back can only have been
        // read from the stored texts.
        friends()->fnDestroyRandomFriendInfo(0, true);
        writeSetting(settings_keys::RandomFriend(0), c.first);
        writeSetting(settings_keys::RandomFriend(1), c.second);
        build();
        EXPECT_EQ(mgr->fnCreateRandOomFriend(), c.restored);
        const std::array<std::string, 2> stored = {c.first, c.second};
        for (int slot = 0; slot < 2; ++slot) {
            SCOPED_TRACE(slot);
            CZQAvata* avatar = mgr->getRandomFriendAvata(slot);
            ASSERT_NE(avatar, nullptr);
            EXPECT_EQ(avatar->getAvataType(), AVATA_RANDOM_FRIEND);
            EXPECT_EQ(avatar->getRandomFriendFirst(), slot == 0);
            EXPECT_EQ(avatar->getParent(), view);
            // Each place is judged by its own text, so in the first case slot 0 comes back while
            // slot 1 stays empty.
            const bool back = c.restored && !stored[static_cast<std::size_t>(slot)].empty();
            EXPECT_EQ(avatar->isVisible(), back);
            // An avatar without a visit is still built, but waits hidden at (44, -7) with cafe
            // number 0.
            EXPECT_EQ(avatar->getMapPos(), back ? places[static_cast<std::size_t>(slot)] : Point(44, -7));
            EXPECT_EQ(avatar->getRandomFriendCafeID(), back ? 5001u + static_cast<uint32_t>(slot) : 0u);
            if (back) {
                // A restored friend stands in its place at once, while a new one first walks in.
                EXPECT_EQ(avatar->getStateId(), FSA_STANDBY);
                EXPECT_EQ(avatar->getLooks(20), 2);
                EXPECT_EQ(avatar->getDirection(), 2);
                // The end is the stored one, so loading does not lengthen the visit.
                EXPECT_EQ(avatar->getChangeTimer(), slot == 0 ? kNow + 600 : kNow + 60);
            }
        }
    }
}

TEST_F(VisitingAvatarTest, ANewVisitIsStoredAndSurvivesARestart)
{
    // A stock of 20 makes the visitor ask for 5: thirty percent is 6, and the upper limit cuts it.
    stock(1, 20);  // flour, a material: the first slot's order
    ASSERT_TRUE(friends()->fnFind_Random_Friend_XML(
        "<RSLT Result=\"1\"><Friend><RF CID=\"5001\" CN=\"TWluYQ==\" SX=\"1\" CL=\"12\" /></Friend></RSLT>"));
    build();
    // Nothing is stored yet, so the call returns false, but it builds the two avatars that the
    // next step fills.
    EXPECT_FALSE(mgr->fnCreateRandOomFriend());
    mgr->fnRandomFriendSetting();
    CZQAvata* first = mgr->getRandomFriendAvata(0);
    EXPECT_EQ(first->getRandomFriendCafeID(), 5001u);
    // A new visit lasts 1800 seconds from the current server time.
    EXPECT_EQ(first->getChangeTimer(), kNow + 1800);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getStateId(), FSA_IN_LANDMARK);
    // There is no product in stock for the second slot, whose order is of that kind, so it stays
    // free.
    EXPECT_EQ(mgr->getRandomFriendAvata(1)->getRandomFriendCafeID(), 0u);
    const std::string stored = readSetting(settings_keys::RandomFriend(0));
    // The answer names no costumes, so all seven looks are stored as 1. The 5 before the end time
    // is the asked count.
    EXPECT_EQ(stored, "5001^12^1^20^21^22^23^24^25^26^1^1^1^1^1^1^1^0^9^1^0^5^" + std::to_string(kNow + 1800) + "^Mina");
    EXPECT_EQ(readSetting(settings_keys::RandomFriend(1)), "");

    // A new run: the friend list is gone, the manager is built again and reads the stored visit.
    friends()->fnDestroyRandomFriendInfo(0, true);
    // 1000 of the 1800 seconds have passed, so the visit still has 800 to go and must be restored.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 1000;
    build();
    EXPECT_TRUE(mgr->fnCreateRandOomFriend());
    CZQAvata* again = mgr->getRandomFriendAvata(0);
    EXPECT_EQ(again->getRandomFriendCafeID(), 5001u);
    EXPECT_EQ(again->getMapPos(), Point(25, -12));
    // The end is still counted from the first start; a visit begun anew would end at kNow + 2800.
    EXPECT_EQ(again->getChangeTimer(), kNow + 1800);
    // The friend list was cleared above, so this record was made again from the stored text.
    const tagRANDOMFRIENDINFO* record = friends()->getRandomFriendInfoAtCafeID(5001);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Mina");
    EXPECT_EQ(record->orderValues[4], 5);
    EXPECT_NE(record->used, 0) << "the record is linked to its avatar";

    // Its order served, the visit ends: the friend walks out and the stored text is emptied.
    mgr->fnCompleteRandomFriendOrder(5001);
    // The avatar gives up its cafe number at once, although it is still walking out.
    EXPECT_EQ(again->getRandomFriendCafeID(), 0u);
    EXPECT_EQ(again->getStateId(), FSA_OUT_LANDMARK);
    EXPECT_EQ(readSetting(settings_keys::RandomFriend(0)), "");
    // The friend's record goes as well as the stored text, so neither can bring the served visit
    // back.
    EXPECT_EQ(friends()->getRandomFriendInfoAtCafeID(5001), nullptr);
    EXPECT_EQ(windowTold, std::vector<uint32_t>{5001});
    EXPECT_EQ(popupTold, std::vector<uint32_t>{5001});
}

TEST_F(VisitingAvatarTest, NoFreeSlotOrNoStockStartsNoVisit)
{
    ASSERT_TRUE(friends()->fnFind_Random_Friend_XML(
        "<RSLT Result=\"1\"><Friend><RF CID=\"5001\" CN=\"TWluYQ==\" /><RF CID=\"5002\" CN=\"T2xsaQ==\" /></Friend></RSLT>"));
    build();
    // The result does not matter here; the call is needed because it builds the avatars of both
    // slots.
    mgr->fnCreateRandOomFriend();
    // Three units are too few for an order.
    stock(1, 3);
    // The asked count for a stock of 3 would still be 1, so it is a separate lower limit on the
    // stock that refuses the order.
    mgr->fnRandomFriendSetting();
    EXPECT_EQ(mgr->getRandomFriendAvata(0)->getRandomFriendCafeID(), 0u);
    EXPECT_EQ(mgr->getRandomFriendAvata(1)->getRandomFriendCafeID(), 0u);
    // Bread, a product, is the second slot's order.
    stock(4, 20);
    mgr->fnRandomFriendSetting();
    // Flour is still too scarce, so the first slot stays free even though the second one gets its
    // visitor.
    EXPECT_EQ(mgr->getRandomFriendAvata(0)->getRandomFriendCafeID(), 0u);
    // The slot follows from the kind of goods in stock and the friend from the list: the first
    // friend, 5001, takes the second slot.
    EXPECT_EQ(mgr->getRandomFriendAvata(1)->getRandomFriendCafeID(), 5001u);
    EXPECT_NE(readSetting(settings_keys::RandomFriend(1)), "");
}

TEST_F(VisitingAvatarTest, AFriendWhoLeftIsFollowedByTheNextAfterThreeSeconds)
{
    stock(1, 20);
    ASSERT_TRUE(friends()->fnFind_Random_Friend_XML(
        "<RSLT Result=\"1\"><Friend><RF CID=\"5001\" CN=\"TWluYQ==\" /></Friend></RSLT>"));
    build();
    // The manager has to be in the running scene, because the wait is counted by the frames of the
    // main loop.
    scene->addChild(mgr.get());
    mgr->fnCreateRandOomFriend();
    mgr->fnResetRandomFriend();
    const auto step = [](double seconds) {
        // The time is passed in frames of 0.025 seconds, so 2.8 seconds are 112 frames and 0.4 are
        // 16. Adding 0.5 rounds the division, so a quotient just under a whole number does not
        // lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.025 + 0.5); ++i)
            engine::Director::instance().mainLoop(0.025f);
    };
    // The two steps lie on either side of the three seconds: nobody has come at 2.8, and the
    // friend is there at 3.2.
    step(2.8);
    EXPECT_EQ(mgr->getRandomFriendAvata(0)->getRandomFriendCafeID(), 0u);
    step(0.4);
    EXPECT_EQ(mgr->getRandomFriendAvata(0)->getRandomFriendCafeID(), 5001u);
    // The manager is taken out of the scene with its running timers before the fixture is taken
    // down.
    mgr->removeFromParentAndCleanup(true);
}

TEST_F(VisitingAvatarTest, LevelsBelowTheVisitorsBuildNone)
{
    struct Case {
        int level;
        bool randomFriends;
        bool busHelper;
    };
    // The levels stand in pairs around the two limits: random friends begin at 10 and the bus
    // helper at 29.
    for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{28, true, false}, Case{29, true, true}}) {
        SCOPED_TRACE(c.level);
        // The level is set before the build and the create calls, which decide by it whether to
        // make the avatars.
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        build();
        const bool restored = mgr->fnCreateRandOomFriend();
        // A player without random friends counts as served.
        EXPECT_EQ(restored, !c.randomFriends);
        // Below the limit no avatar is made at all, so the getter gives null and not a hidden
        // avatar.
        EXPECT_EQ(mgr->getRandomFriendAvata(0) != nullptr, c.randomFriends);
        EXPECT_EQ(mgr->getRandomFriendAvata(1) != nullptr, c.randomFriends);
        mgr->fnBusOrderHelpAvataFriendCreate();
        CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
        EXPECT_EQ(helper != nullptr, c.busHelper);
        if (helper) {
            EXPECT_EQ(helper->getAvataType(), AVATA_BUS_HELP);
            EXPECT_FALSE(helper->isVisible()) << "no helping friend is stored";
            EXPECT_EQ(helper->getMapPos(), Point(44, -7));
        }
    }
}

TEST_F(VisitingAvatarTest, TheStoredHelpingFriendStandsByItsProductOrIsAskedForAgain)
{
    // Level 30 is above the helper's limit of 29, so the outcome depends on the stored record
    // alone.
    user->getUserData()->setLevel(30);
    tagFRIENDBUSHELPINFO record;
    record.requester = 7007;
    record.looks = {2, 1, 1, 1, 1, 1, 1};
    record.orderItem = 4;  // bread
    record.stayEnd = kNow + 900;
    record.name = "Pim";
    int cleared = 0;
    // The link reads the record anew at each call, so the changes made to it further down reach
    // the next load.
    socialApi().CZQFavorInfoAdmin.fnFriendBusOrderHelpLoad.link([&record] { return std::optional(record); });
    socialApi().CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit.link([&cleared] { ++cleared; });

    build();
    mgr->fnBusOrderHelpAvataFriendCreate();
    CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->isVisible());
    // The helper with a known product is put straight at its place, without walking in.
    EXPECT_EQ(helper->getMapPos(), Point(36, -12));
    EXPECT_EQ(helper->getChangeTimer(), kNow + 900);
    EXPECT_EQ(helper->getLooks(20), 2);
    // A record that can be used must not be cleared; the count goes up only in the unknown product
    // case below.
    EXPECT_EQ(cleared, 0);
    // Built once: a second call keeps it.
    mgr->fnBusOrderHelpAvataFriendCreate();
    EXPECT_EQ(mgr->getBusOrderHelpFriendAvata(), helper);
    mgr->fnBusOrderHelpAvataFriendGetOut();
    EXPECT_EQ(helper->getStateId(), FSA_OUT_BUS_ORDER_HELP);

    // A new build whose helper waits hidden off stage.
    const auto offStage = [this]() -> CZQAvata* {
        build();
        mgr->fnBusOrderHelpAvataFriendCreate();
        CZQAvata* built = mgr->getBusOrderHelpFriendAvata();
        if (built) {
            EXPECT_FALSE(built->isVisible());
            EXPECT_EQ(built->getMapPos(), Point(44, -7));
        }
        return built;
    };

    // A product this game does not know: the record is cleared and the help asked for again.
    record.orderItem = 250;
    ASSERT_NE(offStage(), nullptr);
    EXPECT_EQ(cleared, 1);
    // This flag is how the test sees that help is to be asked for again.
    EXPECT_TRUE(mgr->getBusOrderInfoAction());

    // No helping friend: the stored name is kept as its name with title.
    record.requester = 1;
    // The known product is put back, so requester 1, which stands for no helper, is the one reason
    // left for the avatar to stay hidden.
    record.orderItem = 4;
    helper = offStage();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->getNameLabel(), nullptr);
    EXPECT_EQ(helper->getNameLabel()->getString(), "Pim");
}

// --- the visited friend's avatar over real HTTP ----------------------------------------------------------

namespace {

class FriendAvatarTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (HasFatalFailure())
            return;
        user->getUserData()->setCafeId(1001);
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        // The Java side in use is moved into previousJava, from where TearDown puts it back.
        testsupport::installConnectedJavaSide(previousJava);
        // The login key is set up under the test's Java side, and once more in TearDown after the
        // former one is back.
        CurlApi::LoginKeyInit();
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        socialApi().CSNGFriendvisit.fnFriendAvataReset.link([this] { ++resets; });
    }

    void TearDown() override
    {
        // The HTTP client goes first, so no transfer is still running when the server stops
        // serving.
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        // The pointer is empty if SetUp stopped before the exchange; then there is nothing to put
        // back.
        if (previousJava)
            engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        StaffTest::TearDown();
    }

    // The server's own list of requests is counted, so the number tells what was really sent and
    // not what the game meant to send.
    std::size_t asked() const { return server.requestsFor("cafe/get_avata").size(); }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    int resets = 0;
};

} // namespace

TEST_F(FriendAvatarTest, TheVisitedFriendGreetsBesideThePlayersAvatar)
{
    build();
    visit(2002);
    mgr->setShowManager(true);
    mgr->setShow_FriendAvata(true);
    // The request is counted right after the call, with no frames run, so showing the friend's
    // avatar sends it and waits for the answer itself.
    ASSERT_EQ(asked(), 1u);
    EXPECT_EQ(server.requestsFor("cafe/get_avata").back().pFields.at(0), "2002");
    CZQAvata* host = mgr->getFriendAvata();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getAvataType(), AVATA_FRIEND);
    // The served answer dresses every friend in top 31 (with its cape) and the rest in look 1.
    EXPECT_EQ(costumeLooks(host), (std::vector<uint16_t>{31, 1, 1, 1, 1, 1, 1}));
    // Part 38 lies outside the seven parts that costumeLooks reads, so it is checked by itself.
    EXPECT_EQ(host->getLooks(38), 1);
    // The looks are also kept in the visited friend's record, where entry 0 is the top.
    EXPECT_EQ(visited->getFriendInfo()->getLookValue(0), 31);
    EXPECT_EQ(host->getMapPos(), Point(1, 10));
    EXPECT_EQ(host->getPosition(), standPoint({1, 10}));
    EXPECT_EQ(host->getDirection(), 1);
    // The player's avatar is turned as well, to 3 while the host looks to 1.
    EXPECT_EQ(mgr->getAvata()->getDirection(), 3);
    EXPECT_EQ(host->getParent(), view);
    EXPECT_EQ(resets, 1);

    // Home again: the host is hidden.
    mgr->setShow_FriendAvata(false);
    // The host is hidden and not removed, so the pointer taken above can still be used.
    EXPECT_FALSE(host->isVisible());
}

TEST_F(FriendAvatarTest, CafeOneShowsNoFriendAvatar)
{
    build();
    visit(1);
    mgr->setShowManager(true);
    mgr->setShow_FriendAvata(true);
    // The cafe number is refused before anything is sent, not after an answer.
    EXPECT_EQ(asked(), 0u);
    EXPECT_EQ(mgr->getFriendAvata(), nullptr);
}

TEST_F(FriendAvatarTest, AFailedAnswerBuildsNothingAndTheNextVisitWorks)
{
    struct Case {
        // A case sets either an answer or a fault and leaves the other empty, so the loop applies
        // just the one that is there.
        const char* name;
        std::optional<std::string> answer;
        std::optional<testserver::Fault> fault;
    };
    const std::string refused = "<RSLT Result=\"0\" timestamp=\"" + std::to_string(kNow) + "\"> </RSLT>";
    const std::string negative = "<RSLT Result=\"-3\" timestamp=\"" + std::to_string(kNow) + "\"> </RSLT>";
    const std::vector<Case> cases = {
        {"Result 0", refused, std::nullopt},
        {"negative Result", negative, std::nullopt},
        {"dropped transfer", std::nullopt, testserver::Fault::closedWithoutAnswer()},
    };
    build();
    visit(2002);
    mgr->setShowManager(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer)
            server.queueAnswer("cafe/get_avata", *c.answer);
        if (c.fault)
            server.setFault("cafe/get_avata", *c.fault);
        const std::size_t before = asked();
        // The request is made directly, so that its return value can be checked along with what it
        // leaves behind.
        EXPECT_FALSE(mgr->Sendserver_get_friend_avata(2002));
        // More than one request is allowed, since the check asks only that the server was reached
        // and does not fix how often.
        EXPECT_GT(asked(), before);
        EXPECT_EQ(mgr->getFriendAvata(), nullptr);
        EXPECT_EQ(resets, 0);
        // The fault is lifted after its case, or it would also drop the visit below, which has to
        // succeed.
        server.clearFaults();
    }
    // With no queued answer or fault left, the server gives its usual answer, so the failed tries
    // have not blocked the next visit.
    mgr->setShow_FriendAvata(true);
    ASSERT_NE(mgr->getFriendAvata(), nullptr);
    EXPECT_EQ(mgr->getFriendAvata()->getLooks(20), 31);
    EXPECT_EQ(resets, 1);
}

TEST_F(FriendAvatarTest, AnAnswerArrivingAfterTheWayHomeBuildsNothing)
{
    build();
    visit(2002);
    // The map is switched back before the call, so the answer finds the player at home. The
    // request is still counted once below, which places the map check after the answer.
    friendMap = false;
    EXPECT_FALSE(mgr->Sendserver_get_friend_avata(2002));
    EXPECT_EQ(asked(), 1u);
    EXPECT_EQ(mgr->getFriendAvata(), nullptr);
}

TEST_F(VisitingAvatarTest, MissionHelpPointsAtAStandingRandomFriend)
{
    std::vector<std::pair<engine::Node*, Point>> arrows;
    questsApi().CSNGIndicatorMgr.Add_Indicator.link(
        [&arrows](engine::Node* target, Point offset) { arrows.emplace_back(target, offset); });
    build();
    mgr->fnCreateRandOomFriend();
    // Nobody visits: no arrow (the note box needs the window controller, absent here).
    mgr->fnRandomFriendMissionHelp();
    EXPECT_TRUE(arrows.empty());

    // Only the second place has a visit, so the search must go on past the empty first one.
    writeSetting(settings_keys::RandomFriend(1), storedVisit(5002, kNow + 600, "Olli"));
    build();
    ASSERT_TRUE(mgr->fnCreateRandOomFriend());
    mgr->fnRandomFriendMissionHelp();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].first, mgr->getRandomFriendAvata(1));
    // The arrow hangs on the avatar with an offset of 350 upwards, so it is placed relative to the
    // friend and not to the map.
    EXPECT_EQ(arrows[0].second, Point(0, 350));

    // A friend still walking in is not pointed at.
    arrows.clear();
    // The state is set by hand, so the visit itself stays the same and only the walking in keeps
    // the arrow away.
    mgr->getRandomFriendAvata(1)->setCurrentState(FSA_IN_LANDMARK);
    mgr->fnRandomFriendMissionHelp();
    EXPECT_TRUE(arrows.empty());
}

TEST_F(VisitingAvatarTest, AHelpingFriendArrivesWhenTheAnswerNamesOne)
{
    user->getUserData()->setLevel(30);
    // The record starts empty and the link returns whatever it holds at the time, so the test can
    // let the friend appear after the avatar was built.
    std::optional<tagFRIENDBUSHELPINFO> record;
    std::vector<uint32_t> endTimes;
    socialApi().CZQFavorInfoAdmin.fnFriendBusOrderHelpLoad.link([&record] { return record; });
    socialApi().CZQFavorInfoAdmin.fnFriendBusOrderHelpSetEndTime.link([&endTimes](uint32_t t) { endTimes.push_back(t); });
    build();
    mgr->fnBusOrderHelpAvataFriendCreate();
    CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
    ASSERT_NE(helper, nullptr);
    ASSERT_FALSE(helper->isVisible());

    // No helping friend in the record yet: it stays out of sight.
    mgr->fnBusOrderHelpAvataFriendSetting();
    EXPECT_FALSE(helper->isVisible());

    record.emplace();
    // No end time is given here, so the one expected below is set by the arrival itself: 1800
    // seconds from now, on the avatar and in the record's admin alike.
    record->requester = 7007;
    record->looks = {2, 2, 1, 1, 1, 1, 1};
    record->orderItem = 4;
    record->name = "Pim";
    mgr->fnBusOrderHelpAvataFriendSetting();
    EXPECT_TRUE(helper->isVisible());
    // A friend who arrives during play walks in, unlike one restored from a record, who stands in
    // place at once.
    EXPECT_EQ(helper->getStateId(), FSA_IN_BUS_ORDER_HELP);
    EXPECT_EQ(helper->getChangeTimer(), kNow + 1800);
    EXPECT_EQ(endTimes, std::vector<uint32_t>{kNow + 1800});
    EXPECT_EQ(costumeLooks(helper), (std::vector<uint16_t>{2, 2, 1, 1, 1, 1, 1}));

    // Already walking in: a second arrival changes nothing.
    mgr->fnBusOrderHelpAvataFriendSetting();
    // A second run would report another end time, so the unchanged count shows that it stopped
    // early.
    EXPECT_EQ(endTimes.size(), 1u);
}

TEST_F(VisitingAvatarTest, ATapOnAStandingRandomFriendOpensItsWindow)
{
    std::vector<engine::Node*> opened;
    // The value has three states: no answer at all, shown and hidden. No answer counts as not
    // shown, so the first case still opens the window.
    std::optional<bool> windowShown;
    // A call that asks to hide the window is kept as null, so it cannot pass for an opening.
    socialApi().VAZRandomFriendWnd.fnRandomFriendShow.link(
        [&opened](bool show, CZQAvata* avatar) { opened.push_back(show ? avatar : nullptr); });
    socialApi().VAZRandomFriendWnd.isVisible.link([&windowShown] { return windowShown; });
    writeSetting(settings_keys::RandomFriend(0), storedVisit(5001, kNow + 600, "Mina"));
    build();
    ASSERT_TRUE(mgr->fnCreateRandOomFriend());
    CZQAvata* visitor = mgr->getRandomFriendAvata(0);
    const Point tap = avatarTapPoint(visitor);
    // The tap point comes from a helper that may record a failure without ending the test, so the
    // test stops here before using a wrong point.
    ASSERT_FALSE(HasFailure());

    struct Case {
        const char* name;
        Point at;
        std::optional<bool> window;
        uint16_t state;
        bool onFriendMap;
        bool taken;
        bool opens;
    };
    // Taking a tap and opening the window are separate results: a friend walking in or out, or one
    // whose window is already shown, uses up the tap but opens nothing. A tap 300 to the side or
    // on a friend's map is left for others.
    const std::vector<Case> cases = {
        {"standing", tap, std::nullopt, FSA_STANDBY, false, true, true},
        {"window already shown", tap, true, FSA_STANDBY, false, true, false},
        {"walking in", tap, false, FSA_IN_LANDMARK, false, true, false},
        {"walking out", tap, false, FSA_OUT_LANDMARK, false, true, false},
        {"beside it", {tap.x + 300, tap.y}, false, FSA_STANDBY, false, false, false},
        {"on a friend's map", tap, false, FSA_STANDBY, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of openings, the window state, the map and the avatar's state are all set in
        // each pass, so no case depends on the one before.
        opened.clear();
        windowShown = c.window;
        friendMap = c.onFriendMap;
        visitor->setCurrentState(c.state);
        EXPECT_EQ(mgr->isAvataTouch(c.at), c.taken);
        // The opened list must name this very avatar once, so a second opening or one for another
        // friend fails too.
        EXPECT_EQ(opened, c.opens ? std::vector<engine::Node*>{visitor} : std::vector<engine::Node*>{});
    }
}
