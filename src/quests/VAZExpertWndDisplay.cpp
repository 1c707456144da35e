// What the expert panel, its rows and the reward popup show of an entry: its icon and name by
// kind, the names and colours of ratings, and the reward of a rating.
#include "quests/VAZExpertWnd.h"

#include <cstdio>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "player/PlayerServices.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// Language texts.
constexpr int kTextLocked = 720;
// A base number to which the rating is added: rating 2 of a machine is text 431 + 2 = 433.
constexpr int kTextObjectRatings = 431;  // 431-435: ratings 0-4 of machines and buildings
// Used the same way for NPCs and pets: rating 2 is text 500.
constexpr int kTextFriendRatings = 498;  // 498-502: ratings 0-4 of NPCs and pets
constexpr int kTextBeyondTop = 599;      // the name after the top rating
constexpr int kTextRewardSpecial = 620;  // reward kind 3
constexpr int kTextRewardStepPopup = 504;   // reward kind 4, "%d": the rating reached
constexpr int kTextRewardStepWindow = 579;
constexpr std::size_t kTextBuffer = 256;
// The question mark over a locked subject covers three quarters of its icon.
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr float kQuestionScale = 0.75f;
constexpr const char* kNpcStrip = "petmatching_npc.spr";
constexpr const char* kDropIcons = "drop_icon.spr";
constexpr int kCurrencyFrame = 8;
// Goods are type 9; an item row names one by its goods index.
constexpr int kGoodsType = 9;

struct Colour {
    uint8_t r, g, b;
};
// Indexed by rating, so it needs one colour for each rating from 0 to kMeisterTopRating.
constexpr Colour kRatingColours[] = {{255, 255, 255}, {255, 155, 35}, {0, 255, 0}, {40, 245, 255}, {255, 55, 255}};

void setName(CZQLabelTTFWnd* label, const std::string& name)
{
    if (label)
        label->setString(name.c_str());
}

void show(CZQBaseSpriteWnd* w, bool on)
{
    if (w)
        w->setVisible(on);
}

// A group is found by object type alone, with secondType as the type; an item is found among the
// goods, with thirdType as the subtype. Null when the object table is not loaded.
const ObjData* objectOf(const MeisterInfo& entry)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    if (!objects)
        return nullptr;
    return entry.isGroup() ? objects->FindObjData_OnlyType(entry.secondType) : objects->FindObjData(kGoodsType, int{entry.thirdType});
}

// Gives an empty name while the object info table is not loaded.
std::string spriteOf(const ObjData& object)
{
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    return info ? info->getFilename(object.getType(), object.getSubtype()) : std::string();
}

void blind(CZQBaseSpriteWnd* icon, bool locked)
{
    if (icon)
        icon->fnBlindImg(locked ? kQuestionMark : "", -1, kQuestionScale);
}

} // namespace

// --- names and colours -----------------------------------------------------------------------

std::string VAZExpertWnd::fnRatingText(const MeisterInfo* entry, int offset) const
{
    if (!entry)
        return "-";
    const int n = fnRatingNumber(entry) + offset;
    // Tested before the range check, which would turn this value into "-". At rating 4 an offset
    // of 1 gives text 599, an offset of 2 gives "-".
    if (n == kMeisterTopRating + 1)
        return text(kTextBeyondTop);
    if (n < 0 || n > kMeisterTopRating)
        return "-";
    if (entry->firstType == kMachine || entry->firstType == kOutside)
        return text(kTextObjectRatings + n);
    if (entry->firstType == kNpc || entry->firstType == kPet)
        return text(kTextFriendRatings + n);
    return "-";
}

void VAZExpertWnd::fnExpertTextColor(CZQLabelTTFWnd* label, int rating)
{
    if (!label)
        return;
    // Puts the layout's own colour back first, so a rating outside the table shows that colour and
    // not the one left by an earlier entry.
    if (const stWndInfo* info = label->getWindInfo())
        label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    if (rating < 0 || rating > kMeisterTopRating)
        return;
    const Colour c = kRatingColours[rating];
    label->setLableColor(c.r, c.g, c.b, false);
}

bool VAZExpertWnd::fnRewardSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* count,
                                   CZQLabelTTFWnd* textLabel, int offset, bool forPopup) const
{
    // Everything is hidden first and each reward kind shows only what it uses, so every return of
    // false leaves all three controls hidden, whatever an earlier entry displayed.
    show(icon, false);
    show(count, false);
    show(textLabel, false);
    if (!entry)
        return false;
    // The step is the index of the reward column. Offset 0 gives the reward for the next claim:
    // rating 2 reads reward[2]. At rating 4 the step is 4, past the four columns, and nothing is
    // shown.
    const int step = fnRatingNumber(entry) + offset;
    if (step < 0 || step >= static_cast<int>(entry->reward.size()))
        return false;
    const MeisterRewardInfo* reward = fnFindRewardData(entry->reward[static_cast<std::size_t>(step)]);
    if (!reward)
        return false;
    char amount[32];
    // Used by kinds 1 and 2 only; kinds 3 and 4 show a text without an amount.
    std::snprintf(amount, sizeof amount, "x %d", int{reward->rewardcount});
    switch (reward->Kind) {
    case 1: {
        // Kind 1 is an object named by type, subtype and frame. If the object table does not know
        // it, the controls stay hidden.
        const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* object = objects ? objects->FindObjData(reward->Type, reward->Subtype, reward->Frame) : nullptr;
        if (!object)
            return false;
        if (icon)
            icon->setWndImage(spriteOf(*object).c_str(), object->getSpriteframe(), true);
        setName(count, amount);
        show(icon, true);
        show(count, true);
        return true;
    }
    case 2:
        if (icon)
            icon->setWndImage(kDropIcons, kCurrencyFrame, true);
        setName(count, amount);
        show(icon, true);
        show(count, true);
        return true;
    case 3:
        setName(textLabel, text(kTextRewardSpecial));
        show(textLabel, true);
        return true;
    case 4: {
        const int id = forPopup ? kTextRewardStepPopup : kTextRewardStepWindow;
        // Reward column 0 is earned on reaching rating 1, hence step + 1. When formatting yields
        // no value the label is shown empty and the method still returns true.
        setName(textLabel, formatChecked(text(id), kTextBuffer, "expert reward text", step + 1).value_or(std::string()));
        show(textLabel, true);
        return true;
    }
    default: return false;
    }
}

// --- icons and names by kind -----------------------------------------------------------------

bool VAZExpertWnd::isNpcLocked(int npc)
{
    const CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    // Without the avatar window every NPC counts as locked.
    return !avatar || avatar->fnBillBoardMountCheck(npc) != 0;
}

bool VAZExpertWnd::isObjectMissing(const MeisterInfo* group)
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    // With no map shown every object counts as missing. The group must not be null; subjectName
    // checks that before calling.
    return !map || map->getObjectCount(group->secondType, 0, -1) <= 0;
}

std::string VAZExpertWnd::groupIconFile(int objectType)
{
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::string file = info ? info->getFilename(objectType, 1) : std::string();
    // Turns "oven.spr" into "oven_icon.spr". A name that already contains "_icon", or has no
    // ".spr", is returned unchanged, as is the empty name of a missing info table.
    const std::size_t dot = file.rfind(".spr");
    if (dot != std::string::npos && file.find("_icon") == std::string::npos)
        file.replace(dot, 4, "_icon.spr");
    return file;
}

// For machines and buildings the lock here depends on whether the shown cafe has such an object,
// while fnObjSetting compares the player's level with the object's. The two can differ for the
// same group.
std::string VAZExpertWnd::subjectName(const MeisterInfo* group) const
{
    if (!group)
        return {};
    switch (group->firstType) {
    case kMachine:
    case kOutside: {
        if (isObjectMissing(group))
            return text(kTextLocked);
        const ObjData* object = objectOf(*group);
        return object ? object->getName() : std::string();
    }
    case kNpc: {
        if (isNpcLocked(group->secondType))
            return text(kTextLocked);
        const CZQGuestMgr* guests = CZQGuestMgr::shared();
        return guests ? guests->getGuestName_At_GuestIndex(group->secondType) : std::string();
    }
    case kPet: {
        const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        const PetData* kind = pets ? pets->getPetData_SubSpecies(group->secondType) : nullptr;
        return kind ? kind->getName() : std::string();
    }
    default: return {};
    }
}

void VAZExpertWnd::fnObjSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const
{
    const ObjData* object = entry ? objectOf(*entry) : nullptr;
    // An unknown object leaves icon and name as they were, so a reused control keeps its previous
    // content.
    if (!object)
        return;
    if (icon)
        icon->setWndImage(spriteOf(*object).c_str(), object->getSpriteframe(), true);
    // Locked means the player's level is below the object's required level; an equal level unlocks
    // it.
    const bool locked = playersvc::playerLevel() < object->getReqLevel();
    blind(icon, locked);
    setName(name, locked ? text(kTextLocked) : object->getName());
}

void VAZExpertWnd::fnNPCSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const
{
    if (!entry)
        return;
    const int npc = entry->secondType;
    // Frames count from 0 and NPC indices from 1: NPC 3 is frame 2. Index 0 is held at frame 0 so
    // the subtraction cannot wrap as unsigned.
    if (icon)
        icon->setWndImage(kNpcStrip, static_cast<unsigned>(npc > 0 ? npc - 1 : 0), true);
    const bool locked = isNpcLocked(npc);
    // Called for locked and unlocked NPCs alike, so the mark follows the entry now shown.
    blind(icon, locked);
    const CZQGuestMgr* guests = CZQGuestMgr::shared();
    setName(name, locked ? text(kTextLocked) : guests ? guests->getGuestName_At_GuestIndex(npc) : std::string());
}

void VAZExpertWnd::fnPetSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const
{
    if (!entry)
        return;
    char face[32];
    // The species is padded to four digits: 12 gives "petface0012.spr".
    std::snprintf(face, sizeof face, "petface%04d.spr", int{entry->secondType});
    if (icon) {
        icon->setWndImage(face, 0, true);
        // Pets have no locked state here, so the question mark is always switched off.
        blind(icon, false);
    }
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* kind = pets ? pets->getPetData_SubSpecies(entry->secondType) : nullptr;
    setName(name, kind ? kind->getName() : std::string());
}
