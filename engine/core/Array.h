#pragma once
// An array of engine objects that holds one reference to each element it contains.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefArray {
public:
    RefArray() = default;
    RefArray(const RefArray& o) : m_items(o.m_items) { for (T* t : m_items) t->retain(); }
    RefArray& operator=(const RefArray& o)
    {
        if (this != &o) {
            RefArray copy(o);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    RefArray(RefArray&& o) noexcept : m_items(std::move(o.m_items)) { o.m_items.clear(); }
    ~RefArray() { clear(); }

    void push_back(T* item) { item->retain(); m_items.push_back(item); }
    void insert(std::size_t index, T* item) { item->retain(); m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item); }
    // Replaces the element at index, keeping the new one before dropping the old.
    void set(std::size_t index, T* item)
    {
        item->retain();
        std::swap(m_items[index], item);
        item->release();
    }
    void erase(std::size_t index)
    {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Removes the first occurrence; false when the item is not here.
    bool remove(T* item)
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        item->release();
        return true;
    }
    void clear()
    {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* t : items)
            t->release();
    }
    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    std::ptrdiff_t indexOf(const T* item) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : it - m_items.begin();
    }

    T* at(std::size_t index) const { return m_items[index]; }
    T* operator[](std::size_t index) const { return m_items[index]; }
    T* front() const { return m_items.front(); }
    T* back() const { return m_items.back(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // Direct access for reordering in place; the held references are unchanged.
    std::vector<T*>& raw() { return m_items; }

private:
    std::vector<T*> m_items;
};

} // namespace engine
