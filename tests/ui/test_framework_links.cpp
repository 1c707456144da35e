// What the other subsystems ask of the window framework through its interface, with the
// framework's own links installed: the object-information switch of the HUD, the login start of
// the configuration's notice, the message backdrop and the window test the sprites' culling asks.
#include <gtest/gtest.h>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Director.h"
#include "engine/render/PngFile.h"
#include "test_controller_fixture.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"

namespace ctrltest {
namespace {

// The links are installed after the base SetUp, which unwires the subsystems and would otherwise
// clear them. Calls through uiApi() then reach the controller made here.
class FrameworkLinks : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_NE(makeController(), nullptr);
        installUiApi();
    }
};

TEST_F(FrameworkLinks, ObjectInformationDisablesTheHudOnlyInTheOwnCafe)
{
    RecordingWnd* hud = addBox(WndSlot::HudInfoLayer, 0, 480, 800, 80, 1);
    bool friendMap = false;
    appApi().CZQGameLayer.getisFriendMap.link([&] { return friendMap; });
    // The RefPtr takes a reference of its own, so releasing the one from new leaves it as sole
    // owner and the object is freed at the end of the test.
    engine::RefPtr<CSNGCatInnerObj> object(new CSNGCatInnerObj());
    object->release();

    struct Case {
        const char* what;
        bool withObject;
        bool friendMap;
        bool enabled;
    };
    // Only the first row disables the HUD: it needs an object and the own cafe together. Each
    // other row breaks at least one of these conditions.
    const Case cases[] = {
        {"an object's information in the own cafe", true, false, false},
        {"the information closed", false, false, true},
        {"an object tapped in a friend's cafe", true, true, true},
        {"closed in a friend's cafe", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        friendMap = c.friendMap;
        // Starts from the opposite of the expected state, so a call that changes nothing fails in
        // every row.
        hud->setIsEnable(!c.enabled);
        uiApi().CZQWndControler.ChangeStateObjectInfoWnd(c.withObject ? object.get() : nullptr, 6);
        EXPECT_EQ(hud->getIsEnable(), c.enabled);
    }
}

TEST_F(FrameworkLinks, ClosingTheConfigurationNoticeOpensTheLoginChoice)
{
    int choices = 0;
    appApi().CZQGameLayer.IsShowFacebookLoginPage.link([&] { ++choices; });
    // Both arguments are null, so the callback has to work without a sender or data.
    uiApi().CZQWndControler.CBStartLogin(nullptr, nullptr);
    EXPECT_EQ(choices, 1);
}

TEST_F(FrameworkLinks, TheBackdropIsTheControllersOwn)
{
    // Comparing pointers shows that the interface returns the very window registered in the slot,
    // not another backdrop.
    RecordingWnd* backdrop = addBox(WndSlot::MessageBG, 0, 480, 800, 480, 8);
    EXPECT_EQ(uiApi().CZQWndControler.getMessageBG(), backdrop);
}

// The window and the plain node have the same size and position, 3000 points to the right. Only
// the kind of parent differs, so it alone can decide which of the two sprites is drawn.
TEST_F(FrameworkLinks, SpritesOfAWindowStandingOnTheWorldViewAreNeverCulled)
{
    engine::Node* world = engine::Node::create();
    scene()->addChild(world);
    // The plain node stands in as the current world view, which makes its children subject to
    // culling.
    worldApi().VAZPanZoomLayer.current.link([world] { return world; });
    writeResource("Data/img/one.png", "");  // makes the folders
    // The 40 x 20 image matches the frame size in m.spr, so the sprite's single frame covers it
    // fully.
    ASSERT_TRUE(engine::png::writePlain((resourceDir() / "Data/img/one.png").string(), 40, 20, {255, 255, 255, 255}));
    writeResource("m.spr", "<Sprite><I MakeType=\"0\" SpriteName=\"Data/img/one.png\" FrameWidth=\"40\" "
                           "FrameHeight=\"20\" AnchorType=\"0\"/></Sprite><Frames/>");

    // Both parents lie far outside the visible part of the world view.
    auto* window = new RecordingWnd();
    stWndInfo info;
    info.PosX = 3000;
    info.PosY = 100;
    info.RectW = 50;
    info.RectH = 50;
    window->CreateWnd(nullptr, info);
    world->addChild(window);
    // The world view holds the window from addChild on, so the reference from new is given up
    // here.
    window->release();
    engine::Node* object = engine::Node::create();
    object->setContentSize({50, 50});
    object->setPosition(3000, 100);
    world->addChild(object);
    CZQBaseSprite* inWindow = CZQBaseSprite::create("m.spr");
    CZQBaseSprite* onObject = CZQBaseSprite::create("m.spr");
    ASSERT_NE(inWindow, nullptr);
    ASSERT_NE(onObject, nullptr);
    window->addChild(inWindow);
    object->addChild(onObject);

    // Searches the renderer's commands for the node. A culled sprite leaves no command, so a frame
    // must have run before this is asked.
    const auto drawn = [](const engine::Node* n) {
        for (const auto& c : engine::Director::instance().getRenderer().commands())
            if (c.node == n)
                return true;
        return false;
    };
    frames(1);
    EXPECT_TRUE(drawn(inWindow));
    EXPECT_FALSE(drawn(onObject)) << "a map object out of view is culled";
    EXPECT_FALSE(uiApi().CZQBaseSpriteWnd.isWindow(object));
    // Null must be answered with false, so a caller can pass a node's parent without testing it
    // first.
    EXPECT_FALSE(uiApi().CZQBaseSpriteWnd.isWindow(nullptr));
}

} // namespace
} // namespace ctrltest
