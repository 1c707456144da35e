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
    ActionManager() = default;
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
    struct Element {
        Node* target = nullptr;        // retained while it has actions
        std::vector<Action*> actions;  // retained; null marks one removed while stepping
        bool paused = false;
    };

    using Elements = std::list<Element>;

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void removeAt(Element& e, std::size_t index);
    // Drops the cleared slots of every element and the elements left empty (not while stepping).
    void collect();
    // The same for one target's element: removing a node's actions costs nothing per other target.
    void collect(const Node* target);

    // In the order the targets got their first action, which is the order they are stepped in;
    // a list, so that an element leaves without moving the others or their index entries.
    Elements m_elements;
    std::unordered_map<const Node*, Elements::iterator> m_index;  // target -> its element
    bool m_updating = false;
};

} // namespace engine
