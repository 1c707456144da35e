// The monthly help popup in the game batch of windows: help pages with their pictures and texts
// and their steps, the magnification help, and the mission tooltip's way to the premium shop.
#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "data/CsvReader.h"
#include "events/MonthEventRecords.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using H = VAZMonthlyEventMissionHelp;

class MonthHelpTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        ctrl->GameCreateWnd();
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
        ASSERT_NE(help(), nullptr);
        help()->setShow_HelpData(false, 0);  // reads the layout
        CsvReader pages;
        ASSERT_TRUE(pages.CSVRead("index,prev,next,title,img,text,prevText,nextText,btntype\n"
                                  "5,0#0,6#0,14422,a.spr#0^b.spr#2,14421^14415^14416,14413,14414,2\n"
                                  "6,5#0,0#0,14424,a.spr#0^b.spr#1^c.spr#2,14423^14424,14413,14414,1\n"));
        help()->readHelpRows(pages);
    }
    static H* help() { return H::shared(); }
    bool shown(int index) const
    {
        const CZQBaseSpriteWnd* w = help()->WndAtIndex(index);
        return w && w->isVisible();
    }
    std::string label(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(help()->WndAtIndex(index));
        return l ? l->getString() : "<no label>";
    }
    void press(int index)
    {
        stWndEventPrc e;
        e.message = WND_MSG_ENDED;
        e.index = index;
        help()->EventPro(e);
    }
};

TEST_F(MonthHelpTest, APageShowsItsPicturesTextsAndButtonsAndStepsToTheNext)
{
    help()->setShow_HelpData(true, 5);
    ASSERT_TRUE(help()->isVisible());
    EXPECT_TRUE(shown(H::kPanelHelp));
    EXPECT_FALSE(shown(H::kPanelBuff));
    EXPECT_EQ(label(H::kTitle), text(14422));
    // Two pictures and three texts: the third picture's element has no sprite.
    EXPECT_TRUE(shown(H::kPicture1));
    EXPECT_TRUE(shown(H::kPicture1 + 1));
    EXPECT_FALSE(shown(H::kPicture3));
    EXPECT_TRUE(shown(H::kText3));
    EXPECT_EQ(label(H::kText3), text(14416));
    EXPECT_TRUE(shown(H::kLeft));
    EXPECT_TRUE(shown(H::kRight));
    EXPECT_FALSE(shown(H::kSingle));
    EXPECT_EQ(label(H::kRightLabel), text(14414));

    press(H::kRight);
    ASSERT_NE(help()->currentPage(), nullptr);
    EXPECT_EQ(help()->currentPage()->index, 6);
    EXPECT_TRUE(help()->isVisible());
    // Three pictures, two texts: the third text shows text id 0.
    EXPECT_TRUE(shown(H::kPicture3));
    EXPECT_TRUE(shown(H::kText3));
    EXPECT_TRUE(shown(H::kSingle));
    EXPECT_FALSE(shown(H::kLeft));

    help()->setShow_HelpData(true, 5);
    press(H::kLeft);
    EXPECT_FALSE(help()->isVisible()) << "prev page 0 with action 0 closes";
}

TEST_F(MonthHelpTest, AnUnknownPageOrNoMagnificationStaysHidden)
{
    help()->setShow_HelpData(true, 77);
    EXPECT_FALSE(help()->isVisible());
    int buff = 0;
    appApi().CZQGameLayer.getMonthlyMagnificationBuff.link([&] { return buff; });
    help()->setMonthlyEventMagnificationBuffShow(true);
    EXPECT_FALSE(help()->isVisible());
    buff = 2;
    help()->setMonthlyEventMagnificationBuffShow(true);
    EXPECT_TRUE(help()->isVisible());
    EXPECT_TRUE(shown(H::kPanelBuff));
    EXPECT_FALSE(shown(H::kPanelHelp));
    EXPECT_EQ(label(H::kBuffText), text(3689));
}

TEST_F(MonthHelpTest, AVipMissionsRightButtonOpensThatVipsShopPage)
{
    std::vector<std::pair<int, bool>> opened;
    std::vector<int> pages;
    shopApi().VAZInAppUINew.fnShowInApp.link([&](bool, int tab, bool stay) { opened.push_back({tab, stay}); });
    shopApi().VAZInAppUINew.fnMovePackagePage.link([&](int page) { pages.push_back(page); });
    // Guest index 24 is VIP 8, the fourth of the special tab's VIP pages.
    tagMONTHEVENTMISSION mission;
    mission.kind = 3;
    mission.condition = 24;
    help()->setMonthlyEventMissionHelpShow(true, &mission);
    ASSERT_TRUE(help()->isVisible());
    EXPECT_EQ(label(H::kTitle), text(13047));
    press(H::kRight);
    EXPECT_FALSE(help()->isVisible());
    EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(pages, (std::vector<int>{7}));
}

} // namespace
