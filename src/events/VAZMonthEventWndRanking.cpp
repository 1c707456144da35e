// The type-1 window's ranking answer and its mileage shop tab.
#include "events/VAZMonthEventWnd.h"

#include <algorithm>
#include <vector>

#include "cafe/CafeRequest.h"
#include "data/XmlAttr.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/MonthEventRows.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// Ranks 1 to 3 take medal frames 0 to 2; a rank outside that range hides the medal.
constexpr int kMedals = 3;
// My rank's label shrinks its font for long numbers up to this width.
constexpr int kRankLabelWidth = 100;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

} // namespace

// --- ranking/get_rank_for_monthly_event (the manager passes each answer) --------------------------

const MonthRankRecord* VAZMonthEventWnd::rankAt(int index) const
{
    // The pointer leads into m_ranks, which the next answer clears and refills, so a caller must
    // not keep it across answers. An index outside the list gives null.
    return index >= 0 && index < static_cast<int>(m_ranks.size()) ? &m_ranks[static_cast<std::size_t>(index)] : nullptr;
}

// Clears ranks before it looks for the list, so an answer without a RANKS element returns false
// with no entries, while myRank and myScore keep their earlier values.
bool monthReadRanking(const std::string& answer, std::vector<MonthRankRecord>& ranks, int& myRank, int& myScore)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    ranks.clear();
    AnswerDocument::Node* list = root ? root->first_node("RANKS") : nullptr;
    if (!list)
        return false;
    myRank = attributeAs<int>(list, "MR");
    myScore = attributeAs<int>(list, "MS");
    // Without a score the player is not ranked, whatever the answer's rank says.
    if (myScore == 0)
        myRank = 0;
    for (auto* r = list->first_node("RANK"); r; r = r->next_sibling("RANK")) {
        MonthRankRecord record;
        record.cafeId = attributeAs<int>(r, "ID");
        record.level = attributeAs<int>(r, "CL");
        // A missing name becomes an empty string first, because building a std::string from a null
        // pointer is undefined.
        const char* name = first_attributeChar(r, "NM");
        record.name = CurlApi::base64_decode(std::string(name ? name : ""));
        record.rank = attributeAs<int>(r, "NO");
        record.score = attributeAs<int>(r, "SC");
        ranks.push_back(std::move(record));
    }
    return true;
}

// Walks the visible reward rows in index order and lets the first one whose fnFocus accepts the
// rank keep the focus; the rows after it are cleared without being asked.
void monthFocusRankRewards(CZQScrollWnd_Optimization* list, int rank)
{
    if (!list)
        return;
    std::vector<VAZMonthlyEventRankRewardScrollItem*> rows;
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<VAZMonthlyEventRankRewardScrollItem*>(slot); row && row->isVisible())
            rows.push_back(row);
    // The order of the slots is not relied on: the first match counts, so the rows must stand by
    // their own index.
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->getCurrentIndex() < b->getCurrentIndex(); });
    bool taken = false;
    for (auto* row : rows) {
        if (taken)
            row->clearFocus();
        else
            taken = row->fnFocus(rank);
    }
}

void VAZMonthEventWnd::fnGetMonthlyEventRank_XML(int type, const std::string& answer)
{
    // The result is not tested: after an unreadable answer the code goes on with an empty list and
    // the previous rank and score.
    monthReadRanking(answer, m_ranks, m_myRank, m_myScore);
    const UserData* me = cafereq::playerRecord();
    const int myCafe = me ? me->getCafeId() : 0;
    int mine = -1;
    for (std::size_t i = 0; i < m_ranks.size(); ++i)
        if (m_ranks[i].cafeId == myCafe)
            mine = static_cast<int>(i);
    if (m_firstRankRequest) {
        // The tab asks twice: first for the player's rank, then for the list around it.
        m_firstRankRequest = false;
        // The flag is cleared before the second request, so the answer to that one goes on to fill
        // the list instead of asking again.
        if (type == 1 && mine >= 0)
            m_myRank = m_ranks[static_cast<std::size_t>(mine)].rank;
        admin()->fnGetRankForMonthlyEvent(1, m_myRank);
        return;
    }
    if (m_rankList) {
        m_rankList->setVisible(true);
        m_rankList->settotalItemCount(static_cast<unsigned>(m_ranks.size()));
        m_rankList->updateScrollWnd(true, 0);
        if (type == 1 && mine >= 0) {
            m_myRank = m_ranks[static_cast<std::size_t>(mine)].rank;
            // The move takes the position in the answer, not the rank: a player ranked 57 who
            // stands sixth in the list is found at position 5.
            m_rankList->MoveToPage(mine, false, nullptr, nullptr, true);
        }
    }
    if (CZQLabelTTFWnd* l = label(kMyRank)) {
        l->fnResizeFontSize(m_myRank, kRankLabelWidth);
        l->setString(std::to_string(m_myRank).c_str());
    }
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kMyMedal)) {
        medal->setVisible(m_myRank >= 1 && m_myRank <= kMedals);
        // Tests the visibility just set, because rank 0 minus 1 would wrap to a huge unsigned
        // frame number.
        if (medal->isVisible())
            medal->ChangeFrame(static_cast<unsigned>(m_myRank - 1));
    }
    setLabel(kMyLevel, std::to_string(me ? me->getLevel() : 0));
    if (me)
        setLabel(kMyName, me->getName());
    setLabel(kMyScore, std::to_string(m_myScore));
    monthFocusRankRewards(m_rankRewardList, m_myRank);
}

// --- mileage shop --------------------------------------------------------------------------------

void VAZMonthEventWnd::fnMileageShopTapChoise(int index)
{
    // Remembered even when the tab list does not exist yet.
    m_mileageTab = index;
    if (!m_mileageTabs)
        return;
    int position = 0;
    // Position counts visible tabs alone, so hidden slots do not shift it. fnChoise receives true
    // for the tabs that are not chosen: with index 1, three tabs get true, false, true.
    for (CZQBaseSpriteWnd* slot : m_mileageTabs->getSlots())
        if (auto* tab = dynamic_cast<VAZMonthEventMileageShopTap*>(slot); tab && tab->isVisible())
            tab->fnChoise(position++ != index);
}

void VAZMonthEventWnd::fnMileageShopScrollReset()
{
    if (!m_mileageItems)
        return;
    // The count comes from the manager's current goods, so those must be settled before this call.
    m_mileageItems->settotalItemCount(static_cast<unsigned>(admin()->currentMileageItems().size()));
    m_mileageItems->updateScrollWnd(true, 0);
}

void VAZMonthEventWnd::fnResetMileagePoint()
{
    const UserData* me = cafereq::playerRecord();
    setLabel(kMileage, std::to_string(me ? me->getEventMileage() : 0));
}
