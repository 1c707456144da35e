/*
 * Pets are built here in a fixed order: find the table row, attach it, settle the skin, put on the
 * looks, read the packs, then attach the record and run the build. The three plain entry points
 * differ in their Build value alone and share create; PetCreate_Speedy repeats the steps with the
 * pet's own row as the skin and without the dye step. Both paths write to the caller's record, so
 * its skin kind, and in create its empty dye colours, may differ after the call.
 */
#include "pets/CZQPetCreator.h"

#include <initializer_list>

#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "pets/CZQPet.h"

namespace {

// Default dye colours (types 1, 2 and 3) by sub-species.
struct DefaultDye {
    std::initializer_list<int> subSpecies;
    int16_t type1, type2, type3;
};

const DefaultDye kDefaultDyes[] = {
    {{2}, 11, 11, 11},
    {{4}, 33, 33, 33},
    {{5, 9, 28, 34, 45, 50}, 111, 111, 111},
    {{6}, 11, 11, 19},
    {{8}, 18, 18, 18},
    {{11}, 16, 16, 16},
    {{12}, 106, 106, 106},
    {{13, 19, 41}, 17, 17, 17},
    {{15}, 3, 3, 3},
    {{16, 25, 26, 30}, 12, 12, 12},
    {{17}, 17, 17, 15},
    {{18}, 108, 108, 108},
    {{21, 37}, 96, 96, 96},
    {{29, 52, 80}, 73, 73, 73},
    {{47}, 21, 21, 21},
};

// Sub-species 2 and 25 are told by the worn look, every other one by the pet's own kind.
const DefaultDye* defaultDye(int lookSubSpecies, int kindSubSpecies, bool withTwentyNine)
{
    // The first hit in table order wins. A pet that looks like 2 but is of kind 11 gets 11, 11, 11
    // from the first entry and never reaches the 16s.
    for (const DefaultDye& dye : kDefaultDyes) {
        for (int sub : dye.subSpecies) {
            // Skips 29 alone: 52 and 80, which share its entry, still match.
            if (sub == 29 && !withTwentyNine)
                continue;
            const int tested = (sub == 2 || sub == 25) ? lookSubSpecies : kindSubSpecies;
            if (tested == sub)
                return &dye;
        }
    }
    return nullptr;
}

void fillDefaultDyes(PetInfo* record, const DefaultDye* dye)
{
    if (!dye)
        return;
    // Zero means "not set", and each colour is judged by itself: sub-species 6 with 0, 5, 0
    // becomes 11, 5, 19.
    if (record->getType_1_Color() == 0)
        record->setType_1_Color(dye->type1);
    if (record->getType_2_Color() == 0)
        record->setType_2_Color(dye->type2);
    if (record->getType_3_Color() == 0)
        record->setType_3_Color(dye->type3);
}

void wearLooks(CZQPet* pet, const PetData* row)
{
    for (const PetData::LOOK& look : row->getLooks()) {
        // The range is tested before the narrowing casts, since 65536 would wrap to 0 and dress
        // the wrong part.
        if (look.part < 0 || look.part > 0xFFFF || look.look < 0 || look.look > 0xFFFF)
            continue;
        pet->SetLooks(static_cast<unsigned short>(look.part), static_cast<unsigned short>(look.look));
    }
}

void readPacks(const PetData* row)
{
    if (!row->getPack().empty())
        CZQSprPacker::getPacker()->ReadSprGamePacker(row->getPack(), false);
    if (!row->getCos().empty())
        CZQSprPacker::getPacker()->ReadSprGamePacker(row->getCos(), false);
}

// The table row of a kind; null (with a log line) when there is none.
PetData* kindRow(int kind, const PetInfo* record)
{
    CZQPetData* table = CZQPetData::_sm_SharedPetData;
    PetData* row = table ? table->getPetData(kind) : nullptr;
    if (!record)
        engine::logf("CZQPetCreator: no record for pet kind %d, not built", kind);
    else if (!row)
        engine::logf("CZQPetCreator: pet %d of unknown kind %d, not built", record->getIndex(), kind);
    return record ? row : nullptr;
}

// Restores the engine's texture format however the build left it.
struct PixelFormatKept {
    engine::TexturePixelFormat kept = engine::Director::instance().getDefaultTexturePixelFormat();
    ~PixelFormatKept() { engine::Director::instance().setDefaultTexturePixelFormat(kept); }
};

} // namespace

CZQPetCreator* CZQPetCreator::getInstance()
{
    static CZQPetCreator shared;
    return &shared;
}

CZQPet* CZQPetCreator::PetCreate(int kind, PetInfo* record) { return create(kind, record, Build::Map); }

CZQPet* CZQPetCreator::PetCreateStandard_Light(int kind, PetInfo* record) { return create(kind, record, Build::Light); }

CZQPet* CZQPetCreator::PetCreateStandard(int kind, PetInfo* record) { return create(kind, record, Build::Standard); }

CZQPet* CZQPetCreator::create(int kind, PetInfo* record, Build build)
{
    PetData* row = kindRow(kind, record);
    if (!row)
        return nullptr;
    // Has to be a named local: a temporary would restore the format at once instead of after the
    // build.
    PixelFormatKept format;
    auto* pet = new CZQPet(build != Build::Map);
    pet->autorelease();
    pet->setPetData(row);

    // The row's kind can itself be 0, so the skin is tested again below; in that case the pet has
    // no skin row and dresses from its own.
    if (record->getSkinKindIndex() == 0)
        record->setSkinKindIndex(row->getKind());
    PetData* lookRow = row;
    if (record->getSkinKindIndex() != 0) {
        PetData* skin = CZQPetData::_sm_SharedPetData->getPetData(record->getSkinKindIndex());
        // A skin the table lacks would leave the pet without a body: it wears its own kind.
        if (!skin) {
            engine::logf("CZQPetCreator: pet %d wears unknown skin kind %d, shows kind %d", record->getIndex(),
                         record->getSkinKindIndex(), kind);
            skin = row;
        }
        pet->setSkinPetData(skin);
        lookRow = skin;
    } else {
        pet->setSkinPetData(nullptr);
    }

    // The skin row dresses map pets only. Window pets get the skin attached but take looks, packs
    // and dye sub-species from their own kind.
    const PetData* dressRow = build == Build::Map ? lookRow : row;
    fillDefaultDyes(record, defaultDye(dressRow->getSubSpecies(), row->getSubSpecies(), build != Build::Standard));
    wearLooks(pet, dressRow);
    readPacks(dressRow);

    // The build comes last, when rows, looks, dyes, packs and record are all in place.
    pet->initWearLook();
    pet->setPetInfo(record);
    switch (build) {
    case Build::Map: pet->Create(1); break;
    case Build::Light: pet->CreateLightMotion(1); break;
    case Build::Standard: pet->CreateStandardMotion(1); break;
    }
    return pet;
}

CZQPet* CZQPetCreator::PetCreate_Speedy(int kind, PetInfo* record)
{
    PetData* row = kindRow(kind, record);
    if (!row)
        return nullptr;
    PixelFormatKept format;
    auto* pet = new CZQPet(true);
    pet->autorelease();
    pet->setPetData(row);
    // Unlike create, this replaces a skin kind the record already had.
    record->setSkinKindIndex(row->getKind());
    pet->setSkinPetData(row);
    wearLooks(pet, row);
    readPacks(row);
    pet->initWearLook();
    pet->setPetInfo(record);
    pet->CreateStandardMotion(14);
    return pet;
}
