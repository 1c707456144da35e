#pragma once
// Ground of the landmark tests: the map-object ground (the build tree's object tables and sprite
// packs, the shown cafe's layer 0 manager with its layer in the running scene, tiles of 100
// points, table rows a test adds), the Effect pack that holds the theme part scripts, a loading
// flag and a friend-map flag the tests set, a fixed random seed, and landmarks made the way the
// loading makes them.
#include "cafe/MapObjectsFixture.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "engine/platform/FileUtils.h"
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
        // The layer runs in the scene, as the world view's does: a node that is not running has
        // its tick and its actions paused.
        scene->addChild(ownLayer);
    }

    void TearDown() override
    {
        if (ownLayer && ownLayer->getParent())
            ownLayer->removeFromParentAndCleanup(true);
        MapObjectsTest::TearDown();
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

    // Rows of a piece type for subtypes the sample data has none of, with their category entries:
    // private copies of the build tree's object table and the category file, read in their place.
    void addRows(int type, std::initializer_list<int> subtypes, const std::string& categoryFile)
    {
        std::string rows;
        std::string entries;
        for (int subtype : subtypes) {
            const std::string t = std::to_string(type);
            const std::string st = std::to_string(subtype);
            // Indices past the sample rows of the table's last group (an index is one byte).
            constexpr int kFirstExtraIndex = 120;
            const std::string index = std::to_string(kFirstExtraIndex + (type - 74) * 20 + subtype);
            rows += cafetest::row({{"type", t}, {"index", index}, {"subtype", st}, {"workspacex", "2"}, {"workspacey", "2"},
                                   {"name", "extra_" + t + "_" + st}});
            entries += "<Object_Info Index=\"" + st + "\" ObJectFile=\"landmark_plain.spr\" sx=\"2\" sy=\"2\"/>";
        }
        std::string csv = plainData("Data/ObjectData.csv");
        if (!csv.empty() && csv.back() != '\n')
            csv += '\n';
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv + rows));
        std::string category = plainData(categoryFile);
        const std::size_t end = category.rfind("</Object>");
        ASSERT_NE(end, std::string::npos) << categoryFile;
        writeResource(categoryFile, cafetest::enciphered(category.insert(end, entries)));
        categories.reset();
        table.reset();
        CZQObjectTables::DeleteObjTables();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
    }

    // A data file as the game reads it, deciphered; the private copy when there is one.
    static std::string plainData(const std::string& rel)
    {
        const std::vector<uint8_t> bytes = engine::FileUtils::instance().getFileData(rel);
        if (bytes.empty())
            return {};
        const auto plain = CZQXMLEncryptHelper::instance().decodeCopy(bytes.data(), static_cast<int>(bytes.size()));
        return std::string(reinterpret_cast<const char*>(plain.get()));
    }

    bool loaded = true;
    bool friendMap = false;
};

} // namespace landmarktest
