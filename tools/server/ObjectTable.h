#pragma once
// The rows of the object table the server needs: build times of products, queue sizes of
// machines, whether an item may be sold, what goods pay when guests order them. Read from the plain CSV source of the object data
// (data/ObjectData.csv), columns found by their header names.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace testserver {

struct ObjectRow {
    int type = 0;
    int subtype = 0;
    int frame = 0;
    std::int64_t buildTime = 0; // seconds to make, for products; -1 for no construction
    std::int64_t basicQueue = 0;
    std::int64_t maxQueue = 0;
    bool sellable = true;
    int category = 0;
    int subcategory = 0;
    std::int64_t chargeTime = 0; // seconds a pet toy plays; above 0 only for pet toys
    int index = 0;               // the item id orders name goods by
    std::int64_t gold = 0;       // shop price
    std::int64_t cash = 0;       // shop price in ribbons; 0 for a gold item
    std::int64_t rewardGold = 0; // paid per unit delivered to a guest
    std::int64_t rewardExp = 0;
    int inven = 0;               // the storage kind of goods: 2 materials, 3 products
    std::int64_t needRibbon = 0; // ribbons per unit bought in place of a missing one
    // A product's ingredients: goods indices and amounts, index 0 for none.
    std::int64_t ingredients[4] = {};
    std::int64_t amounts[4] = {};
};

class ObjectTable {
public:
    // False, and an empty table, when the file cannot be read or has no type/subtype/spriteframe
    // columns. A column that is missing reads as 0 (sellable as 1).
    bool load(const std::filesystem::path& csv);
    // The first row of (type, subtype, spriteframe); null when there is none.
    const ObjectRow* find(int type, int subtype, int frame) const;
    // The first row of `type` whose index column is `index`; null when there is none.
    const ObjectRow* findByIndex(int type, int index) const;
    // The rows of (type, subtype), by their index column.
    std::vector<const ObjectRow*> rowsOf(int type, int subtype) const;
    std::size_t size() const { return m_rows.size(); }

private:
    std::map<std::tuple<int, int, int>, ObjectRow> m_rows;
};

// Any other table of the client's data folder (UserInfo.csv, AvataDress.csv, ...), its cells read
// by the column names of the header row (case does not matter).
class CsvTable {
public:
    // False, and no rows, when the file cannot be read or is empty.
    bool load(const std::filesystem::path& csv);
    std::size_t rows() const { return m_rows.size(); } // past the header
    // The cell of row r (0 is the first row after the header) as a whole number; nullopt when
    // the column, the cell or the number is missing.
    std::optional<std::int64_t> number(std::size_t r, std::string_view column) const;
    bool hasColumn(std::string_view column) const;
    // The cell of row r as it is written; nullopt when the column or the cell is missing.
    std::optional<std::string> text(std::size_t r, std::string_view column) const;
    // The first row whose `column` is `value`; rows() when there is none.
    std::size_t findRow(std::string_view column, std::int64_t value) const;

private:
    std::vector<std::string> m_header;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace testserver
