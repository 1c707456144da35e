/*
 * Draws an image control through a scissor rectangle. fnSetClipping only stores the request; visit
 * works out the rectangle at each draw from the control's current world position, so it follows a
 * control that moves. For a nested control the rectangle is then cut against a scroll list or an
 * enclosing image. The enclosing image is read through its clip fields, which hold what its own
 * last clipped draw left there.
 */
#include "ui/CZQImageWnd.h"

#include <algorithm>
#include <cmath>

#include "data/CellConvert.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "ui/CZQScrollStrip.h"

CZQImageWnd::CZQImageWnd() { m_windType = WND_KIND_IMAGE; }

void CZQImageWnd::setWndSprite(engine::Sprite* sprite)
{
    if (!sprite) return;
    // The sprite passed in may be the child removed on the next line; this reference keeps it
    // alive until it is added again.
    engine::RefPtr<engine::Sprite> keep(sprite);
    removeChildByTag(WND_TAG_IMAGE, true);
    // The old pointer must not outlive the removed child. It is not set to the new sprite, so code
    // that tests m_wndSprite finds none afterwards.
    m_wndSprite = nullptr;
    const engine::Size s = sprite->getContentSize();
    const float w = m_windInfo ? m_windInfo->RectW : 0, h = m_windInfo ? m_windInfo->RectH : 0;
    sprite->setAnchorPoint({0, 0});
    if (s.width > 0 && s.height > 0) {
        // A 60 wide sprite in a record with RectW 120 gets scale 2. A sprite with an empty side
        // keeps its scale, which avoids a division by zero.
        sprite->setScaleX(w / s.width);
        sprite->setScaleY(h / s.height);
    }
    // A node can have one parent only. It is detached without cleanup so that its running actions
    // are kept.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    addChild(sprite, 0, WND_TAG_IMAGE);
    engine::logf("CZQImageWnd setWndSprite %.1f x %.1f at (%.1f, %.1f)", s.width, s.height, sprite->getPositionX(),
                 sprite->getPositionY());
}

void CZQImageWnd::fnSetClipping(int x, int y, int w, int h, bool nested, CZQBaseSpriteWnd* optList,
                                CZQBaseSpriteWnd* list, CZQImageWnd* image)
{
    // The container pointers are stored as they are and visit reads them, so the containers must
    // stay alive while clipping is on.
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
    // The request and the container pointers stay stored, so a later setClipping(true) clips again
    // with the same numbers, but not as nested.
    m_clipping = false;
    m_nested = false;
}

namespace {

// The vertical cut against a visible band starting at b, a high: the part of a control of height
// `h` whose top is at `top` that lies inside the band.
engine::Rect verticalCut(float x, float top, float w, float h, int b, int a)
{
    // With a band from 100 to 300 and a height of 50, a top at 320 gives y 270 and height 30, and
    // a top at 130 gives y 100 and height 30. A control wholly outside the band ends with height
    // 0.
    const int t = static_cast<int>(top);
    const int bottom = static_cast<int>(top - h);
    int n = static_cast<int>(h);
    if (t > b + a)
        n -= t - (b + a);
    int y = bottom;
    int height = n;
    if (bottom < b) {
        if (b - bottom >= static_cast<int>(h)) {
            height = 0;
        } else {
            y = b;
            height = n - (b - bottom);
        }
    }
    return {x, static_cast<float>(y), w, static_cast<float>(std::max(height, 0))};
}

} // namespace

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
    // At most one of hh and k corrects for unequal screen scaling. A 1920 x 1080 frame with a 960
    // x 640 design gives rx 2 and ry 1.6875, so a height of 100 becomes 84.375 and k stays 1.
    const float hh = rx > ry ? cs.height * ry / rx : cs.height;
    const float k = ry > rx ? rx / ry : 1;
    const engine::Point p = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float sx = getScaleX(), sy = getScaleY();
    CZQBaseSpriteWnd* top = getMostParentWnd();
    const float tx = top ? top->getScaleX() : 1, ty = top ? top->getScaleY() : 1;
    const float X = static_cast<float>(m_reqX), Y = static_cast<float>(m_reqY);
    const float W = static_cast<float>(m_reqW), H = static_cast<float>(m_reqH);
    // p.y counts as the top edge, so the height is taken off to reach the lower edge where the
    // rectangle starts.
    const engine::Rect base{(X + p.x) * sx, (p.y - ty * hh + Y) * sy, W * tx, H * ty * sy};

    // What the scissor is cut against when the control sits inside a list or another image.
    auto* optList = dynamic_cast<CZQScrollStrip*>(m_optList);
    // A container that is not a CZQScrollStrip becomes null here; if neither is one, base is used
    // uncut. optList goes before list when both are given.
    auto* list = dynamic_cast<CZQScrollStrip*>(m_list);
    engine::Rect scissor = base;
    if (m_nested && optList) {
        const engine::Point q = optList->getParent() ? optList->getParent()->convertToWorldSpace(optList->getPosition())
                                                     : optList->getPosition();
        const float L = optList->getContentSize().width;
        if (optList->getMode() == SCROLLWND_HORIZONTAL) {
            // Wholly beside the list: drawn as a plain node, and the last rectangle stays.
            if (p.x >= q.x + tx * L || p.x <= k * q.x - tx * cs.width) {
                CZQBaseSpriteWnd::visit(renderer, parent);
                return;
            }
            // With the list's right edge at 300, a control at 280 that is 60 wide reaches 340, so
            // a clip width of 60 shrinks to 20.
            const float right = q.x + k * L;
            float width = W;
            if (p.x + cs.width > right)
                width = std::max(0.0f, W - (p.x + cs.width - right));
            scissor = {std::max(q.x, p.x), p.y - hh + Y, width, H};
        } else if (optList->getMode() == SCROLLWND_VERTICAL) {
            // An enclosing image's clip band takes the place of the list's own scroll band.
            scissor = m_image ? verticalCut(X + p.x, p.y, W, H, m_image->getClipY(), m_image->getClipH())
                              : verticalCut(X + p.x, p.y, W, H, optList->getScrollY(), optList->getScrollH());
        }
    } else if (m_nested && list) {
        if (list->getMode() == SCROLLWND_HORIZONTAL)
            scissor = {static_cast<float>(list->getScrollX()), p.y - hh + Y, static_cast<float>(list->getScrollW()), H};
        else if (list->getMode() == SCROLLWND_VERTICAL && !m_image)
            scissor = verticalCut(X + p.x, p.y, W, H, list->getScrollY(), list->getScrollH());
    }

    // These keep base, not the cut scissor; a control nested in this image uses the y and height
    // as its band.
    m_clipX = clampTo<int>(base.origin.x);
    m_clipY = clampTo<int>(base.origin.y);
    m_clipW = clampTo<int>(base.size.width);
    m_clipH = clampTo<int>(base.size.height);

    // A nested control's scissor replaces the enclosing one while it draws, then the enclosing
    // one is set again: the renderer's clip stack does both, and intersects them.
    renderer.pushClip(scissor);
    CZQBaseSpriteWnd::visit(renderer, parent);
    // Each push needs this pop. The early returns above leave before the push, so the clip stack
    // stays balanced.
    renderer.popClip();
}

void CZQImageWnd::TouchBegin(const engine::Point& point) { sendEvent(WND_KIND_IMAGE, WND_MSG_BEGAN, m_index, point); }
void CZQImageWnd::TouchEnded(const engine::Point& point) { sendEvent(WND_KIND_IMAGE, WND_MSG_ENDED, m_index, point); }
