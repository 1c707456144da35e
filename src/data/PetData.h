#pragma once
// One pet kind of "Data/PetData.csv": species, rarity, prices, timers, walking, stats, sprite
// files and the looks of its body parts.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataField.h"
#include "engine/core/Ref.h"

class PetData : public engine::Ref {
public:
    // The look number of one body part.
    struct LOOK {
        int part = 0;
        int look = 0;
        bool operator==(const LOOK&) const = default;
    };

    PetData() = default;

    const std::vector<LOOK>& getLooks() const { return m_looks; }
    void setLooks(std::vector<LOOK> looks) { m_looks = std::move(looks); }

    // The localised name of a rarity grade; empty for grades outside 0..12.
    static std::string getRareText_Normal(int grade);
    // The text id of a rarity grade; 0 for grades outside 0..12.
    static int getRareTextId(int grade);

    DATA_FIELD(int16_t, Kind, 0)
    DATA_FIELD(uint8_t, Species, 0)
    DATA_FIELD(uint8_t, SubSpecies, 0)
    DATA_FIELD(uint8_t, Rare, 0)
    DATA_TEXT_FIELD(Name)
    DATA_FIELD(int32_t, Gold, 0)
    DATA_FIELD(int32_t, Cash, 0)
    DATA_FIELD(int32_t, ReqLevel, 0)
    DATA_FIELD(int32_t, BreedTimer, 0)
    DATA_FIELD(int32_t, PotoMotion, 0)
    DATA_FIELD(float, Speed, 2.5f)
    DATA_FIELD(float, ConstSpeed, 1.0f)
    DATA_FIELD(int32_t, MoveTime, 5)
    DATA_FIELD(int32_t, StayTime, 10)
    DATA_FIELD(int32_t, InterBelTime, 10)
    DATA_TEXT_FIELD(Pack)
    DATA_TEXT_FIELD(Cos)
    DATA_TEXT_FIELD(Sound)
    DATA_FIELD(int32_t, Exp, 0)
    DATA_FIELD(uint8_t, SVisible, 0)
    DATA_FIELD(uint8_t, NewPet, 0)
    DATA_FIELD(uint16_t, SortIndex, 0)
    DATA_FIELD(int32_t, ChargeTime, 0)
    DATA_FIELD(int32_t, RewardExp, 0)
    DATA_FIELD(int32_t, Qscore, 0)
    DATA_FIELD(int32_t, IsEvent, 0)
    DATA_FIELD(int32_t, SocialReqLev, 0)
    DATA_FIELD(int32_t, SellCost, 0)
    DATA_TEXT_FIELD(PetImage_FileName)
    DATA_FIELD(int16_t, FrameNumber, 0)
    DATA_TEXT_FIELD(ReadSprname)
    DATA_TEXT_FIELD(ReadPngName)
    DATA_TEXT_FIELD(ReadPlistName)
    DATA_FIELD(uint8_t, BreedType, 0)
    DATA_FIELD(int16_t, Errand, 0)
    DATA_FIELD(int16_t, Feed, 0)
    DATA_FIELD(int16_t, HP, 0)
    DATA_FIELD(int16_t, AddHP, 0)
    DATA_FIELD(uint32_t, BabyTime, 0)
    DATA_FIELD(uint16_t, Number, 0)
    DATA_FIELD(uint32_t, EffectiveTime, 0)
    DATA_FIELD(uint32_t, BabyHp, 0)
    DATA_FIELD(uint32_t, BabyAddHP, 0)
    DATA_FIELD(uint32_t, BasicLoyal, 0)
    DATA_FIELD(uint32_t, AddLoyal, 0)
    DATA_FIELD(uint32_t, BasicSkill, 0)
    DATA_FIELD(uint32_t, BasicGrace, 0)
    DATA_FIELD(uint32_t, BasicCharming, 0)
    DATA_FIELD(uint32_t, Bonus, 0)
    DATA_FIELD(uint32_t, UpgradeCost, 0)
    DATA_FIELD(int16_t, UpgradeCostKind, 0)
    DATA_FIELD(uint32_t, DyeMaterial, 0)
    DATA_FIELD(bool, Sell, false)
    DATA_FIELD(uint16_t, SleepTime, 0)

protected:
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

    DATA_FIELD(uint8_t, Salon_Hp, 0)
    DATA_FIELD(uint8_t, Salon_Level, 0)
    DATA_FIELD(uint8_t, Salon_StatMax, 0)

protected:
    ~PetSalonData() override = default;
};
