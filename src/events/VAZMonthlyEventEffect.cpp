/*
 * Plays a timed reward popup by starting one action sequence per control, all counted from the
 * same moment in setShow. Window nodes carry the showing and hiding, while their sprites carry
 * most of the fading, scaling and turning, so both have to be stopped on a reset. A tagged
 * sequence on the popup itself calls EndEffect, which goes back through setShow to hide everything
 * and release the close lock taken at the start. A touch only makes the popup invisible and leaves
 * that end, and the lock, in place.
 */
#include "events/VAZMonthlyEventEffect.h"

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQWndControler.h"

using namespace engine;

namespace {

// The controls hideElements resets. The reward picture is not among them; its sprite is reset by
// ChangeCenterPos at the next show.
constexpr int kAnimated[] = {VAZMonthlyEventEffect::kGlow, VAZMonthlyEventEffect::kBurst, VAZMonthlyEventEffect::kLoop,
                             6, 7, 8, 9, VAZMonthlyEventEffect::kCaption, VAZMonthlyEventEffect::kRise};
constexpr int kEndTag = 0x4546;
constexpr float kFade = 0.4f;
// The moment the glow and burst windows hide. The delays below are chosen to add up to it, so a
// change here means going through those sums again.
constexpr float kMainEnd = 6.1f;
constexpr float kStart = 0.5f;
constexpr float kSparkles = 2.0f;
constexpr float kRisePoints = 60;

// Null for a missing control as well as for one without a sprite, so callers need a single test.
Node* spriteOf(CZQBaseSpriteWnd* w) { return w ? static_cast<Node*>(w->getWndSprite()) : nullptr; }

// One pulse lasts 0.8 s and ends at scale 1, so four take 3.2 s and five take 4 s.
FiniteTimeAction* pulses(unsigned times, float scale)
{
    return Repeat::create(Sequence::create(ScaleTo::create(0.4f, scale), ScaleTo::create(0.4f, 1.0f)), times);
}

} // namespace

VAZMonthlyEventEffect* VAZMonthlyEventEffect::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMonthlyEventEffect>(WndSlot::MonthlyEventEffect) : nullptr;
}

CZQBaseSpriteWnd* VAZMonthlyEventEffect::getReadChildWnd(int kind, int)
{
    // Panels and scroll items become plain windows.
    CZQBaseSpriteWnd* w = makeControl(kind == WND_KIND_SCROLLITEM ? WND_KIND_BASE : kind);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind == WND_KIND_SCROLLITEM ? WND_KIND_BASE : kind));
    return w;
}

bool VAZMonthlyEventEffect::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    Node::setVisible(false);
    setType(5);
    hideElements();
    // The loop sprite is started here, once; setShow merely shows and hides its window.
    if (CZQBaseSprite* loop = WndAtIndex(kLoop) ? WndAtIndex(kLoop)->getWndSprite() : nullptr)
        loop->StartAnimation();
    return true;
}

void VAZMonthlyEventEffect::hideElements()
{
    for (int id : kAnimated)
        if (CZQBaseSpriteWnd* w = WndAtIndex(id)) {
            w->stopAllActions();
            w->setVisible(false);
            if (Node* s = spriteOf(w))
                s->stopAllActions();
        }
}

// Moves the anchor to the middle without moving the picture: a 100 by 60 node anchored at (0, 1)
// is shifted by (50, -30). On a node already centred the shift is zero, so repeated shows do not
// make it drift.
void VAZMonthlyEventEffect::ChangeCenterPos(Node* node)
{
    if (!node)
        return;
    node->setScale(1.0f);
    node->stopAllActions();
    // A node under a hidden parent is not drawn, and hideElements may have hidden it.
    if (Node* parent = node->getParent())
        parent->setVisible(true);
    const Point a = node->getAnchorPoint();
    const Size s = node->getContentSize();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(node->getPosition() + Point{(0.5f - a.x) * s.width, (0.5f - a.y) * s.height});
}

void VAZMonthlyEventEffect::setShow(bool show, int kind, int type, int subtype, int frame, int caption,
                                    const std::string& picture)
{
    // Showing and hiding the window once gets the layout loaded before its controls are looked up.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (!show) {
        // Pairs with the lock taken on showing; this branch is where the class gives it back.
        if (ctrl)
            ctrl->setCloseUILock(false);
        hideElements();
        setVisible(false);
        return;
    }
    // A given picture wins; otherwise the icon is looked up from kind, type, subtype and frame.
    if (auto* reward = dynamic_cast<CZQImageWnd*>(WndAtIndex(kReward))) {
        if (!picture.empty())
            reward->setWndImage(picture.c_str(), 0, true);
        else if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
            buff->setWndImgGtype(reward, kind, type, subtype, frame, true, 2);
    }
    if (ctrl)
        ctrl->setCloseUILock(true);
    setVisible(true);
    // Drops the pending end of an earlier run. Without this, a popup shown again after 3 s would
    // be closed 3.8 s into its second run.
    stopAllActions();
    // Centring follows the choice of picture because it works from the sprite's content size.
    // Opacity 0 keeps the sprites unseen until their own fades begin.
    for (int id : {kGlow, kBurst, kCaption, kReward})
        if (Node* s = spriteOf(WndAtIndex(id))) {
            ChangeCenterPos(s);
            s->setOpacity(0);
        }
    if (CZQBaseSpriteWnd* caption10 = WndAtIndex(kCaption))
        caption10->ChangeFrame(static_cast<unsigned>(caption < 0 ? 0 : caption));

    if (CZQBaseSpriteWnd* glow = WndAtIndex(kGlow)) {
        glow->runAction(Sequence::create(DelayTime::create(kStart), Hide::create(), Show::create(),
                                         DelayTime::create(kMainEnd - kStart), Hide::create()));
        // The pulsing begins at 0.5 + 0.8 + 1.0 + 0.3 = 2.6 s, and the window's Hide at 6.1 s cuts
        // it off.
        if (Node* s = spriteOf(glow))
            s->runAction(Sequence::create(DelayTime::create(kStart), Spawn::create(FadeIn::create(kFade), ScaleTo::create(0.8f, 4.0f)),
                                          Spawn::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(1.0f)), FadeIn::create(0.3f),
                                          Repeat::create(Sequence::create(ScaleTo::create(0.8f, 4.0f), ScaleTo::create(0.5f, 3.0f)), 6),
                                          Spawn::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(0.5f))));
    }
    if (CZQBaseSpriteWnd* burst = WndAtIndex(kBurst)) {
        burst->runAction(Sequence::create(DelayTime::create(kMainEnd), Hide::create()));
        // The closing fade starts at 0.5 + 0.2 + 4.9 = 5.6 s and lasts 0.5 s, so it ends just as
        // the window hides.
        if (Node* s = spriteOf(burst))
            s->runAction(Sequence::create(DelayTime::create(kStart), Spawn::create(FadeIn::create(0.2f), ScaleTo::create(0.2f, 3.5f)),
                                          Spawn::create(RotateBy::create(5.6f, 180),
                                                        Sequence::create(DelayTime::create(4.9f),
                                                                         Spawn::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(0.5f))))));
    }
    if (CZQBaseSpriteWnd* loop = WndAtIndex(kLoop))
        loop->runAction(Sequence::create(DelayTime::create(kStart), Show::create(), DelayTime::create(5.3f), Hide::create()));
    if (CZQBaseSpriteWnd* cap = WndAtIndex(kCaption)) {
        cap->setVisible(true);
        if (Node* s = spriteOf(cap)) {
            s->setScale(0.7f);
            // Fades in from 2.0 to 2.4 s, pulses until 5.6 s and is gone at 6.1 s. The first pulse
            // grows from the 0.7 set above.
            s->runAction(Sequence::create(DelayTime::create(kSparkles), FadeIn::create(kFade), pulses(4, 1.1f), FadeOut::create(0.5f)));
        }
    }
    // Each sparkle starts 0.3 s after the one before and lights up twice: the first at 2.0 s, the
    // fourth at 2.9 s, dark for good at 4.7 s.
    for (int j = 0; j < 4; ++j)
        if (CZQBaseSpriteWnd* sparkle = WndAtIndex(kSparkle1 + j))
            sparkle->runAction(Sequence::create(DelayTime::create(kSparkles + 0.3f * static_cast<float>(j)), Show::create(),
                                                DelayTime::create(0.6f), Hide::create(), DelayTime::create(0.6f), Show::create(),
                                                DelayTime::create(0.6f), Hide::create()));
    if (CZQBaseSpriteWnd* rise = WndAtIndex(kRise)) {
        rise->runAction(Sequence::create(DelayTime::create(kSparkles), Show::create(), DelayTime::create(5.6f), Hide::create()));
        if (Node* s = spriteOf(rise)) {
            s->setOpacity(0);
            // Lowered here and raised by the same distance below, so a full run ends where it
            // began and the next one starts from the same place.
            s->setPosition(s->getPosition() - Point{0, kRisePoints});
            s->runAction(Sequence::create(DelayTime::create(kSparkles),
                                          Spawn::create(FadeIn::create(kFade), MoveBy::create(kFade, {0, kRisePoints})),
                                          DelayTime::create(3.2f), FadeOut::create(0.5f)));
        }
    }
    // Has no fade-out: the reward stays until the popup itself is hidden.
    if (Node* s = spriteOf(WndAtIndex(kReward)))
        s->runAction(Sequence::create(DelayTime::create(1.2f), FadeIn::create(kFade), pulses(5, 1.1f)));
    Action* end = Sequence::create(DelayTime::create(kSeconds), CallFunc::create(this, callfunc_selector(&VAZMonthlyEventEffect::EndEffect)));
    end->setTag(kEndTag);
    runAction(end);
}

void VAZMonthlyEventEffect::EndEffect()
{
    setShow(false, 0, 0, 0, 0, 0, "");
}

// A touch hides the popup at once; its timed end still runs.
int VAZMonthlyEventEffect::EventPro(stWndEventPrc event)
{
    // Goes past setShow on purpose of the lock: that is released when the timed end runs, not at
    // the touch.
    if (event.message == WND_MSG_ENDED)
        Node::setVisible(false);
    return 1;
}
