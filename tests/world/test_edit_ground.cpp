// The edit-mode ground itself: the objects a test puts stand on their tiles in the shown view,
// under the window points the fingers use, and block their footprint in the path grid.
#include "EditFixture.h"

namespace edittest {
namespace {

TEST_F(EditTest, PutObjectsStandOnTheirTilesUnderTheirWindowPoints)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    EXPECT_EQ(VAZPanZoomLayer::current(), cafe);
    EXPECT_EQ(desk->getParent(), cafe);
    EXPECT_EQ(desk->getPosition(), cafe->getLocationFromTilePos({10, 5}));
    const engine::Point window = windowPointOf(desk);
    EXPECT_TRUE(desk->IsTouch(cafe->convertToNodeSpace(window)));
    EXPECT_EQ(cafe->getMapMgr()->getChoiceObject(cafe->convertToNodeSpace(window)), desk);
    // The 2 x 2 table blocks (10, 5) back to (9, 4).
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    for (auto [x, y] : {std::pair{10, 5}, {9, 5}, {10, 4}, {9, 4}})
        EXPECT_EQ(grid->getTileState({static_cast<uint8_t>(x), static_cast<uint8_t>(y)}), CZQPathFinder::kBlocked) << x << "," << y;
    EXPECT_EQ(grid->getTileState({11, 5}), CZQPathFinder::kFree);
}

} // namespace
} // namespace edittest

namespace edittest {
namespace {

TEST_F(EditTest, TheCafesFirstViewIsTheWholeWorldAtItsSmallestScale)
{
    put(10, 1, 0, {10, 5}, 7001);
    layer->SetInnerObject();
    CZQPathFinder::getInstance()->clear();
    cafe->setScale(1.2f);
    ASSERT_TRUE(worldApi().VAZPanZoomLayer.initPetSetting.linked());
    worldApi().VAZPanZoomLayer.initPetSetting(cafe);
    EXPECT_FLOAT_EQ(cafe->getScale(), cafe->minPossibleScale());
    EXPECT_EQ(cafe->getPosition(), VAZPanZoomLayer::kFirstViewPosition);
    EXPECT_EQ(CZQPathFinder::getInstance()->getTileState({10, 5}), CZQPathFinder::kBlocked) << "the path grid is fed";
}

} // namespace
} // namespace edittest
