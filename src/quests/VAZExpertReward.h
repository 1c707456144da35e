#pragma once
// The expert reward popup: the entry just claimed, its rating before and after, and the reward
// paid. Any touch released on it, or the back key, closes it. Built from
// "Data/UI/PopUp_workmanship.UI".
#include "ui/CZQBaseSpriteWnd.h"

struct MeisterInfo;

class VAZExpertReward : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_workmanship.UI".
    enum Ctrl {
        kName = 6,           // label: the entry's name
        kBefore = 7,         // label: the rating before the claim (repeats 24)
        kNameEcho = 8,       // label: repeats 6
        kAfter = 9,          // label: the rating after the claim (repeats 25)
        kRewardIcon = 21,    // image: the reward just paid
        kRewardCount = 22,   // label: "x n"
        kRewardText = 23,    // label: a reward shown as a text
        kBeforeLit = 24,     // label: the rating before, coloured for it
        kAfterLit = 25,      // label: the rating after, coloured for it
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_workmanship.UI";
    static constexpr int kIndex = 228;

    static VAZExpertReward* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Shows the popup for a claimed entry, or hides it.
    void fnExpertRewardView(MeisterInfo* entry, bool show);
    void fnSettingForExpertData(MeisterInfo* entry);

    const MeisterInfo* getEntry() const { return m_entry; }
    std::string_view kindName() const override { return "VAZExpertReward"; }
    void describe(std::string& out) const override;

private:
    MeisterInfo* m_entry = nullptr;
};
