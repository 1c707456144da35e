#pragma once
// The upgrade popup of one machine or outside building: its name, icon and four current stat
// values, the level its time stat waits for, and the way into the facility upgrade window at it.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CSNGSlotOutObj;
struct tagUPGRADEITEMINFO;

class VAZUpgradeNewPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_upgradenum.UI".
    enum Ctrl {
        kToUpgrade = 23,     // button: the upgrade window at this object
        kIcon = 48,          // image: the object's icon
        kName = 49,          // label: its name
        kDurabilityInfo = 52,  // control: durability information (touch)
        kDurability = 56,    // label: durability now
        kTimeInfo = 59,      // control: time information (touch)
        kTimeLock = 61,      // control: the time stat waits for a level
        kTimeNeed = 62,      // label: that level sum plus 1
        kTime = 63,          // label: time now
        kEnergyInfo = 66,    // control: manager energy information (touch)
        kEnergy = 70,        // label: manager energy now
        kOutputInfo = 73,    // control: extra output information (touch)
        kOutput = 77,        // label: extra output now
        kClose = 79,         // button: closes
    };
    static constexpr const char* kLayout = "Data/UI/popup_upgradenum.UI";
    static constexpr int kIndex = 296;

    static VAZUpgradeNewPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnInObjUpgradePopupShow(bool show, CSNGCatInnerObj* machine);
    void fnOutObjUpgradePopupShow(bool show, CSNGSlotOutObj* building);
    const tagUPGRADEITEMINFO* getEntry() const { return m_entry; }

    std::string_view kindName() const override { return "VAZUpgradeNewPopupWnd"; }

private:
    void showEntry(tagUPGRADEITEMINFO* entry);

    tagUPGRADEITEMINFO* m_entry = nullptr;  // an entry of the upgrade data's list
};
