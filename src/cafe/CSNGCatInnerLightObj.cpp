#include "cafe/CSNGCatInnerLightObj.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"

bool CSNGCatInnerLightObj::CreateInnerObj(CSNGObjectInfo* info)
{
    if (!info)
        return false;
    m_info = info;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    m_row = table ? table->FindObjData(info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame()) : nullptr;
    if (!m_row)
        return false;
    CZQSprPacker::getPacker()->ReadSprGamePacker(CSNGCatInnerObj::kObjectPackFile, true);
    if (!info->getFileName().empty() && AddSpriteScriptInfo(info->getFileName().c_str()))
        ChangeFrame(static_cast<unsigned>(info->getObjSpriteFrame() < 0 ? 0 : info->getObjSpriteFrame()));
    CSNGCatInnerObj::applyWallShade(this, *info);
    return true;
}
