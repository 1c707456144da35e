/*
 * Holds the pets of one map view in m_pets, keyed by record index, and answers searches, counts
 * and map-wide changes over them. Most methods are a walk over m_pets that reads the PetInfo
 * record through recordOf and allows for a pet without one. AddObject and removePet keep m_pets,
 * m_petCount and m_speedy in step, while the friend's speedy pet is held and removed apart from
 * them. stopPet and ResumPet form a pair that shares m_pauseTime, so that the time away can be
 * added to the records. The two notice methods also count the records in m_loadingList, whose pets
 * are not built yet.
 */
#include "pets/CZQPetMgr.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "net/ServerTime.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "guests/GuestsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQTimer.h"
#include "cafe/CafeApi.h"
#include "pets/CZQPet.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// The level from which fnFindPetForDBIndex's gate opens.
constexpr int kPetOrderLevelGate = 13;
// A record level above this lets a pet take its next rating.
constexpr int kRatingLevel = 10;
// Pets in this care state are passed over by the random toy search and by setMatchMode, and are
// what checkNonActPetRatio counts.
constexpr uint8_t kCareStateNonActive = 3;
// Pet-toy subtypes that bind a pet through StageObjId (photo zone, stage).
constexpr int kStageSubtypeA = 8;
constexpr int kStageSubtypeB = 9;
constexpr int kTypePetToy = 2;
constexpr float kWelcomeTickSeconds = 5.0f;
constexpr int kFavourKindPet = 3;
// Compared with a strict "greater than": a count of 4 is still within the limit, 5 is over it.
constexpr int kFavourDayLimit = 4;
constexpr int kNoticeErrand = 5;
constexpr int kNoticeErrandText = 9106;
constexpr int kNoticeWalk = 6;
constexpr int kNoticeWalkText = 9107;
constexpr float kStageLift = 50.0f;
constexpr std::size_t kTalkCapacity = 512;

// Accepts null so that a lookup's result can be passed straight in, as fnGetPetLevel and
// fnGetPetDBIndex do.
PetInfo* recordOf(const CZQPet* pet) { return pet ? pet->getPetInfo() : nullptr; }

// Without a user or its data the level is 0, which keeps the gate in fnFindPetForDBIndex closed.
int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* data = user ? user->getUserData() : nullptr;
    return data ? static_cast<int>(data->getLevel()) : 0;
}

// One gauge of the three is enough here, while CheckCareLoading wants all three at once. The pet
// must not be null.
bool hasWaitGauge(const CZQPet* pet)
{
    return pet->getChildByTag(CZQPet::kTagWaitGauge1) || pet->getChildByTag(CZQPet::kTagWaitGauge2) ||
           pet->getChildByTag(CZQPet::kTagWaitGauge3);
}

bool spriteShown(const CZQBaseSprite* sprite) { return sprite && sprite->isVisible(); }

void setShown(CZQBaseSprite* sprite, bool show)
{
    if (sprite)
        sprite->setVisible(show);
}

// The largest r of 0 or more, as a local notice of that kind in r seconds; none when it is 0.
void registerNotice(int kind, int textId, const std::vector<int64_t>& remaining)
{
    // Starting at -1 keeps "nothing pending" apart from real values: {-30, 120, 45} gives 120,
    // while {-30} stays at -1 and {0} gives 0, and neither of those two registers a notice.
    int64_t latest = -1;
    for (int64_t r : remaining)
        if (r >= 0)
            latest = std::max(latest, r);
    if (latest > 0)
        appApi().CZQGameLayer.fnSetLocalPushWin(kind, static_cast<long>(latest), text(textId));
}

} // namespace

CZQPetMgr::CZQPetMgr(VAZPanZoomLayer* view) : m_view(view) {}

CZQPetMgr::~CZQPetMgr() = default;

// Only swaps the held pet. One that is still on the map is taken off by fnFriendSpeedyRemove, not
// here.
void CZQPetMgr::setFriendSpeedy(CZQPet* pet) { m_friendSpeedy = pet; }

// The static_cast checks nothing at run time, so the view's getPetMgr must really hold a
// CZQPetMgr. A null view gives null.
CZQPetMgr* CZQPetMgr::forView(VAZPanZoomLayer* view)
{
    return view ? static_cast<CZQPetMgr*>(view->getPetMgr()) : nullptr;
}

// Follows whichever view is current at the time of the call, so ask again after a change of map
// and do not keep the pointer.
CZQPetMgr* CZQPetMgr::shown() { return forView(VAZPanZoomLayer::current()); }

// --- lookups --------------------------------------------------------------------------------

CZQPet* CZQPetMgr::getSearchPetAtIndex(int id) const
{
    // Compares the index in each record instead of asking m_pets for the key, so the record's
    // present value decides, even if it changed after AddObject stored the pet.
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (info && info->getIndex() == id)
            return pet;
    }
    return nullptr;
}

// With levelGate set, a player of level 13 still gets null and 14 is the first level that
// searches. Without it the player's level is not read.
CZQPet* CZQPetMgr::fnFindPetForDBIndex(unsigned id, bool levelGate) const
{
    if (levelGate && playerLevel() <= kPetOrderLevelGate)
        return nullptr;
    if (m_pets.empty())
        return nullptr;
    return getSearchPetAtIndex(static_cast<int>(id));
}

CZQPet* CZQPetMgr::getSearchPetAtSubType(int subSpecies) const { return getSearch_AtSubSpecies(subSpecies); }

// Matches the base row, so a pet wearing a skin is found under its own subspecies. When several
// match, the first in map order is returned.
CZQPet* CZQPetMgr::getSearch_AtSubSpecies(int subSpecies) const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getPetData() && pet->getPetData()->getSubSpecies() == subSpecies)
            return pet;
    }
    return nullptr;
}

bool CZQPetMgr::getFindPet_AtSubSpecies(int subSpecies) const { return getSearch_AtSubSpecies(subSpecies) != nullptr; }

// Matches the skin row only: a pet without a skin is not found here, whatever its own subspecies
// is.
CZQPet* CZQPetMgr::getSearch_At_PetSkinKind(int subSpecies) const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getSkinPetData() && pet->getSkinPetData()->getSubSpecies() == subSpecies)
            return pet;
    }
    return nullptr;
}

CZQPet* CZQPetMgr::getSearch_AtReqLevel(int level) const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getPetData() && pet->getPetData()->getReqLevel() == level)
            return pet;
    }
    return nullptr;
}

int CZQPetMgr::fnGetPetLevel(int subSpecies) const
{
    const PetInfo* info = recordOf(getSearch_AtSubSpecies(subSpecies));
    return info ? info->getLevel() : 0;
}

// Looks the pet up by its skin row, whereas fnGetPetLevel uses the base row. The same number can
// therefore give a level there and 0 here.
int CZQPetMgr::fnGetPetDBIndex(int subSpecies) const
{
    const PetInfo* info = recordOf(getSearch_At_PetSkinKind(subSpecies));
    return info ? info->getIndex() : 0;
}

PetData* CZQPetMgr::fnGetPetData(int kind) const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getPetData() && pet->getPetData()->getKind() == kind)
            return pet->getPetData();
    }
    return nullptr;
}

// Finds the pet whose record names this object as its toy. The speedy pet is left out, which
// fnSearchPlayPettoyPet does not do.
CZQPet* CZQPetMgr::fnGetPetToyPlayPet(CSNGCatInnerObj* object) const
{
    if (!object || !object->getObjInfo())
        return nullptr;
    const auto id = static_cast<int32_t>(object->getObjInfo()->getObjsId());
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (pet != m_speedy && info && info->getPetToy_Index() == id)
            return pet;
    }
    return nullptr;
}

CZQPet* CZQPetMgr::fnSearchPlayPettoyPet(CSNGCatInnerObj* object) const
{
    if (!object || !object->getObjInfo())
        return nullptr;
    const auto id = static_cast<int32_t>(object->getObjInfo()->getObjsId());
    const ObjData* row = object->getObjData();
    // Subtypes 8 and 9 are matched against the record's StageObjId, the other toys against
    // PetToy_Index. Comparing the wrong field would miss the pet that is on the object.
    const bool stage = row && (row->getSubtype() == kStageSubtypeA || row->getSubtype() == kStageSubtypeB);
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (!info || info->getLevel() < 1)
            continue;
        if ((stage ? info->getStageObjId() : info->getPetToy_Index()) == id)
            return pet;
    }
    return nullptr;
}

// A bound of -1 means no upper limit, and anything lower finds nothing. From 0 up the bound is
// inclusive: with levels 3, 7 and 9, a bound of 7 gives the level 7 pet and -1 gives the level 9
// one.
CZQPet* CZQPetMgr::fnFindPetMaxLevel(int bound) const
{
    if (bound < -1)
        return nullptr;
    CZQPet* best = nullptr;
    int bestLevel = 0;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (!info || (bound >= 0 && info->getLevel() > bound))
            continue;
        // Strictly higher: on equal levels the earlier pet stays.
        if (!best || info->getLevel() > bestLevel) {
            best = pet;
            bestLevel = info->getLevel();
        }
    }
    return best;
}

// Takes the first visible hit in map order and ignores what is drawn on top.
// getSearchPetIconAtTouch compares the Z order instead. Both find nothing while m_touchPet is off.
CZQPet* CZQPetMgr::getSearchPetAtTouch(engine::Point point) const
{
    if (!m_touchPet)
        return nullptr;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->isVisible() && pet->IsTouch(point))
            return pet;
    }
    return nullptr;
}

CZQPet* CZQPetMgr::getSearchPetIconAtTouch(engine::Point point) const
{
    if (!m_touchPet)
        return nullptr;
    CZQPet* top = nullptr;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (!pet->isVisible() || !pet->IsTouchIcon(point))
            continue;
        if (!top || pet->getZOrder() > top->getZOrder())
            top = pet;
    }
    // Done after the walk, so that where icons overlap only the topmost one reacts to the touch.
    if (top)
        top->IconSelected();
    return top;
}

// --- counts and checks ----------------------------------------------------------------------

int CZQPetMgr::fnPetSkinKindCountCheck(int kind) const
{
    int count = 0;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getSkinPetData() && pet->getSkinPetData()->getKind() == kind)
            ++count;
    }
    return count;
}

// Level 10 is not enough; the first level that counts is 11.
bool CZQPetMgr::fnRatingUpPetCheck() const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (info && info->getLevel() > kRatingLevel)
            return true;
    }
    return false;
}

bool CZQPetMgr::checkNonActPetRatio() const
{
    if (m_pets.empty())
        return false;
    int nonActive = 0;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (info && info->getCareState() == kCareStateNonActive)
            ++nonActive;
    }
    // Needs strictly more than half: 2 of 4 is false, 3 of 4 is true. Pets without a record still
    // count in the total. The empty case has returned above, so the divisor is not 0.
    return static_cast<float>(nonActive) / static_cast<float>(m_pets.size()) > 0.5f;
}

bool CZQPetMgr::CheckCareLoading() const
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getChildByTag(CZQPet::kTagWaitGauge1) && pet->getChildByTag(CZQPet::kTagWaitGauge2) &&
            pet->getChildByTag(CZQPet::kTagWaitGauge3))
            return true;
    }
    return false;
}

bool CZQPetMgr::fnMyLovelyPet() const
{
    // The quest of type 0 is asked, and its answer does not decide anything.
    (void)questsApi().CSNGNew_QuestMgr.getCurrentQuest(0);
    return false;
}

int CZQPetMgr::GetPetQScoreSum() const
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    int sum = 0;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (!pet->getPetData() || !info)
            continue;
        const auto q = static_cast<float>(pet->getPetData()->getQscore());
        const float t = tables ? tables->getPetTrain_Result(2, info->getStatus2()) : 0.0f;
        // Adding 0.5 before the cast rounds each pet's score before it is summed. With q = 25 and
        // t = 0.5 a pet gives 37.5 + 0.5 = 38, so two of them make 76 and not 75.
        sum += static_cast<int>(q + q * t + 0.5f);
    }
    return sum;
}

// --- pet-toy searches -----------------------------------------------------------------------

CZQPet* CZQPetMgr::getSearchPetAtPettoyRandom(int toyKind) const
{
    // Collects the pets that are free for a toy of this kind, then draws one of them. Each test
    // below rules a pet out for one sort of occupation, so a new activity that should keep pets
    // off toys needs its own test here.
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    std::vector<CZQPet*> free;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (!info || info->getCareState() == kCareStateNonActive)
            continue;
        if (pet->getSellLock() || pet->getPettoyUse() || pet->getPetToyFreePlay() || hasWaitGauge(pet))
            continue;
        if (info->getLevel() < 2 || info->getFavorId() != 0 || info->getSubCareState() != 0)
            continue;
        if (spriteShown(pet->getEffAttrMatch()) || pet->getPickup() || info->getStageObjId() != 0)
            continue;
        // The row's kind is preferred; the kind in the record stands in when the pet has no row.
        const int kind = pet->getPetData() ? pet->getPetData()->getKind() : info->getKind();
        // Without the object table no pet can be shown to react to the toy, so the list stays
        // empty and the result is null.
        if (!table || !table->isReactionObject(kTypePetToy, toyKind, kind))
            continue;
        free.push_back(pet);
    }
    if (free.empty())
        return nullptr;
    return free[static_cast<std::size_t>(lrand48()) % free.size()];
}

// Returns the pets themselves, not a number. The list is empty for a null object, and the last
// word on each pet belongs to the object's fnCheckPetToyPlayPet, asked only after the cheaper
// tests here.
std::vector<CZQPet*> CZQPetMgr::fnPetTotalCount(CSNGCatInnerObj* object) const
{
    std::vector<CZQPet*> free;
    if (!object)
        return free;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        if (pet == m_speedy || !info || pet->getState() == PET_FS_INGUESTMOVE || pet->getMatchTable())
            continue;
        const uint8_t state = info->getPetState();
        if (state == 0 || state == 3 || state == 5 || info->getPetToy_Index() >= 1)
            continue;
        if (object->fnCheckPetToyPlayPet(pet, false))
            free.push_back(pet);
    }
    return free;
}

// Gives the arrow to a single pet drawn from those with this base subspecies. When none matches,
// the arrow is not handed to anything.
void CZQPetMgr::setSystemNavi(int subSpecies, int value, CZQBaseSprite* arrow, bool flag)
{
    std::vector<CZQPet*> matching;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getPetData() && pet->getPetData()->getSubSpecies() == subSpecies)
            matching.push_back(pet);
    }
    if (matching.empty())
        return;
    matching[static_cast<std::size_t>(lrand48()) % matching.size()]->setSystemNavi(subSpecies, value, arrow, flag);
}

// --- the set of pets ------------------------------------------------------------------------

void CZQPetMgr::takeOffMap(CZQPet* pet)
{
    // The view the pet actually stands on is asked first, since it may differ from m_view. m_view
    // serves only when the parent is not such a view.
    if (auto* view = dynamic_cast<VAZPanZoomLayer*>(pet->getParent()))
        view->RemoveZNode(pet);
    else if (m_view)
        m_view->RemoveZNode(pet);
    // The parent is asked for again, because RemoveZNode may already have detached the pet.
    if (pet->getParent())
        pet->removeFromParentAndCleanup(true);
}

// The record's index becomes the key, so the record must be set before the call; a pet without one
// is ignored. Adding the same pet twice changes nothing.
void CZQPetMgr::AddObject(CZQPet* pet)
{
    const PetInfo* info = recordOf(pet);
    if (!info)
        return;
    const int key = info->getIndex();
    CZQPet* old = m_pets.get(key);
    if (old == pet)
        return;
    if (old) {
        // The pet it replaces must not stay on the map without an owner.
        engine::RefPtr<CZQPet> keep(old);
        // The reference in keep holds the old pet valid through the removal and the comparison
        // after it.
        takeOffMap(old);
        if (old == m_speedy)
            m_speedy = nullptr;
    } else {
        // Only a new key raises the count, as a replacement leaves the number of pets unchanged.
        ++m_petCount;
    }
    m_pets.set(key, pet);
}

void CZQPetMgr::removePet(int key)
{
    CZQPet* found = m_pets.get(key);
    if (!found)
        return;
    // Holds the pet until the method returns, since both takeOffMap and m_pets.remove may drop a
    // reference to it.
    engine::RefPtr<CZQPet> pet(found);
    --m_petCount;
    PetInfo* info = recordOf(found);
    // The icon reset wants the record's index; the map key stands in when there is no record.
    const int index = info ? info->getIndex() : key;
    // At most one branch runs, so the order is a priority: a toy in use, then free play, then a
    // toy assigned, then a stage object. It runs before takeOffMap, while the pet still has its
    // place on the map.
    if (found->getPettoyUsing()) {
        worldApi().CSNGBaseMapMgr.AttrIconReset(index);
    } else if (found->getPetToyFreePlay()) {
        found->setPetToyPlayTime(0);
        found->setPetToyFreePlay(false);
        worldApi().CSNGBaseMapMgr.AttrIconReset(index);
    } else if (found->getPettoyUse()) {
        worldApi().CSNGBaseMapMgr.AttrIconReset(index);
    } else if (info && info->getStageObjId() > 0) {
        cafeApi().CSNGCatInnerObjMgr.TakeOut_Potozone(found);
    }
    takeOffMap(found);
    // m_speedy points at a pet of this map and must not be left referring to one that has gone.
    if (found == m_speedy)
        m_speedy = nullptr;
    // Removing the entry comes after the walk-free lookup above has served its purpose, and a
    // second call with this key then finds nothing and leaves the count alone.
    m_pets.remove(key);
}

// Leaves m_pets and m_petCount untouched. The member is cleared last because takeOffMap still
// works with the pet it holds.
void CZQPetMgr::fnFriendSpeedyRemove()
{
    if (m_friendSpeedy && m_friendSpeedy->getParent())
        takeOffMap(m_friendSpeedy.get());
    m_friendSpeedy = nullptr;
}

// --- map-wide operations --------------------------------------------------------------------

void CZQPetMgr::stopPet()
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        // Set before the tick below, so that fnWelcomeTick runs with the interrupt already in
        // place.
        pet->setInterruptWelcome(true);
        pet->fnWelcomeTick(kWelcomeTickSeconds);
        pet->unschedule(engine::schedule_selector(&CZQPet::tick));
        pet->StopAllAnimation();
    }
    // A second stopPet without a ResumPet between them overwrites this, and the time away then
    // counts from the later call.
    m_pauseTime = engine::Clock::nowMillis();
}

void CZQPetMgr::ResumPet()
{
    m_resumeTime = engine::Clock::nowMillis();
    // Without a recorded pause no time was spent away.
    const int64_t awayMs = m_pauseTime > 0 ? std::max<int64_t>(0, m_resumeTime - m_pauseTime) : 0;
    const float away = static_cast<float>(awayMs) / 1000.0f;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        PetInfo* info = recordOf(pet);
        // Only whole seconds are added: 2900 ms away adds 2, and 900 ms adds 0.
        if (info && away > 0)
            info->setDurationTime(info->getDurationTime() + static_cast<int32_t>(away));
        // Checked first so that a tick which is still running is not scheduled a second time, as
        // when ResumPet comes without a stopPet.
        if (!pet->isScheduled(engine::schedule_selector(&CZQPet::tick)))
            pet->schedule(engine::schedule_selector(&CZQPet::tick));
    }
    // Cleared so that another ResumPet without a new pause adds no time.
    m_pauseTime = 0;
    m_resumeTime = 0;
}

void CZQPetMgr::set_SpendTime_Add(float seconds)
{
    // Written as a negated comparison so that NaN is turned away too; "seconds <= 0" would let it
    // through to the integer cast below, where the result is undefined.
    if (!(seconds > 0))
        return;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (PetInfo* info = recordOf(pet))
            info->setDurationTime(info->getDurationTime() + static_cast<int32_t>(seconds));
    }
}

void CZQPetMgr::AllPetGageVisible(bool show)
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        // The speedy pet's gauge is left as it is in both directions.
        if (pet != m_speedy)
            pet->SetGage_At_Type(show ? 3 : 0, 0);
    }
}

// Shows as well as hides, despite its name. Group 0 covers the pet's effects as a whole, while
// groups 1 and 2 touch only the favour sprite. Hiding that sprite ignores the player's favour
// toggle, but showing it requires the toggle to be on.
void CZQPetMgr::OffAllEffect(bool show, char group)
{
    const bool toggle = appApi().CZQGameLayer.getFavorToggle();
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        CZQBaseSprite* favour = pet->getEffFavor();
        engine::Node* arrow = pet->getChildByTag(CZQPet::kTagGuideArrow);
        if (group == 0) {
            pet->EffectVisible(show);
        } else if (group == 1) {
            // Pets with a favour id other than 0 keep their sprite as it is.
            if (info && info->getFavorId() == 0 && favour) {
                if (!show)
                    favour->setVisible(false);
                else if (toggle)
                    favour->setVisible(true);
            }
        } else if (group == 2) {
            if (favour) {
                if (!show)
                    favour->setVisible(false);
                else if (toggle)
                    favour->setVisible(arrow != nullptr);
            }
        }
        // Outside the group tests, so the arrow follows show for every value of group.
        if (arrow)
            arrow->setVisible(show);
    }
}

void CZQPetMgr::ReturnEffVisibleAttrIcon()
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        setShown(pet->getEffAttrMatch(), false);
    }
}

void CZQPetMgr::ReturnEffVisibleAttrMatch()
{
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        // Hidden first for each pet; the chain below then brings back at most one sprite. Favour
        // comes before care, and care before the toy match, so a pet with a favour id does not
        // show its care sprite through this call.
        setShown(pet->getEffAttrMatch(), false);
        if (friendMap || (info && info->getFavorId() != 0))
            setShown(pet->getEffFavor(), true);
        else if (info && info->getCareState() > 1)
            setShown(pet->getEffCare(), true);
        else if (pet->getPettoyUse())
            setShown(pet->getEffAttrMatch(), true);
    }
}

void CZQPetMgr::RePosPet()
{
    if (!m_view)
        return;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        // Only pets bound to a stage object are placed again, and not those that are using a toy.
        if (!info || info->getStageObjId() <= 0 || pet->getPettoyUsing())
            continue;
        engine::Point at = m_view->getLocationFromTilePos(info->getMapPos(), true);
        // The lift is taken off after the tile has been turned into a point: y = 300 becomes 250.
        at.y -= kStageLift;
        pet->setPosition(at);
    }
}

void CZQPetMgr::setPrePetKind()
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet && pet->getPreKind() > 0 && CZQPetData::_sm_SharedPetData)
            pet->ChangeRarePet(CZQPetData::_sm_SharedPetData->getPetData(pet->getPreKind()));
    }
}

// Frees each pet from what it is bound to. Pets on a stage object are stopped and seated again,
// and the rest let go of their guest table or waiting guest together with the sell lock.
void CZQPetMgr::AllPetStateChange(bool unused)
{
    (void)unused;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        PetInfo* info = recordOf(pet);
        if (!info)
            continue;
        if (info->getStageObjId() != 0) {
            pet->getStateMachine()->changeState(PET_FS_STOP);
            cafeApi().CSNGCatInnerObjMgr.first_setup_ObjOnPet(pet);
            // A pet on a stage object keeps its table and waiting flags, since the steps below are
            // skipped for it.
            continue;
        }
        if (engine::Node* table = pet->getMatchTable()) {
            // The pet knows its table only as a plain node, and just the guest table type has a
            // matching flag to release. This must come before the pointer is cleared.
            if (auto* guestTable = dynamic_cast<CSNGCatInnerTableObj*>(table))
                guestTable->setMatching(false);
            pet->setMatchTable(nullptr);
            pet->setSellLock(false);
            // Moves the pet two tiles along both axes, from (10, 12) to (12, 14). The record takes
            // the new tile even without a view; the position and the Z order need one.
            const engine::Point tile = info->getMapPos() + engine::Point(2, 2);
            info->setMapPos(tile);
            if (m_view) {
                pet->setPosition(m_view->getLocationFromTilePos(tile, true));
                m_view->ReorderZNode(pet, tile, 0);
            }
        }
        // Not an else of the table case: a pet that has both is released from both.
        if (pet->getWaitNPC()) {
            pet->setWaitNPC(false);
            pet->setSellLock(false);
        }
    }
}

void CZQPetMgr::fnRedesignReturnPetSofa()
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (!pet || !pet->getComeBackPetSofa() || pet->getCuteNpcIndex() == 0)
            continue;
        // Zeroed before the call, so fnComeBackPetSofaPlay runs with index 0, and a repeated call
        // of this method skips the pet unless the index is set again.
        pet->setCuteNpcIndex(0);
        pet->fnComeBackPetSofaPlay();
    }
}

void CZQPetMgr::set_StageObj_TakeOn()
{
    CSNGBaseMapMgr* map = m_view ? m_view->getMapMgr() : nullptr;
    const bool hasLayer0 = map && map->getMapLayer(0);
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        PetInfo* info = recordOf(pet);
        // Pets with a picnic index other than 0 keep their stage id and are not seated here.
        if (!info || info->getStageObjId() == 0 || info->getPicnicIndex() != 0)
            continue;
        // Without a layer 0 there is no object to stand on.
        if (!hasLayer0) {
            info->setStageObjId(0);
            continue;
        }
        pet->getStateMachine()->changeState(PET_FS_STOP);
        cafeApi().CSNGCatInnerObjMgr.first_setup_ObjOnPet(pet);
    }
}

void CZQPetMgr::fnVisitFriendMapGetFavor(bool onFriendMap)
{
    bool dayLimit = false;
    if (onFriendMap) {
        auto* node = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
        const FriendInfo* info = node ? node->getFriendInfo() : nullptr;
        CZQTimer* timer = CZQTimer::getShareLocalizaion();
        // The limit needs all of it: friend data, a timer, a stamp for which the timer reports no
        // next day, and a count above 4. If one is missing, each pet is judged by fnFavorCheck
        // instead.
        dayLimit = info && timer && !timer->fnTimeStampNextDayCheck(static_cast<unsigned>(info->getFVT())) &&
                   info->getFVC() > kFavourDayLimit;
    }
    auto& favours = socialApi().CZQFavorInfoAdmin;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        // Set before any test below can skip the pet, so every pet learns which sort of map it is
        // on.
        pet->setisFriend(onFriendMap);
        const PetInfo* info = recordOf(pet);
        const int subSpecies = pet->getPetData() ? pet->getPetData()->getSubSpecies() : 0;
        if (!info || !favours.fnCheckGetFavor(kFavourKindPet, subSpecies))
            continue;
        if (dayLimit) {
            pet->SetPetEffect(PET_EFFECT_FAVOR_CLEAR);
            continue;
        }
        // An answer of 0 clears the effect, 1 marks the favour as running and 2 or more offers it.
        // A negative answer leaves the effect as it was.
        const int check = favours.fnFavorCheck(kFavourKindPet, info->getIndex(), nullptr, nullptr, 0);
        if (check == 0)
            pet->SetPetEffect(PET_EFFECT_FAVOR_CLEAR);
        else if (check == 1)
            pet->SetPetEffect(PET_EFFECT_FAVOR_ING);
        else if (check >= 2)
            pet->SetPetEffect(PET_EFFECT_FAVOR);
    }
}

// Tries one drawn pet first, then walks all pets in map order. It returns true as soon as one pet
// accepts the guest.
bool CZQPetMgr::fnPetsWelcome(engine::Node* guest)
{
    // A pet without a record or below level 1 counts as busy too.
    const auto busy = [](const CZQPet* pet) {
        const PetInfo* info = recordOf(pet);
        return !info || info->getLevel() < 1 || pet->getPettoyUsing() || pet->getisPetPlay() || pet->getfood_effect();
    };
    const uint32_t draw = CWellRandom::getInstance()->WELLRNG512a();
    // With one pet (or none) there is one position to choose.
    const uint32_t chosen = m_petCount > 1 ? draw % static_cast<uint32_t>(m_petCount - 1) : 0;
    uint32_t position = 0;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (position++ != chosen)
            continue;
        // A drawn pet that is hidden, busy, locked or unwilling only ends this first attempt; the
        // walk below still follows.
        if (!pet->isVisible())
            break;
        if (busy(pet))
            break;
        if (!pet->getSellLock() && pet->fnPetWelcome(guest))
            return true;
        break;
    }
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (!pet->isVisible())
            continue;
        // In the walk a busy pet ends the search with false, while hidden, locked and unwilling
        // ones are passed over. The result therefore depends on the order of the pets.
        if (busy(pet))
            return false;
        if (!pet->getSellLock() && pet->fnPetWelcome(guest))
            return true;
    }
    return false;
}

void CZQPetMgr::setMatchMode(bool on, int mode)
{
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const PetInfo* info = recordOf(pet);
        // The test applies to switching on and off alike.
        if (info && info->getCareState() != kCareStateNonActive)
            pet->setMatchMode(on, mode);
    }
}

// --- physical state -------------------------------------------------------------------------

int CZQPetMgr::fnGetPetPhysicalSteta(int current, int maximum) const
{
    // No maximum, no band.
    if (maximum == 0)
        return 0;
    // The cast cuts the fraction off: 199 of 200 is 99.5 and counts as 99. The bands below include
    // both ends, and where two overlap the earlier one wins.
    const int percent = static_cast<int>(static_cast<float>(current) / static_cast<float>(maximum) * 100.0f);
    for (const tagPHYSICALSTATE& band : m_bands)
        if (band.StartPer <= percent && percent <= band.EndPer)
            return band.Return;
    return 0;
}

// --- talk -----------------------------------------------------------------------------------

std::optional<PetTalkChoice> CZQPetMgr::fnPetTalkSetting()
{
    // The rows are read on the first use and kept for later calls.
    if (m_talkRows.empty())
        fnPetTalkDataRead();
    const int level = playerLevel();
    std::vector<const tagPETTALKDATA*> rows;
    for (const auto& row : m_talkRows)
        if (row->ReqLevelMin <= level && level <= row->ReqLevelMax)
            rows.push_back(row.get());
    if (rows.empty())
        return std::nullopt;
    // Drawn before the pets are looked at and used only further down. Moving it behind the other
    // draw would change which pet and line a given random sequence yields.
    const long r1 = lrand48();

    std::vector<CZQPet*> candidates;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        const int talk = pet->getPetTalkState();
        // A single pet with a talk open or a reward waiting stops the whole choice, even one that
        // could not be a candidate itself.
        if (talk == PET_TALK_SHOWN || talk == PET_TALK_REWARD)
            return std::nullopt;
        const PetInfo* info = recordOf(pet);
        // The pet must be a direct child of this manager's view, so one that is stored but not on
        // the map is not chosen.
        if (!info || !pet->getPetData() || pet->getPetData()->getKind() == 0 || !m_view || pet->getParent() != m_view)
            continue;
        if (info->getPetState() == 1 || info->getPetState() == 2)
            candidates.push_back(pet);
    }
    if (candidates.empty())
        return std::nullopt;
    const long r2 = lrand48();
    CZQPet* pet = candidates[static_cast<std::size_t>(r2 % static_cast<long>(candidates.size()))];
    const tagPETTALKDATA* row = rows[static_cast<std::size_t>(r1 % static_cast<long>(rows.size()))];

    if (row->CountInfo.empty()) {
        if (row->SpriteFrame >= 0)
            return PetTalkChoice{pet, text(row->TalkIndex), row->SpriteFrame};
        const PetInfo* info = recordOf(pet);
        const auto loyal = static_cast<int64_t>(pet->getPetData()->getBasicLoyal());
        // A row with a negative frame is used as it is only while the pet's level is below its
        // row's basic loyal value and the ad check agrees. The negative frame goes out unchanged,
        // so the caller must expect it.
        if (info->getLevel() < loyal && shopApi().ZQAd.fnADCheck(false))
            return PetTalkChoice{pet, text(row->TalkIndex), row->SpriteFrame};
        std::vector<const tagPETTALKDATA*> plain;
        // Otherwise another line is drawn from the rows for this player level that have a frame
        // other than -1 and no count entries.
        for (const tagPETTALKDATA* other : rows)
            if (other->SpriteFrame != -1 && other->CountInfo.empty())
                plain.push_back(other);
        if (plain.empty())
            return std::nullopt;
        const tagPETTALKDATA* pick = plain[static_cast<std::size_t>(lrand48() % static_cast<long>(plain.size()))];
        return PetTalkChoice{pet, text(pick->TalkIndex), pick->SpriteFrame};
    }

    PetTalkChoice choice{pet, std::string(), 0};
    const std::string line = text(row->TalkIndex);
    for (const tagPETTALKDATAADD& entry : row->CountInfo) {
        // Both ends of the level range are included. The loop does not stop at a match, so the
        // last fitting entry decides; if none fits, the choice goes out with an empty text and
        // frame 0.
        if (entry.minLevel > level || level > entry.maxLevel)
            continue;
        // The line is a language text: its number goes in only through a checked pattern.
        const std::optional<std::string> filled = formatSingleInt(line, entry.value, kTalkCapacity, "pet talk");
        // When the pattern check refuses the line, it is shown as it stands, without the number.
        choice.text = filled ? *filled : line;
        choice.frame = entry.frame;
    }
    return choice;
}

// --- local notices --------------------------------------------------------------------------

void CZQPetMgr::fnAllPetsErrandTimeCompleted()
{
    const uint32_t now = server_time::serverNow();
    std::vector<int64_t> remaining;
    const auto add = [&](const PetInfo* info, const PetData* row) {
        // Widened to 64 bits so that a time already past comes out negative instead of wrapping. A
        // charge time of 600 and an errand time of 1000 give 400 at now = 1200 and -100 at now =
        // 1700; registerNotice ignores the second.
        if (info && row)
            remaining.push_back(static_cast<int64_t>(row->getChargeTime()) + info->getErrandTime() -
                                static_cast<int64_t>(now));
    };
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        add(recordOf(pet), pet->getPetData());
    }
    // The records still to be built are the pets of this map too.
    for (const auto& info : m_loadingList)
        add(info.get(), CZQPetData::_sm_SharedPetData ? CZQPetData::_sm_SharedPetData->getPetData(info->getKind()) : nullptr);
    registerNotice(kNoticeErrand, kNoticeErrandText, remaining);
}

void CZQPetMgr::fnAllPetsWalkTimeCimpleted()
{
    const uint32_t now = server_time::serverNow();
    std::vector<int64_t> remaining;
    // The duration comes from m_playTime and not from a pet row, so a record counts here even when
    // its row is missing.
    const auto add = [&](const PetInfo* info) {
        if (info)
            remaining.push_back(static_cast<int64_t>(m_playTime.WT) + info->getWT() - static_cast<int64_t>(now));
    };
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        add(recordOf(pet));
    }
    for (const auto& info : m_loadingList)
        add(info.get());
    registerNotice(kNoticeWalk, kNoticeWalkText, remaining);
}

// --- texts ----------------------------------------------------------------------------------

std::string CZQPetMgr::fnAllPetKindString() const
{
    // Builds two lists joined by "^": kinds 12 and 15 with indices 3 and 8 give "12#15^3#8", and
    // no pets give "^". Each list applies its own test, so their entries need not line up.
    std::string kinds;
    std::string indices;
    for (const auto& [key, pet] : m_pets) {
        (void)key;
        if (pet->getPetData() && pet->getPetData()->getKind() > 0)
            kinds += (kinds.empty() ? "" : "#") + std::to_string(pet->getPetData()->getKind());
        const PetInfo* info = recordOf(pet);
        if (info && info->getIndex() > 0)
            indices += (indices.empty() ? "" : "#") + std::to_string(info->getIndex());
    }
    return kinds + "^" + indices;
}

void CZQPetMgr::fnPetHpLvLog(unsigned index, int hpChange, int levelChange) const
{
    CZQPet* pet = getSearchPetAtIndex(static_cast<int>(index));
    const PetInfo* info = recordOf(pet);
    if (!info)
        return;
    // A record was found, so pet cannot be null at this point; only its row still needs the check.
    const int subSpecies = pet->getPetData() ? pet->getPetData()->getSubSpecies() : 0;
    CZQOrvaneLog& log = CZQOrvaneLog::instance();
    log.fnPetHpLvSetting(subSpecies, hpChange, info->getHP_Current(), levelChange, info->getLevel());
    log.setPetInfo(engine::formatString("bonuse:%d, skill:%d, grace:%d, charm:%d", info->getBonusStat(),
                                        info->getSkill(), info->getGrace(), info->getCharming()));
}

// Splits up to four numbers at "#": "12#3#5#80" fills all the fields in order, "12#3" leaves the
// last two at 0, and anything after the fourth part is ignored. A null order or text changes
// nothing.
void CZQPetMgr::fnPetOrderCheck(ODER_INFO* order, const char* text)
{
    if (!order || !text)
        return;
    std::array<int32_t, 4> parts{};
    std::string_view rest(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t cut = rest.find('#');
        // Copied into a string because atoi needs a terminated text, which a view into the middle
        // of one does not give. A part that is not a number becomes 0.
        const std::string part(rest.substr(0, cut));
        parts[i] = std::atoi(part.c_str());
        // Must come before the prefix is removed: npos + 1 wraps to 0, which would leave rest
        // unchanged and repeat the last number in the remaining fields.
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    order->petIndex = parts[0];
    order->petStatKind = parts[1];
    order->petStatNeed = parts[2];
    order->petHpNeed = parts[3];
}
