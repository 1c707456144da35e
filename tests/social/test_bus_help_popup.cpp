// The popup of a friend asking for help with a tourist-bus order: what it shows of the help record
// (open, completed or run out), the help, decline, visit and close buttons, the time-left label, the
// kept title badge and the portrait.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/LoginFixture.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CSNGPopUp_Lake.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "social/VAZBusOrderHelpFriendWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The player's own cafe. The help command carries it as its first field, and a record whose
// requester equals it must not lead to a request for the order.
constexpr long kCafe = 1001;
constexpr int32_t kFriend = 7007;
constexpr uint32_t kNow = static_cast<uint32_t>(logintest::kNow);
// Goods row 1 of the sample object table: flour, 20 gold.
constexpr int32_t kFlour = 1;
// Avatar states as the avatars number them.
constexpr int kLeaving = 15;
using P = VAZBusOrderHelpFriendWnd;
// The first command reads the friend's order and the second sends the help. The third is watched
// just to prove that no help in these tests goes out as a ribbon help.
constexpr const char* kOrder = "order/get_bus_order_for_help";
constexpr const char* kHelp = "order/help_bus_order";
constexpr const char* kHelpRibbon = "order/help_bus_order_with_ribbon";

// A language text with its "%d" conversions replaced by the numbers, in order.
std::string formatted(int textId, std::initializer_list<int> numbers)
{
    std::string out = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(textId);
    std::size_t from = 0;
    // The search resumes behind the digits just put in, so an earlier number is not scanned again.
    // With "%d:%d" and {1, 12} the first pass gives "1:%d" and from = 1, the second finds the next
    // mark at 2 and gives "1:12".
    for (int n : numbers) {
        const std::size_t at = out.find("%d", from);
        // A text with too few marks comes back with a tail that no label shows, so the comparison
        // fails with a readable message. Calling replace at npos would throw instead.
        if (at == std::string::npos)
            return out + " <too few %d>";
        out.replace(at, 2, std::to_string(n));
        from = at + std::to_string(n).size();
    }
    return out;
}

// The language text with its one "%s" replaced by the name.
std::string named(int textId, const std::string& name)
{
    std::string out = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(textId);
    // The first "%s" is the one replaced. A text without it gets a marked tail, for the same
    // reason as in formatted().
    const std::size_t at = out.find("%s");
    return at == std::string::npos ? out + " <no %s>" : out.replace(at, 2, name);
}

// Sets up a player with an empty storage, one friend's open order in the shared record and the
// help avatar among the guests. A test changes the record, the storage or the clock, calls fill()
// and then reads the labels and buttons or taps them. The popup, the storage and the favour
// manager are shared objects, so what a test leaves in them has to be cleared around it.
class BusHelpPopupTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so its failure has to be
        // checked here before the rest builds on it.
        if (HasFatalFailure())
            return;
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        // Storage, favour manager and the stored help record can outlive a test. They are emptied
        // before the player starts, so no goods or requester from an earlier test are met here.
        CSNGStorageMgr::deleteDelivery();
        CZQFavorInfoAdmin::destroyShared();
        writeSetting(settings_keys::kFriendBusOrderHelp, std::string());
        user = playAs({.cafe = kCafe, .account = 5001, .level = 30, .gold = 100});
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        makeGameWindows();
        ASSERT_NE(popup(), nullptr);
        // The friend asks for 4 flour until seven hours from now.
        tagFRIENDBUSHELPINFO& r = record();
        r.requester = kFriend;
        r.orderItem = kFlour;
        r.neededCount = 4;
        r.experience = 35;
        r.gold = 140;
        r.slot = 3;
        // The stay and the help run out at different times: the friend stays 1800 seconds, half an
        // hour, while the help is open for 25200 seconds, 7 * 3600. The tests of a run-out order
        // move the help deadline and leave the stay alone.
        r.stayEnd = static_cast<int32_t>(kNow + 1800);
        r.helpDeadline = static_cast<int32_t>(kNow + 25200);
        r.friendLevel = 31;
        r.titleIndex = 0;
        // Looks for the parts 20 to 26, in that order. The first is 5, the value the portrait test
        // later expects on part 20, so keep it different from the avatar's first look.
        r.looks = {5, 3, 2, 2, 2, 2, 4};
        r.name = "Pim";
        guests = engine::RefPtr<CZQGuestMgr>(new CZQGuestMgr());
        guests->release(); // the new object's own reference: the fixture's pointer holds it
        guests->Create(CZQGuestMgr::kGuestData);
        // The record is complete before the avatar is made, because the portrait test expects this
        // avatar to wear the record's looks.
        guests->fnBusOrderHelpAvataFriendCreate();
        ASSERT_NE(helper(), nullptr);
        handedBack();
    }
    void TearDown() override
    {
        // The guests and the user are let go before the base fixture ends. The object table goes
        // last, after the storage, which was filled by means of its rows.
        guests = engine::RefPtr<CZQGuestMgr>();
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
        CZQFavorInfoAdmin::destroyShared();
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
    }

    static P* popup() { return P::shared(); }
    static tagFRIENDBUSHELPINFO& record()
    {
        // Gives a reference into the manager's optional record and creates an empty one first if
        // there is none. The reference must not be kept across destroyShared(), which ends the
        // object it points into.
        auto& r = CZQFavorInfoAdmin::getShareLocalizaion()->busHelpRecord();
        if (!r)
            r = tagFRIENDBUSHELPINFO{};
        return *r;
    }
    CZQAvata* helper() const { return guests->getBusOrderHelpFriendAvata(); }
    static CSNGPopUp_Lake* shortage() { return CSNGPopUp_Lake::shared(); }
    // The friend's bus as the server gives it: slot 3 asks for `count` flour, the others are filled.
    void answerOrder(int count)
    {
        std::string order = "<BusOrder restart_time=\"" + std::to_string(kNow - 100) + "\"";
        for (int n = 1; n <= 12; ++n) {
            const std::string k = std::to_string(n);
            // Slot 3 is the slot the fixture's record names. With count 6 it reads cnt_3="6"
            // compl_3="0", while the other eleven ask for 1 and are complete, so a popup reading
            // the wrong slot would show 1 instead of 6.
            order += n == 3 ? " idx_3=\"1\" exp_3=\"35\" gold_3=\"140\" cnt_3=\"" + std::to_string(count) +
                                  "\" compl_3=\"0\""
                            : " idx_" + k + "=\"2\" exp_" + k + "=\"1\" gold_" + k + "=\"1\" cnt_" + k + "=\"1\" compl_" + k +
                                  "=\"1\"";
        }
        pin(kOrder, order + "/>", 1);
    }
    void pin(const char* key, const std::string& body, int result)
    {
        // The envelope carries kNow, so the answer's time agrees with the clock from which the
        // deadlines are measured.
        server.setAnswer(key, "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"" + std::to_string(kNow) +
                                  "\">" + body + "</RSLT>");
    }
    static ObjData* flour()
    {
        return CZQObjectData::_sm_SharedGameObjData ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, kFlour)
                                                    : nullptr;
    }
    void own(int count)
    {
        // ASSERT_NE needs a function returning void, and it leaves just this helper. The goods go
        // on top of the present storage, so a test that wants another count empties the storage
        // first.
        ASSERT_NE(flour(), nullptr);
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(flour(), count, false);
    }
    // Filled and shown, its opening over before a finger meets it.
    void fill()
    {
        // Fills straight from the record, instead of through fnBusOrderHelpFriendShow(true), which
        // asks the server for the order first. Changes to the record must therefore be made before
        // this call.
        popup()->fnSettingUI();
        frames(30);
    }
    std::string labelOf(int index) const
    {
        // A missing label gives a text that no expectation holds, so the check fails with a
        // message instead of reading through a null pointer.
        CZQLabelTTFWnd* l = popup()->label(index);
        return l ? l->getString() : std::string("<no label>");
    }
    engine::Color3B colourOf(int index) const
    {
        CZQLabelTTFWnd* l = popup()->label(index);
        // The colour is read from the text node, the label's child with tag 0, and not from the
        // label window itself. Without that node an odd colour comes back that matches neither red
        // nor the layout's colour.
        engine::Node* text = l ? l->getChildByTag(0) : nullptr;
        return text ? text->getColor() : engine::Color3B{1, 2, 3};
    }
    bool helpGreyed() const
    {
        // Being grey is a property of the button's sprite. A button or sprite that is not there
        // counts as not greyed.
        CZQBaseSpriteWnd* button = popup()->WndAtIndex(P::kHelp);
        return button && button->getWndSprite() && button->getWndSprite()->isGray();
    }
    bool markShown() const
    {
        CZQBaseSpriteWnd* mark = popup()->WndAtIndex(P::kDoneMark);
        return mark && mark->isVisible();
    }

    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CZQGuestMgr> guests;
};

// --- filling -----------------------------------------------------------------------------------

TEST_F(BusHelpPopupTest, TheStatusLineMarkAndHelpCaptionFollowTheDeadlineAndCompletion)
{
    struct Case {
        const char* what;
        int64_t deadline;
        int32_t completed;
        std::string status;
        bool mark, greyed;
        int caption;
    };
    // The deadline wins over completion for the status line: the last case shows text 175, not
    // 174. The mark follows completion alone, so it stays on in that case. Either condition is
    // enough to grey the button and to change its caption from 650 to 173. All cases run on the
    // same popup, so each fill must also undo what the one before it left.
    const Case cases[] = {
        {.what = "open", .deadline = kNow + 25200, .completed = 0, .status = named(171, "Pim"), .mark = false,
         .greyed = false, .caption = 650},
        {.what = "run out a second ago", .deadline = kNow - 1, .completed = 0, .status = text(175), .mark = false,
         .greyed = true, .caption = 173},
        {.what = "completed", .deadline = kNow + 25200, .completed = 1, .status = text(174), .mark = true,
         .greyed = true, .caption = 173},
        {.what = "completed and run out", .deadline = kNow - 1, .completed = 1, .status = text(175), .mark = true,
         .greyed = true, .caption = 173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().helpDeadline = static_cast<int32_t>(c.deadline);
        record().completed = c.completed;
        fill();
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(labelOf(P::kStatus), c.status);
        EXPECT_EQ(markShown(), c.mark);
        EXPECT_EQ(helpGreyed(), c.greyed);
        EXPECT_EQ(labelOf(P::kHelpCaption), text(c.caption));
    }
}

TEST_F(BusHelpPopupTest, TheOrderShowsWithTheOwnedCountRedOnlyBelowTheNeededCount)
{
    struct Case {
        int owned;
        bool red;
    };
    // The needed count is 4, so 3 is the highest count that is too low and 4 the lowest that is
    // enough. Red comes first, so the second pass also proves that the colour goes back to normal.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.owned);
        CSNGStorageMgr::deleteDelivery();
        own(c.owned);
        fill();
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(labelOf(P::kName), "Pim");
        EXPECT_EQ(labelOf(P::kLevel), "31");
        EXPECT_EQ(labelOf(P::kGreeting), named(3327, "Pim"));
        EXPECT_EQ(labelOf(P::kNeeded), "4");
        EXPECT_EQ(labelOf(P::kOwned), std::to_string(c.owned));
        EXPECT_EQ(labelOf(P::kExperience), "35");
        EXPECT_EQ(labelOf(P::kGold), "140");
        EXPECT_EQ(labelOf(P::kOne), "1");
        // The normal colour is taken from the label's own layout entry, so a change of the
        // layout's colours does not break this test.
        const stWndInfo* layout = popup()->label(P::kOwned)->getWindInfo();
        ASSERT_NE(layout, nullptr);
        const engine::Color3B expected =
            c.red ? engine::Color3B{255, 0, 0} : engine::Color3B{layout->ColorR, layout->ColorG, layout->ColorB};
        EXPECT_EQ(colourOf(P::kOwned), expected);
        popup()->fnBusOrderHelpFriendShow(false);
        EXPECT_FALSE(popup()->isVisible());
    }
}

TEST_F(BusHelpPopupTest, AnOrderItemWithoutAnObjectRowNeverShowsThePopup)
{
    record().orderItem = 9999;
    fill();
    EXPECT_FALSE(popup()->isVisible());
    // The link gives an optional. An empty one is read as visible, so a link that is not connected
    // fails the check instead of passing it.
    EXPECT_FALSE(socialApi().VAZBusOrderHelpFriendWnd.isVisible().value_or(true));
}

TEST_F(BusHelpPopupTest, TheBadgeAndThePortraitAreMadeOnceAndUpdated)
{
    record().titleIndex = 1;
    fill();
    CZQBaseSpriteWnd* badge = popup()->WndAtIndex(P::kBadge);
    CZQBaseSpriteWnd* holder = popup()->WndAtIndex(P::kPortraitHolder);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(holder, nullptr);
    // The count after the first fill is the measure for the second one. A portrait made anew on
    // each fill would raise it.
    const std::size_t holderChildren = holder->getChildrenCount();
    record().titleIndex = 0;
    fill();
    // The badge's layers lie at the z orders 777 to 780. After two fills with different titles
    // each must be there exactly once: 2 would mean the old badge stayed under a new one, 0 that a
    // layer was lost.
    for (int z = 777; z <= 780; ++z) {
        int count = 0;
        for (engine::Node* child : badge->getChildren())
            count += child->getZOrder() == z ? 1 : 0;
        EXPECT_EQ(count, 1) << "badge layer " << z;
    }
    EXPECT_EQ(holder->getChildrenCount(), holderChildren);

    // The portrait wears the help avatar's looks.
    const CZQAvataPhoto* portrait = nullptr;
    // The portrait is found by its type among the holder's children, so the test does not depend
    // on a tag or a position.
    for (engine::Node* child : holder->getChildren())
        if (auto* p = dynamic_cast<const CZQAvataPhoto*>(child))
            portrait = p;
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->isVisible());
    for (uint16_t part = 20; part <= 26; ++part)
        EXPECT_EQ(portrait->getLooks(part), helper()->getLooks(part)) << "part " << part;
    // Look 5 of the top is the record's, not the avatar's first look.
    EXPECT_EQ(portrait->getLooks(20), 5);
}

// The time-left rules are the random friend's (tested with its popup); the link reaches label 22.
TEST_F(BusHelpPopupTest, TheTimerLinkSetsTheTimeLeftLabel)
{
    fill();
    // 3661 seconds are 1 hour, 1 minute and 1 second. Text 4 takes the hours and minutes and the
    // last second is not shown. Below a minute text 6 takes the seconds alone, as with 59.
    socialApi().VAZBusOrderHelpFriendWnd.fnSettingTimer(3661);
    EXPECT_EQ(labelOf(P::kTimer), text(50) + " : " + formatted(4, {1, 1}));
    socialApi().VAZBusOrderHelpFriendWnd.fnSettingTimer(59);
    EXPECT_EQ(labelOf(P::kTimer), text(50) + " : " + formatted(6, {59}));
}

// --- buttons -----------------------------------------------------------------------------------

TEST_F(BusHelpPopupTest, HelpOnAnOrderClosedWhileShownOnlySendsTheFriendAway)
{
    // The popup was filled while the help was open; the deadline passes or the order is filled
    // before the press.
    struct Case {
        const char* what;
        void (*close)(tagFRIENDBUSHELPINFO&);
    };
    const Case cases[] = {
        {.what = "run out a second ago",
         .close = [](tagFRIENDBUSHELPINFO& r) { CZQTimer::getShareLocalizaion()->ServerTime = r.helpDeadline + 1; }},
        {.what = "completed", .close = [](tagFRIENDBUSHELPINFO& r) { r.completed = 1; }},
    };
    // 10 flour is more than the 4 needed, so a shortage cannot be what stops the help here.
    own(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case moves the clock one second past the deadline and the second sets
        // completed. Both are put back, and the avatar is taken out of its leaving state, so each
        // case starts open and must send the friend away by itself.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        record().completed = 0;
        helper()->setCurrentState(1);
        fill();
        // The button must still take a press when the order closes behind it. Were it greyed
        // already, the tap would do nothing, which is what the next test checks.
        ASSERT_FALSE(helpGreyed());
        c.close(record());
        tapControl(popup(), P::kHelp);
        frames(5);
        EXPECT_FALSE(popup()->isVisible());
        EXPECT_EQ(helper()->getStateId(), kLeaving);
        EXPECT_FALSE(shortage()->isVisible());
        EXPECT_TRUE(server.requestsFor(kHelp).empty());
        EXPECT_TRUE(server.requestsFor(kHelpRibbon).empty());
        // Unlike declining, a press that comes too late leaves the requester in the record.
        EXPECT_EQ(record().requester, kFriend);
    }
}

TEST_F(BusHelpPopupTest, TheGreyedHelpButtonOfARunOutOrderTakesNoPress)
{
    own(10);
    record().helpDeadline = static_cast<int32_t>(kNow - 1);
    fill();
    ASSERT_TRUE(helpGreyed());
    tapControl(popup(), P::kHelp);
    frames(5);
    // The popup staying open is the proof that the press was not taken: a press that is taken on a
    // closed order hides the popup and sends the friend away.
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_FALSE(shortage()->isVisible());
    EXPECT_TRUE(server.requestsFor(kHelp).empty());
}

TEST_F(BusHelpPopupTest, DecliningClearsTheRequesterSendsTheFriendAwayAndSendsNothing)
{
    own(10);
    fill();
    // Counts the requests of all commands, so a message to the server under any key would be
    // noticed.
    const std::size_t before = server.requests().size();
    tapControl(popup(), P::kDecline);
    frames(5);
    EXPECT_EQ(record().requester, 0);
    EXPECT_EQ(helper()->getStateId(), kLeaving);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(BusHelpPopupTest, CloseOnlyClosesAndVisitClosesAndHeadsForTheFriendsCafe)
{
    fill();
    tapControl(popup(), P::kClose);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(record().requester, kFriend);
    EXPECT_NE(helper()->getStateId(), kLeaving);
    EXPECT_TRUE(server.requestsFor("friend/get_friend_info").empty());

    // Closing hid the popup, so it is filled again before the visit button can be tapped.
    fill();
    tapControl(popup(), P::kVisit);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered("friend/get_friend_info"));
    EXPECT_EQ(fields("friend/get_friend_info"), (std::vector<std::string>{"7007"}));
}

// --- the exchanges ------------------------------------------------------------------------------

TEST_F(BusHelpPopupTest, ShowingAsksForTheOrderAndItsAnswerOpensThePopupOnlyForAFriendWhoCanBeHelped)
{
    struct Case {
        const char* what;
        int32_t requester;
        bool asked;
    };
    const Case cases[] = {
        {.what = "a friend", .requester = kFriend, .asked = true},
        {.what = "the game's own friend", .requester = 1, .asked = false},
        {.what = "the player's own cafe", .requester = static_cast<int32_t>(kCafe), .asked = false},
    };
    // The answer asks for 6 while the record is set back to 4 before each case. A label showing 6
    // therefore proves that the popup was filled from the answer.
    answerOrder(6);
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().requester = c.requester;
        record().neededCount = 4;
        socialApi().VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow(true);
        if (c.asked) {
            // sent is raised first and names the number of order requests so far, so the newest
            // one has the index sent - 1.
            ASSERT_TRUE(answered(kOrder, ++sent));
            EXPECT_EQ(fields(kOrder, sent - 1), (std::vector<std::string>{"7007"}));
            frames(30);
            ASSERT_TRUE(popup()->isVisible());
            // The answer's count, not the one the record held before.
            EXPECT_EQ(labelOf(P::kNeeded), "6");
            EXPECT_EQ(labelOf(P::kStatus), named(171, "Pim"));
        } else {
            // Some frames pass before the count is compared, so that a request wrongly started by
            // the show would have time to arrive.
            frames(10);
            handedBack();
            EXPECT_EQ(server.requestsFor(kOrder).size(), sent);
            EXPECT_FALSE(popup()->isVisible());
        }
        socialApi().VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow(false);
        EXPECT_FALSE(popup()->isVisible());
    }
}

TEST_F(BusHelpPopupTest, HelpWithEnoughGoodsSendsTheHelpAndItsYesCompletesTheOrder)
{
    // Exactly the needed count, the lowest with which the help may go out.
    own(4);
    fill();
    pin(kHelp, "<BusOrder UExp=\"35\" Gold=\"140\" EventReward=\"0\"/>", 1);
    tapControl(popup(), P::kHelp);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered(kHelp));
    // The fields include the player's cafe 1001 first, the order's slot 3 second and the friend's
    // cafe 7007 last.
    EXPECT_EQ(fields(kHelp), (std::vector<std::string>{"1001", "3", "1", "7007"}));
    EXPECT_TRUE(server.requestsFor(kHelpRibbon).empty());
    EXPECT_FALSE(shortage()->isVisible());
    EXPECT_EQ(record().completed, 1);
}

TEST_F(BusHelpPopupTest, HelpWithTooFewGoodsOpensTheShortagePopupForTheFriendsBus)
{
    own(3);
    fill();
    tapControl(popup(), P::kHelp);
    frames(10);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(shortage()->isVisible());
    EXPECT_EQ(shortage()->getMode(), 8);
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_FALSE(shortage()->getMissing().empty());
    EXPECT_EQ(shortage()->getMissing().front(), flour());
    handedBack();
    EXPECT_TRUE(server.requestsFor(kHelp).empty());
    EXPECT_TRUE(server.requestsFor(kHelpRibbon).empty());
}

TEST_F(BusHelpPopupTest, ALostOrRefusedHelpReopensThePopupWithTheOrderReadAgain)
{
    struct Case {
        const char* what;
        bool lost;
        int result;
    };
    const Case cases[] = {
        {.what = "lost", .lost = true, .result = 0},
        {.what = "Result 0", .lost = false, .result = 0},
    };
    // The goods are given once for both cases. The second help passes the count check again, so a
    // failed help must leave the flour in the storage.
    own(4);
    answerOrder(4);
    std::size_t helps = 0, orders = 0;
    // The answer waits a moment, so the popup is seen closed while the help is on its way: a
    // quick server would otherwise have it back within the tap's own frames.
    constexpr std::chrono::milliseconds kOnItsWay{300};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fault of the case before would otherwise still act on this one's help.
        server.clearFaults();
        if (c.lost) {
            server.setFault(kHelp, testserver::Fault::closedWithoutAnswer().after(kOnItsWay));
        } else {
            pin(kHelp, "<BusOrder UExp=\"35\" Gold=\"140\" EventReward=\"0\"/>", c.result);
            server.setFault(kHelp, testserver::Fault::delayed(kOnItsWay));
        }
        fill();
        tapControl(popup(), P::kHelp);
        EXPECT_FALSE(popup()->isVisible());
        ASSERT_TRUE(answered(kHelp, ++helps));
        // The failed help is followed by a new read of the order, and that answer is what opens
        // the popup again. The frames after it let the popup finish opening.
        ASSERT_TRUE(answered(kOrder, ++orders));
        frames(30);
        EXPECT_TRUE(popup()->isVisible());
        EXPECT_EQ(record().completed, 0);
        EXPECT_EQ(labelOf(P::kHelpCaption), text(650));
    }
}

} // namespace
