#pragma once
// The text fields of the table records: read by reference (the value fields use
// CZQ_GAME_PROPERTY of data/GameProperty.h).
#include <string>
#include <utility>

// Texts are set by value and read by reference.
#define DATA_TEXT_FIELD(Name)                                                                   \
public:                                                                                         \
    virtual const std::string& get##Name() const { return m_##Name; }                           \
    virtual void set##Name(std::string value) { m_##Name = std::move(value); }                  \
                                                                                                \
private:                                                                                        \
    std::string m_##Name;
