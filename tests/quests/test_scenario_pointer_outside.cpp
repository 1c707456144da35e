// Pointer steps on outside objects: the arrow on the object of the step's type and first
// sub-type, and off the map when none matches.
#include "outside/OutsideGround.h"

#include "PointerQuestTable.h"

namespace {

using pointerquest::arrow;
using pointerquest::fresh;

// --- an outside object -----------------------------------------------------------------------

class ScenarioPointerOutsideTest : public outsidetest::OutsideTest {
protected:
    void TearDown() override
    {
        fresh();
        OutsideTest::TearDown();
    }
    // The sample's outside objects on the first layer, and the quest on the tutorial's index 14.
    void run(const std::string& step)
    {
        loadOutside();
        layer->setbInitEnd(true);
        fresh();
        writeResource(CSNGNew_QuestData::kFile, pointerquest::table(14, step));
    }
    CSNGCatOutObj* outside(int id) { return showCafe()->getObject(id); }
};

TEST_F(ScenarioPointerOutsideTest, TheArrowGoesOnTheOutsideObjectOfTheTypeAndSubType)
{
    // The sample's windmill is 63/1 (8003), the upgrade building 67/1 (8004).
    run("Target=\"5\" TgType=\"67\" TgSubType=\"1,5\"");
    CZQBaseSprite* marker = arrow();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(outside(8004), nullptr);
    EXPECT_EQ(marker->getParent(), outside(8004));
    EXPECT_EQ(marker->getTag(), CSNGCatOutObj::kTagNaviArrow);

    fresh();
    writeResource(CSNGNew_QuestData::kFile, pointerquest::table(14, "Target=\"5\" TgType=\"63\" TgSubType=\"1\""));
    marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), outside(8003));
}

TEST_F(ScenarioPointerOutsideTest, NoObjectOfTheSubTypeLeavesTheArrowOffTheMap)
{
    run("Target=\"5\" TgType=\"63\" TgSubType=\"2\"");
    CZQBaseSprite* marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), nullptr);
}

} // namespace
