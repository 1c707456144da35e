// Reward kinds: what icon, name and fly-out effect a (kind, value, subtype, frame) reward has.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "player/ZQBuffData.h"
#include "outside/OutsideApi.h"
#include "shop/ShopApi.h"
#include "player/ZQBuffDataSupport.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"

using namespace buffdata;

namespace {

constexpr const char* kPackageIcon = "package_icon_a.spr";
constexpr const char* kMileageIcon = "icon_mileage_a.spr";
constexpr const char* kLabIcon = "icon_couponb.spr";
constexpr const char* kNpcCardPicture = "npc_card009.spr";
// The one object of reward kind 7.
constexpr int kFixedType = 9, kFixedSubtype = 39, kFixedFrame = 0;
// The magic gacha objects of kinds 300 to 399.
constexpr int kMagicType = 71, kMagicSubtype = 1;
// Objects of this type keep their own size in a window.
constexpr int kUnsortedObjectType = 78;
// Costume categories start at this part key of the pet sprite data.
constexpr int kCostumePartBase = 19;
// The mystery store's goods type of NPC cards and the frame of a card face.
constexpr int kNpcCardGoodsType = 5;
// Kind 12 shows and flies a card with this fixed frame; the group kinds 101 to 132 take their
// frame from the kind number instead.
constexpr int kNpcCardFrame = 3;
// Effects of the storage fly.
constexpr int kItemFlyEffect = 16;
constexpr int kCardFlyEffect = 22;
// Pet card and NPC card flies start here, whatever start point the caller passes to
// fnEffectActionUI.
const engine::Point kScreenCentre{400, 240};

// NPC name texts, NPC 1 to 8.
constexpr std::array<int, 8> kNpcNames = {13682, 13690, 13689, 13684, 13688, 13678, 13680, 13676};

// NPC numbers count from 1, so 3 reads entry 2 of the table, text 13689. A number outside 1 to 8
// gives an empty name, which also keeps the array index in range.
std::string npcName(int n)
{
    return n >= 1 && n <= 8 ? text(kNpcNames[static_cast<std::size_t>(n - 1)]) : std::string();
}

// Gives null while the object table is not set up, just as for a failed lookup, so callers test
// one pointer for both cases.
ObjData* findObject(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

// An empty result stands for "no picture" all the way through: iconOf passes it on, itemFly starts
// nothing and the window setters leave or hide the window.
std::string categoryFile(int type, int subtype)
{
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    return info ? info->getFilename(type, subtype) : std::string();
}

// The icon script of a category file: "x.spr" becomes "x_icon.spr" unless it is one already.
std::string iconOf(const std::string& file)
{
    // The "_icon" test makes a second call on the same name harmless: "x_icon.spr" stays as it is
    // instead of becoming "x_icon_icon.spr".
    if (file.empty() || file.find("_icon") != std::string::npos)
        return file;
    const std::size_t at = file.find(".spr");
    return at == std::string::npos ? file : file.substr(0, at) + "_icon.spr";
}

// The range 101 to 132 holds 32 kinds, that is 4 groups of 8 variants; rewardImage splits the
// offset from 101 by 8.
bool isNpcCardGroup(int kind)
{
    return kind >= PACKAGE_COMPONENTS_NPC_CARD_GROUP_FIRST && kind <= PACKAGE_COMPONENTS_NPC_CARD_GROUP_LAST;
}
// The eight kinds 201 to 208 match the eight NPC names, so kind - 200 is a valid number for
// npcName.
bool isBillboard(int kind)
{
    return kind >= PACKAGE_COMPONENTS_NPC_BILLBOARD_FIRST && kind <= PACKAGE_COMPONENTS_NPC_BILLBOARD_LAST;
}
bool isMagicGacha(int kind)
{
    return kind >= PACKAGE_COMPONENTS_MAGIC_GACHA_FIRST && kind <= PACKAGE_COMPONENTS_MAGIC_GACHA_LAST;
}

// The index counts from 0. Callers with a card number from 1 must subtract 1 first, while the
// group number of kinds 101 to 132 is passed as it is.
std::string magicShopIcon(int index)
{
    return shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(kNpcCardGoodsType, index, 0, 0);
}

// The look sprite of a costume: part key category + 19, item-th look from 1.
std::string costumeIcon(int value)
{
    // The value packs two numbers: 2005 is category 2, item 5, which means the fifth look stored
    // under part key 2 + 19 = 21.
    const int category = value / 1000;
    const int item = value % 1000;
    // Item 0 names no look. A negative value ends here too, because its remainder is zero or
    // negative.
    if (item < 1)
        return {};
    const auto& looks = CLoadData::getInstance()->m_mmLookSpr;
    auto range = looks.equal_range(static_cast<uint16_t>(category + kCostumePartBase));
    auto it = range.first;
    // Looks of one part share a key, so the item number is a position among them and the order of
    // the entries matters. The walk starts at look 1 and stops at the end of the range, so an item
    // beyond the last look yields an empty name rather than an entry of the next part.
    for (int i = 1; i < item && it != range.second; ++i)
        ++it;
    if (it == range.second || it->second.spr.empty())
        return {};
    std::string name = it->second.spr;
    // The extension is cut off before the suffix is added. Unlike iconOf, a name without ".spr"
    // still gets "_icon.spr" here.
    const std::size_t at = name.rfind(".spr");
    if (at != std::string::npos)
        name.erase(at);
    return name + "_icon.spr";
}

void coinFly(engine::Point from, int frame, int count)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI(from, frame, 0.3f, 0.3f, count, false);
}

// Flies a picture of the reward towards a storage. The storageKind comes from the object's
// getInven, or is 0 for cards and for objects that are not found.
void itemFly(const std::string& file, int frame, engine::Point from, int effect, int count, int storageKind, float scale)
{
    if (file.empty())
        return;
    // The effect copies the sprite's script and frame; the sprite itself goes with the pool.
    CZQBaseSprite* sprite = CZQBaseSprite::create(file.c_str());
    if (!sprite)
        return;
    // A negative frame is raised to 0 first; cast directly to unsigned it would become a huge
    // frame number.
    sprite->ChangeFrame(static_cast<unsigned>(std::max(frame, 0)));
    CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(sprite, from, effect, 0.3f, 0.3f, count, storageKind,
                                                                  false, scale, nullptr, 71, 200, 62);
}

} // namespace

// The central table from reward to picture, shared by the window, sprite, slot and fly-out
// methods. An empty file means the reward has no picture. The third field, forSprite, tells
// setWndImgGtype_for_sprite whether it may build a sprite from the file. The frame can be negative
// here, so users clamp it to 0 before they cast it.
ZQBuffData::RewardImage ZQBuffData::rewardImage(int kind, int value, int subtype, int frame, int gachaSize) const
{
    switch (kind) {
    case PACKAGE_COMPONENTS_OBJECT: {
        std::string file = categoryFile(value, subtype);
        // Objects of type 9 are drawn from the category file itself; the other types use its
        // "_icon" script.
        return {value == 9 ? file : iconOf(file), frame, true};
    }
    case PACKAGE_COMPONENTS_DROP_8:
        return {CZQEffectAction::kDropIcon, 8, true};
    case PACKAGE_COMPONENTS_DROP_0:
        return {CZQEffectAction::kDropIcon, 0, true};
    case PACKAGE_COMPONENTS_STAMP:
        return {CZQEffectAction::kStampIcon, 0, true};
    case PACKAGE_COMPONENTS_DROP_18:
        return {CZQEffectAction::kDropIcon, 18, true};
    case PACKAGE_COMPONENTS_DROP_19:
        return {CZQEffectAction::kDropIcon, 19, true};
    case PACKAGE_COMPONENTS_EVENT_GACHA: {
        const tagEVENTGACHALIST* g = findGacha(value);
        // Without the test for an empty sprite name, the suffix alone would form a non-empty file
        // name such as "_icon.spr", and callers would take it for a picture.
        if (!g || g->sprite.empty())
            return {};
        const char* suffix = gachaSize == 2 ? "_big.spr" : gachaSize == 1 ? "_icon.spr" : ".spr";
        return {g->sprite + suffix, 0, true};
    }
    case PACKAGE_COMPONENTS_FIXED_OBJECT:
        return {categoryFile(kFixedType, kFixedSubtype), 0, true};
    case PACKAGE_COMPONENTS_PET_CARD:
        return {CZQEffectAction::kPetCardIcon, 0, true};
    case PACKAGE_COMPONENTS_MILEAGE:
        return {kMileageIcon, 0, true};
    case PACKAGE_COMPONENTS_PET: {
        CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        PetData* pet = pets ? pets->getPetData(value) : nullptr;
        return pet ? RewardImage{pet->getPetImage_FileName(), pet->getFrameNumber(), true} : RewardImage{};
    }
    case PACKAGE_COMPONENTS_LAB_ITEM:
        return {kLabIcon, value, true};
    case PACKAGE_COMPONENTS_NPC_CARD:
        // The false flag keeps this picture out of setWndImgGtype_for_sprite, which then returns
        // an empty name and a null sprite; windows still show it.
        return {magicShopIcon(value - 1), kNpcCardFrame, false};
    case PACKAGE_COMPONENTS_NPC_CARD_PICTURE:
        return {kNpcCardPicture, 0, false};
    default:
        break;
    }
    if (isNpcCardGroup(kind)) {
        // The offset carries both numbers: kind 118 gives n = 17, so group 17 / 8 = 2 and frame 17
        // % 8 = 1.
        const int n = kind - PACKAGE_COMPONENTS_NPC_CARD_GROUP_FIRST;
        return {magicShopIcon(n / 8), n % 8, false};
    }
    if (isBillboard(kind)) {
        char name[32];
        // Kind 203 gives "npc_billboard0003.spr". Billboard frames are passed counting from 1, so
        // frame 1 becomes sprite frame 0, and a frame of 0 gives -1, which the users clamp back to
        // 0.
        std::snprintf(name, sizeof name, "npc_billboard%04d.spr", kind - 200);
        return {name, frame - 1, true};
    }
    if (isMagicGacha(kind)) {
        // The object with frame 0 stands for the whole category: if it is missing, no kind from
        // 300 to 399 has a picture here. Otherwise the kind selects the frame, so 305 shows frame
        // 5.
        if (!findObject(kMagicType, kMagicSubtype, 0))
            return {};
        return {categoryFile(kMagicType, kMagicSubtype), kind - PACKAGE_COMPONENTS_MAGIC_GACHA_FIRST, true};
    }
    if (kind == PACKAGE_COMPONENTS_AVATAR_COSTUME)
        return {costumeIcon(value), 0, true};
    return {};
}

// Returns the file name even when there is no window or the image could not be set, so a caller
// may pass a null window just to ask for the name. A non-empty result is no proof that the picture
// is showing.
std::string ZQBuffData::setWndImgGtype(CZQImageWnd* wnd, int kind, int value, int subtype, int frame, bool fit,
                                       int gachaSize, tagPACKAGEINFO* unused)
{
    (void)unused;
    const RewardImage image = rewardImage(kind, value, subtype, frame, gachaSize);
    if (!wnd || image.file.empty())
        return image.file;
    // Kinds 8 to 12, the card pictures and the billboards are always set with the fit flag. The
    // placing step below still looks at the caller's own fit, so the two decisions stay separate.
    const bool alwaysFit = (kind >= PACKAGE_COMPONENTS_PET_CARD && kind <= PACKAGE_COMPONENTS_NPC_CARD) ||
                           kind == PACKAGE_COMPONENTS_NPC_CARD_PICTURE || isNpcCardGroup(kind) || isBillboard(kind);
    if (!wnd->setWndImage(image.file.c_str(), static_cast<unsigned>(std::max(image.frame, 0)), fit || alwaysFit))
        return image.file;
    bool place;
    if (kind == PACKAGE_COMPONENTS_PET_CARD || kind == PACKAGE_COMPONENTS_MILEAGE) {
        place = true;
    } else if (fit) {
        // With fit requested, the image is sorted into the window except for objects of type 78,
        // pets and laboratory items.
        place = !(kind == PACKAGE_COMPONENTS_OBJECT && value == kUnsortedObjectType) && kind != PACKAGE_COMPONENTS_PET &&
                kind != PACKAGE_COMPONENTS_LAB_ITEM;
    } else {
        // Only an image larger than its window is brought into it.
        const CZQBaseSprite* s = wnd->getWndSprite();
        const engine::Size ss = s ? s->getContentSize() : engine::Size();
        const engine::Size ws = wnd->getContentSize();
        place = ss.width > ws.width || ss.height > ws.height;
    }
    if (place)
        wnd->fnImgSort(0);
    return image.file;
}

// With a null place this only reports the file name, even for pictures not meant for sprites.
// Otherwise *place is set to null first and filled only once a sprite exists, so the caller must
// test it: a non-empty name can come with a null sprite.
std::string ZQBuffData::setWndImgGtype_for_sprite(CZQBaseSprite** place, int kind, int value, int subtype, int frame,
                                                  int gachaSize)
{
    RewardImage image = rewardImage(kind, value, subtype, frame, gachaSize);
    if (!place)
        return image.file;
    if (!image.forSprite)
        image.file.clear();
    *place = nullptr;
    if (image.file.empty())
        return image.file;
    CZQBaseSprite* sprite = CZQBaseSprite::create(image.file.c_str());
    if (!sprite)
        return image.file;
    sprite->ChangeFrame(static_cast<unsigned>(std::max(image.frame, 0)));
    *place = sprite;
    return image.file;
}

// An empty string means the reward has no name or its data was not found. The logName switch
// affects objects only; the other kinds give the same text either way.
std::string ZQBuffData::setWndLBGtype(int kind, int value, int subtype, int frame, bool logName) const
{
    switch (kind) {
    case PACKAGE_COMPONENTS_OBJECT: {
        const ObjData* item = findObject(value, subtype, frame);
        return item ? (logName ? item->getLogName() : item->getName()) : std::string();
    }
    case PACKAGE_COMPONENTS_DROP_8:
        return text(289);
    case PACKAGE_COMPONENTS_DROP_0:
        return text(3259);
    case PACKAGE_COMPONENTS_DROP_18:
        return text(6862);
    case PACKAGE_COMPONENTS_EVENT_GACHA: {
        const tagEVENTGACHALIST* g = findGacha(value);
        return g ? text(g->nameIndex) : std::string();
    }
    case PACKAGE_COMPONENTS_FIXED_OBJECT: {
        const ObjData* item = findObject(kFixedType, kFixedSubtype, kFixedFrame);
        return item ? item->getName() : std::string();
    }
    case PACKAGE_COMPONENTS_PET_CARD:
        return text(1020);
    case PACKAGE_COMPONENTS_MILEAGE:
        return text(9956);
    case PACKAGE_COMPONENTS_PET: {
        CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        const PetData* pet = pets ? pets->getPetData(value) : nullptr;
        return pet ? pet->getName() : std::string();
    }
    case PACKAGE_COMPONENTS_LAB_ITEM: {
        const int name = outsideApi().CZQLaboratoryData.fnGetLabName(value);
        return name > 0 ? text(name) : std::string();
    }
    case PACKAGE_COMPONENTS_NPC_CARD:
        return npcName(value);
    default:
        break;
    }
    // Here the kind itself names the NPC, 201 being NPC 1. In a package slot the cell's value
    // names it instead, see slotName.
    if (isBillboard(kind))
        return npcName(kind - 200);
    if (isMagicGacha(kind)) {
        const ObjData* item = findObject(kMagicType, kMagicSubtype, kind - PACKAGE_COMPONENTS_MAGIC_GACHA_FIRST);
        return item ? item->getName() : std::string();
    }
    if (kind >= PACKAGE_COMPONENTS_AVATAR_COSTUME) {
        CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
        // Splits the value as costumeIcon does: 2005 asks for part 21, item 5. Both must use the
        // same base, or the name and the icon would belong to different costumes.
        const AvataCosData* c =
            costumes ? costumes->getAvataCosData(value / 1000 + kCostumePartBase, value % 1000) : nullptr;
        return c ? text(c->getItemNameIndex()) : std::string();
    }
    return {};
}

// Each window comes as a pointer to a pointer, and a null at either level skips that window. A
// null cell leaves all of them untouched.
void ZQBuffData::fnSettingImgAndName(const tagPACKAGECELL* cell, CZQImageWnd** icon, CZQLabelTTFWnd** name,
                                     bool withCount, CZQLabelTTFWnd** count)
{
    if (!cell)
        return;
    const int kind = cell->kind;
    CZQImageWnd* iconWnd = icon ? *icon : nullptr;
    CZQLabelTTFWnd* nameWnd = name ? *name : nullptr;
    CZQLabelTTFWnd* countWnd = count ? *count : nullptr;

    // The slot's picture where it differs from the reward icon.
    RewardImage image;
    switch (kind) {
    case PACKAGE_COMPONENTS_OBJECT:
        image = {categoryFile(cell->value, cell->subtype), cell->frame, true};
        break;
    case PACKAGE_COMPONENTS_DROP_8:
        image = {kPackageIcon, 0, true};
        break;
    case PACKAGE_COMPONENTS_DROP_0:
        image = {kPackageIcon, 1, true};
        break;
    case PACKAGE_COMPONENTS_STAMP:
    case PACKAGE_COMPONENTS_DROP_19:
        // The image stays empty for these two kinds, so the icon window is hidden below; slotName
        // gives them no title either.
        break;
    case PACKAGE_COMPONENTS_EVENT_GACHA: {
        const tagEVENTGACHALIST* g = findGacha(cell->value);
        if (g)
            image = {g->sprite, 0, true};
        break;
    }
    default:
        if (isBillboard(kind)) {
            char face[32];
            // The face number comes from the cell's value, not from the kind as in rewardImage:
            // value 3 gives "npc_billboard_face003.spr". The slot's title uses the same value, so
            // face and name agree.
            std::snprintf(face, sizeof face, "npc_billboard_face%03d.spr", cell->value);
            image = {face, cell->frame - 1, true};
        } else if (isMagicGacha(kind)) {
            const int f = kind - PACKAGE_COMPONENTS_MAGIC_GACHA_FIRST;
            // Looks up the object of this exact frame, while rewardImage only asks for frame 0. A
            // kind without its own object therefore gets no slot picture.
            if (const ObjData* item = findObject(kMagicType, kMagicSubtype, f))
                image = {categoryFile(item->getType(), item->getSubtype()), f, true};
        } else {
            image = rewardImage(kind, cell->value, cell->subtype, cell->frame, 0);
        }
    }
    if (iconWnd) {
        // The window is asked to load only when there is a file name, and its answer decides the
        // visibility. A window used again for a reward without a picture is hidden instead of
        // keeping the previous one.
        const bool shown = !image.file.empty() &&
                           iconWnd->setWndImage(image.file.c_str(), static_cast<unsigned>(std::max(image.frame, 0)), true);
        iconWnd->setVisible(shown);
        if (shown)
            iconWnd->fnImgSort(isMagicGacha(kind) && withCount ? 0.16f : 0.0f);
    }

    const std::string title = slotName(kind, cell->value, cell->subtype, cell->frame);
    // Without a name label the method ends here, so a count label passed alone is not written.
    if (!nameWnd)
        return;
    // NPC cards and card groups show just the number in the name label, whatever withCount says,
    // and leave the count label alone.
    const bool countOnly = kind == PACKAGE_COMPONENTS_NPC_CARD || isNpcCardGroup(kind);
    if (countOnly) {
        nameWnd->setInt(cell->count);
        return;
    }
    if (withCount) {
        // The count as the label writes numbers, then the name above it.
        nameWnd->setInt(cell->count);
        const std::string number = nameWnd->getString();
        nameWnd->setString((title + "\n" + number).c_str());
        return;
    }
    nameWnd->setString(title.c_str());
    // The separate count label is written only on this path, when the count is not already part of
    // the name label.
    if (countWnd)
        countWnd->setString(std::to_string(cell->count).c_str());
}

std::string ZQBuffData::slotName(int kind, int value, int subtype, int frame) const
{
    if (isBillboard(kind))
        return npcName(value);
    if (kind == PACKAGE_COMPONENTS_NPC_CARD_PICTURE || kind == PACKAGE_COMPONENTS_STAMP ||
        kind == PACKAGE_COMPONENTS_DROP_19)
        return {};
    return setWndLBGtype(kind, value, subtype, frame, false);
}

// Starts the fly-out for a reward that was received. Kinds without a case, such as pets, event
// gachas, billboards and costumes, have no effect and return silently.
void ZQBuffData::fnEffectActionUI(int kind, int value, int subtype, int frame, int count, engine::Point from)
{
    switch (kind) {
    case PACKAGE_COMPONENTS_OBJECT: {
        const ObjData* item = findObject(value, subtype, frame);
        // Objects of types 74, 75 and 76 fly at a fifth of their size; the others keep full size.
        const float scale = value == 74 || value == 75 || value == 76 ? 0.2f : 1.0f;
        itemFly(rewardImage(kind, value, subtype, frame, 0).file, frame, from, kItemFlyEffect, count,
                item ? item->getInven() : 0, scale);
        return;
    }
    case PACKAGE_COMPONENTS_DROP_8:
        coinFly(from, 8, count);
        return;
    case PACKAGE_COMPONENTS_DROP_0:
        coinFly(from, 0, count);
        return;
    case PACKAGE_COMPONENTS_STAMP:
        coinFly(from, 21, count);
        return;
    case PACKAGE_COMPONENTS_DROP_18:
        coinFly(from, 18, count);
        return;
    case PACKAGE_COMPONENTS_DROP_19:
        coinFly(from, 19, count);
        return;
    case PACKAGE_COMPONENTS_FIXED_OBJECT: {
        const ObjData* item = findObject(kFixedType, kFixedSubtype, kFixedFrame);
        itemFly(iconOf(categoryFile(kFixedType, kFixedSubtype)), frame, from, kItemFlyEffect, count,
                item ? item->getInven() : 0, 1.0f);
        return;
    }
    case PACKAGE_COMPONENTS_PET_CARD:
        coinFly(kScreenCentre, 28, count);
        return;
    case PACKAGE_COMPONENTS_NPC_CARD:
        itemFly(magicShopIcon(value - 1), kNpcCardFrame, kScreenCentre, kCardFlyEffect, count, 0, 1.0f);
        return;
    default:
        return;
    }
}
