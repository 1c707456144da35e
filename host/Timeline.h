#pragma once
// The readable timeline of a run: one line per milestone, with the frame and the virtual time it
// was seen at. Milestones are seen, never caused: each observer of the table watches a signal the
// game gives anyway (a log line it writes, the scene tree, the window controller, the game
// layer's flags and scheduled steps, the calls the Java side received, the answers the embedded
// server sent). A new stage of the start-up is one more row in observers().
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class RecordingJavaSide;
}

// How far a run got, in the order the start-up passes them. The exit status is made of the
// furthest one (HostExit.h).
enum class Stage {
    None,
    ConfigFetched,
    FirstScene,
    LoginWindow,
    LoginStarted,  // the login sequence began
    LoginDone,     // the login ended with the player in
    Loading,       // handed over to the game layer's loading chain
    Playing,       // the end of loading: the cafe is the player's
};

class Timeline {
public:
    struct Entry {
        int frame = 0;
        double seconds = 0;  // virtual time: frames times the animation interval
        std::string id;      // the observer's id, e.g. "login-window"
        std::string text;    // what the timeline prints
        std::chrono::steady_clock::time_point wall;  // when it was seen, in real time
        std::chrono::nanoseconds cpu{};  // the looking thread's CPU time by then (the game's main thread)
    };

    // The calling thread's CPU time so far.
    static std::chrono::nanoseconds threadCpu();

    // What the observers may look at besides the game's own singletons.
    struct Signals {
        engine::RecordingJavaSide* java = nullptr;
        std::string configUrl;  // the configuration page the game fetches
    };

    // One answer of the embedded server as its request log gave it.
    struct ServerAnswer {
        int status = 0;
        std::string result;  // the answer's Result; empty when it had none
    };

    // What an observer keeps between looks (attempt counts and the like).
    struct Memory {
        int configAttempts = 0;
        int lastConfigStatus = -1;
        std::size_t quitDialogsSeen = 0;
        std::size_t restartsSeen = 0;
        std::size_t exitsSeen = 0;
        bool pickerSeen = false;
        bool loginStarted = false;
        bool handedOver = false;
        std::string loadingStep;  // the chain's step scheduled at the last look
        std::string settingsShown;  // the switches of the settings window at the last look
        // The answers the server sent with their command key ("auth/login"), oldest first, until
        // a request line of the game takes them: a blocking request takes the latest of its
        // command, an answer on the asynchronous road the oldest its callback's tag names.
        std::vector<std::pair<std::string, ServerAnswer>> answers;
        std::size_t javaCallsSeen = 0;  // calls of the Java side looked at for ad calls
        std::string balloonShown;  // the balloon popup's face at the last look; empty when closed
        std::string questShown;    // the village quest window's page at the last look; empty when closed
        std::string storyShown;    // the story window's story and page at the last look; empty when closed
        std::string albumShown;    // the album's tab and spread at the last look; empty when closed
        std::string guidanceShown; // the first guidance pointer's owner where the view rests; empty when none
        std::string guidanceSeen;  // the same at the last look, printed once two looks agree
        std::string centredShown;  // the interior object resting 130 points below the screen's middle
        std::string centredSeen;
        std::string rewardShown;   // the reward popup's mode and items at the last look; empty when closed
        std::string hintShown;     // the hint window's type, page and text; empty when closed
        std::string hintArrows;    // the objects carrying a one-time hint's arrow
    std::string chargeShown;   // the charge prompt's kind and amounts at the last look; empty when closed
    std::string boxShown;      // the message box's title at the last look; empty when closed
    std::string premiumShown;  // the premium shop's tab and pending purchase at the last look; empty when closed
    std::string gaugeShown;     // the timer gauge's kind and name at the last look; empty when closed
    std::string boardShown;     // the order board's pages and selection at the last look; empty when closed
    std::string busShown;       // the bus board, its popups and the express windows at the last look
    std::string busHelpShown;   // the friend asking bus help, its avatar and the stored copy at the last look
    std::string orderShown;     // the guest order window's goods and rewards at the last look; empty when closed
    std::string shortageShown;  // the shortage popup's missing items and price at the last look; empty when closed
    std::string detailShown;    // the item detail's name line and owned count at the last look; empty when closed
    std::string resultShown;   // the result popup's section and texts at the last look; empty when closed
    std::size_t storeCallsSeen = 0;  // calls of the Java side looked at for store purchase calls
    std::string pendantShown;  // the pendant list's or upgrade's pending purchase at the last look; empty when closed
    std::string bonusShown;    // the payment bonus window's flags and marks at the last look; empty when closed
        std::vector<int> petsWalked;  // the pets whose first walk was shown
        std::map<int, int> petStages;  // pet index: the object it sat on at the last look (0 none)
        std::map<int, int> petTables;  // pet index: the table it stood on for a match at the last look
        std::vector<int> heartGuests;  // the guests whose heart icon showed at the last look
        bool redesignOn = false;      // the shown world view's redesign flag at the last look
        std::string editBars;         // the edit-mode bars' last reported state
        std::string levelUpShown;     // the level-up popup's last reported state
        std::string newsShown;        // the level news page's last reported title
        std::string nextPetsShown;    // the upcoming pets list's last reported rows
        std::string petToyShown;      // the pet-toy purchase popup's last reported content
        std::string petSelectShown;   // the toy pet chooser's last reported rows
        std::string cutePetShown;     // the cute-pet result window's last reported stage
        std::string cardsShown;       // the NPC card list's counts at the last look
        std::string mailShown;        // the mailbox's section, tab, gifts and store at the last look
        std::string eventShown[2];    // the cafe and delivery event windows' pages at the last look
        std::string gachaRevealShown; // the event gacha reveal's goods at the last look
        std::string cardPurchaseShown;  // the card purchase popup's card, count and price at the last look
        bool firstProductionOn = false;  // the shown world view's first-entry script ran at the last look
        std::string outlineTint;      // "green", "red" or empty: the pick outline's tint at the last look
        std::string hudShown;         // the HUD's level, gold and ribbons at the last look
        int mapMode = 0;              // the shown world view's map mode at the last look
        std::string monthlyShown;     // the monthly event's state at the last look
        bool monthlyPulse = false;    // the HUD's monthly button pulsed at the last look
        std::string monthlyWindow;    // the monthly event window as last described
        std::string monthlyType2;     // the type-2 monthly event window as last described
    };

    struct Observer {
        const char* id;
        Stage stage;   // the stage this milestone proves; Stage::None for the others
        bool repeats;  // may show more than once (attempts, requests)
        // Looks at one log line of the game; the text to print, or nothing.
        std::function<std::optional<std::string>(std::string_view line, const Signals&, Memory&)> onLog;
        // Looks at the game's state between frames; the text to print, or nothing.
        std::function<std::optional<std::string>(const Signals&, Memory&)> onPoll;
    };

    // The milestones of the start-up, in the order they are looked at.
    static const std::vector<Observer>& observers();

    explicit Timeline(Signals signals);

    // Only the start-up's stage milestones are looked for from now on (a bench times the game, not
    // the other rows' looks at its windows, pets and dialogs).
    void watchStagesOnly() { m_stagesOnly = true; }
    // Whether `id` names a stage milestone's row.
    static bool isStage(std::string_view id);

    // Where the lines go as they are seen (nothing when unset).
    void setPrinter(std::function<void(const std::string&)> printer) { m_printer = std::move(printer); }
    // Where each log line goes, in order with the timeline, when it is looked at (nothing when unset).
    void setLogEcho(std::function<void(const std::string&)> echo) { m_logEcho = std::move(echo); }
    // The current frame and virtual time for the lines seen from now on.
    void setClock(int frame, double seconds);

    // A line of the platform log; safe from any thread, looked at on the next look().
    void logLine(std::string_view line);
    // An answer the embedded server sent for a route ("/auth/login.php"); safe from any thread.
    // The server reports it before the game reads it, so it is in order with the log lines.
    void serverAnswered(const std::string& path, int status, std::string result);
    // Looks at the queued log lines, then at the game's state.
    void look();

    const std::vector<Entry>& entries() const { return m_entries; }
    bool seen(std::string_view id) const;
    Stage furthest() const { return m_furthest; }
    static const char* stageName(Stage stage);

private:
    void add(const Observer& o, std::string text);
    // Whether the row of observers() printed a line already.
    bool printed(const Observer& o) const { return m_printed[static_cast<std::size_t>(&o - observers().data())]; }

    Signals m_signals;
    Memory m_memory;
    std::function<void(const std::string&)> m_printer;
    std::function<void(const std::string&)> m_logEcho;
    int m_frame = 0;
    double m_seconds = 0;
    std::vector<Entry> m_entries;
    // One flag a row of observers(): a one-time row is skipped at each look without a search of
    // the entries.
    std::vector<bool> m_printed;
    Stage m_furthest = Stage::None;
    bool m_stagesOnly = false;
    // Log lines and server answers in the order they came.
    struct Event {
        bool fromServer = false;
        std::string text;  // the log line, or the server answer's command key
        ServerAnswer answer;
    };
    std::mutex m_queueMutex;
    std::vector<Event> m_queue;
};
