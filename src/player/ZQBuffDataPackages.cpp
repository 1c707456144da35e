// The sale packages of the premium shop: their table, the server's purchase state, and which
// packages are offered, in which order and for how long.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CellConvert.h"
#include "data/PetData.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "app/AppApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataSupport.h"

using namespace buffdata;

namespace {

// The HUD counts down sales that end within 90 days.
constexpr long kShortTimeLimit = 7775999;
// The sale-end push comes an hour before the end.
constexpr long kPushLead = 3600;
constexpr int kPushKindSaleEnd = 21;
constexpr int kPushTextSaleEnd = 9115;
// The package of this item type is offered above this level only.
constexpr int kLateItemType = 30;
// The comparison is strict: at level 6 the package is still hidden, at level 7 it appears.
constexpr int kLateItemMinLevel = 6;
constexpr int kPetSpeciesA = 1;
constexpr int kPetSpeciesB = 2;

// A time of the table or the server: decimal, saturating at the 32-bit range.
uint32_t parseTime(std::string_view text)
{
    std::string s(text);
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // No digits at all, zero and negative numbers become 0. A negative overflow ends here as well,
    // because strtoll then returns its lowest value.
    if (end == s.c_str() || v <= 0)
        return 0;
    if (errno == ERANGE || v > static_cast<long long>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(v);
}

std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> out;
    // An empty text gives no pieces, but empty pieces inside a text are kept: "10^^20" gives
    // three. That keeps starts and ends paired by position.
    if (text.empty())
        return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return out;
}

std::vector<uint32_t> parseTimes(const char* text)
{
    std::vector<uint32_t> out;
    if (!text)
        return out;
    for (std::string_view piece : split(text, '^'))
        out.push_back(parseTime(piece));
    return out;
}

// "count#kind#value#subtype#frame" lines joined by "^"; a line for a reward already listed adds
// its count to that cell.
std::vector<tagPACKAGECELL> parseItemList(const char* text)
{
    std::vector<tagPACKAGECELL> cells;
    if (!text)
        return cells;
    for (std::string_view line : split(text, '^')) {
        std::vector<std::string_view> f = split(line, '#');
        // A line with fewer than five fields is dropped as a whole; fields after the fifth are
        // ignored.
        if (f.size() < 5)
            continue;
        tagPACKAGECELL c;
        c.count = parseLeadingInt(f[0]);
        c.kind = parseLeadingInt(f[1]);
        c.value = toSignedField<int16_t>(parseLeadingInt(f[2]));
        c.subtype = toSignedField<int16_t>(parseLeadingInt(f[3]));
        c.frame = toSignedField<int16_t>(parseLeadingInt(f[4]));
        // Everything but the count identifies a reward: "2#1#5#0#0^3#1#5#0#0" becomes one cell
        // with count 5.
        auto same = std::find_if(cells.begin(), cells.end(), [&](const tagPACKAGECELL& o) {
            return o.kind == c.kind && o.value == c.value && o.subtype == c.subtype && o.frame == c.frame;
        });
        if (same != cells.end())
            same->count += c.count;
        else
            cells.push_back(c);
    }
    return cells;
}

std::string cellText(const CsvReader& csv, int row, const char* column)
{
    const char* t = csv.getDataChar(row, column);
    // A std::string must not be built from a null pointer, so a null cell becomes an empty text.
    return t ? t : "";
}

const char* attrText(rapidxml::xml_node<char>* node, const char* name)
{
    rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    // Null means the attribute is absent, which fnSetPackageInfo treats differently from an empty
    // one: absent keeps the old windows, an empty EST removes them.
    return a ? a->value() : nullptr;
}

bool isWindowOpen(const tagTIMEBUNDLE& w, uint32_t clock)
{
    return w.start <= clock && clock <= w.end;
}

bool hasPetCell(const tagPACKAGEINFO& p)
{
    return std::any_of(p.cells.begin(), p.cells.end(),
                       [](const tagPACKAGECELL& c) { return c.kind == PACKAGE_COMPONENTS_PET; });
}

// Exchange sort: each position takes the smallest key of those after it, as the shop lists
// have always been ordered.
template <class T, class Key>
void exchangeSort(std::vector<T*>& list, Key key)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (key(*list[j]) < key(*list[i]))
                std::swap(list[i], list[j]);
}

} // namespace

void ZQBuffData::fnSetPackageInfo_ForCSV()
{
    std::optional<CsvReader> csv = ReadCsvTable(kPackageFile, {"ItemType"});
    // A failed read returns before anything is cleared, so the previous packages stay in use.
    if (!csv || csv->getRowCount() < 2) {
        engine::logf("Script Size = 0 FileName %s", kPackageFile);
        return;
    }
    // The working list points into m_packages and goes with it. Package pointers held by callers
    // become invalid here, and the purchase state is gone until fnSetPackageInfo applies it again.
    m_levelPackages.clear();
    m_packages.clear();
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto p = std::make_unique<tagPACKAGEINFO>();
        p->BuyType = csv->getDataInt(row, "BuyType");
        p->EventType = csv->getDataInt(row, "EventType");
        p->ClaTap = csv->getDataInt(row, "ClaTap");
        p->ItemType = toSignedField<int16_t>(csv->getDataVal(row, "ItemType"));
        // Start decides how the row is read everywhere below. Non-zero means a timed sale from
        // Start to end; 0 means a level package, whose end is not a time but the player level it
        // is offered from.
        p->Start = toUnsignedField<uint32_t>(csv->getDataVal(row, "Start"));
        p->end = toUnsignedField<uint32_t>(csv->getDataVal(row, "end"));
        p->SalePrice = csv->getDataInt(row, "SalePrice");
        p->OliginalPrice = csv->getDataInt(row, "OliginalPrice");
        p->PriceKey = cellText(*csv, row, "PriceKey");
        p->Date = csv->getDataInt(row, "Date");
        p->SortIndex = csv->getDataInt(row, "SortIndex");
        p->NameIndex = csv->getDataInt(row, "NameIndex");
        p->ExplainIndex = csv->getDataInt(row, "ExplainIndex");
        p->Coupling = csv->getDataInt(row, "Coupling");
        p->OliginalPriceKey = cellText(*csv, row, "OliginalPriceKey");
        p->BuyCount = toUnsignedField<uint16_t>(csv->getDataVal(row, "BuyCount"));
        const std::vector<uint32_t> starts = parseTimes(csv->getDataChar(row, "EventStart"));
        const std::vector<uint32_t> ends = parseTimes(csv->getDataChar(row, "EventEnd"));
        // The starts set the number of windows. A start without an end gets end 0, and such a
        // window does not open at any clock above 0; surplus ends are ignored.
        for (std::size_t i = 0; i < starts.size(); ++i)
            p->eventWindows.push_back({starts[i], i < ends.size() ? ends[i] : 0});
        p->cells = parseItemList(csv->getDataChar(row, "ItemList"));
        m_packages.push_back(std::move(p));
    }

    // Coupled pairs: the cheaper one is the discounted twin. Coupling 0 is no group.
    for (std::size_t i = 0; i < m_packages.size(); ++i) {
        for (std::size_t j = i + 1; j < m_packages.size(); ++j) {
            tagPACKAGEINFO& a = *m_packages[i];
            tagPACKAGEINFO& b = *m_packages[j];
            // Only a later row with a lower price is linked. Prices 100 and then 50 under one
            // Coupling make the second row the partner of the first and give it EventType 2, which
            // keeps it from being sold outside its own event windows; equal prices link nothing.
            if (a.Coupling != 0 && a.Coupling == b.Coupling && b.SalePrice < a.SalePrice) {
                // The raw pointer stays valid because each package lives in its own allocation, so
                // it does not move when the vector does.
                a.partner = &b;
                b.EventType = 2;
            }
        }
    }
    // Packages sold over the same period share a layout; the others lay out by their size.
    for (std::size_t i = 0; i < m_packages.size(); ++i) {
        tagPACKAGEINFO& a = *m_packages[i];
        if (a.layoutKind != 0)
            continue;
        for (std::size_t j = i + 1; j < m_packages.size(); ++j) {
            tagPACKAGEINFO& b = *m_packages[j];
            // The first package of a period marks all later ones with it, so three packages with
            // equal Start and end all get 3. Those already marked are skipped by the check above.
            if (b.layoutKind == 0 && b.Start == a.Start && b.end == a.end) {
                b.layoutKind = 3;
                a.layoutKind = 3;
            }
        }
    }
    for (auto& p : m_packages) {
        // Three cells give layout 1, four give 2, and any other size stays 0.
        if (p->layoutKind == 0)
            p->layoutKind = p->cells.size() == 3 ? 1 : p->cells.size() == 4 ? 2 : 0;
    }
}

void ZQBuffData::fnSetPackageInfo(rapidxml::xml_node<char>* node)
{
    if (!node)
        return;
    // Entries only update packages the table already created, so fnSetPackageInfo_ForCSV must have
    // run; an unknown IT is skipped. The PKGI entries come first because the Package entries below
    // compare against the Start, BuyType and BuyCount set here.
    for (auto* n = node->first_node("PKGI"); n; n = n->next_sibling("PKGI")) {
        const char* est = attrText(n, "EST");
        const char* eet = attrText(n, "EET");
        tagPACKAGEINFO* p = getPackageInfo(toIntField(first_attributeVal(n, "IT")));
        if (!p)
            continue;
        p->BuyType = toIntField(first_attributeVal(n, "BT"));
        p->EventType = toIntField(first_attributeVal(n, "ET"));
        p->Start = toUnsignedField<uint32_t>(first_attributeVal(n, "S"));
        p->end = toUnsignedField<uint32_t>(first_attributeVal(n, "E"));
        p->BuyCount = toUnsignedField<uint16_t>(first_attributeVal(n, "BC"));
        // The server's windows replace the table's: as many as it gives starts.
        if (est) {
            const std::vector<uint32_t> starts = parseTimes(est);
            // Windows that survive the resize keep their old end, so an EST without an EET changes
            // the starts only.
            p->eventWindows.resize(starts.size());
            for (std::size_t i = 0; i < starts.size(); ++i)
                p->eventWindows[i].start = starts[i];
        }
        if (eet) {
            const std::vector<uint32_t> ends = parseTimes(eet);
            // Ends beyond the number of windows are dropped, since only the starts may change that
            // number.
            for (std::size_t i = 0; i < ends.size() && i < p->eventWindows.size(); ++i)
                p->eventWindows[i].end = ends[i];
        }
    }
    for (auto* n = node->first_node("Package"); n; n = n->next_sibling("Package")) {
        tagPACKAGEINFO* p = getPackageInfo(toIntField(first_attributeVal(n, "IT")));
        if (!p)
            continue;
        const uint16_t count = toUnsignedField<uint16_t>(first_attributeVal(n, "C"));
        const uint32_t stamp = toUnsignedField<uint32_t>(first_attributeVal(n, "TS"));
        // Purchases count only for the sale period they were stamped with. If Start moves from
        // 1000 to 2000, three purchases stamped 1000 count as 0 and the package can be bought
        // again.
        p->boughtCount = stamp == p->Start ? count : 0;
        // BuyType 0 has no purchase limit and is not marked as bought. Otherwise a BuyCount of 2
        // is used up at the second purchase.
        p->bought = p->BuyType != 0 && p->boughtCount >= p->BuyCount ? 1 : 0;
    }
    // Boxes sold through a package end when the package does, so the new period is passed on once
    // all packages are up to date. Boxes are matched by the package's Start, not by the cell's
    // value.
    for (const auto& p : m_packages)
        for (const tagPACKAGECELL& c : p->cells)
            if (c.kind == PACKAGE_COMPONENTS_EVENT_GACHA)
                fnResetEventGachaTimeForPackage(p->Start, p->end, c.value);
}

tagPACKAGEINFO* ZQBuffData::getPackageInfo(int itemType)
{
    // The first package in table order wins if an item type is repeated; an unknown one gives
    // null.
    for (auto& p : m_packages)
        if (p->ItemType == itemType)
            return p.get();
    return nullptr;
}

std::string ZQBuffData::fnGetPackageName(int itemType)
{
    const tagPACKAGEINFO* p = getPackageInfo(itemType);
    return p ? text(p->NameIndex) : std::string();
}

const tagTIMEBUNDLE* ZQBuffData::fnPackageEventTimeCheck(const tagPACKAGEINFO* pkg) const
{
    if (!pkg)
        return nullptr;
    const uint32_t clock = now();
    // The first open window wins when several overlap. The pointer refers into eventWindows and
    // may be invalid after fnSetPackageInfo resizes them.
    for (const tagTIMEBUNDLE& w : pkg->eventWindows)
        if (isWindowOpen(w, clock))
            return &w;
    return nullptr;
}

bool ZQBuffData::fnPackageBuyCheck(const tagPACKAGEINFO* pkg) const
{
    if (!pkg)
        return true;
    // A level package has no period, so only its purchase state counts here; the player's level is
    // checked in fnPackageTimeLevelCheck.
    if (pkg->Start == 0)
        return pkg->bought != 0;
    const uint32_t clock = now();
    if (clock < pkg->Start || clock > pkg->end)
        return true;
    if (pkg->BuyType != 0 && pkg->bought)
        return true;
    // An open window of its own makes the package buyable whatever its EventType, so this comes
    // before the twin rules.
    if (fnPackageEventTimeCheck(pkg))
        return false;
    // The regular package of a pair is withdrawn while its discounted twin has an open window, and
    // returns when that window closes. The two therefore take turns in the shop.
    if (pkg->partner)
        return fnPackageEventTimeCheck(pkg->partner) != nullptr;
    // Outside its windows a discounted package is not for sale; other types are sold for their
    // whole period.
    return pkg->EventType == 2;
}

int ZQBuffData::fnAvailabilityPackage(int tab)
{
    const int level = playerLevel();
    int n = 0;
    // This filter must stay the same as in fnGetPackage_to_Index: fnGetEventCount uses the count
    // as the limit for the indices it passes there.
    for (const auto& p : m_packages)
        if (p->ClaTap == tab && !fnPackageBuyCheck(p.get()) && (p->ItemType != kLateItemType || level > kLateItemMinLevel))
            ++n;
    return n;
}

tagPACKAGEINFO* ZQBuffData::fnGetPackage_to_Index(int n, int tab)
{
    const int level = playerLevel();
    std::vector<tagPACKAGEINFO*> list;
    for (const auto& p : m_packages)
        if (p->ClaTap == tab && !fnPackageBuyCheck(p.get()) && (p->ItemType != kLateItemType || level > kLateItemMinLevel))
            list.push_back(p.get());
    exchangeSort(list, [](const tagPACKAGEINFO& p) { return p.SortIndex; });
    // In the cash tab n is a fixed slot, not a position: n = 3 looks for Coupling 103, so a slot
    // stays in place when others are empty. Of a coupled pair, whichever can be bought now fills
    // it.
    if (tab == INAPP_TAP_CASH) {
        for (tagPACKAGEINFO* p : list)
            if (p->Coupling == n + 100)
                return p;
        return nullptr;
    }
    if (n < 0 || static_cast<std::size_t>(n) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(n)];
}

bool ZQBuffData::fnPeriodCheck(const tagPACKAGEINFO* pkg) const
{
    // A null package counts as timed.
    return !pkg || pkg->Start != 0;
}

tagPACKAGEINFO* ZQBuffData::fnGetLevelLimitPackage(int n)
{
    int seen = 0;
    for (auto& p : m_packages) {
        if (p->Start != 0)
            continue;
        // n counts from 0 in table order, and packages already bought are counted too.
        if (seen++ == n)
            return p.get();
    }
    return nullptr;
}

bool ZQBuffData::levelPackageBuyable() const
{
    return std::any_of(m_packages.begin(), m_packages.end(),
                       [](const auto& p) { return p->Start == 0 && !p->bought; });
}

bool ZQBuffData::fnBuyCheckLevelPackage() const
{
    return levelPackageBuyable();
}

bool ZQBuffData::fnBeginnerPackageBuyCheck() const
{
    const UserData* r = record();
    // Without a player record the answer is false.
    return r && playerLevel() >= r->getPackageLevel();
}

void ZQBuffData::rebuildLevelPackages()
{
    m_levelPackages.clear();
    for (auto& p : m_packages)
        if (p->Start == 0)
            m_levelPackages.push_back(p.get());
}

tagPACKAGEINFO* ZQBuffData::fnPackageTimeLevelCheck()
{
    // The search below needs ascending levels, so that the next entry is the next step. It works
    // on the list as last built by rebuildLevelPackages, which has to run first when the packages
    // have changed.
    exchangeSort(m_levelPackages, [](const tagPACKAGEINFO& p) { return p.end; });
    // A negative level would become a huge unsigned number and reach every package, so it is
    // raised to 0.
    const uint32_t level = static_cast<uint32_t>(std::max(playerLevel(), 0));
    for (std::size_t i = 0; i < m_levelPackages.size(); ++i) {
        tagPACKAGEINFO* p = m_levelPackages[i];
        if (p->bought || p->end > level)
            continue;
        // Only the highest step reached is offered. With steps 5, 10 and 20 at level 12, step 5 is
        // passed over because 10 is reached too, and 10 is returned because 20 is not. If 10 is
        // already bought the result is null, not step 5.
        if (i + 1 == m_levelPackages.size() || m_levelPackages[i + 1]->end > level)
            return p;
    }
    return nullptr;
}

tagPACKAGEINFO* ZQBuffData::fnGetPackageInfo(tagPACKAGEINFO* pkg)
{
    if (pkg) {
        // The loop stops before the last package, which has no successor and so gives null.
        for (std::size_t i = 0; i + 1 < m_packages.size(); ++i) {
            if (m_packages[i].get() != pkg)
                continue;
            tagPACKAGEINFO* next = m_packages[i + 1].get();
            return next->Start != 0 && !next->bought ? next : nullptr;
        }
        return nullptr;
    }
    rebuildLevelPackages();
    return fnPackageTimeLevelCheck();
}

long ZQBuffData::fnTimeLimit(tagPACKAGEINFO* pkg)
{
    if (!pkg)
        return 0;
    if (pkg->Start == 0) {
        // A level package has no time left to report; the call only refreshes the working list.
        rebuildLevelPackages();
        return 0;
    }
    const uint32_t clock = now();
    if (clock < pkg->Start)
        return 0;
    // The value is 0 at the last second and negative once the sale is over, so callers must allow
    // for both.
    return static_cast<long>(pkg->end) - static_cast<long>(clock);
}

long ZQBuffData::fnShortTime() const
{
    const long clock = now();
    long best = 0;
    for (const auto& p : m_packages) {
        if (p->Start == 0 || p->bought)
            continue;
        const long left = static_cast<long>(p->end) - clock;
        // 0 stands for "none yet" in best. With 500 and 200 seconds left the result is 200, while
        // a sale with 8000000 seconds left is beyond the limit and ignored.
        if (left > 0 && left <= kShortTimeLimit && (best == 0 || left < best))
            best = left;
    }
    return best;
}

long ZQBuffData::fnOnePlusOneCheckTime() const
{
    const long clock = now();
    long best = 0;
    for (const auto& p : m_packages) {
        if (p->bought || p->EventType != 1 || p->ClaTap != INAPP_TAP_CASH)
            continue;
        // Unlike fnShortTime this keeps the longest time left. 0 means no open window, or one
        // ending this very second.
        if (const tagTIMEBUNDLE* w = fnPackageEventTimeCheck(p.get()))
            best = std::max(best, static_cast<long>(w->end) - clock);
    }
    return best;
}

void ZQBuffData::fnSettingPush(tagPACKAGEINFO* pkg)
{
    if (!pkg)
        return;
    // The end of a level package is a level, so no push can be timed from it.
    if (pkg->Start == 0) {
        rebuildLevelPackages();
        fnPackageTimeLevelCheck();
        return;
    }
    const long clock = now();
    if (clock < static_cast<long>(pkg->Start))
        return;
    // A sale ending in 7200 seconds gives a delay of 3600, one hour from now.
    appApi().CZQGameLayer.fnSetLocalPushWin(kPushKindSaleEnd, static_cast<long>(pkg->end) - clock - kPushLead, text(kPushTextSaleEnd));
}

int ZQBuffData::fnCheckBillBoard(const tagPACKAGEINFO* pkg) const
{
    if (!pkg)
        return 0;
    // Both ends of the kind range count, and the result is the number of cells, not the sum of
    // their counts.
    return static_cast<int>(std::count_if(pkg->cells.begin(), pkg->cells.end(), [](const tagPACKAGECELL& c) {
        return c.kind >= PACKAGE_COMPONENTS_NPC_BILLBOARD_FIRST && c.kind <= PACKAGE_COMPONENTS_NPC_BILLBOARD_LAST;
    }));
}

int ZQBuffData::fnCheckPet(const tagPACKAGEINFO* pkg) const
{
    if (!pkg)
        return 0;
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    bool a = false, b = false, other = false;
    for (const tagPACKAGECELL& c : pkg->cells) {
        if (c.kind != PACKAGE_COMPONENTS_PET)
            continue;
        // Without the pet table, or for a pet it does not know, the species is 0 and the cell
        // counts as "other".
        PetData* pet = pets ? pets->getPetData(c.value) : nullptr;
        const int species = pet ? pet->getSpecies() : 0;
        (species == kPetSpeciesB ? b : species == kPetSpeciesA ? a : other) = true;
    }
    const int kinds = int(a) + int(b) + int(other);
    if (kinds == 0)
        return 0;
    if (kinds > 1)
        return 4;
    // The full set of answers is 0 for no pet, 1 for species B only, 2 for species A only, 3 for
    // other species only and 4 for a mixture. Several pets of one species still count as one kind.
    return b ? 1 : a ? 2 : 3;
}

bool ZQBuffData::fnPetPackageCheck() const
{
    const uint32_t clock = now();
    for (const auto& p : m_packages)
        if (hasPetCell(*p))
            return p->Start <= clock && clock < p->end;
    return false;
}

long ZQBuffData::fnPetPackageTimer() const
{
    const uint32_t clock = now();
    for (const auto& p : m_packages)
        if (hasPetCell(*p) && p->Start <= clock && clock < p->end)
            return static_cast<long>(p->end) - static_cast<long>(clock);
    return 0;
}
