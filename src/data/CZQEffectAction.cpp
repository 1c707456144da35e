/*
 * Builds the pieces that the screen effects are put together from: icons, captions, jumps, curves,
 * sparkles and the number sign at a counter. An effect makes a node, adds it to the window
 * controller's layer and only then runs a sequence on it, whose last step is endAction. That step
 * calls EndEffect, which takes the node off its parent, may leave a sparkle in its place and
 * clears the in-progress flag. The shared instance keeps just that flag and the last effect
 * position, so effects can run side by side, each carried by its own node.
 */
#include "data/CZQEffectAction.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/AppApi.h"
#include "data/CDelayEffectInfo.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/EffectTargets.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "ui/UiApi.h"

namespace {

constexpr const char* kSparkScript = "light_enter_a.spr";
constexpr const char* kNumberMap = "Data/images/aUI/score_event.png";
constexpr int kNumberGlyphWidth = 25;
constexpr int kNumberGlyphHeight = 36;
constexpr unsigned char kNumberFirstChar = 40;
constexpr const char* kChineseLanguage = "Language_zh";
constexpr const char* kCaptionFont = "Data/Font/NotoSans-Bold.ttf";

} // namespace

CZQEffectAction* CZQEffectAction::s_instance = nullptr;

CZQEffectAction* CZQEffectAction::GetInstance()
{
    // The result of new is dropped because the constructor registers the object in s_instance
    // itself.
    if (!s_instance)
        new CZQEffectAction();
    return s_instance;
}

CZQEffectAction::CZQEffectAction()
{
    // Only the first one becomes the shared instance.
    if (!s_instance)
        s_instance = this;
}

CZQEffectAction::~CZQEffectAction()
{
    // An extra object that was never the shared one leaves the pointer alone when it dies.
    if (s_instance == this)
        s_instance = nullptr;
}

engine::Point CZQEffectAction::getLast_Effect_Pos()
{
    const engine::Point last = m_lastEffectPos;
    m_lastEffectPos = {};
    return last;
}

bool CZQEffectAction::addToLayer(engine::Node* node, int zOrder, int tag)
{
    return node && uiApi().CZQWndControler.addChild(node, zOrder, tag);
}

CZQBaseSprite* CZQEffectAction::makeIcon(CZQBaseSprite* sprite, const char* defaultScript, int frame)
{
    std::string script = defaultScript ? defaultScript : "";
    // A sprite that names a script wins over both defaultScript and frame, so the caller's frame
    // counts only when there is no such sprite.
    if (sprite && sprite->getSpriteInfo() && !sprite->getSpriteInfo()->scriptName.empty()) {
        script = sprite->getSpriteInfo()->scriptName;
        frame = sprite->getCurFrame();
    }
    if (script.empty())
        return nullptr;
    CZQBaseSprite* icon = CZQBaseSprite::create(script.c_str());
    if (!icon)
        return nullptr;
    // ChangeFrame ignores a frame the script does not have, so any kind is safe here.
    if (frame > 0)
        icon->ChangeFrame(static_cast<unsigned>(frame));
    icon->setNotCurling(true);
    icon->setAnchorPoint({0.5f, 0.5f});
    return icon;
}

engine::LabelTTF* CZQEffectAction::makeCaption(const char* text, float size, float blur)
{
    // The caption is shown as it stands: language texts may hold '%', and none is a format here.
    std::string shown = text ? text : "";
    std::string font;
    if (appApi().CZQGameLayer.getLanguage() != kChineseLanguage) {
        shown = appApi().CZQGameLayer.fnPersianNumberChange(shown);
        font = kCaptionFont;
    }
    engine::LabelTTF* label = engine::LabelTTF::create(shown, font, size);
    if (!label)
        return nullptr;
    label->enableStroke({0, 0, 0}, 1);
    label->enableShadow({1, -1}, 255, blur);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

engine::Point CZQEffectAction::startPoint(engine::Point point, bool jitter)
{
    engine::Point p{point.x, point.y + 10};
    if (jitter) {
        // The low 15 bits map onto -10 to 10: 0 gives -10 and 32767 gives 10. With the raise of
        // 10, y ends between 0 and 20 above the caller's point.
        const auto offset = [] { return static_cast<float>(lrand48() & 0x7FFF) / 32767.0f * 20.0f - 10.0f; };
        p.x += offset();
        p.y += offset();
    }
    return p;
}

engine::FiniteTimeAction* CZQEffectAction::threeBounce(bool pause)
{
    CWellRandom* well = CWellRandom::getInstance();
    // Each draw is its own statement, which fixes their order. The ranges are -25 to 24 for dx,
    // heights of 30 to 59 and 20 to 29, and one or two hops in the first jump. As dx is applied
    // three times, a drawn 40 gives 15 and moves the icon 45 in all.
    const uint32_t a = well->WELLRNG512a() % 50;
    const uint32_t b = well->WELLRNG512a() % 30;
    const uint32_t c = well->WELLRNG512a() % 10;
    const uint32_t d = well->WELLRNG512a();
    (void)well->WELLRNG512a();  // drawn and not used, so the sequence of draws stays the same
    const float dx = static_cast<float>(a) - 25;
    std::vector<engine::FiniteTimeAction*> steps{
        engine::JumpBy::create(0.6f, {dx, 0}, static_cast<float>(b) + 30, (d & 1) + 1),
        engine::JumpBy::create(0.5f, {dx, 0}, static_cast<float>(c) + 20, 1),
        engine::JumpBy::create(0.3f, {dx, 0}, 5, 1),
    };
    // The jumps take 1.4 s, and 2.4 s with this pause; the delays of the number signs count on
    // these sums.
    if (pause)
        steps.push_back(engine::DelayTime::create(1.0f));
    return engine::Sequence::createWithList(steps);
}

engine::ActionInterval* CZQEffectAction::curveTo(engine::Point start, engine::Point target, float duration,
                                                 bool controlsAbove)
{
    const float y = controlsAbove ? start.y + 150 : start.y - 150;
    engine::BezierConfig curve;
    curve.controlPoint1 = {start.x, y};
    // The second control point lies 300 to the target's side however near the target is. From
    // (400, 200) to (550, 300) the points are (400, 50) and (700, 50), so the icon dips before it
    // climbs.
    curve.controlPoint2 = {start.x > target.x ? start.x - 300 : start.x + 300, y};
    curve.endPosition = target;
    return engine::BezierTo::create(duration, curve);
}

float CZQEffectAction::safeDelay(float delay)
{
    return std::isfinite(delay) && delay > 0 ? delay : 0.0f;
}

engine::FiniteTimeAction* CZQEffectAction::endAction(bool sparkle)
{
    // A non-null data asks for the sparkle; it is never dereferenced.
    static int sparkleFlag = 1;
    return engine::CallFuncND::create(this, engine::callfuncND_selector(&CZQEffectAction::EndEffect),
                                      sparkle ? &sparkleFlag : nullptr);
}

void CZQEffectAction::EndEffect(engine::Node* node, void* data)
{
    if (node) {
        // The sparkle goes on the layer at the node's own position, so it fits only nodes that sit
        // directly on that layer.
        if (data)
            SetSparkEffect(node->getPosition(), nullptr);
        if (node->getParent()) {
            node->removeAllChildrenWithCleanup(true);
            node->removeFromParentAndCleanup(true);
        }
    }
    m_isEffectIng = false;
}

void CZQEffectAction::DelaySubEffect(engine::Node* sender, void* record)
{
    (void)sender;
    const auto* info = static_cast<const CDelayEffectInfo*>(record);
    if (!info)
        return;
    if (!info->getSoundName().empty())
        playEffect(info->getSoundName().c_str());
    if (!info->getSprName().empty())
        SetSparkEffect(info->getPos(), info->getSprName().c_str());
}

void CZQEffectAction::DelayStorageGageWnd_Show()
{
    HudApi::CSNGStorageGageWndLinks& gage = hudApi().CSNGStorageGageWnd;
    gage.setShow(true);
    gage.addShownCount(1);
}

void CZQEffectAction::SetSparkEffect(engine::Point point, const char* file)
{
    CZQBaseSprite* spark = CZQBaseSprite::create(file ? file : kSparkScript);
    if (!spark || !spark->getAnimation() || spark->getAniFrames().empty())
        return;
    spark->setNotCurling(true);
    spark->setPosition(point);
    if (!addToLayer(spark))
        return;
    // Ending without a sparkle keeps one sparkle from starting another forever.
    spark->runAction(engine::Sequence::create(spark->getAnimation(), endAction(false)));
}

engine::LabelAtlas* CZQEffectAction::SetEffectNum(engine::Point point, int kind, float unused1, float unused2,
                                                  engine::Node* parent, int amount)
{
    (void)point;
    (void)kind;
    (void)unused1;
    (void)unused2;
    if (!parent)
        return nullptr;
    // The number brings its own minus, so only the plus is added: 5 gives "+5", 0 gives "+0" and
    // -3 gives "-3".
    const std::string text = (amount < 0 ? "" : "+") + std::to_string(amount);
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(text, kNumberMap, kNumberGlyphWidth, kNumberGlyphHeight, kNumberFirstChar);
    if (!label)
        return nullptr;
    parent->addChild(label);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(100, 30);
    return label;
}

void CZQEffectAction::numberSign(const std::string& script, int frame, engine::Point target, int amount,
                                 const SignOptions& o)
{
    CZQBaseSprite* sign = CZQBaseSprite::create(script.c_str());
    if (!sign)
        return;
    if (frame > 0)
        sign->ChangeFrame(static_cast<unsigned>(frame));
    sign->setNotCurling(true);
    sign->setAnchorPoint({0.5f, 0.5f});
    sign->setOpacity(0);
    sign->setScale(o.scale);
    engine::LabelAtlas* label = o.withLabel ? SetEffectNum({}, 0, 0, 0, sign, amount) : nullptr;
    if (label && o.labelLeft)
        label->setPosition(70, 30);

    // Icon and label stay on the screen.
    float w = sign->boundingBox().size.width;
    if (label)
        w += label->boundingBox().size.width;
    engine::Point at = target;
    // Only x is clamped. With x at 750 and a joint width of 90, 840 passes 800 and x becomes 710.
    if (at.x < 0)
        at.x = 0;
    else if (at.x + w > kScreenWidth)
        at.x = kScreenWidth - w;
    sign->setPosition(at);
    if (!addToLayer(sign))
        return;

    const engine::Point drift{at.x, o.driftUp ? at.y + 50 : at.y - 50};
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(o.delay)};
    // Without this step the icon keeps opacity 0 while its label still shows.
    if (!o.labelOnly)
        steps.push_back(engine::FadeIn::create(0));
    if (o.needle)
        steps.push_back(engine::CallFunc::create([] { hudApi().CSNGStorageGageWnd.NeedleMoveAction(); }));
    // A fade-out would make the transparent copy show; it only waits out the label then.
    engine::FiniteTimeAction* out = engine::FadeOut::create(1.5f);
    if (o.labelOnly)
        out = engine::DelayTime::create(1.5f);
    // From the end of the delay this takes 0.5 s of drift and 1.5 s of fade, so the sign goes
    // after 2 s.
    steps.push_back(engine::Sequence::create(engine::MoveTo::create(0.5f, drift), out));
    steps.push_back(endAction(false));
    sign->runAction(engine::Sequence::createWithList(steps));

    if (label) {
        // The label runs its own fade and goes after 1.5 s, half a second before the sign; its
        // EndEffect takes off the label alone.
        label->setOpacity(0);
        label->runAction(engine::Sequence::create(engine::DelayTime::create(o.delay), engine::FadeIn::create(0),
                                                  engine::FadeOut::create(1.5f), endAction(false)));
    }
}
