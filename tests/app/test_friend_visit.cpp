// The visit of a friend's cafe against the local game server over real HTTP: the device login
// and the loading chain to the playing cafe, then the friend manager's visit, the friend's view
// built by the chain while the own view sleeps, the way home, a visit from one friend on to the
// next, the sprite caches let go of what only the friend's cafe drew, and a friend's view that
// cannot be made.
#include <functional>
#include <set>
#include <string>

#include "LoginFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "engine/render/TextureCache.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "support/DrawnImages.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace logintest {
namespace {

// The login, the chain and a visit's build each take well under this many frames.
constexpr int kFrameLimit = 600;

// A layer on which no friend's view can be made.
class NoFriendViewLayer : public CZQGameLayer {
public:
    VAZPanZoomLayer* makeFriendView(CPanZoomInfo* info) override
    {
        (void)info;
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

class FriendVisitTest : public LoginTest {
protected:
    // Steps frames until `done`, at most the limit; false when it never came.
    bool framesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < kFrameLimit && !done(); ++i)
            frames(1);
        return done();
    }
    // The title screen with its tables, the device login and the loading chain up to the
    // playing cafe.
    void play()
    {
        ASSERT_EQ(layer->Logininit(nullptr), 1);
        frames(2);
        ASSERT_NE(layer->getObjectData(), nullptr);
        ASSERT_NE(layer->getPetData(), nullptr);
        ASSERT_TRUE(start()->Login("111"));
        ASSERT_TRUE(framesUntil([this] { return layer->getbInitEnd(); }));
        own = layer->getMyCurrentmap();
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(layer->getCurrentMap(), own);
        ASSERT_EQ(VAZPanZoomLayer::current(), own);
    }
    CSNGFriendMgr* friends() const { return layer->getUser()->getFriendMgr(); }
    // What the friends window's visit button does, up to the end of the visit's loading.
    void visit(int cafe)
    {
        ASSERT_TRUE(friends()->move_FriendCafe(cafe, true)) << cafe;
        EXPECT_TRUE(layer->getbFriendLoding());
        ASSERT_TRUE(framesUntil([this] { return !layer->getbFriendLoding(); }));
    }
    VAZPanZoomLayer* friendView() const { return dynamic_cast<VAZPanZoomLayer*>(layer->getFriendMap()); }
    // The world views standing in the layer.
    std::vector<VAZPanZoomLayer*> views() const
    {
        std::vector<VAZPanZoomLayer*> out;
        for (engine::Node* child : layer->getChildren())
            if (auto* view = dynamic_cast<VAZPanZoomLayer*>(child))
                out.push_back(view);
        return out;
    }
    static CSNGCatInnerObjMgr* objectsOf(VAZPanZoomLayer* view)
    {
        return view && view->getMapMgr() ? cafe_layers::of(view->getMapMgr()->getMapLayer(0)) : nullptr;
    }
    static std::size_t petsOf(VAZPanZoomLayer* view)
    {
        const CZQPetMgr* pets = CZQPetMgr::forView(view);
        return pets ? pets->getPets().size() : 0;
    }
    // Every pet of the view ticks (awake) or none does (asleep); false for a mix.
    static bool petsTick(VAZPanZoomLayer* view, bool ticking)
    {
        const CZQPetMgr* pets = CZQPetMgr::forView(view);
        if (!pets || pets->getPets().empty())
            return false;
        for (const auto& [key, pet] : pets->getPets()) {
            (void)key;
            if (pet->isScheduled(engine::schedule_selector(&CZQPet::tick)) != ticking)
                return false;
        }
        return true;
    }
    int visitedCafe() const
    {
        const CSNGFriend* visited = friends()->getVisitFriend();
        return visited && visited->getFriendInfo() ? static_cast<int>(visited->getFriendInfo()->getCafeId()) : 0;
    }
    // The own view sleeps: hidden, without touches, pets and depth re-sort.
    void expectAsleep() const
    {
        EXPECT_FALSE(own->isVisible());
        EXPECT_FALSE(own->isTouchEnabled());
        EXPECT_FALSE(own->getUpdateZSort());
        EXPECT_TRUE(petsTick(own, false));
    }
    // Home: the own view is the shown one again and nothing names a friend's cafe.
    void expectHome()
    {
        EXPECT_EQ(layer->getFriendMap(), nullptr);
        EXPECT_EQ(layer->getLoadingMap(), nullptr);
        EXPECT_EQ(layer->getCurrentMap(), own);
        EXPECT_FALSE(layer->getisFriendMap());
        EXPECT_EQ(layer->getFriend(), nullptr);
        EXPECT_EQ(friends()->getVisitFriend(), nullptr) << "a later visit would be refused";
        EXPECT_EQ(views(), std::vector<VAZPanZoomLayer*>{own});
        EXPECT_EQ(VAZPanZoomLayer::current(), own);
        EXPECT_EQ(CSNGBaseMapMgr::getShown(), own->getMapMgr());
        EXPECT_TRUE(own->isVisible());
        EXPECT_TRUE(own->isTouchEnabled());
        EXPECT_TRUE(own->getUpdateZSort());
        EXPECT_TRUE(petsTick(own, true));
        EXPECT_EQ(ZSortData::_mapWidth, own->getMapWidth()) << "the depth sort works on the own map's size";
        // The manager's avatar outlived the friend's view: it stands on the own view and still ticks.
        auto* guests = dynamic_cast<CZQGuestMgr*>(layer->getGuestMgr());
        ASSERT_NE(guests, nullptr);
        ASSERT_NE(guests->getAvata(), nullptr);
        EXPECT_EQ(guests->getAvata()->getParent(), own);
        EXPECT_TRUE(guests->getAvata()->isScheduled(engine::schedule_selector(&CZQAvata::tick)));
    }
    std::vector<std::string> sentFor(const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(key))
            out.push_back(r.P);
        return out;
    }

    VAZPanZoomLayer* own = nullptr;
};

TEST_F(FriendVisitTest, AVisitBuildsTheFriendsCafeWhileTheOwnSleepsAndHomeWakesItAgain)
{
    play();
    const std::size_t ownPets = petsOf(own);
    server.clearRequests();
    ASSERT_TRUE(friends()->move_FriendCafe(1002, true));
    for (const char* key : {"friend/get_friend_info", "cafe/get_cafe_map", "pet/get_pets", "incafe_objs/get_incafe_objs",
                            "incafe_objs/get_landmark_objs", "outcafe_objs/get_outcafe_objs", "cafe/get_tile_wall"})
        EXPECT_EQ(sentFor(key), std::vector<std::string>{"1002"}) << key;

    // The next frame puts the own view to sleep and makes the friend's, still hidden.
    frames(1);
    VAZPanZoomLayer* view = friendView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(layer->getCurrentMap(), view);
    EXPECT_EQ(layer->getLoadingMap(), view);
    EXPECT_TRUE(layer->getisFriendMap());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(Updata_User_Info::GetInstance()->getGameLodingEnd());
    EXPECT_GT(layer->getLoadingStep(), 0.0f) << "the friend's objects share the progress";
    expectAsleep();
    EXPECT_EQ(layer->getMyCurrentmap(), own) << "the map manager keeps the own view";

    ASSERT_TRUE(framesUntil([this] { return !layer->getbFriendLoding(); }));
    EXPECT_EQ(friendView(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getLoadingMap(), nullptr);
    EXPECT_TRUE(Updata_User_Info::GetInstance()->getGameLodingEnd());
    EXPECT_EQ(VAZPanZoomLayer::current(), view);
    EXPECT_EQ(CSNGBaseMapMgr::getShown(), view->getMapMgr());
    // The friend's own cafe, not the player's: its size, its objects, its one pet.
    EXPECT_EQ(view->getMapWidth(), 18);
    CSNGCatInnerObjMgr* objects = objectsOf(view);
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(objects->getInnerObj_atId(9202), nullptr);
    EXPECT_EQ(objects->getInnerObj_atId(7001), nullptr);
    EXPECT_EQ(petsOf(view), 1u);
    EXPECT_EQ(petsOf(own), ownPets);
    expectAsleep();
    EXPECT_EQ(sentFor("order/get_cafe_order"), std::vector<std::string>{"1002"}) << "the friend's guest orders";
    EXPECT_EQ(visitedCafe(), 1002);

    server.clearRequests();
    const engine::RefPtr<VAZPanZoomLayer> watched(view);
    ASSERT_TRUE(layer->BackMyMap());
    expectHome();
    EXPECT_EQ(watched->referenceCount(), 1u) << "nothing but this test holds the friend's view any more";
    EXPECT_EQ(sentFor("order/get_cafe_order"), std::vector<std::string>{"1001"}) << "the player's guest orders";
    EXPECT_EQ(petsOf(own), ownPets);
    EXPECT_FALSE(layer->BackMyMap()) << "nothing to leave at home";
    frames(5);

    // The next visit is not refused, and goes home the same way.
    visit(1002);
    EXPECT_NE(friendView(), nullptr);
    EXPECT_EQ(VAZPanZoomLayer::current(), friendView());
    ASSERT_TRUE(layer->BackMyMap());
    expectHome();
    frames(5);
}

// From one friend's cafe straight to the next: the first friend's view goes once, and nothing
// still points to it while the next one is built.
TEST_F(FriendVisitTest, AVisitFromOneFriendToTheNextReplacesTheFriendsView)
{
    play();
    visit(1002);
    const VAZPanZoomLayer* first = friendView();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(friends()->move_FriendCafe(1003, true));
    frames(1);
    VAZPanZoomLayer* second = friendView();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layer->getCurrentMap(), second);
    EXPECT_EQ(layer->getLoadingMap(), second);
    EXPECT_EQ(VAZPanZoomLayer::current(), second);
    EXPECT_EQ(views(), (std::vector<VAZPanZoomLayer*>{own, second}));
    expectAsleep();

    ASSERT_TRUE(framesUntil([this] { return !layer->getbFriendLoding(); }));
    EXPECT_EQ(friendView(), second);
    EXPECT_EQ(VAZPanZoomLayer::current(), second);
    EXPECT_EQ(CSNGBaseMapMgr::getShown(), second->getMapMgr());
    EXPECT_EQ(second->getMapWidth(), 20);
    CSNGCatInnerObjMgr* objects = objectsOf(second);
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(objects->getInnerObj_atId(9302), nullptr);
    EXPECT_EQ(objects->getInnerObj_atId(9202), nullptr);
    EXPECT_EQ(petsOf(second), 0u);
    EXPECT_EQ(visitedCafe(), 1003);
    EXPECT_EQ(layer->getFriend(), friends()->getVisitFriend());
    frames(5);

    ASSERT_TRUE(layer->BackMyMap());
    expectHome();
    frames(5);
}

// The images the friend's objects draw and nothing else in the scene does. (The friend avatars on
// the view stay with the guest manager, hidden, and keep theirs.)
std::set<std::string> imagesOnlyTheFriendsObjectsDraw(const engine::Node* scene, const VAZPanZoomLayer* view)
{
    std::set<std::string> only;
    for (const engine::Node* child : view->getChildren())
        if (dynamic_cast<const CSNGCatInnerObj*>(child))
            testsupport::drawnImages(child, nullptr, only);
    std::set<std::string> elsewhere;
    testsupport::drawnImages(scene, view, elsewhere);
    for (const std::string& file : elsewhere)
        only.erase(file);
    return only;
}

// The friend's objects brought images of their own; home, the caches let go of them, and keep
// those the own cafe and the windows still draw.
TEST_F(FriendVisitTest, HomeReleasesTheImagesOnlyTheFriendsCafeDrew)
{
    play();
    visit(1002);
    ASSERT_NE(friendView(), nullptr);
    const std::set<std::string> friendOnly = imagesOnlyTheFriendsObjectsDraw(scene, friendView());
    ASSERT_FALSE(friendOnly.empty()) << "the friend's cafe draws nothing of its own";
    std::set<std::string> elsewhere;
    testsupport::drawnImages(scene, friendView(), elsewhere);
    auto& textures = engine::TextureCache::instance();
    for (const std::string& file : friendOnly)
        ASSERT_NE(textures.textureForKey(file), nullptr) << file;

    ASSERT_TRUE(layer->BackMyMap());
    for (const std::string& file : friendOnly)
        EXPECT_EQ(textures.textureForKey(file), nullptr) << file << " outlived the visit";
    for (const std::string& file : elsewhere)
        EXPECT_NE(textures.textureForKey(file), nullptr) << file << " is still drawn";
    frames(5);
}

// Going on from one friend to the next: once the next cafe has loaded, the first friend's images
// that nothing draws any more are gone. (The sweep before the build cannot take them yet: it runs
// in a scheduled callback, and the scheduler holds the unscheduled old view until its pass ends.)
TEST_F(FriendVisitTest, TheNextVisitReleasesThePreviousFriendsImagesOnceItHasLoaded)
{
    play();
    visit(1002);
    ASSERT_NE(friendView(), nullptr);
    const std::set<std::string> firstOnly = imagesOnlyTheFriendsObjectsDraw(scene, friendView());
    ASSERT_FALSE(firstOnly.empty());

    visit(1003);
    ASSERT_NE(friendView(), nullptr);
    const std::set<std::string> drawn = testsupport::drawnImages(scene);
    std::size_t released = 0;
    for (const std::string& file : firstOnly) {
        if (drawn.count(file))
            continue;  // the next cafe draws it too
        ++released;
        EXPECT_EQ(engine::TextureCache::instance().textureForKey(file), nullptr) << file;
    }
    EXPECT_GT(released, 0u) << "the next cafe draws every image of the first";
    ASSERT_TRUE(layer->BackMyMap());
    frames(5);
}

class NoFriendViewTest : public FriendVisitTest {
protected:
    void SetUp() override
    {
        FriendVisitTest::SetUp();
        // The fixture's layer makes way for one whose friend's views cannot be made.
        layer->removeFromParentAndCleanup(true);
        layer->release();
        frames(1);
        failing = new NoFriendViewLayer();
        ASSERT_TRUE(failing->init());  // init hands the creator's reference to the pool
        layer = failing;
        layer->retain();
        scene->addChild(layer);
        layer->setLanguage("Language_en");
        ASSERT_TRUE(layer->fnCreateWndControler());
        ctrl = CZQWndControler::sharedUIController();
        ASSERT_NE(ctrl, nullptr);
        frames(1);
    }
    NoFriendViewLayer* failing = nullptr;
};

// The chain runs without a view and builds nothing; the player can still go home, and a later
// visit is not refused.
TEST_F(NoFriendViewTest, AFriendsViewThatCannotBeMadeLeavesTheWayHomeOpen)
{
    play();
    // Nothing counted since the own cafe's build (a cafe without pets leaves it so); no view
    // reads the friend's objects to count them.
    layer->setCreateObjectCnt(0);
    ASSERT_TRUE(friends()->move_FriendCafe(1002, true));
    frames(1);
    EXPECT_EQ(failing->asked, 1);
    EXPECT_EQ(layer->getFriendMap(), nullptr);
    EXPECT_EQ(layer->getCurrentMap(), nullptr);
    EXPECT_EQ(layer->getLoadingMap(), nullptr);
    EXPECT_EQ(layer->getLoadingStep(), 0.0f) << "no objects to share the progress between";
    ASSERT_TRUE(framesUntil([this] { return !layer->getbFriendLoding(); }));
    EXPECT_EQ(layer->getFriendMap(), nullptr);
    EXPECT_EQ(layer->getCurrentMap(), nullptr);
    EXPECT_EQ(views(), std::vector<VAZPanZoomLayer*>{own});
    EXPECT_TRUE(layer->isTouchEnabled()) << "the visit HUD's home button must work";
    EXPECT_TRUE(Updata_User_Info::GetInstance()->getGameLodingEnd());
    expectAsleep();

    ASSERT_TRUE(layer->BackMyMap());
    expectHome();

    ASSERT_TRUE(friends()->move_FriendCafe(1003, true)) << "the failed visit left no visited friend behind";
    ASSERT_TRUE(framesUntil([this] { return !layer->getbFriendLoding(); }));
    EXPECT_EQ(failing->asked, 2);
    ASSERT_TRUE(layer->BackMyMap());
    expectHome();
    frames(5);
}

} // namespace
} // namespace logintest
