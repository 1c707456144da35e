#pragma once
// What the host feeds the game, frame by frame: touches, the back key, pause and resume, and
// results of the Java side. One command a line:
//
//   # a comment; blank lines are skipped
//   at 40 tap 400 90            a tap at design point (400, 90), origin bottom left
//   at 60 press start-button    a tap at the centre of a named control (ScreenTargets.h)
//   at 200 open settings        shows a window as the HUD's button would (the HUD comes later)
//   at 300 open balloon         taps the balloon stand, which opens the balloon popup
//   at 3400 open profile        opens the manager's profile window on its costume page, as the
//                               HUD's avatar button would (the HUD comes later)
//   at 300 open daily           the daily mission window, as the HUD's mission button opens it
//   at 300 open gifts           the attendance gift page, as the HUD's attendance button opens it
//   at 60 back                  the device back key, through the engine's keypad
//   at 80 pause                 the engine's pause hook (app to the background)
//   at 900 resume               the engine's resume hook
//   at 120 java locale KR ko    a Java-side result (JavaResults.h lists them)
//   at 200 machine order 4      the cafe's production machine orders recipe 4, as the machine
//                               window's order button will (the window comes later)
//   at 900 machine collect      the machine hands over its first finished product, as a tap on
//                               it would
//   at 500 touch -1005          a tap on the interior object with that id (the fixed system
//                               buildings have negative ids), as the world view hands it over
//   at 900 pay 3                the order of the seated guest with that guest index is paid, as
//                               the customer order window's pay button will (the window comes
//                               later); "pay seated" pays the first seated guest with an order
//   at 1700 floor 8 8           a tap on the cafe's floor tile (8, 8), as the world view hands a
//                               released tap that did not pan to the manager's avatar, which walks
//                               there (the game layer's touch routing comes later)
//   at 400 visit 1002           a visit of cafe 1002, as the friends window's visit button starts
//                               it (the friend manager's visit; the window comes later)
//   at 600 home                 back to the own cafe, as the visit HUD's home button does (the
//                               HUD comes later)
//   at 700 buy 4 2 0            a new object of that type, subtype and frame comes onto the map
//                               picked for placing, as the item shop's buy button hands it over
//                               (for any item of the tables); `put` buys it where it stands
//   at 800 edit-close           edit mode ends, as the edit bar's close button will end it (the
//                               HUD's edit bar comes later); taps reach the objects again
//   at 300 pet-sofa 301         the pet with that index leaves the sofa it sits on, as the pet
//                               menu's errand button has it do first (the menu comes later); it
//                               owes the sofa a return from then on
//   at 500 petinfo 306          the pet menu opens on the pet with that index and its info button
//                               (control 3) is pressed: the pet info window opens on it
//   at 520 type "a&L=x"         the text goes into the text field that has the keyboard
//   at 600 class-up             the salon upgrade of the pet the info window shows, as the
//                               class-up window's confirm button sends it (the window comes later)
//   at 400 pet-match 301        the pet with that index is bound to the first seated guest whose
//                               table is free, and that guest's heart icon shows, as the pet menu
//                               will bind them (the menu comes later); `press heart-icon` taps it
//
// What a finger does, through the engine's touch dispatcher as the device reports it (design
// points, origin bottom left; finger 1 unless said otherwise):
//   at 500 down 400 240         finger 1 goes down at (400, 240)
//   at 501 move 420 240         finger 1 moves there
//   at 502 up 420 240           finger 1 lifts there
//   at 600 drag 400 240 200 240 20
//                               down at the first point, one move a frame along the line for 20
//                               frames, up at the second point on the last of them
//   at 700 hold 400 240 80      down, held still for 80 frames, then up
//   at 700 hold shortage-item-1 30
//   at 700 drag shortage-item-1 400 240 20
//                               the same from the centre of a named control, found at that frame
//                               (nothing is touched when it is not on screen)
//   at 800 pinch 400 240 100 300 20
//                               fingers 1 and 2 on the horizontal line through (400, 240), 100
//                               apart, spread (or brought together) one step a frame to 300 apart
//                               over 20 frames, then both up
// A finger command that spans frames runs beside the commands of the frames it spans; its step of
// a frame comes before that frame's own commands.
//
// Words are split at blanks; "double quotes" keep blanks in one word, and the word NULL stands
// for a null text. Commands of one frame run in the order written, before that frame is stepped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HostCommand {
    enum class Kind { Tap, Press, Open, Back, Pause, Resume, Java, Machine, Touch, Outside, Pet, Drop, Pay, Guest, Floor,
                      Down, Move, Up, Drag, Hold, Pinch, Visit, Home,
                      Put, Buy, EditClose, PetSofa, PetMatch, Attend, PetInfo, Type, ClassUp, CutePet, Visitor };

    int frame = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;                            // Tap, the fingers: design points; Drop, Floor: the tile
    float x2 = 0, y2 = 0;                          // Drag: the end point
    float from = 0, to = 0;                        // Pinch: the fingers' distance at the start and the end
    int span = 0;                                  // Drag, Hold, Pinch: the frames the finger takes
    std::string result;                            // Java: the result's name; Press, Open: the target's;
                                                   // Type: the text;
                                                   // Drag, Hold: the control started on (empty: x y);
                                                   // Machine: "order" or "collect"
    int recipe = 0;                                // Machine order: the recipe's index among the goods
    int object = 0;                                // Touch: the interior object's id; Outside: the outside object's; Pet: the pet's index (0: the talking one, -1 the speedy pet);
                                                   // Open quest: the village quest line;
                                                   // PetSofa, PetMatch, PetInfo, CutePet: the pet's index;
                                                   // Pay, Guest: the guest index (0: the first seated guest with an order;
                                                   // Guest: -1 the grandfather);
                                                   // Visit: the cafe id
    int guest = 0;                                 // CutePet: the guest index
    int item[3] = {0, 0, 0};                       // Buy: the type, subtype and frame
    std::vector<std::optional<std::string>> args;  // Java: nullopt is a null text
    std::string origin;                            // "script.txt:3", "--at #1"
};

class HostScript {
public:
    struct Error {
        std::string origin;  // where the bad line is: file and line number, or "--at #n"
        std::string message;
        std::string text() const { return origin + ": " + message; }
    };

    // Parses a whole script; `name` prefixes every line number. False on the first bad line.
    bool parse(std::string_view text, const std::string& name);
    // Parses one command-line entry, the line of a script without its "at" ("40 tap 400 90").
    bool parseEntry(std::string_view entry, const std::string& origin);
    // Reads and parses a file; a file that cannot be read is an error too.
    bool parseFile(const std::string& path);

    // The commands in frame order; commands of one frame keep the order they were added in.
    std::vector<HostCommand> commands() const;
    bool empty() const { return m_commands.empty(); }
    const std::optional<Error>& error() const { return m_error; }

    // The script the host runs when none is given, as a player would tap it on a first start:
    // the OK of the language picker, the start button, then OK on the guest-login box; then a
    // round of the bakery machine (collect, order, collect), the pets' taps and drops, the magic
    // cafe's repair, two guests' orders paid with their bills closed, and a walk of the avatar.
    static std::string builtInDefault();
    // The windows `open` can show: settings and profile (the HUD's buttons that open them are not
    // built yet), balloon (a tap on the balloon stand), daily (the daily missions) and gifts (the attendance page).
    static bool isOpenable(std::string_view window);
    // `open quest L` opens the village quest window on line L's current quest.
    static constexpr int kVillageQuestLines = 7;

private:
    bool parseWords(const std::vector<std::optional<std::string>>& words, std::size_t first, const std::string& origin);
    bool fail(const std::string& origin, std::string message);

    std::vector<HostCommand> m_commands;
    std::optional<Error> m_error;
};
