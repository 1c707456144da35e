#pragma once
// What the actor benchmarks (pets, guests) stand on: the build's packed sample data with a
// writable folder of their own, a fresh sprite-read cache with the effect pack, the subsystems
// wired, and a square world view over the sample map with an empty path grid.
#include <filesystem>
#include <string>

#include "HostDefaults.h"
#include "app/SubsystemWiring.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TMXTiledMap.h"
#include "pets/PetInfo.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

namespace bench {

// The sample data and a writable folder under the temporary directory; the sprite-read cache
// emptied and a sprite registry made (the caller holds it); the effect pack read; wired.
inline engine::RefPtr<CZQLoadingSpriteMemMgr> openSampleData(const std::string& writableName)
{
    engine::FileUtils::instance().addSearchPath(HostDefaults::dataRoot(), true);
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / writableName;
    std::filesystem::create_directories(writable);
    engine::FileUtils::instance().setWritablePath(writable.string() + "/");
    CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry(new CZQLoadingSpriteMemMgr());
    registry->release();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    wireSubsystems();
    return registry;
}

// A side x side world view over "Data/CafeMap.tmx" with an empty path grid; null when the map
// does not load.
inline engine::RefPtr<VAZPanZoomLayer> openWorldView(int side)
{
    engine::RefPtr<VAZPanZoomLayer> view(VAZPanZoomLayer::create());
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("Data/CafeMap.tmx");
    if (!view || !map)
        return {};
    // As the game's world view does: the tile layer gives the grid, the floor is drawn by others.
    if (engine::TMXLayer* tiles = map->layerNamed("Layer 0"))
        tiles->setVisible(false);
    view->setMapSize(side, side);
    view->setTileMap(map);
    CZQPathFinder::getInstance()->clear();
    CZQPathFinder::getInstance()->SetMapData({}, static_cast<unsigned>(side), static_cast<unsigned>(side), 64, 32);
    return view;
}

// The record of a wandering bench pet: index 1000 + i, level 5, active (a pet of state 0 lies
// down to rest), on `tile`.
inline engine::RefPtr<PetInfo> benchPetRecord(int i, const engine::Point& tile)
{
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setIndex(1000 + i);
    record->setLevel(5);
    record->setPetState(2);
    record->setUserName("Momo");
    record->setMapPos(tile);
    return record;
}

} // namespace bench
