#pragma once
// Integer-keyed dictionary of engine objects that iterates in key-insertion order.
// Setting a key that is present removes the old entry and appends the new one at the end,
// which is the order the data tables rely on.
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class IntDictionary {
public:
    using Entry = std::pair<int, T*>;

private:
    // The order is threaded through the table's own nodes, which never move: one heap block a
    // key, where a separate list took a second.
    struct Node {
        Entry entry;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return m_node->entry; }
        pointer operator->() const { return &m_node->entry; }
        const_iterator& operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            m_node = m_node->next;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class IntDictionary;
        explicit const_iterator(const Node* node) : m_node(node) {}
        const Node* m_node = nullptr;
    };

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
        Node& node = at->second;
        T* old = added ? nullptr : node.entry.second;
        if (!added)
            unlink(node);
        node.entry = {key, value};
        append(node);
        if (old)
            old->release();
    }
    // Room for `count` keys without a rehash (a table about to be read whole).
    void reserve(std::size_t count) { m_index.reserve(count); }
    T* get(int key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second.entry.second;
    }
    bool contains(int key) const { return m_index.count(key) != 0; }
    bool remove(int key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        T* value = it->second.entry.second;
        unlink(it->second);
        m_index.erase(it);
        value->release();
        return true;
    }
    void clear()
    {
        // Released after the table is empty: a value's end may look at the dictionary.
        Index gone;
        gone.swap(m_index);
        Node* node = m_first;
        m_first = m_last = nullptr;
        while (node) {
            Node* next = node->next;
            node->entry.second->release();
            node = next;
        }
    }
    std::size_t size() const { return m_index.size(); }
    bool empty() const { return m_index.empty(); }
    const_iterator begin() const { return const_iterator(m_first); }
    const_iterator end() const { return const_iterator(); }

private:
    using Index = std::unordered_map<int, Node>;

    void append(Node& node)
    {
        node.prev = m_last;
        node.next = nullptr;
        (m_last ? m_last->next : m_first) = &node;
        m_last = &node;
    }
    void unlink(Node& node)
    {
        (node.prev ? node.prev->next : m_first) = node.next;
        (node.next ? node.next->prev : m_last) = node.prev;
        node.prev = node.next = nullptr;
    }

    Index m_index;
    Node* m_first = nullptr;
    Node* m_last = nullptr;
};

} // namespace engine
