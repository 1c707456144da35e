#pragma once
// The cafe name window, a small text-input popup with two modes: mode 0 renames the cafe (the
// naming rules, then a blocking request); mode 1 guards the account withdrawal, which opens only
// once the player typed the word "delete".
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class TextField;
}

class CSNGAvataNameWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_name.UI".
    enum Ctrl {
        kHint = 3,      // label: the line under the field
        kInputBox = 4,  // image: the field's frame; a tap clears the field and opens the keyboard
        kMessage = 5,   // label: what to type
        kTitle = 7,     // label: the window title
        kClose = 8,     // button: closes (the back key presses it too)
        kOk = 10,       // button: renames (mode 0) or asks to withdraw (mode 1)
        kOkCaption = 11, // label: the OK button's caption
    };
    enum Mode {
        kModeRename = 0,
        kModeWithdraw = 1,
    };
    // Language texts.
    enum Text {
        kTextRenameTitle = 3307,     // mode 0: labels 7, 11, 5, 3
        kTextRenameOk = 2794,
        kTextRenameMessage = 3305,
        kTextRenameHint = 3306,
        kTextWithdrawTitle = 7503,   // mode 1: labels 7, 11, 5, 3
        kTextWithdrawOk = 3191,
        kTextWithdrawMessage = 7504,
        kTextWithdrawHint = 7505,
        kTextRuleTitle = 12109,      // title of every naming-rule refusal
        kTextEmpty = 12142,
        kTextBadWord = 12149,
        kTextComma = 12150,
        kTextLess = 12151,
        kTextGreater = 12152,
        kTextAmpersand = 12153,
        kTextQuote = 12154,
        kTextSpace = 12114,
        kTextTooLong = 12155,
        kTextInvalid = 12144,        // a byte that starts no whole UTF-8 character, or a control byte
        kTextRefusedTitle = 675,     // rename result -3
        kTextRefusedBody = 677,
        kTextWrongWordTitle = 597,   // mode 1: the typed word is not "delete"
        kTextWrongWordBody = 598,
        kTextWithdrawAskTitle = 12036,
        kTextWithdrawAskBody = 224,
    };
    static constexpr const char* kLayout = "Data/UI/popup_name.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr float kFontSize = 18.0f;
    static constexpr int kIndex = 10;
    // The word mode 1 asks for, exactly.
    static constexpr const char* kWithdrawWord = "delete";
    // Length limits in units: a wide (three- or four-byte) character counts two, any other byte one.
    static constexpr int kMaxUnits = 16;
    static constexpr int kMaxUnitsManyNarrow = 12;  // from kManyNarrow narrow characters on
    static constexpr int kManyNarrow = 8;
    // The yes/no box of the withdrawal (yes caption 12036).
    static constexpr int kWithdrawBoxType = 5;

    CSNGAvataNameWnd();
    ~CSNGAvataNameWnd() override;

    // The window of the running controller, or null.
    static CSNGAvataNameWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens in a mode (attendance: the level package shows once the window closes), or closes.
    void setShow_AvataNameWnd(bool show, int mode, bool attendance);
    // True when the name passes the naming rules; a refusal opens its message box.
    bool checkName(const char* name);
    // OK of a rule refusal (data set): the keyboard opens again; without data the field gets the
    // user key back.
    void OnKeyboard(engine::Node* node, void* data);
    // Yes or no of the withdrawal box, handed to the settings window.
    void AcountOutGame(engine::Node* node, void* data);

    bool getisAttendance() const { return m_isAttendance; }
    void setisAttendance(bool on) { m_isAttendance = on; }
    int getMode() const { return m_mode; }
    engine::TextField* getTextField() const { return m_textField; }

    std::string_view kindName() const override { return "CSNGAvataNameWnd"; }

private:
    void refuse(int textId);
    void fnRename();
    void fnWithdraw();

    engine::TextField* m_textField = nullptr;  // a child of the window
    int m_mode = kModeRename;
    bool m_isAttendance = false;
};
