#pragma once
// The mystery store's card trade panel (control 308): choose an NPC, one of its four card kinds,
// then trade five cards for the next rarer kind (the server may give none) or one card for the
// next commoner kind (mystery_store/exchange_mystery_store_item).
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

enum eCARD_TRADE_STEP : int {
    CARD_TRADE_STEP_NPC = 0,
    CARD_TRADE_STEP_CARD = 1,
    CARD_TRADE_STEP_TRADE = 2,
};

// Card kind indices: 0 the rarest .. 3 the common card.
using NPC_CARD = int;

class CSNGNPCCardExchangeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices inside the panel.
    enum Ctrl {
        kChooseCommon = 3,   // touch: chooses kind 3
        kChooseKind2 = 4,    // touch: chooses kind 2
        kChooseKind1 = 5,    // touch: chooses kind 1
        kChooseRarest = 6,   // touch: chooses kind 0
        kToCommon = 18,      // button: trades to kind 3
        kToKind2 = 23,       // button: trades to kind 2
        kToKind1 = 28,       // button: trades to kind 1
        kToRarest = 33,      // button: trades to kind 0
        kStepNpc = 42,       // image: frame 1 while choosing an NPC
        kStepCard = 43,      // image: frame 1 while choosing a card
        kStepTrade = 44,     // image: frame 1 while choosing a trade
        kNpcList = 50,       // scroll list: the eight NPCs
    };
    enum Text {
        kTextNothingTitle = 2866,  // an answer with no cards
        kTextNothing = 2867,
    };
    // Five cards make one of the next rarer kind.
    static constexpr int kUpCost = 5;
    static constexpr int kNpcs = 8;
    // Every eight-NPC row and list shows the NPCs in this order.
    static constexpr int kNpcOrder[kNpcs] = {5, 3, 2, 8, 6, 4, 7, 1};

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGNPCCardExchangeWnd"; }

    void fnShow();
    void fnCurrentStepUI(eCARD_TRADE_STEP step);
    void fnChoseNPC(int npc);
    void fnChoseCard(NPC_CARD kind, int unused);
    void fnExchange_mystery_store_item(NPC_CARD target);
    void recive_exchange_mystery_store_item(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getStep() const { return m_step; }
    int getChosenNpc() const { return m_npc; }
    int getChosenKind() const { return m_kind; }
    int getTradeAsked() const { return m_tradeAsked; }

private:
    // The slot images and count label of a kind index.
    static int cardImage(int kind);
    static int cardCover(int kind);
    static int countLabel(int kind);
    static int tradeButton(int kind);

    int m_step = CARD_TRADE_STEP_NPC;
    int m_npc = 0;     // NPC number, 0 for none
    int m_kind = -1;   // the chosen kind index
    int m_count = 0;   // its count when chosen
    // The trade in flight: -1 none, 1 up, 0 down; with the NPC and kind it was asked for.
    int m_tradeAsked = -1;
    int m_tradeNpc = 0;
    int m_tradeKind = 0;
};

// One NPC of the trade panel's list: row n shows the n-th NPC of the NPC order.
class CSNGNPCCardExchangeItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kPicture = 1,  // button: the NPC's picture (frame NPC number - 1); a tap chooses the NPC
        kFocus = 2,    // image: the chosen row's mark
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "CSNGNPCCardExchangeItemWnd"; }
    int getNpc() const { return m_npc; }

private:
    int m_npc = 0;
};
