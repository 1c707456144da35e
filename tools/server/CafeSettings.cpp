// The cafe setting command of CafeState: cafe/set_cafe changes the player's gold and ribbons by
// the amounts it is sent (the slot building pays its new slot with it), and the player record
// read later shows them.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kRefused = -1;

} // namespace

std::string CafeState::setCafe(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, gold change, ribbon change, a third change the server keeps no value for.
    XmlRecord& player = c.content.player;
    const std::int64_t gold = player.number("G") + a[1];
    const std::int64_t ribbons = player.number("C") + a[2];
    // A purchase the player cannot pay, or a change of a value the server does not hold.
    if (gold < 0 || ribbons < 0 || a[3] != 0)
        return reply(kRefused, now);
    player.set("G", gold);
    player.set("C", ribbons);
    c.playerChanged = true;
    // The User node refreshes the client's player record with what it paid.
    return playerRecord(c, a, now);
}

} // namespace testserver
