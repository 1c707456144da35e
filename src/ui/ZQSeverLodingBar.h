#pragma once
// The short gauge put over a map object or a window while the game waits for the server or for
// an action to end: a frame, a fill that runs empty to full in two seconds and a caption image
// chosen by kind. It keeps no state of its own: the three parts are children of the target node,
// found again by their tags.
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Selectors.h"

class ZQSeverLodingBar : public engine::Ref {
public:
    // Tags of the three parts on the target node.
    enum PartTag {
        kTagFrame = 101,   // "guagebar_frame.spr" frame 1
        kTagFill = 102,    // progress timer over "guagebar_frame.spr" frame 0
        kTagCaption = 103, // "guagebar_text.spr", frame = kind
    };
    static constexpr float kFillSeconds = 2.0f;

    static ZQSeverLodingBar* getSeverLodingBar();

    // Shows the gauge on `node`; `callback` (may be null) is a member of `node`'s class. With a
    // callback, `removeAfter` ends the gauge together with the callback when it is full; without
    // it the callback runs at once and the full gauge stays until EndLodingBar.
    void setLodingBar(uint8_t kind, engine::Node* node, engine::SEL_CallFunc callback, bool removeAfter);
    // Removes the three parts from the parent of `part` (any of them).
    void EndLodingBar(engine::Node* part);

    bool init() { return true; }

private:
    ZQSeverLodingBar() = default;
    ~ZQSeverLodingBar() override = default;
};
