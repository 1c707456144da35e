#pragma once
// One-time feature hints: an arrow points at a feature's way in the first time the player meets
// it, and the feature's first opening explains it page by page (CSNGCheckQuestWnd). One state per
// hint type (0 not met, 1 arrow shown, 2 explained) lives in the settings store, so each hint
// shows once per device.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// One row of "Data/CheckQuest.csv": one page of a hint.
struct CheckQuestData {
    int CheckType = 0;
    int SortIndex = 0;
    int ReqLv = 0;
    std::string UI_Name;            // with "Data/UI/" in front
    std::vector<int> UI_Index;      // the pointed control's index path
    std::vector<int> TouchIndex;    // the control the page presses; a first 0 presses nothing
    int IsIndicator = 0;            // 0 no arrow; 1 above, 2 below, 3 left, 4 right of the control
    int IsText = 0;
    float PosX = 0;
    float PosY = 0;
    int NpcKind = 0;
    int NpcTextIndex = 0;
};

class CSNGCheckQuestMgr {
public:
    static constexpr const char* kFile = "Data/CheckQuest.csv";
    static constexpr int kTypes = 25;
    enum State { kNotMet = 0, kArrowShown = 1, kExplained = 2 };

    // The manager if made, without making it.
    static CSNGCheckQuestMgr* existing();
    static CSNGCheckQuestMgr* getInstance();
    static void destroyInstance();

    void ReadCheckQuest(const char* path);
    // false: loads every key into the map (nothing when it is filled); true: writes every value.
    void setCQUserDefault(bool write);
    int getCheckQuest_State(int type) const;
    // Places the type's arrow once; true when the state became 1.
    bool CheckQuestIndicator_AtType(int type);
    // Opens the hint window for the type once.
    void startTutorial(int type);

    // The rows of a type, in file order.
    std::vector<const CheckQuestData*> rowsOf(int type) const;
    // The number of hint types the states keep.
    int getCheckQuestCount() const { return static_cast<int>(m_states.size()); }

private:
    void setState(int type, int state);

    std::vector<std::unique_ptr<CheckQuestData>> m_rows;
    std::map<int, int> m_states;
    const engine::Node* m_layer = nullptr;  // compared only
};
