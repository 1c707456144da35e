// The growth and reward requests of a pet against the local server: baby-care steps and the
// grow-up with what a refusal puts back, the errand's end with its pops and storage, and the talk
// rewards with their cool time and advertisement mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PetServerFixture.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/PetData.h"
#include "data/SPRITEINFO.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "net/JavaCalls.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGStorageMgr.h"
#include "server/LocalGameServer.h"
#include "support/PercentDecoded.h"

namespace {

using pettest::rslt;
using testserver::Fault;

// Both care keys are reached through Reward_BabyCare: care states 1, 3 and 4 send a care step,
// state 6 sends the grow-up. The two talk keys share one cool time.
constexpr const char* kCare = "pet/care_baby_pet";
constexpr const char* kAdult = "pet/go_adult_pet";
constexpr const char* kErrand = "pet/complete_errand_pet";
constexpr const char* kTalk = "pet/reward_bubble_for_pet";
constexpr const char* kTalkAd = "pet/reward_bubble_for_pet_with_ad";
constexpr int kBabyDog = 201;  // three care steps
constexpr int kCat = 101;      // errand item 2
// Tags by which pops() and risingText() pick their nodes among the children of a pet. They have to
// match the tags the pet gives these nodes; otherwise a check that no pop appeared would hold
// without proving anything.
constexpr int kTagPop = 20200;
constexpr int kTagRisingText = 100;

// A failing answer: a Result other than 1, or a dropped transfer (null).
struct Refusal {
    const char* name;
    const char* result;
};
constexpr Refusal kRefusals[] = {{"Result -10", "-10"}, {"Result 0", "0"}, {"dropped transfer", nullptr}};

std::string percentDecoded(const std::string& text) { return testsupport::percentDecoded(text, false); }

// The links set up here write what the pet code calls into the vectors at the end of the class,
// and the tests compare those. A typical test places a pet, queues an answer with next(), starts
// the request, checks what changed at once, then waits with answeredNext() and checks what the
// answer did. The vectors grow until a test clears them, so looping tests clear the ones they
// compare as a whole.
class PetGrowthTest : public pettest::PetServerTest {
protected:
    void SetUp() override
    {
        PetServerTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failed base set-up would
        // still return here; without this check the links would be set on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Fly-outs: the drop icon's frame is the reward kind; the icon is not kept.
        uiApi().CZQWndControler.addChild.link([this](engine::Node* node, int, int) {
            auto* icon = dynamic_cast<CZQBaseSprite*>(node);
            if (icon && icon->getSpriteInfo() && icon->getSpriteInfo()->scriptName == CZQEffectAction::kDropIcon)
                flyKinds.push_back(icon->getCurFrame());
            return false;
        });
        petcareApi().CZQWndControler.setShow_PetBabyCareWnd.link([this](engine::Node* pet, bool show, bool) {
            // Calls with show false are ignored, so the size of careWindows counts openings and
            // not closings.
            if (show)
                careWindows.push_back(pet);
        });
        // The value is read from the member at the time of the call, so a test can change coolTime
        // between cases without setting the link again.
        appApi().CZQGameLayer.getPetTalkCoolTime.link([this] { return coolTime; });
        appApi().CZQGameLayer.setPetTalkCoolTime.link([this](uint32_t s) { coolTimesSet.push_back(s); });
        appApi().CZQGameLayer.setNetworkCheckAD.link([this](bool on) { adMarks.push_back(on); });
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp.link(
            [this](int mission, int, int) { missions.push_back(mission); });
    }

    // A baby of a kind on tile (4, 4): level 0, pet state 5, a care state and flags.
    CZQPet* baby(int kind, int index, uint8_t subCare, std::vector<bool> cares)
    {
        // The index becomes the second field of a care, grow-up or errand request, so tests give
        // each pet its own. A null result is passed on, and callers assert on it before they touch
        // the record.
        CZQPet* pet = placePet(kind, {4, 4}, index);
        if (!pet)
            return nullptr;
        PetInfo* info = pet->getPetInfo();
        info->setLevel(0);
        info->setPetState(5);
        info->setSubCareState(subCare);
        info->setIsCares(std::move(cares));
        // The 10 and the 77 below are start values to compare against: a care step raises loyalty
        // to 11, feeding replaces the maximum of 77, and a refusal has to bring both numbers back.
        info->setLoyal(10);
        info->setHP_Max(77);
        return pet;
    }

    // Answers the key next with this result and nodes, or drops the transfer when null.
    void next(const std::string& key, const char* result, const std::string& nodes = " ")
    {
        // The null check comes first because a dropped transfer has no result text; the nodes are
        // unused in that case. The default nodes hold a single blank, so a result of 1 without
        // further arguments is a success that lacks its node.
        if (result)
            server.queueAnswer(key, rslt(result, nodes));
        else
            server.setFault(key, Fault::closedWithoutAnswer());
    }

    // The amounts of the experience pops over a pet, in the order they were added.
    static std::vector<std::string> pops(CZQPet* pet)
    {
        std::vector<std::string> out;
        for (engine::Node* child : pet->getChildren()) {
            if (child->getTag() != kTagPop)
                continue;
            // A pop without an atlas label is still listed, as a question mark, so that it fails
            // the comparison instead of vanishing from the count.
            std::string amount = "?";
            for (engine::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<engine::LabelAtlas*>(part))
                    amount = label->getString();
            out.push_back(amount);
        }
        return out;
    }
    // Tag and text must both match, so another label on the pet with the same words does not
    // count.
    static bool risingText(CZQPet* pet, const std::string& wanted)
    {
        for (engine::Node* child : pet->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child);
                label && child->getTag() == kTagRisingText && label->getString() == wanted)
                return true;
        return false;
    }
    // Counts the children drawn from one script, visible or not. The visible ones are added to
    // shown, which is not reset here, so the caller starts it at 0.
    static int childrenWithScript(CZQPet* pet, const std::string& script, int* shown = nullptr)
    {
        int n = 0;
        for (engine::Node* child : pet->getChildren()) {
            auto* sprite = dynamic_cast<CZQBaseSprite*>(child);
            if (sprite && sprite->getSpriteInfo() && sprite->getSpriteInfo()->scriptName == script) {
                ++n;
                if (shown && sprite->isVisible())
                    ++*shown;
            }
        }
        return n;
    }
    // The analytics records sent so far, decoded.
    static std::vector<std::string> logs()
    {
        std::vector<std::string> out;
        auto* java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
        // Without the recording Java side there is nothing to read. The empty list makes logged()
        // false, so a test that expects a record fails instead of crashing.
        if (!java)
            return out;
        for (const auto& call : java->callsTo(kEngineHelperClass, "SendPetLog"))
            if (!call.args.empty())
                if (const auto* text = std::get_if<std::string>(&call.args[0]))
                    out.push_back(percentDecoded(*text));
        return out;
    }
    // The record of a pet command by its detail number (care 4, grow-up 5, errand 6, advertisement
    // reward 20).
    static bool petLogged(int detail)
    {
        // The closing comma ends the number: detail 2 would otherwise also match a record with
        // detail 20.
        return logged("\"I_LogId\":6,\"I_LogDetailId\":" + std::to_string(detail) + ",");
    }
    static bool logged(const std::string& wanted)
    {
        const auto all = logs();
        return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(wanted) != std::string::npos; });
    }
    bool shownBox(int body) const { return std::find(boxes.begin(), boxes.end(), box(0, body)) != boxes.end(); }
    static bool has(const std::vector<int>& list, int value)
    {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    // The count of an item in storage, or -1 when the object data has no such row. That keeps a
    // missing row apart from an item the player has none of.
    int stored(int itemIndex) const
    {
        const ObjData* row = CZQObjectData::_sm_SharedGameObjData->FindObjData(9, itemIndex);
        return row ? CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(row) : -1;
    }

    uint32_t coolTime = 60;
    std::vector<int> flyKinds;
    std::vector<engine::Node*> careWindows;
    std::vector<uint32_t> coolTimesSet;
    std::vector<bool> adMarks;
    std::vector<int> missions;
};

// --- baby care ----------------------------------------------------------------------------

TEST_F(PetGrowthTest, CareStepsPlayTheirMotionAndAreConfirmedByTheServer)
{
    // State 1 is the feeding step, and its care window comes after a delay; states 3 and 4 open
    // the window at once. The lake argument is true for state 4 here and has to arrive as the last
    // field of the request.
    const struct {
        uint8_t subCare;
        bool lake;
        uint16_t motion;
        bool feeds;  // the food sprite, the new energy maximum and the window 2 s later
    } cases[] = {
        {1, false, 13, true},
        {3, false, 23, false},
        {4, true, 15, false},
    };
    int index = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "care state " << int(c.subCare));
        CZQPet* pet = baby(kBabyDog, ++index, c.subCare, {});
        ASSERT_NE(pet, nullptr);
        PetInfo* info = pet->getPetInfo();
        // Both lists are compared whole further down, so entries from the previous care state must
        // go first.
        flyKinds.clear();
        careWindows.clear();
        next(kCare, "1", "<CareBabyPet Rst=\"\" PLy=\"40\" PHp=\"33\" UT=\"1234\"/>");

        // What is checked from here to answeredNext() happens before the server has answered: the
        // step is shown at once, and the answer then confirms or corrects it.
        pet->Reward_BabyCare(c.lake);
        ASSERT_FALSE(gates.empty());
        EXPECT_EQ(gates.back(), "CZQPet:7880");
        EXPECT_EQ(pet->getCurMotion(), c.motion);
        EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
        EXPECT_EQ(pet->getfood_effect() != nullptr, c.feeds);
        EXPECT_EQ(info->getHP_Max() != 77, c.feeds);
        // A record without flags gets one per step of its kind; the first open one is set.
        EXPECT_EQ(info->getIsCares(), (std::vector<bool>{true, false, false}));
        // The step adds one to the starting 10 ahead of the answer; the PLy of 40 replaces this 11
        // later.
        EXPECT_EQ(info->getLoyal(), 11);
        EXPECT_EQ(flyKinds, std::vector<int>{13});
        EXPECT_EQ(careWindows.size(), c.feeds ? 0u : 1u);

        ASSERT_TRUE(answeredNext(kCare));
        // The fields after the first are the pet's index, its tile (4, 4), its kind 201 and the
        // lake flag.
        EXPECT_EQ(lastP(kCare), "1001," + std::to_string(index) + ",4,4,201," + (c.lake ? "1" : "0"));
        EXPECT_EQ(info->getLoyal(), 40);
        EXPECT_EQ(info->getHP_Current(), 33);
        EXPECT_EQ(info->getStart_BabyTime(), 1234);
        EXPECT_EQ(info->getIsCares(), (std::vector<bool>{true, false, false})) << "a short Rst leaves the flags";
        EXPECT_TRUE(petLogged(4));
        // This passes the 2 s delay of the feeding window. For the other states the window opened
        // before the answer, so the count of one also shows that no second window followed.
        seconds(2.1);
        ASSERT_EQ(careWindows.size(), 1u);
        EXPECT_EQ(careWindows[0], pet);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(PetGrowthTest, CareFlagsStayWithinTheStepsAndTheAnswer)
{
    // The last character of Rst belongs to the first flag: 0101 gives true, false, true, false.
    // Characters beyond the number of flags are dropped, so of 1110111 the last four count and
    // give true, true, true, false. An Rst of 1 against three set flags leaves the second and
    // third set. A record that already has flags keeps its number of them, even when the kind has
    // more steps.
    const struct {
        const char* name;
        int steps;  // the kind's step count
        std::vector<bool> before;
        std::vector<bool> sent;  // after the step was taken
        const char* rst;
        std::vector<bool> answered;
    } cases[] = {
        {"Rst read from its end", 4, {}, {true, false, false, false}, "0101", {true, false, true, false}},
        {"first open flag", 3, {true, false, true}, {true, true, true}, "1", {true, true, true}},
        {"all set marks the first again", 3, {true, true, true}, {true, true, true}, "011", {true, true, false}},
        {"Rst longer than the flags", 4, {}, {true, false, false, false}, "1110111", {true, true, true, false}},
        {"fewer flags than steps", 4, {false, false}, {true, false}, "1111", {true, true}},
        {"kind without steps", 0, {}, {}, "0101", {}},
    };
    int index = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step count belongs to the kind's data, not to the pet, so it is set before the care
        // step reads it to size an empty flag list. With 0 steps the list stays empty, yet the
        // request is sent and the answer's loyalty is taken.
        pets->getPetData(kBabyDog)->setNumber(static_cast<uint16_t>(c.steps));
        // Care state 3 does not feed, so no delayed window or new energy maximum is involved while
        // the flags are compared.
        CZQPet* pet = baby(kBabyDog, ++index, 3, c.before);
        ASSERT_NE(pet, nullptr);
        next(kCare, "1", std::string("<CareBabyPet Rst=\"") + c.rst + "\" PLy=\"12\" PHp=\"5\" UT=\"99\"/>");
        pet->Reward_BabyCare(false);
        EXPECT_EQ(pet->getPetInfo()->getIsCares(), c.sent);
        ASSERT_TRUE(answeredNext(kCare));
        EXPECT_EQ(pet->getPetInfo()->getIsCares(), c.answered);
        EXPECT_EQ(pet->getPetInfo()->getLoyal(), 12);
    }
}

TEST_F(PetGrowthTest, RefusedCareStepPutsTheRecordBackAndTheNextStepWorks)
{
    int index = 600;
    std::vector<Refusal> roads(std::begin(kRefusals), std::end(kRefusals));
    // A Result of 1 without the CareBabyPet node has nothing to confirm the step with, so it is
    // expected to end like a refusal.
    roads.push_back({"success without its node", "1"});
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // Box 14 has to come from this round, not from the one before.
        boxes.clear();
        CZQPet* pet = baby(kBabyDog, ++index, 1, {true, false, false});
        ASSERT_NE(pet, nullptr);
        PetInfo* info = pet->getPetInfo();
        next(kCare, road.result);
        pet->Reward_BabyCare(false);
        // Proves that the step really changed the record before the answer. Without this and the
        // next check, a record that was never touched would pass as one that was put back.
        ASSERT_NE(info->getHP_Max(), 77) << "feeding recomputes the maximum";
        ASSERT_EQ(info->getIsCares(), (std::vector<bool>{true, true, false}));
        ASSERT_TRUE(answeredNext(kCare));
        EXPECT_EQ(info->getIsCares(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(info->getLoyal(), 10);
        EXPECT_EQ(info->getSubCareState(), 1);
        EXPECT_EQ(info->getHP_Max(), 77);
        EXPECT_EQ(info->getLevel(), 0);
        EXPECT_EQ(info->getPetState(), 5);
        EXPECT_TRUE(shownBox(14));

        // The same step is taken again on the same pet, which shows that a refusal does not block
        // later requests. The second flag opens once more, and 011 read from its end keeps it set.
        next(kCare, "1", "<CareBabyPet Rst=\"011\" PLy=\"25\" PHp=\"9\" UT=\"7\"/>");
        pet->Reward_BabyCare(false);
        ASSERT_TRUE(answeredNext(kCare));
        EXPECT_EQ(info->getIsCares(), (std::vector<bool>{true, true, false}));
        EXPECT_EQ(info->getLoyal(), 25);
        EXPECT_EQ(info->getStart_BabyTime(), 7);
    }
}

TEST_F(PetGrowthTest, OnlyBabiesInACareStateAreCaredFor)
{
    CZQPet* grown = placePet(kCat, {5, 5}, 701);
    ASSERT_NE(grown, nullptr);
    // The care state alone would allow a care step, so it is the pet's not being a baby that has
    // to stop the request.
    grown->getPetInfo()->setSubCareState(1);
    grown->Reward_BabyCare(false);
    CZQPet* resting = baby(kBabyDog, 702, 0, {});
    ASSERT_NE(resting, nullptr);
    resting->Reward_BabyCare(false);
    CZQPet* refused = baby(kBabyDog, 703, 1, {});
    ASSERT_NE(refused, nullptr);
    // Closed only now: the two pets before had an open gate and must be stopped by their own
    // state.
    gateOpen = false;
    refused->Reward_BabyCare(false);
    // Gives a request sent by mistake time to reach the server before the counts are read.
    frames(10);
    EXPECT_EQ(sent(kCare), 0u);
    EXPECT_EQ(sent(kAdult), 0u);
    EXPECT_TRUE(resting->getPetInfo()->getIsCares().empty());
    // Flags still empty and loyalty still 10 mean that the gate is asked before the step changes
    // the record.
    EXPECT_TRUE(refused->getPetInfo()->getIsCares().empty());
    EXPECT_EQ(refused->getPetInfo()->getLoyal(), 10);
}

TEST_F(PetGrowthTest, GrowingUpShowsTheAdultAndTheServerConfirmsIt)
{
    // Care state 6 turns the same call into the grow-up request; the check further down that no
    // care request was sent holds the two apart.
    CZQPet* pet = baby(kBabyDog, 801, 6, {true, true, true});
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    next(kAdult, "1", "<GoAdultPet State=\"2\" Hp=\"55\"/>");
    pet->Reward_BabyCare(false);
    // Level 1 and pet state 2 are set before the answer arrives. They are checked again after it,
    // when the energy of 55 comes from the server.
    EXPECT_EQ(info->getLevel(), 1);
    EXPECT_EQ(info->getPetState(), 2);
    for (const char* stat : {"pet_skilleff.spr", "pet_graceeff.spr", "pet_charmeff.spr"}) {
        // Must start at 0 for each sprite, since the helper only adds to it. The sprites are
        // attached at once but hidden.
        int shown = 0;
        EXPECT_EQ(childrenWithScript(pet, stat, &shown), 1) << stat;
        EXPECT_EQ(shown, 0) << stat << " waits for its turn";
    }
    ASSERT_TRUE(answeredNext(kAdult));
    EXPECT_EQ(lastP(kAdult), "1001,801,4,4,201");
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:7880");
    EXPECT_EQ(sent(kCare), 0u);
    EXPECT_EQ(info->getLevel(), 1);
    EXPECT_EQ(info->getPetState(), 2);
    EXPECT_EQ(info->getHP_Current(), 55);
    EXPECT_TRUE(has(village, 97));
    EXPECT_TRUE(petLogged(5));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PetGrowthTest, RefusedGrowUpLeavesTheBabyAndTheNextTryWorks)
{
    std::vector<Refusal> roads(std::begin(kRefusals), std::end(kRefusals));
    // A Result of 1 without the GoAdultPet node also has to take the pet back to a baby.
    roads.push_back({"success without its node", "1"});
    int index = 900;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        boxes.clear();
        village.clear();
        CZQPet* pet = baby(kBabyDog, ++index, 6, {true, true, true});
        ASSERT_NE(pet, nullptr);
        PetInfo* info = pet->getPetInfo();
        // SetPetEffect provides the baby effect. It is made visible by hand so that both hiding it
        // on the grow-up and showing it again on a refusal can be seen.
        pet->SetPetEffect(PET_EFFECT_BABY);
        ASSERT_NE(pet->getBabyEffect(), nullptr);
        pet->getBabyEffect()->setVisible(true);
        // A scale other than 1, so that a pet left at full size after the refusal would be
        // noticed.
        pet->setScale(0.6f);
        next(kAdult, road.result);
        pet->Reward_BabyCare(false);
        ASSERT_EQ(info->getLevel(), 1);
        // The effect is hidden before the answer, so finding it visible later means that the
        // refusal brought it back.
        ASSERT_FALSE(pet->getBabyEffect()->isVisible());
        ASSERT_TRUE(answeredNext(kAdult));
        EXPECT_EQ(info->getLevel(), 0);
        EXPECT_EQ(info->getPetState(), 5);
        EXPECT_EQ(info->getSubCareState(), 6);
        EXPECT_EQ(info->getHP_Max(), 77);
        EXPECT_FLOAT_EQ(pet->getScaleX(), 0.6f);
        EXPECT_TRUE(pet->getBabyEffect()->isVisible());
        EXPECT_TRUE(shownBox(14));
        // Entry 97 belongs to a confirmed grow-up; the second try, which succeeds, has to produce
        // it.
        EXPECT_FALSE(has(village, 97));

        next(kAdult, "1", "<GoAdultPet State=\"2\" Hp=\"8\"/>");
        pet->Reward_BabyCare(false);
        ASSERT_TRUE(answeredNext(kAdult));
        EXPECT_EQ(info->getLevel(), 1);
        EXPECT_EQ(info->getHP_Current(), 8);
        EXPECT_TRUE(has(village, 97));
    }
}

TEST_F(PetGrowthTest, LinkStartsTheCareOfAPet)
{
    CZQPet* pet = baby(kBabyDog, 1001, 4, {});
    ASSERT_NE(pet, nullptr);
    next(kCare, "1", "<CareBabyPet Rst=\"\" PLy=\"1\" PHp=\"1\" UT=\"1\"/>");
    // The call through the link has to reach the same request as the direct call and pass the lake
    // argument on, seen as the closing 1 of P. The second 1001 there is this pet's index.
    petsApi().CZQPet.Reward_BabyCare(pet, true);
    ASSERT_TRUE(answeredNext(kCare));
    EXPECT_EQ(lastP(kCare), "1001,1001,4,4,201,1");
}

// --- errands ------------------------------------------------------------------------------

TEST_F(PetGrowthTest, FinishedErrandPaysItsRewards)
{
    CZQPet* pet = placePet(kCat, {6, 6}, 1101);
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    // The starting 10 and 4 show how the answer is used: the energy is replaced by 40, while UExp
    // is added, 4 + 7 = 11.
    info->setHP_Current(10);
    info->setUExp_Count(4);
    pet->SetPetEffect(PET_EFFECT_ERRAND);
    ASSERT_NE(pet->getEffErrand(), nullptr);
    pet->getEffErrand()->setVisible(true);
    const int before = stored(2);
    // A count of -1 would mean that the item has no row, and the comparison with before + 2 would
    // then be meaningless.
    ASSERT_GE(before, 0);
    next(kErrand, "1",
         "<Errand State=\"2\" BS=\"3\" PLv=\"6\" PHp=\"40\" PExp=\"5\" UExp=\"7\" RCount=\"2\" PRate=\"0.5\"/>");

    // Puts the pet into the stop state first, so that leaving it after the answer can be observed.
    change(pet, PET_FS_STOP);
    // The sofa touch reaches the request through the link.
    petsApi().CZQPet.send_complete_errand_pet(pet);
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:8858");
    ASSERT_TRUE(answeredNext(kErrand));
    EXPECT_EQ(lastP(kErrand), "1001,1101");
    EXPECT_EQ(info->getLevel(), 6);
    EXPECT_EQ(info->getHP_Current(), 40);
    EXPECT_EQ(info->getBonusStat(), 3);
    EXPECT_EQ(info->getPetState(), 2);
    EXPECT_EQ(info->getUExp_Count(), 11);
    EXPECT_EQ(stored(2), before + 2);
    // The experience of 5 is shown as two pops, first the errand's base of 2 and then the 3 above
    // it.
    EXPECT_EQ(pops(pet), (std::vector<std::string>{"+2", "+3"}));
    EXPECT_TRUE(has(village, 64));
    EXPECT_TRUE(has(village, 92));
    EXPECT_TRUE(has(village, 93));
    EXPECT_TRUE(has(flyKinds, 13));
    EXPECT_FALSE(pet->getEffErrand()->isVisible());
    EXPECT_NE(stateOf(pet), PET_FS_STOP) << "back to standby, from where it may walk on";
    EXPECT_TRUE(petLogged(6));
}

TEST_F(PetGrowthTest, ErrandExperiencePops)
{
    // For the cat the base is 2: 5 splits into +2 and +3 and brings village entry 64, while 2
    // gives a single pop and no entry. No experience still pops +0, with text 644 at level 5 but
    // not at level 0. The dog's errand has no item row, so its RCount of 1 stores nothing.
    const struct {
        const char* name;
        int kind;
        int level;
        int exp;
        std::vector<std::string> pops;
        bool quest64;
        bool noExpText;
        int storedGain;  // item 2 of the cat's errand
    } cases[] = {
        {"above the base", kCat, 5, 5, {"+2", "+3"}, true, false, 1},
        {"at the base", kCat, 5, 2, {"+2"}, false, false, 1},
        {"none at level 5", kCat, 5, 0, {"+0"}, false, true, 1},
        {"none at level 0", kCat, 0, 0, {"+0"}, false, false, 1},
        {"kind without an item row", kBabyDog, 3, 1, {"+1"}, false, false, 0},
    };
    int index = 1200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        village.clear();
        CZQPet* pet = placePet(c.kind, {6, 6}, ++index);
        ASSERT_NE(pet, nullptr);
        // The same level goes into the answer's PLv, so no case mixes in a level rise and entry 64
        // depends on the experience alone.
        pet->getPetInfo()->setLevel(c.level);
        const int before = stored(2);
        next(kErrand, "1",
             "<Errand State=\"2\" BS=\"0\" PLv=\"" + std::to_string(c.level) + "\" PHp=\"1\" PExp=\"" +
                 std::to_string(c.exp) + "\" UExp=\"1\" RCount=\"1\" PRate=\"0\"/>");
        pet->send_complete_errand_pet();
        ASSERT_TRUE(answeredNext(kErrand));
        EXPECT_EQ(pops(pet), c.pops);
        EXPECT_EQ(has(village, 64), c.quest64);
        EXPECT_EQ(risingText(pet, text(644)), c.noExpText);
        EXPECT_EQ(stored(2), before + c.storedGain);
    }
}

TEST_F(PetGrowthTest, RefusedErrandChangesNothingAndTheNextOneWorks)
{
    const std::vector<Refusal> roads{{"Result -1", "-1"}, {"Result 0", "0"}, {"dropped transfer", nullptr}};
    int index = 1300;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        village.clear();
        CZQPet* pet = placePet(kCat, {6, 6}, ++index);
        ASSERT_NE(pet, nullptr);
        PetInfo* info = pet->getPetInfo();
        pet->SetPetEffect(PET_EFFECT_ERRAND);
        ASSERT_NE(pet->getEffErrand(), nullptr);
        pet->getEffErrand()->setVisible(true);
        const int before = stored(2);
        // A refusing answer still carries a full node with level 9 and two items. Code that read
        // the node without looking at Result first would show up in the checks below.
        next(kErrand, road.result,
             "<Errand State=\"2\" BS=\"3\" PLv=\"9\" PHp=\"40\" PExp=\"5\" UExp=\"7\" RCount=\"2\" PRate=\"0\"/>");
        pet->send_complete_errand_pet();
        ASSERT_TRUE(answeredNext(kErrand));
        // 5 is the level a placed cat starts with, not the 9 of the refused answer.
        EXPECT_EQ(info->getLevel(), 5);
        EXPECT_EQ(stored(2), before);
        EXPECT_TRUE(pops(pet).empty());
        EXPECT_TRUE(village.empty());
        EXPECT_TRUE(pet->getEffErrand()->isVisible()) << "the errand can be collected again";

        next(kErrand, "1", "<Errand State=\"2\" BS=\"0\" PLv=\"6\" PHp=\"1\" PExp=\"1\" UExp=\"0\" RCount=\"1\" PRate=\"0\"/>");
        pet->send_complete_errand_pet();
        ASSERT_TRUE(answeredNext(kErrand));
        EXPECT_EQ(info->getLevel(), 6);
        // The count taken before the refusal is still the right base, because the refusal stored
        // nothing; the one item is from this answer.
        EXPECT_EQ(stored(2), before + 1);
        EXPECT_FALSE(pet->getEffErrand()->isVisible());
    }
}

TEST_F(PetGrowthTest, ErrandNumbersOutOfRangeStayInTheRecordsRange)
{
    CZQPet* pet = placePet(kCat, {6, 6}, 1351);
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    // 2000000000 + 2000000000 is 4000000000, more than an int holds, so the sum has to stop at
    // 2147483647 instead of wrapping to a negative number.
    info->setUExp_Count(2000000000);
    // The new energy of 2000000000 fits an int, but its distance from this start value is
    // 4000000000 and does not. The stored result has to be the server's number unchanged.
    info->setHP_Current(-2000000000);
    next(kErrand, "1",
         "<Errand State=\"2\" BS=\"0\" PLv=\"5\" PHp=\"2000000000\" PExp=\"1\" UExp=\"2000000000\" RCount=\"1\" "
         "PRate=\"1e300\"/>");
    pet->send_complete_errand_pet();
    ASSERT_TRUE(answeredNext(kErrand));
    EXPECT_EQ(info->getUExp_Count(), 2147483647);
    EXPECT_EQ(info->getHP_Current(), 2000000000);
}

// --- talk rewards -------------------------------------------------------------------------

TEST_F(PetGrowthTest, TalkRewardWaitsForTheCoolTimeOnTheServerClock)
{
    // The cases are built on the clock the server hands out. A reward is due when that clock minus
    // the last time is at least the cool time: 60 - 60 sends, 59 does not. A last time in the
    // future blocks the request even with a cool time of 0.
    const int64_t now = testsupport::kServedClock;
    const struct {
        const char* name;
        int64_t lastLucky;
        uint32_t cool;
        bool sends;
    } cases[] = {
        {"long ago", now - 1000, 60, true},
        {"exactly over", now - 60, 60, true},
        {"a second short", now - 59, 60, false},
        {"just now without a cool time", now, 0, true},
        {"a last time in the future", now + 100, 60, false},
        {"far in the future", now + 100000, 0, false},
        {"a last time that is no number", -1, 60, true},
    };
    CZQPet* pet = placePet(kCat, {6, 6}, 1401);
    ASSERT_NE(pet, nullptr);
    std::size_t plain = 0;
    std::size_t withAd = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        coolTime = c.cool;
        adMarks.clear();
        // The -1 in the table stands for a last time that is not a number; such a value must not
        // lock the reward, so the request is sent.
        record()->setLastLuckyTime(c.lastLucky < 0 ? std::nan("") : static_cast<double>(c.lastLucky));
        // Standing refusals are used because a success would move the last time to the served
        // clock, and the advertisement call right after would then meet a different state from the
        // plain one.
        server.setAnswer(kTalk, rslt("-1"));
        server.setAnswer(kTalkAd, rslt("-1"));
        pet->reward_bubble_for_pet();
        pet->reward_bubble_for_pet_with_ad();
        if (c.sends) {
            ASSERT_TRUE(answered(kTalk, ++plain));
            ASSERT_TRUE(answered(kTalkAd, ++withAd));
        } else {
            frames(10);
            // Both calls were made but just one mark was recorded, so the plain talk reward leaves
            // the mark alone.
            EXPECT_EQ(adMarks, std::vector<bool>{false}) << "a reward not asked for clears the mark";
        }
        // The server counts over the whole test, so the expected totals grow with the sending
        // cases and stand still in the others.
        EXPECT_EQ(sent(kTalk), plain);
        EXPECT_EQ(sent(kTalkAd), withAd);
    }
    EXPECT_TRUE(gates.empty()) << "talk rewards skip the gate";
    ASSERT_FALSE(server.requestsFor(kTalk).empty());
    // The plain reward sends 0 as its second field, where the advertisement reward sends the pet's
    // index.
    EXPECT_EQ(server.requestsFor(kTalk).back().P, "1001,0");
    ASSERT_FALSE(server.requestsFor(kTalkAd).empty());
    EXPECT_EQ(server.requestsFor(kTalkAd).back().P, "1001,1401");
}

TEST_F(PetGrowthTest, TalkRewardFliesItsKindAndSetsTheCoolTime)
{
    // RT selects the icon that flies out: G gives 0, E 13, CP 18 and C 8. An unknown letter flies
    // nothing, but the cool time, the last time and the mission still follow. A CT of 0 or below
    // becomes 60, while 120 and 30 are taken as they are.
    const struct {
        const char* rt;
        int ct;
        std::vector<int> kinds;
        uint32_t coolSet;
    } cases[] = {
        {"G", 120, {0}, 120}, {"E", 0, {13}, 60}, {"CP", -5, {18}, 60}, {"C", 30, {8}, 30}, {"Z", 0, {}, 60},
    };
    CZQPet* pet = placePet(kCat, {6, 6}, 1501);
    ASSERT_NE(pet, nullptr);
    coolTime = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rt);
        flyKinds.clear();
        coolTimesSet.clear();
        missions.clear();
        // The previous round left the served clock here. Going back to 0 makes the later
        // comparison prove that this round wrote it again.
        record()->setLastLuckyTime(0);
        next(kTalk, "1",
             std::string("<RBFP RT=\"") + c.rt + "\" CNT=\"5\" CT=\"" + std::to_string(c.ct) +
                 "\" PE=\"0\" PL=\"5\" BS=\"0\" PR=\"0\"/>");
        pet->reward_bubble_for_pet();
        ASSERT_TRUE(answeredNext(kTalk));
        EXPECT_EQ(flyKinds, c.kinds);
        EXPECT_EQ(coolTimesSet, std::vector<uint32_t>{c.coolSet});
        EXPECT_EQ(record()->getLastLuckyTime(), static_cast<double>(testsupport::kServedClock));
        EXPECT_EQ(missions, std::vector<int>{9});
        EXPECT_TRUE(logged(std::string("RT:") + c.rt + "; CNT:5"));
    }
}

TEST_F(PetGrowthTest, TalkRewardExperienceCanRaiseTheLevel)
{
    CZQPet* pet = placePet(kCat, {6, 6}, 1601);
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    // 100 + 4 from PE gives the 104 below. Loyalty goes from 50 to 51 in the same answer that
    // lifts the level from 5 to 6.
    info->setEXP(100);
    info->setLoyal(50);
    coolTime = 0;
    next(kTalk, "1", "<RBFP RT=\"G\" CNT=\"5\" CT=\"60\" PE=\"4\" PL=\"6\" BS=\"2\" PR=\"0.3\"/>");
    pet->reward_bubble_for_pet();
    ASSERT_TRUE(answeredNext(kTalk));
    EXPECT_EQ(pops(pet), std::vector<std::string>{"+4"});
    EXPECT_EQ(info->getEXP(), 104);
    EXPECT_EQ(info->getBonusStat(), 2);
    EXPECT_EQ(info->getLevel(), 6);
    EXPECT_EQ(info->getLoyal(), 51);
    EXPECT_TRUE(has(village, 64));

    // Without a rise and without experience: no pop, the level stays.
    next(kTalk, "1", "<RBFP RT=\"G\" CNT=\"5\" CT=\"60\" PE=\"0\" PL=\"6\" BS=\"2\" PR=\"0.3\"/>");
    // The first success set the last time to the served clock, so it is moved back before the
    // second request.
    record()->setLastLuckyTime(0);
    pet->reward_bubble_for_pet();
    ASSERT_TRUE(answeredNext(kTalk));
    // The one pop is that of the first answer; a PE of 0 adds none, unlike the errand, which pops
    // +0.
    EXPECT_EQ(pops(pet).size(), 1u);
    EXPECT_EQ(info->getLevel(), 6);
}

TEST_F(PetGrowthTest, RefusedTalkRewardChangesNothingAndTheNextOneWorks)
{
    CZQPet* pet = placePet(kCat, {6, 6}, 1701);
    ASSERT_NE(pet, nullptr);
    coolTime = 0;
    for (const auto& road : kRefusals) {
        SCOPED_TRACE(road.name);
        coolTimesSet.clear();
        missions.clear();
        // A last time of 5 is long past, so the request goes out, and it differs from both 0 and
        // the served clock, so any write by the refusal would be seen.
        record()->setLastLuckyTime(5);
        // The refusing answer offers level 9, experience and a cool time, none of which may be
        // applied.
        next(kTalk, road.result, "<RBFP RT=\"G\" CNT=\"5\" CT=\"60\" PE=\"4\" PL=\"9\" BS=\"0\" PR=\"0\"/>");
        pet->reward_bubble_for_pet();
        ASSERT_TRUE(answeredNext(kTalk));
        EXPECT_EQ(record()->getLastLuckyTime(), 5.0);
        EXPECT_TRUE(coolTimesSet.empty());
        EXPECT_TRUE(missions.empty());
        EXPECT_EQ(pet->getPetInfo()->getLevel(), 5);
    }
    // Sent without setting the last time again: the 5 left untouched by the refusals still allows
    // it.
    next(kTalk, "1", "<RBFP RT=\"G\" CNT=\"5\" CT=\"60\" PE=\"0\" PL=\"5\" BS=\"0\" PR=\"0\"/>");
    pet->reward_bubble_for_pet();
    ASSERT_TRUE(answeredNext(kTalk));
    EXPECT_EQ(coolTimesSet, std::vector<uint32_t>{60});
}

TEST_F(PetGrowthTest, AdvertisementRewardClearsTheMarkOnEveryAnswer)
{
    CZQPet* pet = placePet(kCat, {6, 6}, 1801);
    ASSERT_NE(pet, nullptr);
    coolTime = 0;
    std::vector<Refusal> roads(std::begin(kRefusals), std::end(kRefusals));
    roads.push_back({"success", "1"});
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        adMarks.clear();
        flyKinds.clear();
        coolTimesSet.clear();
        record()->setLastLuckyTime(0);
        next(kTalkAd, road.result, "<RBFP RT=\"G\" CNT=\"50\" CT=\"90\" PE=\"3\" PL=\"5\" BS=\"0\" PR=\"0\"/>");
        pet->reward_bubble_for_pet_with_ad();
        ASSERT_TRUE(answeredNext(kTalkAd));
        // One entry means that the mark is cleared once per request, whether the answer is a
        // success, a refusal or a dropped transfer.
        EXPECT_EQ(adMarks, std::vector<bool>{false});
        // The null check has to come first, since a std::string must not be built from the null
        // result of the dropped transfer.
        const bool success = road.result && std::string(road.result) == "1";
        EXPECT_EQ(coolTimesSet, success ? std::vector<uint32_t>{90} : std::vector<uint32_t>{});
        EXPECT_EQ(record()->getLastLuckyTime(), success ? static_cast<double>(testsupport::kServedClock) : 0.0);
        // Holds even for the success, whose node carries RT G; the plain talk reward would fly
        // kind 0 for it.
        EXPECT_TRUE(flyKinds.empty()) << "the advertisement reward has no reward kind";
    }
    EXPECT_TRUE(petLogged(20));
}

} // namespace
