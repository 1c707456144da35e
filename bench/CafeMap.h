#pragma once
// The server's base map the cafe benchmarks stand on.
#include <memory>

#include "world/CSNGBaseMapMgr.h"

namespace bench {

// The map manager with the server's base map of one 42 x 42 cafe; null when it does not read.
inline std::unique_ptr<CSNGBaseMapMgr> openCafeMap()
{
    auto map = std::make_unique<CSNGBaseMapMgr>();
    if (!map->ReadServerScriptInfo("<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1\" X=\"0\" Y=\"0\" "
                                   "ObjFile=\"1\" FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" "
                                   "Width=\"42\" Height=\"42\" Type=\"1\"/></BaseMap></RSLT>"))
        return {};
    return map;
}

} // namespace bench
