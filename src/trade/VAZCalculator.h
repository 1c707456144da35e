#pragma once
// The four-digit keypad popup. In number mode it edits an integer of its caller (a listing's
// price or count, a lock number), in code mode a text (the lock code a buyer types); OK writes
// the four digits back and calls the caller back on the next action step, cancel (or the back
// key) leaves the caller's value as it was at opening.
#include <string>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;

class VAZCalculator : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/calculator.UI".
    enum Ctrl {
        kDigitFirst = 1,   // buttons 1 to 19: two per digit, (index + 1) / 2 mod 10 (19 is 0)
        kDigitLast = 19,
        kClear = 21,       // button: clears the typed digits
        kFirstDigit = 25,  // label: the first (thousands) digit
        kOk = 26,          // button: writes the four digits back
        kCancel = 28,      // button: closes without writing; the back key presses it
        kSecondDigit = 30, // labels 30 to 32: the second to fourth digit
        kFourthDigit = 32,
    };
    // Language texts.
    enum Text {
        kTextTitle = 597,
        kTextFourDigits = 426, // OK with fewer than four digits, or a value outside 1 to the bound
    };
    enum Mode { kNumber = 0, kCode = 1 };
    static constexpr const char* kLayout = "Data/UI/calculator.UI";
    static constexpr int kIndex = 321;
    static constexpr int kDigits = 4;

    static VAZCalculator* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZCalculator"; }

    // Number mode: `value` (shown in *label when both exist) is edited; OK accepts 1 to `bound`.
    // The seventh argument is not used.
    void fnSetShow(CZQLabelTTFWnd** label, int* value, bool show, int bound, engine::Ref* target,
                   engine::SEL_CallFunc ok, int unused, engine::SEL_CallFunc cancel);
    // Code mode: `text` is edited; any four digits are accepted.
    void fnSetShow_BuyFriend(std::string* text, bool show, engine::Ref* target, engine::SEL_CallFunc ok,
                             int unused, engine::SEL_CallFunc cancel);
    void Clear_UI();

    Mode getMode() const { return m_mode; }
    int getEntered() const { return m_entered; }
    int getBound() const { return m_bound; }
    int getDigit(int i) const { return i >= 0 && i < kDigits ? m_digits[i] : 0; }

private:
    void showDigits();
    void typeDigit(int digit);
    void accept();
    void cancel();
    void close();
    void runLater(engine::SEL_CallFunc callback);

    CZQLabelTTFWnd** m_label = nullptr;
    int* m_value = nullptr;
    int m_valueAtOpen = 0;
    std::string m_labelAtOpen;
    int m_bound = 0;
    std::string* m_text = nullptr;
    engine::Ref* m_target = nullptr; // not retained: the callers are windows that outlive the keypad
    engine::SEL_CallFunc m_ok = nullptr;
    engine::SEL_CallFunc m_cancel = nullptr;
    int m_digits[kDigits] = {};
    int m_entered = 0;
    Mode m_mode = kNumber;
};
