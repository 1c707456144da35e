#pragma once
// The countdown text of the offer popups: seconds left as days and hours, hours and minutes,
// minutes and seconds, or seconds alone, each with its own text id.
#include <cstdint>
#include <string>

struct CountdownTexts {
    int days;     // "%d ... %d ...": days, hours
    int hours;    // hours, minutes
    int minutes;  // minutes, seconds
    int seconds;  // seconds alone
};

// A negative time shows as 0 s. In "Language_fa" the two numbers come in reverse order.
std::string offerCountdownText(int64_t seconds, const CountdownTexts& texts);
