#pragma once
// A person drawn from layered part sprites of the shared part data (the guests and the avatars):
// the worn looks, the part sprites per motion row, and the opacity every part sprite takes as it
// joins the figure. The rows hold only the motions that were built.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/SparePartSprites.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class PartFigure : public engine::Node {
public:
    CZQBaseSprite* getPartSprite(uint16_t motion, uint16_t part) const;

    // A part sprite that joins the figure, as a child or on a re-sort, takes its opacity.
    using engine::Node::addChild;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void reorderChild(engine::Node* child, int zOrder) override;

protected:
    // Each worn part sprite of the motion takes its place in the motion's draw order for the
    // frame it shows; nothing when the motion has no draw order.
    void reorderParts(uint16_t motion);
    // Every sprite of a motion's row leaves the figure and the row.
    void dropMotionRow(uint16_t motion);
    // The same, the sprites kept for a switch back to the motion.
    void spareMotionRow(uint16_t motion);
    // A kept part sprite of the motion, rewound, when it is what `CLoadData::loadPartSprite`
    // would build now from the pack with these names; null when none fits.
    CZQBaseSprite* takeSparePart(uint16_t motion, uint16_t part, const char* pack, const char* frameListFolder,
                                 const std::string& pList, const std::string& png, const std::string& name);
    // Every part sprite of the motion mirrored, or not.
    void flipParts(uint16_t motion, bool flip);
    // The animation time of the first part sprite of the motion, never below 0; 0 without one.
    int partsAniTime(uint16_t motion) const;

    std::vector<uint16_t> m_looks;  // one per part of the table; 0 = not worn
    // [motion][part]; a built sprite is retained here and a child while its motion is current.
    std::vector<std::vector<engine::RefPtr<CZQBaseSprite>>> m_partSprites;
    uint8_t m_opacity = 255;
    SparePartSprites m_spareParts;  // of the motions last left
};
