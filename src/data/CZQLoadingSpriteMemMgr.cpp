#include "data/CZQLoadingSpriteMemMgr.h"

namespace {
CZQLoadingSpriteMemMgr* g_shared = nullptr;
}

CZQLoadingSpriteMemMgr::CZQLoadingSpriteMemMgr()
{
    if (!g_shared)
        g_shared = this;
}

CZQLoadingSpriteMemMgr::~CZQLoadingSpriteMemMgr()
{
    m_registry.clear();
    if (g_shared == this)
        g_shared = nullptr;
}

CZQLoadingSpriteMemMgr* CZQLoadingSpriteMemMgr::getInstance()
{
    return g_shared;
}

void CZQLoadingSpriteMemMgr::AddPackerMem(const std::string& pack, const std::string& name)
{
    if (!m_lastPack || *m_lastPack != pack)
        m_lastPack = &*m_packs.insert(pack).first;
    m_registry.try_emplace(name, m_lastPack);
}

const std::string* CZQLoadingSpriteMemMgr::getPackerName(const std::string& name) const
{
    auto it = m_registry.find(name);
    return it == m_registry.end() ? nullptr : it->second;
}
