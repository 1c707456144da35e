#pragma once
// What other subsystems may call on quests, guidance and collections (quests, hints, indicators,
// stories, daily missions, attendance, experts). Each call names the class and method that answer
// it and the absent default: what the game does before this subsystem holds state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

struct ExpertTitleEntry;
struct tagRANKREWARDDATA;

namespace engine {
class Node;
}

// The daily missions' total record as the HUD shows it.
struct DailyMissionTotal {
    int count = 0;
    int target = 0;
    bool rewardTaken = false;
};

// One row of "Data/QuestData.csv": a village quest (found by line and QuestIndex) or one of its
// sub-quests (found by line and QuestSubType). Rows live for the run, so callers keep pointers.
struct VQuestData {
    uint8_t QuestMainType = 0;    // the line, 1 to 7
    uint16_t QuestSubType = 0;    // a sub-quest's quest number
    uint16_t QuestIndex = 0;      // a quest's number within its line
    uint8_t QuestRequestLv = 0;
    uint8_t Kind = 0;             // a sub-quest's event kind
    uint16_t Type = 0;            // object, VIP or pet id of the kind
    uint8_t SubType = 0;
    uint8_t Frame = 0;
    int32_t Count = 0;            // a sub-quest's target
    uint8_t TargetType = 0;       // the three option flags
    uint8_t TargetSubType = 0;
    uint8_t TargetFrame = 0;
    std::string ShortCutImage;
    uint16_t QuestTitleText = 0;  // a sub-quest's progress format
    uint16_t QuestText = 0;
    uint8_t PassCash = 0;
    uint8_t ShowNpc = 0;          // a quest's giver, 0 for none
    uint16_t GuideTitle = 0;
    uint16_t GuideText = 0;
};

struct QuestsApi : engine::LinkTable {
    QuestsApi() : LinkTable("quests") {}

    // CSNGNew_QuestMgr: the tutorial and scenario quests.
    struct CSNGNew_QuestMgrLinks : engine::LinkGroup {
        // The current quest's index of a quest line. Absent: 0.
        engine::Link<int(int kind)> getCurrentQuestIndex{this, "getCurrentQuestIndex"};
        // A quest line has a current quest. Absent: false.
        engine::Link<bool(int kind)> getCurrentQuest{this, "getCurrentQuest"};
        // The quest type of a quest line's current quest data. Absent: -1, no current quest.
        engine::Link<int(int kind)> getCurrentQuestType{this, "getCurrentQuestType", [](int) { return -1; }};
        // The demand type (CDemandData::getDemandType) of a quest line's current quest. Absent:
        // -1, no demand.
        engine::Link<int(int kind)> getCurrentQuestDemandType{this, "getCurrentQuestDemandType",
                                                              [](int) { return -1; }};
        // The goods a quest line's current demand of kind 1 names. Absent: nullopt, no goods named.
        struct DemandItem {
            int type = 0;
            int subtype = 0;
            int frame = 0;
        };
        engine::Link<std::optional<DemandItem>(int kind)> getCurrentQuestDemandItem{this, "getCurrentQuestDemandItem"};
        // A quest line's current quest meets its completion rule now
        // (CSNGQuestData::isCompletQuest(false)). Absent: false.
        engine::Link<bool(int kind)> isCurrentQuestComplet{this, "isCurrentQuestComplet"};
        // The next quest index of the current quest of a line. Absent: 0.
        engine::Link<int(int kind)> getCurrentQuestNextIndex{this, "getCurrentQuestNextIndex"};
        // The current quest's small NPC and dummy pet of a line and slot. Absent: null, none.
        engine::Link<engine::Node*(int kind, int slot)> getSDNpc{this, "getSDNpc"};
        engine::Link<engine::Node*(int kind, int slot)> getSDPet{this, "getSDPet"};
        // The scenario moves on from a tapped guide pointer. Absent: nothing happens.
        engine::Link<void(engine::Node* pointer)> setNextScenario{this, "setNextScenario"};
        // The scenario steps back to a guide pointer. Absent: nothing happens.
        engine::Link<void(engine::Node* pointer)> rollbackScenario{this, "rollbackScenario"};
        // Re-checks the current quests' demands. Absent: nothing happens.
        engine::Link<void()> updateQuest{this, "updateQuest"};
        // The current quest's guide nodes of a quest line (at most two). Absent: none.
        engine::Link<std::vector<engine::Node*>(int kind)> getCurrentQuestInfo{this, "getCurrentQuestInfo"};
        // A demand of the current quest was met. Absent: nothing happens.
        engine::Link<void(int demand)> checkCompletQuest{this, "checkCompletQuest"};
        // A tutorial quest is current (the zoom-in keeps its action). Absent: false.
        engine::Link<bool()> isTutorialQuest{this, "isTutorialQuest"};
        // (called by the world view's first-production script) Starts the tutorial of the
        // current quests. Absent: nothing happens.
        engine::Link<void()> InitTuto{this, "InitTuto"};
        // The answer of cafe/reset_tutorial after the central check (which applies the common
        // nodes): its Result (0 when the check refused it) and its text. Absent: nothing more
        // happens.
        engine::Link<void(int result, const std::string& answer)> SaveQuestIndex_FromServer{
            this, "SaveQuestIndex_FromServer"};
        // The quest that owns a guide arrow has met its goal (true without an arrow). Absent:
        // true, no quest holds anything back.
        engine::Link<bool(engine::Node* guide)> isCurrentQuestComplate{this, "isCurrentQuestComplate",
                                                                       [](engine::Node*) { return true; }};
        // The guidance arrow of a quest line's current step; Create_Indicator prepares it. Absent: null.
        engine::Link<engine::Node*(int kind)> getIndicator{this, "getIndicator"};
        engine::Link<engine::Node*(int kind)> Create_Indicator{this, "Create_Indicator"};
    } CSNGNew_QuestMgr{{this, "CSNGNew_QuestMgr"}};

    // CZQWndControler: the quest windows the controller opens.
    struct CZQWndControlerLinks : engine::LinkGroup {
        // The tutorial talk window: NPC sprite, text box (1 or 2), title, text, illustration, the
        // target and callback its "next" button calls, the dummy pet's skin and motion; an empty
        // text closes it. Absent: nothing opens.
        engine::Link<void(const std::string& npcImage, int textBox, const std::string& title, const std::string& text,
                          const std::string& image, engine::Ref* target, engine::SEL_CallFunc callback, int petSkin,
                          int petMotion)>
            setShow_NewQuestTalkWnd{this, "setShow_NewQuestTalkWnd"};
    } CZQWndControler{{this, "CZQWndControler"}};

    // CSNGIndicatorMgr: the guide arrows and glows over windows.
    struct CSNGIndicatorMgrLinks : engine::LinkGroup {
        // Drops the indicator effects of a layout file's window. Absent: nothing happens.
        engine::Link<void(const std::string& file)> Clear_IndicatorEffect{this, "Clear_IndicatorEffect"};
        // Removes the guidance pointers (every touch on the world does). Absent: nothing happens.
        engine::Link<void()> Clear_Indicator{this, "Clear_Indicator"};
        // An indicator arrow on a node at an offset. Absent: nothing shows.
        engine::Link<void(engine::Node* target, engine::Point offset)> Add_Indicator{this, "Add_Indicator"};
        // (called by VAZStandPopStatusWnd) Replays a pending control highlight of a layout file
        // when its window opens. Absent: nothing shows.
        engine::Link<void(const std::string& file)> Check_UI_IndicatorEffect{this, "Check_UI_IndicatorEffect"};
        // The bookmark row of an object-data index: its guide type (0 none), icon sprite and
        // frame, and caption text id. Absent: type 0, no bookmark (the rest empty or 0).
        engine::Link<int(int index)> getBookMarkType_At_Index{this, "getBookMarkType_At_Index"};
        engine::Link<std::string(int index)> getSpriteName_At_Index{this, "getSpriteName_At_Index"};
        engine::Link<int(int index)> getSpriteFrame_At_Index{this, "getSpriteFrame_At_Index"};
        engine::Link<int(int index)> getIconName_At_Index{this, "getIconName_At_Index"};
        // Follows the bookmark of an index: points at what yields the item, or opens its window.
        // Absent: nothing happens.
        engine::Link<void(int index)> Make_BookMark_At_Index{this, "Make_BookMark_At_Index"};
        // (called by CSNGPetColorChangeWnd) Points the guidance at the pet salon. Absent: nothing
        // shows.
        engine::Link<void()> Make_BookMark_for_PetSalon{this, "Make_BookMark_for_PetSalon"};
        // (called by CSNGMachineWnd) Points the guidance at a map object. Absent: nothing shows.
        engine::Link<void(engine::Node* object)> Serch_Object{this, "Serch_Object"};
        // Registers highlights of controls of a layout file's window for its next opening.
        // Absent: nothing shows.
        engine::Link<void(const std::string& file, const std::vector<int>& indices)> setting_UI_OpenEffect{
            this, "setting_UI_OpenEffect"};
    } CSNGIndicatorMgr{{this, "CSNGIndicatorMgr"}};

    // CSNGStoryMgr: the story episodes.
    struct CSNGStoryMgrLinks : engine::LinkGroup {
        // Re-checks whether a story episode starts. Absent: nothing happens.
        engine::Link<void()> updateStory{this, "updateStory"};
        // Plays the story of a VIP's first visit when due; true when one plays. Absent: false.
        engine::Link<bool(int vip)> updateStory_forFirstIncafeNPC{this, "updateStory_forFirstIncafeNPC"};
        // The story state from the server. Absent: nothing is sent.
        engine::Link<void()> get_story_info{this, "get_story_info"};
        // Plays the pet story that is due. Absent: nothing plays.
        engine::Link<void()> updateStory_forPet{this, "updateStory_forPet"};
        // The pet story of a sub-species was viewed and rewarded. Absent: false.
        engine::Link<bool(int subSpecies)> fnCheckPetStoryView{this, "fnCheckPetStoryView"};
        // (called by the pet hotel) The first unseen pet story of a skin plays and is cleared
        // with the server, or only cleared. Absent: nothing plays or is sent.
        engine::Link<void(int skin)> fnUpdateStory_for_PetSkin{this, "fnUpdateStory_for_PetSkin"};
        engine::Link<void(int skin)> fnUpdateStory_for_PetSkin_NoView{this, "fnUpdateStory_for_PetSkin_NoView"};
    } CSNGStoryMgr{{this, "CSNGStoryMgr"}};

    // CSNGVillageQuestMgr: the village quests.
    struct CSNGVillageQuestMgrLinks : engine::LinkGroup {
        // The quests from the server. Absent: nothing is sent.
        engine::Link<void()> sendserver_get_quests{this, "sendserver_get_quests"};
        // A village quest step of a kind with its values. Absent: nothing happens.
        engine::Link<void(int kind, int a, int b, int c, int d, int e, int f, int g)> CheckVillageQuest{
            this, "CheckVillageQuest"};
        // (called by the world view at the end of the day's first entry) Resets the quests'
        // counters. Absent: nothing happens.
        engine::Link<void()> fnQuestCountInit{this, "fnQuestCountInit"};
        // (called by the charge prompt) Forgets the quest waiting for its payment. Absent: nothing
        // is kept to forget.
        engine::Link<void()> init_Clear_QuestData{this, "init_Clear_QuestData"};
        // The current quest number of a line 1 to 7. Absent: 0, no quest.
        engine::Link<int(int line)> getCurrentQuestIndex{this, "getCurrentQuestIndex"};
        // The player record's copy of a line's current quest number, which only this manager
        // writes. Absent: 0, no quest.
        engine::Link<int(int line)> getUserQuestIndex{this, "getUserQuestIndex"};
        // The progress counter of sub-quest 0 to 2 of a line's current quest. Absent: 0.
        engine::Link<int(int line, int sub)> getQuestCount{this, "getQuestCount"};
    } CSNGVillageQuestMgr{{this, "CSNGVillageQuestMgr"}};

    // CSNGVillageQuestData: the village quest tables.
    struct CSNGVillageQuestDataLinks : engine::LinkGroup {
        // The quest of a line and number whose required level the player has. Absent: none.
        engine::Link<const VQuestData*(int line, int index)> getQuestMainData{this, "getQuestMainData"};
        // The sub-quests of a line's quest, sub-quest 0 first. Absent: none.
        engine::Link<std::vector<const VQuestData*>(int line, int index)> getVectorQuestSubData{
            this, "getVectorQuestSubData"};
    } CSNGVillageQuestData{{this, "CSNGVillageQuestData"}};

    // CSNGVillageQuestWnd: the village quest window.
    struct CSNGVillageQuestWndLinks : engine::LinkGroup {
        // (called by VAZReceiptWnd) Plays the window's quest completion animation. Absent:
        // nothing plays (no window).
        engine::Link<void()> Play_CompleteQuest{this, "Play_CompleteQuest"};
        // Opens or closes the window on a quest. Absent: nothing opens.
        engine::Link<void(bool show, const VQuestData* quest)> setShow_VillageQuestWnd{this, "setShow_VillageQuestWnd"};
        // The quest waiting for its completion scene. Absent: none waits, and nothing is kept.
        engine::Link<const VQuestData*()> getQuestCompleteSaveData{this, "getQuestCompleteSaveData"};
        engine::Link<void(const VQuestData* quest)> setQuestCompleteSaveData{this, "setQuestCompleteSaveData"};
    } CSNGVillageQuestWnd{{this, "CSNGVillageQuestWnd"}};

    // CSNGIntroWnd: the intro window.
    struct CSNGIntroWndLinks : engine::LinkGroup {
        // (called by the world view at the end of the day's first entry) Shows or hides it.
        // Absent: nothing opens.
        engine::Link<void(bool show)> setIntroShow{this, "setIntroShow"};
    } CSNGIntroWnd{{this, "CSNGIntroWnd"}};

    // CSNGAttendanceWnd: the daily attendance mascot scene.
    struct CSNGAttendanceWndLinks : engine::LinkGroup {
        // Plays the scene (true) or ends it and opens the gift page (false). Absent: nothing
        // plays, and the loading chain goes on to the day's first entry itself.
        engine::Link<void(bool show)> setshow_AttendanceWnd{this, "setshow_AttendanceWnd"};
    } CSNGAttendanceWnd{{this, "CSNGAttendanceWnd"}};

    // VAZExpertWnd: the expert collection window.
    struct VAZExpertWndLinks : engine::LinkGroup {
        // Opens or closes the collection. Absent: nothing opens.
        engine::Link<void(bool show)> fnExpertView{this, "fnExpertView"};
        // The expert points of a category (0 machines, 1 NPCs, 2 pets). Absent: 0.
        engine::Link<int(int category)> fnGetAllCount{this, "fnGetAllCount"};
        // The collection was opened by a quest's guide. Absent: not kept.
        engine::Link<void(bool on)> setIsQuestGuide{this, "setIsQuestGuide"};
        // The expert progress: true from the kept login answer, false from the server. Absent:
        // nothing is read or sent.
        engine::Link<void(bool fromLogin)> fnGetRewardExperts{this, "fnGetRewardExperts"};
        // The entries of the collection. Absent: nullopt (no window: no title opens).
        engine::Link<std::optional<std::vector<ExpertTitleEntry>>()> getExpertEntries{this, "getExpertEntries"};
        // A sub-species has expert progress. Absent: false.
        engine::Link<bool(int subSpecies)> fnCheckPetData{this, "fnCheckPetData"};
    } VAZExpertWnd{{this, "VAZExpertWnd"}};

    // CSNGTodoMgr: the to-do list.
    struct CSNGTodoMgrLinks : engine::LinkGroup {
        // The to-do window is shown. Absent: false.
        engine::Link<bool()> isTodoListVisible{this, "isTodoListVisible"};
        // Checks the list and opens it when asked. Absent: nothing opens.
        engine::Link<void(bool show, int kind)> Check_Todo_List{this, "Check_Todo_List"};
        // Takes the player to where an entry's task is done. Absent: nothing happens.
        engine::Link<void(int kind, int type, int subtype, int frame)> MoveTodo_Guide{this, "MoveTodo_Guide"};
        // Closes the list when a touch begins at a screen point outside it. Absent: nothing happens.
        engine::Link<void(engine::Point point)> closeTodoList{this, "closeTodoList"};
    } CSNGTodoMgr{{this, "CSNGTodoMgr"}};

    // CSNGAttendanceResultWnd: the attendance result window.
    struct CSNGAttendanceResultWndLinks : engine::LinkGroup {
        // Opens (or closes) the seven-day gift page; the integer is unused. keepHud leaves the HUD
        // and the first entry alone at its close, resumeFlow resumes the quests then. Absent:
        // nothing opens.
        engine::Link<void(bool show, int unused, bool keepHud, bool resumeFlow)> setshow_AttendanceResultWnd{
            this, "setshow_AttendanceResultWnd"};
    } CSNGAttendanceResultWnd{{this, "CSNGAttendanceResultWnd"}};

    // VAZDailyMissionWnd: the daily missions window.
    struct VAZDailyMissionWndLinks : engine::LinkGroup {
        // The total mission record. Absent: none (the HUD hides its total).
        engine::Link<std::optional<DailyMissionTotal>()> getTotalDailyMission{this, "getTotalDailyMission"};
        // Opens or closes the window. Absent: nothing opens.
        engine::Link<void(bool show)> fnSetShow{this, "fnSetShow"};
        // Counts n towards the day's missions of an index (capped at their targets) and sets the
        // HUD's badge. Absent: nothing is counted.
        engine::Link<void(int index, int n)> fnDailyMissionUpdate{this, "fnDailyMissionUpdate"};
        // The count a feature gathers over several steps before one hook call. Absent: 0, and
        // setting it keeps nothing.
        engine::Link<int()> getUpdateCountTmp{this, "getUpdateCountTmp"};
        engine::Link<void(int n)> setUpdateCountTmp{this, "setUpdateCountTmp"};
        // The day's missions: from the kept login answer (true) or from the server. Absent:
        // nothing is read or sent.
        engine::Link<void(bool fromLogin)> get_cafe_daily_evnet{this, "get_cafe_daily_evnet"};
    } VAZDailyMissionWnd{{this, "VAZDailyMissionWnd"}};

    // CSNGCheckQuestMgr: the check quests and their indicators.
    struct CSNGCheckQuestMgrLinks : engine::LinkGroup {
        // Re-checks the hint of a quest type (2: storage full, 6: after a drop reward); true when
        // the hint of that type is shown. Absent: false, nothing is shown.
        engine::Link<bool(int type)> CheckQuestIndicator_AtType{this, "CheckQuestIndicator_AtType"};
        // State of a one-time feature hint: 1 while it is due. Absent: 0, never due.
        engine::Link<int(int hint)> getCheckQuest_State{this, "getCheckQuest_State"};
        // Starts a feature hint and marks it shown. Absent: nothing happens.
        engine::Link<void(int hint)> startTutorial{this, "startTutorial"};
        // The number of hints in its table. Absent: 0.
        engine::Link<int()> getCheckQuestCount{this, "getCheckQuestCount"};
    } CSNGCheckQuestMgr{{this, "CSNGCheckQuestMgr"}};

    // CSNGHelpWnd: the help pages, by the layout file of the window that asks.
    struct CSNGHelpWndLinks : engine::LinkGroup {
        // Shows or hides the help of a layout file (a path with folder and extension) and a page
        // set. Absent: nothing opens.
        engine::Link<void(bool show, const std::string& layout, int pageSet)> setShow_Help{this, "setShow_Help"};
    } CSNGHelpWnd{{this, "CSNGHelpWnd"}};

    // CSNGAlbum: the album of the album stand.
    struct CSNGAlbumLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> fnAlbumShow{this, "fnAlbumShow"};
        // (called at the loading's end) Sorts the story table into the album's tabs. Absent:
        // nothing is listed.
        engine::Link<void()> fnSetStory{this, "fnSetStory"};
    } CSNGAlbum{{this, "CSNGAlbum"}};

    // CSNGVillageQuestRewardPopupWnd: the shared reward popup.
    struct CSNGVillageQuestRewardPopupWndLinks : engine::LinkGroup {
        // (called by the order windows) Shows the reward of an ad order: its kind and count.
        // Absent: nothing shows.
        engine::Link<void(bool show, int kind, int count)> setShow_ADViewReward{this, "setShow_ADViewReward"};
        // (called by the monthly events) The reward of a mission by its index, of a point step by
        // its index, the points of a type-2 mission, a rank's reward cells. Absent: nothing shows.
        engine::Link<void(bool show, int missionIndex)> setShow_MonthlyEventMissionRewardWnd{
            this, "setShow_MonthlyEventMissionRewardWnd"};
        engine::Link<void(bool show, int pointIndex)> setShow_MonthlyEventPointRewardWnd{
            this, "setShow_MonthlyEventPointRewardWnd"};
        engine::Link<void(bool show, int points)> setShow_MonthlyEventType2MissionRewardWnd{
            this, "setShow_MonthlyEventType2MissionRewardWnd"};
        engine::Link<void(bool show, const tagRANKREWARDDATA* rank, int rankNumber)> setShow_MonthlyEventRankRewardWnd{
            this, "setShow_MonthlyEventRankRewardWnd"};
        // (called by the mailbox) What the take-all moved, by reward kind 1, 2, 4, 8 and 9.
        // Absent: nothing shows.
        engine::Link<void(bool show, int count1, int count2, int count4, int count8, int count9)>
            setShow_send_gifts_to_inven{this, "setShow_send_gifts_to_inven"};
    } CSNGVillageQuestRewardPopupWnd{{this, "CSNGVillageQuestRewardPopupWnd"}};

    // CSNGDaily_GuideWnd: the mission guide popup.
    struct CSNGDaily_GuideWndLinks : engine::LinkGroup {
        // Opens the guide of a village sub-quest. Absent: nothing opens.
        engine::Link<void(bool show, const VQuestData* sub)> setShow_QuestGuide{this, "setShow_QuestGuide"};
        // Opens the guide of a daily mission kind, or of a monthly mission kind, with a title
        // text, a guide text and a picture. Absent: nothing opens.
        engine::Link<void(bool show, int kind, int title, int text, const std::string& image)> setShow_DailyGuide{
            this, "setShow_DailyGuide"};
        engine::Link<void(bool show, int title, int text, const std::string& image, int missionKind)> setShow_MonthlyGuide{
            this, "setShow_MonthlyGuide"};
    } CSNGDaily_GuideWnd{{this, "CSNGDaily_GuideWnd"}};
};

QuestsApi& questsApi();
// Links the village quests' calls and adds their windows' rows (wireSubsystems calls it).
void installQuestsApi();
