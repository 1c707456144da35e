// Whether a touch hits a pet or one of its icons, the pet-matching mode and its effect, and the
// pet's reaction to a tap.
#include <cmath>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "data/PersianNumber.h"
#include "player/CSNGRareItemDrop.h"
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"
#include "quests/QuestsApi.h"

namespace {

using petchild::hideIfShown;

constexpr unsigned short kBodyPart = 6;
constexpr int kMatchEffectDepth = 1000;
constexpr int kTagMatchLeftover1 = 6;
constexpr int kTagMatchLeftover2 = 2000;
constexpr float kMatchShownSeconds = 5.0f;

// All four edges count as inside, so a box of zero size is still hit by a point exactly on its
// corner.
bool inside(const engine::Rect& box, engine::Point p)
{
    return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y <= box.origin.y + box.size.height;
}

// The three boxes an icon is tested with, from its position and size over the pet's box origin.
enum class IconBox { Bottom, Centred, Lifted };

// The box is centred on the icon's x by the icon's own content width, while `kind` decides how far
// it drops below the icon's y. With at.y 101 and a height of 40, Bottom starts 101 above the
// origin and Centred 81. Lifted takes off a further trunc(20.2) = 20 and starts at 61.
engine::Rect iconBox(const engine::Node& icon, engine::Point origin, IconBox kind, engine::Size size)
{
    const engine::Point at = icon.getPosition();
    const float iw = icon.getContentSize().width;
    float y = origin.y + at.y;
    if (kind == IconBox::Centred)
        y -= size.height / 2;
    else if (kind == IconBox::Lifted)
        y -= std::trunc((1.4f * at.y - at.y) * 0.5f) + size.height / 2;
    return {origin.x + at.x - iw / 2, y, size.width, size.height};
}

// A null or hidden icon is a miss, so callers can pass members that were never created. The box
// uses the unscaled content size.
bool iconHit(const engine::Node* icon, engine::Point origin, IconBox kind, engine::Point p)
{
    return icon && icon->isVisible() && inside(iconBox(*icon, origin, kind, icon->getContentSize()), p);
}

} // namespace

// The test uses the hit rects of the body's current frame, scaled by the pet's level scale. With a
// look of 0, or no frame at the current index, the list stays empty and the touch misses. It is
// not a pure query: it can clear the pet's toy index, and a hit hides gauges.
bool CZQPet::IsTouch(engine::Point point)
{
    CZQBaseSprite* body = getPartSprite(m_CurMotion, kBodyPart);
    if (!body)
        return false;
    const engine::Rect box = boundingBox();
    const float ph = body->boundingBox().size.height;
    std::vector<engine::Rect> rects;
    if (getLook(kBodyPart) != 0) {
        const auto& frames = body->getAniFrames();
        if (body->getCurFrame() < frames.size())
            if (const SpriteFrameEx* frame = frames[body->getCurFrame()])
                rects = frame->hitRects();
    }
    if (PetInfo* info = getPetInfo(); info && info->getPetToy_Index() != 0) {
        // A pet at a pet toy that still stands cannot be touched; an index whose toy is gone is
        // stale.
        CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
        if (layer0 && layer0->getInnerObj_atId(info->getPetToy_Index()))
            return false;
        // This write comes before any rect is tested, so a touch that misses the pet clears the
        // index too.
        info->setPetToy_Index(0);
    }
    const float s = getLevelScale();
    for (const engine::Rect& r : rects) {
        const float rw = r.size.width * s;
        const float rh = r.size.height * s;
        const float ry = r.origin.y * s;
        // Rect y runs down from the top of the body, while the box needs its bottom edge. At scale
        // 1, with a body height of 100 and a rect at y 20 of height 30, the bottom is 100 - (20 +
        // 30) = 50 above the box origin. The rect's x is not used; the box is centred on the
        // origin's x.
        const engine::Rect test{box.origin.x - rw / 2, box.origin.y + s * ph - (ry + rh), rw, rh};
        if (!inside(test, point) || !isVisible())
            continue;
        // Only a hit reaches these lines, so a miss leaves the food effect, care effect and gauges
        // as they were.
        hideIfShown(m_food_effect);
        hideIfShown(m_EffSubCare);
        hideIfShown(m_GageBackImg);
        hideIfShown(m_GageHpImg);
        hideIfShown(m_GageExpImg);
        hideIfShown(m_HpLB);
        return true;
    }
    return false;
}

bool CZQPet::IsTouchIcon(engine::Point point)
{
    const engine::Point origin = boundingBox().origin;
    const PetInfo* info = getPetInfo();
    // A pet without a record counts as young, which picks the lower boxes for most icons below.
    const bool young = !info || info->getLevel() == 0;
    const bool grownScale = info && getScale() >= 1.0f;
    // The gauge counts as present only when all three of its children exist.
    const bool waitGauge = getChildByTag(kTagWaitGauge1) && getChildByTag(kTagWaitGauge2) &&
                           getChildByTag(kTagWaitGauge3);
    // While the wait gauge is up, a visible icon counts as hit wherever the point lies; the care
    // and errand icons use this.
    const auto shortcut = [waitGauge](const engine::Node* icon) { return icon && icon->isVisible() && waitGauge; };
    const IconBox errandBox = grownScale ? IconBox::Bottom : IconBox::Lifted;

    // Kind rows of kind 0 show only the errand bubble.
    if (m_PetData && m_PetData->getKind() == 0)
        return shortcut(m_EffErrand) || iconHit(m_EffErrand, origin, errandBox, point);

    if (shortcut(m_EffCare) || iconHit(m_EffCare, origin, young ? IconBox::Lifted : IconBox::Bottom, point))
        return true;
    if (iconHit(m_EffAttrMatch, origin, IconBox::Bottom, point))
        return true;
    if (iconHit(m_PetMatchEffect, origin, young ? IconBox::Lifted : IconBox::Centred, point))
        return true;
    if (iconHit(m_EffFavor, origin, young ? IconBox::Lifted : IconBox::Bottom, point))
        return true;
    if (shortcut(m_EffErrand) || iconHit(m_EffErrand, origin, errandBox, point))
        return true;
    if (m_PetTalkState != PET_TALK_NONE && m_talkBubble && m_talkBubble->isVisible()) {
        const engine::Size s = m_talkBubble->getContentSize();
        const float scale = m_talkBubble->getScale();
        // The bubble's box is widened from its scaled size. A 100 by 50 bubble at scale 0.5 gives
        // 70 by 25 for a pet at scale 1 or more, and 70 by 45 for a smaller one.
        const engine::Size size = grownScale ? engine::Size(s.width * scale * 1.4f, s.height * scale)
                                             : engine::Size(s.width * scale + 20, s.height * scale + 20);
        if (inside(iconBox(*m_talkBubble, origin, errandBox, size), point))
            return true;
    }
    return false;
}

// Switching on swaps the care and attribute icons for the match effect; switching off rebuilds the
// icons from the pet's record. A mode other than 0 and the kinds 255 and -255 change nothing.
void CZQPet::setMatchMode(bool on, int mode)
{
    if (mode != 0)
        return;
    if (m_PetData && (m_PetData->getKind() == 255 || m_PetData->getKind() == -255))
        return;
    if (on) {
        if (m_EffCare)
            m_EffCare->setVisible(false);
        hideIfShown(m_EffAttrMatch);
        if (m_PetMatchEffect)
            m_PetMatchEffect->setVisible(true);
        return;
    }
    if (const PetInfo* info = getPetInfo()) {
        // A favor outranks care: the care icon returns only at care state 2 or higher with no
        // favor set.
        if (info->getCareState() >= 2 && info->getFavorId() == 0) {
            if (m_EffCare)
                m_EffCare->setVisible(true);
        } else if (info->getFavorId() != 0 && m_EffFavor) {
            m_EffFavor->setVisible(true);
        }
    }
    // Below five seconds the match effect is hidden, its tick restarts and the tagged children go.
    // From five on, this step leaves them alone.
    if (m_matchTick < kMatchShownSeconds) {
        if (m_PetMatchEffect)
            m_PetMatchEffect->setVisible(false);
        m_matchTick = 0;
        removeChildByTag(kTagMatchLeftover1, true);
        removeChildByTag(kTagMatchLeftover2, true);
    }
    if (m_PettoyUse && !appApi().CZQGameLayer.getisFriendMap() && m_EffAttrMatch)
        m_EffAttrMatch->setVisible(true);
}

// Indexes 0 to 4 pick a script and its height on the pet; others are ignored. The sprite ends
// itself through EndMatchEffect.
void CZQPet::SetMatchEffect(int n)
{
    struct Entry {
        const char* script;
        float y;
    };
    static constexpr Entry kEffects[] = {
        {"pet_match_effect03.spr", 130}, {"pet_match_effect01.spr", 110}, {"pet_match_effect02.spr", 40},
        {"pet_match_effect04.spr", 130}, {"pet_match_effect05.spr", 130},
    };
    if (n < 0 || n >= static_cast<int>(std::size(kEffects)))
        return;
    CZQBaseSprite* effect = CZQBaseSprite::create(kEffects[n].script);
    if (!effect)
        return;
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition({getContentSize().width / 2, kEffects[n].y});
    addChild(effect, kMatchEffectDepth);
    effect->StartAnimation();
    // The wait is twice the sprite's total frame time. The action runs on the effect, a child of
    // this pet, and its callback holds a plain pointer to the pet.
    effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(effect->getAniFrameTotalTime() * 2),
        engine::CallFuncN::create([this](engine::Node* node) { EndMatchEffect(node); })));
}

// The pet's icons are restored through setMatchMode before the finished effect is removed; a null
// node skips only the removal.
void CZQPet::EndMatchEffect(engine::Node* node)
{
    if (m_PetInfo && m_PetInfo->getStageObjId() != 0)
        cafeApi().CSNGCatInnerObjMgr.Return_On_Potozone(this);
    setMatchMode(false, 0);
    if (node)
        node->removeFromParentAndCleanup(true);
}

// Motions 0 and 1 change the state to standby. Motions 10 and 11 only get a message for the move
// state, and other motions ignore the tap.
void CZQPet::IsTouchedEvent()
{
    if (!m_stateMachine)
        return;
    if (m_CurMotion == 0 || m_CurMotion == 1)
        m_stateMachine->changeState(PET_FS_STANDBY);
    else if (m_CurMotion == 10 || m_CurMotion == 11)
        m_stateMachine->sendMsg(PET_FS_MOVE, fsm::stFSMEventMsg{1, 0});
}

void CZQPet::setMatchText(int n)
{
    // The tag doubles as a lock: while one text is up, a second call adds nothing. RemoveSelf at
    // the end of either sequence opens it again.
    if (getChildByTag(kTagMatchText) || (n != 0 && n != 1))
        return;
    const std::string& language = CZQLocalizaion::getCurrentLanguageName();
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    const std::string text = fnPersianNumberChange(texts ? texts->getLocalizationText(n == 0 ? 3468 : 3472) : std::string(),
                                                   language);
    const engine::Size size = getContentSize();
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Data/Font/NotoSans-Bold.ttf", 16,
                                                       {2 * size.width, size.height}, engine::TextHAlignment::Center,
                                                       engine::TextVAlignment::Center);
    if (!label)
        return;
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    addChild(label, 0, kTagMatchText);
    // For a pet 100 high, text 0 sits at 50 - 35 + 3 = 18 and is gone after 3.5 seconds. Text 1
    // starts at 228, waits two seconds, then rises 100 while fading for one.
    if (n == 0) {
        label->setPosition({size.width / 2, size.height / 2 - 35 + 3});
        label->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::FadeOut::create(0.5f),
                                                  engine::RemoveSelf::create(true)));
    } else {
        label->setPosition({size.width / 2, size.height / 2 + 175 + 3});
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(2),
            engine::Spawn::create(engine::MoveBy::create(1, {0, 100}), engine::FadeOut::create(1)),
            engine::RemoveSelf::create(true)));
    }
}

void CZQPet::RewardPetToy()
{
    PetInfo* info = getPetInfo();
    if (!info || info->getPetToy_Index() < 1)
        return;
    // The quest check comes before the toy lookup, so it runs even when the toy can no longer be
    // found.
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(14);
    CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
    CSNGCatInnerObj* toy = layer0 ? layer0->getInnerObj_atId(info->getPetToy_Index()) : nullptr;
    if (!toy || !toy->getObjData())
        return;
    // The drop needs at least one match, and a parent to turn the pet's position into world space.
    if (info->getPetToy_Match_Count() >= 1 && getParent())
        CSNGRareItemDrop::getInstance()->RareItemDrop(getParent()->convertToWorldSpace(getPosition()), "PetMatch",
                                                     info->getPetToy_Match_Count());
}
