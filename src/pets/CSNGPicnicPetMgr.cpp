/*
 * Keeps the player's away pets in a dictionary keyed by each record's Index and fills it from the
 * server's list. ReadServerScriptInfo refreshes the time of a pet it already holds; otherwise it
 * reads a new record, has CZQPetCreator build the pet and files it through AddPet. Since AddPet
 * refuses null pets and pets without a record, the searches and sums walk the entries without a
 * null check on the pet itself. Removal takes a pet out of the dictionary first and detaches it
 * from its parent second.
 */
#include "pets/CSNGPicnicPetMgr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CellConvert.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/core/Ref.h"
#include "net/AnswerDocument.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// The record keeps the picnic slot in a byte; a slot past it still reads as away (not 0), so the
// pet's tick keeps resting and a later read finds the pet again.
uint8_t picnicSlot(int32_t npc) { return clampTo<uint8_t>(npc); }

// A fresh record from one element of the list (the attributes the list carries).
engine::RefPtr<PetInfo> readRecord(XmlNode* e, int32_t petId)
{
    engine::RefPtr<PetInfo> record(new PetInfo());
    // The RefPtr has taken its own reference, so giving up the creator's one leaves the RefPtr as
    // sole owner; without this the record would outlive its last holder.
    record->release();
    PetInfo& r = *record;
    r.setIndex(petId);
    const auto x = static_cast<float>(first_attributeVal(e, "x"));
    const auto y = static_cast<float>(first_attributeVal(e, "y"));
    r.setMapPos(engine::Point(x, y));
    r.setKind(attributeAs<int16_t>(e, "Kind"));
    r.setUserName(userdata_xml::base64Text(e, "PetName"));
    r.setRunErrand(first_attributeVal(e, "RunErrand") != 0);
    r.setPetCharacter(static_cast<uint8_t>(attributeAs<int64_t>(e, "Character")));
    r.setLevel(attributeAs<int32_t>(e, "Level"));
    r.setEXP(attributeAs<int32_t>(e, "EXP"));
    r.setFavorId(attributeAs<int32_t>(e, "FavoredFriendId"));
    if (const char* name = first_attributeChar(e, "FavoredFriendName"))
        r.setFavorName(name);
    if (const char* looks = first_attributeChar(e, "Looks"))
        r.setLooks(looks);
    return record;
}

} // namespace

CSNGPicnicPetMgr::~CSNGPicnicPetMgr() { removeAllPet(); }

CSNGPicnicPetMgr* CSNGPicnicPetMgr::forUser(CSNGUser* user)
{
    if (!user)
        return nullptr;
    if (CSNGPicnicPetMgr* held = user->getPicnicPetMgr())
        return held;
    auto made = std::make_shared<CSNGPicnicPetMgr>();
    // Taken before the move, which leaves made empty. Ownership goes to the player, so the
    // returned pointer is good for as long as the player keeps this manager.
    CSNGPicnicPetMgr* mgr = made.get();
    user->setPicnicPetMgr(std::move(made));
    return mgr;
}

void CSNGPicnicPetMgr::takeDown(CZQPet* pet)
{
    if (pet && pet->getParent())
        pet->removeFromParentAndCleanup(true);
}

void CSNGPicnicPetMgr::AddPet(CZQPet* pet)
{
    if (!pet || !pet->getPetInfo())
        return;
    const int key = pet->getPetInfo()->getIndex();
    // Held while the old one goes, in case the caller's only reference is the dictionary's.
    engine::RefPtr<CZQPet> keep(pet);
    if (CZQPet* old = m_pets.get(key); old && old != pet)
        takeDown(old);
    m_pets.set(key, pet);
    if (!pet->getParent())
        if (engine::Node* layer = appApi().CZQGameLayer._sm_SharedGameLayer())
            layer->addChild(pet, 0);
    pet->setVisible(false);
    pet->StopAllAnimation();
}

void CSNGPicnicPetMgr::removePet(int key)
{
    // Keeps the pet alive between leaving the dictionary and leaving its parent, as the dictionary
    // may have held the last reference.
    engine::RefPtr<CZQPet> pet(m_pets.get(key));
    if (!pet)
        return;
    m_pets.remove(key);
    takeDown(pet.get());
}

CZQPet* CSNGPicnicPetMgr::getSearchPetAtIndex(int key) const { return m_pets.get(key); }

void CSNGPicnicPetMgr::removeAllPet()
{
    // These references let the dictionary be emptied before the first pet is detached, so the loop
    // below never walks a container that a detach could change.
    std::vector<engine::RefPtr<CZQPet>> pets;
    for (const auto& entry : m_pets)
        pets.emplace_back(entry.second);
    m_pets.clear();
    for (auto& pet : pets)
        takeDown(pet.get());
}

CZQPet* CSNGPicnicPetMgr::getSearchPetAtPicnicIndex(int n) const
{
    for (const auto& [key, pet] : m_pets)
        if (const PetInfo* info = pet->getPetInfo(); info && info->getPicnicIndex() == n)
            return pet;
    return nullptr;
}

bool CSNGPicnicPetMgr::getSherchPetAtKind(int kind, bool full) const
{
    // Compared as whole text, so a pet with mixed looks such as "1010" matches neither request.
    const char* looks = full ? "1111" : "0000";
    for (const auto& [key, pet] : m_pets) {
        const PetData* row = pet->getPetData();
        const PetInfo* info = pet->getPetInfo();
        if (row && info && row->getKind() == kind && info->getLooks() == looks)
            return true;
    }
    return false;
}

int CSNGPicnicPetMgr::GetPetQScoreSum() const
{
    int sum = 0;
    for (const auto& [key, pet] : m_pets) {
        if (const PetData* row = pet->getPetData())
            sum += row->getQscore();
        // Divided per pet before adding: two pets at level 15 give 1 + 1 = 2, not 3, and a pet at
        // level 9 adds nothing.
        if (const PetInfo* info = pet->getPetInfo())
            sum += info->getLevel() / 10;
    }
    return sum;
}

float CSNGPicnicPetMgr::GetCosQscoreSum() const
{
    float sum = 0;
    for (const auto& [key, pet] : m_pets)
        if (pet->getWearCosCount() != 0)
            sum += static_cast<float>(pet->getWearCosQscore());
    return sum;
}

void CSNGPicnicPetMgr::set_SpendTime_AddPicnic(float seconds)
{
    for (const auto& [key, pet] : m_pets)
        if (PetInfo* info = pet->getPetInfo())
            info->setPicnicTime(info->getPicnicTime() + seconds);
}

bool CSNGPicnicPetMgr::ReadServerScriptInfo(const char* text)
{
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    if (!root || doc.result(0) < 0)
        return false;
    XmlNode* list = root->first_node("PetData");
    // Entries are added or refreshed here; a held pet that the list leaves out stays filed.
    for (XmlNode* e = list ? list->first_node("PetInfo") : nullptr; e; e = e->next_sibling()) {
        // Each attribute is read once: a read takes it off the element.
        const int32_t petId = attributeAs<int32_t>(e, "PetId");
        const int32_t npc = attributeAs<int32_t>(e, "Npc");
        const auto walking = static_cast<float>(first_attributeVal(e, "WalkingTimer"));
        // Brought into the byte range of the record before the comparison, so a stored slot
        // matches its own npc on the next read. Zero and negative values pass through unchanged.
        const int slot = npc > 0 ? picnicSlot(npc) : npc;

        bool held = false;
        for (const auto& [key, pet] : m_pets) {
            PetInfo* info = pet->getPetInfo();
            // Both must agree. A pet held under the same id with another slot falls through, is
            // built anew and replaces the old one in AddPet, as the key is the same.
            if (info && info->getIndex() == petId && info->getPicnicIndex() == slot) {
                info->setPicnicTime(walking);
                held = true;
                break;
            }
        }
        if (held)
            continue;

        engine::RefPtr<PetInfo> record = readRecord(e, petId);
        if (npc <= 0)
            continue;
        // The slot is what a later read of the same pet is matched by.
        record->setPicnicIndex(static_cast<uint8_t>(slot));
        record->setPicnicTime(walking);
        if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(record->getKind(), record.get()))
            AddPet(pet);
    }
    return true;
}
