// The manager's commands of CafeState: wearing and buying costumes (for gold, cash or coupons),
// training the three stats and renaming the cafe. The avatar's looks and coupons, the owned
// costumes and the player record they change are read back through the login record,
// cafe/get_avata, cafe/get_avata_inven and cafe/get_cafe.
#include <string>
#include <utility>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;     // too little gold, cash or coupons
constexpr int kNameTaken = -3; // also an empty name

constexpr const char* kLoginRecordKey = "cafe/get_cafe_login_info";
constexpr const char* kAvatarKey = "cafe/get_avata";
constexpr const char* kInventoryKey = "cafe/get_avata_inven";
constexpr const char* kNpcListKey = "npc/get_npc";
constexpr const char* kCostumeTable = "AvataDress.csv";
constexpr const char* kUserTable = "UserInfo.csv";
constexpr const char* kCouponTable = "AvataCouponData.csv";

// Costume parts 20 to 26 travel as their position n = part - 19.
constexpr int kPartBase = 19;
constexpr int kFirstPart = 20;
constexpr int kLastPart = 26;
constexpr int kParts = kLastPart - kFirstPart + 1;
constexpr int kCouponKinds = 6;
constexpr std::int64_t kCostumeGoods = 4; // gType of a coupon offer that is a costume

std::string lookName(int n) { return "IDX" + std::to_string(n); }
std::string couponName(int k) { return "CP" + std::to_string(k); }

// A costume code (part - 19) x 1000 + look; false for a part outside 20 to 26 or look 0.
bool splitCode(std::int64_t code, int& part, int& look)
{
    if (code <= 0)
        return false;
    part = static_cast<int>(code / 1000) + kPartBase;
    look = static_cast<int>(code % 1000);
    return part >= kFirstPart && part <= kLastPart && look > 0;
}

// AVI records: "T" = (part - 19) x 1000 names the part of the look attributes after it, each
// one letter and the look ("L12"), valued the count owned. Looks before any T are skipped, as
// the client skips them.
std::map<std::pair<int, int>, int> readCostumes(const std::vector<XmlRecord>& records)
{
    std::map<std::pair<int, int>, int> out;
    for (const XmlRecord& avi : records) {
        int part = 0;
        for (const auto& [name, value] : avi.attributes) {
            if (name == "T") {
                part = static_cast<int>(parseInteger(value).value_or(0) / 1000) + kPartBase;
                continue;
            }
            const auto look = name.size() > 1 ? parseInteger(name.substr(1)) : std::nullopt;
            const auto count = parseInteger(value);
            if (part >= kFirstPart && part <= kLastPart && look && *look > 0 && count && *count > 0)
                out[{part, static_cast<int>(*look)}] = static_cast<int>(*count);
        }
    }
    return out;
}

std::string writeCostumes(const std::map<std::pair<int, int>, int>& costumes)
{
    std::string out;
    for (int part = kFirstPart; part <= kLastPart; ++part) {
        XmlRecord avi;
        for (const auto& [key, count] : costumes)
            if (key.first == part)
                avi.set("L" + std::to_string(key.second), std::int64_t{count});
        if (avi.attributes.empty())
            continue;
        avi.attributes.insert(avi.attributes.begin(), {"T", std::to_string((part - kPartBase) * 1000)});
        out += writeElement("AVI", avi);
    }
    return out;
}

bool isBlankOrEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

// Where the element `name` starts and ends in a document, comments skipped; false without one.
bool findElement(const std::string& text, const std::string& name, std::size_t& begin, std::size_t& end)
{
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string::npos)
                return false;
            continue;
        }
        const std::size_t after = i + 1 + name.size();
        if (text.compare(i + 1, name.size(), name) != 0 || after >= text.size() || !isBlankOrEnd(text[after]))
            continue;
        const std::size_t close = text.find('>', after);
        if (close == std::string::npos)
            return false;
        begin = i;
        if (text[close - 1] == '/') {
            end = close + 1;
            return true;
        }
        const std::string closing = "</" + name + ">";
        const std::size_t last = text.find(closing, close);
        if (last == std::string::npos)
            return false;
        end = last + closing.size();
        return true;
    }
    return false;
}

// The element `name` of the document replaced by `element`, or added at the end of RSLT.
void putElement(std::string& text, const std::string& name, const std::string& element)
{
    std::size_t begin = 0;
    std::size_t end = 0;
    if (findElement(text, name, begin, end)) {
        text.replace(begin, end - begin, element);
        return;
    }
    const std::size_t close = text.rfind("</RSLT>");
    text.insert(close == std::string::npos ? text.size() : close, element);
}

struct CostumeRow {
    bool found = false;
    bool visible = false;
    bool cash = false;
    std::int64_t price = 0;
    std::int64_t reqLevel = 0;
};

CostumeRow costumeRow(const CsvTable& table, int part, int look)
{
    CostumeRow out;
    for (std::size_t r = 0; r < table.rows(); ++r) {
        if (table.number(r, "Parts") != part || table.number(r, "Looks") != look)
            continue;
        out.found = true;
        out.visible = table.number(r, "IsShopVisible").value_or(0) != 0;
        out.cash = table.number(r, "IsCash").value_or(0) != 0;
        out.price = table.number(r, "Price").value_or(0);
        out.reqLevel = table.number(r, "ReqLv").value_or(0);
        return out;
    }
    return out;
}

} // namespace

void CafeState::seedAvatar(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    std::vector<XmlRecord> loginAvis;
    if (const auto login = files(kLoginRecordKey)) {
        const std::string text = fillPlaceholders(*login, context);
        const auto looks = readElements(text, "Avata");
        if (!looks.empty())
            c.content.avatar = looks.front();
        loginAvis = readElements(text, "AVI");
        if (const auto quests = readElements(text, "Quest"); !quests.empty())
            c.content.quests = quests.front();
        if (const auto stories = readElements(text, "Story"); !stories.empty())
            c.content.stories = stories.front();
    }
    // The costume list's own file comes first; the login record's copy stands in for it.
    const auto inventory = files(kInventoryKey);
    c.content.costumes =
        readCostumes(inventory ? readElements(fillPlaceholders(*inventory, context), "AVI") : loginAvis);
}

std::optional<std::string> CafeState::heldRead(const std::string& key, const std::vector<std::string>& pFields,
                                               std::int64_t now, const FileReader& files)
{
    if (key != kLoginRecordKey && key != kAvatarKey && key != kInventoryKey && key != kNpcListKey)
        return std::nullopt;
    const auto id = pFields.size() == 1 ? parseInteger(pFields[0]) : std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto it = id ? m_cafes.find(*id) : m_cafes.end();
    if (it == m_cafes.end())
        return std::nullopt;
    Cafe& c = *it->second;
    if (key == kLoginRecordKey &&
        (c.avatarChanged || c.costumesChanged || c.questsChanged || c.expertsChanged || c.storiesChanged))
        return loginRecord(c, now, pFields, files);
    if (key == kAvatarKey && c.avatarChanged)
        return avatarLooks(c, now);
    if (key == kInventoryKey && c.costumesChanged)
        return avatarInventory(c, Args{*id}, now);
    if (key == kNpcListKey && c.npcsChanged)
        return npcList(c, Args{*id}, now);
    return std::nullopt;
}

std::string CafeState::loginRecord(Cafe& c, std::int64_t now, const std::vector<std::string>& pFields,
                                   const FileReader& files)
{
    // The rest of the file (other login nodes) goes out as it stands.
    const auto file = files ? files(kLoginRecordKey) : std::nullopt;
    std::string text = fillPlaceholders(file ? *file : "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"></RSLT>",
                                        AnswerContext{now, pFields});
    putElement(text, "CF5", "<CF5>" + writeElement("Avata", c.content.avatar) + "</CF5>");
    putElement(text, "CF6", "<CF6>" + writeCostumes(c.content.costumes) + "</CF6>");
    if (c.questsChanged)
        putElement(text, "CF4", "<CF4>" + writeElement("Quest", c.content.quests) + "</CF4>");
    if (c.expertsChanged)
        putElement(text, "CF2", "<CF2>" + writeElement("Expert", c.content.experts) + "</CF2>");
    if (c.storiesChanged)
        putElement(text, "CF3", "<CF3>" + writeElement("Story", c.content.stories) + "</CF3>");
    return text;
}

std::string CafeState::avatarLooks(Cafe& c, std::int64_t now)
{
    // Only the looks: a visitor does not see the coupons.
    XmlRecord looks;
    for (int n = 1; n <= kParts; ++n)
        looks.set(lookName(n), c.content.avatar.text(lookName(n)));
    return reply(kOk, now, writeElement("Avata", looks));
}

std::string CafeState::avatarInventory(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, writeCostumes(c.content.costumes));
}

std::string CafeState::wearCostume(Cafe& c, const Args& a, std::int64_t now)
{
    int part = 0;
    int look = 0;
    if (!splitCode(a[1], part, look) || c.content.costume(part, look) < 1)
        return reply(kRefused, now);
    c.content.avatar.set(lookName(part - kPartBase), a[1]);
    c.avatarChanged = true;
    return reply(kOk, now);
}

std::string CafeState::trainStat(Cafe& c, const Args& a, std::int64_t now)
{
    static const std::pair<const char*, const char*> kStats[] = {
        {"HSL", "EnduCost"}, {"SSL", "TechCost"}, {"KSL", "SincCost"}};
    if (a[1] < 1 || a[1] > 3)
        return reply(kRefused, now);
    const auto& [levelName, costColumn] = kStats[a[1] - 1];
    XmlRecord& player = c.content.player;
    const std::int64_t level = player.number(levelName);
    // A stat rises up to the player's level.
    if (level >= player.number("CL"))
        return reply(kRefused, now);
    // The cost of the next level; a level the table does not list costs nothing, as the client
    // reads it.
    const CsvTable& table = dataTable(kUserTable);
    const std::int64_t cost = table.number(table.findRow("Level", level + 1), costColumn).value_or(0);
    if (player.number("G") < cost)
        return reply(kShort, now);
    player.set("G", player.number("G") - cost);
    player.set(levelName, level + 1);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

std::string CafeState::buyCostumes(Cafe& c, const Args& a, std::int64_t now)
{
    // Field n (1 to 7) is n x 1000 + look for a costume bought, (n x 1000 + look) x 10 for one
    // owned and kept; either way the part wears it afterwards.
    const CsvTable& table = dataTable(kCostumeTable);
    XmlRecord& player = c.content.player;
    std::vector<std::pair<int, int>> bought;
    std::int64_t gold = 0;
    std::int64_t cash = 0;
    std::int64_t codes[kParts] = {};
    for (int n = 1; n <= kParts; ++n) {
        const std::int64_t v = a[static_cast<std::size_t>(n)];
        int part = 0;
        int look = 0;
        if (v / 1000 == n) {
            if (!splitCode(v, part, look) || c.content.costume(part, look) > 0)
                return reply(kRefused, now);
            const CostumeRow row = costumeRow(table, part, look);
            if (!row.found || !row.visible || row.reqLevel > player.number("CL"))
                return reply(kRefused, now);
            (row.cash ? cash : gold) += row.price;
            bought.emplace_back(part, look);
            codes[n - 1] = v;
        } else if (v % 10 == 0 && v / 10000 == n) {
            if (!splitCode(v / 10, part, look) || c.content.costume(part, look) < 1)
                return reply(kRefused, now);
            codes[n - 1] = v / 10;
        } else {
            return reply(kRefused, now);
        }
    }
    if (player.number("G") < gold || player.number("C") < cash)
        return reply(kShort, now);
    player.set("G", player.number("G") - gold);
    player.set("C", player.number("C") - cash);
    for (const auto& costume : bought)
        c.content.costumes[costume] = 1;
    for (int n = 1; n <= kParts; ++n)
        c.content.avatar.set(lookName(n), codes[n - 1]);
    c.playerChanged = true;
    c.avatarChanged = true;
    c.costumesChanged = c.costumesChanged || !bought.empty();
    return reply(kOk, now, userNode(player));
}

std::string CafeState::buyCostumeWithCoupons(Cafe& c, const Args& a, std::int64_t now)
{
    const CsvTable& table = dataTable(kCouponTable);
    const std::size_t offer = table.findRow("index", a[1]);
    if (offer == table.rows())
        return reply(kRefused, now);
    XmlRecord& avatar = c.content.avatar;
    std::int64_t need[kCouponKinds] = {};
    for (int k = 1; k <= kCouponKinds; ++k) {
        need[k - 1] = table.number(offer, "NeedCoupon_" + std::to_string(k)).value_or(0);
        if (avatar.number(couponName(k)) < need[k - 1])
            return reply(kShort, now);
    }
    XmlRecord counts;
    for (int k = 1; k <= kCouponKinds; ++k) {
        avatar.set(couponName(k), avatar.number(couponName(k)) - need[k - 1]);
        counts.set("C" + std::to_string(k), avatar.number(couponName(k)));
    }
    c.avatarChanged = true;
    int part = 0;
    int look = 0;
    const bool costume = table.number(offer, "gType") == kCostumeGoods;
    if (costume && splitCode(table.number(offer, "Type").value_or(0), part, look)) {
        ++c.content.costumes[{part, look}];
        c.costumesChanged = true;
    }
    return reply(kOk, now, writeElement("AC", counts));
}

std::string CafeState::renameCafe(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& name = a.text[1];
    if (name.empty())
        return reply(kNameTaken, now);
    for (const std::string& taken : m_takenNames)
        if (taken == name)
            return reply(kNameTaken, now);
    // Names are kept in Base64, so equal names are equal texts.
    const std::string encoded = base64(name);
    for (const auto& [id, other] : m_cafes)
        if (id != c.id && other->content.player.text("NM") == encoded)
            return reply(kNameTaken, now);
    c.content.player.set("NM", encoded);
    c.playerChanged = true;
    return reply(kOk, now, userNode(c.content.player));
}

// A new player: level 1 at the first quest of every quest line, the cafe's name and look as
// asked. A cafe that has its record already is refused.
std::string CafeState::createCafe(Cafe& c, const Args& a, std::int64_t now)
{
    if (!c.content.player.attributes.empty() || a.text[2].empty())
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    player.set("CID", c.id);
    player.set("NM", base64(a.text[2]));
    player.set("SX", a[3]);
    player.set("CL", std::int64_t{1});
    player.set("E", std::int64_t{0});
    player.set("G", std::int64_t{500});
    player.set("C", std::int64_t{10});
    player.set("HP", std::int64_t{40});
    for (const char* line : {"TQI", "SLQI", "SPQI", "BQI", "MQI", "EQI", "SGQI", "DSQI", "VC", "AUT", "SHT", "USQI", "HTQI"})
        player.set(line, std::int64_t{1});
    c.playerChanged = true;
    return reply(kOk, now);
}

} // namespace testserver
