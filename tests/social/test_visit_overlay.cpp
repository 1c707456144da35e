// The overlay of a visited cafe: whose cafe, the arrows to the neighbouring friends, the friend
// request, today's favours, the time to midnight and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/CSNGFriendvisit.h"
#include "social/CZQFavorInfoAdmin.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The player's own cafe; it comes back as the sender in the friend request ("1001,2000") and as
// the cafe whose favours are read on the way home.
constexpr long kCafe = 1001;
constexpr uint32_t kNow = 1700000000;
using V = CSNGFriendvisit;

// Logs a player in with three friends, a fixed clock and recording hooks, so a test only has to
// call visit() and then read the overlay's widgets by index.
class VisitOverlayTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // rest would run on a game that was not set up.
        if (HasFatalFailure())
            return;
        // The favour admin is shared between tests; dropping it here and in TearDown keeps one
        // test's favours out of the next.
        CZQFavorInfoAdmin::destroyShared();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        makeGameWindows();
        ASSERT_NE(overlay(), nullptr);
        if (CZQBaseSpriteWnd* hud = ctrl->getWnd(WndSlot::HudInfoLayer))
            hud->setVisible(true);
        // The backdrop the skipped loading chain would have taken down covers the screen.
        if (CZQBaseSpriteWnd* backdrop = ctrl->getWnd(WndSlot::MessageBG))
            backdrop->setVisible(false);
        // Jun, Hana and Mo: the arrows wrap around this list.
        ASSERT_TRUE(friends()->ReadSeverScriptInfo(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><Friend>"
            "<FI CID=\"1002\" FT=\"1\" CL=\"9\" FN=\"SnVu\"/><FI CID=\"1003\" FT=\"1\" CL=\"4\" FN=\"SGFuYQ==\"/>"
            "<FI CID=\"1004\" FT=\"1\" CL=\"6\" FN=\"TW8=\"/></Friend></RSLT>"));
        CZQTimer* clock = CZQTimer::getShareLocalizaion();
        clock->ServerTime = kNow;
        clock->setMidNightTime(3600);
        // Both hooks read tutorialQuest when they are called, so a test can change the quest
        // halfway; 0 stands for no current quest.
        questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([this](int) { return tutorialQuest != 0; });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return tutorialQuest; });
        // The three hooks write to one list, so a test sees how many calls came and with which
        // value, but not which manager got them.
        cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor.link([this](bool on) { marks.push_back(on); });
        outsideApi().CSNGCatOutObjMgr.fnVisitFriendMapGetFavor.link([this](bool on) { marks.push_back(on); });
        petsApi().CZQPetMgr.fnVisitFriendMapGetFavor.link([this](bool on) { marks.push_back(on); });
    }
    void TearDown() override
    {
        CZQFavorInfoAdmin::destroyShared();
        // Lets go of the player before the base fixture takes the game down.
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }

    static V* overlay() { return V::shared(); }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    UserData* record() const { return user->getUserData(); }
    // Name and level are passed both in the record and as arguments, and both must agree. One
    // frame runs before the caller looks at the widgets.
    void visit(long cafe, const std::string& name, int level)
    {
        FriendInfo info;
        info.setCafeId(static_cast<int32_t>(cafe));
        info.setName(name);
        info.setLevel(level);
        overlay()->setFriendInfo(&info, name, level, "");
        frames(1);
    }
    // A missing widget or one that is not a label gives "<no label>", so a comparison fails with a
    // readable text instead of a null access.
    std::string labelText(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(overlay()->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    // A missing widget counts as hidden, so a false result does not tell the two apart.
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = overlay()->WndAtIndex(index);
        return w && w->isVisible();
    }
    // 0 means no friend, or a friend without a record; no cafe in these tests has that id.
    static int idOf(const CSNGFriend* f) { return f && f->getFriendInfo() ? f->getFriendInfo()->getCafeId() : 0; }

    engine::RefPtr<CSNGUser> user;
    int tutorialQuest = 0;
    std::vector<bool> marks;
};

TEST_F(VisitOverlayTest, AFriendsCafeShowsWhoseItIsBothArrowsWrappedAndTheShop)
{
    visit(1002, "Jun", 9);
    ASSERT_TRUE(overlay()->isVisible());
    EXPECT_EQ(labelText(V::kName), "Jun");
    // Jun is the first of three: the arrow back wraps to the last.
    EXPECT_EQ(idOf(overlay()->getBeforeFriend()), 1004);
    EXPECT_EQ(idOf(overlay()->getAfterFriend()), 1003);
    EXPECT_TRUE(shown(V::kPrevious));
    EXPECT_TRUE(shown(V::kNext));
    EXPECT_EQ(labelText(V::kPreviousName), "Mo");
    EXPECT_EQ(labelText(V::kNextName2), "Hana");
    EXPECT_TRUE(shown(V::kShop));
    EXPECT_FALSE(shown(V::kAddFriend));
    EXPECT_TRUE(shown(V::kPortraitFrame));
    EXPECT_FALSE(shown(V::kPicture));

    // A tap on the next arrow visits Hana.
    std::vector<long> visits;
    // Records the move instead of following it; comparing the whole list also proves that one tap
    // asks for exactly one move.
    socialApi().CSNGNewFriendWnd.MoveFriendMap.link([&visits](long cafe) { visits.push_back(cafe); });
    tapControl(overlay(), V::kNext);
    EXPECT_EQ(visits, (std::vector<long>{1003}));
}

TEST_F(VisitOverlayTest, WhatTheOverlayOffersByTheVisitedCafe)
{
    // Cafe 2001 differs from the stranger 2000 only by this entry in the list of requests already
    // made.
    friends()->fnFriendReqAdd_Array(2001);
    struct Case {
        const char* what;
        long cafe;
        bool addFriend, shop, npcPicture;
    } cases[] = {
        {.what = "the NPC friend", .cafe = 1, .addFriend = false, .shop = false, .npcPicture = true},
        {.what = "a stranger", .cafe = 2000, .addFriend = true, .shop = false, .npcPicture = false},
        {.what = "a cafe already asked", .cafe = 2001, .addFriend = false, .shop = false, .npcPicture = false},
        {.what = "a friend", .cafe = 1003, .addFriend = false, .shop = true, .npcPicture = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both neighbours first, so a row does not start with those of the row before.
        overlay()->setBeforeAfterFriend(nullptr, nullptr);
        visit(c.cafe, "Someone", 3);
        ASSERT_TRUE(overlay()->isVisible());
        EXPECT_EQ(shown(V::kAddFriend), c.addFriend);
        EXPECT_EQ(shown(V::kShop), c.shop);
        EXPECT_EQ(shown(V::kPicture), c.npcPicture);
        EXPECT_EQ(shown(V::kPortraitFrame), !c.npcPicture);
    }
    // A cafe outside the friend list keeps what the loader set: none here.
    overlay()->setBeforeAfterFriend(nullptr, nullptr);
    visit(2000, "Someone", 3);
    EXPECT_FALSE(shown(V::kPrevious));
    EXPECT_FALSE(shown(V::kNext));

    // No name or no level: the overlay hides.
    visit(1002, "", 9);
    EXPECT_FALSE(overlay()->isVisible());
    visit(1002, "Jun", 0);
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(VisitOverlayTest, TheClockLineCountsDownToMidnightInHoursMinutesOrSeconds)
{
    visit(1002, "Jun", 9);
    // 3659 s is one hour and 59 s: no full minute is left over, so it reads "1 h 0 min" and the
    // seconds are dropped. 61 s is 60 + 1, and 59 s stays below a minute.
    struct Case {
        int seconds;
        const char* time;
    } cases[] = {{3659, "1 h 0 min"}, {61, "1 min 1 s"}, {59, "59 s left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CZQTimer::getShareLocalizaion()->setMidNightTime(c.seconds);
        // The tick refreshes the line but takes nothing off the count: the expected texts are for
        // the full value just set.
        overlay()->tick(1.0f);
        EXPECT_EQ(labelText(V::kMidnight), text(V::kTextMidnight) + "\n" + c.time);
        EXPECT_EQ(labelText(V::kMidnight2), labelText(V::kMidnight));
    }
    EXPECT_EQ(labelText(V::kLandmarkCount), "0/10");
}

TEST_F(VisitOverlayTest, TodaysFavourCountIsZeroWhenTheLastFavourWasYesterday)
{
    // The stored count stays 7 for both rows. Only the time of the last favour changes, so the 0
    // must come from comparing days, not from the record.
    record()->setFavoerCount(7);
    struct Case {
        const char* what;
        uint32_t lastFavour;
        const char* shows;
    } cases[] = {{"today", kNow - 10, "7/100"}, {"yesterday", kNow - 86400, "0/100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setLastFavorTime(c.lastFavour);
        visit(1002, "Jun", 9);
        EXPECT_EQ(labelText(V::kFavourCount), c.shows);
    }
}

TEST_F(VisitOverlayTest, HomeReloadsTheOwnFavoursAndClearsTheMarksButNotDuringTheFourTutorialSteps)
{
    layer->setisFriendMap(true);
    visit(1002, "Jun", 9);
    // A refused tap changes nothing, so the same open overlay serves all four steps.
    for (int quest : {35, 36, 37, 43}) {
        SCOPED_TRACE(quest);
        tutorialQuest = quest;
        tapControl(overlay(), V::kBackHome);
        EXPECT_TRUE(server.requestsFor("friend/get_favors").empty());
        EXPECT_TRUE(overlay()->isVisible());
    }
    // An index outside the four steps lets the tap through.
    tutorialQuest = 12;
    tapControl(overlay(), V::kBackHome);
    const auto reads = server.requestsFor("friend/get_favors");
    // Requests add up over the test, so exactly one also confirms that none of the four earlier
    // taps sent a late one.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].P, "1001");
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(overlay()->getBeforeFriend(), nullptr);
    // One false for each hook linked in SetUp; a call made by the visit or by a refused tap would
    // make the list longer.
    EXPECT_EQ(marks, (std::vector<bool>{false, false, false}));
}

TEST_F(VisitOverlayTest, AFriendRequestHidesTheButtonOnYesAndOnTheTwoRefusalsItNames)
{
    // The local server needs this cafe on file, because the request is looked up in its state
    // below.
    server.seedCafe(2000);
    visit(2000, "Stranger", 3);
    ASSERT_TRUE(shown(V::kAddFriend));
    tapControl(overlay(), V::kAddFriend);
    ASSERT_TRUE(answered("friend/reqeust_friend"));
    EXPECT_EQ(server.requestsFor("friend/reqeust_friend")[0].P, "1001,2000");
    EXPECT_FALSE(shown(V::kAddFriend));
    EXPECT_TRUE(friends()->isReqFriend(2000));
    const auto state = server.cafeState(2000);
    ASSERT_TRUE(state.has_value());
    ASSERT_FALSE(state->requestsReceived.empty());
    // The request is filed with the cafe that was asked and carries the id of the one asking.
    EXPECT_EQ(state->requestsReceived.back().number("CID"), 1001);

    // Results -2 and -3 each bring a box with their own text and take the button away; -5 brings
    // no box and leaves the button for another try.
    struct Case {
        int result;
        int body;  // 0: no box
        bool stillShown;
    } cases[] = {{-2, 263, false}, {-3, 264, false}, {-5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        answerWith("friend/reqeust_friend", c.result);
        visit(2002, "Other", 3);
        // The same cafe is visited in each row, so this also shows that a refusal does not mark it
        // as already asked.
        ASSERT_TRUE(shown(V::kAddFriend));
        // The server keeps counting over the rows: the first one starts at 1 because of the
        // request above and so waits for the second.
        const std::size_t before = server.requestsFor("friend/reqeust_friend").size();
        tapControl(overlay(), V::kAddFriend);
        ASSERT_TRUE(answered("friend/reqeust_friend", before + 1));
        EXPECT_EQ(shown(V::kAddFriend), c.stillShown);
        if (c.body != 0) {
            EXPECT_TRUE(boxShows(text(c.body)));
            // Closes the box, or it would still be open in the last row, which expects none.
            answerBox(true);
        } else {
            EXPECT_FALSE(box()->isVisible());
        }
    }
}

TEST_F(VisitOverlayTest, NoFriendRequestGoesOutAtNinetyNineFriends)
{
    // Sets only the total; the list itself still holds three friends, so the limit is checked
    // against this number.
    friends()->setTotalFriends(99);
    visit(2000, "Stranger", 3);
    tapControl(overlay(), V::kAddFriend);
    // Gives a request a few frames to go out before the test concludes that there was none.
    frames(5);
    EXPECT_TRUE(server.requestsFor("friend/reqeust_friend").empty());
    EXPECT_TRUE(boxShows(text(264)));
}

TEST_F(VisitOverlayTest, ADoneFavourFliesItsExperienceAndStampsOutWhileTheStampsAreCounted)
{
    visit(1002, "Jun", 9);
    ASSERT_NE(overlay()->getBackHomeBtn(), nullptr);
    // The effect sprites are read through the sprite registry.
    engine::RefPtr<CZQLoadingSpriteMemMgr> sprites(new CZQLoadingSpriteMemMgr());
    // Gives up the reference that came with new, so the RefPtr alone keeps the sprite manager
    // alive until the test ends.
    sprites->release();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    // Before the answer: 100 experience and 4 stamps.
    layer->setBeforeServerExp(100);
    // Set once for all rows, so every gain is measured from 100 and 4, whatever the row before
    // reached.
    layer->setBeforFavorStamp(4);
    // Gains are differences: 130 - 100 shows "+30" and 6 - 4 shows "+2". No gain in experience
    // shows no sign, while 4 - 4 stamps still shows "+1". At 100 favours the stamp sign is left
    // out although the total rose by 2.
    struct Case {
        const char* what;
        uint32_t exp;
        int stamps;
        int favoursToday;
        // Listed in text order, as the signs found are sorted before comparing: "+2" comes before
        // "+30".
        std::vector<std::string> signs;
    } cases[] = {
        {"30 experience, 2 stamps", 130, 6, 12, {"+2", "+30"}},
        {"no experience", 100, 6, 12, {"+2"}},
        {"no new stamp still shows one", 130, 4, 12, {"+1", "+30"}},
        {"the hundredth favour of the day", 130, 6, 100, {"+30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks a copy of the child list, since removing a node changes the list itself. Without
        // this, signs of the row before would be counted again.
        for (engine::Node* node : std::vector<engine::Node*>(ctrl->getChildren().begin(), ctrl->getChildren().end()))
            if (node->getTag() == CZQEffectAction::kEffectTag)
                node->removeFromParentAndCleanup(true);
        // Reset so that the check at the end of the row proves this answer set it.
        layer->setisPresent(false);
        // The new experience is read from the record; the answer below carries only the stamp
        // total.
        record()->setREXP(c.exp);
        record()->setFavoerCount(static_cast<uint8_t>(c.favoursToday));
        const std::string answer = "<RSLT Result=\"1\" timestamp=\"1700000000\"><Stamp CNT=\"" + std::to_string(c.stamps) +
                                   "\"/><ME P=\"0\"/></RSLT>";
        // Returns the new stamp total from the answer, not the gain: 6 in the first row, not 2.
        EXPECT_EQ(CZQFavorInfoAdmin::getShareLocalizaion()->fnDo_favor_sys_obj_FromServer_XML(answer.c_str()), c.stamps);
        std::vector<std::string> signs;
        // The amounts sit two levels down, as label children of the nodes with the effect tag;
        // effects without such a label add nothing.
        for (engine::Node* node : ctrl->getChildren())
            if (node->getTag() == CZQEffectAction::kEffectTag)
                for (engine::Node* child : node->getChildren())
                    if (auto* amount = dynamic_cast<engine::LabelAtlas*>(child))
                        signs.push_back(amount->getString());
        std::sort(signs.begin(), signs.end());
        EXPECT_EQ(signs, c.signs);
        EXPECT_TRUE(layer->getisPresent());
    }
}

} // namespace
