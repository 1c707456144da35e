// Objects coming onto the map: taken out of the inventory or a shop, a placed object exchanged for
// another look, the expansion marker, and the cafe's first view once everything stands.
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"

#include <optional>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"

namespace {

using engine::Point;

constexpr int kTypeCounter = 4;
constexpr int kTypeMagic = 49;
// The object-data Inven value of a row that stands outside the cafe.
constexpr int kInvenOutside = 4;
// The quest line of the tutorial, and the scenario line whose quest type 1 sends outside
// take-outs to their fixed spot.
constexpr int kTutorialLine = 0;
constexpr int kScenarioLine = 1;
constexpr int kScenarioQuestType = 1;
// The redesign mode that hides the pets and guests.
constexpr int kRedesignPetMode = 1;
// A screen centre tile with x above this shows the cafe or its surroundings, not the grounds.
constexpr float kOutsideEdgeX = -18;
// Along their wall, a wall piece starts on the first tile and the hung kinds on the second.
constexpr float kWallPieceStart = 1;
constexpr float kWallHungStart = 2;
// The scan for a free spot steps two tiles at a time and leaves the last two rows alone.
constexpr int kScanStep = 2;
constexpr int kScanMargin = 2;
// The server-wait gauge of a look change, and the door's fixed depth among the view's children.
constexpr uint8_t kGaugeLookChange = 4;
constexpr int kDoorZ = 5;
// A cafe grown this far (half height above, integer half width above) shows no expansion marker.
constexpr float kGrownHalfHeight = 20;
constexpr int kGrownHalfWidth = 15;

using edit_mode::placeable;
using edit_mode::isWallMounted;


bool isPieceOrRug(int type)
{
    return type == VAZPanZoomLayer::kTypeFloor || type == VAZPanZoomLayer::kTypeWall || type == VAZPanZoomLayer::kTypeRug;
}

// An even coordinate is raised to the next odd one.
float odd(float v)
{
    const int whole = static_cast<int>(v);
    return (whole & 1) == 0 ? static_cast<float>(whole + 1) : v;
}

// A made object comes with a reference for the caller: held here, the extra one given back.
engine::RefPtr<engine::Node> adopt(engine::Ref* made)
{
    engine::RefPtr<engine::Node> node(dynamic_cast<engine::Node*>(made));
    if (made)
        made->release();
    return node;
}

} // namespace

bool VAZPanZoomLayer::initPetSetting()
{
    SetPathFinderAll();
    // The pets' loading already stood each cafe pet on its tile with its depth entry.
    ZOrderSorting(true);
    setScale(minPossibleScale());
    recoverPositionAndScale(false);
    setPosition(kFirstViewPosition);
    return true;
}

// --- interior objects ------------------------------------------------------------------------

void VAZPanZoomLayer::TakeOutInvenObject(CSNGObjectInfo* record, uint8_t putType, bool continuePlacing)
{
    if (!record)
        return;
    setPutType(putType);
    const int type = record->getObjType();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* row = table ? table->FindObjData(type, record->getObjSubType(), record->getObjSpriteFrame()) : nullptr;
    if (row && row->getInven() == kInvenOutside) {
        engine::RefPtr<engine::Node> outside = adopt(outsideApi().CSNGCatOutObj.CreateOutObj(
            record->getFileName(), type, record->getObjSubType(), record->getObjSpriteFrame(), record->getMirror(), true));
        if (outside)
            record->setMapPos(takeOutOutside(outside.get()));
        return;
    }
    setMapMode(isPieceOrRug(type) ? kModeExchange : kModeRedesign);

    engine::RefPtr<engine::Node> node = adopt(cafeApi().CSNGCatInnerObj.CreateTakeOutObj(record, false));
    PlaceableObject* object = placeable(node.get());
    if (!object || !object->getObjInfo())
        return;
    AllPetStateChange(false, kRedesignPetMode);

    const Point spot = takeOutSpot(node.get(), continuePlacing);
    // Continued placing hands over the record of the object placed before: that one stays where
    // it stands, only the new object's own record takes the spot.
    const PlaceableObject* before = placeable(m_beforeInstallObject.get());
    if (!before || before->getObjInfo() != record)
        record->setMapPos(spot);
    object->getObjInfo()->setMapPos(spot);
    node->setPosition(getLocationFromTilePos(spot));
    addChild(node.get(), getPanzoomZorder(Point(static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight))));
    SetSelectObject(node.get());
    m_placementActive = true;
}

Point VAZPanZoomLayer::takeOutSpot(engine::Node* node, bool continuePlacing)
{
    PlaceableObject* object = placeable(node);
    CSNGObjectInfo& info = *object->getObjInfo();
    const ObjData* row = object->getObjData();
    const int type = info.getObjType();
    const bool mirrored = info.getMirror() != 0;

    Point next;
    if (continuePlacing && m_beforeInstallObject && continuedSpot(node, m_beforeInstallObject.get(), next))
        return next;

    const float depth = row ? static_cast<float>(row->getWorkspaceY()) : 1;
    if (isWallMounted(type)) {
        const float start = type == kTypeWall ? kWallPieceStart : kWallHungStart;
        const Point spot = mirrored ? Point(odd(depth + 1), start) : Point(start, odd(depth + 1));
        centreOn(getLocationFromTilePos(spot));
        return spot;
    }

    float w = row ? static_cast<float>(row->getWorkspaceX()) : 1;
    float h = depth;
    if (mirrored)
        std::swap(w, h);
    Point spot = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kTutorialLine) == 0 ? freeSpotOrCentre(node, w, h)
                                                                                       : kTutorialTakeOutSpot;
    centreOn(getLocationFromTilePos(mapCentreTile()));
    const float width = static_cast<float>(m_mapWidth);
    const float height = static_cast<float>(m_mapHeight);
    if (spot.x - w < 1)
        spot.x = w + 1;
    else if (spot.x > width)
        spot.x = width - 1;
    if (spot.y - h < 1)
        spot.y = h + 1;
    else if (spot.y > height)
        spot.y = height - 1;
    if (type == kTypeFloor)
        spot = Point(odd(spot.x), odd(spot.y));
    return spot;
}

bool VAZPanZoomLayer::continuedSpot(engine::Node* node, engine::Node* before, Point& spot)
{
    PlaceableObject* previous = placeable(before);
    if (!previous || !previous->getObjInfo())
        return false;
    const Point p = previous->getObjInfo()->getMapPos();
    const ObjData* previousRow = previous->getObjData();
    const float pw = previousRow ? static_cast<float>(previousRow->getWorkspaceX()) : 1;
    const float ph = previousRow ? static_cast<float>(previousRow->getWorkspaceY()) : 1;
    const CSNGObjectInfo& info = *placeable(node)->getObjInfo();
    if (isWallMounted(info.getObjType())) {
        spot = info.getMirror() != 0 ? Point(p.x + ph, p.y) : Point(p.x, p.y + ph);
        return true;
    }

    // Beside the previous one: in front, to the left, behind, to the right, as far as the map goes.
    const float width = static_cast<float>(m_mapWidth);
    const float height = static_cast<float>(m_mapHeight);
    const struct {
        Point tile;
        bool inside;
    } candidates[] = {
        {{p.x, p.y + ph}, p.y + ph <= height - 1},
        {{p.x - pw, p.y}, p.x - pw >= pw + 1},
        {{p.x, p.y - ph}, p.y - ph >= ph + 1},
        {{p.x + pw, p.y}, p.x + pw <= width - 1},
    };
    spot = p;
    for (const auto& c : candidates)
        if (c.inside && CheckPutObject(c.tile, node)) {
            spot = c.tile;
            break;
        }
    return true;
}

Point VAZPanZoomLayer::freeSpotOrCentre(engine::Node* node, float w, float h)
{
    CSNGObjectInfo& info = *placeable(node)->getObjInfo();
    // From the front corner of the map backwards, the first spot where the object may stand.
    for (int j = 0; j < m_mapHeight - kScanMargin; j += kScanStep)
        for (int i = 0; i < m_mapWidth - kScanMargin; i += kScanStep) {
            const Point candidate(static_cast<float>(m_mapWidth) - w - static_cast<float>(i),
                                  static_cast<float>(m_mapHeight) - h - static_cast<float>(j));
            info.setMapPos(candidate);
            if (CheckPutObject_for_Auto(node, false, false))
                return candidate;
        }
    return mapCentreTile();
}

Point VAZPanZoomLayer::mapCentreTile() const
{
    return getTilePosFromLocation(
        getLocationFromTilePos(Point(static_cast<float>(m_mapWidth / 2), static_cast<float>(m_mapHeight / 2))));
}

void VAZPanZoomLayer::centreOn(Point inView)
{
    MoveMap(0, (convertToNodeSpace(kScreenCentre) - inView) * getScale());
}

// --- outside objects -------------------------------------------------------------------------

void VAZPanZoomLayer::TakeOut_OutObject(CSNGOutObjectInfo* record, uint8_t putType, bool flag)
{
    (void)flag;
    if (!record)
        return;
    // Stored without entering redesign: the outside placement runs on its own.
    m_putType = putType;
    engine::RefPtr<engine::Node> outside = adopt(outsideApi().CSNGCatOutObj.CreateOutObjOf(record));
    if (!outside)
        return;
    outsideApi().CSNGCatOutObj.setRecordMapPos(record, takeOutOutside(outside.get()));
}

Point VAZPanZoomLayer::takeOutOutside(engine::Node* object)
{
    const Point spot = outsideTakeOutSpot();
    outsideApi().CSNGCatOutObj.setMapPos(object, spot);
    const Point at = getLocationFromTilePos(spot);
    object->setPosition(at);
    addChild(object, getPanzoomZorder(Point(static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight))));
    centreOn(at);
    SetSelect_OutObject(object);
    CZQPathFinder::getInstance()->setting_Map_Area(true);
    return spot;
}

Point VAZPanZoomLayer::outsideTakeOutSpot() const
{
    Point spot = getTilePosFromLocation(convertToNodeSpace(kScreenCentre));
    if (spot.x > kOutsideEdgeX)
        spot = kOutsideTakeOutSpot;
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestType(kScenarioLine) == kScenarioQuestType)
        spot = kScenarioTakeOutSpot;
    return spot;
}

// --- a new look ------------------------------------------------------------------------------

void VAZPanZoomLayer::ChangeObjectLook(CSNGObjectInfo* record, bool withLoadingBar)
{
    if (!record || !m_mapMgr)
        return;
    const int type = record->getObjType();
    std::optional<MapObjectView> placed;
    if (type == kTypeDoor)
        placed = m_mapMgr->getDoor();
    else if (type == kTypeCounter)
        placed = m_mapMgr->getCounter();
    else
        placed = m_mapMgr->getObject(type, record->getObjSubType(), record->getObjSpriteFrame());
    PlaceableObject* old = placeable(placed ? placed->node : nullptr);
    if (!old || !old->getObjInfo()) {
        // A magic object has nothing to replace: it comes out as a new one.
        if (type == kTypeMagic)
            TakeOutInvenObject(record, kPutInventory, false);
        return;
    }
    engine::RefPtr<engine::Node> oldNode(placed->node);
    const CSNGObjectInfo& oldInfo = *old->getObjInfo();
    record->setLitterStatus(oldInfo.getLitterStatus());
    record->setCropObjId(oldInfo.getCropObjId());
    record->setMirror(oldInfo.getMirror());
    record->setMapPos(oldInfo.getMapPos());

    engine::RefPtr<engine::Node> node = adopt(cafeApi().CSNGCatInnerObj.CreateTakeOutObj(record, true));
    PlaceableObject* object = placeable(node.get());
    if (!object)
        return;
    object->setLayerIndex(old->getLayerIndex());
    node->setPosition(oldNode->getPosition());
    object->setObjOpacity(oldNode->getOpacity(), true);
    addChild(node.get(), type == kTypeDoor ? kDoorZ : oldNode->getZOrder());
    centreOn(node->getPosition());

    if (!withLoadingBar) {
        cafeApi().CSNGCatInnerObj.ServerPostChangeLook(node.get());
    } else {
        oldNode->setVisible(false);
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
            kGaugeLookChange, node.get(), cafeApi().CSNGCatInnerObj.getOutInvenOnlyOneCallback(), true);
    }
    m_inputLock = false;
}

// --- the expansion marker --------------------------------------------------------------------

void VAZPanZoomLayer::ExtendObj_CheckItem()
{
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const int limit = tables ? tables->getCafeExpend_LevelLimits(tables->fnExpentSizeCalcul(1)) : 0;
    const CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    bool show = record && record->getLevel() >= limit;
    if (static_cast<float>(m_mapHeight) / 2 > kGrownHalfHeight && m_mapWidth / 2 > kGrownHalfWidth)
        show = false;
    cafeApi().CSNGCatInnerObjMgr.setExtend_Show(show);
}
