// Message-box shortcuts, forwarded to the message box of the login batch.
#include "data/CZQLocalizaion.h"
#include "engine/platform/Log.h"
#include "ui/CSNGMessageBG.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

// Null when the slot is empty or holds another class, so callers must test the result.
CSNGMessageBox* CZQWndControler::getMessageBox() const { return getWndAs<CSNGMessageBox>(WndSlot::MessageBox); }
CSNGMessageBG* CZQWndControler::getMessageBGWnd() const { return getWndAs<CSNGMessageBG>(WndSlot::MessageBG); }

void CZQWndControler::VAZMessageBox(const char* title, const char* text, int makeType, engine::Ref* target,
                                    engine::SEL_CallFuncND yes, int kind, int value, engine::SEL_CallFuncND no,
                                    const char* str1, const char* str2)
{
    CSNGMessageBox* box = getMessageBox();
    // Without the box the request is logged and dropped, and neither callback will be called. Null
    // texts are replaced for the log because %s must not receive a null pointer.
    if (!box) {
        engine::logf("VAZMessageBox without a message box: %s / %s (%d)", title ? title : "", text ? text : "", makeType);
        return;
    }
    box->VAZMessageBox(title, text, makeType, target, yes, kind, value, no, str1, str2);
}

void CZQWndControler::messageBox(int titleText, int bodyText, engine::Ref* target, engine::SEL_CallFuncND yes,
                                 int boxType)
{
    // Both temporaries live until the call returns, so the c_str pointers taken from them stay
    // valid throughout it.
    messageBoxText(text(titleText), text(bodyText), target, yes, boxType);
}

void CZQWndControler::messageBoxText(const std::string& title, const std::string& body, engine::Ref* target,
                                     engine::SEL_CallFuncND yes, int boxType)
{
    // These shortcuts offer no callback for "no" and pass kind and value as 0; a caller that needs
    // them uses VAZMessageBox directly.
    if (CZQWndControler* c = sharedUIController())
        c->VAZMessageBox(title.c_str(), body.c_str(), boxType, target, yes, 0, 0, nullptr, nullptr, nullptr);
}

void CZQWndControler::fnSetPresent(int cash, int gold, int stamp, int token, int coupon, int tap)
{
    // Only stores the amounts and opens nothing. All six are overwritten, so a caller passes 0 for
    // what the present does not contain.
    CSNGMessageBox* box = getMessageBox();
    if (!box)
        return;
    box->setMailCash(cash);
    box->setMailGold(gold);
    box->setMailStamp(stamp);
    box->setMailToken(token);
    box->setMailCoupon(coupon);
    box->setMailTap(tap);
}
