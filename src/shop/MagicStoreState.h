#pragma once
// The mystery store's state: the player's NPC card counts and counters, the card-exchange entries
// with their purchase history that the server sends, and the gacha boxes and star-stone cost steps
// of the data tables. Kept apart from the store window so that the many features that count cards
// are answered before the window exists.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

class ObjData;

// One card need of an exchange entry or a star-stone step.
struct tagMAGICCARDNEED {
    uint8_t vip = 0;     // NPC number 1..8, 0 for none
    uint8_t kind = 255;  // card kind 1..4, 255 for none
    uint16_t count = 0;
};

// One good of a gacha box.
struct tagMAGICHACHAOBJ {
    int32_t gtype = -1;
    int16_t type = 0;
    int16_t subtype = 0;
    int16_t frame = 0;
    int16_t count = 0;
};

// One gacha box: its goods in file order and its own object record (type 71).
struct tagMAGICGACHADATA {
    std::vector<tagMAGICHACHAOBJ> goods;
    const ObjData* box = nullptr;
    int32_t kind = 0;
    int32_t startStamp = 0;  // server-clock seconds
    int32_t endStamp = 0;
};

// One cost step of the star stone.
struct tagBUYSTARSTONEINFO {
    int32_t index = 0;
    std::array<tagMAGICCARDNEED, 3> needs{};
    int32_t gold = 0;
    int32_t cash = 0;
};

// One card-exchange entry of the server's answer.
struct MagicShopData {
    int32_t type = 0, subtype = 0, frame = 0;
    std::array<tagMAGICCARDNEED, 4> needs{};
    int32_t startYear = 0, startMonth = 0, startDay = 0;
    int64_t startTime = 0;  // local 00:00:00 of the start day, set when the visible list is built
    int32_t endYear = 0, endMonth = 0, endDay = 0;
    int64_t endTime = 0;    // local 23:59:59 of the end day
    int32_t buyLimit = 0;   // below 1: no limit
    int32_t gold = 0;
    int32_t cash = 0;
    int32_t bought = 0;
    int32_t index = 0;      // the entry's key in the history
    int32_t tab = 0;
    int32_t buffEndDate = 0;  // YYYYMMDD
    int32_t gtype = -1;       // MAGIC_GACHA_G_TYPE
    std::string name;
};

class MagicStoreState {
public:
    static constexpr int kNpcs = 8;
    static constexpr int kKinds = 4;
    // The kind index of the common card, the only one the store-state answer carries.
    static constexpr int kCommonKind = 3;
    static constexpr const char* kGachaFile = "Data/MagicGachaData.csv";
    static constexpr const char* kExpendFile = "Data/MagicCafeExpendItem.csv";

    // The state the game uses (made on first use).
    static MagicStoreState& shared();

    // --- card counts ---
    // 0 for an NPC index outside 0..7 or a kind index outside 0..3.
    int fnGetCardCount(int vipIndex, int kind) const;
    // Kept within 0..65535: a count never wraps; nothing for an index out of range. A deduction
    // larger than the count means the count was stale: the store asks for a fresh read.
    void fnCalculCardCount(int vipIndex, int kind, int delta);
    // What asks for the fresh read (the loader, once it exists).
    void setRecount(std::function<void()> recount) { m_recount = std::move(recount); }
    void fnSettingCardCount(int vipIndex, int kind, int value);
    uint16_t getHansCardCount() const { return m_hansCardCount; }
    // Kept within 0..65535.
    void setHansCardCount(int count);
    int getMagicGachaUseCount() const { return m_magicGachaUseCount; }
    void setMagicGachaUseCount(int count) { m_magicGachaUseCount = count; }
    int getStarStoneBuyCount() const { return m_starStoneBuyCount; }
    int16_t getCheckUI() const { return m_checkUI; }
    void setCheckUI(int16_t code) { m_checkUI = code; }

    // --- the server's answer ---
    // Applies the store part of an answer's RSLT: card counts and counters of MysStore, the
    // exchange entries and buffs of MSD, the history of MysStoreHis, owned costumes as bought.
    // Nothing without MysStore.
    void applyAnswer(rapidxml::xml_node<char>* rslt);
    // One exchange entry from an MSD value; null for a record short of its fields.
    static std::unique_ptr<MagicShopData> parseExchangeEntry(const std::string& value);

    // --- tables ---
    // Appends the boxes of a gacha table text; false when it does not parse.
    bool readGachaText(const char* csv);
    // Replaces the star-stone steps with those of a table text; false when it does not parse.
    bool readExpendText(const char* csv);
    // Reads both data files (enciphered); a missing file loads nothing.
    void readTables();

    // --- lists ---
    // The visible exchange entries: under their limit, from local 00:00 of the start day to
    // 23:59:59 of the end day.
    void fnSettingExChangeItem(int64_t now);
    // The visible boxes: start stamp <= now <= end stamp.
    void fnSettingViewMagicGachaData(int64_t now);
    const std::vector<std::unique_ptr<MagicShopData>>& exchangeEntries() const { return m_exchange; }
    const std::vector<MagicShopData*>& visibleExchange() const { return m_visibleExchange; }
    const std::vector<std::unique_ptr<tagMAGICGACHADATA>>& gachaBoxes() const { return m_gacha; }
    const std::vector<tagMAGICGACHADATA*>& visibleGacha() const { return m_visibleGacha; }
    const std::vector<tagBUYSTARSTONEINFO>& starStoneSteps() const { return m_starStone; }

    // --- lookups ---
    int fnGetHistoyBuyCount(int type, int subtype, int frame) const;
    int fnFindObjectTap(int gtype, int type, int subtype, int frame) const;
    // True when the exchange list is empty or an entry's end day is over.
    bool fnMagicCafeDataDateCheck(int64_t now) const;
    std::string fnExchangeItemEffectFileName(int type, int subtype, int frame) const;
    // The current cost step, null when there are none; the extra card need of the step round
    // (-1 when there are no steps).
    const tagBUYSTARSTONEINFO* getStarStoneInfo() const;
    int getAddStarStoneNeedCardCount() const;
    bool fnPetMatchingObjBuyCheck() const;
    // The position in the visible list of the first entry whose needs are all held, -1 for none.
    int fnMagicCafeCardExchangeItemCheck() const;
    // Every need of the entry is held (an empty need always is).
    bool needsMet(const MagicShopData& entry) const;
    // A costume entry whose look the avatar already holds.
    static bool isOwnedCostume(const MagicShopData& entry);

    // Back to the state of construction (tests, a new game layer).
    void reset();

private:
    std::array<std::array<uint16_t, kKinds>, kNpcs> m_cards{};
    uint16_t m_hansCardCount = 0;
    int m_magicGachaUseCount = 0;
    int m_starStoneBuyCount = 0;
    int16_t m_checkUI = 1;
    std::vector<std::unique_ptr<MagicShopData>> m_exchange;
    std::vector<MagicShopData*> m_visibleExchange;
    std::vector<std::unique_ptr<tagMAGICGACHADATA>> m_gacha;
    std::vector<tagMAGICGACHADATA*> m_visibleGacha;
    std::vector<tagBUYSTARSTONEINFO> m_starStone;
    std::function<void()> m_recount;
};
