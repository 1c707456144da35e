#pragma once
// The purchase confirmation of the costume shop: the costumes picked for purchase, each with a
// check that takes it in or out, a select-all check, the gold and cash totals of what is checked,
// and the buy button that hands the purchase to the shop (or the shortage check to the controller).
#include <array>
#include <cstdint>
#include <vector>

#include "data/AvataCosData.h"
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;

class CSNGAvataCosShopConfirmWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/costume_confirm.UI".
    enum Ctrl {
        kList = 2,         // list: one row per costume
        kRow = 3,          // row template of the list
        kPrice = 5,        // label: the first non-zero total
        kPriceIcon = 6,    // image: its currency, frame 1 gold, 2 cash
        kClose = 7,        // button: closes (the back key presses it too)
        kBuy = 9,          // button: buys what is checked
        kSelectAll = 12,   // image: select-all check, frame 1 on
        kSecondBox = 16,   // any: holds the second total
        kSecondPrice = 17, // label: the second non-zero total
        kSecondIcon = 18,  // image: its currency
    };
    enum CurrencyFrame {
        kFrameGold = 1,
        kFrameCash = 2,
    };
    // Currencies of the controller's shortage check.
    static constexpr int kCheckCash = 18;
    static constexpr int kCheckGold = 19;
    static constexpr const char* kLayout = "Data/UI/costume_confirm.UI";
    static constexpr int kIndex = 234;
    static constexpr uint16_t kFirstPart = 20;
    static constexpr int kParts = 7;

    using Items = std::vector<engine::RefPtr<AvataCosData>>;

    CSNGAvataCosShopConfirmWnd();
    ~CSNGAvataCosShopConfirmWnd() override;

    // The window of the running controller, or null.
    static CSNGAvataCosShopConfirmWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens with the costumes to buy (every listed part checked), or closes.
    void setshow_AvataCosShopConfirmWnd(bool show, const Items& items);
    // Sums the checked costumes per currency and shows the totals.
    void set_Child_Price();
    // Checks or unchecks the costume of a part (part - 20) and its row.
    void set_IsSelectList_Visible(int partIndex, bool on);
    // The select-all check and every row and listed part follow `on`.
    void set_AllSelectControll(bool on);

    // Buy flag of a part (20 to 26; 0 for any other).
    uint8_t getBuyFlag(uint16_t part) const;
    void setBuyFlag(uint16_t part, uint8_t flag);
    const Items& getItems() const { return m_items; }
    int getCashTotal() const { return m_cashTotal; }
    int getGoldTotal() const { return m_goldTotal; }
    bool getAllSelected() const { return m_allSelected; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }

    std::string_view kindName() const override { return "CSNGAvataCosShopConfirmWnd"; }

private:
    void buy();

    Items m_items;
    std::array<uint8_t, kParts> m_buyFlags{};
    int m_cashTotal = 0;
    int m_goldTotal = 0;
    bool m_allSelected = true;  // what the select-all check shows
    CZQScrollWnd_Optimization* m_list = nullptr;  // a child of the window
};
