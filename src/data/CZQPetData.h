#pragma once
// The pet tables: the pet kinds of "Data/PetData.csv" keyed by Kind, the default names of
// "Data/PetInitName.xml" and the salon grades of "Data/SalonGrowth.csv".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"
#include "data/PetData.h"
#include "engine/core/Array.h"

class CZQPetData : public CZQBaseScript {
public:
    // The first table constructed; cleared when it is destroyed.
    static CZQPetData* _sm_SharedPetData;
    // Changes whenever the shared table is made, read or destroyed: pointers taken into it
    // before are stale then.
    static std::uint64_t sharedTableStamp() { return s_sharedStamp; }

    // The most values a "part" or "look" list holds.
    static constexpr std::size_t kMaxLooks = 20;

    CZQPetData();
    ~CZQPetData() override;

    // Reads the pet kinds; false when the file is missing, empty or not a pet table.
    bool ReadScriptInfo(const char* path) override;

    // Appends the default names; false when the file cannot be read.
    bool ReadPetInitName(const char* path);
    // Appends the salon grades (row 1 is grade 1); false when the file cannot be read.
    bool ReadPetSalonData(const char* path);

    virtual const engine::RefArray<PetInitName>& getPetInitNameList() const { return m_initNames; }
    virtual void setPetInitNameList(const engine::RefArray<PetInitName>& list) { m_initNames = list; }
    virtual const engine::RefArray<PetSalonData>& getPetSalonDataList() const { return m_salonGrades; }
    virtual void setPetSalonDataList(const engine::RefArray<PetSalonData>& list) { m_salonGrades = list; }
    virtual int getMaxSortIndex() const { return m_maxSortIndex; }
    virtual void setMaxSortIndex(int value) { m_maxSortIndex = value; }
    virtual int getMaxSpecies() const { return m_maxSpecies; }
    virtual void setMaxSpecies(int value) { m_maxSpecies = value; }
    virtual int getMaxSubSpecies() const { return m_maxSubSpecies; }
    virtual void setMaxSubSpecies(int value) { m_maxSubSpecies = value; }

    PetData* getPetData(int kind) const;
    // The first common (Rare 0) pet of a sub-species; null for 0 or when none.
    PetData* getPetData_SubSpecies(int subSpecies) const;
    // The first visible pet that needs exactly `level`, else level - 1, and so on down to 2.
    PetData* getPetData_Level(int level) const;
    // A default name drawn with the game's random generator; empty when there are none.
    std::string getPetInitName() const;
    // Of a salon grade (0 or less counts as 1): type 0 the health growth, 1 the level limit,
    // 2 the stat limit; 0 for other types and grades past the list.
    int getPetSalonData_Grade(int type, int grade) const;
    // The n-th look (from 1) of a kind's random list for a part, from the optional
    // "RandomLooks" column; 0 when the kind has no such list or it is shorter than n.
    int getRandomPartsLooks(int kind, int part, int n) const;

private:
    static inline std::uint64_t s_sharedStamp = 0;
    // kind -> part -> looks, in text order
    std::map<int, std::map<int, std::vector<int>>> m_randomLooks;
    engine::RefArray<PetInitName> m_initNames;
    engine::RefArray<PetSalonData> m_salonGrades;
    int m_maxSortIndex = 0;
    int m_maxSpecies = 0;
    int m_maxSubSpecies = 0;
};
