#pragma once
// An object category of "Data/Object.xml" (one object type and its category file) or one entry of
// a category (one subtype: the sprite script that draws it, its footprint and its name).
#include <memory>
#include <string>
#include <vector>

#include "data/DataField.h"
#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"

class ObjCategory : public engine::Ref {
public:
    using Entries = engine::IntDictionary<ObjCategory>;

    ObjCategory() = default;

    // A category: the path of its category file. An entry: its sprite script file.
    DATA_TEXT_FIELD(FileName)
    DATA_TEXT_FIELD(Name)
    // A category: the Index of its element. An entry: its subtype.
    CZQ_GAME_PROPERTY(int, Index) = 0;
    // A category: its object type. An entry: the Index of its category element.
    CZQ_GAME_PROPERTY(int, Type) = 0;
    // Footprint in map tiles.
    CZQ_GAME_PROPERTY(engine::Size, TileSize) = engine::Size();

public:
    // The entries of a category, by subtype.
    Entries& getEntries() { return m_entries; }
    const Entries& getEntries() const { return m_entries; }
    // An entry: the sprite scripts its objects are drawn from when they are more than the one
    // file ("Parts", joined by "^"); empty for a one-sprite kind.
    const std::vector<std::string>& getSpriteParts() const { return m_spriteParts; }
    void setSpriteParts(std::vector<std::string> parts) { m_spriteParts = std::move(parts); }

protected:
    ~ObjCategory() override = default;

private:
    Entries m_entries;
    std::vector<std::string> m_spriteParts;
};
