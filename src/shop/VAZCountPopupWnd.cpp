/*
 * Keeps a count between two limits and shows it with the resulting total until OK passes it to the
 * caller's member function. setShow takes in the limits, price and callback, the minus and plus
 * buttons step the count, and refresh redraws both labels. Closing resets all of this state, so
 * the OK branch copies what it needs beforehand.
 */
#include "shop/VAZCountPopupWnd.h"

#include <algorithm>
#include <string>

#include "data/CZQBaseSprite.h"
#include "ui/CZQWndControler.h"

namespace {

// The currency icon's frame by kind, set only when the icon has that many frames.
struct CurrencyFrame {
    int kind;
    unsigned frame;
};
constexpr CurrencyFrame kCurrencyFrames[] = {
    {19, 1}, // gold
    {72, 6}, // time coupons
    {18, 2}, // ribbons
};

} // namespace

VAZCountPopupWnd::VAZCountPopupWnd() = default;
VAZCountPopupWnd::~VAZCountPopupWnd() = default;

VAZCountPopupWnd* VAZCountPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZCountPopupWnd>(WndSlot::CountPopupWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZCountPopupWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZCountPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void VAZCountPopupWnd::setShow(bool show, int count, int minimum, int maximum, int kind, int unitPrice,
                               const char* iconFile, int iconFrame, engine::Ref* target, SEL_CountChosen chosen)
{
    if (!show) {
        close();
        return;
    }
    // The first show reads the layout script.
    setVisible(true);
    // A negative frame becomes 0 before the cast; -1 would otherwise turn into a huge unsigned
    // number.
    if (iconFile && *iconFile)
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kItemIcon))
            icon->setWndImage(iconFile, static_cast<unsigned>(std::max(0, iconFrame)), true);
    // A kind outside the table leaves the icon on its present frame. Frames count from 0, so frame
    // 6 needs at least seven of them.
    if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrencyIcon))
        if (CZQBaseSprite* sprite = currency->getWndSprite())
            for (const CurrencyFrame& f : kCurrencyFrames)
                if (f.kind == kind && sprite->getBaseFrames().size() > f.frame)
                    sprite->ChangeFrame(f.frame);
    m_minimum = minimum;
    // Limits that cross leave only the minimum to choose.
    m_maximum = std::max(minimum, maximum);
    // std::clamp requires a low bound no higher than the high one, which the line above
    // guarantees. Count 5 with limits 1 and 3 opens at 3; with limits 1 and 0 the maximum becomes
    // 1, the count is 1 and neither step button changes it.
    m_count = std::clamp(count, m_minimum, m_maximum);
    m_unitPrice = unitPrice;
    m_target = target;
    m_chosen = chosen;
    refresh();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZCountPopupWnd::refresh()
{
    setLabel(kCount, "X " + std::to_string(m_count));
    // Widened before multiplying: 50000 pieces at 50000 each make 2500000000, more than a 32-bit
    // int holds.
    setLabel(kTotal, std::to_string(static_cast<long long>(m_unitPrice) * m_count));
}

void VAZCountPopupWnd::close()
{
    setVisible(false);
    m_target = nullptr;
    m_chosen = nullptr;
    // Equal limits of zero also make the step buttons do nothing until the next setShow, and
    // getCount() returns 0 from here on.
    m_count = m_minimum = m_maximum = m_unitPrice = 0;
}

// --- touches --------------------------------------------------------------------------------

int VAZCountPopupWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kMinus:
        if (m_count > m_minimum) {
            --m_count;
            refresh();
        }
        break;
    case kPlus:
        if (m_count < m_maximum) {
            ++m_count;
            refresh();
        }
        break;
    case kClose: close(); break;
    case kOk: {
        // Closed first: the caller's answer may open the next popup in this one's place.
        const engine::RefPtr<engine::Ref> target = m_target;
        // The selector and count are copied because close() clears both members; the local RefPtr
        // keeps the target referenced after m_target is dropped.
        const SEL_CountChosen chosen = m_chosen;
        const int count = m_count;
        close();
        // Without a target or selector, OK just closes. As the reset is already done, the callback
        // may call setShow on this same popup and its new values stay.
        if (target && chosen)
            (target.get()->*chosen)(count);
        break;
    }
    default: break;
    }
    return 1;
}
