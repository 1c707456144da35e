// The level-up popup: the unlock rows of a level (groups by sort index, later records of a kind
// replacing earlier ones, trucks by their steps, the one record never listed), the shop's
// new-item counts, the reward page from level 6 and its timing, the rewards shown of a table row,
// the follow-ups of closing, and the star burst's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQUnlockListData.h"
#include "engine/platform/SettingsStore.h"
#include "guests/GuestWindowGround.h"
#include "hud/CSNGCongratulationEffect.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "hud/CSNGCongratulationWnd_NewPet.h"
#include "data/PetData.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace {

using L = CSNGCongratulationWnd_LevelUp;

// Text 301 is the format of the unlock page's title, so level 3 reads "L:3"; text 2782 is the
// title the reward page shows. Changing either string breaks the title checks below.
constexpr const char* kTexts = "Index,Text\n301,L:%d\n2782,R2782\n289,T289\n3259,T3259\n";

// Groups of the unlock list: tables (two of one kind at level 3, sort 5 and 2), a chair (sort
// 1), the truck (level 10, step 5, at most 3), the system objects (14 never listed, 2 listed) and
// a goods row.
constexpr const char* kObjects =
    "groupname,type,index,NameIndex,titlename,subtype,spriteframe,category,subcategory,reqlevel,visible,sortindex,"
    "MaxCount,AddReqLevel\n"
    "Table,10,1,0,0,1,0,10,1,3,1,5,0,0\n"
    "-1,10,2,0,0,1,1,10,1,3,1,2,0,0\n"
    "Chair,11,1,0,0,1,0,1,1,3,1,1,0,0\n"
    "Truck,39,1,0,0,1,0,0,0,10,1,1,3,5\n"
    "System,42,1,0,0,14,0,0,0,3,1,1,0,0\n"
    "-1,42,2,0,0,2,0,0,0,3,1,4,0,0\n"
    "Goods,9,1,0,0,1,0,0,0,0,0,0,0,0\n";
// SubList holds the numbers of the type column above. Types 39 and 42 stand only in the first
// list, so the truck and system rows the tests expect depend on that entry. Type 9 is in neither.
constexpr const char* kUnlockLists = R"(<?xml version="1.0" encoding="UTF-8"?>
<ListData>
	<List Index="1" Type="2" SubList="10,11,39,42"/>
	<List Index="2" Type="1" SubList="10,11"/>
</ListData>
)";
// Level 1: nothing; level 2: items 1 and 3, no gems, gold; level 3: everything.
constexpr const char* kRewards =
    "Type_1,Stype_1,Frame_1,Amount_1,Type_2,Stype_2,Frame_2,Amount_2,Type_3,Stype_3,Frame_3,Amount_3,GemAmount,GoldAmount\n"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "9,1,0,5,0,0,0,0,10,1,1,2,0,300\n"
    "9,1,0,1,11,1,0,2,10,1,0,3,4,500\n";

// Builds the popup over small tables written for each test. The shop and quest calls are linked to
// the maps and the call list below, so a test reads what the popup did instead of opening those
// windows.
class LevelUpPopup : public popuptest::PopupTest {
protected:
    // The order matters: the files are written before the tables are created from them, and the
    // user and the links are in place before the popup is installed.
    void SetUp() override
    {
        PopupTest::SetUp();
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Drops a localization left from earlier use, so that the texts written next are the ones
        // read.
        CZQLocalizaion::DeleteShareLocalizaion();
        writeEnciphered("Data/Language_en.csv", kTexts);
        writeEnciphered("Data/ObjectData.csv", kObjects);
        writeEnciphered("Data/UnlockItem_ShowList.xml", kUnlockLists);
        writeEnciphered(L::kRewardTable, kRewards);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        unlocks = std::make_unique<CZQUnlockListData>();
        ASSERT_TRUE(unlocks->Create("Data/UnlockItem_ShowList.xml"));

        user = CSNGUser::create();
        // The user keeps the record after the creator's reference is released here. The member is
        // a borrowed pointer, good only as long as user holds the record.
        record = new UserData();
        user->setUserData(record);
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        auto& shop = shopApi().CSNGShopWnd;
        // A section without an entry reads as 0, because operator[] of the map inserts a zero.
        // Tests therefore need to preset only the sections whose old count matters.
        shop.getNewItemCount.link([this](int s) { return counts[s]; });
        shop.setNewItemCount.link([this](int s, int n) { counts[s] = n; });
        shop.setNewFlag.link([this](int s, bool on) { flags[s] = on; });
        // The two links below capture note by value, since this local is gone once SetUp returns;
        // only the fixture pointer inside it has to stay valid.
        auto note = [this](const char* what) { calls.push_back(what); };
        questsApi().CSNGNew_QuestMgr.updateQuest.link([note] { note("quest"); });
        questsApi().CSNGStoryMgr.updateStory.link([note] { note("story"); });

        ctrl = controller();
        stars = windowground::install(ctrl, new CSNGCongratulationEffect(), WndSlot::CongratulationEffect,
                                      CSNGCongratulationEffect::kLayout, CSNGCongratulationEffect::kIndex, 5);
        popup = windowground::install(ctrl, new L(), WndSlot::CongratulationWnd_LevelUp, L::kLayout, L::kIndex, 6);
    }
    void TearDown() override
    {
        unlocks.reset();
        categories.reset();
        objects.reset();
        CZQLocalizaion::DeleteShareLocalizaion();
        PopupTest::TearDown();
    }

    // Sets the level in both places, because the popup takes one as an argument and also reads the
    // user's record, as the rewards test shows.
    void openAt(int level)
    {
        record->setLevel(level);
        popup->setShow(level);
    }
    // The unlock rows as "type/subtype/frame".
    std::vector<std::string> rows() const
    {
        // The loop ends at the first null entry, so it relies on the getter returning null one
        // past the last row. The frame tells apart records of the same type and subtype, such as
        // the two tables.
        std::vector<std::string> out;
        for (int n = 0; UnlockInfo* e = popup->getUnlockInfoAtIndex(n); ++n)
            out.push_back(std::to_string(e->getItemType()) + "/" + std::to_string(e->getItemSubType()) + "/" +
                          std::to_string(e->getItemFrame()));
        return out;
    }
    void release(int index) { popup->EventPro(windowground::ended(index)); }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<CZQUnlockListData> unlocks;
    engine::RefPtr<CSNGUser> user;
    // Borrowed from user; see SetUp.
    UserData* record = nullptr;
    // New-item counts keyed by shop section; these stand in for the shop's own and persist between
    // two openings within a test.
    std::map<int, int> counts;
    std::map<int, bool> flags;
    // Names of the follow-up calls in the order they arrived, so a test can check the order as
    // well as the calls.
    std::vector<std::string> calls;
    CZQWndControler* ctrl = nullptr;
    CSNGCongratulationEffect* stars = nullptr;
    L* popup = nullptr;
};

// The table kept has sort index 2 and still comes before the chair with sort index 1: the sort
// index does not order rows across groups.
TEST_F(LevelUpPopup, ALevelListsItsUnlocksByGroupAndSortIndex)
{
    openAt(3);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(windowground::labelOf(popup, L::kTitle), "L:3");
    // The later table replaces the earlier one of its kind; 42/14 is never listed; the system
    // object 42/2 comes in its own group.
    EXPECT_EQ(rows(), (std::vector<std::string>{"10/1/1", "11/1/0", "42/2/0"}));
    EXPECT_EQ(popup->getList()->gettotalItemCount(), 3u);
    EXPECT_EQ(popup->getUnlockInfoAtIndex(3), nullptr);
}

// The level that lists the next truck is the required level plus the step times the trucks owned.
// With 1 owned it is 10 + 5 * 1 = 15; with 2 owned it is 20, so neither 15 nor 25 lists one. With
// 3 owned the maximum is reached.
TEST_F(LevelUpPopup, TrucksAreListedAtTheLevelsOfTheirSteps)
{
    struct Case {
        int level;
        int trucksOwned;
        bool listed;
    };
    // Required level 10, step 5, at most 3: a second truck at 15, a third at 20, none at 25.
    const Case cases[] = {{15, 1, true}, {15, 2, false}, {20, 2, true}, {20, 3, false}, {25, 2, false}, {12, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", owned " + std::to_string(c.trucksOwned));
        record->setMaxTruckCount(static_cast<uint8_t>(c.trucksOwned));
        openAt(c.level);
        const auto listed = rows();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "39/1/0"), c.listed ? 1 : 0);
    }
}

TEST_F(LevelUpPopup, AZeroStepUnlocksOneTruckAndNoMore)
{
    // Changes the loaded record in place, so it must come before the popup is opened. The tables
    // are created anew for each test, so the change does not reach the others.
    objects->FindObjData(39, 1, 0)->setAddReqLevel(0);
    record->setMaxTruckCount(0);
    openAt(10);
    EXPECT_EQ(rows(), std::vector<std::string>{"39/1/0"});
    // The owned count is still 0 here, so the row is gone because of the level and not because a
    // truck was bought.
    openAt(11);
    EXPECT_TRUE(rows().empty());
}

TEST_F(LevelUpPopup, SectionsUpTo8StartAtZeroAndThoseFrom11Add)
{
    // Both presets are leftovers from before the opening. Section 4 gets no item and drops from 7
    // to 0; section 11 keeps its 1 and gains the two tables, giving 3, and then 5 after the second
    // opening.
    counts[4] = 7;
    counts[11] = 1;
    openAt(3);
    // Both tables (category 10) count in section 11 as they are added, though the later one
    // replaces the earlier in the list; the chair (category 1, sub 1) counts in 2.
    EXPECT_EQ(counts[4], 0);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[11], 3);
    EXPECT_TRUE(flags[2]);
    EXPECT_TRUE(flags[11]);
    EXPECT_FALSE(flags[4]);
    openAt(3);
    EXPECT_EQ(counts[2], 1) << "reset, then counted again";
    EXPECT_EQ(counts[11], 5);
}

// Needs no fixture, as the section follows from the record alone. Category 1 is split by
// subcategory, categories 4 and 12 by type, and -1 means that the record counts in no section.
// Types 61, 63 and 64 share section 17, while 62 between them has none.
TEST(LevelUpSections, ARecordCountsInTheSectionOfItsCategory)
{
    struct Case {
        int category, subcategory, type;
        int section;
    };
    const Case cases[] = {
        {1, 1, 10, 2},  {1, 2, 10, -1}, {3, 1, 2, 1},   {4, 0, 12, 3},  {4, 0, 14, 4},  {4, 0, 15, 5},
        {4, 0, 16, 6},  {4, 0, 13, 7},  {4, 0, 17, 8},  {4, 0, 10, -1}, {10, 5, 10, 11}, {11, 0, 10, 12},
        {12, 0, 58, 14}, {12, 0, 59, 15}, {12, 0, 60, 16}, {12, 0, 61, 17}, {12, 0, 63, 17}, {12, 0, 64, 17},
        {12, 0, 62, -1}, {2, 0, 10, -1},
    };
    for (const Case& c : cases) {
        // The pointer takes its own reference and the next call gives up the creator's, so each
        // row is freed at the end of its pass.
        engine::RefPtr<ObjData> row(new ObjData());
        row->release();
        row->setCategory(static_cast<uint8_t>(c.category));
        row->setSubCategory(static_cast<uint8_t>(c.subcategory));
        row->setType(static_cast<uint8_t>(c.type));
        EXPECT_EQ(L::shopSectionOf(row.get()), c.section) << c.category << "/" << c.subcategory << "/" << c.type;
    }
}

// Row n of the table belongs to level n, and the order is items, then gems, then gold. At level 2
// the second item and the gems are zero, so the gold moves up to index 2.
TEST_F(LevelUpPopup, TheShownRewardsSkipEmptyItemsAndZeroAmounts)
{
    struct Case {
        int level;
        std::vector<int> types;
    };
    const Case cases[] = {
        {1, {}},
        {2, {9, 10, L::kRewardGold}},
        {3, {9, 11, 10, L::kRewardGems, L::kRewardGold}},
        {4, {}},  // past the table's end: no rewards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record->setLevel(c.level);
        popup->setShow(c.level);
        std::vector<int> types;
        for (int n = 0; const RewardInfo* r = popup->geLevelUpRewardInfoAtIndex(n); ++n)
            types.push_back(r->type);
        EXPECT_EQ(types, c.types);
    }
    // The popup was last opened at level 4, which has no rewards. Changing only the record brings
    // back the level 2 row, so the getter follows the user's level and not the level last shown.
    record->setLevel(2);
    const RewardInfo* gold = popup->geLevelUpRewardInfoAtIndex(2);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->amount, 300);
}

// Level 3 has rewards in the table, yet the next button closes the popup at once: the level
// decides whether there is a reward page, not the row.
TEST_F(LevelUpPopup, BelowLevel6TheNextButtonClosesAndTheFollowUpsRun)
{
    openAt(3);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(windowground::shownIn(popup, L::kClose));
    release(L::kNext);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"quest", "story"}));
    EXPECT_EQ(popup->getUnlockCount(), 0u);
}

TEST_F(LevelUpPopup, AShownNewsPageTakesOverTheFollowUpsAndALevelWithoutOneLeavesThemToThePopup)
{
    for (const bool pageShows : {true, false}) {
        SCOPED_TRACE(pageShows ? "the level has a news row" : "the level has none");
        calls.clear();
        auto& news = shopApi().VAZNewsWnd;
        news.setNewsShow.link([this](bool show) { calls.push_back(show ? "news" : "news closed"); });
        // The answer to this question decides who runs the follow-ups: with true the popup leaves
        // out the quest and story updates, with false it makes them itself.
        news.isVisible.link([pageShows] { return pageShows; });
        // Level 9: past the two waits the reward page's close asks the news page.
        openAt(9);
        release(L::kNext);
        // 34 frames of 0.025 s make 0.85 s, enough for both waits. The reward page comes even
        // though the table has no row for level 9.
        frames(34, 0.025f);
        ASSERT_EQ(popup->getPageNum(), L::kPageRewards);
        release(L::kClose);
        EXPECT_FALSE(popup->isVisible());
        const std::vector<std::string> expected =
            pageShows ? std::vector<std::string>{"news"} : std::vector<std::string>{"news", "quest", "story"};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(LevelUpPopup, FromLevel6TheRewardPageComesAfterTheTwoWaits)
{
    // The base table ends at level 3, so two empty rows fill levels 4 and 5, and the level 2
    // rewards are repeated as level 6.
    writeEnciphered(L::kRewardTable, std::string(kRewards) + "0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                                             "0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                                             "9,1,0,5,0,0,0,0,10,1,1,2,0,300\n");
    // The popup was installed with the shorter table, so the rewritten file has to be read again.
    popup->ReadCSV_LevelUpRewardData();
    openAt(6);
    release(L::kNext);
    EXPECT_EQ(popup->getPageNum(), L::kPageSwitching);
    EXPECT_FALSE(popup->getList()->isVisible());
    EXPECT_FALSE(windowground::shownIn(popup, L::kTitle));
    frames(10, 0.025f);  // 0.25 s
    EXPECT_FALSE(popup->getList()->isVisible());
    release(L::kClose);
    EXPECT_TRUE(popup->isVisible()) << "the close waits for the reward page";
    frames(4, 0.025f);  // 0.35 s
    EXPECT_TRUE(popup->getList()->isVisible());
    EXPECT_EQ(windowground::labelOf(popup, L::kTitle), "R2782");
    EXPECT_EQ(popup->getList()->gettotalItemCount(), 3u) << "items 1 and 3 and the gold";
    EXPECT_TRUE(windowground::shownIn(popup, L::kClose));
    EXPECT_FALSE(windowground::shownIn(popup, L::kNext));
    // The page is already drawn after the first wait, but its number changes only after the
    // second. Code that asks for the page number must not take the visible list as the end of the
    // switch.
    EXPECT_EQ(popup->getPageNum(), L::kPageSwitching);
    frames(20, 0.025f);  // 0.85 s
    EXPECT_EQ(popup->getPageNum(), L::kPageRewards);
    release(L::kClose);
    EXPECT_FALSE(popup->isVisible());
}

// The two checks bracket the end: 54 frames reach 1.35 s with the burst still visible, and 58
// frames reach 1.45 s with it hidden.
TEST_F(LevelUpPopup, TheStarBurstOfFourStarsEndsAfter1Point4Seconds)
{
    stars->setVisible(true);
    stars->setVisible(false);
    ASSERT_EQ(stars->getStars().size(), 4u);
    stars->setShow();
    frames(54, 0.025f);  // 1.35 s
    EXPECT_TRUE(stars->isVisible());
    frames(4, 0.025f);  // 1.45 s
    EXPECT_FALSE(stars->isVisible());
}

TEST_F(LevelUpPopup, TheNewPetPopupShowsThePetWithTheStarsAndItsCloseEmptiesIt)
{
    auto* newPet = windowground::install(controller(), new CSNGCongratulationWnd_NewPet(), WndSlot::CongratulationWnd_NewPet,
                                         CSNGCongratulationWnd_NewPet::kLayout, CSNGCongratulationWnd_NewPet::kIndex, 7);
    // The test keeps its own reference to the pet to the end, so the null pet after closing means
    // the popup let go of it, not that the pet was destroyed.
    engine::RefPtr<PetData> pet(new PetData());
    pet->release();
    pet->setName("Biscuit");
    pet->setPetImage_FileName("ScoreGray.spr");
    pet->setFrameNumber(0);
    newPet->setShow(pet.get(), "kept");
    EXPECT_TRUE(newPet->isVisible());
    EXPECT_EQ(windowground::labelOf(newPet, CSNGCongratulationWnd_NewPet::kName), "Biscuit");
    EXPECT_EQ(newPet->getText(), "kept");
    EXPECT_TRUE(stars->isVisible()) << "the star burst plays";
    newPet->EventPro(windowground::ended(CSNGCongratulationWnd_NewPet::kClose));
    EXPECT_FALSE(newPet->isVisible());
    EXPECT_EQ(newPet->getPet(), nullptr);
    EXPECT_EQ(windowground::labelOf(newPet, CSNGCongratulationWnd_NewPet::kName), "");
}

} // namespace
