/*
 * Shows pages on the strip, routes touches to them and clips drawing to the list. A touch that
 * hardly moves reaches the pages as begin and end; one that moves far enough slides the strip, and
 * its release schedules glide, which runs until fixItems stops it and springs the strip back if
 * needed. The state stays sliding through glide and spring, so a new touch can tell that it must
 * halt them first.
 */
#include "ui/CZQScrollWnd.h"

#include <cstdio>

#include "data/CellConvert.h"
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

void CZQScrollWnd::AddPage(CZQBaseSpriteWnd* page)
{
    AddPage(page, static_cast<int>(m_pages.size()));
}

void CZQScrollWnd::AddPage(CZQBaseSpriteWnd* page, int position)
{
    if (!page || m_pages.contains(page))
        return;
    position = clampPosition(position, static_cast<int>(m_pages.size()));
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
    // The first page's size stands for all, so the layout fits pages of equal size. Three pages
    // 200 by 100 in a column make a strip 200 by 300 with their tops at 300, 200 and 100.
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

bool CZQScrollWnd::MessageProc(int message, const engine::Point& point)
{
    if (message == WND_MSG_BEGAN) {
        if (!m_moveWnd || m_moveWnd->getChildrenCount() == 0)
            return false;
        if (!IsTouch(point))
            return false;
        engine::logf("ScrollWnd_Begin WND_MSG_TYPE %d", message);
        // Set before TouchBegin, because ItemsWndMesageProc passes nothing on while it is false;
        // the end case clears it after TouchEnded for the same reason.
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
        // Stopping the actions drops a running spring along with its EndMove; fixItems then ends
        // the glide and starts a new spring if the strip is still out of place.
        m_moveWnd->stopAllActions();
        fixItems();
    }
    ItemsWndMesageProc(WND_MSG_BEGAN, point);
    restartTouch(point);
}

void CZQScrollWnd::TouchMove(const engine::Point& point)
{
    if (!m_began || !m_moveWnd)
        return;
    const engine::Point p = toParent(point);
    // The box is in the parent's space, as is p. Leaving it during a slide goes straight to the
    // spring-back.
    if (!boundingBox().containsPoint(p)) {
        if (m_state == SCROLLWND_SLIDING)
            fixItems();
        m_touched = false;
        return;
    }
    if (m_state == SCROLLWND_IDLE) {
        if (startSlideIfPast(p, m_pages))
            engine::logLine("ScrollWnd ScrollWnd_State_Sliding");
        return;
    }
    dragTo(p);
}

void CZQScrollWnd::TouchEnded(const engine::Point& point)
{
    if (m_state == SCROLLWND_IDLE) {
        // The pages get the end when no slide has begun, so a drag does not count as a tap on
        // them.
        ItemsWndMesageProc(WND_MSG_ENDED, point);
        m_touched = false;
        return;
    }
    limitFling();
    schedule(engine::schedule_selector(&CZQScrollWnd::glide));
}

void CZQScrollWnd::glide(float /*dt*/)
{
    if (glideStep())
        fixItems();
}

void CZQScrollWnd::fixItems()
{
    unschedule(engine::schedule_selector(&CZQScrollWnd::glide));
    const float d = springDistance();
    // When there is a distance to cover, the state stays sliding until EndMove runs at the end of
    // the sequence.
    if (d == 0) {
        m_state = SCROLLWND_IDLE;
        return;
    }
    m_moveWnd->runAction(engine::Sequence::create(engine::MoveTo::create(kSpringSeconds, springTarget(d)),
                                                  engine::CallFunc::create(this, engine::callfunc_selector(&CZQScrollWnd::EndMove))));
}

void CZQScrollWnd::ItemsWndMesageProc(int message, const engine::Point& point)
{
    if (!m_began)
        return;
    if (m_windInfo && !m_windInfo->IsEnable)
        return;
    // Every page is offered the message; none ends the walk.
    engine::RefArray<CZQBaseSpriteWnd> pages = m_pages;
    // The walk uses a copy, so a handler that adds pages does not disturb it. Pages that are
    // hidden, disabled or have tag 0 are passed over.
    for (CZQBaseSpriteWnd* page : pages)
        if (page->getTag() != 0 && page->isVisible() && page->getIsEnable())
            page->MessageProc(message, point);
}

CZQBaseSpriteWnd* CZQScrollWnd::WndAtIndex(int index)
{
    if (index == 0)
        return nullptr;
    for (CZQBaseSpriteWnd* page : m_pages) {
        // A page's own index is tried before its inner windows, and those before the next page.
        // Pages of the base and scroll-item kinds are not searched inside.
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
    // The clip holds the scroll axis to the list and spans the screen on the other. As y is the
    // top edge, a column at world y 400, 300 high at scale 1, is clipped from 100 to 400.
    engine::Rect clip = m_mode == SCROLLWND_HORIZONTAL
                            ? engine::Rect{{s * p.x, 0}, {s * list.width, screen.height}}
                            : engine::Rect{{0, s * (p.y - list.height)}, {screen.width, s * list.height}};
    m_scrollX = clampTo<int>(clip.origin.x);
    m_scrollY = clampTo<int>(clip.origin.y);
    m_scrollW = clampTo<int>(clip.size.width);
    m_scrollH = clampTo<int>(clip.size.height);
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
