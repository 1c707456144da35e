// The host's script: the commands a good line makes, the file and line number a bad line is
// reported with, and the order commands of one frame keep.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostCommandLine.h"
#include "HostScript.h"
#include "ScreenTargets.h"

namespace {

using Kind = HostCommand::Kind;

// One row of the good-line table. What the parser filled in is flattened into one string, so a
// single test body can check commands that use quite different fields.
struct GoodLine {
    const char* line;
    int frame;
    Kind kind;
    // For a kind that has nothing more to tell, such as back or pause, this is the empty string,
    // which also proves that no name or argument slipped into the command.
    const char* summary;  // x,y for taps and fingers; result and args for Java results; verb|recipe
                          // of machines; the object id of touches; a finger's end, distances and
                          // frames after the point
};

// Writes two floats as whole tenths, so that points compare as exact text: 12.5 and -3 become
// "125,-30". The cast cuts off whatever lies beyond the first decimal, so a row can only tell
// values apart down to a tenth.
std::string tenths(float x, float y) { return std::to_string(static_cast<int>(x * 10)) + "," + std::to_string(static_cast<int>(y * 10)); }

// Picks the fields that matter for the command's kind and joins them as text. The kinds tested by
// name return early; the rest fall through to the result and its arguments. A kind that keeps its
// data in other fields needs a branch of its own, or a wrong value there would not show up in the
// tables.
std::string summary(const HostCommand& c)
{
    // These four return before the name is looked at, so their text is the point alone: "at 11
    // move 410.5 -5" gives "4105,-50".
    if (c.kind == Kind::Tap || c.kind == Kind::Down || c.kind == Kind::Move || c.kind == Kind::Up)
        return tenths(c.x, c.y);
    // A finger started on a named control carries the name for its start point.
    const std::string from = c.result.empty() ? tenths(c.x, c.y) : c.result;
    // The end of a drag is written as a point even when its start is a name: "drag gauge-finish 10
    // 20.5 4" gives "gauge-finish>100,205/4", where 4 is the span in frames.
    if (c.kind == Kind::Drag)
        return from + ">" + tenths(c.x2, c.y2) + "/" + std::to_string(c.span);
    // A hold has no end point, so the start and the span say it all: "hold 400 240 80" gives
    // "4000,2400/80".
    if (c.kind == Kind::Hold)
        return from + "/" + std::to_string(c.span);
    // The centre is written from x and y and not through the name, and the two distances share the
    // tenths format: "pinch 400 240 100 300.5 1" gives "4000,2400 1000,3005/1". Their order
    // counts, since 300 to 100 is also a valid pinch.
    if (c.kind == Kind::Pinch)
        return tenths(c.x, c.y) + " " + tenths(c.from, c.to) + "/" + std::to_string(c.span);
    // For quests the line number is part of the result text, so "open quest 7" is checked here as
    // "quest 7". The object field, which holds that number too, is checked by the built-in
    // script's test.
    if (c.kind == Kind::Press || c.kind == Kind::Open)
        return c.result;
    // The recipe is written even where the line gives none, so "machine collect" must leave it at
    // 0 and reads "collect|0".
    if (c.kind == Kind::Machine)
        return c.result + "|" + std::to_string(c.recipe);
    // The words "touch site" and "pet talking" come out as object 0. A typed 0 is refused in the
    // bad lines, so 0 can only come from the word.
    if (c.kind == Kind::Touch || c.kind == Kind::Outside || c.kind == Kind::Pet || c.kind == Kind::PetSofa || c.kind == Kind::PetMatch)
        return std::to_string(c.object);
    // Floor counts in whole tiles, so the numbers are written as they are and not in tenths:
    // "floor 8 12" gives "8,12".
    if (c.kind == Kind::Floor)
        return std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y));
    // Reached by the Java results and by the plain verbs. Without a result and arguments the text
    // stays empty.
    std::string out = c.result;
    // Each argument may be absent, which is why it is tested before it is read. The three cases
    // stay apart in the text: a bare NULL gives "|<null>", a quoted "NULL" gives "|NULL", and an
    // empty quoted text gives just the bar, as in "rid|".
    for (const auto& a : c.args)
        out += "|" + (a ? *a : std::string("<null>"));
    return out;
}

// Adds nothing to the base class; it gives the table below a suite name and a row type.
class GoodLines : public ::testing::TestWithParam<GoodLine> {};

// Runs once for each row, so a failing line does not keep the others from being checked.
TEST_P(GoodLines, MakeTheirCommand)
{
    const GoodLine& g = GetParam();
    // Commands pile up in a script over several parse calls, so each row starts with a fresh one;
    // otherwise the count of one below would not hold.
    HostScript script;
    // The error is only read when the parse has failed, because the text after the macro is not
    // evaluated on success. That matters since the error is an optional that is empty after a good
    // parse.
    ASSERT_TRUE(script.parse(g.line, "s")) << script.error()->text();
    const auto commands = script.commands();
    // Must stop the test on a mismatch, because the first command is indexed right after it.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].frame, g.frame);
    EXPECT_EQ(commands[0].kind, g.kind);
    EXPECT_EQ(summary(commands[0]), g.summary);
    // The origin is the source name handed to parse, a colon and the line number counted from 1.
    EXPECT_EQ(commands[0].origin, "s:1");
}

// Besides one or more rows per verb, the table pins the tolerant side of the reader: leading
// blanks, a trailing comment, a carriage return left by Windows line ends, negative and fractional
// coordinates, frame 0, and 10000 as the longest span. A new verb or window name should get a row
// here and its wrong forms in the bad lines.
INSTANTIATE_TEST_SUITE_P(
    HostScript, GoodLines,
    ::testing::Values(GoodLine{"at 40 tap 400 90", 40, Kind::Tap, "4000,900"},
                      GoodLine{"  at 0 tap 12.5 -3   # off the bottom edge", 0, Kind::Tap, "125,-30"},
                      GoodLine{"at 7 back\r", 7, Kind::Back, ""},
                      GoodLine{"at 60 press start-button", 60, Kind::Press, "start-button"},
                      GoodLine{"at 61 press \"box-ok\"  # the guest box", 61, Kind::Press, "box-ok"},
                      GoodLine{"at 200 open settings", 200, Kind::Open, "settings"},
                      GoodLine{"at 300 open balloon", 300, Kind::Open, "balloon"},
                      GoodLine{"at 3400 open profile", 3400, Kind::Open, "profile"},
                      GoodLine{"at 300 open gifts", 300, Kind::Open, "gifts"},
                      GoodLine{"at 300 open friends", 300, Kind::Open, "friends"},
                      GoodLine{"at 310 open quest 7", 310, Kind::Open, "quest 7"},
                      GoodLine{"at 80 pause", 80, Kind::Pause, ""},
                      GoodLine{"at 900 resume", 900, Kind::Resume, ""},
                      GoodLine{"at 3 java locale KR ko", 3, Kind::Java, "locale|KR|ko"},
                      // Quotes keep blanks and a '#'; the bare word NULL is a null text, a quoted one is not.
                      GoodLine{"at 5 java facebook-user 77 \"Mi # Ra\" NULL", 5, Kind::Java, "facebook-user|77|Mi # Ra|<null>"},
                      GoodLine{"at 5 java rid \"NULL\"", 5, Kind::Java, "rid|NULL"},
                      GoodLine{"at 9 java rid \"\"", 9, Kind::Java, "rid|"},
                      GoodLine{"at 1 java billing -1", 1, Kind::Java, "billing|-1"},
                      // The store's cancel comes with both values or none.
                      GoodLine{"at 1 java cancel", 1, Kind::Java, "cancel"},
                      GoodLine{"at 1 java cancel TOKEN T1001-1", 1, Kind::Java, "cancel|TOKEN|T1001-1"},
                      GoodLine{"at 300 open premium", 300, Kind::Open, "premium"},
                      GoodLine{"at 2 java guest-signin", 2, Kind::Java, "guest-signin"},
                      GoodLine{"at 200 machine order 4", 200, Kind::Machine, "order|4"},
                      GoodLine{"at 900 machine collect", 900, Kind::Machine, "collect|0"},
                      GoodLine{"at 970 touch -1005", 970, Kind::Touch, "-1005"},
                      GoodLine{"at 971 touch 7022", 971, Kind::Touch, "7022"},
                      GoodLine{"at 972 touch site", 972, Kind::Touch, "0"},
                      GoodLine{"at 972 outside 8002", 972, Kind::Outside, "8002"},
                      GoodLine{"at 972 pet 303", 972, Kind::Pet, "303"},
                      GoodLine{"at 973 pet talking", 973, Kind::Pet, "0"},
                      GoodLine{"at 974 floor 8 12", 974, Kind::Floor, "8,12"},
                      GoodLine{"at 975 press bill", 975, Kind::Press, "bill"},
                      GoodLine{"at 976 pet-sofa 301", 976, Kind::PetSofa, "301"},
                      GoodLine{"at 977 pet-match 302", 977, Kind::PetMatch, "302"},
                      GoodLine{"at 978 press heart-icon", 978, Kind::Press, "heart-icon"},
                      GoodLine{"at 979 attend", 979, Kind::Attend, ""},
                      GoodLine{"at 10 down 400 240", 10, Kind::Down, "4000,2400"},
                      GoodLine{"at 11 move 410.5 -5", 11, Kind::Move, "4105,-50"},
                      GoodLine{"at 12 up 410 235", 12, Kind::Up, "4100,2350"},
                      GoodLine{"at 20 drag 400 240 200 240.5 20", 20, Kind::Drag, "4000,2400>2000,2405/20"},
                      GoodLine{"at 30 hold 400 240 80", 30, Kind::Hold, "4000,2400/80"},
                      GoodLine{"at 31 hold shortage-item-1 30", 31, Kind::Hold, "shortage-item-1/30"},
                      GoodLine{"at 32 drag gauge-finish 10 20.5 4", 32, Kind::Drag, "gauge-finish>100,205/4"},
                      GoodLine{"at 40 pinch 400 240 100 300.5 1", 40, Kind::Pinch, "4000,2400 1000,3005/1"},
                      GoodLine{"at 41 pinch 400 240 300 100 10000", 41, Kind::Pinch, "4000,2400 3000,1000/10000"}));

// One row of the bad-line table: a line the parser must refuse and the words its message has to
// contain.
struct BadLine {
    const char* line;
    const char* message;  // a part of the reported message
};

// Separate from the good lines because its rows have another type, and a parameterized suite takes
// a single one.
class BadLines : public ::testing::TestWithParam<BadLine> {};

// Puts the bad line in the middle of a valid script, so the test covers the line counting as well
// as the refusal.
TEST_P(BadLines, AreReportedWithTheirLineNumber)
{
    const BadLine& b = GetParam();
    // Two good lines and a comment before: the bad one is line 4.
    const std::string text = "at 1 back\n# a note\nat 2 pause\n" + std::string(b.line) + "\nat 3 resume\n";
    HostScript script;
    // The whole parse must fail although the lines around the bad one are good.
    EXPECT_FALSE(script.parse(text, "start.txt"));
    // Guards the reads of the optional below; going on without an error would dereference an empty
    // one.
    ASSERT_TRUE(script.error().has_value());
    // The number 4 only comes out if the comment line is counted too. Were it skipped in the
    // count, the report would say 3 and point at the wrong place in the user's file.
    EXPECT_EQ(script.error()->origin, "start.txt:4");
    // Searches for a part, so that a row can name just the words that matter to it, such as "(1 to
    // 10000)", and several rows can share the start of one long message.
    EXPECT_NE(script.error()->message.find(b.message), std::string::npos) << script.error()->message;
}

INSTANTIATE_TEST_SUITE_P(
    HostScript, BadLines,
    ::testing::Values(BadLine{"40 tap 400 90", "starts with \"at <frame>\""},
                      BadLine{"at", "the frame must be a whole number"},
                      BadLine{"at -1 back", "the frame must be a whole number"},
                      BadLine{"at 5 open hud", "open takes the name of a window: settings, balloon, profile, shop, todo, experts, daily, gifts, premium, next-pets, friends or quest L"},
                      BadLine{"at 5 open quest 8", "open quest takes a village quest line, 1 to 7"},
                      BadLine{"at 5 java cancel TOKEN", "java cancel takes 2 argument(s)"},
                      BadLine{"at 5 java verify A B C D E F", "java verify takes 7 argument(s)"},
                      BadLine{"at 5 open quest 0", "open quest takes a village quest line, 1 to 7"},
                      BadLine{"at 5 open balloon settings", "open takes the name of a window"},
                      BadLine{"at 4x back", "not \"4x\""},
                      BadLine{"at 99999999999 back", "the frame must be a whole number"},
                      BadLine{"at 4", "a command follows the frame"},
                      BadLine{"at 4 jump", "unknown command \"jump\""},
                      BadLine{"at 4 tap 400", "tap takes two numbers"},
                      BadLine{"at 4 pet", "pet takes the index of a pet"},
                      BadLine{"at 4 pet 0", "pet takes the index of a pet"},
                      BadLine{"at 4 pet -3", "pet takes the index of a pet"},
                      BadLine{"at 4 pet everyone", "pet takes the index of a pet"},
                      BadLine{"at 4 pet-sofa", "pet-sofa takes the index of a pet on the map"},
                      BadLine{"at 4 pet-sofa 0", "pet-sofa takes the index of a pet on the map"},
                      BadLine{"at 4 pet-match -1", "pet-match takes the index of a pet on the map"},
                      BadLine{"at 4 pet-match 301 3", "pet-match takes the index of a pet on the map"},
                      BadLine{"at 4 pet-match talking", "pet-match takes the index of a pet on the map"},
                      BadLine{"at 4 tap 400 nan", "tap takes two numbers"},
                      BadLine{"at 4 tap 400 90 1", "tap takes two numbers"},
                      BadLine{"at 4 back now", "back takes no arguments"},
                      BadLine{"at 4 press", "press takes the name of a control"},
                      BadLine{"at 4 press box-ok box-no", "press takes the name of a control"},
                      BadLine{"at 4 press start", "no control named \"start\" to press"},
                      BadLine{"at 4 press NULL", "press takes the name of a control"},
                      BadLine{"at 4 java", "java needs the name of a result"},
                      BadLine{"at 4 java sign-in", "unknown Java result \"sign-in\""},
                      BadLine{"at 4 java locale KR", "takes 2 argument(s): COUNTRY LANGUAGE"},
                      BadLine{"at 4 java billing yes", "argument 1 must be a whole number"},
                      BadLine{"at 4 java billing NULL", "argument 1 must be a whole number"},
                      BadLine{"at 4 java rid \"open", "unclosed quote"},
                      BadLine{"at 4 machine", "machine takes \"order N\""},
                      BadLine{"at 4 machine order", "machine takes \"order N\""},
                      BadLine{"at 4 machine order 0", "machine takes \"order N\""},
                      BadLine{"at 4 machine order -2", "machine takes \"order N\""},
                      BadLine{"at 4 machine order 99999999999", "machine takes \"order N\""},
                      BadLine{"at 4 machine order four", "machine takes \"order N\""},
                      BadLine{"at 4 machine collect 1", "machine takes \"order N\""},
                      BadLine{"at 4 machine bake", "machine takes \"order N\""},
                      BadLine{"at 4 touch", "touch takes the id of an interior object"},
                      BadLine{"at 4 touch 0", "touch takes the id of an interior object"},
                      BadLine{"at 4 touch -1005 -1006", "touch takes the id of an interior object"},
                      BadLine{"at 4 attend 1", "attend takes no arguments"},
                      BadLine{"at 4 outside", "outside takes the id of an outside object"},
                      BadLine{"at 4 outside 0", "outside takes the id of an outside object"},
                      BadLine{"at 4 touch stand", "touch takes the id of an interior object"},
                      BadLine{"at 4 floor 8", "floor takes the tile x y"},
                      BadLine{"at 4 floor 8 -1", "floor takes the tile x y"},
                      BadLine{"at 4 floor 8.5 2", "floor takes the tile x y"},
                      BadLine{"at 4 floor 8 2 1", "floor takes the tile x y"},
                      BadLine{"at 4 down 400", "down takes two numbers"},
                      BadLine{"at 4 move 400 two", "move takes two numbers"},
                      BadLine{"at 4 up 400 240 1", "up takes two numbers"},
                      BadLine{"at 4 drag 400 240 200 240", "drag takes the design points x1 y1 x2 y2 and the frames"},
                      BadLine{"at 4 drag 400 240 200 240 0", "drag takes the design points"},
                      BadLine{"at 4 drag 400 240 200 240 2.5", "drag takes the design points"},
                      BadLine{"at 4 drag 400 240 200 240 10001", "(1 to 10000)"},
                      BadLine{"at 4 drag 400 240 inf 240 5", "drag takes the design points"},
                      BadLine{"at 4 hold 400 240", "hold takes the design point x y and the frames"},
                      BadLine{"at 4 hold 400 240 -3", "hold takes the design point"},
                      BadLine{"at 4 hold shortage-item-9 30", "no control named \"shortage-item-9\" to hold"},
                      BadLine{"at 4 hold shortage-item-1", "a control's name may stand for x y"},
                      BadLine{"at 4 hold shortage-item-1 30 2", "hold takes the design point"},
                      BadLine{"at 4 drag box-ok 10 20", "a control's name may stand for x1 y1"},
                      BadLine{"at 4 drag box-ok 10 20 0", "drag takes the design points"},
                      BadLine{"at 4 drag tapper 10 20 5", "no control named \"tapper\" to drag from"},
                      BadLine{"at 4 pinch 400 240 100 300", "pinch takes the centre x y"},
                      BadLine{"at 4 pinch 400 240 0 300 10", "pinch takes the centre x y"},
                      BadLine{"at 4 pinch 400 240 100 -1 10", "pinch takes the centre x y"},
                      BadLine{"at 4 pinch 400 240 100 300 0", "pinch takes the centre x y"}));

// The same frame is used by two lines of a text and by one separate entry, to show that sorting by
// frame keeps the order in which commands were added.
TEST(HostScript, CommandsRunInFrameOrderAndKeepTheirOrderWithinAFrame)
{
    HostScript script;
    // The latest frame comes first in the text, so a script that merely kept the order of reading
    // would fail. The empty line at the end must add no command.
    ASSERT_TRUE(script.parse("at 50 resume\nat 10 pause\nat 10 back\n\n", "s"));
    // An entry is written without the leading "at", and it joins the commands already parsed
    // instead of replacing them.
    ASSERT_TRUE(script.parseEntry("10 tap 1 2", "--at #1"));
    const auto c = script.commands();
    ASSERT_EQ(c.size(), 4u);
    // Pause, back and tap all belong to frame 10 and come out as they were added; resume, read
    // first, moves to the end because of its frame 50.
    EXPECT_EQ(c[0].kind, Kind::Pause);
    EXPECT_EQ(c[1].kind, Kind::Back);
    EXPECT_EQ(c[2].kind, Kind::Tap);
    // An entry has no line number, so its origin is the given label unchanged.
    EXPECT_EQ(c[2].origin, "--at #1");
    EXPECT_EQ(c[3].kind, Kind::Resume);
    EXPECT_EQ(c[3].frame, 50);
}

// Here the entry wrongly begins with "at". An entry's first word is read as the frame, so that
// word itself is what the message quotes.
TEST(HostScript, ABadCommandLineEntryNamesItsPlace)
{
    HostScript script;
    EXPECT_FALSE(script.parseEntry("at 40 tap 1 2", "--at #2"));
    ASSERT_TRUE(script.error().has_value());
    // The full text is the origin, a colon, a blank and the message. It is compared whole, so any
    // change of this wording has to be made here as well.
    EXPECT_EQ(script.error()->text(), "--at #2: the frame must be a whole number from 0, not \"at\"");
}

// Pins the default run step by step. The frames are part of what is checked, so moving a step in
// the built-in text means moving its row here.
TEST(HostScript, TheBuiltInScriptPressesThePickersOkTheStartButtonAndTheGuestBoxsOkThenBakesRepairsPaysDressesOpensAQuestTheNextPetsAndTheMailbox)
{
    HostScript script;
    // The built-in script is plain script text and goes through the same parser as a user's file,
    // so a typing error in it fails here with its line.
    ASSERT_TRUE(script.parse(HostScript::builtInDefault(), "built-in"));
    const auto c = script.commands();
    // Holds the frame, kind, result, recipe and object of each command. Points and arguments are
    // not part of a row, so the coordinates of a drop or a floor tap can change without touching
    // this table.
    const struct {
        int frame;
        Kind kind;
        const char* result;
        int recipe;
        // Rows that leave the object out expect 0, and that is compared too. "quest 1" shows both
        // forms: the text in the result and the line number 1 as the object.
        int object = 0;
    } expected[] = {{40, Kind::Press, "language-ok", 0},   {60, Kind::Press, "start-button", 0},
                    {80, Kind::Press, "box-ok", 0},        {200, Kind::Pet, "", 0, 303},
                    {250, Kind::Press, "product-icon", 0}, {300, Kind::Pet, "", 0, 0},
                    {360, Kind::Pet, "", 0, 0},            {400, Kind::Press, "product-icon", 0},
                    {440, Kind::Machine, "order", 4},      {470, Kind::Drop, "", 0, 303},
                    {520, Kind::Drop, "", 0, 303},         {700, Kind::Touch, "", 0, -1005},
                    {720, Kind::Press, "repair-start", 0}, {960, Kind::Press, "product-icon", 0},
                    {1600, Kind::Pay, "", 0, 0},           {1680, Kind::Press, "bill", 0},
                    {1800, Kind::Floor, "", 0, 0},         {3200, Kind::Pay, "", 0, 0},
                    {3210, Kind::Press, "box-no", 0},      {3280, Kind::Press, "bill", 0},
                    {3400, Kind::Open, "profile", 0},
                    {3420, Kind::Press, "profile-part-21", 0}, {3440, Kind::Press, "profile-costume", 0},
                    {3460, Kind::Press, "profile-wear", 0},    {3520, Kind::Press, "profile-train-health", 0},
                    {3560, Kind::Press, "training-train", 0},  {3620, Kind::Press, "training-close", 0},
                    {3640, Kind::Press, "profile-close", 0},   {3700, Kind::Open, "quest 1", 0, 1},
                    {3760, Kind::Back, "", 0},                 {3820, Kind::Open, "next-pets", 0},
                    {3860, Kind::Press, "next-pets-close", 0}, {3900, Kind::Touch, "", 0, 7023},
                    {3960, Kind::Press, "mail-close", 0}};
    // Stops the test when the lengths differ, since the loop uses one index for both lists and
    // could run past the end of the table.
    ASSERT_EQ(c.size(), std::size(expected));
    // The row index is printed with each mismatch. After an inserted step the first index reported
    // is the place to look, as the later rows are merely shifted.
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].frame, expected[i].frame) << i;
        EXPECT_EQ(c[i].kind, expected[i].kind) << i;
        // The result is a std::string, so this compares the characters and not the pointer from
        // the table.
        EXPECT_EQ(c[i].result, expected[i].result) << i;
        EXPECT_EQ(c[i].recipe, expected[i].recipe) << i;
        EXPECT_EQ(c[i].object, expected[i].object) << i;
    }
}

// The options put the script together: the file's lines, then the --at entries.
TEST(HostCommandLine, ScriptFileAndEntriesMakeOneScriptAndABadFileLineStops)
{
    // One path serves the whole test: a good file, then the same file with a bad line, then no
    // file at all. The blocks depend on this order.
    const auto path = std::filesystem::temp_directory_path() / "cafe-host-test-script.txt";
    {
        // The inner braces close the stream, so the text is on disk before the command line opens
        // the file.
        std::ofstream out(path);
        out << "# start\nat 30 pause\nat 60 resume\n";
    }
    // The argument arrays below point into this string, so it has to outlive them and must not be
    // changed between the blocks.
    const std::string file = path.string();
    {
        // The parser takes a writable char* array as main does, hence the casts. The array has no
        // closing null pointer, so the count passed along must match its length.
        char* argv[] = {const_cast<char*>("cafe-host"), const_cast<char*>("--script"), const_cast<char*>(file.c_str()),
                        const_cast<char*>("--at"), const_cast<char*>("30 java show-login")};
        HostCommandLine line;
        ASSERT_TRUE(line.parse(5, argv)) << line.error();
        // The options hand out the commands already in running order. The entry for frame 30 comes
        // after the file's pause at 30 and before the resume at 60, although it was given after
        // the whole file.
        const auto& c = line.options().commands;
        ASSERT_EQ(c.size(), 3u);
        EXPECT_EQ(c[0].kind, Kind::Pause);
        EXPECT_EQ(c[1].kind, Kind::Java);
        EXPECT_EQ(c[2].kind, Kind::Resume);
    }
    {
        std::ofstream out(path);
        out << "at 30 pause\nat thirty resume\n";
    }
    {
        char* argv[] = {const_cast<char*>("cafe-host"), const_cast<char*>("--script"), const_cast<char*>(file.c_str())};
        HostCommandLine line;
        EXPECT_FALSE(line.parse(3, argv));
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the error begins with the path and ":2: " with nothing before it.
        EXPECT_EQ(line.error().rfind(file + ":2: ", 0), 0u) << line.error();
    }
    // Removing the file cleans up and also sets up the last block, which needs a path where
    // nothing exists.
    std::filesystem::remove(path);
    {
        char* argv[] = {const_cast<char*>("cafe-host"), const_cast<char*>("--script"), const_cast<char*>(file.c_str())};
        HostCommandLine line;
        EXPECT_FALSE(line.parse(3, argv));
        // A file that cannot be opened has its own message, so it is not taken for an empty
        // script.
        EXPECT_NE(line.error().find("cannot read the script"), std::string::npos) << line.error();
    }
}

// Every row is a command line that must be refused as a whole and leave a message for the user.
TEST(HostCommandLine, BadOptionsAreRefused)
{
    // The rows cover options without their value, values that are no number or are out of range
    // (70000 is above 65535, the highest port), an unknown option, and --no-script together with
    // an entry that asks for a script. Account names may hold neither a path nor a blank, and a
    // frame size needs exactly two positive numbers around one x.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "ten"}, {"--port", "70000"}, {"--until", "lunch"},
        {"--config-url"}, {"--no-script", "--at", "1 back"}, {"--loud"}, {"--account"}, {"--account", "../poor"},
        {"--account", "po or"}, {"--frame-size"}, {"--frame-size", "1280"}, {"--frame-size", "0x720"},
        {"--frame-size", "1280x"}, {"--frame-size", "1280x720x2"},
    };
    for (const auto& words : bad) {
        // The first word stands for the program's name, as in main, so the row's own words start
        // at index 1.
        std::vector<char*> argv{const_cast<char*>("cafe-host")};
        // Taken by reference on purpose: the pointers must lead into the table, which lives until
        // the end of the test. A copy of the word would be gone after each turn and leave them
        // dangling.
        for (const auto& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        // A fresh object for each row, so an error left by the row before cannot pass for this
        // one's.
        HostCommandLine line;
        EXPECT_FALSE(line.parse(static_cast<int>(argv.size()), argv.data())) << words[0];
        EXPECT_FALSE(line.error().empty());
    }
}

} // namespace

// The help names every verb a script may use and every control `press` takes, each name apart from
// its description (a long name once ran into its text).
TEST(HostCommandLine, TheHelpListsTheVerbsAndEveryPressTargetByItsName)
{
    // The help is a static text and needs no parsed options.
    const std::string help = HostCommandLine::usage();
    // The blank at the end of each pattern makes sure that the arguments end there and the
    // description does not run into them.
    for (const char* verb : {"at F pet N ", "at F drop N X Y ", "at F pet-sofa N ", "at F pet-match N "})
        EXPECT_NE(help.find(verb), std::string::npos) << verb;
    // The names come from the table of targets, so a control added there without a help line fails
    // here. Each has to open its own line after four blanks and be followed by a blank: "box-ok"
    // is searched as a line break, four blanks and "box-ok ", which a longer name beginning the
    // same way cannot satisfy.
    for (const ScreenTargets::Target& t : ScreenTargets::all())
        EXPECT_NE(help.find(std::string("\n    ") + t.name + " "), std::string::npos) << t.name;
}
