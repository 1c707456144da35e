/*
 * Passes key presses to the registered delegates in order of registration, retaining those that
 * are also a Ref. Adds and removals requested during a dispatch queue up in m_pending and are
 * applied in call order when the outermost dispatch ends, so they cannot shift the list under the
 * loop.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::instance()
{
    static KeypadDispatcher* dispatcher = new KeypadDispatcher();  // lives to the end of the process
    return *dispatcher;
}

void KeypadDispatcher::reset()
{
    // Each list is emptied before its references are released, as a destructor may call back into
    // the dispatcher.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& p : pending)
        if (p.ref)
            p.ref->release();
    std::vector<Entry> entries;
    entries.swap(m_delegates);
    for (Entry& e : entries)
        if (e.ref)
            e.ref->release();
    m_dispatchDepth = 0;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate)
        return;
    if (m_dispatchDepth > 0) {
        // The queued add holds a reference of its own, which keeps the delegate alive until doAdd
        // takes the lasting one.
        Ref* ref = dynamic_cast<Ref*>(delegate);
        if (ref)
            ref->retain();
        m_pending.push_back({true, delegate, ref});
        return;
    }
    doAdd(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    if (!delegate)
        return;
    if (m_dispatchDepth > 0)
        m_pending.push_back({false, delegate, nullptr});
    else
        doRemove(delegate);
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::any_of(m_delegates.begin(), m_delegates.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

void KeypadDispatcher::doAdd(KeypadDelegate* d)
{
    if (isRegistered(d))
        return;
    Ref* ref = dynamic_cast<Ref*>(d);
    if (ref)
        ref->retain();
    m_delegates.push_back({d, ref});
}

void KeypadDispatcher::doRemove(KeypadDelegate* d)
{
    auto it = std::find_if(m_delegates.begin(), m_delegates.end(), [&](const Entry& e) { return e.delegate == d; });
    if (it == m_delegates.end())
        return;
    // The reference is copied out because erase invalidates the iterator, and released last so a
    // destructor sees the list already updated.
    Ref* ref = it->ref;
    m_delegates.erase(it);
    if (ref)
        ref->release();
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key)
{
    if (m_delegates.empty())
        return false;
    ++m_dispatchDepth;
    for (Entry& e : m_delegates) {
        if (key == KeypadKey::Back)
            e.delegate->keyBackClicked();
        else
            e.delegate->keyMenuClicked();
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) {
        while (!m_pending.empty()) {
            std::vector<Pending> pending;
            pending.swap(m_pending);
            for (Pending& p : pending)
                p.add ? doAdd(p.delegate) : doRemove(p.delegate);
            // These references go back only after the whole batch, so an add followed by a removal
            // of the same delegate still finds it alive.
            for (Pending& p : pending)
                if (p.ref)
                    p.ref->release();
        }
    }
    return true;
}

} // namespace engine
