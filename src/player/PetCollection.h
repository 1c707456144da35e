#pragma once
// One entry of the player object's pet collection: the collected states of a sub-species' six
// looks (above 0 means collected), its reward and the names of the collected looks.
#include <cstdint>
#include <string>
#include <utility>

#include "data/GameProperty.h"
#include "engine/core/Ref.h"

#define PETCOLLECTION_FIELDS(X)                                                                   \
    X(int32_t, CollectionId) X(int32_t, SubSpecies)                                               \
    X(int32_t, Result1) X(int32_t, Result2) X(int32_t, Result3) X(int32_t, Result4)               \
    X(int32_t, Result5) X(int32_t, Result6) X(int32_t, Reward)                                    \
    X(int32_t, Kind1) X(int32_t, Kind2) X(int32_t, Kind3) X(int32_t, Kind4) X(int32_t, Kind5)     \
    X(int32_t, Kind6)                                                                             \
    X(std::string, Collect1) X(std::string, Collect2) X(std::string, Collect3)                    \
    X(std::string, Collect4) X(std::string, Collect5) X(std::string, Collect6)

class PetCollection : public engine::Ref {
public:
    PetCollection() = default;
    bool init() { return true; }
    static PetCollection* create() { return engine::create<PetCollection>(); }

#define PETCOLLECTION_PROPERTY(type, name) CZQ_GAME_PROPERTY(type, name){};
    PETCOLLECTION_FIELDS(PETCOLLECTION_PROPERTY)
#undef PETCOLLECTION_PROPERTY
};
