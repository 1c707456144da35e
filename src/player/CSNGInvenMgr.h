#pragma once
// The player's inventory: objects owned but not placed, pets put aside, and the breed and care
// buff counters. It has no local file; every inventory answer merges into it: what is already
// held keeps its actor and takes the new count, new entries are built, the rest leave.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"
#include "data/GameProperty.h"
#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class ObjData;

// One pet put aside in the inventory.
class InvenPet : public engine::Ref {
public:
    InvenPet() = default;

    CZQ_GAME_PROPERTY(int32_t, Index) = -1;
    CZQ_GAME_PROPERTY(int32_t, InInvenTime) = 0;
    // The server's id (`OID`).
    CZQ_GAME_PROPERTY(uint32_t, PetInveId) = 0;
    CZQ_GAME_PROPERTY(int32_t, PetKind) = 0;
    CZQ_GAME_PROPERTY(int32_t, PetCharacter) = 0;
    CZQ_GAME_PROPERTY(uint32_t, PetCount) = 0;
};

// One inventory object: its record and the interior object actor built from it (none while
// the interior objects are not linked).
struct InvenObject {
    engine::RefPtr<CSNGObjectInfo> info;
    engine::RefPtr<engine::Ref> actor;
};

class CSNGInvenMgr : public CZQBaseScript {
public:
    // Entry kinds (`CL`) of an inventory answer.
    enum EntryKind { kEntryObject = 0, kEntryPet = 1, kEntryCharacterPet = 3 };
    // Item types the answer reader treats apart.
    enum ItemType { kTypeNone = 0, kTypeBuffFirst = 23, kTypeBuffLast = 26, kTypeVillageItem = 79 };

    CSNGInvenMgr() = default;
    ~CSNGInvenMgr() override = default;

    // No local file: the inventory comes from the server only.
    bool ReadScriptInfo(const char* path) override { (void)path; return false; }
    virtual void WriteScriptInfo() {}

    // Merges an inventory answer; false for no text, a text that is no answer, or `Result` -1
    // (the old entries then stay as they were).
    bool ReadServerScriptInfo(const char* text);

    void AddObject(CSNGObjectInfo* info, engine::Ref* actor = nullptr);
    // Kinds 0 to 2 take the object out; higher kinds leave it.
    void RemoveObject(CSNGObjectInfo* info, int kind);
    void AddPet(InvenPet* pet);

    bool CheckAleadyObject(uint32_t objsId, uint32_t count);
    bool CheckAleadyPet(uint32_t petInveId, uint32_t count);
    void InitAlreadyObject();
    void CheckRemoveObject();

    int fnGetSearchObjectCount(int type, int subtype, int frame) const;
    uint32_t fnGetSearchObjectDBIndex(int type, int subtype, int frame) const;
    // Adds delta to the exact match and returns its count; without one, the summed count of
    // every object of that type, unchanged.
    int fnSetSearchObjectCount(int type, int subtype, int frame, int delta);
    // The object-data record of the first object of that type (subtype and frame do not matter).
    ObjData* fnSetSearchObjectData(int type, int subtype, int frame) const;

    virtual const std::vector<InvenObject>& getObjectInven() const { return m_ObjectInven; }
    virtual void setObjectInven(std::vector<InvenObject> list) { m_ObjectInven = std::move(list); }
    virtual const engine::RefArray<InvenPet>& getPetInven() const { return m_PetInven; }
    virtual void setPetInven(const engine::RefArray<InvenPet>& list);

    CZQ_GAME_PROPERTY(int32_t, ObjectIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, PetIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedQualityBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedUniqueBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, CareTimeBuff_30) = 0;
    CZQ_GAME_PROPERTY(int32_t, CareTimeBuff_60) = 0;
    CZQ_GAME_PROPERTY(int32_t, CareTimeBuff_180) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedTimeBuff_30) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedTimeBuff_60) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedTimeBuff_180) = 0;
    CZQ_GAME_PROPERTY(int32_t, SBreedQualityBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, SBreedUniqueBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, SBreedCountBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, PicnicPassBuff) = 0;
    CZQ_GAME_PROPERTY(int32_t, PicnicLuckyBuff) = 0;

private:
    void clearBuffCounters();

    std::vector<InvenObject> m_ObjectInven;
    engine::RefArray<InvenPet> m_PetInven;
};
