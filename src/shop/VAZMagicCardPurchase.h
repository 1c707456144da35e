#pragma once
// The purchase of one kind of NPC card for cash: the card's picture, a count chosen with minus and
// plus (held buttons repeat), the price, and bill/buy_card_with_cash. Also the card prices and the
// two availability rules (an NPC's open billboard, the special card's object) that the card list
// and the missing-cards purchase share.
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;

namespace npc_cards {

// Card 0 is the special card; 1 to 8 belong to the cafe's NPCs.
constexpr int kSpecialCard = 0;
constexpr int kLastCard = 8;
// The store's kind index of the cards the list shows and buys.
constexpr int kListKind = 3;
// Cash price of one card, nullopt outside 0..8.
std::optional<int> price(int card);
// The card's NPC has its billboard stand open.
bool npcOpen(int card);
// The special card's object stands in the cafe and its count is at most the player's level.
bool specialAvailable();
// The special card's object exists at all (the go-to button needs it).
bool specialObjectExists();
// The card's picture: "npc_card%03d.spr" (frame 3), the special card "npc_card009.spr" (frame 0).
std::string pictureFile(int card);
unsigned pictureFrame(int card);
// The owned count: the store's list kind for cards 1 to 8, the special count for card 0.
int owned(int card);

} // namespace npc_cards

class VAZMagicCardPurchase : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_cardpurchase.UI".
    enum Ctrl {
        kBuy = 23,       // button: asks, then buys
        kClose = 50,     // button: closes (the back key presses it too)
        kPicture = 51,   // image: the card
        kCount = 55,     // label: the count to buy
        kMinus = 56,     // button: one fewer (held: three fewer every 0.3 s)
        kPlus = 57,      // button: one more (held: three more every 0.3 s)
        kPrice = 59,     // label: count x the card's price
    };
    enum Text {
        kTextAskTitle = 2888,
        kTextAskBody = 114,
    };
    static constexpr const char* kLayout = "Data/UI/popup_cardpurchase.UI";
    static constexpr int kIndex = 272;
    // The maximum callers pass.
    static constexpr int kDefaultMaximum = 100;

    static VAZMagicCardPurchase* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMagicCardPurchase"; }

    // Opens for `card` (nothing for a closed NPC's card or an unavailable special card) with the
    // owned count and the maximum; false closes it.
    void fnSetShow(bool show, int card, int owned, int maximum);
    // One step of a held minus or plus.
    void fnAddCount(float dt);
    void fnBuyCardSuccess(engine::Node* node, void* data);

    // --- bill/buy_card_with_cash (VAZMagicCardPurchase.cpp) ---
    void fnBuy_card_with_cash();
    void CBBuy_card_with_cash_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getCard() const { return m_card; }
    int getCount() const { return m_count; }
    int getHeld() const { return m_held; }

private:
    void refresh();
    void stopRepeat();
    int room() const { return m_maximum - m_owned; }

    int m_card = -1;
    int m_count = 1;
    int m_held = 0;
    int m_owned = 0;
    int m_maximum = kDefaultMaximum;
    // The card and count of the request in flight.
    struct Asked {
        int card;
        int count;
    };
    std::optional<Asked> m_asked;
};
