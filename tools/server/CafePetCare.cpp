// The pet menu's commands of CafeState: feeding a hungry pet, sending a ready pet on an errand,
// ending the errand wait or a walk or play cooldown for time coupons, and the plays of the care
// mini-game with their rewards. A pet is addressed by its index (PID), the second field; an index
// the cafe does not hold is refused. Each command writes the pet record, so a later pet/get_pets
// shows the change.
#include <algorithm>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;   // too few time coupons

constexpr std::int64_t kHungry = 0;
constexpr std::int64_t kDigesting = 1;
constexpr std::int64_t kReady = 2;
constexpr std::int64_t kOnErrand = 3;
constexpr int kGoodsType = 9;
constexpr const char* kPetTable = "PetData.csv";

// An errand during the sample's monthly event earns these points.
constexpr std::int64_t kErrandEventPoints = 10;
// Ending a wait at once costs this many time coupons (the player record's CP).
constexpr std::int64_t kWaitCoupons = 1;

// The care games' rewards: R 1 gold, 2 experience with stat points, 3 HP.
constexpr std::int64_t kCareGold = 50;
constexpr std::int64_t kCareExp = 20;
constexpr std::int64_t kCareBonusStat = 1;
constexpr std::int64_t kCareHp = 5;
// The walk: its HP cost and what it brings home: T 19 gold, 18 experience, or an item (type 9).
constexpr std::int64_t kWalkHpCost = 10;
constexpr std::int64_t kWalkGold = 30;
constexpr std::int64_t kWalkExp = 15;
constexpr int kWalkKind = 0;
constexpr int kTutorialWalkKind = 99;
constexpr int kLastCareKind = 4;
constexpr std::int64_t kRewardGold = 19;
constexpr std::int64_t kRewardExp = 18;

bool spendCoupons(XmlRecord& player, std::int64_t n)
{
    if (player.number("CP") < n)
        return false;
    player.set("CP", player.number("CP") - n);
    return true;
}

} // namespace

// The kind's food (its Feed goods index) leaves storage; a pet that is not hungry is refused.
std::string CafeState::feedPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || pet->number("S") != kHungry)
        return reply(kRefused, now);
    const CsvTable& kinds = dataTable(kPetTable);
    const std::int64_t feed = kinds.number(kinds.findRow("Kind", pet->number("K")), "Feed").value_or(0);
    const ObjectRow* food = feed > 0 ? table().findByIndex(kGoodsType, static_cast<int>(feed)) : nullptr;
    if (food == nullptr || takeGoods(c, CafeItem{food->type, food->subtype, food->frame}, 1) < 1)
        return reply(kRefused, now);
    pet->set("S", kDigesting);
    pet->set("ET", now);
    c.petsChanged = true;
    XmlRecord node;
    node.set("utime", now);
    node.set("State", kDigesting);
    return reply(kOk, now, writeElement("Feed", node));
}

std::string CafeState::goErrandPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || pet->number("S") != kReady)
        return reply(kRefused, now);
    pet->set("RE", std::int64_t{1});
    pet->set("S", kOnErrand);
    c.petsChanged = true;
    XmlRecord points;
    points.set("P", kErrandEventPoints);
    return reply(kOk, now, writeElement("ME", points));
}

// The errand wait of a digesting pet ends: its start goes back far enough that it is over.
std::string CafeState::goErrandPetWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || pet->number("S") != kDigesting)
        return reply(kRefused, now);
    if (!spendCoupons(c.content.player, kWaitCoupons))
        return reply(kShort, now);
    c.playerChanged = true;
    pet->set("ET", std::int64_t{0});
    c.petsChanged = true;
    return reply(kOk, now, userNode(c.content.player));
}

// Kind 0 ends the walk cooldown, 1 the play cooldown: the last walk or play is stamped 0, never.
std::string CafeState::playPetWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || (a[2] != 0 && a[2] != 1))
        return reply(kRefused, now);
    if (!spendCoupons(c.content.player, kWaitCoupons))
        return reply(kShort, now);
    c.playerChanged = true;
    pet->set(a[2] == 0 ? "WT" : "PT", std::int64_t{0});
    c.petsChanged = true;
    XmlRecord node;
    node.set("CMD", a[2]);
    node.set("RT", std::int64_t{0});
    return reply(kOk, now, userNode(c.content.player) + writeElement("PlayPet", node));
}

// A won care game (kinds 1 to 4) stamps PT and rewards by kind: 1 gold, 2 experience, 3 HP, 4
// gold again. A walk (0 or 99) stamps WT, costs HP and brings gold, experience or an item by the
// pet's walks so far; a pet without the HP for it is refused.
std::string CafeState::playPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    const std::int64_t kind = a[2];
    const bool walk = kind == kWalkKind || kind == kTutorialWalkKind;
    if (pet == nullptr || (!walk && (kind < 1 || kind > kLastCareKind)))
        return reply(kRefused, now);
    XmlRecord node;
    if (!walk) {
        pet->set("PT", now);
        const std::int64_t rewardKind = kind == 4 ? 1 : kind;
        node.set("R", rewardKind);
        node.set("G", rewardKind == 1 ? kCareGold : 0);
        node.set("E", rewardKind == 2 ? kCareExp : 0);
        node.set("B", rewardKind == 2 ? kCareBonusStat : 0);
        node.set("H", rewardKind == 3 ? kCareHp : 0);
        if (rewardKind == 1)
            c.content.player.set("G", c.content.player.number("G") + kCareGold);
        if (rewardKind == 2) {
            pet->set("E", pet->number("E") + kCareExp);
            pet->set("BS", pet->number("BS") + kCareBonusStat);
        }
        if (rewardKind == 3)
            pet->set("Hp", pet->number("Hp") + kCareHp);
    } else {
        if (pet->number("Hp") < kWalkHpCost)
            return reply(kRefused, now);
        pet->set("WT", now);
        pet->set("Hp", pet->number("Hp") - kWalkHpCost);
        // Walks take turns: gold, experience, then one unit of the pet's errand item.
        const std::int64_t walks = pet->number("WN");
        pet->set("WN", walks + 1);
        const CsvTable& kinds = dataTable(kPetTable);
        const std::int64_t errand = kinds.number(kinds.findRow("Kind", pet->number("K")), "Errand").value_or(0);
        const ObjectRow* item = errand > 0 ? table().findByIndex(kGoodsType, static_cast<int>(errand)) : nullptr;
        if (walks % 3 == 2 && item != nullptr) {
            node.set("T", static_cast<std::int64_t>(item->type));
            node.set("S", static_cast<std::int64_t>(item->subtype));
            node.set("F", static_cast<std::int64_t>(item->frame));
            node.set("C", std::int64_t{1});
            putGoods(c, CafeItem{item->type, item->subtype, item->frame}, 1);
        } else if (walks % 3 == 1) {
            node.set("T", kRewardExp);
            node.set("S", std::int64_t{0});
            node.set("F", std::int64_t{0});
            node.set("C", kWalkExp);
            c.content.player.set("E", c.content.player.number("E") + kWalkExp);
        } else {
            node.set("T", kRewardGold);
            node.set("S", std::int64_t{0});
            node.set("F", std::int64_t{0});
            node.set("C", kWalkGold);
            c.content.player.set("G", c.content.player.number("G") + kWalkGold);
        }
        node.set("H", pet->number("Hp"));
    }
    c.petsChanged = true;
    c.playerChanged = true;
    return reply(kOk, now, writeElement("PlayPet", node));
}

} // namespace testserver
