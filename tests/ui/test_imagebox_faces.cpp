// The image message box through the controller: the talk face and its answers (touches and the
// back key), and the repair face with its countdown and buttons, driven by frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "test_controller_fixture.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "engine/render/ProgressTimer.h"
#include "ui/CZQProgressWnd.h"

namespace {

using Box = CSNGImageMessageBox;

// A feature that talked to the player: keeps every answer it got.
class Listener : public engine::Node {
public:
    // The signature is the one SEL_CallFuncND demands. The data argument is no address: the answer
    // itself travels in the pointer value, so it must be converted, not dereferenced.
    void onAnswer(engine::Node* node, void* data)
    {
        answers.push_back(static_cast<int>(reinterpret_cast<intptr_t>(data)));
        nodes.push_back(node);
    }
    // Both lists grow by one entry per call, so an answer delivered twice shows up as an extra
    // element.
    std::vector<int> answers;
    std::vector<engine::Node*> nodes;
};
// The cast narrows a Listener member to the general callback type, so it may be invoked only on a
// Listener; each call that passes kAnswer passes a Listener with it.
constexpr engine::SEL_CallFuncND kAnswer = static_cast<engine::SEL_CallFuncND>(&Listener::onAnswer);

// Control centres of "Data/UI/PopUp_message01.UI" on the screen.
constexpr engine::Point kYesAt{350, 130};
constexpr engine::Point kNoAt{520, 130};
constexpr engine::Point kCloseAt{590, 370};
constexpr engine::Point kRepairButtonAt{550, 130};  // start, or finish now while repairing

// The game layer's player of the test.
struct GamePlayer {
    CSNGUser* user = nullptr;
};

// Runs the real box against recorded services. The links set up here answer from the fixture's own
// fields, so a test changes those fields, lets the box ask again, and then reads the recorded
// calls.
class ImageBoxTest : public ctrltest::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // Rows 3 to 6 are the time formats used by the countdown; 320, 321 and 2314 are the repair
        // question, the repairing text and its caption. The file must exist before the table is
        // next created.
        writeEnciphered("Data/Language_en.csv",
                        "Index,Text\n3,%d d %d h\n4,%d h %d m\n5,%d m %d s\n6,%d s\n320,Repair %s?\n"
                        "321,%s is being repaired\n2314,Repairing\n");
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // The table is shared and survives between tests. Dropping it makes the next user load the
        // rows just written.
        CZQLocalizaion::DeleteShareLocalizaion();
        const std::string portrait =
            "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/UI/guagebar_frame.png\" WidthCount=\"1\" TotalCount=\"1\" "
            "AnchorType=\"0\" FrameWidth=\"15\" FrameHeight=\"40\" /></Sprite><Frames><Frame FrameNo=\"0\" "
            "FrameDelay=\"0.1\" OffsetX=\"0\" OffsetY=\"0\" ScaleX=\"1\" ScaleY=\"1\" Rotate=\"0\" Alpha=\"0\" /></Frames>";
        writeResource("NPC050.spr", portrait);
        writeResource("NPC003.spr", portrait);

        // Comes after the strings and portraits are written, because the controller brings its
        // windows up here and the box is fetched from it right afterwards.
        ASSERT_NE(makeController(), nullptr);
        box = m_ctrl->getImageMessageBox();
        ASSERT_NE(box, nullptr);  // made by the login batch from its row
        listener = engine::create<Listener>();
        // The scene holds the listener and the object from here on; the fixture keeps plain
        // pointers to them.
        scene()->addChild(listener);

        object = engine::create<engine::Node>();
        scene()->addChild(object);
        CafeApi::CSNGCatInnerObjLinks& objects = cafeApi().CSNGCatInnerObj;
        // Answers for the fixture's object alone and copies the repair record as it stands at the
        // moment of the call. That is why a test can move the countdown by changing repair.elapsed
        // between frames.
        objects.describeRepairObject.link([this](engine::Node* o, RepairObjectInfo& out) {
            if (o != object)
                return false;
            out = repair;
            return true;
        });
        // Starting and finishing are only recorded; neither changes the repair record, so a test
        // sets the following state itself.
        objects.StartRepair.link([this](engine::Node* o) { started.push_back(o); });
        objects.unlock_cafe_system_with_ribbon.link([this](engine::Node* o) { finished.push_back(o); });
        // Stands in for the charge prompt: it keeps the target and the first callback without
        // running them, so a test can look at the state before payment and then play the payment
        // itself.
        shopApi().VAZCharge.fnChargeShow.link(
            [this](bool, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND cb, engine::SEL_CallFuncND) {
                charges.push_back({kind, amount});
                chargeTarget = target;
                chargeCallback = cb;
            });
    }
    void TearDown() override
    {
        // Balances the retain in withPlayer(). The pointer stays null in tests that never asked
        // for a player.
        if (player.user) {
                player.user->release();
        }
        CZQLocalizaion::DeleteShareLocalizaion();
        ControllerTest::TearDown();
    }

    // Opens the talk face with the listener as target. Captions are set after opening, and
    // setBtn() is left out when both are null, which gives the face without answer buttons.
    void talk(const char* text, const char* no = nullptr, const char* yes = nullptr, int npc = 0)
    {
        m_ctrl->VAZImageMessageBox(npc, text, listener, kAnswer);
        if (no || yes)
            box->setBtn(no ? no : "", yes ? yes : "");
    }
    // A control counts as shown only if the box is visible as well, since a control may keep its
    // own flag while the box is hidden.
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = box->WndAtIndex(index);
        return w && w->isVisible() && box->isVisible();
    }
    std::string textOf(int index) const
    {
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(box->WndAtIndex(index));
        return label ? label->getString() : "<none>";
    }
    float gauge() const
    {
        // -1 marks a missing gauge or timer, because 0 is a real reading that the countdown test
        // expects at the end.
        auto* g = dynamic_cast<CZQProgressWnd*>(box->WndAtIndex(Box::kGauge));
        return g && g->getProgressTimer() ? g->getProgressTimer()->getPercentage() : -1;
    }
    int closeControl() const
    {
        // Looks at the newest close record only. -100 means that the stack is empty or that
        // another window registered last.
        const auto stack = m_ctrl->getCloseStack();
        return stack.empty() || stack.back().wnd != box ? -100 : stack.back().index;
    }
    // Gives the game layer a player with a fresh record and returns that record, so a test can set
    // the coupons the price check will read.
    UserData* withPlayer()
    {
        player.user = CSNGUser::create();
        // Without this reference the frame run below would free the user, as create() leaves it to
        // the pool.
        player.user->retain();
        player.user->setUserData(UserData::create());
        // The currency check reads the record through the player's links.
        installPlayerApi();
        CSNGUser* user = player.user;
        appApi().CZQGameLayer.getUser.link([user] { return user; });
        frames(1);  // the pool lets go of the new records
        return player.user->getUserData();
    }

    Box* box = nullptr;
    Listener* listener = nullptr;
    engine::Node* object = nullptr;
    // Shared with the describeRepairObject link: what is written here is what the box learns at
    // its next question.
    RepairObjectInfo repair;
    std::vector<engine::Node*> started, finished;
    // Pairs of prompt kind and amount, in the order in which the prompts were asked for.
    std::vector<std::pair<int, int>> charges;
    engine::Ref* chargeTarget = nullptr;
    engine::SEL_CallFuncND chargeCallback = nullptr;
    GamePlayer player;
};

TEST_F(ImageBoxTest, TalkFaceShowsTheTextOverOtherWindowsAndRegistersItsCloseControl)
{
    // A second window must be open beforehand, otherwise the check that it gets closed would prove
    // nothing.
    auto* other = addBox(WndSlot::PutObjectWnd, 0, 480, 100, 100, 53);
    ASSERT_TRUE(other->isVisible());
    talk("Welcome to your cafe!");
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(other->isVisible());  // the controller closed the other open windows
    EXPECT_TRUE(shown(Box::kTalkPanel));
    EXPECT_FALSE(shown(Box::kRepairPanel));
    EXPECT_FALSE(shown(Box::kAnswerYes));
    EXPECT_FALSE(shown(Box::kAnswerNo));
    EXPECT_EQ(textOf(Box::kText), "Welcome to your cafe!");
    EXPECT_NE(engine::SceneDump::running().find("Welcome to your cafe!"), std::string::npos);
    EXPECT_EQ(closeControl(), Box::kClose);
    EXPECT_TRUE(box->getCall());

    // NPC 0 has its own portrait; others are numbered.
    EXPECT_EQ(box->getNpcImg()->getSprFileName(), "NPC050.spr");
    // Hides the first talk so that the second one opens the box anew with another portrait.
    box->setVisible(false);
    talk("Hello again", nullptr, nullptr, 3);
    EXPECT_EQ(box->getNpcImg()->getSprFileName(), "NPC003.spr");
}

// Without captions the close control and a tap on the text both answer 1. Once a button exists,
// closing only hides the box and sends nothing.
TEST_F(ImageBoxTest, AnswersComeAtOnceAndOnlyFromTheButtonsWhenThereAreAny)
{
    struct Case {
        const char* name;
        const char* noCaption;
        const char* yesCaption;
        engine::Point at;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"no buttons, close", nullptr, nullptr, kCloseAt, {1}},
        {"no buttons, tap on the text", nullptr, nullptr, {400, 300}, {1}},
        {"yes only, close", nullptr, "Sure", kCloseAt, {}},
        {"yes only, yes", nullptr, "Sure", kYesAt, {1}},
        {"both, no", "Later", "Sure", kNoAt, {0}},
        {"both, yes", "Later", "Sure", kYesAt, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the answers are cleared for each case; the nodes pile up and are checked after the
        // loop.
        listener->answers.clear();
        talk("Shall we?", c.noCaption, c.yesCaption);
        EXPECT_EQ(shown(Box::kAnswerYes), c.yesCaption != nullptr);
        EXPECT_EQ(shown(Box::kAnswerNo), c.noCaption != nullptr);
        if (c.yesCaption) {
            EXPECT_EQ(textOf(Box::kAnswerYesCaption), c.yesCaption);
        }
        tap(c.at);
        EXPECT_FALSE(box->isVisible());
        // Compared before any frame has run: this box answers within the touch itself.
        EXPECT_EQ(listener->answers, c.answers);
        frames(2);
        EXPECT_EQ(listener->answers, c.answers);  // nothing more on later frames
    }
    ASSERT_FALSE(listener->nodes.empty());
    EXPECT_EQ(listener->nodes.back(), listener);  // the target is the node
}

// The same rule through the controller: back on a plain talk answers 1, while back on a talk with
// buttons gives no answer, not even a 0 for "No".
TEST_F(ImageBoxTest, BackKeyClosesLikeTheCloseControl)
{
    talk("Bye");
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(listener->answers, (std::vector<int>{1}));

    listener->answers.clear();
    talk("Really?", "No", "Yes");
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(listener->answers.empty());
}

TEST_F(ImageBoxTest, EmptyTextChangesNothingAndKeepsThePreviousCallback)
{
    m_ctrl->VAZImageMessageBox(0, "", listener, kAnswer);
    // A null text is treated like an empty one: the box stays hidden.
    m_ctrl->VAZImageMessageBox(0, nullptr, listener, kAnswer);
    EXPECT_FALSE(box->isVisible());

    talk("First");
    // A second listener shows whose callback survives. If the refused call had replaced target and
    // callback, the tap below would reach this one.
    auto* other = engine::create<Listener>();
    scene()->addChild(other);
    m_ctrl->VAZImageMessageBox(1, "", other, kAnswer);
    EXPECT_EQ(textOf(Box::kText), "First");
    tap(kCloseAt);
    EXPECT_EQ(listener->answers, (std::vector<int>{1}));
    EXPECT_TRUE(other->answers.empty());
}

// State and repair flag must agree: 0 without the flag offers the repair, 1 with the flag counts
// down, and the other two combinations close the box.
TEST_F(ImageBoxTest, RepairFaceFollowsTheObjectsState)
{
    struct Case {
        const char* name;
        int state;
        bool repairing;
        bool open;
        bool offer;  // price and start button (else countdown)
        const char* question;
        const char* caption;
    };
    const Case cases[] = {
        {"idle", 0, false, true, true, "Repair Sofa?", "Fancy Sofa"},
        {"repairing", 1, true, true, false, "Sofa is being repaired", "Repairing"},
        {"state 1 without the repair flag", 1, false, false, false, "", ""},
        {"another state", 2, true, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talk("Hi");  // the talk face first: the repair face must replace it
        // Starts each case from default values, so nothing set by the case before can slip in.
        repair = {};
        repair.state = c.state;
        repair.repairing = c.repairing;
        repair.name = "Sofa";
        repair.titleName = "Fancy Sofa";
        repair.gold = 150;
        repair.buildTime = 100;
        repair.elapsed = 20;
        box->setRepairWnd(0, object);
        // The talk face was open a moment ago, so a refused state must also hide the box rather
        // than leave the old talk on screen.
        ASSERT_EQ(box->isVisible(), c.open);
        if (!c.open) {
            EXPECT_EQ(box->getRepairObject(), nullptr);
            // The checks below need an open box.
            continue;
        }
        EXPECT_FALSE(shown(Box::kTalkPanel));
        EXPECT_TRUE(shown(Box::kRepairPanel));
        EXPECT_EQ(closeControl(), Box::kClose);
        EXPECT_EQ(textOf(Box::kRepairText), c.question);
        EXPECT_EQ(textOf(Box::kRepairName), c.caption);
        // The two groups of controls exclude each other: one loop expects what the offer shows,
        // the next the opposite for the countdown.
        for (int offer : {Box::kPriceCaption, Box::kPricePanel, Box::kStartRepair})
            EXPECT_EQ(shown(offer), c.offer) << offer;
        for (int countdown : {Box::kGauge, Box::kFinishNow, Box::kCountdownPanel, Box::kRemaining})
            EXPECT_EQ(shown(countdown), !c.offer) << countdown;
        if (c.offer) {
            EXPECT_EQ(textOf(Box::kPrice), "150");
        }
    }
    // The last case left the box hidden, so this checks that a null object does not open it.
    box->setRepairWnd(0, nullptr);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ImageBoxTest, CountdownShowsTimeRibbonsAndProgressEachFrameAndClosesWhenDone)
{
    repair.state = 1;
    repair.repairing = true;
    repair.name = "Sofa";
    repair.buildTime = 100;
    // The fraction is cut before use: 50.7 counts as 50, leaving 100 - 50 = 50 seconds and a gauge
    // at 50 percent.
    repair.elapsed = 50.7;  // whole seconds count
    box->setRepairWnd(0, object);
    ASSERT_TRUE(box->isVisible());
    EXPECT_FLOAT_EQ(gauge(), 50);
    EXPECT_EQ(textOf(Box::kRemaining), "50 s");
    // The price is taken from the table for the 50 seconds left, so the check doesn't depend on
    // the table's figures.
    const int ribbons = CZQObjectTables::getObjTables()->getFacility_NeedCount(50);
    EXPECT_EQ(textOf(Box::kFinishPrice), std::to_string(ribbons));

    // 65.4 counts as 65, so one frame later the gauge reads 65 and 35 seconds remain.
    repair.elapsed = 65.4;
    frames(1);
    EXPECT_FLOAT_EQ(gauge(), 65);
    EXPECT_EQ(textOf(Box::kRemaining), "35 s");

    // Past the build time of 100 the next frame hides the box, lets go of the object and sets the
    // gauge back to 0.
    repair.elapsed = 101;
    frames(1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getRepairObject(), nullptr);
    EXPECT_FLOAT_EQ(gauge(), 0);

    // A hidden box stops counting: labels no longer follow the object.
    repair.elapsed = 10;
    box->setRepairWnd(0, object);
    box->setVisible(false);
    repair.elapsed = 30;
    frames(2);
    EXPECT_EQ(textOf(Box::kRemaining), "1 m 30 s");
}

TEST_F(ImageBoxTest, RepairButtonsStartOrFinishTheRepairForRibbons)
{
    repair.state = 0;
    repair.name = "Sofa";
    repair.buildTime = 100;
    box->setRepairWnd(0, object);
    // Starting has no price check, so it works before any player exists, and it closes the box at
    // once.
    tap(kRepairButtonAt);
    EXPECT_EQ(started, (std::vector<engine::Node*>{object}));
    EXPECT_FALSE(box->isVisible());

    // Finish now: short of time coupons the check opens the shortage prompt (kind 6, the whole
    // price); with enough, the prompt that spends them.
    UserData* data = withPlayer();
    repair.state = 1;
    repair.repairing = true;
    repair.elapsed = 50;
    const int price = CZQObjectTables::getObjTables()->getFacility_NeedCount(50);
    ASSERT_GT(price, 0);
    // One coupon short, the smallest shortage there is. The box stays open behind the prompt.
    data->setTimeCoupon(price - 1);
    box->setRepairWnd(0, object);
    tap(kRepairButtonAt);
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{6, price}}));
    EXPECT_TRUE(box->isVisible());
    charges.clear();

    data->setTimeCoupon(price);
    // The box is not opened again: the coupons are read at the tap, so the raised amount counts at
    // once.
    tap(kRepairButtonAt);
    ASSERT_EQ(charges, (std::vector<std::pair<int, int>>{{Box::kFinishChargeKind, price}}));
    // Asking for payment must not finish the repair; that waits for the callback.
    EXPECT_TRUE(finished.empty());
    // Has to hold before the stored member is called, since it may only run on the box it belongs
    // to.
    ASSERT_EQ(chargeTarget, box);
    // The prompt calls back once paid, as every prompt calls a member of its target.
    engine::Ref* target = chargeTarget;
    const engine::SEL_CallFuncND paid = chargeCallback;
    (target->*paid)(box, reinterpret_cast<void*>(1));
    EXPECT_EQ(finished, (std::vector<engine::Node*>{object}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(started.size() == 1);  // finishing never starts another repair
}

TEST_F(ImageBoxTest, RepairTextThatDoesNotTakeOneNameIsNotFormatted)
{
    // Row 320 now asks for a number before the name. Formatting it with a single string would read
    // the name as an integer, so the box opens with an empty text instead.
    writeEnciphered("Data/Language_en.csv", "Index,Text\n320,Repair %d %s?\n");
    // The row above would go unnoticed while the table loaded in SetUp() is still in use.
    CZQLocalizaion::DeleteShareLocalizaion();
    repair.state = 0;
    repair.name = "Sofa";
    box->setRepairWnd(0, object);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(textOf(Box::kRepairText), "");
}

} // namespace

