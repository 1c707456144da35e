// The pet image collection book: its table and order, the progress the server reports, the
// reward claims over the local game server, the notice dots and the HUD banner's dummy pet.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/JavaSide.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "pets/PetFixture.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "support/AnswerWait.h"

namespace {

// Encodes a plain table the way the loaders expect it on disk; the pet book and the language table
// of these tests are both written through here. A failed encode records a test failure and gives
// an empty string. The check is an EXPECT because a fatal gtest ASSERT cannot be used in a
// function that returns a value.
std::string enciphered(std::string_view plain)
{
    auto packed =
        CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    EXPECT_TRUE(packed.has_value());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// Fifteen columns. Inside a cell, '^' separates the values of the image kinds and '#' the fields
// of one reward, so a row must keep its commas even where a cell is empty.
constexpr const char* kHeader =
    "SubSpecies,PetImageMaxKind,PetImageMaxCount,SortIndex,Title,CollectionText,petballontextindex,"
    "petGuidanceSortindex,petGuidanceReqLevel,PetImageFileName,ImageReward,Motion,ImageText,Reward1,Reward2\r\n";

// Sub-species 8 (cat_a): three kinds counted up to 2; 2 (dog_a): two kinds, one total reward
// column only; 6 (cat_b, rare only); 40: no image kinds at all.
std::string sampleTable()
{
    // The file order is 8, 2, 6, 40 with sort indexes 2, 3, 1, 4, so a book left in file order is
    // told apart from a sorted one. Row 8 carries four rewards and four motions for its three
    // kinds, and row 2 ends after Reward1; both are there for the length rules tested below.
    return std::string(kHeader) +
           "8,3,2,2,3740,3741,3742,1,4,pic_a,5#1#0#0#0^1#0#9#1#2^7#4#0#0#0^9#9#9#9#9,13^14^15^16,3743^3744^3745,"
           "100#1#0#0#0,1#10#101#0#0\r\n"
           "2,2,2,3,3748,3749,3742,3,5,pic_d,30#1#0#0#0,13^15,3743,150#1#0#0#0\r\n"
           "6,2,2,1,3746,3747,3742,2,0,,30#1#0#0#0^1#0#9#1#1,13^14,3743^3744,150#1#0#0#0,2#4#0#0#0\r\n"
           "40,0,2,4,1,1,1,0,0,,,,,\r\n";
}

// Parses an answer and hands out its top element. The node is part of the tree held by doc, which
// is why the caller passes the document in and has to keep it alive while the node is in use.
rapidxml::xml_node<char>* rslt(AnswerDocument& doc, const std::string& text)
{
    EXPECT_TRUE(doc.parse(text));
    return doc.top();
}

} // namespace

// Shared ground for the book's tests: a player of level 3, two dot nodes in place of the real HUD
// and hotel ones, and a recorder in place of the matching scene. The book is a singleton and the
// api tables are global, so SetUp and TearDown both have to leave them clear of earlier tests.
class CollectionTest : public pettest::PetTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp just returns from it, so it has to be asked for before
        // anything builds on that setup.
        PetTest::SetUp();
        if (HasFatalFailure())
            return;
        // A book left over from an earlier test would be handed out again with its old rows and
        // counts. Dropping it makes the first getShareLocalizaion of the test read the table anew.
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        engine::Director::instance().runWithScene(engine::Scene::create());
        hudDot = engine::Node::create();
        hotelDot = engine::Node::create();
        // The stub answers for the one dot tag and gives null for others, so a lookup with a wrong
        // tag would leave the dot untouched and show up in the visibility checks.
        hudApi().CZQHudInfoLayer.getChildByTag.link(
            [this](int tag) { return tag == CSNGPetCollectionMgr::kHudDot ? hudDot.get() : nullptr; });
        petcareApi().CSNGPetHotelWnd.getChildByTag.link(
            [this](int tag) { return tag == CSNGPetCollectionMgr::kHotelDot ? hotelDot.get() : nullptr; });
        auto& scene = petcareApi().VAZPetMatchingEffectWnd;
        // Each call is recorded as a word and its value in one list, so a single comparison covers
        // the values, the number of calls and their order.
        scene.setPetImgFileName.link([this](const std::string& file) { gained.push_back("file " + file); });
        scene.setPetImgFrame.link([this](int frame) { gained.push_back("frame " + std::to_string(frame)); });
        scene.setPetImgText.link([this](int id) { gained.push_back("text " + std::to_string(id)); });
        user = engine::RefPtr<CSNGUser>(CSNGUser::create());
        auto* record = new UserData();
        // Level 3 lies below the unlock levels 4 and 5 of the sample table, so the banner has two
        // candidates to choose from.
        record->setLevel(3);
        // This cafe id leads the parameters of the requests, as in "1001,8,2".
        record->setCafeId(1001);
        user->setUserData(record);
        // The user holds the record after setUserData; this gives up the reference that came with
        // new, leaving the user as the owner.
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
    }

    void TearDown() override
    {
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        // The linked lambdas capture this fixture, while the api objects outlive it. A link left
        // in place would be called with a dead this in the next test.
        hudApi().CZQHudInfoLayer.getChildByTag.unlink();
        petcareApi().CSNGPetHotelWnd.getChildByTag.unlink();
        // Links made inside single tests are undone here too, so a test that stops early at an
        // ASSERT leaves none behind.
        petcareApi().CSNGPetHotelWnd.getHotelPetKinds.unlink();
        petcareApi().VAZPetMatchingEffectWnd.setPetImgFileName.unlink();
        petcareApi().VAZPetMatchingEffectWnd.setPetImgFrame.unlink();
        petcareApi().VAZPetMatchingEffectWnd.setPetImgText.unlink();
        questsApi().VAZExpertWnd.fnCheckPetData.unlink();
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
        appApi().CZQGameLayer.getUser.unlink();
        appApi().CZQGameLayer.getget_pet_cols.unlink();
        user.reset();
        hudDot.reset();
        hotelDot.reset();
        // Banner tests load a language table of their own; dropping it keeps those texts out of
        // later tests.
        CZQLocalizaion::DeleteShareLocalizaion();
        PetTest::TearDown();
    }

    // The book read from a table of the test's own.
    CSNGPetCollectionMgr* bookOf(const std::string& rows)
    {
        // The file has to be in place before the first getShareLocalizaion of the test, because
        // that call builds the book from it.
        writeResource(CSNGPetCollectionMgr::kFile, enciphered(rows));
        return CSNGPetCollectionMgr::getShareLocalizaion();
    }

    // Reduces the book to its sub-species numbers in list order, so a test can compare the whole
    // order in one line.
    static std::vector<int> order(const CSNGPetCollectionMgr* book)
    {
        std::vector<int> out;
        for (const auto& e : book->getBook())
            out.push_back(e->SubSpecies);
        return out;
    }

    engine::RefPtr<engine::Node> hudDot;
    engine::RefPtr<engine::Node> hotelDot;
    engine::RefPtr<CSNGUser> user;
    // Calls to the matching scene since the last clear, oldest first.
    std::vector<std::string> gained;
};

TEST_F(CollectionTest, TableRowsAreReadIntoEntriesInSortIndexOrder)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    // Sort indexes 1, 2, 3, 4 belong to sub-species 6, 8, 2, 40, which gives this order.
    ASSERT_EQ(order(book), (std::vector<int>{6, 8, 2, 40}));

    const tagPETIMGCOLLECTIONDATA* cat = book->fnGetPetImgCollectionData(8);
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->petData, nullptr);
    EXPECT_EQ(cat->petData->getKind(), pettest::kCatA);
    EXPECT_EQ(cat->PetImageMaxKind, 3);
    EXPECT_EQ(cat->PetImageMaxCount, 2);
    EXPECT_EQ(cat->petGuidanceReqLevel, 4);
    EXPECT_EQ(cat->PetImageFileName, "pic_a");
    // Lists past the number of kinds are cut; every kind starts uncollected.
    ASSERT_EQ(cat->imageRewards.size(), 3u);
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(cat->motions, (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(cat->collected, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(cat->imageTexts, (std::vector<int>{3743, 3744, 3745}));
    // count#kind#type#subtype#frame
    const tagPACKAGECELL& object = *cat->imageRewards[1];
    // The second cell of row 8 is "1#0#9#1#2". Its fields land in count, kind, value, subtype and
    // frame in that order.
    EXPECT_EQ(object.count, 1);
    EXPECT_EQ(object.kind, 0);
    EXPECT_EQ(object.value, 9);
    EXPECT_EQ(object.subtype, 1);
    EXPECT_EQ(object.frame, 2);
    // Reward1 and Reward2 become one list; the second cell "1#10#101#0#0" has kind 10 and value
    // 101.
    ASSERT_EQ(cat->totalRewards.size(), 2u);
    EXPECT_EQ(cat->totalRewards[1]->kind, 10);
    EXPECT_EQ(cat->totalRewards[1]->value, 101);

    // A missing reward column adds no cell; a missing text cell still gives every kind a count.
    const tagPETIMGCOLLECTIONDATA* dog = book->fnGetPetImgCollectionData(2);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->totalRewards.size(), 1u);
    // The reward list follows the cells in the row, here one, while the counts follow
    // PetImageMaxKind, here two. Code that walks the kinds must therefore not assume a reward cell
    // for each of them.
    EXPECT_EQ(dog->imageRewards.size(), 1u);
    EXPECT_EQ(dog->collected.size(), 2u);
    // Only a rare pet of the sub-species: no pet data.
    EXPECT_EQ(book->fnGetPetImgCollectionData(6)->petData, nullptr);
}

// A language change drops the pet table and reads it anew while the book lives on: its entries
// must not keep pets of the dropped table.
TEST_F(CollectionTest, TheEntriesTakeTheirPetsFromATableMadeAnew)
{
    bookOf(sampleTable());
    table.reset();
    // With the pet table gone the entry has to report null rather than the address of a pet that
    // was destroyed with it. The book is asked for again through getShareLocalizaion after each
    // change of the table.
    EXPECT_EQ(CSNGPetCollectionMgr::getShareLocalizaion()->fnGetPetImgCollectionData(8)->petData, nullptr);
    table = std::make_unique<CZQPetData>();
    ASSERT_TRUE(table->Create("Data/PetData.csv"));
    const tagPETIMGCOLLECTIONDATA* cat = CSNGPetCollectionMgr::getShareLocalizaion()->fnGetPetImgCollectionData(8);
    ASSERT_NE(cat->petData, nullptr);
    // Comparing addresses proves that the entry points into the new table; an equal kind alone
    // would also fit a stale copy.
    EXPECT_EQ(cat->petData, table->getPetData_SubSpecies(8));
    EXPECT_EQ(cat->petData->getKind(), pettest::kCatA);
}

TEST_F(CollectionTest, EqualSortIndexesFollowTheExchangeSort)
{
    // Sort indexes 3, 1, 2, 1 in file order.
    const std::string rows = std::string(kHeader) + "11,1,1,3,0,0,0,0,0,,,,,\r\n12,1,1,1,0,0,0,0,0,,,,,\r\n"
                                                      "13,1,1,2,0,0,0,0,0,,,,,\r\n14,1,1,1,0,0,0,0,0,,,,,\r\n";
    // Worked through with a swap whenever a later index is smaller: 11 (3) and 12 (1) swap first,
    // then 13 (2) and later 14 (1) move into the second place, and a last swap puts 13 before 11.
    // The two rows with index 1 end up as 12, 14.
    EXPECT_EQ(order(bookOf(rows)), (std::vector<int>{12, 14, 13, 11}));
}

TEST_F(CollectionTest, TheSampleTableAndAMissingTable)
{
    CSNGPetCollectionMgr* book = CSNGPetCollectionMgr::getShareLocalizaion();
    // No table is written here, so the book comes from the sample in the build tree, which has
    // three sub-species.
    EXPECT_EQ(order(book), (std::vector<int>{6, 8, 2}));
    EXPECT_EQ(book->fnGetPetImgCollectionData(8)->totalRewards.size(), 3u);
    // Without this the singleton would be handed back with the sample's rows and the missing table
    // would not be tried.
    CSNGPetCollectionMgr::DeleteShareLocalizaion();

    setSearchBuildTree(false);
    book = CSNGPetCollectionMgr::getShareLocalizaion();
    // A missing table gives an empty book, not a null one, so callers can use it without a check
    // of their own.
    EXPECT_TRUE(book->getBook().empty());
    EXPECT_FALSE(book->fnAllCheckImgPetCollectReward());
    EXPECT_FALSE(book->fnAllCheckImgPetCollectRewardTotal());
    // The dot is lit beforehand so that the check below proves it is switched off, not merely left
    // at its former state.
    hudDot->setVisible(true);
    EXPECT_EQ(book->fnCheckPetImgCollectionReward(), nullptr);
    EXPECT_FALSE(hudDot->isVisible());
}

TEST_F(CollectionTest, ProgressAnswersAreReadAndHeldToTheTablesCaps)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    AnswerDocument doc;
    // Sub-species 8 counts up to 2 and has three kinds; 99 is not in the book.
    book->fnReadPetCols(rslt(doc, "<RSLT Result=\"1\">"
                                  "<COL SS=\"99\" CS1=\"1\"/>"
                                  "<COL SS=\"8\" CS1=\"7\" CS2=\"-3\" CS3=\"1\" CS4=\"2\" CR1=\"5\" CR2=\"1\" RWD=\"40\"/>"
                                  "<COL SS=\"2\" CS1=\"2\" CS2=\"1\" CR1=\"1\" RWD=\"1\"/>"
                                  "</RSLT>"));
    const tagPETIMGCOLLECTIONDATA* cat = book->fnGetPetImgCollectionData(8);
    // CS1 is cut from 7 to the cap of 2, CS2 is raised from -3 to 0, CS3 is kept, and CS4 is
    // dropped because there are three kinds. The unknown sub-species 99 ahead of this row does not
    // stop the reading.
    EXPECT_EQ(cat->collected, (std::vector<int>{2, 0, 1}));
    // The taken rewards have the same cap: CR1 goes from 5 to 2, CR2 stays at 1, and the absent
    // CR3 reads as 0.
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{2, 1, 0}));
    // The RWD of 40 is held down too and comes out as 2.
    EXPECT_EQ(cat->rewardLevel, 2);
    const tagPETIMGCOLLECTIONDATA* dog = book->fnGetPetImgCollectionData(2);
    EXPECT_EQ(dog->collected, (std::vector<int>{2, 1}));
    // Sub-species 2 has a single reward cell, so its list of taken rewards has one place although
    // it counts two kinds.
    EXPECT_EQ(dog->imageRewardsTaken, (std::vector<int>{1}));
    EXPECT_EQ(dog->rewardLevel, 1);

    // No RSLT at all: nothing is read and nothing breaks.
    book->fnReadPetCols(nullptr);
    EXPECT_EQ(cat->collected, (std::vector<int>{2, 0, 1}));
}

TEST_F(CollectionTest, GainedImagesCountUpToTheCapAndShowTheirPicture)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    const tagPETIMGCOLLECTIONDATA* cat = book->fnGetPetImgCollectionData(8);
    // One gain and what it must lead to: the counts of sub-species 8 afterwards, and whether the
    // matching scene was given a picture.
    struct Case {
        const char* element;
        std::vector<int> after;
        bool shown;
    };
    // The rows run in order against the same book, so each expected count includes the gains
    // before it. SL counts from 1: SL 2 raises the count at index 1.
    const Case cases[] = {
        {"<PETCOL SS=\"8\" SL=\"2\"/>", {0, 1, 0}, true},
        {"<PETCOL SS=\"8\" SL=\"2\"/>", {0, 2, 0}, true},
        {"<PETCOL SS=\"8\" SL=\"2\"/>", {0, 2, 0}, true},  // at the cap
        {"<PETCOL SS=\"8\" SL=\"0\"/>", {0, 2, 0}, false},
        {"<PETCOL SS=\"8\" SL=\"-1\"/>", {0, 2, 0}, false},
        {"<PETCOL SS=\"8\" SL=\"4\"/>", {0, 2, 0}, false},  // beyond the kinds
        {"<PETCOL SS=\"77\" SL=\"1\"/>", {0, 2, 0}, false},
        {"<PETCOL SS=\"8\" SL=\"3\"/>", {0, 2, 1}, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a shown picture is exactly three calls (file, frame, text) and
        // an ignored gain is none.
        gained.clear();
        AnswerDocument doc;
        ASSERT_TRUE(doc.parse(std::string(c.element)));
        // A gain comes as a PETCOL element at the top of the document, so its name is given
        // instead of relying on the default.
        book->fnPetColsAdd(doc.top("PETCOL"));
        EXPECT_EQ(cat->collected, c.after) << c.element;
        EXPECT_EQ(gained.size(), c.shown ? 3u : 0u) << c.element;
    }
    // The last gain's picture for the matching scene: frame SL - 1.
    EXPECT_EQ(gained, (std::vector<std::string>{"file pic_a", "frame 2", "text 3742"}));
    // Something was gained: the dots show.
    EXPECT_TRUE(hudDot->isVisible());
    EXPECT_TRUE(hotelDot->isVisible());

    // A picture-less entry leaves the file alone (frame and text still written); an answer
    // without the element only refreshes the dots.
    gained.clear();
    AnswerDocument doc;
    ASSERT_TRUE(doc.parse(std::string("<PETCOL SS=\"6\" SL=\"1\"/>")));
    book->fnPetColsAdd(doc.top("PETCOL"));
    // Sub-species 6 has an empty picture file name in the table; its count still rises.
    EXPECT_EQ(book->fnGetPetImgCollectionData(6)->collected, (std::vector<int>{1, 0}));
    EXPECT_EQ(gained, (std::vector<std::string>{"frame 0", "text 3742"}));
    book->fnPetColsAdd(nullptr);
}

TEST_F(CollectionTest, DueRewardsAndTheNoticeDots)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    tagPETIMGCOLLECTIONDATA* cat = book->fnGetPetImgCollectionData(8);

    // Counts (2, 1, 1) at total level 0: the total reward is due; at level 1 only once all reach 2.
    cat->collected = {2, 1, 1};
    // The taken image rewards equal the counts, so no single image is due and the dots depend on
    // the total reward alone.
    cat->imageRewardsTaken = {2, 1, 1};
    cat->rewardLevel = 0;
    // The total is due when every kind's count is above the reward level. At level 0 the lowest
    // count, 1, is enough; at level 1 it is not.
    EXPECT_TRUE(book->fnCheckImgPetCollectRewardTotal(cat));
    EXPECT_TRUE(book->fnAllCheckImgPetCollectRewardTotal());
    cat->rewardLevel = 1;
    EXPECT_FALSE(book->fnCheckImgPetCollectRewardTotal(cat));
    EXPECT_FALSE(book->fnAllCheckImgPetCollectRewardTotal());
    // Null means that no entry has anything due, and the same call switches both dots off.
    EXPECT_EQ(book->fnCheckPetImgCollectionReward(), nullptr);
    EXPECT_FALSE(hudDot->isVisible());
    EXPECT_FALSE(hotelDot->isVisible());
    cat->collected = {2, 2, 2};
    // With all three counts at 2 and the level at 1, the second total reward has become due.
    EXPECT_TRUE(book->fnCheckImgPetCollectRewardTotal(cat));

    // Rewards taken (1, 0) against counts (1, 1): kind 2 still has its reward.
    tagPETIMGCOLLECTIONDATA* cb = book->fnGetPetImgCollectionData(6);
    // Clearing the counts of sub-species 8 takes it out of the search, so the entry found below
    // can only be sub-species 6.
    cat->collected = {0, 0, 0};
    cb->collected = {1, 1};
    cb->imageRewardsTaken = {1, 0};
    // Level 1 against counts (1, 1) rules out the total reward, which leaves the image reward as
    // the one reason for the dots.
    cb->rewardLevel = 1;
    // The index counts from 0. Kind 0 has count 1 and one reward taken, so nothing is left; kind 1
    // has count 1 and none taken.
    EXPECT_FALSE(book->fnCheckImgPetCollectReward(cb, 0));
    EXPECT_TRUE(book->fnCheckImgPetCollectReward(cb, 1));
    // Sub-species 6 has two kinds, so 2 and -1 lie just outside the range and must answer false
    // instead of reading past the lists.
    EXPECT_FALSE(book->fnCheckImgPetCollectReward(cb, 2));
    EXPECT_FALSE(book->fnCheckImgPetCollectReward(cb, -1));
    EXPECT_TRUE(book->fnAllCheckImgPetCollectReward());
    // The check returns the entry with the due reward and lights both dots in the same call.
    EXPECT_EQ(book->fnCheckPetImgCollectionReward(), cb);
    EXPECT_TRUE(hudDot->isVisible());
    EXPECT_TRUE(hotelDot->isVisible());

    // Null stands for an entry that was not found and means nothing due.
    EXPECT_FALSE(book->fnCheckImgPetCollectRewardTotal(nullptr));
    EXPECT_FALSE(book->fnCheckImgPetCollectReward(nullptr, 0));
}

TEST_F(CollectionTest, ASubSpeciesWithoutImageKindsHasNoTotalRewardDue)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    const tagPETIMGCOLLECTIONDATA* empty = book->fnGetPetImgCollectionData(40);
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->collected.empty());
    // A test that every count is above the level holds by itself for an empty list. Without a rule
    // for this case, an entry with no kinds would keep the dots lit for good.
    EXPECT_FALSE(book->fnCheckImgPetCollectRewardTotal(empty));
    EXPECT_FALSE(book->fnCheckImgPetImgCollectData(empty));
    EXPECT_FALSE(book->fnAllCheckImgPetCollectRewardTotal());
    hudDot->setVisible(true);
    EXPECT_EQ(book->fnCheckPetImgCollectionReward(), nullptr);
    EXPECT_FALSE(hudDot->isVisible());
}

TEST_F(CollectionTest, TheLoginCopyIsReadAndLightsTheDots)
{
    appApi().CZQGameLayer.getget_pet_cols.link(
        [] { return std::string("<RSLT Result=\"1\"><COL SS=\"6\" CS1=\"1\" CS2=\"0\" CR1=\"0\"/></RSLT>"); });
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    hudDot->setVisible(false);
    // With true, the progress comes from the answer text kept by the game layer, linked above, and
    // no server is needed.
    book->get_pet_cols(true);
    EXPECT_EQ(book->fnGetPetImgCollectionData(6)->collected, (std::vector<int>{1, 0}));
    // One image of sub-species 6 is collected and its reward not taken, which is enough to light
    // the dot. Its total is not due, since the second kind stands at 0.
    EXPECT_TRUE(hudDot->isVisible());
}

TEST_F(CollectionTest, TheShowListTakesCollectedExpertAndLodgerSubSpeciesOnce)
{
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    // A single collected image is enough to put a sub-species on the list; the first count stays
    // at 0 to show that.
    book->fnGetPetImgCollectionData(2)->collected = {0, 1};
    // Sub-species 40 has no image kinds, so it can get onto the list through the expert check and
    // not through its counts.
    questsApi().VAZExpertWnd.fnCheckPetData.link([](int subSpecies) { return subSpecies == 40; });
    // Lodgers: dog_a twice and cat_a; dog_a is listed already.
    petcareApi().CSNGPetHotelWnd.getHotelPetKinds.link(
        [] { return std::vector<int>{pettest::kDogA, pettest::kCatA, pettest::kDogA}; });
    book->fnSettingPetImgCollectionShowData();
    std::vector<int> shown;
    for (const tagPETIMGCOLLECTIONDATA* e : book->getShowList())
        shown.push_back(e->SubSpecies);
    // The three sources are taken in turn: collected gives 2, the expert check gives 40, and the
    // lodgers add 8. The lodgers come as pet kinds, and both dog_a entries map to the 2 that is
    // already there.
    EXPECT_EQ(shown, (std::vector<int>{2, 40, 8}));
    // This lookup goes through the show list, not the whole book: 8 is found, while 6 is in the
    // book but not on the list.
    EXPECT_NE(book->fnGetPetImgCollectionDataSS(8), nullptr);
    EXPECT_EQ(book->fnGetPetImgCollectionDataSS(6), nullptr);
    // Sub-species 6 has sort index 1 and is not on the show list, so this lookup is not tied to
    // that list. No entry answers to 7.
    EXPECT_EQ(book->fnNextPetData(1)->SubSpecies, 6);
    EXPECT_EQ(book->fnNextPetData(7), nullptr);
}

// --- the HUD banner ---------------------------------------------------------------------------

class CollectionBannerTest : public CollectionTest {
protected:
    // Builds what the banner call is handed: two plain nodes and three text windows, each with a
    // label that the fixture holds.
    void SetUp() override
    {
        CollectionTest::SetUp();
        if (HasFatalFailure())
            return;
        // As at start-up: a new pet takes a first name, so the dummy carries a label.
        ASSERT_TRUE(table->ReadPetInitName("Data/PetInitName.xml"));
        banner = engine::Node::create();
        image = engine::Node::create();
        for (auto* l : {&title, &shadow, &level}) {
            *l = engine::RefPtr<CZQLabelTTFWnd>(new CZQLabelTTFWnd());
            (*l)->release();
            labels.emplace_back(engine::LabelTTF::create("", "Sans", 10));
            (*l)->setLabelTTF(labels.back().get());
        }
    }

    void TearDown() override
    {
        // The windows go before labels.clear(), so no window is left with a label that has been
        // released.
        title.reset();
        shadow.reset();
        level.reset();
        labels.clear();
        image.reset();
        banner.reset();
        CollectionTest::TearDown();
    }

    void languageTexts(const std::string& level3736)
    {
        // Text 3735 is the banner's title and 3736 the format of its level line. The loaded
        // language table is dropped after the write, so that the next lookup reads this file; call
        // this before show.
        writeResource("Data/Language_en.csv", enciphered("Index,Text\r\n3735,Next friend\r\n3736," + level3736 + "\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    void show(CSNGPetCollectionMgr* book)
    {
        book->fnMainHUDBannerShow(banner.get(), image.get(), title.get(), shadow.get(), level.get());
    }

    engine::RefPtr<engine::Node> banner;
    engine::RefPtr<engine::Node> image;
    engine::RefPtr<CZQLabelTTFWnd> title, shadow, level;
    std::vector<engine::RefPtr<engine::LabelTTF>> labels;
};

TEST_F(CollectionBannerTest, TheNearestUnlockShowsItsPetAndLevelOnce)
{
    languageTexts("Joins at Lv.%d");
    // Player level 3; unlock levels 4 (cat_a) and 5 (dog_a).
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    // Unlock levels 4 and 5 both lie above the player's 3 and the nearer one wins. Sub-species 6
    // and 40 have level 0 and are not waiting for anything.
    show(book);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(title->getString(), "Next friend");
    EXPECT_EQ(shadow->getString(), "Next friend");
    EXPECT_EQ(level->getString(), "Joins at Lv.4");
    CZQPet* dummy = book->getDummyPet();
    ASSERT_NE(dummy, nullptr);
    // The pointer is read again after the book has moved on to another dummy, so it is passed to
    // keep before that happens.
    keep(dummy);
    EXPECT_EQ(dummy->getParent(), image.get());
    EXPECT_EQ(dummy->getTag(), CSNGPetCollectionMgr::kDummyPetTag);
    EXPECT_FLOAT_EQ(dummy->getScale(), 0.65f);
    EXPECT_EQ(dummy->getPetInfo()->getSkinKindIndex(), pettest::kCatA);
    EXPECT_EQ(dummy->getPetInfo()->getType_1_Color(), 18);
    EXPECT_EQ(book->getDummySubSpecies(), 8);
    // The banner shows the pet, not the name it was given at its build.
    ASSERT_NE(dummy->getPetNameLabel(), nullptr);
    EXPECT_FALSE(dummy->getPetNameLabel()->isVisible());

    // The same pet again keeps its dummy.
    show(book);
    EXPECT_EQ(book->getDummyPet(), dummy);
    // One child proves that the second call did not add another pet on top of the first.
    EXPECT_EQ(image->getChildren().size(), 1u);

    // Level 4 reached: dog_a's turn, a new dummy in place of the old one.
    user->getUserData()->setLevel(4);
    show(book);
    ASSERT_NE(book->getDummyPet(), nullptr);
    keep(book->getDummyPet());
    EXPECT_NE(book->getDummyPet(), dummy);
    // The replaced dummy must leave the image node, or both pets would be drawn there.
    EXPECT_EQ(dummy->getParent(), nullptr);
    EXPECT_EQ(level->getString(), "Joins at Lv.5");

    // Past level 5, or while a scenario quest runs, the banner hides and the dummy goes.
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { user->getUserData()->setLevel(6); },
             [&] { questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 3; }); },
         }) {
        // Each round starts from a visible banner with a dummy, so the hiding is caused by the
        // change under test and not left over from the round before.
        user->getUserData()->setLevel(3);
        show(book);
        ASSERT_NE(book->getDummyPet(), nullptr);
        keep(book->getDummyPet());
        change();
        show(book);
        EXPECT_FALSE(banner->isVisible());
        EXPECT_EQ(book->getDummyPet(), nullptr);
        EXPECT_TRUE(image->getChildren().empty());
        // Undone inside the loop, so a quest set by one round cannot hide the banner in another.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
    }
}

TEST_F(CollectionBannerTest, TheLevelTextIsNeverUsedAsAFormatOfItsOwn)
{
    // A translation that asks for a text where the level goes.
    languageTexts("Lv.%s");
    CSNGPetCollectionMgr* book = bookOf(sampleTable());
    show(book);
    if (book->getDummyPet())
        keep(book->getDummyPet());
    // The text has no place for a number, so the level stands alone as "4". Giving an int to %s
    // would make printf-style formatting read it as an address.
    EXPECT_EQ(level->getString(), "4");
}

TEST_F(CollectionBannerTest, NoEntryToUnlockHidesTheBanner)
{
    // Only cat_b (rare, no common pet) waits to be unlocked.
    const std::string rows = std::string(kHeader) + "6,1,1,1,0,0,0,1,5,,,,,\r\n8,1,1,2,0,0,0,2,0,,,,,\r\n";
    CSNGPetCollectionMgr* book = bookOf(rows);
    // Sub-species 6 waits for level 5 but has no pet data to build a dummy from, and sub-species 8
    // has level 0, so no candidate is left.
    show(book);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(book->getDummyPet(), nullptr);
}

// --- claims over the local game server ----------------------------------------------------------

class CollectionClaimTest : public CollectionTest {
protected:
    // Adds a running game server, a connected Java side and recorders for the reward popup and the
    // collection window, then gives sub-species 8 counts with rewards to claim.
    void SetUp() override
    {
        CollectionTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::serveGame(server));
        // The Java side in use before is kept in previousJava, for TearDown to put back.
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType.link(
            [this](bool show, const tagPACKAGECELL* cell, bool second) {
                EXPECT_TRUE(show);
                EXPECT_FALSE(second);
                ASSERT_NE(cell, nullptr);
                // The cell is copied, so the checks after the claim do not depend on the pointer
                // passed to the popup. The ASSERT above leaves just this lambda, not the test.
                popups.push_back(*cell);
            });
        // The collection window is made to report sub-species 8 as the one on show, the same one
        // the claims are for.
        petcareApi().VAZNew_PetCollectionWnd.getPetSubSpecies.link([] { return 8; });
        petcareApi().VAZNew_PetCollectionWnd.fnPetSelect.link(
            [this](int subSpecies, bool) { selected.push_back(subSpecies); });
        // No new progress on a re-read: the book must stay as it was.
        server.setAnswer("collection/get_pet_cols", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
        book = bookOf(sampleTable());
        cat = book->fnGetPetImgCollectionData(8);
        // Counts (2, 1, 1) with nothing taken make an image reward due for each kind, and the
        // total reward at level 0.
        cat->collected = {2, 1, 1};
    }

    void TearDown() override
    {
        shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType.unlink();
        petcareApi().VAZNew_PetCollectionWnd.getPetSubSpecies.unlink();
        petcareApi().VAZNew_PetCollectionWnd.fnPetSelect.unlink();
        appApi().CZQGameLayer.fnNetworkCountCheck.unlink();
        // The client goes before the server it talks to, so no transfer is left running against a
        // server that has stopped.
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CollectionTest::TearDown();
    }

    // Waits up to two seconds until the server has seen n requests for the key, then lets the
    // answers through to the game. n counts from the start of the test, not from the last call, so
    // callers pass a running number.
    bool answered(const std::string& key, std::size_t n)
    {
        const bool arrived = server.waitForRequests(key, n, std::chrono::seconds(2));
        // handBack stands first so that it runs even when the request did not arrive; with the
        // operands swapped, && would skip it.
        return answerwait::handBack() && arrived;
    }

    // The failures of a claim: the server's refusals and a dropped transfer.
    struct Failure {
        const char* name;
        // The request key is a parameter, so one list of failures serves both the image claim and
        // the total claim.
        std::function<void(const std::string& key)> script;
    };
    // Each script spoils a single request, so the claim after the loop meets a working server with
    // nothing to reset. The lambdas hold the fixture's this and pointers to string literals, both
    // of which outlast the test body.
    std::vector<Failure> failures()
    {
        auto refusal = [this](const char* result) {
            return [this, result](const std::string& key) {
                server.queueAnswer(key, std::string("<RSLT Result=\"") + result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
            };
        };
        return {
            {"Result 0", refusal("0")},
            {"Result -1", refusal("-1")},
            {"dropped", [this](const std::string& key) { server.setFault(key, testserver::Fault::closedWithoutAnswer()); }},
        };
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    // The singleton owns the book and the book owns the entry, so both pointers end when the base
    // TearDown drops the book.
    CSNGPetCollectionMgr* book = nullptr;
    tagPETIMGCOLLECTIONDATA* cat = nullptr;
    std::vector<tagPACKAGECELL> popups;
    std::vector<int> selected;
};

TEST_F(CollectionClaimTest, AnImageClaimThatFailsLeavesTheBookAndTheNextOneWorks)
{
    const std::string key = "collection/set_reward_pet_col";
    // Running totals for the two request keys, as answered() expects them.
    std::size_t sent = 0;
    std::size_t reads = 0;
    for (const Failure& f : failures()) {
        SCOPED_TRACE(f.name);
        f.script(key);
        // The kind counts from 0 here and from 1 in the request: kind 1 goes out as the 2 in
        // "1001,8,2".
        book->set_reward_pet_col(8, 1);
        // The claimed kind is noted when the request is sent, and -1 means that none is waiting. A
        // failure has to reset it as well as a success.
        EXPECT_EQ(book->getPendingKind(), 1);
        ASSERT_TRUE(answered(key, ++sent));
        EXPECT_EQ(server.requestsFor(key).back().P, "1001,8,2");
        // The whole progress is read again.
        ASSERT_TRUE(answered("collection/get_pet_cols", ++reads));
        EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{0, 0, 0}));
        EXPECT_TRUE(popups.empty());
        EXPECT_TRUE(selected.empty());
        EXPECT_EQ(book->getPendingKind(), -1);
        // The reward was not given, so it is still due and the dot stays lit.
        EXPECT_TRUE(hudDot->isVisible());
    }

    book->set_reward_pet_col(8, 1);
    ASSERT_TRUE(answered(key, ++sent));
    // A success raises the taken count of the claimed kind by one and leaves the others alone.
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(popups.size(), 1u);
    // The popup shows the claimed kind's own cell, "1#0#9#1#2" from the table, and the window is
    // told to select sub-species 8 again.
    EXPECT_EQ(popups[0].value, 9);
    EXPECT_EQ(popups[0].frame, 2);
    EXPECT_EQ(selected, (std::vector<int>{8}));
    EXPECT_EQ(book->getPendingKind(), -1);
    // A success is entered in the book directly; the full re-read belongs to the failures, so its
    // count has not moved.
    EXPECT_EQ(server.requestsFor("collection/get_pet_cols").size(), reads);
}

TEST_F(CollectionClaimTest, ATotalClaimThatFailsLeavesTheBookAndTheNextOneWorks)
{
    // The server's book has every image of cat_a once, so the total reward is due there too.
    server.seedCafe(1001);
    // This is a copy of the server's state. Changes to it take effect when setCafeState writes it
    // back.
    testserver::CafeSnapshot held = *server.cafeState(1001);
    for (testserver::XmlRecord& r : held.collection)
        if (r.number("SS") == 8)
            r.set("CS3", std::int64_t{1});
    server.setCafeState(1001, held);
    const std::string key = "collection/set_reward_pet_cols";
    std::size_t sent = 0;
    std::size_t reads = 0;
    for (const Failure& f : failures()) {
        SCOPED_TRACE(f.name);
        f.script(key);
        book->set_reward_pet_cols(8);
        // A total claim waits under its sub-species, apart from the kind of an image claim, with
        // -1 again for none.
        EXPECT_EQ(book->getPendingTotalSubSpecies(), 8);
        ASSERT_TRUE(answered(key, ++sent));
        EXPECT_EQ(server.requestsFor(key).back().P, "1001,8");
        ASSERT_TRUE(answered("collection/get_pet_cols", ++reads));
        EXPECT_EQ(cat->rewardLevel, 0);
        EXPECT_TRUE(popups.empty());
        EXPECT_EQ(book->getPendingTotalSubSpecies(), -1);
    }

    book->set_reward_pet_cols(8);
    ASSERT_TRUE(answered(key, ++sent));
    EXPECT_EQ(cat->rewardLevel, 1);
    ASSERT_EQ(popups.size(), 1u);
    // The level was 0 when the claim was made, so the first total reward is shown: "100#1#0#0#0",
    // a count of 100.
    EXPECT_EQ(popups[0].count, 100);
    EXPECT_EQ(selected, (std::vector<int>{8}));
    // Level 1 with counts (2, 1, 1): nothing more is due from the total.
    EXPECT_FALSE(book->fnCheckImgPetCollectRewardTotal(cat));
}

TEST_F(CollectionClaimTest, ARefusedGateSendsNothing)
{
    // The network check refuses, and both claims must stop there before they note anything as
    // waiting.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return false; });
    book->set_reward_pet_col(8, 0);
    book->set_reward_pet_cols(8);
    EXPECT_EQ(book->getPendingKind(), -1);
    EXPECT_EQ(book->getPendingTotalSubSpecies(), -1);
    // The result is ignored on purpose: the call gives a stray request up to two seconds to arrive
    // before the lists are checked for being empty.
    answered("collection/set_reward_pet_col", 1);
    EXPECT_TRUE(server.requestsFor("collection/set_reward_pet_col").empty());
    EXPECT_TRUE(server.requestsFor("collection/set_reward_pet_cols").empty());
}

TEST_F(CollectionClaimTest, TheProgressReadOverHttp)
{
    // The starter folder's answer.
    server.clearAnswers();
    book->get_pet_cols(false);
    ASSERT_TRUE(answered("collection/get_pet_cols", 1));
    EXPECT_EQ(server.requestsFor("collection/get_pet_cols")[0].P, "1001");
    // The book held (2, 1, 1) before this. A read replaces the counts with the server's, even when
    // those are lower.
    EXPECT_EQ(cat->collected, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(book->fnGetPetImgCollectionData(6)->collected, (std::vector<int>{1, 0}));

    // A refused read changes nothing.
    server.queueAnswer("collection/get_pet_cols",
                       "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"><COL SS=\"8\" CS1=\"2\"/></RSLT>");
    book->get_pet_cols(false);
    ASSERT_TRUE(answered("collection/get_pet_cols", 2));
    // The refused answer carries CS1 as 2, so a reader that skipped the Result check would turn
    // the first count into 2.
    EXPECT_EQ(cat->collected, (std::vector<int>{1, 1, 0}));
    // The second image stands at count 1 with no reward taken, so a reward is still due after the
    // refusal.
    EXPECT_TRUE(hudDot->isVisible());
}

TEST_F(CollectionClaimTest, TheServerKeepsTheClaimsForTheNextRead)
{
    server.clearAnswers();
    book->get_pet_cols(false);
    ASSERT_TRUE(answered("collection/get_pet_cols", 1));
    // The starting point for the claim: image 2 is collected, and its reward has not been taken.
    ASSERT_EQ(cat->imageRewardsTaken, (std::vector<int>{1, 0, 0}));

    book->set_reward_pet_col(8, 1);
    ASSERT_TRUE(answered("collection/set_reward_pet_col", 1));
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{1, 1, 0}));
    // The server's fields count from 1, so the claim for kind 1 shows up in CR2.
    EXPECT_EQ(server.cafeState(1001)->collectionOf(8)->number("CR2"), 1);

    // Taken already: the server refuses, and the book reads what it holds.
    cat->imageRewardsTaken = {1, 0, 0};
    book->set_reward_pet_col(8, 1);
    ASSERT_TRUE(answered("collection/set_reward_pet_col", 2));
    ASSERT_TRUE(answered("collection/get_pet_cols", 2));
    // The book was set back by hand to (1, 0, 0); the read after the refusal brings in the
    // server's (1, 1, 0).
    EXPECT_EQ(cat->imageRewardsTaken, (std::vector<int>{1, 1, 0}));
    // The refused second claim opens no popup, so the one from the first claim is all there is.
    EXPECT_EQ(popups.size(), 1u);

    // Image 3 was never collected: no total reward on the server either.
    book->set_reward_pet_cols(8);
    ASSERT_TRUE(answered("collection/set_reward_pet_cols", 1));
    ASSERT_TRUE(answered("collection/get_pet_cols", 3));
    EXPECT_EQ(cat->rewardLevel, 0);
    // The counts are (1, 1, 0) and the third is not above level 0, so the level stays at 0 in the
    // book and on the server.
    EXPECT_EQ(server.cafeState(1001)->collectionOf(8)->number("RWD"), 0);
}
