// The cafe's own figures: the manager NPC behind the counter, the player's avatar at the door and
// the grandfather with the speedy pet (and a visited friend's grandfather); placing them, the
// avatar stepping beside a served guest, the guide arrow, and what a tap on the map hits.
#include "guests/CZQGuestMgr.h"

#include <array>
#include <optional>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/platform/Log.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuest.h"
#include "guests/GuestStates.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

using Look = std::pair<uint16_t, uint16_t>;  // body part, look

// Each pair is a body part and the look it wears. changeManager compares the part numbers of this
// table and the next to find what must come off: part 5 is missing from the special set, part 7
// from this one.
constexpr std::array<Look, 5> kManagerLooks{{{0, 4}, {1, 6}, {4, 4}, {5, 15}, {8, 64}}};
constexpr std::array<Look, 5> kSpecialManagerLooks{{{0, 19}, {1, 21}, {4, 27}, {7, 425}, {8, 373}}};
constexpr std::array<Look, 4> kGrandFarLooks{{{0, 13}, {1, 15}, {4, 21}, {8, 315}}};
constexpr int kManagerNameText = 13119;
constexpr int kSpecialManagerNameText = 13;
// The friend's cafe whose manager wears the special looks.
constexpr long kSpecialCafeId = 1;

constexpr int kStaffZ = 100;
// A location on the world view, not a tile; buildGrandFar derives the tile from it.
constexpr engine::Point kGrandFarPoint{3256, 2025};
constexpr int kArrowZ = 10000;
constexpr engine::Point kTutorialTile{12, 10};
// The guide arrow's index that means the grandfather.
constexpr int kGrandFarArrow = 104;

// The grandfather's tap: the speedy window opens above this level; up to it a note says from which
// level it opens.
constexpr int kSpeedyLevel = 12;
constexpr int kSpeedyOpensText = 300;
// One above kSpeedyLevel, so keep the two in step: level 12 still gets the note, level 13 gets the
// window.
constexpr int kSpeedyOpensLevel = 13;
constexpr int kGrandFarPortrait = 0;
constexpr std::size_t kMessageCapacity = 256;

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Without a user or record the level counts as 0, so a tap on the grandfather then leads to the
// note and not the window.
int playerLevel()
{
    const UserData* record = playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

// The cast also turns a null friend, or one of another type, into null, so callers have a single
// case to check.
const FriendInfo* visitedFriend()
{
    auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return visited ? visited->getFriendInfo() : nullptr;
}

// 0 stands for no visited cafe and cannot match kSpecialCafeId.
long visitedCafeId()
{
    const FriendInfo* info = visitedFriend();
    return info ? static_cast<long>(info->getCafeId()) : 0;
}

VAZPanZoomLayer* worldView() { return VAZPanZoomLayer::current(); }

// The figure's position is the tile's location with 20 taken off y: a location of (400, 300) gives
// (400, 280). The map tile itself is unaffected.
engine::Point standPoint(VAZPanZoomLayer* view, engine::Point tile)
{
    engine::Point at = view->getLocationFromTilePos(tile);
    at.y -= 20;
    return at;
}

// The counter's tile and mirror; the placed object's record is the one that moves with it.
struct CounterPlace {
    engine::Point tile;
    bool mirror = false;
};
std::optional<CounterPlace> counter()
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<MapObjectView> found = map ? map->getCounter() : std::nullopt;
    if (!found)
        return std::nullopt;
    // These values from the map's view stay in force when the node is not a CSNGCatInnerObj or has
    // no record.
    CounterPlace place{found->mapPos, found->mirror != 0};
    if (const auto* object = dynamic_cast<const CSNGCatInnerObj*>(found->node))
        if (const CSNGObjectInfo* record = object->getObjInfo()) {
            place.tile = record->getMapPos();
            place.mirror = record->getMirror() != 0;
        }
    return place;
}

// On the world view (taken off any other parent first) and in its depth list at the tile.
void attachAt(VAZPanZoomLayer* view, engine::Node* figure, engine::Point tile)
{
    // A figure already on this view is not added a second time. Removing without cleanup keeps its
    // actions and schedules running through the move.
    if (figure->getParent() != view) {
        if (figure->getParent())
            figure->removeFromParentAndCleanup(false);
        view->addChild(figure, kStaffZ);
    }
    view->InsertZNode(figure, tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
    view->ReorderZNode(figure, tile, 0);
}

// For a figure not yet created: the callers set the looks first and call Create or CreateGrandFar
// afterwards. A figure that already exists is redressed through ChangeLooks instead.
template <std::size_t N>
void dressGuest(CZQGuest* figure, const std::array<Look, N>& looks)
{
    for (const auto& [part, look] : looks)
        figure->SetLooks(part, look);
}

// A grandfather as the player's and a friend's are built: on the world view at its fixed point.
engine::RefPtr<CZQGuest> buildGrandFar()
{
    engine::RefPtr<CZQGuest> figure(new CZQGuest());
    // Gives back the reference that came with new, so the returned RefPtr is the owner.
    figure->release();
    dressGuest(figure.get(), kGrandFarLooks);
    figure->setCurMotion(CZQGuest::kMotionStandFront);
    figure->CreateGrandFar(CZQGuest::kMotionStandFront);
    // With no world view the figure is still built and returned, but it has no parent, and hit()
    // turns down taps on it.
    if (VAZPanZoomLayer* view = worldView()) {
        view->addChild(figure.get(), kStaffZ);
        figure->setPosition(kGrandFarPoint);
        const engine::Point tile = view->getTilePosFromLocation(kGrandFarPoint);
        // Map position and depth list get the same tile, so the drawing order agrees with the
        // fixed point.
        figure->setMapPos(tile);
        view->InsertZNode(figure.get(), tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
    }
    return figure;
}

// The guide arrow shown on a figure; null when none shows.
engine::Node* shownArrow(engine::Node* figure)
{
    // The arrow is found by its tag, which hangArrow sets when it adds the node. An arrow that
    // hangs there hidden counts as none.
    engine::Node* arrow = figure ? figure->getChildByTag(CZQGuest::kTagTutorialMarker) : nullptr;
    return arrow && arrow->isVisible() ? arrow : nullptr;
}

void hangArrow(engine::Node* figure, engine::Node* arrow)
{
    // One arrow node is handed from figure to figure, and a node can have one parent at a time, so
    // it leaves the old one first. Without cleanup its animation state survives.
    if (arrow->getParent() != figure) {
        if (arrow->getParent())
            arrow->removeFromParentAndCleanup(false);
        figure->addChild(arrow, kArrowZ, CZQGuest::kTagTutorialMarker);
    }
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(arrow))
        sprite->setFlipX(false);
    // Relative to the figure: with a content height of 120 the arrow sits at (0, 120), level with
    // the top edge.
    arrow->setPosition(0, figure->getContentSize().height);
}

void runArrow(engine::Node* arrow, bool run)
{
    // A node of another type has no animation to start or stop here and is just shown or hidden.
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(arrow)) {
        if (run)
            sprite->StartAnimation();
        else
            sprite->StopAnimation();
    }
    arrow->setVisible(run);
}

// The current quest's small NPC or pet, shown on the tutorial tile or hidden.
void showTutorialFigure(engine::Node* figure, bool show)
{
    // setSystemNavi hands over what the quest manager returns without checking it, so null has to
    // be accepted here.
    if (!figure)
        return;
    figure->setVisible(show);
    if (!show)
        return;
    VAZPanZoomLayer* view = worldView();
    if (view)
        figure->setPosition(view->getLocationFromTilePos(kTutorialTile));
    // Map position is kept by CZQGuest; a figure of another type gets its place and depth alone.
    if (auto* npc = dynamic_cast<CZQGuest*>(figure))
        npc->setMapPos(kTutorialTile);
    if (view)
        view->ReorderZNode(figure, kTutorialTile, 0);
}

// Decides whether setSystemNavi shows the arrow: a guest still walking in or leaving does not
// qualify.
bool seated(const CZQGuest* guest) { return guest->getState() == GUEST_SEATED || guest->getState() == GUEST_EATING; }

// IsTouch comes last, so a figure that is missing, off the view or hidden is not asked.
// setShowManager(false) leaves the manager in just that state.
bool hit(CZQGuest* figure, engine::Point point)
{
    return figure && figure->getParent() && figure->isVisible() && figure->IsTouch(point);
}

} // namespace

// --- building the staff --------------------------------------------------------------------------

void CZQGuestMgr::CreateStaff()
{
    // The first call builds the manager; if one exists already, it is redressed and renamed.
    changeManager(false, text(kManagerNameText));

    m_avata = engine::RefPtr<CZQAvata>(new CZQAvata());
    m_avata->release();
    m_avata->setAvataType(AVATA_MINE);
    const UserData* record = playerRecord();
    // A sex not chosen yet (-1) dresses as the first one.
    const bool second = record && record->getSex() > 0;
    // The values go to consecutive body parts counted from kFirstCostumePart. The two sexes differ
    // in the first value alone, 4 against 1.
    const std::array<uint16_t, 5> firstLooks = second ? std::array<uint16_t, 5>{4, 1, 1, 1, 1}
                                                      : std::array<uint16_t, 5>{1, 1, 1, 1, 1};
    for (uint16_t i = 0; i < firstLooks.size(); ++i)
        m_avata->SetLooks(static_cast<uint16_t>(CZQAvata::kFirstCostumePart + i), firstLooks[i]);
    m_avata->SetLooks(25, second ? 2 : 1);
    m_avata->SetLooks(26, 1);
    m_avata->setSex(second);
    m_avata->setCurMotion(CZQAvata::kMotionStandFront);
    m_avata->Create();
    m_avata->ChangeMotion(CZQAvata::kMotionStandFront);
    if (record && !record->getName().empty())
        m_avata->setName(record->getName(), false);

    settingGrandFar();
}

void CZQGuestMgr::settingGrandFar()
{
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        pets->settingSpeedy();
    // The view holds its own reference to a child, so replacing the pointer alone would leave the
    // old grandfather standing beside the new one.
    if (m_grandFar)
        m_grandFar->removeFromParentAndCleanup(true);
    m_grandFar = buildGrandFar();
}

void CZQGuestMgr::fnFriendGrandFarCreate()
{
    if (!friendMap())
        return;
    // The friend's record must be there and its speedy time must be exactly 1; any other value
    // brings neither the pet nor the grandfather.
    const FriendInfo* info = visitedFriend();
    if (!info || info->getSpeedyTime() != 1)
        return;
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        pets->fnSetFriendSpeedy();
    if (m_friendGrandFar)
        m_friendGrandFar->removeFromParentAndCleanup(true);
    m_friendGrandFar = buildGrandFar();
}

// Does not ask whether a friend's map is shown, so it also works after the visit has ended. The
// pet is removed even when no grandfather was built.
void CZQGuestMgr::fnFriendGrandFarRemove()
{
    if (m_friendGrandFar) {
        m_friendGrandFar->removeFromParentAndCleanup(true);
        m_friendGrandFar = nullptr;
    }
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        pets->fnFriendSpeedyRemove();
}

void CZQGuestMgr::changeManager(bool special, const std::string& name)
{
    // Remembered before the pointer is filled, because the dressing below differs: a new figure
    // gets its looks before Create, an existing one is changed part by part.
    const bool fresh = !m_managerNpc;
    if (fresh) {
        m_managerNpc = engine::RefPtr<CZQGuest>(new CZQGuest());
        m_managerNpc->release();
    }
    CZQGuest* manager = m_managerNpc.get();
    const auto& wanted = special ? kSpecialManagerLooks : kManagerLooks;
    const auto& other = special ? kManagerLooks : kSpecialManagerLooks;
    if (fresh) {
        dressGuest(manager, wanted);
        manager->setCurMotion(CZQGuest::kMotionStandFront);
        manager->Create(true);
    } else {
        // A part only the other set wears comes off.
        for (const auto& [part, look] : other) {
            (void)look;
            // Going from ordinary to special, part 5 is not in the wanted set and is set to 0,
            // while 0, 1, 4 and 8 are simply overwritten below. Going back, the same happens to
            // part 7.
            bool worn = false;
            for (const auto& w : wanted)
                worn = worn || w.first == part;
            if (!worn)
                manager->ChangeLooks(part, 0);
        }
        for (const auto& [part, look] : wanted)
            manager->ChangeLooks(part, look);
    }
    manager->ChangeMotion(CZQGuest::kMotionStandFront);
    manager->Guest_reorder(CZQGuest::kMotionStandFront);
    // A manager that already has a name label gets its text changed; setName is for one without a
    // label.
    if (manager->getNameLabel())
        manager->changeName(name);
    else
        manager->setName(name, false);
}

// --- placing and showing ---------------------------------------------------------------------------

namespace {

// Without the counter nothing is placed; the manager NPC stands by the counter alone, the avatar
// by the door, so a cafe without a door still has its manager.
bool placeStaff(CZQGuest* manager, CZQAvata* avatar)
{
    VAZPanZoomLayer* view = worldView();
    const std::optional<CounterPlace> desk = counter();
    if (!view || !desk)
        return false;
    const std::optional<guest_states::DoorPlace> door = guest_states::door();

    if (manager) {
        // The manager stands two tiles from the counter, on the axis its mirror selects. For a
        // counter at (10, 8) that is (8, 8) with direction 3 when mirrored, otherwise (10, 6) with
        // direction 2.
        const engine::Point tile = desk->mirror ? engine::Point(desk->tile.x - 2, desk->tile.y)
                                                : engine::Point(desk->tile.x, desk->tile.y - 2);
        manager->ChangeDirection(desk->mirror ? 3 : 2);
        manager->setPosition(standPoint(view, tile));
        manager->setMapPos(tile);
        manager->setVisible(true);
        attachAt(view, manager, tile);
    }
    if (avatar && door) {
        // One tile further along y than the door: a door at (5, 3) gives (5, 4).
        // Complete_Order_Avata_serving starts its paths from this same tile, so change both
        // together.
        const engine::Point tile(door->tile.x, door->tile.y + 1);
        avatar->setPosition(standPoint(view, tile));
        avatar->setMapPos(tile);
        avatar->setVisible(true);
        attachAt(view, avatar, tile);
        if (friendMap())
            avatar->setAvataTitle(true, false, 0);
        engine::logf("CZQGuestMgr: the manager's avatar stands at (%d, %d)", static_cast<int>(tile.x),
                     static_cast<int>(tile.y));
    }
    return true;
}

} // namespace

void CZQGuestMgr::setShowManager(bool show)
{
    if (show) {
        // The result is not looked at: with no view or no counter the figures stay as they were,
        // hidden ones included.
        placeStaff(m_managerNpc.get(), m_avata.get());
        return;
    }
    if (m_managerNpc) {
        // The figures are taken off the view but stay owned by this manager, so a later show can
        // attach them again through attachAt.
        m_managerNpc->removeFromParentAndCleanup(false);
        m_managerNpc->setVisible(false);
    }
    if (m_avata) {
        m_avata->stopAllActions();
        m_avata->removeFromParentAndCleanup(false);
        m_avata->setVisible(false);
    }
}

void CZQGuestMgr::resetStaff(bool show)
{
    // Placing makes both figures visible, so the requested visibility has to be applied after it;
    // the other way round, show == false would be lost.
    placeStaff(m_managerNpc.get(), m_avata.get());
    // Both conditions are needed: on the player's own map the manager wears the ordinary looks,
    // whichever friend is still set.
    const bool special = friendMap() && visitedCafeId() == kSpecialCafeId;
    changeManager(special, text(special ? kSpecialManagerNameText : kManagerNameText));
    if (m_managerNpc)
        m_managerNpc->setVisible(show);
    if (m_avata)
        m_avata->setVisible(show);
}

CZQGuest* CZQGuestMgr::CreateSDNpc(int i)
{
    (void)i;
    auto* figure = new CZQGuest();
    // The caller gets an autoreleased figure and must retain it or add it to a parent to keep it.
    // No looks are set on it here.
    figure->autorelease();
    figure->setCurMotion(CZQGuest::kMotionStandFront);
    figure->CreateGrandFar(CZQGuest::kMotionStandFront);
    return figure;
}

void CZQGuestMgr::setSystemNavi(engine::Node* arrow, int index)
{
    if (!arrow)
        return;
    // Tested before the pool is searched, so this index means the grandfather even if a pooled
    // guest carries the same number.
    if (index == kGrandFarArrow) {
        if (!m_grandFar)
            return;
        hangArrow(m_grandFar.get(), arrow);
        runArrow(arrow, true);
        return;
    }
    CZQGuest* guest = nullptr;
    // The search does not stop at a match: if several pooled guests share the index, the last one
    // is taken.
    for (const auto& pooled : m_guestPool)
        if (pooled->getGuestIndex() == index)
            guest = pooled.get();
    if (!guest)
        return;
    // The arrow is hung on the guest even when it is not seated, but then hidden; shownArrow
    // ignores it in that state, so a tap does not advance the quest.
    hangArrow(guest, arrow);
    const bool show = seated(guest);
    runArrow(arrow, show);
    auto& quests = questsApi().CSNGNew_QuestMgr;
    showTutorialFigure(quests.getSDNpc(0, 0), show);
    showTutorialFigure(quests.getSDPet(0, 0), show);
}

// --- the avatar serving a guest ------------------------------------------------------------------------

void CZQGuestMgr::Complete_Order_Avata_serving(int index)
{
    CZQGuest* guest = SerchGuest_atGuestIndex(index);
    if (!guest || !m_avata)
        return;
    // Happens before the checks below, so the avatar's running actions end even if no tile beside
    // the guest turns out to be reachable.
    m_avata->stopAllActions();
    const std::optional<guest_states::DoorPlace> door = guest_states::door();
    VAZPanZoomLayer* view = worldView();
    if (!door || !view)
        return;

    // Tiles beside the guest and the facing toward it from each.
    struct Side {
        engine::Point offset;
        uint8_t facing;
    };
    // For a guest at (10, 6) the candidates are (11, 6), (9, 6), (10, 7) and (10, 5), tried in
    // this order. The second value is the direction given to the avatar there.
    static constexpr std::array<Side, 4> kSides{{{{1, 0}, 3}, {{-1, 0}, 1}, {{0, 1}, 0}, {{0, -1}, 2}}};
    const auto asTile = [](engine::Point p) { return stPOINT::of(p); };
    // Distance is measured from the avatar's place at the door, not from where it stands now, so
    // the choice does not depend on the guest it served before.
    const engine::Point start(door->tile.x, door->tile.y + 1);
    const engine::Point at = guest->getMapPos();
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    std::optional<std::size_t> best;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        // Just the length of the path is used. An empty path means the tile cannot be reached, and
        // that side drops out.
        const auto path = finder->PathFind(asTile(start), asTile(at + kSides[i].offset), false, false);
        if (path.empty())
            continue;
        // The strict comparison leaves a tie with the earlier side. With lengths 9, none, 7 and 7,
        // the third side is chosen and the avatar goes to the tile at y + 1.
        if (!best || path.size() < bestLength) {
            best = i;
            bestLength = path.size();
        }
    }
    if (!best)
        return;

    // The walk is ended before the avatar is put elsewhere, and a walking motion is swapped for
    // the standing one with the same front or back view.
    m_avata->stopMove();
    m_avata->setIsMoving(false);
    if (m_avata->getCurMotion() == CZQAvata::kMotionWalkFront)
        m_avata->ChangeMotion(CZQAvata::kMotionStandFront);
    else if (m_avata->getCurMotion() == CZQAvata::kMotionWalkBack)
        m_avata->ChangeMotion(CZQAvata::kMotionStandBack);
    // The path finder ends its path on the tile beside the guest.
    const engine::Point tile = at + kSides[*best].offset;
    // The avatar is set straight onto the tile and does not walk the path. Position, map position
    // and depth must all change together, or it would be drawn in the wrong order.
    m_avata->setPosition(standPoint(view, tile));
    m_avata->setMapPos(tile);
    m_avata->ChangeDirection(kSides[*best].facing);
    view->ReorderZNode(m_avata.get(), tile, 0);
    engine::logf("CZQGuestMgr: the avatar serves guest %d at (%d, %d)", index, static_cast<int>(tile.x),
                 static_cast<int>(tile.y));
}

// --- taps ----------------------------------------------------------------------------------------------

CZQGuest* CZQGuestMgr::getSearchGuestAtTouch(engine::Point point)
{
    // While this flag is off, no tap reaches the guests, the manager or the grandfather through
    // this method.
    if (!m_TouchNPC)
        return nullptr;
    // Only the frontmost hit guest acts: a guest behind it must not open its order first.
    CZQGuest* result = nullptr;
    // HitsBody is used for the search and IsTouch is kept for the winner, since IsTouch may act.
    // On equal z the guest earlier in the list wins.
    for (CZQGuest* guest : m_cafeGuests)
        if (guest && guest->HitsBody(point) && (!result || guest->getZOrder() > result->getZOrder()))
            result = guest;
    // If the front guest turns the touch down, the guests behind it are not tried; the tap goes on
    // to the manager and the grandfather.
    if (result && !result->IsTouch(point))
        result = nullptr;

    if (!result && hit(m_managerNpc.get(), point)) {
        addBalloonToGuest(m_managerNpc.get(), BALLOON_MANAGER, -1, 0);
        result = m_managerNpc.get();
    }

    // On a friend's map the player's own grandfather does not answer taps.
    if (!result && !friendMap() && hit(m_grandFar.get(), point)) {
        result = m_grandFar.get();
        if (playerLevel() > kSpeedyLevel) {
            // With the guide arrow on him the window stays shut, and the tap serves the quest step
            // below instead.
            if (!shownArrow(result))
                tradeApi().CSNGSpeedyTalkWnd.setshow_SpeedyTalk(true);
        } else if (CZQWndControler* windows = CZQWndControler::sharedUIController()) {
            const std::optional<std::string> note =
                formatSingleInt(text(kSpeedyOpensText), kSpeedyOpensLevel, kMessageCapacity, "speedy level note");
            // If the text cannot be formatted there is no box, but the grandfather still counts as
            // the figure that was hit.
            if (note)
                windows->VAZImageMessageBox(kGrandFarPortrait, note->c_str(), nullptr, nullptr);
        }
    }

    // Covers whichever figure was hit, guest or staff. With no hit, shownArrow gets null and
    // returns null, so nothing moves on.
    if (engine::Node* arrow = shownArrow(result))
        questsApi().CSNGNew_QuestMgr.setNextScenario(arrow);
    return result;
}

int CZQGuestMgr::GetGuestTouchedIcon(engine::Point point)
{
    // The icons send blocking matches, so the frontmost hit guest is found before any acts.
    CZQGuest* front = nullptr;
    // HitIcon just tells whether an icon lies under the point; IsTouchIcon, which acts, is called
    // once, for the frontmost guest. On equal z the earlier guest in the list stays in front.
    for (CZQGuest* guest : m_cafeGuests)
        if (guest && guest->HitIcon(point) != 0 && (!front || guest->getZOrder() > front->getZOrder()))
            front = guest;
    // 0 is also the answer when no guest's icon was hit.
    return front ? front->IsTouchIcon(point) : 0;
}

bool CZQGuestMgr::isAvataTouch(engine::Point point)
{
    // On a friend's map these avatars take no taps, and the caller is free to use the point
    // otherwise.
    if (friendMap())
        return false;
    auto& social = socialApi();
    for (const auto& visitor : m_randomFriendAvatas) {
        if (!visitor || !visitor->isVisible() || !visitor->IsTouch(point))
            continue;
        const int state = visitor->getStateId();
        // The window opens if it is not already showing, the visitor's cafe id is above 1 and it
        // is not going in or out of the landmark. A visibility that cannot be told counts as
        // closed.
        const bool open = !social.VAZRandomFriendWnd.isVisible().value_or(false) && visitor->getRandomFriendCafeID() > 1 &&
                          state != FSA_IN_LANDMARK && state != FSA_OUT_LANDMARK;
        if (open)
            social.VAZRandomFriendWnd.fnRandomFriendShow(true, visitor.get());
        // The tap is used up even when no window opened, and visitors later in the list, or the
        // helper, are not tried.
        return true;
    }
    CZQAvata* helper = m_busOrderHelpFriendAvata.get();
    if (!helper || !helper->isVisible() || !helper->IsTouch(point))
        return false;
    // A helper on its way in or out for the bus order takes the tap without opening the window.
    const int state = helper->getStateId();
    if (state != FSA_IN_BUS_ORDER_HELP && state != FSA_OUT_BUS_ORDER_HELP)
        social.VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow(true);
    return true;
}

// The manager keeps ownership in these three getters. Each returns null until its figure has been
// built, and the friend's grandfather is null again after fnFriendGrandFarRemove.
CZQAvata* CZQGuestMgr::getAvata() const { return m_avata.get(); }

CZQGuest* CZQGuestMgr::getGrandFar() const { return m_grandFar.get(); }

CZQGuest* CZQGuestMgr::getFriendGrandFar() const { return m_friendGrandFar.get(); }
