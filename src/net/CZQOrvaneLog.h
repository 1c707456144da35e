#pragma once
// Builds and sends one analytics record per notable action: the cafe id, "&" and one JSON object
// with the game code, the category and detail numbers and a description of the player's state.
// The record travels in a URL, so the object is percent-encoded after the address and cafe id.
#include <cstdint>
#include <optional>
#include <string>

class JsonWriter;

class CZQOrvaneLog {
public:
    static CZQOrvaneLog _instance;
    static CZQOrvaneLog& instance() { return _instance; }

    // Identifies the game to the log service (a configuration value; this is its default).
    static constexpr const char* kDefaultGameCode = "PCAFE";

    CZQOrvaneLog() = default;
    virtual ~CZQOrvaneLog() = default;
    CZQOrvaneLog(const CZQOrvaneLog&) = delete;
    CZQOrvaneLog& operator=(const CZQOrvaneLog&) = delete;

    // Builds the record and, when it has a description, hands it to the Java side.
    void SendLog(std::string category, std::string action, std::string detail);
    // The record SendLog would send (cafe id, "&", JSON object, not yet encoded), with the same
    // effects on the side information; empty when it would send nothing.
    std::string BuildLog(std::string category, std::string action, std::string detail);
    // The text handed to the Java side for a record: address, "&", cafe id, "&", encoded object.
    static std::string uploadText(const std::string& address, const std::string& record);

    void fnChangeMoney(int ribbons, int gold, int timeCoupons, int speedyCoupons, int petCards, int eventMileage);
    void fnObjLogSetting(int type, int subtype, int frame, int count);
    // The pet manager's HP and level fragment, from numbers only.
    void fnPetHpLvSetting(int petKind, int hpChange, int hp, int levelChange, int level);

    const std::string& getOrderInfo() const { return m_orderInfo; }
    void setOrderInfo(std::string v) { m_orderInfo = std::move(v); }
    const std::string& getPetHpLv() const { return m_petHpLv; }
    const std::string& getPetInfo() const { return m_petInfo; }
    void setPetInfo(std::string v) { m_petInfo = std::move(v); }
    const std::string& getGiveFavorID() const { return m_giveFavor; }
    void setGiveFavorID(std::string v) { m_giveFavor = std::move(v); }
    bool getCardInfoAdd() const { return m_cardInfoAdd; }
    void setCardInfoAdd(bool v) { m_cardInfoAdd = v; }
    bool getBillboardInfoAdd() const { return m_billboardInfoAdd; }
    void setBillboardInfoAdd(bool v) { m_billboardInfoAdd = v; }
    const std::string& getObjLog() const { return m_objLog; }
    void setObjLog(std::string v) { m_objLog = std::move(v); }
    // Extra text for the next record, joined to its detail like the object text.
    const std::string& getAddInfo() const { return m_addInfo; }
    void setAddInfo(std::string v) { m_addInfo = std::move(v); }
    int getAvataHPRegen() const { return m_avataHPRegen; }
    void setAvataHPRegen(int v) { m_avataHPRegen = v; }
    int getAvataChangeHP() const { return m_avataChangeHP; }
    void setAvataChangeHP(int v) { m_avataChangeHP = v; }

    const std::string& getGameCode() const { return m_gameCode; }
    void setGameCode(std::string v) { m_gameCode = std::move(v); }

    // A fresh log object's state (tests, a new process).
    void reset();

    // Currency snapshot: value and change per currency, in the snapshot order.
    enum Currency { kRealCash, kRealGold, kTimeCoupon, kSpeedyCoupon, kPetCard, kEventMileage, kCurrencyCount };
    int moneyValue(Currency c) const { return m_money[c].value; }
    int moneyChange(Currency c) const { return m_money[c].change; }

private:
    struct Money {
        int value = 0;
        int change = 0;
    };
    struct PetHpLv {
        int kind, hpChange, hp, levelChange, level;
    };

    // Both read the game layer's player record.
    void writeMoneyBody(JsonWriter& w);
    void writeFullState(JsonWriter& w);
    void writeExtras(JsonWriter& w, unsigned extras, const std::string& detail);

    std::string m_orderInfo;
    std::string m_petHpLv;
    std::optional<PetHpLv> m_petHpLvNumbers;
    std::string m_petInfo;
    std::string m_giveFavor;
    bool m_cardInfoAdd = false;
    bool m_billboardInfoAdd = false;
    std::string m_objLog;
    std::string m_addInfo;
    int m_avataHPRegen = 0;
    int m_avataChangeHP = 0;
    bool m_moneyInit = false;
    Money m_money[kCurrencyCount];
    std::string m_gameCode = kDefaultGameCode;
};
