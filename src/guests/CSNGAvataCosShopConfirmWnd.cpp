/*
 * Holds the costumes picked in the shop until the player confirms or drops them. Opening copies
 * the list, sets the buy flag of each listed part and fills the scroll list. Later checks change
 * only the flags, and set_Child_Price turns flags and items into the two totals. The buy step
 * compares those totals with what the player owns, then calls the shop, which reads the flags back
 * through getBuyFlag while it builds its request. The flags must therefore still be in place when
 * the shop is called.
 */
#include "guests/CSNGAvataCosShopConfirmWnd.h"

#include <string>

#include "app/AppApi.h"
#include "guests/CSNGAvataCosShopConfirmItemWnd.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/WndLayout.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// The upper bound is exclusive: with first part 20 and 7 parts, 26 passes and 27 does not. Both
// flag accessors rely on this before they turn a part into an array index.
bool isPart(uint16_t part)
{
    return part >= CSNGAvataCosShopConfirmWnd::kFirstPart &&
           part < CSNGAvataCosShopConfirmWnd::kFirstPart + CSNGAvataCosShopConfirmWnd::kParts;
}

} // namespace

CSNGAvataCosShopConfirmWnd::CSNGAvataCosShopConfirmWnd() = default;
CSNGAvataCosShopConfirmWnd::~CSNGAvataCosShopConfirmWnd() = default;

CSNGAvataCosShopConfirmWnd* CSNGAvataCosShopConfirmWnd::shared()
{
    // Null when there is no controller, so callers test the result before using it.
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataCosShopConfirmWnd>(WndSlot::AvataCosShopConfirmWnd) : nullptr;
}

uint8_t CSNGAvataCosShopConfirmWnd::getBuyFlag(uint16_t part) const
{
    return isPart(part) ? m_buyFlags[static_cast<std::size_t>(part - kFirstPart)] : 0;
}

void CSNGAvataCosShopConfirmWnd::setBuyFlag(uint16_t part, uint8_t flag)
{
    // A part outside the range is dropped silently, which lets callers pass the part of a costume
    // without checking it first.
    if (isPart(part))
        m_buyFlags[static_cast<std::size_t>(part - kFirstPart)] = flag;
}

CZQBaseSpriteWnd* CSNGAvataCosShopConfirmWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_SCROLLITEM: {
        CZQBaseSpriteWnd* row = new CSNGAvataCosShopConfirmItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // The typed pointer is kept because the list calls are not on the base class. It stays
        // null if the control is of another type, so the other methods test it before use.
        if (index == kList)
            m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    default: return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_BASE});
    }
}

bool CSNGAvataCosShopConfirmWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGAvataCosShopConfirmWnd::setshow_AvataCosShopConfirmWnd(bool show, const Items& items)
{
    // Closing leaves the items, flags and totals as they are; the next opening replaces the items
    // and sums again.
    if (!show) {
        setVisible(false);
        return;
    }
    // The list pointer and the controls used below exist once the layout has been read, so this
    // comes before any of them is touched.
    readLayoutHidden(*this);
    // The copy holds its own references to the costumes, so the window does not depend on the
    // caller's vector after this call.
    m_items = items;
    for (const auto& item : m_items)
        if (item)
            setBuyFlag(item->getItemParts(), 1);
    // Items and flags are in place before the list is refreshed, because rows bind to the costumes
    // of this window.
    if (m_list) {
        m_list->settotalItemCount(static_cast<unsigned>(m_items.size()));
        m_list->updateScrollWnd(true, 0);
    }
    setShown(kSecondBox, false);
    setShown(kSecondIcon, false);
    m_allSelected = true;
    if (CZQBaseSpriteWnd* all = WndAtIndex(kSelectAll))
        all->ChangeFrame(1);
    // Needs the new items and flags, and also decides whether the second total is visible.
    set_Child_Price();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

void CSNGAvataCosShopConfirmWnd::set_Child_Price()
{
    // Sums from zero on each call, so it can be repeated after any change of flags.
    m_goldTotal = 0;
    m_cashTotal = 0;
    for (const auto& item : m_items) {
        // The conditional yields the member itself, so the price is added to one of the two totals
        // depending on the costume's currency.
        if (!item || getBuyFlag(item->getItemParts()) == 0)
            continue;
        (item->getIsCash() ? m_cashTotal : m_goldTotal) += item->getItemPrice();
    }
    // An earlier call may have shown the second total, so it is hidden first and comes back only
    // if both sums are non-zero.
    setShown(kSecondBox, false);
    setShown(kSecondIcon, false);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon))
        icon->ChangeFrame(kFrameCash);
    bool first = true;
    const std::pair<int, int> sums[] = {{m_goldTotal, kFrameGold}, {m_cashTotal, kFrameCash}};
    // Gold comes first, and a zero sum takes no place. Gold 300 and cash 20 show 300 with frame 1,
    // then 20 with frame 2 in the second box. Gold 0 and cash 20 show only 20, in the first place
    // with frame 2.
    for (const auto& [sum, frame] : sums) {
        if (sum == 0)
            continue;
        if (first) {
            setLabel(kPrice, std::to_string(sum));
            if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon))
                icon->ChangeFrame(static_cast<unsigned>(frame));
            first = false;
        } else {
            setShown(kSecondBox, true);
            setShown(kSecondIcon, true);
            if (CZQBaseSpriteWnd* icon = WndAtIndex(kSecondIcon))
                icon->ChangeFrame(static_cast<unsigned>(frame));
            setLabel(kSecondPrice, std::to_string(sum));
        }
    }
    // Nothing is checked or all of it is free: the label must not keep an older sum. The icon
    // stays on the cash frame set above.
    if (first)
        setLabel(kPrice, "0");
}

void CSNGAvataCosShopConfirmWnd::set_IsSelectList_Visible(int partIndex, bool on)
{
    if (partIndex < 0 || partIndex >= kParts)
        return;
    // Index 3 gives part 23, whose flag is again at index 3 of the array.
    const auto part = static_cast<uint16_t>(kFirstPart + partIndex);
    setBuyFlag(part, on ? 1 : 0);
    // One costume taken out is enough to clear the select-all check. Checking a costume leaves
    // that check as it is. The totals are not summed here; that takes a call of set_Child_Price.
    if (!on) {
        m_allSelected = false;
        if (CZQBaseSpriteWnd* all = WndAtIndex(kSelectAll))
            all->ChangeFrame(0);
    }
    if (!m_list)
        return;
    // The shop lists at most one costume per part, so the part is enough to find the row. Rows
    // with no costume bound are passed over.
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (auto* row = dynamic_cast<CSNGAvataCosShopConfirmItemWnd*>(slot))
            if (row->getCosData() && row->getCosData()->getItemParts() == part)
                row->setChecked(on);
}

void CSNGAvataCosShopConfirmWnd::set_AllSelectControll(bool on)
{
    m_allSelected = on;
    if (CZQBaseSpriteWnd* all = WndAtIndex(kSelectAll))
        all->ChangeFrame(on ? 1 : 0);
    for (const auto& item : m_items)
        if (item)
            setBuyFlag(item->getItemParts(), on ? 1 : 0);
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* row = dynamic_cast<CSNGAvataCosShopConfirmItemWnd*>(slot))
                row->setChecked(on);
    // The flags have to be final before the totals are summed.
    set_Child_Price();
}

void CSNGAvataCosShopConfirmWnd::buy()
{
    const CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    // Without a player record both holdings count as 0, so any total above 0 ends in a shortage
    // check.
    const long long cash = record ? record->getCash() : 0;
    const long long gold = record ? record->getGold() : 0;
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    // Cash is tested before gold and only one shortage is reported. With totals of 50 cash and 900
    // gold against 30 cash and 100 gold, the controller is asked about the 50 cash. The purchase
    // goes to the shop only if both totals are covered and at least one is above 0.
    if (m_cashTotal > cash) {
        if (ctrl)
            ctrl->fnCheckCashGold(kCheckCash, m_cashTotal);
    } else if (m_goldTotal > gold) {
        if (ctrl)
            ctrl->fnCheckCashGold(kCheckGold, m_goldTotal);
    } else if (m_cashTotal > 0 || m_goldTotal > 0) {
        if (CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared())
            shop->SendServer_buy_avata_item();
    }
    // Closes in each of these cases, also after a shortage or with nothing checked. It comes last
    // because the shop reads the flags during its call.
    setshow_AvataCosShopConfirmWnd(false, {});
}

int CSNGAvataCosShopConfirmWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: setshow_AvataCosShopConfirmWnd(false, {}); break;
    case kBuy: buy(); break;
    // The new state is the opposite of what the check shows now, so a tap after a single costume
    // was unchecked selects all again.
    case kSelectAll: set_AllSelectControll(!m_allSelected); break;
    default: break;
    }
    return 1;
}
