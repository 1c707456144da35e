// The pet creator: which rows a pet wears, the default dyes a record lacks, the four builds, and
// the kinds it refuses.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "PetFixture.h"

namespace {

using pettest::PetTest;

// The creator's own suite over the shared pet ground.
class CreatorTest : public PetTest {};

// Names the creator's four build methods, so that one case table or loop can run the same checks
// over several builds.
enum class Op { Map, Light, Standard, Speedy };

// Hands back the creator's answer unchanged, null included, because the refusal test compares
// against null. The creator is the shared instance, so the cases of a test all go through the same
// object.
CZQPet* build(Op op, int kind, PetInfo* info)
{
    CZQPetCreator* creator = CZQPetCreator::getInstance();
    switch (op) {
    case Op::Map: return creator->PetCreate(kind, info);
    case Op::Light: return creator->PetCreateStandard_Light(kind, info);
    case Op::Standard: return creator->PetCreateStandard(kind, info);
    case Op::Speedy: return creator->PetCreate_Speedy(kind, info);
    }
    // Reached only by a value outside the four enumerators. The switch has no default, which lets
    // a compiler point out an enumerator added without a case.
    return nullptr;
}

// Reads the dyes from the record and not from the pet, since the build writes its defaults there.
// As an array the three compare in one check.
std::array<int, 3> dyes(const PetInfo* info)
{
    return {info->getType_1_Color(), info->getType_2_Color(), info->getType_3_Color()};
}

TEST_F(CreatorTest, DefaultDyesFollowTheSubSpeciesOfTheRowEachBuildTests)
{
    // A colour of 0 counts as unset and takes the default; one already set stays, so {0, 5, 0}
    // under sub-species 8 becomes {18, 5, 18}. The skin cases show which row is tested: with kind
    // 8 and skin 2 the map build gives 11, the skin's dye, while the light build gives 18, the
    // kind's.
    const struct {
        const char* what;
        Op op;
        int kindSub;          // sub-species given to cat_a's row
        int skin;             // SkinKindIndex of the record (0: own kind)
        int skinSub;          // sub-species given to the skin row (cat_b's), when worn
        std::array<int, 3> in;
        std::array<int, 3> want;
    } cases[] = {
        {"a set colour stays", Op::Map, 8, 0, 0, {0, 5, 0}, {18, 5, 18}},
        {"sub-species 6 has its own third colour", Op::Map, 6, 0, 0, {0, 0, 0}, {11, 11, 19}},
        {"sub-species 17", Op::Light, 17, 0, 0, {0, 0, 0}, {17, 17, 15}},
        {"a sub-species the table lacks sets nothing", Op::Map, 3, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {"29 on the map", Op::Map, 29, 0, 0, {0, 0, 0}, {73, 73, 73}},
        {"29 in the light window build", Op::Light, 29, 0, 0, {0, 0, 0}, {73, 73, 73}},
        {"29 is not in the standard build's table", Op::Standard, 29, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {"52 in the standard build", Op::Standard, 52, 0, 0, {0, 0, 0}, {73, 73, 73}},
        {"a skin of sub-species 2 is tested first on the map", Op::Map, 8, pettest::kCatB, 2, {0, 0, 0}, {11, 11, 11}},
        {"the window build tests the kind row only", Op::Light, 8, pettest::kCatB, 2, {0, 0, 0}, {18, 18, 18}},
        {"25 is told by the skin, 8 by the kind: neither matches", Op::Map, 25, pettest::kCatB, 8, {0, 0, 0}, {0, 0, 0}},
        {"25 worn by the kind itself", Op::Map, 25, 0, 0, {0, 0, 0}, {12, 12, 12}},
        {"the speedy pet keeps its colours", Op::Speedy, 8, 0, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table's own rows are changed, so each case sets both again. Where no skin
        // sub-species is given, the skin row gets 6, and nothing is left over from the case
        // before.
        row(pettest::kCatA)->setSubSpecies(static_cast<uint8_t>(c.kindSub));
        row(pettest::kCatB)->setSubSpecies(static_cast<uint8_t>(c.skinSub ? c.skinSub : 6));
        auto info = record();
        info->setSkinKindIndex(c.skin);
        info->setType_1_Color(static_cast<int16_t>(c.in[0]));
        info->setType_2_Color(static_cast<int16_t>(c.in[1]));
        info->setType_3_Color(static_cast<int16_t>(c.in[2]));
        ASSERT_NE(keep(build(c.op, pettest::kCatA, info.get())), nullptr);
        EXPECT_EQ(dyes(info.get()), c.want);
    }
}

TEST_F(CreatorTest, ThePetWearsItsSkinRowOrItsOwnKind)
{
    // No skin: the record takes the kind and the pet wears its own row and looks.
    auto own = record(301);
    CZQPet* plain = mapPet(pettest::kCatA, own.get());
    ASSERT_NE(plain, nullptr);
    // The index was 0 before the build. The creator writes the kind into the record itself, so a
    // caller sees its record changed.
    EXPECT_EQ(own->getSkinKindIndex(), pettest::kCatA);
    EXPECT_EQ(plain->getPetData(), row(pettest::kCatA));
    EXPECT_EQ(plain->getSkinPetData(), row(pettest::kCatA));
    EXPECT_EQ(plain->getLook(pettest::kBody), 1);
    // The frame names tell which pack the sprite was loaded from, which the look number alone
    // would not show.
    EXPECT_NE(framesOf(plain->getPartSprite(1, pettest::kBody)).find("cat_a_stand_f_body"), std::string::npos);

    // A skin of another kind: its looks and its pack, the kind's own row kept for the rest.
    auto skinned = record(302);
    skinned->setSkinKindIndex(pettest::kCatB);
    CZQPet* dressed = mapPet(pettest::kCatA, skinned.get());
    ASSERT_NE(dressed, nullptr);
    EXPECT_EQ(dressed->getPetData(), row(pettest::kCatA));
    EXPECT_EQ(dressed->getSkinPetData(), row(pettest::kCatB));
    EXPECT_EQ(dressed->getLook(pettest::kBody), 3);
    EXPECT_NE(framesOf(dressed->getPartSprite(1, pettest::kBody)).find("cat_b_stand_f_body"), std::string::npos);

    // A skin the table lacks: the pet wears its own kind and the creator says so.
    testsupport::LogCapture log;
    auto lost = record(303);
    lost->setSkinKindIndex(777);
    // The log capture has to be open before this call, because the message is written during the
    // build.
    CZQPet* fallback = mapPet(pettest::kCatA, lost.get());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getSkinPetData(), row(pettest::kCatA));
    EXPECT_EQ(fallback->getLook(pettest::kBody), 1);
    EXPECT_NE(fallback->getPartSprite(1, pettest::kBody), nullptr);
    EXPECT_TRUE(log.contains("CZQPetCreator: pet 303 wears unknown skin kind 777, shows kind 101"));
}

TEST_F(CreatorTest, EachBuildMakesItsKindOfPet)
{
    // The map pet alone is no window pet and starts in standby; the other three start stopped. The
    // speedy pet begins in motion 14 instead of 1.
    const struct {
        Op op;
        bool uiPet;
        unsigned short motion;
        int state;
    } cases[] = {
        {Op::Map, false, 1, PET_FS_STANDBY},
        {Op::Light, true, 1, PET_FS_STOP},
        {Op::Standard, true, 1, PET_FS_STOP},
        {Op::Speedy, true, 14, PET_FS_STOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        auto info = record();
        // Taken before the build, so the check below measures the one reference the pet adds,
        // whatever number the record already had.
        const unsigned refs = info->referenceCount();
        CZQPet* pet = keep(build(c.op, pettest::kCatA, info.get()));
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getParent(), nullptr);
        EXPECT_EQ(pet->getPetInfo(), info.get());
        EXPECT_EQ(info->referenceCount(), refs + 1) << "the pet holds the record";
        EXPECT_EQ(pet->getUIPet(), c.uiPet);
        EXPECT_EQ(pet->getCurMotion(), c.motion);
        EXPECT_EQ(pet->getState(), c.state);
        // Asks for the tail in the starting motion, which shows that the parts are loaded for
        // motion 14 as well as for 1.
        EXPECT_NE(pet->getPartSprite(c.motion, pettest::kTail), nullptr);
    }
    // The speedy pet always wears its own kind.
    auto speedy = record();
    speedy->setSkinKindIndex(pettest::kCatB);
    CZQPet* runner = keep(build(Op::Speedy, pettest::kCatA, speedy.get()));
    ASSERT_NE(runner, nullptr);
    // The skin set above is overwritten in the record, not merely passed over while dressing the
    // pet.
    EXPECT_EQ(speedy->getSkinKindIndex(), pettest::kCatA);
    EXPECT_EQ(runner->getSkinPetData(), row(pettest::kCatA));
}

TEST_F(CreatorTest, AnUnknownKindOrNoRecordBuildsNothing)
{
    for (Op op : {Op::Map, Op::Light, Op::Standard, Op::Speedy}) {
        SCOPED_TRACE(static_cast<int>(op));
        testsupport::LogCapture log;
        auto info = record(404);
        const unsigned refs = info->referenceCount();
        EXPECT_EQ(build(op, 555, info.get()), nullptr);
        EXPECT_EQ(info->referenceCount(), refs) << "no reference taken on a refused record";
        // A build that succeeds would have put the kind here, so 0 shows that the kind is refused
        // before the record is touched.
        EXPECT_EQ(info->getSkinKindIndex(), 0);
        EXPECT_TRUE(log.contains("CZQPetCreator: pet 404 of unknown kind 555, not built"));
        // The kind is a known one this time, so the missing record is the sole reason for the
        // refusal.
        EXPECT_EQ(build(op, pettest::kCatA, nullptr), nullptr);
        EXPECT_TRUE(log.contains("CZQPetCreator: no record for pet kind 101, not built"));
    }
    // The next build works.
    auto info = record();
    // A refusal must leave nothing behind in the shared creator that would stop a later pet.
    EXPECT_NE(mapPet(pettest::kCatA, info.get()), nullptr);
}

} // namespace
