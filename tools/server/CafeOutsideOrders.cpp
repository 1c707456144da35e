// Placeholder until the outside commands land: every command answers Result 0.
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

std::string CafeState::buildingOrders(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::stockBuildingOrders(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }

} // namespace testserver
