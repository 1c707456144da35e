// What an avatar shows above its head: the name label, the cafe-title badge, the speech balloons,
// and the reward balloon with the completion effect of a visitor's order.
#include <string>

#include "app/AppApi.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQOutLine.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "pets/PetChildren.h"
#include "player/CSNGFriend.h"
#include "player/CSNGTitleMgr.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace {

using petchild::gameLabel;

constexpr int kNameZ = 1000;
constexpr int kBalloonZ = 1000;
constexpr int kLastingBalloonZ = 100000;
// The badge stacks upward from background to icon, frame and grade text, all of it under the name
// label at 1000.
constexpr int kTitleBackgroundZ = 777;
constexpr int kTitleIconZ = 778;
constexpr int kTitleFrameZ = 779;
constexpr int kTitleLabelZ = 780;
constexpr int kEffectZ = 1000;
// Icons of frame 251 and up are in the second icon sheet.
constexpr int kIconsPerSheet = 251;
// Speech balloons show from this player level up.
constexpr int kBalloonMinLevel = 6;
constexpr int kFlyGold = 0;
constexpr int kFlyExp = 13;
// fnImgSort gets minus half of this span over the icon's width: an icon 120 wide gives -0.25, one
// 60 wide gives -0.5.
constexpr float kRewardIconSpan = 60;

// New text for a label that already exists goes through here. Language_zh keeps the text as it is;
// every other language setting sends it through fnPersianNumberChange.
std::string shownText(const std::string& text)
{
    auto& layer = appApi().CZQGameLayer;
    return layer.getLanguage() == "Language_zh" ? text : layer.fnPersianNumberChange(text);
}

// A node's position is relative to its parent, so the parent does the conversion. A node without a
// parent returns its raw position.
engine::Point worldPoint(const engine::Node& node)
{
    engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// The title the badge shows, by the map and whose badge is asked for.
int titleIndexFor(bool own)
{
    // Index 0 means no title, and setAvataTitle hides the badge for it. A missing player record
    // therefore ends as a hidden badge.
    const UserData* record = playersvc::record();
    const int mine = record ? record->getTitleIndex() : 0;
    // Off the friend map the answer is the player's own title whatever the flag says; the flag
    // matters only during a visit.
    if (!appApi().CZQGameLayer.getisFriendMap() || own)
        return mine;
    // A friend object of another class, or none at all, fails the cast and gives index 0.
    auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr;
    return info ? info->getFriendTitleIndex() : 0;
}

// A badge sprite showing a frame, placed by its script's offset; null when the script fails.
CZQBaseSprite* badgeSprite(CZQBaseSprite* existing, const char* script, int frame, float lift)
{
    // An existing sprite is reused and only gets its frame and place again. The caller attaches a
    // new one.
    CZQBaseSprite* sprite = existing ? existing : CZQBaseSprite::create(script);
    if (!sprite)
        return nullptr;
    // A negative frame means the script's own frame stays, as for the background, which passes -1.
    if (frame >= 0)
        sprite->ChangeFrame(static_cast<unsigned>(frame));
    // The script's y offset is subtracted from the height: lift 17 with an offset of 5 gives 240 +
    // 17 - 5 = 252. A sprite without info counts as offset 0.
    const float v = sprite->getSpriteInfo() ? sprite->getSpriteInfo()->offsetPoint.y : 0.0f;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(0, 240 + lift - v);
    return sprite;
}

} // namespace

// ---- name label ----

std::string CZQAvata::nameShown(const std::string& text) const
{
    // Until a cafe name is chosen the player's name is the device's user key, a credential:
    // the manager's label stays empty then.
    if (m_AvataType != AVATA_MINE)
        return text;
    const std::string key = appApi().CZQGameLayer.getUKey();
    return !key.empty() && text == key ? std::string() : text;
}

void CZQAvata::setName(const std::string& text, bool flag)
{
    (void)flag;
    // Once the label exists the text argument is ignored and the label is only shown again; a
    // different text has to come through changeName.
    if (m_nameLabel) {
        setNameVisible(true);
        return;
    }
    engine::LabelTTF* label = gameLabel(nameShown(text), 16, {152, 40});
    if (!label)
        return;
    label->setColor({255, 230, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, 178);
    addChild(label, kNameZ);
    m_nameLabel = label;
    setNameVisible(true);
}

void CZQAvata::changeName(const std::string& text, bool flag, int n)
{
    (void)n;
    // With no label yet, setName builds it from the same text and the call ends there, before the
    // outline and the badge.
    if (!m_nameLabel) {
        setName(text, false);
        return;
    }
    m_nameLabel->setString(shownText(nameShown(text)));
    // The outline is a separate child found by its tag, so it is handled after the label already
    // carries the new string.
    if (engine::Node* outline = getChildByTag(kTagOutline))
        CZQOutLine::_OutLineInstance->changeOutLine(outline);
    setNameVisible(true);
    // The flag arrives as the badge's hide argument. Passing false for own makes a visit show the
    // friend's title.
    setAvataTitle(false, flag, 0);
}

void CZQAvata::setNameVisible(bool visible)
{
    auto& layer = appApi().CZQGameLayer;
    // On the friend map the favor toggle decides whether a name may show. It can only turn a
    // request to show into a hide; a request to hide always stands.
    if (visible && layer.getisFriendMap())
        visible = layer.getFavorToggle();
    if (m_nameLabel)
        m_nameLabel->setVisible(visible);
    if (engine::Node* outline = getChildByTag(kTagOutline))
        outline->setVisible(visible);
}

// ---- title badge ----

void CZQAvata::setAvataTitle(bool own, bool hide, int n)
{
    (void)n;
    // The title is looked up anew on each call, so the same method builds, updates and hides the
    // badge.
    const int title = titleIndexFor(own);
    if (hide || title == 0 || m_AvataType == AVATA_BUS_HELP) {
        setAvataTitle_VisibleControll(false);
        return;
    }
    // Without the title manager the icon, grade and text indexes all fall back to 0.
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    const int icon = titles ? titles->getTitleIconFrame_At_TitleIndex(title) : 0;
    const int grade = titles ? titles->getTitleGradeFrame_At_TitleIndex(title) : 0;
    const int gradeText = titles ? titles->getTitleGradeNameIdex_At_TitleIndex(title) : 0;

    // Each decoration is made once; one whose script fails stops the badge here.
    const auto place = [this](CZQBaseSprite*& field, const char* script, int frame, float lift, int z) {
        // The field is taken by reference, so a new sprite is attached and stored once, while
        // later calls find it filled and only refresh frame and position.
        const bool fresh = field == nullptr;
        CZQBaseSprite* sprite = badgeSprite(field, script, frame, lift);
        if (!sprite)
            return false;
        if (fresh) {
            addChild(sprite, z);
            field = sprite;
        }
        return true;
    };
    if (!place(m_titleBackground, "avata_title_background.spr", -1, 17, kTitleBackgroundZ))
        return;
    // The icon's sheet follows the frame: a frame of the other sheet needs a new sprite.
    const bool second = icon >= kIconsPerSheet;
    // Frames are renumbered for the second sheet: icon 250 is frame 250 of the first sheet, 251 is
    // frame 0 of the second, and 260 is frame 9.
    const char* iconScript = second ? "avata_title_icon_b.spr" : "avata_title_icon.spr";
    // The old sprite has to go before place runs, because place keeps using whatever sprite the
    // field holds and would pick the frame from the wrong sheet.
    if (m_titleIcon && m_titleIcon->getSpriteInfo() && m_titleIcon->getSpriteInfo()->scriptName != iconScript)
        petchild::dropChild(m_titleIcon);
    if (!place(m_titleIcon, iconScript, second ? icon - kIconsPerSheet : icon, 25, kTitleIconZ))
        return;
    if (!place(m_titleFrame, "avata_title_frame.spr", grade, 15, kTitleFrameZ))
        return;
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    const std::string gradeName = texts ? texts->getLocalizationText(gradeText) : std::string();
    if (!m_titleLabel) {
        engine::LabelTTF* label = gameLabel(gradeName, 15, {152, 40});
        if (!label)
            return;
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0, 219);
        addChild(label, kTitleLabelZ);
        m_titleLabel = label;
    } else {
        m_titleLabel->setString(shownText(gradeName));
    }
    // Reached only when all three sprites and the label exist; it also brings back a badge that an
    // earlier call had hidden.
    setAvataTitle_VisibleControll(true);
}

// Hidden parts stay attached and keep their fields, so the next setAvataTitle reuses them instead
// of loading them again.
void CZQAvata::setAvataTitle_VisibleControll(bool visible)
{
    petchild::setShown(m_titleBackground, visible);
    petchild::setShown(m_titleIcon, visible);
    petchild::setShown(m_titleFrame, visible);
    petchild::setShown(m_titleLabel, visible);
}

// ---- speech balloons ----

void CZQAvata::setBalloon(bool big, float seconds, const std::string& text)
{
    auto& layer = appApi().CZQGameLayer;
    // A balloon in view is never replaced: a line that comes while one is showing is dropped, not
    // queued.
    if (!layer.getisFriendMap() || (m_balloon && m_balloon->isVisible()) ||
        playersvc::playerLevel() < kBalloonMinLevel)
        return;
    // A lasting balloon hidden by an empty line gives way to the new one.
    fnRemoveBalloon();
    engine::Sprite* balloon = engine::Sprite::create(big ? "Data/images/effect/speech_balloon_big.png"
                                                         : "Data/images/effect/speech_balloon_small.png");
    if (!balloon)
        return;
    balloon->setPosition(0, big ? 190.0f : 180.0f);
    balloon->setVisible(true);
    addChild(balloon, kBalloonZ);
    m_balloon = balloon;
    if (engine::LabelTTF* label = gameLabel(text, 18, big ? engine::Size(205, 94) : engine::Size(98, 30))) {
        label->setColor({80, 30, 30});
        label->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = balloon->getContentSize();
        // The position is in the balloon's own coordinates. The big picture takes the text 3 above
        // its middle, the small one 22 below its top edge.
        label->setPosition(size.width / 2, big ? size.height / 2 + 3 : size.height - 22);
        balloon->addChild(label);
        m_balloonLabel = label;
    }
    // tick counts this down and removes the balloon once it falls below zero. tick skips a time of
    // zero or less, so there the action with its zero delay does the removal.
    m_balloonTime = seconds;
    // The timer alone removes it too; the action keeps the friend map's rule of a fixed life.
    balloon->runAction(engine::Sequence::create(engine::DelayTime::create(seconds > 0 ? seconds : 0),
                                                engine::CallFunc::create([this, balloon] {
                                                    // The action remembers the balloon it was started
                                                    // for, so it cannot take down a later one stored in
                                                    // the same field.
                                                    if (m_balloon == balloon)
                                                        fnRemoveBalloon();
                                                })));
}

void CZQAvata::setBalloon_continue(int n, const std::string& text)
{
    (void)n;
    // An empty line only hides the balloon. The sprite is kept for the next line, and setBalloon
    // treats it as absent because it tests visibility.
    if (text.empty()) {
        if (m_balloon)
            m_balloon->setVisible(false);
        return;
    }
    if (!m_balloon) {
        engine::Sprite* balloon = engine::Sprite::create("Data/images/effect/speech_balloon_big.png");
        if (!balloon)
            return;
        balloon->setPosition(0, 190);
        addChild(balloon, kLastingBalloonZ);
        m_balloon = balloon;
        // The label starts empty because the text is set at the end, on one path for new and
        // reused balloons.
        if (engine::LabelTTF* label = gameLabel(std::string(), 18, {205, 94})) {
            label->setColor({80, 30, 30});
            label->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = balloon->getContentSize();
            label->setPosition(size.width / 2, size.height / 2 + 3);
            balloon->addChild(label);
            m_balloonLabel = label;
        }
    }
    m_balloon->setVisible(true);
    if (m_balloonLabel)
        m_balloonLabel->setString(shownText(text));
}

void CZQAvata::fnRemoveBalloon()
{
    // The label is a child of the balloon and goes with it, so its pointer is cleared here rather
    // than dropped separately.
    m_balloonLabel = nullptr;
    petchild::dropChild(m_balloon);
    m_balloonTime = 0;
}

// ---- the visitor's reward balloon ----

void CZQAvata::fnBalloonSetting(int type, int subtype, int frame)
{
    // The old reward balloon goes first, so an item that cannot be found leaves the avatar with
    // none rather than with the previous order's.
    fnBalloonDestroy();
    m_balloonAction = false;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    // The table entry only proves that the item exists; the picture's file comes from the type and
    // subtype, and the frame picks the image in it.
    const ObjData* item = table ? table->FindObjData(type, subtype, frame) : nullptr;
    const std::string file = item && categories ? categories->getFilename(type, subtype) : std::string();
    if (file.empty())
        return;
    CZQBaseSprite* balloon = CZQBaseSprite::create("pet_match_pet.spr");
    CZQBaseSprite* icon = balloon ? CZQBaseSprite::create(file.c_str()) : nullptr;
    if (!balloon || !icon)
        return;
    // A negative frame becomes 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned number.
    icon->ChangeFrame(static_cast<unsigned>(frame < 0 ? 0 : frame));
    const engine::Size box = balloon->getContentSize();
    const float iconWidth = icon->getContentSize().width;
    // An icon frame of no width has nothing to fit.
    if (iconWidth > 0)
        icon->fnImgSort(static_cast<int>(box.width), static_cast<int>(box.height), -0.5f * kRewardIconSpan / iconWidth);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(box.width / 2, box.height / 2);
    balloon->addChild(icon);
    balloon->setPosition(10, 180);
    // The icon is already a child of the balloon, so this scale enlarges both together.
    balloon->setScale(1.5f);
    addChild(balloon, kBalloonZ);
    // The fields are filled only after both sprites were made, so either both are set or neither
    // is.
    m_rewardBalloon = balloon;
    m_rewardIcon = icon;
}

void CZQAvata::fnBalloonDestroy()
{
    // The icon is the balloon's child and is therefore released before it. Stopping its actions
    // also cancels a pending call to fnBalloonActionEnd.
    if (m_rewardIcon) {
        m_rewardIcon->stopAllActions();
        petchild::dropChild(m_rewardIcon);
    }
    if (m_rewardBalloon) {
        m_rewardBalloon->stopAllActions();
        petchild::dropChild(m_rewardBalloon);
    }
}

void CZQAvata::fnBalloonAction()
{
    // The effect starts first because its length sets how long the icon's sequence waits.
    const float duration = fnRandomFriendCompleteEffect();
    if (CZQBaseSprite* icon = m_rewardIcon) {
        // The icon sinks by 100 and shrinks to nothing in one second, then waits out the effect:
        // with an effect of 1.5 seconds the order ends after 2.5.
        icon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(1.0f, {0, -100}), engine::ScaleTo::create(1.0f, 0)),
            engine::DelayTime::create(duration), engine::CallFunc::create([this, icon] {
                // A balloon taken down meanwhile has nothing left to end.
                if (m_rewardIcon == icon)
                    fnBalloonActionEnd();
            })));
    }
    if (m_rewardBalloon)
        m_rewardBalloon->setOpacity(0, true);
    const engine::Point at = worldPoint(*this);
    if (m_RewardRandomFriendExp > 0)
        CZQEffectAction::GetInstance()->SetEffectActionUI(at, kFlyExp, 0.3f, 0.3f, m_RewardRandomFriendExp);
    if (m_RewardRandomFriendGold > 0)
        CZQEffectAction::GetInstance()->SetEffectActionUI(at, kFlyGold, 0.3f, 0.3f, m_RewardRandomFriendGold);
    // Stays true until fnBalloonActionEnd runs or fnBalloonSetting prepares another balloon.
    m_balloonAction = true;
}

void CZQAvata::fnBalloonActionEnd()
{
    // Only these two kinds of visitor have an order to finish; any other avatar type goes straight
    // to the closing effect.
    if (m_AvataType == AVATA_RANDOM_FRIEND) {
        if (CZQGuestMgr* manager = CZQGuestMgr::shared())
            manager->fnCompleteRandomFriendOrder(m_RandomFriendCafeID);
    } else if (m_AvataType == AVATA_BUS_HELP) {
        m_stateMachine->changeState(FSA_OUT_BUS_ORDER_HELP);
    }
    m_balloonAction = false;
    // Plays the effect a second time, now as the closing one. Its returned length is not needed
    // because nothing waits for it.
    fnRandomFriendCompleteEffect();
}

float CZQAvata::fnRandomFriendCompleteEffect()
{
    // At most one completion effect exists: a running one is removed before the next is made. The
    // return value is the time to wait, with one second when the sprite or its animation is
    // missing.
    fnRandomFriendCompleteEffectDestroy();
    CZQBaseSprite* effect = CZQBaseSprite::create("pet_match_effect03.spr");
    if (!effect)
        return 1.0f;
    effect->setAniScale(3);
    effect->setPosition(-15, -120);
    addChild(effect, kEffectZ);
    // Stored before the animation check, so that the next call can also remove an effect that has
    // no animation.
    m_completeEffect = effect;
    if (!effect->getAnimation())
        return 1.0f;
    const float duration = effect->getAniFrameTotalTime();
    effect->StartAnimation();
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                               engine::CallFunc::create([this, effect] {
                                                   // A newer effect may have taken the field by now,
                                                   // and this callback must leave that one alone.
                                                   if (m_completeEffect == effect)
                                                       fnRandomFriendCompleteEffectDestroy();
                                               })));
    return duration;
}

void CZQAvata::fnRandomFriendCompleteEffectDestroy()
{
    if (m_completeEffect)
        m_completeEffect->stopAllActions();
    petchild::dropChild(m_completeEffect);
}

void CZQAvata::fnRandomFriendTickPlay() { scheduleTick(); }
