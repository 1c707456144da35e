// Shortcuts to the image message box, the review prompt and the connection-failure notice.
#include "app/AppApi.h"
#include "engine/platform/Log.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQWndControler.h"
#include "ui/VAZReviewPopupWnd.h"

CSNGImageMessageBox* CZQWndControler::getImageMessageBox() const
{
    return getWndAs<CSNGImageMessageBox>(WndSlot::ImageMessageBox);
}

VAZReviewPopupWnd* CZQWndControler::getReviePopupWnd() const { return getWndAs<VAZReviewPopupWnd>(WndSlot::ReviePopupWnd); }

void CZQWndControler::VAZImageMessageBox(int kind, const char* text, engine::Ref* target, engine::SEL_CallFuncND callback)
{
    CSNGImageMessageBox* box = getImageMessageBox();
    if (!box) {
        engine::logf("VAZImageMessageBox without an image message box: %s (%d)", text ? text : "", kind);
        return;
    }
    box->VAZImageMessageBox(kind, text, target, callback);
}

void CZQWndControler::fnPopUpGameServerConnectFail() { appApi().CSNGNetworkDelayWnd.fnShowConnectFail(); }

void CZQWndControler::fnReviePopup(bool show)
{
    if (VAZReviewPopupWnd* review = getReviePopupWnd())
        review->fnSetShow(show);
}
