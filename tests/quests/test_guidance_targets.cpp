// Guidance over the game's windows: control pointers, highlights registered for a window, the
// mission and quest kinds turned into calls (recorded on the links they go through), the guide
// popup and the bookmarks of the sample go.csv.
#include "QuestFixture.h"

#include <algorithm>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/SettingsKeys.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "quests/CSNGDaily_GuideWnd.h"
#include "quests/CSNGTodoListWnd.h"
#include "quests/CSNGTodoMgr.h"
#include "shop/ShopApi.h"
#include "cafe/CafeLayers.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "player/CSNGObjectInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "net/CZQTimer.h"
#include "quests/CSNGIndicatorMgr.h"
#include "social/SocialApi.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/UiApi.h"

namespace questtest {
namespace {

using W = CSNGVillageQuestWnd;

// The tests here judge guidance by its traces: links that stand in for the shop, social, expert
// and message box entry points each append a line to calls, while pointers and highlights are read
// from the indicator manager. A test triggers one guidance, then compares calls as a whole, so a
// missing, extra or reordered call fails it.
class GuidanceTest : public QuestTest {
protected:
    void SetUp() override
    {
        QuestTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the check is repeated
        // here. Without it the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The manager is a singleton that outlives a test, so it is dropped here and again in
        // TearDown. Pointers or a pending highlight of one test would otherwise be counted in the
        // next.
        CSNGIndicatorMgr::destroyInstance();
        // The marks' sprites and the objects' pictures, as the loading reads them.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The category table is built only when no shared one exists, and then this fixture owns
        // it. When one is already there, categories stays null and the reset in TearDown does
        // nothing.
        if (!CZQObjectInfo::_sm_SharedGameObjInfo) {
            categories = std::make_unique<CZQObjectInfo>();
            ASSERT_TRUE(categories->Create("Data/Object.xml"));
        }
        // Each link below receives its own copy of note, and all the copies write to the same
        // calls through this. The links may therefore be called only while the fixture lives.
        auto note = [this](std::string s) { calls.push_back(std::move(s)); };
        auto& shop = shopApi().CSNGShopWnd;
        shop.SetShow.link([note](bool on) { note(std::string("shop ") + (on ? "open" : "close")); });
        // The line reads list:type/subtype/frame, so list 11 with type 29, subtype 1 and frame 0
        // is recorded as "shop flag 11:29/1/0".
        shop.setShopItemInfo_Indicate.link([note](int list, int t, int s, int f) {
            note("shop flag " + std::to_string(list) + ":" + std::to_string(t) + "/" + std::to_string(s) + "/" +
                 std::to_string(f));
        });
        // Only the presence of an item is recorded. A test can tell null from an item here, but
        // has to learn which item it was from the shop flag line.
        shop.setIndicateObjData.link([note](ObjData* item) { note(item ? "shop item" : "shop no item"); });
        socialApi().CSNGNewFriendWnd.setshow_Friends.link([note](bool on) { note(on ? "friends" : "friends closed"); });
        socialApi().CSNGMailBoxWnd.setSelectTap.link([note](int tab) { note("mail tab " + std::to_string(tab)); });
        // The flag is dropped, so showing and hiding the mailbox leave the same line, unlike the
        // shop and friends links, which tell the two apart.
        socialApi().CSNGMailBoxWnd.setShowMail.link([note](bool) { note("mailbox"); });
        socialApi().VAZBoardWnd.setBoardTap.link([note](int tab) { note("board tab " + std::to_string(tab)); });
        questsApi().VAZExpertWnd.setIsQuestGuide.link([note](bool) { note("expert guided"); });
        questsApi().VAZExpertWnd.fnExpertView.link([note](bool) { note("experts"); });
        uiApi().CZQWndControler.VAZMessageBox.link(
            [note](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                note("box " + title + "/" + body);
            });
    }
    void TearDown() override
    {
        // The manager goes first and the category table last, after the base teardown, so the
        // table is still there for whatever the base teardown destroys.
        CSNGIndicatorMgr::destroyInstance();
        QuestTest::TearDown();
        categories.reset();
    }

    CSNGIndicatorMgr* marks() const { return CSNGIndicatorMgr::getInstance(); }
    // The pointer children (tag 10002) of a control.
    static int pointersOn(engine::Node* control)
    {
        // A null control counts as having no pointer. An expected 1 then fails without a crash,
        // but an expected 0 also passes when the control is missing, so tests that rely on a 0
        // should check the control first.
        int n = 0;
        if (control)
            for (engine::Node* c : control->getChildren())
                n += c->getTag() == 10002 ? 1 : 0;
        return n;
    }
    engine::Node* hudControl(int index) const
    {
        CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
        return hud ? hud->WndAtIndex(index) : nullptr;
    }
    // Kind, SubType and Frame are cut to 8 bits and Type to 16, so a kind of 256 would silently
    // become 0. The other fields keep their defaults.
    VQuestData questOfKind(int kind, int type = 0, int subtype = 0, int frame = 0) const
    {
        VQuestData q;
        q.Kind = static_cast<uint8_t>(kind);
        q.Type = static_cast<uint16_t>(type);
        q.SubType = static_cast<uint8_t>(subtype);
        q.Frame = static_cast<uint8_t>(frame);
        return q;
    }
    // Builds the line the message box link records, from the same text ids the code under test
    // uses, so the expectation does not depend on the wording of the sample texts.
    std::string box(int title, int body) const { return "box " + text(title) + "/" + text(body); }

    // Lines stand in the order of arrival and are not cleared between steps. A test that checks
    // several steps clears the list itself or expects the sum.
    std::vector<std::string> calls;
    std::unique_ptr<CZQObjectInfo> categories;
};

// --- pointers on controls and highlights ------------------------------------------------------

TEST_F(GuidanceTest, AControlPointerIsFlippedAtTheRightOfControlsInTheUpperHalf)
{
    window()->setShow_VillageQuestWnd(true, quest(1, 1));
    frames(1);
    CZQBaseSpriteWnd* close = window()->WndAtIndex(W::kClose);        // y 410
    CZQBaseSpriteWnd* complete = window()->WndAtIndex(W::kComplete);  // y 120
    ASSERT_NE(close, nullptr);
    ASSERT_NE(complete, nullptr);
    // These two checks pin the layout the test depends on: one control above y 240 and one at or
    // below it. If the layout changed, both pointers could take the same branch and the test would
    // no longer cover the flip.
    ASSERT_GT(close->getPosition().y, 240);
    ASSERT_LE(complete->getPosition().y, 240);

    marks()->Serch_UI_Indicator(W::kLayout, W::kClose, -30);
    marks()->Serch_UI_Indicator(W::kLayout, W::kComplete, 0);
    ASSERT_EQ(marks()->getPointers().size(), 2u);
    // Both are borrowed from the manager's list, which Clear_Indicator empties further down. After
    // that call only the controls are looked at, not these pointers.
    CZQBaseSprite* upper = marks()->getPointers()[0].get();
    CZQBaseSprite* lower = marks()->getPointers()[1].get();
    EXPECT_EQ(upper->getParent(), close);
    EXPECT_LT(upper->getScaleY(), 0) << "flipped";
    const engine::Size c = close->getContentSize();
    // The position is in the control's own coordinates. For a control 60 wide and 40 high the
    // flipped pointer sits at x 70, y -20, ten units beyond the right edge.
    EXPECT_FLOAT_EQ(upper->getPosition().x, c.width + 10);
    EXPECT_FLOAT_EQ(upper->getPosition().y, -c.height * 0.5f);
    EXPECT_EQ(lower->getParent(), complete);
    EXPECT_GT(lower->getScaleY(), 0);
    // The unflipped position comes from the pointer's own size and not from the control's. A
    // pointer 50 wide and 80 high would sit at x 15, y 70.
    EXPECT_FLOAT_EQ(lower->getPosition().x, lower->getContentSize().width * 0.5f - 10);
    EXPECT_FLOAT_EQ(lower->getPosition().y, lower->getContentSize().height - 10);

    // A control that does not exist gets nothing; a map touch's clear takes the control ones too.
    marks()->Serch_UI_Indicator(W::kLayout, 999, 0);
    EXPECT_EQ(marks()->getPointers().size(), 2u);
    questsApi().CSNGIndicatorMgr.Clear_Indicator();
    EXPECT_TRUE(marks()->getPointers().empty());
    EXPECT_EQ(pointersOn(close), 0);
    EXPECT_EQ(pointersOn(complete), 0);
}

TEST_F(GuidanceTest, HighlightsShowOnlyOnTheirWindowAndEndWhenItCloses)
{
    // Registered before the window's first opening, which reads its layout by showing and
    // hiding it at once: that hiding keeps the registration. A later one replaces a pending one.
    marks()->setting_UI_OpenEffect(CSNGDaily_GuideWnd::kLayout, {CSNGDaily_GuideWnd::kGo});
    // Index 999 is not in the layout. It is accepted at registration and passed over when the
    // circles are made, which is why two highlights come from three indices.
    marks()->setting_UI_OpenEffect(W::kLayout, {W::kComplete, W::kClose, 999});
    window()->setShow_VillageQuestWnd(true, quest(1, 1));
    frames(1);
    // Another window opening shows nothing.
    marks()->Check_UI_IndicatorEffect(CSNGDaily_GuideWnd::kLayout);
    EXPECT_TRUE(marks()->getHighlights().empty());
    // Its own window: one circle per existing control, pulsing.
    marks()->Check_UI_IndicatorEffect(W::kLayout);
    ASSERT_EQ(marks()->getHighlights().size(), 2u);
    // The circles follow the order of the registered indices, not the order of the controls in the
    // layout, so kComplete comes first.
    EXPECT_EQ(marks()->getHighlights()[0]->getParent(), window()->WndAtIndex(W::kComplete));
    EXPECT_EQ(marks()->getHighlights()[1]->getParent(), window()->WndAtIndex(W::kClose));
    EXPECT_GT(marks()->getHighlights()[0]->numberOfRunningActions(), 0u);
    // A map touch leaves them.
    questsApi().CSNGIndicatorMgr.Clear_Indicator();
    EXPECT_EQ(marks()->getHighlights().size(), 2u);
    // Closing the window ends them and the registration.
    window()->setShow_VillageQuestWnd(false, nullptr);
    EXPECT_TRUE(marks()->getHighlights().empty());
    // Emptying the manager's list is not enough: the circles must also have left the controls, or
    // they would reappear at the window's next opening.
    EXPECT_EQ(pointersOn(window()->WndAtIndex(W::kComplete)), 0);
    EXPECT_TRUE(marks()->getPendingFile().empty());
}

// --- kinds turned into calls ------------------------------------------------------------------

TEST_F(GuidanceTest, QuestKindsTurnIntoTheirCalls)
{
    struct Case {
        const char* what;
        int kind;
        int type, subtype, frame;
        // The exact sequence expected. An empty list means that no call may be recorded, not that
        // the check is skipped.
        std::vector<std::string> calls;
        int hudPointer;            // the HUD control that gets a pointer, 0 none
        std::string pendingFile;   // the highlight registered, empty none
        std::vector<int> pending;
    };
    const std::vector<Case> cases = {
        {.what = "friends", .kind = 36, .type = 0, .subtype = 0, .frame = 0, .calls = {"friends"}, .hudPointer = 7,
         .pendingFile = "", .pending = {}},
        {.what = "shop at the quest item", .kind = 1, .type = 9, .subtype = 4, .frame = 0,
         .calls = {"shop item", "shop flag 0:9/4/0", "shop open"}, .hudPointer = 0, .pendingFile = "", .pending = {}},
        {.what = "mailbox tab 2", .kind = 96, .type = 0, .subtype = 0, .frame = 0, .calls = {"mail tab 2", "mailbox"},
         .hudPointer = 0, .pendingFile = "", .pending = {}},
        {.what = "mailbox highlight", .kind = 39, .type = 0, .subtype = 0, .frame = 0, .calls = {"mailbox"},
         .hudPointer = 0, .pendingFile = "Data/UI/mailbox_new.UI", .pending = {8}},
        {.what = "board", .kind = 84, .type = 0, .subtype = 0, .frame = 0, .calls = {"board tab 2"}, .hudPointer = 0,
         .pendingFile = "", .pending = {}},
        {.what = "experts", .kind = 101, .type = 0, .subtype = 0, .frame = 0, .calls = {"expert guided", "experts"},
         .hudPointer = 45, .pendingFile = "", .pending = {}},
        {.what = "fridge expansion", .kind = 28, .type = 0, .subtype = 0, .frame = 0, .calls = {}, .hudPointer = 0,
         .pendingFile = "Data/UI/Popup_extend02.UI", .pending = {17}},
        {.what = "market of a good of market 2", .kind = 74, .type = 9, .subtype = 5, .frame = 1, .calls = {},
         .hudPointer = 0, .pendingFile = "Data/UI/market.UI", .pending = {196}},
        {.what = "market of a good of market 1: no highlight", .kind = 74, .type = 9, .subtype = 5, .frame = 0,
         .calls = {}, .hudPointer = 0, .pendingFile = "", .pending = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a new manager, because the pending highlight is kept until it is
        // replaced or its window closes. Otherwise the board case would still show the mailbox
        // highlight registered just before it.
        CSNGIndicatorMgr::destroyInstance();
        calls.clear();
        const VQuestData q = questOfKind(c.kind, c.type, c.subtype, c.frame);
        marks()->Create_Quest_Indicator(&q);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(marks()->getPendingFile(), c.pendingFile);
        EXPECT_EQ(marks()->getPendingIndices(), c.pending);
        if (c.hudPointer) {
            EXPECT_EQ(pointersOn(hudControl(c.hudPointer)), 1);
        } else {
            // Pointers elsewhere are allowed when the case names no HUD control. A pointer's
            // parent is the control and the control's parent is its window, so the grandparent
            // tells whether it sits on the HUD.
            for (const auto& p : marks()->getPointers())
                EXPECT_NE(p->getParent()->getParent(), CZQHudInfoLayer::shared());
        }
        // Takes the pointer off its HUD control, so that the count of a later case on the same
        // control starts at zero.
        marks()->Clear_Indicator();
    }
    // The market's guide item is kept even where no highlight is registered.
    CSNGMarket_OrderWnd* market = CSNGMarket_OrderWnd::shared();
    ASSERT_NE(market, nullptr);
    // The item left here is that of the last case run. Both market cases use subtype 5, so the
    // frame of 0 is what shows that the later case replaced the item of frame 1. Reordering the
    // cases would change this expectation.
    ASSERT_NE(market->getGuideItem(), nullptr);
    EXPECT_EQ(market->getGuideItem()->getSubtype(), 5);
    EXPECT_EQ(market->getGuideItem()->getSpriteframe(), 0);
}

TEST_F(GuidanceTest, KindsWithoutGuidanceDoNothing)
{
    // The quest carries type 9, subtype 4 and frame 0, the same item that opens the shop for kind
    // 1 in the test above. The silence is therefore due to the kind and not to an item that cannot
    // be found.
    for (int kind : {0, 20, 21, 25, 49, 53, 71, 89, 118}) {
        SCOPED_TRACE(kind);
        const VQuestData q = questOfKind(kind, 9, 4, 0);
        marks()->Create_Quest_Indicator(&q);
    }
    for (int kind : {8, 0, 22}) {
        SCOPED_TRACE(kind);
        marks()->Create_Daily_Indicator(kind);
    }
    // Checked once after both loops, which is enough for the calls because nothing clears them in
    // between. A failure here does not name the kind, since the traces have ended.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(marks()->getPointers().empty());
    EXPECT_TRUE(marks()->getPendingFile().empty());
}

TEST_F(GuidanceTest, DailyKindsTurnIntoTheirCalls)
{
    // 19: a pointer on the HUD's friends button.
    marks()->Create_Daily_Indicator(19);
    EXPECT_EQ(pointersOn(hudControl(7)), 1);
    // 14: every pet and three pet-menu highlights.
    marks()->Create_Daily_Indicator(14);
    EXPECT_EQ(marks()->getPendingFile(), "Data/UI/Pet_status.UI");
    EXPECT_EQ(marks()->getPendingIndices(), (std::vector<int>{5, 24, 37}));
    // 11 with no pet strong enough: the message, and no new highlight.
    marks()->setting_UI_OpenEffect("", {});
    marks()->Create_Daily_Indicator(11);
    // Nothing was cleared since the start of the test, so the single box also proves that kinds 19
    // and 14 recorded no calls.
    EXPECT_EQ(calls, (std::vector<std::string>{box(2777, 854)}));
    EXPECT_TRUE(marks()->getPendingFile().empty());
}

TEST_F(GuidanceTest, TheUpgradeHelpIsAskedOnlyTheFirstTime)
{
    VAZUpgradeNewWnd* upgrade = VAZUpgradeNewWnd::shared();
    ASSERT_NE(upgrade, nullptr);
    // The test needs the stored setting to be off at the start, because the first run is
    // recognised by that setting alone.
    ASSERT_FALSE(readSetting(settings_keys::kIsShowUpgradeWnd));
    const VQuestData q = questOfKind(112);
    marks()->Create_Quest_Indicator(&q);
    EXPECT_TRUE(upgrade->getShowHelpAtNextOpen());
    EXPECT_TRUE(readSetting(settings_keys::kIsShowUpgradeWnd));
    // The flag is lowered by hand to stand for the window having used it. If the second run raised
    // it again, the stored setting would not be holding the help back.
    upgrade->setShowHelpAtNextOpen(false);
    marks()->Create_Quest_Indicator(&q);
    EXPECT_FALSE(upgrade->getShowHelpAtNextOpen());
}

// --- the guide popup --------------------------------------------------------------------------

TEST_F(GuidanceTest, TheGuidePopupGuidesOnAnyReleaseAndTheBackKey)
{
    CSNGDaily_GuideWnd* popup = CSNGDaily_GuideWnd::shared();
    ASSERT_NE(popup, nullptr);
    VQuestData q = questOfKind(36);
    // A real picture name is needed to get the popup at all; with an empty or three-letter name
    // the quest guides at once and nothing is shown.
    q.ShortCutImage = "shortcut_ta.spr";
    q.GuideTitle = 0;
    q.GuideText = 14022;
    popup->setShow_QuestGuide(true, &q);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->getTitleLabel()->isVisible()) << "GuideTitle 0 shows no title";
    EXPECT_TRUE(popup->getGuideTextLabel()->isVisible());
    EXPECT_TRUE(calls.empty()) << "nothing guides before a release";
    // A release on the picture closes and guides.
    stWndEventPrc e;
    e.index = CSNGDaily_GuideWnd::kImage;
    // The press alone must do nothing. Guidance runs on the release, so the popup is still visible
    // between the two messages.
    e.message = WND_MSG_BEGAN;
    popup->EventPro(e);
    EXPECT_TRUE(popup->isVisible());
    e.message = WND_MSG_ENDED;
    popup->EventPro(e);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"friends"}));

    // The back key closes it and guides as well.
    calls.clear();
    popup->setShow_QuestGuide(true, &q);
    ASSERT_TRUE(popup->isVisible());
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"friends"}));

    // A daily kind 8 has no go button; any release still runs its (empty) guidance.
    calls.clear();
    popup->setShow_DailyGuide(true, 8, 14021, 14022, "");
    EXPECT_FALSE(popup->WndAtIndex(CSNGDaily_GuideWnd::kGo)->isVisible());
    // The event still holds the picture's index and the release message from the first part, so
    // this is a release away from the hidden go button.
    popup->EventPro(e);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GuidanceTest, AQuestWithAShortPictureNameGuidesAtOnce)
{
    CSNGDaily_GuideWnd* popup = CSNGDaily_GuideWnd::shared();
    ASSERT_NE(popup, nullptr);
    // The two names cover lengths 0 and 3. Both skip the popup, so the quest's call is recorded
    // without any release and the popup holds no quest afterwards.
    for (const char* picture : {"", "abc"}) {
        SCOPED_TRACE(picture);
        calls.clear();
        VQuestData q = questOfKind(36);
        q.ShortCutImage = picture;
        popup->setShow_QuestGuide(true, &q);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(popup->getQuest(), nullptr);
        EXPECT_EQ(calls, (std::vector<std::string>{"friends"}));
    }
}

TEST_F(GuidanceTest, MonthlyMissionsCloseTheOpenEventWindowAndSomeOpenTheAvatar)
{
    auto& events = eventsApi();
    int type = 2;
    // The type is captured by reference, so assigning it later changes the reported event without
    // linking again.
    events.CZQMonthEventAdmin.getCurrentEventType.link([&type] { return type; });
    // Both windows report themselves visible throughout. The choice of which one to close can then
    // come only from the event type, not from which window happens to be open.
    events.VAZMonthEventWnd.isVisible.link([] { return true; });
    events.VAZMonthEventType2Wnd.isVisible.link([] { return true; });
    // A bool prints as 1 or 0, so "event 0 tab 0" is a hide with tab 0, and a show would read
    // "event 1".
    events.VAZMonthEventWnd.setShow_MonthlyEvent.link(
        [this](bool show, int tab) { calls.push_back("event " + std::to_string(show) + " tab " + std::to_string(tab)); });
    events.VAZMonthEventType2Wnd.setShow_MonthlyEventType2.link(
        [this](bool show, int tab) { calls.push_back("event2 " + std::to_string(show) + " tab " + std::to_string(tab)); });
    CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    ASSERT_NE(avatar, nullptr);
    // Kind 5: only the type-2 window closes.
    marks()->Create_Monthly_Indicator(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"event2 0 tab 0"}));
    EXPECT_FALSE(avatar->isVisible());
    // Kind 3 of a type-1 event: that window closes and the avatar window opens.
    calls.clear();
    type = 1;
    marks()->Create_Monthly_Indicator(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"event 0 tab 0"}));
    EXPECT_TRUE(avatar->isVisible());
}

TEST_F(GuidanceTest, AMonthlyGuideAfterDailyKindEightKeepsTheGoButtonHidden)
{
    CSNGDaily_GuideWnd* popup = CSNGDaily_GuideWnd::shared();
    ASSERT_NE(popup, nullptr);
    popup->setShow_DailyGuide(true, 8, 14021, 14022, "");
    popup->setShow_DailyGuide(false, 0, 0, 0, "");
    popup->setShow_MonthlyGuide(true, 3588, 3589, "shortcut_ta.spr", 5);
    // Visibility and mode are checked before the button, so a hidden button cannot be explained by
    // a popup that stayed closed or was still in daily mode.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getMode(), CSNGDaily_GuideWnd::kMonthly);
    EXPECT_FALSE(popup->WndAtIndex(CSNGDaily_GuideWnd::kGo)->isVisible());
}

// --- bookmarks of the sample go.csv -----------------------------------------------------------

TEST_F(GuidanceTest, BookmarksGiveTheirTypeIconAndCaption)
{
    struct Case {
        const char* what;
        int index;
        int type;
        // An empty string here does not mean an empty name: it asks for any name containing
        // "_icon.spr", for rows whose icon is derived from an object.
        std::string sprite;  // "<kept>": unchanged
        // A negative frame skips the check, for rows whose frame comes from the object table; row
        // 4 is compared with its table row after the loop.
        int frame;
        int caption;
    };
    // Sample rows: flour 1 none, milk 2 a pet of sub-species 1, sugar 3 type 9, bread 4 its machine
    // (and a second bread row that is not used), iron 7 the truck garage, butter 22 the mailbox.
    const std::vector<Case> cases = {
        {.what = "no row", .index = 1, .type = 0, .sprite = "<kept>", .frame = 0, .caption = 1},
        {.what = "a pet", .index = 2, .type = 1, .sprite = "icon_pet_status.spr", .frame = 1, .caption = 47},
        {.what = "types 9 to 19 lead nowhere", .index = 3, .type = 9, .sprite = "<kept>", .frame = 0, .caption = 1},
        {.what = "the first of two rows", .index = 4, .type = 2, .sprite = "", .frame = -1, .caption = 7035},
        {.what = "the truck", .index = 7, .type = 5, .sprite = "icon_truck.spr", .frame = 0, .caption = 7034},
        {.what = "a map object", .index = 22, .type = 20, .sprite = "", .frame = -1, .caption = 7035},
    };
    CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
    ASSERT_NE(t, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(marks()->getBookMarkType_At_Index(c.index), c.type);
        // The name is an output argument that is left alone when a bookmark has no icon. Seeding
        // it with a marker makes "not written" visible, which an empty string would not.
        std::string sprite = "<kept>";
        marks()->getSpriteName_At_Index(c.index, sprite);
        if (!c.sprite.empty()) {
            EXPECT_EQ(sprite, c.sprite);
        } else {
            EXPECT_NE(sprite.find("_icon.spr"), std::string::npos) << sprite;
        }
        if (c.frame >= 0) {
            EXPECT_EQ(marks()->getSpriteFrame_At_Index(c.index), c.frame);
        }
        EXPECT_EQ(marks()->getIconName_At_Index(c.index), c.caption);
    }
    // The bakery's frame is its row's: bread is made by machine type 29.
    const ObjData* bakery = t->FindObjData_OnlyType(29);
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(marks()->getSpriteFrame_At_Index(4), bakery->getSpriteframe());
}

TEST_F(GuidanceTest, AMachineBookmarkOpensTheShopWhenTheMachineIsNotPlaced)
{
    // No map here: the bakery is not placed, so the shop opens flagged at it (category 2: the
    // exterior list 11).
    auto& shop = shopApi().CSNGShopWnd;
    // Linked only in this test, so mode and tab lines cannot turn up in the call lists of the
    // others.
    shop.setExteriorOrInterior.link([this](int mode) { calls.push_back("mode " + std::to_string(mode)); });
    shop.ShowRadioBtnWnd.link([this](int tab) { calls.push_back("tab " + std::to_string(tab)); });
    marks()->Make_BookMark_At_Index(4);
    // The bakery is flagged as type 29, subtype 1, frame 0 in list 11. The flag comes before the
    // opening, and the mode and tab are set on the open shop. No "shop item" line is expected,
    // unlike for quest kind 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"shop flag 11:29/1/0", "shop open", "mode 7", "tab 69"}));
    // Types 9 to 19 and missing rows do nothing.
    calls.clear();
    marks()->Make_BookMark_At_Index(3);
    marks()->Make_BookMark_At_Index(1);
    EXPECT_TRUE(calls.empty());
}

// --- the to-do list ---------------------------------------------------------------------------

class TodoTest : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        if (HasFatalFailure())
            return;
        map = std::make_unique<CSNGBaseMapMgr>();
        // The map is built from a server reply in the form the game reads: a single 20 x 20 map at
        // index 0. Reading it also makes it the shown map, which the next check confirms.
        ASSERT_TRUE(map->ReadServerScriptInfo(
            "<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"4343\" X=\"0\" Y=\"0\" ObjFile=\"1\" "
            "FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" Width=\"20\" Height=\"20\" Type=\"1\" "
            "Expand=\"2\"/></BaseMap></RSLT>"));
        ASSERT_EQ(CSNGBaseMapMgr::getShown(), map.get());
        objectsOnMap = cafe_layers::of(map->getMapLayer(0), true);
        ASSERT_NE(objectsOnMap, nullptr);
        ASSERT_NE(CSNGTodoListWnd::shared(), nullptr);
    }
    void TearDown() override
    {
        // The map goes first, then the pool is drained so that objects waiting there are released
        // before the base teardown. objectsOnMap is invalid from the first line on.
        map.reset();
        engine::AutoreleasePool::instance().drain();
        GuidanceTest::TearDown();
    }
    // Puts an object on cell 3,3 and returns it, or null when the map refuses it. The id has to be
    // unique on the map, because the new object is found again by that id.
    CSNGCatInnerObj* place(int type, int subtype, uint32_t buildTime, int id)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // new leaves one reference and RefPtr adds its own. Giving back the first leaves RefPtr as
        // the only owner here, so the info is freed on return unless the map has retained it.
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(0);
        info->setMapPos({3, 3});
        info->setBuildTime(buildTime);
        return objectsOnMap->CreateObject(info.get()) ? objectsOnMap->getInnerObj_atId(id) : nullptr;
    }
    std::vector<int> kinds() const
    {
        std::vector<int> out;
        for (const auto& e : CSNGTodoListWnd::shared()->getEntries())
            out.push_back(e->kind);
        return out;
    }
    std::unique_ptr<CSNGBaseMapMgr> map;
    // Borrowed from the map and not owned here; it is valid only as long as map holds its object.
    CSNGCatInnerObjMgr* objectsOnMap = nullptr;
};

TEST_F(TodoTest, PerLevelObjectsAllowOneMoreForEveryLevelStep)
{
    // The player is at level 10.
    struct Case {
        const char* what;
        int reqLevel, addReqLevel, allowed;
    };
    // The count is one plus the whole steps between the required level and level 10. Required
    // level 4 with step 3 gives 6 / 3 + 1 = 3, and step 4 gives 6 / 4 = 1, plus 1 = 2. A step of 0
    // must not be divided by; it counts as 1, giving 6 + 1 = 7.
    const Case cases[] = {
        {.what = "at its own level", .reqLevel = 10, .addReqLevel = 3, .allowed = 1},
        {.what = "six levels above, a step of 3", .reqLevel = 4, .addReqLevel = 3, .allowed = 3},
        {.what = "a step of 4 rounds down", .reqLevel = 4, .addReqLevel = 4, .allowed = 2},
        {.what = "no step: one more per level", .reqLevel = 4, .addReqLevel = 0, .allowed = 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CSNGTodoMgr::allowedCount(39, c.reqLevel, c.addReqLevel), c.allowed);
    }
    // Other objects: one; tables and chairs by the expansion table (none at the first step).
    EXPECT_EQ(CSNGTodoMgr::allowedCount(29, 2, 0), 1);
    EXPECT_EQ(CSNGTodoMgr::allowedCount(10, 1, 0), 0);
    EXPECT_EQ(CSNGTodoMgr::allowedCount(11, 1, 0), 0);
}

TEST_F(TodoTest, TheMagicCafeEntryListsAReadyExchangeEvenAtTheFirstPosition)
{
    // The check returns a position, with -1 for none. Position 0 is a valid result, so a test for
    // nonzero would lose the first entry.
    int ready = -1;
    shopApi().CSNGNewMagicShopWnd.fnMagicCafeCardExchangeItemCheck.link([&ready] { return ready; });
    struct Case {
        const char* what;
        int ready;
        bool listed;
    } cases[] = {{"none ready", -1, false}, {"the first entry", 0, true}, {"the third entry", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready = c.ready;
        CSNGTodoMgr::getInstance()->CheckTodo_MagicCafe();
        const auto& entries = CSNGTodoListWnd::shared()->getEntries();
        // Kind 5 is the magic cafe's entry; its subtype carries the position.
        const auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e->kind == 5; });
        ASSERT_EQ(it != entries.end(), c.listed);
        if (it != entries.end()) {
            EXPECT_EQ((*it)->subtype, c.ready);
        }
    }
}

TEST_F(TodoTest, FacilitiesAreListedToOpenThenToFinishUnderTheClock)
{
    CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
    ObjData* busStop = t->FindObjData(42, 2, 0);
    ASSERT_NE(busStop, nullptr);
    ASSERT_LE(busStop->getReqLevel(), kLevel);
    // Fixes the build duration at 600 seconds in the shared table row, so the cases below do not
    // depend on the sample's own value.
    busStop->setBuildTime(600);
    CSNGCatInnerObj* stop = place(42, 2, 0, -1007);
    ASSERT_NE(stop, nullptr);
    const uint32_t now = 1700000000;
    CZQTimer::getShareLocalizaion()->ServerTime = now;
    auto todo = CSNGTodoMgr::getInstance();
    struct Case {
        const char* what;
        // One field carries three states: 0 is locked, 1 is built, and other values are the time
        // at which building started.
        uint32_t buildTime;
        std::vector<int> listed;
    };
    // The limit is inclusive: 599 elapsed seconds list nothing and exactly 600 list the finish
    // entry. A start ahead of the clock would wrap to a huge elapsed time in unsigned arithmetic,
    // and must not count as finished. The value 1 would also look long overdue if it were read as
    // a start time.
    const Case cases[] = {
        {.what = "locked within level: open", .buildTime = 0, .listed = {12}},
        {.what = "building, 599 of 600 s", .buildTime = now - 599, .listed = {}},
        {.what = "building time over: finish", .buildTime = now - 600, .listed = {14}},
        {.what = "started ahead of the clock", .buildTime = now + 100, .listed = {}},
        {.what = "built", .buildTime = 1, .listed = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stop->getObjInfo()->setBuildTime(c.buildTime);
        // Both kinds are checked in every case, since a check also has to remove its stale entry.
        // The open entry of the first case must be gone in the second, which expects an empty
        // list.
        todo->Check_Todo_List(false, 12);
        todo->Check_Todo_List(false, 14);
        EXPECT_EQ(kinds(), c.listed);
    }
    // A facility entry's go scrolls to the object.
    stop->getObjInfo()->setBuildTime(0);
    todo->Check_Todo_List(false, 12);
    ASSERT_EQ(kinds(), (std::vector<int>{12}));
    CSNGTodoListWnd* w = CSNGTodoListWnd::shared();
    w->setShow_TodoListWnd(true);
    frames(2);
    std::vector<std::string> moved;
    // No world view here: the scroll is seen as the list closing after the go (and no crash).
    ASSERT_NE(w->getList(), nullptr);
    CSNGTodoListItemWnd* row = nullptr;
    // Slots may be of another type or hold no entry, so both are tested before use. Only one entry
    // is listed at this point, so the row found is the facility's.
    for (CZQBaseSpriteWnd* slot : w->getList()->getSlots())
        if (auto* r = dynamic_cast<CSNGTodoListItemWnd*>(slot); r && r->getEntry())
            row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getEntry()->kind, 12);
    EXPECT_EQ(labelOf(row, CSNGTodoListItemWnd::kText), CSNGTodoListItemWnd::entryText(*row->getEntry()));
    EXPECT_FALSE(labelOf(row, CSNGTodoListItemWnd::kText).empty());
    stWndEventPrc e;
    e.index = CSNGTodoListItemWnd::kGo;
    e.message = WND_MSG_ENDED;
    row->EventPro(e);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TodoTest, EntriesAreReplacedInPlaceAndTheListToggles)
{
    CSNGTodoListWnd* w = CSNGTodoListWnd::shared();
    w->insert_TodoData(3, 0, 0, 1, "landmarkbuff_icon.spr");
    w->insert_TodoData(7, 0, 0, 1, "btn_interior_f.spr");
    // The third argument becomes the subtype, here 2. Inserting kind 3 again overwrites its data
    // but keeps its place ahead of kind 7, as the kind alone identifies an entry.
    w->insert_TodoData(3, 1, 2, 3, "other.spr");
    ASSERT_EQ(kinds(), (std::vector<int>{3, 7}));
    EXPECT_EQ(w->getEntries()[0]->subtype, 2);
    EXPECT_EQ(w->getEntries()[0]->sprite, "other.spr");
    // Deleting a kind that is not listed must leave the list as it is.
    w->Delete_TodoData(11);
    EXPECT_EQ(kinds(), (std::vector<int>{3, 7}));
    w->Delete_TodoData(3);
    EXPECT_EQ(kinds(), (std::vector<int>{7}));
    w->Delete_TodoData(7);

    // An empty list opens with its notice; the HUD's new-task mark goes; a second run closes.
    if (engine::Node* mark = hudControl(125))
        mark->setVisible(true);
    CSNGTodoMgr::getInstance()->Check_Todo_List(true, 0);
    ASSERT_TRUE(w->isVisible());
    // Compared with the list's own state instead of true, so the check holds whether or not the
    // full run added entries.
    EXPECT_EQ(w->WndAtIndex(CSNGTodoListWnd::kEmpty)->isVisible(), w->getEntries().empty());
    if (engine::Node* mark = hudControl(125)) {
        EXPECT_FALSE(mark->isVisible());
    }
    CSNGTodoMgr::getInstance()->Check_Todo_List(true, 0);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace questtest
