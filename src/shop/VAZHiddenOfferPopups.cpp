/*
 * Builds the controls of offer popups that stay hidden after their layout is read. getReadChildWnd
 * asks the virtual makeRow for a list's row, and a popup overrides makeRow when its list has row
 * classes of its own.
 */
#include "shop/VAZHiddenOfferPopups.h"

bool VAZHiddenOfferPopup::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* VAZHiddenOfferPopup::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    if (kind == WND_KIND_SCROLLITEM)
        w = makeRow(index);
    // A row index that makeRow does not know arrives here as null and falls back to a plain
    // WND_KIND_SCROLLITEM control.
    if (!w)
        w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                 WND_KIND_SCROLL_OPT, WND_KIND_SCROLLITEM});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

CZQBaseSpriteWnd* VAZNewItemPopupWnd::makeRow(int index)
{
    return index == kRowTemplate ? new VAZNewItemPopupItem() : nullptr;
}

CZQBaseSpriteWnd* VAZPackagePandentWnd::makeRow(int index)
{
    if (index == kLeftRow)
        return new VAZPackagePandentItemLeftWnd();
    if (index == kRightRow)
        return new VAZPackagePandentItemRightWnd();
    return nullptr;
}
