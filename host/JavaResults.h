#pragma once
// The results the Java side reports to the game, as the host's scripts name them. Each one
// plays one Java entry point: it calls the same operation of the application object with the
// same arguments, so what the game does with it is the game's own code.
#include <optional>
#include <span>
#include <string>
#include <vector>

class GameApplication;

using JavaArgs = std::vector<std::optional<std::string>>;  // nullopt is a Java null

class JavaResults {
public:
    struct Entry {
        const char* name;        // the word after "java" in a script
        const char* args;        // the argument words, for the help text ("" when none)
        const char* kinds;       // one letter an argument: s a text (or NULL), i a whole number
        const char* entryPoint;  // the Java entry point it plays
        // Needs the application object; the others (the reported app version) work at any time.
        bool needsApplication;
        void (*deliver)(GameApplication* app, const JavaArgs& args);
    };

    static std::span<const Entry> entries();
    static const Entry* find(const std::string& name);
    // One line per result for --help.
    static std::string helpText();
};
