/*
 * Runs one play as parallel chains of timed actions on the window, its controls and their sprites.
 * makeChild and readLayout prepare the window; the caller keeps the copy that readLayout returns
 * and hands it to play and hideAll. timesOf turns the layout's animation lengths into seconds, and
 * play starts all chains in one call, so the steps line up only through delays worked out from
 * those shared times. Controls are shown and hidden, while fades, growth and turns act on the
 * sprites inside them. hideAll has to reach both levels to stop a play.
 */
#include "petcare/EffectTimeline.h"

#include <algorithm>
#include <functional>

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace effect_timeline {

namespace {

constexpr uint8_t kTransparent = 0;
// Shared by the first layer, the centre and the backdrop, whose fade out and waiting time use it
// too.
constexpr float kFadeIn = 0.4f;
// Equals the 0.5 s that timesOf adds to the burst; if only one of them changes, the first layer no
// longer ends when its control hides.
constexpr float kGrowFirst = 0.5f;
constexpr float kTurn = 180.0f;
constexpr int kWindowTypeEffect = 5;

float aniSeconds(CZQBaseSpriteWnd* window, int index)
{
    CZQBaseSpriteWnd* w = window->WndAtIndex(index);
    CZQBaseSprite* sprite = w ? w->getWndSprite() : nullptr;
    return sprite ? static_cast<float>(sprite->getAniTime()) / 1000.0f : 0.0f;
}

// Negative waits become zero: with a burst of 0.6 s, play asks for 0.6 - 1.0 = -0.4 s and the step
// starts at once.
engine::FiniteTimeAction* at(float seconds, engine::FiniteTimeAction* then)
{
    return engine::Sequence::create(engine::DelayTime::create(std::max(seconds, 0.0f)), then);
}

// Falls back to the control itself when it has no sprite, so the fades then act on the control;
// null only when the layout lacks the index.
engine::Node* spriteOf(CZQBaseSpriteWnd* window, int index)
{
    CZQBaseSpriteWnd* w = window->WndAtIndex(index);
    return w ? (w->getWndSprite() ? static_cast<engine::Node*>(w->getWndSprite()) : w) : nullptr;
}

} // namespace

CZQBaseSpriteWnd* makeChild(int kind)
{
    if (kind == WND_KIND_BASE || kind == WND_KIND_RADIOWND)
        return new CZQBaseSpriteWnd();
    return kind == WND_KIND_IMAGE ? new CZQImageWnd() : nullptr;
}

CZQBaseSpriteWnd* readLayout(CZQBaseSpriteWnd* window)
{
    // The qualified call runs the node's own setVisible and bypasses any override in the window
    // classes.
    window->engine::Node::setVisible(false);
    window->setType(kWindowTypeEffect);
    for (int i = kCentre; i <= kSpareLast; ++i)
        window->setShown(i, false);
    CZQBaseSpriteWnd* sparkle = window->WndAtIndex(kSparkle);
    if (!sparkle)
        return nullptr;
    CZQBaseSpriteWnd* copy = sparkle->CopyWnd(window, window, sparkle);
    if (copy) {
        // The copy shares the sparkle's depth and stays hidden until play shows it half an
        // animation later.
        copy->setZOrder(sparkle->getZOrder());
        copy->setVisible(false);
    }
    return copy;
}

Times timesOf(CZQBaseSpriteWnd* window)
{
    Times t;
    t.burst = aniSeconds(window, kBurst);
    // The first layer grows for 0.5 s and then turns for the burst's length, so a burst of 2.0 s
    // ends it at 2.5 s.
    t.firstEnd = t.burst + 0.5f;
    CZQBaseSpriteWnd* sparkle = window->WndAtIndex(kSparkle);
    CZQBaseSprite* sprite = sparkle ? sparkle->getWndSprite() : nullptr;
    t.halfSparkle = sprite ? static_cast<float>(sprite->getAniTime() / 2) / 1000.0f : 0.0f;
    return t;
}

void ChangeCenterPos(engine::Node* node)
{
    if (!node)
        return;
    // Scale is reset before the position is worked out, because the shift below multiplies by it.
    // Both resets also apply to a node that is already centred.
    node->setScale(1.0f);
    node->stopAllActions();
    if (engine::Node* parent = node->getParent())
        parent->setVisible(true);
    // A node centred by an earlier play leaves here, so repeated plays do not shift it again.
    if (node->getAnchorPoint() == engine::Point{0.5f, 0.5f})
        return;
    const engine::Size size = node->getContentSize();
    const engine::Point p = node->getPosition();
    node->setAnchorPoint({0.5f, 0.5f});
    // The shift takes the old anchor to be the top left corner: a 100 by 60 node at (10, 200) goes
    // to (60, 170).
    node->setPosition({p.x + size.width * node->getScaleX() / 2, p.y - size.height * node->getScaleY() / 2});
}

void play(CZQBaseSpriteWnd* window, CZQBaseSpriteWnd* sparkleCopy, const Times& t, std::function<void()> end)
{
    const float r = t.firstEnd;
    const float m = kMainPhase;
    engine::Node* first = spriteOf(window, kFirstLayer);
    engine::Node* second = spriteOf(window, kSecondLayer);
    engine::Node* centre = spriteOf(window, kCentre);
    // Opacity 0 keeps the nodes unseen although ChangeCenterPos shows their parents. That call
    // also stops their actions, so it has to come before the runAction calls below.
    for (engine::Node* n : {first, second, centre})
        if (n) {
            n->setOpacity(kTransparent);
            ChangeCenterPos(n);
        }
    window->setShown(kCentre, true);
    if (window->getWndSprite())
        window->getWndSprite()->setOpacity(kTransparent);

    if (CZQBaseSpriteWnd* burst = window->WndAtIndex(kBurst)) {
        burst->setVisible(true);
        burst->runAction(at(t.burst, engine::Hide::create()));
    }
    if (first) {
        // Grows while it fades in; turns for A s and, from A - 1.0 s into the turn, shrinks back
        // and fades out.
        first->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(kFadeIn), engine::ScaleTo::create(kGrowFirst, 4.0f)),
            engine::Spawn::create(engine::RotateBy::create(t.burst, kTurn),
                                  at(t.burst - 1.0f, engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f),
                                                                           engine::FadeOut::create(1.0f))))));
    }
    if (CZQBaseSpriteWnd* w = window->WndAtIndex(kFirstLayer))
        w->runAction(at(r, engine::Hide::create()));
    if (centre) {
        // These delays count from the start of the play and ignore the burst: the beats begin at
        // 0.5 + 0.8 + 1.0 + 0.3 = 2.6 s. Six beats would last 7.8 s, but the fade that starts 4.8
        // s into them ends the flash at 7.9 s.
        centre->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::FadeIn::create(kFadeIn), engine::ScaleTo::create(0.8f, 4.0f)),
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f), engine::FadeOut::create(1.0f)),
            engine::FadeIn::create(0.3f),
            engine::Spawn::create(
                engine::Repeat::create(
                    engine::Sequence::create(engine::ScaleTo::create(0.8f, 4.0f), engine::ScaleTo::create(0.5f, 3.0f)), 6),
                at(4.8f, engine::Spawn::create(engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f))))));
    }
    if (CZQBaseSpriteWnd* w = window->WndAtIndex(kCentre))
        w->runAction(engine::Sequence::create(engine::DelayTime::create(r), engine::Hide::create(), engine::Show::create(),
                                              engine::DelayTime::create(m), engine::Hide::create()));
    if (second) {
        // Growth 0.2 s, wait 4.9 s and fade 0.5 s add up to the 5.6 s of the main phase, so the
        // layer is transparent just as its control hides.
        second->runAction(engine::Sequence::create(
            engine::DelayTime::create(r),
            engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 3.5f)),
            engine::Spawn::create(engine::RotateBy::create(m, kTurn),
                                  at(4.9f, engine::Spawn::create(engine::FadeOut::create(0.5f),
                                                                 engine::ScaleTo::create(0.5f, 1.0f))))));
    }
    if (CZQBaseSpriteWnd* w = window->WndAtIndex(kSecondLayer))
        w->runAction(at(r + m, engine::Hide::create()));
    if (CZQBaseSpriteWnd* w = window->WndAtIndex(kSparkle))
        w->runAction(engine::Sequence::create(engine::DelayTime::create(r), engine::Show::create(),
                                              engine::DelayTime::create(m - 0.3f), engine::Hide::create()));
    // The copy starts half an animation late and waits that much less, so both sparkles hide
    // together: with a half of 0.6 s it shows at r + 0.6 and hides 4.7 s later, at r + 5.3.
    if (sparkleCopy)
        sparkleCopy->runAction(engine::Sequence::create(engine::DelayTime::create(r + t.halfSparkle), engine::Show::create(),
                                                        engine::DelayTime::create(std::max(m - 0.3f - t.halfSparkle, 0.0f)),
                                                        engine::Hide::create()));
    if (engine::Node* backdrop = window->getWndSprite())
        backdrop->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeIn),
                                                     engine::DelayTime::create(std::max(r + m - kFadeIn, 0.0f)),
                                                     engine::FadeOut::create(kFadeIn)));
    // With a burst of 2.0 s the callback runs at 2.5 + 5.6 - 1.2 = 6.9 s, while the backdrop's
    // fade and the last hides are due at 8.1 s. Calling hideAll from it therefore cuts those steps
    // off.
    window->runAction(at(t.end(), engine::CallFunc::create(std::move(end))));
}

void hideAll(CZQBaseSpriteWnd* window, CZQBaseSpriteWnd* sparkleCopy)
{
    // A closed play's steps must not reach the next play: its end callback least of all.
    window->stopAllActions();
    // The loop runs on to index 13, but controls above kSpareLast only have their actions stopped
    // and keep their visibility.
    for (int i = kCentre; i <= kCentreAnchor; ++i) {
        CZQBaseSpriteWnd* w = window->WndAtIndex(i);
        if (!w)
            continue;
        w->stopAllActions();
        if (w->getWndSprite())
            w->getWndSprite()->stopAllActions();
        if (i <= kSpareLast)
            w->setVisible(false);
    }
    if (window->getWndSprite())
        window->getWndSprite()->stopAllActions();
    if (sparkleCopy) {
        sparkleCopy->stopAllActions();
        sparkleCopy->setVisible(false);
    }
}

// Neither play nor hideAll calls this, so the caller has to switch touches off and on again.
// Whichever of the two objects is absent is skipped.
void setTouches(bool on)
{
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->setTouchEnabled(on);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setTouchEnabled(on);
}

} // namespace effect_timeline
