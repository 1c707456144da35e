#pragma once
// Intrusive reference counting. Every engine object starts with one reference owned by its
// creator; `autorelease` hands that reference to the pool, which drops it at the end of the frame.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

struct SchedulerSlot;

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_refs; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return m_refs; }
    // Where a scheduler may keep its record of this object; null: in the scheduler's own table.
    virtual SchedulerSlot* schedulerSlot() const { return nullptr; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned m_refs = 1;
};

// The pool of references handed over by `autorelease`, drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { m_objects.push_back(object); }
    // Releases every pooled reference; objects autoreleased while draining wait for the next drain.
    void drain();
    std::size_t size() const { return m_objects.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> m_objects;
};

// Creates T, runs its init with the arguments, and hands it to the pool; null when init fails.
template <class T, class... Args>
T* create(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning pointer that retains what it holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() { if (m_p) m_p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_p == b; }

private:
    T* m_p = nullptr;
};

} // namespace engine
