#pragma once
// Dye colours of pets: the tint and name of each colour index ("Data/Color.csv") and the
// colours that each dye-gacha frame can give ("Data/ColorGachaData.csv"). A singleton made on
// first use.
#include <cstdint>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Geometry.h"

// One colour.
struct ColorInfo {
    int16_t ColorIndex = 0;
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    int32_t TextIndex = 0;  // name text id
};

// One colour a dye-gacha frame can give.
struct ColorGachaInfo {
    uint8_t FrameIndex = 0;
    int16_t GetColorIndex = 0;
};

class CSNGColorMgr : public CZQBaseScript {
public:
    static constexpr const char* kColorPath = "Data/Color.csv";
    static constexpr const char* kGachaPath = "Data/ColorGachaData.csv";
    // Frames up to this one are not listed as the frames of a colour.
    static constexpr int kLastPlainFrame = 1;

    static CSNGColorMgr* getInstance();
    // Drops the singleton; the next getInstance reads both tables again.
    static void destroyInstance();

    // Reads the colour table; ReadGachaInfo reads the dye-gacha table.
    bool ReadScriptInfo(const char* path) override;
    bool ReadGachaInfo(const char* path);

    // The tint of a colour index; black when the index is not in the table.
    engine::Color3B getColor_at_ColorIndex(int index) const;
    // Name text id of a colour; 0 when the index is not in the table.
    int getColorName_at_ColorIndex(int index) const;
    // Every dye-gacha entry of a frame, in table order.
    std::vector<ColorGachaInfo> getColorGachaData_at_FrameIndex(int frame) const;
    // The distinct frames above kLastPlainFrame that give a colour, in order of first appearance.
    std::vector<int> getColorGachaDataFrameIndex_at_ColorIndex(int index) const;

    const std::vector<ColorInfo>& getColors() const { return m_colors; }
    const std::vector<ColorGachaInfo>& getGachaEntries() const { return m_gacha; }

    ~CSNGColorMgr() override;

private:
    CSNGColorMgr() = default;
    const ColorInfo* findColor(int index) const;

    std::vector<ColorInfo> m_colors;
    std::vector<ColorGachaInfo> m_gacha;
};
