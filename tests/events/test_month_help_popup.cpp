// The monthly help popup in the game batch of windows: help pages with their pictures and texts
// and their steps, the magnification help, and the mission tooltip's way to the premium shop.
#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "events/EventsApi.h"
#include "data/CsvReader.h"
#include "events/MonthEventRecords.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "net/CZQTimer.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "player/CSNGUser.h"
#include "player/ZQBuffData.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using H = VAZMonthlyEventMissionHelp;

// Exercises the one shared help window, which switches between a help panel, a magnification panel
// and a garden panel. SetUp builds the game's windows, makes the popup read its layout and then
// gives it two help pages, in that order. A test opens the window through one of its show calls,
// sends a button's index straight to EventPro, and checks which elements are visible, what the
// labels say, or which shop and video calls reached the linked recorders.
class MonthHelpTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so this one has
        // to stop by itself before it uses windows that may not exist.
        if (HasFatalFailure())
            return;
        makeGameWindows();
        ASSERT_NE(help(), nullptr);
        help()->setShow_HelpData(false, 0);  // reads the layout
        CsvReader pages;
        // `prev` and `next` hold a page and an action joined by #, while pictures and texts are
        // lists joined by ^. Page 5 has two pictures and three texts and leads on to page 6; page
        // 6 has three pictures and two texts. Button type 2 gives the left and right pair, type 1
        // the single button.
        ASSERT_TRUE(pages.CSVRead("index,prev,next,title,img,text,prevText,nextText,btntype\n"
                                  "5,0#0,6#0,14422,a.spr#0^b.spr#2,14421^14415^14416,14413,14414,2\n"
                                  "6,5#0,0#0,14424,a.spr#0^b.spr#1^c.spr#2,14423^14424,14413,14414,1\n"));
        help()->readHelpRows(pages);
    }
    static H* help() { return H::shared(); }
    bool shown(int index) const
    {
        // An index without an element counts as not shown, so a false result does not prove that
        // the element exists.
        const CZQBaseSpriteWnd* w = help()->WndAtIndex(index);
        return w && w->isVisible();
    }
    std::string label(int index) const
    {
        // The placeholder makes a missing element, or one that is no label, fail as a readable
        // text mismatch instead of a null access.
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(help()->WndAtIndex(index));
        return l ? l->getString() : "<no label>";
    }
    void press(int index)
    {
        // The event goes to the handler directly, with no hit test and no visibility check. A test
        // can therefore press a button whose panel is hidden.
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

    // The `next` entry 6#0 of page 5 turns the page inside the open window, so the popup stays
    // visible.
    press(H::kRight);
    ASSERT_NE(help()->currentPage(), nullptr);
    EXPECT_EQ(help()->currentPage()->index, 6);
    EXPECT_TRUE(help()->isVisible());
    // Three pictures, two texts: the third text shows text id 0.
    EXPECT_TRUE(shown(H::kPicture3));
    EXPECT_TRUE(shown(H::kText3));
    EXPECT_TRUE(shown(H::kSingle));
    EXPECT_FALSE(shown(H::kLeft));

    // Page 5 is opened afresh because page 6 has no left button to press; its `prev` entry is 0#0.
    help()->setShow_HelpData(true, 5);
    press(H::kLeft);
    EXPECT_FALSE(help()->isVisible()) << "prev page 0 with action 0 closes";
}

TEST_F(MonthHelpTest, AnUnknownPageOrNoMagnificationStaysHidden)
{
    // Neither row of the table has index 77, so there is no page to show.
    help()->setShow_HelpData(true, 77);
    EXPECT_FALSE(help()->isVisible());
    int buff = 0;
    // The link reads `buff` by reference, so changing the variable below is enough: 0 keeps the
    // window hidden and 2 opens the magnification panel.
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
    // The right button opens tab 3 with the stay flag set, unlike the left button, which opens the
    // package tab without it.
    EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(pages, (std::vector<int>{7}));
}

TEST_F(MonthHelpTest, TheGardensAutoPlayPanelOffersTheShopAndAVideoWhileTheDayAllowsOne)
{
    bool adReady = true;
    int views = 0, gardenViews = 0;
    auto& ad = shopApi().ZQAd;
    ad.fnADCheck.link([&](bool) { return adReady; });
    ad.getViewCount.link([&] { return views; });
    ad.getSecretGardenCount.link([&] { return gardenViews; });
    // With a limit of 10 the button stays usable while both counts together are below 9: 4 + 4 = 8
    // still leaves room, 5 + 4 = 9 turns it grey. Without a ready video it is grey even at 0.
    ad.getDailyLimit.link([] { return 10; });
    struct Case {
        const char* what;
        bool ready;
        int views, gardenViews;
        bool grey;
    } cases[] = {
        {"a video is ready and the day has room", true, 4, 4, false},
        {"both counts together reach the limit less one", true, 5, 4, true},
        {"no video is ready", false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        adReady = c.ready;
        views = c.views;
        gardenViews = c.gardenViews;
        // The call goes through the API entry and the checks look at the shared window, which also
        // proves that the entry is connected to it.
        eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay(true, 0);
        ASSERT_TRUE(help()->isVisible());
        EXPECT_TRUE(shown(H::kPanelGarden));
        EXPECT_FALSE(shown(H::kPanelHelp));
        EXPECT_TRUE(shown(H::kGardenShop));
        EXPECT_TRUE(shown(H::kGardenAd));
        EXPECT_FALSE(shown(H::kCloseStack));
        EXPECT_EQ(label(H::kGardenText), text(3652));
        const CZQBaseSpriteWnd* video = help()->WndAtIndex(H::kGardenAd);
        ASSERT_TRUE(video && video->getWndSprite());
        EXPECT_EQ(video->getWndSprite()->isGray(), c.grey);
    }
    // With 1 as the second argument the same panel drops both the shop and the video button and
    // shows the close element instead.
    eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay(true, 1);
    EXPECT_FALSE(shown(H::kGardenShop));
    EXPECT_FALSE(shown(H::kGardenAd));
    EXPECT_TRUE(shown(H::kCloseStack));
}

TEST_F(MonthHelpTest, TheGardensVideoButtonMarksTheWaitOnlyForAVideoThatShows)
{
    bool adReady = false;
    int shows = 0;
    std::vector<bool> marks;
    shopApi().ZQAd.fnADCheck.link([&](bool) { return adReady; });
    shopApi().ZQAd.fnADShow.link([&](engine::Ref*, engine::SEL_CallFunc) { ++shows; });
    appApi().CZQGameLayer.setNetworkCheckAD.link([&](bool on) { marks.push_back(on); });
    // The garden window, built with the game's windows, receives the video's reward.
    ASSERT_NE(CSNGSecretGardenWnd::shared(), nullptr);

    help()->setShow_SecretGarden_AutoPlay(true, 0);
    // The press closes the popup even though no video can be shown.
    press(H::kGardenAd);
    EXPECT_FALSE(help()->isVisible());
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(marks.empty()) << "without a video nothing would clear the mark";

    adReady = true;
    help()->setShow_SecretGarden_AutoPlay(true, 0);
    press(H::kGardenAd);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(marks, std::vector<bool>{true});

    // Off its own panel the button does nothing.
    help()->setShow_HelpData(true, 5);
    // `adReady` is still true, so a handler that did not check which panel is open would raise
    // `shows` to 2.
    press(H::kGardenAd);
    EXPECT_EQ(shows, 1);
}

TEST_F(MonthHelpTest, TooltipLeftButtonsOpenThePackageThatHoldsTheirGoods)
{
    // Package tab 4, in sort order: a plain one, one with a billboard, one with a landmark object.
    writeEnciphered("Data/BuyPackageInfo.csv",
                    "BuyType,EventType,ClaTap,ItemType,Start,end,SalePrice,OliginalPrice,PriceKey,Date,SortIndex,"
                    "NameIndex,ExplainIndex,Coupling,OliginalPriceKey,BuyCount,EventStart,EventEnd,ItemList\n"
                    "0,0,4,61,1690000000,1990000000,990,1990,p61,0,0,2200,2250,0,p61f,0,,,5#1#0#0#0\n"
                    "0,0,4,62,1690000000,1990000000,990,1990,p62,0,1,2200,2250,0,p62f,0,,,1#203#0#0#0\n"
                    "0,0,4,63,1690000000,1990000000,990,1990,p63,0,2,2200,2250,0,p63f,0,,,1#0#76#1#0\n");
    // The server time lies between the Start and end of all three packages, 1690000000 and
    // 1990000000, so each of them counts as available.
    CZQTimer::getShareLocalizaion()->ServerTime = 1700000000;
    // The shared buff data is dropped first so that the instance created next holds just the
    // packages read from the table written above. It is dropped again at the end to keep them out
    // of later tests.
    ZQBuffData::deleteShareGameBuffData();
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    ASSERT_NE(buffs, nullptr);
    buffs->fnSetPackageInfo_ForCSV();
    ASSERT_EQ(buffs->fnAvailabilityPackage(4), 3);
    // The shop's pages list the buff rows first, so a package's page is its place in the sort
    // order plus this count. The billboard package, at place 1, is expected on page 1 + `before`.
    const int before = buffs->fnGetBuffDataCount();

    std::vector<std::pair<int, bool>> opened;
    std::vector<int> pages;
    shopApi().VAZInAppUINew.fnShowInApp.link([&](bool, int tab, bool stay) { opened.push_back({tab, stay}); });
    shopApi().VAZInAppUINew.fnMovePackagePage.link([&](int page) { pages.push_back(page); });
    struct Case {
        const char* what;
        int kind, condition;
        int page;  // -1: nothing opens
    } cases[] = {
        {"a VIP mission: the billboard package", 3, 24, 1},
        {"an object mission: the landmark package", 7, 0, 2},
        {"a VIP mission without its guest", 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The links outlive a single round, so the recorders are emptied to keep one case's calls
        // out of the next.
        opened.clear();
        pages.clear();
        tagMONTHEVENTMISSION mission;
        mission.kind = c.kind;
        mission.condition = c.condition;
        help()->setMonthlyEventMissionHelpShow(true, &mission);
        press(H::kLeft);
        EXPECT_FALSE(help()->isVisible());
        // A VIP mission with condition 0 names no guest, so there is no package to look for; the
        // press still closes the popup.
        if (c.page < 0) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{4, false}}));
        EXPECT_EQ(pages, std::vector<int>{c.page + before}) << "packages follow the buff rows";
    }
    ZQBuffData::deleteShareGameBuffData();
}

TEST_F(MonthHelpTest, AVipSlotTooltipLeadsToItsVipAndOtherSlotsOnlyClose)
{
    std::vector<int> pages;
    // Opening the shop is linked to an empty function because this test looks only at the page it
    // is sent to.
    shopApi().VAZInAppUINew.fnShowInApp.link([](bool, int, bool) {});
    shopApi().VAZInAppUINew.fnMovePackagePage.link([&](int page) { pages.push_back(page); });
    tagMONTHLYEVENTMISSION2SERVERDATAP slot;
    slot.missionType = 3;
    slot.condition = 24;  // VIP 8
    help()->setMonthlyEventType2MissionHelpShow(true, &slot);
    ASSERT_TRUE(help()->isVisible());
    EXPECT_EQ(label(H::kTitle), text(13047));
    press(H::kRight);
    EXPECT_EQ(pages, std::vector<int>{7});

    // The condition stays at 24, so the type alone decides that the press leads nowhere. The page
    // count of 1 is left over from the first press.
    slot.missionType = 5;
    help()->setMonthlyEventType2MissionHelpShow(true, &slot);
    press(H::kRight);
    EXPECT_FALSE(help()->isVisible());
    EXPECT_EQ(pages.size(), 1u);
}

} // namespace
