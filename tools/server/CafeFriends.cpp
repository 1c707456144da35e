// The friend commands of CafeState that change what later reads see: a visitor's landmark favour.
#include <algorithm>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// A cafe may favour ten landmarks a day, each once.
constexpr std::size_t kLandmarkFavoursADay = 10;

} // namespace

// visitor cafe, host cafe: runs on the host, the visitor in m_sender. The visitor's done list
// (FVC) gains the host, the host's favours done (CS) and its friends' rows (FVDC) the visitor.
std::string CafeState::doFavorLandmark(Cafe& host, const Args&, std::int64_t now)
{
    if (!m_sender)
        return reply(kRefused, now);
    Cafe& visitor = *m_sender;
    resetFavorsWhenDue(visitor, now);
    resetFavorsWhenDue(host, now);
    std::vector<XmlRecord>& done = visitor.content.favors.asked;
    const bool already = std::any_of(done.begin(), done.end(), [&](const XmlRecord& r) { return r.number("CID") == host.id; });
    if (already || done.size() >= kLandmarkFavoursADay)
        return reply(kRefused, now);
    XmlRecord hostRow;
    hostRow.set("CID", host.id);
    done.push_back(hostRow);
    XmlRecord visitorRow;
    visitorRow.set("CID", visitor.id);
    host.content.favors.done.push_back(visitorRow);
    XmlRecord& counters = host.content.favors.counters;
    counters.set("CS", counters.number("CS") + 1);
    return reply(kOk, now);
}

} // namespace testserver
