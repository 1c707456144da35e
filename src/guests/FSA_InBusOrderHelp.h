#pragma once
// State 14: a friend helping with a bus order walks in from the street to (36, -7), then up to
// its place (36, -12).
#include "guests/FSA_VisitWalk.h"

class FSA_InBusOrderHelp : public FSA_VisitWalk {
public:
    FSA_InBusOrderHelp();
    std::string_view kindName() const override { return "FSA_InBusOrderHelp"; }
    void OnEnter(CZQAvata* avatar) override;
    void OnLeave(CZQAvata* avatar) override;

protected:
    std::vector<Waypoint> waypoints(const CZQAvata* avatar) const override;
};
