#pragma once
// The monthly event manager: every event the login answer defines, the event tables, the cafe's
// own state in the current event, the counting hooks that features call after their answers, the
// requests of the event windows, the landmark buff and the pictures the windows show.
//
// File map:
//   CZQMonthEventAdmin.cpp          records, the login answer, the tables, the plain queries
//   CZQMonthEventAdminHooks.cpp     mission, type-2 slot and point hooks, the HUD mark
//   CZQMonthEventAdminRequests.cpp  the cafe state and the event/* requests
//   CZQMonthEventAdminBuff.cpp      landmark buff, mission pictures, mileage shop lists
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseSprite.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "events/MonthEventRecords.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CsvReader;
class CZQImageWnd;
class CZQPet;

// What the hooks and the buff read of the game; the defaults read the live game.
struct MonthEventWorld {
    std::function<int()> level;                                           // the player's level
    std::function<int(int type, int subtype, int frame)> placedObjects;   // kind 7: interior and outside, layer 0
    std::function<int(int part)> avatarLook;                              // kind 14
    std::function<int(int kind)> petsOfKind;                              // kind 16: hotel lodgers and cafe pets
    std::function<int(int subtype)> petHouseSkins;                        // kind 20
    std::function<bool(int type, int subtype, int frame)> buffObjectPlaced;  // the landmark buff's object
    // A fly-out of event points from a screen point with its two times and the shown value.
    std::function<void(engine::Point from, float delay, float time, int value)> pointFlyOut;
    std::function<void()> markHud;  // the HUD's monthly-event button pulses
};

class CZQMonthEventAdmin : public CZQBaseSprite {
public:
    static constexpr const char* kHelpTable = "Data/MonthEventHelp.csv";
    static constexpr const char* kRankTable = "Data/MonthlyRankingReward.csv";
    static constexpr const char* kObjectTable = "Data/MonthEventObjs.csv";
    static constexpr const char* kMission2Table = "Data/MonthEventMissionData2.csv";
    static constexpr const char* kMileageTable = "Data/MileageShop.csv";
    static constexpr int kSlots = 3;

    static CZQMonthEventAdmin* getShareLocalizaion();
    // Drops the manager (tests); the next access makes an empty one.
    static void DeleteShareLocalizaion();

    CZQMonthEventAdmin();
    ~CZQMonthEventAdmin() override;

    MonthEventWorld& world() { return m_world; }

    // --- records and tables (CZQMonthEventAdmin.cpp) ---
    void fnReadCsvFiles();
    void get_monthly_event_info_XML(const char* text);
    // The table readers behind fnReadCsvFiles, for a parsed table.
    void readHelpTable(const CsvReader& csv);
    void readRankTable(const CsvReader& csv);
    void readObjectTable(const CsvReader& csv);
    void readMission2Table(const CsvReader& csv);
    void readMileageTable(const CsvReader& csv);

    int fnShowMissionCount() const;
    tagMONTHEVENTMISSION* fnGetMissionData(int i) const;
    const tagRANKREWARDDATA* fnGetRankRewardData(int i) const;
    int fnGetEventState() const;
    int fnCurrentEventTimer() const;
    int fnCurrentEventaggregationTime() const;
    int fnCurrentApplyMagnificationValue() const;
    const tagMONTHLYEVENTMISSION2* fnMonthlyEventMission2FindData(int type) const;
    bool fnMonthlyEventType2MissionCheck(int slot) const;
    int fnUIOpen();

    const std::vector<std::unique_ptr<tagMONTHEVENTDATA>>& events() const { return m_events; }
    tagMONTHEVENTDATA* getCurrentEvent() const { return m_current; }
    tagMONTHEVENTMISSION* getTotalMission() const { return m_total; }
    const std::vector<tagMONTHEVENTMISSION*>& getShownMissions() const { return m_shown; }
    tagMONTHLYEVENTMISSION2SERVERDATAP& slot(int k) { return m_slots[static_cast<std::size_t>(k)]; }
    const std::vector<std::unique_ptr<tagMONTHLYEVENTMISSION2>>& mission2Rows() const { return m_mission2; }
    const std::vector<std::unique_ptr<tagRANKREWARDDATA>>& rankBands() const { return m_bands; }
    const std::vector<std::unique_ptr<tagMILEAGESHOPDATA>>& mileageItems() const { return m_mileage; }
    int getPoints() const { return m_points; }
    unsigned getReceived() const { return m_received; }
    int getNextThreshold() const { return m_nextThreshold; }
    int getGoldResets() const { return m_goldResets; }

    // --- hooks (CZQMonthEventAdminHooks.cpp) ---
    void fnCurrentMissionCountUp(int kind, int count, int id, int rewardKind, int type, int subtype, int frame);
    void fnType2CurrentMissionCountUp(int type, int count, int id);
    int fnPointFromAction(int action, engine::Point from, int points, int a, bool flag);
    void fnCompleteCheck();

    // --- cafe state and requests (CZQMonthEventAdminRequests.cpp) ---
    void fnGetCafeMonthlyEvent(bool login, int tab);
    void fnGetCafeMonthlyEvent_XML(const char* text);
    void fnGetCafeMonthlyEvent_XML_Data(rapidxml::xml_node<char>* node);
    void fnCheckCurrentMonthEvent(uint32_t start, uint32_t end, uint32_t aggregation, int points, unsigned received);
    void fnSettingMission(int position, int id, int current, bool rewarded, const char* rc);
    void fnRewardCafeMonthlyEvent(int index, engine::Ref* target, engine::SEL_CallFunc callback);
    void fnRewardCafeMonthlyEventType2(int slot, engine::Ref* target, engine::SEL_CallFunc callback);
    void fnResetMonthlyNomalEventType2(int slot, engine::Ref* target, engine::SEL_CallFunc callback);
    void fnResetTimeMonthlyEventType2Nomal(int slot);
    void fnRewardCafeMonthlyPevent(engine::Ref* target, engine::SEL_CallFunc callback);
    void fnGetRankForMonthlyEvent(int type, int n);
    void fnBuyLandMarkWithMaileage(int index);
    void fnMonthlyRankRewardShow(rapidxml::xml_node<char>* rr);
    void fnCompleteMonthEvent();
    // The stored rank's reward popups (after every cafe state).
    void rankRewardCheck();

    // --- landmark buff, pictures and mileage lists (CZQMonthEventAdminBuff.cpp) ---
    void fnSettingLandMarkBuffData(const std::string& text);
    int fnLandBuffTimer() const;
    bool fnLandMarkBuffObjectCheck(int type, int subtype, int frame) const;
    void fnSetTargetUIImg(CZQImageWnd* picture, int index, int entry, int mode);
    // The sprite name and frame that fnSetTargetUIImg sets; empty name when nothing is set.
    std::pair<std::string, int> targetImage(int index, int entry, int mode) const;
    int fnMissionTotalRewardImgCount() const;
    // Shows the next total-mission picture; the cursor to pass next time (-1 once rewarded).
    int fnMissionTotalRewardImgSetting(CZQImageWnd* picture, int cursor);
    // Shows the next object reward of the rank-1 band, stepping the cursor.
    void fnSetRankingRewardItem(CZQImageWnd* picture, int* cursor);
    void fnMaileageShopDataSetting(int category);
    int fnMonthlyMileageShopTapCount() const;
    int fnFineFrameNumberforIndex(int i) const;
    const std::vector<tagMILEAGESHOPDATA*>& currentMileageItems() const { return m_categoryItems; }
    // The live pet a type-2 event's pet mission shows on its picture; null when none.
    CZQPet* getDisplayPet() const { return m_displayPet.get(); }

    std::string_view kindName() const override { return "CZQMonthEventAdmin"; }

private:
    void clearEvents();
    void showLivePet(CZQImageWnd& picture, int skin);
    tagMONTHEVENTDATA* eventFor(uint32_t start);
    void recountMission(tagMONTHEVENTMISSION& mission);
    void windowStep();
    void logStep();
    void runCallback(engine::Ref*& target, engine::SEL_CallFunc& callback);

    void onCafeMonthlyEvent(AsyncHttpClient*, AsyncHttpResponse* response);
    void onRewardMission(AsyncHttpClient*, AsyncHttpResponse* response);
    void onRewardSlot(AsyncHttpClient*, AsyncHttpResponse* response);
    void onResetSlot(AsyncHttpClient*, AsyncHttpResponse* response);
    void onResetTime(AsyncHttpClient*, AsyncHttpResponse* response);
    void onRewardPoint(AsyncHttpClient*, AsyncHttpResponse* response);
    void onRank(AsyncHttpClient*, AsyncHttpResponse* response);
    void onBuyMileage(AsyncHttpClient*, AsyncHttpResponse* response);

    MonthEventWorld m_world;
    engine::RefPtr<CZQPet> m_displayPet;

    std::vector<std::unique_ptr<tagMONTHEVENTDATA>> m_events;
    tagMONTHEVENTDATA* m_current = nullptr;
    std::vector<std::unique_ptr<tagMONTHLYEVENTMISSION2>> m_mission2;
    std::vector<std::unique_ptr<tagRANKREWARDDATA>> m_bands;
    std::vector<std::unique_ptr<tagMILEAGESHOPDATA>> m_mileage;
    std::vector<tagMILEAGESHOPDATA*> m_categoryItems;
    std::vector<tagMONTHEVENTMISSION*> m_shown;
    tagMONTHEVENTMISSION* m_total = nullptr;
    std::array<tagMONTHLYEVENTMISSION2SERVERDATAP, kSlots> m_slots{};
    int m_points = 0;
    unsigned m_received = 0;
    int m_nextThreshold = 0;
    int m_goldResets = 0;
    int m_magnification1 = 0;  // "TTC"
    int m_magnification2 = 0;  // "ACB"

    // Request state.
    bool m_login = false;
    int m_requestedTab = 0;
    int m_pendingIndex = -1;
    engine::Ref* m_rewardTarget = nullptr;
    engine::SEL_CallFunc m_rewardCallback = nullptr;
    engine::Ref* m_resetTarget = nullptr;
    engine::SEL_CallFunc m_resetCallback = nullptr;
    engine::Ref* m_pointTarget = nullptr;
    engine::SEL_CallFunc m_pointCallback = nullptr;
    int m_logState = 0;
    int m_lastMissionId = 0;
    int m_lastMissionPoint = 0;
    int m_resetSlotType = 0;
    int m_waitSkipSlot = 0;
    uint32_t m_mileageIndex = 0;
    int m_rankType = 0;

    // Landmark buff.
    uint32_t m_buffStart = 0;
    uint32_t m_buffEnd = 0;
    int m_buffType = 0;
    int m_buffSubtype = 0;
    int m_buffFrame = 0;
};
