#pragma once
// Named notifications with an object argument. Observers are (target, selector or function,
// name); the centre does not retain targets, so a target removes itself before it goes.
// Observers removed while a notification is posted, also from inside one of its callbacks, are
// not called any more; observers added then first hear the next post.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

using SEL_CallFuncO = void (Ref::*)(Ref*);
template <class T>
constexpr SEL_CallFuncO callfuncO_selector(void (T::*f)(Ref*)) { return static_cast<SEL_CallFuncO>(f); }

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // `sender`, when given, filters: the observer hears only posts with that object.
    // A target observes a name once; adding it again for the same name changes nothing.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
    void addObserver(const void* target, const std::string& name, Callback callback, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Every name the target observes; the number removed.
    std::size_t removeAllObservers(const void* target);
    bool isObserving(const void* target, const std::string& name) const;

    // Calls each observer of the name, oldest first, with the object; the number called.
    std::size_t postNotification(const std::string& name, Ref* object = nullptr);

    std::size_t observerCount() const { return m_observers.size(); }
    void reset();

private:
    NotificationCenter() = default;
    struct Observer {
        const void* target;
        std::string name;
        Ref* sender;
        Ref* selectorTarget;
        SEL_CallFuncO selector;
        Callback callback;
        bool removed = false;
    };
    void add(std::shared_ptr<Observer> observer);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
