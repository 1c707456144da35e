#pragma once
// The player's pets that are away from the cafe on a picnic or a walk. They are built as map pets
// that stay hidden on the game layer (so they draw nothing and their ticks do nothing), count how
// long they have been away and give their scores to the features that sum them.
//
// The player object owns the one manager (CSNGUser::setPicnicPetMgr, type-erased because pets
// stand above the player); forUser makes it on the first request.
#include "data/CZQBaseScript.h"
#include "engine/core/IntDictionary.h"

class CZQPet;
class CSNGUser;

class CSNGPicnicPetMgr : public CZQBaseScript {
public:
    using PetDictionary = engine::IntDictionary<CZQPet>;

    CSNGPicnicPetMgr() = default;
    // Takes every pet off the game layer.
    ~CSNGPicnicPetMgr() override;

    // The player's manager, made and handed to the player on the first call; null without a player.
    static CSNGPicnicPetMgr* forUser(CSNGUser* user);

    // Files the pet under its record's Index (a pet filed there before leaves the game layer),
    // hidden on the game layer at depth 0 with its animations stopped (a pet that already has a
    // parent stays there, hidden). A pet without a record is not filed.
    void AddPet(CZQPet* pet);
    void removePet(int key);
    CZQPet* getSearchPetAtIndex(int key) const;
    void removeAllPet();
    // The first pet whose record's PicnicIndex is n.
    CZQPet* getSearchPetAtPicnicIndex(int n) const;
    // A pet of that kind wears every look ("1111", full) or none ("0000").
    bool getSherchPetAtKind(int kind, bool full) const;
    // Per pet: its kind's Qscore plus a tenth of its level (whole numbers).
    int GetPetQScoreSum() const;
    // The costume scores of the pets that wear a costume.
    float GetCosQscoreSum() const;
    // Every pet has been away that many seconds more.
    void set_SpendTime_AddPicnic(float seconds);

    // The list of pets away (RSLT / PetData / PetInfo...). False, and nothing changes, when the
    // text has no RSLT or the server refused it.
    bool ReadServerScriptInfo(const char* text);

    const PetDictionary& getPets() const { return m_pets; }

private:
    // Off its parent, with its actions and schedules stopped.
    static void takeDown(CZQPet* pet);

    PetDictionary m_pets;
};
