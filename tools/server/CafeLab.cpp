// Placeholder until the outside commands land: every command answers Result 0.
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

std::string CafeState::resetLabBuffWithCoupon(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
std::string CafeState::resetLabBuffWithCards(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }
void CafeState::seedLab(Cafe&, const FileReader&, const AnswerContext&) {}
std::string CafeState::mysteryStoreInfo(Cafe&, const Args&, std::int64_t now) { return reply(0, now); }

} // namespace testserver
