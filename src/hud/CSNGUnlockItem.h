#pragma once
// One row of the level-up popup's list: an unlocked object (icon, name) on the first page, a
// reward (icon, name, count) on the reward page.
#include <cstdint>

#include "ui/CZQScrollItemWnd.h"

class UnlockInfo;

class CSNGUnlockItem : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/Levelup_unlock.UI".
    enum Ctrl {
        kIcon = 1,   // image: the object's or reward's icon; a press shows the item's detail
        kName = 2,   // label
        kCount = 3,  // label: "x%d" of a reward
    };
    enum Text {
        kTextGems = 289,
        kTextGold = 3259,
    };
    static constexpr const char* kCurrencySprite = "drop_icon.spr";
    static constexpr int kFrameGems = 8;
    static constexpr int kFrameGold = 0;
    // The reward icons' bounce: one after the other, this far apart.
    static constexpr float kBounceStagger = 0.2f;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void setUnlockItem(UnlockInfo* entry);
    void StartAniItem();

    // The unlock icon of a sprite name: "_icon" names as they are, others with "_icon.spr" from
    // their first ".spr" on.
    static std::string iconOf(const std::string& file);

    std::string_view kindName() const override { return "CSNGUnlockItem"; }

private:
    void bounce(int index);

    bool m_animation = false;
    bool m_changeImage = true;
};
