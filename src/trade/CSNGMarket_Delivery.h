#pragma once
// The arrived-goods window: the goods trucks brought back, unloaded into storage one per tap,
// one every 0.1 s while a button is held, or all of them with one button. Each item costs the
// manager energy; a run of unloading steps is reported to the server once, 0.5 s after the last.
// The needle gauge shows the fridge storage filling; a full storage opens the expansion popup.
//
// Its companions: CDeliveryItemsWnd (a row) and CDelivery_SlotBtn (a product button).
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class CDeliveryItemsWnd;
class CZQScrollWnd_Optimization;
class ObjData;

// One listed product.
struct DeliveryWndInfo {
    ObjData* product = nullptr;  // a table row
    int32_t count = 0;           // items still to unload
};

class CSNGMarket_Delivery : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/market_delivery.UI".
    enum Ctrl {
        kKeptA = 4,          // label: kept, not written
        kTakeAll = 5,        // button: unloads everything (on touch begin)
        kKeptB = 6,          // label: kept, not written
        kClose = 14,         // button: closes
        kStorageImage = 15,  // image: the storage, pulses while its capacity grows
        kNeedle = 16,        // image: the gauge needle
        kKeptC = 17,         // label: kept, not written
        kStorageCount = 18,  // label: "%d/%d" stored and capacity (26 the same)
        kList = 20,          // scroll list: rows of seven products
        kRow = 21,           // scroll item: one row
        kTutorial = 22,      // label: shown during a tutorial quest
        kStorageCount2 = 26,
        kOpenMarket = 27,    // button: the market order window on market 1
        kTrucks = 35,        // label: trucks in use and owned (text 12185)
    };
    enum Text { kTextTruckCount = 12185 };
    static constexpr const char* kLayout = "Data/UI/market_delivery.UI";
    static constexpr int kIndex = 175;
    static constexpr const char* kSound = "Data/Sound/10.mp3";
    static constexpr const char* kSpark = "gather_eff.spr";
    // The report waits this long after the last step (longer in tutorial quest 6).
    static constexpr float kReportDelay = 0.5f;
    static constexpr float kTutorialReportDelay = 2.0f;
    static constexpr int kReportTag = 3333;
    static constexpr float kTakeAllStep = 0.1f;
    // The capacity animation reaches the new capacity in this time.
    static constexpr float kGrowTime = 1.3f;

    CSNGMarket_Delivery();
    ~CSNGMarket_Delivery() override;

    static CSNGMarket_Delivery* shared();
    // Energy one unloaded item costs: 4 less the stand buff's saving.
    static int energyCost();
    static bool hasEnergy();
    // The fridge storage's stored count, capacity and free places (never below 0).
    static int stored();
    static int capacity();
    static int freeCapacity();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow(bool show);
    void upData_DeliveryWnd();
    void updataGage(int pending);
    void updataGage_Expend();
    void setDropObj(ObjData* product, int n);
    void changeDropState(bool cancelOnly);
    void SendDropObj();
    void endDropObj();
    void tick_AllDrop(float dt);
    void tick_UpgradeAni(float dt);
    // Opens the expansion popup for the fridge storage.
    void openExpansion(bool withCallback);

    const std::vector<DeliveryWndInfo>& getEntries() const { return m_entries; }
    std::vector<DeliveryWndInfo>& entries() { return m_entries; }
    const std::vector<std::pair<ObjData*, int>>& getDropList() const { return m_dropList; }
    bool isTakingAll() const { return m_takingAll; }
    int getTakenCount() const { return m_taken; }
    void addTaken(int n) { m_taken += n; }
    float getNeedleAngle() const { return m_needleAngle; }
    float getShownCapacity() const { return m_shownCapacity; }
    CDeliveryItemsWnd* rowOf(int row) const;

    std::string_view kindName() const override { return "CSNGMarket_Delivery"; }

private:
    void setNeedle(float shownStored, float shownCapacity);

    std::vector<DeliveryWndInfo> m_entries;
    std::vector<std::pair<ObjData*, int>> m_dropList;
    CZQScrollWnd_Optimization* m_list = nullptr;
    int m_runIndex = 0;
    int m_taken = 0;
    bool m_takingAll = false;
    float m_takeAllTimer = 0;
    float m_shownCapacity = 0;
    float m_growRate = 0;
    float m_needleAngle = 0;
};
