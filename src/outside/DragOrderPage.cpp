/*
 * Fills a page of up to five product buttons and turns a finger drag on one of them into a single
 * order. initIcons has to run once the layout is read, because fillPage and resetDrag put buttons
 * back at the places it stores. A derived class fills the page and calls startDrag; dragMove then
 * moves the button by the finger's steps until the offset passes the limit, calls fire, or drops
 * the drag when the finger leaves the order window. Drag index 0 means no drag, and moves are then
 * ignored.
 */
#include "outside/DragOrderPage.h"

#include <cmath>

#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

constexpr float kPictureScale = 1.2f;

void setPartText(CZQBaseSpriteWnd* button, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(button ? button->WndAtName(name) : nullptr))
        l->setString(text.c_str());
}

} // namespace

DragOrderPage::DragOrderPage(float followLimit, bool limitFollows)
    : m_followLimit(followLimit), m_limitFollows(limitFollows)
{
}

bool DragOrderPage::covers(const engine::Node* window, const engine::Point& point)
{
    if (!window)
        return false;
    const engine::Point local = window->convertToNodeSpace(point);
    const engine::Size size = window->getContentSize();
    // The edges count as inside, so a point exactly at the full width or height is still covered.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Rounds up: 11 products give (11 + 4) / 5 = 3 pages, and an empty list gives 0.
int DragOrderPage::pageCount(int n) { return n > 0 ? (n + kPerPage - 1) / kPerPage : 0; }

CZQBaseSpriteWnd* DragOrderPage::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

CZQBaseSpriteWnd* DragOrderPage::button(int k) const
{
    for (CZQBaseSpriteWnd* w : childWindows())
        if (w->getWindType() == WND_KIND_BUTTON && w->getIndex() == k)
            return w;
    return nullptr;
}

void DragOrderPage::initIcons()
{
    for (int k = kFirstButton; k <= kLastButton; ++k)
        if (CZQBaseSpriteWnd* b = button(k))
            m_places[static_cast<std::size_t>(k - 1)] = b->getPosition();
}

void DragOrderPage::placeButton(int k)
{
    if (k >= kFirstButton && k <= kLastButton)
        if (CZQBaseSpriteWnd* b = button(k))
            b->setPosition(m_places[static_cast<std::size_t>(k - 1)]);
}

ObjData* DragOrderPage::shownProduct(int k) const
{
    // Index 0 (no drag) and other out-of-range values give null, as does a slot past the end of
    // the list.
    return k >= kFirstButton && k <= kLastButton ? m_shown[static_cast<std::size_t>(k - 1)].get() : nullptr;
}

void DragOrderPage::fillPage(const engine::RefArray<ObjData>& products, int page)
{
    const int n = static_cast<int>(products.size());
    const int pages = pageCount(n);
    // One page has nowhere else to go: the button would only redraw it.
    setShown(kNextPage, pages > 1);
    // This makes next-page wrap: with 3 pages, page 3 becomes 0. An empty list has 0 pages and
    // also lands here.
    if (page < 0 || page >= pages)
        page = 0;
    m_page = static_cast<uint8_t>(page);
    const int level = playersvc::playerLevel();
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    for (int k = kFirstButton; k <= kLastButton; ++k) {
        // Button 3 on page 1 shows list entry 3 - 1 + 5 = 7.
        const int at = k - 1 + kPerPage * page;
        ObjData* product = at < n ? products[static_cast<std::size_t>(at)] : nullptr;
        // Set before the button check and cleared for empty slots, so no product of the previous
        // page remains.
        m_shown[static_cast<std::size_t>(k - 1)].reset(product);
        CZQBaseSpriteWnd* b = button(k);
        if (!b)
            continue;
        if (!product) {
            b->setVisible(false);
            continue;
        }
        b->setVisible(true);
        placeButton(k);
        if (CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
            if (!file.empty())
                b->setWndImage(file.c_str(), product->getSpriteframe(), true);
        }
        b->setScale(kPictureScale);
        setPartText(b, "num_endu", std::to_string(tables->getNeedRibbonAtOrderTime(product->getBuildTime())));
        const bool locked = product->getReqLevel() > level;
        b->setGray(locked, true);
        showUnlockedParts(b, !locked);
        if (!locked)
            setPartText(b, "num", std::to_string(storage ? storage->getStorage_Obj_Count(product) : 0));
    }
}

void DragOrderPage::startDrag(int k, const engine::Point& point)
{
    // Must come before the new index is stored, since it uses the old one to send that button
    // home.
    resetDrag();
    m_dragIndex = k;
    m_last = point;
}

void DragOrderPage::resetDrag()
{
    placeButton(m_dragIndex);
    m_dragIndex = 0;
    m_fired = false;
    m_offset = {};
}

bool DragOrderPage::follows(const engine::Point& offset) const
{
    const float x = std::fabs(offset.x), y = std::fabs(offset.y);
    // Each axis is tested alone, not the distance: with a limit of 40, an offset of (39, 39) still
    // follows.
    return m_limitFollows ? x <= m_followLimit && y <= m_followLimit : x < m_followLimit && y < m_followLimit;
}

void DragOrderPage::dragMove(const engine::Point& point)
{
    if (m_dragIndex == 0)
        return;
    const engine::Node* window = orderWindow();
    if (!window)
        return;
    const engine::Point delta{point.x - m_last.x, point.y - m_last.y};
    m_last = point;
    m_offset = {m_offset.x + delta.x, m_offset.y + delta.y};
    const bool inside = covers(window, point);
    if (inside && follows(m_offset)) {
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(b->getPositionX() + delta.x, b->getPositionY() + delta.y);
        return;
    }
    // Takes the refused step back out, so the offset matches how far the button really moved. With
    // a limit of 40, offset 38 plus a step of 5 is refused and returns to 38.
    m_offset = {m_offset.x - delta.x, m_offset.y - delta.y};
    if (!inside) {
        resetDrag();
        return;
    }
    if (m_fired)
        return;
    // Set before the call, so a move handled during fire cannot order again; resetDrag clears it.
    m_fired = true;
    fire(m_dragIndex);
}
