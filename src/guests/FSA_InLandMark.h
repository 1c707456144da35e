#pragma once
// State 12: a random friend walks in from the street to its standing place, (X, -7) then up to
// (X, -12), where X is 25 for the first visitor's place and 27 for the second.
#include "guests/FSA_VisitWalk.h"

class FSA_InLandMark : public FSA_VisitWalk {
public:
    FSA_InLandMark();
    std::string_view kindName() const override { return "FSA_InLandMark"; }
    void OnEnter(CZQAvata* avatar) override;
    void OnLeave(CZQAvata* avatar) override;

    // The column of the visitor's place.
    static float placeColumn(const CZQAvata* avatar);

protected:
    std::vector<Waypoint> waypoints(const CZQAvata* avatar) const override;
};
