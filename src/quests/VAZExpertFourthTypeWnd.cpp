/*
 * Fills one item row of the expert window and claims the item when a claimable row is touched.
 * setItemWnd looks the item up among the children of the window's selected group and passes it to
 * fnSetting, so a group must be selected before rows are bound. fnSetting asks VAZExpertWnd for
 * the rating, name, icon and reward, and leaves m_entry and m_claimable behind for EventPro. The
 * row only borrows the item.
 */
#include "quests/VAZExpertFourthTypeWnd.h"

#include <cstdio>

#include "data/CZQLocalizaion.h"
#include "data/CZQBaseSprite.h"
#include "quests/VAZExpertWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"

namespace {

constexpr int kTextNoReward = 158;
constexpr int kTextTopHint = 235;

CZQLabelTTFWnd* labelAt(CZQBaseSpriteWnd* parent, int index)
{
    return dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index));
}

// Falls back to the shared window when the topmost parent is null or of another type. That can be
// null as well, so callers test the result.
VAZExpertWnd* windowOf(CZQBaseSpriteWnd* w)
{
    if (auto* top = dynamic_cast<VAZExpertWnd*>(w->getMostParentWnd()))
        return top;
    return VAZExpertWnd::shared();
}

// The hint text of an item below the top rating; 0 leaves the hint as it was.
int hintOf(const MeisterInfo& item, int rating)
{
    switch (item.firstType) {
    case VAZExpertWnd::kMachine: return rating < 3 ? 505 : 681;
    case VAZExpertWnd::kOutside: return 509;
    case VAZExpertWnd::kNpc:
        if (item.thirdType == 1)
            return 510;
        if (item.thirdType == 2)
            return rating < 3 ? 786 : 682;
        return 0;
    // Pets of thirdType 1 to 3 map to texts 511 to 513, so thirdType 2 gives 512.
    case VAZExpertWnd::kPet: return item.thirdType >= 1 && item.thirdType <= 3 ? 510 + item.thirdType : 0;
    default: return 0;
    }
}

} // namespace

CZQBaseSpriteWnd* VAZExpertFourthTypeWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
}

void VAZExpertFourthTypeWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    VAZExpertWnd* w = windowOf(this);
    const MeisterInfo* group = w ? w->getSelectedGroup() : nullptr;
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->children.size()) {
        // An index outside the children unbinds the row, so a touch on it can't claim the item it
        // showed before.
        m_entry = nullptr;
        m_claimable = false;
        return;
    }
    fnSetting(group->children[static_cast<std::size_t>(index)]);
}

void VAZExpertFourthTypeWnd::fnSetting(MeisterInfo* item)
{
    VAZExpertWnd* w = windowOf(this);
    m_entry = item;
    m_claimable = false;
    if (!w || !item)
        return;
    const int r = w->fnRatingNumber(item);
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    CZQLabelTTFWnd* name = labelAt(this, kName);
    switch (item->firstType) {
    case VAZExpertWnd::kNpc: w->fnNPCSetting(item, icon, name); break;
    case VAZExpertWnd::kPet: w->fnPetSetting(item, icon, name); break;
    default: w->fnObjSetting(item, icon, name); break;
    }
    const std::string rating = w->fnRatingText(item, 0);
    if (CZQLabelTTFWnd* l = labelAt(this, kRating))
        l->setString(rating.c_str());
    if (CZQLabelTTFWnd* l = labelAt(this, kRatingLit)) {
        l->setString(rating.c_str());
        VAZExpertWnd::fnExpertTextColor(l, r);
    }
    CZQLabelTTFWnd* reward = labelAt(this, kReward);
    // Only a text label is passed, with no icon or count control. On false the label gets the
    // no-reward text and is made visible in case it was hidden.
    if (!w->fnRewardSetting(item, nullptr, nullptr, reward, 0, false) && reward) {
        reward->setString(text(kTextNoReward).c_str());
        reward->setVisible(true);
    }
    const unsigned count = item->progress ? item->progress->count : 0;
    // The current rating is the index of the hurdle to pass: at rating 1 with hurdle[1] = 20, a
    // count of 20 reads "20 / 20" and is claimable. At the top rating index 3 is used instead.
    const unsigned need = item->hurdle[static_cast<std::size_t>(r < kMeisterTopRating ? r : 3)];
    char line[48];
    std::snprintf(line, sizeof line, "%u / %u", count, need);
    if (CZQLabelTTFWnd* l = labelAt(this, kProgress))
        l->setString(line);
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar)))
        bar->setProgress(static_cast<float>(count), static_cast<float>(need));
    // The rating test is needed because at the top rating the count may well reach hurdle[3], yet
    // no rating is left to claim.
    m_claimable = r < kMeisterTopRating && count >= need;
    if (CZQBaseSpriteWnd* marker = WndAtIndex(kClaim)) {
        marker->setVisible(m_claimable);
        if (CZQBaseSprite* sprite = marker->getWndSprite()) {
            if (m_claimable)
                sprite->StartAnimation();
            else
                sprite->StopAnimation();
        }
    }
    const int hint = r >= kMeisterTopRating ? kTextTopHint : hintOf(*item, r);
    if (CZQLabelTTFWnd* l = labelAt(this, kHint); l && hint != 0)
        l->setString(text(hint).c_str());
}

int VAZExpertFourthTypeWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && m_claimable && m_entry)
        if (VAZExpertWnd* w = windowOf(this))
            w->fnRewardCafeExpert(m_entry);
    return 1;
}
