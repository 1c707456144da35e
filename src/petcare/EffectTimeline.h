#pragma once
// The celebration both effect windows play over the whole screen (the salon's after a dye, the
// object upgrade's after an upgrade): the layout's images 1 to 13, the timelines of one play, and
// the hiding that stops every one of them, so that no step of a closed play reaches a later one.
#include <functional>

#include "ui/CZQBaseSpriteWnd.h"

namespace effect_timeline {

// Layout indices shared by both windows.
enum Ctrl {
    kCentre = 1,      // centre flash: grows, collapses, then beats
    kFirstLayer = 2,  // first rotating layer
    kBurst = 3,       // opening burst, shown for its own animation's length
    kSecondLayer = 4, // second rotating layer, after the first
    kSparkle = 5,     // looping sparkle; copied when the layout is read
    kSpareFirst = 6,  // images 6 to 9, 10 and 11: hidden
    kSpareLast = 11,
    kCentreAnchor = 13,  // salon: the pet copy's anchor; upgrade: the object's picture
};
// The main phase: four beats of 0.8 s, a 0.4 s fade in, 0.5 s fade out, 0.2 s growth and one beat
// of 1.3 s.
constexpr float kMainPhase = 5.6f;
// The end callback comes this long before the backdrop would fade.
constexpr float kEndBeforeFade = 1.2f;

struct Times {
    float burst = 0;   // A: image 3's animation, seconds
    float firstEnd = 0;  // R = A + 0.5
    float halfSparkle = 0;  // H: half of image 5's animation, seconds
    float end() const { return firstEnd + kMainPhase - kEndBeforeFade; }
};

// Only base windows (layout kinds 0 and 8) and images are built.
CZQBaseSpriteWnd* makeChild(int kind);
// After the layout: hidden, window type 5, images 1 to 11 hidden, the sparkle looping and copied;
// returns the copy (a child of the window), null without image 5.
CZQBaseSpriteWnd* readLayout(CZQBaseSpriteWnd* window);
// The play's times from the layout's animations.
Times timesOf(CZQBaseSpriteWnd* window);
// Re-centres a node's anchor without moving it, at scale 1 with its actions stopped, and shows its
// parent control.
void ChangeCenterPos(engine::Node* node);
// Starts every timeline of one play; `end` runs at R + M - 1.2 s.
void play(CZQBaseSpriteWnd* window, CZQBaseSpriteWnd* sparkleCopy, const Times& t, std::function<void()> end);
// Stops the play's actions and hides images 1 to 11 and the copy.
void hideAll(CZQBaseSpriteWnd* window, CZQBaseSpriteWnd* sparkleCopy);
// The window controller and the world view take touches, or not.
void setTouches(bool on);

} // namespace effect_timeline
