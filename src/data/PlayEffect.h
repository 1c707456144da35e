#pragma once
// The one road for sound effects of buttons, effects and features: plays only while the player
// has sound effects switched on (stored setting "IsFX").

// Plays `file` once (not looped), resolved through the search paths, when effects are on.
void playEffect(const char* file);
