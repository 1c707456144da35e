// A pet placed on an interior object: the position offsets of photo zones and sofas, mirrored and
// not and for skin 553, with the motion mode each object plays; and the end of a timed toy play,
// which gives the toy back to the taps and to the other pets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PetFixture.h"
#include "PetObjectGround.h"
#include "PetStatesFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "net/CZQTimer.h"
#include "pets/FS_ChangeMotion.h"
#include "player/CSNGObjectInfo.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

using cafetest::row;

// Times in these tests are offsets from this one instant. Object build times use it as it stands,
// while the start and run times written to records add to it and are cast to int32_t for their
// setters.
constexpr uint32_t kNow = testsupport::kServedClock;
constexpr int kSkin = 553;
// This number also stands for the pet in a toy's record: when a pet holds a toy, the record's crop
// object id equals the pet's index.
constexpr int kPetIndex = 301;
constexpr int kReaction = 13;
// The timed toy of the play's end: 60 s of charge, 40 s of play once it runs.
constexpr int kToyId = 801;

// The fixture writes its own object table and sprite categories for types 2 and 73, loads both,
// and makes its own map the shown one. Tests then put objects on layer 0 of that map through place
// and read a pet's play motion through motionState.
class PetAtObjectTest : public pettest::PetStageTest {
protected:
    void SetUp() override
    {
        PetStageTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before the half-built stage is used.
        if (HasFatalFailure())
            return;
        std::string csv = cafetest::kHeader;
        int index = 0;
        int lastType = 0;
        // Every row reacts to kind 101 with motion 13 and gives no facing of its own; the first row
        // of a type opens its group.
        const auto add = [&](int type, int subtype, int frame, int chargeTime) {
            // Only the previous type is compared, so the rows of one type must be added together.
            // Since lastType starts at 0, which no row uses, the first row of 73 opens Group73 and
            // the first row of 2 opens Group2; the others carry -1.
            const std::string group = type != lastType ? "Group" + std::to_string(type) : "-1";
            lastType = type;
            // The index is a running number over both types: 14 rows of type 73 and then 20 of
            // type 2 give 1 to 34.
            csv += row({{"groupname", group}, {"type", std::to_string(type)}, {"index", std::to_string(++index)},
                        {"subtype", std::to_string(subtype)}, {"spriteframe", std::to_string(frame)},
                        {"chargetime", std::to_string(chargeTime)}, {"ReactionPets", "101"},
                        {"ReactionMotion", std::to_string(kReaction)}, {"DefaultDiction", "2"}, {"Amount4", "40"},
                        {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        };
        // A charge time of 0 makes these zones untimed. The extra row for subtype 8 differs only
        // in sprite frame 1 and charge time 60, so the frame passed to place decides whether the
        // timed or the untimed variant is meant.
        for (int subtype = 4; subtype <= 16; ++subtype)
            add(73, subtype, 0, 0);
        add(73, 8, 1, 60);
        for (int subtype = 13; subtype <= 29; ++subtype)
            add(2, subtype, 0, 0);
        add(2, 14, 1, 60);
        add(2, 29, 1, 60);
        // This is the toy of the play-end tests, timed although its frame is 0; the offset table
        // does not use it.
        add(2, 1, 0, 60);
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed before the new one is built. A plain assignment would
        // construct the new table while the old one still existed. The categories below are
        // replaced in the same order.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        std::vector<int> subtypes;
        // One range serves both types: 73 needs 4 to 16, and 2 needs 1 and 13 to 29.
        for (int subtype = 1; subtype <= 29; ++subtype)
            subtypes.push_back(subtype);
        for (const auto& [file, bytes] : pettest::categoryFiles({2, 73}, subtypes, "errand_bubble.spr"))
            writeResource(file, bytes);
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        // place works on whichever map is shown, so this must come before a test places its first
        // object.
        CSNGBaseMapMgr::setShown(own.get());
        CZQPathFinder::getInstance()->SetMapData({}, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
    }

    void TearDown() override
    {
        // The shown map was set from a raw pointer to the fixture's own map, so it is cleared
        // before the base class tears the stage down.
        CSNGBaseMapMgr::setShown(nullptr);
        PetStageTest::TearDown();
    }

    // Callers choose the id and later remove the object by it, so an id may be used again only
    // after its removal.
    static CSNGCatInnerObj* place(int id, int type, int subtype, int frame, engine::Point tile)
    {
        return pettest::placeObject(cafe_layers::shown(0), {.id = id,
                                                            .type = type,
                                                            .subtype = subtype,
                                                            .tile = tile,
                                                            .frame = frame,
                                                            .buildTime = kNow});
    }

    // The state is looked up by its id and not as the current one, so a test must check getState
    // as well. The result is null if the state found is of another class.
    static const FS_ChangeMotion* motionState(const CZQPet* pet)
    {
        return dynamic_cast<const FS_ChangeMotion*>(pet->getStateMachine()->getState(PET_FS_CHANGEMOTION));
    }
};

// --- offsets and modes ---------------------------------------------------------------------

TEST_F(PetAtObjectTest, ThePetSitsOnTheObjectAtItsOffset)
{
    using P = engine::Point;
    // Each offset is the whole distance expected between the pet and the location of the object's
    // tile, with all parts already added. The mirrored values are written out because they are not
    // always a sign change: zone 8 goes from (-50, 8) to (40, 12).
    struct Case {
        int type, subtype, frame;
        P plain, plainMirrored, skin, skinMirrored;
        int mode;
    };
    // The sums can be followed by comparing rows. Zone 4 at (-30, 15) becomes (-40, 0) with the
    // skin, a part of (-10, -15). Sofa 15 shows just that part, and sofa 14 adds its own (0, -20)
    // to reach (-10, -35). The timed sofa 14 keeps only (0, -20). Sofa 29 has (10, 15) of its own,
    // which the skin part brings to (0, 0) when untimed and which stays (10, 15) when timed.
    const Case cases[] = {
        // Photo zones: the zone's offset, then the skin's.
        {.type = 73, .subtype = 4, .frame = 0, .plain = {-30, 15}, .plainMirrored = {30, 15}, .skin = {-40, 0},
         .skinMirrored = {40, 0}, .mode = 3},
        {.type = 73, .subtype = 5, .frame = 0, .plain = {-10, 80}, .plainMirrored = {10, 80}, .skin = {-20, 65},
         .skinMirrored = {20, 65}, .mode = 3},
        {.type = 73, .subtype = 6, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-10, 5},
         .skinMirrored = {10, 5}, .mode = 3},
        {.type = 73, .subtype = 7, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-15, 5},
         .skinMirrored = {15, 7}, .mode = 3},
        {.type = 73, .subtype = 8, .frame = 0, .plain = {-50, 8}, .plainMirrored = {40, 12}, .skin = {-50, -7},
         .skinMirrored = {50, -3}, .mode = 3},
        {.type = 73, .subtype = 9, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-10, 5},
         .skinMirrored = {10, 5}, .mode = 3},
        {.type = 73, .subtype = 10, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-10, 5},
         .skinMirrored = {10, 5}, .mode = 3},
        {.type = 73, .subtype = 11, .frame = 0, .plain = {0, 80}, .plainMirrored = {0, 80}, .skin = {-10, 65},
         .skinMirrored = {10, 65}, .mode = 3},
        {.type = 73, .subtype = 12, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-10, 5},
         .skinMirrored = {10, 5}, .mode = 3},
        {.type = 73, .subtype = 13, .frame = 0, .plain = {0, 40}, .plainMirrored = {0, 40}, .skin = {0, 25},
         .skinMirrored = {0, 25}, .mode = 3},
        {.type = 73, .subtype = 14, .frame = 0, .plain = {0, 20}, .plainMirrored = {0, 20}, .skin = {-10, 5},
         .skinMirrored = {-5, 25}, .mode = 3},
        {.type = 73, .subtype = 15, .frame = 0, .plain = {10, 60}, .plainMirrored = {-10, 60}, .skin = {-10, 30},
         .skinMirrored = {-15, 65}, .mode = 3},
        {.type = 73, .subtype = 16, .frame = 0, .plain = {-60, 0}, .plainMirrored = {50, -5}, .skin = {-70, -15},
         .skinMirrored = {60, -20}, .mode = 3},
        // A timed zone plays in mode 1 without offsets.
        {.type = 73, .subtype = 8, .frame = 1, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {0, 0},
         .skinMirrored = {0, 0}, .mode = 1},
        // Sofas: no zone offset, the skin's, then the sofa's own.
        {.type = 2, .subtype = 13, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {3, -35},
         .skinMirrored = {3, -35}, .mode = 3},
        {.type = 2, .subtype = 14, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -35},
         .skinMirrored = {-5, -15}, .mode = 3},
        {.type = 2, .subtype = 15, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {-5, 5}, .mode = 3},
        {.type = 2, .subtype = 16, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 17, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-7, -35},
         .skinMirrored = {13, -35}, .mode = 3},
        {.type = 2, .subtype = 18, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -35},
         .skinMirrored = {10, -35}, .mode = 3},
        {.type = 2, .subtype = 19, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 20, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 21, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 22, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-7, -35},
         .skinMirrored = {13, -35}, .mode = 3},
        {.type = 2, .subtype = 23, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -35},
         .skinMirrored = {10, -35}, .mode = 3},
        {.type = 2, .subtype = 24, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 25, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-7, -35},
         .skinMirrored = {13, -35}, .mode = 3},
        {.type = 2, .subtype = 26, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 27, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -15},
         .skinMirrored = {10, -15}, .mode = 3},
        {.type = 2, .subtype = 28, .frame = 0, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {-10, -35},
         .skinMirrored = {10, -35}, .mode = 3},
        {.type = 2, .subtype = 29, .frame = 0, .plain = {10, 15}, .plainMirrored = {-20, 10}, .skin = {0, 0},
         .skinMirrored = {-10, -5}, .mode = 3},
        // Timed toys of type 2: mode 1, only the type-2 offsets.
        {.type = 2, .subtype = 14, .frame = 1, .plain = {0, 0}, .plainMirrored = {0, 0}, .skin = {0, -20},
         .skinMirrored = {0, -20}, .mode = 1},
        {.type = 2, .subtype = 29, .frame = 1, .plain = {10, 15}, .plainMirrored = {-20, 10}, .skin = {10, 15},
         .skinMirrored = {-20, 10}, .mode = 1},
    };
    // One pet goes through all cases, so whatever a pass changes on it must be set back before the
    // next one.
    CZQPet* pet = placePet(pettest::kCatA, {3, 3}, kPetIndex);
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    const engine::Point tile(9, 9);
    int id = 500;
    for (const Case& c : cases) {
        CSNGCatInnerObj* object = place(++id, c.type, c.subtype, c.frame, tile);
        ASSERT_NE(object, nullptr) << c.type << "/" << c.subtype;
        CSNGObjectInfo* record = object->getObjInfo();
        // Read from the loaded table and not from the case, so it also depends on the frame having
        // picked the right row.
        const bool timed = object->getObjData()->getChargeTime() > 0;
        for (const bool skin : {false, true}) {
            for (const uint8_t mirror : {uint8_t{0}, uint8_t{1}}) {
                SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subtype) + (timed ? " timed" : "") +
                             (skin ? " skin 553" : "") + (mirror ? " mirrored" : ""));
                record->setMirror(mirror);
                // A standing pet, not at any toy, comes to the object.
                pet->setPettoyUsing(false);
                change(pet, PET_FS_STOP);
                // Taken by this pet already, a timed toy still running: the pet goes straight on it.
                record->setCropObjId(kPetIndex);
                info->setStart_PetToy(static_cast<int32_t>(kNow + 30));
                info->setSkinKindIndex(skin ? kSkin : pettest::kCatA);
                // Put back to a tile other than the object's, so that finding (9, 9) afterwards
                // shows that this pass moved the pet and not an earlier one.
                info->setMapPos({3, 3});
                ASSERT_TRUE(pet->CollisionAttObj(0, object, 0));
                const P expected = skin ? (mirror ? c.skinMirrored : c.skin) : (mirror ? c.plainMirrored : c.plain);
                const P offset = pet->getPosition() - view->getLocationFromTilePos(tile, true);
                // Comparing pairs reports both coordinates in one failure message.
                EXPECT_EQ(std::make_pair(offset.x, offset.y), std::make_pair(expected.x, expected.y));
                EXPECT_EQ(info->getMapPos(), tile);
                EXPECT_EQ(pet->getState(), PET_FS_CHANGEMOTION);
                ASSERT_NE(motionState(pet), nullptr);
                EXPECT_EQ(motionState(pet)->mode(), c.mode);
                EXPECT_EQ(motionState(pet)->requestedMotion(), kReaction);
                EXPECT_EQ(pet->getPettoyUsing(), timed);
            }
        }
        // The next case uses the same tile, so the object goes once its four variants of skin and
        // mirror are done.
        cafe_layers::shown(0)->removeObject(id);
    }
}

// --- the end of a toy play -----------------------------------------------------------------

// Once its play time has run out, a pet on a timed toy stands up; the toy takes taps again, stops
// its animation and is free for any pet, and the pet holds no toy. A stat rise noted meanwhile
// shows its mark.
TEST_F(PetAtObjectTest, TheEndOfAToyPlayGivesTheToyBack)
{
    struct Case {
        const char* what;
        bool levelUp;       // a stat rise was noted while playing
        bool removeToy;     // the toy is gone by the end
    };
    const Case cases[] = {
        {"a plain end", false, false},
        {"a stat rise shows its mark", true, false},
        {"the toy is gone", false, true},
    };
    int index = kPetIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the clock at kNow + 41, so each case winds it back.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        CSNGCatInnerObj* toy = place(kToyId, 2, 1, 0, {9, 9});
        ASSERT_NE(toy, nullptr);
        // This reference keeps the toy object alive for the rest of the pass, even when the case
        // takes it off the layer.
        engine::RefPtr<CSNGCatInnerObj> held(toy);
        // Each case gets a new index, 302 to 304, so the holder checked below cannot be one left
        // from an earlier case.
        CZQPet* pet = placePet(pettest::kCatA, {9, 9}, ++index);
        ASSERT_NE(pet, nullptr);
        PetInfo* info = pet->getPetInfo();
        // The toy runs already: the pet plays for its 40 s without a request.
        toy->getObjInfo()->setGoAttrTime(static_cast<int32_t>(kNow + 100));
        ASSERT_TRUE(pet->CollisionAttObj(0, toy, 0));
        // The hold is recorded on both sides: the pet names the toy and the toy names the pet. The
        // end of the play has to undo both, to 0 and to -1.
        ASSERT_EQ(info->getPetToy_Index(), kToyId);
        ASSERT_EQ(toy->getObjInfo()->getCropObjId(), index);
        // Touch is switched off and the animation started by hand, so that the opposite values at
        // the end can only come from the play ending.
        toy->setTouchSelect(false);
        toy->StartAnimation();
        ASSERT_GT(toy->numberOfRunningActions(), 0u) << "the toy plays its animation";
        auto* mark = new CZQBaseSprite();
        // addChild below takes its own reference, so the one from new is handed to the autorelease
        // pool and the mark then lives as long as the pet keeps it.
        mark->autorelease();
        mark->setVisible(false);
        pet->addChild(mark);
        pet->setEffUpStatus(mark);
        pet->setLevelUpCheck(c.levelUp);

        // The clock stands still during these frames, which shows that running frames alone does
        // not end the play.
        frames(4);
        EXPECT_EQ(pet->getState(), PET_FS_CHANGEMOTION) << "still playing";
        EXPECT_EQ(info->getPetToy_Index(), kToyId);
        ASSERT_NE(pet->getShadow(), nullptr);
        EXPECT_FALSE(pet->getShadow()->isVisible()) << "on the toy";
        // The pet's record still names the toy after this, so the end of the play meets an id that
        // is no longer on the layer.
        if (c.removeToy)
            cafe_layers::shown(0)->removeObject(kToyId);
        // The play lasts 40 s from kNow, so 41 is one second past its end. The clock is moved
        // directly instead of running that many seconds of frames.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow + 41;
        frames(4);

        EXPECT_NE(pet->getState(), PET_FS_CHANGEMOTION) << "the play is over";
        EXPECT_TRUE(pet->getShadow()->isVisible()) << "standing again";
        EXPECT_EQ(info->getPetToy_Index(), 0);
        EXPECT_EQ(mark->isVisible(), c.levelUp);
        // The noted rise is used up: the flag is down in every case, also where it was set and the
        // mark was shown.
        EXPECT_FALSE(pet->getLevelUpCheck());
        // A toy taken off the layer in mid-play is not given back, so its record is checked only
        // where it stayed.
        if (!c.removeToy) {
            EXPECT_TRUE(toy->getTouchSelect());
            EXPECT_EQ(toy->numberOfRunningActions(), 0u);
            EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1);
        }
        // The next case places a toy with the same id on the same tile, so both pet and toy are
        // cleared away here.
        pet->removeFromParentAndCleanup(true);
        cafe_layers::shown(0)->removeObject(kToyId);
    }
}

// A pet in a play motion that is not at a toy only goes back to standing: the toy its record
// names is left alone.
TEST_F(PetAtObjectTest, APlayMotionAwayFromAToyLeavesTheToyAlone)
{
    CSNGCatInnerObj* toy = place(kToyId, 2, 1, 0, {9, 9});
    ASSERT_NE(toy, nullptr);
    CZQPet* pet = placePet(pettest::kCatA, {4, 4}, kPetIndex);
    ASSERT_NE(pet, nullptr);
    // The holder is an index other than the pet's, and neither it nor the touch flag has the value
    // a finished play leaves (-1 and true), so any release of the toy would show.
    toy->getObjInfo()->setCropObjId(999);
    toy->setTouchSelect(false);
    // The pet only names the toy here. It stands on (4, 4) and never goes through CollisionAttObj,
    // which is what puts a pet on a toy in the other tests.
    pet->getPetInfo()->setPetToy_Index(kToyId);
    // The message is sent before the state change so that the motion is waiting when the state is
    // entered. It carries motion 13 and mode 1, the mode the timed toys play in.
    pet->getStateMachine()->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{kReaction, 1});
    change(pet, PET_FS_CHANGEMOTION);
    // The animation time is in milliseconds. Three lengths plus half a second leave room for the
    // motion to finish: a length of 1000 would give 3.5 s.
    seconds(3.0 * pet->getAniTime() / 1000.0 + 0.5);
    EXPECT_NE(pet->getState(), PET_FS_CHANGEMOTION);
    // These three values are exactly those set above, whereas a real end of play would have left
    // 0, -1 and true.
    EXPECT_EQ(pet->getPetInfo()->getPetToy_Index(), kToyId);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), 999);
    EXPECT_FALSE(toy->getTouchSelect());
}

} // namespace
