// The pet the finger carries, and where it comes down: on an attraction object that takes it, at
// the counter of the guest waiting for a match, on the tile it was let go, or on the nearest free
// tile along the axes when that one is blocked or off the map. Also the new pets put on the map
// to be carried: a shop pet at the mailbox, a collection or social pet, and a pet taken out of
// the inventory with its blocking placement request.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CZQBaseSprite.h"
#include "data/XmlAttr.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

using engine::Point;

namespace {

// The attraction objects' test of a pet let go by the finger (2 is a pet walking into one).
constexpr int kDroppedByFinger = 1;
// A lifted pet stands this far (times its level scale) above where it stands on its tile.
constexpr float kPetLift = 50.0f;
// The lifted motion, played through the motion state.
constexpr int kLiftedMotion = 12;
// What a carried pet would go to when let go (record types), outlined and tinted green.
constexpr int kTypePetToy = 2;
constexpr int kTypeAttractionObj = 73;
// Pet states.
constexpr int kStateStandby = 0;
constexpr int kStateMotion = 2;
constexpr int kStateMatch = 4;
// The talk motion a put-down pet goes back to (sub-species 6 and 11 have their own), played
// with this mode.
constexpr int kTalkMotion = 13;
constexpr int kTalkMotionOwn = 8;
constexpr int kTalkMotionMode = 8;
constexpr int kOwnTalkSubSpecies[] = {6, 11};
// The motion a put-down pet shows in redesign.
constexpr int kRedesignMotion = 1;
// The guest's state that takes the matched pet, and its event.
constexpr int kGuestMatchState = 6;
constexpr int kGuestMatchEvent = 1;
// The scenario guide attached to a pet.
constexpr int kTagScenario = 1;
// Tutorial quests during which a carried pet stays where it is.
constexpr int kCarryTutorials[] = {16, 24, 26};

// The relocation: the search walks from the clamped start in this order, and a direction that
// meets the map edge has this count; the nearest of an empty map edge is this far inside.
constexpr std::array<Point, 4> kSearchSteps = {Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0)};
constexpr int kEdgeCount = 255;
constexpr float kSearchMargin = 2;
constexpr float kFallbackInset = 3;

// CreatePet's modes.
constexpr int kModeNewPet = 0;
constexpr int kModeInventory = 1;
constexpr int kModeCollection = 2;
// A start tile coordinate of 0 or less becomes this.
constexpr float kDefaultStart = 7;
// A new pet waits this far above the mailbox's tile.
constexpr float kMailboxLift = 20;
// The looks text of a pet from the inventory whose looks are all its own, and the marks sent.
constexpr const char* kOwnLooks = "1111";
constexpr int kOwnLooksMark = 3;
constexpr int kLooksMark = 1;
// Message texts.
constexpr int kTextFailTitle = 114;
constexpr int kTextFailInventoryTitle = 12123;
constexpr int kTextFailBody = 12122;
// The new pet's effects: tag, sprite.
constexpr int kTagGlow = 13;
constexpr int kTagTwinkle = 14;
constexpr int kTagIndicator = 19;
constexpr float kGlowScale = 2;
constexpr float kGlowDegreesPerSecond = 90;

bool carryTutorialCurrent()
{
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (!quests.isTutorialQuest())
        return false;
    const int current = quests.getCurrentQuestIndex(0);
    return std::find(std::begin(kCarryTutorials), std::end(kCarryTutorials), current) != std::end(kCarryTutorials);
}

void advanceScenario(engine::Node* pet)
{
    if (engine::Node* guide = pet->getChildByTag(kTagScenario))
        questsApi().CSNGNew_QuestMgr.setNextScenario(guide);
}

float liftOf(engine::Node* pet) { return kPetLift * petsApi().CZQPet.getLevelScale(pet); }

void moveShadow(engine::Node* pet, float dy)
{
    if (engine::Node* shadow = petsApi().CZQPet.getShadow(pet))
        shadow->setPosition(shadow->getPosition() + Point(0, dy));
}

// A pet of the map, not one being placed from the shop, a collection, a social view or the
// inventory.
bool isMapPet(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    return !pets.getShop(pet) && !pets.getCollection(pet) && !pets.getInven(pet) && !pets.getSocial(pet);
}

bool blocked(Point tile)
{
    return CZQPathFinder::getInstance()->getTileState(stPOINT::of(tile)) == CZQPathFinder::kBlocked;
}

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

void messageBox(int title, int body)
{
    uiApi().CZQWndControler.VAZMessageBox(text(title), text(body), 0, nullptr, nullptr);
}

engine::Node* addEffect(engine::Node* pet, const char* sprite, int tag, Point at)
{
    CZQBaseSprite* effect = CZQBaseSprite::create(sprite);
    if (!effect)
        return nullptr;
    effect->setPosition(at);
    effect->StartAnimation();
    pet->addChild(effect, 0, tag);
    return effect;
}

// The marks of a new pet from the shop until the server has it.
void addNewPetEffects(engine::Node* pet)
{
    const float centre = petsApi().CZQPet.getCenterHeight(pet);
    if (engine::Node* glow = addEffect(pet, "light_5gon_b.spr", kTagGlow, Point(0, centre / 2))) {
        glow->setAnchorPoint(Point(0.5f, 0.5f));
        glow->setScale(kGlowScale);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kGlowDegreesPerSecond)));
    }
    if (engine::Node* twinkle = addEffect(pet, "twinkle_ab.spr", kTagTwinkle, Point(0, centre / 2)))
        twinkle->setPosition(Point(0, centre / 2 - twinkle->getContentSize().height / 2));
    addEffect(pet, "Indicator_mission.spr", kTagIndicator, Point(0, centre));
}

} // namespace

// --- the carry --------------------------------------------------------------------------------

void VAZPanZoomLayer::carryPet(engine::Touch* touch)
{
    if (!touch || appApi().CZQGameLayer.getisFriendMap() || carryTutorialCurrent())
        return;
    auto& pets = petsApi().CZQPet;
    engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(m_touchedPetIndex);
    if (!pet)
        return;
    const Point finger = GetTouchedTile(touch);
    const Point stands = pets.getPetMapPos(pet);
    if (!pets.getPickup(pet)) {
        // The pet stays until the finger leaves the tiles around it.
        if (std::fabs(finger.x - stands.x) <= 1 && std::fabs(finger.y - stands.y) <= 1)
            return;
        if (pets.getCurMotion(pet) == kLiftedMotion)
            return;
        pets.ChangeMotionState(pet, kLiftedMotion, 0);
        pet->setPosition(pet->getPosition() + Point(0, liftOf(pet)));
        moveShadow(pet, -liftOf(pet));
        pets.setPickup(pet, true);
        setZNodeTop(pet, true);
        return;
    }
    advanceScenario(pet);
    if (pet->getParent() == this)
        reorderChild(pet, getPanzoomZorder(Point(static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight))));
    pet->setPosition(getLocationFromTilePos(finger, true));
    pets.setPetMapPos(pet, finger);
    outlineAttractionUnder(pet, finger);
}

void VAZPanZoomLayer::outlineAttractionUnder(engine::Node* pet, Point tile)
{
    CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getChoiceMapLayer(tile) : nullptr;
    engine::Node* taker = nullptr;
    for (const int type : {kTypePetToy, kTypeAttractionObj}) {
        if (!taker && layer)
            taker = cafeApi().CSNGCatInnerObjMgr.isCollisonObj_TilePos(layer, tile, type, pet);
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(taker);
    if (sprite && createStroke(sprite, edit_mode::kStrokeWidth, edit_mode::kStrokeWhite, edit_mode::kStrokeOpacity))
        tintStroke(true);
    else
        RemoveStroke();
}

// --- the drop ---------------------------------------------------------------------------------

void VAZPanZoomLayer::putPetDown(engine::Node* pet, Point tile, bool everyKind)
{
    auto& pets = petsApi().CZQPet;
    Point at = getLocationFromTilePos(tile, true);
    if (everyKind || pets.getDataKind(pet) > 0)
        at.y -= liftOf(pet);
    pet->setPosition(at);
    // Only a lifted pet has its shadow lowered.
    if (pets.getPickup(pet))
        moveShadow(pet, liftOf(pet));
    pets.setPetMapPos(pet, tile);
    ReorderZNode(pet, tile, 0);
    pets.setPickup(pet, false);
}

void VAZPanZoomLayer::settlePutDownPet(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    if (m_reDesign) {
        pets.ChangeMotion(pet, kRedesignMotion);
        return;
    }
    if (pets.getPetTalkState(pet)) {
        const int sub = pets.getDataSubSpecies(pet);
        const bool own = std::find(std::begin(kOwnTalkSubSpecies), std::end(kOwnTalkSubSpecies), sub) !=
                         std::end(kOwnTalkSubSpecies);
        pets.ChangeMotionState(pet, own ? kTalkMotionOwn : kTalkMotion, kTalkMotionMode);
        return;
    }
    pets.changeState(pet, kStateStandby);
}

bool VAZPanZoomLayer::handPetToMatchGuest(engine::Node* pet, Point tile)
{
    engine::Node* guest = guestsApi().CZQGuestMgr.getmatchGuest();
    if (!guest || !m_isPetMatchMode)
        return false;
    const Point at = guestsApi().CZQGuest.getMapPos(guest);
    if (at != tile)
        return false;
    const std::optional<MapObjectView> counter = m_mapMgr ? m_mapMgr->getCounter() : std::nullopt;
    const Point front = !counter || counter->mirror == 0 ? Point(at.x, at.y + 1) : Point(at.x + 1, at.y);
    putPetDown(pet, front, true);
    guestsApi().CZQGuest.sendMsg(guest, kGuestMatchState, kGuestMatchEvent, 0);
    // Off the top of the depth list too, or the matched pet would draw over the guest it meets.
    setZNodeTop(pet, false);
    settlePutDownPet(pet);
    setPetMatchMode(false, 0);
    petsApi().CZQPet.changeState(pet, kStateMatch);
    return true;
}

Point VAZPanZoomLayer::nearestFreePetTile(Point tile) const
{
    const float width = static_cast<float>(m_mapWidth);
    const float height = static_cast<float>(m_mapHeight);
    const Point start(std::clamp(tile.x, kSearchMargin, std::max(kSearchMargin, width - 1)),
                      std::clamp(tile.y, kSearchMargin, std::max(kSearchMargin, height - 1)));
    struct Candidate {
        int count = 0;
        Point tile;  // (0, 0): none found
    };
    std::array<Candidate, kSearchSteps.size()> found{};
    bool edgeBefore = false;
    for (std::size_t dir = 0; dir < kSearchSteps.size(); ++dir) {
        Candidate& c = found[dir];
        // After a direction that met the edge, the start tile itself is tried first.
        if (edgeBefore && !blocked(start)) {
            c.tile = start;
            edgeBefore = false;
            continue;
        }
        edgeBefore = false;
        Point at = start;
        while (true) {
            at = at + kSearchSteps[dir];
            if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) {
                c.count = kEdgeCount;
                edgeBefore = true;
                break;
            }
            ++c.count;
            if (!blocked(at)) {
                c.tile = at;
                break;
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.count < b.count; });
    if (found.front().tile == Point(0, 0))
        return Point(width - kFallbackInset, height - kFallbackInset);
    return found.front().tile;
}

void VAZPanZoomLayer::relocatePet(engine::Node* pet, engine::Touch* touch, bool tap)
{
    const Point tile = nearestFreePetTile(petsApi().CZQPet.getPetMapPos(pet));
    putPetDown(pet, tile, false);
    settlePutDownPet(pet);
    m_putType = kPutNone;
    setZNodeTop(pet, false);
    m_touchedPetIndex = 0;
    if (tap && touch)
        hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, touch->getLocation());
}

void VAZPanZoomLayer::CheckPutPet(engine::Touch* touch, bool tap)
{
    // Held: the drop may file or unfile the pet.
    engine::RefPtr<engine::Node> held(petsApi().CZQPetMgr.getSearchPetAtIndex(m_touchedPetIndex));
    engine::Node* pet = held.get();
    if (!pet) {
        m_touchedPetIndex = 0;
        return;
    }
    auto& pets = petsApi().CZQPet;
    if (touch)
        SetSelectMapLayer(touch);
    const bool mapPet = isMapPet(pet);
    // The toy takes over the pet: it leaves the top of the depth list it was carried on.
    if (mapPet && CheckCollisionAttObj(pet, kDroppedByFinger)) {
        setZNodeTop(pet, false);
        m_touchedPetIndex = 0;
        return;
    }
    const Point tile = pets.getPetMapPos(pet);
    const bool inside = tile.x >= 0 && tile.y >= 0 && tile.x < static_cast<float>(m_mapWidth) &&
                        tile.y < static_cast<float>(m_mapHeight);
    if ((mapPet && blocked(tile)) || !inside) {
        relocatePet(pet, touch, tap);
        return;
    }
    if (handPetToMatchGuest(pet, tile)) {
        m_touchedPetIndex = 0;
        return;
    }
    if (tap && mapPet) {
        hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, touch ? touch->getLocation() : Point());
        advanceScenario(pet);
        m_petInfoShown = true;
    }
    if (pets.getShop(pet) || pets.getCollection(pet) || pets.getSocial(pet))
        pets.ServerPostBuyPetAfterGauge(pet);
    putPetDown(pet, tile, true);
    setZNodeTop(pet, false);
    settlePutDownPet(pet);
    // Index 0 and 1 are pets the server does not hold yet.
    if (pets.getIndex(pet) > 1)
        pets.ServerPostSetPetPosition(pet);
    m_touchedPetIndex = 0;
    m_putType = kPutNone;
}

// --- new pets ---------------------------------------------------------------------------------

void VAZPanZoomLayer::showPetLifted(engine::Node* pet, Point tile)
{
    auto& pets = petsApi().CZQPet;
    pets.ChangeMotionState(pet, kLiftedMotion, 0);
    pet->setPosition(pet->getPosition() + Point(0, liftOf(pet)));
    moveShadow(pet, -liftOf(pet));
    const int z = getPanzoomZorder(Point(static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight)));
    if (pet->getParent() != this) {
        if (pet->getParent())
            pet->removeFromParentAndCleanup(false);
        addChild(pet, z);
    } else {
        reorderChild(pet, z);
    }
    InsertZNode(pet, tile, engine::Size(1, 1), false, 0, ZSortData::kPet, false);
    ZOrderSorting(true);
    setZNodeTop(pet, true);
    m_touchedPetIndex = pets.getIndex(pet);
}

int VAZPanZoomLayer::insertPetFromInventory(engine::Node* pet, int kind, int looksMark)
{
    const UserData* record = playerRecord();
    const PetPlacementFields fields = petsApi().CZQPet.getPlacementFields(pet);
    const Point tile = petsApi().CZQPet.getPetMapPos(pet);
    RequestParams p(record ? static_cast<long>(record->getCafeId()) : appApi().CZQGameLayer.getCafeId());
    p.add(looksMark).add(kind).add(static_cast<int>(tile.x)).add(static_cast<int>(tile.y)).add(fields.name);
    p.add(kind).add(fields.level).add(fields.exp).add(fields.breedTime).add(fields.errand).add(fields.character);
    for (int stat : fields.stats)
        p.add(stat);
    CurlApi api;
    const bool passed = api.easyCmdCurlByPost("pet", "insert_incafe_pet_from_inven", p.text(), false);
    // A pet id of 0 is no pet the server holds.
    const int id = passed && api.getResult() == 1 ? ReadPetId(api.getResponseXml()) : 0;
    if (id <= 0) {
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        return 0;
    }
    return id;
}

bool VAZPanZoomLayer::CreatePet(int kind, int mode, const std::string& looks)
{
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    // A view whose pet loading failed holds no manager: no pet is put on it.
    if (!table || !table->getPetData(kind) || !playerRecord() || !m_petMgr) {
        messageBox(kTextFailTitle, kTextFailBody);
        return false;
    }
    // Held until the pet stands on the map: a pet that does not get there goes with its record.
    engine::RefPtr<engine::Node> pet(petsApi().CZQPetCreator.PetCreate(kind));
    if (!pet) {
        messageBox(mode == kModeInventory ? kTextFailInventoryTitle : kTextFailTitle, kTextFailBody);
        return false;
    }
    // A built pet ticks, and the scheduler holds what ticks: an unplaced one is stopped.
    struct StopUnplaced {
        engine::Node* pet;
        bool placed = false;
        ~StopUnplaced()
        {
            if (!placed)
                pet->cleanup();
        }
    } guard{pet.get()};
    auto& pets = petsApi().CZQPet;

    Point tile;
    if (mode == kModeNewPet) {
        if (std::optional<MapObjectView> mailbox = m_mapMgr ? m_mapMgr->getMailBox() : std::nullopt)
            tile = mailbox->mapPos;
    } else {
        const engine::Size screen = engine::Director::instance().getWinSize();
        tile = getTilePosFromLocation(toLayer(Point(screen.width / 2, screen.height / 2)));
    }
    if (tile.x <= 0)
        tile.x = kDefaultStart;
    if (tile.y <= 0)
        tile.y = kDefaultStart;
    pets.setPetMapPos(pet.get(), tile);

    if (mode == kModeInventory) {
        pets.setLooks(pet.get(), looks);
        const int id = insertPetFromInventory(pet.get(), kind, looks == kOwnLooks ? kOwnLooksMark : kLooksMark);
        if (id <= 0)
            return false;
        pets.setInven(pet.get(), true);
        pet->setPosition(getLocationFromTilePos(tile, true));
        m_touchedPetIndex = pets.getIndex(pet.get());
        guard.placed = true;
        pets.CreatePet_Social_Inven(pet.get(), id);
        return true;
    }

    if (mode == kModeCollection) {
        pets.setCollection(pet.get(), true);
        if (!looks.empty())
            pets.setCollectLooks(pet.get(), looks);
        pet->setPosition(getLocationFromTilePos(tile, true));
    } else {
        pets.setShop(pet.get(), true);
        pet->setPosition(getLocationFromTilePos(tile, true) + Point(0, kMailboxLift));
    }
    m_touchedPetIndex = pets.getIndex(pet.get());
    pets.setPickup(pet.get(), true);
    if (!petsApi().CZQPetMgr.AddObject(this, pet.get())) {
        messageBox(kTextFailTitle, kTextFailBody);
        m_touchedPetIndex = 0;
        return false;
    }
    guard.placed = true;
    if (mode == kModeNewPet)
        addNewPetEffects(pet.get());
    showPetLifted(pet.get(), tile);
    return true;
}

int VAZPanZoomLayer::ReadPetId(const std::string& answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* info = root ? root->first_node("PetInfo") : nullptr;
    return info ? attributeAs<int>(info, "PetId") : 0;
}
