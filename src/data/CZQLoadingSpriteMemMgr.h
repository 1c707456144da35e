#pragma once
// The registry of sprite name -> pack path that tells the sprite build in which pack a sprite's
// record lives. The first instance constructed while none is shared becomes the shared one (the
// game layer makes it at login); a later one does not replace it. Destroying the shared instance
// clears the shared pointer.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"

class CZQLoadingSpriteMemMgr : public engine::Ref {
public:
    CZQLoadingSpriteMemMgr();
    ~CZQLoadingSpriteMemMgr() override;

    // The shared registry, or null while none exists.
    static CZQLoadingSpriteMemMgr* getInstance();

    // Records that `name` lives in `pack`; the first registration of a name wins.
    void AddPackerMem(const std::string& pack, const std::string& name);
    // The registered pack path, or null.
    const std::string* getPackerName(const std::string& name) const;
    std::size_t size() const { return m_registry.size(); }

private:
    // Each pack path once: a pack registers its hundreds of names one after another, and a copy
    // of the path with each name was an allocation a name.
    std::unordered_set<std::string> m_packs;
    const std::string* m_lastPack = nullptr;
    std::unordered_map<std::string, const std::string*> m_registry;
};
