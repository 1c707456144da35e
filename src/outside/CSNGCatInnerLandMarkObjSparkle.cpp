// The self-renewing sparkles and wanderers of the landmark themes.
#include <algorithm>
#include <cstdlib>

#include "cafe/CafeLayers.h"
#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"

namespace {

using engine::Point;
using Landmark = CSNGCatInnerLandMarkObj;

// The parts of a theme (slots first..last) that renew themselves, and the rectangle they keep to,
// in their parent's space.
struct Area {
    int subtype;
    int firstSlot;
    int lastSlot;
    Point low;
    Point high;
    float speed;  // wanderers only
};

constexpr Area kSparkleAreas[] = {
    {Landmark::kBearTheme, 13, 19, {44, 44}, {245, 255}, 0},
    {Landmark::kPrinceTheme, 11, 22, {156, 190}, {826, 240}, 0},
};
constexpr Area kWanderAreas[] = {
    {Landmark::kBearTheme, 10, 12, {97, 142}, {825, 537}, 1},
    {Landmark::kPumpkinTheme, 15, 15, {940, 550}, {1340, 820}, 2},
    {Landmark::kPumpkinTheme, 16, 16, {-100, 650}, {240, 930}, 2},
};

template <std::size_t N>
const Area* areaOf(const Area (&areas)[N], int subtype, int tag)
{
    const int slot = tag - CSNGCatInnerLandMarkObj::themeBase(subtype);
    for (const Area& a : areas)
        if (a.subtype == subtype && slot >= a.firstSlot && slot <= a.lastSlot)
            return &a;
    return nullptr;
}

// A fresh random whole number below `bound` (at least 1).
long randomBelow(long bound)
{
    return lrand48() % std::max(1L, bound);
}

// Subtype 6: swell and fade in, hold, shrink back.
constexpr float kSwellTime = 0.3f, kHoldTime = 0.5f, kShrinkTime = 0.2f, kFadeOutTime = 0.3f;
constexpr float kSparkleScale = 2, kSwellBase = 2.5f;
constexpr int kSwellTenths = 10;
// Subtype 7: rise in two halves while fading in, then out.
constexpr float kRiseFadeIn = 0.5f, kRiseHalfTime = 1.5f, kRiseFadeOutAfter = 2, kRiseFadeOut = 1;
constexpr int kRiseSpread = 100;
constexpr float kRiseBase = 200;
// Both spin a turn every 2 s.
constexpr float kSpinTime = 2, kTurn = 360;

// A wander step: 40 to 69 across and 20 to 49 up or down, taking 1 to 4.9 s at speed 1.
constexpr int kStepXBase = 40, kStepYBase = 20, kStepSpread = 30;
constexpr int kMoveTenths = 40;
constexpr float kTenthsPerSecond = 10;

} // namespace

void CSNGCatInnerLandMarkObj::CBSparkle(engine::Node* node, void* data)
{
    auto* part = static_cast<CZQBaseSprite*>(data);
    if (!node || !part)
        return;
    // The shown cafe's landmark decides: its clock ends the subtype 6 sparkles.
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    auto* landmark = layer ? dynamic_cast<CSNGCatInnerLandMarkObj*>(layer->fnGetLandMarkPos()) : nullptr;
    if (!landmark)
        return;
    if (const Area* area = areaOf(kSparkleAreas, landmark->getThemeSubtype(), part->getTag()))
        fnSparkle(part, area->low, area->high, landmark);
}

void CSNGCatInnerLandMarkObj::fnSparkle(CZQBaseSprite* part, Point low, Point high, CSNGCatInnerLandMarkObj* landmark)
{
    if (!part || !landmark)
        return;
    const long width = static_cast<long>(high.x - low.x);
    const long height = static_cast<long>(high.y - low.y);
    const float x = low.x + static_cast<float>(randomBelow(width));
    const float y = low.y + static_cast<float>(randomBelow(height));
    part->stopAllActions();
    part->setRotation(0);
    part->setScale(kSparkleScale);
    part->setPosition({x, y});
    part->setOpacity(0);

    const auto again = [this, part] {
        return engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBSparkle), part);
    };
    const auto spin = [] { return engine::RepeatForever::create(engine::RotateBy::create(kSpinTime, kTurn)); };
    switch (landmark->getThemeSubtype()) {
    case kBearTheme: {
        const float swell = kSwellBase + static_cast<float>(randomBelow(kSwellTenths)) / kSwellTenths;
        engine::Sequence* sparkle = engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kSwellTime, swell), engine::FadeIn::create(kSwellTime)),
            engine::DelayTime::create(kHoldTime),
            engine::Spawn::create(engine::ScaleTo::create(kShrinkTime, kSparkleScale), engine::FadeOut::create(kFadeOutTime),
                                  again()));
        // Past this point of the cycle the sparkle stays dark until the next restart re-arms it.
        if (sparkle->getDuration() + landmark->getChangeTime() < kSparkleEnd) {
            part->runAction(sparkle);
            part->runAction(spin());
        }
        break;
    }
    case kPrinceTheme: {
        const float rise = (static_cast<float>(randomBelow(kRiseSpread)) + kRiseBase) * 0.5f;
        part->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(kRiseFadeIn), engine::MoveBy::create(kRiseHalfTime, {0, rise})),
            engine::MoveBy::create(kRiseHalfTime, {0, rise})));
        part->runAction(engine::Sequence::create(engine::DelayTime::create(kRiseFadeOutAfter),
                                                 engine::FadeOut::create(kRiseFadeOut), again()));
        part->runAction(spin());
        break;
    }
    default: break;
    }
}

void CSNGCatInnerLandMarkObj::CBRandomMove(engine::Node* node, void* data)
{
    auto* part = static_cast<CZQBaseSprite*>(data);
    if (!node || !part)
        return;
    if (const Area* area = areaOf(kWanderAreas, getThemeSubtype(), part->getTag()))
        fnRandomMove(part, area->low, area->high, area->speed);
}

void CSNGCatInnerLandMarkObj::fnRandomMove(CZQBaseSprite* part, Point low, Point high, float speed)
{
    if (!part || speed <= 0)
        return;
    const bool leftward = lrand48() % 2 == 1;
    const bool downward = lrand48() % 2 == 1;
    float dx = static_cast<float>(lrand48() % kStepSpread + kStepXBase);
    float dy = static_cast<float>(lrand48() % kStepSpread + kStepYBase);
    if (leftward)
        dx = -dx;
    if (downward)
        dy = -dy;
    Point target = part->getPosition() + Point(dx, dy);
    bool facingLeft = leftward;
    // A step out of a side comes back in by its own size and turns round.
    if (target.x < low.x) {
        target.x = low.x - dx;
        facingLeft = false;
    } else if (target.x > high.x) {
        target.x = high.x - dx;
        facingLeft = true;
    }
    if (target.y < low.y) {
        target.y = low.y;
        target.x -= dy;
    } else if (target.y > high.y) {
        target.y = high.y;
        target.x -= dy;
    }
    // The butterflies' art faces left, the pumpkin flyers' right.
    const int subtype = getThemeSubtype();
    if (subtype == kBearTheme)
        part->setFlipX(!facingLeft);
    else if (subtype == kPumpkinTheme)
        part->setFlipX(facingLeft);
    const float duration = (1 + static_cast<float>(lrand48() % kMoveTenths) / kTenthsPerSecond) / speed;
    part->runAction(engine::Sequence::create(
        engine::MoveTo::create(duration, target),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBRandomMove), part)));
}
