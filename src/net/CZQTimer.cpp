#include "net/CZQTimer.h"

#include <rapidxml/rapidxml.hpp>

#include <cmath>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/XmlAttr.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "shop/ShopApi.h"

CZQTimer* CZQTimer::s_instance = nullptr;

engine::Node* CZQTimer::s_gameLayer = nullptr;

CZQTimer* CZQTimer::getShareLocalizaion()
{
    if (!s_instance) {
        // Kept for the run: the one reference is the singleton's, so it outlives any parent.
        s_instance = new CZQTimer();
        s_instance->readTimeSales();
        s_instance->fnTimeSaleUserDefault();
    }
    return s_instance;
}

void CZQTimer::DeleteShareLocalizaion()
{
    if (!s_instance)
        return;
    CZQTimer* clock = s_instance;
    s_instance = nullptr;
    clock->unscheduleAllSelectors();
    if (clock->getParent())
        clock->removeFromParentAndCleanup(true);
    clock->release();
}

void CZQTimer::setGameLayer(engine::Node* layer)
{
    s_gameLayer = layer;
}

void CZQTimer::fnAttach()
{
    if (!getParent() && s_gameLayer)
        s_gameLayer->addChild(this);
}

void CZQTimer::fnDetach()
{
    if (getParent())
        removeFromParentAndCleanup(false);
}

void CZQTimer::fnSetServerTime(unsigned seconds)
{
    fnAttach();
    ServerTime = seconds;
    TickSum = 0.0f;
    const auto tick = engine::schedule_selector(&CZQTimer::fnServerTimeTick);
    unschedule(tick);
    schedule(tick, 1.0f);
}

void CZQTimer::fnServerTimeTick(float dt)
{
    // TickSum keeps the fraction of a second not yet counted: the timer hands a little more than
    // a second each time, and dropping the excess lost up to a frame a second. Only the fraction
    // is kept, so its precision does not fade as the clock runs.
    if (std::isfinite(dt) && dt > 0.0f)
        TickSum += dt;
    const float wholeSum = std::floor(TickSum);
    TickSum -= wholeSum;
    // A stalled engine may hand an absurd dt; the conversion must stay defined for it.
    const int64_t whole = wholeSum < 4294967296.0f ? static_cast<int64_t>(wholeSum) : int64_t{4294967295};
    ServerTime += static_cast<uint32_t>(whole);
    // 64-bit: the login answer may set any int, INT_MIN included.
    const int64_t left = static_cast<int64_t>(MidNightTime) - whole;
    if (left <= 0) {
        MidNightTime = kSecondsPerDay;
        shopApi().ZQBollonAdMgr.setDayCount(0);
    } else {
        MidNightTime = static_cast<int>(left);
    }
}

bool CZQTimer::fnTimeStampNextDayCheck(unsigned stamp) const
{
    // Signed: early in the clock's life the day's start lies before time 0.
    const long long dayEnd = static_cast<long long>(MidNightTime) + ServerTime;
    const long long dayStart = dayEnd - kSecondsPerDay;
    const long long s = stamp;
    if (s < dayStart || s >= dayEnd) {
        engine::logf("### NextDay ### %u %lld %lld", stamp, dayStart, dayEnd);
        return true;
    }
    engine::logf("### ToDay ### %u %lld %lld", stamp, dayStart, dayEnd);
    return false;
}

void CZQTimer::readTimeSales(const char* path)
{
    TimeSales.clear();
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text)
        return;
    CsvReader csv(",");
    if (!csv.CSVRead(text->c_str()))
        return;
    auto u16 = [&](int row, const char* column) { return static_cast<uint16_t>(csv.getDataInt(row, column)); };
    auto str = [&](int row, const char* column) {
        const char* s = csv.getDataChar(row, column);
        return std::string(s ? s : "");
    };
    for (int row = 1; row < csv.getRowCount(); ++row) {
        TimeSaleInfo info;
        info.index = u16(row, "index");
        const double time = csv.getDataVal(row, "time");
        info.time = time > 0 && time < 4294967296.0 ? static_cast<uint32_t>(time) : 0;
        info.name = u16(row, "name");
        info.salevalue = u16(row, "salevalue");
        info.ImgFrame = u16(row, "ImgFrame");
        info.reward = u16(row, "reward");
        info.bonusReward = u16(row, "bonusReward");
        info.pricekey = str(row, "pricekey");
        info.OriginPricekey = str(row, "OriginPricekey");
        TimeSales.push_back(std::move(info));
    }
}

void CZQTimer::lookUpCurrentSale()
{
    CurrentSale.reset();
    for (const TimeSaleInfo& info : TimeSales) {
        if (info.index == SaleIndex) {
            CurrentSale = info;
            return;
        }
    }
}

void CZQTimer::fnTimeSaleUserDefault()
{
    isFront = false;
    lookUpCurrentSale();
}

bool CZQTimer::fnTimeSaleServerData(const char* xml)
{
    AnswerDocument doc;
    if (!doc.parse(xml))
        return false;
    rapidxml::xml_node<char>* root = doc.top();
    rapidxml::xml_node<char>* pay = root ? root->first_node("PAY") : nullptr;
    if (!pay)
        return false;
    SaleIndex = wrapTo<uint16_t>(first_attributeVal(pay, "T"));
    const double start = first_attributeVal(pay, "TS");
    SaleStart = start > 0 && start < 4294967296.0 ? static_cast<uint32_t>(start) : 0;
    lookUpCurrentSale();
    if (!CurrentSale) {
        SaleIndex = 0;
        SaleStart = 0;
        isFront = false;
    } else {
        isFront = true;
    }
    return true;
}

void CZQTimer::fnRegistPush()
{
    if (SaleIndex == 0)
        return;
    if (!CurrentSale)
        lookUpCurrentSale();
    if (!CurrentSale)
        return;
    const long remaining = static_cast<long>(SaleStart) + static_cast<long>(CurrentSale->time) - static_cast<long>(ServerTime);
    if (remaining > 600) {
        appApi().CZQGameLayer.fnSetLocalPushWin(kTimeSalePushKind, remaining - 600,
                                 CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kTimeSalePushText));
    }
}

void CZQTimer::fnTimeSaleInfoInit()
{
    SaleIndex = 0;
    SaleStart = 0;
    CurrentSale.reset();
    // A push in the past replaces the pending end-of-sale notice.
    appApi().CZQGameLayer.fnSetLocalPushWin(kTimeSalePushKind, -100,
                             CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kTimeSalePushText));
}
