#pragma once
// The secret garden's dig window: the 12 x 6 grid the player digs with pets' skills, the pet
// list, the reset of a dug-through garden, taking items and auto-explore.
//   CSNGSecretGardenWnd.cpp         layout, opening, cells, touches
//   CSNGSecretGardenWndServer.cpp   reset, explore, take and auto-explore requests
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GameProperty.h"
#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "petcare/SecretGardenGrid.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGSecretGardenItemWnd;
class CZQBaseSprite;
class CZQLabelTTFWnd;
class CZQPet;
class CZQScrollWnd_Optimization;

class CSNGSecretGardenWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/garden_b.UI".
    enum Ctrl {
        kPetList = 1,       // scroll list: the pets that dig
        kPetRow = 2,        // row template of the pet list
        kBackImg = 4,       // image: the grid, parent of every cell sprite
        kSkillGroup1 = 6,   // group of skill 1 (groups 11 and 16 for skills 2 and 3)
        kSubHP1 = 8,        // label: HP skill 1 costs (13 and 18 for skills 2 and 3)
        kSkillImg1 = 10,    // image: skill 1, dragged onto the grid (15 and 20 for 2 and 3)
        kSkillGroup2 = 11,
        kSubHP2 = 13,
        kSkillImg2 = 15,
        kSkillGroup3 = 16,
        kSubHP3 = 18,
        kSkillImg3 = 20,
        kBoxToggle = 21,    // control: shows or hides the item legend
        kMeterLB = 24,      // label: distance "%d m"
        kBoxImg = 25,       // image: the item legend
        kOreFirstLB = 30,   // labels 30 to 33: stored steel, copper, silver, gold ores
        kOreLastLB = 33,
        kResetTimeLB = 35,  // label: time left of free auto-explore
        kClose = 36,        // control: closes the garden
        kReset = 37,        // control: a new garden once dug through
        kInfo = 41,         // control: the day's panel on or off
        kGardenInfoImg = 44,  // image: the information panel
        kDayPage = 45,      // image: the panel's page of today's counts
        kDayFirstLB = 60,   // labels 60 to 64: blocks, meters, items taken, items lying, cells opened today
        kDayLimitFirstLB = 65,  // labels 65 to 68: "/ %d" of the block, length, item limits and of 32
        kRecordsPage = 69,  // image: the panel's page of the player's records
        kRecordFirstLB = 84,    // labels 84 to 88: blocks, meters, items, entries, nothing
        kDayTab = 89,       // label: shows the day page
        kRecordsTab = 90,   // label: shows the records page
        kAuto = 93,         // control: auto-explore
        kAd = 96,           // control: the video offer
        kAdMore = 97,       // control: a further video while the granted period runs
        kLabMark = 100,     // image: the laboratory's research runs
    };
    // Texts of the reset rule.
    enum Text {
        kTextNeedCount = 191,   // the cells a reset needs
        kTextCount = 192,       // "%s" of "count / 32"
        kTextNeedFarEnd = 193,  // the last column must be reached
        kTextNothingDug = 194,  // a skill dropped where nothing opens
        kTextAutoDays = 40,     // auto-explore time left: days and hours
        kTextAutoHours = 41,    // hours and minutes
        kTextAutoMinutes = 42,  // minutes and seconds
        kTextAutoSeconds = 6,   // seconds
    };
    static constexpr const char* kLayout = "Data/UI/garden_b.UI";
    static constexpr int kIndex = 219;
    static constexpr const char* kRateTable = "Data/GardenRate.csv";

    CSNGSecretGardenWnd();
    ~CSNGSecretGardenWnd() override;
    static CSNGSecretGardenWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    bool MessageProc(int message, const engine::Point& point) override;
    std::string_view kindName() const override { return "CSNGSecretGardenWnd"; }

    // --- opening (CSNGSecretGardenWnd.cpp) ---
    // The pets the entry window hands over, in that order.
    void setPets(const std::vector<CZQPet*>& pets);
    const std::vector<engine::RefPtr<CZQPet>>& getPets() const { return m_pets; }
    void setShow(bool show, int useTime, CZQPet* pet);
    void setting_FirstPage(int row, CZQPet* pet);
    // A released pet row: selects its pet, or with `recover` opens the recovery popup while the
    // pet is short of HP.
    void fnPetRowReleased(CSNGSecretGardenItemWnd* row, bool recover);
    CZQScrollWnd_Optimization* getPetList() const { return m_list; }
    // Redraws the bound rows (HP, selection) without moving the list.
    void refreshPetRows();
    void create_secretmap();
    void CSVread_GarendRate(const char* path);
    void fnTextAction();
    // The information panel on its day page (false) or its records page (true).
    void setting_GardenInfo(bool records);
    void Init_GardenInfoUI();
    bool isGardenInfoShown() const;
    // The short tutorial: four marks built on the run's first opening, one shown per step; the
    // step is read once per run and stored as done (5) after the last.
    void setting_Quest();
    void start_Quest(bool on);
    int getQuestIndex() const { return m_questIndex; }
    static constexpr int kQuestMarks = 4;
    const std::array<CZQBaseSprite*, kQuestMarks>& getQuestMarks() const { return m_questMarks; }
    void tick(float dt);
    void tick_for_label(float dt);
    // The auto-explore time left in the first unit that is not zero ("Language_fa" swaps the two).
    static std::string autoTimeText(int64_t seconds, const std::string& language);

    // --- grid ---
    secretgarden::Grid& cells() { return m_cells; }
    const secretgarden::Rates& rates() const { return m_rates; }
    bool isLit(int x, int y) const { return m_lit[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    // The draws of the generator and of the digging pet's pick; tests seed them.
    void setRandom(secretgarden::RandomSource random) { m_random = std::move(random); }
    // The point inside the grid image of cell (x, y)'s middle, in window touch coordinates.
    engine::Point cellPoint(int x, int y) const;
    // The item picture and the twinkle over cell (x, y); null without an item.
    CZQBaseSprite* itemSprite(int x, int y) const { return m_itemSprites[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    CZQBaseSprite* twinkleSprite(int x, int y) const { return m_twinkles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    // Mode 0 pulses, mode 1 hops (up and back, then a rest), forever; any other mode only stops.
    void StartScaleAction(CZQBaseSprite* sprite, int mode, bool repeat);
    void EndScaleAction(CZQBaseSprite* sprite);

    // --- skills and digging ---
    void setting_Skills(CZQPet* pet);
    // The 6 x 6 preview squares inside each skill icon, built once.
    void CreateSkillSprite();
    CZQBaseSprite* previewSquare(int skill, int row, int col) const
    {
        return m_preview[static_cast<std::size_t>(skill)][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    CZQPet* getSelectedPet() const { return m_selectedPet.get(); }
    int titleReduction(const CZQPet* pet) const;
    void set_secret_arear(engine::Point point, int unused, int skill);
    void clear_Arear(engine::Point point);
    const secretgarden::Selection& getSelection() const { return m_selection; }
    bool isExploreOutstanding() const { return m_exploreAsked.has_value(); }

    // --- reset (CSNGSecretGardenWndServer.cpp) ---
    void Reset_secretmap(int force);

    // --- items and auto-explore (CSNGSecretGardenWndServer.cpp) ---
    void SendServer_take_secret_garden_item(engine::Point point);
    bool isTakeOutstanding() const { return m_takeAsked.has_value(); }
    // The random box's prize: box, light, two twinkles and the prize; a touch ends it.
    void setEffectAction(int index, int type, int subtype, int frame);
    void EndEffectAction();
    bool isRewardEffectPlaying() const { return m_rewardEffect; }
    const std::vector<CZQBaseSprite*>& getEffectSprites() const { return m_effectSprites; }
    // The digging pet on the grid at a grid-image point: mode 0 the selected pet, mode 1 a random
    // pet above 8 HP.
    void Create_DummyPet(engine::Point point, int mode);
    CZQPet* getDummyPet() const { return m_dummyPet; }
    void startAutoExplore();
    void tick_for_AutoSkill(float dt);
    // The ad network's call once the garden's video was watched: the server grants the period.
    void fnShowUnityAdsResult();
    // The video offer (control 96) shows: the free day is over, the granted period too, and a
    // video can be shown within today's limit.
    bool fnUnityAdsSecretGardenViewCheck() const;

    // Counters of the day and records.
    CZQ_GAME_PROPERTY(int, NowMeter) = 0;
    CZQ_GAME_PROPERTY(int, RealMeter) = 0;
    CZQ_GAME_PROPERTY(int, NowCrashBlock) = 0;
    CZQ_GAME_PROPERTY(int, NowItemGetCount) = 0;
    CZQ_GAME_PROPERTY(int, NowItemCount) = 0;
    CZQ_GAME_PROPERTY(int, RealBlock) = 0;
    CZQ_GAME_PROPERTY(int, RealGetItem) = 0;
    CZQ_GAME_PROPERTY(int, EnterCount) = 0;
    CZQ_GAME_PROPERTY(int, AutoExploreCount) = 0;
    CZQ_GAME_PROPERTY(int, AutoCurrentExploreCount) = 0;
    CZQ_GAME_PROPERTY(bool, IsAutoAble) = false;

private:
    // --- cells ---
    void relight();
    void rebuildCellSprites();
    void hideItem(int x, int y);
    // The tutorial steps that advance it: a pet picked, skill 1 dragged, the last column opened.
    static constexpr int kQuestPickPet = 1;
    static constexpr int kQuestDrag = 2;
    static constexpr int kQuestLastColumn = 3;
    void advanceQuestAt(int step)
    {
        if (m_questIndex == step)
            start_Quest(true);
    }
    // A taken ore sparks where it lay and flies to the storage gauge with the server's count.
    void flyTakenOre(int x, int y, int count);
    void closeToEntry();
    // Scales the control up and back, then waits, forever: it asks to be pressed.
    static void pulse(CZQBaseSpriteWnd* control);
    bool cellAt(engine::Point point, int& x, int& y) const;
    int farthestOpenedColumn() const;
    void refreshLabels();

    // --- requests (CSNGSecretGardenWndServer.cpp) ---
    void SendServer_reset_secret_garden_map(const secretgarden::Grid& candidate);
    void Recive_reset_secret_garden_map(AsyncHttpClient*, AsyncHttpResponse* response);
    void SendServer_explore_secret_garden();
    void Recive_explore_secret_garden(AsyncHttpClient*, AsyncHttpResponse* response);
    void Recive_take_secret_garden_item(AsyncHttpClient*, AsyncHttpResponse* response);
    void SendServer_explore_secret_garden_AutoSkill();
    void Recive_explore_secret_garden_AutoSkill(AsyncHttpClient*, AsyncHttpResponse* response);
    void CBShowUnityAdsResult_FromServer(AsyncHttpClient*, AsyncHttpResponse* response);

    secretgarden::Grid m_cells{};
    secretgarden::Rates m_rates{};
    secretgarden::RandomSource m_random = secretgarden::systemRandom();
    std::array<std::array<bool, secretgarden::kColumns>, secretgarden::kRows> m_lit{};
    std::array<std::array<CZQBaseSprite*, secretgarden::kColumns>, secretgarden::kRows> m_blocks{};
    std::array<std::array<CZQBaseSprite*, secretgarden::kColumns>, secretgarden::kRows> m_itemSprites{};
    std::array<std::array<CZQBaseSprite*, secretgarden::kColumns>, secretgarden::kRows> m_twinkles{};
    secretgarden::Selection m_selection{};
    std::vector<engine::RefPtr<CZQPet>> m_pets;
    engine::RefPtr<CZQPet> m_selectedPet;
    std::array<CZQBaseSprite*, kQuestMarks> m_questMarks{};
    int m_questIndex = 0;
    bool m_questRead = false;
    int m_useTime = 0;
    int m_dragSkill = 0;
    bool m_dragging = false;
    engine::Point m_lastTouch;
    std::string m_exploreLog;

    // What an answer needs of its request, moved out on the answer's first line.
    struct ResetAsked {
        secretgarden::Grid candidate;
    };
    std::optional<ResetAsked> m_resetAsked;
    struct ExploreAsked {
        engine::RefPtr<CZQPet> pet;
        int skill = 0;
        int cells = 0;
        uint32_t stamp = 0;
    };
    std::optional<ExploreAsked> m_exploreAsked;
    struct TakeAsked {
        int x = 0;
        int y = 0;
        int item = 0;
    };
    std::optional<TakeAsked> m_takeAsked;
    using PreviewSquares = std::array<std::array<CZQBaseSprite*, secretgarden::kPreviewSide>, secretgarden::kPreviewSide>;
    std::array<PreviewSquares, 3> m_preview{}; // children of the skill icons
    bool m_previewBuilt = false;
    bool m_rewardEffect = false;
    std::vector<CZQBaseSprite*> m_effectSprites; // children of this window
    CZQPet* m_dummyPet = nullptr;                // child of the grid image
    float m_dummyShown = 0;
    std::string m_autoList;
    int m_autoCells = 0;
    bool m_autoHintShown = false;

    CZQBaseSpriteWnd* m_backImg = nullptr;
    CZQScrollWnd_Optimization* m_list = nullptr;
    CZQLabelTTFWnd* m_meterLB = nullptr;
};
