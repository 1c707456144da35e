// The pet's standing, sitting, motion and match states on a fixed clock: what ends each motion
// mode and where the pet goes then, the rest of a sitting pet, the success level of a match and
// what the server's answer to it leaves behind (the success effect only on Result 1, every failure
// clearing the waiting guest, the next match working), and the errand walk's waypoints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PetStatesFixture.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeRequest.h"
#include "guests/GuestsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "petcare/PetcareApi.h"
#include "pets/FS_ChangeMotion.h"
#include "pets/FS_Match.h"
#include "pets/FS_Sit.h"
#include "pets/FS_WalkingMove.h"
#include "player/CSNGObjectInfo.h"

namespace {

using pettest::PetStageTest;

constexpr int kCatA = 101;  // species 1, sub-species 8
constexpr int kCatB = 102;  // species 1, sub-species 6
constexpr int kDogA = 201;  // species 2, sub-species 2

// PetMatchTest derives from this class, so the map set below and the helpers play() and millis()
// serve the matching tests too.
class PetStatesTest : public PetStageTest {
protected:
    void SetUp() override
    {
        PetStageTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would run on a half-built stage.
        if (HasFatalFailure())
            return;
        CZQPathFinder::getInstance()->SetMapData({}, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
    }

    // Plays (motion, mode) as callers do: the event to state 2, then the change.
    static void play(CZQPet* pet, uint16_t motion, int mode)
    {
        // The message has to come first: it carries the motion and the mode, while change() names
        // only the state to enter.
        pet->getStateMachine()->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, mode});
        change(pet, PET_FS_CHANGEMOTION);
    }

    // Milliseconds of frames, rounded down to whole frames.
    void millis(int64_t ms) { frames(static_cast<int>(ms / 25)); }
};

// --- motion modes ----------------------------------------------------------------------------

TEST_F(PetStatesTest, EachMotionModeEndsAsItSaysAndGoesOn)
{
    // The probe reads the length of motion 13 from the loaded pack, so the expected times below
    // are multiples of it instead of numbers that break when the pack changes.
    CZQPet* probe = placePet(kCatA, {5, 5});
    ASSERT_NE(probe, nullptr);
    play(probe, 13, FS_ChangeMotion::kHold);
    const int64_t length = probe->getAniTime();
    // The loop below waits until 50 ms before each end. A length near zero would leave no time in
    // which to see the motion hold.
    ASSERT_GT(length, 100) << "the sample pack gives motion 13 a length";
    probe->removeFromParentAndCleanup(true);

    // One row per mode. When endsAfter is 0 the fields then and motionThen are not read, since
    // both checks sit behind endsAfter.
    struct Case {
        int mode;
        int64_t endsAfter;  // ms; 0 never
        uint16_t then;
        int motionThen;     // -1: not checked
    };
    // With a length of 1000 ms, kPlayOnce ends at 3000 ms, kStopAfterOne at 1000 and kStopToStage
    // at 2000, while the greetings and kWalkAfter end at fixed times whatever the length. Modes 3
    // and 77 behave like kHold and never end.
    const std::vector<Case> cases = {
        {FS_ChangeMotion::kHold, 0, PET_FS_CHANGEMOTION, 13},
        {3, 0, PET_FS_CHANGEMOTION, 13},
        {77, 0, PET_FS_CHANGEMOTION, 13},
        {FS_ChangeMotion::kPlayOnce, 3 * length, PET_FS_STANDBY, -1},
        {FS_ChangeMotion::kGreet, 8000, PET_FS_MOVE, -1},
        {FS_ChangeMotion::kGreetCute, 8000, PET_FS_MOVE, -1},
        {FS_ChangeMotion::kStopAfterOne, length, PET_FS_STOP, 1},
        {FS_ChangeMotion::kStopToStage, 2 * length, PET_FS_STOP, 35},
        {FS_ChangeMotion::kWalkAfter, 4000, PET_FS_MOVE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        play(pet, 13, c.mode);
        ASSERT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
        EXPECT_EQ(pet->getCurMotion(), 13);
        // For kWalkAfter this is 4000 - 50 = 3950 ms, or 158 frames. A mode without an end is
        // watched for 20000 ms, or 800 frames.
        const int64_t holds = c.endsAfter ? c.endsAfter - 50 : 20000;
        millis(holds);
        EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION) << "holds " << holds << " ms";
        EXPECT_EQ(pet->getCurMotion(), 13);
        if (c.endsAfter) {
            // Up to four frames, 100 ms, cover the 50 ms left, the part frame lost by rounding in
            // millis() and a small margin. The loop stops on the first frame with a new state, so
            // the checks see the state the mode led to and not a later one.
            for (int i = 0; i < 4 && stateOf(pet) == PET_FS_CHANGEMOTION; ++i)
                frames(1);
            EXPECT_EQ(stateOf(pet), c.then);
            // Two modes end in PET_FS_STOP, and only the motion tells them apart: kStopAfterOne
            // leaves 1, kStopToStage leaves 35.
            if (c.motionThen >= 0) {
                EXPECT_EQ(pet->getCurMotion(), c.motionThen);
            }
        }
        // Each case starts with a new pet on the same cell, so no timer or motion carries over
        // from the mode before.
        pet->removeFromParentAndCleanup(true);
    }
}

TEST_F(PetStatesTest, AGreetingLetsTheTableGoAndClearsTheCuteOrder)
{
    // The RefPtr holds a reference of its own and the release() gives back the one from new, so
    // the table lives as long as this variable and can still be asked after the pet has let it go.
    engine::RefPtr<CSNGCatInnerTableObj> guestTable(new CSNGCatInnerTableObj());
    guestTable->release();
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    // Everything the end of the greeting has to undo is set by hand first; otherwise the checks
    // below would pass on a pet that never had a table, a lock or an order.
    guestTable->setMatching(true);
    pet->setMatchTable(guestTable.get());
    pet->setSellLock(true);
    pet->setCuteNpcIndex(17);
    play(pet, 14, FS_ChangeMotion::kGreetCute);
    // The greeting lasts 8000 ms; the extra 100 ms are four frames of margin.
    millis(8100);
    EXPECT_EQ(stateOf(pet), PET_FS_MOVE);
    EXPECT_EQ(pet->getMatchTable(), nullptr);
    EXPECT_FALSE(guestTable->getMatching());
    EXPECT_FALSE(pet->getSellLock());
    EXPECT_EQ(pet->getCuteNpcIndex(), 0);
}

TEST_F(PetStatesTest, TheAlbumMotionStopsTheAlbumsPetOnce)
{
    int stops = 0;
    petcareApi().VAZNew_PetCollectionWnd.fnPetAnimationStop.link([&] { ++stops; });
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    play(pet, 13, FS_ChangeMotion::kAlbum);
    // The stop comes about 5000 ms after entry: none at 4950 ms. The 2000 ms that follow show that
    // it is called once and not again on each later frame, although the pet stays in the same
    // state.
    millis(4950);
    EXPECT_EQ(stops, 0);
    millis(2000);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
    // The pet is already in PET_FS_CHANGEMOTION. Entering it again has to restart the five seconds
    // and allow one more stop.
    play(pet, 13, FS_ChangeMotion::kAlbum);
    millis(5100);
    EXPECT_EQ(stops, 2) << "a new entry stops it again";
}

TEST_F(PetStatesTest, TheLoopingModeAlternatesByTheServerClock)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    play(pet, 1, FS_ChangeMotion::kLoop);
    ASSERT_EQ(pet->getCurMotion(), 1);
    const int64_t length = pet->getAniTime();
    // A reference, so that each write below moves the very clock the mode reads. The two frames
    // after each write give the state a chance to notice it.
    auto& clockSeconds = CZQTimer::getShareLocalizaion()->ServerTime;
    const uint32_t start = clockSeconds;
    // Milliseconds rounded up to whole seconds: 1500 becomes (1500 + 999) / 1000 = 2, and 2000
    // stays 2. The switch needs more than that wait, so at start + 2 the pet still stands and at
    // start + 3 it plays.
    const auto standWait = static_cast<uint32_t>((length + 999) / 1000);
    clockSeconds = start + standWait;
    frames(2);
    EXPECT_EQ(pet->getCurMotion(), 1) << "not past the standing length yet";
    clockSeconds = start + standWait + 1;
    frames(2);
    EXPECT_EQ(pet->getCurMotion(), 13) << "sub-species 8 plays 13";
    const int64_t playLength = pet->getAniTime();
    // The playing phase lasts two lengths: 1500 ms gives (3000 + 999) / 1000 = 3 seconds. The
    // second + 1 in the next line again steps past the wait, counted from the moment of the
    // switch.
    const auto playWait = static_cast<uint32_t>((playLength * 2 + 999) / 1000);
    clockSeconds = start + standWait + 1 + playWait + 1;
    frames(2);
    EXPECT_EQ(pet->getCurMotion(), 1) << "back to standing, twice the play length later";
    EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION) << "it never ends by itself";
    // A server clock set back does not count as time passed.
    clockSeconds = start;
    // The clock now lies before the last switch. As uint32_t the difference would wrap to a huge
    // number and look like a long wait, which would start motion 13 at once.
    frames(2);
    EXPECT_EQ(pet->getCurMotion(), 1);
}

TEST_F(PetStatesTest, ASittingPetPlaysAnIdleMotionReturnsToItsPoseAndStandsUp)
{
    CZQPet* pet = placePet(kCatA, {5, 5});  // InterbalTime 8 s, StayTime 10 s
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_SIT);
    ASSERT_EQ(stateOf(pet), PET_FS_SIT);
    const uint16_t pose = pet->getCurMotion();
    // The pose and the idle motion both belong to PET_FS_SIT, so the state id cannot tell them
    // apart; the state object itself has to be asked.
    auto* sit = dynamic_cast<FS_Sit*>(pet->getStateMachine()->getState(PET_FS_SIT));
    ASSERT_NE(sit, nullptr);
    millis(7900);
    EXPECT_FALSE(sit->playingRandom()) << "not before InterbalTime";
    EXPECT_EQ(pet->getCurMotion(), pose);
    // At most 400 frames, 10 s, so a pet that never plays an idle motion fails the assertion below
    // instead of hanging the test. Stopping on the first frame leaves the whole idle motion still
    // to come.
    for (int i = 0; i < 400 && !sit->playingRandom(); ++i)
        frames(1);
    ASSERT_TRUE(sit->playingRandom());
    ASSERT_EQ(stateOf(pet), PET_FS_SIT);
    const uint16_t idle = pet->getCurMotion();
    EXPECT_NE(idle, pose);
    // getAniTime() now gives the length of the idle motion, because that is the current one.
    millis(pet->getAniTime() + 100);
    // The idle motion starts at 8 s or later, so StayTime may run out while it plays. The pose is
    // checked only if the pet still sits.
    if (stateOf(pet) == PET_FS_SIT) {
        EXPECT_EQ(pet->getCurMotion(), pose) << "one idle motion, then the pose again";
    }
    // Again a bounded wait, of 800 frames or 20 s, well beyond the longest stay.
    for (int i = 0; i < 800 && stateOf(pet) == PET_FS_SIT; ++i)
        frames(1);
    EXPECT_NE(stateOf(pet), PET_FS_SIT) << "StayTime + at most 2 s";
}

// --- matching ----------------------------------------------------------------------------------

TEST(PetMatchLevel, SpeciesThenSubSpeciesThenGrade)
{
    // The first three numbers describe the pet, the next three what the guest wants, and the last
    // is the expected level.
    struct Case {
        int species, sub, kind, wantSpecies, wantSub, wantGrade, level;
    };
    // The tests run in order, and a later match counts for nothing once an earlier one fails. The
    // last row agrees on sub-species 2 and grade 2 but still gives 0, because the species differs;
    // the second row agrees on the grade and stays at 1 for its sub-species.
    for (const Case& c : {
             Case{1, 8, 101, 2, 8, 1, 0},  // another species: no match
             Case{1, 8, 101, 1, 6, 1, 1},  // the species only
             Case{1, 8, 101, 1, 8, 2, 2},  // and the sub-species
             Case{1, 8, 101, 1, 8, 1, 3},  // and the grade: (101 - 1) % 3 = 1
             Case{1, 6, 102, 1, 6, 2, 3},  // (102 - 1) % 3 = 2
             Case{2, 2, 201, 2, 2, 2, 3},  // (201 - 1) % 3 = 2
             Case{2, 2, 201, 2, 2, 0, 2},
             Case{2, 2, 201, 1, 2, 2, 0},
         }) {
        EXPECT_EQ(FS_Match::successLevel(c.species, c.sub, c.kind, c.wantSpecies, c.wantSub, c.wantGrade), c.level)
            << c.kind << " wanting " << c.wantSpecies << "/" << c.wantSub << "/" << c.wantGrade;
    }
}

// The guest here is a plain node. What the match state asks about it is answered from the members
// want, vip and waiting through the linked hooks, so a test sets up a guest by changing those
// members.
class PetMatchTest : public PetStatesTest {
protected:
    void SetUp() override
    {
        PetStatesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::serveGame(server));
        // The Java side in place before is kept in previousJava, and TearDown hands it back.
        testsupport::installConnectedJavaSide(previousJava);
        guest = engine::Node::create();
        // create() hands out a node the test does not own; the retain keeps it alive across
        // frames, and TearDown gives it back.
        guest->retain();
        auto& mgr = guestsApi().CZQGuestMgr;
        mgr.getmatchGuest.link([this] { return waiting; });
        // The state clears the guest through this hook, so a guest let go shows up as waiting
        // being null.
        mgr.setmatchGuest.link([this](engine::Node* g) { waiting = g; });
        auto& g = guestsApi().CZQGuest;
        g.getReqPetMatchSpecies.link([this](engine::Node*) { return want[0]; });
        g.getReqPetMatchSubspecies.link([this](engine::Node*) { return want[1]; });
        g.getReqPetMatchGrade.link([this](engine::Node*) { return want[2]; });
        g.getpetMatchVIP.link([this](engine::Node*) { return vip; });
        // Only the state and the code are kept. The tests below expect {6, 2} after a success and
        // {6, 3} after a failure.
        g.sendMsg.link([this](engine::Node*, int state, int code, int) { guestEvents.push_back({state, code}); });
    }

    void TearDown() override
    {
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        // Null when SetUp returned before the guest was created, as TearDown runs even then.
        if (guest)
            guest->release();
        PetStatesTest::TearDown();
    }

    // The match effect sprites on the pet (scripts of SetMatchEffect).
    static int effects(const CZQPet* pet, const char* script)
    {
        int n = 0;
        for (engine::Node* child : pet->getChildren()) {
            // Children that are not sprites give null and are skipped, as are sprites without
            // sprite info. Only direct children are looked at.
            auto* sprite = dynamic_cast<CZQBaseSprite*>(child);
            if (sprite && sprite->getSpriteInfo() && sprite->getSpriteInfo()->scriptName == script)
                ++n;
        }
        return n;
    }

    // A guest waits; the pet comes to it.
    void meet(CZQPet* pet)
    {
        // The guest must be waiting before the pet enters the state, since the state finds it
        // through getmatchGuest.
        waiting = guest;
        change(pet, PET_FS_MATCH);
        frames(1);
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    engine::Node* guest = nullptr;
    engine::Node* waiting = nullptr;
    // Species, sub-species and grade. The default fits kCatA in all three, which makes level 3;
    // tests change single entries to lower it.
    int want[3] = {1, 8, 1};
    bool vip = false;
    std::vector<std::pair<int, int>> guestEvents;
};

TEST_F(PetMatchTest, OnlyAConfirmedMatchPlaysTheSuccessEffect)
{
    struct Reply {
        const char* name;
        std::optional<std::string> answer;  // none: the transfer is dropped
        bool effect;
    };
    const std::vector<Reply> replies = {
        {"done", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>", true},
        {"refused", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"negative", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"dropped", std::nullopt, false},
    };
    // Requests pile up in the server over all rows, so the count must rise by exactly one per
    // match, the dropped transfer included.
    std::size_t sent = 0;
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.name);
        // Removes a fault left by an earlier row.
        server.clearFaults();
        if (r.answer)
            server.setAnswer("cafe/matching_guest", *r.answer);
        else
            server.setFault("cafe/matching_guest", testserver::Fault::closedWithoutAnswer());
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        // Both flags are set in every row, so their clearing is shown for failed answers too, not
        // just for Result 1.
        pet->setSellLock(true);
        pet->setWaitNPC(true);
        guestEvents.clear();
        // Emptied so that the log text checked below can only come from this match.
        CZQOrvaneLog::instance().setAddInfo("");
        meet(pet);

        const auto requests = server.requestsFor("cafe/matching_guest");
        ASSERT_EQ(requests.size(), ++sent);
        // After the cafe id comes 2 for an ordinary guest, or 3 for a VIP as the end of this test
        // shows, then the success level, and after # the kind of the pet.
        EXPECT_EQ(requests.back().P, std::to_string(cafereq::playerCafeId()) + ",2,3#101");
        EXPECT_EQ(effects(pet, "pet_match_effect04.spr"), r.effect ? 1 : 0);
        EXPECT_EQ(waiting, nullptr) << "the guest no longer waits";
        EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION) << "the success motion plays all the same";
        EXPECT_TRUE(pet->getCurMotion() == 13 || pet->getCurMotion() == 15) << pet->getCurMotion();
        EXPECT_FALSE(pet->getSellLock());
        EXPECT_FALSE(pet->getWaitNPC());
        // The guest gets the same event in all four rows: it depends on the match level, not on
        // the server's answer.
        EXPECT_EQ(guestEvents, (std::vector<std::pair<int, int>>{{6, 2}}));
        EXPECT_EQ(CZQOrvaneLog::instance().getAddInfo(), "\"Count,SuccLv3,K101\"");
        pet->removeFromParentAndCleanup(true);
    }

    // After the failures the next match goes through.
    server.clearFaults();
    server.setAnswer("cafe/matching_guest", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    vip = true;
    // Kind 101 has grade (101 - 1) % 3 = 1, so wanting grade 0 leaves species and sub-species and
    // lowers the level from 3 to 2.
    want[2] = 0;
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    meet(pet);
    const auto requests = server.requestsFor("cafe/matching_guest");
    ASSERT_EQ(requests.size(), sent + 1);
    EXPECT_EQ(requests.back().P, std::to_string(cafereq::playerCafeId()) + ",3,2#101") << "a VIP guest, level 2";
    EXPECT_EQ(effects(pet, "pet_match_effect05.spr"), 1) << "the VIP effect";
}

TEST_F(PetMatchTest, AnotherSpeciesFailsOnceAndWalksOffAfterTwoSeconds)
{
    // The pet is of species 1, so the level is 0 although sub-species and grade still fit.
    want[0] = 2;
    int closed = 0;
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    // These hooks pretend that the care popup is open on this very pet. The failed match then has
    // to close it, with show false and exactly once.
    petcareApi().CSNGCarepopupWnd.isVisible.link([] { return true; });
    petcareApi().CSNGCarepopupWnd.getSelPet.link([pet] { return pet; });
    petcareApi().CSNGCarepopupWnd.setShowTouchCare.link([&](bool show, engine::Node* p) {
        EXPECT_FALSE(show);
        EXPECT_EQ(p, pet);
        ++closed;
    });
    meet(pet);
    EXPECT_TRUE(server.requestsFor("cafe/matching_guest").empty()) << "a failed match sends nothing";
    EXPECT_EQ(effects(pet, "pet_match_effect02.spr"), 1) << "the failure effect";
    EXPECT_EQ(guestEvents, (std::vector<std::pair<int, int>>{{6, 3}}));
    EXPECT_EQ(waiting, nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(stateOf(pet), PET_FS_MATCH);
    // Another waiting guest within the two seconds is not failed again.
    waiting = guest;
    // With the one frame in meet() this makes 1925 ms, still inside the two seconds; the 200 ms
    // further down bring it to 2125.
    millis(1900);
    EXPECT_EQ(guestEvents.size(), 1u);
    EXPECT_EQ(stateOf(pet), PET_FS_MATCH);
    millis(200);
    EXPECT_EQ(stateOf(pet), PET_FS_MOVE);
}

// --- the errand walk ---------------------------------------------------------------------------

TEST(ErrandWaypoints, TheWalkOutsideTurnsByLevelAndWhereItCameFrom)
{
    const engine::Point door{1, 9};  // home is (1, 11)
    // Where the walk turns depends on the cell it stands on and the cell it came from, so most
    // corners appear twice, once for each direction.
    struct Case {
        engine::Point current, previous, waypoint;
        int level;
        engine::Point next;
        bool bubble, hide, show, home, doorCloses;
    };
    // At (12, -7), coming from (12, -6) leads on to (-6, -7), while coming from (11, -7) leads
    // home to (1, 11). At (-6, -7) level 5 goes on and level 4 turns back with the errand bubble.
    // On a cell that is no turning point the waypoint comes back unchanged, as in the last row.
    const std::vector<Case> cases = {
        {{12, -7}, {12, -6}, {12, -7}, 5, {-6, -7}, false, false, false, false, false},  // coming out
        {{12, -7}, {11, -7}, {12, -7}, 5, {1, 11}, false, false, false, false, false},   // going home
        {{-6, -7}, {-5, -7}, {-6, -7}, 5, {-6, -27}, false, false, false, false, false},
        {{-6, -7}, {-6, -8}, {-6, -7}, 5, {12, -7}, false, false, false, false, false},
        {{-6, -7}, {-5, -7}, {-6, -7}, 4, {12, -7}, true, false, false, false, false},  // a young cafe turns back
        {{-6, -7}, {-5, -7}, {-6, -7}, 1, {12, -7}, true, false, false, false, false},
        {{-6, -27}, {-6, -26}, {-6, -27}, 5, {4, -27}, false, false, false, false, false},
        {{-6, -27}, {-5, -27}, {-6, -27}, 5, {-6, -7}, false, false, false, false, false},
        {{4, -27}, {3, -27}, {4, -27}, 5, {4, -29}, false, false, false, false, false},
        {{4, -27}, {4, -28}, {4, -27}, 5, {-6, -27}, false, false, false, false, false},
        {{4, -29}, {4, -28}, {4, -29}, 5, {29, -70}, false, true, false, false, false},  // out of sight
        {{4, -29}, {4, -30}, {4, -29}, 5, {4, -27}, false, false, true, false, false},   // back in sight
        {{4, -50}, {4, -49}, {4, -50}, 5, {4, -29}, true, false, false, false, false},
        {{29, -70}, {28, -70}, {29, -70}, 5, {-6, -27}, true, false, false, false, false},
        {{0, 6}, {0, 5}, {1, 11}, 5, {1, 11}, false, false, false, false, true},  // at the door on the way in
        {{0, 6}, {0, 7}, {12, -7}, 5, {12, -7}, false, false, false, false, false},
        {{1, 11}, {1, 10}, {1, 11}, 5, {1, 11}, false, false, false, true, false},
        {{5, 3}, {5, 2}, {1, 11}, 5, {1, 11}, false, false, false, false, false},  // on the way
    };
    for (const Case& c : cases) {
        const auto t = FS_WalkingMove::nextWaypoint(c.current, c.previous, c.waypoint, c.level, door);
        // The label names the row in a failure message; the casts to int keep decimals out of it.
        const std::string at = std::to_string(int(c.current.x)) + "," + std::to_string(int(c.current.y)) + " from " +
                               std::to_string(int(c.previous.x)) + "," + std::to_string(int(c.previous.y)) +
                               " level " + std::to_string(c.level);
        // All five flags are compared in every row, so a row also proves which of them must stay
        // false.
        EXPECT_EQ(t.waypoint, c.next) << at;
        EXPECT_EQ(t.errandBubble, c.bubble) << at;
        EXPECT_EQ(t.hide, c.hide) << at;
        EXPECT_EQ(t.show, c.show) << at;
        EXPECT_EQ(t.home, c.home) << at;
        EXPECT_EQ(t.doorCloses, c.doorCloses) << at;
    }
}

} // namespace
