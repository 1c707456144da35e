/*
 * Keeps the record, draws it through CSNGCatInnerObj's shared helpers, and shades it only if a
 * table row was found.
 */
#include "cafe/CSNGCatInnerLightObj.h"

#include "cafe/CSNGCatInnerObj.h"

bool CSNGCatInnerLightObj::CreateInnerObj(CSNGObjectInfo* info)
{
    if (!info)
        return false;
    m_info = info;
    m_row = CSNGCatInnerObj::drawRecord(*this, *info);
    if (!m_row)
        return false;
    CSNGCatInnerObj::applyWallShade(this, *info);
    return true;
}
