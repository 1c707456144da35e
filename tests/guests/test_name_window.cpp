// The cafe name window: its row in the login batch, the opening texts by mode, the input area,
// the rename against the local game server, the withdrawal word and the level package after a
// level-up opening.
#include <gtest/gtest.h>

#include <functional>

#include "NameWndFixture.h"
#include "net/CZQPacketSender.h"
#include "shop/ShopApi.h"

namespace nametest {
namespace {

// The text ids the window shows.
constexpr int kTextRenameTitle = 3307;  // mode 0: labels 7, 11, 5 and 3
constexpr int kTextRenameOk = 2794;
constexpr int kTextRenameMessage = 3305;
constexpr int kTextRenameHint = 3306;
constexpr int kTextWithdrawTitle = 7503;  // mode 1: labels 7, 11, 5 and 3
constexpr int kTextWithdrawOk = 3191;
constexpr int kTextWithdrawMessage = 7504;
constexpr int kTextWithdrawHint = 7505;
constexpr int kTextRuleTitle = 12109;  // title of every naming-rule refusal
constexpr int kTextSpace = 12114;
constexpr int kTextRefusedTitle = 675;  // rename result -3
constexpr int kTextRefusedBody = 677;
constexpr int kTextWrongWordTitle = 597;  // mode 1: the typed word is not "delete"
constexpr int kTextWrongWordBody = 598;
constexpr int kTextWithdrawAskTitle = 12036;  // the withdrawal confirmation
constexpr int kTextWithdrawAskBody = 224;

TEST_F(NameWndTest, LoginBatchMakesTheWindowHiddenFromItsLayout)
{
    ASSERT_NE(wnd(), nullptr);
    EXPECT_EQ(wnd()->getParent(), ctrl);
    EXPECT_EQ(wnd()->getIndex(), W::kIndex);
    EXPECT_TRUE(wnd()->getPreLoad());
    EXPECT_FALSE(wnd()->isVisible());
    for (int control : {W::kHint, W::kInputBox, W::kMessage, W::kTitle, W::kClose, W::kOk, W::kOkCaption})
        EXPECT_NE(wnd()->WndAtIndex(control), nullptr) << "control " << control;
    // The field lies over the input area.
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getParent(), wnd());
    // The field must cover the control exactly. Both origins are converted to world space because
    // the two nodes need not share a parent, so their local positions could not be compared
    // directly.
    CZQBaseSpriteWnd* box4 = wnd()->WndAtIndex(W::kInputBox);
    EXPECT_EQ(field()->getContentSize(), box4->getContentSize());
    EXPECT_EQ(field()->convertToWorldSpace({0, 0}), box4->convertToWorldSpace({0, 0}));
    EXPECT_EQ(field()->getFontName(), W::kFont);
    EXPECT_FLOAT_EQ(field()->getFontSize(), 18.0f);
}

// Rows are filled by position: the ids follow in the order title, OK caption, message, hint, which
// is not the numeric order of the labels.
struct OpeningCase {
    int mode;
    const char* field;
    int title, ok, message, hint;  // labels 7, 11, 5, 3
};

TEST_F(NameWndTest, OpeningShowsTheTextsOfItsModeAndRegistersTheCloseControl)
{
    const OpeningCase cases[] = {
        // The user key, which the name equals until one is chosen, is a credential: never shown.
        {W::kModeRename, "", kTextRenameTitle, kTextRenameOk, kTextRenameMessage, kTextRenameHint},
        {W::kModeWithdraw, "", kTextWithdrawTitle, kTextWithdrawOk, kTextWithdrawMessage,
         kTextWithdrawHint},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The leftover text makes the check for an empty field mean that opening cleared it, not
        // that the field was empty from the start.
        field()->setString("left over");
        open(c.mode);
        EXPECT_TRUE(wnd()->isVisible());
        EXPECT_EQ(wnd()->getMode(), c.mode);
        EXPECT_EQ(field()->getString(), c.field);
        EXPECT_EQ(wnd()->label(W::kTitle)->getString(), text(c.title));
        EXPECT_EQ(wnd()->label(W::kOkCaption)->getString(), text(c.ok));
        EXPECT_EQ(wnd()->label(W::kMessage)->getString(), text(c.message));
        EXPECT_EQ(wnd()->label(W::kHint)->getString(), text(c.hint));
        // The back key presses close 8.
        const auto stack = ctrl->getCloseStack();
        // The entry on top of the close stack must name this window and its close control, since
        // the back key acts on that entry. The assertion guards back(), which is undefined on an
        // empty container. The copy is taken before the window closes.
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.back().wnd, wnd());
        EXPECT_EQ(stack.back().index, W::kClose);
        // The call takes the top entry and presses its control; two frames let the press take
        // effect before visibility is checked.
        ctrl->fnDeleteCloseUIInfo_ForBackSpace();
        frames(2);
        EXPECT_FALSE(wnd()->isVisible());
    }
}

TEST_F(NameWndTest, InputAreaEmptiesTheFieldAndOpensTheKeyboardWhichOtherTouchesClose)
{
    field()->setString("typed");
    open(W::kModeRename);
    ASSERT_EQ(field()->getString(), "");
    field()->setString("Mochi");
    // Tapping the input area throws away what was typed. The field is filled again just before,
    // because opening had already removed the earlier text and the clearing would not show.
    tapControl(wnd(), W::kInputBox);
    EXPECT_EQ(field()->getString(), "");
    EXPECT_EQ(engine::TextField::focused(), field());
    tapControl(wnd(), W::kTitle);
    EXPECT_FALSE(engine::TextField::isKeyboardOpen());
    // The keyboard callback without data empties the field; it never puts the user key in.
    field()->setString("Mochi");
    wnd()->OnKeyboard(nullptr, nullptr);
    EXPECT_EQ(field()->getString(), "");
    EXPECT_NE(field()->getString(), kUserKey);
}

TEST_F(NameWndTest, RenameStoresTheNameOnTheRecordTheHudAndTheAvatar)
{
    server.setAnswer(kRenameKey, R"(<RSLT Result="1"> </RSLT>)");
    typeAndPressOk(W::kModeRename, "Mochi\xEA\xB0\x80");
    const auto sent = server.requestsFor(kRenameKey);
    ASSERT_EQ(sent.size(), 1u);
    // The recorded parameters are a number and the name, joined by a comma, with the three bytes
    // of the wide character unchanged. By the naming rules this name counts 5 + 2 = 7 units and
    // passes.
    EXPECT_EQ(sent[0].P, "4242,Mochi\xEA\xB0\x80");
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(record()->getName(), "Mochi\xEA\xB0\x80");
    EXPECT_EQ(record()->getLoginId(), "Mochi\xEA\xB0\x80");
    EXPECT_EQ(hudLabel->getString(), "Mochi\xEA\xB0\x80");
    EXPECT_EQ(avatarRenames, (std::vector<AvatarRename>{{"Mochi\xEA\xB0\x80", false, 0}}));
}

// One row per way a rename can fail. serve prepares the server, and requests tells how many rename
// calls must reach it: 0 when the naming rules stop the name before anything is sent.
struct UnchangedCase {
    const char* what;
    std::function<void(testserver::LocalGameServer&)> serve;
    const char* typed;
    std::size_t requests;
    int boxTitle, boxBody;  // 0: no box of this window
};

TEST_F(NameWndTest, RefusedOrFailedRenameChangesNothing)
{
    const UnchangedCase cases[] = {
        {"result -3", [](auto& s) { s.setAnswer(kRenameKey, R"(<RSLT Result="-3"> </RSLT>)"); }, "Mochi", 1,
         kTextRefusedTitle, kTextRefusedBody},
        {"another result", [](auto& s) { s.setAnswer(kRenameKey, R"(<RSLT Result="-7"> </RSLT>)"); }, "Mochi", 1, 0, 0},
        {"server error", [](auto& s) { s.setFault(kRenameKey, testserver::Fault::httpStatus(500)); }, "Mochi", 1, 0, 0},
        {"closed without answer", [](auto& s) { s.setFault(kRenameKey, testserver::Fault::closedWithoutAnswer()); },
         "Mochi", 1, 0, 0},
        {"a name the rules refuse", [](auto& s) { s.setAnswer(kRenameKey, R"(<RSLT Result="1"> </RSLT>)"); },
         "Tea Cake", 0, kTextRuleTitle, kTextSpace},
    };
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier success leaves its result behind: a failed request must not reuse it.
        server.setAnswer(kRenameKey, R"(<RSLT Result="1"> </RSLT>)");
        // This direct call makes a successful request with the name already held, so the sender
        // has result 1 behind it without any change to the records. The request log is cleared
        // afterwards so that the call does not count towards the row.
        CZQPacketSender::getPacketSender()->update_cafe_name(static_cast<int>(kCafe), kOldName);
        server.clearRequests();
        c.serve(server);
        typeAndPressOk(W::kModeRename, c.typed);
        EXPECT_EQ(server.requestsFor(kRenameKey).size(), c.requests);
        EXPECT_TRUE(wnd()->isVisible());
        // The window stays open with the typed text in place, so the player can correct it or try
        // again.
        EXPECT_EQ(field()->getString(), c.typed);
        EXPECT_EQ(record()->getName(), kOldName);
        EXPECT_EQ(record()->getLoginId(), kOldName);
        EXPECT_EQ(hudLabel->getString(), "");
        EXPECT_TRUE(avatarRenames.empty());
        if (c.boxTitle) {
            EXPECT_TRUE(boxShowsTexts(c.boxTitle, c.boxBody));
        }
        // Answers whatever box is open, also one that the row does not name, so that it cannot
        // cover the window in the next row. Faults are cleared and the window is closed for the
        // same reason.
        if (box()->isVisible())
            answerOnTop(true);
        server.clearFaults();
        wnd()->setShow_AvataNameWnd(false, W::kModeRename, false);
    }
}

struct WordCase {
    const char* typed;
    bool confirms;
};

TEST_F(NameWndTest, WithdrawalOpensOnlyForTheExactWord)
{
    // The comparison is exact: a capital letter, a space on either side, a missing letter or an
    // empty field each lead to the wrong-word box.
    const WordCase cases[] = {
        {"delete", true}, {"Delete", false}, {"delete ", false}, {" delete", false}, {"delet", false}, {"", false},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAndPressOk(W::kModeWithdraw, c.typed);
        // Both modes share the OK control, so this makes sure that the withdrawal mode does not
        // send the typed word as a new name.
        EXPECT_TRUE(server.requestsFor(kRenameKey).empty());
        if (c.confirms) {
            EXPECT_FALSE(wnd()->isVisible());
            EXPECT_TRUE(boxShowsTexts(kTextWithdrawAskTitle, kTextWithdrawAskBody));
            EXPECT_EQ(box()->getMakeType(), W::kWithdrawBoxType);
            answerOnTop(false);
        } else {
            EXPECT_TRUE(wnd()->isVisible());
            EXPECT_TRUE(boxShowsTexts(kTextWrongWordTitle, kTextWrongWordBody));
            EXPECT_EQ(box()->getMakeType(), MSGBOX_OK);
            answerOnTop(true);
            wnd()->setShow_AvataNameWnd(false, W::kModeWithdraw, false);
        }
    }
    // Saying no leaves the account alone.
    EXPECT_TRUE(server.requestsFor("auth/leave_cafe").empty());
}

TEST_F(NameWndTest, YesToTheWithdrawalAsksTheServerToLeaveTheCafe)
{
    server.setAnswer("auth/leave_cafe", R"(<RSLT Result="-5"> </RSLT>)");
    typeAndPressOk(W::kModeWithdraw, "delete");
    ASSERT_TRUE(boxShowsTexts(kTextWithdrawAskTitle, kTextWithdrawAskBody));
    answerOnTop(true);
    const auto sent = server.requestsFor("auth/leave_cafe");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "4242,1");
}

TEST_F(NameWndTest, ClosingAfterALevelUpOpeningShowsTheLevelPackageOnce)
{
    std::vector<tagPACKAGEINFO*> shown;
    shopApi().VAZPackageWnd.fnPackageShow.link([&](bool show, tagPACKAGEINFO* package, bool loginFlag) {
        EXPECT_TRUE(show);
        EXPECT_FALSE(loginFlag);
        shown.push_back(package);
    });
    // The package is compared by pointer, so the window has to pass on this very record for level
    // 2 and not a copy.
    tagPACKAGEINFO* levelPackage = ZQBuffData::getShareGameBuffData()->fnGetLevelLimitPackage(2);

    open(W::kModeRename, false);
    tapControl(wnd(), W::kClose);
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_TRUE(shown.empty());

    // The second argument marks an opening caused by a level-up and sets the isAttendance flag.
    // Closing consumes the flag, so the package appears once per such opening; the plain opening
    // above shows none.
    open(W::kModeRename, true);
    EXPECT_TRUE(wnd()->getisAttendance());
    tapControl(wnd(), W::kClose);
    EXPECT_FALSE(wnd()->isVisible());
    EXPECT_EQ(shown, (std::vector<tagPACKAGEINFO*>{levelPackage}));
    EXPECT_FALSE(wnd()->getisAttendance());

    // The flag went with the package: closing again shows nothing more.
    wnd()->setShow_AvataNameWnd(false, W::kModeRename, false);
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace nametest
