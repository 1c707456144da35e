// What an avatar shows and does each frame: the name, the title badge, the speech balloons, the
// visitor's reward balloon, the end of a visit and the minute's stamina top-up.
#include "AvatarFixture.h"

#include <optional>
#include <utility>

#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"

using namespace avatartest;

namespace {

using AvatarDisplay = AvatarTest;

// The flag is captured by value because the link outlives this call; calling it again replaces the
// answer.
void onFriendMap(bool on) { appApi().CZQGameLayer.getisFriendMap.link([on] { return on; }); }

// ---- name ----

TEST_F(AvatarDisplay, TheNameLabelIsMadeOnceAndFollowsTheFavourToggleOnAFriendsMap)
{
    CZQAvata* a = avatar(kDressed, AVATA_FRIEND);
    a->setName("Jun", false);
    engine::LabelTTF* label = a->getNameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Jun");
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 230, 0}));
    EXPECT_EQ(label->getPosition(), (engine::Point{0, 178}));
    EXPECT_EQ(label->getZOrder(), 1000);
    // setName fills the label when it makes it and leaves an existing one alone, so a later name
    // has to come through changeName.
    a->setName("Other", false);
    EXPECT_EQ(a->getNameLabel(), label);
    EXPECT_EQ(label->getString(), "Jun");
    a->changeName("Kim", false, 0);
    EXPECT_EQ(label->getString(), "Kim");

    onFriendMap(true);
    bool toggle = false;
    // The link reads the local by reference, so flipping it changes the next answer without
    // linking again.
    appApi().CZQGameLayer.getFavorToggle.link([&toggle] { return toggle; });
    // On a friend's map a request to show the name is honoured while the favour toggle is on; a
    // request to hide it needs no toggle.
    a->setNameVisible(true);
    EXPECT_FALSE(label->isVisible());
    toggle = true;
    a->setNameVisible(true);
    EXPECT_TRUE(label->isVisible());
    a->setNameVisible(false);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(AvatarDisplay, TheOwnAvatarTakesTheRecordsNameOnItsTick)
{
    CZQAvata* own = avatar(kDressed, AVATA_MINE);
    CZQAvata* visitor = avatar(kDressed, AVATA_RANDOM_FRIEND);
    // A visitor's tick has to be started by hand. It runs here so that its missing label comes
    // from the avatar's type and not from an idle avatar.
    visitor->fnRandomFriendTickPlay();
    // Creating the avatar does not make the label; the name is fetched by the tick that follows.
    EXPECT_EQ(own->getNameLabel(), nullptr);
    frames(1);
    ASSERT_NE(own->getNameLabel(), nullptr);
    EXPECT_EQ(own->getNameLabel()->getString(), "Mina");
    EXPECT_EQ(visitor->getNameLabel(), nullptr);

    // Nothing ticks before the loading chain has ended.
    CZQAvata* early = avatar(kDressed, AVATA_MINE);
    // The avatar is already ticking, so this flag alone must hold the name back. Until loading has
    // ended the record's name may not be used.
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    frames(2);
    EXPECT_EQ(early->getNameLabel(), nullptr);
}

TEST_F(AvatarDisplay, TheOwnAvatarNeverShowsTheUserKeyItsNameStillEquals)
{
    // A cafe whose name was never chosen still carries the device's user key as its name.
    appApi().CZQGameLayer.getUKey.link([] { return std::string("Mina"); });
    CZQAvata* own = avatar(kDressed, AVATA_MINE);
    CZQAvata* friendAvatar = avatar(kDressed, AVATA_FRIEND);
    frames(1);
    ASSERT_NE(own->getNameLabel(), nullptr);
    // The label is still made and merely left empty, so a name chosen later has a label to go
    // into.
    EXPECT_EQ(own->getNameLabel()->getString(), "");
    // Another person's name is shown even when it happens to equal the key.
    friendAvatar->setName("Mina", false);
    ASSERT_NE(friendAvatar->getNameLabel(), nullptr);
    EXPECT_EQ(friendAvatar->getNameLabel()->getString(), "Mina");
    // A chosen name shows, and going back to the key hides it again.
    own->changeName("Mochi", false, 0);
    EXPECT_EQ(own->getNameLabel()->getString(), "Mochi");
    own->changeName("Mina", false, 0);
    EXPECT_EQ(own->getNameLabel()->getString(), "");
    // The key is unlinked so that it does not hide the same name in a later test.
    appApi().CZQGameLayer.getUKey.unlink();
}

// ---- title badge ----

TEST_F(AvatarDisplay, TheTitleBadgeShowsTheTitlesIconAndGrade)
{
    // Titles 1 and 2 of the sample table, and two of a private one: the icon of sort index 253
    // lies in the second sheet, and title 8 shows grade 2.
    const std::string header =
        "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Type,Link_Buff_Count_1,"
        "Link_Buff_Count_2,Link_Buff_Count_3,Favor_Buff_Type,Favor_Buff_Give_Count,Favor_Buff_Recive_Count,"
        "ExplainIndex_1,ExplainIndex_2,ExplainIndex_3,HaveExplainIndex,TitleNameIndex,TargetIndex,TitleGrade,"
        "TitleGradeTextIndex\n";
    writeResource("Data/TitleData.csv",
                  enciphered(header + "1,3,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,0,80301\n"
                                      "7,253,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,1,80301\n"
                                      "8,2,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,2,80301\n"));
    // The title manager keeps the table it has read, so it is destroyed to make its next use load
    // the file just written.
    CSNGTitleMgr::destroyInstance();

    struct Case {
        const char* name;
        int title;
        const char* iconScript;
        unsigned iconFrame;
        unsigned gradeFrame;
    };
    // In the first sheet the frame is the sort index less 1: sort index 3 gives frame 2 and sort
    // index 2 gives frame 1. Sort index 253 is past that sheet and comes out as frame 1 of the
    // second. The grade frame is the TitleGrade column as it stands.
    for (const Case& c : {Case{"first sheet", 1, "avata_title_icon.spr", 2, 0},
                          Case{"second sheet", 7, "avata_title_icon_b.spr", 1, 1},
                          Case{"grade 2", 8, "avata_title_icon.spr", 1, 2}}) {
        SCOPED_TRACE(c.name);
        // The badge takes the title from the record when setAvataTitle is called, so the record
        // has to be set first.
        record->setTitleIndex(c.title);
        CZQAvata* a = avatar(kDressed);
        a->setAvataTitle(false, false, 0);
        ASSERT_NE(a->getTitleBackground(), nullptr);
        ASSERT_NE(a->getTitleIcon(), nullptr);
        ASSERT_NE(a->getTitleFrame(), nullptr);
        ASSERT_NE(a->getTitleLabel(), nullptr);
        EXPECT_EQ(a->getTitleIcon()->getSpriteInfo()->scriptName, c.iconScript);
        EXPECT_EQ(a->getTitleIcon()->getCurFrame(), c.iconFrame);
        EXPECT_EQ(a->getTitleFrame()->getCurFrame(), c.gradeFrame);
        EXPECT_EQ(a->getTitleBackground()->getPosition(), (engine::Point{0, 257}));
        EXPECT_EQ(a->getTitleIcon()->getPosition(), (engine::Point{0, 265}));
        EXPECT_EQ(a->getTitleFrame()->getPosition(), (engine::Point{0, 255}));
        EXPECT_EQ(a->getTitleLabel()->getPosition(), (engine::Point{0, 219}));
        EXPECT_TRUE(a->getTitleIcon()->isVisible());

        // A second call updates the same decorations.
        CZQBaseSprite* background = a->getTitleBackground();
        a->setAvataTitle(false, false, 0);
        EXPECT_EQ(a->getTitleBackground(), background);
    }

    // The icon moves between sheets when the title does.
    record->setTitleIndex(1);
    CZQAvata* a = avatar(kDressed);
    a->setAvataTitle(false, false, 0);
    // Sort index 3 and sort index 253 lie in different scripts, so setting another frame is not
    // enough here: the icon has to change its script and still hang on the avatar afterwards.
    record->setTitleIndex(7);
    a->setAvataTitle(false, false, 0);
    EXPECT_EQ(a->getTitleIcon()->getSpriteInfo()->scriptName, "avata_title_icon_b.spr");
    EXPECT_EQ(a->getTitleIcon()->getParent(), a);
}

TEST_F(AvatarDisplay, TheTitleBadgeHidesForNoTitleTheHideFlagAndTheBusHelper)
{
    struct Case {
        const char* name;
        int title;
        bool hide;
        uint8_t type;
        bool shown;
    };
    for (const Case& c : {Case{"a title", 2, false, AVATA_MINE, true}, Case{"no title", 0, false, AVATA_MINE, false},
                          Case{"hide flag", 2, true, AVATA_MINE, false},
                          Case{"bus helper", 2, false, AVATA_BUS_HELP, false}}) {
        SCOPED_TRACE(c.name);
        record->setTitleIndex(2);
        CZQAvata* a = avatar(kDressed, c.type);
        // Showing the badge first makes the second call hide decorations that exist, which is
        // harder than not making them at all.
        a->setAvataTitle(false, false, 0);  // made and shown where it may show
        record->setTitleIndex(c.title);
        a->setAvataTitle(false, c.hide, 0);
        // A decoration that was never made counts as hidden, since the bus helper may have none;
        // where the badge should show, a missing one fails.
        for (engine::Node* part : std::initializer_list<engine::Node*>{a->getTitleBackground(), a->getTitleIcon(),
                                                                        a->getTitleFrame(), a->getTitleLabel()})
            EXPECT_TRUE(part ? part->isVisible() == c.shown : !c.shown);
    }
}

TEST_F(AvatarDisplay, OnAFriendsMapTheBadgeIsTheFriendsUnlessTheOwnIsAsked)
{
    onFriendMap(true);
    // The two titles have different sort indices, so the icon's frame tells whose title was read:
    // the friend's 5 gives frame 4 and the player's 3 gives frame 2.
    record->setTitleIndex(1);
    auto* info = new FriendInfo();
    info->setFriendTitleIndex(7);
    engine::RefPtr<CSNGFriend> visited(CSNGFriend::Create(info));
    appApi().CZQGameLayer.getFriend.link([&visited]() -> engine::Node* { return visited.get(); });
    writeResource("Data/TitleData.csv",
                  enciphered("TitleIndex,SortIndex,TitleGrade,TitleGradeTextIndex\n1,3,0,80301\n7,5,1,80302\n"));
    CSNGTitleMgr::destroyInstance();

    CZQAvata* a = avatar(kDressed, AVATA_FRIEND);
    a->setAvataTitle(false, false, 0);
    ASSERT_NE(a->getTitleIcon(), nullptr);
    EXPECT_EQ(a->getTitleIcon()->getCurFrame(), 4u) << "the friend's title 7";
    // The first argument asks for the player's own title even on a friend's map, and the badge
    // already made for the friend is updated.
    a->setAvataTitle(true, false, 0);
    EXPECT_EQ(a->getTitleIcon()->getCurFrame(), 2u) << "the player's title 1";
}

// ---- speech balloons ----

TEST_F(AvatarDisplay, SpeechBalloonsShowOnlyOnAFriendsMapAboveLevelFiveAndOneAtATime)
{
    struct Case {
        const char* name;
        bool friendMap;
        int level;
        bool shown;
    };
    // Each refused case breaks one condition: level 10 fails because of the map alone, and level 5
    // on the right map shows that the level must be above 5.
    for (const Case& c : {Case{"friend map, level 6", true, 6, true}, Case{"own map", false, 10, false},
                          Case{"level 5", true, 5, false}}) {
        SCOPED_TRACE(c.name);
        onFriendMap(c.friendMap);
        record->setLevel(static_cast<uint16_t>(c.level));
        CZQAvata* a = avatar(kDressed, AVATA_FRIEND);
        a->setBalloon(true, 3, "hello");
        EXPECT_EQ(a->getBalloon() != nullptr, c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(a->getBalloon()->getPosition(), (engine::Point{0, 190}));
        ASSERT_NE(a->getBalloonLabel(), nullptr);
        EXPECT_EQ(a->getBalloonLabel()->getString(), "hello");
        EXPECT_FLOAT_EQ(a->getBalloonTime(), 3);
        engine::Sprite* first = a->getBalloon();
        // A second call while a balloon is up is dropped as a whole: the sprite stays, and so does
        // its text.
        a->setBalloon(false, 3, "again");
        EXPECT_EQ(a->getBalloon(), first) << "one balloon at a time";
        EXPECT_EQ(a->getBalloonLabel()->getString(), "hello");
    }

    // The small one sits lower.
    onFriendMap(true);
    record->setLevel(6);
    CZQAvata* small = avatar(kDressed, AVATA_FRIEND);
    // The first argument picks the balloon's size: true places it at y 190, false at 180.
    small->setBalloon(false, 3, "hi");
    ASSERT_NE(small->getBalloon(), nullptr);
    EXPECT_EQ(small->getBalloon()->getPosition(), (engine::Point{0, 180}));
}

TEST_F(AvatarDisplay, ABalloonGoesWhenItsTimeIsUp)
{
    onFriendMap(true);
    CZQAvata* a = avatar(kDressed, AVATA_FRIEND);
    // The balloon's time runs down on the avatar's tick, which a friend's avatar does not start by
    // itself here.
    a->fnRandomFriendTickPlay();
    a->setBalloon(true, 0.5f, "bye");
    ASSERT_NE(a->getBalloon(), nullptr);
    // A frame is 0.025 s, so 10 of them stay below the 0.5 s the balloon was given and the 22
    // after the next call pass it.
    frames(10);  // 0.25 s
    EXPECT_NE(a->getBalloon(), nullptr);
    frames(12);  // 0.55 s
    EXPECT_EQ(a->getBalloon(), nullptr);
    // The label must be forgotten together with the balloon; a pointer kept past this would lead
    // to a node that is gone.
    EXPECT_EQ(a->getBalloonLabel(), nullptr);
    // A new balloon may come now, and goes by itself too.
    a->setBalloon(false, 0.2f, "again");
    ASSERT_NE(a->getBalloon(), nullptr);
    // Twelve frames make 0.3 s against the 0.2 s asked for, so the second balloon runs on its own
    // time and not on what the first one left.
    frames(12);
    EXPECT_EQ(a->getBalloon(), nullptr);
}

TEST_F(AvatarDisplay, ALastingBalloonHidesOnAnEmptyLine)
{
    // No friend's map and no level is set up here: the lasting balloon does not depend on the two
    // conditions that setBalloon has.
    CZQAvata* a = avatar(kDressed);
    a->setBalloon_continue(0, "");
    EXPECT_EQ(a->getBalloon(), nullptr);
    a->setBalloon_continue(0, "first");
    ASSERT_NE(a->getBalloon(), nullptr);
    EXPECT_EQ(a->getBalloon()->getZOrder(), 100000);
    EXPECT_EQ(a->getBalloonLabel()->getString(), "first");
    EXPECT_FLOAT_EQ(a->getBalloonTime(), 0);
    engine::Sprite* balloon = a->getBalloon();
    // Unlike setBalloon, this call puts a new line into the balloon that is already up.
    a->setBalloon_continue(0, "second");
    EXPECT_EQ(a->getBalloon(), balloon);
    EXPECT_EQ(a->getBalloonLabel()->getString(), "second");
    a->setBalloon_continue(0, "");
    // An empty line hides the balloon but keeps it for the next line; removing it takes
    // fnRemoveBalloon. With no balloon yet, as at the start, an empty line makes none.
    EXPECT_FALSE(balloon->isVisible());
    a->fnRemoveBalloon();
    EXPECT_EQ(a->getBalloon(), nullptr);
}

// ---- reward balloon ----

TEST_F(AvatarDisplay, TheRewardBalloonShowsAKnownItemOnly)
{
    CZQAvata* a = avatar(kDressed, AVATA_RANDOM_FRIEND);
    a->fnBalloonSetting(9, 4, 1);
    CZQBaseSprite* balloon = a->getRewardBalloon();
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(a->getRewardIcon(), nullptr);
    // The icon hangs on the balloon and not on the avatar, so it moves and goes with it.
    EXPECT_EQ(a->getRewardIcon()->getParent(), balloon);
    EXPECT_EQ(a->getRewardIcon()->getCurFrame(), 1u);
    EXPECT_EQ(balloon->getPosition(), (engine::Point{10, 180}));
    EXPECT_FLOAT_EQ(balloon->getScaleX(), 1.5f);
    EXPECT_FALSE(a->getBalloonAction());

    // Setting again replaces it; an unknown item leaves none.
    a->fnBalloonSetting(9, 1, 0);
    EXPECT_NE(a->getRewardBalloon(), nullptr);
    EXPECT_EQ(balloon->getParent(), nullptr);
    // The old balloon is taken down before the new item is known to exist, so an unknown one
    // leaves the avatar with neither balloon nor icon.
    a->fnBalloonSetting(9, 99, 0);
    EXPECT_EQ(a->getRewardBalloon(), nullptr);
    EXPECT_EQ(a->getRewardIcon(), nullptr);
}

TEST_F(AvatarDisplay, TheRewardPlaysOutAndTheHelperLeaves)
{
    CZQAvata* a = avatar(kDressed, AVATA_BUS_HELP);
    a->fnBalloonSetting(9, 1, 0);
    a->fnBalloonAction();
    EXPECT_TRUE(a->getBalloonAction());
    ASSERT_NE(a->getCompleteEffect(), nullptr);
    // The balloon turns invisible at once but stays in place, because the icon that is still
    // flying belongs to it.
    EXPECT_EQ(a->getRewardBalloon()->getOpacity(), 0);
    // 20 frames are 0.5 s, and with the next 40 the total is 1.5 s, just past the 1.4 s that the
    // icon and the effect take one after the other. The helper must not leave before that.
    frames(20);  // 0.5 s: the icon still flies
    EXPECT_TRUE(a->getBalloonAction());
    EXPECT_NE(a->getStateId(), FSA_OUT_BUS_ORDER_HELP);
    frames(40);  // 1.5 s: the icon's 1 s and the effect's 0.4 s are over
    EXPECT_FALSE(a->getBalloonAction());
    EXPECT_EQ(a->getStateId(), FSA_OUT_BUS_ORDER_HELP);
    EXPECT_NE(a->getCompleteEffect(), nullptr) << "the effect plays once more";
    // One more second lets the repeated effect finish and remove itself; the avatar has changed
    // its state by then.
    frames(40);
    EXPECT_EQ(a->getCompleteEffect(), nullptr) << "and takes itself down";
}

TEST_F(AvatarDisplay, ARewardTakenDownMidwayEndsNothing)
{
    CZQAvata* a = avatar(kDressed, AVATA_BUS_HELP);
    a->fnBalloonSetting(9, 1, 0);
    a->fnBalloonAction();
    // A quarter of a second in, the icon is still flying, so both removals hit a reward that is
    // under way.
    frames(10);
    a->fnBalloonDestroy();
    a->fnRandomFriendCompleteEffectDestroy();
    EXPECT_EQ(a->getRewardBalloon(), nullptr);
    EXPECT_EQ(a->getRewardIcon(), nullptr);
    EXPECT_EQ(a->getCompleteEffect(), nullptr);
    // Two seconds are longer than the whole reward takes, so an end step that survived the removal
    // would have sent the helper away by now.
    frames(80);
    EXPECT_EQ(a->getStateId(), FSA_STANDBY) << "no end ran for the removed balloon";
    EXPECT_EQ(a->getCompleteEffect(), nullptr);
}

// ---- the end of a visit ----

struct VisitLinks {
    // These record what the avatar tells the windows at the end of a visit, so the tests can check
    // both that a call came and how often.
    int friendChecks = 0;
    int lakeChecks = 0;
    std::vector<std::pair<uint32_t, int64_t>> friendTimers;
    std::vector<int64_t> busTimers;
    std::vector<bool> busShows;
    int busCleared = 0;

    // The lambdas hold this object's address, so it must stay alive and in place until the links
    // are dropped; the tests unwire them before it leaves its scope.
    void link()
    {
        auto& social = socialApi();
        // Both windows report that they are open, so the time left has a window to go to.
        social.VAZRandomFriendWnd.isVisible.link([]() -> std::optional<bool> { return true; });
        social.VAZRandomFriendWnd.fnSettingTimer.link(
            [this](uint32_t id, int64_t left) { friendTimers.emplace_back(id, left); });
        social.VAZRandomFriendWnd.fnRandomFriendCheck.link([this](uint32_t) { ++friendChecks; });
        hudApi().CSNGPopUp_Lake.fnRandomFriendCheck.link([this](uint32_t) { ++lakeChecks; });
        social.VAZBusOrderHelpFriendWnd.isVisible.link([]() -> std::optional<bool> { return true; });
        social.VAZBusOrderHelpFriendWnd.fnSettingTimer.link([this](int64_t left) { busTimers.push_back(left); });
        social.VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow.link([this](bool show) { busShows.push_back(show); });
        social.CZQFavorInfoAdmin.fnClearBusOrderHelpFriend.link([this] { ++busCleared; });
    }
};

TEST_F(AvatarDisplay, ARandomFriendLeavesOnceItsTimeHasPassed)
{
    struct Case {
        const char* name;
        uint32_t changeTimer;
        bool leaves;
    };
    // The visitor leaves when the time left is below zero: a second ago gives -1 and it goes,
    // while exactly now gives 0 and it stays.
    for (const Case& c : {Case{"a second ago", kNow - 1, true}, Case{"an hour ahead", kNow + 3600, false},
                          Case{"now", kNow, false}}) {
        SCOPED_TRACE(c.name);
        VisitLinks links;
        links.link();
        CZQAvata* a = avatar(kDressed, AVATA_RANDOM_FRIEND);
        a->setRandomFriendCafeID(77);
        a->setChangeTimer(c.changeTimer);
        a->fnRandomFriendTickPlay();
        frames(1);
        ASSERT_FALSE(links.friendTimers.empty());
        // The first report is compared because later ticks add more. The timer is widened to a
        // signed 64-bit number before the subtraction, so a time that has passed comes out as -1
        // and cannot wrap round to a huge value.
        EXPECT_EQ(links.friendTimers.front(),
                  (std::pair<uint32_t, int64_t>{77, static_cast<int64_t>(c.changeTimer) - kNow}));
        EXPECT_EQ(links.friendChecks, c.leaves ? 1 : 0);
        EXPECT_EQ(links.lakeChecks, c.leaves ? 1 : 0);
        // Leaving clears the cafe and the timer, so the following ticks find no visit that could
        // end a second time.
        EXPECT_EQ(a->getRandomFriendCafeID(), c.leaves ? 0u : 77u);
        EXPECT_EQ(a->getChangeTimer(), c.leaves ? 0u : c.changeTimer);
        if (c.leaves) {
            EXPECT_EQ(a->getStateId(), FSA_OUT_LANDMARK);
        }
        // Three further ticks would raise the counts again if the visit were ended on each of
        // them.
        frames(3);
        EXPECT_EQ(links.friendChecks, c.leaves ? 1 : 0) << "it leaves once";
        // The tick is stopped and the links are dropped before the locals they point to go out of
        // scope at the end of this pass.
        a->unscheduleAllSelectors();
        unwireSubsystems();
        // unwireSubsystems also takes away the fixture's own link to the user, which the next case
        // needs again.
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
    }
}

TEST_F(AvatarDisplay, ABusHelperLeavesOnceItsTimeHasPassed)
{
    struct Case {
        const char* name;
        uint32_t changeTimer;
        bool leaves;
    };
    // The times left are -5 and 600. The helper that is due must close its window and be cleared
    // from the favour data, and the other one must do neither.
    for (const Case& c : {Case{"passed", kNow - 5, true}, Case{"ahead", kNow + 600, false}}) {
        SCOPED_TRACE(c.name);
        VisitLinks links;
        links.link();
        CZQAvata* a = avatar(kDressed, AVATA_BUS_HELP);
        a->setChangeTimer(c.changeTimer);
        a->fnRandomFriendTickPlay();
        // Three ticks instead of one, so that the single false and the single clearing also prove
        // that the helper leaves once.
        frames(3);
        ASSERT_FALSE(links.busTimers.empty());
        EXPECT_EQ(links.busTimers.front(), static_cast<int64_t>(c.changeTimer) - kNow);
        EXPECT_EQ(links.busShows, c.leaves ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(links.busCleared, c.leaves ? 1 : 0);
        EXPECT_EQ(a->getChangeTimer(), c.leaves ? 0u : c.changeTimer);
        a->unscheduleAllSelectors();
        unwireSubsystems();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
    }
}

// ---- stamina ----

TEST_F(AvatarDisplay, AMinutesStaminaTopUpFillsToTheMaximum)
{
    // A new manager: level 1, no stat points, so the stamina's maximum is 48 and 5 come a minute.
    record->setLevel(1);
    record->setUserHealthStat(0);
    record->setUserHealthLevel(0);
    record->setAddChargeHp(5);
    CZQAvata* own = avatar(kDressed, AVATA_MINE);
    // The guest manager is made to answer with the same avatar on which the test later looks for
    // the pop.
    guestsApi().CZQGuestMgr.getAvata.link([own]() -> engine::Node* { return own; });
    const int max = user->getUserHpMax();
    ASSERT_EQ(max, 48);
    int pushes = 0;
    appApi().CZQGameLayer.fnAvataHPPushRegist.link([&pushes] { ++pushes; });

    struct Case {
        const char* name;
        int hp;
        int32_t since;  // seconds since the last top-up
        int after;
        int added;
        bool ran;       // the stamina clock moved on
    };
    // The maximum is 48 and a top-up brings 5. From 46 the gain is cut to 2, from 38 it is the
    // full 5, giving 43, and at 48 nothing is gained although the clock still moves on. At 59
    // seconds the minute is not full, so even the clock stays.
    for (const Case& c : {Case{"two short of max", max - 2, 60, max, 2, true},
                          Case{"ten short", max - 10, 60, max - 5, 5, true},
                          Case{"at max", max, 60, max, 0, true},
                          Case{"within the minute", max - 10, 59, max - 10, 0, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one avatar, so a pop left from the case before would be taken for a new
        // one.
        own->removeChildByTag(20200, true);
        pushes = 0;
        record->setUserHp(static_cast<int16_t>(c.hp));
        record->setHpTime(static_cast<int32_t>(kNow) - c.since);
        // Starting from 3 shows that the log adds up: a gain of 2 must make 5 and not replace the
        // number.
        CZQOrvaneLog::instance().setAvataHPRegen(3);
        frames(1);
        EXPECT_EQ(record->getUserHp(), c.after);
        EXPECT_EQ(CZQOrvaneLog::instance().getAvataHPRegen(), 3 + c.added);
        // The clock is set to now even when the stamina was full, so time spent at the maximum is
        // not saved up for later.
        EXPECT_EQ(record->getHpTime(), c.ran ? static_cast<int32_t>(kNow) : static_cast<int32_t>(kNow) - c.since);
        // The push is registered again when stamina was really gained, not each time the minute is
        // over.
        EXPECT_EQ(pushes, c.added > 0 ? 1 : 0);
        engine::Node* pop = own->getChildByTag(20200);
        EXPECT_EQ(pop != nullptr, c.added > 0);
        if (pop) {
            std::string shown;
            for (engine::Node* child : pop->getChildren())
                if (auto* number = dynamic_cast<engine::LabelAtlas*>(child))
                    shown = number->getString();
            // The log and the record take the real gain, but the pop shows what a minute brings:
            // with two short of the maximum it still reads +5.
            EXPECT_EQ(shown, "+5") << "the pop shows the full amount";
        }
        // The clock now stands at the present, so a second tick must add nothing.
        frames(1);
        EXPECT_EQ(record->getUserHp(), c.after) << "once a minute";
    }
}

TEST_F(AvatarDisplay, TheSharedStaminaClockTopsUpOnceForManyAvatars)
{
    record->setLevel(1);
    record->setUserHealthStat(0);
    record->setAddChargeHp(1);
    CZQAvata* own = avatar(kDressed, AVATA_MINE);
    CZQAvata* visitor = avatar(kDressed, AVATA_RANDOM_FRIEND);
    // With its tick started the visitor runs beside the own avatar, which gives the top-up two
    // chances in one frame.
    visitor->fnRandomFriendTickPlay();
    guestsApi().CZQGuestMgr.getAvata.link([own]() -> engine::Node* { return own; });
    record->setUserHp(10);
    // Two full minutes have gone by, yet one point is added and not two: 10 becomes 11. The first
    // top-up moves the shared clock to now, so neither the second avatar nor the older minute adds
    // another.
    record->setHpTime(static_cast<int32_t>(kNow) - 120);
    frames(1);
    EXPECT_EQ(record->getUserHp(), 11);
    // A stamina time ahead of the clock is no minute gone.
    record->setHpTime(static_cast<int32_t>(kNow) + 1000);
    frames(1);
    EXPECT_EQ(record->getUserHp(), 11);
}

} // namespace
