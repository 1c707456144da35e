#pragma once
// The cafe creation window: an account without a cafe names one, picks one of two options and
// confirms. A created cafe closes the window and drops the login key; the player presses start
// again and the login then finds the cafe.
#include <string>

#include "engine/input/TextField.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGManagerCreateWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Manager_create.UI".
    enum Ctrl {
        kNameBox = 4,   // the name field's box: the field takes its place; a press opens the keyboard
        kConfirm = 7,   // confirm
        kOptionA = 11,  // first option (choice 0)
        kOptionB = 12,  // second option (choice 1)
    };
    // Message texts of the refusals (title, body with the typed name).
    enum Text {
        kTextInvalidTitle = 12144,    // result -9, and a name the server could not split safely
        kTextInvalidBody = 12143,
        kTextTakenTitle = 12146,      // results -20020 and -20019
        kTextTakenBody = 12145,       // -20020
        kTextRefusedBody = 12147,     // -20019
        kTextPushDayAfter = 9118,     // the local push one day after the creation
    };
    static constexpr const char* kLayout = "Data/UI/Manager_create.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 86;
    static constexpr int kPushKind = 24;
    static constexpr unsigned kPushAfter = 86400;
    // A refusal's body is built in a 256-byte buffer.
    static constexpr std::size_t kMessageBuffer = 256;
    // The server splits request fields at these; a name holding one could change the request.
    static constexpr const char* kSeparators = ",^#";

    CSNGManagerCreateWnd();
    ~CSNGManagerCreateWnd() override;

    // The window of the running controller, or null.
    static CSNGManagerCreateWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Sends the creation and handles its answer.
    void fnCreateCafePacket();

    int getChoice() const { return m_choice; }
    engine::TextField* getNameField() const { return m_nameField; }

    std::string_view kindName() const override { return "CSNGManagerCreateWnd"; }

private:
    void setChoice(int choice);
    void refuse(int titleText, int bodyText, const std::string& name);

    engine::TextField* m_nameField = nullptr;  // a child of the window
    int m_choice = 0;
};
