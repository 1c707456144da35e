#pragma once
// One listed slot of a sell stand: the good, its count and whole price, the buyer once sold (1 the
// computer buyer), the buyer's looks for the portrait, the advertised flag, the lock code and
// whether a request about it is in flight. Owned by the stand window's listing list.
#include <array>
#include <cstdint>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Ref.h"

class ObjData;

class SellStandItemInfo : public engine::Ref {
public:
    static constexpr int kLooks = 7;
    // The avatar part kinds of the looks, 20 to 26 in order.
    static constexpr int kFirstLookKind = 20;
    static constexpr int kLastLookKind = 26;
    static constexpr const char* kComputerBuyerName = "fabian";
    static constexpr const char* kComputerBuyerPhoto = "Data/images/aUI/profile_npc01_pic.png";
    // The computer buyer takes a listing this long after it was listed.
    static constexpr int64_t kComputerBuyerWait = 86400;

    // A new autoreleased record with the default looks.
    static SellStandItemInfo* create();

    // Fills the fields from a SellStand node (SL, T S F, CNT, PRICE, PW, AD, AI, BYN, BYU, BY);
    // false, and nothing kept, when the good is missing from the object table. `listedAt` gets CT.
    bool readNode(rapidxml::xml_node<char>* node, uint32_t& listedAt);
    // Sets the looks from an AI text: "^"-joined numbers v, each putting v % 1000 into the look of
    // kind v / 1000 + 19; kinds outside 20 to 26 are skipped.
    void setLooks(const std::string& ai);
    // The listing becomes the computer buyer's.
    void setBoughtByComputer();

    bool isSold() const { return !m_buyerName.empty(); }
    bool isLocked() const { return !m_lockCode.empty(); }

    int count = 0;
    int price = 0;
    std::array<int, kLooks> lookKinds{20, 21, 22, 23, 24, 25, 26};
    std::array<int, kLooks> lookValues{4, 2, 2, 2, 2, 2, 2};
    bool advertised = false;
    ObjData* item = nullptr;
    int slot = 0;
    long buyer = 0;
    bool pending = false;

    const std::string& getBuyerName() const { return m_buyerName; }
    void setBuyerName(std::string name) { m_buyerName = std::move(name); }
    const std::string& getBuyerPhoto() const { return m_buyerPhoto; }
    void setBuyerPhoto(std::string photo) { m_buyerPhoto = std::move(photo); }
    const std::string& getLockCode() const { return m_lockCode; }
    void setLockCode(std::string code) { m_lockCode = std::move(code); }

private:
    std::string m_buyerName;
    std::string m_buyerPhoto;
    std::string m_lockCode;
};
