#pragma once
// Virtual get/set pair of one field of the player's records; texts are passed by value.
#include <utility>

#define PLAYER_FIELD(type, name, initial)                               \
public:                                                                 \
    virtual type get##name() const { return m_##name; }                 \
    virtual void set##name(type value) { m_##name = std::move(value); } \
                                                                        \
private:                                                                \
    type m_##name = initial
