/*
 * Keeps the buffs in memory and answers questions about them against the server clock, which each
 * method that needs it reads again. Refilling is left to the caller: the date check tells whether
 * it is due, then the list is emptied and new records are handed in one at a time. Lookups go by
 * the object that gives a buff or by the one that receives it, and the total also needs the object
 * table and the number of copies placed on the map.
 */
#include "data/CZQMagicCafeBuffData.h"

#include <algorithm>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "engine/platform/Log.h"
#include "net/NetApi.h"
#include "shop/ShopApi.h"
#include "world/WorldApi.h"

namespace {

bool isSource(const tagMAGICCAFEOBJBUFF& buff, int type, int subtype, int frame)
{
    return buff.nType == type && buff.nSubType == subtype && buff.nFrame == frame;
}

bool isTarget(const tagMAGICCAFEOBJBUFF& buff, int type, int subtype, int frame)
{
    return buff.nTargetType == type && buff.nTargetSubType == subtype && buff.nTargetFrame == frame;
}

// Null also while no object table exists, so callers treat a missing table like an unknown object.
ObjData* findObject(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

} // namespace

CZQMagicCafeBuffData* CZQMagicCafeBuffData::getShareGameMagicShopBuff()
{
    static CZQMagicCafeBuffData shared;
    return &shared;
}

bool CZQMagicCafeBuffData::ReadScriptInfo(const char*)
{
    return true;
}

void CZQMagicCafeBuffData::CSV_ReadScriptInfo(std::unique_ptr<tagMAGICCAFEOBJBUFF> buff)
{
    // Each record has its own heap block, so pointers handed out earlier stay valid when the
    // vector grows; fnMagicCafeBuffDataInit ends them.
    if (buff)
        m_buffs.push_back(std::move(buff));
}

void CZQMagicCafeBuffData::fnMagicCafeBuffDataInit()
{
    m_buffs.clear();
}

bool CZQMagicCafeBuffData::isActive(const tagMAGICCAFEOBJBUFF& buff, unsigned now) const
{
    // Widened because comparing unsigned with int32_t directly would turn a negative end time into
    // a huge one. A buff no longer counts as running in the second nEndTime itself.
    return static_cast<long long>(now) < static_cast<long long>(buff.nEndTime);
}

bool CZQMagicCafeBuffData::fnMagicCafeBuffDateCheck() const
{
    if (m_buffs.empty())
        return true;
    long long now = netApi().CZQTimer.ServerTime();
    return std::any_of(m_buffs.begin(), m_buffs.end(), [&](const auto& buff) { return buff->nEndTime < now; });
}

tagMAGICCAFEOBJBUFF* CZQMagicCafeBuffData::fnGetMagicCafeBuffData(int type, int subtype, int frame) const
{
    unsigned now = netApi().CZQTimer.ServerTime();
    for (const auto& buff : m_buffs) {
        if (isActive(*buff, now) && isSource(*buff, type, subtype, frame))
            return buff.get();
    }
    return nullptr;
}

void CZQMagicCafeBuffData::fnGetBuffObjInfo(int type, int subtype, int frame, BuffList& list) const
{
    list.clear();
    unsigned now = netApi().CZQTimer.ServerTime();
    for (const auto& buff : m_buffs) {
        if (!isActive(*buff, now) || !isTarget(*buff, type, subtype, frame))
            continue;
        if (shopApi().CSNGNewMagicShopWnd.fnGetHistoyBuyCount(buff->nType, buff->nSubType, buff->nFrame) > 0)
            list.push_back(buff.get());
    }
}

int CZQMagicCafeBuffData::fnGetTotalBuffValue(eMAGIC_CAFE_OBJ_BUFF kind, int type, int subtype, int frame) const
{
    unsigned now = netApi().CZQTimer.ServerTime();
    long long total = 0;
    for (const auto& buff : m_buffs) {
        if (!isActive(*buff, now) || buff->nBuffType != kind || !isTarget(*buff, type, subtype, frame))
            continue;
        ObjData* source = findObject(buff->nType, buff->nSubType, buff->nFrame);
        // An unknown source leaves the total from the buffs before it in place.
        if (!source)
            continue;
        // Each buff replaces the total rather than adding to it.
        long long placed = worldApi().CSNGBaseMapMgr.getObjectCount(source->getType(), source->getSubtype(), source->getSpriteframe());
        total = placed * buff->nValue;
    }
    // The product is 64-bit because `placed` is, so the cap sees the true value: 3 placed copies
    // at 20 make 60, returned as 50.
    return static_cast<int>(std::min<long long>(total, kMaxTotalBuff));
}

std::string CZQMagicCafeBuffData::fnGetBuffTargetText(const tagMAGICCAFEOBJBUFF* buff) const
{
    if (!buff || buff->nBuffType != MAGIC_CAFE_OBJ_BUFF_PERCENT)
        return {};
    ObjData* target = findObject(buff->nTargetType, buff->nTargetSubType, buff->nTargetFrame);
    if (!target)
        return {};
    std::string text = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kTargetTextId);
    return engine::formatString("%s %s", target->getName().c_str(), text.c_str());
}

std::string CZQMagicCafeBuffData::fnGetBuffInfoTargetText(const tagMAGICCAFEOBJBUFF* buff) const
{
    if (!buff || buff->nBuffType != MAGIC_CAFE_OBJ_BUFF_PERCENT)
        return {};
    // The percentage for one placed copy, not the total: a value of 5 gives "+5%".
    return engine::formatString("+%d%%", buff->nValue);
}
