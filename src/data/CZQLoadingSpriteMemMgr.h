#pragma once
// The registry of sprite name -> pack path that tells the sprite build in which pack a sprite's
// record lives. The first instance constructed while none is shared becomes the shared one (the
// game layer makes it at login); a later one does not replace it. Destroying the shared instance
// clears the shared pointer.
#include <string>
#include <unordered_map>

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
    std::unordered_map<std::string, std::string> m_registry;
};
