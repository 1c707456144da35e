/*
 * Turns a number of seconds into a captioned time text, choosing the language text by the largest
 * non-zero unit and swapping the order on request.
 */
#include "social/VisitorTimer.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"

namespace {

constexpr int kTextDays = 3;    // "%d %d": days, hours
constexpr int kTextHours = 4;   // hours, minutes
constexpr int kTextMinutes = 5; // minutes, seconds
constexpr int kTextSeconds = 6; // seconds
constexpr int kTextLeft = 50;   // goes with the time
constexpr std::size_t kTextBuffer = 256;

// A language text with two numbers, or the pair swapped.
std::string pair(int textId, int first, int second, bool swap)
{
    // The swap changes just the argument order, so the text needs two number slots either way. A
    // failed format gives an empty string.
    const auto formed = swap ? formatChecked(text(textId), kTextBuffer, "time left", second, first)
                             : formatChecked(text(textId), kTextBuffer, "time left", first, second);
    return formed.value_or(std::string());
}

} // namespace

namespace visitortimer {

bool farsi() { return appApi().CZQGameLayer.getLanguage() == "Language_fa"; }

std::string timerText(int64_t seconds, bool swap)
{
    // Negative time counts as 0 and reads as 0 seconds.
    const int64_t left = std::max<int64_t>(0, seconds);
    const int days = static_cast<int>(left / 86400);
    const int hours = static_cast<int>(left % 86400 / 3600);
    const int minutes = static_cast<int>(left % 3600 / 60);
    const int secs = static_cast<int>(left % 60);
    std::string time;
    // Two units at most are shown and the rest is cut off: 90061 seconds is 1 day, 1 hour, 1
    // minute and 1 second, but reads as days 1, hours 1.
    if (days >= 1)
        time = pair(kTextDays, days, hours, swap);
    else if (hours >= 1)
        time = pair(kTextHours, hours, minutes, swap);
    else if (minutes > 0)
        time = pair(kTextMinutes, minutes, secs, swap);
    else
        time = formatChecked(text(kTextSeconds), kTextBuffer, "time left", secs).value_or(std::string());
    const std::string caption = text(kTextLeft);
    return swap ? time + " : " + caption : caption + " : " + time;
}

} // namespace visitortimer
