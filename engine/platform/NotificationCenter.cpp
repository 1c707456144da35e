#include "engine/platform/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::add(std::shared_ptr<Observer> observer)
{
    if (isObserving(observer->target, observer->name))
        return;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender)
{
    if (!target || !selector)
        return;
    add(std::make_shared<Observer>(Observer{target, name, sender, target, selector, {}}));
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback, Ref* sender)
{
    if (!callback)
        return;
    add(std::make_shared<Observer>(Observer{target, name, sender, nullptr, nullptr, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == m_observers.end())
        return;
    (*it)->removed = true;
    m_observers.erase(it);
}

std::size_t NotificationCenter::removeAllObservers(const void* target)
{
    std::size_t n = 0;
    for (auto& o : m_observers)
        if (o->target == target) {
            o->removed = true;
            ++n;
        }
    std::erase_if(m_observers, [](const auto& o) { return o->removed; });
    return n;
}

void NotificationCenter::reset()
{
    for (auto& o : m_observers)
        o->removed = true;
    m_observers.clear();
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

std::size_t NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A copy, so callbacks may add and remove observers; the shared flag tells who left.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : m_observers)
        if (o->name == name && (!o->sender || o->sender == object))
            snapshot.push_back(o);
    std::size_t called = 0;
    for (const auto& o : snapshot) {
        if (o->removed)
            continue;
        ++called;
        if (o->callback)
            o->callback(object);
        else
            (o->selectorTarget->*(o->selector))(object);
    }
    return called;
}

} // namespace engine
