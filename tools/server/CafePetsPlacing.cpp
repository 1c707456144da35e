// The pet taken out of the inventory onto the map, and the tutorial progress a pet tap saves.
#include <algorithm>
#include <iterator>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;

// The looks marks: 3 a pet wearing its own looks, 1 random looks.
constexpr std::int64_t kOwnLooksMark = 3;
constexpr std::int64_t kRandomLooksMark = 1;
constexpr const char* kOwnLooks = "1111";
constexpr const char* kPlainLooks = "0000";
constexpr std::int64_t kCareKind = 1;
constexpr std::int64_t kGrownState = 2;
constexpr std::int64_t kBabyState = 5;
constexpr std::int64_t kFullHp = 100;
// The player record's field of each scenario quest type; type 9 keeps none.
constexpr const char* kQuestLineFields[] = {"TQI", "SLQI", "SPQI", "BQI", "MQI", "EQI", "SGQI",
                                            "DSQI", "VC",  nullptr, "AUT", "SHT", "USQI", "HTQI"};

// The fields of pet/insert_incafe_pet_from_inven.
enum Field : std::size_t {
    kLooksMark = 1, kKind, kTileX, kTileY, kName, kKindAgain, kLevel, kExp, kBreedTime, kErrand, kCharacter,
    kSkill, kGrace, kCharming, kLoyal, kBonusStat,
};

} // namespace

std::string CafeState::insertPetFromInventory(Cafe& c, const Args& a, std::int64_t now)
{
    const bool marked = a[kLooksMark] == kOwnLooksMark || a[kLooksMark] == kRandomLooksMark;
    // The kind is sent twice; a request whose two differ is malformed.
    if (!marked || a[kKind] != a[kKindAgain] || a[kKind] <= 0 || a[kLevel] < 0 || a[kTileX] < 0 || a[kTileY] < 0)
        return reply(kRefused, now);
    const std::int64_t index = nextPetIndex(c.content);

    XmlRecord pet;
    pet.set("PID", index);
    pet.set("X", a[kTileX]);
    pet.set("Y", a[kTileY]);
    pet.set("K", a[kKind]);
    pet.set("PN", base64(a.text[kName]));
    pet.set("RE", a[kErrand]);
    pet.set("L", a[kLevel]);
    pet.set("E", a[kExp]);
    // The list has no fields for the breed time and the character.
    pet.set("CK", kCareKind);
    pet.set("S", a[kLevel] == 0 ? kBabyState : kGrownState);
    pet.set("IVI", std::int64_t{0});
    pet.set("Hp", kFullHp);
    pet.set("LY", a[kLoyal]);
    pet.set("SB", a[kSkill]);
    pet.set("GB", a[kGrace]);
    pet.set("CB", a[kCharming]);
    pet.set("BS", a[kBonusStat]);
    pet.set("AT", std::string(kPlainLooks));
    pet.set("LX", std::string(a[kLooksMark] == kOwnLooksMark ? kOwnLooks : kPlainLooks));
    pet.set("CC", std::string());
    c.content.pets.push_back(std::move(pet));
    c.petsChanged = true;

    XmlRecord info;
    info.set("PetId", index);
    info.set("CT", now);
    return reply(kOk, now, writeElement("PetInfo", info));
}

std::string CafeState::resetTutorial(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] < 0 || a[2] < 0)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    // A cafe without a record keeps its file.
    constexpr auto kLines = static_cast<std::int64_t>(std::size(kQuestLineFields));
    if (a[1] < kLines && kQuestLineFields[a[1]] && !player.attributes.empty()) {
        player.set(kQuestLineFields[a[1]], a[2]);
        c.playerChanged = true;
    }
    return player.attributes.empty() ? reply(kOk, now) : reply(kOk, now, userNode(player));
}

} // namespace testserver
