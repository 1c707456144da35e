#pragma once
// The favour manager: for the cafe on screen (the own one or a visited friend's) one list of
// favour entries per kind of target, read from the favour table once and filled from
// friend/get_favors, and the questions map objects, pets and windows ask about a target's favour.
//
// Files: CZQFavorInfoAdmin.cpp (table, checks, lookups), CZQFavorInfoAdminServer.cpp
// (friend/get_favors), CZQFavorInfoAdminLandmark.cpp (the landmark favours),
// CZQFavorInfoAdminTitle.cpp (a friend's title badge on a map target's balloon),
// CZQFavorInfoAdminRequests.cpp (asking, doing and collecting favours),
// CZQFavorInfoAdminBusHelp.cpp (the friend bus-order help record and its stored copy),
// CZQFavorInfoAdminBusOrder.cpp (finding a friend who asks for bus help, the order, the help).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "social/SocialApi.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;
class CZQAvataPhoto;
class ObjData;
namespace engine {
class Node;
}

// How a favour is paid: 0 or 1 plain (0 is taken as 1), 2 after a paid prompt (no more prompts),
// 3 with the favour item first, through the charge prompt.
enum eDO_FAVOR_CASH_USE : int {
    DO_FAVOR_PLAIN_0 = 0,
    DO_FAVOR_PLAIN = 1,
    DO_FAVOR_PAID = 2,
    DO_FAVOR_ITEM = 3,
};

// The favour targets; also the index of their list.
enum eFAVOR_KIND : int {
    FAVOR_KIND_MACHINE = 0,  // production machine inside the cafe
    FAVOR_KIND_OUTSIDE = 1,  // outside production building
    FAVOR_KIND_NPC = 2,      // NPC stand
    FAVOR_KIND_PET = 3,
};

// One favour entry.
struct tagFAVORINFOCELL {
    static constexpr int kParts = 7;
    // 0 nothing, 1 an open request, above 1 the cafe id of the friend who did the favour.
    uint32_t state = 0;
    uint32_t objectId = 0;  // server id of the object (kind 3: the pet's index); 0 when free
    uint32_t time = 0;
    int32_t type = 0;       // fixed from the favour table
    uint32_t amount = 0;    // reward of the favour as last given
    std::array<uint32_t, kParts> partIds{20, 21, 22, 23, 24, 25, 26};
    std::array<uint32_t, kParts> looks{4, 2, 2, 2, 2, 2, 2};
    std::string accountId;
    std::string name;
};

class CZQFavorInfoAdmin : public CZQBaseSprite {
public:
    static constexpr int kKinds = 4;
    static constexpr const char* kTable = "Data/favor.xml";

    // The singleton, made and given its table on the first call.
    static CZQFavorInfoAdmin* getShareLocalizaion();
    // The singleton when it was made; null before (an observer must not make it).
    static CZQFavorInfoAdmin* existing();
    // Drops the singleton (tests, the end of the run).
    static void destroyShared();

    ~CZQFavorInfoAdmin() override;

    // --- table ---
    void fnFavorInit();
    const std::vector<tagFAVORINFOCELL>& list(int kind) const;

    // --- loading (CZQFavorInfoAdminServer.cpp) ---
    // Mode 0 blocking (login, home), 1 asynchronous (after a failed request), 2 blocking on
    // entering a friend's cafe. 1 when the lists were handled or the request went out; 0 when
    // the blocking transport failed or the gate refused.
    int fnGetfavorsToServer(long cafeId, int mode);
    void fnGetFavorsFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnGetFavorFromServer_XML(const char* text);

    // --- checks and lookups ---
    // 0 no favour, 1 one can be done or asked here, above 1 the cafe id of the favouring friend.
    unsigned fnFavorCheck(int kind, unsigned id, CSNGCatInnerObj* inner, CSNGCatOutObj* outer, int npc);
    bool fnCheckGetFavor(int kind, int type) const;
    std::string fnGetFavorAccountID(int kind, unsigned value) const;
    std::string fnGetFavorName(int kind, unsigned value) const;
    void fnSetAvataPhoto(int kind, int cafeId, CZQAvataPhoto* portrait) const;
    int fnFavorReqCount() const;
    void fnDataInit();
    void fnFavorEffectReset();
    void fnFavedInfo() const;

    bool getRefreshMark() const { return m_refresh; }
    void setRefreshMark(bool on) { m_refresh = on; }

    // --- landmark favours (CZQFavorInfoAdminLandmark.cpp) ---
    static constexpr int kLandmarkFavoursADay = 10;
    void fnGetFavorLandMark(bool blocking, bool fromServer);
    void fnGet_favor_landmark_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnGet_favor_landmark_FromServer_XML(const char* text);
    // True when no landmark favour can be done in the cafe on screen.
    bool isLandMarkFavorCheck() const;
    int fnGetDoneFaverCount() const;
    // Seconds until the day's landmark favours reset; none before the first load.
    std::optional<int64_t> fnGetLandMarkInitTime() const;
    void fnDoFavorLandmark();
    void fnFriendLandMarkFavor(int cafeId, int level, const char* name);
    void fnDo_favor_landmark_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnDoneFavorLandmark();
    void fnDone_favor_landmark_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    int getLandMarkFavorHelpers() const { return m_landmarkHelpers; }
    const std::vector<LandMarkFavorEntry>& getLandMarkDoneList() const { return m_landmarkDone; }
    std::vector<LandMarkFavorEntry> getLandMarkFavorDoneList() const { return m_landmarkReceived; }

    // --- asking, doing and collecting (CZQFavorInfoAdminRequests.cpp) ---
    // Asks (mode 1) or withdraws (mode 0) a request on an own target; nonzero when sent.
    int fnReq_favor_sys_obj_ToServer(int kind, engine::Node* target, int mode);
    void fnReq_favor_sys_obj_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnReq_favor_sys_obj_FromServer_XML(unsigned time, int index);
    // Does a favour on a target of the visited friend's cafe; nonzero when sent.
    int fnDo_favor_sys_obj(int kind, engine::Node* target, ObjData* item, int payment);
    void CBDo_favor_sys_obj_success(engine::Node* node, void* data);
    void CBDo_favor_sys_obj_with_ribbon_success(engine::Node* node, void* data);
    void CBDo_favor_sys_obj_fail(engine::Node* node, void* data);
    void fnDo_favor_sys_obj_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The stamp count of the answer.
    int fnDo_favor_sys_obj_FromServer_XML(const char* text);
    // Collects a friend's favour on an own target; nonzero when sent.
    int fnDone_favor_sys_obj(int kind, engine::Node* target);
    void fnDone_favor_sys_obj_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnDone_favor_sys_obj_FromServer_XML(const char* text);
    bool getDoFavorConfirmShown() const { return m_confirmShown; }
    int getRememberedKind() const { return m_rememberedKind; }
    int getDoingKind() const { return m_doing.kind; }

    // --- the friend bus-order help record (CZQFavorInfoAdminBusHelp.cpp) ---
    static constexpr const char* kBusHelpKey = "FriendBusOrderHelp";
    // Writes the stored copy, only for a requester of 2 or more.
    void fnFriendBusOrderHelpSave();
    // Reads the stored copy: taken only while the server time is below its stay end; the values
    // present are set in the stored order. The record as it is now; none before one was made.
    std::optional<tagFRIENDBUSHELPINFO> fnFriendBusOrderHelpLoad();
    // Stores the empty text and resets the record, all but the help deadline.
    void fnVisitFriendBusOrderHelpInfoInit();
    // Copies level, name, title, parts and looks of the requester from the friend list.
    void fnFriendBusOrderHelpSetFriend();
    void fnFriendBusOrderHelpSetEndTime(uint32_t stayEnd);
    void fnClearBusOrderHelpFriend();
    long getBusOrderHelpFriend() const;
    const std::optional<tagFRIENDBUSHELPINFO>& getBusHelpRecord() const { return m_busHelp; }
    std::optional<tagFRIENDBUSHELPINFO>& busHelpRecord() { return m_busHelp; }

    // --- the friend bus-order help exchanges (CZQFavorInfoAdminBusOrder.cpp) ---
    // Looks for a friend who asks for help, while no order slot is chosen.
    void get_bus_order_for_help_count();
    void get_bus_order_for_help_count_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void get_bus_order_for_help_count_XML(const char* text);
    // Loads the requester's order above level 28 while the stay lasts; unless quiet, the answer
    // fills and shows the help popup. Blocking posts on the blocking road.
    void get_bus_order_for_help(bool quiet, bool blocking);
    void get_bus_order_for_help_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void get_bus_order_for_help_XML(const char* text);
    // Sends the help (the missing goods paid in ribbons when asked).
    void fnVisitFriend_help_bus_order(bool withRibbon);
    void fnVisitFriend_help_bus_order_with_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The monthly-event points of the answer.
    int fnVisitFriend_help_bus_order_XML(const char* text);

    // --- title badge (CZQFavorInfoAdminTitle.cpp) ---
    // Adds a new badge for the title (1 to 9999; else "No Title") to the node, tags 777 to 780.
    void setting_TitleImage(engine::Node* node, int title);

private:
    CZQFavorInfoAdmin() = default;

    const tagFAVORINFOCELL* entryFor(int kind, unsigned id, CSNGCatInnerObj* inner) const;
    const tagFAVORINFOCELL* entryOfValue(int kind, unsigned value) const;
    bool targetCanTake(int kind, unsigned id, CSNGCatInnerObj* inner, CSNGCatOutObj* outer, int npc) const;

    void fnSetLandMarkBalloon();
    void flyStamps(int gained, bool oneByOne) const;
    // A done favour's experience and stamps fly out from the target (visits only).
    void flyFavourRewards(engine::Point from, int stamps) const;

    std::array<std::vector<tagFAVORINFOCELL>, kKinds> m_lists;
    bool m_refresh = false;

    // A target of one of the three favour requests; kind -1 when none.
    struct FavourTarget {
        int kind = -1;
        engine::RefPtr<engine::Node> target;
        int mode = 0;
    };
    FavourTarget m_asking;     // the pending ask, cleared when its answer is handled
    FavourTarget m_collecting; // the pending collect
    struct Doing {
        int kind = -1;
        engine::RefPtr<engine::Node> target;
        ObjData* item = nullptr;
        int payment = DO_FAVOR_PLAIN;
    } m_doing;
    // The kind of a favour waiting behind a confirmation or charge prompt.
    int m_rememberedKind = -1;
    bool m_confirmShown = false;
    int m_lastEventPoints = 0;
    void clearDoing();
    void openFavourCharge();

    // Made with the manager (all numbers 0), like the game's; kept optional for its stored copy.
    std::optional<tagFRIENDBUSHELPINFO> m_busHelp = tagFRIENDBUSHELPINFO{};
    bool m_busHelpQuiet = false;
    bool m_busHelpWithRibbon = false;
    // Resets the record and, with the help avatar free, asks again after half an hour.
    void retryBusHelpSearch();
    // Whether the record may be loaded or helped now: above level 28, a real requester, the
    // stay not over.
    bool busHelpOpen() const;

    std::optional<uint32_t> m_landmarkResetBase;  // FV CD
    int32_t m_landmarkHelpers = 0;                // FVD CH
    int32_t m_landmarkFavoured = 0;               // FVD CS
    int32_t m_landmarkCollected = 0;              // FVD CR
    std::vector<LandMarkFavorEntry> m_landmarkDone;      // FVC: the cafes the player favoured today
    std::vector<LandMarkFavorEntry> m_landmarkReceived;  // FVDC: the friends who favoured the player
    // The visited friend whose landmark favour is out.
    std::optional<LandMarkFavorEntry> m_landmarkAsked;
};
