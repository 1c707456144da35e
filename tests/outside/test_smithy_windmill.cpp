// The smithy's animated parts, the windmill's wing and landmark-buff tooltip, and the upgrade
// building's touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/PersianNumber.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGCatOut_UpgradeObj.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/OutsideGround.h"
#include "ui/Updata_User_Info.h"

namespace {

using Forge = CSNGCatOut_ForgeObj;

// Builds outside buildings into a holder node of the running scene and keeps a reference to each.
// The buff tests steer the windmill through buffSeconds and isBuffObject, which the linked
// functions read anew at every call.
class SmithyWindmill : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        // The buildings hang under a node of their own, so TearDown can clear away whatever is
        // left with one removal.
        holder = engine::Node::create();
        scene->addChild(holder);
    }
    void TearDown() override
    {
        // The buildings leave the scene with cleanup before their references go, which ends their
        // actions and timers while the objects still exist.
        for (auto& obj : made)
            obj->removeFromParentAndCleanup(true);
        made.clear();
        if (holder)
            holder->removeFromParentAndCleanup(true);
        // The loading flag belongs to a shared object. Left on, it would let buildings of a later
        // test update where that test expects them to wait.
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        OutsideTest::TearDown();
    }

    // An outside building of the sample rows (subtype 1, frame 0) as the manager would build it,
    // held in the running scene.
    template <class T>
    T* build(int type, const char* script, bool mirrored, bool built = true)
    {
        // release() gives up the reference from new, since the RefPtr holds one of its own.
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo);
        info->release();
        // The id follows from the type, so a windmill of type 63 becomes object 8063. Two
        // buildings of one type share an id, which these tests do not look at.
        info->setObjsId(8000 + type);
        info->setObjType(type);
        info->setObjSubType(1);
        info->setObjSpriteFrame(0);
        info->setMirror(mirrored ? 1 : 0);
        info->setisBuilding(built);
        info->setMapPos(kTile);
        info->setFileName(script);
        auto* obj = new T();
        if (!obj->CreateOutObj(info.get())) {
            ADD_FAILURE() << script;
            return nullptr;
        }
        // The building is in the running scene before Create() makes its animated parts, so their
        // actions start running at once.
        holder->addChild(obj);
        made.emplace_back(obj);
        obj->Create();
        return obj;
    }
    Forge* smithy(bool mirrored = false) { return build<Forge>(CSNGCatOutObj::kTypeForge, "out_smithy.spr", mirrored); }
    CSNGCatOut_WindmillObj* windmill(bool mirrored = false)
    {
        return build<CSNGCatOut_WindmillObj>(CSNGCatOutObj::kTypeWindmill, "out_windmill.spr", mirrored);
    }

    // A language table of its own, chosen as the stored language.
    void useTexts(const std::string& language, const std::string& texts)
    {
        // The same table is written for English and for the chosen language, so a text looked up
        // in either gives the same result. For Language_en the two writes go to one file.
        const std::string table = "Index,Text\n" + texts;
        writeEnciphered("Data/Language_en.csv", table);
        writeEnciphered("Data/" + language + ".csv", table);
        // The loaded table is shared and has to go before the new one can be read. The language is
        // stored before the last call, because that call makes the table anew for the stored
        // choice.
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", language);
        CZQLocalizaion::getShareLocalizaion();
    }
    // Texts 3 to 6 are the time formats for days, hours, minutes and bare seconds, in that order.
    // Text 50 goes beside the time and 10642 is the tooltip's title.
    static constexpr const char* kTimeTexts = "3,%dd%dh\n4,%dh%dm\n5,%dm%ds\n6,%ds\n50,Buff\n10642,Landmark buff\n";

    // A windmill that is the buff object with `seconds` left, its tooltip shown.
    CSNGCatOut_WindmillObj* buffWindmill()
    {
        // The links are in place before the windmill is made, as its start asks whether it is the
        // buff object. The seconds are read through `this`, so a test can change them between two
        // ticks.
        eventsApi().CZQMonthEventAdmin.fnLandBuffTimer.link([this] { return buffSeconds; });
        eventsApi().CZQMonthEventAdmin.fnLandMarkBuffObjectCheck.link(
            [this](int type, int subtype, int frame) { return isBuffObject && type == 63 && subtype == 1 && frame == 0; });
        CSNGCatOut_WindmillObj* mill = windmill();
        if (mill)
            mill->fnLandMarkBuffTimeInit(mill);
        return mill;
    }
    std::string timeShown(const CSNGCatOut_WindmillObj* mill) const
    {
        // A missing label gives a text of its own, so the comparison fails with a readable message
        // instead of a null pointer ending the run.
        return mill->getLandMarkBuffTimeText() ? mill->getLandMarkBuffTimeText()->getString() : "(no label)";
    }

    // The tile each record starts with. The update test relies on it being different from the tile
    // its buildings are moved to.
    static constexpr engine::Point kTile{-30, 4};
    engine::Node* holder = nullptr;
    std::vector<engine::RefPtr<CZQBaseSprite>> made;
    int buffSeconds = 0;
    bool isBuffObject = true;
};

// --- the smithy --------------------------------------------------------------------------------

TEST_F(SmithyWindmill, SmithyPartsTakeTheirPlacesByMirror)
{
    struct Place {
        Forge::Part part;
        engine::Point at, mirrored;
    };
    // The mirrored places are listed because they do not follow from the others. The hammer goes
    // from 250 to 134 and also drops from 124 to 120, while the tail goes from 55 to 330, so no
    // single width turns one side into the other.
    const Place places[] = {
        {Forge::kTail, {55, 130}, {330, 130}},    {Forge::kHammer, {250, 124}, {134, 120}},
        {Forge::kLight, {181, 77}, {200, 77}},    {Forge::kEye, {192, 0}, {191, 0}},
        {Forge::kLeftEar, {186, 298}, {200, 300}}, {Forge::kRightEar, {94, 264}, {298, 259}},
    };
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "not mirrored");
        Forge* forge = smithy(mirrored);
        ASSERT_NE(forge, nullptr);
        for (const Place& p : places) {
            CZQBaseSprite* part = forge->getPart(p.part);
            ASSERT_NE(part, nullptr) << p.part;
            EXPECT_EQ(part->getParent(), forge) << p.part;
            EXPECT_EQ(part->getPosition(), mirrored ? p.mirrored : p.at) << p.part;
            EXPECT_EQ(part->isFlipX(), mirrored) << p.part;
            // The anchor is the middle of the bottom edge, so the places above say where a part
            // stands and not where its centre is.
            EXPECT_EQ(part->getAnchorPoint(), engine::Point(0.5f, 0)) << p.part;
        }
        // The tail lies behind the building; the others stack in order of making.
        EXPECT_EQ(forge->getPart(Forge::kTail)->getZOrder(), -1);
        EXPECT_LT(forge->getPart(Forge::kHammer)->getZOrder(), forge->getPart(Forge::kRightEar)->getZOrder());
        // An idle smithy wags just its tail. The hammer has no action, the light is hidden and the
        // two dusts have not been made yet.
        EXPECT_GT(forge->getPart(Forge::kTail)->numberOfRunningActions(), 0u);
        EXPECT_EQ(forge->getPart(Forge::kHammer)->numberOfRunningActions(), 0u);
        EXPECT_FALSE(forge->getPart(Forge::kLight)->isVisible());
        EXPECT_EQ(forge->getPart(Forge::kRightDust), nullptr);
        EXPECT_EQ(forge->getPart(Forge::kLeftDust), nullptr);
        EXPECT_FALSE(forge->isWorking());
        // A second Create keeps the parts it has.
        CZQBaseSprite* hammer = forge->getPart(Forge::kHammer);
        const std::size_t children = forge->getChildrenCount();
        // Create() may run again on a finished smithy. Making the parts twice would leave the
        // first set as children that nothing moves or stops.
        forge->Create();
        EXPECT_EQ(forge->getPart(Forge::kHammer), hammer);
        EXPECT_EQ(forge->getChildrenCount(), children);
    }
}

TEST_F(SmithyWindmill, WorkingSmithyPuffsDustFromEachEarInTurn)
{
    Forge* forge = smithy();
    ASSERT_NE(forge, nullptr);
    // Starting work makes both dusts and sets the hammer, light and eye going. The ears wait, as
    // each one is started by its dust.
    forge->set_effect_Animation(true, false);
    EXPECT_TRUE(forge->isWorking());
    CZQBaseSprite* rightDust = forge->getPart(Forge::kRightDust);
    CZQBaseSprite* leftDust = forge->getPart(Forge::kLeftDust);
    ASSERT_NE(rightDust, nullptr);
    ASSERT_NE(leftDust, nullptr);
    // The names cross over: the right dust belongs to the left ear and the left dust to the right
    // ear. Being children, the dusts have places relative to their ear, which is why one x is
    // negative.
    EXPECT_EQ(rightDust->getParent(), forge->getPart(Forge::kLeftEar));
    EXPECT_EQ(leftDust->getParent(), forge->getPart(Forge::kRightEar));
    EXPECT_EQ(rightDust->getPosition(), engine::Point(94, 0));
    EXPECT_EQ(leftDust->getPosition(), engine::Point(-27, 12));
    EXPECT_TRUE(forge->getPart(Forge::kLight)->isVisible());
    for (Forge::Part p : {Forge::kHammer, Forge::kLight, Forge::kEye})
        EXPECT_GT(forge->getPart(p)->numberOfRunningActions(), 0u) << p;

    // The right dust shows at once and sets the left ear going; the left one waits 3 s.
    frames(4);
    EXPECT_TRUE(rightDust->isVisible());
    EXPECT_FALSE(leftDust->isVisible());
    EXPECT_GT(forge->getPart(Forge::kLeftEar)->numberOfRunningActions(), 0u);
    EXPECT_EQ(forge->getPart(Forge::kRightEar)->numberOfRunningActions(), 0u);
    frames(36); // 1.0 s: the right puff is over
    EXPECT_FALSE(rightDust->isVisible());
    // The right puff is over after one second while the left dust still has two seconds to wait,
    // so neither shows.
    EXPECT_FALSE(leftDust->isVisible());
    // 4 + 36 + 88 = 128 frames are 3.2 s, just past the left dust's 3 s wait. The right dust is
    // still in its pause.
    frames(88); // 3.2 s
    EXPECT_TRUE(leftDust->isVisible());
    EXPECT_FALSE(rightDust->isVisible());
    EXPECT_GT(forge->getPart(Forge::kRightEar)->numberOfRunningActions(), 0u);
    // At 148 frames, 3.7 s, the right dust shows again. This proves that the puffs repeat and that
    // the turn passes back to the first ear.
    frames(20); // 3.7 s: the right dust's second round
    EXPECT_TRUE(rightDust->isVisible());
}

TEST_F(SmithyWindmill, MirroringAWorkingSmithyMovesEveryPartAndBothDusts)
{
    Forge* forge = smithy();
    ASSERT_NE(forge, nullptr);
    forge->set_effect_Animation(true, false);
    // Here -1 stands for mirrored; the windmill test passes 1 for the same thing. 0 is the side
    // that is not mirrored.
    forge->setMirrorEffrct(-1); // the record turns mirrored
    // The dusts sit on the ears, so they need mirrored places of their own besides those of the
    // ears.
    EXPECT_EQ(forge->getPart(Forge::kRightDust)->getPosition(), engine::Point(-40, 2));
    EXPECT_EQ(forge->getPart(Forge::kLeftDust)->getPosition(), engine::Point(85, 10));
    EXPECT_EQ(forge->getPart(Forge::kHammer)->getPosition(), engine::Point(134, 120));
    EXPECT_EQ(forge->getPart(Forge::kTail)->getPosition(), engine::Point(330, 130));
    // Goes over all parts, dusts included. They exist because the smithy was set working first; in
    // an idle one getPart would give null for them.
    for (int p = 0; p < Forge::kPartCount; ++p)
        EXPECT_TRUE(forge->getPart(static_cast<Forge::Part>(p))->isFlipX()) << p;

    // Turning back has to restore the exact places. Moving parts by an offset from where they are
    // would add up errors over several turns.
    forge->setMirrorEffrct(0);
    EXPECT_EQ(forge->getPart(Forge::kRightDust)->getPosition(), engine::Point(94, 0));
    EXPECT_EQ(forge->getPart(Forge::kLeftDust)->getPosition(), engine::Point(-27, 12));
    EXPECT_FALSE(forge->getPart(Forge::kLeftDust)->isFlipX());
}

TEST_F(SmithyWindmill, SwitchingOffRemovesTheDustsAndOnMakesNewOnes)
{
    Forge* forge = smithy(true);
    ASSERT_NE(forge, nullptr);
    forge->set_effect_Animation(true, false);
    // These references keep the old dusts alive after their removal. That allows their parent and
    // actions to be read, and it stops a new dust from getting the same address, which would make
    // the comparison below meaningless.
    engine::RefPtr<CZQBaseSprite> oldRight(forge->getPart(Forge::kRightDust));
    engine::RefPtr<CZQBaseSprite> oldLeft(forge->getPart(Forge::kLeftDust));
    ASSERT_TRUE(oldRight && oldLeft);
    // Made on the mirrored side.
    EXPECT_EQ(oldRight->getPosition(), engine::Point(-40, 2));
    EXPECT_EQ(oldLeft->getPosition(), engine::Point(85, 10));

    forge->set_effect_Animation(false, false);
    EXPECT_FALSE(forge->isWorking());
    EXPECT_EQ(forge->getPart(Forge::kRightDust), nullptr);
    EXPECT_EQ(forge->getPart(Forge::kLeftDust), nullptr);
    // Clearing the smithy's pointer is not enough: the dust must also leave its ear and end its
    // actions, or it would go on puffing unseen by the smithy.
    EXPECT_EQ(oldRight->getParent(), nullptr);
    EXPECT_EQ(oldLeft->getParent(), nullptr);
    EXPECT_EQ(oldRight->numberOfRunningActions(), 0u);
    EXPECT_FALSE(forge->getPart(Forge::kLight)->isVisible());
    // The ears are in this list although starting work did not start them directly, because the
    // dusts set them going.
    for (Forge::Part p : {Forge::kHammer, Forge::kLight, Forge::kEye, Forge::kLeftEar, Forge::kRightEar})
        EXPECT_EQ(forge->getPart(p)->numberOfRunningActions(), 0u) << p;
    // The tail is not part of the work.
    EXPECT_GT(forge->getPart(Forge::kTail)->numberOfRunningActions(), 0u);

    forge->set_effect_Animation(true, false);
    CZQBaseSprite* newRight = forge->getPart(Forge::kRightDust);
    CZQBaseSprite* newLeft = forge->getPart(Forge::kLeftDust);
    ASSERT_TRUE(newRight && newLeft);
    EXPECT_NE(newRight, oldRight.get());
    EXPECT_NE(newLeft, oldLeft.get());
    // New dusts have to hang on the same ears as the old ones, since the ears themselves stay
    // through a stop.
    EXPECT_EQ(newRight->getParent(), forge->getPart(Forge::kLeftEar));
    EXPECT_EQ(newLeft->getParent(), forge->getPart(Forge::kRightEar));
    // Switching on again while working keeps the dusts it has.
    forge->set_effect_Animation(true, false);
    // Starting twice must not make a second pair, which would leave the first on the ears with no
    // pointer to it.
    EXPECT_EQ(forge->getPart(Forge::kRightDust), newRight);
}

TEST_F(SmithyWindmill, MomentaryStopPausesTheSmithyAndKeepsItsWorkingState)
{
    Forge* forge = smithy();
    ASSERT_NE(forge, nullptr);
    // An idle smithy only pauses and resumes its tail.
    forge->fnMomentStopAction(false);
    // false pauses and true goes on. The tail stops as well here, unlike when the work is switched
    // off.
    EXPECT_EQ(forge->getPart(Forge::kTail)->numberOfRunningActions(), 0u);
    forge->fnMomentStopAction(true);
    EXPECT_GT(forge->getPart(Forge::kTail)->numberOfRunningActions(), 0u);
    // Going on after a pause must not start a smithy that was idle, so the dusts and the light
    // stay as they were.
    EXPECT_FALSE(forge->isWorking());
    EXPECT_EQ(forge->getPart(Forge::kRightDust), nullptr);
    EXPECT_FALSE(forge->getPart(Forge::kLight)->isVisible());

    forge->set_effect_Animation(true, false);
    forge->fnMomentStopAction(false);
    // A pause takes the dusts away and hides the light, yet the working state stays on. That state
    // tells the resume below to build the effects again.
    EXPECT_TRUE(forge->isWorking());
    EXPECT_EQ(forge->getPart(Forge::kRightDust), nullptr);
    EXPECT_FALSE(forge->getPart(Forge::kLight)->isVisible());
    EXPECT_EQ(forge->getPart(Forge::kHammer)->numberOfRunningActions(), 0u);
    forge->fnMomentStopAction(true);
    EXPECT_TRUE(forge->isWorking());
    // The dusts were removed by the pause, so this one is newly made and its round starts from the
    // beginning.
    EXPECT_NE(forge->getPart(Forge::kRightDust), nullptr);
    EXPECT_TRUE(forge->getPart(Forge::kLight)->isVisible());
    EXPECT_GT(forge->getPart(Forge::kHammer)->numberOfRunningActions(), 0u);
}

// The smithy and the upgrade building keep their record's tile under the sprite, once loading has
// ended and while shown; neither schedules its update itself.
TEST_F(SmithyWindmill, UpdateKeepsTheRecordTileUnderTheSprite)
{
    // Update() needs the café's pan and zoom layer to turn a position into a tile, so it is shown
    // first.
    showCafe();
    ASSERT_NE(VAZPanZoomLayer::current(), nullptr);
    struct Case {
        bool loaded, visible, follows;
    };
    // Each of the two conditions is switched off once while the other holds. Should either check
    // be dropped, one row fails.
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << " visible " << c.visible);
        Updata_User_Info::GetInstance()->setGameLodingEnd(c.loaded);
        // New buildings in each round start with kTile in their record, so a tile written in the
        // first round cannot pass for one in the next.
        Forge* forge = smithy();
        auto* upgrade = build<CSNGCatOut_UpgradeObj>(CSNGCatOutObj::kTypeUpgrade, "out_upgrade_building.spr", false);
        ASSERT_TRUE(forge && upgrade);
        // Nothing here drives Update() by itself, so the test calls it by hand further down and a
        // frame in between cannot change the record.
        EXPECT_FALSE(forge->isScheduled(engine::schedule_selector(&CSNGCatOut_ForgeObj::Update)));
        EXPECT_FALSE(upgrade->isScheduled(engine::schedule_selector(&CSNGCatOut_UpgradeObj::Update)));
        const engine::Point at(-1200, 340);
        const engine::Point tile = VAZPanZoomLayer::current()->getTilePosFromLocation(at, true);
        // Were both tiles the same, a record that followed and one that did not would look alike
        // and the rows below would prove nothing.
        ASSERT_NE(tile, kTile);
        forge->setPosition(at);
        upgrade->setPosition(at);
        forge->setVisible(c.visible);
        upgrade->setVisible(c.visible);
        forge->Update(1);
        upgrade->Update(1);
        const engine::Point expected = c.follows ? tile : kTile;
        EXPECT_EQ(forge->getVazObjInfo()->getMapPos(), expected);
        EXPECT_EQ(upgrade->getVazObjInfo()->getMapPos(), expected);
    }
}

// --- the windmill ------------------------------------------------------------------------------

TEST_F(SmithyWindmill, WindmillWingTurnsOnTheSideOfItsMirror)
{
    CSNGCatOut_WindmillObj* mill = windmill();
    ASSERT_NE(mill, nullptr);
    CZQBaseSprite* wing = mill->getEffect_Wing();
    ASSERT_NE(wing, nullptr);
    // The wing stands 45 points to one side of the middle, so its expected places come from the
    // width of the building.
    const float half = mill->getContentSize().width / 2;
    EXPECT_EQ(wing->getParent(), mill);
    EXPECT_EQ(wing->getPosition(), engine::Point(half + 45, 90));
    EXPECT_FALSE(wing->isFlipX());
    EXPECT_TRUE(wing->isVisible());
    EXPECT_GT(wing->numberOfRunningActions(), 0u);

    // The wing moves from half + 45 to half - 45 and is flipped. Both have to change, or the wing
    // would turn beside its axle.
    mill->setMirrorEffrct(1);
    EXPECT_EQ(wing->getPosition(), engine::Point(half - 45, 90));
    EXPECT_TRUE(wing->isFlipX());
    mill->setMirrorEffrct(0);
    EXPECT_EQ(wing->getPosition(), engine::Point(half + 45, 90));
    EXPECT_FALSE(wing->isFlipX());

    // The pause acts on the wing and not on the windmill, whose own actions belong to the touch
    // bounce.
    mill->fnMomentStopAction(false);
    EXPECT_EQ(wing->numberOfRunningActions(), 0u);
    mill->fnMomentStopAction(true);
    EXPECT_GT(wing->numberOfRunningActions(), 0u);

    // A windmill built mirrored has its wing on the mirrored side from the start.
    CSNGCatOut_WindmillObj* mirrored = windmill(true);
    ASSERT_TRUE(mirrored && mirrored->getEffect_Wing());
    // `half` comes from the first windmill, which holds because both are made from the same
    // script.
    EXPECT_EQ(mirrored->getEffect_Wing()->getPosition(), engine::Point(half - 45, 90));
    EXPECT_TRUE(mirrored->getEffect_Wing()->isFlipX());
}

TEST_F(SmithyWindmill, BuffTooltipSitsAboveTheWindmillWithItsLabels)
{
    useTexts("Language_en", kTimeTexts);
    CSNGCatOut_WindmillObj* mill = buffWindmill();
    ASSERT_NE(mill, nullptr);
    CZQBaseSprite* tip = mill->getBuffTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), mill);
    // The high z order keeps the tooltip in front of the wing, the windmill's other child.
    EXPECT_EQ(tip->getZOrder(), 9999);
    EXPECT_EQ(tip->getPosition(), engine::Point(mill->getContentSize().width / 2, mill->getContentSize().height));
    const engine::Size size = tip->getContentSize();

    engine::LabelTTF* title = mill->getBuffTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), tip);
    EXPECT_EQ(title->getString(), "Landmark buff");
    EXPECT_EQ(title->getFontSize(), 22);
    EXPECT_EQ(title->getFontName(), "Data/Font/NotoSans-Bold.ttf");
    EXPECT_EQ(title->getColor(), (engine::Color3B{60, 100, 10}));
    // The title is measured from the top edge and the time from the bottom, so a tooltip of
    // another height keeps both near their edges.
    EXPECT_EQ(title->getPosition(), engine::Point(size.width / 2, size.height - 16));

    engine::LabelTTF* time = mill->getLandMarkBuffTimeText();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getParent(), tip);
    // The start makes the label but writes no time. The first text comes with a tick, and ticks
    // wait for the end of loading.
    EXPECT_EQ(time->getString(), "");
    EXPECT_EQ(time->getColor(), (engine::Color3B{80, 30, 30}));
    EXPECT_EQ(time->getPosition(), engine::Point(size.width / 2, 36));
    EXPECT_TRUE(mill->isBuffTimeRunning());

    // A second start keeps the one tooltip.
    mill->fnLandMarkBuffTimeInit(mill);
    EXPECT_EQ(mill->getBuffTooltip(), tip);
    int tooltips = 0;
    for (engine::Node* child : mill->getChildren())
        tooltips += child == tip ? 1 : 0;
    EXPECT_EQ(tooltips, 1);
    // Counting all children catches a second tooltip that the windmill no longer points to, which
    // the loop above cannot see.
    EXPECT_EQ(mill->getChildrenCount(), 2u); // the wing and the tooltip
}

TEST_F(SmithyWindmill, NoBuffTooltipOnAFriendsMap)
{
    layer->setisFriendMap(true);
    // Time is left and the windmill is the buff object, so the friend's map is the single reason
    // for the missing tooltip.
    buffSeconds = 500;
    CSNGCatOut_WindmillObj* mill = buffWindmill();
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->getBuffTooltip(), nullptr);
    EXPECT_EQ(mill->getLandMarkBuffTimeText(), nullptr);
    EXPECT_FALSE(mill->isBuffTimeRunning());
    EXPECT_EQ(mill->getChildrenCount(), 1u); // the wing only
}

// At home a touch gets the common handling (the bounce); on a friend's map nothing happens. The
// touch is taken either way.
TEST_F(SmithyWindmill, WindmillTouchIsHandledOnlyAtHome)
{
    CSNGCatOut_WindmillObj* mill = windmill();
    ASSERT_NE(mill, nullptr);
    layer->setisFriendMap(true);
    EXPECT_EQ(mill->IsTouchedEvent(view, mill->getPosition()), 1);
    // The wing's turning runs on the wing itself, so an action counted on the windmill can come
    // just from the touch.
    EXPECT_EQ(mill->numberOfRunningActions(), 0u);
    layer->setisFriendMap(false);
    EXPECT_EQ(mill->IsTouchedEvent(view, mill->getPosition()), 1);
    EXPECT_GT(mill->numberOfRunningActions(), 0u);
}

// The title fits the tooltip less 20 points; an empty one keeps its size instead of a division by
// its zero width.
TEST_F(SmithyWindmill, BuffTitleShrinksToFitTheTooltip)
{
    struct Case {
        const char* title;
        bool shrinks;
    };
    // The three titles are one that fits, one that is too wide and one with no width at all.
    for (Case c : {Case{"Landmark buff", false}, Case{"Landmark buff of the golden windmill", true}, Case{"", false}}) {
        SCOPED_TRACE(c.title);
        useTexts("Language_en", std::string("10642,") + c.title + "\n");
        // The label gets its title when the tooltip is made, so each text needs a new windmill.
        CSNGCatOut_WindmillObj* mill = buffWindmill();
        ASSERT_TRUE(mill && mill->getBuffTooltip() && mill->getBuffTitleLabel());
        engine::LabelTTF* title = mill->getBuffTitleLabel();
        EXPECT_EQ(title->getString(), c.title);
        // The content size does not include the scale, so the width shown is width times scale.
        // For the long title the scale is room / width, which brings it to exactly the room.
        const float room = mill->getBuffTooltip()->getContentSize().width - 20;
        const float width = title->getContentSize().width;
        // Dividing by a width of zero gives infinity, and a label with that scale could not be
        // drawn. This catches it before the values are compared.
        ASSERT_TRUE(std::isfinite(title->getScale()));
        if (c.shrinks) {
            ASSERT_GT(width, room);
            EXPECT_FLOAT_EQ(title->getScale(), room / width);
            EXPECT_NEAR(width * title->getScale(), room, 0.01);
        } else {
            EXPECT_FLOAT_EQ(title->getScale(), 1.0f);
        }
    }
}

TEST_F(SmithyWindmill, BuffTimeTextTakesTheLargestUnitInTheLanguagesOrder)
{
    struct Case {
        int seconds;
        const char* english; // "Buff " + time part
        const char* persian; // time part with its numbers swapped + " Buff"
    };
    // The largest unit that fits picks the format, and the next smaller one fills its second
    // number; the rest is dropped. 90061 s are 86400 + 3600 + 60 + 1, shown as 1d1h. Exactly 3600
    // s must already count as an hour, 1h0m and not 60m0s.
    const Case cases[] = {
        {90061, "Buff 1d1h", "1d1h Buff"},   // 1 d 1 h 1 min 1 s
        {2 * 86400 + 5 * 3600, "Buff 2d5h", "5d2h Buff"},
        {3600, "Buff 1h0m", "0h1m Buff"},    // exactly one hour
        {3 * 3600 + 7 * 60, "Buff 3h7m", "7h3m Buff"},
        {125, "Buff 2m5s", "5m2s Buff"},
        {59, "Buff 59s", "59s Buff"},
    };
    for (const char* language : {"Language_en", "Language_fa"}) {
        useTexts(language, kTimeTexts);
        // The Persian text puts the time before the buff word and swaps the two numbers, so 2 days
        // and 5 hours fill the format as 5d2h.
        const bool fa = std::string(language) == "Language_fa";
        CSNGCatOut_WindmillObj* mill = buffWindmill();
        ASSERT_TRUE(mill && mill->getLandMarkBuffTimeText());
        for (const Case& c : cases) {
            buffSeconds = c.seconds;
            // Calls the tick directly, so six durations are checked on one windmill without
            // waiting a second for each.
            mill->fnLandMarkBuffTimeTick();
            // The table is kept in plain digits and changed here by the same function the game
            // uses, so it stays readable.
            const std::string expected = fa ? fnPersianNumberChange(c.persian, "Language_fa") : c.english;
            EXPECT_EQ(timeShown(mill), expected) << language << " " << c.seconds;
        }
    }
}

TEST_F(SmithyWindmill, BuffTimeTextFitsAndRefusesAFormatThatDoesNotMatch)
{
    // A hostile format leaves the time part empty instead of reading arguments it was not given.
    useTexts("Language_en", "3,%s d %n\n4,%dh%dm\n50,Buff\n");
    CSNGCatOut_WindmillObj* mill = buffWindmill();
    ASSERT_TRUE(mill && mill->getLandMarkBuffTimeText());
    // Two days choose text 3, the format that does not take two numbers. What remains is the buff
    // word and its space.
    buffSeconds = 2 * 86400;
    mill->fnLandMarkBuffTimeTick();
    EXPECT_EQ(timeShown(mill), "Buff ");
    buffSeconds = 3600;
    mill->fnLandMarkBuffTimeTick();
    // One refused format must not stop later ticks: an hour uses text 4 and shows normally.
    EXPECT_EQ(timeShown(mill), "Buff 1h0m");
    EXPECT_FLOAT_EQ(mill->getLandMarkBuffTimeText()->getScale(), 1.0f);

    // A long buff name is shrunk to the tooltip less 20 points.
    useTexts("Language_en", "4,%dh%dm\n50,Remaining time of the landmark buff\n");
    buffSeconds = 3600;
    // The windmill and its label are the same as before, so the tick has to look the texts up
    // again and also set the scale anew for the longer one.
    mill->fnLandMarkBuffTimeTick();
    engine::LabelTTF* time = mill->getLandMarkBuffTimeText();
    const float room = mill->getBuffTooltip()->getContentSize().width - 20;
    // If a change of font or tooltip made this text fit, the check on the shrinking would prove
    // nothing, so the test stops here.
    ASSERT_GT(time->getContentSize().width, room);
    EXPECT_NEAR(time->getContentSize().width * time->getScale(), room, 0.01);
}

// The tooltip counts down every second and freezes with its last text when the buff ends, the
// windmill stops being the buff object or leaves the map.
TEST_F(SmithyWindmill, BuffTooltipFreezesWhenTheBuffNoLongerApplies)
{
    enum Ending { kTimeOver, kOtherObject, kNoParent };
    for (Ending ending : {kTimeOver, kOtherObject, kNoParent}) {
        SCOPED_TRACE(ending);
        useTexts("Language_en", kTimeTexts);
        buffSeconds = 100;
        isBuffObject = true;
        // The previous round left loading marked as ended, so it is switched back for the part
        // that expects no text.
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        CSNGCatOut_WindmillObj* mill = buffWindmill();
        ASSERT_TRUE(mill && mill->getLandMarkBuffTimeText());
        const auto update = engine::schedule_selector(&CSNGCatOut_WindmillObj::Update);
        EXPECT_TRUE(mill->isScheduled(update));

        // 45 frames are a little over a second, enough for one tick. The timer stays scheduled
        // though it writes nothing, or the countdown could not begin later.
        frames(45); // nothing before the loading end
        EXPECT_EQ(timeShown(mill), "");
        EXPECT_TRUE(mill->isScheduled(update));

        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        // 40 frames make one second and so one tick; 100 s read as 1m40s.
        frames(40);
        EXPECT_EQ(timeShown(mill), "Buff 1m40s");
        buffSeconds = 99;
        frames(40);
        EXPECT_EQ(timeShown(mill), "Buff 1m39s");

        engine::RefPtr<CSNGCatOut_WindmillObj> kept(mill);
        // The last two endings also set 98 s, so a tick that still wrote would show 1m38s and be
        // noticed. The removal asks for no cleanup, which leaves the timer in place; that it is
        // gone afterwards is then the work of Update() itself.
        if (ending == kTimeOver)
            buffSeconds = 0;
        else if (ending == kOtherObject)
            isBuffObject = false, buffSeconds = 98;
        else
            mill->removeFromParentAndCleanup(false), buffSeconds = 98;
        // Off the map the windmill gets no frames; its update is called as the timer would.
        if (ending == kNoParent)
            mill->Update(1);
        else
            frames(40);
        EXPECT_FALSE(mill->isScheduled(update));
        EXPECT_FALSE(mill->isBuffTimeRunning());
        // The tick that finds the end writes nothing, so the label keeps the 99 s text even when
        // the time is 0.
        EXPECT_EQ(timeShown(mill), "Buff 1m39s");
        EXPECT_NE(mill->getBuffTooltip(), nullptr);
        // Two more seconds pass to show that no other timer goes on changing the text.
        frames(80);
        EXPECT_EQ(timeShown(mill), "Buff 1m39s");
    }
}

// --- the upgrade building ----------------------------------------------------------------------

TEST_F(SmithyWindmill, UpgradeBuildingTouchOpensTheUpgradeWindowOnlyAtHome)
{
    // Keeps the arguments of every opening, so one list shows how often the window was asked for
    // and with what.
    std::vector<std::tuple<bool, int, int>> opened;
    outsideApi().VAZUpgradeNewWnd.fnUpgradeAndLabUIShow.link(
        [&](bool show, int tab, int item) { opened.emplace_back(show, tab, item); });
    auto* upgrade = build<CSNGCatOut_UpgradeObj>(CSNGCatOutObj::kTypeUpgrade, "out_upgrade_building.spr", false);
    ASSERT_NE(upgrade, nullptr);
    const engine::Point at = upgrade->getPosition();

    layer->setisFriendMap(true);
    // The touch is taken on a friend's map as well, so the return value cannot tell the two cases
    // apart; the empty list does.
    EXPECT_EQ(upgrade->IsTouchedEvent(view, at), 1);
    EXPECT_TRUE(opened.empty());

    layer->setisFriendMap(false);
    EXPECT_EQ(upgrade->IsTouchedEvent(view, at), 1);
    // Stops here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(true, 0, 0));
}

} // namespace
