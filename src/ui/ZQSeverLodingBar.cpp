/*
 * Builds a gauge from three tagged child nodes and lets an action on the fill drive its timing.
 * setLodingBar places frame, fill and caption on the target, then chooses how the callback and the
 * removal follow the two-second fill. EndLodingBar finds the parts again through the parent of
 * whichever part it is given, so the shared object needs no list of running gauges.
 */
#include "ui/ZQSeverLodingBar.h"

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"

namespace {

constexpr const char* kFrameScript = "guagebar_frame.spr";
constexpr const char* kCaptionScript = "guagebar_text.spr";

CZQBaseSprite* makePart(const char* script, unsigned frame)
{
    // A sprite that cannot be created comes back as null, and the caller then leaves out that
    // part.
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (sprite)
        sprite->ChangeFrame(frame);
    return sprite;
}

} // namespace

ZQSeverLodingBar* ZQSeverLodingBar::getSeverLodingBar()
{
    // Lives for the whole process, like the controller that uses it.
    static ZQSeverLodingBar* instance = new ZQSeverLodingBar();
    return instance;
}

void ZQSeverLodingBar::setLodingBar(uint8_t kind, engine::Node* node, engine::SEL_CallFunc callback, bool removeAfter)
{
    if (!node)
        return;
    // A node that already carries all three parts keeps its running gauge; the new callback is
    // neither stored nor run.
    if (node->getChildByTag(kTagFrame) && node->getChildByTag(kTagFill) && node->getChildByTag(kTagCaption))
        return;

    const engine::Size size = node->getContentSize();
    // A node without a size gets the fixed point (0, 160); one of 100 by 80 gets (50, 80), the
    // middle of its top edge.
    const engine::Point pos = (size.width == 0 && size.height == 0) ? engine::Point{0, 160}
                                                                    : engine::Point{size.width / 2, size.height};
    // The parts undo the node's mirror so that they read the right way round.
    const float mirror = node->getScaleX() < 0 ? node->getScaleX() : 1.0f;

    if (CZQBaseSprite* frame = makePart(kFrameScript, 1)) {
        frame->setPosition(pos);
        frame->setScaleX(mirror);
        // The child count serves as z-order and grows with each part: on a node with 4 children
        // the parts get 4, 5 and 6, so the fill lies over the frame and the caption over both.
        node->addChild(frame, static_cast<int>(node->getChildrenCount()), kTagFrame);
    }

    engine::ProgressTimer* fill = nullptr;
    if (CZQBaseSprite* fillSprite = makePart(kFrameScript, 0)) {
        fill = engine::ProgressTimer::create(fillSprite);
        if (fill) {
            fill->setType(engine::ProgressTimer::Type::Bar);
            // Midpoint x 0 with change rate (1, 0) makes the bar grow from its left edge in width
            // only, at full height.
            fill->setMidpoint({0, 0});
            fill->setBarChangeRate({1, 0});
            fill->setPercentage(0);
            fill->setContentSize(fillSprite->getContentSize());
            fill->setAnchorPoint(fillSprite->getAnchorPoint());
            fill->setPosition(pos);
            fill->setScaleX(mirror);
            node->addChild(fill, static_cast<int>(node->getChildrenCount()), kTagFill);
        }
    }

    if (CZQBaseSprite* caption = makePart(kCaptionScript, kind)) {
        caption->setPosition(pos);
        if (mirror == -1.0f)
            caption->setScaleX(-1.0f);
        else
            caption->setScale(mirror, true);
        node->addChild(caption, static_cast<int>(node->getChildrenCount()), kTagCaption);
    }

    if (!fill)
        return;
    engine::FiniteTimeAction* filling = engine::ProgressTo::create(kFillSeconds, 100);
    engine::Action* run = nullptr;
    // Without a callback removeAfter is ignored: the gauge removes itself once full.
    if (!callback) {
        run = engine::Sequence::create(filling, engine::CallFuncN::create([this](engine::Node* part) { EndLodingBar(part); }));
    } else if (removeAfter) {
        // The action holds a reference to the node, so the node outlives its own callback. The
        // callback runs first, then the parts go.
        engine::RefPtr<engine::Node> target(node);
        run = engine::Sequence::create(filling, engine::CallFuncN::create([this, target, callback](engine::Node* part) {
            (target.get()->*callback)();
            EndLodingBar(part);
        }));
    } else {
        run = engine::Spawn::create(filling, engine::CallFunc::create(node, callback));
    }
    fill->runAction(run);
}

void ZQSeverLodingBar::EndLodingBar(engine::Node* part)
{
    if (!part || !part->getParent())
        return;
    // Taken once and held, because removing the fill detaches the very part the parent was found
    // through.
    engine::RefPtr<engine::Node> parent(part->getParent());
    for (int tag : {kTagFrame, kTagFill, kTagCaption})
        parent->removeChildByTag(tag, true);
}
