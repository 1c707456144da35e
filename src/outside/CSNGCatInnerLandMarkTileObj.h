#pragma once
// The ground tile piece of the landmark set (interior object type 75).
#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerLandMarkTileObj : public CSNGCatInnerObj {
public:
    static constexpr engine::Point kPlotTile{29, -2};
    static constexpr engine::Point kPlotOffset{15, -15};

    void Create() override;
    bool keepsOwnPlace() const override { return m_onPlot; }
    // Only a piece of table subtype 1 moves (with its record) to its plot.
    void init_Position();
    std::string_view kindName() const override { return "CSNGCatInnerLandMarkTileObj"; }

private:
    bool m_onPlot = false;
};
