/*
 * Loads two CSV tables into vectors and answers lookups on them by linear search. The first
 * getInstance() call creates the object and reads both tables. A table that can't be read leaves
 * its vector empty, so lookups give their fallback values instead of failing. Pointers from
 * getInstance() hold only until destroyInstance().
 */
#include "player/CSNGColorMgr.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"

namespace {

std::unique_ptr<CSNGColorMgr>& shared()
{
    static std::unique_ptr<CSNGColorMgr> instance;
    return instance;
}

std::optional<CsvReader> readTable(const char* path, std::initializer_list<const char*> keys)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, keys);
    if (!csv)
        engine::logf("Script Size = 0 FileName %s", path ? path : "");
    return csv;
}

} // namespace

CSNGColorMgr* CSNGColorMgr::getInstance()
{
    if (!shared()) {
        // The object is stored before the reads and their results are ignored, so a failed read is
        // not tried again until destroyInstance() has run.
        shared().reset(new CSNGColorMgr());
        shared()->ReadScriptInfo(kColorPath);
        shared()->ReadGachaInfo(kGachaPath);
    }
    return shared().get();
}

void CSNGColorMgr::destroyInstance() { shared().reset(); }

CSNGColorMgr::~CSNGColorMgr() = default;

bool CSNGColorMgr::ReadScriptInfo(const char* path)
{
    // Cleared before the read, so a failed reload leaves no colours rather than the earlier ones.
    m_colors.clear();
    std::optional<CsvReader> csv = readTable(path, {"ColorIndex"});
    if (!csv)
        return false;
    // Data starts at row 1; a table with a row count of 1 loads nothing and still returns true.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        ColorInfo c;
        c.ColorIndex = toSignedField<int16_t>(csv->getDataVal(row, "ColorIndex"));
        c.Red = toUnsignedField<uint8_t>(csv->getDataVal(row, "Red"));
        c.Green = toUnsignedField<uint8_t>(csv->getDataVal(row, "Green"));
        c.Blue = toUnsignedField<uint8_t>(csv->getDataVal(row, "Blue"));
        c.TextIndex = toIntField(csv->getDataVal(row, "TextIndex"));
        m_colors.push_back(c);
    }
    return true;
}

bool CSNGColorMgr::ReadGachaInfo(const char* path)
{
    m_gacha.clear();
    std::optional<CsvReader> csv = readTable(path, {"FrameIndex", "GetColorIndex"});
    if (!csv)
        return false;
    for (int row = 1; row < csv->getRowCount(); ++row) {
        ColorGachaInfo g;
        g.FrameIndex = toUnsignedField<uint8_t>(csv->getDataVal(row, "FrameIndex"));
        g.GetColorIndex = toSignedField<int16_t>(csv->getDataVal(row, "GetColorIndex"));
        m_gacha.push_back(g);
    }
    return true;
}

const ColorInfo* CSNGColorMgr::findColor(int index) const
{
    // The first row wins when an index occurs twice. The result points into m_colors, so a new
    // ReadScriptInfo() makes it invalid.
    auto it = std::find_if(m_colors.begin(), m_colors.end(), [&](const ColorInfo& c) { return c.ColorIndex == index; });
    return it == m_colors.end() ? nullptr : &*it;
}

engine::Color3B CSNGColorMgr::getColor_at_ColorIndex(int index) const
{
    const ColorInfo* c = findColor(index);
    if (!c)
        return {0, 0, 0};
    return {c->Red, c->Green, c->Blue};
}

int CSNGColorMgr::getColorName_at_ColorIndex(int index) const
{
    const ColorInfo* c = findColor(index);
    return c ? c->TextIndex : 0;
}

std::vector<ColorGachaInfo> CSNGColorMgr::getColorGachaData_at_FrameIndex(int frame) const
{
    std::vector<ColorGachaInfo> out;
    for (const ColorGachaInfo& g : m_gacha) {
        if (g.FrameIndex == frame)
            out.push_back(g);
    }
    return out;
}

std::vector<int> CSNGColorMgr::getColorGachaDataFrameIndex_at_ColorIndex(int index) const
{
    std::vector<int> frames;
    for (const ColorGachaInfo& g : m_gacha) {
        // Frames 0 and 1 are passed over. A colour listed in frames 1, 3, 3 and 2 gives {3, 2}.
        if (g.GetColorIndex != index || g.FrameIndex <= kLastPlainFrame)
            continue;
        if (std::find(frames.begin(), frames.end(), g.FrameIndex) == frames.end())
            frames.push_back(g.FrameIndex);
    }
    return frames;
}
