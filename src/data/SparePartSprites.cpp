/*
 * Pools detached part sprites by motion and part, with at most one entry for each pair. keep adds
 * or replaces an entry, and take removes one and hands it out after checking it. Both compare the
 * frame cache's removal count with the one last seen and empty the pool when it has changed.
 * Sprites dropped from the pool go through letGo, which stops their actions first.
 */
#include "data/SparePartSprites.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"

void SparePartSprites::keep(uint16_t motion, uint16_t part, CZQBaseSprite* sprite)
{
    // A sprite with a parent is still in use in the scene.
    if (!sprite || sprite->getParent())
        return;
    // After a sweep of the frame cache the kept sprites would hold frames it meant to free.
    const std::size_t removals = engine::SpriteFrameCache::instance().removals();
    if (removals != m_removalsSeen) {
        clear();
        m_removalsSeen = removals;
    }
    if (std::find(m_motions.begin(), m_motions.end(), motion) == m_motions.end()) {
        m_motions.push_back(motion);
        // With motions 1 and 2 kept, adding 3 makes three, and 1 goes with all its sprites. The
        // number is passed by value, so erasing the list's front is harmless to the callee.
        if (m_motions.size() > kMotionsKept)
            forgetMotion(m_motions.front());
    }
    for (Entry& e : m_entries)
        if (e.motion == motion && e.part == part) {
            // Keeping the same sprite again must not let it go, as that would stop its actions.
            if (e.sprite.get() != sprite) {
                letGo(e.sprite);
                e.sprite = sprite;
            }
            return;
        }
    m_entries.push_back({motion, part, engine::RefPtr<CZQBaseSprite>(sprite)});
}

bool SparePartSprites::holds(uint16_t motion, uint16_t part) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.motion == motion && e.part == part; });
}

CZQBaseSprite* SparePartSprites::take(uint16_t motion, uint16_t part, const CZQSpriteReadInfo& record,
                                      std::string_view name, CZQBaseSprite::NamePieces fileName,
                                      CZQBaseSprite::NamePieces realName)
{
    if (engine::SpriteFrameCache::instance().removals() != m_removalsSeen) {
        // The new count is left for the next keep to record; until then take keeps returning null.
        clear();
        return nullptr;
    }
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return e.motion == motion && e.part == part; });
    if (at == m_entries.end())
        return nullptr;
    // The reference is moved out first, because the slot is overwritten or popped next.
    engine::RefPtr<CZQBaseSprite> sprite = std::move(at->sprite);
    // The order of the entries does not matter.
    if (at != m_entries.end() - 1)
        *at = std::move(m_entries.back());
    m_entries.pop_back();
    // The build is checked first, so only a matching sprite is rewound.
    if (!sprite->isBuildOf(record, name, fileName, realName) || !sprite->rewindToBuilt(record)) {
        letGo(sprite);
        return nullptr;
    }
    // The caller holds it as it holds a new build: through the pool until it retains it.
    sprite->retain();
    // Pairs with the retain above: the local reference ends on return, and the pool's keeps the
    // sprite alive for the caller.
    sprite->autorelease();
    return sprite.get();
}

void SparePartSprites::clear()
{
    for (Entry& e : m_entries)
        letGo(e.sprite);
    m_entries.clear();
    m_motions.clear();
}

void SparePartSprites::forgetMotion(uint16_t motion)
{
    std::erase_if(m_entries, [motion](Entry& e) {
        if (e.motion != motion)
            return false;
        letGo(e.sprite);
        return true;
    });
    std::erase(m_motions, motion);
}

void SparePartSprites::letGo(engine::RefPtr<CZQBaseSprite>& sprite)
{
    // A sprite that has gained a parent since is being shown, so its actions run on.
    if (sprite && !sprite->getParent())
        sprite->stopAllActions();
    sprite.reset();
}
