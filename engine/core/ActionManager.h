#pragma once
// Runs the actions of every target once per frame, before the game's updates.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Scheduler.h"

namespace engine {

class ActionManager : public Updatable {
public:
    ActionManager();
    ~ActionManager() override;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and, while it has actions, the target; starts the action at once.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt) override;

private:
    struct Element;
    using Elements = std::list<Element>;
    struct Element {
        Node* target = nullptr;        // retained while it has actions
        std::vector<Action*> actions;  // retained; null marks one removed while stepping
        bool paused = false;
        bool cleared = false;          // holds a null slot, so it is in m_cleared
        bool inSlot = false;           // the target's slot points here, not m_index
        Elements::iterator self;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& e, std::size_t index);
    // Drops the null slots of the elements that have some and the elements left empty (not while
    // stepping): a frame costs nothing per element that lost no action.
    void collect();
    // The same for one target's element: removing a node's actions costs nothing per other target.
    void collect(const Node* target);
    // Drops the element's null slots, and the element when it is left empty; returns the target
    // of an element left empty, for the caller to release, or null.
    Node* compactElement(Element& e);

    // In the order the targets got their first action, which is the order they are stepped in;
    // a list, so that an element leaves without moving the others or their handles.
    Elements m_elements;
    // Elements of targets whose slot another manager holds; the others are found through it.
    std::unordered_map<const Node*, Elements::iterator> m_index;
    // Emptied elements kept for the next target with actions: a sprite whose animation restarts
    // every motion switch then costs no allocation.
    Elements m_spare;
    static constexpr std::size_t kSpareKept = 256;
    std::vector<Element*> m_cleared;  // elements with null slots, each once
    uint64_t m_id = 0;
    bool m_updating = false;
};

} // namespace engine
