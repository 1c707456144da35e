// The icon bar of edit mode (the held-object gate, the mode toggle, the end and its counter
// check, the chooser's picture names, the pulse) and the confirm list of a multi-selection (rows
// per kind, the sale total, the command its confirm sends).
#include <gtest/gtest.h>

#include "EditBarsFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/ObjData.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/render/PngFile.h"
#include "pets/CZQPet.h"

namespace editbars {
namespace {

using engine::Point;
using I = CSNGRedsignIconsWnd;

// Exercises the two edit mode windows on the ground of EditBarsFixture.h, where put() places an
// object by type, subtype, sprite frame, tile and id. The icon bar tests start inside edit mode,
// release a button and read the cafe's mode, the message box and the bar's controls. The confirm
// list tests collect placed objects into a selection, which the list turns into rows and a total.
// Those that press confirm or cancel start the server first and look through its request log.
unsigned frameOf(CZQBaseSpriteWnd* w) { return windowground::frameOf(w); }

// Every test here starts in edit mode 3, with the bar shown, one settled chair and any message box
// closed.
class IconBar : public EditBarsTest {
protected:
    void SetUp() override
    {
        EditBarsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses a half-built ground.
        if (HasFatalFailure())
            return;
        chair = put(11, 1, 0, {6, 6}, 7001);
        ASSERT_NE(chair, nullptr);
        settle();
        cafe->setReDesign(true);
        cafe->setMapMode(VAZPanZoomLayer::kModeRedesign);
        ASSERT_TRUE(icons->isVisible()) << "edit mode shows the bar";
        // A box left from entering edit mode could be taken for the one a test expects.
        windowground::closeBox(ctrl);
    }
    CSNGCatInnerObj* chair = nullptr;
};

TEST_F(IconBar, TheModeToggleSwitchesBetweenModes3And4AndItsFrame)
{
    release(icons, I::kModeToggle);
    // SetUp entered mode 3. The toggle's frame follows the mode: 0 in mode 3 and 1 in mode 4.
    EXPECT_EQ(cafe->getCurrent_MapMode(), 4);
    EXPECT_EQ(frameOf(icons->WndAtIndex(I::kModeToggle)), 1u);
    release(icons, I::kModeToggle);
    EXPECT_EQ(cafe->getCurrent_MapMode(), 3);
    EXPECT_EQ(frameOf(icons->WndAtIndex(I::kModeToggle)), 0u);
    // Every entry into a mode arms the back key as the end button.
    bool armed = false;
    // The whole stack is searched, so the end button's entry need not be on top.
    for (const tagCLOSEUIINFO& r : ctrl->getCloseStack())
        armed = armed || (r.wnd == icons && r.index == I::kEnd);
    EXPECT_TRUE(armed);
}

TEST_F(IconBar, AnInventoryObjectOrPetStillHeldRefusesEveryButton)
{
    // A plain node is enough as the pet, because the gate asks whether one is selected.
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    struct Case {
        const char* what;
        bool petHeld;
        int body;
    };
    const Case cases[] = {{"object", false, 12045}, {"pet", true, 12044}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the previous round's box, so that boxShows cannot match an old one.
        windowground::closeBox(ctrl);
        cafe->setSelectPet(c.petHeld ? pet.get() : nullptr);
        // One thing is held per round: the chair in the object round, nothing but the selected pet
        // in the other. That way each refusal text is tied to its own cause.
        hold(c.petHeld ? nullptr : chair, 3, 3);
        // The chooser is opened first, so the check below can tell that a refused button still
        // clears it.
        icons->fnChoiseObjView(true, 11, 1, 0);
        release(icons, I::kModeToggle);
        EXPECT_TRUE(boxShows("T3173", "T" + std::to_string(c.body)));
        EXPECT_EQ(cafe->getCurrent_MapMode(), 3) << "the mode stays";
        EXPECT_FALSE(windowground::shownIn(icons, I::kChooser)) << "the chooser is cleared first";
        release(icons, I::kEnd);
        EXPECT_TRUE(cafe->getReDesign()) << "the end is refused too";
    }
    // Takes the node back out of the cafe before the local reference ends.
    cafe->setSelectPet(nullptr);
}

TEST_F(IconBar, TheEndLeavesEditModeUnlessTheCounterIsInUse)
{
    CSNGCatInnerObj* counter = put(4, 1, 0, {12, 12}, 7005);
    ASSERT_NE(counter, nullptr);
    settle();
    // The flag alone decides: with it set the end is refused with text 12095, and the same button
    // works once it is cleared.
    counter->setUseAttr(true);
    release(icons, I::kEnd);
    EXPECT_TRUE(boxShows("T3173", "T12095"));
    EXPECT_TRUE(cafe->getReDesign());
    counter->setUseAttr(false);
    release(icons, I::kEnd);
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_FALSE(icons->isVisible());
}

// Hiding every window (a level-up, a full-screen popup) ends edit mode through the bar, without
// the bar's own counter check.
TEST_F(IconBar, HidingEveryWindowEndsEditModeEvenWithTheCounterInUse)
{
    CSNGCatInnerObj* counter = put(4, 1, 0, {12, 12}, 7005);
    ASSERT_NE(counter, nullptr);
    settle();
    counter->setUseAttr(true);
    // The counter is set up as in the test where the end button refuses, yet this path has to
    // leave edit mode.
    ctrl->setOff_UI();
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_FALSE(icons->isVisible());
}

// iconName is a static function over text, so the test needs no fixture. A name that already has
// the icon ending stays as it is, one without ".spr" gains the full ending, and a doubled ".spr"
// is removed whole before "_icon.spr" is added.
TEST(IconBarNames, TheChooserPictureIsTheIconOfTheCategorySprite)
{
    const struct {
        const char* sprite;
        const char* icon;
    } cases[] = {
        {"obj_chair_front.spr", "obj_chair_front_icon.spr"},
        {"obj_table_icon.spr", "obj_table_icon.spr"},
        {"obj_plain", "obj_plain_icon.spr"},
        {"obj_two.spr.spr", "obj_two_icon.spr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSNGRedsignIconsWnd::iconName(c.sprite), c.icon) << c.sprite;
}

TEST_F(IconBar, TheChooserShowsTheObjectsNameAndCaption)
{
    icons->fnChoiseObjView(true, 11, 1, 0);
    EXPECT_TRUE(windowground::shownIn(icons, I::kChooser));
    // The chooser was opened with 11, 1, 0, the values the chair was placed with, so both names
    // must come from the same table row.
    EXPECT_EQ(windowground::labelOf(icons, I::kChooserName), chair->getObjData()->getName());
    EXPECT_EQ(windowground::labelOf(icons, I::kChooserCaption), "T2982");
    icons->fnChoiseObjView(false, 0, 0, 0);
    EXPECT_FALSE(windowground::shownIn(icons, I::kChooser));
}

TEST_F(IconBar, HiddenButtonsStopThePulseAtTheirLayoutPlace)
{
    CZQBaseSpriteWnd* end = icons->WndAtIndex(I::kEnd);
    ASSERT_NE(end, nullptr);
    // The layout record holds the place and scale from the file, against which the button is
    // compared once the pulse has stopped.
    const stWndInfo& layout = *end->getWindInfo();
    icons->Action_ScaleBtn(true, 3.0f);
    EXPECT_GT(engine::Director::instance().getActionManager().numberOfRunningActionsInTarget(end), 0u);
    // The pulse scales about the button's middle, so the anchor moves from the top left corner to
    // the centre.
    EXPECT_EQ(end->getAnchorPoint(), Point(0.5f, 0.5f));
    icons->Action_ScaleBtn(false, 3.0f);
    for (int i : {I::kEnd, I::kModeToggle, I::kShop})
        EXPECT_FALSE(windowground::shownIn(icons, i)) << i;
    EXPECT_EQ(engine::Director::instance().getActionManager().numberOfRunningActionsInTarget(end), 0u);
    // Anchor and position have to go back together: restoring one without the other would leave
    // the button half its size away from its layout place.
    EXPECT_EQ(end->getAnchorPoint(), Point(0, 1));
    EXPECT_EQ(end->getPosition(), Point(layout.PosX, layout.PosY));
    EXPECT_EQ(end->getScaleX(), layout.ScaleX);
}

// --- the confirm list -----------------------------------------------------------------------

class ConfirmList : public EditBarsTest {
protected:
    void SetUp() override
    {
        EditBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The order of insertion matters: rows appear in the order their kind is first met, and
        // the request lists the ids in this same order. The chairs stand on x 4, 6 and 8, and the
        // table of type 10 comes last.
        const int ids[] = {7001, 7002, 7003};
        for (int k = 0; k < 3; ++k)
            selection.emplace_back(put(11, 1, 0, {4.0f + 2 * k, 4}, static_cast<unsigned>(ids[k])));
        selection.emplace_back(put(10, 1, 0, {4, 10}, 7004));
        // put() gives null when it cannot place an object, which would otherwise surface later as
        // a wrong row count.
        for (const auto& s : selection)
            ASSERT_NE(s, nullptr);
        settle();
    }
    CSNGConfirmItemsWnd::Selection selection;
};

TEST_F(ConfirmList, ARowPerKindInTheOrderFirstMetAndTheSaleTotal)
{
    auto* chairRow = dynamic_cast<PlaceableObject*>(selection[0].get())->getObjData();
    auto* tableRow = dynamic_cast<PlaceableObject*>(selection[3].get())->getObjData();
    // The three chairs share this table row, so setting its price once changes all of them. The
    // sale value is cut to a whole number per object: 125 gold gives 12, so three chairs give 36,
    // where a tenth of the sum 375 would give 37. The table is priced in cash, at 20 for each
    // unit: 3 gives 60.
    chairRow->setCash(0);
    chairRow->setGold(125);
    tableRow->setCash(3);
    list->setShow(&selection, CSNGConfirmItemsWnd::kModeSell);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->getListSize(), 2u);
    EXPECT_EQ(list->getListInfoAtIndex(0)->item, chairRow);
    EXPECT_EQ(list->getListInfoAtIndex(0)->count, 3);
    EXPECT_EQ(list->getListInfoAtIndex(1)->item, tableRow);
    EXPECT_EQ(list->getListInfoAtIndex(1)->count, 1);
    // An index below zero or past the last row gives null and not a neighbouring row.
    EXPECT_EQ(list->getListInfoAtIndex(-1), nullptr);
    EXPECT_EQ(list->getListInfoAtIndex(2), nullptr);
    // Three gold chairs at 125 give 12 each; the cash table at 3 gives 60, as the single sale.
    EXPECT_EQ(list->getTotal(), 3 * 12 + 60);
    EXPECT_EQ(windowground::labelOf(list, CSNGConfirmItemsWnd::kAmount), "96");
    EXPECT_TRUE(windowground::shownIn(list, CSNGConfirmItemsWnd::kAmount));
}

TEST_F(ConfirmList, AnotherSpriteFrameIsAnotherRow)
{
    // Same type and subtype as the chairs, but sprite frame 1. It must not raise the chair row's
    // count, so it becomes the third row, behind the chairs and the table.
    selection.emplace_back(put(11, 1, 1, {12, 12}, 7009));
    ASSERT_NE(selection.back(), nullptr);
    list->setShow(&selection, CSNGConfirmItemsWnd::kModeStore);
    ASSERT_EQ(list->getListSize(), 3u);
    EXPECT_EQ(list->getListInfoAtIndex(2)->count, 1);
    EXPECT_EQ(list->getListInfoAtIndex(2)->item->getSpriteframe(), 1);
    EXPECT_FALSE(windowground::shownIn(list, CSNGConfirmItemsWnd::kAmount)) << "storing shows no total";
}

TEST_F(ConfirmList, NoSelectionLeavesTheListClosed)
{
    // A null selection must be taken as nothing to confirm, without being read.
    list->setShow(nullptr, CSNGConfirmItemsWnd::kModeSell);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->getListSize(), 0u);
}

// A row's picture in a 61 x 91 box: placed by the sprite's anchor type, then shifted by its
// frame's offset (12, -24) and scaled by its frame's scale (2, 0.8), both read for a 120 box.
TEST_F(ConfirmList, TheRowPictureIsPlacedByItsAnchorTypeAndItsFramesOffsetAndScale)
{
    writeResource("Data/img/pic.png", "");
    ASSERT_TRUE(engine::png::writePlain((resourceDir() / "Data/img/pic.png").string(), 40, 40, {255, 255, 255, 255}));
    struct Case {
        int anchorType;
        Point position;
        // Types 2 and 9 leave the anchor alone, and -1 marks them because no expected anchor is
        // negative.
        Point anchor;  // (-1, -1): the anchor the sprite had
    };
    // Offset moved: (12 * 61 / 120, -24 * 91 / 120) = (6.1, -18.2); halves of the box 30 and 45.
    const Case cases[] = {
        {.anchorType = 0, .position = {6.1f, -18.2f}, .anchor = {0, 0}},
        {.anchorType = 1, .position = {6.1f, 72.8f}, .anchor = {0, 1}},
        {.anchorType = 2, .position = {67.1f, 72.8f}, .anchor = {-1, -1}},
        {.anchorType = 3, .position = {67.1f, -18.2f}, .anchor = {1, 0}},
        {.anchorType = 4, .position = {36.1f, 26.8f}, .anchor = {0.5f, 0.5f}},
        {.anchorType = 5, .position = {36.1f, -18.2f}, .anchor = {0.5f, 0}},
        {.anchorType = 9, .position = {6.1f, -18.2f}, .anchor = {-1, -1}},
    };
    // Each position is the anchor type's place in the box plus the scaled offset. Type 4 is the
    // centre: 30 + 6.1 = 36.1 and 45 - 18.2 = 26.8. Type 1 is the top left: 0 + 6.1 and 91 - 18.2
    // = 72.8. Type 9 matches no place, so the offset alone remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchorType);
        // A file name per case, so that no round can pick up a sprite loaded for another anchor
        // type.
        const std::string name = "pic" + std::to_string(c.anchorType) + ".spr";
        writeResource(name, "<Sprite><Info MakeType=\"0\" SpriteName=\"Data/img/pic.png\" FrameWidth=\"40\" "
                            "FrameHeight=\"40\" AnchorType=\"" + std::to_string(c.anchorType) +
                                "\"/></Sprite><Frames><F FrameNo=\"0\" FrameDelay=\"0.1\" OffsetX=\"12\" "
                                "OffsetY=\"-24\" ScaleX=\"2\" ScaleY=\"0.8\"/></Frames>");
        engine::RefPtr<CZQBaseSprite> sprite = CZQBaseSprite::create(name.c_str());
        ASSERT_TRUE(sprite);
        // An anchor that none of the types sets, which makes an untouched anchor recognisable
        // afterwards.
        sprite->setAnchorPoint({0.25f, 0.75f});
        CSNGInfoItemWnd::placePicture(sprite.get(), 61, 91);
        EXPECT_NEAR(sprite->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(sprite->getPositionY(), c.position.y, 1e-3);
        const Point anchor = c.anchor.x < 0 ? Point{0.25f, 0.75f} : c.anchor;
        EXPECT_EQ(sprite->getAnchorPoint(), anchor);
        // The scales shrink with the box as the offsets do: 2 * 61 / 120 is about 1.017 across and
        // 0.8 * 91 / 120 about 0.607 up.
        EXPECT_NEAR(sprite->getScaleX(), 2 * 61 / 120.0, 1e-4);
        EXPECT_NEAR(sprite->getScaleY(), 0.8 * 91 / 120.0, 1e-4);
    }
}

// Pairs a mode of the list with the key of the request its confirm must send.
struct SendCase {
    int mode;
    const char* command;
};

class ConfirmListSends : public ConfirmList, public ::testing::WithParamInterface<SendCase> {};

TEST_P(ConfirmListSends, TheConfirmSendsTheLastModesCommandForTheWholeSelection)
{
    startServer();
    cafe->setReDesign(true);
    // The cafe keeps a selection of its own beside the one handed to the list, so the same objects
    // are entered in both.
    for (const auto& s : selection)
        cafe->SelectObjsArrayInsert(s.get());
    // The other mode first: the last show decides.
    list->setShow(&selection, GetParam().mode == CSNGConfirmItemsWnd::kModeSell ? CSNGConfirmItemsWnd::kModeStore
                                                                               : CSNGConfirmItemsWnd::kModeSell);
    list->setShow(&selection, GetParam().mode);
    release(list, CSNGConfirmItemsWnd::kConfirm);
    std::vector<std::string> sent;
    for (const auto& r : server.requests())
        if (r.key.find("incafe_objs") != std::string::npos)
            sent.push_back(r.key);
    ASSERT_EQ(sent, std::vector<std::string>{GetParam().command});
    for (const auto& r : server.requests())
        if (r.key == GetParam().command) {
            ASSERT_EQ(r.pFields.size(), 2u);
            // One request carries all four objects: the second field joins their ids with "^" in
            // selection order.
            EXPECT_EQ(r.pFields[1], "7001^7002^7003^7004");
        }
    EXPECT_FALSE(list->isVisible());
    // Confirming also leaves the cafe with no put type pending.
    EXPECT_EQ(cafe->getPutType(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ConfirmListSends,
                         ::testing::Values(SendCase{CSNGConfirmItemsWnd::kModeStore, "inven_objs/insert_incafe_objs_to_inven"},
                                           SendCase{CSNGConfirmItemsWnd::kModeSell, "incafe_objs/sell_incafe_objs"}));

TEST_F(ConfirmList, CancelDropsTheSelectionAndSendsNothing)
{
    startServer();
    cafe->setReDesign(true);
    for (const auto& s : selection)
        cafe->SelectObjsArrayInsert(s.get());
    list->setShow(&selection, CSNGConfirmItemsWnd::kModeSell);
    // Cancel has to empty the cafe's own selection as well as close the list, otherwise the
    // objects would stay selected behind it.
    release(list, CSNGConfirmItemsWnd::kCancel);
    EXPECT_TRUE(cafe->getSelectObjs().empty());
    EXPECT_FALSE(list->isVisible());
    // The same text filter as for the confirm, so neither the store nor the sell command can slip
    // through.
    for (const auto& r : server.requests())
        EXPECT_EQ(r.key.find("incafe_objs"), std::string::npos) << r.key;
}

} // namespace
} // namespace editbars
