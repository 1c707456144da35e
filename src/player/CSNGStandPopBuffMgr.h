#pragma once
// Bonuses of the popularity stand's NPC billboards: the rows of "Data/StandPopBuff.csv" by NPC
// (VIP index) and billboard grade, the value now active for each bonus type 1 to 8, and the
// texts of a billboard's bonus. A singleton made on first use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"

// One row of the table.
struct StandPopBuffData {
    uint8_t BuffType = 0;  // 0 empty, 100 a row that only carries a text
    uint8_t VipIndex = 0;
    uint8_t Grade = 0;
    uint8_t BuffValue = 0;
    int32_t Explain = 0;   // explanation text id
};

class CSNGStandPopBuffMgr : public CZQBaseScript {
public:
    // Bonus types with an active value; types 1 to 3 add to the manager's health, skill and
    // kindness, 6 comes off a stock order's HP cost, 7 off the HP of moving a delivered good.
    enum BuffType : uint8_t {
        kNoBuff = 0,
        kFirstActiveType = 1,
        kLastActiveType = 8,
        kTextOnly = 100,
    };
    enum Text : int32_t {
        kTextOnlyExplain = 723,  // shown for a billboard whose row only carries a text
        kMinutesExplain = 728,   // this explanation takes its value in minutes
    };
    static constexpr const char* kTablePath = "Data/StandPopBuff.csv";

    static CSNGStandPopBuffMgr* getInstance();
    // The singleton when it was made; null otherwise (nothing is active then).
    static CSNGStandPopBuffMgr* peekInstance();
    // Drops the singleton; the next getInstance reads the table again.
    static void destroyInstance();

    bool ReadScriptInfo(const char* path) override;

    // Activates the bonuses of the billboard `grade` of NPC `vip`; grade 0 clears that NPC's.
    void setting_StandBuff(int vip, int grade);
    // Value of the first real bonus row of that billboard; 0 when none.
    int getBuffValue(int vip, int grade) const;
    // Explanation text id of the first non-empty row of that billboard; 0 when none.
    int getBuffExplainIndex(int vip, int grade) const;
    // The billboard's explanation formatted with its value.
    std::string fnBillBoardBuffText(int vip, int grade) const;

    // Active value of a bonus type; 0 outside 1 to 8.
    int getActiveValue(int type) const;
    const std::vector<StandPopBuffData>& getRows() const { return m_rows; }

    ~CSNGStandPopBuffMgr() override;

private:
    CSNGStandPopBuffMgr() = default;
    static bool isBuffRow(const StandPopBuffData& row)
    {
        return row.BuffType != kNoBuff && row.BuffType != kTextOnly;
    }

    std::vector<StandPopBuffData> m_rows;
    std::array<uint8_t, kLastActiveType> m_active{};
};
