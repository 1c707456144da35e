// The pet manager's map-wide operations and its searches by interior object: the state change of
// a redesign, the stage lift, the one mark per pet, the pets free for a toy, the pets bound to a
// toy or stage, the skin count, the gauges and the HP and level log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PetManagerFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "net/CZQOrvaneLog.h"

namespace {

using cafetest::row;

// Swaps the base fixture's object table for a small one of its own and owns the interior objects
// built from it. Tests name an object by server id, type and subtype, and the pets are bound to it
// by that id.
class PetManagerOpsTest : public pettest::PetManagerTest {
protected:
    void SetUp() override
    {
        PetManagerTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the set-up would carry on with members that may not be there.
        if (HasFatalFailure())
            return;
        std::string csv = cafetest::kHeader;
        // A toy only pets of species 2 may use (IngIndex2 set, Amount2 the species).
        csv += row({{"groupname", "Toys"}, {"type", "2"}, {"index", "1"}, {"subtype", "1"}, {"chargetime", "60"},
                    {"IngIndex2", "5"}, {"Amount2", "2"}});
        csv += row({{"type", "2"}, {"index", "2"}, {"subtype", "9"}});
        csv += row({{"groupname", "Zones"}, {"type", "73"}, {"index", "3"}, {"subtype", "8"}});
        csv += row({{"groupname", "Tables"}, {"type", "10"}, {"index", "4"}, {"subtype", "1"}, {"workspacex", "2"},
                    {"workspacey", "2"}});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // Dropping the old table first keeps two tables from existing at once; assigning the new
        // one directly would build it before the old was destroyed.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
    }

    void TearDown() override
    {
        // The objects go before the base fixture is taken down, in the reverse of the order they
        // were made. The log is one shared instance that outlives the test, so its texts are
        // cleared as well.
        objects.clear();
        CZQOrvaneLog::instance().reset();
        PetManagerTest::TearDown();
    }

    // An interior object of a row with a server id, held for the test; a guest table is made as
    // one.
    CSNGCatInnerObj* object(int id, int type, int subtype)
    {
        engine::RefPtr<CSNGCatInnerObj> o(type == 10 ? new CSNGCatInnerTableObj() : new CSNGCatInnerObj());
        // The raw new already counts one reference and RefPtr adds its own. This release gives
        // back the first, so the object is freed when the last RefPtr goes; the info below is
        // handled the same way.
        o->release();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. Callers that depend on the object check the result themselves.
        EXPECT_TRUE(o->init());
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(id));
        info->setObjType(type);
        info->setObjSubType(subtype);
        EXPECT_TRUE(o->CreateInnerObj(info.get()));
        // The fixture's list keeps the object alive after the local reference ends. The returned
        // pointer is borrowed and stays good until TearDown clears the list.
        objects.push_back(o);
        return o.get();
    }

    static CZQBaseSprite* mark(CZQPet* pet)
    {
        auto* sprite = new CZQBaseSprite();
        sprite->autorelease();
        // The mark starts hidden, so a mark found visible later was switched on by the call under
        // test. The pet, as parent, keeps the autoreleased sprite alive.
        sprite->setVisible(false);
        pet->addChild(sprite);
        return sprite;
    }

    std::vector<engine::RefPtr<CSNGCatInnerObj>> objects;
};

// A redesign puts stage pets back on their stage and lets every other pet go from its guest.
TEST_F(PetManagerOpsTest, StateChangeSendsStagePetsToTheirStageAndFreesTheOthers)
{
    std::vector<engine::Node*> setUp;
    // The hook stands in for the step that puts a pet on its stage and only notes which pets it
    // was given.
    cafeApi().CSNGCatInnerObjMgr.first_setup_ObjOnPet.link([&](engine::Node* pet) { setUp.push_back(pet); });
    // The cast succeeds because object() builds the table class for type 10; a pet can be matched
    // only with that class.
    auto* served = dynamic_cast<CSNGCatInnerTableObj*>(object(600, 10, 1));
    ASSERT_NE(served, nullptr);

    CZQPet* staged = add({1});
    staged->getPetInfo()->setStageObjId(40);
    staged->setWaitNPC(true);  // a stage pet keeps what it waits for
    CZQPet* matched = add({2});
    matched->setMatchTable(served);
    matched->setSellLock(true);
    served->setMatching(true);
    CZQPet* waiting = add({3});
    waiting->setWaitNPC(true);
    waiting->setSellLock(true);
    CZQPet* locked = add({4});
    locked->setSellLock(true);
    // All four start in the same state, so the STOP found on the stage pet afterwards comes from
    // the call and not from how the pet was made.
    for (CZQPet* pet : {staged, matched, waiting, locked})
        pet->getStateMachine()->changeState(PET_FS_STANDBY);

    mgr->AllPetStateChange(true);

    EXPECT_EQ(setUp, std::vector<engine::Node*>{staged});
    EXPECT_EQ(staged->getState(), PET_FS_STOP);
    EXPECT_TRUE(staged->getWaitNPC());

    // The match is undone from both sides: the table is no longer matching and the pet no longer
    // points to it. Clearing one side alone would leave a table taken by nobody or a pet tied to a
    // free table.
    EXPECT_FALSE(served->getMatching());
    EXPECT_EQ(matched->getMatchTable(), nullptr);
    EXPECT_FALSE(matched->getSellLock());
    EXPECT_EQ(matched->getPetInfo()->getMapPos(), engine::Point(6, 6)) << "two tiles on from (4, 4)";
    EXPECT_EQ(matched->getPosition(), view->getLocationFromTilePos({6, 6}, true));
    // The tile is kept in three places: the pet's info, its position on the view and its entry in
    // the depth list. If the entry stayed at (4, 4), the pet would be sorted for drawing by a tile
    // it has left.
    bool resorted = false;
    for (const ZSortData& entry : view->getDepthList())
        resorted = resorted || (entry.node == matched && entry.tilePos == engine::Point(6, 6));
    EXPECT_TRUE(resorted);
    EXPECT_EQ(matched->getState(), PET_FS_STANDBY);

    EXPECT_FALSE(waiting->getWaitNPC());
    EXPECT_FALSE(waiting->getSellLock());
    // A pet that was only waiting loses its wait and its lock but keeps its tile; the step to (6,
    // 6) belongs to the matched pet.
    EXPECT_EQ(waiting->getPetInfo()->getMapPos(), engine::Point(4, 4));
    EXPECT_TRUE(locked->getSellLock()) << "neither matched nor waiting: left as it is";
}

// Only a pet bound to a stage (id above 0) and not at a toy is lifted to its tile, 50 points up.
TEST_F(PetManagerOpsTest, RepositionLiftsOnlyStagePetsNotAtAToy)
{
    const engine::Point away(1, 1);
    struct Case {
        const char* what;
        int stage;
        bool atToy;
        bool moved;
    };
    const Case cases[] = {
        {"on a stage", 40, false, true},
        {"on a stage, at a toy", 40, true, false},
        {"no stage", 0, false, false},
        {"a negative stage id", -1, false, false},
    };
    std::vector<CZQPet*> made;
    int index = 1;
    for (const Case& c : cases) {
        CZQPet* pet = add({index++});
        pet->getPetInfo()->setStageObjId(c.stage);
        // All four pets get the same tile, away from where they stand, so only the stage id and
        // the toy decide who moves. A pet left alone is still at (1, 1).
        pet->getPetInfo()->setMapPos({7, 3});
        pet->setPettoyUsing(c.atToy);
        pet->setPosition(away);
        made.push_back(pet);
    }
    mgr->RePosPet();
    // The y axis runs downwards here, so taking 50 off y is what lifts the pet above its tile.
    const engine::Point lifted = view->getLocationFromTilePos({7, 3}, true) - engine::Point(0, 50);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(made[i]->getPosition(), cases[i].moved ? lifted : away);
    }
}

// Each pet shows at most one mark: the favour on a friend's map or with a favour, else the care,
// else the toy's; the toy mark is hidden first in every case.
TEST_F(PetManagerOpsTest, OneMarkPerPetInItsOrder)
{
    bool onFriend = false;
    appApi().CZQGameLayer.getisFriendMap.link([&] { return onFriend; });
    enum Shown { kNone, kFavour, kCare, kToy };
    struct Case {
        const char* what;
        bool onFriendMap;
        int favour;
        uint8_t care;
        bool atToy;
        Shown shown;
    };
    // Each row sets a higher mark against a lower one that also applies, so the order is tested
    // and not just each mark alone. On a friend's map the favour mark shows even with favour 0.
    // Care counts from state 2 here; state 1 is the ordinary one and leaves room for the toy.
    const Case cases[] = {
        {"friend's map over a care", true, 0, 2, false, kFavour},
        {"friend's map over a toy", true, 0, 1, true, kFavour},
        {"a favour over a care", false, 4, 2, true, kFavour},
        {"a care over a toy", false, 0, 2, true, kCare},
        {"care state 1 is none", false, 0, 1, false, kNone},
        {"a toy", false, 0, 1, true, kToy},
    };
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mgr = std::make_unique<CZQPetMgr>(view.get());
        CZQPet* pet = add({index++, 5, 101, 8, c.care});
        pet->getPetInfo()->setFavorId(c.favour);
        pet->setPettoyUse(c.atToy);
        pet->setEffFavor(mark(pet));
        pet->setEffCare(mark(pet));
        pet->setEffAttrMatch(mark(pet));
        // Only the toy mark starts visible. The row with care state 1 and no toy expects nothing
        // to show, which holds only if the call hides this mark itself.
        pet->getEffAttrMatch()->setVisible(true);
        onFriend = c.onFriendMap;
        mgr->ReturnEffVisibleAttrMatch();
        // Comparing all three marks with one expected value also catches a second mark left on
        // beside the right one.
        EXPECT_EQ(pet->getEffFavor()->isVisible(), c.shown == kFavour);
        EXPECT_EQ(pet->getEffCare()->isVisible(), c.shown == kCare);
        EXPECT_EQ(pet->getEffAttrMatch()->isVisible(), c.shown == kToy);
    }
}

// The pets free to play with a toy: each test of freedom takes the one pet out.
TEST_F(PetManagerOpsTest, PetsFreeForAToyPassEveryTest)
{
    CSNGCatInnerObj* toy = object(501, 2, 1);
    CSNGCatInnerObj* guestTable = object(600, 10, 1);
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(guestTable, nullptr);
    struct Case {
        const char* what;
        // The manager is handed in as well because each case gets a new one, and being the speedy
        // pet is something the manager knows, not the pet.
        std::function<void(CZQPetMgr&, CZQPet*)> spoil;  // null: the pet stays free
        bool listed;
    };
    // Pet states 1, 2 and 4 are free, while 0, 3 and 5 are not, so the test is a set of states and
    // not a range. A toy index of -1 counts as no toy, but 1 binds the pet to another one.
    const std::vector<Case> cases{
        {"free", nullptr, true},
        {"pet state 1", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetState(1); }, true},
        {"pet state 4", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetState(4); }, true},
        {"toy index -1", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetToy_Index(-1); }, true},
        {"the speedy pet", [](CZQPetMgr& m, CZQPet* p) { m.setSpeedy(p); }, false},
        {"matched with a guest", [&](CZQPetMgr&, CZQPet* p) { p->setMatchTable(guestTable); }, false},
        {"pet state 0", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetState(0); }, false},
        {"pet state 3", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetState(3); }, false},
        {"pet state 5", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetState(5); }, false},
        {"at another toy", [](CZQPetMgr&, CZQPet* p) { p->getPetInfo()->setPetToy_Index(1); }, false},
        {"refused by the toy", [](CZQPetMgr&, CZQPet* p) { p->getPetData()->setSpecies(1); }, false},
    };
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mgr = std::make_unique<CZQPetMgr>(view.get());
        // The last value is the species, 2, the one the toy's row admits. The final case changes
        // it to 1 and the toy refuses the pet.
        CZQPet* pet = add({index++, 5, 201, 2, 1, 2});
        pet->getPetInfo()->setPetState(2);
        if (c.spoil)
            c.spoil(*mgr, pet);
        const std::vector<CZQPet*> free = mgr->fnPetTotalCount(toy);
        EXPECT_EQ(free, c.listed ? std::vector<CZQPet*>{pet} : std::vector<CZQPet*>{});
    }
    // Without a toy the answer is an empty list, so callers can loop over it without a check of
    // their own.
    EXPECT_TRUE(mgr->fnPetTotalCount(nullptr).empty());
}

TEST_F(PetManagerOpsTest, APetInItsGuestRunIsNotFreeForAToy)
{
    CSNGCatInnerObj* toy = object(501, 2, 1);
    ASSERT_NE(toy, nullptr);
    CZQPet* pet = add({1, 5, 201, 2, 1, 2});
    pet->getPetInfo()->setPetState(2);
    // The pet is shown to be free first, so the empty list at the end can come only from the state
    // change. PetInfo still says pet state 2 then; the state machine is a second, separate
    // condition.
    ASSERT_EQ(mgr->fnPetTotalCount(toy), std::vector<CZQPet*>{pet});
    pet->getStateMachine()->changeState(PET_FS_INGUESTMOVE);
    ASSERT_EQ(pet->getState(), PET_FS_INGUESTMOVE);
    EXPECT_TRUE(mgr->fnPetTotalCount(toy).empty());
}

// The pet playing with an object: by the toy index for a toy, by the stage id for the stage
// subtypes 8 and 9; the play lookup skips the speedy pet and the bound lookup a baby.
TEST_F(PetManagerOpsTest, PetsBoundToAToyOrAStageAreFoundByTheObjectsId)
{
    CSNGCatInnerObj* toy = object(501, 2, 1);
    CSNGCatInnerObj* zone = object(502, 73, 8);
    CSNGCatInnerObj* bed = object(503, 2, 9);
    CSNGCatInnerObj* other = object(504, 2, 1);
    ASSERT_TRUE(toy && zone && bed && other);
    CZQPet* baby = add({1, 0});
    // The baby, at level 0, and the next pet both carry toy 501. The play lookup returns the baby
    // as the first match, while the bound lookup passes over it and returns the other pet.
    baby->getPetInfo()->setPetToy_Index(501);
    CZQPet* player = add({2});
    player->getPetInfo()->setPetToy_Index(501);
    CZQPet* staged = add({3});
    staged->getPetInfo()->setStageObjId(502);
    // Pet 3 carries the zone's id as both stage and toy index, so both lookups find it at first.
    // Pet 4 carries the bed's id only as toy index, which the bound lookup does not read for
    // subtype 9.
    staged->getPetInfo()->setPetToy_Index(502);
    CZQPet* onBed = add({4});
    onBed->getPetInfo()->setPetToy_Index(503);
    CZQPet* speedy = add({CZQPetMgr::kSpeedyIndex, 100, 0, 0});
    speedy->getPetInfo()->setPetToy_Index(504);
    // Having the speedy index is not enough by itself; the manager has to be told which pet is the
    // speedy one.
    mgr->setSpeedy(speedy);

    struct Case {
        const char* what;
        CSNGCatInnerObj* object;
        CZQPet* playing;  // fnGetPetToyPlayPet
        CZQPet* bound;    // fnSearchPlayPettoyPet
    };
    const Case cases[] = {
        {"a toy", toy, baby, player},
        {"a stage zone", zone, staged, staged},
        {"a bed of subtype 9 binds by the stage id", bed, onBed, nullptr},
        {"the speedy pet's toy", other, nullptr, speedy},
        {"no object", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mgr->fnGetPetToyPlayPet(c.object), c.playing);
        EXPECT_EQ(mgr->fnSearchPlayPettoyPet(c.object), c.bound);
    }
    // With the toy index cleared, only the stage id 502 still ties the pet to the zone. The play
    // lookup loses it and the bound lookup keeps it, so the two read different fields.
    staged->getPetInfo()->setPetToy_Index(0);
    EXPECT_EQ(mgr->fnGetPetToyPlayPet(zone), nullptr);
    EXPECT_EQ(mgr->fnSearchPlayPettoyPet(zone), staged);
}

// The count goes by the skin row's kind, not the pet's own kind.
TEST_F(PetManagerOpsTest, SkinKindsAreCountedByTheSkinRow)
{
    EXPECT_EQ(mgr->fnPetSkinKindCountCheck(101), 0);
    CZQPet* a = add({1, 5, 102, 6});
    CZQPet* b = add({2, 5, 101, 8});
    CZQPet* c = add({3, 5, 101, 8});
    add({4, 5, 101, 8});  // no skin row
    const auto skinOf = [this](CZQPet* pet, int kind) {
        // This pet serves only as a source of a data row of the wanted kind, which becomes the
        // other pet's skin.
        CZQPet* model = build({900 + kind, 5, kind});
        pet->setSkinPetData(model->getPetData());
    };
    skinOf(a, 101);
    skinOf(b, 101);
    skinOf(c, 102);
    // Pets 1 and 2 wear skin 101, though pet 1 is of kind 102, so the count is 2. Counting by own
    // kind would give 3, from pets 2, 3 and 4. Pet 4 has no skin row and must be passed over.
    EXPECT_EQ(mgr->fnPetSkinKindCountCheck(101), 2);
    EXPECT_EQ(mgr->fnPetSkinKindCountCheck(102), 1);
    EXPECT_EQ(mgr->fnPetSkinKindCountCheck(201), 0);
}

// Every pet but the speedy pet shows its energy gauge, and hides it again.
TEST_F(PetManagerOpsTest, GaugesAreSwitchedForEveryPetButTheSpeedyPet)
{
    CZQPet* first = add({1});
    CZQPet* second = add({2});
    CZQPet* speedy = add({CZQPetMgr::kSpeedyIndex, 100, 0, 0});
    mgr->setSpeedy(speedy);
    for (CZQPet* pet : {first, second, speedy}) {
        pet->getPetInfo()->setHP_Current(30);
        pet->getPetInfo()->setHP_Max(60);
        pet->Create_Gage();
        // The lambda below follows both pointers unchecked, so a gauge that was not made has to
        // stop the test here.
        ASSERT_NE(pet->getGageBackImg(), nullptr);
        ASSERT_NE(pet->getGageHpImg(), nullptr);
    }
    const auto shown = [](CZQPet* pet) { return pet->getGageBackImg()->isVisible() && pet->getGageHpImg()->isVisible(); };

    mgr->AllPetGageVisible(true);
    for (CZQPet* pet : {first, second}) {
        EXPECT_TRUE(shown(pet));
        EXPECT_FLOAT_EQ(pet->getGageHpImg()->getPercentage(), 50.0f) << "the energy gauge, 30 of 60";
    }
    EXPECT_FALSE(speedy->getGageBackImg()->isVisible());

    // The speedy pet's gauge is switched on by its own call first. Otherwise it would be hidden
    // already, and the check that the manager leaves it alone would prove nothing.
    speedy->SetGage_At_Type(3, 0);
    mgr->AllPetGageVisible(false);
    EXPECT_FALSE(first->getGageBackImg()->isVisible());
    EXPECT_FALSE(second->getGageHpImg()->isVisible());
    EXPECT_TRUE(shown(speedy)) << "the speedy pet's gauge is not the manager's to hide";
}

TEST_F(PetManagerOpsTest, HpAndLevelLogOfThePetWithThatIndex)
{
    CZQOrvaneLog& log = CZQOrvaneLog::instance();
    // The log is shared by the whole process; clearing it first makes the empty texts expected
    // below mean that nothing was written in this test.
    log.reset();
    // A second pet with other values is filed ahead, so a log that took the first pet instead of
    // the one with index 8 would show.
    add({7, 5, 102, 6});
    CZQPet* pet = add({8, 6, 101, 12});
    PetInfo* info = pet->getPetInfo();
    info->setHP_Current(40);
    info->setBonusStat(2);
    info->setSkill(11);
    info->setGrace(12);
    info->setCharming(13);

    mgr->fnPetHpLvLog(99, -3, 1);
    EXPECT_EQ(log.getPetHpLv(), "");
    EXPECT_EQ(log.getPetInfo(), "") << "no pet has that index";

    mgr->fnPetHpLvLog(8, -3, 1);
    // The two changes are logged as passed, -3 and 1, beside the pet's present values, HP 40 and
    // level 6. The change is not applied again: HP stays 40 and does not become 37. The pet is
    // named by its sub-species, 12, not by its index 8.
    EXPECT_EQ(log.getPetHpLv(), ",\"Pet\":12,\"ChPHP\":-3,\"PHP\":40,\"ChPLV\":1,\"PLV\":6");
    EXPECT_EQ(log.getPetInfo(), "bonuse:2, skill:11, grace:12, charm:13");
}

} // namespace
