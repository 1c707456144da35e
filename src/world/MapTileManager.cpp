/*
 * Keeps a layer's floor and wall pieces in one vector and detaches their sprites before dropping
 * them.
 */
#include "world/MapTileManager.h"

#include <algorithm>

// Overwrites the record's own id. The returned reference holds only until the vector next changes.
MapTileManager::Piece& MapTileManager::add(MapObjectView record, std::string file, engine::Sprite* sprite)
{
    record.id = m_nextId++;
    m_pieces.push_back({record, std::move(file), sprite});
    return m_pieces.back();
}

// The predicate is run twice on a piece, to detach and then to erase, so it must answer the same
// both times.
int MapTileManager::removeIf(const std::function<bool(const Piece&)>& pick)
{
    int removed = 0;
    for (Piece& p : m_pieces) {
        if (pick(p) && p.sprite) {
            p.sprite->removeFromParent();
        }
    }
    const auto end = std::remove_if(m_pieces.begin(), m_pieces.end(), [&](const Piece& p) {
        const bool r = pick(p);
        removed += r ? 1 : 0;
        return r;
    });
    m_pieces.erase(end, m_pieces.end());
    return removed;
}

void MapTileManager::clear()
{
    for (Piece& p : m_pieces) {
        if (p.sprite)
            p.sprite->removeFromParent();
    }
    // m_nextId keeps counting, so ids are not reused.
    m_pieces.clear();
}

const MapTileManager::Piece* MapTileManager::findAt(int type, engine::Point tile) const
{
    for (const Piece& p : m_pieces) {
        if (p.record.type == type && p.record.mapPos == tile)
            return &p;
    }
    return nullptr;
}
