// The outside manager's map-wide looks: the fade around a touched spot, indicator and favour
// marks, the age order of production buildings and the navigation arrow.
#include "outside/CSNGCatOutObjMgr.h"

#include <cstdlib>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "net/CZQTimer.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr uint8_t kFadedOpacity = 75;
// Reach on each map axis, ends included, so the faded area is a square around the touched point.
constexpr float kFadeReach = 10;
// A fade replaces the one before on the same node, so a quick restore ends opaque.
constexpr int kFadeActionTag = 7107;
constexpr int kNpcCafeId = 1;
constexpr int kFavorsPerDay = 4; // more than this many today: no more favours
constexpr float kFocusScale = 0.5f;
constexpr float kFocusBelowCentre = 130;
constexpr int kArrowZ = 10;

// The type comes from the object's data row, not from its record; an object without a row counts
// as type 0.
int rowType(const CSNGCatOutObj& object)
{
    const ObjData* row = object.getVazObjData();
    return row ? row->getType() : 0;
}

bool isSlotBuildingType(int type)
{
    return type == CSNGCatOutObj::kTypeForge || type == CSNGCatOutObj::kTypeAlchemy ||
           type == CSNGCatOutObj::kTypeToolWorks;
}

// getisBuilding is true once construction is over: the create answer sets it to false and the
// completion answer to true. An object without a record counts as unbuilt.
bool built(const CSNGCatOutObj& object)
{
    const CSNGOutObjectInfo* info = object.getVazObjInfo();
    return info && info->getisBuilding();
}

void fadeNode(engine::Node* node, uint8_t opacity)
{
    node->stopActionByTag(kFadeActionTag);
    engine::Action* fade = engine::FadeTo::create(kFadeSeconds, opacity);
    // The tag is what lets the next call find this fade and stop it, so it has to be on before the
    // action runs.
    fade->setTag(kFadeActionTag);
    node->runAction(fade);
}

// Reaches the node and its direct children only; deeper descendants keep their opacity.
void fadeWithChildren(engine::Node* node, uint8_t opacity)
{
    fadeNode(node, opacity);
    for (engine::Node* child : node->getChildren())
        fadeNode(child, opacity);
}

// The sprite a pet matching house shows in place of itself; null for any other object.
engine::Node* skinOf(CSNGCatOutObj& object)
{
    if (rowType(object) != CSNGCatOutObj::kTypePetHouse)
        return nullptr;
    return outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite(&object);
}

// The smithy's and the windmill's parts pause while faded and play again after.
void momentStop(CSNGCatOutObj& object, bool run)
{
    switch (rowType(object)) {
    case CSNGCatOutObj::kTypeForge:
        if (auto* smithy = dynamic_cast<CSNGCatOut_ForgeObj*>(&object))
            smithy->fnMomentStopAction(run);
        break;
    case CSNGCatOutObj::kTypeWindmill:
        if (auto* windmill = dynamic_cast<CSNGCatOut_WindmillObj*>(&object))
            windmill->fnMomentStopAction(run);
        break;
    default: break;
    }
}

bool matches(const CSNGOutObjectInfo& info, int type, int subtype, int frame)
{
    if (info.getObjType() != type)
        return false;
    // -1 for both is the wildcard for a whole type. With subtype 3 and frame -1, each frame of
    // subtype 3 matches; with subtype -1 and frame 2, the subtype is compared too and must itself
    // be -1.
    if (subtype == -1 && frame == -1)
        return true;
    return info.getObjSubType() == subtype && (frame == -1 || info.getObjSpriteFrame() == frame);
}

const FriendInfo* shownFriend()
{
    const auto* shown = dynamic_cast<const CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return shown ? shown->getFriendInfo() : nullptr;
}

} // namespace

// Undoes the previous fade first, then dims the neighbours of the new point and lists them for the
// next call to undo. An object in both rounds gets two fades, and the second replaces the first
// through the shared tag.
void CSNGCatOutObjMgr::fnTouchOutObjAroundOutObjAlpha(CSNGCatOutObj* touched, engine::Point point, bool fade)
{
    // The list holds its objects, and removed objects leave it: nothing here is released.
    std::vector<engine::RefPtr<CSNGCatOutObj>> restore = std::move(m_faded);
    m_faded.clear();
    for (const auto& object : restore) {
        momentStop(*object, true);
        if (isSlotBuildingType(rowType(*object)) && !built(*object))
            continue;
        if (rowType(*object) == CSNGCatOutObj::kTypePetHouse) {
            // The skin is looked up again here, since it may have changed after the fade; with
            // none left, the house itself is set opaque.
            if (engine::Node* skin = skinOf(*object))
                fadeWithChildren(skin, 255);
            else
                fadeWithChildren(object.get(), 255);
            continue;
        }
        fadeWithChildren(object.get(), 255);
    }
    // With `fade` false the call only restores, and the list stays empty.
    if (!fade)
        return;

    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (object == touched || !info)
            continue;
        const engine::Point at = info->getMapPos();
        // Touched at (20, 20), an object at (30, 12) is 10 and 8 away and gets faded; one at (31,
        // 20) is 11 away and is passed over.
        if (std::abs(at.x - point.x) > kFadeReach || std::abs(at.y - point.y) > kFadeReach)
            continue;
        momentStop(*object, false);
        if (isSlotBuildingType(rowType(*object)) && !built(*object))
            continue;
        if (rowType(*object) == CSNGCatOutObj::kTypePetHouse) {
            if (engine::Node* skin = skinOf(*object))
                fadeNode(skin, kFadedOpacity);
        } else {
            fadeNode(object, kFadedOpacity);
        }
        m_faded.emplace_back(object);
    }
}

// Works in two modes. A positive type gives `kind` to the matching finished objects and adds them
// to the marked list; a type of 0 or less gives `kind` to the objects marked so far and forgets
// them. Marks add up between such resets, so an object matched twice is listed twice.
void CSNGCatOutObjMgr::fnObjIndecator(eOUTOBJEFFECT kind, bool focus, int type, int subtype, int frame)
{
    if (type <= 0) {
        std::vector<engine::RefPtr<CSNGCatOutObj>> marked = std::move(m_marked);
        m_marked.clear();
        for (const auto& object : marked)
            object->fnSetObjEffect(kind);
        return;
    }
    // The chosen item is asked of the manager shown for layer 0, whichever manager runs this.
    const CSNGCatOutObjMgr* home = outside_layers::shown(0);
    const CSNGObjectInfo* change = home ? home->getChangeOutObjInfo() : nullptr;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (!info || !info->getisBuilding())
            continue;
        if (info->getObjType() == CSNGCatOutObj::kTypePetHouse && change) {
            // Frame 0 counts as skin 1, so an item of subtype 1 leaves out houses with frame 0 or
            // 1: they already wear that skin.
            const int skin = info->getObjSpriteFrame() == 0 ? 1 : info->getObjSpriteFrame();
            if (change->getObjSubType() == skin)
                continue;
        }
        if (!matches(*info, type, subtype, frame))
            continue;
        object->fnSetObjEffect(kind);
        m_marked.emplace_back(object);
    }
    // Marks left from earlier calls take part in the choice of target too. The empty test also
    // guarantees that the loop below finds one.
    if (!focus || m_marked.empty())
        return;
    CSNGCatOutObj* target = nullptr;
    // The highest record index wins; on a tie the object marked first stays.
    for (const auto& object : m_marked)
        if (!target || object->getVazObjInfo()->getIndex() > target->getVazObjInfo()->getIndex())
            target = object.get();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    // The scale comes before the conversion, so that the offset is measured at the zoom the view
    // will have.
    view->setScale(kFocusScale);
    const engine::Node* parent = target->getParent();
    const engine::Point world = parent ? parent->convertToWorldSpace(target->getPosition()) : target->getPosition();
    const engine::Size win = engine::Director::instance().getWinSize();
    // In a 960 x 640 window a target at world (700, 400) gives the offset (480 - 700, 320 - 530) =
    // (-220, -210).
    view->MoveMap(1.0f, engine::Point{win.width / 2 - world.x, win.height / 2 - (world.y + kFocusBelowCentre)});
}

void CSNGCatOutObjMgr::fnVisitFriendMapGetFavor(bool visiting)
{
    bool limit = false;
    // Off a visit this stays null, so the daily limit and the NPC cafe case below do not apply.
    const FriendInfo* visited = visiting ? shownFriend() : nullptr;
    if (visited) {
        // A stamp before 1970 is no favour of today.
        const bool earlierDay = visited->getFVT() < 0 ||
                                CZQTimer::getShareLocalizaion()->fnTimeStampNextDayCheck(static_cast<unsigned>(visited->getFVT()));
        // Five favours stamped today set the limit, four do not; a count from an earlier day is
        // ignored.
        limit = !earlierDay && visited->getFVC() > kFavorsPerDay;
    }
    auto& favors = socialApi().CZQFavorInfoAdmin;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (!info || !info->getisBuilding() || !favors.fnCheckGetFavor(1, rowType(*object)))
            continue;
        // Tested before the NPC cafe case, so a reached limit clears the marks there as well.
        if (limit) {
            object->fnSetObjEffect(kOutEffectNone);
            continue;
        }
        if (visiting && visited && visited->getCafeId() == kNpcCafeId) {
            object->fnSetObjEffect(kOutEffectDurability);
            continue;
        }
        const int id = info->getObjsId();
        // 0 clears the mark; 1 marks the object on a visit and changes nothing on the own map;
        // above 1, the account id and name go into the record before the profile effect is set. A
        // negative answer changes nothing.
        const int r = favors.fnFavorCheck(1, id, nullptr, object, 0);
        if (r == 0) {
            object->fnSetObjEffect(kOutEffectNone);
        } else if (r == 1) {
            if (visiting)
                object->fnSetObjEffect(kOutEffectDurability);
        } else if (r > 1) {
            info->setFavorFaceBookId(favors.fnGetFavorAccountID(1, id));
            info->setFavorName(favors.fnGetFavorName(1, id));
            object->fnSetObjEffect(kOutEffectFriendProfile);
        }
    }
}

// Ranks the finished buildings of each type separately, oldest first from 0: create times 300,
// 100, 200 get ranks 2, 0, 1. Completion calls this after setting the built flag and the new
// create time, as both are read here.
void CSNGCatOutObjMgr::fnSlotObjTimeOrdering()
{
    for (const int type : {CSNGCatOutObj::kTypeForge, CSNGCatOutObj::kTypeAlchemy, CSNGCatOutObj::kTypeToolWorks}) {
        std::vector<CSNGSlotOutObj*> buildings;
        for (const auto& [key, object] : m_objects) {
            (void)key;
            if (rowType(*object) != type || !built(*object))
                continue;
            if (auto* building = dynamic_cast<CSNGSlotOutObj*>(object))
                buildings.push_back(building);
        }
        // Equal times may trade places: with 5, 5, 3 the second 5 ends up ahead of the first.
        for (std::size_t i = 0; i < buildings.size(); ++i)
            for (std::size_t j = i + 1; j < buildings.size(); ++j)
                if (buildings[j]->getVazObjInfo()->getCreateTime() < buildings[i]->getVazObjInfo()->getCreateTime())
                    std::swap(buildings[i], buildings[j]);
        for (std::size_t i = 0; i < buildings.size(); ++i)
            buildings[i]->setTimeOrdering(static_cast<int16_t>(i));
    }
}

// Puts the arrow on the first match in dictionary order and returns 1; without an arrow or a match
// it returns 0. Subtype 0 accepts any subtype, and `index` counts only for obstacles, where it is
// the clearing index.
int CSNGCatOutObjMgr::setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int index)
{
    if (!arrow)
        return 0;
    arrow->setFlipY(false);
    CSNGCatOutObj* target = nullptr;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (!info || info->getObjType() != type || (subtype != 0 && info->getObjSubType() != subtype))
            continue;
        if (type == CSNGCatOutObj::kTypeDummy) {
            auto* dummy = dynamic_cast<CSNGCatOut_DummyObj*>(object);
            const DummyObj_Info* entry = dummy ? dummy->getDummy_Info() : nullptr;
            if (!entry || entry->clearingIndex != index)
                continue;
        } else if (info->getMapPos().x == 0 || info->getMapPos().y == 0) {
            // A zero on either axis rules the object out, so (0, 12) is skipped. Obstacles are
            // exempt from this test.
            continue;
        }
        target = object;
        break;
    }
    if (!target)
        return 0;
    // Leaving its old parent could drop the last reference to the arrow; this one holds it until
    // the end.
    engine::RefPtr<CZQBaseSprite> keep(arrow);
    if (engine::Node* old = target->getChildByTag(CSNGCatOutObj::kTagNaviArrow); old && old != arrow)
        old->removeFromParent();
    if (arrow->getParent() != target) {
        // A node must leave its parent before it can be added to another. Passing false keeps its
        // running actions.
        if (arrow->getParent())
            arrow->removeFromParentAndCleanup(false);
        target->addChild(arrow, kArrowZ, CSNGCatOutObj::kTagNaviArrow);
    } else {
        target->reorderChild(arrow, kArrowZ);
        arrow->setTag(CSNGCatOutObj::kTagNaviArrow);
    }
    // An arrow moved over from a mirrored object must not stay flipped.
    arrow->setFlipX(target->getVazObjInfo()->getMirror() != 0);
    arrow->StartAnimation();
    arrow->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = target->getContentSize();
    // With the centre anchor, the arrow's middle sits on the top edge: a 200 x 150 target puts it
    // at (100, 150).
    arrow->setPosition(size.width / 2, size.height);
    return 1;
}
