/*
 * Splits a count of seconds by division and remainder, then formats the two largest units,
 * starting from the first that is not zero, with that pair's text id.
 */
#include "shop/OfferCountdown.h"

#include <algorithm>
#include <utility>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/SettingsKeys.h"

namespace {
constexpr std::size_t kTextBuffer = 256;
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;
} // namespace

std::string offerCountdownText(int64_t seconds, const CountdownTexts& texts)
{
    const int64_t left = std::max<int64_t>(0, seconds);
    const int days = static_cast<int>(left / kDay);
    // Each remainder drops the larger units first: 93784 s gives 1 day, 2 hours, 3 minutes and 4
    // seconds, and shows as 1 and 2.
    const int hours = static_cast<int>(left % kDay / kHour);
    const int minutes = static_cast<int>(left % kHour / kMinute);
    const int secs = static_cast<int>(left % kMinute);
    if (days < 1 && hours < 1 && minutes < 1)
        return formatChecked(text(texts.seconds), kTextBuffer, "offer countdown", secs).value_or(std::string());
    int id = texts.minutes;
    int a = minutes;
    int b = secs;
    if (days >= 1)
        id = texts.days, a = days, b = hours;
    else if (hours >= 1)
        id = texts.hours, a = hours, b = minutes;
    // Right-to-left texts name the smaller unit first.
    if (readSetting(settings_keys::kInGameLanguage) == "Language_fa")
        std::swap(a, b);
    // When formatting yields no value, the caller gets an empty string.
    return formatChecked(text(id), kTextBuffer, "offer countdown", a, b).value_or(std::string());
}
