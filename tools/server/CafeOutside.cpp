// Placeholder until the outside commands land: every command answers Result 0.
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

std::string CafeState::outsideList(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::createOutsideObject(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::moveOutsideObject(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::sellOutsideObject(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::completeOutsideBuilding(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::completeOutsideBuildingWithRibbon(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
void CafeState::seedOutsideObjects(Cafe&, const FileReader&, const AnswerContext&) {}
bool CafeState::isOutsideType(std::int64_t) { return false; }
std::string CafeState::takeOutOutsideObject(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::storeOutsideObject(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }

} // namespace testserver
