#pragma once
// The generated floor and wall pieces of one map layer, in creation order. Each piece is its
// record (the same view the object managers give of a placed object) and the node that shows it.
// The pieces stand in for the interior objects the layer would create through the interior
// object subsystem; their records are what counts, lookups and the wall suppression read.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "world/MapObjectView.h"

class MapTileManager {
public:
    struct Piece {
        MapObjectView record;
        std::string file;  // sprite script of the look
        engine::RefPtr<engine::Sprite> sprite;
    };

    // Files a piece under the next free id; returns it.
    Piece& add(MapObjectView record, std::string file, engine::Sprite* sprite);
    // Removes the pieces the predicate picks, detaching each from its parent; returns how many.
    int removeIf(const std::function<bool(const Piece&)>& pick);
    // Detaches every piece and empties the manager.
    void clear();

    const std::vector<Piece>& pieces() const { return m_pieces; }
    std::size_t size() const { return m_pieces.size(); }
    // The first piece of the type anchored at the tile; null when none.
    const Piece* findAt(int type, engine::Point tile) const;

private:
    // Ids from here up name pieces without a server id.
    static constexpr int kFirstLocalId = 25100;

    std::vector<Piece> m_pieces;
    int m_nextId = kFirstLocalId;
};
