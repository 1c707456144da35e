// The coupon popup against the local game server: the code typed into the field goes to the
// server with the player's cafe, success lights up the mailbox, refusals show their texts and
// keep the popup open with the code.
#include "OptionFixture.h"

#include "world/CSNGBaseMapMgr.h"
#include "cafe/CafeApi.h"

namespace optiontest {
namespace {

using C = CSNGCouponPopupWnd;

// Plays the popup through its controls: openCoupon() shows it, type() focuses the field and enters
// a code, and a tap on the redeem control sends it. answerCoupon() or a server fault has to be set
// before that tap, since the tests read the outcome right after it. The outcome shows in the
// message label, the field's text, the popup's visibility and the layer's present flag.
class CouponTest : public OptionTest {
protected:
    void openCoupon()
    {
        // A failed ASSERT in a helper leaves the helper alone; the calling test goes on.
        ASSERT_NE(coupon(), nullptr);
        coupon()->SetShow(true);
        frames(1);
        ASSERT_NE(coupon()->getTextField(), nullptr);
    }
    // Typing as the player does: a tap on the box opens the keyboard, then the keys.
    void type(const std::string& code)
    {
        // The tap also clears the field, so a typed code replaces what was there.
        tapControl(coupon(), C::kInputBox);
        ASSERT_TRUE(coupon()->getTextField()->isAttachedWithIME());
        engine::TextField::typeIntoFocused(code);
    }
    std::string field() const { return coupon()->getTextField()->getString(); }
    std::string message() const { return labelText(coupon(), C::kMessage); }
    void answerCoupon(int result)
    {
        server.setAnswer("gift/set_coupon_gift",
                         "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"1700000000\"> </RSLT>");
    }
};

TEST_F(CouponTest, ShowSetsThePromptAndRegistersForTheBackKey)
{
    openCoupon();
    EXPECT_EQ(message(), text(C::kTextPrompt));
    EXPECT_TRUE(field().empty());
    // No control is tapped here, so the popup can close only through what its show registered for
    // the back key.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_FALSE(coupon()->isVisible());
}

TEST_F(CouponTest, RedeemSendsTheTypedCodeWithThePlayersCafe)
{
    openCoupon();
    type("SPRING&GIFT=1 %");
    tapControl(coupon(), C::kRedeem);
    const auto requests = server.requestsFor("gift/set_coupon_gift");
    ASSERT_EQ(requests.size(), 1u);
    // The form encoding keeps "&", "=", "+" and "%" inside the code.
    EXPECT_EQ(requests[0].P, std::to_string(kCafe) + ",SPRING&GIFT=1 %");
    EXPECT_EQ(requests[0].L, CurlApi::getLoginKey());
}

TEST_F(CouponTest, SuccessLightsTheMailboxAndClosesWithAnEmptyField)
{
    int effects = 0;
    cafeApi().CSNGCatInnerObj.fnMailBoxEffect.link([&](engine::Node*) { ++effects; });
    answerCoupon(1);
    openCoupon();
    type("WELCOME");
    tapControl(coupon(), C::kRedeem);
    EXPECT_TRUE(boxShows(text(C::kTextDoneBody)));
    // The present flag is set even with no map shown; the effect on the mailbox object needs the
    // map.
    EXPECT_TRUE(layer->getisPresent());
    EXPECT_FALSE(coupon()->isVisible());
    EXPECT_TRUE(field().empty());
    // No cafe map is shown here, so there is no mailbox to light.
    EXPECT_EQ(CSNGBaseMapMgr::getShown(), nullptr);
    EXPECT_EQ(effects, 0);

    answerBox(true);
    // The second show has to start afresh, with the prompt and no trace of "WELCOME".
    openCoupon();
    EXPECT_EQ(message(), text(C::kTextPrompt));
    EXPECT_TRUE(field().empty());
}

// Pairs the server's Result value with the id of the text the popup must show for it.
struct RefusalCase {
    int result;
    int text;
};

class CouponRefusals : public CouponTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CouponRefusals, ShowTheirTextAndKeepTheCode)
{
    const RefusalCase c = GetParam();
    answerCoupon(c.result);
    openCoupon();
    type("OLDCODE");
    tapControl(coupon(), C::kRedeem);
    EXPECT_EQ(message(), text(c.text));
    EXPECT_TRUE(coupon()->isVisible());
    EXPECT_EQ(field(), "OLDCODE");
    // A refusal must not announce a present.
    EXPECT_FALSE(layer->getisPresent());
}

// Result 0 shares its text with a request that gets no answer, and -9 shows the invalid-code text.
INSTANTIATE_TEST_SUITE_P(Results, CouponRefusals,
                         ::testing::Values(RefusalCase{-5, C::kTextUsed}, RefusalCase{-6, C::kTextExpired},
                                           RefusalCase{0, C::kTextNoAnswer}, RefusalCase{-9, C::kTextInvalid}));

TEST_F(CouponTest, AnUnansweredRequestShowsTheNoAnswerText)
{
    // The server drops the connection without a reply. The code stays in the field, so the player
    // can try again without typing it anew.
    server.setFault("gift/set_coupon_gift", testserver::Fault::closedWithoutAnswer());
    openCoupon();
    type("LOST");
    tapControl(coupon(), C::kRedeem);
    EXPECT_EQ(message(), text(C::kTextNoAnswer));
    EXPECT_EQ(field(), "LOST");
}

TEST_F(CouponTest, NothingIsSentForAnEmptyFieldOrACodeWithAFieldSeparator)
{
    openCoupon();
    tapControl(coupon(), C::kRedeem);
    // Commas separate the request's fields, so this code would turn "cafe,code" into the four
    // fields 4242, A, 1 and 999.
    type("A,1,999");
    tapControl(coupon(), C::kRedeem);
    // Covers both taps, the one on the empty field and the one with the commas.
    EXPECT_TRUE(server.requestsFor("gift/set_coupon_gift").empty());
    EXPECT_EQ(message(), text(C::kTextInvalid));
}

TEST_F(CouponTest, PasteTakesTheClipboardOnlyWhenItHoldsText)
{
    openCoupon();
    type("TYPED");
    java->setResult(kEngineHelperClass, "getPaste", std::string());
    tapControl(coupon(), C::kPaste);
    EXPECT_EQ(field(), "TYPED");
    java->setResult(kEngineHelperClass, "getPaste", std::string("PASTED42"));
    // Pasting replaces the field's text: the result is "PASTED42", not "TYPEDPASTED42".
    tapControl(coupon(), C::kPaste);
    EXPECT_EQ(field(), "PASTED42");
    EXPECT_FALSE(coupon()->getTextField()->isAttachedWithIME()) << "every event closes the keyboard";

    tapControl(coupon(), C::kInputBox);
    EXPECT_TRUE(field().empty()) << "the box clears the field";
    tapControl(coupon(), C::kClose);
    EXPECT_FALSE(coupon()->isVisible());
}

} // namespace
} // namespace optiontest
