// The first layer of the first scene: the language picker on a first start, driven by taps
// through the touch dispatcher, and the hand-over to the first scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CZQDownLoadingLayer.h"
#include "app/WrenfieldScene.h"
#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "net/SettingsKeys.h"
#include "support/DataFixture.h"

namespace {

struct HandOver {
    engine::Node* scene;
    int number;
};

// The first scene as far as the hand-over goes: it keeps each checkPatch instead of starting the
// game layer.
class RecordingFirstScene : public WrenfieldScene {
public:
    explicit RecordingFirstScene(std::vector<HandOver>& out) : m_out(out) {}
    // Calls the engine's scene init directly and so skips WrenfieldScene's own, which keeps the
    // game's start-up out of the test.
    bool init() override { return engine::Scene::init(); }
    void checkPatch(int version) override { m_out.push_back({this, version}); }

private:
    // Refers to the fixture's handOvers, which therefore has to outlive the scene.
    std::vector<HandOver>& m_out;
};

// Counts the touches a delegate behind the download layer still gets.
class Behind : public engine::TargetedTouchDelegate {
public:
    bool touchBegan(engine::Touch*, engine::TouchEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class DownLoadingLayerTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        engine::Director::reset();
        engine::TouchDispatcher::instance().reset();
        auto* first = new RecordingFirstScene(handOvers);
        first->init();
        // Hands the creator's reference to the pool, so `scene` is a plain pointer that the
        // fixture must not release.
        first->autorelease();
        scene = first;
        engine::Director::instance().runWithScene(scene);
        auto side = std::make_unique<engine::RecordingJavaSide>();
        // Taken before the move: setJavaSide then owns the recorder, and this pointer is good
        // until TearDown puts the previous side back.
        java = side.get();
        m_previousJava = engine::setJavaSide(std::move(side));
    }
    void TearDown() override
    {
        // Null when no layer was made or the test has already given it back; a second release
        // would drop a reference the fixture does not hold.
        if (layer) {
            layer->removeFromParentAndCleanup(true);
            layer->release();
        }
        // The recorder comes back as the return value and is destroyed at once, so `java` must not
        // be used after this.
        engine::setJavaSide(std::move(m_previousJava));
        engine::TouchDispatcher::instance().reset();
        engine::Director::reset();
        DataTest::TearDown();
    }

    // Must run before start(), which preselects a button from these two answers.
    void device(const std::string& language, const std::string& country)
    {
        java->setResult(kEngineHelperClass, "getLanguage", language);
        java->setResult(kEngineHelperClass, "getContry", country);
    }

    // The first scene's order: construction, Init, added to the scene, StartDownPatch.
    CZQDownLoadingLayer* start()
    {
        layer = CZQDownLoadingLayer::create();
        if (!layer)
            return nullptr;
        // This reference keeps the layer readable whatever the scene does with it; TearDown or the
        // test gives it back.
        layer->retain();
        scene->addChild(layer);
        engine::Director::instance().mainLoop(0.025f);
        layer->StartDownPatch(scene);
        return layer;
    }

    // A tap at an offset from the centre of the window, in points with y up.
    void tapAt(engine::Point offset)
    {
        const engine::Size win = engine::Director::instance().getWinSize();
        const engine::Point gl(win.width / 2 + offset.x, win.height / 2 + offset.y);
        // The offset is added with y up, while the dispatcher takes view coordinates, hence the
        // conversion.
        engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(gl));
    }
    void tapButton(int index) { tapAt(CZQDownLoadingLayer::languageButtons()[static_cast<std::size_t>(index)].offset); }
    void tapOk() { tapAt({0, CZQDownLoadingLayer::kOkOffsetY}); }

    // Only the button's selected picture is shown, every other button shows its unselected one.
    void expectShownSelection(int index)
    {
        for (int i = 0; i < CZQDownLoadingLayer::kLanguageCount; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            EXPECT_EQ(layer->getSelectedSprite(i)->isVisible(), i == index);
            EXPECT_EQ(layer->getUnselectedSprite(i)->isVisible(), i != index);
        }
    }

    // Reads the file again, so a value that was set in memory but not flushed shows up as missing.
    static std::string storedLanguageAfterRestart()
    {
        engine::SettingsStore::instance().reload();  // what the next start reads from the file
        return readSetting(settings_keys::kInGameLanguage);
    }

    std::size_t javaCalls(const char* method) const { return java->callCount(kEngineHelperClass, method); }

    engine::Scene* scene = nullptr;
    CZQDownLoadingLayer* layer = nullptr;
    engine::RecordingJavaSide* java = nullptr;
    std::vector<HandOver> handOvers;

private:
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

TEST_F(DownLoadingLayerTest, DeviceLanguagePreselectsItsButtonAndOkStoresIt)
{
    struct Case {
        const char* language;
        const char* country;
        int index;
        const char* stored;
    };
    // The country matters for zh: TW gives button 6, while CN and HK both give 1. Both fr and an
    // empty language end at button 0, English.
    const Case cases[] = {
        {"zh", "TW", 6, "Language_zt"}, {"zh", "CN", 1, "Language_zh"}, {"zh", "HK", 1, "Language_zh"},
        {"fr", "FR", 0, "Language_en"}, {"ko", "KR", 3, "Language_ko"}, {"fa", "IR", 9, "Language_fa"},
        {"vi", "VN", 8, "Language_vi"}, {"", "", 0, "Language_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        // The previous case stored its language, and with one stored start() would build no
        // picker.
        engine::SettingsStore::instance().remove("InGameLanguage");
        device(c.language, c.country);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(layer->isPickerBuilt());
        EXPECT_EQ(layer->getSelectedIndex(), c.index);
        expectShownSelection(c.index);

        tapOk();  // no button touched: the preselection is what gets stored
        EXPECT_EQ(storedLanguageAfterRestart(), c.stored);

        // Each case needs a new layer: this one leaves the scene, the fixture's reference is given
        // back, and the null pointer keeps TearDown from releasing it again should the next start
        // fail.
        layer->removeFromParentAndCleanup(true);
        layer->release();
        layer = nullptr;
    }
}

TEST_F(DownLoadingLayerTest, FirstStartPicksByTouchStoresFlushedAndHandsOver)
{
    device("en", "US");
    ASSERT_NE(start(), nullptr);
    // Set after start() and still in time, because the number is passed on only at the hand-over,
    // which here waits for the OK tap.
    layer->setPatchNumber(7);
    EXPECT_TRUE(layer->isPickerBuilt());
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(javaCalls("fnStopProgress"), 1u);
    EXPECT_TRUE(handOvers.empty()) << "no language yet: StartDownPatch must wait for the pick";

    tapButton(4);
    EXPECT_EQ(layer->getSelectedIndex(), 4);
    expectShownSelection(4);
    EXPECT_TRUE(handOvers.empty());

    tapOk();
    EXPECT_EQ(storedLanguageAfterRestart(), "Language_ja");
    EXPECT_FALSE(layer->isVisible());
    // The progress that was stopped for the picker starts again once a language is picked.
    EXPECT_EQ(javaCalls("fnStartProgress"), 1u);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].scene, scene);
    EXPECT_EQ(handOvers[0].number, 7);
}

TEST_F(DownLoadingLayerTest, EveryButtonIsPickedByATapOnItsSpot)
{
    device("en", "US");
    ASSERT_NE(start(), nullptr);
    // Button 0 starts selected, so every other tap lands on an unselected picture; going back to
    // 0 last touches a button whose selected picture was hidden and then shown.
    for (int i : {9, 1, 2, 3, 5, 6, 7, 8, 0}) {
        SCOPED_TRACE("button " + std::to_string(i));
        tapButton(i);
        EXPECT_EQ(layer->getSelectedIndex(), i);
        expectShownSelection(i);
    }
    // The edge of a picture still belongs to it; just outside it nothing changes.
    const engine::Point at = CZQDownLoadingLayer::languageButtons()[3].offset;
    const engine::Size size = layer->getUnselectedSprite(3)->getContentSize();
    ASSERT_GT(size.width, 0);
    // The loop ended on button 0, so reading 3 afterwards proves that this tap was taken. For a
    // picture 100 wide the two taps land 49 and 53 from its centre, just inside and just outside.
    tapAt({at.x + size.width / 2 - 1, at.y});
    EXPECT_EQ(layer->getSelectedIndex(), 3);
    tapAt({at.x + size.width / 2 + 3, at.y});
    EXPECT_EQ(layer->getSelectedIndex(), 3);
}

TEST_F(DownLoadingLayerTest, TouchesElsewhereOrWhileHiddenChangeNothing)
{
    device("ko", "KR");
    ASSERT_NE(start(), nullptr);
    tapAt({0, 200});     // above the picker
    tapAt({-300, 0});    // left of it
    EXPECT_EQ(layer->getSelectedIndex(), 3);
    EXPECT_TRUE(readSetting(settings_keys::kInGameLanguage).empty());
    EXPECT_TRUE(handOvers.empty());

    // Set to true first, so that the false read below shows EndDownLoad cleared it.
    layer->setAnimation(true);
    layer->EndDownLoad();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->getAnimation());
    // Both spots react while the layer is shown, so an unchanged selection and an empty setting
    // come from its being hidden.
    tapButton(5);
    tapOk();
    EXPECT_EQ(layer->getSelectedIndex(), 3);
    EXPECT_TRUE(storedLanguageAfterRestart().empty());
    EXPECT_TRUE(handOvers.empty());
}

TEST_F(DownLoadingLayerTest, SelectLanguageIgnoresIndexesOutsideTheButtons)
{
    device("es", "ES");
    ASSERT_NE(start(), nullptr);
    // 10 and -1 lie directly beside the valid range, 0 to 9; button 5, preselected for es, must
    // stay the shown one.
    layer->SelectLanguage(10);
    layer->SelectLanguage(-1);
    expectShownSelection(5);
}

TEST_F(DownLoadingLayerTest, StoredLanguageSkipsThePickerAndHandsOverAtOnce)
{
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_vi"));
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(layer->isPickerBuilt());
    // No children at all: the pictures are not even created when a language is stored.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // With no picker to show, the progress is never stopped.
    EXPECT_EQ(javaCalls("fnStopProgress"), 0u);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].scene, scene);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(storedLanguageAfterRestart(), "Language_vi");
}

TEST_F(DownLoadingLayerTest, SecondStartAfterAPickShowsNoPicker)
{
    device("en", "US");
    ASSERT_NE(start(), nullptr);
    tapButton(7);
    tapOk();
    ASSERT_EQ(handOvers.size(), 1u);
    layer->removeFromParentAndCleanup(true);
    layer->release();
    layer = nullptr;

    // Drops what is held in memory, so the second start depends on what the first one wrote to the
    // file.
    engine::SettingsStore::instance().reload();
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(layer->isPickerBuilt());
    // The list runs on across both layers: one hand-over from the OK tap and one from the second
    // start.
    EXPECT_EQ(handOvers.size(), 2u);
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_in");
}

TEST_F(DownLoadingLayerTest, ClaimsTouchesWithoutSwallowingThem)
{
    device("en", "US");
    ASSERT_NE(start(), nullptr);
    // The cast picks the delegate base, whose address can differ from the layer's own when a class
    // has several bases.
    EXPECT_TRUE(engine::TouchDispatcher::instance().isRegistered(static_cast<const engine::TargetedTouchDelegate*>(layer)));
    Behind behind;
    engine::TouchDispatcher::instance().addTargetedDelegate(&behind, 0, true);
    tapButton(2);
    EXPECT_EQ(layer->getSelectedIndex(), 2);
    // The layer took the tap, as the selection shows, and the delegate behind it still got the
    // same touch.
    EXPECT_EQ(behind.began, 1);
    // `behind` is a local, so it has to leave the dispatcher before the test returns; otherwise a
    // dangling pointer would stay registered until TearDown.
    engine::TouchDispatcher::instance().removeDelegate(&behind);
}

TEST_F(DownLoadingLayerTest, HandOverWithoutAKnownSceneCallsNoScene)
{
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_en"));
    // Made without start(), because StartDownPatch is what tells the layer its scene.
    // CompleteDowLoad then has to cope with having none.
    layer = CZQDownLoadingLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    layer->CompleteDowLoad();
    EXPECT_TRUE(handOvers.empty());
}

} // namespace
