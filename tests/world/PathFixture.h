#pragma once
// Grounds for the path and map tests: object-data rows made in the test, objects standing on a
// grid drawn as text, and a clean shared path finder and link table around each test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/ObjData.h"
#include "app/SubsystemWiring.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "support/DataFixture.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"
#include "world/WorldApi.h"

namespace worldtest {

// An object-data row of a type with a w x h footprint; `rows` are the workspace row masks (bit j
// of row i sets cell [i][j]), all set when empty.
inline engine::RefPtr<ObjData> makeRow(int type, int w, int h, std::vector<uint16_t> rows = {}, int putType = 0)
{
    engine::RefPtr<ObjData> row(new ObjData());
    row->release();
    row->setType(static_cast<uint8_t>(type));
    row->setWorkspaceX(static_cast<uint8_t>(w));
    row->setWorkspaceY(static_cast<uint8_t>(h));
    row->setPuttype(static_cast<uint8_t>(putType));
    std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
    for (int i = 0; i < w && i < ObjData::kMaxWorkspace; ++i)
        masks[static_cast<std::size_t>(i)] =
            rows.empty() ? static_cast<uint16_t>((1u << h) - 1) : rows[static_cast<std::size_t>(i)];
    row->setWorkspace(masks);
    return row;
}

inline MapObjectView placed(const ObjData* row, float x, float y, int mirror = 0, int id = 0)
{
    MapObjectView o;
    o.id = id;
    o.type = row->getType();
    o.mapPos = engine::Point(x, y);
    o.mirror = mirror;
    o.data = row;
    return o;
}

class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        finder().clear();
    }
    void TearDown() override
    {
        finder().clear();
        unwireSubsystems();
    }

    static CZQPathFinder& finder() { return *CZQPathFinder::getInstance(); }

    // Feeds the finder a grid drawn row by row (y down the list, x along a row): '#' a 1 x 1
    // blocking object, 'D' a door, anything else free. The back rows x < 2, y < 2 block anyway.
    void draw(const std::vector<std::string>& picture)
    {
        std::vector<MapObjectView> objects;
        for (std::size_t y = 0; y < picture.size(); ++y) {
            for (std::size_t x = 0; x < picture[y].size(); ++x) {
                const char c = picture[y][x];
                if (c == '#')
                    objects.push_back(placed(m_block.get(), static_cast<float>(x), static_cast<float>(y)));
                else if (c == 'D')
                    objects.push_back(placed(m_door.get(), static_cast<float>(x), static_cast<float>(y)));
            }
        }
        finder().SetMapData(objects, static_cast<unsigned>(picture[0].size()), static_cast<unsigned>(picture.size()), 64,
                            32);
    }

    engine::RefPtr<ObjData> m_block = makeRow(10, 1, 1);
    engine::RefPtr<ObjData> m_door = makeRow(14, 1, 1);
};

// Map layers stand on the engine and read the sample data's object categories.
class MapTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        testsupport::DataTest::SetUp();
        engine::Director::reset();
        CZQPathFinder::getInstance()->clear();
        // The shown map manager answers the other subsystems through the world's links.
        unwireSubsystems();
        wireSubsystems();
    }
    void TearDown() override
    {
        CZQPathFinder::getInstance()->clear();
        CSNGBaseMapMgr::setShown(nullptr);
        unwireSubsystems();
        engine::Director::reset();
        testsupport::DataTest::TearDown();
    }

    static CZQPathFinder& finder() { return *CZQPathFinder::getInstance(); }
};

// A cafe-map answer holding the given BaseMapInfo elements.
inline std::string mapAnswer(const std::string& infos, const char* result = "1")
{
    return std::string("<RSLT Result=\"") + result + "\" timestamp=\"1700000000\"><BaseMap>" + infos + "</BaseMap></RSLT>";
}

// One layer element; the attributes after the size are given whole.
inline std::string layerInfo(int index, int type, int width, int height, const std::string& more = "")
{
    return "<BaseMapInfo Index=\"" + std::to_string(index) + "\" Type=\"" + std::to_string(type) + "\" Width=\"" +
           std::to_string(width) + "\" Height=\"" + std::to_string(height) + "\" " + more + "/>";
}

} // namespace worldtest
