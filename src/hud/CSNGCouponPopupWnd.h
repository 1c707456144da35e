#pragma once
// The coupon popup: the player types or pastes a coupon code and redeems it on the blocking
// road; the gift then waits in the mailbox, whose map object lights up.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
namespace engine {
class TextField;
}

class CSNGCouponPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_coupon.UI".
    enum Ctrl {
        kInputBox = 4,  // image: the code field's box; a tap clears the field and opens the keyboard
        kMessage = 5,   // label: the message line
        kClose = 8,     // button: closes (the back key presses it too)
        kRedeem = 10,   // button: redeems the typed code
        kPaste = 12,    // button: the clipboard into the field
    };
    // Language texts.
    enum Text {
        kTextPrompt = 2792,        // the message line while nothing went wrong
        kTextDoneTitle = 2791,
        kTextDoneBody = 691,
        kTextUsed = 688,           // result -5
        kTextExpired = 689,        // result -6
        kTextNoAnswer = 690,       // result 0: refused or unanswered request
        kTextInvalid = 692,        // any other result
    };
    static constexpr const char* kLayout = "Data/UI/popup_coupon.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 290;
    // The parameters are formed in a buffer of this size.
    static constexpr std::size_t kParamsBuffer = 1024;
    // The server splits request fields at these; a code holding one would add fields of its own.
    static constexpr const char* kSeparators = ",^#";

    CSNGCouponPopupWnd();
    ~CSNGCouponPopupWnd() override;

    // The popup of the running controller, or null.
    static CSNGCouponPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void SetShow(bool show);

    // Redeems the code in the field; nothing when it is empty.
    void fnRedeem();

    engine::TextField* getTextField() const { return m_textField; }
    CZQLabelTTFWnd* getTextLabel() const { return m_textLabel; }

    std::string_view kindName() const override { return "CSNGCouponPopupWnd"; }

private:
    void showMessage(int textId);

    engine::TextField* m_textField = nullptr;  // a child of the popup
    CZQLabelTTFWnd* m_textLabel = nullptr;
};
