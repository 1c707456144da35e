/*
 * Turns parsed event tables into records and holds the small text parsers they share. Cells pass
 * through textOf, then through split and toInt for lists packed with '^' and '#', while sprite
 * names are filtered by plainSpriteName. The help and object readers attach their rows to events
 * already in the list, matched by start time, so the events must be loaded first. The other
 * readers build records of their own. Malformed text yields zeros, empty strings or skipped
 * entries, not errors.
 */
#include "events/MonthEventTables.h"

#include <cstdlib>
#include <string>

#include "data/CsvReader.h"

// Lets through bare file names only. An empty cell or "0" means no sprite, and a name with a
// slash, a backslash or ".." is dropped as well: "icon.spr" comes back unchanged, "a/icon.spr"
// comes back empty.
std::string plainSpriteName(std::string_view name)
{
    if (name.empty() || name == "0")
        return {};
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return {};
    return std::string(name);
}

// Returns the first mission with the id, or null. The mission stays owned by the list, so the
// pointer must not outlive its entry there.
tagMONTHEVENTMISSION* tagMONTHEVENTDATA::findMission(int id) const
{
    for (const auto& m : missions)
        if (m->id == id)
            return m.get();
    return nullptr;
}

namespace monthevent {

namespace {

std::string_view textOf(const CsvReader& csv, int row, const char* column)
{
    // A null cell becomes an empty view, since building a string_view from a null pointer is
    // undefined. The view owns nothing and depends on the storage behind getDataChar.
    const char* text = csv.getDataChar(row, column);
    return text ? std::string_view(text) : std::string_view();
}

uint32_t timeOf(const CsvReader& csv, int row, const char* column)
{
    // Going through int64_t gives negative values a defined result: they wrap modulo 2^32, so -1
    // becomes 4294967295.
    return static_cast<uint32_t>(static_cast<int64_t>(csv.getDataVal(row, column)));
}

// "7^8^9" gives 7, 8, 9. An empty part in the middle becomes 0 instead of vanishing, so later ids
// keep their positions.
std::vector<int> textIds(std::string_view text)
{
    std::vector<int> out;
    for (std::string_view part : split(text, '^'))
        out.push_back(toInt(part));
    return out;
}

// If two events share a key, the first in the list is the one that receives the row.
tagMONTHEVENTDATA* eventWithKey(const Events& events, uint32_t key)
{
    for (const auto& e : events)
        if (e->dataKey == key)
            return e.get();
    return nullptr;
}

} // namespace

// Empty parts are kept: "a^^b" gives "a", "" and "b", and a trailing separator adds a last empty
// part. The parts are views into the text, so they must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    if (text.empty())
        return out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return out;
}

int64_t number(std::string_view text)
{
    // strtod needs a terminated string, which a view into the middle of a cell is not.
    const std::string copy(text);
    const double v = std::strtod(copy.c_str(), nullptr);
    // The first test catches NaN, the only value unequal to itself. The bounds lie just inside the
    // int64_t range, because converting a double beyond that range is undefined; infinities fall
    // out here too.
    if (!(v == v) || v > 9.0e18 || v < -9.0e18)
        return 0;
    return static_cast<int64_t>(v);
}

// Clamps to the int range: "3000000000" gives 2147483647. Text beyond the bounds in number has
// already become 0 by then and is not clamped.
int toInt(std::string_view text)
{
    const int64_t v = number(text);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

void readHelpRows(const CsvReader& csv, const Events& events)
{
    // Data starts at row 1; row 0 is passed over by each reader here.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        const uint32_t start = timeOf(csv, row, "start_time");
        tagMONTHEVENTDATA* event = eventWithKey(events, start);
        if (!event)
            continue;
        auto help = std::make_unique<tagMONTHEVENTHELPDATA>();
        help->start_time = start;
        help->sprite_name = plainSpriteName(textOf(csv, row, "sprite_name"));
        help->event_img_name = plainSpriteName(textOf(csv, row, "event_img_name"));
        help->event_img_frame = csv.getDataInt(row, "event_img_frame");
        help->title = csv.getDataInt(row, "title");
        help->title_text = csv.getDataInt(row, "title_text");
        help->SetSprite = plainSpriteName(textOf(csv, row, "SetSprite"));
        help->MainText = csv.getDataInt(row, "MainText");
        help->ZoomText = csv.getDataInt(row, "ZoomText");
        help->Frame = csv.getDataInt(row, "Frame");
        help->event_icon = plainSpriteName(textOf(csv, row, "event_icon"));
        help->icon_frame = csv.getDataInt(row, "icon_frame");
        help->UIBG = plainSpriteName(textOf(csv, row, "UIBG"));
        // Only exactly 1 switches this flag on, unlike SizeFit in the mileage rows, where any
        // nonzero value counts.
        help->package_update = csv.getDataInt(row, "package_update") == 1;
        help->package_update_sprite_left = plainSpriteName(textOf(csv, row, "package_update_sprite_left"));
        help->package_update_sprite_right = plainSpriteName(textOf(csv, row, "package_update_sprite_right"));
        help->package_update_text = textIds(textOf(csv, row, "package_update_text"));
        help->package_landmarkbuff = csv.getDataInt(row, "package_landmarkbuff") == 1;
        help->package_landmarkbuff_sprite = plainSpriteName(textOf(csv, row, "package_landmarkbuff_sprite"));
        help->package_landmarkbuff_text = textIds(textOf(csv, row, "package_landmarkbuff_text"));
        // The first id of a page goes to the second label and the second id to the first label.
        // Both lists grow together, so one page index serves both: "3#4^5" gives second labels 3,
        // 5 and first labels 4, 0.
        for (std::string_view page : split(textOf(csv, row, "text"), '^')) {
            const auto ids = split(page, '#');
            help->secondLabelTexts.push_back(ids.empty() ? 0 : toInt(ids[0]));
            help->firstLabelTexts.push_back(ids.size() < 2 ? 0 : toInt(ids[1]));
        }
        // Replaces any earlier presentation, so of several rows with the same start time the last
        // one stays.
        event->presentation = std::move(help);
    }
}

std::vector<std::unique_ptr<tagRANKREWARDDATA>> readRankBands(const CsvReader& csv)
{
    std::vector<std::unique_ptr<tagRANKREWARDDATA>> out;
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto band = std::make_unique<tagRANKREWARDDATA>();
        band->highRank = csv.getDataInt(row, "high_rank");
        band->lowRank = csv.getDataInt(row, "low_rank");
        // The count comes first in an entry: "2#0#5#1#3" is count 2, kind 0, value 5, subtype 1,
        // frame 3. Entries with fewer than five parts are skipped and parts after the fifth are
        // ignored.
        for (std::string_view entry : split(textOf(csv, row, "reward"), '^')) {
            const auto f = split(entry, '#');
            if (f.size() < 5)
                continue;
            band->cells.push_back({.kind = toInt(f[1]), .value = static_cast<int16_t>(toInt(f[2])),
                                   .subtype = static_cast<int16_t>(toInt(f[3])),
                                   .frame = static_cast<int16_t>(toInt(f[4])), .count = toInt(f[0])});
        }
        // The band is kept even when no reward entry was usable; its cells are then empty.
        out.push_back(std::move(band));
    }
    return out;
}

void readEventObjects(const CsvReader& csv, const Events& events)
{
    for (int row = 1; row < csv.getRowCount(); ++row) {
        tagMONTHEVENTDATA* event = eventWithKey(events, timeOf(csv, row, "start_time"));
        if (!event)
            continue;
        // The first part of an entry is not read: "1#42#5#0" gives type 42, subtype 5, frame 0.
        // Objects are added to those the event already has, so rows with the same start time
        // accumulate and a second read would double them.
        for (std::string_view entry : split(textOf(csv, row, "objs"), '^')) {
            const auto f = split(entry, '#');
            if (f.size() < 4)
                continue;
            event->pointObjects.push_back({.kind = 0, .type = toInt(f[1]), .subtype = toInt(f[2]), .frame = toInt(f[3])});
        }
    }
}

void readMission2Rows(const CsvReader& csv, std::vector<std::unique_ptr<tagMONTHLYEVENTMISSION2>>& out)
{
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto r = std::make_unique<tagMONTHLYEVENTMISSION2>();
        r->MissionType = csv.getDataInt(row, "MissionType");
        r->Text = csv.getDataInt(row, "Text");
        r->Sprite = plainSpriteName(textOf(csv, row, "Sprite"));
        r->Frame = csv.getDataInt(row, "Frame");
        out.push_back(std::move(r));
    }
}

void readMileageRows(const CsvReader& csv, std::vector<std::unique_ptr<tagMILEAGESHOPDATA>>& out)
{
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto r = std::make_unique<tagMILEAGESHOPDATA>();
        // Index and Price use timeOf because they are unsigned 32-bit values, not because they are
        // times.
        r->Index = timeOf(csv, row, "Index");
        r->gType = csv.getDataInt(row, "gType");
        // The 16-bit fields keep only the low 16 bits of the cell, so table values must stay
        // within -32768 to 32767; 70000 would be stored as 4464.
        r->Type = static_cast<int16_t>(csv.getDataInt(row, "Type"));
        r->SubType = static_cast<int16_t>(csv.getDataInt(row, "SubType"));
        r->Frame = static_cast<int16_t>(csv.getDataInt(row, "Frame"));
        r->Count = static_cast<int16_t>(csv.getDataInt(row, "Count"));
        r->Price = timeOf(csv, row, "Price");
        r->SortIndex = static_cast<int16_t>(csv.getDataInt(row, "SortIndex"));
        r->Sprite = plainSpriteName(textOf(csv, row, "Sprite"));
        r->Category = csv.getDataInt(row, "Category");
        r->SizeFit = csv.getDataInt(row, "SizeFit") != 0;
        out.push_back(std::move(r));
    }
}

} // namespace monthevent
