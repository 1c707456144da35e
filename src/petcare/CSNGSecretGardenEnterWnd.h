#pragma once
// The secret garden's front page: loads the garden from the server, shows the day's progress
// against the level's three targets, pays the three rewards, counts down to the daily reset and
// sends the player into the dig window with the cafe's able pets.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "pets/CZQPet.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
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
        kNoticeLB = 39,          // label: 2962 before today's entry, else 2976
        kRewardFirst = 44,       // buttons 44 to 46: rewards 1 to 3 (1, 2 or 3 targets met)
        kRewardLast = 46,
        kBaloonImg = 53,         // image: the balloon
        kBaloonText = 54,        // label: the balloon line
        kClose = 55,             // button: closes
        kHelpBtnImg = 56,        // image: toggles the help picture
        kTimeLB = 59,            // label: time left until the daily reset
        kOreFirstLB = 65,        // labels 65 to 68: stored steel, copper, silver, gold ores
        kOreLastLB = 68,
        kBlockLimiteLB = 69,     // label: the level's block limit
        kMeterLimiteLB = 70,     // label: the level's length limit
        kItemLimiteLB = 71,      // label: the level's item limit
        kHelpImg = 72,           // image: the help picture
        kHelp = 77,              // button: the help window on this layout
    };
    // Language texts of the countdown.
    enum Text {
        kTextHoursMinutes = 205,
        kTextMinutesSeconds = 206,
        kTextSeconds = 210,
        kTextRewardRefused = 148, // reward answered -8 or -9
        kTextRewardPaid = 150,    // the reward was paid today
        kTextBalloon = 156,
        kTextNotEntered = 2962,
        kTextNoPetTitle = 2971,
        kTextEntered = 2976,
        kTextNoPet = 12188,
    };
    static constexpr int kEntryCash = 100;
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
    int EventPro(stWndEventPrc event) override;

    // --- garden information ---
    void SendServer_get_secret_garden_info(bool update, bool fromLogin);
    // Both readers take the rows into the dig window; the full one also marks the paid rewards.
    void ReadServerScript_get_secret_garden_info(const char* text);
    void ReadServerScript_get_secret_garden_info_update(const char* text);
    void setting_Window();
    // Targets met (0 to 3); a limit of 0 (a level missing from the table) is never met.
    int metTargets() const;
    // Percent of a count against a limit, 0 for a limit of 0.
    static float percentOf(int count, int limit);

    // --- entering ---
    void SendServer_go_secret_garden();
    void SendServer_go_secret_garden_with_ribon();

    // --- rewards ---
    void SendServer_reward_secret_garden(int control);
    bool isRewardOutstanding() const { return m_rewardAsked.has_value(); }

    int getRewardCount() const { return m_rewardCount; }
    int getAutoTime() const { return m_autoTime; }
    int getUseTime() const { return static_cast<int>(m_useTime); }
    bool isPulsing(int control) const;
    // The stamp on a paid reward's button (1 to 3); null while unpaid.
    CZQBaseSprite* getPaidMark(int reward) const;

    CZQLabelTTFWnd* getTimeLB() const { return m_timeLB; }
    // The pet the garden admits without cost (the pet menu's garden button); kept while set.
    void setFreePassPet(CZQPet* pet) { m_freePassPet = engine::RefPtr<CZQPet>(pet); }
    CZQPet* getFreePassPet() const { return m_freePassPet.get(); }

    std::string_view kindName() const override { return "CSNGSecretGardenEnterWnd"; }

private:
    void read(const char* text, bool full);
    void Recive_get_secret_garden_info(AsyncHttpClient*, AsyncHttpResponse* response);
    void Recive_get_secret_garden_info_Update(AsyncHttpClient*, AsyncHttpResponse* response);
    void Recive_go_secret_garden_with_ribon(AsyncHttpClient*, AsyncHttpResponse* response);
    void Recive_reward_secret_garden(AsyncHttpClient*, AsyncHttpResponse* response);
    void ScaleAction(CZQBaseSpriteWnd* button, bool on);
    void CompleteAction(int reward, float delay);
    void showPanel();

    CZQLabelTTFWnd* m_timeLB = nullptr;
    CZQProgressWnd* m_blockProgress = nullptr;
    CZQProgressWnd* m_meterProgress = nullptr;
    CZQProgressWnd* m_itemProgress = nullptr;
    CZQProgressWnd* m_timeProgress = nullptr;
    uint32_t m_useTime = 0;
    int32_t m_autoTime = 0;
    int m_rewardCount = 0;
    int m_blocks = 0;
    int m_meters = 0;
    int m_items = 0;
    bool m_loginRefresh = false;
    bool m_entryAsked = false;
    // The reward asked: its bit is set on Result 1 only, and a second tap waits for the answer.
    std::optional<int> m_rewardAsked;
    engine::RefPtr<CZQPet> m_freePassPet;
    std::array<CZQBaseSprite*, 3> m_paidMarks{}; // children of the buttons' parent
};
