/*
 * Holds the table values of a pet kind, along with small reference-counted records for default
 * names and salon grades. Values go in and out through the generated accessor pairs, and the
 * initialisers here stand until a setter replaces them. The rarity text helpers are static and
 * take the grade as an argument, so they need no pet object.
 */
#pragma once
// One pet kind of "Data/PetData.csv": species, rarity, prices, timers, walking, stats, sprite
// files and the looks of its body parts.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataField.h"
#include "data/GameProperty.h"
#include "engine/core/Ref.h"

class PetData : public engine::Ref {
public:
    // The look number of one body part.
    struct LOOK {
        // A part number paired with the look number chosen for it; both start at 0.
        int part = 0;
        int look = 0;
        // Two looks are equal only when both part and look match, which also lets whole look lists
        // be compared with ==.
        bool operator==(const LOOK&) const = default;
    };

    PetData() = default;

    // The reference points into this object, so copy the list if it must outlive the pet data or a
    // later setLooks.
    const std::vector<LOOK>& getLooks() const { return m_looks; }
    // Taken by value and moved, so a caller that passes a temporary or a moved list pays for no
    // copy of the elements.
    void setLooks(std::vector<LOOK> looks) { m_looks = std::move(looks); }

    // The localised name of a rarity grade; empty for grades outside 0..12.
    static std::string getRareText_Normal(int grade);
    // The text id of a rarity grade; 0 for grades outside 0..12.
    static int getRareTextId(int grade);

    // The macro ends in private access, so a plain member added after one of these lines needs its
    // own access label.
    CZQ_GAME_PROPERTY(int16_t, Kind) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Species) = 0;
    CZQ_GAME_PROPERTY(uint8_t, SubSpecies) = 0;
    // The text helpers above know grades 0 to 12, though the type holds up to 255.
    CZQ_GAME_PROPERTY(uint8_t, Rare) = 0;
    DATA_TEXT_FIELD(Name)
    CZQ_GAME_PROPERTY(int32_t, Gold) = 0;
    CZQ_GAME_PROPERTY(int32_t, Cash) = 0;
    CZQ_GAME_PROPERTY(int32_t, ReqLevel) = 0;
    CZQ_GAME_PROPERTY(int32_t, BreedTimer) = 0;
    CZQ_GAME_PROPERTY(int32_t, PotoMotion) = 0;
    // Speed, ConstSpeed and the three times below start at non-zero values, which a pet keeps if
    // their setters are never called.
    CZQ_GAME_PROPERTY(float, Speed) = 2.5f;
    CZQ_GAME_PROPERTY(float, ConstSpeed) = 1.0f;
    CZQ_GAME_PROPERTY(int32_t, MoveTime) = 5;
    CZQ_GAME_PROPERTY(int32_t, StayTime) = 10;
    CZQ_GAME_PROPERTY(int32_t, InterBelTime) = 10;
    DATA_TEXT_FIELD(Pack)
    DATA_TEXT_FIELD(Cos)
    DATA_TEXT_FIELD(Sound)
    CZQ_GAME_PROPERTY(int32_t, Exp) = 0;
    CZQ_GAME_PROPERTY(uint8_t, SVisible) = 0;
    CZQ_GAME_PROPERTY(uint8_t, NewPet) = 0;
    CZQ_GAME_PROPERTY(uint16_t, SortIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, ChargeTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardExp) = 0;
    CZQ_GAME_PROPERTY(int32_t, Qscore) = 0;
    CZQ_GAME_PROPERTY(int32_t, IsEvent) = 0;
    CZQ_GAME_PROPERTY(int32_t, SocialReqLev) = 0;
    CZQ_GAME_PROPERTY(int32_t, SellCost) = 0;
    DATA_TEXT_FIELD(PetImage_FileName)
    CZQ_GAME_PROPERTY(int16_t, FrameNumber) = 0;
    DATA_TEXT_FIELD(ReadSprname)
    DATA_TEXT_FIELD(ReadPngName)
    DATA_TEXT_FIELD(ReadPlistName)
    CZQ_GAME_PROPERTY(uint8_t, BreedType) = 0;
    CZQ_GAME_PROPERTY(int16_t, Errand) = 0;
    CZQ_GAME_PROPERTY(int16_t, Feed) = 0;
    CZQ_GAME_PROPERTY(int16_t, HP) = 0;
    CZQ_GAME_PROPERTY(int16_t, AddHP) = 0;
    // Unsigned: a negative number passed to the setter wraps, -1 becoming 4294967295.
    CZQ_GAME_PROPERTY(uint32_t, BabyTime) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Number) = 0;
    CZQ_GAME_PROPERTY(uint32_t, EffectiveTime) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BabyHp) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BabyAddHP) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BasicLoyal) = 0;
    CZQ_GAME_PROPERTY(uint32_t, AddLoyal) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BasicSkill) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BasicGrace) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BasicCharming) = 0;
    CZQ_GAME_PROPERTY(uint32_t, Bonus) = 0;
    CZQ_GAME_PROPERTY(uint32_t, UpgradeCost) = 0;
    CZQ_GAME_PROPERTY(int16_t, UpgradeCostKind) = 0;
    CZQ_GAME_PROPERTY(uint32_t, DyeMaterial) = 0;
    CZQ_GAME_PROPERTY(bool, Sell) = false;
    CZQ_GAME_PROPERTY(uint16_t, SleepTime) = 0;

protected:
    // Protected, so a pet cannot live on the stack or be deleted directly; it goes through its
    // reference count.
    ~PetData() override = default;

private:
    std::vector<LOOK> m_looks;
};

// One default pet name.
class PetInitName : public engine::Ref {
public:
    PetInitName() = default;

    DATA_TEXT_FIELD(InitName)

protected:
    ~PetInitName() override = default;
};

// The growth limits of one salon grade.
class PetSalonData : public engine::Ref {
public:
    PetSalonData() = default;

    // Each limit is one byte, so values must stay within 0 to 255.
    CZQ_GAME_PROPERTY(uint8_t, Salon_Hp) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Salon_Level) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Salon_StatMax) = 0;

protected:
    ~PetSalonData() override = default;
};
