/*
 * Splits packed YYYYMMDD numbers into their parts and turns a local date and time into seconds
 * through the C library's mktime.
 */
#include "data/LocalCalendar.h"

#include <ctime>

namespace local_calendar {

void splitDate(int value, int& year, int& month, int& day)
{
    // 20240315 gives 2024, then 315 / 100 = 3, then 15.
    year = value / 10000;
    month = (value % 10000) / 100;
    day = value % 100;
}

std::optional<int64_t> localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative flag lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    const std::time_t at = std::mktime(&t);
    if (at == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<int64_t>(at);
}

} // namespace local_calendar
