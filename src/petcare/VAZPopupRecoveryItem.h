#pragma once
// One row of the recovery popup's item list: an item with its stored count, or the
// advertisement row at the head of the list.
#include "ui/CZQScrollItemWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
class ObjData;
class VAZPopupRecovery;

class VAZPopupRecoveryItem : public CZQScrollItemWnd {
public:
    // Row control indices of "Data/UI/PopUp_recovery_new02.UI".
    enum Ctrl {
        kIcon = 4,       // image: the item picture; parent of the guidance indicator
        kCount = 5,      // label: the stored count
        kSelection = 6,  // image: shown on the chosen row
        kName = 7,       // label: the item name, or the advertisement text
        kGetMore = 8,    // button: where to get more of the item
    };
    // The guidance indicator on the icon.
    static constexpr int kIndicatorTag = 100001;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "VAZPopupRecoveryItem"; }

    // Sets the icon, name and count again from the row's record; the selection frame follows the
    // popup's chosen slot.
    void fnUpdateUi();
    void setFocuse(bool on);
    void removeIndicator();
    void fnGoMakeItem();

    int getSlotNum() const { return m_slot; }
    void setSlotNum(int slot) { m_slot = slot; }
    ObjData* getRecord() const { return m_record; }
    bool isAdRow() const { return m_adRow; }
    CZQLabelTTFWnd* getCountLabel() const { return m_count; }
    CZQLabelTTFWnd* getNameLabel() const { return m_name; }

private:
    void showRecord();

    CZQImageWnd* m_icon = nullptr;
    CZQLabelTTFWnd* m_name = nullptr;
    CZQLabelTTFWnd* m_count = nullptr;
    CZQBaseSpriteWnd* m_selection = nullptr;
    ObjData* m_record = nullptr; // the object table's
    int m_slot = 0;
    bool m_adRow = false;
};
