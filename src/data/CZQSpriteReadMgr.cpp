#include "data/CZQSpriteReadMgr.h"

#include "data/ByteCursor.h"
#include "data/CZQSprPacker.h"

CZQSpriteReadInfo* CZQPackRecord::get() const
{
    if (!m_info && m_bytes) {
        ByteCursor cursor(m_bytes->data() + m_offset, m_bytes->size() - m_offset);
        m_info = CZQSprPacker::getPacker()->BinaryScriptContinue(cursor, true);
        m_bytes.reset();
    }
    return m_info.get();
}

CZQSpriteReadMgr* CZQSpriteReadMgr::SpriteReadMgr()
{
    static CZQSpriteReadMgr* shared = new CZQSpriteReadMgr();
    return shared;
}

bool CZQSpriteReadMgr::CheckReadPacker(const std::string& pack) const
{
    auto it = m_cache.find(pack);
    return it != m_cache.end() && !it->second.empty();
}

bool CZQSpriteReadMgr::CheckReadPackerInfo(const std::string& pack, const std::string& name) const
{
    auto it = m_cache.find(pack);
    return it == m_cache.end() || it->second.find(name) == it->second.end();
}

CZQSpriteReadInfo* CZQSpriteReadMgr::getSpriteReadInfo(const std::string& pack, const std::string& name) const
{
    auto it = m_cache.find(pack);
    if (it == m_cache.end())
        return nullptr;
    auto record = it->second.find(name);
    return record == it->second.end() ? nullptr : record->second.get();
}

bool CZQSpriteReadMgr::AddReadPackerInfo(const std::string& pack, const std::string& name,
                                         std::unique_ptr<CZQSpriteReadInfo> info)
{
    PackRecords& records = PackerRecords(pack);
    if (records.find(name) == records.end())
        records.emplace(std::pmr::string(name, &m_arena), CZQPackRecord(std::move(info)));
    return true;
}

void CZQSpriteReadMgr::AddPackerList(const std::string& pack)
{
    PackerRecords(pack);
}
