#pragma once
// The depth sort as it stood before its order came from a grid: every on-screen entry inserted
// before the first placed entry the placement rule picks, found by a scan. It reads the world
// view and leaves it alone, returning the list it would leave and the z orders it would hand
// out, in order. The random-cafe test holds the world view to it; the depth benchmark times
// the world view against it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "world/VAZPanZoomLayer.h"

namespace worldtest {

struct ReferenceDepthSort {
    std::vector<ZSortData> list;
    std::vector<std::pair<engine::Node*, int>> z;  // in the order they are handed out
};

inline ReferenceDepthSort referenceDepthSort(VAZPanZoomLayer& view, const std::list<ZSortData>& entries, bool all,
                                             const std::function<int(engine::Node*)>& objType)
{
    using engine::Point;
    using L = VAZPanZoomLayer;
    const auto typeOf = [&](const ZSortData& e) { return e.kind == ZSortData::kObject ? objType(e.node) : 0; };
    const auto tileSum = [](const ZSortData& e) { return static_cast<int>(e.tilePos.x + e.tilePos.y); };
    const auto sortsBefore = [&](const ZSortData& e, const ZSortData& s) {
        const Point eb = e.backCorner();
        const bool bothObjects = e.kind == ZSortData::kObject && s.kind == ZSortData::kObject;
        if (bothObjects && tileSum(e) == tileSum(s) && s.backCorner() == eb)
            return false;
        if (eb.x <= s.tilePos.x && eb.y <= s.tilePos.y) {
            if (e.tilePos == s.tilePos)
                return (e.kind == ZSortData::kObject && s.isWalker()) ||
                       (e.kind == ZSortData::kGuest && s.kind == ZSortData::kPet);
            if (eb.x == s.tilePos.x || eb.y == s.tilePos.y)
                return e.tilePos.x < s.tilePos.x || e.tilePos.y < s.tilePos.y || e.size.width < 2;
            return true;
        }
        return false;
    };

    ReferenceDepthSort out;
    std::vector<ZSortData> offScreen;
    std::vector<ZSortData> onScreen;
    const engine::Size win = engine::Director::instance().getWinSize();
    const Point low = view.convertToNodeSpace(Point{0, 0});
    const Point high = view.convertToNodeSpace(Point{win.width, win.height});
    const engine::Rect visible(std::min(low.x, high.x) - 150, std::min(low.y, high.y) - 150,
                               std::abs(high.x - low.x) + 300, std::abs(high.y - low.y) + 300);
    for (const ZSortData& e : entries) {
        const engine::Rect box(e.node->getPosition(), e.node->getContentSize());
        if (!box.intersectsRect(visible)) {
            offScreen.push_back(e);
            continue;
        }
        if (!all) {
            const int type = typeOf(e);
            if (type == L::kTypeDoor || type == L::kTypeWall || type == L::kTypeWallHung || type == L::kTypeFloor)
                continue;
        }
        if (e.tilePos.x <= -18)
            continue;
        auto at = std::find_if(onScreen.begin(), onScreen.end(), [&](const ZSortData& s) { return sortsBefore(e, s); });
        onScreen.insert(at, e);
    }
    for (std::vector<ZSortData>* part : {&offScreen, &onScreen}) {
        for (const ZSortData& e : *part) {
            const int type = typeOf(e);
            if (type == L::kTypeLandmarkBase || type == L::kTypeLandmarkBack) {
                out.z.emplace_back(e.node, type == L::kTypeLandmarkBase ? 0 : 1);
                break;
            }
        }
    }
    for (std::vector<ZSortData>* part : {&offScreen, &onScreen}) {
        for (const ZSortData& e : *part) {
            const int type = typeOf(e);
            if (type == L::kTypeLandmarkBase)
                continue;
            if (type == L::kTypeRug) {
                out.z.emplace_back(e.node, tileSum(e));
                continue;
            }
            out.list.push_back(e);
        }
    }
    int counter = L::kSortFirstZ;
    engine::Node* outline = view.getChildByTag(L::kTagPickOutline);
    for (const ZSortData& e : out.list) {
        const int type = typeOf(e);
        if (type == L::kTypeFloor)
            continue;
        if (type == L::kTypeBalloonStand) {
            out.z.emplace_back(e.node, L::kBalloonStandZ);
            continue;
        }
        if (outline && e.node == view.getSelectObject())
            out.z.emplace_back(outline, counter);
        if (e.fixedLow)
            out.z.emplace_back(e.node, L::kFixedLowZ);
        else if (e.top)
            out.z.emplace_back(e.node, L::kTopZ);
        else if (e.isWalker() && e.mirror == 1)
            out.z.emplace_back(e.node, L::kMirroredWalkerZ);
        else
            out.z.emplace_back(e.node, counter++);
    }
    return out;
}

// The reference's z orders applied to the nodes, in its order.
inline void applyReferenceDepthSort(const ReferenceDepthSort& sort)
{
    for (const auto& [node, z] : sort.z)
        node->setZOrder(z);
}

} // namespace worldtest
