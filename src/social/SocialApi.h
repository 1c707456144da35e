#pragma once
// What other subsystems may call on social features (friends window and visits, favours, photos,
// boards, rankings, mailbox). Each call names the class and method that answer it and the absent
// default: what the game does before this subsystem holds state.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Link.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;
class CZQAvata;
class CSNGFriend;
class FriendInfo;

class ObjData;

namespace engine {
class Node;
}

// The one friend bus-order help record: the friend who asks for help with an order of their tourist
// bus, the order, and the friend's looks for the visiting avatar (kept under "FriendBusOrderHelp").
struct tagFRIENDBUSHELPINFO {
    static constexpr int kParts = 7;
    int32_t orderItem = 0;     // subtype of the needed item, object-table row (9, orderItem)
    int32_t experience = 0;    // reward for helping
    int32_t gold = 0;          // reward for helping
    int32_t neededCount = 0;
    int32_t completed = 0;     // 1 once the order is done
    int32_t slot = 0;          // the order's slot, 1 to 12; 0 while none is chosen
    int32_t requester = 0;     // the asking friend's cafe id; 1 or less: none
    int32_t stayEnd = 0;       // server second the visiting avatar leaves
    int32_t helpDeadline = 0;  // the order's restart time + seven hours
    int32_t friendLevel = 0;
    int32_t titleIndex = 0;
    std::array<int32_t, kParts> partIds{20, 21, 22, 23, 24, 25, 26};
    std::array<int32_t, kParts> looks{4, 2, 2, 2, 2, 2, 2};
    std::string name;
};

// A friend who did a favour for the player's landmark since the last reset (FVDC of
// friend/get_favor_landmark).
struct LandMarkFavorEntry {
    int32_t cafeId = 0; // CID
    int32_t level = 0;  // CL
    std::string name;   // CN
};

struct SocialApi : engine::LinkTable {
    SocialApi() : LinkTable("social") {}

    // CZQFavorInfoAdmin: the favour lists, the landmark favours and the bus-order help of a visit.
    struct CZQFavorInfoAdminLinks : engine::LinkGroup {
        // Loads the asking friend's bus order (order/get_bus_order_for_help): quiet keeps the
        // help popup shut, blocking posts on the blocking road. Absent: nothing is sent.
        engine::Link<void(bool quiet, bool blocking)> get_bus_order_for_help{this, "get_bus_order_for_help"};
        engine::Link<void()> fnVisitFriendBusOrderHelpInfoInit{this, "fnVisitFriendBusOrderHelpInfoInit"};
        // Looks for a friend who asks for bus-order help (order/get_bus_order_for_help_count).
        // Absent: nothing is sent.
        engine::Link<void()> get_bus_order_for_help_count{this, "get_bus_order_for_help_count"};
        // Loads the landmark favours (blocking from the server, blocking from the kept login
        // answer, or asynchronously) and sets the landmark's favour balloon
        // (CSNGCatInnerLandMarkObj::fnLandMarkFavorBalloon): a heart on a friend's map while the
        // player may still favour it, a stamp at home while favours wait. Absent: nothing is
        // loaded and the balloon stays hidden.
        engine::Link<void(bool blocking, bool fromServer)> fnGetFavorLandMark{this, "fnGetFavorLandMark"};
        // At home, hands every favouring friend to the friends window's help-me list. Absent:
        // nothing is handed.
        engine::Link<void()> fnFavedInfo{this, "fnFavedInfo"};
        // The favour requests the player may still make today (the HUD shows them out of 5).
        // Absent: 0.
        engine::Link<int()> fnFavorReqCount{this, "fnFavorReqCount"};
        // The lists of a cafe from the server: mode 0 blocking (login, home), 1 asynchronous, 2
        // blocking on entering a friend's cafe; 1 when handled or sent, 0 when it failed.
        // Absent: nothing is sent, 0.
        engine::Link<int(long cafeId, int mode)> fnGetfavorsToServer{this, "fnGetfavorsToServer"};
        // Asks friends for a favour on an own target (mode 1) or withdraws the request (mode 0);
        // kind 0 machine, 1 outside building, 2 NPC stand, 3 pet. Absent: nothing is sent.
        engine::Link<void(int kind, engine::Node* target, int mode)> fnReq_favor_sys_obj_ToServer{
            this, "fnReq_favor_sys_obj_ToServer"};
        // (called by VAZFavorWnd) Does a favour on a friend's target of a kind (as above): asks
        // on the 101st of a day, or offers the charge prompt, then sends it. Payment: 0 or 1
        // plain, 2 after a paid prompt, 3 with the favour item through the charge prompt.
        // Absent: nothing is sent.
        engine::Link<void(int kind, engine::Node* target, ObjData* item, int payment)> fnDo_favor_sys_obj{
            this, "fnDo_favor_sys_obj"};
        // The favour state of a target of a kind (0 machine: the interior object; 1 building: its
        // id and the building; 2 NPC stand: the VIP number as id and NPC index; 3 pet: its
        // index): 0 none, 1 one can be done or asked, above 1 the favouring friend's cafe id.
        // Absent: 0.
        engine::Link<unsigned(int kind, unsigned id, CSNGCatInnerObj* inner, CSNGCatOutObj* outer, int npc)>
            fnFavorCheck{this, "fnFavorCheck"};
        // Adds a friend's title badge (new layers, tags 777 to 780) to a favour balloon. Absent: no
        // title shown.
        engine::Link<void(engine::Node* balloon, int title)> setting_TitleImage{this, "setting_TitleImage"};
        // Dresses a portrait (the node guestsApi().CZQAvataPhoto.create made) in the looks of the
        // friend whose favour of a kind that cafe id did. Absent: the portrait stays as it is.
        engine::Link<void(int kind, int cafeId, engine::Node* portrait)> fnSetAvataPhoto{this, "fnSetAvataPhoto"};
        // (called by CSNGPopUp_Lake) Helps the asking friend's bus order, the missing goods paid
        // in ribbons when asked. Absent: nothing is sent.
        engine::Link<void(bool withRibbon)> fnVisitFriend_help_bus_order{this, "fnVisitFriend_help_bus_order"};
        // Whether targets of a kind and favour type take favours. Absent: false, none does.
        engine::Link<bool(int kind, int type)> fnCheckGetFavor{this, "fnCheckGetFavor"};
        // The account id and name of the friend whose favour waits on a target (kinds 0 and 1:
        // object id; 2: VIP number; 3: pet index). Absent: empty.
        engine::Link<std::string(int kind, unsigned value)> fnGetFavorAccountID{this, "fnGetFavorAccountID"};
        engine::Link<std::string(int kind, unsigned value)> fnGetFavorName{this, "fnGetFavorName"};
        // Collects the friend's favour that waits on an own target of a kind (as above). Absent:
        // nothing is collected.
        engine::Link<void(int kind, engine::Node* target)> fnDone_favor_sys_obj{this, "fnDone_favor_sys_obj"};
        // Offers a favour on the visited friend's landmark, and hides its favour balloon once done.
        // Absent: nothing is offered.
        engine::Link<void()> fnDoFavorLandmark{this, "fnDoFavorLandmark"};
        // Clears the helping friend's cafe id of the bus-order help record (the helper left).
        // Absent: nothing happens.
        engine::Link<void()> fnClearBusOrderHelpFriend{this, "fnClearBusOrderHelpFriend"};
        // Reads the stored help record (taken only while its stay end lies ahead) and hands back
        // the record as it is. Absent: none.
        engine::Link<std::optional<tagFRIENDBUSHELPINFO>()> fnFriendBusOrderHelpLoad{this, "fnFriendBusOrderHelpLoad"};
        // The stored record's end of help (server second). Absent: nothing is kept.
        engine::Link<void(uint32_t endTime)> fnFriendBusOrderHelpSetEndTime{this, "fnFriendBusOrderHelpSetEndTime"};
        // The helping friend's cafe id in the bus-order help record as it is now (1 or less:
        // none, or cleared when the help ran out). Absent: 0.
        engine::Link<long()> getBusOrderHelpFriend{this, "getBusOrderHelpFriend"};
        // The landmark favours done by friends and not collected yet: CS - CR of FVD, never below
        // 0. Absent: 0.
        engine::Link<int()> fnGetDoneFaverCount{this, "fnGetDoneFaverCount"};
        // Seconds until the landmark favours reset: CD of FV + 86400 - the server clock, signed (0
        // or less once run out). Absent: none, no favour data to count down or reload.
        engine::Link<std::optional<int64_t>()> fnGetLandMarkInitTime{this, "fnGetLandMarkInitTime"};
        // CH of FVD: the friends who helped the landmark. Absent: 0.
        engine::Link<int()> getLandMarkFavorHelpers{this, "getLandMarkFavorHelpers"};
        // The FVDC rows: the friends who did a favour for the landmark. Absent: none.
        engine::Link<std::vector<LandMarkFavorEntry>()> getLandMarkFavorDoneList{this, "getLandMarkFavorDoneList"};
        // Collects the landmark favours (friend/done_favor_landmark); on success the favour window
        // opens again. Absent: nothing is sent.
        engine::Link<void()> fnDoneFavorLandmark{this, "fnDoneFavorLandmark"};
    } CZQFavorInfoAdmin{{this, "CZQFavorInfoAdmin"}};

    // VAZRandomFriendWnd: the window of a random friend's visit.
    struct VAZRandomFriendWndLinks : engine::LinkGroup {
        // Whether it is visible. Absent: none, no window.
        engine::Link<std::optional<bool>()> isVisible{this, "isVisible"};
        // The seconds left of the visit of a cafe. Absent: nothing happens.
        engine::Link<void(uint32_t cafeId, int64_t remaining)> fnSettingTimer{this, "fnSettingTimer"};
        // The visit of a cafe ended. Absent: nothing happens.
        engine::Link<void(uint32_t cafeId)> fnRandomFriendCheck{this, "fnRandomFriendCheck"};
        // Opens or closes the window for a visiting avatar. Absent: nothing opens.
        engine::Link<void(bool show, CZQAvata* avatar)> fnRandomFriendShow{this, "fnRandomFriendShow"};
    } VAZRandomFriendWnd{{this, "VAZRandomFriendWnd"}};

    // VAZBusOrderHelpFriendWnd: the window of the friend helping with a bus order.
    struct VAZBusOrderHelpFriendWndLinks : engine::LinkGroup {
        // Whether it is visible. Absent: none, no window.
        engine::Link<std::optional<bool>()> isVisible{this, "isVisible"};
        // The seconds left of the help. Absent: nothing happens.
        engine::Link<void(int64_t remaining)> fnSettingTimer{this, "fnSettingTimer"};
        // Shows or closes the window. Absent: nothing happens.
        engine::Link<void(bool show)> fnBusOrderHelpFriendShow{this, "fnBusOrderHelpFriendShow"};
        // Fills and shows the window from the help record (the order's answer). Absent: nothing
        // shows.
        engine::Link<void()> fnSettingUI{this, "fnSettingUI"};
    } VAZBusOrderHelpFriendWnd{{this, "VAZBusOrderHelpFriendWnd"}};

    // VAZBoardWnd: the board window.
    struct VAZBoardWndLinks : engine::LinkGroup {
        // Whether it is visible. Absent: none, no board window.
        engine::Link<std::optional<bool>()> isVisible{this, "isVisible"};
        // Opens or closes the board; `chained` when it is a step of the daily start-up chain.
        // Absent: nothing opens.
        engine::Link<void(bool show, bool chained)> setShow{this, "setShow"};
        // Loads a cafe's guest book (1 the player's own, 0 a friend's), from the login's kept
        // answer when `fromLogin`; its read sets the minimap's post flag. Absent: nothing is
        // read, the flag stays.
        engine::Link<void(unsigned cafeId, int ownBook, bool fromLogin)> fnGetPosts{this, "fnGetPosts"};
        // The tab the board returns to at its next opening (1 guest book, 2 board, 3 forum, 4
        // notices). Absent: nothing is kept.
        engine::Link<void(int tab)> setBoardTap{this, "setBoardTap"};
    } VAZBoardWnd{{this, "VAZBoardWnd"}};

    // CZQPhotoAdmin: the profile pictures.
    struct CZQPhotoAdminLinks : engine::LinkGroup {
        // Raises the download flag before a missing picture is fetched (the manager's tick lowers
        // it). Absent: nothing happens.
        engine::Link<void(bool on)> setFileDownLoad{this, "setFileDownLoad"};
    } CZQPhotoAdmin{{this, "CZQPhotoAdmin"}};

    // CSNGNewFriendWnd: the friends window.
    struct CSNGNewFriendWndLinks : engine::LinkGroup {
        // Opens or closes the friends window. Absent: nothing opens.
        engine::Link<void(bool show)> setshow_Friends{this, "setshow_Friends"};
        // The current tab while the window is visible. Absent: -1 (hidden).
        engine::Link<int()> getCurrentTab{this, "getCurrentTab", [] { return -1; }};
        // The friend a search found. Absent: nothing happens.
        engine::Link<void(FriendInfo* record)> set_serch_friend{this, "set_serch_friend"};
        // Remembers the list's page for the next opening. Absent: nothing is remembered.
        engine::Link<void()> fnSaveScrollMoveToPage{this, "fnSaveScrollMoveToPage"};
        // Reads the favoured history of the kept friend login answer into the help-me list.
        // Absent: nothing is read.
        engine::Link<void()> get_favored_history{this, "get_favored_history"};
        // A friend who did the player a favour joins the help-me list. Absent: nothing is kept.
        engine::Link<void(unsigned cafeId)> fnAddFavedID{this, "fnAddFavedID"};
        // Visits a cafe: the map reads, the friend's favours and record on the blocking road,
        // then the friend-map build. Absent: nothing is visited.
        engine::Link<void(long cafeId)> MoveFriendMap{this, "MoveFriendMap"};
    } CSNGNewFriendWnd{{this, "CSNGNewFriendWnd"}};

    // CSNGMailBoxWnd: the mailbox.
    struct CSNGMailBoxWndLinks : engine::LinkGroup {
        // The friend to visit from a mail. Absent: nothing happens.
        engine::Link<void(FriendInfo* record)> setVisitFriendInfo{this, "setVisitFriendInfo"};
        // Opens or closes the mailbox. Absent: nothing opens.
        engine::Link<void(bool show)> setShowMail{this, "setShowMail"};
        // The tab the mailbox opens on. Absent: not kept.
        engine::Link<void(int tab)> setSelectTap{this, "setSelectTap"};
        // Whether it is visible (the way home from a visit closes it). Absent: none, no window.
        engine::Link<std::optional<bool>()> isVisible{this, "isVisible"};
        // (called by the hotel's room purchase popup) Reopens the mailbox on a tab. Absent:
        // nothing opens.
        engine::Link<void(int tab, bool flag)> setMailItem{this, "setMailItem"};
    } CSNGMailBoxWnd{{this, "CSNGMailBoxWnd"}};

    // CSNGRankingWnd: the ranking window.
    struct CSNGRankingWndLinks : engine::LinkGroup {
        // Shows or hides it. Absent: nothing opens.
        engine::Link<void(bool show)> setVisible_Ranking{this, "setVisible_Ranking"};
    } CSNGRankingWnd{{this, "CSNGRankingWnd"}};

    // CSNGFriendvisit: the overlay of a friend's cafe.
    struct CSNGFriendvisitLinks : engine::LinkGroup {
        // The friends before and after the visited one (the arrows). Absent: nothing happens.
        engine::Link<void(CSNGFriend* before, CSNGFriend* after)> setBeforeAfterFriend{this, "setBeforeAfterFriend"};
        // The visited friend's name, level and picture; the overlay then hides. Absent: nothing.
        engine::Link<void(FriendInfo* record, const std::string& name, int level, const std::string& picture)>
            setFriendInfo{this, "setFriendInfo"};
        // The visited friend's avatar was built or dressed again. Absent: nothing happens.
        engine::Link<void()> fnFriendAvataReset{this, "fnFriendAvataReset"};
        // Shows the overlay once the friend's cafe stands (or hides it). Absent: nothing shows.
        engine::Link<void(bool show)> setVisible{this, "setVisible"};
        // The control of a layout index (2: where rewards fly in a friend's cafe). Absent: null,
        // so an effect's target stays (0,0).
        engine::Link<engine::Node*(int index)> WndAtIndex{this, "WndAtIndex"};
        // Refreshes today's favour count of 100. Absent: nothing happens.
        engine::Link<void()> fnFavorCountUpdate{this, "fnFavorCountUpdate"};
    } CSNGFriendvisit{{this, "CSNGFriendvisit"}};
};

SocialApi& socialApi();
// Links the favour manager, the friends window and the visit to the calls above.
void installSocialFriendsApi();

// The mailbox's window row and links (SocialApiInstallMailbox.cpp).
void installSocialMailboxApi();
// The visitors' popups and the photo manager (SocialApiInstallVisitors.cpp).
void installSocialVisitorsApi();
// The board, write-post and rankings windows' rows and links (SocialApiInstallBoard.cpp).
void installSocialBoardApi();
