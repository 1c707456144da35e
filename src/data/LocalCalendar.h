#pragma once
// Dates of the data tables and answers (YYYYMMDD) on the device's local calendar: shops show an
// entry from 00:00:00 of its first day to 23:59:59 of its last, wherever the device is.
#include <cstdint>
#include <optional>

namespace local_calendar {

// A YYYYMMDD number as year, month (1..12) and day.
void splitDate(int value, int& year, int& month, int& day);

// Seconds of a local date and time of day; nullopt when the date cannot be one.
std::optional<int64_t> localSeconds(int year, int month, int day, int hour, int minute, int second);

} // namespace local_calendar
