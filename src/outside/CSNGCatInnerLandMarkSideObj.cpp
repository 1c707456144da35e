/*
 * Looks up the record's object id among four fixed plots and, on a match, moves both the record
 * and the sprite there, the sprite with a fine offset.
 */
#include "outside/CSNGCatInnerLandMarkSideObj.h"

#include <array>

#include "world/WorldApi.h"

namespace {

struct SidePlot {
    int id;
    engine::Point tile;
    engine::Point offset;
};
constexpr std::array<SidePlot, 4> kSidePlots{{
    {-1029, {34, -20}, {-20, 10}},
    {-1030, {34, -10}, {-24, 7}},
    {-1031, {-1, -10}, {19, -11}},
    {-1032, {-1, -20}, {19, -11}},
}};

} // namespace

void CSNGCatInnerLandMarkSideObj::Create()
{
    init_Position();
}

void CSNGCatInnerLandMarkSideObj::init_Position()
{
    CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    const auto id = static_cast<int32_t>(info->getObjsId());
    for (const SidePlot& plot : kSidePlots) {
        if (plot.id != id)
            continue;
        info->setMapPos(plot.tile);
        // Set only on a match, so keepsOwnPlace stays false for an id without a plot.
        m_onPlot = true;
        setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(plot.tile) + plot.offset);
        return;
    }
}
