#pragma once
// The minimap's entries: the feature buildings of the player's own cafe that "Data/Minimap.csv"
// lists, each linked to its object on map layer 0 and carrying the conditions that light its
// dot or new-content mark. The feature windows ask it for their own marks and tell it what the
// player has seen; what was seen is kept in the settings store so the marks stay off across
// restarts. A singleton made on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CZQBaseSprite.h"

class CSNGObjectInfo;
class ObjData;
class UserData;
namespace engine {
class Node;
}

enum eMINIMAP_CONDITION : int32_t {
    eMINIMAP_CONDITION_BUILD_DONE = 1,
    eMINIMAP_CONDITION_NEW_BUILDING = 2,
    eMINIMAP_CONDITION_NEW_PET = 3,
    eMINIMAP_CONDITION_NEW_COSTUME = 4,
    eMINIMAP_CONDITION_NEW_COSTUME_SET = 5,
    eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM = 6,
    eMINIMAP_CONDITION_INTERIOR_GACHA = 7,
    eMINIMAP_CONDITION_OBJECT_UPGRADE = 8,
    eMINIMAP_CONDITION_SNACK_BOOTH_UPGRADE = 9,
    eMINIMAP_CONDITION_SECRET_GARDEN_END = 10,
    eMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL = 11,
    eMINIMAP_CONDITION_CAFE_EXTENSION = 12,
    eMINIMAP_CONDITION_POST = 13,
    eMINIMAP_CONDITION_UNLOCK = 14,
    eMINIMAP_CONDITION_COLLECTION_REWARD = 15,
    eMINIMAP_CONDITION_COLLECTION_TOTAL_REWARD = 16,
    eMINIMAP_CONDITION_PET_MATCHING_OBJ = 17,
    eMINIMAP_CONDITION_PET_MATCHING_BUY = 18,
    eMINIMAP_CONDITION_HOTEL_CARD_GACHA = 19,
    eMINIMAP_CONDITION_BUS_COME = 20,
};

// One condition of an entry.
struct tagMINIMAPCELL {
    int32_t kind = 0;   // an eMINIMAP_CONDITION value
    int32_t mark = 0;   // 1 lights the dot, 2 the new-content mark, other values nothing
    int32_t value = 0;  // content number of the kinds 3, 4, 6, 7 and 17; 0 none
};

// One listed building.
struct tagMINIMAPINFOMATION {
    // The building's object on layer 0 when the list was read; not owned, so every use first
    // finds it again among the objects standing there.
    engine::Node* object = nullptr;
    // The object's id when the list was read: where it is looked for first.
    int32_t objectId = 0;
    int32_t index = -1;
    std::vector<std::unique_ptr<tagMINIMAPCELL>> cells;
};

class CZQMiniMapAdmin : public CZQBaseSprite {
public:
    static constexpr const char* kFile = "Data/Minimap.csv";
    // The tourist bus counts as due this long after its time, and is gone this long after it.
    static constexpr int64_t kBusDueAfter = 21600;
    static constexpr int64_t kBusGoneAfter = 57600;
    // Snack booth upgrades: their items are (9, 33, i) for i below this.
    static constexpr int kBoothItems = 4;
    // A secret garden run whose rewards are all taken has ended already.
    static constexpr int kGardenRewardsAll = 7;

    static CZQMiniMapAdmin* getShareLocalizaion();
    // Drops the singleton (the next use makes a fresh one); for a process that starts over.
    static void DeleteShareLocalizaion();

    CZQMiniMapAdmin();
    ~CZQMiniMapAdmin() override;

    // Reads the data file into the entries, replacing any read before, asks for the guest book's
    // first page and binds the minimap window.
    void fnMinimapInfoSetting();

    // The entry at a list position; null outside the list.
    tagMINIMAPINFOMATION* fnGetInfo(int position) const;
    int getInfoCount() const { return static_cast<int>(m_entries.size()); }

    bool fnMinimapConditionCheck(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind);
    // The entry has a cell of that kind.
    bool fnWantCondition(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind) const;
    // The entry has a cell of kind 14 and the building may be built.
    bool fnLockCheck(const tagMINIMAPINFOMATION* entry);
    // 2 when a new-content cell holds, else 1 when a dot cell holds, else 0.
    int fnDotAndNewHowShow(const tagMINIMAPINFOMATION* entry);
    // A new-content cell of that kind holds.
    bool fnNewHowShowCondition(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind);
    // Records that the player has seen what the condition announces.
    void fnMinimapConditionSaveFile(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind);

    virtual bool getPost() const { return m_post; }
    virtual void setPost(bool post) { m_post = post; }

    // The build time of the entry's record (0 not built, 1 in service, else the start second);
    // none when the building does not stand on layer 0.
    bool getBuildTime(const tagMINIMAPINFOMATION* entry, uint32_t& out) const;
    // The entry's object while it still stands on layer 0 of the shown cafe; null otherwise.
    engine::Node* fnLinkedObject(const tagMINIMAPINFOMATION* entry) const;
    // The object-data row of that object; null when it does not stand there.
    const ObjData* fnLinkedRow(const tagMINIMAPINFOMATION* entry) const;

    std::string_view kindName() const override { return "CZQMiniMapAdmin"; }

private:
    // What a condition reads of an entry's building; parts are null when missing.
    struct Building {
        engine::Node* node = nullptr;
        CSNGObjectInfo* info = nullptr;
        const ObjData* row = nullptr;
    };
    Building resolve(const tagMINIMAPINFOMATION* entry) const;
    static const tagMINIMAPCELL* firstCell(const tagMINIMAPINFOMATION* entry, int kind);
    void clearEntries();

    std::vector<std::unique_ptr<tagMINIMAPINFOMATION>> m_entries;
    bool m_post = false;
};
