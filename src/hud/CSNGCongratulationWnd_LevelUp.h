#pragma once
// The level-up popup: the new level, the objects it unlocks (refreshing the shop's new-item
// badges), from level 6 on a second page with the level's rewards from "Data/LevelUpRewerd.csv",
// and on closing the offers, prompts and hints that belong to the level. It sends nothing and
// grants nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class ObjData;
class UnlockListData;

// One unlocked object of the list.
class UnlockInfo : public engine::Ref {
public:
    void Init(int type, int subtype, int frame, const std::string& name, const std::string& file, uint16_t sortIndex,
              bool animation);
    virtual int getItemType() const { return m_type; }
    virtual int getItemSubType() const { return m_subtype; }
    virtual int getItemFrame() const { return m_frame; }
    virtual const std::string& getItemName() const { return m_name; }
    virtual const std::string& getItemFileName() const { return m_file; }
    virtual uint16_t getSortIndex() const { return m_sortIndex; }
    virtual bool getAnimation() const { return m_animation; }
    virtual bool getChangImg() const { return m_changeImage; }
    virtual void setChangImg(bool on) { m_changeImage = on; }

private:
    int m_type = 0, m_subtype = 0, m_frame = 0;
    std::string m_name, m_file;
    uint16_t m_sortIndex = 0;
    bool m_animation = false;
    bool m_changeImage = true;
};

// One reward of a level: type 0 none, 1 to 99 an object type, 100 gems, 101 gold.
struct RewardInfo {
    uint8_t type = 0, subtype = 0, frame = 0;
    int32_t amount = 0;
};
// Items 1 to 3, then the gems, then the gold.
struct LevelUpRewardInfo {
    std::array<RewardInfo, 5> rewards;
};

using UnlockList = std::vector<engine::RefPtr<UnlockInfo>>;

class CSNGCongratulationWnd_LevelUp : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Levelup_unlock.UI".
    enum Ctrl {
        kNext = 2,    // button: closes, or from level 6 turns to the reward page
        kList = 3,    // list: unlocked objects, then the rewards
        kRow = 4,     // row of the list
        kTitle = 6,   // label: text 301 with the level, then text 2782
        kLevel = 8,   // label: the level as a number
        kClose = 11,  // button: closes the reward page
    };
    enum Text {
        kTextTitle = 301,   // "%d": the level
        kTextRewards = 2782,
    };
    enum Page : uint8_t { kPageUnlock = 0, kPageSwitching = 1, kPageRewards = 2 };
    enum RewardType : uint8_t { kRewardNone = 0, kRewardGems = 100, kRewardGold = 101 };
    static constexpr const char* kLayout = "Data/UI/Levelup_unlock.UI";
    static constexpr const char* kRewardTable = "Data/LevelUpRewerd.csv";
    static constexpr int kIndex = 9799;
    static constexpr int kZ = 1000;
    // The level from which the popup has a reward page.
    static constexpr int kRewardPageLevel = 6;
    // The page switch: the list hides, returns after this, then the page becomes the rewards'.
    static constexpr float kSwitchFirst = 0.3f;
    static constexpr float kSwitchSecond = 0.5f;

    CSNGCongratulationWnd_LevelUp();
    ~CSNGCongratulationWnd_LevelUp() override;

    static CSNGCongratulationWnd_LevelUp* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // A level of 1 or more opens the popup for it; 0 or less closes it.
    void setShow(int level);
    UnlockInfo* getUnlockInfoAtIndex(int n) const;
    // The n-th shown reward of the player's level, or null.
    const RewardInfo* geLevelUpRewardInfoAtIndex(int n) const;
    int shownRewardCount() const;
    void setUnlockList(UnlockListData* record, int level);
    void addUnlockListObj(ObjData* record, UnlockList& list);
    void ReadCSV_LevelUpRewardData();
    void setting_Next_Page_1(engine::Node* node, void* data);
    void setting_Next_Page_2(engine::Node* node, void* data);

    virtual uint8_t getPageNum() const { return m_page; }
    virtual void setPageNum(uint8_t page) { m_page = page; }
    virtual int getQuestType() const { return m_questType; }
    virtual void setQuestType(int type) { m_questType = type; }

    const std::vector<LevelUpRewardInfo>& getRewardTable() const { return m_rewards; }
    std::size_t getUnlockCount() const { return m_unlocks.size(); }
    CZQScrollWnd_Optimization* getList() const { return m_list; }

    // Shop sections whose new-item counts a level-up resets (0 to 8) or keeps adding to (11 to
    // 17).
    static int shopSectionOf(const ObjData* record);

    std::string_view kindName() const override { return "CSNGCongratulationWnd_LevelUp"; }

private:
    void close();
    void followUps();
    void closeRewardPage(int level);
    int playerLevel() const;

    CZQLabelTTFWnd* m_title = nullptr;
    CZQScrollWnd_Optimization* m_list = nullptr;
    engine::RefPtr<CZQBaseSpriteWnd> m_rowElement;
    UnlockList m_unlocks;
    std::vector<LevelUpRewardInfo> m_rewards;
    uint8_t m_page = kPageUnlock;
    int m_questType = -1;
};
