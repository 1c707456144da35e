/*
 * Moves a strip inside a list along one axis and works out its damping, glide and spring-back.
 * restartTouch notes a touch, startSlideIfPast turns it into a slide, and dragTo follows the
 * finger and leaves a velocity that glideStep uses up frame by frame. Both moves pass through
 * getSlidedir, whose recorded direction springDistance later needs to pick the edge to return to.
 * The strip's y is its top edge, so its bottom lies at y minus height.
 */
#include "ui/CZQScrollStrip.h"

#include <cmath>

bool CZQScrollStrip::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    const int mode = info ? info->Scroll_Mode : 0;
    CZQBaseSpriteWnd::CreateWnd(parent, info);
    // Any mode other than vertical, and a null info, gives a horizontal list.
    m_mode = mode == SCROLLWND_VERTICAL ? SCROLLWND_VERTICAL : SCROLLWND_HORIZONTAL;
    auto* strip = new CZQBaseSpriteWnd();
    auto* stripInfo = new stWndInfo();
    stripInfo->IsScroll = true;
    strip->CreateWnd(this, stripInfo);
    m_moveWnd = strip;
    return true;
}

bool CZQScrollStrip::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    auto* info = new stWndInfo();
    info->FileName = file ? file : "";
    return CreateWnd(parent, info);
}

void CZQScrollStrip::EndMove()
{
    m_state = SCROLLWND_IDLE;
}

int CZQScrollStrip::clampPosition(int position, int count)
{
    return position < 0 ? 0 : (position > count ? count : position);
}

engine::Point CZQScrollStrip::toParent(const engine::Point& world) const
{
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void CZQScrollStrip::restartTouch(const engine::Point& point)
{
    m_lastPoint = toParent(point);
    m_state = SCROLLWND_IDLE;
    m_velocity = {0, 0};
}

bool CZQScrollStrip::startSlideIfPast(const engine::Point& p, const engine::RefArray<CZQBaseSpriteWnd>& rows)
{
    // The touch-down point is kept, so the first drag step covers the whole way from it: down at x
    // 100, slide begun at 112, next move to 115 shifts the strip by 15.
    if (!(std::fabs(p.x - m_lastPoint.x) > kSlideX || std::fabs(p.y - m_lastPoint.y) > kSlideY))
        return false;
    m_state = SCROLLWND_SLIDING;
    for (CZQBaseSpriteWnd* row : rows)
        row->setIsBegan(false);
    return true;
}

void CZQScrollStrip::dragTo(const engine::Point& p)
{
    engine::Point delta = getSlidedir(p - m_lastPoint);
    m_lastPoint = p;
    if (m_mode == SCROLLWND_HORIZONTAL)
        delta.y = 0;
    else
        delta.x = 0;
    m_moveWnd->setPosition(m_moveWnd->getPosition() + delta);
    m_velocity = delta - overBounds();
}

void CZQScrollStrip::limitFling()
{
    if (m_mode == SCROLLWND_HORIZONTAL) {
        // A list 400 wide caps the speed at 20, so -35 becomes -20; a vertical speed is not
        // capped.
        const float limit = std::sqrt(getContentSize().width);
        if (std::fabs(m_velocity.x) > limit)
            m_velocity.x = m_velocity.x < 0 ? -limit : limit;
    } else {
        m_velocity.x = 0;
    }
}

engine::Point CZQScrollStrip::getSlidedir(engine::Point delta)
{
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    bool damped = false;
    if (m_mode == SCROLLWND_HORIZONTAL) {
        if (delta.x > 0) {
            m_slideDir = SCROLLWND_DIR_RIGHT;
            // With the strip at x 25, a step of 8 would reach 33, past 30, and is cut to 2.
            if (at.x + delta.x > kEdgePull) {
                delta.x /= 4;
                damped = true;
            }
        } else if (delta.x < 0) {
            m_slideDir = SCROLLWND_DIR_LEFT;
            if (strip.width >= list.width && at.x + strip.width + delta.x < list.width - kEdgePull) {
                delta.x /= 4;
                damped = true;
            }
        }
    } else {
        if (delta.y > 0) {
            m_slideDir = SCROLLWND_DIR_UP;
            if (strip.height >= list.height && at.y - strip.height + delta.y > kEdgePull) {
                delta.y /= 4;
                damped = true;
            }
        } else if (delta.y < 0) {
            m_slideDir = SCROLLWND_DIR_DOWN;
            if (at.y + delta.y < list.height - kEdgePull) {
                delta.y /= 4;
                damped = true;
            }
        }
    }
    // The step may still have a cross-axis part here, as dragTo clears that after this call.
    if (!damped)
        recycle(delta);
    return delta;
}

engine::Point CZQScrollStrip::overBounds() const
{
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    // These bounds are much looser than the edges the spring returns to: a list 400 wide with a
    // strip of 1000 at scale 1 allows x from -1200 to 200.
    const engine::Point maxP{list.width * 0.5f, list.height * 0.5f};
    const engine::Point minP{-strip.width * m_moveWnd->getScaleX() - list.width * 0.5f,
                             -strip.height * m_moveWnd->getScaleY() - list.height * 0.5f};
    const float x = m_moveWnd->getPositionX();
    const float bottom = m_moveWnd->boundingBox().minY();
    const float cx = std::fmin(std::fmax(x, minP.x), maxP.x);
    const float cy = std::fmin(std::fmax(bottom, minP.y), maxP.y);
    return {cx - x, cy - bottom};
}

bool CZQScrollStrip::glideStep()
{
    // The damped velocity is stored, so past the pull limit it drops to a quarter each frame and
    // the glide soon dies out.
    m_velocity = getSlidedir(m_velocity);
    m_moveWnd->setPosition(m_moveWnd->getPosition() + m_velocity);
    const engine::Point over = overBounds();
    m_velocity = (m_velocity - over) * kGlideDecay;
    // A bound reached shows as a non-zero hold-back.
    const bool atBound = over.x != 0 || over.y != 0;
    return (std::fabs(m_velocity.x) <= kGlideDecay && std::fabs(m_velocity.y) <= kGlideDecay) || atBound;
}

float CZQScrollStrip::springDistance() const
{
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    float d = 0;
    // A strip shorter than the list goes back to x 0. Otherwise a gap at the right is closed: list
    // 400, strip 1000 and x -630 put the right edge at 370, so d is 30 and x ends at -600.
    if (m_mode == SCROLLWND_HORIZONTAL) {
        if (m_slideDir == SCROLLWND_DIR_RIGHT) {
            if (at.x > 0)
                d = -at.x;
        } else if (m_slideDir == SCROLLWND_DIR_LEFT) {
            if (strip.width < list.width)
                d = -at.x;
            else if (at.x + strip.width < list.width)
                d = list.width - (at.x + strip.width);
        }
    } else {
        // In a column a positive d means down: list 300, strip 500 and y 540 moving up give 40,
        // and springTarget subtracts it to reach 500, where the bottom is at 0.
        if (m_slideDir == SCROLLWND_DIR_UP) {
            if (strip.height < list.height)
                d = at.y - list.height;
            else if (at.y - strip.height > 0)
                d = at.y - strip.height;
        } else if (m_slideDir == SCROLLWND_DIR_DOWN) {
            if (at.y < list.height)
                d = at.y - list.height;
        }
    }
    // A gap under one unit becomes 0 and counts as in place.
    return std::trunc(d);
}

engine::Point CZQScrollStrip::springTarget(float d) const
{
    const engine::Point at = m_moveWnd->getPosition();
    return m_mode == SCROLLWND_HORIZONTAL ? engine::Point{at.x + d, at.y} : engine::Point{at.x, at.y - d};
}
