// The pet image album against the local game server: set rewards claimed strictly in order, the
// page of an entry with fewer than six image kinds, an opening without a shown entry, and the
// preview of a collected image, and the help page the first opening shows once.
#include "PetInfoFixture.h"

#include "events/VAZMonthlyEventMissionHelp.h"
#include "net/SettingsKeys.h"
#include "petcare/VAZNew_PetCollectionWnd.h"
#include "petcare/VAZPetSelectScrollItem.h"
#include "ui/CZQScrollWnd_Optimization.h"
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
        // The first opening's help page would cover the album; its own test clears this.
        writeSetting(settings_keys::kpetcollect, true);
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

    // The bound row of the species list for a sub-species, or null.
    VAZPetSelectScrollItem* rowOf(int subSpecies) const
    {
        CZQScrollWnd_Optimization* list = album()->getSpeciesList();
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<VAZPetSelectScrollItem*>(slot);
                row && row->isVisible() && row->getEntry() && row->getEntry()->SubSpecies == subSpecies)
                return row;
        return nullptr;
    }
    static bool rowShows(VAZPetSelectScrollItem* row, int index)
    {
        CZQBaseSpriteWnd* w = row->WndAtIndex(index);
        return w && w->isVisible();
    }
    static void tapRow(VAZPetSelectScrollItem* row)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_IMAGE;
        e.index = VAZPetSelectScrollItem::kPicture;
        e.message = WND_MSG_ENDED;
        row->EventPro(e);
    }

    CSNGPetCollectionMgr* book = nullptr;
    tagPETIMGCOLLECTIONDATA* cat = nullptr;
};

// The sample book: the cat_b line (sub-species 6) sorts first, the cat_a line (8) second.
TEST_F(PetAlbumTest, TheSpeciesListShowsEachLineInSortOrderAndOffersTheGachaForALockedOne)
{
    tagPETIMGCOLLECTIONDATA* catB = book->fnGetPetImgCollectionData(6);
    ASSERT_NE(catB, nullptr);
    std::fill(catB->collected.begin(), catB->collected.end(), 0);
    cat->collected = {2, 1, 1};
    cat->imageRewardsTaken = {2, 1, 1};
    cat->rewardLevel = 1;
    questsApi().VAZExpertWnd.fnCheckPetData.link([](int) { return false; });
    std::vector<std::string> gacha;
    petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd.link(
        [&gacha](bool show, bool fromShop) { gacha.push_back(std::string(show ? "gacha" : "no gacha") + (fromShop ? " from the shop" : "")); });
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    ASSERT_EQ(book->fnGetPetImgCollectionDataSS(6), nullptr) << "no cat_b met: its line is locked";
    ASSERT_EQ(book->fnGetPetImgCollectionDataSS(8), cat);
    ASSERT_NE(album()->getSpeciesList(), nullptr);
    // One row per line of the book: the sample has three (sub-species 6, 8 and 2).
    EXPECT_EQ(album()->getSpeciesList()->gettotalItemCount(), 3u);

    VAZPetSelectScrollItem* locked = rowOf(6);
    VAZPetSelectScrollItem* open = rowOf(8);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(locked->getCurrentIndex(), 0);
    EXPECT_EQ(open->getCurrentIndex(), 1);
    // The locked line: grey, its locked texts, no focus; the open one focused, no locked text.
    ASSERT_NE(locked->WndAtIndex(VAZPetSelectScrollItem::kPicture)->getWndSprite(), nullptr);
    EXPECT_TRUE(locked->WndAtIndex(VAZPetSelectScrollItem::kPicture)->getWndSprite()->isGray());
    EXPECT_TRUE(rowShows(locked, VAZPetSelectScrollItem::kLocked));
    EXPECT_EQ(labelText(locked, VAZPetSelectScrollItem::kLockedCopy), text(3691));
    EXPECT_FALSE(rowShows(locked, VAZPetSelectScrollItem::kFocus));
    EXPECT_TRUE(rowShows(open, VAZPetSelectScrollItem::kFocus));
    EXPECT_FALSE(rowShows(open, VAZPetSelectScrollItem::kLocked));
    // Nothing due: every image reward taken and no complete set beyond the one taken.
    EXPECT_FALSE(rowShows(open, VAZPetSelectScrollItem::kNews));
    cat->imageRewardsTaken[0] = 1;
    album()->fnPetSelect(8, true);
    EXPECT_TRUE(rowShows(open, VAZPetSelectScrollItem::kNews)) << "an image reward is due";

    // The open line selects its page; the locked one asks, and its yes opens the hotel gacha.
    tapRow(open);
    EXPECT_EQ(album()->getPetSubSpecies(), 8);
    tapRow(locked);
    EXPECT_EQ(album()->getPetSubSpecies(), 8) << "a locked line selects nothing";
    EXPECT_TRUE(gacha.empty());
    answerBox(true);
    EXPECT_EQ(gacha, std::vector<std::string>{"gacha"});
    EXPECT_FALSE(album()->isVisible());
}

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

TEST_F(PetAlbumTest, TheFirstOpeningShowsTheAlbumsHelpPageOnce)
{
    writeSetting(settings_keys::kpetcollect, false);
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    VAZMonthlyEventMissionHelp* help = VAZMonthlyEventMissionHelp::shared();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    ASSERT_NE(help->currentPage(), nullptr);
    EXPECT_EQ(help->currentPage()->index, 9);
    help->setShow_HelpData(false, 0);
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(false, 0);
    petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 8);
    frames(1);
    EXPECT_FALSE(help->isVisible());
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
