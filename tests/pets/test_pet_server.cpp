// A pet's own server requests over the local game server: placing a new pet (its parameters, the
// re-filing under the server's index, refusals and failures that undo the placing), selling,
// caring with its rewards and level changes, sleeping and waking, dyeing, and the requests whose
// answers only pass the central check. Every road out of a gauge-started request takes the gauge
// down, so the pet can be tapped again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetServerFixture.h"
#include "data/CZQObjectData.h"
#include "data/EffectFixture.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelAtlas.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGUser.h"
#include "player/PetCollection.h"
#include "player/PlayerApi.h"
#include "ui/ZQSeverLodingBar.h"

namespace {

using pettest::kCatA;
using pettest::kCatB;
using pettest::rslt;
using testserver::Fault;

// The tile that filedPet places its pets on. It comes back as the "6,9" in the expected care and
// create requests, so changing it means changing those strings too.
constexpr engine::Point kTile{6, 9};

// Adds to the base fixture what a placed pet needs: a stage where the fly-out signs can be read, a
// pet manager that the view knows, and a hook that records calls to the naming window. The tests
// drive a pet method, wait with answeredNext, then read the pet, the manager and the recorded
// gates, boxes and signs.
class PetServerOpsTest : public pettest::PetServerTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base SetUp only returns from that function, so the check
        // that follows is needed to keep the lines below from using a scene or view that was not
        // made.
        PetServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // Built on the scene, so it has to come after the base SetUp and go before the base
        // TearDown.
        stage = std::make_unique<effecttest::EffectStage>(scene);
        // The wait gauge's sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        // The manager is built on the view and then handed to it. TearDown takes that link back
        // before letting the manager go.
        mgr = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(mgr);
        // The lambda captures this fixture, so the link must not outlive it; TearDown unlinks it.
        // Only the pet and the looks are kept, the flag and the info pointer are ignored.
        petcareApi().CSNGPetNameingWnd.setShow.link(
            [this](engine::Node* pet, const std::string& looks, bool, HotelPetInfo*) { named.push_back({pet, looks}); });
    }
    void TearDown() override
    {
        // googletest runs TearDown even when SetUp failed fatally, which is why the view is tested
        // for null below. Hooks go first, then the view's pointer to the manager, then the manager
        // and the stage, and the base fixture last because the others were built on it.
        petcareApi().CSNGPetNameingWnd.setShow.unlink();
        // PetDyeTest links this one. Unlinking here runs for the other tests of the fixture as
        // well.
        playerApi().UserData.getCash.unlink();
        if (view)
            view->setPetMgr(nullptr);
        mgr.reset();
        stage.reset();
        PetServerTest::TearDown();
    }

    // A pet of the map, filed in the manager under its index.
    CZQPet* filedPet(int kind = kCatA, int index = 301)
    {
        // Can return null. Fatal assertions work only in functions returning void, so the check is
        // left to the caller, and each test asserts the result before using the pet.
        CZQPet* pet = placePet(kind, kTile, index);
        if (pet)
            mgr->AddObject(pet);
        return pet;
    }
    static void startGauge(CZQPet* pet, int kind)
    {
        // The tests pass kind 6 for caring, 8 for placing and 9 for selling. A failed assertion
        // here ends only this helper, not the calling test, but the test is still marked as
        // failed.
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(static_cast<uint8_t>(kind), pet, nullptr, false);
        ASSERT_TRUE(pet->getChildByTag(CZQPet::kTagWaitGauge1) && pet->getChildByTag(CZQPet::kTagWaitGauge2) &&
                    pet->getChildByTag(CZQPet::kTagWaitGauge3))
            << "the gauge must be up for its removal to mean anything";
    }
    // Held in the stop state, which only an outside change leaves: an answer that puts the pet
    // back to standby shows as a pet no longer stopped, whatever standby went on to do.
    static void hold(CZQPet* pet) { change(pet, PET_FS_STOP); }
    // Meaningful only after hold(): a pet that was never stopped would count as released from the
    // start.
    static bool released(const CZQPet* pet) { return stateOf(pet) != PET_FS_STOP; }
    // True while any one of the three pieces is left, whereas startGauge demands all three.
    // Expecting false therefore means that the whole gauge is gone, not just part of it.
    static bool gaugePieces(const CZQPet* pet)
    {
        return pet->getChildByTag(CZQPet::kTagWaitGauge1) || pet->getChildByTag(CZQPet::kTagWaitGauge2) ||
               pet->getChildByTag(CZQPet::kTagWaitGauge3);
    }
    // A scripted answer, or a dropped transfer for null.
    void next(const std::string& key, const char* answer)
    {
        if (answer)
            server.queueAnswer(key, answer);
        else
            server.setFault(key, Fault::closedWithoutAnswer());
    }
    // The amounts of the fly-out signs now on the controller's layer.
    std::vector<std::string> signs() const
    {
        // Looks only at the direct children of the stage's nodes and keeps those that are number
        // labels. Tests compare the whole list with a single entry, so a missing sign and a second
        // sign both fail.
        std::vector<std::string> out;
        for (engine::Node* n : stage->nodes())
            for (engine::Node* c : n->getChildren())
                if (auto* label = dynamic_cast<engine::LabelAtlas*>(c))
                    out.push_back(label->getString());
        return out;
    }
    // Needed between the cases of one test, since a sign still on the layer would be read again by
    // signs() in the next case.
    void clearSigns()
    {
        for (engine::Node* n : stage->nodes())
            n->removeFromParentAndCleanup(true);
    }
    void pressBox()
    {
        // Fails the test, instead of calling through a null target, when no box with a button has
        // been recorded.
        ASSERT_NE(boxTarget, nullptr);
        ASSERT_NE(boxButton, nullptr);
        // Runs the recorded button callback through an action, executed at once, with no sender
        // and no data.
        engine::CallFuncND::create(boxTarget, boxButton, nullptr)->execute();
    }

    // Declared as pointers so that TearDown can choose the order in which stage and manager are
    // destroyed.
    std::unique_ptr<effecttest::EffectStage> stage;
    std::shared_ptr<CZQPetMgr> mgr;
    // One entry per call of the naming window, in call order: the pet and the looks it was opened
    // with.
    std::vector<std::pair<engine::Node*, std::string>> named;
};

// --- caring --------------------------------------------------------------------------------

TEST_F(PetServerOpsTest, EveryCareAnswerTakesTheGaugeDownAndTheNextCareWorks)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    const std::string key = "pet/care_pet";
    // The clock value expected in the start time after a care that was taken. Comparing with the
    // served value keeps the test independent of the machine's own time.
    const int32_t now = static_cast<int32_t>(testsupport::kServedClock);
    const std::string quitBox = box(12177, 12178);
    struct Case {
        const char* name;
        std::string answer;       // empty: the fault
        std::optional<Fault> fault;
        int actionState;          // before the answer 1 (an ordinary care) or 7
        // The state expected after the answer. The expected duration time is not listed, as it
        // follows from the start time.
        int expectedAction, expectedSub;
        int32_t expectedStart;
        bool quitting;
    };
    // Traced through: a success with CareKind 2 makes the action state 2, clears the sub state and
    // starts at the served clock. Without care info the action state stays 1 and the start becomes
    // 0. Result 2 clears only the sub state, and the remaining answers leave all four seeded
    // values alone.
    const std::vector<Case> cases = {
        {"success with its care info", rslt("1", "<PetCareInfo CareKind=\"2\" PetLevel=\"5\"/>"), {}, 1, 2, 0, now,
         false},
        {"success without care info", rslt("1"), {}, 1, 1, 0, 0, false},
        {"result 2: the pet is busy", rslt("2"), {}, 7, 7, 0, 55, false},
        {"result -5 ends the game", rslt("-5"), {}, 7, 7, 1, 55, true},
        {"result 0 changes nothing", rslt("0"), {}, 7, 7, 1, 55, false},
        {"dropped transfer", "", Fault::closedWithoutAnswer(), 7, 7, 1, 55, false},
        {"HTTP 500", "", Fault::httpStatus(500), 7, 7, 1, 55, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info->setActionState(c.actionState);
        info->setSubCareState(1);
        // 55 and 99 are markers that none of the answers would write, so finding them afterwards
        // proves that the times were not touched.
        info->setStartTime(55);
        info->setDurationTime(99);
        // Boxes and quits add up over the loop, so both are reset to judge each case by itself.
        boxes.clear();
        quits = 0;
        if (c.fault)
            server.setFault(key, *c.fault);
        else
            server.queueAnswer(key, c.answer);
        startGauge(pet, 6);
        pet->ServerPostCare();
        ASSERT_TRUE(answeredNext(key));
        // The space at the end belongs to the expected string.
        EXPECT_EQ(lastP(key), "1001,301,6,9 ");
        ASSERT_FALSE(gates.empty());
        EXPECT_EQ(gates.back(), "CZQPet:6303");
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_EQ(info->getActionState(), c.expectedAction);
        EXPECT_EQ(info->getSubCareState(), c.expectedSub);
        EXPECT_EQ(info->getStartTime(), c.expectedStart);
        // A start still at 55 means the duration must still be 99. Otherwise the duration is the
        // start plus one: the served clock plus 1 with care info, or 0 + 1 = 1 without it.
        EXPECT_EQ(info->getDurationTime(), c.expectedStart == 55 ? 99 : c.expectedStart + 1);
        const bool quitShown = std::find(boxes.begin(), boxes.end(), quitBox) != boxes.end();
        EXPECT_EQ(quitShown, c.quitting);
        // The game ends through the box's button, so the box is pressed before the quits are
        // counted. Cases that do not quit must have a count of 0.
        if (c.quitting)
            pressBox();
        EXPECT_EQ(quits, c.quitting ? 1 : 0);

        // The next care goes out and is answered as usual.
        info->setActionState(1);
        info->setSubCareState(0);
        // Care off and a toy time of 40 are the opposite of what a successful care leaves, which
        // is care on and -1, so the checks below cannot pass on leftovers from the first care.
        info->setCare(false);
        pet->setPetToyPlayTime(40);
        server.queueAnswer(key, rslt("1", "<PetCareInfo CareKind=\"1\" PetLevel=\"5\"/>"));
        startGauge(pet, 6);
        pet->ServerPostCare();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_TRUE(info->getCare());
        EXPECT_EQ(pet->getPetToyPlayTime(), -1);
    }
}

TEST_F(PetServerOpsTest, CareIsNotSentFromLevelOneHundredNorPastARefusedGate)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    const std::string key = "pet/care_pet";
    // A standing answer, so that a request sent by mistake would also be answered and counted.
    server.setAnswer(key, rslt("1"));
    struct Case {
        int level;
        bool gate;
        std::size_t sent;
    };
    // sent() counts from the start of the test, so the expected number is carried along: 0, 0, 1
    // and 1 after the four cases.
    std::size_t total = 0;
    // 99 is the last level that still sends, 100 and 120 do not. The level 5 case would send if
    // its gate were open.
    for (const Case& c : {Case{100, true, 0}, Case{120, true, 0}, Case{99, true, 1}, Case{5, false, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.gate ? "" : ", gate refused"));
        pet->getPetInfo()->setLevel(c.level);
        gateOpen = c.gate;
        startGauge(pet, 6);
        pet->ServerPostCare();
        total += c.sent;
        // Where a request is expected the test waits for its answer. Where none is, a few frames
        // are run so that a stray request has time to reach the server before the count is taken.
        if (c.sent)
            ASSERT_TRUE(answeredNext(key));
        else
            frames(5);
        EXPECT_EQ(sent(key), total);
        EXPECT_FALSE(gaugePieces(pet)) << "the pet must stay tappable";
    }
}

TEST_F(PetServerOpsTest, CareRewardFollowsFavourStageAndCareState)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    // An odd reward makes rounding visible. The signs below fit whole-number halving: 7 / 2 = 3
    // for the half, 7 for the full reward, and 7 + 3 = 10 for the raised one.
    pet->getPetData()->setRewardExp(7);
    PetInfo* info = pet->getPetInfo();
    const std::string key = "pet/care_pet";
    server.setAnswer(key, rslt("1", "<PetCareInfo CareKind=\"1\" PetLevel=\"5\"/>"));
    struct Case {
        const char* name;
        int favor, stage, careState;
        const char* sign;
    };
    // Without a favour, care state 3 pays the half and care state 1 the full reward. A favour
    // lifts each by one step, to 7 and 10, and a favour on a stage object pays 10 even in care
    // state 3.
    for (const Case& c : {Case{"favour on a stage object", 5, 9, 3, "+10"},
                          Case{"favour off a stage, care state 3", 5, 0, 3, "+7"},
                          Case{"favour off a stage, care state 1", 5, 0, 1, "+10"},
                          Case{"no favour, care state 3", 0, 0, 3, "+3"},
                          Case{"no favour, care state 1", 0, 0, 1, "+7"}}) {
        SCOPED_TRACE(c.name);
        clearSigns();
        // The answer and the care itself change these fields, so all of them are set again before
        // each care; the favour in particular is back at 0 after the previous one.
        info->setActionState(1);
        info->setSubCareState(0);
        info->setFavorId(c.favor);
        info->setStageObjId(c.stage);
        info->setCareState(static_cast<uint8_t>(c.careState));
        pet->ServerPostCare();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(signs(), std::vector<std::string>{c.sign});
        EXPECT_EQ(info->getFavorId(), 0) << "a favour is used up by the care";
    }
}

TEST_F(PetServerOpsTest, BathAndSleepCaresPayTheRewardAsGold)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    const std::string key = "pet/care_pet";
    // Has no care info on purpose: the action state set to 4 below must then come through
    // unchanged.
    server.setAnswer(key, rslt("1"));
    // The two sub states that take the gold path. Both are reset to 0 by the answer, so they are
    // set anew in each round.
    for (int sub : {3, 4}) {
        SCOPED_TRACE(sub);
        clearSigns();
        info->setSubCareState(static_cast<uint8_t>(sub));
        // The care state that halves the reward of an ordinary care without a favour, chosen to
        // show that no halving happens here.
        info->setCareState(3);
        info->setActionState(4);
        pet->ServerPostCare();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(info->getSubCareState(), 0);
        EXPECT_EQ(signs(), std::vector<std::string>{"+5"}) << "the kind's reward, not halved";
        EXPECT_EQ(info->getActionState(), 4) << "no care info is read";
    }
}

TEST_F(PetServerOpsTest, LevelChangeOfACareRaisesTheCollectionOnlyAtItsLevels)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    // The collection entry the level change should find: sub-species 8 is the one cat_a belongs
    // to. The test keeps its own reference so that it can read the values afterwards.
    engine::RefPtr<PetCollection> entry(PetCollection::create());
    entry->setSubSpecies(8);
    user->addPetCollection(entry.get());
    // cat_a's picture is its frame number 1 (no random looks): the second value.
    struct Case {
        int before, level, expected;
    };
    // From 10, the levels 30 and 70 are written into the entry, while 20 and 31 are not. Level 30
    // against a value of 40 leaves 40, so a value is never lowered here.
    for (const Case& c : {Case{10, 30, 30}, Case{40, 30, 40}, Case{10, 20, 10}, Case{10, 70, 70}, Case{10, 31, 10}}) {
        SCOPED_TRACE("value " + std::to_string(c.before) + ", level " + std::to_string(c.level));
        // Back to 5 before each case, so that the level in the answer is a real change.
        info->setLevel(5);
        info->setLooks("");
        // Both pictures start from the same value, so a write to the wrong one shows up in either
        // check.
        entry->setResult1(c.before);
        entry->setResult2(c.before);
        const std::string answer =
            rslt("1", "<PetCareInfo CareKind=\"3\" PetLevel=\"" + std::to_string(c.level) + "\"/>");
        // Hands the answer text straight to the reader, with no request, gauge or gate involved.
        pet->ReadPetCare(answer.c_str());
        EXPECT_EQ(info->getLevel(), c.level);
        EXPECT_EQ(info->getActionState(), 3);
        EXPECT_EQ(entry->getResult2(), c.expected);
        EXPECT_EQ(entry->getResult1(), c.before) << "another picture's value stays";
        // The new level must also reach the pet's size on screen, not only its info.
        EXPECT_FLOAT_EQ(pet->getScale(), pet->getLevelScale());
    }
}

// --- placing a new pet ---------------------------------------------------------------------

class PetPlacingTest : public PetServerOpsTest {
protected:
    // Differs from the indexes the answers give out, so a pet still filed here is one whose
    // placing was not finished or undone.
    static constexpr int kPlaceholder = 25100;
    // A pet being dropped on the map: filed under a placeholder index, its gauge running.
    CZQPet* droppedPet(const std::string& name = "Momo")
    {
        // Returns null when the pet could not be placed, as filedPet does.
        CZQPet* pet = filedPet(kCatA, kPlaceholder);
        if (!pet)
            return nullptr;
        pet->getPetInfo()->setUserName(name);
        pet->getPetInfo()->setLevel(1);
        startGauge(pet, 8);
        return pet;
    }
    static bool anySource(const CZQPet* pet)
    {
        // Joins the four source flags, since a placing that has ended, well or badly, must leave
        // none of them set.
        return pet->getShop() || pet->getCollection() || pet->getSocial() || pet->getInven();
    }
};

TEST_F(PetPlacingTest, CreateSendsTheSourceTileNameKindAndLooks)
{
    const std::string key = "pet/create_pet";
    // A refusal undoes the placing, which frees the placeholder index for the next case's pet.
    server.setAnswer(key, rslt("0"));
    struct Case {
        bool shop, collection, social, inven;
        const char* source;
    };
    // Fixes the precedence when several flags are set: collection and social win over the
    // inventory, and shop wins over collection. Shop and no flag at all are both sent as 0.
    for (const Case& c : {Case{false, true, false, true, "1"}, Case{false, false, false, false, "0"},
                          Case{false, false, true, true, "2"}, Case{false, false, false, true, "3"},
                          Case{true, true, false, false, "0"}}) {
        SCOPED_TRACE(c.source);
        CZQPet* pet = droppedPet();
        ASSERT_NE(pet, nullptr);
        pet->setShop(c.shop);
        pet->setCollection(c.collection);
        pet->setSocial(c.social);
        pet->setInven(c.inven);
        pet->setCollectLooks("1200");
        pet->ServerPostBuyPet();
        ASSERT_TRUE(answeredNext(key));
        // The fields are split by commas and their order matters: after the first come the source,
        // the tile, the name, the kind 101 and the looks. The looks are sent for each source, not
        // just for the collection.
        EXPECT_EQ(lastP(key), std::string("1001,") + c.source + ",6,9,Momo,101,1200");
        ASSERT_FALSE(gates.empty());
        EXPECT_EQ(gates.back(), "CZQPet:5576");
    }
}

TEST_F(PetPlacingTest, ConfirmedPetIsFiledUnderItsNewIndexAndPlaced)
{
    CZQPet* pet = droppedPet();
    ASSERT_NE(pet, nullptr);
    // An extra reference, so that the pet can still be examined should the answer take it off the
    // map.
    engine::RefPtr<CZQPet> keep(pet);
    pet->setShop(true);
    PetInfo* info = pet->getPetInfo();
    // A current health of 3 against a maximum of 80 shows whether the placing fills it up.
    info->setHP_Max(80);
    info->setHP_Current(3);
    hold(pet);
    server.queueAnswer("pet/create_pet",
                       rslt("1", "<PetInfo PetId=\"777\" CT=\"0\" CareKind=\"2\" Looks=\"0000\"/>"));
    pet->ServerPostBuyPet();
    ASSERT_TRUE(answeredNext("pet/create_pet"));

    EXPECT_FALSE(gaugePieces(pet));
    EXPECT_EQ(info->getIndex(), 777);
    // Three checks for one move: the new index finds the pet, the placeholder finds nothing, and a
    // count of 1 rules out a pet filed twice.
    EXPECT_EQ(mgr->getPets().get(777), pet);
    EXPECT_EQ(mgr->getPets().get(kPlaceholder), nullptr);
    EXPECT_EQ(mgr->getPetCount(), 1);
    EXPECT_EQ(pet->getParent(), view);
    EXPECT_TRUE(released(pet));
    // The pet must be running on the map, not merely standing on it.
    EXPECT_TRUE(pet->isScheduled(engine::schedule_selector(&CZQPet::tick)));
    EXPECT_EQ(info->getActionState(), 2);
    EXPECT_EQ(info->getCareState(), 1);
    // The start comes from the served clock, and the duration is again the start plus one.
    EXPECT_EQ(info->getStartTime(), static_cast<int32_t>(testsupport::kServedClock));
    EXPECT_EQ(info->getDurationTime(), info->getStartTime() + 1);
    EXPECT_EQ(info->getLooks(), "0000");
    EXPECT_EQ(info->getHP_Current(), 80);
    EXPECT_EQ(info->getIsCares().size(), pet->getPetData()->getNumber());
    EXPECT_EQ(signs(), std::vector<std::string>{"+10"}) << "a shop pet pays the kind's experience";
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].first, pet);
    // 0 means that no pet is held under the finger any more.
    EXPECT_EQ(view->getTouchedPetIndex(), 0);
    EXPECT_EQ(village, std::vector<int>{65});
    EXPECT_FALSE(anySource(pet));
}

TEST_F(PetPlacingTest, BabyPetTakesItsCareStartFromTheAnswer)
{
    struct Case {
        const char* ct;
        int32_t expected;
    };
    // Raised before each answer, giving 701 and then 702: the pet of the first case stays filed,
    // so the second needs an index of its own.
    int index = 700;
    // A CT other than 0 is taken as it is, and 0 falls back to the served clock.
    for (const Case& c : {Case{"1700000123", 1700000123}, Case{"0", static_cast<int32_t>(testsupport::kServedClock)}}) {
        SCOPED_TRACE(c.ct);
        CZQPet* pet = droppedPet();
        ASSERT_NE(pet, nullptr);
        // Level 0 makes the dropped pet a baby; droppedPet sets level 1.
        pet->getPetInfo()->setLevel(0);
        server.queueAnswer("pet/create_pet", rslt("1", "<PetInfo PetId=\"" + std::to_string(++index) + "\" CT=\"" +
                                                           c.ct + "\" CareKind=\"1\"/>"));
        pet->ServerPostBuyPet();
        ASSERT_TRUE(answeredNext("pet/create_pet"));
        EXPECT_EQ(pet->getPetInfo()->getStart_BabyTime(), c.expected);
    }
}

TEST_F(PetPlacingTest, RefusedOrIndexlessCreationRemovesThePet)
{
    const std::string key = "pet/create_pet";
    // Result 1 alone is not enough: the answer must also carry a pet info with an index above 0.
    // So 0, -4 and a missing node end like a refusal, and the null entry drops the transfer.
    const char* cases[] = {
        "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>",
        "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>",
        "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><PetInfo PetId=\"0\" CareKind=\"1\"/></RSLT>",
        "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><PetInfo PetId=\"-4\" CareKind=\"1\"/></RSLT>",
        "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>",
        nullptr,
    };
    for (const char* answer : cases) {
        SCOPED_TRACE(answer ? answer : "dropped transfer");
        boxes.clear();
        CZQPet* pet = droppedPet();
        ASSERT_NE(pet, nullptr);
        // The view and the manager both let go of the pet here. Without this reference the checks
        // below could read a destroyed object.
        engine::RefPtr<CZQPet> keep(pet);
        pet->setInven(true);
        next(key, answer);
        pet->ServerPostBuyPet();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), box(114, 12172)), boxes.end());
        EXPECT_EQ(mgr->getPets().get(kPlaceholder), nullptr);
        EXPECT_EQ(pet->getParent(), nullptr);
        EXPECT_EQ(pet->getPetInfo()->getIndex(), kPlaceholder) << "no index of a failed answer is kept";
        EXPECT_FALSE(anySource(pet));
        // A confirmed placing leaves an entry in this list, a failed one must not.
        EXPECT_TRUE(village.empty());
    }
}

TEST_F(PetPlacingTest, NameOrLooksWithTheSeparatorIsRefusedBeforeSending)
{
    struct Case {
        const char* name;
        const char* looks;
    };
    // The request joins its fields with commas, so "Mo,mo" would push the kind and the looks one
    // place along and the server would read the wrong fields. A comma in the looks does the same
    // harm and is refused in the same way.
    for (const Case& c : {Case{"Mo,mo", "1200"}, Case{",", ""}, Case{"Momo", "12,0"}}) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.looks);
        CZQPet* pet = droppedPet(c.name);
        ASSERT_NE(pet, nullptr);
        engine::RefPtr<CZQPet> keep(pet);
        pet->setCollection(true);
        pet->setCollectLooks(c.looks);
        pet->ServerPostBuyPet();
        // Gives a request that should not exist the time to arrive before the count is checked.
        frames(5);
        EXPECT_EQ(sent("pet/create_pet"), 0u);
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_EQ(mgr->getPets().get(kPlaceholder), nullptr);
        EXPECT_EQ(pet->getParent(), nullptr);
        EXPECT_FALSE(anySource(pet));
        EXPECT_EQ(boxes, std::vector<std::string>({"Name check/A name cannot contain a comma."})) << "the player is told why";
        boxes.clear();
    }
    // Names that only look odd are sent as they are.
    CZQPet* pet = droppedPet("M&m=o%");
    ASSERT_NE(pet, nullptr);
    server.queueAnswer("pet/create_pet", rslt("0"));
    pet->ServerPostBuyPet();
    ASSERT_TRUE(answeredNext("pet/create_pet"));
    // &, = and % have a meaning in form data, so finding them unchanged shows that they were
    // escaped on the way. The looks are empty, which leaves the comma at the end.
    EXPECT_EQ(lastP("pet/create_pet"), "1001,0,6,9,M&m=o%,101,");
}

TEST_F(PetPlacingTest, RefusedGateUndoesThePlacingAndMakesTheFirstMissingBasicPetAgain)
{
    // The basic kinds of the sample table, in the order they are looked for: 13 (sub-species 2,
    // level 1), 61 (8, level 1), 85 (18, level 2), 205 (11, level 3), then higher levels.
    constexpr int kDogA = 201;  // sub-species 2
    // The level is the player's, not the pet's, and decides which basic kinds are open.
    struct Case {
        const char* what;
        int level;
        std::vector<int> onMap;  // kinds of the pets the map keeps
        bool redesign;
        int made;  // 0: none
    };
    // The dog blocks 13 and cat_a blocks 61, as each shares that kind's sub-species. The next in
    // order is 85, which needs level 2: a player of level 10 gets it, a player of level 1 gets
    // nothing.
    const Case cases[] = {
        {.what = "an empty map gets the first basic kind", .level = 10, .onMap = {}, .redesign = false, .made = 13},
        {.what = "a pet of its sub-species keeps a kind", .level = 10, .onMap = {kDogA}, .redesign = false, .made = 61},
        {.what = "the next kind open to the level", .level = 10, .onMap = {kDogA, kCatA}, .redesign = false, .made = 85},
        {.what = "kinds above the level are passed", .level = 1, .onMap = {kDogA, kCatA}, .redesign = false, .made = 0},
        {.what = "redesign mode ends first", .level = 10, .onMap = {}, .redesign = true, .made = 13},
    };
    // Closed for the whole test, so none of the placings gets as far as the server.
    gateOpen = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setLevel(static_cast<uint16_t>(c.level));
        view->setReDesignFlag(c.redesign);
        // Holds the pets the map should keep, both to keep them alive and to tell them from a pet
        // made by the code under test.
        std::vector<engine::RefPtr<CZQPet>> kept;
        int index = 400;
        for (int kind : c.onMap)
            kept.emplace_back(filedPet(kind, ++index));
        CZQPet* pet = droppedPet();
        ASSERT_NE(pet, nullptr);
        engine::RefPtr<CZQPet> keep(pet);
        pet->setShop(true);
        // The list is compared as a whole below, so entries of earlier cases have to go.
        gates.clear();
        pet->ServerPostBuyPet();
        frames(5);
        EXPECT_EQ(sent("pet/create_pet"), 0u);
        EXPECT_EQ(gates, std::vector<std::string>{"CZQPet:5576"});
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_EQ(pet->getParent(), nullptr);
        EXPECT_FALSE(anySource(pet));
        EXPECT_FALSE(view->getReDesign());

        // Besides the kept pets the manager holds at most the one basic pet made again, carried
        // under the finger as a new pet from the mailbox.
        std::vector<CZQPet*> made;
        // Picks out what is neither the dropped pet nor a kept one; whatever is left was made
        // during the refusal.
        for (const auto& [key, held] : mgr->getPets()) {
            (void)key;
            if (held != pet && std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.get() == held; }))
                made.push_back(held);
        }
        if (c.made == 0) {
            EXPECT_TRUE(made.empty());
        } else {
            ASSERT_EQ(made.size(), 1u);
            ASSERT_NE(made[0]->getPetData(), nullptr);
            EXPECT_EQ(made[0]->getPetData()->getKind(), c.made);
            EXPECT_EQ(made[0]->getParent(), view);
            EXPECT_TRUE(made[0]->getPickup());
            EXPECT_TRUE(made[0]->getShop());
            // The new pet has to be the touched one, or the finger would carry nothing.
            EXPECT_EQ(view->getTouchedPetIndex(), made[0]->getPetInfo()->getIndex());
        }
        // The next case starts from an empty map.
        std::vector<int> keys;
        // The keys are copied first because removePet changes the container, which must not happen
        // while it is being looped over.
        for (const auto& [key, held] : mgr->getPets()) {
            (void)held;
            keys.push_back(key);
        }
        for (int key : keys)
            mgr->removePet(key);
        // The pet made in this case left its index here, and that pet has just been removed.
        view->setTouchedPetIndex(0);
    }
}

TEST_F(PetPlacingTest, PetPlacedByTheWorldViewIsFiledAndNamed)
{
    // Placed with index 0 and not filed, so that the count checked below starts at 0.
    CZQPet* pet = placePet(kCatA, kTile, 0);
    ASSERT_NE(pet, nullptr);
    engine::RefPtr<CZQPet> keep(pet);
    pet->setInven(true);
    pet->getPetInfo()->setLooks("1000");
    // A state other than the expected 1, so that the reset is visible.
    pet->getPetInfo()->setActionState(5);

    // Index 0 counts as no index: the call must leave the manager empty.
    pet->CreatePet_Social_Inven(0);
    EXPECT_EQ(mgr->getPetCount(), 0) << "no index: nothing more";

    pet->CreatePet_Social_Inven(812);
    EXPECT_EQ(mgr->getPets().get(812), pet);
    EXPECT_EQ(pet->getParent(), view);
    EXPECT_EQ(pet->getPetInfo()->getActionState(), 1);
    EXPECT_EQ(stateOf(pet), PET_FS_STANDBY);
    ASSERT_EQ(named.size(), 1u);
    // The naming window gets the looks stored in the pet's info.
    EXPECT_EQ(named[0].second, "1000");
    EXPECT_FALSE(anySource(pet));
}

// --- selling -------------------------------------------------------------------------------

TEST_F(PetServerOpsTest, SaleTwiceSendsOnceAndTheSoldPetLeaves)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    // A sold pet leaves the manager; the reference lets the test read its lock and motion
    // afterwards.
    engine::RefPtr<CZQPet> keep(pet);
    const std::string key = "pet/delete_pet";
    server.setAnswer(key, rslt("1"));
    startGauge(pet, 9);
    pet->ServerPostSellPet();
    // Sent before the first answer is in. The lock taken by the first call has to stop it.
    pet->ServerPostSellPet();
    ASSERT_TRUE(answeredNext(key));
    // Lets a second request show itself before exactly one is demanded.
    frames(5);
    EXPECT_EQ(sent(key), 1u);
    EXPECT_EQ(lastP(key), "1001,301");
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:6027");
    EXPECT_FALSE(gaugePieces(pet));
    EXPECT_TRUE(pet->getSellLock()) << "the lock stays while the pet leaves";
    EXPECT_EQ(pet->getCurMotion(), 12);
    EXPECT_EQ(mgr->getPets().get(301), nullptr);
}

TEST_F(PetServerOpsTest, FailedSaleShowsItsBoxAndClearsTheLock)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    const std::string key = "pet/delete_pet";
    struct Case {
        const char* answer;
        int body;
    };
    // -5 and -6 have texts of their own, and the other failures, a dropped transfer included,
    // share 12176. All cases use the same pet, so a lock left behind by one would keep the next
    // sale from going out.
    for (const Case& c : {Case{"-5", 12174}, Case{"-6", 12175}, Case{"0", 12176}, Case{"-2", 12176},
                          Case{nullptr, 12176}}) {
        SCOPED_TRACE(c.answer ? c.answer : "dropped transfer");
        boxes.clear();
        if (c.answer)
            server.queueAnswer(key, rslt(c.answer));
        else
            server.setFault(key, Fault::closedWithoutAnswer());
        startGauge(pet, 9);
        pet->ServerPostSellPet();
        // Checked before the answer arrives: the lock is taken at the call, not when the server
        // replies.
        EXPECT_TRUE(pet->getSellLock());
        ASSERT_TRUE(answeredNext(key));
        EXPECT_FALSE(gaugePieces(pet));
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), box(12173, c.body)), boxes.end());
        EXPECT_FALSE(pet->getSellLock());
        EXPECT_EQ(mgr->getPets().get(301), pet);
    }
    // A refused gate sends nothing and leaves the lock clear.
    gateOpen = false;
    startGauge(pet, 9);
    pet->ServerPostSellPet();
    frames(5);
    EXPECT_FALSE(pet->getSellLock());
    EXPECT_FALSE(gaugePieces(pet));
    // One request for each of the five cases above, and none for the refused gate.
    EXPECT_EQ(sent(key), 5u);
}

// --- sleeping and waking -------------------------------------------------------------------

TEST_F(PetServerOpsTest, RestOnSleepsAndWakingRestoresHealthUpToItsMaximum)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    const std::string key = "pet/go_sleeping_pet";
    server.queueAnswer(key, rslt("1"));
    // Sends the request by itself. The third field is 1 for going to sleep and 0 for waking, as
    // the later check shows.
    pet->setRestMotion(true);
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(lastP(key), "1001,301,1,0");
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:7505");
    EXPECT_TRUE(info->getSleeping());
    EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
    EXPECT_EQ(pet->getCurMotion(), 24);

    struct Case {
        const char* name;
        std::string answer;
        int hpMax, hp;
        bool sleeping;
    };
    // The new health is PHp plus PUpHp, held to the maximum: 40 + 30 = 70 becomes 60, while 20 + 5
    // = 25 stays. Without the node the pet wakes with its old 11. A refusal or a dropped transfer
    // leaves it asleep, even if the answer carries health values.
    for (const Case& c : {Case{"capped", rslt("1", "<Sleeping PHp=\"40\" PUpHp=\"30\"/>"), 60, 60, false},
                          Case{"below the maximum", rslt("1", "<Sleeping PHp=\"20\" PUpHp=\"5\"/>"), 60, 25, false},
                          Case{"no sleeping node", rslt("1"), 60, 11, false},
                          Case{"refused", rslt("0", "<Sleeping PHp=\"40\" PUpHp=\"30\"/>"), 60, 11, true},
                          Case{"dropped", "", 60, 11, true}}) {
        SCOPED_TRACE(c.name);
        info->setSleeping(true);
        info->setHP_Max(c.hpMax);
        // 11 is not a result of any of the sums, so finding it means the health was not written.
        info->setHP_Current(11);
        hold(pet);
        // An empty answer in the table stands for a dropped transfer, which next() expects as
        // null.
        next(key, c.answer.empty() ? nullptr : c.answer.c_str());
        pet->setRestMotion(false);
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(lastP(key), "1001,301,0,0");
        EXPECT_EQ(info->getHP_Current(), c.hp);
        EXPECT_EQ(info->getSleeping(), c.sleeping);
        // Only a pet that woke goes back to standby; one still asleep must stay in the stop state
        // set by hold().
        EXPECT_EQ(released(pet), !c.sleeping);
    }
}

// --- the requests whose answers only pass the check -----------------------------------------

TEST_F(PetServerOpsTest, MoveAndStatRequestsSurviveEveryFailure)
{
    CZQPet* pet = filedPet();
    ASSERT_NE(pet, nullptr);
    // The fractions show how the position is sent: 7.8 goes out as 7, so it is cut off and not
    // rounded to 8.
    pet->getPetInfo()->setMapPos({7.8f, 3.2f});
    struct Op {
        const char* key;
        const char* gate;
        const char* params;
        void (*send)(CZQPet*);
    };
    // Lambdas without captures convert to the plain function pointer in Op, so both requests can
    // share one loop.
    const Op ops[] = {
        {"pet/update_pet", "CZQPet:6612", "1001,301,7,3", [](CZQPet* p) { p->ServerPostSetPetPosition(); }},
        {"pet/set_stat", "CZQPet:9888", "1001,301,4", [](CZQPet* p) { p->Send_set_stat(4); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.key);
        // The elements of the list must have one type, hence the cast on the null. The success
        // comes last, to show that the request still works after three failures.
        for (const char* answer : {"<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>",
                                   "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"> </RSLT>",
                                   static_cast<const char*>(nullptr),
                                   "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>"}) {
            next(op.key, answer);
            op.send(pet);
            ASSERT_TRUE(answeredNext(op.key));
            EXPECT_EQ(lastP(op.key), op.params);
            ASSERT_FALSE(gates.empty());
            EXPECT_EQ(gates.back(), op.gate);
        }
        EXPECT_EQ(sent(op.key), 4u);
    }
    EXPECT_EQ(mgr->getPets().get(301), pet);
}

// --- dyeing --------------------------------------------------------------------------------

class PetDyeTest : public PetServerOpsTest {
protected:
    void SetUp() override
    {
        PetServerOpsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The three dye items beside the fixture's rows.
        std::string csv = cafetest::kHeader;
        // The table is written anew as a whole, so the fixture's usual rows are repeated before
        // the dye rows are added.
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        // Three rows that differ in their third and last values: 36, 37 and 38 with frames 0, 1
        // and 2.
        for (int frame = 0; frame < 3; ++frame)
            csv += cafetest::csvRow({"-1", 9, 36 + frame, 36, frame});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table has to be gone before the new one is built. Assigning alone would
        // construct the new one first and destroy the old one after it, with both sharing one
        // static pointer; the last check confirms that it names the new table.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        ASSERT_EQ(CZQObjectData::_sm_SharedGameObjData, table.get());
        // Both currencies read the same member, so a test sets one number whichever of them the
        // price is in.
        playerApi().UserData.getCash.link([this] { return cash; });
        playerApi().UserData.getGold.link([this] { return cash; });
    }
    void TearDown() override
    {
        // Only the gold hook is undone here, since the parent's TearDown unlinks the cash one.
        // Both lambdas capture this fixture and must be gone before it is.
        playerApi().UserData.getGold.unlink();
        PetServerOpsTest::TearDown();
    }
    int cash = 0;
};

TEST_F(PetDyeTest, DyeGoesOnOnlyWhenPaidAndStocked)
{
    CZQPet* cat = filedPet(kCatA, 301);  // cost kind 1, no dye items needed
    ASSERT_NE(cat, nullptr);
    const std::string key = "pet_salon/dye_pet_at_salon";
    server.setAnswer(key, rslt("1"));

    // Too little for the price, which lies above 100 and no higher than the 5000 used next.
    cash = 100;
    EXPECT_FALSE(cat->DoDye(true)) << "a failed cost check is no success";
    frames(5);
    EXPECT_EQ(sent(key), 0u);

    cash = 5000;
    gateOpen = false;
    // With enough money the refused gate alone makes DoDye return false, and the count at the end
    // shows that nothing was sent.
    EXPECT_FALSE(cat->DoDye(true));
    gateOpen = true;
    EXPECT_TRUE(cat->DoDye(true));
    ASSERT_TRUE(answeredNext(key));
    // The last field runs against the argument: DoDye(true) sends 0 and DoDye(false) sends 1.
    EXPECT_EQ(lastP(key), "1001,301,0");
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:8508");
    EXPECT_TRUE(cat->DoDye(false));
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(lastP(key), "1001,301,1");

    // cat_b needs one of each dye item, and the storage holds none.
    CZQPet* rare = filedPet(kCatB, 303);
    ASSERT_NE(rare, nullptr);
    // The cash is still 5000 and the gate is open, so the missing items are what stops this one.
    EXPECT_FALSE(rare->DoDye(true));
    frames(5);
    // Still the two requests of the first cat; the failed attempts added none.
    EXPECT_EQ(sent(key), 2u);
}

} // namespace
