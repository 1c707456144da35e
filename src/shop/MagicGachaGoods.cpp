/*
 * Turns a goods type and its numbers into an icon file name or a display name, with one switch for
 * each. Objects and costumes are looked up in shared tables, while billboards, cards and money use
 * fixed name patterns and text ids. The meaning of type, subtype and frame changes with the goods
 * type, and so does the number they count from. A good that cannot be resolved, or whose table is
 * not loaded, gives an empty string.
 */
#include "shop/MagicGachaGoods.h"

#include <array>

#include "data/AvataCosData.h"
#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kTextCurrencyA = 289;
constexpr int kTextCurrencyB = 3259;
constexpr int kTextCardPattern = 39; // "%s" NPC name, "%s" card kind name
constexpr std::array<int, 8> kBillboardNames = {13682, 13690, 13689, 13684, 13688, 13678, 13680, 13676};
constexpr std::array<int, 8> kNpcNames = {13111, 13112, 13113, 13114, 13115, 13116, 13117, 13126};
constexpr std::array<int, 4> kCardKindNames = {3261, 3262, 3263, 3264};
constexpr int kCostumePartBase = 19;
constexpr int kCostumeLooks = 1000;

// The text of entry i of a table (counted from 0); empty outside it.
template <std::size_t N>
std::string textAt(const std::array<int, N>& ids, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < N ? text(ids[static_cast<std::size_t>(i)]) : std::string();
}

std::string amountText(int id, int count)
{
    const std::string name = text(id);
    return name + " " + std::to_string(count);
}

// The looks of a part, taken in the file order of the part list, counted from 1.
std::string costumeIcon(int type)
{
    // A costume code packs part and look into one number: 3005 is part 3 + 19 = 22, look 5.
    const int part = type / kCostumeLooks + kCostumePartBase;
    const int look = type % kCostumeLooks;
    // The range is checked before the casts to 16 bits, which would otherwise wrap an oversized
    // part onto a different one. Look 0 is refused because looks count from 1.
    if (part < 0 || part > UINT16_MAX || look < 1)
        return {};
    const _PETSPRINFO* files = CLoadData::getInstance()->lookFiles(static_cast<uint16_t>(part), static_cast<uint16_t>(look));
    return files ? files->spr + "_icon.spr" : std::string();
}

} // namespace

namespace magic_goods {

std::string fnGachaObjImgFileName(int gtype, int type, int subtype, int /*frame*/)
{
    switch (gtype) {
    case MAGIC_GACHA_G_OBJECT: {
        const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
        return info ? info->getFilename(type, subtype) : std::string();
    }
    case MAGIC_GACHA_G_MONEY_1:
    case MAGIC_GACHA_G_MONEY_0: return "drop_icon.spr";
    case MAGIC_GACHA_G_BILLBOARD:
        // Pads the id to four digits: billboard 7 gives npc_billboard0007.spr.
        return engine::formatString("npc_billboard%04d.spr", type);
    case MAGIC_GACHA_G_AVATA:
        if (type == 0)
            return {};
        // Every coupon shares one icon; only subtype 0 is resolved to the costume's own sprite.
        return subtype != 0 ? std::string("haircoupon_a.spr") : costumeIcon(type);
    case MAGIC_GACHA_G_NPC_CARD:
        // NPC indexes count from 0 but the files from 1, so index 0 gives npc_card001.spr.
        return engine::formatString("npc_card%03d.spr", type + 1);
    default: return {};
    }
}

std::string fnGachaObjName(int gtype, int type, int subtype, int frame, int count)
{
    switch (gtype) {
    case MAGIC_GACHA_G_OBJECT: {
        const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* record = objects ? objects->FindObjData(type, subtype, frame) : nullptr;
        return record ? record->getName() : std::string();
    }
    case MAGIC_GACHA_G_MONEY_1: return amountText(kTextCurrencyA, count);
    case MAGIC_GACHA_G_MONEY_0: return amountText(kTextCurrencyB, count);
    // Billboard ids count from 1, unlike the NPC index and the card grade below, so id 1 reads
    // entry 0.
    case MAGIC_GACHA_G_BILLBOARD: return textAt(kBillboardNames, type - 1);
    case MAGIC_GACHA_G_AVATA: {
        // The subtype is not read: a hair coupon carries its costume's name.
        const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
        if (type == 0 || !costumes)
            return {};
        const AvataCosData* piece = costumes->getAvataCosData(type / kCostumeLooks + kCostumePartBase, type % kCostumeLooks);
        return piece ? text(piece->getItemNameIndex()) : std::string();
    }
    case MAGIC_GACHA_G_NPC_CARD: {
        const std::string npc = textAt(kNpcNames, type);
        const std::string kind = textAt(kCardKindNames, frame);
        const std::string pattern = text(kTextCardPattern);
        // The limit is the pattern plus both inserted texts and a terminator, which always
        // suffices because each "%s" is replaced. If formatting yields no value, the name is
        // empty.
        return formatChecked(pattern, pattern.size() + npc.size() + kind.size() + 1, "card name", npc.c_str(), kind.c_str())
            .value_or(std::string());
    }
    default: return {};
    }
}

} // namespace magic_goods
