#pragma once
// The record the pet tests file a map pet under: active (state 2, as one of state 0 rests in
// place), level 5, named "pet".
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "pets/PetInfo.h"

namespace testsupport {

inline engine::RefPtr<PetInfo> activeMapPet(int kind, engine::Point tile, int index)
{
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setIndex(index);
    record->setKind(static_cast<int16_t>(kind));
    record->setLevel(5);
    record->setPetState(2);
    record->setUserName("pet");
    record->setMapPos(tile);
    return record;
}

} // namespace testsupport
