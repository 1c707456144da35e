#pragma once
// Per-frame updates and timed selectors.
//
// Rules the game relies on:
// - an entry added while the scheduler is ticking first runs on the next tick;
// - a paused target's entries do not run (nodes pause theirs until they enter the running scene);
// - an interval selector is handed the whole time elapsed since it last ran (at least the
//   interval) and then counts again from zero;
// - unscheduling, also from inside a callback, takes effect at once.
#include <climits>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Selectors.h"
#include "engine/core/TargetSlots.h"

namespace engine {

constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Scheduled work that is not a member selector (the action manager, tests).
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update(float dt) = 0;
};

class Scheduler {
public:
    // Priority that runs before every game update; the action manager uses it.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls the target's update selector every tick. Lower priority runs first; equal priorities
    // in order of scheduling. Scheduling again changes nothing.
    void scheduleUpdate(Ref* target, SEL_SCHEDULE updateSelector, int priority, bool paused);
    // For an Updatable that is not a node (it is not retained).
    void scheduleUpdate(Updatable* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    void unscheduleUpdate(Updatable* target);

    // Runs the selector every `interval` seconds (0: every tick), first after `delay`, `repeat`
    // times more after the first run (kRepeatForever: until unscheduled). Scheduling an existing
    // selector again only changes its interval.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
    {
        schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
    }
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
    // Every selector and the update of a target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Time scale applied to dt (1 by default).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    void update(float dt);

    // Number of live entries (updates and selectors), for tests and the scene dump.
    std::size_t entryCount() const;

private:
    // What a pause or resume of a target changes: one record its entries point to, so the call
    // touches no entry (nodes pause and resume every part sprite on a motion switch). A node's
    // record lives in the node (TargetSlots.h) while its slot is free for this scheduler.
    using TargetState = SchedulerRecord;
    // An entry's own flag until its target is paused or resumed after it was scheduled.
    struct Pausable {
        TargetState* state = nullptr;  // null for an Updatable
        uint64_t since = 0;            // the pause clock when scheduled
        bool paused = false;
        bool isPaused() const { return state && state->changed > since ? state->paused : paused; }
    };
    struct UpdateEntry : Pausable {
        Ref* target = nullptr;           // retained
        Updatable* updatable = nullptr;  // not retained
        SEL_SCHEDULE selector = nullptr;
        int priority = 0;
        uint64_t order = 0;
        uint64_t addedTick = 0;
        bool removed = false;
    };
    struct Timer : Pausable {
        Ref* target = nullptr;  // retained
        SEL_SCHEDULE selector = nullptr;
        float interval = 0;
        float delay = 0;
        double elapsed = 0;  // double, so 40 steps of 0.025 s make a whole second
        unsigned repeat = 0;
        unsigned timesRun = 0;
        bool useDelay = false;
        uint64_t addedTick = 0;
        bool removed = false;
    };

    // The entry's link to its target's record, made when it is scheduled.
    void attach(Pausable& entry, Ref* target, bool paused);
    // One entry of the target dropped from the lists; the record goes with the last one unless
    // the target stays paused.
    void detach(Ref* target);
    const TargetState* stateOf(const Ref* target) const;
    // The target's record here, or null.
    TargetState* findRecord(const Ref* target) const;
    TargetState& makeRecord(Ref* target);
    void dropRecord(const Ref* target);
    bool ownsSlot(const SchedulerSlot& slot) const { return slot.owner == m_id && slot.era == m_era; }
    bool hasUpdate(const Ref* target, const Updatable* updatable) const;
    void addUpdate(UpdateEntry e);
    void removeUpdates(const Ref* target, const Updatable* updatable);
    void insertUpdate(const UpdateEntry& e);
    void compact();
    void markRemoved(Timer& t);
    void markRemoved(UpdateEntry& e);
    void setPaused(Ref* target, bool paused);

    std::vector<UpdateEntry> m_updates;  // sorted by (priority, order)
    std::vector<UpdateEntry> m_pendingUpdates;  // scheduled during a tick
    std::vector<Timer> m_timers;         // in order of scheduling
    // Records of targets without a slot free for this scheduler; entries keep pointers to the
    // records wherever they are.
    std::unordered_map<const Ref*, TargetState> m_targets;
    uint64_t m_id = 0;
    uint64_t m_era = 1;
    uint64_t m_pauseClock = 0;
    uint64_t m_tick = 0;
    uint64_t m_order = 0;
    bool m_ticking = false;
    bool m_dirty = false;
    float m_timeScale = 1.0f;
};

} // namespace engine
