// The reward flights to the HUD counters and the storage gauge.
#include <algorithm>
#include <memory>
#include <optional>

#include "data/CDelayEffectInfo.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/EffectTargets.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"

namespace {

constexpr const char* kBusIcon = "icon_bus_a.spr";
constexpr const char* kBuffCircle = "light_circle_orange_a.spr";
constexpr const char* kBuffPlus = "icon_plus_machinebuff.spr";
constexpr const char* kAcquireSpark = "acquire_eff.spr";
constexpr const char* kGainGold = "Data/Sound/gain_gold.mp3";
constexpr const char* kRareItemSound = "Data/Sound/yarro_win_SE_Sys02.mp3";

// Kind 24 is only for players from this level on.
constexpr int kKind24Level = 7;
constexpr int kMaxDropIcons = 10;
constexpr int kMaxErrandIcons = 20;
// The flights of the one-icon variants: burst and bounces (1.4 s), pause (1 s), curve (1 s).
constexpr float kFlightSeconds = 3.4f;

using effecttargets::hud;

bool isBetween(int kind, int low, int high)
{
    return kind >= low && kind <= high;
}

std::string scriptOf(const CZQBaseSprite* icon)
{
    return icon && icon->getSpriteInfo() ? icon->getSpriteInfo()->scriptName : std::string();
}

// The counters most flights share: gold, the 2-5 group, ribbons, the 9-12 group (whose control
// differs per entry point) and experience; none for any other kind.
std::optional<engine::Point> counterTarget(int kind, int controlOf9to12)
{
    if (kind == 0)
        return hud(3);
    if (isBetween(kind, 2, 5))
        return hud(6);
    if (kind == 8)
        return hud(4);
    // The caller chooses this control: 35 for the storage and errand flights and the sign for a
    // loss, 41 for the text icon.
    if (isBetween(kind, 9, 12))
        return hud(controlOf9to12);
    if (kind == 13)
        return hud(100);
    // No value, rather than a point at the origin, lets a caller go on to its own kinds.
    return std::nullopt;
}

// Targets of the HUD flights that storage-bound icons share (withErrand, TextIcon).
engine::Point ownCafeTarget(int kind, int controlOf9to12)
{
    if (std::optional<engine::Point> counter = counterTarget(kind, controlOf9to12))
        return *counter;
    if (kind == 15)
        return hud(17);
    if (kind == 16)
        return effecttargets::storageGage();
    return {};
}

// Targets of the two storage flights. The file-name form sends kind 26 nowhere special, has no
// kind 25 and sends kind 27 to (400, 380); kind 17 flies at half scale.
engine::Point storageFlightTarget(int kind, int storageKind, bool fileNameForm, float& iconScale)
{
    iconScale = 1;
    if (std::optional<engine::Point> counter = counterTarget(kind, 35))
        return *counter;
    // The gauge window is the target only for storage kinds 2 and 3, the ones the sprite form
    // opens the gauge for; others go to control 16.
    if (kind == 16 || (kind == 26 && !fileNameForm))
        return storageKind == 2 || storageKind == 3 ? effecttargets::storageGageOfWindow() : hud(16);
    switch (kind) {
    case 17: iconScale = 0.5f; return {550, 380};
    case 20: return hud(41);
    case 22: return hud(124);
    case 25: return fileNameForm ? engine::Point() : engine::Point(750, 450);
    case 27: return fileNameForm ? engine::Point(400, 380) : engine::Point();
    default: return {};
    }
}

// Shows the storage gauge of a kind with the count it had before a gain of `amount`.
void showGage(int storageKind, int countBefore, int amount, bool addAmount)
{
    HudApi::CSNGStorageGageWndLinks& gage = hudApi().CSNGStorageGageWnd;
    engine::Node* wnd = gage.getWnd();
    if (!wnd)
        return;
    if (!gage.getPreLoad())
        wnd->setVisible(false);
    // The gauge starts from the count before the gain, and addShownCount then adds the gain, so
    // initGage has to come first. With 12 stored and a gain of 5 it is set to 12 and then raised
    // by 5.
    gage.initGage(playerApi().CSNGStorageMgr.getStorageMaxCount(storageKind), countBefore);
    gage.setShow(true);
    if (wnd->getParent())
        wnd->getParent()->reorderChild(wnd, 10000);
    if (addAmount)
        gage.addShownCount(static_cast<float>(amount));
}

} // namespace

// Settles the icon count, the picture, the sound and the target first, then starts one sequence
// for each icon. Nothing waits in this method: the icons are made at once and hidden, and their
// delays spread them out, 0.2 s apart. The number sign is started last, with a delay equal to the
// length of the final icon's sequence.
void CZQEffectAction::SetEffectActionUI(engine::Point point, int kind, float unused, float delay, int amount,
                                        bool reverse)
{
    (void)unused;
    (void)reverse;
    // Up to 20 units make one icon, above that one for every full 20: 39 still gives 1, 95 gives
    // 4, and 200 or more gives 10. Kind 21 flies one icon even for an amount of zero or less.
    int icons = 0;
    if (amount <= 0)
        icons = kind == 21 ? 1 : 0;
    else if (amount <= 20)
        icons = 1;
    else
        icons = std::min(amount / 20, kMaxDropIcons);
    if (icons == 0)
        return;
    if (kind == 24 && playerApi().UserData.getLevel() < kKind24Level)
        return;
    delay = safeDelay(delay);

    const bool friendCafe = effecttargets::friendMap();
    // The kind is used as the frame, with exceptions: 21 and 28 have scripts of their own, 28 only
    // away from a friend's map, and 24 shows frame 20. The sign is built from the same pair, so it
    // matches the icons.
    std::string script = CZQEffectAction::kDropIcon;
    int frame = kind;
    const char* sound = CZQEffectAction::kGainExpSound;
    if (kind == 21) {
        script = CZQEffectAction::kStampIcon;
        frame = 0;
    } else if (kind == 24) {
        frame = 20;
    }
    if (!friendCafe && kind == 28) {
        script = CZQEffectAction::kPetCardIcon;
        frame = 0;
    }
    if (!friendCafe && kind == 18)
        sound = kGainGold;

    engine::Point target;
    if (friendCafe) {
        target = effecttargets::inFriendCafe(kind);
    } else if (kind == 0) {
        target = effecttargets::premiumShopOr(hud(3));
    } else if (isBetween(kind, 2, 5)) {
        target = hud(6);
    } else if (kind == 8) {
        target = hud(4);
    } else if (isBetween(kind, 9, 12)) {
        target = hud(41);
        // A call to the quest manager comes with these kinds, once for the whole burst and not on
        // a friend's map.
        questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(6);
    } else if (kind == 13 || kind == 19) {
        target = hud(100);
    } else if (kind == 18) {
        target = effecttargets::premiumShopOr(hud(139));
    } else if (kind == 21) {
        target = hud(16);
    } else if (kind == 24) {
        target = hud(147);
    } else if (kind == 28) {
        target = {200, 480};
    }

    float lastSequence = 0;
    for (int i = 0; i < icons; ++i) {
        const engine::Point start = startPoint(point, true);
        playEffect(sound);
        CZQBaseSprite* icon = makeIcon(nullptr, script.c_str(), frame);
        if (!icon)
            return;  // the rest of the icons and the sign would not load either
        icon->setPosition(start);
        icon->setScale(1);
        // Hidden until Show runs, since a later icon would otherwise lie still at the start during
        // its wait. The sound does not wait; it is played as each icon is made.
        icon->setVisible(false);
        if (!addToLayer(icon))
            return;
        CWellRandom* well = CWellRandom::getInstance();
        const uint32_t e = well->WELLRNG512a() % 30;
        const uint32_t f = well->WELLRNG512a() % 10;
        const uint32_t g = well->WELLRNG512a() % 5;
        const uint32_t h = well->WELLRNG512a();
        const uint32_t fifth = well->WELLRNG512a();
        const float wait = delay + 0.2f * static_cast<float>(i);
        // The fifth draw makes the first jump 0.4 or 0.5 s long. The others give dx from -15 to
        // 14, heights of 15 to 24 and 5 to 9, and one or two hops.
        const float firstJump = 0.4f + static_cast<float>(fifth & 1) / 10.0f;
        const float dx = static_cast<float>(e) - 15;
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::Show::create(),
            engine::JumpBy::create(firstJump, {dx, 0}, static_cast<float>(f) + 15, (h & 1) + 1),
            engine::JumpBy::create(0.3f, {dx, 0}, static_cast<float>(g) + 5, 1), engine::DelayTime::create(0.5f),
            curveTo(start, target, 1.0f), endAction(true)));
        // The sum mirrors the sequence above and must change with it. For the third icon with no
        // delay and a 0.5 s jump it is 0.4 + 0.5 + 0.3 + 0.5 + 1.0 = 2.7 s. Starts lie 0.2 s apart
        // and first jumps differ by at most 0.1 s, so the last icon made is also the last to land.
        lastSequence = wait + firstJump + 0.3f + 0.5f + 1.0f;
    }

    SignOptions sign;
    sign.delay = lastSequence;
    sign.driftUp = friendCafe || kind == 21;
    numberSign(script, frame, target, amount, sign);
}

// Any storage kind but 0 moves the needle, and 0 instead shifts the label left, so the two never
// come together. Kind 22 shows only the amount. The caller may still change the result before
// using it.
CZQEffectAction::SignOptions CZQEffectAction::storageSign(int kind, int storageKind, float delay)
{
    SignOptions sign;
    sign.delay = delay;
    sign.driftUp = effecttargets::friendMap();
    sign.needle = storageKind != 0;
    sign.labelLeft = storageKind == 0;
    sign.labelOnly = kind == 22;
    return sign;
}

// Flies one icon and ends with the sign, after opening the gauge if the goods go to storage. The
// gauge gets its numbers at once, while the icon is still on its way. An amount below 1 stops the
// call before any node is made.
void CZQEffectAction::SetEffectActionUI_withStorage(CZQBaseSprite* sprite, engine::Point point, int kind,
                                                    float unused1, float unused2, int amount, int storageKind,
                                                    bool buff, float scale, const char* text, int red, int green,
                                                    int blue)
{
    (void)unused1;
    (void)unused2;
    if (amount < 1)
        return;
    CZQBaseSprite* icon = makeIcon(sprite, CZQEffectAction::kDropIcon, kind);
    if (!icon)
        return;
    // Taken from the finished icon, not from the arguments, because makeIcon may have used the
    // sprite's script and frame.
    const std::string script = scriptOf(icon);
    const int frame = icon->getCurFrame();

    if ((storageKind == 2 || storageKind == 3) && !hudApi().CSNGStroageWnd.isVisible())
        showGage(storageKind, playerApi().CSNGStorageMgr.getStorageCount(storageKind), amount, kind != 26);

    float iconScale = 1;
    const engine::Point target = storageFlightTarget(kind, storageKind, false, iconScale);

    const engine::Point start = startPoint(point, true);
    playEffect(CZQEffectAction::kGainExpSound);
    icon->setPosition(start);
    // Both factors apply to the flying icon: kind 17 with a scale of 1 flies at 0.5, while its
    // sign gets only the caller's scale and shows at 1.
    icon->setScale(iconScale * scale);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    const engine::Size size = icon->getContentSize();
    if (buff) {
        if (CZQBaseSprite* circle = CZQBaseSprite::create(kBuffCircle)) {
            circle->setNotCurling(true);
            circle->setPosition(size.width / 2, size.height / 2);
            // The circle is matched to the icon's height and then enlarged by half its own size:
            // an icon of 60 and a circle of 80 give 0.75 + 0.5 = 1.25. The test keeps a height of
            // zero out of the division.
            const float h = circle->getContentSize().height;
            if (h > 0)
                circle->setScale(size.height / h + 0.5f);
            icon->addChild(circle, -1);
        }
        if (CZQBaseSprite* plus = CZQBaseSprite::create(kBuffPlus)) {
            plus->setNotCurling(true);
            plus->setPosition(size.width - 10, size.height - 10);
            icon->addChild(plus, 1);
        }
    }
    // A buffed icon starts 1 s later, and the same wait goes into the sign's delay: 1 + 3.4 = 4.4
    // s.
    const float startWait = buff ? 1.0f : 0.0f;
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(startWait), engine::Show::create(),
                                             threeBounce(true), curveTo(start, target, 1.0f), endAction(true)));

    if (kind == 25)
        return;
    if (text && *text) {
        if (engine::LabelTTF* caption = makeCaption(text, 15, 0.3f)) {
            caption->setColor({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
            caption->setPosition(size.width / 2, size.height + 3);
            icon->addChild(caption, kEffectZOrder, kEffectTag);
        }
    }

    SignOptions sign = storageSign(kind, storageKind, startWait + kFlightSeconds);
    sign.scale = scale;
    numberSign(script, frame, target, amount, sign);
}

// Works like the sprite form without buff marks, caption or scale. The amount is not tested at the
// start: with less than 1 the icon still flies and the sign comes up without its label.
void CZQEffectAction::SetEffectActionUI_withStorage_ForFileName(const char* file, int frame, engine::Point point,
                                                                int kind, float unused1, float unused2, int amount,
                                                                int storageKind)
{
    (void)unused1;
    (void)unused2;
    if (!file || !*file)
        return;
    CZQBaseSprite* icon = makeIcon(nullptr, file, frame);
    if (!icon)
        return;

    // Any storage kind above 1 opens the gauge here, where the sprite form takes 2 and 3 only.
    if (storageKind > 1 && !hudApi().CSNGStroageWnd.isVisible())
        showGage(storageKind, playerApi().CSNGStorageMgr.getStorageCount(storageKind), amount, true);

    float iconScale = 1;
    const engine::Point target = storageFlightTarget(kind, storageKind, true, iconScale);

    const engine::Point start = startPoint(point, true);
    playEffect(CZQEffectAction::kGainExpSound);
    icon->setPosition(start);
    icon->setScale(iconScale);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    icon->runAction(engine::Sequence::create(engine::Show::create(), threeBounce(true), curveTo(start, target, 1.0f),
                                             endAction(true)));

    SignOptions sign = storageSign(kind, storageKind, kFlightSeconds);
    sign.withLabel = amount >= 1;
    numberSign(file, icon->getCurFrame(), target, amount, sign);
}

// Sends up to 20 icons to one target, then a single sign with the whole amount: 50 units give 20
// icons and a "+50". As the amount is at least 1 past the first test, the loop runs at least once
// and fills in the script, frame and wait that the sign needs.
void CZQEffectAction::SetEffectActionUI_withErrand(CZQBaseSprite* sprite, engine::Point point, int kind,
                                                   float unused1, float unused2, int amount, int storageKind)
{
    (void)unused1;
    (void)unused2;
    if (amount < 1)
        return;
    const int icons = std::min(amount, kMaxErrandIcons);
    const bool friendCafe = effecttargets::friendMap();
    const engine::Point target = friendCafe ? effecttargets::inFriendCafe(kind) : ownCafeTarget(kind, 35);

    std::string script;
    int frame = kind;
    float lastWait = 0;
    for (int i = 0; i < icons; ++i) {
        // The count passed is the stored count less the amount, while the storage flights pass the
        // stored count itself. With 12 stored and an amount of 5 the gauge starts at 7 and is
        // raised by 5 to 12.
        if (storageKind > 0)
            showGage(storageKind, playerApi().CSNGStorageMgr.getStorageCount(storageKind) - amount, amount, true);
        CZQBaseSprite* icon = makeIcon(sprite, CZQEffectAction::kDropIcon, kind);
        if (!icon)
            return;
        script = scriptOf(icon);
        frame = icon->getCurFrame();
        const engine::Point start = startPoint(point, true);
        playEffect(CZQEffectAction::kGainExpSound);
        icon->setPosition(start);
        icon->setVisible(false);
        if (!addToLayer(icon))
            return;
        // Waits run from 0.2 s for the first icon to 2.1 s for the twentieth, whose sign then
        // comes after 2.1 + 3.4 = 5.5 s.
        lastWait = 0.2f + static_cast<float>(i) / 10.0f;
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(lastWait), engine::Show::create(),
                                                 threeBounce(true), curveTo(start, target, 1.0f), endAction(false)));
    }

    SignOptions sign;
    sign.delay = lastWait + kFlightSeconds;
    sign.driftUp = friendCafe;
    sign.needle = true;
    numberSign(script, frame, target, amount, sign);
}

// The kind has no part in this flight: the target is fixed, and the bus icon is used when the
// sprite names no script.
void CZQEffectAction::SetEffectActionUI_TourBusPoint(CZQBaseSprite* sprite, engine::Point point, int kind,
                                                     float unused1, float unused2, int amount)
{
    (void)kind;
    (void)unused1;
    (void)unused2;
    if (amount < 1)
        return;
    CZQBaseSprite* icon = makeIcon(sprite, kBusIcon, 0);
    if (!icon)
        return;
    const engine::Point target{550, 300};
    const engine::Point start = startPoint(point, false);
    playEffect(CZQEffectAction::kGainExpSound);
    icon->setPosition(start);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    icon->runAction(engine::Sequence::create(engine::Show::create(), threeBounce(true), curveTo(start, target, 1.0f),
                                             endAction(false)));
    SignOptions sign;
    sign.delay = kFlightSeconds;
    sign.driftUp = effecttargets::friendMap();
    sign.labelLeft = true;
    numberSign(scriptOf(icon), icon->getCurFrame(), target, amount, sign);
}

void CZQEffectAction::SetEffectActionUI_Object(CZQBaseSprite* sprite, engine::Point point, int kind, float unused1,
                                               float unused2, int amount, int type, int subtype, int frame)
{
    (void)unused1;
    (void)unused2;
    if (amount < 1)
        return;
    CZQBaseSprite* icon = makeIcon(sprite, CZQEffectAction::kDropIcon, kind);
    if (!icon)
        return;
    engine::Point target;
    if (kind == 13)
        target = hud(100);
    else if (kind == 15)
        target = hud(16);

    // A magic object's own effect rides along with the icon and shows again at the sign.
    std::string magicEffect;
    // The effect is optional: without a positive type and subtype, the shared table, a record
    // marked as having an effect and a name for it, the string stays empty and the icon flies
    // alone.
    if (type > 0 && subtype > 0 && CZQObjectData::_sm_SharedGameObjData) {
        if (ObjData* record = CZQObjectData::_sm_SharedGameObjData->FindObjData(type, subtype, frame)) {
            CZQObjectTables* tables = CZQObjectTables::getObjTables();
            if (tables->getMagicObject_IsEff(record->getIndex())) {
                if (const char* name = tables->getMagicObject_EffFileName(record->getIndex()))
                    magicEffect = name;
            }
        }
    }

    const engine::Point start = startPoint(point, false);
    playEffect(CZQEffectAction::kGainExpSound);
    icon->setPosition(start);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    if (!magicEffect.empty()) {
        if (CZQBaseSprite* effect = CZQBaseSprite::create(magicEffect.c_str())) {
            effect->setNotCurling(true);
            effect->setPosition(icon->getContentSize().width / 2, 0);
            icon->addChild(effect, 1);
            effect->StartAnimation();
        }
    }
    icon->runAction(engine::Sequence::create(engine::Show::create(), threeBounce(true), curveTo(start, target, 1.0f),
                                             endAction(false)));

    SignOptions sign;
    sign.delay = kFlightSeconds;
    sign.driftUp = effecttargets::friendMap();
    sign.labelLeft = true;
    numberSign(scriptOf(icon), icon->getCurFrame(), target, amount, sign);

    if (!magicEffect.empty()) {
        // The copy at the sign: its own node on the layer, gone after its fade.
        if (CZQBaseSprite* effect = CZQBaseSprite::create(magicEffect.c_str())) {
            effect->setNotCurling(true);
            effect->setPosition(target);
            effect->setOpacity(0);
            // Hidden, and not animating, until its turn: the frames carry their own transparency.
            effect->setVisible(false);
            if (addToLayer(effect)) {
                // Starts with the sign at 3.4 s and fades for 2 s, so it goes at 5.4 s, together
                // with the sign. The animation runs as a separate action because a repeating one
                // never ends and would keep the sequence from reaching EndEffect; the removal with
                // cleanup stops it.
                effect->runAction(engine::Sequence::create(
                    engine::DelayTime::create(kFlightSeconds), engine::Show::create(),
                    // Not StartAnimation: it stops every action of the sprite, this sequence too.
                    engine::CallFunc::create([effect] {
                        AnimateEx* animation = effect->getAnimation();
                        if (!animation)
                            return;
                        if (effect->getSpriteInfo()->repeat)
                            effect->runAction(engine::RepeatForever::create(animation));
                        else
                            effect->runAction(animation);
                    }),
                    engine::FadeIn::create(0),
                    engine::FadeOut::create(2.0f), endAction(false)));
            }
        }
    }
}

// Flies a single item into the storage gauge. The gauge gets its numbers at the start, but it is
// shown only just before the curve, by DelayStorageGageWnd_Show, which also adds the one item.
// showGage would show it at once, ahead of the icon's own appearance.
void CZQEffectAction::SetEffectActionUI_RareItem(ObjData* item, engine::Point point)
{
    if (!item)
        return;
    const int storageKind = item->getInven();
    HudApi::CSNGStorageGageWndLinks& gage = hudApi().CSNGStorageGageWnd;
    engine::Point target;
    if (engine::Node* wnd = gage.getWnd()) {
        if (!gage.getPreLoad())
            wnd->setVisible(false);
        gage.initGage(playerApi().CSNGStorageMgr.getStorageMaxCount(storageKind),
                      playerApi().CSNGStorageMgr.getStorageCount(storageKind));
        target = effecttargets::windowCentre(wnd);
    }
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    const std::string file = categories ? categories->getFilename(item->getType(), item->getSubtype()) : std::string();
    if (file.empty())
        return;
    CZQBaseSprite* icon = makeIcon(nullptr, file.c_str(), item->getSpriteframe());
    if (!icon)
        return;
    icon->setPosition(point);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;

    // The action owns the record: it goes with the action whether or not its turn came.
    auto info = std::make_shared<CDelayEffectInfo>();
    info->setSoundName(kRareItemSound);
    info->setSprName(kAcquireSpark);
    info->setPos(point);
    auto* subEffect = engine::CallFuncN::create(
        [this, info](engine::Node* sender) { DelaySubEffect(sender, info.get()); });

    // The steps last 1 s of waiting, 1.4 s of bounces without the pause, 1 s of growing to 1.3
    // times the size and 1 s of curve, 4.4 s in all, which is the sign's delay below. Sound and
    // spark come right after Show, at 1 s; the gauge opens at 3.4 s.
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::Show::create(), subEffect, threeBounce(false),
        engine::ScaleBy::create(1.0f, 1.3f),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQEffectAction::DelayStorageGageWnd_Show)),
        curveTo(point, target, 1.0f), endAction(false)));

    SignOptions sign;
    sign.delay = 4.4f;
    sign.driftUp = effecttargets::friendMap();
    sign.needle = true;
    numberSign(file, icon->getCurFrame(), target, 1, sign);
}

// Flies the stamp with no sound and no number sign. The curve's control points lie 150 above the
// start, so the icon arcs upward, and the spark at the start plays at once.
void CZQEffectAction::SetEffectActionUI_Stamp(engine::Point point, float unused1, float unused2)
{
    (void)unused1;
    (void)unused2;
    CZQBaseSprite* icon = makeIcon(nullptr, CZQEffectAction::kStampIcon, 0);
    if (!icon)
        return;
    const engine::Point start = startPoint(point, false);
    icon->setPosition(start);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    icon->runAction(engine::Sequence::create(engine::Show::create(), threeBounce(true),
                                             curveTo(start, hud(7), 1.0f, true), endAction(true)));
    SetSparkEffect(start, kAcquireSpark);
}

// Shows the amount and the text on the icon itself while it flies, and repeats the amount in the
// sign at the target. The flight has one long jump instead of three bounces.
void CZQEffectAction::SetEffect_TextIcon_Ani(CZQBaseSprite* sprite, engine::Point point, int kind, float unused,
                                             float delay, const char* text, int amount, int red, int green, int blue)
{
    (void)unused;
    if (amount < 1)
        return;
    CZQBaseSprite* icon = makeIcon(sprite, CZQEffectAction::kDropIcon, kind);
    if (!icon)
        return;
    const bool friendCafe = effecttargets::friendMap();
    const engine::Point target = friendCafe ? effecttargets::inFriendCafe(kind) : ownCafeTarget(kind, 41);

    const engine::Point start = startPoint(point, true);
    playEffect(CZQEffectAction::kGainExpSound);
    icon->setPosition(start);
    icon->setVisible(false);
    if (!addToLayer(icon))
        return;
    CWellRandom* well = CWellRandom::getInstance();
    const float dx = static_cast<float>(well->WELLRNG512a() % 50) - 25;
    const float height = static_cast<float>(well->WELLRNG512a() % 30) + 30;
    (void)well->WELLRNG512a();
    // The delay is cleaned before the sum, so an infinite or NaN value cannot hold the icon back
    // forever. With a delay of 0.5 the icon shows after 2.0 + 0.7 = 2.7 s.
    const float wait = safeDelay(delay) + 0.2f;
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::DelayTime::create(wait),
                                             engine::Show::create(), engine::JumpBy::create(1.0f, {dx, 0}, height, 1),
                                             curveTo(start, target, 1.5f), endAction(false)));
    SetEffectNum({}, kind, 0, 0, icon, amount);
    if (text && *text) {
        if (engine::LabelTTF* caption = makeCaption(text, 15, 0.3f)) {
            caption->setColor({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
            caption->setPosition(80, 63);
            icon->addChild(caption, kEffectZOrder, kEffectTag);
        }
    }

    SignOptions sign;
    sign.delay = 2.0f + 2.0f + wait + 1.0f + 1.5f;
    sign.driftUp = friendCafe;
    numberSign(scriptOf(icon), icon->getCurFrame(), target, amount, sign);
}

// Shows a loss without any flight: the sign comes 1.5 s after the call, sinks by 50 and fades. The
// minus comes from the amount itself, so -5 shows as "-5". A kind without a shared counter puts
// the sign at the default point.
void CZQEffectAction::SetEffect_Number_Down_Action(engine::Point point, int kind, float unused, int amount)
{
    (void)point;
    (void)unused;
    if (amount >= 0)
        return;
    const engine::Point target = counterTarget(kind, 35).value_or(engine::Point());
    playEffect(CZQEffectAction::kGainExpSound);
    SignOptions sign;
    sign.delay = 1.5f;
    numberSign(CZQEffectAction::kDropIcon, kind, target, amount, sign);
}
