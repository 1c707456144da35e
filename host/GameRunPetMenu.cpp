// Shortcuts over the pet menu and the pet info window: the sofa leave (what the errand button has a
// pet on a sofa do first), the binding of a pet to a seated guest (which shows that guest's heart
// icon), the info button pressed on a pet's menu, typing into the focused field and the class-up
// window's confirm (that window is not built). Each is made of the game's own calls only.
#include "GameRun.h"

#include <optional>

#include "ScreenTargets.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeLayers.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "player/CSNGObjectInfo.h"
#include "engine/input/TextField.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"

namespace {

// A pet sits on a sofa when its stage object is a photo zone (type 73) or a pet toy without a
// charge time (type 2): the menu's test before it lets the pet leave.
constexpr int kTypeSofaToy = 2;
constexpr int kTypePhotoZone = 73;

CZQPet* petOnShownCafe(int index)
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* pet = pets ? pets->getSearchPetAtIndex(index) : nullptr;
    return pet && pet->getPetInfo() ? pet : nullptr;
}

// The sofa the pet sits on; null when its stage object is none or no sofa.
CSNGCatInnerObj* sofaOf(const CZQPet& pet)
{
    const int stage = pet.getPetInfo()->getStageObjId();
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    CSNGCatInnerObj* object = layer && stage > 0 ? layer->getInnerObj_atId(stage) : nullptr;
    const ObjData* row = object ? object->getObjData() : nullptr;
    if (!row || !(row->getType() == kTypePhotoZone || (row->getType() == kTypeSofaToy && row->getChargeTime() == 0)))
        return nullptr;
    return object;
}

int objectId(const CSNGCatInnerObj* object)
{
    return object && object->getObjInfo() ? static_cast<int>(object->getObjInfo()->getObjsId()) : 0;
}

} // namespace

void GameRun::petSofa(int index)
{
    const std::string name = engine::formatString("cafe-host: pet-sofa %d", index);
    CZQPet* pet = petOnShownCafe(index);
    if (!pet) {
        say(name + ": no such pet on the shown cafe");
        return;
    }
    CSNGCatInnerObj* sofa = sofaOf(*pet);
    if (!sofa) {
        say(name + ": it sits on no sofa");
        return;
    }
    // Refused while the pet still owes a sofa its return.
    const bool left = pet->fnPetSofaActionPlay(true);
    say(name + engine::formatString(left ? ": it leaves object %d and owes it a return" : ": refused, it owes object %d a return already",
                                    objectId(sofa)));
}

void GameRun::petMatch(int index)
{
    const std::string name = engine::formatString("cafe-host: pet-match %d", index);
    CZQPet* pet = petOnShownCafe(index);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!pet || !guests) {
        say(name + ": no such pet on the shown cafe");
        return;
    }
    if (pet->getPetInfo()->getStageObjId() > 0) {
        say(name + engine::formatString(": it is on object %d", pet->getPetInfo()->getStageObjId()));
        return;
    }
    CZQGuest* bound = nullptr;
    for (CZQGuest* guest : guests->getCafeGuests())
        if (guest && guest->getmatchPet() == pet)
            bound = guest;
    if (bound) {
        say(name + engine::formatString(": bound to guest %d already", bound->getGuestIndex()));
        return;
    }
    // The first seated guest that waits for no pet, whose chair serves a table not matching yet.
    CZQGuest* guest = nullptr;
    for (CZQGuest* candidate : guests->getCafeGuests()) {
        const bool seated = candidate && (candidate->getState() == GUEST_SEATED || candidate->getState() == GUEST_EATING);
        const CSNGCatInnerChairObj* chair = seated ? candidate->getSitChair() : nullptr;
        const CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
        if (table && !table->getMatching() && !candidate->getmatchPet() && candidate->getMatchCompleteIcon() &&
            candidate->isVisible()) {
            guest = candidate;
            break;
        }
    }
    if (!guest) {
        say(name + ": no seated guest with a free table");
        return;
    }
    guest->setmatchPet(pet);
    guest->getMatchCompleteIcon()->setVisible(true);
    say(name + engine::formatString(": bound to guest %d at table %d; its heart icon shows", guest->getGuestIndex(),
                                    objectId(guest->getSitChair()->getdependencyTable())));
}

void GameRun::petInfo(int index)
{
    const std::string name = engine::formatString("cafe-host: petinfo %d", index);
    CZQPet* pet = petOnShownCafe(index);
    if (!pet) {
        say(name + ": no such pet on the shown cafe");
        return;
    }
    // A shortcut for the menu's info button: the menu opens on the pet and the button is pressed.
    petcareApi().CSNGPetMenuWnd.setShow_PetMenu(true, pet, false);
    const ScreenTargets::Target* target = ScreenTargets::find("pet-menu-info");
    const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
    if (!at) {
        say(name + ": the pet menu did not open on it");
        return;
    }
    engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
    say(name + ": the pet menu's info button pressed");
}

void GameRun::typeText(const std::string& text)
{
    const bool typed = engine::TextField::typeIntoFocused(text);
    say("cafe-host: type \"" + text + (typed ? "\": into the focused text field" : "\": no text field has the keyboard"));
}

void GameRun::cutePet(int guestIndex, int petIndex)
{
    // What the pet menu's charm button does once it found the VIP guest: the effect window opens
    // with the guest, the pet and the pet's order position.
    const std::string name = engine::formatString("cafe-host: cute-pet %d %d", guestIndex, petIndex);
    CZQPet* pet = petOnShownCafe(petIndex);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!pet || !guests) {
        say(name + ": no such pet on the shown cafe");
        return;
    }
    if (!guests->SerchGuest_atGuestIndex(guestIndex)) {
        say(name + ": no such guest in the cafe");
        return;
    }
    const int order = guests->getGoCutePetOrderNumber(guestIndex, pet->getPetInfo()->getIndex());
    petcareApi().CSNGSpecialResultWnd.setShow_SpecialResultWnd(true, guestIndex, pet, order);
    say(name + engine::formatString(": sent, order position %d", order));
}

void GameRun::classUp()
{
    // A shortcut: the info window's class-up button opens the offer, whose button confirms.
    for (const char* name : {"petinfo-class-up", "classup-ok"}) {
        const ScreenTargets::Target* target = ScreenTargets::find(name);
        const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
        if (!at) {
            say(std::string("cafe-host: class-up: ") + name + " is not on screen");
            return;
        }
        engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
    }
    say("cafe-host: class-up: the offer opened and its class-up button pressed");
}
