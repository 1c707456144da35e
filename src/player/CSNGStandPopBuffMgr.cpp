/*
 * Loads the bonus rows when the singleton is made and answers lookups from them by NPC and
 * billboard grade. setting_StandBuff copies matching values into m_active, one slot per bonus
 * type, and getActiveValue reads them back. The other lookups use the rows alone and do not depend
 * on what is active. fnBillBoardBuffText joins the explanation and value lookups into the text
 * shown.
 */
#include "player/CSNGStandPopBuffMgr.h"

#include <memory>
#include <optional>

#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "player/PlayerServices.h"

namespace {

std::unique_ptr<CSNGStandPopBuffMgr>& shared()
{
    static std::unique_ptr<CSNGStandPopBuffMgr> instance;
    return instance;
}

// Room of the text a billboard shows.
constexpr std::size_t kTextCapacity = 256;

} // namespace

CSNGStandPopBuffMgr* CSNGStandPopBuffMgr::getInstance()
{
    // The table is read in the same step that makes the object. A failed read is not tried again
    // here, so the manager stays without rows until destroyInstance or another ReadScriptInfo.
    if (!shared()) {
        shared().reset(new CSNGStandPopBuffMgr());
        shared()->ReadScriptInfo(kTablePath);
    }
    return shared().get();
}

CSNGStandPopBuffMgr* CSNGStandPopBuffMgr::peekInstance() { return shared().get(); }

void CSNGStandPopBuffMgr::destroyInstance() { shared().reset(); }

CSNGStandPopBuffMgr::~CSNGStandPopBuffMgr() = default;

bool CSNGStandPopBuffMgr::ReadScriptInfo(const char* path)
{
    // Cleared before the read, so a failed reload leaves no rows; m_active is not touched.
    m_rows.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"BuffType", "VipIndex", "Grade"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path ? path : "");
        return false;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        StandPopBuffData d;
        d.BuffType = toUnsignedField<uint8_t>(csv->getDataVal(row, "BuffType"));
        d.VipIndex = toUnsignedField<uint8_t>(csv->getDataVal(row, "VipIndex"));
        d.Grade = toUnsignedField<uint8_t>(csv->getDataVal(row, "Grade"));
        d.BuffValue = toUnsignedField<uint8_t>(csv->getDataVal(row, "BuffValue"));
        d.Explain = toIntField(csv->getDataVal(row, "Explain"));
        m_rows.push_back(d);
    }
    return true;
}

void CSNGStandPopBuffMgr::setting_StandBuff(int vip, int grade)
{
    for (const StandPopBuffData& row : m_rows) {
        if (row.VipIndex != vip || !isBuffRow(row))
            continue;
        // A type without an active slot would write past the eight values.
        if (row.BuffType < kFirstActiveType || row.BuffType > kLastActiveType) {
            engine::logf("%s: bonus type %d of VIP %d has no active value; row skipped", kTablePath, row.BuffType, vip);
            continue;
        }
        // Types start at 1 and slots at 0, so type 8 uses m_active[7]. Grade 0 zeroes the slot of
        // each type the NPC has in the table, whatever the grade of that row.
        uint8_t& active = m_active[row.BuffType - 1];
        if (grade == 0)
            active = 0;
        else if (row.Grade == grade)
            active = row.BuffValue;
    }
}

int CSNGStandPopBuffMgr::getBuffValue(int vip, int grade) const
{
    for (const StandPopBuffData& row : m_rows) {
        if (row.VipIndex == vip && row.Grade == grade && isBuffRow(row))
            return row.BuffValue;
    }
    return 0;
}

int CSNGStandPopBuffMgr::getBuffExplainIndex(int vip, int grade) const
{
    for (const StandPopBuffData& row : m_rows) {
        if (row.VipIndex == vip && row.Grade == grade && row.BuffType != kNoBuff)
            return row.BuffType == kTextOnly ? kTextOnlyExplain : row.Explain;
    }
    return 0;
}

std::string CSNGStandPopBuffMgr::fnBillBoardBuffText(int vip, int grade) const
{
    const int explain = getBuffExplainIndex(vip, grade);
    const std::string text = ::text(explain);
    int value = getBuffValue(vip, grade);
    // A text-only billboard ends here, because getBuffValue skips type 100 and finds no value; its
    // text goes out without a number.
    if (value == 0)
        return text;
    // Integer division drops the rest: 180 shows as 3, 90 as 1.
    if (explain == kMinutesExplain)
        value /= 60;
    // The text comes from the language table; a pattern that does not take one number is shown
    // as it is rather than handed to printf.
    std::optional<std::string> formatted = formatChecked(text, kTextCapacity, "stand buff text", value);
    return formatted ? *formatted : text;
}

int CSNGStandPopBuffMgr::getActiveValue(int type) const
{
    if (type < kFirstActiveType || type > kLastActiveType)
        return 0;
    return m_active[type - 1];
}
