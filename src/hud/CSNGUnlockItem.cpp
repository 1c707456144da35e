/*
 * Fills one row of the level-up popup's list and answers a press on its icon. setItemWnd asks the
 * shared popup which page is showing: on the unlock page it copies an UnlockInfo into the icon and
 * name and starts the sprite, on any other page it shows a reward and bounces the icon. The row
 * keeps no pointer to its entry, so EventPro fetches it again from the popup by the row's current
 * index.
 */
#include "hud/CSNGUnlockItem.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kTypeGoods = 9;
constexpr float kBounceScale = 1.1f;
constexpr float kBounceSeconds = 0.15f;
constexpr float kBouncePause = 1.0f;
// The caption the detail popup of an unlocked item is opened with.
constexpr const char* kDetailCaption = "아이템 설명";

} // namespace

CZQBaseSpriteWnd* CSNGUnlockItem::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

std::string CSNGUnlockItem::iconOf(const std::string& file)
{
    if (file.find("_icon") != std::string::npos)
        return file;
    // A name without ".spr" is kept whole, because find then gives npos and substr takes
    // everything: "chair.spr" and "chair" both become "chair_icon.spr".
    return file.substr(0, file.find(".spr")) + "_icon.spr";
}

void CSNGUnlockItem::setItemWnd(int index)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    CSNGCongratulationWnd_LevelUp* popup = CSNGCongratulationWnd_LevelUp::shared();
    if (!icon || !popup)
        return;
    // The unlock page returns early, so its rows never bounce; the reward page below shares only
    // the icon and the labels with it.
    if (popup->getPageNum() == CSNGCongratulationWnd_LevelUp::kPageUnlock) {
        UnlockInfo* entry = popup->getUnlockInfoAtIndex(index);
        if (!entry)
            return;
        CZQScrollItemWnd::setItemWnd(index);
        setUnlockItem(entry);
        StartAniItem();
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    if (const RewardInfo* reward = popup->geLevelUpRewardInfoAtIndex(index)) {
        const int type = reward->type;
        // Types 1 to 99 are looked up in the object table by type, subtype and frame; gems and
        // gold have codes of their own and come from the currency sprite.
        if (type >= 1 && type <= 99) {
            const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
            const ObjData* row = table ? table->FindObjData(type, reward->subtype, reward->frame) : nullptr;
            if (row && files) {
                icon->setWndImage(files->getFilename(row->getType(), row->getSubtype()).c_str(), row->getSpriteframe(), true);
                icon->setVisible(true);
                setLabel(kName, row->getName());
            }
        } else if (type == CSNGCongratulationWnd_LevelUp::kRewardGems) {
            icon->setWndImage(kCurrencySprite, kFrameGems, true);
            icon->setVisible(true);
            setLabel(kName, kTextGems);
        } else if (type == CSNGCongratulationWnd_LevelUp::kRewardGold) {
            icon->setWndImage(kCurrencySprite, kFrameGold, true);
            icon->setVisible(true);
            setLabel(kName, kTextGold);
        }
        // Tests the type again instead of sitting in the branches above, so the amount does not
        // depend on whether a table row was found.
        if (type >= 1 && type <= CSNGCongratulationWnd_LevelUp::kRewardGold)
            setLabel(kCount, engine::formatString("x%d", reward->amount));
    }
    bounce(index);
}

void CSNGUnlockItem::bounce(int index)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    const stWndInfo* layout = icon ? icon->getWindInfo() : nullptr;
    if (!layout)
        return;
    const engine::Size size = icon->getContentSize();
    // A bounce still running from an earlier fill would otherwise scale the icon together with the
    // new one.
    icon->stopAllActions();
    icon->setAnchorPoint({0.5f, 0.5f});
    // With the anchor at the centre the icon grows evenly to all sides, and the half-size shift
    // keeps it where the layout put its top left corner: (100, 200) with a 40 by 20 picture gives
    // (120, 190). Starting from the layout, not from the current position, keeps repeated fills
    // from drifting.
    icon->setPosition(layout->PosX + size.width / 2, layout->PosY - size.height / 2);
    using namespace engine;
    // Row 3 waits 0.6 s, then swells and shrinks in 0.3 s, rests 1 s and does it once more, ending
    // after 2.2 s at scale 1.
    icon->runAction(Sequence::create(DelayTime::create(static_cast<float>(index) * kBounceStagger),
                                     ScaleTo::create(kBounceSeconds, kBounceScale), ScaleTo::create(kBounceSeconds, 1.0f),
                                     DelayTime::create(kBouncePause), ScaleTo::create(kBounceSeconds, kBounceScale),
                                     ScaleTo::create(kBounceSeconds, 1.0f)));
}

void CSNGUnlockItem::setUnlockItem(UnlockInfo* entry)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    if (!entry || !icon)
        return;
    // Goods use their sprite name as it stands; other types are switched to the "_icon" sprite.
    if (entry->getItemType() == kTypeGoods)
        icon->setWndImage(entry->getItemFileName().c_str(), static_cast<unsigned>(entry->getItemFrame()), false);
    else
        icon->setWndImage(iconOf(entry->getItemFileName()).c_str(), static_cast<unsigned>(entry->getItemFrame()), true);
    m_animation = entry->getAnimation();
    // StartAniItem reads this flag, so setUnlockItem has to run before it.
    m_changeImage = entry->getChangImg();
    setLabel(kName, entry->getItemName());
    // A row that showed a reward before would otherwise keep its "x%d".
    setLabel(kCount, std::string());
}

void CSNGUnlockItem::StartAniItem()
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    if (icon && icon->getWndSprite() && m_changeImage)
        icon->getWndSprite()->StartAnimation();
}

int CSNGUnlockItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_BEGAN || event.index != kIcon)
        return 1;
    CSNGCongratulationWnd_LevelUp* popup = CSNGCongratulationWnd_LevelUp::shared();
    UnlockInfo* entry = popup ? popup->getUnlockInfoAtIndex(getCurrentIndex()) : nullptr;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // The entry carries only type, subtype and frame, while the detail popup wants the table row.
    // Without popup, entry, table or row the press does nothing.
    ObjData* row = entry && table ? table->FindObjData(entry->getItemType(), entry->getItemSubType(), entry->getItemFrame())
                                  : nullptr;
    if (row)
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(row, event.point, true, kDetailCaption);
    return 1;
}
