/*
 * Pages through the current event's help record. setShow loads the picture and starts at page 0,
 * and EventPro turns the two arrow buttons into steps of 1 or -1 for fnSetPage, which redraws
 * texts, picture frame, counter and arrows together. The length of firstLabelTexts is the page
 * count, and m_page is the one thing remembered between touches. The record is looked up again for
 * each redraw, so nothing is drawn once the event is gone.
 */
#include "events/VAZMonthEventHelpWnd.h"

#include <algorithm>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "events/CZQMonthEventAdmin.h"
#include "ui/CZQWndControler.h"

namespace {

const tagMONTHEVENTHELPDATA* helpRecord()
{
    const tagMONTHEVENTDATA* e = CZQMonthEventAdmin::getShareLocalizaion()->getCurrentEvent();
    return e ? e->presentation.get() : nullptr;
}

std::string counter(int page, int pages)
{
    // Page numbers are counted from 1 here. A failed format gives an empty counter.
    return formatChecked("%d / %d", 32, "help counter", page, pages).value_or("");
}

} // namespace

VAZMonthEventHelpWnd* VAZMonthEventHelpWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMonthEventHelpWnd>(WndSlot::MonthEventHelpWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZMonthEventHelpWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZMonthEventHelpWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call skips virtual dispatch, so no override of setVisible runs while the
    // layout is being read.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZMonthEventHelpWnd::setShow(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    const tagMONTHEVENTHELPDATA* help = helpRecord();
    // A record without pages has nothing to page through.
    if (!show || !help || help->firstLabelTexts.empty()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && !help->sprite_name.empty())
        picture->setWndImage(help->sprite_name.c_str(), 0, false);
    // Must come before fnSetPage(0), which adds its step to m_page; otherwise a reopened window
    // would resume on the page last read.
    m_page = 0;
    setLabel(kCounter, counter(1, static_cast<int>(help->firstLabelTexts.size())));
    fnSetPage(0);
    setShown(kHidden, false);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZMonthEventHelpWnd::fnSetPage(int step)
{
    const tagMONTHEVENTHELPDATA* help = helpRecord();
    if (!help || help->firstLabelTexts.empty())
        return;
    const int n = static_cast<int>(help->firstLabelTexts.size());
    const int asked = m_page + step;
    // With 3 pages and m_page 2, a step of 1 asks for page 3: shown is clamped to 2, the last page
    // is drawn again, and m_page keeps its value because 3 is out of range.
    const int shown = std::clamp(asked, 0, n - 1);
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    if (picture)
        picture->ChangeFrame(static_cast<unsigned>(shown));
    setLabel(kMainText, help->firstLabelTexts[static_cast<std::size_t>(shown)]);
    // The second list may be shorter than the first. A page beyond its end gets id 0, which leaves
    // the label empty.
    const int second = shown < static_cast<int>(help->secondLabelTexts.size())
                           ? help->secondLabelTexts[static_cast<std::size_t>(shown)] : 0;
    setLabel(kSecondText, second >= 1 ? text(second) : std::string());
    if (asked >= 0 && asked < n)
        m_page = asked;
    setLabel(kCounter, counter(m_page + 1, n));
    // Both arrows come back first, so one hidden on an earlier page reappears.
    setShown(kBackArrow, true);
    setShown(kForwardArrow, true);
    if (m_page == 0)
        setShown(kBackArrow, false);
    const CZQBaseSprite* sprite = picture ? picture->getWndSprite() : nullptr;
    // Without a picture or sprite the frame count is 0, and the pages alone decide.
    const int frames = sprite ? static_cast<int>(sprite->getAniFrames().size()) : 0;
    // The arrow hides only when both the pages and the picture's frames are used up.
    if (m_page > 0 && m_page + 1 >= n && m_page + 1 >= frames)
        setShown(kForwardArrow, false);
    setShown(kHidden, false);
}

int VAZMonthEventHelpWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kForward: fnSetPage(1); break;
    case kBack: fnSetPage(-1); break;
    case kClose: setVisible(false); break;
    default: break;
    }
    return 1;
}
