// The four-digit keypad: which digit each key types, OK writing the value (or the code) back and
// calling the caller on the next action step, too few digits, values outside 1 to the caller's
// bound, and cancel (and the back key) leaving the caller's value and label as they were.
#include <gtest/gtest.h>

#include <string>

#include "TradeFixture.h"
#include "trade/VAZCalculator.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using K = VAZCalculator;

// A caller of the keypad: its value, its label and the callbacks it was given.
struct Caller : engine::Ref {
    int oks = 0;
    int cancels = 0;
    void ok() { ++oks; }
    void no() { ++cancels; }
};

// Keypad tests share one caller, its value and its label; digits go in as control numbers through
// EventPro, and results are read back from the labels and the caller.
class KeypadTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        useTexts("597,Lock\r\n426,Type four digits\r\n");
        pad = install<VAZCalculator>(WndSlot::Calculator);
        callerLabel = new CZQLabelTTFWnd();
        engine::LabelTTF* text = engine::LabelTTF::create("", "", 14);
        callerLabel->addChild(text);
        callerLabel->setLabelTTF(text);
        callerLabel->setString("45");
        caller = engine::RefPtr<Caller>(new Caller());
        // The RefPtr holds its own reference, so the one that came with new is dropped here and
        // the fixture stays the sole owner.
        caller->release();
    }
    void TearDown() override
    {
        // Still null when SetUp returned early.
        if (callerLabel)
            callerLabel->release();
        TradeTest::TearDown();
    }
    void openNumber(int bound)
    {
        // The keypad gets the addresses of the label pointer and of the value, so a write shows up
        // directly in the fixture's members.
        pad->fnSetShow(&callerLabel, &value, true, bound, caller.get(), engine::callfunc_selector(&Caller::ok), 0,
                       engine::callfunc_selector(&Caller::no));
    }
    void press(int control)
    {
        stWndEventPrc e{};
        e.message = WND_MSG_BEGAN;
        e.index = control;
        pad->EventPro(e);
    }
    void type(std::initializer_list<int> keys)
    {
        for (int k : keys)
            press(k);
    }
    std::string digitLabel(int control) { return pad->label(control) ? pad->label(control)->getString() : "<none>"; }
    std::string shownDigits()
    {
        return digitLabel(K::kFirstDigit) + digitLabel(30) + digitLabel(31) + digitLabel(K::kFourthDigit);
    }
    bool boxSays(const std::string& title, const std::string& body)
    {
        CSNGMessageBox* box = controller->getMessageBox();
        return box && box->isVisible() && box->getTitleMsg() && box->getInnerMsg() &&
               box->getTitleMsg()->getString() == title && box->getInnerMsg()->getString() == body;
    }

    VAZCalculator* pad = nullptr;
    CZQLabelTTFWnd* callerLabel = nullptr;
    engine::RefPtr<Caller> caller;
    // Agrees with the label's "45" from SetUp, so any unwanted write shows as a difference in
    // either.
    int value = 45;
};

TEST_F(KeypadTest, EachKeyTypesItsDigitAndAFifthIsIgnored)
{
    // Two neighbouring controls share a digit: control c from 1 to 18 types (c + 1) / 2, so 17 and
    // 18 both give 9; control 19 types 0.
    const struct {
        int control;
        int digit;
    } keys[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {9, 5}, {17, 9}, {18, 9}, {19, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.control);
        // Each round opens on the value 45, yet one key leaves one digit entered: the digits shown
        // at opening do not count as typed.
        openNumber(9999);
        press(k.control);
        EXPECT_EQ(pad->getEntered(), 1);
        EXPECT_EQ(pad->getDigit(0), k.digit);
        EXPECT_EQ(digitLabel(K::kFirstDigit), std::to_string(k.digit));
        press(K::kCancel);
    }
    openNumber(9999);
    // Controls 3, 5, 7 and 9 type 2, 3, 4 and 5; the 1 from the last key is dropped.
    type({3, 5, 7, 9, 1});
    EXPECT_EQ(pad->getEntered(), 4);
    EXPECT_EQ(shownDigits(), "2345");
    press(K::kClear);
    EXPECT_EQ(pad->getEntered(), 0);
    EXPECT_EQ(shownDigits(), "----");
}

TEST_F(KeypadTest, OpeningShowsTheCallersValueAndOkWritesTheFourDigitsBack)
{
    value = 305;
    openNumber(9999);
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(shownDigits(), "0305");
    // Types 0, 0, 1, 1: the value becomes the number 11 while the label keeps all four characters.
    type({19, 19, 1, 2});
    press(K::kOk);
    EXPECT_EQ(value, 11);
    EXPECT_EQ(callerLabel->getString(), "0011") << "leading zeros kept";
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(caller->oks, 0) << "the callback waits for the next action step";
    frames(2);
    EXPECT_EQ(caller->oks, 1);
    EXPECT_EQ(caller->cancels, 0);

    value = 0;
    openNumber(9999);
    EXPECT_EQ(shownDigits(), "----") << "a zero value opens empty";
}

TEST_F(KeypadTest, OkWithThreeDigitsAsksForFourAndWritesNothing)
{
    openNumber(9999);
    type({1, 3, 5});
    press(K::kOk);
    EXPECT_TRUE(boxSays("Lock", "Type four digits"));
    EXPECT_EQ(value, 45);
    EXPECT_EQ(callerLabel->getString(), "45");
    // Too few digits close the keypad, unlike a four-digit value out of range, which leaves it
    // open.
    EXPECT_FALSE(pad->isVisible());
    frames(2);
    EXPECT_EQ(caller->oks, 0);
}

TEST_F(KeypadTest, AValueOutsideOneToTheBoundIsRefusedAndTheKeypadStaysOpen)
{
    // A count keypad over a stock of 3.
    const struct {
        const char* what;
        std::initializer_list<int> keys;
    } refused[] = {
        {"0004, above the stock", {19, 19, 19, 7}},
        {"0000", {19, 19, 19, 19}},
        {"9999", {18, 18, 18, 18}},
    };
    // Opened once for all rounds: each refusal must clear the digits, or the next round's keys
    // would be ignored as a fifth and later.
    openNumber(3);
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        type(r.keys);
        press(K::kOk);
        EXPECT_EQ(value, 45);
        EXPECT_TRUE(pad->isVisible());
        EXPECT_EQ(pad->getEntered(), 0) << "typed anew";
        EXPECT_TRUE(boxSays("Lock", "Type four digits"));
    }
    frames(2);
    EXPECT_EQ(caller->oks, 0);
    // Types 0003, equal to the bound, which is therefore still accepted.
    type({19, 19, 19, 5});
    press(K::kOk);
    EXPECT_EQ(value, 3);
    frames(2);
    EXPECT_EQ(caller->oks, 1);
}

TEST_F(KeypadTest, CancelAndTheBackKeyLeaveTheCallersValueAndLabelAsAtOpening)
{
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "cancel");
        // The caller outlives both rounds, so its count starts again for the back key.
        caller->cancels = 0;
        openNumber(9999);
        type({3, 5, 7});
        if (backKey)
            controller->fnDeleteCloseUIInfo_ForBackSpace();
        else
            press(K::kCancel);
        EXPECT_FALSE(pad->isVisible());
        EXPECT_EQ(value, 45) << "not 0";
        EXPECT_EQ(callerLabel->getString(), "45");
        frames(2);
        EXPECT_EQ(caller->cancels, 1);
        EXPECT_EQ(caller->oks, 0);
    }
}

TEST_F(KeypadTest, CodeModeOpensOnAStoredCodeAndWritesAnyFourDigits)
{
    std::string code = "2468";
    // No cancel callback is passed, so only the code string can tell that the first opening was
    // cancelled.
    pad->fnSetShow_BuyFriend(&code, true, caller.get(), engine::callfunc_selector(&Caller::ok), 0, nullptr);
    EXPECT_EQ(pad->getMode(), K::kCode);
    EXPECT_EQ(shownDigits(), "2468");
    press(K::kCancel);
    EXPECT_EQ(code, "") << "a buyer's cancelled code is no code";

    // A stored code shorter than four digits is not shown; the keypad opens empty.
    code = "12";
    pad->fnSetShow_BuyFriend(&code, true, caller.get(), engine::callfunc_selector(&Caller::ok), 0, nullptr);
    EXPECT_EQ(shownDigits(), "----");
    type({19, 19, 19, 19});
    press(K::kOk);
    // Code mode accepts 0000, which number mode refuses, and keeps it as text.
    EXPECT_EQ(code, "0000");
    frames(2);
    // Only the second opening counts; the cancelled one never called ok.
    EXPECT_EQ(caller->oks, 1);
}

} // namespace
