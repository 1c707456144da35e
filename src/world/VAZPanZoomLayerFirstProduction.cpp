// The camera tour of the day's first entry into the cafe: the jump to the landmark area under
// the sunlight, the glide to the landmark while zooming in, the birds flying off it, the glide to
// the counter or to a building that asks for attention, and the end with the day's follow-ups.
// Touches and the HUD stay off from the start to the end, so every road out of the chain, also
// one whose anchor is missing, ends through fnFirstProductionEnd.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQPetData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "hud/HudApi.h"
#include "net/JavaCalls.h"
#include "net/SettingsKeys.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

using engine::Point;

namespace {

// The script's opening view: this point of the view comes to the screen's centre at this scale.
constexpr Point kOpeningPoint{1100, 3200};
constexpr float kOpeningScale = 0.6f;
constexpr float kWhiteFadeSeconds = 1.0f;
constexpr float kBeforeLandmarkSeconds = 0.25f;
const char* const kWhiteImage = "Data/images/White.png";

// Overlays above everything on the game layer, standing at the screen's top left corner.
constexpr int kOverlayZ = 100000;
constexpr Point kOverlayCorner{0, 480};
const char* const kSunlightSprite = "sunlight.spr";
const char* const kLightRaysSprite = "sunlight_ob.spr";
// fnDelayStartAnimetion's delay, start scale, scale change and its time, of each overlay.
struct DelayedStart {
    float delay, scaleFrom, scaleDelta, seconds;
};
constexpr DelayedStart kSunlightStart{0.2f, 2.4f, -1.4f, 5.0f};
constexpr DelayedStart kLightRaysStart{0.8f, 2.4f, -1.4f, 30.0f};
constexpr float kSunlightSweepDelay = 1.6f;
constexpr float kSunlightSweepSeconds = 1.0f;
constexpr Point kSunlightSweep{-100, 200};
constexpr float kSunlightFadeSeconds = 2.0f;
constexpr float kLightRaysFadeSeconds = 2.3f;

// The glide to the landmark: aimed at its middle, moved by its grade, 200 left for the intro,
// with a zoom out to 0.33 and back in to 0.55 on the way.
constexpr float kLandmarkGlideSeconds = 2.0f;
constexpr float kLandmarkZoomOut = 0.33f;
constexpr float kLandmarkZoomOutSeconds = 1.6f;
constexpr float kLandmarkZoomIn = 0.55f;
constexpr float kLandmarkZoomInSeconds = 0.39f;
constexpr float kIntroShift = 200;
float gradeLift(int grade)
{
    switch (grade) {
    case 1: return -65;
    case 2: return -60;
    case 3: return -15;
    case 4: return 45;
    default: return 0;
    }
}

// The glides' clamp while zooming out judges the map at this scale.
constexpr float kZoomedOutScale = 0.4f;
enum GlideKind { kGlideStraight = 0, kGlideRise = 1, kGlideDrop = 2 };
// The rising curve of a zoomed-out glide reaches this much further right.
constexpr float kZoomedOutReach = 50;

// The birds leave from 100 points below the landmark's middle.
const char* const kBirdSprite = "bird_a.spr";
constexpr int kBirdZ = 1000000;
constexpr float kBirdDrop = 100;
constexpr float kBirdStep = 0.2f;        // each bird's start and flight come this much later
constexpr float kBirdBlinkStep = 0.5f;   // and its one blink lasts this much longer
constexpr DelayedStart kBirdStartShape{0, 0.2f, 1.3f, 2.0f};
constexpr float kFirstBirdSeconds = 1.2f;
constexpr Point kFirstBirdFlight{300, 1000};
constexpr float kFirstBirdEase = 0.78f;
constexpr float kFirstBirdScale = 0.51f;
constexpr float kCurveBirdSeconds = 1.8f;
constexpr float kCurveBirdEase = 1.17f;
constexpr Point kCurveBirdRise{0, -400};
constexpr Point kCurveBirdEnd{1200, 700};
const char* const kBirdSound = "Data/Sound/04.mp3";
constexpr float kAfterBirdsSeconds = 2.0f;

// The focus index's fixed objects (system buildings by server id); 16 is a finished building.
struct FocusTarget {
    int index;
    int objectId;
};
constexpr FocusTarget kFocusTargets[] = {{6, -1005}, {7, -1006}, {8, -1016}, {9, -1015},
                                         {17, -1010}, {18, -1007}, {19, -1004}};
constexpr int kFocusFinishedBuilding = 16;
constexpr float kFocusSeconds = 1.0f;
constexpr float kBuildingDrop = 200;
// The scenario quest line whose current entry asks for the cafe's first view, and its demands.
constexpr int kScenarioLine = 5;
constexpr int kFirstViewDemands[] = {24, 25};

// The day's follow-ups.
constexpr int kDailyPopupLevel = 4;  // above it
constexpr float kMatchingSeconds = 1.0f;
constexpr float kMatchingDrop = 130;
// A pet above this level of one of these sub-species earns the achievement beside it.
constexpr int kAchievementPetLevel = 2;
struct PetAchievement {
    int subSpecies;
    int achievement;
};
constexpr PetAchievement kPetAchievements[] = {{2, 9}, {6, 10}, {8, 11}, {18, 12}, {11, 13}};

engine::Size winSize() { return engine::Director::instance().getWinSize(); }
Point screenCentre() { return Point{winSize().width / 2, winSize().height / 2}; }

int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user && user->getUserData() ? static_cast<int>(user->getUserData()->getLevel()) : 0;
}

const PetData* petRow(int kind)
{
    return CZQPetData::_sm_SharedPetData ? CZQPetData::_sm_SharedPetData->getPetData(kind) : nullptr;
}

// The walk over the gift kinds: the kind to give (0 none) and the achievements the owned pets
// passed on the way earned.
struct GiftWalk {
    int kind = 0;
    std::vector<int> achievements;
};

GiftWalk walkGiftKinds(engine::Node* view)
{
    struct Owned {
        int subSpecies;
        int level;
    };
    std::vector<Owned> owned;
    for (engine::Node* pet : petsApi().CZQPetMgr.getPets(view))
        if (const PetData* row = petRow(petsApi().CZQPet.getKind(pet)))
            owned.push_back({row->getSubSpecies(), petsApi().CZQPet.getLevel(pet)});

    GiftWalk walk;
    const int level = playerLevel();
    for (int kind : VAZPanZoomLayer::kGiftPetKinds) {
        const PetData* row = petRow(kind);
        if (!row)
            continue;
        const int subSpecies = row->getSubSpecies();
        const Owned* mine = nullptr;
        for (const Owned& o : owned)
            if (o.subSpecies == subSpecies) {
                mine = &o;
                break;
            }
        if (!mine) {
            if (level >= row->getReqLevel()) {
                walk.kind = kind;
                break;
            }
            continue;
        }
        if (mine->level > kAchievementPetLevel)
            for (const PetAchievement& a : kPetAchievements)
                if (a.subSpecies == subSpecies)
                    walk.achievements.push_back(a.achievement);
    }
    return walk;
}

// The overlay of a tag on the stage, made when missing; null when its sprite does not build.
CZQBaseSprite* overlay(engine::Node* stage, int tag, const char* sprite)
{
    if (auto* existing = dynamic_cast<CZQBaseSprite*>(stage->getChildByTag(tag))) {
        existing->stopAllActions();
        existing->setOpacity(255);
        existing->setVisible(true);
        return existing;
    }
    CZQBaseSprite* made = CZQBaseSprite::create(sprite);
    if (!made)
        return nullptr;
    stage->addChild(made, kOverlayZ, tag);
    return made;
}

} // namespace

engine::Node* VAZPanZoomLayer::firstProductionStage()
{
    if (engine::Node* game = appApi().CZQGameLayer._sm_SharedGameLayer())
        return game;
    return getParent() ? getParent() : this;
}

engine::Node* VAZPanZoomLayer::landmarkAnchor() const
{
    // The landmark stands on the main map layer as an interior object of its own type.
    CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getMapLayer(0) : m_mainMapLayer;
    if (!layer)
        return nullptr;
    for (const MapObjectView& o : layer->innerObjects())
        if (o.type == kTypeLandmarkBack && o.node)
            return o.node;
    return nullptr;
}

Point VAZPanZoomLayer::inViewSpace(const engine::Node* node) const
{
    const engine::Node* parent = node->getParent();
    if (!parent || parent == this)
        return node->getPosition();
    return convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

Point VAZPanZoomLayer::offsetToCentre(Point inView) const
{
    const Point centre = convertToNodeSpace(screenCentre());
    return Point{(centre.x - inView.x) * getScaleX(), (centre.y - inView.y) * getScaleY()};
}

void VAZPanZoomLayer::fnFirstProdutionMoveMap(float duration, Point offset, int kind, engine::SEL_CallFuncND callback,
                                              bool zoomedOut)
{
    const engine::Size win = winSize();
    const engine::Size content = getContentSize();
    const float sx = zoomedOut ? kZoomedOutScale : getScaleX();
    const float sy = zoomedOut ? kZoomedOutScale : getScaleY();
    const float hx = std::trunc(content.width * 0.5f * sx);
    const float hy = std::trunc(content.height * 0.5f * sy);
    const Point pos = getPosition();
    Point target = pos + offset;
    if (target.x < win.width - hx)
        target.x = win.width - hx;
    else if (target.x >= hx)
        target.x = hx;
    if (target.y > hy)
        target.y = hy;
    else if (target.y <= win.height - hy)
        target.y = win.height - hy;
    offset = target - pos;

    stopAllActions();
    if (duration <= 0) {
        setPosition(target);
        return;
    }
    engine::FiniteTimeAction* back =
        engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::recive_MoveMap), nullptr);
    if (!callback) {
        runAction(engine::Sequence::create(engine::MoveBy::create(duration, offset), back));
    } else {
        engine::ActionInterval* glide = nullptr;
        switch (kind) {
        case kGlideStraight:
            glide = engine::MoveBy::create(duration, offset);
            break;
        case kGlideRise:
            if (zoomedOut)
                offset.x += kZoomedOutReach;
            glide = engine::BezierBy::create(duration, {Point{}, Point{0.3f * offset.x, 0.2f * offset.y}, offset});
            break;
        case kGlideDrop:
            glide = engine::BezierBy::create(duration,
                                             {Point{}, Point{0.2f * offset.x, offset.y - 0.03f * offset.y}, offset});
            break;
        default:
            break;
        }
        if (glide)
            runAction(glide);
        // The end of a glide gives the view its touches back; while the script runs they stay
        // off, or a finger on the map would stop the chain's glide and leave the HUD hidden.
        engine::FiniteTimeAction* hold = engine::CallFunc::create([this] {
            if (m_FirstProduction)
                setTouchEnabled(false);
        });
        runAction(engine::Sequence::create(engine::DelayTime::create(duration), back, hold,
                                           engine::CallFuncND::create(this, callback, nullptr)));
    }
    m_ZoomInAction = true;
}

void VAZPanZoomLayer::startSunlight()
{
    engine::Node* stage = firstProductionStage();
    if (CZQBaseSprite* sun = overlay(stage, kTagSunlight, kSunlightSprite)) {
        sun->setAnchorPoint({0, 1});
        sun->setPosition(kOverlayCorner);
        sun->StopAnimation();
        sun->fnDelayStartAnimetion(kSunlightStart.delay, kSunlightStart.scaleFrom, kSunlightStart.scaleDelta,
                                   kSunlightStart.seconds);
        sun->runAction(engine::Sequence::create(engine::DelayTime::create(kSunlightSweepDelay),
                                                engine::MoveBy::create(kSunlightSweepSeconds, kSunlightSweep)));
    }
    if (CZQBaseSprite* rays = overlay(stage, kTagLightRays, kLightRaysSprite)) {
        rays->setAnchorPoint({0, 1});
        rays->setPosition(kOverlayCorner);
        rays->StopAnimation();
        rays->fnDelayStartAnimetion(kLightRaysStart.delay, kLightRaysStart.scaleFrom, kLightRaysStart.scaleDelta,
                                    kLightRaysStart.seconds);
    }
}

void VAZPanZoomLayer::fnFirstProductionStart(bool withWhite)
{
    // The once-a-day popups may show again.
    for (const SettingsKey<bool>* key :
         {&settings_keys::kpetcollect, &settings_keys::kpackageonday, &settings_keys::kNewItemPopup,
          &settings_keys::kNewPettoyPopupOneDay, &settings_keys::keventshoppopup, &settings_keys::kpackagepandent,
          &settings_keys::kpackagepandentB, &settings_keys::kpackageGacha, &settings_keys::kpackageLandMark,
          &settings_keys::kinappbonus})
        writeSetting(*key, false);

    // Straight to the engine: the opening scale lies below the pinch's minimum.
    engine::Node::setScale(kOpeningScale);
    m_FirstProduction = true;
    m_firstProductionGift = 0;
    hudApi().CZQHudInfoLayer.setVisible(false);
    appApi().CZQGameLayer.setTouchEnabled(false);
    if (CZQWndControler* windows = CZQWndControler::sharedUIController())
        windows->setTouchEnabled(false);
    setTouchEnabled(false);
    MoveMap(0, offsetToCentre(kOpeningPoint));

    const auto toLandmark = engine::callfuncND_selector(&VAZPanZoomLayer::fnMapScalePlus);
    engine::Sprite* white = withWhite ? engine::Sprite::create(kWhiteImage) : nullptr;
    if (white && white->getContentSize().width > 0 && white->getContentSize().height > 0) {
        engine::Node* stage = firstProductionStage();
        if (engine::Node* old = stage->getChildByTag(kTagWhiteCover))
            old->removeFromParent();
        white->setAnchorPoint({0, 0});
        white->setPosition(Point{0, 0});
        white->setScaleX(winSize().width / white->getContentSize().width);
        white->setScaleY(winSize().height / white->getContentSize().height);
        stage->addChild(white, kOverlayZ, kTagWhiteCover);
        // fnMapScalePlus is handed the cover, which it takes away.
        white->runAction(engine::Sequence::create(
            engine::FadeOut::create(kWhiteFadeSeconds),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::Sound_Sea), nullptr),
            engine::DelayTime::create(kBeforeLandmarkSeconds), engine::CallFuncND::create(this, toLandmark, nullptr)));
    } else {
        // Without a cover (none asked, or its image missing) the chain runs on the view itself.
        runAction(engine::Sequence::create(engine::FadeIn::create(kWhiteFadeSeconds),
                                           engine::DelayTime::create(kBeforeLandmarkSeconds),
                                           engine::CallFuncND::create([this](engine::Node*, void*) {
                                               fnMapScalePlus(nullptr, nullptr);
                                           }, nullptr)));
    }
    startSunlight();
}

void VAZPanZoomLayer::fnToLandMark(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    engine::Node* anchor = landmarkAnchor();
    if (!anchor) {
        fnFirstProductionEnd(nullptr, nullptr);
        return;
    }
    Point target = inViewSpace(anchor);
    target.y += anchor->getContentSize().height / 2;
    CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getMapLayer(0) : nullptr;
    const CBaseMapInfo* record = layer ? layer->getMapInfo() : nullptr;
    target.y += gradeLift(record ? static_cast<int>(record->getLandMarkGrade()) : 0);
    if (appApi().CZQGameLayer.getStartIntro())
        target.x -= kIntroShift;
    const Point offset = offsetToCentre(target);
    engine::logf("x = %f, y = %f", static_cast<double>(getScaleX()), static_cast<double>(getScaleY()));

    fnFirstProdutionMoveMap(kLandmarkGlideSeconds, offset, kGlideRise,
                            engine::callfuncND_selector(&VAZPanZoomLayer::fnDobeFly), true);
    runAction(engine::Sequence::create(engine::ScaleTo::create(kLandmarkZoomOutSeconds, kLandmarkZoomOut),
                                       engine::ScaleTo::create(kLandmarkZoomInSeconds, kLandmarkZoomIn)));
    if (auto* rays = dynamic_cast<CZQBaseSprite*>(firstProductionStage()->getChildByTag(kTagLightRays))) {
        rays->stopAllActions();
        rays->StopAnimation();
        rays->runAction(engine::Sequence::create(
            engine::FadeOut::create(kLightRaysFadeSeconds),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::fnDeleteSpr), nullptr)));
    }
    questsApi().CSNGNew_QuestMgr.InitTuto();
}

void VAZPanZoomLayer::fnDobeFly(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    const auto remove = engine::callfuncND_selector(&VAZPanZoomLayer::fnDeleteSpr);
    if (engine::Node* anchor = landmarkAnchor()) {
        const engine::Size size = anchor->getContentSize();
        for (int i = 0; i < kBirdCount; ++i) {
            const int tag = kTagFirstBird + i;
            auto* bird = dynamic_cast<CZQBaseSprite*>(anchor->getChildByTag(tag));
            if (bird) {
                // A replay takes the bird back from its last flight.
                bird->stopAllActions();
                bird->setVisible(true);
                bird->setOpacity(255);
                bird->setScale(1);
            } else {
                bird = CZQBaseSprite::create(kBirdSprite);
                if (!bird)
                    continue;
                anchor->addChild(bird, kBirdZ, tag);
            }
            const float step = static_cast<float>(i + 1);
            bird->setAnchorPoint({0.5f, 0.5f});
            bird->setPosition(Point{size.width / 2, size.height / 2 - kBirdDrop});
            bird->fnDelayStartAnimetion(step * kBirdStep, kBirdStartShape.scaleFrom, kBirdStartShape.scaleDelta,
                                        kBirdStartShape.seconds);
            bird->runAction(engine::Blink::create(step * kBirdBlinkStep, 1));
            engine::FiniteTimeAction* flight = nullptr;
            if (i == 0) {
                bird->setFlipX(false);
                flight = engine::Spawn::create(
                    engine::EaseIn::create(engine::MoveBy::create(kFirstBirdSeconds, kFirstBirdFlight), kFirstBirdEase),
                    engine::ScaleTo::create(kFirstBirdSeconds, kFirstBirdScale));
            } else {
                // The second bird flies to the left, mirrored; the third the same curve to the right.
                const float side = i == 1 ? -1.0f : 1.0f;
                bird->setFlipX(i == 1);
                const Point end{side * kCurveBirdEnd.x, kCurveBirdEnd.y};
                flight = engine::EaseIn::create(engine::BezierBy::create(kCurveBirdSeconds, {kCurveBirdRise, end, end}),
                                                kCurveBirdEase);
            }
            bird->runAction(engine::Sequence::create(engine::DelayTime::create(step * kBirdStep), flight,
                                                     engine::CallFuncND::create(this, remove, nullptr)));
        }
    }
    if (auto* sun = dynamic_cast<CZQBaseSprite*>(firstProductionStage()->getChildByTag(kTagSunlight))) {
        sun->stopAllActions();
        sun->StopAnimation();
        sun->runAction(engine::Sequence::create(engine::FadeOut::create(kSunlightFadeSeconds),
                                                engine::CallFuncND::create(this, remove, nullptr)));
    }
    if (readSetting(settings_keys::kIsFX))
        engine::AudioEngine::instance().playEffect(kBirdSound, false);

    const bool straightToEnd =
        !appApi().CZQGameLayer.getStartIntro() && !questsApi().CSNGNew_QuestMgr.isTutorialQuest();
    const auto next = straightToEnd ? engine::callfuncND_selector(&VAZPanZoomLayer::fnFirstProductionEnd)
                                    : engine::callfuncND_selector(&VAZPanZoomLayer::fnToCafe);
    firstProductionStage()->runAction(engine::Sequence::create(engine::DelayTime::create(kAfterBirdsSeconds),
                                                               engine::CallFuncND::create(this, next, nullptr)));
}

void VAZPanZoomLayer::fnToCafe(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    const auto end = engine::callfuncND_selector(&VAZPanZoomLayer::fnFirstProductionEnd);
    const bool tutorial = questsApi().CSNGNew_QuestMgr.isTutorialQuest();
    const int focus = appApi().CZQGameLayer.getFocusIndex();
    int focusObject = 0;
    for (const FocusTarget& t : kFocusTargets)
        if (t.index == focus)
            focusObject = t.objectId;

    if (!tutorial && focusObject != 0) {
        // The focus move ends the script at the end of its glide; without the object it does
        // nothing, so the script ends here.
        if (cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(focusObject))
            LoginAction_At_ForcusIndex(kFocusSeconds, focusObject);
        else
            fnFirstProductionEnd(nullptr, nullptr);
    } else if (!tutorial && focus == kFocusFinishedBuilding) {
        engine::Node* building = outsideApi().CSNGCatOutObjMgr.getFindBuildComplateObj();
        if (building && building->getParent()) {
            const Point p = building->getParent()->convertToWorldSpace(building->getPosition());
            const Point centre = screenCentre();
            fnFirstProdutionMoveMap(kFocusSeconds, Point{centre.x - p.x, centre.y - p.y - kBuildingDrop}, kGlideDrop,
                                    end, false);
        } else {
            fnFirstProductionEnd(nullptr, nullptr);
        }
    } else {
        const std::optional<MapObjectView> counter = m_mapMgr ? m_mapMgr->getCounter() : std::nullopt;
        if (counter && counter->node) {
            const engine::Size size = counter->node->getContentSize();
            const Point at = inViewSpace(counter->node);
            fnFirstProdutionMoveMap(kFocusSeconds, offsetToCentre(Point{at.x - size.width / 2, at.y + size.height}),
                                    kGlideDrop, end, false);
        } else {
            fnFirstProductionEnd(nullptr, nullptr);
        }
    }
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuest(kScenarioLine))
        for (int demand : kFirstViewDemands)
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(demand);
}

void VAZPanZoomLayer::fnFirstProductionEnd()
{
    stopAllActions();
    hudApi().CZQHudInfoLayer.setVisible(true);
    // The game layer, the controller, then the view: the dispatcher serves the last one turned on
    // first, so the game layer reads the controller's verdict on the same touch.
    appApi().CZQGameLayer.setTouchEnabled(true);
    if (CZQWndControler* windows = CZQWndControler::sharedUIController()) {
        windows->setHide(false);
        windows->setTouchEnabled(true);
    }
    setTouchEnabled(true);
    engine::removeUnusedSpriteFramesAndTextures();
    m_FirstProduction = false;
}

void VAZPanZoomLayer::fnFirstProductionEnd(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    const bool running = m_FirstProduction;
    fnFirstProductionEnd();
    // A second end of one run (a late glide's call-back) gives nothing more.
    if (!running)
        return;
    giveFirstProductionPet();
    showDailyFollowUps();
}

int VAZPanZoomLayer::firstProductionGiftKind() const
{
    return walkGiftKinds(const_cast<VAZPanZoomLayer*>(this)).kind;
}

void VAZPanZoomLayer::giveFirstProductionPet()
{
    const GiftWalk walk = walkGiftKinds(this);
    if (appApi().CZQGameLayer.getIsGoogleLogin())
        for (int achievement : walk.achievements)
            setAddGoogleAchive(achievement);
    if (walk.kind == 0)
        return;
    if (m_reDesign)
        EndRedesignMode();
    m_firstProductionGift = walk.kind;
    if (!CreatePet(walk.kind, 0, std::string()))
        engine::logf("VAZPanZoomLayer: the day's pet %d was not placed", walk.kind);
}

void VAZPanZoomLayer::showDailyFollowUps()
{
    if (playerLevel() > kDailyPopupLevel) {
        if (appApi().CZQGameLayer.getShowDaily())
            socialApi().VAZBoardWnd.setShow(true, true);
        else
            petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
    }
    QuestsApi& quests = questsApi();
    if (!appApi().CZQGameLayer.getStartIntro() && readSetting(settings_keys::kIsIntroPlay)) {
        if (!socialApi().VAZBoardWnd.isVisible().value_or(false)) {
            quests.CSNGNew_QuestMgr.updateQuest();
            quests.CSNGStoryMgr.updateStory();
        }
    } else {
        quests.CSNGIntroWnd.setIntroShow(true);
        quests.CSNGVillageQuestMgr.fnQuestCountInit();
    }
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    engine::Node* waiting = outsideApi().CSNGCatOutObjMgr.fnPetMatchingCheck();
    if (waiting && waiting->getParent()) {
        const Point p = waiting->getParent()->convertToWorldSpace(waiting->getPosition());
        const Point centre = screenCentre();
        MoveMap(kMatchingSeconds, Point{centre.x - p.x, centre.y - (p.y + kMatchingDrop)});
    }
}
