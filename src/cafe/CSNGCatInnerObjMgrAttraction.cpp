// The attraction objects of a layer (pet toys, sofas, stages and photo zones, types 2 and 73):
// a pet walking by, dropped on one, resumed on one at login or taken off one again.
#include "cafe/CSNGCatInnerObjMgr.h"

#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Both types end up in the same attraction code, and the row's charge time splits them further. A
// type 2 row with a charge time is a timed toy and one without is a photo zone. Type 73 is handled
// as a stage when a pet is dropped on it, whatever its charge time.
constexpr int kTypePetToy = 2;
constexpr int kTypeAttraction = 73;

// Message boxes of refused uses: title, then body.
constexpr int kToyBusyTitle = 12101;
constexpr int kToyBusyText = 12102;
constexpr int kZoneTakenTitle = 121;
constexpr int kZoneTakenText = 123;
constexpr int kNoReactionTitle = 120;
constexpr int kNoReactionText = 12105;
constexpr int kBabyOnStageTitle = 121;
constexpr int kBabyOnStageText = 250;

// A wandering pet only takes a toy once it has been free this long (seconds).
constexpr int kMinFreeSeconds = 30;
constexpr int kResumeGauge = 16;
constexpr int kTagQuestGuide = 1;
// While quest 0 stands at this step, a toy use that ends in the own cafe reports demand
// kQuestDemandPetToy to the quest manager.
constexpr int kQuestPetToyStep = 30;
constexpr int kQuestDemandPetToy = 15;
constexpr int kSleepMotion = 24;
// Used in two ways: compared with the row's reaction motion, and passed to ChangeMotion as the
// motion the pet plays.
constexpr int kStageMotion = 35;

// Decides by the data row's type, not by the record's. An object without a row fails here, so
// callers that passed this test may use getObjData() without a null check.
bool attractionRow(const CSNGCatInnerObj& object)
{
    const ObjData* row = object.getObjData();
    return row && (row->getType() == kTypePetToy || row->getType() == kTypeAttraction);
}

// The reaction depends on the record's type and subtype together with the pet's kind. While the
// shared object table is not set, no pet reacts to anything.
bool reacts(const CSNGObjectInfo& info, engine::Node* pet)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table && table->isReactionObject(info.getObjType(), info.getObjSubType(), petsApi().CZQPet.getKind(pet));
}

bool friendCafe() { return appApi().CZQGameLayer.getisFriendMap(); }

// The object anchored at (x, y) covers (x - i, y - j) for i < W, j < H, the axes swapped when
// mirrored.
bool covers(const CSNGCatInnerObj& object, engine::Point tile)
{
    const CSNGObjectInfo* info = object.getObjInfo();
    const ObjData* row = object.getObjData();
    if (!info || !row)
        return false;
    const engine::Point at = info->getMapPos();
    const int w = row->getWorkspaceX();
    const int h = row->getWorkspaceY();
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const float dx = static_cast<float>(info->getMirror() != 0 ? j : i);
            const float dy = static_cast<float>(info->getMirror() != 0 ? i : j);
            if (at.x - dx == tile.x && at.y - dy == tile.y)
                return true;
        }
    }
    return false;
}

// The ring of tiles around a timed toy from which a wandering pet takes it.
bool nextTo(const CSNGCatInnerObj& object, engine::Point tile)
{
    const CSNGObjectInfo* info = object.getObjInfo();
    const ObjData* row = object.getObjData();
    const int w = row->getWorkspaceX();
    const int h = row->getWorkspaceY();
    const bool mirrored = info->getMirror() != 0;
    const int a = (mirrored ? h : w) + 1;
    const int b = (mirrored ? w : h) + 1;
    const engine::Point at = info->getMapPos();
    const float bx = at.x - static_cast<float>(w);
    const float by = at.y - static_cast<float>(w);
    auto is = [&](float x, float y) { return tile.x == x && tile.y == y; };
    for (int k = 0; k <= a; ++k) {
        if (is(bx + k, by) || is(bx + k, by + b))
            return true;
    }
    for (int k = 0; k <= b; ++k) {
        if (is(bx, by + k) || is(bx + a, by + k))
            return true;
    }
    return false;
}

// The gauge counts as present when frame, fill and caption are all children of the pet; a partly
// built or partly removed gauge does not hold the pet back.
bool carriesWaitGauge(const engine::Node* pet)
{
    return pet->getChildByTag(ZQSeverLodingBar::kTagFrame) && pet->getChildByTag(ZQSeverLodingBar::kTagFill) &&
           pet->getChildByTag(ZQSeverLodingBar::kTagCaption);
}

// The direction argument that CollisionAttObj gets when a pet is put back onto an object, chosen
// from the object's mirror flag.
int sideFacing(const CSNGObjectInfo& info) { return info.getMirror() == 0 ? 3 : 0; }

void hideIfShown(engine::Node* node)
{
    if (node && node->isVisible())
        node->setVisible(false);
}

// A use that ends frees the object whole: shown, free, still, no pet on it, no paid use.
void freeObject(CSNGCatInnerObj* object)
{
    object->setVisible(true);
    object->setPossibleAttr(true);
    object->StopAnimation();
    // -1 marks the object as free here, while TakeOut_Potozone writes 0 for the same purpose.
    // Searches for a free object therefore test for < 1 and not for one exact value.
    object->getObjInfo()->setCropObjId(-1);
    object->setbAttr(false);
    object->setReadyPettoy(false);
    // Leaving state 2 matters: getAttrStateCheck and mode 3 of getAttractionObj take that state as
    // a use still in progress and would resume it.
    object->getObjInfo()->setActionState(0);
}

// ... and lets its pet go from the toy.
void letPetGo(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    pets.setPettoyUse(pet, false);
    pets.setPettoyUsing(pet, false);
    pets.setPetToyPlayTime(pet, 0);
}

} // namespace

int CSNGCatInnerObjMgr::getAttractionObj(engine::Node* pet, int mode)
{
    auto& pets = petsApi().CZQPet;
    // A pet that still has a stage object id is already placed, so it may not start or resume
    // another use; only mode 2, which ends one, lets it through. Hidden pets are ignored in each
    // mode.
    if (!pet || !(pets.getStageObjId(pet) < 1 || mode == 2) || !pet->isVisible() || m_attraction.empty())
        return 0;
    const int index = pets.getIndex(pet);
    const engine::Point tile = pets.getPetMapPos(pet);
    // Inside the switch, break only leaves the switch and moves on to the next object, while
    // return ends the whole scan. Whether a refused case breaks or returns thus decides if later
    // objects still get a chance.
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        if (!attractionRow(*object) || !object->getObjInfo())
            continue;
        CSNGObjectInfo* info = object->getObjInfo();
        const ObjData* row = object->getObjData();
        const bool on = covers(*object, tile);
        switch (mode) {
        case 1:
            // A busy object under the pet ends the scan with a message: timed toys report the toy
            // as busy, zones without a charge time report being taken if CropObjId holds a pet
            // index. In a friend's cafe the busy object is passed over without a message.
            if (!object->getPossibleAttr() && !friendCafe() && on) {
                if (row->getChargeTime() >= 1)
                    cafereq::messageBox(kToyBusyTitle, kToyBusyText);
                else if (info->getCropObjId() >= 1)
                    cafereq::messageBox(kZoneTakenTitle, kZoneTakenText);
                return 0;
            }
            if (object->getPossibleAttr() && on) {
                if (!reacts(*info, pet)) {
                    cafereq::messageBox(kNoReactionTitle, kNoReactionText);
                    return 0;
                }
                if (!pets.CollisionAttObj(pet, 0, object))
                    return 0;
                // Zones and stages need the server's consent, so they go through the stage object
                // id and SendServerMsg_StageObj. A timed toy of type 2 skips this block and starts
                // directly with AttrObjAction below.
                if (row->getChargeTime() == 0 || row->getType() == kTypeAttraction) {
                    if (friendCafe())
                        return 0;
                    pets.setStageObjId(pet, static_cast<int>(info->getObjsId()));
                    // A level 0 pet is turned away before any message goes to the server, with
                    // both links between pet and object set back to 0.
                    if (pets.getLevel(pet) == 0) {
                        info->setCropObjId(0);
                        pets.setStageObjId(pet, 0);
                        cafereq::messageBox(kBabyOnStageTitle, kBabyOnStageText);
                        return 0;
                    }
                    if (!object->SendServerMsg_StageObj(pet, 1)) {
                        // Refused: the pet placed on the zone comes off it again.
                        pets.setStageObjId(pet, 0);
                        // CheckPetId returns at once while the pet has a non-zero stage object id,
                        // so the reset above has to come before this call.
                        CheckPetId(object, pet);
                        return 0;
                    }
                }
                object->AttrObjAction(pet);
                object->setSound();
                return 1;
            }
            break;
        case 0: {
            // Waiting for a gauge or already using a toy rules the pet out for all objects, hence
            // return and not break.
            if (carriesWaitGauge(pet) || pets.getPettoyUse(pet))
                return 0;
            // Only timed objects attract a passing pet; photo zones have charge time 0 and must be
            // entered by dropping the pet on them.
            if (!object->getPossibleAttr() || row->getChargeTime() == 0 || !nextTo(*object, tile))
                break;
            const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            const int r = table && table->isReactionObject(info->getObjType(), info->getObjSubType(), pets.getKind(pet)) ? 1 : 0;
            if (r == 0)
                return 0;
            const int playTime = pets.getPetToyPlayTime(pet);
            // A play time of 29 still refuses the toy and 30 allows it. Negative values pass too.
            if (playTime >= 0 && playTime < kMinFreeSeconds)
                return 0;
            if (pets.getLevel(pet) != 1) {
                // The pet's index in CropObjId is the link back to the user: mode 2 and CheckPetId
                // compare it with the pet's index to find the toy to release. The paid flag is
                // left alone here, which later selects the free-play branch of the release.
                info->setCropObjId(index);
                object->setPossibleAttr(false);
                pets.setPetToyFreePlay(pet, true);
                pets.CollisionAttObj(pet, info->getMirror() == 0 ? 3 : 0, object);
                object->AttrObjAction(pet);
                object->setUseAttr(true);
            }
            return r;
        }
        case 3:
            // Resuming needs two marks on the record: action state 2 and this pet's index in
            // CropObjId. getAttrStateCheck writes the index into the first object found in that
            // state, so calling it beforehand supplies the second mark.
            if (info->getActionState() != 2)
                break;
            engine::logf("getAttractionObj Object id %d,CropObjId %d PetId %d", static_cast<int>(info->getObjsId()),
                        info->getCropObjId(), index);
            if (info->getCropObjId() == index) {
                hideIfShown(pets.getEffCare(pet));
                hideIfShown(pets.getEffAttrMatch(pet));
                object->setPossibleAttr(false);
                pets.CollisionAttObj(pet, sideFacing(*info), object);
                object->AttrObjAction(pet);
                ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kResumeGauge, object, nullptr, false);
                // In a friend's cafe the resumed use is shown but not reported to the server.
                if (!friendCafe())
                    object->SendServerMsg(pet);
                object->setUseAttr(true);
                // Marks the use as paid, so CheckPetId will release it through freeObject, which
                // also resets the action state.
                object->setbAttr(true);
                pets.setPettoyUse(pet, true);
                object->setSound();
                return 1;
            }
            break;
        case 2:
            object->setUseAttr(false);
            // Only the object whose CropObjId holds this pet's index is released; the scan goes on
            // until it is found.
            if (info->getCropObjId() != index)
                break;
            // Extra cleanup for a use that was not paid, chiefly the free-play flag and the match
            // effect. The common release below runs in both cases and repeats some of these
            // resets.
            if (!object->getbAttr()) {
                object->setPossibleAttr(true);
                object->setReadyPettoy(false);
                info->setCropObjId(-1);
                object->StopAnimation();
                pets.setPetToyFreePlay(pet, false);
                pets.setPettoyUse(pet, false);
                hideIfShown(pets.getEffAttrMatch(pet));
                pets.setPettoyUsing(pet, false);
            }
            freeObject(object);
            letPetGo(pet);
            pets.setSellLock(pet, false);
            if (pets.getCareState(pet) > 1)
                pets.EffectVisible(pet, true);
            // Reward and quest progress belong to the player's own cafe; a use that ends in a
            // friend's cafe releases pet and toy without them.
            if (!friendCafe()) {
                pets.RewardPetToy(pet);
                auto& quests = questsApi().CSNGNew_QuestMgr;
                if (engine::Node* guide = pet->getChildByTag(kTagQuestGuide))
                    quests.setNextScenario(guide);
                if (quests.getCurrentQuestIndex(0) == kQuestPetToyStep)
                    quests.checkCompletQuest(kQuestDemandPetToy);
            }
            return 1;
        default:
            return 0;
        }
    }
    return 0;
}

// Works in two parts. The object is released only if its CropObjId is this pet's index; the pet is
// then put back on its tile and made visible, movable and sellable even if the index did not
// match. A pet with a non-zero stage object id is left untouched, so callers must clear that id
// first.
void CSNGCatInnerObjMgr::CheckPetId(CSNGCatInnerObj* object, engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    if (!object || !pet || pets.getStageObjId(pet) != 0 || !object->getObjInfo())
        return;
    CSNGObjectInfo* info = object->getObjInfo();
    object->setUseAttr(false);
    if (info->getCropObjId() == pets.getIndex(pet)) {
        // The paid flag picks the release: a free use resets its own flags here, a paid one goes
        // through freeObject and letPetGo, which also show the object again and clear the action
        // state. Clearing the flag before calling this method would send a paid use down the wrong
        // branch.
        if (!object->getbAttr()) {
            object->setPossibleAttr(true);
            object->setReadyPettoy(false);
            info->setCropObjId(-1);
            object->StopAnimation();
            pets.ReturnEffVisibleAttrMatch();
            pets.setPetToyFreePlay(pet, false);
            pets.setPettoyUse(pet, false);
            hideIfShown(pets.getEffAttrMatch(pet));
            pets.setPetToyPlayTime(pet, 0);
            pets.setPettoyUsing(pet, false);
        } else {
            freeObject(object);
            letPetGo(pet);
        }
    }
    const engine::Point tile = pets.getPetMapPos(pet);
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // Without a parent the pet is not in the scene, so its position and direction stay as they
    // are.
    if (pet->getParent()) {
        engine::Point at = view ? view->getLocationFromTilePos(tile, true) : pet->getPosition();
        // The offset grows with the pet's size: a level scale of 0.5 moves it by 25, a scale of 1
        // by 50. Without a current view the offset is applied to the pet's present position.
        at.y -= 50.0f * pets.getLevelScale(pet);
        pet->setPosition(at);
        pets.setPetMapPos(pet, tile);
        pets.ChangeDirection(pet, pets.getDirection(pet) == 0 ? 1 : 2);
    }
    pets.setSellLock(pet, false);
    if (engine::Node* shadow = pets.getShadow(pet))
        shadow->setVisible(true);
    if (view)
        view->ReorderZNode(pet, tile, 0);
    pets.EffectVisible(pet, true);
    pets.ChangeMotion(pet, pets.getKind(pet) < 1 ? 3 : 1);
}

void CSNGCatInnerObjMgr::RemoveAttrObj(int id)
{
    if (m_attraction.empty())
        return;
    if (CSNGCatInnerObj* object = m_attraction.get(id)) {
        const int crop = object->getObjInfo() ? object->getObjInfo()->getCropObjId() : 0;
        if (crop != 0) {
            // The pet is released while the object is still listed, since the lookup would no
            // longer find it after the removal. If the pet manager does not find the pet, the
            // entry is removed all the same.
            if (engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(crop))
                CheckPetId(object, pet);
        }
    }
    m_attraction.remove(id);
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::getAttrStateCheck(engine::Node* pet)
{
    // Searches all registered objects, not just the attraction list, and takes the first in action
    // state 2 whatever CropObjId it held before. Mode 3 of getAttractionObj can then recognise the
    // pet as its user.
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGObjectInfo* info = object->getObjInfo();
        if (info && info->getActionState() == 2) {
            // The use in progress is the pet's.
            info->setCropObjId(petsApi().CZQPet.getIndex(pet));
            return object;
        }
    }
    return nullptr;
}

void CSNGCatInnerObjMgr::first_setup_ObjOnPet(engine::Node* pet)
{
    if (!pet)
        return;
    auto& pets = petsApi().CZQPet;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    bool matched = false;
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        if (!attractionRow(*object) || !object->getObjInfo())
            continue;
        CSNGObjectInfo* info = object->getObjInfo();
        const ObjData* row = object->getObjData();
        if (static_cast<int>(info->getObjsId()) != pets.getStageObjId(pet)) {
            // Objects that are not this pet's are opened for use, unless their CropObjId names
            // another pet.
            if (info->getCropObjId() < 1)
                object->setPossibleAttr(true);
            continue;
        }
        matched = true;
        pet->setPosition(object->getPosition());
        if (view) {
            // Converting the location to a tile and back puts the pet on the tile's own position
            // rather than on the object's exact pixel position.
            const engine::Point under = view->getTilePosFromLocation(pet->getPosition());
            pet->setPosition(view->getLocationFromTilePos(under));
            const int depth = view->getPanzoomZorder(pets.getPetMapPos(pet));
            // The order can only be changed by the node's parent, so a pet held elsewhere keeps
            // its depth.
            if (pet->getParent() == view)
                view->reorderChild(pet, depth);
        }
        info->setCropObjId(pets.getIndex(pet));
        object->setPossibleAttr(false);
        pets.setSellLock(pet, true);
        object->AttrObjAction(pet);
        object->setUseAttr(true);
        pets.CollisionAttObj(pet, sideFacing(*info), object);
        object->setSound();
        // A timed toy is tracked through CropObjId alone. Were the stage object id kept,
        // getAttractionObj would ignore the pet in modes 0, 1 and 3, and CheckPetId would refuse
        // to release it.
        if (row->getChargeTime() > 0)
            pets.setStageObjId(pet, 0);
        if (row->getType() == kTypePetToy && row->getReactionMotion() == kSleepMotion)
            pets.EffectPetSleep(pet);
        else if (row->getType() == kTypeAttraction && row->getReactionMotion() == kStageMotion)
            pets.ChangeMotion(pet, kStageMotion);
    }
    // The stage object id names an object that is not in the list. Left in place, it would keep
    // the pet locked against sale and shut out from new uses.
    if (!matched && pets.getStageObjId(pet) > 0) {
        pets.setStageObjId(pet, 0);
        pets.setSellLock(pet, false);
    }
}

// The stage id is read once and the matches are collected before anything changes, so
// TakeOut_Potozone can clear the id while it walks the result. The pointers hold no reference and
// are meant for immediate use.
std::vector<CSNGCatInnerObj*> CSNGCatInnerObjMgr::photoZonesOf(engine::Node* pet) const
{
    std::vector<CSNGCatInnerObj*> zones;
    const int stage = petsApi().CZQPet.getStageObjId(pet);
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        const ObjData* row = object->getObjData();
        const CSNGObjectInfo* info = object->getObjInfo();
        if (row && info && row->getType() == kTypePetToy && row->getChargeTime() < 1 &&
            static_cast<int>(info->getObjsId()) == stage)
            zones.push_back(object);
    }
    return zones;
}

// Repeats the placing steps of a login for photo zones alone. The stage object id is kept and the
// server is not told, so the pet simply takes up the place it already had.
void CSNGCatInnerObjMgr::Return_On_Potozone(engine::Node* pet)
{
    if (!pet)
        return;
    auto& pets = petsApi().CZQPet;
    for (CSNGCatInnerObj* object : photoZonesOf(pet)) {
        CSNGObjectInfo* info = object->getObjInfo();
        info->setCropObjId(pets.getIndex(pet));
        object->setPossibleAttr(false);
        pets.setSellLock(pet, true);
        pets.CollisionAttObj(pet, sideFacing(*info), object);
        object->AttrObjAction(pet);
        object->setUseAttr(true);
        object->setSound();
    }
}

void CSNGCatInnerObjMgr::TakeOut_Potozone(engine::Node* pet)
{
    if (!pet)
        return;
    auto& pets = petsApi().CZQPet;
    for (CSNGCatInnerObj* object : photoZonesOf(pet)) {
        CSNGObjectInfo* info = object->getObjInfo();
        pet->setPosition(pet->getPosition() - engine::Point(0, 60));
        if (engine::Node* shadow = pets.getShadow(pet))
            shadow->setVisible(true);
        // 0 counts as free just like the -1 written by freeObject, because getEmptyAttr and
        // first_setup_ObjOnPet test for values below 1.
        info->setCropObjId(0);
        object->setPossibleAttr(true);
        object->setUseAttr(false);
        pets.ChangeMotionState(pet, info->getMirror() == 0 ? 1 : 0, 1);
        // With the id back at 0, getAttractionObj accepts the pet again for walking by and being
        // dropped.
        pets.setStageObjId(pet, 0);
        object->StopAnimation();
        pets.setSellLock(pet, false);
    }
}

void CSNGCatInnerObjMgr::All_pettoy_stop_by_Redsign(bool stop)
{
    auto& pets = petsApi().CZQPet;
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        const ObjData* row = object->getObjData();
        const CSNGObjectInfo* info = object->getObjInfo();
        // Photo zones are included, since the charge time is not tested; type 73 objects are left
        // running. A CropObjId of 0 or -1 means no pet is on the object.
        if (!row || !info || row->getType() != kTypePetToy || info->getCropObjId() <= 0)
            continue;
        engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(info->getCropObjId());
        // When the pet cannot be found, its toy is skipped as well, so both are stopped and
        // started together.
        if (!pet)
            continue;
        if (stop) {
            pets.StopAllAnimation(pet);
            object->StopAnimation();
        } else {
            pets.StartAllAnimation(pet);
            object->StartAnimation();
        }
    }
}

// Goes through all registered objects and compares the record's type. For ordinary types the
// footprint decides alone; for types 2 and 73 the object must also be free, the pet above level 0
// and its kind one that reacts. A match that fails these tests does not end the search. Without a
// pet the result is null for any type.
CSNGCatInnerObj* CSNGCatInnerObjMgr::isCollisonObj_TilePos(engine::Point tile, int type, engine::Node* pet) const
{
    if (!pet)
        return nullptr;
    auto& pets = petsApi().CZQPet;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (!info || info->getObjType() != type || !covers(*object, tile))
            continue;
        if ((type == kTypePetToy || type == kTypeAttraction) &&
            (pets.getLevel(pet) <= 0 || !object->getPossibleAttr() || !reacts(*info, pet)))
            continue;
        return object;
    }
    return nullptr;
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::getEmptyAttr() const
{
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        const ObjData* row = object->getObjData();
        const CSNGObjectInfo* info = object->getObjInfo();
        // Free is judged by CropObjId alone; the possible-use flag is not consulted.
        if (row && info && row->getType() == kTypePetToy && row->getChargeTime() > 0 && info->getCropObjId() < 1)
            return object;
    }
    return nullptr;
}

void CSNGCatInnerObjMgr::AttrIconReset(int petIndex)
{
    // The users' objects are gathered first and held by reference, so they stay alive while
    // CheckPetId changes their state.
    std::vector<engine::RefPtr<CSNGCatInnerObj>> used;
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        if (object->getObjInfo() && object->getObjInfo()->getCropObjId() == petIndex)
            used.emplace_back(object);
    }
    engine::Node* pet = used.empty() ? nullptr : petsApi().CZQPetMgr.getSearchPetAtIndex(petIndex);
    for (const auto& object : used) {
        if (pet)
            CheckPetId(object.get(), pet);
        // Must follow CheckPetId, which reads this flag to choose between the free and the paid
        // release. It is cleared even when the pet is not on the map and nothing else was
        // released.
        object->setbAttr(false);
    }
}

void CSNGCatInnerObjMgr::OutOfAttrPet(engine::Node* pet)
{
    if (!pet)
        return;
    const int index = petsApi().CZQPet.getIndex(pet);
    for (const auto& [key, object] : m_attraction) {
        (void)key;
        // Stops at the first match, unlike AttrIconReset, which handles all objects carrying the
        // index. The object's paid flag is cleared only if CheckPetId takes the paid branch.
        if (object->getObjInfo() && object->getObjInfo()->getCropObjId() == index) {
            CheckPetId(object, pet);
            return;
        }
    }
}
