/*
 * Shows the result of a grade upgrade after a delay and hides it on release. setshow_PopUpGrade
 * stores the grades and the pet data, fills the controls and queues a tagged action that fills
 * them again and makes the window visible; a later call stops that action first. setting_GradeText
 * derives the display from the stored new grade, the pet data and the salon grade table, so the
 * members must be set before it runs.
 */
#include "petcare/CSNGGradeUpWnd.h"

#include <algorithm>
#include <string>

#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "petcare/PetcareApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr std::size_t kTextCapacity = 64;
// Grades up to 10 before and 11 after have a popup; grade 12 has no next perks to show.
constexpr int kLastBeforeGrade = 10;
constexpr int kLastNowGrade = 11;

// normal marks the perks drawn in colour, light the ones highlighted. Tier row 7 has normal true,
// true, false and light false, true, false: two perks in colour, the second highlighted. Tier rows
// leave the fourth entry false, and their loop reads three.
struct PerkRow {
    int grade;
    bool normal[4];
    bool light[4];
};
// The tier perks (24 to 26, highlights 30 to 32) a new grade unlocks.
constexpr PerkRow kTierRows[] = {
    {1, {true, false, false}, {true, false, false}},  {2, {true, false, false}, {}},
    {3, {true, false, false}, {}},                    {4, {true, false, false}, {}},
    {5, {true, false, false}, {}},                    {7, {true, true, false}, {false, true, false}},
    {10, {true, true, true}, {false, false, true}},
};
// The bonus perks (124 to 127, highlights 132 to 135).
constexpr PerkRow kBonusRows[] = {
    {6, {true, false, false, false}, {true, false, false, false}},
    {8, {true, true, false, false}, {false, true, false, false}},
    {9, {true, true, true, false}, {false, false, true, false}},
    {11, {true, true, true, true}, {false, false, false, true}},
};

// Null means the grade has no row in that table, and the caller hides the group. No grade stands
// in both tables, so at most one group stays shown.
const PerkRow* rowOf(const PerkRow* first, const PerkRow* last, int grade)
{
    const PerkRow* row = std::find_if(first, last, [&](const PerkRow& r) { return r.grade == grade; });
    return row == last ? nullptr : row;
}

std::string rating(PetData* data, int index)
{
    // The first lookup counts from 1, the fallback from 0: index 4 falls back to
    // getRareText_Normal(3).
    std::string name = petcareApi().VAZPetClassUp.fnPetRatingText(data, index);
    return name.empty() ? PetData::getRareText_Normal(index - 1) : name;
}

} // namespace

bool CSNGGradeUpWnd::shows(int beforeGrade, int nowGrade)
{
    return beforeGrade <= kLastBeforeGrade && nowGrade <= kLastNowGrade && beforeGrade != nowGrade;
}

CSNGGradeUpWnd::CSNGGradeUpWnd() = default;
CSNGGradeUpWnd::~CSNGGradeUpWnd() = default;

CSNGGradeUpWnd* CSNGGradeUpWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGGradeUpWnd>(WndSlot::GradeUpWnd) : nullptr;
}

bool CSNGGradeUpWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    const std::string tier = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kTextTier);
    for (int i = 0; i < 4; ++i)
        setLabel(kBonusLabelFirst + i, formatChecked(tier, kTextCapacity, "grade up", i + 1).value_or(""));
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGGradeUpWnd::setshow_PopUpGrade(bool show, float delay, int beforeGrade, int nowGrade, int subSpecies,
                                        PetData* data)
{
    // Showing and hiding once loads the layout, so the controls exist before setting_GradeText
    // fills them.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Stops a show still waiting out its delay; otherwise it would reopen the popup after a hide
    // or run beside the new one.
    stopActionByTag(kShowActionTag);
    if (!show || !shows(beforeGrade, nowGrade)) {
        setVisible(false);
        return;
    }
    m_beforeGrade = beforeGrade;
    m_nowGrade = nowGrade;
    m_gradeSubSpecies = subSpecies;
    m_gradeData = data;
    setting_GradeText();
    // The second fill picks up values that changed in the pet data during the delay. The window
    // keeps a plain pointer, so the data must outlive the delay.
    engine::Action* sequence = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { setting_GradeText(); }),
         engine::CallFunc::create([this] { setVisible(true); }));
    sequence->setTag(kShowActionTag);
    runAction(sequence);
}

void CSNGGradeUpWnd::setting_GradeText()
{
    const int n = m_nowGrade;
    // Both cap columns come from the new grade alone: n = 7 compares grades 6 and 7, whatever
    // m_beforeGrade holds.
    const int before = std::max(n - 1, 0);
    const int after = std::max(n, 0);
    setShown(kTierGroup, true);
    setShown(kBonusGroup, true);
    if (const PerkRow* row = rowOf(std::begin(kTierRows), std::end(kTierRows), n)) {
        for (int i = 0; i < 3; ++i) {
            if (CZQBaseSpriteWnd* image = WndAtIndex(kTierFirst + i))
                image->setGray(!row->normal[i], false);
            setShown(kTierLightFirst + i, row->light[i]);
        }
    } else {
        setShown(kTierGroup, false);
    }
    if (const PerkRow* row = rowOf(std::begin(kBonusRows), std::end(kBonusRows), n)) {
        for (int i = 0; i < 4; ++i) {
            if (CZQBaseSpriteWnd* image = WndAtIndex(kBonusFirst + i))
                image->setGray(!row->normal[i], false);
            setShown(kBonusLightFirst + i, row->light[i]);
        }
    } else {
        setShown(kBonusGroup, false);
    }
    if (!m_gradeData)
        return;
    // getRare() counts as the grade already reached, and name indices run one above the grades:
    // for 7, index 7 names grade 6 and index 8 names grade 7.
    const int grade = m_gradeData->getRare();
    setLabel(kBeforeGrade, rating(m_gradeData, grade));
    setLabel(kNowGrade, rating(m_gradeData, grade + 1));
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    // Type 0 is the HP growth, 1 the level cap, 2 the stat cap. Rows also run one above the grade,
    // so grade 6 reads row 7; without the table the result is 0.
    auto cap = [&](int type, int row) { return table ? table->getPetSalonData_Grade(type, row + 1) : 0; };
    setLabel(kBeforeLv, std::to_string(cap(1, before)) + "Lv");
    setLabel(kNowLv, std::to_string(cap(1, after)) + "Lv");
    setLabel(kBeforeStat, std::to_string(cap(2, before)));
    setLabel(kNowStat, std::to_string(cap(2, after)));
    setLabel(kBeforeHP, std::to_string(m_gradeData->getHP() + cap(0, before)));
    setLabel(kNowHP, std::to_string(m_gradeData->getHP() + cap(0, after)));
}

int CSNGGradeUpWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && isVisible())
        setshow_PopUpGrade(false, 0, 0, 0, 0, nullptr);
    return 1;
}
