#pragma once
// What other subsystems may call on pet care, the pet hotel and the secret garden. Each call names
// the class and method that answer it and the absent default: what the game does before this
// subsystem holds state.
#include "engine/core/Link.h"

struct PetcareApi : engine::LinkTable {
    PetcareApi() : LinkTable("petcare") {}

    // CSNGPetHotelWnd: the pet hotel window.
    struct CSNGPetHotelWndLinks : engine::LinkGroup {
        // The hotel's pets from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> sendserver_hotel_pet{this, "sendserver_hotel_pet"};
    } CSNGPetHotelWnd{{this, "CSNGPetHotelWnd"}};

    // CSNGSecretGardenWnd: the secret garden window (held by the window controller).
    struct CSNGSecretGardenWndLinks : engine::LinkGroup {
        // Auto-exploring is on (it sends its own requests). Absent: false, no window.
        engine::Link<bool()> getAutoAble{this, "getAutoAble"};
        engine::Link<void(bool on)> setAutoAble{this, "setAutoAble"};
        // The garden's state from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking, bool login)> SendServer_get_secret_garden_info{
            this, "SendServer_get_secret_garden_info"};
    } CSNGSecretGardenWnd{{this, "CSNGSecretGardenWnd"}};
};

PetcareApi& petcareApi();
