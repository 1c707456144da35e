#include "player/ZQBuffDataLinks.h"

#include "app/CZQGameLayer.h"
#include "player/ZQBuffData.h"

ZQBuffDataLinks& ZQBuffDataLinks::instance()
{
    static ZQBuffDataLinks links;
    return links;
}

void ZQBuffData::linkGameLayerHooks()
{
    GameLayerHooks& hooks = CZQGameLayer::hooks();
    hooks.buffPackageInfoForCsv = [] { getShareGameBuffData()->fnSetPackageInfo_ForCSV(); };
    hooks.buffSetPackageInfo = [](rapidxml::xml_node<char>* cf1) { getShareGameBuffData()->fnSetPackageInfo(cf1); };
}

namespace {
// The game layer's package request comes before anything else asks for the singleton, so its
// hooks are filled when the library loads.
const bool kHooksLinked = (ZQBuffData::linkGameLayerHooks(), true);
} // namespace
