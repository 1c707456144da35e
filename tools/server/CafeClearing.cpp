// The obstacles of a cafe: one character per clearing index 1 to 320, '1' once that obstacle was
// cleared. Seeded from the clearing read's answer file; both clearing commands mark the character.
// The server holds no storage, so it cannot tell a tool shortage: a clearing is refused only for an
// index out of range or an obstacle already cleared.
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;

constexpr const char* kClearingListKey = "outcafe_objs/get_clearing_objs";
constexpr std::size_t kObstacles = 320;

// The held text at its full length: a shorter seed counts the rest as standing.
std::string fullLength(std::string text)
{
    text.resize(kObstacles, '0');
    return text;
}

// Marks one obstacle cleared (the cafe's own type is private to the state, hence the template).
template <class CafeT>
std::string clear(CafeT& c, std::int64_t index, std::int64_t now)
{
    c.content.clearing = fullLength(std::move(c.content.clearing));
    if (index < 1 || index > static_cast<std::int64_t>(kObstacles))
        return reply(kRefused, now);
    char& mark = c.content.clearing[static_cast<std::size_t>(index - 1)];
    if (mark == '1')
        return reply(kRefused, now);
    mark = '1';
    c.clearingChanged = true;
    XmlRecord reward;
    reward.set("Index", index);
    return reply(kOk, now, writeElement("ClearingReward", reward));
}

} // namespace

void CafeState::seedClearing(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    std::string objs;
    if (const auto file = files(kClearingListKey)) {
        const auto records = readElements(fillPlaceholders(*file, context), "ClearingInfo");
        if (!records.empty())
            objs = records.front().text("OBJS");
    }
    c.content.clearing = fullLength(std::move(objs));
}

std::string CafeState::clearingList(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord info;
    info.set("OBJS", fullLength(c.content.clearing));
    return reply(kOk, now, writeElement("ClearingInfo", info));
}

// cafe, clearing index
std::string CafeState::clearObstacle(Cafe& c, const Args& a, std::int64_t now) { return clear(c, a[1], now); }

// cafe, clearing index
std::string CafeState::clearObstacleWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    return clear(c, a[1], now);
}

} // namespace testserver
