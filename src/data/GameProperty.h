#pragma once
// The get/set pair of one property: virtual get<Name>() and set<Name>(value) over the private
// member m_<Name>. A use reads as the member's declaration and may carry its initialiser:
//     CZQ_GAME_PROPERTY(int, RetryCount) = 0;
// Access is left private after it. Values are taken by value and moved in.
#include <utility>

#define CZQ_GAME_PROPERTY(type, name)                                   \
public:                                                                 \
    virtual type get##name() const { return m_##name; }                 \
    virtual void set##name(type value) { m_##name = std::move(value); } \
                                                                        \
private:                                                                \
    type m_##name
