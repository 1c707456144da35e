// The expert collection commands of CafeState: cafe/get_experts answers the held Expert element,
// cafe/reward_cafe_expert steps one entry's rating mask once its count reaches the hurdle of its
// rating and pays the rating's reward. The Expert element is the login record's CF2, which later
// logins read back.
#include <array>
#include <optional>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr const char* kLoginRecordKey = "cafe/get_cafe_login_info";
// Kept beside the object table: the client's copies are enciphered.
constexpr const char* kTable = "Meister.csv";
constexpr const char* kRewardTable = "MeisterReward.csv";
// Rating masks 0 to 4 and their points; a mask is compared whole.
constexpr std::array<std::int64_t, 5> kMasks = {32, 33, 35, 39, 47};
constexpr std::array<std::int64_t, 5> kPoints = {0, 1, 3, 6, 10};
constexpr int kTopRating = 4;
// Reward kinds the server pays itself; kinds 3 and 4 only name a text.
constexpr std::int64_t kRewardObject = 1;
constexpr std::int64_t kRewardGold = 2;

std::optional<int> ratingOf(std::int64_t mask)
{
    for (std::size_t r = 0; r < kMasks.size(); ++r)
        if (kMasks[r] == mask)
            return static_cast<int>(r);
    return std::nullopt;
}

std::int64_t pointsOf(std::int64_t mask)
{
    const auto r = ratingOf(mask);
    return r ? kPoints[static_cast<std::size_t>(*r)] : 0;
}

std::string key(const char* prefix, std::int64_t n) { return prefix + std::to_string(n); }

// The attributes of an entry: its mask, and its count (empty for a group, whose count is its
// items' points, and for an NPC's level item, whose count is the NPC's friendship level).
struct Keys {
    std::string mask;
    std::string count;
    bool byFriendship = false;
};

std::optional<Keys> keysOf(std::int64_t first, std::int64_t second, std::int64_t third)
{
    if (first == 0 || first == 1)
        return third == 0 ? Keys{key("SSR", second), ""} : Keys{key("SMR", third), key("SMC", third)};
    if (first == 2) {
        if (third == 0)
            return Keys{key("NTR", second), ""};
        if (third == 1)
            return Keys{key("NKR", second), "", true};
        if (third == 2)
            return Keys{key("NOR", second), key("NOC", second)};
    }
    if (first == 3 && third >= 0 && third <= 3) {
        static constexpr const char* kMaskKeys[] = {"PTR", "PLR", "PGR", "PQR"};
        static constexpr const char* kCountKeys[] = {"", "PLC", "PGC", "PQC"};
        return Keys{key(kMaskKeys[third], second), third == 0 ? "" : key(kCountKeys[third], second)};
    }
    return std::nullopt;
}

} // namespace

void CafeState::seedExperts(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto login = files(kLoginRecordKey))
        if (const auto records = readElements(fillPlaceholders(*login, context), "Expert"); !records.empty())
            c.content.experts = records.front();
}

std::string CafeState::expertList(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, writeElement("Expert", c.content.experts));
}

std::string CafeState::rewardExpert(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, first type, second type, third type, pet index.
    const std::int64_t first = a[1];
    const std::int64_t second = a[2];
    const std::int64_t third = a[3];
    const CsvTable& table = dataTable(kTable);
    std::size_t row = table.rows();
    for (std::size_t r = 0; r < table.rows() && row == table.rows(); ++r)
        if (table.number(r, "firstType") == first && table.number(r, "secondType") == second &&
            table.number(r, "thirdType") == third)
            row = r;
    const auto keys = keysOf(first, second, third);
    if (row == table.rows() || !keys)
        return reply(kRefused, now);
    XmlRecord& experts = c.content.experts;
    const auto rating = ratingOf(experts.number(keys->mask));
    if (!rating || *rating >= kTopRating)
        return reply(kRefused, now);
    std::int64_t count = 0;
    if (third == 0) {
        for (std::size_t r = 0; r < table.rows(); ++r)
            if (table.number(r, "firstType") == first && table.number(r, "secondType") == second &&
                table.number(r, "thirdType").value_or(0) != 0)
                if (const auto item = keysOf(first, second, table.number(r, "thirdType").value_or(0)))
                    count += pointsOf(experts.number(item->mask));
    } else if (keys->byFriendship) {
        count = friendlyLevel(c.content.npcs.number(key("NE", second)));
    } else {
        count = experts.number(keys->count);
    }
    if (count < table.number(row, key("hurdle", *rating)).value_or(0))
        return reply(kRefused, now);
    experts.set(keys->mask, kMasks[static_cast<std::size_t>(*rating + 1)]);
    c.expertsChanged = true;

    const CsvTable& rewards = dataTable(kRewardTable);
    const std::size_t paid = rewards.findRow("index", table.number(row, key("reward", *rating)).value_or(0));
    if (paid != rewards.rows()) {
        const std::int64_t amount = rewards.number(paid, "rewardcount").value_or(0);
        const std::int64_t kind = rewards.number(paid, "Kind").value_or(0);
        if (kind == kRewardGold) {
            XmlRecord& player = c.content.player;
            player.set("G", player.number("G") + amount);
            c.playerChanged = true;
        } else if (kind == kRewardObject && amount > 0) {
            const CafeItem item{static_cast<int>(rewards.number(paid, "Type").value_or(0)),
                                static_cast<int>(rewards.number(paid, "Subtype").value_or(0)),
                                static_cast<int>(rewards.number(paid, "Frame").value_or(0))};
            c.content.inventory[item] += static_cast<int>(amount);
        }
    }
    return reply(kOk, now, userNode(c.content.player));
}

} // namespace testserver
