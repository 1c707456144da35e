#pragma once
// The main job: the game's own start-up, headless, the way the Android glue drives it. The host
// creates the application object on "render surface created", steps frames at the animation
// interval in virtual time, feeds the script's commands before their frames, and watches the
// start-up through the timeline. A recording Java side stands in for Android.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostExit.h"
#include "HostScript.h"
#include "Timeline.h"

class CSNGCatInnerObj;
class CSNGObjectInfo;

namespace testserver {
class LocalGameServer;
}

struct GameRunOptions {
    // Long enough for guests to come in, sit, pay and walk off the map.
    int frames = 5200;
    bool dump = false;      // the scene dump of the last frame
    bool log = false;       // the game's debug log between the timeline lines
    std::string language = "en";  // what the device reports
    std::string country = "US";
    std::string appVersion = "1.0.0";  // what the Java side reports through nativeGetVerSion
    // The render surface in pixels (a typical phone in landscape); the HUD narrows for a frame
    // whose shape is far from the 800 x 480 design.
    int surfaceWidth = 1280;
    int surfaceHeight = 720;
    std::string dataRoot;   // the folder that holds Data/
    // The writable folder (settings store, saved files); kept after the run so that a second run
    // starts as the same device restarted. Empty: a fresh temporary folder, removed at the end.
    std::string writableDir;
    std::string answers;    // the embedded server's answer folder
    std::string account;    // the embedded server's account (its own answer folder); empty: the device's
    int serverPort = 0;     // the embedded server's port; 0 lets the system pick
    // The three addresses; an empty one is served by the embedded server, which is started
    // only when one of them is empty.
    std::string configUrl;
    std::string serverUrl;
    std::string logUrl;
    std::vector<HostCommand> commands;
    // Stops after the frame this milestone (an observer id) was seen at; empty runs every frame.
    std::string stopAfter;
    // The timeline looks only for the start-up's stages (see Timeline::watchStagesOnly).
    bool stagesOnly = false;
    // Every line the run prints (timeline, host notes, log, dump); stdout when unset.
    std::function<void(const std::string&)> print;
};

class GameRun {
public:
    explicit GameRun(GameRunOptions options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Runs the start-up and leaves the process as it found it; the exit status.
    HostExit run();

    const Timeline* timeline() const { return m_timeline.get(); }
    // Real time from the start callback to the first sighting of a milestone; nullopt when unseen.
    std::optional<std::chrono::duration<double>> wallTimeTo(const std::string& id) const;
    // The main thread's CPU time over the same stretch: the rest of the wall time it waited
    // (for answers, the disk, a core).
    std::optional<std::chrono::duration<double>> cpuTimeTo(const std::string& id) const;
    // The configuration page address the game was pointed at.
    const std::string& configUrl() const { return m_configUrl; }

private:
    class ProcessState;

    void say(const std::string& line) const;
    double virtualSeconds() const;
    void apply(const HostCommand& command);
    void openWindow(const std::string& window);
    void openVillageQuest(int line);
    // `machine collect` hands a product to storage; `machine order N` touches the machine and,
    // once the touch's request is answered, drags recipe N over its window (GameRunMachine.cpp).
    void machine(const HostCommand& c);
    void dragRecipe();
    // The line of a collect on the machine (a command or a tap on its icon); the timeline then
    // follows the machine.
    void reportCollect(CSNGCatInnerObj& machine, bool collected);
    void touchObject(int id);
    void touchOutside(int id);
    // bodyOnly: the body even while a bubble shows.
    void tapPet(int index, bool bodyOnly = false);
    void dropPet(int index, float tileX, float tileY);
    void tapFloor(float tileX, float tileY);
    void payGuest(int guestIndex);
    // The seated guest of an index (0: the first eating one with an order); 0 when none.
    int seatedGuest(int guestIndex, const char* verb);
    bool touchGuest(int guestIndex);
    // What the pet menu will do (the menu comes later; GameRunPetMenu.cpp): a pet on a sofa
    // leaves it, and a pet is bound to a seated guest, whose heart icon shows.
    void petSofa(int index);
    void petMatch(int index);
    // Stand-ins of the pet info road (GameRunPetMenu.cpp): the menu's info button, the keys
    // typed into the focused text field, and the class-up window's confirm.
    void petInfo(int index);
    void typeText(const std::string& text);
    // A tap on a visiting avatar, handed to the guest manager as the world view hands it
    // (GameRunVisitors.cpp).
    void tapVisitor(const std::string& which);
    void classUp();
    void cutePet(int guestIndex, int petIndex);
    // What the friends window's visit button and the visit HUD's home button do (both come later).
    void visitCafe(int cafeId);
    void goHome();
    void putPicked();
    // The item shop's hand-off of a bought object, for any item of the tables: a new object
    // picked for placing.
    void buy(int type, int subtype, int frame);
    // The icon bar's end button: edit mode ends.
    void closeEdit();
    // A press of a named control; false when it is not on screen.
    bool pressNamed(const char* name);
    // The record's object onto the map, picked for placing with that put type; says where, or
    // `none` when nothing came.
    void pickOntoMap(CSNGObjectInfo* record, uint8_t putType, const std::string& none, const std::string& at);
    // The fingers of the touch commands; the ones that span frames go on with each frame.
    struct Gesture {
        HostCommand command;
        int step = 0;  // frames done of command.span
    };
    void finger(const HostCommand& c);
    void stepGestures();
    // `attend`: the mascot once it takes a touch, then the gift page's close once it shows.
    void stepAttend();
    void watchMachine();
    void awaitAnswers();
    void stepFrames();

    GameRunOptions m_options;
    std::unique_ptr<Timeline> m_timeline;
    std::string m_configUrl;
    int m_frame = 0;
    double m_dt = 0.025;
    testserver::LocalGameServer* m_server = nullptr;  // the embedded one, while the run uses it
    std::int64_t m_serverEpoch = 0;                    // its clock when the run began
    bool m_watchMachine = false;
    std::vector<Gesture> m_gestures;
    // `attend`'s step: 0 none, 1 waits for the mascot's twinkle, 2 for the gift page; since when.
    int m_attendStep = 0;
    int m_attendSince = 0;
    std::size_t m_machineFinished = 0;
    // The recipe `machine order` drags at frame m_recipeDragAt (-1: none waits).
    HostCommand m_recipeDrag;
    int m_recipeDragAt = -1;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::nanoseconds m_startedCpu{};
    // The timeline's first entry of the observer `id`, or null.
    const Timeline::Entry* firstEntry(const std::string& id) const;
};
