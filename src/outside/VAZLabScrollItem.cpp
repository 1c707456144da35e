/*
 * Binds a list row to one buff of the laboratory data and draws its icon, coupon count, focus and
 * countdown. Binding runs every refresh once; afterwards the focus, coupon and timer methods can
 * be called separately, and each copes with a row that has no buff. A released row passes its buff
 * to the upgrade window, which holds the chosen one.
 */
#include "outside/VAZLabScrollItem.h"

#include "net/ServerTime.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"

namespace {

constexpr int kBuffIconKind = 11;

CZQLaboratoryData* lab() { return CZQLaboratoryData::getShareLocalizaion(); }

} // namespace

CZQBaseSpriteWnd* VAZLabScrollItem::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void VAZLabScrollItem::setItemWnd(int index)
{
    // List positions start at 0 and the search index at 1, so row 0 asks for 1. A null result
    // hides the row.
    m_row = lab()->fnGetSearchIndex(index + 1);
    if (!m_row) {
        setCurrentIndex(index);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon)))
        if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
            buffs->setWndImgGtype(icon, kBuffIconKind, m_row->Kind - 1, 0, 0, true, 0);
    setShown(kRunning, false);
    fnCouponCountUpdate();
    const VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared();
    // The focus is read from the window's current choice, so a row bound again later still shows
    // the right mark. Without a window there is no focus.
    fnFocus(window ? window->getLabData() : nullptr);
    fnSetLabTimer();
}

// With no coupons both labels are hidden; with three, both the label and its shadow read "X3".
void VAZLabScrollItem::fnCouponCountUpdate()
{
    const int n = m_row ? lab()->fnLabCouponCount(m_row->Kind) : 0;
    for (int c : {kCoupons, kCouponsShadow}) {
        setShown(c, n >= 1);
        if (n >= 1)
            setLabel(c, "X" + std::to_string(n));
    }
}

// Compares kinds, not pointers; a null buff clears the focus.
void VAZLabScrollItem::fnFocus(const tagLABORATORYDATA* buff)
{
    setShown(kFocus, m_row && buff && m_row->Kind == buff->Kind);
}

// Starts from frame 0 and moves to frame 1 only while time is left, so a buff that has run out
// falls back to the idle look with its mark and time hidden.
void VAZLabScrollItem::fnSetLabTimer()
{
    ChangeFrame(0);
    const tagLABORATORYINFO* running = m_row ? lab()->fnGetApplyLabInfo(m_row->Kind) : nullptr;
    const int64_t left =
        running ? server_time::remaining(server_time::serverNow(), running->endTime) : 0;
    if (left <= 0) {
        setShown(kRunning, false);
        setShown(kTimeLeft, false);
        return;
    }
    setShown(kRunning, true);
    setShown(kTimeLeft, true);
    setLabel(kTimeLeft, VAZUpgradeNewWnd::labTimeText(static_cast<int>(left), false));
    ChangeFrame(1);
}

// A row without a buff ignores the release, so the window is never given a null choice from here.
int VAZLabScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && m_row)
        if (VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared())
            window->fnChoseLabData(m_row);
    return 1;
}
