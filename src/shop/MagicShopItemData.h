#pragma once
// The mystery store's goods table "Data/MagicShopItemData.csv": what its shop tab and the premium
// shop's special tab sell, read once and kept in file order.
#include <cstdint>
#include <memory>
#include <vector>

// One good of the table.
struct MagicShopItemData {
    int32_t Type = 0;      // object type, or the NPC number of a billboard
    uint8_t SubType = 0;   // object subtype; a billboard's grade, counted from 1
    uint8_t Frame = 0;     // object frame
    uint8_t PriceType = 0; // 0 gold, 1 cash
    int32_t Amount = 0;    // price of one piece
    int16_t gtype = 0;     // 0 an object, 200 and above an NPC billboard
    int32_t Text = 0;      // text id of the description
    int32_t ShopKind = 0;  // 0 the mystery store's shop tab, 1 the premium shop's special tab
};

// Where a good is placed.
enum eWHERE_MAGICSHOP_ITEM { WHERE_MAGICSHOP_SHOP = 0, WHERE_MAGICSHOP_PREMIUM = 1 };

class MagicShopItemTable {
public:
    static constexpr const char* kFile = "Data/MagicShopItemData.csv";
    // Goods types: 1 to 199 name goods this table does not sell; 200 and above are billboards.
    static constexpr int kObjectGoods = 0;
    static constexpr int kFirstBillboardGoods = 200;

    // The table the game reads (made on first use, empty until read).
    static MagicShopItemTable& shared();

    // Reads the file (enciphered) and appends its rows. False when it is missing, empty or does not
    // parse; the parse failure shows the engine's alert.
    bool read(const char* path = kFile);
    // The same for a text already in memory (the CSV dialect of the data tables).
    bool readText(const char* csv);
    void clear() { m_items.clear(); }
    bool empty() const { return m_items.empty(); }

    // The goods of a shop kind in file order; the file is read first while the table is empty.
    std::vector<const MagicShopItemData*> fnMagicShopDataWhere(int shopKind);

private:
    std::vector<std::unique_ptr<MagicShopItemData>> m_items;
};
