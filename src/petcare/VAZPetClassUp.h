#pragma once
// The class-up offer: a pet's current class beside the next class and the top class of its line
// (rating, level value, stat maximum, stamina, skill and ability levels), the cost, and the
// button that runs the opener's confirmation. It also holds the rule that turns a record's
// rarity into its rating text.
#include <string>
#include <string_view>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
class CZQPet;
class PetData;

class VAZPetClassUp : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_classup.UI".
    enum Ctrl {
        kPicture = 48,       // image: the pet's picture
        kNowRating = 53,     // labels 53-56, 86, 91: the current class
        kNowLevel = 54,
        kNowStat = 55,
        kNowHP = 56,
        kNowSkill = 86,
        kNowAbility = 91,
        kNextRating = 58,    // labels 58-61, 87, 92: the next class
        kNextLevel = 59,
        kNextStat = 60,
        kNextHP = 61,
        kNextSkill = 87,
        kNextAbility = 92,
        kTopRating = 63,     // labels 63-66, 89, 94: the top class of the line
        kTopLevel = 64,
        kTopStat = 65,
        kTopHP = 66,
        kTopSkill = 89,
        kTopAbility = 94,
        kPlusLevel = 68,     // labels 68-70: next minus current, "(+%d)"
        kPlusStat = 69,
        kPlusHP = 70,
        kClassUp = 76,       // button: frame 1 while the pet's level is too low; confirms
        kCostIcon = 79,      // image: the cost's currency (frame 2 gold, 1 cash); greyed when too low
        kCost = 80,          // label: the class-up cost
        kClose = 81,         // button: hides the popup
        kKeptA = 88,         // labels kept, not written
        kKeptB = 93,
    };
    enum Text { kTextLevel = 3272 };
    static constexpr const char* kLayout = "Data/UI/popup_classup.UI";
    static constexpr int kIndex = 284;
    // A line of classes ends at the next kind divisible by this.
    static constexpr int kLineLength = 12;
    static constexpr int kTopGrade = 12;

    static VAZPetClassUp* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPetClassUp"; }

    void fnPetClassUpShow(bool show, CZQPet* pet, engine::Ref* target, engine::SEL_CallFunc callback);

    // The rating text of a record for rating g (the record's rarity + 1): a rarity word and a
    // digit; empty past the last rarity.
    static std::string fnPetRatingText(PetData* record, int g);
    // Text 3272 with grade g's skill or ability level, into the label when one is given.
    static void fnPetSkillText(int g, CZQLabelTTFWnd* label);
    static void fnPetAbilityText(int g, CZQLabelTTFWnd* label);
    static int skillLevel(int g);
    static int abilityLevel(int g);

    CZQPet* getPet() const { return m_pet; }

private:
    struct Column {
        int rating, level, stat, hp, skill, ability;
    };
    void fillColumn(const Column& where, PetData* record, int grade, int baseHP);

    CZQPet* m_pet = nullptr;  // not owned
    engine::Ref* m_target = nullptr;
    engine::SEL_CallFunc m_callback = nullptr;
};
