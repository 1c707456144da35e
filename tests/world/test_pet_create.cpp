// New pets put on the cafe map to be carried: a shop pet lifted at the mailbox with its marks, a
// collection pet, and a pet from the inventory placed with its blocking request over real HTTP
// (refused, dropped, then taken); the failures that place nothing; and the pet taps that the
// tutorial refuses or whose progress it saves with cafe/reset_tutorial.
#include <algorithm>
#include <functional>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "PetGroundFixture.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQWndControler.h"

namespace pettest_world {
namespace {

using engine::Point;
using testserver::Fault;

const char* const kInsert = "pet/insert_incafe_pet_from_inven";
const char* const kCreate = "pet/create_pet";
const char* const kReset = "cafe/reset_tutorial";
constexpr int kNewIndex = 1;  // a new record's index until the server gives one
constexpr int kMailboxType = 20;
// A name that the form body would cut apart without its encoding.
const std::string kOddName = "Bo&Bi=1+%";

// Builds an answer in the server's envelope. Without nodes the body is a single space, so the
// element still has content.
std::string rslt(int result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\">" + nodes + "</RSLT>";
}

class PetCreateTest : public PetGroundTest {
protected:
    void SetUp() override
    {
        PetGroundTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses a half-built fixture.
        if (HasFatalFailure())
            return;
        // The pets the view asks for are kept, to see what holds them afterwards.
        petsApi().CZQPetCreator.PetCreate.link([this](int kind) -> engine::Node* {
            // A new record starts with one reference and the RefPtr adds its own; release() gives
            // the first one back. The record then lives on through the pet's reference once this
            // function returns, which the inventory test checks by its count of 1.
            engine::RefPtr<PetInfo> record(new PetInfo());
            record->release();
            record->setKind(static_cast<int16_t>(kind));
            // With failCreate set nothing is built and nothing joins made, so lastMade() would
            // still return the pet of an earlier call.
            CZQPet* pet = failCreate ? nullptr : CZQPetCreator::getInstance()->PetCreate(kind, record.get());
            if (pet) {
                // The name is set before the view gets the pet, so the request that the view sends
                // already carries it.
                pet->getPetInfo()->setUserName(kOddName);
                made.emplace_back(pet);
            }
            return pet;
        });
    }

    CZQPet* lastMade() const { return made.empty() ? nullptr : made.back().get(); }
    static bool hasChild(const engine::Node* pet, int tag) { return pet->getChildByTag(tag) != nullptr; }

    bool failCreate = false;
};

// Follows one shop pet (mode 0) from its creation under the temporary index, through the drop, to
// the server's answer that gives it its real index and takes the marks off.
TEST_F(PetCreateTest, AShopPetStartsLiftedAtTheMailboxAndSettlesOnceDroppedAndBought)
{
    startServer();
    // The mailbox has to stand on the map before CreatePet runs, because its tile (15, 4) is where
    // the new pet appears.
    ASSERT_NE(put(kMailboxType, 1, 0, {15, 4}, 7100), nullptr);
    settle();
    ASSERT_TRUE(cafe->CreatePet(kCatA, 0, ""));
    CZQPet* pet = lastMade();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(manager->getSearchPetAtIndex(kNewIndex), pet);
    EXPECT_EQ(pet->getParent(), cafe);
    EXPECT_TRUE(pet->getShop());
    EXPECT_TRUE(pet->getPickup());
    EXPECT_EQ(cafe->getTouchedPetIndex(), kNewIndex);
    EXPECT_EQ(pet->getPetInfo()->getMapPos(), Point(15, 4));
    // The lift is 20 plus 50 times the level scale, and the shadow is offset to match: at a scale
    // of 0.5 the pet would hang 45 above its tile with the shadow at 25, at a scale of 1 it would
    // be 70 and 0.
    EXPECT_EQ(pet->getPosition(), cafe->getLocationFromTilePos({15, 4}, true) + Point(0, 20 + 50 * pet->getLevelScale()));
    EXPECT_FLOAT_EQ(pet->getShadow()->getPositionY(), 50 - 50 * pet->getLevelScale());
    for (int tag : {13, 14, 19})
        EXPECT_TRUE(hasChild(pet, tag)) << "mark " << tag;
    ASSERT_NE(depthEntry(pet), nullptr);
    EXPECT_TRUE(depthEntry(pet)->top);
    EXPECT_EQ(depthEntry(pet)->tilePos, Point(15, 4));
    EXPECT_EQ(pet->getState(), PET_FS_CHANGEMOTION);

    // Let go on a free tile: the wait gauge, then the purchase; the marks go with the answer.
    pet->getPetInfo()->setMapPos({12, 9});
    cafe->CheckPutPet(touchAt(cafe->getLocationFromTilePos({12, 9})).get(), true);
    EXPECT_FALSE(pet->getPickup());
    EXPECT_EQ(pet->getPosition(), standing(pet, {12, 9}));
    EXPECT_TRUE(petInfos.empty()) << "a pet being bought opens no pet info";
    // The gauge is checked before the answer is awaited, since the purchase is still under way at
    // this point.
    EXPECT_TRUE(hasChild(pet, CZQPet::kTagWaitGauge1));
    ASSERT_TRUE(answered(kCreate, 1));
    const std::string p = server.requestsFor(kCreate).back().P;
    // rfind with position 0 compares at the start of the text only, so this is a prefix test. The
    // tile in it is the drop tile (12, 9), not the mailbox tile where the pet appeared.
    EXPECT_EQ(p.rfind("1001,0,12,9,", 0), 0u) << "a shop pet at its drop tile: " << p;
    EXPECT_GT(pet->getPetInfo()->getIndex(), kNewIndex) << "the server's index";
    // The manager has to find the pet under the new index too, or later lookups by the server's
    // index would miss it.
    EXPECT_EQ(manager->getSearchPetAtIndex(pet->getPetInfo()->getIndex()), pet);
    for (int tag : {13, 14, 19})
        EXPECT_FALSE(hasChild(pet, tag)) << "mark " << tag;
    // Dropping a pet that is being bought sends the purchase alone, without a separate move of a
    // pet the server does not know yet.
    EXPECT_EQ(sent("pet/update_pet"), 0u);
}

// Mode 2 lifts the pet at once and needs no server, so none is started here.
TEST_F(PetCreateTest, ACollectionPetWithoutAScreenTileStartsLiftedAtSevenSeven)
{
    ASSERT_TRUE(cafe->CreatePet(kCatB, 2, "2130"));
    CZQPet* pet = lastMade();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->getCollection());
    EXPECT_FALSE(pet->getShop());
    EXPECT_EQ(pet->getCollectLooks(), "2130");
    EXPECT_TRUE(pet->getPickup());
    EXPECT_EQ(cafe->getTouchedPetIndex(), kNewIndex);
    // The view's centre lies left of the map: both coordinates come out 0 or less.
    EXPECT_EQ(pet->getPetInfo()->getMapPos(), Point(7, 7));
    // The lift is 50 times the level scale, without the extra 20 that a shop pet gets.
    EXPECT_EQ(pet->getPosition(), cafe->getLocationFromTilePos({7, 7}, true) + Point(0, 50 * pet->getLevelScale()))
        << "raised above its tile";
    EXPECT_FALSE(hasChild(pet, 13)) << "only a shop pet wears the marks";
    ASSERT_NE(depthEntry(pet), nullptr);
    EXPECT_TRUE(depthEntry(pet)->top);
}

// Each failure is armed through a function, because some cases queue an answer and one sets a
// transfer fault on the same server.
struct InventoryFailure {
    const char* name;
    std::function<void(testserver::LocalGameServer&)> arm;
};

// Mode 1 builds the pet first, since the request carries its name and stats, and puts it on the
// map only after an answer with a usable id. The failures therefore leave a built but unplaced pet
// behind, whose ownership is checked as well.
TEST_F(PetCreateTest, AnInventoryPetIsPlacedOnlyWhenTheServerGivesItAnId)
{
    startServer();
    server.seedCafe(kCafe);
    const InventoryFailure failures[] = {
        {"result 0", [](testserver::LocalGameServer& s) { s.queueAnswer(kInsert, rslt(0)); }},
        {"result -1", [](testserver::LocalGameServer& s) { s.queueAnswer(kInsert, rslt(-1)); }},
        {"a dropped transfer", [](testserver::LocalGameServer& s) { s.setFault(kInsert, Fault::closedWithoutAnswer()); }},
        {"an id of 0", [](testserver::LocalGameServer& s) { s.queueAnswer(kInsert, rslt(1, "<PetInfo PetId=\"0\"/>")); }},
    };
    const std::size_t children = cafe->getChildrenCount();
    for (const InventoryFailure& c : failures) {
        SCOPED_TRACE(c.name);
        // The window counter runs on through the whole test, so each case compares with its own
        // starting value.
        const int windows = delayWindows;
        c.arm(server);
        EXPECT_FALSE(cafe->CreatePet(kCatA, 1, "2222"));
        // Both kinds of set-up are cleared after each case, so that a fault or an unused answer
        // cannot decide the next one.
        server.clearFaults();
        server.clearAnswers();
        EXPECT_EQ(delayWindows, windows + 1) << "the network-delay window";
        EXPECT_TRUE(manager->getPets().empty());
        EXPECT_EQ(cafe->getChildrenCount(), children);
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
        CZQPet* pet = lastMade();
        ASSERT_NE(pet, nullptr);
        // Draining the pool carries out the releases that are still pending; before that the
        // reference counts could be too high.
        engine::AutoreleasePool::instance().drain();
        // Only this test holds the unplaced pet (nothing ticks it on), and only the pet its record.
        EXPECT_EQ(pet->referenceCount(), 1u);
        EXPECT_EQ(pet->getPetInfo()->referenceCount(), 1u);
    }
    ASSERT_FALSE(server.requestsFor(kInsert).empty());
    // The second field depends on the looks: 1 for "2222" here, 3 for the "1111" of the placement
    // below.
    EXPECT_EQ(server.requestsFor(kInsert).front().P.substr(0, 7), "1001,1,") << "looks of their own are marked 1";

    const std::size_t held = server.cafeState(kCafe)->pets.size();
    ASSERT_TRUE(cafe->CreatePet(kCatA, 1, "1111"));
    CZQPet* pet = lastMade();
    ASSERT_NE(pet, nullptr);
    const PetInfo& info = *pet->getPetInfo();
    // The stats are read back from the pet instead of being written as fixed numbers, so the check
    // holds whatever values it was created with. The odd name stands in the middle: if it were cut
    // at its ampersand, the fields after it would be lost.
    const std::string expected = "1001,3,101,7,7," + kOddName + ",101," + std::to_string(info.getLevel()) + "," +
                                 std::to_string(info.getEXP()) + "," + std::to_string(static_cast<int>(info.getBreedTime())) +
                                 ",0," + std::to_string(info.getPetCharacter()) + "," + std::to_string(info.getSkill()) +
                                 "," + std::to_string(info.getGrace()) + "," + std::to_string(info.getCharming()) + "," +
                                 std::to_string(info.getLoyal()) + "," + std::to_string(info.getBonusStat());
    EXPECT_EQ(server.requestsFor(kInsert).back().P, expected);
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    ASSERT_EQ(state->pets.size(), held + 1);
    // The count has just grown by one, and the new record is expected at the end of the list.
    const testserver::XmlRecord& onServer = state->pets.back();
    EXPECT_EQ(CurlApi::base64_decode(onServer.text("PN")), kOddName) << "the name arrives whole";
    EXPECT_EQ(onServer.number("K"), kCatA);
    EXPECT_EQ(info.getIndex(), onServer.number("PID"));
    EXPECT_EQ(manager->getSearchPetAtIndex(info.getIndex()), pet);
    EXPECT_EQ(pet->getParent(), cafe);
    EXPECT_EQ(info.getLooks(), "1111");
    EXPECT_FALSE(pet->getInven()) << "finished as a placed pet";
    // Unlike a shop or collection pet, an inventory pet is not left in the player's hand, so no
    // index is marked as touched.
    EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
    EXPECT_EQ(delayWindows, static_cast<int>(std::size(failures))) << "one window for each failure, none for the placement";
}

struct CreateFailure {
    const char* name;
    int kind;
    int mode;
    bool buildFails;
    bool noPlayer;
    int title;
};

// Covers the three modes with failures before and during the build. The title differs by mode: an
// inventory pet that does not build shows 12123, the other cases 114, and the second text is 12122
// throughout.
TEST_F(PetCreateTest, WhatCannotBeCreatedShowsItsBoxAndPlacesNothing)
{
    const CreateFailure cases[] = {
        {"a kind the table lacks", 9999, 0, false, false, 114},
        {"no player record", kCatA, 2, false, true, 114},
        {"a shop pet that does not build", kCatA, 0, true, false, 114},
        {"an inventory pet that does not build", kCatA, 1, true, false, 12123},
        {"a collection pet that does not build", kCatA, 2, true, false, 114},
    };
    const std::size_t children = cafe->getChildrenCount();
    for (const CreateFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared below, so it has to start empty for each case; a second box
        // would fail the test too.
        boxes.clear();
        failCreate = c.buildFails;
        // The player is linked again in both branches, so the case without one does not spill over
        // into the cases after it.
        if (c.noPlayer)
            appApi().CZQGameLayer.getUser.link([] { return static_cast<CSNGUser*>(nullptr); });
        else
            appApi().CZQGameLayer.getUser.link([this] { return user; });
        EXPECT_FALSE(cafe->CreatePet(c.kind, c.mode, ""));
        EXPECT_EQ(boxes, std::vector<std::string>{box(c.title, 12122)});
        EXPECT_TRUE(manager->getPets().empty());
        EXPECT_EQ(cafe->getChildrenCount(), children);
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
    }
}

// With no manager to hold the pet, CreatePet has to fail with the usual box instead of using the
// null pointer.
TEST_F(PetCreateTest, AViewWhosePetLoadingFailedHoldsNoManagerAndTakesNoNewPet)
{
    kept.setPetScript("<RSLT Result=\"-1\" timestamp=\"1\"> </RSLT>");
    EXPECT_FALSE(cafe->initLoadinPet());
    EXPECT_EQ(cafe->getPetMgr(), nullptr) << "no half-read manager stays with the view";
    const std::size_t children = cafe->getChildrenCount();
    EXPECT_FALSE(cafe->CreatePet(kCatA, 0, ""));
    EXPECT_EQ(boxes, std::vector<std::string>{box(114, 12122)});
    EXPECT_EQ(cafe->getChildrenCount(), children);
    EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
}

// --- pet taps during the tutorial --------------------------------------------------------------

class PetTutorialTapTest : public PetGroundTest {
protected:
    void SetUp() override
    {
        PetGroundTest::SetUp();
        if (HasFatalFailure())
            return;
        controller = new CZQWndControler();
        ASSERT_TRUE(controller->init());
        scene->addChild(controller, 1);
        // Both links read quest when they are called, so a test changes the tutorial step by
        // assigning the field. A quest of 0 means that no tutorial is running.
        questsApi().CSNGNew_QuestMgr.isTutorialQuest.link([this] { return quest != 0; });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? quest : 0; });
        // Stands in for the quest manager's save and keeps the result codes in order of arrival,
        // which is how the tests tell a saved step (1) from a refused one (0).
        questsApi().CSNGNew_QuestMgr.SaveQuestIndex_FromServer.link(
            [this](int result, const std::string&) { saves.push_back(result); });
    }

    bool tap(CZQPet* pet)
    {
        // This helper returns a value, which rules out ASSERT_TRUE, so a missing body point is
        // reported here and the return line guards the dereference.
        const std::optional<Point> at = bodyPoint(pet);
        EXPECT_TRUE(at.has_value());
        // The touched index is cleared first, so a value seen after the tap comes from this tap
        // and not from an earlier one.
        cafe->setTouchedPetIndex(0);
        return at && cafe->SetSelectTouchPet(touchAt(*at).get());
    }
    // The floating refusal text, when one shows.
    std::string fadingText() const
    {
        // The refusal label is recognised by its cyan colour alone; the first match is returned,
        // and an empty string means that none shows.
        for (engine::Node* child : controller->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child);
                label && label->getColor() == engine::Color3B{0, 255, 255})
                return label->getString();
        return {};
    }

    CZQWndControler* controller = nullptr;  // owned by the scene
    int quest = 0;
    std::vector<int> saves;
};

struct TutorialTap {
    int quest;
    bool taken;
    bool saves;
};

// Quest 5 refuses the tap with text 85. Quests 16 and 24 take it and save, 26 takes it without
// saving, and 0 is play outside the tutorial.
TEST_F(PetTutorialTapTest, OnlyThePetTutorialsTakeATapAndTwoOfThemSaveTheirProgress)
{
    startServer();
    CZQPet* pet = mapPet(kCatA, {10, 10}, 301);
    ASSERT_NE(pet, nullptr);
    const TutorialTap cases[] = {{5, false, false}, {16, true, true}, {24, true, true}, {26, true, false}, {0, true, false}};
    std::size_t expectedResets = 0;
    for (const TutorialTap& c : cases) {
        SCOPED_TRACE(c.quest);
        quest = c.quest;
        // Removes the refusal text of the case before; otherwise the label from quest 5 could
        // still show when quest 16 expects none.
        controller->EndActionLabel_Fade();
        EXPECT_EQ(tap(pet), c.taken);
        EXPECT_EQ(cafe->getTouchedPetIndex(), c.taken ? 301 : 0);
        EXPECT_EQ(fadingText(), c.taken ? std::string() : text(85));
        if (c.saves) {
            // The server counts requests over the whole loop, so the number awaited goes up with
            // each saving case: 1 for quest 16, 2 for quest 24.
            ASSERT_TRUE(answered(kReset, ++expectedResets));
            EXPECT_EQ(server.requestsFor(kReset).back().P, "1001,0," + std::to_string(c.quest));
            EXPECT_EQ(saves.back(), 1);
            EXPECT_EQ(server.cafeState(kCafe)->player.number("TQI"), c.quest) << "the server keeps the quest";
        }
    }
    // A few more frames give an unwanted request from the quests that do not save time to go out;
    // the total has to stay at 2.
    frames(5);
    EXPECT_EQ(sent(kReset), expectedResets);
}

// Four taps in one tutorial step: gate closed, answer refused, transfer lost, then normal. Each
// one still picks up the pet, so saving the progress does not decide whether the carry starts.
TEST_F(PetTutorialTapTest, ARefusedOrLostResetLeavesTheCarryAndTheNextResetGoesThrough)
{
    startServer();
    CZQPet* pet = mapPet(kCatA, {10, 10}, 301);
    ASSERT_NE(pet, nullptr);
    quest = 24;

    gateOpen = false;
    EXPECT_TRUE(tap(pet));
    EXPECT_EQ(gates.back(), "VAZPanZoomLayer:3225");
    gateOpen = true;

    server.queueAnswer(kReset, rslt(0));
    EXPECT_TRUE(tap(pet));
    // Waiting for answer number 1 after two taps shows that the tap at the closed gate sent no
    // request.
    ASSERT_TRUE(answered(kReset, 1)) << "the refused gate sent nothing";
    EXPECT_EQ(saves, std::vector<int>{0});
    EXPECT_EQ(cafe->getTouchedPetIndex(), 301);

    server.setFault(kReset, Fault::closedWithoutAnswer());
    EXPECT_TRUE(tap(pet));
    // A request whose connection is dropped counts here as well, so the last tap below waits for
    // number 3.
    ASSERT_TRUE(answered(kReset, 2));
    server.clearFaults();
    // The check looks for a 1 anywhere in the list, and so leaves open whether a lost transfer
    // reports a result at all.
    EXPECT_TRUE(std::find(saves.begin(), saves.end(), 1) == saves.end()) << "nothing was saved";
    EXPECT_EQ(cafe->getTouchedPetIndex(), 301);

    EXPECT_TRUE(tap(pet));
    ASSERT_TRUE(answered(kReset, 3));
    EXPECT_EQ(saves.back(), 1);
}

} // namespace
} // namespace pettest_world
