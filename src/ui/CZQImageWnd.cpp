#include "ui/CZQImageWnd.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

CZQImageWnd::CZQImageWnd() { m_windType = WND_KIND_IMAGE; }

void CZQImageWnd::setWndSprite(engine::Sprite* sprite)
{
    if (!sprite) return;
    engine::RefPtr<engine::Sprite> keep(sprite);
    removeChildByTag(WND_TAG_IMAGE, true);
    m_wndSprite = nullptr;
    const engine::Size s = sprite->getContentSize();
    const float w = m_windInfo ? m_windInfo->RectW : 0, h = m_windInfo ? m_windInfo->RectH : 0;
    sprite->setAnchorPoint({0, 0});
    if (s.width > 0 && s.height > 0) {
        sprite->setScaleX(w / s.width);
        sprite->setScaleY(h / s.height);
    }
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    addChild(sprite, 0, WND_TAG_IMAGE);
    engine::logf("CZQImageWnd setWndSprite %.1f x %.1f at (%.1f, %.1f)", s.width, s.height, sprite->getPositionX(),
                 sprite->getPositionY());
}

void CZQImageWnd::fnSetClipping(int x, int y, int w, int h, bool nested, CZQBaseSpriteWnd* optList,
                                CZQBaseSpriteWnd* list, CZQImageWnd* image)
{
    m_reqX = x;
    m_reqY = y;
    m_reqW = w;
    m_reqH = h;
    m_nested = nested;
    m_optList = optList;
    m_list = list;
    m_image = image;
    m_clipping = true;
}

void CZQImageWnd::fnCloseClipping()
{
    m_clipping = false;
    m_nested = false;
}

void CZQImageWnd::visit(engine::Renderer& renderer, const engine::VisitState& parent)
{
    if (!m_clipping || !isVisible()) {
        CZQBaseSpriteWnd::visit(renderer, parent);
        return;
    }
    const engine::Director& d = engine::Director::instance();
    const engine::Size frame = d.getFrameSize(), design = d.getWinSize();
    const float rx = design.width > 0 ? frame.width / design.width : 1;
    const float ry = design.height > 0 ? frame.height / design.height : 1;
    const engine::Size cs = getContentSize();
    const float hh = rx > ry ? cs.height * ry / rx : cs.height;
    const engine::Point p = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float sx = getScaleX(), sy = getScaleY();
    CZQBaseSpriteWnd* top = getMostParentWnd();
    const float tx = top ? top->getScaleX() : 1, ty = top ? top->getScaleY() : 1;
    const float bx = (static_cast<float>(m_reqX) + p.x) * sx;
    const float by = (p.y - ty * hh + static_cast<float>(m_reqY)) * sy;
    const float bw = static_cast<float>(m_reqW) * tx;
    const float bh = static_cast<float>(m_reqH) * ty * sy;
    m_clipX = static_cast<int>(bx);
    m_clipY = static_cast<int>(by);
    m_clipW = static_cast<int>(bw);
    m_clipH = static_cast<int>(bh);
    // The renderer intersects nested clips, so a nested image is cut to its container too.
    renderer.pushClip({static_cast<float>(m_clipX), static_cast<float>(m_clipY), static_cast<float>(m_clipW),
                       static_cast<float>(m_clipH)});
    CZQBaseSpriteWnd::visit(renderer, parent);
    renderer.popClip();
}

void CZQImageWnd::TouchBegin(const engine::Point& point) { sendEvent(WND_KIND_IMAGE, WND_MSG_BEGAN, m_index, point); }
void CZQImageWnd::TouchEnded(const engine::Point& point) { sendEvent(WND_KIND_IMAGE, WND_MSG_ENDED, m_index, point); }
