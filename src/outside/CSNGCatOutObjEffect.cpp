// The overlays of an outside object: one main overlay (sprite A), the favour balloon (sprite B),
// the cafe sign's label, and the short-lived tagged effects of construction, completion and the
// friend's portrait.
#include "outside/CSNGCatOutObj.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQOutLine.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "guests/CZQAvataPhoto.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "social/SocialApi.h"

namespace {

constexpr const char* kLabelFont = "Data/Font/NotoSans-Bold.ttf";
constexpr const char* kChineseLanguage = "Language_zh";
constexpr const char* kPortraitBack = "Data/images/aUI/avata_bg.png";
constexpr const char* kGreen = "eff_favor_green.spr";
constexpr const char* kYellow = "eff_favor_yellow.spr";
constexpr const char* kRed = "eff_favor_red.spr";
constexpr const char* kPurple = "eff_favor_purple.spr";
constexpr int kFavorOutside = 1;
constexpr int kNpcCafe = 1;
constexpr int kSignText = 9079;
// The sign's label is shrunk to fit 175 by 80 but not enlarged to fill it. The skew of 29 changes
// sign on a mirrored object.
constexpr float kSignWidth = 175;
constexpr float kSignHeight = 80;
constexpr float kSignSkew = 29;
constexpr float kPortraitScale = 0.6976744f;

// floor(n / d) for d > 0, also for negative n.
int64_t floorDiv(int64_t n, int64_t d)
{
    const int64_t q = n / d;
    // Division in C++ cuts toward zero, so a negative quotient with a remainder needs one less:
    // floorDiv(-7, 5) has q = -1 and remainder -2 and gives -2, while floorDiv(-10, 5) divides
    // evenly and stays at -2.
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
// floor(0.6 max) and floor(0.2 max), exact for every integer.
int64_t high(int64_t max) { return floorDiv(6 * max, 10); }
// A max of 47 gives high = 282 / 10 = 28 and low = 9. Whole numbers keep the balloon limits free
// of the rounding that a float factor of 0.6 would bring.
int64_t low(int64_t max) { return floorDiv(max, 5); }

CSNGUser* user() { return appApi().CZQGameLayer.getUser(); }

CSNGFriendMgr* friends()
{
    CSNGUser* u = user();
    // Null while there is no user, so callers test the manager before using it.
    return u ? u->getFriendMgr() : nullptr;
}

// The record of the friend whose cafe is shown; null without one.
FriendInfo* shownFriend()
{
    // The cast turns both a missing friend and a node of another type into null, so one test
    // covers the two cases.
    auto* node = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return node ? node->getFriendInfo() : nullptr;
}

int friendTitle(int cafeId)
{
    const CSNGFriendMgr* mgr = friends();
    // Without a manager the answer is 0, which callers treat as no title: they draw a title image
    // from 1 upwards.
    return mgr ? mgr->getFriendTitle_At_CafeId(cafeId) : 0;
}

// A label in the game's font for the language, its digits Persian outside Chinese.
engine::LabelTTF* gameLabel(const std::string& text, float size, const engine::Size* box)
{
    std::string shown = text;
    std::string font;
    // Chinese text keeps its digits and names no font file. For other languages the digits are
    // changed before the label is made, so its measured size belongs to the final text.
    if (appApi().CZQGameLayer.getLanguage() != kChineseLanguage) {
        shown = appApi().CZQGameLayer.fnPersianNumberChange(shown);
        font = kLabelFont;
    }
    // A box fixes the label's area and centres the text both ways, as the 160 by 30 name on the
    // profile balloon needs. The sign passes null and scales the label afterwards from its
    // measured size.
    if (box)
        return engine::LabelTTF::create(shown, font, size, *box, engine::TextHAlignment::Center,
                                        engine::TextVAlignment::Center);
    return engine::LabelTTF::create(shown, font, size);
}

// A script sprite, or null when it does not load (the slot then stays empty).
CZQBaseSprite* loaded(const char* script) { return CZQBaseSprite::create(script); }

void removeWithOutline(engine::Node* node)
{
    if (!node)
        return;
    // The parent may hold the last reference, so this one keeps the node alive until the function
    // ends.
    const engine::RefPtr<engine::Node> held(node);
    // The outline is handed to CZQOutLine while it is still a child; once the children are cleared
    // it could no longer be found by its tag.
    if (engine::Node* stroke = node->getChildByTag(CSNGCatOutObj::kTagOutline))
        CZQOutLine::_OutLineInstance->removeStroke(stroke);
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(node))
        sprite->StopAnimation();
    node->removeAllChildrenWithCleanup(true);
    node->removeFromParentAndCleanup(true);
}

} // namespace

// Picks the balloon from the durability left, d, out of max. With max 100 the limits are 20 and
// 60: 0 to 20 is red, 21 to 60 yellow, 61 and more green. If both are 0 the answer is red. The
// result is not null for any input, so it can go straight to loaded().
const char* CSNGCatOutObj::durabilityBalloon(int64_t max, int64_t d)
{
    if (d >= 0 && d <= low(max))
        return kRed;
    if (d > low(max) && d <= high(max))
        return kYellow;
    return kGreen;
}

// Uses the limits of durabilityBalloon, but a nearly full object gets no colour. With max 100, 0
// to 20 is red, 21 to 60 yellow and 61 to 90 green; from 91 on the answer is purple or null. A max
// of 25 or less has no green band: at 20, green would need a value above 12 and below 11.
const char* CSNGCatOutObj::favorBalloon(int64_t max, int64_t d, bool favourCheckIsOne)
{
    if (d < max - 9 && d > high(max))
        return kGreen;
    if (d > low(max) && d <= high(max))
        return kYellow;
    if (d >= 0 && d <= low(max))
        return kRed;
    return favourCheckIsOne ? kPurple : nullptr;
}

void CSNGCatOutObj::fnSetObjEffect(eOUTOBJEFFECT kind)
{
    // Sprite A is removed whatever the kind, even for kinds that fill sprite B or the sign label.
    // The kind is stored before the range test, so one outside the range clears the overlay and is
    // still recorded.
    removeSprite(m_effectA);
    m_effectType = kind;
    // The test relies on the enum order from kOutEffectTreeShadow to kOutEffectMission; a new kind
    // placed outside that span would return here before reaching the switch.
    if (kind < kOutEffectTreeShadow || kind > kOutEffectMission)
        return;
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    // The draw order is taken from the number of children at the moment of the call. It is a
    // function and not a stored number because each added or removed child changes it.
    const auto count = [this] { return static_cast<int>(getChildrenCount()); };
    const bool mirrored = m_info && m_info->getMirror() != 0;
    const int objectId = m_info ? m_info->getObjsId() : 0;
    auto& favours = socialApi().CZQFavorInfoAdmin;

    switch (kind) {
    case kOutEffectTreeShadow:
        if (CZQBaseSprite* shadow = loaded("tree_shadow.spr")) {
            shadow->setPosition({w / 2, h / 2});
            shadow->setAnchorPoint({0.5f, 0});
            shadow->setScale(2.0f);
            addChild(shadow, count() - 1);
            m_effectA = shadow;
        }
        return;
    case kOutEffectBuilding:
    case kOutEffectBuilt: {
        // A finished building loses its builder before the scaffold is added, and the scaffold
        // shows frame 1 instead of 0.
        if (kind == kOutEffectBuilt)
            fnSetObjEffectStartTag(kOutTagBuilder, true);
        if (CZQBaseSprite* scaffold = loaded("building_construct.spr")) {
            scaffold->setPosition({200, 0});
            scaffold->setAnchorPoint({0.5f, 0});
            scaffold->ChangeFrame(kind == kOutEffectBuilding ? 0 : 1);
            scaffold->setFlipX(mirrored);
            addChild(scaffold, count());
            m_effectA = scaffold;
        }
        // Started after the scaffold so that the builder is drawn above it: on an object with 3
        // children and no builder yet, the scaffold gets order 3 and the builder 4.
        if (kind == kOutEffectBuilding)
            fnSetObjEffectStartTag(kOutTagBuilder, false);
        return;
    }
    case kOutEffectDurability: {
        const int64_t max = m_row ? m_row->getFeed() : 0;
        // getDRB is subtracted from the row's feed value, so it counts wear and not what is left:
        // feed 100 and DRB 30 leave 70, a green balloon. A missing row or record counts as 0.
        int64_t d = max - (m_info ? m_info->getDRB() : 0);
        const FriendInfo* shown = onFriendMap() ? shownFriend() : nullptr;
        // On the friend map, objects of the cafe with id 1 are shown as fully worn, which gives
        // the red balloon.
        if (shown && shown->getCafeId() == kNpcCafe)
            d = 0;
        if (CZQBaseSprite* balloon = loaded(durabilityBalloon(max, d))) {
            balloon->setPosition({w / 2, h - 40});
            addChild(balloon, count() + 1);
            m_effectA = balloon;
        }
        return;
    }
    case kOutEffectFriendProfile: {
        // The profile balloon also takes the place of the favour balloon, so both sprites are
        // emptied before it loads.
        removeSprite(m_effectB);
        if (CZQBaseSprite* balloon = loaded("profile_balloon.spr")) {
            balloon->setPosition({w / 2, h - 40});
            addChild(balloon, count() + 1);
            m_effectA = balloon;
            const std::string name =
                appApi().CZQGameLayer.CheckChangelength(9, m_info ? m_info->getFavorName() : std::string());
            const engine::Size box(160, 30);
            // An empty name gets no label; the balloon and the portrait still appear.
            if (!name.empty())
                if (engine::LabelTTF* label = gameLabel(name, 16, &box)) {
                    const engine::Size b = balloon->getContentSize();
                    // The label is placed 11 units above the balloon's top edge. As a child of the
                    // balloon it moves and disappears with it.
                    label->setPosition({b.width / 2, b.height + 8 + 3});
                    label->setColor(engine::Color3B{255, 255, 255});
                    label->enableStroke(engine::Color3B{0, 0, 0}, 1.0f);
                    label->enableShadow(engine::Size(1, -1), 255, 0.3f);
                    balloon->addChild(label);
                }
        }
        const int title = friendTitle(favours.fnFavorCheck(kFavorOutside, objectId, nullptr, this, 0));
        // Sprite A is tested again because the balloon may have failed to load.
        if (m_effectA && title >= 1)
            favours.setting_TitleImage(m_effectA.get(), title);
        // Must come after m_effectA is set, since the portrait pieces are added to that sprite.
        fnSetObjEffectStartTag(kOutTagPortraitBack, false);
        return;
    }
    case kOutEffectFavor: {
        removeSprite(m_effectB);
        // The answer serves two purposes: 1 allows the purple balloon, and a value above 1 is used
        // as a cafe id to look up the title.
        const int l = favours.fnFavorCheck(kFavorOutside, objectId, nullptr, this, 0);
        auto* building = dynamic_cast<CSNGSlotOutObj*>(this);
        ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
        // An object that is not a slot building has max 0 and value 0, which favorBalloon answers
        // with red.
        const int64_t max = building ? upgrades->fnDurabilityValueMax_Out(building) : 0;
        const int64_t cur = building ? upgrades->fnDurabilityValue_Out(building, 0) : 0;
        // max - cur is the durability left: max 100 with cur 35 gives 65 and the green balloon.
        const char* script = favorBalloon(max, max - cur, l == 1);
        // With no balloon to show, the title is skipped too. The old sprite B is already gone.
        if (!script)
            return;
        if (CZQBaseSprite* balloon = loaded(script)) {
            balloon->setPosition({w / 2 - 80, h / 2 + 40});
            balloon->setAniScale(1.5f);
            balloon->StartAnimation();
            addChild(balloon, count() + 1);
            m_effectB = balloon;
        }
        // The portrait step fills sprite A, which this kind has just removed: the balloon shows
        // the giver's title only.
        fnSetObjEffectStartTag(kOutTagPortraitBack, false);
        if (l > 1) {
            const int title = friendTitle(l);
            if (m_effectB && title >= 1)
                favours.setting_TitleImage(m_effectB.get(), title);
        }
        return;
    }
    case kOutEffectFavorOff: removeSprite(m_effectB); return;
    case kOutEffectSign: {
        // The outline is taken off while the label still exists, then the label leaves the object.
        // Without this a second call, such as AddObject makes when a sign is registered again,
        // would stack labels.
        if (m_signLabel) {
            CZQOutLine::_OutLineInstance->removeStroke(m_signLabel.get());
            m_signLabel->removeFromParentAndCleanup(true);
            m_signLabel.reset();
        }
        if (engine::Node* stroke = getChildByTag(kTagOutline))
            CZQOutLine::_OutLineInstance->removeStroke(stroke);
        // The owner stays empty when neither the friend record nor the user data is there; the
        // label is still made.
        std::string owner;
        if (onFriendMap()) {
            if (const FriendInfo* shown = shownFriend())
                owner = shown->getName();
        } else if (CSNGUser* u = user(); u && u->getUserData()) {
            owner = u->getUserData()->getName();
        }
        // The language text is a pattern for one name; a text that asks for more shows the name.
        const std::optional<std::string> text = formatChecked(
            CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kSignText), 256, "cafe sign", owner.c_str());
        engine::LabelTTF* label = gameLabel(text ? *text : owner, 25, nullptr);
        if (!label)
            return;
        const engine::Size l = label->getContentSize();
        // An empty label has no width to fit: it keeps its scale.
        const float sx = l.width > 0 ? std::min(1.0f, kSignWidth / l.width) : 1.0f;
        // Both factors can shrink but not enlarge: a label 350 wide gets sx = 175 / 350 = 0.5, one
        // 100 wide keeps 1.
        const float sy = l.height > 0 ? std::min(1.0f, kSignHeight / l.height) : 1.0f;
        label->setScaleX(getScaleX() * sx);
        label->setScaleY(getScaleY() * sy);
        label->setColor(engine::Color3B{255, 255, 255});
        label->setAnchorPoint({0.5f, 0.5f});
        addChild(label, count() + 1);
        m_signLabel = label;
        // The skew shrinks with the width and is rounded away from zero: at sx 0.5, 29 becomes
        // 14.5 and then 15, or -15 on a mirrored object.
        const float skew = mirrored ? std::floor(-kSignSkew * sx) : std::ceil(kSignSkew * sx);
        label->setPosition(mirrored ? engine::Point{123, 149} : engine::Point{260, 150});
        label->setSkewY(skew);
        // The outline is made once the label has its scale, position and skew, and is then moved
        // one or two units from the place createStroke gave it.
        if (engine::RenderTexture* stroke = CZQOutLine::_OutLineInstance->createStroke(
                label, mirrored ? 2 : 1, engine::Color3B{0, 0, 0}, 255)) {
            const engine::Point at = stroke->getPosition();
            stroke->setPosition(mirrored ? engine::Point{at.x - 1, at.y + 2} : engine::Point{at.x - 2, at.y + 2});
            stroke->setSkewY(mirrored ? -kSignSkew : kSignSkew);
        }
        return;
    }
    case kOutEffectMission:
        if (CZQBaseSprite* mark = loaded("Indicator_mission.spr")) {
            engine::Point at{w / 2, h + 40};
            // A pet house with subtype and frame of at least 2 puts the mark at the height of its
            // skin sprite, 20 units to the right. Without a skin sprite the mark stays 40 above
            // the object's own top.
            if (m_info && m_info->getObjType() == kTypePetHouse && m_info->getObjSubType() >= 2 &&
                m_info->getObjSpriteFrame() >= 2)
                if (engine::Node* skin = outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite(this))
                    at = {at.x + 20, skin->getContentSize().height};
            mark->setPosition(at);
            addChild(mark, count() + 1);
            mark->StartAnimation();
            m_effectA = mark;
        }
        return;
    default: return;
    }
}

// The tagged effect is cleared first in both modes, so starting the same tag twice does not leave
// two copies.
void CSNGCatOutObj::fnSetObjEffectStartTag(eOUTOBJEFFECTTAG tag, bool removeOnly)
{
    removeTagged(tag);
    // The portrait pieces live in sprite A; a new background replaces the old portrait too.
    if (tag == kOutTagPortraitBack && m_effectA) {
        removeWithOutline(m_effectA->getChildByTag(kOutTagPortraitBack));
        removeWithOutline(m_effectA->getChildByTag(kOutTagPortrait));
    }
    if (removeOnly)
        return;
    const bool mirrored = m_info && m_info->getMirror() != 0;
    // Takes the node as an argument because the builder and the burst are counted on the object,
    // the portrait pieces on the balloon.
    const auto count = [](engine::Node* n) { return static_cast<int>(n->getChildrenCount()); };
    switch (tag) {
    case kOutTagBuilder: {
        CZQBaseSprite* builder = loaded("buildeff_a.spr");
        if (!builder)
            return;
        builder->setFlipX(mirrored);
        builder->setPosition(mirrored ? engine::Point{290, 100} : engine::Point{110, 110});
        builder->setAnchorPoint({0.5f, 0.5f});
        builder->StartAnimation();
        addChild(builder, count(this), kOutTagBuilder);
        return;
    }
    case kOutTagComplete: {
        CZQBaseSprite* burst = loaded("buildeff_b.spr");
        if (!burst)
            return;
        burst->setPosition({180, -400});
        addChild(burst, count(this), kOutTagComplete);
        if (engine::Action* once = burst->getAnimation())
            burst->runAction(once);
        // For a burst of 2 seconds the object opens its event at 1.3, hops on the spot from 1.8
        // and removes the burst at 2.06, since the spawn lasts as long as its longer part, 0.12 +
        // 0.07 + 0.07. A burst shorter than 0.7 seconds has no first wait.
        const float d = burst->getAniFrameTotalTime();
        runAction(engine::Sequence::create(
            engine::DelayTime::create(std::max(0.0f, d - 0.7f)),
            engine::CallFuncN::create([this](engine::Node*) { fnOpenEvent(); }), engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::JumpTo::create(0.25f, getPosition(), 20, 1),
                                  engine::Sequence::create(engine::ScaleTo::create(0.12f, 0.95f, 1.05f),
                                                           engine::ScaleTo::create(0.07f, 1.05f, 0.95f),
                                                           engine::ScaleTo::create(0.07f, 1.0f, 1.0f))),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatOutObj::CB_ReleaseEffectTag),
                                       reinterpret_cast<void*>(static_cast<intptr_t>(kOutTagComplete)))));
        return;
    }
    case kOutTagPortraitBack: {
        // The portrait pieces are children of sprite A, so without it there is nothing to attach
        // them to.
        if (!m_effectA)
            return;
        CZQBaseSprite* balloon = m_effectA.get();
        const engine::Size b = balloon->getContentSize();
        if (engine::Sprite* back = engine::Sprite::create(kPortraitBack)) {
            const engine::Size s = back->getContentSize();
            back->setAnchorPoint({0.5f, 0.5f});
            back->setPosition({b.width / 2, b.height / 2 + 7});
            // Brings the picture to 60 by 60 whatever its own size, so one 120 wide is scaled by
            // 0.5. The test keeps a zero size out of the division.
            if (s.width > 0 && s.height > 0) {
                back->setScaleX(60 / s.width);
                back->setScaleY(60 / s.height);
            }
            balloon->addChild(back, count(balloon), kOutTagPortraitBack);
        }
        auto* photo = new CZQAvataPhoto();
        photo->setScale(kPortraitScale);
        photo->setPosition({43, -40});
        photo->fnSetClipping(0, 4, 60, 60);
        balloon->addChild(photo, count(balloon) + 1, kOutTagPortrait);
        // The balloon has held its own reference since addChild, so giving up the creator's one
        // leaves photo valid for the call below.
        photo->release();
        const int r = socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorOutside, m_info ? m_info->getObjsId() : 0, nullptr, this, 0);
        // The photo is filled for an answer above 1; for other answers it stays as constructed.
        if (r > 1)
            socialApi().CZQFavorInfoAdmin.fnSetAvataPhoto(kFavorOutside, r, photo);
        return;
    }
    default: return;
    }
}

void CSNGCatOutObj::CB_ReleaseEffectTag(engine::Node*, void* data)
{
    // Unpacks the tag that the completion sequence packed into the pointer, and removes that
    // effect without starting it again.
    fnSetObjEffectStartTag(static_cast<eOUTOBJEFFECTTAG>(reinterpret_cast<intptr_t>(data)), true);
}
