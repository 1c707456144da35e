// The result popup's sections: what each kind of good shows. Nothing here changes the player's
// records; the popup applies the good once, when it is dismissed.
#include <algorithm>
#include <string>

#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The exchange item's effect plays over the object's icon, above everything in it.
constexpr int kObjEffectZ = 10001;
// Costume types start after the avatar's body parts.
constexpr int kCostumePartBase = 19;
constexpr std::size_t kTextCapacity = 512;

// The picture file depends on goods type, type and subtype alone, as the last argument is fixed at
// 0. Callers choose the frame inside that file separately, through setIcon.
std::string iconFile(int goodsType, int type, int subtype)
{
    return shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(goodsType, type, subtype, 0);
}

std::string goodsName(int goodsType, int type, int subtype, int frame, int count)
{
    return shopApi().CSNGNewMagicShopWnd.fnGachaObjName(goodsType, type, subtype, frame, count);
}

std::string countText(int count) { return "X " + std::to_string(count); }

} // namespace

void VAZNewMagicShopResultWnd::setIcon(int index, const std::string& file, unsigned frame)
{
    // A file name that comes out empty leaves the icon as it was.
    CZQBaseSpriteWnd* icon = WndAtIndex(index);
    if (!icon || file.empty())
        return;
    icon->setWndImage(file.c_str(), frame, false);
}

// Switches the frame of the picture the control already holds, without loading a file. A missing
// control, a control without a sprite or a frame out of range leaves the icon as it was: with 3
// frames, 0 to 2 are accepted and 3 is refused because 3 <= 3.
void VAZNewMagicShopResultWnd::setIconFrame(int index, int frame)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(index);
    CZQBaseSprite* sprite = icon ? icon->getWndSprite() : nullptr;
    // The negative test has to come before the cast, since -1 cast to size_t becomes a huge
    // number.
    if (!sprite || frame < 0 || sprite->getBaseFrames().size() <= static_cast<std::size_t>(frame))
        return;
    sprite->ChangeFrame(static_cast<unsigned>(frame));
}

std::string VAZNewMagicShopResultWnd::kindLine(int nameText)
{
    // The pattern comes from the language table: checked before printf sees it.
    const std::string name = text(nameText);
    // A pattern that fails the check yields no value, and the line then falls back to the bare
    // name, so the label still says what the good is.
    return formatChecked(text(kTextKindPattern), kTextCapacity, "result kind", name.c_str()).value_or(name);
}

// Can be called with no effect present. The effect hangs on the object icon, which objects and
// billboards share, so both sections call this before they draw their own good.
void VAZNewMagicShopResultWnd::removeObjEffect()
{
    if (m_objEffect)
        m_objEffect->removeFromParentAndCleanup(true);
    m_objEffect = nullptr;
}

// Fills the object section in two stages. The icon and the effect come from the shop's file names
// and need no table record; the score, name and explanation follow only when findObject knows the
// object.
void VAZNewMagicShopResultWnd::fnShowObj(int type, int subtype, int frame, int count)
{
    sectionPanels();
    setShown(kObjHeader, true);
    removeObjEffect();
    // The clamp keeps a negative frame from wrapping to a huge unsigned value; such a frame shows
    // frame 0.
    setIcon(kObjIcon, iconFile(MAGIC_GACHA_G_OBJECT, type, subtype), static_cast<unsigned>(std::max(frame, 0)));
    const std::string effect = shopApi().CSNGNewMagicShopWnd.fnExchangeItemEffectFileName(type, subtype, frame);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kObjIcon); icon && !effect.empty())
        if (CZQBaseSprite* sprite = CZQBaseSprite::create(effect.c_str())) {
            // A child is placed in its parent's own coordinates, so half the icon's size is its
            // centre: an 80 by 60 icon puts the effect at (40, 30).
            const engine::Size size = icon->getContentSize();
            sprite->setPosition(engine::Point(size.width / 2, size.height / 2));
            sprite->StartAnimation();
            icon->addChild(sprite, kObjEffectZ);
            // Kept so that removeObjEffect can take this sprite off the icon when the next object
            // or billboard is shown.
            m_objEffect = engine::RefPtr<CZQBaseSprite>(sprite);
        }
    const ObjData* item = findObject(type, subtype, frame);
    // An object the table does not hold leaves the labels as they were.
    if (!item)
        return;
    // A score of 0 hides both the mark and the number. They are set on each call because the
    // controls are reused and may still be hidden or shown from the good before.
    const int score = item->getQScore();
    setShown(kScoreMark, score != 0);
    setShown(kScore, score != 0);
    if (score != 0)
        setLabel(kScore, std::to_string(score));
    setLabel(kObjName, goodsName(MAGIC_GACHA_G_OBJECT, type, subtype, frame, count));
    const tagMAGICCAFEOBJBUFF* buff =
        CZQMagicCafeBuffData::getShareGameMagicShopBuff()->fnGetMagicCafeBuffData(type, subtype, frame);
    // The buff names its target by type, subtype and frame, and the target is looked up in the
    // same object table. Without a buff, or with a target the table lacks, the object's own
    // explanation is shown instead.
    const ObjData* target = buff ? findObject(buff->nTargetType, buff->nTargetSubType, buff->nTargetFrame) : nullptr;
    if (buff && target) {
        setLabel(kObjExplain, target->getName() + " " + text(kTextBuffTarget) + " : " +
                                  CZQMagicCafeBuffData::getShareGameMagicShopBuff()->fnGetBuffInfoTargetText(buff) +
                                  "\n" + text(kTextBuffLine));
    } else {
        setLabel(kObjExplain, item->getExplain());
    }
}

void VAZNewMagicShopResultWnd::fnShowMoney(int kind, int amount)
{
    static constexpr int kNames[] = {kTextMoney0, kTextMoney1, kTextMoney2};
    sectionPanels();
    setShown(kMoneyHeader, true);
    setIconFrame(kMoneyIcon, kind);
    // kNames holds three texts, so the range test guards the array. Any other kind leaves the name
    // label untouched, while the amount below is still written.
    if (kind >= 0 && kind <= 2)
        setLabel(kMoneyName, kindLine(kNames[kind]));
    setLabel(kMoneyAmount, std::to_string(amount));
}

void VAZNewMagicShopResultWnd::fnShowBillBoard(int id, int level, int count)
{
    (void)count;
    sectionPanels();
    setShown(kObjHeader, true);
    removeObjEffect();
    // The level serves twice here: it is the subtype that selects the file and, clamped at 0, the
    // frame within it.
    setIcon(kObjIcon, iconFile(MAGIC_GACHA_G_BILLBOARD, id, level), static_cast<unsigned>(std::max(level, 0)));
    // Billboards have no score of their own, and the object section may still show the one of an
    // earlier object.
    setShown(kScoreMark, false);
    setShown(kScore, false);
    setLabel(kObjName, goodsName(MAGIC_GACHA_G_BILLBOARD, id, level, 0, count));
    const std::string buff = CSNGStandPopBuffMgr::getInstance()->fnBillBoardBuffText(id, level);
    setLabel(kObjExplain, buff + "\n\n" + text(kTextBillboardLine));
}

// Draws the coupon from two pictures: the family, asked for with subtype 0, and the kind, asked
// for with the real subtype. It also overwrites the kept frame and count, so getFrame and getCount
// return these values afterwards and not the ones passed in.
void VAZNewMagicShopResultWnd::fnShowCoupon(int type, int subtype, int count)
{
    (void)count;
    sectionPanels();
    setShown(kCouponHeader, true);
    setIcon(kCouponIcon, iconFile(MAGIC_GACHA_G_AVATA, type, 0), 0);
    // Subtypes count from 1 and frames from 0: subtype 3 gives frame 2. Subtype 0 gives -1, which
    // the clamps below turn into frame 0.
    const int kindFrame = subtype - 1;
    setIcon(kCouponKindIcon, iconFile(MAGIC_GACHA_G_AVATA, type, subtype), static_cast<unsigned>(std::max(kindFrame, 0)));
    // One coupon a result, whatever the count.
    m_frame = std::max(kindFrame, 0);
    m_count = 1;
}

void VAZNewMagicShopResultWnd::fnShowAvataDress(int code, int count)
{
    sectionPanels();
    setShown(kPetHeader, true);
    setIcon(kPetIcon, iconFile(MAGIC_GACHA_G_AVATA, code, 0), 0);
    setLabel(kPetName, goodsName(MAGIC_GACHA_G_AVATA, code, 0, 0, count));
    CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
    // The code packs the part and the item as part * 1000 + item: 5012 asks for part 5 + 19 = 24,
    // item 12. An item of 0, as in 5000, is not looked up.
    const AvataCosData* costume =
        costumes && code % 1000 > 0 ? costumes->getAvataCosData(code / 1000 + kCostumePartBase, code % 1000) : nullptr;
    // Without a costume record the label is emptied, so the explanation of an earlier pet or dress
    // does not stay.
    setLabel(kPetExplain, costume ? text(costume->getItemExplainIndex()) : std::string());
    setLabel(kPetLine, kTextDressLine);
}

void VAZNewMagicShopResultWnd::fnShowNPCCard(int index, int grade, int count)
{
    sectionPanels();
    setShown(kCardHeader, true);
    // The file is asked for with subtype 0, so it is the same for each grade of a card; the grade
    // only picks the frame.
    setIcon(kCardIcon, iconFile(MAGIC_GACHA_G_NPC_CARD, index, 0), static_cast<unsigned>(std::max(grade, 0)));
    setLabel(kCardCount, countText(count));
    setLabel(kCardName, goodsName(MAGIC_GACHA_G_NPC_CARD, index, grade, 0, count));
}

// Borrows the NPC card's section, but takes the picture and the name from the package reward
// tables of ZQBuffData instead of the shop's helpers.
void VAZNewMagicShopResultWnd::fnShowPetCoupon(int count)
{
    sectionPanels();
    setShown(kCardHeader, true);
    ZQBuffData* rewards = ZQBuffData::getShareGameBuffData();
    rewards->setWndImgGtype(dynamic_cast<CZQImageWnd*>(WndAtIndex(kCardIcon)), PACKAGE_COMPONENTS_PET_CARD, 0, 0, 0,
                            false, 0);
    setLabel(kCardName, rewards->setWndLBGtype(PACKAGE_COMPONENTS_PET_CARD, 0, 0, 0, false));
    setLabel(kCardCount, countText(count));
}
