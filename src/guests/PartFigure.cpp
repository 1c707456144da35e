/*
 * Keeps a grid of part sprites by motion and part and settles which of them are children of the
 * figure. A row leaves through dropMotionRow, which lets its sprites go, or through
 * spareMotionRow, which hands them to m_spareParts so that takeSparePart can give them back when
 * the motion returns. reorderParts layers the worn parts by the frame they show. Sprites take
 * m_opacity on joining or re-sorting, and a motion beyond the rows is answered with nothing.
 */
#include "guests/PartFigure.h"

#include <algorithm>

#include "data/CLoadData.h"
#include "data/CZQSpriteReadMgr.h"

CZQBaseSprite* PartFigure::getPartSprite(uint16_t motion, uint16_t part) const
{
    if (motion >= m_partSprites.size() || part >= m_partSprites[motion].size())
        return nullptr;
    return m_partSprites[motion][part].get();
}

void PartFigure::addChild(engine::Node* child)
{
    // Z order and tag are read from the child, so null has to be dropped here; both short
    // overloads end in the three-argument one, which sets the opacity.
    if (child)
        addChild(child, child->getZOrder(), child->getTag());
}

void PartFigure::addChild(engine::Node* child, int zOrder)
{
    if (child)
        addChild(child, zOrder, child->getTag());
}

void PartFigure::addChild(engine::Node* child, int zOrder, int tag)
{
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child))
        sprite->setOpacity(m_opacity, true);
    engine::Node::addChild(child, zOrder, tag);
}

void PartFigure::reorderChild(engine::Node* child, int zOrder)
{
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child))
        sprite->setOpacity(m_opacity, true);
    engine::Node::reorderChild(child, zOrder);
}

void PartFigure::reorderParts(uint16_t motion)
{
    if (motion >= m_partSprites.size())
        return;
    const CLoadData& catalogue = *CLoadData::getInstance();
    const auto order = catalogue.m_mapDrawOrder.find(motion);
    if (order == catalogue.m_mapDrawOrder.end())
        return;
    const auto& frames = order->second;
    const auto& row = m_partSprites[motion];
    for (uint16_t part = 0; part < m_looks.size() && part < row.size(); ++part) {
        CZQBaseSprite* sprite = row[part].get();
        if (m_looks[part] == 0 || !sprite || sprite->getParent() != this)
            continue;
        // Parts are looked up by their own current frame, and a frame past the end of the draw
        // order leaves the part where it is.
        const std::size_t frame = sprite->getCurFrame();
        if (frame >= frames.size())
            continue;
        const auto& parts = frames[frame];
        const auto at = std::find(parts.begin(), parts.end(), part);
        if (at == parts.end())
            continue;
        // The place in the frame's list becomes the z order: a list of 3, 0, 5 gives part 3 z 0,
        // part 0 z 1 and part 5 z 2.
        const int z = static_cast<int>(at - parts.begin());
        if (sprite->getZOrder() != z)
            reorderChild(sprite, z);
    }
}

void PartFigure::dropMotionRow(uint16_t motion)
{
    if (motion >= m_partSprites.size())
        return;
    for (auto& sprite : m_partSprites[motion]) {
        if (sprite && sprite->getParent())
            sprite->removeFromParentAndCleanup(true);
        sprite.reset();
    }
}

void PartFigure::spareMotionRow(uint16_t motion)
{
    if (motion >= m_partSprites.size())
        return;
    auto& row = m_partSprites[motion];
    for (uint16_t part = 0; part < row.size(); ++part) {
        auto& sprite = row[part];
        if (!sprite)
            continue;
        // Its other actions stopped first; its animation is kept for a switch back.
        sprite->cleanupKeepingAnimation();
        // Removed without cleanup, so that the animation kept above survives.
        if (sprite->getParent())
            sprite->removeFromParentAndCleanup(false);
        // Handed over before the reset, because after leaving the parent the row's reference may
        // be the last one.
        m_spareParts.keep(motion, part, sprite.get());
        sprite.reset();
    }
}

CZQBaseSprite* PartFigure::takeSparePart(uint16_t motion, uint16_t part, const char* pack, const char* frameListFolder,
                                         const std::string& pList, const std::string& png, const std::string& name)
{
    if (!m_spareParts.holds(motion, part))
        return nullptr;
    const CLoadData& catalogue = *CLoadData::getInstance();
    if (motion >= catalogue.m_vtMotionName.size() || part >= catalogue.m_vtPartName.size())
        return nullptr;
    // Without cached read info for the pack there is nothing to compare the kept sprite with, so
    // the caller gets null.
    const CZQSpriteReadInfo* cached = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, name);
    if (!cached)
        return nullptr;
    // The names `CLoadData::loadPartSprite` gives a build.
    return m_spareParts.take(motion, part, *cached, name, {frameListFolder, pList, ".bplist"},
                             {png, "_", catalogue.m_vtMotionName[motion], "_", catalogue.m_vtPartName[part], "%04d.png"});
}

void PartFigure::flipParts(uint16_t motion, bool flip)
{
    if (motion >= m_partSprites.size())
        return;
    for (auto& sprite : m_partSprites[motion])
        if (sprite)
            sprite->setFlipX(flip);
}

int PartFigure::partsAniTime(uint16_t motion) const
{
    if (motion >= m_partSprites.size())
        return 0;
    // The first sprite present speaks for the whole motion; a negative time from it is returned as
    // 0.
    for (const auto& sprite : m_partSprites[motion])
        if (sprite)
            return std::max(sprite->getAniTime(), 0);
    return 0;
}
