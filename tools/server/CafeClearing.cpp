// Placeholder until the outside commands land: every command answers Result 0.
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

std::string CafeState::clearingList(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::clearObstacle(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::clearObstacleWithRibbon(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
void CafeState::seedClearing(Cafe&, const FileReader&, const AnswerContext&) {}

} // namespace testserver
