#pragma once
// The visitor's portrait of the visitors' popups (a random friend's order, a friend's bus-order
// help): made once inside its holder image, placed and clipped the same way in both.
class CZQAvataPhoto;
class CZQBaseSpriteWnd;

namespace visitorportrait {

// A new portrait in the holder (scale 0.9, at half the holder's width + 5 and -75, clipped to
// (5, 0, width, height), above the holder's children); the holder owns it. Null without a holder.
CZQAvataPhoto* makeIn(CZQBaseSpriteWnd* holder);

} // namespace visitorportrait
