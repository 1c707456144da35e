/*
 * Turns a hotel answer and two CSV tables into records, and holds the arithmetic for pages and
 * prices. The functions share no state: each works on its arguments, and the readers hand back
 * vectors that own their records through unique_ptr. Availability comes in as an optional key, so
 * the coupon reader filters through onOffer while the gacha reader keeps every row and leaves that
 * test to its caller. Prices pass through salePercent first, so a displayed percentage and a
 * charged price can agree.
 */
#include "petcare/PetHotelTables.h"

#include <cmath>
#include <utility>

#include "data/CsvReader.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"

namespace pethotel {

namespace {

constexpr const char* kNoData = "No_Data";
constexpr float kSellShare = 0.2f;

// Narrows the integer cell to the field's type without a range check; in a uint8_t field 300 would
// be kept as 44.
template <class T>
T cell(const CsvReader& csv, int row, const char* column)
{
    return static_cast<T>(csv.getDataInt(row, column));
}

} // namespace

// An answer that parses but has no PHT child gives an empty list, not nullopt, so callers can tell
// "no lodgers" from "no answer".
std::optional<Lodgers> readLodgers(const char* answer, const KindName& nameOf)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = answer && doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    if (!root)
        return std::nullopt;
    Lodgers out;
    for (AnswerDocument::Node* n = root->first_node("PHT"); n; n = n->next_sibling("PHT")) {
        const int kind = attributeAs<int>(n, "K");
        if (kind == 0)
            continue;
        auto lodger = std::make_unique<HotelPetInfo>();
        lodger->id = attributeAs<int32_t>(n, "ID");
        lodger->kind = kind;
        lodger->colours = {attributeAs<uint8_t>(n, "A"), attributeAs<uint8_t>(n, "B"), attributeAs<uint8_t>(n, "C")};
        const char* name = first_attributeChar(n, "N");
        // The answer's own name wins; nameOf is asked only without one, and may itself be an empty
        // function.
        if (name && *name)
            lodger->name = name;
        else if (std::optional<std::string> tableName = nameOf ? nameOf(kind) : std::nullopt)
            lodger->name = *tableName;
        else
            lodger->name = kNoData;
        out.push_back(std::move(lodger));
    }
    return out;
}

// Pages count from 0, and subtracting 1 keeps a full page from opening another: 10 lodgers end on
// page 1, 11 on page 2.
int lastPage(int count) { return count <= 0 ? 0 : (count - 1) / kRoomsPerPage; }

// Wraps at both ends: with 11 lodgers, asking for 3 shows page 0 and asking for -1 shows page 2.
// Without lodgers the result is 0 either way.
int pageShown(int asked, int count)
{
    const int last = lastPage(count);
    if (asked < 0)
        return last;
    return asked > last ? 0 : asked;
}

// Clears the old needs first, then fills slots by position: "12#3^7" gives kinds 12, 7, 0 and
// counts 3, 0, 0. An empty entry still uses up a slot, and entries beyond the array's size are
// ignored.
void readCardNeeds(std::string_view text, HotelGachaItemInfo& row)
{
    row.cardKinds = {};
    row.cardCounts = {};
    std::size_t need = 0;
    while (need < row.cardKinds.size() && !text.empty()) {
        const std::size_t end = text.find('^');
        const std::string_view entry = text.substr(0, end);
        const std::size_t hash = entry.find('#');
        const auto number = [](std::string_view s) {
            int v = 0;
            for (char ch : s) {
                // Stops at the first non-digit, so "4x" reads as 4 and empty text as 0.
                if (ch < '0' || ch > '9')
                    break;
                v = v * 10 + (ch - '0');
            }
            return static_cast<int16_t>(v);
        };
        row.cardKinds[need] = number(entry.substr(0, hash));
        // Without this check npos + 1 would wrap to 0 and the kind would be stored as its own
        // count.
        if (hash != std::string_view::npos)
            row.cardCounts[need] = number(entry.substr(hash + 1));
        ++need;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

bool onOffer(uint32_t startKey, uint32_t endKey, std::optional<uint32_t> helpStart)
{
    if (startKey == 0)
        return true;
    return helpStart && (*helpStart == startKey || *helpStart == endKey);
}

std::vector<std::unique_ptr<HotelGachaItemInfo>> readGachaRows(const CsvReader& csv)
{
    std::vector<std::unique_ptr<HotelGachaItemInfo>> rows;
    for (int r = 1; r < csv.getRowCount(); ++r) {
        auto row = std::make_unique<HotelGachaItemInfo>();
        row->gachaType = cell<uint8_t>(csv, r, "GachaType");
        row->kind = cell<uint8_t>(csv, r, "ItemType");
        row->value = cell<int32_t>(csv, r, "Kind");
        row->priceType = cell<uint32_t>(csv, r, "PriceType");
        // The Price column holds card needs as text for this price type and a plain number for the
        // others, so priceType must be read first.
        if (row->priceType == HotelGachaItemInfo::kPriceCards) {
            const char* needs = csv.getDataChar(r, "Price");
            readCardNeeds(needs ? needs : "", *row);
        } else {
            row->price = cell<int32_t>(csv, r, "Price");
        }
        row->nameText = cell<int32_t>(csv, r, "NameIndex");
        row->explainText = cell<int32_t>(csv, r, "ExplainIndex");
        row->startKey = cell<uint32_t>(csv, r, "StartTime");
        row->endKey = cell<uint32_t>(csv, r, "EndTime");
        row->colours = {cell<uint8_t>(csv, r, "ColorA"), cell<uint8_t>(csv, r, "ColorB"), cell<uint8_t>(csv, r, "ColorC")};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Filters before sorting, so withheld rows never take part in the exchanges. These can reverse
// equal indices: a(2), b(2), c(1) ends as c, b, a.
std::vector<std::unique_ptr<HotelPetBuyInfo>> readCouponRows(const CsvReader& csv, std::optional<uint32_t> helpStart)
{
    std::vector<std::unique_ptr<HotelPetBuyInfo>> rows;
    for (int r = 1; r < csv.getRowCount(); ++r) {
        auto row = std::make_unique<HotelPetBuyInfo>();
        row->petKind = cell<int32_t>(csv, r, "PetKind");
        row->price = cell<int32_t>(csv, r, "Price");
        row->sortIndex = cell<int32_t>(csv, r, "SortIndex");
        row->startKey = cell<uint32_t>(csv, r, "StartTime");
        row->endKey = cell<uint32_t>(csv, r, "EndTime");
        row->colours = {cell<uint8_t>(csv, r, "ColorA"), cell<uint8_t>(csv, r, "ColorB"), cell<uint8_t>(csv, r, "ColorC")};
        if (onOffer(row->startKey, row->endKey, helpStart))
            rows.push_back(std::move(row));
    }
    // Each position takes every later row with a strictly smaller index: equal indices keep no
    // promise of order beyond what this exchange leaves.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j]->sortIndex < rows[i]->sortIndex)
                std::swap(rows[i], rows[j]);
    return rows;
}

int salePercent(float saleRate) { return static_cast<int>(saleRate * 100.0f); }

// The rate is the share that is paid: 25 at 0.5 gives 12.5, charged as 13. A rate under one
// percent, such as 0.005, cuts to 0 and leaves the full price.
int drawPrice(int price, float saleRate)
{
    const int percent = salePercent(saleRate);
    if (percent <= 0)
        return price;
    const float fraction = static_cast<float>(percent) / 100.0f;
    return static_cast<int>(std::round(static_cast<float>(price) * fraction));
}

// For example, 99 gold gives 19.8, paid as 19.
int sellPrice(int gold) { return static_cast<int>(static_cast<float>(gold) * kSellShare); }

} // namespace pethotel
