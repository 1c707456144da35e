#pragma once
// The cache of sprite pack records: pack path -> sprite name -> record. A pack present with no
// records is registered but not read yet. A pack read checks every record's bytes but parses a
// record only when it is first asked for: a start-up uses about one record in eight. Packs are
// read on the main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/CZQSpriteReadInfo.h"
#include "engine/core/Ref.h"

// One record of a pack: parsed, or the place of its checked bytes in the pack's buffer (shared
// by the pack's records until each is parsed).
class CZQPackRecord {
public:
    explicit CZQPackRecord(std::unique_ptr<CZQSpriteReadInfo> info) : m_info(std::move(info)) {}
    CZQPackRecord(std::shared_ptr<const std::vector<unsigned char>> bytes, std::size_t offset)
        : m_bytes(std::move(bytes)), m_offset(offset)
    {
    }
    // The record, parsed on the first call; null only when its bytes do not parse.
    CZQSpriteReadInfo* get() const;
    CZQSpriteReadInfo* operator->() const { return get(); }
    bool parsed() const { return m_info != nullptr; }

private:
    mutable std::unique_ptr<CZQSpriteReadInfo> m_info;
    mutable std::shared_ptr<const std::vector<unsigned char>> m_bytes;
    std::size_t m_offset = 0;
};

class CZQSpriteReadMgr : public engine::Ref {
public:
    // A pack's records by name. Names and nodes live in the cache's arena: a pack files hundreds
    // of records at once, and the cache drops none of them alone.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a < b; }
    };
    using PackRecords = std::pmr::map<std::pmr::string, CZQPackRecord, NameLess>;

    // The shared cache, created on first use and never destroyed.
    static CZQSpriteReadMgr* SpriteReadMgr();

    // The pack is in the cache with at least one record.
    bool CheckReadPacker(const std::string& pack) const;
    // The record (pack, name) still has to be parsed: the pack is absent, or has no such record.
    bool CheckReadPackerInfo(const std::string& pack, const std::string& name) const;
    // The cached record, or null.
    CZQSpriteReadInfo* getSpriteReadInfo(const std::string& pack, const std::string& name) const;
    // Stores the record under (pack, name); a record already stored under that name stays and the
    // new one is dropped. Always true.
    bool AddReadPackerInfo(const std::string& pack, const std::string& name, std::unique_ptr<CZQSpriteReadInfo> info);
    // Registers the pack with no records when absent.
    void AddPackerList(const std::string& pack);
    // The pack's records, registering the pack when absent (a pack read adds its records here).
    PackRecords& PackerRecords(const std::string& pack) { return m_cache.try_emplace(pack, &m_arena).first->second; }
    // The pack's records, or null when the pack is absent.
    const PackRecords* FindPacker(const std::string& pack) const
    {
        auto it = m_cache.find(pack);
        return it == m_cache.end() ? nullptr : &it->second;
    }
    // Whether a background pack read runs: packs are read on the main thread, so never.
    bool getThread() const { return false; }

    // Read-only view of the cache (pack order byte-wise).
    const std::map<std::string, PackRecords>& packs() const { return m_cache; }
    // Empties the cache. The game never does; tests and tools start from a clean cache.
    void Clear()
    {
        m_cache.clear();
        m_arena.release();
    }

private:
    CZQSpriteReadMgr() = default;

    std::pmr::monotonic_buffer_resource m_arena;
    std::map<std::string, PackRecords> m_cache;
};
