#pragma once
// The icon file and the display name of a good named by a goods type with (type, subtype, frame)
// and a count, the same answer wherever a reward, a gacha box or a shop row asks. Unknown goods
// name nothing.
#include <string>

// The goods of the mystery store's answers.
enum MAGIC_GACHA_G_TYPE : int {
    MAGIC_GACHA_G_NONE = -1,      // nothing to acquire
    MAGIC_GACHA_G_OBJECT = 0,     // (type, subtype, frame)
    MAGIC_GACHA_G_MONEY_1 = 1,    // shown as money kind 1
    MAGIC_GACHA_G_MONEY_0 = 2,    // shown as money kind 0
    MAGIC_GACHA_G_BILLBOARD = 3,  // (billboard id, level)
    MAGIC_GACHA_G_AVATA = 4,      // subtype 0: a dress of code type; else an avatar coupon
    MAGIC_GACHA_G_NPC_CARD = 5,   // (NPC index, grade)
};

namespace magic_goods {

// The sprite file of the good's icon; the caller picks the frame (frame is not read).
std::string fnGachaObjImgFileName(int gtype, int type, int subtype, int frame);
std::string fnGachaObjName(int gtype, int type, int subtype, int frame, int count);

} // namespace magic_goods
