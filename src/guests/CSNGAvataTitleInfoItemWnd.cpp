/*
 * Fills one row of the buff list with texts of the title that the window has chosen when the row
 * is bound. The row keeps no title of its own, so the window must store its choice before it
 * refills the list. Touches change nothing here.
 */
#include "guests/CSNGAvataTitleInfoItemWnd.h"

#include <string>

#include "guests/CSNGAvataTitleWnd.h"
#include "player/CSNGTitleMgr.h"

CZQBaseSpriteWnd* CSNGAvataTitleInfoItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CSNGAvataTitleInfoItemWnd::setItemWnd(int line)
{
    auto* window = dynamic_cast<CSNGAvataTitleWnd*>(getMostParentWnd());
    if (!window)
        window = CSNGAvataTitleWnd::shared();
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (!window || !titles || line < 0 || line >= CSNGAvataTitleWnd::kMaxBuffLines) {
        setCurrentIndex(line);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(line);
    const int title = window->getSelectTitleIndex();
    setLabel(kText, titles->getTitle_Explain_TextIndex_AtIndexAndTitleIndex(line, title));
    setLabel(kCount, std::to_string(titles->getTitle_Explain_BuufCount_AtIndexAndTitleIndex(line, title)));
}

// The buff lines only show.
int CSNGAvataTitleInfoItemWnd::EventPro(stWndEventPrc event)
{
    (void)event;
    return 1;
}
