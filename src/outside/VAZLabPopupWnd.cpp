/*
 * Shows the running laboratory buffs as scroll rows taken from the shared laboratory data. Opening
 * the popup rebuilds the list, puts the first buff's description in the text label and marks row 0
 * as focused. A row finds its buff by list position when it is bound, then keeps just the kind and
 * looks the buff up by that kind to get its end time. A released row hands itself to the popup,
 * which moves focus and description together, since a row cannot clear the focus of its
 * neighbours.
 */
#include "outside/VAZLabPopupWnd.h"

#include "data/CZQLocalizaion.h"
#include "net/ServerTime.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/ScrollRows.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"

namespace {

constexpr int kBuffIconKind = 11;
constexpr const char* kHeaderPicture = "upgrade_complete_icon.spr";

CZQLaboratoryData* lab() { return CZQLaboratoryData::getShareLocalizaion(); }

// Gives null for an index outside the list. The pointer is borrowed from the laboratory data,
// which owns the entry, so callers here use it at once and store the kind instead.
const tagLABORATORYINFO* runningAt(int i)
{
    const auto& running = lab()->getRunning();
    return i >= 0 && i < static_cast<int>(running.size()) ? running[static_cast<std::size_t>(i)].get() : nullptr;
}

} // namespace

// --- rows ---

CZQBaseSpriteWnd* VAZLabPopupScrollItem::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

// Binds the row to the running buff at this list position. A missing buff, or one without a data
// row, leaves kind 0, which fnSetLabTimer and fnFocusRow both treat as no buff.
void VAZLabPopupScrollItem::setItemWnd(int index)
{
    const tagLABORATORYINFO* running = runningAt(index);
    const tagLABORATORYDATA* row = running ? lab()->fnGetLabDataAtKind(running->kind) : nullptr;
    m_kind = row ? row->Kind : 0;
    if (!row) {
        // This path skips the base class binding, so the index is set by hand to keep the row
        // matched to its list position.
        setCurrentIndex(index);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    // Kinds start at 1 and the icon argument at 0, so kind 3 asks for icon 2.
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon)))
        if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
            buffs->setWndImgGtype(icon, kBuffIconKind, row->Kind - 1, 0, 0, true, 0);
    setLabel(kName, text(static_cast<int>(row->NameIndex)));
    // Binding clears the focus mark; fnLabPopupShow and fnFocusRow set it afterwards.
    setShown(kFocus, false);
    fnSetLabTimer();
}

// Looks the buff up again by kind, so a changed end time is picked up and a buff that is no longer
// applied hides its row. The label is written only while time is left.
void VAZLabPopupScrollItem::fnSetLabTimer()
{
    const tagLABORATORYINFO* running = m_kind ? lab()->fnGetApplyLabInfo(m_kind) : nullptr;
    if (!running) {
        setVisible(false);
        return;
    }
    const int64_t left = server_time::remaining(server_time::serverNow(), running->endTime);
    if (left > 0)
        setLabel(kTimeLeft, VAZUpgradeNewWnd::labTimeText(static_cast<int>(left), true));
}

int VAZLabPopupScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        if (VAZLabPopupWnd* popup = VAZLabPopupWnd::shared())
            popup->fnFocusRow(this);
    return 1;
}

// --- the popup ---

VAZLabPopupWnd* VAZLabPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZLabPopupWnd>(WndSlot::LabPopupWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZLabPopupWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new VAZLabPopupScrollItem() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControl(kind);
}

// The qualified call hides the node directly and goes past any setVisible override, so loading the
// layout does not run the steps of a normal hide.
bool VAZLabPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

std::vector<VAZLabPopupScrollItem*> VAZLabPopupWnd::rows() const
{
    return rowsUnder<VAZLabPopupScrollItem>(const_cast<VAZLabPopupWnd*>(this)->WndAtIndex(kList));
}

// Hiding just changes the visibility; the contents are rebuilt at each show.
void VAZLabPopupWnd::fnLabPopupShow(bool show)
{
    // The layout is read at the first show. Switching on and off once creates the controls, which
    // WndAtIndex needs below.
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    if (show) {
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kHeaderIcon))
            icon->setWndImage(kHeaderPicture, 0, true);
        setLabel(kHeader, text(kTextHeader));
        // The old rows go first, then the count is set, and the update builds rows from it. The
        // focus loop further down relies on these rows being there.
        if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList))) {
            list->deleteAll();
            list->settotalItemCount(static_cast<unsigned>(lab()->getRunning().size()));
            list->updateScrollWnd(true, 0);
        }
        // The description belongs to the first running buff, matching the focus on row 0. With
        // nothing running the label is emptied, so no earlier text stays.
        const tagLABORATORYINFO* first = runningAt(0);
        const tagLABORATORYDATA* row = first ? lab()->fnGetLabDataAtKind(first->kind) : nullptr;
        setLabel(kText, row ? text(static_cast<int>(row->TextIndex)) : std::string());
        // Has to come after the list update, because binding a row hides its focus mark.
        for (VAZLabPopupScrollItem* r : rows())
            if (CZQBaseSpriteWnd* focus = r->getFocus())
                focus->setVisible(r->getCurrentIndex() == 0);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    }
    setVisible(show);
}

// A null row or one with kind 0 changes nothing, so the present focus and description stay. Rows
// are compared by pointer, which leaves the mark on the touched row alone.
void VAZLabPopupWnd::fnFocusRow(VAZLabPopupScrollItem* row)
{
    const tagLABORATORYDATA* data = row ? lab()->fnGetLabDataAtKind(row->getKind()) : nullptr;
    if (!data)
        return;
    setLabel(kText, text(static_cast<int>(data->TextIndex)));
    for (VAZLabPopupScrollItem* r : rows())
        if (CZQBaseSpriteWnd* focus = r->getFocus())
            focus->setVisible(r == row);
}

int VAZLabPopupWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The popup closes even if the laboratory window is not available.
    if (event.index == kToLab) {
        if (VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared())
            window->fnUpgradeAndLabUIShow(true, kLabTab, 1);
        fnLabPopupShow(false);
    } else if (event.index == kClose) {
        fnLabPopupShow(false);
    }
    return 1;
}
