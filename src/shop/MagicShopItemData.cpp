/*
 * Loads the goods table from a file or from text in memory and hands out the goods of one shop
 * kind. Both readers append through the same row reader, so reading twice without clear() lists
 * the goods twice. The table owns the goods; callers get plain pointers that clear() invalidates.
 */
#include "shop/MagicShopItemData.h"

#include <optional>

#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"

MagicShopItemTable& MagicShopItemTable::shared()
{
    static MagicShopItemTable table;
    return table;
}

namespace {

bool readRows(CsvReader& csv, std::vector<std::unique_ptr<MagicShopItemData>>& out)
{
    // Row 0 holds the column names.
    for (int r = 1; r < csv.getRowCount(); ++r) {
        auto item = std::make_unique<MagicShopItemData>();
        item->Type = csv.getDataInt(r, "Type");
        // The byte columns keep only the low 8 bits, so 256 in the file would become 0.
        item->SubType = static_cast<uint8_t>(csv.getDataInt(r, "SubType"));
        item->Frame = static_cast<uint8_t>(csv.getDataInt(r, "Frame"));
        item->PriceType = static_cast<uint8_t>(csv.getDataInt(r, "PriceType"));
        item->Amount = csv.getDataInt(r, "Amount");
        item->gtype = static_cast<int16_t>(csv.getDataInt(r, "gtype"));
        item->Text = csv.getDataInt(r, "Text");
        item->ShopKind = csv.getDataInt(r, "ShopKind");
        out.push_back(std::move(item));
    }
    return true;
}

void readFailed() { engine::AlertBox::show(" --MagicShop CSV Read Fail--", "CSV Read Fail"); }

} // namespace

bool MagicShopItemTable::read(const char* path)
{
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    CsvReader csv;
    if (!csv.CSVRead(std::move(*text))) {
        readFailed();
        return false;
    }
    return readRows(csv, m_items);
}

bool MagicShopItemTable::readText(const char* csvText)
{
    CsvReader csv;
    if (!csv.CSVRead(csvText)) {
        readFailed();
        return false;
    }
    return readRows(csv, m_items);
}

std::vector<const MagicShopItemData*> MagicShopItemTable::fnMagicShopDataWhere(int shopKind)
{
    // A failed read leaves the table empty, so the next query tries the file again.
    if (m_items.empty())
        read();
    std::vector<const MagicShopItemData*> out;
    for (const auto& item : m_items)
        if (item->ShopKind == shopKind)
            out.push_back(item.get());
    return out;
}
