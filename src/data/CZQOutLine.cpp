/*
 * Draws an outline around a sprite by stamping tinted copies of it in a circle onto a render
 * texture, which is placed behind the sprite. m_records ties each outlined node to its stroke and
 * drawing settings. createStroke adds or updates a record, changeOutLine redraws from it and
 * removeStroke drops it; all three first purge records whose node has left the scene tree.
 */
#include "data/CZQOutLine.h"

#include <algorithm>
#include <cmath>

CZQOutLine* const CZQOutLine::_OutLineInstance = new CZQOutLine();

namespace {
constexpr double kDegreesToRadians = 0.017453292;
} // namespace

// Accepts either the outlined node or its stroke. The null check matters because a record with an
// empty stroke would otherwise match a null argument.
COutLineInfo* CZQOutLine::find(const engine::Node* node) const
{
    if (!node)
        return nullptr;
    for (const auto& r : m_records)
        if (r->node.get() == node || r->stroke.get() == node)
            return r.get();
    return nullptr;
}

// A record survives only while its node has a parent, so a stroke made for a node not yet in the
// tree is dropped at the next call.
void CZQOutLine::CleanUp_vtOutLanies()
{
    std::erase_if(m_records, [](const std::unique_ptr<COutLineInfo>& r) {
        if (r->node && r->node->getParent())
            return false;
        if (r->stroke) {
            r->stroke->stopAllActions();
            r->stroke->removeFromParentAndCleanup(true);
        }
        return true;
    });
}

void CZQOutLine::drawCopies(engine::RenderTexture* target, engine::Sprite* sprite, const engine::Size& size, int width,
                            const engine::Color3B& colour, uint8_t opacity, bool additive, float shiftX)
{
    // The live sprite itself serves as the brush, so its state is saved here and put back after
    // drawing; otherwise it would stay tinted and displaced on screen.
    const engine::Point savedPosition = sprite->getPosition();
    const engine::Color3B savedColour = sprite->getColor();
    const uint8_t savedOpacity = sprite->getOpacity();
    const bool savedVisible = sprite->isVisible();
    const engine::BlendFunc savedBlend = sprite->getBlendFunc();

    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    sprite->setVisible(true);
    if (additive)
        sprite->setBlendFunc(kStrokeBlend);

    const engine::Point anchor = sprite->getAnchorPoint();
    // Puts the sprite's anchor where the image sits `width` in from the texture's edges. A 100 by
    // 50 sprite with anchor 0.5, width 4 and no shift gives (54, 29), the middle of a 108 by 58
    // texture.
    const double originX = size.width * anchor.x + static_cast<float>(width) + shiftX;
    const double originY = size.height * anchor.y + static_cast<float>(width);
    target->begin();
    for (int i = 0; i < kCopies; ++i) {
        const double radians = (i * 15) * kDegreesToRadians;
        sprite->setPosition(static_cast<float>(originX + std::sin(radians) * width),
                            static_cast<float>(originY + std::cos(radians) * width));
        target->render(sprite);
    }
    target->end();

    sprite->setPosition(savedPosition);
    sprite->setColor(savedColour);
    sprite->setBlendFunc(savedBlend);
    sprite->setVisible(savedVisible);
    sprite->setOpacity(savedOpacity);
}

engine::RenderTexture* CZQOutLine::createStroke(engine::Node* node, int width, const engine::Color3B& colour,
                                                 uint8_t opacity)
{
    CleanUp_vtOutLanies();
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture())
        return nullptr;
    const engine::Size size = sprite->getContentSize();
    // The outline reaches `width` beyond the sprite on every side, hence twice the width on each
    // axis.
    engine::RenderTexture* stroke = engine::RenderTexture::create(static_cast<int>(size.width) + 2 * width,
                                                                  static_cast<int>(size.height) + 2 * width);
    if (!stroke)
        return nullptr;
    drawCopies(stroke, sprite, size, width, colour, opacity);
    stroke->getTexture()->setAntiAliasTexParameters();

    const engine::Point anchor = sprite->getAnchorPoint();
    engine::Point at = sprite->getPosition();
    // For an anchor of 0 this moves the point to the sprite's centre: x 10 with width 100 becomes
    // 60.
    if (anchor.x != 0.5f)
        at.x += size.width / 2;
    if (anchor.y != 0.5f)
        at.y += size.height / 2;
    stroke->setPosition(at);
    if (engine::Node* parent = sprite->getParent())
        parent->addChild(stroke, sprite->getZOrder() - 1, kStrokeTag);

    // find also matches strokes, so the second test makes sure that the record's outlined node is
    // this one.
    if (COutLineInfo* record = find(node); record && record->node.get() == node) {
        if (record->stroke)
            record->stroke->removeFromParentAndCleanup(true);
        record->stroke.reset(stroke);
    } else {
        auto fresh = std::make_unique<COutLineInfo>();
        fresh->node.reset(node);
        fresh->stroke.reset(stroke);
        fresh->width = width;
        fresh->colour = colour;
        fresh->opacity = opacity;
        m_records.push_back(std::move(fresh));
    }
    return stroke;
}

void CZQOutLine::changeOutLine(engine::Node* node)
{
    CleanUp_vtOutLanies();
    COutLineInfo* record = find(node);
    if (!record || !record->stroke)
        return;
    auto* sprite = dynamic_cast<engine::Sprite*>(record->node.get());
    if (!sprite || !sprite->getTexture())
        return;
    // The texture is reused, so without clearing, the previous outline would show through the new
    // one.
    record->stroke->clear({0, 0, 0, 0});
    drawCopies(record->stroke.get(), sprite, sprite->getTexture()->getContentSize(), record->width, record->colour,
               record->opacity);
    record->stroke->setPosition(sprite->getPosition());
    record->stroke->setAnchorPoint(sprite->getAnchorPoint());
}

void CZQOutLine::removeStroke(engine::Node* node)
{
    CleanUp_vtOutLanies();
    auto it = std::find_if(m_records.begin(), m_records.end(), [node](const std::unique_ptr<COutLineInfo>& r) {
        return node && (r->node.get() == node || r->stroke.get() == node);
    });
    if (it == m_records.end())
        return;
    if ((*it)->stroke) {
        (*it)->stroke->stopAllActions();
        (*it)->stroke->removeFromParentAndCleanup(true);
    }
    m_records.erase(it);
}
