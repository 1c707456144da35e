#pragma once
// State 15: a friend who helped with a bus order leaves: down to (36, -7) and along the street to
// (44, -7), where it waits hidden. The help record is cleared and the next look for help requests
// is scheduled on the help avatar.
#include "guests/FSA_VisitWalk.h"

class FSA_OutBusOrderHelp : public FSA_VisitWalk {
public:
    static constexpr engine::Point kWaitTile{44, -7};
    // The next look for help requests: soon after a finished help, much later after a visit
    // whose time ran out.
    static constexpr float kRecountAfterHelp = 60.0f;
    static constexpr float kRecountAfterTimeout = 1800.0f;
    // Tag of that delay on the help avatar.
    static constexpr int kRecountActionTag = 0x4252;

    FSA_OutBusOrderHelp();
    std::string_view kindName() const override { return "FSA_OutBusOrderHelp"; }
    void OnEnter(CZQAvata* avatar) override;
    void OnLeave(CZQAvata* avatar) override;

protected:
    std::vector<Waypoint> waypoints(const CZQAvata* avatar) const override;
};
