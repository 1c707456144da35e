// The obstacle clearing popup over the outside ground: an obstacle of the sample clearing table
// (index 2: a tree cleared with 2 axes) stands on the tile of the first outside object of the
// server's list, so that its touch fades that object; the tool picture is dragged as a finger
// would, and the sample UserInfo.csv gives a player of level 10 14 clearings (level 11 gives 16)
// and one of level 14 22.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "guests/GuestWindowGround.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGDummyObjectWnd.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "server/LocalGameServer.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"

namespace {

using P = CSNGDummyObjectWnd;
// Passed to sent(), answered() and lastP() to count the clearing requests the local server
// received and to read the last one's parameters.
constexpr const char* kClear = "outcafe_objs/update_clearing_obj";

// The tests drive the real popup through window events and judge it from outside: the hooks linked
// in SetUp record each refusal in shortage and lackHp, the server counts the requests, and mgr's
// faded list tells whether the surroundings are faded.
class ClearingPopupTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base SetUp has to
        // be noticed here before its objects are used.
        if (HasFatalFailure())
            return;
        // The storage is shared and outlives a test, so axes held by an earlier one would change
        // the counts; TearDown drops it again.
        CSNGStorageMgr::deleteDelivery();
        CZQPathFinder::getInstance()->clear();
        user->setClearingCount(0);
        record()->setUserHp(50);
        hudApi().CSNGPopUp_Lake.fnDummyObjDeleteRepairitem.link(
            [this](engine::Node* o, ObjData* tool) { shortage.push_back({o, tool}); });
        uiApi().CZQWndControler.fnLackAvataHP.link([this] { ++lackHp; });
        questsApi().CSNGNew_QuestMgr.setNextScenario.link([this](engine::Node* n) { scenario.push_back(n); });
        // The lambda reads gateOpen at each call, so a test can shut the gate after SetUp by
        // setting the field.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string&, bool, bool, bool) { return gateOpen; });
        ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::DummyObjectWnd}, 30), 1);
        server.seedCafe(outsidetest::kCafe);
        loadOutside();
        mgr = showCafe();
        if (!firstLayer()->getParent())
            view->addChild(firstLayer());
        // obstacle() copies its entry from the manager's list, so the tables are read here, before
        // a test body can ask for one.
        mgr->ReadScript_DummyObject();
        mgr->ReadScript_ClearingObject();
        ASSERT_FALSE(mgr->getObjects().empty()) << "the server's outside list";
        neighbour = mgr->getObjects().begin()->second;
    }
    void TearDown() override
    {
        // The obstacles' references go while the base fixture is still up. entriesMade is left
        // alone on purpose: it lasts until the fixture object is destroyed, so an obstacle still
        // hanging on the layer keeps a valid entry.
        made.clear();
        mgr = nullptr;
        neighbour = nullptr;
        CSNGStorageMgr::deleteDelivery();
        OutsideTest::TearDown();
    }

    static P* popup() { return P::shared(); }
    // An obstacle of a clearing entry (index 2 of the table unless given) beside the neighbour.
    CSNGCatOut_DummyObj* obstacle(int index = 2)
    {
        // A copy is changed rather than the table's own entry, because the index and the tile
        // differ from test to test and the table must stay as it was read.
        auto e = std::make_unique<DummyObj_Info>();
        for (const auto& held : mgr->getDummyEntries())
            if (held->clearingIndex == 2)
                *e = *held;
        EXPECT_EQ(e->needToolAmount, 2) << "the sample table's entry 2";
        // The index is replaced after the copy, so an obstacle made with another index still has
        // the tree's subtype, tool and amount of 2.
        e->clearingIndex = index;
        // Sharing the neighbour's tile is what gives the popup something to fade; on an empty tile
        // faded() would stay false.
        e->tile = neighbour->getVazObjInfo()->getMapPos();
        const ObjCategory* kind = kinds->getObjInfo(57, e->hurdleSubtype);
        // Null means that the tree's category or its sprite script could not be loaded; the tests
        // assert on the result before using it.
        if (!kind)
            return nullptr;
        engine::RefPtr<CSNGCatOut_DummyObj> o(new CSNGCatOut_DummyObj());
        o->init();
        if (o->AddSpriteScriptInfo(kind->getFileName().c_str()) != 1) {
            o->release();
            return nullptr;
        }
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        // Creation leaves one reference and the RefPtr holds its own, so this gives up the first
        // and leaves the RefPtr as the owner within this function.
        info->release();
        info->setObjsId(CSNGCatOut_DummyObj::kFirstId);
        info->setMapPos(e->tile);
        info->setObjType(57);
        info->setObjSubType(e->hurdleSubtype);
        o->setVazObjInfo(info.get());
        o->setVazObjData(rows->FindObjData(57, e->hurdleSubtype, 0));
        o->setDummy_Info(e.get());
        o->setNeedRemoveObj(rows->FindObjData(9, 31, e->toolSubtype));
        o->Create();
        firstLayer()->addChild(o.get());
        made.push_back(o);
        // Moving the unique_ptr does not move the entry itself, so the raw pointer handed to
        // setDummy_Info stays good. It must come after the last use of e.
        entriesMade.push_back(std::move(e));
        return o.get();
    }
    // This adds to what is already held: calling it with 5 and then 1 without deleteDelivery
    // between them would leave 6 axes, not 1.
    void ownAxes(int count) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(rows->FindObjData(9, 31, 0), count, true); }
    // Moves the finger so that the tool picture's position becomes home + offset.
    void dragBy(int control, engine::Point offset)
    {
        // The popup keeps the finger half a width right of and half a height below the picture's
        // position, so the finger point is worked out backwards from the wanted position. For a 60
        // by 80 picture with its home at (100, 200) and offset (0, 0), the finger goes to (130,
        // 160).
        CZQBaseSpriteWnd* picture = popup()->WndAtIndex(control);
        ASSERT_NE(picture, nullptr);
        const engine::Size size = picture->getContentSize();
        const engine::Point wanted = popup()->toolHome(control) + offset;
        const engine::Point local{wanted.x + size.width / 2, wanted.y - size.height / 2};
        stWndEventPrc e{};
        e.kind = 2;
        e.message = WND_MSG_MOVED;
        e.index = control;
        // The position is in the parent's coordinates while the event carries a world point, so
        // the parent, not the picture, does the conversion.
        e.point = picture->getParent()->convertToWorldSpace(local);
        popup()->EventPro(e);
    }
    void touchBegins(int control)
    {
        stWndEventPrc e{};
        e.kind = 2;
        e.message = WND_MSG_BEGAN;
        e.index = control;
        popup()->EventPro(e);
    }
    // The tool picture's offset from its layout position.
    engine::Point offsetOf(int control)
    {
        return popup()->WndAtIndex(control)->getPosition() - popup()->toolHome(control);
    }
    // Opens over the obstacle, holds the axe and drags it well down onto the obstacle.
    void clearWithAxe(CSNGCatOut_DummyObj* o)
    {
        // One move is enough, with no release: the checks run as soon as the picture is deep
        // enough. The offset is the half-picture shift plus 51 further down; the dragging test
        // shows that 40 down sends nothing. The assertion on visibility leaves only this helper,
        // so the calling test goes on after a failure.
        popup()->setShow(true, o);
        ASSERT_TRUE(popup()->isVisible());
        touchBegins(P::kAxe);
        const engine::Size size = popup()->WndAtIndex(P::kAxe)->getContentSize();
        dragBy(P::kAxe, {size.width / 2, -size.height / 2 - 51});
    }
    bool faded() const { return !mgr->getFadedList().empty(); }

    CSNGCatOutObjMgr* mgr = nullptr;
    CSNGCatOutObj* neighbour = nullptr;
    bool gateOpen = true;
    int lackHp = 0;
    std::vector<std::pair<engine::Node*, ObjData*>> shortage;
    std::vector<engine::Node*> scenario;
    std::vector<engine::RefPtr<CSNGCatOut_DummyObj>> made;
    // Owns the entries that the obstacles point to, so it may only shrink once no obstacle uses
    // them.
    std::vector<std::unique_ptr<DummyObj_Info>> entriesMade;
};

TEST_F(ClearingPopupTest, OpeningShowsTheObstaclesToolItsCountsAndFadesTheSurroundings)
{
    ownAxes(5);
    CSNGCatOut_DummyObj* o = obstacle();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->getDummyType(), CSNGCatOut_DummyObj::kTree);
    popup()->setShow(true, o);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_TRUE(windowground::shownIn(popup(), P::kAxe));
    EXPECT_FALSE(windowground::shownIn(popup(), P::kPickaxe));
    EXPECT_FALSE(windowground::shownIn(popup(), P::kSpade));
    EXPECT_EQ(windowground::labelOf(popup(), P::kCount), "5");
    EXPECT_EQ(windowground::labelOf(popup(), P::kNeed), "/ 2");
    EXPECT_TRUE(faded());
    popup()->setShow(false, nullptr);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(faded()) << "closed without a request: the surroundings come back";
}

TEST_F(ClearingPopupTest, TheTutorialObstacleReadsThreeToolsAndSkipsEveryCheck)
{
    // 99 clearings exceed even the 22 of level 14, the energy is 0 and no axe is stored, so an
    // ordinary obstacle would be refused here.
    user->setClearingCount(99);
    record()->setUserHp(0);
    CSNGCatOut_DummyObj* o = obstacle(P::kTutorialObstacle);
    ASSERT_NE(o, nullptr);
    clearWithAxe(o);
    EXPECT_EQ(windowground::labelOf(popup(), P::kCount), "3");
    ASSERT_TRUE(answered(kClear, 1));
    // The value after the comma follows the index given to obstacle(), not the number of tools:
    // this entry still needs 2 axes, yet 200 is sent.
    EXPECT_EQ(lastP(kClear), "1001,200");
    EXPECT_TRUE(shortage.empty());
    EXPECT_EQ(lackHp, 0);
    EXPECT_FALSE(windowground::boxOpen(ctrl));
}

TEST_F(ClearingPopupTest, TheDragHintShowsUpToLevel21)
{
    CSNGCatOut_DummyObj* o = obstacle();
    ASSERT_NE(o, nullptr);
    for (const auto& [level, shown] : {std::pair{21, true}, std::pair{22, false}}) {
        SCOPED_TRACE(level);
        // The level is set before each opening, and the popup is closed after it, so that both
        // sides of the bound get a fresh opening.
        record()->setLevel(static_cast<uint16_t>(level));
        popup()->setShow(true, o);
        EXPECT_EQ(windowground::shownIn(popup(), P::kYoungHint), shown);
        popup()->setShow(false, nullptr);
    }
}

TEST_F(ClearingPopupTest, ThePictureFollowsTheFingerAndGoesHomePastItsLimits)
{
    ownAxes(5);
    CSNGCatOut_DummyObj* o = obstacle();
    ASSERT_NE(o, nullptr);
    popup()->setShow(true, o);
    const engine::Size size = popup()->WndAtIndex(P::kAxe)->getContentSize();
    // The limits are measured from the layout place shifted by half the picture.
    const engine::Point base{size.width / 2, -size.height / 2};
    // For a 60 by 80 picture base is (30, -40). An offset of (30, 61) is 101 above it and sends
    // the picture home, while (-69, 59) is 99 left and 99 up and is followed.
    struct Case {
        const char* what;
        engine::Point offset;
        bool home;
    } cases[] = {
        {"a little down", {base.x, base.y - 40}, false},
        {"more than 100 up", {base.x, base.y + 101}, true},
        {"more than 100 left", {base.x - 101, base.y}, true},
        {"more than 50 right", {base.x + 51, base.y}, true},
        {"within the limits", {base.x - 99, base.y + 99}, false},
    };
    // One touch serves all the moves below, which also proves that going home does not end the
    // drag.
    touchBegins(P::kAxe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dragBy(P::kAxe, c.offset);
        EXPECT_EQ(offsetOf(P::kAxe), c.home ? engine::Point() : c.offset);
        EXPECT_TRUE(popup()->isVisible());
    }
    // A request travels to the server on its own time, so the count of zero means something only
    // after this wait.
    answerwait::settle();
    EXPECT_EQ(sent(kClear), 0u) << "no move went deep enough";
    // Home after an upward stray, the drag goes on from there.
    dragBy(P::kAxe, {base.x, base.y + 150});
    EXPECT_EQ(offsetOf(P::kAxe), engine::Point());
    dragBy(P::kAxe, {base.x, base.y - 51});
    ASSERT_TRUE(answered(kClear, 1));
    EXPECT_EQ(lastP(kClear), "1001,2");
}

TEST_F(ClearingPopupTest, TheChecksRefuseInTheirOrderAndOnlyASentRequestKeepsTheFade)
{
    struct Case {
        const char* what;
        int level;
        int cleared;
        int hp;
        int axes;
        bool gate;
        bool box;      // the allowance notice
        int lackHp;    // energy popups
        bool shortage; // the shortage popup for the axes
        bool sent;
    } cases[] = {
        {.what = "level 9: nothing happens", .level = 9, .cleared = 0, .hp = 50, .axes = 5, .gate = true,
         .box = false, .lackHp = 0, .shortage = false, .sent = false},
        {.what = "level 10: the allowance of 14 is used up", .level = 10, .cleared = 14, .hp = 50, .axes = 5,
         .gate = true, .box = true, .lackHp = 0, .shortage = false, .sent = false},
        {.what = "energy 9", .level = 14, .cleared = 21, .hp = 9, .axes = 5, .gate = true, .box = false, .lackHp = 1,
         .shortage = false, .sent = false},
        {.what = "one axe of two", .level = 14, .cleared = 0, .hp = 10, .axes = 1, .gate = true, .box = false,
         .lackHp = 0, .shortage = true, .sent = false},
        {.what = "the gate refuses", .level = 14, .cleared = 0, .hp = 50, .axes = 2, .gate = false, .box = false,
         .lackHp = 0, .shortage = false, .sent = false},
        {.what = "everything there", .level = 14, .cleared = 21, .hp = 10, .axes = 2, .gate = true, .box = false,
         .lackHp = 0, .shortage = false, .sent = true},
    };
    // The server's count runs on through all the cases, so each is compared with the total before
    // it, not with zero.
    std::size_t sentBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The allowance box of the level 10 case would otherwise still be open and be taken for
        // the next case's.
        windowground::closeBox(ctrl);
        CSNGStorageMgr::deleteDelivery();
        shortage.clear();
        lackHp = 0;
        record()->setLevel(static_cast<uint16_t>(c.level));
        // The cases sit on the bounds: 21 of 22 clearings at level 14 still passes and 14 of 14 at
        // level 10 does not; energy 10 passes and 9 does not.
        user->setClearingCount(static_cast<int16_t>(c.cleared));
        record()->setUserHp(static_cast<int16_t>(c.hp));
        ownAxes(c.axes);
        gateOpen = c.gate;
        CSNGCatOut_DummyObj* o = obstacle();
        ASSERT_NE(o, nullptr);
        clearWithAxe(o);
        EXPECT_EQ(windowground::boxOpen(ctrl), c.box);
        if (c.box) {
            EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(601),
                                                   "From level 11 you may clear more. Cleared today: 14 of 14."));
        }
        EXPECT_EQ(lackHp, c.lackHp);
        EXPECT_EQ(shortage.size(), c.shortage ? 1u : 0u);
        if (c.shortage) {
            EXPECT_EQ(shortage[0].first, o);
            EXPECT_EQ(shortage[0].second, rows->FindObjData(9, 31, 0));
        }
        // Below level 10 the drag has no effect and the popup stays; in the other cases it closes,
        // whether refused or sent.
        const bool stillOpen = c.level < 10;
        EXPECT_EQ(popup()->isVisible(), stillOpen);
        if (c.sent) {
            ASSERT_TRUE(answered(kClear, sentBefore + 1));
            EXPECT_EQ(lastP(kClear), "1001,2");
            ++sentBefore;
        } else {
            answerwait::settle();
            EXPECT_EQ(sent(kClear), sentBefore);
            // The popup that stays open keeps its fade; a closed one with no request brings it back.
            EXPECT_EQ(faded(), stillOpen);
        }
        // Only the level 9 case is still open here; closing it lets the next case start from a
        // closed popup.
        popup()->setShow(false, nullptr);
    }
}

} // namespace

namespace {

TEST_F(ClearingPopupTest, ATouchBeginningOnAnotherWindowClosesThePopupButNotOneOnItself)
{
    CSNGCatOut_DummyObj* o = obstacle();
    ASSERT_NE(o, nullptr);
    popup()->setShow(true, o);
    ASSERT_TRUE(popup()->isVisible());
    // The controller finds the touched window from a world point, so the middle of the window is
    // converted from its own coordinates.
    const auto centre = [](CZQBaseSpriteWnd* w) {
        const engine::Size s = w->getContentSize();
        return w->convertToWorldSpace({s.width / 2, s.height / 2});
    };
    // (Its release would close it: a release on a tool picture ends the drag and the popup.)
    ctrl->TouchEventMsg(WND_MSG_BEGAN, centre(popup()->WndAtIndex(P::kAxe)));
    EXPECT_TRUE(popup()->isVisible()) << "a touch beginning on the popup itself";
    EXPECT_TRUE(popup()->getDragging());
    // The message box supplies a second window to touch, and opening it must not close the popup
    // by itself; the touch on it does.
    CZQWndControler::messageBox(601, 85);
    ASSERT_TRUE(windowground::boxOpen(ctrl));
    ctrl->TouchEventMsg(WND_MSG_BEGAN, centre(box()));
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(faded());
}

} // namespace
