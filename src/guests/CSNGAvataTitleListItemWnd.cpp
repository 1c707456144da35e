/*
 * Binds the rows of the title list and turns a finished touch on a row into the window's chosen
 * title. A row remembers the title index it got when it was bound, so a touch acts on that title
 * without asking for the tab again. The choice itself lives in the window; the row's mark only
 * mirrors it.
 */
#include "guests/CSNGAvataTitleListItemWnd.h"

#include "guests/CSNGAvataTitleWnd.h"
#include "player/CSNGTitleMgr.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The window whose list binds the row; the controller's window when the row hangs elsewhere.
CSNGAvataTitleWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<CSNGAvataTitleWnd*>(row->getMostParentWnd()))
        return w;
    return CSNGAvataTitleWnd::shared();
}

} // namespace

CZQBaseSpriteWnd* CSNGAvataTitleListItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void CSNGAvataTitleListItemWnd::setSelected(bool on)
{
    if (CZQBaseSpriteWnd* mark = WndAtIndex(kSelect))
        mark->setVisible(on);
}

void CSNGAvataTitleListItemWnd::setItemWnd(int row)
{
    CSNGAvataTitleWnd* window = windowOf(this);
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (!window || !titles || row < 0) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    CZQLabelTTFWnd* text = label(kText);
    // Both branches set text and colour, so a row bound again does not keep the grey of a locked
    // title.
    if (row == 0) {
        m_titleIndex = 0;
        setLabel(kText, CSNGAvataTitleWnd::kTextNoTitleRow);
        if (text && text->getWindInfo())
            text->setLableColor(text->getWindInfo()->ColorR, text->getWindInfo()->ColorG,
                                text->getWindInfo()->ColorB, false);
    } else {
        // Row 0 shifts the titles down by one: row 3 asks for entry 2 of the current tab.
        m_titleIndex = titles->getTitleIndex_At_ListCount(row - 1, window->getCurrentTap());
        if (text) {
            text->setString(CSNGAvataTitleWnd::titleRowText(m_titleIndex).c_str());
            if (titles->getTitleIsOpen_AtTitleIndex(m_titleIndex))
                text->setLableColor(0, 0, 0, false);
            else
                text->setLableColor(160, 160, 160, false);
        }
    }
    // Set on every bind, so a row that now carries another title loses an old mark.
    setSelected(m_titleIndex == window->getSelectTitleIndex());
}

int CSNGAvataTitleListItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGAvataTitleWnd* window = windowOf(this);
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (!window || getCurrentIndex() < 0)
        return 1;
    // Row 0 (no title) always acts; a title not yet earned takes no touch.
    if (m_titleIndex != 0 && (!titles || !titles->getTitleIsOpen_AtTitleIndex(m_titleIndex)))
        return 1;
    window->setting_Explain(m_titleIndex);
    // This clears the marks of all bound rows, this one included, so the row's own mark has to be
    // set afterwards.
    window->setting_TitleListScroll_SelectImageOff();
    setSelected(true);
    return 1;
}
