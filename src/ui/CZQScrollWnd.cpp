#include "ui/CZQScrollWnd.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"

CZQScrollWnd::CZQScrollWnd()
{
    setWindType(WND_KIND_SCROLL);
}

CZQScrollWnd::~CZQScrollWnd()
{
    m_pages.clear();
}

bool CZQScrollWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    const int mode = info ? info->Scroll_Mode : 0;
    CZQBaseSpriteWnd::CreateWnd(parent, info);
    m_mode = mode == SCROLLWND_VERTICAL ? SCROLLWND_VERTICAL : SCROLLWND_HORIZONTAL;
    auto* strip = new CZQBaseSpriteWnd();
    auto* stripInfo = new stWndInfo();
    stripInfo->IsScroll = true;
    strip->CreateWnd(this, stripInfo);
    m_moveWnd = strip;
    return true;
}

bool CZQScrollWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    auto* info = new stWndInfo();
    info->FileName = file ? file : "";
    return CreateWnd(parent, info);
}

void CZQScrollWnd::AddPage(CZQBaseSpriteWnd* page)
{
    AddPage(page, static_cast<int>(m_pages.size()));
}

void CZQScrollWnd::AddPage(CZQBaseSpriteWnd* page, int position)
{
    if (!page || m_pages.contains(page))
        return;
    const int count = static_cast<int>(m_pages.size());
    position = position < 0 ? 0 : (position > count ? count : position);
    m_pages.insert(static_cast<std::size_t>(position), page);
    updatePage();
    if (position != 0 && m_moveWnd)
        m_moveWnd->setPosition(0, getContentSize().height);
}

void CZQScrollWnd::updatePage()
{
    if (!m_moveWnd)
        return;
    if (m_moveWnd->getChildrenCount() > 0) {
        m_moveWnd->removeAllChildrenWithCleanup(true);
        m_moveWnd->setContentSize({0, 0});
    }
    if (m_pages.empty())
        return;
    const engine::Size page = m_pages.at(0)->getContentSize();
    const float n = static_cast<float>(m_pages.size());
    engine::Size list = getContentSize();
    if (m_mode == SCROLLWND_HORIZONTAL) {
        list.height = page.height;
        m_moveWnd->setContentSize({page.width * n, page.height});
    } else {
        list.width = page.width;
        m_moveWnd->setContentSize({page.width, page.height * n});
    }
    setContentSize(list);
    m_moveWnd->setPosition(0, list.height);
    const float stripHeight = m_moveWnd->getContentSize().height;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CZQBaseSpriteWnd* p = m_pages.at(i);
        const float fi = static_cast<float>(i);
        if (m_mode == SCROLLWND_HORIZONTAL)
            p->setPosition(fi * p->getContentSize().width, list.height);
        else
            p->setPosition(0, stripHeight - fi * p->getContentSize().height);
        p->ChangParent(m_moveWnd, 0, -1);
    }
}

engine::Point CZQScrollWnd::toParent(const engine::Point& world) const
{
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

bool CZQScrollWnd::MessageProc(int message, const engine::Point& point)
{
    if (message == WND_MSG_BEGAN) {
        if (!m_moveWnd || m_moveWnd->getChildrenCount() == 0)
            return false;
        if (!IsTouch(point))
            return false;
        engine::logf("ScrollWnd_Begin WND_MSG_TYPE %d", message);
        m_began = true;
        TouchBegin(point);
        return true;
    }
    if (message == WND_MSG_ENDED) {
        if (!m_began)
            return false;
        engine::logf("ScrollWnd_End WND_MSG_TYPE %d", message);
        engine::logLine("ScrollWnd TOUCH_ENDED");
        TouchEnded(point);
        m_began = false;
        return true;
    }
    return false;
}

void CZQScrollWnd::TouchBegin(const engine::Point& point)
{
    if (m_state == SCROLLWND_SLIDING) {
        m_moveWnd->stopAllActions();
        fixItems();
    }
    ItemsWndMesageProc(WND_MSG_BEGAN, point);
    m_lastPoint = toParent(point);
    m_state = SCROLLWND_IDLE;
    m_velocity = {0, 0};
}

void CZQScrollWnd::TouchMove(const engine::Point& point)
{
    if (!m_began || !m_moveWnd)
        return;
    const engine::Point p = toParent(point);
    if (!boundingBox().containsPoint(p)) {
        if (m_state == SCROLLWND_SLIDING)
            fixItems();
        m_touched = false;
        return;
    }
    if (m_state == SCROLLWND_IDLE) {
        if (std::fabs(p.x - m_lastPoint.x) > kSlideX || std::fabs(p.y - m_lastPoint.y) > kSlideY) {
            m_state = SCROLLWND_SLIDING;
            engine::logLine("ScrollWnd ScrollWnd_State_Sliding");
            // A slide is no tap: a page control under the finger must not fire on a later end.
            for (CZQBaseSpriteWnd* page : m_pages)
                page->setIsBegan(false);
        }
        return;
    }
    engine::Point delta = getSlidedir(p - m_lastPoint);
    m_lastPoint = p;
    if (m_mode == SCROLLWND_HORIZONTAL)
        delta.y = 0;
    else
        delta.x = 0;
    m_moveWnd->setPosition(m_moveWnd->getPosition() + delta);
    m_velocity = delta - overBounds();
}

void CZQScrollWnd::TouchEnded(const engine::Point& point)
{
    if (m_state == SCROLLWND_IDLE) {
        ItemsWndMesageProc(WND_MSG_ENDED, point);
        m_touched = false;
        return;
    }
    if (m_mode == SCROLLWND_HORIZONTAL) {
        const float limit = std::sqrt(getContentSize().width);
        if (std::fabs(m_velocity.x) > limit)
            m_velocity.x = m_velocity.x < 0 ? -limit : limit;
    } else {
        m_velocity.x = 0;
    }
    schedule(engine::schedule_selector(&CZQScrollWnd::glide));
}

engine::Point CZQScrollWnd::getSlidedir(engine::Point delta)
{
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    if (m_mode == SCROLLWND_HORIZONTAL) {
        if (delta.x > 0) {
            m_slideDir = SCROLLWND_DIR_RIGHT;
            if (at.x + delta.x > kEdgePull)
                delta.x /= 4;
        } else if (delta.x < 0) {
            m_slideDir = SCROLLWND_DIR_LEFT;
            if (strip.width >= list.width && at.x + strip.width + delta.x < list.width - kEdgePull)
                delta.x /= 4;
        }
    } else {
        if (delta.y > 0) {
            m_slideDir = SCROLLWND_DIR_UP;
            if (strip.height >= list.height && at.y - strip.height + delta.y > kEdgePull)
                delta.y /= 4;
        } else if (delta.y < 0) {
            m_slideDir = SCROLLWND_DIR_DOWN;
            if (at.y + delta.y < list.height - kEdgePull)
                delta.y /= 4;
        }
    }
    return delta;
}

engine::Point CZQScrollWnd::overBounds() const
{
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Point maxP{list.width * 0.5f, list.height * 0.5f};
    const engine::Point minP{-strip.width * m_moveWnd->getScaleX() - list.width * 0.5f,
                             -strip.height * m_moveWnd->getScaleY() - list.height * 0.5f};
    const float x = m_moveWnd->getPositionX();
    const float bottom = m_moveWnd->boundingBox().minY();
    const float cx = std::fmin(std::fmax(x, minP.x), maxP.x);
    const float cy = std::fmin(std::fmax(bottom, minP.y), maxP.y);
    return {cx - x, cy - bottom};
}

void CZQScrollWnd::glide(float /*dt*/)
{
    m_velocity = getSlidedir(m_velocity);
    m_moveWnd->setPosition(m_moveWnd->getPosition() + m_velocity);
    const engine::Point over = overBounds();
    m_velocity = (m_velocity - over) * kGlideDecay;
    // A bound reached shows as a non-zero hold-back.
    const bool atBound = over.x != 0 || over.y != 0;
    if ((std::fabs(m_velocity.x) <= kGlideDecay && std::fabs(m_velocity.y) <= kGlideDecay) || atBound)
        fixItems();
}

void CZQScrollWnd::fixItems()
{
    unschedule(engine::schedule_selector(&CZQScrollWnd::glide));
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    float d = 0;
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
    d = std::trunc(d);
    if (d == 0) {
        m_state = SCROLLWND_IDLE;
        return;
    }
    const engine::Point to = m_mode == SCROLLWND_HORIZONTAL ? engine::Point{at.x + d, at.y} : engine::Point{at.x, at.y - d};
    m_moveWnd->runAction(engine::Sequence::create(engine::MoveTo::create(kSpringSeconds, to),
                                                  engine::CallFunc::create(this, engine::callfunc_selector(&CZQScrollWnd::EndMove))));
}

void CZQScrollWnd::EndMove()
{
    m_state = SCROLLWND_IDLE;
}

void CZQScrollWnd::ItemsWndMesageProc(int message, const engine::Point& point)
{
    if (!m_began)
        return;
    if (m_windInfo && !m_windInfo->IsEnable)
        return;
    // Every page is offered the message; none ends the walk.
    engine::RefArray<CZQBaseSpriteWnd> pages = m_pages;
    for (CZQBaseSpriteWnd* page : pages)
        if (page->getTag() != 0 && page->isVisible() && page->getIsEnable())
            page->MessageProc(message, point);
}

CZQBaseSpriteWnd* CZQScrollWnd::WndAtIndex(int index)
{
    if (index == 0)
        return nullptr;
    for (CZQBaseSpriteWnd* page : m_pages) {
        if (page->getIndex() == index)
            return page;
        const uint8_t kind = page->getWindType();
        if (kind != WND_KIND_BASE && kind != WND_KIND_SCROLLITEM)
            if (CZQBaseSpriteWnd* found = page->WndAtIndex(index))
                return found;
    }
    return nullptr;
}

void CZQScrollWnd::visit(engine::Renderer& renderer, const engine::VisitState& parent)
{
    if (!isVisible())
        return;
    const engine::Point p = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float s = getScale();
    const engine::Size screen = engine::Director::instance().getWinSize();
    const engine::Size list = getContentSize();
    engine::Rect clip = m_mode == SCROLLWND_HORIZONTAL
                            ? engine::Rect{{s * p.x, 0}, {s * list.width, screen.height}}
                            : engine::Rect{{0, s * (p.y - list.height)}, {screen.width, s * list.height}};
    m_scrollX = static_cast<int>(clip.origin.x);
    m_scrollY = static_cast<int>(clip.origin.y);
    m_scrollW = static_cast<int>(clip.size.width);
    m_scrollH = static_cast<int>(clip.size.height);
    renderer.pushClip(clip);
    CZQBaseSpriteWnd::visit(renderer, parent);
    renderer.popClip();
}

void CZQScrollWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%sscissor=(%d,%d,%d,%d)", out.empty() ? "" : " ", m_scrollX, m_scrollY, m_scrollW,
                  m_scrollH);
    out += buf;
}
