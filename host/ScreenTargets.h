#pragma once
// The controls a script may press by name. Each one is found in the game's own windows at the
// moment of the press, and the tap goes to its centre, so a script keeps working when a layout
// moves a button.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

class CSNGCatInnerObj;

namespace engine {
class Node;
}

class ScreenTargets {
public:
    struct Target {
        const char* name;         // the word after "press" in a script
        const char* description;  // for the help text
        engine::Node* (*find)();  // the control as it is now; null when it is not there
        // Where a tap takes it, in design points, for a target whose taps land off its own
        // box; null: the centre of the control.
        std::optional<engine::Point> (*point)() = nullptr;
    };

    static std::span<const Target> all();
    static const Target* find(std::string_view name);

    // Visible itself and every node up to the running scene.
    static bool onScreen(const engine::Node* node);
    // The centre of the target in design points (origin bottom left); nullopt when the control
    // is not there or not on screen.
    static std::optional<engine::Point> locate(const Target& target);
    // The first production machine of the shown cafe (the one `machine` commands use); null
    // when it has none.
    static CSNGCatInnerObj* productionMachine();
    // Of the points a hit test took (not empty), the one nearest their middle: away from the
    // edges, where a touch's round trip through screen coordinates could fall outside.
    static engine::Point nearestMiddle(const std::vector<engine::Point>& hits);
    // One line per target for the help text.
    static std::string helpText();
};
