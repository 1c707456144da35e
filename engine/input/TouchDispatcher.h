#pragma once
// Routes the host's touch reports to the registered delegates.
//
// Rules the game relies on:
// - targeted delegates are offered a touch before standard ones;
// - a lower priority number is offered first; among equal priorities the delegate registered
//   last is offered first (the window controller, enabled after the game layer, sees a touch
//   before it);
// - moves, ends and cancels of a touch go only to the targeted delegates that claimed it;
// - a claiming delegate that swallows stops the offer to every later delegate, standard ones too;
// - delegates added or removed while a report is dispatched take part from the next report on;
// - at most 10 touches are down at once; further fingers are ignored until one lifts.
#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Ref;

class TouchDispatcher {
public:
    static constexpr std::size_t kMaxTouches = 10;

    static TouchDispatcher& instance();
    // Drops every delegate and every touch that is down (tests, and the host at exit).
    void reset();

    // A delegate that is an engine object is retained while it is registered. Adding a delegate
    // that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    // As the offer stands now; changes asked for during a report count once it is over.
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    std::size_t targetedCount() const { return m_targeted.size(); }
    std::size_t standardCount() const { return m_standard.size(); }

    // Host reports: touch ids and their points in view pixels (top-left origin), pairwise.
    void handleTouchesBegan(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void handleTouchesMoved(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void handleTouchesEnded(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    // One finger down and up at the same point, with an id that is not down.
    void tap(const Point& viewPoint);

    std::size_t activeTouchCount() const { return m_active.size(); }
    bool isDispatching() const { return m_dispatchDepth > 0; }

private:
    TouchDispatcher() = default;

    struct Targeted {
        TargetedTouchDelegate* delegate;
        Ref* ref;
        int priority;
        bool swallows;
        std::vector<const Touch*> claimed;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        Ref* ref;
        int priority;
    };
    struct Pending {
        enum class Op { AddTargeted, AddStandard, RemoveTargeted, RemoveStandard, RemoveAll } op;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;
        Ref* ref = nullptr;  // retained while pending, so the delegate outlives the report
    };

    void handle(TouchEvent::Phase phase, const std::vector<int>& ids, const std::vector<Point>& points);
    void dispatch(TouchEvent::Phase phase, const TouchSet& touches);
    void applyPending();
    void doAddTargeted(TargetedTouchDelegate* d, int priority, bool swallows);
    void doAddStandard(StandardTouchDelegate* d, int priority);
    void doRemoveTargeted(TargetedTouchDelegate* d);
    void doRemoveStandard(StandardTouchDelegate* d);
    void doRemoveAll();
    void queue(Pending p);

    std::vector<Targeted> m_targeted;  // in the order of the offer
    std::vector<Standard> m_standard;
    std::vector<Pending> m_pending;
    std::map<int, Touch*> m_active;  // retained
    int m_dispatchDepth = 0;
};

} // namespace engine
