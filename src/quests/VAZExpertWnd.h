#pragma once
// The expert collection: the tables of "Data/Meister.csv" and "Data/MeisterReward.csv", the
// player's progress from the login record's CF2 and cafe/get_experts, the claims of
// cafe/reward_cafe_expert, and the window that shows them ("Data/UI/workmanship.UI") in three
// first tabs, their sub-tabs, a group strip with its header and the group's item rows.
//
// Files: VAZExpertWnd.cpp (layout, opening, tabs, touches), VAZExpertWndData.cpp (tables,
// progress, points, claim scan), VAZExpertWndRequests.cpp (the two server commands),
// VAZExpertWndDisplay.cpp (names, icons, ratings and rewards shared by the panel, rows and popup).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AnswerDocument.h"
#include "quests/MeisterInfo.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class VAZExpertThirdTypeWnd;
struct ExpertTitleEntry;

class VAZExpertWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/workmanship.UI".
    enum Ctrl {
        kClose = 3,         // button: closes (the back key presses it too)
        kItemList = 4,      // scroll list: the selected group's item rows
        kItemRow = 5,       // scroll row: one item (VAZExpertFourthTypeWnd)
        kTabMachines = 32,  // radio: first tab 0, cafe machines
        kTabTown = 33,      // radio: first tab 1, outside buildings and NPCs
        kTabPets = 34,      // radio: first tab 2, pet species
        kPanel = 41,        // child window: the group strip and header (VAZExpertThirdTypeWnd)
        kSub0 = 42,         // image with a label of the same index: sub-tab 0
        kSub1 = 44,         // sub-tab 1
        kSub2 = 46,         // sub-tab 2
        kTitle = 48,        // label: the first tab's points
    };
    // Entry kinds by firstType.
    enum Kind : int { kMachine = 0, kOutside = 1, kNpc = 2, kPet = 3 };
    static constexpr const char* kLayout = "Data/UI/workmanship.UI";
    static constexpr int kIndex = 227;
    static constexpr const char* kTable = "Data/Meister.csv";
    static constexpr const char* kRewardTable = "Data/MeisterReward.csv";

    VAZExpertWnd();
    ~VAZExpertWnd() override;

    // The window of the running controller, or null.
    static VAZExpertWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- tables and progress (VAZExpertWndData.cpp) ---
    // Reads both tables and links items to their groups; the controller calls it once.
    void fnSettingData();
    void fnReadCSVData(const char* path = kTable);
    void fnReadRewardCSVData(const char* path = kRewardTable);
    void fnSetCollect();
    // Rating 0-4 of an entry's mask; 0 without progress and for a mask outside the five.
    int fnRatingNumber(const MeisterInfo* entry) const;
    const MeisterRewardInfo* fnFindRewardData(int index) const;
    // Points of the item entries of a kind: 0 machines, 1 outside buildings and NPCs, 2 pets.
    int fnGetAllCount(int kind) const;
    // Some pet item of the species has a non-zero count.
    bool fnCheckPetData(int species) const;
    // Applies the Expert node of the login answer's CF2 (true) or asks cafe/get_experts (false).
    void fnGetRewardExperts(bool fromLogin);
    void fnGetRewardExpertsData(const std::string& loginAnswer);
    void fnGetRewardExpertsXML(AnswerDocument::Node* rslt);
    // The claim scan: badge and window placement at the first claimable entry.
    bool fnGetRewardComplate();
    // The entries as the cafe titles read them.
    std::vector<ExpertTitleEntry> getExpertEntries() const;

    // --- server commands (VAZExpertWndRequests.cpp) ---
    void fnRewardCafeExpert(MeisterInfo* entry);
    void CB_GetRewardPetExperts(AsyncHttpClient* client, AsyncHttpResponse* response);
    void CB_RewardCafeExpert(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- the window (VAZExpertWnd.cpp) ---
    void fnExpertView(bool show);
    virtual void setIsQuestGuide(bool on) { m_questGuide = on; }
    virtual bool getIsQuestGuide() const { return m_questGuide; }
    void fnFristTapChoice(int control);
    void fnCategoryChoise(int sub);
    void fnThirdTypeChoise(int group);
    // Refreshes the group panel's strip and header.
    void refreshPanel();

    // --- display shared by the panel, the rows and the popup (VAZExpertWndDisplay.cpp) ---
    // Name of rating + offset; "-" outside the table.
    std::string fnRatingText(const MeisterInfo* entry, int offset) const;
    static void fnExpertTextColor(CZQLabelTTFWnd* label, int rating);
    // Fills icon, count and text with the reward of rating + offset; false when none is shown.
    bool fnRewardSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* count,
                         CZQLabelTTFWnd* text, int offset, bool forPopup) const;
    // Icon and name of an entry by kind; the name is text 720 while the subject is locked.
    void fnObjSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const;
    void fnNPCSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const;
    void fnPetSetting(const MeisterInfo* entry, CZQBaseSpriteWnd* icon, CZQLabelTTFWnd* name) const;
    // The subject's name, or text 720 while it is locked.
    std::string subjectName(const MeisterInfo* group) const;
    // The NPC of index s is not met yet.
    static bool isNpcLocked(int npc);
    // The shown cafe has no object of the group's type (kinds 0 and 1).
    static bool isObjectMissing(const MeisterInfo* group);
    // The strip and header icon file of a machine or outside group: object (s, 1)'s "_icon" sprite.
    static std::string groupIconFile(int objectType);

    const std::vector<std::unique_ptr<MeisterInfo>>& getEntries() const { return m_entries; }
    const std::vector<MeisterRewardInfo>& getRewards() const { return m_rewards; }
    const std::vector<MeisterInfo*>& getGroups() const { return m_groups; }
    MeisterInfo* getSelectedGroup() const { return m_selectedGroup; }
    int getSelectedIndex() const { return m_selectedIndex; }
    int getFirstTab() const { return m_firstTab; }
    int getSubTab() const { return m_subTab; }
    const MeisterInfo* getPendingClaim() const { return m_pending; }
    bool getOpenOnAnswer() const { return m_openOnAnswer; }
    VAZExpertThirdTypeWnd* getPanel() const { return m_panel; }
    CZQScrollWnd_Optimization* getItemList() const { return m_itemList; }

    std::string_view kindName() const override { return "VAZExpertWnd"; }
    // The tabs, the selected group's rating and count, and each shown row's rating.
    void describe(std::string& out) const override;

private:
    // Sends cafe/get_experts; false when the gate refused.
    bool sendGetExperts();
    void applyExpert(AnswerDocument::Node* expert);
    void recountGroups(int secondType);
    void placeAt(const MeisterInfo* entry, int groupPosition, int itemPosition);
    void loadLayout();

    std::vector<std::unique_ptr<MeisterInfo>> m_entries;
    std::vector<MeisterRewardInfo> m_rewards;
    std::vector<MeisterInfo*> m_groups;
    MeisterInfo* m_selectedGroup = nullptr;
    int m_selectedIndex = 0;
    int m_firstTab = 0;
    int m_subTab = 0;
    MeisterInfo* m_pending = nullptr;
    bool m_openOnAnswer = false;
    bool m_questGuide = false;
    VAZExpertThirdTypeWnd* m_panel = nullptr;
    CZQScrollWnd_Optimization* m_itemList = nullptr;
};
