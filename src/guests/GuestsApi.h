#pragma once
// What other subsystems may call on guests, the manager's avatar and the NPCs. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

namespace engine {
class Node;
}

struct GuestsApi : engine::LinkTable {
    GuestsApi() : LinkTable("guests") {}

    // CZQGuestMgr: the guests and random visitors of the shown cafe.
    struct CZQGuestMgrLinks : engine::LinkGroup {
        // A new guest manager that has read the guest file; the game layer keeps and adds it.
        // Absent: null, no guest manager.
        engine::Link<engine::Node*(const char* file)> create{this, "create"};
        // The far-away friends of a friend's map. Absent: nothing happens.
        engine::Link<void()> fnFriendGrandFarCreate{this, "fnFriendGrandFarCreate"};
        // The manager's avatar shows. Absent: nothing happens.
        engine::Link<void(bool show)> setShowManager{this, "setShowManager"};
        // The kept login answer of the cafe orders. Absent: nothing happens.
        engine::Link<void()> get_cafe_order_for_login{this, "get_cafe_order_for_login"};
        // The default guests, and the manager's per-frame tick starts. Absent: nothing happens.
        engine::Link<void()> CreateDefaultGuests{this, "CreateDefaultGuests"};
        // Random friends from the stored list; true when it made some. Absent: false.
        engine::Link<bool()> fnCreateRandOomFriend{this, "fnCreateRandOomFriend"};
        // Places the random friends as visitors. Absent: nothing happens.
        engine::Link<void()> fnRandomFriendSetting{this, "fnRandomFriendSetting"};
        // The bus-order helper avatar. Absent: nothing happens.
        engine::Link<void()> fnBusOrderHelpAvataFriendCreate{this, "fnBusOrderHelpAvataFriendCreate"};
        // The bus-order helper avatar while it has no help action yet. Absent: null.
        engine::Link<engine::Node*()> getHelpAvataWithoutAction{this, "getHelpAvataWithoutAction"};
        // Marks the help action as set. Absent: nothing happens.
        engine::Link<void()> setHelpAction{this, "setHelpAction"};
        // The player's avatar from the server. Absent: nothing is sent.
        engine::Link<void()> Sendserver_get_avata{this, "Sendserver_get_avata"};
        // A guest under the point took the tap. Absent: false.
        engine::Link<bool(engine::Point point)> getSearchGuestAtTouch{this, "getSearchGuestAtTouch"};
        // The avatar is under the point. Absent: false.
        engine::Link<bool(engine::Point point)> isAvataTouch{this, "isAvataTouch"};
        // The manager's avatar. Absent: null (no avatar on the map).
        engine::Link<engine::Node*()> getAvata{this, "getAvata"};
        // The opacity of the avatar and every guest. Absent: nothing happens.
        engine::Link<void(int opacity)> setGuestOpacity{this, "setGuestOpacity"};
        // Resets the guests (keeping the avatar when asked). Absent: nothing happens.
        engine::Link<void(bool keep)> reset{this, "reset"};
        // How many of the order slots were cancelled; the seat search skips as many free chairs.
        // Absent: 0.
        engine::Link<int()> Serch_Cancel_Count{this, "Serch_Cancel_Count"};
    } CZQGuestMgr{{this, "CZQGuestMgr"}};

    // CSNGAvataWnd: the avatar window.
    struct CSNGAvataWndLinks : engine::LinkGroup {
        // The NPC records from the kept login answer. Absent: nothing happens.
        engine::Link<void()> setting_NpcInfo{this, "setting_NpcInfo"};
        engine::Link<void(bool blocking)> get_npc_info{this, "get_npc_info"};
        // The avatar's wardrobe from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> Sendserver_get_avata_inven{this, "Sendserver_get_avata_inven"};
        // Reads a visited cafe's NPC billboards. Absent: nothing happens.
        engine::Link<void(int cafeId)> fnGetFriendNpcInfo{this, "fnGetFriendNpcInfo"};
        // Billboard count of an NPC (0..7) and board (0..9). Absent: nullopt (no window).
        engine::Link<std::optional<int>(int npc, int board)> getNpcBillboardCount{this, "getNpcBillboardCount"};
        // The title now worn. Absent: nothing happens.
        engine::Link<void(int title)> setTitleName{this, "setTitleName"};
    } CSNGAvataWnd{{this, "CSNGAvataWnd"}};

    // CSNGAvataNameWnd: the cafe name window, which also guards the account withdrawal.
    struct CSNGAvataNameWndLinks : engine::LinkGroup {
        // Shows or hides it in a mode (0 rename, 1 withdrawal); a non-zero attendance shows the
        // level package once it closes. Absent: nothing opens.
        engine::Link<void(bool show, int mode, int attendance)> setShow_AvataNameWnd{this, "setShow_AvataNameWnd"};
    } CSNGAvataNameWnd{{this, "CSNGAvataNameWnd"}};

    // CZQAvata: the manager's avatar.
    struct CZQAvataLinks : engine::LinkGroup {
        // Places the avatar at a tile. Absent: nothing happens.
        engine::Link<void(engine::Point tile)> setMapPos{this, "setMapPos"};
        // The avatar's motion. Absent: 0.
        engine::Link<int()> getMotion{this, "getMotion"};
        // Changes the motion or the direction. Absent: nothing happens.
        engine::Link<void(int motion)> ChangeMotion{this, "ChangeMotion"};
        engine::Link<void(int direction)> ChangeDirection{this, "ChangeDirection"};
        // The name over the avatar (the flag goes on to its title). Absent: nothing happens.
        engine::Link<void(const std::string& name, bool titleFlag, int n)> changeName{this, "changeName"};
        // The avatar's node on the map (effects rise above it). Absent: null, no avatar.
        engine::Link<engine::Node*()> getNode{this, "getNode"};
    } CZQAvata{{this, "CZQAvata"}};

    // CSNGAvataTitleWnd: the title list window.
    struct CSNGAvataTitleWndLinks : engine::LinkGroup {
        // Rebuilds the list. Absent: nothing happens.
        engine::Link<void()> setting_TitleList{this, "setting_TitleList"};
    } CSNGAvataTitleWnd{{this, "CSNGAvataTitleWnd"}};
};

GuestsApi& guestsApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installGuestsApi();
