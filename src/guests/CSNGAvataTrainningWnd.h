#pragma once
// The stat training popup: for one of the manager's stats (1 health, 2 skill, 3 kindness) it
// compares the current training level with the next one and with the cap (the player level),
// shows the gold cost and trains through the profile window's request. After each change it
// fades the new values in and ignores its buttons until that is over.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class CSNGAvataTrainningWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/Popup_training.UI";
    static constexpr int kIndex = 246;
    // Stat kinds.
    enum Kind {
        kKindHealth = 1,
        kKindSkill = 2,
        kKindKindness = 3,
    };
    // Control indices of "Data/UI/Popup_training.UI".
    enum Ctrl {
        kKindPicture = 48,      // image: frame = kind - 1
        kTitle = 49,            // label: the stat's name (text 772 + kind)
        kNowHeader = 52,        // label: column header "now" (text 770)
        kLevelNow = 53,         // label: training level now
        kStatNow = 54,          // label: stat now
        kEffect1Now = 55,       // label: first effect now
        kEffect2Now = 56,       // label: second effect now
        kNextHeader = 57,       // label: column header "next" (text 771)
        kLevelNext = 58,        // label: next training level
        kStatNext = 59,         // label: stat at the next level
        kEffect1Next = 60,      // label: first effect at the next level
        kEffect2Next = 61,      // label: second effect at the next level
        kCapHeader = 62,        // label: column header "max" (text 158)
        kLevelCap = 63,         // label: the level cap (player level)
        kStatCap = 64,          // label: stat at the cap
        kEffect1Cap = 65,       // label: first effect at the cap
        kEffect2Cap = 66,       // label: second effect at the cap
        kLevelGain = 67,        // label: level increase "(+1)"
        kStatGain = 68,         // label: stat increase
        kEffect1Gain = 69,      // label: first effect increase
        kEffect2Gain = 70,      // label: second effect increase
        kGainHeader = 71,       // label: column header "increase" (text 2731)
        kStatTitle = 72,        // label: title of the stat row
        kEffect1Title = 73,     // label: title of the first effect row
        kEffect2Title = 74,     // label: title of the second effect row
        kTrain = 76,            // button: trains one level
        kCost = 80,             // label: gold cost of the next level
        kClose = 81,            // button: closes (also the close-stack index)
        kSecondRowBack = 82,    // image: backdrop of the second effect row; hidden for kindness
        kKindPicture2 = 83,     // image: frame = kind - 1
    };
    // Language texts.
    enum Text {
        kTextNow = 770,
        kTextNext = 771,
        kTextTitleBase = 772,   // + kind: 773 health, 774 skill, 775 kindness
        kTextCap = 158,
        kTextGain = 2731,
        kTextHealthStat = 2734,
        kTextStaminaMax = 2735,
        kTextStaminaRecharge = 2736,
        kTextSkillEffect1 = 2737,
        kTextSkillEffect2 = 2738,
        kTextKindnessStat = 2739,
        kTextKindnessEffect = 2740,
        kTextSkillStat = 2915,
        kTextLevel = 3272,      // format: one integer
    };
    // How long the buttons stay blocked after a change, in seconds.
    static constexpr float kChangeBlock = 1.0f;

    CSNGAvataTrainningWnd();
    ~CSNGAvataTrainningWnd() override;
    std::string_view kindName() const override { return "CSNGAvataTrainningWnd"; }

    // The window of the running controller, or null.
    static CSNGAvataTrainningWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens (or refreshes, with the change animation) the popup for a stat kind; or closes it.
    void setShow_TrainningWnd(bool show, int kind);
    void Change_Action();
    void End_Action(engine::Node* node, void* data);

    uint8_t getAnimating() const { return m_animating; }
    int32_t getKind() const { return m_kind; }

private:
    // The training level of a kind now (0 for another kind or without a player).
    static int trainingLevel(int kind);
    // Gold for the next training level of a kind (0 without the table row).
    static int nextLevelCost(int kind);
    void fillLabels();

    uint8_t m_animating = 0;
    int32_t m_kind = 0;
};
