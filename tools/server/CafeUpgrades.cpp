// The upgrade commands of CafeState: the levels of the system objects (one SysInfo element,
// attributes "L", "T", "G", "E" followed by the object key), raising one stat, and the material
// purchase with ribbons.
#include <cctype>
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr const char* kSysInfoKey = "system_objs/get_sys_objs_info";
// The upgrade materials are the frames 0 to 3 of item 9/24.
constexpr std::int64_t kLastMaterialFrame = 3;

// The attribute letter of a stat code the client sends: 4 durability, 3 time, 2 stamina, 1 EX.
char statLetter(std::int64_t code)
{
    switch (code) {
    case 4: return 'L';
    case 3: return 'T';
    case 2: return 'G';
    case 1: return 'E';
    default: return 0;
    }
}

// An object key: the type ("29"), or the type and the building's rank ("69_1").
bool isObjectKey(const std::string& key)
{
    const std::size_t bar = key.find('_');
    auto digits = [](const std::string& part) {
        if (part.empty())
            return false;
        for (char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    if (bar == std::string::npos)
        return digits(key);
    return digits(key.substr(0, bar)) && digits(key.substr(bar + 1));
}

} // namespace

void CafeState::seedSysInfo(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.sysInfoFile = files(kSysInfoKey);
    if (!c.sysInfoFile)
        return;
    const auto records = readElements(fillPlaceholders(*c.sysInfoFile, context), "SysInfo");
    if (!records.empty())
        c.content.sysInfo = records.front();
}

std::string CafeState::sysInfoList(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.sysInfoChanged && c.sysInfoFile)
        return fillPlaceholders(*c.sysInfoFile, AnswerContext{now, {std::to_string(c.id)}});
    return reply(kOk, now, writeElement("SysInfo", c.content.sysInfo));
}

std::string CafeState::upgradeSystemObject(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& key = a.text[1];
    const char letter = statLetter(a[2]);
    if (!letter || !isObjectKey(key))
        return reply(kRefused, now);
    const std::string name = letter + key;
    c.content.sysInfo.set(name, c.content.sysInfo.number(name) + 1);
    c.sysInfoChanged = true;
    return reply(kOk, now);
}

std::string CafeState::buyUpgradeMaterials(Cafe&, const Args& a, std::int64_t now)
{
    const std::int64_t frame = a[1];
    const std::int64_t count = a[2];
    if (frame < 0 || frame > kLastMaterialFrame || count < 1)
        return reply(kRefused, now);
    return reply(kOk, now);
}

} // namespace testserver
