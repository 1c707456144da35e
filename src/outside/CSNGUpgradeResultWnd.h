#pragma once
// The result of one stat upgrade: the object's icon and new level, the stat raised with its value
// before and now, and the OK that refreshes the upgrade window behind it.
#include "ui/CZQBaseSpriteWnd.h"

struct tagUPGRADEITEMINFO;

class CSNGUpgradeResultWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/upgrade_b.UI".
    enum Ctrl {
        kIcon = 6,        // image: the object's icon
        kNewLevel = 10,   // label: the new shown level
        kStatIcon = 12,   // image: the stat's picture (frame by stat)
        kStatName = 15,   // label: the stat's text
        kValueBefore = 20,  // label: the stat's value before
        kValueNow = 21,     // label: and now
        kLevelBefore = 22,  // label: the shown level before
        kLevelNow = 23,     // label: and now
        kOk = 25,         // button: closes and refreshes the upgrade window
    };
    static constexpr const char* kLayout = "Data/UI/upgrade_b.UI";
    static constexpr int kIndex = 218;

    static CSNGUpgradeResultWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnUpgradeResultShow(bool show, tagUPGRADEITEMINFO* entry, int stat);

    const tagUPGRADEITEMINFO* getEntry() const { return m_entry; }
    int getStat() const { return m_stat; }

    std::string_view kindName() const override { return "CSNGUpgradeResultWnd"; }

private:
    tagUPGRADEITEMINFO* m_entry = nullptr;  // an entry of the upgrade data's list
    int m_stat = 0;
};
