#pragma once
// The time-left label of the visitors' popups (a random friend's order, a friend's bus-order help):
// one rule for both, so the two never read differently.
#include <cstdint>
#include <string>

namespace visitortimer {

// Text 3 (days, hours), 4 (hours, minutes), 5 (minutes, seconds) or 6 (seconds) by the largest
// unit above zero, after text 50: "%s : %s". In Farsi both the pair and the two parts swap.
std::string timerText(int64_t seconds, bool farsi);

// Whether the game runs in Farsi.
bool farsi();

} // namespace visitortimer
