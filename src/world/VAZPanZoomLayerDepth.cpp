// The depth lists: map actors sorted back to front into z orders of the world view.
#include <algorithm>
#include <vector>

#include "data/CZQObjectTables.h"
#include "engine/core/Director.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"

using engine::Point;

namespace {

// The visible area is grown by this much on every side before entries are ordered.
constexpr float kSortMargin = 150;
// Entries this far out at negative x stand in the outside area and are not ordered.
constexpr float kOutsideColumn = -18;

int tileSum(const ZSortData& e) { return static_cast<int>(e.tilePos.x + e.tilePos.y); }

template <class List>
typename List::iterator findNode(List& list, const engine::Node* node)
{
    return std::find_if(list.begin(), list.end(), [node](const ZSortData& e) { return e.node == node; });
}

} // namespace

void VAZPanZoomLayer::insertInto(std::list<ZSortData>& list, const ZSortData& entry)
{
    if (!m_UpdateZSort || !entry.node || findNode(list, entry.node) != list.end())
        return;
    list.push_back(entry);
}

void VAZPanZoomLayer::InsertZNode(engine::Node* node, Point tilePos, engine::Size size, bool fixedLow,
                                  uint8_t mirror, int kind, bool top)
{
    insertInto(m_depthList, ZSortData{node, tilePos, size, fixedLow, kind, mirror, top});
}

void VAZPanZoomLayer::InsertZNode_Out(engine::Node* node, Point tilePos, engine::Size size, bool fixedLow,
                                      uint8_t mirror, int kind, bool top)
{
    insertInto(m_outDepthList, ZSortData{node, tilePos, size, fixedLow, kind, mirror, top});
}

void VAZPanZoomLayer::RemoveZNode(engine::Node* node)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = findNode(m_depthList, node); it != m_depthList.end())
        m_depthList.erase(it);
}

void VAZPanZoomLayer::ReorderZNode(engine::Node* node, Point tilePos, uint8_t mirror)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = findNode(m_depthList, node); it != m_depthList.end()) {
        it->tilePos = tilePos;
        it->mirror = mirror;
    }
}

void VAZPanZoomLayer::setZNodeTop(engine::Node* node, bool top)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = findNode(m_depthList, node); it != m_depthList.end())
        it->top = top;
}

void VAZPanZoomLayer::removeChild(engine::Node* child, bool cleanup)
{
    // The entries do not own their nodes: a node leaving the world view leaves both lists even
    // while sorting is switched off, so no sort ever reaches a freed node.
    m_depthList.remove_if([child](const ZSortData& e) { return e.node == child; });
    m_outDepthList.remove_if([child](const ZSortData& e) { return e.node == child; });
    LayerPanZoom::removeChild(child, cleanup);
}

void VAZPanZoomLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    m_depthList.clear();
    m_outDepthList.clear();
    LayerPanZoom::removeAllChildrenWithCleanup(cleanup);
}

int VAZPanZoomLayer::objectTypeOf(const ZSortData& entry) const
{
    if (entry.kind != ZSortData::kObject)
        return 0;
    return cafeApi().CSNGCatInnerObj.getObjType(entry.node);
}

bool VAZPanZoomLayer::sortsBefore(const ZSortData& e, const ZSortData& s) const
{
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
}

void VAZPanZoomLayer::ZOrderSorting(bool all)
{
    if (!m_UpdateZSort)
        return;
    std::list<ZSortData> entries;
    entries.swap(m_depthList);
    std::vector<ZSortData> offScreen;
    std::vector<ZSortData> onScreen;
    offScreen.reserve(entries.size());
    onScreen.reserve(entries.size());

    const engine::Size win = engine::Director::instance().getWinSize();
    const Point low = convertToNodeSpace(Point{0, 0});
    const Point high = convertToNodeSpace(Point{win.width, win.height});
    engine::Rect visible(std::min(low.x, high.x) - kSortMargin, std::min(low.y, high.y) - kSortMargin,
                         std::abs(high.x - low.x) + 2 * kSortMargin, std::abs(high.y - low.y) + 2 * kSortMargin);

    for (const ZSortData& e : entries) {
        const engine::Rect box(e.node->getPosition(), e.node->getContentSize());
        if (!box.intersectsRect(visible)) {
            offScreen.push_back(e);
            continue;
        }
        if (!all) {
            const int type = objectTypeOf(e);
            if (type == kTypeDoor || type == kTypeWall || type == kTypeWallHung || type == kTypeFloor)
                continue;  // fixed depth: the node keeps its z and leaves the list
        }
        if (e.tilePos.x <= kOutsideColumn)
            continue;
        auto at = std::find_if(onScreen.begin(), onScreen.end(), [&](const ZSortData& s) { return sortsBefore(e, s); });
        onScreen.insert(at, e);
    }

    // The landmark's base and back piece lie under everything of their list.
    for (std::vector<ZSortData>* part : {&offScreen, &onScreen}) {
        for (const ZSortData& e : *part) {
            const int type = objectTypeOf(e);
            if (type == kTypeLandmarkBase || type == kTypeLandmarkBack) {
                e.node->setZOrder(type == kTypeLandmarkBase ? 0 : 1);
                break;
            }
        }
    }

    for (std::vector<ZSortData>* part : {&offScreen, &onScreen}) {
        for (const ZSortData& e : *part) {
            const int type = objectTypeOf(e);
            if (type == kTypeLandmarkBase)
                continue;
            if (type == kTypeRug) {
                e.node->setZOrder(tileSum(e));
                continue;
            }
            m_depthList.push_back(e);
        }
    }

    int counter = kSortFirstZ;
    engine::Node* outline = getChildByTag(kTagPickOutline);
    for (const ZSortData& e : m_depthList) {
        const int type = objectTypeOf(e);
        if (type == kTypeFloor)
            continue;
        if (type == kTypeRug) {
            e.node->setZOrder(tileSum(e));
            continue;
        }
        if (type == kTypeBalloonStand) {
            e.node->setZOrder(kBalloonStandZ);
            continue;
        }
        if (outline && e.node == m_selectObject.get())
            outline->setZOrder(counter);
        if (e.fixedLow)
            e.node->setZOrder(kFixedLowZ);
        else if (e.top)
            e.node->setZOrder(kTopZ);
        else if (e.isWalker() && e.mirror == 1)
            e.node->setZOrder(kMirroredWalkerZ);
        else
            e.node->setZOrder(counter++);
    }
}

void VAZPanZoomLayer::ZOrderSorting_OutObject()
{
    if (!m_UpdateZSort)
        return;
    const bool moving = getChildByTag(kTagPickOutline) != nullptr;
    for (const ZSortData& e : m_outDepthList) {
        Point pos = e.tilePos;
        if (moving && e.node == m_selectOutObject.get())
            if (auto current = outsideApi().CSNGCatOutObj.getMapPos(e.node))
                pos = *current;
        if (e.fixedLow)
            e.node->setZOrder(kFixedLowOutZ);
        else if (e.top)
            e.node->setZOrder(kTopZ);
        else if (e.isWalker() && e.mirror == 1)
            e.node->setZOrder(kMirroredWalkerZ);
        else
            e.node->setZOrder(static_cast<int>(pos.x + pos.y + kOutZBase));
    }
}

namespace {

constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;

} // namespace

bool VAZPanZoomLayer::CheckTableCnt() const
{
    const int placed = m_mapMgr ? m_mapMgr->getObjectCount(kTypeTable, 0, 0) : 0;
    return placed >= CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, 0);
}

bool VAZPanZoomLayer::CheckChairCnt() const
{
    const int placed = m_mapMgr ? m_mapMgr->getObjectCount(kTypeChair, 0, 0) : 0;
    return placed >= CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, 1);
}
