/*
 * Turns two-finger touches into zoom and movement of the map layer. touchesBegan files the fingers
 * in m_touches, touchesMoved does the pinch, and touchesEnded and touchesCancelled take fingers
 * out again. Pinch zooms go through setScale and the shifts that follow through
 * setClampedPosition, in that order, since the position limits depend on the scale.
 * m_touchDistance links the handlers: a pinch sets it to infinity and it returns to 0 once no
 * finger is left.
 */
#include "world/LayerPanZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"

using engine::Point;

bool LayerPanZoom::init()
{
    if (!engine::Layer::init())
        return false;
    setTouchEnabled(true);
    // Positions refer to the anchor point.
    setIgnoreAnchorPointForPosition(false);
    m_maxTouchDistanceToClick = 315;
    m_touches.clear();
    m_touchDistance = 0;
    m_minSpeed = 100;
    m_maxSpeed = 1000;
    m_topFrameMargin = m_bottomFrameMargin = m_leftFrameMargin = m_rightFrameMargin = 100;
    m_rubberEffectRecoveryTime = 0.2f;
    m_maxScale = 3.0f;
    m_minScale = 0.7f;
    m_panMode = 0;
    m_rubberEffectRatio = 0;
    m_recovering = false;
    return true;
}

void LayerPanZoom::onEnter()
{
    engine::Layer::onEnter();
    scheduleUpdateWithPriority(0);
}

// Drops the node's scheduled selectors, not just update; onEnter puts only update back.
void LayerPanZoom::onExit()
{
    unscheduleAllSelectors();
    engine::Layer::onExit();
}

void LayerPanZoom::update(float dt)
{
    (void)dt;
}

void LayerPanZoom::setScale(float scale)
{
    // The upper bound is applied last, so it wins if the bounds cross. With the defaults, 5
    // becomes 3 and 0.5 becomes 0.7.
    engine::Node::setScale(std::min(std::max(scale, m_minScale), m_maxScale));
}

// Treats the position as the centre of the content. With a window 1000 wide and scaled content
// 3000 wide, halfW is 1500 and x may run from -500 up to just below 1500: -600 becomes -499 and
// 1500 becomes 1499.
void LayerPanZoom::setClampedPosition(Point p)
{
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Size content = getContentSize();
    const float halfW = std::trunc(content.width * 0.5f * getScaleX());
    const float halfH = std::trunc(content.height * 0.5f * getScaleY());
    // One point to spare on each side; the axes compare differently at their bounds.
    if (p.x < win.width - halfW)
        p.x = win.width - halfW + 1;
    else if (p.x >= halfW)
        p.x = halfW - 1;
    if (p.y > halfH)
        p.y = halfH - 1;
    else if (p.y <= win.height - halfH)
        p.y = win.height - halfH + 1;
    engine::Node::setPosition(p);
}

void LayerPanZoom::setMaxScale(float scale)
{
    m_maxScale = scale;
    // The new bound must be stored first, because setScale reads it.
    setScale(getScale());
}

void LayerPanZoom::setMinScale(float scale)
{
    m_minScale = scale;
    setScale(getScale());
}

void LayerPanZoom::setRubberEffectRatio(float ratio)
{
    // The mode is read only here, so setPanMode has to come first for mode 1 to take effect.
    m_rubberEffectRatio = m_panMode == 1 ? 0.0f : ratio;
}

float LayerPanZoom::minPossibleScale() const
{
    // Without a pan-bounds rectangle the bound is the minimum scale itself.
    return m_minScale;
}

void LayerPanZoom::recoverPositionAndScale(bool force)
{
    // Recovery pulls the layer back inside a pan-bounds rectangle; the game never sets one, so
    // there is nothing to recover to.
    (void)force;
}

void LayerPanZoom::touchesBegan(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    (void)event;
    // Fingers past kTouchCapacity are ignored without notice.
    for (engine::Touch* t : touches)
        if (t && m_touches.size() < kTouchCapacity)
            m_touches.push_back(t);
    if (touches.size() == 1 && touches[0])
        m_touchPositionInLayer = toLayer(touches[0]->getLocation());
}

void LayerPanZoom::touchesMoved(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    (void)event;
    engine::Touch* first = touches.empty() ? nullptr : touches[0];
    engine::Touch* second = touches.size() > 1 ? touches[1] : nullptr;
    if (!first || !second) {
        // One finger never moves the layer here.
        if (m_touches.size() == 0 || !first)
            return;
        m_touchPositionInLayer = toLayer(first->getLocation());
        return;
    }
    // A previous location equal to a default Point counts as no earlier sample; using it would
    // make the map jump.
    if (first->getPreviousLocationInView() == Point() || second->getPreviousLocationInView() == Point())
        return;

    const Point cur1 = first->getLocation(), cur2 = second->getLocation();
    const Point prev1 = first->getPreviousLocation(), prev2 = second->getPreviousLocation();
    const Point curMid = (cur1 + cur2) * 0.5f;
    const Point prevMid = (prev1 + prev2) * 0.5f;

    // The map point under the fingers' centre, taken before the zoom so it stays under them.
    const Point fixed = toLayer(curMid);
    const float prevScale = getScale();
    const float prevDistance = prev1.distance(prev2);
    // Fingers going from 200 to 300 apart turn scale 1 into 1.5. The test avoids dividing by zero
    // when both fingers were on one spot.
    if (prevDistance > 0)
        setScale(getScale() * cur1.distance(cur2) / prevDistance);
    // setScale has already clamped, so this matters when the zoom was skipped and a scale action
    // had left the layer below the minimum.
    if (m_rubberEffectRatio == 0 && getScale() < minPossibleScale())
        setScale(minPossibleScale());

    if (getScale() != prevScale) {
        const engine::Size content = getContentSize();
        // Uses the growth left after clamping, so a pinch against a bound shifts nothing. For
        // content 2000 wide, anchor 0.5, fixed.x 1500 and scale 1 to 1.5, d.x is 500 * 0.5 = 250:
        // the point would drift from 500 to 750 right of the anchor, and moving the layer back by
        // 250 cancels that.
        const float grow = getScale() - prevScale;
        const Point d{(fixed.x - getAnchorPoint().x * content.width) * grow,
                      (fixed.y - getAnchorPoint().y * content.height) * grow};
        setClampedPosition(getPosition() - d);
    }
    // The drag of the fingers' centre is added after the zoom, so one gesture can do both.
    if (curMid != prevMid)
        setClampedPosition(getPosition() + curMid - prevMid);
    // Keeps the rest of this gesture from passing as a click in touchesEnded.
    m_touchDistance = std::numeric_limits<float>::infinity();
}

void LayerPanZoom::touchesEnded(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    (void)event;
    if (m_touchDistance < m_maxTouchDistanceToClick && touches.size() == 1 && touches[0] && m_touches.size() > 0)
        m_touchPositionInLayer = toLayer(touches[0]->getLocation());
    // With more than two fingers held, lifting one forgets them all; the next single-finger moves
    // are then ignored until a new touch begins.
    if (m_touches.size() > 2) {
        m_touches.clear();
    } else {
        for (engine::Touch* t : touches)
            if (t)
                m_touches.remove(t);
    }
    if (m_touches.size() == 0) {
        m_touchDistance = 0;
        if (!m_recovering)
            recoverPositionAndScale(false);
    }
}

// Unlike touchesEnded, takes no tap position and starts no recovery.
void LayerPanZoom::touchesCancelled(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    (void)event;
    for (engine::Touch* t : touches)
        if (t)
            m_touches.remove(t);
    if (m_touches.size() == 0)
        m_touchDistance = 0;
}
