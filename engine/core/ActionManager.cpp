#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target)
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_elements[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_elements[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Element* e = find(target);
    if (!e) {
        target->retain();
        m_index[target] = m_elements.size();
        m_elements.push_back(Element{target, {}, paused});
        e = &m_elements.back();
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// While stepping, slots are only cleared so the running loop's indices stay valid.
void ActionManager::removeAt(Element& e, std::size_t index)
{
    Action* a = e.actions[index];
    if (!a)
        return;
    e.actions[index] = nullptr;
    a->release();
}

void ActionManager::collect()
{
    if (m_updating)
        return;
    std::vector<Node*> emptied;
    for (auto& e : m_elements) {
        std::erase(e.actions, nullptr);
        if (e.actions.empty())
            emptied.push_back(e.target);
    }
    if (!emptied.empty()) {
        std::erase_if(m_elements, [](const Element& e) { return e.actions.empty(); });
        m_index.clear();
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            m_index[m_elements[i].target] = i;
    }
    for (Node* n : emptied)
        n->release();
}

void ActionManager::removeAllActions()
{
    for (auto& e : m_elements)
        for (std::size_t i = 0; i < e.actions.size(); ++i)
            removeAt(e, i);
    collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            removeAt(*e, i);
        collect();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    if (Element* e = find(action->getOriginalTarget())) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] == action) {
                removeAt(*e, i);
                break;
            }
        }
        collect();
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
        collect();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] && e->actions[i]->getTag() == tag)
                removeAt(*e, i);
        collect();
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
    // Indices throughout: an action may add actions to other targets and grow the vectors.
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].paused)
            continue;
        for (std::size_t j = 0; j < m_elements[i].actions.size(); ++j) {
            Action* a = m_elements[i].actions[j];
            if (!a)
                continue;
            a->retain();  // the step may remove it
            a->step(dt);
            Element& e = m_elements[i];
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
