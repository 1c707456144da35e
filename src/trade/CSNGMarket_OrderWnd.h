#pragma once
// The market order window: goods from storage are loaded onto a delivery truck and sent to one
// of three markets, which pay their own discount of the goods' gold after their own travel time;
// a fourth view lists the trucks on the road. The delivery manager sends every request and calls
// back with the answers.
//
// Its companions: CProducts_Display (a product page with the loading drag), CProduct_Icon (a
// product button), CTruck_Slot (a cargo slot) and CSNGDeliveryTruckItemWnd (a row of the trucks
// on the road).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CProducts_Display;
class CSNGDeliveryTruckItemWnd;
class CTruck_Slot;
class CZQScrollWnd_Optimization;
class DeliveryInfo;
class ObjData;

// One entry of the product list, rebuilt at every fill.
struct MarketInfo {
    ObjData* product = nullptr;  // a table row
    int32_t count = 0;           // trucks view: how many of it the truck carries
    int32_t timeLeft = 0;        // trucks view: seconds until the truck arrives
    int32_t orderId = 0;         // trucks view: the delivery's order id
    int32_t market = 0;          // the view the entry was made for
};

class CSNGMarket_OrderWnd : public CZQBaseSpriteWnd {
public:
    // The views: three markets and the trucks on the road; 0 is closed.
    enum MarketType { kClosed = 0, kMarket1 = 1, kMarket2 = 2, kMarket3 = 3, kTrucks = 4 };
    // Control indices of "Data/UI/market.UI".
    enum Ctrl {
        kLockedArea1 = 1,     // image: touch area of market 1's locked tab (2, 3 the others)
        kLockedArea3 = 3,
        kPageOne = 4,         // window: product page for one product (5, 10, 17, 26 for 2 to 5)
        kPageMany = 72,       // window: product page for six or more
        kSlotFirst = 42,      // images 42, 44, 45, 47, 48, 49: the six cargo slots
        kPrice = 76,          // label: cargo price
        kTime = 77,           // label: travel time or time left
        kSend = 78,           // button: sends the truck
        kFinishNow = 80,      // button: finishes the selected truck now (trucks view)
        kFinishPrice = 82,    // label: time coupons of finishing now
        kKept = 138,          // button: no action
        kTruckCount = 140,    // label: trucks in use and owned (text 12185)
        kHintMarket = 169,    // label: hint text of a market view
        kTab1 = 170,          // buttons 170 to 172: market tabs, grey while locked
        kTab2 = 171,          // button: also opens market 2
        kTab3 = 172,          // button: also opens market 3
        kTrucksText1 = 173,   // labels 173 to 175: texts of the trucks view
        kTrucksText3 = 175,
        kHandDrag = 177,      // image: drag hint
        kMarker1 = 178,       // images 178 to 180: selected-view markers of markets 1 to 3
        kMarker3 = 180,
        kMarkerTrucks = 186,  // image: selected-view marker of the trucks view
        kTrucksView = 187,    // button: opens the trucks view
        kMarkerSpare = 190,   // image: hidden with the markers
        kCollect = 191,       // button: collects the arrived deliveries
        kTrucksBack = 193,    // image: shown with the trucks on the road
        kTruckList = 194,     // scroll list: the trucks on the road, one row each
        kTruckRow = 2,        // scroll item: a row of list 194
        kOpenMarket1 = 195,   // button: opens market 1
        kHintWhite = 200,     // labels 200 to 202: hint texts of the views
        kHintTrucksBlack = 201,
        kHintTrucksWhite = 202,
    };
    // Language texts.
    enum Text {
        kTextUnlockLevel = 2,      // "%d": a locked market's level
        kTextTrucksEmpty = 30,     // no truck left on the road
        kTextNoTruck = 31,         // no free truck
        kTextNoGold = 32,
        kTextTutorial = 85,
        kTextTutorialTitle = 86,
        kTextTrucksHint = 22,
        kTextMarketHint = 12180,
        kTextNothingArrived = 12182,
        kTextTruckCount = 12185,   // "%d/%d": trucks in use, owned
        kTextTrucksA = 2911,
        kTextTrucksB = 2910,
        kTextTrucksC = 2909,
        kTextQuestGoods = 3007,
        kTextQuestGoodsName = 927, // "%s": the product the quest asks for
        kTextWrongGoods = 781,
    };
    static constexpr const char* kLayout = "Data/UI/market.UI";
    static constexpr int kIndex = 174;
    static constexpr int kCargoMax = 6;
    // Goods are listed this many levels ahead of the player.
    static constexpr int kLevelsAhead = 3;
    // Market goods are products of this subtype; `MaxQueue` names their market.
    static constexpr int kGoodsSubtype = 5;
    // The window opens over the cafe's truck stand, its top this much lower than the stand's
    // middle plus the tallest product page, and this far from the screen's sides.
    static constexpr int kTruckStandType = 43;
    static constexpr float kPlacementTuck = 30.0f;
    static constexpr float kSideMargin = 50.0f;
    // The map object that carries the market's hint mark, the mark's tag, and the two one-time
    // hints the first opening starts.
    static constexpr int kHintObjectId = -1003;
    static constexpr int kHintMarkTag = 201;
    static constexpr int kFirstHint = 3;
    static constexpr int kSecondHint = 4;

    CSNGMarket_OrderWnd();
    ~CSNGMarket_OrderWnd() override;

    static CSNGMarket_OrderWnd* shared();
    // The price a cargo earns in a market: every unit price Gold x discount rounded half up,
    // summed, at least 1.
    static int cargoPrice(int market, const std::vector<ObjData*>& cargo);
    // Its travel time before the laboratory: the market's move time, plus (OrderTime - move
    // time) / 6 for each product that takes longer.
    static int cargoTime(int market, const std::vector<ObjData*>& cargo);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- views ---
    void setShow(engine::Node* object, int view);
    void UpdataWnd();
    void setProducts_Display();
    void UpDataDeliveryObj(int view);
    // One product on board; true when the cargo was already full.
    bool AddDeliveryObj(ObjData* product);
    void SubDeliveryObj(ObjData* product);
    void AddDeliveryObjs(const std::vector<engine::RefPtr<ObjData>>& cargo, int orderId);
    void Updata_Truck_State();
    void NoTruckEffect();
    void NoGoldEffect();
    void ButtonClick_Controll(int view);
    void fnHandDrageViewCheck();
    void fnSlotInit();
    void CBCompleteSoon(engine::Node* sender, void* data);
    // Trucks view: shows a delivery's cargo and marks its row alone.
    void selectTruck(int orderId);
    // Per frame in the trucks view: the selected truck's time left and finish-now price.
    void tick_SelectedTruck(float dt);
    // The page shown, or null.
    CProducts_Display* activeDisplay() const;
    bool containsWorldPoint(const engine::Point& point) const;

    int getMarketType() const { return m_view; }
    const std::vector<MarketInfo>& getProducts() const { return m_products; }
    const std::vector<ObjData*>& getCargo() const { return m_cargo; }
    int getPrice() const { return m_price; }
    int getTravelTime() const { return m_time; }
    const std::vector<CProducts_Display*>& getDisplays() const { return m_displays; }
    int getSelectedOrder() const { return m_selectedOrder; }
    int getFinishPrice() const { return m_finishPrice; }
    CZQScrollWnd_Optimization* getTruckList() const { return m_truckList; }
    // The rows of list 194 bound to an entry, in list order.
    std::vector<CSNGDeliveryTruckItemWnd*> truckRows() const;
    // The good the guidance leads to while the window is open next.
    void setGuideItem(const ObjData* item) { m_guideItem = item; }
    const ObjData* getGuideItem() const { return m_guideItem; }

    std::string_view kindName() const override { return "CSNGMarket_OrderWnd"; }

private:
    const ObjData* m_guideItem = nullptr;
    void close();
    void placeOverTruckStand(engine::Node* touched);
    void startDueHints();
    void floatText(int textId);
    void send();
    // A tutorial truck leaves full: the box names the goods the quest waits for.
    void tellQuestGoods();
    void refreshTruckList();
    void stopSelectedTick();

    int m_view = kTrucks;
    std::vector<MarketInfo> m_products;
    std::vector<ObjData*> m_cargo;  // table rows
    int m_price = 0;
    int m_time = 0;
    int m_selectedOrder = 0;
    int m_confirmOrder = 0;
    int m_finishPrice = 0;  // kept as a number: the label shows it in local digits
    bool m_closeLock = false;
    bool m_noTruck = false;
    std::vector<CProducts_Display*> m_displays;
    std::vector<CTruck_Slot*> m_slots;
    CZQScrollWnd_Optimization* m_truckList = nullptr;  // a child
    bool m_selectedTicking = false;
};
