#pragma once
// State 13: a random friend leaves: down from its place to the street row, along it to x -6 and
// down the street to (-6, 50); then it waits hidden on (44, -7) for the next visit, its stored
// visit is cleared and the guest manager looks for the next random friend.
#include "guests/FSA_VisitWalk.h"

class FSA_OutLandMark : public FSA_VisitWalk {
public:
    // Where a visitor waits between visits.
    static constexpr engine::Point kWaitTile{44, -7};

    FSA_OutLandMark();
    std::string_view kindName() const override { return "FSA_OutLandMark"; }
    void OnEnter(CZQAvata* avatar) override;
    void OnLeave(CZQAvata* avatar) override;

protected:
    std::vector<Waypoint> waypoints(const CZQAvata* avatar) const override;
};
