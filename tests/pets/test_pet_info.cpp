// The pet record's starting values, which the pet code reads before any answer fills them: no
// kind, the first server index, stat levels and care and action states of 1, character 7.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "pets/PetInfo.h"

namespace {

TEST(PetInfo, ANewRecordHoldsItsStartingValuesAndKeepsItsOwnCareFlags)
{
    engine::RefPtr<PetInfo> pet(new PetInfo());
    pet->release();
    EXPECT_EQ(pet->getIndex(), 1);
    EXPECT_EQ(pet->getKind(), -1) << "no kind, not kind 0";
    EXPECT_EQ(pet->getPetCharacter(), 7);
    EXPECT_EQ(pet->getCareState(), 1);
    EXPECT_EQ(pet->getActionState(), 1);
    EXPECT_EQ(pet->getSkill_Level(), 1);
    EXPECT_EQ(pet->getGrace_Level(), 1);
    EXPECT_EQ(pet->getCharming_Level(), 1);
    EXPECT_EQ(pet->getLevel(), 0);
    EXPECT_EQ(pet->getStageObjId(), 0);
    EXPECT_EQ(pet->getMapPos(), engine::Point());
    EXPECT_TRUE(pet->getUserName().empty());
    EXPECT_TRUE(pet->getIsCares().empty());
    for (int32_t slot : pet->wornCostumes())
        EXPECT_EQ(slot, 0);

    // The care flags are the record's own: the caller's vector can change or go.
    {
        std::vector<bool> flags{true, false, true};
        pet->setIsCares(flags);
        flags.assign(1, false);
    }
    EXPECT_EQ(pet->getIsCares(), (std::vector<bool>{true, false, true}));
}

} // namespace
