// The express delivery of CafeState: a period bought for ribbons (three lengths) or ten speedy
// coupons, during which one run at a time fetches up to ten units of a good for gold; a run is
// collected into storage, and the speedy pet then rests two hours before the next.
#include <algorithm>
#include <iterator>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;
constexpr int kGoodsType = 9;
constexpr std::int64_t kRestSeconds = 7200;
constexpr std::int64_t kMostUnits = 10;
constexpr std::int64_t kCouponOption = 10;
constexpr std::int64_t kCouponPrice = 10;
// The three periods: ribbons and length.
constexpr struct {
    std::int64_t ribbons, seconds;
} kPeriods[] = {{10, 86400}, {25, 3 * 86400}, {50, 7 * 86400}};
// A run costs the whole part of a quarter of the good's gold plus a half, per unit.
std::int64_t unitCost(std::int64_t gold) { return static_cast<std::int64_t>(static_cast<float>(gold) * 0.25f + 0.5f); }

std::string infoNode(const CafeSpeedy& s, bool withEnd, bool withUse)
{
    XmlRecord r;
    r.set("T", s.type);
    r.set("ST", s.subtype);
    r.set("F", s.frame);
    r.set("CNT", s.count);
    if (withUse)
        r.set("UT", s.used);
    if (withEnd)
        r.set("ET", s.end);
    return writeElement("QuestSpeedyInfo", r);
}

} // namespace

std::string CafeState::speedyState(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, infoNode(c.content.speedy, true, true));
}

// cafe, option (0 to 2 for ribbons, 10 for coupons): the period is lengthened from its end, or
// from now when it is over.
std::string CafeState::buySpeedyPeriod(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    CafeSpeedy& s = c.content.speedy;
    std::int64_t seconds = 0;
    if (a[1] == kCouponOption) {
        if (player.number("QCP") < kCouponPrice)
            return reply(kShort, now);
        player.set("QCP", player.number("QCP") - kCouponPrice);
        seconds = kPeriods[0].seconds;
    } else if (a[1] >= 0 && a[1] < static_cast<std::int64_t>(std::size(kPeriods))) {
        const auto& period = kPeriods[a[1]];
        if (player.number("C") < period.ribbons)
            return reply(kShort, now);
        player.set("C", player.number("C") - period.ribbons);
        seconds = period.seconds;
    } else {
        return reply(kRefused, now);
    }
    c.playerChanged = true;
    s.end = std::max(s.end, now) + seconds;
    XmlRecord end;
    end.set("ET", s.end);
    return reply(kOk, now, writeElement("QuestSpeedyInfo", end) + userNode(player));
}

// cafe, type, subtype, frame, count: a run for gold, while the period lasts and the pet is rested
// and not out already.
std::string CafeState::sendSpeedyRun(Cafe& c, const Args& a, std::int64_t now)
{
    CafeSpeedy& s = c.content.speedy;
    if (now > s.end || s.type != 0 || now < s.used + kRestSeconds || a[1] != kGoodsType || a[4] < 1 ||
        a[4] > kMostUnits || a[2] < 0 || a[3] < 0 || a[2] > 255 || a[3] > 255)
        return reply(kRefused, now);
    const ObjectRow* goods = row(static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
    if (!goods)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t cost = unitCost(goods->gold) * a[4];
    if (player.number("G") < cost)
        return reply(kShort, now);
    player.set("G", player.number("G") - cost);
    c.playerChanged = true;
    s.type = a[1];
    s.subtype = a[2];
    s.frame = a[3];
    s.count = a[4];
    return reply(kOk, now, userNode(player));
}

// The run's goods go into storage and the pet starts its rest; the answer names what came.
std::string CafeState::collectSpeedyRun(Cafe& c, const Args&, std::int64_t now)
{
    CafeSpeedy& s = c.content.speedy;
    if (s.type == 0)
        return reply(kRefused, now);
    putGoods(c, CafeItem{static_cast<int>(s.type), static_cast<int>(s.subtype), static_cast<int>(s.frame)},
             static_cast<int>(s.count));
    s.used = now;
    const std::string info = infoNode(s, false, true);
    s.type = s.subtype = s.frame = s.count = 0;
    return reply(kOk, now, info);
}

} // namespace testserver
