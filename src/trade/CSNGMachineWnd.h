#pragma once
// The production machine window: over a touched machine it lists the recipes the machine makes
// (dragged onto the window to order), the machine's queue with the running timer, its
// durability, and the buttons to add a slot, finish now, repair, ask a favour and upgrade. The
// window only shows and forwards: the machine object sends every order.
//
// Its companions: CSNGIconBack (a recipe layout, CSNGIconBack.cpp) and CSNGSlot (a queue slot,
// CSNGSlot.cpp).
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CSNGIconBack;
class CSNGSlot;
class ObjData;

class CSNGMachineWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Machine.UI".
    enum Ctrl {
        kLayoutOne = 1,       // window: recipe layout for one recipe
        kLayoutTwo = 5,       // window: for two
        kLayoutThree = 10,    // window: for three
        kLayoutFour = 17,     // window: for four
        kLayoutMany = 26,     // window: for five or more (pages)
        kSecondWaiting = 39,  // label: shown while a second product waits
        kSlotFirst = 40,      // images 40, 42, 44 to 50: the nine queue slots
        kAddSlot = 58,        // button: buys one more queue slot
        kName = 59,           // label: the machine's name
        kSlotPrice = 60,      // label: ribbons of the next slot
        kFinishNow = 70,      // button: finishes the running product now
        kFinishPrice = 71,    // label: time coupons of finishing now
        kRepairMate = 73,     // control: follows the repair button's visibility
        kDurability = 75,     // label: durability "%d/%d"
        kRepair = 77,         // button: the repair popup
        kHiddenLabel = 79,    // label: hidden after loading
        kFavour = 80,         // button: asks friends for a favour
        kFavourMate = 81,     // control: companion of the favour button
        kTimerBack = 82,      // image: backdrop of the running timer
        kTimeLeft = 83,       // label: time left of the running product
        kBuffPanel = 84,      // image: magic-cafe buff panel
        kBuffIcon = 85,       // image: its icon
        kHandDrag = 86,       // image: the drag hint
        kUpgrade = 87,        // button: goes to this machine's upgrade
        kLevel = 88,          // label: the machine level
        kDurabilityGauge = 89,  // progress: durability
        kRepairPulse = 90,    // control: pulses with the repair button
    };
    // Language texts.
    enum Text {
        kTextTutorial = 85,        // floats when a tutorial quest keeps the window shut
        kTextTutorialTitle = 86,
        kTextAddSlotTitle = 2888,
        kTextAddSlotBody = 113,
        kTextStorageFull = 12002,  // first notice: the fridge storage is full
        kTextLackEnergy = 581,     // first notice: the manager lacked energy
        kTextWornOut = 515,        // second notice: no durability left (level above 12)
        kTextBuffLevel = 583,      // "%d": the landmark buff's level limit
        kTextUpgradeLevelTitle = 6932,
        kTextUpgradeTitle = 13548,
        kTextGoUpgrade = 12214,
    };
    static constexpr const char* kLayout = "Data/UI/Machine.UI";
    static constexpr int kIndex = 170;
    static constexpr int kSlotCount = 9;
    // Recipes are listed this many levels ahead of the player.
    static constexpr int kLevelsAhead = 5;
    // Tags of the floating notices.
    static constexpr int kNoticeTag = 2;
    static constexpr int kSecondNoticeTag = 11102;
    // The window's top sits this much lower than the machine's middle plus the recipe layout.
    static constexpr float kPlacementTuck = 30.0f;

    CSNGMachineWnd();
    ~CSNGMachineWnd() override;

    static CSNGMachineWnd* shared();
    // The products a machine type makes, up to `maxLevel`, by required level; equal levels keep
    // table order.
    static void collectRecipes(int facility, int maxLevel, engine::RefArray<ObjData>& out);
    static void sortByLevel(std::vector<ObjData*>& recipes);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening (this file) ---
    void setShow(CSNGCatInnerObj* machine);
    // Hides the window and forgets its machine and timer.
    void close();
    void Updata_Production(CSNGCatInnerObj* machine);
    void setSlots(int count, bool clear);
    void fnUpdateDurability();
    void fnFavorCheck();
    // The magic-cafe buffs on this machine: the panel, its icon and the percentage in label 88.
    void fnCheckMCBuff();
    void fnHandDragViewCheck();
    void setIconBack(int count);
    bool Production(int recipe);
    void UpdateTime(float dt);

    // --- message-box callbacks ---
    void fnSlotAddPopUpResult(engine::Node* sender, void* data);
    void fnCompletedSoon(engine::Node* sender, void* data);
    void fnGoUpgradeSystem(engine::Node* sender, void* data);

    CSNGCatInnerObj* getSelectObj() const { return m_selectObj.get(); }
    const engine::RefArray<ObjData>& getRecipes() const { return m_recipes; }
    const std::vector<CSNGSlot*>& getSlots() const { return m_slots; }
    const std::vector<CSNGIconBack*>& getIconBacks() const { return m_iconBacks; }
    // The recipe layout shown, or null.
    CSNGIconBack* activeIconBack() const;
    bool getLackAvataHP() const { return m_lackAvataHP; }
    void setLackAvataHP(bool lacking) { m_lackAvataHP = lacking; }
    int getFavourMode() const { return m_favourMode; }
    const std::string& getNotice() const { return m_notice; }
    const std::string& getSecondNotice() const { return m_secondNotice; }
    float getSecondNoticeOffset() const { return m_secondNoticeOffset; }
    bool containsWorldPoint(const engine::Point& point) const;
    CZQBaseSpriteWnd* getBuffPanel() const { return m_buffPanel; }

    std::string_view kindName() const override { return "CSNGMachineWnd"; }

private:
    void resetActiveLayout();
    // Centred over the machine, above it, kept on screen (the map moves the other way).
    void placeOverMachine(CSNGCatInnerObj* machine);
    void appendNotice(std::string& notice, const std::string& line);
    void floatNotice(const std::string& text, int tag, const engine::Color3B& colour, float raise);
    int remainingDurability(int& maximum) const;

    std::vector<CSNGSlot*> m_slots;           // children, in layout order
    std::vector<CSNGIconBack*> m_iconBacks;   // children, in layout order
    engine::RefPtr<CSNGCatInnerObj> m_selectObj;
    engine::RefArray<ObjData> m_recipes;
    std::string m_notice;
    std::string m_secondNotice;
    float m_secondNoticeOffset = 0;
    int16_t m_favourMode = -1;
    bool m_lackAvataHP = false;
    int m_finishPrice = 0;  // kept as a number: the label shows it in local digits
    bool m_timerRunning = false;
    // Children of the window itself: the queue slots' cancel buttons share index 84.
    CZQBaseSpriteWnd* m_buffPanel = nullptr;
    CZQBaseSpriteWnd* m_buffIcon = nullptr;
};
