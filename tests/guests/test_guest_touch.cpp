// Touching a guest: the body test on the shirt's hit rectangle and what it opens, the icon tests,
// and the two pet matches sent to the local game server from the icons.
#include "GuestActorFixture.h"

#include <optional>

#include "engine/platform/JavaSide.h"
#include "net/CZQOrvaneLog.h"
#include "pets/PetStates.h"
#include "player/PlayerServices.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"

using namespace guesttest;

namespace {

// Records what a touch opens: SetUp links the order window's call to the opened list and the quest
// lookup to the quest field. A test sets quest, touches the guest, then compares opened with the
// calls it expects.
class GuestTouch : public GuestActorTest {
protected:
    void SetUp() override
    {
        GuestActorTest::SetUp();
        // The last flag of the call is ignored. Calls are appended rather than overwritten, so a
        // touch that opened the window twice would fail the comparison with a one-entry list.
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder.link(
            [this](bool show, int index, bool special, bool) { opened.push_back({show, index, special}); });
        // The lambda reads the field when it is called, so a test changes the running quest by
        // plain assignment, without linking again.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return quest; });
    }

    // The shirt's hit rectangle of the frame shown, placed as the body test places it: centred on
    // the guest's origin in x, down from the part's height in y. Its centre.
    static engine::Point shirtCentre(const CZQGuest* g)
    {
        // The result depends on the motion, frame and position of the moment, so place the guest
        // before calling this. A missing shirt is reported with EXPECT, as ASSERT cannot be used
        // in a function that returns a value.
        CZQBaseSprite* shirt = g->getPartSprite(g->getCurMotion(), kShirt);
        EXPECT_NE(shirt, nullptr);
        if (!shirt)
            return {};
        const auto& frames = shirt->getAniFrames();
        EXPECT_LT(shirt->getCurFrame(), frames.size());
        const engine::Rect r = frames[shirt->getCurFrame()]->hitRects().at(0);
        const engine::Point origin = g->boundingBox().origin;
        const float ph = shirt->boundingBox().size.height;
        // The part's height is counted up from the origin and the rectangle is measured down from
        // there. With origin y 100, height 80 and a rectangle at y 10 of height 20, its lower edge
        // is 100 + 80 - 30 = 150 and its centre 160.
        return {origin.x, origin.y + ph - (r.origin.y + r.size.height) + r.size.height / 2};
    }

    struct Opened {
        bool show;
        int index;
        bool special;
        // Lets EXPECT_EQ compare whole lists, so the number, order and arguments of the calls are
        // checked together.
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;
    int quest = 0;
};

TEST_F(GuestTouch, TheShirtRectangleTakesTheTouchAndOpensTheOrder)
{
    struct Case {
        const char* name;
        uint8_t index;
        bool visible;
        uint8_t errand;
        int quest;
        bool special;  // the special-order mark shows
        bool taken;
        bool opens;
    };
    // Taken and opens are separate results: under quest 33 a walking guest still takes the touch
    // but opens nothing, while the same guest seated or eating opens its order. A hidden guest and
    // one with index 0 do not take it at all.
    const std::vector<Case> cases = {
        {"a list guest", 3, true, GUEST_TO_CHAIR, 0, false, true, true},
        {"its special order", 3, true, GUEST_SEATED, 0, true, true, true},
        {"quest 33 walking", 3, true, GUEST_TO_CHAIR, 33, false, true, false},
        {"quest 33 seated", 3, true, GUEST_SEATED, 33, false, true, true},
        {"quest 33 eating", 3, true, GUEST_EATING, 33, false, true, true},
        {"hidden", 3, false, GUEST_SEATED, 0, false, false, false},
        {"no list guest", 0, true, GUEST_SEATED, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases, so entries of the case before would otherwise be
        // counted here.
        opened.clear();
        quest = c.quest;
        CZQGuest* g = guest(kGuest1, c.index);
        g->setPosition(200, 100);
        g->setVisible(c.visible);
        g->setState(c.errand);
        // The visibility of this mark is what the order window should receive as its special flag.
        g->getSpecialOrderEff()->setVisible(c.special);
        const engine::Point hit = shirtCentre(g);
        EXPECT_EQ(g->IsTouch(hit), c.taken);
        const std::vector<Opened> expected =
            c.opens ? std::vector<Opened>{{true, c.index, c.special}} : std::vector<Opened>{};
        EXPECT_EQ(opened, expected);
        EXPECT_FALSE(g->IsTouch({hit.x + 200, hit.y})) << "beside the guest";
        EXPECT_FALSE(g->IsTouch({hit.x, hit.y + 300})) << "above the guest";
    }

    // The manager NPC and a special NPC take the touch without opening anything.
    opened.clear();
    // Index 0 again, as in the last table row, but this guest is made as the manager and so does
    // take the touch.
    CZQGuest* manager = guest(kGuest2, 0, true);
    manager->setPosition(50, 50);
    EXPECT_TRUE(manager->IsTouch(shirtCentre(manager)));
    // The pointer holds its own reference, so the one that came with new is given up; otherwise
    // the guest would never be freed.
    engine::RefPtr<CZQGuest> grandfather(new CZQGuest());
    grandfather->release();
    for (const auto& [part, look] : kGuest2)
        grandfather->SetLooks(part, look);
    // A non-zero index, so the empty opened list below cannot be put down to index 0.
    grandfather->setGuestIndex(5);
    grandfather->CreateGrandFar(CZQGuest::kMotionStandFront);
    EXPECT_TRUE(grandfather->IsTouch(shirtCentre(grandfather.get())));
    EXPECT_TRUE(opened.empty());
    grandfather->cleanup();
}

TEST_F(GuestTouch, IconsAnswerByKind)
{
    CZQGuest* g = guest(kGuest1);
    g->setPosition(100, 100);
    // Icon positions are relative to the guest, so the guest's own position is added to get the
    // touch point.
    const auto at = [g](const engine::Node* icon) { return g->getPosition() + icon->getPosition(); };
    const engine::Point exclam = at(g->getMatchGuestIcon());
    EXPECT_EQ(g->IsTouchIcon(exclam), 0) << "a hidden icon takes nothing";
    g->getMatchGuestIcon()->setVisible(true);
    EXPECT_EQ(g->IsTouchIcon(exclam), 1);
    EXPECT_EQ(g->IsTouchIcon({exclam.x + 500, exclam.y}), 0);
    // Hidden again so that the answers below can come from the heart alone.
    g->getMatchGuestIcon()->setVisible(false);

    // The heart needs a chair with a table that is not matching yet; without a pet nothing is sent.
    g->getMatchCompleteIcon()->setVisible(true);
    const engine::Point heart = at(g->getMatchCompleteIcon());
    EXPECT_EQ(g->IsTouchIcon(heart), 0) << "no chair";
    CSNGCatInnerChairObj* seat = chair();
    g->setSitChair(seat);
    EXPECT_EQ(g->IsTouchIcon(heart), 0) << "a chair without a table";
    CSNGCatInnerTableObj* desk = table();
    seat->setdependencyTable(desk);
    // The answer names the icon touched, not the outcome: it is 2 here even though no match is
    // made.
    EXPECT_EQ(g->IsTouchIcon(heart), 2);
    EXPECT_TRUE(g->getMatchCompleteIcon()->isVisible()) << "no pet: no match";
    desk->setMatching(true);
    EXPECT_EQ(g->IsTouchIcon(heart), 0) << "the table matches already";
}

// Adds a local game server to the touch fixture, so that a touched icon sends a real request whose
// answer the test chooses beforehand through answer().
class GuestMatch : public GuestTouch {
protected:
    void SetUp() override
    {
        GuestTouch::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::serveGame(server));
        // The Java side in place before is kept in previousJava, and TearDown puts it back.
        testsupport::installConnectedJavaSide(previousJava);
        // The log is a singleton, so its text outlives a test; it is emptied here and again in
        // TearDown.
        CZQOrvaneLog::instance().setAddInfo("");
    }
    void TearDown() override
    {
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CZQOrvaneLog::instance().setAddInfo("");
        GuestTouch::TearDown();
    }

    // How the server answers the next match; none: it drops the connection unanswered.
    void answer(std::optional<std::string> result)
    {
        // A fault set for an earlier reply must not still drop the connection when this one should
        // be answered.
        server.clearFaults();
        if (result)
            server.setAnswer("cafe/matching_guest", "<RSLT Result=\"" + *result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        else
            server.setFault("cafe/matching_guest", testserver::Fault::closedWithoutAnswer());
    }

    struct Reply {
        const char* name;
        std::optional<std::string> result;
        bool done;
    };
    // Just the result 1 counts as done. A refusal, a negative result and a lost connection must
    // all leave the guest and pet as they were.
    const std::vector<Reply> replies = {
        {"done", "1", true}, {"refused", "0", false}, {"negative", "-1", false}, {"dropped", std::nullopt, false}};

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
};

TEST_F(GuestMatch, TheTableMatchMovesThePetOnlyWhenTheServerTakesIt)
{
    // The server's request list grows over the whole loop, so the expected size goes up by one per
    // reply, the dropped one included.
    std::size_t sent = 0;
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.name);
        answer(r.result);
        CZQGuest* g = guest(kGuest1, 3);
        g->setPosition(100, 100);
        g->setState(GUEST_SEATED);
        CSNGCatInnerChairObj* seat = chair();
        CSNGCatInnerTableObj* desk = table({4, 6});
        // Set apart from the pet's (10, 10), so a pet that moved can be told from one that stayed.
        desk->setPosition(300, 200);
        seat->setdependencyTable(desk);
        g->setSitChair(seat);
        CZQPet* p = pet(101, 1);
        p->setPosition(10, 10);
        g->setmatchPet(p);
        g->getMatchCompleteIcon()->setVisible(true);

        // The heart answers 2 for refused and dropped matches as well; success shows only in the
        // state checked below.
        EXPECT_EQ(g->IsTouchIcon(g->getPosition() + g->getMatchCompleteIcon()->getPosition()), 2);
        const auto requests = server.requestsFor("cafe/matching_guest");
        ASSERT_EQ(requests.size(), ++sent);
        // The request ends with the pet's number after the hash sign. The first number after the
        // cafe id is 0 here and 1 in the snack match.
        EXPECT_EQ(requests.back().P, std::to_string(playersvc::cafeId()) + ",0,0#101");
        EXPECT_EQ(g->getMatchCompleteIcon()->isVisible(), !r.done) << "a failed match leaves the heart to try again";
        EXPECT_EQ(desk->getMatching(), r.done);
        EXPECT_EQ(p->getSellLock(), r.done);
        EXPECT_EQ(g->getmatchPet(), r.done ? nullptr : p);
        // The table stands at (300, 200), so the matched pet lands 30 above it.
        EXPECT_EQ(p->getPosition(), r.done ? engine::Point(300, 230) : engine::Point(10, 10)) << "a level-1 pet sits higher";
        EXPECT_EQ(p->getPetInfo()->getMapPos(), r.done ? engine::Point(4, 6) : engine::Point());
        EXPECT_EQ(p->getMatchTable(), r.done ? desk : nullptr);
        EXPECT_EQ(p->getStateMachine()->getCurrentId(), r.done ? PET_FS_CHANGEMOTION : PET_FS_STANDBY);
        EXPECT_EQ(CZQOrvaneLog::instance().getAddInfo(), r.done ? "\"Table,K101\"" : "");
        CZQOrvaneLog::instance().setAddInfo("");
    }
}

TEST_F(GuestMatch, TheSnackMatchHidesTheSnackIconOnlyWhenTheServerTakesIt)
{
    std::size_t sent = 0;
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.name);
        answer(r.result);
        CZQGuest* g = guest(kGuest2, 2);
        g->setPosition(100, 100);
        g->setType(GUEST_KIND_SNACK);
        g->setmatchPet(pet(201));
        g->getMatchCompleteIcon2()->setVisible(true);
        // Stands in for the quest marker: HaveIndicate is true before the touch and must turn
        // false once the match is taken.
        g->addChild(engine::Node::create(), 0, CZQGuest::kTagIndicator);

        EXPECT_EQ(g->IsTouchIcon(g->getPosition() + g->getMatchCompleteIcon2()->getPosition()), 3);
        const auto requests = server.requestsFor("cafe/matching_guest");
        ASSERT_EQ(requests.size(), ++sent);
        EXPECT_EQ(requests.back().P, std::to_string(playersvc::cafeId()) + ",1,0#201");
        EXPECT_EQ(g->getMatchCompleteIcon2()->isVisible(), !r.done);
        EXPECT_EQ(g->HaveIndicate(), !r.done) << "the quest marker goes with a match";
        EXPECT_EQ(CZQOrvaneLog::instance().getAddInfo(), r.done ? "\"PetBox,K201\"" : "");
        CZQOrvaneLog::instance().setAddInfo("");
    }

    // Without a pet nothing is sent and the icon stays.
    CZQGuest* g = guest(kGuest2, 2);
    g->getMatchCompleteIcon2()->setVisible(true);
    EXPECT_EQ(g->IsTouchIcon(g->getPosition() + g->getMatchCompleteIcon2()->getPosition()), 3);
    // Still the four requests of the loop: the touch is answered with 3, but without a pet none is
    // added.
    EXPECT_EQ(server.requestsFor("cafe/matching_guest").size(), sent);
    EXPECT_TRUE(g->getMatchCompleteIcon2()->isVisible());
}

TEST_F(GuestTouch, TheSparkGoesToTheParentAndTheBoneEndsInASpark)
{
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    CZQGuest* g = guest(kGuest1);
    // The effects are added to the guest's parent, so the guest needs one before any of them is
    // started.
    parent->addChild(g);
    g->SetSparkEffect({40, 60});
    engine::Node* spark = parent->getChildByTag(CZQGuest::kTagSpark);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getPosition(), engine::Point(40, 60));

    // Ending an effect with a datum leaves a spark where it was; without one only removes it.
    engine::Node* done = engine::Node::create();
    done->setPosition(7, 8);
    parent->addChild(done);
    static int datum = 1;
    const std::size_t before = parent->getChildrenCount();
    g->EndEffect(done, &datum);
    EXPECT_EQ(done->getParent(), nullptr);
    // The finished node goes and a spark comes: with 3 children before, 3 - 1 + 1 is 3 again. The
    // plain node below was added after the count, so its removal also gives the same number.
    EXPECT_EQ(parent->getChildrenCount(), before) << "one spark in its place";
    engine::Node* plain = engine::Node::create();
    parent->addChild(plain);
    g->EndEffect(plain, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), before);

    // The bone effect is started with a match pet set; it is cleared again before the nodes are
    // taken down.
    g->setmatchPet(pet());
    g->SetBoneFlyEffect(g);
    EXPECT_EQ(parent->getChildrenCount(), before + 1) << "the bone flies on the guest's parent";
    g->setmatchPet(nullptr);
    parent->removeAllChildrenWithCleanup(true);
}

} // namespace
