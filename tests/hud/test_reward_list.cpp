// The reward list popup: which windows open it (a row per layout file, none while a care game
// runs), how a row's groups and item indices fill the icon sets, the currency icons, the
// explanation panels and the close.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/platform/SettingsStore.h"
#include "guests/GuestWindowGround.h"
#include "hud/CSNGRewardListWnd.h"
#include "petcare/PetcareApi.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace {

using R = CSNGRewardListWnd;

// The letter before each number tells the uses apart: T for titles and item texts, X for group
// titles, F for the explanation lines. An index that lands in the wrong label shows up as a wrong
// string.
constexpr const char* kTexts = "Index,Text\n10,T10\n11,T11\n12,T12\n13,T13\n20,X20\n21,X21\n22,X22\n"
                               "887,F887\n888,F888\n889,F889\n890,F890\n891,F891\n892,F892\n893,F893\n";
// The order every test row follows: layout file, title and subtitle, four item indices for each of
// three groups, then three group titles and three group texts.
constexpr const char* kHeader =
    "UI_FileName,TitleIndex,SubTitleIndex,1_Item_1_Index,1_Item_2_Index,1_Item_3_Index,1_Item_4_Index,"
    "2_Item_1_Index,2_Item_2_Index,2_Item_3_Index,2_Item_4_Index,3_Item_1_Index,3_Item_2_Index,3_Item_3_Index,"
    "3_Item_4_Index,1_Item_Title,2_Item_Title,3_Item_Title,1_Item_Text,2_Item_Text,3_Item_Text\n";

class RewardList : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The goods' and the currency icons' sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Drops the shared texts, so that strings loaded by an earlier test cannot answer in place
        // of the table written next.
        CZQLocalizaion::DeleteShareLocalizaion();
        writeEnciphered("Data/Language_en.csv", kTexts);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        auto& game = petcareApi().VAZPetWithPlay;
        // The links read the fixture's fields when they are called, so a test can change gameShown
        // or gameKind at any time after SetUp.
        game.isVisible.link([this] { return gameShown; });
        game.getGameKind.link([this] { return gameKind; });
        game.fnPetWalkTick.link([this] { calls.push_back("walk tick"); });
        auto& garden = petcareApi().CSNGSecretGardenWnd;
        garden.isVisible.link([this] { return gardenShown; });
        garden.fnTextAction.link([this] { calls.push_back("garden notice"); });
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, and the texts are dropped so that the next
        // test does not inherit this small table.
        categories.reset();
        objects.reset();
        CZQLocalizaion::DeleteShareLocalizaion();
        PopupTest::TearDown();
    }
    // The popup reads these rows with its layout.
    void table(const std::string& rows)
    {
        // Must be written before the popup is created below. Each call installs a new popup and
        // points the fixture at it, so a pointer kept from before a second call is out of date.
        writeEnciphered(R::kTable, std::string(kHeader) + rows);
        popup = windowground::install(controller(), new R(), WndSlot::RewardListWnd, R::kLayout, R::kIndex, 5);
    }
    // Lists the visible icons group by group, the set of three before the set of four. Expected
    // lists must keep that order, because the comparison is exact.
    std::vector<int> shownIcons() const
    {
        std::vector<int> out;
        for (const auto& g : R::kGroups) {
            for (int i : g.three)
                if (windowground::shownIn(popup, i))
                    out.push_back(i);
            for (int i : g.four)
                if (windowground::shownIn(popup, i))
                    out.push_back(i);
        }
        return out;
    }
    unsigned frame(int index) const { return windowground::frameOf(popup->WndAtIndex(index)); }
    // Takes the expected frame from the loaded object data, so the tests need no frame numbers of
    // their own for goods.
    int goodsFrame(int index) const { return objects->FindObjData(9, index)->getSpriteframe(); }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> categories;
    R* popup = nullptr;
    bool gameShown = false;
    int gameKind = -1;
    bool gardenShown = false;
    std::vector<std::string> calls;
};

TEST_F(RewardList, OnlyALayoutWithARowOpensIt)
{
    table("Data/UI/landmark.UI,10,11,5,0,0,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    // No row names this layout, so the call returns false and the popup stays hidden.
    EXPECT_FALSE(popup->setShow_RewardList(true, "Data/UI/Machine.UI"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup->setShow_RewardList(true, "Data/UI/landmark.UI"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(windowground::shownIn(popup, R::kPanelRewards));
    EXPECT_FALSE(windowground::shownIn(popup, R::kPanelExplanation));
    EXPECT_EQ(windowground::labelOf(popup, R::kTitle), "T10");
    EXPECT_EQ(windowground::labelOf(popup, R::kSubTitle), "T11");
    // Label 19 takes the first group's title, index 20, and label 20 its text, index 12.
    EXPECT_EQ(windowground::labelOf(popup, 19), "X20");
    EXPECT_EQ(windowground::labelOf(popup, 20), "T12");
}

TEST_F(RewardList, ARunningCareGameTakesNoList)
{
    table("Data/UI/landmark.UI,10,11,5,0,0,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    gameShown = true;
    gameKind = 2;
    EXPECT_FALSE(popup->setShow_RewardList(true, "Data/UI/landmark.UI"));
    EXPECT_FALSE(popup->isVisible());
    gameKind = 0;
    // The game is still shown here and only its kind went from 2 to 0, so a visible game does not
    // block the list by itself.
    EXPECT_TRUE(popup->setShow_RewardList(true, "Data/UI/landmark.UI"));
}

TEST_F(RewardList, TheCountOfNonZeroIndicesPicksTheIconSet)
{
    struct Case {
        const char* group;  // the four indices of group 1
        std::vector<int> icons;
    };
    // One item goes to the middle of the three, two to the inner images of the four, three and
    // four fill their whole set. "5,0,7,0" counts two items and so gives 16 and 17.
    const Case cases[] = {
        {"5,0,0,0", {7}},
        {"5,0,7,0", {16, 17}},
        {"5,6,7,0", {6, 7, 8}},
        {"5,6,7,8", {15, 16, 17, 18}},
        {"0,5,6,7", {}},  // a first index of 0 shows no group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Groups 2 and 3 are the same in every row, with two items and one item, so only group 1
        // changes the result.
        table(std::string("Data/UI/a.UI,10,11,") + c.group + ",5,6,0,0,7,0,0,0,20,21,22,12,13,0\n");
        ASSERT_TRUE(popup->setShow_RewardList(true, "Data/UI/a.UI"));
        // With a first index of 0 in group 1 the whole list stays empty, although groups 2 and 3
        // have items and the call still returns true.
        if (c.icons.empty()) {
            EXPECT_TRUE(shownIcons().empty()) << "groups 2 and 3 stay hidden too";
            EXPECT_FALSE(windowground::shownIn(popup, 19));
            EXPECT_FALSE(windowground::shownIn(popup, 21));
        } else {
            // Group 2 (5, 6) always takes the inner images of its four-icon set.
            std::vector<int> expected = c.icons;
            // Follows the order of shownIcons(): group 1, then 30 and 31 of group 2, then 13 of
            // group 3.
            expected.push_back(30);
            expected.push_back(31);
            expected.push_back(13);  // group 3's one item in the middle of its three
            EXPECT_EQ(shownIcons(), expected);
        }
        popup->setVisible(false);
    }
}

TEST_F(RewardList, TheInnerImagesOfAGroupWithAGapShowTheNonZeroItems)
{
    table("Data/UI/a.UI,10,11,5,0,7,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    ASSERT_TRUE(popup->setShow_RewardList(true, "Data/UI/a.UI"));
    // The items sit in columns 1 and 3. Image 17 must skip the empty second column and show item
    // 7, not the 0 beside item 5.
    EXPECT_EQ(frame(16), static_cast<unsigned>(goodsFrame(5)));
    EXPECT_EQ(frame(17), static_cast<unsigned>(goodsFrame(7)));
    // The frame number alone does not say which sprite file it belongs to, so the file name is
    // checked as well.
    EXPECT_EQ(popup->WndAtIndex(17)->getSprFileName().find("drop_icon"), std::string::npos) << "item 7, not a gold icon";
}

// Needs no fixture, because the function is static and works on the index alone. Only -1005 to
// -1002 have a frame of their own here; -1, 0 and the neighbouring -1001 give 0.
TEST(RewardListCurrency, CurrencyIndicesPickTheirDropIconFrame)
{
    const struct {
        int index, frame;
    } cases[] = {{-1005, 19}, {-1004, 18}, {-1003, 15}, {-1002, 8}, {-1, 0}, {0, 0}, {-1001, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CSNGRewardListWnd::fnDrapiconFrameNum(c.index), c.frame) << c.index;
}

TEST_F(RewardList, ACurrencyIconShowsItsFrameOfTheDropIcons)
{
    // Negative indices count as items too, so these two take the inner images 16 and 17 like any
    // pair of goods.
    table("Data/UI/a.UI,10,11,-1004,-1,0,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    ASSERT_TRUE(popup->setShow_RewardList(true, "Data/UI/a.UI"));
    EXPECT_EQ(frame(16), 18u);
    EXPECT_EQ(frame(17), 0u);
}

TEST_F(RewardList, TheLandmarkFavourExplanationFillsItsSevenLines)
{
    // Only the header is written: the explanation opens without a row for any layout.
    table("");
    popup->setShow_Explanation_For_LandMarkFavor(true);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(windowground::shownIn(popup, R::kPanelExplanation));
    // The int{} gives every element one type, which the loop needs to deduce the list.
    for (int p : {int{R::kPanelRewards}, int{R::kPanelRanking}, 5, int{R::kPanelEventRanking}, 94, 131})
        EXPECT_FALSE(windowground::shownIn(popup, p)) << p;
    // The texts do not run in label order: the first label takes 893, and the other six take 887
    // to 892.
    const int texts[] = {893, 887, 888, 889, 890, 891, 892};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(windowground::labelOf(popup, R::kExplanationLabels[k]), "F" + std::to_string(texts[k]));
    // The back key hides it.
    bool armed = false;
    // Looks for this popup's entry with index -1 among all entries of the stack, so its place in
    // the stack does not matter.
    for (const tagCLOSEUIINFO& r : controller()->getCloseStack())
        armed = armed || (r.wnd == popup && r.index == -1);
    EXPECT_TRUE(armed);
}

TEST_F(RewardList, TheRankingEntriesShowOnlyTheirOwnPanelAndArmTheBackKey)
{
    table("Data/UI/a.UI,10,11,5,0,0,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    struct Case {
        const char* what;
        std::function<void(R&, bool)> show;
        int panel;
    };
    const Case cases[] = {
        {"ranking", [](R& r, bool on) { r.setShow_RewardList_For_Ranking(on); }, 4},
        {"event ranking", [](R& r, bool on) { r.setShow_RewardList_For_EventRanking(on); }, 93},
        {"event order completion", [](R& r, bool on) { r.setShow_RewardList_For_EventRanking_OrderComplete(on); }, 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reward list shown before gives way to the panel.
        ASSERT_TRUE(popup->setShow_RewardList(true, "Data/UI/a.UI"));
        // The list is still open at this point, so the panel check below also proves that its own
        // panel was hidden.
        c.show(*popup, true);
        EXPECT_TRUE(popup->isVisible());
        for (int p : {3, 4, 5, 93, 94, 131, 139})
            EXPECT_EQ(windowground::shownIn(popup, p), p == c.panel) << p;
        // Reads the close stack anew on each call, so the same check serves before and after
        // hiding.
        const auto armed = [&] {
            for (const tagCLOSEUIINFO& r : controller()->getCloseStack())
                if (r.wnd == popup && r.index == -1 && r.msgType == WND_MSG_ENDED)
                    return true;
            return false;
        };
        EXPECT_TRUE(armed());
        c.show(*popup, false);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(armed()) << "hidden, the back key passes it by";
    }
}

TEST_F(RewardList, AnyReleaseClosesAndWakesTheGardenAndTheCareGame)
{
    table("Data/UI/a.UI,10,11,5,0,0,0,0,0,0,0,0,0,0,0,20,21,22,12,13,0\n");
    ASSERT_TRUE(popup->setShow_RewardList(true, "Data/UI/a.UI"));
    // Set only after the list is open, so the state of the care game plays no part in opening it.
    gardenShown = true;
    gameShown = true;
    gameKind = 0;
    // Index 7 is the icon of the single item and not a close button, which shows that a release
    // there closes the popup too.
    popup->EventPro(windowground::ended(7));
    EXPECT_FALSE(popup->isVisible());
    // The exact comparison fixes the order, garden before care game, and that each is called once.
    EXPECT_EQ(calls, (std::vector<std::string>{"garden notice", "walk tick"}));
}

} // namespace
