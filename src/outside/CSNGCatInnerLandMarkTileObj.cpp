/*
 * Moves a ground tile of subtype 1 to one fixed plot; the sprite moves even when there is no
 * record to update.
 */
#include "outside/CSNGCatInnerLandMarkTileObj.h"

#include "data/ObjData.h"
#include "world/WorldApi.h"

void CSNGCatInnerLandMarkTileObj::Create()
{
    init_Position();
}

void CSNGCatInnerLandMarkTileObj::init_Position()
{
    const ObjData* row = getObjData();
    if (!row || row->getSubtype() != 1)
        return;
    if (CSNGObjectInfo* info = getObjInfo())
        info->setMapPos(kPlotTile);
    m_onPlot = true;
    setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(kPlotTile) + kPlotOffset);
}
