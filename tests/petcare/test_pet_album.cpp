// The pet image album against the local game server: set rewards claimed strictly in order, the
// page of an entry with fewer than six image kinds, an opening without a shown entry, and the
// preview of a collected image.
#include "PetInfoFixture.h"

#include "petcare/VAZNew_PetCollectionWnd.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"

namespace petinfotest {
namespace {

using A = VAZNew_PetCollectionWnd;

class PetAlbumTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        book = CSNGPetCollectionMgr::getShareLocalizaion();
        ASSERT_NE(book, nullptr);
        cat = book->fnGetPetImgCollectionData(8);
        ASSERT_NE(cat, nullptr);
    }
    void TearDown() override
    {
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        PetInfoTest::TearDown();
    }
    // The sample cat's entry as six image kinds with these counts, all image rewards taken, and
    // five set rewards of which `taken` are.
    void sixKinds(std::vector<int> counts, int taken)
    {
        cat->collected = counts;
        cat->imageRewardsTaken = counts;
        cat->motions.assign(6, 13);
        cat->imageTexts.assign(6, 3743);
        cat->PetImageMaxCount = 5;
        cat->rewardLevel = static_cast<uint16_t>(taken);
        cat->totalRewards.clear();
        for (int j = 0; j < 5; ++j) {
            auto cell = std::make_unique<tagPACKAGECELL>();
            cell->kind = 1;
            cell->count = 100 + j;
            cat->totalRewards.push_back(std::move(cell));
        }
    }
    A* album() const { return A::shared(); }
    bool pulses(int index) const
    {
        CZQBaseSpriteWnd* w = album()->WndAtIndex(index);
        return w && w->numberOfRunningActions() > 0;
    }
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = album()->WndAtIndex(index);
        return w && w->isVisible();
    }

    CSNGPetCollectionMgr* book = nullptr;
    tagPETIMGCOLLECTIONDATA* cat = nullptr;
};

TEST_F(PetAlbumTest, SetRewardsAreClaimedStrictlyInOrder)
{
    sixKinds({5, 3, 4, 3, 6, 3}, 2);
    ASSERT_NE(album(), nullptr);
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    ASSERT_TRUE(album()->isVisible());
    EXPECT_EQ(album()->getPetImgCollectionDataNow(), cat);
    // Slots 0 and 1 taken; three complete sets make slot 2 the one that pulses.
    const bool received[] = {true, true, false, false, false};
    const bool pulsing[] = {false, false, true, false, false};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(shown(A::kSetReceived[j]), received[j]);
        EXPECT_EQ(pulses(A::kSetButton[j]), pulsing[j]);
        EXPECT_EQ(labelText(album(), A::kSetCount[j][0]), "X " + std::to_string(100 + j));
    }
    EXPECT_EQ(labelText(album(), A::kImageCount[4][0]), "X 6");
    for (int j : {0, 1, 3, 4})
        tapControl(album(), A::kSetButton[j]);
    frames(5);
    EXPECT_TRUE(server.requestsFor("collection/set_reward_pet_cols").empty());
    tapControl(album(), A::kSetButton[2]);
    ASSERT_TRUE(answered("collection/set_reward_pet_cols"));
    EXPECT_EQ(server.requestsFor("collection/set_reward_pet_cols").size(), 1u);
}

TEST_F(PetAlbumTest, AnEntryOfThreeImageKindsShowsItsOtherSlotsEmpty)
{
    // The sample cat has three kinds (and three set rewards).
    cat->collected = {2, 1, 1};
    cat->rewardLevel = 0;
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    EXPECT_EQ(labelText(album(), A::kImageCount[0][0]), "X 2");
    for (int k = 3; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(labelText(album(), A::kImageCount[k][0]), "X 0");
        EXPECT_FALSE(shown(A::kImageMark[k]));
        tapControl(album(), A::kImageFrame[k]);
        EXPECT_EQ(album()->getDummyPet(), nullptr) << "an image never collected plays nothing";
    }
    // One complete set of its own three kinds: the first set reward pulses.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(pulses(A::kSetButton[j]), j < 1) << j;
}

TEST_F(PetAlbumTest, AnOpeningWithoutAShownEntrySelectsNothing)
{
    for (const auto& e : book->getBook())
        std::fill(e->collected.begin(), e->collected.end(), 0);
    questsApi().VAZExpertWnd.fnCheckPetData.link([](int) { return false; });
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 0);
    frames(1);
    EXPECT_TRUE(book->getShowList().empty());
    EXPECT_TRUE(album()->isVisible());
    EXPECT_EQ(album()->getPetImgCollectionDataNow(), nullptr);
    EXPECT_EQ(album()->getPetSubSpecies(), 0);
}

TEST_F(PetAlbumTest, ACollectedImagePlaysItsPreviewAndItsEndClaimsTheDueReward)
{
    sixKinds({1, 1, 1, 1, 1, 1}, 0);
    cat->imageRewardsTaken[1] = 0;
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    EXPECT_TRUE(shown(A::kImageMark[1]));
    tapControl(album(), A::kImageFrame[1]);
    ASSERT_NE(album()->getDummyPet(), nullptr);
    EXPECT_TRUE(shown(A::kPreviewBack));
    // While the preview shows only its close answers.
    tapControl(album(), A::kClose);
    EXPECT_TRUE(album()->isVisible());
    frames(45);
    tapControl(album(), A::kPreviewClose);
    EXPECT_EQ(album()->getDummyPet(), nullptr);
    ASSERT_TRUE(answered("collection/set_reward_pet_col"));
    EXPECT_EQ(server.requestsFor("collection/set_reward_pet_col").back().P, "1001,8,2");
}

} // namespace
} // namespace petinfotest
