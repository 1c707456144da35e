#pragma once
// The purchase of every missing NPC card at once: up to four rows, one per missing card kind of
// an exchange entry, a star-stone step, a laboratory upgrade or a pet-hotel draw, each with the
// owned and needed counts and a count to buy (minus and plus, held buttons repeat), one total
// price and one bill/buy_card_with_cash for all rows. The server checks the cash.
#include <array>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
struct MagicShopData;
struct tagBUYSTARSTONEINFO;

class VAZBuyMagicCardsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_cardpurchase_b.UI".
    enum Ctrl {
        kIcon = 48,          // image: the card icon
        kTitle = 49,         // label: the title (text 2703)
        kSubTitle = 97,      // label: the second title line (text 2700)
        kClose = 90,         // button: closes (the back key presses it too)
        kBuy = 92,           // button: buys every row's count
        kTotal = 96,         // label: the total price
    };
    // One row's controls, rows 0 to 3.
    struct RowCtrls {
        int panel, picture, owned, needed, count, minus, plus;
    };
    static constexpr std::array<RowCtrls, 4> kRows{{
        {59, 60, 62, 63, 166, 64, 65},
        {66, 67, 69, 70, 73, 71, 72},
        {74, 75, 77, 78, 81, 79, 80},
        {82, 83, 85, 86, 89, 87, 88},
    }};
    enum Text {
        kTextTitle = 2703,
        kTextSubTitle = 2700,
    };
    static constexpr const char* kLayout = "Data/UI/popup_cardpurchase_b.UI";
    static constexpr int kIndex = 273;
    static constexpr const char* kIconFile = "icon_magiccard_b.spr";

    // One shown row.
    struct Row {
        int card = 0;
        int kind = 3;  // the store's kind index the bought cards are counted under
        int owned = 0;
        int needed = 0;
        int toBuy = 0;
    };

    static VAZBuyMagicCardsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZBuyMagicCardsWnd"; }

    // Opens for the missing cards of an exchange entry or a star-stone step (neither, or nothing
    // missing: stays closed); show false closes it.
    void fnBuyMagicCardShow(bool show, const MagicShopData* entry, const tagBUYSTARSTONEINFO* starStone);
    // The pet hotel's and the laboratory's road: open, clear the rows, then one row per card.
    void fnBuyPetHotelGachaCardShow(bool show);
    void fnBuyPetHotelGachaCardInit();
    void fnBuyPetHotelGachaCardSetting(int row, int card, int owned, int needed);
    // Fills the rows from the kept entry; the number of missing card kinds.
    int fnShortMagicCardKindCount();
    // Shows row `row` for a card; false (nothing shown) for a row or card out of range.
    bool fnSetSlotWnd(int row, int card, int owned, int needed);
    // The total price, shown in the total label.
    int fnNeedCashCount();
    void fnAddCount(float dt);

    // --- bill/buy_card_with_cash (VAZBuyMagicCardsWnd.cpp) ---
    void fnBuy_card_with_cash_multiple();
    void CBBuy_card_with_cash__multiple_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    const std::vector<Row>& rows() const { return m_rows; }
    // The items of the rows as the request carries them ("1#2^5#3").
    std::string items() const;

private:
    void openShown();
    void hideRows();
    void addRow(int panelRow, const Row& row);
    void step(int control);
    void stopRepeat();
    void refreshRow(std::size_t n);

    const MagicShopData* m_entry = nullptr;
    const tagBUYSTARSTONEINFO* m_starStone = nullptr;
    int m_held = 0;
    std::vector<Row> m_rows;
    std::vector<int> m_panels;  // the panel row of each entry of m_rows
    std::vector<Row> m_asked;
};
