#pragma once
// The game's clock: whole seconds of the server's time, advanced by a 1-second engine timer and
// set from every answer's `timestamp`; also the seconds to the server's next midnight and the
// time sale on offer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

// One row of "Data/time_sale_data.csv".
struct TimeSaleInfo {
    uint16_t index = 0;
    uint32_t time = 0;
    uint16_t name = 0;
    uint16_t salevalue = 0;
    uint16_t ImgFrame = 0;
    uint16_t reward = 0;
    uint16_t bonusReward = 0;
    std::string pricekey;
    std::string OriginPricekey;
};

class CZQTimer : public engine::Node {
public:
    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kTimeSalePushKind = 25;
    static constexpr int kTimeSalePushText = 9119;

    CZQTimer() = default;

    // The clock, made on first use with the time-sale table read.
    static CZQTimer* getShareLocalizaion();
    // Drops the clock (tests, process end); the next access makes a new one.
    static void DeleteShareLocalizaion();

    // The node the clock attaches to on its first set: the game layer's constructor names itself
    // here and attaches the clock; its destructor calls fnDetach so the clock outlives it.
    static void setGameLayer(engine::Node* layer);
    static engine::Node* getGameLayer() { return s_gameLayer; }
    void fnAttach();
    void fnDetach();

    virtual int getMidNightTime() const { return MidNightTime; }
    virtual void setMidNightTime(int seconds) { MidNightTime = seconds; }
    virtual bool getisFront() const { return isFront; }
    virtual void setisFront(bool v) { isFront = v; }

    // Sets the server time, attaches the clock if it hangs nowhere and restarts the tick.
    void fnSetServerTime(unsigned seconds);
    // True when the stamp lies outside the current server day.
    bool fnTimeStampNextDayCheck(unsigned stamp) const;

    void fnServerTimeTick(float dt);

    bool fnTimeSaleServerData(const char* xml);
    void fnRegistPush();
    void fnTimeSaleInfoInit();
    void fnTimeSaleUserDefault();
    // Reads the time-sale table (replacing the rows); an empty or missing file leaves it empty.
    void readTimeSales(const char* path = "Data/time_sale_data.csv");

    const std::vector<TimeSaleInfo>& getTimeSales() const { return TimeSales; }
    uint16_t getSaleIndex() const { return SaleIndex; }
    uint32_t getSaleStart() const { return SaleStart; }
    const std::optional<TimeSaleInfo>& getCurrentSale() const { return CurrentSale; }

    // Read directly by every subsystem.
    uint32_t ServerTime = 0;

private:
    void lookUpCurrentSale();

    float TickSum = 0.0f;
    int MidNightTime = 0;
    std::vector<TimeSaleInfo> TimeSales;
    uint16_t SaleIndex = 0;
    uint32_t SaleStart = 0;
    std::optional<TimeSaleInfo> CurrentSale;
    bool isFront = false;

    static CZQTimer* s_instance;
    static engine::Node* s_gameLayer;
};
