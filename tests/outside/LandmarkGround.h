#pragma once
// Ground of the landmark tests: the map-object ground (the build tree's object tables and sprite
// packs, the shown cafe's layer 0 manager, tiles of 100 points), the Effect pack that holds the
// theme part scripts, a loading flag and a friend-map flag the tests set, a fixed random seed, and
// landmarks made the way the loading makes them.
#include "cafe/MapObjectsFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "engine/render/SceneDump.h"
#include "outside/CSNGCatInnerLandMarkObj.h"
#include "outside/CSNGCatInnerLandMarkSideObj.h"
#include "outside/CSNGCatInnerLandMarkTileObj.h"

namespace landmarktest {

constexpr float kDt = 0.025f;

class LandmarkTest : public cafetest::MapObjectsTest {
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        if (HasFatalFailure())
            return;
        srand48(27);
        appApi().CZQGameLayer.getbInitEnd.link([this] { return loaded; });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
    }

    // A landmark of a table subtype on its plot, made by the layer's manager; null when none was
    // made (the subtype has no table row).
    CSNGCatInnerLandMarkObj* landmark(int subtype, unsigned id = static_cast<unsigned>(CSNGCatInnerLandMarkObj::kPlotId))
    {
        return dynamic_cast<CSNGCatInnerLandMarkObj*>(put(74, subtype, 0, {0, 0}, id));
    }

    // Steps n frames of dt: the scheduler ticks the landmark, the action manager its parts.
    static void step(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // Steps whole frames of kDt until about `seconds` have passed.
    static void run(float seconds) { step(static_cast<int>(seconds / kDt + 0.5f)); }

    // The scene dump of a landmark with its hidden parts, one line each.
    static std::vector<std::string> dumpOf(const CSNGCatInnerLandMarkObj* l)
    {
        std::vector<std::string> lines;
        const std::string text = engine::SceneDump::of(l, true);
        std::size_t from = 0;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
            lines.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        return lines;
    }

    // The slots a landmark holds a part in.
    static std::vector<int> filledSlots(const CSNGCatInnerLandMarkObj* l)
    {
        std::vector<int> slots;
        for (int s = 0; s < CSNGCatInnerLandMarkObj::kPartCount; ++s)
            if (l->getPart(s))
                slots.push_back(s);
        return slots;
    }

    bool loaded = true;
    bool friendMap = false;
};

} // namespace landmarktest
