#pragma once
// The one manager of the guests of the shown cafe: the guest list and the guest settings, the pool
// of pre-built guest actors, the spawn timetable and the choice of who comes, the room rule, the
// twelve order slots with their server commands, and the talk tables. A scene node (for its
// per-frame tick) and a table in the sense of CZQBaseScript, whose read loads
// "Data/GuestData.xml". The game layer makes it once and keeps it for the layer's life.
//
// The class is large; its parts live in:
//   CZQGuestMgr.cpp          construction, the guest list and settings, the pool, lookups
//   CZQGuestMgrSpawn.cpp     the timetable tick, letting a guest in, the pick and the room rule,
//                            seating at map load, one guest at the door, leaving, reset
//   CZQGuestMgrOrders.cpp    the order slots: reading the order answers, the temporary store,
//                            lookups, satisfaction, the pet and advertisement checks, the log text
//   CZQGuestMgrRequests.cpp  the order commands, each request beside its answer
//   CZQGuestMgrTalk.cpp      the talk tables and the balloons over guests
//   CZQGuestMgrVip.cpp       the VIP calls, the VIP names and numbers
//   CZQGuestMgrStaff.cpp     the staff: the manager NPC, the player's avatar, the grandfathers;
//                            placing them, serving a guest, what a tap on the map hits
//   CZQGuestMgrVisitors.cpp  the visiting avatars: the own avatar's looks, the visited friend,
//                            the random friends and the bus-order help friend
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CZQBaseScript.h"
#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "guests/GuestsApi.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQAvata;
class CZQGuest;
class CZQPet;

// One row of "Data/GuestList.csv".
struct GUEST_LIST {
    static constexpr int kLooks = 10;
    // Body part each look column dresses, in column order: Pants, Shirt, Face, Eye, Hair, Ear,
    // Cap, Tail, Head, Ani.
    static constexpr std::array<uint16_t, kLooks> kLookParts = {0, 1, 2, 3, 4, 9, 5, 7, 8, 13};
    uint8_t Index = 0;
    uint8_t Sex = 0;
    uint8_t IsVip = 0;
    std::array<int16_t, kLooks> looks = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t ReqLv = 0;
    std::string name;
};

// A match reward of a reward index.
struct GUEST_MATCH_REWARD {
    int32_t gold = 0;
    float exp = 0;
};

// Balloon types of the guest texts (the list each shows from).
enum BALLOON_TYPE : int {
    BALLOON_ORDER = 0,
    BALLOON_RATING = 1,
    BALLOON_DRINK_BAD = 2,
    BALLOON_GREETING = 3,
    BALLOON_MANAGER = 4,
    BALLOON_GUEST_MAX_BAD = 5,
    BALLOON_ACTION_PET_BAD = 6,
    BALLOON_SNACK_BAD = 7,
    BALLOON_SNACK_PET_BAD = 8,
    BALLOON_TABLE_MATCH_SUCCESS = 9,
    BALLOON_COUNTER_MATCH_FAIL = 10,
    BALLOON_HELLO = 11,        // conversations from here on
    BALLOON_C_ORDER = 12,
    BALLOON_C_DRINK_BAD = 13,
    BALLOON_C_SNACK_BAD = 14,
    BALLOON_C_SNACK_PET_BAD = 15,
    BALLOON_TYPE_COUNT = 16,
};

// Talk types of the talk tables.
enum TALK_TYPE : int {
    TALK_ORDER_BOARD = 0,
    TALK_ORDER1 = 1,
    TALK_ORDER2 = 2,
    TALK_PETTOY = 3,
    TALK_CUTE = 4,
};

// One guest text: the balloon style (not 0: big), its text and text id.
struct GUEST_TEXT {
    uint8_t kind = 0;
    std::string text;
    int32_t textId = 0;
};

// One exchange of a conversation: the guest's line and the manager's answer.
struct CONVERSATION_TEXT {
    uint8_t guestKind = 0;
    std::string guestText;
    int32_t guestTextId = 0;
    int32_t managerKind = 0;
    std::string managerText;
};

class CZQGuestMgr : public engine::Node, public CZQBaseScript {
public:
    static constexpr int kSlots = 12;
    // Random friends visiting at once.
    static constexpr int kRandomFriendSlots = 2;
    static constexpr int kRecentLeavers = 3;
    static constexpr int kVipCount = 8;
    // The guest index that is built but never comes.
    static constexpr uint8_t kNeverComes = 25;
    // Talk lists: 0 ordinary guests, 1 to 8 the VIPs (lists up to 9 exist).
    static constexpr int kTalkLists = 10;
    // The speaker code of the manager NPC.
    static constexpr int kManagerSpeaker = 50;
    static constexpr const char* kGuestList = "Data/GuestList.csv";
    static constexpr const char* kGuestData = "Data/GuestData.xml";
    static constexpr const char* kTalkText = "Data/TalkText.csv";
    static constexpr const char* kTalkTextManager = "Data/TalkTextManager.csv";
    static constexpr const char* kGuestText = "Data/GuestText.xml";

    CZQGuestMgr();
    ~CZQGuestMgr() override;
    std::string_view kindName() const override { return "CZQGuestMgr"; }
    // The manager of the game layer (the newest one alive); null when none.
    static CZQGuestMgr* shared();

    // --- tables and pool (CZQGuestMgr.cpp) ----------------------------------------------------
    bool CSVread_GuestList(const char* path);
    bool ReadScriptInfo(const char* path) override;
    void Suffle_GuestList();
    void PreCreateGuest();
    int getRewardGold(int index, bool vip) const;
    int getRewardExp(int index, bool vip) const;

    // --- spawn and seating (CZQGuestMgrSpawn.cpp) --------------------------------------------------
    void tick(float dt);
    void setGuestEnterOrder();
    bool CreateGuest();
    CZQGuest* getAbleGuestFromArray();
    CZQGuest* getAbleStaticGuestFromArray(int index);
    bool SerchGuest_InCafeAble(int index);
    void CreateDefaultGuests();
    void CreateGuestSit(int index);
    CZQGuest* CreateGuest_AtIndex(int index, bool flag);
    // A separate actor of the guest (not pooled, not placed) showing motion 25; null without a row.
    CZQGuest* fnCreateGuest(int index);
    void DeleteGuest(CZQGuest* guest);
    void reset(bool show);
    void ResumeGuest();
    void setGuestOpacity(uint8_t opacity);
    // Sets a walker off from one end of the street (a WELL512a draw picks which).
    void startWalkBy(CZQGuest* guest);

    // --- lookups (CZQGuestMgr.cpp) -----------------------------------------------------------------
    const GUEST_LIST* getGuest_List(int index) const;
    std::string getGuestName_At_GuestIndex(int index) const;
    int getGuestFrame_AtIndex(int index) const;
    int getVipIndex_At_GuestIndex(int index) const;
    const std::string* getName_At_GuestVipIndex(int vip) const;
    std::string getNpcName_At_GuestIndex(int vip) const;
    CZQGuest* fnFindVIPIndex(int vip) const;
    CZQGuest* SerchGuest_atGuestIndex(int index) const;
    CZQGuest* SerchGuestEnter_atGuestIndex(int index, bool byIndex) const;

    // --- order slots (CZQGuestMgrOrders.cpp) --------------------------------------------------------
    bool readserverscript_get_cafe_order_for_login(const char* text);
    void get_cafe_order_for_login();
    bool readserverscript_get_cafe_order(const char* text);
    bool readserverscript_create_cafe_order(const char* text);
    bool create_cafe_ad_XML(const char* text);
    void insertOrder(const ODER_INFO& order, int slot);
    void insertSpecialOrder(const ODER_INFO& order, int slot);
    void fnCreateOrderTemporaryStorage(const ODER_INFO& order, int slot);
    bool fnTemporaryStorageCheck(int guestIndex) const;
    void fnTemporaryStorageDeleteOrder(int guestIndex);
    void fnTeporaryStorageAllDelete(bool quiet);
    bool findOrderInfo_AtIndex(int guestIndex, ODER_INFO& order) const;
    int getSlotIndex_At_GuestIndex(int guestIndex) const;
    bool isOrder_At_GuestIndex(int guestIndex) const;
    int getGoCutePetOrderNumber(int guestIndex, int petIndex) const;
    void fnPetOrderPassSave(int guestIndex, bool flag);
    void setSpecialEff_Visible_AtIndex(int guestIndex, bool show);
    bool isCompletOrder(int guestIndex) const;
    bool SerchOrderList_enAble(int chairs) const;
    int Serch_Cancel_Count() const;
    int fnOrderADCount() const;
    int fnFindOrderProductLongtime(int guestIndex) const;
    int fnCalculSatisfaction(int guestIndex) const;
    bool fnPetOrderCheck(const ODER_INFO& order) const;
    bool fnADCheckView(const CZQGuest* guest) const;
    bool fnADCoolTimeCheck() const;
    bool fnADViewCheckAtCafeOrder() const;
    std::string fnOrderLog(const ODER_INFO& order, int satisfaction, bool withPass) const;
    const std::vector<ODER_INFO>& getOrderSlots() const { return m_orderSlots; }
    const std::vector<std::pair<ODER_INFO, int>>& getOrderStore() const { return m_orderStore; }
    // The slots as the menu board reads them: none where a slot holds nothing.
    std::vector<std::optional<ODER_INFO>> getOrderList() const;

    // --- order requests (CZQGuestMgrRequests.cpp) -----------------------------------------------------
    void multy_get_cafe_order();
    void get_cafe_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    bool get_cafe_order_for_BackMyMap();
    bool create_cafe_order(int guest);
    void recive_create_cafe_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    bool create_cafe_ad(int guest);
    void create_cafe_ad_for_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void CompleteOrder_Guest(int guest, int spicy);
    void CompleteOrder_Board(int guest, int spicy);
    bool ComplateOrderList_AtGuestIndex(const char* answer, int guest, const char* logCategory,
                                        const char* logCommand);
    void complete_cafe_ad(int guest, bool fromBoard, bool watched);
    void complete_cafe_ad_npc_get_out(int guest);
    void complete_watch_ad(int guest);
    void complete_watch_ad_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    bool DeleteOrderList_AtGuestIndex(int guest);
    void delete_cafe_order_with_ribbon(int slot);
    void recive_delete_cafe_order_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void createSpeacialOrder(int guest, CZQPet* pet);
    bool readserverscript_createSpeacialOrder(const char* answer, CZQPet* pet);

    // --- talk (CZQGuestMgrTalk.cpp) --------------------------------------------------------------------
    void ReadScript_TalkText();
    void ReadScript_TalkTextManager();
    bool ReadTextScript(const char* path);
    int addBalloonToGuest(CZQGuest* guest, int type, int index, int seconds);
    int getTalkText_AtGuestIndex(int vip, int talk, int index, bool manager) const;
    int getTalkText(int vip, int talk, int index, bool manager) const;
    int getTalkText_Rand(int vip, int talk, int index, bool manager) const;
    int addTalkBalloonToGuest(int talk, int speaker, int seconds, CZQGuest* guest, int index);

    // --- VIP calls and queries (CZQGuestMgrVip.cpp) ------------------------------------------------
    void fnOpenNPCVip(int vip);
    int findGuest_AbleVipMatchGuest() const;
    std::string fnGetVIPName(int vip) const;
    static int fnGetVIPNum(int kind);

    // --- staff (CZQGuestMgrStaff.cpp) ---------------------------------------------------------------
    // Builds the manager NPC, the player's avatar and the grandfather (at construction).
    void CreateStaff();
    void settingGrandFar();
    void fnFriendGrandFarCreate();
    void fnFriendGrandFarRemove();
    void changeManager(bool special, const std::string& name);
    void setShowManager(bool show);
    // The staff's share of reset(show): placed again, the friend's-map looks, shown or hidden.
    void resetStaff(bool show);
    CZQGuest* CreateSDNpc(int i);
    void setSystemNavi(engine::Node* arrow, int index);
    void Complete_Order_Avata_serving(int index);
    // The guest or staff member a tap hits, with its side effects; null when none.
    CZQGuest* getSearchGuestAtTouch(engine::Point point);
    int GetGuestTouchedIcon(engine::Point point);
    bool isAvataTouch(engine::Point point);
    CZQAvata* getAvata() const;
    CZQGuest* getGrandFar() const;
    CZQGuest* getFriendGrandFar() const;

    // --- visiting avatars (CZQGuestMgrVisitors.cpp) -------------------------------------------------
    void Sendserver_get_avata();
    void setShow_FriendAvata(bool show);
    bool Sendserver_get_friend_avata(long cafeId);
    void Create_FriendAvata();
    // Dresses the friend avatar from a cafe/get_avata answer; false when it holds no Avata.
    bool Read_get_friend_avata(const char* xml);
    bool fnCreateRandOomFriend();
    void fnRandomFriendSetting();
    // Units a random friend asks of an item the storage holds `stock` of: 30 %, 1 to 5.
    static int fnRandomFriendAskedCount(int stock);
    void fnCompleteRandomFriendOrder(uint32_t cafeId);
    void fnResetRandomFriend();
    void fnResetRandomFriendDelayed(float dt);
    void fnRandomFriendMissionHelp();
    void fnBusOrderHelpAvataFriendCreate();
    void fnBusOrderHelpAvataFriendSetting();
    void fnBusOrderHelpAvataFriendGetOut();
    // Slot 0 the first random friend, 1 the second; null when not built.
    CZQAvata* getRandomFriendAvata(int slot) const;
    CZQAvata* getBusOrderHelpFriendAvata() const;
    CZQAvata* getFriendAvata() const;

    // --- read-only views ------------------------------------------------------------------------------
    const std::vector<GUEST_LIST>& getGuestList() const { return m_guestList; }
    const std::vector<engine::RefPtr<CZQGuest>>& getGuestPool() const { return m_guestPool; }
    const std::vector<CZQGuest*>& getCafeGuests() const { return m_cafeGuests; }
    const std::deque<uint8_t>& getRecentLeavers() const { return m_recentLeavers; }
    const std::vector<uint8_t>& getEnterSeconds() const { return m_enterSeconds; }
    uint8_t getEnterIndex() const { return m_enterIndex; }
    float getEnterTimer() const { return m_enterTimer; }
    uint8_t getPoolIndex() const { return m_poolIndex; }
    std::vector<int32_t>& calledVips() { return m_calledVips; }
    CZQGuest* getCreatingGuest() const { return m_creatingGuest.get(); }
    // The manager NPC (the cafe's staff figure); null until the staff are built.
    CZQGuest* getManager() const { return m_managerNpc.get(); }
    const std::vector<GUEST_TEXT>& getGuestTexts(int type) const;
    const std::vector<CONVERSATION_TEXT>& getConversations(int type) const;

    // --- accessors ---------------------------------------------------------------------------------------
    CZQ_GAME_PROPERTY(uint8_t, ratingWait) = 0;
    CZQ_GAME_PROPERTY(uint8_t, drinkWait) = 0;
    CZQ_GAME_PROPERTY(uint8_t, matchWait) = 0;
    CZQ_GAME_PROPERTY(uint8_t, snackWait) = 0;
    CZQ_GAME_PROPERTY(uint8_t, enterCntSnd) = 0;
    CZQ_GAME_PROPERTY(bool, enterCounterGuest) = false;
    CZQ_GAME_PROPERTY(uint8_t, tableRewardGold) = 0;
    CZQ_GAME_PROPERTY(uint8_t, tableRewardExp) = 0;
    CZQ_GAME_PROPERTY(uint8_t, snackRewardGold) = 0;
    CZQ_GAME_PROPERTY(uint8_t, snackRewardExp) = 0;
    CZQ_GAME_PROPERTY(bool, AlreadyIndicate) = false;
    CZQ_GAME_PROPERTY(bool, TouchNPC) = true;
    CZQ_GAME_PROPERTY(int32_t, ReservationVipNpc) = 0;
    CZQ_GAME_PROPERTY(int32_t, DoorGuest) = 0;
    CZQ_GAME_PROPERTY(int32_t, adGuest) = 0;
    CZQ_GAME_PROPERTY(int32_t, watchAdGuest) = 0;
    CZQ_GAME_PROPERTY(bool, adOrderBlocked) = false;
    CZQ_GAME_PROPERTY(bool, AdviewCheck) = false;
    CZQ_GAME_PROPERTY(bool, ADView) = false;
    // A re-query of bus-help requests is scheduled.
    CZQ_GAME_PROPERTY(bool, BusOrderInfoAction) = false;

public:
    virtual CZQGuest* getmatchGuest() const;
    virtual void setmatchGuest(CZQGuest* guest);

private:
    // --- private: tables and pool (CZQGuestMgr.cpp) ---
    std::vector<GUEST_LIST> m_guestList;  // shuffled
    uint8_t m_guestCount = 0;
    std::vector<engine::RefPtr<CZQGuest>> m_guestPool;
    engine::RefPtr<CZQGuest> m_neverComes;  // the actor of guest index 25, built but not pooled
    std::vector<CZQGuest*> m_cafeGuests;    // pooled actors now on the map
    uint8_t m_poolIndex = 0;
    std::deque<uint8_t> m_recentLeavers;    // oldest first
    std::vector<uint8_t> m_enterSeconds;
    uint8_t m_enterIndex = 0;
    float m_enterTimer = 0;
    bool m_enterOrderShuffled = false;  // the first timetable cycle keeps the file order
    std::vector<int32_t> m_calledVips;
    engine::RefPtr<CZQGuest> m_creatingGuest;
    engine::RefPtr<CZQGuest> m_matchGuest;
    engine::RefPtr<CZQGuest> m_managerNpc;
    std::array<GUEST_MATCH_REWARD, 3> m_matchRewards{};
    std::array<GUEST_MATCH_REWARD, 3> m_vipMatchRewards{};
    uint8_t m_normalCount = 0;
    uint8_t m_counterCount = 0;
    uint8_t m_snackCount = 0;
    // --- end of private: tables and pool ---

    // --- private: order requests (CZQGuestMgrRequests.cpp) ---
    // The slot of a ribbon-paid wait and the wait's end before it, while its request is out.
    struct RibbonWaitAsked {
        int slot = 0;
        int32_t waitEnd = 0;
    };
    std::optional<RibbonWaitAsked> m_ribbonAsked;
    // --- end of private: order requests ---

    // --- private: order slots (CZQGuestMgrOrders.cpp) ---
    std::vector<ODER_INFO> m_orderSlots;               // slot n at n - 1
    std::vector<std::pair<ODER_INFO, int>> m_orderStore;  // {order, slot}
    // Reads a whole order answer; `keepPass` keeps each slot's petOrderPass (the refresh).
    bool readOrderList(const char* text, bool keepPass);
    // --- end of private: order slots ---

    // --- private: staff (CZQGuestMgrStaff.cpp) ---
    engine::RefPtr<CZQAvata> m_avata;
    engine::RefPtr<CZQGuest> m_grandFar;
    engine::RefPtr<CZQGuest> m_friendGrandFar;
    // --- end of private: staff ---

    // --- private: visiting avatars (CZQGuestMgrVisitors.cpp) ---
    std::array<engine::RefPtr<CZQAvata>, kRandomFriendSlots> m_randomFriendAvatas;
    engine::RefPtr<CZQAvata> m_busOrderHelpFriendAvata;
    engine::RefPtr<CZQAvata> m_friendAvata;
    // --- end of private: visiting avatars ---

    // --- private: talk (CZQGuestMgrTalk.cpp) ---
    struct TalkRow {
        std::array<int32_t, 5> texts{};  // OrderText1, OrderText2, OrderBoardText, PettoyText, CuteText
    };
    struct ManagerRow {
        std::array<int32_t, kVipCount + 1> order1{};
        std::array<int32_t, kVipCount + 1> order2{};
    };
    std::array<std::vector<TalkRow>, kTalkLists> m_talkRows;
    std::vector<ManagerRow> m_managerRows;
    std::array<std::vector<GUEST_TEXT>, BALLOON_HELLO> m_guestTexts;  // types 0 to 10
    std::array<std::vector<CONVERSATION_TEXT>, BALLOON_TYPE_COUNT - BALLOON_HELLO> m_conversations;  // 11 to 15
    // --- end of private: talk ---
};
