/*
 * Holds the player's inventory of objects and pets, merges server answers into it and answers
 * questions about held items. A refresh does not rebuild the lists: InitAlreadyObject sets the
 * held counts to zero, each entry of the answer then updates a held record or adds a new one, and
 * CheckRemoveObject drops what is still at zero. Records that stay held are therefore the same
 * instances before and after a refresh. Buff items bypass the lists, and the item searches read
 * only the object list.
 */
#include "player/CSNGInvenMgr.h"

#include <algorithm>
#include <cstdio>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "cafe/CafeApi.h"
#include "player/PlayerServices.h"
#include "player/PlayerServices.h"

namespace {

// Village quest kind of a village item held in the inventory.
constexpr int kQuestVillageItem = 117;
// Buff item subtypes of type 23.
constexpr int kBreedQualitySubtype = 1;
constexpr int kBreedUniqueSubtype = 2;

// The unsigned target leaves room for ids above 2147483647, and a double represents every 32-bit
// integer exactly.
uint32_t countOf(double c) { return clampTo<uint32_t>(c); }

} // namespace

// Buff counters are no list entries, so the zero-and-remove pass does not reach them and they need
// this reset of their own.
void CSNGInvenMgr::clearBuffCounters()
{
    m_BreedQualityBuff = m_BreedUniqueBuff = 0;
    m_CareTimeBuff_30 = m_CareTimeBuff_60 = m_CareTimeBuff_180 = 0;
    m_BreedTimeBuff_30 = m_BreedTimeBuff_60 = m_BreedTimeBuff_180 = 0;
    m_SBreedQualityBuff = m_SBreedUniqueBuff = m_SBreedCountBuff = 0;
    m_PicnicPassBuff = m_PicnicLuckyBuff = 0;
}

void CSNGInvenMgr::setPetInven(const engine::RefArray<InvenPet>& list) { m_PetInven = list; }

// Returns false with the inventory untouched when the answer is refused, and true once the merge
// has run, even if single entries were skipped.
bool CSNGInvenMgr::ReadServerScriptInfo(const char* text)
{
    AnswerDocument answer;
    // The answer is checked before anything is cleared: a refused or broken answer must not
    // zero the counts of what the player holds.
    playersvc::XmlNode* rslt = answer.parseFromFirstTag(text) ? answer.top() : nullptr;
    if (!rslt || first_attributeVal(rslt, "Result") == -1)
        return false;

    clearBuffCounters();
    InitAlreadyObject();
    m_ObjectIndex = 0;
    m_PetIndex = 0;

    // An accepted answer without InvenMgr skips the loop, so CheckRemoveObject then empties both
    // lists.
    playersvc::XmlNode* inven = rslt->first_node("InvenMgr");
    for (playersvc::XmlNode* obi = inven ? inven->first_node("OBI") : nullptr; obi; obi = obi->next_sibling("OBI")) {
        const int kind = attributeAs<int>(obi, "CL");
        const uint32_t oid = countOf(first_attributeVal(obi, "OID"));
        const uint32_t count = countOf(first_attributeVal(obi, "C"));
        const int type = attributeAs<int>(obi, "T");
        const int iit = attributeAs<int>(obi, "IIT");
        if (kind == kEntryObject) {
            const int subtype = attributeAs<int>(obi, "S");
            const int frame = attributeAs<int>(obi, "F");
            if (type == kTypeNone)
                continue;
            // Village items are reported to the quest with their full count and then continue as
            // ordinary objects.
            if (type == kTypeVillageItem && count > 0)
                playersvc::villageQuest(kQuestVillageItem, kTypeVillageItem, subtype, 0, static_cast<int>(count));
            // The whole buff range leaves the loop here, so a buff never becomes an InvenObject. A
            // kTypeBuffFirst entry with subtype 1 and count 4 sets m_BreedQualityBuff to 4.
            if (type >= kTypeBuffFirst && type <= kTypeBuffLast) {
                if (type == kTypeBuffFirst && subtype == kBreedQualitySubtype)
                    m_BreedQualityBuff = static_cast<int32_t>(count);
                else if (type == kTypeBuffFirst && subtype == kBreedUniqueSubtype)
                    m_BreedUniqueBuff = static_cast<int32_t>(count);
                continue;
            }
            // For an id already held only the count is taken over. If one answer lists the id
            // twice, with counts 2 and 5, one record with count 5 remains.
            if (CheckAleadyObject(oid, count))
                continue;
            CZQObjectInfo* infoTable = CZQObjectInfo::_sm_SharedGameObjInfo;
            ObjCategory* category = infoTable ? infoTable->getObjInfo(type, subtype) : nullptr;
            if (!category)
                continue;
            CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
            // The exact frame must exist in the object data; an unknown one is logged and skipped,
            // and the remaining entries are still read.
            if (!data || !data->FindObjData(type, subtype, frame)) {
                engine::logf("Type%d subType%d Frame%d \nObjectData.xml NoData.  ", type, subtype, frame);
                continue;
            }
            // The new object starts with one reference and the RefPtr adds its own; the release
            // drops the first, so the record is freed on any early continue.
            engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
            info->release();
            info->setObjsId(oid);
            info->setObjType(type);
            info->setObjSubType(subtype);
            info->setObjSpriteFrame(frame);
            info->setCount(count);
            info->setInInvenTime(iit);
            info->setFileName(category->getFileName());
            engine::Ref* actor = nullptr;
            // Without interior objects the record is kept on its own.
            if (cafeApi().CSNGCatInnerObj.CreateInnerObj.linked()) {
                actor = cafeApi().CSNGCatInnerObj.CreateInnerObj(info.get());
                if (!actor)
                    continue;
            }
            // InvenObject takes its own reference to the actor, so the one received at creation is
            // released right after.
            AddObject(info.get(), actor);
            if (actor)
                actor->release();
        } else if (kind == kEntryPet || kind == kEntryCharacterPet) {
            if (CheckAleadyPet(oid, count))
                continue;
            CZQPetData* pets = CZQPetData::_sm_SharedPetData;
            // An unknown pet kind is shown in a message box and skipped, since no record is made
            // without pet data.
            if (!pets || !pets->getPetData(type)) {
                char body[64];
                std::snprintf(body, sizeof body, "Kind=%d \nPetData.xml NoData.  ", type);
                playersvc::messageBox("error", body);
                continue;
            }
            engine::RefPtr<InvenPet> pet(new InvenPet());
            pet->release();
            pet->setPetInveId(oid);
            pet->setPetKind(type);
            pet->setPetCharacter(kind == kEntryCharacterPet ? 1 : 0);
            pet->setPetCount(count);
            pet->setInInvenTime(iit);
            AddPet(pet.get());
        }
    }
    // Has to come after the loop. If objects 10 and 11 are held and the answer lists only 10 with
    // count 3, object 11 is still at zero and goes.
    CheckRemoveObject();
    return true;
}

void CSNGInvenMgr::AddObject(CSNGObjectInfo* info, engine::Ref* actor)
{
    if (!info)
        return;
    info->setIndex(m_ObjectIndex++);
    m_ObjectInven.push_back(InvenObject{engine::RefPtr<CSNGObjectInfo>(info), engine::RefPtr<engine::Ref>(actor)});
}

// Matches the record by pointer, not by id. The erase drops the list's reference, so a caller
// without its own must not use info afterwards.
void CSNGInvenMgr::RemoveObject(CSNGObjectInfo* info, int kind)
{
    if (!info || kind < 0 || kind > 2)
        return;
    auto it = std::find_if(m_ObjectInven.begin(), m_ObjectInven.end(),
                           [&](const InvenObject& o) { return o.info.get() == info; });
    if (it != m_ObjectInven.end())
        m_ObjectInven.erase(it);
}

void CSNGInvenMgr::AddPet(InvenPet* pet)
{
    if (!pet)
        return;
    pet->setIndex(m_PetIndex);
    // The position is limited to the list size so that the insert stays in range: index 5 with 3
    // pets held appends at 3, and a negative index gives 0.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(m_PetIndex, 0)), m_PetInven.size());
    m_PetInven.insert(at, pet);
    ++m_PetIndex;
}

// Not a pure check: a match also has its count overwritten, which is what saves it from
// CheckRemoveObject.
bool CSNGInvenMgr::CheckAleadyObject(uint32_t objsId, uint32_t count)
{
    for (InvenObject& o : m_ObjectInven) {
        if (o.info->getObjsId() == objsId) {
            o.info->setCount(count);
            return true;
        }
    }
    return false;
}

bool CSNGInvenMgr::CheckAleadyPet(uint32_t petInveId, uint32_t count)
{
    for (InvenPet* pet : m_PetInven) {
        if (pet->getPetInveId() == petInveId) {
            pet->setPetCount(count);
            return true;
        }
    }
    return false;
}

void CSNGInvenMgr::InitAlreadyObject()
{
    for (InvenObject& o : m_ObjectInven)
        o.info->setCount(0);
    for (InvenPet* pet : m_PetInven)
        pet->setPetCount(0);
}

void CSNGInvenMgr::CheckRemoveObject()
{
    std::erase_if(m_ObjectInven, [](const InvenObject& o) { return o.info->getCount() == 0; });
    // Walks backwards so that an erase shifts only pets already checked. The test before the
    // decrement ends the loop at 0 without wrapping the unsigned index.
    for (std::size_t i = m_PetInven.size(); i-- > 0;) {
        if (m_PetInven.at(i)->getPetCount() == 0)
            m_PetInven.erase(i);
    }
}

// Gives the count of the first matching entry, or 0 when none is held.
int CSNGInvenMgr::fnGetSearchObjectCount(int type, int subtype, int frame) const
{
    for (const InvenObject& o : m_ObjectInven) {
        if (o.info->sameItem(type, subtype, frame))
            return static_cast<int>(o.info->getCount());
    }
    return 0;
}

// Picks the same first match as fnGetSearchObjectCount; 0 stands for not held.
uint32_t CSNGInvenMgr::fnGetSearchObjectDBIndex(int type, int subtype, int frame) const
{
    for (const InvenObject& o : m_ObjectInven) {
        if (o.info->sameItem(type, subtype, frame))
            return o.info->getObjsId();
    }
    return 0;
}

// Adds delta to the first match and returns its new count. Without a match nothing changes, and
// the result is the total count over all held objects of that type.
int CSNGInvenMgr::fnSetSearchObjectCount(int type, int subtype, int frame, int delta)
{
    for (InvenObject& o : m_ObjectInven) {
        if (o.info->sameItem(type, subtype, frame)) {
            // Signed 64-bit arithmetic keeps the sum from wrapping: count 3 with delta -5 gives
            // -2, stored as 0. The emptied record stays in the list until CheckRemoveObject runs.
            const long long next = static_cast<long long>(o.info->getCount()) + delta;
            o.info->setCount(next > 0 ? static_cast<uint32_t>(next) : 0u);
            return static_cast<int>(o.info->getCount());
        }
    }
    int sum = 0;
    for (const InvenObject& o : m_ObjectInven) {
        if (o.info->getObjType() == type)
            sum += static_cast<int>(o.info->getCount());
    }
    return sum;
}

// Matches on type alone and looks up the data with the held entry's own subtype and frame; null
// without the data table or a held object of that type.
ObjData* CSNGInvenMgr::fnSetSearchObjectData(int type, int subtype, int frame) const
{
    (void)subtype;
    (void)frame;
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    if (!data)
        return nullptr;
    for (const InvenObject& o : m_ObjectInven) {
        if (o.info->getObjType() == type)
            return data->FindObjData(o.info->getObjType(), o.info->getObjSubType(), o.info->getObjSpriteFrame());
    }
    return nullptr;
}
