#pragma once
// The secret garden's front page: the day's progress against the level's limits, three reward
// chests, the search and extra-chance buttons, a balloon line, a help picture and the time left
// until the daily reset. The garden requests and the filling of the progress controls belong to
// the garden itself; this window holds the controls and counts down.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "pets/CZQPet.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
class CZQPet;
class CZQProgressWnd;

class CSNGSecretGardenEnterWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/garden_c.UI".
    enum Ctrl {
        kBlockProgress = 9,      // progress: blocks broken today
        kBlockLB = 10,           // label: blocks broken today
        kMeterProgress = 17,     // progress: meters dug today
        kMeterLB = 18,           // label: meters dug today
        kItemProgress = 25,      // progress: items found today
        kItemLB = 26,            // label: items found today
        kTimeProgress = 29,      // progress
        kAddChanceBtn = 30,      // button: an extra chance paid in cash
        kAddChanceNeedCashLB = 32,  // label: its price
        kSerchBtn = 35,          // button: into the dig window
        kBaloonImg = 53,         // image: the balloon
        kBaloonText = 54,        // label: the balloon line
        kHelpBtnImg = 56,        // image: toggles the help picture
        kTimeLB = 59,            // label: time left until the daily reset
        kBlockLimiteLB = 69,     // label: the level's block limit
        kMeterLimiteLB = 70,     // label: the level's length limit
        kItemLimiteLB = 71,      // label: the level's item limit
        kHelpImg = 72,           // image: the help picture
    };
    // Language texts of the countdown.
    enum Text {
        kTextHoursMinutes = 205,
        kTextMinutesSeconds = 206,
        kTextSeconds = 210,
    };
    static constexpr const char* kLayout = "Data/UI/garden_c.UI";
    static constexpr int kIndex = 220;
    static constexpr float kTickPeriod = 0.2f;

    // The countdown text of `seconds` left in a language ("Language_fa" swaps the two numbers).
    static std::string timeLeftText(int seconds, const std::string& language);

    CSNGSecretGardenEnterWnd();
    ~CSNGSecretGardenEnterWnd() override;
    static CSNGSecretGardenEnterWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    // Reads the layout if needed; opening asks the garden's state and starts the countdown,
    // closing stops it.
    void setShow(bool show);
    void tick(float dt);
    void EndCompleteAction(engine::Node*, void*) {}

    CZQLabelTTFWnd* getTimeLB() const { return m_timeLB; }
    // The pet the garden admits without cost (the pet menu's garden button); kept while set.
    void setFreePassPet(CZQPet* pet) { m_freePassPet = engine::RefPtr<CZQPet>(pet); }
    CZQPet* getFreePassPet() const { return m_freePassPet.get(); }

    std::string_view kindName() const override { return "CSNGSecretGardenEnterWnd"; }

private:
    CZQLabelTTFWnd* m_timeLB = nullptr;
    CZQProgressWnd* m_blockProgress = nullptr;
    CZQProgressWnd* m_meterProgress = nullptr;
    CZQProgressWnd* m_itemProgress = nullptr;
    CZQProgressWnd* m_timeProgress = nullptr;
    uint32_t m_useTime = 0;
    int32_t m_autoTime = 0;
    int8_t m_rewardCount = 0;
    int32_t m_openSlots = 1;
    engine::RefPtr<CZQPet> m_freePassPet;
};
