// The day's missions and the daily attendance of CafeState. Both turn over at the server's
// midnight (UTC): the first read of a new day deals the missions afresh, and the first
// cafe/set_attention of a day stamps the next day of the seven-day cycle.
#include <algorithm>
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kAlreadyAttended = 2;
constexpr std::int64_t kDay = 86400;
constexpr int kMissions = 3;
constexpr int kTotalMission = 4;
constexpr int kCycleDays = 7;
constexpr const char* kAttendanceKey = "cafe/get_attention";

// The day's three missions and their targets: a paid cafe order, a pet errand, a pet play.
struct Dealt {
    std::int64_t index;
    std::int64_t target;
};
constexpr Dealt kDealt[kMissions] = {{1, 1}, {9, 1}, {21, 1}};
// The total mission counts the day's missions taken.
constexpr std::int64_t kTotalIndex = 100;
constexpr std::int64_t kTotalTarget = kMissions;

std::string numbered(const char* name, int n) { return name + std::to_string(n); }

void dealWhenDue(CafeSnapshot& content, std::int64_t now)
{
    const std::int64_t day = now / kDay;
    if (content.missionDay == day)
        return;
    content.missionDay = day;
    XmlRecord& e = content.dailyEvent;
    e = XmlRecord{};
    for (int n = 1; n <= kMissions; ++n) {
        e.set(numbered("M", n), kDealt[n - 1].index);
        e.set(numbered("RC", n), kDealt[n - 1].target);
        e.set(numbered("C", n), std::int64_t{0});
        e.set(numbered("R", n), std::int64_t{0});
    }
    e.set("TM", kTotalIndex);
    e.set("TRC", kTotalTarget);
    e.set("TC", std::int64_t{0});
    e.set("TR", std::int64_t{0});
}

std::string dailyEventNode(CafeSnapshot& content, std::int64_t now)
{
    dealWhenDue(content, now);
    XmlRecord e = content.dailyEvent;
    e.set("CT", now);
    e.set("RT", kDay - now % kDay);
    return writeElement("DEvent", e);
}

} // namespace

std::string CafeState::dailyEventLogin(Cafe& c, const Args&, std::int64_t now)
{
    // EV2 carries the monthly event's state, as event/get_cafe_monthly_event answers it.
    std::string monthly;
    if (!c.content.monthlyEvent.attributes.empty())
        monthly = "<EV2>" + writeElement("DEvent", c.content.monthlyEvent) + "</EV2>";
    return reply(kOk, now, "<EV1>" + dailyEventNode(c.content, now) + "</EV1>" + monthly);
}

std::string CafeState::dailyEvent(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, dailyEventNode(c.content, now));
}

// cafe, mission 1 to 3 (the day's missions in order) or 4 (the total): taken once, when reached.
std::string CafeState::rewardDailyEvent(Cafe& c, const Args& a, std::int64_t now)
{
    dealWhenDue(c.content, now);
    XmlRecord& e = c.content.dailyEvent;
    const std::int64_t m = a[1];
    if (m >= 1 && m <= kMissions) {
        const int n = static_cast<int>(m);
        if (e.number(numbered("R", n)) != 0 || e.number(numbered("C", n)) < e.number(numbered("RC", n)))
            return reply(kRefused, now);
        e.set(numbered("R", n), std::int64_t{1});
        e.set("TC", e.number("TC") + 1);
        return reply(kOk, now);
    }
    if (m == kTotalMission) {
        if (e.number("TR") != 0 || e.number("TC") < e.number("TRC"))
            return reply(kRefused, now);
        e.set("TR", std::int64_t{1});
        return reply(kOk, now);
    }
    return reply(kRefused, now);
}

void CafeState::countDailyMission(Cafe& c, std::int64_t index, std::int64_t amount, std::int64_t now)
{
    dealWhenDue(c.content, now);
    XmlRecord& e = c.content.dailyEvent;
    for (int n = 1; n <= kMissions; ++n)
        if (e.number(numbered("M", n)) == index)
            e.set(numbered("C", n), std::min(e.number(numbered("C", n)) + amount, e.number(numbered("RC", n))));
}

// cafe: 1 on the cafe's first call of a server day, which stamps the next day of the cycle; 2 after.
std::string CafeState::setAttention(Cafe& c, const Args&, std::int64_t now)
{
    const std::int64_t day = now / kDay;
    if (c.content.attendedDay == day)
        return reply(kAlreadyAttended, now);
    c.content.attendedDay = day;
    c.content.attendanceIndex = c.content.attendanceIndex % kCycleDays + 1;
    return reply(kOk, now);
}

void CafeState::seedAttendance(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    const auto file = files(kAttendanceKey);
    if (!file)
        return;
    const auto found = readElements(fillPlaceholders(*file, context), "DA");
    if (found.empty())
        return;
    const XmlRecord& da = found.front();
    c.content.attendanceKind = da.number("KD");
    c.content.attendanceIndex = da.number("ID");
    c.content.attendedDay = context.timestamp / kDay - da.number("LD");
}

std::string CafeState::getAttention(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord da;
    da.set("KD", c.content.attendanceKind);
    da.set("ID", c.content.attendanceIndex);
    return reply(kOk, now, writeElement("DA", da));
}

} // namespace testserver
