// The placement bar of edit mode on a real map: which buttons each placement shows, the tints,
// the release a tint blocks, the back key's two meanings, the single sale's price and prompt.
#include <gtest/gtest.h>

#include "EditBarsFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"

namespace editbars {
namespace {

using engine::Point;
using B = CSNGPutObjectWnd;

constexpr int kModeOff = 0;  // a map mode outside edit mode
// Bar types as hold() and setBtnType() take them. None of them is 0, the value getPutType() reads
// once a placement has ended.
constexpr uint8_t kMove = 1, kBought = 2, kInventory = 3;

// Puts three objects of different types on the map, because the bar treats a chair, a rug and a
// floor differently under the same bar type and map mode.
class PlacementBar : public EditBarsTest {
protected:
    void SetUp() override
    {
        EditBarsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check put() would run on a map that may not be there.
        if (HasFatalFailure())
            return;
        chair = put(11, 1, 0, {6, 6}, 7001);
        rug = put(78, 1, 0, {9, 4}, 7002);
        floor = put(13, 1, 0, {3, 3}, 7003);
        // The tests use these pointers without checking them again, so a failed put() has to stop
        // here.
        ASSERT_TRUE(chair && rug && floor);
        settle();
    }
    // setBtnType() leaves some buttons as they were. Showing all four first makes "unchanged" read
    // as shown, whatever the previous row of a table left behind.
    void showAll()
    {
        for (int i : {B::kSell, B::kRemove, B::kStore, B::kBuyAll})
            bar->WndAtIndex(i)->setVisible(true);
    }

    // Plain pointers to objects standing on the map. After a removal a test looks the object up by
    // its id instead of going through the pointer.
    CSNGCatInnerObj* chair = nullptr;
    CSNGCatInnerObj* rug = nullptr;
    CSNGCatInnerObj* floor = nullptr;
};

TEST_F(PlacementBar, ButtonsFollowTheBarTypeTheHeldObjectAndTheMapMode)
{
    // kNone makes hold() receive a null pointer, which stands for a placement whose object is not
    // one of the inner objects.
    enum Held { kChair, kRug, kFloor, kNone };
    struct Case {
        const char* what;
        uint8_t type;
        Held held;
        int mode;
        // Expected results. The first four are visibility, the last is whether buy-all is enabled,
        // which is checked even where the button is hidden, as in the bought floor row.
        bool sell, remove, store, buyAll, buyAllEnabled;
    };
    // Buy-all starts enabled; sell and remove start shown (the "unchanged" row keeps them).
    const Case cases[] = {
        {"bought floor", kBought, kFloor, 4, false, true, true, false, true},
        {"bought rug", kBought, kRug, 3, false, true, true, false, true},
        {"bought chair, mode 3", kBought, kChair, 3, false, true, true, false, true},
        {"bought chair, mode 4", kBought, kChair, 4, false, true, false, true, true},
        {"bought chair, out of edit mode", kBought, kChair, kModeOff, false, true, false, true, false},
        {"bought outside object, mode 3", kBought, kNone, 3, false, true, true, false, true},
        {"bought outside object, mode 4", kBought, kNone, 4, false, true, false, true, false},
        {"from the inventory", kInventory, kChair, 4, false, true, true, false, true},
        {"moved, mode 3", kMove, kChair, 3, true, false, true, false, true},
        {"moved rug, mode 4", kMove, kRug, 4, true, false, true, false, true},
        {"moved chair, mode 4", kMove, kChair, 4, false, true, true, false, true},
        {"moved, out of edit mode", kMove, kChair, kModeOff, true, true, true, false, true},
    };
    // All rows share one bar, so each row sets the held object, the mode and the starting buttons
    // itself before it calls setBtnType().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* held = c.held == kChair ? chair : c.held == kRug ? rug : c.held == kFloor ? floor : nullptr;
        hold(held, c.type, c.mode);
        // Must come before setBtnType(). The row "moved, out of edit mode" expects sell and remove
        // both shown, yet the row before it hides sell, so without this reset it would fail.
        showAll();
        // Enabled up front, so a false in the last column proves that setBtnType() greyed the
        // button: the bought chair loses it out of edit mode but keeps it in mode 4.
        bar->setAllBuyBtn(true);
        bar->setBtnType(c.type);
        EXPECT_EQ(shown(B::kSell), c.sell);
        EXPECT_EQ(shown(B::kRemove), c.remove);
        EXPECT_EQ(shown(B::kStore), c.store);
        EXPECT_EQ(shown(B::kBuyAll), c.buyAll);
        EXPECT_EQ(enabled(B::kBuyAll), c.buyAllEnabled);
        // The back key removes while remove shows, else cancels the move.
        EXPECT_EQ(backKeyIndex(), c.remove ? -3 : -2);
    }
}

TEST_F(PlacementBar, AFingerOnTheBarFreezesTheButtons)
{
    // A moved chair in mode 3 shows sell and hides remove, the opposite of a bought chair in mode
    // 3. The second setBtnType() would therefore swap both buttons if the touch did not block it.
    hold(chair, kMove, 3);
    bar->setBtnType(kMove);
    ASSERT_TRUE(shown(B::kSell));
    stWndEventPrc down;
    down.message = WND_MSG_BEGAN;
    // The finger lies on rotate, a button that setBtnType() is not expected to change here, so the
    // freeze covers the whole bar and not just the pressed button.
    down.index = B::kRotate;
    bar->EventPro(down);
    EXPECT_TRUE(bar->getTouchDown());
    hold(chair, kBought, 3);
    bar->setBtnType(kBought);
    EXPECT_TRUE(shown(B::kSell)) << "frozen while the finger is down";
    EXPECT_FALSE(shown(B::kRemove));
}

TEST_F(PlacementBar, StateCodesTintTheButtons)
{
    struct Case {
        unsigned char state;
        bool sell, store, rotate;
    };
    // Each row lists which buttons stay enabled. Code 1 greys sell and store, 3 greys only rotate,
    // 5 only store; 2 and 4 both grey only the sale, and 6 and 9 leave all three enabled.
    const Case cases[] = {
        {6, true, true, true}, {1, false, false, true}, {2, false, true, true},
        {3, true, true, false}, {4, false, true, true}, {5, true, false, true}, {9, true, true, true},
    };
    // A moved object in mode 3 is a case where store may be enabled. With a bought one store would
    // be grey in every row and the column would prove nothing.
    hold(chair, kMove, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // State 6 enables all three again, so each row shows the effect of its own code. Without
        // it the row for 9 would still see the store greyed by 5.
        bar->setBtnState(6);
        bar->setBtnState(c.state);
        EXPECT_EQ(enabled(B::kSell), c.sell);
        EXPECT_EQ(enabled(B::kStore), c.store);
        EXPECT_EQ(enabled(B::kRotate), c.rotate);
    }
    // State 4 greys the sale only in edit mode.
    hold(chair, kMove, kModeOff);
    // Sell has to be enabled before state 4 is applied, otherwise the check below could not tell
    // "left alone" from "greyed earlier".
    bar->setBtnState(6);
    bar->setBtnState(4);
    EXPECT_TRUE(enabled(B::kSell));
}

TEST_F(PlacementBar, StoreIsGreyedForNewObjectsAndInMode4ButARugMovedThere)
{
    struct Case {
        const char* what;
        uint8_t type;
        bool rugHeld;
        int mode;
        bool store;
    };
    // In mode 4 the held object decides: a moved chair loses store while a moved rug keeps it. In
    // mode 3 the bar type decides: a moved chair keeps store, a bought one does not.
    const Case cases[] = {
        {"bought", kBought, false, 3, false},      {"from the inventory", kInventory, false, 3, false},
        {"moved, mode 4", kMove, false, 4, false}, {"moved rug, mode 4", kMove, true, 4, true},
        {"moved, mode 3", kMove, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.rugHeld ? rug : chair, c.type, c.mode);
        // State 6 greys nothing for a chair moved in mode 3, so a grey store here comes from the
        // type, the mode or the held object and not from the state code.
        bar->setBtnState(6);
        EXPECT_EQ(enabled(B::kStore), c.store);
    }
}

TEST_F(PlacementBar, AGreyedButtonIgnoresItsReleaseButNotTheBackKey)
{
    hold(chair, kMove, 3);
    bar->setVisible(true);
    bar->setBtnType(kMove);
    bar->setRotateBuyBtn(false);
    release(bar, B::kRotate);
    EXPECT_EQ(count("rotate"), 0);
    // The same release now gets through. This shows that the zero above came from the grey button
    // and not from a release that reaches nothing.
    bar->setRotateBuyBtn(true);
    release(bar, B::kRotate);
    EXPECT_EQ(count("rotate"), 1);

    bar->setCheckBtn(false);
    release(bar, B::kConfirm);
    EXPECT_EQ(count("put"), 0) << "confirm greyed: the placement may not stand there";
    // The back key names no control: its cancel still commits at the old place.
    stWndEventPrc back;
    back.message = WND_MSG_ENDED;
    // Sent while confirm is still greyed, so the count rises from 0 to 1 only if the tint check
    // leaves this index out.
    back.index = B::kBackCancel;
    bar->EventPro(back);
    EXPECT_EQ(count("put"), 1);
}

TEST_F(PlacementBar, TheBackKeyRemovesANewObjectAndEndsEditMode)
{
    hold(chair, kBought, 3);
    bar->setVisible(true);
    bar->setBtnType(kBought);
    ASSERT_EQ(backKeyIndex(), -3);
    // Goes through the controller's back key handling instead of calling the bar, so it also tests
    // that setBtnType() registered the bar there.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_EQ(objects->getInnerObj_atId(7001), nullptr) << "the new chair left the map";
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(cafe->getPutType(), 0);
    EXPECT_FALSE(cafe->getReDesign()) << "edit mode ended";
}

TEST_F(PlacementBar, TheBackKeyPutsAMovedObjectBackAndEndsEditMode)
{
    hold(chair, kMove, 3);
    // Tile and position are copied before the drag, since the object's own values are overwritten
    // below.
    const Point tile = chair->getObjInfo()->getMapPos();
    const Point position = chair->getPosition();
    bar->setVisible(true);
    bar->setBtnType(kMove);
    ASSERT_EQ(backKeyIndex(), -2);
    EXPECT_EQ(bar->getSavedTile(), tile);
    // Dragged away and turned.
    chair->getObjInfo()->setMapPos({12, 12});
    // The tile and the drawn position are set separately, so the drag changes both and the back
    // key has to restore both.
    chair->setPosition(position + Point(80, 40));
    chair->getObjInfo()->setMirror(1);
    // A second call during the drag. If it saved the place again, the saved tile would become {12,
    // 12} and the cancel would leave the chair there.
    bar->setBtnType(kMove);
    EXPECT_EQ(bar->getSavedTile(), tile) << "a drag keeps the place of the pick-up";

    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_EQ(chair->getObjInfo()->getMapPos(), tile);
    EXPECT_EQ(chair->getPosition(), position);
    EXPECT_EQ(chair->getObjInfo()->getMirror(), 0) << "turned back";
    ASSERT_EQ(calls, (std::vector<std::string>{"rotate", "put"})) << "the turn back comes before the commit";
    EXPECT_EQ(bar->getSavedTile(), Point()) << "the saved place is used up";
    EXPECT_FALSE(cafe->getReDesign());
}

TEST_F(PlacementBar, HidingTheBarForgetsTheSavedPlace)
{
    hold(chair, kMove, 3);
    bar->setVisible(true);
    bar->setBtnType(kMove);
    // Proves that a place was saved, so the empty value after hiding means it was cleared.
    ASSERT_NE(bar->getSavedTile(), Point());
    bar->setVisible(false);
    EXPECT_EQ(bar->getSavedTile(), Point());
    // The next pick-up saves its own object's place.
    hold(rug, kMove, 3);
    bar->setVisible(true);
    bar->setBtnType(kMove);
    // The rug stands on another tile than the chair, so a place left over from the first pick-up
    // would show here.
    EXPECT_EQ(bar->getSavedTile(), rug->getObjInfo()->getMapPos());
}

TEST_F(PlacementBar, TheSalePricesCashTwentyTimesAndGoldATenth)
{
    ObjData* row = chair->getObjData();
    ASSERT_NE(row, nullptr);
    const std::string name = row->getName();
    struct Case {
        const char* language;
        int cash, gold;
        std::string body;
    };
    // 3 cash gives 3 * 20 = 60, and 125 gold gives 125 / 10 = 12 with the fraction dropped. The
    // Chinese text puts the price before the name.
    const Case cases[] = {
        {"Language_en", 3, 0, "S:" + name + "/60"},
        {"Language_en", 0, 125, "S:" + name + "/12"},
        {"Language_zh", 3, 0, "Z:60/" + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        useLanguage(c.language);
        // Both prices are written for every row, otherwise the 3 cash of the first row would still
        // be there when the gold row is priced.
        row->setCash(static_cast<uint16_t>(c.cash));
        row->setGold(c.gold);
        hold(chair, kMove, 3);
        bar->setVisible(true);
        bar->setBtnType(kMove);
        // Closes the previous row's prompt, so the check below can only match the one this release
        // opens.
        windowground::closeBox(ctrl);
        release(bar, B::kSell);
        EXPECT_TRUE(boxShows("T12092", c.body));
    }
}

// A kind drawn from several sprites is named with its category entry's title after its own name.
TEST_F(PlacementBar, TheSaleNameAddsTheTitleOfAKindOfSeveralSprites)
{
    ObjData* row = chair->getObjData();
    ASSERT_NE(row, nullptr);
    // The shared table may be null. The entry then becomes null too, and the assertion below
    // reports it instead of a crash.
    ObjCategory* entry = CZQObjectInfo::_sm_SharedGameObjInfo
                             ? CZQObjectInfo::_sm_SharedGameObjInfo->getObjInfo(row->getType(), row->getSubtype())
                             : nullptr;
    ASSERT_NE(entry, nullptr);
    row->setCash(3);
    const std::string name = row->getName();
    // Eighty characters, to show that a long title reaches the prompt uncut.
    const std::string longTitle(80, 'w');
    struct Case {
        std::vector<std::string> parts;
        std::string title;
        std::string body;
    };
    // The title is added only with two sprite parts and a title that is not empty. An empty title
    // must not leave a space before the slash, and with one part or none the title is ignored.
    const Case cases[] = {
        {{"a.spr", "b.spr"}, "Left", "S:" + name + " Left/60"},
        {{"a.spr", "b.spr"}, longTitle, "S:" + name + " " + longTitle + "/60"},
        {{"a.spr", "b.spr"}, "", "S:" + name + "/60"},
        {{"a.spr"}, "Left", "S:" + name + "/60"},
        {{}, "Left", "S:" + name + "/60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        entry->setSpriteParts(c.parts);
        entry->setName(c.title);
        hold(chair, kMove, 3);
        bar->setVisible(true);
        bar->setBtnType(kMove);
        windowground::closeBox(ctrl);
        release(bar, B::kSell);
        EXPECT_TRUE(boxShows("T12092", c.body));
    }
}

TEST_F(PlacementBar, RefusalsKeepTheObjectHeld)
{
    CSNGCatInnerObj* mailbox = put(20, 1, 0, {14, 14}, 7010);
    ASSERT_NE(mailbox, nullptr);
    settle();
    hold(mailbox, kMove, 3);
    bar->setVisible(true);
    bar->setBtnType(kMove);
    release(bar, B::kSell);
    EXPECT_TRUE(boxShows("T12086", "T12087"));
    // The store refusal shows the same two texts as the sale refusal, so the first box must be
    // gone before the second check means anything.
    windowground::closeBox(ctrl);
    release(bar, B::kStore);
    EXPECT_TRUE(boxShows("T12086", "T12087"));
    EXPECT_NE(objects->getInnerObj_atId(7010), nullptr);
}

TEST_F(PlacementBar, TheBarStaysUnderAFingerOnItsButtonUntilTheTouchEnds)
{
    hold(chair, kMove, 3);
    bar->setVisible(true);
    // Set before the touch begins, so it takes effect and is the place the bar must hold.
    bar->setPosition(Point(100, 300));
    stWndEventPrc down;
    down.message = WND_MSG_BEGAN;
    down.index = B::kConfirm;
    bar->EventPro(down);
    // The world view re-places the bar at every touch began.
    bar->setPosition(Point(40, 200));
    EXPECT_EQ(bar->getPosition(), Point(100, 300)) << "the release would miss the button";
    // A drag of the move handle carries the bar along.
    cafe->setObjectBtnMove(true);
    bar->setPosition(Point(60, 250));
    EXPECT_EQ(bar->getPosition(), Point(60, 250));
    // Cleared again, so the last move below can succeed only because the touch has ended.
    cafe->setObjectBtnMove(false);
    // The controller's end of the touch lets it go, wherever the finger was lifted.
    bar->setIsBegan(false);
    EXPECT_FALSE(bar->getTouchDown());
    // The same position that was refused while the finger was down.
    bar->setPosition(Point(40, 200));
    EXPECT_EQ(bar->getPosition(), Point(40, 200));
}

} // namespace
} // namespace editbars
