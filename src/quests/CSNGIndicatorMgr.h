#pragma once
// The guidance marks: pointers on map objects, pets, guests and window controls (gone on the next
// map touch), control highlights registered for a window and shown while it is open, the finders
// that choose what to mark, the mission and quest guidance built from them, and the bookmarks of
// "Data/go.csv".
//
// Files: CSNGIndicatorMgr.cpp (marks, centring, highlights), CSNGIndicatorMgrFinders.cpp (the
// finders), CSNGIndicatorMgrTargets.cpp (daily, monthly and quest guidance),
// CSNGIndicatorMgrBookmarks.cpp (go.csv and its guide types).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CZQBaseSprite;
class CZQPet;
class ObjData;
struct ODER_INFO;
struct VQuestData;
namespace engine {
class Node;
}

// One row of "Data/go.csv".
struct BookMarkInfo {
    int32_t nIndex = 0;      // the goods row's table index
    uint8_t GuideType = 0;   // where the bookmark leads
    uint8_t GuideIndex = 0;  // a pet sub-species or an object subtype
};

class CSNGIndicatorMgr : public engine::Ref {
public:
    static constexpr int kTag = 10002;
    static constexpr const char* kPointerSprite = "Indicator_mission.spr";
    static constexpr const char* kHighlightSprite = "Indicator_circle_mission.spr";
    static constexpr const char* kBookmarkFile = "Data/go.csv";
    static constexpr const char* kHudLayout = "Data/UI/Main_HUD.UI";
    static constexpr const char* kPetMenuLayout = "Data/UI/Pet_status.UI";
    // Fixed world-view points the finders scroll to.
    static constexpr engine::Point kInsideCentre{2810, 1380};
    static constexpr engine::Point kOutsideCentre{2010, 2280};

    // Made on first use, which reads the bookmarks.
    static CSNGIndicatorMgr* getInstance();
    // The manager when it was made; null before.
    static CSNGIndicatorMgr* existing();
    static void destroyInstance();

    // --- pointers and highlights (CSNGIndicatorMgr.cpp) ---
    // A pointer on the node at a point of its own; null when the sprite does not load.
    CZQBaseSprite* Add_Indicator(engine::Node* node, engine::Point point);
    void Clear_Indicator();
    // A pointer on control `index` of the open window of `file`, rotated by `rotation`.
    void Serch_UI_Indicator(const std::string& file, int index, float rotation);
    void setting_UI_OpenEffect(const std::string& file, const std::vector<int>& indices);
    void Check_UI_IndicatorEffect(const std::string& file);
    void Serch_UI_Effect(const std::string& file, const std::vector<int>& indices);
    void Clear_IndicatorEffect(const std::string& file);
    // Brings a world-view point to rest 130 points below the screen's middle over 1 s.
    void moveToCentre(engine::Point point);
    void moveToNode(engine::Node* node);

    const std::vector<engine::RefPtr<CZQBaseSprite>>& getPointers() const { return m_pointers; }
    const std::vector<engine::RefPtr<CZQBaseSprite>>& getHighlights() const { return m_highlights; }
    const std::string& getPendingFile() const { return m_pendingFile; }
    const std::vector<int>& getPendingIndices() const { return m_pendingIndices; }

    // --- finders (CSNGIndicatorMgrFinders.cpp); 1 found, 0 not ---
    void Create_Indicator(int kind, const ObjData* row = nullptr, CZQPet* pet = nullptr, const std::string& file = {},
                          int index = 0);
    void Serch_Object(int kind, const ObjData* row);
    int Serch_Object(const ObjData* row);
    // The row of a placed object's node, then `Serch_Object(row)`.
    int Serch_Object_Node(engine::Node* object);
    int Serch_Object_NoIndicator(const ObjData* row);
    void Serch_Object_InCafe_SystemObjs();
    int Serch_Object_InCafe_SystemObjs_Able_Repair(bool quest);
    void Serch_Object_InCafe_PettoyObjs();
    void Serch_Object_InCafe_PetSofaObjs();
    void Serch_Object_InCafe_StandPopObjs_NonStandPop();
    void Serch_Object_InCafe_StandPopObjs(int vip);
    void Serch_Object_OutCafe_SystemObjs();
    int Serch_Object_OutCafe_SystemObjs_Able_Repair();
    void Serch_Pet(CZQPet* pet);
    int Serch_Pet_At_SubSpecies(int subSpecies);
    int Serch_Pet_Limit_HP(int hp);
    int Serch_Pet_IsAble_Repair(bool quest);
    int Serch_Pet_IsAble_Errand(bool quest);
    int Serch_Pet_IsAble_Walking();
    int Serch_Pet_IsAble_Playing();
    void Serch_Pet_Baby(int subSpecies);
    int Serch_Pet_IsAble_Food();
    int Serch_Pet_All();
    void Serch_Guest(int guestIndex);
    void Serch_Guest_All();
    void Serch_Guest_All_possibleOrder();
    void Serch_Guest_IsVip();
    void Serch_Guest_IsVip_Quest();
    void Serch_Guest_IsVip_Possible();
    void Serch_Guest_IsVip_Target(int vip, int mode);
    int Daily_Indicator_for_PetMatching();
    int Daily_Indicator_for_SpecialOrder();
    int Daily_Indicator_for_TruckOrder();
    // The player record's level; 0 before login.
    static int playerLevel();
    // The map object of that kind stands built and the player's level reaches its row's.
    static bool isOpenForPlayer(int type, int subtype, int frame);
    // An order slot can be served from storage now (the special item's stock counted once).
    static bool isServable(const ODER_INFO& order);

    // --- guidance by mission kind (CSNGIndicatorMgrTargets.cpp) ---
    void Create_Daily_Indicator(int kind);
    void Create_Monthly_Indicator(int missionKind);
    void Create_Quest_Indicator(const VQuestData* quest);

    // --- bookmarks (CSNGIndicatorMgrBookmarks.cpp) ---
    // Reads "Data/go.csv" as plain text; an empty or missing file leaves no rows.
    void readBookmarks(const char* path = kBookmarkFile);
    const std::vector<BookMarkInfo>& getBookmarks() const { return m_bookmarks; }
    int getBookMarkType_At_Index(int index) const;
    // The icon sprite of the row's guide type; `name` unchanged where the type has none.
    void getSpriteName_At_Index(int index, std::string& name) const;
    int getSpriteFrame_At_Index(int index) const;
    int getIconName_At_Index(int index) const;
    void Make_BookMark_At_Index(int index);
    void Make_BookMark_for_PetSalon();
    // The shop opened on a machine row, flagged: interior list 2 or exterior list 11.
    static void openShopAt(int category, int type, int subtype, int frame);

private:
    CSNGIndicatorMgr();
    ~CSNGIndicatorMgr() override;
    const BookMarkInfo* bookmarkOf(int index) const;
    // A new autoreleased sprite of a script; null when the script does not load.
    CZQBaseSprite* loadSprite(const char* file) const;

    // Held, not borrowed: the marked nodes (a leaving guest, a sold pet, a rebuilt row) may go
    // before the next clear.
    std::vector<engine::RefPtr<CZQBaseSprite>> m_pointers;
    std::vector<engine::RefPtr<CZQBaseSprite>> m_highlights;
    std::string m_pendingFile;
    std::vector<int> m_pendingIndices;
    std::vector<BookMarkInfo> m_bookmarks;
};
