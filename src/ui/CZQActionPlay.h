#pragma once
// Runs a window's open animation (slide in from an edge or zoom up from the centre) and puts the
// window back to its rest state when it ends. The window's record keeps the rest position.
#include "ui/CActionInfos.h"

class CZQBaseSpriteWnd;

class CZQActionPlay {
public:
    // The design screen the slides start from.
    static constexpr float kScreenWidth = 800;
    static constexpr float kScreenHeight = 480;

    // Plays record `index` of the shared table on a window about to be shown; nothing when the
    // window is missing or already visible, `enabled` is false or the record does not exist.
    static void runAction_UI(CZQBaseSpriteWnd* window, int index, bool enabled);
    // Plays the animation given directly; the rest position is the record's PosX/PosY.
    static void runAction_UI(CZQBaseSpriteWnd* window, ActionType type, ActionEaseType ease, float time, bool enabled);
    // End step: rest scale, anchor, position and input back; visible unless `data` is null.
    static void EndAction_UI(CZQBaseSpriteWnd* window, void* data);
};
