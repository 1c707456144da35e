// The title window on the login ground: the game layer's controller holds it, its layout is the
// sample one, the titles and their texts are this file's own, and wearing goes to the local game
// server through the title manager.
#include "support/AnswerWait.h"
#include "GuestWindowGround.h"
#include "app/LoginFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/render/LabelTTF.h"
#include "guests/CSNGAvataTitleInfoItemWnd.h"
#include "guests/CSNGAvataTitleListItemWnd.h"
#include "guests/CSNGAvataTitleWnd.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpClient.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using W = CSNGAvataTitleWnd;

// The wear request carries this number as text in front of the title, so wearing title 2 sends
// "3131,2".
constexpr long kCafe = 3131;
constexpr const char* kWearKey = "cafe/set_cafe_title";

// Titles 1 and 2 of category 0 (1 with two buff lines, 2 with none), 3 of category 1, 4 of
// category 2 whose name is no fitting format; nothing of category 3.
constexpr const char* kTitles =
    "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Type,Link_Buff_Count_1,Link_Buff_Count_2,"
    "Link_Buff_Count_3,Favor_Buff_Type,Favor_Buff_Give_Count,Favor_Buff_Recive_Count,ExplainIndex_1,"
    "ExplainIndex_2,ExplainIndex_3,HaveExplainIndex,TitleNameIndex,TargetIndex,TitleGrade,TitleGradeTextIndex\n"
    "1,1,0,1,0,10,1,2,0,5,0,0,0,901,902,903,951,961,971,1,981\n"
    "2,2,0,2,0,10,0,0,0,0,0,0,0,0,0,0,952,962,972,0,982\n"
    "3,3,1,1,0,10,1,4,0,0,0,0,0,904,0,0,953,963,973,2,981\n"
    "4,4,2,1,0,10,0,0,0,0,0,0,0,0,0,0,954,964,974,0,982\n";

// Title 1 takes its target text 971 into two patterns: 961 gives "Bread Master" for the list row
// and 951 gives "Worn by the Bread of the street" for the explanation. Text 902 is left out on
// purpose, since the second buff count of title 1 is 0 and its line is not shown.
constexpr const char* kTexts =
    "Index,Text\n"
    "12500,No title\n"
    "11987,Pick a title\n"
    "11988,Nothing worn\n"
    "901,Health bonus\n"
    "903,Skill bonus\n"
    "904,Kindness bonus\n"
    "951,Worn by the %s of the street\n"
    "952,Loved for %s\n"
    "953,Known to %s\n"
    "954,Feared by %s\n"
    "961,%s Master\n"
    "962,%s Fan\n"
    "963,Friend of %s\n"
    "964,%d of %s\n"
    "971,Bread\n"
    "972,Cake\n"
    "973,Rosa\n"
    "974,Hale\n"
    "981,Gold\n"
    "982,Silver\n";

class TitleWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function, so it has to be asked
        // for here before its objects are used.
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/Language_en.csv", kTexts);
        // The shared texts are dropped after the new file is written, so that the next use reads
        // kTexts and not a table loaded earlier.
        CZQLocalizaion::DeleteShareLocalizaion();
        writeEnciphered("Data/TitleData.csv", kTitles);
        // The manager is destroyed and made again so that it reads the titles just written; the
        // count of 4 shows that no row of the table was lost.
        CSNGTitleMgr::destroyInstance();
        ASSERT_NE(CSNGTitleMgr::getInstance(), nullptr);
        ASSERT_EQ(CSNGTitleMgr::getInstance()->getTitles().size(), 4u);
        // The earned mark is kept on the title held by the manager, so this has to come after the
        // manager was made again. Title 2 stays unearned until a test earns it.
        earn(1);

        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setTitleIndex(1);
        user->setUserData(record);
        // The user has its own hold on the record by now, so the reference from `new` is given up;
        // record() reads it back through the user.
        record->release();
        layer->setUser(user.get());
        layer->setCafeId(kCafe);

        // As the game batch makes it: its layout is read on the first show.
        windowground::install(ctrl, new W(), WndSlot::AvataTitleWnd, W::kLayout, W::kIndex, 10);
    }
    void TearDown() override
    {
        // The manager goes with its titles, so neither the table nor the marks set by earn() reach
        // the next test.
        CSNGTitleMgr::destroyInstance();
        LoginTest::TearDown();
    }

    // The title has to be one of the loaded ones, 1 to 4, because the found title is written to
    // directly.
    static void earn(int title) { CSNGTitleMgr::getInstance()->SerchTitleData_At_TitleIndex(title)->open = 1; }
    W* wnd() const { return W::shared(); }
    UserData* record() const { return user->getUserData(); }

    void open()
    {
        ASSERT_NE(wnd(), nullptr);
        wnd()->setShow_AvataTitle(true);
        // A frame is run after the show and before the lists are looked at. Both lists are then
        // checked here, since the row helpers use them without asking.
        frames(1);
        ASSERT_NE(wnd()->getTitleList(), nullptr);
        ASSERT_NE(wnd()->getInfoList(), nullptr);
    }

    // The bound, shown row of a list item; null when none shows it.
    template <class Row>
    static Row* rowOf(CZQScrollWnd_Optimization* list, int item)
    {
        // The list shows its items through slots, so a row is found by the item number it is bound
        // to and not by its place among the slots. The visibility test passes over a hidden slot
        // that still carries the same number.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() == item)
                return row;
        return nullptr;
    }
    CSNGAvataTitleListItemWnd* titleRow(int item) const
    {
        // The number is the item's place in the list, not the title: in category 0 item 2 is title
        // 2, in category 1 item 2 is title 4.
        return rowOf<CSNGAvataTitleListItemWnd>(wnd()->getTitleList(), item);
    }
    // The titles of the shown title rows, in item order.
    std::vector<int> listedTitles() const
    {
        std::vector<int> out;
        // Walking by item number gives list order whatever the order of the slots. An item without
        // a shown row is left out, so a missing row makes the result shorter.
        for (int item = 0; item < static_cast<int>(wnd()->getTitleList()->gettotalItemCount()); ++item)
            if (CSNGAvataTitleListItemWnd* row = titleRow(item))
                out.push_back(row->getTitleIndex());
        return out;
    }
    // The rows whose selection mark shows.
    std::vector<int> markedItems() const
    {
        // All marked rows are gathered, not just the first, so a mark left behind on the old row
        // is noticed as well.
        std::vector<int> out;
        for (int item = 0; item < static_cast<int>(wnd()->getTitleList()->gettotalItemCount()); ++item)
            if (CSNGAvataTitleListItemWnd* row = titleRow(item))
                if (CZQBaseSpriteWnd* mark = row->WndAtIndex(CSNGAvataTitleListItemWnd::kSelect); mark && mark->isVisible())
                    out.push_back(item);
        return out;
    }
    static std::string labelText(CZQBaseSpriteWnd* holder, int index) { return windowground::labelOf(holder, index); }
    // "text|count" of each shown buff line.
    std::vector<std::string> buffLines() const
    {
        std::vector<std::string> out;
        CZQScrollWnd_Optimization* list = wnd()->getInfoList();
        for (int item = 0; item < static_cast<int>(list->gettotalItemCount()); ++item)
            if (auto* row = rowOf<CSNGAvataTitleInfoItemWnd>(list, item))
                out.push_back(labelText(row, CSNGAvataTitleInfoItemWnd::kText) + "|" +
                              labelText(row, CSNGAvataTitleInfoItemWnd::kCount));
        return out;
    }

    // The wear request was asked `n` times in all and its answer was handled.
    bool answered(std::size_t n) { return answerwait::answered(server, kWearKey, n); }

    engine::RefPtr<CSNGUser> user;
};

TEST_F(TitleWindowTest, OpensOnTheFirstTabWithTheWornTitleShown)
{
    open();
    EXPECT_TRUE(wnd()->isVisible());
    EXPECT_EQ(wnd()->getCurrentTap(), 0);
    // The selection starts from the title index 1 that SetUp put in the user's record.
    EXPECT_EQ(wnd()->getSelectTitleIndex(), 1);
    EXPECT_EQ(listedTitles(), (std::vector<int>{0, 1, 2})) << "row 0 wears none, then the titles of category 0";
    EXPECT_EQ(labelText(titleRow(0), CSNGAvataTitleListItemWnd::kText), "No title");
    EXPECT_EQ(labelText(titleRow(1), CSNGAvataTitleListItemWnd::kText), "Bread Master");
    EXPECT_EQ(labelText(titleRow(2), CSNGAvataTitleListItemWnd::kText), "Cake Fan");
    // Earned titles are black, the others grey.
    EXPECT_EQ(titleRow(1)->label(CSNGAvataTitleListItemWnd::kText)->getLabelTTF()->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(titleRow(2)->label(CSNGAvataTitleListItemWnd::kText)->getLabelTTF()->getColor(),
              (engine::Color3B{160, 160, 160}));
    EXPECT_EQ(markedItems(), (std::vector<int>{1}));

    // The name field shows the target text alone, "Bread", while the list row of the same title
    // shows the full "Bread Master".
    EXPECT_EQ(labelText(wnd(), W::kName), "Bread");
    EXPECT_EQ(labelText(wnd(), W::kExplain), "Worn by the Bread of the street");
    // The link counts of title 1 are 2, 0 and 5 with texts 901, 902 and 903. The zero drops its
    // line together with its text, so 5 stands beside 903 and does not move up to 902.
    EXPECT_EQ(buffLines(), (std::vector<std::string>{"Health bonus|2", "Skill bonus|5"}))
        << "the positive link buffs with their paired texts";
    const TitleBadge& badge = wnd()->getBadge();
    ASSERT_NE(badge.label, nullptr);
    // The badge text comes from the grade text index of title 1, which is 981.
    EXPECT_EQ(badge.label->getString(), "Gold");
    ASSERT_NE(badge.icon, nullptr);
    EXPECT_TRUE(badge.icon->isVisible());
}

TEST_F(TitleWindowTest, TabsListTheirCategories)
{
    open();
    const struct {
        int tab;
        int category;
        std::vector<int> titles;
    } cases[] = {
        {W::kTab1, 1, {0, 3, 4}},  // category 1 lists category 2 as well
        {W::kTab3, 3, {}},         // no titles: no row 0 either
        {W::kTab0, 0, {0, 1, 2}},
    };
    // The cases run on one open window, each from the tab the last one left. The first tab comes
    // last, so that tapping it is a real change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tapControl(wnd(), c.tab);
        EXPECT_EQ(wnd()->getCurrentTap(), c.category);
        // The total is compared as well as the shown rows, so an item that is counted but has no
        // visible row cannot pass unnoticed.
        EXPECT_EQ(wnd()->getTitleList()->gettotalItemCount(), c.titles.size());
        EXPECT_EQ(listedTitles(), c.titles);
    }
    // Every opening starts again from the first tab.
    tapControl(wnd(), W::kTab3);
    // The window is closed on the empty third category, so titles listed after the next opening
    // can only come from the reset to the first tab.
    wnd()->setShow_AvataTitle(false);
    open();
    EXPECT_EQ(wnd()->getCurrentTap(), 0);
    EXPECT_EQ(listedTitles(), (std::vector<int>{0, 1, 2}));
}

TEST_F(TitleWindowTest, OnlyEarnedTitlesAndRowZeroTakeATouch)
{
    open();
    // Title 2 is not earned: nothing changes.
    tap(titleRow(2));
    // The worn title 1 stays selected, and its mark, name and two buff lines stay with it.
    EXPECT_EQ(wnd()->getSelectTitleIndex(), 1);
    EXPECT_EQ(markedItems(), (std::vector<int>{1}));
    EXPECT_EQ(labelText(wnd(), W::kName), "Bread");
    EXPECT_EQ(buffLines().size(), 2u);

    // Row 0 always acts: no title, its texts, the badge's background kept under "No Title".
    tap(titleRow(0));
    EXPECT_EQ(wnd()->getSelectTitleIndex(), 0);
    EXPECT_EQ(markedItems(), (std::vector<int>{0}));
    EXPECT_EQ(labelText(wnd(), W::kExplain), "Pick a title");
    EXPECT_EQ(labelText(wnd(), W::kName), "Nothing worn");
    EXPECT_TRUE(buffLines().empty());
    // The total is checked besides the visible lines: the list must hold no items, not merely show
    // none.
    EXPECT_EQ(wnd()->getInfoList()->gettotalItemCount(), 0u);
    const TitleBadge& badge = wnd()->getBadge();
    ASSERT_NE(badge.background, nullptr);
    ASSERT_NE(badge.icon, nullptr);
    ASSERT_NE(badge.frame, nullptr);
    ASSERT_NE(badge.label, nullptr);
    EXPECT_TRUE(badge.background->isVisible());
    EXPECT_FALSE(badge.icon->isVisible());
    EXPECT_TRUE(badge.frame->isVisible());
    EXPECT_EQ(badge.label->getString(), TitleBadge::kNoTitleText);

    // Once earned, title 2 takes the touch; it has no buff lines, so list 10 stays empty.
    earn(2);
    // Title 2 was earned after the list was built and nothing rebuilt it, so the earned mark is
    // read at the moment of the touch.
    tap(titleRow(2));
    EXPECT_EQ(wnd()->getSelectTitleIndex(), 2);
    EXPECT_EQ(markedItems(), (std::vector<int>{2}));
    EXPECT_EQ(labelText(wnd(), W::kExplain), "Loved for Cake");
    EXPECT_EQ(wnd()->getInfoList()->gettotalItemCount(), 0u);
    EXPECT_TRUE(buffLines().empty());
}

TEST_F(TitleWindowTest, ANameThatIsNoFittingFormatShowsNoText)
{
    // "%d of %s" would read an integer that is never passed.
    EXPECT_EQ(W::titleRowText(4), "");
    // Title 3 has one %s in text 963, which takes its target text 973, "Rosa".
    EXPECT_EQ(W::titleRowText(3), "Friend of Rosa");
    open();
    tapControl(wnd(), W::kTab1);
    // The title with the unusable name keeps its row as item 2; only its text is left empty.
    ASSERT_EQ(listedTitles(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(labelText(titleRow(2), CSNGAvataTitleListItemWnd::kText), "");
}

TEST_F(TitleWindowTest, WearingRowZeroSendsTitleZeroAndCloses)
{
    open();
    tap(titleRow(0));
    ASSERT_EQ(wnd()->getSelectTitleIndex(), 0);
    tapControl(wnd(), W::kWear);
    // The window hides at the tap, before the answer has been waited for.
    EXPECT_FALSE(wnd()->isVisible()) << "the request went out";
    ASSERT_TRUE(answered(1));
    const auto asked = server.requestsFor(kWearKey);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().P, std::to_string(kCafe) + ",0");
    // SetUp left title 1 in the record, so the 0 can only come from wearing row 0.
    EXPECT_EQ(record()->getTitleIndex(), 0);
}

TEST_F(TitleWindowTest, ADroppedWearPutsTheTitleBackAndTheNextOneGoesThrough)
{
    // Title 2 has to be earned before its row takes the touch that selects it.
    earn(2);
    // The connection closes partway through the answer's body: the server counts the request, but
    // the game gets no complete answer.
    server.setFault(kWearKey, testserver::Fault::closedMidBody(4));
    open();
    tap(titleRow(2));
    tapControl(wnd(), W::kWear);
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(server.requestsFor(kWearKey).size(), 1u);
    EXPECT_EQ(record()->getTitleIndex(), 1) << "no answer: the worn title again";

    server.clearFaults();
    open();
    // The new opening takes its selection from the record, which is back at 1, and not from the
    // title 2 tapped before.
    EXPECT_EQ(wnd()->getSelectTitleIndex(), 1);
    tap(titleRow(2));
    tapControl(wnd(), W::kWear);
    // The count runs over the whole test, so the dropped request is the first and this one the
    // second.
    ASSERT_TRUE(answered(2));
    const auto asked = server.requestsFor(kWearKey);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().P, std::to_string(kCafe) + ",2");
    EXPECT_EQ(record()->getTitleIndex(), 2);
}

TEST_F(TitleWindowTest, TheRefreshLinkRebuildsTheShownList)
{
    open();
    // Title 2 is earned while its row is already shown in grey; the rebuild has to turn it black.
    earn(2);
    guestsApi().CSNGAvataTitleWnd.setting_TitleList();
    // The row is looked up again after the rebuild, as its item may now be shown by another slot.
    EXPECT_EQ(titleRow(2)->label(CSNGAvataTitleListItemWnd::kText)->getLabelTTF()->getColor(), (engine::Color3B{0, 0, 0}));
}

} // namespace
