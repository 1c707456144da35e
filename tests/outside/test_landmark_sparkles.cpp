// The landmark's self-renewing parts: the bear's and the prince's sparkles, the butterflies and the
// pumpkin flyers that wander in their rectangles.
#include <cmath>
#include <vector>

#include "outside/LandmarkGround.h"

namespace {

using engine::Point;
using landmarktest::kDt;

class LandmarkSparkleTest : public landmarktest::LandmarkTest {
protected:
    static bool inside(Point p, Point low, Point high) { return p.x >= low.x && p.x < high.x && p.y >= low.y && p.y < high.y; }

    // The parts of slots first..last; empty when one is missing.
    static std::vector<CZQBaseSprite*> parts(const CSNGCatInnerLandMarkObj* l, int first, int last)
    {
        std::vector<CZQBaseSprite*> all;
        for (int slot = first; slot <= last; ++slot) {
            if (!l->getPart(slot))
                return {};
            all.push_back(l->getPart(slot));
        }
        return all;
    }
};

TEST_F(LandmarkSparkleTest, BearSparklesStopBeforeTheirCutOffAndAllStartAgainAfterTheRestart)
{
    CSNGCatInnerLandMarkObj* l = landmark(6);
    ASSERT_NE(l, nullptr);
    const std::vector<CZQBaseSprite*> sparkles = parts(l, 13, 19);
    ASSERT_EQ(sparkles.size(), 7u);
    const Point low{44, 44}, high{245, 255};
    // One sparkle: swell 0.3 s, hold 0.5 s, then the next one starts while it shrinks (1.1 s long).
    constexpr float kLength = 1.1f, kNextAfter = 0.8f, kCutOff = 12.8f;

    // Frame by frame through the first cycle: when each sparkle starts, and where.
    std::vector<std::vector<float>> starts(sparkles.size());
    while (l->getChangeTime() < 19.9f) {
        step(1);
        // The sparkles run before the tick adds this frame to the clock.
        const float seen = l->getChangeTime() - kDt;
        for (std::size_t i = 0; i < sparkles.size(); ++i) {
            const CZQBaseSprite* s = sparkles[i];
            if (s->numberOfRunningActions() == 2 && s->getRotation() == 0) {
                starts[i].push_back(seen);
                EXPECT_TRUE(inside(s->getPosition(), low, high)) << s->getPosition().x << "," << s->getPosition().y;
                EXPECT_FLOAT_EQ(s->getScale(), 2);
            }
            if (s->getOpacity() > 0) {
                EXPECT_LT(seen + kDt, kCutOff) << "sparkle " << i;
            }
        }
    }
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        SCOPED_TRACE(i);
        // The first starts 9.4 s plus a whole tenth below a second in; each starts another until
        // the one after would end at or after the cut-off.
        ASSERT_GE(starts[i].size(), 2u);
        EXPECT_GE(starts[i].front(), 9.4f - 2 * kDt);
        EXPECT_LT(starts[i].front(), 10.3f + 2 * kDt);
        for (float at : starts[i])
            EXPECT_LT(at + kLength, kCutOff);
        EXPECT_GE(starts[i].back() + kNextAfter + kLength, kCutOff - 2 * kDt);
        EXPECT_EQ(sparkles[i]->numberOfRunningActions(), 0u);
        EXPECT_EQ(sparkles[i]->getOpacity(), 0);
    }

    // The restart re-arms all seven, dark, each with its delay.
    for (int guard = 0; guard < 10 && l->getChangeTime() > 1; ++guard)
        step(1);
    ASSERT_LT(l->getChangeTime(), 1);
    for (const CZQBaseSprite* s : sparkles) {
        EXPECT_EQ(s->numberOfRunningActions(), 1u);
        EXPECT_EQ(s->getOpacity(), 0);
    }
    run(10.5f);
    for (const CZQBaseSprite* s : sparkles)
        EXPECT_EQ(s->numberOfRunningActions(), 2u);
}

TEST_F(LandmarkSparkleTest, PrinceSparklesNeverStopAndEachRisesFromItsRectangleForThreeSeconds)
{
    CSNGCatInnerLandMarkObj* l = landmark(7);
    ASSERT_NE(l, nullptr);
    const std::vector<CZQBaseSprite*> sparkles = parts(l, 11, 22);
    ASSERT_EQ(sparkles.size(), 12u);
    const Point low{156, 190}, high{826, 240};
    // Two rises of (r + 200) / 2 for r below 100.
    constexpr float kHighestRise = 2 * 299 * 0.5f;
    run(10.4f);
    std::vector<float> lastY(sparkles.size());
    std::vector<std::vector<float>> restarts(sparkles.size());
    for (std::size_t i = 0; i < sparkles.size(); ++i)
        lastY[i] = sparkles[i]->getPosition().y;
    // Across the 20 s restart, which leaves the sparkles alone.
    float elapsed = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        step(1);
        elapsed += kDt;
        for (std::size_t i = 0; i < sparkles.size(); ++i) {
            const CZQBaseSprite* s = sparkles[i];
            const Point at = s->getPosition();
            ASSERT_EQ(s->numberOfRunningActions(), 3u) << "sparkle " << i << " frame " << frame;
            ASSERT_GE(at.x, low.x);
            ASSERT_LT(at.x, high.x);
            ASSERT_GE(at.y, low.y);
            ASSERT_LE(at.y, high.y + kHighestRise);
            if (at.y < lastY[i]) {
                // A new one: back at a point of the rectangle, dark and upright.
                EXPECT_TRUE(inside(at, low, high)) << at.x << "," << at.y;
                EXPECT_EQ(s->getRotation(), 0);
                restarts[i].push_back(elapsed);
            }
            lastY[i] = at.y;
        }
    }
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(restarts[i].size(), 7u);
        for (std::size_t k = 1; k < restarts[i].size(); ++k) {
            const float lasted = restarts[i][k] - restarts[i][k - 1];
            EXPECT_GE(lasted, 3 - kDt / 2);
            EXPECT_LE(lasted, 3 + 2 * kDt);
        }
    }
}

TEST_F(LandmarkSparkleTest, WanderersKeepToTheirRectangleOverManyMoves)
{
    struct Case {
        int subtype;
        int slot;
        Point low, high;
    };
    const Case cases[] = {
        {6, 10, {97, 142}, {825, 537}},
        {6, 11, {97, 142}, {825, 537}},
        {6, 12, {97, 142}, {825, 537}},
        {8, 15, {940, 550}, {1340, 820}},
        {8, 16, {-100, 650}, {240, 930}},
    };
    // A step out of a side comes back by its size, 40 to 69 across and 20 to 49 up or down.
    constexpr float kReach = 69 + 49;
    for (int subtype : {6, 8}) {
        SCOPED_TRACE(subtype);
        CSNGCatInnerLandMarkObj* l = landmark(subtype, static_cast<unsigned>(-2000 - subtype));
        ASSERT_NE(l, nullptr);
        struct Track {
            const Case* c;
            const CZQBaseSprite* part;
            Point last;
            float path;
        };
        std::vector<Track> tracks;
        for (const Case& c : cases)
            if (c.subtype == subtype) {
                ASSERT_NE(l->getPart(c.slot), nullptr) << c.slot;
                tracks.push_back({&c, l->getPart(c.slot), l->getPart(c.slot)->getPosition(), 0});
            }
        for (int frame = 0; frame < 3000; ++frame) {
            step(1, 0.1f);
            for (Track& t : tracks) {
                const Point at = t.part->getPosition();
                ASSERT_GE(at.x, t.c->low.x - kReach) << t.c->slot;
                ASSERT_LE(at.x, t.c->high.x + kReach) << t.c->slot;
                ASSERT_GE(at.y, t.c->low.y) << t.c->slot;
                ASSERT_LE(at.y, t.c->high.y) << t.c->slot;
                ASSERT_GT(t.part->numberOfRunningActions(), 0u) << t.c->slot;
                t.path += at.distance(t.last);
                t.last = at;
            }
        }
        // 300 s of moves of at most 5 s, each some 40 points or more.
        for (const Track& t : tracks)
            EXPECT_GT(t.path, 60 * 30.0f) << t.c->slot;
    }
}

TEST_F(LandmarkSparkleTest, AStepOutOfASideComesBackInsideAndTurnsTheWanderer)
{
    struct Case {
        int subtype;
        bool mirroredFacingRight;  // the butterflies' art faces left, the flyers' right
    };
    const Case cases[] = {{6, true}, {8, false}};
    // A strip 30 wide: every step leaves it, to the left or to the right.
    const Point low{100, 0}, high{130, 1000}, from{115, 500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        CSNGCatInnerLandMarkObj* l = landmark(c.subtype, static_cast<unsigned>(-3000 - c.subtype));
        ASSERT_NE(l, nullptr);
        // Not one of the theme's wanderers, so its call back starts no further move.
        CZQBaseSprite* probe = CZQBaseSprite::create("eff_butterfly_a.spr");
        ASSERT_NE(probe, nullptr);
        l->addChild(probe);
        int backFromLeft = 0, backFromRight = 0;
        for (int trial = 0; trial < 40; ++trial) {
            probe->setPosition(from);
            l->fnRandomMove(probe, low, high, 1);
            const float dt = 0.1f;
            float took = 0;
            for (int guard = 0; guard < 100 && probe->numberOfRunningActions() > 0; ++guard) {
                step(1, dt);
                took += dt;
            }
            ASSERT_EQ(probe->numberOfRunningActions(), 0u);
            // 1 to 4.9 s, plus the frame the move starts on (and one of rounding at most).
            EXPECT_GE(took, 1 + dt - 1e-3f);
            EXPECT_LE(took, 4.9f + 2 * dt + 1e-3f);
            const Point at = probe->getPosition();
            const float rise = std::fabs(at.y - from.y);
            EXPECT_GE(rise, 20);
            EXPECT_LE(rise, 49);
            if (at.x >= low.x + 40 && at.x <= low.x + 69) {
                ++backFromLeft;
                EXPECT_EQ(probe->isFlipX(), c.mirroredFacingRight) << trial;
            } else if (at.x >= high.x - 69 && at.x <= high.x - 40) {
                ++backFromRight;
                EXPECT_EQ(probe->isFlipX(), !c.mirroredFacingRight) << trial;
            } else {
                ADD_FAILURE() << "ended at x " << at.x;
            }
        }
        EXPECT_GT(backFromLeft, 0);
        EXPECT_GT(backFromRight, 0);
        probe->removeFromParentAndCleanup(true);
    }
}

TEST_F(LandmarkSparkleTest, CallBacksLeaveAloneWhatIsNotTheirs)
{
    CSNGCatInnerLandMarkObj* l = landmark(7);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* planet = l->getPart(0);
    CZQBaseSprite* sparkle = l->getPart(11);
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(sparkle, nullptr);
    planet->stopAllActions();
    sparkle->stopAllActions();
    const Point sparkleAt = sparkle->getPosition();
    // Not a sparkle of this theme; a sparkle is no wanderer; a call back without its node or part.
    l->CBSparkle(planet, planet);
    l->CBRandomMove(sparkle, sparkle);
    l->CBSparkle(nullptr, sparkle);
    l->CBSparkle(sparkle, nullptr);
    l->fnSparkle(sparkle, {0, 0}, {10, 10}, nullptr);
    l->fnRandomMove(nullptr, {0, 0}, {10, 10}, 1);
    EXPECT_EQ(planet->numberOfRunningActions(), 0u);
    EXPECT_EQ(sparkle->numberOfRunningActions(), 0u);
    EXPECT_EQ(sparkle->getPosition(), sparkleAt);
    // The sparkle itself does start again.
    l->CBSparkle(sparkle, sparkle);
    EXPECT_EQ(sparkle->numberOfRunningActions(), 3u);
}

} // namespace
