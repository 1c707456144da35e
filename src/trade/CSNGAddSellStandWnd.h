#pragma once
// The add-item popup of the own sell stand: a storage picker and a price pane, opened for one
// empty slot position. Listing hands a new record to the stand window.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGAddWnd_Stroage;
class CSNGAddWnd_Sell;

class CSNGAddSellStandWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_kiosk_a.UI".
    enum Ctrl {
        kStoragePane = 1, // panel: the storage picker
        kSellPane = 2,    // panel: count, price, advertisement and lock
        kClose = 3,       // button: closes; the back key presses it
        kHelp = 4,        // button: the help page of this popup
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_kiosk_a.UI";
    static constexpr int kIndex = 325;

    static CSNGAddSellStandWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGAddSellStandWnd"; }

    // Ignored while the keypad is open; hiding clears the slot position.
    void setShow(bool show);
    // The controller's way in: the popup for an empty position of the own stand.
    void setShowFor(bool show, int position);
    int getPosition() const { return m_position; }
    CSNGAddWnd_Stroage* getStoragePane() const { return m_storage; }
    CSNGAddWnd_Sell* getSellPane() const { return m_sell; }

private:
    CSNGAddWnd_Stroage* m_storage = nullptr; // children of the layout
    CSNGAddWnd_Sell* m_sell = nullptr;
    int m_position = 0;
};
