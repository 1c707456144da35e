/*
 * Edits a caller's four-digit number or code through borrowed pointers. An opening call stores
 * where to write and whom to call back, then shows the current digits or dashes. Touches reach
 * EventPro, which fills m_digits from the left, with m_entered marking the next place, until OK or
 * cancel. When either reports back, it copies the target and callback, resets the state through
 * close, and only then queues the call as an action. The caller's pointers must stay valid while
 * the keypad is open.
 */
#include "trade/VAZCalculator.h"

#include <cstdio>

#include "engine/actions/InstantActions.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// A digit not typed yet.
constexpr const char* kNoDigit = "-";
// The digit labels, first to fourth.
constexpr int kDigitLabels[VAZCalculator::kDigits] = {VAZCalculator::kFirstDigit, VAZCalculator::kSecondDigit,
                                                      VAZCalculator::kSecondDigit + 1, VAZCalculator::kFourthDigit};

// Keeps leading zeros, which a plain integer conversion would lose: digits 0, 0, 4, 2 give "0042".
std::string fourDigits(const int (&d)[VAZCalculator::kDigits])
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%d%d%d%d", d[0], d[1], d[2], d[3]);
    return buffer;
}

} // namespace

VAZCalculator* VAZCalculator::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZCalculator>(WndSlot::Calculator) : nullptr;
}

CZQBaseSpriteWnd* VAZCalculator::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZCalculator::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses any setVisible override, so loading the layout hides the node
    // without running a window's own show or hide logic.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ----------------------------------------------------------------------------------

void VAZCalculator::fnSetShow(CZQLabelTTFWnd** label, int* value, bool show, int bound, engine::Ref* target,
                              engine::SEL_CallFunc ok, int, engine::SEL_CallFunc cancelCallback)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (!show || !value) {
        close();
        return;
    }
    m_mode = kNumber;
    // The digits shown at opening do not count as typed: with m_entered at 0, the first key
    // replaces the thousands digit and OK still needs four key presses.
    m_entered = 0;
    m_value = value;
    m_valueAtOpen = *value;
    // The address of the caller's label pointer is kept, not the label, so accept and cancel use
    // whichever label the caller holds by then.
    m_label = label;
    m_labelAtOpen = label && *label ? (*label)->getString() : std::string();
    m_text = nullptr;
    m_bound = bound;
    m_target = target;
    m_ok = ok;
    m_cancel = cancelCallback;
    const int v = *value;
    // Only 1 to 9999 fits the four labels; anything else opens with dashes. 1234 splits into 1,
    // 234 / 100 = 2, 34 / 10 = 3 and 4.
    if (v > 0 && v <= 9999) {
        m_digits[0] = v / 1000;
        m_digits[1] = v % 1000 / 100;
        m_digits[2] = v % 100 / 10;
        m_digits[3] = v % 10;
        showDigits();
    } else {
        Clear_UI();
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCancel, WND_MSG_BEGAN);
    setVisible(true);
}

void VAZCalculator::fnSetShow_BuyFriend(std::string* text, bool show, engine::Ref* target, engine::SEL_CallFunc ok,
                                        int, engine::SEL_CallFunc cancelCallback)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (!show || !text) {
        close();
        return;
    }
    m_mode = kCode;
    m_entered = 0;
    m_text = text;
    m_value = nullptr;
    m_label = nullptr;
    m_bound = 0;
    m_target = target;
    m_ok = ok;
    m_cancel = cancelCallback;
    // The size test comes first, so the loop cannot read past a short text. Only the first four
    // characters are checked and shown.
    bool digits = text->size() >= kDigits;
    for (int i = 0; digits && i < kDigits; ++i)
        digits = (*text)[i] >= '0' && (*text)[i] <= '9';
    if (digits) {
        for (int i = 0; i < kDigits; ++i)
            m_digits[i] = (*text)[i] - '0';
        showDigits();
    } else {
        Clear_UI();
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCancel, WND_MSG_BEGAN);
    setVisible(true);
}

// Drops every borrowed pointer, so nothing of the caller is reachable once the keypad is hidden.
// The digit labels keep their last text.
void VAZCalculator::close()
{
    m_entered = 0;
    for (int& d : m_digits)
        d = 0;
    m_label = nullptr;
    m_value = nullptr;
    m_text = nullptr;
    m_target = nullptr;
    m_ok = nullptr;
    m_cancel = nullptr;
    setVisible(false);
}

void VAZCalculator::Clear_UI()
{
    m_entered = 0;
    for (int& d : m_digits)
        d = 0;
    for (int index : kDigitLabels)
        setLabel(index, std::string(kNoDigit));
}

void VAZCalculator::showDigits()
{
    for (int i = 0; i < kDigits; ++i)
        setLabel(kDigitLabels[i], std::to_string(m_digits[i]));
}

// --- touches ------------------------------------------------------------------------------------

int VAZCalculator::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_BEGAN)
        return 1;
    if (event.index >= kDigitFirst && event.index <= kDigitLast) {
        // Two neighbouring buttons share a digit: 3 and 4 both give 2, 17 and 18 give 9, and 19
        // gives 10 % 10 = 0.
        typeDigit((event.index + 1) / 2 % 10);
        return 1;
    }
    switch (event.index) {
    case kClear: Clear_UI(); break;
    case kOk: accept(); break;
    case kCancel: cancel(); break;
    default: break;
    }
    return 1;
}

void VAZCalculator::typeDigit(int digit)
{
    // A fifth digit is ignored; without this check it would be written past the end of m_digits.
    if (m_entered >= kDigits)
        return;
    m_digits[m_entered] = digit;
    setLabel(kDigitLabels[m_entered], std::to_string(digit));
    ++m_entered;
}

void VAZCalculator::accept()
{
    // Too few digits ends the entry: the caller's value is untouched and neither callback runs.
    if (m_entered < kDigits) {
        CZQWndControler::messageBox(kTextTitle, kTextFourDigits);
        close();
        return;
    }
    const int value = m_digits[0] * 1000 + m_digits[1] * 100 + m_digits[2] * 10 + m_digits[3];
    // With a bound of 20, typing 0025 clears the digits but leaves the keypad open and the
    // caller's pointers in place for another try.
    if (m_mode == kNumber) {
        // A value past the caller's bound (a count above the stock) or 0000 would go out as typed.
        if (value < 1 || value > m_bound) {
            CZQWndControler::messageBox(kTextTitle, kTextFourDigits);
            Clear_UI();
            return;
        }
        if (m_value)
            *m_value = value;
        if (m_label && *m_label)
            (*m_label)->setString(fourDigits(m_digits).c_str());
    } else if (m_text) {
        *m_text = fourDigits(m_digits);
    }
    // Copied first because close sets both members to null.
    const engine::SEL_CallFunc ok = m_ok;
    engine::Ref* target = m_target;
    close();
    if (target && ok)
        runAction(engine::CallFunc::create(target, ok));
}

// Number mode puts back the value and label text saved at opening; code mode empties the text
// instead of restoring it.
void VAZCalculator::cancel()
{
    // The caller's value and label are left as they were at opening.
    if (m_mode == kNumber) {
        if (m_value)
            *m_value = m_valueAtOpen;
        if (m_label && *m_label)
            (*m_label)->setString(m_labelAtOpen.c_str());
    } else if (m_text) {
        m_text->clear();
    }
    const engine::SEL_CallFunc callback = m_cancel;
    engine::Ref* target = m_target;
    Clear_UI();
    close();
    if (target && callback)
        runAction(engine::CallFunc::create(target, callback));
}
