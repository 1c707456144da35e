// The toy pet chooser over a cafe of three cats, a timed toy mouse, a swing (a rest object) and a
// toy without a workspace: the rows and their marks, the third row sent, and the refusals that
// must leave the pet where it stands (a friend's cafe, a level-0 pet, a kind the object ignores,
// an object without a workspace, a send the server refuses).
#include "PetMenuFixture.h"

#include "../guests/GuestWindowGround.h"
#include "../pets/PetObjectGround.h"
#include "app/AppApi.h"
#include "cafe/CafeLayers.h"
#include "data/CZQObjectInfo.h"
#include "petcare/VAZPopupPetSelect.h"
#include "pets/PetInfo.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/CSNGBaseMapMgr.h"

namespace petcaretest {
namespace {

using C = VAZPopupPetSelect;
using R = VAZPopupPetSelectItem;

// The ids must differ from each other and from 904, which a later test places: requests and stage
// bindings are matched by id alone.
constexpr int kToyId = 901, kSwingId = 902, kBareId = 903;
// The texts are appended as data, so the %d stays in the file until a row fills in its level:
// level 3 reads L3. The T and B forms show up in the recorded boxes as title/body, such as
// T120/B12105.
constexpr const char* kChooserTexts = "13401,T13401\r\n8003,B8003\r\n120,T120\r\n12105,B12105\r\n"
                                      "121,T121\r\n250,B250\r\n3272,L%d\r\n";

// Rebuilds the text, object and category tables with its own rows, then places three objects and
// three cats in the shown cafe. Tests drive the chooser through open(), row() and send(), and read
// the outcome from the pets, the recorded boxes and the server's request log.
class PetChooserTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on with whatever was left unbuilt.
        if (HasFatalFailure())
            return;
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered(std::string("Index,Text\r\n") + kTexts + kChooserTexts));
        // Dropped only after the file is written, so that no instance loaded from the former texts
        // stays in use.
        CZQLocalizaion::DeleteShareLocalizaion();
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        // A timed toy and a swing that cat_a (kind 101) plays on, and a toy without a workspace.
        csv += cafetest::row({{"groupname", "Toys"}, {"type", "2"}, {"index", "1"}, {"subtype", "22"},
                              {"chargetime", "900"}, {"ReactionPets", "101"}, {"BasicQueue", "30"},
                              {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        csv += cafetest::row({{"groupname", "-1"}, {"type", "2"}, {"index", "2"}, {"subtype", "21"},
                              {"chargetime", "600"}, {"ReactionPets", "101"}, {"workspacex", "0"},
                              {"workspacey", "0"}});
        csv += cafetest::row({{"groupname", "Rest"}, {"type", "73"}, {"index", "3"}, {"subtype", "1"},
                              {"ReactionPets", "101"}, {"workspacex", "2"}, {"workspacey", "2"},
                              {"workspace0", "3"}, {"workspace1", "3"}});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // Destroys the old table before the new one is constructed. Assigning the new one directly
        // would build it while the old one still lived and destroy the old one last.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        // The types and subtypes cover the three rows added above: 2/22, 2/21 and 73/1. A new kind
        // of test object needs its numbers here as well.
        for (const auto& [file, bytes] : pettest::categoryFiles({2, 73}, {1, 21, 22}, "errand_bubble.spr"))
            writeResource(file, bytes);
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        // Comes before the place() calls below, which put their objects on a layer of the shown
        // cafe.
        CSNGBaseMapMgr::setShown(own.get());
        CZQPathFinder::getInstance()->SetMapData({}, pettest::kCafeSide, pettest::kCafeSide, 64, 32);

        chooser = windowground::install(controller, new C(), WndSlot::PopupPetSelect, C::kLayout, C::kIndex, 10);
        toy = place(kToyId, 2, 22, {12, 4});
        swing = place(kSwingId, 73, 1, {12, 10});
        bare = place(kBareId, 2, 21, {4, 12});
        ASSERT_NE(toy, nullptr);
        ASSERT_NE(swing, nullptr);
        ASSERT_NE(bare, nullptr);
        // Gives ids 401 to 403 on tiles (3,3), (5,3) and (7,3), names Cat1 to Cat3 and levels 3 to
        // 5. The expected labels and the id 403 in the toy request follow from these numbers.
        for (int i = 0; i < 3; ++i) {
            pets[i] = cat(401 + i, 2, {static_cast<float>(3 + 2 * i), 3});
            ASSERT_NE(pets[i], nullptr);
            pets[i]->getPetInfo()->setUserName("Cat" + std::to_string(i + 1));
            pets[i]->getPetInfo()->setLevel(3 + i);
        }
        // The lambda reads the member at each call, so a test can switch to a friend's cafe after
        // the set-up by just setting friendMap.
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
    }
    void TearDown() override
    {
        // The shown map is a raw pointer into an object the fixture owns, so it is cleared before
        // the base class tears down.
        CSNGBaseMapMgr::setShown(nullptr);
        PetMenuTest::TearDown();
    }

    static CSNGCatInnerObj* place(int id, int type, int subtype, engine::Point tile)
    {
        return pettest::placeObject(cafe_layers::shown(0), {.id = id,
                                                            .type = type,
                                                            .subtype = subtype,
                                                            .tile = tile,
                                                            .buildTime = testsupport::kServedClock});
    }
    // The shown row of list position i, or null.
    R* row(int i) const
    {
        if (!chooser->getScroll())
            return nullptr;
        // Matches on the row's list index rather than the slot's place in the vector, and passes
        // over hidden slots, which may still carry an index.
        for (CZQBaseSpriteWnd* slot : chooser->getScroll()->getSlots())
            if (auto* r = dynamic_cast<R*>(slot); r && r->isVisible() && r->getRowIndex() == i)
                return r;
        return nullptr;
    }
    static std::string labelOf(CZQBaseSpriteWnd* w, int index)
    {
        // A missing control and one of another class both give a null cast, and the marker text
        // makes the comparison fail readably instead of crashing. The window itself must not be
        // null.
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    void open(CSNGCatInnerObj* object)
    {
        chooser->fnSetShow(true, object);
        frames(1);
    }
    // Runs no frame afterwards, so the caller sees the state exactly as the send left it.
    void send() { chooser->EventPro(windowground::ended(C::kSend)); }

    // Where a pet stands and what it is bound to, to see that a refusal moved nothing.
    struct Place {
        engine::Point at;
        int stage, toyIndex, crop;
        // Compares position, stage, toy index and crop exactly, with no tolerance on the position.
        bool operator==(const Place&) const = default;
    };
    Place placeOf(CZQPet* pet, CSNGCatInnerObj* object) const
    {
        // The last value comes from the object, so a binding left behind on the object's side is
        // noticed even when the pet's own fields are unchanged.
        return {pet->getPosition(), pet->getPetInfo()->getStageObjId(), pet->getPetInfo()->getPetToy_Index(),
                object->getObjInfo()->getCropObjId()};
    }

    C* chooser = nullptr;
    CSNGCatInnerObj* toy = nullptr;
    CSNGCatInnerObj* swing = nullptr;
    CSNGCatInnerObj* bare = nullptr;
    CZQPet* pets[3] = {};
    bool friendMap = false;
};

TEST_F(PetChooserTest, OpeningListsThePetsWithPreviewsAndMarksTheFirst)
{
    open(toy);
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->getScrollIndex(), 0);
    // The 30 is the BasicQueue value of the toy's row in the object table.
    EXPECT_EQ(labelOf(chooser, C::kBonus), "+ 30");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        R* r = row(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(labelOf(r, R::kName), "Cat" + std::to_string(i + 1));
        EXPECT_EQ(labelOf(r, R::kLevel), "L" + std::to_string(3 + i));
        ASSERT_NE(r->getDummyPet(), nullptr) << "a preview pet";
        EXPECT_EQ(r->getDummyPet()->getParent(), r);
        EXPECT_EQ(r->getFocusImg(), i == 0);
    }
    // A touched row takes the mark from the others.
    row(2)->EventPro(windowground::ended(R::kName));
    EXPECT_EQ(chooser->getScrollIndex(), 2);
    EXPECT_FALSE(row(0)->getFocusImg());
    EXPECT_TRUE(row(2)->getFocusImg());
}

TEST_F(PetChooserTest, NoPetThatMayUseTheObjectRefusesTheOpening)
{
    // Every cat has to be changed: one that could still use the toy would give the chooser a row
    // to list.
    for (CZQPet* pet : pets)
        pet->getPetInfo()->setPetState(3);
    open(toy);
    EXPECT_FALSE(chooser->isVisible());
    // Fatal because back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "T13401/B8003");
}

TEST_F(PetChooserTest, TheThirdRowSendsTheThirdPetToTheTimedToy)
{
    open(toy);
    row(2)->EventPro(windowground::ended(R::kName));
    send();
    EXPECT_FALSE(chooser->isVisible());
    // The toy's start goes out on the asynchronous road.
    for (int i = 0; i < 200 && server.requestsFor("pettoy/go_pettoy_objs").empty(); ++i)
        frames(1);
    // The wait above ends at the first request or after 200 frames; the exact count then fails on
    // none as well as on a double send.
    const auto asked = server.requestsFor("pettoy/go_pettoy_objs");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_GE(asked[0].pFields.size(), 3u);
    EXPECT_EQ(asked[0].pFields[1], "403") << "the third cat";
    EXPECT_EQ(asked[0].pFields[2], std::to_string(kToyId));
    EXPECT_EQ(pets[2]->getPetInfo()->getStageObjId(), 0) << "a timed toy is no stage";
}

TEST_F(PetChooserTest, RefusedSendsLeaveThePetWhereItStands)
{
    // One refused send: the object opened, the conditions set on the first cat and the last box
    // expected.
    struct Refusal {
        const char* what;
        CSNGCatInnerObj* object;
        bool friendMap;
        int level;
        int kind;  // the pet's kind record to use: 0 keeps cat_a
        const char* box;  // "" none
    };
    const Refusal cases[] = {
        {"a rest object on a friend's cafe", swing, true, 4, 0, ""},
        {"a level-0 pet on a rest object", swing, false, 0, 0, "T121/B250"},
        {"a kind the object ignores", swing, false, 4, kDogA, "T120/B12105"},
        {"an object without a workspace", bare, false, 4, 0, ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        friendMap = c.friendMap;
        // Without this, a case that expects no box would find the one left by the case before.
        boxes.clear();
        CZQPet* pet = pets[0];
        pet->getPetInfo()->setLevel(c.level);
        // The cases share one cat, so its own kind record is kept here and put back at the end of
        // the pass; otherwise the dog's record would carry over into the bare toy's case.
        PetData* ownKind = pet->getPetData();
        if (c.kind)
            pet->setPetData(CZQPetData::_sm_SharedPetData->getPetData(c.kind));
        open(c.object);
        ASSERT_TRUE(chooser->isVisible());
        // Taken after the opening, so only what the send itself changes can make the comparison
        // fail.
        const Place before = placeOf(pet, c.object);
        send();
        // Looked at before the next frame: a pet at liberty wanders on its own.
        EXPECT_EQ(placeOf(pet, c.object), before) << "nothing moved";
        frames(2);
        EXPECT_TRUE(chooser->isVisible()) << "the chooser stays open";
        // The log is not emptied between cases, so zero here means that no case so far has sent
        // anything.
        EXPECT_EQ(server.requestsFor("pet/go_sleeping_pet").size(), 0u);
        EXPECT_EQ(server.requestsFor("pettoy/go_pettoy_objs").size(), 0u);
        EXPECT_EQ(boxes.empty() ? std::string() : boxes.back(), c.box);
        pet->setPetData(ownKind);
        chooser->fnSetShow(false, nullptr);
    }
}

TEST_F(PetChooserTest, ARestObjectTheServerRefusesUndoesTheStage)
{
    // The served cafe holds neither these pets nor the swing: go_sleeping_pet is refused.
    open(swing);
    send();
    // No frame runs between the send and this check, so the request must go out within the send,
    // unlike the timed toy's.
    EXPECT_EQ(server.requestsFor("pet/go_sleeping_pet").size(), 1u);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(pets[0]->getPetInfo()->getStageObjId(), 0) << "the stage assignment is undone";
}

// A pet on one swing sent to another: a send lost on the way or refused keeps it bound to the
// first and the chooser open; the same send tried again moves it over.
TEST_F(PetChooserTest, ALostOrRefusedRestSendKeepsTheFormerRestAndTheRetryGoesThrough)
{
    CSNGCatInnerObj* other = place(904, 73, 1, {14, 14});
    ASSERT_NE(other, nullptr);
    // The standing answer accepts every rest send; the loop below overrides it for one request at
    // a time.
    server.setAnswer("pet/go_sleeping_pet", "<RSLT Result=\"1\" timestamp=\"1700000000\"> </RSLT>");
    CZQPet* pet = pets[0];
    open(swing);
    send();
    ASSERT_EQ(pet->getPetInfo()->getStageObjId(), kSwingId);
    ASSERT_FALSE(chooser->isVisible());

    // The target is always the swing the cat is not on. Lost: from 902 towards 904, still 902
    // after the failure, 904 after the retry. Refused: from 904 towards 902, still 904, then 902.
    // The order matters, as the second pass starts where the first one ended.
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "lost" : "refused");
        CSNGCatInnerObj* target = lost ? other : swing;
        const int former = pet->getPetInfo()->getStageObjId();
        // Counted anew in each pass because the log keeps growing: 1 before the first pass, 3
        // before the second.
        const std::size_t before = server.requestsFor("pet/go_sleeping_pet").size();
        if (lost)
            server.setFault("pet/go_sleeping_pet", testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer("pet/go_sleeping_pet", "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>");
        open(target);
        ASSERT_TRUE(chooser->isVisible());
        send();
        ASSERT_EQ(server.requestsFor("pet/go_sleeping_pet").size(), before + 1);
        EXPECT_EQ(pet->getPetInfo()->getStageObjId(), former) << "still bound to the rest it had";
        EXPECT_TRUE(chooser->isVisible());

        // The fault or queued refusal is used up by the first send, so this one gets the standing
        // answer. It goes out from the chooser still open, without choosing the row again.
        send();
        ASSERT_EQ(server.requestsFor("pet/go_sleeping_pet").size(), before + 2);
        EXPECT_EQ(pet->getPetInfo()->getStageObjId(), static_cast<int>(target->getObjInfo()->getObjsId()));
        EXPECT_FALSE(chooser->isVisible());
    }
}

} // namespace
} // namespace petcaretest
