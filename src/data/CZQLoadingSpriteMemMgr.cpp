/*
 * Fills and queries the name registry behind one shared pointer; table entries point into the set
 * of pack paths, so a returned path is valid only while the registry lives.
 */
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

void CZQLoadingSpriteMemMgr::AddPackerMem(std::string_view pack, std::string_view name)
{
    if (m_registry.find(name) != m_registry.end())
        return;
    // Names from the same pack in a row skip the set lookup. Rehashing does not move set elements,
    // so the pointer stays valid.
    if (!m_lastPack || *m_lastPack != pack)
        m_lastPack = &*m_packs.emplace(pack).first;
    m_registry.emplace(std::pmr::string(name, &m_arena), m_lastPack);
}

const std::string* CZQLoadingSpriteMemMgr::getPackerName(std::string_view name) const
{
    auto it = m_registry.find(name);
    return it == m_registry.end() ? nullptr : it->second;
}
