/*
 * Shows the groups of the chosen sub-tab as a strip of icons and the selected group as a header
 * that can be claimed by touch. fnSetting rebuilds the strip from the window's group list, then
 * has fnImgSetting fill the header, so the list and the selected index must be set before it is
 * called. A touch on a strip icon changes the selection in VAZExpertWnd and calls fnImgSetting
 * alone, without rebuilding the strip. fnImgSetting leaves m_group and m_claimable for the panel's
 * EventPro.
 */
#include "quests/VAZExpertThirdTypeWnd.h"

#include <cstdio>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "quests/VAZExpertWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

constexpr int kTextLocked = 720;
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr float kQuestionScale = 0.75f;
constexpr const char* kNpcStrip = "petmatching_npc.spr";

CZQLabelTTFWnd* labelAt(CZQBaseSpriteWnd* parent, int index)
{
    return dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index));
}

void putLabel(CZQBaseSpriteWnd* parent, int index, const std::string& value)
{
    if (CZQLabelTTFWnd* l = labelAt(parent, index))
        l->setString(value.c_str());
}

// Two 32-bit values take at most 10 digits each, so with " / " and the terminator at most 24 of
// the 48 bytes are used.
std::string progressText(unsigned have, unsigned need)
{
    char line[48];
    std::snprintf(line, sizeof line, "%u / %u", have, need);
    return line;
}

VAZExpertWnd* windowOf(CZQBaseSpriteWnd* w)
{
    if (auto* top = dynamic_cast<VAZExpertWnd*>(w->getMostParentWnd()))
        return top;
    return VAZExpertWnd::shared();
}

// The group's icon as the strip shows it; the header uses the lettered NPC icons instead.
void setGroupIcon(CZQBaseSpriteWnd* icon, const MeisterInfo& group, bool header)
{
    if (!icon)
        return;
    const int s = group.secondType;
    bool locked = false;
    switch (group.firstType) {
    case VAZExpertWnd::kNpc:
        if (header) {
            char file[32];
            // The letter is counted from secondType 1: 3 gives "icon_npc_c.spr" here and frame 2
            // of the strip image below, while 0 or less falls back to the first.
            std::snprintf(file, sizeof file, "icon_npc_%c.spr", static_cast<char>('a' + (s > 0 ? s - 1 : 0)));
            icon->setWndImage(file, 0, true);
        } else {
            icon->setWndImage(kNpcStrip, static_cast<unsigned>(s > 0 ? s - 1 : 0), true);
        }
        locked = VAZExpertWnd::isNpcLocked(s);
        break;
    case VAZExpertWnd::kPet: {
        if (header) {
            const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
            const PetData* kind = pets ? pets->getPetData_SubSpecies(s) : nullptr;
            if (kind)
                icon->setWndImage(kind->getPetImage_FileName().c_str(), static_cast<unsigned>(kind->getFrameNumber()), true);
        } else {
            char file[32];
            // Padded to four digits, so secondType 7 gives "petface0007.spr".
            std::snprintf(file, sizeof file, "petface%04d.spr", s);
            icon->setWndImage(file, 0, true);
        }
        break;
    }
    default:
        icon->setWndImage(VAZExpertWnd::groupIconFile(s).c_str(), 0, true);
        locked = VAZExpertWnd::isObjectMissing(&group);
        break;
    }
    // Applied on each call, locked or not, because the same control is reused for one group after
    // another and must follow the present one's lock state.
    icon->fnBlindImg(locked ? kQuestionMark : "", -1, kQuestionScale);
}

void showClaim(CZQBaseSpriteWnd* marker, bool on)
{
    if (!marker)
        return;
    marker->setVisible(on);
    if (CZQBaseSprite* sprite = marker->getWndSprite()) {
        if (on)
            sprite->StartAnimation();
        else
            sprite->StopAnimation();
    }
}

} // namespace

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZExpertThirdTypeWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kStripIcon ? static_cast<CZQBaseSpriteWnd*>(new VAZExpertThirdTypeScrillItemWnd())
                                                    : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // Kept so that fnSetting can refill the strip. It stays null if the layout has no such
        // list or the cast fails, and fnSetting then fills the header only.
        if (index == kStrip)
            m_strip = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
}

VAZExpertWnd* VAZExpertThirdTypeWnd::window() const
{
    return windowOf(const_cast<VAZExpertThirdTypeWnd*>(this));
}

// --- header ----------------------------------------------------------------------------------

void VAZExpertThirdTypeWnd::fnSetting()
{
    VAZExpertWnd* w = window();
    if (!w)
        return;
    const auto& groups = w->getGroups();
    if (m_strip) {
        // Old rows are dropped before the new count is set, since they are bound to indices of the
        // previous group list.
        if (m_strip->gettotalItemCount() > 0)
            m_strip->deleteAll();
        m_strip->settotalItemCount(static_cast<unsigned>(groups.size()));
        m_strip->updateScrollWnd(true, 0);
    }
    const int selected = w->getSelectedIndex();
    if (selected >= 0 && static_cast<std::size_t>(selected) < groups.size())
        fnImgSetting(groups[static_cast<std::size_t>(selected)]);
}

void VAZExpertThirdTypeWnd::fnImgSetting(MeisterInfo* group)
{
    VAZExpertWnd* w = window();
    if (!w || !group || !group->isGroup())
        return;
    // Recorded after the checks, so a null or an item entry leaves the header and its claim target
    // as they were.
    m_group = group;
    const int r = w->fnRatingNumber(group);
    setGroupIcon(WndAtIndex(kIcon), *group, true);
    // Has to match the lock rule in setGroupIcon, or the icon and the name would disagree. A
    // locked group shows text 720 in place of its name and rating.
    const bool locked = group->firstType == VAZExpertWnd::kNpc   ? VAZExpertWnd::isNpcLocked(group->secondType)
                        : group->firstType == VAZExpertWnd::kPet ? false
                                                                 : VAZExpertWnd::isObjectMissing(group);
    putLabel(this, kName, locked ? text(kTextLocked) : w->subjectName(group) + " " + w->fnRatingText(group, 0));
    const std::string next = w->fnRatingText(group, 1);
    putLabel(this, kNextName, next);
    putLabel(this, kNextNameLit, next);
    auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar));
    const unsigned count = group->progress ? group->progress->count : 0;
    // At the top rating there is no next hurdle, so hurdle[3] is used for both figures and fills
    // the bar whatever the real count is: a hurdle[3] of 100 reads "100 / 100". The return also
    // keeps a top rating from being used as a hurdle index below.
    if (r >= kMeisterTopRating) {
        const unsigned top = group->hurdle[3];
        putLabel(this, kProgress, progressText(top, top));
        if (bar)
            bar->setProgress(static_cast<float>(top), static_cast<float>(top));
        showClaim(WndAtIndex(kClaim), false);
        m_claimable = false;
        for (int index : {kReward, kRewardCount, kRewardText})
            if (CZQBaseSpriteWnd* c = WndAtIndex(index))
                c->setVisible(false);
        return;
    }
    VAZExpertWnd::fnExpertTextColor(labelAt(this, kName), r);
    VAZExpertWnd::fnExpertTextColor(labelAt(this, kNextNameLit), r + 1);
    // Below the top, the rating is the index of the hurdle to pass. At rating 2 with hurdle[2] =
    // 30, a count of 12 reads "12 / 30" and can't be claimed, while 30 can.
    const unsigned need = group->hurdle[static_cast<std::size_t>(r)];
    putLabel(this, kProgress, progressText(count, need));
    m_claimable = count >= need;
    showClaim(WndAtIndex(kClaim), m_claimable);
    if (bar)
        bar->setProgress(static_cast<float>(count), static_cast<float>(need));
    w->fnRewardSetting(group, WndAtIndex(kReward), labelAt(this, kRewardCount), labelAt(this, kRewardText), 0, false);
}

int VAZExpertThirdTypeWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && m_claimable && m_group)
        if (VAZExpertWnd* w = window())
            w->fnRewardCafeExpert(m_group);
    return 1;
}

// --- strip icon ------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZExpertThirdTypeScrillItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void VAZExpertThirdTypeScrillItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    m_groupIndex = index;
    VAZExpertWnd* w = windowOf(this);
    if (!w || index < 0 || static_cast<std::size_t>(index) >= w->getGroups().size())
        return;
    const MeisterInfo* group = w->getGroups()[static_cast<std::size_t>(index)];
    if (group->isGroup())
        setGroupIcon(WndAtIndex(kImage), *group, false);
}

int VAZExpertThirdTypeScrillItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    VAZExpertWnd* w = windowOf(this);
    // A touch on the icon already selected is ignored, so its item list isn't refilled.
    if (!w || m_groupIndex == w->getSelectedIndex())
        return 1;
    // The selection must move first, because the panel is then filled from getSelectedGroup.
    w->fnThirdTypeChoise(m_groupIndex);
    if (VAZExpertThirdTypeWnd* panel = w->getPanel())
        panel->fnImgSetting(w->getSelectedGroup());
    return 1;
}
