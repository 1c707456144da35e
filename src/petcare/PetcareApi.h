#pragma once
// What other subsystems may call on pet care, the pet hotel and the secret garden. Each call names
// the class and method that answer it and the absent default: what the game does before this
// subsystem holds state.
#include "engine/core/Link.h"

namespace engine {
class Node;
}

struct PetcareApi : engine::LinkTable {
    PetcareApi() : LinkTable("petcare") {}

    // CSNGPetHotelWnd: the pet hotel window.
    struct CSNGPetHotelWndLinks : engine::LinkGroup {
        // The hotel's pets from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> sendserver_hotel_pet{this, "sendserver_hotel_pet"};
        // Opens or closes the hotel. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_PetHotelWnd{this, "setShow_PetHotelWnd"};
    } CSNGPetHotelWnd{{this, "CSNGPetHotelWnd"}};

    // CSNGSecretGardenWnd: the secret garden window (held by the window controller).
    struct CSNGSecretGardenWndLinks : engine::LinkGroup {
        // Auto-exploring is on (it sends its own requests). Absent: false, no window.
        engine::Link<bool()> getAutoAble{this, "getAutoAble"};
        engine::Link<void(bool on)> setAutoAble{this, "setAutoAble"};
        // The garden's state from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking, bool login)> SendServer_get_secret_garden_info{
            this, "SendServer_get_secret_garden_info"};
        // The running exploration: rewards taken, blocks broken, metres walked, items found.
        // Absent: 0 each, no run.
        engine::Link<int()> getRewardCount{this, "getRewardCount"};
        engine::Link<int()> getNowCrashBlock{this, "getNowCrashBlock"};
        engine::Link<int()> getNowMeter{this, "getNowMeter"};
        engine::Link<int()> getNowItemGetCount{this, "getNowItemGetCount"};
    } CSNGSecretGardenWnd{{this, "CSNGSecretGardenWnd"}};

    // CSNGPetHotelGachaWnd: the pet hotel's card gacha window.
    struct CSNGPetHotelGachaWndLinks : engine::LinkGroup {
        // The player holds the cards for a card gacha. Absent: false.
        engine::Link<bool()> fnBuyCardGachaCheck{this, "fnBuyCardGachaCheck"};
    } CSNGPetHotelGachaWnd{{this, "CSNGPetHotelGachaWnd"}};

    // CSNGPetColorChangeWnd: the dye salon.
    struct CSNGPetColorChangeWndLinks : engine::LinkGroup {
        // Opens or closes the salon, on a pet or none. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* pet)> SetShow_PetColorChangeWnd{this, "SetShow_PetColorChangeWnd"};
    } CSNGPetColorChangeWnd{{this, "CSNGPetColorChangeWnd"}};

    // CSNGPetMenuWnd: the action menu of a pet.
    struct CSNGPetMenuWndLinks : engine::LinkGroup {
        // Opens or closes the menu for a pet. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* pet, bool fromList)> setShow_PetMenu{this, "setShow_PetMenu"};
    } CSNGPetMenuWnd{{this, "CSNGPetMenuWnd"}};

    // VAZPopupPetSelect: the chooser of the pet sent to a pet toy.
    struct VAZPopupPetSelectLinks : engine::LinkGroup {
        // Opens or closes the chooser for a toy. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* toy)> fnSetShow{this, "fnSetShow"};
    } VAZPopupPetSelect{{this, "VAZPopupPetSelect"}};

    // CSNGSecretGardenEnterWnd: the entry popup of the secret garden.
    struct CSNGSecretGardenEnterWndLinks : engine::LinkGroup {
        // Opens or closes the entry. Absent: nothing opens.
        engine::Link<void(bool show)> setShow{this, "setShow"};
    } CSNGSecretGardenEnterWnd{{this, "CSNGSecretGardenEnterWnd"}};

    // CSNGCarepopupWnd: the touch-care popup (held by the window controller).
    struct CSNGCarepopupWndLinks : engine::LinkGroup {
        // Shown, and the pet it is open for. Absent: false and null, no popup.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<engine::Node*()> getSelPet{this, "getSelPet"};
        // Its rubbing gauge (1000 fills it). Absent: nothing happens.
        engine::Link<void(float progress)> setChargeProgress{this, "setChargeProgress"};
        // Opens or closes the touch care for a pet. Absent: nothing happens.
        engine::Link<void(bool show, engine::Node* pet)> setShowTouchCare{this, "setShowTouchCare"};
    } CSNGCarepopupWnd{{this, "CSNGCarepopupWnd"}};

    // VAZNew_PetCollectionWnd: the pet image album (held by the window controller).
    struct VAZNew_PetCollectionWndLinks : engine::LinkGroup {
        // Removes the album's dummy pet and claims a due image reward. Absent: nothing happens.
        engine::Link<void()> fnPetAnimationStop{this, "fnPetAnimationStop"};
    } VAZNew_PetCollectionWnd{{this, "VAZNew_PetCollectionWnd"}};
};

PetcareApi& petcareApi();
