// The day's first-entry camera script under fixed 25 ms frames: the glide's clamp at the map's
// edges, the landmark aim by grade, the white cover, the birds on a replay, every road out of the
// chain ending with touches and the HUD back, and the day's pet gift and follow-ups.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EditFixture.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "support/DrawnImages.h"
#include "world/CBaseMapInfo.h"

using engine::Point;

namespace edittest {
namespace {

// Seconds of the script's steps: the landmark glide starts at 1.5 s, the birds fly at 3.5 s, the
// next step comes at 5.5 s and a focus glide takes one more second.
constexpr int kToLandmarkFrames = 62;
constexpr int kWholeScriptFrames = 300;

class FirstProductionTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The game layer's part: the landmark step on the shown view, its touches, the HUD.
        appApi().CZQGameLayer.fnToLandMark.link([this] { cafe->fnToLandMark(nullptr, nullptr); });
        appApi().CZQGameLayer.setTouchEnabled.link([this](bool on) { gameTouches = on; });
        appApi().CZQGameLayer.getStartIntro.link([this] { return intro; });
        appApi().CZQGameLayer.getFocusIndex.link([this] { return focus; });
        hudApi().CZQHudInfoLayer.setVisible.link([this](bool on) { hudShown = on; });
        engine::SettingsStore::instance().setBool("IsIntroPlay", true);
    }

    // A landmark on the main layer, placed with the others by settle().
    CSNGCatInnerObj* putLandmark() { return put(74, 1, 0, {14, 14}, 7100); }

    // Starts the script and runs it through.
    void playScript(bool withWhite = false)
    {
        cafe->fnFirstProductionStart(withWhite);
        frames(kWholeScriptFrames);
    }

    void expectEndedWithTouchesOn(const std::string& road)
    {
        EXPECT_FALSE(cafe->getFirstProduction()) << road;
        EXPECT_TRUE(cafe->isTouchEnabled()) << road;
        EXPECT_TRUE(gameTouches) << road;
        EXPECT_TRUE(hudShown) << road;
    }

    engine::Node* stage() { return cafe->getParent(); }

    bool intro = false;
    int focus = 21;  // the game layer's start value: no focus target
    bool gameTouches = true;
    bool hudShown = true;
};

struct GlideCase {
    const char* name;
    Point offset;
    bool zoomedOut;
    Point end;
};

class GlideClampTest : public FirstProductionTest, public ::testing::WithParamInterface<GlideCase> {};

// At scale 1 the map keeps -2200 <= x <= 3000 and -1520 <= y <= 2000; judged at scale 0.4 it
// keeps -400 <= x <= 1200 and -320 <= y <= 800.
TEST_P(GlideClampTest, TheGlideEndsInsideTheMap)
{
    const GlideCase& c = GetParam();
    cafe->setPosition(Point{400, 240});
    cafe->fnFirstProdutionMoveMap(1.0f, c.offset, 0, nullptr, c.zoomedOut);
    EXPECT_TRUE(cafe->getZoomInAction());
    frames(42);
    EXPECT_TRUE(cafe->getPosition().fuzzyEquals(c.end, 1e-2f)) << c.name << ": " << cafe->getPosition().x << ","
                                                                << cafe->getPosition().y;
    EXPECT_FALSE(cafe->getZoomInAction()) << "its end runs recive_MoveMap";
}

INSTANTIATE_TEST_SUITE_P(Edges, GlideClampTest,
                         ::testing::Values(GlideCase{"inside", {100, -50}, false, {500, 190}},
                                           GlideCase{"right", {5000, 0}, false, {3000, 240}},
                                           GlideCase{"left", {-5000, 0}, false, {-2200, 240}},
                                           GlideCase{"top", {0, 5000}, false, {400, 2000}},
                                           GlideCase{"bottom", {0, -5000}, false, {400, -1520}},
                                           GlideCase{"right zoomed out", {5000, 0}, true, {1200, 240}},
                                           GlideCase{"top zoomed out", {0, 5000}, true, {400, 800}},
                                           GlideCase{"bottom zoomed out", {0, -5000}, true, {400, -320}}));

TEST_F(FirstProductionTest, GlideKindsEndWhereTheirCurveEndsThenCallBack)
{
    struct Case {
        int kind;
        bool zoomedOut;
        Point end;
    };
    int calls = 0;
    cafeApi().CSNGCatInnerObj.fnGardenEffect.link([&] { ++calls; });
    const auto callBack = engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_Garden);
    // Kind 1 zoomed out reaches 50 further right; an unknown kind stands still and still calls back.
    for (const Case c : {Case{0, false, {500, 190}}, Case{1, false, {500, 190}}, Case{1, true, {550, 190}},
                         Case{2, false, {500, 190}}, Case{7, false, {400, 240}}}) {
        cafe->setPosition(Point{400, 240});
        calls = 0;
        cafe->fnFirstProdutionMoveMap(1.0f, {100, -50}, c.kind, callBack, c.zoomedOut);
        frames(38);
        EXPECT_EQ(calls, 0) << c.kind;
        frames(4);
        EXPECT_EQ(calls, 1) << c.kind;
        EXPECT_TRUE(cafe->getPosition().fuzzyEquals(c.end, 1e-2f)) << c.kind << " zoomed out " << c.zoomedOut;
    }
    // No time: a jump, no call-back, nothing running.
    cafe->setPosition(Point{400, 240});
    cafe->setZoomInAction(false);
    cafe->fnFirstProdutionMoveMap(0, {5000, 0}, 2, callBack, false);
    EXPECT_EQ(cafe->getPosition(), (Point{3000, 240}));
    EXPECT_FALSE(cafe->getZoomInAction());
    frames(50);
    EXPECT_EQ(calls, 1);
}

TEST_F(FirstProductionTest, TheLandmarkIsAimedAtByItsGradeAndTheIntro)
{
    ASSERT_NE(putLandmark(), nullptr);
    settle();
    CBaseMapInfo* record = layer->getMapInfo();
    ASSERT_NE(record, nullptr);
    struct Case {
        int grade;
        bool intro;
        float lift;  // view points the aim moves up
        float left;  // and to the left
    };
    auto glideEnd = [&](const Case& c) {
        record->setLandMarkGrade(static_cast<uint16_t>(c.grade));
        intro = c.intro;
        cafe->stopAllActions();
        stage()->stopAllActions();  // the last glide's birds and their next step
        cafe->engine::Node::setScale(0.6f);
        cafe->setPosition(Point{400, 240});
        cafe->setFirstProduction(true);
        cafe->fnToLandMark(nullptr, nullptr);
        frames(81);
        return cafe->getPosition();
    };
    const Point plain = glideEnd({0, false, 0, 0});
    // Grade 4 aims 45 higher than the landmark's middle, grades 1 to 3 lower; the intro 200 left.
    for (const Case c : {Case{1, false, -65, 0}, Case{2, false, -60, 0}, Case{3, false, -15, 0},
                         Case{4, false, 45, 0}, Case{0, true, 0, 200}}) {
        const Point end = glideEnd(c);
        EXPECT_NEAR(end.y, plain.y - 0.6f * c.lift, 1e-2) << "grade " << c.grade;
        EXPECT_NEAR(end.x, plain.x + 0.6f * c.left, 1e-2) << "grade " << c.grade << " intro " << c.intro;
    }
}

TEST_F(FirstProductionTest, TheWhiteCoverClearsOverASecondWithTheSeaSound)
{
    putLandmark();
    settle();
    engine::SettingsStore::instance().setBool("IsFX", true);
    engine::AudioEngine::instance().clearCalls();
    cafe->fnFirstProductionStart(true);
    engine::Node* cover = stage()->getChildByTag(VAZPanZoomLayer::kTagWhiteCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getOpacity(), 255);
    frames(20);
    EXPECT_GT(cover->getOpacity(), 100);
    EXPECT_LT(cover->getOpacity(), 160);
    frames(21);
    ASSERT_EQ(stage()->getChildByTag(VAZPanZoomLayer::kTagWhiteCover), cover) << "gone only after the sound";
    EXPECT_EQ(cover->getOpacity(), 0);
    const auto played = engine::AudioEngine::instance().playedEffects();
    EXPECT_NE(std::find(played.begin(), played.end(), "Data/Sound/01.mp3"), played.end());
    frames(12);
    EXPECT_EQ(stage()->getChildByTag(VAZPanZoomLayer::kTagWhiteCover), nullptr);
    // Under the cover the sunlight and its rays came up; touches and the HUD are off.
    EXPECT_NE(stage()->getChildByTag(VAZPanZoomLayer::kTagSunlight), nullptr);
    EXPECT_NE(stage()->getChildByTag(VAZPanZoomLayer::kTagLightRays), nullptr);
    EXPECT_FALSE(cafe->isTouchEnabled());
    EXPECT_FALSE(gameTouches);
    EXPECT_FALSE(hudShown);
}

TEST_F(FirstProductionTest, StartClearsTheOnceADayKeysAndJumpsToTheLandmarkArea)
{
    const char* keys[] = {"petcollect", "packageonday", "NewItemPopup", "NewPettoyPopupOneDay", "eventshoppopup",
                          "packagepandent", "packagepandentB", "packageGacha", "packageLandMark", "inappbonus"};
    auto& store = engine::SettingsStore::instance();
    for (const char* key : keys)
        store.setBool(key, true);
    cafe->fnFirstProductionStart(false);
    for (const char* key : keys)
        EXPECT_FALSE(store.getBool(key)) << key;
    EXPECT_TRUE(cafe->getFirstProduction());
    EXPECT_FLOAT_EQ(cafe->getScale(), 0.6f);
    // The view's point (1100, 3200) stands at the screen's centre.
    EXPECT_TRUE(cafe->convertToWorldSpace({1100, 3200}).fuzzyEquals({400, 240}, 1e-2f));
    EXPECT_EQ(stage()->getChildByTag(VAZPanZoomLayer::kTagWhiteCover), nullptr);
}

TEST_F(FirstProductionTest, AReplayKeepsThreeBirdsOnTheLandmark)
{
    CSNGCatInnerObj* landmark = putLandmark();
    ASSERT_NE(landmark, nullptr);
    settle();
    auto birds = [&] {
        std::multiset<int> tags;
        for (engine::Node* child : landmark->getChildren())
            if (child->getTag() >= VAZPanZoomLayer::kTagFirstBird &&
                child->getTag() < VAZPanZoomLayer::kTagFirstBird + VAZPanZoomLayer::kBirdCount)
                tags.insert(child->getTag());
        return tags;
    };
    const std::multiset<int> three{8001, 8002, 8003};
    cafe->setFirstProduction(true);
    cafe->fnDobeFly(nullptr, nullptr);
    EXPECT_EQ(birds(), three);
    frames(20);
    cafe->fnDobeFly(nullptr, nullptr);
    EXPECT_EQ(birds(), three);
    // The first flights were taken back: the first bird would have gone 0.9 s after the replay.
    frames(40);
    EXPECT_EQ(birds(), three);
    // The replay's flights end by 2.4 s.
    frames(60);
    EXPECT_TRUE(birds().empty());
}

TEST_F(FirstProductionTest, TheWholeScriptEndsOnTheCounterWithNothingLeftOver)
{
    CSNGCatInnerObj* landmark = putLandmark();
    ASSERT_NE(landmark, nullptr);
    CSNGCatInnerObj* counter = put(4, 1, 0, {6, 6}, 7200);
    ASSERT_NE(counter, nullptr);
    settle();
    intro = true;  // the intro takes the road to the cafe
    cafe->fnFirstProductionStart(true);
    frames(kToLandmarkFrames + 80 + 10);
    // The landmark glide has ended; the view still takes no touches while the birds fly.
    EXPECT_TRUE(cafe->getFirstProduction());
    EXPECT_FALSE(cafe->isTouchEnabled());
    frames(kWholeScriptFrames);
    expectEndedWithTouchesOn("counter");
    // The counter's corner (x - half its width, y + its height) came to the screen's centre.
    const engine::Size size = counter->getContentSize();
    const Point corner = counter->getPosition() + Point{-size.width / 2, size.height};
    EXPECT_TRUE(cafe->convertToWorldSpace(corner).fuzzyEquals({400, 240}, 1.0f))
        << cafe->convertToWorldSpace(corner).x << "," << cafe->convertToWorldSpace(corner).y;
    for (int tag : {VAZPanZoomLayer::kTagSunlight, VAZPanZoomLayer::kTagLightRays, VAZPanZoomLayer::kTagWhiteCover})
        EXPECT_EQ(stage()->getChildByTag(tag), nullptr) << tag;
    for (int tag : {8001, 8002, 8003})
        EXPECT_EQ(landmark->getChildByTag(tag), nullptr) << tag;
}

// Each road whose anchor is missing ends the script rather than leaving it without touches and
// HUD. Past the landmark the intro sends the script on to the cafe.
struct Road {
    const char* name;
    bool landmark;
    int focus;
};

class MissingAnchorTest : public FirstProductionTest, public ::testing::WithParamInterface<Road> {};

TEST_P(MissingAnchorTest, TheScriptStillEnds)
{
    const Road& r = GetParam();
    if (r.landmark) {
        ASSERT_NE(putLandmark(), nullptr);
    }
    settle();
    intro = true;
    focus = r.focus;
    questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([](int line) { return line == 5; });
    std::vector<int> demands;
    questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([&](int demand) { demands.push_back(demand); });
    playScript();
    expectEndedWithTouchesOn(r.name);
    // The scenario's first-view demands are checked whenever the script reached the cafe.
    EXPECT_EQ(demands, r.landmark ? (std::vector<int>{24, 25}) : std::vector<int>{}) << r.name;
}

INSTANTIATE_TEST_SUITE_P(Roads, MissingAnchorTest,
                         ::testing::Values(Road{"no landmark", false, 21}, Road{"no counter", true, 21},
                                           Road{"focus object missing", true, 6},
                                           Road{"no finished building", true, 16}));

// The pet kinds of the gift: 13 needs level 5 (sub-species 2), 61 level 1 (sub-species 6), 85
// level 30 (sub-species 8); 205 and 121 are not in the table.
class GiftTest : public FirstProductionTest {
protected:
    void SetUp() override
    {
        FirstProductionTest::SetUp();
        pets = std::make_unique<CZQPetData>();
        ASSERT_TRUE(pets->Create(nullptr));
        ASSERT_EQ(CZQPetData::_sm_SharedPetData, pets.get());
        for (auto [kind, subSpecies, level] : {std::tuple{13, 2, 5}, {61, 6, 1}, {85, 8, 30}, {101, 2, 1}}) {
            engine::RefPtr<PetData> row(new PetData());
            row->release();
            row->setKind(static_cast<int16_t>(kind));
            row->setSubSpecies(static_cast<uint8_t>(subSpecies));
            row->setReqLevel(level);
            pets->getDictionary()->set(kind, row.get());
        }
        petsApi().CZQPetMgr.getPets.link([this](engine::Node*) {
            std::vector<engine::Node*> out;
            for (auto& pet : mapPets)
                out.push_back(pet.first.get());
            return out;
        });
        petsApi().CZQPet.getKind.link([this](engine::Node* pet) { return kindOf(pet); });
    }
    void TearDown() override
    {
        mapPets.clear();
        pets.reset();
        FirstProductionTest::TearDown();
    }
    void ownPet(int kind)
    {
        mapPets.emplace_back(engine::RefPtr<engine::Node>(engine::Node::create()), kind);
    }
    int kindOf(engine::Node* pet) const
    {
        for (const auto& p : mapPets)
            if (p.first.get() == pet)
                return p.second;
        return 0;
    }
    void setLevel(int level) { user->getUserData()->setLevel(static_cast<uint16_t>(level)); }

    std::unique_ptr<CZQPetData> pets;
    std::vector<std::pair<engine::RefPtr<engine::Node>, int>> mapPets;
};

TEST_F(GiftTest, TheFirstReachedKindWithoutAPetOfItsSubSpeciesIsChosen)
{
    struct Case {
        const char* name;
        int level;
        std::vector<int> owned;
        int gift;
    };
    for (const Case& c : {Case{"level reached, no pets", 10, {}, 13},
                          Case{"a pet of the first kind's sub-species", 10, {101}, 61},
                          Case{"the first kind's level not reached", 3, {}, 61},
                          Case{"every reachable sub-species owned", 10, {13, 61}, 0},
                          Case{"no level reached", 0, {}, 0}}) {
        mapPets.clear();
        for (int kind : c.owned)
            ownPet(kind);
        setLevel(c.level);
        EXPECT_EQ(cafe->firstProductionGiftKind(), c.gift) << c.name;
    }
}

TEST_F(GiftTest, ARunGivesAtMostOnePet)
{
    putLandmark();
    settle();
    setLevel(10);
    playScript();
    expectEndedWithTouchesOn("gift");
    EXPECT_EQ(cafe->getFirstProductionGift(), 13);
    // A late end of the same run gives nothing more, though 61 would be next.
    ownPet(13);
    cafe->fnFirstProductionEnd(nullptr, nullptr);
    EXPECT_EQ(cafe->getFirstProductionGift(), 13);
    // The next run gives again.
    playScript();
    EXPECT_EQ(cafe->getFirstProductionGift(), 61);
}

TEST_F(FirstProductionTest, TheEndShowsTheDaysPopupsAndQuests)
{
    struct Case {
        const char* name;
        int level;
        bool daily;
        bool introOn;
        bool introPlayed;
        std::vector<std::string> seen;
    };
    std::vector<std::string> seen;
    petcareApi().VAZNewPettoyPopupWnd.fnShow.link([&](bool on) { seen.push_back(on ? "pet toys" : "pet toys off"); });
    socialApi().VAZBoardWnd.setShow.link([&](bool on, bool) { seen.push_back(on ? "board" : "board off"); });
    questsApi().CSNGNew_QuestMgr.updateQuest.link([&] { seen.push_back("quests"); });
    questsApi().CSNGStoryMgr.updateStory.link([&] { seen.push_back("stories"); });
    questsApi().CSNGIntroWnd.setIntroShow.link([&](bool on) { seen.push_back(on ? "intro" : "intro off"); });
    questsApi().CSNGVillageQuestMgr.fnQuestCountInit.link([&] { seen.push_back("village counts"); });
    bool daily = false;
    appApi().CZQGameLayer.getShowDaily.link([&] { return daily; });
    for (const Case& c : {Case{"a new day", 10, false, false, true, {"pet toys", "quests", "stories"}},
                          Case{"the daily board", 10, true, false, true, {"board", "quests", "stories"}},
                          Case{"a low level", 4, false, false, true, {"quests", "stories"}},
                          Case{"the intro", 10, false, true, true, {"pet toys", "intro", "village counts"}},
                          Case{"the intro not played", 3, false, false, false, {"intro", "village counts"}}}) {
        seen.clear();
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        daily = c.daily;
        intro = c.introOn;
        engine::SettingsStore::instance().setBool("IsIntroPlay", c.introPlayed);
        cafe->setFirstProduction(true);
        cafe->fnFirstProductionEnd(nullptr, nullptr);
        EXPECT_EQ(seen, c.seen) << c.name;
        expectEndedWithTouchesOn(c.name);
    }
}

// The script's end lets the caches go of the images nothing draws, and keeps the cafe's.
TEST_F(FirstProductionTest, TheEndDropsTheImagesNothingDraws)
{
    CSNGCatInnerObj* counter = put(4, 1, 0, {6, 6}, 7200);
    ASSERT_NE(counter, nullptr);
    settle();
    auto& textures = engine::TextureCache::instance();
    ASSERT_NE(textures.addTexture("nothing draws this", 4, 4), nullptr);
    frames(1);
    const std::set<std::string> drawn = testsupport::drawnImages(cafe);
    ASSERT_FALSE(drawn.empty());

    cafe->setFirstProduction(true);
    cafe->fnFirstProductionEnd(nullptr, nullptr);
    EXPECT_EQ(textures.textureForKey("nothing draws this"), nullptr);
    for (const std::string& file : drawn)
        EXPECT_NE(textures.textureForKey(file), nullptr) << file;
}

} // namespace
} // namespace edittest
