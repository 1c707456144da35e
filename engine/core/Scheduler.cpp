/*
 * Runs updates and then timers on each tick. Removal only flags an entry; compact later erases it
 * and gives back the reference taken when it was scheduled. Entries of one Ref target share a
 * record, kept in the target's slot or in m_targets, so a pause changes that record and not the
 * entries. Updates scheduled during a tick wait in m_pendingUpdates until its end, while new
 * timers go straight into m_timers and are held back by addedTick.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scheduler::Scheduler() : m_id(target_slots::claimOwnerId()) {}

Scheduler::~Scheduler()
{
    unscheduleAll();
    compact();
    // From here on, another scheduler may take over slots that still carry this id.
    target_slots::releaseOwnerId(m_id);
}

Scheduler::TargetState* Scheduler::findRecord(const Ref* target) const
{
    // A slot counts only when both owner and era match; otherwise the record, if there is one, is
    // in the table.
    if (SchedulerSlot* slot = target->schedulerSlot(); slot && ownsSlot(*slot))
        return &slot->record;
    if (m_targets.empty())
        return nullptr;
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : const_cast<TargetState*>(&it->second);
}

Scheduler::TargetState& Scheduler::makeRecord(Ref* target)
{
    if (TargetState* record = findRecord(target))
        return *record;
    SchedulerSlot* slot = target->schedulerSlot();
    // The slot can be taken when it is left from an older era of this scheduler or its owner is
    // gone, which includes owner 0. One held by another live scheduler is left alone.
    if (slot && (slot->owner == m_id || !target_slots::ownerAlive(slot->owner))) {
        *slot = SchedulerSlot{m_id, m_era, {}};
        return slot->record;
    }
    // References to unordered_map elements survive rehashing, so entries can keep pointers to
    // these records.
    return m_targets[target];
}

void Scheduler::dropRecord(const Ref* target)
{
    if (SchedulerSlot* slot = target->schedulerSlot(); slot && ownsSlot(*slot))
        slot->owner = 0;
    else
        m_targets.erase(target);
}

void Scheduler::markRemoved(Timer& t)
{
    if (t.removed)
        return;
    t.removed = true;
    m_dirty = true;
}

void Scheduler::markRemoved(UpdateEntry& e)
{
    if (e.removed)
        return;
    e.removed = true;
    m_dirty = true;
}

// Drops removed entries and their references; never while a tick is running, so a target that
// unschedules itself from its own callback stays alive until the callback has returned.
void Scheduler::compact()
{
    if (m_ticking || !m_dirty)
        return;
    m_dirty = false;
    // Releases wait until both lists are erased, because the last one runs a destructor that may
    // call back into this scheduler. Detaching comes earlier, as it reads the target's slot.
    std::vector<Ref*> toRelease;
    std::erase_if(m_timers, [&](const Timer& t) {
        if (t.removed) {
            detach(t.target);
            toRelease.push_back(t.target);
        }
        return t.removed;
    });
    std::erase_if(m_updates, [&](const UpdateEntry& e) {
        if (e.removed && e.target) {
            detach(e.target);
            toRelease.push_back(e.target);
        }
        return e.removed;
    });
    for (Ref* r : toRelease)
        r->release();
}

void Scheduler::attach(Pausable& entry, Ref* target, bool paused)
{
    entry.paused = paused;
    if (!target)
        return;
    TargetState& state = makeRecord(target);
    ++state.entries;
    entry.state = &state;
    // With the clock at 5, the entry keeps its own flag until a pause or resume sets the target's
    // changed to 6 or more. A pause already in force is picked up by the next line.
    entry.since = m_pauseClock;
    entry.paused = paused || state.paused;
}

void Scheduler::detach(Ref* target)
{
    TargetState* record = findRecord(target);
    if (!record)
        return;
    // A paused record outlives its last entry, so that whatever is scheduled on the target later
    // starts paused.
    if (--record->entries <= 0 && !record->paused)
        dropRecord(target);
}

const Scheduler::TargetState* Scheduler::stateOf(const Ref* target) const
{
    return findRecord(target);
}

void Scheduler::insertUpdate(const UpdateEntry& e)
{
    // While ticking, the sorted list must not shift under the running loop.
    if (m_ticking) {
        m_pendingUpdates.push_back(e);
        return;
    }
    // The order number grows with each entry, so a new one of priority 0 lands after the existing
    // 0s and before a 5.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e, [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_updates.insert(pos, e);
}

// One update entry per target: an entry for the same Ref or Updatable is already live.
bool Scheduler::hasUpdate(const Ref* target, const Updatable* updatable) const
{
    // Entries of a Ref target keep its record in place, so no record means no entry and the scan
    // can be skipped.
    if (target && !stateOf(target))
        return false;
    for (const auto* list : {&m_updates, &m_pendingUpdates})
        for (const auto& e : *list)
            if (!e.removed && e.target == target && e.updatable == updatable)
                return true;
    return false;
}

void Scheduler::addUpdate(UpdateEntry e)
{
    e.order = m_order++;
    // An entry added during tick 7 stores 7 and is skipped by that tick, since 7 >= 7; it first
    // runs on tick 8.
    e.addedTick = m_tick;
    insertUpdate(e);
}

void Scheduler::scheduleUpdate(Ref* target, SEL_SCHEDULE updateSelector, int priority, bool paused)
{
    if (hasUpdate(target, nullptr))
        return;
    target->retain();
    UpdateEntry e;
    e.target = target;
    e.selector = updateSelector;
    e.priority = priority;
    attach(e, target, paused);
    addUpdate(e);
}

void Scheduler::scheduleUpdate(Updatable* target, int priority, bool paused)
{
    if (hasUpdate(nullptr, target))
        return;
    UpdateEntry e;
    e.updatable = target;
    e.priority = priority;
    attach(e, nullptr, paused);
    addUpdate(e);
}

void Scheduler::removeUpdates(const Ref* target, const Updatable* updatable)
{
    // The pending list is searched too, as an update can be cancelled in the same tick that
    // scheduled it.
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            if (e.target == target && e.updatable == updatable)
                markRemoved(e);
    compact();
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    removeUpdates(target, nullptr);
}

void Scheduler::unscheduleUpdate(Updatable* target)
{
    removeUpdates(nullptr, target);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused)
{
    if (stateOf(target)) {
        for (auto& t : m_timers) {
            if (t.target == target && t.selector == selector && !t.removed) {
                // The existing timer keeps its elapsed time, delay, repeat count and pause state;
                // the other arguments are ignored.
                t.interval = interval;
                return;
            }
        }
    }
    target->retain();
    Timer t;
    t.target = target;
    t.selector = selector;
    t.interval = interval;
    t.delay = delay;
    t.useDelay = delay > 0.0f;
    t.repeat = repeat;
    t.addedTick = m_tick;
    attach(t, target, paused);
    m_timers.push_back(t);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    for (auto& t : m_timers)
        if (t.target == target && t.selector == selector)
            markRemoved(t);
    compact();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.target == target && t.selector == selector && !t.removed;
    });
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    TargetState* record = findRecord(target);
    if (!record) {
        compact();
        return;
    }
    // The pause goes with the entries.
    record->paused = false;
    // A record without entries was kept only for its pause, so it can go at once.
    if (record->entries <= 0) {
        dropRecord(target);
        compact();
        return;
    }
    for (auto& t : m_timers)
        if (t.target == target)
            markRemoved(t);
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            if (e.target == target)
                markRemoved(e);
    compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& t : m_timers)
        markRemoved(t);
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            markRemoved(e);
    // Entries flagged above still count until compact drops them. Their records must stay, because
    // the entries point to them and detach looks them up.
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        it->second.paused = false;
        it = it->second.entries <= 0 ? m_targets.erase(it) : std::next(it);
    }
    // Records in slots: those of targets with entries stay, unpaused, into a new era; the others
    // (paused targets with no entries, which may be gone) lapse with the old one.
    const uint64_t oldEra = m_era++;
    // The entries still retain their targets, so the slots can be read. A target with several
    // entries is carried once, since its era then no longer equals oldEra.
    const auto carry = [&](Ref* target) {
        SchedulerSlot* slot = target ? target->schedulerSlot() : nullptr;
        if (slot && slot->owner == m_id && slot->era == oldEra) {
            slot->era = m_era;
            slot->record.paused = false;
        }
    };
    for (const auto& t : m_timers)
        carry(t.target);
    for (const auto* list : {&m_updates, &m_pendingUpdates})
        for (const auto& e : *list)
            carry(e.target);
    compact();
}

// Every entry of the target scheduled so far follows the record from now on.
void Scheduler::setPaused(Ref* target, bool paused)
{
    if (!target)
        return;
    TargetState* record = findRecord(target);
    if (!record) {
        // Resuming an unknown target has nothing to undo, but pausing one makes a record for
        // entries that come later.
        if (!paused)
            return;
        record = &makeRecord(target);
    }
    record->paused = paused;
    // Advancing the clock first makes changed greater than the since of every existing entry, so
    // they all follow the record.
    record->changed = ++m_pauseClock;
    if (!paused && record->entries <= 0)
        dropRecord(target);
}

void Scheduler::pauseTarget(Ref* target)
{
    setPaused(target, true);
}

void Scheduler::resumeTarget(Ref* target)
{
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    const TargetState* state = stateOf(target);
    return state && state->paused;
}

std::size_t Scheduler::entryCount() const
{
    auto live = [](const auto& e) { return !e.removed; };
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), live) +
                                    std::count_if(m_updates.begin(), m_updates.end(), live) +
                                    std::count_if(m_pendingUpdates.begin(), m_pendingUpdates.end(), live));
}

void Scheduler::update(float dt)
{
    dt *= m_timeScale;
    const uint64_t tick = ++m_tick;
    m_ticking = true;

    // Indices, not iterators: callbacks may schedule more entries and grow the vectors.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        // The flags are read when the entry's turn comes, so one removed or paused by an earlier
        // callback in this tick is skipped.
        const UpdateEntry e = m_updates[i];
        if (e.removed || e.addedTick >= tick || e.isPaused())
            continue;
        if (e.updatable)
            e.updatable->update(dt);
        else
            (e.target->*e.selector)(dt);
    }

    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        if (t.removed || t.addedTick >= tick || t.isPaused())
            continue;
        t.elapsed += dt;
        // The delay replaces the interval for the first run only: with delay 2 and interval 0.5,
        // the timer runs once 2 seconds have built up, then after each further 0.5.
        if (t.useDelay) {
            if (t.elapsed < t.delay)
                continue;
            t.useDelay = false;
        } else if (t.elapsed < t.interval) {
            continue;
        }
        // With interval 1 and ticks of 0.4, the third tick hands over about 1.2 and counting
        // restarts from 0, not 0.2. All use of t must end before the call, because a callback that
        // schedules a timer may reallocate m_timers.
        const float handed = static_cast<float>(t.elapsed);
        t.elapsed = 0;
        ++t.timesRun;
        // The first run is not counted as a repeat: repeat 0 gives one run, repeat 2 gives three.
        const bool last = t.repeat != kRepeatForever && t.timesRun > t.repeat;
        Ref* target = t.target;
        const SEL_SCHEDULE selector = t.selector;
        // Flagging before the call lets the callback schedule the same selector again as a new
        // timer, instead of matching this finished one.
        if (last)
            markRemoved(t);
        (target->*selector)(handed);
    }

    // This must be cleared before the merge, or insertUpdate would send the entries back to the
    // pending list. Removed ones are merged too, since compact looks for them only in m_updates.
    m_ticking = false;
    std::vector<UpdateEntry> pending;
    pending.swap(m_pendingUpdates);
    for (const auto& e : pending)
        insertUpdate(e);
    compact();
}

} // namespace engine
