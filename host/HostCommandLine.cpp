/*
 * Turns the argument words of the host program into the options of a game run, and builds the help
 * text that describes them. One pass over the words fills the option set and collects script
 * commands; the checks that span several options come after that pass, so the order of the words
 * does not matter to them. The first problem ends the parse with false and leaves its message in
 * m_error. The help text takes its milestones, control names, Java results and built-in script
 * from the tables and functions that own them, while the rest is written out by hand.
 */
#include "HostCommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "HostDefaults.h"
#include "HostScript.h"
#include "JavaResults.h"
#include "ScreenTargets.h"

namespace {

// Reads a whole decimal number from 0 to INT_MAX, and leaves `out` untouched on failure so that a
// default already stored there survives. strtol sets the finer rules: leading blanks and a plus
// sign pass, so " +7" gives 7, while "7 " fails on its trailing blank.
bool count(const char* text, int& out)
{
    // strtol sets errno on overflow but never clears it, so an old error from some earlier call
    // would otherwise make a good number fail below.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // `end == text` catches a text with no digits, the empty one included; `*end` catches
    // leftovers, as in "12a", where end stops at the a. The INT_MAX test matters where long is
    // wider than int: 3000000000 fits a 64-bit long without an error and would be cut by the cast.
    if (errno != 0 || end == text || *end != '\0' || v < 0 || v > INT_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

// "WIDTHxHEIGHT", each from 1 to 10000 pixels.
bool frameSize(const char* text, int& width, int& height)
{
    // Splits at the first lower-case x, so "1024x768" gives "1024" and "768". A second x stays in
    // the height part: "10x20x30" leaves "20x30", which count() refuses for its trailing text. An
    // upper-case X is no separator.
    const std::string_view all(text);
    const std::size_t x = all.find('x');
    if (x == std::string_view::npos)
        return false;
    // The parts are copied into strings because count() needs a terminating null, and a view of
    // the width part would run on into the x and the height.
    const std::string w(all.substr(0, x)), h(all.substr(x + 1));
    // Both numbers go to locals first, so a good width beside a bad height, as in "1024x0",
    // changes neither of the caller's values.
    int a = 0, b = 0;
    if (!count(w.c_str(), a) || !count(h.c_str(), b) || a < 1 || b < 1 || a > 10000 || b > 10000)
        return false;
    width = a;
    height = b;
    return true;
}

} // namespace

// Always returns false, so that a caller can store the message and leave parse() in one statement.
bool HostCommandLine::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

// Walks the words after the program name, then settles what depends on more than one option: the
// milestone's name, the clash of script options, and the fallback to the built-in script. On false
// the options may be half filled, and commands are stored only at the very end, so a caller should
// use the options only after true.
bool HostCommandLine::parse(int argc, char** argv)
{
    // Starts from the defaults in GameRunOptions, so values of an earlier parse do not carry over.
    // The data and answer folders have no default there and are filled in next, before an option
    // can replace them.
    m_options = GameRunOptions{};
    m_options.dataRoot = HostDefaults::dataRoot();
    m_options.answers = HostDefaults::answers();
    // One script gathers the entries of every --script and --at in the order they are met, which
    // is what lets the two be mixed. `scripted` records that one was given, even when a file turns
    // out to hold no commands.
    HostScript script;
    bool scripted = false;
    bool noScript = false;
    int atCount = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options with a value take the next word.
        auto value = [&](const char*& out) {
            // Fails without moving when the option is the last word. Otherwise it steps the loop's
            // own index, so the value is not read again as an option. The next word is taken
            // whatever it looks like: in "--data --log", "--log" becomes the folder.
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        // Stays null until value() succeeds, so each branch below must call value() first and rely
        // on || to skip the tests that read v.
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Only a flag is set here and the loop goes on, so a bad option after --help still
            // makes the parse fail.
            m_help = true;
        } else if (arg == "--demo") {
            m_demo = true;
        } else if (arg == "--links") {
            m_links = true;
        } else if (arg == "--dump") {
            m_options.dump = true;
        } else if (arg == "--no-dump") {
            // With --dump and --no-dump both given, the later one wins.
            m_options.dump = false;
        } else if (arg == "--log") {
            m_options.log = true;
        } else if (arg == "--no-script") {
            // Only noted here, because a --script or --at may still follow; the clash is checked
            // after the loop.
            noScript = true;
        } else if (arg == "--frames") {
            if (!value(v) || !count(v, m_options.frames))
                return fail("--frames takes a whole number from 0");
        } else if (arg == "--frame-size") {
            if (!value(v) || !frameSize(v, m_options.surfaceWidth, m_options.surfaceHeight))
                return fail("--frame-size takes the render surface as WIDTHxHEIGHT, e.g. 1024x768");
        } else if (arg == "--port") {
            // count() has already stored the number when its upper limit is tested, so 70000 does
            // reach m_options.serverPort, but the parse then fails.
            if (!value(v) || !count(v, m_options.serverPort) || m_options.serverPort > 65535)
                return fail("--port takes a port number (0 lets the system pick)");
        } else if (arg == "--language" || arg == "--country" || arg == "--app-version" || arg == "--config-url" ||
                   arg == "--server-url" || arg == "--log-url" || arg == "--data" || arg == "--answers" ||
                   arg == "--until" || arg == "--data-dir") {
            // An empty value is refused because empty already has a meaning in several of these
            // fields: an address served by the embedded server, a temporary writable folder, or no
            // milestone to stop at.
            if (!value(v) || !*v)
                return fail(arg + " takes a value");
            // Picks the field by name, with --until as the final else. An option added to the
            // condition above but not to this chain would therefore land silently in stopAfter.
            std::string& target = arg == "--language"      ? m_options.language
                                  : arg == "--country"     ? m_options.country
                                  : arg == "--app-version" ? m_options.appVersion
                                  : arg == "--config-url"  ? m_options.configUrl
                                  : arg == "--server-url"  ? m_options.serverUrl
                                  : arg == "--log-url"     ? m_options.logUrl
                                  : arg == "--data"        ? m_options.dataRoot
                                  : arg == "--answers"     ? m_options.answers
                                  : arg == "--data-dir"    ? m_options.writableDir
                                                           : m_options.stopAfter;
            // A repeated option overwrites its earlier value, unlike --script and --at, which add
            // up.
            target = v;
        } else if (arg == "--account") {
            // The name selects an answer folder of its own, and this alphabet leaves out slashes,
            // backslashes and dots, so a value such as "../x" is refused.
            if (!value(v) || !*v ||
                std::string_view(v).find_first_not_of(
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string_view::npos)
                return fail("--account takes a name of letters, digits and _");
            m_options.account = v;
        } else if (arg == "--script") {
            if (!value(v))
                return fail("--script takes a file");
            scripted = true;
            // The script's error is read only after a failed parse, here and in the two places
            // below; its text becomes the message unchanged.
            if (!script.parseFile(v))
                return fail(script.error()->text());
        } else if (arg == "--at") {
            if (!value(v))
                return fail("--at takes a command, e.g. --at \"40 tap 400 90\"");
            scripted = true;
            // The second argument labels the entry in error messages. Counting from 1, the third
            // --at on the line is called "--at #3", which tells apart several entries that have no
            // file to name.
            if (!script.parseEntry(v, "--at #" + std::to_string(++atCount)))
                return fail(script.error()->text());
        } else {
            // Words that belong to no option end up here too, since the program takes no
            // positional arguments.
            return fail("unknown option " + arg);
        }
    }
    // An empty stopAfter means --until was not given. A misspelt milestone would never be seen and
    // the run would go on through all its frames, so the name is checked against the timeline's
    // observers up front.
    if (!m_options.stopAfter.empty()) {
        bool known = false;
        for (const Timeline::Observer& o : Timeline::observers())
            known = known || m_options.stopAfter == o.id;
        if (!known)
            return fail("--until: no milestone \"" + m_options.stopAfter + "\" (cafe-host --help lists them)");
    }
    // Checked after the loop so that the clash is found whichever of the options came first.
    if (noScript && scripted)
        return fail("--no-script and --script/--at do not go together");
    // The built-in script stands in only when no script option was given at all. It goes through
    // the same parser, so a mistake in it is reported like one in a user's file, under the label
    // "built-in script".
    if (!scripted && !noScript && !script.parse(HostScript::builtInDefault(), "built-in script"))
        return fail(script.error()->text());
    // With --no-script nothing was parsed, so the run gets an empty command list.
    m_options.commands = script.commands();
    return true;
}

// Puts the text together from fixed paragraphs and generated lists. A new option needs its line
// here by hand; nothing ties the paragraphs to the branches in parse().
std::string HostCommandLine::usage()
{
    // The milestone ids, wrapped under the --until line.
    std::string milestones = "                     ";
    // Counts the characters on the current line without its indent; 0 also means that the line has
    // no word yet.
    std::size_t width = 0;
    for (const Timeline::Observer& o : Timeline::observers()) {
        const std::string word = std::string(o.id) + ",";
        // The 1 is the blank before the word. At width 60 a word of 11 characters, comma included,
        // makes 72 and still fits, while one of 12 makes 73 and starts a new line. The test for a
        // nonzero width keeps an overlong word from leaving an empty line before it.
        if (width && width + word.size() + 1 > 72) {
            milestones += "\n                     ";
            width = 0;
        }
        // Must come before the width is updated, because a width of 0 is what marks the first word
        // of a line, which gets no blank.
        milestones += (width ? " " : "") + word;
        width += word.size() + (width ? 1 : 0);
    }
    // Each id was added with a comma, so the one after the last id is dropped here.
    milestones.pop_back();
    // The defaults quoted in this text are copies of those in GameRunOptions and must be changed
    // together with them. The 130 s follow from the frame count and the step: 5200 frames of 0.025
    // s each.
    std::string text =
        "usage: cafe-host [options]\n"
        "Plays the Android glue for the game's start-up, headless, in virtual time: creates the\n"
        "application object on \"render surface created\", steps frames at the animation interval,\n"
        "feeds the script's commands and prints a timeline of the start-up.\n"
        "\n"
        "Addresses (by default the game server started in-process with the sample answers serves\n"
        "all three; it is started whenever one of them is not given):\n"
        "  --config-url URL   the configuration page (\"http://host/conf/check_config.html\");\n"
        "                     the embedded server still serves the game unless --server-url is given\n"
        "  --server-url URL   the game server base, ending in \"/\"\n"
        "  --log-url URL      the analytics upload address\n"
        "  --port N           the embedded server's port (default 0: the system picks one)\n"
        "  --answers DIR      the embedded server's answer folder (default tools/server/answers)\n"
        "  --account NAME     the embedded server's account: its own answers come first (the\n"
        "                     server's README lists them; default: the device account)\n"
        "\n"
        "The device:\n"
        "  --language CODE    the language the Java side reports (default en)\n"
        "  --country CODE     the country the Java side reports (default US)\n"
        "  --frame-size WxH   the render surface in pixels (default 1280x720); a shape far from\n"
        "                     800 x 480 narrows the HUD\n"
        "  --app-version V    the version the Java side reports (default 1.0.0)\n"
        "  --data DIR         the folder that holds Data/ (default the build's packed sample data)\n"
        "  --data-dir DIR     the device's writable folder (settings, saved files), made when missing\n"
        "                     and kept, so a second run is the same device restarted (default: a\n"
        "                     fresh temporary folder, removed after the run)\n"
        "\n"
        "The run:\n"
        "  --frames N         frames to step (default 5200, 130 s of virtual time at 40 frames a second)\n"
        "  --until MILESTONE  stop after the frame the milestone was seen at; one of\n" +
        milestones + "\n"
        "  --script FILE      commands from a file (below)\n"
        "  --at \"F COMMAND\"   one command at frame F, e.g. --at \"40 tap 400 90\"; may repeat; --script\n"
        "                     and --at may be mixed, commands of one frame run in the order given\n"
        "  --no-script        no commands at all; without --script, --at or this, the built-in\n"
        "                     script plays the main job (printed at the end of this text)\n"
        "  --log              print the game's debug log between the timeline lines\n"
        "  --dump             print the scene dump of the last frame (--no-dump: do not; the default)\n"
        "  --demo             run the engine demo scene instead of the game\n"
        "  --links            list every call into a subsystem that is still unlinked (what the\n"
        "                     game does not do yet), grouped by that subsystem, and exit\n"
        "  --help, -h         this text\n"
        "\n"
        "Script: one command a line, '#' starts a comment, \"quotes\" keep blanks in one word, the\n"
        "word NULL is a null text. Commands of a frame run before that frame is stepped.\n"
        "  at F tap X Y       a tap at design point (X, Y) of the 800 x 480 window, origin bottom left\n"
        "  at F press NAME    a tap at the centre of a control (product-icon: a point its taps take),\n"
        "                     found in the game's windows at that frame (nothing is tapped when it\n"
        "                     is not on screen); NAME is one of\n" +
        ScreenTargets::helpText() +
        "  at F open settings presses the HUD's options button (control 134), which opens the\n"
        "                     settings window; `open profile` its portrait button (26), then its profile page\n"
        "  at F open shop     opens the item shop as the HUD's shop button does (it reads the\n"
        "                     inventory first)\n"
        "  at F open balloon  taps the balloon stand in front of the cafe, which shows the balloon\n"
        "                     popup: the balloon the server offered, free or with a video; without\n"
        "                     one the popup stays closed\n"
        "  at F open quest L  opens the village quest window on line L's current quest, as a row of\n"
        "                     the HUD's quest list does\n"
        "  at F open daily    opens the daily mission window as the HUD's mission button does\n"
        "  at F open gifts    opens the attendance gift page as the HUD's attendance button does\n"
        "  at F open next-pets presses the HUD's next-pet button (206): the upcoming pets list\n"
        "  at F visitor random taps the random friend standing in the cafe, as the world view hands\n"
        "                     the guest manager a tap: its popup opens (random-deliver delivers)\n"
        "  at F visitor helper taps the friend asking for bus-order help, as the world view hands the\n"
        "                     guest manager a tap: the order loads and its popup opens (bushelp-help)\n"
        "  at F cute-pet G N  sends pet N to charm guest G, as the pet menu's charm button does once\n"
        "                     it found the VIP guest: the cute-pet result window (pet/go_cute_pet)\n"
        "  at F touch ID      taps the interior object with that id on the shown cafe (the fixed\n"
        "                     system buildings have negative ids), as the world view hands a\n"
        "                     released tap to it; `touch site`: the construction site of a\n"
        "                     running map expansion (its countdown gauge)\n"
        "  at F outside ID    taps the outside object with that id on the shown cafe's grounds, as\n"
        "                     the world view hands a released tap to it\n"
        "  at F pet N         taps the pet with record index N on the shown cafe (`pet talking`:\n"
        "                     the pet whose talk bubble is up): a point of its first shown\n"
        "                     bubble (talk, favour, care, toy, errand), else its body, as the world\n"
        "                     view hands a tap at touch began to its pets; a body tap nothing\n"
        "                     else took opens the pet's menu when the finger lifts (`pet N body`:\n"
        "                     its body even while a bubble shows)\n"
        "  at F drop N X Y    carries the pet with index N to tile (X, Y) and lets it go, as the\n"
        "                     world view's drop hands a pet over an attraction object to it\n"
        "  at F pet-sofa N    the pet with index N leaves the sofa (photo zone) it sits on, as the\n"
        "                     pet menu's errand button has it do first (the menu is not built\n"
        "                     yet); it goes back to the sofa after its next toy play or greeting\n"
        "  at F pet-match N   binds the pet with index N to the first seated guest whose table is\n"
        "                     free and shows that guest's heart icon, as the pet menu will (the\n"
        "                     menu is not built yet); `press heart-icon` taps the icon\n"
        "  at F guest N       a tap on the seated guest with guest index N (`guest seated`: the\n"
        "                     first seated guest with an order), as the world view hands it: its\n"
        "                     order window opens\n"
        "  at F pay N         `guest N` and `press order-complete` in one: the order is paid from\n"
        "                     storage (the bill opens, `press bill` pays it out) or the shortage\n"
        "                     popup opens\n"
        "  at F floor X Y     taps the cafe's floor tile (X, Y), as the world view hands a tap that\n"
        "                     did not pan to the manager's avatar, which walks there\n"
        "  at F visit ID      visits cafe ID, as the friends window's visit button does (the local\n"
        "                     server holds cafes 1002 and 1003 to visit)\n"
        "  at F home          back to the own cafe, as the visit HUD's home button does\n"
        "  at F buy T S F     a new object of type T, subtype S, frame F comes onto the map picked\n"
        "                     for placing, as the item shop's buy button hands it over (for any\n"
        "                     item of the tables); `put` buys it where it stands\n"
        "  at F put           presses the placement bar's OK: the picked object is committed where\n"
        "                     it stands (a bought object is bought there)\n"
        "  at F edit-close    presses the icon bar's end button: edit mode ends (unless the counter\n"
        "                     is in use); taps reach the cafe's objects again\n"
        "  at F attend        the day's attendance scene as a player goes through it: the mascot is\n"
        "                     tapped once its twinkle shows, then the gift page's close once it is up\n"
        "                     (each waited for from frame F, at most 30 s)\n"
        "  at F down X Y, at F move X Y, at F up X Y\n"
        "                     finger 1 down, moved or lifted at design point (X, Y), through the\n"
        "                     touch dispatcher as the device reports it\n"
        "  at F drag X1 Y1 X2 Y2 N   finger 1 down at the first point, moved a step a frame along the\n"
        "                     line for N frames, up at the second point on the last of them\n"
        "  at F hold X Y N    finger 1 down, held still N frames, then up\n"
        "  at F drag NAME X2 Y2 N, at F hold NAME N\n"
        "                     the same from the centre of a named control (the press targets above),\n"
        "                     found at frame F; nothing is touched when it is not on screen\n"
        "  at F pinch X Y D1 D2 N   fingers 1 and 2 on the horizontal line through (X, Y), D1 apart,\n"
        "                     their distance going to D2 a step a frame over N frames, then both up\n"
        "                     (a finger command runs beside the commands of the frames it spans)\n"
        "  at F machine order N   touches the cafe's production machine and drags recipe N (its index\n"
        "                     among the goods) over the machine window, which orders it; the\n"
        "                     timeline then shows each product it finishes\n"
        "  at F machine collect   the machine hands its first finished product to storage, as a\n"
        "                     tap on it does (`touch` taps it, window and all)\n"
        "  at F back          the back key, through the engine's keypad\n"
        "  at F pause         the engine's pause hook (the app leaves the screen)\n"
        "  at F resume        the engine's resume hook (time away is virtual time)\n"
        "  at F java RESULT ARGS...   a result of the Java side, through the operation its entry point\n"
        "                     calls:\n";
    // Ends the script section: the list continues the `at F java` entry, whose text stops at a
    // colon just above.
    text += JavaResults::helpText();
    text +=
        "\n"
        "Exit status: how far the start-up got.\n"
        "  0  playing: the login handed over and the loading chain ended (the default script gets\n"
        "     there against the embedded server)\n"
        "  1  the host could not run (no writable folder)\n"
        "  2  bad usage or a bad script line (its file and line number are printed)\n"
        "  3  the embedded game server did not start\n"
        "  4  no configuration after the last attempt: the quit dialog showed, no scene ran\n"
        "  5  stopped before the first scene ran\n"
        "  6  the first scene ran; stopped before the login window showed\n"
        "  7  stopped at the login window: no login began\n"
        "  8  stopped in the login: it began and did not hand over to the loading chain\n"
        "  9  stopped in the loading chain: handed over, not playing yet\n"
        "\n"
        "The built-in script (the main job):\n";
    // The same text that parse() falls back to, so the script printed here is the one that runs by
    // default.
    text += HostScript::builtInDefault();
    return text;
}
