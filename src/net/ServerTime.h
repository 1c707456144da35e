#pragma once
// Server-clock arithmetic for every subsystem. Records hold whole seconds as unsigned numbers;
// subtracting them unsigned wraps when the later stamp is ahead of the clock, so every elapsed or
// remaining time goes through these two signed 64-bit helpers.
#include <cstdint>

#include "net/CZQTimer.h"

namespace server_time {

// The server clock in whole seconds.
inline uint32_t serverNow() { return CZQTimer::getShareLocalizaion()->ServerTime; }

// Seconds from `since` to `now`; negative when `since` lies in the future.
inline int64_t elapsed(uint32_t now, uint32_t since) { return static_cast<int64_t>(now) - static_cast<int64_t>(since); }

// Seconds from `now` until `target`; negative once the target has passed.
inline int64_t remaining(uint32_t now, uint32_t target) { return static_cast<int64_t>(target) - static_cast<int64_t>(now); }

} // namespace server_time
