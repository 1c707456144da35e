/*
 * Fills and runs the class-up popup. fnPetClassUpShow stores the pet and the opener's callback,
 * then writes three label columns from pet data records, using the kind number to find the next
 * class and the top of the line. A record's rarity plus one gives its grade, and the grade selects
 * the salon growth values and the skill and ability levels. EventPro later closes the popup,
 * queueing the stored callback first if the class-up button was pressed, so the show call has to
 * come before there is anything to run.
 */
#include "petcare/VAZPetClassUp.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "engine/actions/InstantActions.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr std::size_t kTextBuffer = 64;

// The digit after the rarity word for r = g - 1 (0: none).
int ratingDigit(int r)
{
    // Rarities 1 to 5 keep their number and the count restarts at 6 and at 9, so 5 gives 5, 6
    // gives 1 and 9 gives 1 again.
    if (r >= 1 && r <= 5)
        return r;
    if (r >= 6 && r <= 8)
        return r - 5;
    if (r >= 9 && r <= 11)
        return r - 8;
    return 0;
}

std::string levelText(int n)
{
    // A failed format yields an empty string, so the label goes blank rather than showing a raw
    // pattern.
    return formatChecked(text(VAZPetClassUp::kTextLevel), kTextBuffer, "class-up level", n).value_or(std::string());
}

int salon(int type, int grade)
{
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    // Without the shared table the growth reads as 0, so the stamina label falls back to the base
    // value.
    return table ? table->getPetSalonData_Grade(type, grade) : 0;
}

PetData* recordOf(int kind)
{
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    return table ? table->getPetData(kind) : nullptr;
}

// Dereferences the record, so callers test it for null first. Rarity 0 is grade 1.
int gradeOf(const PetData* record) { return record->getRare() + 1; }

// Salon growth rows: 0 the stamina growth, 2 the stat maximum.
constexpr int kSalonHP = 0;
constexpr int kSalonStat = 2;

} // namespace

// Null while there is no UI controller, so callers test the result.
VAZPetClassUp* VAZPetClassUp::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetClassUp>(WndSlot::PetClassUpWnd) : nullptr;
}

bool VAZPetClassUp::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- the rating rule --------------------------------------------------------------------------

std::string VAZPetClassUp::fnPetRatingText(PetData* record, int g)
{
    (void)record;
    // Takes the grade's plus one off again; a g below 1 is treated like 1 and gives rarity 0. For
    // g = 8, r is 7, so the word for rarity 7 is followed by the digit 2.
    const int r = g < 1 ? 0 : g - 1;
    if (PetData::getRareTextId(r) == 0)
        return {};
    const std::string word = PetData::getRareText_Normal(r);
    const int digit = ratingDigit(r);
    if (digit == 0)
        return word;
    return formatChecked("%s%d", kTextBuffer, "rating text", word.c_str(), digit).value_or(word);
}

int VAZPetClassUp::skillLevel(int g)
{
    if (g <= 1)
        return 0;
    if (g <= 7)
        return 1;
    if (g <= 10)
        return 2;
    return 3;
}

// Abilities start later than skills: grade 7 is the first with level 1, where the skill already
// has level 1 from grade 2, and the top grade 12 reaches 4.
int VAZPetClassUp::abilityLevel(int g)
{
    if (g <= 6)
        return 0;
    if (g <= 8)
        return 1;
    if (g == 9)
        return 2;
    if (g <= 11)
        return 3;
    return 4;
}

void VAZPetClassUp::fnPetSkillText(int g, CZQLabelTTFWnd* label)
{
    if (label)
        label->setString(levelText(skillLevel(g)).c_str());
}

void VAZPetClassUp::fnPetAbilityText(int g, CZQLabelTTFWnd* label)
{
    if (label)
        label->setString(levelText(abilityLevel(g)).c_str());
}

// --- the popup --------------------------------------------------------------------------------

void VAZPetClassUp::fillColumn(const Column& where, PetData* record, int grade, int baseHP)
{
    if (CZQLabelTTFWnd* l = label(where.rating))
        l->setString(fnPetRatingText(record, gradeOf(record)).c_str());
    if (CZQLabelTTFWnd* l = label(where.level))
        l->setString(levelText(static_cast<int>(record->getBasicLoyal())).c_str());
    if (CZQLabelTTFWnd* l = label(where.stat))
        l->setInt(salon(kSalonStat, grade));
    // The base is the current pet's in every column, and the growth is the column's own: base 100
    // with growth 30 reads 130.
    if (CZQLabelTTFWnd* l = label(where.hp))
        l->setInt(baseHP + salon(kSalonHP, grade));
    fnPetSkillText(grade, label(where.skill));
    fnPetAbilityText(grade, label(where.ability));
}

void VAZPetClassUp::fnPetClassUpShow(bool show, CZQPet* pet, engine::Ref* target, engine::SEL_CallFunc callback)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show || !pet) {
        setVisible(false);
        return;
    }
    // The pet and the target are kept as plain pointers without a retain, so the opener has to
    // keep both alive while the popup can still use them.
    m_pet = pet;
    m_target = target;
    m_callback = callback;
    PetData* now = pet->getPetData();
    if (now)
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
            picture->setWndImage(now->getPetImage_FileName().c_str(), static_cast<unsigned>(now->getFrameNumber()),
                                 true);
    setVisible(true);
    if (!now)
        return;

    const PetInfo* info = pet->getPetInfo();
    // A pet without its info counts as too low. Reaching the value exactly is enough: with 20
    // required, level 19 greys the offer and level 20 does not.
    const bool tooLow = !info || info->getLevel() < static_cast<int64_t>(now->getBasicLoyal());
    if (CZQBaseSpriteWnd* button = WndAtIndex(kClassUp))
        button->ChangeFrame(tooLow ? 1 : 0);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kCostIcon))
        icon->setGray(tooLow, true);

    const int kind = now->getKind();
    const int gNow = gradeOf(now);
    const int baseHP = now->getHP();
    const Column current{kNowRating, kNowLevel, kNowStat, kNowHP, kNowSkill, kNowAbility};
    const Column next{kNextRating, kNextLevel, kNextStat, kNextHP, kNextSkill, kNextAbility};
    const Column top{kTopRating, kTopLevel, kTopStat, kTopHP, kTopSkill, kTopAbility};
    fillColumn(current, now, gNow, baseHP);
    // A line's kinds run up to a multiple of 12. Kind 24 is itself a top; kind 30 has 31 as its
    // next class and 30 + (12 - 6) = 36 as its top; for kind 35 both are 36.
    if (kind % kLineLength == 0) {
        // The top of its line: the next and top columns repeat the current one.
        fillColumn(next, now, gNow, baseHP);
        fillColumn(top, now, gNow, baseHP);
    } else {
        if (PetData* n = recordOf(kind + 1)) {
            const int gNext = gradeOf(n);
            // Passing the current record's base stamina keeps this label equal to the current one
            // plus the difference written to kPlusHP below.
            fillColumn(next, n, gNext, baseHP);
            auto plus = [this](int index, int delta) {
                if (CZQLabelTTFWnd* l = label(index))
                    l->setString(formatChecked("(+%d)", kTextBuffer, "class-up plus", delta).value_or("").c_str());
            };
            plus(kPlusLevel, static_cast<int>(n->getBasicLoyal()) - static_cast<int>(now->getBasicLoyal()));
            plus(kPlusStat, salon(kSalonStat, gNext) - salon(kSalonStat, gNow));
            plus(kPlusHP, salon(kSalonHP, gNext) - salon(kSalonHP, gNow));
        }
        if (PetData* t = recordOf(kind + (kLineLength - kind % kLineLength))) {
            // The top class shows its own rating and level value with the top grade's growth.
            if (CZQLabelTTFWnd* l = label(kTopRating))
                l->setString(fnPetRatingText(t, gradeOf(t)).c_str());
            if (CZQLabelTTFWnd* l = label(kTopLevel))
                l->setString(levelText(static_cast<int>(t->getBasicLoyal())).c_str());
            if (CZQLabelTTFWnd* l = label(kTopStat))
                l->setInt(salon(kSalonStat, kTopGrade));
            if (CZQLabelTTFWnd* l = label(kTopHP))
                l->setInt(baseHP + salon(kSalonHP, kTopGrade));
            fnPetSkillText(kTopGrade, label(kTopSkill));
            fnPetAbilityText(kTopGrade, label(kTopAbility));
        }
    }
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kCostIcon)) {
        // Cost kinds and icon frames run in opposite order: kind 1 takes frame 2 and kind 2 takes
        // frame 1. Another kind leaves the frame as it was.
        if (now->getUpgradeCostKind() == 1)
            icon->ChangeFrame(2);
        else if (now->getUpgradeCostKind() == 2)
            icon->ChangeFrame(1);
    }
    if (CZQLabelTTFWnd* l = label(kCost))
        l->setInt(static_cast<int>(now->getUpgradeCost()));
}

int VAZPetClassUp::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClassUp:
        // On the next frame, as an action of the popup.
        if (m_target && m_callback)
            runAction(engine::CallFunc::create(m_target, m_callback));
        setVisible(false);
        break;
    case kClose: setVisible(false); break;
    default: break;
    }
    return 1;
}
