#pragma once
// One row of the push-category list: the category's name and its switch; a tap flips the stored
// switch at once.
#include <string>

#include "net/SettingsKeys.h"
#include "ui/CZQScrollItemWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;

class VAZPushScrollItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kName = 2,    // label: the category's name
        kSwitch = 3,  // image: frame 1 while the category is on
    };
    // The name of row r is this text plus r.
    static constexpr int kTextFirstName = 3298;

    // The settings key of a row; null outside the seven categories.
    static const SettingsKey<bool>* keyOfRow(int row);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;

    const SettingsKey<bool>* getKey() const { return m_key; }
    CZQImageWnd* getSwitchImage() const { return m_switch; }

    std::string_view kindName() const override { return "VAZPushScrollItem"; }

private:
    void showValue(bool on);

    CZQLabelTTFWnd* m_label = nullptr;   // children of the row
    CZQImageWnd* m_switch = nullptr;
    const SettingsKey<bool>* m_key = nullptr;
};
