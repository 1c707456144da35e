// The billboard stand's bubble on the login ground: the game layer's controller holds the bubble
// and the billboard window with their sample layouts, a shown world view on an isometric map
// holds a billboard stand of the sample object table, the guest manager keeps the NPC call, and
// the server clock runs from the local game server's clock in fixed frames.
#include "GuestWindowGround.h"
#include "app/LoginFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "engine/render/PngFile.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TMXTiledMap.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "guests/VAZStandPopStatusWnd.h"
#include "net/CZQTimer.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "net/SettingsKeys.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using W = VAZStandPopStatusWnd;

// Has to be non-zero: a stand whose billboard number is 0 counts as having no billboard, and
// opening it leads to the billboard window instead of the bubble.
constexpr int kVip = 1;
constexpr engine::Point kStandTile{10, 10};

// VIP 1's grade-1 buff in seconds (shown in minutes) and grade-2 buff in a pattern that wants a
// text where the value is an integer.
constexpr const char* kBuffs =
    "BuffType,VipIndex,Grade,BuffValue,Explain\n"
    "3,1,1,120,728\n"
    "1,1,2,4,999\n";

// Texts 728 and 999 are reached through the Explain column of the buff table. 728 takes an
// integer, so the 120 seconds of the grade-1 buff print as 2 minutes; 999 takes a string while its
// buff value is the integer 4, which is the mismatch the floating text test needs.
constexpr const char* kTexts =
    "Index,Text\n"
    "6,%d s left\n"
    "42,%d min %d s left\n"
    "728,Guests wait %d minutes longer\n"
    "999,Bonus %s\n"
    "3637,Call waiting\n"
    "3638,Coming soon\n"
    "3639,Call NPC\n"
    "3640,Another NPC is on the way\n";

// Fixture shared by all the tests here. SetUp leaves one stand with a billboard on the map and the
// bubble closed; the linked callbacks write what the window reports into the members at the end,
// so a test acts through open() or tapControl() and then compares those records.
class StandPopTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a scene or server that may not exist.
        if (HasFatalFailure())
            return;
        // Texts and buffs are kept in shared instances. Each file is written before its instance
        // is dropped, so the next use loads this test's rows and not those left by an earlier
        // test.
        writeEnciphered("Data/Language_en.csv", kTexts);
        CZQLocalizaion::DeleteShareLocalizaion();
        writeEnciphered("Data/StandPopBuff.csv", kBuffs);
        CSNGStandPopBuffMgr::destroyInstance();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));

        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        view->setTileMap(writeTileMap());
        scene->addChild(view, -1);
        ASSERT_EQ(VAZPanZoomLayer::current(), view);
        // Large enough that no scroll is held at the map's edge.
        view->setContentSize({10000, 10000});
        view->setTouchEnabled(true);

        guests = engine::RefPtr<CZQGuestMgr>(new CZQGuestMgr());
        // The RefPtr has taken its own reference, so this gives up the one from new and leaves the
        // fixture as the owner. The next check shows that constructing the manager is enough to
        // make it the shared one.
        guests->release();
        ASSERT_EQ(CZQGuestMgr::shared(), guests.get());

        addWindow(new W(), WndSlot::StandPopStatusWnd, W::kLayout, W::kIndex);
        addWindow(new SNGNPCBillBoardWnd(), WndSlot::NPCBillBoardWnd, SNGNPCBillBoardWnd::kLayout,
                  SNGNPCBillBoardWnd::kIndex);

        // Keeps the quest kind and its first argument, which for a call is the VIP number; the
        // other arguments are dropped.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int a, int, int, int, int, int, int) { villages.push_back({kind, a}); });
        // Reads the member at the time of each check, so a test can change the pending state while
        // the bubble is open and have the next check see it.
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favour; });
        socialApi().CZQFavorInfoAdmin.fnReq_favor_sys_obj_ToServer.link(
            [this](int kind, engine::Node* target, int value) {
                favourAsks.push_back({kind, value});
                favourTarget = target;
            });

        stand = makeStand(kStandTile);
        // The first argument becomes the stand's billboard number. The second picks the buff: 0
        // leads to the grade-1 row and 1 to the grade-2 row.
        stand->fnNPCBillBoardEffect(kVip, 0);
        ASSERT_EQ(stand->getNPCBillBoardVIPNum(), kVip);
        // The cool-down is measured against this clock, so it has to be set before a test calls
        // lastCallAgo() or opens the bubble.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(server.now()));
    }
    void TearDown() override
    {
        stand = nullptr;
        guests = nullptr;
        // The view is still null when SetUp stopped early. The stand and manager references are
        // let go before it, and the base TearDown comes last because the view hangs in the scene
        // of the base fixture.
        if (view)
            view->removeFromParentAndCleanup(true);
        objects.reset();
        CSNGStandPopBuffMgr::destroyInstance();
        LoginTest::TearDown();
    }

    void addWindow(CZQBaseSpriteWnd* w, WndSlot slot, const char* layout, int index)
    {
        windowground::install(ctrl, w, slot, layout, index, 10);
    }

    engine::TMXTiledMap* writeTileMap()
    {
        const std::string png = (resourceDir() / "maps" / "tile.png").string();
        std::filesystem::create_directories(resourceDir() / "maps");
        EXPECT_TRUE(engine::png::writePlain(png, 64, 32, engine::Color4B{}));
        // One CSV entry for each of the 42 x 42 cells, 1764 in all, with a comma before every
        // entry but the first. Tile number 0 means an empty cell, so the map has its size and
        // projection but draws no tiles.
        std::string data;
        for (int i = 0; i < 42 * 42; ++i)
            data += i ? ",0" : "0";
        const std::string tmx =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<map version=\"1.0\" orientation=\"isometric\" width=\"42\" height=\"42\" tilewidth=\"64\" tileheight=\"32\">\n"
            " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"32\">\n"
            "  <image source=\"tile.png\" width=\"64\" height=\"32\"/>\n"
            " </tileset>\n"
            " <layer name=\"Layer 0\" width=\"42\" height=\"42\">\n"
            "  <data encoding=\"csv\">" + data + "</data>\n"
            " </layer>\n"
            "</map>\n";
        return engine::TMXTiledMap::create(writeResource("maps/cafe.tmx", tmx).string());
    }

    // A billboard stand (the sample table's 70/1) on a tile of the shown view.
    engine::RefPtr<CSNGCatInnerObj> makeStand(engine::Point tile)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(70);
        info->setObjSubType(1);
        info->setMapPos(tile);
        engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
        // The pool takes over the reference from new and drops it later, on a following frame.
        // Until then the object outlives its RefPtr, which matters to the test that removes an
        // open stand.
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(info.get()));
        view->addChild(o.get());
        return o;
    }

    W* wnd() const { return W::shared(); }
    SNGNPCBillBoardWnd* billboards() const { return SNGNPCBillBoardWnd::shared(); }
    void open(CSNGCatInnerObj* s)
    {
        // Goes through the linked API, as other game code would, and then runs one frame so that
        // the window's state can be read.
        guestsApi().VAZStandPopStatusWnd.setShow_StandPopStatusWnd(true, s);
        frames(1);
    }
    static void lastCallAgo(int seconds)
    {
        // Stores the time of the last call relative to the server clock. With a cool-down of 300
        // s, a call 100 s ago leaves 200 s to wait.
        writeSetting(settings_keys::NpcCallTime(kVip), static_cast<int>(CZQTimer::getShareLocalizaion()->ServerTime) - seconds);
    }
    unsigned callFrame() const
    {
        CZQBaseSpriteWnd* button = wnd()->WndAtIndex(W::kCall);
        // 99 stands for a missing button or sprite, so a comparison with frame 0 or 1 fails
        // cleanly instead of following a null pointer.
        return button && button->getWndSprite() ? button->getWndSprite()->getCurFrame() : 99;
    }
    std::string labelText(int index) const { return windowground::labelOf(wnd(), index); }
    bool shown(int index) const { return windowground::shownIn(wnd(), index); }
    // Null when no child carries the tag, which is how the tests see that the text has been
    // removed.
    engine::LabelTTF* floating() const { return dynamic_cast<engine::LabelTTF*>(wnd()->getChildByTag(W::kBuffTextTag)); }
    engine::Point centreInWorld() const
    {
        const engine::Size s = wnd()->getContentSize();
        return wnd()->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    std::unique_ptr<CZQObjectData> objects;
    VAZPanZoomLayer* view = nullptr;  // held by the scene
    engine::RefPtr<CZQGuestMgr> guests;
    engine::RefPtr<CSNGCatInnerObj> stand;
    std::vector<std::pair<int, int>> villages;
    std::vector<std::pair<int, int>> favourAsks;
    engine::Node* favourTarget = nullptr;
    int favour = 0;
};

TEST_F(StandPopTest, AStandNearTheLeftEdgeIsShownAt250AndTheMapScrollsByTheDifference)
{
    // The stand's point, raised by 140, at (100, 200) on screen.
    const engine::Point tilePoint = view->getLocationFromTilePos(kStandTile, true);
    // Moving the view moves each point on it by the same amount, so adding the wanted point minus
    // the current one puts the tile at (100, 60). The bubble's 140 upwards then gives the y of
    // 200.
    view->setPosition(view->getPosition() + engine::Point{100, 60} - view->convertToWorldSpace(tilePoint));
    ASSERT_EQ(view->convertToWorldSpace(tilePoint), (engine::Point{100, 60}));
    const engine::Point before = view->getPosition();
    open(stand.get());
    ASSERT_TRUE(wnd()->isVisible());
    // The stand's own x would be 100; the bubble is held at 250, and the map later scrolls the
    // missing 150 so that the stand lies under it again.
    EXPECT_FLOAT_EQ(centreInWorld().x, 250);
    EXPECT_FLOAT_EQ(centreInWorld().y, 200);
    frames(40);  // the half-second scroll
    EXPECT_FLOAT_EQ(view->getPosition().x - before.x, 150) << "scrolled right by 250 - 100";
    EXPECT_FLOAT_EQ(view->getPosition().y - before.y, 0);
}

TEST_F(StandPopTest, AStandWithoutABillboardOpensTheBillboardWindowInstead)
{
    // No billboard effect is given to this stand, so its number stays 0.
    auto bare = makeStand({12, 10});
    ASSERT_EQ(bare->getNPCBillBoardVIPNum(), 0);
    open(bare.get());
    EXPECT_FALSE(wnd()->isVisible());
    ASSERT_NE(billboards(), nullptr);
    EXPECT_EQ(billboards()->getStand(), bare.get());
}

TEST_F(StandPopTest, ACallRecordsTheReservationMarksTheStandAndCloses)
{
    open(stand.get());
    ASSERT_TRUE(wnd()->isVisible());
    EXPECT_FALSE(shown(W::kCoolPicture));
    EXPECT_FALSE(shown(W::kCoolLabel));
    EXPECT_EQ(labelText(W::kCallCaption), "Call NPC");
    EXPECT_EQ(callFrame(), 0u);
    const std::size_t requests = server.requests().size();

    tapControl(wnd(), W::kCall);
    EXPECT_EQ(guests->getReservationVipNpc(), kVip);
    EXPECT_NE(stand->getPetMatchEffect(), nullptr) << "stand effect 35";
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{W::kQuestCall, kVip}}));
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(server.requests().size(), requests) << "a call is kept on the device";

    // Reopened while the call waits: this NPC's caption, and another call is refused.
    open(stand.get());
    EXPECT_EQ(labelText(W::kCallCaption), "Coming soon");
    EXPECT_EQ(callFrame(), 1u);
    // Swaps the waiting call for one by an NPC other than this stand's. The caption then comes
    // from the second label, and a tap must leave the 3 in place.
    guests->setReservationVipNpc(3);
    open(stand.get());
    EXPECT_EQ(labelText(W::kCallCaption2), "Call waiting");
    tapControl(wnd(), W::kCall);
    EXPECT_TRUE(boxShows("Another NPC is on the way"));
    EXPECT_TRUE(wnd()->isVisible());
    EXPECT_EQ(guests->getReservationVipNpc(), 3);
}

TEST_F(StandPopTest, TouchingCallDuringTheCoolDownKeepsTheBubbleAndDoesNothing)
{
    lastCallAgo(100);
    open(stand.get());
    EXPECT_TRUE(shown(W::kCoolPicture));
    // 300 - 100 = 200 s, which is 3 x 60 + 20.
    EXPECT_EQ(labelText(W::kCoolLabel), "3 min 20 s left");
    EXPECT_EQ(callFrame(), 1u);
    const std::size_t requests = server.requests().size();
    tapControl(wnd(), W::kCall);
    EXPECT_TRUE(wnd()->isVisible());
    EXPECT_EQ(guests->getReservationVipNpc(), 0);
    EXPECT_EQ(stand->getPetMatchEffect(), nullptr);
    EXPECT_TRUE(villages.empty());
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(StandPopTest, TheCoolDownCountsInMinutesThenSecondsAndEnds)
{
    lastCallAgo(230);  // 70 s left
    open(stand.get());
    EXPECT_EQ(labelText(W::kCoolLabel), "1 min 10 s left");
    // Until the clock shows 59 s left; the label follows in its half-second steps.
    const auto left = [] {
        // Works out the remaining seconds from the stored call time, independently of the label,
        // so the two can be compared.
        return static_cast<int>(readSetting(settings_keys::NpcCallTime(kVip))) + 300 -
               static_cast<int>(CZQTimer::getShareLocalizaion()->ServerTime);
    };
    // 70 s down to 59 takes about 11 s, or 440 frames at 40 a second. The limit of 2000 only keeps
    // a stopped clock from looping forever.
    for (int i = 0; i < 2000 && left() > 59; ++i)
        frames(1);
    ASSERT_EQ(left(), 59);
    frames(21);  // a tick after the clock's second
    // Read again because the clock may have passed another second during those 21 frames; the
    // label is compared with the present value, not with a fixed 59.
    const int now = left();
    EXPECT_EQ(labelText(W::kCoolLabel), std::to_string(now) + " s left") << "text 6 from 60 s down";
    EXPECT_TRUE(shown(W::kCoolPicture));
    EXPECT_EQ(callFrame(), 1u);

    for (int i = 0; i < 4000 && left() > 0; ++i)
        frames(1);
    frames(21);
    EXPECT_FALSE(shown(W::kCoolPicture));
    EXPECT_EQ(callFrame(), 0u) << "callable again";
    tapControl(wnd(), W::kCall);
    EXPECT_EQ(guests->getReservationVipNpc(), kVip);
}

TEST_F(StandPopTest, TheBuffTextFloatsUpAndRestartsOnReopening)
{
    open(stand.get());
    engine::LabelTTF* text = floating();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Guests wait 2 minutes longer") << "seconds shown as minutes";
    EXPECT_TRUE(text->isVisible());
    const engine::Size s = wnd()->getContentSize();
    const engine::Point centre{s.width / 2, s.height / 2};
    frames(40);  // a second of its 2.5 s rise
    EXPECT_GT(text->getPosition().y, centre.y + 20);

    open(stand.get());
    ASSERT_EQ(floating(), text) << "the same label";
    EXPECT_LT(text->getPosition().y, centre.y + 5) << "from the centre again";
    // Three seconds, longer than the whole 2.5 s rise, counted from the reopening.
    frames(120);
    EXPECT_EQ(floating(), nullptr) << "removed once risen";

    // A pattern that does not fit the value shows nothing rather than reading a text.
    stand->fnNPCBillBoardEffect(kVip, 1);
    open(stand.get());
    // The label is still created for a pattern that does not fit; only its string is empty.
    ASSERT_NE(floating(), nullptr);
    EXPECT_EQ(floating()->getString(), "");
}

TEST_F(StandPopTest, TheFavourButtonsFollowThePendingFavour)
{
    const struct {
        int check;
        bool gray;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        favour = c.check;
        open(stand.get());
        for (int control : {W::kHelp, W::kHelpIcon}) {
            CZQBaseSpriteWnd* w = wnd()->WndAtIndex(control);
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->getWndSprite(), nullptr);
            EXPECT_EQ(w->getWndSprite()->isGray(), c.gray) << control;
        }
    }
    tapControl(wnd(), W::kHelp);
    EXPECT_EQ(favourAsks, (std::vector<std::pair<int, int>>{{W::kFavorNpc, 1}}));
    EXPECT_EQ(favourTarget, stand.get());
    EXPECT_TRUE(wnd()->isVisible());
    // The favour manager's answer refreshes the open bubble.
    favour = 2;
    // Called without reopening: the bubble has to ask for the favour state again and gray its
    // button while it stays visible.
    guestsApi().VAZStandPopStatusWnd.CheckFavor();
    EXPECT_TRUE(wnd()->WndAtIndex(W::kHelp)->getWndSprite()->isGray());
}

TEST_F(StandPopTest, AStandTakenOffTheMapWhileOpenIsNotTouched)
{
    open(stand.get());
    ASSERT_TRUE(wnd()->isVisible());
    CSNGCatInnerObj* removed = stand.get();
    // Takes the stand out of the view while the fixture's reference still keeps it alive; the next
    // line then gives up that reference.
    removed->removeFromParentAndCleanup(true);
    stand = nullptr;  // only the bubble holds it now
    frames(2);        // the pool lets go too, and the cool-down tick has run
    tapControl(wnd(), W::kCall);
    // The tap closes the bubble but records no call, since the stand is no longer on the map.
    EXPECT_EQ(guests->getReservationVipNpc(), 0);
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(wnd()->getSelectObject(), nullptr) << "let go once closed";
}

TEST_F(StandPopTest, ControlOneOpensTheBillboardWindowAndCloses)
{
    open(stand.get());
    tapControl(wnd(), W::kBillBoard);
    EXPECT_FALSE(wnd()->isVisible());
    ASSERT_NE(billboards(), nullptr);
    EXPECT_EQ(billboards()->getStand(), stand.get());
}

} // namespace
