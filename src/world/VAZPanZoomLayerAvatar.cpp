// The player's tap on the own cafe moves the manager's avatar: beside a touched object at once,
// or along a path to a touched floor tile.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/ObjData.h"
#include "guests/GuestsApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

using engine::Point;

namespace {

// The avatar's standing motions and the walking ones they come from.
enum : int { kStandBack = 45, kStandFront = 46, kWalkBack = 47, kWalkFront = 48 };
// Objects of these types put the avatar at once on their tile + (1, -1): buildings.
bool standsBeside(int type) { return type == 42 || type == 43 || type == 45 || type == 56 || (type >= 58 && type <= 66); }
constexpr int kConstructionSite = 53;

std::vector<CZQPathFinder::node> searchPath(Point from, Point to)
{
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    return finder ? finder->PathFind(stPOINT::of(from), stPOINT::of(to), false, true)
                  : std::vector<CZQPathFinder::node>{};
}

// The candidate with the shortest non-empty path from `from`; the earlier one on a tie.
std::optional<std::size_t> shortestPath(Point from, const std::vector<Point>& candidates,
                                        std::vector<CZQPathFinder::node>* best)
{
    std::optional<std::size_t> winner;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::vector<CZQPathFinder::node> path = searchPath(from, candidates[i]);
        if (path.empty() || (winner && best && path.size() >= best->size()))
            continue;
        winner = i;
        if (best)
            *best = std::move(path);
    }
    return winner;
}

std::optional<MapObjectView> viewOf(engine::Node* object)
{
    if (!object)
        return std::nullopt;
    for (const MapObjectView& v : cafeApi().CSNGCatInnerObjMgr.getObjects(0))
        if (v.node == object)
            return v;
    return std::nullopt;
}

int standingMotion()
{
    const int motion = guestsApi().CZQAvata.getMotion();
    return motion == kWalkFront ? kStandFront : motion == kWalkBack ? kStandBack : motion;
}

} // namespace

void VAZPanZoomLayer::placeAvatarAt(Point tile, int direction)
{
    engine::Node* avatar = guestsApi().CZQGuestMgr.getAvata();
    if (!avatar)
        return;
    auto& a = guestsApi().CZQAvata;
    avatar->setPosition(getLocationFromTilePos(tile, true) - Point{0, kAvatarLift});
    a.setMapPos(tile);
    a.ChangeDirection(direction);
    ReorderZNode(avatar, tile, 0);
}

void VAZPanZoomLayer::fnMasterManagerMove(Point tile, Point point)
{
    auto& a = guestsApi().CZQAvata;
    engine::Node* avatar = guestsApi().CZQGuestMgr.getAvata();
    if (!avatar || m_reDesign || appApi().CZQGameLayer.getisFriendMap())
        return;
    const Point at = a.getMapPos();
    if (at.x < 0 || at.y < 0)
        return;

    // The view's own map manager; the shown one when the view was made without its maps.
    const CSNGBaseMapMgr* maps = m_mapMgr ? m_mapMgr.get() : CSNGBaseMapMgr::getShown();
    engine::Node* object = maps ? maps->getChoiceObject(point) : nullptr;
    a.setTouchPos(tile);
    a.setMasterManagerTouchObj(nullptr);
    const std::optional<MapObjectView> view = viewOf(object);
    const int type = view ? view->type : 0;
    const std::string name = view && view->data ? std::string(view->data->getName()) : std::string();

    if (view && standsBeside(type)) {
        a.stopMove();
        a.ChangeMotion(standingMotion());
        placeAvatarAt(view->mapPos + Point{1, -1}, 2);
        a.setBalloon(true, 2, name);
        return;
    }
    if (view && type != kConstructionSite) {
        const Point o = view->mapPos;
        const float wx = view->data ? view->data->getWorkspaceX() : 1;
        const float wy = view->data ? view->data->getWorkspaceY() : 1;
        const std::vector<Point> goals = {o + Point{1, 0}, o - Point{wx, 0}, o + Point{0, 1}, o - Point{0, wy}};
        static constexpr std::array<int, 4> kFacing = {3, 1, 0, 2};
        std::vector<CZQPathFinder::node> path;
        const std::optional<std::size_t> best = shortestPath(at, goals, &path);
        if (!best)
            return;
        a.setMasterManagerTouchObj(object);
        a.stopMove();
        a.ChangeMotion(standingMotion());
        // The search hands the path back from its goal: the goal's tile is its first step.
        placeAvatarAt({static_cast<float>(path.front().x), static_cast<float>(path.front().y)}, kFacing[*best]);
        a.setBalloon(true, 2, name);
        return;
    }

    if (tile.x < -3 || tile.y < -3)
        return;
    if (at.x < 2 || at.y < 2) {
        // Outside the room: in through the door first.
        if (const std::optional<MapObjectView> door = maps ? maps->getDoor() : std::nullopt) {
            const bool mirrored = door->mirror != 0;
            a.ChangeMotion(kStandFront);
            placeAvatarAt(mirrored ? door->mapPos - Point{1, 0} : door->mapPos - Point{0, 2}, mirrored ? 2 : 3);
        }
    }
    // Only the touched tile is a goal: an unreachable one is no walk to anywhere else.
    const Point touched{std::floor(tile.x), std::floor(tile.y)};
    if (searchPath(a.getMapPos(), touched).empty())
        return;
    a.walkTo(touched);
}
