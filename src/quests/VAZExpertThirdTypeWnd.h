#pragma once
// The expert window's group panel: the strip of group icons of the chosen sub-tab and the header
// of the selected group (icon, name and rating, progress, next rating, reward, claim marker). A
// touch released on the panel while the header is claimable claims the group.
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
class VAZExpertWnd;
struct MeisterInfo;

class VAZExpertThirdTypeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of the panel (control 41 of "Data/UI/workmanship.UI").
    enum Ctrl {
        kStrip = 2,        // scroll list: the group icons
        kStripIcon = 3,    // scroll row: one group icon (VAZExpertThirdTypeScrillItemWnd)
        kIcon = 4,         // image: the group's icon
        kName = 5,         // label: "name rating", coloured for the rating
        kNextName = 11,    // label: the next rating's name
        kProgress = 12,    // label: "count / hurdle"
        kBar = 7,          // progress bar: count of hurdle
        kReward = 14,      // image: the reward's icon
        kRewardCount = 15, // label: "x n"
        kClaim = 16,       // image: claim marker, animated while claimable
        kRewardText = 17,  // label: a reward shown as a text
        kNextNameLit = 18, // label: the next rating's name, coloured for it
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Rebuilds the strip for the window's group list and fills the header with the selected group.
    void fnSetting();
    void fnImgSetting(MeisterInfo* group);

    MeisterInfo* getGroup() const { return m_group; }
    bool isClaimable() const { return m_claimable; }
    CZQScrollWnd_Optimization* getStrip() const { return m_strip; }

    std::string_view kindName() const override { return "VAZExpertThirdTypeWnd"; }

private:
    VAZExpertWnd* window() const;

    MeisterInfo* m_group = nullptr;
    bool m_claimable = false;
    CZQScrollWnd_Optimization* m_strip = nullptr;
};

// One icon of the group strip.
class VAZExpertThirdTypeScrillItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kImage = 1,  // image: the group's icon, a silhouette while its subject is locked
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;

    int getGroupIndex() const { return m_groupIndex; }
    std::string_view kindName() const override { return "VAZExpertThirdTypeScrillItemWnd"; }

private:
    int m_groupIndex = -1;
};
