// The favours friends did for a cafe's landmark: FV (CD, the second the day's favours began), FVD
// (CH helpers, CS favours done, CR favours collected) and the FVC and FVDC friend rows, seeded
// from the read's answer file. A day after CD the favours reset, so a read past it starts a new
// day; the collection takes every favour done and not yet collected.
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kNothingWaits = -2;
constexpr std::int64_t kDay = 86400;
constexpr const char* kFavorListKey = "friend/get_favor_landmark";

} // namespace

void CafeState::seedFavors(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    LandmarkFavors& f = c.content.favors;
    f.day.set("CD", context.timestamp);
    for (const char* counter : {"CH", "CR", "CS"})
        f.counters.set(counter, std::int64_t{0});
    const auto file = files(kFavorListKey);
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    for (const XmlRecord& r : readElements(text, "FV"))
        f.day = r;
    for (const XmlRecord& r : readElements(text, "FVD"))
        f.counters = r;
    f.asked = readElements(text, "FVC");
    f.done = readElements(text, "FVDC");
}

// A day past CD the favours of the old day are gone.
void CafeState::resetFavorsWhenDue(Cafe& c, std::int64_t now)
{
    LandmarkFavors& f = c.content.favors;
    const std::int64_t began = f.day.number("CD");
    if (now - began < kDay)
        return;
    f.day.set("CD", began + (now - began) / kDay * kDay);
    for (const char* counter : {"CH", "CR", "CS"})
        f.counters.set(counter, std::int64_t{0});
    f.asked.clear();
    f.done.clear();
}

std::string CafeState::favorList(Cafe& c, const Args&, std::int64_t now)
{
    resetFavorsWhenDue(c, now);
    const LandmarkFavors& f = c.content.favors;
    std::string body = writeElement("FV", f.day) + writeElement("FVD", f.counters);
    for (const XmlRecord& r : f.asked)
        body += writeElement("FVC", r);
    for (const XmlRecord& r : f.done)
        body += writeElement("FVDC", r);
    return reply(kOk, now, body);
}

// cafe: every favour done and not collected is collected; -2 when none waits.
std::string CafeState::collectFavors(Cafe& c, const Args&, std::int64_t now)
{
    resetFavorsWhenDue(c, now);
    XmlRecord& counters = c.content.favors.counters;
    if (counters.number("CS") - counters.number("CR") < 1)
        return reply(kNothingWaits, now);
    counters.set("CR", counters.number("CS"));
    return reply(kOk, now, writeElement("FVD", counters));
}

} // namespace testserver
