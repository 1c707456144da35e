#pragma once
// The small pieces every landmark theme's choreography is written with.
#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"

namespace landmark_steps {

using Step = engine::FiniteTimeAction*;

// A pause; lengths derived from the art's timings may come out below zero for short animations.
inline engine::DelayTime* delay(float seconds)
{
    return engine::DelayTime::create(std::max(0.0f, seconds));
}

// The steps one after another, or all at once; a null step (a part without frames has no
// animation to play) is left out. Null when nothing is left.
inline engine::Sequence* sequenceOf(std::vector<Step> steps)
{
    std::erase(steps, nullptr);
    return steps.empty() ? nullptr : engine::Sequence::createWithList(steps);
}
inline engine::Spawn* together(std::vector<Step> steps)
{
    std::erase(steps, nullptr);
    return steps.empty() ? nullptr : engine::Spawn::createWithList(steps);
}

// A part's frames played once; a pause of no length for a part without frames.
inline Step playOnce(CZQBaseSprite* part)
{
    engine::ActionInterval* frames = CSNGCatInnerLandMarkObj::frameAnimationOnce(part);
    return frames ? static_cast<Step>(frames) : delay(0);
}

// Runs the action on the part; nothing when either is missing (an empty slot).
inline void run(engine::Node* part, engine::Action* action)
{
    if (part && action)
        part->runAction(action);
}

} // namespace landmark_steps
