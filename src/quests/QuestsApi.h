#pragma once
// What other subsystems may call on quests, guidance and collections (quests, hints, indicators,
// stories, daily missions, attendance, experts). Each call names the class and method that answer
// it and the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct QuestsApi : engine::LinkTable {
    QuestsApi() : LinkTable("quests") {}
};

QuestsApi& questsApi();
