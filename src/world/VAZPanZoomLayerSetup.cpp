// Set-up of the world view: the map manager from the kept cafe-map answer, the tile map, the
// decorations and background around the map, the map size and the loading chain's steps.
#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/platform/AudioEngine.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TMXLayer.h"
#include "engine/render/TMXTiledMap.h"
#include "net/KeptLoginAnswers.h"
#include "world/CPanZoomInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"
#include "world/VAZPanZoomLayer.h"

using engine::Point;

namespace {

constexpr const char* kTileLayerName = "Layer 0";
constexpr int kMainLayerZ = 1;
constexpr int kOtherLayerZ = 2;
constexpr int kTileMapZ = 2;
constexpr int kDecorationZ = 1;
constexpr int kBackgroundZ = 0;
// Tags of the two wall ends.
constexpr int kTagWallSideLeft = 12;
constexpr int kTagWallSideRight = 13;
constexpr int kBackgroundRows = 4;
constexpr int kBackgroundColumns = 6;
constexpr float kBackgroundCell = 1000;
// Where an expansion or a reset puts the camera.
constexpr Point kResetPosition{470, 440};
// Objects that show the cafe's expansion level (Type, Subtype; -1 any).
constexpr int kTypeExpansionSign = 42;
constexpr int kTypeMenuBoard = 44;

// A decoration sprite of the object pack; null when its script does not build.
engine::Sprite* decoration(const char* script, bool mirrored)
{
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (!sprite)
        return nullptr;
    sprite->ChangeFrame(0);
    sprite->setFlipX(mirrored);
    return sprite;
}

} // namespace

VAZPanZoomLayer* VAZPanZoomLayer::create(CPanZoomInfo* info)
{
    // The new object starts with one reference held here. A failed init deletes it outright;
    // otherwise autorelease gives that reference up later, so a caller that keeps the view must
    // retain it or add it to a parent.
    auto* view = new VAZPanZoomLayer();
    if (!view->init(info)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool VAZPanZoomLayer::init(CPanZoomInfo* info)
{
    if (!VAZPanZoomLayer::init())
        return false;
    // Stored now because SetZoomLayer later asks this record for the name of the tile layer to
    // hide. A null record is accepted: the map manager then gets index 0.
    if (info)
        info->setMapName(kTileLayerName);
    // The cafe-map answer is read once; the kept text goes whether or not it builds.
    KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers();
    const KeptLoginAnswers::Text text = kept ? kept->takeServerMap() : std::nullopt;
    if (!InitBaseMapMgr(text ? text->c_str() : nullptr, info))
        return false;
    setZoomInfo(info);
    return true;
}

int VAZPanZoomLayer::InitBaseMapMgr(const char* text, CPanZoomInfo* info)
{
    // A fresh manager replaces any earlier one. Without a text nothing is read and the layers it
    // already holds are attached; a text that ReadServerScriptInfo refuses attaches none. The
    // result is 1 in both cases.
    m_mapMgr = std::make_unique<CSNGBaseMapMgr>(info ? info->getIndex() : 0);
    if (!text || m_mapMgr->ReadServerScriptInfo(text))
        SetAddMapLayer();
    return 1;
}

void VAZPanZoomLayer::SetAddMapLayer()
{
    if (!m_mapMgr)
        return;
    // Can be repeated, as SetMapResize does: a layer with no parent is added, one already in this
    // view only gets its depth again, and one under another parent keeps its place.
    for (const auto& [index, layer] : m_mapMgr->getLayers()) {
        (void)index;
        layer->setWorldView(this);
        const CBaseMapInfo* record = layer->getMapInfo();
        const bool main = record && record->getType() == CBaseMapInfo::kMainLayerType;
        const int z = main ? kMainLayerZ : kOtherLayerZ;
        if (!layer->getParent())
            addChild(layer, z);
        else if (layer->getParent() == this)
            reorderChild(layer, z);
        if (main) {
            m_mainMapLayer = layer;
            setMapSize(record->getWidth(), record->getHeight());
        }
    }
}

int VAZPanZoomLayer::SetZoomLayer(CPanZoomInfo* info)
{
    setZoomInfo(info);
    engine::TMXTiledMap* map = info ? engine::TMXTiledMap::create(info->getMapFileName()) : nullptr;
    if (!map)
        return 0;
    // Only the drawing is switched off. The layer has to stay in the map, because
    // getLocationFromTilePos still reads its size for each position.
    if (engine::TMXLayer* tiles = map->layerNamed(info->getMapName()))
        tiles->setVisible(false);
    setPanMode(info->getMode());
    setMinScale(info->getMinScale());
    setMaxScale(info->getMaxScale());
    setRubberEffectRatio(info->getrubberEffect());
    setAnchorPoint({0, 0});
    // Has to come before SetBackGround: without a tile map getLocationFromTilePos returns (0, 0)
    // and the decorations would all land on one point. SetPathFinderAll also takes its tile size
    // from this map.
    setTileMap(map);

    SetBackGround();
    cafeApi().CSNGCatInnerObjMgr.CreateOutMapObjs(0);
    if (m_mapMgr)
        m_mapMgr->SetMapLayerFloor();
    OutObject_controller(false);
    cafeApi().CSNGCatInnerObjMgr.fnFineTuning(0);
    SetPathFinderAll();
    worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    return 1;
}

int VAZPanZoomLayer::ResetZoomLayer(int width, int height)
{
    // Size and offset are set first because SetBackGround turns tiles into positions with both.
    // Unlike SetZoomLayer, this keeps the present tile map.
    setMapSize(width, height);
    m_mapOffset = -kMapOrigin;
    SetBackGround();
    SetPathFinderAll();
    worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    return 1;
}

void VAZPanZoomLayer::SetMapResize(int width, int height, bool outer)
{
    if (outer) {
        CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getChoiceMapOuterLayer() : nullptr;
        if (!layer)
            return;
        m_mainMapLayer = layer;
        SetAddMapLayer();
    }
    // Comes after SetAddMapLayer, which copies the size in the main layer's record into the view:
    // the caller's width and height must be written last, or the recorded ones would win.
    ResetZoomLayer(width, height);
    if (m_mapMgr)
        m_mapMgr->SetResizeAllMap(width, height);
    petsApi().CZQPetMgr.RePosPet();
    guestsApi().CZQGuestMgr.reset(true);
    guestsApi().CZQGuestMgr.CreateDefaultGuests();
    setScale(minPossibleScale());
    setClampedPosition(kResetPosition);
    // A second pass: ResetZoomLayer already ran this once, before the manager resized its layers
    // and the pets and guests were put back.
    SetPathFinderAll();
}

void VAZPanZoomLayer::SetPathFinderAll()
{
    if (m_mapMgr) {
        const engine::Size tile = m_mapTmx ? m_mapTmx->getTileSize() : engine::Size();
        for (const auto& [index, layer] : m_mapMgr->getLayers()) {
            (void)index;
            // A negative size would wrap to a huge number in the unsigned cast, so it is raised to
            // 0 first. Before a tile map exists, a default Size stands in for the tile.
            layer->setPathFinder(static_cast<unsigned>(std::max(m_mapWidth, 0)), static_cast<unsigned>(std::max(m_mapHeight, 0)),
                                 static_cast<unsigned>(tile.width), static_cast<unsigned>(tile.height));
        }
    }
    CZQPathFinder::getInstance()->SetMapOutSideAreaDisable(m_mapWidth, m_mapHeight);
}

void VAZPanZoomLayer::SetBackGround()
{
    // Runs again after each change of size. Wall ends are built once and then only moved, while
    // edge tiles and hedges are removed and rebuilt, because their number follows the size.
    const float w = static_cast<float>(m_mapWidth);
    const float h = static_cast<float>(m_mapHeight);

    if (!m_wallSideLeft)
        m_wallSideLeft = decoration("wall_side.spr", false);
    if (!m_wallSideRight)
        m_wallSideRight = decoration("wall_side.spr", true);
    if (m_wallSideLeft) {
        m_wallSideLeft->setPosition(getLocationFromTilePos({1, h - 1}));
        if (!getChildByTag(kTagWallSideLeft))
            addChild(m_wallSideLeft.get(), kDecorationZ, kTagWallSideLeft);
    }
    if (m_wallSideRight) {
        m_wallSideRight->setPosition(getLocationFromTilePos({w - 1, 1}));
        if (!getChildByTag(kTagWallSideRight))
            addChild(m_wallSideRight.get(), kDecorationZ, kTagWallSideRight);
    }

    for (auto& s : m_thickTiles)
        if (s->getParent() == this)
            removeChild(s.get(), true);
    m_thickTiles.clear();
    const auto thick = [this](Point tile, bool mirrored) {
        if (engine::Sprite* s = decoration("tile_thick.spr", mirrored)) {
            s->setPosition(getLocationFromTilePos(tile));
            addChild(s, kDecorationZ);
            m_thickTiles.emplace_back(s);
        }
    };
    // The front edges get a tile at every second position from 3. An 18 by 18 map has 3, 5 and so
    // on up to 17, eight on each edge, and both runs end on the corner (17, 17), one plain and one
    // mirrored.
    for (int i = 3; i < m_mapWidth; i += 2)
        thick({static_cast<float>(i), h - 1}, false);
    for (int j = 3; j < m_mapHeight; j += 2)
        thick({w - 1, static_cast<float>(j)}, true);

    for (auto& s : m_hedges)
        s->removeFromParent();
    m_hedges.clear();
    const auto hedge = [this](Point tile) {
        if (engine::Sprite* s = decoration("topiary_bush.spr", false)) {
            s->setPosition(getLocationFromTilePos(tile));
            addChild(s, kDecorationZ);
            m_hedges.emplace_back(s);
        }
    };
    // The back hedges appear only once the map has grown past 18: at a width of 22, j takes 18 and
    // 20, and the bushes stand at x 23 and 25 on row -1.
    for (int j = 18; j < m_mapWidth; j += 2)
        hedge({static_cast<float>(j + 5), -1});
    for (int j = 18; j < m_mapHeight; j += 2)
        hedge({-1, static_cast<float>(j + 5)});
    // These two rows lie three tiles beyond the map. For 18 by 18 the first runs from x 1 to 19 at
    // y 21 and the second from y 1 to 21 at x 21, so the second fills the corner.
    for (int j = 1; j <= m_mapWidth + 1; j += 2)
        hedge({static_cast<float>(j), h + 3});
    for (int j = 1; j <= m_mapHeight + 3; j += 2)
        hedge({w + 3, static_cast<float>(j)});

    // The first cell marks whether the background stands. Should its image fail to load, the next
    // call comes through here again and the loader fills only the empty cells.
    if (!m_background[0]) {
        for (int r = 0; r < kBackgroundRows; ++r)
            for (int c = 0; c < kBackgroundColumns; ++c)
                m_backgroundCells[static_cast<std::size_t>(r * kBackgroundColumns + c)] =
                    engine::Rect(kBackgroundCell * static_cast<float>(c), kBackgroundCell * static_cast<float>(r),
                                 kBackgroundCell, kBackgroundCell);
        setAnchorPoint({0.5f, 0.5f});
        setContentSize({kWorldWidth, kWorldHeight});
        fnBackGraoundImgLoading();
    }
}

void VAZPanZoomLayer::fnBackGraoundImgLoading()
{
    engine::Director& director = engine::Director::instance();
    // Opaque 16-bit textures for the large background, the engine's default afterwards.
    director.setDefaultTexturePixelFormat(engine::TexturePixelFormat::RGB565);
    // One check settles files, scale and frame rate: bg images at twice their size, or sbg images
    // at four times with the interval set to 30 frames a second. To fill a 1000-unit cell, an
    // image is thus 500 or 250 units wide.
    const bool full = appApi().CZQGameLayer.getMemorySizeCheck();
    if (!full)
        director.setAnimationInterval(1.0 / 30);
    for (std::size_t n = 0; n < m_background.size(); ++n) {
        if (m_background[n])
            continue;
        char file[32];
        std::snprintf(file, sizeof file, full ? "Data/images/bg%04d.pvr" : "Data/images/sbg%04d.pvr",
                      static_cast<int>(n + 1));
        engine::Sprite* cell = engine::Sprite::create(file);
        if (!cell)
            continue;
        cell->setAnchorPoint({0, 0});
        cell->setPosition(m_backgroundCells[n].origin);
        cell->setScale(full ? 2.0f : 4.0f);
        addChild(cell, kBackgroundZ, static_cast<int>(n));
        m_background[n] = cell;
    }
    // The format is a setting of the shared director: left at RGB565, textures that follow this
    // default would lose their alpha channel.
    director.setDefaultTexturePixelFormat(engine::TexturePixelFormat::RGBA8888);
}

void VAZPanZoomLayer::OutObject_controller(bool reset)
{
    // Growth is counted in steps of two tiles over a side of 18, by the longer side: 26 by 22
    // gives (26 - 18) / 2 = 4. An odd extra tile is dropped, so 27 also gives 4.
    const int level = (std::max(m_mapWidth, m_mapHeight) - 18) / 2;
    const auto frameZero = [](int type, int subtype, int frame) {
        cafeApi().CSNGCatInnerObj.setFrameZero(type, subtype, frame);
    };
    // Levels 0 and 1 change no sign. From 2 the subtype 8 sign is set, from 4 the menu board too,
    // and from 5 the subtype 1 sign. From 6 on, subtype 8 gets frame 0 instead of -1.
    if (level >= 6) {
        frameZero(kTypeExpansionSign, 8, 0);
        frameZero(kTypeMenuBoard, -1, -1);
        frameZero(kTypeExpansionSign, 1, -1);
    } else if (level >= 2) {
        frameZero(kTypeExpansionSign, 8, -1);
        if (level >= 4)
            frameZero(kTypeMenuBoard, -1, -1);
        if (level == 5)
            frameZero(kTypeExpansionSign, 1, -1);
    }
    cafeApi().CSNGCatInnerTourBusObj.UpgradeTouristbus(1);
    cafeApi().CSNGCatInnerObjMgr.fnExpendCafeMapWithNPCBillBoardMove();
    if (reset) {
        setScale(minPossibleScale());
        setClampedPosition(kResetPosition);
    }
}

int VAZPanZoomLayer::CreatePet()
{
    return petsApi().CZQPetMgr.CreateLoadingPet(this) ? 1 : 0;
}

bool VAZPanZoomLayer::initLoadinPet()
{
    SetZoomLayer(getZoomInfo());
    setMaainEffect();
    return petsApi().CZQPetMgr.initLoadinPet(this);
}

int VAZPanZoomLayer::CreateMapObject()
{
    if (!m_mapMgr)
        return 0;
    // Ends at the first layer where a manager gives a nonzero answer; later layers wait for
    // another call. The outside manager is asked only when the cafe's own answers 0 for that
    // layer. A result of 0 means that all layers were asked.
    for (const auto& [index, layer] : m_mapMgr->getLayers()) {
        (void)index;
        if (cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject(layer->getIndex()))
            return 1;
        if (outsideApi().CSNGCatOutObjMgr.CreateLoadingObject(layer->getIndex()))
            return 1;
    }
    return 0;
}

void VAZPanZoomLayer::CreateMapObject_OutMap_Dummy()
{
    if (!m_mapMgr)
        return;
    for (const auto& [index, layer] : m_mapMgr->getLayers()) {
        (void)index;
        outsideApi().CSNGCatOutObjMgr.Create_OutMap_Dummy(layer->getIndex());
    }
}

// [obstacles]
void VAZPanZoomLayer::DeleteOutObject_Dummy(engine::Node* object, engine::Point tile, engine::Size footprint,
                                            uint8_t mirror, int type)
{
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    finder->setting_Map_Area(false);
    if (!object)
        return;
    // Held to the end of the method so that the object is still alive for takeOutObjectOff,
    // whatever references RemoveZNode lets go.
    engine::RefPtr<engine::Node> keep(object);
    RemoveZNode(object);
    finder->setMapDisAble_OutMap(static_cast<int>(tile.x), static_cast<int>(tile.y), static_cast<int>(footprint.width),
                                 static_cast<int>(footprint.height), mirror, 0, type);
    takeOutObjectOff(object);
}

int VAZPanZoomLayer::Create_Obj_Product()
{
    if (!m_mapMgr)
        return 0;
    for (const auto& [index, layer] : m_mapMgr->getLayers()) {
        (void)index;
        if (cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject_Product(layer->getIndex()))
            return 1;
    }
    return 0;
}

void VAZPanZoomLayer::InitMachine()
{
    if (!m_mapMgr)
        return;
    for (const auto& [index, layer] : m_mapMgr->getLayers()) {
        (void)index;
        cafeApi().CSNGCatInnerObjMgr.InitMachines(layer->getIndex());
    }
}

bool VAZPanZoomLayer::LogOut()
{
    auto& game = appApi().CZQGameLayer;
    CSNGUser* user = game.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    if (!record)
        return false;
    RequestParams params;
    params.add(static_cast<int>(record->getAccountId()));
    CurlApi api;
    // The transfer and the server's own result must both succeed: a reply with any result but 1
    // also brings up the connection message. A missing user record returned earlier without one.
    if (api.easyCmdCurlByPost("auth", "logout", params.text(), false) && api.getResult() == 1) {
        game.setLogOutCafeID(record->getCafeId());
        return true;
    }
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
    return false;
}

void VAZPanZoomLayer::set_All_Effect_Visible(bool flag, int kind)
{
    if (m_mainMapLayer)
        cafeApi().CSNGCatInnerObjMgr.OffAllEffect(flag, kind);
    petsApi().CZQPetMgr.OffAllEffect(flag, kind);
}

void VAZPanZoomLayer::Sound_Sea(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (readSetting(settings_keys::kIsFX))
        engine::AudioEngine::instance().playEffect("Data/Sound/01.mp3", false);
}

void VAZPanZoomLayer::setPetMatchMode(bool flag, int value)
{
    petsApi().CZQPetMgr.setMatchMode(flag, value);
    m_isPetMatchMode = flag;
}

void VAZPanZoomLayer::setMaainEffect()
{
    auto& game = appApi().CZQGameLayer;
    if (!game.exists())
        return;
    // The depth comes from the map size: for 18 by 18 getPanzoomZorder gives 21, so the backdrop
    // gets 22 and the breed sprite 23, above it. Both become children of the game layer, not of
    // this view.
    const int z = getPanzoomZorder({static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight)});
    if (!m_BreedResult) {
        if (CZQBaseSprite* breed = CZQBaseSprite::create("breed_event.spr")) {
            breed->setAnchorPoint({0.5f, 0.5f});
            breed->setVisible(false);
            game.addChild(breed, z + 2);
            m_BreedResult = breed;
        }
    }
    if (!m_BackGroundBG) {
        if (CZQBaseSprite* backdrop = CZQBaseSprite::create("MessageBG.spr")) {
            backdrop->setAnchorPoint({0, 0});
            backdrop->setVisible(false);
            game.addChild(backdrop, z + 1);
            m_BackGroundBG = backdrop;
        }
    }
}
