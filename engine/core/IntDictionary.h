#pragma once
// Integer-keyed dictionary of engine objects that iterates in key-insertion order.
// Setting a key that is present removes the old entry and appends the new one at the end,
// which is the order the data tables rely on.
#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class IntDictionary {
public:
    using Entry = std::pair<int, T*>;

    IntDictionary() = default;
    IntDictionary(const IntDictionary&) = delete;
    IntDictionary& operator=(const IntDictionary&) = delete;
    ~IntDictionary() { clear(); }

    // One look-up of the key whether it is new or replaced; the new value is retained before
    // the old one is released, so setting an entry to itself keeps it.
    void set(int key, T* value)
    {
        value->retain();
        const auto [at, added] = m_index.try_emplace(key);
        if (!added) {
            T* old = at->second->second;
            m_order.erase(at->second);
            old->release();
        }
        m_order.emplace_back(key, value);
        at->second = std::prev(m_order.end());
    }
    // Room for `count` keys without a rehash (a table about to be read whole).
    void reserve(std::size_t count) { m_index.reserve(count); }
    T* get(int key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second->second;
    }
    bool contains(int key) const { return m_index.count(key) != 0; }
    bool remove(int key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        T* value = it->second->second;
        m_order.erase(it->second);
        m_index.erase(it);
        value->release();
        return true;
    }
    void clear()
    {
        std::list<Entry> order;
        order.swap(m_order);
        m_index.clear();
        for (auto& e : order)
            e.second->release();
    }
    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    auto begin() const { return m_order.begin(); }
    auto end() const { return m_order.end(); }

private:
    std::list<Entry> m_order;
    std::unordered_map<int, typename std::list<Entry>::iterator> m_index;
};

} // namespace engine
