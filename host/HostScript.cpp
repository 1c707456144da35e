/*
 * Turns script text into a list of commands, each stamped with the frame it is due on; nothing is
 * carried out here. A whole text is cut into lines and a single entry is taken as it is, but both
 * are split into words and end in parseWords, which checks the arguments and appends one
 * HostCommand to m_commands. The first bad command stops the parse and leaves its place and
 * message in m_error, while the commands accepted before it stay in the list. Commands are kept in
 * the order they were read and sorted by frame only when commands() is called.
 */
#include "HostScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "JavaResults.h"
#include "ScreenTargets.h"

namespace {

// Splits at blanks; a double-quoted run is one word (no escapes), the bare word NULL is a null
// text. False on an unclosed quote.
bool splitWords(std::string_view line, std::vector<std::optional<std::string>>& words)
{
    // For example, type "a b" NULL gives three words: type, a b and a null. A quote opens a quoted
    // word only where a word starts; inside a bare word it is an ordinary character.
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            // Two quotes with nothing between them give an empty text, which is not the same as a
            // null. A quoted NULL stays the four-letter text, since only the bare word is compared
            // below.
            words.emplace_back(std::string(line.substr(i + 1, close - i - 1)));
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        const std::string word(line.substr(i, end - i));
        if (word == "NULL")
            words.emplace_back(std::nullopt);
        else
            words.emplace_back(word);
        i = end;
    }
    return true;
}

// Reads the word as a decimal number that fits an int. On failure out may already hold a partial
// value, so callers use it only after a true result.
bool wholeNumber(const std::optional<std::string>& word, long& out)
{
    // strtol stops at once on an empty text and leaves end on the terminator, so without this test
    // an empty word would pass as 0.
    if (!word || word->empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(word->c_str(), &end, 10);
    // The end test refuses trailing characters such as 12x. The int limits matter where long is
    // wider than int: callers cast the result to int without a further check.
    return errno == 0 && *end == '\0' && out >= INT_MIN && out <= INT_MAX;
}

// Like wholeNumber, but for a finite float: fractions and exponents such as 1e2 pass, while nan,
// inf and numbers too large for a float are refused by isfinite. out is overwritten even when the
// word is no number.
bool coordinate(const std::optional<std::string>& word, float& out)
{
    if (!word || word->empty())
        return false;
    char* end = nullptr;
    out = std::strtof(word->c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A finger command spans at most this many frames (over four minutes at 40 frames a second).
constexpr long kMaxSpan = 10000;
// Item fields of the object table stay far below this.
constexpr long kMaxItemField = 100000;

// Accepts 1 to kMaxSpan; unlike the two readers above, it leaves out untouched on failure.
bool frameSpan(const std::optional<std::string>& word, int& out)
{
    long n = 0;
    if (!wholeNumber(word, n) || n < 1 || n > kMaxSpan)
        return false;
    out = static_cast<int>(n);
    return true;
}

// A null is shown without quotes, so a message tells it apart from the quoted text NULL.
std::string shown(const std::optional<std::string>& word) { return word ? "\"" + *word + "\"" : "NULL"; }

} // namespace

// Returns false in every case, so a parser can record the error and leave in one return statement.
// A later error replaces an earlier one.
bool HostScript::fail(const std::string& origin, std::string message)
{
    m_error = Error{origin, std::move(message)};
    return false;
}

// Adds to the commands already held, so several texts can be parsed one after another. An empty
// text is valid and adds nothing.
bool HostScript::parse(std::string_view text, const std::string& name)
{
    int number = 0;
    std::size_t start = 0;
    // The bound includes text.size(), so an empty text or one ending in a newline gets a last,
    // empty line, which is skipped. For the 10 characters of "at 5 back" and its newline, the
    // first pass sets start to 10, the second reads an empty line and sets it to 11, which ends
    // the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // Only blanks and tabs separate words, so a carriage return left here would become part of
        // the last word and, for example, make back an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        // The comment is cut off before the words are split, so a lone quote inside a comment is
        // not reported as unclosed. No blank is needed before the '#'.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == '#' && !quoted) {
                line = line.substr(0, i);
                break;
            }
        }
        // Blank and comment lines are counted too, so the number is the line's place in the text,
        // starting at 1.
        const std::string origin = name + ":" + std::to_string(number);
        std::vector<std::optional<std::string>> words;
        if (!splitWords(line, words))
            return fail(origin, "unclosed quote");
        if (words.empty())
            continue;
        if (words[0] != "at")
            return fail(origin, "a command starts with \"at <frame>\", not " + shown(words[0]));
        // Index 1 skips the word "at", so that the frame is the first word parseWords looks at.
        if (!parseWords(words, 1, origin))
            return false;
        if (end == text.size())
            break;
    }
    return true;
}

// Parses one command without the leading "at", such as 40 press language-ok. Here an empty entry
// is an error, where a script may hold blank lines, and '#' does not start a comment.
bool HostScript::parseEntry(std::string_view entry, const std::string& origin)
{
    std::vector<std::optional<std::string>> words;
    if (!splitWords(entry, words))
        return fail(origin, "unclosed quote");
    if (words.empty())
        return fail(origin, "empty command");
    return parseWords(words, 0, origin);
}

bool HostScript::parseFile(const std::string& path)
{
    // Binary mode passes the bytes on unchanged; parse copes with both kinds of line end itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(path, std::string("cannot read the script: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the name, so errors inside the script read path:line, while a file that
    // cannot be opened is reported under the path alone.
    return parse(text.str(), path);
}

// first is the index of the frame; the verb follows it and the arguments come after that. For "at
// 40 press language-ok" with first 1, the frame is words[1], the verb words[2], argc is 4 - 1 - 2
// = 1 and arg(0) is words[3]. The command is built in a local and appended at the very end, so a
// failure adds nothing to the list.
bool HostScript::parseWords(const std::vector<std::optional<std::string>>& words, std::size_t first,
                            const std::string& origin)
{
    long frame = 0;
    if (words.size() <= first || !wholeNumber(words[first], frame) || frame < 0)
        return fail(origin, "the frame must be a whole number from 0, not " +
                                (words.size() > first ? shown(words[first]) : std::string("nothing")));
    // This test also covers what follows: the verb can be dereferenced, and the unsigned
    // subtraction for argc cannot wrap.
    if (words.size() <= first + 1 || !words[first + 1])
        return fail(origin, "a command follows the frame: tap, press, open, back, pause, resume, java, machine, touch, pet, "
                            "drop, pay, guest, floor, down, move, up, drag, hold, pinch, visit, home, buy, put, edit-close, "
                            "pet-sofa, pet-match, attend, petinfo, type, visitor, class-up or cute-pet");

    HostCommand c;
    c.frame = static_cast<int>(frame);
    c.origin = origin;
    const std::string& verb = *words[first + 1];
    const std::size_t argc = words.size() - first - 2;
    // arg does no bounds check, so every condition below tests argc before it reads an argument
    // and relies on short-circuit evaluation.
    auto arg = [&](std::size_t i) -> const std::optional<std::string>& { return words[first + 2 + i]; };

    if (verb == "tap") {
        c.kind = HostCommand::Kind::Tap;
        if (argc != 2 || !coordinate(arg(0), c.x) || !coordinate(arg(1), c.y))
            return fail(origin, "tap takes two numbers, the design point x y");
    } else if (verb == "press") {
        c.kind = HostCommand::Kind::Press;
        if (argc != 1 || !arg(0))
            return fail(origin, "press takes the name of a control (cafe-host --help lists them)");
        // The name is looked up now, so that a misspelt control is reported with its script line.
        // Only the name is stored.
        if (!ScreenTargets::find(*arg(0)))
            return fail(origin, "no control named " + shown(arg(0)) + " to press");
        c.result = *arg(0);
    } else if (verb == "open") {
        c.kind = HostCommand::Kind::Open;
        long line = 0;
        // open quest 3 stores 3 in object and "quest 3" in result. A bare open quest falls through
        // to the next branch and fails there, because isOpenable does not know "quest". The
        // message spells out the upper bound, so it has to follow any change of
        // kVillageQuestLines.
        if (argc == 2 && arg(0) && *arg(0) == "quest") {
            if (!wholeNumber(arg(1), line) || line < 1 || line > kVillageQuestLines)
                return fail(origin, "open quest takes a village quest line, 1 to 7");
            c.object = static_cast<int>(line);
            c.result = "quest " + std::to_string(line);
        } else if (argc != 1 || !arg(0) || !isOpenable(*arg(0))) {
            return fail(origin, "open takes the name of a window: settings, balloon, profile, shop, todo, experts, daily, gifts, premium, next-pets, friends or quest L");
        } else {
            c.result = *arg(0);
        }
    } else if (verb == "back" || verb == "pause" || verb == "resume") {
        c.kind = verb == "back" ? HostCommand::Kind::Back
                 : verb == "pause" ? HostCommand::Kind::Pause
                                   : HostCommand::Kind::Resume;
        if (argc != 0)
            return fail(origin, verb + " takes no arguments");
    } else if (verb == "machine") {
        c.kind = HostCommand::Kind::Machine;
        long recipe = 0;
        // order 4 puts 4 in recipe and "order" in result; collect leaves recipe at its default. An
        // order with a bad number falls through to the next test, which refuses it.
        if (argc == 2 && arg(0) && *arg(0) == "order" && wholeNumber(arg(1), recipe) && recipe > 0 &&
            recipe <= std::numeric_limits<int>::max()) {
            c.recipe = static_cast<int>(recipe);
        } else if (!(argc == 1 && arg(0) && *arg(0) == "collect")) {
            return fail(origin, "machine takes \"order N\" (a recipe index from 1) or \"collect\"");
        }
        c.result = *arg(0);
    } else if (verb == "touch") {
        c.kind = HostCommand::Kind::Touch;
        // 0 stands for the construction site in object, which is why a typed 0 is refused.
        // Negative ids are valid; the built-in script touches -1005.
        long id = 0;
        // "site": the construction site of a running map expansion, which has no id.
        if (argc == 1 && arg(0) && *arg(0) == "site")
            id = 0;
        else if (argc != 1 || !wholeNumber(arg(0), id) || id == 0)
            return fail(origin, "touch takes the id of an interior object (not 0) or \"site\"");
        c.object = static_cast<int>(id);
    } else if (verb == "outside") {
        c.kind = HostCommand::Kind::Outside;
        long id = 0;
        if (argc != 1 || !wholeNumber(arg(0), id) || id == 0)
            return fail(origin, "outside takes the id of an outside object (not 0)");
        c.object = static_cast<int>(id);
    } else if (verb == "pet") {
        c.kind = HostCommand::Kind::Pet;
        // object carries three cases: a pet index above 0, 0 for "talking" and -1 for "speedy".
        // The words cannot be joined with "body": pet talking body reaches wholeNumber with
        // "talking" and fails.
        long index = 0;
        const bool body = argc == 2 && arg(1) && *arg(1) == "body";
        if (argc == 1 && arg(0) && *arg(0) == "talking")
            index = 0;
        else if (argc == 1 && arg(0) && *arg(0) == "speedy")
            index = -1;
        else if (!(argc == 1 || body) || !wholeNumber(arg(0), index) || index <= 0)
            return fail(origin, "pet takes the index of a pet on the map (above 0), \"talking\" or \"speedy\"; "
                                "\"body\" after an index taps its body");
        c.object = static_cast<int>(index);
        if (body)
            c.result = "body";
    } else if (verb == "pet-sofa" || verb == "pet-match" || verb == "petinfo") {
        c.kind = verb == "pet-sofa"    ? HostCommand::Kind::PetSofa
                 : verb == "pet-match" ? HostCommand::Kind::PetMatch
                                       : HostCommand::Kind::PetInfo;
        long index = 0;
        if (argc != 1 || !wholeNumber(arg(0), index) || index <= 0)
            return fail(origin, verb + " takes the index of a pet on the map (above 0)");
        c.object = static_cast<int>(index);
    } else if (verb == "type") {
        c.kind = HostCommand::Kind::Type;
        // An empty quoted text is accepted, a NULL is not.
        if (argc != 1 || !arg(0))
            return fail(origin, "type takes one text (in double quotes when it holds blanks)");
        c.result = *arg(0);
    } else if (verb == "visitor") {
        c.kind = HostCommand::Kind::Visitor;
        if (argc != 1 || !arg(0) || (*arg(0) != "random" && *arg(0) != "helper"))
            return fail(origin, "visitor takes \"random\" (the random friend walking in the cafe) or \"helper\" (the "
                                "friend asking for bus-order help)");
        c.result = *arg(0);
    } else if (verb == "cute-pet") {
        c.kind = HostCommand::Kind::CutePet;
        // The guest and the pet go to separate fields, guest and object, in the order they are
        // written.
        long guest = 0, pet = 0;
        if (argc != 2 || !wholeNumber(arg(0), guest) || guest <= 0 || !wholeNumber(arg(1), pet) || pet <= 0)
            return fail(origin, "cute-pet takes a guest index and the index of a pet on the map (both above 0)");
        c.guest = static_cast<int>(guest);
        c.object = static_cast<int>(pet);
    } else if (verb == "class-up") {
        c.kind = HostCommand::Kind::ClassUp;
        if (argc != 0)
            return fail(origin, "class-up takes nothing");
    } else if (verb == "pay" || verb == "guest") {
        c.kind = verb == "pay" ? HostCommand::Kind::Pay : HostCommand::Kind::Guest;
        // As with pet, values that are no valid index carry the words: 0 is "seated" and -1 is
        // "grandfather". The latter is tested with the verb guest only, so pay grandfather ends in
        // the error.
        long index = 0;
        if (argc == 1 && arg(0) && *arg(0) == "seated")
            index = 0;
        else if (verb == "guest" && argc == 1 && arg(0) && *arg(0) == "grandfather")
            index = -1;
        else if (argc != 1 || !wholeNumber(arg(0), index) || index <= 0 || index > 255)
            return fail(origin, verb + " takes the guest index of a seated guest (1 to 255) or \"seated\"" +
                                    (verb == "guest" ? std::string(" or \"grandfather\"") : std::string()));
        c.object = static_cast<int>(index);
    } else if (verb == "drop") {
        c.kind = HostCommand::Kind::Drop;
        // The tile goes into x and y, the fields that hold a design point for tap, so whoever
        // reads them has to look at kind first. Whole numbers up to 1000 are exact in a float.
        long index = 0, x = 0, y = 0;
        if (argc != 3 || !wholeNumber(arg(0), index) || index <= 0 || !wholeNumber(arg(1), x) || !wholeNumber(arg(2), y) ||
            x < 0 || y < 0 || x > 1000 || y > 1000)
            return fail(origin, "drop takes the index of a pet on the map and the tile x y it is let go on");
        c.object = static_cast<int>(index);
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
    } else if (verb == "floor") {
        c.kind = HostCommand::Kind::Floor;
        long x = 0, y = 0;
        if (argc != 2 || !wholeNumber(arg(0), x) || !wholeNumber(arg(1), y) || x < 0 || y < 0 || x > 1000 || y > 1000)
            return fail(origin, "floor takes the tile x y of the cafe to tap");
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
    } else if (verb == "down" || verb == "move" || verb == "up") {
        c.kind = verb == "down" ? HostCommand::Kind::Down : verb == "move" ? HostCommand::Kind::Move : HostCommand::Kind::Up;
        if (argc != 2 || !coordinate(arg(0), c.x) || !coordinate(arg(1), c.y))
            return fail(origin, verb + " takes two numbers, the design point x y");
    } else if (verb == "drag") {
        // The start is a name when there are four arguments and the first is not a number. That
        // trial call of coordinate overwrites c.x, so for a named start only result counts and x
        // and y mean nothing.
        c.kind = HostCommand::Kind::Drag;
        // From a named control: the start is found at the command's frame.
        const bool named = argc == 4 && arg(0) && !coordinate(arg(0), c.x);
        if (named && !ScreenTargets::find(*arg(0)))
            return fail(origin, "no control named " + shown(arg(0)) + " to drag from");
        if (named)
            c.result = *arg(0);
        // end is the index of the target's x. drag box-ok 10 20 8 has end 1 and reads 10, 20 and 8
        // from arguments 1 to 3; drag 1 2 10 20 8 has end 2 and reads them from 2 to 4. With a
        // wrong argument count the first part of the condition is already true, so nothing past
        // the last word is read.
        const std::size_t end = named ? 1 : 2;
        if (!(named || (argc == 5 && coordinate(arg(0), c.x) && coordinate(arg(1), c.y))) ||
            !coordinate(arg(end), c.x2) || !coordinate(arg(end + 1), c.y2) || !frameSpan(arg(end + 2), c.span))
            return fail(origin, "drag takes the design points x1 y1 x2 y2 and the frames it takes (1 to " +
                                    std::to_string(kMaxSpan) + "); a control's name may stand for x1 y1");
    } else if (verb == "hold") {
        c.kind = HostCommand::Kind::Hold;
        // Same scheme as drag with one point less: two arguments mean a name and a span, three
        // mean x, y and a span.
        const bool named = argc == 2 && arg(0) && !coordinate(arg(0), c.x);
        if (named && !ScreenTargets::find(*arg(0)))
            return fail(origin, "no control named " + shown(arg(0)) + " to hold");
        if (named)
            c.result = *arg(0);
        if (!(named || (argc == 3 && coordinate(arg(0), c.x) && coordinate(arg(1), c.y))) ||
            !frameSpan(arg(named ? 1 : 2), c.span))
            return fail(origin, "hold takes the design point x y and the frames it is held (1 to " +
                                    std::to_string(kMaxSpan) + "); a control's name may stand for x y");
    } else if (verb == "pinch") {
        c.kind = HostCommand::Kind::Pinch;
        // The order inside the condition matters: from and to are compared with 0 only after
        // coordinate has filled them. pinch 400 300 100 200 20 spreads the fingers from 100 to 200
        // apart around 400, 300 within 20 frames.
        if (argc != 5 || !coordinate(arg(0), c.x) || !coordinate(arg(1), c.y) || !coordinate(arg(2), c.from) ||
            !coordinate(arg(3), c.to) || c.from <= 0 || c.to <= 0 || !frameSpan(arg(4), c.span))
            return fail(origin, "pinch takes the centre x y, the fingers' distances at the start and the end (above 0) "
                                "and the frames it takes (1 to " + std::to_string(kMaxSpan) + ")");
    } else if (verb == "visit") {
        c.kind = HostCommand::Kind::Visit;
        long cafe = 0;
        if (argc != 1 || !wholeNumber(arg(0), cafe) || cafe <= 0)
            return fail(origin, "visit takes the id of the cafe to visit (above 0)");
        c.object = static_cast<int>(cafe);
    } else if (verb == "home") {
        c.kind = HostCommand::Kind::Home;
        if (argc != 0)
            return fail(origin, "home takes no arguments");
    } else if (verb == "put" || verb == "edit-close" || verb == "attend") {
        c.kind = verb == "put"          ? HostCommand::Kind::Put
                 : verb == "edit-close" ? HostCommand::Kind::EditClose
                                        : HostCommand::Kind::Attend;
        if (argc != 0)
            return fail(origin, verb + " takes no arguments");
    } else if (verb == "buy") {
        c.kind = HostCommand::Kind::Buy;
        // The numbers are read as long because wholeNumber writes a long. Each is also held to
        // kMaxItemField, and only the type has to be above 0.
        long item[3] = {0, 0, 0};
        if (argc != 3 || !wholeNumber(arg(0), item[0]) || !wholeNumber(arg(1), item[1]) || !wholeNumber(arg(2), item[2]) ||
            item[0] <= 0 || item[1] < 0 || item[2] < 0 || item[0] > kMaxItemField || item[1] > kMaxItemField ||
            item[2] > kMaxItemField)
            return fail(origin, "buy takes the type (above 0), subtype and frame of an item of the shop");
        for (int i = 0; i < 3; ++i)
            c.item[i] = static_cast<int>(item[i]);
    } else if (verb == "java") {
        c.kind = HostCommand::Kind::Java;
        if (argc == 0 || !arg(0))
            return fail(origin, "java needs the name of a result (cafe-host --help lists them)");
        const JavaResults::Entry* entry = JavaResults::find(*arg(0));
        if (!entry)
            return fail(origin, "unknown Java result " + shown(arg(0)));
        // kinds has one letter for each argument, so its length is the number of arguments the
        // result takes.
        std::size_t want = std::strlen(entry->kinds);
        // The store's cancel comes with both its values or with none.
        if (std::string_view(entry->name) == "cancel" && argc == 1)
            want = 0;
        // argc counts the result's name as well, hence the 1 taken off; argc is at least 1 here.
        if (argc - 1 != want)
            return fail(origin, "java " + *arg(0) + " takes " + std::to_string(want) + " argument(s)" +
                                    (want ? std::string(": ") + entry->args : std::string()));
        c.result = *arg(0);
        for (std::size_t i = 0; i < want; ++i) {
            long ignored = 0;
            // The number is only checked, and the argument is kept as the text that was typed. A
            // NULL fails for kind 'i' but passes for the other kinds, which are not checked here.
            if (entry->kinds[i] == 'i' && !wholeNumber(arg(1 + i), ignored))
                return fail(origin, "java " + c.result + ": argument " + std::to_string(i + 1) +
                                        " must be a whole number, not " + shown(arg(1 + i)));
            c.args.push_back(arg(1 + i));
        }
    } else {
        return fail(origin, "unknown command \"" + verb + "\"");
    }
    // Reached only when a branch above accepted its arguments. A new verb needs its own branch and
    // its name in the list of commands in the message near the top.
    m_commands.push_back(std::move(c));
    return true;
}

// Sorts a copy, so the stored list keeps its reading order and more commands may be parsed
// afterwards.
std::vector<HostCommand> HostScript::commands() const
{
    std::vector<HostCommand> out = m_commands;
    // The sort has to be stable: commands given for the same frame keep the order they were read
    // in. Read as 60, 40 A, 40 B, they come out as 40 A, 40 B, 60.
    std::stable_sort(out.begin(), out.end(), [](const HostCommand& a, const HostCommand& b) { return a.frame < b.frame; });
    return out;
}

// Returns a script in the syntax parse reads. The string literals are joined without a separator,
// so each line needs its own newline; after a comment line without one, the next command would
// become part of the comment.
std::string HostScript::builtInDefault()
{
    // Half a second between the presses: each screen is up a frame or two after the one before.
    return "# the OK of the first-start language picker, one second in\n"
           "at 40 press language-ok\n"
           "# the start button of the title screen, then OK on the guest-login box it opens\n"
           "at 60 press start-button\n"
           "at 80 press box-ok\n"
           "# the cafe plays from frame 142, the camera's first glide over by frame 250: a tap on the\n"
           "# bakery machine's finished-product icon hands over the bread it finished before the\n"
           "# login, then the cake that finishes 6 s after it; it bakes a bread (10 s) and that is\n"
           "# handed over the same way\n"
           "# the favoured cat's favour icon asks for its care; a pet starts to talk as the cafe\n"
           "# plays: a tap on its bubble asks for the talk reward, the next one pops it\n"
           "at 200 pet 303\n"
           "at 250 press product-icon\n"
           "at 300 pet talking\n"
           "at 360 pet talking\n"
           "at 400 press product-icon\n"
           "at 440 machine order 4\n"
           "# the favoured cat is let go on the toy mouse: the server starts the toy; let go on it\n"
           "# again, the cat plays there while the toy runs and then leaves it\n"
           "at 470 drop 303 6 12\n"
           "at 520 drop 303 6 12\n"
           "# the magic cafe beside the cafe is locked: a tap on it offers the repair, whose button\n"
           "# starts it with the server\n"
           "at 700 touch -1005\n"
           "at 720 press repair-start\n"
           "at 960 press product-icon\n"
           "# guests come in on the cafe's timetable, order at the counter and sit down; the guest\n"
           "# of the open order is seated from the start: a tap on it opens its order window, whose\n"
           "# complete button pays it (`pay` is the two in one), then that of a guest who came in\n"
           "# during the run; each payment opens the bill, and a tap on it once it has been up a\n"
           "# second pays out: the manager's avatar steps beside the guest, who walks out of the\n"
           "# cafe and off the map\n"
           "at 1600 pay seated\n"
           "at 1680 press bill\n"
           "# a tap on the cafe's floor walks the manager's avatar there, tile by tile\n"
           "at 1800 floor 8 8\n"
           "# the second guest is a VIP without a special order: its question is answered no,\n"
           "# which pays the order plainly\n"
           "at 3200 pay seated\n"
           "at 3210 press box-no\n"
           "at 3280 press bill\n"
           "# the manager's profile window: a part's tab lists its costumes not worn, the first is\n"
           "# chosen and worn, then the health stat is trained one level in its popup; the popup\n"
           "# and the window close again\n"
           "at 3400 open profile\n"
           "at 3420 press profile-part-21\n"
           "at 3440 press profile-costume\n"
           "at 3460 press profile-wear\n"
           "at 3520 press profile-train-health\n"
           "at 3560 press training-train\n"
           "at 3620 press training-close\n"
           "at 3640 press profile-close\n"
           "# a row of the quest list: the village quest window on line 1's quest, whose two\n"
           "# sub-quests the bread collected and ordered above have met; the back key closes it\n"
           "at 3700 open quest 1\n"
           "at 3760 back\n"
           "# the HUD's upcoming pets list, then the cafe's mailbox on its fullest tab\n"
           "at 3820 open next-pets\n"
           "at 3860 press next-pets-close\n"
           "at 3900 touch 7023\n"
           "at 3960 press mail-close\n";
}

// The match is exact and case-sensitive. "quest" is left to parseWords because it needs a line
// number. A window added here also belongs in the message of the open command, which lists the
// names by hand.
bool HostScript::isOpenable(std::string_view window)
{
    return window == "settings" || window == "balloon" || window == "profile" || window == "shop" ||
           window == "todo" || window == "experts" || window == "daily" || window == "gifts" || window == "premium" ||
           window == "next-pets" || window == "friends";
}
