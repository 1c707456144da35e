// Cafe creation as an account without a cafe meets it: opened by the login, a name typed through
// the keyboard, the two options, the request it sends and each of the server's answers.
#include "LoginFixture.h"
#include "data/CZQBaseSprite.h"

namespace logintest {
namespace {

// Takes an account without a cafe through the creation window and compares the request, the window
// and the message box with each reply of the server. SetUp logs in until the window is open and
// then clears the request record, so keys() and fields() show what the confirm button sent. A test
// that needs a special reply or a fault sets it before confirming, because the results are read
// straight after the tap. Names go through the focused text field, as a keyboard would enter them.
class CafeCreateTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        ASSERT_TRUE(server.setAccount("nocafe"));
        start()->Login("111");
        frames(10);
        ASSERT_TRUE(creation()->isVisible());
        server.clearRequests();
    }
    void typeName(const std::string& name)
    {
        // The tap has to focus the name field, because typeIntoFocused names no target. A failed
        // check leaves only this helper, not the calling test, and then nothing is typed.
        tapControl(creation(), CSNGManagerCreateWnd::kNameBox);
        ASSERT_EQ(engine::TextField::focused(), creation()->getNameField());
        engine::TextField::typeIntoFocused(name);
    }
    unsigned frameOf(int control) const
    {
        CZQBaseSprite* sprite = creation()->WndAtIndex(control)->getWndSprite();
        // 99 is neither of the frames the tests expect, 0 or 1, so a control without a sprite
        // fails the comparison instead of crashing on a null pointer.
        return sprite ? sprite->getCurFrame() : 99u;
    }
    void confirm() { tapControl(creation(), CSNGManagerCreateWnd::kConfirm); }
};

TEST_F(CafeCreateTest, AccountWithoutACafeGetsTheCreationWindowAndTheStartButton)
{
    EXPECT_EQ(server.requestsFor("cafe/get_cafe").size(), 0u) << "cleared after the login";
    EXPECT_TRUE(start()->isVisible());
    EXPECT_FALSE(spinnerOn());
    EXPECT_EQ(handOvers(), 0);
    EXPECT_EQ(layer->getUser(), nullptr);
    // The field sits in the name box: empty, centred, with the box's font size.
    engine::TextField* field = creation()->getNameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getFontSize(), 20.0f);
    EXPECT_EQ(field->getHorizontalAlignment(), engine::TextHAlignment::Center);
}

TEST_F(CafeCreateTest, OptionsShowTheChoiceAndConfirmSendsIt)
{
    // Choice 0 at first: option A shows its selected frame.
    EXPECT_EQ(frameOf(CSNGManagerCreateWnd::kOptionA), 1u);
    EXPECT_EQ(frameOf(CSNGManagerCreateWnd::kOptionB), 0u);
    // Picking B must also put A back: just one of the two shows frame 1 at a time.
    tapControl(creation(), CSNGManagerCreateWnd::kOptionB);
    EXPECT_EQ(frameOf(CSNGManagerCreateWnd::kOptionA), 0u);
    EXPECT_EQ(frameOf(CSNGManagerCreateWnd::kOptionB), 1u);
    typeName("Sunny Paws");
    confirm();
    // The login cafe id, no social id, the name as typed, the choice.
    EXPECT_EQ(fields("cafe/create_cafe"), (std::vector<std::string>{"3001", "", "Sunny Paws", "1"}));
}

TEST_F(CafeCreateTest, CreatedCafeClosesTheWindowDropsTheKeyAndNeedsAnotherStart)
{
    // Checked first, so that the empty key after confirming proves it was dropped and not that it
    // was never there.
    ASSERT_FALSE(CurlApi::getLoginKey().empty());
    typeName("Sunny Paws");
    confirm();
    EXPECT_FALSE(creation()->isVisible());
    EXPECT_TRUE(CurlApi::getLoginKey().empty());
    EXPECT_TRUE(layer->getCreateID());
    EXPECT_TRUE(layer->getStartIntro());
    EXPECT_EQ(java->callCount(kEngineHelperClass, "SetLocalPush"), 1u);
    EXPECT_EQ(logRecords().size(), 1u);
    EXPECT_EQ(keys(), std::vector<std::string>{"cafe/create_cafe"}) << "the login is not run again by itself";
}

// A result code of the server with the text ids of the box title and body it must lead to, for
// example -9 with title 12144 and body 12143.
struct RefusalCase {
    int result;
    int title;
    int body;
};

class CafeCreateRefusal : public CafeCreateTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CafeCreateRefusal, KeepsTheWindowOpenClearsTheNameAndSaysWhy)
{
    const RefusalCase c = GetParam();
    server.setAnswer("cafe/create_cafe",
                     "<RSLT Result=\"" + std::to_string(c.result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
    typeName("Paws");
    confirm();
    EXPECT_TRUE(creation()->isVisible());
    EXPECT_EQ(creation()->getNameField()->getString(), "");
    EXPECT_TRUE(boxShows(text(c.title)));
    // The body names the typed name.
    const std::string body = text(c.body);
    const std::size_t at = body.find("%s");
    ASSERT_NE(at, std::string::npos);
    // Compares the words up to the "%s" with the typed name directly behind them, so the
    // placeholder itself must be gone from the box.
    EXPECT_TRUE(boxShows(body.substr(0, at) + "Paws")) << engine::SceneDump::running();
    // A refusal keeps the login key, unlike a created cafe, which drops it.
    EXPECT_FALSE(CurlApi::getLoginKey().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, CafeCreateRefusal,
                         ::testing::Values(RefusalCase{-9, 12144, 12143}, RefusalCase{-20020, 12146, 12145}));

// The refusal's text has 255 bytes at most: a long name is cut on a whole character (three bytes
// each here) and the words after it stay.
TEST_F(CafeCreateTest, ARefusalOfALongNameCutsTheNameAndKeepsTheWords)
{
    server.setAnswer("cafe/create_cafe", "<RSLT Result=\"-9\" timestamp=\"{{timestamp}}\"> </RSLT>");
    std::string name;
    // 100 characters of three bytes make 300 bytes, more than the whole message may hold, so a cut
    // is needed however short the words are.
    for (int i = 0; i < 100; ++i)
        name += "\xEA\xB0\x80";  // U+AC00
    typeName(name);
    // The field keeps the full name, so the cut seen below belongs to the message and not to the
    // typing.
    ASSERT_EQ(creation()->getNameField()->getString(), name);
    confirm();
    const std::string body = text(12143);
    const std::size_t at = body.find("%s");
    ASSERT_NE(at, std::string::npos);
    // The two bytes taken off are the "%s", which the name replaces.
    const std::size_t words = body.size() - 2;
    // Integer division rounds the room left for the name down to whole characters: with 40 bytes
    // of words, 215 are left, and 215 / 3 * 3 keeps 213 bytes, or 71 characters.
    const std::size_t kept = (255 - words) / 3 * 3;
    const std::string shown = body.substr(0, at) + name.substr(0, kept) + body.substr(at + 2);
    ASSERT_LE(shown.size(), 255u);
    // Rounding down gives up two bytes at most, so the length is 253 to 255; at 252 one more
    // character would have fitted.
    ASSERT_GT(shown.size(), 252u);
    EXPECT_TRUE(boxShows(shown)) << engine::SceneDump::running();
}

TEST_F(CafeCreateTest, RefusalWhoseTextIsNoPatternShowsTheTextAsItIs)
{
    // 12147 of the sample table has no "%s": it is shown plain, never used as a pattern.
    server.setAnswer("cafe/create_cafe", "<RSLT Result=\"-20019\" timestamp=\"{{timestamp}}\"> </RSLT>");
    typeName("Paws");
    confirm();
    // The title is the same one that -20020 gets; only the body differs.
    EXPECT_TRUE(boxShows(text(12146)));
    EXPECT_TRUE(boxShows(text(12147)));
    EXPECT_TRUE(creation()->isVisible());
}

TEST_F(CafeCreateTest, OtherResultKeepsTheWindowAndTheName)
{
    server.setAnswer("cafe/create_cafe", "<RSLT Result=\"-77\" timestamp=\"{{timestamp}}\"> </RSLT>");
    typeName("Paws");
    confirm();
    EXPECT_TRUE(creation()->isVisible());
    EXPECT_EQ(creation()->getNameField()->getString(), "Paws");
    // Unlike the refusals above, this code opens no box, and the typed name stays in the field.
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(CafeCreateTest, FailedTransferOpensTheConnectionWindowAndHidesThisOne)
{
    server.setFault("cafe/create_cafe", testserver::Fault::httpStatus(500));
    typeName("Paws");
    confirm();
    EXPECT_EQ(connectFails, 1);
    EXPECT_FALSE(creation()->isVisible());
    EXPECT_TRUE(start()->isVisible());
}

TEST_F(CafeCreateTest, NameWithTheServersSeparatorsIsRefusedHereAndNeverSent)
{
    for (const char* name : {"Cat,Cafe", "Cat^Cafe", "Cat#Cafe", ",", "a^b#c"}) {
        SCOPED_TRACE(name);
        typeName(name);
        confirm();
        // The record is not cleared between the names, so an empty list here covers the earlier
        // ones as well.
        EXPECT_TRUE(keys().empty());
        EXPECT_TRUE(boxShows(text(CSNGManagerCreateWnd::kTextInvalidTitle)));
        EXPECT_TRUE(creation()->isVisible());
        // Closes the box, so that the next pass finds a newly opened one and not the one left from
        // this name.
        answerBox(true);
    }
}

TEST_F(CafeCreateTest, OtherCharactersOfANameReachTheServerExactly)
{
    for (const std::string name : {"Tom & Jerry=1+1 100%", "Caf\xC3\xA9 \xE7\x8C\xAB", ""}) {
        SCOPED_TRACE(name);
        server.clearRequests();
        // This reply leaves the window open for the next name; a created cafe would close it after
        // the first.
        server.setAnswer("cafe/create_cafe", "<RSLT Result=\"-77\" timestamp=\"{{timestamp}}\"> </RSLT>");
        typeName(name);
        confirm();
        const auto sent = fields("cafe/create_cafe");
        // Still four fields with "&", "=" and "+" in the name: these characters must not split the
        // request. The check also guards the indexes below.
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[2], name);
        EXPECT_EQ(sent[3], "0");
    }
}

} // namespace
} // namespace logintest
