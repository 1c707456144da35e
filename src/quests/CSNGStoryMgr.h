#pragma once
// The stories: short illustrated scenes told page by page in the NPC story window. The manager
// holds the story table (sorted by title), each story's state from the login record and from
// cafe/set_story answers, decides which story is due (level, prerequisite, a demand on pets,
// guests or NPCs), loads a story's pages and queues stories that arrive while one is shown. Pet
// stories arrive by the mailbox and bring their pet.
//
// Files:
//   CSNGStoryMgr.cpp       the table, the pages, the states from the login record
//   CSNGStoryMgrDue.cpp    the due passes, the demands, playing and queueing, the mailbox
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rapidxml {
template <class Ch>
class xml_node;
}

// One story of "Data/StoryData.xml".
struct StoryMainData {
    int SI = 0;           // story index: the key of the story and of its state
    int STI = 0;          // title text id, the table's sort key
    uint8_t ST = 0;       // type: 0 normal, 1 pet (mailbox), 2 normal with album, 3 a guest's visit, 4 to 6 others
    uint16_t REQLV = 0;   // level from which it may start
    uint8_t DM = 0;       // 0: starts without a demand
    uint8_t DMT = 0;      // demand type 1 to 4; for type 3 the VIP whose visit starts it
    uint16_t CD1 = 0;     // demand values; CD1 is also a pet story's sub-species
    uint16_t CD2 = 0;
    uint16_t CD3 = 0;
    int CI = 0;           // a story that must have been met first; 0 or below: none
    std::string STN;      // page file name, empty for none
    std::string ILIMG;    // album picture, empty for none
    int ILT = 0;          // album text id
};

// One page of a story's page file.
struct StorySubData {
    struct Portrait {
        bool Enable = false;
        std::string SpriteName;  // sprite script without ".spr"
        uint16_t SpriteX = 0;
        uint16_t SpriteY = 0;
        uint8_t SpriteFace = 0;  // face frame of an NPC portrait
        uint8_t Direction = 0;   // non-zero mirrors
        uint8_t Action = 0;      // entrance or exit action 0 to 12
        float Scale = 1.0f;
        bool FocusAble = false;  // false: dimmed
    };
    uint8_t Index = 0;
    uint8_t SceneType = 0;
    int StoryTitleIndex = 0;
    int TextIndex = 0;
    int TextColor = 0;  // decimal RRRGGGBBB
    std::string Sound;
    std::string SoundBG;
    Portrait portraits[3];
};

// What the due passes read of the game and do to it; the defaults act on the live game.
struct StoryWorld {
    std::function<int()> level;
    std::function<bool(int subSpecies)> hasPet;
    std::function<std::optional<int>(int subSpecies)> petLevel;
    std::function<std::optional<int>(int subSpecies, int npc)> petAffinity;  // npc 1 to 10
    std::function<bool(int vip)> guestIn;
    std::function<bool(int vipA, int vipB)> guestsShareTable;
    std::function<std::optional<int>(int vip)> npcFriendliness;
    std::function<void(bool on)> mailboxEffect;
    // Effect 16 on the album stand and the story as the album's one to open.
    std::function<void(const StoryMainData& story)> albumMark;
    // Places a pet of a kind in the cafe (redesign mode ended first).
    std::function<void(int kind)> placePet;

    static StoryWorld live();
};

class CSNGStoryMgr {
public:
    static constexpr const char* kFile = "Data/StoryData.xml";
    static constexpr const char* kPageFolder = "Data/StoryData/";
    enum State { kUnseen = 0, kDelivered = 1, kCleared = 2 };
    // Types.
    static constexpr int kNormal = 0;
    static constexpr int kPet = 1;
    static constexpr int kAlbumStory = 2;
    static constexpr int kGuestVisit = 3;
    static constexpr int kPetSkin = 4;

    static CSNGStoryMgr* getInstance();
    static CSNGStoryMgr* existing();
    static void destroyInstance();

    // --- the table, pages and states (CSNGStoryMgr.cpp) ---
    void ReadStoryMainData(const char* path = kFile);
    // Replaces the current pages with those of "Data/StoryData/<name>.csv"; none when missing.
    void ReadStorySubData(const std::string& name);
    std::vector<StoryMainData> getStoryMainData() const { return m_table; }
    std::vector<StorySubData> getStorySubData() const;
    const std::vector<StoryMainData>& table() const { return m_table; }
    // Reads CF3 of the kept login answer.
    void get_story_info();
    void ReadServerStoryInfoData(rapidxml::xml_node<char>* cf3);
    void set_story(int story, int state);
    // The state of a story; 0 when the map has none.
    int getState(int story) const;
    bool hasState(int story) const { return m_states.count(story) != 0; }
    // The login record's states were read; before that every story would look unseen.
    bool statesRead() const { return m_statesRead; }
    const StoryMainData* fnBeforStoryClearCheck(int index) const;
    const StoryMainData* storyAt(int index) const { return fnBeforStoryClearCheck(index); }

    // --- due passes, demands and playing (CSNGStoryMgrDue.cpp) ---
    void updateStory();
    bool updateStory_forFirstIncafeNPC(int vip);
    void updateStory_forPet();
    void fnUpdateStory_for_PetSkin(int skin);
    void fnUpdateStory_for_PetSkin_NoView(int skin);
    bool fnCheckPetStoryView(int skin) const;
    bool CheckStory_Demand(const StoryMainData& story);
    bool CheckStory_DemandType_A(const StoryMainData& story) const;
    bool CheckStory_DemandType_B(const StoryMainData& story) const;
    bool CheckStory_DemandType_C(const StoryMainData& story) const;
    bool CheckStory_DemandType_D(const StoryMainData& story) const;
    void PlayStory(const StoryMainData& story);
    void PlayStory_forPet(const StoryMainData& story);
    void KeepData_PlayStory();
    // Brings the pet of the story's level when the player may have it and the cafe has none.
    void bringPet(const StoryMainData& story);
    void setMailboxEffect(bool on);

    const std::vector<int>& getWaiting() const { return m_waiting; }
    void setWorld(StoryWorld world) { m_world = std::move(world); }
    StoryWorld& world() { return m_world; }

private:
    CSNGStoryMgr();
    // Queues the story when the window is open; true when it did (or it is the one shown).
    bool queueWhileShown(const StoryMainData& story);
    bool levelAllows(const StoryMainData& story) const;
    bool prerequisiteMet(const StoryMainData& story) const;

    std::vector<StoryMainData> m_table;
    std::vector<StorySubData> m_pages;
    std::map<int, int> m_states;
    bool m_statesRead = false;
    std::vector<int> m_waiting;  // story indices
    StoryWorld m_world;
};
