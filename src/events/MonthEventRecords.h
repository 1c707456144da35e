#pragma once
// The monthly event records: the events of the login answer with their missions and point rewards,
// and the rows of the event tables. The manager owns every record; windows hold pointers into it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/CSNGVillageQuestRewardPopupWnd.h"  // tagRANKREWARDDATA, shown by its rank page

// An item reference: a placed object to count (kind 0), an avatar looks entry (kind 400) or a rank
// reward (kind = reward kind).
struct tagADDPOINTOBJINFO {
    int kind = 0;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
};

struct tagMONTHEVENTMISSION {
    int id = 0;
    int kind = 0;       // eMONTH_EVENT_MISSION_KIND, 1 to 20
    int condition = 0;  // guest or object index; 0 = any (for the kinds that allow it)
    int goal = 0;
    int current = 0;
    int rewardKind = 0;  // ePACKAGE_COMPONENTS_TYPE
    int rewardType = 0;
    int rewardSubtype = 0;
    int rewardFrame = 0;
    int amount = 0;
    int rewardPoint = 0;
    int missionText = 0;
    int avatarDressFrame = 0;
    std::vector<tagADDPOINTOBJINFO> conditionObjects;  // kinds 7, 14, 19, 20
    std::vector<int> conditionIds;                     // kind 8
    bool rewarded = false;
    bool final = false;
    int FestRun = 0;
    std::string changeRewardImage;  // empty when the server sends "0"
    std::string missionIcon;
};

struct tagMONTHEVENTPOINTREWARDDATA {
    int index = 0;
    int threshold = 0;
    int rewardKind = 0;
    int rewardType = 0;
    int rewardSubtype = 0;
    int rewardFrame = 0;
    int count = 0;
    bool received = false;
    std::string changeRewardImage;
    int pictureFrame = 0;
};

struct tagMILEAGESHOPDATA {
    uint32_t Index = 0;
    int gType = 0;
    int16_t Type = 0;
    int16_t SubType = 0;
    int16_t Frame = 0;
    int16_t Count = 0;
    uint32_t Price = 0;
    int16_t SortIndex = 0;
    int Category = 0;
    std::string Sprite;
    bool SizeFit = false;
};

struct tagMONTHLYEVENTMISSION2 {
    int MissionType = 0;
    int Text = 0;
    int Frame = 0;
    std::string Sprite;
};

// One of the three timed slots of a type-2 event.
struct tagMONTHLYEVENTMISSION2SERVERDATAP {
    const tagMONTHLYEVENTMISSION2* row = nullptr;
    int missionType = 0;  // eMONTHLY_EVENT_MISSION_TYPE_2, 1 to 17
    uint32_t start = 0;   // 0 = no wait
    int condition = 0;
    int goal = 0;
    int current = 0;
    int point = 0;
    bool rewarded = false;
};

struct tagMONTHEVENTHELPDATA {
    uint32_t start_time = 0;
    std::string sprite_name;
    std::string event_img_name;
    int event_img_frame = 0;
    int title = 0;
    int title_text = 0;
    std::string SetSprite;
    int MainText = 0;
    int ZoomText = 0;
    int Frame = 0;
    std::string event_icon;
    int icon_frame = 0;
    std::string UIBG;
    bool package_update = false;
    std::string package_update_sprite_left;
    std::string package_update_sprite_right;
    std::vector<int> package_update_text;
    bool package_landmarkbuff = false;
    std::string package_landmarkbuff_sprite;
    std::vector<int> package_landmarkbuff_text;
    std::vector<int> firstLabelTexts;  // the help pages, one entry a page
    std::vector<int> secondLabelTexts;
};

struct tagMONTHEVENTDATA {
    uint32_t start = 0;  // also the event's identity
    uint32_t end = 0;
    uint32_t aggregation = 0;
    int wait = 1200;  // seconds a type-2 slot waits before it can be completed
    uint32_t dataKey = 0;
    int RG = 0;
    int type = 0;
    std::vector<std::unique_ptr<tagMONTHEVENTMISSION>> missions;
    std::vector<std::unique_ptr<tagMONTHEVENTPOINTREWARDDATA>> pointRewards;
    std::vector<tagADDPOINTOBJINFO> pointObjects;
    std::unique_ptr<tagMONTHEVENTHELPDATA> presentation;

    tagMONTHEVENTMISSION* findMission(int id) const;
};

enum eMONTH_EVENT_TAP : int { kTapMissions = 0, kTapPoints = 1, kTapRanking = 2, kTapMileage = 3 };

// A sprite name the server or a table gives: "0" means none, and a name that could leave the
// sprite folder ("/", "\\" or "..") is refused as none.
std::string plainSpriteName(std::string_view name);
