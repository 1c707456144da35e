/*
 * Binds a scroll row to an item index and shows the row if it was hidden.
 */
#include "ui/CZQScrollItemWnd.h"

CZQScrollItemWnd::CZQScrollItemWnd()
{
    setWindType(WND_KIND_SCROLLITEM);
}

void CZQScrollItemWnd::setItemWnd(int index)
{
    m_currentIndex = index;
    if (!isVisible())
        setVisible(true);
}
