#pragma once
// What other subsystems may call on social features (friends window and visits, favours, photos,
// boards, rankings, mailbox). Each call names the class and method that answer it and the absent
// default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct SocialApi : engine::LinkTable {
    SocialApi() : LinkTable("social") {}
};

SocialApi& socialApi();
