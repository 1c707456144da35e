/*
 * Turns the host's touch reports into calls on registered delegates. handle matches each id to a
 * live Touch in m_active, and dispatch offers the touches to the targeted delegates one by one,
 * then hands what was not swallowed to the standard ones. While a report is out, m_dispatchDepth
 * is above zero and adds and removes go to m_pending; the outermost handle applies them in order
 * at its end. The lists, the pending adds and m_active each hold references, so an engine object
 * stays alive while one of them needs it.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {

// Erases the first match only. T is deduced from both arguments, which is why callers cast a
// Touch* to const Touch* for the claimed lists.
template <class T>
bool eraseOne(std::vector<T>& v, const T& item)
{
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

} // namespace

TouchDispatcher& TouchDispatcher::instance()
{
    static TouchDispatcher* dispatcher = new TouchDispatcher();  // lives to the end of the process
    return *dispatcher;
}

void TouchDispatcher::reset()
{
    // Queued changes are dropped, not applied. Each container is emptied into a local before its
    // references are released, as a release may destroy an object whose destructor calls back into
    // the dispatcher.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& p : pending)
        if (p.ref)
            p.ref->release();
    doRemoveAll();
    std::map<int, Touch*> active;
    active.swap(m_active);
    for (auto& [id, touch] : active)
        touch->release();
    m_dispatchDepth = 0;
}

void TouchDispatcher::queue(Pending p)
{
    // Keeps a delegate alive between the request and applyPending. Removals carry no ref, since
    // their pointer is only compared with the entries.
    if (p.ref)
        p.ref->retain();
    m_pending.push_back(p);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate)
        return;
    // The cast gives null for a delegate that is not a Ref; nothing is retained then, and its
    // owner must remove it before destroying it.
    if (isDispatching())
        queue({Pending::Op::AddTargeted, delegate, nullptr, priority, swallowsTouches, dynamic_cast<Ref*>(delegate)});
    else
        doAddTargeted(delegate, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate)
        return;
    if (isDispatching())
        queue({Pending::Op::AddStandard, nullptr, delegate, priority, false, dynamic_cast<Ref*>(delegate)});
    else
        doAddStandard(delegate, priority);
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate)
{
    if (!delegate)
        return;
    if (isDispatching())
        queue({Pending::Op::RemoveTargeted, delegate, nullptr, 0, false, nullptr});
    else
        doRemoveTargeted(delegate);
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate)
{
    if (!delegate)
        return;
    if (isDispatching())
        queue({Pending::Op::RemoveStandard, nullptr, delegate, 0, false, nullptr});
    else
        doRemoveStandard(delegate);
}

void TouchDispatcher::removeAllDelegates()
{
    if (isDispatching())
        queue({Pending::Op::RemoveAll});
    else
        doRemoveAll();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const
{
    // Looks at the applied list only: a delegate added during a dispatch is not found until the
    // outermost report ends.
    return std::any_of(m_targeted.begin(), m_targeted.end(), [&](const Targeted& h) { return h.delegate == delegate; });
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const
{
    return std::any_of(m_standard.begin(), m_standard.end(), [&](const Standard& h) { return h.delegate == delegate; });
}

// Inserted before the first delegate of the same or a higher priority number, so that among
// equals the newest is offered first.
void TouchDispatcher::doAddTargeted(TargetedTouchDelegate* d, int priority, bool swallows)
{
    if (isRegistered(d))
        return;
    Ref* ref = dynamic_cast<Ref*>(d);
    if (ref)
        ref->retain();
    // With priorities -1, 0, 5 in the list, a new 0 goes in at index 1, ahead of the old 0.
    auto at = std::find_if(m_targeted.begin(), m_targeted.end(), [&](const Targeted& h) { return h.priority >= priority; });
    m_targeted.insert(at, Targeted{d, ref, priority, swallows, {}});
}

void TouchDispatcher::doAddStandard(StandardTouchDelegate* d, int priority)
{
    if (isRegistered(d))
        return;
    Ref* ref = dynamic_cast<Ref*>(d);
    if (ref)
        ref->retain();
    auto at = std::find_if(m_standard.begin(), m_standard.end(), [&](const Standard& h) { return h.priority >= priority; });
    m_standard.insert(at, Standard{d, ref, priority});
}

void TouchDispatcher::doRemoveTargeted(TargetedTouchDelegate* d)
{
    auto it = std::find_if(m_targeted.begin(), m_targeted.end(), [&](const Targeted& h) { return h.delegate == d; });
    if (it == m_targeted.end())
        return;
    Ref* ref = it->ref;
    // The entry's claims go with it, so a delegate that registers again gets no moves or end for
    // touches it claimed before.
    m_targeted.erase(it);
    if (ref)
        ref->release();  // last: the delegate may go away here
}

void TouchDispatcher::doRemoveStandard(StandardTouchDelegate* d)
{
    auto it = std::find_if(m_standard.begin(), m_standard.end(), [&](const Standard& h) { return h.delegate == d; });
    if (it == m_standard.end())
        return;
    Ref* ref = it->ref;
    m_standard.erase(it);
    if (ref)
        ref->release();
}

void TouchDispatcher::doRemoveAll()
{
    std::vector<Ref*> refs;
    for (const Targeted& h : m_targeted)
        if (h.ref)
            refs.push_back(h.ref);
    for (const Standard& h : m_standard)
        if (h.ref)
            refs.push_back(h.ref);
    m_targeted.clear();
    m_standard.clear();
    for (Ref* r : refs)
        r->release();
}

void TouchDispatcher::applyPending()
{
    while (!m_pending.empty()) {
        std::vector<Pending> pending;
        pending.swap(m_pending);
        // Order matters: a layer that re-registers queues a removal and then an add, and so ends
        // up registered with its new settings.
        for (Pending& p : pending) {
            switch (p.op) {
            case Pending::Op::AddTargeted: doAddTargeted(p.targeted, p.priority, p.swallows); break;
            case Pending::Op::AddStandard: doAddStandard(p.standard, p.priority); break;
            case Pending::Op::RemoveTargeted: doRemoveTargeted(p.targeted); break;
            case Pending::Op::RemoveStandard: doRemoveStandard(p.standard); break;
            case Pending::Op::RemoveAll: doRemoveAll(); break;
            }
        }
        // Released only after the whole batch: when a removal drops the list's reference, the one
        // held by a later queued add keeps the delegate alive until it is back in the list.
        for (Pending& p : pending)
            if (p.ref)
                p.ref->release();
    }
}

void TouchDispatcher::handleTouchesBegan(const std::vector<int>& ids, const std::vector<Point>& viewPoints)
{
    handle(TouchEvent::Phase::Began, ids, viewPoints);
}

void TouchDispatcher::handleTouchesMoved(const std::vector<int>& ids, const std::vector<Point>& viewPoints)
{
    handle(TouchEvent::Phase::Moved, ids, viewPoints);
}

void TouchDispatcher::handleTouchesEnded(const std::vector<int>& ids, const std::vector<Point>& viewPoints)
{
    handle(TouchEvent::Phase::Ended, ids, viewPoints);
}

void TouchDispatcher::handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Point>& viewPoints)
{
    handle(TouchEvent::Phase::Cancelled, ids, viewPoints);
}

void TouchDispatcher::tap(const Point& viewPoint)
{
    int id = 0;
    // Takes the lowest free id: with 0 and 1 down, the tap uses 2. When the touch limit is
    // reached, the began is ignored and the ended finds nothing.
    while (m_active.count(id))
        ++id;
    handleTouchesBegan({id}, {viewPoint});
    handleTouchesEnded({id}, {viewPoint});
}

void TouchDispatcher::handle(TouchEvent::Phase phase, const std::vector<int>& ids, const std::vector<Point>& points)
{
    // Ids without a point, or points without an id, are ignored.
    const std::size_t n = std::min(ids.size(), points.size());
    TouchSet touches;
    for (std::size_t i = 0; i < n; ++i) {
        const int id = ids[i];
        if (phase == TouchEvent::Phase::Began) {
            // A finger already down, or one past the limit, is not a new touch.
            if (m_active.count(id) || m_active.size() >= kMaxTouches)
                continue;
            // This first reference belongs to m_active and is released when the touch ends or is
            // cancelled.
            Touch* t = new Touch(id, points[i]);
            m_active[id] = t;
            touches.push_back(t);
            continue;
        }
        auto it = m_active.find(id);
        // Skips ids with no live touch and repeats of an id within one report.
        if (it == m_active.end() || std::find(touches.begin(), touches.end(), it->second) != touches.end())
            continue;
        it->second->moveTo(points[i]);
        touches.push_back(it->second);
    }
    if (touches.empty())
        return;

    // A delegate may report touches of its own (a nested report may end these); keep them alive.
    for (Touch* t : touches)
        t->retain();
    ++m_dispatchDepth;
    dispatch(phase, touches);
    --m_dispatchDepth;

    if (phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled) {
        for (Touch* t : touches) {
            // No claim may outlive its touch, since a later Touch could get the same address and
            // pass for claimed.
            for (Targeted& h : m_targeted)
                eraseOne(h.claimed, static_cast<const Touch*>(t));
            auto it = m_active.find(t->getID());
            // A nested report may have ended this touch and begun another under the same id; that
            // newer one must stay.
            if (it != m_active.end() && it->second == t) {
                m_active.erase(it);
                t->release();
            }
        }
    }
    for (Touch* t : touches)
        t->release();
    if (m_dispatchDepth == 0)
        applyPending();
}

void TouchDispatcher::dispatch(TouchEvent::Phase phase, const TouchSet& touches)
{
    using Phase = TouchEvent::Phase;
    // The event refers to the full set, so allTouches still includes swallowed touches. It lives
    // only for this call, and delegates must not keep the pointer.
    TouchEvent event(phase, touches);
    TouchSet unswallowed = touches;

    // Changes to the lists wait for the end of the report, so iterating them here is safe.
    for (Touch* t : touches) {
        for (Targeted& h : m_targeted) {
            bool claims = false;
            if (phase == Phase::Began) {
                claims = h.delegate->touchBegan(t, &event);
                if (claims)
                    h.claimed.push_back(t);
            } else if (std::find(h.claimed.begin(), h.claimed.end(), t) != h.claimed.end()) {
                claims = true;
                if (phase == Phase::Moved) {
                    h.delegate->touchMoved(t, &event);
                } else {
                    eraseOne(h.claimed, static_cast<const Touch*>(t));
                    if (phase == Phase::Ended)
                        h.delegate->touchEnded(t, &event);
                    else
                        h.delegate->touchCancelled(t, &event);
                }
            }
            // Given touches A and B and a swallowing delegate that claims only A, later targeted
            // delegates are offered just B and the standard ones receive {B}. A claim without
            // swallowing lets the touch go on to both.
            if (claims && h.swallows) {
                eraseOne(unswallowed, t);
                break;
            }
        }
    }

    if (unswallowed.empty())
        return;
    for (Standard& h : m_standard) {
        switch (phase) {
        case Phase::Began: h.delegate->touchesBegan(unswallowed, &event); break;
        case Phase::Moved: h.delegate->touchesMoved(unswallowed, &event); break;
        case Phase::Ended: h.delegate->touchesEnded(unswallowed, &event); break;
        case Phase::Cancelled: h.delegate->touchesCancelled(unswallowed, &event); break;
        }
    }
}

} // namespace engine
