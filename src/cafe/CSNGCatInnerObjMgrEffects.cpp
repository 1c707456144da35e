// The manager's operations on many objects at once or on the cafe's special objects: edit-mode
// effects and opacity, the expansion edge, time away, markers, the navigation arrow, the NPC
// billboards, favour marks and the look change.
#include "cafe/CSNGCatInnerObjMgr.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerAnimationObj.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeApiInstall.h"
#include "cafe/CafeLayers.h"
#include "cafe/VAZCatInnerConstruction.h"
#include "data/ObjData.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

// Record and row types these operations single out.
constexpr int kTypeAttraction = 2;
constexpr int kTypeMailBox = 20;
constexpr int kTypeSystem = 42;
constexpr int kTypeRankingBoard = 51;
constexpr int kTypeAlbum = 52;
constexpr int kTypeFlowerBed = 55;
constexpr int kTypeGarden = 56;
constexpr int kTypeBillboard = 70;
constexpr int kTypeDecoration = 77;
constexpr int kSubtypeEventHall = 12;
constexpr int kTagOrder = 2;
constexpr int kExtendObjectId = -1011;
constexpr int kQuestIndicatorExtend = 5;

// Status effects set here.
constexpr int kEffectNone = 0;
constexpr int kEffectMark = 2;
constexpr int kEffectFavorReceived = 6;
constexpr int kEffectOrderDone = 8;
constexpr int kEffectOrderSpoiled = 9;
constexpr int kEffectLitter = 10;
constexpr int kEffectLandMarkGrow = 23;
constexpr int kEffectFavorAble = 28;
constexpr int kEffectChangeCandidate = 32;
constexpr int kEffectChangeMarkOff = 33;
constexpr int kEffectBillboardOff = 36;

// The navigation arrow's z-order over its object.
constexpr int kArrowZ = 10;
// Favours a friend's cafe takes in one server day.
constexpr int kFavorsPerDay = 4;
// The cafe of the game's own NPC friend.
constexpr int kNpcCafeId = 1;
// VIP numbers a billboard can show.
constexpr int kFirstVip = 1;
constexpr int kLastVip = 8;

// Gives null both when no child has the order tag and when that child is of another class, so
// callers must test the result.
CSNGCatInnerOrderObj* orderOf(const CSNGCatInnerObj& object)
{
    return dynamic_cast<CSNGCatInnerOrderObj*>(object.getChildByTag(kTagOrder));
}

// Reads the type from the object's table row, not from its record, and gives 0 without a row.
// Methods that use this and methods that use getObjInfo()->getObjType() can therefore treat an
// object without a row differently.
int rowType(const CSNGCatInnerObj& object) { return object.getObjData() ? object.getObjData()->getType() : 0; }

bool isFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// The billboards' column: the cafe's width + 7, at most 38; none for a cafe of 10 tiles or less.
bool billboardColumn(int& column)
{
    // The column jumps near its upper end: width 11 gives 18 and width 27 gives 34, but width 28
    // gives 35 and becomes 38. On false the caller's column is left as it was.
    const int width = static_cast<int>(worldApi().VAZPanZoomLayer.getCurMapSize().width);
    const int c = width + 7;
    if (c <= 17)
        return false;
    column = c > 34 ? 38 : c;
    return true;
}

// The friend whose cafe is shown; null on the own cafe or before a visit.
const FriendInfo* visitedFriend()
{
    // Each link of the chain can be null, so each step passes null on, and callers only test the
    // final result.
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    return visited ? visited->getFriendInfo() : nullptr;
}

// The object a look change makes: tables and chairs keep their own kind.
CSNGCatInnerObj* makeLook(int type)
{
    // The landmark factory is asked first; the switch below sees only the types it makes nothing
    // for. The result is a raw new object, and fnChangeObj takes care of the creator's reference.
    if (CSNGCatInnerObj* piece = outsideApi().CSNGCatInnerLandMarkObj.makeOfType(type))
        return piece;
    switch (type) {
    case CSNGCatInnerObj::kTypeTable: return new CSNGCatInnerTableObj();
    case CSNGCatInnerObj::kTypeChair: return new CSNGCatInnerChairObj();
    default: return new CSNGCatInnerObj();
    }
}

} // namespace

// Mode 0 makes effects follow show. Mode 1 hides the effect of objects without a favour, whatever
// show says. Mode 2 also touches only objects without a favour: it hides on false, and on true
// acts only while the favour toggle is on. In each mode the direct sprite and the guide arrow then
// follow show.
void CSNGCatInnerObjMgr::OffAllEffect(bool show, int mode)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        const int type = info->getObjType();
        // Mail box, album and event hall keep their effects in every mode; other system objects do
        // not have this exemption.
        if (type == kTypeMailBox || type == kTypeAlbum || (type == kTypeSystem && info->getObjSubType() == kSubtypeEventHall))
            continue;
        CZQBaseSprite* effect = object->getEffect();
        // An object without an effect is passed over whole, so its direct sprite and arrow keep
        // their state too.
        if (!effect)
            continue;
        engine::Node* arrow = object->getChildByTag(CSNGCatInnerObj::kTagGuideArrow);
        if (mode == 0) {
            effect->setVisible(show);
        } else if (mode == 1) {
            if (info->getFavorId() == 0)
                effect->setVisible(false);
        } else if (mode == 2 && info->getFavorId() == 0) {
            if (!show)
                effect->setVisible(false);
            else if (appApi().CZQGameLayer.getFavorToggle()) {
                // With an arrow over the object, its hidden effect is shown again; without one,
                // the effect is cleared, not just left hidden.
                if (arrow)
                    effect->setVisible(true);
                else
                    object->SetObjEffect(kEffectNone);
            }
        }
        if (CZQBaseSprite* direct = object->getDirect())
            direct->setVisible(show);
        if (arrow)
            arrow->setVisible(show);
    }
}

// Sets one opacity for the cafe's objects, with two exceptions: the listed types are never
// touched, and objects of keepType that have a charge time stay solid. With opacity 100 and
// keepType 2, an attraction with a charge time is set to 255, while one without goes to 100.
void CSNGCatInnerObjMgr::SetObjectAllOpacity(uint8_t opacity, int keepType)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const int type = object->getObjInfo()->getObjType();
        switch (type) {
        case 10000: case 12: case 13: case 78: case 7: case 74: case 75: case 76: continue;
        default: break;
        }
        const ObjData* row = object->getObjData();
        if (type == keepType && row && row->getChargeTime() > 0) {
            // When everything returns to 255, the kept object needs no call, since the dimming
            // pass already set it to 255.
            if (opacity != 255)
                object->setObjOpacity(255, false);
            continue;
        }
        object->setObjOpacity(opacity, false);
    }
}

// Chooses by table row, unlike SetObjectAllOpacity, which goes by the record's type. An object
// without a row counts as type 0 and takes the given opacity.
void CSNGCatInnerObjMgr::SetObjectAllVisible(uint8_t opacity)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        switch (rowType(*object)) {
        case 39: case 42: case 45: case 55: case 74: case 75: case 76: object->setObjOpacity(255, false); break;
        case kTypeAttraction:
            object->setObjOpacity(opacity, false);
            // Attractions also lose their status effect here, and nothing in this method brings it
            // back.
            object->SetObjEffect(kEffectNone);
            break;
        default: object->setObjOpacity(opacity, false); break;
        }
    }
}

void CSNGCatInnerObjMgr::Control_AnimationObj_Action(bool play)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (rowType(*object) != kTypeDecoration)
            continue;
        // The row type alone does not prove the class, so the cast filters out decorations that
        // are not animation objects.
        if (auto* decoration = dynamic_cast<CSNGCatInnerAnimationObj*>(object)) {
            if (play)
                decoration->Play_Animation();
            else
                decoration->Stop_Animation();
        }
    }
}

// Works in two phases, chosen by whether the edge list is filled. The first call only collects the
// floor and wall pieces of the two outermost rows or columns and changes no opacity; later calls
// only set opacity on that list and ignore width and height. fnTileEffectStart empties the list,
// so the next call collects afresh.
void CSNGCatInnerObjMgr::getInnerObjOpacity(int width, int height, uint8_t opacity, bool restoreWalls)
{
    if (!m_edgeTiles.empty()) {
        for (const auto& piece : m_edgeTiles) {
            const bool wall = piece->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypeWall;
            // The condition reads as (restoreWalls && wall): with restoreWalls set, walls go back
            // to 255 while the floor still takes the given opacity.
            piece->setObjOpacity(restoreWalls && wall ? 255 : opacity, false);
        }
        return;
    }
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    const CBaseMapInfo* record = layer ? layer->getMapInfo() : nullptr;
    // A missing map, layer or record gives direction 0, which takes the column branch below.
    const int direction = record ? record->getExpandDirection() : 0;
    std::vector<engine::Point> tiles;
    // For a cafe of 12 by 10, direction 1 takes rows 8 and 9 from left to right, 24 tiles. Any
    // other direction takes column 11 and then 10, each from row 9 up to row 0, 20 tiles. The
    // order matters, because a piece's place in the list becomes its number in fnTileEffectStart.
    if (direction == 1) {
        for (int row : {height - 2, height - 1})
            for (int i = 0; i < width; ++i)
                tiles.emplace_back(static_cast<float>(i), static_cast<float>(row));
    } else {
        for (int column : {width - 1, width - 2})
            for (int j = height - 1; j >= 0; --j)
                tiles.emplace_back(static_cast<float>(column), static_cast<float>(j));
    }
    for (const engine::Point& tile : tiles) {
        const engine::Point at = worldApi().VAZPanZoomLayer.getLocationFromTilePos(tile);
        for (const auto& [key, object] : m_objects) {
            (void)key;
            const int type = object->getObjInfo()->getObjType();
            if (type != CSNGCatInnerObj::kTypeFloor && type != CSNGCatInnerObj::kTypeWall)
                continue;
            // A piece is found by testing the tile's location against the object, not by comparing
            // map positions, so a piece covering several tiles is found from each of them.
            if (!object->IsTouch(at))
                continue;
            // Such a piece would otherwise be listed once per tile and get its effect several
            // times.
            if (std::find(m_edgeTiles.begin(), m_edgeTiles.end(), object) == m_edgeTiles.end())
                m_edgeTiles.emplace_back(object);
            // The first floor or wall under the point settles the tile, even when it was already
            // listed; further pieces under the same point are not looked at.
            break;
        }
    }
}

// Starts the effect on the collected floor pieces and leaves the list empty for the next
// collection. The local list holds a reference to each piece until the loop is over.
void CSNGCatInnerObjMgr::fnTileEffectStart()
{
    // The list goes first: a tile effect may call back into the manager.
    std::vector<engine::RefPtr<CSNGCatInnerObj>> pieces = std::move(m_edgeTiles);
    // A moved-from vector has no guaranteed content, so the clear is what makes it surely empty.
    m_edgeTiles.clear();
    // The number passed on is the place in the whole list, walls included: for wall, floor, wall,
    // floor the two floor pieces get 1 and 3.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypeFloor)
            pieces[i]->fnTileEffect(static_cast<int>(i));
}

void CSNGCatInnerObjMgr::setSpendTime_addObj(float dt)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGObjectInfo* info = object->getObjInfo();
        const int type = info->getObjType();
        const ObjData* row = object->getObjData();
        // Only attractions whose row has a charge time gain duration; the fraction of dt is kept
        // here, unlike for orders.
        if (type == kTypeAttraction && row && row->getChargeTime() > 0) {
            // The time is added to the record, so the value lasts as long as the record does and
            // repeated calls add up.
            info->setDurationTime(info->getDurationTime() + dt);
        } else if (type >= CSNGCatInnerObj::kTypeFridge && type <= CSNGCatInnerObj::kTypeOven) {
            // The test is a numeric range, so every type numbered from fridge to oven counts as a
            // cooking place. Those without an order child are skipped.
            if (CSNGCatInnerOrderObj* order = orderOf(*object))
                order->ElapsedTime = std::trunc(order->ElapsedTime + dt);
        }
    }
}

void CSNGCatInnerObjMgr::setExtend_Show(bool show)
{
    // The marker can be null, either before CreateOutMapObjs has run or because its script did not
    // load. Hiding it does not depend on the extension object below.
    if (m_extendMarker) {
        if (show)
            m_extendMarker->StartAnimation();
        m_extendMarker->setVisible(show);
    }
    // The extension object itself is not hidden here; only its animation starts or stops. The
    // quest indicator is checked only when the object exists and is being shown.
    if (CSNGCatInnerObj* extension = getInnerObj_atId(kExtendObjectId)) {
        if (show) {
            extension->StartAnimation();
            questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(kQuestIndicatorExtend);
        } else {
            extension->StopAnimation();
        }
    }
}

void CSNGCatInnerObjMgr::setTourBusIcon_Show(bool show)
{
    // The marker exists only once CreateOutMapObjs has made the bus stop and loaded its script;
    // until then the call does nothing.
    if (!m_tourBusMarker)
        return;
    m_tourBusMarker->setVisible(show);
    if (show)
        m_tourBusMarker->StartAnimation();
}

// With grow set, each flower bed gets the growth tick scheduled and no effect is set here; without
// it, the effect is set directly.
void CSNGCatInnerObjMgr::fnFindLandMark(bool grow)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (object->getObjInfo()->getObjType() != kTypeFlowerBed)
            continue;
        if (grow)
            object->schedule(engine::schedule_selector(&CSNGCatInnerObj::fnLandMarkGrowTick));
        else
            object->SetObjEffect(kEffectLandMarkGrow);
    }
}

// Puts the arrow over the first matching object and, except on attractions, makes sure a fitting
// status effect shows. Subtype 0 matches any subtype. Returns false without an arrow or a match,
// and true once the arrow is placed.
bool CSNGCatInnerObjMgr::setSystemNavi(int type, int subtype, CZQBaseSprite* arrow)
{
    if (!arrow)
        return false;
    // This reset comes before the search, so it takes place even when no object is found.
    arrow->setFlipY(false);
    CSNGCatInnerObj* object = nullptr;
    for (const auto& [key, candidate] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = candidate->getObjInfo();
        // An object with a map x or y of 0 is passed over, so the arrow can only land on one with
        // both coordinates set.
        if (info->getObjType() == type && (subtype == 0 || info->getObjSubType() == subtype) &&
            info->getMapPos().x != 0 && info->getMapPos().y != 0) {
            object = candidate;
            break;
        }
    }
    if (!object)
        return false;
    CSNGObjectInfo* info = object->getObjInfo();
    if (type != kTypeAttraction) {
        // An existing effect is only made visible, never replaced; the choices below are for
        // objects that have none.
        if (CZQBaseSprite* effect = object->getEffect()) {
            effect->setVisible(true);
        } else if (info->getCropObjId() < 0) {
            // Litter shows only in the own cafe; in a friend's cafe the object gets the plain mark
            // even when its litter status is set.
            object->SetObjEffect(!isFriendMap() && info->getLitterStatus() != 0 ? kEffectLitter : kEffectMark);
        } else if (socialApi().CZQFavorInfoAdmin.fnFavorCheck(0, static_cast<int>(info->getObjsId()), object, nullptr, 0) == 1) {
            object->SetObjEffect(kEffectFavorAble);
        } else if (!isFriendMap()) {
            const CSNGCatInnerOrderObj* order = orderOf(*object);
            if (order && info->getFavorId() <= 0) {
                // Spoiled is tested before done, so an order that is both shows as spoiled.
                if (order->getDieTimeOver())
                    object->SetObjEffect(kEffectOrderSpoiled);
                else if (order->getCompleteFlag())
                    object->SetObjEffect(kEffectOrderDone);
            }
        }
    }
    // An object carries at most one arrow under this tag. A different one is removed first, while
    // the arrow passed in stays when it already hangs here.
    if (engine::Node* old = object->getChildByTag(CSNGCatInnerObj::kTagGuideArrow))
        if (old != arrow)
            old->removeFromParentAndCleanup(true);
    if (arrow->getParent() != object) {
        // Taking the arrow off its old parent can drop the last reference to it, so this one keeps
        // it alive until the new parent holds it.
        engine::RefPtr<CZQBaseSprite> keep(arrow);
        if (arrow->getParent())
            arrow->removeFromParentAndCleanup(false);
        object->addChild(arrow, kArrowZ, CSNGCatInnerObj::kTagGuideArrow);
    }
    if (info->getMirror() != 0)
        arrow->setFlipX(true);
    arrow->StartAnimation();
    arrow->setAnchorPoint({0.5f, 0.5f});

    const engine::Size size = object->getContentSize();
    // The arrow sits at the top of the object by default, so a 100 by 80 object gets it at (50,
    // 80). The cases below replace or adjust that height, for instance 520 for system subtype 13.
    float y = size.height;
    const int st = info->getObjSubType();
    const ObjData* row = object->getObjData();
    // The table row decides when there is one; the type asked for and the record's subtype stand
    // in when there is none.
    const int rt = row ? row->getType() : type;
    const int rs = row ? row->getSubtype() : st;
    if (rt == kTypeSystem) {
        switch (rs) {
        case 13: y = 520; break;
        case 2: case 3: case 11: case 12: case 16: y = 295; break;
        case 9: case 10: y = 145; break;
        case 8: y = 255; break;
        case 4: case 5: case 6: case 7: y = 430; break;
        default: break;
        }
    } else if (rt == kTypeGarden) {
        y = 450;
    } else if (rt == kTypeRankingBoard) {
        const auto& frames = object->getAniFrames();
        // at() throws on a bad index, so the test covers both an empty frame list and a current
        // frame past its end.
        if (object->getCurFrame() < frames.size())
            y += frames.at(object->getCurFrame())->getOffset().y;
    }
    arrow->setPosition({size.width * 0.5f, y});
    return true;
}

void CSNGCatInnerObjMgr::fnExpendCafeMapWithNPCBillBoardMove()
{
    int column = 0;
    if (!billboardColumn(column))
        return;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGObjectInfo* info = object->getObjInfo();
        if (info->getObjType() != kTypeBillboard)
            continue;
        // Only x changes; each billboard keeps its row, by which fnNPCBillBoardLogin later finds
        // it. The record is updated first because the screen position is computed from it. A cafe
        // grown to 20 tiles puts the column at 27.
        info->setMapPos({static_cast<float>(column), info->getMapPos().y});
        object->setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(info->getMapPos()));
    }
}

void CSNGCatInnerObjMgr::fnNPCBillBoardLogin(int vip, engine::Point tile, int frame)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        // The billboard is matched by its row alone. The column depends on the cafe's width, so
        // the x of the given tile may differ from where the billboard now stands.
        if (info->getObjType() == kTypeBillboard && info->getMapPos().y == tile.y) {
            object->fnNPCBillBoardEffect(vip, frame);
            return;
        }
    }
}

void CSNGCatInnerObjMgr::fnDeleteBillboardEffect(int vip)
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        // Here the billboard is found by the VIP it shows, not by its row, and only the first
        // match is switched off.
        if (object->getObjInfo()->getObjType() == kTypeBillboard && object->getNPCBillBoardVIPNum() == vip) {
            object->SetObjEffect(kEffectBillboardOff);
            return;
        }
    }
}

// Tells whether a VIP may take the billboard on the tile's row. If that row shows VIP 3 with frame
// 1, the answer is true for VIP 3 with frame 2, but false for VIP 3 with frame 1 and for VIP 4.
bool CSNGCatInnerObjMgr::getNPCBillBoard_Able(int vip, engine::Point tile, int frame) const
{
    const CSNGCatInnerObj* onRow = nullptr;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        const int shown = object->getNPCBillBoardVIPNum();
        // A billboard with a number outside 1 to 8 counts as empty and blocks nothing.
        if (info->getObjType() != kTypeBillboard || shown < kFirstVip || shown > kLastVip)
            continue;
        if (info->getMapPos().y != tile.y) {
            // A VIP already shown on another row cannot take a second one. The scan therefore runs
            // on after the asked row is found, as a later billboard can still refuse.
            if (shown == vip)
                return false;
        } else if (!onRow) {
            onRow = object;
        }
    }
    if (!onRow)
        return true;
    return onRow->getNPCBillBoardVIPNum() == vip && onRow->getNPCBillBoardFrame() != frame;
}

void CSNGCatInnerObjMgr::fnVisitNotFriendMap()
{
    for (const NpcBillBoardRecord& r : guestsApi().CSNGAvataWnd.getFriendNPCBillBoardInfo())
        if (r.frame != 0)
            fnNPCBillBoardLogin(r.vip, r.tile, r.frame - 1);
}

// Brings back the billboard pictures from the friend's or the own list, then sets the favour mark
// on each finished object that can take favours.
void CSNGCatInnerObjMgr::fnVisitFriendMapGetFavor(bool friendMap)
{
    auto& avatars = guestsApi().CSNGAvataWnd;
    for (const NpcBillBoardRecord& r : friendMap ? avatars.getFriendNPCBillBoardInfo() : avatars.getNPCBillBoardInfo())
        if (r.frame != 0)
            fnNPCBillBoardLogin(r.vip, r.tile, r.frame - 1);

    // In the own cafe this is null, so neither the daily limit nor the NPC case applies there.
    const FriendInfo* visited = friendMap ? visitedFriend() : nullptr;
    bool dayLimit = false;
    if (visited) {
        const CZQTimer* clock = CZQTimer::getShareLocalizaion();
        // The stamp is a server second; one before 1970 is no favour of today.
        const bool today = visited->getFVT() >= 0 && !clock->fnTimeStampNextDayCheck(static_cast<unsigned>(visited->getFVT()));
        dayLimit = today && visited->getFVC() > kFavorsPerDay;
    }
    auto& favors = socialApi().CZQFavorInfoAdmin;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGObjectInfo* info = object->getObjInfo();
        // Only objects with build state 1 and a row type the favour admin accepts go on; an object
        // without a row is asked about as type 0.
        if (info->getBuildCnk() != 1 || !favors.fnCheckGetFavor(0, rowType(*object)))
            continue;
        const int id = static_cast<int>(info->getObjsId());
        // Once the limit is reached, each eligible object loses its effect without a favour check.
        if (dayLimit) {
            object->SetObjEffect(kEffectNone);
            continue;
        }
        // In the NPC's cafe each eligible object offers a favour straight away, without asking
        // fnFavorCheck. The daily limit is tested earlier and still wins.
        if (friendMap && visited && visited->getCafeId() == kNpcCafeId) {
            if (CZQBaseSprite* effect = object->getEffect())
                effect->setVisible(false);
            object->SetObjEffect(kEffectFavorAble);
            continue;
        }
        // A result of 0 clears the effect, 1 offers a favour but only in a friend's cafe, and 2 or
        // more means one was received. A negative result changes nothing.
        const int r = favors.fnFavorCheck(0, id, object, nullptr, 0);
        if (r == 0) {
            object->SetObjEffect(kEffectNone);
        } else if (r == 1) {
            if (friendMap) {
                if (CZQBaseSprite* effect = object->getEffect())
                    effect->setVisible(false);
                object->SetObjEffect(kEffectFavorAble);
            }
        } else if (r >= 2) {
            // The giver's id and name go into the record before the received effect is set, so
            // they are in place when it starts.
            info->setFavorFacebookId(favors.fnGetFavorAccountID(0, id));
            info->setFavorName(favors.fnGetFavorName(0, id));
            if (CZQBaseSprite* effect = object->getEffect())
                effect->setVisible(false);
            object->SetObjEffect(kEffectFavorReceived);
        }
    }
}

// Marks the objects whose look could change to the given subtype and frame. Old marks always come
// off first, so a new choice never mixes with the last one; clear stops there and also drops the
// chosen look.
void CSNGCatInnerObjMgr::fnObjindicator(int type, int subtype, int frame, bool clear)
{
    if (!m_indicated.empty()) {
        // The list is emptied before the effects run, so a call back into the manager finds no
        // marks left.
        std::vector<engine::RefPtr<CSNGCatInnerObj>> marked = std::move(m_indicated);
        m_indicated.clear();
        for (const auto& object : marked)
            object->SetObjEffect(kEffectChangeMarkOff);
    }
    if (clear) {
        m_changeObjInfo.reset();
        hudApi().CSNGRedsignIconsWnd.fnChoiseObjView(false, 0, 0, 0);
        return;
    }
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const ObjData* row = object->getObjData();
        if (!row || row->getType() != type)
            continue;
        // An object that already has the chosen look is left out, since changing it would gain
        // nothing. For subtype 2 with frame 1, an object with 2 and 3 is marked and one with 2 and
        // 1 is not.
        if (row->getSubtype() != subtype || row->getSpriteframe() != frame) {
            object->SetObjEffect(kEffectChangeCandidate);
            m_indicated.emplace_back(object);
        }
    }
}

// Puts an open look change back to nothing: marks, chosen look and chosen object. With none open,
// the resets have no effect.
void CSNGCatInnerObjMgr::endChange()
{
    fnObjindicator(0, 0, 0, true);
    m_changeObjInfo.reset();
    m_changeObj.reset();
    hudApi().CSNGRedsignIconsWnd.fnChoiseObjView(false, 0, 0, 0);
}

bool CSNGCatInnerObjMgr::fnChangeObjStart(CSNGCatInnerObj* object)
{
    if (!m_changeObjInfo || !object) {
        endChange();
        return false;
    }
    // Picking an object of another type is refused, but the change stays open and the marks remain
    // for another try.
    if (m_changeObjInfo->getObjType() != rowType(*object))
        return false;
    const auto listed = std::find_if(m_indicated.begin(), m_indicated.end(), [&](const engine::RefPtr<CSNGCatInnerObj>& o) {
        // Objects are compared by id, not by pointer. One of the right type that is not listed,
        // such as one already wearing the look, ends the change below.
        return o->getObjInfo()->getObjsId() == object->getObjInfo()->getObjsId();
    });
    if (listed != m_indicated.end() && worldApi().VAZPanZoomLayer.current()) {
        m_changeObj = object;
        return true;
    }
    endChange();
    return false;
}

// Carries out the change prepared by fnChangeObjStart: takes one matching item from the inventory,
// builds a new object with the chosen look under the old id, and swaps it in at the same place and
// depth.
void CSNGCatInnerObjMgr::fnChangeObj(int unused)
{
    (void)unused;
    if (!m_changeObj || !m_changeObjInfo)
        return;
    // These references keep the old object, and the record read through it, alive after the
    // manager and the view have let go.
    engine::RefPtr<CSNGCatInnerObj> old = m_changeObj;
    engine::RefPtr<CSNGObjectInfo> look = m_changeObjInfo;
    const CSNGObjectInfo* was = old->getObjInfo();
    const engine::Point at = worldApi().VAZPanZoomLayer.getLocationFromTilePos(was->getMapPos());

    if (CSNGUser* user = appApi().CZQGameLayer.getUser())
        if (CSNGInvenMgr* inven = user->getInvenMgr())
            for (const InvenObject& entry : inven->getObjectInven()) {
                CSNGObjectInfo* held = entry.info.get();
                if (held && held->getObjType() == look->getObjType() && held->getObjSubType() == look->getObjSubType() &&
                    held->getObjSpriteFrame() == look->getObjSpriteFrame()) {
                    // An unsigned count at 0 would wrap to the largest stock.
                    if (held->getCount() > 0)
                        held->setCount(held->getCount() - 1);
                    // Only the first entry with the same type, subtype and frame pays, even if the
                    // look is listed again further on.
                    break;
                }
            }

    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    // A new object starts with one reference for its creator and RefPtr adds a second; this drops
    // the first, so the record is freed with its last holder.
    record->release();
    record->setFileName(look->getFileName());
    record->setObjType(look->getObjType());
    record->setObjSubType(look->getObjSubType());
    record->setObjSpriteFrame(look->getObjSpriteFrame());
    // From here on the values come from the old object, so litter, crop, mirroring, place and id
    // survive the change.
    record->setLitterStatus(was->getLitterStatus());
    record->setCropObjId(was->getCropObjId());
    record->setMirror(was->getMirror());
    record->setMapPos(was->getMapPos());
    record->setObjsId(was->getObjsId());

    CSNGCatInnerObj* made = makeLook(record->getObjType());
    made->handCreatorReferenceToPool();
    // This reference holds the new object until the view and the manager take it, whatever happens
    // to the pool's.
    engine::RefPtr<CSNGCatInnerObj> object(made);
    if (!object->init() || !object->CreateInnerObj(record.get()))
        return;
    object->Create();
    object->setLayerIndex(old->getLayerIndex());
    // Some objects settle their own position while being created, and it must not be overwritten.
    if (!object->keepsOwnPlace())
        object->setPosition(at);
    object->setObjOpacity(old->getOpacity(), true);

    const uint32_t id = was->getObjsId();
    // Left in the list, the old object would stay referenced and get the mark-off effect at the
    // next fnObjindicator call.
    m_indicated.erase(std::remove_if(m_indicated.begin(), m_indicated.end(),
                                     [&](const engine::RefPtr<CSNGCatInnerObj>& o) { return o->getObjInfo()->getObjsId() == id; }),
                      m_indicated.end());

    // Depth and view are read before the deletion, so the new object can take the same place among
    // the view's children.
    const int z = old->getZOrder();
    engine::Node* view = worldApi().VAZPanZoomLayer.current();
    worldApi().VAZPanZoomLayer.DeleteObject(old.get());
    // Whatever the view did, the old look leaves this manager and its parent.
    if (getInnerObj_atId(static_cast<int>(id)) == old.get())
        removeObject(static_cast<int>(id));
    else if (old->getParent())
        old->removeFromParent();
    m_changeObj.reset();
    if (view)
        view->addChild(object.get(), z);
    // Both objects carry the same id, so this must come after the old entry is gone.
    AddObject(object.get());
    const ObjData* row = object->getObjData();
    worldApi().VAZPanZoomLayer.InsertZNode(object.get(), record->getMapPos(),
                                           engine::Size(row->getWorkspaceX(), row->getWorkspaceY()), false,
                                           record->getMirror(), 1, false);
}

// Connects the cafe's API entries to the code here. Each call looks up the shown manager anew, so
// no link holds on to a manager of a closed cafe, and a call with none shown does nothing.
void installMapWideLinks(CafeApi& api)
{
    auto& mgr = api.CSNGCatInnerObjMgr;
    mgr.OffAllEffect.link([](bool show, int mode) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->OffAllEffect(show, mode);
    });
    mgr.fnVisitFriendMapGetFavor.link([](bool friendMap) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->fnVisitFriendMapGetFavor(friendMap);
    });
    mgr.fnExpendCafeMapWithNPCBillBoardMove.link([] {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->fnExpendCafeMapWithNPCBillBoardMove();
    });
    mgr.setObjEffect.link([](int id, int effect) {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        // An unknown id is ignored in the same way as a missing manager.
        if (CSNGCatInnerObj* object = m ? m->getInnerObj_atId(id) : nullptr)
            object->SetObjEffect(effect);
    });

    auto& site = api.VAZCatInnerConstruction;
    site.fnCreate.link([](bool side) -> engine::Node* { return VAZCatInnerConstruction::create(side); });
    site.fnSetPosition.link([](engine::Node* node, bool side) {
        // Callers hold only a plain node; the cast turns null or a node of another class into no
        // action.
        if (auto* s = dynamic_cast<VAZCatInnerConstruction*>(node))
            s->fnSetPosition(side);
    });
    site.fnRemoveChild.link([](engine::Node* node) {
        if (auto* s = dynamic_cast<VAZCatInnerConstruction*>(node))
            s->fnRemoveChild();
    });
}
