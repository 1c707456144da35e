#pragma once
// The write-post popup: one text field for the open tab of the board window (the guest book on
// screen, the board or the trading forum), its character count, the checks, and the blocking send.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class TextField;
}

class VAZCreatePostWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_board.UI".
    enum Ctrl {
        kTextArea = 3,    // label: template of the text field; a touch opens the keyboard
        kSecret = 4,      // image: the secret switch (frame 1 on)
        kSecretText = 5,  // label: the switch's caption (a touch toggles too)
        kPost = 6,        // button: posts the text
        kClose = 8,       // button: closes (the back key presses it too)
        kLength = 10,     // label: "count/100"
    };
    enum Text {
        kTextEmpty = 12078,         // an empty text
        kTextLongTitle = 2692,
        kTextLong = 12079,          // over 100 characters
        kTextPlaceholder = 12070,   // the placeholder text itself is not posted
        kTextRefusedTitle = 12071,
        kTextPlaceholderBody = 12072,
        kTextPushPost = 9141,       // the owner's push after a post in a friend's book
    };
    static constexpr const char* kLayout = "Data/UI/popup_board.UI";
    static constexpr int kIndex = 401;

    VAZCreatePostWnd();
    ~VAZCreatePostWnd() override;
    static VAZCreatePostWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZCreatePostWnd"; }

    void setShow(bool show);
    // Emptiness and length, then the bad words replaced in `text`; false with a box shown.
    bool WriteMail(std::string& text);
    void fnCreatePost();
    void fnTextLenTick(float dt);
    void OnKeyboard(engine::Node*, void*);
    void CancelKeyboard(engine::Node*, void*);

    bool getSecret() const { return m_secret; }
    engine::TextField* getTextField() const { return m_field; }

private:
    void makeField();
    engine::TextField* m_field = nullptr;  // a child of label 3
    bool m_secret = false;
    bool m_ticking = false;
};
