#pragma once
// The registry of sprite name -> pack path that tells the sprite build in which pack a sprite's
// record lives. The first instance constructed while none is shared becomes the shared one (the
// game layer makes it at login); a later one does not replace it. Destroying the shared instance
// clears the shared pointer.
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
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
    void AddPackerMem(std::string_view pack, std::string_view name);
    // The registered pack path, or null.
    const std::string* getPackerName(std::string_view name) const;
    std::size_t size() const { return m_registry.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Each pack path once: a pack registers its hundreds of names one after another.
    std::unordered_set<std::string> m_packs;
    const std::string* m_lastPack = nullptr;
    // The names and their table live in one arena that goes with the registry: a start registers
    // thousands of names and drops none of them alone.
    std::pmr::monotonic_buffer_resource m_arena;
    std::pmr::unordered_map<std::pmr::string, const std::string*, NameHash, std::equal_to<>> m_registry{&m_arena};
};
