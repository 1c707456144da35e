// The NPC commands of CafeState: opening an NPC, taking its friendliness rewards and its
// billboards (mounting one on a stand, merging five into the next grade, selling one). The NPC
// records are one NpcInfo element, attributes per VIP number, read back through npc/get_npc.
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;

constexpr const char* kNpcListKey = "npc/get_npc";
constexpr const char* kNpcTable = "NpcFriendlinessData.csv";
constexpr const char* kUserTable = "UserInfo.csv";

constexpr std::int64_t kFirstVip = 1;
constexpr std::int64_t kLastVip = 8;
constexpr std::int64_t kTopGrade = 10;
constexpr std::int64_t kMergeCount = 5; // billboards of a grade that make one of the next
// A friendliness reward pays gold, drawn as the gold drop, a hundred per reward level.
constexpr int kGoldDropKind = 2;
constexpr std::int64_t kRewardGoldPerLevel = 100;

std::string field(const char* prefix, std::int64_t vip) { return prefix + std::to_string(vip); }
std::string billboards(std::int64_t vip, std::int64_t grade)
{
    return "NB" + std::to_string(vip) + "_" + std::to_string(grade);
}

bool isVip(std::int64_t vip) { return vip >= kFirstVip && vip <= kLastVip; }

// Whether a VIP has `need` billboards of a grade (1 to `highest`) to merge or sell: the mounted
// one stays on its stand.
bool canSpare(const XmlRecord& npcs, std::int64_t vip, std::int64_t grade, std::int64_t highest, std::int64_t need)
{
    if (!isVip(vip) || grade < 1 || grade > highest)
        return false;
    const std::int64_t mounted = npcs.number(field("NBS", vip)) == grade ? 1 : 0;
    return npcs.number(billboards(vip, grade)) - mounted >= need;
}

} // namespace

void CafeState::seedNpcs(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto file = files(kNpcListKey)) {
        const auto records = readElements(fillPlaceholders(*file, context), "NpcInfo");
        if (!records.empty())
            c.content.npcs = records.front();
    }
}

int CafeState::friendlyLevel(std::int64_t exp)
{
    // The level is one below the first level whose IntimateExp the experience has not reached;
    // past the table it is 1, as the client reads it.
    const CsvTable& table = dataTable(kUserTable);
    for (std::size_t r = 0; r < table.rows(); ++r)
        if (exp < table.number(r, "IntimateExp").value_or(0))
            return static_cast<int>(table.number(r, "Level").value_or(0) - 1);
    return 1;
}

std::string CafeState::npcList(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, writeElement("NpcInfo", c.content.npcs));
}

std::string CafeState::openNpc(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t vip = a[4];
    XmlRecord& npcs = c.content.npcs;
    if (!isVip(vip) || npcs.number(field("NO", vip)) != 0)
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kNpcTable);
    const std::size_t row = table.findRow("VipIndex", vip);
    if (row == table.rows() || table.number(row, "Lock_T") != a[1] || table.number(row, "Lock_ST") != a[2] ||
        table.number(row, "Lock_F") != a[3])
        return reply(kRefused, now);
    // An NPC that owns a billboard opens at once; else the friendliness it asks of the others and
    // the cafe's appeal must be there.
    std::int64_t owned = 0;
    for (std::int64_t grade = 1; grade <= kTopGrade; ++grade)
        owned += npcs.number(billboards(vip, grade));
    if (owned <= 0) {
        for (std::int64_t k = kFirstVip; k <= kLastVip; ++k) {
            const std::int64_t required = table.number(row, field("LimiteFriendliness_", k)).value_or(0);
            if (required != 0 && friendlyLevel(npcs.number(field("NE", k))) < friendlyLevel(required))
                return reply(kRefused, now);
        }
        const double appeal = parseDecimal(c.content.player.text("APL")).value_or(0.0);
        if (appeal < static_cast<double>(table.number(row, "NeedQScore").value_or(0)))
            return reply(kRefused, now);
    }
    npcs.set(field("NO", vip), std::int64_t{1});
    c.npcsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::rewardNpc(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t vip = a[1];
    XmlRecord& npcs = c.content.npcs;
    if (!isVip(vip) || npcs.number(field("NO", vip)) != 1)
        return reply(kRefused, now);
    // A reward waits while fewer were taken than the friendliness level less one.
    const std::int64_t taken = npcs.number(field("NR", vip));
    if (taken >= friendlyLevel(npcs.number(field("NE", vip))) - 1)
        return reply(kRefused, now);
    npcs.set(field("NR", vip), taken + 1);
    const std::int64_t gold = kRewardGoldPerLevel * (taken + 1);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + gold);
    c.npcsChanged = true;
    c.playerChanged = true;
    XmlRecord reward;
    reward.set("D", std::to_string(kGoldDropKind) + ",0,0,0," + std::to_string(gold));
    return reply(kOk, now, writeElement("NPCRWD", reward) + userNode(player));
}

std::string CafeState::mountBillboard(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t vip = a[1];
    const std::int64_t grade = a[2];
    XmlRecord& npcs = c.content.npcs;
    if (!isVip(vip) || grade < 0 || grade > kTopGrade)
        return reply(kRefused, now);
    if (grade == 0) {
        // Taking down: something must hang.
        if (npcs.number(field("NBS", vip)) == 0)
            return reply(kRefused, now);
    } else {
        if (npcs.number(billboards(vip, grade)) < 1)
            return reply(kRefused, now);
        // A stand shows one billboard: another NPC's on that tile must come down first.
        for (std::int64_t other = kFirstVip; other <= kLastVip; ++other)
            if (other != vip && npcs.number(field("NBS", other)) != 0 && npcs.number(field("NBX", other)) == a[3] &&
                npcs.number(field("NBY", other)) == a[4])
                return reply(kRefused, now);
    }
    npcs.set(field("NBS", vip), grade);
    npcs.set(field("NBX", vip), a[3]);
    npcs.set(field("NBY", vip), a[4]);
    c.npcsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::upgradeBillboard(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t vip = a[1];
    const std::int64_t grade = a[2];
    XmlRecord& npcs = c.content.npcs;
    if (!canSpare(npcs, vip, grade, kTopGrade - 1, kMergeCount))
        return reply(kRefused, now);
    npcs.set(billboards(vip, grade), npcs.number(billboards(vip, grade)) - kMergeCount);
    npcs.set(billboards(vip, grade + 1), npcs.number(billboards(vip, grade + 1)) + 1);
    c.npcsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::sellBillboard(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t vip = a[1];
    const std::int64_t grade = a[2];
    XmlRecord& npcs = c.content.npcs;
    if (!canSpare(npcs, vip, grade, kTopGrade, 1))
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kNpcTable);
    const std::int64_t price = table.number(table.findRow("VipIndex", vip), field("Frame", grade)).value_or(0);
    npcs.set(billboards(vip, grade), npcs.number(billboards(vip, grade)) - 1);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + price);
    c.npcsChanged = true;
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
