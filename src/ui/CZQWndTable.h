#pragma once
// The window table: the one place where a window class tells the controller how to make it.
//
// The framework's own windows are the built-in rows; every subsystem whose window the controller
// keeps adds ONE row for it from its install function (CZQWndTable::install) when its class
// lands. The controller walks the table for the login batch and for the game batch. A slot
// without a row stays empty and every shortcut that targets it does nothing.
#include <functional>
#include <string>
#include <vector>

#include "ui/WndSlot.h"

class CZQBaseSpriteWnd;

enum class WndBatch : uint8_t {
    Login,  // made by LoginCreateWnd as soon as the controller exists
    Game,   // made by GameCreateWnd when the loading chain reaches the window step
};

enum WndRowFlag : unsigned {
    WND_ROW_PRELOAD = 1u << 0,      // game batch: the layout script is read during loading
    WND_ROW_HIDDEN = 1u << 1,       // login batch: hidden once built
    WND_ROW_CHILD_OF_HUD = 1u << 2, // game batch: a child of the HUD window, not of the controller
    WND_ROW_CODE_BUILT = 1u << 3,   // login batch: the factory builds it, no layout script is read
};

struct WndTableRow {
    WndSlot slot = WndSlot::Count;
    // Layout script ("Data/UI/...UI") the window reads; empty for windows built in code.
    std::string layout;
    int index = 0;         // set with SetIndex
    WndBatch batch = WndBatch::Game;
    int step = 0;          // order within the batch (L1.., G1..)
    unsigned flags = 0;    // WndRowFlag bits
    int z = 0;             // z-order under the controller
    // A new window with one reference (the caller's). Login rows flagged WND_ROW_CODE_BUILT
    // build themselves here (sprite, controls); others are bare until their script is read.
    std::function<CZQBaseSpriteWnd*()> make;
    // Runs right after the index is set (e.g. a window that fills itself from tables).
    std::function<void(CZQBaseSpriteWnd*)> afterCreate;
};

class CZQWndTable {
public:
    // The built-in and installed rows followed by the added ones, in batch-step order.
    static std::vector<WndTableRow> rows(WndBatch batch);
    // A subsystem's row, added by its install function (a row of the same slot is replaced).
    static void install(WndTableRow row);
    // Drops the installed rows (the subsystems were unwired).
    static void clearInstalled();
    // Adds a row at run time (a row of the same slot is replaced). For tests and for classes
    // that live outside this library.
    static void add(WndTableRow row);
    // Drops the rows added at run time.
    static void clearAdded();
};
