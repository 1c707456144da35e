#pragma once
// The sell stand window: the listings of one stand (the player's own, a friend's, or the
// computer-run stand of cafe 1), their slot states, the computer buyer's rule, and the listing
// commands with their answers. Files: CSNGSellStandWnd.cpp (layout, opening, loading, slot states,
// the not-for-sale table), CSNGSellStandWndCommands.cpp (set, earn, cancel, recall, update, buy).
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "player/FriendInfo.h"
#include "trade/SellStandItemInfo.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Geometry.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQAvataPhoto;
class CZQScrollWnd_Optimization;

class CSNGSellStandWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/kiosk.UI".
    enum Ctrl {
        kScroll = 1,       // scroll list: the slot rows
        kRow = 2,          // scroll item: one row of two cells
        kFridgeFill = 7,   // label: material storage "%d/%d"
        kBoothFill = 10,   // label: product storage "%d/%d"
        kGoldShop = 11,    // button: closes and opens the gold shop (35 too)
        kGold = 13,        // label: the player's gold
        kCashShop = 14,    // button: closes and opens the cash shop (36 too)
        kDiamonds = 16,    // label: the player's cash
        kTitle = 17,       // label: text 9 with the owner's name
        kClose = 30,       // button: closes; the back key presses it
        kGoldShop2 = 35,
        kCashShop2 = 36,
        kNotice = 37,      // label: text 389, or the computer stand's restock countdown
        kVisitFirst = 18,  // button: visits the first friend (19 to 21 and 23 too); hidden at loading
        kFirstNpc = 20,    // image: the first friend's computer-stand portrait
        kFirstAvatar = 21, // image: the first friend's avatar frame
        kFirstName = 22,   // label
        kVisitSecond = 24, // button: visits the second friend (25 to 27 and 29 too); hidden at loading
        kSecondNpc = 26,   // image
        kSecondAvatar = 27, // image
        kSecondName = 28,  // label
        kFirstLevel = 32,  // label
        kSecondLevel = 34, // label
    };
    // Language texts.
    enum Text {
        kTextTitle = 9,
        kTextFullTitle = 270,
        kTextFullMaterial = 271,
        kTextFullProduct = 272,
        kTextHoursLeft = 215,   // the computer stand restocks in %d h %d min
        kTextMinutesLeft = 216, // %d min %d s
        kTextSecondsLeft = 217, // %d s
        kTextRecallFull = 384,
        kTextNotice = 389,
        kTextWrongCode = 425,
        kTextCodeTitle = 597,
    };
    // What getSlotState answers.
    enum SlotState { kNoSlot = 0, kOpenSlot = 1, kSlotForSale = 2 };
    static constexpr const char* kLayout = "Data/UI/kiosk.UI";
    static constexpr const char* kNotForSaleFile = "Data/itemNotSellForFabien.csv";
    static constexpr int kIndex = 322;
    // The computer-run stand's cafe.
    static constexpr long kComputerCafe = 1;
    static constexpr int kStandType = 42;
    static constexpr int kStandSubtype = 8;
    // The load roads of setItemInfos.
    static constexpr int kModeLogin = 1;
    static constexpr int kModeBlocking = 2;

    static CSNGSellStandWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGSellStandWnd"; }

    // --- listings and slots (CSNGSellStandWnd.cpp) ---
    SellStandItemInfo* getSellStandInfoAtPosNum(int position) const;
    int getSlotState(int position) const;
    // The ribbon price of the slot offered at `position` (state 2); 0 when the step has no price.
    int getSlotPrice() const;
    const std::vector<engine::RefPtr<SellStandItemInfo>>& getListings() const { return m_listings; }
    int getFabianSlotCount() const { return m_fabianSlotCount; }
    void setFabianSlotCount(int n) { m_fabianSlotCount = n; }
    CZQScrollWnd_Optimization* getKioskScroll() const { return m_scroll; }
    void setKioskScroll(CZQScrollWnd_Optimization* scroll) { m_scroll = scroll; }
    // The rows the stand shows: ceil(slots / 2).
    int getRowCount() const;
    engine::Node* getShownStand() const { return m_stand; }
    uint32_t getNpcUpdateTime() const { return m_npcUpdateTime; }
    long getShownCafeId() const { return m_shownCafe; }
    void fnReadCSVitemNotSellFabian();
    int fnFabianAutoBuyCheck(int type, int subtype, int frame);
    // The SellStand and SellStandNpc children of `root` into the listings.
    void readStand(rapidxml::xml_node<char>* root);
    // The stand mark of the shown map: gold to collect on the own stand, goods to buy on a friend's.
    void updateStandMark();

    // --- opening and loading (CSNGSellStandWnd.cpp) ---
    void setShow(engine::Node* stand, bool firstOpen);
    void setItemInfos(long cafeId, int mode);
    void get_sell_stand_objs(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnNPCTick(float dt);
    // The two friends beside the visited one, shown on a friend's stand to visit next.
    void setNeighbourFriends(FriendInfo* first, FriendInfo* second);
    void setFriend();
    const FriendInfo* getFriend(int k) const;
    // At the end of login: the catalogue's login fill, when the catalogue exists.
    void fnGetSellStandNpcObjForLogin();
    // The visited friend's record on a friend's map; null on the own map.
    static FriendInfo* visitedFriend();

    // --- the gold and cash counters (CSNGSellStandWnd.cpp) ---
    // While the HUD's counters roll: the stand's follow them every frame, pulsing on a change.
    void setGoldAndDiaUpDataAction();
    void GoldAndDiaUpdata(float dt);
    // Eight pulses of a label, unless it pulses already; EndAction puts it back.
    void ScaleAction(CZQBaseSpriteWnd* label);
    void EndAction(CZQBaseSpriteWnd* label);
    bool getCounting() const { return m_counting; }
    bool isPulsing(const CZQBaseSpriteWnd* label) const;

    // --- listing commands (CSNGSellStandWndCommands.cpp) ---
    // Lists a record built by the add popup; 1 when sent.
    int AddSellStandObj(SellStandItemInfo* record);
    void set_sell_stand_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Cancels a listing or collects a sold one's gold; 0 when the gate refuses.
    int SubSellStandObj(SellStandItemInfo* record, bool cancel);
    void cancel_sell_stand_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void earn_sell_stand_obj_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void RecallSellStandObj(SellStandItemInfo* record);
    void Recall_sell_stand_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void update_ad_tiem(SellStandItemInfo* record);
    void update_sell_stand_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Buys a listing of the visited stand with the code the buyer typed (the server judges it);
    // 1 when sent.
    int buy_sell_stand_obj(SellStandItemInfo* record, const std::string& typedCode = {});
    void buy_sell_stand_obj_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Where a cell's collected gold and bought good fly from once the server agrees.
    void setEarnPoint(engine::Point from) { m_earned.from = from; }
    void setBuyFlight(engine::Point from, CZQBaseSprite* icon);

private:
    void clearListings();
    SellStandItemInfo* pendingRecord() const;
    void removeListing(SellStandItemInfo* record);
    // Reopens the shown stand from the server.
    void reload();
    void refreshSlots();

    std::vector<engine::RefPtr<SellStandItemInfo>> m_listings;
    struct Good {
        int16_t type, subtype, frame;
    };
    std::vector<Good> m_notForSale;
    int m_fabianSlotCount = 0;
    uint32_t m_npcUpdateTime = 0;
    engine::Node* m_stand = nullptr; // the shown stand object; not owned
    long m_shownCafe = 0;
    std::string m_ownerName;
    int m_slotCount = 0;
    // What the answers need of their requests.
    int m_recallKind = 0;
    std::string m_earnDetail;
    struct Earned {
        int price = 0;
        bool pending = false;
        engine::Point from;
    } m_earned;
    struct Flight {
        engine::Point from;
        engine::RefPtr<CZQBaseSprite> icon;
        bool set = false;
    } m_buyFlight;
    CZQScrollWnd_Optimization* m_scroll = nullptr; // a child of the layout
    std::unique_ptr<FriendInfo> m_friends[2];
    CZQAvataPhoto* m_friendPhotos[2] = {};  // children of the avatar frames
    long m_buySeller = 0;
    bool m_counting = false;
    std::vector<const CZQBaseSpriteWnd*> m_pulsing;
};
