#pragma once
// The pet action menu: the round popup over a pet of the own cafe. It opens placed over the pet
// and kept on screen, shows the pet's state, the player's level locks and the tutorial's gating,
// and dispatches its buttons: feed, errand and its coupon end, walk, play and their coupon ends,
// cute order, heal, baby care, info, garden, sofa and dye.
//
// Files: CSNGPetMenuWnd.cpp (layout, opening, touches), CSNGPetMenuWndActions.cpp (the actions
// and their server commands), CSNGPetMenuWndTicks.cpp (the errand, walk and play countdowns),
// CSNGPetMenuWndTips.cpp (the long-press tooltips).
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQButtonWnd;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQPet;
class CZQProgressWnd;
class ObjData;

class CSNGPetMenuWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_status.UI".
    enum Ctrl {
        kFeed = 1,          // button: feeds a hungry pet; its icon greys otherwise
        kErrand = 2,        // button: sends a ready pet on an errand
        kInfo = 3,          // button: the pet info window; frame 1 during a tutorial quest
        kHeal = 4,          // button: the HP recovery popup; frame 1 = unavailable
        kCute = 5,          // button: the cute special order; frame 1 below level 7
        kBabyMark = 6,      // image: shown for a baby only
        kGaugeFrame = 7,    // image: frame of the gauge; a baby's tap on it opens the baby care
        kGaugeTail = 8,     // image: moved 16 points down for a baby
        kGauge = 9,         // gauge: the errand wait or the baby period
        kErrandNowFirst = 11,  // 11 to 13: end the errand wait for time coupons; 11 hidden for a baby
        kErrandNowLast = 13,
        kErrandPrice = 13,  // label: coupons that end the errand wait
        kExplain = 14,      // image: hidden on every opening
        kMessageTitle = 15, // label: kept
        kMessageText = 16,  // label: kept
        kRate = 18,         // gauge: the pet's Rate in percent
        kHpText = 19,       // label: "current / max"
        kWalkKept = 22,     // button: kept
        kPlayKept = 23,     // button: kept
        kWalk = 24,         // button: walk; frame 1 cooling down or locked
        kWalkGroup = 25,    // image: the walk cooldown group
        kWalkNow = 26,      // button: end the walk cooldown for coupons
        kWalkPrice = 28,    // label: coupons that end the walk cooldown
        kPlay = 29,         // button: play; frame 1 cooling down or locked
        kPlayNow = 30,      // button: end the play cooldown for coupons
        kPlayPrice = 32,    // label: coupons that end the play cooldown
        kPlayGroup = 33,    // image: the play cooldown group
        kInert = 34,        // image: answers nothing
        kGardenBack = 36,   // image: the secret garden, as 37
        kGarden = 37,       // button: the secret garden; frame 1 = unavailable
        kSofa = 39,         // button: lifts the pet off its sofa; frame 1 = on no object
        kHpBar = 41,        // gauge: HP
        kLevel = 42,        // label: the level text
        kLevelCopy = 44,    // label: the level text again
        kHpCopy = 45,       // label: the HP text again
        kWalkTime = 46,     // label: remaining walk cooldown
        kPlayTime = 47,     // label: remaining play cooldown
        kTime = 49,         // label: remaining errand wait or baby time
        kWalkLock = 50,     // image: walk lock mark (below level 10)
        kPlayLock = 51,     // image: play lock mark (below level 5)
        kGardenLock = 52,   // image: garden lock mark
        kCuteLock = 53,     // image: cute lock mark (below level 7)
        kDye = 54,          // button: the dye shortcut; frame 1 below level 5
        kError = 100,       // label: the rising error text
    };
    // Pet record states as the menu reads them.
    enum PetState : uint8_t {
        kHungry = 0,
        kDigesting = 1,
        kReady = 2,
        kOnErrand = 3,
        kRefused = 4,
        kBaby = 5,
    };
    static constexpr const char* kLayout = "Data/UI/Pet_status.UI";
    static constexpr int kIndex = 46;

    CSNGPetMenuWnd();
    ~CSNGPetMenuWnd() override;

    // The menu of the running controller, or null.
    static CSNGPetMenuWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetMenuWnd"; }

    // (true, pet, false) opens the menu over the pet; (false, null, keepState) closes it, and
    // keepState leaves the pet's state machine alone.
    void setShow_PetMenu(bool show, CZQPet* pet, bool keepState);
    void setting_buttonPosition() {}

    CZQPet* getSelectPet() const { return m_selectPet.get(); }
    CZQPet* getErrandPet() const { return m_errandPet.get(); }
    int getSofaNextAction() const { return m_sofaNextAction; }
    // The map shift of the last opening: how far the map moved so that the menu stays on screen.
    engine::Point getMapShift() const { return m_mapShift; }

    // --- actions (CSNGPetMenuWndActions.cpp) ---
    void send_feed_pet();
    void recive_feed_pet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void go_errand_pet();
    void recive_go_errand_pet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void go_errand_pet_with_ribbon();
    void fnplay_pet_with_ribbon(int kind);
    void CBplay_pet_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnErrandPetTimeReset(engine::Node* node, void* data);
    void fnWalkingPetTimeReset(engine::Node* node, void* data);
    void fnPlayPetTimeReset(engine::Node* node, void* data);
    void fnPetSofaActionPlay();
    void CBPetSofaAction();
    void fnErrerMentAction();
    // Confirmations of the sofa offer (the shop at the sofa) and of the garden's salon offer (the
    // pet's info window, pulsing its grade upgrade at the pet's BasicLoyal level).
    void fnGoBuyPetSofa(engine::Node* node, void* data);
    void fnGoSalon(engine::Node* node, void* data);

    // --- long-press tooltips (CSNGPetMenuWndTips.cpp) ---
    static bool hasTooltip(int index);
    // The tooltip over a control at the touch point: at once when the control is unavailable,
    // after a 1 s hold otherwise.
    void tooltip(int index, engine::Point point);

    // --- countdowns (CSNGPetMenuWndTicks.cpp) ---
    void tick(float dt);
    void fnPetWalkReTimeTick(float dt);
    void fnPetPlayReTimeTick(float dt);
    // The remaining-time text of a number of seconds (texts 3 to 6).
    static std::string remainingText(int64_t seconds);

private:
    void closeMenu() { setShow_PetMenu(false, nullptr, false); }
    void returnToBehaviour(CZQPet* pet);
    void placeOver(CZQPet* pet);
    void fill();
    bool tutorialAllows(int index) const;
    void dispatch(int index);
    void feed();
    void errand();
    void endWaitForCoupons(int priceControl, engine::SEL_CallFuncND confirm);
    void play();
    void walk();
    void cute();
    void heal();
    void babyCare();
    void garden();
    void sofa();
    void dye();
    void showInfo();
    int frameOf(int index);
    void setFrame(int index, unsigned frame);
    void shown(int index, bool show);
    void setIcon(int index, const ObjData* item, bool grey);
    int priceIn(int index);
    // The pet is still one of the shown cafe's pets: an answer for a pet that left touches nothing.
    static bool onShownCafe(const CZQPet* pet);

    engine::RefPtr<CZQPet> m_selectPet;
    engine::RefPtr<CZQPet> m_errandPet;
    // The pet of the feed request in flight, moved out by its answer.
    engine::RefPtr<CZQPet> m_feedAsked;
    // The pet of the cooldown request in flight and its kind.
    engine::RefPtr<CZQPet> m_cooldownAsked;
    int m_cooldownKind = 0;
    int m_sofaNextAction = 0;
    engine::Point m_mapShift;
    engine::Point m_timePos;
    engine::Point m_tailPos;
    engine::Point m_errorPos;
    bool m_positionsKept = false;

    CZQProgressWnd* m_progress = nullptr;
    CZQButtonWnd* m_foodBtn = nullptr;
    CZQButtonWnd* m_errandBtn = nullptr;
    CZQButtonWnd* m_charmingBtn = nullptr;
    CZQButtonWnd* m_infoBtn = nullptr;
    CZQButtonWnd* m_petWalkTimeReduction = nullptr;
    CZQLabelTTFWnd* m_ribbonCntLB = nullptr;
    CZQLabelTTFWnd* m_timeLB = nullptr;
    CZQImageWnd* m_gageImg = nullptr;
    CZQImageWnd* m_explainImg = nullptr;
};
