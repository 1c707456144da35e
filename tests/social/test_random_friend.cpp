// The random friend's popup against the local game server: what it shows of a visitor's order,
// delivering it (order/complete_friend_order) or opening the shortage popup, asking the visitor
// for friendship, and the time-left label.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "guests/CZQAvata.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpRequest.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "social/VAZRandomFriendWnd.h"
#include "social/VisitorTimer.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// Drives the random friend's popup through its links and its buttons, and checks labels, requests,
// storage and gold. The fixture logs a level 10 player in with 100 gold, saves one visit and ties
// it to an avatar by cafe number. Tests then put flour in storage with own, open the popup with
// show and tap a control. Requests are read back from the local server, while friendship pushes
// and shortage popups are caught in two vectors. Storage must be filled before show where the
// owned label matters.
constexpr long kCafe = 1001;
constexpr int kVisitor = 5001;
using P = VAZRandomFriendWnd;

// A visitor as the guest manager saves it: level 12, wanting 4 flour (type 9, subtype 1, frame 0).
std::string storedVisit(int cafe, long long end, const std::string& name)
{
    // The fields are joined by "^": the cafe comes first, the order's type, subtype, frame and
    // count (9, 1, 0, 4) stand just before the end time, and the name closes the record.
    return std::to_string(cafe) + "^12^1^20^21^22^23^24^25^26^2^1^1^1^1^1^1^0^9^1^0^4^" + std::to_string(end) + "^" +
           name;
}

// A language text with its "%d" conversions replaced by the numbers, in order.
std::string formatted(int textId, std::initializer_list<int> numbers)
{
    std::string out = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(textId);
    std::size_t from = 0;
    for (int n : numbers) {
        const std::size_t at = out.find("%d", from);
        // A text with fewer conversions than numbers gets a visible suffix, so the comparison
        // fails with a readable reason instead of passing on a half-filled text.
        if (at == std::string::npos)
            return out + " <too few %d>";
        out.replace(at, 2, std::to_string(n));
        // The search resumes behind the digits just written, so the second number goes to the
        // second "%d" and an inserted number is not scanned again.
        from = at + std::to_string(n).size();
    }
    return out;
}

// Shared setting for the popup tests. It owns the object table, the player and the visitor's
// avatar, and records what the popup hands to the two linked functions.
class RandomFriendTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // rest would run on a half-made login.
        if (HasFatalFailure())
            return;
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        // The storage manager is reached through a static accessor and can outlive a test.
        // Dropping it here and in TearDown keeps flour from one test out of the next one's counts.
        CSNGStorageMgr::deleteDelivery();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10, .gold = 100});
        makeGameWindows();
        ASSERT_NE(popup(), nullptr);
        // The visit ends one hour after the test clock's kNow. Its cafe number must equal the one
        // set on the avatar below, as that number links the two.
        ASSERT_TRUE(friends()->fnRandomFriendSaveFile(storedVisit(kVisitor, logintest::kNow + 3600, "Mina").c_str()));
        avatar = engine::RefPtr<CZQAvata>(new CZQAvata());
        avatar->release(); // the new object's own reference: the fixture's pointer holds it
        avatar->setRandomFriendCafeID(kVisitor);
        appApi().CZQGameLayer.fnGetRID.link([this](unsigned cafe, int kind, int textId) {
            pushes.emplace_back(static_cast<int>(cafe), kind, textId);
        });
        // Takes the place of the shortage popup: no window opens, and the item, the count and the
        // node are kept for comparison.
        hudApi().CSNGPopUp_Lake.fnRandomFriendOrderlake.link(
            [this](ObjData* item, int need, engine::Node* who) { shortages.emplace_back(item, need, who); });
        // The windows' first reads are answered before the popup's requests meet the gate.
        handedBack();
    }
    // The avatar and the player are let go before the base fixture takes its parts down. The
    // object table goes last, after the storage that was given its items.
    void TearDown() override
    {
        avatar = engine::RefPtr<CZQAvata>();
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
    }

    static P* popup() { return P::shared(); }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    static ObjData* flour()
    {
        return CZQObjectData::_sm_SharedGameObjData ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 1, 0) : nullptr;
    }
    // Adds to what is stored and does not set it, so a second call without deleteDelivery in
    // between would sum the counts. The ASSERT ends only this helper, not the calling test.
    void own(int count)
    {
        ASSERT_NE(flour(), nullptr);
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(flour(), count, false);
    }
    // Shown, and its opening over before a finger meets it.
    void show()
    {
        socialApi().VAZRandomFriendWnd.fnRandomFriendShow(true, avatar.get());
        frames(30);
    }
    // A missing label gives a text that no expectation uses, so the test reports a mismatch and
    // does not follow a null pointer.
    std::string labelOf(int index) const
    {
        CZQLabelTTFWnd* l = popup()->label(index);
        return l ? l->getString() : std::string("<no label>");
    }
    // The colour sits on the label's child with tag 0, not on the label window. The fallback of 1,
    // 2, 3 cannot pass for the red of a shortage.
    engine::Color3B colourOf(int index) const
    {
        CZQLabelTTFWnd* l = popup()->label(index);
        engine::Node* text = l ? l->getChildByTag(0) : nullptr;
        return text ? text->getColor() : engine::Color3B{1, 2, 3};
    }

    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CZQAvata> avatar;
    std::vector<std::tuple<int, int, int>> pushes;
    std::vector<std::tuple<ObjData*, int, engine::Node*>> shortages;
};

// --- the numbers -------------------------------------------------------------------------------

TEST(RandomFriendGold, AThirdOfTheItemsGoldRoundedHalfAwayFromZeroAtLeastOnePerItem)
{
    struct Case {
        int rowGold, count;
        int64_t gold;
    };
    // Each item earns 0.3 of its row gold, rounded before the count is applied. For 7 gold and 10
    // items that is 2.1, rounded to 2, times 10 = 20; rounding the total would give 21. Zero gold
    // still earns 1 through the lower bound.
    const Case cases[] = {
        {.rowGold = 2, .count = 1, .gold = 1},   // 0.6
        {.rowGold = 0, .count = 1, .gold = 1},   // never below 1 an item
        {.rowGold = 7, .count = 10, .gold = 20}, // 2.1 an item
        {.rowGold = 5, .count = 1, .gold = 2},   // 1.5, the half goes up
        {.rowGold = 20, .count = 4, .gold = 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowGold);
        EXPECT_EQ(P::rewardGold(c.rowGold, c.count), c.gold);
    }
}

// --- showing -----------------------------------------------------------------------------------

TEST_F(RandomFriendTest, TheVisitorsOrderShowsWithTheOwnedCountRedOnlyBelowTheWantedCount)
{
    struct Case {
        int owned;
        bool red;
    };
    // 3 and 4 lie on either side of the wanted 4, so the pair shows that an exact match is no
    // longer red.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.owned);
        // Storage is emptied for each case; otherwise the second pass would own 3 + 4 = 7.
        CSNGStorageMgr::deleteDelivery();
        own(c.owned);
        show();
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(labelOf(P::kName), "Mina");
        EXPECT_EQ(labelOf(P::kLevel), "12");
        EXPECT_EQ(labelOf(P::kWanted), "4");
        EXPECT_EQ(labelOf(P::kOwned), std::to_string(c.owned));
        EXPECT_EQ(labelOf(P::kFive), "5");
        // Flour's gold is 20: 6 an item.
        EXPECT_EQ(labelOf(P::kGold), "24");
        // The normal colour is read from the label's own layout record, so a change of layout data
        // does not break the test.
        const stWndInfo* layout = popup()->label(P::kOwned)->getWindInfo();
        const engine::Color3B expected =
            c.red ? engine::Color3B{255, 0, 0} : engine::Color3B{layout->ColorR, layout->ColorG, layout->ColorB};
        EXPECT_EQ(colourOf(P::kOwned), expected);
        popup()->fnRandomFriendShow(false, nullptr);
    }
}

TEST_F(RandomFriendTest, TheTimerLabelTakesTheLargestUnitsWithTextFifty)
{
    show();
    struct Case {
        int64_t seconds;
        std::string time;
    };
    // Two units are shown and the smaller rest is dropped: 90061 s is 86400 + 3600 + 60 + 1, shown
    // as 1 day and 1 hour. Below a minute only the seconds remain, with a text that takes one
    // number.
    const Case cases[] = {
        {90061, formatted(3, {1, 1})}, // 1 d 1 h 1 min 1 s
        {3661, formatted(4, {1, 1})},
        {61, formatted(5, {1, 1})},
        {59, formatted(6, {59})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        popup()->fnSettingTimer(kVisitor, c.seconds);
        EXPECT_EQ(labelOf(P::kTimer), text(50) + " : " + c.time);
    }
    // Another visitor's time leaves the label alone.
    popup()->fnSettingTimer(kVisitor + 1, 61);
    EXPECT_EQ(labelOf(P::kTimer), text(50) + " : " + formatted(6, {59}));
    // Farsi swaps both orders.
    EXPECT_EQ(visitortimer::timerText(2 * 86400 + 3 * 3600, true), formatted(3, {3, 2}) + " : " + text(50));
}

TEST_F(RandomFriendTest, TheVisitorLeavingClosesThePopupOnlyForItsOwnCafe)
{
    show();
    socialApi().VAZRandomFriendWnd.fnRandomFriendCheck(kVisitor + 1);
    EXPECT_TRUE(popup()->isVisible());
    // The same call with the next cafe number left the popup open, so the number is what decides
    // here.
    socialApi().VAZRandomFriendWnd.fnRandomFriendCheck(kVisitor);
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(RandomFriendTest, ASecondShowKeepsOneTitleBadgeNodePerLayer)
{
    show();
    show();
    CZQBaseSpriteWnd* badge = popup()->WndAtIndex(P::kBadge);
    ASSERT_NE(badge, nullptr);
    // The badge's four layers have z-orders 777 to 780. Exactly one child in each proves that the
    // second show reused or replaced the nodes and did not stack another set.
    for (int z = 777; z <= 780; ++z) {
        int count = 0;
        for (engine::Node* child : badge->getChildren())
            count += child->getZOrder() == z ? 1 : 0;
        EXPECT_EQ(count, 1) << "badge layer " << z;
    }
}

// --- delivering --------------------------------------------------------------------------------

TEST_F(RandomFriendTest, DeliveringWithExactlyTheWantedCountSendsItAndThePlayerGainsTheGold)
{
    own(4);
    show();
    tapControl(popup(), P::kDeliver);
    ASSERT_TRUE(answered("order/complete_friend_order"));
    // The fields are the player's cafe, then the item's type, subtype and frame, then the count.
    // They match the 9, 1, 0 and 4 of the stored visit.
    EXPECT_EQ(fields("order/complete_friend_order"), (std::vector<std::string>{"1001", "9", "1", "0", "4"}));
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(shortages.empty());
    ASSERT_NE(user->getUserData(), nullptr);
    // 100 gold from the login plus 4 flour at 6 each gives 124. The check comes after the answer
    // because a refused delivery leaves the gold as it was.
    EXPECT_EQ(user->getUserData()->getRealGold(), 124u);
    EXPECT_EQ(avatar->getRewardRandomFriendGold(), 24);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(flour()), 0);
}

TEST_F(RandomFriendTest, DeliveringTooFewOpensTheShortagePopupAndSendsNothing)
{
    own(3);
    show();
    tapControl(popup(), P::kDeliver);
    // Gives a wrongly sent request a few frames to reach the server; checking at once could miss
    // it.
    frames(5);
    EXPECT_TRUE(server.requestsFor("order/complete_friend_order").empty());
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(std::get<0>(shortages[0]), flour());
    // The shortage popup gets the full wanted count of 4, not the single flour that is missing.
    EXPECT_EQ(std::get<1>(shortages[0]), 4);
    EXPECT_EQ(std::get<2>(shortages[0]), avatar.get());
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(RandomFriendTest, ARefusedDeliveryKeepsTheStorageAndTheGold)
{
    own(4);
    show();
    answerWith("order/complete_friend_order", -1);
    tapControl(popup(), P::kDeliver);
    ASSERT_TRUE(answered("order/complete_friend_order"));
    EXPECT_EQ(user->getUserData()->getRealGold(), 100u);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(flour()), 4);
    EXPECT_EQ(avatar->getRewardRandomFriendGold(), 0);
}

TEST_F(RandomFriendTest, ALostOrRefusedDeliveryChangesNothingAndTheNextDeliveryGoesThrough)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {.what = "lost", .fail = [this] { server.setFault("order/complete_friend_order", testserver::Fault::closedWithoutAnswer()); }},
        {.what = "Result 0", .fail = [this] { answerWith("order/complete_friend_order", 0); }},
        {.what = "Result -1", .fail = [this] { answerWith("order/complete_friend_order", -1); }},
    };
    // Stored once for the whole test: the three failures must leave these 4 in place, or the last
    // delivery would have too few to send.
    own(4);
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fail();
        show();
        tapControl(popup(), P::kDeliver);
        // The expected number of requests grows with each pass, so an earlier request cannot
        // satisfy the wait. A lost request counts too, since it reached the server.
        ASSERT_TRUE(answered("order/complete_friend_order", ++sent));
        EXPECT_EQ(user->getUserData()->getRealGold(), 100u);
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(flour()), 4);
        EXPECT_EQ(avatar->getRewardRandomFriendGold(), 0);
        // Faults and prepared answers stay in force until cleared. Left in place, they would spoil
        // the next case and the successful delivery at the end.
        server.clearFaults();
        server.clearAnswers();
    }
    show();
    tapControl(popup(), P::kDeliver);
    ASSERT_TRUE(answered("order/complete_friend_order", sent + 1));
    EXPECT_EQ(user->getUserData()->getRealGold(), 124u);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(flour()), 0);
    EXPECT_EQ(avatar->getRewardRandomFriendGold(), 24);
}

// --- friendship --------------------------------------------------------------------------------

TEST_F(RandomFriendTest, AFollowedVisitorOr99FriendsSendNoRequest)
{
    struct Case {
        const char* what;
        void (*prepare)(CSNGFriendMgr&);
        bool greyed;
    };
    // Only the followed visitor greys the button. With 99 friends it stays enabled, and the
    // request is held back when create_friend runs.
    const Case cases[] = {
        {.what = "followed",
         .prepare =
             [](CSNGFriendMgr& m) {
                 auto* record = new FriendInfo();
                 record->setCafeId(kVisitor);
                 engine::RefArray<CSNGFriend> follow;
                 follow.push_back(CSNGFriend::Create(record));
                 m.setFriendFollowList(follow);
             },
         .greyed = true},
        {.what = "99 friends", .prepare = [](CSNGFriendMgr& m) { m.setTotalFriends(99); }, .greyed = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(*friends());
        show();
        EXPECT_EQ(!popup()->WndAtIndex(P::kFriendship)->getIsEnable(), c.greyed);
        // Called directly because a greyed button may not pass a tap on; this way the check inside
        // create_friend is what gets tested.
        popup()->create_friend();
        frames(5);
        EXPECT_TRUE(server.requestsFor("friend/reqeust_friend").empty());
        // Undoes both preparations. A follow list left over from the first case would stop the
        // request in the second and hide a missing check for 99 friends.
        friends()->setFriendFollowList({});
        friends()->setTotalFriends(0);
    }
}

TEST_F(RandomFriendTest, AnAcceptedRequestGreysTheButtonAndARefusalShowsItsBox)
{
    show();
    answerWith("friend/reqeust_friend", -2);
    tapControl(popup(), P::kFriendship);
    ASSERT_TRUE(answered("friend/reqeust_friend"));
    EXPECT_EQ(fields("friend/reqeust_friend"), (std::vector<std::string>{"1001", "5001"}));
    EXPECT_TRUE(boxShows(text(248)));
    EXPECT_TRUE(boxShows(text(8)));
    EXPECT_TRUE(pushes.empty());
    // After a refusal the button stays enabled, so the player can ask again, as the second half
    // does.
    EXPECT_TRUE(popup()->WndAtIndex(P::kFriendship)->getIsEnable());
    answerBox(true);

    answerWith("friend/reqeust_friend", 1);
    popup()->create_friend();
    ASSERT_TRUE(answered("friend/reqeust_friend", 2));
    // The refusal left the list empty, so this single entry comes from the accepted request: the
    // visitor's cafe, kind 20 and text 9161.
    EXPECT_EQ(pushes, (std::vector<std::tuple<int, int, int>>{{kVisitor, 20, 9161}}));
    EXPECT_TRUE(friends()->isReqFriend(kVisitor));
    EXPECT_FALSE(popup()->WndAtIndex(P::kFriendship)->getIsEnable());
}

} // namespace
