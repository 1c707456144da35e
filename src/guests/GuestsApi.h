#pragma once
// What other subsystems may call on guests, the manager's avatar and the NPCs. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

#include <vector>

namespace engine {
class Node;
}

// One guest order: what a seated guest asks for and what it pays. The guest manager keeps twelve,
// slot n in element n - 1; the menu board and the order windows read copies.
struct ODER_INFO {
    static constexpr int kItems = 4;
    // Guest indices of a slot that holds no guest's order.
    static constexpr int kTimedEntry = -1;  // cancelled: free again at `time`
    static constexpr int kAdGuest = -2;     // an advertisement order ended: free after its cool time
    int16_t items[kItems] = {};  // goods indices (type 9); 0 or less none; a first 0 with a guest: an ad order
    int32_t specialItem = 0;     // goods index of the VIP's special item; 0 none
    int32_t specialCount = 0;
    int32_t specialGold = 0;
    int32_t specialExp = 0;
    // The pet part: the asked pet's server index, the stat (1 skill, 2 grace, 3 charm), the level
    // it needs and the HP the payment takes.
    int32_t petIndex = 0;
    int32_t petStatKind = 0;
    int32_t petStatNeed = 0;
    int32_t petHpNeed = 0;
    uint8_t petOrderPass = 1;    // 1 while the pet part is tested and paid
    int32_t spicy = 0;           // 1 when served through the spice window
    uint8_t count = 0;           // units asked of each item
    int32_t guestIndex = 0;      // 0 empty; kTimedEntry, kAdGuest
    int32_t gold = 0;
    int32_t exp = 0;
    int32_t time = 0;            // server second the order was made; a cancelled slot's end of wait
    uint8_t specialEffect = 0;   // 1 while the guest shows the special-order effect
    uint8_t adWatched = 0;       // 1 when an ad was watched for it (the payment doubles)
};

// One NPC billboard record of the avatar window: its tile, the VIP shown and the frame counted
// from 1 (0: the billboard is empty).
struct NpcBillBoardRecord {
    engine::Point tile;
    int vip = 0;
    int frame = 0;
};

struct GuestsApi : engine::LinkTable {
    GuestsApi() : LinkTable("guests") {}

    // CZQGuestMgr: the guests and random visitors of the shown cafe.
    struct CZQGuestMgrLinks : engine::LinkGroup {
        // (called by VAZUpgradeNewWnd) The name of the NPC of a VIP number. Absent: empty.
        engine::Link<std::string(int vip)> getNpcName_At_GuestIndex{this, "getNpcName_At_GuestIndex"};
        // A new guest manager that has read the guest file; the game layer keeps and adds it.
        // Absent: null, no guest manager.
        engine::Link<engine::Node*(const char* file)> create{this, "create"};
        // The far-away friends of a friend's map. Absent: nothing happens.
        engine::Link<void()> fnFriendGrandFarCreate{this, "fnFriendGrandFarCreate"};
        // The friend's grandfather and speedy pet leave (a friend's map opens, or the way home).
        // Absent: nothing happens.
        engine::Link<void()> fnFriendGrandFarRemove{this, "fnFriendGrandFarRemove"};
        // The visited friend's avatar: asked for and shown at the end of a friend's map (true),
        // hidden on the way home (false). Absent: no friend avatar.
        engine::Link<void(bool show)> setShow_FriendAvata{this, "setShow_FriendAvata"};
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
        // A guest's icon is under the layer point (the world view leaves such a touch to the
        // guest). Absent: false, no icon is hit.
        engine::Link<bool(engine::Point point)> GetGuestTouchedIcon{this, "GetGuestTouchedIcon"};
        // The manager's avatar. Absent: null (no avatar on the map).
        engine::Link<engine::Node*()> getAvata{this, "getAvata"};
        // The opacity of the avatar and every guest. Absent: nothing happens.
        engine::Link<void(int opacity)> setGuestOpacity{this, "setGuestOpacity"};
        // Resets the guests (keeping the avatar when asked). Absent: nothing happens.
        engine::Link<void(bool keep)> reset{this, "reset"};
        // How many of the order slots were cancelled; the seat search skips as many free chairs.
        // Absent: 0.
        engine::Link<int()> Serch_Cancel_Count{this, "Serch_Cancel_Count"};
        // The twelve order slots in slot order, none where a slot holds no order. Absent: no
        // orders.
        engine::Link<std::vector<std::optional<ODER_INFO>>()> getOrderList{this, "getOrderList"};
        // False while a temporary order of that guest index is pending. Absent: true, none is.
        // Drops every pending temporary order; unless quiet, the menu and the order board show
        // it. Absent: nothing happens.
        engine::Link<void(bool quiet)> fnTeporaryStorageAllDelete{this, "fnTeporaryStorageAllDelete"};
        engine::Link<bool(int guestIndex)> fnTemporaryStorageCheck{this, "fnTemporaryStorageCheck",
                                                                    [](int) { return true; }};
        // Loads the cafe's guest orders for the menu board. Absent: nothing is sent.
        engine::Link<void()> multy_get_cafe_order{this, "multy_get_cafe_order"};
        // The guest who waits for a pet match, and its setter. Absent: null, no guest waits.
        engine::Link<engine::Node*()> getmatchGuest{this, "getmatchGuest"};
        engine::Link<void(engine::Node* guest)> setmatchGuest{this, "setmatchGuest"};
        // The seated guest (state 4 or 5) of a guest index. Absent: null, no guest found.
        engine::Link<engine::Node*(int guestIndex)> SerchGuest_atGuestIndex{this, "SerchGuest_atGuestIndex"};
        // A balloon of a kind over a guest, and a talk balloon. Absent: no balloon shows.
        engine::Link<void(engine::Node* guest, int kind, int a, int b)> addBalloonToGuest{this, "addBalloonToGuest"};
        engine::Link<void(int kind, int vip, int a, engine::Node* guest, int b)> addTalkBalloonToGuest{
            this, "addTalkBalloonToGuest"};
        // The special order of a VIP guest served by a pet (blocking). Absent: nothing is sent.
        engine::Link<void(int guestIndex, engine::Node* pet)> createSpeacialOrder{this, "createSpeacialOrder"};
        // The grandfather NPC of the own cafe. Absent: null, no grandfather.
        engine::Link<engine::Node*()> getGrandFar{this, "getGrandFar"};
    } CZQGuestMgr{{this, "CZQGuestMgr"}};

    // CSNGAvataWnd: the avatar window.
    struct CSNGAvataWndLinks : engine::LinkGroup {
        // (called by VAZUpgradeNewWnd) An NPC's open state by VIP number (eNPC_OPEN_STATE: 0
        // open). Absent: 5, no record, not open.
        engine::Link<int(int vip)> fnBillBoardMountCheck{this, "fnBillBoardMountCheck", [](int) { return 5; }};
        // The NPC records from the kept login answer. Absent: nothing happens.
        engine::Link<void()> setting_NpcInfo{this, "setting_NpcInfo"};
        engine::Link<void(bool blocking)> get_npc_info{this, "get_npc_info"};
        // The avatar's wardrobe from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> Sendserver_get_avata_inven{this, "Sendserver_get_avata_inven"};
        // Reads a visited cafe's NPC billboards. Absent: nothing happens.
        engine::Link<void(int cafeId)> fnGetFriendNpcInfo{this, "fnGetFriendNpcInfo"};
        // The billboard records of the player's own cafe and of the visited cafe. Absent: no
        // records.
        engine::Link<std::vector<NpcBillBoardRecord>()> getNPCBillBoardInfo{this, "getNPCBillBoardInfo"};
        engine::Link<std::vector<NpcBillBoardRecord>()> getFriendNPCBillBoardInfo{this, "getFriendNPCBillBoardInfo"};
        // Billboard count of an NPC (0..7) and board (0..9). Absent: nullopt (no window).
        engine::Link<std::optional<int>(int npc, int board)> getNpcBillboardCount{this, "getNpcBillboardCount"};
        // The title now worn. Absent: nothing happens.
        engine::Link<void(int title)> setTitleName{this, "setTitleName"};
        // Ends the NPC level-up reward effect (the controller's first touch while it shows).
        // Absent: nothing happens, no effect shows.
        engine::Link<void()> EndEffectAction{this, "EndEffectAction"};
        // (called by the mailbox) The part the avatar window opens on, and its opening on a page
        // and NPC. Absent: nothing is kept, nothing opens.
        engine::Link<void(int part)> setCurrentParts_OutSelect{this, "setCurrentParts_OutSelect"};
        engine::Link<void(bool show, int page, int vip)> setshow_AvataWnd{this, "setshow_AvataWnd"};
        // (called by the stamp store) Billboards of an NPC (0..7) and grade gained. Absent:
        // nothing is counted.
        engine::Link<void(int vip, int grade, int add)> fnAddNpcBillBoardCount{this, "fnAddNpcBillBoardCount"};
        // Some NPC can be opened now. Absent: false.
        engine::Link<bool()> get_Do_OpenNpc{this, "get_Do_OpenNpc"};
    } CSNGAvataWnd{{this, "CSNGAvataWnd"}};

    // CSNGAvataNameWnd: the cafe name window, which also guards the account withdrawal.
    struct CSNGAvataNameWndLinks : engine::LinkGroup {
        // Shows or hides it in a mode (0 rename, 1 withdrawal); a non-zero attendance shows the
        // level package once it closes. Absent: nothing opens.
        engine::Link<void(bool show, int mode, int attendance)> setShow_AvataNameWnd{this, "setShow_AvataNameWnd"};
    } CSNGAvataNameWnd{{this, "CSNGAvataNameWnd"}};

    // CZQAvataPhoto: a still portrait of a person's avatar.
    struct CZQAvataPhotoLinks : engine::LinkGroup {
        // A new portrait, autoreleased, clipped (fnSetClipping) to x, y, width and height in its
        // unscaled points; the favour lists load a person into it. Absent: null, no portrait.
        engine::Link<engine::Node*(int x, int y, int width, int height)> create{this, "create"};
    } CZQAvataPhoto{{this, "CZQAvataPhoto"}};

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
        // --- what the world view's tap-to-walk tells the manager's avatar ---
        // The avatar's tile. Absent: (-1, -1), no avatar on the map.
        engine::Link<engine::Point()> getMapPos{this, "getMapPos", [] { return engine::Point{-1, -1}; }};
        // Stops every action and stands (state 1). Absent: nothing happens.
        engine::Link<void()> stopMove{this, "stopMove"};
        // The touched tile and the object the avatar was placed beside (null clears it). Absent:
        // nothing is kept.
        engine::Link<void(engine::Point tile)> setTouchPos{this, "setTouchPos"};
        engine::Link<void(engine::Node* object)> setMasterManagerTouchObj{this, "setMasterManagerTouchObj"};
        // Starts an ordered walk to the tile: state 2 made current without its enter work, the
        // walk purpose 16 and the walk message. Absent: nothing walks.
        engine::Link<void(engine::Point tile)> walkTo{this, "walkTo"};
        // A speech balloon (shows only on a friend's map). Absent: nothing shows.
        engine::Link<void(bool big, float seconds, const std::string& text)> setBalloon{this, "setBalloon"};
    } CZQAvata{{this, "CZQAvata"}};

    // CSNGAvataTitleWnd: the title list window.
    struct CSNGAvataTitleWndLinks : engine::LinkGroup {
        // Rebuilds the list. Absent: nothing happens.
        engine::Link<void()> setting_TitleList{this, "setting_TitleList"};
    } CSNGAvataTitleWnd{{this, "CSNGAvataTitleWnd"}};

    // VAZStandPopStatusWnd: the status bubble of an NPC billboard stand.
    struct VAZStandPopStatusWndLinks : engine::LinkGroup {
        // Opens or closes the bubble for a stand. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* stand)> setShow_StandPopStatusWnd{this, "setShow_StandPopStatusWnd"};
        // (called by the favour manager after its NPC favour request) Refreshes the favour
        // buttons. Absent: nothing happens.
        engine::Link<void()> CheckFavor{this, "CheckFavor"};
    } VAZStandPopStatusWnd{{this, "VAZStandPopStatusWnd"}};

    // VAZReceiptWnd: the order bill window.
    struct VAZReceiptWndLinks : engine::LinkGroup {
        // It is busy with an order's bill. Absent: false.
        engine::Link<bool()> getisOrder{this, "getisOrder"};
        // It is on screen. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // It opens the level-up congratulation when it closes. Absent: nothing is kept.
        engine::Link<void(bool on)> setisLevelUp{this, "setisLevelUp"};
    } VAZReceiptWnd{{this, "VAZReceiptWnd"}};

    // CZQGuest: one guest actor.
    struct CZQGuestLinks : engine::LinkGroup {
        // What the guest wants of a pet: species, sub-species and grade. Absent: 0 each.
        engine::Link<int(engine::Node* guest)> getReqPetMatchSpecies{this, "getReqPetMatchSpecies"};
        engine::Link<int(engine::Node* guest)> getReqPetMatchSubspecies{this, "getReqPetMatchSubspecies"};
        engine::Link<int(engine::Node* guest)> getReqPetMatchGrade{this, "getReqPetMatchGrade"};
        // A VIP guest's match. Absent: false, an ordinary guest.
        engine::Link<bool(engine::Node* guest)> getpetMatchVIP{this, "getpetMatchVIP"};
        // The guest's tile. Absent: (0, 0).
        engine::Link<engine::Point(engine::Node* guest)> getMapPos{this, "getMapPos"};
        // The guest's VIP number. Absent: 0.
        engine::Link<int(engine::Node* guest)> getVipNumber{this, "getVipNumber"};
        // The chair the guest sits on (an interior object). Absent: null, no chair.
        engine::Link<engine::Node*(engine::Node* guest)> getChair{this, "getChair"};
        // An event (code, parameter) to a state of the guest's state machine. Absent: nothing.
        engine::Link<void(engine::Node* guest, int state, int code, int param)> sendMsg{this, "sendMsg"};
        // The guest turns and plays a motion (a pet's welcome). Absent: nothing happens.
        engine::Link<void(engine::Node* guest, int direction)> ChangeDirection{this, "ChangeDirection"};
        engine::Link<void(engine::Node* guest, int motion)> ChangeMotion{this, "ChangeMotion"};
        // The guest's order-complete effect shows and starts (true) or hides and stops. Absent:
        // nothing shows.
        engine::Link<void(engine::Node* guest, bool show)> setOrderCompleteEffect{this, "setOrderCompleteEffect"};
        // A state of the guest's machine made current without callbacks, and the guest's state
        // field. Absent: nothing changes.
        engine::Link<void(engine::Node* guest, int state)> setCurrentState{this, "setCurrentState"};
        engine::Link<void(engine::Node* guest, int value)> setState{this, "setState"};
        // An event (code, address of a target point) to a state of the guest's machine. Absent:
        // nothing.
        engine::Link<void(engine::Node* guest, int state, int code, engine::Point target)> sendMsgPoint{this,
                                                                                                      "sendMsgPoint"};
    } CZQGuest{{this, "CZQGuest"}};
};

GuestsApi& guestsApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installGuestsApi();
