// The order bill's completion: the friendliness bar and card, the touch lock, the guest's way out,
// the counters and the reward fly-outs.
#include "ReceiptFixture.h"

#include "guests/FSG_Move.h"

namespace receipttest {
namespace {

// Seats a guest, opens the bill for it with a made-up order, and then completes the bill in one of
// three ways: by a touch, by letting the clock run, or by calling fnNPCAction directly. The
// results are read from the bill's elements, from the guest's motion and state, and from lists
// such as questHooks, type2 and monthly that record the calls going out. The same bill serves case
// after case, so a loop closes it with fnSetShow(false, ...) and sends the guest off with
// LeaveCafe before the next round. The order of calls matters: experience, event rate and landmark
// buff have to be set before the bill opens.
class ReceiptCompletionTest : public ReceiptTest {
protected:
    // Gives null when there is no shared table, so a test that writes to the record without a
    // check relies on the table being loaded.
    NpcInfo* npc(int vip) const
    {
        CSNGAvataWnd* avata = CSNGAvataWnd::shared();
        return avata ? avata->getVector_NpcInfos(vip) : nullptr;
    }
    // The special item is what brings up the friendliness section. A test that wants a VIP bill
    // without it sets specialItem back to 0.
    static ODER_INFO vipOrder(int gold, int specialGold)
    {
        ODER_INFO o = order(gold, specialGold, 3, 2);
        o.specialItem = 7;
        return o;
    }
    // Counts only once the bill's first second is over; before that the lock swallows the touch.
    void touch() { bill()->EventPro(stWndEventPrc{0, WND_MSG_ENDED, 0, {}}); }
};

// The gain of 5 is already part of the 160, so the bar starts at 155: 55 of the 150 points of
// level 1, or 36.67 percent. Five points at 0.2 s each bring it to 60 of 150, or 40 percent.
TEST_F(ReceiptCompletionTest, TheFriendlinessBarFillsOnePointEachFifthOfASecondThenTheCardTurns)
{
    // The sample friendliness levels: 100, 250, 500 … so 160 is 60 of the 150 of level 1.
    NpcInfo* record = npc(1);
    ASSERT_NE(record, nullptr);
    record->friendlyExp = 160;
    CZQGuest* guest = seated(kVipGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(open(guest, vipOrder(20, 5), 1, 5));
    EXPECT_TRUE(shown(W::kDummyHolder));
    EXPECT_TRUE(shown(W::kFriendSection));
    EXPECT_TRUE(shown(W::kFriendSectionB));
    ASSERT_NE(bill()->getDummyGuest(), nullptr);
    EXPECT_EQ(bill()->getDummyGuest()->getParent(), control(W::kDummyHolder));
    EXPECT_EQ(bill()->getDummyGuest()->getCurMotion(), CZQGuest::kMotionPetToy);
    EXPECT_EQ(labelText(W::kFriendLevel), "1");
    EXPECT_NEAR(barPercent(), 55.0f / 1.5f, 0.01f);
    ASSERT_TRUE(bill()->isTickScheduled());

    // Each tick shows the bar for the points still to come, then takes one.
    std::vector<float> bars;
    // Six ticks are needed for five points, because a tick draws before it takes a point. The
    // first still shows 55 of 150 and the sixth shows 60 of 150. With nothing left to take, that
    // sixth tick stops the schedule and makes the card, so the card must be absent up to i = 4.
    for (int i = 0; i < 6; ++i) {
        seconds(0.2);
        bars.push_back(barPercent());
        if (i < 5) {
            EXPECT_EQ(bill()->getNpcCard(), nullptr) << i;
        }
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(bars[static_cast<std::size_t>(i)], (55.0f + static_cast<float>(i)) / 1.5f, 0.01f) << i;
    EXPECT_FALSE(bill()->isTickScheduled());
    // The test holds its own reference, so the card can still be compared and measured after the
    // animation steps below, whatever the bill does with it.
    const engine::RefPtr<CZQBaseSprite> card(bill()->getNpcCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), control(W::kCardBack));
    EXPECT_EQ(card->getTag(), W::kTagMade);
    EXPECT_EQ(card->getCurFrame(), 3);
    ASSERT_NE(bill()->getCardGlow(), nullptr);
    EXPECT_FALSE(bill()->getCardGlow()->isVisible());

    // Flip (1.5 s) and the wait of 1 s end in the bobbing card with its twinkle; the glow is gone.
    seconds(3);
    EXPECT_EQ(bill()->getCardGlow(), nullptr);
    ASSERT_NE(bill()->getCardTwinkle(), nullptr);
    EXPECT_EQ(bill()->getCardTwinkle()->getParent(), card.get());
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);

    // Closing takes the card and its twinkle away; nothing made for the bill stays behind.
    touch();
    EXPECT_EQ(bill()->getNpcCard(), nullptr);
    EXPECT_EQ(bill()->getCardTwinkle(), nullptr);
    EXPECT_EQ(control(W::kCardBack)->getChildByTag(W::kTagMade), nullptr);
    // Runs the clock on after closing, so that an action or tick still aimed at the removed card
    // would show up here.
    seconds(1);
}

// The percentage is read right after opening, before a tick can move the bar. For 160 and a gain
// of 5 that is (155 - 100) / 150. For 3 and 5 the difference would be negative, and in unsigned
// arithmetic it would wrap to a huge number, so the start has to be held at 0.
TEST_F(ReceiptCompletionTest, TheBarStartsFromTheExperienceBeforeTheGain)
{
    struct Case {
        const char* name;
        uint32_t exp;
        int gain;
        float percent;
    };
    const std::vector<Case> cases = {
        {"within a level", 160, 5, 55.0f / 1.5f},
        {"a gain above the experience reads as none", 3, 5, 0.0f},
        // Past the last level there is no span to fill: the bar is full.
        {"beyond the last level", 20000, 5, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        npc(1)->friendlyExp = c.exp;
        CZQGuest* guest = seated(kVipGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(open(guest, vipOrder(20, 5), 1, c.gain));
        EXPECT_NEAR(barPercent(), c.percent, 0.01f);
        // Closes with ticks still pending. The next case then has to start from its own experience
        // and gain, not from the points left over here.
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

TEST_F(ReceiptCompletionTest, AVipBillWithoutSpecialItemShowsNoFriendlinessSection)
{
    CZQGuest* guest = seated(kVipGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    ODER_INFO o = vipOrder(20, 5);
    // The gain of 5 is still passed below, so the missing item alone must keep the section away.
    o.specialItem = 0;
    ASSERT_TRUE(open(guest, o, 1, 5));
    EXPECT_FALSE(shown(W::kDummyHolder));
    EXPECT_FALSE(shown(W::kFriendSection));
    EXPECT_FALSE(shown(W::kFriendSectionB));
    EXPECT_EQ(bill()->getDummyGuest(), nullptr);
    EXPECT_FALSE(bill()->isTickScheduled());
    // With an item the sixth tick would make the card after 1.2 s; two seconds show that none
    // comes late.
    seconds(2);
    EXPECT_EQ(bill()->getNpcCard(), nullptr);
}

TEST_F(ReceiptCompletionTest, ATouchInTheFirstSecondDoesNothingTheNextOneCompletesAndCloses)
{
    CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    // Set before the bill opens: the flag has to survive the opening, bring up one level popup on
    // completion and be cleared by it.
    bill()->setisLevelUp(true);
    ASSERT_TRUE(open(guest, order(20, 0, 5), 2));
    seconds(0.9);
    // A refused touch returns 0 and leaves everything pending: the bill stays up, the order is not
    // completed, no quest hook fires and the close lock holds.
    EXPECT_EQ(bill()->EventPro(stWndEventPrc{0, WND_MSG_ENDED, 0, {}}), 0);
    EXPECT_TRUE(bill()->isVisible());
    EXPECT_FALSE(guest->getCompletOrder());
    EXPECT_TRUE(questHooks.empty());
    EXPECT_TRUE(ctrl->getCloseUILock());
    // Other touch phases never count.
    EXPECT_EQ(bill()->EventPro(stWndEventPrc{0, WND_MSG_BEGAN, 0, {}}), 1);

    // Brings the clock to 1.1 s, just past the lock. Ending the lock allows touches and frees the
    // close lock, but a visible bill still waits for the touch before it completes.
    seconds(0.2);
    EXPECT_TRUE(bill()->getTouchAllowed());
    EXPECT_FALSE(ctrl->getCloseUILock());
    EXPECT_EQ(bill()->EventPro(stWndEventPrc{0, WND_MSG_ENDED, 0, {}}), 1);
    EXPECT_FALSE(bill()->isVisible());
    EXPECT_TRUE(guest->getCompletOrder());
    EXPECT_EQ(questHooks, std::vector<int>{12});
    EXPECT_EQ(levelPopups, std::vector<int>{14});
    EXPECT_FALSE(bill()->getisLevelUp());
    // The back key's entry went with the bill: a later close pays nothing again.
    EXPECT_TRUE(ctrl->getCloseStack().empty());
    touch();
    EXPECT_EQ(questHooks, std::vector<int>{12});
}

// Hiding by setVisible keeps the guest and the running lock, unlike fnSetShow(false, ...), which
// forgets the bill. When the lock ends and finds the bill hidden, no touch can come any more, so
// completion has to run by itself or the guest would never be released.
TEST_F(ReceiptCompletionTest, ABillHiddenBeforeTheLockEndsCompletesWhenItEnds)
{
    currentQuest = 14;
    CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
    ASSERT_NE(guest, nullptr);
    // The tutorial's pointer sits on element 48 as the guide system puts it there.
    ASSERT_TRUE(open(guest, order(20, 0, 5), 1));
    const engine::RefPtr<CZQBaseSprite> pointer(CZQBaseSprite::create("bill_guide.spr"));
    ASSERT_NE(pointer, nullptr);
    // Starts hidden, so the visible pointer checked below can only come from the end of the lock.
    pointer->setVisible(false);
    control(W::kGuide)->addChild(pointer.get(), 100, W::kTagGuidePointer);
    bill()->setVisible(false);
    seconds(1.1);
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_TRUE(guest->getCompletOrder());
    EXPECT_EQ(questHooks, std::vector<int>{12});
    // Completion also resets the touch permission, so the next bill starts locked again.
    EXPECT_FALSE(bill()->getTouchAllowed());
}

// Sitting and eating guests pay on their seat, facing the way they already face: front motions
// lead to the front pay motion and back motions to the back one. They stay in FSG_DRINK, and only
// the motion and the leave time change.
TEST_F(ReceiptCompletionTest, APaidGuestLeavesItsSeatByItsMotion)
{
    struct Case {
        uint16_t motion;
        uint16_t then;
    };
    const std::vector<Case> cases = {
        {CZQGuest::kMotionSitFront, CZQGuest::kMotionPayFront},
        {CZQGuest::kMotionEatFront, CZQGuest::kMotionPayFront},
        {CZQGuest::kMotionSitBack, CZQGuest::kMotionPayBack},
        {CZQGuest::kMotionEatBack, CZQGuest::kMotionPayBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, c.motion);
        ASSERT_NE(guest, nullptr);
        auto* drink = state<FSG_Drink>(guest, FSG_DRINK);
        // Zeroed so that a time at or after 'before' can only have been written by fnNPCAction.
        drink->setLeaveTime(0);
        ASSERT_TRUE(open(guest, order(20, 0, 5), 1));
        const int64_t before = guest_states::nowMs();
        bill()->fnNPCAction();
        EXPECT_EQ(guest->getCurMotion(), c.then);
        EXPECT_GE(drink->leaveTime(), before);
        EXPECT_EQ(stateOf(guest), FSG_DRINK);
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

// A standing guest has no pay motion on a seat; it is moved to a neighbouring tile and sent
// walking. The candidates are tried in a fixed order, which the three cases pin down.
TEST_F(ReceiptCompletionTest, AStandingGuestStepsToTheFirstOpenTileAndWalksToTheDoor)
{
    const std::optional<guest_states::DoorPlace> door = guest_states::door();
    ASSERT_TRUE(door.has_value());
    const engine::Point inside = guest_states::doorFrontTile(*door);
    // A 1 x 1 object that takes its tile.
    engine::RefPtr<ObjData> block(new ObjData());
    // Gives up the reference that came with new, leaving the RefPtr as the only owner.
    block->release();
    block->setType(11);
    block->setWorkspaceX(1);
    block->setWorkspaceY(1);
    std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
    // One bit in the first mask is the single occupied cell of the 1 x 1 object.
    masks[0] = 1;
    block->setWorkspace(masks);
    struct Case {
        const char* name;
        engine::Point tile;
        std::vector<engine::Point> blocked;
        std::optional<engine::Point> steppedTo;  // none: the guest has no way out from its tile
    };
    // The offsets begin with (-1, -2), (0, -2) and (+1, -1), so {10, 10} leads to {9, 8}. From {3,
    // 3} they give {2, 1}, {3, 1} and {4, 2}. The eight blocked tiles of the last case are the
    // edge neighbours of the 2 x 2 block from {9, 9} to {10, 10}, listed clockwise from the top
    // left.
    const std::vector<Case> cases = {
        {"the first of the eight is open", {10, 10}, {}, engine::Point{9, 8}},
        // (2, 1) and (3, 1) are wall, (4, 2) is next.
        {"the first two are walls", {3, 3}, {}, engine::Point{4, 2}},
        // Every one of the eight is taken: the guest sets off from its own tile, walled in, and the
        // walk hands it to the street.
        {"all eight blocked", {10, 10}, {{9, 8}, {10, 8}, {11, 9}, {11, 10}, {10, 11}, {9, 11}, {8, 10}, {8, 9}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An open floor of 20 x 20 whose rows and columns 0 and 1 are walls, with a way in to the
        // door's inner tile.
        std::vector<MapObjectView> objects;
        for (engine::Point tile : c.blocked) {
            MapObjectView o;
            o.type = 11;
            o.mapPos = tile;
            o.data = block.get();
            objects.push_back(o);
        }
        CZQPathFinder* finder = CZQPathFinder::getInstance();
        // The map is set anew for every case, so blocked tiles do not carry over. The door's inner
        // tile is opened after that, since it has to be a tile of the new map.
        finder->SetMapData(objects, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
        finder->setENABLETile({static_cast<uint8_t>(inside.x), static_cast<uint8_t>(inside.y)});
        // Makes sure the obstacles really took their tiles; otherwise a case could pass or fail
        // for reasons of the map and not of the step.
        for (engine::Point tile : c.blocked)
            ASSERT_EQ(finder->getTileState({static_cast<uint8_t>(tile.x), static_cast<uint8_t>(tile.y)}),
                      CZQPathFinder::kBlocked);
        CZQGuest* guest = seated(kPlainGuest, c.tile, CZQGuest::kMotionStandFront);
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(open(guest, order(20, 0, 5), 1));
        bill()->fnNPCAction();
        EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
        // Without an open neighbour there is no path to look at: the guest goes straight to
        // FSG_MOVECAFE, and the path checks below would not apply.
        if (!c.steppedTo) {
            EXPECT_EQ(stateOf(guest), FSG_MOVECAFE);
            bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
            guest->LeaveCafe();
            continue;
        }
        // The walk starts from the tile it stepped to.
        EXPECT_EQ(guest->getMapPos(), *c.steppedTo);
        EXPECT_EQ(stateOf(guest), FSG_MOVE);
        EXPECT_EQ(guest->getState(), GUEST_TO_DOOR);
        const auto& path = state<FSG_Move>(guest, FSG_MOVE)->path();
        ASSERT_FALSE(path.empty());
        // The path ends on the tile inside the door, not on the door itself.
        EXPECT_EQ(engine::Point(path.back().x, path.back().y), inside);
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

// Mission 1 counts for any of these bills, mission 2 for a VIP and only in the type 2 list,
// mission 3 for a VIP whose order has special exp. The ordinary guest's special exp of 2 adds
// nothing. The lists are compared whole, so order and number of calls count too.
TEST_F(ReceiptCompletionTest, TheMonthlyCountersFollowTheKindOfBill)
{
    struct Case {
        const char* name;
        int guest;
        int specialExp;
        std::vector<int> type2Missions;
        std::vector<int> monthlyMissions;
    };
    const std::vector<Case> cases = {
        {"VIP with special exp", kVipGuest, 2, {3, 2, 1}, {3, 1}},
        {"VIP without special exp", kVipGuest, 0, {2, 1}, {1}},
        {"ordinary guest", kPlainGuest, 2, {1}, {1}},
    };
    std::vector<bool> specials;
    // The lambda writes into specials by reference, so the list is declared outside the loop and
    // emptied for each case.
    eventsApi().CZQMonthEventAdmin.fnPointFromAction.link(
        [&](int, engine::Point, int, int, bool special) { specials.push_back(special); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type2.clear();
        monthly.clear();
        specials.clear();
        CZQGuest* guest = seated(c.guest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        ODER_INFO o = order(20, 0, 5, c.specialExp);
        ASSERT_TRUE(open(guest, o, 1));
        bill()->fnNPCAction();
        bill()->fnNPCAction();  // once per bill
        std::vector<Count> wantType2, wantMonthly;
        for (int m : c.type2Missions)
            wantType2.push_back({m, 1, c.guest});
        for (int m : c.monthlyMissions)
            wantMonthly.push_back({m, 1, c.guest});
        EXPECT_EQ(type2, wantType2);
        EXPECT_EQ(monthly, wantMonthly);
        EXPECT_EQ(specials, std::vector<bool>{c.guest == kVipGuest && c.specialExp != 0});
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
    }
}

// The grade bonus grows by a fifth per grade on 45 + 10 gold: 9 + 2 = 11 for grade 1, 18 + 4 = 22
// for grade 2, 27 + 6 = 33 for grade 3. At grade 0 it is nothing, and then no text flies at all.
TEST_F(ReceiptCompletionTest, TheTextFlyOutsCarryTheSpecialGradeEventAndBuffBonuses)
{
    struct Case {
        const char* name;
        int grade;
        std::optional<float> rate;
        int buff;
        std::vector<FlyOut> flyOuts;
    };
    const std::string special = text(3049), grade = text(3255), event = text(3214), buff = text(3050);
    const std::vector<Case> cases = {
        // 0.6 x 45 + 0.6 x 10 = 27 + 6.
        {"grade 3", 3, std::nullopt, 0, {{special, "+10"}, {grade, "+33"}}},
        {"grade 1", 1, std::nullopt, 0, {{special, "+10"}, {grade, "+11"}}},
        {"grade 0", 0, std::nullopt, 0, {{special, "+10"}}},
        {"grade 2 with an event", 2, 0.5f, 0, {{special, "+10"}, {grade, "+22"}, {event, "+22"}, {event, "+55"}}},
        // 55 x 0.15 = 8.25.
        {"landmark buff 15", 0, std::nullopt, 15, {{special, "+10"}, {buff, "+8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eventRate = c.rate;
        if (c.buff > 0)
            landmarkBuff({{W::kBuffGold, static_cast<int16_t>(c.buff)}});
        else
            player()->setLMI(0);
        // Clears the effects of earlier cases, which would otherwise be collected again. The loop
        // runs over a copy of the child list because removing a node changes the list itself.
        for (engine::Node* node : std::vector<engine::Node*>(ctrl->getChildren().begin(), ctrl->getChildren().end()))
            if (node->getTag() == CZQEffectAction::kEffectTag)
                node->removeFromParentAndCleanup(true);
        CZQGuest* guest = seated(kPlainGuest, {10, 10}, CZQGuest::kMotionSitFront);
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(open(guest, order(45, 10), c.grade));
        bill()->fnNPCAction();
        std::vector<FlyOut> got = textFlyOuts();
        std::vector<FlyOut> want = c.flyOuts;
        // The order in which the texts are made is not part of the check. The amount breaks ties
        // because the event caption can appear twice in one case.
        auto less = [](const FlyOut& a, const FlyOut& b) {
            return a.caption != b.caption ? a.caption < b.caption : a.amount < b.amount;
        };
        std::sort(got.begin(), got.end(), less);
        std::sort(want.begin(), want.end(), less);
        EXPECT_EQ(got, want);
        bill()->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
        guest->LeaveCafe();
        ZQBuffData::deleteShareGameBuffData();
    }
}

} // namespace
} // namespace receipttest
