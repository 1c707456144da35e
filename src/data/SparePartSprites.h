#pragma once
// Part sprites of the motions a figure left, kept detached so that a switch back takes them
// instead of building them again (thirty pets switching between two motions built and freed
// six hundred sprites a frame). A kept sprite is handed out only when it is a build of exactly
// the record and names asked for and rewinds to its as-built state; the sprites of at most
// two motions are kept, the motion left longest ago going first.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"

class SparePartSprites {
public:
    static constexpr std::size_t kMotionsKept = 2;

    // Keeps a detached part sprite of a motion; a sprite with a parent is not kept.
    void keep(uint16_t motion, uint16_t part, CZQBaseSprite* sprite);
    // The kept sprite of that motion and part, rewound, out of the pool and handed to the
    // autorelease pool as a new build is; null when none fits (an unfit one is let go).
    CZQBaseSprite* take(uint16_t motion, uint16_t part, const CZQSpriteReadInfo& record, std::string_view name,
                        CZQBaseSprite::NamePieces fileName, CZQBaseSprite::NamePieces realName);
    // A sprite of that motion and part is kept (whether it fits is for `take` to say).
    bool holds(uint16_t motion, uint16_t part) const;
    void clear();
    SparePartSprites() = default;
    SparePartSprites(const SparePartSprites&) = delete;
    SparePartSprites& operator=(const SparePartSprites&) = delete;
    ~SparePartSprites() { clear(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        uint16_t motion;
        uint16_t part;
        engine::RefPtr<CZQBaseSprite> sprite;
    };
    void forgetMotion(uint16_t motion);
    // A sprite leaving the pool stops its kept animation, which would hold it in the action
    // manager for ever.
    static void letGo(engine::RefPtr<CZQBaseSprite>& sprite);

    std::vector<Entry> m_entries;
    std::vector<uint16_t> m_motions;  // kept motions, the latest last
    std::size_t m_removalsSeen = 0;   // the frame cache's removals when the kept ones were checked
};
