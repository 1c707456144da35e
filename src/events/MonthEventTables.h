#pragma once
// The monthly event tables read into records: the presentation rows, the rank bands, the event
// objects, the type-2 mission rows and the mileage shop. Each reader takes a parsed table and
// leaves the emptying of its list to the caller.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "events/MonthEventRecords.h"

class CsvReader;

namespace monthevent {

using Events = std::vector<std::unique_ptr<tagMONTHEVENTDATA>>;

// The parts of `text` between `separator`s; an empty text has no parts.
std::vector<std::string_view> split(std::string_view text, char separator);
// The number that starts the text, cut to an integer; 0 when there is none.
int64_t number(std::string_view text);
int toInt(std::string_view text);

// "Data/MonthEventHelp.csv": the presentation of each event whose data key matches a row.
void readHelpRows(const CsvReader& csv, const Events& events);
// "Data/MonthlyRankingReward.csv".
std::vector<std::unique_ptr<tagRANKREWARDDATA>> readRankBands(const CsvReader& csv);
// "Data/MonthEventObjs.csv": point objects of each event whose data key matches a row.
void readEventObjects(const CsvReader& csv, const Events& events);
// "Data/MonthEventMissionData2.csv", appended.
void readMission2Rows(const CsvReader& csv, std::vector<std::unique_ptr<tagMONTHLYEVENTMISSION2>>& out);
// "Data/MileageShop.csv", appended.
void readMileageRows(const CsvReader& csv, std::vector<std::unique_ptr<tagMILEAGESHOPDATA>>& out);

} // namespace monthevent
