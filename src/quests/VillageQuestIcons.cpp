/*
 * Chooses the sprite sheet and frame for a sub-quest's or reward's picture and hands them to the
 * control through show(). Fixed kinds name a sheet directly, some build a file name from a number,
 * and object kinds go through objectIcon(), which needs both an object record and a category file
 * and reports a gap in a message box. Pet looks take their file from CLoadData and fail without a
 * message. The shared object tables may be null, which counts as a missing record or file. A
 * failed lookup returns before show(), so the control keeps the picture it had.
 */
#include "quests/VillageQuestIcons.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/CLoadData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "player/PlayerServices.h"
#include "quests/CSNGVillageQuestData.h"
#include "ui/CZQBaseSpriteWnd.h"

namespace village_icons {

namespace {

constexpr int kMissingTitle = 12043;
constexpr const char* kDrop = "drop_icon.spr";
constexpr int kExperienceFrame = 13;
// Goods keep their own picture; every other object has an icon form of its sprite.
constexpr int kGoodsType = 9;
constexpr const char* kKoreanNoRecord = "Type%d subType%d Frame%d 에 해당하는 \nObjectData.xml에 데이타가 없습니다.  ";
constexpr const char* kPlainNoRecord = "Type%d subType%d Frame%d \nObjectData.xml no data  ";
// The sub-quest rows have their own wording, without the space the reward popup's has.
constexpr const char* kSubQuestNoRecord = "Type%d subType%d Frame%d \nObjectData.xmlno data  ";
// A pet-look reward names its part as type / 1000 above this base.
constexpr int kPetLookPartBase = 19;
constexpr const char* kNoCategory = "Type%d subType%d ObjectInfo no data  ";

// A null icon is skipped here, so callers need no check of their own. A negative frame becomes 0
// before the cast, which would otherwise turn -1 into a huge unsigned frame number.
void show(CZQBaseSpriteWnd* icon, const std::string& file, int frame)
{
    if (icon)
        icon->setWndImage(file.c_str(), static_cast<unsigned>(frame < 0 ? 0 : frame), true);
}

// A stem, a number (zero-padded to `width` digits) and ".spr".
std::string numbered(const char* stem, int n, int width = 0)
{
    std::string digits = std::to_string(n);
    // Pads short numbers only: 7 at width 4 gives 0007, while 12345 stays whole. Negative numbers
    // are left out, because the zeros would land in front of the minus sign.
    if (n >= 0 && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return std::string(stem) + digits + ".spr";
}

// The category message names no frame.
void missing(const char* pattern, int type, int subtype, int frame)
{
    // Compares the pointers, not the texts, so a caller must pass kNoCategory itself. That pattern
    // has two number places; the others have three and also need the frame.
    const bool named = pattern == kNoCategory;
    const std::optional<std::string> body = named ? formatChecked(pattern, 256, "village icon message", type, subtype)
                                                  : formatChecked(pattern, 256, "village icon message", type, subtype, frame);
    playersvc::messageBox(text(kMissingTitle), body.value_or(std::string()));
}

// The icon sprite of an object kind: its category file, turned into the "_icon" form.
std::string objectIconFile(int type, int subtype)
{
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::string file = categories ? categories->getFilename(type, subtype) : std::string();
    // An empty name goes back as the sign that there is no category file. A name that already
    // holds _icon is kept, so the suffix is not added twice.
    if (file.empty() || type == kGoodsType || file.find("_icon") != std::string::npos)
        return file;
    // Only the last .spr is replaced: chair.spr becomes chair_icon.spr. A name without .spr comes
    // back unchanged.
    if (const std::size_t dot = file.rfind(".spr"); dot != std::string::npos)
        file.replace(dot, 4, "_icon.spr");
    return file;
}

// The record is checked before the category file, and the first gap decides the message, so one
// call opens at most one box. True means a picture was found, even for a null icon.
bool objectIcon(CZQBaseSpriteWnd* icon, int type, int subtype, int frame, const char* noRecord, const char* noCategory)
{
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    if (!objects || !objects->FindObjData(type, subtype, frame)) {
        missing(noRecord, type, subtype, frame);
        return false;
    }
    const std::string file = objectIconFile(type, subtype);
    if (file.empty()) {
        missing(noCategory, type, subtype, frame);
        return false;
    }
    show(icon, file, frame);
    return true;
}

bool subObjectIcon(CZQBaseSpriteWnd* icon, int type, int subtype, int frame)
{
    return objectIcon(icon, type, subtype, frame, kSubQuestNoRecord, kNoCategory);
}

// The icon of look `look` (from 1) of a part; false (icon unchanged) when the part lacks the look
// or the look has no sprite.
bool lookIcon(CZQBaseSpriteWnd* icon, int part, int look, int frame)
{
    // Checked before the numbers are narrowed to 16 bits: 65537 would otherwise wrap to 1 and find
    // another part or look.
    if (part < 0 || part > UINT16_MAX || look < 1 || look > UINT16_MAX)
        return false;
    const _PETSPRINFO* files = CLoadData::getInstance()->lookFiles(static_cast<uint16_t>(part), static_cast<uint16_t>(look));
    if (!files || files->spr.empty())
        return false;
    // The stored name is a stem without an extension, so the whole ending is added here.
    show(icon, files->spr + "_icon.spr", frame);
    return true;
}

} // namespace

void setExperienceIcon(CZQBaseSpriteWnd* icon) { show(icon, kDrop, kExperienceFrame); }

// Kind selects the case, and the other fields change meaning with it: Type and SubType are an
// object's key in the default case, Type is a number in a file name for the quest_npc and petface
// kinds, and the two are part and look for kinds 80 and 81.
void setSubQuestIcon(CZQBaseSpriteWnd* icon, const VQuestData& sub)
{
    const int t = sub.Type;
    const int s = sub.SubType;
    const int f = sub.Frame;
    switch (sub.Kind) {
    case 2: case 3: case 73: case 91: case 94: show(icon, "icon_truck.spr", 0); return;
    case 4: case 96: subObjectIcon(icon, 20, 1, 0); return;
    case 7: case 8: show(icon, "errand_bubble.spr", 0); return;
    case 9: case 29: case 30: case 31: case 32: case 54: case 55: case 56: show(icon, numbered("quest_npc", t), 0); return;
    case 10: case 11: show(icon, "bill_kind_a.spr", 0); return;
    case 12: case 68: case 72: show(icon, "slot_m.spr", 0); return;
    case 13: show(icon, "icon_order_match.spr", 0); return;
    case 14: show(icon, "icon_pet_status.spr", 0); return;
    case 15: case 78: show(icon, "icon_pet_special.spr", 0); return;
    case 16: case 92: show(icon, "icon_pet_status.spr", 1); return;
    case 17: show(icon, "icon_pet_status.spr", 5); return;
    case 18: show(icon, "icon_pet_status.spr", 6); return;
    case 19: show(icon, "icon_pet_status.spr", 7); return;
    case 22: case 57: case 58: case 59: case 60: case 61: case 62: case 63: case 64: case 65: case 66: case 67:
    case 77: case 93: case 97:
        // Padded to four digits, so Type 12 gives petface0012.spr; the quest_npc names above take
        // the number bare, as in quest_npc12.spr.
        show(icon, numbered("petface", t, 4), 0);
        return;
    case 23: subObjectIcon(icon, 2, 17, 0); return;
    case 24: show(icon, "petsalong_complete_icon.spr", 0); return;
    case 27: case 28: subObjectIcon(icon, 5, 1, 0); return;
    case 33: subObjectIcon(icon, 42, 9, 0); return;
    case 34: case 35: subObjectIcon(icon, 42, 8, 0); return;
    case 36: case 37: case 84: show(icon, "FriendBtn.spr", 0); return;
    case 38: show(icon, "help_btn_purple.spr", 0); return;
    case 39: show(icon, "icon_stamp_a.spr", 0); return;
    case 40: show(icon, "garden_icon_reward.spr", 2); return;
    case 41: show(icon, kDrop, 19); return;
    case 42: case 43: show(icon, "avata_skill_icon.spr", 0); return;
    case 44: subObjectIcon(icon, 9, 35, 0); return;
    case 46: case 47: subObjectIcon(icon, 56, 1, 0); return;
    case 48: subObjectIcon(icon, 9, 27, 0); return;
    case 49: case 50: case 116: show(icon, "main_card_btn.spr", 0); return;
    case 52: subObjectIcon(icon, 42, 10, 0); return;
    case 69: subObjectIcon(icon, 52, 1, 0); return;
    case 70: subObjectIcon(icon, 42, 12, 0); return;
    case 71: show(icon, kDrop, 0); return;
    case 75: subObjectIcon(icon, 44, 1, 0); return;
    case 76: subObjectIcon(icon, 51, 1, 0); return;
    case 79: subObjectIcon(icon, 7, 1, 0); return;
    // A look that is not found leaves the icon alone without a message, unlike the object cases.
    case 80: case 81: lookIcon(icon, t, s, 0); return;
    case 82: show(icon, "icon_clover_a.spr", 0); return;
    case 83: case 110: show(icon, "magiccafe_complete_icon.spr", 0); return;
    case 85: show(icon, "slot_m.spr", 1); return;
    case 86: show(icon, kDrop, 18); return;
    case 87: show(icon, "icon_order_a.spr", 0); return;
    case 88: show(icon, "btn_minus_machine_b.spr", 0); return;
    case 89: show(icon, "icon_crownplus_a.spr", 0); return;
    case 98: case 99: show(icon, "icon_pet_status.spr", 2); return;
    case 100: {
        const bool locked = t == 42 || t == 56 || t == 62 || t == 67 || t == 68 || t == 69 || t == 79;
        show(icon, locked ? "icon_building_lock.spr" : "delivery_box22.spr", 0);
        return;
    }
    case 101: case 102: case 103: case 107: show(icon, "title_back.spr", 3); return;
    case 104: case 105: show(icon, "icon_bus_a.spr", 0); return;
    case 106: case 108: show(icon, "landmark_baloon_heart.spr", 0); return;
    case 109: show(icon, "icon_friendorder_a.spr", 0); return;
    case 111: show(icon, kDrop, 1); return;
    case 113: case 114: show(icon, "pethotel_complete_icon.spr", 0); return;
    case 115: show(icon, "icon_petcollect_a.spr", 0); return;
    // Listed so that they do not reach the default case, which could look up their Type and
    // SubType as an object and open a message box.
    case 20: case 21: case 25: case 53: return;
    default:
        // Kinds below 118 without a case of their own, such as 1, 5 or 45, name their object
        // directly.
        if (sub.Kind >= 118)
            return;
        // A zero in either key means no object is named; skipping it avoids a missing-record box
        // for that row.
        if (t != 0 && s != 0)
            subObjectIcon(icon, t, s, f);
        return;
    }
}

bool setRewardIcon(CZQBaseSpriteWnd* icon, const VQuestReward& reward, MissingRecordText missingText)
{
    const int kind = reward.kind;
    // An empty reward ends here, before objectIcon() would report a missing record for it.
    if (kind == 0 && reward.type == 0)
        return false;
    switch (kind) {
    case 0: {
        const char* noRecord = missingText == MissingRecordText::Korean ? kKoreanNoRecord : kPlainNoRecord;
        // The category message is the Korean three-number text for both callers; missingText
        // affects the missing-record case alone.
        return objectIcon(icon, reward.type, reward.subtype, reward.frame, noRecord, kKoreanNoRecord);
    }
    case 1: show(icon, kDrop, 8); return true;
    case 2: show(icon, kDrop, 0); return true;
    case 3: show(icon, "icon_stamp_a.spr", 0); return true;
    case 4: show(icon, kDrop, 18); return true;
    case 5: show(icon, kDrop, 19); return true;
    default: break;
    }
    if (kind >= 201 && kind <= 208) {
        // Kind 203 gives npc_billboard0003.spr. Reward frames count from 1 here, so frame 1 shows
        // picture 0; frame 0 becomes -1, which show() raises to 0.
        show(icon, numbered("npc_billboard", kind - 200, 4), reward.frame - 1);
        return true;
    }
    if (kind >= 300 && kind <= 399) {
        CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        // The whole range shares object 71/1 and uses its file without the _icon form; the kind
        // carries the frame, so 305 shows frame 5. A gap returns false without a message.
        if (!objects || !objects->FindObjData(71, 1, 0))
            return false;
        CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
        const std::string file = categories ? categories->getFilename(71, 1) : std::string();
        if (file.empty())
            return false;
        show(icon, file, kind - 300);
        return true;
    }
    // The type packs part and look: 3012 splits into 3 and 12, giving part 22 and look 12. A
    // multiple of 1000 gives look 0, which lookIcon() refuses.
    if (kind == 400)
        return lookIcon(icon, reward.type / 1000 + kPetLookPartBase, reward.type % 1000, reward.frame);
    return false;
}

} // namespace village_icons
