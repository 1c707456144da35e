#pragma once
// A side piece of the landmark set (interior object type 76), placed by its plot id.
#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerLandMarkSideObj : public CSNGCatInnerObj {
public:
    void Create() override;
    bool keepsOwnPlace() const override { return m_onPlot; }
    // Moves the piece (and its record) to its plot; a piece of another id keeps its place.
    void init_Position();
    std::string_view kindName() const override { return "CSNGCatInnerLandMarkSideObj"; }

private:
    bool m_onPlot = false;
};
