#pragma once
// The celebration after an object's upgrade: flashes over the whole screen with the upgraded
// object's picture pulsing in the middle; it closes itself, or at a tap, and then shows the
// upgrade result window. Touches of the map and of the other windows are off while it plays.
#include <string>

#include "petcare/EffectTimeline.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGUpgradeObjectEffect : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/upgrade_effect.UI";
    static constexpr int kIndex = 297;

    CSNGUpgradeObjectEffect();
    ~CSNGUpgradeObjectEffect() override;
    static CSNGUpgradeObjectEffect* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnUpgradeEffect(bool show, const std::string& file);
    void EndEffect_Upgrade();

    std::string_view kindName() const override { return "CSNGUpgradeObjectEffect"; }

private:
    CZQBaseSpriteWnd* m_sparkleCopy = nullptr;  // a child of this window
};
