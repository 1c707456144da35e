#pragma once
// Field boilerplate of the table records: a member with its virtual getter and setter, declared
// in the order the record lists its fields.
#include <string>
#include <utility>

#define DATA_FIELD(Type, Name, Init)                                                            \
public:                                                                                         \
    virtual Type get##Name() const { return m_##Name; }                                         \
    virtual void set##Name(Type value) { m_##Name = value; }                                    \
                                                                                                \
private:                                                                                        \
    Type m_##Name = Init;

// Texts are set by value and read by reference.
#define DATA_TEXT_FIELD(Name)                                                                   \
public:                                                                                         \
    virtual const std::string& get##Name() const { return m_##Name; }                           \
    virtual void set##Name(std::string value) { m_##Name = std::move(value); }                  \
                                                                                                \
private:                                                                                        \
    std::string m_##Name;
