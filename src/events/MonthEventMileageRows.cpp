// The mileage shop's category tabs and goods rows, shared by both monthly event windows.
#include "events/MonthEventRows.h"

#include "cafe/CafeRequest.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/EventsApi.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Unselected category pictures sit this many frames after the selected ones.
constexpr int kUnselectedOffset = 6;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

// Guards the ChangeFrame calls below: a missing control, a control without a sprite, a negative
// frame and a frame past the end all give false. With 12 frames, 0 to 11 pass and 12 does not.
bool hasFrame(CZQBaseSpriteWnd* w, int frame)
{
    const CZQBaseSprite* s = w ? w->getWndSprite() : nullptr;
    return s && frame >= 0 && frame < static_cast<int>(s->getAniFrames().size());
}

} // namespace

// --- category tab --------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventMileageShopTap::getReadChildWnd(int kind, int)
{
    // The list limits which control kinds a tab may contain. A null result is returned as it is,
    // and only a real control has its kind stored, narrowed to 8 bits.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventMileageShopTap::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    m_tab = index;
    // The separator belongs to the gap before a tab, so the first tab hides it.
    setShown(kSeparator, index != 0);
    m_category = admin()->fnFineFrameNumberforIndex(index);
    // Categories count from 1 and frames from 0, so category 1 shows frame 0. Setting this frame
    // first gives the tab its own picture even when fnChoise finds no frame for the unselected
    // look and changes nothing.
    if (CZQBaseSpriteWnd* p = WndAtIndex(kPicture); hasFrame(p, m_category - 1))
        p->ChangeFrame(static_cast<unsigned>(m_category - 1));
    fnChoise(index != selectedTab());
}

// The argument is true for a tab that is not chosen. It relies on m_category, so setItemWnd must
// have stored the category before calling it.
void VAZMonthEventMileageShopTap::fnChoise(bool unselected)
{
    CZQBaseSpriteWnd* p = WndAtIndex(kPicture);
    const int frame = unselected ? m_category + kUnselectedOffset : m_category - 1;
    if (hasFrame(p, frame))
        p->ChangeFrame(static_cast<unsigned>(frame));
}

int VAZMonthEventMileageShopTap::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || m_tab < 0)
        return 1;
    // The manager switches category before the window hears of the new tab, so goods rows refilled
    // by choose can already read the new list.
    admin()->fnMaileageShopDataSetting(m_category);
    choose(m_tab);
    return 1;
}

// Without a window the first tab counts as selected, which lets a row be filled before the window
// is reachable.
int VAZMonthEventMileageShopTap::selectedTab() const
{
    const VAZMonthEventWnd* w = VAZMonthEventWnd::shared();
    return w ? w->getMileageTapIndex() : 0;
}

void VAZMonthEventMileageShopTap::choose(int tab)
{
    // A hidden window ignores the choice, so a late touch does not change its tab.
    if (VAZMonthEventWnd* w = VAZMonthEventWnd::shared(); w && w->isVisible())
        w->fnMileageShopTapChoise(tab);
}

// The type-2 tabs differ from the type-1 tabs in these two methods, which ask and inform the other
// window. Each window answers with its own tab index.
int VAZMonthEventType2MileageShopTap::selectedTab() const
{
    const VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared();
    return w ? w->getMileageTapIndex() : 0;
}

void VAZMonthEventType2MileageShopTap::choose(int tab)
{
    if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared(); w && w->isVisible())
        w->fnMileageShopTapChoise(tab);
}

// --- goods row -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventType2MileageShop::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventType2MileageShop::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    const auto& items = admin()->currentMileageItems();
    // A row beyond the end of the current list forgets its goods as well as hiding, so EventPro
    // and fnBuyLandMark have nothing left to act on.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        m_goods.reset();
        setVisible(false);
        return;
    }
    const tagMILEAGESHOPDATA& g = *items[static_cast<std::size_t>(index)];
    // The goods' own Index is kept and not the row number, because a row number means other goods
    // once the category changes.
    m_goods = g.Index;
    ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    // A picture named in the goods record wins. Otherwise the buff data picks one from the goods'
    // kind, type, subtype and frame, and without buff data the icon stays as it was.
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon))) {
        if (!g.Sprite.empty())
            icon->setWndImage(g.Sprite.c_str(), 0, g.SizeFit);
        else if (buff)
            buff->setWndImgGtype(icon, g.gType, g.Type, g.SubType, g.Frame, g.SizeFit, 0);
    }
    setLabel(kName, buff ? buff->setWndLBGtype(g.gType, g.Type, g.SubType, g.Frame, false) : std::string());
    setLabel(kPrice, std::to_string(g.Price));
}

int VAZMonthEventType2MileageShop::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || !m_goods)
        return 1;
    const tagMILEAGESHOPDATA* g = nullptr;
    // The search covers mileageItems, not just the current category's list, so the goods are still
    // found after the category has changed.
    for (const auto& item : admin()->mileageItems())
        if (item->Index == *m_goods)
            g = item.get();
    const UserData* me = cafereq::playerRecord();
    if (!g || !me)
        return 1;
    // Both sides are widened to 64 bits so that differing integer types compare by value. At a
    // price of 1000, a mileage of 999 gets the refusal and 1000 gets the question. Nothing is
    // bought here: the purchase waits for the answer in fnBuyLandMark.
    if (static_cast<int64_t>(me->getEventMileage()) < static_cast<int64_t>(g->Price)) {
        CZQWndControler::messageBox(kTextTitle, kTextShort);
        return 1;
    }
    CZQWndControler::messageBox(kTextTitle, kTextAsk, this, callfuncND_selector(&VAZMonthEventType2MileageShop::fnBuyLandMark),
                                MSGBOX_YESNO);
    return 1;
}

void VAZMonthEventType2MileageShop::fnBuyLandMark(engine::Node*, void*)
{
    // Time passes between the question and the answer, so m_goods is tested again; a row emptied
    // meanwhile buys nothing.
    if (m_goods)
        admin()->fnBuyLandMarkWithMaileage(static_cast<int>(*m_goods));
}
