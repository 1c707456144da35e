#pragma once
// The grade-up popup: the result of a salon grade upgrade, the grade names, level caps, stat caps
// and maximum HP before and after, and the perks the new grade unlocked. Any release hides it.
#include "ui/CZQBaseSpriteWnd.h"

class PetData;

class CSNGGradeUpWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_gradeup.UI".
    enum Ctrl {
        kBeforeLv = 8,       // label: level cap before, "%dLv"
        kNowLv = 9,          // label: level cap after
        kBeforeStat = 10,    // label: stat cap before
        kNowStat = 11,       // label: stat cap after
        kBeforeGrade = 13,   // label: grade name before
        kNowGrade = 15,      // label: grade name after
        kBeforeHP = 19,      // label: maximum HP before
        kNowHP = 20,         // label: maximum HP after
        kTierFirst = 24,     // images 24 to 26: grade tier perks 1 to 3
        kTierLightFirst = 30,  // images 30 to 32: highlight of a newly unlocked tier perk
        kTierGroup = 33,     // any: group of the tier perks
        kBonusFirst = 124,   // any 124 to 127: bonus perks 1 to 4
        kBonusLabelFirst = 128,  // labels 128 to 131: text 3272 with 1 to 4
        kBonusLightFirst = 132,  // any 132 to 135: highlight of a newly unlocked bonus perk
        kBonusGroup = 136,   // any: group of the bonus perks
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_gradeup.UI";
    static constexpr int kIndex = 204;
    static constexpr int kShowActionTag = 145;
    static constexpr int kTextTier = 3272;

    // The popup shows for a before grade up to 10, an after grade up to 11 and two different
    // grades.
    static bool shows(int beforeGrade, int nowGrade);

    CSNGGradeUpWnd();
    ~CSNGGradeUpWnd() override;
    static CSNGGradeUpWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;

    void setshow_PopUpGrade(bool show, float delay, int beforeGrade, int nowGrade, int subSpecies, PetData* data);
    void setting_GradeText();

    int getBeforeGrade() const { return m_beforeGrade; }
    int getNowGrade() const { return m_nowGrade; }

    std::string_view kindName() const override { return "CSNGGradeUpWnd"; }

private:
    int m_beforeGrade = 0;
    int m_nowGrade = 0;
    int m_gradeSubSpecies = 0;  // kept, not used here
    PetData* m_gradeData = nullptr;
};
