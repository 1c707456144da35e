#pragma once
// Base of every table and data manager that loads a data file: an integer-keyed dictionary of
// records in insertion order, and the virtual read that each table implements.
#include <memory>

#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"

class CZQBaseScript {
public:
    using Dictionary = engine::IntDictionary<engine::Ref>;

    CZQBaseScript() = default;
    virtual ~CZQBaseScript();
    CZQBaseScript(const CZQBaseScript&) = delete;
    CZQBaseScript& operator=(const CZQBaseScript&) = delete;

    // Makes the dictionary when there is none; a null path reads nothing and succeeds, any
    // other path logs "/////////////////////////<path>" and returns ReadScriptInfo(path).
    bool Create(const char* path);
    // Reads the table's file; the base reads nothing.
    virtual bool ReadScriptInfo(const char* path);

    // Null until a subclass or Create makes it.
    Dictionary* getDictionary() const { return m_dictionary.get(); }

protected:
    Dictionary& createDictionary();
    // Removes every record and drops the dictionary.
    void releaseDictionary();
    // The record of `key` when it is a T; null otherwise.
    template <class T>
    T* findRecord(int key) const
    {
        return m_dictionary ? dynamic_cast<T*>(m_dictionary->get(key)) : nullptr;
    }

private:
    std::unique_ptr<Dictionary> m_dictionary;
};
