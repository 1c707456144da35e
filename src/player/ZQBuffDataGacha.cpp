// The monthly event's gacha boxes: the list the server sends with the event information, their
// possible contents from the contents table, and the boxes on sale now.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "player/ZQBuffData.h"
#include "events/EventsApi.h"
#include "player/ZQBuffDataSupport.h"

using namespace buffdata;

namespace {

// A sellType of this value ties a box to the packages of the event tab: fnGetEventCount lists it
// once per buyable package, and its end time is moved by fnResetEventGachaTimeForPackage instead
// of fnResetEventGachaTime.
constexpr int kSoldWithPackage = 3;

// Empty fields are kept, because the caller reads them by position: "5,,7" gives three fields, and
// an empty text gives one empty field. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(',', start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return out;
}

uint32_t toTime(std::string_view field)
{
    // The copy supplies the terminating zero that strtoll needs and a view does not have. Text
    // without a leading number, zero and negative values all become 0; larger values stop at the
    // 32-bit maximum.
    const long long v = std::strtoll(std::string(field).c_str(), nullptr, 10);
    return v <= 0 ? 0 : v > 0xffffffffLL ? 0xffffffffu : static_cast<uint32_t>(v);
}

// A sprite name the server sends is joined into a file name: only letters, digits, '_' and '-',
// so no text can name a path.
bool plainName(std::string_view name)
{
    // An empty name passes too, since all_of is true for an empty range.
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
    });
}

// The count is left out on purpose of the comparison: the same item in different amounts is one
// reward with a count range.
bool sameReward(const tagPACKAGECELL& a, const tagPACKAGECELL& b)
{
    return a.kind == b.kind && a.value == b.value && a.subtype == b.subtype && a.frame == b.frame;
}

} // namespace

void ZQBuffData::fnClearEventGachaList()
{
    // m_onSale points into m_gachas, so both are emptied together. Pointers handed out earlier by
    // findGacha or fnGetEventGachaListData are invalid after this.
    m_onSale.clear();
    m_gachas.clear();
}

void ZQBuffData::fnSetServerEventGachaList(rapidxml::xml_node<char>* node)
{
    // Each answer is the whole list; appending would sell last answer's boxes twice.
    fnClearEventGachaList();
    if (!node)
        return;
    for (auto* eg = node->first_node("EG"); eg; eg = eg->next_sibling("EG"))
        if (rapidxml::xml_attribute<char>* d = eg->first_attribute("D"))
            fnFromServerEventGachaList(d->value());
    // This has to follow the loop, because table rows are only attached to boxes already in the
    // list.
    fnReadEventGachaData();
}

void ZQBuffData::fnFromServerEventGachaList(const char* text)
{
    if (!text)
        return;
    // Fields are positional, and a short text is accepted: members whose field is absent keep
    // their defaults.
    auto g = std::make_unique<tagEVENTGACHALIST>();
    const std::vector<std::string_view> f = splitFields(text);
    auto has = [&](std::size_t i) { return i < f.size(); };
    if (has(0)) g->start = toTime(f[0]);
    if (has(1)) g->end = toTime(f[1]);
    if (has(2)) g->sellType = parseLeadingInt(f[2]);
    if (has(3)) g->kind = parseLeadingInt(f[3]);
    if (has(4)) g->gtype = parseLeadingInt(f[4]);
    if (has(5)) g->amount = parseLeadingInt(f[5]);
    if (has(6)) g->price = parseLeadingInt(f[6]);
    // Field 7 is not used.
    if (has(8)) g->priceKey = std::string(f[8]);
    // A rejected name leaves the sprite at its default, but the box itself is still added.
    if (has(9) && plainName(f[9])) g->sprite = std::string(f[9]);
    if (has(10)) g->nameIndex = parseLeadingInt(f[10]);
    if (has(11)) g->explainIndex = parseLeadingInt(f[11]);
    if (has(12)) g->explainIndex2 = parseLeadingInt(f[12]);
    if (has(13)) g->sortIndex = parseLeadingInt(f[13]);
    m_gachas.push_back(std::move(g));
}

void ZQBuffData::fnReadEventGachaData()
{
    std::optional<CsvReader> csv = ReadCsvTable(kGachaFile, {"kind"});
    if (!csv || csv->getRowCount() < 2) {
        engine::logf("Script Size = 0 FileName %s", kGachaFile);
        return;
    }
    // Row 0 is skipped as the heading. Reading the table again over the same list changes nothing,
    // since known rewards only widen their range.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        const int kind = csv->getDataInt(row, "kind");
        tagPACKAGECELL cell;
        cell.kind = csv->getDataInt(row, "gtype");
        cell.value = toSignedField<int16_t>(csv->getDataVal(row, "type"));
        cell.subtype = toSignedField<int16_t>(csv->getDataVal(row, "subtype"));
        cell.frame = toSignedField<int16_t>(csv->getDataVal(row, "frame"));
        const int count = csv->getDataInt(row, "count");
        cell.count = count;
        for (auto& g : m_gachas) {
            // Several boxes may share a kind; each of them receives the contents.
            if (g->kind != kind)
                continue;
            auto same = std::find_if(g->contents.begin(), g->contents.end(),
                                     [&](const tagEVENTGACHADATA& d) { return sameReward(d.cell, cell); });
            if (same != g->contents.end()) {
                // Rows for one reward with counts 5, 1 and 10 give the ranges 5-5, 1-5 and finally
                // 1-10, while the cell keeps the count 5 of the first row.
                same->minCount = std::min(same->minCount, count);
                same->maxCount = std::max(same->maxCount, count);
            } else {
                g->contents.push_back({cell, count, count});
            }
        }
    }
}

bool ZQBuffData::monthEventRunning() const
{
    return (eventsApi().CZQMonthEventAdmin.getCurrentEvent() != nullptr);
}

bool ZQBuffData::isEventGacha() const
{
    if (!monthEventRunning())
        return false;
    const uint32_t clock = now();
    // Both ends of the period are inclusive. Package-sold boxes count by their times alone here,
    // whether or not a package can be bought.
    return std::any_of(m_gachas.begin(), m_gachas.end(),
                       [&](const auto& g) { return g->start <= clock && clock <= g->end; });
}

int ZQBuffData::fnGetEventCount()
{
    // The positions used by fnGetEventGachaListData refer to the list built here, so they hold
    // only until the next rebuild.
    m_onSale.clear();
    if (!monthEventRunning())
        return 0;
    const uint32_t clock = now();
    for (const auto& g : m_gachas) {
        if (!(g->start <= clock && clock <= g->end))
            continue;
        if (g->sellType != kSoldWithPackage) {
            m_onSale.push_back(g.get());
            continue;
        }
        // One box for every package of the event tab that can be bought now.
        const int packages = fnAvailabilityPackage(INAPP_TAP_EVENT);
        // With two buyable packages the same box is entered twice, so one pointer can occur
        // repeatedly in m_onSale.
        for (int j = 0; j < packages; ++j)
            if (fnGetPackage_to_Index(j, INAPP_TAP_EVENT))
                m_onSale.push_back(g.get());
    }
    // Ascending by sortIndex, but not stable: keys 2a, 2b, 1 end up as 1, 2b, 2a.
    for (std::size_t i = 0; i < m_onSale.size(); ++i)
        for (std::size_t j = i + 1; j < m_onSale.size(); ++j)
            if (m_onSale[j]->sortIndex < m_onSale[i]->sortIndex)
                std::swap(m_onSale[i], m_onSale[j]);
    return static_cast<int>(m_onSale.size());
}

tagEVENTGACHALIST* ZQBuffData::fnGetEventGachaListData(int n)
{
    // Nothing is rebuilt here; fnGetEventCount must have run first, or the list is empty or
    // belongs to an earlier moment.
    if (!monthEventRunning() || n < 0 || static_cast<std::size_t>(n) >= m_onSale.size())
        return nullptr;
    return m_onSale[static_cast<std::size_t>(n)];
}

int ZQBuffData::fnFindNumberGachaKind(int kind)
{
    if (kind <= 0)
        return 0;
    fnGetEventCount();
    for (std::size_t i = 0; i < m_onSale.size(); ++i)
        if (m_onSale[i]->kind == kind)
            return static_cast<int>(i);
    // 0 is also the position of the first box, so the result alone does not tell whether the kind
    // was found.
    return 0;
}

int ZQBuffData::fnFindKindForObject(int kind, int value, int subtype, int frame)
{
    fnGetEventCount();
    // The wanted values go through the same 16-bit conversion as the table's cells; otherwise an
    // out-of-range value could not match its own entry.
    tagPACKAGECELL wanted;
    wanted.kind = kind;
    wanted.value = toSignedField<int16_t>(value);
    wanted.subtype = toSignedField<int16_t>(subtype);
    wanted.frame = toSignedField<int16_t>(frame);
    for (const tagEVENTGACHALIST* g : m_onSale)
        for (const tagEVENTGACHADATA& d : g->contents)
            if (sameReward(d.cell, wanted))
                return g->kind;
    return 0;
}

bool ZQBuffData::fnCheckGachaData_Costum()
{
    fnGetEventCount();
    for (const tagEVENTGACHALIST* g : m_onSale)
        for (const tagEVENTGACHADATA& d : g->contents)
            if (d.cell.kind == PACKAGE_COMPONENTS_AVATAR_COSTUME)
                return true;
    return false;
}

void ZQBuffData::fnResetEventGachaTime(uint32_t start, uint32_t end)
{
    // The start time identifies the boxes to change; only their end moves.
    for (auto& g : m_gachas)
        if (g->start == start && g->sellType != kSoldWithPackage)
            g->end = end;
}

void ZQBuffData::fnResetEventGachaTimeForPackage(uint32_t start, uint32_t end, int kind)
{
    (void)kind;  // every package-sold box of that start follows the package
    // fnSetPackageInfo calls this for packages with a gacha cell. It reaches only boxes already in
    // the list; those loaded later keep the end from their server text.
    for (auto& g : m_gachas)
        if (g->start == start && g->sellType == kSoldWithPackage)
            g->end = end;
}

tagEVENTGACHALIST* ZQBuffData::findGacha(int kind) const
{
    // This searches all boxes, running or not, and the first of a repeated kind wins.
    for (const auto& g : m_gachas)
        if (g->kind == kind)
            return g.get();
    return nullptr;
}
