// The ranking rows and the rank reward rows of the monthly windows' ranking tabs.
#include "events/MonthEventRows.h"

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"
#include "app/AppApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// Fills two kinds of list rows: a cafe's place in the ranking, and the rewards for a band of
// ranks. A ranking row gets its data through the virtual record and keeps the cafe id, which a
// second touch uses to close the window and visit that cafe. The type-2 row overrides record and
// closeWindow to work with its own window and inherits the rest. A reward row keeps its band
// index, with which fnFocus looks the band up again to decide on the highlight.
constexpr std::size_t kTextCapacity = 256;
// The first three ranks wear a medal, frames 0 to 2.
constexpr int kMedals = 3;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

} // namespace

// --- ranking row ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventRankItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventRankItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    const MonthRankRecord* r = record(index);
    if (!r) {
        // Id 0 makes EventPro ignore touches, so an empty row cannot lead to the cafe it showed
        // before.
        m_cafeId = 0;
        setVisible(false);
        return;
    }
    m_cafeId = r->cafeId;
    const UserData* me = cafereq::playerRecord();
    // Frame 1 sets off the player's own row; without a player record every row gets frame 0.
    ChangeFrame(me && me->getCafeId() == r->cafeId ? 1 : 0);
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kMedal)) {
        // Rank 2 shows frame 1. The lower bound also keeps rank 0 from becoming a huge unsigned
        // frame number below.
        medal->setVisible(r->rank >= 1 && r->rank <= kMedals);
        if (medal->isVisible())
            medal->ChangeFrame(static_cast<unsigned>(r->rank - 1));
    }
    setLabel(kName, r->name);
    setLabel(kScore, std::to_string(r->score));
    // The font is fitted to the number before the text is set. The base class returns width 0,
    // which leaves the font alone.
    if (CZQLabelTTFWnd* l = label(kRank); l && rankWidth() > 0)
        l->fnResizeFontSize(r->rank, rankWidth());
    setLabel(kRank, std::to_string(r->rank));
    setLabel(kLevel, std::to_string(r->level));
    // A row given a new index must ask for two touches again, so a bubble left open is closed.
    setShown(kVisit, false);
}

int VAZMonthEventRankItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || m_cafeId == 0)
        return 1;
    CZQBaseSpriteWnd* bubble = WndAtIndex(kVisit);
    if (!bubble)
        return 1;
    if (!bubble->isVisible()) {
        bubble->setVisible(true);
        return 1;
    }
    bubble->setVisible(false);
    // The id is read after this call, so an override must hide the window without destroying the
    // row.
    closeWindow();
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    // Without a user or friend manager the window still closes, but no visit follows.
    if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
        friends->move_FriendCafe(m_cafeId, true);
    return 1;
}

const MonthRankRecord* VAZMonthEventRankItem::record(int index) const
{
    const VAZMonthEventWnd* w = VAZMonthEventWnd::shared();
    return w ? w->rankAt(index) : nullptr;
}

void VAZMonthEventRankItem::closeWindow()
{
    if (VAZMonthEventWnd* w = VAZMonthEventWnd::shared())
        w->setShow_MonthlyEvent(false, kTapMissions);
}

const MonthRankRecord* VAZMonthEventType2RankItem::record(int index) const
{
    const VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared();
    return w ? w->rankAt(index) : nullptr;
}

void VAZMonthEventType2RankItem::closeWindow()
{
    if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared())
        w->setShow_MonthlyEventType2(false, kTapMissions);
}

// --- rank reward row -----------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthlyEventRankRewardScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthlyEventRankRewardScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    m_band = index;
    // Filling drops the highlight too, so fnFocus has to run again after a row gets a new index.
    for (int id : {kHighlightA, kHighlightB, kOthersA, kOthersB})
        setShown(id, false);
    // Hide all reward controls first; a band with fewer than three cells, or none at all, shows
    // only what is filled below.
    for (int s = 0; s < kRewards; ++s)
        for (int id : {kIcon[s], kAmountA[s], kAmountB[s]})
            setShown(id, false);
    const tagRANKREWARDDATA* band = admin()->fnGetRankRewardData(index);
    // An index without a band is the row for everyone else: it shows its own two labels and no
    // range or rewards.
    if (!band) {
        setShown(kOthersA, true);
        setShown(kOthersB, true);
        return;
    }
    const std::string head = text(kTextRank);
    // A band of a single rank prints one number, as in 1; a band from 4 to 10 prints "4  ~  10".
    // Both stand on the line below the heading.
    const std::optional<std::string> range =
        band->highRank == band->lowRank
            ? formatChecked("%s\n%d", kTextCapacity, "rank range", head.c_str(), band->highRank)
            : formatChecked("%s\n%d  ~  %d", kTextCapacity, "rank range", head.c_str(), band->highRank, band->lowRank);
    setLabel(kRangeA, range.value_or(""));
    setLabel(kRangeB, range.value_or(""));
    ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    // Cells beyond the third are ignored, since the row has controls for three.
    for (int s = 0; s < kRewards && s < static_cast<int>(band->cells.size()); ++s) {
        const tagPACKAGECELL& c = band->cells[static_cast<std::size_t>(s)];
        if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon[s]))) {
            icon->setVisible(true);
            if (buff)
                buff->setWndImgGtype(icon, c.kind, c.value, c.subtype, c.frame, c.kind == 0, 0);
        }
        const std::string amount = formatChecked("x %d", kTextCapacity, "rank reward", static_cast<int>(c.count)).value_or("");
        setShown(kAmountA[s], true);
        setShown(kAmountB[s], true);
        setLabel(kAmountA[s], amount);
        setLabel(kAmountB[s], amount);
    }
}

bool VAZMonthlyEventRankRewardScrollItem::fnFocus(int rank)
{
    const tagRANKREWARDDATA* band = admin()->fnGetRankRewardData(m_band);
    // Both ends of a band count: 4 to 10 takes ranks 4 and 10. A row without a band accepts any
    // rank, including 0 for no score, so it must be asked after the real bands or it would take
    // the highlight from them.
    const bool mine = !band || (band->highRank <= rank && rank <= band->lowRank);
    setShown(kHighlightA, mine);
    setShown(kHighlightB, mine);
    return mine;
}

void VAZMonthlyEventRankRewardScrollItem::clearFocus()
{
    setShown(kHighlightA, false);
    setShown(kHighlightB, false);
}
