#pragma once
// The outside factory window: over a tapped smithy, alchemy workshop or tool works it lists the
// goods the building makes (dragged into the window to order), its nine-slot queue with the
// running order's timer, its durability and level, and the buttons to add a slot, finish now,
// repair, ask a favour and go to its upgrade. It sends the order, finish, cancel and slot
// requests itself; the building keeps the queue and reloads it after each change.
//
// Its companions: CSNGOutFactoryIcons (a product layout, CSNGOutFactoryIcons.cpp) and
// CSNGOutFactorySlot (a queue slot, CSNGOutFactorySlot.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGOutFactoryIcons;
class CSNGOutFactorySlot;
class CSNGSlotOutObj;
class ObjData;
struct tagUPGRADEITEMINFO;

class CSNGOutFactoryWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/outfactory.UI".
    enum Ctrl {
        kLayoutOne = 1,        // window: product layout for one product
        kLayoutTwo = 5,        // window: for two
        kLayoutThree = 10,     // window: for three
        kLayoutFour = 17,      // window: for four
        kLayoutMany = 26,      // window: for five or more (pages); a release on it closes
        kRecentred = 37,       // control: re-centred after each queue refill
        kRunning = 39,         // control: shown while an order runs
        kSlotFirst = 40,       // images 40, 42, 44 to 50: the nine queue slots
        kAddSlot = 58,         // button: buys one more queue slot
        kName = 59,            // label: the building's name
        kSlotPrice = 60,       // label: ribbons of the next slot
        kFinishNow = 70,       // button: finishes the running order now
        kFinishPrice = 71,     // label: time coupons of finishing now
        kRepairMate = 73,      // control: follows the repair control's visibility
        kRepair = 77,          // image: the repair popup
        kFavour = 80,          // button: asks friends for a favour
        kFavourMate = 81,      // control: companion of the favour button
        kTimerBack = 82,       // image: backdrop of the time label
        kTimeLeft = 83,        // label: the running order's time left
        kUpgrade = 87,         // button: goes to this building's upgrade
        kLevel = 88,           // label: the building's level
        kDurabilityGauge = 89, // progress: durability left
        kRepairPulse = 90,     // control: pulses with the repair control
    };
    // Language texts.
    enum Text {
        kTextTitle = 133,             // title of the too-many-products box
        kTextTooManyProducts = 3726,  // more than 50 finished products wait
        kTextStorageFull = 11779,     // first notice: the product storage is full
        kTextLackEnergy = 581,        // first notice: the manager lacked energy
        kTextWornOut = 515,           // second notice: no durability left (level above 12)
        kTextAddSlotTitle = 2888,
        kTextAddSlotBody = 113,
        kTextUpgradeLevelTitle = 6932,
        kTextUpgradeTitle = 13548,
        kTextGoUpgrade = 12214,
    };
    static constexpr const char* kLayout = "Data/UI/outfactory.UI";
    static constexpr int kIndex = 222;
    static constexpr int kSlotCount = 9;
    // Tags of the floating notices.
    static constexpr int kNoticeTag = 2;
    static constexpr int kSecondNoticeTag = 11102;

    CSNGOutFactoryWnd();
    ~CSNGOutFactoryWnd() override;

    static CSNGOutFactoryWnd* shared();
    // The goods a building type makes, by SortIndex; equal indices keep table order.
    static void collectProducts(int facility, engine::RefArray<ObjData>& out);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening (this file) ---
    // Opens the window over a building, or closes it (false, or no building).
    void fnOutFactoryShow(bool show, CSNGSlotOutObj* building);
    void fnSetSlot(CSNGSlotOutObj* building);
    void fnSettingDurability(bool flag);
    void fnFavorCheck();
    void tick(float dt);
    bool containsWorldPoint(const engine::Point& point) const;

    // --- system_objs orders ---
    void create_sys_objs_order(ObjData* product, bool withRibbon);
    void Recive_create_sys_objs_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void stock_sys_obj_order_with_ribbon();
    void Recive_stock_sys_obj_order_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Cancels the order of that server id (a queue slot's own).
    void cancel_sys_obj_order(uint32_t orderId);
    void Recive_cancel_sys_obj_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnSendAddOutFactorySlot();
    void Recive_add_system_obj_slot(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- message-box and charge callbacks ---
    void fnAddSlotAnswer(engine::Node* sender, void* data);
    void fnFinishNowAnswer(engine::Node* sender, void* data);
    void fnGoUpgradeAnswer(engine::Node* sender, void* data);

    CSNGSlotOutObj* getOutObj() const { return m_outObj.get(); }
    const engine::RefArray<ObjData>& getProducts() const { return m_products; }
    const std::vector<CSNGOutFactorySlot*>& getSlots() const { return m_slots; }
    const std::vector<CSNGOutFactoryIcons*>& getLayouts() const { return m_layouts; }
    // The product layout shown, or null.
    CSNGOutFactoryIcons* activeIcons() const;
    bool getLackAvataHP() const { return m_lackAvataHP; }
    void setLackAvataHP(bool lacking) { m_lackAvataHP = lacking; }
    int getFavourMode() const { return m_favourMode; }
    int getSlotPrice() const { return m_slotPrice; }
    int getFinishPrice() const { return m_finishPrice; }
    const std::string& getNotice() const { return m_notice; }
    const std::string& getSecondNotice() const { return m_secondNotice; }

    std::string_view kindName() const override { return "CSNGOutFactoryWnd"; }

private:
    void close();
    void place(CSNGSlotOutObj* building);
    void appendNotice(std::string& notice, int textId);
    void floatNotice(const std::string& shown, int tag, const engine::Color3B& colour, float raise);
    int buildingType() const;
    int usedDurability() const;

    std::vector<CSNGOutFactorySlot*> m_slots;      // children, in layout order
    std::vector<CSNGOutFactoryIcons*> m_layouts;   // children, in layout order
    engine::RefPtr<CSNGSlotOutObj> m_outObj;
    engine::RefArray<ObjData> m_products;
    // The product of the order in flight; cleared by its answer.
    ObjData* m_ordering = nullptr;
    // The item of the finish or cancel in flight, for its analytics record.
    int m_lastType = 0, m_lastSubtype = 0, m_lastFrame = 0;
    std::string m_notice;
    std::string m_secondNotice;
    int16_t m_favourMode = -1;
    bool m_lackAvataHP = false;
    // Prices kept as numbers: the labels show them in local digits.
    int m_slotPrice = 0;
    int m_finishPrice = 0;
    bool m_timerRunning = false;
};
