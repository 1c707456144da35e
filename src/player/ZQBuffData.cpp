/*
 * Loads the buff table from CSV and answers questions about it: whether a buff still runs, what
 * bonus it gives, which buffs are on sale and how they are described. The shared object reads the
 * table once, and lookups then return pointers into its list. The active buff isn't stored here;
 * its index (LMI) and time (LMET) come from the player record, and the clock is the server time.
 * Conditions, bonuses and end conditions are all lists of type and value cells, so most methods
 * search such a list and switch on the type. The text methods turn the same cells into localized
 * strings.
 */
#include "player/ZQBuffData.h"

#include <algorithm>
#include <cstring>

#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffDataSupport.h"
#include "app/AppApi.h"
#include "world/WorldApi.h"

namespace buffdata {

namespace {
// Room of the fixed text buffers these texts were sized for.
constexpr std::size_t kTextCapacity = 512;
} // namespace

uint32_t now()
{
    return CZQTimer::getShareLocalizaion()->ServerTime;
}

UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int playerLevel()
{
    const UserData* r = record();
    // Without a record the level is 0: a start condition above 0 fails, while an end condition by
    // level still holds.
    return r ? static_cast<int>(r->getLevel()) : 0;
}

bool isPersian()
{
    CZQLocalizaion::getShareLocalizaion();
    return CZQLocalizaion::getCurrentLanguageName() == "Language_fa";
}

std::string textWithInt(int id, int value)
{
    // When formatChecked yields no result the caller gets an empty string, never the raw text with
    // its placeholders.
    return formatChecked(text(id), kTextCapacity, "buff text", value).value_or(std::string());
}

std::string textWithInts(int id, int first, int second)
{
    return formatChecked(text(id), kTextCapacity, "buff time text", first, second).value_or(std::string());
}

std::string textWithNameAndInt(int id, const std::string& name, int value)
{
    return formatChecked(text(id), kTextCapacity, "buff text", name.c_str(), value).value_or(std::string());
}

std::string textWithIntAndName(int id, int value, const std::string& name)
{
    return formatChecked(text(id), kTextCapacity, "buff text", value, name.c_str()).value_or(std::string());
}

} // namespace buffdata

using namespace buffdata;

namespace {

constexpr uint32_t kDay = 86400;
// An active buff that ends this close is offered its upgrade.
constexpr uint32_t kUpgradeOfferWindow = 604800;

// Cells of type 0 are unused columns and are not kept.
void readCells(const CsvReader& csv, int row, const char* typeColumn, const char* valueColumn, int count,
               std::vector<tagBUFFCELL>& out)
{
    // Columns are numbered from 1, so a count of 3 reads Condition_1 to Condition_3. Kept cells
    // are packed together: if column 1 is unused, column 2's cell lands at position 0, so a
    // position in the list is not a column number.
    for (int i = 1; i <= count; ++i) {
        const std::string typeName = typeColumn + std::to_string(i);
        const std::string valueName = valueColumn + std::to_string(i);
        tagBUFFCELL cell;
        cell.type = toUnsignedField<uint8_t>(csv.getDataVal(row, typeName.c_str()));
        cell.value = toSignedField<int16_t>(csv.getDataVal(row, valueName.c_str()));
        if (cell.type != 0)
            out.push_back(cell);
    }
}

std::string cellText(const CsvReader& csv, int row, const char* column)
{
    const char* t = csv.getDataChar(row, column);
    return t ? t : "";
}

int landmarkGrade()
{
    return worldApi().CBaseMapInfo.getLandMarkGrade();
}

std::string objectName(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = table ? table->FindObjData(type, subtype, frame) : nullptr;
    // An object missing from the table, or a table not loaded yet, gives an empty name rather than
    // an error.
    return item ? item->getName() : std::string();
}

} // namespace

ZQBuffData* ZQBuffData::s_shared = nullptr;

ZQBuffData::ZQBuffData() = default;

ZQBuffData::~ZQBuffData() = default;

ZQBuffData* ZQBuffData::getShareGameBuffData()
{
    if (!s_shared) {
        // The pointer is set before the table is read. If the read fails the object stays with an
        // empty list, and later calls return it without trying again until
        // deleteShareGameBuffData() drops it.
        s_shared = new ZQBuffData();
        s_shared->ReadScriptInfo(kBuffFile);
        s_shared->fnReadEventGachaData();
    }
    return s_shared;
}

void ZQBuffData::deleteShareGameBuffData()
{
    // Entries handed out by the lookups live inside this object, so no pointer to one may be kept
    // across this call. The pointer is cleared so that the next getShareGameBuffData() builds and
    // loads a new object.
    delete s_shared;
    s_shared = nullptr;
}

bool ZQBuffData::ReadScriptInfo(const char* path)
{
    // The result only tells whether the path was accepted; a table that can't be read is logged by
    // readBuffTable() and still gives true.
    if (!path || !std::strstr(path, ".csv"))
        return false;
    readBuffTable(path);
    return true;
}

void ZQBuffData::readBuffTable(const char* path)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {"nIndex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    // Cleared only after the file was read, so a failed reload keeps the earlier entries. A
    // successful one invalidates the entry pointers handed out before.
    m_buffs.clear();
    for (int row = 1; row < csv->getRowCount(); ++row) {
        tagBUFFITEMDATA b;
        readCells(*csv, row, "Condition_", "Condition_value_", 3, b.conditions);
        readCells(*csv, row, "BuffType_", "BuffValue_", 10, b.buffs);
        readCells(*csv, row, "EndType_", "EndValue_", 2, b.endConditions);
        b.nIndex = toUnsignedField<uint16_t>(csv->getDataVal(row, "nIndex"));
        b.Price = toUnsignedField<uint32_t>(csv->getDataVal(row, "Price"));
        b.frame = toUnsignedField<uint16_t>(csv->getDataVal(row, "frame"));
        b.PopupDiaImgFrame = toUnsignedField<uint16_t>(csv->getDataVal(row, "PopupDiaImgFrame"));
        b.PopupDiaAmount = toUnsignedField<uint32_t>(csv->getDataVal(row, "PopupDiaAmount"));
        b.PopupBuffSpriteFrame = toUnsignedField<uint16_t>(csv->getDataVal(row, "PopupBuffSpriteFrame"));
        b.UpgradeBuffIndex = toUnsignedField<uint16_t>(csv->getDataVal(row, "UpgradeBuffIndex"));
        b.Name = text(csv->getDataInt(row, "NameIndex"));
        b.Image = cellText(*csv, row, "Image");
        b.Text = text(csv->getDataInt(row, "Text"));
        b.PriceKey = cellText(*csv, row, "PriceKey");
        b.DiscountPrice = cellText(*csv, row, "DiscountPrice");
        b.DubleDiscountPrice = cellText(*csv, row, "DubleDiscountPrice");
        b.Able = csv->getDataVal(row, "Able") != 0;
        m_buffs.push_back(std::move(b));
    }
}

// Linear search by nIndex, not by position; with duplicates the first row wins. The result points
// into m_buffs and stays valid until the table is read again or the shared object is deleted.
tagBUFFITEMDATA* ZQBuffData::fnGetBuffData_At_Index(int index)
{
    for (tagBUFFITEMDATA& b : m_buffs)
        if (b.nIndex == index)
            return &b;
    return nullptr;
}

// Tells whether a buff still runs; every end condition must hold, so the first one that fails ends
// it. An unknown index never runs, and a known buff without end conditions always does. What time
// means depends on the condition: the start for kEndDays, the end itself for kEndTime.
bool ZQBuffData::fnCheckBuffDoItNow(int index, uint32_t time)
{
    const tagBUFFITEMDATA* b = fnGetBuffData_At_Index(index);
    if (!b)
        return false;
    // Kept in 64 bits, as are the sums below, so adding days to a 32-bit time can't wrap around.
    const long long clock = now();
    for (const tagBUFFCELL& c : b->endConditions) {
        bool holds = false;
        switch (c.type) {
        case kEndNone:
            holds = true;
            break;
        case kEndLevel:
            // The limit is inclusive: with a value of 10 the buff still runs at level 10 and ends
            // at 11.
            holds = playerLevel() <= c.value;
            break;
        case kEndDays:
            // With time 1000000 and a value of 3 the end is 1000000 + 3 * 86400 = 1259200; the
            // buff runs through that second and is over at 1259201.
            holds = static_cast<long long>(time) + static_cast<long long>(c.value) * kDay >= clock;
            break;
        case kEndTime:
            holds = static_cast<long long>(time) >= clock;
            break;
        default:
            // An end type not handled here counts as ended, so a new type in the table needs its
            // own case before such a buff can run.
            holds = false;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Bonus of the player's active buff: the value of its first cell of that type. No record, an ended
// buff and a buff without that bonus all give 0, so callers can add the result without checking
// first.
int ZQBuffData::fnCheckBuffAndRetunValue(int index, int bonusType)
{
    const UserData* r = record();
    if (!r || !fnCheckBuffDoItNow(r->getLMI(), r->getLMET()))
        return 0;
    const tagBUFFITEMDATA* b = fnGetBuffData_At_Index(index);
    if (!b)
        return 0;
    for (const tagBUFFCELL& c : b->buffs)
        if (c.type == bonusType)
            return c.value;
    return 0;
}

int ZQBuffData::fnEndConditionIndexToValue(int index, int endType)
{
    const tagBUFFITEMDATA* b = fnGetBuffData_At_Index(index);
    if (!b)
        return 0;
    for (const tagBUFFCELL& c : b->endConditions)
        if (c.type == endType)
            return c.value;
    return 0;
}

// Returns the condition's value, not its position, despite the name. 0 also means that the buff
// has no such condition, which fnGetBuffDataCount() relies on.
int ZQBuffData::fnFindConditionIndex(const tagBUFFITEMDATA* buff, int conditionType) const
{
    if (!buff)
        return 0;
    for (const tagBUFFCELL& c : buff->conditions)
        if (c.type == conditionType)
            return c.value;
    return 0;
}

bool ZQBuffData::fnGetCheckCondition(const tagBUFFITEMDATA* buff, int i) const
{
    if (!buff)
        return false;
    auto holds = [](const tagBUFFCELL& c) {
        switch (c.type) {
        case kConditionNone:
            return true;
        case kConditionLevel:
            return playerLevel() >= c.value;
        case kConditionLandmarkGrade:
            return landmarkGrade() >= c.value;
        default:
            return false;
        }
    };
    // A negative position asks for all conditions at once; a buff with none passes.
    if (i < 0)
        return std::all_of(buff->conditions.begin(), buff->conditions.end(), holds);
    // A slot without a stored condition is an unused column: nothing to hold.
    if (static_cast<std::size_t>(i) >= buff->conditions.size())
        return true;
    return holds(buff->conditions[static_cast<std::size_t>(i)]);
}

tagBUFFITEMDATA* ZQBuffData::fnBuffEndTimeCheck()
{
    const UserData* r = record();
    if (!r || r->getLMI() <= 0)
        return nullptr;
    // Signed: a time already passed offers nothing, one in the last week does.
    const int64_t left = static_cast<int64_t>(r->getLMET()) - static_cast<int64_t>(now());
    // Both ends are included: exactly 604800 seconds left still makes the offer, 604801 doesn't.
    if (left < 0 || left > int64_t{kUpgradeOfferWindow})
        return nullptr;
    const tagBUFFITEMDATA* active = fnGetBuffData_At_Index(r->getLMI());
    // An upgrade index that matches no table row gives null, the same answer as no offer.
    return active ? fnGetBuffData_At_Index(active->UpgradeBuffIndex) : nullptr;
}

// Finds the n-th buff on sale, counting from 0 in table order and skipping rows without a price or
// not Able. With prices 0, 500 and 700, all Able, n = 1 gives the 700 row. A negative n or one
// past the last gives null.
tagBUFFITEMDATA* ZQBuffData::fnSaleBuff(int n)
{
    int seen = 0;
    for (tagBUFFITEMDATA& b : m_buffs) {
        if (b.Price == 0 || !b.Able)
            continue;
        if (seen++ == n)
            return &b;
    }
    return nullptr;
}

int ZQBuffData::fnGetBuffDataCount() const
{
    const int level = playerLevel();
    return static_cast<int>(std::count_if(m_buffs.begin(), m_buffs.end(), [&](const tagBUFFITEMDATA& b) {
        // A buff without a level condition yields 0 here and so counts at any player level.
        return b.Price != 0 && b.Able && level >= fnFindConditionIndex(&b, kConditionLevel);
    }));
}

// Reports a changed time for a buff, once per change. The first sight of an index only stores its
// time. For a buff with a bonus of type 1, 5 or 6, times 100, 100, 200, 200 give false, false,
// true, false.
bool ZQBuffData::fnBuffGiftCheck(int index, uint32_t time)
{
    auto seen = std::find_if(m_buffTimes.begin(), m_buffTimes.end(),
                             [&](const tagBUFFUPDATETIME& t) { return t.nIndex == index; });
    if (seen == m_buffTimes.end()) {
        m_buffTimes.push_back({toUnsignedField<uint16_t>(index), time});
        return false;
    }
    if (seen->time == time)
        return false;
    // Stored before the buff is looked up, so a change is used up even when the answer is false.
    seen->time = time;
    const tagBUFFITEMDATA* b = fnGetBuffData_At_Index(index);
    if (!b)
        return false;
    return std::any_of(b->buffs.begin(), b->buffs.end(),
                       [](const tagBUFFCELL& c) { return c.type == 1 || c.type == 5 || c.type == 6; });
}

// --- texts ------------------------------------------------------------------------------------

std::string ZQBuffData::fnGetConditionName(int conditionType) const
{
    switch (conditionType) {
    case kConditionLevel:
        return text(3116);
    case kConditionLandmarkGrade:
        return text(3234);
    default:
        return {};
    }
}

std::string ZQBuffData::fnGetConditionValueText(int conditionType, int value) const
{
    switch (conditionType) {
    case kConditionLevel:
        return textWithInt(74, value);
    case kConditionLandmarkGrade:
        return textWithInt(219, value);
    default:
        return {};
    }
}

std::string ZQBuffData::fnBuffTypeText(int bonusType) const
{
    switch (bonusType) {
    case 1: return text(1102);
    case 2: return text(1103);
    case 3: return text(1108);
    case 4: return text(1104);
    case 5: return text(1105);
    case 6: return text(1106);
    case 9: return text(1101);
    default: return {};
    }
}

std::string ZQBuffData::fnGetBuffComponentsText(int bonusType, int value) const
{
    auto withObject = [&](int subtype) {
        // The object is looked up as type 9, frame 3, and only the subtype differs between the
        // bonuses. Persian passes the value before the name, so the placeholders of its text 764
        // must stand in that order.
        const std::string name = objectName(9, subtype, 3);
        return isPersian() ? textWithIntAndName(764, value, name) : textWithNameAndInt(764, name, value);
    };
    switch (bonusType) {
    case 1:
        return textWithInt(753, value);
    case 2:
        return textWithInt(752, value);
    case 3:
        if (value < 1)
            return {};
        // Three tiers chosen by value: 1 to 29 gives text 754, 30 to 49 gives 755, and 50 or more
        // gives 756. The value itself isn't printed.
        return text(value <= 29 ? 754 : value <= 49 ? 755 : 756);
    case 4:
        return value == 1 ? text(588) : std::string();
    case 5:
        return withObject(35);
    case 6:
        return withObject(27);
    case 7:
        return text(765);
    case 9:
        return textWithInt(776, value);
    case 10:
        return textWithInt(757, value);
    case 11:
        return textWithInt(747, value);
    case 12:
        return textWithInt(748, value);
    case 13:
        return textWithInt(749, value);
    case 14:
        return text(751);
    default:
        return {};
    }
}

// Shows the two largest units of the time left, or whole days only when not detailed. endValue is
// used just for the text shown once no time is left. altTexts picks a second set of texts for the
// pairs; the seconds-only text is shared by both.
std::string ZQBuffData::formatTimeLeft(long seconds, bool detailed, bool altTexts, int endValue) const
{
    // Returning here also keeps negative times out of the divisions below, where they would be
    // mixed with the unsigned kDay.
    if (seconds < 1)
        return textWithInt(758, endValue);
    // Whole days are rounded down, so anything under 86400 seconds shows 0.
    if (!detailed)
        return textWithInt(759, static_cast<int>(seconds / kDay));
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, and the text then shows 1
    // and 2. Minutes can be taken from the total directly because a day is a whole number of
    // hours.
    const int days = static_cast<int>(seconds / kDay);
    const int hours = static_cast<int>(seconds % kDay / 3600);
    const int minutes = static_cast<int>(seconds % 3600 / 60);
    const int secs = static_cast<int>(seconds % 60);
    // Persian gets the smaller unit first, so the numbers are swapped to match the placeholder
    // order of its texts.
    auto pair = [&](int id, int a, int b) { return isPersian() ? textWithInts(id, b, a) : textWithInts(id, a, b); };
    if (days > 0)
        return pair(altTexts ? 40 : 3, days, hours);
    if (hours > 0)
        return pair(altTexts ? 41 : 4, hours, minutes);
    if (minutes > 0)
        return pair(altTexts ? 42 : 5, minutes, secs);
    return textWithInt(6, secs);
}

// The position i counts stored cells, not table columns, and one outside the list gives an empty
// text. Only the player's active buff shows time left; another buff shows its full value instead.
std::string ZQBuffData::fnGetEndConditionText(const tagBUFFITEMDATA* buff, int i, bool detailed, bool altTexts) const
{
    if (!buff || i < 0 || static_cast<std::size_t>(i) >= buff->endConditions.size())
        return {};
    const tagBUFFCELL& c = buff->endConditions[static_cast<std::size_t>(i)];
    const UserData* r = record();
    const bool active = r && r->getLMI() == buff->nIndex;
    const long long clock = now();
    switch (c.type) {
    case kEndLevel:
        return active ? textWithInt(3272, c.value) : std::string();
    case kEndDays:
    case kEndTime: {
        if (!active)
            return textWithInt(758, c.value);
        long long end = r->getLMET();
        // For kEndDays the record's time is the start, so the duration is added; for kEndTime it
        // already is the end. fnCheckBuffDoItNow() reads the time the same way, and the two must
        // change together.
        if (c.type == kEndDays)
            end += static_cast<long long>(c.value) * kDay;
        return formatTimeLeft(static_cast<long>(end - clock), detailed, altTexts, c.value);
    }
    default:
        return {};
    }
}
