// The pet commands of CafeState: placing, moving, selling and caring for the pets of a cafe, their
// growth, errands, talk rewards and plays at pet toys. A pet is addressed by its index (PID), the
// second field after the cafe id; an index the cafe does not hold is refused.
#include <algorithm>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kTooSoon = -3;      // the talk reward's cool time is not over
constexpr int kToyPlaying = -4;   // the toy's play has not ended yet
constexpr int kPetBusy = -6;      // on an errand (sale) or out of energy (toy)
constexpr int kPetTired = -105;   // too little stamina to charm a guest
constexpr std::int64_t kCuteStamina = 10;

constexpr int kPetToyType = 2;
constexpr std::int64_t kExpPerLevel = 100;
constexpr std::int64_t kCareExp = 10;
constexpr std::int64_t kErrandExp = 5;
constexpr std::int64_t kErrandPlayerExp = 10;
constexpr std::int64_t kAdTalkExp = 3;
constexpr std::int64_t kTalkCoolSeconds = 60;
constexpr std::int64_t kWakeEnergy = 20;
constexpr std::int64_t kToyEnergy = 10;
constexpr std::int64_t kGrownState = 2;
constexpr std::int64_t kBabyState = 5;
constexpr std::int64_t kCareKind = 1;
// Looks with no random part, as the client writes a plain pet's.
constexpr const char* kPlainLooks = "0000";

XmlRecord* findObject(CafeSnapshot& content, std::int64_t id)
{
    for (XmlRecord& o : content.objects)
        if (o.number("OID") == id)
            return &o;
    return nullptr;
}

// Experience carries over into levels, a hundred points each.
void gainExp(XmlRecord& pet, std::int64_t amount)
{
    std::int64_t exp = pet.number("E") + amount;
    std::int64_t level = pet.number("L");
    while (exp >= kExpPerLevel) {
        exp -= kExpPerLevel;
        ++level;
    }
    pet.set("E", exp);
    pet.set("L", level);
}

bool isBaby(const XmlRecord& pet) { return pet.number("L") == 0 || pet.number("S") == kBabyState; }

bool allDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

std::string CafeState::petList(Cafe& c, const Args&, std::int64_t now)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RSLT Result=\"1\" timestamp=\"" +
                      std::to_string(now) + "\">\n  <CharacterMgr>\n";
    for (const XmlRecord& p : c.content.pets)
        out += "    " + writeElement("PI", p) + "\n";
    return out + "  </CharacterMgr>\n</RSLT>\n";
}

std::string CafeState::createPet(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& name = a.text[4];
    const std::string looks = a.text[6].empty() ? kPlainLooks : a.text[6];
    // The looks are digits, one per random part.
    if (!allDigits(looks))
        return reply(kRefused, now);
    const std::int64_t index = nextPetIndex(c.content);

    XmlRecord pet;
    pet.set("PID", index);
    pet.set("X", a[2]);
    pet.set("Y", a[3]);
    pet.set("K", a[5]);
    pet.set("PN", base64(name));
    pet.set("RE", std::int64_t{0});
    pet.set("L", std::int64_t{1});
    pet.set("E", std::int64_t{0});
    pet.set("CK", kCareKind);
    pet.set("S", kGrownState);
    pet.set("IVI", std::int64_t{0});
    pet.set("Hp", std::int64_t{100});
    pet.set("LY", std::int64_t{0});
    // The ready flags start clear; the looks are the list's LX, which the client reads back.
    pet.set("AT", std::string(kPlainLooks));
    pet.set("LX", looks);
    pet.set("CC", std::string());
    c.content.pets.push_back(std::move(pet));
    c.petsChanged = true;

    XmlRecord info;
    info.set("PetId", index);
    info.set("CT", now);
    info.set("CareKind", kCareKind);
    info.set("Looks", looks);
    return reply(kOk, now, writeElement("PetInfo", info));
}

std::string CafeState::movePet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    pet->set("X", a[2]);
    pet->set("Y", a[3]);
    c.petsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::deletePet(Cafe& c, const Args& a, std::int64_t now)
{
    const XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    // A pet out on an errand cannot be sold.
    if (pet->number("RE") == 1)
        return reply(kPetBusy, now);
    auto& pets = c.content.pets;
    const std::int64_t index = a[1];
    pets.erase(std::remove_if(pets.begin(), pets.end(), [index](const XmlRecord& p) { return p.number("PID") == index; }),
               pets.end());
    c.petsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::carePet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    pet->set("CK", kCareKind);
    gainExp(*pet, kCareExp);
    c.petsChanged = true;
    XmlRecord care;
    care.set("CareKind", kCareKind);
    care.set("PetLevel", pet->number("L"));
    return reply(kOk, now, writeElement("PetCareInfo", care));
}

// cafe, pet, tile x, tile y, kind: the food the player lacked is paid in ribbons; the pet eats and
// its errand clock starts now.
std::string CafeState::feedPetWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || isBaby(*pet))
        return reply(kRefused, now);
    pet->set("S", kGrownState);
    c.petsChanged = true;
    XmlRecord feed;
    feed.set("utime", now);
    feed.set("State", kGrownState);
    return reply(kOk, now, writeElement("Feed", feed));
}

// An object id names the bed or toy the pet lies on; without one (0) the pet itself is asked to
// sleep (1) or wake (0), and must be the cafe's.
std::string CafeState::sleepingPet(Cafe& c, const Args& a, std::int64_t now)
{
    // An object stored or sold with a pet on it hears the pet's leave after it went.
    if (a[3] != 0)
        return reply(findObject(c.content, a[3]) != nullptr || c.leftObjects.count(a[3]) != 0 ? kOk : kRefused, now);
    const XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || (a[2] != 0 && a[2] != 1))
        return reply(kRefused, now);
    if (a[2] == 1)
        return reply(kOk, now);
    XmlRecord sleeping;
    sleeping.set("PHp", pet->number("Hp"));
    sleeping.set("PUpHp", kWakeEnergy);
    return reply(kOk, now, writeElement("Sleeping", sleeping));
}

// A pet sent to charm a VIP guest charms it and spends its stamina; one without enough is refused
// as tired. (The order position says nothing here: the first slot's is 0 like no slot's.) A
// scripted answer stands in for a guest the pet did not charm (Result 0).
std::string CafeState::cutePet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || a[2] <= 0)
        return reply(kRefused, now);
    const std::int64_t hp = pet->number("Hp");
    if (hp < kCuteStamina)
        return reply(kPetTired, now);
    pet->set("Hp", hp - kCuteStamina);
    pet->set("SO", pet->number("SO") + 1);
    c.petsChanged = true;
    XmlRecord cute;
    cute.set("PHP", kCuteStamina);
    return reply(kOk, now, writeElement("CUTE", cute));
}

std::string CafeState::growUpPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || !isBaby(*pet))
        return reply(kRefused, now);
    pet->set("L", std::int64_t{1});
    pet->set("S", kGrownState);
    c.petsChanged = true;
    XmlRecord adult;
    adult.set("State", kGrownState);
    adult.set("Hp", pet->number("Hp"));
    return reply(kOk, now, writeElement("GoAdultPet", adult));
}

// The care text holds one "0" or "1" per step, step 0 last: the next step is the first one not done.
std::string CafeState::careBabyPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || !isBaby(*pet))
        return reply(kRefused, now);
    std::string steps = pet->text("CC");
    if (steps.empty())
        steps = "1";
    else
        for (std::size_t i = 0; i < steps.size(); ++i) {
            char& step = steps[steps.size() - 1 - i];
            if (step != '1') {
                step = '1';
                break;
            }
        }
    pet->set("CC", steps);
    pet->set("LY", pet->number("LY") + 1);
    pet->set("BT", now);
    c.petsChanged = true;
    XmlRecord care;
    care.set("Rst", steps);
    care.set("PLy", pet->number("LY"));
    care.set("PHp", pet->number("Hp"));
    care.set("UT", now);
    return reply(kOk, now, writeElement("CareBabyPet", care));
}

std::string CafeState::completeErrand(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    pet->set("RE", std::int64_t{0});
    gainExp(*pet, kErrandExp);
    c.petsChanged = true;
    XmlRecord errand;
    errand.set("State", kGrownState);
    errand.set("BS", pet->number("BS"));
    errand.set("PLv", pet->number("L"));
    errand.set("PHp", pet->number("Hp"));
    errand.set("PExp", kErrandExp);
    errand.set("UExp", kErrandPlayerExp);
    errand.set("RCount", std::int64_t{1});
    errand.set("PRate", pet->number("E"));
    return reply(kOk, now, writeElement("Errand", errand));
}

// The last talk reward is the player record's LLT; the next one is due a cool time later. The
// difference is signed: a last reward ahead of the clock is not long past.
bool CafeState::takeTalkReward(Cafe& c, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    if (player.number("LLT") > now - kTalkCoolSeconds)
        return false;
    const bool held = !player.attributes.empty();
    player.set("LLT", now);
    // A cafe without a player record keeps its get_cafe file.
    if (held)
        c.playerChanged = true;
    return true;
}

std::string CafeState::talkReward(Cafe& c, const Args&, std::int64_t now)
{
    if (!takeTalkReward(c, now))
        return reply(kTooSoon, now);
    XmlRecord reward;
    reward.set("RT", std::string("G"));
    reward.set("CNT", std::int64_t{50});
    reward.set("CT", kTalkCoolSeconds);
    reward.set("PE", std::int64_t{0});
    reward.set("PL", std::int64_t{0});
    reward.set("BS", std::int64_t{0});
    reward.set("PR", std::int64_t{0});
    return reply(kOk, now, writeElement("RBFP", reward));
}

std::string CafeState::talkRewardWithAd(Cafe& c, const Args& a, std::int64_t now)
{
    const XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    if (!takeTalkReward(c, now))
        return reply(kTooSoon, now);
    XmlRecord reward;
    reward.set("CT", kTalkCoolSeconds);
    reward.set("PE", kAdTalkExp);
    reward.set("PL", pet->number("L"));
    reward.set("BS", pet->number("BS"));
    reward.set("PR", pet->number("PR"));
    return reply(kOk, now, writeElement("RBFP", reward));
}

std::string CafeState::petToy(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    XmlRecord* toy = findObject(c.content, a[2]);
    if (pet == nullptr || toy == nullptr || toy->number("T") != kPetToyType)
        return reply(kRefused, now);
    const ObjectRow* r = row(static_cast<int>(toy->number("T")), static_cast<int>(toy->number("S")),
                             static_cast<int>(toy->number("F")));
    // A type 2 row without a play time is a sofa, not a toy.
    if (r == nullptr || r->chargeTime <= 0)
        return reply(kRefused, now);
    const std::int64_t playsUntil = toy->number("GAT");
    if (playsUntil > now) {
        XmlRecord playing;
        playing.set("CGT", playsUntil);
        return reply(kToyPlaying, now, writeElement("PTOY", playing));
    }
    if (pet->number("Hp") < 1)
        return reply(kPetBusy, now);

    toy->set("GAT", now + r->chargeTime);
    pet->set("Hp", std::max<std::int64_t>(0, pet->number("Hp") - kToyEnergy));
    gainExp(*pet, r->basicQueue);
    pet->set("POID", a[2]);
    c.objectsChanged = true;
    c.petsChanged = true;

    XmlRecord play;
    play.set("PLv", pet->number("L"));
    play.set("PExp", r->basicQueue);
    play.set("BS", pet->number("BS"));
    play.set("CT", toy->number("GAT"));
    play.set("PRate", pet->number("E"));
    play.set("SK", pet->number("SL"));
    play.set("GL", pet->number("GL"));
    play.set("CH", pet->number("CL"));
    play.set("Loyal", pet->number("LY"));
    return reply(kOk, now, writeElement("Pettoy", play));
}

std::int64_t nextPetIndex(const CafeSnapshot& content)
{
    std::int64_t index = 1;
    for (const XmlRecord& p : content.pets)
        index = std::max(index, p.number("PID") + 1);
    return index;
}

} // namespace testserver
