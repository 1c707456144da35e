/*
 * Scrolls a long list by giving a few row windows new items as the strip beneath them moves.
 * AddPage supplies the template row and settotalItemCount the number of items; updateScrollWnd
 * needs both before it can copy and lay out rows. Touches run from MessageProc and TouchMove
 * through drag and glide to fixItems, while MoveToPage animates the strip, with jumpStep following
 * it until EndMovePage. Rows are rebound singly by recycle or as a group by rebindToView. The
 * shared m_state tells rest from motion, and m_busy marks a jump for the touch, bounds and
 * indicator code.
 */
#include "ui/CZQScrollWnd_Optimization.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd.h"
#include "world/WorldApi.h"

namespace {

constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;
// Dots made in code for the page indicator carry tags above the window range.
constexpr int kDotTagBase = WND_TAG_NOT_WINDOW + 1;

// Cuts towards zero: -0.9 gives 0, not -1. rebindToView uses std::floor where that difference
// matters.
int trunc(float v) { return static_cast<int>(v); }

// Rows a view takes, plus a margin of two. A row of no size counts as none in view: the
// quotient would be infinite, and no int holds that.
int rowsWithMargin(float view, float row)
{
    if (row == 0)
        return 2;
    const float q = view / row + 2;
    // Written as a negation so that a NaN quotient also ends up here, not in the cast below.
    if (!(q > 0))
        return 0;
    // As a float the int maximum rounds up to 2147483648, so the test must be strictly less for
    // the cast to fit.
    return q < static_cast<float>(std::numeric_limits<int>::max()) ? trunc(q) : std::numeric_limits<int>::max();
}

} // namespace

CZQScrollWnd_Optimization::CZQScrollWnd_Optimization()
{
    setWindType(WND_KIND_SCROLL_OPT);
}

CZQScrollWnd_Optimization::~CZQScrollWnd_Optimization()
{
    m_slots.clear();
    m_template.reset();
}

void CZQScrollWnd_Optimization::AddPage(CZQBaseSpriteWnd* page)
{
    AddPage(page, static_cast<int>(m_slots.size()));
}

// The page becomes both the template and slot 0, so the row that sizes are read from is also one
// that scrolls. A later page is refused even at position 0, because the template is already set.
void CZQScrollWnd_Optimization::AddPage(CZQBaseSpriteWnd* page, int position)
{
    position = clampPosition(position, static_cast<int>(m_slots.size()));
    if (!page || position != 0 || m_template)
        return;
    m_slots.insert(0, page);
    m_template.reset(page);
}

// Gives 0 until there is a template; rowsPerView and rebindToView treat that as nothing to divide
// by.
float CZQScrollWnd_Optimization::rowSize() const
{
    if (!m_template)
        return 0;
    const engine::Size s = m_template->getContentSize();
    return m_mode == SCROLLWND_MODE_HORIZONTAL ? s.width : s.height;
}

float CZQScrollWnd_Optimization::viewSize() const
{
    const engine::Size s = getContentSize();
    return m_mode == SCROLLWND_MODE_HORIZONTAL ? s.width : s.height;
}

// A view of 250 with rows of 100 gives 2. The page limits in clampPage and getCurrentPageNum are
// the item count less this number.
int CZQScrollWnd_Optimization::rowsPerView() const
{
    const float row = rowSize();
    return row > 0 ? trunc(viewSize() / row) : 0;
}

// A slot that is not a CZQScrollItemWnd has no item to be told about, so it is merely made
// visible.
void CZQScrollWnd_Optimization::bindSlot(CZQBaseSpriteWnd* slot, int item)
{
    if (auto* row = dynamic_cast<CZQScrollItemWnd*>(slot)) {
        row->setOwnerList(this);
        row->setItemWnd(item);
    } else if (!slot->isVisible()) {
        slot->setVisible(true);
    }
}

// Sizes the strip for the item count, ends any running jump, then places and binds one slot after
// another from the chosen first item. Existing slots are reused and copies are made just for the
// shortfall. Without a template or strip it does nothing.
void CZQScrollWnd_Optimization::updateScrollWnd(bool reset, int first)
{
    if (!m_template || !m_moveWnd)
        return;
    const int count = static_cast<int>(m_totalItemCount);
    int bound = 0;
    if (count == 0) {
        // Rows leave the strip but stay listed in m_slots, so the next rebuild with items finds
        // them there and attaches them again.
        if (m_moveWnd->getChildrenCount() > 0) {
            m_moveWnd->removeAllChildrenWithCleanup(true);
            m_moveWnd->setContentSize({0, 0});
        }
        if (m_template->isVisible())
            m_template->setVisible(false);
    } else {
        setVisible(true);
        const engine::Size row = m_template->getContentSize();
        engine::Size list = getContentSize();
        // Across the scrolling axis the list takes the size of a row; along it the strip gets the
        // length of the whole item count.
        if (m_mode == SCROLLWND_MODE_HORIZONTAL) {
            list.height = row.height;
            m_moveWnd->setContentSize({static_cast<float>(count) * row.width, row.height});
        } else {
            list.width = row.width;
            m_moveWnd->setContentSize({row.width, static_cast<float>(count) * row.height});
        }
        setContentSize(list);
        // A strip at exactly (0, 0) counts as not yet placed, so it is treated like a reset. Item
        // 0 is in view when the strip's y equals the list height.
        if (m_moveWnd->getPosition() == engine::Point{0, 0} || reset) {
            m_moveWnd->setPosition(0, list.height);
            reset = true;
        }
        // Rows are laid out again from the item that is first in view now.
        const int firstVisible = reset ? 0 : getCurrentPageNum();
        m_moveWnd->stopAllActions();
        // The flag keeps EndMovePage from rebinding rows, since the loop below lays them out
        // itself. EndMovePage still stops the jump's steps and runs the stored jump call-back.
        m_updating = true;
        EndMovePage();
        m_updating = false;

        const float rowAxis = rowSize();
        int slotCount = 0;
        if (m_mode == SCROLLWND_MODE_HORIZONTAL) {
            slotCount = rowsWithMargin(list.width, row.width);
        } else {
            slotCount = rowsWithMargin(list.height, row.height);
            // A partly shown row needs one slot more. For a view of 250 and rows of 100,
            // rowsWithMargin gives 4 and this makes it 5. The zero test guards the remainder
            // against rows less than one unit high.
            if (trunc(row.height) != 0 && trunc(list.height) % trunc(row.height) != 0)
                ++slotCount;
        }
        int start = 0;
        // Holds the start so that the last view is still filled. With 20 items, a view of 250 and
        // rows of 100, three rows are in view and the start is at most 17: asking for 18 gives 17,
        // asking for 5 gives 5. A list shorter than the view starts at 0.
        if (first >= 1) {
            int inView = rowsPerView();
            if (trunc(rowAxis) != 0 && trunc(viewSize()) % trunc(rowAxis) != 0)
                ++inView;
            start = count - inView;
            if (start < 0)
                start = 0;
            if (first <= start)
                start = first;
        }
        CZQBaseSpriteWnd* factory = getBaseParentWnd();
        // Slots are created up to the smaller of the item count and the slot count. If a copy
        // fails, the loop ends and the list goes on with the rows it has.
        for (int i = 0; i < count && i < slotCount; ++i) {
            CZQBaseSpriteWnd* slot = static_cast<std::size_t>(i) < m_slots.size() ? m_slots.at(static_cast<std::size_t>(i)) : nullptr;
            if (!slot) {
                engine::logf("CZQScrollWnd_Optimization::updateScrollWnd    pBaseParentWnd %d, %d",
                             factory ? factory->getIndex() : 0, factory ? factory->getType() : 0);
                slot = CopyWnd(factory ? factory : this, m_moveWnd, m_template.get());
                if (!slot)
                    break;
                m_slots.push_back(slot);
            }
            // Needed for reused slots too: an empty rebuild has taken them off the strip.
            slot->ChangParent(m_moveWnd, 0, -1);

            int item = i;
            if (!reset) {
                item = firstVisible + i;
                if (first >= 1) {
                    item = i + start;
                    if (item < 1)
                        item = 0;
                    if (item > count)
                        item = start;
                }
            }
            // The strip is moved once, for the first row; the other rows are placed relative to
            // the strip and need no move.
            if (i == 0)
                fnMoveToPageNow(item);
            const float at = static_cast<float>(item);
            if (m_mode == SCROLLWND_MODE_HORIZONTAL)
                slot->setPosition(at * row.width * slot->getScaleX(), list.height);
            else
                slot->setPosition(0, m_moveWnd->getContentSize().height - at * row.height * slot->getScaleY());
            if (auto* rowWnd = dynamic_cast<CZQScrollItemWnd*>(slot))
                rowWnd->setOwnerList(this);
            // Hidden first, so a slot whose item lies past the end of the list stays out of sight.
            slot->setVisible(false);
            if (item < count) {
                slot->setVisible(true);
                bindSlot(slot, item);
                ++bound;
            }
        }
    }
    const std::size_t inStrip = m_moveWnd->getChildrenCount();
    // Slots that got no item in this rebuild are hidden and their timers stopped, so that they do
    // no work out of sight.
    for (std::size_t j = static_cast<std::size_t>(bound); j < inStrip && j < m_slots.size(); ++j) {
        m_slots.at(j)->setVisible(false);
        m_slots.at(j)->unscheduleAllSelectors();
    }
    refreshIndicator();
    engine::logf("CZQScrollWnd_Optimization::updateScrollWnd    pageNum = %d", count);
}

// The template and the slots are kept, so a new count followed by updateScrollWnd fills the list
// again.
void CZQScrollWnd_Optimization::deleteAll()
{
    m_totalItemCount = 0;
    updateScrollWnd(true, 0);
}

int CZQScrollWnd_Optimization::clampPage(int page) const
{
    // Compared unsigned, so a list whose items fit (negative limit) clamps nothing.
    const int limit = static_cast<int>(m_totalItemCount) - rowsPerView();
    // With 20 items and 2 rows per view the limit is 18, so page 25 becomes 18. With 2 items and 3
    // rows the limit is -1, which as unsigned is the largest value, so page 1 passes unchanged.
    if (static_cast<unsigned>(page) > static_cast<unsigned>(limit))
        page = limit;
    return page < 0 ? 0 : page;
}

// Whole-unit strip position that puts the item at the start of the view; the other axis keeps its
// value. Vertically, page 3 with rows of 100 and a view of 250 gives y = 300 + 250 = 550.
engine::Point CZQScrollWnd_Optimization::jumpTarget(int page) const
{
    const float offset = static_cast<float>(trunc(static_cast<float>(page) * rowSize()));
    const engine::Point at = m_moveWnd->getPosition();
    if (m_mode == SCROLLWND_MODE_HORIZONTAL)
        return {-offset, at.y};
    return {at.x, static_cast<float>(trunc(offset + getContentSize().height))};
}

// Also records the strip's present position in m_lastPoint, from which jumpStep measures its first
// movement, and the slide direction. Just the end being moved towards is checked. With a strip of
// 2000, a view of 250 and rows of 100, page 18 asks for y 2050 and is held at 2000, where the
// strip's end meets the bottom of the view. A strip shorter than the view stays at its start.
engine::Point CZQScrollWnd_Optimization::boundJump(engine::Point target)
{
    const engine::Point at = m_moveWnd->getPosition();
    const engine::Point d = target - at;
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    m_lastPoint = at;
    if (m_mode == SCROLLWND_MODE_HORIZONTAL) {
        if (d.x > 0) {
            m_slideDir = SCROLLWND_DIR_RIGHT;
            if (target.x > 0)
                target.x = 0;
        } else if (d.x < 0) {
            m_slideDir = SCROLLWND_DIR_LEFT;
            if (strip.width < list.width)
                target.x = 0;
            else if (!m_busy && target.x + strip.width < list.width)
                target.x = list.width - strip.width;
        }
    } else {
        if (d.y > 0) {
            m_slideDir = SCROLLWND_DIR_UP;
            if (strip.height < list.height)
                target.y = list.height;
            else if (target.y - strip.height > 0)
                target.y = strip.height;
        } else if (d.y < 0) {
            m_slideDir = SCROLLWND_DIR_DOWN;
            if (!m_busy && target.y < list.height)
                target.y = list.height;
        }
    }
    return target;
}

// Moves without animation and leaves rows and call-backs alone; updateScrollWnd places the rows
// after calling it.
void CZQScrollWnd_Optimization::fnMoveToPageNow(int page)
{
    page = clampPage(page);
    const engine::Point target = jumpTarget(page);
    if (target == m_moveWnd->getPosition()) {
        m_lastPoint = {0, 0};
        m_state = SCROLLWND_IDLE;
        return;
    }
    m_moveWnd->setPosition(boundJump(target));
}

void CZQScrollWnd_Optimization::MoveToPage(int page, bool relative, engine::Ref* target, engine::SEL_CallFunc function,
                                           bool immediate)
{
    if (!m_template || !m_moveWnd)
        return;
    // Lays the rows out ten items before the target, so the animation covers a short stretch: for
    // page 100 the strip is first set to item 90. The test looks at the target's number, not at
    // the distance. The rebuild also moves the strip, so the duration and the target below must be
    // worked out after it.
    if (page > kLongJump)
        updateScrollWnd(false, page - 10);
    page = clampPage(page);

    const float span = static_cast<float>(static_cast<int>(m_totalItemCount) - rowsPerView());
    float duration = 0.5f;
    if (immediate) {
        duration = 0;
    } else if (span > 0) {
        // A relative jump is timed by its distance, at three seconds for the whole span: with a
        // span of 18, going from 3 to 9 takes 3 * 6 / 18 = 1 second. Targets below 50 are capped
        // at 1.5 seconds.
        if (relative) {
            duration = 3.0f * static_cast<float>(std::abs(page - getCurrentPageNum())) / span;
            if (page < 50 && duration > 1.5f)
                duration = 1.5f;
            if (duration == 0 || page == 0)
                duration = 0.5f;
        } else {
            // Timed by the target's number, wherever the strip stands now: page 9 of a span of 18
            // takes 1.5 seconds.
            duration = 3.0f * static_cast<float>(page) / span;
            if (page == 0 || !(duration > 0))
                duration = 0.5f;
        }
    }

    const engine::Point to = jumpTarget(page);
    // Already there, so no action is started and the call-back is made before this method returns.
    // It goes through a local copy; the stored m_jumpCallback is not touched.
    if (to == m_moveWnd->getPosition()) {
        m_lastPoint = {0, 0};
        m_state = SCROLLWND_IDLE;
        Callback now{target, function};
        now.call();
        return;
    }
    const engine::Point bounded = boundJump(to);
    m_jumpCallback = Callback{target, function};
    engine::logLine("MoveToPage_schedule");
    // Drops an earlier move together with its closing EndMovePage, so two moves never pull at the
    // strip at once.
    m_moveWnd->stopAllActions();
    m_moveWnd->runAction(engine::Sequence::create(
        engine::MoveTo::create(duration, bounded),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQScrollWnd_Optimization::EndMovePage))));
    // m_busy is set by the first jumpStep, not here, so isJumping still reports the earlier value
    // until that step has run.
    schedule(engine::schedule_selector(&CZQScrollWnd_Optimization::jumpStep));
}

// Runs while the strip's MoveTo action is moving it. Sliding and busy together make beginTouch
// refuse new touches.
void CZQScrollWnd_Optimization::jumpStep(float /*dt*/)
{
    m_state = SCROLLWND_SLIDING;
    const engine::Point at = m_moveWnd->getPosition();
    // The move has already happened this frame: judge the rows from where the strip stood.
    m_moveWnd->setPosition(m_lastPoint);
    getSlidedir(at - m_lastPoint);
    // The real position must be back before rebindToView, which works out the items in view from
    // it.
    m_moveWnd->setPosition(at);
    m_lastPoint = at;
    m_busy = true;
    // One row per step cannot keep up with a fast jump.
    rebindToView();
}

// Reached at the end of a jump's move and from updateScrollWnd. The indicator is refreshed before
// m_busy is cleared, because refreshIndicatorNow does nothing without that flag. The flag is
// cleared before the call-back, which may therefore start a new jump.
void CZQScrollWnd_Optimization::EndMovePage()
{
    engine::logLine("EndMovePage");
    unschedule(engine::schedule_selector(&CZQScrollWnd_Optimization::jumpStep));
    m_state = SCROLLWND_IDLE;
    if (!m_updating)
        rebindToView();
    refreshIndicatorNow();
    m_busy = false;
    // The stored call-back stays until the next jump replaces it.
    Callback keep = m_jumpCallback;
    // The copy is what gets called, since the call-back may itself call MoveToPage and overwrite
    // m_jumpCallback.
    keep.call();
}

// Works out which items belong in view, leaves rows that already show one of them in place, and
// uses the remaining rows to fill the gaps. With five slots on items 3 to 7 and the strip now at
// item 5, the rows of 5, 6 and 7 stay while those of 3 and 4 take items 8 and 9.
void CZQScrollWnd_Optimization::rebindToView()
{
    if (!m_template || m_slots.empty() || m_totalItemCount == 0)
        return;
    const engine::Size row = m_template->getContentSize();
    const float rowAxis = rowSize();
    if (rowAxis <= 0)
        return;
    const engine::Point at = m_moveWnd->getPosition();
    const float offset = m_mode == SCROLLWND_MODE_HORIZONTAL ? -at.x : at.y - getContentSize().height;
    const int count = static_cast<int>(m_totalItemCount);
    // Floor, then clamp: pulled 30 before the start with rows of 100, the quotient of -0.3 becomes
    // -1 and then 0.
    int first = static_cast<int>(std::floor(offset / rowAxis));
    first = first < 0 ? 0 : (first > count - 1 ? count - 1 : first);
    // One past the last item. As first is at most count - 1 and there is at least one slot, the
    // range is never empty.
    const int last = std::min(count, first + static_cast<int>(m_slots.size()));
    auto placeOf = [&](int item) {
        const float f = static_cast<float>(item);
        return m_mode == SCROLLWND_MODE_HORIZONTAL ? engine::Point{f * row.width, getContentSize().height}
                                                   : engine::Point{0, m_moveWnd->getContentSize().height - f * row.height};
    };
    auto rowOf = [](CZQBaseSpriteWnd* s) { return dynamic_cast<CZQScrollItemWnd*>(s); };
    std::vector<bool> covered(static_cast<std::size_t>(last - first), false);
    std::vector<CZQBaseSpriteWnd*> free;
    for (CZQBaseSpriteWnd* s : m_slots) {
        CZQScrollItemWnd* r = rowOf(s);
        const int item = r ? r->getCurrentIndex() : -1;
        // The position is compared exactly, and a row standing elsewhere is simply placed and
        // bound again. A second row on an item that is already covered counts as free.
        if (r && s->isVisible() && item >= first && item < last && s->getPosition() == placeOf(item) &&
            !covered[static_cast<std::size_t>(item - first)])
            covered[static_cast<std::size_t>(item - first)] = true;
        else
            free.push_back(s);
    }
    std::size_t next = 0;
    // Near the end of the list there may be more free rows than gaps; the extra ones are left as
    // they are.
    for (int item = first; item < last && next < free.size(); ++item) {
        if (covered[static_cast<std::size_t>(item - first)])
            continue;
        CZQBaseSpriteWnd* s = free[next++];
        if (s->getParent() != m_moveWnd)
            s->ChangParent(m_moveWnd, 0, -1);
        s->setPosition(placeOf(item));
        if (!s->isVisible())
            s->setVisible(true);
        bindSlot(s, item);
    }
}

// An item stays current until its whole length has scrolled by: with a view of 250 and rows of
// 100, y 550 and y 640 both give 3. The result is held so that a full view follows it.
int CZQScrollWnd_Optimization::getCurrentPageNum() const
{
    if (!m_moveWnd || !m_template)
        return 0;
    const engine::Size row = m_template->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    int current = 0;
    if (m_mode == SCROLLWND_MODE_HORIZONTAL)
        current = row.width > 0 ? trunc(-at.x / row.width) : 0;
    else
        current = row.height > 0 ? trunc((at.y - getContentSize().height) / row.height) : 0;
    const int limit = static_cast<int>(m_totalItemCount) - rowsPerView();
    if (static_cast<unsigned>(limit) < static_cast<unsigned>(current))
        current = limit;
    return current < 0 ? 0 : current;
}

// A null target or function switches the call-back off, as Callback::call needs both. The target
// is a bare pointer, so it must be replaced before that object goes away.
void CZQScrollWnd_Optimization::fnSettingCBInfo(engine::Ref* target, engine::SEL_CallFunc function)
{
    m_endCallback = Callback{target, function};
}

// Expects the strip at its position before the move; `at` plus `delta` is where it is going. At
// most one row changes sides per call: the first one found outside the view goes next to the
// outermost row on the other side. Larger movements are left to rebindToView.
void CZQScrollWnd_Optimization::recycle(engine::Point delta)
{
    if (m_slots.empty() || !m_template)
        return;
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    const engine::Size row = m_template->getContentSize();
    const engine::Point at = m_moveWnd->getPosition();
    const int count = static_cast<int>(m_totalItemCount);
    const engine::Point slot0 = m_slots.at(0)->getPosition();
    float minX = slot0.x, maxX = slot0.x, minY = slot0.y, maxY = slot0.y;
    for (CZQBaseSpriteWnd* s : m_slots) {
        minX = std::fmin(minX, s->getPositionX());
        maxX = std::fmax(maxX, s->getPositionX());
        minY = std::fmin(minY, s->getPositionY());
        maxY = std::fmax(maxY, s->getPositionY());
    }
    auto rebind = [&](CZQBaseSpriteWnd* s, engine::Point to, int item) {
        s->setPosition(to);
        if (item < 0 || item >= count)
            return;
        if (!s->isVisible())
            s->setVisible(true);
        bindSlot(s, item);
    };

    if (m_mode == SCROLLWND_MODE_HORIZONTAL && row.width > 0) {
        if (delta.x > 0 && at.x + delta.x < 0) {
            // Right edge of the view in strip coordinates. A row starting beyond it goes before
            // the first row, unless a row already stands at the strip's start.
            const int edge = trunc(std::fabs(at.x + delta.x) + list.width);
            for (CZQBaseSpriteWnd* s : m_slots) {
                if (trunc(s->getPositionX()) > edge) {
                    const engine::Point to{minX - row.width, slot0.y};
                    if (minX > 0 && to.y > 0)
                        rebind(s, to, trunc(to.x / row.width));
                    return;
                }
            }
        } else if (delta.x < 0 && strip.width >= list.width && at.x + strip.width + delta.x > list.width) {
            // Left edge of the view in strip coordinates. A row that ends before it goes behind
            // the last one, as long as that place is still on the strip.
            const int v = trunc(-(at.x + delta.x));
            for (CZQBaseSpriteWnd* s : m_slots) {
                if (static_cast<float>(trunc(s->getPositionX())) + s->getContentSize().width < static_cast<float>(v)) {
                    const engine::Point to{maxX + row.width, slot0.y};
                    if (maxX != 0 && to.y > 0 && to.x < strip.width)
                        rebind(s, to, trunc(to.x / row.width));
                    return;
                }
            }
        }
    } else if (m_mode == SCROLLWND_MODE_VERTICAL && row.height > 0) {
        if (delta.y < 0 && at.y + delta.y > list.height) {
            // Bottom edge of the view in strip coordinates. Rows are placed by their top, so one
            // whose top lies below this edge is out of view and moves above the highest row.
            const int bottom = trunc(strip.height - (at.y + delta.y));
            for (CZQBaseSpriteWnd* s : m_slots) {
                if (trunc(s->getPositionY()) < bottom) {
                    const engine::Point to{slot0.x, maxY + row.height};
                    if (maxY != 0 && to.y <= strip.height)
                        rebind(s, to, count - trunc(to.y / row.height));
                    return;
                }
            }
        } else if (delta.y > 0 && at.y + delta.y > list.height) {
            // Top edge of the view in strip coordinates. With 20 rows of 100, a view of 250 and
            // the strip going to y 460, it is 2000 - 210 = 1790. The row at 2000 ends at 1900 and
            // is out; if the lowest row stands at 1600, it goes to 1500 and gets item 20 - 15 = 5.
            const int top = trunc(strip.height - (at.y + delta.y - list.height));
            for (CZQBaseSpriteWnd* s : m_slots) {
                if (static_cast<float>(trunc(s->getPositionY())) - s->getContentSize().height > static_cast<float>(top)) {
                    const engine::Point to{slot0.x, minY - row.height};
                    if (minY > 0 && to.y > 0)
                        rebind(s, to, count - trunc(to.y / row.height));
                    return;
                }
            }
        }
    }
}

bool CZQScrollWnd_Optimization::MessageProc(int message, const engine::Point& point)
{
    if (message == WND_MSG_BEGAN) {
        if (!IsTouch(point))
            return false;
        // A refused finger leaves the flag of the finger that holds the list.
        const bool took = beginTouch(point);
        if (took)
            m_began = true;
        return took;
    }
    if (message == WND_MSG_ENDED) {
        const bool began = m_began;
        // TouchEnded must run while m_began is still set, because ItemsWndMesageProc passes
        // nothing on without it. The touch lock is released even if TouchMove has already given up
        // the touch.
        if (began)
            TouchEnded(point);
        m_began = false;
        m_touchLock = false;
        return began;
    }
    return false;
}

void CZQScrollWnd_Optimization::TouchBegin(const engine::Point& point)
{
    if (beginTouch(point))
        m_began = true;
}

bool CZQScrollWnd_Optimization::beginTouch(const engine::Point& point)
{
    // One finger at a time, and none while a jump runs.
    if (m_touchLock || (m_state == SCROLLWND_SLIDING && m_busy))
        return false;
    m_touchLock = true;
    // A glide or spring-back is caught by the finger: its action is stopped, and fixItems ends the
    // glide and brings the strip back inside if it stands beyond an end.
    if (m_state == SCROLLWND_SLIDING) {
        m_moveWnd->stopAllActions();
        fixItems();
    }
    // Set before the rows are told, since ItemsWndMesageProc returns at once without it.
    m_began = true;
    ItemsWndMesageProc(WND_MSG_BEGAN, point);
    restartTouch(point);
    return true;
}

void CZQScrollWnd_Optimization::TouchMove(const engine::Point& point)
{
    if (!m_began || !m_moveWnd)
        return;
    worldApi().VAZPanZoomLayer.setInputLock(true);
    const engine::Size list = getContentSize();
    const engine::Size strip = m_moveWnd->getContentSize();
    // A strip no longer than the view cannot be dragged.
    const bool scrolls = m_mode == SCROLLWND_MODE_HORIZONTAL ? strip.width > list.width : strip.height > list.height;
    if (!scrolls)
        return;
    const engine::Point p = toParent(point);
    // The finger has left the list, so the drag ends as if it had been lifted. Clearing m_began
    // makes further moves count for nothing and keeps the later end message from reaching
    // TouchEnded.
    if (!boundingBox().containsPoint(p)) {
        if (m_state == SCROLLWND_SLIDING)
            fixItems();
        m_touched = false;
        m_began = false;
    } else if (m_state == SCROLLWND_IDLE) {
        startSlideIfPast(p, m_slots);
    } else {
        dragTo(p);
    }
    refreshIndicator();
}

void CZQScrollWnd_Optimization::TouchEnded(const engine::Point& point)
{
    // Still idle means the finger never started a slide, so the touch belongs to the rows as a
    // tap. Otherwise the strip glides on with the speed it has.
    if (m_state == SCROLLWND_IDLE) {
        ItemsWndMesageProc(WND_MSG_ENDED, point);
    } else if (m_busy) {
        fixItems();
    } else {
        limitFling();
        // The optimised list also caps a vertical fling.
        if (m_mode != SCROLLWND_MODE_HORIZONTAL)
            m_velocity.y = std::fmin(std::fmax(m_velocity.y, -kMaxVerticalFling), kMaxVerticalFling);
        schedule(engine::schedule_selector(&CZQScrollWnd_Optimization::glide));
    }
    m_touched = false;
}

void CZQScrollWnd_Optimization::glide(float /*dt*/)
{
    // fixItems unschedules this step, so it stops running once glideStep has returned true.
    if (glideStep()) {
        fixItems();
        refreshIndicator();
    }
}

void CZQScrollWnd_Optimization::fixItems()
{
    unschedule(engine::schedule_selector(&CZQScrollWnd_Optimization::glide));
    if (m_busy) {
        // During a jump: finish it at the nearest whole item instead.
        const engine::Size list = getContentSize();
        const engine::Size strip = m_moveWnd->getContentSize();
        const engine::Point at = m_moveWnd->getPosition();
        const int count = static_cast<int>(m_totalItemCount);
        int page = 0;
        const float rw = m_template ? m_template->getContentSize().width : 0;
        if (m_mode == SCROLLWND_MODE_HORIZONTAL && rw > 0) {
            if (m_slideDir == SCROLLWND_DIR_RIGHT)
                page = trunc(-at.x / rw);
            else if (m_slideDir == SCROLLWND_DIR_LEFT)
                page = trunc(static_cast<float>(count) - (at.x + strip.width - list.width) / rw);
        }
        if (page < 0)
            page = 0;
        if (page >= count)
            page = count - 1;
        MoveToPage(page, false, nullptr, nullptr, false);
        return;
    }
    // Zero means the strip is within its bounds and can rest where it is.
    const float d = springDistance();
    if (d == 0) {
        m_state = SCROLLWND_IDLE;
        return;
    }
    // The parts run in turn: the move back, EndMove, then the end call-back where there is one. A
    // touch that stops the spring drops the rest, but beginTouch then calls fixItems, which starts
    // it anew while the strip is still outside.
    engine::FiniteTimeAction* move = engine::MoveTo::create(kSpringSeconds, springTarget(d));
    engine::FiniteTimeAction* end = engine::CallFunc::create(this, engine::callfunc_selector(&CZQScrollWnd_Optimization::EndMove));
    if (d > 0) {
        // Sprung back from beyond the end: the feature may load more.
        m_moveWnd->runAction(engine::Sequence::create(move, end, engine::CallFunc::create([this] { m_endCallback.call(); })));
    } else {
        m_moveWnd->runAction(engine::Sequence::create(move, end));
    }
}

void CZQScrollWnd_Optimization::ItemsWndMesageProc(int message, const engine::Point& point)
{
    if (!m_began || !m_moveWnd)
        return;
    // Works on a copy that holds references, because a row's handler may rebuild the list and
    // change the strip's children during the loop.
    std::vector<engine::RefPtr<engine::Node>> rows(m_moveWnd->getChildren().begin(), m_moveWnd->getChildren().end());
    for (const auto& node : rows) {
        auto* row = dynamic_cast<CZQBaseSpriteWnd*>(node.get());
        if (row && row->getTag() != 0 && row->isVisible() && row->getIsEnable())
            row->MessageProc(message, point);
    }
}

CZQBaseSpriteWnd* CZQScrollWnd_Optimization::WndAtIndex(int index)
{
    if (index == 0)
        return nullptr;
    // Compares the window index, not the item index that rebindToView reads with getCurrentIndex.
    for (CZQBaseSpriteWnd* s : m_slots) {
        if (s->getIndex() == index)
            return s;
    }
    return nullptr;
}

// refreshIndicatorNow acts just while m_busy is set, so the flag is raised for the call and then
// put back, leaving a real jump's state unchanged.
void CZQScrollWnd_Optimization::refreshIndicator()
{
    const bool was = m_busy;
    m_busy = true;
    refreshIndicatorNow();
    m_busy = was;
}

void CZQScrollWnd_Optimization::refreshIndicatorNow()
{
    if (!isVisible() || !m_busy || !m_windInfo || m_windInfo->ConnectionIndex < 0)
        return;
    // Looked up when first needed and then kept; if the parent does not have the window yet, the
    // next refresh tries again.
    if (!m_indicator) {
        auto* parent = dynamic_cast<CZQBaseSpriteWnd*>(getParent());
        m_indicator = parent ? parent->WndAtIndex(m_windInfo->ConnectionIndex) : nullptr;
        if (!m_indicator)
            return;
    }
    const int count = static_cast<int>(m_totalItemCount);
    if (count == 0) {
        m_indicator->setVisible(false);
        return;
    }
    const engine::Size row = m_template ? m_template->getContentSize() : engine::Size{};
    const engine::Point at = m_moveWnd->getPosition();
    int current = 0;
    if (m_mode == SCROLLWND_MODE_HORIZONTAL)
        current = row.width > 0 ? trunc(-at.x / row.width) : 0;
    else
        current = row.height > 0 ? trunc((at.y - getContentSize().height) / row.height) : 0;
    // Pulled past an end, the number stays within the list, so a label reads 1 / 20 and not 0 /
    // 20.
    current = current < 0 ? 0 : (current > count - 1 ? count - 1 : current);

    if (m_indicator->getWindType() == WND_KIND_IMAGE) {
        CZQBaseSprite* own = m_indicator->getWndSprite();
        if (own) {
            const engine::Size ds = own->getContentSize();
            const int s = trunc(m_mode == SCROLLWND_MODE_HORIZONTAL ? ds.width : ds.height);
            const int step = 2 * s;
            std::vector<CZQBaseSprite*> dots;
            for (engine::Node* child : m_indicator->getChildren())
                if (auto* dot = dynamic_cast<CZQBaseSprite*>(child))
                    dots.push_back(dot);
            // Dots from earlier refreshes are found among the children and reused, so just the
            // missing ones are made. The break on a failed create is what ends the loop when no
            // dot can be had.
            while (static_cast<int>(dots.size()) < count) {
                CZQBaseSprite* dot = CZQBaseSprite::create(m_indicator->getSprFileName().c_str());
                if (!dot)
                    break;
                dot->setAnchorPoint(own->getAnchorPoint());
                dot->setPosition(own->getPosition());
                m_indicator->addChild(dot, 0, kDotTagBase + static_cast<int>(dots.size()));
                dots.push_back(dot);
            }
            // Dots are two sizes apart. In a horizontal list, three dots of size 10 stand at -20,
            // 0 and 20, centred on zero. Dots beyond the count are hidden, ready for when the list
            // grows again.
            for (std::size_t i = 0; i < dots.size(); ++i) {
                const int n = static_cast<int>(i);
                if (n >= count) {
                    dots[i]->setVisible(false);
                    continue;
                }
                if (m_mode == SCROLLWND_MODE_HORIZONTAL)
                    dots[i]->setPositionX(static_cast<float>(-(s * count - s) + n * step));
                else
                    dots[i]->setPositionY(static_cast<float>(s + s * count - n * step));
                dots[i]->ChangeFrame(n == current ? 1 : 0);
                dots[i]->setVisible(true);
            }
        }
    } else if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(m_indicator)) {
        char text[32];
        // Counts from one for the reader. Two ints of up to 11 characters, the separator and the
        // terminator need 26 bytes.
        std::snprintf(text, sizeof text, "%d / %d", current + 1, count);
        label->setString(text);
    }
    m_indicator->setVisible(true);
}

void CZQScrollWnd_Optimization::visit(engine::Renderer& renderer, const engine::VisitState& parent)
{
    if (!isVisible())
        return;
    if (m_clippingUse) {
        CZQBaseSpriteWnd::visit(renderer, parent);
        return;
    }
    engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.getFrameSize();
    const engine::Size design = director.getWinSize();
    engine::Size size = getContentSize();
    // When frame and design differ in shape, the axis with the smaller scale is shortened: ratios
    // of 2 and 1 halve the height.
    const float rx = design.width > 0 ? frame.width / design.width : 1;
    const float ry = design.height > 0 ? frame.height / design.height : 1;
    if (rx > ry)
        size.height *= ry / rx;
    else if (ry > rx)
        size.width *= rx / ry;
    const engine::Point p = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float s = getScale();
    const float m = getMostParentWnd()->getScale();
    // Clips along the scrolling axis alone; across it the clip spans the whole design size, so
    // parts of a row that stick out sideways still show.
    const engine::Rect clip = m_mode == SCROLLWND_MODE_HORIZONTAL
                                  ? engine::Rect{s * p.x, 0, m * size.width * s, design.height}
                                  : engine::Rect{0, (p.y - m * size.height) * s, design.width, m * size.height * s};
    m_scrollX = trunc(clip.origin.x);
    m_scrollY = trunc(clip.origin.y);
    m_scrollW = trunc(clip.size.width);
    m_scrollH = trunc(clip.size.height);
    const bool offScreen = m_mode == SCROLLWND_MODE_HORIZONTAL
                               ? (m_scrollX >= trunc(kDesignWidth) || m_scrollX <= -m_scrollW)
                               : (m_scrollY >= trunc(kDesignHeight) || m_scrollY <= -m_scrollH);
    // A clip wholly outside the design area is not pushed; the children are still visited.
    if (offScreen) {
        CZQBaseSpriteWnd::visit(renderer, parent);
        return;
    }
    renderer.pushClip(clip);
    CZQBaseSpriteWnd::visit(renderer, parent);
    renderer.popClip();
}

// Adds a space just when the base class has written something. The longest possible text is 75
// characters, which fits the buffer.
void CZQScrollWnd_Optimization::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%sitems=%u scissor=(%d,%d,%d,%d)", out.empty() ? "" : " ", m_totalItemCount,
                  m_scrollX, m_scrollY, m_scrollW, m_scrollH);
    out += buf;
}

// Goes by the actual class of the list. Another kind of window, or a null list, fails both casts
// and nothing is added.
void AddScrollPage(CZQBaseSpriteWnd* list, CZQBaseSpriteWnd* page)
{
    if (auto* plain = dynamic_cast<CZQScrollWnd*>(list))
        plain->AddPage(page);
    else if (auto* opt = dynamic_cast<CZQScrollWnd_Optimization*>(list))
        opt->AddPage(page);
}
