#pragma once
// One row of the premium shop's special tab: a mystery-store good placed there (an object or an
// NPC billboard), bought 1 to 10 at a time with gold or cash (mystery_store/buy_mystery_store_item).
#include <string>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

struct MagicShopItemData;

class VAZInAppUINew_Special : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kItemImage = 2,     // image: the good's picture
        kPrice = 7,         // label: the price of one piece
        kName = 8,          // label: the good's name
        kNote = 12,         // label: text 785 for a billboard, else empty
        kTitle = 14,        // label: the good's description text
        kCurrencyIcon = 15, // image: the currency before the price
    };
    enum Text {
        kTextBillboardNote = 785,
        kTextRefused = 214, // the server refused the purchase (-100)
    };
    // The count chooser's range.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 10;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "VAZInAppUINew_Special"; }

    // --- mystery_store/buy_mystery_store_item ---
    void sendserver_buy_mystery_store_item();
    void recive_buy_mystery_store_item(AsyncHttpClient* client, AsyncHttpResponse* response);

    const MagicShopItemData* getItem() const { return m_item; }
    int getCount() const { return m_count; }

private:
    void openCount();
    void countChosen(int count);
    bool isBillboard() const;

    const MagicShopItemData* m_item = nullptr; // a table record, not owned
    int m_count = 0;
    // The picture the fill put on the item image (empty: none), for the count popup.
    std::string m_picture;
    int m_pictureFrame = 0;
};
