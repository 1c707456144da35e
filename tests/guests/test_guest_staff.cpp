// The cafe's own figures: what the manager builds, where the staff stand by the counter and the
// door (and who stands without them), the manager NPC's looks on a visited cafe, the
// avatar stepping beside a served guest, and what a tap on the map takes.
#include "StaffFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/CZQSprPacker.h"
#include "engine/platform/JavaSide.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

using namespace stafftest;
using engine::Point;

namespace {

// The node is compared by address and never read, so the check can still be asked about a figure
// that was just removed, as after fnFriendGrandFarRemove().
bool inDepthList(const VAZPanZoomLayer* view, const engine::Node* node)
{
    const auto& list = view->getDepthList();
    return std::any_of(list.begin(), list.end(), [node](const ZSortData& e) { return e.node == node; });
}

// The result follows the order of the requested parts, so it lines up index by index with an
// expected list: with kManagerParts, entry 4 of kSpecialLooks (425) is the look of part 7.
std::vector<uint16_t> looksOf(const CZQGuest* figure, const std::vector<uint16_t>& parts)
{
    std::vector<uint16_t> out;
    for (uint16_t part : parts)
        out.push_back(figure->GetLooks(part));
    return out;
}

// The avatar's clothes sit in parts 20 to 26, so there are always seven entries. In {4, 1, 1, 1,
// 1, 2, 1} part 20 has look 4 and part 25 has look 2.
std::vector<uint16_t> looksOf(const CZQAvata* avatar)
{
    std::vector<uint16_t> out;
    for (uint16_t part = 20; part <= 26; ++part)
        out.push_back(avatar->getLooks(part));
    return out;
}

// The three lists are read in parallel and must keep the same length and order. Part 5, for
// example, has look 15 in the ordinary set and 0 in the special one.
const std::vector<uint16_t> kManagerParts{0, 1, 4, 5, 7, 8};
const std::vector<uint16_t> kOrdinaryLooks{4, 6, 4, 15, 0, 64};
const std::vector<uint16_t> kSpecialLooks{19, 21, 27, 0, 425, 373};

} // namespace

// Only the avatar's looks depend on the player's sex; the manager and the grandfather are expected
// to be the same in each round.
TEST_F(StaffTest, ConstructionBuildsTheManagerTheAvatarAndTheGrandfather)
{
    struct Case {
        int sex;
        std::vector<uint16_t> looks;
    };
    // A sex not chosen yet (-1) dresses as the first one.
    const std::vector<Case> cases = {
        {-1, {1, 1, 1, 1, 1, 1, 1}},
        {0, {1, 1, 1, 1, 1, 1, 1}},
        {1, {4, 1, 1, 1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        // Sex and name are set before build(), because the looks are checked straight after it
        // with no later call that would dress the avatar again.
        user->getUserData()->setSex(c.sex);
        user->getUserData()->setName("Juno");
        build();
        CZQGuest* manager = mgr->getManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(looksOf(manager, kManagerParts), kOrdinaryLooks);
        EXPECT_EQ(manager->getCurMotion(), CZQGuest::kMotionStandFront);
        EXPECT_TRUE(manager->isManager());

        CZQAvata* avatar = mgr->getAvata();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->getAvataType(), AVATA_MINE);
        EXPECT_EQ(looksOf(avatar), c.looks);
        EXPECT_EQ(avatar->getCurMotion(), CZQAvata::kMotionStandFront);
        ASSERT_NE(avatar->getNameLabel(), nullptr);

        CZQGuest* grandfather = mgr->getGrandFar();
        ASSERT_NE(grandfather, nullptr);
        EXPECT_EQ(looksOf(grandfather, {0, 1, 4, 8}), (std::vector<uint16_t>{13, 15, 21, 315}));
        EXPECT_EQ(grandfather->getParent(), view);
        EXPECT_EQ(grandfather->getPosition(), Point(3256, 2025));
        // The expected tile comes from the view's own conversion of the fixed position, so the
        // check is that tile and position agree, whatever the map's geometry.
        EXPECT_EQ(grandfather->getMapPos(), view->getTilePosFromLocation({3256, 2025}));
        EXPECT_TRUE(inDepthList(view, grandfather));
    }
}

// The counter's mirror flag decides on which axis the manager stands two tiles back: 0 lowers y by
// 2 and faces 2, 1 lowers x by 2 and faces 3. The avatar's place depends on the door alone, so it
// is the same in both rounds.
TEST_F(StaffTest, StaffStandBehindTheCounterAndAtTheDoor)
{
    struct Case {
        int mirror;
        Point managerTile;
        int facing;
    };
    const std::vector<Case> cases = {
        {0, {kCounter.x, kCounter.y - 2}, 2},
        {1, {kCounter.x - 2, kCounter.y}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirror);
        // The flag has to be in place before build() and setShowManager(), since the manager's
        // tile is worked out from the counter.
        counterMirror = c.mirror;
        build();
        // Capturing starts after build(), so the line looked for below can only come from
        // setShowManager(true).
        testsupport::LogCapture log;
        mgr->setShowManager(true);

        CZQGuest* manager = mgr->getManager();
        EXPECT_EQ(manager->getMapPos(), c.managerTile);
        EXPECT_EQ(manager->getPosition(), standPoint(c.managerTile));
        EXPECT_EQ(manager->getDirection(), c.facing);
        EXPECT_EQ(manager->getParent(), view);
        EXPECT_TRUE(manager->isVisible());
        EXPECT_TRUE(inDepthList(view, manager));

        CZQAvata* avatar = mgr->getAvata();
        const Point byDoor(kDoor.x, kDoor.y + 1);
        EXPECT_EQ(avatar->getMapPos(), byDoor);
        EXPECT_EQ(avatar->getPosition(), standPoint(byDoor));
        EXPECT_EQ(avatar->getParent(), view);
        EXPECT_TRUE(avatar->isVisible());
        EXPECT_TRUE(inDepthList(view, avatar));
        // The literal tile pins the fixture's door as well: byDoor is one below kDoor in y, so
        // kDoor has to be (3, 9) for this text to match.
        EXPECT_TRUE(log.contains("CZQGuestMgr: the manager's avatar stands at (3, 10)"));

        // Hiding takes the figures off the view as well as making them invisible, but does not
        // destroy them: the same pointers are read again below.
        mgr->setShowManager(false);
        EXPECT_EQ(manager->getParent(), nullptr);
        EXPECT_FALSE(manager->isVisible());
        EXPECT_EQ(avatar->getParent(), nullptr);
        EXPECT_FALSE(avatar->isVisible());
        EXPECT_FALSE(inDepthList(view, avatar));
    }
}

// Without the counter nothing stands; the manager NPC needs only the counter, the avatar also the
// door it stands by.
TEST_F(StaffTest, WithoutTheCounterNothingIsPlacedAndWithoutTheDoorOnlyTheManager)
{
    struct Case {
        const char* name;
        bool counter;
        bool door;
        bool managerPlaced;
    };
    for (const Case& c : {Case{"no counter", false, true, false}, Case{"no door", true, false, true}}) {
        SCOPED_TRACE(c.name);
        // An empty optional stands for a cafe without that piece of furniture. Both are set before
        // build(), so the figures never see the missing piece.
        counterTile = c.counter ? std::optional<Point>(kCounter) : std::nullopt;
        doorTile = c.door ? std::optional<Point>(kDoor) : std::nullopt;
        build();
        testsupport::LogCapture log;
        mgr->setShowManager(true);
        // The outcome has to hold after both calls: reset(true) may neither bring in a figure that
        // lacks its furniture nor take the placed manager off again.
        mgr->reset(true);
        CZQGuest* manager = mgr->getManager();
        EXPECT_EQ(manager->getParent(), c.managerPlaced ? view : nullptr);
        EXPECT_EQ(inDepthList(view, manager), c.managerPlaced);
        if (c.managerPlaced) {
            const Point behind(kCounter.x, kCounter.y - 2);
            EXPECT_EQ(manager->getMapPos(), behind);
            EXPECT_EQ(manager->getPosition(), standPoint(behind));
        }
        // This holds in both rounds. With the door but no counter the avatar still stays away, so
        // the door alone is not enough for it.
        EXPECT_EQ(mgr->getAvata()->getParent(), nullptr);
        EXPECT_FALSE(log.contains("the manager's avatar stands at"));
    }
}

// All steps run on one build, so each starts with the looks the step before left behind. Cafe 2002
// shows that being on a visited map is not enough; the cafe's id has to be 1.
TEST_F(StaffTest, TheManagerWearsTheSpecialLooksOnlyInCafeOne)
{
    build();
    struct Step {
        const char* name;
        std::optional<int32_t> visitedCafe;
        const std::vector<uint16_t>* looks;
    };
    // In order: the special set comes and goes again with the map.
    const std::vector<Step> steps = {
        {"home", std::nullopt, &kOrdinaryLooks},
        {"cafe 1", 1, &kSpecialLooks},
        {"back home", std::nullopt, &kOrdinaryLooks},
        {"cafe 2002", 2002, &kOrdinaryLooks},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.visitedCafe) {
            visit(*s.visitedCafe);
        } else {
            // Going home means clearing both the flag and the visited cafe, the two things that
            // tell the manager whose map is shown.
            friendMap = false;
            visited = nullptr;
        }
        // reset(true) is the call that dresses the manager for the current map; changing the map
        // state by itself is not expected to do it.
        mgr->reset(true);
        EXPECT_EQ(looksOf(mgr->getManager(), kManagerParts), *s.looks);
        EXPECT_EQ(mgr->getManager()->getCurMotion(), CZQGuest::kMotionStandFront);
        EXPECT_TRUE(mgr->getManager()->isVisible());
    }
    mgr->reset(false);
    EXPECT_FALSE(mgr->getManager()->isVisible());
    EXPECT_FALSE(mgr->getAvata()->isVisible());
}

// Distances count tile steps from (3, 10). For the guest at (5, 12) the left side (4, 12) takes 1
// + 2 = 3 steps and the upper side (5, 11) takes 2 + 1 = 3, so the order of trying decides. For
// the guest at (2, 8) the right side (3, 8) and the lower side (2, 9) both take 2.
TEST_F(StaffTest, TheAvatarServesFromTheFirstNearestSideOfTheGuest)
{
    // The avatar walks from the tile below the door, (3, 10).
    struct Case {
        const char* name;
        Point guest;
        Point expected;
        int facing;
    };
    const std::vector<Case> cases = {
        {"left side nearest", {8, 10}, {7, 10}, 1},
        {"upper side nearest", {3, 14}, {3, 13}, 2},
        {"tie of left and upper: left comes first", {5, 12}, {4, 12}, 1},
        {"tie of right and lower: right comes first", {2, 8}, {3, 8}, 3},
    };
    build();
    mgr->setShowManager(true);
    CZQAvata* avatar = mgr->getAvata();
    CZQGuest* guest = pooled(3);
    ASSERT_NE(guest, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Serving leaves the avatar beside the guest, so it is put back before each round; the
        // tile found afterwards is then the work of this round's call.
        avatar->setMapPos({3, 10});
        // The avatar starts in a walking motion so that the checks below prove something: serving
        // has to end with neither walk motion and in FSA_STANDBY.
        avatar->ChangeMotion(CZQAvata::kMotionWalkFront);
        guest->setMapPos(c.guest);
        // A guest who is already eating counts as seated for serving, while one still in
        // GUEST_TO_CHAIR is not served, as the next test shows.
        guest->setState(GUEST_EATING);
        testsupport::LogCapture log;
        // The argument is the guest's pool index, the same 3 that pooled() was given, and not its
        // place in the list of cafe guests.
        mgr->Complete_Order_Avata_serving(3);
        EXPECT_EQ(avatar->getMapPos(), c.expected);
        EXPECT_EQ(avatar->getPosition(), standPoint(c.expected));
        EXPECT_EQ(avatar->getDirection(), c.facing);
        EXPECT_NE(avatar->getCurMotion(), CZQAvata::kMotionWalkFront);
        EXPECT_NE(avatar->getCurMotion(), CZQAvata::kMotionWalkBack);
        EXPECT_EQ(avatar->getStateId(), FSA_STANDBY);
        // The casts make to_string print whole tiles, such as 7 and not 7.000000, to match the
        // logged text.
        EXPECT_TRUE(log.contains("CZQGuestMgr: the avatar serves guest 3 at (" + std::to_string(int(c.expected.x)) +
                                 ", " + std::to_string(int(c.expected.y)) + ")"));
    }
}

TEST_F(StaffTest, TheAvatarStaysWhenNoSideIsReachableOrTheGuestIsNotSeated)
{
    build();
    mgr->setShowManager(true);
    CZQAvata* avatar = mgr->getAvata();
    CZQGuest* guest = pooled(3);
    ASSERT_NE(guest, nullptr);
    struct Case {
        const char* name;
        Point guest;
        uint8_t errand;
    };
    // (0, 0): every side is off the grid or a blocked edge tile whose own neighbours are all blocked
    // (a goal tile itself may be blocked: guests walk onto chairs).
    for (const Case& c : {Case{"walled in", {0, 0}, GUEST_SEATED}, Case{"not seated", {8, 10}, GUEST_TO_CHAIR}}) {
        SCOPED_TRACE(c.name);
        const Point before = avatar->getPosition();
        guest->setMapPos(c.guest);
        guest->setState(c.errand);
        testsupport::LogCapture log;
        mgr->Complete_Order_Avata_serving(3);
        EXPECT_EQ(avatar->getMapPos(), Point(3, 10));
        EXPECT_EQ(avatar->getPosition(), before);
        EXPECT_FALSE(log.contains("the avatar serves guest"));
    }
    // Without the door the start tile is unknown: nothing moves and nothing breaks.
    doorTile.reset();
    // This tile can be reached and the guest is seated, so the missing door is the only thing left
    // that can keep the avatar where it is.
    guest->setMapPos({8, 10});
    guest->setState(GUEST_SEATED);
    mgr->Complete_Order_Avata_serving(3);
    EXPECT_EQ(avatar->getMapPos(), Point(3, 10));
}

// --- taps ------------------------------------------------------------------------------------------------

namespace {

// The picture message box and the shirt a figure is hit on.
class StaffTapTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here before the fixture's objects are used.
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        controller = new CZQWndControler();
        ASSERT_TRUE(controller->init());
        scene->addChild(controller, 1);
        // The code under test reaches its message box through the shared controller. It must be
        // this one, or pictureBox() would read a box that nobody opens.
        ASSERT_EQ(CZQWndControler::sharedUIController(), controller);
        // The three links stand in for the real windows and the scenario step. They only record
        // the calls, so a test can tell what a tap set off and how often.
        tradeApi().CSNGSpeedyTalkWnd.setshow_SpeedyTalk.link([this](bool show) { speedy.push_back(show); });
        questsApi().CSNGNew_QuestMgr.setNextScenario.link([this](engine::Node* arrow) { scenario.push_back(arrow); });
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder.link(
            [this](bool, int index, bool, bool) { orders.push_back(index); });
    }

    void TearDown() override
    {
        // TearDown() also runs when SetUp() stopped early, so the controller may be null. It
        // leaves the scene before the base class takes the rest down.
        if (controller)
            controller->removeFromParentAndCleanup(true);
        controller = nullptr;
        StaffTest::TearDown();
    }

    // A figure given a sample shirt (part 1, look 1), so its hit rectangle is drawn; the centre of
    // that rectangle in the parent's space, as the body test places it.
    static Point shirtCentre(CZQGuest* g)
    {
        // This changes the figure for good, so the function also serves just to dress a guest,
        // with the returned point ignored. The motion has to be chosen before the call, because
        // the shirt sprite is looked up for the current one.
        g->ChangeLooks(1, 1);
        CZQBaseSprite* shirt = g->getPartSprite(g->getCurMotion(), 1);
        // ASSERT macros need a function that returns void. Each check here is therefore an EXPECT
        // followed by a plain guard that returns an empty point before the value is used.
        EXPECT_NE(shirt, nullptr);
        if (!shirt)
            return {};
        const auto& frames = shirt->getAniFrames();
        EXPECT_LT(shirt->getCurFrame(), frames.size());
        if (shirt->getCurFrame() >= frames.size())
            return {};
        const engine::Rect r = frames[shirt->getCurFrame()]->hitRects().at(0);
        const Point origin = g->boundingBox().origin;
        const float ph = shirt->boundingBox().size.height;
        // Hit rectangles count y downwards from the sprite's top, the parent counts upwards. With
        // origin.y 100, sprite height 80 and a rectangle at y 10 of height 20, the result is 100 +
        // 80 - 30 + 10 = 160, the middle of the rectangle.
        return {origin.x, origin.y + ph - (r.origin.y + r.size.height) + r.size.height / 2};
    }

    // No box, a hidden box and a box without a text label all give an empty string, so a test can
    // check for "nothing shown" with the same comparison as for a text.
    std::string pictureBox() const
    {
        CSNGImageMessageBox* box = controller->getImageMessageBox();
        if (!box || !box->isVisible())
            return {};
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(box->WndAtIndex(CSNGImageMessageBox::kText));
        return label ? label->getString() : std::string();
    }

    // Two seated guests on one spot, the first in the cafe's list behind the second.
    std::pair<CZQGuest*, CZQGuest*> overlappingGuests()
    {
        build();
        CZQGuest* back = pooled(3);
        CZQGuest* front = pooled(4);
        EXPECT_NE(back, nullptr);
        EXPECT_NE(front, nullptr);
        if (!back || !front)
            return {nullptr, nullptr};
        // The order of these two calls fixes the order in the cafe's list, which the next check
        // confirms.
        mgr->CreateGuestSit(3);
        mgr->CreateGuestSit(4);
        EXPECT_EQ(mgr->getCafeGuests(), (std::vector<CZQGuest*>{back, front}));
        for (CZQGuest* g : {back, front}) {
            // The same motion and the same position make the two figures cover each other, leaving
            // the z-order set below as what tells front from back.
            g->ChangeMotion(CZQGuest::kMotionStandFront);
            g->setPosition(400, 300);
        }
        back->setZOrder(10);
        front->setZOrder(20);
        return {back, front};
    }

    CZQWndControler* controller = nullptr;
    std::vector<int> orders;  // guest indices whose order window opened
    std::vector<bool> speedy;
    std::vector<engine::Node*> scenario;
};

} // namespace

TEST_F(StaffTapTest, OfTwoOverlappingGuestsTheFrontOneIsTaken)
{
    build();
    CZQGuest* back = pooled(3);
    CZQGuest* front = pooled(4);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    mgr->CreateGuestSit(3);
    mgr->CreateGuestSit(4);
    ASSERT_EQ(mgr->getCafeGuests().size(), 2u);
    for (CZQGuest* g : {back, front}) {
        g->ChangeMotion(CZQGuest::kMotionStandFront);
        g->setPosition(400, 300);
    }
    const Point tap = shirtCentre(back);
    // Called only to give the front guest its shirt. Without it that guest would have no drawn hit
    // rectangle to be tapped on.
    shirtCentre(front);
    // The tap has to hit both guests; otherwise finding the front one would say nothing about how
    // an overlap is settled.
    ASSERT_TRUE(back->IsTouch(tap));
    ASSERT_TRUE(front->IsTouch(tap));
    back->setZOrder(10);
    front->setZOrder(20);
    orders.clear();
    EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), front);
    EXPECT_EQ(orders, std::vector<int>{4}) << "the guest behind opens nothing";
    // Raising the first guest from 10 to 30 swaps the winner while the list order stays the same,
    // so depth decides and not the place in the list.
    back->setZOrder(30);
    orders.clear();
    EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), back);
    EXPECT_EQ(orders, std::vector<int>{3});
    // Taps are refused while the manager says so.
    mgr->setTouchNPC(false);
    EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), nullptr);
}

TEST_F(StaffTapTest, OnlyTheFrontGuestUnderATouchMatchesItsPet)
{
    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    ASSERT_TRUE(testsupport::serveGame(server));
    // Receives the Java side that was installed before, so that the end of the test can put it
    // back.
    std::unique_ptr<engine::JavaSide> previousJava;
    testsupport::installConnectedJavaSide(previousJava);

    auto [back, front] = overlappingGuests();
    ASSERT_NE(front, nullptr);
    std::vector<engine::RefPtr<CZQPet>> pets;
    // The two pet kinds differ so that the request itself tells which guest was matched: it has to
    // end in 202, the front guest's pet.
    for (auto [g, kind] : {std::pair{back, 201}, std::pair{front, 202}}) {
        engine::RefPtr<PetInfo> info(new PetInfo());
        // The RefPtr holds its own reference, so the one from new is given up and the object goes
        // away with its last RefPtr. The pet and the arrows below follow the same pattern.
        info->release();
        info->setKind(static_cast<int16_t>(kind));
        engine::RefPtr<CZQPet> pet(new CZQPet(false));
        pet->release();
        pet->setPetInfo(info.get());
        // The list keeps the pets alive until the end of the test, after the guests have been
        // given a null pet again.
        pets.push_back(pet);
        g->setmatchPet(pet.get());
        g->getMatchCompleteIcon2()->setVisible(true);
    }
    // The icon's position is relative to its guest, so the sum is a point on the map. Both guests
    // stand at (400, 300), which puts the back guest's icon under the same touch.
    const Point icon = front->getPosition() + front->getMatchCompleteIcon2()->getPosition();

    // Through the world view's link, as a touch that begins on the map reaches it.
    installGuestsApi();
    // The miss comes first, while both icons are still showing: a touch 500 to the side must
    // neither be taken nor send a request.
    EXPECT_FALSE(guestsApi().CZQGuestMgr.GetGuestTouchedIcon(icon + Point(500, 0)));
    EXPECT_TRUE(server.requestsFor("cafe/matching_guest").empty());
    EXPECT_TRUE(guestsApi().CZQGuestMgr.GetGuestTouchedIcon(icon));
    const auto requests = server.requestsFor("cafe/matching_guest");
    ASSERT_EQ(requests.size(), 1u) << "one blocking match per touch";
    EXPECT_EQ(requests[0].P, std::to_string(playersvc::cafeId()) + ",1,0#202");
    EXPECT_FALSE(front->getMatchCompleteIcon2()->isVisible());
    EXPECT_TRUE(back->getMatchCompleteIcon2()->isVisible()) << "the guest behind keeps its snack";

    // The guests let go of their pets first, while the pets still exist; then the server is
    // stopped and the earlier Java side returns.
    for (CZQGuest* g : {back, front})
        g->setmatchPet(nullptr);
    testsupport::stopServing(server);
    engine::setJavaSide(std::move(previousJava));
}

TEST_F(StaffTapTest, TheGrandfatherOpensTheSpeedyWindowFromLevelThirteen)
{
    struct Case {
        int level;
        bool opens;
    };
    // The two levels sit on either side of the limit. The tap is taken by the grandfather in both
    // rounds; at 12 it brings up the message, at 13 the window.
    for (const Case& c : {Case{12, false}, Case{13, true}}) {
        SCOPED_TRACE(c.level);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        speedy.clear();
        build();
        CZQGuest* grandfather = mgr->getGrandFar();
        const Point tap = shirtCentre(grandfather);
        EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), grandfather);
        EXPECT_EQ(speedy, c.opens ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(pictureBox(), c.opens ? std::string() : std::string("Opens at level 13"));
        // The box is hidden so that the text of the level 12 round is not read again in the level
        // 13 round, where an empty string is expected.
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
    }
}

TEST_F(StaffTapTest, AGuideArrowOnTheGrandfatherMovesTheTutorialOn)
{
    // At level 13 a plain tap would open the speedy window, so an empty record below shows that
    // the arrow took the tap instead.
    user->getUserData()->setLevel(13);
    build();
    CZQGuest* grandfather = mgr->getGrandFar();
    const Point tap = shirtCentre(grandfather);
    engine::RefPtr<CZQBaseSprite> arrow(new CZQBaseSprite());
    arrow->release();
    // Here 104 addresses the grandfather, while the next test passes 3 to reach the guest with
    // that pool index.
    mgr->setSystemNavi(arrow.get(), 104);
    ASSERT_EQ(grandfather->getChildByTag(CZQGuest::kTagTutorialMarker), arrow.get());
    EXPECT_TRUE(arrow->isVisible());

    EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), grandfather);
    EXPECT_TRUE(speedy.empty()) << "the arrow's step comes first";
    EXPECT_EQ(scenario, std::vector<engine::Node*>{arrow.get()});

    // On a friend's map the grandfather takes no tap.
    scenario.clear();
    // Same figure, same point, arrow still attached: only the change to a friend's map makes the
    // tap go unanswered.
    visit(2002);
    EXPECT_EQ(mgr->getSearchGuestAtTouch(tap), nullptr);
    EXPECT_TRUE(scenario.empty());
}

TEST_F(StaffTapTest, AGuestsGuideArrowShowsOnlyWhileItIsSeated)
{
    build();
    CZQGuest* guest = pooled(3);
    ASSERT_NE(guest, nullptr);
    engine::RefPtr<CZQGuest> tutorialNpc(mgr->CreateSDNpc(0));
    // The link hands out the one tutorial figure whatever it is asked for, and the RefPtr above
    // keeps that figure alive through all rounds.
    questsApi().CSNGNew_QuestMgr.getSDNpc.link([&](int, int) -> engine::Node* { return tutorialNpc.get(); });
    engine::RefPtr<CZQBaseSprite> arrow(new CZQBaseSprite());
    arrow->release();
    struct Case {
        uint8_t errand;
        bool shown;
    };
    // The hidden case sits between two shown ones, so the same arrow and figure also have to come
    // back after being hidden.
    for (const Case& c : {Case{GUEST_EATING, true}, Case{GUEST_TO_CHAIR, false}, Case{GUEST_SEATED, true}}) {
        SCOPED_TRACE(int(c.errand));
        guest->setState(c.errand);
        mgr->setSystemNavi(arrow.get(), 3);
        // The arrow is attached to the guest in every case; the errand decides only whether it can
        // be seen.
        EXPECT_EQ(guest->getChildByTag(CZQGuest::kTagTutorialMarker), arrow.get());
        EXPECT_EQ(arrow->isVisible(), c.shown);
        EXPECT_EQ(tutorialNpc->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(tutorialNpc->getMapPos(), Point(12, 10));
        }
    }
}

// Only the value 1 on a friend's map brings the figure: 2 does not count, so the test is for
// equality and not for "not zero".
TEST_F(StaffTest, AFriendsGrandfatherComesOnlyWithTheFriendsSpeedyDelivery)
{
    struct Case {
        const char* name;
        bool onFriendMap;
        int32_t speedyTime;
        bool built;
    };
    const std::vector<Case> cases = {
        {"friend with speedy delivery", true, 1, true},
        {"friend without", true, 0, false},
        {"friend with another speedy value", true, 2, false},
        {"own map", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        visit(2002);
        visited->getFriendInfo()->setSpeedyTime(c.speedyTime);
        // Set after visit(), so the last case keeps a visited cafe with the right speedy value and
        // differs from the first in this flag alone.
        friendMap = c.onFriendMap;
        mgr->fnFriendGrandFarCreate();
        CZQGuest* grandfather = mgr->getFriendGrandFar();
        ASSERT_EQ(grandfather != nullptr, c.built);
        if (!grandfather)
            continue;
        // The friend's grandfather wears the same looks as the player's own but has to be a
        // separate figure, since it is removed on its own below.
        EXPECT_NE(grandfather, mgr->getGrandFar());
        EXPECT_EQ(looksOf(grandfather, {0, 1, 4, 8}), (std::vector<uint16_t>{13, 15, 21, 315}));
        EXPECT_EQ(grandfather->getParent(), view);
        EXPECT_TRUE(inDepthList(view, grandfather));
        mgr->fnFriendGrandFarRemove();
        EXPECT_EQ(mgr->getFriendGrandFar(), nullptr);
        EXPECT_FALSE(inDepthList(view, grandfather));
    }
}
