#pragma once
// Turns a pet kind and a pet record into a ready pet node: attaches the kind's table rows, settles
// the look the pet wears, fills in the default dye colours the record lacks, puts on the kind's
// default looks, reads the kind's sprite packs and builds the pet in one of its build modes.
// Every operation returns an autoreleased pet not yet added to a parent, or null (the record
// untouched by the pet) for a null record or a kind the pet table does not hold.
class CZQPet;
class PetInfo;

class CZQPetCreator {
public:
    static CZQPetCreator* getInstance();

    // A pet of the cafe map (full build, motion 1).
    CZQPet* PetCreate(int kind, PetInfo* record);
    // A pet of a window, light build (keeps its motion).
    CZQPet* PetCreateStandard_Light(int kind, PetInfo* record);
    // A pet of a window, standard build (changes idle motions).
    CZQPet* PetCreateStandard(int kind, PetInfo* record);
    // A speedy-delivery pet (standard build in motion 14), colours left as they are.
    CZQPet* PetCreate_Speedy(int kind, PetInfo* record);

private:
    enum class Build { Map, Light, Standard };
    CZQPetCreator() = default;
    CZQPet* create(int kind, PetInfo* record, Build build);
};
