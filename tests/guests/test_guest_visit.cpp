// A guest's visit from behind the door to the door again, on a manual clock: the entry with and
// without a chair, the chair each guest books (never two guests on one, none left booked), the
// counter talk and its delays, what an ordinary guest does after its talk by its order, a counter
// guest whose pet wait runs out, sitting down, a seat lost meanwhile, paying and the step off the
// chair.
#include <gtest/gtest.h>
#include <optional>

#include <set>
#include <string>
#include <vector>

#include "GuestVisitFixture.h"
#include "GuestWindowsFixture.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "guests/FSG_Move.h"
#include "../pets/PetFixture.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "quests/QuestsApi.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"

namespace {

using visittest::GuestVisitTest;

constexpr int kOrdinary = 1;
constexpr int kOrdinary2 = 2;
// VIP number 1. Its talk list has one order row and the manager answers each of its lines, so
// its talk always runs the full four steps (an ordinary guest's draw may land on a row the
// manager has no closing line for, which ends the talk a step early).
constexpr int kVip = 21;

// --- entry -------------------------------------------------------------------------------------

TEST_F(GuestVisitTest, EnteringWithAFreeChairBooksItAndWalksToTheCounter)
{
    CZQGuest* guest = enter(kOrdinary, {4, 10});
    ASSERT_NE(guest, nullptr);
    CSNGCatInnerChairObj* chair = guest->getSitChair();
    ASSERT_NE(chair, nullptr);
    EXPECT_TRUE(chair->getUsed());
    EXPECT_TRUE(state<FSG_Enter>(guest, FSG_ENTER)->hasChair());

    frames(1);
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getState(), GUEST_TO_COUNTER);
    EXPECT_FALSE(state<FSG_Move>(guest, FSG_MOVE)->path().empty());
}

// A pet on the map welcomes a guest coming in with a chair: the pet steps below it, the guest turns
// to direction 2, plays motion 21 and shows its order-complete effect, and waits; when the welcome
// ends after 4 s the guest walks on to the counter, to the same tile as a guest nobody welcomed.
TEST_F(GuestVisitTest, APetWelcomesAnEnteringGuestWhoThenWalksOnToTheCounter)
{
    CZQGuest* plain = enter(kOrdinary, {4, 10});
    ASSERT_NE(plain, nullptr);
    frames(1);
    ASSERT_EQ(stateOf(plain), FSG_MOVE);
    ASSERT_FALSE(state<FSG_Move>(plain, FSG_MOVE)->path().empty());
    const FSG_Move::Step counterGoal = state<FSG_Move>(plain, FSG_MOVE)->path().back();
    plain->LeaveCafe();

    auto petMgr = std::make_shared<CZQPetMgr>(view);
    view->setPetMgr(petMgr);
    CZQPet* pet = placePet(pettest::kCatA, {8, 12});
    ASSERT_NE(pet, nullptr);
    petMgr->AddObject(pet);

    CZQGuest* guest = enter(kOrdinary2, {4, 10});
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(pet->getWelcome());
    EXPECT_TRUE(state<FSG_Enter>(guest, FSG_ENTER)->welcomed());
    EXPECT_EQ(pet->getWelcomNPC(), guest);
    EXPECT_EQ(tileOf(pet), (engine::Point{4, 11}));
    EXPECT_EQ(guest->getCurMotion(), 21);
    ASSERT_NE(guest->getOrderCompleteEff(), nullptr);
    EXPECT_TRUE(guest->getOrderCompleteEff()->isVisible());

    seconds(3.9);
    EXPECT_EQ(stateOf(guest), FSG_ENTER) << "the guest waits for the welcome";
    seconds(0.8);
    EXPECT_FALSE(pet->getWelcome());
    EXPECT_FALSE(guest->getOrderCompleteEff()->isVisible());
    ASSERT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getState(), GUEST_TO_COUNTER);
    ASSERT_FALSE(state<FSG_Move>(guest, FSG_MOVE)->path().empty());
    const FSG_Move::Step goal = state<FSG_Move>(guest, FSG_MOVE)->path().back();
    EXPECT_EQ(goal.x, counterGoal.x);
    EXPECT_EQ(goal.y, counterGoal.y);
    view->setPetMgr(nullptr);
}

// With no pet free to welcome it (the only pet is held by a sale, or one on a toy), an entering
// guest walks on to the counter at once.
TEST_F(GuestVisitTest, WithoutAFreePetTheEnteringGuestWalksOnAtOnce)
{
    struct Case {
        const char* name;
        bool sellLock;
        bool onToy;
    };
    for (const Case c : {Case{"held by a sale", true, false}, Case{"on a toy", false, true}}) {
        SCOPED_TRACE(c.name);
        auto petMgr = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(petMgr);
        CZQPet* pet = placePet(pettest::kCatA, {8, 12});
        ASSERT_NE(pet, nullptr);
        petMgr->AddObject(pet);
        pet->setSellLock(c.sellLock);
        pet->setPettoyUsing(c.onToy);

        CZQGuest* guest = enter(kOrdinary2, {4, 10});
        ASSERT_NE(guest, nullptr);
        EXPECT_FALSE(pet->getWelcome());
        EXPECT_EQ(tileOf(pet), (engine::Point{8, 12}));
        frames(1);
        EXPECT_EQ(stateOf(guest), FSG_MOVE);
        EXPECT_EQ(guest->getState(), GUEST_TO_COUNTER);
        guest->LeaveCafe();
        view->setPetMgr(nullptr);
    }
}

TEST_F(GuestVisitTest, WithoutAChairTheGuestSaysSoAfterHalfASecondAndLeavesAfterTheRatingWait)
{
    ASSERT_EQ(mgr->getratingWait(), 10);
    const auto& texts = mgr->getGuestTexts(BALLOON_GUEST_MAX_BAD);
    ASSERT_FALSE(texts.empty());
    ASSERT_FALSE(texts[0].text.empty());

    struct Case {
        const char* name;
        engine::Point tile;
        uint8_t errand;  // the walk it leaves by
    };
    const std::vector<Case> cases = {
        {"inside, walks to the door", {4, 10}, GUEST_TO_DOOR},
        {"the door at (x, y + 1), straight out", {1, 8}, GUEST_OUT_DOOR},
    };
    auto* door = dynamic_cast<CSNGCatInnerObj*>(own->getObjectAtPosition(visittest::kDoor, 14, true, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (door)
            door->setCloseDoorTime(0);
        for (CSNGCatInnerChairObj* chair : chairs())
            chair->setUsed(true);
        CZQGuest* guest = enter(kOrdinary, c.tile);
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->getSitChair(), nullptr);
        EXPECT_FALSE(state<FSG_Enter>(guest, FSG_ENTER)->hasChair());

        seconds(0.45);
        EXPECT_FALSE(state<FSG_Enter>(guest, FSG_ENTER)->noticed());
        seconds(0.1);
        EXPECT_TRUE(state<FSG_Enter>(guest, FSG_ENTER)->noticed());
        ASSERT_NE(guest->getTalkLabel(), nullptr);
        EXPECT_EQ(guest->getTalkLabel()->getString(), texts[0].text);

        // Whole seconds above 10: it stays through second 10, and goes in second 11.
        seconds(10.3);
        EXPECT_EQ(stateOf(guest), FSG_ENTER);
        seconds(0.3);
        if (c.errand == GUEST_TO_DOOR) {
            EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
        } else {
            EXPECT_EQ(stateOf(guest), FSG_MOVE);
            EXPECT_EQ(guest->getState(), c.errand);
            ASSERT_NE(door, nullptr);
            EXPECT_GT(door->getCloseDoorTime(), 0.5f) << "the door opens for it";
        }
        EXPECT_FALSE(mgr->getenterCounterGuest());

        guest->LeaveCafe();
        for (CSNGCatInnerChairObj* chair : chairs())
            chair->setUsed(false);
    }
}

// --- chair booking -----------------------------------------------------------------------------

TEST_F(GuestVisitTest, EveryGuestComingInBooksAChairOfItsOwnAndLeavingFreesIt)
{
    // One chair is already taken by someone else.
    chairs().front()->setUsed(true);
    const std::vector<int> guests = {1, 2, 3, 4, 5, 6, 21, 22};
    std::set<CSNGCatInnerChairObj*> held;
    std::vector<CZQGuest*> in;
    for (std::size_t i = 0; i < guests.size(); ++i) {
        SCOPED_TRACE(guests[i]);
        CZQGuest* guest = enter(guests[i]);
        ASSERT_NE(guest, nullptr);
        in.push_back(guest);
        CSNGCatInnerChairObj* chair = guest->getSitChair();
        if (i + 1 < static_cast<std::size_t>(visittest::kChairs)) {
            ASSERT_NE(chair, nullptr);
            EXPECT_TRUE(chair->getUsed());
            EXPECT_TRUE(held.insert(chair).second) << "given a chair already held";
            EXPECT_NE(chair, chairs().front());
        } else {
            EXPECT_EQ(chair, nullptr) << "every chair is taken";
            EXPECT_FALSE(state<FSG_Enter>(guest, FSG_ENTER)->hasChair());
        }
    }
    EXPECT_EQ(usedChairs(), visittest::kChairs);

    for (CZQGuest* guest : in)
        guest->LeaveCafe();
    chairs().front()->setUsed(false);
    EXPECT_EQ(usedChairs(), 0);
}

TEST_F(GuestVisitTest, AGuestHoldingAChairKeepsItOnEveryRoad)
{
    struct Case {
        const char* name;
        bool tutorialChairQuest;
        bool focusNpc;
    };
    const std::vector<Case> cases = {
        {"ordinary road", false, false},
        {"tutorial quest 3", true, false},
        {"focus NPC", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& quests = questsApi().CSNGNew_QuestMgr;
        const bool tutorial = c.tutorialChairQuest;
        quests.getCurrentQuest.link([tutorial](int) { return tutorial; });
        quests.getCurrentQuestIndex.link([tutorial](int) { return tutorial ? 3 : 0; });

        // The chair the create request booked.
        CSNGCatInnerChairObj* booked = chairs().back();
        CZQGuest* guest = onMap(kOrdinary, visittest::kBehindDoor);
        ASSERT_NE(guest, nullptr);
        booked->setUsed(true);
        guest->setSitChair(booked);
        guest->setFocus_NPC(c.focusNpc);
        guest->changeState(FSG_ENTER);

        EXPECT_EQ(guest->getSitChair(), booked);
        EXPECT_TRUE(booked->getUsed());
        EXPECT_EQ(usedChairs(), 1) << "no second chair booked";

        // A second guest gets another chair.
        CZQGuest* other = enter(kOrdinary2);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(other->getSitChair(), nullptr);
        EXPECT_NE(other->getSitChair(), booked);
        EXPECT_EQ(usedChairs(), 2);

        guest->LeaveCafe();
        other->LeaveCafe();
        guest->setFocus_NPC(false);
        EXPECT_EQ(usedChairs(), 0) << "no chair stays booked after the guests left";
        quests.getCurrentQuest.unlink();
        quests.getCurrentQuestIndex.unlink();
    }
}

// --- counter talk ------------------------------------------------------------------------------

TEST_F(GuestVisitTest, TheCounterTalkRunsItsLinesAtItsDelayThenTheGuestWaitsForAPet)
{
    struct Case {
        const char* name;
        int questIndex;
        int64_t delay;
        double stillOrderingAt;  // seconds after entering the counter state
        double waitingBy;
    };
    const std::vector<Case> cases = {
        // The first step after 2 s, then three steps of 3 s: greeting reply, closing line, end.
        {"outside the tutorial", 0, FSG_Order::kTalkDelayMs, 10.9, 11.3},
        {"tutorial quest 33", 33, FSG_Order::kTutorialTalkDelayMs, 1.95, 2.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int quest = c.questIndex;
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([quest](int) { return quest; });
        CZQGuest* guest = onMap(kVip, visittest::kCounter);
        ASSERT_NE(guest, nullptr);
        guest->setType(GUEST_KIND_COUNTER);
        guest->changeState(FSG_ORDER);
        auto* order = state<FSG_Order>(guest, FSG_ORDER);
        EXPECT_EQ(order->talkDelay(), c.delay);

        if (c.questIndex == 0) {
            EXPECT_GE(order->talkIndex(), 0) << "the manager's greeting";
            seconds(5.2);
            EXPECT_TRUE(order->secondTalkDone());
            EXPECT_GE(order->talkIndex(), 0);
            seconds(3.0);
            EXPECT_EQ(order->talkIndex(), -1) << "the guest's closing line ends the talk";
            seconds(c.stillOrderingAt - 8.2);
        } else {
            seconds(c.stillOrderingAt);
        }
        EXPECT_EQ(stateOf(guest), FSG_ORDER);
        seconds(c.waitingBy - c.stillOrderingAt);
        EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT);

        guest->LeaveCafe();
        guest->setType(GUEST_KIND_NORMAL);
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
    }
}

// --- after the talk, by the order --------------------------------------------------------------

TEST_F(GuestVisitTest, AnOrdinaryGuestAfterItsTalkGoesToItsChairOnlyWithAnOrder)
{
    struct Case {
        const char* name;
        bool order;
        int16_t firstItem;
        uint8_t errand;
        bool balloon;
    };
    // No order first: the later cases fill the same slot.
    const std::vector<Case> cases = {
        {"no order", false, 0, GUEST_TO_DOOR, false},
        {"a bread order", true, 4, GUEST_TO_CHAIR, true},
        {"an ad order", true, 0, GUEST_TO_CHAIR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A VIP of the ordinary kind (Type 0), for its full talk.
        CZQGuest* guest = onMap(kVip, visittest::kCounter);
        ASSERT_NE(guest, nullptr);
        CSNGCatInnerChairObj* chair = chairs().front();
        chair->setUsed(true);
        guest->setSitChair(chair);
        if (c.order)
            orderFor(guest, 2, c.firstItem);
        ASSERT_EQ(mgr->isOrder_At_GuestIndex(guest->getGuestIndex()), c.order);

        guest->changeState(FSG_ORDER);
        // 2 s to the order line, then 3 s each to the manager's reply, the guest's last line and
        // the end.
        seconds(10.9);
        EXPECT_EQ(stateOf(guest), FSG_ORDER);
        seconds(0.4);
        if (c.errand == GUEST_TO_DOOR) {
            EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
        } else {
            EXPECT_EQ(stateOf(guest), FSG_MOVE);
            EXPECT_EQ(guest->getState(), c.errand);
        }
        engine::Sprite* balloon = guest->getOrderBalloon();
        EXPECT_EQ(balloon != nullptr && balloon->isVisible(), c.balloon);
        EXPECT_FALSE(mgr->getenterCounterGuest());

        guest->LeaveCafe();
        EXPECT_FALSE(chair->getUsed());
    }
}

TEST_F(GuestVisitTest, ACounterGuestWhoseWaitRunsOutOrdersAsAnOrdinaryGuestWithoutANewGreeting)
{
    ASSERT_EQ(mgr->getmatchWait(), 20);
    CZQGuest* guest = onMap(kVip, visittest::kCounter);
    ASSERT_NE(guest, nullptr);
    CSNGCatInnerChairObj* chair = chairs().front();
    chair->setUsed(true);
    guest->setSitChair(chair);
    orderFor(guest, 2, 4);
    guest->setType(GUEST_KIND_COUNTER);
    guest->changeState(FSG_MATCHWAIT);

    seconds(20.9);
    EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT);
    ASSERT_TRUE(until(guest, FSG_ORDER, 0.3));
    EXPECT_EQ(guest->getType(), GUEST_KIND_NORMAL);
    auto* order = state<FSG_Order>(guest, FSG_ORDER);
    // Its own order line goes out at the next frame, not 2 s on.
    frames(1);
    EXPECT_GE(order->talkIndex(), 0);
    EXPECT_FALSE(order->secondTalkDone());
    // Then the reply, the last line and the end, 3 s apart: to the chair 9 s after the wait.
    seconds(8.8);
    EXPECT_EQ(stateOf(guest), FSG_ORDER);
    seconds(0.4);
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getState(), GUEST_TO_CHAIR);
}

// --- snack guest ---------------------------------------------------------------------------------

TEST_F(GuestVisitTest, ASnackGuestLeavesWhenItsWaitRunsOutUnlessItShowsTheQuestIndicator)
{
    ASSERT_EQ(mgr->getsnackWait(), 20);
    for (const bool indicator : {true, false}) {
        SCOPED_TRACE(indicator ? "with the indicator" : "without");
        CZQGuest* guest = onMap(kOrdinary, {6, 10});
        ASSERT_NE(guest, nullptr);
        guest->setType(GUEST_KIND_SNACK);
        if (indicator) {
            auto* mark = new engine::Node();
            guest->addChild(mark, 0, CZQGuest::kTagIndicator);
            mark->release();
        }
        guest->changeState(FSG_SNACKMATCH);
        seconds(20.9);
        EXPECT_EQ(stateOf(guest), FSG_SNACKMATCH);
        seconds(0.3);
        if (indicator)
            EXPECT_EQ(stateOf(guest), FSG_SNACKMATCH) << "a tutorial snack guest keeps waiting";
        else
            EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
        guest->LeaveCafe();
        guest->setType(GUEST_KIND_NORMAL);
    }
}

// --- seated --------------------------------------------------------------------------------------

TEST_F(GuestVisitTest, ASeatedGuestGoesOnToEatingAtOnceFacingItsTable)
{
    CZQGuest* guest = onMap(kOrdinary, {9, 9});
    ASSERT_NE(guest, nullptr);
    orderFor(guest, 2, 4);
    CSNGCatInnerChairObj* chair = chairs().front();
    chair->setUsed(true);
    guest->setSitChair(chair);
    const int mirror = chair->getObjInfo()->getMirror() & 3;
    const bool back = mirror == 1 || mirror == 2;

    guest->changeState(FSG_SIT);
    EXPECT_EQ(guest->getState(), GUEST_SEATED);
    frames(1);
    EXPECT_EQ(stateOf(guest), FSG_DRINK);
    EXPECT_EQ(guest->getState(), GUEST_EATING);
    const uint16_t motion = guest->getCurMotion();
    if (back)
        EXPECT_TRUE(motion == CZQGuest::kMotionSitBack || motion == CZQGuest::kMotionEatBack) << motion;
    else
        EXPECT_TRUE(motion == CZQGuest::kMotionSitFront || motion == CZQGuest::kMotionEatFront) << motion;
    constexpr uint8_t kFacing[4] = {2, 3, 0, 1};
    EXPECT_EQ(guest->getDirection(), kFacing[mirror]);
    EXPECT_EQ(state<FSG_Drink>(guest, FSG_DRINK)->noOrderTime(), 0) << "it has an order";
}

TEST_F(GuestVisitTest, AGuestSeatedWithoutAChairLeavesAfterTheDrinkWait)
{
    ASSERT_EQ(mgr->getdrinkWait(), 15);
    CZQGuest* guest = onMap(kOrdinary, {9, 9});
    ASSERT_NE(guest, nullptr);
    guest->changeState(FSG_SIT);
    seconds(15.9);
    EXPECT_EQ(stateOf(guest), FSG_SIT);
    seconds(0.3);
    EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
}

TEST_F(GuestVisitTest, APaidGuestStandsUpAfterThreeAnimationLengthsAndLeavesByTheDoor)
{
    CZQGuest* guest = onMap(kOrdinary, {9, 9});
    ASSERT_NE(guest, nullptr);
    drinkingAtTheFirstChair(guest);
    const int64_t length = guest->getAniTime();
    ASSERT_GT(length, 100) << "the sample pack gives the seated motions a length";

    // With its order and unpaid it stays.
    seconds(5.0 * length / 1000.0);
    EXPECT_EQ(stateOf(guest), FSG_DRINK);

    auto* drink = state<FSG_Drink>(guest, FSG_DRINK);
    drink->setLeaveTime(guest_states::nowMs());
    guest->ChangeMotion(CZQGuest::kMotionPayFront);
    const int64_t paidLength = guest->getAniTime();
    ASSERT_GT(paidLength, 0);
    seconds(3.0 * paidLength / 1000.0 - 0.1);
    EXPECT_EQ(stateOf(guest), FSG_DRINK);
    seconds(0.2);
    EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
    EXPECT_EQ(drink->leaveTime(), 0);
}

TEST_F(GuestVisitTest, ALeavingSeatedGuestStepsOffOntoTheFirstOpenTileOfTheEight)
{
    struct Case {
        const char* name;
        engine::Point seat;
        engine::Point steppedTo;
    };
    // An open floor of 20 x 20 whose rows and columns 0 and 1 are walls.
    CZQPathFinder::getInstance()->SetMapData({}, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
    const std::vector<Case> cases = {
        {"the first of the eight is open", {10, 10}, {9, 8}},
        // (2, 1) and (3, 1) are wall, (4, 2) is next.
        {"the first two are walls", {3, 3}, {4, 2}},
        // In the corner every one of the eight is wall or off the grid.
        {"all eight blocked", {1, 1}, {1, 1}},
    };
    // VIP 1's record owes a friendliness present (two levels above the rewards taken); the
    // present moves the story on.
    guestwindows::GuestWindows windows(scene);
    windows.npc(1).friendlyLevel = 2;
    windows.npc(1).rewardLevel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The VIP's present is given once the guest stands on its new tile.
        std::vector<engine::Point> standing;
        CZQGuest* guest = onMap(kVip, c.seat);
        ASSERT_NE(guest, nullptr);
        questsApi().CSNGStoryMgr.updateStory.link([&] { standing.push_back(guest->getMapPos()); });
        drinkingAtTheFirstChair(guest);
        guest->setMapPos(c.seat);
        state<FSG_Drink>(guest, FSG_DRINK)->setLeaveTime(guest_states::nowMs());
        // Without a way to the door (the small grid) the walk puts it in the street at once.
        ASSERT_TRUE(untilLeft(guest, FSG_DRINK, 3.0 * guest->getAniTime() / 1000.0 + 0.5));
        ASSERT_EQ(standing.size(), 1u);
        EXPECT_EQ(standing[0], c.steppedTo);

        questsApi().CSNGStoryMgr.updateStory.unlink();
        guest->LeaveCafe();
    }
}

} // namespace

namespace {

TEST_F(GuestVisitTest, TheFriendlinessPresentFliesFromTheGuestOnTheScreen)
{
    CZQPathFinder::getInstance()->SetMapData({}, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    guestwindows::GuestWindows windows(scene);
    windows.npc(1).friendlyLevel = 2;
    windows.npc(1).rewardLevel = 0;
    // The fly-out layer keeps the screen; the world view is scrolled and zoomed away from it.
    std::vector<engine::Point> flyFrom;
    uiApi().CZQWndControler.addChild.link([&](engine::Node* node, int z, int tag) {
        flyFrom.push_back(node->getPosition());
        scene->addChild(node, z, tag);
        return true;
    });
    view->setPosition(-700, -450);
    view->setScale(0.5f);

    CZQGuest* guest = onMap(kVip, {10, 10});
    ASSERT_NE(guest, nullptr);
    drinkingAtTheFirstChair(guest);
    guest->setMapPos({10, 10});
    std::optional<engine::Point> screen;
    questsApi().CSNGStoryMgr.updateStory.link([&] { screen = view->convertToWorldSpace(guest->getPosition()); });
    state<FSG_Drink>(guest, FSG_DRINK)->setLeaveTime(guest_states::nowMs());
    ASSERT_TRUE(untilLeft(guest, FSG_DRINK, 3.0 * guest->getAniTime() / 1000.0 + 0.5));
    ASSERT_TRUE(screen.has_value());
    ASSERT_FALSE(flyFrom.empty()) << "no present flew";
    // The fly-out starts 10 points above its point, give or take 10 in each direction.
    EXPECT_NEAR(flyFrom.front().x, screen->x, 10.0f);
    EXPECT_NEAR(flyFrom.front().y, screen->y + 10, 10.0f);
    questsApi().CSNGStoryMgr.updateStory.unlink();
    uiApi().CZQWndControler.addChild.unlink();
    guest->LeaveCafe();
}

} // namespace
