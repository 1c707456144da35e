// Controller services: the time text from language formats, the currency check and the
// edit-mode bar placement.
#include <gtest/gtest.h>

#include "data/CZQLocalizaion.h"
#include "engine/platform/SettingsStore.h"
#include "player/CSNGUser.h"
#include "app/AppApi.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "player/UserData.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

class Services : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The shared instance is dropped before the language is stored, so the next one made picks
        // up "Language_en" and not the choice of an earlier test.
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        makeController();
    }
    void TearDown() override
    {
        // Dropped again on the way out, so the texts written here do not reach the next test.
        CZQLocalizaion::DeleteShareLocalizaion();
        ControllerTest::TearDown();
    }
    // Writes the four time formats: 3 for days and hours, 4 for hours and minutes, 5 for minutes
    // and seconds, 6 for seconds alone. Only row 5 varies. Deleting the instance makes the next
    // lookup read the new table.
    void writeTimeTexts(const std::string& minutesText)
    {
        writeEnciphered("Data/Language_en.csv", "Index,Text\n3,%dd %dh\n4,%dh %dm\n5," + minutesText + "\n6,%ds\n");
        CZQLocalizaion::DeleteShareLocalizaion();
    }
};

// 90061 s is 1 day, 1 hour, 1 minute and 1 second, and only the day and hour are shown. 3725 s is
// 1 h 2 m 5 s and drops its seconds. Zero gives an empty text, not "0s".
TEST_F(Services, TimeTextTakesTheLargestTwoUnits)
{
    writeTimeTexts("%dm %ds");
    struct Case {
        int seconds;
        const char* language;
        const char* text;
    };
    // The two 3725 rows differ only in language: with "Language_fa" the units keep their places
    // and the numbers swap, giving "2h 1m".
    for (Case c : {Case{90061, "Language_en", "1d 1h"}, Case{59, "Language_en", "59s"}, Case{0, "Language_en", ""},
                   Case{3725, "Language_en", "1h 2m"}, Case{3725, "Language_fa", "2h 1m"}, Case{125, "Language_en", "2m 5s"}}) {
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", c.language);
        CZQLocalizaion::getShareLocalizaion();  // chooses the stored language
        EXPECT_EQ(m_ctrl->getTimeText(c.seconds), c.text) << c.seconds << " " << c.language;
    }
}

// The formats are filled with two integers. "%s" and "%p" would read an integer as a pointer, and
// a third "%d" would read an argument that was never passed, so each of these must yield an empty
// text.
TEST_F(Services, TimeTextWithAHostileFormatIsRefusedNotFormatted)
{
    for (const char* bad : {"%s min %d", "%d %p", "%d %d %d"}) {
        writeTimeTexts(bad);
        // 125 s is 2 minutes 5 seconds, which selects row 5, the one holding the bad format.
        EXPECT_EQ(m_ctrl->getTimeText(125), "") << bad;
    }
}

TEST_F(Services, CurrencyCheckOpensTheChargePromptForTheShortfall)
{
    // The game layer's player answers the record reads.
    CSNGUser* user = CSNGUser::create();
    // The link below hands out this raw pointer, so the test keeps its own reference until the
    // link is removed.
    user->retain();
    installPlayerApi();
    appApi().CZQGameLayer.getUser.link([user] { return user; });
    user->setUserData(UserData::create());
    UserData* data = user->getUserData();
    ASSERT_NE(data, nullptr);
    data->setGold(60);
    data->setCash(20);
    data->setTimeCoupon(3);
    std::vector<std::pair<int, int>> charges;
    bool friendMap = false;
    shopApi().VAZCharge.fnChargeShow.link([&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charges.emplace_back(kind, amount); });
    appApi().CZQGameLayer.getisFriendMap.link([&] { return friendMap; });

    struct Case {
        int currency, need;
        bool friends;
        bool ok;
        std::vector<std::pair<int, int>> charge;
    };
    // With 60 gold, a need of 100 under code 19 prompts for 100 - 60 = 40, and a need of exactly
    // 60 passes. With 20 cash, code 18 and a need of 50 prompts for 30, but on a friend's map it
    // fails without a prompt. Code 7 passes even for 1000.
    const Case cases[] = {
        {19, 100, false, false, {{1, 40}}}, {19, 60, false, true, {}},   {72, 5, false, false, {{6, 5}}},
        {18, 50, false, false, {{2, 30}}},  {18, 50, true, false, {}},   {18, 20, true, true, {}},
        {7, 1000, false, true, {}},
    };
    for (const Case& c : cases) {
        // Prompts pile up in the vector, so it is emptied to compare only those of this case.
        charges.clear();
        friendMap = c.friends;
        EXPECT_EQ(m_ctrl->fnCheckCashGold(c.currency, c.need), c.ok) << c.currency << " " << c.need;
        EXPECT_EQ(charges, c.charge) << c.currency << " " << c.need;
    }
    EXPECT_EQ(data->getGold(), 60u);  // a check never spends
    // Unlinked before the release, so no call during teardown can receive a freed user.
    appApi().CZQGameLayer.getUser.unlink();
    user->release();
}

TEST_F(Services, BlinkingNoticeSitsOnTopAsOverlaysAndASecondOneReplacesTheFirst)
{
    m_ctrl->setActionLabel_Fade(20, "first", {255, 0, 0});
    frames(10);
    // The first notice is still up after 10 frames. Two overlays, not four, therefore show that it
    // was removed.
    m_ctrl->setActionLabel_Fade(20, "second", {0, 255, 0});
    int overlays = 0;
    for (engine::Node* n : m_ctrl->getChildren())
        overlays += n->getTag() == CZQWndControler::kOverlayTag;
    EXPECT_EQ(overlays, 2);
    ASSERT_FALSE(m_ctrl->getChildren().empty());
    EXPECT_EQ(m_ctrl->getChildren().back()->getZOrder(), 11201);
    auto overlayCount = [this] {
        int n = 0;
        for (engine::Node* c : m_ctrl->getChildren())
            n += c->getTag() == CZQWndControler::kOverlayTag;
        return n;
    };
    // By now the first notice would be 120 frames old, so the overlays counted belong to the
    // second. It has to vanish within the next four frames, between 2.75 and 2.85 s.
    frames(110);  // 2.75 s: still up
    EXPECT_EQ(overlayCount(), 2);
    frames(4);
    EXPECT_EQ(overlayCount(), 0);
}

TEST_F(Services, TappingByLayoutFileSendsBeganAndEndedOrNothingForIndexZero)
{
    RecordingWnd* w = addBox(WndSlot::ShopWnd, 0, 480, 100, 100, 85);
    // addBox makes a window without a layout file, so the name that the lookup compares is set by
    // hand.
    w->setUILoadingFileName("Data/UI/Shop_new.UI");
    m_ctrl->TouchedUI_atIndex("Data/UI/Shop_new.UI", {0});
    EXPECT_TRUE(w->events.empty());
    m_ctrl->TouchedUI_atIndex("Data/UI/Shop_new.UI", {12});
    ASSERT_EQ(w->events.size(), 2u);
    EXPECT_EQ(w->events[0].message, WND_MSG_BEGAN);
    EXPECT_EQ(w->events[1].message, WND_MSG_ENDED);
    // The event carries the requested 12, not the window's own 85, which record() would have
    // stored. It therefore came through EventPro.
    EXPECT_EQ(w->events[1].index, 12);
    m_ctrl->TouchedUI_atIndex("Data/UI/none.UI", {12});
    EXPECT_EQ(w->events.size(), 2u);
}

// True hides the shown windows except the given one, and false brings them back. The mailbox,
// hidden beforehand, must stay hidden, so restoring cannot simply show every window.
TEST_F(Services, AllWindowsSwitchHidesAndRestoresExactlyWhatWasShown)
{
    RecordingWnd* keep = addBox(WndSlot::NpcStoryWnd, 0, 480, 100, 100, 207);
    RecordingWnd* shown = addBox(WndSlot::ShopWnd, 0, 480, 100, 100, 85);
    RecordingWnd* hidden = addBox(WndSlot::MailBoxWnd, 0, 480, 100, 100, 140);
    hidden->setVisible(false);
    m_ctrl->Wnd_All_VisibleControll(keep, true);
    EXPECT_TRUE(keep->isVisible());
    EXPECT_FALSE(shown->isVisible());
    m_ctrl->Wnd_All_VisibleControll(nullptr, false);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

} // namespace
} // namespace ctrltest
