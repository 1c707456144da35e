/*
 * Keeps one element per target with its list of actions, and steps the lists in update(). Lookups
 * go through the target's own slot when this manager holds it, else through m_index. Removal has
 * two phases: removeAt() nulls the entry and queues the element in m_cleared, then collect()
 * compacts the queued elements and releases targets left without actions. While m_updating is set
 * the second phase waits, so code run by a step may add or remove actions freely.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() : m_id(target_slots::claimOwnerId()) {}

ActionManager::~ActionManager()
{
    // The elements go first: dropping them resets the targets' slots while this manager's id is
    // still claimed.
    removeAllActions();
    target_slots::releaseOwnerId(m_id);
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    if (!target)
        return nullptr;
    if (target->m_actionSlot.owner == m_id)
        return static_cast<Element*>(target->m_actionSlot.element);
    if (m_index.empty())
        return nullptr;
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &*it->second;
}

// The paused argument counts only when the target gets a new element; a target that already has
// one keeps its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Element* e = find(target);
    if (!e) {
        target->retain();
        if (m_spare.empty())
            m_elements.emplace_back();
        else
            m_elements.splice(m_elements.end(), m_spare, m_spare.begin());
        e = &m_elements.back();
        e->target = target;
        e->paused = paused;
        e->cleared = false;
        e->inSlot = false;
        // List iterators survive a splice, so this handle stays valid when the element later moves
        // to m_spare.
        e->self = std::prev(m_elements.end());
        ActionSlot& slot = target->m_actionSlot;
        // A slot whose owner is gone counts as free, and its old element pointer is overwritten
        // unread.
        if (slot.owner == 0 || !target_slots::ownerAlive(slot.owner)) {
            slot = {m_id, e};
            e->inSlot = true;
        } else {
            m_index[target] = e->self;
        }
    }
    action->retain();
    e->actions.push_back(action);
    // Started last, so code run by the start already finds the action in the target's list.
    action->startWithTarget(target);
}

// While stepping, slots are only cleared so the running loop's indices stay valid.
void ActionManager::removeAt(Element& e, std::size_t index)
{
    Action* a = e.actions[index];
    if (!a)
        return;
    // Nulled before the release below, which may destroy the action and run code that searches
    // this same list.
    e.actions[index] = nullptr;
    if (!e.cleared) {
        e.cleared = true;
        m_cleared.push_back(&e);
    }
    a->release();
}

Node* ActionManager::compactElement(Element& e)
{
    e.cleared = false;
    std::erase(e.actions, nullptr);
    if (!e.actions.empty())
        return nullptr;
    // Read before the element is recycled or erased. The reference taken in addAction passes to
    // the caller, who releases it once the lists are consistent again.
    Node* target = e.target;
    if (e.inSlot)
        target->m_actionSlot = {};
    else
        m_index.erase(target);
    e.target = nullptr;
    // A spare element keeps its vector's capacity, so its next use can append without allocating.
    // Beyond kSpareKept the element is freed.
    if (m_spare.size() < kSpareKept)
        m_spare.splice(m_spare.end(), m_elements, e.self);
    else
        m_elements.erase(e.self);
    return target;
}

void ActionManager::collect()
{
    if (m_updating || m_cleared.empty())
        return;
    // Released after the walk: a release may destroy a node, whose clean-up comes back here.
    std::vector<Node*> emptied;
    std::vector<Element*> cleared;
    // Swapped out first, so removals triggered by the releases below queue into a fresh m_cleared.
    cleared.swap(m_cleared);
    for (Element* e : cleared)
        if (Node* target = compactElement(*e))
            emptied.push_back(target);
    for (Node* n : emptied)
        n->release();
}

void ActionManager::collect(const Node* target)
{
    if (m_updating)
        return;
    Element* e = find(target);
    if (!e || !e->cleared)
        return;
    // Taken off the queue before compacting, since the element may be erased there and a later
    // collect() would follow a dangling pointer.
    std::erase(m_cleared, e);
    if (Node* emptied = compactElement(*e))
        emptied->release();
}

void ActionManager::removeAllActions()
{
    // A released action may let a node go whose clean-up removes its own actions: no element
    // leaves the list while it is walked.
    const bool wasUpdating = m_updating;
    // The old value is restored afterwards: called from within a step, the flag stays set and the
    // collect() below leaves the work to the one that ends update().
    m_updating = true;
    for (auto& e : m_elements)
        for (std::size_t i = 0; i < e.actions.size(); ++i)
            removeAt(e, i);
    m_updating = wasUpdating;
    collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            removeAt(*e, i);
        collect(target);
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // Searched by original target, because setTarget() may have pointed the action elsewhere since
    // it was added.
    if (Element* e = find(action->getOriginalTarget())) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] == action) {
                removeAt(*e, i);
                // An action added twice has two entries and two references; one call removes the
                // earlier entry only.
                break;
            }
        }
        collect(e->target);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] && e->actions[i]->getTag() == tag) {
                removeAt(*e, i);
                break;
            }
        }
        collect(target);
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] && e->actions[i]->getTag() == tag)
                removeAt(*e, i);
        collect(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Element* e = find(target))
        for (Action* a : e->actions)
            if (a && a->getTag() == tag)
                return a;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Element* e = find(target);
    if (!e)
        return 0;
    // Entries removed during the current walk are still in the vector as nulls, so its size would
    // count too many.
    return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt)
{
    m_updating = true;
    // Elements stay where they are while stepping (removals only clear slots), and a target that
    // gets its first action during the walk is appended and stepped in this frame too. Indices
    // within an element: an action may add actions to its own target and grow the vector.
    for (Element& e : m_elements) {
        // Read once per element: an action that pauses its own target still lets the target's
        // remaining actions step in this frame.
        if (e.paused)
            continue;
        for (std::size_t j = 0; j < e.actions.size(); ++j) {
            Action* a = e.actions[j];
            if (!a)
                continue;
            a->retain();  // the step may remove it
            a->step(dt);
            // If the step removed the action, its entry is null by now and stop() is skipped. The
            // other removal paths do not call stop() either; they just drop the reference.
            if (j < e.actions.size() && e.actions[j] == a && a->isDone()) {
                a->stop();
                removeAt(e, j);
            }
            a->release();
        }
    }
    m_updating = false;
    collect();
}

} // namespace engine
